#pragma once

#include "platform/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// A document's stored rows as a window loaded them: its header, its lines and the ledger rows
// and settlements it writes, every column, kept as their exact bytes. An update or a delete checks it
// first inside its transaction, before any of those rows is touched, so that what another
// workstation wrote meanwhile is never replaced by what this one showed. The rows themselves
// are compared rather than a change counter kept: no column is added to the companies, and no
// writer can forget to count.
class DocumentStamp {
public:
    // One table of a document: its rows are those whose Key columns hold the document's key
    // values, the first column the first value and so on (a table may use the first values
    // only). Kept columns are left out: other writers set them (the bill made from a receipt, a
    // reconciliation mark) and the document's rewrite carries them over as stored, so their
    // change loses nothing. Table and column names are the program's own, never typed.
    struct Part {
        QString Table;
        QStringList Key;
        QStringList Kept = {};
        bool operator==(const Part&) const = default;
    };
    using Parts = std::vector<Part>;

    DocumentStamp() = default;

    // The document's rows as they stand: taken in the read that loads the document, and again
    // at the end of each write of it, so that the next update checks against what was written.
    static DocumentStamp Take(const Database& db, Parts parts, std::vector<Value> key);

    // False for a document the program built rather than loaded.
    bool IsTaken() const { return !parts_.empty(); }
    // What it was taken of: the document's tables with their key columns, and its key's values.
    const Parts& TakenParts() const { return parts_; }
    const std::vector<Value>& TakenKey() const { return key_; }

    // RecordChangedError unless the rows of the document of `key` still stand as taken: changed,
    // added, removed or gone. A stamp never taken asks nothing (the document's own checks hold);
    // one taken of another document refuses.
    void Check(const Database& db, const std::vector<Value>& key) const;
    // The same for the document it was taken of.
    void CheckStands(const Database& db) const { Check(db, key_); }

    bool operator==(const DocumentStamp&) const = default;

    // What a write built from a shown document (Make Bill) says when the window holds changes
    // not yet saved: "Please Save The Changes First...".
    static const QString SaveFirst;

    // Whether two forms of one document are stored alike: each is written as a new document
    // (Doc::WriteNew, which takes its stamp Stored) into scratch tables of the company's shape,
    // never into the company whatever its access, and the stamps of what they wrote compared.
    // Asked of a document as a window shows it and as it is stored, a difference is a change not
    // yet saved; two texts of one value ("10" and "10.00") are none. A value the write refuses
    // throws as the write does.
    template <class Doc> static bool StoredAlike(const Database& company, Doc a, Doc b)
    {
        const Database scratch = ScratchTables(company);
        auto written = [&scratch](Doc& d) {
            // Each is written into empty tables: what one wrote is rolled back before the other.
            Transaction undo(scratch);
            d.WriteNew(scratch);
            return d.Stored;
        };
        return written(a) == written(b);
    }
    // An empty database in memory with the tables of the company's database.
    static Database ScratchTables(const Database& company);

private:
    // The rows of the parts, each cell's kind and bytes, every table's rows in an order of their
    // own (where the table keeps them does not count).
    static QByteArray Encoded(const Database& db, const Parts& parts, const std::vector<Value>& key);

    Parts parts_;
    std::vector<Value> key_;
    QByteArray rows_;
};
