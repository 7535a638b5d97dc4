/*
 * Posts, rewrites, deletes and reads back ledger documents in tbl_TrnMan and checks the balances
 * drawn from them. A document is the set of rows sharing a serial and a type, and its debits must
 * equal its credits or it is refused with UnbalancedDocument. Pair builds one row and Doc a
 * balanced document of two, which the tests then post whole or damage on purpose. SetUp gives two
 * accounts a placeholder row each, which the balance tests depend on.
 */
#include "db/LedgerRows.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/Paths.h"

#include "TestFixtures.h"

#include <QRandomGenerator>

namespace {

class LedgerRowsTest : public CompanyTest {
protected:
    // The accounts are inserted by plain SQL, so their placeholders have to be added by hand.
    // Account 102 opens at -2500000 units, which is 250 rupees on the credit side.
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'SHAH', 'CASH', 0);"
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (102, 'MEHTA', 'CASH', "
            "-2500000);"));
        LedgerRows::AddPlaceholder(Db(), 101);
        LedgerRows::AddPlaceholder(Db(), 102);
    }
    // Builds a single row despite its name; a balanced document needs a second call with the
    // accounts and sides exchanged.
    static LedgerRows::Row Pair(
        int64_t srNo, const QString& type, int64_t acc, int64_t ref, Money debit, Money credit)
    {
        LedgerRows::Row r;
        r.SrNo = srNo;
        r.Type = type;
        r.Date = QDate(2026, 5, 1);
        r.AccCode = acc;
        r.RefAccCode = ref;
        r.Damt = debit;
        r.Camt = credit;
        return r;
    }
    // A balanced two-row document of `amount` between the two accounts.
    std::vector<LedgerRows::Row> Doc(
        int64_t srNo, const QString& type, Money amount, int64_t debitAcc = 1, int64_t creditAcc = 101)
    {
        // The debit row comes first and the credit row second. Tests that change rows[1] or bad[0]
        // rely on this order.
        return { Pair(srNo, type, debitAcc, creditAcc, amount, Money()),
            Pair(srNo, type, creditAcc, debitAcc, Money(), amount) };
    }
    // The condition is joined into the SQL as text, so callers put the quotes around their own
    // values.
    int Count(const QString& where) const
    {
        return int(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE ") + where).ToInt());
    }
};

TEST_F(LedgerRowsTest, DeletingOneDocumentLeavesOtherTypesOfTheSameSerial)
{
    for (const QString& type : { LedgerRows::Types::CashReceipt, LedgerRows::Types::CashPayment,
             LedgerRows::Types::Journal, LedgerRows::Types::Sale })
        LedgerRows::PostDocument(Db(), Doc(5, type, Money::Rupees(100)));
    EXPECT_EQ(LedgerRows::DeleteDocument(Db(), 5, LedgerRows::Types::CashReceipt), 2);
    // Four documents of two rows make eight; removing the cash receipt leaves six under the same
    // serial.
    EXPECT_EQ(Count(QStringLiteral("SrNo = 5")), 6);
    EXPECT_EQ(Count(QStringLiteral("Type = 'CIR'")), 0);
}

TEST_F(LedgerRowsTest, SerialsCountPerType)
{
    EXPECT_EQ(LedgerRows::NextSerial(Db(), LedgerRows::Types::CashReceipt), 1);
    LedgerRows::PostDocument(Db(), Doc(7, LedgerRows::Types::CashReceipt, Money::Rupees(1)));
    LedgerRows::PostDocument(Db(), Doc(3, LedgerRows::Types::CashPayment, Money::Rupees(1)));
    // The next serial is one above the highest of that type: 7 gives 8 for receipts, 3 gives 4 for
    // payments, and a type without rows starts at 1.
    EXPECT_EQ(LedgerRows::NextSerial(Db(), LedgerRows::Types::CashReceipt), 8);
    EXPECT_EQ(LedgerRows::NextSerial(Db(), LedgerRows::Types::CashPayment), 4);
    EXPECT_EQ(LedgerRows::NextSerial(Db(), LedgerRows::Types::Journal), 1);
}

