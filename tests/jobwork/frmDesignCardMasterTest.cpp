/*
 * Drives the real design card window by keys and button clicks and checks the grid, the totals,
 * the messages, the database tables and the picture folders after each step. The fixture stores
 * two program cards before the window opens, and a lookup is recorded instead of answered by a
 * person: the test presses Enter, then delivers the chosen row itself. Answers to message boxes
 * are queued before the action that raises them. Each line's amount is cut times rate, so most
 * expected figures come from the cuts 12 and 4. Photos are real image files written into the
 * picture stores' folders.
 */
#include "jobwork/frmDesignCardMaster.h"

#include "LookupRecorder.h"
#include "ShownWindowTest.h"
#include "common/GridEntryEditor.h"
#include "common/LookupKinds.h"
#include "common/PhotoFrame.h"
#include "common/PictureStore.h"
#include "db/ProgramState.h"
#include "jobwork/ProgramCardMaster.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

// The window is not opened in SetUp, so a test can first put cards of its own in the tables and
// then call Open.
class DesignCardMasterTest : public ShownWindowTest<frmDesignCardMaster> {
protected:
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        // From here on every lookup the window opens leaves its kind in opened_, and the test
        // plays the user's choice with Lookup::Deliver.
        RecordLookups(opened_);
        // Program cards P-101 (with a photo) and P-102 (without).
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_ProgramCardMaster (SrNo, DesignNo, Stitches, Cut, ImagePath) "
                           "VALUES (1, 'P-101', 12000, '12', '7.bmp'), (2, 'P-102', 8000, '4', '')"));
        // At 40 by 20 the photo is smaller than a design cell, which lets the photo size test see
        // that a small picture is not enlarged.
        QImage photo(40, 20, QImage::Format_RGB32);
        photo.fill(Qt::red);
        photo.save(PictureStore(ProgramCardMaster::PictureFolder).Folder() + QStringLiteral("/7.bmp"), "BMP");
    }
    void TearDown() override
    {
        // The number source is set on the class, not on one store, so a source left from one test
        // would number the pictures of the next. An empty one is set after every test, whether or
        // not the test set its own.
        PictureStore::SetNumberSource({});
        ShownWindowTest::TearDown();
    }
    frmDesignCardMaster* Open()
    {
        form_ = ShownWindowTest::Show();
        return form_;
    }
    // The lookup's row of a program number: the whole list, or the list filtered by part of it.
    Lookup::Choice ProgramRow(const QString& programNo, const QString& typed = {})
    {
        // The SQL is that of the registered lookup kind, not a copy of it, so a delivered choice
        // carries what the real list would give.
        const LookupKindDef* k = LookupKinds::Find(QStringLiteral("DesignCardProgramNo"));
        Statement st = Db().Prepare(typed.isEmpty() ? k->ListSql : k->FilterSql);
        // Only the filtered SQL has the :filter parameter. The pattern is built by the kind's own
        // match rule from the part typed.
        if (!typed.isEmpty())
            st.Bind(QStringLiteral(":filter"), LookupKinds::Pattern(typed, k->Match_));
        while (st.Step()) {
            // Part of a number can fit several cards, as "10" stands in both P-101 and P-102, so
            // the exact number is picked out of the rows.
            if (st.Column(0).ToText() != programNo)
                continue;
            // The program number serves as both of the choice's first two values; the other
            // figures of the line travel in Columns under their column names.
            Lookup::Choice c { programNo, programNo, {} };
            for (const char* column : { "ProgramNo", "Stitches", "Cut", "Niddle", "ImagePath" })
                c.Columns.insert(QString::fromLatin1(column), st.Column(QString::fromLatin1(column)));
            return c;
        }
        // A number not in the list gives an empty choice and no failure here; the checks on the
        // grid that follow would show it.
        return {};
    }
    // A line from the keyboard: Enter on Program No and the lookup's choice, the rate, Enter on
    // the amount.
    void EnterLine(frmDesignCardMaster* f, const QString& programNo, const QString& rate)
    {
        // The entry box must already stand on Program No of the line to fill. An answer to the
        // question about another line has to be queued before this call, because the last Enter
        // below is what raises it.
        QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
        // value() gives an empty string for index -1, so if no lookup opened at all this fails as
        // a comparison and does not crash.
        EXPECT_EQ(opened_.value(opened_.size() - 1), QStringLiteral("DesignCardProgramNo"));
        Lookup::Deliver(QStringLiteral("DesignCardProgramNo"), ProgramRow(programNo));
        // The delivered row has moved the box on to the rate. The first Enter takes the rate and
        // proposes the amount, the second accepts that amount unchanged.
        f->txtGridTextBox->setText(rate);
        QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
        QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
    }
    // Every cell's text of a grid row, from the line number to the photo's file name. The design
    // column gives an empty text even when it shows a picture, so pictures are checked apart
    // through CellPicture.
    QStringList Line(frmDesignCardMaster* f, int r) const
    {
        QStringList out;
        for (int c = 0; c < f->MSHFlexGrid1->Cols(); ++c)
            out << f->MSHFlexGrid1->TextMatrix(r, c);
        return out;
    }
    // Row number and program number of each stored line, as "1 P-101". A card without lines gives
    // an empty list, which is how a deleted card is recognised.
    QStringList StoredLines(int srNo) const
    {
        QStringList out;
        Statement st
            = Db().Query(QStringLiteral("SELECT RowNo, DesignNo FROM tbl_DesignCardTrn WHERE SrNo = ? "
                                        "ORDER BY RowNo"),
                srNo);
        while (st.Step())
            out << st.Column(0).ToText() + u' ' + st.Column(1).ToText();
        return out;
    }
    frmDesignCardMaster* form_ = nullptr;
    // Kinds of the lookups opened, in order; the last entry is the latest one.
    QStringList opened_;
};

