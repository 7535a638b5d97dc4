/*
 * Tests the call that brings last year's closing figures into the open company as its openings:
 * missing masters, balances, item quantities and outstanding bills. The fixture keeps three listed
 * companies, and the static helpers write accounts, journals, bills and payments straight into the
 * tables of whichever company they are given. A test fills both years, runs the call through the
 * fixture, and compares the returned messages and the rows as text joined by bars. Many tests call
 * twice, because a repeated call must overwrite and not add. The later tests check that a refused
 * or failed call leaves the digest of the open company unchanged.
 */
#include "yearend/CallOpeningBalances.h"

#include "CompanyDigest.h"
#include "QueryRows.h"
#include "TestFixtures.h"
#include "db/CompanyFiles.h"
#include "db/CompanyMaintenance.h"
#include "db/LedgerRows.h"
#include "db/OtherCompanyRights.h"
#include "db/ProgramState.h"
#include "finalaccounts/OutStandingFill.h"
#include "platform/Paths.h"
#include "yearend/YearEnd.h"

#include <QDir>
#include <QFile>

namespace {

// Joins expected rows the way Rows joins found ones, so that one string comparison covers the
// columns, the order and the number of rows.
std::string Lines(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* l : lines)
        out << QString::fromUtf8(l);
    return out.join(u'\n').toStdString();
}

// A query that finds nothing gives an empty string, which a test can compare with directly.
std::string Rows(const Database& db, const QString& sql)
{
    return QueryRows(db, sql).join(u'\n').toStdString();
}

// The first two flags stand for account balances and item quantities, the next three for the sale,
// purchase and general purchase bills, in that order.
CallOpeningBalances::Options Every()
{
    return { true, true, true, true, true };
}

// The open company "TEST" (2026-27), its previous year "PREV" of the same name and a third
// company "OTHER" of another name a year earlier.
class CallOpeningBalancesTest : public CompanyTest {
protected:
    // The base class goes first, since the companies are added to the list it sets up. PREV ends
    // the day before the open company begins, which makes it last year's company.
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddListedCompany(QStringLiteral("PREV"), QStringLiteral("TEST COMPANY"), QDate(2025, 4, 1));
        AddListedCompany(QStringLiteral("OTHER"), QStringLiteral("OTHER COMPANY"), QDate(2025, 4, 1));
        prev_ = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(QStringLiteral("PREV")));
    }
    void TearDown() override
    {
        // Closed here because a member is destroyed only after TearDown has run, and the
        // connection would then outlive what the base class takes down.
        prev_.Close();
        CompanyTest::TearDown();
    }
    static const Database& List() { return State().CompanyListConnection; }
    Database& Prev() { return prev_; }
    // Returns the messages about what could not be brought. A call that cannot be made at all
    // throws instead, so an empty list means that everything ticked came over.
    QStringList Call(
        const CallOpeningBalances::Options& options, const QString& folder = QStringLiteral("PREV"))
    {
        return CallOpeningBalances::Run(Db(), List(), State().Company.CompanyToDate, folder, options);
    }
    static void Account(
        const Database& db, int64_t code, const QString& name, const char* group, Money opening = {})
    {
        db.Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, SalePurchaseTaxCode, "
                                  "OpBal) VALUES (?, ?, ?, 1, ?)"),
            code, name, QString::fromLatin1(group), opening);
        // Accounts have a ledger row of type ZZZ with zero amounts besides their master row. The
        // masters test expects the same row for an account the call creates.
        LedgerRows::AddPlaceholder(db, code);
    }
    // Posts one amount as two mirrored rows, each naming the other account as its reference. With
    // debit 1, credit 121 and 200 rupees, account 1 gets 200 in Damt and account 121 gets 200 in
    // Camt.
    static void Journal(const Database& db, int64_t srNo, int64_t debit, int64_t credit, Money amount)
    {
        LedgerRows::Row d, c;
        d.SrNo = c.SrNo = srNo;
        d.Type = c.Type = LedgerRows::Types::Journal;
        d.Date = c.Date = QDate(2025, 6, 1);
        d.AccCode = c.RefAccCode = debit;
        c.AccCode = d.RefAccCode = credit;
        d.Damt = c.Camt = amount;
        LedgerRows::PostDocument(db, { d, c });
    }
    // The table and the type must fit each other: SAL goes into tbl_SalMan, PUR and GPR both into
    // tbl_PurMan, where they share one run of serial numbers in these tests. The default date lies
    // in the year of PREV, so a bill for the open company needs its own date.
    static void Bill(const Database& db, const char* table, const char* type, int64_t srNo,
        const char* number, int64_t party, int64_t rupees, int64_t agent = 0, const char* date = "2025-06-01")
    {
        db.Execute(
            QStringLiteral("INSERT INTO %1 (SrNo, Date, BVNo, AccCode, AgentCode, InvoiceAmt, DueDays, Type, "
                           "MarkOutStandingCleared) VALUES (?, ?, ?, ?, ?, ?, 30, ?, '')")
                .arg(QLatin1String(table)),
            srNo, QString::fromLatin1(date), QString::fromLatin1(number), party, agent, Money::Rupees(rupees),
            QString::fromLatin1(type));
    }
    // Writes only the settlement row and no receipt or payment voucher. The serial number, party
    // and type must be those of the bill, or the amount would not count against it.
    static void Paid(const Database& db, const char* type, int64_t srNo, const char* number, int64_t party,
        int64_t rupees, const QDate& date)
    {
        db.Execute(
            QStringLiteral("INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, "
                           "RecPayDate, RecPayAmount) VALUES (?, ?, ?, ?, ?, ?)"),
            srNo, party, QString::fromLatin1(type), QString::fromLatin1(number), date, Money::Rupees(rupees));
    }
    // An opening bill typed by hand: one document of one line.
    static void OpeningBill(const Database& db, const char* type, int64_t srNo, int64_t party,
        const char* number, int64_t rupees, const char* cleared = "")
    {
        // Head and line are tied by serial number and type together, so number 1 can exist once in
        // each of the three books. With a single line the head's total is the amount of that line.
        db.Execute(QStringLiteral("INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode, "
                                  "TotalPartyAmt, TotalRecPayAmt) VALUES (?, ?, ?, ?, 0)"),
            srNo, QString::fromLatin1(type), party, Money::Rupees(rupees));
        db.Execute(QStringLiteral(
                       "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, AgentCode, BillNo, "
                       "BillDate, BillAmt, RecPayAmt, MarkOutStandingCleared) VALUES (?, 1, ?, 0, ?, "
                       "'2026-03-01', ?, 0, ?)"),
            srNo, QString::fromLatin1(type), QString::fromLatin1(number), Money::Rupees(rupees),
            QString::fromLatin1(cleared));
    }
    // Amounts are stored in ten-thousandths of a rupee, and the whole-number division drops
    // fractions, so the bills here are in full rupees. The columns are type, serial number, party,
    // row, bill number, amount, received, agent and mark: "OpSales|1|201|1|Op
    // 45|10000|3000|203|Yes" is a bill of 10000 with 3000 received. A line without its head would
    // not appear, because of the join.
    static std::string Bills(const Database& db)
    {
        return Rows(db,
            QStringLiteral(
                "SELECT t.Type, t.SrNo, m.PartyCode, t.RowNo, t.BillNo, t.BillAmt / 10000, "
                "coalesce(t.RecPayAmt / 10000, ''), coalesce(t.AgentCode, 0), t.MarkOutStandingCleared "
                "FROM tbl_OpSalPurBillWisePendingTrn AS t JOIN tbl_OpSalPurBillWisePendingMan AS m "
                "ON m.SrNo = t.SrNo AND m.Type = t.Type ORDER BY t.Type, t.SrNo, t.RowNo"));
    }

