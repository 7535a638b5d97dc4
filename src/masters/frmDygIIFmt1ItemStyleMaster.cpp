/*
 * Edits one rate per item and style pair: both halves of the pair are picked from lookup lists and
 * the rate is typed. The constructor makes the boxes, binds the codes and the rate to columns,
 * registers the lookup callbacks and opens the protocol last. The names beside the codes are not
 * bound: a lookup choice fills them, RowShown finds them again for a stored row and ClearForNew
 * empties them. ExtraRules takes filled names as the sign that a pair is chosen before it looks
 * for a duplicate.
 */
#include "masters/frmDygIIFmt1ItemStyleMaster.h"
#include "common/GuardedSlots.h"
#include "common/NumberText.h"

#include "common/BoxKeys.h"
#include "common/FieldOrder.h"
#include "common/Lookup.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "masters/ItemStyleMaster.h"
#include "masters/ShowMasterReports.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each kind is used twice, in Lookup::Show and in RegisterReturn; the two must match for a choice
// to come back to its own boxes.
const QString ItemKind = QStringLiteral("DygIIFmt1ItemStyleMasterItem");
const QString StyleKind = QStringLiteral("DygIIFmt1ItemStyleMasterStyle");
} // namespace

frmDygIIFmt1ItemStyleMaster::frmDygIIFmt1ItemStyleMaster()
    : lblTitle(new QLabel(QStringLiteral("Item - Style Master"), this))
    , txtSrNo(new QLineEdit(this))
    , txtItemCode(new QLineEdit(this))
    , txtItemName(new QLineEdit(this))
    , cmdGetItemName(new QPushButton(QStringLiteral("..."), this))
    , txtStyleCode(new QLineEdit(this))
    , txtStyleName(new QLineEdit(this))
    , cmdGetStyleName(new QPushButton(QStringLiteral("..."), this))
    , txtSaleRate(new QLineEdit(this))
{
    using P = MasterFormProtocol;
    const QString title = QStringLiteral("Item - Style Master");
    setObjectName(QStringLiteral("frmDygIIFmt1ItemStyleMaster"));
    setWindowTitle(QStringLiteral("Item - Wash Master"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont heading = lblTitle->font();
    heading.setBold(true);
    // The size is relative to the label's own font: 10 points become 13.
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lblTitle->setFont(heading);
    for (auto [box, name] : { std::pair { txtSrNo, "txtSrNo" }, std::pair { txtItemCode, "txtItemCode" },
             std::pair { txtItemName, "txtItemName" }, std::pair { txtStyleCode, "txtStyleCode" },
             std::pair { txtStyleName, "txtStyleName" }, std::pair { txtSaleRate, "txtSaleRate" } }) {
        box->setObjectName(QString::fromLatin1(name));
        // Only the rate is typed: the rest come from the lookups and the stored row.
        if (box != txtSaleRate)
            box->setEnabled(false);
    }
    cmdGetItemName->setObjectName(QStringLiteral("cmdGetItemName"));
    cmdGetStyleName->setObjectName(QStringLiteral("cmdGetStyleName"));
    for (QPushButton* b : { cmdGetItemName, cmdGetStyleName }) {
        // Lets Enter press the button while it has the focus, so the lists open without the mouse.
        b->setAutoDefault(true);
        b->setFixedWidth(Twips(450));
    }
    txtSaleRate->setAccessibleName(QStringLiteral("Jobworks Rate"));
    MakeKeyFilteredRateBox(txtSaleRate);
    txtSaleRate->setAlignment(Qt::AlignRight);
    for (QLineEdit* code : { txtSrNo, txtItemCode, txtStyleCode, txtSaleRate })
        code->setMaximumWidth(Twips(1500));
    txtItemName->setMinimumWidth(Twips(3600));
    txtStyleName->setMinimumWidth(Twips(3600));

    P::Options o;
    o.Title = title;
    o.Confirm = QStringLiteral("Are You Sure?");
    o.FirstRecord = QStringLiteral("You are already on the first record...");
    o.LastRecord = QStringLiteral("You are already on the last record...");
    o.NothingToDeleteOnNo = true;
    o.UnsavedWhenSaveEnabled = true;
    using K = FieldBinding::Kind;
    // The item and style names are left out of the bindings, as they are only display text found
    // from the codes.
    Init(ItemStyleMaster::Table(), txtSrNo,
        { { QStringLiteral("ItemCode"), txtItemCode, K::Integer },
            { QStringLiteral("StyleCode"), txtStyleCode, K::Integer },
            { QStringLiteral("SaleRate"), txtSaleRate, K::Number, 2 } },
        P::Variant::KeyList, o);
    // The rules test the name boxes, not the codes. A row whose item is gone shows an empty name,
    // so it counts as not entered until an item is picked again.
    SetRequired({ { txtItemName, QStringLiteral("Item Name Not Entered...") },
        { txtStyleName, QStringLiteral("Style Name Not Entered...") } });

    // The captions and the Search action have to be changed before CreateButtons, which is given
    // this set.
    auto defs = P::DefaultButtons();
    defs[P::Previous].Caption = QStringLiteral("&Prevs");
    defs[P::Next].Caption = QStringLiteral("N&ext"); // N is New's
    // Search opens the reports here instead of a lookup list, so no SearchKind is set in the
    // options.
    defs[P::Search].Action = [this] { ShowReports(); };
    protocol_->CreateButtons(this, defs);

    Connect(cmdGetItemName, &QPushButton::clicked, this, [] { Lookup::Show(ItemKind); });
    Connect(cmdGetStyleName, &QPushButton::clicked, this, [] { Lookup::Show(StyleKind); });
    // Code and name are written together so that they stay in step. The focus then moves along the
    // entry path: item button, style button, rate.
    Lookup::RegisterReturn(
        ItemKind,
        [this](const Lookup::Choice& c) {
            txtItemCode->setText(c.Code);
            txtItemName->setText(c.Name);
            FieldOrder::FocusIfAble(cmdGetStyleName);
        },
        this);
    Lookup::RegisterReturn(
        StyleKind,
        [this](const Lookup::Choice& c) {
            txtStyleCode->setText(c.Code);
            txtStyleName->setText(c.Name);
            FieldOrder::FocusIfAble(txtSaleRate);
        },
        this);

    auto* fields = new QGridLayout;
    auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
    fields->addWidget(label("Serial Number :"), 0, 0);
    fields->addWidget(txtSrNo, 0, 1);
    fields->addWidget(label("Item Code :"), 1, 0);
    fields->addWidget(txtItemCode, 1, 1);
    fields->addWidget(label("Item Name :"), 1, 2);
    fields->addWidget(txtItemName, 1, 3);
    fields->addWidget(cmdGetItemName, 1, 4);
    fields->addWidget(label("Style Code :"), 2, 0);
    fields->addWidget(txtStyleCode, 2, 1);
    fields->addWidget(label("Wash Name :"), 2, 2);
    fields->addWidget(txtStyleName, 2, 3);
    fields->addWidget(cmdGetStyleName, 2, 4);
    fields->addWidget(label("Jobworks Rate :"), 3, 0);
    fields->addWidget(txtSaleRate, 3, 1);
    // Spare width goes to the column that holds the two names.
    fields->setColumnStretch(3, 1);

    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addLayout(fields);
    AddMasterButtonRows(page, this, *protocol_);

    // This window paints no focus colour; Enter in the rate goes on to Save, else Update.
    protocol_->Keyboard().SetColouring(false);
    protocol_->Keyboard().SetOrder({ txtSaleRate });
    // Tab takes the same path as the focus after each choice. The code and name boxes are disabled
    // and cannot take the focus.
    setTabOrder(cmdGetItemName, cmdGetStyleName);
    setTabOrder(cmdGetStyleName, txtSaleRate);
    // Open comes last, when the bindings, rules, buttons, callbacks and key order are in place.
    protocol_->Open();
}

void frmDygIIFmt1ItemStyleMaster::ClearForNew()
{
    // The names are not among the bound fields, so they need clearing here. A name left from the
    // row before would satisfy the required rule and let ExtraRules test a pair nobody chose.
    TableMasterForm::ClearForNew();
    txtItemName->clear();
    txtStyleName->clear();
}

QWidget* frmDygIIFmt1ItemStyleMaster::FirstField()
{
    // Entry starts on the item button because the serial and code boxes are disabled.
    return cmdGetItemName;
}

void frmDygIIFmt1ItemStyleMaster::ShowReports()
{
    ShowMasterReports(QStringLiteral("DygIIFmt1ItemStyleMaster"));
}

// Adds its message to the list rather than showing it. The early return leaves a missing name to
// the required rules.
void frmDygIIFmt1ItemStyleMaster::ExtraRules(QStringList& failed)
{
    // The pair is tested only when both are chosen; under the write lock again at Save.
    if (TextOf(txtItemName).isEmpty() || TextOf(txtStyleName).isEmpty())
        return;
    const QString serial = txtSrNo->text().trimmed();
    auto number = [](const QLineEdit* box) { return Value(int64_t(CodeNumber(box->text()))); };
    // The last argument identifies the row being edited: with 7 in the serial box, 7 is passed, so
    // row 7 can be told apart from another row with the same pair. An empty serial box passes an
    // empty Value.
    if (ItemStyleMaster::PairTaken(State().CompanyConnection, number(txtItemCode), number(txtStyleCode),
            serial.isEmpty() ? Value() : number(txtSrNo)))
        failed << QStringLiteral("Rate For This Item and Style Already Exists...");
}

void frmDygIIFmt1ItemStyleMaster::RowShown(const FieldValues& row)
{
    // A row whose item or job type is gone shows no name rather than another row's.
    const Database& db = State().CompanyConnection;
    // The names are found from the codes in the row handed over, not from the text in the boxes.
    txtItemName->setText(ItemStyleMaster::ItemName(db, row.value(QStringLiteral("ItemCode"))));
    txtStyleName->setText(ItemStyleMaster::StyleName(db, row.value(QStringLiteral("StyleCode"))));
}
