/*
 * Finds the tests' files by starting from the running executable: its folder holds the helper
 * programs and a small file naming the source tree, under which the data lies. The last two
 * functions use these runs and files, adding a test failure when one is not as expected.
 */
#include "TestFolders.h"

#include "platform/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Also asked before the application object exists (by file-level constants of tests).
QString BinaryFolder()
{
    // The system's link to the running binary, resolved, does not depend on the working folder.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// The build writes the source tree's root into a file beside the test binaries.
QString ReadSourceFolder()
{
    QFile file(BinaryFolder() + QStringLiteral("/takabooks-source-folder"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s not found: the build writes it beside the test binaries", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll()).trimmed();
}
} // namespace

QString SourceFolder()
{
    // Read once, at the first call, so file-level constants can ask for it whatever order they are
    // built in.
    static const QString folder = ReadSourceFolder();
    return folder;
}

QString TestDataFolder()
{
    return SourceFolder() + QStringLiteral("/tests/data");
}

QString TestProgram(const QString& name)
{
    return BinaryFolder() + u'/' + name;
}

int StepsDone(QProcess& p)
{
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString out = QString::fromLatin1(p.readAllStandardOutput());
    static const QRegularExpression done(QStringLiteral("DONE (\\d+)"));
    const QRegularExpressionMatch m = done.match(out);
    EXPECT_TRUE(m.hasMatch()) << out.toStdString();
    // "DONE 12" gives 12; the first match in the output counts.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void LoadData(const Database& db, const QString& file)
{
    QFile f(TestDataFolder() + u'/' + file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    db.ExecScript(QString::fromUtf8(f.readAll()));
}
