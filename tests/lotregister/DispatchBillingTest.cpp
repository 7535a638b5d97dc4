#include "lotregister/DispatchBilling.h"
#include "KillServer.h"
#include "TestFolders.h"
#include "Waits.h"

#include "DispatchBillingTestData.h"
#include "common/AmountInWords.h"
#include "common/NumberText.h"
#include "lotregister/OtherCompanyPrint.h"
#include "platform/Log.h"
#include "platform/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <memory>

namespace {

using namespace DispatchTestData;
using B = DispatchBilling;

const QString Second = QStringLiteral("SECOND");
// The texts, here again: the table below is made before other files' constants.
const QString TransferTitle = QStringLiteral("Transfer Challan Bill To Another Company");
const QString NoDataFile
    = QStringLiteral("This Folder Does Not Consist The Required DataFile...\r\ndata.Zorb");
const QString ChallanBilledTitle = QStringLiteral("Make Challan's Bill");

Money Stored(const Database& db, const QString& sql)
{
    return Money::FromUnits(db.Scalar(sql).ToInt());
}

// The open company's pre-filled bill.

TEST_F(BillingCompaniesTest, ThePrefilledBillHasALinePerDispatchLineInOrder)
{
    Dispatch d
        = Saved({ Line(QStringLiteral("100"), QStringLiteral("40"), QStringLiteral("5"), QStringLiteral("2")),
            Line(QStringLiteral("999"), QStringLiteral("10")),
            Line(QStringLiteral("200"), QStringLiteral("4")) });
    const QString details = B::BillDetailsText(d);
    EXPECT_EQ(details, QStringLiteral("Company Name: ASHOK PROCESSORSBill No:AB/7Bill Date:10/06/2026"));
    const SaleBill::Prefill p = B::PrefillOf(Db(), d, details);
    EXPECT_EQ(p.PartyCode, 101);
    EXPECT_EQ(p.PartyName, QStringLiteral("SHAH FABRICS"));
    EXPECT_EQ(p.ChallanNo, QStringLiteral("AB/7"));
    EXPECT_EQ(p.ChallanDate, QDate(2026, 6, 10));
    ASSERT_EQ(p.Lines.size(), 3u);
    const SaleBill::Line& a = p.Lines[0];
    EXPECT_EQ(a.ItemCode, 1);
    EXPECT_EQ(a.ItemName, QStringLiteral("GREY POPLIN"));
    EXPECT_EQ(a.Description, QStringLiteral("NAVY 100"));
    EXPECT_EQ(a.PartyChallanNo, QStringLiteral("C1"));
    EXPECT_EQ(a.Pieces, 40);
    EXPECT_DOUBLE_EQ(a.WFinishQty, 5);
    EXPECT_DOUBLE_EQ(a.DamageQty, 2);
    EXPECT_DOUBLE_EQ(a.Quantity, 40);
    EXPECT_DOUBLE_EQ(a.Rate, 12.5);
    EXPECT_EQ(a.Amount, Money::Rupees(500));
    // A lot without an in line leaves both empty.
    EXPECT_EQ(p.Lines[1].Description, QString());
    EXPECT_EQ(p.Lines[1].PartyChallanNo, QString());
    EXPECT_EQ(p.Lines[2].Description, QStringLiteral("NAVY 200"));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(p.Lines[size_t(r)].RowNo, r + 1);

    // The dispatch records the bill only through the bill's save step.
    EXPECT_EQ(BillDetails(), QString());
    ASSERT_TRUE(p.SaveStep);
    Transaction tx(Db(), Transaction::Kind::Immediate);
    p.SaveStep(Db(), 9);
    tx.Commit();
    EXPECT_EQ(BillDetails(), details);
    // A dispatch not saved hands no step.
    d.SrNo.clear();
    EXPECT_FALSE(B::PrefillOf(Db(), d, details).SaveStep);
}

// A bill made from a dispatch and deleted leaves the dispatch telling of no bill: one of the open
// company takes the dispatch's bill details with it in its own delete; one made in another company
// and deleted there is told beside them when the dispatch is shown, and a later bill there on its
// serial does not stand for it. Deleting a bill of the open company on that serial leaves the
// other company's bill details alone.
TEST_F(BillingCompaniesTest, ADeletedBillLeavesTheDispatchTellingOfNone)
{
    const Dispatch d = Saved();
    const QString details = B::BillDetailsText(d);
    const SaleBill::Prefill p = B::PrefillOf(Db(), d, details);
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        Db().Execute(QStringLiteral(
            "INSERT INTO tbl_SalMan (SrNo, Type, ChlNo, AccCode) VALUES (9, 'SAL', 'AB/7', 101)"));
        p.SaveStep(Db(), 9);
        tx.Commit();
    }
    auto stored = [this] {
        return Db()
            .Scalar(
                QStringLiteral("SELECT coalesce(BillDetails, '') || '|' || coalesce(BillSrNo, '') || '|' || "
                               "coalesce(BillFolder, '') FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = 1"))
            .ToText();
    };
    EXPECT_EQ(stored(), details + QStringLiteral("|9|"));
    ASSERT_TRUE(SaleBill::Delete(Db(), SaleBill::Kind::Credit, 9));
    EXPECT_EQ(stored(), QStringLiteral("||"));
    std::optional<Dispatch> shown = Dispatch::Load(Db(), 1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->BillDetails, QString());
    EXPECT_EQ(B::BillGoneText(CompanyListOrOpen(), *shown), QString());

