/*
 * Collects the choices for an outstanding report on one book and runs it for the open company or
 * for several of the same year. The option handlers keep each other in step: SelectionClicked and
 * AllPartiesClicked put the bill days back to all, and ticking a party checks Option1.
 * ReturnSelectedItems carries the ticks to State().Selection, while SelectiveFlag says whether the
 * report is limited to them. Report copies the choices into locals for the job's steps. Book and
 * dates shape the fill; parties, days, agent and ref name act later, through the selection
 * formula.
 */
#include "finalaccounts/frmOutStandingDueReports.h"

#include "books/LedgerChoices.h"
#include "common/ChosenNames.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ProposedDate.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A label and its box side by side in a frame's row.
void AddLabelled(QHBoxLayout* row, QWidget* parent, const QString& label, QWidget* box)
{
    // Only the box gets a stretch, so spare width goes to it and not to the label.
    row->addWidget(new QLabel(label, parent));
    row->addWidget(box, 1);
}

} // namespace

// book_ is a pointer to the entry that ForBook picks, kept for the window's life: a later change
// of the OutstandingBook setting does not reach an open window, and the entry has to outlive it.
frmOutStandingDueReports::frmOutStandingDueReports()
    : book_(&OutStandingDueReports::ForBook(State().Params.OutstandingBook))
{
    setObjectName(QStringLiteral("frmOutStandingDueReports"));
    setWindowTitle(QStringLiteral("OutStanding"));
    BuildLayout();

    const CompanyContext& c = State().Company;
    Runner.LoadDefaults(nullptr, dtTo);
    dtAsOn->SetValue(c.CompanyToDate);
    dtDueAsOn->SetValue(ProposedDate::Today(State().Company));
    // The option handlers are not connected yet, so checking these buttons sets nothing off;
    // SelectionClicked and DaysClicked are called by hand below to bring the enabled states into
    // line.
    optOutStanding->setChecked(true);
    optPartyWise->setChecked(true);
    optNameWise->setChecked(true);
    optLedgerBalYes->setChecked(true);
    optMultiNo->setChecked(true);
    optSelected->setChecked(true);
    OptAllBill->setChecked(true);
    SelectionClicked();
    DaysClicked();

    setWindowTitle(book_->Caption);
    lblTitle->setText(book_->Caption);
    lblAsOn->setText(book_->AsOnLabel);
    // A book without an agent source has no use for the box, and Report takes the agent as empty
    // while it is disabled.
    dbcAgent->setEnabled(!book_->AgentSource.isEmpty());
    dbcAgent->SetLeaveCheck(OutStandingDueReports::InvalidAgent, QStringLiteral("Report"));
    dbcRefBy->SetLeaveCheck(OutStandingDueReports::InvalidRefName, QStringLiteral("Report"));
    // The agent and ref name lists are set first and their boxes emptied; AllPartiesClicked comes
    // last and fills the party list.
    ReadListsWhenShown(windowTitle(), [this] {
        const Database& db = State().CompanyConnection;
        dbcAgent->SetList(OutStandingDueReports::Agents(db, *book_));
        dbcRefBy->SetList(OutStandingDueReports::RefByNames(db));
        dbcAgent->SetText(QString());
        dbcRefBy->SetText(QString());
        AllPartiesClicked();
    });

    // clicked answers the user and not a setChecked from code, so handlers that check other
    // buttons do not set each other off.
    for (QRadioButton* o : { optOutStanding, optDue, optAll })
        Connect(o, &QRadioButton::clicked, this, [this] { SelectionClicked(); });
    Connect(optNameWise, &QRadioButton::clicked, this,
        [this] { GuardUi(windowTitle(), [this] { AllPartiesClicked(); }); });
    // Marks the report as limited before any name is ticked.
    Connect(Option1, &QRadioButton::clicked, this, [this] { SelectiveFlag = QStringLiteral("YES"); });
    // The two buttons exclude each other, so toggled on this one also tells of a move to the
    // other.
    Connect(optSelected, &QRadioButton::toggled, this, [this] { SetSelectionMode(); });
    Connect(OptAllBill, &QRadioButton::clicked, this, [this] { DaysClicked(); });
    Connect(OptSelectDays, &QRadioButton::clicked, this, [this] {
        // DaysClicked has to come first: it enables the box, and a disabled box cannot take the
        // focus.
        DaysClicked();
        txtFromDays->setFocus();
    });
    Connect(txt1, &QLineEdit::textChanged, this, [this] { GuardUi(windowTitle(), [this] { FillList(); }); });
    Connect(List1, &QListWidget::itemChanged, this, [this] { ReturnSelectedItems(); });
    for (QLineEdit* days : { txtFromDays, txtToDays })
        Connect(days, &QLineEdit::textEdited, this, [days](const QString& text) {
            // textEdited comes from the user's editing only, so the setText below does not call
            // this again. A text that comes back empty becomes 0, and the box is rewritten only
            // when something changed, as setText moves the cursor to the end.
            QString kept = OutStandingDueReports::DaysAfterChange(text);
            if (kept.isEmpty())
                kept = QStringLiteral("0");
            if (kept != text)
                days->setText(kept);
        });
    // An agent stands for its parties: it replaces a choice of parties.
    Connect(dbcAgent, &DataCombo::Left, this, [this] {
        if (!dbcAgent->Text().trimmed().isEmpty()) {
            // Checking the button from code raises no clicked, so AllPartiesClicked is called
            // directly.
            optNameWise->setChecked(true);
            GuardUi(windowTitle(), [this] { AllPartiesClicked(); });
        }
    });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

// Makes the widgets, their layout, the tab chain and the Enter order. It needs to run before the
// constructor sets values or connects handlers, since the widget pointers are set here.
void frmOutStandingDueReports::BuildLayout()
{
    lblTitle = TitleLabel(this);

    FrameSelection = ChoiceFrame(this, QStringLiteral("Selection Criteria"), "FrameSelection",
        { { optOutStanding, QStringLiteral("O&utStanding"), "optOutStanding" },
            { optDue, QStringLiteral("&Due"), "optDue" }, { optAll, QStringLiteral("&All"), "optAll" } });
    dtDueAsOn = NamedDate(FrameSelection, "dtDueAsOn");
    AnyDate(dtDueAsOn, QStringLiteral("Due As On Date"));
    AddLabelled(static_cast<QHBoxLayout*>(FrameSelection->layout()), FrameSelection,
        QStringLiteral("Due AsOn :"), dtDueAsOn);

    FrameDate = Named(new QGroupBox(QStringLiteral("Select Date"), this), "FrameDate");
    dtTo = NamedDate(FrameDate, "dtTo");
    dtAsOn = NamedDate(FrameDate, "dtAsOn");
    AnyDate(dtTo, QStringLiteral("To Date"));
    AnyDate(dtAsOn, QStringLiteral("As On Date"));
    lblAsOn = Named(new QLabel(FrameDate), "lblAsOn");
    auto* dates = new QHBoxLayout(FrameDate);
    AddLabelled(dates, FrameDate, QStringLiteral("UpTo Bill Date :"), dtTo);
    dates->addSpacing(12);
    dates->addWidget(lblAsOn);
    dates->addWidget(dtAsOn, 1);

    FrameCriteria = ChoiceFrame(this, QStringLiteral("Select Criteria"), "FrameCriteria",
        { { optPartyWise, QStringLiteral("&Party Wise"), "optPartyWise" } });
    FrameSorting = ChoiceFrame(this, QStringLiteral("Select Sorting By"), "FrameSorting",
        { { optNameWise, QStringLiteral("All Part&ies"), "optNameWise" },
            { Option1, QStringLiteral("Sele&cted Parties"), "Option1" } });
    FrameLedgerBal = ChoiceFrame(this, QStringLiteral("Display Ledger Balance"), "FrameLedgerBal",
        { { optLedgerBalYes, QStringLiteral("&Yes"), "optLedgerBalYes" },
            { optLedgerBalNo, QStringLiteral("N&o"), "optLedgerBalNo" } });
    // N and O are taken (Not Selected, the ledger balance's No): this No is reached by the frame's key.
    FrameMulti = ChoiceFrame(this, QStringLiteral("&Multi Company OutStanding"), "FrameMulti",
        { { optMultiNo, QStringLiteral("No"), "optMultiNo" },
            { optMultiYes, QStringLiteral("Y&es"), "optMultiYes" } });

    FrameInterest
        = Named(new QGroupBox(QStringLiteral("Enter Interest Rate Per Year"), this), "FrameInterest");
    txtInterestRate = Named(new QLineEdit(FrameInterest), "txtInterestRate");
    AddLabelled(
        new QHBoxLayout(FrameInterest), FrameInterest, QStringLiteral("Rate in % :"), txtInterestRate);
    FrameAgent = Named(new QGroupBox(QStringLiteral("Select Particular Agent Name"), this), "FrameAgent");
    dbcAgent = Named(new DataCombo(FrameAgent), "dbcAgent");
    AddLabelled(new QHBoxLayout(FrameAgent), FrameAgent, QStringLiteral("Agent Name :"), dbcAgent);
    FrameRefBy = Named(new QGroupBox(QStringLiteral("Select Particular Ref By Name"), this), "FrameRefBy");
    dbcRefBy = Named(new DataCombo(FrameRefBy), "dbcRefBy");
    AddLabelled(new QHBoxLayout(FrameRefBy), FrameRefBy, QStringLiteral("Ref By Name :"), dbcRefBy);

    FrameDays = ChoiceFrame(this, QStringLiteral("Select Above Bill Days Between"), "FrameDays",
        { { OptAllBill, QStringLiteral("A&ll"), "OptAllBill" },
            { OptSelectDays, QStringLiteral("Selec&t Days"), "OptSelectDays" } });
    txtFromDays = Named(new QLineEdit(FrameDays), "txtFromDays");
    txtToDays = Named(new QLineEdit(FrameDays), "txtToDays");
    for (QLineEdit* days : { txtFromDays, txtToDays }) {
        days->setAlignment(Qt::AlignRight);
        days->setMaximumWidth(Twips(900));
    }
    // As with the other choice frames, the cast relies on ChoiceFrame laying its options out in a
    // horizontal row, which the two boxes join.
    auto* dayRow = static_cast<QHBoxLayout*>(FrameDays->layout());
    AddLabelled(dayRow, FrameDays, QStringLiteral("From :"), txtFromDays);
    AddLabelled(dayRow, FrameDays, QStringLiteral("To :"), txtToDays);

    // The list, its filter and the two mode buttons come from LedgerChoices and must exist before
    // the tab chain and the field order below name them.
    const LedgerChoices::AccountList accounts
        = LedgerChoices::MakeAccountList(this, optSelected, optNotSelected);
    FrameList = accounts.Frame;
    txt1 = accounts.Filter;
    List1 = accounts.List;
    FrameReportOn = accounts.ReportOn;

    auto* options = new QGridLayout;
    options->addWidget(FrameCriteria, 0, 0);
    options->addWidget(FrameSorting, 0, 1);
    options->addWidget(FrameLedgerBal, 1, 0);
    options->addWidget(FrameMulti, 1, 1);
    QHBoxLayout* buttons = ReportButtons(this, cmdReport, cmdExit);
    auto* left = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*> { FrameSelection, FrameDate })
        left->addWidget(w);
    left->addLayout(options);
    for (QWidget* w : std::initializer_list<QWidget*> { FrameInterest, FrameAgent, FrameRefBy, FrameDays })
        left->addWidget(w);
    LedgerChoices::LayOutPage(this, lblTitle, left, buttons, accounts);

    QWidget* order[] = { optOutStanding, optDue, optAll, dtDueAsOn->Editor(), dtTo->Editor(),
        dtAsOn->Editor(), optPartyWise, optNameWise, Option1, optLedgerBalYes, optLedgerBalNo, optMultiNo,
        optMultiYes, txtInterestRate, dbcAgent, dbcRefBy, OptAllBill, OptSelectDays, txtFromDays, txtToDays,
        txt1, List1, optSelected, optNotSelected, cmdReport, cmdExit };
    SetTabChain(order, std::size(order));
    keys_ = new FieldOrder(this);
    // A shorter path than the tab chain: the option buttons are left out, and so are the day
    // boxes, whose Enter is handled in eventFilter.
    keys_->SetOrder({ dtTo->Editor(), dtAsOn->Editor(), txtInterestRate, dbcAgent, dbcRefBy, txt1, List1 });
    keys_->SetAfterLast([this] { cmdReport->setFocus(); });
    // txt1 needs its events offered to LedgerChoices first, and the day boxes need their own
    // handling of focus and Enter.
    for (QWidget* w : std::initializer_list<QWidget*> { txt1, txtFromDays, txtToDays })
        w->installEventFilter(this);
}

