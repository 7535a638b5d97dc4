#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace WorkFiles {
class InProgress;
}

// A file being written beside its target before it takes the target's place in one step, so that
// a reader never finds half of it. Its name is its own, "<target>.part-" and six letters or
// digits, made exclusively (never through a link) with the mode of the company files: two programs
// writing the same target at once never share a part. The part is locked while this lives, so
// that a writer tells the part of a program at work from one that a killed program left, and
// removes those of its target; a signal ending the program removes it too.
class PartFile {
public:
    explicit PartFile(const QString& target);
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // False when no part could be made; Error() then tells the system's error number.
    bool IsValid() const { return fd_ >= 0; }
    int Error() const { return error_; }
    QString Path() const { return path_; }
    // The part, open for writing.
    int Handle() const { return fd_; }
    // The part on the disk, then in the target's place (a link there is refused, ELOOP): false
    // when it is not, with the system's error number in Error() (the part goes with this).
    bool PutInPlace();

    // A part of its target left by a program that ended (or named in an older way, "<target>.part"
    // and anything), unlocked and untouched for this long, is removed by the next writer of that
    // target.
    static constexpr int LeftAfterSeconds = 60;
    // Removes the parts left so in `folder` of the targets `ofTarget` answers true for (a backup's
    // parts of every number); a link named as a part is left alone.
    static void RemoveLeft(const QString& folder, const std::function<bool(const QString& target)>& ofTarget);

private:
    QString target_;
    QString path_;
    int fd_ = -1;
    int error_ = 0;
    bool placed_ = false;
    std::unique_ptr<WorkFiles::InProgress> inProgress_;
};