    const B::Outcome o = B::MakeBillInOtherCompany(
        Db(), State().Company, State().CompanyName, CompanyListOrOpen(), *shown, Second);
    ASSERT_TRUE(o.Made()) << o.Refusal->Text.toStdString();
    EXPECT_EQ(stored(), o.BillDetails + QStringLiteral("|%1|SECOND").arg(o.SrNo));
    shown = Dispatch::Load(Db(), 1);
    EXPECT_EQ(B::BillGoneText(CompanyListOrOpen(), *shown), QString());
    // The open company's bill of that serial is another bill.
    Db().Execute(QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Type) VALUES (?, 'SAL')"), o.SrNo);
    ASSERT_TRUE(SaleBill::Delete(Db(), SaleBill::Kind::Credit, o.SrNo));
    EXPECT_EQ(stored(), o.BillDetails + QStringLiteral("|%1|SECOND").arg(o.SrNo));

    ASSERT_TRUE(SaleBill::Delete(Open(Second), SaleBill::Kind::Credit, o.SrNo));
    const QString gone = QStringLiteral("Its Bill Has Been Deleted In SECOND CO...");
    EXPECT_EQ(B::BillGoneText(CompanyListOrOpen(), *shown), gone);
    Open(Second).Execute(
        QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Type, ChlNo) VALUES (?, 'SAL', 'OTHER')"), o.SrNo);
    EXPECT_EQ(B::BillGoneText(CompanyListOrOpen(), *shown), gone);
}

// Bills made in another company.

struct MakeCase {
    const char* Name;
    // Prepares the companies and the dispatch shown; may change the billing folder.
    std::function<void(BillingCompaniesTest&, Dispatch&, QString& folder)> Arrange;
    QString Refusal; // "" when the bill is made
    QString Title = TransferTitle;
    // Checks the bill made.
    std::function<void(BillingCompaniesTest&, const B::Outcome&)> Check;
};

void PrintTo(const MakeCase& c, std::ostream* os)
{
    *os << c.Name;
}

class MakeBillInOtherCompany : public BillingCompaniesTest,
                               public ::testing::WithParamInterface<MakeCase> { };

void ExecIn(const QString& folder, const QString& sql)
{
    BillingCompaniesTest::Open(folder).ExecScript(sql);
}

// A dispatch of one line whose job amount is `amount` (10 pieces at a tenth of it).
void OneLineOf(Dispatch& d, const char* rate)
{
    d.Lines = { Line(QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"),
        QString::fromLatin1(rate)) };
}

TEST_P(MakeBillInOtherCompany, Case)
{
    const MakeCase& c = GetParam();
    Dispatch d = Saved();
    QString folder = Second;
    if (c.Arrange)
        c.Arrange(*this, d, folder);
    if (d.StoredSerial()) {
        // The dispatch as shown is the dispatch as stored (set up whatever the access).
        UnguardedWrites setUp(Db());
        Transaction tx(Db(), Transaction::Kind::Immediate);
        d.WriteUpdate(Db(), 1);
        tx.Commit();
    }
    const QByteArray before = Digests();
    const B::Outcome o = B::MakeBillInOtherCompany(
        Db(), State().Company, State().CompanyName, CompanyListOrOpen(), d, folder);
    if (!c.Refusal.isEmpty()) {
        ASSERT_FALSE(o.Made());
        EXPECT_EQ(o.Refusal->Text, c.Refusal);
        EXPECT_EQ(o.Refusal->Title, c.Title);
        EXPECT_EQ(Digests(), before);
        return;
    }
    ASSERT_TRUE(o.Made()) << o.Refusal->Text.toStdString();
    const Database second = Open(Second);
    // Header, lines and the two balancing rows of the bill, all under its serial.
    const QString serial = QString::number(o.SrNo);
    EXPECT_EQ(Read(Second, QStringLiteral("SELECT BVNo FROM tbl_SalMan WHERE SrNo = ") + serial), o.BillNo);
    EXPECT_EQ(Read(Second, QStringLiteral("SELECT count(*) FROM tbl_SalTrn WHERE SrNo = ") + serial),
        QString::number(d.Lines.size()));
    EXPECT_EQ(Read(Second,
                  QStringLiteral("SELECT count(*) || '/' || sum(Damt) || '/' || sum(Camt) FROM tbl_TrnMan "
                                 "WHERE Type = 'SAL' AND SrNo = ")
                      + serial),
        QStringLiteral("2/%1/%1").arg(
            Read(Second, QStringLiteral("SELECT InvoiceAmt FROM tbl_SalMan WHERE SrNo = ") + serial)));
    EXPECT_EQ(BillDetails(),
        QStringLiteral("Company Name: ASHOK PROCESSORS Bill No:") + o.BillNo
            + QStringLiteral(" Bill Date:10/06/2026"));
    EXPECT_EQ(o.BillDetails, BillDetails());
    if (c.Check)
        c.Check(*this, o);
}

