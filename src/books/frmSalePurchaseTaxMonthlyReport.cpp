/*
 * Reports the bills of a period with an amount or quantity column per tax name. Report() copies
 * the window's choices into locals, describes the run as a ReportJob of callbacks and hands it to
 * Runner. The callbacks share names_: Check() loads it, then the fill and the report formulas read
 * it, so the check has to come first.
 */
#include "books/frmSalePurchaseTaxMonthlyReport.h"

#include "books/TaxReports.h"
#include "common/GuardedSlots.h"
#include "common/TempTableClaim.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

frmSalePurchaseTaxMonthlyReport::frmSalePurchaseTaxMonthlyReport()
{
    setObjectName(QStringLiteral("frmSalePurchaseTaxMonthlyReport"));
    MakeChoices(this);
    FrameAmountQty = ChoiceFrame(this, QStringLiteral("Amount / Quantity"), "FrameAmountQty",
        { { optAmount, QStringLiteral("&Amount"), "optAmount" },
            { optQuantity, QStringLiteral("&Quantity"), "optQuantity" } });
    LayOut(this, FrameAmountQty, { optAmount, optQuantity });
    optAmount->setChecked(true);
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
}

// True means the claim on the monthly table is free, the reverse of what the name suggests.
bool frmSalePurchaseTaxMonthlyReport::VerifyTempTableInUse()
{
    return TempTableClaim::IsFree(State().CompanyConnection, TaxReports::MonthlyInUse);
}

// Without a kind there is no bill side to query, so the list becomes empty rather than keeping old
// names.
void frmSalePurchaseTaxMonthlyReport::FillTaxNames()
{
    names_ = kind_ ? TaxReports::TaxNames(
                 State().CompanyConnection, kind_->BillSide, ChosenBooks(), dtFrom->Value(), dtTo->Value())
                   : QStringList();
}

// Reloads the names on each check, so they match the dates and books now chosen. With the limit of
// eight, a ninth name fails the report, as it would have no column.
void frmSalePurchaseTaxMonthlyReport::Check(ReportRunner& r)
{
    r.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    FillTaxNames();
    if (names_.size() > TaxReports::MaxTaxNames)
        r.Fail(TaxReports::TooManyTaxNames);
}

void frmSalePurchaseTaxMonthlyReport::Report()
{
    if (!kind_)
        return;
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    const bool summary = optSummary->isChecked();
    const bool quantity = optQuantity->isChecked();
    const TaxReports::Side side = kind_->BillSide;
    const TaxReports::Books books = ChosenBooks();
    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = TaxReports::MonthlyInUse;
    // FillMonthly takes names_, which Check() loads, so validation must run before the fill.
    job.ValidateBeforeFill = true;
    job.Validate = [this](ReportRunner& r) { Check(r); };
    job.Fill
        = [&](const Database& db) { TaxReports::FillMonthly(db, side, books, quantity, from, to, names_); };
    job.Prepare = [&](ReportRunner& r) {
        r.GetSubHeader(u'(' + ReportRunner::PeriodText(from, to) + u')', 1);
        r.GetSubHeaderMain(TaxReports::MonthlySubHeaderMain(side, quantity, summary), 2);
        r.SetReportFile(
            summary ? QStringLiteral("\\RPTFILES\\107.rpt") : QStringLiteral("\\RPTFILES\\106.rpt"));
        // Formula numbers follow the two subheaders: name 1 goes to formula 3 as TaxNameField1,
        // name 8 to formula 10.
        for (int n = 1; n <= TaxReports::MaxTaxNames; ++n)
            r.SetFormula(n + 2, QStringLiteral("TaxNameField") + QString::number(n),
                TaxReports::TaxNameFieldText(names_, n));
    };
    job.AfterRun = [](ReportRunner& r) { r.Control.ClearSortFields(2, 4); };
    Runner.Run(job);
}
