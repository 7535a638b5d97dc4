/*
 * Drives the program card window as a user would, with keys, button clicks and prepared dialog
 * answers, then compares what it shows with the rows of tbl_ProgramCardMaster and the files in the
 * Images folder. Rows that a test needs at the start are inserted before Open, because the window
 * starts on the first stored card, or on a new one when the table is empty. Answers to questions
 * and file choices are queued on dialogs before the click that asks for them. The database, the
 * dialogs and the picture folder are shared state that a test can read at any step.
 */
#include "jobwork/frmPrgCardMaster.h"
#include "common/Lookup.h"
#include "common/PhotoFrame.h"
#include "common/PictureStore.h"
#include "common/frmFullScreenImg.h"
#include "common/frmPrgCardMasterPrint.h"
#include "db/ProgramState.h"
#include "jobwork/ProgramCardMaster.h"
#include "platform/Forms.h"

#include "ShownWindowTest.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

// Adds card helpers to the shown-window fixture. SaveCard and Update go through the window's own
// buttons, while Cards, Count, ImagePath and Stored go straight to the table or the folder, so a
// result is checked independently of what the window displays.
class PrgCardMasterTest : public ShownWindowTest<frmPrgCardMaster> {
protected:
    void SetUp() override { ShownWindowTest::SetUp(); }
    void TearDown() override
    {
        // The number source is static and outlives the window. Without this reset the counter that
        // Photos installs would go on numbering pictures in later tests.
        PictureStore::SetNumberSource({});
        ShownWindowTest::TearDown();
    }
    frmPrgCardMaster* Open()
    {
        form_ = ShownWindowTest::Show();
        return form_;
    }
    // Takes one or more bracketed rows in the order SrNo, DesignNo, Stitches, ImagePath. The text
    // is joined to the SQL as it stands, so an apostrophe must be doubled by the caller, as in
    // 'O''NEIL-7'. Columns not listed, such as Pcs, keep their default.
    void Cards(const QString& values)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_ProgramCardMaster (SrNo, DesignNo, Stitches, ImagePath) VALUES ")
            + values);
    }
    void SaveCard(frmPrgCardMaster* f, const QString& programNo)
    {
        // New is pressed only when a stored card is on show. A test may already have begun a new
        // card, for example by browsing for its picture, and that card is the one to be saved.
        if (!f->Protocol().IsAddState())
            Click(f->Protocol().cmd[P::New]);
        f->txtDesignNo->setText(programNo);
        Click(f->Protocol().cmd[P::Save]);
    }
    void Update(frmPrgCardMaster* f)
    {
        // Update asks "Are you sure..?" during the click, so the answer has to be waiting
        // beforehand.
        dialogs->Answer(MsgResult::Yes);
        Click(f->Protocol().cmd[P::Update]);
    }
    QString Picture(const QString& file, int width = 10, int height = 10)
    {
        const QString path = TempPath(file);
        QImage image(width, height, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels; the fill gives the file defined contents.
        image.fill(Qt::darkGreen);
        image.save(path, "BMP");
        return path;
    }
    static QString Images() { return PictureStore(ProgramCardMaster::PictureFolder).Folder(); }
    // Names come back sorted, so a list compared with this one must be sorted too. A folder that
    // does not exist gives an empty list.
    static QStringList Stored() { return QDir(Images()).entryList(QDir::Files, QDir::Name); }
    QString ImagePath(int srNo) const
    {
        return Db()
            .Scalar(QStringLiteral("SELECT ImagePath FROM tbl_ProgramCardMaster WHERE SrNo = ?"), srNo)
            .ToText();
    }
    int Count() const
    {
        return int(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_ProgramCardMaster")).ToInt());
    }
    frmPrgCardMaster* form_ = nullptr;
};

TEST_F(PrgCardMasterTest, ACardFromTheKeyboard)
{
    auto* f = Open();
    P& p = f->Protocol();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Program Card Master"));
    EXPECT_TRUE(p.IsAddState());
    f->txtDesignNo->setFocus();
    QTest::keyClicks(f->txtDesignNo, QStringLiteral(" P-101 "));
    // The order in which Enter should visit the boxes after the design number. The head boxes run
    // downwards, from 9 to 2, before the remarks.
    const std::vector<std::pair<QLineEdit*, const char*>> along
        = { { f->txtPcs, "12" }, { f->txtStitches, "15000" }, { f->txtCut, "2" }, { f->txtBottomPaper, "BP" },
              { f->txtBobinEnd, "BE" }, { f->txtNiddle, "N9" }, { f->txtFabrics, "SILK" },
              { f->txtHead[9], "h9" }, { f->txtHead[8], "h8" }, { f->txtHead[7], "h7" },
              { f->txtHead[6], "h6" }, { f->txtHead[5], "h5" }, { f->txtHead[4], "h4" },
              { f->txtHead[3], "h3" }, { f->txtHead[2], "h2" }, { f->txtRemarks, " fine " } };
    QWidget* at = f->txtDesignNo;
    for (const auto& [box, text] : along) {
        // Enter is pressed in the box filled last, and focus must have reached the next one before
        // its text is typed. The first box out of order therefore stops the test and is named in
        // the failure.
        QTest::keyClick(at, Qt::Key_Return);
        ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
        QTest::keyClicks(box, QString::fromLatin1(text));
        at = box;
    }
    QTest::keyClick(at, Qt::Key_Return);
    ASSERT_TRUE(p.cmd[P::Save]->hasFocus());
    QTest::keyClick(p.cmd[P::Save], Qt::Key_Return);
    // Storing a new card asks and tells nothing, unlike Update, which wants a confirmation.
    EXPECT_TRUE(dialogs->History().empty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_TRUE(p.cmd[P::New]->hasFocus());
    Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_ProgramCardMaster"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetText(QStringLiteral("DesignNo")), QStringLiteral("P-101"));
    EXPECT_EQ(st.GetInt(QStringLiteral("Stitches")), 15000);
    EXPECT_EQ(st.GetText(QStringLiteral("BobinEnd")), QStringLiteral("BE"));
    EXPECT_EQ(st.GetText(QStringLiteral("Head9")), QStringLiteral("h9"));
    EXPECT_EQ(st.GetText(QStringLiteral("Head2")), QStringLiteral("h2"));
    // The remarks were typed as " fine " and the design number as " P-101 "; both are stored
    // without the outer spaces.
    EXPECT_EQ(st.GetText(QStringLiteral("Remarks")), QStringLiteral("fine"));
    EXPECT_EQ(st.GetText(QStringLiteral("ImagePath")), QString());
}

TEST_F(PrgCardMasterTest, ProgramNumberRules)
{
    struct Case {
        const char* Name;
        const char* Cards; // stored before the window opens
        bool Update; // the first card is updated, else a new one saved
        const char* ProgramNo;
        const char* Message; // "" when it is stored
    };
    // Each broken rule adds its own line to a single message: an empty number, when a stored card
    // has an empty one as well, gives both lines. Numbers are compared without regard to case, so
    // "a" collides with 'A'. An updated card does not collide with itself, so card 1 may keep 'A'.
    const Case cases[] = {
        { "empty", "(1, 'A', 0, '')", false, "", "Design No. Not Entered...\r\n\n" },
        { "empty, one card has none", "(1, '', 0, '')", false, "",
            "Design No. Not Entered...\r\n\nThis Design No. Already Exists...\r\n\n" },
        { "taken on save", "(1, 'A', 0, '')", false, "a", "This Design No. Already Exists...\r\n\n" },
        { "taken on update", "(1, 'A', 0, ''), (2, 'B', 0, '')", true, "B",
            "This Design No. Already Exists...\r\n\n" },
        { "its own number", "(1, 'A', 0, ''), (2, 'B', 0, '')", true, "A", "" },
        { "a free number", "(1, 'A', 0, '')", false, "C", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Db().Execute(QStringLiteral("DELETE FROM tbl_ProgramCardMaster"));
        Cards(QString::fromLatin1(c.Cards));
        dialogs->Clear();
        auto* f = Open();
        const int before = Count();
        if (c.Update) {
            f->txtDesignNo->setText(QString::fromLatin1(c.ProgramNo));
            // A change besides the number, so that a refused update can be recognised: Pcs must
            // still read as empty afterwards, not 7.
            f->txtPcs->setText(QStringLiteral("7"));
            Update(f);
        } else {
            SaveCard(f, QString::fromLatin1(c.ProgramNo));
        }
        const QString message = QString::fromLatin1(c.Message);
        if (message.isEmpty()) {
            // An accepted update shows the confirmation and nothing else; an accepted new card
            // shows nothing at all. Only the new card raises the count.
            EXPECT_EQ(dialogs->Texts(),
                c.Update ? QStringList { QStringLiteral("Are you sure..?") } : QStringList());
            EXPECT_EQ(Count(), before + (c.Update ? 0 : 1));
        } else {
            ASSERT_FALSE(dialogs->Texts().isEmpty());
            EXPECT_EQ(dialogs->LastMessage().Text, message);
            EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Design Master"));
            EXPECT_EQ(Count(), before);
            if (c.Update) {
                EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Pcs FROM tbl_ProgramCardMaster WHERE SrNo = 1"))
                              .ToText(),
                    QString());
            }
        }
        // Lets the window go before the next case replaces the rows, so that Open starts afresh on
        // that case's cards.
        owned_.reset();
    }
}

// The stitches are read when the box is left, never at each key: "1,000" typed at speed was
// refused at the comma, the "000" typed next went to the message, and 1 was stored.
TEST_F(PrgCardMasterTest, TheStitchesBoxIsReadWhenItIsLeft)
{
    auto* f = Open();
    f->txtStitches->setFocus();
    QTest::keyClicks(f->txtStitches, QStringLiteral("1,000"));
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(f->txtStitches->text(), QStringLiteral("1,000"));
    // Tab leaves the box and so triggers the reading. The refusal puts focus back and keeps the
    // typed text, so it can be corrected.
    QTest::keyClick(f->txtStitches, Qt::Key_Tab);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Number : 1,000") });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Design Master"));
    EXPECT_TRUE(f->txtStitches->hasFocus());
    EXPECT_EQ(f->txtStitches->text(), QStringLiteral("1,000"));
    // Save without leaving the box: refused with the same message, nothing stored.
    f->txtDesignNo->setText(QStringLiteral("A"));
    dialogs->Clear();
    // Called directly so that focus stays in the box. Leaving it would run the box's own check
    // first, whose message lacks the closing line breaks that the save message has. With the
    // design number filled in, the stitches are the only complaint.
    f->Protocol().SaveRecord();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Number : 1,000\r\n\n") });
    EXPECT_TRUE(f->txtStitches->hasFocus());
    EXPECT_EQ(Count(), 0);
    // A pasted text is read the same way.
    f->txtStitches->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("2,500"));
    // The old text was selected, so the paste replaces "1,000" instead of adding to it.
    f->txtStitches->paste();
    dialogs->Clear();
    f->txtDesignNo->setFocus();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Number : 2,500") });

    f->txtStitches->setText(QStringLiteral("12.6"));
    f->txtDesignNo->setFocus();
    EXPECT_EQ(f->txtStitches->text(), QStringLiteral("13")); // as it is stored
    f->txtStitches->clear();
    f->txtStitches->setFocus();
    f->txtDesignNo->setFocus();
    EXPECT_EQ(f->txtStitches->text(), QStringLiteral("0"));
    f->txtStitches->setFocus();
    EXPECT_EQ(f->txtStitches->text(), QString()); // 0 emptied for typing
    f->txtDesignNo->setFocus();
    // Emptied while focus is elsewhere, so no leaving event turns it into "0" and Save meets a
    // really empty box. The typeof check proves that the number 0 is stored, not an empty text.
    f->txtStitches->clear();
    SaveCard(f, QStringLiteral("A"));
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT typeof(Stitches) || ':' || Stitches FROM tbl_ProgramCardMaster"))
            .ToText(),
        QStringLiteral("integer:0"));
}