private:
    Database prev_;
};

TEST_F(CallOpeningBalancesTest, OnlyLastYearsCompanyOfTheSameNameIsKept)
{
    const CallOpeningBalances::CompanyYear open { QStringLiteral("TEST COMPANY"), QStringLiteral("TEST"),
        QDate(2026, 4, 1), QDate(2027, 3, 31) };
    // The name and the two dates are checked separately and their messages collected. The open
    // company itself has the right name but both dates wrong, OTHER has the right year but the
    // wrong name, and OLD lies one year too far back.
    const struct {
        CallOpeningBalances::CompanyYear Previous;
        QStringList Messages;
    } cases[] = {
        { open,
            { QStringLiteral("Selected FROM Date Appears the be WRONG..."),
                QStringLiteral("Selected TO Date Appears the be WRONG...") } },
        { { QStringLiteral("OTHER COMPANY"), QStringLiteral("OTHER"), QDate(2025, 4, 1), QDate(2026, 3, 31) },
            { QStringLiteral("Selected Company's Name is Different...") } },
        { { QStringLiteral("TEST COMPANY"), QStringLiteral("OLD"), QDate(2024, 4, 1), QDate(2025, 3, 31) },
            { QStringLiteral("Selected FROM Date Appears the be WRONG..."),
                QStringLiteral("Selected TO Date Appears the be WRONG...") } },
        { { QStringLiteral("TEST COMPANY"), QStringLiteral("PREV"), QDate(2025, 4, 1), QDate(2026, 3, 31) },
            {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Previous.FolderName.toStdString());
        EXPECT_EQ(CallOpeningBalances::CheckSelectedCompany(open, c.Previous), c.Messages);
    }
    EXPECT_EQ(CallOpeningBalances::ValidateRecord(QStringLiteral("TEST"), QString()),
        QStringList { "Folder Name Not Entered..." });
    // Folder names are compared without regard to case, so "test" is the open company TEST.
    EXPECT_EQ(CallOpeningBalances::ValidateRecord(QStringLiteral("TEST"), QStringLiteral("test")),
        QStringList { "Cannot Call Opening Balances from the Same Company (Same Financial Year)..." });
    EXPECT_EQ(
        CallOpeningBalances::ValidateRecord(QStringLiteral("TEST"), QStringLiteral("PREV")), QStringList());
}

TEST_F(CallOpeningBalancesTest, WithNothingTickedTheMissingMastersAreBroughtByName)
{
    Db().ExecScript(
        QStringLiteral("INSERT INTO tbl_MainGroupMaster (Code, Name) VALUES ('8000', 'CAPITAL');"
                       "INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) VALUES "
                       "('W1', 'WORKERS', 1002, '', 3);"));
    Account(Db(), 150, QStringLiteral("D'SOUZA"), "CASH");
    // The highest code here decides the code of a new account: 245 + 1 = 246, although code 121,
    // which the party has in PREV, is free.
    Account(Db(), 245, QStringLiteral("HIGHEST"), "CASH");
    // LOANS has a free code and comes over. ASSETS and WAGES carry codes that other names hold
    // here, so each is reported and left out, and what depends on them has to cope without them.
    Prev().ExecScript(QStringLiteral(
        "INSERT INTO tbl_MainGroupMaster (Code, Name) VALUES ('7000', 'LOANS'), ('8000', 'ASSETS');"
        "INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) VALUES "
        "('DR', 'DEBTORS', 1003, '7000', 9), ('W1', 'WAGES', 1002, '', 10), ('AS', 'FIXED ASSETS', 1003, "
        "'8000', 11);"));
    // Differs from the account here only in case, so it counts as present. The apostrophe would
    // also break a statement that had the name pasted into its text.
    Account(Prev(), 120, QStringLiteral("D'Souza"), "CASH");
    Account(Prev(), 121, QStringLiteral("NEW PARTY"), "DR", Money::Rupees(1000));
    Account(Prev(), 122, QStringLiteral("RAJU"), "W1");
    // An account without a name cannot be matched by name, so it is passed over and no message
    // tells of it.
    Account(Prev(), 123, QString(), "CASH");
    // The address, rate and date must come over with the new account. The tax code must not: 9
    // there becomes 1 here.
    Prev().Execute(
        QStringLiteral("UPDATE tbl_AccountMaster SET Add1 = 'MARKET ROAD', SalePurchaseTaxCode = 9, "
                       "InterestRate = 1.5, LSTDate = '2025-05-01' WHERE Code = 121"));

    const QStringList leftOut { "Main group ASSETS : its code 8000 is already used here by CAPITAL.",
        "Group WAGES : its code W1 is already used here by WORKERS.",
        "Account RAJU : its group WAGES cannot be had here." };
    EXPECT_EQ(Call({}), leftOut);
    EXPECT_EQ(Rows(Db(), QStringLiteral("SELECT Code, Name FROM tbl_MainGroupMaster ORDER BY rowid")),
        Lines({ "6000|SUNDRY CREDITORS", "6500|SUNDRY DEBTORS", "8000|CAPITAL", "7000|LOANS" }));
    // Fixed assets comes without its main group, which could not be brought.
    EXPECT_EQ(Rows(Db(),
                  QStringLiteral("SELECT Code, Name, Category, MainGroupCode, Sequence FROM tbl_GroupMaster "
                                 "WHERE Code IN ('DR', 'W1', 'AS') ORDER BY rowid")),
        Lines({ "W1|WORKERS|1002||3", "DR|DEBTORS|1003|7000|8", "AS|FIXED ASSETS|1003||9" }));
    // The opening of 1000 stays behind and the new account starts at 0, because balances were not
    // ticked.
    EXPECT_EQ(
        Rows(Db(),
            QStringLiteral("SELECT Code, Name, GrpCode, SalePurchaseTaxCode, Add1, InterestRate, LSTDate, "
                           "OpBal FROM tbl_AccountMaster WHERE Code > 100 ORDER BY Code")),
        Lines({ "150|D'SOUZA|CASH|1||||0", "245|HIGHEST|CASH|1||||0",
            "246|NEW PARTY|DR|1|MARKET ROAD|1.5|2025-05-01|0" }));
    EXPECT_EQ(Rows(Db(),
                  QStringLiteral("SELECT Type, coalesce(Damt, ''), coalesce(Camt, '') FROM tbl_TrnMan "
                                 "WHERE AccCode = 246")),
        Lines({ "ZZZ|0|0" }));

    // A second run adds nothing more and tells the same.
    const QByteArray once = CompanyDigest(Db());
    // What came over the first time is now found by name, and what was left out is still blocked
    // by the same codes, so the messages repeat.
    EXPECT_EQ(Call({}), leftOut);
    EXPECT_EQ(CompanyDigest(Db()), once);
}

// Covers both kinds of figures in one call. Accounts and items are matched by name, as their codes
// differ between the two companies.
TEST_F(CallOpeningBalancesTest, BalanceSheetClosingsAndItemQuantitiesOverwriteTheOpenings)
{
    // GREY has code 7 here and 1 in PREV, and its 99 must be replaced. BLUE CLOTH only begins like
    // the BLUE of PREV, so it must keep its 5.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_GroupMaster (Code, Name, Category) VALUES ('EXP', 'EXPENSES', 1002);"
        "INSERT INTO tbl_ItemMaster (Code, Name, OpQuantity) VALUES (7, 'GREY', 99), (8, 'BLUE CLOTH', 5);"));
    Account(Db(), 150, QStringLiteral("D'SOUZA"), "CASH");
    Account(Db(), 151, QStringLiteral("POWER"), "EXP", Money::Rupees(50));
    Prev().ExecScript(QStringLiteral(
        "INSERT INTO tbl_GroupMaster (Code, Name, Category) VALUES ('EXP', 'EXPENSES', 1002), ('DR', "
        "'DEBTORS', 1003);"
        "INSERT INTO tbl_ItemMaster (Code, Name, OpQuantity) VALUES (1, 'GREY', 10), (2, 'BLUE', 3);"
        "INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Quantity) VALUES (NULL, 'ZZZ', 1, 0), (1, 'PUR', 1, "
        "50), "
        "(1, 'RPR', 1, 5), (2, 'PUR', 2, 4);"
        "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Quantity) VALUES (NULL, 'ZZZ', 1, 0), (1, 'SAL', 1, "
        "40), "
        "(1, 'RSL', 1, 2);"));
    Account(Prev(), 120, QStringLiteral("D'Souza"), "CASH");
    Account(Prev(), 121, QStringLiteral("NEW PARTY"), "DR", Money::Rupees(1000));
    // An expense belongs to the year that made it. Its 70 + 20 = 90 in PREV must not replace the
    // 50 entered here.
    Account(Prev(), 122, QStringLiteral("POWER"), "EXP", Money::Rupees(70));
    Journal(Prev(), 1, 1, 121, Money::Rupees(200));
    Journal(Prev(), 2, 120, 2, Money::Rupees(300));
    Journal(Prev(), 3, 122, 1, Money::Rupees(20));

    // The second round shows that the figures are set and not added to: an added GREY would stand
    // at 34.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(Call({ true, true, false, false, false }), QStringList());
        // Cash 200 - 20, the debtor 1000 - 200, D'Souza 300; the expense keeps its 50; the
        // profit and loss account balances them.
        EXPECT_EQ(
            Rows(Db(),
                QStringLiteral("SELECT Code, Name, OpBal / 10000 FROM tbl_AccountMaster WHERE Code IN (1, 6) "
                               "OR Code > 100 ORDER BY Code")),
            Lines({ "1|CASH|180", "6|PROFIT & LOSS A/C|-1330", "150|D'SOUZA|300", "151|POWER|50",
                "152|NEW PARTY|800" }));
        // GREY closes at 10 + 50 - 5 - 40 + 2 = 17: purchases and sale returns add, purchase
        // returns and sales take away. The BLUE of PREV is not created here.
        EXPECT_EQ(Rows(Db(), QStringLiteral("SELECT Code, OpQuantity FROM tbl_ItemMaster ORDER BY Code")),
            Lines({ "7|17", "8|5" }));
    }
}

