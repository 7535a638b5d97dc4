/*
 * Sets up the shared SummaryReportForm for sale items, with its own titles; the report logic stays
 * in the base class.
 */
#include "books/frmSaleSummaryWithItemReport.h"

frmSaleSummaryWithItemReport::frmSaleSummaryWithItemReport()
    : SummaryReportForm(SummarySelection::Book::SaleItems, QStringLiteral("Sale Summary (With Item) Report"),
        QStringLiteral("Sale Summary (With Item) Report"), QString(), QStringLiteral("Select Sorting On"))
{
    setObjectName(QStringLiteral("frmSaleSummaryWithItemReport"));
}
