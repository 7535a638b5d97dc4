/*
 * Builds the window that calls last year's figures into the open company, and runs the call. A
 * company chosen in the lookup fills the four "previous" boxes, and the change of the folder box
 * sets off the check against the open company, which empties them again on a refusal. Start then
 * goes through write access, validation, the backup offer and the question before it hands the
 * chosen folder and the ticks to CallOpeningBalances::Run. The rules of what fits and what is
 * carried over lie in CallOpeningBalances; the code here gathers input and tells results.
 */
#include "yearend/frmCallOpeningBalFromLastYear.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/OfferBackup.h"
#include "common/WindowParts.h"
#include "db/DatabaseFaults.h"
#include "db/OtherCompanyRights.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Formats.h"
#include "platform/Forms.h"
#include "yearend/CallOpeningBalances.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

// RegisterReturn and Lookup::Show must be given the same key, or a choice made in the list would
// not come back to this window.
const QString Kind = QStringLiteral("CallOpeningBalFromLastYearCompanyName");
const QString NotRun = QStringLiteral("\r\nThe Opening Balances Were Not Called...");

// A frame of four boxes: company name, folder name, from and to.
QGroupBox* CompanyFrame(QWidget* parent, const QString& caption, const char* name,
    const std::array<QLineEdit*, 4>& boxes, QPushButton* button = nullptr)
{
    auto* frame = Named(new QGroupBox(caption, parent), name);
    auto* grid = new QGridLayout(frame);
    const char* labels[] = { "Company Name :", "Folder Name :", "From :", "To :" };
    // The index pairs label, box and grid row, so callers must pass the boxes in the order name,
    // folder, from, to.
    for (int i = 0; i < 4; ++i) {
        // The constructor makes these boxes without a parent; the frame becomes their owner here.
        boxes[i]->setParent(frame);
        ShowOnly(boxes[i]);
        grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), frame), i, 0);
        grid->addWidget(boxes[i], i, 1);
    }
    // Room for 22 capital Ms in the box's own font. The other three boxes share its grid column
    // and widen with it.
    boxes[0]->setMinimumWidth(boxes[0]->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 22);
    // The boxes fill rows 0 to 3, so the button takes row 4. Without a button that row stays
    // empty, and the stretch in row 5 suits both frames.
    if (button)
        grid->addWidget(button, 4, 1, Qt::AlignLeft);
    // Both frames keep their rows at the top, level with each other.
    grid->setRowStretch(5, 1);
    return frame;
}

} // namespace