TEST_F(LedgerRowsTest, CurrentBalances)
{
    // A new account: its placeholder alone, so the opening balance.
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), 102).Amount, Money::Rupees(-250));
    // The sign decides the side: below zero is "Credit", above zero "Debit", and zero "Nill".
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), 102).Side(), QStringLiteral("Credit"));
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), 101).Side(), QStringLiteral("Nill"));
    // No ledger row at all (not even a placeholder): no balance.
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (103, 'X', 'CASH', 5)"));
    // Found tells an account without ledger rows from one whose balance is zero, as Side() answers
    // "Nill" for both. The opening balance of 5 is not reported here.
    EXPECT_FALSE(LedgerRows::CurrentBalance(Db(), 103).Found);
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), 103).Side(), QStringLiteral("Nill"));
    // Debits only, and rows dated after any day count too.
    LedgerRows::PostDocument(Db(), Doc(1, LedgerRows::Types::CashPayment, Money::FromUnits(1000500), 101, 1));
    auto later = Doc(2, LedgerRows::Types::CashPayment, Money::Rupees(50), 101, 1);
    for (LedgerRows::Row& r : later)
        r.Date = QDate(2027, 3, 31);
    LedgerRows::PostDocument(Db(), later);
    const LedgerRows::Balance b = LedgerRows::CurrentBalance(Db(), 101);
    // An opening balance of 0, plus 1000500, plus 50 rupees (500000 units) dated 2027-03-31, gives
    // 1500500.
    EXPECT_EQ(b.Amount, Money::FromUnits(1500500));
    EXPECT_EQ(b.Side(), QStringLiteral("Debit"));
    // The saved query of the account list agrees.
    CompanyFiles::PrepareConnection(Db());
    // The query works the balance out on its own in SQL, so a change to the rule in CurrentBalance
    // has to be made there as well.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT CuBal FROM qry_AccountMasterReport WHERE Code = 101")).ToMoney(),
        b.Amount);
}

TEST_F(LedgerRowsTest, PlaceholdersComeAndGoWithTheirAccount)
{
    // A placeholder is a row of type 'ZZZ' with zero on both sides, so it marks the account as
    // present without moving its balance.
    EXPECT_EQ(Count(QStringLiteral("Type = 'ZZZ' AND AccCode = 101 AND Damt = 0 AND Camt = 0")), 1);
    LedgerRows::DatePlaceholders(Db(), QDate(2026, 4, 1));
    // Comparing the two counts shows that no placeholder was left undated, without fixing how many
    // accounts a new company starts with.
    EXPECT_EQ(
        Count(QStringLiteral("Type = 'ZZZ' AND Date = '2026-04-01'")), Count(QStringLiteral("Type = 'ZZZ'")));
    LedgerRows::RemovePlaceholder(Db(), 101);
    EXPECT_EQ(Count(QStringLiteral("Type = 'ZZZ' AND AccCode = 101")), 0);
    EXPECT_EQ(Count(QStringLiteral("Type = 'ZZZ' AND AccCode = 102")), 1);
}

