/*
 * Keeps the boxes of a bill window in step with a BillDocument: it builds them, shows a stored
 * bill, reads them back, and works out balances, rates, percent amounts and the total while the
 * user types. The protocol object made in the constructor runs the window, and the methods it
 * needs find, list and delete bills by serial. An account lookup notes its target in LookupTarget
 * before it opens, and the answer is written to that target's boxes. Derived figures hang on the
 * boxes' textChanged signals, and several handlers hold back while loading_ is set. ShowHeader
 * keeps the bill's stamp in shown_ for a later delete.
 */
#include "bills/BillEntryWindow.h"

#include "common/AmountRelation.h"
#include "common/BoxKeys.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/NumberText.h"
#include "common/ProposedText.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"
#include "platform/Rounding.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

MasterFormProtocol::Options OptionsFor(const QString& title, bool busyCursor)
{
    MasterFormProtocol::Options o;
    o.Title = title;
    o.BusyCursor = busyCursor;
    o.Confirm = QStringLiteral("Are You Sure..?");
    o.EndTitle = title;
    o.SearchPrompt = QStringLiteral("Enter Bill Number :");
    o.SearchNotFound = QStringLiteral("This Bill Number Does Not Exists...");
    o.SearchByText = true;
    return o;
}

// Leaving a percent box for another control of its window, by whatever key or click, passes it:
// the user has seen the percent on this document.
class PercentPassed : public QObject {
public:
    // The percent box is the parent, so the filter lives as long as the box it watches and nobody
    // has to keep or delete it.
    PercentPassed(QLineEdit* percent, std::function<void()> passed)
        : QObject(percent)
        , passed_(std::move(passed))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (LeftForTheWindow(event))
            GuardUi(QString(), passed_);
        // The event is only observed: answering false lets the box handle it as usual.
        return false;
    }

private:
    std::function<void()> passed_;
};

} // namespace

BillEntryWindow::BillEntryWindow(Setup setup)
    : setup_(std::move(setup))
{
    // The options are read from setup_, because the parameter has already been moved from at this
    // point.
    protocol_ = new MasterFormProtocol(
        this, this, MasterFormProtocol::Variant::HeldRows, OptionsFor(setup_.Title, setup_.BusyCursor));
}

BillEntryWindow::~BillEntryWindow()
{
    // The boxes outlive this part of the window while it closes: the formatting of the box that
    // loses the focus then must not reach the total, nor work out an amount.
    EndAmountRelations(this);
    // The child boxes are destroyed by the QWidget base, after members such as standing_ and
    // amounts_ are gone, so a textChanged arriving then would reach dead members. Disconnecting by
    // receiver drops both handlers that TotalFollows gave each box.
    for (QLineEdit* b : amounts_)
        disconnect(b, nullptr, this, nullptr);
}

// Small pieces.

const Database& BillEntryWindow::Db()
{
    return State().CompanyConnection;
}

QString BillEntryWindow::CodeText(int64_t code)
{
    // Code 0 stands for no account and shows as an empty box, not as "0".
    return code != 0 ? QString::number(code) : QString();
}

QString BillEntryWindow::Plain(double value)
{
    return Value(value).ToText();
}

bool BillEntryWindow::Left(QEvent* event)
{
    return LeftForTheWindow(event);
}

QLineEdit* BillEntryWindow::Box(QWidget* parent, const char* name, bool enabled)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setEnabled(enabled);
    return b;
}

QPushButton* BillEntryWindow::Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = EnterButton(parent, caption, name);
    if (caption == QStringLiteral("..."))
        b->setFixedWidth(28);
    return b;
}

DatePicker* BillEntryWindow::Date(QWidget* parent, const char* name)
{
    return NamedDate(parent, name);
}