// Save collects every fault of the empty line into one message, and nothing reaches the header
// table.
TEST_F(DesignCardMasterTest, ANewCardWithItsEmptyLineIsRefusedWithTheFourLineRules)
{
    frmDesignCardMaster* f = Open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Design Card Master"));
    EXPECT_TRUE(f->Protocol().IsAddState());
    EXPECT_FALSE(f->Protocol().cmd[P::Search]->isEnabled());
    // Row 0 holds the headings, so two rows mean one empty line, already numbered 1.
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, 0), QStringLiteral("1"));
    // The height is turned into pixels and back before comparing, since the grid keeps whole
    // pixels and the round trip may not return exactly 500.
    EXPECT_EQ(f->MSHFlexGrid1->RowHeight(0), ToTwips(Twips(500)));
    EXPECT_EQ(f->MSHFlexGrid1->RowHeight(1), ToTwips(Twips(2000)));
    f->txtDesignNo->setText(QStringLiteral("D-1"));
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Invoice Entry"));
    for (const char* m : { "Design No. Not Entered...  Row No. = 1", "Stitches Not Entered...  Row No. = 1",
             "Rate Not Entered...  Row No. = 1", "Amount Not Entered...  Row No. = 1" })
        EXPECT_TRUE(dialogs->LastMessage().Text.contains(QString::fromLatin1(m))) << m;
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DesignCardMan")).ToInt(), 0);
}

