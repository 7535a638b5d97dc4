#pragma once

#include "common/MasterFormHost.h"
#include "common/MasterFormMembers.h"
#include "db/CompanyContext.h"
#include "db/DocumentStamp.h"

#include <utility>

class QLineEdit;
class QWidget;

// The host members every entry window with a serial key box answers alike: the key box's text,
// a drawn key put into it, and the entry shown again after an update (lines numbered again,
// amounts as stored). The window makes its key box into keyBox_ with protocol_.
class EntryFormMembers : public MasterFormHost, public MasterFormMembers {
public:
    QString KeyBoxText() const override;
    void SetKeyBox(const Value& key) override;
    void AfterUpdate() override;
    const DocumentStamp* ShownStamp() const override { return &shown_; }

protected:
    // The protocol of a key-list window that asks before closing an unsaved entry and whose
    // Search opens its reports (ShowReports), with its buttons in a box of their own: the box.
    QWidget* MakeEntryProtocol(QWidget* form, const MasterFormProtocol::Options& options,
        std::array<MasterFormProtocol::ButtonDef, 12> buttons = MasterFormProtocol::DefaultButtons());
    // What follows the key box once Save has put a key into it (a button that goes with it).
    virtual void KeyBoxSet() { }
    // The open company's connection, where the rules are asked outside a write.
    static const Database& CompanyDb();
    // The open company, whose year a document's rules may need.
    static const CompanyContext& OpenCompany();
    // What a document has to say of an update that has landed (information icon, its title);
    // nothing for an empty text.
    static void TellAfterUpdate(const QString& notice, const QString& title);
    static const QString& MessageSeparator();

    QLineEdit* keyBox_ = nullptr;
    // The stored rows of the entry shown, as its load or the last write took them: the window's
    // ShowRecord keeps its document's, ClearForNew drops it. An update or delete is refused once
    // another workstation changed them.
    DocumentStamp shown_;
};

// The rows, finder and writes of an entry window whose document class keeps its own rules and
// writes: Doc has a Title, its stamp Stored, static Serials(db) and Exists(db, serial),
// CheckRules(db), WriteNew(db) drawing the serial, WriteUpdate(db, serial) and a static
// WriteDelete(db, serial, stamp); where an update may leave something to say (a bill made from
// the document left as it was), UpdateNotice(separator) after WriteUpdate. The window makes the
// document of its fields (Document).
template <class Doc> class DocumentFormMembers : public EntryFormMembers {
public:
    virtual Doc Document() const = 0;

    // The finder of the on-line search grid: shows the document of the serial; an empty serial
    // closes the window (asking first about an unsaved entry). True when it is shown.
    bool FindRecordFromOnLine(const QString& serial)
    {
        return protocol_->ShowFromSearch(
            serial, Doc::Title, [](qlonglong srNo) { return Doc::Exists(CompanyDb(), srNo); },
            [this] { return HasUnsavedInput(); });
    }

    std::vector<Value> ReadKeys() override { return Doc::Serials(CompanyDb()); }

    QStringList CheckRules() override
    {
        // A document whose rules need the company's year is handed the open company.
        if constexpr (requires(const Doc& d) { d.CheckRules(CompanyDb(), OpenCompany()); })
            return Document().CheckRules(CompanyDb(), OpenCompany());
        else
            return Document().CheckRules(CompanyDb());
    }
    Value WriteNew(const Database& db) override
    {
        Doc d = Document();
        const Value key(d.WriteNew(db));
        shown_ = d.Stored;
        return key;
    }
    void WriteUpdate(const Database& db, const Value& key) override
    {
        Doc d = Document();
        d.Stored = shown_;
        d.WriteUpdate(db, key.ToInt());
        shown_ = d.Stored;
        if constexpr (requires(const Doc& written) { written.UpdateNotice(QString()); })
            updateNotice_ = d.UpdateNotice(MessageSeparator());
    }
    // The entry shown again, then what its document had to say of the update (UpdateNotice).
    void AfterUpdate() override
    {
        EntryFormMembers::AfterUpdate();
        TellAfterUpdate(std::exchange(updateNotice_, QString()), Doc::Title);
    }
    void WriteDelete(const Database& db, const Value& key) override
    {
        Doc::WriteDelete(db, key.ToInt(), shown_);
    }

protected:
    // A new entry holds typed input the user may not want to lose.
    virtual bool HasUnsavedInput() const = 0;

private:
    QString updateNotice_; // the last update's, told once it has landed
};

// The rows, finder and writes of an entry window whose document draws its serial when saved:
// Doc has its stamp Stored, static Serials(db) and Exists(db, serial), SaveNew(db) answering the
// serial, Rewrite(db, serial) refusing one changed or gone (RecordChangedError), and a static
// Delete(db, serial, stamp).
// The window makes the entry of its fields (Entry) and answers its rules.
template <class Doc> class SerialEntryMembers : public EntryFormMembers {
public:
    QString Tag;

    virtual Doc Entry() const = 0;

    // The on-line grid's finder: an empty tag closes the window, a serial no longer stored is
    // told and the entry shown stays, a stored one is shown (true).
    bool FindRecord(const QString& tag)
    {
        Tag = tag;
        return protocol_->ShowFromSearch(
            tag, protocol_->Texts().Title, [](qlonglong srNo) { return Doc::Exists(CompanyDb(), srNo); },
            [] { return false; });
    }

    std::vector<Value> ReadKeys() override
    {
        std::vector<Value> keys;
        for (int64_t s : Doc::Serials(CompanyDb()))
            keys.emplace_back(s);
        return keys;
    }
    Value WriteNew(const Database& db) override
    {
        Doc d = Entry();
        const Value key(d.SaveNew(db));
        shown_ = d.Stored;
        return key;
    }
    void WriteUpdate(const Database& db, const Value& key) override
    {
        Doc d = Entry();
        d.Stored = shown_;
        d.Rewrite(db, key.ToInt());
        shown_ = d.Stored;
    }
    void WriteDelete(const Database& db, const Value& key) override { Doc::Delete(db, key.ToInt(), shown_); }
};
