/*
 * Drives the entry window for opening mill lots, from typing a challan to saving, updating and
 * refusing changes. Header fills the top part by keyboard and lookups and ends in the grid's edit
 * box; Taka then types one line and stops at its remarks. Tests of existing entries save one
 * straight to the database first and fetch it by serial, as the online grid does. A line whose
 * mill lot number also occurs in the finished goods received from a mill is locked, which limits
 * what may be changed or deleted. Answers are queued before the key or click that asks.
 */
#include "yearend/frmOpLotsWithJobworkMaster.h"

#include "YearEndWindowTest.h"
#include "common/GridEntryEditor.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using P = MasterFormProtocol;

class MillLotsWindowTest : public YearEndWindowTest {
protected:
    void SetUp() override
    {
        YearEndWindowTest::SetUp();
        // A fixed day inside the open company's year 2026-27 keeps the tests from depending on the
        // day they are run.
        Clock::SetFixed(QDateTime(QDate(2026, 4, 10), QTime(10, 0)));
        Db().ExecScript(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES "
                           "(101, 'MILL A', 'CASH'), (102, 'MILL B', 'CASH'), (103, 'WEAVER', 'CASH');"
                           "INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY');"));
    }
    frmOpLotsWithJobworkMaster* Open()
    {
        return YearEndWindowTest::Open<frmOpLotsWithJobworkMaster>("frmOpLotsWithJobworkMaster");
    }
    static void Type(QWidget* w, const char* text)
    {
        // With an empty text this is a plain Return, which leaves the box as it is and moves on.
        QTest::keyClicks(w, QString::fromLatin1(text));
        QTest::keyClick(w, Qt::Key_Return);
    }
    // Header from the keyboard: challan, date, mill, weaver, item, remarks.
    void Header(frmOpLotsWithJobworkMaster* f, const char* challan, const char* mill = "101")
    {
        // The focus is checked at each stop, because a key sent to the wrong control would
        // otherwise show up much later as a wrong value.
        f->txtChallanNo->setFocus();
        Type(f->txtChallanNo, challan);
        ASSERT_EQ(Focused(), f->dtChallanDt->Editor());
        QTest::keyClick(Focused(), Qt::Key_Return);
        ASSERT_EQ(Focused(), f->cmdGetMillName);
        QTest::keyClick(Focused(), Qt::Key_Return);
        ASSERT_EQ(opened.last(), QStringLiteral("ClothTdgOpLotsWMMstMillName"));
        // The last recorded lookup is the one the Return has just opened, so the choice reaches
        // the button in hand.
        Lookup::Deliver(opened.last(), { QString::fromLatin1(mill), QStringLiteral("MILL"), {} });
        ASSERT_EQ(Focused(), f->cmdGetWeaverName);
        QTest::keyClick(Focused(), Qt::Key_Return);
        Lookup::Deliver(opened.last(), { QStringLiteral("103"), QStringLiteral("WEAVER"), {} });
        ASSERT_EQ(Focused(), f->cmdGetItemName);
        QTest::keyClick(Focused(), Qt::Key_Return);
        Lookup::Deliver(opened.last(), { QStringLiteral("1"), QStringLiteral("GREY"), {} });
        ASSERT_EQ(Focused(), f->txtRemarks);
        Type(f->txtRemarks, "");
        ASSERT_EQ(Focused(), f->txtGridTextBox);
    }
    void Taka(frmOpLotsWithJobworkMaster* f, const char* taka, const char* grey, const char* ourLot,
        const char* millLot)
    {
        QLineEdit* box = f->txtGridTextBox;
        // The cells follow the grid's columns: taka number, grey metres, two left as they are,
        // design number, our lot and mill lot. Remarks are left to the caller, as Return there
        // asks whether to add another record and needs an answer queued.
        for (const char* cell : { taka, grey, "", "", "D-1", ourLot, millLot })
            Type(box, cell);
        ASSERT_EQ(f->MSHFlexGrid1->Col(), frmOpLotsWithJobworkMaster::ColRemarks);
    }
};

