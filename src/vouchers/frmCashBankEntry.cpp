#include "vouchers/frmCashBankEntry.h"

#include "common/AmountInWords.h"
#include "common/FieldBinding.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/NumberText.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Formats.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString CashEntryKind = QStringLiteral("CashEntry");
const QString NarrationKind = QStringLiteral("NarrationCashBankEntryDescription");
const QString Party = QStringLiteral("Party");
const QString Bank = QStringLiteral("Bank");
const QString AddLessParty = QStringLiteral("AddLessParty");

const Database& Db()
{
    return State().CompanyConnection;
}

int64_t CodeOf(const QLineEdit* box)
{
    return box->text().trimmed().toLongLong();
}

QLineEdit* Box(QWidget* parent, const char* name, bool readOnly = false, int width = 0)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(readOnly);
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

frmCashBankEntry::frmCashBankEntry()
    : lblTitle(new QLabel(this))
    , txtSrNo(Box(this, "txtSrNo", true, 70))
    , DTPicker1(new DatePicker(this))
    , lblRec(new QLabel(this))
    , txtRecCode(Box(this, "txtRecCode", true, 60))
    , txtRecName(Box(this, "txtRecName", true))
    , cmdGetRecName(Button(this, QStringLiteral("..."), QStringLiteral("cmdGetRecName")))
    , txtRecCurBal(Box(this, "txtRecCurBal", true, 100))
    , lblRecStatus(new QLabel(this))
    , lblPaid(new QLabel(this))
    , txtPaidCode(Box(this, "txtPaidCode", true, 60))
    , txtPaidName(Box(this, "txtPaidName", true))
    , cmdGetPaidName(Button(this, QStringLiteral("..."), QStringLiteral("cmdGetPaidName")))
    , txtPaidCurBal(Box(this, "txtPaidCurBal", true, 100))
    , lblPaidStatus(new QLabel(this))
    , txtAmount(Box(this, "txtAmount", false, 120))
    , lblChqDdNo(new QLabel(QStringLiteral("Chq/DD No :"), this))
    , txtChqDdNo(Box(this, "txtChqDdNo", false, 120))
    , chkACPay(new QCheckBox(QStringLiteral("A/C Pay"), this))
    , txtVBNo(Box(this, "txtVBNo"))
    , txtDiscr(Box(this, "txtDiscr"))
    , cmdNarration(Button(this, QStringLiteral("..."), QStringLiteral("cmdNarration")))
    , fraAddLess(new QGroupBox(QStringLiteral("Add / Less"), this))
    , txtChangeAccountCode(Box(this, "txtChangeAccountCode", true, 60))
    , txtChangeAccountName(Box(this, "txtChangeAccountName", true))
    , cmdGetChangeParty(Button(this, QStringLiteral("..."), QStringLiteral("cmdGetChangeParty")))
    , cmdChangePartyName(
          Button(this, QStringLiteral("Change A/c Name"), QStringLiteral("cmdChangePartyName")))
    , cmdChqPrint(Button(this, QStringLiteral("&Cheque"), QStringLiteral("cmdChqPrint")))
    , txtType(Box(this, "txtType", true))
    , txtInWord(Box(this, "txtInWord", true))
    , book_(&CashBankBook::Find(State().Params.CashBankBook))
{
    setObjectName(QStringLiteral("frmCashBankEntry"));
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
    txtType->setText(book.Type);
    txtType->hide();
    txtInWord->hide();
    txtRecName->setMinimumWidth(260);
    txtPaidName->setMinimumWidth(260);
    MakeNumericBox(txtAmount, 2);

    // Slot amounts are signed numbers.
    auto* signedNumber
        = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[+-]?\\d*\\.?\\d*$")), this);
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i) {
        const QString n = QString::number(i + 1);
        txtAddLessCode[size_t(i)] = Box(fraAddLess, "", true, 60);
        txtAddLessCode[size_t(i)]->setObjectName(QStringLiteral("txtAddLessCode") + n);
        txtAddLessName[size_t(i)] = Box(fraAddLess, "", true);
        txtAddLessName[size_t(i)]->setObjectName(QStringLiteral("txtAddLessName") + n);
        cmdAddLessName[size_t(i)]
            = Button(fraAddLess, QStringLiteral("..."), QStringLiteral("cmdAddLessName") + n);
        txtExtraAmount[size_t(i)] = Box(fraAddLess, "", false, 120);
        txtExtraAmount[size_t(i)]->setObjectName(QStringLiteral("txtExtraAmount") + n);
        txtExtraAmount[size_t(i)]->setValidator(signedNumber);
        txtExtraAmount[size_t(i)]->installEventFilter(this);
    }

    // The book's controls.
    lblChqDdNo->setVisible(book.Bank);
    txtChqDdNo->setVisible(book.Bank);
    cmdChqPrint->setVisible(book.ChequePrint);
    chkACPay->setVisible(book.ChequePrint);
    // Moving settled bills to another party comes with the bill-wise settlement.
    for (QWidget* w : std::initializer_list<QWidget*> {
             txtChangeAccountCode, txtChangeAccountName, cmdGetChangeParty, cmdChangePartyName })
        w->setEnabled(false);

    MasterFormProtocol::Options o;
    o.Title = book.Caption;
    o.ValidationTitle = QStringLiteral("Data Entry");
    o.Confirm = QStringLiteral("Are You Sure..?");
    o.NothingToDeleteOnNo = true;
    o.SearchPrompt = QStringLiteral("Enter Serial Number :");
    o.SearchNotFound = QStringLiteral("This Serial Does Not Exists...");
    o.EmptiedMessage = QStringLiteral("Data has been Deleted...");
    o.NewAfterDelete = true;
    protocol_ = new MasterFormProtocol(this, this, MasterFormProtocol::Variant::HeldRows, o);
    auto defs = MasterFormProtocol::DefaultButtons();
    defs[MasterFormProtocol::Reports].Caption = QStringLiteral("&Voucher");
    defs[MasterFormProtocol::Reports].Action = [this] { PrintVoucher(); };
    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons, defs);
    BuildLayout(buttons);
    SetUpKeyboard();

    connect(cmdGetRecName, &QPushButton::clicked, this, [this] { OpenLookup(CashEntryKind, Party); });
    connect(cmdGetPaidName, &QPushButton::clicked, this, [this] { OpenLookup(CashEntryKind, Bank); });
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i)
        connect(cmdAddLessName[size_t(i)], &QPushButton::clicked, this, [this, i] {
            // Slots 4 and 5 are looked up once the settlement's totals are shown.
            if (i >= 3 && !billTotalsShown_)
                return;
            OpenLookup(CashEntryKind, AddLessParty + QString::number(i + 1));
        });
    connect(cmdNarration, &QPushButton::clicked, this, [this] { OpenLookup(NarrationKind, NarrationKind); });
    connect(cmdChqPrint, &QPushButton::clicked, this, [this] { PrintCheque(); });
    Lookup::RegisterReturn(
        CashEntryKind, [this](const Lookup::Choice& c) { FindRecord(c.Code); }, this);
    Lookup::RegisterSkip(
        CashEntryKind, [this] { JumpToNextField(); }, this);
    Lookup::RegisterReturn(
        NarrationKind,
        [this](const Lookup::Choice& c) {
            txtDiscr->setText(c.Name);
            FieldOrder::FocusIfAble(txtDiscr);
        },
        this);

    // Loading: the window opens on today; a drill-down shows its serial, else the book's first
    // voucher, or a new one in an empty book.
    DTPicker1->SetValue(Clock::Today());
    std::optional<Value> start;
    if (const auto serial = drill_.Take(); serial && !serial->isEmpty())
        start = Value(int64_t(serial->toLongLong()));
    protocol_->Open(start);
}

