/*
 * Drives the job type master window as a user would, with keys, clicks on its command buttons and
 * record lookups, then checks what the boxes show, which messages appeared and which rows the
 * table holds. Starting rows are put in by SQL before the window is shown. Answers to questions
 * are set before the click that raises them, because the click runs the whole operation. The
 * recorded messages are cleared where a test compares the exact list, so earlier ones don't count.
 */
#include "masters/frmStyleMaster.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/frmHelp.h"
#include "db/ProgramState.h"
#include "masters/RegisterMastersWindows.h"
#include "platform/Forms.h"

#include "RacedForm.h"
#include "ShownWindowTest.h"
#include "TestFixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

using P = MasterFormProtocol;

using frmRacedStyleMaster = RacedForm<frmStyleMaster>;

class StyleMasterTest : public ShownWindowTest<frmStyleMaster> {
protected:
    // Writes rows straight to the table, past the form's own checks and code numbering, so a test
    // can choose codes with gaps. Code 2 becomes "STYLE 2" at rates 10 and 2, and the tests on
    // names rely on that pattern.
    void JobTypes(std::initializer_list<int> codes)
    {
        for (int code : codes)
            Db().Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1StyleMaster (Code, JobRate, EmployeeRate, "
                                        "Name) VALUES (?, 10, 2, ?)"),
                code, QStringLiteral("STYLE %1").arg(code));
    }
    int Count(const QString& sql) { return int(Db().Scalar(sql).ToInt()); }
};

TEST_F(StyleMasterTest, OpensEmptyAndTheFirstJobTypeFromTheKeyboardGetsCode1)
{
    auto* f = Show();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Job Type Master"));
    ASSERT_NE(f->lblTitle, nullptr);
    EXPECT_EQ(f->lblTitle->text(), QStringLiteral("Job Type Master"));
    EXPECT_EQ(f->cmd()[P::Previous]->text(), QStringLiteral("&Prv."));
    EXPECT_TRUE(f->Protocol().IsAddState());
    // With a new entry shown, only Save and Refresh may be enabled. The index is streamed so that
    // a failure tells which of the eleven buttons is wrong.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(f->cmd()[size_t(i)]->isEnabled(), i == P::Save || i == P::Refresh) << i;
    // Refresh finds nothing: still a new entry.
    Click(f->cmd()[P::Refresh]);
    // Drops whatever Refresh reported, so the empty list expected after the save speaks for the
    // typing and saving alone.
    dialogs->Clear();
    EXPECT_TRUE(f->Protocol().IsAddState());
    EXPECT_EQ(f->txtJobRate->text(), QStringLiteral("0"));

    f->txtName->setFocus();
    // The blanks on both sides are deliberate: the row read back below holds DYEING without them.
    QTest::keyClicks(f->txtName, QStringLiteral(" DYEING "));
    QTest::keyClick(f->txtName, Qt::Key_Return);
    ASSERT_TRUE(f->txtJobRate->hasFocus());
    EXPECT_EQ(f->txtJobRate->text(), QString()); // the 0 is emptied for typing
    QTest::keyClicks(f->txtJobRate, QStringLiteral("12.5"));
    QTest::keyClick(f->txtJobRate, Qt::Key_Return);
    ASSERT_TRUE(f->txtEmployeeRate->hasFocus());
    EXPECT_EQ(f->txtJobRate->text(), QStringLiteral("12.50"));
    // Nothing is typed into this box, so leaving it must itself produce 0.00.
    QTest::keyClick(f->txtEmployeeRate, Qt::Key_Return);
    EXPECT_EQ(f->txtEmployeeRate->text(), QStringLiteral("0.00"));
    ASSERT_TRUE(f->cmd()[P::Save]->hasFocus());
    QTest::keyClick(f->cmd()[P::Save], Qt::Key_Return);
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("1"));
    EXPECT_TRUE(f->cmd()[P::New]->hasFocus());
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    // Joining the columns in SQL shows the stored values, not the display text: 12.50 on screen is
    // the number 12.5 in the table, and the untouched rate is 0.0.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Name || '/' || JobRate || '/' || EmployeeRate FROM "
                                         "tbl_DygIIFmt1StyleMaster WHERE Code = 1"))
                  .ToText(),
        QStringLiteral("DYEING/12.5/0.0"));
    // Shown again as stored; the rates take their format when they are left.
    f->FindRecord(QStringLiteral("1"));
    EXPECT_EQ(f->txtJobRate->text(), QStringLiteral("12.5"));
    EXPECT_EQ(f->txtEmployeeRate->text(), QStringLiteral("0"));
}

