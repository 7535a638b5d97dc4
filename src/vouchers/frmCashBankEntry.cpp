/*
 * Runs one entry window for cash and bank vouchers, whose captions, visible controls and behaviour
 * follow the book chosen at construction. The boxes are the working copy: ShownVoucher gathers
 * them with the settled bills into a voucher for checks, previews and writes, and ShowRecord
 * spreads a loaded voucher back over them. Bill lines live in settlement_; ticks and typed figures
 * change them there first, then the grid row and the totals are redrawn. The stored state kept in
 * shown_ goes from loading or saving to the next update or delete.
 */
#include "vouchers/frmCashBankEntry.h"

#include "common/AmountInWords.h"
#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/Lookup.h"
#include "common/NumberText.h"
#include "common/ProposedDate.h"
#include "common/ProposedText.h"
#include "common/WindowParts.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Formats.h"
#include "platform/Recordset.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A kind ties a lookup list to the handlers registered for it, so the same string must be used for
// showing and registering. Party, Bank and AddLessParty below are targets instead: kept in
// LookupTarget, they tell FindRecord which boxes the choice belongs to.
const QString CashEntryKind = QStringLiteral("CashEntry");
// The list of the cash or bank account field: the book's own accounts first.
const QString CashBookKind = QStringLiteral("CashEntryCashBookName");
const QString BankBookKind = QStringLiteral("CashEntryBankName");
const QString NarrationKind = QStringLiteral("NarrationCashBankEntryDescription");
const QString Party = QStringLiteral("Party");
const QString Bank = QStringLiteral("Bank");
// A slot number from 1 upwards is appended, as in "AddLessParty3", and FindRecord reads it back
// from the end.
const QString AddLessParty = QStringLiteral("AddLessParty");
const QString ChangeAccountKind = QStringLiteral("GetChangeAccountName");
const QString OutStandingTitle = QStringLiteral("OutStanding Entry");

// The settlement grid's columns the user types into, and its tick column.
constexpr int LessPerCol = 11;
// These positions count the row number column as 0 and must agree with the column layout that
// BillSettlement::Grid supplies.
constexpr int AdjAmtCol = 12;
constexpr int BalanceCol = 10;
constexpr int ClearCol = 14;
constexpr int TickCol = 17;
const QColor Peach(255, 224, 192);

// Asks State on every call instead of keeping a copy, so the window works on the connection that
// State holds at that moment.
const Database& Db()
{
    return State().CompanyConnection;
}

QLineEdit* Box(QWidget* parent, const char* name, bool readOnly = false, int width = 0)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(readOnly);
    // A width of 0 leaves the size to the layout.
    if (width > 0)
        b->setFixedWidth(width);
    return b;
}

QPushButton* Button(QWidget* parent, const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(true); // Enter on a focused button presses it
    return b;
}

} // namespace

