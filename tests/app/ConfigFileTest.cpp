#include "app/StartUp.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include "TestFixtures.h"

#include <QFile>

namespace {

class ConfigFileTest : public ProgramFolderTest { };

// A config.ini that holds no settings (bytes of another file, as a failing disk or a copy gone
// wrong leaves them) is kept beside as config.ini.damaged before the start writes it anew, and
// the user is told where it is, once.
TEST_F(ConfigFileTest, AFileOfNoSettingsIsKeptAsideAndTold)
{
    const QByteArray garbage
        = QByteArray::fromHex("504b0304140000000800").repeated(40) + QByteArray(64, '\0');
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        if (start == 0) {
            QFile f(Paths::ConfigFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(garbage);
        }
        Settings::Reload();
        dialogs->Clear();
        ASSERT_TRUE(OpenCompanyList());
        const QString kept = Paths::ConfigFile() + QStringLiteral(".damaged");
        QStringList told;
        for (const auto& m : dialogs->History())
            if (m.Message.Title == QStringLiteral("config.ini"))
                told << m.Message.Text;
        if (start == 0) {
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].contains(QStringLiteral("it is kept as ") + kept)) << told[0].toStdString();
        } else {
            EXPECT_EQ(told, QStringList()) << "told once";
        }
        QFile aside(kept);
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), garbage);
        QFile ini(Paths::ConfigFile());
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        EXPECT_TRUE(text.contains("DATABASEPASSWORD=plrmkvtho"));
        EXPECT_TRUE(text.contains("SHORT_DATE=dd/MM/yyyy"));
        EXPECT_TRUE(text.contains("CHALLAN_BILLNO_SAME=YES"));
    }
}

} // namespace
