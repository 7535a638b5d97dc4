/*
 * Gathers the period, books, parties and print options for one report kind, then hands
 * ReportRunner a job whose callbacks fill a temporary table, check it and choose the report file
 * or print plain text. The kind is looked up once, as the window is built, and decides what the
 * book options mean. Selections travel through the program-wide State().Selection: the dialog
 * leaves its choice there, and the window copies it into its own book or party list. The shared
 * count is still consulted when focus leaves a selection button and when the report is checked.
 */
#include "books/frmSalePurchaseBookReport.h"

#include "books/LedgerChoices.h"
#include "books/SalePurBook.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/PlainTextPrintout.h"
#include "common/ReportRunner.h"
#include "common/TempTableClaim.h"
#include "common/WindowParts.h"
#include "common/frmMultipleSelection.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// These two tags go with a selection from the button click to GetSelectiveData, where they decide
// which of the window's lists receives it.
const QString BookList = QStringLiteral("Book");
const QString PartyList = QStringLiteral("Party");

// An option alone in its frame, left unchosen.
void Clear(QRadioButton* o)
{
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so exclusivity is
    // lifted for the change and restored afterwards.
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
}

} // namespace

frmSalePurchaseBookReport::frmSalePurchaseBookReport()
    : kind_(SalePurBook::FindKind(State().Params.ReportKind))
{
    setObjectName(QStringLiteral("frmSalePurchaseBookReport"));
    setWindowTitle(QStringLiteral("Report"));
    BuildLayout();

    Runner.LoadDefaults(dtFrom, dtTo);
    // The defaults come before ApplyKind, which adds the general purchase choice on top of them.
    optPiecesRateYes->setChecked(true);
    optPartyAmtYes->setChecked(true);
    optDefaultBook->setChecked(true);
    optAllParites->setChecked(true);
    optWinPrint->setChecked(true);
    ApplyKind();
    // This comes after ApplyKind and reads the database for the default book's name, hence the
    // guard.
    GuardUi(windowTitle(), [this] { GetDefaultBookCodeAndName(); });

    // A radio button's clicked signal does not fire on setChecked, so code that returns to the
    // default book must also call GetDefaultBookCodeAndName itself, as LeaveSelectiveBook does.
    Connect(optDefaultBook, &QRadioButton::clicked, this, [this] { GetDefaultBookCodeAndName(); });
    Connect(cmdSelectiveBook, &QPushButton::clicked, this, [this] { ShowSelection(BookList); });
    Connect(cmdSelectiveParties, &QPushButton::clicked, this, [this] { ShowSelection(PartyList); });
    Connect(cmdSaleStatementPrepress, &QPushButton::clicked, this, [this] { OpenSaleStatement(); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    dtFrom->Editor()->setFocus();
}

void frmSalePurchaseBookReport::BuildLayout()
{
    lblTitle = TitleLabel(this);
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    ReportRunner::DatesInYear(dtFrom, dtTo); // the year's dates only, as the report's rules hold them
    dtFrom->Editor()->setObjectName(QStringLiteral("dtFrom"));
    dtTo->Editor()->setObjectName(QStringLiteral("dtTo"));
    FramePiecesRate = ChoiceFrame(this, QStringLiteral("P&ieces / Rate Columns Required"), "FramePiecesRate",
        { { optPiecesRateYes, QStringLiteral("Yes"), "optPiecesRateYes" },
            { optPiecesRateNo, QStringLiteral("No"), "optPiecesRateNo" } });
    FramePartyAmt = ChoiceFrame(this, QStringLiteral("Party A&mount Required"), "FramePartyAmt",
        { { optPartyAmtYes, QStringLiteral("Yes"), "optPartyAmtYes" },
            { optPartyAmtNo, QStringLiteral("No"), "optPartyAmtNo" } });

    FrameBook = Named(new QGroupBox(QStringLiteral("Select Book Code"), this), "FrameBook");
    optDefaultBook = Named(new QRadioButton(QStringLiteral("De&fault Book"), FrameBook), "optDefaultBook");
    optAllBook = Named(new QRadioButton(QStringLiteral("All &Books"), FrameBook), "optAllBook");
    lblDefaultCode = Named(new QLabel(QStringLiteral("Default Code :"), FrameBook), "lblDefaultCode");
    lblDefaultName = Named(new QLabel(QStringLiteral("Default Name :"), FrameBook), "lblDefaultName");
    txtDefultBookCode = Named(new QLineEdit(FrameBook), "txtDefultBookCode");
    txtDefaultBookName = Named(new QLineEdit(FrameBook), "txtDefaultBookName");
    ShowOnly(txtDefultBookCode);
    ShowOnly(txtDefaultBookName);
    txtDefultBookCode->setMaximumWidth(80);
    txtDefaultBookName->setMinimumWidth(220);
    // Radio buttons exclude each other within one parent. This inner frame keeps optAllBookGenPur
    // apart from the optDefaultBook and optAllBook pair, so a general purchase report can hold a
    // Yes/No answer and a book choice at once.
    FrameAllBookGenPur = Named(new QGroupBox(FrameBook), "FrameAllBookGenPur");
    optAllBookGenPur
        = Named(new QRadioButton(QStringLiteral("All &Books"), FrameAllBookGenPur), "optAllBookGenPur");
    cmdSelectiveBook
        = EnterButton(FrameAllBookGenPur, QStringLiteral("&Selective Books"), "cmdSelectiveBook");
    auto* genPur = new QHBoxLayout(FrameAllBookGenPur);
    genPur->addWidget(optAllBookGenPur);
    genPur->addWidget(cmdSelectiveBook);
    genPur->addStretch();
    auto* book = new QGridLayout(FrameBook);
    book->addWidget(optDefaultBook, 0, 0);
    book->addWidget(lblDefaultCode, 0, 1);
    book->addWidget(txtDefultBookCode, 0, 2);
    book->addWidget(lblDefaultName, 1, 1);
    book->addWidget(txtDefaultBookName, 1, 2, 1, 2);
    book->addWidget(optAllBook, 2, 0);
    book->addWidget(FrameAllBookGenPur, 2, 1, 1, 3);
    book->setColumnStretch(3, 1);

    FrameParty = Named(new QGroupBox(QStringLiteral("Select Party Code"), this), "FrameParty");
    optAllParites = Named(new QRadioButton(QStringLiteral("&All Parties"), FrameParty), "optAllParites");
    cmdSelectiveParties
        = EnterButton(FrameParty, QStringLiteral("Selective &Parties"), "cmdSelectiveParties");
    auto* party = new QHBoxLayout(FrameParty);
    party->addWidget(optAllParites);
    party->addWidget(cmdSelectiveParties);
    party->addStretch();
    FramePrintType = ChoiceFrame(this, QStringLiteral("Print Type"), "FramePrintType",
        { { optWinPrint, QStringLiteral("&Windows-Based Print"), "optWinPrint" },
            { optDosPrint, QStringLiteral("&Dos-Based Print"), "optDosPrint" } });

    cmdReport = EnterButton(this, QStringLiteral("&Reports"), "cmdReport");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");
    cmdSaleStatementPrepress
        = EnterButton(this, QStringLiteral("&Sale Statement"), "cmdSaleStatementPrepress");

    auto* choices = new QHBoxLayout;
    choices->addWidget(FramePiecesRate);
    choices->addWidget(FramePartyAmt);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSaleStatementPrepress);
    buttons->addStretch();
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(FrameDate);
    page->addLayout(choices);
    page->addWidget(FrameBook);
    page->addWidget(FrameParty);
    page->addWidget(FramePrintType);
    page->addStretch(1);
    page->addLayout(buttons);

    QWidget* order[] = { dtFrom->Editor(), dtTo->Editor(), optPiecesRateYes, optPiecesRateNo, optPartyAmtYes,
        optPartyAmtNo, optDefaultBook, optAllBook, optAllBookGenPur, cmdSelectiveBook, optAllParites,
        cmdSelectiveParties, optWinPrint, optDosPrint, cmdReport, cmdExit, cmdSaleStatementPrepress };
    SetTabChain(order, std::size(order));
    // The two date editors have a key order of their own, and after the second one focus moves on
    // to the first of the print choices.
    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor() });
    keys->SetAfterLast([this] { optPiecesRateYes->setFocus(); });
    // eventFilter tells these three apart by pointer; a further widget needs both an entry here
    // and a branch there.
    for (QWidget* w : std::initializer_list<QWidget*> { optAllBook, cmdSelectiveBook, cmdSelectiveParties })
        w->installEventFilter(this);
}