// The book is looked up once here and the window keeps it. Members are initialised in the order
// the class declares them, so book_ must be declared before settlement_, which is built from it,
// and fraOutStanding before the grid and boxes that take it as parent.
frmCashBankEntry::frmCashBankEntry()
    : lblTitle(new QLabel(this))
    , txtSrNo(Box(this, "txtSrNo", true, 70))
    , DTPicker1(new DatePicker(this))
    , lblRec(new QLabel(this))
    , txtRecCode(Box(this, "txtRecCode", true, 60))
    , txtRecName(Box(this, "txtRecName", true))
    , cmdGetRecName(Button(this, QStringLiteral("..."), QStringLiteral("cmdGetRecName")))
    , txtRecCurBal(Box(this, "txtRecCurBal", true))
    , lblRecStatus(new QLabel(this))
    , lblPaid(new QLabel(this))
    , txtPaidCode(Box(this, "txtPaidCode", true, 60))
    , txtPaidName(Box(this, "txtPaidName", true))
    , cmdGetPaidName(Button(this, QStringLiteral("..."), QStringLiteral("cmdGetPaidName")))
    , txtPaidCurBal(Box(this, "txtPaidCurBal", true))
    , lblPaidStatus(new QLabel(this))
    , txtAmount(Box(this, "txtAmount", false, 120))
    , lblChqDdNo(new QLabel(QStringLiteral("Chq/DD No :"), this))
    , txtChqDdNo(Box(this, "txtChqDdNo", false, 120))
    , chkACPay(new QCheckBox(QStringLiteral("A/C Pa&y"), this))
    , txtVBNo(Box(this, "txtVBNo"))
    , txtDiscr(Box(this, "txtDiscr"))
    , cmdNarration(Button(this, QStringLiteral("..."), QStringLiteral("cmdNarration")))
    , fraAddLess(new QGroupBox(QStringLiteral("Add / Less"), this))
    , txtChangeAccountCode(Box(this, "txtChangeAccountCode", true, 60))
    , txtChangeAccountName(Box(this, "txtChangeAccountName", true))
    , cmdGetChangeParty(Button(this, QStringLiteral("..."), QStringLiteral("cmdGetChangeParty")))
    , cmdChangePartyName(
          Button(this, QStringLiteral("Chan&ge A/c Name"), QStringLiteral("cmdChangePartyName")))
    , cmdChqPrint(Button(this, QStringLiteral("&Cheque"), QStringLiteral("cmdChqPrint")))
    , txtType(Box(this, "txtType", true))
    , txtInWord(Box(this, "txtInWord", true))
    , lblSearchBillNo(new QLabel(QStringLiteral("Party Serach By Bill No :"), this))
    , txtSearchBillNo(Box(this, "txtSearchBillNo", false, 120))
    , lblYesNo(new QLabel(QStringLiteral("Bill Wise Adjust :"), this))
    , comYesNo(new QComboBox(this))
    , cmdInvoiceWise(Button(this, QStringLiteral("&Outstanding"), QStringLiteral("cmdInvoiceWise")))
    , fraOutStanding(new QGroupBox(QStringLiteral("OutStanding Invoice Details"), this))
    , MSHFlexGrid1(new FlexGrid(fraOutStanding))
    , txtGridTextBox(Box(fraOutStanding, "txtGridTextBox"))
    , Label24(new QLabel(fraOutStanding))
    , txtSelectedBillsAmount(Box(fraOutStanding, "txtSelectedBillsAmount", true, 100))
    , txtPayAmount(Box(fraOutStanding, "txtPayAmount", true, 100))
    , txtPayOutstanding(Box(fraOutStanding, "txtPayOutstanding", true, 100))
    , txtClearBillAmount(Box(fraOutStanding, "txtClearBillAmount", true, 100))
    , txtClearAmount(Box(fraOutStanding, "txtClearAmount", true, 100))
    , fraRepair(new QFrame(this))
    , book_(&CashBankBook::Find(State().Params.CashBankBook))
    , settlement_(*book_)
{
    setObjectName(QStringLiteral("frmCashBankEntry"));
    DateInYear(DTPicker1, QStringLiteral("Date"), QStringLiteral("Date Out Of Range..."));
    BalanceBox(txtRecCurBal);
    BalanceBox(txtPaidCurBal);
    const CashBankBook& book = *book_;
    setWindowTitle(book.Caption);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setText(book.TitleLine);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setAlignment(Qt::AlignCenter);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    lblRec->setObjectName(QStringLiteral("lblRec"));
    lblRec->setText(book.FirstLabel);
    lblPaid->setObjectName(QStringLiteral("lblPaid"));
    lblPaid->setText(book.SecondLabel);
    lblRecStatus->setObjectName(QStringLiteral("lblRecStatus"));
    lblPaidStatus->setObjectName(QStringLiteral("lblPaidStatus"));
    for (QLabel* l : { lblRecStatus, lblPaidStatus })
        l->setMinimumWidth(50);
    lblChqDdNo->setObjectName(QStringLiteral("lblChqDdNo"));
    chkACPay->setObjectName(QStringLiteral("chkACPay"));
    // Hidden, but in use: PrintValues reads the type from txtType and passes the amount in words
    // through txtInWord.
    txtType->setText(book.Type);
    txtType->hide();
    txtInWord->hide();
    txtRecName->setMinimumWidth(260);
    txtPaidName->setMinimumWidth(260);
    txtAmount->setAccessibleName(QStringLiteral("Amount")); // as the voucher's rules name it
    MakeNumericBox(txtAmount, 2);

    for (int i = 0; i < CashBankVoucher::SlotCount; ++i) {
        // Object names count from 1 and the arrays from 0, so txtExtraAmount1 is element 0.
        const QString n = QString::number(i + 1);
        txtAddLessCode[size_t(i)] = Box(fraAddLess, "", true, 60);
        txtAddLessCode[size_t(i)]->setObjectName(QStringLiteral("txtAddLessCode") + n);
        txtAddLessName[size_t(i)] = Box(fraAddLess, "", true);
        txtAddLessName[size_t(i)]->setObjectName(QStringLiteral("txtAddLessName") + n);
        cmdAddLessName[size_t(i)]
            = Button(fraAddLess, QStringLiteral("..."), QStringLiteral("cmdAddLessName") + n);
        txtExtraAmount[size_t(i)] = Box(fraAddLess, "", false, 120);
        txtExtraAmount[size_t(i)]->setObjectName(QStringLiteral("txtExtraAmount") + n);
        MakeAmountKeys(txtExtraAmount[size_t(i)], true, 2); // slot amounts are signed, "#0.00"
        // The filter is needed for the reformatting in eventFilter when a slot amount is left.
        txtExtraAmount[size_t(i)]->installEventFilter(this);
    }

    // The book's controls.
    lblChqDdNo->setVisible(book.Bank);
    txtChqDdNo->setVisible(book.Bank);
    cmdChqPrint->setVisible(book.ChequePrint);
    chkACPay->setVisible(book.ChequePrint);
    // Settled sale bills move to another party only in the receipt books; the command waits for
    // the account.
    cmdGetChangeParty->setEnabled(book.ChangeParty);
    // Stays off until txtChangeAccountCode gets a code; the textChanged handler connected further
    // down switches it on.
    cmdChangePartyName->setEnabled(false);
    txtChangeAccountCode->setEnabled(book.ChangeParty);
    txtChangeAccountName->setEnabled(book.ChangeParty);
    lblSearchBillNo->setVisible(book.BillSearch);
    txtSearchBillNo->setVisible(book.BillSearch);

    MasterFormProtocol::Options o;
    o.Title = book.Caption;
    o.ValidationTitle = QStringLiteral("Data Entry");
    o.Confirm = QStringLiteral("Are You Sure..?");
    o.NothingToDeleteOnNo = true;
    o.SearchPrompt = QStringLiteral("Enter Serial Number :");
    o.SearchNotFound = QStringLiteral("This Serial Does Not Exists...");
    o.CloseWhenEmptied = true;
    o.NewAfterDelete = true;
    o.BusyCursor = true;
    protocol_ = new MasterFormProtocol(this, this, MasterFormProtocol::Variant::HeldRows, o);
    protocol_->AskBeforeClosing();
    auto defs = MasterFormProtocol::DefaultButtons();
    // Save and Update go through this window's own methods, which first take over a figure still
    // being typed in the grid.
    defs[MasterFormProtocol::Save].Action = [this] { SaveRecord(); };
    defs[MasterFormProtocol::Update].Action = [this] { UpdateRecord(); };
    defs[MasterFormProtocol::Reports].Caption = QStringLiteral("&Voucher");
    defs[MasterFormProtocol::Reports].Action = [this] { PrintVoucher(); };
    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons, defs);
    // The order counts. SetUpSettlement creates editor_, which clearing or filling the grid needs,
    // and SetUpKeyboard chains the protocol's buttons, which CreateButtons has made above. Opening
    // the first record comes at the end of the constructor, when all of this is ready.
    SetUpSettlement();
    BuildLayout(buttons);
    SetUpKeyboard();
    // The bill search and the party the settled bills move to are tools, not the voucher.
    for (QWidget* tool : { txtSearchBillNo, txtChangeAccountCode, txtChangeAccountName })
        protocol_->LeaveOut(tool);
    // The texts must keep the wording of the messages they stand for, odd spellings included.
    // "Adjusted Amount cannot be greater than" is just the beginning of the message GridTotals
    // shows, whose end depends on the book.
    protocol_->NameFields({ { QStringLiteral("Date Out Of Range..."), DTPicker1->Editor() },
        { QStringLiteral("Adjusted Amount cannot be greater than"), txtAmount },
        { QStringLiteral("Both Seleced Account Same"), cmdGetRecName },
        { QStringLiteral("Both Seleced Account Same"), cmdGetPaidName },
        { QStringLiteral("Party Not Entered..."), cmdGetRecName },
        { QStringLiteral("Party Not Entered..."), cmdGetPaidName },
        { QStringLiteral("Adj Amt Cannot Be Negative"), MSHFlexGrid1 },
        { CashBankVoucher::SlotWithoutAccount(1), cmdAddLessName[0] },
        { CashBankVoucher::SlotWithoutAccount(2), cmdAddLessName[1] },
        { CashBankVoucher::SlotWithoutAccount(3), cmdAddLessName[2] },
        { CashBankVoucher::SlotWithoutAccount(4), cmdAddLessName[3] },
        { CashBankVoucher::SlotWithoutAccount(5), cmdAddLessName[4] } });

    // The party may be the first or the second account, depending on the book. The lists swap
    // accordingly, but the targets do not: Party means the first row of boxes and Bank the second,
    // whoever stands there.
    const QString bookKind = book.Bank ? BankBookKind : CashBookKind;
    const QString firstKind = book.PartyIsFirst() ? CashEntryKind : bookKind;
    const QString secondKind = book.PartyIsFirst() ? bookKind : CashEntryKind;
    Connect(cmdGetRecName, &QPushButton::clicked, this, [this, firstKind] { OpenLookup(firstKind, Party); });
    Connect(
        cmdGetPaidName, &QPushButton::clicked, this, [this, secondKind] { OpenLookup(secondKind, Bank); });
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i)
        Connect(cmdAddLessName[size_t(i)], &QPushButton::clicked, this, [this, i] {
            // Slots 4 and 5 are looked up once the settlement's totals are shown.
            if (i >= 3 && txtSelectedBillsAmount->text().isEmpty())
                return;
            OpenLookup(CashEntryKind, AddLessParty + QString::number(i + 1));
        });
    Connect(cmdNarration, &QPushButton::clicked, this, [this] { OpenLookup(NarrationKind, NarrationKind); });
    Connect(cmdChqPrint, &QPushButton::clicked, this, [this] { PrintCheque(); });
    Connect(cmdInvoiceWise, &QPushButton::clicked, this, [this] { ShowOutstanding(); });
    Connect(cmdGetChangeParty, &QPushButton::clicked, this, [this] { Lookup::Show(ChangeAccountKind); });
    Connect(cmdChangePartyName, &QPushButton::clicked, this, [this] { ChangePartyName(); });
    Connect(txtChangeAccountCode, &QLineEdit::textChanged, this, [this](const QString& code) {
        cmdChangePartyName->setEnabled(book_->ChangeParty && !code.trimmed().isEmpty());
    });
    Lookup::RegisterReturn(
        ChangeAccountKind,
        [this](const Lookup::Choice& c) {
            GuardUi(book_->Caption, [&] {
                const int64_t code = CodeNumber(c.Code);
                const auto name = CashBankVoucher::AccountName(Db(), code);
                // An account that no longer exists leaves both boxes as they were.
                if (!name)
                    return;
                txtChangeAccountCode->setText(QString::number(code));
                txtChangeAccountName->setText(*name);
                FieldOrder::FocusIfAble(cmdChangePartyName);
            });
            // The early return above leaves just the inner lambda, so the kind is cleared for an
            // unknown account too.
            State().Params.LookupKind.clear();
        },
        this);
    // Both lists return to the same two methods, which tell the accounts apart by LookupTarget and
    // not by the kind.
    for (const QString& kind : { CashEntryKind, bookKind }) {
        Lookup::RegisterReturn(
            kind, [this](const Lookup::Choice& c) { FindRecord(c.Code); }, this);
        Lookup::RegisterSkip(
            kind, [this] { JumpToNextField(); }, this);
    }
    Lookup::RegisterReturn(
        NarrationKind,
        [this](const Lookup::Choice& c) {
            txtDiscr->setText(c.Name);
            FieldOrder::FocusIfAble(txtDiscr);
        },
        this);
    // No narration chosen: the narration is typed instead.
    Lookup::RegisterSkip(
        NarrationKind, [this] { FieldOrder::FocusIfAble(txtDiscr); }, this);

    // Loading: the window opens on today, inside the year; a drill-down shows its serial (or does
    // not open), else the book's first voucher, or a new one in an empty book.
    DTPicker1->SetValue(ProposedDate::Today(State().Company));
    // Stays empty without a drill-down serial, and Open then picks the record to start on.
    std::optional<Value> start;
    if (const auto serial = drill_.Take(); serial && !serial->isEmpty())
        start = Value(CodeNumber(*serial));
    protocol_->Open(start, drill_.ShownAs());
}

