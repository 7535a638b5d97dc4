#pragma once

#include <map>

#include "common/FieldBinding.h"
#include "common/MasterFormProtocol.h"
#include "db/MasterTable.h"
#include "platform/Dialogs.h"

#include <QWidget>
#include <vector>

class QLineEdit;

// A master window over one table: it supplies its table, key box, fields, rules and texts, and
// this base does the protocol's reading and writing. Derived windows build their widgets, then
// call Init(...) and Open().
class TableMasterForm : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    // A field that must not be empty, and its message ("Name Not Entered...").
    struct Required {
        QWidget* Field;
        QString Message;
    };

    explicit TableMasterForm(QWidget* parent = nullptr);

    // The protocol's members, for the lookup dialog and other windows.
    MasterFormProtocol& Protocol() { return *protocol_; }
    void FindRecord(const QString& tag) { protocol_->FindRecord(tag); }
    QString Tag;
    // The table the window keeps, its keys and its delete guards.
    const MasterTable::TableDef& Definition() const { return def_; }
    // The window's fields, each tied to its column.
    const std::vector<FieldBinding>& Fields() const { return fields_; }

    // MasterFormHost
    std::vector<Value> ReadKeys() override;
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QString KeyBoxText() const override;
    void SetKeyBox(const Value& key) override;
    QStringList CheckRules() override;
    QWidget* FieldOfRule(const QString& message) override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteDelete(const Database& db, const Value& key) override;
    QStringList FailedGuards(const Value& key) override;
    QWidget* FirstField() override;

protected:
    // Table, key box and the fields bound to columns; the key box shows the key (typed when the
    // table's keys are typed texts).
    void Init(MasterTable::TableDef def, QLineEdit* keyBox, std::vector<FieldBinding> fields,
        MasterFormProtocol::Variant variant, MasterFormProtocol::Options options);
    // Rules: fields that must be filled, then a unique name. A field stored as a number is also
    // checked to hold one, when its box is left and by the rules; a box that takes no figure below
    // 0 (MakeAmountKeys) is checked by the rules as its leaving checks it.
    void SetRequired(std::vector<Required> required) { required_ = std::move(required); }
    void SetUniqueName(QWidget* nameField, const QString& message);
    // Typed keys: a new entry whose key is already in the table (taken meanwhile at another
    // workstation) fails validation with this message ("Code Already Exists...").
    void SetUniqueKey(const QString& message) { keyTaken_ = message; }
    // Typed codes and names checked as the box loses the focus, in the add state while the table
    // has rows: the key box against the keys, another box against the names. When taken, the
    // message is shown and the focus goes back into the box.
    void CheckOnLeave(QLineEdit* box, const MessageRequest& message);
    // Columns every new row gets besides the fields (QbyPartyCode -1 and the like).
    void SetFixedValues(FieldValues values) { fixed_ = std::move(values); }
    // The window's further rules, appended after the standard ones.
    virtual void ExtraRules(QStringList&) { }
    // The window's further writes in the same transaction (placeholder rows and the like).
    virtual void AfterWriteNew(const Database&, const Value&) { }
    virtual void AfterWriteUpdate(const Database&, const Value&) { }
    virtual void AfterWriteDelete(const Database&, const Value&) { }
    // The row as shown, for names of codes and the like.
    virtual void RowShown(const FieldValues&) { }
    // Values of the fields as they would be written.
    FieldValues FieldsToValues() const;
    // A field's text as it would be stored (trimmed).
    QString TextOf(QWidget* field) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    MasterTable Table() const;
    MasterFormProtocol* protocol_ = nullptr;
    QLineEdit* keyBox_ = nullptr;
    std::vector<FieldBinding> fields_;

private:
    // The box of a field stored as a number (Integer or Number), else nullptr.
    static QLineEdit* NumberBox(const FieldBinding& field);
    // "Invalid Number : <text>" for such a box holding no number; "" otherwise.
    QString NumberRefusalOf(const QWidget* box) const;

    MasterTable::TableDef def_;
    std::vector<Required> required_;
    QWidget* uniqueField_ = nullptr;
    QString uniqueMessage_;
    QString keyTaken_;
    std::vector<std::pair<QLineEdit*, MessageRequest>> leaveChecks_;
    bool checkingLeave_ = false;
    FieldValues fixed_;
    FieldValues shown_;
    // The fields the shown record holds NULL in, with what each then reads: left so, it writes
    // NULL again (never an empty text or a 0 nobody typed).
    std::map<QString, QString> shownNull_;
};
