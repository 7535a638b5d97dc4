#pragma once

#include "platform/Database.h"
#include "platform/Dialogs.h"

#include <QString>

// How a failed database step is told: one mapping from the database's error codes to the
// program's words. The user reads what was not done, why, the company, and what to do about it;
// the database's own text and code, the file and the statement go to the log.
namespace DatabaseFaults {

enum class Cause {
    Busy, // another workstation holds the database longer than the busy timeout
    ReadAccess, // a write refused with "Read" access
    DiskFull,
    NotWritable, // the folder of the database, or its files, may not be written
    Missing, // the database file is not there (any more)
    Replaced, // the file open was taken away and another put in its place: this connection writes no more
    CannotRead, // the file is there but may not be read or opened
    Damaged, // malformed pages, or not a database at all
    Link, // a symbolic link stands where the file, its journal or a folder of it should be
    NotAFile, // a folder, named pipe, socket or device stands where the file or its journal should be
    DiskFault, // a read or write of the disk or network share failed
    Stopped, // the work was interrupted
    OutOfMemory,
    OwnWords, // a refusal the program raised itself, already in its words (code 0, a row changed elsewhere)
    Other,
};

// The company open where the error is told: an error met without a file is taken as met on its
// database, and a backup or copy being written belongs to it. The calls below are handed it; left
// out, it is the program's open company as the caller's side reads it (OpenNow), so nothing here
// reads program-wide state and a caller elsewhere hands its own.
struct OpenCompany {
    QString Path; // its database file; "" when no company is open
    QString Name; // as the status bar shows it
};
// The program's open company now; none when no company is open.
OpenCompany OpenNow();

// The cause of an error: from its code and, for a file that failed to open, be read or be
// written, from the file and its folder as they stand now.
Cause CauseOf(const DbError& e, const OpenCompany& open = OpenNow());
// What the failing file is: a company's database, the company list in the program folder, or
// another file (a backup or copy being written).
enum class Subject { Company, CompanyList, File };
Subject SubjectOf(const DbError& e, const OpenCompany& open = OpenNow());
// The cause in the program's words ("The Disk Is Full...").
QString Reason(Cause cause, Subject subject = Subject::Company);

// What was not done, as the callers say it.
const QString EntryNotSaved = QStringLiteral("The Entry Was Not Saved");
const QString EntryNotUpdated = QStringLiteral("The Entry Was Not Updated");
const QString EntryNotDeleted = QStringLiteral("The Entry Was Not Deleted");
const QString EntryNotShown = QStringLiteral("The Entry Was Not Shown");
const QString NewEntryNotStarted = QStringLiteral("The New Entry Was Not Started");
const QString ListNotRead = QStringLiteral("The List Was Not Read");
const QString ReportNotMade = QStringLiteral("The Report Was Not Made");
const QString PrintNotMade = QStringLiteral("The Print Was Not Made");
const QString CompanyNotOpened = QStringLiteral("The Company Was Not Opened");
const QString CompanyListNotOpened = QStringLiteral("The Company List Was Not Opened");
const QString SettingsNotSaved = QStringLiteral("The Settings Were Not Saved");
const QString WorkNotDone = QStringLiteral("The Work Was Not Done");
const QString ActionNotCompleted = QStringLiteral("The Action Was Not Completed");

// The text for the user. A busy database and a write refused with "Read" access keep the
// program's one text each ("Company Database Is Busy. Please Retry...", ReadOnlyRefusal); any
// other cause reads "<not done>: <cause>", then the company, what to do, and where the detail
// was logged. `company` names it when the error met another company than the open one (a year
// end's next year, a copy); the company list is named as such. Every cause but those two writes
// the detail to the log.
QString Told(const DbError& e, const QString& notDone, const QString& company = {},
    const OpenCompany& open = OpenNow());
// The cause alone in words, for a line of a list (the companies a report or a copy left out);
// the detail is logged as Told logs it.
QString Why(const DbError& e, const QString& notDone, const QString& company = {},
    const OpenCompany& open = OpenNow());
// The icon of its box: information for a busy database and a read-access refusal, error else.
MsgIcon IconFor(const DbError& e);
// The box that tells `text` of `e` under `title`, with its icon. A company busy at another
// workstation is a passing state: its box goes by itself once the company can be read again.
MessageRequest BoxFor(
    const DbError& e, const QString& text, const QString& title = {}, const OpenCompany& open = OpenNow());
// A failure told in BoxFor's box went by itself, or its cause has passed: the company it met may
// be read now.
bool Passed(const DbError& e, const OpenCompany& open = OpenNow());
// Told in a box with its icon under `title`.
void Tell(const DbError& e, const QString& notDone, const QString& title = {}, const QString& company = {},
    const OpenCompany& open = OpenNow());

// The database is damaged: its pages or its header fail the database's own checks.
bool IsDamage(const DbError& e);

} // namespace DatabaseFaults
