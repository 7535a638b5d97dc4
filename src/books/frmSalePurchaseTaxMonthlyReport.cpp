#include "books/frmSalePurchaseTaxMonthlyReport.h"

#include "books/TaxReports.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/TempTableClaim.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace TaxReports;

frmSalePurchaseTaxMonthlyReport::frmSalePurchaseTaxMonthlyReport()
    : kind_(FindKind(State().Params.ReportKind))
{
    setObjectName(QStringLiteral("frmSalePurchaseTaxMonthlyReport"));
    setWindowTitle(kind_ ? kind_->Caption : QStringLiteral("Report"));
    lblTitle = TitleLabel(this, windowTitle());
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    parts_ = TaxWindowParts::Make(this, kind_ && kind_->BillSide == Side::Purchase, true);
    FramePurchase = parts_.FramePurchase;
    optOnlyPurchase = parts_.OnlyPurchase;
    optOnlyGenPurchase = parts_.OnlyGenPurchase;
    optPurGenPurBoth = parts_.Both;
    FrameReportType = parts_.FrameReportType;
    optSummary = parts_.Summary;
    optDetailed = parts_.Detailed;
    FrameAmountQty = ChoiceFrame(this, QStringLiteral("Amount / Quantity"), "FrameAmountQty",
        { { optAmount, QStringLiteral("&Amount"), "optAmount" },
            { optQuantity, QStringLiteral("&Quantity"), "optQuantity" } });
    cmdOnline = EnterButton(this, QStringLiteral("&Online Editing"), "cmdOnline");
    cmdOnline->setEnabled(false);
    cmdReport = EnterButton(this, QStringLiteral("&Reports"), "cmdReport");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");
    auto* choices = new QHBoxLayout;
    choices->addWidget(FrameReportType);
    choices->addWidget(FrameAmountQty);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOnline);
    buttons->addStretch();
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(FrameDate);
    page->addWidget(FramePurchase);
    page->addLayout(choices);
    page->addStretch(1);
    page->addLayout(buttons);
    QWidget* order[] = { dtFrom->Editor(), dtTo->Editor(), optOnlyPurchase, optOnlyGenPurchase,
        optPurGenPurBoth, optSummary, optDetailed, optAmount, optQuantity, cmdReport, cmdExit };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor() });
    keys->SetAfterLast([this] { cmdReport->setFocus(); });
    for (QWidget* w : order)
        keys->Highlight(w);

    Runner.LoadDefaults(dtFrom, dtTo);
    optAmount->setChecked(true);
    connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    adjustSize();
    dtFrom->Editor()->setFocus();
}

Books frmSalePurchaseTaxMonthlyReport::ChosenBooks() const
{
    return parts_.ChosenBooks();
}

bool frmSalePurchaseTaxMonthlyReport::VerifyTempTableInUse()
{
    return TempTableClaim::IsFree(State().CompanyConnection, MonthlyInUse);
}

void frmSalePurchaseTaxMonthlyReport::FillTaxNames()
{
    names_ = kind_ ? TaxReports::TaxNames(
                 State().CompanyConnection, kind_->BillSide, ChosenBooks(), dtFrom->Value(), dtTo->Value())
                   : QStringList();
}

void frmSalePurchaseTaxMonthlyReport::Check(ReportRunner& r)
{
    r.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    FillTaxNames();
    if (names_.size() > MaxTaxNames)
        r.Fail(TooManyTaxNames);
}

void frmSalePurchaseTaxMonthlyReport::Report()
{
    if (!kind_)
        return;
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    const bool summary = optSummary->isChecked();
    const bool quantity = optQuantity->isChecked();
    const Side side = kind_->BillSide;
    const Books books = ChosenBooks();
    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = MonthlyInUse;
    job.ValidateBeforeFill = true;
    job.Validate = [this](ReportRunner& r) { Check(r); };
    job.Fill = [&](const Database& db) { FillMonthly(db, side, books, quantity, from, to, names_); };
    job.Prepare = [&](ReportRunner& r) {
        r.GetSubHeader(u'(' + ReportRunner::PeriodText(from, to) + u')', 1);
        r.GetSubHeaderMain(MonthlySubHeaderMain(side, quantity, summary), 2);
        r.SetReportFile(
            summary ? QStringLiteral("\\RPTFILES\\107.rpt") : QStringLiteral("\\RPTFILES\\106.rpt"));
        for (int n = 1; n <= MaxTaxNames; ++n)
            r.SetFormula(
                n + 2, QStringLiteral("TaxNameField") + QString::number(n), TaxNameFieldText(names_, n));
    };
    job.AfterRun = [](ReportRunner& r) { r.Control.ClearSortFields(2, 4); };
    Runner.Run(job);
}
