#include "platform/PagedRows.h"

#include "platform/Database.h"

#include <QMetaObject>
#include <sqlite3.h>

namespace {

// The rows whose count runs on this thread, if any.
thread_local const PagedRows* countingFor = nullptr;

// Pages kept at once: a few screens up and down from the one shown, and a walk's last pages.
constexpr size_t KeptPagesAtMost = 32;
// Pages waiting to be read at once: a scroll that runs past many keeps those it shows last.
constexpr size_t WantedPagesAtMost = KeptPagesAtMost / 2;
// How often rows being shown are checked against the database, and the rows counted meanwhile
// join them.
constexpr qint64 CheckEveryMs = 250;
constexpr int GrowEveryMs = 250;
// The pause after a read or a part of the count met a lock held elsewhere, before it tries again.
constexpr int RetryAfterBusyMs = 250;

} // namespace

PagedRows::PagedRows(int pageRows, std::unique_ptr<Source> source)
    : pageRows_(std::max(pageRows, 1))
    , source_(std::move(source))
{
}

PagedRows::~PagedRows()
{
    StopReading();
}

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
    if (!Has(row))
        return {};
    const int page = row / pageRows_;
    const auto it = pages_.find(page);
    if (it->second.Used != used_.begin())
        used_.splice(used_.begin(), used_, it->second.Used);
    return it->second.Rows.ValueAt(row - page * pageRows_, column);
}

bool PagedRows::Has(int row)
{
    if (row < 0 || row >= count_.load() || failedSent_.load())
        return false;
    if (!sinceCheck_.isValid() || sinceCheck_.elapsed() >= CheckEveryMs) {
        sinceCheck_.start();
        AskCheck();
    }
    const int page = row / pageRows_;
    if (pages_.count(page))
        return true;
    Ask(page);
    return false;
}

void PagedRows::Ask(int page)
{
    {
        std::lock_guard lock(mutex_);
        if (!reader_.joinable() || stopping_.load() || !asked_.insert(page).second)
            return;
        wanted_.push_front(page);
        while (wanted_.size() > WantedPagesAtMost) {
            // Asked again when it is shown again.
            asked_.erase(wanted_.back());
            wanted_.pop_back();
        }
    }
    wake_.notify_all();
}

bool PagedRows::AskCheck()
{
    if (stale_.load())
        return false;
    {
        std::lock_guard lock(mutex_);
        if (!reader_.joinable() || stopping_.load())
            return false;
        checkDue_ = true;
    }
    wake_.notify_all();
    return true;
}

void PagedRows::StartReading()
{
    std::lock_guard lock(mutex_);
    if (!reader_.joinable() && !stopping_.load())
        reader_ = std::thread([this] { ReadOn(); });
}

void PagedRows::StartCounting()
{
    std::lock_guard lock(mutex_);
    if (!counter_.joinable() && !stopping_.load())
        counter_ = std::thread([this] {
            countingFor = this;
            source_->CountRows(*this);
            countingFor = nullptr;
        });
}

void PagedRows::StopReading()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    moved_.notify_all();
    if (reader_.joinable())
        reader_.join();
    if (counter_.joinable())
        counter_.join();
}

void PagedRows::Waits(bool waiting)
{
    (countingFor == this ? counterWaits_ : readerWaits_) = waiting;
    if (!waiting && !WaitingForALock())
        busy_ = false;
}

int PagedRows::Source::BusyWaitMs() const
{
    return Database::BusyTimeoutMs;
}

bool PagedRows::WaitOutTheLock()
{
    const auto over
        = [this] { return !WaitingForALock() || stopping_.load() || failedSent_.load() || stale_.load(); };
    if (Database::WaitUnderTheBusyBox(over, source_->BusyWaitMs()))
        return true;
    // Given up: what was not read is told as a failure, as a read past the busy wait is.
    Fail(DbError(SQLITE_BUSY, BusyRefusal));
    return false;
}

bool PagedRows::PauseAfterBusy()
{
    ++busyTimes_;
    Waits(true);
    if (!busy_.exchange(true))
        QMetaObject::invokeMethod(this, "TellBusy", Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(RetryAfterBusyMs), [this] { return stopping_.load(); });
    return !stopping_.load();
}

void PagedRows::ReadOn()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_.load() || checkDue_ || !wanted_.empty(); });
        if (stopping_.load())
            return;
        if (checkDue_) {
            checkDue_ = false;
            lock.unlock();
            try {
                if (!stale_.load())
                    source_->CheckStillStands(*this);
                ReadWentThrough();
                ++checksDone_;
            } catch (const DbError& e) {
                if (!e.IsBusy())
                    Fail(e);
                else if (PauseAfterBusy()) {
                    lock.lock();
                    checkDue_ = true;
                    continue;
                }
            }
            lock.lock();
            continue;
        }
        const int page = wanted_.front();
        wanted_.pop_front();
        lock.unlock();
        Recordset rows;
        try {
            rows = source_->ReadPage(*this, page);
            ReadWentThrough();
        } catch (const DbError& e) {
            if (!e.IsBusy() || Stopping()) {
                Fail(e);
                lock.lock();
                continue;
            }
            // Read again once the lock goes, unless another page was asked for meanwhile.
            const bool again = PauseAfterBusy();
            lock.lock();
            if (again && asked_.count(page))
                wanted_.push_back(page);
            else if (wanted_.empty() && !checkDue_)
                Waits(false); // nothing more to read: nothing waits for the lock
            continue;
        }
        lock.lock();
        read_.emplace_back(page, std::move(rows));
        if (read_.size() == 1)
            QMetaObject::invokeMethod(this, "TakePagesRead", Qt::QueuedConnection);
    }
}

void PagedRows::TakePagesRead()
{
    std::vector<std::pair<int, Recordset>> read;
    {
        std::lock_guard lock(mutex_);
        read.swap(read_);
    }
    for (auto& [page, rows] : read) {
        Keep(page, std::move(rows));
        Q_EMIT PageRead(page);
    }
}

void PagedRows::Grow()
{
    grownPosted_ = false;
    Settle();
    Q_EMIT Grown();
}

void PagedRows::TellChanged()
{
    Q_EMIT Changed();
}

void PagedRows::TellFailed()
{
    Q_EMIT Failed();
}

void PagedRows::TellBusy()
{
    Q_EMIT Busy();
}

int PagedRows::PagesAsked() const
{
    std::lock_guard lock(mutex_);
    return int(asked_.size());
}

void PagedRows::Keep(int page, Recordset rows)
{
    {
        std::lock_guard lock(mutex_);
        asked_.erase(page);
    }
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
    QMetaObject::invokeMethod(this, "Grow", Qt::QueuedConnection);
}

void PagedRows::Settle()
{
    if (settled_ || !ended_.load())
        return;
    settled_ = true;
    // The count read on its own connection: it stands with the pages when nothing changed since
    // the first page was read.
    if (counted_.load())
        AskCheck();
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
    QMetaObject::invokeMethod(this, "TellChanged", Qt::QueuedConnection);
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
    QMetaObject::invokeMethod(this, "TellFailed", Qt::QueuedConnection);
}