// Fits the window to its kind. A missing kind is laid out like an ordinary book, keeps the title
// "Report" and has no sale statement button.
void frmSalePurchaseBookReport::ApplyKind()
{
    const bool prepress = State().Company.CurrentCompanyType == QLatin1String("Prepress");
    cmdSaleStatementPrepress->setVisible(kind_ && kind_->Key == QLatin1String("SaleBookReport") && prepress);
    const bool genPur = kind_ && kind_->GeneralPurchase();
    // For general purchases the outer pair stops choosing books and answers whether the expense
    // head is wanted: optDefaultBook is Yes, optAllBook is No. Books are then chosen by
    // optAllBookGenPur and the selection button, starting with all of them.
    if (genPur) {
        FrameBook->setTitle(QStringLiteral("&Expense Head Required"));
        optDefaultBook->setText(QStringLiteral("Yes"));
        optAllBook->setText(QStringLiteral("No"));
        lblDefaultCode->setEnabled(false);
        lblDefaultName->setEnabled(false);
        optAllBookGenPur->setChecked(true);
    } else {
        // The frame itself must stay visible because it also holds cmdSelectiveBook; only its
        // border and the option inside it go.
        FrameAllBookGenPur->setFlat(true);
        FrameAllBookGenPur->setStyleSheet(QStringLiteral("QGroupBox#FrameAllBookGenPur { border: none; }"));
        optAllBookGenPur->setVisible(false);
    }
    if (kind_)
        setWindowTitle(kind_->Caption);
    // Copied after the kind's caption is set, so the heading and the window title agree.
    lblTitle->setText(windowTitle());
    adjustSize();
}