// Follows a card from the first key to the stored rows: two lines, one with a photo and one
// without, a repeated program refused, then a save that passes.
TEST_F(DesignCardMasterTest, LinesFromTheLookupWithTheirPhotosAmountsAndTotals)
{
    frmDesignCardMaster* f = Open();
    f->txtDesignNo->setText(QStringLiteral("D-1"));
    f->txtDesignNo->setFocus();
    QTest::keyClick(f->txtDesignNo, Qt::Key_Return);
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmDesignCardMaster::ColProgramNo);
    // A program number typed is where its list starts; nothing is said.
    QTest::keyClick(f->txtGridTextBox, Qt::Key_P);
    EXPECT_EQ(dialogs->Texts(), QStringList());
    // Key_P is pressed without Shift, hence the small letter.
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("p"));
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Escape);
    f->txtGridTextBox->setFocus();

    // Part of the number lists the same line, photo included, as the whole list.
    EXPECT_EQ(ProgramRow(QStringLiteral("P-101"), QStringLiteral("10")).Columns,
        ProgramRow(QStringLiteral("P-101")).Columns);
    dialogs->Answer(MsgResult::Yes); // another line
    EnterLine(f, QStringLiteral("P-101"), QStringLiteral("2.5"));
    // 12 (cut) x 2.5 (rate) = 30.00; the stitches take no part in the amount.
    EXPECT_EQ(Line(f, 1), QStringList({ "1", "P-101", "12000", "12", "2.50", "30.00", "", "7.bmp" }));
    EXPECT_FALSE(f->MSHFlexGrid1->CellPicture(1, frmDesignCardMaster::ColDesign).isNull());
    // No ends the entry of lines, and the focus goes on to the remarks, as checked below.
    dialogs->Answer(MsgResult::No);
    EnterLine(f, QStringLiteral("P-102"), QString());
    // An empty rate becomes 0.00 and so does the amount, 4 x 0; this alone does not stop the save
    // further down.
    EXPECT_EQ(Line(f, 2), QStringList({ "2", "P-102", "8000", "4", "0.00", "0.00", "", "" }));
    // Without a photo the cell stays empty.
    EXPECT_TRUE(f->MSHFlexGrid1->CellPicture(2, frmDesignCardMaster::ColDesign).isNull());
    // Totals over both lines: 12000 + 8000 stitches, 30.00 + 0.00 cost.
    EXPECT_EQ(f->txtStitches->text(), QStringLiteral("20000"));
    EXPECT_EQ(f->txtCost->text(), QStringLiteral("30.00"));
    EXPECT_EQ(QApplication::focusWidget(), f->txtRemarks);
    for (int r : { 1, 2 })
        EXPECT_EQ(f->MSHFlexGrid1->RowHeight(r), ToTwips(Twips(2000)));

    // The same program again is refused with the cursor on it.
    f->MSHFlexGrid1->SetTextMatrix(2, frmDesignCardMaster::ColProgramNo, QStringLiteral("P-101"));
    f->MSHFlexGrid1->SetCurrentCell(2, frmDesignCardMaster::ColAmount);
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(
        QStringLiteral("This Design No. Already Exists (In the Grid)...")));
    // Put back, or the save below would be refused for the same repeat.
    f->MSHFlexGrid1->SetTextMatrix(2, frmDesignCardMaster::ColProgramNo, QStringLiteral("P-102"));

    dialogs->Clear();
    Click(f->Protocol().cmd[P::Save]);
    // Saving a new card asks nothing: any text here is an error, and it is printed with the
    // failure.
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(StoredLines(1), QStringList({ "1 P-101", "2 P-102" }));
    // For a line, ImageFullPath holds the bare file name of the program card's photo, not a path;
    // the header's column of the same name does hold a path.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT ImageFullPath FROM tbl_DesignCardTrn WHERE RowNo = 1")).ToText(),
        QStringLiteral("7.bmp"));
}

// Stitches, cut and amount keep their text, and only a number: "1,000" typed into the amount
// was stored as 1.00 while the cell showed "1,000". After a refusal the box shows the cell's
// figure: it stood empty while Save stored the proposal.
TEST_F(DesignCardMasterTest, AnAmountTypedIsANumberOrRefused)
{
    // The line is entered key by key here, not with EnterLine, because the test has to stop on the
    // amount before it is accepted.
    frmDesignCardMaster* f = Open();
    f->txtDesignNo->setText(QStringLiteral("D-1"));
    f->txtDesignNo->setFocus();
    QTest::keyClick(f->txtDesignNo, Qt::Key_Return);
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
    Lookup::Deliver(QStringLiteral("DesignCardProgramNo"), ProgramRow(QStringLiteral("P-101")));
    f->txtGridTextBox->setText(QStringLiteral("2.5"));
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
    // What is typed next goes into whichever cell the box stands on, so the test ends here if that
    // is not the amount.
    ASSERT_EQ(f->MSHFlexGrid1->Col(), frmDesignCardMaster::ColAmount);
    f->txtGridTextBox->selectAll();
    QTest::keyClicks(f->txtGridTextBox, QStringLiteral("1,000"));
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Number : 1,000") });
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmDesignCardMaster::ColAmount), QStringLiteral("30.00"));
    // The refusal also keeps the cursor on the amount and does not go on to another line.
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmDesignCardMaster::ColAmount);
    // The box over the amount shows the figure Save stores (it stood empty), ready to type over.
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("30.00"));
    EXPECT_EQ(f->txtGridTextBox->selectedText(), QStringLiteral("30.00"));
    // The cut: a program card's text stands, a typed one is a number.
    f->Lines().BeginAt(1, frmDesignCardMaster::ColCut);
    QTest::keyClicks(f->txtGridTextBox, QStringLiteral("1,5"));
    // Leaving with Tab checks the figure as Enter does.
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Tab);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Invalid Number : 1,5"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmDesignCardMaster::ColCut), QStringLiteral("12"));
    // The box is left open with 1000 in it and no Enter pressed: Save itself has to take the
    // figure over into the cell.
    f->Lines().BeginAt(1, frmDesignCardMaster::ColAmount);
    QTest::keyClicks(f->txtGridTextBox, QStringLiteral("1000"));
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    // The typed amount keeps its text, without decimals added, and replaces the proposed 30.00;
    // only the total is formatted.
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmDesignCardMaster::ColAmount), QStringLiteral("1000"));
    EXPECT_EQ(f->txtCost->text(), QStringLiteral("1000.00"));
    // Amounts are stored in ten-thousandths: 1000 x 10000 = 10000000.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Amount FROM tbl_DesignCardTrn")).ToInt(), 10000000);
}