TEST_F(CallOpeningBalancesTest, TickedBooksAreReplacedByLastYearsOutstandingBills)
{
    for (const Database* db : { &Db(), static_cast<const Database*>(&Prev()) }) {
        // The same names get codes from 201 here and from 101 in PREV, so a bill or agent that
        // kept last year's code would show in the result.
        const int64_t base = db == &Db() ? 200 : 100;
        Account(*db, base + 1, QStringLiteral("SHAH"), "CASH");
        Account(*db, base + 2, QStringLiteral("PATEL"), "CASH");
        Account(*db, base + 3, QStringLiteral("AGENT"), "CASH");
    }
    // Received in part, so it comes over with the full 10000 as its amount and the 3000 beside it,
    // not as a bill of 7000.
    Bill(Prev(), "tbl_SalMan", "SAL", 1, "45", 101, 10000, 103);
    Paid(Prev(), "SAL", 1, "45", 101, 3000, QDate(2025, 7, 1));
    Bill(Prev(), "tbl_SalMan", "SAL", 2, "46", 102, 500);
    Bill(Prev(), "tbl_SalMan", "SAL", 3, "47", 102, 900);
    // Paid in full, 900 of 900, so bill 47 is no longer outstanding and must not appear among the
    // openings.
    Paid(Prev(), "SAL", 3, "47", 102, 900, QDate(2025, 7, 1));
    Bill(Prev(), "tbl_PurMan", "PUR", 1, "P9", 102, 700);
    Bill(Prev(), "tbl_PurMan", "GPR", 2, "G1", 102, 300, 103);
    // A party without a name: never brought, so its bill cannot come either.
    Prev().Execute(
        QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (104, '', 'CASH')"));
    Bill(Prev(), "tbl_SalMan", "SAL", 4, "Z1", 104, 10);

    // The mark is in small letters and the amount differs from last year's. It must still be
    // recognised, and it comes back as "Yes" on the bill of 10000.
    OpeningBill(Db(), "OpSales", 1, 201, "Op 45", 100, "yes");
    // No bill of PREV has this number, so the mark has nothing to return to and goes with the
    // bill.
    OpeningBill(Db(), "OpSales", 2, 202, "HAND", 60, "Yes");
    OpeningBill(Db(), "OpPurchase", 1, 201, "OLD", 80);
    OpeningBill(Db(), "OpGenPur", 1, 201, "OLDG", 90);

    // Only the general purchase book.
    EXPECT_EQ(Call({ false, false, false, false, true }), QStringList());
    // The books not ticked keep their lines to the letter, even the small "yes". Bill Z1 is not
    // reported either, since the sale book was not looked at.
    EXPECT_EQ(Bills(Db()),
        Lines({ "OpGenPur|1|202|1|Op G1|300|0|203|", "OpPurchase|1|201|1|OLD|80|0|0|",
            "OpSales|1|201|1|Op 45|100|0|0|yes", "OpSales|2|202|1|HAND|60|0|0|Yes" }));

    // Every book: the hand-typed bills go, Op 45 comes back cleared, every line has its agent.
    EXPECT_EQ(Call({ false, false, true, true, true }),
        QStringList { "Sale bill Z1 of account 104 : no account of that name here." });
    // Bills are gathered into one document per party, numbered from 1 within each book. Last
    // year's numbers get "Op " in front, and party and agent 102 and 103 become 202 and 203.
    const std::string all = Lines({ "OpGenPur|1|202|1|Op G1|300|0|203|", "OpPurchase|1|202|1|Op P9|700|0|0|",
        "OpSales|1|201|1|Op 45|10000|3000|203|Yes", "OpSales|2|202|1|Op 46|500|0|0|" });
    EXPECT_EQ(Bills(Db()), all);
    // The heads are written anew with the lines, and their totals must agree with them: 10000 and
    // 3000 for the document of account 201.
    EXPECT_EQ(
        Rows(Db(),
            QStringLiteral("SELECT Type, SrNo, PartyCode, TotalPartyAmt / 10000, TotalRecPayAmt / 10000 "
                           "FROM tbl_OpSalPurBillWisePendingMan ORDER BY Type, SrNo")),
        Lines({ "OpGenPur|1|202|300|0", "OpPurchase|1|202|700|0", "OpSales|1|201|10000|3000",
            "OpSales|2|202|500|0" }));
    // Again: the same bills and marks.
    Call({ false, false, true, true, true });
    EXPECT_EQ(Bills(Db()), all);
}

// Suppliers number their own bills: SHAH's purchase bill 45, marked cleared here, was paid in full
// last year; PATEL's bill 45 of 700 was not; MEHTA's bill 45, marked cleared here, is still open
// there. The marks come back on their own parties' bills only, so PATEL's 700 stays owed.
TEST_F(CallOpeningBalancesTest, AClearedMarkComesBackOnTheBillOfItsOwnParty)
{
    for (const Database* db : { &Db(), static_cast<const Database*>(&Prev()) }) {
        const int64_t base = db == &Db() ? 200 : 100;
        Account(*db, base + 1, QStringLiteral("SHAH"), "CASH");
        Account(*db, base + 2, QStringLiteral("PATEL"), "CASH");
        Account(*db, base + 3, QStringLiteral("MEHTA"), "CASH");
    }
    Bill(Prev(), "tbl_PurMan", "PUR", 1, "45", 101, 400);
    Paid(Prev(), "PUR", 1, "45", 101, 400, QDate(2025, 7, 1));
    Bill(Prev(), "tbl_PurMan", "PUR", 2, "45", 102, 700);
    Bill(Prev(), "tbl_PurMan", "PUR", 3, "45", 103, 500);
    Paid(Prev(), "PUR", 3, "45", 103, 100, QDate(2025, 7, 1));
    // All three opening bills have the same number, so only the party tells them apart. The first
    // and the third carry a mark.
    OpeningBill(Db(), "OpPurchase", 1, 201, "Op 45", 400, "Yes");
    OpeningBill(Db(), "OpPurchase", 2, 202, "Op 45", 700);
    OpeningBill(Db(), "OpPurchase", 3, 203, "Op 45", 500, "Yes");

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(Call({ false, false, false, true, false }), QStringList());
        // SHAH's bill is gone, so PATEL's document now has number 1, which SHAH's marked one had
        // before. A mark put back by document number or by bill number alone would close PATEL's
        // 700.
        EXPECT_EQ(Bills(Db()),
            Lines({ "OpPurchase|1|202|1|Op 45|700|0|0|", "OpPurchase|2|203|1|Op 45|500|100|0|Yes" }));
        const OutStandingFill::Limits limits { QDate(2027, 3, 31), QDate(2027, 3, 31),
            OutStandingFill::NoDueLimit, Money() };
        OutStandingFill::Fill(Db(), OutStandingFill::Book::Purchase, limits, QStringLiteral("TEST COMPANY"),
            QDate(2026, 6, 15));
        // MEHTA still owes 500 - 100 = 400 by the figures, but the mark keeps that bill out of the
        // report. Only PATEL's bill remains.
        EXPECT_EQ(
            Rows(Db(),
                QStringLiteral("SELECT AccName, InvoiceNo, TotBillWiseBalAmt / 10000 FROM "
                               "tbl_TempOutStandingSalPur WHERE InvoiceAmt IS NOT NULL ORDER BY rowid")),
            "PATEL|Op 45|700");
    }
}

