/*
 * Tests the reading and writing of settings in an ini file. Each run works in a temporary folder
 * of its own, removed when it goes out of scope, so nothing passes from one test to the next. Most
 * tests write through WriteIniValue, then check the result by ReadIniValue, which shows what a
 * caller gets, or by the raw text of the file, which also shows case, order and line ends.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opened without QIODevice::Text, so line ends come back as they are on disk: a \r left by a write
// would fail the comparisons.
QString Contents(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

TEST(IniFile, MissingFileSectionOrKeyReadsEmpty)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("config.ini"));
    EXPECT_EQ(IniFile::ReadIniValue(QStringLiteral("config"), QStringLiteral("CHALLAN_BILLNO_SAME"), file),
        QString());
    // The write makes both file and section. A new key is stored in capitals, while the section
    // keeps the case it was given.
    ASSERT_TRUE(IniFile::WriteIniValue(
        QStringLiteral("config"), QStringLiteral("challan_billno_same"), QStringLiteral("YES"), file));
    EXPECT_EQ(Contents(file), QStringLiteral("[config]\nCHALLAN_BILLNO_SAME=YES\n"));
    // Neither section nor key is matched by case: CONFIG finds [config].
    EXPECT_EQ(IniFile::ReadIniValue(QStringLiteral("CONFIG"), QStringLiteral("Challan_BillNo_Same"), file),
        QStringLiteral("YES"));
    EXPECT_EQ(IniFile::ReadIniValue(QStringLiteral("other"), QStringLiteral("CHALLAN_BILLNO_SAME"), file),
        QString());
}

TEST(IniFile, RewritesInPlaceAndKeepsTheRest)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("config.ini"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "; kept\r\n[Config]\r\nShort_Date = dd/MM/yyyy\r\nCHALLAN_BILLNO_SAME=NO\r\n\r\n[other]\r\nx=1\r\n");
    // Closing flushes the buffered bytes, so the reads and writes by path below see the whole
    // file.
    f.close();
    EXPECT_EQ(IniFile::ReadIniValue(QStringLiteral("config"), QStringLiteral("SHORT_DATE"), file),
        QStringLiteral("dd/MM/yyyy"));
    ASSERT_TRUE(IniFile::WriteIniValue(
        QStringLiteral("config"), QStringLiteral("challan_billno_same"), QStringLiteral("YES"), file));
    // A key not yet there joins the end of its own section: CALCULATOR lands above the blank line
    // before [other], not at the end of the file.
    ASSERT_TRUE(IniFile::WriteIniValue(
        QStringLiteral("config"), QStringLiteral("calculator"), QStringLiteral("/usr/bin/xcalc"), file));
    // Every \r\n has become \n, yet the Short_Date line keeps its case and the spaces around its
    // equals sign.
    EXPECT_EQ(Contents(file),
        QStringLiteral("; kept\n[Config]\nShort_Date = dd/MM/yyyy\nCHALLAN_BILLNO_SAME=YES\n"
                       "CALCULATOR=/usr/bin/xcalc\n\n[other]\nx=1\n"));
}

TEST(IniFile, ValuesAreCutAt749Characters)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("config.ini"));
    ASSERT_TRUE(
        IniFile::WriteIniValue(QStringLiteral("config"), QStringLiteral("LONG"), QString(800, u'a'), file));
    // Of the 800 characters written, 749 come back, and the write still answers true.
    EXPECT_EQ(IniFile::ReadIniValue(QStringLiteral("config"), QStringLiteral("LONG"), file).size(), 749);
}

TEST(IniFile, AFileThatCannotBeWrittenAnswersFalse)
{
    QTemporaryDir dir;
    // A folder where the file should be cannot be written, whoever runs the test.
    EXPECT_FALSE(IniFile::WriteIniValue(
        QStringLiteral("config"), QStringLiteral("K"), QStringLiteral("V"), dir.path()));
}

// A file that holds no text of settings is kept beside as it was before a write makes it anew;
// text, however odd its lines, is written in place and its lines kept.
TEST(IniFile, AFileOfNoSettingsIsKeptAsideBeforeItIsWritten)
{
    // The byte \xfc cannot stand in UTF-8, so that case counts as no text though its lines look
    // like settings. An empty file has nothing to keep.
    const struct {
        const char* Name;
        QByteArray Bytes;
        bool KeptAside;
    } cases[] = {
        { "bytes of another file", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"), true },
        { "zeros a failing disk left", QByteArray(512, '\0'), true },
        { "text in another encoding", QByteArray("[config]\r\nCITY=M\xfcnchen\r\n"), true },
        { "odd lines of text", QByteArray("\xef\xbb\xbf; notes\r\nSHORT_DATE dd/MM/yyyy\n\tx\n"), false },
        { "nothing", QByteArray(), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("config.ini"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.Bytes);
        f.close();
        QString aside;
        ASSERT_TRUE(IniFile::WriteIniValue(QStringLiteral("config"), QStringLiteral("SHORT_DATE"),
            QStringLiteral("dd/MM/yyyy"), file, &aside));
        EXPECT_EQ(IniFile::ReadIniValue(QStringLiteral("config"), QStringLiteral("SHORT_DATE"), file),
            QStringLiteral("dd/MM/yyyy"));
        QFile kept(file + QStringLiteral(".damaged"));
        if (c.KeptAside) {
            EXPECT_EQ(aside, kept.fileName());
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), c.Bytes);
            EXPECT_EQ(Contents(file), QStringLiteral("[config]\nSHORT_DATE=dd/MM/yyyy\n"));
        } else {
            EXPECT_EQ(aside, QString());
            EXPECT_FALSE(kept.exists());
            // Only the end is compared, as the old lines stay above. The old SHORT_DATE line has
            // no equals sign, so it is not taken for the setting and a new line is added.
            EXPECT_TRUE(Contents(file).endsWith(QStringLiteral("SHORT_DATE=dd/MM/yyyy\n")));
        }
    }
}

} // namespace
