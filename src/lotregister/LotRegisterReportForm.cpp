/*
 * Runs the window in which the user picks dates, a sorting, a choice and the rounds, and turns
 * them into one report run. The radio buttons and boxes are themselves the state: ChoiceKind,
 * RoundsShown and SortingOn read them when asked. Changing the choice option refills the choice
 * list and switches the palti box on or off, and leaving the choice box checks its text against
 * that list. Report checks the entries again, takes one copy of them through Choices, and hands
 * the runner a job whose steps work from that copy.
 */
#include "lotregister/LotRegisterReportForm.h"

#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ProposedDate.h"
#include "common/TempTableClaim.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

namespace {

using Choice = LotRegisterFill::Choice;

// Radio buttons with the same parent exclude one another, so the frame passed as parent decides
// which options form a group.
QRadioButton* Option(QWidget* parent, const char* name, const QString& caption)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QString::fromLatin1(name));
    return o;
}

QComboBox* Combo(QWidget* parent, const char* name, int widthTwips)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    // A typed text is looked up in the list, never added to it.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(Twips(widthTwips));
    c->lineEdit()->setObjectName(QString::fromLatin1(name));
    return c;
}

// Refills a list keeping the box's text (a data-bound combo's text is not its list).
void SetList(QComboBox* box, const QStringList& entries, const QString& text)
{
    // Clearing and refilling would otherwise send change signals for texts that exist only halfway
    // through.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(entries);
    // Adding entries to an empty combo makes the first one current and puts it into the text. The
    // reset also empties the text, so the kept text has to be written back after it.
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

} // namespace

// The window keeps only a reference to `kind`, which must therefore outlive it; the static objects
// of LotRegisterReport do. BuildLayout already reads it to decide on the editing button.
LotRegisterReportForm::LotRegisterReportForm(const LotRegisterReport& kind)
    : kind_(kind)
{
    setObjectName(kind.Name);
    setWindowTitle(kind.Caption);
    BuildLayout();

    // Opening: the first day of the year to today, Party, Party Wise, Pending.
    dtFrom->SetValue(State().Company.CompanyFromDate);
    dtTo->SetValue(ProposedDate::Today(State().Company));
    // The opening choice reads its list by a call of its own, not through the option's signal: a
    // list that cannot be read ends the load by an exception, which must not pass through Qt's
    // code (that leaves behind what it held).
    optAllParticularParty->setChecked(true);
    ChoiceOptionClicked(Choice::Party);
    // The four options are connected only after the opening choice is set, so opening does not
    // read the list twice. A change toggles two buttons, one off and one on; testing `on` lets
    // only the newly chosen one refill the list.
    Connect(optAllParticularParty, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ChoiceOptionClicked(Choice::Party);
    });
    Connect(optAllParticularPartyGroup, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ChoiceOptionClicked(Choice::PartyGroup);
    });
    Connect(optAllParticularLot, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ChoiceOptionClicked(Choice::LotNo);
    });
    Connect(optAllDesignNo, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ChoiceOptionClicked(Choice::DesignNo);
    });
    // These two need no handler: SortingOn and RoundsShown read the buttons when the report is
    // made.
    optPartyWise->setChecked(true);
    optPending->setChecked(true);
    if (cmdOnline)
        cmdOnline->setEnabled(false);
    State().MessageSeparator = Separators::Report;

    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Forms::Unload(this); });
}

