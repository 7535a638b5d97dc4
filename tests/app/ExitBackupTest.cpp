#include "app/CompanyClosing.h"
#include "app/mdimain.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/Paths.h"

#include "InjectedFaults.h"
#include "TestFixtures.h"

#include <QDir>

namespace {

class ExitBackupTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Forms::Get<mdimain>().show();
        ASSERT_TRUE(QDir().mkpath(Paths::ExitBackupFolder()));
        Clock::SetFixed(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    }
};

// The exit copy of a company whose pages are damaged is no backup to restore from: the user is
// told so, naming the company, and no copy is left to be taken for a good one. The same whether
// the company is still open or was closed by a change of company.
TEST_F(ExitBackupTest, ADamagedCompanyIsToldAndLeavesNoCopy)
{
    for (const bool stillOpen : { true, false }) {
        SCOPED_TRACE(stillOpen);
        State().CompanyConnection.Close();
        DamageTable(State().DatabasePath, QStringLiteral("tbl_AccountMaster"));
        if (stillOpen)
            State().CompanyConnection = Database::Open(State().DatabasePath, Database::Mode::ReadOnly);
        dialogs->Clear();
        CompanyClosing::ExitBackup();
        ASSERT_EQ(dialogs->Texts().size(), 1);
        const MessageRequest told = dialogs->LastMessage();
        EXPECT_TRUE(told.Text.contains(QStringLiteral("The database of the company TEST COMPANY is damaged")))
            << told.Text.toStdString();
        EXPECT_FALSE(told.Text.contains(QStringLiteral("Successfully")));
        EXPECT_EQ(told.Icon, MsgIcon::Critical);
        EXPECT_EQ(told.Title, QStringLiteral("BackUp Current Company"));
        EXPECT_EQ(QDir(Paths::ExitBackupFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

} // namespace
