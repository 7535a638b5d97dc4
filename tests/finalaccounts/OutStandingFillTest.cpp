/*
 * Checks the fill that lists open sales or purchase bills with their receipts in
 * tbl_OutStandingSalPur's temporary table, for one company and for all companies of the same year.
 * The fixture loads a small fixed set of bills into the open company, and each test fills under
 * chosen limits and compares the rows as texts. A bill takes one row per receipt, with its own
 * amounts on the first row only, so sums over the table count each bill once. Other tests compare
 * the balances with the saved query behind the voucher's bill list, and make inserts fail to see
 * which rows remain.
 */
#include "finalaccounts/OutStandingFill.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "db/SavedQueries.h"
#include "platform/Paths.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {

using OutStandingFill::Book;

// Two parties and an agent; the clock stands at 15-06-2026.
// ASHA: B-1 of the year (100) with three receipts (20, 30, 10), B-2 (50) without one, and an
// opening bill also numbered B-1 (70). BINA: B-1 (25) received in full, B-4 (10) marked cleared,
// B-5 of today (15) received 20, B-6 of tomorrow (5).
const char* Bills = R"(
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
    (201, 'ASHA', 'SDR', 1000000), (202, 'BINA', 'SDR', 0), (301, 'AGENT ONE', 'SDR', 0);
INSERT INTO tbl_SalMan (SrNo, Type, Date, DueDays, BVNo, AccCode, AgentCode, InvoiceAmt, MarkOutStandingCleared) VALUES
    (1, 'SAL', '2026-04-10', 30, 'B-1', 201, 301, 1000000, ''),
    (2, 'SAL', '2026-05-01', 30, 'B-2', 201, 0, 500000, ''),
    (3, 'SAL', '2026-04-12', 30, 'B-1', 202, 0, 250000, ''),
    (4, 'SAL', '2026-04-13', 30, 'B-4', 202, 0, 100000, 'Yes'),
    (5, 'SAL', '2026-06-15', 30, 'B-5', 202, 0, 150000, ''),
    (6, 'SAL', '2026-06-16', 30, 'B-6', 202, 0, 50000, '');
INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, RecPayAmount) VALUES
    (1, 201, 'SAL', 'B-1', '2026-05-10', 100000),
    (1, 201, 'SAL', 'B-1', '2026-04-20', 200000),
    (1, 201, 'SAL', 'B-1', '2026-05-01', 300000),
    (3, 202, 'SAL', 'B-1', '2026-04-30', 250000),
    (5, 202, 'SAL', 'B-5', '2026-06-15', 200000);
INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode) VALUES (1, 'OpSales', 201);
INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, DueDate, BillAmt, RecPayAmt, MarkOutStandingCleared) VALUES
    (1, 1, 'OpSales', 'B-1', '2026-02-01', '2026-03-01', 700000, 0, '');
INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, Damt, Camt) VALUES
    (1, 'SAL', '2026-04-10', 201, 1000000, 0), (1, 'REC', '2026-06-30', 201, 0, 400000);
)";

// The first date limits the receipts that count and the second the bills taken; both are set to
// the year end here. A due date is given just by the tests that select on it.
OutStandingFill::Limits Limits(Money above, const QDate& due = OutStandingFill::NoDueLimit)
{
    return { QDate(2027, 3, 31), QDate(2027, 3, 31), due, above };
}

// The filled rows: number, bill, party, agent, the first row's amounts, the receipt, the ledger
// balance, the age and the company.
QStringList Rows(const Database& db)
{
    QStringList out;
    // Rows of several companies are kept apart by name, and within a company the rowid gives the
    // order in which they were written.
    Statement st
        = db.Query(QStringLiteral("SELECT * FROM tbl_TempOutStandingSalPur ORDER BY CompanyName, rowid"));
    // Shows NULL as "-", so that an amount left blank on a bill's further rows can be told from a
    // true 0.00.
    const auto money = [&](const char* c) {
        return st.IsNull(QString::fromLatin1(c)) ? QStringLiteral("-")
                                                 : st.GetMoney(QString::fromLatin1(c)).Format();
    };
    while (st.Step())
        out << QStringLiteral("%1 %2 %3 %4 %5 | %6 %7 %8 | %9 %10 | %11 %12 %13")
                   .arg(st.GetText(QStringLiteral("TempTableRowNo")), st.GetText(QStringLiteral("Type")),
                       st.GetText(QStringLiteral("InvoiceNo")), st.GetText(QStringLiteral("AccName")),
                       st.GetText(QStringLiteral("AgentName")), money("InvoiceAmt"),
                       money("TotBillWiseRecPayAmt"), money("TotBillWiseBalAmt"),
                       st.GetText(QStringLiteral("RecPayDate")), money("RecPayAmt"))
                   .arg(money("LedgerBal"), st.GetText(QStringLiteral("AboveBillDays")),
                       st.GetText(QStringLiteral("CompanyName")));
    return out;
}

class OutStandingFillTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().ExecScript(QString::fromLatin1(Bills));
    }
    // Passes a fixed day as today, so the ages in the expected rows do not change with the real
    // date. A bill of 10-04-2026 is 66 days old on 15-06-2026, and one of 16-06-2026 is -1.
    int Fill(Book book, const OutStandingFill::Limits& limits)
    {
        return OutStandingFill::Fill(Db(), book, limits, QStringLiteral("TEST COMPANY"), QDate(2026, 6, 15));
    }
};

TEST_F(OutStandingFillTest, OpenBillsOneRowPerReceiptAmountsOnTheFirst)
{
    // Six rows come from four open bills, as ASHA's B-1 has three receipts. They were inserted out
    // of date order and must come back by date. ASHA's ledger balance is the opening 100 plus 100
    // debit less 40 credit, so 160.00 on each of her rows; the credit of 30-06-2026 counts because
    // the limit is the year end, not today.
    EXPECT_EQ(Fill(Book::Sales, Limits(Money())), 6);
    // The opening bill and the year's bill numbered B-1 stay two bills, each with its amounts;
    // BINA's B-1 is settled, B-4 cleared and B-5 over-received: none is open.
    const QStringList expected {
        "1 OpSales B-1 ASHA  | 70.00 0.00 70.00 |  - | 160.00 134 TEST COMPANY",
        "2 SAL B-1 ASHA AGENT ONE | 100.00 60.00 40.00 | 2026-04-20 20.00 | 160.00 66 TEST COMPANY",
        "3 SAL B-1 ASHA AGENT ONE | - - - | 2026-05-01 30.00 | 160.00 66 TEST COMPANY",
        "4 SAL B-1 ASHA AGENT ONE | - - - | 2026-05-10 10.00 | 160.00 66 TEST COMPANY",
        "5 SAL B-2 ASHA  | 50.00 0.00 50.00 |  - | 160.00 45 TEST COMPANY",
        "6 SAL B-6 BINA  | 5.00 0.00 5.00 |  - | 0.00 -1 TEST COMPANY",
    };
    EXPECT_EQ(Rows(Db()).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

// The first rows' bills and balances of each selection.
TEST_F(OutStandingFillTest, SelectionsTakeTheirBills)
{
    struct Case {
        const char* Name;
        OutStandingFill::Limits Limits;
        QStringList Bills;
    };
    // With all bills, the cleared B-4 shows 0.00 and B-5 shows 15 - 20 = -5.00. The due limit
    // includes its own day: B-2 of 01-05-2026 plus 30 days falls due on 31-05-2026 and is taken.
    // With receipts up to 25-04-2026 only the 20 of 20-04 counts on ASHA's B-1, leaving 80.00,
    // while BINA's B-1 and B-5 are open in full because their receipts came later.
    const std::vector<Case> cases {
        { "outstanding", Limits(Money()),
            { "ASHA B-1 70.00", "ASHA B-1 40.00", "ASHA B-2 50.00", "BINA B-6 5.00" } },
        { "all", Limits(OutStandingFill::AllBills()),
            { "ASHA B-1 70.00", "ASHA B-1 40.00", "ASHA B-2 50.00", "BINA B-1 0.00", "BINA B-4 0.00",
                "BINA B-5 -5.00", "BINA B-6 5.00" } },
        { "due by 31-05-2026", Limits(Money(), QDate(2026, 5, 31)),
            { "ASHA B-1 70.00", "ASHA B-1 40.00", "ASHA B-2 50.00" } },
        { "due before every due date", Limits(Money(), QDate(2026, 2, 28)), {} },
        { "receipts up to 25-04-2026",
            { QDate(2026, 4, 25), QDate(2027, 3, 31), OutStandingFill::NoDueLimit, Money() },
            { "ASHA B-1 70.00", "ASHA B-1 80.00", "ASHA B-2 50.00", "BINA B-1 25.00", "BINA B-5 15.00",
                "BINA B-6 5.00" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill(Book::Sales, c.Limits);
        QStringList bills;
        // The bill's amount is filled on its first row alone, so this condition yields one line
        // per bill.
        Statement st = Db().Query(QStringLiteral("SELECT AccName, InvoiceNo, TotBillWiseBalAmt FROM "
                                                 "tbl_TempOutStandingSalPur WHERE InvoiceAmt IS NOT NULL "
                                                 "ORDER BY rowid"));
        while (st.Step())
            bills << st.GetText(QStringLiteral("AccName")) + u' ' + st.GetText(QStringLiteral("InvoiceNo"))
                    + u' ' + st.GetMoney(QStringLiteral("TotBillWiseBalAmt")).Format();
        EXPECT_EQ(bills, c.Bills);
    }
}

TEST_F(OutStandingFillTest, PurchaseBooksFillFromTheirOwnBills)
{
    // Serial number 1 is now used by a SAL, a PUR and a GPR bill. The fixture's receipts for SAL
    // bill 1 of party 201 must not be counted on G-1, which has the same number and party, so the
    // type has to take part in the match.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_PurMan (SrNo, Type, Date, DueDays, BVNo, AccCode, AgentCode, InvoiceAmt) VALUES "
        "(1, 'PUR', '2026-05-01', 10, 'P-1', 202, 301, 300000), (1, 'GPR', '2026-05-02', 10, 'G-1', 201, "
        "NULL, 90000);"
        "INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, "
        "RecPayAmount) "
        "VALUES (1, 202, 'PUR', 'P-1', '2026-05-20', 100000);"));
    EXPECT_EQ(Fill(Book::Purchase, Limits(Money())), 1);
    EXPECT_EQ(Rows(Db()),
        QStringList {
            "1 PUR P-1 BINA AGENT ONE | 30.00 10.00 20.00 | 2026-05-20 10.00 | 0.00 45 TEST COMPANY" });
    // Filling another book replaces the rows of the previous one; the purchase bill P-1 is gone
    // from the table afterwards.
    EXPECT_EQ(Fill(Book::GrPur, Limits(Money())), 1);
    EXPECT_EQ(Rows(Db()), QStringList { "1 GPR G-1 ASHA  | 9.00 0.00 9.00 |  - | 160.00 44 TEST COMPANY" });
}

// An opening bill's own receipts count as on the date as the vouchers' do: CHETAN's Op 102 of 5000
// was received 1000 on 15-06-2027 and 500 on a line without a date.
TEST_F(OutStandingFillTest, OpeningBillReceiptsCountUpToTheAsOnDate)
{
    // Both lines carry the same serial and bill number. The second has no dates and a bill amount
    // of 0, so it adds a receipt to the bill of the first line and is not a bill of its own.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (203, 'CHETAN', 'SDR', 0);"
        "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode) VALUES (2, 'OpSales', 203);"
        "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, DueDate, BillAmt, "
        "RecPayDate, RecPayAmt, MarkOutStandingCleared) VALUES "
        "(2, 1, 'OpSales', 'Op 102', '2026-03-01', '2026-03-31', 50000000, '2027-06-15', 10000000, ''),"
        "(2, 2, 'OpSales', 'Op 102', NULL, NULL, 0, NULL, 5000000, '');"));
    // The undated 500 counts on any date and comes first. On 31-05-2027 it leaves 5000 - 500 =
    // 4500.00; on 15-06-2027 the dated 1000 counts too, as the limit includes its own day, which
    // leaves 3500.00 and adds a second row.
    struct Case {
        QDate AsOn;
        const char* Rows;
    } cases[] = {
        { QDate(2027, 5, 31), "Op 102 | 5000.00 500.00 4500.00 |  500.00" },
        { QDate(2027, 6, 15),
            "Op 102 | 5000.00 1500.00 3500.00 |  500.00\nOp 102 | - - - | 2027-06-15 1000.00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.AsOn.toString(Qt::ISODate).toStdString());
        // The same day limits receipts and bills, matching the values bound to the saved query
        // further down.
        Fill(Book::Sales, { c.AsOn, c.AsOn, OutStandingFill::NoDueLimit, Money() });
        QStringList rows;
        Statement st
            = Db().Query(QStringLiteral("SELECT * FROM tbl_TempOutStandingSalPur WHERE AccCode = 203 "
                                        "ORDER BY rowid"));
        const auto money = [&](const char* col) {
            return st.IsNull(QString::fromLatin1(col)) ? QStringLiteral("-")
                                                       : st.GetMoney(QString::fromLatin1(col)).Format();
        };
        while (st.Step())
            rows << QStringLiteral("%1 | %2 %3 %4 | %5 %6")
                        .arg(st.GetText(QStringLiteral("InvoiceNo")), money("InvoiceAmt"),
                            money("TotBillWiseRecPayAmt"), money("TotBillWiseBalAmt"),
                            st.GetText(QStringLiteral("RecPayDate")), money("RecPayAmt"));
        EXPECT_EQ(rows.join(u'\n').toStdString(), c.Rows);

        // The receipt's list of the party's bills counts the same receipts.
        Statement list = SavedQuery(Db(), QStringLiteral("qry_OutStandingSalesBillWiseTotRecAndTotBal"));
        list.Bind(QStringLiteral(":RecPayUpTo"), c.AsOn);
        list.Bind(QStringLiteral(":BillUpTo"), c.AsOn);
        list.Bind(QStringLiteral(":DueUpTo"), c.AsOn);
        list.Bind(QStringLiteral(":AboveBalance"), Money());
        list.Bind(QStringLiteral(":PartyCode"), 203);
        // Stops the test when the query gives no row, since the amounts are read from the current
        // row.
        ASSERT_TRUE(list.Step());
        EXPECT_EQ(list.GetMoney(QStringLiteral("TotBillWiseRecAmt")).Format() + u' '
                + list.GetMoney(QStringLiteral("ToTreatFinalBillWiseBalAmt")).Format(),
            c.AsOn < QDate(2027, 6, 15) ? QStringLiteral("500.00 4500.00")
                                        : QStringLiteral("1500.00 3500.00"));
    }
}

TEST_F(OutStandingFillTest, AFillThatFailsHalfWayLeavesTheTableAsItWas)
{
    // Leaves a known set of rows in the table, which the failed fill below would have to replace.
    Fill(Book::Sales, Limits(Money()));
    const QStringList before = Rows(Db());
    // The trigger lets two rows in and aborts on the third, when the old rows have been replaced
    // in part. Being TEMP, it belongs to this connection and is not stored in the company's file.
    Db().ExecScript(
        QStringLiteral("CREATE TEMP TRIGGER fail_third BEFORE INSERT ON tbl_TempOutStandingSalPur "
                       "WHEN NEW.TempTableRowNo = 3 BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    // The error must reach the caller, and the table must hold its former rows again: neither
    // empty nor with the two new ones.
    EXPECT_THROW(Fill(Book::Sales, Limits(OutStandingFill::AllBills())), DbError);
    EXPECT_EQ(Rows(Db()), before);
}

// For bills and receipts made at random, each party's open balances add up to what the voucher's
// bill-wise list of that party leaves to settle.
TEST_F(OutStandingFillTest, OpenBalancesAddUpToTheVoucherList)
{
    // The fixed seed makes the same bills on every run, so a failure can be repeated.
    QRandomGenerator random(46);
    Transaction tx(Db());
    for (int p = 0; p < 5; ++p)
        Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name) VALUES (?, ?)"), 500 + p,
            QStringLiteral("PARTY %1").arg(p));
    for (int n = 1; n <= 60; ++n) {
        const int party = 500 + int(random.bounded(5));
        // Whole rupees from 1 to 999, as the upper bound is not included, turned into stored units
        // of a ten-thousandth.
        const int64_t amount = int64_t(random.bounded(1, 1000)) * 10000;
        const QDate date = QDate(2026, 4, 1).addDays(random.bounded(200));
        // Serial numbers start at 101 to stay clear of the fixture's bills 1 to 6. The numbers R-0
        // to R-6 repeat over 60 bills, so one party gets several bills with the same number, which
        // must still be settled apart. About one bill in ten is marked cleared.
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Type, Date, DueDays, BVNo, AccCode, InvoiceAmt, "
                           "MarkOutStandingCleared) VALUES (?, 'SAL', ?, 30, ?, ?, ?, ?)"),
            100 + n, date, QStringLiteral("R-%1").arg(n % 7), party, Money::FromUnits(amount),
            random.bounded(10) == 0 ? QStringLiteral("Yes") : QString());
        // Gives a bill none to three receipts of a third each. The division rounds down, so 1
        // rupee is received as 3333 units three times and stays open by one unit. Dates reach up
        // to 299 days past the bill, so some receipts fall after the limit and must not count.
        for (int r = int(random.bounded(4)); r > 0; --r)
            Db().Execute(QStringLiteral(
                             "INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, "
                             "RecPayDate, RecPayAmount) VALUES (?, ?, 'SAL', ?, ?, ?)"),
                100 + n, party, QStringLiteral("R-%1").arg(n % 7), date.addDays(random.bounded(300)),
                Money::FromUnits(amount / 3));
    }
    tx.Commit();
    // The receipt limit lies before the bill limit, so that swapping the two in either calculation
    // would show.
    const OutStandingFill::Limits limits { QDate(2026, 12, 31), QDate(2027, 3, 31),
        OutStandingFill::NoDueLimit, Money() };
    Fill(Book::Sales, limits);
    for (int party = 500; party < 505; ++party) {
        SCOPED_TRACE(party);
        // The sum ignores the NULL balances on further receipt rows, so each bill counts once. A
        // party without open bills has no rows, and coalesce makes its sum 0.
        const Money filled = Db().Scalar(QStringLiteral("SELECT coalesce(sum(TotBillWiseBalAmt), 0) FROM "
                                                        "tbl_TempOutStandingSalPur WHERE AccCode = ?"),
                                     party)
                                 .ToMoney();
        Statement list = SavedQuery(Db(), QStringLiteral("qry_OutStandingSalesBillWiseTotRecAndTotBal"));
        // Binds the same limits as the fill used; with other values the two totals could not be
        // compared.
        list.Bind(QStringLiteral(":RecPayUpTo"), limits.RecPayUpTo);
        list.Bind(QStringLiteral(":BillUpTo"), limits.BillUpTo);
        list.Bind(QStringLiteral(":DueUpTo"), limits.DueUpTo);
        list.Bind(QStringLiteral(":AboveBalance"), Money());
        list.Bind(QStringLiteral(":PartyCode"), party);
        Money listed;
        while (list.Step())
            listed = listed + list.GetMoney(QStringLiteral("ToTreatFinalBillWiseBalAmt"));
        EXPECT_EQ(filled, listed);
    }
}