// Gives the widget members their values; except for FrameOnline and cmdOnline they have none
// before this, so it must run ahead of anything that touches them. The widgets belong to the
// window or to their frame and are deleted with it.
void LotRegisterReportForm::BuildLayout()
{
    FrameDates = new QGroupBox(QStringLiteral("Lot Inward Date"), this);
    FrameDates->setObjectName(QStringLiteral("FrameDates"));
    dtFrom = NamedDate(FrameDates, "dtFrom");
    dtTo = NamedDate(FrameDates, "dtTo");
    AnyDate(dtFrom, QStringLiteral("From Date"));
    AnyDate(dtTo, QStringLiteral("To Date"));
    auto* dates = new QHBoxLayout(FrameDates);
    for (auto [picker, text] : { std::pair { dtFrom, "From :" }, std::pair { dtTo, "To :" } }) {
        auto* label = new QLabel(QString::fromLatin1(text), FrameDates);
        label->setBuddy(picker->Editor());
        dates->addWidget(label);
        dates->addWidget(picker);
    }
    dates->addStretch();

    FrameSorting = new QGroupBox(QStringLiteral("Sorting On"), this);
    FrameSorting->setObjectName(QStringLiteral("FrameSorting"));
    // The access letters are unique over the whole window: P, D, I, L here, A, G, O, S for the
    // choice, N, C, B for the rounds, and R, X, E on the buttons. With a letter used twice, Alt
    // and that letter would no longer pick one control directly.
    optPartyWise = Option(FrameSorting, "optPartyWise", QStringLiteral("&Party Wise "));
    optDateWise = Option(FrameSorting, "optDateWise", QStringLiteral("&Date Wise "));
    optItemWise = Option(FrameSorting, "optItemWise", QStringLiteral("&Item Wise "));
    optLotWise = Option(FrameSorting, "optLotWise", QStringLiteral("&Lot Wise "));
    auto* sorting = new QHBoxLayout(FrameSorting);
    for (QRadioButton* o : { optPartyWise, optDateWise, optItemWise, optLotWise })
        sorting->addWidget(o);
    sorting->addStretch();

    FrameChoice = new QGroupBox(QStringLiteral("All / Particular"), this);
    FrameChoice->setObjectName(QStringLiteral("FrameChoice"));
    optAllParticularParty = Option(FrameChoice, "optAllParticularParty", QStringLiteral("P&arty"));
    optAllParticularPartyGroup
        = Option(FrameChoice, "optAllParticularPartyGroup", QStringLiteral("Party &Group"));
    optAllParticularLot = Option(FrameChoice, "optAllParticularLot", QStringLiteral("Lot N&o."));
    optAllDesignNo = Option(FrameChoice, "optAllDesignNo", QStringLiteral("De&sign No."));
    lblPartyLot = new QLabel(QStringLiteral("Select LotNo :"), FrameChoice);
    lblPartyLot->setObjectName(QStringLiteral("lblPartyLot"));
    dbcPartyLot = Combo(FrameChoice, "dbcPartyLot", 4200);
    lblPartyLot->setBuddy(dbcPartyLot);
    auto* lblPalti = new QLabel(QStringLiteral("Palti :"), FrameChoice);
    lblPalti->setObjectName(QStringLiteral("lblPaltiNo"));
    dbcPaltiNo = Combo(FrameChoice, "dbcPaltiNo", 900);
    lblPalti->setBuddy(dbcPaltiNo);
    auto* choice = new QGridLayout(FrameChoice);
    auto* options = new QHBoxLayout;
    for (QRadioButton* o :
        { optAllParticularParty, optAllParticularPartyGroup, optAllParticularLot, optAllDesignNo })
        options->addWidget(o);
    options->addStretch();
    // The options span all four columns, above the row made of label, choice box, label and palti
    // box. Only the choice box's column stretches when the window is widened.
    choice->addLayout(options, 0, 0, 1, 4);
    choice->addWidget(lblPartyLot, 1, 0);
    choice->addWidget(dbcPartyLot, 1, 1);
    choice->addWidget(lblPalti, 1, 2);
    choice->addWidget(dbcPaltiNo, 1, 3);
    choice->setColumnStretch(1, 1);

    FrameOutStanding = new QGroupBox(QStringLiteral("OutStanding Lots"), this);
    FrameOutStanding->setObjectName(QStringLiteral("FrameOutStanding"));
    optPending = Option(FrameOutStanding, "optPending", QStringLiteral("Pe&nding"));
    optCleared = Option(FrameOutStanding, "optCleared", QStringLiteral("&Cleared"));
    optOutStandingBoth = Option(FrameOutStanding, "optOutStandingBoth", QStringLiteral("&Both"));
    auto* outstanding = new QHBoxLayout(FrameOutStanding);
    for (QRadioButton* o : { optPending, optCleared, optOutStandingBoth })
        outstanding->addWidget(o);
    outstanding->addStretch();

    cmdReport = EnterButton(this, QStringLiteral("&Reports"), "cmdReport");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");
    auto* buttons = new QHBoxLayout;
    // Without EditingEntry both FrameOnline and cmdOnline stay null, so other code has to test
    // cmdOnline before using it.
    if (kind_.EditingEntry) {
        FrameOnline = new QGroupBox(QStringLiteral("Online Editing"), this);
        FrameOnline->setObjectName(QStringLiteral("FrameOnline"));
        cmdOnline = EnterButton(FrameOnline, QStringLiteral("&Editing Entry"), "cmdOnline");
        auto* online = new QHBoxLayout(FrameOnline);
        online->addWidget(cmdOnline);
        buttons->addWidget(FrameOnline);
    }
    buttons->addStretch();
    buttons->addWidget(cmdReport, 0, Qt::AlignBottom);
    buttons->addWidget(cmdExit, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrameDates);
    layout->addWidget(FrameSorting);
    layout->addWidget(FrameChoice);
    layout->addWidget(FrameOutStanding);
    layout->addLayout(buttons);

    // Tab order, from the top frame to the bottom one. It is a growing list because the editing
    // button, where there is one, comes before Reports.
    std::vector<QWidget*> order { dtFrom->Editor(), dtTo->Editor(), optPartyWise, optDateWise, optItemWise,
        optLotWise, optAllParticularParty, optAllParticularPartyGroup, optAllParticularLot, optAllDesignNo,
        dbcPartyLot, dbcPaltiNo, optPending, optCleared, optOutStandingBoth };
    if (cmdOnline)
        order.push_back(cmdOnline);
    order.push_back(cmdReport);
    order.push_back(cmdExit);
    SetTabChain(order.data(), order.size());

    // Enter: dates, the choice, its palti when it takes one, then Reports.
    keys_ = new FieldOrder(this);
    keys_->SetOrder({ dtFrom->Editor(), dtTo->Editor(), dbcPartyLot, dbcPaltiNo });
    // A refused text ends the step at once, leaving the focus where InvalidEntry put it. After a
    // good one the palti box is tried, and Reports takes the focus when that box cannot, as with
    // Party and Party Group, where it is disabled.
    keys_->SetEnterStep(dbcPartyLot, [this] {
        if (CheckPartyLot() && !FieldOrder::FocusIfAble(dbcPaltiNo))
            cmdReport->setFocus();
    });
    keys_->SetAfterLast([this] { cmdReport->setFocus(); });
    dbcPartyLot->installEventFilter(this);
    // In an editable combo a click in the text reaches the line edit and a click on the arrow
    // reaches the combo, so both are watched.
    dbcPaltiNo->installEventFilter(this);
    dbcPaltiNo->lineEdit()->installEventFilter(this);
}

