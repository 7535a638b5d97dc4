/*
 * Builds the report file name, sub-header and filter of the raw item stock report, and reads the
 * item names its window offers.
 */
#include "stores/RawItemStockReport.h"

#include "report/ReportExpression.h"

namespace RawItemStockReport {

QString ReportFile(bool detailed)
{
    return detailed ? QStringLiteral("201.rpt") : QStringLiteral("202.rpt");
}

QString SubHeader(const QString& item)
{
    return item + QStringLiteral("(Item - Wise)");
}

// The stock clause applies with or without an item, so a chosen item whose quantity is 0 selects
// no rows. Negative quantities pass the test.
QString Selection(const QString& item)
{
    const QString stock = QStringLiteral("({qry_RawItemStock.Quantity} <> 0) ");
    if (item.isEmpty())
        return stock;
    return QStringLiteral("({qry_RawItemStock.ItemName} = ") + Expression::Quote(item)
        + QStringLiteral(") and ") + stock;
}

QStringList ItemNames(const Database& db)
{
    QStringList names;
    Statement st
        = db.Query(QStringLiteral("SELECT DISTINCT ItemName FROM qry_RawItemStock ORDER BY ItemName"));
    while (st.Step())
        names << st.Column(0).ToText();
    return names;
}

} // namespace RawItemStockReport