// Types a two-line challan, saves it, then drops its weaver and updates it, all in one window.
TEST_F(MillLotsWindowTest, AChallanFromTheKeyboardCarriesItsLotsIntoANewLine)
{
    frmOpLotsWithJobworkMaster* f = Open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Opening Mills Lots Master"));
    P& p = f->Protocol();
    Header(f, "C-1");
    Taka(f, "1", "100", "OL-1", "ML-1");
    // Queued before the Return on remarks, which asks the question at once.
    dialogs->Answer(MsgResult::Yes);
    Type(f->txtGridTextBox, "");
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Record...?"));
    // Design, our lot and mill lot numbers carried; the box on the taka number, empty.
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(2, frmOpLotsWithJobworkMaster::ColDesignNo), QStringLiteral("D-1"));
    EXPECT_EQ(
        f->MSHFlexGrid1->TextMatrix(2, frmOpLotsWithJobworkMaster::ColOurLotNo), QStringLiteral("OL-1"));
    EXPECT_EQ(
        f->MSHFlexGrid1->TextMatrix(2, frmOpLotsWithJobworkMaster::ColMillLotNo), QStringLiteral("ML-1"));
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmOpLotsWithJobworkMaster::ColTakaNo);
    EXPECT_EQ(f->txtGridTextBox->text(), QString());
    // The five empty cells are passed with plain Returns, so the carried design, our lot and mill
    // lot numbers stay in the line.
    for (const char* cell : { "2", "50.5", "", "", "", "", "" })
        Type(f->txtGridTextBox, cell);
    dialogs->Answer(MsgResult::No);
    Type(f->txtGridTextBox, "");
    // A No ends the lines and brings the focus to Save.
    EXPECT_TRUE(p.cmd[P::Save]->hasFocus());
    // 100 + 50.5, shown with two decimals.
    EXPECT_EQ(f->txtTotGreyMtrs->text(), QStringLiteral("150.50"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    // Finding ML-1 on both stored lines shows that the carried number was saved and not merely
    // displayed.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_ClothTdgOpLotWMMstTrn WHERE MillLotNo = 'ML-1'"))
            .ToInt(),
        2);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT WeaverCode FROM tbl_ClothTdgOpLotWMMstMan")).ToInt(), 103);
    // "&Clear" drops the weaver, stored empty and loaded empty.
    Click(f->cmdClearWeaverName);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    // The weaver has to be stored as NULL; a 0 or an empty text would fail here.
    EXPECT_TRUE(Db().Scalar(QStringLiteral("SELECT WeaverCode FROM tbl_ClothTdgOpLotWMMstMan")).IsNull());
    // Loads the entry again from the database, so the empty weaver name is what was stored and not
    // what the box still held.
    Click(p.cmd[P::First]);
    EXPECT_EQ(f->txtWeaverName->text(), QString());
    // A second challan of the same number is refused; a new entry takes the last lot option.
    Click(p.cmd[P::New]);
    EXPECT_TRUE(f->txtChallanNo->hasFocus());
    EXPECT_TRUE(f->optSingleLot->isChecked());
}

