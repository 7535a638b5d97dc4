/*
 * Checks where a work folder is made, who may read it and when it goes: first by its owner's
 * destructor, then by a clean-up at start. Both tests set up an OwnTempFolder before any work
 * folder exists, because work folders are expected directly under its path and its entries are
 * compared at the end. The process id in a folder's name ties it to the program that made it.
 */
#include "platform/WorkFiles.h"

#include "OwnTempFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(WorkFiles, AWorkFolderIsTheProgramsOwnAndGoesWithItsContent)
{
    OwnTempFolder temp;
    QString path;
    {
        // The inner block ends the folder's life before the checks below; the file opened in it is
        // declared later, so it is closed first.
        const WorkFiles::Folder work;
        ASSERT_TRUE(work.IsValid());
        path = work.Path();
        EXPECT_EQ(QFileInfo(path).path(), temp.Path());
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(
            QStringLiteral("takabooks-work-%1-").arg(QCoreApplication::applicationPid())))
            << path.toStdString();
        // Nobody else may look into it.
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
        QFile copy(work.FilePath(QStringLiteral("TEST")));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write("company");
        ASSERT_TRUE(QDir(path).mkpath(QStringLiteral("inner/deeper")));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(temp.Entries().join(u' ').toStdString(), "");
}

// A process id no process has: a child's, once it has ended.
qint64 EndedProcess()
{
    // The child leaves by _exit, so it runs none of the exit handlers copied from the test
    // program. Until waitpid collects it, its id still belongs to a process.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST(WorkFiles, AtStartTheFoldersOfKilledProgramsGoAndNothingElse)
{
    QTemporaryDir outside;
    OwnTempFolder temp;
    const QString ended = QString::number(EndedProcess());
    const QString own = QString::number(QCoreApplication::applicationPid());
    QFile kept(outside.filePath(QStringLiteral("kept")));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();

    const QDir dir(temp.Path());
    const QString gone = QStringLiteral("takabooks-work-%1-Ab12Cd").arg(ended);
    ASSERT_TRUE(dir.mkpath(gone + QStringLiteral("/inner")));
    QFile copy(dir.filePath(gone + QStringLiteral("/TEST")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();
    const QStringList stay {
        QStringLiteral("takabooks-work-%1-Ab12Cd").arg(own), // this program's, at work
        QStringLiteral("takabooks-work-1-Ab12Cd"), // a running program's
        QStringLiteral("takabooks-work-%1-Ab12").arg(ended), // not a name of ours
        QStringLiteral("takabooks-%1-Ab12Cd").arg(ended),
        QStringLiteral("other"),
    };
    for (const QString& name : stay)
        ASSERT_TRUE(dir.mkdir(name));
    // Named as ours, but a link elsewhere and a plain file: left alone.
    const QString link = QStringLiteral("takabooks-work-%1-Zz99Yy").arg(ended);
    ASSERT_TRUE(QFile::link(outside.path(), dir.filePath(link)));
    const QString file = QStringLiteral("takabooks-work-%1-Qq11Ww").arg(ended);
    QFile plain(dir.filePath(file));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    // Counts folders, not their contents: the one removed held a file and a subfolder.
    EXPECT_EQ(WorkFiles::RemoveLeftovers(), 1);
    QStringList expected = stay;
    expected << link << file;
    expected.sort();
    EXPECT_EQ(temp.Entries().join(u' ').toStdString(), expected.join(u' ').toStdString());
    // Following the link would have emptied the folder outside, so this file shows it was not
    // followed.
    EXPECT_TRUE(kept.exists());
}

} // namespace
