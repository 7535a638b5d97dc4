#pragma once

#include "platform/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

// Faults of the machine, made where a test can make them.

// A folder and every file in it made read-only for this thread while the object lives, as for a
// user who owns them but may not write them. Root passes every permission, so under root the
// folder is handed to an unprivileged user and this thread's file accesses run as that user
// (setfsuid: the thread's own file rights, given back at the end); the folders above are opened
// to it for the walk down, and what lies in `writableAround` (the program folder around a
// company folder) is handed to it too, so that it may still write there.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder, const QString& writableAround = {})
    {
        asRoot_ = geteuid() == 0;
        if (asRoot_ && !writableAround.isEmpty())
            Walk(writableAround, [this](const QString& path, const QFileInfo&) {
                Keep(path);
                EXPECT_EQ(chown(Native(path), Nobody, Nobody), 0) << path.toStdString();
            });
        Walk(folder, [this](const QString& path, const QFileInfo& info) {
            Keep(path);
            if (asRoot_) {
                EXPECT_EQ(chown(Native(path), Nobody, Nobody), 0) << path.toStdString();
            }
            const mode_t noWrite = info.isDir() ? 0555 : 0444;
            EXPECT_EQ(chmod(Native(path), noWrite), 0) << path.toStdString();
        });
        if (!asRoot_)
            return;
        for (QDir up = QFileInfo(folder).absoluteDir(); !up.isRoot(); up.cdUp()) {
            const QString path = up.absolutePath();
            struct stat st { };
            if (stat(Native(path), &st) == 0 && (st.st_mode & S_IXOTH) == 0) {
                Keep(path);
                chmod(Native(path), (st.st_mode & 07777) | S_IXOTH | S_IROTH);
            }
        }
        setfsgid(Nobody);
        setfsuid(Nobody);
    }
    ~ReadOnlyFolder()
    {
        if (asRoot_) {
            setfsuid(0);
            setfsgid(0);
        }
        // Last kept first: a path kept twice gets back what it had at the start.
        for (auto k = kept_.rbegin(); k != kept_.rend(); ++k) {
            if (asRoot_)
                (void)chown(Native(k->Path), k->Owner, k->Group);
            chmod(Native(k->Path), k->Mode);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    static constexpr uid_t Nobody = 65534;
    struct Kept {
        QString Path;
        mode_t Mode;
        uid_t Owner;
        gid_t Group;
    };
    static QByteArray Native(const QString& path) { return QFile::encodeName(path); }
    template <class F> static void Walk(const QString& folder, F&& each)
    {
        each(folder, QFileInfo(folder));
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            each(path, it.fileInfo());
        }
    }
    void Keep(const QString& path)
    {
        struct stat st { };
        if (stat(Native(path), &st) == 0)
            kept_.push_back({ path, mode_t(st.st_mode & 07777), st.st_uid, st.st_gid });
    }
    bool asRoot_ = false;
    std::vector<Kept> kept_;
};

// The database file can grow no more on this connection: the next write that needs a page more
// fails as on a full disk.
inline void FillDisk(const Database& db)
{
    const int64_t pages = db.Scalar(QStringLiteral("PRAGMA page_count")).ToInt();
    db.ExecScript(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
}
inline void EmptyDisk(const Database& db)
{
    db.ExecScript(QStringLiteral("PRAGMA max_page_count = 1073741823"));
}

// Overwrites the b-tree page that holds a table's rows with rubbish, as a failing disk leaves
// it: reading the table, or checking the file, finds it malformed. The file must not be open.
inline void DamageTable(const QString& path, const QString& table)
{
    int64_t page = 0;
    int64_t size = 0;
    {
        Database db = Database::Open(path, Database::Mode::ReadOnly);
        page = db.Scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), table).ToInt();
        size = db.Scalar(QStringLiteral("PRAGMA page_size")).ToInt();
    }
    ASSERT_GT(page, 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((page - 1) * size));
    ASSERT_EQ(f.write(QByteArray(int(size), '\x5a')), size);
}

// Another workstation holding the whole database (a write being committed): every read and
// write of another connection waits for it, then fails as busy.
class HeldDatabase {
public:
    explicit HeldDatabase(const QString& path)
        : db_(Database::Open(path))
    {
        db_.ExecScript(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~HeldDatabase() { Release(); }
    void Release()
    {
        if (db_.IsOpen() && db_.InTransaction())
            db_.ExecScript(QStringLiteral("ROLLBACK"));
        db_.Close();
    }

private:
    Database db_;
};

// Counts the waits a connection makes for another's lock, each given up at once (a wait the
// user would sit through for the busy timeout).
class CountedWaits {
public:
    explicit CountedWaits(const Database& db)
        : db_(db)
        , timeout_(db.BusyTimeout())
    {
        sqlite3_busy_handler(db_.Handle(), &CountedWaits::Wait, this);
    }
    ~CountedWaits() { db_.SetBusyTimeout(timeout_); }
    int Count() const { return count_; }

private:
    static int Wait(void* self, int tries)
    {
        if (tries == 0)
            ++static_cast<CountedWaits*>(self)->count_;
        return 0;
    }
    Database db_;
    int timeout_;
    int count_ = 0;
};
