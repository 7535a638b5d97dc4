/*
 * Runs the purchase challan report for a date range, a party, an item and a layout. The party and
 * item boxes accept typed text, so each is checked against its list when the focus leaves it and
 * again when Reports is pressed. Report then copies the choices into a job for Runner, with one
 * step that checks the dates and one that sets the sub header, selection and report file.
 */
#include "bills/frmChallanReports.h"

#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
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

namespace {

const QString Caption = QStringLiteral("Purchase Challan Reports");

QComboBox* Combo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    // A typed text is looked up in the list, never added to it.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(Twips(4200));
    // The inner line edit bears the same object name as the combo, so a search by name has to give
    // the type as well.
    c->lineEdit()->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

frmChallanReports::frmChallanReports()
{
    setObjectName(QStringLiteral("frmChallanReports"));
    setWindowTitle(Caption);

    auto* title = TitleLabel(this, Caption);

    FrameDates = new QGroupBox(QStringLiteral("Select Challan Date"), this);
    dtFrom = NamedDate(FrameDates, "dtFrom");
    dtTo = NamedDate(FrameDates, "dtTo");
    AnyDate(dtFrom, QStringLiteral("From Date"));
    AnyDate(dtTo, QStringLiteral("To Date"));
    auto* dates = new QHBoxLayout(FrameDates);
    for (auto [picker, text] : { std::pair { dtFrom, "From :" }, std::pair { dtTo, "To :" } }) {
        dates->addWidget(new QLabel(QString::fromLatin1(text), FrameDates));
        dates->addWidget(picker);
    }
    dates->addStretch();

    auto* party = new QGroupBox(QStringLiteral("Select Particular"), this);
    dbcCombo1 = Combo(party, "dbcCombo1");
    (new QHBoxLayout(party))->addWidget(dbcCombo1);
    auto* item = new QGroupBox(QStringLiteral("Select Particular Item"), this);
    dbcCombo2 = Combo(item, "dbcCombo2");
    (new QHBoxLayout(item))->addWidget(dbcCombo2);

    auto* sorting = new QGroupBox(QStringLiteral("Select Sorting"), this);
    sorting->setObjectName(QStringLiteral("FrameSorting"));
    optChallanWise = new QRadioButton(QStringLiteral("&Challan Wise Report"), sorting);
    optChallanWise->setObjectName(QStringLiteral("optChallanWise"));
    optDateWise = new QRadioButton(QStringLiteral("&Date Wise Report"), sorting);
    optDateWise->setObjectName(QStringLiteral("optDateWise"));
    auto* options = new QHBoxLayout(sorting);
    options->addWidget(optChallanWise);
    options->addWidget(optDateWise);
    options->addStretch();

    auto* reports = new QGroupBox(QStringLiteral("Reports"), this);
    cmdReport = EnterButton(reports, QStringLiteral("&Reports"), "cmdReport");
    (new QHBoxLayout(reports))->addWidget(cmdReport);
    auto* exit = new QGroupBox(QStringLiteral("Exit"), this);
    cmdExit = EnterButton(exit, QStringLiteral("E&xit"), "cmdExit");
    (new QHBoxLayout(exit))->addWidget(cmdExit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reports);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(FrameDates);
    layout->addWidget(party);
    layout->addWidget(item);
    layout->addWidget(sorting);
    layout->addLayout(buttons);

    SetTabChain({ dtFrom->Editor(), dtTo->Editor(), dbcCombo1, dbcCombo2, optChallanWise, optDateWise,
        cmdReport, cmdExit });
    // Enter: the dates, the party, the item, then Reports.
    keys_ = new FieldOrder(this);
    keys_->SetOrder({ dtFrom->Editor(), dtTo->Editor(), dbcCombo1, dbcCombo2 });
    // Enter moves on only when the check passes. An empty box passes too, so Enter can skip a
    // party or item that is not wanted.
    keys_->SetEnterStep(dbcCombo1, [this] {
        if (CheckParty())
            dbcCombo2->setFocus();
    });
    keys_->SetEnterStep(dbcCombo2, [this] {
        if (CheckItem())
            cmdReport->setFocus();
    });
    // An editable QComboBox takes the focus on behalf of its line edit, so a filter on the combo
    // itself sees the focus leave.
    dbcCombo1->installEventFilter(this);
    dbcCombo2->installEventFilter(this);

    // Opening: the company's year, the lists, the date-wise layout.
    Runner.LoadDefaults(dtFrom, dtTo);
    GuardUi(Caption, [this] { FillPartyItemLists(); });
    optDateWise->setChecked(true);

    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Forms::Unload(this); });
}

