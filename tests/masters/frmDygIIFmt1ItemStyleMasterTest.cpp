/*
 * Drives the item and style rate window as a user would, with clicks, key presses and lookup
 * choices, and checks the boxes, the messages and the rows of tbl_DygIIFmt1ItemStyleMaster. The
 * fixture stores two items and two styles first, so that codes 1 and 2 have names on both sides.
 * Existing rates are inserted before the window is shown and then loaded through FindRecord. An
 * answer to a question has to be queued in dialogs before the click that raises it. The last test
 * uses a form with a Meanwhile callback, through which a second connection writes the same pair.
 */
#include "masters/frmDygIIFmt1ItemStyleMaster.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"

#include "RacedForm.h"
#include "ShownWindowTest.h"
#include "TestFixtures.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

using P = MasterFormProtocol;

using frmRacedItemStyleMaster = RacedForm<frmDygIIFmt1ItemStyleMaster>;

class ItemStyleMasterTest : public ShownWindowTest<frmDygIIFmt1ItemStyleMaster> {
protected:
    // The base set-up runs before the inserts, which go through Db(). The names stored here are
    // the ones the tests later expect a loaded row to show.
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY 60'), (2, 'GREY 90')"));
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_DygIIFmt1StyleMaster (Code, JobRate, EmployeeRate, Name) "
                           "VALUES (1, 5, 1, 'DYEING'), (2, 7, 1, 'PRINTING')"));
    }
    // The lookup list's choices, as the dialog hands them back.
    void ChooseItem(int code, const char* name)
    {
        // The key must be the LookupKind the window sets when its item button is pressed. A failed
        // ASSERT leaves just this helper, and the calling test carries on.
        ASSERT_TRUE(Lookup::Deliver(QStringLiteral("DygIIFmt1ItemStyleMasterItem"),
            { QString::number(code), QString::fromLatin1(name), {} }));
    }
    void ChooseStyle(int code, const char* name)
    {
        ASSERT_TRUE(Lookup::Deliver(QStringLiteral("DygIIFmt1ItemStyleMasterStyle"),
            { QString::number(code), QString::fromLatin1(name), {} }));
    }
    // Writes a rate straight into the table, past the rules of the window, so a test can also
    // store codes that have no item or style behind them.
    void Rate(int srNo, int item, int style, double rate)
    {
        Db().Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1ItemStyleMaster (SrNo, ItemCode, StyleCode, "
                                    "SaleRate) VALUES (?, ?, ?, ?)"),
            srNo, item, style, rate);
    }
    int Count(const QString& sql) { return int(Db().Scalar(sql).ToInt()); }
};

// Follows the focus through a whole entry: item button, style button, rate, Save. Delivering a
// choice is what moves the focus on, so each ASSERT on it guards the key press that comes next.
TEST_F(ItemStyleMasterTest, ARateFromTheKeyboardThroughBothLookups)
{
    auto* f = Show();
    // The window title and the heading label hold different words, and the message boxes use those
    // of the heading. Changing one text must not silently change the other.
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Item - Wash Master"));
    EXPECT_EQ(f->lblTitle->text(), QStringLiteral("Item - Style Master"));
    EXPECT_EQ(f->Protocol().cmd[P::Previous]->text(), QStringLiteral("&Prevs"));
    EXPECT_EQ(f->Protocol().cmd[P::Next]->text(), QStringLiteral("N&ext"));
    EXPECT_TRUE(f->Protocol().IsAddState());
    // These five boxes are filled by the lookups and by Save, so they stay disabled even while a
    // new rate is entered.
    for (QLineEdit* typedNever :
        { f->txtSrNo, f->txtItemCode, f->txtItemName, f->txtStyleCode, f->txtStyleName })
        EXPECT_FALSE(typedNever->isEnabled()) << typedNever->objectName().toStdString();

    Click(f->Protocol().cmd[P::New]);
    ASSERT_TRUE(f->cmdGetItemName->hasFocus());
    QTest::keyClick(f->cmdGetItemName, Qt::Key_Return);
    // Enter on the button records which lookup is wanted. The test then delivers the choice itself
    // instead of picking it from a list.
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("DygIIFmt1ItemStyleMasterItem"));
    ChooseItem(2, "GREY 90");
    EXPECT_EQ(f->txtItemCode->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtItemName->text(), QStringLiteral("GREY 90"));
    ASSERT_TRUE(f->cmdGetStyleName->hasFocus());
    QTest::keyClick(f->cmdGetStyleName, Qt::Key_Return);
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("DygIIFmt1ItemStyleMasterStyle"));
    ChooseStyle(1, "DYEING");
    ASSERT_TRUE(f->txtSaleRate->hasFocus());
    // Letters never reach the rate box.
    QTest::keyClicks(f->txtSaleRate, QStringLiteral("1a2.5x"));
    // Of "1a2.5x" the a and the x are refused and the rest is kept, which leaves 12.5.
    EXPECT_EQ(f->txtSaleRate->text(), QStringLiteral("12.5"));
    QTest::keyClick(f->txtSaleRate, Qt::Key_Return);
    // Leaving the box formats the figure to two places.
    EXPECT_EQ(f->txtSaleRate->text(), QStringLiteral("12.50"));
    ASSERT_TRUE(f->Protocol().cmd[P::Save]->hasFocus());
    QTest::keyClick(f->Protocol().cmd[P::Save], Qt::Key_Return);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    // The table holds the number and not the text of the box, so SQLite joins it as 12.5 although
    // the box shows 12.50.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT ItemCode || '/' || StyleCode || '/' || SaleRate FROM "
                                         "tbl_DygIIFmt1ItemStyleMaster WHERE SrNo = 1"))
                  .ToText(),
        QStringLiteral("2/1/12.5"));
    // In the browse state Enter in the rate goes on to Update.
    f->txtSaleRate->setFocus();
    QTest::keyClick(f->txtSaleRate, Qt::Key_Return);
    EXPECT_TRUE(f->Protocol().cmd[P::Update]->hasFocus());
    // No focus colour anywhere in this window.
    EXPECT_FALSE(IsHighlighted(f->txtSaleRate));
    EXPECT_FALSE(IsHighlighted(f->Protocol().cmd[P::Update]));
}

