/*
 * Checks how a bank account's ledger rows are listed, totalled, dated and carried into the
 * statement for a period. A line taken from List is what StoreDate later uses to find its ledger
 * row, so the storing tests read the list first and then look at what the table holds. The
 * expected lists, sums and line indexes follow from the fixture's seven vouchers; a posting added
 * or moved there shifts them.
 */
#include "ReconciliationFixture.h"

namespace {

using LedgerRows::Types::BankCheque;
using LedgerRows::Types::BankSlip;
using LedgerRows::Types::Journal;
using Shade = Reconciliation::Shade;

// Puts each line into one string so that a whole list is compared at once, order included. The
// last four texts go through one arg() call, which fills their places together, so a percent sign
// in a party's name is not taken for a place marker.
QStringList Listed(const std::vector<ReconciliationLine>& lines)
{
    QStringList out;
    for (const ReconciliationLine& l : lines)
        out << QStringLiteral("%1 %2 %3 %4 %5/%6")
                   .arg(l.Type)
                   .arg(l.SrNo)
                   .arg(l.Date.toString(Qt::ISODate), l.Party, l.Debit.Format(2), l.Credit.Format(2));
    return out;
}

TEST_F(ReconciliationTest, ListsThePeriodInDateOrderWithTheJournalCounterAccountNamed)
{
    // Five bank rows are dated from 01/06 to 30/09, both days included. Cheque 2 gives two lines,
    // the payment and its charges. The journal's counter account is -1, for which the fixture
    // creates no account, yet it lists under a name.
    const Reconciliation rec(Db());
    EXPECT_EQ(Listed(rec.List(Period(), ReconciliationView::All)),
        QStringList({ "BSB 2 2026-06-01 BHARAT TEX 2000.00/0.00",
            "BCB 2 2026-07-15 AMBICA MILLS 0.00/3000.00", "BCB 2 2026-07-15 BANK CHARGES 0.00/25.00",
            "JOU 1 2026-08-20 JOURNAL ENTRY 500.00/0.00", "BSB 3 2026-09-30 BHARAT TEX 1000.00/0.00" }));
    // The two narrower views split the same five lines into three and two.
    EXPECT_EQ(Listed(rec.List(Period(), ReconciliationView::Reconciled)),
        QStringList({ "BSB 2 2026-06-01 BHARAT TEX 2000.00/0.00",
            "JOU 1 2026-08-20 JOURNAL ENTRY 500.00/0.00", "BSB 3 2026-09-30 BHARAT TEX 1000.00/0.00" }));
    EXPECT_EQ(Listed(rec.List(Period(), ReconciliationView::NotReconciled)),
        QStringList(
            { "BCB 2 2026-07-15 AMBICA MILLS 0.00/3000.00", "BCB 2 2026-07-15 BANK CHARGES 0.00/25.00" }));
    const auto lines = rec.List(Period(), ReconciliationView::All);
    EXPECT_EQ(lines[0].ChqDdNo, QStringLiteral("445566"));
    EXPECT_EQ(lines[0].ReconciledDate, QDate(2026, 6, 1));
    EXPECT_EQ(lines[0].Name, QStringLiteral("STATE BANK OF INDIA"));
    EXPECT_FALSE(lines[1].ReconciledDate.isValid());
}

TEST_F(ReconciliationTest, RowsWhoseCounterAccountIsGoneDoNotListAndNoAccountIsWritten)
{
    const int64_t accounts = Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster")).ToInt();
    // The two rows balance, are dated inside the period and are not reconciled, so it is the
    // unknown account 999 that keeps the bank's row out of both the list and the statement.
    LedgerRows::PostDocument(Db(),
        { Side(Journal, 2, QDate(2026, 9, 1), {}, Bank, 999, Money::Rupees(10), Money(), ""),
            Side(Journal, 2, QDate(2026, 9, 1), {}, 999, Bank, Money(), Money::Rupees(10), "") });
    const Reconciliation rec(Db());
    EXPECT_EQ(rec.List(Period(), ReconciliationView::All).size(), 5u);
    rec.FillStatement(Period());
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempReconcillation WHERE RefCode = 999"))
                  .ToInt(),
        0);
    // Neither call may add an account to supply a name; -1 in particular stays without one.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster")).ToInt(), accounts);
    EXPECT_TRUE(Db().Scalar(QStringLiteral("SELECT Name FROM tbl_AccountMaster WHERE Code = -1")).IsNull());
}

