/*
 * Reads the account tree, one account's ledger rows and its balance figures from the database.
 * Build folds sorted flat rows into nested nodes in a single pass. Rows and RowsOf share the SQL
 * of RowsSql, so the whole ledger and one document's rows have the same columns. AccountFigures
 * fills the figures that PanelTexts turns into status bar texts.
 */
#include "books/AccountTree.h"

namespace AccountTree {

std::vector<Node> Build(const Database& db)
{
    // Nodes are told apart by code, so a group named like a category keeps a node of its own.
    std::vector<Node> roots;
    // Each name is followed by its code in the sort, which keeps the rows of two categories with
    // the same name apart. The loop only compares a row with the one before, so interleaved rows
    // would open the same node twice. Rows A/G1/10, A/G1/11 and A/G2 without an account give
    // category A with G1 holding 10 and 11, and an empty G2.
    Statement st = db.Query(QStringLiteral(
        "SELECT * FROM qry_AccountTree ORDER BY GroupCategoryName, GroupCategoryCode, GroupMasterName, "
        "GroupMasterCode, AccountMasterName, AccountCode"));
    QString category, group;
    bool firstRow = true;
    while (st.Step()) {
        const QString categoryCode = st.GetText(QStringLiteral("GroupCategoryCode"));
        const QString groupCode = st.GetText(QStringLiteral("GroupMasterCode"));
        const bool hasGroup = !st.IsNull(QStringLiteral("GroupMasterCode"));
        const bool hasAccount = !st.IsNull(QStringLiteral("AccountCode"));
        // Without firstRow, an empty code in the first row would equal the still empty `category`,
        // and roots.back() would be called on an empty list.
        if (firstRow || categoryCode != category) {
            roots.push_back(
                { Node::Level::Category, st.GetText(QStringLiteral("GroupCategoryName")), categoryCode, {} });
            category = categoryCode;
            group.clear();
            firstRow = false;
            if (!hasGroup)
                continue;
        }
        // This reference holds only until the next push_back on roots, so it is taken afresh for
        // each row.
        Node& c = roots.back();
        // The empty test opens a category's first group even when its code equals the cleared
        // `group`.
        if (hasGroup && (c.Children.empty() || groupCode != group)) {
            c.Children.push_back(
                { Node::Level::Group, st.GetText(QStringLiteral("GroupMasterName")), groupCode, {} });
            group = groupCode;
        }
        if (hasAccount && !c.Children.empty())
            c.Children.back().Children.push_back(
                { Node::Level::Account, st.GetText(QStringLiteral("AccountMasterName")),
                    st.GetText(QStringLiteral("AccountCode")), {} });
    }
    return roots;
}

// The left join keeps rows whose counter account has no match, and the WHERE then passes such a
// row only for -1. An inner join there would lose the journal rows.
QString RowsSql()
{
    // The counter account -1 stands for a journal voucher's other side; no account row is made for it.
    return QStringLiteral(
        "SELECT t.Type AS Type, t.SrNo AS SrNo, t.Date AS TrnDate, t.AccCode AS AccCode, a.Name AS Name, "
        "t.RefAccCode AS Code, CASE WHEN t.RefAccCode = -1 THEN ? ELSE p.Name END AS Party, "
        "t.Damt AS Debit, t.Camt AS Credit, t.Discr AS Description, t.BVNo AS \"Bill Vou No\", "
        "t.ChqDdNo AS \"Chq DD No\" FROM tbl_TrnMan AS t "
        "INNER JOIN tbl_AccountMaster AS a ON t.AccCode = a.Code "
        "LEFT JOIN tbl_AccountMaster AS p ON t.RefAccCode = p.Code "
        "WHERE t.AccCode = ? AND (t.RefAccCode = -1 OR p.Code IS NOT NULL) ORDER BY t.Date, t.SrNo");
}

Statement Rows(const Database& db, qint64 accountCode)
{
    return db.Query(RowsSql(), JournalEntry, accountCode);
}

Recordset RowsOf(const Database& db, qint64 accountCode, const QString& type, int64_t srNo)
{
    // Wrapping the query lets the outer WHERE use its column names. Placeholders bind by position,
    // so the two inner values come before the type and serial.
    return Recordset::Open(db,
        QStringLiteral("SELECT * FROM (") + RowsSql() + QStringLiteral(") WHERE Type = ? AND SrNo = ?"),
        { JournalEntry, accountCode, type, srNo });
}

// Widths go by position: the fixed column, then the twelve columns of RowsSql, so 4500 belongs to
// Party. A column added or moved there needs the same change here.
std::vector<int> ColumnWidths()
{
    // The date column wide enough for a whole date.
    return { 0, 5, 8, 1100, 0, 0, 8, 4500, 1200, 1200, 1600, 1400, 1100 };
}

Figures AccountFigures(const Database& db, qint64 accountCode)
{
    Figures f;
    Statement st = db.Query(
        QStringLiteral("SELECT * FROM qry_TrialBalanceWithGroupAndCategory WHERE \"Account Code\" = ?"),
        accountCode);
    // Found tells an account without a row in the view from one whose figures are all zero.
    if (st.Step()) {
        f.Found = true;
        f.Opening = st.GetMoney(QStringLiteral("Op Balance"));
        f.Debit = st.GetMoney(QStringLiteral("Db Amount"));
        f.Credit = st.GetMoney(QStringLiteral("Cr Amount"));
        f.Closing = st.GetMoney(QStringLiteral("Cu Balance"));
    }
    return f;
}

QStringList PanelTexts(const Figures& f)
{
    // Both branches give four texts, so each panel has its entry.
    if (!f.Found)
        return { QString(), QString(), QString(), QString() };
    return { QStringLiteral("Opening. Bal. :  ") + f.Opening.Format(),
        QStringLiteral("Total. Credit :  ") + f.Credit.Format(),
        QStringLiteral("Total. Debit :  ") + f.Debit.Format(),
        QStringLiteral("Close. Bal. :  ") + f.Closing.Format() };
}

} // namespace AccountTree
