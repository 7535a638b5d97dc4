/*
 * Supplies the trial balance report with its box lists, its selection text and the rows of its
 * two-sided table. That table is derived from the rows TrialBalance built last, so a build must
 * come first. Filters turns the box texts into conditions with bound values, Side reads the
 * balances of one sign through them, and the fill sets the two sides next to each other by
 * position. A debit and a credit on the same row are otherwise unrelated.
 */
#include "finalaccounts/TrialBalanceReport.h"

#include "finalaccounts/TrialBalance.h"
#include "platform/Formats.h"
#include "report/ReportExpression.h"

#include <optional>
#include <vector>

namespace TrialBalanceReport {

namespace {

QStringList FirstColumn(Statement st)
{
    QStringList out;
    while (st.Step())
        out << st.Column(0).ToText();
    return out;
}

// The filters as bound conditions on the trial balance table.
struct Filters {
    QString Where;
    std::vector<QString> Values;
    // Conditions and values are added in the same order, so the n-th value belongs to the n-th
    // question mark: with both filters the main group is 1 and the group 2. Without filters Where
    // is the constant 1, which lets callers append further AND conditions with no special case.
    Filters(const QString& group, const QString& mainGroup)
    {
        QStringList conditions;
        if (!mainGroup.isEmpty()) {
            conditions << QStringLiteral("MainGroup = ?");
            Values.push_back(mainGroup.trimmed());
        }
        if (!group.isEmpty()) {
            conditions << QStringLiteral("GroupName = ?");
            Values.push_back(group.trimmed());
        }
        Where = conditions.isEmpty() ? QStringLiteral("1") : conditions.join(QStringLiteral(" AND "));
    }
    // `sql` must contain Where once, with no question mark of its own ahead of it, since the
    // values are bound from position 1.
    Statement Query(const Database& db, const QString& sql) const
    {
        Statement st = db.Prepare(sql);
        for (size_t i = 0; i < Values.size(); ++i)
            st.Bind(int(i) + 1, Values[i]);
        return st;
    }
};

struct Line {
    QString GroupName; // a heading line
    QString AccName; // an account line
    std::optional<Money> Amount;
};

// One side: its accounts in group and account order, a heading line before each new group.
std::vector<Line> Side(const Database& db, const Filters& filters, const QString& balance)
{
    // Sorting by group keeps a group's accounts together, which the heading test below relies on:
    // it compares a row with the one before it. `balance` goes into the SQL as text, so it must be
    // a fixed condition and not typed input.
    Statement st = filters.Query(db,
        QStringLiteral("SELECT GroupName, AccName, CuBal FROM ") + TrialBalance::Table
            + QStringLiteral(" WHERE ") + filters.Where + QStringLiteral(" AND ") + balance
            + QStringLiteral(" AND AccCode <> 4 AND AccCode <> 6 ORDER BY GroupName, AccName"));
    std::vector<Line> lines;
    QString remembered;
    while (st.Step()) {
        const QString group = st.GetText(QStringLiteral("GroupName"));
        if (group != remembered)
            lines.push_back({ group, {}, {} });
        lines.push_back({ {}, st.GetText(QStringLiteral("AccName")), st.GetMoney(QStringLiteral("CuBal")) });
        remembered = group;
    }
    return lines;
}

// An empty text becomes an empty Value, so the unused half of a line is not stored as a text.
Value TrialBalanceReportText(const QString& text)
{
    return text.isEmpty() ? Value() : Value(text);
}

Value TrialBalanceReportAmount(const std::optional<Money>& amount)
{
    return amount ? Value(*amount) : Value();
}

} // namespace

QStringList MainGroups(const Database& db)
{
    return FirstColumn(db.Query(QStringLiteral("SELECT DISTINCT MainGroup FROM qry_GroupMasterReport "
                                               "WHERE MainGroup <> '' ORDER BY MainGroup")));
}

QStringList Groups(const Database& db, const QString& mainGroup)
{
    if (mainGroup.isEmpty())
        return FirstColumn(db.Query(
            QStringLiteral("SELECT DISTINCT GroupName FROM qry_GroupMasterReport ORDER BY GroupName")));
    // NOCASE lets a main group typed in another letter case still find its groups.
    return FirstColumn(db.Query(QStringLiteral("SELECT DISTINCT GroupName FROM qry_GroupMasterReport "
                                               "WHERE MainGroup = ? COLLATE NOCASE ORDER BY GroupName"),
        mainGroup.trimmed()));
}

// With notClear, a group and no main group, the result is the balance test, " and ", the group
// test and one blank. The names are trimmed just as Filters trims them.
QString Selection(bool notClear, const QString& group, const QString& mainGroup)
{
    const QString groupPart = QStringLiteral("({tbl_TempTrialBalanceUpto.GroupName} = ")
        + Expression::Quote(group.trimmed()) + u')';
    const QString mainPart = QStringLiteral("({tbl_TempTrialBalanceUpto.MainGroup} = ")
        + Expression::Quote(mainGroup.trimmed()) + u')';
    QStringList parts;
    if (notClear)
        parts << QStringLiteral("({tbl_TempTrialBalanceUpto.CuBal} <> 0)");
    if (!group.isEmpty())
        parts << groupPart;
    if (!mainGroup.isEmpty())
        parts << mainPart;
    if (parts.isEmpty())
        return {};
    // A main group after no group ends in two blanks, as it always has.
    const bool mainOnly = !mainGroup.isEmpty() && group.isEmpty();
    return parts.join(QStringLiteral(" and ")) + (mainOnly ? QStringLiteral("  ") : QStringLiteral(" "));
}

QString SubHeader(const QDate& to)
{
    return QStringLiteral("As on ") + Formats::FormatShortDate(to);
}

int Filltbl_TempTFormatTrialBalanceUpto(const Database& db, const QString& group, const QString& mainGroup)
{
    const Filters filters(group, mainGroup);
    // The commit comes after the last line, so the delete and the inserts take effect together.
    Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM ") + TwoSidedTable);
    Statement count = filters.Query(db,
        QStringLiteral("SELECT count(*) FROM ") + TrialBalance::Table + QStringLiteral(" WHERE ")
            + filters.Where);
    // Counts cleared accounts and accounts 4 and 6 too, though Side leaves them out. 3 accounts
    // give 23 lines; 25 debit accounts in 25 different groups need 50, more than the 45 that the
    // spare lines allow.
    const int accounts = count.Step() ? int(count.Column(0).ToInt()) : 0;
    const std::vector<Line> debit = Side(db, filters, QStringLiteral("CuBal > 0"));
    const std::vector<Line> credit = Side(db, filters, QStringLiteral("CuBal < 0"));
    // A side with more heading lines than the 20 spare ones still gets every line it needs.
    const int lines = std::max({ accounts + 20, int(debit.size()), int(credit.size()) });
    Statement insert = db.Prepare(QStringLiteral("INSERT INTO ") + TwoSidedTable
        + QStringLiteral(" (RowNo, DebitGroupName, DebitAccName, DebitAmount, CreditGroupName, CreditAcc, "
                         "CreditAmount) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Pads the side that has run out of lines: its empty fields are bound as empty Values.
    static const Line none;
    for (int i = 0; i < lines; ++i) {
        const Line& d = size_t(i) < debit.size() ? debit[size_t(i)] : none;
        const Line& c = size_t(i) < credit.size() ? credit[size_t(i)] : none;
        insert.BindAll(i + 1, TrialBalanceReportText(d.GroupName), TrialBalanceReportText(d.AccName),
            TrialBalanceReportAmount(d.Amount), TrialBalanceReportText(c.GroupName),
            TrialBalanceReportText(c.AccName), TrialBalanceReportAmount(c.Amount));
        insert.Exec();
        // Makes the statement ready to be bound and run again for the next line.
        insert.Reset();
    }
    tx.Commit();
    return lines;
}

} // namespace TrialBalanceReport