bool LotRegisterReportForm::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == dbcPartyLot && event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Opening the list or another window takes the focus for a moment; Reports checks the
            // box itself and Exit leaves without a check.
            const QWidget* next = QApplication::focusWidget();
            // By the time FocusOut arrives Qt has already recorded the new focus widget, so `next`
            // can be compared with the two buttons. The check waits for a zero timer because its
            // message and its setFocus must not run inside a focus change that is still under way.
            // A hidden window is not checked, as the message would appear for a window the user
            // has left.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && next != cmdReport
                && next != cmdExit && isVisible())
                QTimer::singleShot(0, this, GuardedCall(this, [this] { CheckPartyLot(); }));
        } else if ((watched == dbcPaltiNo || watched == dbcPaltiNo->lineEdit())
            && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)) {
            // The lot may have been typed or changed since the last fill, so its paltis are read
            // again just before the user can open the list.
            if (optAllParticularLot->isChecked())
                GuardUi(kind_.Caption, [this] { FillPaltiCombo(); });
        }
        // The event is passed on in every case: the filter only watches and takes nothing away
        // from the boxes.
        return QWidget::eventFilter(watched, event);
    });
}

void LotRegisterReportForm::ChoiceOptionClicked(Choice choice)
{
    // Must come before the refill, because FillPartyLotCombo keeps the text it finds: a party's
    // name would otherwise stay in the box above a list of lot numbers.
    dbcPartyLot->setEditText(QString());
    GuardUi(kind_.Caption, [this] { FillPartyLotCombo(); });
    switch (choice) {
    case Choice::Party:
    case Choice::PartyGroup:
        // A palti goes with a lot or a design only. Disabling the box is what takes it out of the
        // report, since Choices and Report read it only while it is enabled.
        dbcPaltiNo->setEditText(QString());
        dbcPaltiNo->setEnabled(false);
        break;
    case Choice::LotNo:
        dbcPaltiNo->setEnabled(true);
        // The choice box is empty at this point, so PaltiList returns nothing and this clears the
        // paltis of a lot chosen earlier. They are read again when the palti box is entered.
        GuardUi(kind_.Caption, [this] { FillPaltiCombo(); });
        break;
    case Choice::DesignNo:
        // Here the palti is typed: FillPaltiCombo does nothing outside Lot No., so no list is read
        // for a design.
        dbcPaltiNo->setEnabled(true);
        break;
    }
}

