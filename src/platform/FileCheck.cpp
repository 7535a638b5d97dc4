#include "platform/FileCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>

namespace {

// The check's reads counted where the library reads its file: the file's methods swapped for a
// copy whose read adds the bytes to the count of the thread reading (the check's connection is
// used on its own thread only), then goes on as the library's own read.
std::mutex countedMutex;
std::atomic<const sqlite3_io_methods*> countedOriginal { nullptr };
sqlite3_io_methods countedMethods {};
thread_local std::atomic<int64_t>* countedHere = nullptr;

int CountedRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    if (std::atomic<int64_t>* bytes = countedHere)
        bytes->fetch_add(amount, std::memory_order_relaxed);
    return countedOriginal.load(std::memory_order_acquire)->xRead(file, buffer, amount, offset);
}

// The counting copy of `original`: made from the first file's methods; a file of another kind
// (another file system layer) is not counted.
const sqlite3_io_methods* CountedMethodsFor(const sqlite3_io_methods* original)
{
    const std::lock_guard lock(countedMutex);
    if (!countedOriginal.load()) {
        countedMethods = *original;
        countedMethods.xRead = &CountedRead;
        countedOriginal.store(original, std::memory_order_release);
    }
    return countedOriginal.load() == original ? &countedMethods : nullptr;
}

// The main file of the connection counts its reads while this lives.
class ReadsCounted {
public:
    ReadsCounted(sqlite3* db, std::atomic<int64_t>& bytes)
    {
        sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file_);
        if (!file_ || !file_->pMethods)
            return;
        original_ = file_->pMethods;
        if (const sqlite3_io_methods* counted = CountedMethodsFor(original_)) {
            countedHere = &bytes;
            file_->pMethods = counted;
        }
    }
    ~ReadsCounted()
    {
        countedHere = nullptr;
        if (file_ && original_)
            file_->pMethods = original_;
    }
    ReadsCounted(const ReadsCounted&) = delete;
    ReadsCounted& operator=(const ReadsCounted&) = delete;

private:
    sqlite3_file* file_ = nullptr;
    const sqlite3_io_methods* original_ = nullptr;
};

int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A wait that has not looked whether to give up for this long is over.
constexpr int64_t WaitOverAfterNs = 100'000'000;

} // namespace

FileCheck::FileCheck(const QString& path)
    : thread_([this, path] { Run(path); })
{
}

FileCheck::~FileCheck()
{
    Stop();
    thread_.join();
}

void FileCheck::Run(const QString& path)
{
    std::optional<bool> verdict;
    QString fault;
    std::exception_ptr failure;
    try {
        // A lock held at another workstation is waited for until it goes (the window stands the
        // busy box meanwhile: WaitingForALock), and given up once the check is stopped.
        const auto waits = [this] {
            const int64_t now = SteadyNs();
            if (now - waitLast_.load() > WaitOverAfterNs)
                waitSince_ = now;
            waitLast_ = now;
            return stopping_.load();
        };
        const Database db = Database::Open(path, Database::Mode::ReadOnly, INT_MAX, waits);
        // Every page comes through the file's reads, where they are counted.
        db.ExecScript(QStringLiteral("PRAGMA mmap_size=0"));
        bytes_ = db.Scalar(QStringLiteral("PRAGMA page_count")).ToInt()
            * db.Scalar(QStringLiteral("PRAGMA page_size")).ToInt();
        const ReadsCounted counted(db.Handle(), bytesRead_);
        {
            const std::lock_guard lock(mutex_);
            running_ = db.Handle();
        }
        if (!stopping_) {
            try {
                verdict = db.QuickCheck(-1, &fault);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        const std::lock_guard lock(mutex_);
        running_ = nullptr;
    } catch (const DbError& e) {
        // A file whose header the library refuses is as damaged as one whose pages fail the check.
        if ((e.Code() & 0xff) == SQLITE_CORRUPT || (e.Code() & 0xff) == SQLITE_NOTADB) {
            verdict = false;
            fault = e.Message();
        } else {
            failure = std::current_exception();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    const std::lock_guard lock(mutex_);
    if (stopping_) {
        verdict.reset();
        failure = nullptr;
    }
    verdict_ = verdict;
    fault_ = fault;
    failure_ = failure;
    done_ = true;
    ended_.notify_all();
}

bool FileCheck::WaitFor(int ms)
{
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)), [this] { return done_; });
}

bool FileCheck::Ended() const
{
    const std::lock_guard lock(mutex_);
    return done_;
}

int FileCheck::Percent() const
{
    if (Ended())
        return 100;
    const int64_t total = bytes_.load();
    if (total <= 0)
        return 0;
    return int(std::min<int64_t>(99, bytesRead_.load() * 100 / total));
}

bool FileCheck::WaitingForALock() const
{
    const int64_t last = waitLast_.load();
    return last != 0 && SteadyNs() - last <= WaitOverAfterNs
        && last - waitSince_.load() >= int64_t(Database::BusyBoxAfterMs) * 1'000'000 && !Ended();
}

void FileCheck::Stop()
{
    stopping_ = true;
    const std::lock_guard lock(mutex_);
    if (running_)
        sqlite3_interrupt(running_);
}

std::optional<bool> FileCheck::Result(QString* fault) const
{
    const std::lock_guard lock(mutex_);
    if (failure_)
        std::rethrow_exception(failure_);
    if (fault && verdict_ == false)
        *fault = fault_;
    return verdict_;
}
