/*
 * Lets the user pick a raw item and a detailed or summary layout, then runs the matching report.
 * The constructor lays out the window, fills the item list through the company connection and
 * wires the buttons. Report first has the combo check its text, then hands CrystalReport1 a job
 * whose Prepare step sets the sub-header, the report file and the selection from the current
 * choices.
 */
#include "stores/frmRawItemStock.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/Twips.h"
#include "stores/RawItemStockReport.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString RawItemStockCaption = QStringLiteral("Raw Item Stock");
} // namespace

frmRawItemStock::frmRawItemStock()
{
    setObjectName(QStringLiteral("frmRawItemStock"));
    setWindowTitle(RawItemStockCaption);

    auto* type = ChoiceFrame(this, QStringLiteral("Report Type"), "FrameReportType",
        { { optDetailed, QStringLiteral("&Detailed"), "optDetailed" },
            { optSummary, QStringLiteral("&Summary"), "optSummary" } });

    auto* particular = Named(new QGroupBox(QStringLiteral("Select Particular"), this), "FrameParticular");
    dbcCombo1 = Named(new DataCombo(particular), "dbcCombo1");
    dbcCombo1->setMinimumWidth(Twips(4200));
    (new QHBoxLayout(particular))->addWidget(dbcCombo1);

    auto* buttons = RightRow({ ButtonFrame(this, QStringLiteral("Reports"), "FrameReports", cmdReport,
                                   QStringLiteral("&Reports"), "cmdReport"),
        ButtonFrame(
            this, QStringLiteral("Exit"), "FrameExit", cmdExit, QStringLiteral("E&xit"), "cmdExit") });
    auto* page = new QVBoxLayout(this);
    page->addWidget(TitleLabel(this, RawItemStockCaption));
    page->addWidget(type);
    page->addWidget(particular);
    page->addLayout(buttons);

    SetTabChain({ optDetailed, optSummary, dbcCombo1, cmdReport, cmdExit });
    // Enter: the item, then Reports.
    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dbcCombo1 });
    // The combo is the one field in the order, so Enter there leads on to the button.
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });

    // Opening: in summary, every item, the report windows' message separator.
    CrystalReport1.LoadDefaults(nullptr, nullptr);
    optSummary->setChecked(true);
    dbcCombo1->SetLeaveCheck(QStringLiteral("Invalid Item Entry..."), QStringLiteral("Report"));
    GuardUi(RawItemStockCaption,
        [this] { dbcCombo1->SetList(RawItemStockReport::ItemNames(State().CompanyConnection)); });

    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

void frmRawItemStock::GetSubHeader()
{
    // Reads the same combo text as the selection in Report, so the heading names the item that the
    // report is limited to.
    CrystalReport1.SetFormula(
        1, QStringLiteral("SubHeader"), RawItemStockReport::SubHeader(dbcCombo1->Text()));
}

void frmRawItemStock::Report()
{
    // An item outside the list would select nothing: told first.
    if (!dbcCombo1->CheckMatched())
        return;
    ReportJob job;
    job.Caption = RawItemStockCaption;
    // The lambda reads the options and the combo when it is called, not when it is assigned here,
    // and it needs this window to be alive at that time.
    job.Prepare = [this](ReportRunner& r) {
        GetSubHeader();
        // True asks for the detailed file; with Summary chosen the argument is false.
        r.SetReportFile(RawItemStockReport::ReportFile(optDetailed->isChecked()));
        r.Control.SelectionFormula = RawItemStockReport::Selection(dbcCombo1->Text());
    };
    CrystalReport1.Run(job);
}
