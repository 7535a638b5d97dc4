/*
 * Binds one database table to the boxes of a window and answers the calls of a MasterFormProtocol:
 * reading keys, showing a row, checking rules, writing and deleting. Init has to come first, since
 * it stores the table definition, key box and fields and creates the protocol. The row last read
 * or written stays in shown_ and goes along with updates and deletes, while shownNull_ remembers
 * which columns held NULL. Failed rules travel as message texts, which FieldOfRule turns back into
 * fields. An event filter checks number boxes and chosen others as they are left.
 */
#include "common/TableMasterForm.h"

#include "common/BoxKeys.h"
#include "common/FormHelpers.h"
#include "common/NumberText.h"
#include "db/ProgramState.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

TableMasterForm::TableMasterForm(QWidget* parent)
    : QWidget(parent)
{
}

void TableMasterForm::Init(MasterTable::TableDef def, QLineEdit* keyBox, std::vector<FieldBinding> fields,
    MasterFormProtocol::Variant variant, MasterFormProtocol::Options options)
{
    def_ = std::move(def);
    keyBox_ = keyBox;
    fields_ = std::move(fields);
    protocol_ = new MasterFormProtocol(this, this, variant, std::move(options));
    protocol_->AskBeforeClosing();
    for (const FieldBinding& f : fields_)
        if (QLineEdit* box = NumberBox(f)) {
            box->installEventFilter(this);
            // A whole number takes no point: a place typed would be stored rounded away.
            if (f.Type == FieldBinding::Kind::Integer && IsAmountBox(box))
                MakeAmountKeys(box, KeepsSign(box), 0);
            else if (f.Type == FieldBinding::Kind::Integer)
                RefuseDecimalPoint(box);
        }
}

QLineEdit* TableMasterForm::NumberBox(const FieldBinding& field)
{
    if (field.Type != FieldBinding::Kind::Integer && field.Type != FieldBinding::Kind::Number)
        return nullptr;
    return qobject_cast<QLineEdit*>(field.Widget);
}

QString TableMasterForm::NumberRefusalOf(const QWidget* box) const
{
    for (const FieldBinding& f : fields_)
        if (f.Widget == box && NumberBox(f))
            return NumberRefusal(NumberBox(f)->text());
    return {};
}

MasterTable TableMasterForm::Table() const
{
    // Made anew at each call, so it works over the connection State() holds at that moment; the
    // write methods use the Database handed to them.
    return MasterTable(State().CompanyConnection, def_);
}

void TableMasterForm::SetUniqueName(QWidget* nameField, const QString& message)
{
    uniqueField_ = nameField;
    uniqueMessage_ = message;
}

void TableMasterForm::CheckOnLeave(QLineEdit* box, const MessageRequest& message)
{
    leaveChecks_.emplace_back(box, message);
    box->installEventFilter(this);
}

