#include "lotregister/LotHistoryReport.h"

#include "platform/Formats.h"
#include "report/ReportExpression.h"

namespace LotHistoryReport {

QString Query(Type type)
{
    switch (type) {
    case Type::History:
        break;
    case Type::ProfitLoss:
        return QStringLiteral("qry_LotProfitLossReport");
    case Type::Stock:
        return QStringLiteral("qry_LotStockReport");
    }
    return QStringLiteral("qry_LotHistoryReports");
}

QString ReportFile(Type type)
{
    switch (type) {
    case Type::History:
        break;
    case Type::ProfitLoss:
        return QStringLiteral("\\RPTFiles\\184.rpt");
    case Type::Stock:
        return QStringLiteral("\\RPTFiles\\207.rpt");
    }
    return QStringLiteral("\\RPTFiles\\183.rpt");
}

QStringList Lots(const Database& db)
{
    // The lots of the history query are those of its rounds, the in lines (each event row names
    // a round of the lot register); read from the in lines' lot index they come without the
    // query's joins.
    QStringList lots;
    Statement st = db.Prepare(QStringLiteral(
        "SELECT DISTINCT LotNo FROM tbl_DygIIFmt1LotRegInTrn WHERE LotNo IS NOT NULL ORDER BY LotNo"));
    while (st.Step())
        lots << st.Column(0).ToText();
    return lots;
}

QString Selection(Type type, const QString& lot, const QDate& from, const QDate& to)
{
    const QString q = Query(type);
    const QString period = QStringLiteral("({") + q + QStringLiteral(".ChallanDate} in Date (")
        + Formats::FormulaDate(from) + QStringLiteral(")") + QStringLiteral(" to ") + QStringLiteral("Date (")
        + Formats::FormulaDate(to) + QStringLiteral("))");
    if (lot.isEmpty())
        return period;
    // The chosen lot alone: lot 12 is not lots 120 and 12A.
    return u'{' + q + QStringLiteral(".LotNo} = ") + Expression::Quote(lot) + QStringLiteral(" and ")
        + period;
}

} // namespace LotHistoryReport