// Places the controls made in the constructor and adds captions. The frame with the outstanding
// bills has the stretch factor, so extra window height goes to the grid.
void frmCashBankEntry::BuildLayout(QWidget* buttons)
{
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Sr No :"), this));
    head->addWidget(txtSrNo);
    head->addStretch(1);
    head->addWidget(lblSearchBillNo);
    head->addWidget(txtSearchBillNo);
    head->addSpacing(16);
    head->addWidget(new QLabel(QStringLiteral("Date :"), this));
    head->addWidget(DTPicker1);

    auto* accounts = new QGridLayout;
    accounts->addWidget(lblRec, 0, 0);
    accounts->addWidget(txtRecCode, 0, 1);
    accounts->addWidget(txtRecName, 0, 2);
    accounts->addWidget(cmdGetRecName, 0, 3);
    accounts->addWidget(txtRecCurBal, 0, 4);
    accounts->addWidget(lblRecStatus, 0, 5);
    accounts->addWidget(lblPaid, 1, 0);
    accounts->addWidget(txtPaidCode, 1, 1);
    accounts->addWidget(txtPaidName, 1, 2);
    accounts->addWidget(cmdGetPaidName, 1, 3);
    accounts->addWidget(txtPaidCurBal, 1, 4);
    accounts->addWidget(lblPaidStatus, 1, 5);
    accounts->setColumnStretch(2, 1);
    for (QPushButton* b : { cmdGetRecName, cmdGetPaidName })
        b->setFixedWidth(32);

    auto* amount = new QHBoxLayout;
    amount->addWidget(new QLabel(QStringLiteral("Amount :"), this));
    amount->addWidget(txtAmount);
    amount->addSpacing(16);
    amount->addWidget(lblChqDdNo);
    amount->addWidget(txtChqDdNo);
    amount->addSpacing(16);
    amount->addWidget(chkACPay);
    amount->addStretch(1);
    amount->addWidget(lblYesNo);
    amount->addWidget(comYesNo);
    amount->addWidget(cmdInvoiceWise);
    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Vou/Bill No :"), this));
    number->addWidget(txtVBNo, 1);

    number->addSpacing(16);
    // Shows the interest rate text once LoadGrid has listed bills and a rate is present.
    number->addWidget(Label24);

    // The totals in one row under the grid, so the window fits the main window's area.
    auto* totals = new QHBoxLayout;
    const std::pair<const char*, QLineEdit*> boxes[] = { { "Selected Bills :", txtSelectedBillsAmount },
        { "Adjusted :", txtPayAmount }, { "Not Adjusted :", txtPayOutstanding },
        { "Cleared Bills :", txtClearBillAmount }, { "Cleared Adj. :", txtClearAmount } };
    for (const auto& [caption, box] : boxes) {
        totals->addWidget(new QLabel(QString::fromLatin1(caption), fraOutStanding));
        totals->addWidget(box);
        totals->addSpacing(6);
        // Replaces the width of 100 these boxes were created with.
        box->setFixedWidth(88);
    }
    totals->addStretch(1);
    auto* outstanding = new QVBoxLayout(fraOutStanding);
    outstanding->setContentsMargins(6, 4, 6, 4);
    outstanding->setSpacing(4);
    outstanding->addWidget(MSHFlexGrid1, 1);
    outstanding->addLayout(totals);

    auto* slots = new QGridLayout(fraAddLess);
    slots->setContentsMargins(6, 4, 6, 4);
    slots->setVerticalSpacing(2);
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i) {
        const auto s = size_t(i);
        slots->addWidget(new QLabel(QString::number(i + 1) + QStringLiteral(" :"), fraAddLess), i, 0);
        slots->addWidget(txtAddLessCode[s], i, 1);
        slots->addWidget(txtAddLessName[s], i, 2);
        slots->addWidget(cmdAddLessName[s], i, 3);
        slots->addWidget(txtExtraAmount[s], i, 4);
        cmdAddLessName[s]->setFixedWidth(32);
    }
    slots->setColumnStretch(2, 1);

    auto* remarks = new QHBoxLayout;
    remarks->addWidget(new QLabel(QStringLiteral("Remarks:"), this));
    remarks->addWidget(txtDiscr, 1);
    remarks->addWidget(cmdNarration);
    cmdNarration->setFixedWidth(32);

    auto* change = new QHBoxLayout;
    change->addWidget(new QLabel(QStringLiteral("Change A/c :"), this));
    change->addWidget(txtChangeAccountCode);
    change->addWidget(txtChangeAccountName, 1);
    change->addWidget(cmdGetChangeParty);
    cmdGetChangeParty->setFixedWidth(32);
    change->addWidget(cmdChangePartyName);

    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    AddProtocolButtons(grid, *protocol_, 6);
    grid->addWidget(protocol_->cmdExit, 1, 5);
    grid->addWidget(cmdChqPrint, 0, 6);
    grid->addWidget(fraRepair, 1, 6, Qt::AlignRight | Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(9, 4, 9, 6);
    layout->addWidget(lblTitle);
    layout->addLayout(head);
    layout->addLayout(accounts);
    layout->addLayout(amount);
    layout->addLayout(number);
    layout->addWidget(fraOutStanding, 1);
    layout->addWidget(fraAddLess);
    layout->addLayout(remarks);
    layout->addLayout(change);
    layout->addWidget(buttons);
    // Hidden widgets take no room in a Qt layout, so these two do not show as a gap.
    layout->addWidget(txtType);
    layout->addWidget(txtInWord);
    resize(980, 620);
}

void frmCashBankEntry::SetUpKeyboard()
{
    FieldOrder& keys = protocol_->Keyboard();
    // While the bills are listed the party's button is disabled. If that is the first one,
    // FocusIfAble answers false and the step goes on to the second.
    keys.SetEnterStep(DTPicker1->Editor(), [this] {
        if (!FieldOrder::FocusIfAble(cmdGetRecName))
            FieldOrder::FocusIfAble(cmdGetPaidName);
    });
    keys.SetEnterStep(txtAmount, [this] { AmountEntered(); });
    keys.SetEnterStep(txtChqDdNo, [this] {
        if (!FieldOrder::FocusIfAble(comYesNo))
            FieldOrder::FocusIfAble(txtVBNo);
    });
    // Yes presses the Outstanding button, so its own handler runs; while that button is disabled,
    // click() does nothing.
    keys.SetEnterStep(comYesNo, [this] {
        if (comYesNo->currentText() == QStringLiteral("Yes"))
            cmdInvoiceWise->click();
        else
            FieldOrder::FocusIfAble(txtVBNo);
    });
    keys.SetEnterStep(txtSearchBillNo, [this] { SearchBillNo(); });
    keys.SetEnterStep(txtVBNo, [this] { FieldOrder::FocusIfAble(cmdNarration); });
    keys.SetEnterStep(txtDiscr, [this] { protocol_->FocusSaveOrUpdate(); });
    // SlotAmountEntered counts slots from 1, hence i + 1.
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i)
        keys.SetEnterStep(txtExtraAmount[size_t(i)], [this, i] { SlotAmountEntered(i + 1); });
    txtDiscr->installEventFilter(this);

    // Tab follows the page from top to bottom.
    std::vector<QWidget*> chain { txtSearchBillNo, DTPicker1->Editor(), cmdGetRecName, cmdGetPaidName,
        txtAmount, txtChqDdNo, chkACPay, comYesNo, cmdInvoiceWise, txtVBNo, MSHFlexGrid1 };
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i) {
        chain.push_back(cmdAddLessName[size_t(i)]);
        chain.push_back(txtExtraAmount[size_t(i)]);
    }
    chain.push_back(txtDiscr);
    chain.push_back(cmdNarration);
    chain.push_back(cmdGetChangeParty);
    chain.push_back(cmdChangePartyName);
    // The protocol's button array can hold null entries, which must not get into the chain.
    for (QPushButton* b : protocol_->cmd)
        if (b)
            chain.push_back(b);
    chain.push_back(cmdChqPrint);
    chain.push_back(protocol_->cmdExit);
    // Qt sets the tab order pair by pair, so the pairs have to be set from the front of the chain
    // to its end.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // Codes, names and balances are filled by the window, not typed.
    for (QLineEdit* b : { txtSrNo, txtRecCode, txtRecName, txtRecCurBal, txtPaidCode, txtPaidName,
             txtPaidCurBal, txtChangeAccountCode, txtChangeAccountName, txtSelectedBillsAmount, txtPayAmount,
             txtPayOutstanding, txtClearBillAmount, txtClearAmount })
        b->setFocusPolicy(Qt::ClickFocus);
    // Like the boxes above: a click still reaches them, for instance to copy a name, but Tab
    // passes them by.
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i) {
        txtAddLessCode[size_t(i)]->setFocusPolicy(Qt::ClickFocus);
        txtAddLessName[size_t(i)]->setFocusPolicy(Qt::ClickFocus);
    }
}