const MakeCase MakeCases[] = {
    { "TheChallanNumberIsTheBillNumber", nullptr, {}, {},
        [](BillingCompaniesTest& t, const B::Outcome& o) {
            EXPECT_EQ(o.SrNo, 1);
            EXPECT_EQ(o.BillNo, QStringLiteral("AB/7"));
            Statement h = t.Open(Second).Query(QStringLiteral("SELECT * FROM tbl_SalMan WHERE SrNo = 1"));
            ASSERT_TRUE(h.Step());
            EXPECT_EQ(h.GetText(QStringLiteral("Type")), QStringLiteral("SAL"));
            EXPECT_EQ(h.GetDate(QStringLiteral("Date")), QDate(2026, 6, 10));
            EXPECT_EQ(h.GetInt(QStringLiteral("AccCode")), 7);
            EXPECT_EQ(h.GetInt(QStringLiteral("AgentCode")), 0);
            EXPECT_EQ(h.GetInt(QStringLiteral("BookCode")), 2);
            EXPECT_EQ(h.GetMoney(QStringLiteral("BasicAmt")), Money::Rupees(625));
            EXPECT_EQ(h.GetMoney(QStringLiteral("InvoiceAmt")), Money::Rupees(625));
            EXPECT_EQ(h.GetText(QStringLiteral("AmountInWords")), AmountInWordsText(Money::Rupees(625)));
            EXPECT_EQ(h.GetInt(QStringLiteral("SalePurchaseTaxTypeCode")), 11);
            EXPECT_EQ(h.GetInt(QStringLiteral("DiscountOption")), 1);
            EXPECT_EQ(h.GetText(QStringLiteral("ChlNo")), QStringLiteral("AB/7"));
            EXPECT_EQ(h.GetDate(QStringLiteral("OrdDt")), QDate(2026, 6, 10));
            EXPECT_EQ(h.GetText(QStringLiteral("DeliveryPartyName")), QStringLiteral("SHAH FABRICS"));
            EXPECT_EQ(h.GetText(QStringLiteral("DeliveryPartyAdd1")), QStringLiteral("Shop 4"));
            EXPECT_EQ(h.GetText(QStringLiteral("DeliveryPartyAdd3")), QStringLiteral("Surat"));
            EXPECT_EQ(h.GetText(QStringLiteral("GreyYarnSale")), QStringLiteral("Grey"));
            EXPECT_EQ(h.GetText(QStringLiteral("AddLessNarration")), QStringLiteral("0"));
            EXPECT_EQ(t.Read(Second,
                          QStringLiteral(
                              "SELECT group_concat(ItemCode || ',' || PartyChallanNo || ',' || Description "
                              "|| ',' || Pieces || ',' || Quantity || ',' || Rate || ',' || Amount || ',' "
                              "|| RowNo, ';') FROM (SELECT * FROM tbl_SalTrn ORDER BY RowNo)")),
                QStringLiteral("3,C1,NAVY 100,40,40.0,12.5,5000000,1;3,C1,NAVY 200,10,10.0,12.5,1250000,2"));
            EXPECT_EQ(t.Read(Second,
                          QStringLiteral(
                              "SELECT group_concat(AccCode || ',' || RefAccCode || ',' || InvoiceNo || ',' "
                              "|| Damt || ',' || Camt || ',' || Date, ';') FROM (SELECT * FROM tbl_TrnMan "
                              "WHERE Type = 'SAL' ORDER BY rowid)")),
                QStringLiteral("7,2,AB/7,6250000,0,2026-06-10;2,7,AB/7,0,6250000,2026-06-10"));
        } },
    { "PiecesOfALine",
        [](BillingCompaniesTest&, Dispatch& d, QString&) {
            d.Lines = { Line(
                QStringLiteral("100"), QStringLiteral("40"), QStringLiteral("5"), QStringLiteral("2")) };
        },
        {}, {},
        [](BillingCompaniesTest& t, const B::Outcome&) {
            EXPECT_EQ(t.Read(Second,
                          QStringLiteral(
                              "SELECT Quantity || '/' || Pieces || '/' || WFinishQty || '/' || DamageQty "
                              "FROM tbl_SalTrn")),
                QStringLiteral("40.0/40/7.0/2.0"));
        } },
    // Pieces are whole, as the bill window stores them: 40.5 finished metres are 40 pieces.
    { "HalfAPieceGoesToTheEvenWholeNumber",
        [](BillingCompaniesTest&, Dispatch& d, QString&) {
            d.Lines = { Line(QStringLiteral("100"), QStringLiteral("40.5")),
                Line(QStringLiteral("200"), QStringLiteral("41.5")) };
        },
        {}, {},
        [](BillingCompaniesTest& t, const B::Outcome&) {
            EXPECT_EQ(t.Read(Second,
                          QStringLiteral("SELECT group_concat(Quantity || '/' || Pieces, ';') FROM "
                                         "(SELECT * FROM tbl_SalTrn ORDER BY RowNo)")),
                QStringLiteral("40.5/40;41.5/42"));
        } },
    { "NoTakesTheLastBillBySerialPlusOne",
        [](BillingCompaniesTest&, Dispatch&, QString&) {
            State().Company.ChallanBillNoSame = QStringLiteral("NO");
            ExecIn(Second,
                QStringLiteral(
                    "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, ChlNo) VALUES (4, 'SAL', '41', 'X'), "
                    "(2, 'SAL', '90', 'Y'), (5, 'RSL', '17', 'Z');"));
        },
        {}, {},
        [](BillingCompaniesTest&, const B::Outcome& o) {
            EXPECT_EQ(o.BillNo, QStringLiteral("18"));
            EXPECT_EQ(o.SrNo, 6);
        } },
    { "NoWithoutBillsIsOne",
        [](BillingCompaniesTest&, Dispatch&, QString&) {
            State().Company.ChallanBillNoSame = QStringLiteral("NO");
        },
        {}, {},
        [](BillingCompaniesTest&, const B::Outcome& o) { EXPECT_EQ(o.BillNo, QStringLiteral("1")); } },
    { "NoGivingANumberInUse",
        [](BillingCompaniesTest&, Dispatch&, QString&) {
            State().Company.ChallanBillNoSame = QStringLiteral("NO");
            ExecIn(Second,
                QStringLiteral(
                    "INSERT INTO tbl_SalMan (SrNo, Type, BVNo) VALUES (3, 'SAL', '5'), (4, 'SAL', '4');"));
        },
        QStringLiteral("This Bill No. Already Exists...") },
    { "ASecondMakeBillIsRefused",
        [](BillingCompaniesTest&, Dispatch&, QString&) {
            ExecIn(Second,
                QStringLiteral(
                    "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, ChlNo) VALUES (1, 'SAL', '3', 'AB/7');"));
        },
        QStringLiteral("These Challan's Bill Already Exist In This Another Company...\r\nAB/7, "),
        ChallanBilledTitle },
    { "APartyOneLetterOff",
        [](BillingCompaniesTest&, Dispatch&, QString&) {
            ExecIn(
                Second, QStringLiteral("UPDATE tbl_AccountMaster SET Name = 'SHAH FABRIC' WHERE Code = 7;"));
        },
        QStringLiteral("Party Name SHAH FABRICSDoes Not Exist In This Another Company...\r\n") },
    { "AnItemOneLetterOff",
        [](BillingCompaniesTest&, Dispatch&, QString&) {
            ExecIn(Second, QStringLiteral("UPDATE tbl_ItemMaster SET Name = 'GREY POPLINS' WHERE Code = 3;"));
        },
        QStringLiteral("Item Name GREY POPLINDoes Not Exist In This Another Company...\r\n") },
    { "ATotalRoundedUpToWholeRupees",
        [](BillingCompaniesTest&, Dispatch& d, QString&) { OneLineOf(d, "123.46"); }, {}, {},
        [](BillingCompaniesTest& t, const B::Outcome&) {
            const Database db = t.Open(Second);
            EXPECT_EQ(Stored(db, QStringLiteral("SELECT BasicAmt FROM tbl_SalMan")), Money::Rupees(1235));
            EXPECT_EQ(Stored(db, QStringLiteral("SELECT InvoiceAmt FROM tbl_SalMan")), Money::Rupees(1235));
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT AmountInWords FROM tbl_SalMan")).ToText(),
                AmountInWordsText(Money::Rupees(1235)));
            EXPECT_EQ(
                Stored(db, QStringLiteral("SELECT Damt FROM tbl_TrnMan WHERE Type = 'SAL' AND AccCode = 7")),
                Money::Rupees(1235));
            EXPECT_EQ(
                Stored(db, QStringLiteral("SELECT Amount FROM tbl_SalTrn")), Money::FromUnits(12346000));
        } },
    // Written "#0": a half rupee goes up, as a format rounds, in the amount, the words and both
    // ledger rows (it went to the even 1234 under a printed line total of 1234.50).
    { "AHalfRupeeGoesUpAsTheFormatRoundsIt",
        [](BillingCompaniesTest&, Dispatch& d, QString&) { OneLineOf(d, "123.45"); }, {}, {},
        [](BillingCompaniesTest& t, const B::Outcome&) {
            const Database db = t.Open(Second);
            for (const char* column : { "BasicAmt", "InvoiceAmt" })
                EXPECT_EQ(Stored(db, QStringLiteral("SELECT %1 FROM tbl_SalMan").arg(QLatin1String(column))),
                    Money::Rupees(1235))
                    << column;
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT AmountInWords FROM tbl_SalMan")).ToText(),
                AmountInWordsText(Money::Rupees(1235)));
            EXPECT_EQ(Stored(db, QStringLiteral("SELECT sum(Damt) FROM tbl_TrnMan WHERE Type = 'SAL'")),
                Money::Rupees(1235));
            EXPECT_EQ(Stored(db, QStringLiteral("SELECT sum(Camt) FROM tbl_TrnMan WHERE Type = 'SAL'")),
                Money::Rupees(1235));
        } },
    // A typed job amount of 101.496 shows "101.50" in the total box: the bill is of 101 rupees,
    // rounded once from the amount stored, not 102 from the box.
    { "ATotalIsRoundedOnceFromTheAmountStored",
        [](BillingCompaniesTest&, Dispatch& d, QString&) {
            OneLineOf(d, "10.1496");
            d.Lines[0].JobAmt = QStringLiteral("101.496");
        },
        {}, {},
        [](BillingCompaniesTest& t, const B::Outcome&) {
            const Database db = t.Open(Second);
            for (const char* column : { "BasicAmt", "InvoiceAmt" })
                EXPECT_EQ(Stored(db, QStringLiteral("SELECT %1 FROM tbl_SalMan").arg(QLatin1String(column))),
                    Money::Rupees(101))
                    << column;
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT AmountInWords FROM tbl_SalMan")).ToText(),
                AmountInWordsText(Money::Rupees(101)));
            EXPECT_EQ(Stored(db, QStringLiteral("SELECT Amount FROM tbl_SalTrn")), Money::FromUnits(1014960));
        } },
    { "APartyNameWithAQuote",
        [](BillingCompaniesTest& t, Dispatch& d, QString&) {
            t.Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET Name = 'D''SOUZA' WHERE Code = 101"));
            ExecIn(Second, QStringLiteral("UPDATE tbl_AccountMaster SET Name = 'D''Souza' WHERE Code = 7;"));
            d.PartyName = QStringLiteral("D'SOUZA");
        },
        {}, {},
        [](BillingCompaniesTest& t, const B::Outcome&) {
            EXPECT_EQ(t.Read(Second, QStringLiteral("SELECT AccCode || DeliveryPartyName FROM tbl_SalMan")),
                QStringLiteral("7D'Souza"));
        } },
    { "AFolderOutsideTheProgramFolder",
        [](BillingCompaniesTest&, Dispatch&, QString& folder) {
            State().CompanyListConnection.Execute(QStringLiteral(
                "INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, FolderExists) "
                "VALUES ('ELSEWHERE', '../x', '2026-04-01', '2027-03-31', 'YES')"));
            folder = QStringLiteral("../x");
        },
        NoDataFile },
    { "AFolderWithoutItsDatabase",
        [](BillingCompaniesTest&, Dispatch&, QString& folder) {
            State().CompanyListConnection.Execute(QStringLiteral(
                "INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, FolderExists) "
                "VALUES ('GONE CO', 'GONE', '2026-04-01', '2027-03-31', 'YES')"));
            folder = QStringLiteral("GONE");
        },
        NoDataFile },
    { "ACompanyOfAnotherYear",
        [](BillingCompaniesTest&, Dispatch&, QString& folder) { folder = QStringLiteral("LASTYEAR"); },
        QStringLiteral("Date (Bill) Out Of Range...") },
    { "NoBillingFolder", [](BillingCompaniesTest&, Dispatch&, QString& folder) { folder.clear(); },
        QStringLiteral("Transfer Path Not Defined...") },
    { "ADispatchNotSaved", [](BillingCompaniesTest&, Dispatch& d, QString&) { d.SrNo.clear(); },
        QStringLiteral("Please Save This Challan Entry First And Then Proceed With Transfer...") },
    { "ReadAccess",
        [](BillingCompaniesTest&, Dispatch&, QString&) {
            State().Company.AccessRight = CompanyRights::Level::Read;
        },
        QStringLiteral("Not Allowed With Read Only Access...") },
};