// The amount follows the cut as it follows the rate: a cut typed over the program card's kept
// the amount of the old one.
TEST_F(DesignCardMasterTest, TheAmountFollowsATypedCut)
{
    frmDesignCardMaster* f = Open();
    f->txtDesignNo->setText(QStringLiteral("D-1"));
    f->txtDesignNo->setFocus();
    QTest::keyClick(f->txtDesignNo, Qt::Key_Return);
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
    Lookup::Deliver(QStringLiteral("DesignCardProgramNo"), ProgramRow(QStringLiteral("P-101")));
    f->txtGridTextBox->setText(QStringLiteral("2.5"));
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
    ASSERT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmDesignCardMaster::ColAmount), QStringLiteral("30.00"));
    // Both ways out of the cell must work out the amount again: Enter after cut 10 gives 10 x 2.5
    // = 25.00, Tab after cut 4 gives 4 x 2.5 = 10.00. With one line the total equals the amount.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Tab }) {
        f->Lines().BeginAt(1, frmDesignCardMaster::ColCut);
        f->txtGridTextBox->selectAll();
        QTest::keyClicks(
            f->txtGridTextBox, key == Qt::Key_Return ? QStringLiteral("10") : QStringLiteral("4"));
        QTest::keyClick(f->txtGridTextBox, key);
        const QString amount = key == Qt::Key_Return ? QStringLiteral("25.00") : QStringLiteral("10.00");
        EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmDesignCardMaster::ColAmount), amount) << key;
        EXPECT_EQ(f->txtCost->text(), amount) << key;
    }
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmDesignCardMaster::ColCut), QStringLiteral("4"));
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    // The cut comes back as a real number, so SQLite writes it "4.0"; 100000 ten-thousandths are
    // 10.00.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Cut || '|' || Amount FROM tbl_DesignCardTrn")).ToText(),
        QStringLiteral("4.0|100000"));
}

// Another program card picked for a line: its cut comes in and the amount follows it; the line's
// rate stands in the box and Enter keeps it.
TEST_F(DesignCardMasterTest, AProgramCardPickedAgainKeepsTheRateAndTheAmountFollowsItsCut)
{
    frmDesignCardMaster* f = Open();
    f->txtDesignNo->setText(QStringLiteral("D-1"));
    f->txtDesignNo->setFocus();
    QTest::keyClick(f->txtDesignNo, Qt::Key_Return);
    EnterLine(f, QStringLiteral("P-101"), QStringLiteral("2.5"));
    ASSERT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmDesignCardMaster::ColAmount), QStringLiteral("30.00"));
    f->Lines().BeginAt(1, frmDesignCardMaster::ColProgramNo);
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
    // P-102 has cut 4, so with the rate kept at 2.5 the amount drops from 30.00 to 10.00 as soon
    // as the choice arrives, before any further key.
    Lookup::Deliver(QStringLiteral("DesignCardProgramNo"), ProgramRow(QStringLiteral("P-102")));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmDesignCardMaster::ColCut), QStringLiteral("4"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmDesignCardMaster::ColAmount), QStringLiteral("10.00"));
    EXPECT_EQ(f->txtCost->text(), QStringLiteral("10.00"));
    ASSERT_EQ(f->MSHFlexGrid1->Col(), frmDesignCardMaster::ColRate);
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("2.50"));
    // Enter on the unchanged rate must neither clear it nor alter the amount.
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmDesignCardMaster::ColRate), QStringLiteral("2.50"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmDesignCardMaster::ColAmount), QStringLiteral("10.00"));
}

