/*
 * Writes program paths into the config file and checks what starting them leads to. A program that
 * can be found reaches the starter by its full path with no message, and one that is missing or
 * fails to start gives a single information message. The first test goes through the main window's
 * menu, while the second calls the launcher directly and swaps the starter for one that fails.
 */
#include "AppTestSupport.h"

#include "app/ProgramLauncher.h"
#include "app/mdimain.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QFile>

namespace {

class ProgramLauncherTest : public AppTest {
protected:
    // A failed assertion here ends only this helper, and the calling test runs on.
    void Configure(const QString& key, const QString& value)
    {
        ASSERT_TRUE(IniFile::WriteIniValue(Settings::Section, key, value, Paths::ConfigFile()));
    }
};

TEST_F(ProgramLauncherTest, UtilitiesStartTheConfiguredProgramsWithoutWaiting)
{
    // The running test executable serves as a program sure to exist.
    const QString program = QCoreApplication::applicationFilePath();
    Configure(QStringLiteral("CALCULATOR"), program);
    // A bare name is looked for in the program folder first.
    const QString local = Paths::ProgramFolder() + QStringLiteral("/convert");
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // A newly created file has no execute permission until it is given here.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Configure(QStringLiteral("CONVERTER"), QStringLiteral("convert"));

    mdimain& main = Main();
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuUtilitiesArray(500)")));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuUtilitiesArray(550)")));
    // The bare name "convert" comes out as the full path in the program folder.
    EXPECT_EQ(startedPrograms, (std::vector<QString> { program, local }));
    EXPECT_TRUE(dialogs->History().empty());
}

TEST_F(ProgramLauncherTest, AMissingOrFailingProgramIsExplained)
{
    struct Case {
        // Null stands for the test's own executable, which is present, so only the starter can
        // fail.
        const char* Configured;
        bool StarterWorks;
        const char* Expected;
    };
    const QString self = QCoreApplication::applicationFilePath();
    const Case cases[] = {
        { "/no/such/calculator", true, "(/no/such/calculator) which is required is not present..." },
        { "no-such-calculator-program", true,
            "(no-such-calculator-program) which is required is not present..." },
        { nullptr, false, ") could not be started..." },
    };
    for (const Case& c : cases) {
        dialogs->Clear();
        startedPrograms.clear();
        Configure(QStringLiteral("CALCULATOR"), c.Configured ? QString::fromLatin1(c.Configured) : self);
        // The loop never puts the former starter back, so a case added after this one would also
        // run with the failing starter.
        if (!c.StarterWorks)
            ProgramLauncher::SetStarter([](const QString&, const QString&) { return false; });
        EXPECT_FALSE(ProgramLauncher::StartConfigured(QStringLiteral("CALCULATOR")));
        ASSERT_EQ(dialogs->Texts().size(), 1);
        // Only a fragment is compared: in the last case the path before the bracket depends on
        // where the test was built.
        EXPECT_TRUE(dialogs->LastMessage().Text.contains(QString::fromLatin1(c.Expected)))
            << dialogs->LastMessage().Text.toStdString();
        EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("CALCULATOR")));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Calculator"));
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    }
}

} // namespace
