/*
 * Edits the firms through a form of plain text boxes and leaves the record handling to the shared
 * table form. The constructor makes the boxes, binds seven of them to columns with the code as key
 * box, adds the rules for the name, creates the buttons and then calls Open. Beyond that, the
 * class only supplies the report list.
 */
#include "masters/frmFirmMaster.h"

#include "common/BoxKeys.h"
#include "common/FieldOrder.h"
#include "common/WindowParts.h"
#include "masters/FirmMaster.h"
#include "masters/ShowMasterReports.h"
#include "platform/Twips.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmFirmMaster::frmFirmMaster()
{
    const QString title = QStringLiteral("Firm Master");
    setObjectName(QStringLiteral("frmFirmMaster"));
    setWindowTitle(title);
    auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    txtCode = box("txtCode");
    // The code is shown but cannot be typed or reached by Tab or mouse click, so entry starts at
    // the name.
    txtCode->setReadOnly(true);
    txtCode->setFocusPolicy(Qt::NoFocus);
    txtName = box("txtName");
    txtAdd1 = box("txtAdd1");
    txtAdd2 = box("txtAdd2");
    txtAdd3 = box("txtAdd3");
    txtCity = box("txtCity");
    txtPhone = box("txtPhone");
    txtFirmcode = box("txtFirmcode");
    // The firm code box is left out of this loop on purpose: its letters keep their case.
    for (QLineEdit* e : { txtName, txtAdd1, txtAdd2, txtAdd3, txtCity, txtPhone })
        MakeUpperCaseBox(e);
    txtName->setMinimumWidth(Twips(4500));

    MasterFormProtocol::Options o;
    o.Title = title;
    o.NothingToDeleteOnNo = true;
    o.Unsaved = QStringLiteral("Want To Continue Without Saving...?");
    o.SearchKind = QStringLiteral("LoomsFirmMaster");
    Init(FirmMaster::Table(), txtCode,
        { { QStringLiteral("Name"), txtName }, { QStringLiteral("Add1"), txtAdd1 },
            { QStringLiteral("Add2"), txtAdd2 }, { QStringLiteral("Add3"), txtAdd3 },
            { QStringLiteral("City"), txtCity }, { QStringLiteral("Phone"), txtPhone },
            { QStringLiteral("Firmcode"), txtFirmcode } },
        MasterFormProtocol::Variant::HeldRows, o);
    SetRequired({ { txtName, QStringLiteral("Name Not Entered...") } });
    SetUniqueName(txtName, QStringLiteral("This Name Already Exists..."));

    // Captions are changed on this copy before CreateButtons receives it.
    auto defs = MasterFormProtocol::DefaultButtons();
    defs[MasterFormProtocol::Next].Caption = QStringLiteral("N&ext"); // N is New's
    protocol_->CreateButtons(this, defs);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Code :"), txtCode);
    fields->addRow(QStringLiteral("Name :"), txtName);
    fields->addRow(QStringLiteral("Address :"), txtAdd1);
    fields->addRow(QString(), txtAdd2);
    fields->addRow(QString(), txtAdd3);
    fields->addRow(QStringLiteral("City :"), txtCity);
    fields->addRow(QStringLiteral("Phone :"), txtPhone);
    fields->addRow(QStringLiteral("Firm Code :"), txtFirmcode);

    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    AddMasterButtonRows(page, this, *protocol_);

    // The firm code is not in this key order; the next line places it after the phone for Tab.
    protocol_->Keyboard().SetOrder({ txtName, txtAdd1, txtAdd2, txtAdd3, txtCity, txtPhone });
    setTabOrder(txtPhone, txtFirmcode);
    // Opened last, once bindings, rules and buttons exist.
    protocol_->Open();
}

void frmFirmMaster::ShowReports()
{
    ShowMasterReports(QStringLiteral("LoomsFirmMaster"));
}
