/*
 * Builds the account window and fills in the steps the general master form leaves open. The
 * constructor makes the boxes, binds them to columns, hands the bindings to Init and opens the
 * protocol last. Codes arrive through the lookups, whose choices come back to the functions set in
 * RegisterLookups; the names beside them are looked up again when a row is shown. The After...
 * methods keep an account's placeholder in step with its row and copy a saved account to the other
 * companies. The open company's connection and the current lookup kind are shared through State().
 */
#include "masters/frmAccountMaster.h"

#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldBinding.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/NumberText.h"
#include "db/ProgramState.h"
#include "masters/AccountMaster.h"
#include "masters/ShowMasterReports.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using P = MasterFormProtocol;

// A maxLength of 0 sets no limit and leaves QLineEdit's own.
QLineEdit* Box(QWidget* parent, const char* name, int maxLength = 100)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// Codes come from saving and from the lookups only; their names are shown, never typed.
QLineEdit* CodeBox(QWidget* parent, const char* name)
{
    QLineEdit* e = Box(parent, name);
    e->setEnabled(false);
    e->setMaximumWidth(90);
    return e;
}

// Shows the name belonging to a code. Tab and mouse clicks pass over it, while setText from the
// code still works.
QLineEdit* NameBox(QWidget* parent, const char* name)
{
    QLineEdit* e = Box(parent, name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QPushButton* Picker(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true); // Enter on the focused button opens its list
    b->setFixedWidth(32);
    return b;
}

DatePicker* DateBox(QWidget* parent, const char* name)
{
    auto* d = new DatePicker(parent, true);
    d->setObjectName(QString::fromLatin1(name));
    // The inner editor gets a name of its own, such as "dtLSTDateEditor", so that it can be told
    // from the picker around it.
    d->Editor()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Editor"));
    return d;
}

// The layout has no parent yet; the layout it is added to takes it over.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    return row;
}

QLabel* Label(QWidget* parent, const char* text)
{
    return new QLabel(QString::fromLatin1(text), parent);
}

} // namespace