TEST_F(LedgerRowsTest, ARewriteKeepsTheReconciliationOfUnchangedRows)
{
    // Account 2500 is the bank side and gets the debit in rows[0]; 101 is the party in rows[1].
    auto rows = Doc(4, LedgerRows::Types::BankSlip, Money::Rupees(300), 2500, 101);
    for (LedgerRows::Row& r : rows)
        r.ChqDdNo = QStringLiteral("000123");
    LedgerRows::PostDocument(Db(), rows);
    // Set by SQL on the bank row alone, so the mark can survive the rewrite only by being carried
    // over from the stored row.
    Db().Execute(QStringLiteral("UPDATE tbl_TrnMan SET Reconciled = 1, ReconciledDate = '2026-05-03' "
                                "WHERE Type = 'BSB' AND AccCode = 2500"));
    // Same bank row; the party side's narration changed.
    rows[1].Discr = QStringLiteral("corrected");
    LedgerRows::RewriteDocument(Db(), 4, LedgerRows::Types::BankSlip, rows);
    EXPECT_EQ(Count(QStringLiteral(
                  "Type = 'BSB' AND AccCode = 2500 AND Reconciled = 1 AND ReconciledDate = '2026-05-03'")),
        1);
    // The amount changed: the bank has not cleared that figure.
    rows = Doc(4, LedgerRows::Types::BankSlip, Money::Rupees(350), 2500, 101);
    // The cheque number is put back, since Doc builds fresh rows without it. The amount is then
    // the one difference in the bank row, and so the reason the mark is dropped.
    for (LedgerRows::Row& r : rows)
        r.ChqDdNo = QStringLiteral("000123");
    LedgerRows::RewriteDocument(Db(), 4, LedgerRows::Types::BankSlip, rows);
    EXPECT_EQ(Count(QStringLiteral("Type = 'BSB' AND Reconciled = 1")), 0);
    // Two rows and not four: the rewrite replaces the old rows and does not add to them.
    EXPECT_EQ(Count(QStringLiteral("Type = 'BSB'")), 2);
}

TEST_F(LedgerRowsTest, ARewriteRefusesRowsOfAnotherDocument)
{
    LedgerRows::PostDocument(Db(), Doc(4, LedgerRows::Types::Journal, Money::Rupees(10)));
    LedgerRows::PostDocument(Db(), Doc(5, LedgerRows::Types::Journal, Money::Rupees(20)));
    // Rows of journal 5 handed to the rewrite of journal 4: journal 4 stays as it was.
    EXPECT_THROW(LedgerRows::RewriteDocument(Db(), 4, LedgerRows::Types::Journal,
                     Doc(5, LedgerRows::Types::Journal, Money::Rupees(30))),
        LedgerRows::UnbalancedDocument);
    // The serial is right this time but the type is not. Both are part of what names a document,
    // so a mismatch in either is refused.
    EXPECT_THROW(LedgerRows::RewriteDocument(Db(), 4, LedgerRows::Types::Journal,
                     Doc(4, LedgerRows::Types::CashPayment, Money::Rupees(30))),
        LedgerRows::UnbalancedDocument);
    // 10 rupees are 100000 units, the amount first posted; a rewrite that had gone through would
    // show 300000.
    EXPECT_EQ(Count(QStringLiteral("SrNo = 4 AND Type = 'JOU' AND Damt = 100000")), 1);
    EXPECT_EQ(Count(QStringLiteral("SrNo = 5 AND Type = 'JOU'")), 2);
    // An unbalanced rewrite leaves the stored rows too.
    auto bad = Doc(4, LedgerRows::Types::Journal, Money::Rupees(30));
    // 100 units are one paisa, the smallest step used in these tests, and enough to have the
    // document refused.
    bad[0].Damt += Money::FromUnits(100);
    EXPECT_THROW(LedgerRows::RewriteDocument(Db(), 4, LedgerRows::Types::Journal, bad),
        LedgerRows::UnbalancedDocument);
    EXPECT_EQ(Count(QStringLiteral("SrNo = 4 AND Type = 'JOU' AND Damt = 100000")), 1);
}