// The companies of the year: the open one, a second one, an older one held open by another
// program, "FACTORY" and a company of another year.
class OutStandingMultiTest : public OutStandingFillTest {
protected:
    static void AddCompany(const QString& folder, const QString& name, const QDate& from)
    {
        // A fatal failure inside AddListedCompany returns from that function alone. This wrapper
        // ends the helper too, so the script is not run on a company that was not made.
        ASSERT_NO_FATAL_FAILURE(AddListedCompany(folder, name, from));
        Database::Open(Paths::CompanyDatabase(folder)).ExecScript(QString::fromLatin1(Bills));
    }
    // The rights of one report run, no password asked.
    OtherCompanyRights& Rights()
    {
        // Builds new rights for each call and ends those of the call before, whose reference must
        // not be used any more.
        rights_.emplace(State().CompanyListConnection, QStringLiteral("TEST"), OtherCompanyRights::Ask(),
            OtherCompanyRights::Work::Read);
        return *rights_;
    }

private:
    std::optional<OtherCompanyRights> rights_;
};

TEST_F(OutStandingMultiTest, TheCompaniesOfTheYearEachFromRowOne)
{
    // All four start with the same bills as the open company, so the differences in the result
    // come from the changes below and from the choice of companies.
    AddCompany(QStringLiteral("SECOND"), QStringLiteral("SECOND CO"), QDate(2026, 4, 1));
    AddCompany(QStringLiteral("OLDER"), QStringLiteral("OLDER CO"), QDate(2026, 4, 1));
    AddCompany(QStringLiteral("FACT"), QStringLiteral("FACTORY"), QDate(2026, 4, 1));
    AddCompany(QStringLiteral("LAST"), QStringLiteral("LAST YEAR"), QDate(2025, 4, 1));
    // Leaves SECOND one open bill, B-2. Its vouchers and opening balance stay, so ASHA's ledger
    // balance there is still 160.00.
    Database::Open(Paths::CompanyDatabase(QStringLiteral("SECOND")))
        .ExecScript(QStringLiteral(
            "DELETE FROM tbl_SalMan WHERE SrNo <> 2; DELETE FROM tbl_OpSalPurBillWisePendingTrn;"));
    // Makes OLDER need the structure update, which cannot be done while another program has the
    // company open.
    Database::Open(Paths::CompanyDatabase(QStringLiteral("OLDER")))
        .ExecScript(QStringLiteral("DROP TABLE tbl_Month; PRAGMA user_version = 0;"));
    // A file in the inuse folder marks the company as open elsewhere, and its name is repeated in
    // the reason given to the user.
    const QString markers = Paths::CompanyFolder(QStringLiteral("OLDER")) + QStringLiteral("/inuse");
    QDir().mkpath(markers);
    QFile marker(markers + QStringLiteral("/elsewhere-77"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));

    const auto companies = OutStandingFill::YearCompanies(CopyMasterToSameYearCompanies::OriginOf(State()));
    QStringList names;
    for (const auto& c : companies)
        names << c.CompanyName;
    // The open company comes first. FACTORY is not taken although its year matches, and LAST YEAR
    // is not taken because it starts in 2025.
    EXPECT_EQ(names, (QStringList { "TEST COMPANY", "SECOND CO", "OLDER CO" }));
    const auto outcome = OutStandingFill::FillMulti(
        Db(), companies, QStringLiteral("TEST"), Book::Sales, Limits(Money()), QDate(2026, 6, 15), Rights());
    // One row from SECOND and six from TEST. OLDER is left out with its reason, and that does not
    // stop the others.
    EXPECT_EQ(outcome.Rows, 7);
    EXPECT_EQ(outcome.LeftOut,
        QStringList {
            "OLDER CO (OLDER) : It needs the structure update first. The company is open in another "
            "program (elsewhere-77)." });
    const QStringList rows = Rows(Db());
    ASSERT_EQ(rows.size(), 7);
    // Row numbers start again at 1 for each company. SECOND comes first here because Rows() sorts
    // by company name, not because it was filled first.
    EXPECT_EQ(rows[0].toStdString(), "1 SAL B-2 ASHA  | 50.00 0.00 50.00 |  - | 160.00 45 SECOND CO");
    EXPECT_EQ(rows[1].toStdString(), "1 OpSales B-1 ASHA  | 70.00 0.00 70.00 |  - | 160.00 134 TEST COMPANY");
    // the open company's own rows came through its own connection, as in the single fill
    Fill(Book::Sales, Limits(Money()));
    // Dropping SECOND's single row leaves the six of the open company, which must equal those of a
    // fill of that company alone.
    EXPECT_EQ(Rows(Db()), rows.mid(1));
}

