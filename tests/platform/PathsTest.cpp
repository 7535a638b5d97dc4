/*
 * Checks how paths are worked out and kept within bounds: which folder the program uses, how
 * backslash paths find files whose names differ in case, whether a path stays in its base, where
 * saved files are proposed and which folder names are accepted. The fixture tests work on real
 * files, links and environment variables, so the two that unset the program folder's variable read
 * the folder first and put it back at the end. The folder-name tests only check strings.
 */
#include "platform/Paths.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

class PathsTest : public ProgramFolderTest { };

TEST_F(PathsTest, ProgramFolderComesFromTheEnvironmentThenTheUserSettingThenTheDataFolder)
{
    const QString program = Paths::ProgramFolder();
    EXPECT_TRUE(program.endsWith(QStringLiteral("/program")));
    // With the variable gone and no settings file written yet, the data folder is what is left to
    // answer.
    qunsetenv("TAKABOOKS_HOME");
    EXPECT_EQ(Paths::ProgramFolder(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/TakaBooks"));
    QDir().mkpath(QFileInfo(Paths::UserConfigFile()).path());
    QFile conf(Paths::UserConfigFile());
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[General]\nProgramFolder=/srv/share/takabooks\n");
    // Closing flushes the buffered text; without it the next lookup could read an empty file.
    conf.close();
    EXPECT_EQ(Paths::ProgramFolder(), QStringLiteral("/srv/share/takabooks"));
    qputenv("TAKABOOKS_HOME", program.toLocal8Bit());
}

// The user's own settings may be a link of their choosing, and are followed; a named pipe or a
// folder in their place is not waited on nor read: the data folder stands in.
TEST_F(PathsTest, AUserSettingThatIsNoFileLeavesTheDataFolder)
{
    const QString program = Paths::ProgramFolder();
    qunsetenv("TAKABOOKS_HOME");
    const QString conf = Paths::UserConfigFile();
    QDir().mkpath(QFileInfo(conf).path());
    const QString written = TempPath(QStringLiteral("TakaBooks.conf"));
    {
        // The inner block ends the file's life, so its text is on disk before the link to it is
        // read.
        QFile f(written);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\nProgramFolder=/srv/share/takabooks\n");
    }
    ASSERT_TRUE(QFile::link(written, conf));
    EXPECT_EQ(Paths::ProgramFolder(), QStringLiteral("/srv/share/takabooks"));
    const QString data = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/TakaBooks");
    // This removes the link, not the file it leads to. The name must be free, since mkfifo fails
    // on one that exists.
    ASSERT_TRUE(QFile::remove(conf));
    ASSERT_EQ(::mkfifo(QFile::encodeName(conf).constData(), 0600), 0);
    // Nothing holds the pipe's other end, so a plain blocking open for reading would hang here
    // rather than fail.
    EXPECT_EQ(Paths::ProgramFolder(), data);
    ASSERT_TRUE(QFile::remove(conf));
    ASSERT_TRUE(QDir().mkdir(conf));
    EXPECT_EQ(Paths::ProgramFolder(), data);
    qputenv("TAKABOOKS_HOME", program.toLocal8Bit());
}

TEST_F(PathsTest, ResolvesBackslashPathsWithoutRegardToCase)
{
    QDir(ProgramFolder()).mkpath(QStringLiteral("RPTFILES"));
    QFile f(ProgramFolder() + QStringLiteral("/RPTFILES/52.rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(Paths::Resolve(ProgramFolder(), QStringLiteral("\\RPTFiles\\52.RPT")),
        ProgramFolder() + QStringLiteral("/RPTFILES/52.rpt"));
    // There is no 99.rpt, so the folder takes the spelling on disk while the last part stays as
    // asked.
    EXPECT_EQ(Paths::Resolve(ProgramFolder(), QStringLiteral("\\RptFiles\\99.rpt")),
        ProgramFolder() + QStringLiteral("/RPTFILES/99.rpt"));
    // ".." never leaves the base folder.
    EXPECT_EQ(Paths::Resolve(ProgramFolder(), QStringLiteral("..\\..\\etc\\passwd")),
        ProgramFolder() + QStringLiteral("/etc/passwd"));
}

TEST_F(PathsTest, TellsWhetherAPathStaysInside)
{
    EXPECT_TRUE(Paths::IsInside(ProgramFolder(), ProgramFolder() + QStringLiteral("/SHAH/DATA.Zorb")));
    EXPECT_TRUE(Paths::IsInside(ProgramFolder(), ProgramFolder()));
    EXPECT_FALSE(Paths::IsInside(ProgramFolder(), ProgramFolder() + QStringLiteral("/../x")));
    // The path becomes "program2/x", which begins with the same text as the base but names a
    // sibling; a bare prefix comparison would accept it.
    EXPECT_FALSE(Paths::IsInside(ProgramFolder(), ProgramFolder() + QStringLiteral("2/x")));
    // "out/x" has no ".." and reads as inside, yet the link leads to /tmp, so the answer must come
    // from where links lead.
    QFile::link(QStringLiteral("/tmp"), ProgramFolder() + QStringLiteral("/out"));
    EXPECT_FALSE(Paths::IsInside(ProgramFolder(), ProgramFolder() + QStringLiteral("/out/x")));
}

// A file the user saves is proposed in their documents folder (home when there is none), named
// after its title, never where the program runs.
TEST_F(PathsTest, FilesToSaveAreProposedInTheDocumentsFolder)
{
    const QString home = qEnvironmentVariable("HOME");
    EXPECT_EQ(Paths::DocumentsFolder(), home);
    EXPECT_EQ(Paths::ProposedFile(QStringLiteral("Cheque"), QStringLiteral(".pdf")),
        home + QStringLiteral("/Cheque.pdf"));
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("Documents")));
    const QString documents = home + QStringLiteral("/Documents");
    EXPECT_EQ(Paths::DocumentsFolder(), documents);
    // Slashes, backslashes, colons, stars and question marks each become an underscore, while dots
    // within a title stay. A title with nothing but blanks and dots falls back to "Report".
    const struct {
        const char* Title;
        const char* File;
    } cases[] = {
        { "Editing Entry", "Editing Entry.xlsx" },
        { "Sale Bill 12/2026: A*B?", "Sale Bill 12_2026_ A_B_.xlsx" },
        { "..\\..\\dlf", ".._.._dlf.xlsx" },
        { "", "Report.xlsx" },
        { " .. ", "Report.xlsx" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Paths::ProposedFile(QString::fromUtf8(c.Title), QStringLiteral(".xlsx")),
            documents + u'/' + QString::fromUtf8(c.File))
            << c.Title;
}

TEST(FolderNames, LettersDigitsAndSpacesUpToFifteen)
{
    // The limit is tried on both sides: A to O is 15 letters and passes, A to P is 16 and fails.
    // Letters outside ASCII are refused.
    struct Case {
        const char* name;
        bool valid;
    } cases[] = { { "SHAH2026", true }, { " Shah Tex 26 ", true }, { "ABCDEFGHIJKLMNO", true },
        { "ABCDEFGHIJKLMNOP", false }, { "   ", false }, { "", false }, { "..", false }, { "a/b", false },
        { "a\\b", false }, { "Shah-Tex", false }, { "Shah_Tex", false }, { "Ünïcode", false } };
    for (const auto& c : cases)
        EXPECT_EQ(Paths::IsValidFolderName(QString::fromUtf8(c.name)), c.valid) << c.name;
}

// The typed character check agrees with the whole-name rule, one character at a time.
TEST(FolderNames, TypedCharactersFollowTheNameRule)
{
    // The space is the one exception: it may be typed within a name, but a name of blanks alone is
    // invalid.
    for (const QChar c : QStringLiteral("aZ09 -_./\\Ü\t"))
        EXPECT_EQ(Paths::IsFolderCharacter(c), c == u' ' || Paths::IsValidFolderName(QString(c)))
            << int(c.unicode());
}

} // namespace
