/*
 * Builds a master window with a code and a name from the settings in a CodeNameMasterDef. The
 * constructor makes only the two boxes and their grid, which leaves room to add rows to fields
 * before Build is called. Build then binds the boxes to the table, sets the rules, creates and
 * frames the buttons, and opens the form. Afterwards the protocol object runs the buttons, while
 * ShowReports and FailedGuards add what the definition asks for.
 */
#include "masters/CodeNameMasterForm.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "masters/ShowMasterReports.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CodeNameMasterForm::CodeNameMasterForm(const CodeNameMasterDef& def)
    : txtCode(new QLineEdit(this))
    , txtName(new QLineEdit(this))
    , fields(new QGridLayout)
    , def_(def)
{
    setObjectName(def.Form);
    setWindowTitle(def.Caption);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtName->setObjectName(QStringLiteral("txtName"));
    // The code is displayed here, not typed in.
    txtCode->setEnabled(false);
    fields->addWidget(new QLabel(def.CodeLabel, this), 0, 0);
    fields->addWidget(txtCode, 0, 1);
    fields->addWidget(new QLabel(def.NameLabel, this), 1, 0);
    // The name spans columns 1 to 3 and column 3 takes the spare width, so the name box grows with
    // the window while the code box is held to 90 pixels.
    fields->addWidget(txtName, 1, 1, 1, 3);
    fields->setColumnStretch(3, 1);
    txtCode->setMaximumWidth(90);
}

void CodeNameMasterForm::Build(std::vector<FieldBinding> more)
{
    using P = MasterFormProtocol;
    P::Options o;
    o.Title = def_.Title;
    o.ValidationTitle = def_.ValidationTitle;
    o.EndTitle = def_.EndTitle;
    o.NothingToDeleteOnNo = def_.NothingToDeleteOnNo;
    // KeyList decides two things that belong together: this option and the protocol variant given
    // to Init below.
    o.UnsavedWhenSaveEnabled = def_.KeyList;
    o.SearchKind = def_.SearchKind;
    o.Confirm = def_.Confirm;
    o.FirstRecord = def_.FirstRecord;
    o.LastRecord = def_.LastRecord;
    std::vector<FieldBinding> bound { { QStringLiteral("Name"), txtName } };
    std::vector<QWidget*> order { txtName };
    for (FieldBinding& f : more) {
        // The widget is noted before the binding is moved away. The order of the extra bindings is
        // thus also their keyboard order, after the name.
        order.push_back(f.Widget);
        bound.push_back(std::move(f));
    }
    Init(def_.Table, txtCode, std::move(bound), def_.KeyList ? P::Variant::KeyList : P::Variant::HeldRows, o);
    SetRequired({ { txtName, def_.NameRequired } });
    if (def_.UniqueName)
        SetUniqueName(txtName, def_.NameTaken);

    auto defs = P::DefaultButtons();
    defs[P::Previous].Caption = def_.PreviousCaption;
    defs[P::Reports].Inert = def_.ReportKind.isEmpty();
    if (def_.TreeButton) {
        defs[P::Extra].Present = true;
        defs[P::Extra].Caption = QStringLiteral("Tr&ee");
        defs[P::Extra].Inert = true;
    }
    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons, defs);

    // The command array in its frames, under the boxes.
    auto frame = [&](const QString& caption, std::initializer_list<QPushButton*> members) {
        auto* box = new QGroupBox(caption, buttons);
        auto* row = new QHBoxLayout(box);
        // A null entry is skipped, so a button that was not created leaves no gap in its frame.
        for (QPushButton* b : members)
            if (b)
                row->addWidget(b);
        return box;
    };
    auto& c = protocol_->cmd;
    auto* frames = new QGridLayout(buttons);
    frames->setContentsMargins(0, 0, 0, 0);
    frames->addWidget(frame(QStringLiteral("Entries"),
                          { c[P::New], c[P::Save], c[P::Update], c[P::Delete], c[P::Refresh] }),
        0, 0);
    // Spans two columns, to sit above both Search and Exit in the next row.
    frames->addWidget(frame(QStringLiteral("Reports"), { c[P::Reports], c[P::Extra] }), 0, 1, 1, 2);
    frames->addWidget(
        frame(QStringLiteral("Preview"), { c[P::Previous], c[P::Next], c[P::First], c[P::Last] }), 1, 0);
    frames->addWidget(frame(QStringLiteral("Search"), { c[P::Search] }), 1, 1);
    frames->addWidget(frame(QStringLiteral("Exit"), { protocol_->cmdExit }), 1, 2);
    auto* layout = new QVBoxLayout(this);
    if (!def_.TitleLabel.isEmpty()) {
        lblTitle = new QLabel(def_.TitleLabel, this);
        lblTitle->setObjectName(QStringLiteral("lblTitle"));
        lblTitle->setAlignment(Qt::AlignCenter);
        QFont bold = lblTitle->font();
        bold.setBold(true);
        // Scaled from the label's own font: 10 points become 13.
        bold.setPointSizeF(bold.pointSizeF() * 1.3);
        lblTitle->setFont(bold);
        layout->addWidget(lblTitle);
    }
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addWidget(buttons);

    protocol_->Keyboard().SetOrder(order);
    // Comes last, when the bindings, rules, buttons and key order are all in place.
    protocol_->Open();
}

void CodeNameMasterForm::ShowReports()
{
    // Build makes the Reports button inert on the same condition; this test also covers a call
    // that does not come from the button.
    if (def_.ReportKind.isEmpty())
        return;
    ShowMasterReports(def_.ReportKind);
}

QStringList CodeNameMasterForm::FailedGuards(const Value& key)
{
    QStringList failed = TableMasterForm::FailedGuards(key);
    // A ReservedKey of 0 means that no key is reserved. With 5, deleting key 5 puts the reserved
    // reason ahead of the guards already found, while a null key skips the test.
    if (def_.ReservedKey != 0 && !key.IsNull() && key.ToInt() == def_.ReservedKey)
        failed.prepend(def_.ReservedReason);
    return failed;
}
