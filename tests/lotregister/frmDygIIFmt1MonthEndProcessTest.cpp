/*
 * Drives the month-end window through its button with scripted dialog answers, then checks the
 * boxes shown, the backup written and the receipt lines left. The tests start from the same two
 * receipt lines, one dispatched in full and one in part. Their count therefore tells whether the
 * purge ran: 1 after it, 2 when it was refused. Answers have to be queued before the click,
 * because the boxes are answered while the click is being handled.
 */
#include "LotTestData.h"
#include "LotWindowTest.h"
#include "MonthEndPurgeTestData.h"

#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "lotregister/frmDygIIFmt1MonthEndProcess.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using namespace MonthEndPurgeTestData;

class MonthEndWindowTest : public LotWindowTest {
protected:
    void SetUp() override
    {
        LotWindowTest::SetUp();
        LotTestData::AddParty(Db(), 101, QStringLiteral("AMBICA MILLS"));
        LotTestData::AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        // A cleared round received before today and a pending one.
        InChallan(Db(), 1, QDate(2026, 5, 1), { { "A", 1, 10 }, { "B", 1, 20 } });
        // Lot A goes out in full, 10 of 10, and counts as cleared; lot B sends 5 of 20 and stays
        // pending. The purge may take A's line but has to leave B's.
        OutDispatch(Db(), 1, { { "A", 1, 10 }, { "B", 1, 5 } });
    }
    frmDygIIFmt1MonthEndProcess& Open()
    {
        // The form is found by its name and cast without a check, so the name has to be registered
        // for exactly this class.
        auto* f = static_cast<frmDygIIFmt1MonthEndProcess*>(
            Forms::GetByName(QStringLiteral("frmDygIIFmt1MonthEndProcess")));
        ShowChild(f);
        return *f;
    }
    int64_t InLines() const
    {
        return Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInTrn")).ToInt();
    }
};

