#include "app/CompanyClosing.h"
#include "app/mdimain.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/Paths.h"

#include "InjectedFaults.h"
#include "SmallDisk.h"
#include "TestFixtures.h"

#include <QDir>
#include <QFile>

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

// The exit copy refused for a full disk is not the end: the box tells why and offers Retry and
// Cancel. Retry tries the copy again (refused again here); Cancel ends without it. No part of a
// copy is left either way, and the company is as it was.
TEST_F(ExitBackupTest, AFullDiskOffersRetryOrCancel)
{
    if (SmallDisk::Inside()) {
        // The backup folder on a disk too small for the company.
        const QString onDisk = SmallDisk::Folder() + QStringLiteral("/ZorbBackup");
        ASSERT_TRUE(QDir().mkpath(onDisk));
        ASSERT_TRUE(QDir(Paths::ExitBackupFolder()).removeRecursively());
        ASSERT_TRUE(QFile::link(onDisk, Paths::ExitBackupFolder()));
        const QString before
            = State().CompanyConnection.Scalar(QStringLiteral("PRAGMA integrity_check")).ToText();
        dialogs->Answer(MsgResult::Retry);
        dialogs->Answer(MsgResult::Cancel);
        CompanyClosing::ExitBackup();
        QStringList boxes;
        for (const auto& shown : dialogs->History())
            boxes << QStringLiteral("%1|%2|%3|%4")
                         .arg(shown.Message.Title)
                         .arg(int(shown.Message.Buttons))
                         .arg(int(shown.Message.Icon))
                         .arg(shown.Message.Text);
        SmallDisk::Tell(QStringLiteral("boxes"), boxes.join(QStringLiteral("\n~\n")));
        SmallDisk::Tell(
            QStringLiteral("left"), QDir(onDisk).entryList(QDir::Files | QDir::Hidden).join(u','));
        SmallDisk::Tell(QStringLiteral("folder"), Paths::ExitBackupFolder());
        SmallDisk::Tell(QStringLiteral("company"),
            before + u'/'
                + State().CompanyConnection.Scalar(QStringLiteral("PRAGMA integrity_check")).ToText());
        return;
    }
    const SmallDisk::Told told = SmallDisk::Run(512);
    if (!told.Ran)
        GTEST_SKIP() << told.Why.toStdString();
    const QStringList boxes = told.Facts.value(QStringLiteral("boxes")).split(QStringLiteral("\n~\n"));
    ASSERT_EQ(boxes.size(), 2) << told.Facts.value(QStringLiteral("boxes")).toStdString();
    const QString refused
        = QStringLiteral("BackUp Current Company|%1|%2|The backup could not be made:\nThe copy "
                         "cannot be written as %3/TEST0503140709.ZorbBKP: the disk is full.\n\n"
                         "Retry to try again, or Cancel to end without this backup.")
              .arg(int(MsgButtons::RetryCancel))
              .arg(int(MsgIcon::Critical))
              .arg(told.Facts.value(QStringLiteral("folder")));
    EXPECT_EQ(boxes[0].toStdString(), refused.toStdString());
    EXPECT_EQ(boxes[1].toStdString(), refused.toStdString());
    EXPECT_EQ(told.Facts.value(QStringLiteral("left")), QString());
    EXPECT_EQ(told.Facts.value(QStringLiteral("company")), QStringLiteral("ok/ok"));
}

} // namespace