frmCallOpeningBalFromLastYear::frmCallOpeningBalFromLastYear()
{
    setObjectName(QStringLiteral("frmCallOpeningBalFromLastYear"));
    setWindowTitle(CallOpeningBalances::Title);
    // Shared program state, set here because both check methods put it after each message: two
    // messages A and B become A, separator, B, separator.
    State().MessageSeparator = QStringLiteral("\r\n\n");
    auto* title = TitleLabel(this, CallOpeningBalances::Title);

    txtCurrentCompanyName = Named(new QLineEdit, "txtCurrentCompanyName");
    txtCurrentFolderName = Named(new QLineEdit, "txtCurrentFolderName");
    txtCurrentFromDate = Named(new QLineEdit, "txtCurrentFromDate");
    txtCurrentToDate = Named(new QLineEdit, "txtCurrentToDate");
    txtPreviousCompanyName = Named(new QLineEdit, "txtPreviousCompanyName");
    txtPreviousFolderName = Named(new QLineEdit, "txtPreviousFolderName");
    txtPreviousFromDate = Named(new QLineEdit, "txtPreviousFromDate");
    txtPreviousToDate = Named(new QLineEdit, "txtPreviousToDate");
    // Made before the frames because the second one takes it into its grid, which also moves it
    // from the window to that frame.
    cmdGetPreviousCompanyDetails
        = EnterButton(this, QStringLiteral("Select &Company"), "cmdGetPreviousCompanyDetails");
    auto* current = CompanyFrame(this, QStringLiteral("Current Company"), "FrameCurrentCompany",
        { txtCurrentCompanyName, txtCurrentFolderName, txtCurrentFromDate, txtCurrentToDate });
    auto* previous
        = CompanyFrame(this, QStringLiteral("Selected Previous Year's Company"), "FramePreviousCompany",
            { txtPreviousCompanyName, txtPreviousFolderName, txtPreviousFromDate, txtPreviousToDate },
            cmdGetPreviousCompanyDetails);
    // The open company is shown for reading; the checks take its folder and dates from the state
    // again, not from these boxes.
    const auto& c = State().Company;
    txtCurrentCompanyName->setText(State().CompanyName);
    txtCurrentFolderName->setText(c.CompanyFolderName);
    txtCurrentFromDate->setText(Formats::FormatShortDate(c.CompanyFromDate));
    txtCurrentToDate->setText(Formats::FormatShortDate(c.CompanyToDate));

    auto* choices = Named(new QGroupBox(QStringLiteral("Select Opening Balance for"), this), "FrameSelect");
    chkAccOpBal = Named(new QCheckBox(QStringLiteral("&Account Opening Balances"), choices), "chkAccOpBal");
    chkItemOpBal = Named(new QCheckBox(QStringLiteral("&Item Opening Balances"), choices), "chkItemOpBal");
    chkOutstaingSalBills
        = Named(new QCheckBox(QStringLiteral("Outstading Sa&le Bills"), choices), "chkOutstaingSalBills");
    chkOutstaingPurBills
        = Named(new QCheckBox(QStringLiteral("Outstading &Pur Bills"), choices), "chkOutstaingPurBills");
    chkOutstaingGenPurBills = Named(
        new QCheckBox(QStringLiteral("Outstading &Gen Pur Bills"), choices), "chkOutstaingGenPurBills");
    auto* ticks = new QGridLayout(choices);
    ticks->addWidget(chkAccOpBal, 0, 0);
    ticks->addWidget(chkItemOpBal, 1, 0);
    ticks->addWidget(chkOutstaingSalBills, 0, 1);
    ticks->addWidget(chkOutstaingPurBills, 1, 1);
    ticks->addWidget(chkOutstaingGenPurBills, 2, 1);

    cmdStart = EnterButton(this, QStringLiteral("&Start"), "cmdStart");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");
    auto* companies = new QHBoxLayout;
    companies->addWidget(current);
    companies->addWidget(previous);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdStart);
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addLayout(companies);
    page->addWidget(choices);
    page->addLayout(buttons);

    auto* keys = new FieldOrder(this);
    // Enter walks the five ticks in this order and then goes to Start. The company button is not
    // among them; the lookup's return puts the focus on the first tick.
    keys->SetOrder(
        { chkAccOpBal, chkItemOpBal, chkOutstaingSalBills, chkOutstaingPurBills, chkOutstaingGenPurBills });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdStart); });
    // Enter goes on from a box as from a field; Space ticks it.
    for (QCheckBox* c :
        { chkAccOpBal, chkItemOpBal, chkOutstaingSalBills, chkOutstaingPurBills, chkOutstaingGenPurBills })
        keys->SetEnterStep(c, [keys, c] { keys->Next(c); });
    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(cmdGetPreviousCompanyDetails, chkAccOpBal);
    setTabOrder(chkAccOpBal, chkItemOpBal);
    setTabOrder(chkItemOpBal, chkOutstaingSalBills);
    setTabOrder(chkOutstaingSalBills, chkOutstaingPurBills);
    setTabOrder(chkOutstaingPurBills, chkOutstaingGenPurBills);
    setTabOrder(chkOutstaingGenPurBills, cmdStart);
    setTabOrder(cmdStart, cmdExit);
    // Focus given to the window itself lands on the company button, the first thing the user
    // needs.
    setFocusProxy(cmdGetPreviousCompanyDetails);

    Lookup::RegisterReturn(
        Kind,
        [this](const Lookup::Choice& choice) {
            // Name and dates go in before the folder because the check reads all four boxes; with
            // the folder first it would judge the new folder by the former choice's dates.
            txtPreviousCompanyName->setText(choice.Name);
            txtPreviousFromDate->setText(choice.Text(QStringLiteral("From Date")));
            txtPreviousToDate->setText(choice.Text(QStringLiteral("To Date")));
            // Last: its change runs the check.
            txtPreviousFolderName->setText(choice.Code);
            // The check has already run inside the setText above, so on a refusal the boxes are
            // empty again by now.
            FieldOrder::FocusIfAble(chkAccOpBal);
        },
        this);
    // Emptying the folder box is a change too. Without the flag, ClearPrevious would check an
    // empty company and bring up a second message right after the first.
    Connect(txtPreviousFolderName, &QLineEdit::textChanged, this, [this] {
        if (!clearing_)
            CheckSelectedCompany();
    });
    Connect(cmdGetPreviousCompanyDetails, &QPushButton::clicked, this, [] { Lookup::Show(Kind); });
    Connect(cmdStart, &QPushButton::clicked, this, [this] { StartCall(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Forms::Unload(this); });
}

// Empties the chosen company with the flag raised around all four boxes, so that the folder box's
// change handler stays quiet.
void frmCallOpeningBalFromLastYear::ClearPrevious()
{
    clearing_ = true;
    for (QLineEdit* box :
        { txtPreviousCompanyName, txtPreviousFolderName, txtPreviousFromDate, txtPreviousToDate })
        box->clear();
    clearing_ = false;
}