// The order matters: the bindings hold pointers to the boxes, so the boxes are made first, and
// BuildLayout and SetKeyboardOrder work through protocol_.
frmAccountMaster::frmAccountMaster()
{
    setObjectName(QStringLiteral("frmAccountMaster"));
    setWindowTitle(AccountMaster::Title);

    txtCode = CodeBox(this, "txtCode");
    txtName = Box(this, "txtName");
    txtOriginalName = NameBox(this, "txtOriginalName");
    txtGrpCode = CodeBox(this, "txtGrpCode");
    txtGrpName = NameBox(this, "txtGrpName");
    cmdGroup = Picker(this, "cmdGroup");
    txtSalePurTaxCode = CodeBox(this, "txtSalePurTaxCode");
    txtSalePurTaxName = NameBox(this, "txtSalePurTaxName");
    cmdRefBy = Picker(this, "cmdRefBy");
    txtInvSupplierTypeCode = CodeBox(this, "txtInvSupplierTypeCode");
    txtInvSupplierTypeName = NameBox(this, "txtInvSupplierTypeName");
    cmdInvSupplierType = Picker(this, "cmdInvSupplierType");
    txtAdd1 = Box(this, "txtAdd1");
    txtAdd2 = Box(this, "txtAdd2");
    txtAdd3 = Box(this, "txtAdd3");
    txtPin = Box(this, "txtPin", 20);
    txtPhone = Box(this, "txtPhone");
    txtEmail = Box(this, "txtEmail");
    txtContactPerson = Box(this, "txtContactPerson");
    txtPANNo = Box(this, "txtPANNo");
    txtTDSNo = Box(this, "txtTDSNo");
    txtLSTNo = Box(this, "txtLSTNo");
    dtLSTDate = DateBox(this, "dtLSTDate");
    AnyDate(dtLSTDate, QStringLiteral("LST Date"));
    txtCSTNo = Box(this, "txtCSTNo");
    dtCSTDate = DateBox(this, "dtCSTDate");
    AnyDate(dtCSTDate, QStringLiteral("CST Date"));
    txtExciseNo = Box(this, "txtExciseNo");
    dtExciseDate = DateBox(this, "dtExciseDate");
    AnyDate(dtExciseDate, QStringLiteral("Excise Date"));
    txtOpAmt = Box(this, "txtOpAmt", 0);
    optDebit = new QRadioButton(QStringLiteral("Deb&it"), this);
    optDebit->setObjectName(QStringLiteral("optDebit"));
    optCredit = new QRadioButton(QStringLiteral("&Credit"), this);
    optCredit->setObjectName(QStringLiteral("optCredit"));
    auto* side = new QButtonGroup(this);
    side->addButton(optDebit);
    side->addButton(optCredit);
    // The side is set once here, because the opening balance's Clearer leaves the options alone.
    optDebit->setChecked(true);
    txtInterestRate = Box(this, "txtInterestRate", 20);
    txtRemarks = Box(this, "txtRemarks", 0);
    cmdEnvelope = new QPushButton(QStringLiteral("&Envelope"), this);
    cmdEnvelope->setObjectName(QStringLiteral("cmdEnvelope"));
    cmdAddToAll = new QPushButton(QStringLiteral("Add to All"), this);
    cmdAddToAll->setObjectName(QStringLiteral("cmdAddToAll"));
    cmdUpdateToAll = new QPushButton(QStringLiteral("Update t&o All"), this);
    cmdUpdateToAll->setObjectName(QStringLiteral("cmdUpdateToAll"));
    for (QPushButton* b : { cmdEnvelope, cmdAddToAll, cmdUpdateToAll })
        b->setAutoDefault(true);

    // The e-mail, the registration numbers and the remarks are not in this list and keep the
    // letter case typed.
    for (QLineEdit* e : { txtName, txtAdd1, txtAdd2, txtAdd3, txtPin, txtPhone, txtContactPerson })
        MakeUpperCaseBox(e);
    // Both are stored as typed, shown with at least two decimals; neither takes a figure below 0
    // (the balance's side is the options'), each named in the refusal.
    txtOpAmt->setAccessibleName(QStringLiteral("Opening Balance"));
    txtInterestRate->setAccessibleName(QStringLiteral("Interest Rate"));
    MakeExactNumericBox(txtOpAmt, 2);
    MakeExactNumericBox(txtInterestRate, 2);

    using K = FieldBinding::Kind;
    // A Custom field brings its own functions: Reader takes the value from the window, Writer
    // shows a stored one and Clearer empties it for a new entry.
    FieldBinding supplierType { QStringLiteral("InvSupplierTypeCode"), txtInvSupplierTypeCode, K::Custom };
    // The supplier type picked is stored; without one the column keeps what it holds.
    supplierType.Reader = [this]() -> std::optional<Value> {
        const QString code = txtInvSupplierTypeCode->text().trimmed();
        if (code.isEmpty())
            return std::nullopt;
        return Value(CodeNumber(code));
    };
    supplierType.Writer = [this](const Value& v) {
        // The row holds only the code, so the name is looked up here; RowShown does not do it for
        // this field.
        txtInvSupplierTypeCode->setText(v.ToText());
        txtInvSupplierTypeName->setText(
            AccountMaster::SupplierTypeName(State().CompanyConnection, v.ToText()));
    };
    supplierType.Clearer = [this] {
        txtInvSupplierTypeCode->clear();
        txtInvSupplierTypeName->clear();
    };
    FieldBinding openingBalance { QStringLiteral("OpBal"), txtOpAmt, K::Custom };
    openingBalance.Reader = [this]() -> std::optional<Value> {
        // The box holds the amount without a sign and the option gives the side; the two become
        // one signed figure for the column OpBal.
        return Value(AccountMaster::SignedOpeningBalance(
            Money::FromTextOrZero(txtOpAmt->text()), optCredit->isChecked()));
    };
    // A stored -1500 shows as 1500.00 with Credit chosen, 1500 as 1500.00 with Debit; 0 is not
    // negative and chooses Debit.
    openingBalance.Writer = [this](const Value& v) {
        const Money m = v.ToMoney();
        txtOpAmt->setText(FormatAtLeast(m.Abs().ToDecimal(), 2));
        (m.IsNegative() ? optCredit : optDebit)->setChecked(true);
    };
    // A new entry keeps the side last chosen.
    openingBalance.Clearer = [this] { txtOpAmt->setText(QStringLiteral("0")); };
    FieldBinding interestRate { QStringLiteral("InterestRate"), txtInterestRate, K::Custom };
    interestRate.Reader
        = [this]() -> std::optional<Value> { return Value(LeadingReal(txtInterestRate->text())); };
    // A stored 12.5 shows as 12.50; further decimals of the rate are kept.
    interestRate.Writer = [this](const Value& v) {
        txtInterestRate->setText(FormatAtLeast(Rounding::Decimal::FromDouble(v.ToDouble()), 2));
    };
    interestRate.Clearer = [this] { txtInterestRate->setText(QStringLiteral("0")); };
    // The link to a separate party database is not used: every save and update writes -1.
    FieldBinding partyLink { QStringLiteral("QbyPartyCode"), nullptr, K::Custom };
    partyLink.Reader = []() -> std::optional<Value> { return Value(int64_t(-1)); };

    // The code is not listed, since txtCode goes to Init by itself. The original name and the
    // names beside the codes have no entry either: ClearForNew, RowShown and the lookups look
    // after them.
    std::vector<FieldBinding> fields = {
        { QStringLiteral("Name"), txtName },
        { QStringLiteral("GrpCode"), txtGrpCode },
        { QStringLiteral("SalePurchaseTaxCode"), txtSalePurTaxCode },
        supplierType,
        { QStringLiteral("Add1"), txtAdd1 },
        { QStringLiteral("Add2"), txtAdd2 },
        { QStringLiteral("Add3"), txtAdd3 },
        { QStringLiteral("Pin"), txtPin },
        { QStringLiteral("Phone"), txtPhone },
        { QStringLiteral("Email"), txtEmail },
        { QStringLiteral("ContactPerson"), txtContactPerson },
        partyLink,
        { QStringLiteral("PANNo"), txtPANNo },
        { QStringLiteral("TDSNo"), txtTDSNo },
        { QStringLiteral("LSTNo"), txtLSTNo },
        { QStringLiteral("LSTDate"), dtLSTDate, K::Date },
        { QStringLiteral("CSTNo"), txtCSTNo },
        { QStringLiteral("CSTDate"), dtCSTDate, K::Date },
        { QStringLiteral("ExciseNo"), txtExciseNo },
        { QStringLiteral("ExciseDate"), dtExciseDate, K::Date },
        interestRate,
        { QStringLiteral("Remarks"), txtRemarks },
        openingBalance,
    };

    P::Options o;
    o.Title = AccountMaster::Title;
    o.Confirm = QStringLiteral("Are You Sure..?");
    o.Unsaved = QStringLiteral("Want To Continue Without Saving...?");
    o.OpenInAddStateBelow = 2;
    o.SearchKind = QStringLiteral("AccountMaster");
    o.CloseAfterSaveKinds = { QStringLiteral("AccountMasterGroup") };
    Init(AccountMaster::Definition(), txtCode, std::move(fields), P::Variant::HeldRows, o);
    // For the group and the tax reference the code box is tested, not the name beside it, so only
    // a choice that brought a code satisfies the rule.
    SetRequired({ { txtName, QStringLiteral("Name Not Entered...") },
        { txtGrpCode, QStringLiteral("Group Not Entered...") },
        { txtSalePurTaxCode, QStringLiteral("Ref Name Not Entered...") } });
    SetUniqueName(txtName, QStringLiteral("This Account Name Already Exists..."));

    BuildLayout();
    SetKeyboardOrder();
    RegisterLookups();

    // The text given to Lookup::Show is the key under which RegisterLookups registers the return;
    // the two must stay the same, or the choice does not come back to this window.
    Connect(
        cmdGroup, &QPushButton::clicked, this, [] { Lookup::Show(QStringLiteral("AccountMasterGroup")); });
    Connect(
        cmdRefBy, &QPushButton::clicked, this, [] { Lookup::Show(QStringLiteral("AccountMasterRefBy")); });
    Connect(cmdInvSupplierType, &QPushButton::clicked, this,
        [] { Lookup::Show(QStringLiteral("AccountMasterInvSupplierType")); });
    Connect(cmdEnvelope, &QPushButton::clicked, this,
        [this] { GuardUi(AccountMaster::Title, [this] { PrintEnvelope(); }); });
    Connect(cmdAddToAll, &QPushButton::clicked, this,
        [this] { GuardUi(AccountMaster::Title, [this] { CopyAccountNameToAllCompany(); }); });
    Connect(cmdUpdateToAll, &QPushButton::clicked, this,
        [this] { GuardUi(AccountMaster::Title, [this] { UpdateAccountNameToAllCompany(); }); });

    // Opening comes last, when the fields, rules, layout, keyboard order and lookups are all in
    // place.
    protocol_->Open();
}

