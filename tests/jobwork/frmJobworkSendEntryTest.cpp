/*
 * Drives the entry window for challans sent to a job worker and checks what reaches the header and
 * line tables. The first test goes through the window by keyboard; the others mostly fill the grid
 * directly and use the buttons. Lookup lists are answered by delivering a choice under the list's
 * kind, and message boxes by queued answers, so an answer must be queued before the click or key
 * that raises its question. Tests of refused or failed writes compare the tables with a snapshot
 * taken beforehand. The last test follows a saved challan into its print window.
 */
#include "jobwork/frmJobworkSendEntry.h"
#include "jobwork/frmJobworkSendChallanPrint.h"

#include "DispatchTestData.h"
#include "LotEntryWindowTest.h"
#include "Previews.h"
#include "ShownChild.h"
#include "TestFixtures.h"
#include "bills/ucSerialRange.h"
#include "common/GridEntryEditor.h"
#include "common/PictureStore.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Recordset.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

// These kinds tell the lookups apart, both when a test checks which list was opened and when it
// delivers a choice. They must match the window's own strings letter for letter, odd spelling
// included.
const QString JobworkSendEntryJobworkerKind = QStringLiteral("GreyToJobworkJobworkName");
const QString ItemKind = QStringLiteral("GreyToJobworkItemName");
const QString JobTypeKind = QStringLiteral("SenToJobworkJobworkJobType");
// Shared by two refusals: deletion puts its own line before it, and an update adds the row number
// after it.
const QString SendLock
    = QStringLiteral("This JobworkLotNo. Already Exists In (Received From Jobwork Entry)...");

// Supplies the master data and the shortcuts that the tests build challans from.
class JobworkSendEntryTest : public LotEntryWindowTest<frmJobworkSendEntry> {
protected:
    // The codes given here are used again below: 401 by ChooseParty and Receive, item 1 and job
    // type 1 by FillLine, and item 2 by the picture test.
    void SetUp() override
    {
        LotEntryWindowTest::SetUp();
        LotTestData::AddParty(Db(), 401, QStringLiteral("RAJ EMBROIDERY"));
        LotTestData::AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        LotTestData::AddItem(Db(), 2, QStringLiteral("GREY CAMBRIC"));
        DispatchTestData::AddJobType(Db(), 1, QStringLiteral("EMBROIDERY"));
    }
    // Answers the job worker list as if a row had been picked there.
    void ChooseParty() override
    {
        Lookup::Deliver(
            JobworkSendEntryJobworkerKind, { QStringLiteral("401"), QStringLiteral("RAJ EMBROIDERY"), {} });
    }
    // Writes a whole line into the cells without the cell editor, so its prompts and checks do not
    // run. That lets a test set up values the editor might question, such as zero pieces. Pics is
    // text for the same reason: it can hold a number too long to store.
    void FillLine(int row, const char* lot, const char* pics)
    {
        FlexGrid* g = form_->MSHFlexGrid1;
        // The grid only grows here, so filling row 1 again keeps a second line that is already
        // there.
        if (g->Rows() <= row)
            g->SetRows(row + 1);
        // The position in this list is the column number, so it must follow the grid's column
        // order.
        const QStringList cells { QString::number(row), "", lot, "1", "GREY POPLIN", pics, "1", "EMBROIDERY",
            "8", "" };
        for (int c = 0; c < cells.size(); ++c)
            g->SetTextMatrix(row, c, cells[c]);
    }
    // A new challan of one line, ready to save.
    void NewChallan(const char* number, const char* lot, const char* pics)
    {
        // New comes first, because it sets the challan number itself and would replace one entered
        // earlier.
        Click(form_->Protocol().cmd[P::New]);
        form_->txtChallanNo->setText(QString::fromLatin1(number));
        ChooseParty();
        FillLine(1, lot, pics);
        // The cells were written past the editor, so the totals are worked out by an explicit
        // call.
        form_->GridTotals();
    }
    // Puts a receipt of one line for the lot straight into the tables, from the same job worker
    // 401. An open entry window learns nothing of it until it shows the challan again.
    void Receive(int64_t srNo, const char* lot, double grey)
    {
        Db().Execute(QStringLiteral("INSERT INTO tbl_FnshFromJobworkMan (SrNo, InvoiceNo, JobworkCode) "
                                    "VALUES (?, ?, 401)"),
            srNo, QStringLiteral("J%1").arg(srNo));
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_FnshFromJobworkTrn (SrNo, RowNo, JobworkLotNo, RecdGreyMtrs) "
                           "VALUES (?, 1, ?, ?)"),
            srNo, QString::fromLatin1(lot), grey);
    }
    // A snapshot of both tables; an equal one later shows that neither the header nor the lines
    // changed.
    QStringList Tables() override { return TableRows({ "tbl_SentToJobworkMan", "tbl_SentToJobworkTrn" }); }
};

