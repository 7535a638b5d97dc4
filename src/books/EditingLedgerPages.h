#pragma once

#include "books/EditingLedger.h"
#include "platform/PagedRows.h"

#include <memory>
#include <mutex>

// One account's editing-entry lines over a period, read a page at a time as the grid shows them:
// the first page at once, any other from the mark the count left at its first line (its date,
// the lines of that date before it, the balance before it), on the thread of the reads. The
// count runs on a thread of its own meanwhile, a few thousand lines at a time on a read-only
// connection of its own, working out the marks, the period's sums and the widest values; no read
// holds the database between its parts. Every read checks that the database has not changed
// since the first one: when it has, the rows are stale and must be read afresh
// (PagedRows::Changed), so that no balance shown mixes two states of the ledger. The first read
// waits for a lock held elsewhere as the window's own steps do, under the busy box; later, the
// reads and the count tell a lock they wait for past a moment (PagedRows::Busy, over which the
// window stands the same box) and try again until it goes. The source of the rows Open makes,
// owned by them.
class EditingLedgerPages : public PagedRows::Source {
public:
    static constexpr int DefaultPageRows = 256;

    // The account's lines in the company database at `databasePath`, their first page read (on
    // the window's thread under the busy box while a lock held elsewhere lasts, `busyMs` at most
    // where no box is shown);
    // nullptr when SQLite would sort them rather than read them in the order of its index (the
    // lines are then read whole). DbError when the first read fails.
    static std::shared_ptr<PagedRows> Open(const QString& databasePath, const LedgerGridAccount& account,
        int pageRows = DefaultPageRows, int busyMs = Database::BusyTimeoutMs);
    // The source of rows Open made.
    static const EditingLedgerPages& Of(const PagedRows& rows);

    // The balance at the start of the period, known from the first read.
    Money BroughtForward() const { return opening_; }
    // The period's figures; exact once the rows are Counted().
    EditingLedger::Figures Sums() const;

    Recordset ReadPage(PagedRows& rows, int page) override;
    void CheckStillStands(PagedRows& rows) override;
    void CountRows(PagedRows& rows) override;
    std::vector<int> WidestRows(const PagedRows& rows, int column) const override;
    int BusyWaitMs() const override { return busyMs_; }

private:
    EditingLedgerPages(const QString& databasePath, const LedgerGridAccount& account, int busyMs);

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
    // What the count works out, handed over as it goes: the marks, and once every line is
    // counted the rest.
    struct Counted {
        std::vector<Mark> Marks; // one a page
        int64_t DebitSum = 0, CreditSum = 0;
        Widest SrNos, Debits, Credits, Balances, Types;
        int SideRow = -1; // the first row whose balance has a side
    };

    const QString path_;
    const LedgerGridAccount account_;
    const int busyMs_;
    Database db_; // the pages' connection, on the thread of the reads once the first page is read
    int64_t version_ = 0; // the database's data version when the first page was read
    Money opening_;
    mutable std::mutex countedMutex_; // over what the count hands over
    Counted counted_;
};
