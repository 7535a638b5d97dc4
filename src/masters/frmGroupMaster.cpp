/*
 * Edits account groups: a typed code, a name, one of three categories and a main group picked from
 * a lookup. The constructor binds these to the table, sets the rules and the key order, and opens
 * the protocol last. A new group is placed by AfterWriteNew, and AfterSave copies a saved group to
 * the other companies of the same year unless the window was opened from the account master. That
 * choice rests on the lookup kind in the shared State().Params, which is why OnlineEdit puts the
 * kind back after finding a group.
 */
#include "masters/frmGroupMaster.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "masters/CopyGroupsToSameYearCompanies.h"
#include "masters/GroupMaster.h"
#include "masters/ShowMasterReports.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// This kind is used in two places that belong together: CloseAfterSaveKinds, which closes the
// window after a save, and AfterSave, which then skips the copying.
const QString FromAccountMaster = QStringLiteral("AccountMasterGroup");
const QString MainGroupKind = QStringLiteral("GroupMasterMainGroup");
} // namespace

frmGroupMaster::frmGroupMaster()
    : txtCode(new QLineEdit(this))
    , txtName(new QLineEdit(this))
    , fraCategory(new QGroupBox(QStringLiteral("Group Category"), this))
    , txtMainGroupCode(new QLineEdit(this))
    , txtMainGroupName(new QLineEdit(this))
    , cmdMainGroup(new QPushButton(QStringLiteral("..."), this))
{
    setObjectName(QStringLiteral("frmGroupMaster"));
    setWindowTitle(QStringLiteral("Group Master"));
    fraCategory->setObjectName(QStringLiteral("fraCategory"));
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtName->setObjectName(QStringLiteral("txtName"));
    txtMainGroupCode->setObjectName(QStringLiteral("txtMainGroupCode"));
    txtMainGroupName->setObjectName(QStringLiteral("txtMainGroupName"));
    cmdMainGroup->setObjectName(QStringLiteral("cmdMainGroup"));
    // Enter on a category option moves the focus to this button, and autoDefault lets the next
    // Enter press it.
    cmdMainGroup->setAutoDefault(true);
    // The main group's code and name cannot be typed, so they change only through code here, such
    // as a lookup choice, and stay a matching pair.
    txtMainGroupCode->setEnabled(false);
    txtMainGroupName->setReadOnly(true);
    txtMainGroupName->setFocusPolicy(Qt::NoFocus);
    // Each option has a key of its own: T and P are Next and Previous.
    const char* captions[3]
        = { "Trading Account (&G. P.)", "Pr&ofit && Loss Account  (N. P.)", "&Balance Sheet" };
    auto* categories = new QVBoxLayout(fraCategory);
    // The three radio buttons act as one bound field. Each is paired with the entry of
    // GroupMaster::Categories at the same index, so the captions and that array must keep the same
    // order.
    FieldBinding category { QStringLiteral("Category"), fraCategory, FieldBinding::Kind::Option };
    for (int i = 0; i < 3; ++i) {
        optCategory[size_t(i)] = new QRadioButton(QString::fromLatin1(captions[i]), fraCategory);
        SetControlIndex(optCategory[size_t(i)], QStringLiteral("optCategory"), i);
        categories->addWidget(optCategory[size_t(i)]);
        category.Options.emplace_back(optCategory[size_t(i)], Value(GroupMaster::Categories[size_t(i)]));
    }
    // Radio buttons in one frame exclude each other, and a click cannot uncheck the chosen one.
    // Checking the first at the start means a category is set from then on.
    optCategory[0]->setChecked(true);

    MasterFormProtocol::Options o;
    o.Title = GroupMaster::Title;
    o.Confirm = QStringLiteral("Are You Sure..?");
    o.SearchKind = QStringLiteral("GroupMaster");
    o.CloseAfterSaveKinds = { FromAccountMaster };
    // The category must stay second in this list, because CopyGroupNameToAllCompany reads it as
    // fields_[1].
    Init(GroupMaster::Definition(), txtCode,
        { { QStringLiteral("Name"), txtName }, category,
            { QStringLiteral("MainGroupCode"), txtMainGroupCode } },
        MasterFormProtocol::Variant::HeldRows, o);
    SetRequired({ { txtCode, QStringLiteral("Code Not Entered...") },
        { txtName, QStringLiteral("Name Not Entered...") } });
    // The code's uniqueness is set as a rule of the form and also checked on leaving the box, so a
    // clash shows before the rest is typed.
    SetUniqueKey(QStringLiteral("Code Already Exists..."));
    CheckOnLeave(txtCode, { QStringLiteral("Code Already Exists...") });
    CheckOnLeave(
        txtName, { QStringLiteral("Group Name Already Exists..."), GroupMaster::Title, MsgIcon::Critical });

    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons);

    // Layout: code and name, the category frame beside the main group, the command array.
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Enter Group Code :"), this), 0, 0);
    fields->addWidget(txtCode, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Enter Group Name :"), this), 1, 0);
    fields->addWidget(txtName, 1, 1, 1, 3);
    fields->setColumnStretch(3, 1);
    txtCode->setMaximumWidth(120);
    auto* mainGroup = new QHBoxLayout;
    mainGroup->addWidget(new QLabel(QStringLiteral("Main Group :"), this));
    mainGroup->addWidget(txtMainGroupCode);
    mainGroup->addWidget(txtMainGroupName, 1);
    mainGroup->addWidget(cmdMainGroup);
    txtMainGroupCode->setMaximumWidth(80);
    cmdMainGroup->setFixedWidth(32);
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    const int i = AddProtocolButtons(grid, *protocol_, 6);
    // Exit takes the next cell after the protocol's buttons, in rows of six: an index of 8 would
    // give row 1, column 2, counted from 0.
    grid->addWidget(protocol_->cmdExit, i / 6, i % 6);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(fraCategory);
    layout->addLayout(mainGroup);
    layout->addWidget(buttons);
    resize(560, 330);
    // Tab follows the screen: the category frame stands between the name and the main group.
    SetTabChain({ txtName, optCategory[0], optCategory[1], optCategory[2], cmdMainGroup });

    // Enter: code, name, the trading option; from any option to "...", and the main group
    // lookup on to Save, else Update.
    FieldOrder& keys = protocol_->Keyboard();
    keys.SetOrder({ txtCode, txtName, optCategory[0] });
    for (QRadioButton* opt : optCategory)
        keys.SetEnterStep(opt, [this] { FieldOrder::FocusIfAble(cmdMainGroup); });
    Connect(cmdMainGroup, &QPushButton::clicked, this, [] { Lookup::Show(MainGroupKind); });
    // A choice fills both boxes and then moves on to Save or Update, since the main group is the
    // last field.
    Lookup::RegisterReturn(
        MainGroupKind,
        [this](const Lookup::Choice& c) {
            txtMainGroupCode->setText(c.Code);
            txtMainGroupName->setText(c.Name);
            protocol_->FocusSaveOrUpdate();
        },
        this);

    // Called last, when the fields, rules, buttons and lookup callback are ready.
    protocol_->Open();
}

