/*
 * Builds the employee window and ties its boxes to the columns of the employee table, leaving the
 * load, save and delete steps to the base form and its protocol. Values the bindings cannot carry,
 * such as the employee type's name and the photo, are handled by the overrides here. A shown row
 * gets its type name and picture in RowShown, and a new one is emptied in ClearForNew. Before a
 * write the picture is uploaded and its name put into hidden bound boxes. Afterwards the photo
 * frame is told whether the write succeeded.
 */
#include "payroll/frmEmployeeMaster.h"

#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldBinding.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/NumberText.h"
#include "common/PhotoFrame.h"
#include "common/ProposedDate.h"
#include "common/frmEmployeeDetailsPrint.h"
#include "db/ProgramState.h"
#include "masters/ShowMasterReports.h"
#include "masters/frmAccountMaster.h"
#include "payroll/EmployeeMaster.h"
#include "payroll/EmployeeUparEntry.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString EmployeeMasterTitle = QStringLiteral("Employee Master");
// The same kind is used to open the lookup and to register its return, so a choice reaches
// TypeChosen only while both use this constant.
const QString TypeKind = QStringLiteral("EmployeeMasterEmpTypeName");
// This text is both the failure that ExtraRules reports and the key that NameFields ties to the
// Op. Upar box. The two must stay the same string.
const QString OpUparBelowReturns = QStringLiteral("Op. Upar Cannot Leave Balance Upar Below 0...");

} // namespace