void frmAccountMaster::BuildLayout()
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(Label(this, "Code :"), Row({ txtCode, Label(this, "Original Name :"), txtOriginalName }));
    form->addRow(Label(this, "Name :"), txtName);
    form->addRow(Label(this, "Group :"), Row({ txtGrpCode, txtGrpName, cmdGroup }));
    // Three wordings stand for one column, SalePurchaseTaxCode: this label, "Ref By Name" beside
    // it and "Ref Name" in the message for a missing entry.
    form->addRow(Label(this, "Sale / Pur Tax Code :"),
        Row({ txtSalePurTaxCode, Label(this, "Ref By Name :"), txtSalePurTaxName, cmdRefBy }));
    form->addRow(Label(this, "Supplier Type :"),
        Row({ txtInvSupplierTypeCode, txtInvSupplierTypeName, cmdInvSupplierType }));
    form->addRow(Label(this, "Address :"), txtAdd1);
    form->addRow(QString(), txtAdd2);
    form->addRow(QString(), txtAdd3);
    form->addRow(Label(this, "Pin :"), Row({ txtPin, Label(this, "Phone :"), txtPhone }));
    form->addRow(
        Label(this, "E-Mail :"), Row({ txtEmail, Label(this, "Contact Person :"), txtContactPerson }));
    form->addRow(Label(this, "PAN No :"), Row({ txtPANNo, Label(this, "TDS No :"), txtTDSNo }));
    // The columns LSTNo and LSTDate appear under the caption "TIN No"; the date check still calls
    // its date "LST Date".
    form->addRow(Label(this, "TIN No :"), Row({ txtLSTNo, Label(this, "Date :"), dtLSTDate }));
    form->addRow(Label(this, "CST No :"), Row({ txtCSTNo, Label(this, "Date :"), dtCSTDate }));
    form->addRow(Label(this, "Excise No :"), Row({ txtExciseNo, Label(this, "Date :"), dtExciseDate }));
    form->addRow(Label(this, "Opening Balance :"), Row({ txtOpAmt, optDebit, optCredit }));
    form->addRow(Label(this, "Interest Rate (%) :"), txtInterestRate);
    form->addRow(Label(this, "Remarks :"), txtRemarks);

    auto* buttons = new QWidget(this);
    // The buttons must exist before the loop below reads them from protocol_->cmd.
    protocol_->CreateButtons(buttons);
    auto* grid = new QVBoxLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    // Slots 0 to 5 fill the first row and 6 to 11 the second; a slot without a button is passed
    // over. Exit closes the second row.
    for (int i = 0; i < 12; ++i)
        if (QPushButton* b = protocol_->cmd[size_t(i)])
            (i < 6 ? first : second)->addWidget(b);
    second->addWidget(protocol_->cmdExit);
    grid->addLayout(first);
    grid->addLayout(second);

    auto* extra = Row({ cmdEnvelope, cmdAddToAll, cmdUpdateToAll });
    // The stretch takes the spare width, so the three buttons stay together at the left.
    extra->addStretch();

    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(extra);
    v->addWidget(buttons);
}

