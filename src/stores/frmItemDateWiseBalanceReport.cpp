/*
 * Passes its names, captions and one switch to ItemLedgerReportForm, which supplies the behaviour;
 * nothing is overridden here.
 */
#include "stores/frmItemDateWiseBalanceReport.h"

frmItemDateWiseBalanceReport::frmItemDateWiseBalanceReport()
    : ItemLedgerReportForm({ "frmItemDateWiseBalanceReport", QStringLiteral("Date Wise Item Balance Report "),
        QStringLiteral("Select Date"), QStringLiteral("Select Sorting"),
        QStringLiteral("&Name Wise (All Items)"), QStringLiteral("Date Wise Item Stock"), false })
{
}
