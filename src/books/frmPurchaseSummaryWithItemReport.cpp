/*
 * Sets up the shared summary form for the item lines of purchase bills, with one fixed book and
 * fixed captions.
 */
#include "books/frmPurchaseSummaryWithItemReport.h"

frmPurchaseSummaryWithItemReport::frmPurchaseSummaryWithItemReport()
    : SummaryReportForm(SummarySelection::Book::PurchaseItems,
        QStringLiteral("Purchase Summary (With Item) Report"),
        QStringLiteral("Pur. Summary (With Item) Rep."), QString(), QStringLiteral("Select Sorting"))
{
    setObjectName(QStringLiteral("frmPurchaseSummaryWithItemReport"));
}