void frmAccountMaster::SetKeyboardOrder()
{
    FieldOrder& keys = protocol_->Keyboard();
    // The dates are entered by their inner editors, since those take the focus and not the pickers
    // around them.
    keys.SetOrder({ txtName, cmdGroup, cmdRefBy, txtAdd1, txtAdd2, txtAdd3, txtPin, txtPhone, txtEmail,
        txtContactPerson, txtPANNo, txtTDSNo, txtLSTNo, dtLSTDate->Editor(), txtCSTNo, dtCSTDate->Editor(),
        txtOpAmt, txtInterestRate, txtRemarks });
    // The excise number and date and the supplier type are reached with the mouse or Tab only.
    // An empty PAN or TDS number is stored as "0" when Enter passes it.
    for (QLineEdit* e : { txtPANNo, txtTDSNo })
        keys.SetEnterStep(e, [this, e] {
            if (e->text().trimmed().isEmpty())
                e->setText(QStringLiteral("0"));
            protocol_->Keyboard().Next(e);
        });
    // With both numbers typed, Enter goes from the LST number to its date, and from the CST number
    // to its date. With both empty it goes from the LST number to the CST number and on to the
    // opening balance.
    TickOnEnter(txtLSTNo, dtLSTDate, txtCSTNo);
    TickOnEnter(txtCSTNo, dtCSTDate, txtOpAmt);
}