TEST_F(StyleMasterTest, CodesFollowTheHighestAndDeletingTheLowestStartsANewEntry)
{
    // The gap between 2 and 5 tells the possible numbering rules apart: the highest code plus one
    // gives 6, while filling the gap would give 3 and counting rows would give 4.
    JobTypes({ 1, 2, 5 });
    auto* f = Show();
    f->txtName->setText(QStringLiteral("WASHING"));
    Click(f->cmd()[P::Save]);
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("6"));

    // Previous past the first: the message under the program's title, the row stays.
    f->FindRecord(QStringLiteral("1"));
    dialogs->Clear();
    Click(f->cmd()[P::Previous]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("You are already on the first record...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QString());
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("1"));

    // No to the question: "Nothing To Delete..".
    dialogs->Clear();
    dialogs->Answer(MsgResult::No);
    Click(f->cmd()[P::Delete]);
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { QStringLiteral("Are You Sure?"), QStringLiteral("Nothing To Delete..") }));
    // Three inserted rows and WASHING make four, so the answer No removed nothing.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1StyleMaster")), 4);

    // Deleting code 5 shows code 2; deleting code 1 starts a new entry.
    f->FindRecord(QStringLiteral("5"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Delete]);
    // The next lower code is shown, although code 6 is still there above it. Code 1 has no lower
    // neighbour, which is why deleting it ends in a new entry while 2 and 6 remain.
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("2"));
    f->FindRecord(QStringLiteral("1"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Delete]);
    EXPECT_TRUE(f->Protocol().IsAddState());
    EXPECT_EQ(f->txtCode->text(), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1StyleMaster")), 2);
}

TEST_F(StyleMasterTest, AJobTypeInUseStaysWithEveryReasonInOneBox)
{
    struct Case {
        const char* what;
        std::vector<const char*> rows;
        const char* reasons;
    };
    // The second case puts a row in two tables at once: a check that stopped at the first
    // reference found would lose the second reason. The order of the reasons is part of the
    // expected text.
    const Case cases[] = {
        { "a rate only",
            { "INSERT INTO tbl_DygIIFmt1ItemStyleMaster (SrNo, ItemCode, StyleCode) VALUES (1, 1, 1)" },
            "Exists In Item - Style Master...\r\n" },
        { "a dispatch line and a send line",
            { "INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, StyleCode) VALUES (1, 1)",
                "INSERT INTO tbl_SentToJobworkTrn (SrNo, JobTypeCode) VALUES (1, 1)" },
            "Exists In Invoice Entry...\r\nExists In Send To Jobwork Entry...\r\n" },
        { "a lot receive line", { "INSERT INTO tbl_LotReceiveTrn (SrNo, StyleCode) VALUES (1, 1)" },
            "Exists In Lot Receive Entry...\r\n" },
    };
    JobTypes({ 1, 2 });
    auto* f = Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* row : c.rows)
            Db().Execute(QString::fromLatin1(row));
        f->FindRecord(QStringLiteral("1"));
        dialogs->Clear();
        // With Yes given, the row can only survive because of the references, not because the
        // question was declined.
        dialogs->Answer(MsgResult::Yes);
        Click(f->cmd()[P::Delete]);
        EXPECT_EQ(dialogs->LastMessage().Text,
            QStringLiteral("Deletion Denied...\r\n") + QString::fromLatin1(c.reasons));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Style Master"));
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1StyleMaster WHERE Code = 1")), 1);
        // Empties all four referring tables, so the next case sees only its own reasons and none
        // carry over to the last deletion.
        for (const char* table : { "tbl_DygIIFmt1ItemStyleMaster", "tbl_DygIIFmt1InvoiceTrn",
                 "tbl_SentToJobworkTrn", "tbl_LotReceiveTrn" })
            Db().Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }
    // Job type 2 is named nowhere.
    f->FindRecord(QStringLiteral("2"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Delete]);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1StyleMaster")), 1);
}

TEST_F(StyleMasterTest, WhatATypedOrPastedRateBecomes)
{
    auto* f = Show();
    struct Case {
        const char* typed;
        const char* shown; // while typing
        const char* left; // after leaving the box
    };
    const Case cases[] = {
        { "-12.5", "-12.5", "-12.50" }, // refused once left, never taken as 12.5
        { "abc", "", "0.00" }, { "", "", "0.00" }, { "7", "7", "7.00" },
        { "7\n", "7", "7.00" }, // a copied cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Focus comes first and the box is then emptied by hand, so each case starts blank
        // whatever the previous one left there.
        f->txtJobRate->setFocus();
        f->txtJobRate->selectAll();
        f->txtJobRate->del();
        // The empty case pastes nothing and tests a box that is entered and left blank.
        if (*c.typed) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.typed));
            QTest::keyClick(f->txtJobRate, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(f->txtJobRate->text(), QString::fromLatin1(c.shown));
        // Moving the focus away is what formats the number and checks its sign; until then the box
        // keeps the text as pasted.
        f->txtEmployeeRate->setFocus();
        EXPECT_EQ(f->txtJobRate->text(), QString::fromLatin1(c.left));
    }
    // The messages are not cleared between cases, so this one entry also proves that text, blanks
    // and the copied cell pass without a message.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Jobwork Rate Cannot Be Negative...") });
}

