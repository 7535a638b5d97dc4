#include "SmallDisk.h"

#include "TestFolders.h"
#include "Waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Defined by ThreadSanitizer's run-time library in a program built with it.
extern "C" {
__attribute__((weak)) void __tsan_init();
}

namespace SmallDisk {
namespace {

const char* const FolderVariable = "TAKABOOKS_SMALL_DISK";
const char* const ReportVariable = "TAKABOOKS_SMALL_DISK_REPORT";

// Under ThreadSanitizer a process that started a program while it ran threads may start no thread
// after it: the sanitizer ends it. There a test that starts a program runs in a process of its own,
// found by its suite's name (scripts/run-tsan-tests.sh).
const char* const StartingAProgram = "StartingAProgram";

// False, with the test failed, when the current test may not start a program here.
bool MayStartAProgram(const ::testing::TestInfo& test)
{
    if (!__tsan_init || QByteArray(test.test_suite_name()).endsWith(StartingAProgram))
        return true;
    ADD_FAILURE() << "this test starts a program: its suite's name ends in " << StartingAProgram
                  << ", so that it runs in a process of its own under the thread sanitizer";
    return false;
}

} // namespace

bool Inside()
{
    return !qEnvironmentVariableIsEmpty(FolderVariable);
}

QString Folder()
{
    return qEnvironmentVariable(FolderVariable);
}

void Fill(qint64 room)
{
    QStorageInfo disk(Folder());
    disk.refresh();
    QFile ballast(Folder() + QStringLiteral("/ballast"));
    if (!ballast.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QByteArray block(64 * 1024, 'x');
    for (qint64 left = disk.bytesAvailable() - room; left > 0; left -= block.size())
        if (ballast.write(block.constData(), std::min<qint64>(left, block.size())) < 0)
            break;
}

void Tell(const QString& key, const QString& value)
{
    QFile report(qEnvironmentVariable(ReportVariable));
    if (!report.open(QIODevice::Append))
        return;
    // One line a fact: its key, a tab, its value with its line breaks kept as "\n".
    QString line = key + u'\t'
        + QString(value).replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
    report.write(line.toUtf8() + '\n');
}

Told Run(int kilobytes)
{
    Told told;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!MayStartAProgram(*test))
        return told;
    QTemporaryDir around;
    const QString folder = around.filePath(QStringLiteral("disk"));
    const QString report = around.filePath(QStringLiteral("told"));
    QDir().mkpath(folder);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(FolderVariable), folder);
    env.insert(QString::fromLatin1(ReportVariable), report);
    // The test runs again alone, whichever shard of its program this run is.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    p.setProcessEnvironment(env);
    p.setProgram(TestProgram(QStringLiteral("small_disk")));
    p.setArguments({ folder, QString::number(kilobytes), QCoreApplication::applicationFilePath(),
        QStringLiteral("--gtest_filter=%1.%2")
            .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name())) });
    p.start();
    if (!p.waitForStarted(Wait::Ms(10000)) || !p.waitForFinished(Wait::Ms(120000))) {
        ADD_FAILURE() << "the run on a small disk did not end";
        return told;
    }
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 77) {
        told.Why = out.trimmed();
        return told;
    }
    EXPECT_EQ(p.exitCode(), 0) << "the run on a small disk failed:\n" << out.toStdString();
    told.Ran = true;
    QFile f(report);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n')) {
            const int tab = int(line.indexOf('\t'));
            if (tab < 0)
                continue;
            QString value = QString::fromUtf8(line.mid(tab + 1));
            QString plain;
            for (int i = 0; i < value.size(); ++i) {
                if (value[i] == u'\\' && i + 1 < value.size()) {
                    plain += value[++i] == u'n' ? QChar(u'\n') : value[i];
                    continue;
                }
                plain += value[i];
            }
            told.Facts.insert(QString::fromUtf8(line.left(tab)), plain);
        }
    return told;
}

} // namespace SmallDisk
