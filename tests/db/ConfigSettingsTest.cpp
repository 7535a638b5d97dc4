/*
 * Checks that loading the CHALLAN_BILLNO_SAME setting fills the company context passed in from the
 * config file, and writes YES to both when nothing is stored.
 */
#include "db/ConfigSettings.h"
#include "db/ProgramState.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include "TestFixtures.h"

#include <QFile>

namespace {

class ChallanSetting : public ProgramFolderTest { };

TEST_F(ChallanSetting, MissingKeyOrFileIsWrittenAsYes)
{
    // With the whole file gone the key is missing too, so the load has to create the file again
    // for the read below to find YES.
    QFile::remove(Paths::ConfigFile());
    LoadChallanBillNoSetting(State().Company);
    EXPECT_EQ(State().Company.ChallanBillNoSame, QStringLiteral("YES"));
    EXPECT_EQ(IniFile::ReadIniValue(
                  QStringLiteral("config"), QStringLiteral("CHALLAN_BILLNO_SAME"), Paths::ConfigFile()),
        QStringLiteral("YES"));
}

TEST_F(ChallanSetting, AStoredValueIsUsedAsRead)
{
    // Neither case nor meaning is checked: "no" stays lowercase and "MAYBE" does not fall back to
    // YES.
    for (const char* stored : { "NO", "no", "MAYBE" }) {
        IniFile::WriteIniValue(QStringLiteral("config"), QStringLiteral("CHALLAN_BILLNO_SAME"),
            QString::fromLatin1(stored), Paths::ConfigFile());
        LoadChallanBillNoSetting(State().Company);
        EXPECT_EQ(State().Company.ChallanBillNoSame, QString::fromLatin1(stored));
    }
}

// The value goes into the context handed, not the program's.
TEST_F(ChallanSetting, TheContextHandedTakesIt)
{
    IniFile::WriteIniValue(QStringLiteral("config"), QStringLiteral("CHALLAN_BILLNO_SAME"),
        QStringLiteral("NO"), Paths::ConfigFile());
    CompanyContext handed;
    LoadChallanBillNoSetting(handed);
    EXPECT_EQ(handed.ChallanBillNoSame, QStringLiteral("NO"));
    // Still empty, since this test loads only into the local context.
    EXPECT_EQ(State().Company.ChallanBillNoSame, QString());
}

} // namespace
