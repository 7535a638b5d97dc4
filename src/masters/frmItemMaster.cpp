/*
 * Builds the item entry form and adds what an item needs beyond its own row: a group chosen by
 * lookup, a picture, placeholder lines and copying to the other companies. On a write the picture
 * is uploaded first, its name travels through the hidden txtImageName into the row, and the photo
 * frame is then told how the write ended. LookupKind in the shared program state is cleared when a
 * group is chosen, so returnKind_ remembers meanwhile that a sale entry asked for the item.
 */
#include "masters/frmItemMaster.h"

#include "common/BoxKeys.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/PhotoFrame.h"
#include "db/ProgramState.h"
#include "masters/ItemCopyHooks.h"
#include "masters/ItemMaster.h"
#include "masters/ShowMasterReports.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

namespace {

const QString ItemMasterTitle = QStringLiteral("Item Master");

// CloseAfterSaveKinds and ClearForNew both use this text, and they must agree for the form to
// return to the sale entry.
const QString SaleEntryItem = QStringLiteral("SaleEntryItem");

QLineEdit* ItemMasterBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Shown, never typed.
void ItemMasterShowOnly(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
}

QPushButton* Button(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);
    return b;
}

} // namespace

frmItemMaster::frmItemMaster()
{
    setObjectName(QStringLiteral("frmItemMaster"));
    setWindowTitle(ItemMasterTitle);

    txtCode = ItemMasterBox(this, "txtCode");
    ItemMasterShowOnly(txtCode);
    txtName = ItemMasterBox(this, "txtName");
    txtGrpCode = ItemMasterBox(this, "txtGrpCode");
    ItemMasterShowOnly(txtGrpCode);
    txtGrpName = ItemMasterBox(this, "txtGrpName");
    ItemMasterShowOnly(txtGrpName);
    cmdGroup = Button(this, QStringLiteral("..."), "cmdGroup");
    txtUnit = ItemMasterBox(this, "txtUnit");
    txtSalRate = ItemMasterBox(this, "txtSalRate");
    txtPurRate = ItemMasterBox(this, "txtPurRate");
    txtOpQty = ItemMasterBox(this, "txtOpQty");
    txtOpPics = ItemMasterBox(this, "txtOpPics");
    txtOpItmWt = ItemMasterBox(this, "txtOpItmWt");
    txtImageName = ItemMasterBox(this, "txtImageName");
    // Never shown: the box only carries the picture's name, so that ImagePath can be bound and
    // written like the other fields.
    txtImageName->hide();
    // None takes a figure below 0; each is named in the refusal.
    for (auto [box, decimals, name] : { std::tuple { txtSalRate, 2, "Sales Rate" },
             { txtPurRate, 2, "Purchase Rate" }, { txtOpQty, 3, "Opening Quantity" },
             { txtOpPics, 0, "Opening Pics" }, { txtOpItmWt, 3, "Opening ItemWt" } }) {
        box->setAccessibleName(QString::fromLatin1(name));
        // A rate keeps a third place typed, as the lines it is proposed to do.
        if (box == txtSalRate || box == txtPurRate)
            MakeRateBox(box, decimals);
        else
            MakeNumericBox(box, decimals);
    }
    for (QLineEdit* box : { txtSalRate, txtPurRate, txtOpQty, txtOpPics, txtOpItmWt })
        box->setAlignment(Qt::AlignRight);

    Photo = new PhotoFrame(QStringLiteral("Item Photo"), PictureStore(QStringLiteral("ItemImages")),
        ItemMasterTitle, 3000, this);
    Photo->KeepChosenAfterWrite = true;
    // These members point at the photo frame's own widgets and can be set only once the frame
    // exists.
    picItem = Photo->pic;
    imgItem = Photo->img;
    lblNA = Photo->lblNA;
    cmdBrowse = Photo->cmdBrowse;
    cmdRemove = Photo->cmdRemove;

    MasterFormProtocol::Options o;
    o.Title = ItemMasterTitle;
    o.EndTitle = ItemMasterTitle;
    o.Confirm = QStringLiteral("Are You Sure..?");
    o.SearchKind = QStringLiteral("ItemMaster");
    // Opened by the sale entry's item lookup: back to the bill once the item is saved.
    o.CloseAfterSaveKinds = { SaleEntryItem };
    using K = FieldBinding::Kind;
    // txtGrpName is left out on purpose: the name belongs to the group's table, so GroupChosen and
    // RowShown fill it and ClearForNew empties it.
    Init(ItemMaster::Table(), txtCode,
        {
            { QStringLiteral("Name"), txtName },
            { QStringLiteral("ItemGroupCode"), txtGrpCode },
            { QStringLiteral("Units"), txtUnit, K::Text, 0, QStringLiteral("Pics") },
            { QStringLiteral("SaleRate"), txtSalRate, K::Number, 2, QStringLiteral("0") },
            { QStringLiteral("PurchaseRate"), txtPurRate, K::Number, 2, QStringLiteral("0") },
            { QStringLiteral("OpQuantity"), txtOpQty, K::Number, 3, QStringLiteral("0") },
            { QStringLiteral("OpPics"), txtOpPics, K::Integer, 0, QStringLiteral("0") },
            { QStringLiteral("OpItmWt"), txtOpItmWt, K::Number, 3, QStringLiteral("0") },
            { QStringLiteral("ImagePath"), txtImageName },
        },
        MasterFormProtocol::Variant::HeldRows, o);
    // The group code box takes no typing, so its check can be met only by choosing a group through
    // the lookup.
    SetRequired({ { txtName, QStringLiteral("Name Not Entered...") },
        { txtUnit, QStringLiteral("Unit Not Entered...") },
        { txtGrpCode, QStringLiteral("Group Not Entered...") } });

    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons);
    cmdSaveAllcmp = Button(buttons, QStringLiteral("Save To All &Company"), "cmdSaveAllcmp");
    auto* buttonGrid = new QGridLayout(buttons);
    buttonGrid->setContentsMargins(0, 0, 0, 0);
    int at = 0;
    for (QPushButton* b : protocol_->cmd)
        if (b) {
            // `at` counts only the buttons that exist, so an empty slot leaves no gap. The seventh
            // button has at = 6 and goes to row 1, column 0. Twelve slots fill rows 0 and 1 at
            // most, which keeps row 2 free for the two buttons below.
            buttonGrid->addWidget(b, at / 6, at % 6);
            ++at;
        }
    buttonGrid->addWidget(cmdSaveAllcmp, 2, 0, 1, 3);
    buttonGrid->addWidget(protocol_->cmdExit, 2, 5);

    auto* fields = new QGridLayout;
    auto label = [&](const QString& text, int row) { fields->addWidget(new QLabel(text, this), row, 0); };
    label(QStringLiteral("Item Code :"), 0);
    fields->addWidget(txtCode, 0, 1);
    label(QStringLiteral("Item Name :"), 1);
    fields->addWidget(txtName, 1, 1);
    label(QStringLiteral("Group Code :"), 2);
    auto* group = new QHBoxLayout;
    group->addWidget(txtGrpCode);
    group->addWidget(cmdGroup);
    fields->addLayout(group, 2, 1);
    label(QStringLiteral("Item Group Name :"), 3);
    fields->addWidget(txtGrpName, 3, 1);
    label(QStringLiteral("Unit :"), 4);
    fields->addWidget(txtUnit, 4, 1);
    label(QStringLiteral("Sales Rate :"), 5);
    fields->addWidget(txtSalRate, 5, 1);
    label(QStringLiteral("Purchase Rate :"), 6);
    fields->addWidget(txtPurRate, 6, 1);
    label(QStringLiteral("Opening Quantity :"), 7);
    fields->addWidget(txtOpQty, 7, 1);
    label(QStringLiteral("Opening Pics:"), 8);
    fields->addWidget(txtOpPics, 8, 1);
    label(QStringLiteral("Opening ItemWt:"), 9);
    fields->addWidget(txtOpItmWt, 9, 1);
    txtName->setMinimumWidth(Twips(4500));
    cmdGroup->setFixedWidth(Twips(450));

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addWidget(Photo, 0, Qt::AlignTop);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(buttons);

    // Tab follows the boxes down the page. The Enter order set below differs: it passes over the
    // unit and takes the opening quantity last.
    setTabOrder(txtName, cmdGroup);
    setTabOrder(cmdGroup, txtUnit);
    setTabOrder(txtUnit, txtSalRate);
    setTabOrder(txtSalRate, txtPurRate);
    setTabOrder(txtPurRate, txtOpQty);
    setTabOrder(txtOpQty, txtOpPics);
    setTabOrder(txtOpPics, txtOpItmWt);

    // Enter: name, group button, sale rate, purchase rate, pieces, weight, quantity, then Save.
    protocol_->Keyboard().SetOrder(
        { txtName, cmdGroup, txtSalRate, txtPurRate, txtOpPics, txtOpItmWt, txtOpQty });

    Connect(cmdGroup, &QPushButton::clicked, this,
        [this] { GuardUi(ItemMasterTitle, [] { Lookup::Show(QStringLiteral("ItemMasterGroup")); }); });
    Connect(cmdSaveAllcmp, &QPushButton::clicked, this,
        [this] { GuardUi(ItemMasterTitle, [this] { CopyItemNameToAllCompany(); }); });
    // The group button opens the lookup under this same kind; the two texts must match for the
    // choice to come back here.
    Lookup::RegisterReturn(
        QStringLiteral("ItemMasterGroup"), [this](const Lookup::Choice& c) { GroupChosen(c.Code); }, this);

    // Comes last because the overridden methods below use the photo frame, the group name box and
    // cmdSaveAllcmp, which must all exist by then.
    protocol_->Open();
}