frmEmployeeMaster::frmEmployeeMaster()
{
    setObjectName(QStringLiteral("frmEmployeeMaster"));
    setWindowTitle(EmployeeMasterTitle);

    // Every box made here holds at most 100 characters and is typed in capitals unless `upper` is
    // false.
    auto box = [this](const char* name, bool upper = true) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(100);
        if (upper)
            MakeUpperCaseBox(e);
        return e;
    };
    // The user cannot type or focus the code. An empty code is read elsewhere in this class as an
    // employee not yet stored.
    txtCode = box("txtCode", false);
    txtCode->setReadOnly(true);
    txtCode->setFocusPolicy(Qt::NoFocus);
    txtName = box("txtName");
    // The type is kept in two boxes: this hidden one is bound to the EmployeeTypeCode column,
    // while the name box is only for display. Whatever sets one must set the other.
    txtEmployeeTypeCode = box("txtEmployeeTypeCode", false);
    txtEmployeeTypeCode->hide();
    txtEmployeeTypeName = box("txtEmployeeTypeName", false);
    txtEmployeeTypeName->setReadOnly(true);
    txtEmployeeTypeName->setFocusPolicy(Qt::NoFocus);
    cmdGetEmployeeTypeName = new QPushButton(QStringLiteral("..."), this);
    cmdGetEmployeeTypeName->setObjectName(QStringLiteral("cmdGetEmployeeTypeName"));
    cmdGetEmployeeTypeName->setAutoDefault(true);
    cmdGetEmployeeTypeName->setFixedWidth(Twips(450));
    txtAdd1 = box("txtAdd1");
    txtAdd2 = box("txtAdd2");
    txtAdd3 = box("txtAdd3");
    txtCity = box("txtCity");
    txtPhone = box("txtPhone");
    txtVillageAdd1 = box("txtVillageAdd1");
    txtVillageAdd2 = box("txtVillageAdd2");
    txtVillageAdd3 = box("txtVillageAdd3");
    txtVillageCity = box("txtVillageCity");
    txtVillagePhone = box("txtVillagePhone");
    txtProofID = box("txtProofID");
    txtEducation = box("txtEducation");
    txtRefrenceName = box("txtRefrenceName");
    txtRefrenceAdd1 = box("txtRefrenceAdd1");
    txtRefrenceAdd2 = box("txtRefrenceAdd2");
    txtRefrenceAdd3 = box("txtRefrenceAdd3");
    txtRefrenceCity = box("txtRefrenceCity");
    txtRefrencePhone = box("txtRefrencePhone", false);
    txtBankName = box("txtBankName", false);
    txtAccountNo = box("txtAccountNo", false);
    txtBranch = box("txtBranch", false);
    txtIFSC = box("txtIFSC", false);
    txtPFNo = box("txtPFNo", false);
    txtSalaryPerDay = box("txtSalaryPerDay", false);
    txtOpUpar = box("txtOpUpar", false);
    txtSalaryPerDay->setAccessibleName(QStringLiteral("Salary Per Day"));
    txtOpUpar->setAccessibleName(QStringLiteral("Op. Upar"));
    MakeKeyFilteredBox(txtSalaryPerDay);
    MakeKeyFilteredBox(txtOpUpar);
    txtSalaryPerDay->setAlignment(Qt::AlignRight);
    txtOpUpar->setAlignment(Qt::AlignRight);
    dtJoiningDt = new DatePicker(this);
    dtJoiningDt->setObjectName(QStringLiteral("dtJoiningDt"));
    dtLeavingDt = new DatePicker(this, true);
    dtLeavingDt->setObjectName(QStringLiteral("dtLeavingDt"));
    AnyDate(dtJoiningDt, QStringLiteral("Joining Date"));
    AnyDate(dtLeavingDt, QStringLiteral("Leaving Date"));
    txtMemo = new QPlainTextEdit(this);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    // Tab moves on to the next field instead of putting a tab character into the remarks.
    txtMemo->setTabChangesFocus(true);
    txtMemo->setMaximumHeight(Twips(900));
    // Remarks are typed in capitals like the other boxes.
    Connect(txtMemo, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtMemo->toPlainText();
        const QString upper = text.toUpper();
        // Text already in capitals is left alone, so ordinary typing in capitals does not replace
        // the content or move the cursor.
        if (text == upper)
            return;
        QTextCursor cursor = txtMemo->textCursor();
        const int at = cursor.position();
        // Replacing the text would raise textChanged again and call this handler from within
        // itself, so the signals are held back until the lambda ends.
        const QSignalBlocker block(txtMemo);
        txtMemo->setPlainText(upper);
        cursor = txtMemo->textCursor();
        // Setting the whole text loses the cursor's place, so it is put back: "Ab" with the cursor
        // at 2 becomes "AB" with the cursor at 2. The minimum keeps the position inside the text
        // should its length change.
        cursor.setPosition(std::min(at, int(upper.size())));
        txtMemo->setTextCursor(cursor);
    });
    // This box and the next are never seen. They carry the picture's name and full path between
    // the photo frame and the two bound columns.
    txtImagePath = box("txtImagePath", false);
    txtImagePath->hide();
    txtImageFullPath = box("txtImageFullPath", false);
    txtImageFullPath->hide();

    Photo = new PhotoFrame(
        QStringLiteral("Photo"), PictureStore(QStringLiteral("Images")), EmployeeMasterTitle, 2400, this);
    Photo->AddLocationBox(QStringLiteral("Image Path:"));
    // The location box belongs to the photo frame. This member is a second pointer to it, read
    // when the picture columns are set and when the biodata is printed.
    txtLocation = Photo->txtLocation;

    MasterFormProtocol::Options o;
    o.Title = EmployeeMasterTitle;
    o.NothingToDeleteOnNo = true;
    o.Unsaved = QStringLiteral("Want To Continue Without Saving...?");
    o.SearchKind = QStringLiteral("LoomsEmployeeMaster");
    using K = FieldBinding::Kind;
    // A field takes part in loading and saving through its entry in this list. The type name and
    // the photo location have none, so they are filled by hand. Salary is bound as a number, the
    // opening upar as money and the two dates as dates, each needing its own kind.
    Init(EmployeeMaster::Table(), txtCode,
        {
            { QStringLiteral("Name"), txtName },
            { QStringLiteral("EmployeeTypeCode"), txtEmployeeTypeCode },
            { QStringLiteral("Add1"), txtAdd1 },
            { QStringLiteral("Add2"), txtAdd2 },
            { QStringLiteral("Add3"), txtAdd3 },
            { QStringLiteral("City"), txtCity },
            { QStringLiteral("Phone"), txtPhone },
            { QStringLiteral("VillageAdd1"), txtVillageAdd1 },
            { QStringLiteral("VillageAdd2"), txtVillageAdd2 },
            { QStringLiteral("VillageAdd3"), txtVillageAdd3 },
            { QStringLiteral("VillageCity"), txtVillageCity },
            { QStringLiteral("VillagePhone"), txtVillagePhone },
            { QStringLiteral("ProofID"), txtProofID },
            { QStringLiteral("Education"), txtEducation },
            { QStringLiteral("RefrenceName"), txtRefrenceName },
            { QStringLiteral("RefrenceAdd1"), txtRefrenceAdd1 },
            { QStringLiteral("RefrenceAdd2"), txtRefrenceAdd2 },
            { QStringLiteral("RefrenceAdd3"), txtRefrenceAdd3 },
            { QStringLiteral("RefrenceCity"), txtRefrenceCity },
            { QStringLiteral("RefrencePhone"), txtRefrencePhone },
            { QStringLiteral("BankName"), txtBankName },
            { QStringLiteral("AccountNo"), txtAccountNo },
            { QStringLiteral("Branch"), txtBranch },
            { QStringLiteral("IFSC"), txtIFSC },
            { QStringLiteral("PFNo"), txtPFNo },
            { QStringLiteral("ImagePath"), txtImagePath },
            { QStringLiteral("ImageFullPath"), txtImageFullPath },
            { QStringLiteral("SalaryPerDay"), txtSalaryPerDay, K::Number, 2, QString() },
            { QStringLiteral("OpUpar"), txtOpUpar, K::Money, 2, QString() },
            { QStringLiteral("JoiningDate"), dtJoiningDt, K::Date },
            { QStringLiteral("LeavingDate"), dtLeavingDt, K::Date },
            { QStringLiteral("Memo"), txtMemo },
        },
        MasterFormProtocol::Variant::HeldRows, o);
    // The type is required through its visible name box, not the hidden code. That holds because
    // TypeChosen fills both together.
    SetRequired({ { txtName, QStringLiteral("Name Not Entered...") },
        { txtEmployeeTypeName, QStringLiteral("Employee Type Not Entered...") } });
    SetUniqueName(txtName, QStringLiteral("This Name Already Exists..."));
    protocol_->NameFields({ { OpUparBelowReturns, txtOpUpar } });

    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons);
    cmdPrint = new QPushButton(QStringLiteral("Pr&int Biodata"), buttons);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAutoDefault(true);
    cmdCreateAccMst = new QPushButton(QStringLiteral("&Create Account Master"), buttons);
    cmdCreateAccMst->setObjectName(QStringLiteral("cmdCreateAccMst"));
    cmdCreateAccMst->setAutoDefault(true);
    auto* buttonGrid = new QGridLayout(buttons);
    buttonGrid->setContentsMargins(0, 0, 0, 0);
    int at = 0;
    for (QPushButton* b : protocol_->cmd)
        if (b) {
            // Empty slots of the array are skipped without leaving a gap. Six buttons go in a row,
            // so the seventh, with `at` 6, lands in row 1, column 0. Row 2 is used by the buttons
            // placed below, which leaves room for twelve here.
            buttonGrid->addWidget(b, at / 6, at % 6);
            ++at;
        }
    buttonGrid->addWidget(cmdPrint, 2, 0, 1, 2);
    buttonGrid->addWidget(cmdCreateAccMst, 2, 2, 1, 2);
    buttonGrid->addWidget(protocol_->cmdExit, 2, 5);

    // Boxes in labelled rows; `span` rows share one label.
    auto rows
        = [this](QGridLayout* grid, int& row, const QString& label, std::initializer_list<QWidget*> boxes) {
              // `row` is the caller's counter and moves on once per box, while the label stays on
              // the first row. The address starts at row 3, so its three boxes take rows 3 to 5
              // and City follows at row 6.
              grid->addWidget(new QLabel(label, this), row, 0);
              for (QWidget* w : boxes)
                  grid->addWidget(w, row++, 1);
          };
    auto* left = new QGridLayout;
    int r = 0;
    rows(left, r, QStringLiteral("Code :"), { txtCode });
    rows(left, r, QStringLiteral("Name :"), { txtName });
    auto* type = new QHBoxLayout;
    type->addWidget(txtEmployeeTypeName, 1);
    type->addWidget(cmdGetEmployeeTypeName);
    // The type row is placed by hand because it is a layout of a box and a button, and `rows`
    // takes only widgets. It must still advance `r`.
    left->addWidget(new QLabel(QStringLiteral("Employee Type :"), this), r, 0);
    left->addLayout(type, r++, 1);
    rows(left, r, QStringLiteral("Address :"), { txtAdd1, txtAdd2, txtAdd3 });
    rows(left, r, QStringLiteral("City :"), { txtCity });
    rows(left, r, QStringLiteral("Phone :"), { txtPhone });
    rows(left, r, QStringLiteral("Village Address :"), { txtVillageAdd1, txtVillageAdd2, txtVillageAdd3 });
    rows(left, r, QStringLiteral("Village City :"), { txtVillageCity });
    rows(left, r, QStringLiteral("Village Phone :"), { txtVillagePhone });
    rows(left, r, QStringLiteral("Ideinty Details :"), { txtProofID });
    rows(left, r, QStringLiteral("Education :"), { txtEducation });
    // `r` now points one past the last row, so this empty row takes the spare height and the boxes
    // stay together at the top.
    left->setRowStretch(r, 1);

    auto* reference = new QGroupBox(QStringLiteral("Refrence Details"), this);
    auto* refGrid = new QGridLayout(reference);
    // The counter is shared by all the grids and has to start again at 0 for each one.
    r = 0;
    rows(refGrid, r, QStringLiteral("Name :"), { txtRefrenceName });
    rows(refGrid, r, QStringLiteral("Address :"), { txtRefrenceAdd1, txtRefrenceAdd2, txtRefrenceAdd3 });
    rows(refGrid, r, QStringLiteral("City :"), { txtRefrenceCity });
    rows(refGrid, r, QStringLiteral("Phone :"), { txtRefrencePhone });
    auto* bank = new QGroupBox(QStringLiteral("Bank And PF Details"), this);
    auto* bankGrid = new QGridLayout(bank);
    r = 0;
    rows(bankGrid, r, QStringLiteral("Bank Name :"), { txtBankName });
    rows(bankGrid, r, QStringLiteral("Account No :"), { txtAccountNo });
    rows(bankGrid, r, QStringLiteral("Branch :"), { txtBranch });
    rows(bankGrid, r, QStringLiteral("IFSC :"), { txtIFSC });
    rows(bankGrid, r, QStringLiteral("PF A/c No :"), { txtPFNo });
    // The bank details come before the reference, as the keys go through them.
    auto* middle = new QVBoxLayout;
    middle->addWidget(bank);
    middle->addWidget(reference);
    middle->addStretch(1);

    auto* pay = new QGridLayout;
    r = 0;
    rows(pay, r, QStringLiteral("Salary Per Day :"), { txtSalaryPerDay });
    rows(pay, r, QStringLiteral("Op. Upar :"), { txtOpUpar });
    rows(pay, r, QStringLiteral("Joining Date :"), { dtJoiningDt });
    rows(pay, r, QStringLiteral("Leaving Date :"), { dtLeavingDt });
    rows(pay, r, QStringLiteral("Remarks :"), { txtMemo });
    auto* right = new QVBoxLayout;
    right->addLayout(pay);
    right->addWidget(Photo);
    right->addStretch(1);

    for (QLineEdit* e : { txtName, txtAdd1, txtRefrenceName, txtBankName })
        e->setMinimumWidth(Twips(3300));
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(middle, 1);
    top->addLayout(right);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(buttons);

    // This order ends at the joining date. The leaving date and the remarks are reached only by
    // the tab order below, which otherwise follows the same sequence, so a new field has to be
    // added to both.
    protocol_->Keyboard().SetOrder({ txtName, cmdGetEmployeeTypeName, txtAdd1, txtAdd2, txtAdd3, txtCity,
        txtPhone, txtVillageAdd1, txtVillageAdd2, txtVillageAdd3, txtVillageCity, txtVillagePhone, txtProofID,
        txtEducation, txtBankName, txtAccountNo, txtBranch, txtIFSC, txtPFNo, txtRefrenceName,
        txtRefrenceAdd1, txtRefrenceAdd2, txtRefrenceAdd3, txtRefrenceCity, txtRefrencePhone, txtSalaryPerDay,
        txtOpUpar, dtJoiningDt });
    QWidget* previous = txtName;
    for (QWidget* w : std::initializer_list<QWidget*> { cmdGetEmployeeTypeName, txtAdd1, txtAdd2, txtAdd3,
             txtCity, txtPhone, txtVillageAdd1, txtVillageAdd2, txtVillageAdd3, txtVillageCity,
             txtVillagePhone, txtProofID, txtEducation, txtBankName, txtAccountNo, txtBranch, txtIFSC,
             txtPFNo, txtRefrenceName, txtRefrenceAdd1, txtRefrenceAdd2, txtRefrenceAdd3, txtRefrenceCity,
             txtRefrencePhone, txtSalaryPerDay, txtOpUpar, dtJoiningDt, dtLeavingDt, txtMemo }) {
        // setTabOrder links just two widgets, so each one is chained to the one before it,
        // starting from the name.
        setTabOrder(previous, w);
        previous = w;
    }

    Connect(cmdGetEmployeeTypeName, &QPushButton::clicked, this,
        [this] { GuardUi(EmployeeMasterTitle, [] { Lookup::Show(TypeKind); }); });
    Connect(cmdCreateAccMst, &QPushButton::clicked, this,
        [this] { GuardUi(EmployeeMasterTitle, [this] { CreateAccountMaster(); }); });
    Connect(cmdPrint, &QPushButton::clicked, this,
        [this] { GuardUi(EmployeeMasterTitle, [this] { PrintBiodata(); }); });
    Lookup::RegisterReturn(
        TypeKind, [this](const Lookup::Choice& c) { TypeChosen(c.Code); }, this);

    // Opening comes last, when the bindings, rules, buttons and key order are all in place.
    protocol_->Open();
}

