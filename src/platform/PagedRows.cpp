#include "platform/PagedRows.h"

#include <QMetaObject>

namespace {

// Pages kept at once: a few screens up and down from the one shown, and a walk's last pages.
constexpr size_t KeptPagesAtMost = 32;
// How often rows being shown are checked against the database, and the rows counted meanwhile
// join them.
constexpr qint64 CheckEveryMs = 250;
constexpr int GrowEveryMs = 250;

} // namespace

PagedRows::PagedRows(int pageRows)
    : pageRows_(std::max(pageRows, 1))
{
}

PagedRows::~PagedRows() = default;

void PagedRows::WaitFor(int rows, int ms)
{
    {
        std::unique_lock lock(mutex_);
        const auto there = [&] { return count_.load() >= rows || ended_.load(); };
        if (ms < 0)
            moved_.wait(lock, there);
        else
            moved_.wait_for(lock, std::chrono::milliseconds(ms), there);
    }
    Settle();
}

Value PagedRows::ValueAt(int row, int column)
{
    if (row < 0 || row >= count_.load() || failedSent_.load())
        return {};
    if (!sinceCheck_.isValid() || sinceCheck_.elapsed() >= CheckEveryMs) {
        sinceCheck_.start();
        CheckStillStands();
    }
    const int page = row / pageRows_;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        try {
            Keep(page, ReadPage(page));
        } catch (const DbError& e) {
            Fail(e);
            return {};
        }
        it = pages_.find(page);
    } else if (it->second.Used != used_.begin()) {
        used_.splice(used_.begin(), used_, it->second.Used);
    }
    return it->second.Rows.ValueAt(row - page * pageRows_, column);
}

void PagedRows::Keep(int page, Recordset rows)
{
    if (columns_.isEmpty()) {
        columns_ = rows.ColumnNames();
        for (int c = 0; c < rows.ColumnCount(); ++c)
            declTypes_ << rows.DeclType(c);
    }
    rowsRead_ += rows.RecordCount();
    if (const auto it = pages_.find(page); it != pages_.end()) {
        used_.erase(it->second.Used);
        pages_.erase(it);
    }
    used_.push_front(page);
    pages_.emplace(page, Page { std::move(rows), used_.begin() });
    while (pages_.size() > KeptPagesAtMost) {
        pages_.erase(used_.back());
        used_.pop_back();
    }
}

std::vector<std::pair<int, const Recordset*>> PagedRows::KeptPages() const
{
    std::vector<std::pair<int, const Recordset*>> kept;
    for (const auto& [page, p] : pages_)
        kept.emplace_back(page * pageRows_, &p.Rows);
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::vector<int> PagedRows::WidestRows(int) const
{
    return {};
}

std::optional<DbError> PagedRows::Failure() const
{
    std::lock_guard lock(mutex_);
    return failure_;
}

void PagedRows::Publish(int rows, bool counted)
{
    {
        std::lock_guard lock(mutex_);
        count_ = std::max(rows, count_.load());
        if (counted) {
            counted_ = true;
            ended_ = true;
        }
    }
    moved_.notify_all();
    // The shown rows grow a few times a second: the thread that shows them stays free between.
    const auto now = std::chrono::steady_clock::now();
    if (!counted && now - lastGrown_ < std::chrono::milliseconds(GrowEveryMs))
        return;
    lastGrown_ = now;
    if (grownPosted_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            grownPosted_ = false;
            Settle();
            Q_EMIT Grown();
        },
        Qt::QueuedConnection);
}

void PagedRows::Settle()
{
    if (settled_ || !ended_.load())
        return;
    settled_ = true;
    if (counted_.load() && !stale_.load())
        CountSettled();
}

void PagedRows::EndCount()
{
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    moved_.notify_all();
}

void PagedRows::MarkStale()
{
    stale_ = true;
    EndCount();
    if (changedSent_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT Changed(); }, Qt::QueuedConnection);
}

void PagedRows::Fail(const DbError& e)
{
    {
        std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = e;
    }
    EndCount();
    if (failedSent_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT Failed(); }, Qt::QueuedConnection);
}
