/*
 * Collects an account and a period, checks them and opens the view that works on them: ledger,
 * trial balance or reconciliation. The constructor reads the program-wide OnLineMode to choose the
 * layout, the account lookup hands its choice to FindRecord(), and OnLine() validates the fields
 * before it opens a window. LedgerAccount() gives out the same fields as typed values. OnLineMode
 * has to be set before the window is made and to stand while it is open, since OnLine() reads it
 * again; Exit() clears it.
 */
#include "books/frmOnLineEdit.h"

#include "books/OnLineSelection.h"
#include "books/frmOnlineReport.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/ReportRunner.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include <QFont>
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

QGroupBox* Frame(QWidget* parent, const QString& title, const char* name)
{
    return Named(new QGroupBox(title, parent), name);
}

QPushButton* Button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = Named(new QPushButton(text, parent), name);
    b->setAutoDefault(true); // Enter on a focused button presses it
    return b;
}

// The loaded window of that name, or nullptr; the reconciliation and the trial balance live in
// other libraries.
QWidget* LoadedByName(const QString& name)
{
    // Windows are matched by objectName, without regard to case, so one that has not set its name
    // is not found.
    for (QWidget* w : Forms::Loaded())
        if (w && w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

// Shows a window of another library afresh, so that it lists this window's choices again
// rather than coming to the front with the account it was opened for.
QWidget* OpenAfresh(const QString& name)
{
    // With no factory registered under the name there is nothing to make, and nullptr tells the
    // caller that no view was opened.
    if (!Forms::HasFactory(name))
        return nullptr;
    if (QWidget* open = LoadedByName(name)) {
        Forms::Unload(open);
        // A window can still be loaded after Unload(); it is then brought forward as it is, rather
        // than a second one made beside it. The old pointer is only compared until then, because
        // the window it pointed to may be gone.
        if (LoadedByName(name) == open) {
            ShowChild(open);
            return open;
        }
    }
    QWidget* w = Forms::GetByName(name);
    if (w)
        ShowChild(w);
    return w;
}

} // namespace

frmOnLineEdit::frmOnLineEdit()
{
    setObjectName(QStringLiteral("frmOnLineEdit"));
    setWindowTitle(QStringLiteral("Editing Entry"));
    lblTitle = Named(new QLabel(QStringLiteral("Editing Entry"), this), "lblTitle");
    QFont big = lblTitle->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    lblTitle->setFont(big);
    lblTitle->setAlignment(Qt::AlignCenter);

    FrameSelection = Frame(this, QStringLiteral("Selection Criteria"), "FrameSelection");
    optTrialBalance
        = Named(new QRadioButton(QStringLiteral("&Trial Balance"), FrameSelection), "optTrialBalance");
    optLedger = Named(new QRadioButton(QStringLiteral("&Ledger"), FrameSelection), "optLedger");
    auto* options = new QHBoxLayout(FrameSelection);
    options->addWidget(optTrialBalance);
    options->addWidget(optLedger);

    FrameParty = Frame(this, QStringLiteral("Select Party"), "FrameParty");
    lblCode = Named(new QLabel(QStringLiteral("Code :"), FrameParty), "lblCode");
    txtCode = Named(new QLineEdit(FrameParty), "txtCode");
    lblName = Named(new QLabel(QStringLiteral("Name :"), FrameParty), "lblName");
    txtName = Named(new QLineEdit(FrameParty), "txtName");
    // The account comes only from the lookup, so code and name always belong together.
    for (QLineEdit* box : { txtCode, txtName }) {
        box->setReadOnly(true);
        // Tab passes over the two boxes, while a click still allows their text to be selected and
        // copied.
        box->setFocusPolicy(Qt::ClickFocus);
    }
    txtCode->setFixedWidth(90);
    txtName->setMinimumWidth(260);
    cmdSelectParty = Button(FrameParty, QStringLiteral("..."), "cmdSelectParty");
    cmdSelectParty->setFixedWidth(40);
    auto* party = new QGridLayout(FrameParty);
    party->addWidget(lblCode, 0, 0);
    party->addWidget(txtCode, 0, 1, Qt::AlignLeft);
    party->addWidget(cmdSelectParty, 0, 2, Qt::AlignRight);
    party->addWidget(lblName, 1, 0);
    party->addWidget(txtName, 1, 1, 1, 2);

    FrameDate = Frame(this, QStringLiteral("Select Date Selection"), "FrameDate");
    lblFromDate = Named(new QLabel(QStringLiteral("From :"), FrameDate), "lblFromDate");
    dtFrom = Named(new DatePicker(FrameDate), "dtFrom");
    lblToDate = Named(new QLabel(QStringLiteral("To :"), FrameDate), "lblToDate");
    dtTo = Named(new DatePicker(FrameDate), "dtTo");
    ReportRunner::DatesInYear(dtFrom, dtTo);
    auto* dates = new QHBoxLayout(FrameDate);
    dates->addWidget(lblFromDate);
    dates->addWidget(dtFrom, 1);
    dates->addSpacing(12);
    dates->addWidget(lblToDate);
    dates->addWidget(dtTo, 1);

    FrameOnline = Frame(this, QStringLiteral("Editing Entry"), "FrameOnline");
    cmdOnline = Button(FrameOnline, QStringLiteral("&Editing Entry"), "cmdOnline");
    (new QHBoxLayout(FrameOnline))->addWidget(cmdOnline);
    FrameExit = Frame(this, QStringLiteral("Exit"), "FrameExit");
    cmdExit = Button(FrameExit, QStringLiteral("E&xit"), "cmdExit");
    (new QHBoxLayout(FrameExit))->addWidget(cmdExit);
    auto* actions = new QHBoxLayout;
    actions->addWidget(FrameOnline, 2);
    actions->addWidget(FrameExit, 1);

    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(FrameSelection);
    page->addWidget(FrameParty);
    page->addWidget(FrameDate);
    page->addLayout(actions);

    // Loading: the ledger chosen, the financial year, the report windows' separator.
    optLedger->setChecked(true);
    const CompanyContext& company = State().Company;
    dtFrom->SetValue(company.CompanyFromDate);
    dtTo->SetValue(company.CompanyToDate);
    // This is program-wide state: ValidateReport() passes on whatever separator stands there when
    // the button is pressed.
    State().MessageSeparator = Separators::Report;
    // Kept for the life of the window, so the layout, IsReconciliation() and the account check go
    // by the mode it was opened in.
    reconciliation_ = OnLineSelection::IsReconciliation(State().Params.OnLineMode);
    if (reconciliation_) {
        setWindowTitle(OnLineSelection::ReconciliationMode);
        lblTitle->setText(OnLineSelection::ReconciliationMode);
        FrameSelection->setEnabled(false);
        for (QRadioButton* o : { optTrialBalance, optLedger }) {
            // Qt does not let the checked button of an exclusive group be unchecked by
            // setChecked(false). Exclusivity is lifted for that moment, and both options end up
            // off; otherwise the ledger chosen above would stay checked.
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setEnabled(false);
            o->setAutoExclusive(true);
        }
        FrameOnline->setTitle(QStringLiteral("Reconcile"));
        cmdOnline->setText(QStringLiteral("&Reconcile / Report"));
    }

    // The trial balance needs no account; the ledger asks for one afresh.
    Connect(optTrialBalance, &QRadioButton::toggled, this, [this](bool on) {
        // A switch from one option to the other fires toggled on both buttons; only the one being
        // turned on acts. These connections are made after the initial setChecked(), so loading
        // does not run them.
        if (!on)
            return;
        FrameParty->setEnabled(false);
        txtCode->clear();
        txtName->clear();
    });
    Connect(optLedger, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        FrameParty->setEnabled(true);
        // The account does not survive a change of option: going from ledger to trial balance and
        // back leaves both boxes empty, and the lookup has to be used again.
        txtCode->clear();
        txtName->clear();
    });
    Connect(cmdSelectParty, &QPushButton::clicked, this, [this] { UnloadForm(); });
    Connect(cmdOnline, &QPushButton::clicked, this, [this] { OnLine(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Exit(); });

    auto* keys = new FieldOrder(this);
    // The keys lead from the first date to the second, and from there to the button that opens the
    // view.
    keys->SetOrder({ dtFrom, dtTo });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdOnline); });
}