void frmChallanReports::FillPartyItemLists()
{
    const Database& db = State().CompanyConnection;
    // Both lists are read before the loop touches a box, so an error while reading leaves the old
    // entries in place.
    for (auto [box, names] : { std::pair { dbcCombo2, ChallanReports::ItemNames(db) },
             std::pair { dbcCombo1, ChallanReports::PartyNames(db) } }) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(names);
        // Adding entries to an empty combo can select the first one. Index -1 and an empty text
        // undo that, so a filled list starts with nothing chosen.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

// An empty text passes and stands for no restriction. For an unknown name the box gets the focus
// back and the result is false. checking_ is shared by both boxes, so while one message is open a
// failed check of either box returns false without a second message.
bool frmChallanReports::CheckBox(QComboBox* box, const QString& message)
{
    const QString text = box->currentText();
    if (text.isEmpty())
        return true;
    // MatchFixedString ignores case: a typed "cotton" finds "Cotton", and the box then takes the
    // list's spelling, which is what the report selection receives.
    const int found = box->findText(text, Qt::MatchFixedString);
    if (found >= 0) {
        box->setEditText(box->itemText(found));
        return true;
    }
    // One box at a time: the message takes the focus, which must not ask again.
    if (checking_)
        return false;
    checking_ = true;
    MsgBox(message, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Report"));
    box->setFocus();
    checking_ = false;
    return false;
}

bool frmChallanReports::CheckParty()
{
    return CheckBox(dbcCombo1, QStringLiteral("Invalid Party Name..."));
}

bool frmChallanReports::CheckItem()
{
    return CheckBox(dbcCombo2, QStringLiteral("Invalid Item Name..."));
}

// Report does not pass through here but gives its job the same date rule, so a change to the rule
// has to be made in both places.
bool frmChallanReports::ValidateReport()
{
    Runner.BeginValidation();
    Runner.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    return Runner.Passed();
}

void frmChallanReports::GetSubHeader()
{
    // Passes on SubHeaderText as it stands, so the text must be set before this call, as the job's
    // Prepare step does.
    Runner.GetSubHeader(SubHeaderText, 1);
}

void frmChallanReports::Report()
{
    // A name not in its list would select nothing: told first.
    if (!CheckParty() || !CheckItem())
        return;
    // Read after the checks, since these may have replaced the typed text with the list's
    // spelling. The date check, sub header and selection then all work from the same copies.
    const QString party = dbcCombo1->currentText();
    const QString item = dbcCombo2->currentText();
    const QDate from = dtFrom->Value();
    const QDate to = dtTo->Value();
    ReportJob job;
    job.Caption = Caption;
    job.Validate = [from, to](ReportRunner& r) { r.CheckDateOrder(from, to); };
    // Captures the local variables by reference, so the job must be finished with before Report
    // returns. Validate keeps its own copies of the dates.
    job.Prepare = [&](ReportRunner& r) {
        SubHeaderText = ChallanReports::SubHeader(party, item, from, to);
        GetSubHeader();
        r.Control.SelectionFormula = ChallanReports::Selection(party, item, from, to);
        r.SetReportFile(
            ChallanReports::ReportFile(optChallanWise->isChecked() ? ChallanReports::Layout::ChallanWise
                                                                   : ChallanReports::Layout::DateWise));
    };
    Runner.Run(job);
}

bool frmChallanReports::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if ((watched == dbcCombo1 || watched == dbcCombo2) && event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Opening the list or another window takes the focus for a moment; Reports checks the
            // boxes itself and Exit leaves without a check.
            const QWidget* next = QApplication::focusWidget();
            // By the time FocusOut arrives, focusWidget already names the widget gaining the
            // focus, which is how a move to Reports or Exit is recognised. A hidden window is not
            // checked either.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && next != cmdReport
                && next != cmdExit && isVisible()) {
                auto* box = static_cast<QComboBox*>(watched);
                // Waits for the event loop, so the message opens only after the focus change is
                // complete. Tabbing from party to item, for example, first reaches the item box;
                // then CheckParty runs and, for an unknown name, brings the focus back. With this
                // window as context, the call is dropped if the window is deleted first.
                QTimer::singleShot(0, this,
                    GuardedCall(this, [this, box] { box == dbcCombo1 ? CheckParty() : CheckItem(); }));
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}
