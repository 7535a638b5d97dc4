/*
 * Takes a journal voucher through its life on a database: the rules it must pass, the save that
 * draws a serial, the ledger rows posted for it, the load, the update and the delete. The tests
 * build vouchers with the fixture's helpers, act on them and then read tbl_JournalMan,
 * tbl_JournalTrn and tbl_TrnMan back to see what was stored. Expected serials start at 1, so no
 * journal voucher may exist when a test begins.
 */
#include "JournalTestSupport.h"

namespace {

using JournalVoucherLine = JournalVoucher::Line;
using LedgerRows::Row;

class JournalVoucherTest : public JournalTest {
protected:
    // The index checks below rely on the order of these rows: for n lines, the first n rows are
    // the lines' own and the next n belong to the main account. Documents of another type under
    // the same serial are left out.
    std::vector<Row> Stored(int64_t srNo) const
    {
        return LedgerRows::ReadDocument(Db(), srNo, LedgerRows::Types::Journal);
    }
};

// The window's rules, in its order, on vouchers as the edge cases of the entry have them.
TEST_F(JournalVoucherTest, RulesInTheWindowsOrder)
{
    const QString tally = QStringLiteral("Credit and Debit Totals do not Tally ...");
    const QString zero = QStringLiteral("Credit and Debit Totals Zero ...");
    const QString none = QStringLiteral("Transactions Not Entered...");
    const QString range = QStringLiteral("Date Out Of Range...");
    struct Case {
        const char* Name;
        JournalVoucher Voucher;
        QStringList Failed;
    };
    // The totals take in the main account's amounts as well as the lines': a main debit of 1000
    // meets credits of 600 + 400. With the main account on both sides, 100 equals 100 without help
    // from the line, so the totals rule stays quiet and the other rule is seen alone. A first line
    // without account counts as no transaction and is not also reported as row 1; for a later line
    // the message gives its row number, counted from 1.
    const Case cases[] = {
        { "debit 1000 against 600 and 400",
            V(Shah, "1000", "0", { L(Mehta, "0", "600"), L(Patel, "0", "400") }), {} },
        { "credit 250.50 against one debit", V(Shah, "0", "250.50", { L(Mehta, "250.50", "0") }), {} },
        { "100.00 against 99.99", V(Shah, "100", "0", { L(Mehta, "0", "99.99") }), { tally } },
        { "a paisa in the fourth decimal", V(Shah, "100", "0", { L(Mehta, "0", "99.9999") }), { tally } },
        { "no amounts and no line", V(Shah, "0", "0", {}), { zero, none } },
        { "no amounts on a line", V(Shah, "0", "0", { L(Mehta, "0", "0") }), { zero } },
        { "a day past the year", V(Shah, "5", "0", { L(Mehta, "0", "5") }, QDate(2027, 4, 1)), { range } },
        { "a day before the year", V(Shah, "5", "0", { L(Mehta, "0", "5") }, QDate(2026, 3, 31)), { range } },
        { "the year's last day", V(Shah, "5", "0", { L(Mehta, "0", "5") }, QDate(2027, 3, 31)), {} },
        { "first line without account", V(Shah, "5", "0", { L(0, "0", "5"), L(Mehta, "0", "0") }), { none } },
        { "no main account", V(0, "5", "0", { L(Mehta, "0", "5") }),
            { QStringLiteral("Main Account Not Entered...") } },
        { "main account on both sides", V(Shah, "100", "100", { L(Mehta, "0", "0") }),
            { QStringLiteral("Main Account Cannot Have Both Debit And Credit...") } },
        { "a later line without account",
            V(Shah, "10", "0", { L(Mehta, "0", "5"), L(0, "0", "5"), L(Patel, "0", "0") }),
            { QStringLiteral("Account Not Entered...  Row No. = 2") } },
        { "everything wrong at once", V(0, "0", "0", {}, QDate(2030, 1, 1)),
            { range, zero, none, QStringLiteral("Main Account Not Entered...") } },
    };
    // Whole lists are compared, so a message too many, too few or out of order fails the case.
    for (const Case& c : cases)
        EXPECT_EQ(Rules(c.Voucher), c.Failed) << c.Name;
}

// The last line left empty by "Add Another Record...?" is dropped; one with an amount stays and
// is refused, so nothing typed is lost unseen.
TEST_F(JournalVoucherTest, TrailingEmptyLineDropped)
{
    // Mehta's 50 balances the main debit alone, so the rules pass once the second line, with
    // neither account nor amount, is gone. The single row in tbl_JournalTrn shows that the dropped
    // line is not stored.
    JournalVoucher v = V(Shah, "50", "0", { L(Mehta, "0", "50"), L(0, "0", "0") });
    v.DropTrailingEmptyLine();
    ASSERT_EQ(v.Lines.size(), 1u);
    EXPECT_EQ(Rules(v), QStringList());
    EXPECT_EQ(v.SaveNew(Db()), 1);
    EXPECT_EQ(Count(QStringLiteral("tbl_JournalTrn"), QStringLiteral("SrNo = 1")), 1);

    // Here the line without account holds 10 of the 50 credited. Dropping it would leave 40
    // against 50; kept, the totals tally and the refusal points at row 2.
    JournalVoucher typed = V(Shah, "50", "0", { L(Mehta, "0", "40"), L(0, "0", "10") });
    typed.DropTrailingEmptyLine();
    EXPECT_EQ(typed.Lines.size(), 2u);
    EXPECT_EQ(Rules(typed), QStringList { QStringLiteral("Account Not Entered...  Row No. = 2") });
}

// What every case posts: each line's row against the main account, then the main account's
// mirror rows, all JOU under the voucher's serial with its texts trimmed and an empty cheque.
TEST_F(JournalVoucherTest, PostsLineRowsThenMainRows)
{
    // One ledger row as it should be stored: Acc is the account posted to, Ref its counter
    // account, and the amounts are text for Rs().
    struct Expected {
        int64_t Acc, Ref;
        const char *Debit, *Credit;
    };
    struct Case {
        const char* Name;
        JournalVoucher Voucher;
        std::vector<Expected> Rows;
    };
    // A mirror row swaps both the accounts and the columns: Mehta against Shah with credit 600 is
    // answered by Shah against Mehta with debit 600. Two lines therefore give four rows, and a
    // line of zero amounts still gets its pair.
    const Case cases[] = {
        { "main debit 1000 against credits 600 and 400",
            V(Shah, "1000", "0", { L(Mehta, "0", "600", " V1 ", " rent "), L(Patel, "0", "400") }),
            { { Mehta, Shah, "0", "600" }, { Patel, Shah, "0", "400" }, { Shah, Mehta, "600", "0" },
                { Shah, Patel, "400", "0" } } },
        { "main credit 250.50 against one debit", V(Shah, "0", "250.50", { L(Mehta, "250.50", "0") }),
            { { Mehta, Shah, "250.50", "0" }, { Shah, Mehta, "0", "250.50" } } },
        { "a line of no amount", V(Shah, "0", "10", { L(Mehta, "10", "0"), L(Patel, "0", "0") }),
            { { Mehta, Shah, "10", "0" }, { Patel, Shah, "0", "0" }, { Shah, Mehta, "0", "10" },
                { Shah, Patel, "0", "0" } } },
    };
    // The cases share one database, so serials run on as 1, 2, 3, and the checks after the loop
    // still find the first case under serial 1.
    int64_t serial = 0;
    for (const Case& c : cases) {
        JournalVoucher v = c.Voucher;
        ASSERT_EQ(Rules(v), QStringList()) << c.Name;
        ASSERT_EQ(v.SaveNew(Db()), ++serial) << c.Name;
        const std::vector<Row> rows = Stored(serial);
        ASSERT_EQ(rows.size(), c.Rows.size()) << c.Name;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            EXPECT_EQ(r.AccCode, c.Rows[i].Acc) << c.Name << " row " << i;
            EXPECT_EQ(r.RefAccCode, c.Rows[i].Ref) << c.Name << " row " << i;
            EXPECT_EQ(r.Damt, Rs(c.Rows[i].Debit)) << c.Name << " row " << i;
            EXPECT_EQ(r.Camt, Rs(c.Rows[i].Credit)) << c.Name << " row " << i;
            EXPECT_EQ(r.Date, QDate(2026, 6, 15));
            EXPECT_FALSE(r.TrnSrno.has_value());
            EXPECT_FALSE(r.InvoiceNo.has_value());
            // The cheque number must be present but empty; an optional without a value, as
            // expected of the two fields above, would not compare equal.
            EXPECT_EQ(r.ChqDdNo, std::optional<QString>(QString()));
        }
    }
    // The texts went in as " V1 " and " rent ". Row 0 is Mehta's own row and row 2 the main
    // account's mirror of it, so a line's text has to reach its mirror too.
    EXPECT_EQ(Stored(1)[0].BVNo, std::optional<QString>(QStringLiteral("V1")));
    EXPECT_EQ(Stored(1)[2].Discr, std::optional<QString>(QStringLiteral("rent")));
    // The header keeps the main account's two amounts.
    Statement h = Db().Query(QStringLiteral("SELECT * FROM tbl_JournalMan WHERE SrNo = 1"));
    ASSERT_TRUE(h.Step());
    EXPECT_EQ(h.GetInt(QStringLiteral("MainCode")), Shah);
    EXPECT_EQ(h.GetMoney(QStringLiteral("DbAmts")), Money::Rupees(1000));
    EXPECT_EQ(h.GetMoney(QStringLiteral("CrAmts")), Money());
    Statement l = Db().Query(QStringLiteral("SELECT RowNo, AccCode, BVNo, Discr FROM tbl_JournalTrn "
                                            "WHERE SrNo = 1 ORDER BY RowNo"));
    ASSERT_TRUE(l.Step());
    EXPECT_EQ(l.GetInt(QStringLiteral("RowNo")), 1);
    EXPECT_EQ(l.GetText(QStringLiteral("BVNo")), QStringLiteral("V1"));
    EXPECT_EQ(l.GetText(QStringLiteral("Discr")), QStringLiteral("rent"));
    ASSERT_TRUE(l.Step());
    EXPECT_EQ(l.GetInt(QStringLiteral("RowNo")), 2);
    EXPECT_EQ(l.GetInt(QStringLiteral("AccCode")), Patel);
}

