/*
 * Runs the monthly account figures report from a window with a period and two choices, groups and
 * accounts. Both choices go through the shared program state: a Select button sets the kind and
 * opens the selection dialog, and the chosen names are read back from that state when a run is
 * validated and prepared. Report packs the work as steps of a ReportJob and leaves their running
 * to Runner. The last step resets the counts and the SelectionMade mark, so a choice does not
 * carry over to the next report.
 */
#include "finalaccounts/frmAccountFiguresMonthlyReport.h"

#include "common/ChosenNames.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "common/frmMultipleSelection.h"
#include "db/ProgramState.h"
#include "finalaccounts/AccountFiguresMonthly.h"
#include "platform/DatePicker.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The option and the button come back through the reference parameters, so the caller's members
// are set on return. Both end up as children of the frame, and the frame of `parent`, so Qt
// deletes them with the window.
QGroupBox* SelectFrame(QWidget* parent, const QString& caption, const char* name, QRadioButton*& all,
    const QString& allCaption, const char* allName, QPushButton*& select, const QString& selectCaption,
    const char* selectName)
{
    auto* frame = Named(new QGroupBox(caption, parent), name);
    frame->setAlignment(Qt::AlignHCenter);
    all = Named(new QRadioButton(allCaption, frame), allName);
    select = EnterButton(frame, selectCaption, selectName);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(all);
    row->addStretch(1);
    row->addWidget(select);
    return frame;
}

} // namespace