// The branches are tried from top to bottom and answering true swallows the event. A press in a
// typing column or an unhandled key answers false, so the editor's own filter gets it next.
bool frmCashBankEntry::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        // The settlement grid's own mouse and keys come before the editor's.
        if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                return true;
            const QModelIndex index = MSHFlexGrid1->indexAt(mouse->position().toPoint());
            if (!index.isValid())
                return true;
            // The index leaves out the fixed rows and columns while the grid's own calls count
            // them: with one fixed row, index row 0 is grid row 1, the first bill.
            const int r = index.row() + MSHFlexGrid1->FixedRows();
            const int c = index.column() + MSHFlexGrid1->FixedCols();
            if (c == LessPerCol || c == AdjAmtCol)
                return false; // the editor places the box there with the cell's text
            // The grid keeps the focus and the box goes: a focused box that hides would hand the
            // focus on to the window's next field.
            clickingGrid_ = true;
            MSHFlexGrid1->setFocus(Qt::MouseFocusReason);
            MSHFlexGrid1->SetCurrentCell(r, c);
            MSHFlexGrid1->setFocus(Qt::MouseFocusReason);
            txtGridTextBox->clear();
            editor_->HideBox();
            // Until here the flag makes the FocusIn branch below swallow the event and the
            // currentChanged handler return at once, so neither hides the box a second time in the
            // middle of the click.
            clickingGrid_ = false;
            if (c == TickCol)
                TickRow(r);
            return true;
        }
        if ((watched == MSHFlexGrid1 || watched == txtGridTextBox) && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
            && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && !settlement_.Lines.empty()) {
            // Space ticks or unticks the current bill, as a click on its tick does; the box over the
            // row shows the cell's new text.
            TickRow(MSHFlexGrid1->Row());
            if (txtGridTextBox->isVisible()) {
                txtGridTextBox->setText(MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), MSHFlexGrid1->Col()));
                txtGridTextBox->selectAll();
            }
            return true;
        }
        if (watched == MSHFlexGrid1) {
            if (event->type() == QEvent::KeyPress
                && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
                // Delete removes a bill just from the Balance column. In the other columns the key
                // is swallowed without effect, so it cannot reach the grid.
                if (MSHFlexGrid1->Col() == BalanceCol)
                    RemoveBillRow(MSHFlexGrid1->Row());
                return true;
            }
            if (event->type() == QEvent::FocusIn && clickingGrid_)
                return true;
            // Put off to the next turn of the event loop, so that the current column is read after
            // the focus change has run its course.
            if (event->type() == QEvent::FocusIn)
                QTimer::singleShot(0, this, GuardedCall(this, [this] {
                    const int c = MSHFlexGrid1->Col();
                    if (c != LessPerCol && c != AdjAmtCol)
                        editor_->HideBox();
                }));
            return false;
        }
        if (watched == txtGridTextBox && event->type() == QEvent::FocusIn) {
            // The box taking the keys shows its cell's text selected; the keys coming back to it
            // (after a message, a list) find it as they left it.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                QTimer::singleShot(
                    0, txtGridTextBox, GuardedCall(txtGridTextBox, [this] { txtGridTextBox->selectAll(); }));
            return false;
        }
        if (watched == fraRepair && event->type() == QEvent::MouseButtonPress) {
            RepairSettledLines();
            return true;
        }
        if (watched == txtDiscr && event->type() == QEvent::FocusIn) {
            txtDiscr->setCursorPosition(int(txtDiscr->text().size()));
        } else if (LeftForTheWindow(event)) {
            // Text that is not a number stays as typed; a number gets two decimals, so 12.5
            // becomes 12.50.
            for (QLineEdit* box : txtExtraAmount)
                if (watched == box && IsNumericText(box->text()))
                    ReformText(box, FormatTwoDecimals(box->text()));
        }
        return QWidget::eventFilter(watched, event);
    });
}

void frmCashBankEntry::OpenLookup(const QString& kind, const QString& target)
{
    // Set before the list opens, because the handlers for a choice and for a skip both read it.
    LookupTarget = target;
    Lookup::Show(kind);
}

QString frmCashBankEntry::AccountNameOf(int64_t code) const
{
    // An account that is not found gives an empty name, not an error.
    return CashBankVoucher::AccountName(Db(), code).value_or(QString());
}

// Takes the account chosen in a lookup into the boxes that LookupTarget names, then moves to the
// field that comes next. An unknown code changes no box, and the lookup kind is cleared in that
// case as well.
void frmCashBankEntry::FindRecord(const QString& tag)
{
    GuardUi(book_->Caption, [&] {
        const int64_t code = CodeNumber(tag);
        const auto name = CashBankVoucher::AccountName(Db(), code);
        if (name) {
            const QString text = QString::number(code);
            if (LookupTarget == Party) {
                txtRecCode->setText(text);
                txtRecName->setText(*name);
                GetPartyCurBalance();
                // In these two books the choice of the first account also brings up that account's
                // next cheque number, replacing what stood in the box.
                if (book_->Type == CashBankBook::ChequeBook().Type
                    || book_->Type == CashBankBook::CashPayments().Type)
                    GiveAutoChequeNo();
                FieldOrder::FocusIfAble(cmdGetPaidName);
            } else if (LookupTarget == Bank) {
                txtPaidCode->setText(text);
                txtPaidName->setText(*name);
                GetCashCurBalance();
                FieldOrder::FocusIfAble(txtAmount);
            } else if (LookupTarget.startsWith(AddLessParty)) {
                // For "AddLessParty3" the rest is "3", so the choice goes to element 2. A rest
                // that is no number reads as 0 and fails the range check.
                const int n = LookupTarget.mid(AddLessParty.size()).toInt();
                if (n >= 1 && n <= CashBankVoucher::SlotCount) {
                    txtAddLessCode[size_t(n - 1)]->setText(text);
                    txtAddLessName[size_t(n - 1)]->setText(*name);
                    FieldOrder::FocusIfAble(txtExtraAmount[size_t(n - 1)]);
                }
            }
        }
    });
    State().Params.LookupKind.clear();
}

// Runs when a lookup is left without a choice. The focus moves on just when the account in
// question is already filled. The second account's balance is refreshed whenever that account is
// present, also after a skipped slot lookup.
void frmCashBankEntry::JumpToNextField()
{
    if (!txtRecCode->text().trimmed().isEmpty() && LookupTarget == Party)
        FieldOrder::FocusIfAble(cmdGetPaidName);
    if (!txtPaidCode->text().trimmed().isEmpty()) {
        if (LookupTarget == Bank)
            FieldOrder::FocusIfAble(txtAmount);
        GuardUi(book_->Caption, [this] { GetCashCurBalance(); });
    }
}

// Shows the account's ledger balance in the box and its side in the label. The last argument
// merely separates Party, the first label, from any other text, which means the second;
// GetCashCurBalance relies on that.
void frmCashBankEntry::ShowBalance(int64_t code, QLineEdit* box, const QString& which)
{
    const LedgerRows::Balance b = LedgerRows::CurrentBalance(Db(), code);
    if (!b.Found) {
        // No ledger row: the label says so and the box keeps what it showed.
        (which == Party ? lblRecStatus : lblPaidStatus)->setText(QStringLiteral("Nill"));
        return;
    }
    box->setText(b.Shown().Format(2));
    (which == Party ? lblRecStatus : lblPaidStatus)->setText(b.Side());
}

void frmCashBankEntry::GetPartyCurBalance()
{
    ShowBalance(CodeOf(txtRecCode), txtRecCurBal, Party);
}

void frmCashBankEntry::GetCashCurBalance()
{
    ShowBalance(CodeOf(txtPaidCode), txtPaidCurBal, QStringLiteral("CashInHand"));
}

// Without an account code the cheque number stays as it is; with one it is overwritten.
void frmCashBankEntry::GiveAutoChequeNo()
{
    const int64_t bank = CodeOf(txtRecCode);
    if (bank == 0)
        return;
    txtChqDdNo->setText(CashBankVoucher::NextChequeNo(Db(), bank));
}

void frmCashBankEntry::AmountEntered()
{
    GuardUi(book_->Caption, [this] {
        // The current balances come first. They remain on show when the amount is blank; otherwise
        // the preview below replaces them.
        if (!txtRecCode->text().trimmed().isEmpty() && !txtPaidCode->text().trimmed().isEmpty()) {
            GetPartyCurBalance();
            GetCashCurBalance();
        }
        if (!txtAmount->text().trimmed().isEmpty()) {
            // The balances this voucher will leave, each on its own side: the first account is
            // credited and the second debited whatever the book.
            const CashBankVoucher v = ShownVoucher();
            // An account not yet chosen has code 0 and is left out, so one side is previewed even
            // while the other is still missing.
            const auto preview = [&](int64_t code, QLineEdit* box, QLabel* side) {
                if (code == 0)
                    return;
                const LedgerRows::Balance b = v.BalanceAfter(Db(), code);
                box->setText(b.Shown().Format(2));
                side->setText(b.Side());
            };
            preview(v.FirstCode, txtRecCurBal, lblRecStatus);
            preview(v.SecondCode, txtPaidCurBal, lblPaidStatus);
        }
    });
    // Goes to the first of the three fields that can take the focus, which skips the cheque number
    // in a book that hides it.
    if (!FieldOrder::FocusIfAble(txtChqDdNo) && !FieldOrder::FocusIfAble(comYesNo))
        FieldOrder::FocusIfAble(txtVBNo);
}