TEST_F(ReconciliationTest, TotalsCoverEveryRowAndTheShouldBeBalanceAddsWhatIsNotReconciled)
{
    const Reconciliation rec(Db());
    const ReconciliationTotals t = rec.Totals(Period());
    // Debits are 2000 + 500 + 1000, credits 3000 + 25.
    EXPECT_EQ(t.Debit, Money::Rupees(3500));
    EXPECT_EQ(t.Credit, Money::Rupees(3025));
    // 10,000.00 opening - 12,500.00 + 7,500.50 before June.
    EXPECT_EQ(t.BroughtForward, Money::FromUnits(50005000));
    // 5,000.50 + 3,500.00 - 3,025.00 = 5,475.50, with 10000 units to the rupee.
    EXPECT_EQ(t.Balance, Money::FromUnits(54755000));
    const ReconciledTotals r = rec.Reconciled(Period(), t.Balance);
    EXPECT_EQ(r.Debit, Money::Rupees(3500));
    EXPECT_EQ(r.Credit, Money());
    // Both balances are the reconciled sum less the sum of all rows: 3500 - 3500 for the debit, 0
    // - 3025 for the credit, hence the minus sign below. The should-be balance puts the 3025 back:
    // 5,475.50 + 3,025.00 = 8,500.50.
    EXPECT_EQ(r.DebitBalance, Money());
    EXPECT_EQ(r.CreditBalance, -Money::Rupees(3025));
    // The balance plus the cheques not yet presented.
    EXPECT_EQ(r.ShouldBe, Money::FromUnits(85005000));
    // An account without opening balance or rows before the period.
    const ReconciliationTotals charges = rec.Totals({ Charges, {}, From, To });
    EXPECT_EQ(charges.BroughtForward, Money());
    // The account has the debit of the cheque's charges and the credit of journal 1: 25 - 500 =
    // -475.
    EXPECT_EQ(charges.Balance, Money::Rupees(25) - Money::Rupees(500));
}

TEST_F(ReconciliationTest, ADateEqualToFromOrToIsOutsideThePeriod)
{
    // Unlike in List, the two end days do not belong to the period here: InsidePeriod runs from
    // 02/06 to 29/09. An invalid date, as on a line not reconciled, is White.
    struct Case {
        QDate Date;
        Shade Expected;
    } cases[] = {
        { {}, Shade::White },
        { From, Shade::OutsidePeriod },
        { To, Shade::OutsidePeriod },
        { From.addDays(1), Shade::InsidePeriod },
        { To.addDays(-1), Shade::InsidePeriod },
        { From.addDays(-1), Shade::OutsidePeriod },
        { To.addDays(1), Shade::OutsidePeriod },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Reconciliation::ShadeOf(c.Date, From, To), c.Expected) << c.Date.toString().toStdString();
        // Debit and credit differ so that a mix-up of the two sums would show. A line enters them
        // when its date is shaded OutsidePeriod; an undated one adds nothing.
        ReconciliationLine line;
        line.Debit = Money::Rupees(7);
        line.Credit = Money::Rupees(3);
        line.ReconciledDate = c.Date;
        const auto [debit, credit] = Reconciliation::OutOfRange({ line }, From, To);
        const bool counted = c.Expected == Shade::OutsidePeriod;
        EXPECT_EQ(debit, counted ? Money::Rupees(7) : Money()) << c.Date.toString().toStdString();
        EXPECT_EQ(credit, counted ? Money::Rupees(3) : Money());
    }
    const Reconciliation rec(Db());
    // Slip 2 brings 2000 and slip 3 brings 1000; the journal's 25/08 lies inside and cheque 2 has
    // no date.
    const auto [debit, credit]
        = Reconciliation::OutOfRange(rec.List(Period(), ReconciliationView::All), From, To);
    EXPECT_EQ(debit, Money::Rupees(3000)); // the slips dated on From and on To
    EXPECT_EQ(credit, Money());
}

TEST_F(ReconciliationTest, ADateGoesToTheVeryRowOfTheLineNotToItsTwinOfTheSameVoucher)
{
    const Reconciliation rec(Db());
    const auto lines = rec.List(Period(), ReconciliationView::All);
    // The bank charges line (the second bank row of cheque 2) is dated; the cheque itself is not.
    ASSERT_EQ(lines[2].Party, QStringLiteral("BANK CHARGES"));
    // Both bank rows of cheque 2 share type, serial, date and cheque number, so a match on those
    // alone would date the two of them. The 3 and 2 below are their TrnSrno.
    EXPECT_EQ(rec.StoreDate(State().Company, lines[2], QDate(2026, 7, 31)), Reconciliation::Store::Stored);
    EXPECT_EQ(StoredDate(BankCheque, 2, 3), QDate(2026, 7, 31));
    EXPECT_FALSE(StoredDate(BankCheque, 2, 2).isValid());
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Reconciled FROM tbl_TrnMan WHERE Type = 'BCB' AND SrNo = 2 "
                                         "AND TrnSrno = 2"))
                  .ToInt(),
        0);

    // No date: not reconciled and no date.
    EXPECT_EQ(rec.StoreDate(State().Company, lines[0], {}), Reconciliation::Store::Stored);
    // Slip 2 was reconciled on 01/06, so this proves the date is taken away and the flag goes back
    // to 0 with it.
    EXPECT_FALSE(StoredDate(BankSlip, 2).isValid());
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Reconciled FROM tbl_TrnMan WHERE Type = 'BSB' AND SrNo = 2 "
                                         "AND AccCode = ?"),
                      Bank)
                  .ToInt(),
        0);
}