TEST_F(PrgCardMasterTest, DeletingCards)
{
    Cards(QStringLiteral("(1, 'A', 0, ''), (2, 'B', 0, ''), (3, 'C', 0, '')"));
    auto* f = Open();
    P& p = f->Protocol();
    // Answering No ends in the message "Nothing To Delete..", although three cards are there, and
    // removes none of them.
    dialogs->Answer(MsgResult::No);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Nothing To Delete.."));
    EXPECT_EQ(Count(), 3);

    // From here the cards go 3, 1, 2. Deleting 3 shows 2; after First, deleting 1 has no previous
    // card and shows 2 again; deleting 2 empties the table and leaves a blank new card.
    Click(p.cmd[P::Last]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]); // another card: the previous one
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    Click(p.cmd[P::First]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]); // the first: the next one
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]); // the only one: a new card
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(Count(), 0);
}

TEST_F(PrgCardMasterTest, Photos)
{
    // Hands out 101, 102 and so on, never the same number twice, so the pictures stored here
    // cannot clash by chance.
    PictureStore::SetNumberSource([] {
        static quint32 n = 100;
        return ++n;
    });
    auto* f = Open();
    // Browse and Save: one new file, named in ImagePath and ImageFullPath.
    dialogs->AnswerFile(Picture(QStringLiteral("a.bmp"), 40, 20));
    Click(f->Photo->cmdBrowse);
    // The picture is 40 by 20, so its width is the longer side and has to fill the frame.
    EXPECT_EQ(f->Photo->img->width(), f->Photo->pic->contentsRect().width()); // by its longer side
    EXPECT_EQ(f->Photo->lblNA->text(), QString());
    SaveCard(f, QStringLiteral("A"));
    const QString first = ImagePath(1);
    EXPECT_EQ(Stored(), QStringList { first });
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT ImageFullPath FROM tbl_ProgramCardMaster")).ToText(),
        QDir::toNativeSeparators(Images() + u'/' + first));
    EXPECT_EQ(f->txtImageNo->text(), first);
    // Update without Browse: the same name, no new file.
    f->txtPcs->setText(QStringLiteral("3"));
    Update(f);
    EXPECT_EQ(ImagePath(1), first);
    EXPECT_EQ(Stored().size(), 1);
    // Update after Browse: a new file; the one it replaced stays.
    dialogs->AnswerFile(Picture(QStringLiteral("b.bmp")));
    Click(f->Photo->cmdBrowse);
    Update(f);
    const QString second = ImagePath(1);
    EXPECT_NE(second, first);
    // Sorted to match Stored, so the test does not depend on which of the two names comes first.
    QStringList both { first, second };
    both.sort();
    EXPECT_EQ(Stored(), both);
    // Remove: an empty ImagePath, the file stays.
    Click(f->Photo->cmdRemove);
    Update(f);
    EXPECT_EQ(ImagePath(1), QString());
    EXPECT_EQ(Stored(), both);
    EXPECT_EQ(f->Photo->lblNA->text(), QStringLiteral("N/A"));
}