bool TableMasterForm::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (event->type() != QEvent::FocusOut || checkingLeave_ || !protocol_)
            return QWidget::eventFilter(watched, event);
        // Focus leaving the window (a box shown, another window chosen) is not leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QWidget::eventFilter(watched, event);
        // Leaving for Exit, the question of leaving unsaved decides: a refusal told on the way would
        // drop Exit's click, and Exit pressed again from the box would only tell it again.
        if (protocol_->cmdExit && QApplication::focusWidget() == protocol_->cmdExit)
            return QWidget::eventFilter(watched, event);
        // A number box is read when it is left, never at each key: a message at a key would take the
        // keys typed after it ("1,000" typed fast stored 1). Its text stays for correcting.
        if (const QString refusal = NumberRefusalOf(qobject_cast<QWidget*>(watched)); !refusal.isEmpty()) {
            // The message box and setFocus move the focus again; the flag lets the FocusOut events
            // they cause pass without a second message.
            checkingLeave_ = true;
            MsgBox(refusal, MsgButtons::Ok, MsgIcon::Critical, protocol_->Texts().Title);
            static_cast<QWidget*>(watched)->setFocus(Qt::OtherFocusReason);
            checkingLeave_ = false;
            return QWidget::eventFilter(watched, event);
        }
        // Past this point only new entries are checked: a saved row would find its own key or name
        // in the table.
        if (!protocol_->IsAddState())
            return QWidget::eventFilter(watched, event);
        for (const auto& [box, message] : leaveChecks_) {
            if (box != watched)
                continue;
            const QString text = box->text().trimmed();
            if (text.isEmpty())
                break;
            checkingLeave_ = true;
            GuardUi(protocol_->Texts().Title, [&] {
                const MasterTable table = Table();
                if (table.Keys().empty())
                    return;
                // No key to exclude is given for the name, as a new entry has no row of its own
                // yet.
                const bool taken
                    = box == keyBox_ ? table.Exists(Value(text)) : table.NameTaken(text, Value());
                if (!taken)
                    return;
                MsgBox(message.Text, message.Buttons, message.Icon, message.Title);
                box->setFocus(Qt::OtherFocusReason);
            });
            checkingLeave_ = false;
            break;
        }
        return QWidget::eventFilter(watched, event);
    });
}

std::vector<Value> TableMasterForm::ReadKeys()
{
    return Table().Keys();
}

void TableMasterForm::ClearForNew()
{
    keyBox_->clear();
    for (const FieldBinding& f : fields_)
        f.Clear();
    // With the last record's NULL marks left in place, a box of the new entry that reads the same
    // text would be written as NULL.
    shown_.clear();
    shownNull_.clear();
}

void TableMasterForm::ShowRecord(const Value& key)
{
    const auto row = Table().Read(key);
    // A key whose row is gone leaves the boxes and shown_ as they were.
    if (!row)
        return;
    shown_ = *row;
    keyBox_->setText(KeyText(row->value(def_.KeyColumn)));
    for (const FieldBinding& f : fields_)
        f.Write(row->value(f.Column));
    // RowShown may change what the fields hold, so the NULL texts are taken after it; taken
    // before, a field the user never touched could fail to match and lose its NULL.
    RowShown(*row);
    shownNull_.clear();
    for (const FieldBinding& f : fields_)
        if (row->contains(f.Column) && row->value(f.Column).IsNull())
            shownNull_[f.Column] = f.Read().ToText();
}

QString TableMasterForm::KeyBoxText() const
{
    return keyBox_->text();
}

void TableMasterForm::SetKeyBox(const Value& key)
{
    keyBox_->setText(KeyText(key));
}

FieldValues TableMasterForm::FieldsToValues() const
{
    FieldValues values;
    for (const FieldBinding& f : fields_)
        if (const auto v = f.Stored()) {
            // If a NULL column left its box reading "0", an untouched "0" goes back as NULL, while
            // a typed "5" differs from the remembered text and is written as it stands.
            const auto null = shownNull_.find(f.Column);
            values.insert(f.Column, null != shownNull_.end() && v->ToText() == null->second ? Value() : *v);
        }
    return values;
}

QString TableMasterForm::TextOf(QWidget* field) const
{
    for (const FieldBinding& f : fields_)
        if (f.Widget == field)
            return f.Read().ToText().trimmed();
    // A widget bound to no column is read only if it is a line edit; another kind gives an empty
    // text and so fails a required rule.
    if (auto* box = qobject_cast<QLineEdit*>(field))
        return box->text().trimmed();
    return {};
}

// Finds the field by comparing message texts in a fixed order, so two rules sharing one text lead
// to the first. Refusals are worked out again from the boxes, which must still hold what
// CheckRules saw. The message must not be empty, as a box in order gives an empty refusal and
// would match.
QWidget* TableMasterForm::FieldOfRule(const QString& message)
{
    for (const Required& r : required_)
        if (r.Message == message)
            return r.Field;
    for (const FieldBinding& f : fields_)
        if (NumberBox(f) && NumberRefusalOf(f.Widget) == message)
            return f.Widget;
    for (const FieldBinding& f : fields_)
        if (auto* box = qobject_cast<QLineEdit*>(f.Widget); box && HeldNegativeRefusal(box) == message)
            return box;
    if (uniqueField_ && message == uniqueMessage_)
        return uniqueField_;
    if (!keyTaken_.isEmpty() && message == keyTaken_)
        return keyBox_;
    return nullptr;
}

