/*
 * Sets up the shared summary form for either purchase or general purchase bills, picking the book
 * and its captions from one program parameter as the window is built.
 */
#include "books/frmPurchaseSummaryReport.h"

#include "db/ProgramState.h"

namespace {

// Outer spaces and letter case are ignored, so " gpr " means general purchase; an empty or unknown
// value means the purchase book.
bool General()
{
    return State().Params.PurchaseSummaryKind.trimmed().compare(QStringLiteral("GPR"), Qt::CaseInsensitive)
        == 0;
}

} // namespace

frmPurchaseSummaryReport::frmPurchaseSummaryReport()
    : SummaryReportForm(
        General() ? SummarySelection::Book::GeneralPurchase : SummarySelection::Book::Purchase,
        General() ? QStringLiteral("General Purchase Summary Report")
                  : QStringLiteral("Purchase Summary Report"),
        General() ? QStringLiteral("General Pur. Summary Report") : QStringLiteral("Purchase Summary Report"),
        General() ? QStringLiteral("General Purchase Summary Report")
                  : QStringLiteral("Purchase Summary Report"),
        QStringLiteral("Select Sorting"))
{
    setObjectName(QStringLiteral("frmPurchaseSummaryReport"));
}