TEST_F(ReconciliationTest, ARowRewrittenOrAReadOnlyUserStoresNothing)
{
    const Reconciliation rec(Db());
    const auto lines = rec.List(Period(), ReconciliationView::All);
    // Cheque 2 rewritten with another amount since it was listed.
    auto rows = LedgerRows::ReadDocument(Db(), 2, BankCheque);
    // Row 0 is the party's debit and row 1 the bank's credit; both change together so that the
    // document still balances.
    rows[0].Damt = Money::Rupees(3100);
    rows[1].Camt = Money::Rupees(3100);
    LedgerRows::RewriteDocument(Db(), 2, BankCheque, rows);
    // The listed line still says 3000, which no longer fits a stored row. The count shows that the
    // date landed nowhere else either.
    EXPECT_EQ(rec.StoreDate(State().Company, lines[1], QDate(2026, 7, 20)), Reconciliation::Store::NotFound);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE ReconciledDate = '2026-07-20'"))
            .ToInt(),
        0);

    State().Company.AccessRight = CompanyRights::Level::Read;
    EXPECT_EQ(rec.StoreDate(State().Company, lines[4], QDate(2026, 9, 29)), Reconciliation::Store::ReadOnly);
    EXPECT_EQ(StoredDate(BankSlip, 3), To);
}

TEST_F(ReconciliationTest, StatementHoldsWhatIsNotClearedAsOnToFromTheStartOfTheBooks)
{
    const Reconciliation rec(Db());
    // The four rows are cheque 1, slip 1 and the two of cheque 2. A reconciliation dated on To
    // counts as cleared here, which leaves slip 3 out, and cheque 3 is dated after To.
    EXPECT_EQ(rec.FillStatement(Period()), 4);
    Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_TempReconcillation ORDER BY rowid"));
    struct Expected {
        QDate Date;
        const char* Cheque;
        const char* Party;
        Money Debit;
        Money Credit;
    } expected[] = {
        // Reconciled only after To, and never reconciled before the period.
        { QDate(2026, 4, 5), "000101", "AMBICA MILLS", Money(), Money::Rupees(12500) },
        { QDate(2026, 5, 10), "778899", "BHARAT TEX", Money::FromUnits(75005000), Money() },
        { QDate(2026, 7, 15), "000102", "AMBICA MILLS", Money(), Money::Rupees(3000) },
        { QDate(2026, 7, 15), "000102", "BANK CHARGES", Money(), Money::Rupees(25) },
    };
    for (const Expected& e : expected) {
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(st.GetDate(QStringLiteral("Date")), e.Date);
        EXPECT_EQ(st.GetText(QStringLiteral("ChqDdNo")), QString::fromLatin1(e.Cheque));
        EXPECT_EQ(st.GetInt(QStringLiteral("MainCode")), Bank);
        EXPECT_EQ(st.GetText(QStringLiteral("MainName")), QStringLiteral("STATE BANK OF INDIA"));
        EXPECT_EQ(st.GetText(QStringLiteral("RefName")), QString::fromLatin1(e.Party));
        EXPECT_EQ(st.GetMoney(QStringLiteral("Damt")), e.Debit);
        EXPECT_EQ(st.GetMoney(QStringLiteral("Camt")), e.Credit);
        // The side decides the text columns: a debit is a deposit and fills BankPartyBalance, a
        // credit is an issued cheque and fills BookBalanceText, and the other column stays null.
        const bool deposit = !e.Debit.IsZero();
        EXPECT_EQ(st.GetText(QStringLiteral("DbCr")),
            deposit ? Reconciliation::DepositedText : Reconciliation::IssuedText);
        EXPECT_EQ(st.IsNull(QStringLiteral("BankPartyBalance")), !deposit);
        EXPECT_EQ(st.IsNull(QStringLiteral("BookBalanceText")), deposit);
        EXPECT_EQ(
            st.GetText(deposit ? QStringLiteral("BankPartyBalance") : QStringLiteral("BookBalanceText")),
            deposit ? Reconciliation::BankPartyText : Reconciliation::BooksText);
        // Every row repeats the period's book balance, the same 5,475.50 that Totals gives.
        EXPECT_EQ(st.GetMoney(QStringLiteral("BooksBalanceAmt")), Money::FromUnits(54755000));
    }
    EXPECT_FALSE(st.Step());
    // Lets go of the query so that no statement is open on the table while it is filled again.
    st = Statement();
    // A second fill replaces the rows.
    EXPECT_EQ(rec.FillStatement({ Bank, {}, From, QDate(2026, 10, 31) }), 4);
    // With To moved to 31/10, cheque 1 drops out as reconciled on 03/10 and cheque 3 of 05/10
    // comes in, so the fill gives four again. Rows added to the old ones would make eight.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempReconcillation")).ToInt(), 4);
}

} // namespace