TEST_F(JournalVoucherTest, SerialsFollowTheHighestStored)
{
    EXPECT_EQ(JournalVoucher::NextSerial(Db()), 1);
    for (int i = 0; i < 5; ++i) {
        JournalVoucher v = V(Shah, "1", "0", { L(Mehta, "0", "1") });
        EXPECT_EQ(v.SaveNew(Db()), i + 1);
    }
    // The gap left by 3 and 4 is not filled again: the next serial follows the highest stored, 5,
    // and so is 6.
    JournalVoucher::Delete(Db(), 3);
    JournalVoucher::Delete(Db(), 4);
    EXPECT_EQ(JournalVoucher::Serials(Db()), (std::vector<int64_t> { 1, 2, 5 }));
    EXPECT_EQ(JournalVoucher::NextSerial(Db()), 6);
    // Ledger rows left under a higher serial are never taken over by a new voucher.
    LedgerRows::Row stray;
    // No header in tbl_JournalMan belongs to this row, so NextSerial has to look at the ledger as
    // well: the headers end at 5, the ledger at 9, and the answer is 10.
    stray.SrNo = 9;
    stray.Type = LedgerRows::Types::Journal;
    stray.AccCode = Shah;
    LedgerRows::PostDocument(Db(), { stray });
    EXPECT_EQ(JournalVoucher::NextSerial(Db()), 10);
}