// This year's receipts against the opening bills follow them into their parties' documents as
// written again, numbered afresh: PATEL's Op 46 keeps its receipt of 200, and SHAH's Op 45, which
// a receipt cleared, stays cleared by it.
TEST_F(CallOpeningBalancesTest, ThisYearsReceiptsFollowTheirOpeningBills)
{
    for (const Database* db : { &Db(), static_cast<const Database*>(&Prev()) }) {
        const int64_t base = db == &Db() ? 200 : 100;
        Account(*db, base + 1, QStringLiteral("SHAH"), "CASH");
        Account(*db, base + 2, QStringLiteral("PATEL"), "CASH");
    }
    Bill(Prev(), "tbl_SalMan", "SAL", 1, "45", 101, 10000);
    Bill(Prev(), "tbl_SalMan", "SAL", 2, "46", 102, 500);
    // The documents are numbered the other way round from what the call will give: PATEL has 1 and
    // SHAH 2 here, and afterwards SHAH has 1 and PATEL 2.
    OpeningBill(Db(), "OpSales", 1, 202, "Op 46", 500);
    OpeningBill(Db(), "OpSales", 2, 201, "Op 45", 10000);
    // Amounts are raw units here: 100000000 is 10000 rupees, 5000000 is 500 and 2000000 is 200.
    // The document number of the bill is held twice, in the settlement row and in the voucher's
    // line, and both have to follow it.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, "
        "RecPayAmount, RecPaySrNo, RecPayType) VALUES (2, 201, 'OpSales', 'Op 45', '2026-05-01', 100000000, "
        "5, "
        "'CIR'), (1, 202, 'OpSales', 'Op 46', '2026-05-02', 2000000, 6, 'CIR');"
        "INSERT INTO tbl_CashBankEntryTrn (SrNo, Type, SalPurSrNo, InvoiceNo, AccCode, BalanceAmt, "
        "AdjustedAmt, "
        "SalPurType, BillClear, RowNo, PaymentDate) VALUES (5, 'CIR', 2, 'Op 45', 201, 100000000, 100000000, "
        "'OpSales', 'Yes', 1, '2026-05-01'), (6, 'CIR', 1, 'Op 46', 202, 5000000, 2000000, 'OpSales', '', 1, "
        "'2026-05-02');"
        "UPDATE tbl_OpSalPurBillWisePendingTrn SET MarkOutStandingCleared = 'Yes', MarkClearedBy = "
        "'Settlement' "
        "WHERE BillNo = 'Op 45';"));

    EXPECT_EQ(Call({ false, false, true, false, false }), QStringList());
    // The received column stays 0, because it holds what was received up to last year's end. This
    // year's 200 lives only in the settlement row.
    EXPECT_EQ(
        Bills(Db()), Lines({ "OpSales|1|201|1|Op 45|10000|0|0|Yes", "OpSales|2|202|1|Op 46|500|0|0|" }));
    // The two numbers change places. Moving 2 to 1 and then 1 to 2 by number alone would put both
    // receipts on document 2, so the pairs are checked in both tables.
    EXPECT_EQ(
        Rows(Db(),
            QStringLiteral("SELECT r.SalPurSrNo, r.BillNo, l.SalPurSrNo FROM tbl_OutStandingRecPay AS r "
                           "JOIN tbl_CashBankEntryTrn AS l ON l.SrNo = r.RecPaySrNo ORDER BY r.RecPaySrNo")),
        Lines({ "1|Op 45|1", "2|Op 46|2" }));
    const OutStandingFill::Limits limits { QDate(2027, 3, 31), QDate(2027, 3, 31),
        OutStandingFill::NoDueLimit, Money() };
    OutStandingFill::Fill(
        Db(), OutStandingFill::Book::Sales, limits, QStringLiteral("TEST COMPANY"), QDate(2026, 6, 15));
    // PATEL's bill stands at 500 - 200 = 300. A receipt left on number 1 would now point at SHAH's
    // document.
    EXPECT_EQ(Rows(Db(),
                  QStringLiteral("SELECT AccName, InvoiceNo, TotBillWiseBalAmt / 10000 FROM "
                                 "tbl_TempOutStandingSalPur WHERE InvoiceAmt IS NOT NULL ORDER BY rowid")),
        "PATEL|Op 46|300");
}

