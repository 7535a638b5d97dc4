/*
 * Builds the entry window for one worker's production on a day and supplies the hooks that the
 * shared entry protocol calls. Entry() gathers the boxes into a WorkerEfficiancyEntry, which
 * CheckRules() tests against the database; ShowRecord() goes the other way and keeps the loaded
 * row in shown_. An employee is chosen through a lookup, whose return also proposes the salary
 * amount. In the constructor the protocol has to exist before its messages and key order are set,
 * and it is opened last.
 */
#include "payroll/frmWorkerEfficiancyEntry.h"
#include "common/NumberText.h"
#include "db/ProgramState.h"

#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/ProposedDate.h"
#include "common/ProposedText.h"
#include "common/WindowParts.h"
#include "platform/Clock.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using P = MasterFormProtocol;

const QString WorkerEfficiancyEntryTitle = QStringLiteral("Worker Efficiancy Entry");
// Lookup::Show() and the return handler find each other by this text, so both must use the same
// constant.
const QString WorkerEfficiancyEntryEmployeeKind = QStringLiteral("EfficiancyEntryEmployeeName");

} // namespace

frmWorkerEfficiancyEntry::frmWorkerEfficiancyEntry()
{
    setObjectName(QStringLiteral("frmWorkerEfficiancyEntry"));
    setWindowTitle(WorkerEfficiancyEntryTitle);

    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    // Gives the inherited members the serial box, before the protocol is made and opened.
    keyBox_ = txtSrNo;
    ShowOnly(txtSrNo);
    dtAttenDt = NamedDate(this, "dtAttenDt");
    AnyDate(dtAttenDt, QStringLiteral("Date"));
    // A starting value only, asked for with this table and its Date column; later entries keep the
    // date last shown.
    dtAttenDt->SetValue(ProposedDate::ForDocument(State().Company, State().CompanyConnection,
        QStringLiteral("tbl_WorkerEfficiancyEntry"), QStringLiteral("Date")));
    txtMachineName = Named(new QLineEdit(this), "txtMachineName");
    txtEmployeeCode = Named(new QLineEdit(this), "txtEmployeeCode");
    ShowOnly(txtEmployeeCode);
    txtEmployeeName = Named(new QLineEdit(this), "txtEmployeeName");
    ShowOnly(txtEmployeeName);
    cmdGetEmployeeName = EnterButton(this, QStringLiteral("..."), "cmdGetEmployeeName");
    cboShift = Named(new DataCombo(this), "cboShift");
    // The list and the opening value both come from WorkerEfficiancyEntry::Shifts, which therefore
    // must not be empty. Changing the order of that array also changes the shift a newly opened
    // window proposes.
    cboShift->SetList({ std::begin(WorkerEfficiancyEntry::Shifts), std::end(WorkerEfficiancyEntry::Shifts) });
    cboShift->SetLeaveCheck(QStringLiteral("Invalid Shift..."), WorkerEfficiancyEntryTitle);
    cboShift->SetText(WorkerEfficiancyEntry::Shifts[0]);
    txtMtrs = Named(new QLineEdit(this), "txtMtrs");
    txtAmt = Named(new QLineEdit(this), "txtAmt");
    txtBonus = Named(new QLineEdit(this), "txtBonus");
    for (QLineEdit* number : { txtMtrs, txtAmt, txtBonus }) {
        // Kept as typed: a letter refused, a figure below 0 refused once left, an empty box left
        // becomes 0.
        MakeNumericBox(number, -1);
        number->setAlignment(Qt::AlignRight);
    }
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");

    P::Options o;
    o.Title = WorkerEfficiancyEntryTitle;
    o.NothingToDeleteOnNo = true;
    o.Unsaved = QStringLiteral("Want To Continue Without Saving...?");
    o.UnsavedWhenSaveEnabled = true;
    o.RowGone = WorkerEfficiancyEntry::DeletedMessage;
    // protocol_ is used from the next statement on, so the buttons and the protocol must be made
    // here.
    QWidget* buttons = MakeEntryProtocol(this, o);
    // Pairs each rule message with the control where it is put right. The whole number message is
    // taken from the error class itself, so a change of its wording needs no change here. An entry
    // that already exists for the employee, date and machine leads to the date, the first of the
    // three in the Enter order.
    protocol_->NameFields({ { QStringLiteral("Machine Not Entered..."), txtMachineName },
        { QStringLiteral("Employee Name. Not Entered..."), cmdGetEmployeeName },
        { WholeRangeError().Message(), txtMtrs }, { QStringLiteral("Stitches"), txtMtrs },
        { QStringLiteral("Employee For This Date and Machine Entry Already Exists..."),
            dtAttenDt->Editor() } });

    Connect(cmdGetEmployeeName, &QPushButton::clicked, this,
        [] { Lookup::Show(WorkerEfficiancyEntryEmployeeKind); });
    // Fills the code without surrounding spaces and the name as given, then moves on to the shift.
    // The salary is read from the SalaryPerDay column of the chosen row, so the lookup has to
    // deliver that column.
    Lookup::RegisterReturn(
        WorkerEfficiancyEntryEmployeeKind,
        [this](const Lookup::Choice& c) {
            txtEmployeeCode->setText(c.Code.trimmed());
            txtEmployeeName->setText(c.Name);
            // The employee's salary is a proposal: an amount typed or stored stays.
            Propose(txtAmt, c.Text(QStringLiteral("SalaryPerDay")));
            FieldOrder::FocusIfAble(cboShift);
        },
        this);

    auto* fields = new QGridLayout;
    AddField(fields, QStringLiteral("Serial No :"), txtSrNo, 0, 0);
    AddField(fields, QStringLiteral(" Date :"), dtAttenDt, 0, 2);
    AddField(fields, QStringLiteral("Machine No :"), txtMachineName, 1, 0);
    AddField(fields, QStringLiteral("Employee Code :"), txtEmployeeCode, 2, 0);
    // The name box and its button share one cell that spans three columns, which leaves room for
    // long names.
    AddField(fields, QStringLiteral("Employee Name :"),
        BoxWithButtons(txtEmployeeName, { cmdGetEmployeeName }), 3, 0, 3);
    AddField(fields, QStringLiteral("Shift :"), cboShift, 4, 0);
    AddField(fields, QStringLiteral("Total Stitches :"), txtMtrs, 5, 0);
    AddField(fields, QStringLiteral("Salary Amt:"), txtAmt, 6, 0);
    AddField(fields, QStringLiteral("Bonus Amt:"), txtBonus, 6, 2);
    AddField(fields, QStringLiteral("Remarks :"), txtRemarks, 7, 0, 3);
    // The element type is written out because the list mixes line edits with a combo box, and no
    // common type could be deduced from them.
    for (QWidget* box : std::initializer_list<QWidget*> {
             txtSrNo, txtMachineName, txtEmployeeCode, cboShift, txtMtrs, txtAmt, txtBonus })
        box->setFixedWidth(Twips(1700));
    txtEmployeeName->setMinimumWidth(Twips(4500));
    cmdGetEmployeeName->setFixedWidth(Twips(450));
    // The empty column 4 takes the spare width, so the fixed-width boxes stay together.
    fields->setColumnStretch(4, 1);
    // This window has no button of its own to add to the row, hence the null pointer.
    LayOutEntryButtons(buttons, *protocol_, nullptr);
    auto* page = new QVBoxLayout(this);
    page->addWidget(TitleLabel(this, WorkerEfficiancyEntryTitle));
    page->addLayout(fields);
    page->addStretch();
    page->addWidget(buttons);

    // Enter: date, machine, the employee's button (its choice moves on to the shift), shift,
    // stitches, salary, bonus, remarks, then Save or Update.
    FieldOrder& keys = protocol_->Keyboard();
    keys.SetOrder({ dtAttenDt->Editor(), txtMachineName, cmdGetEmployeeName, cboShift, txtMtrs, txtAmt,
        txtBonus, txtRemarks });
    // Repeats the Enter order exactly; a field added to one list belongs in the other too.
    SetTabChain({ dtAttenDt->Editor(), txtMachineName, cmdGetEmployeeName, cboShift, txtMtrs, txtAmt,
        txtBonus, txtRemarks });
    protocol_->Open();
}