// Slots count from 1 here, so txtExtraAmount[n] is the slot after the one just entered: after slot
// 2 the proposal goes to element 2, which is slot 3.
void frmCashBankEntry::SlotAmountEntered(int n)
{
    std::array<Money, CashBankVoucher::SlotCount> amounts {};
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i)
        amounts[size_t(i)] = Money::FromTextOrZero(txtExtraAmount[size_t(i)]->text());
    const Money d = ShownVoucher().ClearDifference();
    const auto open = CashBankVoucher::OpenDifference(amounts, n, d);
    if (n < CashBankVoucher::SlotCount) {
        if (open) {
            // Proposed: an amount typed in the next slot stays.
            Propose(txtExtraAmount[size_t(n)], open->Format(2));
            FieldOrder::FocusIfAble(cmdAddLessName[size_t(n)]);
        } else {
            FieldOrder::FocusIfAble(cmdNarration);
        }
        return;
    }
    // After the last slot there is no further one to take the rest, so the user is told and the
    // focus stays.
    if (open) {
        MsgBox(QStringLiteral("Check Adjusted Amount..."), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    FieldOrder::FocusIfAble(cmdNarration);
}

// Built afresh from the boxes at each call. An amount that cannot be read becomes zero. Stored is
// not filled in here; WriteUpdate sets it from shown_ before rewriting.
CashBankVoucher frmCashBankEntry::ShownVoucher() const
{
    CashBankVoucher v(*book_);
    v.SrNo = CodeNumber(txtSrNo->text());
    v.Date = DTPicker1->Value();
    v.FirstCode = CodeOf(txtRecCode);
    v.SecondCode = CodeOf(txtPaidCode);
    v.Amount = Money::FromTextOrZero(txtAmount->text().trimmed());
    v.ChqDdNo = txtChqDdNo->text();
    v.VBNo = txtVBNo->text();
    v.Discr = txtDiscr->text();
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i) {
        v.Slots[size_t(i)].Code = CodeOf(txtAddLessCode[size_t(i)]);
        v.Slots[size_t(i)].Amount = Money::FromTextOrZero(txtExtraAmount[size_t(i)]->text().trimmed());
    }
    // The bills come from settlement_ and not from the grid's text, so a figure still in the grid
    // box counts only after the editor has taken it.
    v.Bills = settlement_.SettledBills();
    return v;
}

std::vector<Value> frmCashBankEntry::ReadKeys()
{
    std::vector<Value> keys;
    // Serials of this book alone, so moving through the records does not leave it.
    for (int64_t s : CashBankVoucher::Serials(Db(), *book_))
        keys.emplace_back(s);
    return keys;
}

void frmCashBankEntry::ClearForNew()
{
    txtSrNo->clear();
    // A new voucher has no stored state; without this the state of the last one shown would
    // linger.
    shown_ = {};
    // The party goes; the cash or bank account stays for the next voucher.
    QLineEdit* partyCode = book_->PartyIsFirst() ? txtRecCode : txtPaidCode;
    QLineEdit* partyName = book_->PartyIsFirst() ? txtRecName : txtPaidName;
    partyCode->clear();
    partyName->clear();
    // The slip book empties the cheque number here; the cheque book gets a new number further
    // down.
    if (book_->Type == CashBankBook::SlipBook().Type)
        txtChqDdNo->clear();
    // When no date is proposed, the picker keeps the one it shows.
    GuardUi(book_->Caption, [this] {
        if (const auto date
            = CashBankVoucher::ProposedDate(Db(), *book_, ProposedDate::Today(State().Company)))
            DTPicker1->SetValue(*date);
        // Must follow the clearing of the party, because GiveAutoChequeNo reads the first
        // account's code and does nothing when that box is empty.
        if (book_->Type == CashBankBook::ChequeBook().Type)
            GiveAutoChequeNo();
    });
    txtDiscr->clear();
    txtVBNo->clear();
    txtRecCurBal->clear();
    txtPaidCurBal->clear();
    lblRecStatus->clear();
    lblPaidStatus->clear();
    txtChangeAccountCode->clear();
    txtChangeAccountName->clear();
    cmdChangePartyName->setEnabled(false);
    txtAmount->setText(QStringLiteral("0"));
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i) {
        txtAddLessCode[size_t(i)]->clear();
        txtAddLessName[size_t(i)]->clear();
        txtExtraAmount[size_t(i)]->setText(QStringLiteral("0"));
    }
    txtSearchBillNo->clear();
    // Comes after the amount is set: writing "0" there fires the textChanged handler, which fills
    // Not Adjusted again while old lines remain. ClearGrid then removes the lines and the totals.
    ClearGrid();
    Label24->clear();
}

void frmCashBankEntry::FillSlots(const CashBankVoucher& v)
{
    // Code 0 marks an unused slot, shown with blank account boxes and the amount 0. Otherwise the
    // amount has at least two decimals and keeps further stored ones.
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i) {
        const CashBankVoucher::Slot& s = v.Slots[size_t(i)];
        txtAddLessCode[size_t(i)]->setText(s.Code == 0 ? QString() : QString::number(s.Code));
        txtAddLessName[size_t(i)]->setText(s.Code == 0 ? QString() : AccountNameOf(s.Code));
        txtExtraAmount[size_t(i)]->setText(s.Code == 0 ? QStringLiteral("0") : FormatAtLeast(s.Amount, 2));
    }
}

void frmCashBankEntry::ShowRecord(const Value& key)
{
    const auto v = CashBankVoucher::Load(Db(), *book_, key.ToInt());
    txtSrNo->setText(QString::number(key.ToInt()));
    if (!v)
        return;
    // Kept for WriteUpdate and WriteDelete, which hand it back to the voucher together with the
    // serial.
    shown_ = v->Stored;
    DTPicker1->SetValue(v->Date);
    auto code = [](int64_t c) { return c == 0 ? QString() : QString::number(c); };
    txtRecCode->setText(code(v->FirstCode));
    txtRecName->setText(v->FirstCode == 0 ? QString() : AccountNameOf(v->FirstCode));
    txtPaidCode->setText(code(v->SecondCode));
    txtPaidName->setText(v->SecondCode == 0 ? QString() : AccountNameOf(v->SecondCode));
    // "#0.00", with any further digit stored: a voucher updated as loaded keeps it.
    txtAmount->setText(FormatAtLeast(v->Amount, 2));
    txtChqDdNo->setText(v->ChqDdNo);
    txtVBNo->setText(v->VBNo);
    txtDiscr->setText(v->Discr);
    FillSlots(*v);
    txtRecCurBal->clear();
    txtPaidCurBal->clear();
    GetPartyCurBalance();
    GetCashCurBalance();
    // ShowOutstanding may have disabled both buttons for the voucher shown before.
    cmdInvoiceWise->setEnabled(true);
    PartyButton()->setEnabled(true);
    // ClearGrid empties the settlement's lines and so has to precede LoadStored. GridTotals comes
    // after the filling, since it reads the amount, the first slot and the serial box set above.
    ClearGrid();
    settlement_.LoadStored(Db(), key.ToInt(), v->Date);
    FillGrid();
    GridTotals();
    // The voucher number shows as stored, even an empty one beside settled bills.
    txtVBNo->setText(v->VBNo);
}

QString frmCashBankEntry::KeyBoxText() const
{
    return txtSrNo->text();
}

void frmCashBankEntry::SetKeyBox(const Value& key)
{
    txtSrNo->setText(QString::number(key.ToInt()));
}

QStringList frmCashBankEntry::CheckRules()
{
    const CashBankVoucher v = ShownVoucher();
    // Asked again inside the write: a bill deleted meanwhile gets no receipt, nor its serial's
    // next holder.
    return v.CheckRules(State().Company) + v.BillMessages(Db());
}

Value frmCashBankEntry::WriteNew(const Database& db)
{
    // SaveNew updates the voucher's Stored state, which is kept so that an update or delete
    // straight after saving starts from what was written.
    CashBankVoucher v = ShownVoucher();
    const Value key(v.SaveNew(db));
    shown_ = v.Stored;
    return key;
}

void frmCashBankEntry::WriteUpdate(const Database& db, const Value& key)
{
    CashBankVoucher v = ShownVoucher();
    // ShownVoucher leaves Stored at its default, so the state last read or written must be put in
    // before Rewrite. Afterwards the new state replaces it for the next write.
    v.Stored = shown_;
    v.Rewrite(db, key.ToInt());
    shown_ = v.Stored;
}

void frmCashBankEntry::WriteDelete(const Database& db, const Value& key)
{
    CashBankVoucher::Delete(db, *book_, key.ToInt(), shown_);
}

void frmCashBankEntry::AfterSave()
{
    GuardUi(book_->Caption, [this] {
        // Replaces the previewed balances by those the ledger gives now that the voucher is
        // stored.
        GetPartyCurBalance();
        GetCashCurBalance();
    });
    // The stored voucher shows its totals, so slots 4 and 5 may be looked up.
    GridTotals();
    // Asked only once the voucher is stored.
    if (book_->ChequePrint && Confirm(QStringLiteral("Want To Cheque Print?"), QStringLiteral("Cheque Bill")))
        PrintCheque();
}

void frmCashBankEntry::AfterUpdate()
{
    GuardUi(book_->Caption, [this] {
        GetPartyCurBalance();
        GetCashCurBalance();
    });
}