INSTANTIATE_TEST_SUITE_P(Cases, MakeBillInOtherCompany, ::testing::ValuesIn(MakeCases),
    [](const ::testing::TestParamInfo<MakeCase>& info) { return std::string(info.param.Name); });

QString LogText()
{
    QFile f(Log::FilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A statement failing in the billing company after the header: neither database changes.
TEST_F(BillingCompaniesTest, AFailureAfterTheHeaderChangesNeitherDatabase)
{
    const Dispatch d = Saved();
    ExecIn(Second,
        QStringLiteral("CREATE TRIGGER NoLines BEFORE INSERT ON tbl_SalTrn "
                       "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;"));
    const QByteArray before = Digests();
    const B::Outcome o = B::MakeBillInOtherCompany(
        Db(), State().Company, State().CompanyName, CompanyListOrOpen(), d, Second);
    ASSERT_FALSE(o.Made());
    // In words; the database's own text goes to the log.
    EXPECT_TRUE(o.Refusal->Text.startsWith(QStringLiteral("The Bill Was Not Made: ")))
        << o.Refusal->Text.toStdString();
    EXPECT_FALSE(o.Refusal->Text.contains(QStringLiteral("disk I/O error")));
    EXPECT_TRUE(LogText().contains(QStringLiteral("disk I/O error")));
    EXPECT_EQ(o.Refusal->Icon, MsgIcon::Critical);
    EXPECT_EQ(Digests(), before);
}

// A dispatch that cannot record the bill leaves no bill in the billing company either.
TEST_F(BillingCompaniesTest, ADispatchThatCannotRecordTheBillLeavesNoBill)
{
    const Dispatch d = Saved();
    Db().ExecScript(
        QStringLiteral("CREATE TRIGGER NoDetails BEFORE UPDATE OF BillDetails ON "
                       "tbl_DygIIFmt1InvoiceMan BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;"));
    const QByteArray before = Digests();
    const B::Outcome o = B::MakeBillInOtherCompany(
        Db(), State().Company, State().CompanyName, CompanyListOrOpen(), d, Second);
    ASSERT_FALSE(o.Made());
    // In words; the database's own text goes to the log.
    EXPECT_TRUE(o.Refusal->Text.startsWith(QStringLiteral("The Bill Was Not Made: ")))
        << o.Refusal->Text.toStdString();
    EXPECT_FALSE(o.Refusal->Text.contains(QStringLiteral("disk I/O error")));
    EXPECT_TRUE(LogText().contains(QStringLiteral("disk I/O error")));
    EXPECT_EQ(Digests(), before);
}

// A fault on the open company's file (billed in itself) is told under the name handed with it,
// not the program's.
TEST_F(BillingCompaniesTest, AFaultOnTheOpenCompanyIsToldUnderTheNameHanded)
{
    const Dispatch d = Saved();
    Db().ExecScript(QStringLiteral("CREATE TRIGGER NoLines BEFORE INSERT ON tbl_SalTrn "
                                   "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;"));
    const B::Outcome o = B::MakeBillInOtherCompany(Db(), State().Company, QStringLiteral("ELSEWHERE CO"),
        CompanyListOrOpen(), d, QStringLiteral("TEST"));
    ASSERT_FALSE(o.Made());
    EXPECT_TRUE(o.Refusal->Text.contains(QStringLiteral("\nCompany: ELSEWHERE CO\n")))
        << o.Refusal->Text.toStdString();
}

// The open company chosen as the billing company: the bill and the details land in its one file.
TEST_F(BillingCompaniesTest, TheOpenCompanyItselfCanBeTheBillingCompany)
{
    const Dispatch d = Saved();
    const B::Outcome o = B::MakeBillInOtherCompany(
        Db(), State().Company, State().CompanyName, CompanyListOrOpen(), d, QStringLiteral("TEST"));
    ASSERT_TRUE(o.Made()) << o.Refusal->Text.toStdString();
    EXPECT_EQ(BillDetails(), o.BillDetails);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_SalMan WHERE ChlNo = 'AB/7'")).ToInt(), 1);
}

// A job amount on screen beyond what the books hold is refused, not wrapped into another amount.
TEST_F(BillingCompaniesTest, AnAmountBeyondTheBooksIsRefusedAndNothingWritten)
{
    Dispatch d = Saved();
    d.Lines[0].JobAmt = QStringLiteral("99999999999999999");
    const QByteArray before = Digests();
    const B::Outcome o = B::MakeBillInOtherCompany(
        Db(), State().Company, State().CompanyName, CompanyListOrOpen(), d, Second);
    ASSERT_FALSE(o.Made());
    EXPECT_EQ(o.Refusal->Icon, MsgIcon::Critical);
    EXPECT_EQ(Digests(), before);
}

// The open company's bill takes the dispatch's codes and amounts only as they can be stored: a
// party code of 20 nines was handed on as INT64_MIN.
TEST_F(BillingCompaniesTest, ThePrefilledBillRefusesNumbersBeyondWhatIsStored)
{
    const Dispatch saved = Saved();
    Dispatch d = saved;
    d.PartyCode = QStringLiteral("99999999999999999999");
    EXPECT_THROW(B::PrefillOf(Db(), d, {}), WholeRangeError);
    d = saved;
    d.Lines[0].JobAmt = QStringLiteral("1000000000000000");
    EXPECT_THROW(B::PrefillOf(Db(), d, {}), MoneyRangeError);
}

// What only the texts' form changes is no change of the dispatch: both roads make the bill.
TEST_F(BillingCompaniesTest, TextsOfTheStoredValuesAreNoChangeNotYetSaved)
{
    Dispatch shown = Saved();
    shown.Lines[0].FinishPics = QStringLiteral("40.00");
    shown.Lines[0].JobRate = QStringLiteral("12.5");
    shown.TripNo = QStringLiteral("0");
    shown.Remarks = QStringLiteral("  ");
    shown.FirmName.clear();
    const B::Prefilled p = B::PrefillOfShown(Db(), shown);
    ASSERT_FALSE(p.Refusal) << p.Refusal->Text.toStdString();
    EXPECT_EQ(
        p.BillDetails, QStringLiteral("Company Name: ASHOK PROCESSORSBill No:AB/7Bill Date:10/06/2026"));
    const B::Outcome o = B::MakeBillInOtherCompany(
        Db(), State().Company, State().CompanyName, CompanyListOrOpen(), shown, Second);
    ASSERT_TRUE(o.Made()) << o.Refusal->Text.toStdString();

    // A value of its own is one.
    shown.Lines[1].FinishPics = QStringLiteral("10.5");
    EXPECT_EQ(
        B::PrefillOfShown(Db(), shown).Refusal->Text, QStringLiteral("Please Save The Changes First..."));
}

// A billing company from an older program is brought up to date first.
TEST_F(BillingCompaniesTest, AnOlderBillingCompanyIsUpgradedFirst)
{
    const Dispatch d = Saved();
    ExecIn(Second, QStringLiteral("PRAGMA user_version = 1;"));
    const B::Outcome o = B::MakeBillInOtherCompany(
        Db(), State().Company, State().CompanyName, CompanyListOrOpen(), d, Second);
    ASSERT_TRUE(o.Made()) << o.Refusal->Text.toStdString();
    EXPECT_NE(Read(Second, QStringLiteral("PRAGMA user_version")), QStringLiteral("1"));
}

// "Print Bill" prints the dispatch's own bill: none while it was never billed, whatever bill of the
// billing company carries its challan number (another party's); the bill made from it once billed;
// and once that bill is deleted there and its serial drawn again by another bill, none, with the
// words the dispatch shows of it. A dispatch changed at another workstation since it was shown is
// refused as changed by another user.
TEST_F(BillingCompaniesTest, PrintBillFindsTheDispatchsOwnBill)
{
    const Dispatch d = Saved();
    auto find = [this](const Dispatch& shown, const QString& folder = Second) {
        return B::FindBillInOtherCompany(Db(), CompanyListOrOpen(), shown, folder);
    };
    ExecIn(Second,
        QStringLiteral(
            "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, ChlNo, AccCode, InvoiceAmt) VALUES (4, 'SAL', "
            "'4', 'AB/7', 7, 7000000);"));
    EXPECT_FALSE(find(d).SrNo);
    EXPECT_FALSE(find(d).Refusal);
    ExecIn(Second, QStringLiteral("DELETE FROM tbl_SalMan WHERE SrNo = 4;"));

    const B::Outcome o = B::MakeBillInOtherCompany(
        Db(), State().Company, State().CompanyName, CompanyListOrOpen(), d, Second);
    ASSERT_TRUE(o.Made()) << o.Refusal->Text.toStdString();
    EXPECT_EQ(find(d).SrNo, o.SrNo);
    // The billing company chosen holds no bill of the dispatch: nothing prints.
    EXPECT_FALSE(find(d, QStringLiteral("LASTYEAR")).SrNo);

    ExecIn(Second,
        QStringLiteral(
            "DELETE FROM tbl_SalMan WHERE SrNo = %1; INSERT INTO tbl_SalMan (SrNo, Type, BVNo, ChlNo, "
            "AccCode) VALUES (%1, 'SAL', 'NEW-29', 'ZZ/1', 7);")
            .arg(o.SrNo));
    const B::Found gone = find(d);
    EXPECT_FALSE(gone.SrNo);
    ASSERT_TRUE(gone.Refusal);
    EXPECT_EQ(gone.Refusal->Text, QStringLiteral("Its Bill Has Been Deleted In SECOND CO..."));

    Database::Open(Db().Path())
        .Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceMan SET Remarks = 'of another desk'"));
    const B::Found changed = find(d);
    EXPECT_FALSE(changed.SrNo);
    ASSERT_TRUE(changed.Refusal);
    EXPECT_EQ(changed.Refusal->Text, RecordChangedError::Text);
    EXPECT_EQ(changed.Refusal->Title, QStringLiteral("Make Bill In Company"));

    const B::Found noFile = find(*Dispatch::Load(Db(), 1), QStringLiteral("NOSUCH"));
    ASSERT_TRUE(noFile.Refusal);
    EXPECT_EQ(noFile.Refusal->Text, B::NoDataFile);
    EXPECT_EQ(noFile.Refusal->Title, QStringLiteral("Make Bill In Company"));
    EXPECT_FALSE(find(d, QString()).Refusal);
}

// A dispatch billed in another company by an earlier version keeps no tie to its bill: its bill is
// the one of its challan number and of the bill number its bill details tell.
TEST_F(BillingCompaniesTest, PrintBillFindsABillMadeByAnEarlierVersion)
{
    Saved();
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceMan SET BillSrNo = NULL, BillFolder = NULL, "
                                "BillDetails = 'Company Name: SECOND CO Bill No:12 Bill Date:10/06/2026'"));
    ExecIn(Second,
        QStringLiteral(
            "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, ChlNo, AccCode) VALUES (3, 'SAL', '9', 'AB/7', 7),"
            " (5, 'SAL', '12', 'AB/7', 7);"));
    const std::optional<Dispatch> d = Dispatch::Load(Db(), 1);
    ASSERT_TRUE(d);
    EXPECT_EQ(B::FindBillInOtherCompany(Db(), CompanyListOrOpen(), *d, Second).SrNo, 5);
}