TEST_F(MonthEndWindowTest, BackupQuestionsPurgeAndMessage)
{
    frmDygIIFmt1MonthEndProcess& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Month End Processing"));
    EXPECT_EQ(f.lblTitle->text(), QStringLiteral("Month End Processing"));
    EXPECT_EQ(f.cmdMonthEnd->text(), QStringLiteral("Start &Month End Processing"));
    EXPECT_EQ(f.cmdExit->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(f.dtTo->Value(), Clock::Today());

    QTemporaryDir backups;
    dialogs->Answer(MsgResult::Yes); // the backup
    // The folder belongs to the backup's Yes; the two answers after it are for the purge's own
    // confirmations.
    dialogs->AnswerFile(backups.path());
    dialogs->Answer(MsgResult::Yes);
    dialogs->Answer(MsgResult::Yes);
    f.cmdMonthEnd->click();
    QApplication::processEvents();
    // Zero left means each queued answer was used; a question that was not asked would leave one
    // over.
    EXPECT_EQ(dialogs->PendingAnswers(), 0u);
    // Compared character for character, line breaks included, so a change of wording in the window
    // has to be made here too.
    EXPECT_EQ(dialogs->Texts(),
        QStringList({ "Take A Backup Of The Company First...?",
            "Are Your Sure That You Want To Run MONTH END...",
            "MONTH END Once Run, Cannot be Reveresed. Be Sure That You Have Copied This Complete Program In "
            "Another Location.\r\n\nAre Your Sure That You Want To Run MONTH END...",
            "Month End has been Sucessfully Completed and All Cleared Lots (Upto "
                + Clock::Today().toString(QStringLiteral("dd/MM/yyyy")) + ") Have Been Deleted..." }));
    // The history can hold other kinds of dialogs, so the message boxes are picked out first.
    // Indexes 0 to 3 are then the backup question, the two confirmations and the closing message.
    std::vector<MessageRequest> boxes;
    for (const auto& shown : dialogs->History())
        if (shown.Type == ScriptedDialogs::Shown::Kind::Message)
            boxes.push_back(shown.Message);
    // Stops the test on any other count, since boxes[0] to boxes[3] are read below.
    ASSERT_EQ(boxes.size(), 4u);
    for (const MessageRequest& m : boxes)
        EXPECT_EQ(m.Title, QStringLiteral("Month End Processing"));
    EXPECT_EQ(boxes[0].Buttons, MsgButtons::YesNoCancel);
    for (int i : { 1, 2 }) {
        EXPECT_EQ(boxes[size_t(i)].Icon, MsgIcon::Question);
        EXPECT_EQ(boxes[size_t(i)].Buttons, MsgButtons::YesNo);
        // With Yes first and No second, a bare Enter declines the purge.
        EXPECT_EQ(boxes[size_t(i)].DefaultButton, 2); // No
    }
    EXPECT_EQ(boxes[3].Icon, MsgIcon::Information);
    EXPECT_EQ(QDir(backups.path()).entryList({ QStringLiteral("*.Zip") }, QDir::Files),
        QStringList({ "TEST.1.Zip" }));
    EXPECT_EQ(InLines(), 1); // B stays
    // A finished purge closes the window by itself; after a refusal it stays loaded, as the next
    // test checks.
    EXPECT_FALSE(Forms::IsLoaded<frmDygIIFmt1MonthEndProcess>());
}

// Each case queues just the answers up to the point where the run ends. For the second question
// that is No to the backup, which goes on without one, Yes to the first question and No to the
// second: 3 boxes.
TEST_F(MonthEndWindowTest, AnyRefusalLeavesTheCompanyAsItWas)
{
    struct Case {
        const char* Name;
        std::vector<MsgResult> Answers;
        // Null means that no folder answer is queued because the choice is not reached, unlike "",
        // which is queued as an empty choice.
        const char* Folder; // "" none chosen, "-" a folder that is not there
        // Counts message boxes only, not the folder dialog: "no folder chosen" has just the backup
        // question, "backup failed" that question and the error.
        size_t Boxes;
    };
    const Case cases[] = {
        { "backup cancelled", { MsgResult::Cancel }, nullptr, 1 },
        { "no folder chosen", { MsgResult::Yes }, "", 1 },
        { "backup failed", { MsgResult::Yes }, "-", 2 },
        { "no to the first question", { MsgResult::No, MsgResult::No }, nullptr, 2 },
        { "no to the second question", { MsgResult::No, MsgResult::Yes, MsgResult::No }, nullptr, 3 },
    };
    QTemporaryDir gone;
    const QString missing = gone.filePath(QStringLiteral("not-there"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this the history of earlier cases would be added to this one's box count.
        dialogs->Clear();
        frmDygIIFmt1MonthEndProcess& f = Open();
        for (MsgResult r : c.Answers)
            dialogs->Answer(r);
        if (c.Folder)
            dialogs->AnswerFile(QString::fromLatin1(c.Folder) == QStringLiteral("-")
                    ? missing
                    : QString::fromLatin1(c.Folder));
        f.cmdMonthEnd->click();
        EXPECT_EQ(dialogs->PendingAnswers(), 0u);
        EXPECT_EQ(InLines(), 2);
        EXPECT_TRUE(Forms::IsLoaded<frmDygIIFmt1MonthEndProcess>());
        size_t boxes = 0;
        for (const auto& shown : dialogs->History())
            boxes += shown.Type == ScriptedDialogs::Shown::Kind::Message;
        EXPECT_EQ(boxes, c.Boxes);
        if (QString::fromLatin1(c.Folder ? c.Folder : "") == QStringLiteral("-")) {
            EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
            EXPECT_TRUE(dialogs->LastMessage().Text.endsWith(QStringLiteral("The Month End Was Not Run...")));
        }
    }
}

TEST_F(MonthEndWindowTest, ReadAccessIsRefusedBeforeAnything)
{
    State().Company.AccessRight = CompanyRights::Level::Read;
    frmDygIIFmt1MonthEndProcess& f = Open();
    f.cmdMonthEnd->click();
    // The whole history is counted, not just the messages, so this rules out a folder dialog as
    // well as a question.
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Not Allowed With Read Only Access..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Month End Processing"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_EQ(InLines(), 2);
}

} // namespace