void frmCashBankEntry::ButtonsChanged(bool)
{
    // The settlement's listing disables the party's button and Outstanding; New, Save and
    // Refresh give them back.
    cmdGetRecName->setEnabled(true);
    cmdGetPaidName->setEnabled(true);
    txtAmount->setEnabled(true);
    cmdInvoiceWise->setEnabled(true);
}

QWidget* frmCashBankEntry::FirstField()
{
    // New starts at the voucher's date in every book, where the menus open it too: a date typed
    // into the receipts' search by bill number would be looked up as a bill number. The search
    // stays a Tab away.
    return DTPicker1->Editor();
}

// The whole text must be a number: "12a" and a blank are answered as not found. So is a serial
// that this book does not have.
std::optional<Value> frmCashBankEntry::FindDocument(const QString& number)
{
    bool ok = false;
    const int64_t serial = number.trimmed().toLongLong(&ok);
    if (!ok || !CashBankVoucher::Exists(Db(), *book_, serial))
        return std::nullopt;
    return Value(serial);
}

CashBankPrint::Values frmCashBankEntry::PrintValues()
{
    // The amount in words first, as both prints carry it.
    txtInWord->setText(AmountInWordsText(Money::FromTextOrZero(txtAmount->text())));
    CashBankPrint::Values v;
    v.Type = txtType->text();
    v.FirstName = txtRecName->text();
    v.SecondName = txtPaidName->text();
    v.DateText = Formats::FormatShortDate(DTPicker1->Value());
    v.AmountText = txtAmount->text();
    v.VBNo = txtVBNo->text();
    v.AmountInWords = txtInWord->text();
    v.Remarks = txtDiscr->text();
    v.ChqDdNo = txtChqDdNo->text();
    v.SerialText = txtSrNo->text();
    // A tick counts only while the box can be seen, so books without cheque printing do not pass
    // it on.
    v.ACPay = chkACPay->isVisible() && chkACPay->isChecked();
    return v;
}

// Sets up the shared report control and opens the preview, for the cheque or for the voucher slip.
// Database and report errors are told here; other exceptions go on to the guard in the calling
// method.
void frmCashBankEntry::RunPrint(bool cheque)
{
    try {
        const CashBankPrint::Values v = PrintValues();
        ReportControl& c = runner_.Control;
        // The same control serves both prints, so formulas left from the one before must go first.
        c.ClearFormulas(0, CashBankPrint::LastSlot);
        const auto formulas = cheque
            ? CashBankPrint::ChequeFormulas(v, State().Company, State().CompanyName)
            : CashBankPrint::VoucherFormulas(v, State().Company, State().CompanyName);
        for (const auto& [slot, text] : formulas)
            c.SetFormula(slot, text);
        c.ClearSortFields(0, 1);
        c.Connect = State().ReportConnectString;
        // The cheque is selected by the A/C Pay choice, the slip by voucher type and serial.
        c.SelectionFormula = cheque ? CashBankPrint::ChequeSelection(v.ACPay)
                                    : CashBankPrint::VoucherSelection(v.Type, CodeNumber(v.SerialText));
        runner_.SetReportFile(cheque ? CashBankPrint::ChequeReport : CashBankPrint::VoucherReport);
        runner_.Preview(windowTitle());
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, DatabaseFaults::PrintNotMade, windowTitle());
    } catch (const ReportError& e) {
        MsgBox(e.Message());
    }
}

void frmCashBankEntry::PrintVoucher()
{
    // The voucher shown, as it is stored: the slip prints the window's figures, which are a
    // voucher's only while it stands so.
    GuardUi(windowTitle(), [this] { protocol_->ActOnStored([this] { RunPrint(false); }); });
}

void frmCashBankEntry::PrintCheque()
{
    // Goes through ActOnStored for the same reason as the slip.
    GuardUi(windowTitle(), [this] { protocol_->ActOnStored([this] { RunPrint(true); }); });
}

void frmCashBankEntry::closeEvent(QCloseEvent* event)
{
    Guarded(this, [&] {
        // Reached once the protocol let the window close.
        event->accept();
        drill_.ReturnFocus();
    });
}

// The settlement asks for the party through this method and PartyButton, since the party stands in
// the first or the second row depending on the book.
QLineEdit* frmCashBankEntry::PartyCodeBox() const
{
    return book_->PartyIsFirst() ? txtRecCode : txtPaidCode;
}

QPushButton* frmCashBankEntry::PartyButton() const
{
    return book_->PartyIsFirst() ? cmdGetRecName : cmdGetPaidName;
}

bool frmCashBankEntry::TicksAllowed(int row) const
{
    return row >= 1 && size_t(row - 1) < settlement_.Lines.size()
        && !settlement_.Lines[size_t(row - 1)].Tick.isEmpty();
}

void frmCashBankEntry::SaveRecord()
{
    // TakeBox passes on the figure still open in the grid. If that is refused, nothing is saved
    // and the user stays with the entry.
    if (editor_->TakeBox())
        protocol_->SaveRecord();
}

void frmCashBankEntry::UpdateRecord()
{
    // As in SaveRecord, a refused figure stops the update.
    if (editor_->TakeBox())
        protocol_->UpdateRecord();
}

// Prepares the controls for bill-wise settlement and creates the grid editor. The columns and
// their texts come from BillSettlement; what is added here is how the window edits them and which
// events it handles ahead of the editor.
void frmCashBankEntry::SetUpSettlement()
{
    comYesNo->setObjectName(QStringLiteral("comYesNo"));
    comYesNo->addItems({ QStringLiteral("Yes"), QStringLiteral("No") });
    comYesNo->setCurrentIndex(1);
    lblYesNo->setObjectName(QStringLiteral("lblYesNo"));
    lblSearchBillNo->setObjectName(QStringLiteral("lblSearchBillNo"));
    fraOutStanding->setObjectName(QStringLiteral("fraOutStanding"));
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    Label24->setObjectName(QStringLiteral("Label24"));
    fraRepair->setObjectName(QStringLiteral("fraRepair"));
    fraRepair->setFrameShape(QFrame::StyledPanel);
    fraRepair->setAutoFillBackground(true);
    fraRepair->installEventFilter(this);
    // The repair frame says what it is; a click on its caption reaches the frame.
    auto* repairCaption = new QLabel(QStringLiteral("Repair"), fraRepair);
    repairCaption->setObjectName(QStringLiteral("lblRepair"));
    (new QHBoxLayout(fraRepair))->addWidget(repairCaption);
    fraRepair->layout()->setContentsMargins(4, 1, 4, 1);
    fraRepair->setToolTip(QStringLiteral(
        "Takes the payment date and cheque number of every settled bill line from its voucher"));
    // "Not Adjusted" follows the voucher amount as it is typed, not only when the lines change.
    Connect(txtAmount, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Without lines there is no total to show, and a box emptied by ClearGrid has to stay
        // empty while an amount is typed.
        if (settlement_.Lines.empty())
            return;
        try {
            txtPayOutstanding->setText(
                settlement_.GridTotals(Money::FromTextOrZero(text)).PayOutstanding.Format(2));
        } catch (const MoneyRangeError&) {
            // Half-typed or beyond the books: the amount itself is refused when it is entered.
        }
    });
    Connect(txtSearchBillNo, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Changes nothing but the frame's colour; the repair itself starts with a click on the
        // frame.
        if (text == QStringLiteral("QUDL")) {
            QPalette red = fraRepair->palette();
            red.setColor(QPalette::Window, Qt::red);
            fraRepair->setPalette(red);
        }
    });

    using Col = GridEntryEditor::Column;
    using K = Col::Kind;
    editor_ = new GridEntryEditor(this, MSHFlexGrid1, txtGridTextBox, book_->Caption, LessPerCol);
    // Headings, widths and cells are the settlement's; the window says how each is edited.
    std::vector<Col> editing(BillSettlement::Columns, Col { {}, 0, K::Computed });
    // Columns not named here stay Computed, the kind the whole vector was filled with.
    editing[0].Type = K::RowNo;
    editing[LessPerCol].Type = editing[AdjAmtCol].Type = K::Numeric;
    editing[ClearCol].Type = editing[TickCol].Type = K::Text;
    editor_->SetColumns(BillSettlement::Grid(book_->Receipt), std::move(editing));
    // Only the LessPer and Adj Amt columns take typing; the settlement handles their Enter.
    editor_->EnterStep = [this](int column) { return EnterInGridBox(column); };
    editor_->Totals = [this] { GridTotals(); };
    MSHFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSHFlexGrid1->setTabKeyNavigation(false); // Tab goes on to the next field
    MSHFlexGrid1->setMinimumHeight(96);
    // Installed after the editor's, so they see the grid's events first.
    MSHFlexGrid1->viewport()->installEventFilter(this);
    MSHFlexGrid1->installEventFilter(this);
    txtGridTextBox->installEventFilter(this);
    // Moving by keys into a column that takes no typing hides the box, which would otherwise stay
    // over a cell it does not belong to.
    Connect(MSHFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (clickingGrid_)
            return;
        const int c = MSHFlexGrid1->Col();
        if (c != LessPerCol && c != AdjAmtCol)
            editor_->HideBox();
    });
    GridDimAndTitle();
}