bool frmSalePurchaseBookReport::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (event->type() == QEvent::FocusIn) {
            // The default book's name must go as well as its code: Check takes a filled name box
            // as a valid book choice, and the fill passes that name on.
            if (watched == optAllBook) {
                txtDefultBookCode->clear();
                txtDefaultBookName->clear();
            } else if (watched == cmdSelectiveBook) {
                // Only the all-books option is cleared here, since the outer pair holds the
                // expense head answer and must keep it.
                if (kind_ && kind_->GeneralPurchase()) {
                    Clear(optAllBookGenPur);
                } else {
                    // With both options off and the name box empty, Check accepts the report only
                    // if books have been selected.
                    LedgerChoices::ClearBoth(optAllBook, optDefaultBook);
                    txtDefultBookCode->clear();
                    txtDefaultBookName->clear();
                }
            } else if (watched == cmdSelectiveParties) {
                Clear(optAllParites);
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The selection dialog taking the focus is no leaving of the button.
            if (LeftForTheWindow(event)) {
                if (watched == cmdSelectiveBook)
                    LeaveSelectiveBook();
                else if (watched == cmdSelectiveParties)
                    LeaveSelectiveParties();
            }
        }
        // The filter only reacts to focus changes; the event still goes through the base class.
        return QWidget::eventFilter(watched, event);
    });
}

// Returns true when the temporary table is free, false when it is in use.
bool frmSalePurchaseBookReport::VerifyTempTableInUse()
{
    return TempTableClaim::IsFree(State().CompanyConnection, SalePurBook::InUseColumn);
}

