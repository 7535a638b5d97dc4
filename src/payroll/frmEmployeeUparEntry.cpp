/*
 * Builds the entry window for advances paid to and returned by employees, and supplies the hooks
 * that the shared entry protocol calls. The constructor makes the boxes first, then the protocol
 * with its button row, and opens the protocol last, when the fields and handlers are in place. One
 * EmployeeUparEntry value stands between boxes and database: Entry() gathers it for the rules and
 * the voucher, and ShowRecord() spreads a loaded one over the boxes. The balance is not part of
 * that value; GetBalanceUpar() works it out again after a choice, a load, a save or an update.
 */
#include "payroll/frmEmployeeUparEntry.h"
#include "common/NumberText.h"

#include "common/AmountInWords.h"
#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/ProposedDate.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "report/ReportValue.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using P = MasterFormProtocol;

const QString EmployeeUparEntryTitle = QStringLiteral("Employee Upar Entry");
// The kind ties a Lookup::Show() call to the handler registered under the same text, so both sides
// must use this constant.
const QString EmployeeUparEntryEmployeeKind = QStringLiteral("EmployeeUparEntryEmployeeName");
const QString EmployeeUparEntryRemarksKind = QStringLiteral("NarrationEmployeeUparEntryRemarks");

} // namespace

frmEmployeeUparEntry::frmEmployeeUparEntry()
{
    setObjectName(QStringLiteral("frmEmployeeUparEntry"));
    setWindowTitle(QStringLiteral("Upar Entry"));

    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    // Gives the inherited members the serial box; this is done before the protocol is made and
    // opened.
    keyBox_ = txtSrNo;
    ShowOnly(txtSrNo);
    dtUparDt = NamedDate(this, "dtUparDt");
    DateInYear(dtUparDt, QStringLiteral("Upar Date"), QStringLiteral("Upad Date Is Out Of Range..."));
    // Only a starting value, asked for with this table and its date column. ClearForNew() does not
    // ask again, so the date then shown carries over to the next entry.
    dtUparDt->SetValue(ProposedDate::ForDocument(State().Company, State().CompanyConnection,
        QStringLiteral("tbl_EmployeeUparEntry"), QStringLiteral("UparDt")));
    txtEmployeeCode = Named(new QLineEdit(this), "txtEmployeeCode");
    ShowOnly(txtEmployeeCode);
    txtEmployeeName = Named(new QLineEdit(this), "txtEmployeeName");
    ShowOnly(txtEmployeeName);
    cmdGetEmployeeName = EnterButton(this, QStringLiteral("..."), "cmdGetEmployeeName");
    txtPaidAmt = Named(new QLineEdit(this), "txtPaidAmt");
    txtRecdAmt = Named(new QLineEdit(this), "txtRecdAmt");
    for (QLineEdit* amount : { txtPaidAmt, txtRecdAmt }) {
        MakeKeyFilteredBox(amount);
        amount->setAlignment(Qt::AlignRight);
    }
    txtRemarks = Named(new QPlainTextEdit(this), "txtRemarks");
    // A plain text edit would otherwise take the Tab key as a character, and Tab could not leave
    // the remarks.
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->setMaximumHeight(Twips(900));
    cmdRemarks = EnterButton(this, QStringLiteral("..."), "cmdRemarks");
    txtBalanceUpar = Named(new QLineEdit(this), "txtBalanceUpar");
    ShowOnly(txtBalanceUpar);
    txtBalanceUpar->setAlignment(Qt::AlignRight);

    P::Options o;
    o.Title = EmployeeUparEntryTitle;
    o.NothingToDeleteOnNo = true;
    o.UnsavedWhenSaveEnabled = true;
    o.RowGone = EmployeeUparEntry::DeletedMessage;
    // protocol_ is used from the next statement on, so this call has to come first. The returned
    // widget is the button row that the voucher button joins.
    QWidget* buttons = MakeEntryProtocol(this, o);
    // Pairs each rule message with the control where it is put right. A missing employee leads to
    // the lookup button, because the name box is for display only. When both amounts are filled
    // the paid box is named, although either could be emptied.
    protocol_->NameFields({ { QStringLiteral("Employee Name Not Entered..."), cmdGetEmployeeName },
        { QStringLiteral("Upad Date Is Out Of Range..."), dtUparDt->Editor() },
        { QStringLiteral("Amount Not Entered..."), txtPaidAmt },
        { QStringLiteral("Cannot Simultaneously Enter Both Paid And Received Amounts..."), txtPaidAmt },
        { EmployeeUparEntry::ReturnAboveBalance, txtRecdAmt },
        { EmployeeUparEntry::BalanceBelowZero, txtPaidAmt } });
    cmdVoucher = EnterButton(buttons, QStringLiteral("&Voucher"), "cmdVoucher");

    Connect(
        cmdGetEmployeeName, &QPushButton::clicked, this, [] { Lookup::Show(EmployeeUparEntryEmployeeKind); });
    Connect(cmdRemarks, &QPushButton::clicked, this, [] { Lookup::Show(EmployeeUparEntryRemarksKind); });
    // PrintVoucher() catches ReportError itself; the guard is there for other failures, such as
    // those of the database.
    Connect(cmdVoucher, &QPushButton::clicked, this,
        [this] { GuardUi(EmployeeUparEntryTitle, [this] { PrintVoucher(); }); });
    // The code box must be filled before GetBalanceUpar(), which reads the employee from that box
    // and not from the choice. Focus then goes to the paid amount, so the Enter order continues
    // behind the lookup button.
    Lookup::RegisterReturn(
        EmployeeUparEntryEmployeeKind,
        [this](const Lookup::Choice& c) {
            txtEmployeeCode->setText(c.Code.trimmed());
            txtEmployeeName->setText(c.Name);
            GetBalanceUpar();
            FieldOrder::FocusIfAble(txtPaidAmt);
        },
        this);
    // The chosen narration replaces the whole remarks text; it is not appended to what was typed.
    Lookup::RegisterReturn(
        EmployeeUparEntryRemarksKind, [this](const Lookup::Choice& c) { txtRemarks->setPlainText(c.Name); },
        this);

    auto* fields = new QGridLayout;
    AddField(fields, QStringLiteral("Serial No. :"), txtSrNo, 0, 0);
    AddField(fields, QStringLiteral("Upar Date :"), dtUparDt, 0, 2);
    AddField(fields, QStringLiteral("Employee Code :"), txtEmployeeCode, 1, 0);
    AddField(fields, QStringLiteral("Employee Name :"),
        BoxWithButtons(txtEmployeeName, { cmdGetEmployeeName }), 2, 0, 3);
    AddField(fields, QStringLiteral("Paid Amount :"), txtPaidAmt, 3, 0);
    AddField(fields, QStringLiteral("Returned Amount :"), txtRecdAmt, 3, 2);
    // The remarks are placed by hand because their button belongs at the top of a tall box. They
    // span columns 1 to 3, the same width as the employee name above.
    fields->addWidget(new QLabel(QStringLiteral("Remarks :"), this), 4, 0, Qt::AlignRight);
    auto* remarks = new QHBoxLayout;
    remarks->addWidget(txtRemarks, 1);
    remarks->addWidget(cmdRemarks, 0, Qt::AlignTop);
    fields->addLayout(remarks, 4, 1, 1, 3);
    AddField(fields, QStringLiteral("Balance Upar :"), txtBalanceUpar, 5, 2);
    for (QLineEdit* box : { txtSrNo, txtEmployeeCode, txtPaidAmt, txtRecdAmt, txtBalanceUpar })
        box->setFixedWidth(Twips(1700));
    txtEmployeeName->setMinimumWidth(Twips(4500));
    cmdGetEmployeeName->setFixedWidth(Twips(450));
    cmdRemarks->setFixedWidth(Twips(450));
    // Column 4 holds no field. Giving it the stretch keeps the fixed-width boxes together when the
    // window is widened.
    fields->setColumnStretch(4, 1);
    LayOutEntryButtons(buttons, *protocol_, cmdVoucher);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addStretch();
    page->addWidget(buttons);

    // Enter: date, the employee's button (its choice moves on to the paid amount), paid,
    // returned, then Save or Update.
    FieldOrder& keys = protocol_->Keyboard();
    keys.SetOrder({ dtUparDt->Editor(), cmdGetEmployeeName, txtPaidAmt, txtRecdAmt });
    // Unlike the Enter order above, the Tab chain also passes through the remarks.
    SetTabChain({ dtUparDt->Editor(), cmdGetEmployeeName, txtPaidAmt, txtRecdAmt, txtRemarks });
    protocol_->Open();
}