// Each line's program photo is kept at the size of its cell, however large the file: twenty
// lines of 12 MP photos kept whole would take about 1 GB.
TEST_F(DesignCardMasterTest, EachLinesPhotoIsKeptAtTheSizeOfItsCell)
{
    // Four to three in shape and far larger than the cell, so it has to be scaled down with its
    // proportions kept.
    QImage large(2400, 1800, QImage::Format_RGB32);
    large.fill(Qt::blue);
    // Asserted because without a JPG writer in Qt no file would exist, and the size check below
    // would fail for the wrong reason.
    ASSERT_TRUE(large.save(
        PictureStore(ProgramCardMaster::PictureFolder).Folder() + QStringLiteral("/8.jpg"), "JPG"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_DesignCardMan (SrNo, DesignNo, Remarks, ImagePath) VALUES "
                                "(1, 'D-1', '', '')"));
    // P-103 has no program card at all: the photo of a stored line is found by the file name kept
    // in the line itself.
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_DesignCardTrn (SrNo, RowNo, DesignNo, Stitches, Cut, Rate, Amount, "
                       "ImageFullPath) VALUES (1, 1, 'P-101', '12000', 12, 1, 120000, '7.bmp'), "
                       "(1, 2, 'P-103', '8000', 4, 1, 40000, '8.jpg')"));
    frmDesignCardMaster* f = Open();
    dialogs->Answer(MsgResult::Yes); // leave the new card unsaved
    // Refresh leaves the new card and shows the first stored one, which loads its lines and their
    // photos.
    Click(f->Protocol().cmd[P::Refresh]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    // The cell's side in pixels, as picture sizes are measured; 2000 twips is also the row height.
    const int side = Twips(2000);
    EXPECT_EQ(f->MSHFlexGrid1->CellPicture(1, frmDesignCardMaster::ColDesign).size(),
        QSize(40, 20)); // never enlarged
    // The width fills the cell and the height follows at three quarters, 1800 / 2400.
    EXPECT_EQ(
        f->MSHFlexGrid1->CellPicture(2, frmDesignCardMaster::ColDesign).size(), QSize(side, side * 3 / 4));
}

// The grid keeps at least one line below the headings: deleting the last one clears its texts, its
// picture and the total, and numbers it 1 again.
TEST_F(DesignCardMasterTest, DeletingTheOnlyLineLeavesOneEmptyLineNumberedOne)
{
    frmDesignCardMaster* f = Open();
    f->txtDesignNo->setFocus();
    QTest::keyClick(f->txtDesignNo, Qt::Key_Return);
    dialogs->Answer(MsgResult::No);
    EnterLine(f, QStringLiteral("P-101"), QStringLiteral("1"));
    f->MSHFlexGrid1->setFocus();
    // The Delete key works on the grid's current line, so the focus and the cell are set first.
    f->MSHFlexGrid1->SetCurrentCell(1, frmDesignCardMaster::ColProgramNo);
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(Line(f, 1), QStringList({ "1", "", "", "", "", "", "", "" }));
    EXPECT_TRUE(f->MSHFlexGrid1->CellPicture(1, frmDesignCardMaster::ColDesign).isNull());
    EXPECT_EQ(f->txtCost->text(), QStringLiteral("0.00"));
}