// PREV has no purchase bills at all. A ticked book is emptied all the same, so nothing typed by
// hand survives in it.
TEST_F(CallOpeningBalancesTest, ABookWithoutOutstandingBillsEndsEmpty)
{
    OpeningBill(Db(), "OpPurchase", 1, 1, "HAND", 80);
    EXPECT_EQ(Call({ false, false, false, true, false }), QStringList());
    EXPECT_EQ(Bills(Db()), "");
}

// The whole round: a year end makes the next year from the open company, the user marks a bill
// cleared there, and calling the openings from the open company changes nothing, twice.
TEST_F(CallOpeningBalancesTest, RightAfterAYearEndACallChangesNothing)
{
    // The fractions are deliberate input: 10 + 50.5 - 40.2 has to come out of the year end and of
    // the call as the same stored quantity, or the pictures would differ.
    Db().ExecScript(
        QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode) VALUES ('DR', "
                       "'DEBTORS', 1003, '6500');"
                       "INSERT INTO tbl_ItemMaster (Code, Name, OpQuantity) VALUES (1, 'GREY', 10);"
                       "INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Quantity) VALUES (NULL, 'ZZZ', 1, 0), "
                       "(1, 'PUR', 1, 50.5);"
                       "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Quantity) VALUES (NULL, 'ZZZ', 1, 0), "
                       "(1, 'SAL', 1, 40.2);"));
    Account(Db(), 101, QStringLiteral("SHAH"), "DR", Money::Rupees(1000));
    Account(Db(), 102, QStringLiteral("D'SOUZA"), "DR");
    Account(Db(), 103, QStringLiteral("AGENT"), "CASH");
    Journal(Db(), 1, 1, 101, Money::Rupees(200));
    // The date is passed because these bills belong to the open company, whose year begins in
    // April 2026. The general purchase bill is there for the last step of the test.
    for (const auto& [table, type, srNo, number, party, rupees, agent] :
        { std::tuple { "tbl_SalMan", "SAL", 1, "45", 101, 10000, 103 },
            std::tuple { "tbl_SalMan", "SAL", 2, "46", 102, 500, 0 },
            std::tuple { "tbl_PurMan", "PUR", 1, "P9", 102, 700, 103 },
            std::tuple { "tbl_PurMan", "GPR", 2, "G1", 102, 300, 0 } })
        Bill(Db(), table, type, srNo, number, party, rupees, agent, "2026-06-01");
    Paid(Db(), "SAL", 1, "45", 101, 3000, QDate(2026, 7, 1));
    OpeningBill(Db(), "OpSales", 1, 102, "9", 40);

    // From here the roles change: NEXT is the open company of the calls, and TEST is the previous
    // year they read from.
    YearEnd::Run(Db(), List(), QStringLiteral("TEST"), QStringLiteral("NEXT"), State().Company.CompanyToDate);
    const Database next = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(QStringLiteral("NEXT")));
    next.Execute(
        QStringLiteral("UPDATE tbl_OpSalPurBillWisePendingTrn SET MarkOutStandingCleared = 'Yes' WHERE "
                       "BillNo = 'Op 45' AND RecPayAmt > 0"));
    // Takes in the parts a call may change: accounts, items, groups, and the heads and lines of
    // the opening bills. Balances are compared in raw units, so a difference of less than a rupee
    // shows too.
    const auto picture = [&] {
        return Rows(next,
                   QStringLiteral("SELECT Code, Name, GrpCode, OpBal FROM tbl_AccountMaster ORDER BY Code"))
            + "\n" + Rows(next, QStringLiteral("SELECT Code, OpQuantity FROM tbl_ItemMaster ORDER BY Code"))
            + "\n"
            + Rows(next, QStringLiteral("SELECT Code, Name, Sequence FROM tbl_GroupMaster ORDER BY Code"))
            + "\n"
            + Rows(next, QStringLiteral("SELECT * FROM tbl_OpSalPurBillWisePendingMan ORDER BY Type, SrNo"))
            + "\n" + Bills(next);
    };
    const std::string after = picture();
    // Makes sure that the marked bill is really there. Without it the calls below would have no
    // mark to keep, and an unchanged picture would say nothing about marks.
    ASSERT_NE(Bills(next).find("Op 45|10000|3000|103|Yes"), std::string::npos) << Bills(next);
    // The year end leaves the general purchase bill G1 behind; the call brings it and changes
    // nothing else.
    ASSERT_EQ(Bills(next).find("OpGenPur"), std::string::npos) << Bills(next);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // The date is the end of the year of NEXT, one year after that of TEST. The last flag is
        // off because the general purchase book would bring a bill the picture does not have.
        EXPECT_EQ(CallOpeningBalances::Run(next, List(), QDate(2028, 3, 31), QStringLiteral("TEST"),
                      { true, true, true, true, false }),
            QStringList());
        EXPECT_EQ(picture(), after);
    }
    EXPECT_EQ(CallOpeningBalances::Run(next, List(), QDate(2028, 3, 31), QStringLiteral("TEST"), Every()),
        QStringList());
    EXPECT_EQ(
        Rows(next,
            QStringLiteral("SELECT t.BillNo, t.BillAmt / 10000, m.PartyCode FROM "
                           "tbl_OpSalPurBillWisePendingTrn AS t JOIN tbl_OpSalPurBillWisePendingMan AS m "
                           "ON m.SrNo = t.SrNo AND m.Type = t.Type WHERE t.Type = 'OpGenPur'")),
        "Op G1|300|102");
}