void frmCashBankEntry::GridDimAndTitle()
{
    // The alignment and font of the tick column are set after the editor has laid out the columns,
    // and again whenever the grid is cleared or filled.
    editor_->GridDimAndTitle();
    MSHFlexGrid1->SetColAlignment(TickCol, Qt::AlignCenter);
    MSHFlexGrid1->SetColWingdings(TickCol);
}

// Empties the grid together with all that was derived from it: lines, totals, and the memory of
// proposed bill numbers and first slot. Callers that still need the lines or the numbers must copy
// them beforehand, as LoadGrid and RemoveBillRow do.
void frmCashBankEntry::ClearGrid()
{
    editor_->ClearGrid();
    settlement_.Lines.clear();
    // Row 1 stays as the empty row and loses the colours of the bill it showed; the row number
    // column is left alone.
    for (int c = 1; c < BillSettlement::Columns; ++c)
        MSHFlexGrid1->SetCellBackColor(1, c, Qt::white);
    GridDimAndTitle();
    editor_->HideBox();
    // No total stands for a list that is gone.
    for (QLineEdit* b :
        { txtSelectedBillsAmount, txtPayAmount, txtPayOutstanding, txtClearBillAmount, txtClearAmount })
        b->clear();
    billNumbers_.clear();
    numbersLead_ = false;
    firstSlot_.reset();
}

void frmCashBankEntry::FillGridRow(int row)
{
    // For row 0 this wraps to a huge value, but the check that follows returns before it is used.
    const size_t i = size_t(row - 1);
    if (row < 1 || i >= settlement_.Lines.size())
        return;
    // QStringList::value gives an empty text for an index past its end, so a shorter list blanks
    // the remaining cells.
    const QStringList cells = BillSettlement::Grid(book_->Receipt).Cells(settlement_.Lines[i]);
    for (int c = 0; c < BillSettlement::Columns; ++c) {
        MSHFlexGrid1->SetTextMatrix(row, c, cells.value(c));
        if (c > 0)
            MSHFlexGrid1->SetCellBackColor(
                row, c, c == LessPerCol || c == AdjAmtCol || c == 16 ? QColor(Qt::white) : Peach);
    }
}

void frmCashBankEntry::FillGrid()
{
    const int n = int(settlement_.Lines.size());
    if (n == 0) {
        ClearGrid();
        return;
    }
    // One row more than there are bills, for the heading: three bills make four rows.
    MSHFlexGrid1->SetRows(n + 1);
    GridDimAndTitle();
    for (int r = 1; r <= n; ++r)
        FillGridRow(r);
}

void frmCashBankEntry::LoadGrid()
{
    const int64_t party = CodeOf(PartyCodeBox());
    if (party == 0) {
        MsgBox(
            QStringLiteral("Party Not Selected..."), MsgButtons::Ok, MsgIcon::Information, OutStandingTitle);
        return;
    }
    // A stored voucher keeps the bills it settles beside the party's other open bills.
    const int64_t srNo = CodeNumber(txtSrNo->text());
    // A copy, taken before ClearGrid empties the lines. ListForStored needs it to keep the bills
    // this voucher settles.
    const std::vector<BillSettlement::Line> settling = settlement_.Lines;
    ClearGrid();
    if (srNo == 0)
        settlement_.List(Db(), party, DTPicker1->Value(), State().Company.CompanyToDate);
    else
        settlement_.ListForStored(
            Db(), party, srNo, settling, DTPicker1->Value(), State().Company.CompanyToDate);
    if (!settlement_.Lines.empty() && settlement_.InterestRate)
        Label24->setText(settlement_.InterestRateText());
    FillGrid();
    // For a new voucher the totals stay blank until something is entered or ticked, and while
    // Selected Bills is blank the lookups of slots 4 and 5 do not open.
    if (srNo != 0 && !settlement_.Lines.empty())
        GridTotals();
}

void frmCashBankEntry::ShowOutstanding()
{
    // LoadGrid checks this too, but returning here spares the user a second message about invoices
    // that do not exist.
    if (CodeOf(PartyCodeBox()) == 0) {
        MsgBox(
            QStringLiteral("Party Not Selected..."), MsgButtons::Ok, MsgIcon::Information, OutStandingTitle);
        return;
    }
    GuardUi(book_->Caption, [this] { LoadGrid(); });
    if (settlement_.Lines.empty()) {
        MsgBox(QStringLiteral("OutStanding Invoices do Not Exist..."), MsgButtons::Ok, MsgIcon::Information,
            OutStandingTitle);
        FieldOrder::FocusIfAble(cmdNarration);
        return;
    }
    // The listed lines belong to this party, so it cannot be changed through its button while they
    // stand. ButtonsChanged and ShowRecord enable both buttons again.
    PartyButton()->setEnabled(false);
    cmdInvoiceWise->setEnabled(false);
    // The box opens on the first bill's LessPer with that cell's own text.
    editor_->BeginAt(1, LessPerCol);
    txtGridTextBox->setFocus(Qt::OtherFocusReason);
}

// Recomputes the five totals from the lines and the voucher amount, then brings the first slot and
// the proposed bill numbers into line with them. Call it after the lines and the amount have both
// been changed.
void frmCashBankEntry::GridTotals()
{
    const BillSettlement::Totals t = settlement_.GridTotals(Money::FromTextOrZero(txtAmount->text()));
    txtSelectedBillsAmount->setText(t.SelectedBills.Format(2));
    txtPayAmount->setText(t.Pay.Format(2));
    txtClearBillAmount->setText(t.ClearBill.Format(2));
    txtClearAmount->setText(t.ClearAmount.Format(2));
    txtPayOutstanding->setText(t.PayOutstanding.Format(2));
    // A stored voucher's first add/less amount is the user's, unless it holds the difference on
    // the bills marked cleared: then a bill unticked or changed takes its part of it along, so no
    // amount stays credited against a bill shown open.
    const Money slot = Money::FromTextOrZero(txtExtraAmount[0]->text());
    // Say a stored voucher's difference was 50.00 and slot 1 shows 50.00. Unticking a bill brings
    // the difference to 30.00, and the slot follows. Had the user typed 45.00 there, it would
    // stay. On a voucher without a serial the slot is overwritten at each call.
    if (txtSrNo->text().trimmed().isEmpty()
        || (firstSlot_ && !firstSlot_->IsZero() && slot == *firstSlot_ && t.FirstSlot() != *firstSlot_))
        txtExtraAmount[0]->setText(t.FirstSlot().Format(2));
    // Remembered after the comparison, which needs the figure of the previous call.
    firstSlot_ = t.FirstSlot();
    if (t.BillNumbers != billNumbers_)
        BillNumbersChanged(t.BillNumbers);
    // This just tells the user; the typed amounts stay as they are.
    if (t.OverApplied()) {
        const QString paid = book_->Receipt ? QStringLiteral("Received")
            : book_->Bank                   ? QStringLiteral("Cheque")
                                            : QStringLiteral("Payment");
        MsgBox(
            QStringLiteral("Adjusted Amount cannot be greater than ") + paid + QStringLiteral(" Amount)..."),
            MsgButtons::Ok, MsgIcon::Information);
    }
}

void frmCashBankEntry::BillNumbersChanged(const QString& numbers)
{
    // Only the numbers the program proposed are rebuilt: the whole box while it holds them (or
    // nothing), else the start of it that they stand at, what the user typed after them kept,
    // also across a moment without a bill ticked. A text of the user's own, or a stored one,
    // stays as it is.
    const QString shown = txtVBNo->text();
    // With "12,13" proposed and "12,13 part" in the box, new numbers "12" give "12 part". After a
    // moment without numbers billNumbers_ is empty and cannot be matched, so numbersLead_
    // remembers that they belong at the front: "15" then gives "15 part".
    const bool lead = billNumbers_.isEmpty() ? numbersLead_ : shown.startsWith(billNumbers_);
    if (shown.trimmed().isEmpty())
        txtVBNo->setText(numbers);
    else if (lead)
        txtVBNo->setText(numbers + shown.mid(billNumbers_.size()));
    // True while the box holds text that begins with proposed numbers, or did until they were
    // taken away; a text the user wrote alone makes it false.
    numbersLead_ = (shown.trimmed().isEmpty() || lead) && !txtVBNo->text().trimmed().isEmpty();
    billNumbers_ = numbers;
}

void frmCashBankEntry::AddToAmount(Money delta)
{
    // Setting the text also fires the textChanged handler, so Not Adjusted is refreshed from the
    // lines as they stand by then. The sum is written with two decimals.
    txtAmount->setText((Money::FromTextOrZero(txtAmount->text()) + delta).Format(2));
}