OutStandingDueReports::Selection frmOutStandingDueReports::CurrentSelection() const
{
    // OutStanding is what remains when neither of the other two is checked, so there is an answer
    // even with no button checked.
    if (optDue->isChecked())
        return OutStandingDueReports::Selection::Due;
    return optAll->isChecked() ? OutStandingDueReports::Selection::All
                               : OutStandingDueReports::Selection::OutStanding;
}

void frmOutStandingDueReports::SelectionClicked()
{
    const OutStandingDueReports::Selection s = CurrentSelection();
    dtDueAsOn->setEnabled(s == OutStandingDueReports::Selection::Due);
    // A range of days left from an earlier choice is taken back before its button may be disabled.
    // setChecked raises no clicked, so DaysClicked is called at the end to make the boxes follow.
    OptAllBill->setChecked(true);
    OptAllBill->setEnabled(s == OutStandingDueReports::Selection::OutStanding);
    OptSelectDays->setEnabled(s == OutStandingDueReports::Selection::OutStanding);
    DaysClicked();
}

void frmOutStandingDueReports::AllPartiesClicked()
{
    // Without this mark Report passes no party filter, whatever was ticked before.
    SelectiveFlag.clear();
    OptAllBill->setChecked(true);
    OptAllBill->setEnabled(true);
    OptSelectDays->setEnabled(true);
    DaysClicked();
    FillList();
}