// This and the two readers below test every button of their group except the opening one, which is
// the answer when no other is checked: Party, Pending and Party Wise. A new option needs a test
// here, or it would be taken for the opening one.
LotRegisterFill::Choice LotRegisterReportForm::ChoiceKind() const
{
    if (optAllParticularPartyGroup->isChecked())
        return Choice::PartyGroup;
    if (optAllParticularLot->isChecked())
        return Choice::LotNo;
    if (optAllDesignNo->isChecked())
        return Choice::DesignNo;
    return Choice::Party;
}

LotRegisterFill::Rounds LotRegisterReportForm::RoundsShown() const
{
    if (optCleared->isChecked())
        return LotRegisterFill::Rounds::Cleared;
    if (optOutStandingBoth->isChecked())
        return LotRegisterFill::Rounds::Both;
    return LotRegisterFill::Rounds::Pending;
}

LotRegisterReport::Sorting LotRegisterReportForm::SortingOn() const
{
    if (optDateWise->isChecked())
        return LotRegisterReport::Sorting::DateWise;
    if (optItemWise->isChecked())
        return LotRegisterReport::Sorting::ItemWise;
    if (optLotWise->isChecked())
        return LotRegisterReport::Sorting::LotWise;
    return LotRegisterReport::Sorting::PartyWise;
}

// Takes the option from the buttons and not from an argument, so the new button must already be
// checked. That holds in the toggled handlers, as Qt sends the signal after the change.
void LotRegisterReportForm::FillPartyLotCombo()
{
    SetList(
        dbcPartyLot, kind_.ChoiceList(State().CompanyConnection, ChoiceKind()), dbcPartyLot->currentText());
}

void LotRegisterReportForm::FillPaltiCombo()
{
    if (!optAllParticularLot->isChecked())
        return;
    // The lot's text is used as it stands, even before it is checked. A lot that is not in the
    // table gives an empty list, while the palti already typed stays in its box.
    SetList(dbcPaltiNo, LotRegisterReport::PaltiList(State().CompanyConnection, dbcPartyLot->currentText()),
        dbcPaltiNo->currentText());
}

