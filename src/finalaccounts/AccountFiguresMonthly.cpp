/*
 * Fills a working table with the accounts' month figures for a period, and builds the sub-header,
 * selection formula and month headings for the report. Only the fill touches the database; the
 * other functions work from their arguments alone.
 */
#include "finalaccounts/AccountFiguresMonthly.h"

#include "common/ChosenNames.h"
#include "db/SavedQueries.h"
#include "platform/Formats.h"

#include <QLocale>

namespace AccountFiguresMonthly {

int Filltbl_TempAccountValuesMonthly(const Database& db, const QDate& from, const QDate& to)
{
    QString fields, months;
    // Both lists grow in step, so that column k of the query lands in Field k: k = 1 adds Field1
    // to one and "1" to the other. The double quotes make "1" a column name; bare, it would be the
    // number 1 in every row.
    for (int k = 1; k <= 12; ++k) {
        fields += QStringLiteral(", Field%1").arg(k);
        months += QStringLiteral(", \"%1\"").arg(k);
    }
    // Emptying and filling share one transaction, so a failed insert does not commit an emptied
    // table.
    Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM ") + Table);
    Statement insert = db.Prepare(QStringLiteral("INSERT INTO ") + Table
        + QStringLiteral(" (AccCode, AccName, GroupCode, GroupName, CategoryCode, CategoryName") + fields
        + QStringLiteral(") SELECT AccCode, AccName, GroupCode, GroupName, CategoryCode, CategoryName")
        + months + QStringLiteral(" FROM (") + SavedQueries::Sql(QStringLiteral("qry_AccountValuesMonthly"))
        + u')');
    insert.Bind(QStringLiteral(":From"), from);
    insert.Bind(QStringLiteral(":To"), to);
    const int rows = insert.Exec();
    tx.Commit();
    return rows;
}

QString SubHeader(bool allGroups, bool allAccounts, const QDate& from, const QDate& to)
{
    const QString scope
        = QString(allGroups ? QStringLiteral("All Groups") : QStringLiteral("Selective Groups"))
        + QStringLiteral(" & ")
        + (allAccounts ? QStringLiteral("All Accounts") : QStringLiteral("Selective Accounts"))
        + QStringLiteral("   ");
    return scope + QStringLiteral("(Invoice Date Wise)   (From ") + Formats::FormatShortDate(from)
        + QStringLiteral(" to ") + Formats::FormatShortDate(to) + u')';
}

QString Selection(bool allGroups, bool allAccounts, const ChosenNames& groups, const ChosenNames& accounts)
{
    const QString group = u'(' + groups.Formula(QStringLiteral("{GroupName}")) + u')';
    const QString account = u'(' + accounts.Formula(QStringLiteral("{AccName}")) + u')';
    if (allGroups && allAccounts)
        return {};
    if (allGroups)
        return account;
    if (allAccounts)
        return group;
    return group + QStringLiteral(" and ") + account;
}

QStringList MonthHeads(const QDate& from)
{
    QStringList out;
    const QDate first(from.year(), from.month(), 1);
    // The C locale keeps the month names English on every machine. A From of 15/04/2026 gives "Apr
    // 26" up to "Mar 27".
    for (int k = 0; k < 12; ++k)
        out << QLocale::c().toString(first.addMonths(k), QStringLiteral("MMM yy"));
    return out;
}

} // namespace AccountFiguresMonthly