TEST_F(CallOpeningBalancesTest, AnOlderCompanyIsUpgradedFirstAndOneHeldOpenIsRefused)
{
    // The fixture's own connection has to go first, so that the marker below is the only sign of
    // another user.
    Prev().Close();
    Account(Database::Open(Paths::CompanyDatabase(QStringLiteral("PREV"))), 120, QStringLiteral("RAMESH"),
        "CASH");
    // Taking away a table and setting the version back to 0 makes PREV look like a company that
    // still needs the structure update.
    Database::Open(Paths::CompanyDatabase(QStringLiteral("PREV")))
        .ExecScript(QStringLiteral("DROP TABLE tbl_Month; PRAGMA user_version = 0;"));
    // A file in this folder stands for a program that has the company open. Its name is what the
    // refusal shows in brackets.
    const QString markers = Paths::CompanyFolder(QStringLiteral("PREV")) + QStringLiteral("/inuse");
    QDir().mkpath(markers);
    QFile marker(markers + QStringLiteral("/elsewhere-77"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const QByteArray before = CompanyDigest(Db());
    try {
        Call(Every());
        ADD_FAILURE() << "a company held open that needs the update was used";
    } catch (const CompanyRefused& e) {
        EXPECT_EQ(e.Reason(),
            QStringLiteral(
                "TEST COMPANY (PREV) : It needs the structure update first. The company is open in "
                "another program (elsewhere-77)."));
    }
    EXPECT_EQ(CompanyDigest(Db()), before);

    QFile::remove(markers + QStringLiteral("/elsewhere-77"));
    // With the marker gone the same call goes through, upgrading PREV on its way.
    EXPECT_EQ(Call(Every()), QStringList());
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT Code FROM tbl_AccountMaster WHERE Name = 'RAMESH'")).ToInt(), 101);
    // Opened again from disk to see that the update was made in PREV itself and did not serve this
    // one call only.
    Database upgraded = Database::Open(Paths::CompanyDatabase(QStringLiteral("PREV")));
    EXPECT_FALSE(CompanyMaintenance::NeedsUpgrade(upgraded));
    EXPECT_TRUE(upgraded.TableExists(QStringLiteral("tbl_Month")));
}

TEST_F(CallOpeningBalancesTest, NothingIsWrittenWhenTheRunCannotBeMade)
{
    Account(Prev(), 120, QStringLiteral("RAMESH"), "CASH");
    // One company is in the list but marked as having no folder, which counts as not listed. The
    // other is marked as existing, but its folder name would lead out of the companies' folder.
    List().Execute(
        QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FolderExists) VALUES "
                       "('GONE', 'GONE', 'NO'), ('BAD', '../x', 'YES')"));
    const QByteArray before = CompanyDigest(Db());
    const struct {
        const char* Folder;
        const char* Reason;
    } cases[] = {
        { "GONE", "GONE : It is not in the company list." },
        { "../x", "BAD (../x) : Its folder name is not valid." },
        { "TEST", "Cannot Call Opening Balances from the Same Company (Same Financial Year)..." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        try {
            Call(Every(), QString::fromLatin1(c.Folder));
            ADD_FAILURE() << "ran";
        } catch (const CompanyRefused& e) {
            EXPECT_EQ(e.Reason().toStdString(), c.Reason);
        }
        // Compared after each refusal, so that a case which wrote something is named by its trace.
        EXPECT_EQ(CompanyDigest(Db()), before);
    }
    // The company was opened with full rights, so this shows that the right is looked at during
    // the call and not only at opening. The failure is a database error here, not a refusal of the
    // company.
    State().Company.AccessRight = CompanyRights::Level::Read;
    try {
        Call(Every());
        ADD_FAILURE() << "ran with Read access";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.IsWriteRefused()) << e.Message().toStdString();
    }
    // The level is part of the program's shared state and would stay at Read until it is put back.
    State().Company.AccessRight = CompanyRights::Level::Administrator;
    EXPECT_EQ(CompanyDigest(Db()), before);
}