void frmOnLineEdit::showEvent(QShowEvent* event)
{
    Guarded(this, [&] {
        QWidget::showEvent(event);
        // Qt sends a show event each time the window is shown again; the focus is placed only the
        // first time, so a returning user is not moved from the field in use.
        if (shown_)
            return;
        shown_ = true;
        // After the opener has shaped the view: the account first, else the date.
        QTimer::singleShot(0, this, GuardedCall(this, [this] {
            // When the opener has chosen the trial balance, the party frame is disabled and the
            // lookup button with it, so the focus goes to the as-on date instead.
            if (!FieldOrder::FocusIfAble(cmdSelectParty))
                FieldOrder::FocusIfAble(dtTo);
        }));
    });
}

bool frmOnLineEdit::IsReconciliation() const
{
    return reconciliation_;
}

void frmOnLineEdit::UnloadForm()
{
    Lookup::Show(QStringLiteral("OnLineEdit"));
}

// The lookup hands over only the code; the name is read from the company's database. The focus
// then moves to the first date, where the key order takes over.
void frmOnLineEdit::FindRecord(const QString& code)
{
    GuardUi(windowTitle(), [&] {
        txtCode->setText(code);
        txtName->setText(OnLineSelection::AccountName(State().CompanyConnection, code));
    });
    FieldOrder::FocusIfAble(dtFrom);
}