void frmOutStandingDueReports::DaysClicked()
{
    // Disabling the boxes leaves their numbers in place; Report asks OptSelectDays whether the
    // range counts.
    const bool days = OptSelectDays->isChecked();
    txtFromDays->setEnabled(days);
    txtToDays->setEnabled(days);
}

void frmOutStandingDueReports::SetSelectionMode()
{
    LedgerChoices::SetSelectionMode(optSelected->isChecked());
}

void frmOutStandingDueReports::FillList()
{
    LedgerChoices::FillList(
        List1, OutStandingDueReports::Parties(State().CompanyConnection, *book_, txt1->text()));
    // Applied again after the fill, so the mode shown by the buttons also holds for the new list.
    SetSelectionMode();
}

QStringList frmOutStandingDueReports::ListedParties() const
{
    return LedgerChoices::ListedNames(List1);
}

void frmOutStandingDueReports::ReturnSelectedItems()
{
    // The ticks are handed over first, because the count tested below is read from
    // State().Selection.
    LedgerChoices::ReturnSelectedItems(List1);
    // Cleared before the test, so that unticking the last name also takes the mark away.
    SelectiveFlag.clear();
    if (State().Selection.SelectedItemCount > 0) {
        SelectiveFlag = QStringLiteral("YES");
        // This raises no clicked, so the flag is set above and not by Option1's own handler.
        Option1->setChecked(true);
    }
}

