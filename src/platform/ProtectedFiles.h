#pragma once

#include <QString>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <sys/stat.h>

class QByteArray;
class QFile;
class QTemporaryFile;

// The one place where the program makes, writes and gives a mode to its files.
//
// The files that hold company data or password hashes (company databases, the company list and
// its copies, backups and exit copies, the work files and parts of each, and the pages of a long
// report set aside), and the other files the program keeps in its folder, are read and written by
// their owner and group, the users of the program folder, and by nobody else: from the moment they
// exist, whatever the umask.
//
// Every user of the program folder may write in it, so any of them can put a symbolic link there:
// nothing is made, written or given a mode through one. Inside the program folder no part of a path
// below it may be a link (a company folder, a work folder, the file itself); elsewhere (a folder
// the user chose for a backup) the file itself may not be. A link in the way is refused with ELOOP.
namespace ProtectedFiles {

// Read and write for the owner and the group, nothing for others: the mode of every file here.
inline constexpr mode_t FileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;

// What a step on a file came to: the system's error number, 0 when it went, and the path it met
// (the file, or the link in its way).
struct Result {
    int Error = 0;
    QString Path;
    bool Ok() const { return Error == 0; }
    // Why it did not go, in words naming the path (Why below); "" when it went.
    QString Why() const;
};
// The error number of a copy stopped through its progress.
inline constexpr int Stopped = ECANCELED;

// The symbolic link in the way of `path`, as above; "" when there is none.
QString LinkOnTheWay(const QString& path);
// `path` with the folders above it resolved, for a library that refuses any link on a path: the
// program folder (which may itself lie behind links of its owner's choosing) for a path inside
// it, else the file's own folder. What lies below is kept as written.
QString ResolvedAbove(const QString& path);
// Why `path` could not be made, read or written, in words: for ELOOP the link in its way, named;
// for anything but a file standing at `path`, what it is.
QString Why(int error, const QString& path);

// What stands at `path` when it is neither a file nor a symbolic link: "a folder", "a named pipe",
// "a socket" or "a device"; "" for a file, a link or nothing. A program's file is only ever a
// file: a named pipe planted in its place would hold every reader until something writes into it.
QString NotAFile(const QString& path);
// Something that is not a file met where the program opens one of its files (by its own opens, or
// the database library's): kept when it lies inside the program folder, until taken.
void NoteNotAFile(const QString& path);
// The names of the program folder met so since the last call, each once, in the order met: the
// start tells them.
QStringList TakeNotFilesMet();

// Opens `file` (named) for writing as a new file with the mode; EEXIST when a file or link is
// there already.
Result OpenNew(QFile& file);
// Opens `file` as a new temporary file with the mode (its name gone at once where the system
// allows, the file with it when closed).
Result OpenTemporary(QTemporaryFile& file);
// Makes an empty new file with the mode, for a database library to fill.
Result Create(const QString& path);
// Opens `file` (named) to add to its end, making it with the mode when it is missing.
Result OpenToAppend(QFile& file);
// Opens a file of the program's own for reading, never through a link (ELOOP, as for writing): a
// link planted in the program folder must not feed the program another user's file. Only a file
// opens: anything else is refused at once (EISDIR, or EINVAL), never waited on; the check and the
// open are one step.
Result OpenToRead(QFile& file);
// As OpenToRead, for a file of the user's own outside the program folder (their settings of the
// program), which may be a link of their choosing: followed, but still only a file opens. It never
// asks where the program folder is (the settings say).
Result OpenOwnToRead(QFile& file);
// Opens for reading a file that may lie inside the program folder or outside it (a picture, one the
// user chose or one the program keeps): as OpenToRead inside, as OpenOwnToRead elsewhere.
Result OpenAnyToRead(QFile& file);
// Opens `file` (named), a file of the program's own, for reading and writing, making it with the
// mode when it is missing.
Result OpenFile(QFile& file);
// Gives a file already there the mode (one kept from before, or set aside as it was).
Result Restrict(const QString& path);
// Makes a folder whose parent is there; a folder already there is as good, a link is not.
Result MakeFolder(const QString& path);
// Removes a folder and all it holds; a link in its place goes alone, and nothing is removed through
// a link inside it.
Result RemoveFolder(const QString& path);

// Copies `from` into a new file `to` made with the mode, a piece at a time: `piece` is told the
// share done (0 to 1) and stops the copy by answering false (Stopped). A fault names the side it
// met, `from` or `to`; on any failure `to` is removed.
Result Copy(const QString& from, const QString& to, const std::function<bool(double)>& piece = {});
// As Copy, into a part of `target` that takes its place once whole (a file of that name is
// replaced; a link there is refused).
Result CopyInPlace(const QString& from, const QString& target, const std::function<bool(double)>& piece = {});

// Writes `bytes` as the whole of `path`: into a part beside it, put in place once written, so
// that a reader never finds half of it.
Result WriteWhole(const QString& path, const QByteArray& bytes);

// Gives every file under `folder` that this user owns the mode (those made by an earlier version
// too), but files others may run; links are neither followed nor changed. Answers the links found.
QStringList KeepModes(const QString& folder);

// Told the path of every file or folder about to be made, written or given a mode here, the
// database library's own files among them (for tests that plant links where the program writes).
void SetWitness(std::function<void(const QString& path)> witness);
void Witness(const QString& path);
// Told the path of every file about to be opened for reading only, here or by the database
// library (for tests that plant what is not a file where the program reads).
void SetReadWitness(std::function<void(const QString& path)> witness);
void WitnessRead(const QString& path);

} // namespace ProtectedFiles
