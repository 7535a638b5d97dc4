/*
 * Composes the selection formulas and headings for the consumption reports and lists the names to
 * choose from. Names and Selection both take their column from NameColumn, so a name picked from
 * the list is compared with the column it came from, provided both calls get the same Particular.
 */
#include "stores/ItemConsumptionReports.h"

#include "platform/Formats.h"
#include "report/ReportExpression.h"

namespace ItemConsumptionReports {

namespace {

// A field as the formula names it: "SrNo" becomes {qry_ItemConsumptionReports.SrNo}.
QString Field(const QString& column)
{
    return u'{' + Query + u'.' + column + u'}';
}

QString NameColumn(Particular particular)
{
    return particular == Particular::Item ? QStringLiteral("ItemName") : QStringLiteral("PartyName");
}

QString FormulaDate(const QDate& d)
{
    return QStringLiteral("Date (") + Formats::FormulaDate(d) + u')';
}

} // namespace

QString BillSelection(int64_t srNo)
{
    return Field(QStringLiteral("SrNo")) + u'=' + QString::number(srNo);
}

QString ReportFile(Particular particular)
{
    return particular == Particular::Item ? QStringLiteral("\\RPTFiles\\140.rpt")
                                          : QStringLiteral("\\RPTFiles\\141.rpt");
}

QString Selection(Particular particular, const QString& name, const QDate& from, const QDate& to)
{
    const QString period = Field(QStringLiteral("InvoiceDate")) + QStringLiteral(" in ") + FormulaDate(from)
        + QStringLiteral(" to ") + FormulaDate(to);
    // No name means every item or party, so only the period limits the report.
    if (name.isEmpty())
        return period;
    return u'(' + Field(NameColumn(particular)) + QStringLiteral("= ") + Expression::Quote(name)
        + QStringLiteral(") and ") + period;
}

QString SubHeader(const QString& name, const QDate& from, const QDate& to)
{
    return name + QStringLiteral(" (From ") + Formats::FormatShortDate(from) + QStringLiteral(" to ")
        + Formats::FormatShortDate(to) + u')';
}

QStringList Names(const Database& db, Particular particular)
{
    // The column is one of two fixed names, never typed text.
    const QString column = NameColumn(particular);
    QStringList names;
    // The single arg fills all four places of %1. Empty names are left out, since Selection would
    // read one as no choice at all.
    Statement st = db.Query(QStringLiteral("SELECT DISTINCT %1 FROM qry_ItemConsumptionReports "
                                           "WHERE %1 IS NOT NULL AND %1 <> '' ORDER BY %1")
                                .arg(column));
    while (st.Step())
        names << st.Column(0).ToText();
    return names;
}

} // namespace ItemConsumptionReports
