#include "platform/ProtectedFiles.h"

#include "platform/PartFile.h"
#include "platform/Paths.h"

#include "TestFixtures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utime.h>
#include <vector>

namespace {

// Whatever the umask, each way of making a file gives it read and write for its owner and group,
// and nothing more or less; a file there already is never written over by a new one.
TEST(ProtectedFiles, EveryFileMadeTakesTheModeWhateverTheUmask)
{
    const QFileDevice::Permissions expected = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    for (const mode_t mask : { mode_t(022), mode_t(077), mode_t(0), mode_t(027) }) {
        SCOPED_TRACE(mask);
        QTemporaryDir dir;
        const mode_t old = ::umask(mask);
        const QString created = dir.filePath(QStringLiteral("created"));
        const QString opened = dir.filePath(QStringLiteral("opened"));
        const QString copied = dir.filePath(QStringLiteral("copied"));
        const QString whole = dir.filePath(QStringLiteral("whole"));
        EXPECT_TRUE(ProtectedFiles::Create(created).Ok());
        QFile file(opened);
        EXPECT_TRUE(ProtectedFiles::OpenNew(file).Ok());
        file.write("rows");
        file.close();
        EXPECT_TRUE(ProtectedFiles::Copy(opened, copied).Ok());
        EXPECT_TRUE(ProtectedFiles::WriteWhole(whole, "first").Ok());
        EXPECT_TRUE(ProtectedFiles::WriteWhole(whole, "second").Ok());
        QTemporaryFile temporary(dir.filePath(QStringLiteral("pages-XXXXXX")));
        EXPECT_TRUE(ProtectedFiles::OpenTemporary(temporary).Ok());
        ::umask(old);
        struct stat made { };
        ASSERT_EQ(::fstat(temporary.handle(), &made), 0);
        EXPECT_EQ(made.st_mode & 0777, mode_t(0660));
        for (const QString& path : { created, opened, copied, whole })
            EXPECT_EQ(QFileInfo(path).permissions(), expected) << path.toStdString();
        QFile read(whole);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        EXPECT_EQ(read.readAll(), QByteArray("second"));
        EXPECT_FALSE(QFileInfo::exists(whole + QStringLiteral(".part")));

        EXPECT_EQ(ProtectedFiles::Create(created).Error, EEXIST);
        QFile again(opened);
        EXPECT_EQ(ProtectedFiles::OpenNew(again).Error, EEXIST);
        // A copy's fault names the side it met: here the file it would have made.
        const ProtectedFiles::Result copy = ProtectedFiles::Copy(created, copied);
        EXPECT_EQ(copy.Error, EEXIST);
        EXPECT_EQ(copy.Path, copied);
        QFile kept(copied);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("rows"));
    }
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file and a folder outside the program folder, where a link planted in it leads.
class LinkedElsewhere : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QFile kept(Kept());
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("kept");
        kept.close();
        ASSERT_EQ(::chmod(QFile::encodeName(Kept()).constData(), 0644), 0);
    }
    QString Kept() const { return elsewhere_.filePath(QStringLiteral("kept")); }
    QString Elsewhere() const { return elsewhere_.path(); }
    // The file and folder a link leads to, as they were.
    void ExpectUntouched() const
    {
        EXPECT_EQ(Bytes(Kept()), QByteArray("kept"));
        struct stat st { };
        ASSERT_EQ(::stat(QFile::encodeName(Kept()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode_t(0644));
        EXPECT_EQ(QDir(Elsewhere()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { QStringLiteral("kept") });
    }

private:
    QTemporaryDir elsewhere_;
};

// Every way of making, writing or giving the mode refuses a symbolic link at the file's name, or
// at a folder of the program folder above it, and names it; what the link leads to stays as it was.
TEST_F(LinkedElsewhere, NothingIsMadeWrittenOrGivenTheModeThroughALink)
{
    // Each way answers what it came to: "" or why it failed, in words.
    const std::vector<std::pair<const char*, std::function<ProtectedFiles::Result(const QString&)>>> ways {
        { "OpenNew",
            [](const QString& p) {
                QFile f(p);
                return ProtectedFiles::OpenNew(f);
            } },
        { "Create", [](const QString& p) { return ProtectedFiles::Create(p); } },
        { "OpenToAppend",
            [](const QString& p) {
                QFile f(p);
                const ProtectedFiles::Result opened = ProtectedFiles::OpenToAppend(f);
                if (opened.Ok())
                    f.write("added");
                return opened;
            } },
        { "OpenFile",
            [](const QString& p) {
                QFile f(p);
                return ProtectedFiles::OpenFile(f);
            } },
        { "OpenToRead",
            [](const QString& p) {
                QFile f(p);
                return ProtectedFiles::OpenToRead(f);
            } },
        { "Restrict", [](const QString& p) { return ProtectedFiles::Restrict(p); } },
        { "MakeFolder", [](const QString& p) { return ProtectedFiles::MakeFolder(p); } },
        { "WriteWhole", [](const QString& p) { return ProtectedFiles::WriteWhole(p, "written"); } },
        { "Copy", [](const QString& p) { return ProtectedFiles::Copy(Paths::ConfigFile(), p); } },
        { "CopyInPlace",
            [](const QString& p) { return ProtectedFiles::CopyInPlace(Paths::ConfigFile(), p); } },
    };
    const QString folder = ProgramFolder() + QStringLiteral("/SHAH");
    const QString file = folder + QStringLiteral("/CompanyListRow.json");
    for (const auto& [way, write] : ways) {
        SCOPED_TRACE(way);
        // At the file's name, to a file or a folder elsewhere.
        for (const QString& to : { Kept(), Elsewhere() }) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(QFile::link(to, file));
            const ProtectedFiles::Result written = write(file);
            EXPECT_EQ(written.Error, ELOOP);
            const QString why = written.Why();
            EXPECT_TRUE(why.startsWith(file + QStringLiteral(" is a symbolic link"))) << why.toStdString();
            EXPECT_TRUE(QFileInfo(file).isSymLink());
            ExpectUntouched();
            ASSERT_TRUE(QDir(folder).removeRecursively());
        }
        // At the company folder above it.
        ASSERT_TRUE(QFile::link(Elsewhere(), folder));
        const QString why = write(file).Why();
        EXPECT_TRUE(why.startsWith(folder + QStringLiteral(" is a symbolic link"))) << why.toStdString();
        ExpectUntouched();
        ASSERT_TRUE(QFile::remove(folder));
    }
}

// A folder removed goes with all it holds; a link in its place, or inside it, goes alone.
TEST_F(LinkedElsewhere, RemovingAFolderNeverReachesThroughALink)
{
    const QString work = ProgramFolder() + QStringLiteral("/host-1-t0000aaaa.yearend");
    ASSERT_TRUE(QFile::link(Elsewhere(), work));
    EXPECT_TRUE(ProtectedFiles::RemoveFolder(work).Ok());
    EXPECT_FALSE(QFileInfo(work).isSymLink());
    ExpectUntouched();

    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/inner")));
    ASSERT_TRUE(QFile::link(Elsewhere(), work + QStringLiteral("/inner/out")));
    ASSERT_TRUE(QFile::link(Kept(), work + QStringLiteral("/DATA.Zorb")));
    EXPECT_TRUE(ProtectedFiles::RemoveFolder(work).Ok());
    EXPECT_FALSE(QFileInfo::exists(work));
    ExpectUntouched();
}

// Two writers of one file at once (two programs keeping the list's copies) each write through a
// part of their own: every write lands whole and none fails.
TEST(PartFiles, TwoWritersOfOneFileNeverShareAPart)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("dlf.Zorb.lastgood"));
    std::vector<QString> failures(4);
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < 40 && failures[size_t(w)].isEmpty(); ++i)
                failures[size_t(w)]
                    = ProtectedFiles::WriteWhole(target, QByteArray(4096, char('a' + w))).Why();
        });
    for (std::thread& t : writers)
        t.join();
    for (const QString& failure : failures)
        EXPECT_EQ(failure.toStdString(), "");
    const QByteArray last = Bytes(target);
    EXPECT_EQ(last.size(), 4096);
    EXPECT_EQ(last.count(last.front()), 4096);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
        QStringList { QStringLiteral("dlf.Zorb.lastgood") });
}

