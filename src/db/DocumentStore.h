#pragma once

#include "db/DocumentStamp.h"
#include "db/LedgerRows.h"
#include "platform/Database.h"

#include <functional>
#include <vector>

// Where one kind of document is stored, and the one order in which each of its saves, updates
// and deletes runs: one transaction taken with the write lock; for an update or a delete, the
// stamp checked and the document found still there (gone is the changed-by-another-user
// refusal: RecordChangedError, nothing written); its stored rows deleted; its rows written; its
// ledger rows posted where it posts; its stamp taken again of what was written. A document keyed
// by a serial (and, where its tables hold several kinds, a type after it) declares its tables once
// and writes only its own rows.
class DocumentStore {
public:
    // What a kind of document keeps: its tables, the first its header (a row of which tells that
    // the document is there; its kept columns, which other writers set, an update carries over as
    // stored), each table's rows those whose key columns hold the document's key; and whether it
    // posts: its ledger rows, keyed by its serial and type, are then a part of it as well.
    struct Kind {
        DocumentStamp::Parts Tables;
        bool Posts = false;
    };

    // What a document does itself in a write.
    struct Writes {
        // Writes its rows under the serial, all but the ledger's.
        std::function<void(const Database& db, int64_t srNo)> Rows;
        // Its ledger rows under the serial, for a kind that posts.
        std::function<std::vector<LedgerRows::Row>(int64_t srNo)> Posting = {};
        // An update that keeps more of the stored rows than the header's kept columns replaces
        // them itself; without one an update deletes every table's rows and writes Rows.
        std::function<void(const Database& db, int64_t srNo)> Replace = {};
        // Its own checks under the write lock, before anything is written (serial 0 for a new
        // document); they refuse by throwing.
        std::function<void(const Database& db, int64_t srNo)> Checks = {};
    };

    // The kind, and the values of its key after the serial (the type), one for every document of
    // this store.
    explicit DocumentStore(Kind kind, std::vector<Value> rest = {});

    // The key of the serial's document: the serial, then the values after it.
    std::vector<Value> Key(int64_t srNo) const;
    // Its rows as they stand, the ledger's too for a kind that posts.
    DocumentStamp Stamp(const Database& db, int64_t srNo) const;
    // Whether its header, or for a kind that posts any of its ledger rows, is stored.
    bool Exists(const Database& db, int64_t srNo) const;

    // A new document under the serial `draw` answers, drawn inside the write so two workstations
    // never take one: its rows written and posted, `stored` taken; answers the serial.
    int64_t SaveNew(const Database& db, const std::function<int64_t(const Database&)>& draw,
        const Writes& writes, DocumentStamp& stored) const;
    // The serial's stored document replaced: RecordChangedError, writing nothing, when its rows no
    // longer stand as `stored` took them or it is gone. Ledger rows left as they were keep their
    // reconciliation marks. `stored` is taken again of what was written.
    void Rewrite(const Database& db, int64_t srNo, const Writes& writes, DocumentStamp& stored) const;
    // The serial's document deleted, its ledger rows too, `first` run before its rows go (its own
    // checks under the write lock, rows it reaches beyond its tables), then the rows declared to
    // name it (References::Release) let go of it, in the same transaction:
    // RecordChangedError, deleting nothing, when it changed or went since `loaded` was taken;
    // false, deleting nothing, when it is not there and `loaded` was never taken.
    bool Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {},
        const std::function<void()>& first = {}) const;
    // Every table's rows of the serial, the ledger's not: for a Replace, inside the write.
    void DeleteRows(const Database& db, int64_t srNo) const;

private:
    DocumentStamp::Parts Parts() const;
    QString Type() const;

    Kind kind_;
    std::vector<Value> rest_;
};
