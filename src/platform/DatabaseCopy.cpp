#include "platform/DatabaseCopy.h"

#include "platform/FileFault.h"
#include "platform/Log.h"
#include "platform/PartFile.h"
#include "platform/ProtectedFiles.h"

#include <QDir>

#include <cerrno>
#include <sqlite3.h>

namespace DatabaseCopy {

Stopped::Stopped()
    : DbError(SQLITE_INTERRUPT, QStringLiteral("The work was stopped."))
{
}

bool IsDamage(int code)
{
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

QString Reason(int code, int systemError)
{
    if (IsDamage(code))
        return QStringLiteral("the database is damaged");
    if ((code & 0xff) == SQLITE_FULL)
        return FileFault::Words(ENOSPC);
    if (systemError != 0)
        return FileFault::Words(systemError);
    return QString::fromUtf8(sqlite3_errstr(code));
}

void Copy(const Database& source, const QString& target, const Progress& progress)
{
    // The copy's own file could not be written: why, in words; the detail goes to the log.
    // The error names the file the fault met: the company's when it is damaged, else the copy.
    auto notWritten = [&target, &source](int code, const QString& why, const QString& detail, int systemError,
                          const QString& partial) {
        Log::Write(QStringLiteral("Copy of %1 into %2: %3").arg(source.Path(), target, detail));
        return DbError(code,
            QStringLiteral("The copy cannot be written as %1: %2.")
                .arg(QDir::toNativeSeparators(target), why),
            IsDamage(code) ? source.Path() : partial, QString(), systemError);
    };
    // A part of its own, made with the mode of the company's files before the database library
    // writes a page in it; gone if the program is ended while it is being written.
    PartFile part(target);
    if (!part.IsValid())
        throw notWritten(SQLITE_CANTOPEN, ProtectedFiles::Why(part.Error(), target),
            qt_error_string(part.Error()), part.Error(), target);
    const QString partial = part.Path();
    Database dest;
    try {
        dest = Database::Open(partial, Database::Mode::ReadWrite);
    } catch (const DbError& e) {
        throw notWritten(e.Code(), Reason(e.Code(), e.SystemErrno()), e.Message(), e.SystemErrno(), partial);
    }
    // The part is thrown away unless whole, so it needs no journal; a kept one would stay
    // beside the copy under the part's name.
    dest.ExecScript(QStringLiteral("PRAGMA journal_mode=OFF;"));
    int rc = SQLITE_OK;
    int systemError = 0;
    bool stopped = false;
    try {
        // One read lock for the whole copy: no other program can commit in between, so the copy
        // never has to start again.
        Transaction read(source);
        source.Scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master"));
        sqlite3_backup* backup = sqlite3_backup_init(dest.Handle(), "main", source.Handle(), "main");
        if (!backup)
            throw DbError(sqlite3_errcode(dest.Handle()), QString::fromUtf8(sqlite3_errmsg(dest.Handle())));
        // Without a window to tell, all pages in one step; else in pieces under the same lock.
        const int pages = progress ? 1024 : -1;
        int waits = 0;
        for (;;) {
            rc = sqlite3_backup_step(backup, pages);
            if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++waits < 100) {
                sqlite3_sleep(50);
                continue;
            }
            if (rc != SQLITE_OK) {
                systemError = sqlite3_system_errno(dest.Handle());
                break;
            }
            const int total = sqlite3_backup_pagecount(backup);
            const int left = sqlite3_backup_remaining(backup);
            if (progress && !progress(total > 0 ? int(100LL * (total - left) / total) : 0)) {
                stopped = true;
                break;
            }
        }
        sqlite3_backup_finish(backup);
        read.Commit();
    } catch (const DbError&) {
        dest.Close();
        throw;
    }
    dest.Close();
    if (stopped)
        throw Stopped();
    if (rc != SQLITE_DONE) {
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw DbError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        throw notWritten(
            rc, Reason(rc, systemError), QString::fromUtf8(sqlite3_errstr(rc)), systemError, partial);
    }
    if (!part.PutInPlace())
        throw notWritten(SQLITE_CANTOPEN, ProtectedFiles::Why(part.Error(), target),
            qt_error_string(part.Error()), part.Error(), partial);
    if (progress)
        progress(100);
}

} // namespace DatabaseCopy
