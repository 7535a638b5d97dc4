/*
 * Takes a date and a page layout and gives the balance sheet either in print or in a grid window.
 * Both ways apply the same date rules and build from the As On date; the From date plays no part
 * in the build. On screen the sheet is built first and the grid then reads the stored result, so
 * the build has to succeed before the window is touched. For print, the steps go to the report
 * runner as callbacks, with the date rules set to run ahead of the build.
 */
#include "finalaccounts/frmBalanceSheetReport.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ReportRunner.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "finalaccounts/BalanceSheet.h"
#include "finalaccounts/frmBalansheetPreview.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "platform/WaitCursor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmBalanceSheetReport::frmBalanceSheetReport()
{
    setObjectName(QStringLiteral("frmBalanceSheetReport"));
    setWindowTitle(BalanceSheet::Caption);

    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date Selection"), "FrameDate",
        QStringLiteral("From :"), QStringLiteral("As On :"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    ReportRunner::DatesInYear(dtFrom, dtTo); // the year's dates only, as the report's rules hold them
    FramePageType = ChoiceFrame(this, QStringLiteral("Page Type"), "FramePageType",
        { { optTFormatYes, QStringLiteral("&Landscape"), "optTFormatYes" },
            { optTFormatNo, QStringLiteral("&Portrait"), "optTFormatNo" } });

    cmdEditing = EnterButton(this, QStringLiteral("&Editing"), "cmdEditing");
    cmdReport = EnterButton(this, QStringLiteral("&Reports"), "cmdReport");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdEditing);
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrameDate);
    layout->addWidget(FramePageType);
    layout->addLayout(buttons);

    SetTabChain(
        { dtFrom->Editor(), dtTo->Editor(), optTFormatYes, optTFormatNo, cmdEditing, cmdReport, cmdExit });

    Runner.LoadDefaults(dtFrom, dtTo);
    optTFormatNo->setChecked(true);

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor() });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdEditing); });

    Connect(cmdEditing, &QPushButton::clicked, this, [this] { Editing(); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

// Adds its messages to the runner it is given and resets nothing, so ValidateReport and the print
// job can share the same rules.
void frmBalanceSheetReport::Validate(ReportRunner& r) const
{
    r.CheckDates(dtFrom->Value(), dtTo->Value(), BalanceSheet::DateOrderMessage);
}

bool frmBalanceSheetReport::ValidateReport()
{
    Runner.BeginValidation();
    Validate(Runner);
    return Runner.Passed();
}

void frmBalanceSheetReport::GetSubHeaderMain()
{
    Runner.GetSubHeaderMain(BalanceSheet::Title);
}

void frmBalanceSheetReport::GetSubHeader()
{
    Runner.GetSubHeader(BalanceSheet::SubHeader(dtTo->Value()));
}

bool frmBalanceSheetReport::BuildAndShow()
{
    // Set only when CallBuild returns, so a build that throws leaves it false and the preview
    // untouched.
    bool built = false;
    GuardUi(BalanceSheet::Title, [&] {
        // Lives inside the lambda, so the wait cursor ends before the preview is filled or shown.
        const WaitCursor wait;
        built = BalanceSheet::CallBuild(State().CompanyConnection, dtTo->Value())
            == TrialBalance::Outcome::Filled;
    });
    if (!built)
        return false;
    // An open preview shows the new build, not the one it opened with.
    if (Forms::IsLoaded<frmBalansheetPreview>()) {
        frmBalansheetPreview& open = Forms::Get<frmBalansheetPreview>();
        GuardUi(open.windowTitle(), [&] { open.FillGrid(); });
        ShowChild(&open);
    } else {
        // A new preview fills itself in its constructor, so this branch needs no FillGrid call.
        ShowChild(&Forms::Get<frmBalansheetPreview>());
    }
    return true;
}

void frmBalanceSheetReport::Editing()
{
    if (!ValidateReport()) {
        Runner.ShowValidation(BalanceSheet::Title);
        return;
    }
    BuildAndShow();
}

void frmBalanceSheetReport::Report()
{
    // The fill and the choice of report file work from these copies, taken before the run starts.
    const QDate asOn = dtTo->Value();
    const bool landscape = optTFormatYes->isChecked();
    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = TrialBalance::InUseColumn;
    // The date rules need no built rows, so they can run first and a wrong date stops the job
    // before the table is rebuilt.
    job.ValidateBeforeFill = true;
    job.ValidationTitle = BalanceSheet::Title;
    job.Validate = [this](ReportRunner& r) { Validate(r); };
    // Calls Build directly, where BuildAndShow goes through CallBuild: here the job itself names
    // the in-use column.
    job.Fill = [asOn](const Database& db) { BalanceSheet::Build(db, asOn); };
    job.Prepare = [this, landscape](ReportRunner& r) {
        const CompanyContext& c = State().Company;
        GetSubHeaderMain();
        GetSubHeader();
        r.SetFormula(3, QStringLiteral("CompanyBusinessType"), c.CurrentBusinessType);
        r.SetFormula(4, QStringLiteral("CompanyAdd1"), c.CurrentCompanyAdd1);
        r.SetFormula(5, QStringLiteral("CompanyAdd2"), c.CurrentCompanyAdd2);
        r.SetFormula(6, QStringLiteral("CompanyCity"), c.CurrentCompanyCity);
        r.SetReportFile(BalanceSheet::ReportFile(landscape));
    };
    Runner.Run(job);
}