TEST_F(PrgCardMasterTest, AMissingPhotoIsToldAndUpdateKeepsItsName)
{
    Cards(QStringLiteral("(1, 'A', 0, '555.jpg'), (2, 'B', 0, '')"));
    // The missing file is reported while the window opens on card 1, so the history is emptied
    // before Open, not after it.
    dialogs->Clear();
    auto* f = Open();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Image file not found."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Not Found"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Warning);
    f->txtPcs->setText(QStringLiteral("4"));
    // The name is written back even though no picture could be loaded; otherwise changing Pcs
    // alone would lose the link to 555.jpg.
    Update(f);
    EXPECT_EQ(ImagePath(1), QStringLiteral("555.jpg"));
    // The next card keeps its own (none), never the one shown before.
    Click(f->Protocol().cmd[P::Next]);
    Update(f);
    EXPECT_EQ(ImagePath(2), QString());
}

TEST_F(PrgCardMasterTest, AFailingWriteTakesItsCopyBack)
{
    auto* f = Open();
    dialogs->AnswerFile(Picture(QStringLiteral("a.bmp")));
    Click(f->Photo->cmdBrowse);
    // A temporary trigger belongs to this connection alone and aborts every insert into the table.
    // The write thus fails after the checks on the entry have passed, and the picture copied for
    // it must not remain in the folder.
    Db().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON tbl_ProgramCardMaster "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    SaveCard(f, QStringLiteral("A"));
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
        QStringLiteral("The Entry Was Not Saved: The Company Database Reported An Error...")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_EQ(f->txtImageNo->text(), QString());
    Db().Execute(QStringLiteral("DROP TRIGGER refuse"));
    // The same card is saved again without retyping or browsing, so the failed attempt must have
    // kept both the entry and the chosen picture.
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(Stored(), QStringList { ImagePath(1) });

    // No Images folder: told, and no row.
    QDir(Images()).removeRecursively();
    Click(f->Protocol().cmd[P::New]);
    dialogs->AnswerFile(Picture(QStringLiteral("b.bmp")));
    Click(f->Photo->cmdBrowse);
    SaveCard(f, QStringLiteral("B"));
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(QStringLiteral("Images Folder Not Found...")));
    EXPECT_EQ(Count(), 1);
    // A file that is not a picture is not taken.
    const QString text = TempPath(QStringLiteral("notes.jpg"));
    // The name ends in .jpg but the contents are plain text, so the refusal must come from reading
    // the file, not from its extension.
    QFile notes(text);
    notes.open(QIODevice::WriteOnly);
    notes.write("not a picture");
    notes.close();
    dialogs->AnswerFile(text);
    Click(f->Photo->cmdBrowse);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Not A Picture File..."));
    EXPECT_NE(f->Photo->ChosenFile, text);
}