void frmSalePurchaseBookReport::GetDefaultBookCodeAndName()
{
    // General purchases have no default book to show, so their boxes are left as they are.
    if (!kind_ || kind_->GeneralPurchase())
        return;
    txtDefultBookCode->setText(QString::number(kind_->DefaultBook));
    txtDefaultBookName->setText(
        State()
            .CompanyConnection
            .Scalar(QStringLiteral("SELECT Name FROM tbl_AccountMaster WHERE Code = ?"), kind_->DefaultBook)
            .ToText());
}

void frmSalePurchaseBookReport::ShowSelection(const QString& list)
{
    // The dialog lists by the report kind; another window may have set it since this one opened.
    if (kind_)
        State().Params.ReportKind = kind_->Key;
    // The dialog's result is not looked at: however it closes, whatever State().Selection then
    // holds is taken over by AfterSelection.
    frmMultipleSelection d(this);
    d.exec();
    AfterSelection(list);
}

// Empties the list being chosen, then refills it from the shared selection. list_ must be set
// first, because GetSelectiveData picks its target by it.
void frmSalePurchaseBookReport::AfterSelection(const QString& list)
{
    list_ = list;
    (list == BookList ? books_ : parties_) = ChosenNames();
    GetSelectiveData();
}

// Copies the shared selection into the list named by list_. The other list keeps its earlier
// names, so choosing parties does not disturb books already chosen.
void frmSalePurchaseBookReport::GetSelectiveData()
{
    const ChosenNames chosen = ChosenNames::FromSelection(State().Selection);
    if (list_ == BookList)
        books_ = chosen;
    else if (list_ == PartyList)
        parties_ = chosen;
}

void frmSalePurchaseBookReport::LeaveSelectiveBook()
{
    // A selection exists, so the options stay cleared and the chosen books stand; otherwise the
    // window falls back to the default book with its code and name.
    if (State().Selection.SelectedItemCount != 0)
        return;
    optDefaultBook->setChecked(true);
    GetDefaultBookCodeAndName();
}

// Focusing the button cleared the all-parties option; leaving it with nothing selected puts that
// option back.
void frmSalePurchaseBookReport::LeaveSelectiveParties()
{
    if (State().Selection.SelectedItemCount == 0)
        optAllParites->setChecked(true);
}

// Turns the window's choices into a filter and fills the table from it. Check looks for rows in
// that table, so in a report run this has to come first.
void frmSalePurchaseBookReport::Filltbl_TempSalePurBook()
{
    if (!kind_)
        return;
    SalePurBook::Filter f;
    f.From = dtFrom->Value();
    f.To = dtTo->Value();
    f.DefaultBookName = txtDefaultBookName->text();
    // The all-books answer comes from a different button for general purchases, where optAllBook
    // means "No" to the expense head.
    f.AllBooks = kind_->GeneralPurchase() ? optAllBookGenPur->isChecked() : optAllBook->isChecked();
    f.Books = books_;
    f.AllParties = optAllParites->isChecked();
    f.Parties = parties_;
    f.CompanyType = State().Company.CurrentCompanyType;
    SalePurBook::Fill(State().CompanyConnection, *kind_, f);
}

// The rules shared by ValidateReport and the report job: dates, books, parties, then whether the
// filled table has rows.
void frmSalePurchaseBookReport::Check(ReportRunner& r)
{
    r.CheckDates(dtFrom->Value(), dtTo->Value());
    // A choice counts when this window's own list holds it: a count left by another window's
    // selection is no choice of books or parties.
    const int count = State().Selection.SelectedItemCount;
    // A missing kind takes the second branch. For a sale book with the default name showing, this
    // is true and no selection is needed; once the selection button has cleared the name and both
    // options it is false, and a count of 0 or an empty books_ fails the report.
    const bool allBooks = kind_ && kind_->GeneralPurchase()
        ? optAllBookGenPur->isChecked()
        : !txtDefaultBookName->text().isEmpty() || optDefaultBook->isChecked() || optAllBook->isChecked();
    if (!allBooks && (count == 0 || books_.IsEmpty()))
        r.Fail(QStringLiteral("No Books Selected..."));
    if (!optAllParites->isChecked() && (count == 0 || parties_.IsEmpty()))
        r.Fail(QStringLiteral("No Parties Selected..."));
    r.CheckHasRows(State().CompanyConnection, SalePurBook::Table);
}