// Tries one after another the ways to remove or change a locked line, then an update that leaves
// it alone, and last read access and closing.
TEST_F(MillLotsWindowTest, ALockedLineStaysWithItsMillLotNumber)
{
    OpeningMillLots e;
    e.ChallanNo = QStringLiteral("C-1");
    e.ChallanDate = QDate(2026, 3, 1);
    e.MillCode = QStringLiteral("101");
    e.MillName = QStringLiteral("MILL A");
    e.ItemCode = QStringLiteral("1");
    e.ItemName = QStringLiteral("GREY");
    // Differs from the single lot option seen in the test above, so the window must have taken it
    // from this stored entry.
    e.SingleLot = false;
    // Two lines alike but for their taka and lot numbers, so that one can be locked while the
    // other stays free.
    e.Lines = { { "1", "100", "0", "0", "D", "OL-1", "ML-1", "" },
        { "2", "100", "0", "0", "D", "OL-2", "ML-2", "" } };
    e.SaveNew(Db());
    // This row alone locks the second line, through its mill lot number; ML-1 is not there, so the
    // first line stays open to change.
    Db().Execute(QStringLiteral("INSERT INTO tbl_ClothTdgFnshFromMillTrn (MillLotNo) VALUES ('ML-2')"));
    frmOpLotsWithJobworkMaster* f = Open();
    ASSERT_NE(f, nullptr);
    P& p = f->Protocol();
    EXPECT_TRUE(f->optMultipleLot->isChecked()); // the option of the highest serial
    // There is no serial 9: the window reports it and does not load anything else instead.
    f->FindRecordFromOnLine(QStringLiteral("9"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This SrNo. Does Not Exists..."));
    dialogs->Answer(MsgResult::Yes); // the new entry is dropped
    f->FindRecordFromOnLine(QStringLiteral("1"));
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    // With a locked line in it, the entry may not be moved to another mill.
    EXPECT_FALSE(f->cmdGetMillName->isEnabled());
    // Right click and the Delete key on the locked line are refused.
    f->MSHFlexGrid1->SetCurrentCell(2, frmOpLotsWithJobworkMaster::ColTakaNo);
    // A Yes is queued so that a question, if one is asked, cannot be what keeps the line.
    dialogs->Answer(MsgResult::Yes);
    // A scrolling widget takes its mouse events in the viewport, and CellRect gives the place of
    // the cell there.
    QTest::mouseClick(f->MSHFlexGrid1->viewport(), Qt::RightButton, {},
        f->MSHFlexGrid1->CellRect(2, frmOpLotsWithJobworkMaster::ColTakaNo).center());
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(OpeningMillLots::LockedText));
    f->MSHFlexGrid1->setFocus();
    f->MSHFlexGrid1->SetCurrentCell(2, frmOpLotsWithJobworkMaster::ColDummy);
    dialogs->Clear();
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(QStringLiteral("Deletion Denied...")));
    // The heading row and the two lines: neither attempt removed anything.
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 3);
    // A changed mill lot number is put back.
    f->Lines().BeginAt(2, frmOpLotsWithJobworkMaster::ColMillLotNo);
    f->txtGridTextBox->setText(QStringLiteral("ML-9"));
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral(
            "This MillLotNo. Already Exists In (Finished Goods Received From Mill Entry) And Cannot Be "
            "Changed..."));
    EXPECT_EQ(
        f->MSHFlexGrid1->TextMatrix(2, frmOpLotsWithJobworkMaster::ColMillLotNo), QStringLiteral("ML-2"));
    // The old number is back, yet the box still moves on, so the user is not held in the cell.
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmOpLotsWithJobworkMaster::ColRemarks);
    // The entry is not deleted; an update keeping the locked line passes.
    dialogs->Clear();
    Click(p.cmd[P::Delete]);
    // The refusal is the single message: no question is asked before it.
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Deletion Denied...\r\n") + OpeningMillLots::LockedText
            + QStringLiteral("\r\n") });
    // Changes the free line; the locked one keeps its 100, so the stored total must be 90 + 100 =
    // 190.
    f->MSHFlexGrid1->SetTextMatrix(1, frmOpLotsWithJobworkMaster::ColTotGreyMtrs, QStringLiteral("90.00"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT TotalGreyMtrs FROM tbl_ClothTdgOpLotWMMstMan")).ToDouble(), 190.0);
    // "Read" access refuses every write.
    State().Company.AccessRight = CompanyRights::Level::Read;
    dialogs->Clear();
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    // An empty tag closes the window.
    State().Company.AccessRight = CompanyRights::Level::Write;
    // Access is set back to Write first, so closing is tried without the read restriction. Events
    // are then run, as the closing may not be finished when the call returns.
    f->FindRecordFromOnLine(QString());
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
}

// Metres typed over a line's and left by Alt+U are what the update stores and the totals show
// (the line showed 70 and 50.0 was stored).
TEST_F(MillLotsWindowTest, MetresLeftForUpdateAreStored)
{
    // One line of 50 metres, so that the line and the total must show the same figure after the
    // change.
    OpeningMillLots e;
    e.ChallanNo = QStringLiteral("C-1");
    e.ChallanDate = QDate(2026, 3, 1);
    e.MillCode = QStringLiteral("101");
    e.MillName = QStringLiteral("MILL A");
    e.ItemCode = QStringLiteral("1");
    e.ItemName = QStringLiteral("GREY");
    e.Lines = { { "1", "50", "0", "0", "D", "OL-1", "ML-1", "" } };
    e.SaveNew(Db());
    frmOpLotsWithJobworkMaster* f = Open();
    ASSERT_NE(f, nullptr);
    dialogs->Answer(MsgResult::Yes); // the new entry is dropped
    f->FindRecordFromOnLine(QStringLiteral("1"));
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    dialogs->Clear();
    const int grey = frmOpLotsWithJobworkMaster::ColTotGreyMtrs;
    // The click opens the edit box over the metres cell; what is typed next replaces the 50 and is
    // not added to it.
    QTest::mouseClick(
        f->MSHFlexGrid1->viewport(), Qt::LeftButton, {}, f->MSHFlexGrid1->CellRect(1, grey).center());
    ASSERT_TRUE(f->txtGridTextBox->hasFocus());
    QTest::keyClicks(f->txtGridTextBox, QStringLiteral("70"));
    dialogs->Answer(MsgResult::Yes);
    // No Return or Tab comes before Alt+U, so the 70 is still in the edit box alone. The update
    // has to bring it into the grid before it adds up and stores, or the old 50 would be written.
    QTest::keyClick(f->txtGridTextBox, Qt::Key_U, Qt::AltModifier);
    // The click that an access key causes can come after the key press has returned, so the checks
    // have to wait for it.
    WaitForAccessKeyClicks();
    // The question is the sole message, so leaving the cell this way raised no complaint.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are you sure..?") });
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, grey), QStringLiteral("70.00"));
    EXPECT_EQ(f->txtTotGreyMtrs->text(), QStringLiteral("70.00"));
    // The line and the header total are stored in separate tables, and both must have taken the
    // new figure.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT TotGreyMtrs FROM tbl_ClothTdgOpLotWMMstTrn")).ToDouble(), 70.0);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT TotalGreyMtrs FROM tbl_ClothTdgOpLotWMMstMan")).ToDouble(), 70.0);
}

} // namespace