QLabel* BillEntryWindow::Caption(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

BillEntryWindow::AccountBoxes BillEntryWindow::AccountRow(QGridLayout* g, int row, QWidget* caption,
    const char* codeName, const char* nameName, const char* getName, const char* balanceName,
    const char* statusName)
{
    // The new boxes are created in the caption's parent, so the caption must already sit on its
    // page. The code and name boxes are disabled, as they are filled by a lookup and not typed.
    // Column 4 of the row is left free.
    QWidget* page = caption->parentWidget();
    AccountBoxes a {};
    g->addWidget(caption, row, 0);
    a.Code = Box(page, codeName, false);
    a.Code->setFixedWidth(55);
    g->addWidget(a.Code, row, 1);
    a.Name = Box(page, nameName, false);
    a.Name->setMinimumWidth(230);
    g->addWidget(a.Name, row, 2);
    a.Get = Button(page, getName, QStringLiteral("..."));
    g->addWidget(a.Get, row, 3);
    a.Balance = Box(page, balanceName, false);
    BalanceBox(a.Balance);
    a.Balance->setAlignment(Qt::AlignRight);
    g->addWidget(a.Balance, row, 5);
    a.Status = new QLabel(page);
    a.Status->setObjectName(QString::fromLatin1(statusName));
    a.Status->setMinimumWidth(45);
    g->addWidget(a.Status, row, 6);
    return a;
}

QHBoxLayout* BillEntryWindow::WithButton(QLineEdit* box, QPushButton* button)
{
    // The layout has no parent yet; it belongs to the caller until it is added to another layout.
    auto* h = new QHBoxLayout;
    h->addWidget(box, 1);
    h->addWidget(button);
    return h;
}

void BillEntryWindow::AmountBoxes(std::initializer_list<QLineEdit*> boxes, int width)
{
    for (QLineEdit* b : boxes) {
        b->setAlignment(Qt::AlignRight);
        b->setFixedWidth(width);
    }
}

void BillEntryWindow::SubTotalAndTotal(QLineEdit* subTotal, QLineEdit* total)
{
    // The sub-total comes from the lines and takes no typing, while the total is left as it is, so
    // a total typed by the user can stand until an amount changes.
    subTotal->setEnabled(false);
    QFont bold = total->font();
    bold.setBold(true);
    total->setFont(bold);
}

void BillEntryWindow::AddTabs(
    QVBoxLayout* root, const std::vector<std::pair<QString, std::function<QWidget*()>>>& pages)
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The builders run here, in the order of the pages, so a builder can use SSTab1 and whatever
    // an earlier page made, but not the controls of a later one.
    for (const auto& [caption, build] : pages)
        SSTab1->addTab(build(), caption);
    TurnPagesByKeys(SSTab1);
    root->addWidget(SSTab1, 1);
}

void BillEntryWindow::Chain(std::initializer_list<QWidget*> fields)
{
    FieldOrder& keys = protocol_->Keyboard();
    const std::vector<QWidget*> v(fields);
    // For fields A, B, C this sets A to B and B to C; the last field gets no step here. Writing i
    // + 1 < size keeps an empty list harmless, where size - 1 would wrap around to a huge unsigned
    // number.
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        QWidget* next = v[i + 1];
        keys.SetEnterStep(v[i], [this, next] { FocusTo(next); });
    }
}

void BillEntryWindow::AskOn(QPushButton* button, const QString& kind, const QString& target)
{
    Connect(button, &QPushButton::clicked, this, [this, kind, target] { AskLookup(kind, target); });
}

void BillEntryWindow::FocusTo(QWidget* control)
{
    FieldOrder::FocusIfAble(control);
}

void BillEntryWindow::FocusSaveOrUpdate()
{
    protocol_->FocusSaveOrUpdate();
}

// The protocol's members.

void BillEntryWindow::AddRecord()
{
    protocol_->AddRecord();
}

QString BillEntryWindow::ConfirmNotSaved()
{
    return protocol_->ConfirmNotSaved();
}

void BillEntryWindow::OpenBills()
{
    // A drill-down shows its serial or does not open; the flags are read only here.
    std::optional<Value> start;
    // A serial text of "12" opens the window on key 12. With no text, or an empty one, start stays
    // empty and the protocol is given no record to open on.
    if (const auto serial = drill_.Take(); serial && !serial->isEmpty())
        start = Value(CodeNumber(*serial));
    protocol_->Open(start);
}

std::vector<Value> BillEntryWindow::ReadKeys()
{
    std::vector<Value> keys;
    // Only serials of this document type are listed, so bills of another type kept in the same
    // tables do not appear among the keys.
    for (int64_t s : BillDocument::StoredSerials(Db(), setup_.Store, DocumentType()))
        keys.emplace_back(s);
    return keys;
}

QString BillEntryWindow::KeyBoxText() const
{
    return txtSrNo->text();
}

