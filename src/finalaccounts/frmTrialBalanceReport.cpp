/*
 * Prints the trial balance of a period, in portrait or landscape, for all accounts or for a chosen
 * main group or group. The main group box steers the group box: leaving it fills the group list
 * again. Report builds the trial balance for either page type, but the choice of groups then takes
 * two paths. Landscape applies it while filling a further table, and portrait applies it
 * afterwards as a selection formula on the report. A change to the group rules therefore has to be
 * made in both paths.
 */
#include "finalaccounts/frmTrialBalanceReport.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ReportRunner.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "finalaccounts/TrialBalance.h"
#include "finalaccounts/TrialBalanceReport.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Gives the frame a layout of its own holding just this box, so it can be called once for a frame.
// The frame is the parent and owns the box.
DataCombo* Combo(QGroupBox* frame, const char* name)
{
    auto* c = Named(new DataCombo(frame), name);
    c->setMinimumWidth(320);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(c, 1);
    return c;
}

} // namespace

frmTrialBalanceReport::frmTrialBalanceReport()
{
    using namespace TrialBalanceReport;
    setObjectName(QStringLiteral("frmTrialBalanceReport"));
    setWindowTitle(Title);

    lblTitle = Named(new QLabel(Title, this), "lblTitle");
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont big = lblTitle->font();
    // Scales the window's own font, so a 10 point font gives a 14 point title.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    lblTitle->setFont(big);

    FrameMainGroup
        = Named(new QGroupBox(QStringLiteral("Select Account Main Group"), this), "FrameMainGroup");
    // The numbers run against the screen order: dbcCombo2 is the main group on top, dbcCombo1 the
    // group below it.
    dbcCombo2 = Combo(FrameMainGroup, "dbcCombo2");
    FrameGroup = Named(new QGroupBox(QStringLiteral("Select Account Group"), this), "FrameGroup");
    dbcCombo1 = Combo(FrameGroup, "dbcCombo1");

    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date"), "FrameDate",
        QStringLiteral("From :"), QStringLiteral("As On :"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    ReportRunner::DatesInYear(dtFrom, dtTo); // the year's dates only, as the report's rules hold them

    // Radio buttons exclude one another within their parent, so the page type and the account
    // choice need separate frames to be chosen independently.
    FramePageType = Named(new QGroupBox(QStringLiteral("Page Type"), this), "FramePageType");
    optTFormatNo = Named(new QRadioButton(QStringLiteral("&Portrait"), FramePageType), "optTFormatNo");
    optTFormatYes = Named(new QRadioButton(QStringLiteral("&Landscape"), FramePageType), "optTFormatYes");
    auto* page = new QHBoxLayout(FramePageType);
    page->addWidget(optTFormatNo);
    page->addWidget(optTFormatYes);

    FrameDisplay = Named(new QGroupBox(QStringLiteral("Display Account Name "), this), "FrameDisplay");
    OptNotClear = Named(new QRadioButton(QStringLiteral("&Not Clear"), FrameDisplay), "OptNotClear");
    OptAll = Named(new QRadioButton(QStringLiteral("&All"), FrameDisplay), "OptAll");
    auto* display = new QHBoxLayout(FrameDisplay);
    display->addWidget(OptNotClear);
    display->addWidget(OptAll);

    QHBoxLayout* buttons = ReportButtons(this, cmdReport, cmdExit);

    auto* options = new QHBoxLayout;
    options->addWidget(FramePageType, 1);
    options->addWidget(FrameDisplay, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(FrameMainGroup);
    layout->addWidget(FrameGroup);
    layout->addWidget(FrameDate);
    layout->addLayout(options);
    layout->addLayout(buttons);

    setTabOrder(dbcCombo2, dbcCombo1);
    setTabOrder(dbcCombo1, dtFrom->Editor());
    setTabOrder(dtFrom->Editor(), dtTo->Editor());
    setTabOrder(dtTo->Editor(), optTFormatNo);
    setTabOrder(optTFormatNo, optTFormatYes);
    setTabOrder(optTFormatYes, OptNotClear);
    setTabOrder(OptNotClear, OptAll);
    setTabOrder(OptAll, cmdReport);
    setTabOrder(cmdReport, cmdExit);

    // Opening: the financial year, portrait, every account.
    Runner.LoadDefaults(dtFrom, dtTo);
    // Checked before the toggled signal is connected, which agrees with FrameDisplay starting out
    // enabled.
    optTFormatNo->setChecked(true);
    OptAll->setChecked(true);
    // The choice of accounts is the portrait report's only.
    connect(optTFormatYes, &QRadioButton::toggled, FrameDisplay, &QWidget::setDisabled);
    GuardUi(Title, [this] {
        FillMainGroupList();
        FillGroupList();
    });

    dbcCombo2->SetLeaveCheck(InvalidMainGroup, QStringLiteral("Report"));
    dbcCombo1->SetLeaveCheck(InvalidGroup, QStringLiteral("Report"));
    Connect(dbcCombo2, &DataCombo::Left, this, [this] { MainGroupLeft(); });

    auto* keys = new FieldOrder(this);
    // The main group comes first because leaving it decides which groups the next box offers.
    keys->SetOrder({ dbcCombo2, dbcCombo1, dtFrom->Editor(), dtTo->Editor() });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });

    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

void frmTrialBalanceReport::FillMainGroupList()
{
    dbcCombo2->SetList(TrialBalanceReport::MainGroups(State().CompanyConnection));
}

// The list depends on the main group's text at the time of the call, so it has to be filled again
// once that text changes.
void frmTrialBalanceReport::FillGroupList()
{
    dbcCombo1->SetList(TrialBalanceReport::Groups(State().CompanyConnection, dbcCombo2->Text()));
}

// The group is emptied before the list is filled again, so a group of another main group is not
// left standing beside the new choice.
void frmTrialBalanceReport::MainGroupLeft()
{
    // A chosen main group narrows the groups and empties the group box; an emptied one gives
    // back every group, keeping the group chosen.
    if (!dbcCombo2->Text().isEmpty())
        dbcCombo1->SetText(QString());
    GuardUi(TrialBalanceReport::Title, [this] { FillGroupList(); });
}

// All three checks run whatever the earlier ones found, and each reports to the same runner.
void frmTrialBalanceReport::Validate(ReportRunner& r) const
{
    r.CheckFromDate(dtFrom->Value());
    r.CheckToDate(dtTo->Value());
    r.CheckDateOrder(dtFrom->Value(), dtTo->Value(), TrialBalanceReport::DateOrderMessage);
}

// BeginValidation comes first because Passed reads what the runner has gathered. Report does not
// come through here; its job calls Validate itself.
bool frmTrialBalanceReport::ValidateReport()
{
    Runner.BeginValidation();
    Validate(Runner);
    return Runner.Passed();
}

void frmTrialBalanceReport::Filltbl_TempTFormatTrialBalanceUpto()
{
    // The namespace must be written out: inside the class the bare name finds this method, which
    // takes no arguments. The trial balance is not built here, so it must already be in place.
    TrialBalanceReport::Filltbl_TempTFormatTrialBalanceUpto(
        State().CompanyConnection, dbcCombo1->Text(), dbcCombo2->Text());
}

void frmTrialBalanceReport::GetSubHeaderMain()
{
    Runner.GetSubHeaderMain(TrialBalanceReport::Title);
}

void frmTrialBalanceReport::GetSubHeader()
{
    // The heading takes the closing date alone; the From date does not appear in it.
    Runner.GetSubHeader(TrialBalanceReport::SubHeader(dtTo->Value()));
}

void frmTrialBalanceReport::Report()
{
    const QDate from = dtFrom->Value();
    const QDate to = dtTo->Value();
    const bool landscape = optTFormatYes->isChecked();
    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = TrialBalance::InUseColumn;
    job.ValidateBeforeFill = true;
    job.ValidationTitle = TrialBalanceReport::Title;
    job.Validate = [this](ReportRunner& r) { Validate(r); };
    job.Fill = [this, from, to, landscape](const Database& db) {
        // Built for both page types and before the landscape fill, which is given the groups but
        // no dates, so the period has to come in through this step.
        TrialBalance::Build(db, TrialBalance::Run::FromUpto(from, to));
        if (landscape)
            TrialBalanceReport::Filltbl_TempTFormatTrialBalanceUpto(db, dbcCombo1->Text(), dbcCombo2->Text());
    };
    job.Prepare = [this, landscape](ReportRunner& r) {
        GetSubHeaderMain();
        GetSubHeader();
        // Landscape ends here without a selection formula, since Fill has already applied the
        // group and main group.
        if (landscape) {
            r.SetReportFile(TrialBalanceReport::LandscapeFile);
            return;
        }
        r.SetReportFile(TrialBalanceReport::PortraitFile);
        // OptNotClear, the group and the main group are joined into one formula. When they
        // restrict nothing the text is empty and the report's formula is left alone.
        const QString selection
            = TrialBalanceReport::Selection(OptNotClear->isChecked(), dbcCombo1->Text(), dbcCombo2->Text());
        if (!selection.isEmpty())
            r.Control.SelectionFormula = selection;
    };
    Runner.Run(job);
}
