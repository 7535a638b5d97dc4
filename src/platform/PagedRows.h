#pragma once

#include "platform/Recordset.h"

#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The rows of a long listing read a page at a time as they are shown, while the rest are counted
// on a thread of the listing's own: a grid bound to them (FlexGrid::BindPages) shows the pages it
// has and grows as the count does. Pages are read on a second thread of their own, asked for by
// whoever wants a row not read yet (a paint, a walk) and handed to the thread the rows are shown
// on, which never waits on the database for them: a lock held elsewhere leaves the rows blank
// until it goes, and is told once (Busy). A few pages read stay kept; the others are read again
// when they are shown again, so that memory does not grow with the listing. What the rows are
// read from is the listing's Source, owned by the rows: they end and join their threads before it
// goes, whatever the listing is.
class PagedRows : public QObject {
    Q_OBJECT
public:
    // What a listing's rows are read from, and how they are counted. Its members run on the
    // threads of the rows they are given, which tell them when to stop (Stopping).
    class Source {
    public:
        virtual ~Source() = default;
        // Page `page` (its rows from page * rows.PageRows() on), on the thread of the reads.
        virtual Recordset ReadPage(PagedRows& rows, int page) = 0;
        // A check that the rows still stand as read (rows.MarkStale() when they do not), on the
        // thread of the reads: every few tenths of a second while rows are shown, so that a change
        // made elsewhere shows while the user looks on, and once the count has ended.
        virtual void CheckStillStands(PagedRows& rows) { }
        // Counts the rows past those published as they were made ready, on the counting thread
        // (StartCounting): published as it goes until every row is counted, or ended without its
        // end (EndCount, MarkStale, Fail); given up soon once rows.Stopping().
        virtual void CountRows(PagedRows& rows) { rows.EndCount(); }
        // The rows whose values in a column are its widest once formatted (its largest and
        // smallest numbers, its longest text), known once every row is counted; none before.
        virtual std::vector<int> WidestRows(const PagedRows& rows, int column) const { return {}; }
        // How long a wait for a lock would last unanswered (the busy timeout of its connections).
        virtual int BusyWaitMs() const;
    };

    PagedRows(int pageRows, std::unique_ptr<Source> source);
    // Its threads end and are joined first; the source goes after them.
    ~PagedRows() override;

    // The source the rows are read from, as the listing made it; nullptr for another kind.
    template <typename S> S* SourceAs() const { return dynamic_cast<S*>(source_.get()); }

    int PageRows() const { return pageRows_; }
    // Every page's columns, as its first page has them.
    const QStringList& ColumnNames() const { return columns_; }
    QString DeclType(int column) const { return declTypes_.value(column); }

    // The rows counted so far; any thread.
    int Count() const { return count_.load(); }
    // Every row is counted.
    bool Counted() const { return counted_.load(); }
    // The count is over: every row counted, or it stopped on a change or a failure.
    bool CountEnded() const { return ended_.load(); }
    // Blocks the calling thread until at least `rows` rows are counted or the count is over, or
    // at most `ms` milliseconds when given. The window's thread only ever waits a moment here.
    void WaitFor(int rows, int ms = -1);

    // A value of a counted row from the pages kept; NULL past the rows counted, once a read has
    // failed (Failure() tells why), and for a row whose page is not read yet, which is then asked
    // for (PageRead tells when it is there). On the thread the rows are shown on.
    Value ValueAt(int row, int column);
    // Whether a counted row's page is kept; asks for it when it is not.
    bool Has(int row);
    // The pages kept now, each with the number of its first row, for a walk over the rows read.
    std::vector<std::pair<int, const Recordset*>> KeptPages() const;
    // The source's widest rows of a column (Source::WidestRows).
    std::vector<int> WidestRows(int column) const { return source_->WidestRows(*this, column); }