// The print's company: the one row of the firm name in the open year, and the billing folder's.
TEST_F(BillingCompaniesTest, ThePrintFindsOnlyTheBillingFoldersRowOfTheYear)
{
    const Database& list = State().CompanyListConnection;
    const QDate from(2026, 4, 1);
    const auto row = OtherCompanyPrint::Find(list, from, QStringLiteral("SECOND CO"), Second);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Add1, QStringLiteral("Plot 1, SECOND"));
    EXPECT_EQ(row->PANNo, QStringLiteral("PAN-SECOND"));
    struct {
        const char* Why;
        QString Firm, Folder;
    } refused[] = {
        { "another year's company", QStringLiteral("LAST YEAR CO"), QStringLiteral("LASTYEAR") },
        { "another folder", QStringLiteral("SECOND CO"), QStringLiteral("TEST") },
        { "no such firm", QStringLiteral("SECOND CO."), Second },
    };
    for (const auto& r : refused)
        EXPECT_FALSE(OtherCompanyPrint::Find(list, from, r.Firm, r.Folder)) << r.Why;
    // Two rows of the name in the year.
    AddCompany(QStringLiteral("TWIN"), QStringLiteral("SECOND CO"), from);
    EXPECT_FALSE(OtherCompanyPrint::Find(list, from, QStringLiteral("SECOND CO"), Second));
}