// Random documents: balanced ones (zeros allowed) are accepted and read back unchanged; the same
// with one paisa moved, or a row holding both sides, are refused and leave no row.
TEST_F(LedgerRowsTest, PostingAcceptsExactlyTheBalancedDocuments)
{
    // The fixed seed gives the same documents on each run, so a failure can be repeated by the
    // number n in the trace.
    QRandomGenerator rng(20261214);
    const QString types[] = { LedgerRows::Types::CashReceipt, LedgerRows::Types::Journal,
        LedgerRows::Types::Sale, LedgerRows::Types::GeneralPurchase };
    // One outer transaction keeps the run fast; each refused post is rolled back on its own.
    Transaction all(Db());
    for (int n = 1; n <= 300; ++n) {
        SCOPED_TRACE(n);
        const QString type = types[rng.bounded(4)];
        std::vector<LedgerRows::Row> rows;
        const int pairs = 1 + int(rng.bounded(6));
        for (int p = 0; p < pairs; ++p) {
            // About one amount in five is zero; the others run from 1 to 99999999 paise. The cast
            // to int64_t comes before the multiplication because 99999999 * 100 does not fit in 32
            // bits.
            const Money amount
                = rng.bounded(5) == 0 ? Money() : Money::FromUnits(int64_t(rng.bounded(1, 100000000)) * 100);
            // One side is 101 or 102 and the other 1 or 2, so a row never names the same account
            // twice.
            const int64_t a = 101 + rng.bounded(2);
            const int64_t b = rng.bounded(2) ? 1 : 2;
            rows.push_back(Pair(n, type, a, b, amount, Money()));
            rows.push_back(Pair(n, type, b, a, Money(), amount));
        }
        std::vector<LedgerRows::Row> bad = rows;
        if (rng.bounded(2)) {
            // Raises one side by a paisa, choosing the side that holds an amount: a credit of 500
            // becomes 600. A row of zeros gets the paisa as a debit.
            LedgerRows::Row& r = bad[rng.bounded(quint32(bad.size()))];
            (r.Damt.IsZero() && !r.Camt.IsZero() ? r.Camt : r.Damt) += Money::FromUnits(100);
        } else {
            LedgerRows::Row& r = bad[rng.bounded(quint32(bad.size()))];
            // Raising both sides keeps the totals equal, so a check of the sums alone would let it
            // through: 500 and 0 become 600 and 100. It must be refused because one row holds a
            // debit and a credit.
            r.Damt += Money::FromUnits(100);
            r.Camt += Money::FromUnits(100);
        }
        {
            // Ends before the count below, so a row written ahead of the refusal would be rolled
            // back here, while the documents already posted stay in the outer transaction.
            Transaction tx(Db(), Transaction::Kind::Immediate);
            EXPECT_THROW(LedgerRows::PostDocument(Db(), bad), LedgerRows::UnbalancedDocument);
        }
        EXPECT_EQ(Count(QStringLiteral("SrNo = %1 AND Type = '%2'").arg(n).arg(type)), 0);

        LedgerRows::PostDocument(Db(), rows);
        const std::vector<LedgerRows::Row> back = LedgerRows::ReadDocument(Db(), n, type);
        // An ASSERT, because the loop indexes back by the positions of rows and would run past its
        // end if it were shorter. Comparing by position also checks that the order is kept.
        ASSERT_EQ(back.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(back[i].AccCode, rows[i].AccCode);
            EXPECT_EQ(back[i].RefAccCode, rows[i].RefAccCode);
            EXPECT_EQ(back[i].Damt, rows[i].Damt);
            EXPECT_EQ(back[i].Camt, rows[i].Camt);
            EXPECT_EQ(back[i].Date, rows[i].Date);
        }
    }
}

TEST_F(LedgerRowsTest, PostsIntoAnotherCompanysDatabase)
{
    // Opening OTHER makes it the current company, so the test company has to be reached through a
    // second connection opened by its path.
    MakeAndOpenCompany(QStringLiteral("OTHER"), QStringLiteral("OTHER CO"), QDate(2026, 4, 1));
    const Database other = State().CompanyConnection;
    ASSERT_NE(other.Path(), QString());
    const Database test = Database::Open(Paths::CompanyDatabase(QString::fromLatin1(Folder)));
    LedgerRows::PostDocument(test, Doc(1, LedgerRows::Types::Sale, Money::Rupees(10), 101, 2));
    EXPECT_EQ(test.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'SAL'")).ToInt(), 2);
    // Would be 2 if the posting went to the program's current company instead of the database it
    // was handed.
    EXPECT_EQ(other.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'SAL'")).ToInt(), 0);
}

} // namespace
