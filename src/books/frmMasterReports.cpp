/*
 * Offers the type, sorting and detail of a master list and prints the list that matches them. The
 * rules are kept in MasterListChoice: this window reads its buttons into Options and Chosen
 * values, lets the rules change them, and writes them back with Show. That round trip starts when
 * a control gains focus or an option becomes checked, and applying_ keeps it from starting again
 * inside itself. Report takes either the ordinary list or, after the groups dialog, the list of
 * chosen groups. A null kind_ leaves a window whose report fails validation.
 */
#include "books/frmMasterReports.h"

#include "common/ChosenNames.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "common/frmMultipleSelection.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Changes one button without touching its siblings, because exclusivity is off during the change.
// Two options of a frame can therefore be checked for a moment, and the caller has to set every
// option of the frame, as Show does.
void SetChosen(QRadioButton* button, bool on)
{
    if (button->isChecked() == on)
        return;
    // An exclusive option cannot be cleared on its own.
    button->setAutoExclusive(false);
    button->setChecked(on);
    button->setAutoExclusive(true);
}

} // namespace

// FindKind may give null for the kind in the shared parameters, so each use of kind_ tests it
// first or passes the pointer on.
frmMasterReports::frmMasterReports()
    : kind_(MasterListChoice::FindKind(State().Params.ReportKind))
{
    setObjectName(QStringLiteral("frmMasterReports"));
    BuildLayout();
    setWindowTitle(kind_ ? kind_->Caption : QStringLiteral("Form2"));
    lblTitle->setText(kind_ ? kind_->Caption : QStringLiteral("Form2"));
    if (kind_)
        optCategoryWise->setText(kind_->CategoryCaption);
    Show(MasterListChoice::EnabledAtLoad(kind_), MasterListChoice::ChosenAtLoad(kind_));
    // Show does not touch this button, so applying the rules leaves it disabled.
    cmdOnline->setEnabled(false);

    Connect(cmdSelective, &QPushButton::clicked, this, [this] { ChooseGroups(); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

void frmMasterReports::BuildLayout()
{
    lblTitle = TitleLabel(this);
    FrameType = ChoiceFrame(this, QStringLiteral("Select Type"), "FrameType",
        { { optList, QStringLiteral("&List"), "optList" },
            { optBalance, QStringLiteral("&Balance"), "optBalance" },
            { optOutstanding, QStringLiteral("&OutStanding"), "optOutstanding" } });
    FrameSorting = ChoiceFrame(this, QStringLiteral("Select Sorting By"), "FrameSorting",
        { { optCodeWise, QStringLiteral("&Code Wise"), "optCodeWise" },
            { optNameWise, QStringLiteral("&Name Wise"), "optNameWise" },
            { optCategoryWise, QStringLiteral("C&ategory Wise"), "optCategoryWise" } });
    cmdSelective = EnterButton(FrameSorting, QStringLiteral("&Selective"), "cmdSelective");
    // The cast is unchecked and relies on ChoiceFrame giving its frame a QHBoxLayout.
    static_cast<QHBoxLayout*>(FrameSorting->layout())->addWidget(cmdSelective);
    FrameReportType = ChoiceFrame(this, QStringLiteral("Select Report Type"), "FrameReportType",
        { { optSimple, QStringLiteral("S&imple"), "optSimple" },
            { optDetailed, QStringLiteral("&Detailed"), "optDetailed" } });
    FrameOnline = OnlineFrame(this, cmdOnline, QStringLiteral("&Editing Entry"));
    QHBoxLayout* buttons = ReportButtons(this, cmdReport, cmdExit);

    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(FrameType);
    page->addWidget(FrameSorting);
    page->addWidget(FrameReportType);
    page->addWidget(FrameOnline);
    page->addStretch(1);
    page->addLayout(buttons);

    // Simple and Detailed are left out because ApplyRules has no entry for them: they are changed
    // by the rules but do not trigger them.
    for (QRadioButton* option :
        { optList, optBalance, optOutstanding, optCodeWise, optNameWise, optCategoryWise }) {
        option->installEventFilter(this);
        // A click enters the option before it chooses it: the rules again with the choice made.
        Connect(option, &QRadioButton::toggled, this, [this, option](bool on) {
            // Moving from one option to another also raises toggled(false) on the old one, which
            // must not count as entering it.
            if (on)
                ApplyRules(option);
        });
    }
    cmdSelective->installEventFilter(this);
    QWidget* order[] = { optList, optBalance, optOutstanding, optCodeWise, optNameWise, optCategoryWise,
        cmdSelective, optSimple, optDetailed, cmdOnline, cmdReport, cmdExit };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// isEnabled is also false for a child of a disabled frame. The frames themselves must stay
// enabled, or ApplyRules would read that state and write it back to each button as its own.
MasterListChoice::Options frmMasterReports::Enabled() const
{
    MasterListChoice::Options o;
    o.List = optList->isEnabled();
    o.Balance = optBalance->isEnabled();
    o.OutStanding = optOutstanding->isEnabled();
    o.Code = optCodeWise->isEnabled();
    o.Name = optNameWise->isEnabled();
    o.Category = optCategoryWise->isEnabled();
    o.Selective = cmdSelective->isEnabled();
    o.Simple = optSimple->isEnabled();
    o.Detailed = optDetailed->isEnabled();
    return o;
}

// The type has no None and falls back to List, while sorting and detail can be None. With nothing
// checked the result is List, None, None, and showing that again would check optList.
MasterListChoice::Chosen frmMasterReports::CurrentChoice() const
{
    MasterListChoice::Chosen c;
    c.T = optBalance->isChecked()     ? MasterListChoice::Type::Balance
        : optOutstanding->isChecked() ? MasterListChoice::Type::OutStanding
                                      : MasterListChoice::Type::List;
    c.S = optCodeWise->isChecked()     ? MasterListChoice::Sorting::Code
        : optNameWise->isChecked()     ? MasterListChoice::Sorting::Name
        : optCategoryWise->isChecked() ? MasterListChoice::Sorting::Category
                                       : MasterListChoice::Sorting::None;
    c.D = optSimple->isChecked()   ? MasterListChoice::Detail::Simple
        : optDetailed->isChecked() ? MasterListChoice::Detail::Detailed
                                   : MasterListChoice::Detail::None;
    return c;
}

// Writes a whole state, enabled flags first. Changing the buttons can raise toggled, and disabling
// the focused one moves the focus, so ApplyRules sets applying_ around this call.
void frmMasterReports::Show(const MasterListChoice::Options& enabled, const MasterListChoice::Chosen& chosen)
{
    optList->setEnabled(enabled.List);
    optBalance->setEnabled(enabled.Balance);
    optOutstanding->setEnabled(enabled.OutStanding);
    optCodeWise->setEnabled(enabled.Code);
    optNameWise->setEnabled(enabled.Name);
    optCategoryWise->setEnabled(enabled.Category);
    cmdSelective->setEnabled(enabled.Selective);
    optSimple->setEnabled(enabled.Simple);
    optDetailed->setEnabled(enabled.Detailed);
    SetChosen(optList, chosen.T == MasterListChoice::Type::List);
    SetChosen(optBalance, chosen.T == MasterListChoice::Type::Balance);
    SetChosen(optOutstanding, chosen.T == MasterListChoice::Type::OutStanding);
    SetChosen(optCodeWise, chosen.S == MasterListChoice::Sorting::Code);
    SetChosen(optNameWise, chosen.S == MasterListChoice::Sorting::Name);
    SetChosen(optCategoryWise, chosen.S == MasterListChoice::Sorting::Category);
    SetChosen(optSimple, chosen.D == MasterListChoice::Detail::Simple);
    SetChosen(optDetailed, chosen.D == MasterListChoice::Detail::Detailed);
}

// Finds the rule for the control entered, runs it on copies of the current state and shows the
// result. An object that is not in the table changes nothing.
void frmMasterReports::ApplyRules(QObject* control)
{
    if (!kind_ || applying_)
        return;
    const std::pair<QObject*, MasterListChoice::Control> controls[]
        = { { optList, MasterListChoice::Control::List }, { optBalance, MasterListChoice::Control::Balance },
              { optOutstanding, MasterListChoice::Control::OutStanding },
              { optCodeWise, MasterListChoice::Control::Code },
              { optNameWise, MasterListChoice::Control::Name },
              { optCategoryWise, MasterListChoice::Control::Category },
              { cmdSelective, MasterListChoice::Control::Selective } };
    for (const auto& [c, which] : controls) {
        if (c != control)
            continue;
        MasterListChoice::Options enabled = Enabled();
        MasterListChoice::Chosen chosen = CurrentChoice();
        MasterListChoice::Enter(*kind_, which, enabled, chosen);
        // Without the flag, signals raised by Show would come back here and read buttons that are
        // only partly updated.
        applying_ = true;
        Show(enabled, chosen);
        applying_ = false;
        return;
    }
}

bool frmMasterReports::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        // The rules run before the event is passed on, and the base class result is returned, so
        // the control still receives its focus event.
        if (event->type() == QEvent::FocusIn)
            ApplyRules(watched);
        return QWidget::eventFilter(watched, event);
    });
}

void frmMasterReports::ChooseGroups()
{
    if (!kind_ || (!kind_->Accounts && !kind_->Items))
        return;
    // Set whatever the dialog's outcome; Report also wants a count above 0, so closing it with
    // nothing selected leads to the ordinary list.
    SelectiveFlag = QStringLiteral("YES");
    // The dialog lists the groups or item groups by the kind.
    State().Params.ReportKind = kind_->Key;
    frmMultipleSelection d(this);
    d.exec();
}

QString frmMasterReports::GetSelectiveData() const
{
    if (!kind_)
        return {};
    // The group field depends on the type and the company type, not on sorting or detail.
    const MasterListChoice::GroupList list
        = MasterListChoice::ChosenGroups(*kind_, CurrentChoice().T, State().Company.CurrentCompanyType);
    return ChosenNames::FromSelection(State().Selection).Formula(list.GroupField);
}

bool frmMasterReports::ValidateReport()
{
    const MasterListChoice::Chosen c = CurrentChoice();
    Runner.BeginValidation();
    // The null test comes first because Valid takes the kind by dereferencing it.
    if (!kind_ || !MasterListChoice::Valid(*kind_, c.S, c.D, c.T, State().Selection.SelectedItemCount))
        Runner.Fail(MasterListChoice::NotProperlySelected);
    return Runner.Passed();
}

void frmMasterReports::Report()
{
    const MasterListChoice::Chosen c = CurrentChoice();
    const QString companyType = State().Company.CurrentCompanyType;
    // The chosen groups' list prints when groups were chosen since "&Selective" was clicked.
    const bool selective = kind_ && SelectiveFlag == QLatin1String("YES")
        && State().Selection.SelectedItemCount > 0 && (kind_->Accounts || kind_->Items);
    // Stays empty when there is no kind. With the flag at "YES" and two groups selected the chosen
    // groups' list is taken; with the flag at "YES" and a count of 0 it is the ordinary one.
    MasterListChoice::ListSettings list;
    if (selective)
        list = MasterListChoice::ChosenGroups(*kind_, c.T, companyType).Settings;
    else if (kind_)
        list = MasterListChoice::List(*kind_, c.T, c.S, c.D, companyType);
    ReportJob job;
    job.Caption = windowTitle();
    job.Validate = [&](ReportRunner& r) {
        // The result is ignored because the messages go into Runner. The test on r below relies on
        // r being that same runner, which holds as the job is run by Runner.
        ValidateReport();
        // A choice with no list prints nothing rather than an empty report.
        if (r.Passed() && list.File.isEmpty())
            r.Fail(MasterListChoice::NotProperlySelected);
    };
    job.Prepare = [&](ReportRunner& r) {
        // Asked in the preparation, not on the click, so a choice that fails validation does not
        // bring up the question.
        if (!selective
            && MasterListChoice::AsksPurchaseRate(*kind_, c.T, c.S, State().Company.CurrentProfileType)) {
            const bool onlyAdjusted
                = MsgBox(QStringLiteral("Only Adjusted Purchase Rate?"), MsgButtons::YesNo, MsgIcon::Question,
                      QStringLiteral("Item Master Report"))
                == MsgResult::Yes;
            // Replaces the file alone; the sub-header and sort fields stay those of the list found
            // above. It has to happen before SetReportFile.
            list.File = MasterListChoice::PurchaseRateFile(onlyAdjusted);
        }
        r.GetSubHeader(list.SubHeader, 1);
        r.SetSortFields(list.SortFields);
        r.SetReportFile(list.File);
        if (selective)
            r.Control.SelectionFormula = GetSelectiveData();
    };
    // A choice serves one print: the next chosen-groups list asks for a new one.
    job.AfterRun = [this](ReportRunner&) {
        // Both are cleared after an ordinary list too, so groups selected earlier do not carry
        // over to a later print.
        SelectiveFlag.clear();
        State().Selection.SelectedItemCount = 0;
    };
    // The steps hold references to locals of this method, so they must not be kept beyond this
    // call.
    Runner.Run(job);
}