// Compares the chosen company with the open one. On a refusal it shows the joined messages,
// empties the choice and returns false; the change handler does not use the result, since the
// emptied boxes already carry it.
bool frmCallOpeningBalFromLastYear::CheckSelectedCompany()
{
    const auto& c = State().Company;
    const CallOpeningBalances::CompanyYear open { txtCurrentCompanyName->text(), c.CompanyFolderName,
        c.CompanyFromDate, c.CompanyToDate };
    // The chosen company's dates exist here as text, as the lookup gave them, and are parsed back
    // from the short date format.
    const CallOpeningBalances::CompanyYear previous { txtPreviousCompanyName->text(),
        txtPreviousFolderName->text(), Formats::ParseShortDate(txtPreviousFromDate->text()),
        Formats::ParseShortDate(txtPreviousToDate->text()) };
    const QStringList failed = CallOpeningBalances::CheckSelectedCompany(open, previous);
    selectionMessage_.clear();
    for (const QString& m : failed)
        selectionMessage_ += m + State().MessageSeparator;
    if (failed.isEmpty())
        return true;
    // Shown before the boxes are emptied, so the refused company can still be read behind the
    // message.
    MsgBox(selectionMessage_, MsgButtons::Ok, MsgIcon::Information, CallOpeningBalances::SelectionTitle);
    // Emptying also lets the same folder be chosen again: textChanged is not sent when the text
    // stays the same, so a folder left standing would not be checked a second time.
    ClearPrevious();
    return false;
}

// Looks at the two folder names and gathers the messages without showing them; StartCall does
// that. It repeats a check at Start because the user may have chosen no company at all.
bool frmCallOpeningBalFromLastYear::ValidateRecord()
{
    const QStringList failed = CallOpeningBalances::ValidateRecord(
        State().Company.CompanyFolderName, txtPreviousFolderName->text());
    validationMessage_.clear();
    for (const QString& m : failed)
        validationMessage_ += m + State().MessageSeparator;
    return failed.isEmpty();
}

// Each step may end the run before anything is called in: write access, validation, backup,
// question. The order puts the cheap checks ahead of the backup, so the user isn't offered one for
// a run that would be refused.
void frmCallOpeningBalFromLastYear::StartCall()
{
    // "&Start" again however the run ends.
    struct Caption {
        // The destructor runs at every return below, and also when an exception not caught here
        // passes through.
        QPushButton* Button;
        ~Caption() { Button->setText(QStringLiteral("&Start")); }
    } caption { cmdStart };
    cmdStart->setText(QStringLiteral("Wait..."));
    if (!CheckWriteAccess(CallOpeningBalances::Title))
        return;
    if (!ValidateRecord()) {
        MsgBox(validationMessage_, MsgButtons::Ok, MsgIcon::Critical, CallOpeningBalances::Title);
        return;
    }
    // A run replaces the typed opening bills of the ticked books.
    if (!OfferBackup(State().CompanyListConnection, State().Company.CompanyFolderName,
            CallOpeningBalances::Title, NotRun))
        return;
    // The last point at which the user can back out; the run follows directly.
    if (!Confirm(CallOpeningBalances::Question, CallOpeningBalances::Title))
        return;
    // The ticks are read after the question is answered. Each is passed on as it stands, and a run
    // with none ticked is not stopped here.
    CallOpeningBalances::Options o;
    o.AccOpBal = chkAccOpBal->isChecked();
    o.ItemOpBal = chkItemOpBal->isChecked();
    o.SaleBills = chkOutstaingSalBills->isChecked();
    o.PurchaseBills = chkOutstaingPurBills->isChecked();
    o.GenPurBills = chkOutstaingGenPurBills->isChecked();
    QStringList leftOut;
    // Override cursors stack, so each way out needs exactly one restore. It comes before the
    // message box, which would otherwise open under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        leftOut = CallOpeningBalances::Run(State().CompanyConnection, State().CompanyListConnection,
            State().Company.CompanyToDate, txtPreviousFolderName->text(), o);
    } catch (const CompanyRefused& e) {
        // A refusal carries its own full reason and is shown as it is; a database error goes
        // through DatabaseFaults with words saying what was not done.
        QApplication::restoreOverrideCursor();
        MsgBox(e.Reason(), MsgButtons::Ok, MsgIcon::Critical, CallOpeningBalances::Title);
        return;
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        DatabaseFaults::Tell(
            e, QStringLiteral("The Opening Balances Were Not Called"), CallOpeningBalances::Title);
        return;
    }
    QApplication::restoreOverrideCursor();
    // What the run left out does not make it a failure: success is told first, then the entries
    // left out, one to a line, in a second message.
    MsgBox(CallOpeningBalances::DoneMessage, MsgButtons::Ok, MsgIcon::Information,
        CallOpeningBalances::DoneTitle);
    if (!leftOut.isEmpty())
        MsgBox(CallOpeningBalances::LeftOutHeading + QStringLiteral("\r\n\r\n")
                + leftOut.join(QStringLiteral("\r\n")),
            MsgButtons::Ok, MsgIcon::Information, CallOpeningBalances::Title);
}