// The stitches, salary and bonus are passed on as the typed text, so their range is judged by the
// entry's rules. Only the serial number is converted here.
WorkerEfficiancyEntry frmWorkerEfficiancyEntry::Entry() const
{
    WorkerEfficiancyEntry w;
    w.SrNo = CodeNumber(txtSrNo->text());
    w.Date = dtAttenDt->Value();
    w.EmployeeCode = txtEmployeeCode->text();
    w.EmployeeName = txtEmployeeName->text();
    w.MachineName = txtMachineName->text();
    w.Shift = cboShift->Text();
    w.Mtrs = txtMtrs->text();
    w.Amt = txtAmt->text();
    w.Bonus = txtBonus->text();
    w.Remarks = txtRemarks->text();
    return w;
}

void frmWorkerEfficiancyEntry::ClearForNew()
{
    // The date and the shift stay: a day's entries follow each other.
    for (QLineEdit* box :
        { txtSrNo, txtEmployeeCode, txtEmployeeName, txtMachineName, txtMtrs, txtAmt, txtBonus, txtRemarks })
        box->clear();
    // Forgets the row loaded by ShowRecord(), so that the new entry does not carry the previous
    // record's stored values.
    shown_ = {};
}

// If no row is found for the key, the window stays as it was. The salary is set directly and not
// proposed, so the stored amount replaces whatever the box held, even if the employee's salary per
// day has changed since.
void frmWorkerEfficiancyEntry::ShowRecord(const Value& key)
{
    const auto w = WorkerEfficiancyEntry::Load(CompanyDb(), key.ToInt());
    if (!w)
        return;
    shown_ = w->Stored;
    txtSrNo->setText(QString::number(w->SrNo));
    dtAttenDt->SetValue(w->Date);
    txtEmployeeCode->setText(w->EmployeeCode);
    txtEmployeeName->setText(w->EmployeeName);
    txtMachineName->setText(w->MachineName);
    cboShift->SetText(w->Shift);
    txtMtrs->setText(w->Mtrs);
    txtAmt->setText(w->Amt);
    txtBonus->setText(w->Bonus);
    txtRemarks->setText(w->Remarks);
}

// One pass over the entry as shown; the database is handed in because a rule can depend on entries
// already stored, such as a second one for the same employee, date and machine.
QStringList frmWorkerEfficiancyEntry::CheckRules()
{
    return Entry().Rules(CompanyDb());
}

// The picker's inner editor is returned because it, and not the picker, stands in the Enter order
// and the Tab chain.
QWidget* frmWorkerEfficiancyEntry::FirstField()
{
    return dtAttenDt->Editor();
}

// The text must stay equal to the object name that the reports window gives itself.
void frmWorkerEfficiancyEntry::ShowReports()
{
    ShowChildByName(QStringLiteral("frmWorkerEfficiancyReports"));
}