void LotRegisterReportForm::InvalidEntry(QWidget* box)
{
    MsgBox(LotRegisterReport::InvalidEntry, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Report"));
    box->setFocus();
}

bool LotRegisterReportForm::CheckPartyLot()
{
    const QString text = dbcPartyLot->currentText();
    if (text.isEmpty())
        return true;
    // MatchFixedString compares the whole text without regard to case: "abc" finds "ABC", but "AB"
    // does not. The list's spelling then replaces the typed one, so that Choices passes on the
    // name as the database has it.
    const int found = dbcPartyLot->findText(text, Qt::MatchFixedString);
    if (found >= 0) {
        dbcPartyLot->setEditText(dbcPartyLot->itemText(found));
        return true;
    }
    // One box at a time: the message takes the focus, which must not ask again.
    if (checking_)
        return false;
    checking_ = true;
    InvalidEntry(dbcPartyLot);
    checking_ = false;
    return false;
}

LotRegisterFill::Options LotRegisterReportForm::Choices() const
{
    LotRegisterFill::Options o;
    o.Query = kind_.Query;
    o.ChoiceKind = ChoiceKind();
    o.ChoiceText = dbcPartyLot->currentText();
    // A disabled box leaves Palti unset. The result of ReadPalti is not looked at here; Report
    // reads the same text beforehand and stops if that fails.
    if (dbcPaltiNo->isEnabled())
        LotRegisterFill::ReadPalti(dbcPaltiNo->currentText(), o.Palti);
    o.State = RoundsShown();
    o.From = dtFrom->Value();
    o.To = dtTo->Value();
    return o;
}

// Fills the table directly, without the in-use column and the date check that Report puts into its
// job.
void LotRegisterReportForm::Filltbl_TempDygIIFmt1LotRegister()
{
    LotRegisterFill::Run(State().CompanyConnection, Choices());
}

// Checks belong between BeginValidation and Passed; a further rule for the window would be added
// there. Report does not call this but repeats the date check within its job, on its own copy of
// the dates.
bool LotRegisterReportForm::ValidateReport()
{
    Runner.BeginValidation();
    Runner.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    return Runner.Passed();
}

bool LotRegisterReportForm::VerifyTempTableInUse()
{
    return TempTableClaim::IsFree(State().CompanyConnection, LotRegisterFill::InUseColumn);
}

// Sends SubHeaderText as it stands, so the member must be set first, as Report's Prepare step
// does.
void LotRegisterReportForm::GetSubHeader()
{
    Runner.GetSubHeader(SubHeaderText, 1);
}

void LotRegisterReportForm::Report()
{
    // The choice and the palti are read before anything is claimed.
    if (!CheckPartyLot())
        return;
    std::optional<int> palti;
    // `palti` serves only to learn whether the text can be read; the value that reaches the fill
    // is read again by Choices.
    if (dbcPaltiNo->isEnabled() && !LotRegisterFill::ReadPalti(dbcPaltiNo->currentText(), palti)) {
        InvalidEntry(dbcPaltiNo);
        return;
    }
    // Taken once, so that the date check, the fill and the sub-header all work from the same
    // values.
    const LotRegisterFill::Options options = Choices();
    ReportJob job;
    job.Caption = kind_.Caption;
    job.TempTableColumn = LotRegisterFill::InUseColumn;
    job.ValidateBeforeFill = true;
    // The steps hold `options` by reference, so they may be called only while this method is
    // running, that is, within Runner.Run.
    job.Validate = [&options](ReportRunner& r) { r.CheckDateOrder(options.From, options.To); };
    job.Fill = [&options](const Database& db) { LotRegisterFill::Run(db, options); };
    job.Prepare = [this, &options](ReportRunner& r) {
        SubHeaderText
            = LotRegisterReport::SubHeader(options.ChoiceText, options.From, options.To, options.State);
        GetSubHeader();
        const LotRegisterReport::Sorting sorting = SortingOn();
        // The question is put for Party Wise alone, because the test before || already settles the
        // other sortings; they pass true, which ReportFile ignores. In the lot register, Party
        // Wise answered with No previews 119.rpt, and Lot Wise previews 120.rpt without asking.
        const bool detail = sorting != LotRegisterReport::Sorting::PartyWise
            || MsgBox(LotRegisterReport::DetailQuestion, MsgButtons::YesNo, MsgIcon::Question,
                   LotRegisterReport::DetailTitle, 1)
                == MsgResult::Yes;
        r.SetReportFile(kind_.ReportFile(sorting, detail));
    };
    Runner.Run(job);
}
