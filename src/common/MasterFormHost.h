#pragma once

#include "platform/Database.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class DocumentStamp;
class QWidget;

// The document of the save or update under way: made once from the window's fields by Hold
// (a window's HoldDocument) and dropped by Release, so that the checks and the write see one
// document; outside a save or update, made afresh from the fields as they stand.
template <typename Document> class DocumentHold {
public:
    explicit DocumentHold(std::function<Document()> make)
        : make_(std::move(make))
    {
    }
    void Hold() { held_ = make_(); }
    void Release() { held_.reset(); }
    Document HeldOrMade() const { return held_ ? *held_ : make_(); }

private:
    std::function<Document()> make_;
    std::optional<Document> held_;
};

// What a master or entry window supplies to the master form protocol: its rows, its fields,
// its rules and its writes. The protocol does the rest (buttons, states, moves, questions,
// messages, transactions, access checks).
class MasterFormHost {
public:
    virtual ~MasterFormHost() = default;

    // Keys of the window's rows in its own order; re-read before every move and change.
    virtual std::vector<Value> ReadKeys() = 0;
    // A new entry: fields emptied or given their defaults, the key box emptied.
    virtual void ClearForNew() = 0;
    // Shows the row of the key: the key box and every field.
    virtual void ShowRecord(const Value& key) = 0;
    // The key box's text: "" marks an unsaved new entry.
    virtual QString KeyBoxText() const = 0;
    // Puts a key drawn by Save into the key box.
    virtual void SetKeyBox(const Value& key) = 0;
    // The failed rules' messages, in the window's order (ValidateRecord). Asked before the write
    // and again inside its transaction (rules reading other rows must hold under the write
    // lock), so it shows no box and changes nothing.
    virtual QStringList CheckRules() = 0;
    // The box a failed rule's message names, where the keys go after the refusal; none by
    // default (the protocol's NameFields then).
    virtual QWidget* FieldOfRule(const QString& /*message*/) { return nullptr; }

    // One save or update, from the checks before its write to the write: a window that makes a
    // document of its fields may make it once here, so that the checks, their repeat inside the
    // write and the write itself all see that one document. ReleaseDocument follows however the
    // save or update ends, before the window hears that it was done.
    virtual void HoldDocument() { }
    virtual void ReleaseDocument() { }

    // Writes, inside one transaction of the protocol. WriteNew draws the key there and answers it.
    virtual Value WriteNew(const Database& db) = 0;
    virtual void WriteUpdate(const Database& db, const Value& key) = 0;
    virtual void WriteDelete(const Database& db, const Value& key) = 0;

    // The stored rows of the entry shown, as its load or its last write took them, for a step that
    // acts on the stored entry (a print); nullptr for a window that keeps none, whose entry is
    // then only looked for among its rows by its key.
    virtual const DocumentStamp* ShownStamp() const { return nullptr; }

    // The window's own refusal of a delete (reserved rows), shown before the guards; "" lets it go.
    virtual QString DeleteRefusal(const Value&) { return {}; }
    // The messages of the delete guards that find the key in use (VerifyTable); asked again
    // inside the delete's transaction.
    virtual QStringList FailedGuards(const Value&) { return {}; }
    // A second question after "Are You Sure..?" (payments received against a bill); "" asks
    // none. Asked again inside the delete's transaction: a question that arose meanwhile, and so
    // went unanswered, stops the delete as a row changed by another user.
    virtual QString DeleteQuestion(const Value&) { return {}; }

    // A write of the protocol did not land (refused, failed or not committed): undo what the
    // window did outside the database for it (a file it copied).
    virtual void WriteFailed() { }
    // The entry shown was deleted at another workstation and leaves the screen: what the window
    // keeps from entry to entry (a number New leaves in its box) goes with it.
    virtual void ClearGone() { }

    virtual void AfterSave() { }
    virtual void AfterUpdate() { }
    virtual void AfterDelete() { }
    // The window's other buttons follow the protocol's states.
    virtual void ButtonsChanged(bool /*addState*/) { }

    // Where New puts the focus.
    virtual QWidget* FirstField() = 0;
    // Reports (9): the window's list or report window.
    virtual void ShowReports() { }
    // Documents' Search (10): the key of the document with the typed number, if any.
    virtual std::optional<Value> FindDocument(const QString& /*number*/) { return std::nullopt; }
};