// An update keeps the serial, replaces every JOU row of it (marks of unchanged rows kept) and
// leaves other documents of that serial alone.
TEST_F(JournalVoucherTest, UpdateReplacesTheVouchersRowsOnly)
{
    JournalVoucher v = V(Shah, "1000", "0", { L(Mehta, "0", "600"), L(Patel, "0", "400") });
    v.Discr = QStringLiteral("first");
    v.SaveNew(Db());
    // A cash receipt under the same serial 1: a document is told apart by type and serial
    // together. Its two rows of 7 balance each other and must survive both the update and the
    // delete below.
    LedgerRows::Row cash;
    cash.SrNo = 1;
    cash.Type = LedgerRows::Types::CashReceipt;
    cash.AccCode = 1;
    cash.RefAccCode = Mehta;
    cash.Damt = Money::Rupees(7);
    LedgerRows::Row party = cash;
    party.AccCode = Mehta;
    party.RefAccCode = 1;
    party.Damt = Money();
    party.Camt = Money::Rupees(7);
    LedgerRows::PostDocument(Db(), { cash, party });
    // The bank reconciliation marked the row of Mehta's 600.
    Db().Execute(QStringLiteral("UPDATE tbl_TrnMan SET Reconciled = 1, ReconciledDate = '2026-07-01' "
                                "WHERE Type = 'JOU' AND AccCode = ?"),
        Mehta);

    // Mehta's line stays as it was while Patel's 400 moves to Desai. V() sets no serial; the 1
    // handed to Rewrite decides which voucher is replaced.
    JournalVoucher changed = V(Shah, "1000", "0", { L(Mehta, "0", "600"), L(Desai, "0", "400") });
    changed.Discr = QStringLiteral("second");
    changed.Rewrite(Db(), 1);

    const std::vector<Row> rows = Stored(1);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].AccCode, Desai);
    // Row 0 is Mehta's 600 before and after, so the mark set by the SQL above must come through
    // the replacement of the rows.
    EXPECT_TRUE(rows[0].Reconciled);
    EXPECT_EQ(rows[0].ReconciledDate, QDate(2026, 7, 1));
    EXPECT_EQ(Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'JOU' AND AccCode = 103")), 0);
    EXPECT_EQ(Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'CIR' AND SrNo = 1")), 2);
    EXPECT_EQ(Count(QStringLiteral("tbl_JournalMan"), QStringLiteral("SrNo = 1")), 1);
    const auto loaded = JournalVoucher::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Discr, QStringLiteral("second"));
    ASSERT_EQ(loaded->Lines.size(), 2u);
    EXPECT_EQ(loaded->Lines[1].AccName, QStringLiteral("DESAI"));

    // The delete takes header, lines and JOU rows together; the receipt's two rows stay because
    // their type differs.
    JournalVoucher::Delete(Db(), 1);
    EXPECT_EQ(Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'JOU'")), 0);
    EXPECT_EQ(Count(QStringLiteral("tbl_JournalTrn"), QStringLiteral("1")), 0);
    EXPECT_EQ(Count(QStringLiteral("tbl_JournalMan"), QStringLiteral("1")), 0);
    EXPECT_EQ(Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'CIR' AND SrNo = 1")), 2);
}

// A merge rewrites ledger rows but not journal lines: a line whose account is gone still loads
// by its code, passes the rules and keeps its rows through an update.
TEST_F(JournalVoucherTest, LineOfAGoneAccountKeptByAnUpdate)
{
    JournalVoucher v = V(Shah, "1000", "0", { L(Mehta, "0", "600"), L(Desai, "0", "400") });
    v.SaveNew(Db());
    // Removes the account behind the voucher's back, which leaves its line and ledger rows
    // pointing at 104.
    Db().Execute(QStringLiteral("DELETE FROM tbl_AccountMaster WHERE Code = ?"), Desai);

    auto loaded = JournalVoucher::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Lines.size(), 2u);
    EXPECT_EQ(loaded->Lines[1].AccCode, Desai);
    // A name that cannot be found must not cost the line: it comes back with its code and an empty
    // name. The rules are given two dates and no database, so they cannot ask whether the account
    // still exists.
    EXPECT_EQ(loaded->Lines[1].AccName, QString());
    EXPECT_EQ(Rules(*loaded), QStringList());
    loaded->Rewrite(Db(), 1);
    // Desai's line has two rows, one posted to 104 and its mirror with 104 as counter account;
    // both must be there after the rewrite.
    EXPECT_EQ(Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'JOU' AND AccCode = 104")), 1);
    EXPECT_EQ(Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'JOU' AND RefAccCode = 104")), 1);
    EXPECT_EQ(Count(QStringLiteral("tbl_JournalTrn"), QStringLiteral("AccCode = 104")), 1);
}

// An amount in the column the main account's side locks passes the totals rule but would post
// rows that do not balance: the one posting check refuses it and nothing is written.
TEST_F(JournalVoucherTest, AmountInTheLockedColumnIsNeverPosted)
{
    // Debits are 1000 + 500 and credits 1000 + 500, so the totals tally at 1500. Patel's 500 is
    // the amount in the locked column: a debit on a line while the main account is debited too.
    JournalVoucher v
        = V(Shah, "1000", "0", { L(Mehta, "0", "1000"), L(Patel, "500", "0"), L(Desai, "0", "500") });
    EXPECT_EQ(Rules(v), QStringList());
    EXPECT_THROW(v.SaveNew(Db()), LedgerRows::UnbalancedDocument);
    EXPECT_EQ(Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'JOU'")), 0);
    EXPECT_EQ(Count(QStringLiteral("tbl_JournalMan"), QStringLiteral("1")), 0);
    EXPECT_EQ(Count(QStringLiteral("tbl_JournalTrn"), QStringLiteral("1")), 0);
    // A refused save must not leave a serial on the object, as no stored voucher stands behind it.
    EXPECT_EQ(v.SrNo, 0);
}

} // namespace
