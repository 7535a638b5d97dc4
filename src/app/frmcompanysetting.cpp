/*
 * Shows and edits one company's row of the company list on three tabs: its details, its bill
 * settings and the passwords of its three access levels. FindRecord chooses the company and
 * LoadRecord fills the boxes, then keeps in shownColumns_ what Collect() reads back from them, so
 * that SettingsTyped() can later tell whether anything was typed over. A password changes in two
 * steps: ChangePassword judges the present one and opens the retype box, and Apply stores the new
 * one. UpdateRecord, behind Apply, goes through rights, ValidateRecord and a question before it
 * hands Collect()'s changes to CompanySettings::Apply. What ChangePassword established travels to
 * that write in allowed_, held_ and administratorFor_.
 */
#include "app/frmcompanysetting.h"

#include "app/CompanyList.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/TypedChanges.h"
#include "common/WindowParts.h"
#include "db/CompanyListRows.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Formats.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using CompanyRights::Level;

namespace {

const QString CompanysettingTitle = QStringLiteral("Company Setting");

// The list is reached over the connection kept in the program's shared state; the form opens none
// of its own.
const Database& CompanysettingList()
{
    return State().CompanyListConnection;
}

// The column name is also the key in allowed_ and in the rights UpdateRecord gathers. Both sides
// take it from here, or a password kept under one key would not be found under the other.
QString PasswordColumn(Level level)
{
    return CompanyRights::Column(level);
}

QLineEdit* Box(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// The two buttons share the frame as their parent, and Qt lets one button at a time be checked
// among radio buttons of one parent, so the three pairs on the page do not disturb each other.
// Both start unchecked, a state Collect() allows for. The buttons come back through the reference
// parameters into the form's members.
QGroupBox* Options(QWidget* parent, const QString& title, QRadioButton*& first, const char* firstName,
    const QString& firstText, QRadioButton*& second, const char* secondName, const QString& secondText)
{
    auto* frame = new QGroupBox(title, parent);
    first = new QRadioButton(firstText, frame);
    first->setObjectName(QString::fromLatin1(firstName));
    second = new QRadioButton(secondText, frame);
    second->setObjectName(QString::fromLatin1(secondName));
    auto* row = new QHBoxLayout(frame);
    row->addWidget(first);
    row->addWidget(second);
    return frame;
}

} // namespace

frmcompanysetting::frmcompanysetting()
    : SSTab1(new QTabWidget(this))
{
    setObjectName(QStringLiteral("frmcompanysetting"));
    setWindowTitle(CompanysettingTitle);
    // Made before the pages: first in the Tab order.
    fraCompanyPassword = new QGroupBox(QStringLiteral("Enter Password"), this);
    fraCompanyPassword->setObjectName(QStringLiteral("fraCompanyPassword"));
    auto* rightsNote = new QLabel(QStringLiteral("This is not the open company: its settings change with its "
                                                 "Read/Write or Administrator password."),
        fraCompanyPassword);
    rightsNote->setWordWrap(true);
    txtCompanyPassword = Box(fraCompanyPassword, "txtCompanyPassword");
    txtCompanyPassword->setEchoMode(QLineEdit::Password);
    auto* rightsLayout = new QVBoxLayout(fraCompanyPassword);
    rightsLayout->addWidget(rightsNote);
    rightsLayout->addWidget(txtCompanyPassword);
    // FindRecord shows it for a company that is not the open one, and UpdateRecord shows it when
    // the password typed in it is refused.
    fraCompanyPassword->hide();
    // Made without a parent: addTab below takes the page over and owns it from then on.
    auto* details = new QWidget;
    txtAdd1 = Box(details, "txtAdd1");
    txtAdd2 = Box(details, "txtAdd2");
    txtCity = Box(details, "txtCity");
    txtPhone = Box(details, "txtPhone");
    txtBusType = Box(details, "txtBusType");
    txtTerms = new QPlainTextEdit(details);
    txtTerms->setObjectName(QStringLiteral("txtTerms"));
    txtTerms->setTabChangesFocus(true); // Tab goes on to the next box, as from the others
    txtGST = Box(details, "txtGST");
    txtCST = Box(details, "txtCST");
    txtPANNo = Box(details, "txtPANNo");
    txtTDSNo = Box(details, "txtTDSNo");
    // The registration dates may be empty.
    dtGST = new DatePicker(details, true);
    dtGST->setObjectName(QStringLiteral("dtGST"));
    AnyDate(dtGST, QStringLiteral("GST Date"));
    dtCST = new DatePicker(details, true);
    dtCST->setObjectName(QStringLiteral("dtCST"));
    AnyDate(dtCST, QStringLiteral("CST Date"));
    auto* form = new QFormLayout(details);
    form->addRow(QStringLiteral("Address:"), txtAdd1);
    form->addRow(QString(), txtAdd2);
    form->addRow(QStringLiteral("City-State-Country :"), txtCity);
    form->addRow(QStringLiteral("Contect No."), txtPhone);
    form->addRow(QStringLiteral("Business Type :"), txtBusType);
    // The label addRow makes takes a single & as the mark of a shortcut key, so two are needed to
    // show one.
    form->addRow(QStringLiteral("Billing Terms && Conditions :"), txtTerms);
    auto* gst = new QHBoxLayout;
    gst->addWidget(txtGST);
    gst->addWidget(dtGST);
    form->addRow(QStringLiteral("TIN No. :"), gst);
    auto* cst = new QHBoxLayout;
    cst->addWidget(txtCST);
    cst->addWidget(dtCST);
    form->addRow(QStringLiteral("C.S.T. No. :"), cst);
    form->addRow(QStringLiteral("PAN No. :"), txtPANNo);
    form->addRow(QStringLiteral("TDS No. :"), txtTDSNo);
    // Each number's date beside it comes before the next row.
    SetTabChain({ txtGST, dtGST, txtCST, dtCST, txtPANNo });
    SSTab1->addTab(details, QStringLiteral("Company &Details"));

    auto* bills = new QWidget;
    auto* units = new QGroupBox(QStringLiteral("Bill Settings"), bills);
    txtPurQtyUnit = Box(units, "txtPurQtyUnit");
    txtPurRateUnit = Box(units, "txtPurRateUnit");
    txtPurPiecesUnit = Box(units, "txtPurPiecesUnit");
    txtSalesQtyUnit = Box(units, "txtSalesQtyUnit");
    txtSalesRateUnit = Box(units, "txtSalesRateUnit");
    txtSalesPiecesUnit = Box(units, "txtSalesPiecesUnit");
    auto* unitForm = new QFormLayout(units);
    unitForm->addRow(QStringLiteral("Purchase Quantity Unit :"), txtPurQtyUnit);
    unitForm->addRow(QStringLiteral("Purchase Rate Unit :"), txtPurRateUnit);
    unitForm->addRow(QStringLiteral("Purchase Pieces Unit :"), txtPurPiecesUnit);
    unitForm->addRow(QStringLiteral("Sales Quantity Unit :"), txtSalesQtyUnit);
    unitForm->addRow(QStringLiteral("Sales Rate Unit :"), txtSalesRateUnit);
    unitForm->addRow(QStringLiteral("Sales Pieces Unit :"), txtSalesPiecesUnit);
    auto* billLayout = new QVBoxLayout(bills);
    billLayout->addWidget(units);
    billLayout->addWidget(Options(bills, QStringLiteral("Default Rate From"), optItemMaster, "optItemMaster",
        QStringLiteral("&Item Master"), optAccItemRateMaster, "optAccItemRateMaster",
        QStringLiteral("Account Item &Rate Master")));
    billLayout->addWidget(Options(bills, QStringLiteral("Item Wise Sale Discount"), optDiscountYes,
        "optDiscountYes", QStringLiteral("&Yes"), optDiscountNo, "optDiscountNo", QStringLiteral("&No")));
    billLayout->addWidget(
        Options(bills, QStringLiteral("Sale Entry Excise, S.Tax, Discount (On Percentage)"), optPercentYes,
            "optPercentYes", QStringLiteral("Y&es"), optPercentNo, "optPercentNo", QStringLiteral("N&o")));
    SSTab1->addTab(bills, QStringLiteral("&Bill Settings"));

    auto* passwords = new QWidget;
    auto* passwordLayout = new QVBoxLayout(passwords);
    // A key for each frame's button; C is Close's.
    const char* change[] = { "Change &Password", "Change Pass&word", "C&hange Password" };
    // The counter serves as the Level and as the index into Passwords: 0 is Read, 1 is Write and 2
    // is Administrator. Collect() and ValidateRecord rely on the same order.
    for (int i = 0; i < 3; ++i) {
        auto* frame = new QGroupBox(CompanyRights::Caption(Level(i)), passwords);
        PasswordFrame& p = Passwords[size_t(i)];
        p.Label = new QLabel(QStringLiteral("Password :"), frame);
        // The byte array behind constData() is a temporary that lives to the end of this
        // statement, long enough because Box copies the name into a QString.
        p.Password = Box(frame, ("txtPassword" + CompanyRights::Name(Level(i))).toLatin1().constData());
        p.Password->setEchoMode(QLineEdit::Password);
        p.RetypeLabel = new QLabel(QStringLiteral("Retype Password :"), frame);
        p.Retype = Box(frame, ("txtRetypePassword" + CompanyRights::Name(Level(i))).toLatin1().constData());
        p.Retype->setEchoMode(QLineEdit::Password);
        p.Change = new QPushButton(QString::fromLatin1(change[i]), frame);
        auto* grid = new QFormLayout(frame);
        grid->addRow(p.Label, p.Password);
        grid->addRow(p.RetypeLabel, p.Retype);
        grid->addRow(QString(), p.Change);
        passwordLayout->addWidget(frame);
        // The counter is captured by value: the loop is long over when the button is clicked.
        Connect(p.Change, &QPushButton::clicked, this, [this, i] { ChangePassword(Level(i)); });
        // Lets eventFilter see the focus leave this box and compare the two passwords.
        p.Retype->installEventFilter(this);
        // Puts the frame in its first step, with the retype box closed until ChangePassword opens
        // it.
        ResetFrame(Level(i));
    }
    lblOpenLevels = new QLabel(passwords);
    lblOpenLevels->setObjectName(QStringLiteral("lblOpenLevels"));
    lblOpenLevels->setWordWrap(true);
    passwordLayout->addWidget(lblOpenLevels);
    SSTab1->addTab(passwords, QStringLiteral("Pa&sswords"));
    TurnPagesByKeys(SSTab1);

    // The array's other buttons have no work here.
    cmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    SetControlIndex(cmdApply, QStringLiteral("cmd"), 2);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraCompanyPassword);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
    resize(620, 520);
    Connect(cmdApply, &QPushButton::clicked, this, &frmcompanysetting::UpdateRecord);
    Connect(cmdClose, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    // Settings typed and not applied are asked about before Close, Esc or the frame's close
    // drops them.
    changes_ = new TypedChanges(this);
    changes_->LeaveOut(txtCompanyPassword); // no part of the settings
    changes_->CloseOnEsc();
    changes_->AskBeforeClosing();

    // ValidateRecord reads this from the shared state and puts it after each message it gathers.
    State().MessageSeparator = Separators::Entry;
    try {
        CompanyList::RefreshCompanyFolders(CompanysettingList()); // marks only: a missing folder's row stays
    } catch (const DbError& e) {
        // The failure is told and the form is still built, since only the folder marks were at
        // stake.
        DatabaseFaults::Tell(e, DatabaseFaults::ListNotRead, CompanysettingTitle);
    }
}

// Takes the frame back to its first step, where the Password box asks for the present password.
// Disabling the retype box is what withdraws a change in progress: Collect() takes a new password
// from a frame only while that box is enabled. Clearing the text alone would leave a change to an
// empty password.
void frmcompanysetting::ResetFrame(Level level)
{
    PasswordFrame& p = Passwords[size_t(level)];
    p.Label->setText(QStringLiteral("Password :"));
    p.RetypeLabel->setText(QStringLiteral("Retype Password :"));
    p.Password->clear();
    p.Retype->clear();
    p.RetypeLabel->setEnabled(false);
    p.Retype->setEnabled(false);
    p.Change->setEnabled(true);
    // The permission goes with the frame: another change of this level has to pass ChangePassword
    // again.
    allowed_.remove(PasswordColumn(level));
    held_[size_t(level)].reset();
}

// Shows the form for the company in this folder. A folder the list does not hold leaves folder_
// and the boxes as they were; the form is shown all the same, but the page and the focus are not
// set.
void frmcompanysetting::FindRecord(const QString& folder)
{
    const bool found = CompanyList::Read(CompanysettingList(), folder).has_value();
    if (found) {
        // A change allowed for the company shown before is never carried to this one.
        ResetFrame(Level::Read);
        // For these two levels allowed_ holds a password from the company's own row. The
        // administrator's is taken from the list as a whole, so a change of it that is under way
        // stays open from one company to the next.
        ResetFrame(Level::Write);
        // Set before LoadRecord, which reads the row by folder_.
        folder_ = folder.trimmed();
        txtCompanyPassword->clear();
        fraCompanyPassword->setVisible(!CompanySettings::IsOpenCompany(folder_));
        // Before it shows: its caption, with the company's name, sizes its frame.
        LoadRecord();
        // Marked once the boxes are filled, so that the values just loaded are not taken for typed
        // ones.
        changes_->MarkShown();
    }
    ShowChild(this);
    CentreInMainWindow(this);
    if (found) {
        SSTab1->setCurrentIndex(0);
        // A widget counts as visible only while its parents are shown too, so this question has to
        // come after ShowChild. Another company starts at its password box, the open one at the
        // first address line.
        FieldOrder::FocusIfAble(fraCompanyPassword->isVisible() ? txtCompanyPassword : txtAdd1);
    }
    // Cleared whether or not the company was found, so that no lookup kind stays behind in the
    // shared state.
    State().Params.LookupKind.clear();
}

// Fills the form from the row of folder_. If the row is gone by now, the boxes, the caption and
// shownColumns_ all stay as they were.
void frmcompanysetting::LoadRecord()
{
    const auto row = CompanyList::Read(CompanysettingList(), folder_);
    if (!row)
        return;
    auto text = [&](const char* column) { return row->value(QString::fromLatin1(column)).ToText(); };
    // Any company of the list can be set here, not only the open one: the caption says which.
    setWindowTitle(QStringLiteral("Company Setting - %1 (%2 - %3)")
                       .arg(text("CompanyName"),
                           Formats::FormatShortDate(row->value(QStringLiteral("FromDate")).ToDate()),
                           Formats::FormatShortDate(row->value(QStringLiteral("ToDate")).ToDate())));
    // A line a new company still holds as its placeholder ("ADD1", "CITY", ...) shows empty, as
    // the prints leave it out: nothing to delete by hand.
    auto letterhead = [&](const char* column) {
        return CompanyListRows::LetterheadText(QString::fromLatin1(column), text(column));
    };
    txtAdd1->setText(letterhead("Add1"));
    txtAdd2->setText(letterhead("Add2"));
    txtCity->setText(letterhead("City"));
    txtPhone->setText(text("Phone"));
    txtBusType->setText(letterhead("BusinessType"));
    txtTerms->setPlainText(letterhead("Terms"));
    txtGST->setText(text("GSTNo"));
    dtGST->SetValue(row->value(QStringLiteral("GSTDated")).ToDate());
    txtCST->setText(text("CSTNo"));
    dtCST->SetValue(row->value(QStringLiteral("CSTDated")).ToDate());
    txtPANNo->setText(text("PANNo"));
    txtTDSNo->setText(text("TDSNo"));
    txtPurQtyUnit->setText(text("PurQtyUnit"));
    txtPurRateUnit->setText(text("PurRateUnit"));
    txtPurPiecesUnit->setText(text("PurPiecesUnit"));
    txtSalesQtyUnit->setText(text("SaleQtyUnit"));
    txtSalesRateUnit->setText(text("SaleRateUnit"));
    txtSalesPiecesUnit->setText(text("SalePiecesUnit"));
    // An option is set only by its own value; anything else leaves the frame as it was.
    const QString rate = text("RateFrom");
    if (rate == QStringLiteral("ItemMaster"))
        optItemMaster->setChecked(true);
    else if (rate == QStringLiteral("AccItemRateMaster"))
        optAccItemRateMaster->setChecked(true);
    const QString discount = text("ItemWiseSaleDiscount");
    if (discount == QStringLiteral("YES"))
        optDiscountYes->setChecked(true);
    else if (discount == QStringLiteral("NO"))
        optDiscountNo->setChecked(true);
    const QString percent = text("SaleExcSTDisOnPer");
    if (percent == QStringLiteral("YES"))
        optPercentYes->setChecked(true);
    else if (percent == QStringLiteral("NO"))
        optPercentNo->setChecked(true);
    lblOpenLevels->setText(CompanyRights::OpenLevelsText(*row));
    // Taken from the boxes and not from the row, because the two can differ with nothing typed. A
    // row holding "ADD1" shows an empty box, and Collect() gives "" both now and later, so it
    // counts as unchanged; compared with the row it would look typed over.
    shownColumns_ = Collect().Columns;
}

// Compares the settings columns alone. Passwords being changed are kept outside Columns and do not
// count, so changing only a password of another company does not ask for the rights to its
// settings. Text is trimmed on both sides: "Delhi" with a space added after it is no change, nor
// is a value typed over and then put back.
bool frmcompanysetting::SettingsTyped() const
{
    return Collect().Columns != shownColumns_;
}

// Runs all the checks and gathers their messages instead of stopping at the first, so one refusal
// tells everything. refusedAt_ keeps the first field that failed, which makes the order of the
// checks the order in which the user is led to the fields. It stays null when all pass.
bool frmcompanysetting::ValidateRecord()
{
    ValidationMessage.clear();
    refusedAt_ = nullptr;
    auto fail = [this](const QString& message, QWidget* field) {
        ValidationMessage += message + State().MessageSeparator;
        if (!refusedAt_)
            refusedAt_ = field;
    };
    // In the same order as the arguments of CheckUnits below, because the unit it returns is used
    // as an index here: 0 leads to txtPurQtyUnit and 3 to txtSalesQtyUnit. Changing one order
    // without the other would send the user to the wrong box.
    QLineEdit* const units[] = { txtPurQtyUnit, txtPurRateUnit, txtPurPiecesUnit, txtSalesQtyUnit,
        txtSalesRateUnit, txtSalesPiecesUnit };
    for (const auto& [unit, message] :
        CompanySettings::CheckUnits(txtPurQtyUnit->text(), txtPurRateUnit->text(), txtPurPiecesUnit->text(),
            txtSalesQtyUnit->text(), txtSalesRateUnit->text(), txtSalesPiecesUnit->text()))
        fail(message, units[unit]);
    // A password being changed must be typed the same twice before it is stored.
    for (int i = 0; i < 3; ++i) {
        const PasswordFrame& p = Passwords[size_t(i)];
        // An enabled retype box means ChangePassword has opened this frame. In a closed frame the
        // Password box may hold a present password with nothing beside it, which is no mismatch.
        // Two empty boxes do match: that is a password being cleared, and the next check judges
        // it.
        if (p.Retype->isEnabled() && p.Retype->text() != p.Password->text())
            fail(CompanySettings::MismatchMessage(Level(i)), p.Retype);
    }
    // A kept password is cleared only with the rights of a level above it.
    for (const auto& [level, m] : CompanySettings::ClearRefusals(CompanysettingList(), folder_, Collect()))
        fail(m, Passwords[size_t(level)].Password);
    // No set of passwords may leave a level that no password opens: the administrator's opens them.
    for (const QString& m : CompanySettings::CheckOpenLevels(CompanysettingList(), folder_, Collect()))
        fail(m, Passwords[2].Password);
    return ValidationMessage.isEmpty();
}

// Reads the form as it stands and changes nothing, so it can serve as the record of what was
// shown, for the comparison with it, for the checks and for the write. Settings are trimmed;
// passwords are taken exactly as typed.
CompanySettings::Changes frmcompanysetting::Collect() const
{
    CompanySettings::Changes c;
    auto set = [&](const char* column, const Value& v) { c.Columns.insert(QString::fromLatin1(column), v); };
    set("Add1", txtAdd1->text().trimmed());
    set("Add2", txtAdd2->text().trimmed());
    set("City", txtCity->text().trimmed());
    set("Phone", txtPhone->text().trimmed());
    set("BusinessType", txtBusType->text().trimmed());
    set("Terms", txtTerms->toPlainText().trimmed());
    set("GSTNo", txtGST->text().trimmed());
    set("GSTDated", dtGST->Value());
    set("CSTNo", txtCST->text().trimmed());
    set("CSTDated", dtCST->Value());
    set("PANNo", txtPANNo->text().trimmed());
    set("TDSNo", txtTDSNo->text().trimmed());
    set("PurQtyUnit", txtPurQtyUnit->text().trimmed());
    set("PurRateUnit", txtPurRateUnit->text().trimmed());
    set("PurPiecesUnit", txtPurPiecesUnit->text().trimmed());
    set("SaleQtyUnit", txtSalesQtyUnit->text().trimmed());
    set("SaleRateUnit", txtSalesRateUnit->text().trimmed());
    set("SalePiecesUnit", txtSalesPiecesUnit->text().trimmed());
    // While neither button of a pair is checked, its column is left out of the changes instead of
    // being given a default. The same goes for the two pairs below.
    if (optItemMaster->isChecked())
        set("RateFrom", QStringLiteral("ItemMaster"));
    else if (optAccItemRateMaster->isChecked())
        set("RateFrom", QStringLiteral("AccItemRateMaster"));
    if (optDiscountYes->isChecked() || optDiscountNo->isChecked())
        set("ItemWiseSaleDiscount",
            optDiscountYes->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO"));
    if (optPercentYes->isChecked() || optPercentNo->isChecked())
        set("SaleExcSTDisOnPer", optPercentYes->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO"));
    // A new password is set only for an opened frame. Set but empty means the password is to be
    // cleared; not set means no change was asked for, whatever the box holds. The other two levels
    // follow the same rule.
    if (Passwords[0].Retype->isEnabled())
        c.NewRead = Passwords[0].Password->text();
    if (Passwords[1].Retype->isEnabled())
        c.NewWrite = Passwords[1].Password->text();
    if (Passwords[2].Retype->isEnabled())
        c.NewAdministrator = Passwords[2].Password->text();
    c.Allowed = allowed_;
    c.Held = held_;
    // Goes along only with a new administrator's password, since administratorFor_ may still hold
    // a value from an earlier step.
    if (c.NewAdministrator)
        c.AdministratorFor = administratorFor_;
    return c;
}

// Apply's work, in an order that matters: write access, rights to another company's settings, the
// checks, the question, and only then the write. A refusal at any of the first three steps returns
// at once, with nothing written and no word of a restart.
void frmcompanysetting::UpdateRecord()
{
    if (!CheckWriteAccess(CompanysettingTitle))
        return;
    // The open company's settings go by the access it was opened with; another company's, when
    // typed over, by the rights to it typed here.
    const bool otherCompany = !CompanySettings::IsOpenCompany(folder_);
    // True for the open company, typed over or not. For another company it is true only when a
    // setting was changed; when false, the rights to its settings are not asked for and Apply gets
    // the passwords alone.
    const bool writeSettings = !otherCompany || SettingsTyped();
    FieldValues rightsAsJudged; // the passwords the rights were judged by: changed since, nothing is written
    if (otherCompany && writeSettings) {
        try {
            // The passwords kept in rightsAsJudged come from the same reads that HoldsLevel judges
            // below. Reading them again later could pick up a password changed in between, and the
            // write would then be held to one the rights were never judged by.
            const auto row = CompanyList::Read(CompanysettingList(), folder_);
            const CompanyRights::ListPasswords list = CompanyRights::ReadListPasswords(CompanysettingList());
            if (row) {
                for (const Level level : { Level::Read, Level::Write })
                    rightsAsJudged.insert(PasswordColumn(level), row->value(PasswordColumn(level)));
                rightsAsJudged.insert(PasswordColumn(Level::Administrator), Value(list.Administrator));
            }
            if (row && !CompanyRights::HoldsLevel(Level::Write, txtCompanyPassword->text(), *row, list)) {
                // Shown first, because the refusal sends the user to a box inside this frame.
                fraCompanyPassword->show();
                RefuseAt(txtCompanyPassword,
                    CompanySettings::SettingsRefusal(row->value(QStringLiteral("CompanyName")).ToText()),
                    MsgIcon::Information, CompanysettingTitle);
                return;
            }
        } catch (const DbError& e) {
            DatabaseFaults::Tell(e, DatabaseFaults::SettingsNotSaved, CompanysettingTitle);
            return;
        }
    }
    if (!ValidateRecord()) {
        // Refused: nothing was changed, so there is nothing to restart for.
        RefuseAt(refusedAt_, ValidationMessage, MsgIcon::Critical, CompanysettingTitle);
        return;
    }
    bool written = false;
    // With folder_ empty, because no company has been found yet, even a Yes writes nothing;
    // written stays false and no restart is asked for.
    if (Confirm(QStringLiteral("Are you sure..?"), QStringLiteral("Update Current Company"))
        && !folder_.isEmpty()) {
        try {
            CompanySettings::Changes changes = Collect();
            // Nothing was typed over, so the settings are taken out. Otherwise the values read
            // when the company was shown would go back over any that were stored since.
            if (!writeSettings)
                changes.Columns.clear();
            // A level whose change was allowed earlier is held to the password it was allowed on.
            for (auto it = rightsAsJudged.begin(); it != rightsAsJudged.end(); ++it)
                if (!changes.Allowed.contains(it.key()))
                    changes.Allowed.insert(it.key(), it.value());
            // If this throws, the steps below are skipped: the frames keep their passwords and
            // permissions, and the user can press Apply again. The result tells which companies
            // kept an administrator's password of their own.
            const QStringList keptTheirOwn = CompanySettings::Apply(CompanysettingList(), folder_, changes);
            written = true;
            // What is on the form is now what is stored, so the next Apply compares with this and
            // not with the values first loaded.
            shownColumns_ = Collect().Columns;
            // Another change of these two levels starts again from the present password. They are
            // emptied before MarkShown, so the passwords just stored do not count as typed and
            // waiting.
            ResetFrame(Level::Read);
            ResetFrame(Level::Write);
            changes_->MarkShown();
            // The administrator frame stays open: a second Apply changes the password just set.
            if (changes.NewAdministrator) {
                // The password this change was allowed on has just been replaced. The permission
                // moves to the one now in the list, or a second Apply would be held to a password
                // that is no longer there.
                allowed_.insert(PasswordColumn(Level::Administrator),
                    Value(CompanyList::AdministratorPassword(CompanysettingList())));
                // Has a value only if list.Administrator was empty when the change was allowed.
                // When no company kept its own password the targets are dropped; otherwise the
                // same targets are read again as this write left them, ready for a second Apply.
                if (administratorFor_)
                    administratorFor_ = keptTheirOwn.isEmpty() ? std::nullopt
                                                               : std::optional(CompanySettings::AsTheyStand(
                                                                   CompanysettingList(), *administratorFor_));
            }
            // A level left without a password is open to whoever reaches it: said plainly.
            const auto row = CompanyList::Read(CompanysettingList(), folder_);
            if (row) {
                lblOpenLevels->setText(CompanyRights::OpenLevelsText(*row));
                // This asks whether a password was set in the changes, not whether it has text, so
                // clearing one brings up the message too. A change of settings alone does not.
                if (changes.NewRead || changes.NewWrite || changes.NewAdministrator)
                    MsgBox(lblOpenLevels->text()
                            + (keptTheirOwn.isEmpty()
                                    ? QString()
                                    : u'\n' + CompanySettings::KeptTheirOwnText(keptTheirOwn)),
                        MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Company Password"));
            }
        } catch (const DbError& e) {
            // Nothing was changed: no restart to ask for.
            DatabaseFaults::Tell(e, DatabaseFaults::SettingsNotSaved, CompanysettingTitle);
            return;
        }
    }
    // Done after a No as well. A failure is passed over without a word: it concerns the folder
    // marks, and by now the settings are either stored or were not to be written.
    try {
        CompanyList::RefreshCompanyFolders(CompanysettingList());
    } catch (const DbError&) {
    }
    // Answered No, nothing was changed: nothing to restart for.
    if (written)
        MsgBox(QStringLiteral("      Close & Restart Company      "), MsgButtons::Ok, MsgIcon::Information,
            QStringLiteral("Change Setting Company"));
}

// The first step of a password change. The text in the Password box is judged as the present
// password; if it is accepted, the same box is emptied to take the new one. Nothing is stored
// until Apply. If the company's row is gone, nothing happens.
void frmcompanysetting::ChangePassword(Level level)
{
    const auto row = CompanyList::Read(CompanysettingList(), folder_);
    if (!row)
        return;
    PasswordFrame& p = Passwords[size_t(level)];
    // The list is read again: another workstation may have changed its passwords.
    const CompanyRights::ListPasswords list = CompanyRights::ReadListPasswords(CompanysettingList());
    if (!CompanySettings::MayChangePassword(level, p.Password->text(), *row, list)) {
        RefuseAt(p.Password, CompanySettings::ChangeRefusal(level, *row, list), MsgIcon::Information,
            QStringLiteral("Password"));
        return;
    }
    const QString column = PasswordColumn(level);
    // Keeps the password as stored at this moment, not the text typed. The write is later held to
    // it, so a password changed elsewhere in the meantime does not get overwritten.
    allowed_.insert(column, level == Level::Administrator ? Value(list.Administrator) : row->value(column));
    // Worked out before the box is cleared below, because the rights come from the text typed in
    // it. They reach the check on cleared passwords through Collect().
    held_[size_t(level)] = CompanyRights::RightsHeld(p.Password->text(), *row, list);
    // With list.Administrator empty, the targets of the change are worked out from the password
    // typed. With one present, no targets are kept.
    if (level == Level::Administrator)
        administratorFor_ = list.Administrator.isEmpty()
            ? std::optional(CompanySettings::AdministratorTargets(p.Password->text(), list))
            : std::nullopt;
    p.Label->setText(QStringLiteral("New Password :"));
    p.Password->clear();
    p.Password->setFocus();
    p.RetypeLabel->setEnabled(true);
    // This is the switch for the rest of the form: from here ValidateRecord compares the two
    // boxes, Collect() includes the new password and eventFilter watches for a mismatch.
    p.Retype->setEnabled(true);
}

// Tells of two differing passwords as soon as the focus leaves a retype box, without waiting for
// Apply. The event itself takes its usual way; only a message is set to follow it.
bool frmcompanysetting::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        // Leaving for Apply, the mismatch is told once, by Apply's refusal. It is told once the focus
        // has moved on, and the keys then go back to the retype box, its text selected for typing again.
        if (event->type() == QEvent::FocusOut && QApplication::focusWidget() != cmdApply
            && !tellingMismatch_) {
            for (int i = 0; i < 3; ++i) {
                const PasswordFrame& p = Passwords[size_t(i)];
                // Going to another window also takes the focus away, but the user may not have
                // finished typing, so that reason is left out. The cast is valid because the event
                // was found to be a FocusOut above.
                if (watched == p.Retype && p.Retype->isEnabled() && p.Retype->text() != p.Password->text()
                    && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
                    // Set before the message is queued and held until it has been answered.
                    // Showing the message moves the focus again, and without this flag that could
                    // queue a second one.
                    tellingMismatch_ = true;
                    // Queued, so that it runs from the event loop after the focus change is
                    // complete, not in the middle of it. The box and the level are captured by
                    // value because p and i are gone by then, and the QPointer turns null if the
                    // box has been destroyed. The flag is cleared in that case too.
                    QMetaObject::invokeMethod(
                        this,
                        [this, retype = QPointer<QLineEdit>(p.Retype), level = Level(i)] {
                            if (retype)
                                RefuseAt(retype, CompanySettings::MismatchMessage(level),
                                    MsgIcon::Information, QStringLiteral("Company Password"));
                            tellingMismatch_ = false;
                        },
                        Qt::QueuedConnection);
                }
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}