void frmGroupMaster::ClearForNew()
{
    TableMasterForm::ClearForNew();
    // The main group's name is not a bound field, so without this the name of the group shown
    // before would stay beside a new one.
    txtMainGroupName->clear();
}

void frmGroupMaster::RowShown(const FieldValues& row)
{
    // The row holds only the main group's code; its name is looked up in the open company each
    // time a row is shown.
    txtMainGroupName->setText(GroupMaster::MainGroupName(
        State().CompanyConnection, row.value(QStringLiteral("MainGroupCode")).ToText()));
}

void frmGroupMaster::AfterWriteNew(const Database& db, const Value& key)
{
    // Works on the database handed in, not on State().CompanyConnection. Only a new group is
    // placed; an update does not come through here.
    GroupMaster::PlaceLast(db, key);
}

void frmGroupMaster::AfterSave()
{
    // Opened from the account master's group list, the window closes after the save and the
    // group stays in this company.
    if (State().Params.LookupKind != FromAccountMaster)
        CopyGroupNameToAllCompany();
}

void frmGroupMaster::CopyGroupNameToAllCompany()
{
    // The copy is built from the boxes, not read back from the table, so it must run while they
    // still show the saved group.
    GroupCopy group;
    group.Code = txtCode->text().trimmed();
    group.Name = txtName->text();
    // Index 1 is the category, by its position in the list given to Init.
    group.Category = int(fields_[1].Read().ToInt());
    group.MainGroupCode = txtMainGroupCode->text().trimmed();
    CopyGroupToSameYearCompanies(CopyMasterToSameYearCompanies::OriginOf(State()), group);
}

void frmGroupMaster::ButtonsChanged(bool addState)
{
    // The typed code is entered only for a new group.
    txtCode->setEnabled(addState);
}

QWidget* frmGroupMaster::FirstField()
{
    return txtCode;
}

void frmGroupMaster::ShowReports()
{
    ShowMasterReports(QStringLiteral("GroupMaster"));
}

void frmGroupMaster::OnlineEdit(const QString& code)
{
    GuardUi(GroupMaster::Title, [&] {
        // Finding the group is not a lookup's choice: the lookup kind stays as it was.
        const QString kind = State().Params.LookupKind;
        protocol_->FindChosen(code);
        // AfterSave compares this kind with FromAccountMaster. If the search left another value
        // here, the next save could copy a group that should stay in this company, or fail to copy
        // one.
        State().Params.LookupKind = kind;
        QWidget* frame = FrameOf(this);
        frame->raise();
        frame->activateWindow();
    });
}