QString frmItemMaster::CurrentPictureName() const
{
    return Photo->CurrentName();
}

// Reads the group again by its code, so the code and name shown come from one stored row. If no
// row has that code, both boxes keep what they had; the lookup kind is cleared and the focus moves
// on either way.
void frmItemMaster::GroupChosen(const QString& code)
{
    Statement st = State().CompanyConnection.Query(
        QStringLiteral("SELECT Code, Name FROM tbl_ItemGroupMaster WHERE Code = ?"), Value(code.trimmed()));
    if (st.Step()) {
        txtGrpCode->setText(st.GetText(QStringLiteral("Code")));
        txtGrpName->setText(st.GetText(QStringLiteral("Name")));
    }
    State().Params.LookupKind.clear();
    FieldOrder::FocusIfAble(txtSalRate);
}

void frmItemMaster::CopyItemNameToAllCompany()
{
    // Without a current key there is no stored item to copy, and the press ends without a message.
    if (!CheckWriteAccess(ItemMasterTitle) || protocol_->CurrentKey().IsNull())
        return;
    ItemCopyHooks::CopyItemNameToAllCompany(
        CopyMasterToSameYearCompanies::OriginOf(State()), protocol_->CurrentKey());
}

void frmItemMaster::ClearForNew()
{
    // The group lookup takes LookupKind over; the kind that asked for this item is kept here.
    returnKind_ = State().Params.LookupKind == SaleEntryItem ? SaleEntryItem : QString();
    TableMasterForm::ClearForNew();
    // The group name and the picture are not bound fields, so they are cleared here; otherwise the
    // previous item's would stay on show beside an empty entry.
    txtGrpName->clear();
    Photo->ClearPic();
}