void BillEntryWindow::SetKeyBox(const Value& key)
{
    txtSrNo->setText(key.ToText());
}

void BillEntryWindow::WriteDelete(const Database& db, const Value& key)
{
    // The comparison is with shown_, the stamp of the bill as the user last saw it. DeleteStored
    // answers false when the serial no longer exists; that becomes the same exception as a changed
    // bill, so the caller has one case to handle.
    if (!BillDocument::DeleteStored(db, setup_.Store, DocumentType(), key.ToInt(), shown_))
        throw RecordChangedError();
}

QString BillEntryWindow::DeleteQuestion(const Value& key)
{
    // A record without ledger has no payments; a bill's under its serial are not its own.
    if (!setup_.Store.Ledger || !BillDocument::HasPayments(Db(), DocumentType(), key.ToInt()))
        return {};
    // This text is reached only for a bill with payments recorded against it; the empty text
    // returned above means there is nothing special to ask.
    return setup_.PaymentsQuestion;
}

std::optional<Value> BillEntryWindow::FindDocument(const QString& number)
{
    // The number is noted before the search, so it is kept whether or not a bill is found. When
    // two bills carry the same number, say serials 4 and 9, FindStored answers 4.
    State().Params.SearchInput = number;
    if (const auto srNo = BillDocument::FindStored(Db(), setup_.Store, DocumentType(), number))
        return Value(*srNo);
    return std::nullopt;
}

void BillEntryWindow::AfterUpdate()
{
    // The bill as stored, with the balances it moved.
    GuardUi(setup_.Title, [this] { ShowRecord(protocol_->CurrentKey()); });
}

QWidget* BillEntryWindow::FirstField()
{
    return cmdGetBookName;
}

void BillEntryWindow::ShowReports()
{
    // The kind has to be in place before the book window is created further down, because that
    // window starts on it.
    State().Params.ReportKind = BookReportKind();
    // The book window starts afresh on the kind, when the program has it.
    const QString book = QStringLiteral("frmSalePurchaseBookReport");
    if (!Forms::HasFactory(book))
        return;
    if (QWidget* open = DrillDown::LoadedWindow(book))
        Forms::Unload(open);
    QWidget* w = Forms::GetByName(book);
    if (!w)
        return;
    ShowChild(w);
    CentreInMainWindow(w);
}

void BillEntryWindow::closeEvent(QCloseEvent* event)
{
    Guarded(this, [&] {
        // The order matters: CanClose is consulted only when the window is not already closing and
        // has not agreed to unload, so a close that is already settled is not put to it again.
        const bool closes = protocol_->IsClosing() || Forms::AgreedToUnload(this) || protocol_->CanClose();
        // Closing is told the outcome in both cases, before the event is answered; the focus goes
        // back to the calling window only after the close is accepted.
        Closing(closes);
        if (!closes) {
            event->ignore();
            return;
        }
        event->accept();
        drill_.ReturnFocus();
    });
}

bool BillEntryWindow::event(QEvent* event)
{
    if (event->type() != QueryUnloadEvent::Kind())
        return QWidget::event(event);
    // The answer is written into the event itself, so the event ends here and is not passed on to
    // QWidget.
    Guarded(this, [&] { protocol_->AnswerUnload(event); });
    return true;
}

// Header accounts.

void BillEntryWindow::AddAccountTarget(const QString& target, AccountTarget account)
{
    // Adding a target under a name already in use replaces the earlier one.
    targets_[target] = std::move(account);
}

void BillEntryWindow::RegisterAccountKinds(const QStringList& kinds)
{
    // All the kinds share the same two answers. Which boxes a choice fills depends on LookupTarget
    // and not on the kind, so several targets can use one kind of lookup.
    for (const QString& kind : kinds) {
        Lookup::RegisterReturn(
            kind, [this](const Lookup::Choice& c) { FindRecord(c.Code); }, this);
        Lookup::RegisterSkip(
            kind, [this] { JumpToNextField(); }, this);
    }
}

void BillEntryWindow::AskLookup(const QString& kind, const QString& target)
{
    // An empty target leaves LookupTarget as it was, and the answer then goes to the target named
    // before.
    if (!target.isEmpty())
        LookupTarget = target;
    Lookup::Show(kind);
}

