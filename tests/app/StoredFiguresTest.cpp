// Figures stored with more places than the formats that show them (typed so, or written by
// another road) come back as stored: a document loaded and updated without a change writes every
// row as it stood. One table over the documents that format their figures when they load.
#include "jobwork/DesignCard.h"
#include "jobwork/JobworkReceipt.h"
#include "payroll/AttendanceMonth.h"
#include "payroll/AttendanceVoucher.h"
#include "payroll/EmployeeUparEntry.h"
#include "stores/ItemConsumptionBill.h"
#include "stores/ItemDeptOpeningStock.h"
#include "stores/MachineMovement.h"
#include "yearend/OpeningMillLots.h"

#include "QueryRows.h"
#include "TestFixtures.h"

#include <functional>
#include <vector>

namespace {
namespace StoredFiguresCases {

// Shared by every dated document below. The monthly attendance case finds its sheet by this date's
// month and year and its cell by this date's day, so the date can change here without touching
// that case.
const QDate On(2026, 6, 10);
// Codes of the master rows that SetUp inserts. Three of them can be 1 because each belongs to a
// different master table.
constexpr int64_t Party = 201, Item = 1, Worker = 1, Dept = 1;

// Runs the write inside one immediate transaction and hands back whatever it returned, by value:
// the key for a save, the shown texts for an update. The commit is reached only if the write
// returns, so an exception from it skips the commit.
template <class F> auto Written(const Database& db, F&& write)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    auto result = write();
    tx.Commit();
    return result;
}

// One row of the table the test runs through. The cases are brace-initialised by position, so a
// change in the order of these fields has to be carried into Movement and Cases.
struct Case {
    const char* Name;
    // These tables are compared before and after the update and emptied when the case ends. A
    // table the document writes but that is not listed would go uncompared and keep its rows into
    // the next case.
    std::vector<const char*> Tables;
    // Writes the document with its odd figures; answers its key.
    std::function<int64_t(const Database&)> Save;
    // Loads it, writes it back unchanged and answers the texts its figures were shown with.
    std::function<QStringList(const Database&, int64_t)> LoadAndUpdate;
    // Must follow the order in which LoadAndUpdate returns its texts, since both lists are joined
    // and compared as one string.
    QStringList Shown;
};

// Takes a snapshot of whole tables, every column included. The order is by SrNo, then by rowid for
// lines sharing a serial, so two snapshots match only if the lines also keep their sequence. Each
// listed table therefore needs a SrNo column.
QStringList Rows(const Database& db, const std::vector<const char*>& tables)
{
    QStringList rows;
    for (const char* table : tables)
        rows << QueryRows(
            db, QStringLiteral("SELECT * FROM %1 ORDER BY SrNo, rowid").arg(QLatin1String(table)));
    return rows;
}

// Loaded, written back as loaded (Rewrite, or WriteUpdate for documents keyed by text), shown.
template <class Doc, class Load, class Shown>
QStringList Rewritten(const Database& db, int64_t key, Load load, Shown shown)
{
    // A document that cannot be found gives a text no case expects, so the comparison of shown
    // texts fails instead of an empty optional being read.
    std::optional<Doc> d = load(db, key);
    if (!d)
        return { QStringLiteral("not loaded") };
    // Decided at compile time for each document type: Rewrite is taken wherever the type has a
    // matching one, and WriteUpdate is compiled only for the others. A type with neither does not
    // build.
    if constexpr (requires { d->Rewrite(db, key); })
        d->Rewrite(db, key);
    else
        d->WriteUpdate(db, key);
    // Read from the same object after the write, so a figure that the update altered in memory
    // shows up here too.
    return shown(*d);
}

// Used by both the daily and the monthly case. The amount is days times rate, 0.125 x 300.125 =
// 37.515625, held to four places as 37.5156. The rate differs on purpose from the 300 in the
// employee's master row, so a rate taken from there would not match.
AttendanceVoucher DailyAttendance()
{
    AttendanceVoucher v;
    v.AttenDt = On;
    v.Lines.push_back({ {}, QString::number(Worker), {}, QStringLiteral("0.125"), QStringLiteral("1"), {},
        QStringLiteral("300.125"), QStringLiteral("37.5156") });
    return v;
}

// Builds the case for one kind of movement, as issue and return differ only in kind and table.
// Both lambdas capture the kind by value because they are called long after this function has
// returned.
Case Movement(const char* name, MachineMovement::Kind kind, const char* table)
{
    return { name, { table },
        [kind](const Database& db) {
            MachineMovement m(kind);
            m.Date = On;
            m.MachineNo = QStringLiteral("M1");
            m.ItemCode = QString::number(Item);
            m.Pcs = QStringLiteral("2.5");
            m.Qty = QStringLiteral("1.2345");
            return m.SaveNew(db);
        },
        [kind](const Database& db, int64_t k) {
            // Load needs the kind as well as the serial, while Rewritten passes only database and
            // key, so the inner lambda supplies the kind.
            return Rewritten<MachineMovement>(
                db, k, [kind](const Database& d, int64_t s) { return MachineMovement::Load(d, kind, s); },
                [](const MachineMovement& m) {
                    return QStringList { m.Pcs, m.Qty };
                });
        },
        { "2.5", "1.2345" } };
}

// Each case mixes figures its document must keep in full with, in some, short ones that show the
// ordinary format: 2.555 stays 2.555, while 2.5 comes back as 2.50 and 0 as 0.00.
std::vector<Case> Cases()
{
    return {
        { "item consumption", { "tbl_ItemConsumptionMan", "tbl_ItemConsumptionTrn" },
            [](const Database& db) {
                ItemConsumptionBill b;
                b.ChallanNo = QStringLiteral("IC1");
                b.InvoiceDate = On;
                // The first line has three decimals in both figures and must keep them; the second
                // is short and is padded to 2.50 and 4.00. The quantity comes from the bill's own
                // calculation, so it agrees with the cut and pieces stored beside it.
                for (const auto& [cut, pics] : { std::pair { "2.555", "3.125" }, std::pair { "2.5", "4" } })
                    b.Lines.push_back({ QStringLiteral("PC1"), {}, QString::number(Item), {},
                        QString::number(Party), {}, QString::fromLatin1(cut), QString::fromLatin1(pics),
                        ItemConsumptionBill::Quantity(QString::fromLatin1(cut), QString::fromLatin1(pics)),
                        {} });
                return b.SaveNew(db);
            },
            [](const Database& db, int64_t k) {
                return Rewritten<ItemConsumptionBill>(
                    db, k, ItemConsumptionBill::Load, [](const ItemConsumptionBill& b) {
                        QStringList shown;
                        for (const auto& l : b.Lines)
                            shown << l.Cut << l.Pics;
                        return shown;
                    });
            },
            { "2.555", "3.125", "2.50", "4.00" } },
        Movement("machine issue", MachineMovement::Kind::Issue, "tbl_ItemIssueMachine"),
        Movement("machine return", MachineMovement::Kind::Return, "tbl_ItemReturnMachine"),
        { "department opening stock", { "tbl_ItemDeptWiseOpBalMan", "tbl_ItemDeptWiseOpBalTrn" },
            [](const Database& db) {
                ItemDeptOpeningStock e;
                e.ItemCode = QString::number(Item);
                e.DeptCode = QString::number(Dept);
                e.Lines.push_back({ QStringLiteral("1"), QDate(2026, 4, 1), QStringLiteral("5.1255"), {} });
                return e.SaveNew(db);
            },
            [](const Database& db, int64_t k) {
                return Rewritten<ItemDeptOpeningStock>(db, k, ItemDeptOpeningStock::Load,
                    [](const ItemDeptOpeningStock& e) { return QStringList { e.Lines.at(0).OpQty }; });
            },
            { "5.1255" } },
        { "daily attendance", { "tbl_AttendanceMan", "tbl_AttendanceTrn" },
            [](const Database& db) { return DailyAttendance().SaveNew(db); },
            [](const Database& db, int64_t k) {
                return Rewritten<AttendanceVoucher>(
                    db, k, AttendanceVoucher::Load, [](const AttendanceVoucher& v) {
                        const AttendanceVoucher::Line& l = v.Lines.at(0);
                        return QStringList { l.Days, l.Rate, l.Amt };
                    });
            },
            { "0.125", "300.125", "37.5156" } },
        // The month's sheet over the same day: its row's rate and the day's cell.
        { "monthly attendance", { "tbl_AttendanceMan", "tbl_AttendanceTrn" },
            [](const Database& db) { return DailyAttendance().SaveNew(db); },
            [](const Database& db, int64_t) {
                // The key from the save is not used, because a sheet is loaded by month and year.
                // Attendance left behind by another case in the same month could therefore land in
                // this sheet.
                AttendanceMonth sheet = AttendanceMonth::Load(db, On.month(), On.year());
                if (sheet.Rows.empty())
                    return QStringList { QStringLiteral("not loaded") };
                // The rows go back exactly as loaded, which makes this the unchanged update the
                // test is about.
                sheet.Update(db, sheet.Rows);
                const AttendanceMonth::Row& r = sheet.Rows.front();
                // Days are indexed from zero, so the 10th is read at index 9.
                return QStringList { r.Rate, r.Days.at(size_t(On.day() - 1)) };
            },
            { "300.125", "0.125" } },
        { "advance", { "tbl_EmployeeUparEntry" },
            [](const Database& db) {
                EmployeeUparEntry u;
                u.UparDt = On;
                u.EmployeeCode = QString::number(Worker);
                u.PaidAmt = QStringLiteral("500.125");
                u.RecdAmt = QStringLiteral("0");
                return u.SaveNew(db);
            },
            [](const Database& db, int64_t k) {
                return Rewritten<EmployeeUparEntry>(
                    db, k, EmployeeUparEntry::Load, [](const EmployeeUparEntry& u) {
                        return QStringList { u.PaidAmt, u.RecdAmt };
                    });
            },
            { "500.125", "0.00" } },
        { "design card", { "tbl_DesignCardMan", "tbl_DesignCardTrn" },
            [](const Database& db) {
                DesignCard c;
                c.DesignNo = QStringLiteral("D1");
                // The amount is not 2 x 5.125, which would be 10.25. An amount worked out again on
                // load or update would therefore differ from the stored 10.255.
                c.Lines.push_back({ QStringLiteral("P1"), QStringLiteral("1000"), QStringLiteral("2"),
                    QStringLiteral("5.125"), QStringLiteral("10.255"), {} });
                return c.WriteNew(db);
            },
            [](const Database& db, int64_t k) {
                return Rewritten<DesignCard>(db, k, DesignCard::Load, [](const DesignCard& c) {
                    return QStringList { c.Lines.at(0).Rate, c.Lines.at(0).Amount };
                });
            },
            { "5.125", "10.255" } },
        { "job work receive", { "tbl_FnshFromJobworkMan", "tbl_FnshFromJobworkTrn" },
            [](const Database& db) {
                JobworkReceipt r;
                r.ChallanNo = r.InvoiceNo = QStringLiteral("JR1");
                r.InvoiceDate = On;
                r.JobworkCode = QString::number(Party);
                // The job amount follows from the finished pieces and the rate: 10.0625 x 12.505 =
                // 125.8315625, held to four places as 125.8316.
                r.Lines.push_back({ {}, QStringLiteral("J1"), {}, {}, QStringLiteral("10.125"),
                    QString::number(Item), {}, QStringLiteral("10.0625"), QStringLiteral("N"),
                    QStringLiteral("12.505"), QStringLiteral("125.8316"), {} });
                return r.WriteNew(db);
            },
            [](const Database& db, int64_t k) {
                return Rewritten<JobworkReceipt>(db, k, JobworkReceipt::Load, [](const JobworkReceipt& r) {
                    const JobworkReceipt::Line& l = r.Lines.at(0);
                    return QStringList { l.RecPics, l.RecFnshPics, l.Rate, l.JobAmt };
                });
            },
            { "10.125", "10.0625", "12.505", "125.8316" } },
        { "opening lots at mills", { "tbl_ClothTdgOpLotWMMstMan", "tbl_ClothTdgOpLotWMMstTrn" },
            [](const Database& db) {
                OpeningMillLots e;
                e.ChallanNo = QStringLiteral("M-1");
                e.ChallanDate = On;
                e.MillCode = QString::number(Party);
                e.ItemCode = QString::number(Item);
                // Two figures run past two decimals and must survive as they are; the zero is
                // expected back as 0.00.
                e.Lines.push_back({ QStringLiteral("1"), QStringLiteral("100.125"), QStringLiteral("50.0625"),
                    QStringLiteral("0"), {}, QStringLiteral("OL1"), QStringLiteral("ML1"), {} });
                return e.SaveNew(db);
            },
            [](const Database& db, int64_t k) {
                return Rewritten<OpeningMillLots>(db, k, OpeningMillLots::Load, [](const OpeningMillLots& e) {
                    const OpeningMillLots::Line& l = e.Lines.at(0);
                    return QStringList { l.TotGreyMtrs, l.RecGreyMtrs, l.RecFnshMtrs };
                });
            },
            { "100.125", "50.0625", "0.00" } },
    };
}

class StoredFiguresTest : public CompanyTest {
protected:
    // Gives the documents the party, item, worker and department whose codes they carry.
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) "
                                    "VALUES (?, 'SHAH TEXTILES', 'SD', 0)"),
            Party);
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (?, 'GREY', 'Pics')"),
            Item);
        Db().Execute(QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, SalaryPerDay) "
                                    "VALUES (?, 'RAMESH', 300)"),
            Worker);
        Db().Execute(QStringLiteral("INSERT INTO tbl_DeptMaster (Code, Name) VALUES (?, 'STORES')"), Dept);
    }
};

// Saves each document, snapshots its tables, loads and updates it unchanged, then compares both
// the shown texts and the stored rows.
TEST_F(StoredFiguresTest, ADocumentLoadedAndUpdatedUnchangedKeepsEveryStoredFigure)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const int64_t key = Written(Db(), [&] { return c.Save(Db()); });
        // Has to be taken between the two writes, as it is the state the update must reproduce.
        const QStringList stored = Rows(Db(), c.Tables);
        const QStringList shown = Written(Db(), [&] { return c.LoadAndUpdate(Db(), key); });
        // A failed expectation does not stop the loop, so the rows are still compared, the tables
        // still emptied and the remaining cases still run.
        EXPECT_EQ(shown.join(u'|').toStdString(), c.Shown.join(u'|').toStdString());
        // Needed besides the texts, since a figure could be shown correctly and yet be written
        // back rounded, or a column that is not shown could change.
        EXPECT_EQ(Rows(Db(), c.Tables).join(u'\n').toStdString(), stored.join(u'\n').toStdString());
        // The two attendance cases save the same day into the same tables, so each case has to
        // leave them empty for the next.
        for (const char* table : c.Tables)
            Db().Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
}

} // namespace StoredFiguresCases
} // namespace