// A registration number typed: its date is ticked and takes the focus; no number, on past it.
void frmAccountMaster::TickOnEnter(QLineEdit* number, DatePicker* date, QWidget* otherwise)
{
    // The pointers are captured by value because the step runs long after this method has
    // returned.
    protocol_->Keyboard().SetEnterStep(number, [number, date, otherwise] {
        if (number->text().trimmed().isEmpty()) {
            FieldOrder::FocusIfAble(otherwise);
            return;
        }
        // A date already there is kept; a new one starts at today.
        if (!date->Checked())
            date->SetValue(Clock::Today());
        FieldOrder::FocusIfAble(date->Editor());
    });
}

void frmAccountMaster::RegisterLookups()
{
    // Each list's choice comes back here; the account's own search is the protocol's.
    Lookup::RegisterReturn(
        QStringLiteral("AccountMasterGroup"),
        [this](const Lookup::Choice& c) {
            // A return without a code means that nothing was chosen: the group already shown
            // stays, and the focus moves on all the same.
            if (!c.Code.trimmed().isEmpty()) {
                txtGrpCode->setText(c.Code.trimmed());
                txtGrpName->setText(AccountMaster::GroupName(State().CompanyConnection, c.Code));
            }
            // The kind is shared program state; clearing it marks this lookup as finished.
            State().Params.LookupKind.clear();
            FieldOrder::FocusIfAble(cmdRefBy);
        },
        this);
    Lookup::RegisterReturn(
        QStringLiteral("AccountMasterRefBy"),
        [this](const Lookup::Choice& c) {
            if (!c.Code.trimmed().isEmpty()) {
                txtSalePurTaxCode->setText(c.Code.trimmed());
                // The name is read from the open company's table by the code, not taken from the
                // choice.
                txtSalePurTaxName->setText(AccountMaster::TaxName(State().CompanyConnection, c.Code));
            }
            State().Params.LookupKind.clear();
            FieldOrder::FocusIfAble(txtAdd1);
        },
        this);
    // Skipping this list leads on to the address as a choice does, but leaves the code and name as
    // they are.
    Lookup::RegisterSkip(
        QStringLiteral("AccountMasterRefBy"), [this] { JumpToNextField(); }, this);
    Lookup::RegisterReturn(
        QStringLiteral("AccountMasterInvSupplierType"),
        [this](const Lookup::Choice& c) {
            // Unlike the two lists above, a return without a code empties this box. The supplier
            // type is optional, and with an empty box the Reader leaves the column as it was.
            txtInvSupplierTypeCode->setText(c.Code.trimmed());
            txtInvSupplierTypeName->setText(c.Name);
            FieldOrder::FocusIfAble(txtAdd1);
        },
        this);
}

void frmAccountMaster::JumpToNextField()
{
    // The return function of this list clears the kind, so once a choice has come back a later
    // skip does not move the focus.
    if (State().Params.LookupKind == QStringLiteral("AccountMasterRefBy"))
        FieldOrder::FocusIfAble(txtAdd1);
}

void frmAccountMaster::ExtraRules(QStringList& failed)
{
    // Both figures are tested and each refusal is added, so a wrong balance does not hide a wrong
    // interest rate. An empty text means that the figure is accepted.
    for (const QString& refusal : { AccountMaster::OpeningAmountRefusal(txtOpAmt->text()),
             AccountMaster::InterestRateRefusal(txtInterestRate->text()) })
        if (!refusal.isEmpty())
            failed << refusal;
}

void frmAccountMaster::ClearForNew()
{
    // The general clearing comes first; run after the proposals below, it would wipe them out
    // again. The names cleared next are not bound to columns, so they are emptied by hand.
    TableMasterForm::ClearForNew();
    txtOriginalName->clear();
    txtGrpName->clear();
    txtSalePurTaxName->clear();
    // A new account starts with a tax reference and a supplier type already proposed, code and
    // name together; the group has no proposal and must be chosen.
    const auto proposal = AccountMaster::ProposeTypes(State().CompanyConnection);
    txtSalePurTaxCode->setText(proposal.Tax.Code);
    txtSalePurTaxName->setText(proposal.Tax.Name);
    txtInvSupplierTypeCode->setText(proposal.SupplierType.Code);
    txtInvSupplierTypeName->setText(proposal.SupplierType.Name);
}

