#pragma once

#include <QString>

// Files that hold a copy of company data only while a job needs them: a backup's copy of the
// company in a work folder of the temporary folder, a backup being written beside its final
// name. They go when the job ends by any road: at its end or on an error (their guards below),
// when the program is ended by SIGTERM, SIGHUP or SIGINT (the handlers of RemoveOnSignals), and,
// for a program killed outright, at the next start (RemoveLeftovers).
namespace WorkFiles {

// A work folder of the program's own in the temporary folder, named so that it is known for
// the program's: "takabooks-work-<process id>-" and six letters or digits. Removed with its
// content when this goes.
class Folder {
public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // False when the folder could not be made; Error() then tells the system's error number.
    bool IsValid() const { return !path_.isEmpty(); }
    int Error() const { return error_; }
    QString Path() const { return path_; }
    QString FilePath(const QString& name) const;

private:
    QString path_;
    int slot_ = -1;
    int error_ = 0;
};

// A file being written under its own name before it is put in place (a part renamed once
// whole): removed if a signal ends the program while this lives. The writer removes or renames
// it itself otherwise.
class InProgress {
public:
    explicit InProgress(const QString& path);
    ~InProgress();
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;

private:
    int slot_ = -1;
};

// Puts a whole part in place of `target` in one step (replacing a file of that name, never a
// symbolic link, ELOOP, nor a folder, named pipe or the like, EISDIR or EINVAL): a failure leaves
// the old one, and errno tells why.
bool PutInPlace(const QString& part, const QString& target);

// Installs the handlers of SIGTERM, SIGHUP and SIGINT (a signal the program was started to
// ignore stays ignored): they remove the work folders and the files in progress, and the
// program then ends as the signal would have ended it.
void RemoveOnSignals();

// Removes the work folders that programs of this user left in the temporary folder when they
// were killed (their process is gone); nothing else there is touched. Answers how many.
int RemoveLeftovers();

} // namespace WorkFiles
