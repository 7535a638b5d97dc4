#pragma once

#include "platform/Recordset.h"

#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

// The rows of a long listing read a page at a time as they are shown, while the rest are counted
// on a thread of the listing's own: a grid bound to them (FlexGrid::BindPages) reads only the
// pages it shows and grows as the count does. A few pages read stay kept; the others are read
// again when they are shown again, so that memory does not grow with the listing.
class PagedRows : public QObject {
    Q_OBJECT
public:
    ~PagedRows() override;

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
    // Waits until at least `rows` rows are counted or the count is over, or at most `ms`
    // milliseconds when given; on the thread the rows are shown on.
    void WaitFor(int rows, int ms = -1);

    // A value of a counted row, its page read when it is not kept; NULL past the rows counted,
    // and once a read has failed (Failure() tells why).
    Value ValueAt(int row, int column);
    // The pages kept now, each with the number of its first row, for a walk over the rows read.
    std::vector<std::pair<int, const Recordset*>> KeptPages() const;
    // The rows whose values in a column are its widest once formatted (its largest and smallest
    // numbers, its longest text), known once every row is counted; none before.
    virtual std::vector<int> WidestRows(int column) const;

    // Rows read for showing so far, the first page's included (the count reads none of them).
    int64_t RowsRead() const { return rowsRead_; }
    // The database changed since the rows were counted: pages read now may not follow the ones
    // read before, and the listing must be read afresh (Changed() was sent).
    bool Stale() const { return stale_.load(); }
    std::optional<DbError> Failure() const;

Q_SIGNALS:
    // More rows were counted, or the count is over.
    void Grown();
    // The rows must be read afresh; sent once.
    void Changed();
    // A read or the count failed; sent once.
    void Failed();

protected:
    explicit PagedRows(int pageRows);

    // Reads page `page` (its rows from page * PageRows() on), on the thread the rows are shown on.
    virtual Recordset ReadPage(int page) = 0;
    // Called once on the thread the rows are shown on when the count has ended, before Grown()
    // tells it: a last check that the rows read still stand with the count.
    virtual void CountSettled() { }
    // Called as rows are shown, every few tenths of a second at most: a check that the rows
    // still stand as read (MarkStale when they do not), so that a change made elsewhere shows
    // while the user looks on.
    virtual void CheckStillStands() { }
    // A page read while the rows were being made ready, kept as if read through ReadPage; the
    // first one given sets the columns.
    void Keep(int page, Recordset rows);
    // Any thread: the rows counted so far, and whether that is all of them.
    void Publish(int rows, bool counted);
    void MarkStale();
    void Fail(const DbError& e);
    // Ends the count without its end (a change, a failure or the listing going).
    void EndCount();

private:
    void Post(std::atomic<bool>& pending, void (PagedRows::*signal)());
    void Settle();

    struct Page {
        Recordset Rows;
        std::list<int>::iterator Used;
    };
    const int pageRows_;
    QStringList columns_, declTypes_;
    std::unordered_map<int, Page> pages_;
    std::list<int> used_; // most recently used first
    std::atomic<int> count_ { 0 };
    std::atomic<bool> counted_ { false }, ended_ { false }, stale_ { false };
    std::atomic<bool> grownPosted_ { false }, changedSent_ { false }, failedSent_ { false };
    bool settled_ = false;
    std::chrono::steady_clock::time_point lastGrown_; // on the counting side
    QElapsedTimer sinceCheck_;
    int64_t rowsRead_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable moved_;
    std::optional<DbError> failure_;
};