TEST_F(DesignCardMasterTest, UpdateKeepsTheSerialAndDeletingTheFirstCardGivesANewOne)
{
    // Three cards, so that the first and then the last can be deleted and one still remains to be
    // shown.
    Db().Execute(QStringLiteral("INSERT INTO tbl_DesignCardMan (SrNo, DesignNo, Remarks, ImagePath) VALUES "
                                "(1, 'D-1', '', ''), (2, 'D-2', '', ''), (3, 'D-3', '', '')"));
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_DesignCardTrn (SrNo, RowNo, DesignNo, Stitches, Cut, Rate, Amount, "
                       "ImageFullPath) VALUES (1, 1, 'P-101', '12000', 12, 1, 120000, '7.bmp'), "
                       "(2, 1, 'P-102', '8000', 4, 1, 40000, ''), (3, 1, 'P-102', '8000', 4, 1, 40000, '')"));
    frmDesignCardMaster* f = Open();
    dialogs->Answer(MsgResult::Yes); // leave the new card unsaved
    Click(f->Protocol().cmd[P::Refresh]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_FALSE(f->MSHFlexGrid1->CellPicture(1, frmDesignCardMaster::ColDesign).isNull());
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Previous]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("You are already on the first record...") });

    // A design number another design card has is refused; a program card's is not.
    f->txtDesignNo->setText(QStringLiteral("D-2"));
    dialogs->Clear();
    // Update asks before it writes, so a Yes is queued even for the attempt that is refused.
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text.trimmed(), QStringLiteral("This Design No. Already Exists..."));
    // P-101 is a program card's number, which a design card may carry too.
    f->txtDesignNo->setText(QStringLiteral("P-101"));
    // A line added in front: the lines are stored again in grid order.
    f->MSHFlexGrid1->AddItem(
        { QString(), QStringLiteral("P-102"), QStringLiteral("8000"), QStringLiteral("4"),
            QStringLiteral("1.00"), QStringLiteral("4.00"), QString(), QString() },
        1);
    // The row was inserted with an empty number; this numbers the lines again from the top, so
    // P-102 becomes 1 and P-101 becomes 2.
    f->Lines().FillTheRowNo();
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure?") });
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    // Two rows in the new order, with none of the old ones left beside them.
    EXPECT_EQ(StoredLines(1), QStringList({ "1 P-102", "2 P-101" }));

    // Deleting the first card gives a new card, another card shows the previous.
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Delete]);
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_TRUE(f->Protocol().IsAddState());
    // This Yes is for leaving the new card that the deletion brought up.
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Refresh]);
    Click(f->Protocol().cmd[P::Last]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("3"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Delete]);
    // With card 3 gone, the one before it is shown, and the lines of card 3 have gone with its
    // header.
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(StoredLines(3), QStringList());

    State().Company.AccessRight = CompanyRights::Level::Read;
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Delete]);
    // The refusal is the only message: with read access the question about deleting is not even
    // asked.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    State().Company.AccessRight = CompanyRights::Level::Administrator;
}

// The picture file and the rows must succeed or fail together. One save is made to fail halfway
// and must leave nothing, then the same card is saved again from the same window.
TEST_F(DesignCardMasterTest, TheDesignPhotoGoesToDesignsOnlyWithACardThatLands)
{
    // Picture numbers now run 501, 502 and so on; the count is static, so it goes on from call to
    // call. The test reads the resulting name from the table, since the failed save may have used
    // up a number.
    PictureStore::SetNumberSource([] {
        static quint32 n = 500;
        return ++n;
    });
    frmDesignCardMaster* f = Open();
    f->txtDesignNo->setText(QStringLiteral("D-1"));
    f->txtDesignNo->setFocus();
    QTest::keyClick(f->txtDesignNo, Qt::Key_Return);
    dialogs->Answer(MsgResult::No);
    EnterLine(f, QStringLiteral("P-101"), QStringLiteral("1"));
    // The chosen file lies outside the designs folder, so a file appearing there can only come
    // from the save.
    const QString chosen = TempPath(QStringLiteral("design.bmp"));
    QImage image(30, 60, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(chosen, "BMP");
    dialogs->AnswerFile(chosen);
    Click(f->Photo->cmdBrowse);
    const QDir designs(PictureStore(DesignCard::PictureFolder).Folder());

    // The lines fail after the header is written: neither table nor the folder keeps anything.
    Db().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON tbl_DesignCardTrn "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // A TEMP trigger works only in the connection that made it, so this save fails because the
    // window writes through the same connection as Db().
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
        QStringLiteral("The Entry Was Not Saved: The Company Database Reported An Error...")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DesignCardMan")).ToInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DesignCardTrn")).ToInt(), 0);
    EXPECT_TRUE(designs.entryList(QDir::Files).isEmpty());
    // Without a serial the card is still a new one, and the next Save can store it as such.
    EXPECT_EQ(f->txtSrNo->text(), QString());

    Db().Execute(QStringLiteral("DROP TRIGGER refuse"));
    Click(f->Protocol().cmd[P::Save]);
    const QString name
        = Db().Scalar(QStringLiteral("SELECT ImagePath FROM tbl_DesignCardMan WHERE SrNo = 1")).ToText();
    // Exactly one file, with the name the header row holds: the failed attempt left none behind.
    EXPECT_EQ(designs.entryList(QDir::Files), QStringList { name });
    // The header keeps the whole path with the platform's own separators, next to the bare name in
    // ImagePath.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT ImageFullPath FROM tbl_DesignCardMan")).ToText(),
        QDir::toNativeSeparators(designs.filePath(name)));
    EXPECT_EQ(f->txtImageNo->text(), name);
}

} // namespace
