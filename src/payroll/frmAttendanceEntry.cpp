/*
 * Keeps one attendance voucher on screen, a serial number, a date and a grid of employee lines,
 * and leaves the loading, the rules and the storing to AttendanceVoucher. The form supplies the
 * steps that MasterFormProtocol works with (keys, clear, show, check, write), while
 * ItemDetailsPanel carries single lines between the boxes and the grid. The widgets hold the
 * working data, and Entry() gathers it afresh for each check or write. The exception is shown_,
 * the voucher's Stored part as last loaded or written; updates and deletes need it, so a record
 * must have been shown or saved before either runs.
 */
#include "payroll/frmAttendanceEntry.h"

#include "common/AmountRelation.h"
#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/NumberText.h"
#include "common/ProposedDate.h"
#include "common/ProposedText.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "payroll/AttendanceMonth.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using P = MasterFormProtocol;

const QString AttendanceEntryTitle = QStringLiteral("Attendance Entry");
const QString SearchTitle = QStringLiteral("Search Entry");
const QString AttendanceEntryEmployeeKind = QStringLiteral("AttendanceEntryEmployeeName");
const QString RemarksKind = QStringLiteral("NarrationAttendanceEntryRemarks");
const QString ReportWindow = QStringLiteral("frmAttendanceSalaryReport");

// The order is that of the columns in LineGrid(), where ColMark is the untitled first one with no
// field. A column added or moved here must be added or moved there too, or boxes and cells go out
// of step.
enum AttendanceColumn {
    ColMark = 0,
    ColRowNo,
    ColCode,
    ColName,
    ColDays,
    ColShift,
    ColRemarks,
    ColRate,
    ColAmt
};

const Database& AttendanceEntryDb()
{
    return State().CompanyConnection;
}

} // namespace

