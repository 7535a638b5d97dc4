/*
 * Supplies the agent and book lists from the item-wise query, and turns the choices made from them
 * into a sub-header, a selection formula and a report file. The formula must name the query its
 * report is built on, so the same Wise value has to be given to SelectionFormula and ReportFile.
 */
#include "finalaccounts/AgentWiseSale.h"

#include "platform/Formats.h"
#include "report/ReportExpression.h"

namespace AgentWiseSale {

namespace {

QStringList Names(const Database& db, const char* column)
{
    // The column is one of this file's names, never the user's text.
    const QString c = QString::fromLatin1(column);
    // A column name cannot be bound as a parameter, so it is joined into the text. Rows without a
    // value are left out, as they would add an empty entry to the list.
    Statement st = db.Query(QStringLiteral("SELECT DISTINCT ") + c + QStringLiteral(" FROM ") + ItemQuery
        + QStringLiteral(" WHERE ") + c + QStringLiteral(" IS NOT NULL ORDER BY ") + c);
    QStringList names;
    while (st.Step())
        names << st.GetText(c);
    return names;
}

} // namespace

QStringList Agents(const Database& db)
{
    return Names(db, "AgentName");
}

QStringList Books(const Database& db)
{
    return Names(db, "BookName");
}

QString SubHeader(const QString& agent, const QString& book, const QDate& from, const QDate& to)
{
    return QStringLiteral("Agent : ") + agent + QStringLiteral("  Book : ") + book
        + QStringLiteral("   (From ") + Formats::FormatShortDate(from) + QStringLiteral(" to ")
        + Formats::FormatShortDate(to) + u')';
}

QString SelectionFormula(
    Wise wise, const QString& agent, const QString& book, const QDate& from, const QDate& to)
{
    const QString query = wise == Wise::Item ? ItemQuery : BillQuery;
    const QString field = u'{' + query + u'.';
    // The boxes take only names of their lists, so a name matches itself alone: a prefix would
    // also take "RAM AGENT X" for "RAM AGENT".
    const auto named = [&](const char* column, const QString& chosen) -> QString {
        // An empty choice gives an empty part, which is removed before joining; left in, it would
        // leave an "and" with nothing beside it.
        if (chosen.isEmpty())
            return {};
        return u'(' + field + QString::fromLatin1(column) + QStringLiteral("} = ") + Expression::Quote(chosen)
            + u')';
    };
    // With an agent but no book, the item-wise formula is the agent condition and the date range.
    // The two queries name their date column differently, SaleDate and Date.
    QStringList parts { named("AgentName", agent), named("BookName", book),
        u'('
            + Expression::DateRange(
                query + (wise == Wise::Item ? QStringLiteral(".SaleDate") : QStringLiteral(".Date")), from,
                to)
            + u')' };
    if (wise == Wise::Bill)
        parts << u'(' + field + QStringLiteral("Type} = 'SAL')");
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" and "));
}

QString ReportFile(Wise wise)
{
    return wise == Wise::Item ? QStringLiteral("\\RPTFILES\\11.rpt") : QStringLiteral("\\RPTFILES\\12.rpt");
}

} // namespace AgentWiseSale
