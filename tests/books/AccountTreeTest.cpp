/*
 * Checks the account tree and the figures of one account against a small chart written straight
 * into the tables. SetUp replaces the accounts, groups and transactions, so the expected lists
 * follow from these rows and the categories that stay in place. One test flattens the built tree
 * to indented text; the other adds transactions for account 103 and compares its rows and totals.
 */
#include "books/AccountTree.h"

#include "TestFixtures.h"

#include <functional>

namespace {

// A chart of its own: BALANCE SHEET holds a group named like it and SUNDRY DEBTORS, PROFIT & LOSS
// ACCOUNT a group without accounts, TRADING ACCOUNT and EMPTY nothing.
class AccountTreeTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The category table is not emptied: EMPTY joins those already there, which makes four
        // roots. Amounts are stored in ten-thousandths of a rupee, so the opening balance 500000
        // reads as 50.00 below.
        Db().ExecScript(QStringLiteral(
            "DELETE FROM tbl_AccountMaster; DELETE FROM tbl_GroupMaster; DELETE FROM tbl_TrnMan;"
            "INSERT INTO tbl_GroupCategory (Code, Name) VALUES (1004, 'EMPTY');"
            "INSERT INTO tbl_GroupMaster (Code, Name, Category) VALUES ('G1', 'SUNDRY DEBTORS', 1003),"
            " ('G2', 'BALANCE SHEET', 1003), ('G3', 'EXPENSES', 1002);"
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (1, 'CASH', 'G2', 0),"
            " (101, 'AMBICA MILLS', 'G1', 0), (103, 'D''SOUZA', 'G1', 500000);"));
    }
    // Walks depth first, parent before children, with one space of indent per level, so a single
    // list checks both order and nesting.
    static QStringList Lines(const std::vector<AccountTree::Node>& nodes, int depth = 0)
    {
        QStringList out;
        for (const AccountTree::Node& n : nodes) {
            out << QString(depth, u' ') + n.Text;
            out << Lines(n.Children, depth + 1);
        }
        return out;
    }
};

TEST_F(AccountTreeTest, CategoriesGroupsAndAccountsByName)
{
    const std::vector<AccountTree::Node> tree = AccountTree::Build(Db());
    EXPECT_EQ(Lines(tree),
        QStringList({ "BALANCE SHEET", " BALANCE SHEET", "  CASH", " SUNDRY DEBTORS", "  AMBICA MILLS",
            "  D'SOUZA", "EMPTY", "PROFIT & LOSS ACCOUNT", " EXPENSES", "TRADING ACCOUNT" }));
    // A wrong root count ends the test here, because the next lines index into the tree: [0] is
    // BALANCE SHEET, its [1] SUNDRY DEBTORS, and that group's [1] D'SOUZA.
    ASSERT_EQ(tree.size(), 4u);
    EXPECT_EQ(tree[0].Kind, AccountTree::Node::Level::Category);
    EXPECT_EQ(tree[0].Children[0].Kind, AccountTree::Node::Level::Group);
    EXPECT_EQ(tree[0].Children[1].Children[1].Kind, AccountTree::Node::Level::Account);
    EXPECT_EQ(tree[0].Children[1].Children[1].Code, QStringLiteral("103"));
}

TEST_F(AccountTreeTest, AnAccountsRowsAndFigures)
{
    // Serial 2 goes in before serial 1, and the May journal before both, so the order checked
    // below cannot come from insertion. The last row belongs to CASH and must not count for 103.
    Db().ExecScript(QStringLiteral("INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, "
                                   "Camt, Discr, BVNo, ChqDdNo) VALUES"
                                   " ('ZZZ', NULL, NULL, 103, NULL, 0, 0, NULL, NULL, NULL),"
                                   " ('JOU', 4, '2026-05-02', 103, -1, 0, 200000, 'RATE DIFF', '', ''),"
                                   " ('CIR', 2, '2026-04-05', 103, 1, 0, 1000000, '', 'B-7', '118822'),"
                                   " ('SAL', 9, '2026-04-20', 103, 999, 300000, 0, '', '', ''),"
                                   " ('CIR', 1, '2026-04-05', 103, 1, 150000, 0, '', '', ''),"
                                   " ('CIR', 2, '2026-04-05', 1, 103, 1000000, 0, '', '', '');"));
    Statement st = AccountTree::Rows(Db(), 103);
    QStringList rows;
    while (st.Step())
        rows << QStringList { st.GetText(QStringLiteral("Type")), st.GetText(QStringLiteral("SrNo")),
            st.Column(QStringLiteral("TrnDate")).ToDate().toString(Qt::ISODate),
            st.GetText(QStringLiteral("Party")), st.GetMoney(QStringLiteral("Debit")).Format(),
            st.GetMoney(QStringLiteral("Credit")).Format(), st.GetText(QStringLiteral("Bill Vou No")) }
                    .join(u'|');
    // The placeholder and the row whose counter account is gone are not listed.
    EXPECT_EQ(rows,
        QStringList({ "CIR|1|2026-04-05|CASH|15.00|0.00|", "CIR|2|2026-04-05|CASH|0.00|100.00|B-7",
            "JOU|4|2026-05-02|JOURNAL ENTRY|0.00|20.00|" }));

    // The totals include the SAL row that the list leaves out: debit 30.00 + 15.00 = 45.00, credit
    // 20.00 + 100.00 = 120.00, closing 50.00 + 45.00 - 120.00 = -25.00.
    const AccountTree::Figures f = AccountTree::AccountFigures(Db(), 103);
    EXPECT_EQ(AccountTree::PanelTexts(f),
        QStringList({ "Opening. Bal. :  50.00", "Total. Credit :  120.00", "Total. Debit :  45.00",
            "Close. Bal. :  -25.00" }));
    // An account code that does not exist gives four empty texts, not zeros.
    EXPECT_EQ(
        AccountTree::PanelTexts(AccountTree::AccountFigures(Db(), 555)), QStringList({ "", "", "", "" }));
    EXPECT_EQ(AccountTree::ColumnWidths().size(), 13u);
}

} // namespace