void BillEntryWindow::FindRecord(const QString& tag)
{
    GuardUi(setup_.Title, [&] {
        const auto account = BillDocument::FindAccount(Db(), CodeNumber(tag));
        const auto it = targets_.find(LookupTarget);
        // An unknown code or an unregistered target leaves the boxes and the focus untouched.
        // Otherwise the boxes are filled first, so that Picked finds them complete, and the focus
        // moves last. When the target is the party, setting its boxes also fires the handlers from
        // RateFollows, so a rate may be proposed before Picked runs.
        if (account && it != targets_.end()) {
            const AccountTarget& t = it->second;
            if (t.Code)
                t.Code->setText(QString::number(account->Code));
            if (t.Name)
                t.Name->setText(account->Name);
            if (t.Balance)
                ShowBalance(account->Code, t.Balance, t.Status);
            if (t.Picked)
                t.Picked(*account);
            FocusTo(t.Next);
        }
        // Cleared whether or not an account was found, so the lookup does not stay marked as open.
        State().Params.LookupKind.clear();
    });
}

void BillEntryWindow::JumpToNextField()
{
    const auto it = targets_.find(LookupTarget);
    if (it != targets_.end())
        FocusTo(it->second.Skip);
}

void BillEntryWindow::ShowAccount(const QString& target, int64_t code)
{
    // The target must have been registered, as at() throws for an unknown name, and it must have
    // both a code and a name box. LookupTarget is set too, so that a following GetCurBalance works
    // on this account.
    const AccountTarget& t = targets_.at(target);
    LookupTarget = target;
    t.Code->setText(QString::number(code));
    t.Name->setText(BillDocument::AccountName(Db(), code));
    if (t.Balance)
        ShowBalance(code, t.Balance, t.Status);
}

void BillEntryWindow::ShowBalance(int64_t code, QLineEdit* box, QLabel* word)
{
    // Callers test only the balance box for null, so a target with a balance box needs a status
    // label as well.
    const LedgerRows::Balance b = LedgerRows::CurrentBalance(Db(), code);
    // Without ledger rows the box keeps what it showed.
    if (b.Found)
        box->setText(setup_.PlainBalances ? b.Shown().ToText() : b.Shown().Format(2));
    word->setText(b.Side());
}

void BillEntryWindow::GetCurBalance()
{
    const auto it = targets_.find(LookupTarget);
    // Works on the account last looked up or shown, taking its code from the box and not from the
    // lookup's answer.
    if (it != targets_.end() && it->second.Code && it->second.Balance)
        ShowBalance(CodeOf(it->second.Code), it->second.Balance, it->second.Status);
}

void BillEntryWindow::DisplayName()
{
    for (const auto& [target, t] : targets_) {
        if (!t.Code || !t.Name)
            continue;
        const int64_t code = CodeOf(t.Code);
        // With a code the name is read again. With code 0 a target that has a balance box gets an
        // empty name, and its balance and status are cleared below; a target without one keeps the
        // name it shows.
        if (code != 0 || t.Balance)
            t.Name->setText(BillDocument::AccountName(Db(), code));
        if (!t.Balance)
            continue;
        if (code != 0) {
            ShowBalance(code, t.Balance, t.Status);
        } else {
            t.Balance->clear();
            t.Status->clear();
        }
    }
}

void BillEntryWindow::SetUpClearAgent(QLineEdit* balance, QLabel* word)
{
    Connect(cmdClearAgent, &QPushButton::clicked, this, [this, balance, word] {
        txtAgentCode->clear();
        txtAgentName->clear();
        balance->setText(QStringLiteral("0"));
        word->clear();
    });
    // Enter on Clear passes the agent over: it is emptied and the keys go on to the items.
    protocol_->Keyboard().SetEnterStep(cmdClearAgent, [this] {
        // The click runs the handler above at once, so the agent is already emptied when the focus
        // moves on. Lines is looked up when the key is pressed, not when the step is set.
        cmdClearAgent->click();
        FocusTo(Lines->Plugged().ItemLookupButton);
    });
}

// Lines.