TEST_F(StyleMasterTest, NamesAreRequiredAndUniqueButAJobTypeKeepsItsOwn)
{
    JobTypes({ 1, 2 });
    auto* f = Show();
    dialogs->Clear();
    Click(f->cmd()[P::Save]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Name Not Entered...\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Style Master"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    // Another's name, trimmed and in any case.
    f->txtName->setText(QStringLiteral("  style 2 "));
    Click(f->cmd()[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Name Already Exists...\r\n\n"));
    // Still the two inserted rows: neither refused save wrote anything.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1StyleMaster")), 2);
    // Its own name passes; the update keeps what was typed.
    f->FindRecord(QStringLiteral("1"));
    // Differs from the stored "STYLE 1" only in case. The check for duplicates must therefore
    // leave out the record being updated, and the new spelling must still reach the table.
    f->txtName->setText(QStringLiteral("Style 1"));
    f->txtJobRate->setText(QStringLiteral("15"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure?") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Update Current Record"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Name || '/' || JobRate FROM tbl_DygIIFmt1StyleMaster WHERE "
                                         "Code = 1"))
                  .ToText(),
        QStringLiteral("Style 1/15.0"));
}

TEST_F(StyleMasterTest, TwoWorkstationsSavingOneNameOneIsRefused)
{
    // A second connection to the same database file plays the other workstation.
    const Database other = Database::Open(Db().Path());
    auto* f = Show<frmRacedStyleMaster>();
    f->txtName->setText(QStringLiteral("PRINTING"));
    f->Meanwhile = [&] {
        // This row takes code 1, which the first entry in an empty table would also get, and the
        // same name in another case. Both clash, and the user must be told about the name.
        other.Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1StyleMaster (Code, JobRate, EmployeeRate, "
                                     "Name) VALUES (1, 0, 0, 'Printing')"));
    };
    Click(f->cmd()[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Name Already Exists...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Style Master"));
    EXPECT_TRUE(f->Protocol().IsAddState());
    // The single row is the other workstation's; the refused entry stays on screen as a new one.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1StyleMaster")), 1);
}

TEST_F(StyleMasterTest, SearchFindsByCodeAndReportsOpenTheirList)
{
    JobTypes({ 3 });
    auto* f = Show();
    // The lookup's choice comes back by code; an unknown one starts a new entry.
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("DygIIFmt1StyleMaster"), { QStringLiteral("3"), {}, {} }));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("STYLE 3"));
    EXPECT_FALSE(f->Protocol().IsAddState());
    f->FindRecord(QStringLiteral("9"));
    EXPECT_TRUE(f->Protocol().IsAddState());

    // A bare window under the name the Reports button opens, so the test needs only its name and
    // visibility.
    struct frmMasterReports : QWidget {
        frmMasterReports() { setObjectName(QStringLiteral("frmMasterReports")); }
    };
    Forms::RegisterFactory(
        QStringLiteral("frmMasterReports"), [] { return &Forms::Get<frmMasterReports>(); });
    // The unknown code above left a new entry, where Reports is disabled, so a stored record must
    // be shown before the click.
    f->FindRecord(QStringLiteral("3"));
    Click(f->cmd()[P::Reports]);
    EXPECT_EQ(State().Params.ReportKind, QStringLiteral("DygIIFmt1StyleMaster"));
    EXPECT_TRUE(Forms::GetByName(QStringLiteral("frmMasterReports"))->isVisible());

    // An empty choice closes the window; with a new entry shown it asks first.
    dialogs->Answer(MsgResult::Yes);
    f->FindRecord(QStringLiteral("9"));
    f->FindRecord(QString());
    EXPECT_FALSE(f->isVisible());
}

// Every job-type list of the lookup dialog opens this master through New, at the top left.
TEST_F(StyleMasterTest, TheJobTypeListsNewOpensIt)
{
    // Both calls must come before the first lookup: one makes frmHelp the dialog that lookups
    // show, the other lets its New button find the master by name.
    frmHelp::InstallAsPresenter();
    RegisterMastersWindows();
    for (const char* kind : { "DygIIFmt1ItemStyleMasterStyle", "DygIIFmt1InvoiceEntryStyleName",
             "LotReceiveEntryStyleName", "SenToJobworkJobworkJobType" }) {
        SCOPED_TRACE(kind);
        Lookup::Show(QString::fromLatin1(kind));
        frmHelp& h = Forms::Get<frmHelp>();
        QTest::mouseClick(h.cmdNew, Qt::LeftButton);
        // The cast gives null for a missing window or one of another class, and the assertion then
        // stops the test before the pointer is used.
        auto* f = qobject_cast<frmStyleMaster*>(Forms::GetByName(QStringLiteral("frmStyleMaster")));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(FrameOf(f)->pos(), QPoint(0, 0));
        EXPECT_TRUE(f->Protocol().IsAddState());
        // Without unloading, the window opened for one list would still be visible and would
        // satisfy the checks for the next.
        Forms::Unload(f);
        // The dialog may already be gone after New, so it is unloaded only if it is still there.
        if (Forms::IsLoaded<frmHelp>())
            Forms::Unload<frmHelp>();
    }
}

} // namespace