TEST_F(ItemStyleMasterTest, TheRulesAndThePairOnlyWithBothNames)
{
    Rate(1, 1, 1, 10);
    auto* f = Show();
    // A stored rate does not change how the window opens: the entry is still blank, so Save
    // reports both missing names, in one box and with the item first.
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Item Name Not Entered...\r\n\nStyle Name Not Entered...\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Item - Style Master"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);

    // Item 1 with job type 1 is taken; with job type 2 it is not.
    ChooseItem(1, "GREY 60");
    ChooseStyle(1, "DYEING");
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Rate For This Item and Style Already Exists...\r\n\n") });
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1ItemStyleMaster")), 1);
    // The item chosen before stays in place, so changing the style alone turns the taken pair 1/1
    // into the free pair 1/2.
    ChooseStyle(2, "PRINTING");
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Save]); // the rate box left empty
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    // An empty rate box is stored as the number 0 under the next serial, here 1 + 1 = 2.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT SaleRate FROM tbl_DygIIFmt1ItemStyleMaster WHERE SrNo = 2")),
        Value(0.0));

    // Updating row 1 keeping its pair passes; moving it onto row 2's pair does not.
    f->FindRecord(QStringLiteral("1"));
    f->txtSaleRate->setText(QStringLiteral("11"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    // The search for a taken pair has to leave out the row being updated, or row 1 would collide
    // with itself here. The one text is the question, answered Yes beforehand.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure?") });
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT SaleRate FROM tbl_DygIIFmt1ItemStyleMaster WHERE SrNo = 1")),
        Value(11.0));
    ChooseStyle(2, "PRINTING");
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Update]);
    // The refusal is the sole text, so the pair is checked before "Are You Sure?" is asked.
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Rate For This Item and Style Already Exists...\r\n\n") });
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT StyleCode FROM tbl_DygIIFmt1ItemStyleMaster WHERE SrNo = 1")),
        Value(int64_t(1)));
}

// A zero has three looks: 0.00 when loaded, empty once the box has the focus, so that digits can
// be typed at once, and still empty after leaving. The rate boxes of the item window differ in the
// last step and go back to 0.00.
TEST_F(ItemStyleMasterTest, AZeroRateShowsEmptyForTypingAndLoadsAs000)
{
    Rate(1, 1, 1, 0);
    auto* f = Show();
    f->FindRecord(QStringLiteral("1"));
    EXPECT_EQ(f->txtItemName->text(), QStringLiteral("GREY 60"));
    EXPECT_EQ(f->txtStyleName->text(), QStringLiteral("DYEING"));
    EXPECT_EQ(f->txtSaleRate->text(), QStringLiteral("0.00"));
    f->txtSaleRate->setFocus();
    EXPECT_EQ(f->txtSaleRate->text(), QString());
    f->Protocol().cmd[P::Update]->setFocus();
    EXPECT_EQ(f->txtSaleRate->text(), QString()); // an empty box stays empty
}