frmAttendanceEntry::frmAttendanceEntry()
{
    setObjectName(QStringLiteral("frmAttendanceEntry"));
    setWindowTitle(AttendanceEntryTitle);
    // This goes into the shared program state and not into the form, so its effect is not limited
    // to this window.
    State().MessageSeparator = QStringLiteral("\r\n\n");

    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    dtAttenDt = NamedDate(this, "dtAttenDt");
    AnyDate(dtAttenDt, QStringLiteral("Date"));
    txtEmployeeCode = Named(new QLineEdit(this), "txtEmployeeCode");
    txtEmployeeName = Named(new QLineEdit(this), "txtEmployeeName");
    // These three are filled by code: the serial from the record's key, the employee's code and
    // name from the lookup's choice.
    for (QLineEdit* box : { txtSrNo, txtEmployeeCode, txtEmployeeName })
        ShowOnly(box);
    cmdGetEmployeeName = EnterButton(this, QStringLiteral("..."), "cmdGetEmployeeName");
    txtDays = Named(new QLineEdit(this), "txtDays");
    cboShift = Named(new QComboBox(this), "cboShift");
    // With NoInsert a typed shift does not join the list, so the focus check in eventFilter can
    // still tell the three listed shifts from other text.
    cboShift->setEditable(true);
    cboShift->setInsertPolicy(QComboBox::NoInsert);
    cboShift->addItems({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") });
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");
    cmdRemarks = EnterButton(this, QStringLiteral("..."), "cmdRemarks");
    txtRate = Named(new QLineEdit(this), "txtRate");
    txtAmt = Named(new QLineEdit(this), "txtAmt");
    txtAmt->setAccessibleName(QStringLiteral("Amt")); // as the line's rules name it
    for (QLineEdit* box : { txtDays, txtRate, txtAmt }) {
        if (box == txtRate)
            MakeRateBox(box, 2);
        else
            MakeKeyFilteredBox(box);
        box->setAlignment(Qt::AlignRight);
    }
    MSHFlexGrid1 = Named(new FlexGrid(this), "MSHFlexGrid1");

    P::Options o;
    o.Title = AttendanceEntryTitle;
    protocol_ = new MasterFormProtocol(this, this, P::Variant::KeyList, o);
    protocol_->AskBeforeClosing();
    auto* buttons = new QWidget(this);
    auto defs = P::DefaultButtons();
    // Replaces the default search with one by date, since users know a sheet by its day while the
    // protocol finds records by serial.
    defs[P::Search].Action = [this] { GuardUi(SearchTitle, [this] { SearchByDate(); }); };
    protocol_->CreateButtons(buttons, defs);

    auto* lineButtons = new QWidget(this);
    ItemDetailsPanel::Hooks hooks;
    hooks.KeyColumn = ColCode;
    hooks.ItemLookupButton = cmdGetEmployeeName;
    hooks.AskText = QStringLiteral("Add Another Name?");
    hooks.AskDefault = 1;
    hooks.LineRules = [this](QStringList& failed) {
        // A new line is compared with every line, a replaced one with the others.
        const int replaced = Lines->EditedRow();
        std::vector<AttendanceVoucher::Line> others;
        const auto lines = GridLines();
        // Grid rows count from 1 and the vector from 0, hence the + 1. With three lines and row 2
        // being replaced, i = 1 is skipped and rows 1 and 3 remain, so a line is not taken for a
        // duplicate of itself.
        for (size_t i = 0; i < lines.size(); ++i)
            if (int(i) + 1 != replaced)
                others.push_back(lines[i]);
        // Only the fields set here reach the line rules. A rule about remarks or the row number
        // would see an empty value until that field is filled here as well.
        AttendanceVoucher::Line typed;
        typed.EmployeeCode = txtEmployeeCode->text();
        typed.EmployeeName = txtEmployeeName->text();
        typed.Shift = cboShift->currentText();
        typed.Days = txtDays->text();
        typed.Rate = txtRate->text();
        typed.Amt = txtAmt->text();
        failed << AttendanceVoucher::LineRules(typed, others);
    };
    hooks.AfterNo = [this] { protocol_->FocusSaveOrUpdate(); };
    hooks.AfterUpdate = [this] { FieldOrder::FocusIfAble(protocol_->cmd[P::Update]); };
    Lines = new ItemDetailsPanel(this, MSHFlexGrid1, lineButtons, ItemDetailsPanel::Captions::Transaction,
        AttendanceEntryTitle, ColRowNo, std::move(hooks));
    protocol_->NameFields(
        { { QStringLiteral("Attendance For This Date Already Exists..."), dtAttenDt->Editor() },
            { QStringLiteral("Transactions Not Entered..."), cmdGetEmployeeName },
            { QStringLiteral("Transactions Not Entered..."), Lines->cmdTrnNew } });
    Lines->SetColumns(LineGrid());
    // The code is hidden, not dropped: it is the panel's key column, and GridLines() reads it back
    // into the voucher.
    MSHFlexGrid1->setColumnHidden(ColCode, true);
    Lines->SetDetails({ { txtEmployeeCode, ColCode }, { txtEmployeeName, ColName },
        { txtDays, ColDays, 2, false, false, QStringLiteral("1") }, { cboShift, ColShift },
        { txtRemarks, ColRemarks },
        { .Box = txtRate, .Column = ColRate, .Decimals = 2, .MaxDecimals = RatePlaces },
        { txtAmt, ColAmt, 2 } });

    Connect(
        cmdGetEmployeeName, &QPushButton::clicked, this, [] { Lookup::Show(AttendanceEntryEmployeeKind); });
    Connect(cmdRemarks, &QPushButton::clicked, this, [] { Lookup::Show(RemarksKind); });
    // The choice comes back under the same kind text that the button's Show uses, so both must
    // name the same constant.
    Lookup::RegisterReturn(
        AttendanceEntryEmployeeKind,
        [this](const Lookup::Choice& c) {
            // The code and name go in before the rate is proposed, and the focus moves to the days
            // last, so the user lands there with the employee complete. When the employee is not
            // found, the name from the choice is used and the proposed rate is empty.
            GuardUi(AttendanceEntryTitle, [&] {
                txtEmployeeCode->setText(c.Code.trimmed());
                const auto employee = AttendanceVoucher::Employee(AttendanceEntryDb(), c.Code);
                txtEmployeeName->setText(employee ? employee->first : c.Name);
                // The employee's rate, unless one was typed: the amount follows it.
                Propose(txtRate, employee ? employee->second : QString());
                // Without an employee there is no rate to work from, so an amount left from the
                // previous choice must not stay beside the new name.
                if (!employee)
                    txtAmt->clear();
                FieldOrder::FocusIfAble(txtDays);
            });
        },
        this);
    Lookup::RegisterReturn(
        RemarksKind, [this](const Lookup::Choice& c) { txtRemarks->setText(c.Name); }, this);
    // Ties the amount to days and rate through AttendanceMonth::RowAmount, so the formula is not
    // repeated here. The relation holds the form's pointer and is ended in the destructor.
    AmountFollows(
        txtAmt, { txtDays, txtRate },
        [this] {
            return AttendanceMonth::RowAmount(StrictReal(txtDays->text()), StrictReal(txtRate->text()));
        },
        AttendanceEntryTitle);
    cboShift->installEventFilter(this);

    BuildLayout(buttons, lineButtons);

    // Enter: the date, the employee's button (its choice moves on to the days), days, shift,
    // then Save Transaction (else Update Transaction).
    FieldOrder& keys = protocol_->Keyboard();
    keys.SetOrder({ dtAttenDt->Editor(), cmdGetEmployeeName, txtDays, cboShift });
    keys.SetEnterStep(cboShift, [this] { Lines->FocusSaveOrUpdateLine(); });
    // Tab visits more than Enter does: remarks, rate, amount and the line buttons are in this
    // chain but not in the Enter order above, which goes from the shift straight to saving the
    // line.
    SetTabChain({ dtAttenDt->Editor(), cmdGetEmployeeName, txtDays, cboShift, txtRemarks, cmdRemarks, txtRate,
        txtAmt, Lines->cmdTrnNew, Lines->cmdTrnSave, Lines->cmdTrnUpdate, Lines->cmdTrnDelete,
        Lines->cmdTrnRefresh, MSHFlexGrid1 });
    // Opening comes last because it can fill the form through ClearForNew or ShowRecord, and these
    // use the boxes, Lines and the columns set up above.
    protocol_->Open();
}

// The child boxes are destroyed after this body, in QWidget's destructor. Ending the relations
// here means no late text change can run the amount calculation on a form that is half gone.
frmAttendanceEntry::~frmAttendanceEntry()
{
    EndAmountRelations(this);
}

// Needs Lines and protocol_ to exist already, since the details frame comes from the one and the
// entry buttons from the other.
void frmAttendanceEntry::BuildLayout(QWidget* buttons, QWidget* lineButtons)
{
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Serial No :"), this));
    head->addWidget(txtSrNo);
    head->addSpacing(Twips(600));
    head->addWidget(new QLabel(QStringLiteral(" Date :"), this));
    head->addWidget(dtAttenDt);
    head->addStretch();
    // Sizes are given in twips, 1440 to the inch, so 1200 is five sixths of an inch.
    txtSrNo->setFixedWidth(Twips(1200));
    dtAttenDt->setFixedWidth(Twips(2000));

    auto* boxes = new QGridLayout;
    AddField(boxes, QStringLiteral("Employee Code :"), txtEmployeeCode, 0, 0);
    AddField(boxes, QStringLiteral("Employee Name :"),
        BoxWithButtons(txtEmployeeName, { cmdGetEmployeeName }), 0, 2, 3);
    AddField(boxes, QStringLiteral("Attended Days :"), txtDays, 1, 0);
    boxes->addWidget(new QLabel(QStringLiteral("Shift :"), this), 1, 2, Qt::AlignRight);
    boxes->addWidget(cboShift, 1, 3, Qt::AlignLeft);
    AddField(boxes, QStringLiteral("Remarks :"), BoxWithButtons(txtRemarks, { cmdRemarks }), 2, 0, 5);
    AddField(boxes, QStringLiteral("Rate :"), txtRate, 3, 0);
    boxes->addWidget(new QLabel(QStringLiteral("Amount :"), this), 3, 2, Qt::AlignRight);
    boxes->addWidget(txtAmt, 3, 3, Qt::AlignLeft);
    // The last column takes the spare width, which keeps the fixed-width boxes together on the
    // left when the window grows.
    boxes->setColumnStretch(5, 1);
    for (QLineEdit* box : { txtEmployeeCode, txtDays, txtRate, txtAmt })
        box->setFixedWidth(Twips(1300));
    cboShift->setFixedWidth(Twips(1300));
    txtEmployeeName->setMinimumWidth(Twips(3500));
    for (QPushButton* b : { cmdGetEmployeeName, cmdRemarks })
        b->setFixedWidth(Twips(450));
    MSHFlexGrid1->setMinimumSize(Twips(8900), Twips(2600));
    QGroupBox* details = Lines->TransactionFrame(boxes, lineButtons);

    LayOutEntryButtons(buttons, *protocol_, nullptr);
    auto* page = new QVBoxLayout(this);
    page->addWidget(TitleLabel(this, AttendanceEntryTitle));
    page->addLayout(head);
    page->addWidget(details, 1);
    page->addWidget(buttons);
}

bool frmAttendanceEntry::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == cboShift && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The message box and the setFocus call move the focus themselves, which can bring
            // another FocusOut here before the first is finished. The flag keeps that from showing
            // the message again; being static, it is shared by all instances of the form.
            static bool checking = false;
            const QString shift = cboShift->currentText().trimmed();
            // Switching to another window or opening the drop-down list does not count as leaving
            // the box. A blank shift passes, and so does "2 " because it is trimmed first, while
            // "4" is not in the list and brings the message. The typed text is left for the user
            // to correct.
            if (!checking && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                && !shift.isEmpty() && cboShift->findText(shift) < 0) {
                checking = true;
                MsgBox(QStringLiteral("Invalid Shift..."), MsgButtons::Ok, MsgIcon::Information,
                    AttendanceEntryTitle);
                cboShift->setFocus();
                checking = false;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

// One table serves both directions: Read turns a grid row into a line and Cells turns a line into
// cells. It is built on the first call and shared from then on, so it must hold nothing that
// belongs to a single form.
const LineTable<AttendanceVoucher::Line>& frmAttendanceEntry::LineGrid()
{
    using L = AttendanceVoucher::Line;
    // The cells stay texts: the voucher's rules read days and rate as numbers, the amount as an
    // amount, and refuse any other text.
    static const LineTable<L> table({
        { QString(), 1 },
        { QStringLiteral("SRNo"), 650, false, &L::RowNo },
        { QStringLiteral("Code"), 1, false, &L::EmployeeCode },
        { QStringLiteral("Name"), 2500, false, &L::EmployeeName },
        { QStringLiteral("Days"), 1000, true, &L::Days },
        { QStringLiteral("Shift"), 1000, false, &L::Shift },
        { QStringLiteral("Remarks"), 1700, false, &L::Remarks },
        { QStringLiteral("Rate"), 1000, true, &L::Rate },
        { QStringLiteral("Amt"), 1000, true, &L::Amt },
    });
    return table;
}

// Row 0 holds the titles, so lines start at row 1 and vector index i stands for grid row i + 1,
// which the line rules rely on. No lines gives an empty vector.
std::vector<AttendanceVoucher::Line> frmAttendanceEntry::GridLines() const
{
    std::vector<AttendanceVoucher::Line> lines;
    const FlexGrid* g = MSHFlexGrid1;
    for (int r = 1; r <= Lines->LineCount(); ++r)
        lines.push_back(LineGrid().Read([&](int c) { return g->TextMatrix(r, c); }));
    return lines;
}

// Stored is not set here, because the widgets do not hold it; a caller that rewrites a voucher
// must put shown_ into it first.
AttendanceVoucher frmAttendanceEntry::Entry() const
{
    AttendanceVoucher v;
    v.SrNo = CodeNumber(txtSrNo->text());
    v.AttenDt = dtAttenDt->Value();
    v.Lines = GridLines();
    return v;
}

// A cancelled prompt, an unreadable date or a day without a sheet ends the search with the current
// entry untouched. The question about unsaved work comes only once there is a sheet to go to, so a
// failed search never asks it.
void frmAttendanceEntry::SearchByDate()
{
    const auto typed
        = Dialogs().Input(QStringLiteral("Enter Attendance Date (as 'DD-MM-YY'):"), SearchTitle, QString());
    if (!typed)
        return;
    const auto date = AttendanceVoucher::SearchDate(*typed);
    if (!date) {
        MsgBox(QStringLiteral("Please Enter A Valid Date In The Format 'DD-MM-YY'..."), MsgButtons::Ok,
            MsgIcon::Critical, SearchTitle);
        return;
    }
    const auto serial = AttendanceVoucher::SerialOfDate(AttendanceEntryDb(), *date);
    if (!serial) {
        MsgBox(QStringLiteral("This Attendance Date Does Not Exists..."), MsgButtons::Ok,
            MsgIcon::Information, SearchTitle);
        return;
    }
    if (protocol_->ConfirmNotSaved() != QStringLiteral("YES"))
        return;
    protocol_->FindRecord(QString::number(*serial));
}

// Text "1" prepares a new entry: days 1, with rate and amount blank. Other text goes into all
// three, so "0" gives 0, 0 and 0. The amount is set after the days and rate it follows, so it ends
// with the value given here. Index 0 puts the shift at "1".
void frmAttendanceEntry::ResetBoxes(const QString& numbers)
{
    for (QLineEdit* box : { txtEmployeeCode, txtEmployeeName, txtRemarks })
        box->clear();
    txtDays->setText(numbers);
    txtRate->setText(numbers == QStringLiteral("1") ? QString() : numbers);
    txtAmt->setText(numbers == QStringLiteral("1") ? QString() : numbers);
    cboShift->setCurrentIndex(0);
}

// The keys keep the order in which Serials returns them; nothing is sorted here.
std::vector<Value> frmAttendanceEntry::ReadKeys()
{
    std::vector<Value> keys;
    for (int64_t s : AttendanceVoucher::Serials(AttendanceEntryDb()))
        keys.emplace_back(s);
    return keys;
}

void frmAttendanceEntry::ClearForNew()
{
    txtSrNo->clear();
    // Drops the stored part of the voucher shown before, so that it cannot be carried into the new
    // one.
    shown_ = {};
    // Inside the year: the day after the last sheet of the year is not offered past its end.
    dtAttenDt->SetValue(ProposedDate::InYear(State().Company,
        AttendanceVoucher::ProposedDate(AttendanceEntryDb(), ProposedDate::Today(State().Company))));
    ResetBoxes(QStringLiteral("1"));
    Lines->DocumentNew();
}

void frmAttendanceEntry::ShowRecord(const Value& key)
{
    const auto v = AttendanceVoucher::Load(AttendanceEntryDb(), key.ToInt());
    // When the voucher cannot be loaded, the form and shown_ stay as they were, still matching
    // each other.
    if (!v)
        return;
    shown_ = v->Stored;
    txtSrNo->setText(QString::number(v->SrNo));
    dtAttenDt->SetValue(v->AttenDt);
    ResetBoxes(QStringLiteral("0"));
    // Cells gives a text for each of the nine columns, and mid(ColRowNo) drops the first, the mark
    // column. The remaining eight start at the row number, which is why ShowLines is told to begin
    // at that same column.
    std::vector<QStringList> lines;
    for (const AttendanceVoucher::Line& l : v->Lines)
        lines.push_back(LineGrid().Cells(l).mid(ColRowNo));
    Lines->ShowLines(lines, ColRowNo);
    Lines->DocumentLoaded();
}

QString frmAttendanceEntry::KeyBoxText() const
{
    return txtSrNo->text();
}

void frmAttendanceEntry::SetKeyBox(const Value& key)
{
    txtSrNo->setText(KeyText(key));
}

// Checks the voucher as a whole from what the widgets hold now; the line rules given to the panel
// look at a single line before it enters the grid.
QStringList frmAttendanceEntry::CheckRules()
{
    return Entry().Rules(AttendanceEntryDb());
}

// Stored is read after SaveNew has returned, so an update or delete straight after saving works
// from what was just written. If saving throws, shown_ keeps its old value.
Value frmAttendanceEntry::WriteNew(const Database& db)
{
    AttendanceVoucher v = Entry();
    const Value key(v.SaveNew(db));
    shown_ = v.Stored;
    return key;
}

// Rewrite gets the new lines from the grid and the earlier state from shown_, which is replaced
// only once the rewrite has succeeded. A failed update can therefore be tried again from the same
// starting point.
void frmAttendanceEntry::WriteUpdate(const Database& db, const Value& key)
{
    AttendanceVoucher v = Entry();
    v.Stored = shown_;
    v.Rewrite(db, key.ToInt());
    shown_ = v.Stored;
}

// Hands over shown_ and not the grid, so line changes that were not saved play no part in the
// delete.
void frmAttendanceEntry::WriteDelete(const Database& db, const Value& key)
{
    AttendanceVoucher::Delete(db, key.ToInt(), shown_);
}

void frmAttendanceEntry::AfterUpdate()
{
    Lines->BlankGridTextBoxes();
}

QWidget* frmAttendanceEntry::FirstField()
{
    return dtAttenDt->Editor();
}

// The report window is opened by its name, so this form does not depend on its class; the constant
// must match the name that window is known by.
void frmAttendanceEntry::ShowReports()
{
    ShowChildByName(ReportWindow);
}