ItemDetailsPanel::Hooks BillEntryWindow::LineHooks(
    QLineEdit* quantity, QLineEdit* amount, QLineEdit* itemCode, QWidget* itemButton)
{
    ItemDetailsPanel::Hooks hooks;
    hooks.ItemLookupButton = itemButton;
    // Every rule adds its own message, so a line lacking several values reports them together.
    // Only emptiness is tested: a quantity of "0" passes here.
    hooks.LineRules = [quantity, amount, itemCode](QStringList& failed) {
        if (quantity->text().isEmpty())
            failed << QStringLiteral("Quantity Not Entered...");
        if (amount->text().isEmpty())
            failed << QStringLiteral("Item Amount Not Entered...");
        if (itemCode->text().trimmed().isEmpty())
            failed << QStringLiteral("Item Not Entered...");
    };
    hooks.AfterUpdate = [this] { FocusTo(protocol_->cmd[MasterFormProtocol::Update]); };
    return hooks;
}

void BillEntryWindow::FillGrid(const std::vector<QStringList>& rows)
{
    ClearGrid();
    if (rows.empty())
        return;
    // Row 0 holds the headings: three lines need four rows and go into rows 1 to 3. The grid was
    // cleared first, so nothing of a longer bill shown before remains.
    MSHFlexGrid1->SetRows(int(rows.size()) + 1);
    int r = 1;
    for (const QStringList& cells : rows) {
        for (int c = 0; c < cells.size(); ++c)
            MSHFlexGrid1->SetTextMatrix(r, c, cells[c]);
        ++r;
    }
}

QVBoxLayout* BillEntryWindow::LineButtons()
{
    auto* column = new QVBoxLayout;
    for (QPushButton* b : { Lines->cmdTrnNew, Lines->cmdTrnSave, Lines->cmdTrnUpdate, Lines->cmdTrnDelete,
             Lines->cmdTrnRefresh })
        column->addWidget(b);
    column->addStretch();
    return column;
}

void BillEntryWindow::ShowItem(
    const QString& tag, QLineEdit* code, QLineEdit* name, const std::function<void()>& then)
{
    GuardUi(setup_.Title, [&] {
        const int64_t item = CodeNumber(tag);
        const auto itemName = BillDocument::FindItemName(Db(), item);
        // An unknown item leaves both boxes as they were, and the follow-up step does not run.
        // Otherwise it runs last, when code and name are both in place.
        if (!itemName)
            return;
        code->setText(QString::number(item));
        name->setText(*itemName);
        then();
    });
}

void BillEntryWindow::RateFollows(
    ItemRates::Side side, QLineEdit* itemCode, QLineEdit* rate, std::function<void()> lastRate)
{
    // The handlers below are tied to the party's code and name boxes, so those must exist before
    // this is called.
    rate_ = { side, itemCode, rate, {}, false };
    // The party's last rate for the item in the boxes is the shown party's.
    Connect(txtPartyName, &QLineEdit::textChanged, this, [this, itemCode, lastRate] {
        if (loading_ || itemCode->text().trimmed().isEmpty())
            return;
        GuardUi(setup_.Title, lastRate);
    });
    // Any other text in the box (typed, a line's own rate, emptied) is no longer the proposal.
    Connect(rate, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != rate_.Proposed)
            rate_.Holds = false;
    });
    Connect(txtPartyCode, &QLineEdit::textChanged, this, [this] {
        // A new party brings a new rate only while the box is blank or still holds the proposal.
        // If 12.50 was proposed it is replaced; if the user typed 13 over it, Holds is false and
        // 13 stays.
        if (loading_ || !(rate_.Holds || rate_.Rate->text().trimmed().isEmpty()))
            return;
        GuardUi(setup_.Title, [this] { ProposeRate(); });
    });
}

void BillEntryWindow::ProposeRate()
{
    // Rate stays null in a window that never called RateFollows, and without an item there is
    // nothing to propose.
    if (!rate_.Rate || rate_.ItemCode->text().trimmed().isEmpty())
        return;
    // The company's choice is read as it stands: it changes when the company is opened again.
    const Value party = CodeOf(txtPartyCode) != 0 ? Value(CodeOf(txtPartyCode)) : Value();
    const auto proposed = ItemRates::DefaultLineRate(
        Db(), State().Company.CompanyRateFrom, rate_.Side, party, Value(CodeOf(rate_.ItemCode)));
    if (proposed && Propose(rate_.Rate, *proposed)) { // a rate typed stays
        // Noted only after Propose has written the box: that writing fires textChanged, whose
        // handler compares with the old proposal and drops Holds. Set earlier, Holds could be lost
        // again at once.
        rate_.Proposed = *proposed;
        rate_.Holds = true;
    }
}