// A rate whose item and style rows are missing must still be reachable with Next. It shows its
// codes with empty names, so loading may not depend on finding the master rows.
TEST_F(ItemStyleMasterTest, ARowWhoseItemIsGoneShowsNoName)
{
    Rate(1, 1, 1, 10);
    Rate(2, 9, 9, 20); // item 9 and job type 9 deleted long ago
    auto* f = Show();
    f->FindRecord(QStringLiteral("1"));
    Click(f->Protocol().cmd[P::Next]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtItemCode->text(), QStringLiteral("9"));
    EXPECT_EQ(f->txtItemName->text(), QString());
    EXPECT_EQ(f->txtStyleName->text(), QString());
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Next]);
    // Next on the last serial gives a message without a title and leaves the record where it was.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("You are already on the last record...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QString());
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
}

// After a delete the window moves to the serial before, from 3 to 2. Serial 1 has none before it,
// so a blank entry follows even though row 2 is still stored.
TEST_F(ItemStyleMasterTest, DeletingTheLowestSerialStartsANewEntry)
{
    Rate(1, 1, 1, 10);
    Rate(2, 1, 2, 20);
    Rate(3, 2, 1, 30);
    auto* f = Show();
    f->FindRecord(QStringLiteral("3"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Delete]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    dialogs->Answer(MsgResult::No);
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Delete]);
    // The outer parentheses keep the macro from splitting the list at its comma. Answering No
    // still brings a second box, and row 2 stays.
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { QStringLiteral("Are You Sure?"), QStringLiteral("Nothing To Delete..") }));
    f->FindRecord(QStringLiteral("1"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Delete]);
    EXPECT_TRUE(f->Protocol().IsAddState());
    EXPECT_EQ(f->txtItemName->text(), QString());
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(SrNo) FROM tbl_DygIIFmt1ItemStyleMaster")).ToText(),
        QStringLiteral("2"));
}

TEST_F(ItemStyleMasterTest, SearchAndReportsBothOpenThePrintedList)
{
    // A bare widget under the object name of the reports form is enough here, as the test asks
    // just whether a form of that name becomes visible.
    struct frmMasterReports : QWidget {
        frmMasterReports() { setObjectName(QStringLiteral("frmMasterReports")); }
    };
    Forms::RegisterFactory(
        QStringLiteral("frmMasterReports"), [] { return &Forms::Get<frmMasterReports>(); });
    Rate(1, 1, 1, 10);
    auto* f = Show();
    f->FindRecord(QStringLiteral("1"));
    for (int button : { int(P::Reports), int(P::Search) }) {
        // Both kinds are cleared on each pass, so the second button cannot pass on what the first
        // one left behind.
        State().Params.ReportKind.clear();
        State().Params.LookupKind.clear();
        Click(f->Protocol().cmd[size_t(button)]);
        EXPECT_EQ(State().Params.ReportKind, QStringLiteral("DygIIFmt1ItemStyleMaster")) << button;
        // Search opens the report in this window and must not ask for a lookup.
        EXPECT_TRUE(State().Params.LookupKind.isEmpty());
        EXPECT_TRUE(Forms::GetByName(QStringLiteral("frmMasterReports"))->isVisible());
    }
}

TEST_F(ItemStyleMasterTest, TwoWorkstationsSavingOnePairOneIsRefused)
{
    // A second connection to the same database file plays the other workstation.
    const Database other = Database::Open(Db().Path());
    auto* f = Show<frmRacedItemStyleMaster>();
    ChooseItem(2, "GREY 90");
    ChooseStyle(2, "PRINTING");
    f->txtSaleRate->setText(QStringLiteral("9"));
    // The other workstation takes the pair 2/2 at rate 8 through this callback, after the choices
    // were made here. The lambda captures by reference, so the connection has to outlive the click
    // on Save.
    f->Meanwhile = [&] {
        other.Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1ItemStyleMaster (SrNo, ItemCode, StyleCode, "
                                     "SaleRate) VALUES (1, 2, 2, 8)"));
    };
    Click(f->Protocol().cmd[P::Save]);
    // The user who loses the race sees the same message as for a pair that was taken all along,
    // and the entry stays open as a new one.
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("Rate For This Item and Style Already Exists...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Item - Style Master"));
    EXPECT_TRUE(f->Protocol().IsAddState());
    // One row is left, with the 8 of the other workstation; the 9 typed here was not stored.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(SaleRate) FROM tbl_DygIIFmt1ItemStyleMaster"))
                  .ToText(),
        QStringLiteral("8.0"));
}

} // namespace