void frmCashBankEntry::BuildLayout(QWidget* buttons)
{
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Sr No :"), this));
    head->addWidget(txtSrNo);
    head->addStretch(1);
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
    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Vou/Bill No :"), this));
    number->addWidget(txtVBNo, 1);

    auto* slots = new QGridLayout(fraAddLess);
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
    int i = 0;
    for (QPushButton* b : protocol_->cmd)
        if (b) {
            grid->addWidget(b, i / 6, i % 6);
            ++i;
        }
    grid->addWidget(protocol_->cmdExit, 1, 5);
    grid->addWidget(cmdChqPrint, 0, 6);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(head);
    layout->addLayout(accounts);
    layout->addLayout(amount);
    layout->addLayout(number);
    layout->addWidget(fraAddLess);
    layout->addLayout(remarks);
    layout->addLayout(change);
    layout->addWidget(buttons);
    layout->addWidget(txtType);
    layout->addWidget(txtInWord);
    resize(720, 560);
}

void frmCashBankEntry::SetUpKeyboard()
{
    FieldOrder& keys = protocol_->Keyboard();
    keys.SetEnterStep(DTPicker1->Editor(), [this] {
        if (!FieldOrder::FocusIfAble(cmdGetRecName))
            FieldOrder::FocusIfAble(cmdGetPaidName);
    });
    keys.SetEnterStep(txtAmount, [this] { AmountEntered(); });
    // The bill-wise settlement's "Bill Wise Adjust" comes between the cheque number and the
    // voucher number once it is there.
    keys.SetEnterStep(txtChqDdNo, [this] { FieldOrder::FocusIfAble(txtVBNo); });
    keys.SetEnterStep(txtVBNo, [this] { FieldOrder::FocusIfAble(cmdNarration); });
    keys.SetEnterStep(txtDiscr, [this] {
        if (!FieldOrder::FocusIfAble(protocol_->cmd[MasterFormProtocol::Save]))
            FieldOrder::FocusIfAble(protocol_->cmd[MasterFormProtocol::Update]);
    });
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i) {
        keys.SetEnterStep(txtExtraAmount[size_t(i)], [this, i] { SlotAmountEntered(i + 1); });
        keys.Highlight(cmdAddLessName[size_t(i)]);
    }
    for (QWidget* w : std::initializer_list<QWidget*> { cmdGetRecName, cmdGetPaidName, cmdNarration, chkACPay,
             cmdChqPrint, cmdGetChangeParty, cmdChangePartyName })
        keys.Highlight(w);
    txtDiscr->installEventFilter(this);

    // Tab follows the page from top to bottom.
    std::vector<QWidget*> chain { DTPicker1->Editor(), cmdGetRecName, cmdGetPaidName, txtAmount, txtChqDdNo,
        chkACPay, txtVBNo };
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i) {
        chain.push_back(cmdAddLessName[size_t(i)]);
        chain.push_back(txtExtraAmount[size_t(i)]);
    }
    chain.push_back(cmdNarration);
    chain.push_back(txtDiscr);
    for (QPushButton* b : protocol_->cmd)
        if (b)
            chain.push_back(b);
    chain.push_back(cmdChqPrint);
    chain.push_back(protocol_->cmdExit);
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // Codes, names and balances are filled by the window, not typed.
    for (QLineEdit* b : { txtSrNo, txtRecCode, txtRecName, txtRecCurBal, txtPaidCode, txtPaidName,
             txtPaidCurBal, txtChangeAccountCode, txtChangeAccountName })
        b->setFocusPolicy(Qt::ClickFocus);
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i) {
        txtAddLessCode[size_t(i)]->setFocusPolicy(Qt::ClickFocus);
        txtAddLessName[size_t(i)]->setFocusPolicy(Qt::ClickFocus);
    }
}