QStringList TableMasterForm::CheckRules()
{
    QStringList failed;
    for (const Required& r : required_)
        if (TextOf(r.Field).isEmpty())
            failed << r.Message;
    if (uniqueField_) {
        const QString name = TextOf(uniqueField_);
        // The entry's own key is excluded, so saving a row under its unchanged name does not count
        // as taken.
        const Value exclude
            = keyBox_->text().trimmed().isEmpty() ? Value() : Value(keyBox_->text().trimmed());
        if (!name.isEmpty() && Table().NameTaken(name, exclude))
            failed << uniqueMessage_;
    }
    // A typed key another workstation took since it was typed (asked again under the write lock).
    if (def_.TextKey && !keyTaken_.isEmpty() && protocol_ && protocol_->IsAddState()) {
        const QString key = keyBox_->text().trimmed();
        if (!key.isEmpty() && Table().Exists(Value(key)))
            failed << keyTaken_;
    }
    // A number box holding no number is refused as it is, never stored as the number it starts with.
    for (const FieldBinding& f : fields_)
        if (const QString refusal = NumberRefusalOf(f.Widget); !refusal.isEmpty())
            failed << refusal;
    // A figure below 0 left in a box that takes none, as leaving the box refuses it.
    for (const FieldBinding& f : fields_)
        if (auto* box = qobject_cast<QLineEdit*>(f.Widget))
            if (const QString refusal = HeldNegativeRefusal(box); !refusal.isEmpty())
                failed << refusal;
    ExtraRules(failed);
    return failed;
}

Value TableMasterForm::WriteNew(const Database& db)
{
    MasterTable table(db, def_);
    FieldValues values = FieldsToValues();
    for (auto it = fixed_.begin(); it != fixed_.end(); ++it)
        values.insert(it.key(), it.value());
    // The key goes in last, after fields and fixed values, so that neither replaces it. A typed
    // key comes from the box; otherwise DrawKey supplies one over the same db.
    const Value key = def_.TextKey ? Value(keyBox_->text().trimmed()) : table.DrawKey();
    values.insert(def_.KeyColumn, key);
    table.Insert(values);
    AfterWriteNew(db, key);
    // Read after AfterWriteNew, so shown_ also holds what that hook changed in the row; if nothing
    // is read back, the written values stand in.
    shown_ = table.Read(key).value_or(values);
    return key;
}

void TableMasterForm::WriteUpdate(const Database& db, const Value& key)
{
    MasterTable table(db, def_);
    FieldValues values = FieldsToValues();
    if (def_.TextKey)
        values.insert(def_.KeyColumn, Value(keyBox_->text().trimmed()));
    table.Update(key, shown_, values);
    AfterWriteUpdate(db, key);
    // A typed key may change: with "A1" retyped as "A2", Update and AfterWriteUpdate get A1, and
    // the row is read back under A2.
    const Value now = def_.TextKey ? values.value(def_.KeyColumn) : key;
    shown_ = table.Read(now).value_or(values);
}

void TableMasterForm::WriteDelete(const Database& db, const Value& key)
{
    MasterTable(db, def_).Delete(key, shown_);
    AfterWriteDelete(db, key);
}

QStringList TableMasterForm::FailedGuards(const Value& key)
{
    return Table().FailedGuards(key);
}

QWidget* TableMasterForm::FirstField()
{
    // The order of the fields given to Init decides; the key box counts only if it is also bound
    // as a field.
    for (const FieldBinding& f : fields_)
        if (f.Widget && f.Widget->isEnabled())
            return f.Widget;
    return nullptr;
}
