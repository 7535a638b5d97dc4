#pragma once

#include "books/EditingLedger.h"
#include "platform/PagedRows.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// One account's editing-entry lines over a period, read a page at a time as the grid shows them:
// the first page at once, any other from the mark the count left at its first line (its date,
// the lines of that date before it, the balance before it), on the thread of the reads. A thread
// of its own counts the lines meanwhile, a few thousand at a time on a read-only connection of
// its own, working out the marks, the period's sums and the widest values; no read holds the
// database between its parts. Every read checks that the database has not changed since the
// first one: when it has, the rows are stale and must be read afresh (PagedRows::Changed), so
// that no balance shown mixes two states of the ledger. A lock held elsewhere is waited for
// `busyMs` at a time, then told (PagedRows::Busy), and the reads and the count try again until it
// goes.
class EditingLedgerPages : public PagedRows {
public:
    static constexpr int DefaultPageRows = 256;

    // The account's lines in the company database at `databasePath`, their first page read;
    // nullptr when SQLite would sort them rather than read them in the order of its index (the
    // lines are then read whole). DbError when the first read fails.
    static std::shared_ptr<EditingLedgerPages> Open(const QString& databasePath,
        const LedgerGridAccount& account, int pageRows = DefaultPageRows,
        int busyMs = Database::BusyTimeoutMs);
    ~EditingLedgerPages() override;

    // The balance at the start of the period, known from the first read.
    Money BroughtForward() const { return opening_; }
    // The period's figures; exact once Counted().
    EditingLedger::Figures Sums() const;
    std::vector<int> WidestRows(int column) const override;

protected:
    Recordset ReadPage(int page) override;
    void CheckStillStands() override;

private:
    EditingLedgerPages(
        const QString& databasePath, const LedgerGridAccount& account, int pageRows, int busyMs);
    // The counting thread's work.
    void CountLines();

    // Where a page starts: its first line is the `Skip`-th of those dated `Date` or later.
    struct Mark {
        Value Date;
        int Skip = 0;
        int64_t Before = 0; // the balance before it
    };
    // The widest values of the fitted columns: the row of each column's largest and smallest
    // number, or of its longest text.
    struct Widest {
        int HighRow = -1, LowRow = -1;
        int64_t High = 0, Low = 0;
        void Take(int64_t v, int row)
        {
            if (HighRow < 0 || v > High) {
                High = v;
                HighRow = row;
            }
            if (LowRow < 0 || v < Low) {
                Low = v;
                LowRow = row;
            }
        }
    };

    const QString path_;
    const LedgerGridAccount account_;
    const int busyMs_;
    Database db_; // the pages' connection, on the thread of the reads once the first page is read
    int64_t version_ = 0; // the database's data version when the first page was read
    Money opening_;
    mutable std::mutex marksMutex_; // over what the count hands over
    std::vector<Mark> marks_; // one a page, as counted
    int64_t debit_ = 0, credit_ = 0;
    Widest srNo_, debitWidest_, creditWidest_, balanceWidest_, type_;
    int sideRow_ = -1; // the first row whose balance has a side
    std::atomic<bool> stop_ { false };
    std::thread counting_;
};