// A part of the same file that a killed writer left (no program holds it, nobody wrote it for a
// while) goes when the file is written next, the older shared name too; a part another writer holds,
// one just made, a link and another file's part stay.
TEST(PartFiles, APartLeftByAWriterThatEndedGoesWithTheNextWrite)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("CompanyListRow.json"));
    auto make = [&dir](const QString& name, bool old) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        if (old) {
            const time_t then = ::time(nullptr) - 2 * PartFile::LeftAfterSeconds;
            const struct utimbuf times {
                then, then
            };
            EXPECT_EQ(::utime(QFile::encodeName(dir.filePath(name)).constData(), &times), 0);
        }
    };
    make(QStringLiteral("CompanyListRow.json.part-Killed"), true);
    make(QStringLiteral("CompanyListRow.json.part"), true);
    make(QStringLiteral("CompanyListRow.json.part-AtWork"), true);
    make(QStringLiteral("CompanyListRow.json.part-JustNw"), false);
    make(QStringLiteral("Other.json.part-Killed"), true);
    ASSERT_TRUE(QFile::link(
        QStringLiteral("/nowhere"), dir.filePath(QStringLiteral("CompanyListRow.json.part-Linked"))));
    const int held = ::open(
        QFile::encodeName(dir.filePath(QStringLiteral("CompanyListRow.json.part-AtWork"))).constData(),
        O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_TRUE(ProtectedFiles::WriteWhole(target, "{}").Ok());
    ::close(held);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    left.sort();
    EXPECT_EQ(left.join(u' ').toStdString(),
        "CompanyListRow.json CompanyListRow.json.part-AtWork CompanyListRow.json.part-JustNw "
        "CompanyListRow.json.part-Linked Other.json.part-Killed");
}

} // namespace
