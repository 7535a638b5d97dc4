#include "common/EntryFormMembers.h"

#include "db/ProgramState.h"

#include <QLineEdit>

QString EntryFormMembers::KeyBoxText() const
{
    return keyBox_->text();
}

void EntryFormMembers::SetKeyBox(const Value& key)
{
    keyBox_->setText(KeyText(key));
    KeyBoxSet();
}

void EntryFormMembers::AfterUpdate()
{
    ShowRecord(ShownKey(keyBox_->text()));
}

const Database& EntryFormMembers::CompanyDb()
{
    return State().CompanyConnection;
}