void frmAccountMaster::RowShown(const FieldValues& row)
{
    const Database& db = State().CompanyConnection;
    // Keeps the name as stored while txtName may be edited; CopyToOthers passes it on beside the
    // new one.
    txtOriginalName->setText(row.value(QStringLiteral("Name")).ToText());
    // The names are found from the code boxes, so these must already hold the row's values when
    // this runs.
    txtGrpName->setText(AccountMaster::GroupName(db, txtGrpCode->text()));
    txtSalePurTaxName->setText(AccountMaster::TaxName(db, txtSalePurTaxCode->text()));
}

// Both copies work from an account that already has its code, so they are shut while a new one is
// being entered. ButtonsChanged does not touch the envelope button; PrintEnvelope tests for the
// code itself.
void frmAccountMaster::ButtonsChanged(bool addState)
{
    cmdAddToAll->setEnabled(!addState);
    cmdUpdateToAll->setEnabled(!addState);
}

void frmAccountMaster::AfterSave()
{
    // Done before the copy, which reads txtOriginalName: the name just saved is now the original
    // one. It is trimmed, so spaces typed around the name do not count.
    txtOriginalName->setText(txtName->text().trimmed());
    CopyAccountNameToAllCompany();
}

QString frmAccountMaster::DeleteRefusal(const Value& key)
{
    return AccountMaster::DeleteRefusal(key);
}

void frmAccountMaster::AfterWriteNew(const Database& db, const Value& key)
{
    // The three methods from here on use the database handed to them and not the one in State(),
    // so the placeholder goes through the same connection as the account's row.
    AccountMaster::WritePlaceholder(db, key.ToInt());
}

void frmAccountMaster::AfterWriteUpdate(const Database& db, const Value& key)
{
    AccountMaster::RewritePlaceholder(db, key.ToInt());
}

void frmAccountMaster::AfterWriteDelete(const Database& db, const Value& key)
{
    // The placeholder belongs to the account and is removed along with it, by the same key.
    AccountMaster::RemovePlaceholder(db, key.ToInt());
}

// Gathers the account from the window and hands it to the other companies; `update` chooses
// between changing the account there and adding it.
void frmAccountMaster::CopyToOthers(bool update)
{
    // Without write access nothing is gathered and no company is touched.
    if (!CheckWriteAccess(AccountMaster::Title))
        return;
    AccountMaster::CopySource source;
    // The values come from the boxes and not from the stored row, so an edit not yet saved goes to
    // the other companies as well.
    source.Account = FieldsToValues();
    // The code is not among the bound fields and is added by hand, as a number.
    source.Account.insert(QStringLiteral("Code"), Value(CodeNumber(txtCode->text())));
    source.GroupName = txtGrpName->text();
    source.OriginalName = txtOriginalName->text();
    source.From = CopyMasterToSameYearCompanies::OriginOf(State());
    AccountMaster::CopyToOtherCompanies(
        update ? AccountMaster::CopyKind::UpdateToAll : AccountMaster::CopyKind::AddToAll, source);
}

// Runs after a save through AfterSave as well as from the Add to All button.
void frmAccountMaster::CopyAccountNameToAllCompany()
{
    CopyToOthers(false);
}

void frmAccountMaster::UpdateAccountNameToAllCompany()
{
    CopyToOthers(true);
}

void frmAccountMaster::PrintEnvelope()
{
    const QString code = txtCode->text().trimmed();
    // An entry without a code has no stored account to print, so nothing happens.
    if (code.isEmpty())
        return;
    ReportJob job;
    job.Caption = windowTitle();
    // The code is captured as a copy, so the report keeps to the account shown when the button was
    // pressed even if the box changes.
    job.Prepare = [code](ReportRunner& r) {
        r.SetReportFile(AccountMaster::EnvelopeReport);
        const QStringList formulas = AccountMaster::EnvelopeFormulas(State().CompanyName, State().Company);
        // Formula numbers start at 0 and follow the order of the list, so the order in
        // EnvelopeFormulas has to fit the report.
        for (int i = 0; i < formulas.size(); ++i)
            r.Control.SetFormula(i, formulas[i]);
        r.Control.SelectionFormula = AccountMaster::EnvelopeSelection(CodeNumber(code));
    };
    CrystalReport1.Run(job);
}

void frmAccountMaster::ShowReports()
{
    ShowMasterReports(QStringLiteral("AccountMaster"));
}

void frmAccountMaster::PlaceAt(int left, int top)
{
    // Moves the frame that FrameOf finds for this form, not the form inside it.
    FrameOf(this)->move(left, top);
}
