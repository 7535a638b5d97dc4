/*
 * Turns a party, an item and a period into the heading and the filter of a challan report. An
 * empty party or item means no restriction on it, in both texts alike. The name lists come from
 * the same query the filter's fields refer to, so a name picked there can match its rows.
 */
#include "bills/ChallanReports.h"

#include "platform/Formats.h"
#include "report/ReportExpression.h"

namespace ChallanReports {

namespace {

const QString Source = QStringLiteral("qry_ChallanReports");

QString Field(const char* column)
{
    return QStringLiteral("{%1.%2}").arg(Source, QString::fromLatin1(column));
}

// The formula's date literal: 5 April 2024 becomes "Date (2024,04,05)". The date must be valid, as
// an invalid one leaves the brackets empty.
QString DateValue(const QDate& d)
{
    return QStringLiteral("Date (") + d.toString(QStringLiteral("yyyy,MM,dd")) + u')';
}

// The column name is pasted into the SQL in all three places, so pass only fixed column names, not
// typed text.
QStringList Names(const Database& db, const QString& column)
{
    QStringList names;
    Statement st = db.Query(QStringLiteral("SELECT DISTINCT %1 FROM qry_ChallanReports WHERE %1 IS NOT NULL "
                                           "ORDER BY %1")
                                .arg(column));
    while (st.Step())
        names << st.Column(0).ToText();
    return names;
}

} // namespace

QString SubHeader(const QString& party, const QString& item, const QDate& from, const QDate& to)
{
    QString text;
    if (party.isEmpty() && item.isEmpty())
        text = QStringLiteral("All Party ") + QStringLiteral("Challan");
    else if (item.isEmpty())
        text = party + QStringLiteral(" and ") + QStringLiteral("Challan");
    else if (party.isEmpty())
        text = item + QStringLiteral(" and ") + QStringLiteral("Challan");
    else
        text = party + QStringLiteral(" and ") + item;
    return text + QStringLiteral(" (From ") + Formats::FormatShortDate(from) + QStringLiteral(" to ")
        + Formats::FormatShortDate(to) + u')';
}

QString Selection(const QString& party, const QString& item, const QDate& from, const QDate& to)
{
    const QString period
        = Field("Date") + QStringLiteral(" in ") + DateValue(from) + QStringLiteral(" to ") + DateValue(to);
    // Each condition ends in " and ", so the period can follow directly whether one name or both
    // are given. With neither, the period stands alone without brackets.
    QString names;
    if (!party.isEmpty())
        names += Field("PartyName") + QStringLiteral(" = ") + Expression::Quote(party)
            + QStringLiteral(" and ");
    if (!item.isEmpty())
        names
            += Field("ItemName") + QStringLiteral(" = ") + Expression::Quote(item) + QStringLiteral(" and ");
    if (names.isEmpty())
        return period;
    return names + u'(' + period + u')';
}

QString ReportFile(Layout layout)
{
    return layout == Layout::ChallanWise ? QStringLiteral("134.rpt") : QStringLiteral("133.rpt");
}

QStringList PartyNames(const Database& db)
{
    return Names(db, QStringLiteral("PartyName"));
}

QStringList ItemNames(const Database& db)
{
    return Names(db, QStringLiteral("ItemName"));
}

} // namespace ChallanReports