Value frmItemMaster::WriteNew(const Database& db)
{
    // The order matters: upload, take the picture's name, then write. The base form fills
    // ImagePath from txtImageName, so a name set after the write would miss the row.
    Photo->Upload();
    txtImageName->setText(Photo->CurrentName());
    return TableMasterForm::WriteNew(db);
}

void frmItemMaster::WriteUpdate(const Database& db, const Value& key)
{
    // Same order as in WriteNew: the name must be in its box before the base form writes the row.
    Photo->Upload();
    txtImageName->setText(Photo->CurrentName());
    TableMasterForm::WriteUpdate(db, key);
}

void frmItemMaster::WriteFailed()
{
    // The row did not land: neither does its picture.
    Photo->WriteFailed();
    // The write had already put the uploaded picture's name into the box, so it is set again from
    // what the photo frame now holds.
    txtImageName->setText(Photo->CurrentName());
}

// Puts back the kind that GroupChosen cleared. Opened from a sale entry, ClearForNew keeps
// "SaleEntryItem", choosing a group empties LookupKind, and here it becomes "SaleEntryItem" again,
// the kind CloseAfterSaveKinds lists. returnKind_ is then emptied so that it counts for one save
// only.
void frmItemMaster::AfterSave()
{
    Photo->WriteDone();
    if (!returnKind_.isEmpty())
        State().Params.LookupKind = returnKind_;
    returnKind_.clear();
}

void frmItemMaster::AfterUpdate()
{
    Photo->WriteDone();
}

void frmItemMaster::ButtonsChanged(bool addState)
{
    // An item still being entered has no stored row to copy, so the button waits until adding is
    // over.
    cmdSaveAllcmp->setEnabled(!addState);
}

void frmItemMaster::ShowReports()
{
    ShowMasterReports(QStringLiteral("ItemMaster"));
}

void frmItemMaster::AfterWriteNew(const Database& db, const Value& key)
{
    // Writes through the `db` it is given, not through State().CompanyConnection, so the lines go
    // the same way as the item's row.
    ItemMaster::WritePlaceholderRows(db, key);
}

void frmItemMaster::AfterWriteDelete(const Database& db, const Value& key)
{
    // Deleting an item also takes its lines out of the sale and purchase tables.
    ItemMaster::DeleteFromSalTrnPurTrn(db, key);
}

void frmItemMaster::RowShown(const FieldValues& row)
{
    // Showing a stored item ends the entry that a lookup had opened, so the remembered kind must
    // not affect a later save.
    returnKind_.clear();
    txtGrpName->setText(
        ItemMaster::GroupName(State().CompanyConnection, row.value(QStringLiteral("ItemGroupCode"))));
    // The row's own picture name stays the current one even when its file is missing, so an
    // update never stores another item's picture.
    Photo->ShowStored(txtImageName->text());
}