    // Pages asked for and not kept yet (waiting, being read, or read and not taken in yet).
    int PagesAsked() const;
    // Rows read for showing so far, the first page's included (the count reads none of them).
    int64_t RowsRead() const { return rowsRead_; }
    // The database changed since the rows were counted: pages read now may not follow the ones
    // read before, and the listing must be read afresh (Changed() was sent).
    bool Stale() const { return stale_.load(); }
    std::optional<DbError> Failure() const;
    // Times a read or the count met another connection's lock past the busy timeout; any thread.
    int BusyTimes() const { return busyTimes_.load(); }
    // A read or the count waits now for a lock held elsewhere (told by Busy): until it goes through.
    bool WaitingForALock() const { return readerWaits_.load() || counterWaits_.load(); }
    // On the thread the rows are shown on, once told Busy: the busy box stands, as over every wait
    // for a lock, until the reads and the count go on (true), or until the user gives the wait up
    // (false): the rows then fail as busy (Failed). Where the program shows no boxes, the wait
    // lasts the source's busy wait at most.
    bool WaitOutTheLock();
    // Asks for a check that the rows still stand (Stale() tells once it has run: ChecksDone()
    // counts the checks made); false when there is nothing to check them (stale already, or no
    // thread of the reads).
    bool AskStillStands() { return AskCheck(); }
    int ChecksDone() const { return checksDone_.load(); }

Q_SIGNALS:
    // More rows were counted, or the count is over.
    void Grown();
    // The rows must be read afresh; sent once.
    void Changed();
    // A read or the count failed; sent once.
    void Failed();
    // A page asked for is read and kept.
    void PageRead(int page);
    // Another connection holds the database past the busy timeout: sent once, and again only
    // after a read has gone through. The reads and the count go on trying until it lets go.
    void Busy();

public:
    // What the source does as the rows are made ready, on the thread they are shown on: a page
    // read meanwhile kept as if read through ReadPage (the first one given sets the columns), the
    // thread of the reads started once the first page is kept, and the count's own thread.
    void Keep(int page, Recordset rows);
    void StartReading();
    void StartCounting();
    // What the source tells from its threads (any thread). True once the rows are going: threads
    // end, and their waits for a lock give up.
    bool Stopping() const { return stopping_.load(); }
    // A read or a part of the count met another connection's lock past the busy timeout: told
    // once, then a pause before the caller tries again; false when the rows are going instead.
    bool PauseAfterBusy();
    // A read or a part of the count went through: a lock met later is told again.
    void ReadWentThrough() { Waits(false); }
    // The rows counted so far, and whether that is all of them.
    void Publish(int rows, bool counted);
    void MarkStale();
    void Fail(const DbError& e);
    // Ends the count without its end (a change, a failure or the rows going).
    void EndCount();

private Q_SLOTS:
    // What the other threads tell the thread the rows are shown on. They call these by name: the
    // call is queued in Qt's own code, and what it hands over goes through mutex_.
    void Grow();
    void TakePagesRead();
    void TellChanged();
    void TellFailed();
    void TellBusy();

private:
    // Ends the threads and joins them.
    void StopReading();
    void Settle();
    // Puts a page among those the thread of the reads is to read, the latest first.
    void Ask(int page);
    // Asks for a check that the rows still stand, on the thread of the reads; false when none is
    // made.
    bool AskCheck();
    // The thread of the reads.
    void ReadOn();
    // Whether the calling thread (the reads' or the count's) waits for a lock now.
    void Waits(bool waiting);

    struct Page {
        Recordset Rows;
        std::list<int>::iterator Used;
    };
    const int pageRows_;
    QStringList columns_, declTypes_;
    // The pages kept and their use, on the thread the rows are shown on.
    std::unordered_map<int, Page> pages_;
    std::list<int> used_; // most recently used first
    std::atomic<int> count_ { 0 };
    std::atomic<bool> counted_ { false }, ended_ { false }, stale_ { false };
    std::atomic<bool> grownPosted_ { false }, changedSent_ { false }, failedSent_ { false };
    // busy_: a lock met was told and not gone through since; the reads' and the count's waits.
    std::atomic<bool> busy_ { false }, stopping_ { false };
    std::atomic<bool> readerWaits_ { false }, counterWaits_ { false };
    std::atomic<int> busyTimes_ { 0 }, checksDone_ { 0 };
    bool settled_ = false;
    std::chrono::steady_clock::time_point lastGrown_; // on the counting side
    QElapsedTimer sinceCheck_;
    int64_t rowsRead_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable moved_; // the count moved on
    std::condition_variable wake_; // work for the thread of the reads, or the listing going
    std::optional<DbError> failure_;
    // Under mutex_: the pages to read, the latest asked first, and every page asked for and not
    // kept yet (queued, being read, or on its way to the thread the rows are shown on).
    std::deque<int> wanted_;
    std::unordered_set<int> asked_;
    bool checkDue_ = false;
    // Under mutex_: pages read, on their way to the thread the rows are shown on.
    std::vector<std::pair<int, Recordset>> read_;
    std::unique_ptr<Source> source_;
    std::thread reader_, counter_;
};
