/*
 * Sets up the shared SummaryReportForm for the sale book; this class adds no behaviour beyond
 * that.
 */
#include "books/frmSaleSummaryReport.h"

frmSaleSummaryReport::frmSaleSummaryReport()
    : SummaryReportForm(SummarySelection::Book::Sale, QStringLiteral("Sale Summary Report"),
        QStringLiteral("Sale Summary Report"), QString(), QStringLiteral("Select Sorting"))
{
    setObjectName(QStringLiteral("frmSaleSummaryReport"));
}