frmAccountFiguresMonthlyReport::frmAccountFiguresMonthlyReport()
{
    using namespace AccountFiguresMonthly;
    setObjectName(QStringLiteral("frmAccountFiguresMonthlyReport"));
    setWindowTitle(Caption);

    // The member pointers have no value until they are set here, so the widgets must be made
    // before the tab chain, the defaults and the connections that use them.
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("-:Select Date:-"));
    FrameDate = period.Frame;
    FrameDate->setAlignment(Qt::AlignHCenter);
    dtFrom = period.From;
    dtTo = period.To;
    FrameGroups = SelectFrame(this, QStringLiteral("-:Select Groups:-"), "FrameGroups", optAllGroup,
        QStringLiteral("Name Wise (Select All &Groups)"), "optAllGroup", cmdSelectiveGroup,
        QStringLiteral("&Select Groups"), "cmdSelectiveGroup");
    FrameAccounts = SelectFrame(this, QStringLiteral("-:Select Accounts:-"), "FrameAccounts", optAllAccount,
        QStringLiteral("Name Wise (Select All A&ccounts)"), "optAllAccount", cmdSelectiveAccount,
        QStringLiteral("Select &Accounts"), "cmdSelectiveAccount");
    QHBoxLayout* buttons
        = ReportButtons(this, QStringLiteral("&Editing Entry"), cmdOnline, cmdReport, cmdExit);
    cmdOnline->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel(this, Caption));
    layout->addWidget(FrameDate);
    layout->addWidget(FrameGroups);
    layout->addWidget(FrameAccounts);
    layout->addLayout(buttons);

    SetTabChain({ dtFrom->Editor(), dtTo->Editor(), optAllGroup, cmdSelectiveGroup, optAllAccount,
        cmdSelectiveAccount, cmdOnline, cmdReport, cmdExit });

    // Opening: the year; neither all nor a choice of groups or accounts.
    Runner.LoadDefaults(dtFrom, dtTo);

    auto* keys = new FieldOrder(this);
    // The From date leads to the To date, and after that the focus goes to the groups option.
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor() });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(optAllGroup); });
    LoneOption(optAllGroup, cmdSelectiveGroup);
    LoneOption(optAllAccount, cmdSelectiveAccount);

    Connect(cmdSelectiveGroup, &QPushButton::clicked, this,
        [this] { Choose(QStringLiteral("AccountFigMonthlySelGroups")); });
    Connect(cmdSelectiveAccount, &QPushButton::clicked, this,
        [this] { Choose(QStringLiteral("AccountFigMonthlySelAccounts")); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

// The kind is set before the dialog is made, so it is in place for the dialog's whole life.
// SelectionMade is set before the dialog opens and so stays "YES" however the dialog is closed.
void frmAccountFiguresMonthlyReport::Choose(const QString& kind)
{
    State().Params.ReportKind = kind;
    SelectionMade = QStringLiteral("YES");
    frmMultipleSelection d(this);
    d.exec();
}

// The first selection holds the groups and the second the accounts. Each check gets its All option
// and the number of chosen names, with a message of its own. Results go to `r` alone, which lets
// ValidateReport and the job share these rules.
void frmAccountFiguresMonthlyReport::Validate(ReportRunner& r) const
{
    const SelectionResults& s = State().Selection;
    r.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    r.CheckSelection(optAllGroup->isChecked(), int(ChosenNames::FromSelection(s, this).Names().size()),
        QStringLiteral("No Groups Selected..."));
    r.CheckSelection(optAllAccount->isChecked(),
        int(ChosenNames::FromSecondSelection(s, this).Names().size()),
        QStringLiteral("No Accounts Selected..."));
}

bool frmAccountFiguresMonthlyReport::ValidateReport()
{
    Runner.BeginValidation();
    Validate(Runner);
    return Runner.Passed();
}

// Reads the first selection, that of the groups; GetSelectiveData2 does the same with the second,
// that of the accounts.
QString frmAccountFiguresMonthlyReport::GetSelectiveData() const
{
    return ChosenNames::FromSelection(State().Selection, this).Formula(QStringLiteral("{GroupName}"));
}

QString frmAccountFiguresMonthlyReport::GetSelectiveData2() const
{
    return ChosenNames::FromSecondSelection(State().Selection, this).Formula(QStringLiteral("{AccName}"));
}

// Takes formula slot 1; Report puts the month heads in the slots after it.
void frmAccountFiguresMonthlyReport::GetSubHeader()
{
    Runner.GetSubHeader(AccountFiguresMonthly::SubHeader(optAllGroup->isChecked(), optAllAccount->isChecked(),
                            dtFrom->Value(), dtTo->Value()),
        1);
}

void frmAccountFiguresMonthlyReport::Report()
{
    // The dates are read once and copied into the steps, so the table and the month heads start
    // from the same date.
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = AccountFiguresMonthly::InUseColumn;
    // The rules read no table: nothing is built for a refused run.
    job.ValidateBeforeFill = true;
    job.Validate = [this](ReportRunner& r) { Validate(r); };
    job.Fill = [from, to](const Database& db) {
        AccountFiguresMonthly::Filltbl_TempAccountValuesMonthly(db, from, to);
    };
    job.Prepare = [this, from](ReportRunner& r) {
        GetSubHeader();
        // k = 0 fills slot 2 with MonthHead1 and k = 11 fills slot 13 with MonthHead12. The list
        // must hold at least 12 texts, because the loop indexes it without a check.
        const QStringList heads = AccountFiguresMonthly::MonthHeads(from);
        for (int k = 0; k < 12; ++k)
            r.SetFormula(2 + k, QStringLiteral("MonthHead%1").arg(k + 1), heads[k]);
        r.SetReportFile(AccountFiguresMonthly::ReportFile);
        // Runner is a member and outlives the run, so the previous report's formula is cleared
        // first. It stays empty when no Select button was used since the last reset.
        r.Control.SelectionFormula.clear();
        if (SelectionMade == QStringLiteral("YES")) {
            const SelectionResults& s = State().Selection;
            r.Control.SelectionFormula
                = AccountFiguresMonthly::Selection(optAllGroup->isChecked(), optAllAccount->isChecked(),
                    ChosenNames::FromSelection(s, this), ChosenNames::FromSecondSelection(s, this));
        }
    };
    job.AfterRun = [this](ReportRunner& r) {
        // This has to wait until after the run, because the validation and the selection formula
        // still read the shared selection.
        SelectionResults& s = State().Selection;
        s.SelectedItemCount = 0;
        s.SelectedItemCount2 = 0;
        SelectionMade.clear();
        r.Control.ClearSortFields(2, 4);
    };
    Runner.Run(job);
}
