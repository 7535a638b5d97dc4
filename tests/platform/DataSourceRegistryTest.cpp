/*
 * Checks how data source names are written to a registry file and turned back into database paths.
 * The tests that write go through WriteDsnRegistry or CreateOdbcDsn, then read the result as keys
 * and values, as raw bytes or through ResolveDsn. Connect strings are tried last, with and without
 * a path of their own.
 */
#include "platform/DataSourceRegistry.h"
#include "platform/Paths.h"
#include "platform/RegistryFile.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>

namespace {

class DataSources : public ProgramFolderTest { };

// Flattens a key's values to "name:type=value" in the order Values gives them, so that one list
// comparison checks names, types, contents and order: a Dword of 25 named DriverId becomes
// "DriverId:dword=25". Any other type is shown as sz.
QStringList Layout(const RegistryFile& reg, const QString& key)
{
    QStringList out;
    for (const auto& e : reg.Values(key))
        out << e.Name
                + (e.ValueType == RegistryFile::Type::Dword
                        ? QStringLiteral(":dword=") + QString::number(e.Number)
                        : QStringLiteral(":sz=") + e.Text);
    return out;
}

TEST_F(DataSources, WritesTheKeysValuesAndTypesInOrder)
{
    QString driver;
    ASSERT_TRUE(DataSourceRegistry::ReadAccessDriverPath(driver));
    EXPECT_TRUE(QFile::exists(driver));
    ASSERT_TRUE(DataSourceRegistry::WriteDsnRegistry(driver, QStringLiteral("SHAH2026")));

    RegistryFile reg;
    ASSERT_TRUE(reg.Load(DataSourceRegistry::RegistryPath()));
    // One source takes three keys: its own, the Engines\Jet key beneath it, and the key that lists
    // sources by name.
    EXPECT_EQ(reg.Keys(),
        (QStringList { DataSourceRegistry::SourceKey(QStringLiteral("SHAH2026")),
            DataSourceRegistry::SourceKey(QStringLiteral("SHAH2026")) + QStringLiteral("\\Engines\\Jet"),
            DataSourceRegistry::DataSourcesKey }));
    const QString dbq = ProgramFolder() + QStringLiteral("/SHAH2026/DATA.Zorb");
    EXPECT_EQ(Layout(reg, DataSourceRegistry::SourceKey(QStringLiteral("SHAH2026"))),
        (QStringList { "UID:sz=", "DBQ:sz=" + dbq, "Driver:sz=" + driver, "FIL:sz=MS Access;",
            "DriverId:dword=25", "SafeTransactions:dword=0" }));
    EXPECT_EQ(
        Layout(reg,
            DataSourceRegistry::SourceKey(QStringLiteral("SHAH2026")) + QStringLiteral("\\Engines\\Jet")),
        (QStringList { "ImplicitCommitSync:sz=", "UserCommitSync:sz=Yes", "MaxBufferSize:dword=2048",
            "PageTimeout:dword=5", "Threads:dword=3" }));
    EXPECT_EQ(Layout(reg, DataSourceRegistry::DataSourcesKey),
        (QStringList { "SHAH2026:sz=Microsoft Access Driver (*.mdb)" }));
    // Written in capitals and looked up in small letters: case does not count, and the answer is
    // the DBQ value.
    EXPECT_EQ(DataSourceRegistry::ResolveDsn(QStringLiteral("shah2026")), dbq);
}

TEST_F(DataSources, TheCompanyListSourceNamesNoFileAndRewritingChangesNothing)
{
    DataSourceRegistry::CreateOdbcDsn(QStringLiteral("  ZURUDEZOZAR  "));
    QFile f(DataSourceRegistry::RegistryPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray first = f.readAll();
    f.close();
    // The same name without the spaces around it must give the same bytes: the name is trimmed,
    // and a source already there is not added a second time.
    DataSourceRegistry::CreateOdbcDsn(QStringLiteral("ZURUDEZOZAR"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), first);
    EXPECT_EQ(DataSourceRegistry::ResolveDsn(DataSourceRegistry::CompanyListDsn), QString());
    EXPECT_TRUE(dialogs->History().empty());
}

TEST_F(DataSources, AFileThatCannotBeWrittenIsToldToTheUser)
{
    // A folder cannot be opened as a file, so the write fails whatever rights the tests run with.
    QDir().mkpath(DataSourceRegistry::RegistryPath()); // a folder in the file's place
    DataSourceRegistry::CreateOdbcDsn(QStringLiteral("SHAH2026"));
    // The Part's words, then what stands in the file's place.
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->Texts()[0].startsWith(QStringLiteral("Can't create database ODBC.\n")));
    EXPECT_TRUE(dialogs->Texts()[0].contains(
        QDir::toNativeSeparators(DataSourceRegistry::RegistryPath()) + QStringLiteral(" is a folder")))
        << dialogs->Texts()[0].toStdString();
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Buttons, MsgButtons::OkCancel);
}

TEST_F(DataSources, ConnectStringsReachTheirDatabase)
{
    const QString cs = DataSourceRegistry::BuildConnectString(
        QStringLiteral("SHAH2026"), QStringLiteral("/x/y/DATA.Zorb"), QStringLiteral("pw"));
    EXPECT_EQ(cs, QStringLiteral("DSN=SHAH2026;DBQ=/x/y/DATA.Zorb;PWD=pw;"));
    EXPECT_EQ(DataSourceRegistry::ConnectStringPart(cs, QStringLiteral("pwd")), QStringLiteral("pw"));
    // Nothing in this test has registered SHAH2026 yet, so the path can come only from the DBQ
    // part.
    EXPECT_EQ(DataSourceRegistry::ConnectStringDatabase(cs), QStringLiteral("/x/y/DATA.Zorb")); // DBQ wins
    QString driver;
    DataSourceRegistry::ReadAccessDriverPath(driver);
    // The next check needs this entry: with no DBQ part, the DSN name is looked up in the registry
    // file.
    DataSourceRegistry::WriteDsnRegistry(driver, QStringLiteral("SHAH2026"));
    EXPECT_EQ(DataSourceRegistry::ConnectStringDatabase(QStringLiteral("DSN=SHAH2026;PWD=pw")),
        Paths::CompanyDatabase(QStringLiteral("SHAH2026")));
    // An unknown source gives an empty path when asked for but throws when opened, so callers of
    // ConnectStringDatabase have to test for empty.
    EXPECT_EQ(DataSourceRegistry::ConnectStringDatabase(QStringLiteral("DSN=UNKNOWN;")), QString());
    EXPECT_THROW(DataSourceRegistry::OpenConnectString(QStringLiteral("DSN=UNKNOWN;")), DbError);
}

} // namespace