bool frmOnLineEdit::ValidateReport()
{
    // In reconciliation mode neither option is checked, so the ledger button alone would not tell
    // that an account is needed. Only the trial balance goes without one.
    const bool accountNeeded = reconciliation_ || optLedger->isChecked();
    ValidationMessage = OnLineSelection::Validate(State().Company, State().MessageSeparator, dtFrom->Value(),
        dtTo->Value(), txtCode->text(), accountNeeded);
    // An empty text means the choices are good. Each check replaces the last message, which
    // OnLine() shows when the result is false.
    return ValidationMessage.isEmpty();
}

void frmOnLineEdit::OnLine()
{
    if (!ValidateReport()) {
        MsgBox(ValidationMessage, MsgButtons::Ok, MsgIcon::Information, OnLineSelection::Title);
        return;
    }
    FormParameters& params = State().Params;
    // The kind is shared state, written before a view loads, because frmOnlineReport takes its
    // kind from here in its constructor.
    params.ReportKind = QStringLiteral("OnLineLedger");
    if (OnLineSelection::IsReconciliation(params.OnLineMode)) {
        // Replaces the kind set just above. The return below matters too: the options that follow
        // have no say in this mode.
        params.ReportKind = QStringLiteral("Reconcillation");
        OpenAfresh(QStringLiteral("frmReconcillation"));
        return;
    }
    if (optLedger->isChecked()) {
        // No OpenAfresh() is needed here: Show() builds the grid of an open ledger window again,
        // and unloads a window of another kind before making a new one.
        frmOnlineReport::Show(LedgerGridSources::OnLineLedger);
    } else if (optTrialBalance->isChecked()) {
        // Opened again, the trial balance runs again.
        if (QWidget* trial = OpenAfresh(QStringLiteral("frmOnLineTrialBalance")))
            if (auto* grid = trial->findChild<QWidget*>(QStringLiteral("MSHFlexGrid1")))
                grid->setFocus(Qt::OtherFocusReason);
    }
}

std::optional<LedgerGridAccount> frmOnLineEdit::LedgerAccount() const
{
    bool number = false;
    // The conversion fails for an empty box, for text that is not a whole number and for a value
    // beyond 64 bits. " 42 " gives account 42, while an empty box gives nullopt rather than
    // account 0.
    const int64_t code = txtCode->text().trimmed().toLongLong(&number);
    if (!number)
        return std::nullopt;
    return LedgerGridAccount { code, txtName->text(), dtFrom->Value(), dtTo->Value() };
}

void frmOnLineEdit::Exit()
{
    // Left standing, the mode would be found by the next window's constructor, which could then
    // open as a reconciliation unasked. Unload() comes last because the window may not outlive it.
    State().Params.OnLineMode.clear();
    Forms::Unload(this);
}