bool frmOutStandingDueReports::ValidateReport()
{
    Runner.BeginValidation();
    // The flag can be YES with a count of zero when Option1 was clicked and no name ticked; a
    // report on all parties passes whatever the count.
    if (SelectiveFlag == QStringLiteral("YES") && State().Selection.SelectedItemCount == 0)
        Runner.Fail(OutStandingDueReports::NoPartiesSelected);
    return Runner.Passed();
}

void frmOutStandingDueReports::LeaveToDays()
{
    // Both boxes are rewritten as the numbers read from them, so what is compared next is also
    // what is shown.
    for (QLineEdit* days : { txtFromDays, txtToDays })
        days->setText(QString::number(OutStandingDueReports::DaysOf(days->text())));
    // From 30 and To 15 brings the message and puts the focus back in the To box; equal numbers
    // pass, giving a range of one day count.
    if (OutStandingDueReports::DaysOf(txtToDays->text())
        < OutStandingDueReports::DaysOf(txtFromDays->text())) {
        MsgBox(OutStandingDueReports::DaysOrderMessage);
        txtToDays->setFocus();
    }
}

bool frmOutStandingDueReports::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        // An event that FilterKey takes ends here; the others go on to the base class below.
        if (watched == txt1 && LedgerChoices::FilterKey(this, List1, event))
            return true;
        auto* days = qobject_cast<QLineEdit*>(watched);
        // txt1 is a line edit as well, so the cast alone does not single out the day boxes.
        if (days && (days == txtFromDays || days == txtToDays)) {
            if (event->type() == QEvent::FocusIn) {
                // On entry a zero is cleared away, so typing starts in an empty box. An empty box
                // is given 0 and cleared again, while 30 stays as it is.
                if (days->text().isEmpty())
                    days->setText(QStringLiteral("0"));
                if (OutStandingDueReports::DaysOf(days->text()) == 0)
                    days->clear();
            } else if (LeftForTheWindow(event)) {
                // The order of the two numbers is checked only on leaving the To box, as the From
                // box is usually filled before it. The enabled and visible tests keep the message
                // away while the box is disabled or the window is hidden; in those cases the text
                // is only rewritten as a number.
                if (days == txtToDays && days->isEnabled() && isVisible())
                    LeaveToDays();
                else
                    days->setText(QString::number(OutStandingDueReports::DaysOf(days->text())));
            } else if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    // Enter goes from the From box to the To box and from there to the Report
                    // button. The cast gives both branches one pointer type, which the conditional
                    // needs.
                    FieldOrder::FocusIfAble(
                        days == txtFromDays ? static_cast<QWidget*>(txtToDays) : cmdReport);
                    return true;
                }
            }
        }
        // Focus changes are only watched: they go on from here, so the boxes still handle them.
        return QWidget::eventFilter(watched, event);
    });
}