// The program that bills, started for the tests below.
std::unique_ptr<QProcess> StartBiller(const QString& openDatabase, const QString& folder)
{
    auto p = std::make_unique<QProcess>();
    p->setProgram(TestProgram(QStringLiteral("dispatch_biller")));
    p->setArguments({ openDatabase, QStringLiteral("1"), folder });
    p->start();
    return p;
}

// Two programs billing one dispatch at once make one bill.
TEST_F(BillingCompaniesTest, TwoProgramsBillingOneDispatchMakeOneBill)
{
    Saved();
    const QString open = Paths::CompanyDatabase(QStringLiteral("TEST"));
    const auto a = StartBiller(open, Second), b = StartBiller(open, Second);
    QStringList outputs;
    for (QProcess* p : { a.get(), b.get() }) {
        ASSERT_TRUE(p->waitForFinished(Wait::Ms(20000)));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        outputs << QString::fromUtf8(p->readAllStandardOutput());
    }
    EXPECT_EQ(outputs.filter(QStringLiteral("MADE 1")).size(), 1) << outputs.join(u'|').toStdString();
    EXPECT_EQ(outputs.filter(QStringLiteral("These Challan's Bill Already Exist")).size(), 1);
    EXPECT_EQ(Read(Second, QStringLiteral("SELECT count(*) FROM tbl_SalMan")), QStringLiteral("1"));
    EXPECT_EQ(Read(Second, QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'SAL'")),
        QStringLiteral("2"));
}

// A billing program killed before each step that changes a file, one run for every step from
// the first to the last: both databases open; the bill and the dispatch's bill details are both
// there or both absent; a retry makes the bill or is refused.
TEST_F(BillingCompaniesTest, AKilledBillingLandsInBothCompaniesOrInNeither)
{
    const Dispatch d = Saved();
    // The program bills a copy of the open company; both are restored before each billing.
    const QString open = TempPath(QStringLiteral("OPEN.Zorb"));
    const QString openPristine = TempPath(QStringLiteral("OPEN-PRISTINE.Zorb"));
    const QString target = Paths::CompanyDatabase(Second);
    const QString targetPristine = TempPath(QStringLiteral("SECOND-PRISTINE.Zorb"));
    ASSERT_TRUE(QFile::copy(Paths::CompanyDatabase(QStringLiteral("TEST")), openPristine));
    ASSERT_TRUE(QFile::copy(target, targetPristine));
    QDir targetFolder = QFileInfo(target).dir();
    auto restore = [&] {
        for (const QString& left : targetFolder.entryList({ QStringLiteral("*-mj*") }, QDir::Files))
            targetFolder.remove(left);
        for (const auto& [file, pristine] :
            { std::pair { open, openPristine }, std::pair { target, targetPristine } }) {
            QFile::remove(file + QStringLiteral("-journal"));
            QFile::remove(file);
            ASSERT_TRUE(QFile::copy(pristine, file));
        }
    };
    const QString details
        = QStringLiteral("Company Name: ASHOK PROCESSORS Bill No:AB/7 Bill Date:10/06/2026");

    KillServer server(
        QStringLiteral("dispatch_biller"), { QStringLiteral("--serve"), open, QStringLiteral("1"), Second });
    ASSERT_TRUE(server.Started());

    // The steps of a whole billing.
    restore();
    const QStringList whole = server.Run(0);
    ASSERT_EQ(whole.filter(QStringLiteral("MADE 1")).size(), 1)
        << whole.join(u'|').toStdString() << server.Errors().toStdString();
    const int steps = KillServer::Steps(whole);
    ASSERT_GT(steps, 0);

    int absent = 0, made = 0, bothJournals = 0;
    for (int step = 1; step <= steps; ++step) {
        restore();
        const QStringList lines = server.Run(step); // killed before `step`
        ASSERT_EQ(lines.value(lines.size() - 1), QStringLiteral("EXIT")) << step;
        EXPECT_TRUE(lines.filter(QStringLiteral("MADE")).isEmpty()) << step; // killed before it ended
        if (QFileInfo(target + QStringLiteral("-journal")).size() > 0
            && QFileInfo(open + QStringLiteral("-journal")).size() > 0)
            ++bothJournals;

        const Database billing = Database::Open(target);
        const Database source = Database::Open(open);
        EXPECT_EQ(billing.Scalar(QStringLiteral("PRAGMA integrity_check")).ToText(), QStringLiteral("ok"))
            << step;
        EXPECT_EQ(source.Scalar(QStringLiteral("PRAGMA integrity_check")).ToText(), QStringLiteral("ok"))
            << step;
        const QString bill
            = billing
                  .Scalar(QStringLiteral(
                      "SELECT (SELECT count(*) FROM tbl_SalMan) || '/' || (SELECT count(*) FROM "
                      "tbl_SalTrn) || '/' || (SELECT count(*) || ':' || coalesce(sum(Damt), 0) || ':' "
                      "|| coalesce(sum(Camt), 0) FROM tbl_TrnMan WHERE Type = 'SAL')"))
                  .ToText();
        const QString stored
            = source.Scalar(QStringLiteral("SELECT BillDetails FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = 1"))
                  .ToText();
        if (bill != QStringLiteral("0/0/0:0:0")) {
            ++made;
            EXPECT_EQ(bill, QStringLiteral("1/2/2:6250000:6250000")) << step;
            EXPECT_EQ(stored, details) << step;
        } else {
            ++absent;
            EXPECT_EQ(stored, QString()) << step;
        }
        // A retry makes the missing bill, or is refused by the challan check.
        const B::Outcome retry = B::MakeBillInOtherCompany(
            source, State().Company, State().CompanyName, CompanyListOrOpen(), d, Second);
        EXPECT_EQ(retry.Made(), bill == QStringLiteral("0/0/0:0:0")) << step;
        if (!retry.Made()) {
            EXPECT_EQ(retry.Refusal->Title, ChallanBilledTitle) << step;
        }
        EXPECT_EQ(billing.Scalar(QStringLiteral("SELECT count(*) FROM tbl_SalMan")).ToInt(), 1) << step;
        EXPECT_EQ(
            source.Scalar(QStringLiteral("SELECT BillDetails FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = 1"))
                .ToText(),
            details)
            << step;
    }
    EXPECT_TRUE(server.Finish());
    // Kills fell while both files were being changed, and on both sides of the commit.
    EXPECT_GT(bothJournals, 0);
    EXPECT_GT(absent, 0);
    EXPECT_GT(made, 0);
    RecordProperty("Steps", steps);
    RecordProperty("Absent", absent);
    RecordProperty("Made", made);
}

} // namespace