void BillEntryWindow::GridDimAndTitle()
{
    Lines->GridDimAndTitle();
}

void BillEntryWindow::ClearGrid()
{
    Lines->ClearGrid();
}

void BillEntryWindow::GridTotals()
{
    Lines->GridTotals();
}

void BillEntryWindow::BlankGridTextBoxes()
{
    Lines->BlankGridTextBoxes();
}

bool BillEntryWindow::ValidateGrid()
{
    // The refusal is kept for whoever reports it; an empty one means the grid passed, and it also
    // wipes the message of an earlier check.
    GridValidationMessage = Lines->GridRefusal();
    return GridValidationMessage.isEmpty();
}

void BillEntryWindow::NameRuleFields(std::vector<std::pair<QString, QWidget*>> own)
{
    auto editor = [](DatePicker* date) -> QWidget* { return date ? date->Editor() : nullptr; };
    // Ties each refusal message to its control. The match is by text, so a message reworded in the
    // rules must be reworded here too. The pointers are read now, so the boxes and Lines have to
    // be built before this call.
    std::vector<std::pair<QString, QWidget*>> fields {
        { QStringLiteral("Date (Bill) Out Of Range..."), editor(dtBillDt) },
        { QStringLiteral("Challan Date Out Of Range..."), editor(dtBillDt) },
        { QStringLiteral("Date (Challan) Out Of Range..."), editor(dtChlDt) },
        { QStringLiteral("Date (L.R) Out Of Range..."), editor(dtLRDt) },
        { QStringLiteral("Date (Order) Out Of Range..."), editor(dtOrdDt) },
        { QStringLiteral("Bill No. Not Entered..."), txtBillNo },
        { QStringLiteral("This Bill No. Already Exists"), txtBillNo },
        { QStringLiteral("Challan No. Not Entered..."), txtBillNo },
        { QStringLiteral("This Challan No. Already Exists"), txtBillNo },
        { QStringLiteral("Party Not Entered..."), cmdGetPartyName },
        { QStringLiteral("Sale Book Not Entered..."), cmdGetBookName },
        { QStringLiteral("Purchase Book Not Entered..."), cmdGetBookName },
        { QStringLiteral("Transactions Not Entered..."),
            Lines ? Lines->Plugged().ItemLookupButton : nullptr },
    };
    fields.insert(fields.end(), own.begin(), own.end());
    // Boxes this kind of window lacks are null and are dropped, including any among the window's
    // own entries.
    std::erase_if(fields, [](const auto& f) { return f.second == nullptr; });
    protocol_->NameFields(std::move(fields));
}

// The total.

void BillEntryWindow::TotalFollows(QLineEdit* total, std::vector<QLineEdit*> amounts)
{
    total_ = total;
    amounts_ = std::move(amounts);
    for (QLineEdit* b : amounts_) {
        // This handler must be connected before the one for AmountChanged, as Qt runs them in the
        // order of connection and the total reads standing_. If a refused -5 is typed over 120.00,
        // standing_ keeps 120.00 and the total goes on counting that. A figure out of range leaves
        // standing_ unchanged as well.
        Connect(b, &QLineEdit::textChanged, this, [this, b] {
            try {
                // A refused figure shown with a document stands as nothing, not as the figure
                // of the document shown before.
                if (HeldNegativeRefusal(b).isEmpty())
                    standing_[b] = Money::FromTextOrZero(b->text());
                else if (loading_)
                    standing_[b] = Money();
            } catch (const MoneyRangeError&) {
            }
        });
        Connect(b, &QLineEdit::textChanged, this, [this] { AmountChanged(); });
    }
}

Money BillEntryWindow::FigureOf(const QLineEdit* box, Figures which) const
{
    if (!box)
        return {};
    // With Figures::Standing a refused figure is replaced by the last accepted one, or by zero if
    // there was none; otherwise the box is read as it is. Reading can throw MoneyRangeError, which
    // AmountChanged catches.
    if (which == Figures::Standing && !HeldNegativeRefusal(box).isEmpty()) {
        const auto stood = standing_.find(box);
        return stood != standing_.end() ? stood->second : Money();
    }
    return Money::FromTextOrZero(box->text());
}