TEST_F(PrgCardMasterTest, SearchPrintAndZoom)
{
    // Saving an image does not create its folder, and here the picture must exist before the
    // window opens.
    QDir().mkpath(Images());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(Images() + QStringLiteral("/9.bmp"), "BMP"));
    Cards(QStringLiteral("(1, 'A', 0, ''), (2, 'O''NEIL-7', 0, '9.bmp'), (3, 'C', 0, '')"));
    auto* f = Open();
    // Stands in for a choice made in the search window. The apostrophe checks that such a number
    // is found as typed, and the taken choice must leave LookupKind empty.
    Lookup::Deliver(
        QStringLiteral("PrgCardMasterSearch"), Lookup::Choice { QStringLiteral("O'NEIL-7"), {}, {} });
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtDesignNo->text(), QStringLiteral("O'NEIL-7"));
    EXPECT_TRUE(State().Params.LookupKind.isEmpty());
    // A number that no card has leaves card 2 on show.
    Lookup::Deliver(QStringLiteral("PrgCardMasterSearch"), Lookup::Choice { QStringLiteral("none"), {}, {} });
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));

    Click(f->Protocol().cmd[P::Reports]);
    EXPECT_EQ(f->Protocol().cmd[P::Reports]->text(), QStringLiteral("&Card Print"));
    ASSERT_TRUE(Forms::IsLoaded<frmPrgCardMasterPrint>());
    EXPECT_TRUE(Forms::Get<frmPrgCardMasterPrint>().CRViewer1->Pages()->ToText().contains(
        QStringLiteral("O'NEIL-7")));
    Forms::Get<frmPrgCardMasterPrint>().close();

    // The signal is raised directly in place of a click on the picture; the full-screen window
    // must then hold the picture of the card on show.
    Q_EMIT f->Photo->PictureClicked();
    ASSERT_TRUE(Forms::IsLoaded<frmFullScreenImg>());
    EXPECT_EQ(Forms::Get<frmFullScreenImg>().ImageNo(), QStringLiteral("9.bmp"));
    Forms::Get<frmFullScreenImg>().close();
}

