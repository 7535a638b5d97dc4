/*
 * Sets up the item group form on top of the shared table form: one typed field, the name, beside a
 * code that is only shown. The constructor describes the table, the checks and the buttons to the
 * protocol, lays the buttons out in captioned frames and opens the form. After a save, the current
 * group is handed on for copying into the companies of the same year.
 */
#include "masters/frmItemGroupMaster.h"

#include "common/FieldOrder.h"
#include "db/ProgramState.h"
#include "masters/ItemCopyHooks.h"
#include "masters/ItemGroupMaster.h"
#include "masters/ShowMasterReports.h"
#include "platform/Twips.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Takes buttons that already exist and makes them children of the new frame, left to right in the
// order given.
QGroupBox* Frame(QWidget* parent, const QString& caption, std::initializer_list<QPushButton*> buttons)
{
    auto* frame = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(frame);
    for (QPushButton* b : buttons) {
        b->setParent(frame);
        row->addWidget(b);
    }
    return frame;
}

} // namespace

frmItemGroupMaster::frmItemGroupMaster()
{
    const QString title = QStringLiteral("Item Group Master");
    setObjectName(QStringLiteral("frmItemGroupMaster"));
    setWindowTitle(title);
    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setReadOnly(true);
    // Keeps Tab and mouse clicks from putting the cursor into a box that takes no typing.
    txtCode->setFocusPolicy(Qt::NoFocus);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMinimumWidth(Twips(4500));

    MasterFormProtocol::Options o;
    o.Title = title;
    o.NothingToDeleteOnNo = true;
    o.SearchKind = QStringLiteral("ItemGroupMaster");
    Init(ItemGroupMaster::Table(), txtCode, { { QStringLiteral("Name"), txtName } },
        MasterFormProtocol::Variant::HeldRows, o);
    SetRequired({ { txtName, QStringLiteral("Name Not Entered...") } });
    SetUniqueName(txtName, QStringLiteral("This Name Already Exists..."));

    // The frames below take their buttons from `cmd`, so the buttons must be created first.
    protocol_->CreateButtons(this);
    using P = MasterFormProtocol;
    auto& cmd = protocol_->cmd;
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Code :"), txtCode);
    fields->addRow(QStringLiteral("Item Group Name :"), txtName);
    auto* grid = new QGridLayout(this);
    grid->addLayout(fields, 0, 0, 1, 3);
    grid->addWidget(Frame(this, QStringLiteral("Search"), { cmd[P::Search] }), 1, 0);
    grid->addWidget(Frame(this, QStringLiteral("Entries"),
                        { cmd[P::New], cmd[P::Save], cmd[P::Update], cmd[P::Delete], cmd[P::Refresh] }),
        1, 1);
    grid->addWidget(Frame(this, QStringLiteral("Reports"), { cmd[P::Reports] }), 1, 2);
    grid->addWidget(Frame(this, QStringLiteral("Preview"),
                        { cmd[P::First], cmd[P::Previous], cmd[P::Next], cmd[P::Last] }),
        2, 0, 1, 2);
    grid->addWidget(Frame(this, QStringLiteral("Exit"), { protocol_->cmdExit }), 2, 2);

    protocol_->Keyboard().SetOrder({ txtName });
    // Comes last, when the fields, checks, buttons and key order are all in place.
    protocol_->Open();
}

void frmItemGroupMaster::CopyItemGroupToAllCompany()
{
    // The group is named by the protocol's current key, not by the text in the boxes.
    ItemCopyHooks::CopyItemGroupToAllCompany(
        CopyMasterToSameYearCompanies::OriginOf(State()), protocol_->CurrentKey());
}

void frmItemGroupMaster::AfterSave()
{
    CopyItemGroupToAllCompany();
}

void frmItemGroupMaster::ShowReports()
{
    ShowMasterReports(QStringLiteral("ItemGroupMaster"));
}