// Follows the whole path of the focus: number, date, job worker, total pieces, remarks, then the
// grid's columns, and at last the Save button. Each step relies on the focus or column the step
// before it left.
TEST_F(JobworkSendEntryTest, AChallanFromTheKeyboard)
{
    frmJobworkSendEntry* f = Open();
    P& p = f->Protocol();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Jobwork Send Entry"));
    // The first challan: no number, "&Single", nothing ticked, "&Challan" off.
    EXPECT_EQ(f->txtChallanNo->text(), QString());
    EXPECT_TRUE(f->optSingleLot->isChecked());
    EXPECT_FALSE(f->chkPrnTakaNo->isChecked());
    EXPECT_FALSE(f->cmdInvoice->isEnabled());
    EXPECT_EQ(f->dtChallanDt->Value(), QDate(2026, 6, 15));

    Click(p.cmd[P::New]);
    ASSERT_TRUE(f->txtChallanNo->hasFocus());
    QTest::keyClicks(f->txtChallanNo, QStringLiteral("A1"));
    Enter(f->txtChallanNo);
    // The date picker takes the keys in an inner editor, so the focus is looked for there.
    ASSERT_TRUE(f->dtChallanDt->Editor()->hasFocus());
    Enter(f->dtChallanDt->Editor());
    ASSERT_TRUE(f->cmdGetJobworkName->hasFocus());
    // On this button Enter opens the list and does not move on; the focus goes further only when a
    // choice is delivered.
    Enter(f->cmdGetJobworkName);
    EXPECT_EQ(opened.last(), JobworkSendEntryJobworkerKind);
    ChooseParty();
    // The header goes on after the job worker: the total pieces, the remarks, then the lines.
    ASSERT_TRUE(f->txtTotalPcs->hasFocus());
    QTest::keyClicks(f->txtTotalPcs, QStringLiteral("13"));
    Enter(f->txtTotalPcs);
    ASSERT_TRUE(f->txtRemarks->hasFocus());
    QTest::keyClicks(f->txtRemarks, QStringLiteral("urgent"));
    Enter(f->txtRemarks);
    // Looked at only after both boxes were left, to show that the typed total stays although the
    // grid has no pieces yet.
    EXPECT_EQ(f->txtTotalPcs->text(), QStringLiteral("13"));
    EXPECT_EQ(f->txtRemarks->text(), QStringLiteral("urgent"));
    // One text box serves the grid's cells in turn, so the current column tells which cell the
    // typed text goes to.
    QLineEdit* box = f->txtGridTextBox;
    FlexGrid* g = f->MSHFlexGrid1;
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(g->Col(), frmJobworkSendEntry::ColLotNo);
    Type(QStringLiteral("J-7"));
    EXPECT_EQ(g->Col(), frmJobworkSendEntry::ColItemName);
    // The item and the job type come only from their lists, which open on what was typed.
    Type(QStringLiteral("X"));
    EXPECT_EQ(opened.last(), ItemKind);
    EXPECT_EQ(Lookup::OpeningFilter(), QStringLiteral("X"));
    EXPECT_EQ(g->Col(), frmJobworkSendEntry::ColItemName);
    Enter();
    EXPECT_EQ(opened.last(), ItemKind);
    EXPECT_EQ(Lookup::OpeningFilter(), QString());
    Lookup::Deliver(ItemKind, { QStringLiteral("1"), QStringLiteral("GREY POPLIN"), {} });
    EXPECT_EQ(f->lblNA->text(), QStringLiteral("N/A"));
    EXPECT_EQ(g->Col(), frmJobworkSendEntry::ColPics);
    Type(QStringLiteral("x"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Please Enter A Numeric Value..."));
    // Pieces are whole: the point is refused where it is typed, never rounded away.
    QTest::keyClicks(box, QStringLiteral("1."));
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    // The whole cell is entered anew: the "1" left in the box does not turn this into 113.
    Type(QStringLiteral("13"));
    EXPECT_EQ(Cell(1, frmJobworkSendEntry::ColPics), QStringLiteral("13"));
    EXPECT_EQ(f->txtTotMtrs->text(), QStringLiteral("13.00"));
    EXPECT_EQ(g->Col(), frmJobworkSendEntry::ColJobType);
    Enter();
    EXPECT_EQ(opened.last(), JobTypeKind);
    Lookup::Choice job { QStringLiteral("1"), QStringLiteral("EMBROIDERY"), {} };
    // The two rates travel as extra columns of the choice and go to labels. They do not fill the
    // line's own rate, which is typed next.
    job.Columns.insert(QStringLiteral("JobRate"), Value(QStringLiteral("4.5")));
    job.Columns.insert(QStringLiteral("EmployeeRate"), Value(QStringLiteral("1.25")));
    Lookup::Deliver(JobTypeKind, job);
    EXPECT_EQ(f->lblJobRate->text(), QStringLiteral("4.5"));
    EXPECT_EQ(f->lblEmployeeRate->text(), QStringLiteral("1.25"));
    EXPECT_EQ(g->Col(), frmJobworkSendEntry::ColRate);
    // The rate keeps the places typed, up to three (it was once rounded to 8).
    Type(QStringLiteral("7.5"));
    EXPECT_EQ(Cell(1, frmJobworkSendEntry::ColRate), QStringLiteral("7.5"));
    EXPECT_EQ(g->Col(), frmJobworkSendEntry::ColRemarks);
    // The question comes up while the remarks are being entered, so the answer has to wait for it.
    dialogs->Answer(MsgResult::Yes);
    Type(QStringLiteral("first lot"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Lot...?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Add Record"));
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(g->Col(), frmJobworkSendEntry::ColLotNo);
    // The second line's pieces missing: the line rules under the line's title.
    FillLine(2, "J-8", "0");
    g->SetCurrentCell(2, frmJobworkSendEntry::ColRemarks);
    // Leaving the remarks is what checks a line, so the editor is put on that last column
    // directly.
    f->Lines().BeginAt(2, frmJobworkSendEntry::ColRemarks);
    Type(QString());
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Pics Not Entered...  Row No. = 2\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Send To Jobwork Entry"));
    FillLine(2, "J-7", "5");
    f->Lines().BeginAt(2, frmJobworkSendEntry::ColRemarks);
    // Yes added a line and went back to the lot column; No ends the lines and takes the focus to
    // Save.
    dialogs->Answer(MsgResult::No);
    Type(QString());
    ASSERT_TRUE(p.cmd[P::Save]->hasFocus());

    f->chkPrnDesignNo->setChecked(true);
    f->optMultipleLot->setChecked(true);
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_TRUE(f->cmdInvoice->isEnabled());
    // The total is the sum of the lines, 13 + 5 = 18, and not the 13 typed in the header.
    EXPECT_EQ(LotTestData::QueryRows(Db(),
                  QStringLiteral("SELECT ChallanNo, JobworkCode, TotalMtrs, SingleMultipleLots, PrintTakaNo, "
                                 "PrintDesignNo FROM tbl_SentToJobworkMan")),
        QStringList { "A1|401|18|MultipleLot|NO|YES" });
    EXPECT_EQ(LotTestData::QueryRows(Db(),
                  QStringLiteral("SELECT RowNo, JobworkLotNo, ItemCode, Mtrs, JobTypeCode, Rate, Remarks "
                                 "FROM tbl_SentToJobworkTrn ORDER BY RowNo")),
        (QStringList { "1|J-7|1|13|1|8|first lot", "2|J-7|1|5|1|8|" }));

    // New proposes after "A1": 1, with its lots type and print marks.
    Click(p.cmd[P::New]);
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("1"));
    EXPECT_TRUE(f->optMultipleLot->isChecked());
    EXPECT_TRUE(f->chkPrnDesignNo->isChecked());
    EXPECT_FALSE(f->chkPrnTakaNo->isChecked());
    // The proposed challan is not saved yet, so there is nothing to print.
    EXPECT_FALSE(f->cmdInvoice->isEnabled());
}

// Pieces of 20 digits pass the cell's numeric check but are refused by Save with their
// message; nothing of the challan is written.
TEST_F(JobworkSendEntryTest, PiecesTooLongToStoreAreRefusedBySave)
{
    frmJobworkSendEntry* f = Open();
    // A signed 64-bit integer ends at 9223372036854775807, which has 19 digits, so this number is
    // beyond it.
    NewChallan("12", "J1", "12345678901234567890");
    const QStringList before = Tables();
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts(), QStringList { WholeRangeError().Message() });
    // The serial number stays empty, so the window still holds an unsaved challan.
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(Tables(), before);
}

// Update tells the lines' rules and the header's in one box (it told only the lines'); Save of a
// new challan tells the lines' first.
TEST_F(JobworkSendEntryTest, AnUpdateTellsTheLinesAndTheHeaderTogether)
{
    frmJobworkSendEntry* f = Open();
    P& p = f->Protocol();
    NewChallan("12", "J1", "5");
    Click(p.cmd[P::Save]);
    // The second challan gets its own number first, so that the update below can run into the 12
    // of the other one.
    NewChallan("13", "J2", "5");
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    const QStringList before = Tables();
    f->txtChallanNo->setText(QStringLiteral("12"));
    f->MSHFlexGrid1->SetTextMatrix(1, frmJobworkSendEntry::ColPics, QStringLiteral("0"));
    dialogs->Clear();
    Click(p.cmd[P::Update]);
    // One box holds both texts, the line's before the header's. A list of one text also proves
    // that no second box followed.
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral(
            "Pics Not Entered...  Row No. = 1\r\n\nThis Challan No. Already Exists...\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Title, JobworkSendChallan::Title);
    EXPECT_EQ(Tables(), before);

    // The number 12 is taken here too, yet only the missing pieces are told, since Save of a new
    // challan stops at the lines.
    NewChallan("12", "J3", "0");
    dialogs->Clear();
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Pics Not Entered...  Row No. = 1\r\n\n") });
}
// Of the 100 pieces sent under J1, 60 have come back. From then on the job worker cannot be
// changed, the challan cannot be deleted, and J1 cannot go below 60.
TEST_F(JobworkSendEntryTest, ReceivedLotsHoldTheChallan)
{
    frmJobworkSendEntry* f = Open();
    P& p = f->Protocol();
    NewChallan("12", "J1", "100");
    FillLine(2, "J2", "10");
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_TRUE(f->cmdGetJobworkName->isEnabled());
    Receive(1, "J1", 60);
    // The receipt went straight into the tables, so the challan is shown again to let the window
    // take it into account.
    Click(p.cmd[P::First]);
    EXPECT_FALSE(f->cmdGetJobworkName->isEnabled());

    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Deletion Denied...\r\n") + SendLock + QStringLiteral("\r\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Sent To Jobwork Entry"));
    EXPECT_EQ(Count("tbl_SentToJobworkMan"), 1);

    // Lowered below what came back: refused; to what came back: stored.
    const QStringList before = Tables();
    f->MSHFlexGrid1->SetTextMatrix(1, frmJobworkSendEntry::ColPics, QStringLiteral("50"));
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, SendLock + QStringLiteral("  Row No. = 1\r\n\n"));
    EXPECT_EQ(Tables(), before);
    f->MSHFlexGrid1->SetTextMatrix(1, frmJobworkSendEntry::ColPics, QStringLiteral("60"));
    // Nothing was received for J2, so its line may drop to any valid count.
    f->MSHFlexGrid1->SetTextMatrix(2, frmJobworkSendEntry::ColPics, QStringLiteral("1"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are you sure..?"));
    EXPECT_EQ(
        LotTestData::QueryRows(Db(), QStringLiteral("SELECT Mtrs FROM tbl_SentToJobworkTrn ORDER BY RowNo")),
        (QStringList { "60", "1" }));
    // The cells were set without a call to GridTotals, so the update itself brings the total to 60
    // + 1.
    EXPECT_EQ(f->txtTotMtrs->text(), QStringLiteral("61.00"));
}

// Another workstation adds a line to a challan this window shows: the window's update of its
// remarks and its delete write nothing, say so under its title and keep what was typed; shown
// again, the challan updates with both lines.
TEST_F(JobworkSendEntryTest, AChallanChangedAtAnotherWorkstationIsNotWrittenOver)
{
    frmJobworkSendEntry* f = Open();
    P& p = f->Protocol();
    NewChallan("12", "L1", "10");
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    {
        // A second connection to the same company file plays the other workstation. It lives only
        // in this block and is gone before the window writes.
        const Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
        auto c = JobworkSendChallan::Load(other, 1);
        ASSERT_TRUE(c);
        // Copying the first line carries over a valid item, job type and rate; only the lot and
        // the pieces are changed.
        c->Lines.push_back(c->Lines.front());
        c->Lines.back().LotNo = QStringLiteral("L2");
        c->Lines.back().Pics = QStringLiteral("20");
        // An immediate transaction takes the write lock at its start and not at its first write.
        Transaction tx(other, Transaction::Kind::Immediate);
        c->WriteUpdate(other, 1);
        tx.Commit();
    }
    // Taken after the other side's commit, so it holds both lines; the refused update and delete
    // must leave exactly this.
    const QStringList theirs = Tables();

    f->txtRemarks->setText(QStringLiteral("typed here"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, RecordChangedError::Text);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Sent To Jobwork Entry"));
    EXPECT_EQ(Tables(), theirs);
    EXPECT_EQ(f->txtRemarks->text(), QStringLiteral("typed here"));
    // The refusal does not reload the window: it still shows its own single line and the typed
    // remarks.
    EXPECT_EQ(Cell(1, frmJobworkSendEntry::ColLotNo), QStringLiteral("L1"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text, RecordChangedError::Text);
    EXPECT_EQ(Tables(), theirs);

    Click(p.cmd[P::First]);
    EXPECT_EQ(Cell(2, frmJobworkSendEntry::ColLotNo), QStringLiteral("L2"));
    // Showing the challan again read it from the tables, so the remarks have to be typed once
    // more.
    f->txtRemarks->setText(QStringLiteral("typed here"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are you sure..?"));
    // The remarks are stored once, in the header; the join repeats them for each line.
    EXPECT_EQ(LotTestData::QueryRows(Db(),
                  QStringLiteral("SELECT m.Remarks, t.JobworkLotNo, t.Mtrs FROM tbl_SentToJobworkMan AS m "
                                 "JOIN tbl_SentToJobworkTrn AS t ON t.SrNo = m.SrNo ORDER BY t.RowNo")),
        (QStringList { "typed here|L1|10", "typed here|L2|20" }));
}

// Picks the same item four times, each time with another picture name stored for it, and checks
// the picture, the "N/A" label, the image number and the message together.
TEST_F(JobworkSendEntryTest, TheItemsPicture)
{
    // The picture folder may not exist yet in the test's own program folder, and saving an image
    // does not create it.
    QDir().mkpath(PictureStore(QStringLiteral("ItemImages")).Folder());
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(
        image.save(PictureStore(QStringLiteral("ItemImages")).Folder() + QStringLiteral("/77.bmp"), "BMP"));
    // A picture outside the folder, which a stored name may point at.
    ASSERT_TRUE(image.save(ProgramFolder() + QStringLiteral("/outside.bmp"), "BMP"));
    frmJobworkSendEntry* f = Open();
    // Message is empty where no box may appear. An empty name is such a case: the item simply has
    // no picture. The last name belongs to a file that exists, yet it is answered like the missing
    // 78.bmp.
    struct Case {
        const char* ImagePath;
        bool Shown;
        const char* Message;
    };
    const Case cases[] = {
        { "77.bmp", true, "" },
        { "", false, "" },
        { "78.bmp", false, "Image file not found." },
        { "../outside.bmp", false, "Image file not found." },
    };
    for (const Case& k : cases) {
        Db().Execute(QStringLiteral("UPDATE tbl_ItemMaster SET ImagePath = ? WHERE Code = 2"),
            QString::fromLatin1(k.ImagePath));
        dialogs->Clear();
        // A delivered item moves the editor on to the pieces, so each pass goes back to the item
        // column first.
        f->Lines().BeginAt(1, frmJobworkSendEntry::ColItemName);
        Lookup::Deliver(ItemKind, { QStringLiteral("2"), QStringLiteral("GREY CAMBRIC"), {} });
        EXPECT_EQ(f->pic->isVisible(), k.Shown) << k.ImagePath;
        EXPECT_EQ(f->lblNA->text(), k.Shown ? QString() : QStringLiteral("N/A")) << k.ImagePath;
        EXPECT_EQ(f->PicturePath().isEmpty(), !k.Shown) << k.ImagePath;
        EXPECT_EQ(dialogs->Texts().join(u'|'), QString::fromLatin1(k.Message)) << k.ImagePath;
        // True when the text is not empty: the first character of "" is its terminating zero.
        if (*k.Message) {
            EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Not Found"));
            EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Warning);
            EXPECT_EQ(f->txtImageNo->text(), QString());
        }
        if (k.Shown) {
            EXPECT_EQ(f->txtImageNo->text(), QStringLiteral("77.bmp"));
            // Gone once the pieces are in.
            Type(QStringLiteral("4"));
            EXPECT_FALSE(f->pic->isVisible());
        }
        // Keeps a picture of this pass from being taken for one of the next.
        f->ClearPic();
    }
}

// Two saved challans are enough to reach both ends of the browsing and to see what a deletion
// leaves behind.
TEST_F(JobworkSendEntryTest, BrowsingDeletingAndReadAccess)
{
    frmJobworkSendEntry* f = Open();
    P& p = f->Protocol();
    NewChallan("1", "J1", "5");
    Click(p.cmd[P::Save]);
    NewChallan("2", "J2", "6");
    Click(p.cmd[P::Save]);
    Click(p.cmd[P::First]);
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is first record..."));
    Click(p.cmd[P::Last]);
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is Last record..."));
    // Only the serials 1 and 2 exist here.
    ExpectNoSuchSerial("9", QStringLiteral("Sent To Jobwork Entry"));
    ExpectReportsAndSearchShow("frmJobworkSendReports");

    ExpectUpdateAndDeleteRefusedWithReadAccess();
    // The check above leaves the user with read access, under which the deletion below would be
    // refused.
    State().Company.AccessRight = CompanyRights::Level::Administrator;

    // Deleting the first challan leaves a new one, though a later challan stands.
    Click(p.cmd[P::First]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are you sure..?"));
    EXPECT_EQ(f->txtSrNo->text(), QString());
    // The proposal follows the challan 2 that remains, and does not reuse the freed number 1.
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("3"));
    EXPECT_EQ(Count("tbl_SentToJobworkTrn"), 1);
}

TEST_F(JobworkSendEntryTest, AFailureHalfWayLeavesTheTablesAsTheyWere)
{
    frmJobworkSendEntry* f = Open();
    P& p = f->Protocol();
    // A stored challan of two lines gives the failing update and delete something to work on.
    NewChallan("1", "J1", "5");
    FillLine(2, "J4", "3");
    Click(p.cmd[P::Save]);
    // The condition lets the first line through and fails at the second, when part of the challan
    // is already written; only a rollback can then restore the tables. The new challan prepared in
    // the callback needs two lines as well, or its save would never meet the condition.
    ExpectSaveUpdateAndDeleteFail("tbl_SentToJobworkTrn", "WHEN NEW.RowNo = 2", [this] {
        NewChallan("2", "J2", "6");
        FillLine(2, "J3", "7");
    });
}

// "&Challan" prints the challan on show, whatever the print's boxes held before.
TEST_F(JobworkSendEntryTest, TheChallanButtonPrintsTheChallanOnShow)
{
    // Both values come back in the print's formulas: the company name after "For  " and the unit
    // as the word for pieces.
    State().CompanyName = QStringLiteral("SHAH TEXTILES");
    State().Company.CompanySalePiecesUnit = QStringLiteral("Pcs");
    frmJobworkSendEntry* f = Open();
    P& p = f->Protocol();
    NewChallan("12", "J1", "5");
    Click(p.cmd[P::Save]);
    NewChallan("13", "J2", "6");
    Click(p.cmd[P::Save]);
    // The print window is fetched before the button is used so that its boxes can hold 1 to 2, a
    // range covering both challans. J2 missing from the print then proves that the button sets its
    // own range.
    frmJobworkSendChallanPrint& print = Forms::Get<frmJobworkSendChallanPrint>();
    print.txtFrom->setText(QStringLiteral("1"));
    print.txtTo->setText(QStringLiteral("2"));
    Click(p.cmd[P::First]);
    ASSERT_TRUE(f->cmdInvoice->isEnabled());
    Click(f->cmdInvoice);
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(print.windowTitle(), QStringLiteral("Challan Print"));
    EXPECT_EQ(print.Frame1->title(), QStringLiteral("Challan Serial No"));
    const QString printed = Previews::Text();
    // The bars on both sides match a whole cell, so a longer lot number such as J10 would not pass
    // for J1.
    EXPECT_TRUE(printed.contains(QStringLiteral("| J1 |"))) << qPrintable(printed);
    EXPECT_FALSE(printed.contains(QStringLiteral("| J2 |"))) << qPrintable(printed);
    EXPECT_EQ(print.CrystalReport1.Control.Formula(4), QStringLiteral("For='For  SHAH TEXTILES'"));
    EXPECT_EQ(print.CrystalReport1.Control.Formula(7), QStringLiteral("Pieces='Pcs'"));
    // A preview still open here would spoil the later check that the refused range printed
    // nothing.
    Previews::CloseAll();

    // The range rules of the boxes.
    print.txtFrom->setText(QStringLiteral("5"));
    print.txtTo->setText(QStringLiteral("3"));
    print.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Serial No. (From) cannot be greater than Serial No. (To)...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Challan Printing"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_TRUE(Previews::Text().isEmpty());
    // The window hid itself for its preview: its user opens it again to type.
    print.txtFrom->clear();
    ASSERT_TRUE(ShowChildActive(&print));
    // Typed key by key, because it is the keystrokes that are tested: the minus sign is dropped
    // and the digit stays.
    QTest::keyClicks(print.txtFrom, QStringLiteral("-4"));
    EXPECT_EQ(print.txtFrom->text(), QStringLiteral("4"));
}

} // namespace
