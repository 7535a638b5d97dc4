/*
 * Prints sale or purchase tax for a period, either summed from a temporary table or listed in
 * detail. Report() fixes the dates, books and side in locals, and the job's callbacks read those.
 * The summary is filtered while its table is filled, the detailed list by a selection formula at
 * print time.
 */
#include "books/frmSalePurchaseTaxReport.h"

#include "books/TaxReports.h"
#include "common/GuardedSlots.h"
#include "common/ReportRunner.h"
#include "common/TempTableClaim.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Formats.h"

#include <QPushButton>
#include <QRadioButton>

frmSalePurchaseTaxReport::frmSalePurchaseTaxReport()
{
    setObjectName(QStringLiteral("frmSalePurchaseTaxReport"));
    MakeChoices(this);
    LayOut(this);
    ReportRunner::DatesInYear(dtFrom, dtTo); // the year's dates only, as the report's rules hold them
    // This window's messages are separated as the entry windows' are.
    Runner.Separator = Separators::Entry;
    // The separator is set both on this window's runner and in the program-wide state, which other
    // code can read too.
    State().MessageSeparator = Separators::Entry;
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
}

// Returns true when the summary table is unclaimed, so true means that it can be used.
bool frmSalePurchaseTaxReport::VerifyTempTableInUse()
{
    return TempTableClaim::IsFree(State().CompanyConnection, TaxReports::SummaryInUse);
}

void frmSalePurchaseTaxReport::Report()
{
    if (!kind_)
        return;
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    const bool summary = optSummary->isChecked();
    const TaxReports::Side side = kind_->BillSide;
    const TaxReports::Books books = ChosenBooks();
    const bool sale = side == TaxReports::Side::Sale;
    ReportJob job;
    job.Caption = windowTitle();
    // The detailed list reads its saved query: it needs no table and claims none.
    if (summary) {
        job.TempTableColumn = TaxReports::SummaryInUse;
        job.Fill = [&](const Database& db) { TaxReports::FillSummary(db, side, books, from, to); };
    }
    // The row check looks at the table that FillSummary writes, so it only makes sense once the
    // fill has run. The detailed list gets the date check alone.
    job.Validate = [&](ReportRunner& r) {
        r.CheckDates(from, to);
        if (summary)
            r.CheckHasRows(State().CompanyConnection, TaxReports::SummaryTable);
    };
    job.Prepare = [&](ReportRunner& r) {
        // A detailed purchase report is headed "Purchase - Tax (Detailed)".
        r.GetSubHeaderMain((sale ? QStringLiteral("Sale - Tax ") : QStringLiteral("Purchase - Tax "))
            + (summary ? QStringLiteral("(Summary)") : QStringLiteral("(Detailed)")));
        r.GetSubHeader(QStringLiteral("From ") + Formats::FormatShortDate(from) + QStringLiteral(" To ")
            + Formats::FormatShortDate(to));
        if (summary) {
            r.SetReportFile(QStringLiteral("\\RPTFILES\\105.rpt"));
            // The summary needs no selection formula, since side, books and dates were already
            // applied in FillSummary.
            return;
        }
        // No table was filled for the detailed list, so this formula alone carries side, books and
        // period into the report.
        r.Control.SelectionFormula = TaxReports::DetailedSelection(side, books, from, to);
        r.SetReportFile(sale ? QStringLiteral("\\RPTFILES\\113.rpt") : QStringLiteral("\\RPTFILES\\94.rpt"));
    };
    Runner.Run(job);
}