// Takes the code chosen in the lookup and reads its name from the database. A code with no name
// leaves the earlier type untouched, so code and name never part. In either case the lookup kind
// is cleared and the focus moves to the first address box, the next field after the type button.
void frmEmployeeMaster::TypeChosen(const QString& code)
{
    const Database& db = State().CompanyConnection;
    const QString name = EmployeeMaster::TypeName(db, Value(code.trimmed()));
    if (!name.isEmpty()) {
        txtEmployeeTypeCode->setText(code.trimmed());
        txtEmployeeTypeName->setText(name);
    }
    State().Params.LookupKind.clear();
    FieldOrder::FocusIfAble(txtAdd1);
}

// Opens the account window, filled in from this employee. It needs a code, so the employee must be
// stored first, and it stops if the accounts already have the name.
void frmEmployeeMaster::CreateAccountMaster()
{
    if (txtCode->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("First Create Employee Master..."), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    const Database& db = State().CompanyConnection;
    const QString name = txtName->text().trimmed();
    if (EmployeeMaster::NameInAccountMaster(db, name)) {
        MsgBox(QStringLiteral("Employee Name Already Exists in Account Master..."), MsgButtons::Ok,
            MsgIcon::Information);
        return;
    }
    const bool hasAccounts = EmployeeMaster::HasAccounts(db);
    auto& account = Forms::Get<frmAccountMaster>();
    ShowChild(&account);
    // With no accounts at all the window is only opened, and nothing is copied into it.
    if (hasAccounts) {
        QPushButton* newButton = account.Protocol().cmd[MasterFormProtocol::New];
        FieldOrder::FocusIfAble(newButton);
        // New is pressed before the boxes are filled, since starting a new record afterwards would
        // clear what was copied. The button pointer may be null, so it is tested first.
        if (newButton && newButton->isEnabled())
            newButton->click();
        account.txtName->setText(name);
        account.txtAdd1->setText(txtAdd1->text().trimmed());
        account.txtAdd2->setText(txtAdd2->text().trimmed());
        account.txtAdd3->setText(txtAdd3->text().trimmed());
        account.txtPhone->setText(txtPhone->text().trimmed());
        FieldOrder::FocusIfAble(account.cmdGroup);
    }
    account.PlaceAt(0, 0);
}

void frmEmployeeMaster::PrintBiodata()
{
    // Only a stored employee prints, and only while it is stored: one deleted at another
    // workstation is told as any other step of the window finds it, and leaves the screen.
    if (protocol_->IsAddState() || !protocol_->ShownRowStillThere())
        return;
    // The print window gets the code and the photo's location as text, not the boxes or the
    // picture itself.
    frmEmployeeDetailsPrint::Open(txtCode->text(), txtLocation->text());
}

// The base goes first because it clears the bound boxes, the dates among them. The proposed
// joining date is set after that, the leaving date is left blank, and the type name and picture
// are cleared here because they are not bound.
void frmEmployeeMaster::ClearForNew()
{
    TableMasterForm::ClearForNew();
    txtEmployeeTypeName->clear();
    Photo->ClearPic();
    dtJoiningDt->SetValue(ProposedDate::Today(State().Company));
    dtLeavingDt->SetValue(QDate());
}

// Copies the photo frame's state into the two hidden boxes. With no current picture both columns
// become empty, even if the location box still holds text.
void frmEmployeeMaster::SetPictureColumns()
{
    txtImagePath->setText(Photo->CurrentName());
    txtImageFullPath->setText(Photo->CurrentName().isEmpty() ? QString() : txtLocation->text().trimmed());
}

// The order matters: the upload comes first, then the columns take the photo's current name, and
// the base writes the row from the boxes last. Setting the columns after the write would store the
// earlier picture name.
Value frmEmployeeMaster::WriteNew(const Database& db)
{
    Photo->Upload();
    SetPictureColumns();
    return TableMasterForm::WriteNew(db);
}

// Follows the same three steps as WriteNew, so an update stores the picture shown at that moment.
void frmEmployeeMaster::WriteUpdate(const Database& db, const Value& key)
{
    Photo->Upload();
    SetPictureColumns();
    TableMasterForm::WriteUpdate(db, key);
}

void frmEmployeeMaster::WriteFailed()
{
    // The row did not land: neither does its picture.
    Photo->WriteFailed();
    // The hidden boxes are set again because the photo's current name may differ once the upload
    // has been given up.
    SetPictureColumns();
}

// A new row and an updated one end the same way: the photo frame learns that the write is done.
// WriteFailed is the counterpart, so a picture upload is closed by one or the other.
void frmEmployeeMaster::AfterSave()
{
    Photo->WriteDone();
}

void frmEmployeeMaster::AfterUpdate()
{
    Photo->WriteDone();
}

void frmEmployeeMaster::ShowReports()
{
    ShowMasterReports(QStringLiteral("LoomsEmployeeMaster"));
}

// Adds this window's own rules to `failed`. An employee not yet stored has no code and passes an
// empty Value to the date rules.
void frmEmployeeMaster::ExtraRules(QStringList& failed)
{
    const QString code = txtCode->text().trimmed();
    failed << EmployeeMaster::DateRules(State().CompanyConnection, code.isEmpty() ? Value() : Value(code),
        dtJoiningDt->Value(), dtLeavingDt->Value());
    // The opening advance with the year's entries never leaves a balance below 0, which the year
    // end would carry into next year's opening advance.
    const auto opening
        = Money::FromText(txtOpUpar->text().trimmed().isEmpty() ? QStringLiteral("0") : txtOpUpar->text());
    // An opening of 500.00 with movements of -600.00 gives -100.00 and fails, while movements of
    // -500.00 give 0 and pass. A blank box counts as 0. The rule is skipped for a new employee,
    // for text that is not an amount and for a negative opening.
    if (!code.isEmpty() && opening && !opening->IsNegative()
        && *opening + EmployeeUparEntry::Movements(State().CompanyConnection, CodeNumber(code)) < Money())
        failed << OpUparBelowReturns;
}

void frmEmployeeMaster::RowShown(const FieldValues& row)
{
    // The row holds only the type's code, so the name is looked up each time a row is shown.
    txtEmployeeTypeName->setText(
        EmployeeMaster::TypeName(State().CompanyConnection, row.value(QStringLiteral("EmployeeTypeCode"))));
    // The row's own picture name stays the current one even when its file is missing, so an
    // update never stores another employee's picture.
    if (!Photo->ShowStored(txtImagePath->text()))
        MsgBox(QStringLiteral("Image file not found."), MsgButtons::Ok, MsgIcon::Warning,
            QStringLiteral("Not Found"));
}
