#include "db/DatabaseFaults.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"
#include "platform/Recordset.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sqlite3.h>

namespace DatabaseFaults {
namespace {

QString Cleaned(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool IsFile(const QString& path)
{
    return !path.isEmpty() && path != QStringLiteral(":memory:");
}

bool IsOpenCompany(const QString& file, const OpenCompany& open)
{
    return !open.Path.isEmpty() && Cleaned(open.Path) == Cleaned(file);
}

// The file the error met: its own, else the open company's (an error the program raised about
// the company it has open).
QString FileOf(const DbError& e, const OpenCompany& open)
{
    if (IsFile(e.Path()))
        return e.Path();
    return IsFile(open.Path) ? open.Path : QString();
}

Subject SubjectOfFile(const QString& file, const OpenCompany& open)
{
    if (!IsFile(file))
        return Subject::Company;
    if (Cleaned(file) == Cleaned(Paths::CompanyListDatabase()))
        return Subject::CompanyList;
    if (IsOpenCompany(file, open)
        || QFileInfo(file).fileName().compare(QStringLiteral("DATA.Zorb"), Qt::CaseInsensitive) == 0)
        return Subject::Company;
    return Subject::File;
}

QString CompanyNameOf(const QString& file, Subject subject, const QString& given, const OpenCompany& open)
{
    if (!given.trimmed().isEmpty())
        return given.trimmed();
    if (subject == Subject::CompanyList)
        return {};
    // A backup or copy being written belongs to the company open, if any.
    if (!IsFile(file) || subject == Subject::File || IsOpenCompany(file, open))
        return open.Name;
    return QFileInfo(file).absoluteDir().dirName();
}

// What stands in the place of a database file or its journal that is not a file: the path and
// what it is; "" when both are files (or missing).
QString NotAFileOf(const QString& file)
{
    for (const QString& path : QStringList { file, file + QStringLiteral("-journal") })
        if (const QString what = ProtectedFiles::NotAFile(path); !what.isEmpty())
            return QStringLiteral("%1 is %2").arg(QDir::toNativeSeparators(path), what);
    return {};
}

// A file that failed to open, be read or be written: what stands in the way now.
Cause FileCause(const DbError& e, const OpenCompany& open)
{
    if (e.SystemErrno() == ENOSPC || e.SystemErrno() == EDQUOT)
        return Cause::DiskFull;
    const QString file = FileOf(e, open);
    if (IsFile(file) && !NotAFileOf(file).isEmpty())
        return Cause::NotAFile;
    if (IsFile(file)) {
        const QFileInfo info(file);
        const QString folder = info.absolutePath();
        // A file being made (a copy) is not there yet: its folder tells, else the code.
        if (!info.exists() && SubjectOfFile(file, open) == Subject::File && QFileInfo(folder).isDir()) {
            if (!Paths::MayWrite(folder))
                return Cause::NotWritable;
        } else {
            if (!info.exists())
                return Cause::Missing;
            if (!Paths::MayRead(file))
                return Cause::CannotRead;
            const QString journal = file + QStringLiteral("-journal");
            if (!Paths::MayWrite(file) || !Paths::MayWrite(folder)
                || (QFileInfo::exists(journal) && !Paths::MayWrite(journal)))
                return Cause::NotWritable;
        }
    }
    // The file is there and may be written, but it is not the one this connection has open.
    if (e.Code() == SQLITE_READONLY_DBMOVED)
        return Cause::Replaced;
    // What the file and its folder no longer show: the system's refusal, else the code.
    if (e.SystemErrno() == EACCES || e.SystemErrno() == EPERM || e.SystemErrno() == EROFS)
        return Cause::NotWritable;
    switch (e.Code() & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Cause::NotWritable;
    case SQLITE_CANTOPEN:
        return Cause::CannotRead;
    default:
        return Cause::DiskFault;
    }
}

// The file's folder, or the nearest one above it that is still there: a work folder removed
// when its job failed is no place to point the user at.
QString FolderThere(const QString& file)
{
    QString folder = QFileInfo(file).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString above = QFileInfo(folder).absolutePath();
        if (above == folder)
            break;
        folder = above;
    }
    return folder;
}

// The link in the way of a database file: at the file or a folder above it, or at its journal.
QString LinkOf(const QString& file)
{
    for (const QString& path : QStringList { file, file + QStringLiteral("-journal") })
        if (const QString link = ProtectedFiles::LinkOnTheWay(path); !link.isEmpty())
            return link;
    return file;
}

// What to do about it, naming the file or its folder.
QString Advice(Cause cause, Subject subject, const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    switch (cause) {
    case Cause::DiskFull:
        return QStringLiteral("Make room on the disk of %1, then try again.").arg(FolderThere(file));
    case Cause::NotWritable:
        return QStringLiteral("This program may not write in %1 or its files: give its users write access "
                              "there, then try again.")
            .arg(FolderThere(file));
    case Cause::Missing:
        return subject == Subject::Company
            ? QStringLiteral("%1 is not there any more (its folder may have been moved or removed): put it "
                             "back, or restore the company from its last backup.")
                  .arg(file)
            : QStringLiteral("%1 is not there any more.").arg(file);
    case Cause::Replaced:
        return QStringLiteral("%1 was taken away and put back while it was open: close the company "
                              "(Companys > Change Companys) and open it again, then try again.")
            .arg(file);
    case Cause::CannotRead:
        return QStringLiteral("This program may not read %1: give its users read and write access to it.")
            .arg(file);
    case Cause::Damaged:
        switch (subject) {
        case Subject::Company:
            return QStringLiteral(
                "A backup restores it: unzip the company's last backup into %1 as DATA.Zorb "
                "(\"Restoring a company\" in the README).")
                .arg(folder);
        case Subject::CompanyList:
            return QStringLiteral("Put back a good copy of %1.").arg(file);
        case Subject::File:
            return {};
        }
        return {};
    case Cause::DiskFault:
        return QStringLiteral("Check the disk or the network share of %1, then try again.")
            .arg(FolderThere(file));
    case Cause::NotAFile:
        return QStringLiteral("%1, not a file: the program keeps its data only in files. Anyone who may "
                              "write in its folder can put one there: remove it (and put the file back from "
                              "its last backup if it is missing), then try again.")
            .arg(NotAFileOf(file));
    case Cause::Link:
        return QStringLiteral("%1 is a symbolic link: the program opens and writes nothing through a link. "
                              "Anyone who may write in its folder can put one there: remove it (and put the "
                              "file back from its last backup if it is missing), then try again.")
            .arg(LinkOf(file));
    default:
        return {};
    }
}

// Writes the detail of a fault to the log; false when the log could not be written.
bool LogDetail(const DbError& e, const QString& notDone, const QString& file, const QString& name)
{
    QString detail = QStringLiteral("%1: %2 (%3): %4 [code %5")
                         .arg(notDone.isEmpty() ? QStringLiteral("Database error") : notDone,
                             name.isEmpty() ? QStringLiteral("-") : name, file, e.Message())
                         .arg(e.Code());
    if (e.SystemErrno() != 0)
        detail += QStringLiteral(", system error %1").arg(e.SystemErrno());
    detail += u']';
    if (!e.Sql().isEmpty())
        detail += QStringLiteral(" in: ") + e.Sql().simplified();
    return Log::Write(detail);
}

bool IsFault(Cause cause)
{
    return cause != Cause::Busy && cause != Cause::ReadAccess;
}

} // namespace

Cause CauseOf(const DbError& e, const OpenCompany& open)
{
    if (e.IsWriteRefused())
        return Cause::ReadAccess;
    // The program's own refusals in its words: a row changed elsewhere, a check it made.
    if (e.Code() == SQLITE_OK || dynamic_cast<const RecordChangedError*>(&e))
        return Cause::OwnWords;
    if (e.Code() == SQLITE_CANTOPEN_SYMLINK || e.SystemErrno() == ELOOP)
        return Cause::Link;
    switch (e.Code() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Cause::Busy;
    case SQLITE_FULL:
        return Cause::DiskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Cause::Damaged;
    case SQLITE_INTERRUPT:
        return Cause::Stopped;
    case SQLITE_NOMEM:
        return Cause::OutOfMemory;
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_IOERR:
        return FileCause(e, open);
    default:
        return Cause::Other;
    }
}

Subject SubjectOf(const DbError& e, const OpenCompany& open)
{
    return SubjectOfFile(FileOf(e, open), open);
}

// A damaged database and whether a box shows an error are told by the code alone: no file or
// company changes them.
bool IsDamage(const DbError& e)
{
    return CauseOf(e, {}) == Cause::Damaged;
}

QString Reason(Cause cause, Subject subject)
{
    QString what;
    switch (subject) {
    case Subject::Company:
        what = QStringLiteral("The Company Database");
        break;
    case Subject::CompanyList:
        what = QStringLiteral("The Company List");
        break;
    case Subject::File:
        what = QStringLiteral("The File");
        break;
    }
    switch (cause) {
    case Cause::Busy:
        return BusyRefusal;
    case Cause::ReadAccess:
        return ReadOnlyRefusal;
    case Cause::DiskFull:
        return QStringLiteral("The Disk Is Full...");
    case Cause::NotWritable:
        switch (subject) {
        case Subject::Company:
            return QStringLiteral("The Company Folder Cannot Be Written...");
        case Subject::CompanyList:
            return QStringLiteral("The Program Folder Cannot Be Written...");
        case Subject::File:
            return QStringLiteral("The Folder Cannot Be Written...");
        }
        break;
    case Cause::Missing:
        return what + QStringLiteral(" Is Missing...");
    case Cause::Replaced:
        return what + QStringLiteral(" Was Replaced...");
    case Cause::CannotRead:
        return what + QStringLiteral(" Cannot Be Read...");
    case Cause::Damaged:
        return what + QStringLiteral(" Is Damaged...");
    case Cause::Link:
        return QStringLiteral("A Symbolic Link Stands In The Way Of ") + what + QStringLiteral("...");
    case Cause::NotAFile:
        return what + QStringLiteral(" Is Not A File...");
    case Cause::DiskFault:
        return QStringLiteral("The Disk Or The Network Failed...");
    case Cause::Stopped:
        return QStringLiteral("The Work Was Stopped...");
    case Cause::OutOfMemory:
        return QStringLiteral("The Computer Is Short Of Memory...");
    case Cause::OwnWords:
    case Cause::Other:
        break;
    }
    return what + QStringLiteral(" Reported An Error...");
}

QString Why(const DbError& e, const QString& notDone, const QString& company, const OpenCompany& open)
{
    const Cause cause = CauseOf(e, open);
    if (cause == Cause::OwnWords)
        return e.Message();
    const QString file = FileOf(e, open);
    const Subject subject = SubjectOfFile(file, open);
    if (IsFault(cause))
        LogDetail(e, notDone, file, CompanyNameOf(file, subject, company, open));
    return Reason(cause, subject);
}

QString Told(const DbError& e, const QString& notDone, const QString& company, const OpenCompany& open)
{
    const Cause cause = CauseOf(e, open);
    // No fault: the user retries, or has the access that does not write.
    if (!IsFault(cause))
        return Reason(cause);
    if (cause == Cause::OwnWords)
        return e.Message();
    const QString file = FileOf(e, open);
    const Subject subject = SubjectOfFile(file, open);
    const QString name = CompanyNameOf(file, subject, company, open);
    const bool logged = LogDetail(e, notDone, file, name);

    const QString reason = Reason(cause, subject);
    QStringList lines { notDone.isEmpty() ? reason : notDone + QStringLiteral(": ") + reason };
    if (!name.isEmpty())
        lines << QStringLiteral("Company: ") + name;
    if (cause == Cause::OutOfMemory)
        lines << QStringLiteral("Close other programs, then try again.");
    else if (IsFile(file))
        if (const QString advice = Advice(cause, subject, file); !advice.isEmpty())
            lines << advice;
    if (logged)
        lines << QStringLiteral("The details are written in %1.").arg(Log::FilePath());
    return lines.join(u'\n');
}

MsgIcon IconFor(const DbError& e)
{
    return IsFault(CauseOf(e, {})) ? MsgIcon::Critical : MsgIcon::Information;
}

MessageRequest BoxFor(const DbError& e, const QString& text, const QString& title, const OpenCompany& open)
{
    MessageRequest box;
    box.Text = text;
    box.Title = title;
    box.Icon = IconFor(e);
    if (const QString file = FileOf(e, open); e.IsBusy() && IsFile(file))
        box.GoesWhen = [file] { return Database::ReadableNow(file); };
    return box;
}

bool Passed(const DbError& e, const OpenCompany& open)
{
    const QString file = FileOf(e, open);
    return e.IsBusy() && IsFile(file) && Database::ReadableNow(file);
}

void Tell(const DbError& e, const QString& notDone, const QString& title, const QString& company,
    const OpenCompany& open)
{
    Dialogs().Message(BoxFor(e, Told(e, notDone, company, open), title, open));
}

} // namespace DatabaseFaults
