/*
 * Takes dates, a format and a sort order and runs the multi-company trial balance through
 * ReportRunner. After the first showing and on each return to the window, Activate looks for the
 * open company's list and closes the window when there is none. Report hangs its steps on a
 * ReportJob: validating, asking for passwords, filling and preparing the headings, sort and report
 * file. The fill leaves in left_ the companies it could not include, and Report turns them into a
 * message after the run.
 */
#include "finalaccounts/frmMultiTrialBalanceReport.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ReportRunner.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Formats.h"
#include "platform/Forms.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

frmMultiTrialBalanceReport::frmMultiTrialBalanceReport()
{
    setObjectName(QStringLiteral("frmMultiTrialBalanceReport"));
    setWindowTitle(MultiTrialBalance::Caption);

    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date Selection"), "FrameDate",
        QStringLiteral("From :"), QStringLiteral("As On :"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    ReportRunner::DatesInYear(dtFrom, dtTo); // the year's dates only, as the report's rules hold them
    FrameFormat = ChoiceFrame(this, QStringLiteral("Select Display Format"), "FrameFormat",
        { { optDetailed, QStringLiteral("&Detailed"), "optDetailed" },
            { optSimple, QStringLiteral("&Simple"), "optSimple" } });
    FrameSort = ChoiceFrame(this, QStringLiteral("Select Sorting By"), "FrameSort",
        { { optCodeWise, QStringLiteral("&Code Wise"), "optCodeWise" },
            { optNameWise, QStringLiteral("&Name Wise"), "optNameWise" } });
    QHBoxLayout* buttons
        = ReportButtons(this, QStringLiteral("&Online Editing"), cmdOnline, cmdReport, cmdExit);
    cmdOnline->setEnabled(false);

    auto* options = new QHBoxLayout;
    options->addWidget(FrameFormat, 1);
    options->addWidget(FrameSort, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrameDate);
    layout->addLayout(options);
    layout->addLayout(buttons);

    SetTabChain({ dtFrom->Editor(), dtTo->Editor(), optDetailed, optSimple, optCodeWise, optNameWise,
        cmdOnline, cmdReport, cmdExit });

    Runner.LoadDefaults(dtFrom, dtTo);
    optDetailed->setChecked(true);
    optNameWise->setChecked(true);

    auto* keys = new FieldOrder(this);
    // Only the two date editors are in this order; after the second the focus goes straight to
    // cmdReport, past the option buttons that Tab still visits.
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor() });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });

    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

void frmMultiTrialBalanceReport::showEvent(QShowEvent* event)
{
    Guarded(this, [&] {
        QWidget::showEvent(event);
        // Later showings stop here, so the hook for coming back and the first check are set up
        // once.
        if (placed_)
            return;
        placed_ = true;
        OnComingBack(this, [this] { Activate(); });
        // Told once the window stands, as its activation.
        QTimer::singleShot(0, this, GuardedCall(this, [this] { Activate(); }));
    });
}

void frmMultiTrialBalanceReport::Activate()
{
    // Starts as true so that a list that could not be read does not pass for an empty one; the
    // window closes only on a list known to be empty.
    bool listed = true;
    GuardUi(windowTitle(),
        [&] { listed = !MultiTrialBalance::ListedFolders(State().CompanyConnection).isEmpty(); });
    if (listed)
        return;
    MsgBox(MultiTrialBalance::ListNotDefined, MsgButtons::Ok, MsgIcon::Information,
        MultiTrialBalance::ListTitle);
    Forms::Unload(this);
}

void frmMultiTrialBalanceReport::Validate(ReportRunner& r) const
{
    // The from date takes part in this check alone: Report hands the fill only the To date.
    r.CheckDates(
        dtFrom->Value(), dtTo->Value(), QStringLiteral("(To Date) Cannot be Greater than (From Date)..."));
}

bool frmMultiTrialBalanceReport::ValidateReport()
{
    // Runs the same Validate that Report gives to the job, so a check from outside and the report
    // itself go by one set of rules.
    Runner.BeginValidation();
    Validate(Runner);
    return Runner.Passed();
}

void frmMultiTrialBalanceReport::GetSubHeaderMain()
{
    Runner.GetSubHeaderMain(QStringLiteral("Multi - Trial Balance Report"));
}

void frmMultiTrialBalanceReport::GetSubHeader()
{
    // Names only the To date, the one the fill works up to.
    Runner.GetSubHeader(QStringLiteral("As on ") + Formats::FormatShortDate(dtTo->Value()));
}

void frmMultiTrialBalanceReport::Report()
{
    // The choices are read once here, so the fill, the sort order and the report file all follow
    // what was set when the report was asked for.
    const QDate asOn = dtTo->Value();
    const bool simple = optSimple->isChecked();
    const bool byCode = optCodeWise->isChecked();
    // Emptied before the run: one that stops ahead of its fill would otherwise name the companies
    // left out last time.
    left_.clear();
    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = MultiTrialBalance::InUseColumn;
    job.ValidateBeforeFill = true;
    job.ValidationTitle = QStringLiteral("Trial Balance Report");
    job.Validate = [this](ReportRunner& r) { Validate(r); };
    // Each listed company's password, where it keeps one, is asked before the fill locks anything.
    OtherCompanyRights rights(State().CompanyListConnection, State().Company.CompanyFolderName,
        OtherCompanyRights::ByPasswordBox(OtherCompanyRights::Work::Read), OtherCompanyRights::Work::Read);
    // The same rights object is asked here and used by the fill, so the answers carry over. It is
    // a local captured by reference, so the job must be finished with before Report returns.
    job.AskBeforeFill
        = [&rights] { rights.AskFirst(MultiTrialBalance::ListedFolders(State().CompanyConnection)); };
    job.Fill = [this, asOn, &rights](const Database& db) {
        left_ = MultiTrialBalance::MultiUptoTrialBalance(db, State().Company.CompanyFolderName, asOn, rights);
    };
    job.Prepare = [this, simple, byCode](ReportRunner& r) {
        GetSubHeaderMain();
        GetSubHeader();
        r.Control.SetSortField(0, QStringLiteral("+{tbl_TempMultiTrialBalanceUpto.FasFolderName}"));
        r.Control.SetSortField(1,
            byCode ? QStringLiteral("+{tbl_TempMultiTrialBalanceUpto.AccCode}")
                   : QStringLiteral("+{tbl_TempMultiTrialBalanceUpto.AccName}"));
        r.SetReportFile(simple ? QStringLiteral("\\RPTFILES\\54.rpt") : QStringLiteral("\\RPTFILES\\53.rpt"));
    };
    Runner.Run(job);
    // Whoever was left out is named once the report stands.
    const QString message = MultiTrialBalance::LeftOutMessage(left_);
    if (!message.isEmpty())
        MsgBox(message, MsgButtons::Ok, MsgIcon::Information, windowTitle());
}