void BillEntryWindow::PercentFollows(
    QLineEdit* percent, QLineEdit* amount, std::vector<QLineEdit*> base, std::function<QString()> amountOf)
{
    percents_.emplace_back(percent, amount);
    // The percent box goes in with the base boxes, so a change of the percent works the amount out
    // again just as a change of the base does.
    base.insert(base.begin(), percent);
    // Untold: leaving the percent box tells a refused figure, as the window's own step. A percent
    // only proposed works nothing out: the amount stays as it stands (0 on a new document).
    AmountFollows(
        amount, std::move(base),
        [this, percent, amountOf = std::move(amountOf)]() -> std::optional<QString> {
            // No answer means the amount is left alone, not set to zero: with a percent of 0, an
            // amount of 250 typed directly survives a change of the base.
            if (!percent->isEnabled() || LeadingNumber(percent->text()).IsZero() || proposed_.count(percent))
                return std::nullopt;
            return amountOf();
        },
        QString())
        ->KeepTypedUntil({ percent });
    // Typed into or passed through, the percent is the user's on this document.
    Connect(percent, &QLineEdit::textEdited, this, [this, percent] { ConfirmPercent(percent); });
    // textEdited covers typing and is not fired by setText, so filling the box from a document
    // confirms nothing. The filter covers the user who leaves the box without changing it.
    percent->installEventFilter(new PercentPassed(percent, [this, percent] { ConfirmPercent(percent); }));
}

void BillEntryWindow::ProposeCarriedPercents()
{
    // Call this after ShowHeader, which empties the set.
    for (const auto& [percent, amount] : percents_)
        proposed_.insert(percent);
}

bool BillEntryWindow::PercentConfirmed(const QLineEdit* percent) const
{
    return !proposed_.count(percent);
}

void BillEntryWindow::ConfirmPercent(QLineEdit* percent)
{
    // The mark is erased before Follow, because the amount's function gives no answer while the
    // percent is still proposed. When the percent was confirmed before, nothing happens, so
    // leaving the box again does not rework the amount.
    if (!proposed_.erase(percent))
        return;
    // Its amount follows from now on, beginning with the figures as they stand.
    for (const auto& [p, amount] : percents_)
        if (p == percent)
            if (auto* relation = amount->findChild<AmountRelation*>())
                relation->Follow();
}

bool BillEntryWindow::TypedAmountStands(const QLineEdit* amount)
{
    // The relation is found as a child object of the amount box; a box that follows no percent has
    // none and answers false.
    const auto* relation = amount->findChild<AmountRelation*>();
    return relation && relation->TypedStands();
}

std::vector<Money> BillEntryWindow::Amounts() const
{
    std::vector<Money> m;
    for (const QLineEdit* b : amounts_)
        m.push_back(FigureOf(b, Figures::Standing));
    return m;
}

void BillEntryWindow::AmountChanged()
{
    // A zero box emptied for typing changes no amount: a typed total stands. So does the total
    // while a box holds no amount the books can take; saving says why.
    try {
        // Amounts are compared as values, not as texts: changing "5" to "5.00" leaves the list
        // equal and the total untouched.
        if (loading_ || Amounts() == amountsSeen_)
            return;
        RecalcBillTotal();
    } catch (const MoneyRangeError&) {
    }
}

Value BillEntryWindow::SavedWithStep(const Database& db, int64_t srNo) const
{
    // The step gets the connection of the save and runs before the serial is answered, so an
    // exception from it reaches the caller in place of a serial.
    if (saveStep_)
        saveStep_(db, srNo);
    return Value(srNo);
}

void BillEntryWindow::RecalcBillTotal()
{
    // Remembering the amounts used lets AmountChanged tell a real change from a mere reformatting;
    // a total typed afterwards stands until one of them differs.
    amountsSeen_ = Amounts();
    if (total_)
        total_->setText(ComputedTotal().Format(2));
}

// Dates.

void BillEntryWindow::BillDateLeft()
{
    // The bill date is copied over the challan, order and L.R. dates, whatever they held, and the
    // due date is worked out from it again.
    const QDate d = dtBillDt->Value();
    for (DatePicker* follows : { dtChlDt, dtOrdDt, dtLRDt })
        if (follows)
            follows->SetValue(d);
    ShowDueDate();
}

QDate BillEntryWindow::DueDate() const
{
    // 30 due days on a bill of 1 April give 1 May.
    return BillDocument::DueDateOf(dtBillDt->Value(), txtDueDays->text());
}

