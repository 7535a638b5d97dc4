/*
 * Carries keys between the key box and the entry shown, and builds the protocol and button box of
 * the entry windows. The window must have made keyBox_ before a key is read or set.
 */
#include "common/EntryFormMembers.h"

#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Recordset.h"

#include <QLineEdit>
#include <QWidget>

QString EntryFormMembers::KeyBoxText() const
{
    return keyBox_->text();
}

void EntryFormMembers::SetKeyBox(const Value& key)
{
    keyBox_->setText(KeyText(key));
    // Called after the text is in, so an override already reads the new key.
    KeyBoxSet();
}

void EntryFormMembers::AfterUpdate()
{
    ShowRecord(ShownKey(keyBox_->text()));
}

void EntryFormMembers::TellAfterUpdate(const QString& notice, const QString& title)
{
    if (!notice.isEmpty())
        MsgBox(notice, MsgButtons::Ok, MsgIcon::Information, title);
}

const QString& EntryFormMembers::MessageSeparator()
{
    return State().MessageSeparator;
}

const CompanyContext& EntryFormMembers::OpenCompany()
{
    return State().Company;
}

const Database& EntryFormMembers::CompanyDb()
{
    return State().CompanyConnection;
}

QWidget* EntryFormMembers::MakeEntryProtocol(QWidget* form, const MasterFormProtocol::Options& options,
    std::array<MasterFormProtocol::ButtonDef, 12> buttons)
{
    protocol_ = new MasterFormProtocol(form, this, MasterFormProtocol::Variant::KeyList, options);
    protocol_->AskBeforeClosing();
    // The array is this call's own copy, so the default buttons keep their Search action.
    buttons[MasterFormProtocol::Search].Action = [this] { ShowReports(); };
    auto* box = new QWidget(form);
    protocol_->CreateButtons(box, buttons);
    return box;
}