TEST_F(PrgCardMasterTest, OtherWorkstations)
{
    Cards(QStringLiteral("(1, 'A', 0, ''), (2, 'B', 0, '')"));
    auto* f = Open();
    P& p = f->Protocol();
    Click(p.cmd[P::New]);
    // Saved elsewhere after this window read its cards: the serial is drawn when saving.
    const Database other = Database::Open(Db().Path());
    other.Execute(
        QStringLiteral("INSERT INTO tbl_ProgramCardMaster (SrNo, DesignNo, Stitches) VALUES (3, 'C', 0)"));
    SaveCard(f, QStringLiteral("D"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("4"));
    // The same number saved elsewhere meanwhile is refused.
    Click(p.cmd[P::New]);
    QTest::keyClicks(f->txtDesignNo, QStringLiteral("E"));
    other.Execute(
        QStringLiteral("INSERT INTO tbl_ProgramCardMaster (SrNo, DesignNo, Stitches) VALUES (5, 'E', 0)"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Design No. Already Exists...\r\n\n"));
    // A, B, C and D plus the E stored by the other connection; the window's own E was refused.
    EXPECT_EQ(Count(), 5);
    // The card on show deleted elsewhere: the next move shows the first card.
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Refresh]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Want To Continue Without Saving...?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
    Click(p.cmd[P::Last]);
    other.Execute(QStringLiteral("DELETE FROM tbl_ProgramCardMaster WHERE SrNo = 5"));
    // From card 5 the previous one would be 4, but with row 5 gone the window has lost its place
    // and goes to card 1.
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
}

TEST_F(PrgCardMasterTest, ReadAccessWritesNothing)
{
    Cards(QStringLiteral("(1, 'A', 0, '')"));
    State().Company.AccessRight = CompanyRights::Level::Read;
    auto* f = Open();
    dialogs->AnswerFile(Picture(QStringLiteral("a.bmp")));
    Click(f->Photo->cmdBrowse);
    // Clicked without a queued answer, because the refusal comes before the "Are you sure..?"
    // question.
    Click(f->Protocol().cmd[P::Update]);
    Click(f->Protocol().cmd[P::Delete]);
    SaveCard(f, QStringLiteral("B"));
    // Exactly three refusals, for Update, Delete and Save. Browse and New are let through, as they
    // write nothing, and the browsed picture is not copied to the folder.
    EXPECT_EQ(dialogs->Texts(), QStringList(3, QStringLiteral("Not Allowed With Read Only Access...")));
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(Stored().isEmpty());
}

} // namespace