// The header values every bill shows alike.

void BillEntryWindow::ShowHeader(const BillDocument& b)
{
    shown_ = b.Stored;
    // A document's percents are its own (a new one's carried ones are proposed again after).
    proposed_.clear();
    // A window shows only the boxes it has (a challan has no book, TDS or L.R.).
    auto show = [](QLineEdit* box, const QString& text) {
        if (box)
            box->setText(text);
    };
    auto date = [](DatePicker* box, const QDate& d) {
        if (box)
            box->SetValue(d);
    };
    // Filling the boxes fires their textChanged handlers. The rate and total handlers keep quiet
    // only while loading_ is set, which this method does not do itself, so the caller has to.
    show(txtSrNo, b.SrNo != 0 ? QString::number(b.SrNo) : QString());
    show(txtBillNo, b.BVNo);
    date(dtBillDt, b.Date);
    show(txtPartyCode, CodeText(b.AccCode));
    show(txtPartyName, b.PartyName);
    show(txtAgentCode, CodeText(b.AgentCode));
    show(txtAgentName, b.AgentName);
    show(txtBookCode, CodeText(b.BookCode));
    show(txtBookName, b.BookName);
    // Unlike the other account codes, a missing TDS account shows as "0" and not as an empty box.
    show(txtTDSCode, QString::number(b.TDSCode));
    show(txtTDSName, b.TDSName);
    // Figures "#0.00", with any further digit stored: a bill updated as loaded keeps them.
    show(txtTDSPer, FormatAtLeast(b.TDSPer, 2));
    // At least two decimals: 2.5 shows as "2.50", while a stored 1.125 keeps its third digit.
    show(txtTDSAmt, FormatAtLeast(b.TDSAmt, 2));
    show(txtFreightAmt, FormatAtLeast(b.FreightAmt, 2));
    show(txtDisAmt, FormatAtLeast(b.DisAmt, 2));
    show(txtChlNo, b.ChlNo);
    date(dtChlDt, b.ChlDt);
    show(txtOrdNo, b.OrdNo);
    date(dtOrdDt, b.OrdDt);
    show(txtLRNo, b.LRNo);
    date(dtLRDt, b.LRDt);
    show(txtTpt, b.Tpt);
    show(txtDueDays, QString::number(b.DueDays));
}

void BillEntryWindow::ReadHeader(BillDocument& b, Figures which) const
{
    // A box the window lacks reads as empty text, code 0 or a null date. The serial, bill date,
    // bill number and party boxes are read directly and must exist. The sub-total, the total, the
    // sales-tax values and the Stored stamp are not touched here.
    auto text = [](const QLineEdit* box) { return box ? box->text() : QString(); };
    auto code = [](const QLineEdit* box) { return box ? CodeOf(box) : int64_t(0); };
    auto date = [](const DatePicker* box) { return box ? box->Value() : QDate(); };
    b.SrNo = CodeNumber(txtSrNo->text());
    b.Date = dtBillDt->Value();
    // Trimmed like the number FindStored compares with, so spaces around it do not make a
    // different bill number.
    b.BVNo = txtBillNo->text().trimmed();
    b.AccCode = CodeOf(txtPartyCode);
    b.PartyName = txtPartyName->text();
    b.AgentCode = code(txtAgentCode);
    b.AgentName = text(txtAgentName);
    b.BookCode = code(txtBookCode);
    b.BookName = text(txtBookName);
    b.TDSCode = code(txtTDSCode);
    b.TDSName = text(txtTDSName);
    b.TDSPer = LeadingReal(text(txtTDSPer));
    // The caller decides through `which` whether a refused amount is read as typed or as the last
    // accepted figure.
    b.TDSAmt = FigureOf(txtTDSAmt, which);
    b.FreightAmt = FigureOf(txtFreightAmt, which);
    b.DisAmt = FigureOf(txtDisAmt, which);
    b.OrdNo = text(txtOrdNo).trimmed();
    b.OrdDt = date(dtOrdDt);
    b.LRNo = text(txtLRNo).trimmed();
    b.LRDt = date(dtLRDt);
    b.Tpt = text(txtTpt).trimmed();
    b.ChlNo = text(txtChlNo).trimmed();
    b.ChlDt = date(dtChlDt);
    b.DueDays = LeadingWhole(text(txtDueDays));
}