// The amounts are passed on as the typed text, so judging them is left to the entry's own rules.
// The stored row in shown_ is not copied in.
EmployeeUparEntry frmEmployeeUparEntry::Entry() const
{
    EmployeeUparEntry u;
    u.SrNo = CodeNumber(txtSrNo->text());
    u.UparDt = dtUparDt->Value();
    u.EmployeeCode = txtEmployeeCode->text();
    u.EmployeeName = txtEmployeeName->text();
    u.PaidAmt = txtPaidAmt->text();
    u.RecdAmt = txtRecdAmt->text();
    u.Remarks = txtRemarks->toPlainText();
    return u;
}

// Without an employee code the method returns and leaves the box as it was, which is why
// ClearForNew() empties the balance itself. Otherwise the figure is asked for anew by code and
// shown with two decimals.
void frmEmployeeUparEntry::GetBalanceUpar()
{
    if (CodeNumber(txtEmployeeCode->text()) == 0)
        return;
    txtBalanceUpar->setText(
        EmployeeUparEntry::GetBalanceUpar(CompanyDb(), txtEmployeeCode->text()).Format(2));
}

// Goes on only with a serial above 0 and when ActOnStored(), given an empty action, returns true.
// After that the formulas, the selection and the report file are set before the preview opens. A
// ReportError from any of these steps ends in a message box and the window stays usable.
void frmEmployeeUparEntry::PrintVoucher()
{
    const int64_t serial = CodeNumber(txtSrNo->text());
    // The entry shown, as it is stored: the voucher prints the window's amount.
    if (serial <= 0 || !protocol_->ActOnStored([] {}))
        return;
    try {
        const QString words = AmountInWordsText(Entry().VoucherAmount());
        const CompanyContext& c = State().Company;
        ReportRunner& r = CrystalReport1;
        // The runner is a member and serves one print after another, so formulas and sort fields
        // of the last run are cleared before slots 1 to 6 are set again.
        r.Control.ClearFormulas(0, 6);
        r.SetTitle();
        r.Control.SetFormula(1, QStringLiteral("CompanyBusinessType='") + c.CurrentBusinessType + u'\'');
        r.Control.SetFormula(2, QStringLiteral("CompanyAdd1='") + c.CurrentCompanyAdd1 + u'\'');
        r.Control.SetFormula(3, QStringLiteral("CompanyAdd2='") + c.CurrentCompanyAdd2 + u'\'');
        r.Control.SetFormula(4, QStringLiteral("CompanyCity='") + c.CurrentCompanyCity + u'\'');
        r.Control.SetFormula(5, QStringLiteral("CompanyBusinessType='") + c.CurrentBusinessType + u'\'');
        r.Control.SetFormula(6, QStringLiteral("AmtInWords='") + words + u'\'');
        r.Control.ClearSortFields(0, 1);
        r.Control.Connect = State().ReportConnectString;
        // Limits the report to the one entry: serial 57 gives "{qry_EmployeeUparEntryReports.SrNo}
        // = 57".
        r.Control.SelectionFormula
            = QStringLiteral("{qry_EmployeeUparEntryReports.SrNo} = ") + QString::number(serial);
        r.SetReportFile(QStringLiteral("192.rpt"));
        r.Preview(windowTitle());
    } catch (const ReportError& e) {
        MsgBox(e.Message());
    }
}