// Tick changes the line and answers by how much the voucher amount changes: with an answer of
// 250.00, an amount of 100.00 becomes 350.00. The amount must be updated before GridTotals, which
// reads it from the box.
void frmCashBankEntry::TickRow(int row)
{
    if (!TicksAllowed(row))
        return;
    try {
        AddToAmount(settlement_.Tick(size_t(row - 1)));
    } catch (const BillSettlement::Refused& e) {
        // The exception leaves before AddToAmount runs, so the voucher amount keeps its value.
        MsgBox(e.Message, MsgButtons::Ok, MsgIcon::Critical, book_->Caption);
        return;
    }
    FillGridRow(row);
    GridTotals();
}

void frmCashBankEntry::RemoveBillRow(int row)
{
    if (row < 1 || size_t(row - 1) >= settlement_.Lines.size())
        return;
    // Remove takes the line out and answers the change it makes to the voucher amount, which is
    // left untouched when that is zero.
    const Money delta = settlement_.Remove(size_t(row - 1));
    if (!delta.IsZero())
        AddToAmount(delta);
    editor_->HideBox();
    // The numbers the totals wrote stay theirs to replace when the last row takes the grid away.
    const QString numbers = billNumbers_;
    const bool lead = numbersLead_;
    FillGrid();
    billNumbers_ = numbers;
    numbersLead_ = lead;
    GridTotals();
    // After the last of three bills is removed the grid has three rows, so row 3 no longer exists
    // and row 2 becomes current.
    MSHFlexGrid1->SetCurrentCell(std::min(row, MSHFlexGrid1->Rows() - 1), BalanceCol);
}

// Runs a read of the grid box and answers whether it was accepted. Both kinds of refusal are shown
// through the editor; any other exception passes through to the caller.
bool frmCashBankEntry::TypedInGrid(const std::function<void()>& read)
{
    try {
        read();
        return true;
    } catch (const MoneyRangeError& e) {
        // Refused as typed: the cell keeps its figure, and Save or Update taking the box stop.
        editor_->Refuse(e.Message(), MsgIcon::Critical, book_->Caption);
        return false;
    } catch (const BillSettlement::Refused& e) {
        editor_->Refuse(e.Message, MsgIcon::Critical, book_->Caption);
        return false;
    }
}

bool frmCashBankEntry::EnterInGridBox(int column)
{
    if (column == LessPerCol)
        PercentEntered();
    else if (column == AdjAmtCol)
        BillAmountEntered();
    // Answers true for a refused figure as well, because the refusal has already been shown.
    return true;
}

// Hands the box's text to the settlement and redraws the row. No value means the figure was
// refused; NoLine means the row holds no bill, and then neither row nor totals are redrawn.
std::optional<BillSettlement::Typed> frmCashBankEntry::ReadGridBox(int column)
{
    const int r = MSHFlexGrid1->Row();
    QString box = txtGridTextBox->text();
    BillSettlement::Typed typed = BillSettlement::Typed::NoLine;
    const bool read = TypedInGrid([&] {
        if (column == LessPerCol) {
            typed = settlement_.TypePercent(size_t(r - 1), box);
            return;
        }
        // The question is passed along as a function, so it is up to the settlement whether the
        // user is asked at all.
        typed = settlement_.TypeAmount(size_t(r - 1), box, [] {
            return MsgBox(QStringLiteral("Mark OutStanding As Clear....?"), MsgButtons::YesNo,
                       MsgIcon::Question, QStringLiteral("Clear Bill"), 2)
                == MsgResult::Yes;
        });
    });
    if (!read)
        return std::nullopt;
    // The settlement works on the copy in box, and the result is written back so that the box
    // shows what was taken.
    txtGridTextBox->setText(box);
    if (typed != BillSettlement::Typed::NoLine) {
        FillGridRow(r);
        GridTotals();
    }
    return typed;
}

void frmCashBankEntry::PercentEntered()
{
    // Remembered before the box moves on, so that the test below looks at the same bill.
    const int r = MSHFlexGrid1->Row();
    const auto typed = ReadGridBox(LessPerCol);
    // Taken on leaving the cell (Tab, a click, Save): the figure only, no move and no proposal.
    if (!typed || *typed == BillSettlement::Typed::NoLine || editor_->Leaving())
        return;
    editor_->MoveTextBoxToNextCol();
    // With a voucher amount of 1,000.00 and 400.00 already adjusted, the box proposes 600.00. It
    // is only text in the box so far and is applied to the bill when it is entered.
    if (MSHFlexGrid1->TextMatrix(r, AdjAmtCol) == QStringLiteral("0")) {
        // Proposes what of the voucher amount is not applied yet.
        const Money open
            = Money::FromTextOrZero(txtAmount->text()) - Money::FromTextOrZero(txtPayAmount->text());
        txtGridTextBox->setText(open.Format(2));
    }
}

void frmCashBankEntry::BillAmountEntered()
{
    const int r = MSHFlexGrid1->Row();
    const auto typed = ReadGridBox(AdjAmtCol);
    if (!typed || *typed == BillSettlement::Typed::NoLine || editor_->Leaving())
        return;
    // Rows counts the heading, so with three bills there are four rows and row 3 is the last. From
    // there the focus leaves the grid: to the first slot's account when that slot holds an amount,
    // otherwise to the narration.
    if (r + 1 >= MSHFlexGrid1->Rows()) {
        editor_->HideBox();
        if (Money::FromTextOrZero(txtExtraAmount[0]->text()).IsZero())
            FieldOrder::FocusIfAble(cmdNarration);
        else
            FieldOrder::FocusIfAble(cmdAddLessName[0]);
        return;
    }
    // The next bill starts at its LessPer column, so Enter walks the bills row by row.
    editor_->BeginAt(r + 1, LessPerCol);
    txtGridTextBox->setFocus(Qt::OtherFocusReason);
}

// Puts the party of the bill with this number into the first account's boxes. A blank number just
// moves on to the date, while one that is not found keeps the focus here for another try.
void frmCashBankEntry::SearchBillNo()
{
    const QString number = txtSearchBillNo->text().trimmed();
    if (!number.isEmpty()) {
        bool found = false;
        GuardUi(book_->Caption, [&] {
            const auto party = BillSettlement::PartyOfBill(Db(), number);
            if (!party)
                return;
            found = true;
            txtRecCode->setText(QString::number(party->first));
            txtRecName->setText(party->second);
            GetPartyCurBalance();
        });
        if (!found) {
            MsgBox(QStringLiteral("This is Bill No Not Found..."), MsgButtons::Ok, MsgIcon::Information);
            return;
        }
    }
    FieldOrder::FocusIfAble(DTPicker1->Editor());
}

// Moves the settled bills on show to the chosen account and then brings the grid and the first
// account into line. Write access is checked before anything is read or moved.
void frmCashBankEntry::ChangePartyName()
{
    if (!CheckWriteAccess(book_->Caption))
        return;
    const int64_t code = CodeOf(txtChangeAccountCode);
    if (code == 0)
        return;
    GuardUi(book_->Caption, [&] {
        const BillSettlement::Moved moved
            = BillSettlement::MoveBillsToParty(Db(), settlement_.SettledBills(), code);
        // A refusal comes back as text and nothing in the window has been changed yet.
        if (!moved.Refusal.isEmpty()) {
            MsgBox(moved.Refusal, MsgButtons::Ok, MsgIcon::Information, book_->Caption);
            // A bill no longer as listed: the party's bills as they stand now.
            if (moved.Refusal == RecordChangedError::Text)
                LoadGrid();
            return;
        }
        // The grid's settled bills now stand under the new party.
        size_t k = 0;
        for (BillSettlement::Line& l : settlement_.Lines)
            if (l.Selected && k < moved.Serials.size()) {
                l.SrNo = moved.Serials[k++];
                l.AccCode = code;
                l.AccName = txtChangeAccountName->text();
            }
        // Redraws from the changed lines; the account boxes follow, so that window and settlement
        // name the same party.
        FillGrid();
        txtRecCode->setText(QString::number(code));
        txtRecName->setText(txtChangeAccountName->text());
        GetPartyCurBalance();
    });
}

// Works on settled bill lines throughout the company's data, not just those of the voucher shown,
// which is why it needs write access and a confirmation. The frame turns red at the click,
// whatever the user then answers.
void frmCashBankEntry::RepairSettledLines()
{
    QPalette red = fraRepair->palette();
    red.setColor(QPalette::Window, Qt::red);
    fraRepair->setPalette(red);
    if (!CheckWriteAccess(book_->Caption))
        return;
    if (!Confirm(QStringLiteral("Take The Payment Date And Cheque No. Of Every Settled Bill Line From Its "
                                "Voucher...?"),
            book_->Caption))
        return;
    // Set only after RepairLines has returned, so the window stays open when the repair ends in an
    // error.
    bool done = false;
    GuardUi(book_->Caption, [&] {
        BillSettlement::RepairLines(Db());
        done = true;
    });
    if (done)
        FrameOf(this)->close();
}