bool frmCashBankEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDiscr && event->type() == QEvent::FocusIn) {
        txtDiscr->setCursorPosition(int(txtDiscr->text().size()));
    } else if (event->type() == QEvent::FocusOut) {
        for (QLineEdit* box : txtExtraAmount)
            if (watched == box && IsNumericText(box->text()))
                box->setText(FormatTwoDecimals(box->text()));
    }
    return QWidget::eventFilter(watched, event);
}

void frmCashBankEntry::OpenLookup(const QString& kind, const QString& target)
{
    LookupTarget = target;
    Lookup::Show(kind);
}

QString frmCashBankEntry::AccountNameOf(int64_t code) const
{
    return CashBankVoucher::AccountName(Db(), code).value_or(QString());
}

void frmCashBankEntry::FindRecord(const QString& tag)
{
    GuardUi(book_->Caption, [&] {
        const int64_t code = tag.trimmed().toLongLong();
        const auto name = CashBankVoucher::AccountName(Db(), code);
        if (name) {
            const QString text = QString::number(code);
            if (LookupTarget == Party) {
                txtRecCode->setText(text);
                txtRecName->setText(*name);
                GetPartyCurBalance();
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

void frmCashBankEntry::ShowBalance(int64_t code, QLineEdit* box, const QString& which)
{
    const LedgerRows::Balance b = LedgerRows::CurrentBalance(Db(), code);
    if (!b.Found) {
        // No ledger row: the label says so and the box keeps what it showed.
        (which == Party ? lblRecStatus : lblPaidStatus)->setText(QStringLiteral("Nill"));
        return;
    }
    box->setText(b.Shown().Format(2));
    CrDbDisplay(b.Amount, which);
}

void frmCashBankEntry::GetPartyCurBalance()
{
    ShowBalance(CodeOf(txtRecCode), txtRecCurBal, Party);
}

void frmCashBankEntry::GetCashCurBalance()
{
    ShowBalance(CodeOf(txtPaidCode), txtPaidCurBal, QStringLiteral("CashInHand"));
}

void frmCashBankEntry::CrDbDisplay(Money amount, const QString& which)
{
    const QString side = amount.IsZero() ? QStringLiteral("Nill")
        : amount.IsNegative()            ? QStringLiteral("Credit")
                                         : QStringLiteral("Debit");
    (which == Party ? lblRecStatus : lblPaidStatus)->setText(side);
}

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
        if (!txtRecCode->text().trimmed().isEmpty() && !txtPaidCode->text().trimmed().isEmpty()) {
            GetPartyCurBalance();
            GetCashCurBalance();
        }
        if (!txtAmount->text().trimmed().isEmpty()) {
            // A preview of the balances after this voucher, on the shown figures.
            const Money a = Money::FromTextOrZero(txtAmount->text());
            const Money first = Money::FromTextOrZero(txtRecCurBal->text());
            const Money second = Money::FromTextOrZero(txtPaidCurBal->text());
            const bool receipt = book_->Receipt;
            txtRecCurBal->setText((receipt ? first - a : first + a).Format(2));
            txtPaidCurBal->setText((receipt ? second + a : second - a).Format(2));
        }
    });
    if (!FieldOrder::FocusIfAble(txtChqDdNo))
        FieldOrder::FocusIfAble(txtVBNo);
}

void frmCashBankEntry::SlotAmountEntered(int n)
{
    std::array<Money, CashBankVoucher::SlotCount> amounts {};
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i)
        amounts[size_t(i)] = Money::FromTextOrZero(txtExtraAmount[size_t(i)]->text());
    const Money d = ShownVoucher().ClearDifference();
    const auto open = CashBankVoucher::OpenDifference(amounts, n, d);
    if (n < CashBankVoucher::SlotCount) {
        if (open) {
            txtExtraAmount[size_t(n)]->setText(open->Format(2));
            FieldOrder::FocusIfAble(cmdAddLessName[size_t(n)]);
        } else {
            FieldOrder::FocusIfAble(cmdNarration);
        }
        return;
    }
    if (open) {
        MsgBox(QStringLiteral("Check Adjusted Amount..."), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    FieldOrder::FocusIfAble(cmdNarration);
}

CashBankVoucher frmCashBankEntry::ShownVoucher() const
{
    CashBankVoucher v(*book_);
    v.SrNo = txtSrNo->text().trimmed().toLongLong();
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
    v.Bills = bills_;
    return v;
}

std::vector<Value> frmCashBankEntry::ReadKeys()
{
    std::vector<Value> keys;
    for (int64_t s : CashBankVoucher::Serials(Db(), *book_))
        keys.emplace_back(s);
    return keys;
}

void frmCashBankEntry::ClearForNew()
{
    txtSrNo->clear();
    // The party goes; the cash or bank account stays for the next voucher.
    QLineEdit* partyCode = book_->PartyIsFirst() ? txtRecCode : txtPaidCode;
    QLineEdit* partyName = book_->PartyIsFirst() ? txtRecName : txtPaidName;
    partyCode->clear();
    partyName->clear();
    if (book_->Type == CashBankBook::SlipBook().Type)
        txtChqDdNo->clear();
    GuardUi(book_->Caption, [this] {
        if (const auto date = CashBankVoucher::ProposedDate(Db(), *book_, Clock::Today()))
            DTPicker1->SetValue(*date);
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
    bills_.clear();
    billTotalsShown_ = false;
}

void frmCashBankEntry::FillSlots(const CashBankVoucher& v)
{
    for (int i = 0; i < CashBankVoucher::SlotCount; ++i) {
        const CashBankVoucher::Slot& s = v.Slots[size_t(i)];
        txtAddLessCode[size_t(i)]->setText(s.Code == 0 ? QString() : QString::number(s.Code));
        txtAddLessName[size_t(i)]->setText(s.Code == 0 ? QString() : AccountNameOf(s.Code));
        txtExtraAmount[size_t(i)]->setText(s.Code == 0 ? QStringLiteral("0") : s.Amount.Format(2));
    }
}

void frmCashBankEntry::ShowRecord(const Value& key)
{
    const auto v = CashBankVoucher::Load(Db(), *book_, key.ToInt());
    txtSrNo->setText(QString::number(key.ToInt()));
    if (!v)
        return;
    DTPicker1->SetValue(v->Date);
    auto code = [](int64_t c) { return c == 0 ? QString() : QString::number(c); };
    txtRecCode->setText(code(v->FirstCode));
    txtRecName->setText(v->FirstCode == 0 ? QString() : AccountNameOf(v->FirstCode));
    txtPaidCode->setText(code(v->SecondCode));
    txtPaidName->setText(v->SecondCode == 0 ? QString() : AccountNameOf(v->SecondCode));
    txtAmount->setText(v->Amount.Format(2));
    txtChqDdNo->setText(v->ChqDdNo);
    txtVBNo->setText(v->VBNo);
    txtDiscr->setText(v->Discr);
    FillSlots(*v);
    txtRecCurBal->clear();
    txtPaidCurBal->clear();
    GetPartyCurBalance();
    GetCashCurBalance();
    bills_ = v->Bills;
    billTotalsShown_ = true;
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
    return ShownVoucher().CheckRules(State().Company);
}

Value frmCashBankEntry::WriteNew(const Database& db)
{
    CashBankVoucher v = ShownVoucher();
    return Value(v.SaveNew(db));
}

void frmCashBankEntry::WriteUpdate(const Database& db, const Value& key)
{
    CashBankVoucher v = ShownVoucher();
    v.Rewrite(db, key.ToInt());
}

void frmCashBankEntry::WriteDelete(const Database& db, const Value& key)
{
    CashBankVoucher::Delete(db, *book_, key.ToInt());
}

void frmCashBankEntry::AfterSave()
{
    GuardUi(book_->Caption, [this] {
        GetPartyCurBalance();
        GetCashCurBalance();
    });
    billTotalsShown_ = true;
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
    // The settlement's listing disables the first account's button; New, Save and Refresh give
    // it back.
    cmdGetRecName->setEnabled(true);
    txtAmount->setEnabled(true);
}

QWidget* frmCashBankEntry::FirstField()
{
    return DTPicker1->Editor();
}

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
    State().AmountInWordsInput = Money::FromTextOrZero(txtAmount->text()).ToText();
    AmountInWords();
    txtInWord->setText(State().AmountInWordsResult);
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
    v.ACPay = chkACPay->isVisible() && chkACPay->isChecked();
    return v;
}

void frmCashBankEntry::RunPrint(bool cheque)
{
    try {
        const CashBankPrint::Values v = PrintValues();
        ReportControl& c = runner_.Control;
        c.ClearFormulas(0, CashBankPrint::LastSlot);
        const auto formulas = cheque
            ? CashBankPrint::ChequeFormulas(v, State().Company, State().CompanyName)
            : CashBankPrint::VoucherFormulas(v, State().Company, State().CompanyName);
        for (const auto& [slot, text] : formulas)
            c.SetFormula(slot, text);
        c.ClearSortFields(0, 1);
        c.Connect = State().ReportConnectString;
        c.SelectionFormula = cheque ? CashBankPrint::ChequeSelection(v.ACPay)
                                    : CashBankPrint::VoucherSelection(v.Type, v.SerialText.toLongLong());
        runner_.SetReportFile(cheque ? CashBankPrint::ChequeReport : CashBankPrint::VoucherReport);
        runner_.Preview(windowTitle());
    } catch (const DbError& e) {
        MsgBox(e.Message());
    } catch (const ReportError& e) {
        MsgBox(e.Message());
    }
}

void frmCashBankEntry::PrintVoucher()
{
    RunPrint(false);
}

void frmCashBankEntry::PrintCheque()
{
    RunPrint(true);
}

void frmCashBankEntry::closeEvent(QCloseEvent* event)
{
    if (!protocol_->IsClosing() && !protocol_->CanClose()) {
        event->ignore();
        return;
    }
    event->accept();
    drill_.ReturnFocus();
}