void frmEmployeeUparEntry::ClearForNew()
{
    // The date stays: entries of one day follow each other.
    txtSrNo->clear();
    for (QLineEdit* box : { txtEmployeeCode, txtEmployeeName, txtPaidAmt, txtRecdAmt, txtBalanceUpar })
        box->clear();
    txtRemarks->clear();
    // Drops the row kept by ShowRecord(), so that a new entry does not carry the previous record's
    // stored values along.
    shown_ = {};
}

// If no row is found for the key, the boxes and shown_ stay as they are. The balance comes last
// because it is looked up by the employee code just put in its box.
void frmEmployeeUparEntry::ShowRecord(const Value& key)
{
    const auto u = EmployeeUparEntry::Load(CompanyDb(), key.ToInt());
    if (!u)
        return;
    shown_ = u->Stored;
    txtSrNo->setText(QString::number(u->SrNo));
    dtUparDt->SetValue(u->UparDt);
    txtEmployeeCode->setText(u->EmployeeCode);
    txtEmployeeName->setText(u->EmployeeName);
    txtPaidAmt->setText(u->PaidAmt);
    txtRecdAmt->setText(u->RecdAmt);
    txtRemarks->setPlainText(u->Remarks);
    GetBalanceUpar();
}

// Works in two stages. The balance rules need the database and a usable employee and amount, so
// they run only when the plain rules found nothing; a blank employee therefore gives its own
// message without a balance check. An empty list means that nothing failed.
QStringList frmEmployeeUparEntry::CheckRules()
{
    const CompanyContext& c = State().Company;
    const EmployeeUparEntry u = Entry();
    QStringList failed = u.Rules(c.CompanyFromDate, c.CompanyToDate);
    if (failed.isEmpty())
        failed << u.BalanceRules(CompanyDb());
    return failed;
}

// Tests the key it is given, not the serial number in the box.
QStringList frmEmployeeUparEntry::FailedGuards(const Value& key)
{
    return EmployeeUparEntry::DeleteRules(CompanyDb(), key.ToInt());
}

// The saved amount now counts in the employee's balance, so the figure shown before the save is
// out of date.
void frmEmployeeUparEntry::AfterSave()
{
    GetBalanceUpar();
}

// A changed amount, or another employee, alters the balance just as a new entry does.
void frmEmployeeUparEntry::AfterUpdate()
{
    GetBalanceUpar();
}

QWidget* frmEmployeeUparEntry::FirstField()
{
    return dtUparDt->Editor();
}

// The text is the object name which the report window sets in its constructor; the two must stay
// the same.
void frmEmployeeUparEntry::ShowReports()
{
    ShowChildByName(QStringLiteral("frmEmployeeUparReport"));
}