// A statement failing at each step leaves the open company as it was.
TEST_F(CallOpeningBalancesTest, AFailureAtAnyStepLeavesTheOpenCompanyAsItWas)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, OpQuantity) VALUES (1, 'GREY', 4)"));
    Account(Db(), 201, QStringLiteral("SHAH"), "CASH", Money::Rupees(5));
    // The mark is needed for the last case: the call updates a bill line only to put a mark back,
    // and bill 45 in PREV gives it one to return to.
    OpeningBill(Db(), "OpSales", 1, 201, "Op 45", 100, "Yes");
    OpeningBill(Db(), "OpPurchase", 1, 201, "P", 10);
    OpeningBill(Db(), "OpGenPur", 1, 201, "G", 10);
    Prev().Execute(
        QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, OpQuantity) VALUES (1, 'GREY', 9)"));
    Account(Prev(), 101, QStringLiteral("SHAH"), "CASH", Money::Rupees(50));
    Account(Prev(), 102, QStringLiteral("NEW"), "CASH");
    Bill(Prev(), "tbl_SalMan", "SAL", 1, "45", 101, 100);
    Bill(Prev(), "tbl_PurMan", "PUR", 1, "P9", 101, 700);
    Bill(Prev(), "tbl_PurMan", "GPR", 2, "G1", 101, 300);
    const QByteArray before = CompanyDigest(Db());
    // Each trigger breaks one step of the call, in the order of the flags with masters first and
    // marks last. The one for balances waits for account 6, and the one for purchase bills lets
    // the head through and fails on the line, so both fail with work already done.
    const struct {
        const char* Step;
        const char* Trigger;
    } cases[] = {
        { "masters", "BEFORE INSERT ON tbl_TrnMan" },
        { "balances", "BEFORE UPDATE OF OpBal ON tbl_AccountMaster WHEN NEW.Code = 6" },
        { "quantities", "BEFORE UPDATE ON tbl_ItemMaster" },
        { "sale bills", "BEFORE INSERT ON tbl_OpSalPurBillWisePendingMan WHEN NEW.Type = 'OpSales'" },
        { "purchase bills", "BEFORE INSERT ON tbl_OpSalPurBillWisePendingTrn WHEN NEW.Type = 'OpPurchase'" },
        { "general purchase bills",
            "BEFORE INSERT ON tbl_OpSalPurBillWisePendingMan WHEN NEW.Type = 'OpGenPur'" },
        { "marks", "BEFORE UPDATE ON tbl_OpSalPurBillWisePendingTrn" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Step);
        // A temporary trigger belongs to this connection and is not stored in the company file.
        // ABORT undoes only the failing statement and leaves the transaction open, so the earlier
        // steps go away only if the call rolls them back.
        Db().ExecScript(
            QStringLiteral("CREATE TEMP TRIGGER fail %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END;")
                .arg(QLatin1String(c.Trigger)));
        try {
            Call(Every());
            ADD_FAILURE() << "the run went through";
        } catch (const DbError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("disk full"));
        }
        // Dropped before the next case, which creates a trigger of the same name.
        Db().ExecScript(QStringLiteral("DROP TRIGGER temp.fail;"));
        EXPECT_EQ(CompanyDigest(Db()), before);
    }
    // The same data goes through once no trigger is left, so the failures above came from the
    // triggers. The changed digest shows that there was something to undo.
    EXPECT_EQ(Call(Every()), QStringList());
    EXPECT_NE(CompanyDigest(Db()), before);
}

} // namespace