// Checks without filling: the row test sees whatever the table already holds.
bool frmSalePurchaseBookReport::ValidateReport()
{
    Runner.BeginValidation();
    Check(Runner);
    return Runner.Passed();
}

// Describes the run as a job of callbacks and passes it to Runner. Nothing happens without a kind,
// which the callbacks dereference freely.
void frmSalePurchaseBookReport::Report()
{
    if (!kind_)
        return;
    // Read once, so that the period heading and the plain text print cover the same dates.
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    const bool dos = optDosPrint->isChecked();
    ReportJob job;
    job.Caption = windowTitle();
    // The same column that VerifyTempTableInUse tests.
    job.TempTableColumn = SalePurBook::InUseColumn;
    // The table is filled before the rules are checked: it is this connection's own.
    job.Fill = [this](const Database&) { Filltbl_TempSalePurBook(); };
    // This callback and the plain text one capture locals by reference, so they must not be called
    // after Report returns.
    job.Prepare = [&](ReportRunner& r) {
        r.GetSubHeaderMain(kind_->SubHeader);
        r.GetSubHeader(ReportRunner::PeriodText(from, to));
        SalePurBook::FileChoice c;
        c.PartyAmount = optPartyAmtYes->isChecked();
        c.Pieces = optPiecesRateYes->isChecked();
        c.WindowsPrint = !dos;
        // Has this meaning for general purchases, where optDefaultBook is the "Yes" of the expense
        // head question.
        c.ExpenseHead = optDefaultBook->isChecked();
        c.CompanyType = State().Company.CurrentCompanyType;
        c.ProfileType = State().Company.CurrentProfileType;
        bool yes = false;
        // At most one question is asked, depending on the kind and the choices made so far. With
        // none, yes stays false; the same choices and the answer then determine the report file.
        switch (SalePurBook::QuestionFor(*kind_, c)) {
        case SalePurBook::Question::NewFormat:
            yes = MsgBox(QStringLiteral("New Format?"), MsgButtons::YesNo, MsgIcon::Question,
                      QStringLiteral("New / Old Format"), 1)
                == MsgResult::Yes;
            break;
        case SalePurBook::Question::PurchaseRate:
            yes = MsgBox(QStringLiteral("Purchase Rate Required?"), MsgButtons::YesNo, MsgIcon::Question,
                      QStringLiteral("Report"), 2)
                == MsgResult::Yes;
            break;
        case SalePurBook::Question::None:
            break;
        }
        r.SetReportFile(SalePurBook::ReportFile(*kind_, c, yes));
    };
    job.Validate = [this](ReportRunner& r) { Check(r); };
    // Show is replaced only for the plain text print; a Windows print leaves the job's own Show
    // untouched.
    if (dos)
        job.Show = [&](ReportRunner&) {
            const ProgramState& s = State();
            PlainTextPrintout::GetDosPrint(
                s.CompanyConnection, s.Company.CompanyFolderName, s.CompanyName, kind_->SubHeader, from, to);
        };
    // Zeroing the shared count makes a selection serve one run: books_ and parties_ keep their
    // names, but Check also wants a count above 0, so selected books or parties must be chosen
    // again for the next report.
    job.AfterRun = [](ReportRunner&) { State().Selection.SelectedItemCount = 0; };
    Runner.Run(job);
}

// Closes this window before opening the statement by name; no member is used after the close.
void frmSalePurchaseBookReport::OpenSaleStatement()
{
    FrameOf(this)->close();
    ShowChildByName(QStringLiteral("frmSaleStatementPrepress"));
}