TEST_F(OutStandingMultiTest, ACompanyWhoseQueryFailsAddsNoRowAndTheOthersStay)
{
    AddCompany(QStringLiteral("SECOND"), QStringLiteral("SECOND CO"), QDate(2026, 4, 1));
    // Fails on the second row of SECOND CO, after its first row went in. The trigger sits on the
    // open company's connection, where the rows of every company are written.
    Db().ExecScript(
        QStringLiteral("CREATE TEMP TRIGGER fail_second BEFORE INSERT ON tbl_TempOutStandingSalPur "
                       "WHEN NEW.CompanyName = 'SECOND CO' AND NEW.TempTableRowNo = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    const auto outcome = OutStandingFill::FillMulti(Db(),
        OutStandingFill::YearCompanies(CopyMasterToSameYearCompanies::OriginOf(State())),
        QStringLiteral("TEST"), Book::Sales, Limits(Money()), QDate(2026, 6, 15), Rights());
    EXPECT_EQ(
        outcome.LeftOut, QStringList { "SECOND CO (SECOND) : The Company Database Reported An Error..." });
    // The row that had already been written must be withdrawn as well, so a company is either
    // complete in the table or absent.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral(
                        "SELECT count(*) FROM tbl_TempOutStandingSalPur WHERE CompanyName = 'SECOND CO'"))
            .ToInt(),
        0);
    // Withdrawing SECOND's row must not undo the six rows of the open company.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral(
                        "SELECT count(*) FROM tbl_TempOutStandingSalPur WHERE CompanyName = 'TEST COMPANY'"))
            .ToInt(),
        6);
}

} // namespace
