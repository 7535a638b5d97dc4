#include "db/PresenceMarker.h"
#include "db/CompanyFiles.h"
#include "db/WorkFolders.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

class PresenceMarkerTest : public ProgramFolderTest {
protected:
    QString Host() const
    {
        const QString own = PresenceMarker::OwnName();
        return own.left(own.indexOf(u'-'));
    }
    QString Markers() const { return ProgramFolder() + QStringLiteral("/SHAH/inuse/"); }
    static void Touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    }
};

// A run is named by its host, its process and a token drawn at its start: two workstations of one
// host name never share a name.
TEST_F(PresenceMarkerTest, ARunIsNamedByItsHostAndAStartToken)
{
    const QString own = PresenceMarker::OwnName();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[^-/]+-[0-9]+-t[0-9a-f]{8}$")).match(own).hasMatch())
        << own.toStdString();
    EXPECT_TRUE(PresenceMarker::IsRunName(own));
    for (const char* other : { "otherhost-12", "pc.local-7-t0123abcd" })
        EXPECT_TRUE(PresenceMarker::IsRunName(QString::fromLatin1(other))) << other;
    for (const char* not_ : { "", "otherhost", "../x-1", "pc-7-t0123abcd.yearend", "pc-7-x" })
        EXPECT_FALSE(PresenceMarker::IsRunName(QString::fromLatin1(not_))) << not_;
}

// A start clears the markers, run files and work folders that no running program owns, of any
// machine: a run that still holds its run file keeps them, even of a workstation with this one's
// host name and a process number not running here. A marker in the older form is cleared only
// when it is this machine's and its process is gone.
TEST_F(PresenceMarkerTest, AStartClearsWhatNoRunningProgramOwns)
{
    ASSERT_TRUE(QDir().mkpath(Markers()));
    const QString held = Host() + QStringLiteral("-999999999-t0000aaaa"); // same host name, elsewhere
    const QString killedHere = Host() + QStringLiteral("-999999999-t0000bbbb");
    const QString killedElsewhere = QStringLiteral("otherhost-12-t0000cccc");
    const QString olderElsewhere = QStringLiteral("otherhost-12");
    const QString olderEndedHere = Host() + QStringLiteral("-999999999");
    const auto running = PresenceMarker::HoldRun(held);
    ASSERT_TRUE(running);
    for (const QString& m : { held, killedHere, killedElsewhere, olderElsewhere, olderEndedHere })
        Touch(Markers() + m);
    ASSERT_TRUE(PresenceMarker::Create(ProgramFolder() + QStringLiteral("/SHAH")));
    // A killed program's run file stays, no longer locked.
    Touch(ProgramFolder() + QStringLiteral("/inuse.runs/") + killedElsewhere);
    const QDir program(ProgramFolder());
    for (const QString& run : { held, killedHere, killedElsewhere })
        ASSERT_TRUE(program.mkdir(run + QStringLiteral(".yearend")));

    CompanyFiles::PrepareProgramFolder();

    QStringList markers = QDir(Markers()).entryList(QDir::Files);
    markers.sort();
    QStringList expected { held, olderElsewhere, PresenceMarker::OwnName() };
    expected.sort();
    EXPECT_EQ(markers, expected);
    EXPECT_TRUE(program.exists(held + QStringLiteral(".yearend")));
    EXPECT_FALSE(program.exists(killedHere + QStringLiteral(".yearend")));
    EXPECT_FALSE(program.exists(killedElsewhere + QStringLiteral(".yearend")));
    QStringList runs = QDir(ProgramFolder() + QStringLiteral("/inuse.runs")).entryList(QDir::Files);
    runs.sort();
    expected = QStringList { held, PresenceMarker::OwnName() };
    expected.sort();
    EXPECT_EQ(runs, expected);
}

// Once the run that left a marker ends, its marker no longer keeps others out.
TEST_F(PresenceMarkerTest, AMarkerCountsWhileItsRunGoesOn)
{
    ASSERT_TRUE(QDir().mkpath(Markers()));
    const QString other = Host() + QStringLiteral("-999999999-t0000dddd");
    auto running = PresenceMarker::HoldRun(other);
    ASSERT_TRUE(running);
    Touch(Markers() + other);
    ASSERT_TRUE(PresenceMarker::Create(ProgramFolder() + QStringLiteral("/SHAH")));
    const QString folder = ProgramFolder() + QStringLiteral("/SHAH");
    EXPECT_EQ(PresenceMarker::Others(folder), QStringList { other });
    EXPECT_FALSE(PresenceMarker::LeftByEndedProgram(other + QStringLiteral("-3.TXT")));
    running.reset();
    EXPECT_TRUE(PresenceMarker::LeftByEndedProgram(other + QStringLiteral("-3.TXT")));
    EXPECT_EQ(PresenceMarker::Others(folder), QStringList());
    EXPECT_FALSE(QFileInfo::exists(Markers() + other));
    // This program's own never counts as ended.
    EXPECT_FALSE(PresenceMarker::LeftByEndedProgram(PresenceMarker::OwnName()));
    EXPECT_TRUE(QFileInfo::exists(Markers() + PresenceMarker::OwnName()));
}

} // namespace