void frmOutStandingDueReports::Report()
{
    const OutStandingDueReports::BookInfo& book = *book_;
    // The choices are copied before the run, so the fill, the headings and the selection formula
    // all describe one state of the window.
    const OutStandingDueReports::Selection selection = CurrentSelection();
    const QDate to = dtTo->Value();
    const QDate asOn = dtAsOn->Value();
    const QDate dueAsOn = dtDueAsOn->Value();
    const OutStandingFill::Limits limits = OutStandingDueReports::LimitsOf(selection, asOn, to, dueAsOn);
    const bool multi = optMultiYes->isChecked();
    const bool ledgerBal = optLedgerBalYes->isChecked();
    // Turns the typed yearly rate into a daily one, as text, since it is written straight into a
    // formula below.
    const QString rate = OutStandingDueReports::InterestRatePerDay(txtInterestRate->text());
    const bool selective = SelectiveFlag == QStringLiteral("YES");
    const ChosenNames chosen = ChosenNames::FromSelection(State().Selection);
    OutStandingDueReports::Filters filters;
    // Points at the local chosen, so the filters are good only inside this method; null is passed
    // when the report is not limited to chosen parties.
    filters.Parties = selective ? &chosen : nullptr;
    // A range counts only while its button is enabled as well as checked; the two numbers are
    // passed along either way.
    filters.Days = OptSelectDays->isChecked() && OptSelectDays->isEnabled();
    filters.FromDays = OutStandingDueReports::DaysOf(txtFromDays->text());
    filters.ToDays = OutStandingDueReports::DaysOf(txtToDays->text());
    filters.Agent = dbcAgent->isEnabled() ? dbcAgent->Text() : QString();
    filters.RefBy = dbcRefBy->Text();
    // Written by the multi-company fill and read in AfterRun, so it has to live outside both.
    QStringList leftOut;

    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = OutStandingFill::InUseColumn;
    job.ValidateBeforeFill = true;
    job.ValidationTitle = OutStandingDueReports::ReportTitle;
    job.Validate = [this](ReportRunner&) { ValidateReport(); };
    // Each company's password, where it keeps one, is asked before the fill locks anything.
    OtherCompanyRights rights(State().CompanyListConnection, State().Company.CompanyFolderName,
        OtherCompanyRights::ByPasswordBox(OtherCompanyRights::Work::Read), OtherCompanyRights::Work::Read);
    std::vector<OutStandingFill::Company> companies;
    // The asking step is set for a multi-company report only, so one on the open company alone
    // asks for no other company's password.
    if (multi)
        job.AskBeforeFill = [&] {
            // The fill uses this same list, so the companies asked about are the ones gathered
            // from.
            companies = OutStandingFill::YearCompanies(CopyMasterToSameYearCompanies::OriginOf(State()));
            rights.AskFirst(OutStandingFill::FoldersOf(companies));
        };
    job.Fill = [&](const Database& db) {
        const QDate today = Clock::Today();
        // The single-company fill ends here with leftOut still empty, so AfterRun has no company
        // to name.
        if (!multi) {
            OutStandingFill::Fill(db, book.Book, limits, State().CompanyName, today);
            return;
        }
        leftOut = OutStandingFill::FillMulti(
            db, companies, State().Company.CompanyFolderName, book.Book, limits, today, rights)
                      .LeftOut;
    };
    job.Prepare = [&](ReportRunner& r) {
        // The formulas set here take slots 1 to 6, each once, and all lie within the range that is
        // cleared after the run.
        r.GetSubHeaderMain(book.Caption, 1);
        r.GetSubHeader(OutStandingDueReports::SubHeader(book, selection, to, asOn, dueAsOn), 2);
        r.SetFormula(3, QStringLiteral("RecPayDate"), book.RecPayDate);
        r.SetFormula(4, QStringLiteral("RecPayAmt"), book.RecPayAmt);
        r.SetFormula(
            5, QStringLiteral("DisplayLedgerBal"), OutStandingDueReports::DisplayLedgerBal(book, ledgerBal));
        // Here the name and the value go in as one text: a rate of 0.05 would give
        // InterestRate=0.05.
        r.Control.SetFormula(6, QStringLiteral("InterestRate=") + rate);
        r.SetReportFile(OutStandingDueReports::ReportFile);
        r.Control.SetSortField(0, QStringLiteral("+{tbl_TempOutStandingSalPur.AccName}"));
        r.Control.SelectionFormula = OutStandingDueReports::SelectionFormula(filters);
    };
    job.AfterRun = [&](ReportRunner& r) {
        r.Control.ClearFormulas(1, 100);
        if (!leftOut.isEmpty())
            MsgBox(QStringLiteral("Not Included From These Companies Of The Same Year :\r\n\r\n")
                    + leftOut.join(QStringLiteral("\r\n")),
                MsgButtons::Ok, MsgIcon::Information, OutStandingDueReports::ReportTitle);
    };
    // The steps capture this method's locals by reference, so the job is good only until Report
    // returns.
    Runner.Run(job);
    // A refused or failed run empties the formulas all the same.
    Runner.Control.ClearFormulas(1, 100);
}
