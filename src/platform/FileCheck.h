#pragma once

#include "platform/Database.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

// The database's quick check of a whole file (every page of it read), on a connection and a
// thread of its own, so that the thread that asked for it stays free: a window keeps painting
// and answering while a large company is checked. How far it has come is counted in the bytes of
// the file it has read. It stops soon once asked to, and is stopped and joined when destroyed.
class FileCheck {
public:
    explicit FileCheck(const QString& path);
    ~FileCheck();
    FileCheck(const FileCheck&) = delete;
    FileCheck& operator=(const FileCheck&) = delete;

    // Waits up to `ms` for the check's end: true once it has ended (found something, or not, or
    // stopped, or failed).
    bool WaitFor(int ms);
    bool Ended() const;
    // The part of the file read so far, 0 to 100 (100 only once it has ended).
    int Percent() const;
    // The check waits now for a lock held elsewhere, and has waited past the moment after which a
    // wait of the window's shows the busy box (Database::BusyBoxAfterMs). It waits until the lock
    // goes or it is stopped.
    bool WaitingForALock() const;
    // Asks the check to end now: it ends without a verdict.
    void Stop();
    // Once ended: true when it found nothing wrong, false when pages are damaged (the first fault
    // found in `fault`), nullopt when it was stopped before its end. A failure to read the file
    // at all (missing, held by another connection past the busy wait) is thrown as its DbError.
    std::optional<bool> Result(QString* fault = nullptr) const;

private:
    void Run(const QString& path);

    mutable std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::atomic<bool> stopping_ { false };
    std::atomic<int64_t> bytesRead_ { 0 };
    // When the check's present wait for a lock began, and when it last looked whether to give up
    // (a few times a hundredth of a second while it waits), in the steady clock's nanoseconds.
    std::atomic<int64_t> waitSince_ { 0 }, waitLast_ { 0 };
    std::atomic<int64_t> bytes_ { 0 };
    // The running connection, for Stop to interrupt; only while the check runs (under mutex_).
    sqlite3* running_ = nullptr;
    std::optional<bool> verdict_;
    QString fault_;
    std::exception_ptr failure_;
    std::thread thread_;
};
