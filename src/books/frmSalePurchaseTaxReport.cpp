#include "books/frmSalePurchaseTaxReport.h"

#include "books/TaxReports.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/TempTableClaim.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Formats.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace TaxReports;

frmSalePurchaseTaxReport::frmSalePurchaseTaxReport()
    : kind_(FindKind(State().Params.ReportKind))
{
    setObjectName(QStringLiteral("frmSalePurchaseTaxReport"));
    setWindowTitle(kind_ ? kind_->Caption : QStringLiteral("Report"));
    lblTitle = TitleLabel(this, windowTitle());
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    parts_ = TaxWindowParts::Make(this, kind_ && kind_->BillSide == Side::Purchase, false);
    FramePurchase = parts_.FramePurchase;
    optOnlyPurchase = parts_.OnlyPurchase;
    optOnlyGenPurchase = parts_.OnlyGenPurchase;
    optPurGenPurBoth = parts_.Both;
    FrameReportType = parts_.FrameReportType;
    optSummary = parts_.Summary;
    optDetailed = parts_.Detailed;
    cmdOnline = EnterButton(this, QStringLiteral("&Online Editing"), "cmdOnline");
    cmdOnline->setEnabled(false);
    cmdReport = EnterButton(this, QStringLiteral("&Reports"), "cmdReport");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOnline);
    buttons->addStretch();
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(FrameDate);
    page->addWidget(FramePurchase);
    page->addWidget(FrameReportType);
    page->addStretch(1);
    page->addLayout(buttons);
    QWidget* order[] = { dtFrom->Editor(), dtTo->Editor(), optOnlyPurchase, optOnlyGenPurchase,
        optPurGenPurBoth, optSummary, optDetailed, cmdReport, cmdExit };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor() });
    keys->SetAfterLast([this] { cmdReport->setFocus(); });
    for (QWidget* w : order)
        keys->Highlight(w);

    Runner.LoadDefaults(dtFrom, dtTo);
    // This window's messages are separated as the entry windows' are.
    Runner.Separator = Separators::Entry;
    State().MessageSeparator = Separators::Entry;
    connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    adjustSize();
    dtFrom->Editor()->setFocus();
}

Books frmSalePurchaseTaxReport::ChosenBooks() const
{
    return parts_.ChosenBooks();
}

bool frmSalePurchaseTaxReport::VerifyTempTableInUse()
{
    return TempTableClaim::IsFree(State().CompanyConnection, SummaryInUse);
}

void frmSalePurchaseTaxReport::Report()
{
    if (!kind_)
        return;
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    const bool summary = optSummary->isChecked();
    const Side side = kind_->BillSide;
    const Books books = ChosenBooks();
    const bool sale = side == Side::Sale;
    ReportJob job;
    job.Caption = windowTitle();
    // The detailed list reads its saved query: it needs no table and claims none.
    if (summary) {
        job.TempTableColumn = SummaryInUse;
        job.Fill = [&](const Database& db) { FillSummary(db, side, books, from, to); };
    }
    job.Validate = [&](ReportRunner& r) {
        r.CheckDates(from, to);
        if (summary)
            r.CheckHasRows(State().CompanyConnection, SummaryTable);
    };
    job.Prepare = [&](ReportRunner& r) {
        r.GetSubHeaderMain((sale ? QStringLiteral("Sale - Tax ") : QStringLiteral("Purchase - Tax "))
            + (summary ? QStringLiteral("(Summary)") : QStringLiteral("(Detailed)")));
        r.GetSubHeader(QStringLiteral("From ") + Formats::FormatShortDate(from) + QStringLiteral(" To ")
            + Formats::FormatShortDate(to));
        if (summary) {
            r.SetReportFile(QStringLiteral("\\RPTFILES\\105.rpt"));
            return;
        }
        r.Control.SelectionFormula = DetailedSelection(side, books, from, to);
        r.SetReportFile(sale ? QStringLiteral("\\RPTFILES\\113.rpt") : QStringLiteral("\\RPTFILES\\94.rpt"));
    };
    Runner.Run(job);
}
