/*
 * Exercises the item window from typing to the stored row, together with what hangs on an item:
 * its placeholder lines in tbl_SalTrn and tbl_PurTrn and its picture in the ItemImages folder.
 * Most tests open the window, fill an entry by keys or through SaveItem(), press a Protocol()
 * button and then compare the messages, the tables and the folder. Row, placeholder lines and
 * picture belong together: a failed save must leave none of them, and a failed update must keep
 * the old ones. Answers and picture paths are queued in dialogs before the click that asks for
 * them.
 */
#include "masters/frmItemMaster.h"
#include "common/Lookup.h"
#include "common/PhotoFrame.h"
#include "db/ProgramState.h"

#include "ShownWindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

using P = MasterFormProtocol;

class ItemMasterTest : public ShownWindowTest<frmItemMaster> {
protected:
    // Two groups are stored up front because an item cannot be saved without one.
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'GREY'), (2, 'YARN')"));
    }
    void TearDown() override
    {
        // The number source is set on the class and not on one store, so whatever a test puts
        // there would reach the next test if it were not cleared here.
        PictureStore::SetNumberSource({});
        ShownWindowTest::TearDown();
    }
    frmItemMaster* Open()
    {
        form_ = ShownWindowTest::Show();
        return form_;
    }
    // A new item through the window: name, group, Save.
    void SaveItem(frmItemMaster* f, const QString& name, int group = 1)
    {
        // New is pressed only when the window shows a stored item. In a blank entry the click is
        // left out, so what the test has already put there, such as a chosen picture, stays as it
        // is.
        if (!f->Protocol().IsAddState())
            Click(f->Protocol().cmd[P::New]);
        f->txtName->setText(name);
        // Calls the handler of the group lookup directly, with the code as text, so no list has to
        // be opened.
        f->GroupChosen(QString::number(group));
        Click(f->Protocol().cmd[P::Save]);
    }
    int Count(const QString& sql) const { return int(Db().Scalar(sql).ToInt()); }
    // Writes a plain one-colour bitmap of the given size and returns its full path, ready to be
    // queued as the answer to Browse.
    QString Picture(const QString& file, int width, int height)
    {
        const QString path = TempPath(file);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        image.save(path, "BMP");
        return path;
    }
    // Lists the file names in the picture folder sorted by name. An expected list of several names
    // has to be sorted as well.
    QStringList Stored() const
    {
        return QDir(PictureStore(QStringLiteral("ItemImages")).Folder()).entryList(QDir::Files, QDir::Name);
    }
    QString ImagePath(int code) const
    {
        return Db()
            .Scalar(QStringLiteral("SELECT ImagePath FROM tbl_ItemMaster WHERE Code = ?"), code)
            .ToText();
    }
    frmItemMaster* form_ = nullptr;
};

// Follows Enter from the name to Save and then checks the row along with the two placeholder lines
// saved with it.
TEST_F(ItemMasterTest, TheFirstItemFromTheKeyboard)
{
    auto* f = Open();
    P& p = f->Protocol();
    EXPECT_TRUE(p.IsAddState());
    // This button needs a stored item: it is off in a new entry and on after the save below.
    EXPECT_FALSE(f->cmdSaveAllcmp->isEnabled());
    EXPECT_EQ(f->txtUnit->text(), QStringLiteral("Pics"));
    EXPECT_EQ(f->lblNA->text(), QStringLiteral("N/A"));

    f->txtName->setFocus();
    QTest::keyClicks(f->txtName, QStringLiteral("  COTTON 40S "));
    QTest::keyClick(f->txtName, Qt::Key_Return);
    ASSERT_TRUE(f->cmdGroup->hasFocus());
    // The choice holds only the code 2. The name YARN, checked below, is read by the window
    // itself, and the focus goes on to the sale rate.
    Lookup::Deliver(QStringLiteral("ItemMasterGroup"), Lookup::Choice { QStringLiteral("2"), {}, {} });
    EXPECT_EQ(f->txtGrpCode->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtGrpName->text(), QStringLiteral("YARN"));
    ASSERT_TRUE(f->txtSalRate->hasFocus());
    EXPECT_EQ(f->txtSalRate->text(), QString()); // a zero is emptied for typing
    QTest::keyClicks(f->txtSalRate, QStringLiteral("12.5"));
    const std::vector<QLineEdit*> next = { f->txtPurRate, f->txtOpPics, f->txtOpItmWt, f->txtOpQty };
    QWidget* at = f->txtSalRate;
    // The variable at follows the focus, so each Enter is sent from the box that was just reached.
    // A new box belongs in the list at its place in this order.
    for (QLineEdit* box : next) {
        QTest::keyClick(at, Qt::Key_Return);
        ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
        at = box;
    }
    QTest::keyClicks(f->txtOpQty, QStringLiteral("100.25"));
    QTest::keyClick(f->txtOpQty, Qt::Key_Return);
    ASSERT_TRUE(p.cmd[P::Save]->hasFocus());
    EXPECT_EQ(f->txtSalRate->text(), QStringLiteral("12.50"));
    QTest::keyClick(p.cmd[P::Save], Qt::Key_Return);

    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("1"));
    EXPECT_TRUE(p.cmd[P::New]->hasFocus());
    EXPECT_TRUE(f->cmdSaveAllcmp->isEnabled());
    Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_ItemMaster"));
    ASSERT_TRUE(st.Step());
    // The spaces typed around the name are gone in the table.
    EXPECT_EQ(st.GetText(QStringLiteral("Name")), QStringLiteral("COTTON 40S"));
    EXPECT_EQ(st.GetInt(QStringLiteral("ItemGroupCode")), 2);
    EXPECT_EQ(st.GetText(QStringLiteral("Units")), QStringLiteral("Pics"));
    EXPECT_DOUBLE_EQ(st.GetDouble(QStringLiteral("SaleRate")), 12.5);
    EXPECT_DOUBLE_EQ(st.GetDouble(QStringLiteral("OpQuantity")), 100.25);
    EXPECT_EQ(st.GetText(QStringLiteral("ImagePath")), QString());
    // Saving an item also adds one line of type ZZZ with quantity 0 to the sale and the purchase
    // table. These are the placeholders that a delete has to take away again.
    for (const char* table : { "tbl_SalTrn", "tbl_PurTrn" })
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Type || '/' || ItemCode || '/' || Quantity FROM ")
                          + QString::fromLatin1(table))
                      .ToText(),
            QStringLiteral("ZZZ/1/0.0"))
            << table;
}

TEST_F(ItemMasterTest, TheThreeMessagesInOrder)
{
    auto* f = Open();
    // A new entry starts with the unit Pics, so it is emptied here to bring up the middle message.
    // The three rules share one box in the order name, unit, group.
    f->txtUnit->clear();
    Click(f->Protocol().cmd[P::Save]);
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Name Not Entered...\r\n\nUnit Not Entered...\r\n\nGroup Not Entered...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Item Master"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ItemMaster")), 0);
}

// Runs each text through the purchase rate box by key and checks it twice, once as shown after
// leaving the box and once as stored.
TEST_F(ItemMasterTest, WhatIsTypedIntoARateBox)
{
    struct Case {
        const char* typed;
        const char* shown; // after leaving the box
        double stored;
    };
    // Refused characters drop out and the rest closes up: in "1.2.5" the second point is refused,
    // which leaves 1.25. The box shows at least two places and a third where there is one, so 7
    // becomes 7.00 and 0.125 stays.
    const Case cases[] = {
        { "", "0.00", 0 }, { "+12.5", "12.50", 12.5 }, { "abc", "0.00", 0 },
        { "7x", "7.00", 7 }, // a letter is refused
        { "1.2.5", "1.25", 1.25 }, { "0.125", "0.125", 0.125 }, // a rate keeps three places
        { "0.1256", "0.125", 0.125 }, // a fourth place is refused as it is typed
    };
    auto* f = Open();
    int code = 0;
    for (const Case& c : cases) {
        Click(f->Protocol().cmd[P::New]);
        // The same name serves for each case because items may share one.
        f->txtName->setText(QStringLiteral("ITEM"));
        f->GroupChosen(QStringLiteral("1"));
        f->txtPurRate->setFocus();
        QTest::keyClicks(f->txtPurRate, QString::fromLatin1(c.typed));
        // Moving the focus away is what formats the figure, so it comes before the text is
        // compared.
        f->txtOpQty->setFocus();
        EXPECT_EQ(f->txtPurRate->text(), QString::fromLatin1(c.shown)) << c.typed;
        Click(f->Protocol().cmd[P::Save]);
        // Each case saves one more item into a table that began empty, so the counter is also the
        // code of the new row.
        ++code;
        EXPECT_DOUBLE_EQ(
            Db().Scalar(QStringLiteral("SELECT PurchaseRate FROM tbl_ItemMaster WHERE Code = ?"), code)
                .ToDouble(),
            c.stored)
            << c.typed;
    }
}

// The opening stock is never below 0: a figure below 0 typed is refused once its box is left,
// and one the boxes hold by any other road is refused by Save with the other rules.
TEST_F(ItemMasterTest, ANegativeOpeningStockIsNeverStored)
{
    auto* f = Open();
    f->txtName->setText(QStringLiteral("ITEM"));
    f->GroupChosen(QStringLiteral("1"));
    f->txtOpQty->setFocus();
    QTest::keyClicks(f->txtOpQty, QStringLiteral("-3"));
    // The minus sign is accepted while typing, and no message appears until the box is left.
    EXPECT_EQ(f->txtOpQty->text(), QStringLiteral("-3"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    QTest::keyClick(f->txtOpQty, Qt::Key_Tab);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Opening Quantity Cannot Be Negative...") });
    EXPECT_TRUE(f->txtOpQty->hasFocus());
    // setText puts figures into the boxes without typing and without leaving them, so the check
    // made on leaving does not run and Save has to find all three.
    f->txtOpQty->setText(QStringLiteral("-3.001"));
    f->txtOpPics->setText(QStringLiteral("-5"));
    f->txtOpItmWt->setText(QStringLiteral("-0.5"));
    EXPECT_EQ(f->txtOpPics->text(), QStringLiteral("-5")); // shown as it is, never as 5
    Click(f->Protocol().cmd[P::Save]);
    // Save joins its messages in the order quantity, pics, weight and ends each with a line break;
    // the message on leaving the box has none.
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Opening Quantity Cannot Be Negative...\r\n\nOpening Pics Cannot Be Negative...\r\n\n"
                       "Opening ItemWt Cannot Be Negative...\r\n\n"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ItemMaster")), 0);
}

TEST_F(ItemMasterTest, DeletingTheFirstAMiddleAndTheOnlyItem)
{
    auto* f = Open();
    // The three saves get the codes 1, 2 and 3.
    for (const char* name : { "A", "B", "C" })
        SaveItem(f, QString::fromLatin1(name));
    P& p = f->Protocol();
    Click(p.cmd[P::First]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are You Sure..?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Delete Current Record"));
    // The first item has no earlier one, so the window goes to the next. The rate window of items
    // and styles starts a new entry in the same case.
    EXPECT_EQ(f->txtName->text(), QStringLiteral("B")); // the next one
    // The placeholder lines go with their item; left behind, they would name a code that no longer
    // exists.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_SalTrn WHERE ItemCode = 1")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_PurTrn WHERE ItemCode = 1")), 0);

    SaveItem(f, QStringLiteral("D")); // code 4
    Click(p.cmd[P::First]);
    // At this point the items are B, C and D, so First and then Next lands on C, which has a
    // neighbour on both sides.
    Click(p.cmd[P::Next]); // C, a middle row
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("B")); // the previous one
    // No answer is queued, so this counts as No. The firm and group windows would add "Nothing To
    // Delete..", this one does not.
    Click(p.cmd[P::Delete]); // No: nothing, and no further box in this window
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are You Sure..?"));
    // B and D are left. The first pass deletes B and moves on to D, the second deletes D and
    // leaves the table empty.
    for (int i = 0; i < 2; ++i) {
        dialogs->Answer(MsgResult::Yes);
        Click(p.cmd[P::Delete]);
    }
    // With no item left the window is back in a blank entry with its default unit.
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f->txtName->text(), QString());
    EXPECT_EQ(f->txtUnit->text(), QStringLiteral("Pics"));
    EXPECT_FALSE(f->cmdSaveAllcmp->isEnabled());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ItemMaster")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_SalTrn"))
            + Count(QStringLiteral("SELECT count(*) FROM tbl_PurTrn")),
        0);
}

// Items are told apart by code, so a repeated name is accepted without a message, unlike in the
// firm and group windows.
TEST_F(ItemMasterTest, TwoItemsMayShareAName)
{
    auto* f = Open();
    SaveItem(f, QStringLiteral("SAME"));
    SaveItem(f, QStringLiteral("same"));
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ItemMaster WHERE Name = 'SAME'")), 2);
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("2"));
}

TEST_F(ItemMasterTest, AnItemInUseStaysAndOneWithOnlyItsPlaceholdersGoes)
{
    // One row in each table that names the item: none may be deleted while it is there.
    const std::pair<const char*, const char*> uses[] = {
        { "tbl_SalTrn", "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode) VALUES (1, 'SAL', 1)" },
        { "tbl_PurTrn", "INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode) VALUES (1, 'PUR', 1)" },
        { "tbl_AccItemRateMaster",
            "INSERT INTO tbl_AccItemRateMaster (SrNo, AccCode, ItemCode) VALUES (1, 101, 1)" },
        { "tbl_SentToJobworkTrn", "INSERT INTO tbl_SentToJobworkTrn (SrNo, ItemCode) VALUES (1, 1)" },
        { "tbl_ChallanTrn", "INSERT INTO tbl_ChallanTrn (SrNo, Type, ItemCode) VALUES (1, 'CHL', 1)" },
        { "tbl_FnshFromJobworkTrn", "INSERT INTO tbl_FnshFromJobworkTrn (SrNo, FnshItemCode) VALUES (1, 1)" },
        { "tbl_DygIIFmt1LotRegInTrn", "INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, ItemCode) VALUES (1, 1)" },
        { "tbl_ItemConsumptionTrn", "INSERT INTO tbl_ItemConsumptionTrn (SrNo, ItemCode) VALUES (1, 1)" },
        { "tbl_LotIssueTrn", "INSERT INTO tbl_LotIssueTrn (SrNo, ItemCode) VALUES (1, 1)" },
        { "tbl_LotReceiveTrn", "INSERT INTO tbl_LotReceiveTrn (SrNo, ItemCode) VALUES (1, 1)" },
        { "tbl_DygIIFmt1InvoiceTrn", "INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, ItemCode) VALUES (1, 1)" },
        { "tbl_DygIIFmt1LotRegInReturnTrn",
            "INSERT INTO tbl_DygIIFmt1LotRegInReturnTrn (SrNo, ItemCode) VALUES (1, 1)" },
        { "tbl_DygIIFmt1ItemStyleMaster",
            "INSERT INTO tbl_DygIIFmt1ItemStyleMaster (SrNo, ItemCode, StyleCode) VALUES (1, 1, 1)" },
        { "tbl_ItemIssueMachine", "INSERT INTO tbl_ItemIssueMachine (SrNo, ItemCode) VALUES (1, 1)" },
        { "tbl_ItemReturnMachine", "INSERT INTO tbl_ItemReturnMachine (SrNo, ItemCode) VALUES (1, 1)" },
        { "tbl_ItemDeptWiseOpBalMan",
            "INSERT INTO tbl_ItemDeptWiseOpBalMan (SrNo, ItemCode, DeptCode) VALUES (1, 1, 1)" },
    };
    // The item is saved through the window so that it has its ZZZ lines, and it gets code 1, which
    // the inserts above refer to.
    auto* f = Open();
    SaveItem(f, QStringLiteral("USED"));
    for (const auto& [table, insert] : uses) {
        Db().Execute(QString::fromLatin1(insert));
        dialogs->Clear();
        dialogs->Answer(MsgResult::Yes);
        Click(f->Protocol().cmd[P::Delete]);
        // Two texts mean the question came first and the refusal after the Yes.
        ASSERT_EQ(dialogs->Texts().size(), 2) << table;
        // The refusal names the kind of document that holds the item.
        EXPECT_TRUE(
            dialogs->LastMessage().Text.startsWith(QStringLiteral("Deletion Denied...\r\nExists In ")))
            << table << dialogs->LastMessage().Text.toStdString();
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Item Master"));
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ItemMaster")), 1) << table;
        // Removes just the row added in this pass, which has the highest rowid. In tbl_SalTrn and
        // tbl_PurTrn the ZZZ line of the item must stay, as the last part of the test depends on
        // it.
        Db().Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)
            + QStringLiteral(" WHERE rowid = (SELECT max(rowid) FROM ") + QString::fromLatin1(table) + u')');
    }
    // With the added rows gone only the ZZZ lines name the item. They do not count as use, so the
    // question is the one text and the item goes together with its lines.
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts().size(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ItemMaster")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_SalTrn"))
            + Count(QStringLiteral("SELECT count(*) FROM tbl_PurTrn")),
        0);
}

TEST_F(ItemMasterTest, BrowseThenSaveStoresAFreshCopy)
{
    auto* f = Open();
    const QString chosen = Picture(QStringLiteral("cloth.bmp"), 40, 20);
    // Queues the path that the file dialog will return, so it has to come before the click on
    // Browse.
    dialogs->AnswerFile(chosen);
    Click(f->cmdBrowse);
    ASSERT_EQ(dialogs->History().size(), 1);
    EXPECT_EQ(dialogs->History()[0].File.Filter, QStringLiteral("Pictures (*.bmp *.jpg *.gif)"));
    // The N/A label is emptied as soon as a picture is shown, although nothing has been stored
    // yet.
    EXPECT_EQ(f->lblNA->text(), QString());
    EXPECT_TRUE(Stored().isEmpty()); // nothing stored before Save
    SaveItem(f, QStringLiteral("PRINTED"));
    const QString name = ImagePath(1);
    // The stored name is a number of one to nine digits that does not begin with 0, followed by
    // the extension, as in 123.bmp. The name of the chosen file is not kept.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9][0-9]{0,8}\\.[A-Za-z0-9]+$")).match(name).hasMatch())
        << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral(".bmp")));
    EXPECT_EQ(Stored(), QStringList { name });

    // Each Update while the file is chosen stores a further copy; the one before stays, as a
    // company restored from a backup made before may name it.
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_NE(ImagePath(1), name);
    QStringList both { name, ImagePath(1) };
    // Stored() returns the names sorted, while the order of the two numbers is not known
    // beforehand.
    both.sort();
    EXPECT_EQ(Stored(), both);
}

// Shows the two ways an Update leaves the folder alone: with no file chosen the name in the row is
// kept, and after Remove the name is emptied but the file stays.
TEST_F(ItemMasterTest, RemoveThenUpdateEmptiesThePictureAndKeepsTheFile)
{
    auto* f = Open();
    dialogs->AnswerFile(Picture(QStringLiteral("a.bmp"), 10, 10));
    Click(f->cmdBrowse);
    SaveItem(f, QStringLiteral("A"));
    const QString name = ImagePath(1);
    Click(f->Protocol().cmd[P::First]); // loading the item forgets the chosen file
    EXPECT_EQ(f->CurrentPictureName(), name);
    EXPECT_EQ(f->lblNA->text(), QString());
    // Update without Browse keeps the picture.
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(ImagePath(1), name);
    EXPECT_EQ(Stored().size(), 1);
    // Remove changes what the window shows at once; the row loses its picture name with the Update
    // that follows.
    Click(f->cmdRemove);
    EXPECT_EQ(f->lblNA->text(), QStringLiteral("N/A"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(ImagePath(1), QString());
    EXPECT_EQ(Stored(), QStringList { name });
}

TEST_F(ItemMasterTest, AWriteThatFailsLeavesNeitherRowNorFile)
{
    auto* f = Open();
    const QString chosen = Picture(QStringLiteral("a.bmp"), 10, 10);
    dialogs->AnswerFile(chosen);
    Click(f->cmdBrowse);
    // The placeholder line fails after the item row and its picture are written.
    Db().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON tbl_PurTrn "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The trigger stops the insert into tbl_PurTrn, so the item row, the line in tbl_SalTrn and
    // the copied picture have to be undone together. Being a TEMP trigger, it works only on the
    // connection that created it.
    SaveItem(f, QStringLiteral("A"));
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
        QStringLiteral("The Entry Was Not Saved: The Company Database Reported An Error...")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_TRUE(f->Protocol().IsAddState());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ItemMaster")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_SalTrn")), 0);
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_EQ(f->CurrentPictureName(), QString());
    EXPECT_EQ(f->Photo->ChosenFile, chosen); // still chosen: the next Save tries again
    Db().Execute(QStringLiteral("DROP TRIGGER refuse"));
    Click(f->Protocol().cmd[P::Save]);
    // Exactly one file is left after the second try, so nothing remained from the first.
    EXPECT_EQ(Stored(), QStringList { ImagePath(1) });

    // An update that fails keeps the row's own picture and adds no file.
    const QString first = ImagePath(1);
    // The picture is still chosen after the save, so this Update would store a further copy. As
    // the row cannot be written, the new file must not stay and the old name must.
    Db().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON tbl_ItemMaster "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
        QStringLiteral("The Entry Was Not Updated: The Company Database Reported An Error...")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_EQ(ImagePath(1), first);
    EXPECT_EQ(f->CurrentPictureName(), first);
    EXPECT_EQ(Stored(), QStringList { first });
}

// The folder is removed after the picture was chosen, so the save is the step that finds it
// missing. It must stop before the row is written and must not create the folder again.
TEST_F(ItemMasterTest, AMissingFolderIsToldAndNothingIsSaved)
{
    auto* f = Open();
    dialogs->AnswerFile(Picture(QStringLiteral("a.bmp"), 10, 10));
    Click(f->cmdBrowse);
    QDir(PictureStore(QStringLiteral("ItemImages")).Folder()).removeRecursively();
    SaveItem(f, QStringLiteral("A"));
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(QStringLiteral("ItemImages Folder Not Found...")));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ItemMaster")), 0);
    EXPECT_FALSE(QFileInfo::exists(PictureStore(QStringLiteral("ItemImages")).Folder()));
}

TEST_F(ItemMasterTest, AMissingPictureShowsNoneAndKeepsItsName)
{
    // Both items name a picture that is not in the folder: x for item 1 and 123.bmp for item 2.
    Db().Execute(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode, Units, ImagePath) "
                                "VALUES (1, 'A', 1, 'Pics', ?), "
                                "(2, 'B', 1, 'Pics', '123.bmp')"),
        QStringLiteral("x"));
    auto* f = Open();
    dialogs->AnswerFile(Picture(QStringLiteral("a.bmp"), 10, 10));
    Click(f->cmdBrowse);
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]); // item 1 gets a picture
    // Moving on to item 2 has to drop both the picture shown for item 1 and the chosen file, or
    // the next Update would give item 2 the wrong picture.
    Click(f->Protocol().cmd[P::Next]);
    EXPECT_EQ(f->lblNA->text(), QStringLiteral("N/A")); // not item 1's picture
    EXPECT_TRUE(f->Photo->ChosenFile.isEmpty());
    f->txtName->setText(QStringLiteral("B2"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    // A picture that cannot be found is not the same as a removed one: the Update changes the name
    // of the item and writes 123.bmp back.
    EXPECT_EQ(ImagePath(2), QStringLiteral("123.bmp"));
    EXPECT_EQ(Stored().size(), 1);
}

TEST_F(ItemMasterTest, APictureFitsTheBoxByItsLongerSide)
{
    auto* f = Open();
    const QRect box = f->picItem->contentsRect();
    // The expected rectangles are worked out from one side length, which holds only while the box
    // is square.
    ASSERT_EQ(box.width(), box.height());
    struct Case {
        int w, h;
        QRect expected;
    };
    // In a box with a side of 100, half is 50: a picture of 200 by 100 is shown 100 wide and 50
    // high, starting (100 - 50) / 2 = 25 below the top.
    const int s = box.width(), half = s / 2;
    const Case cases[] = {
        { 2 * s, s, QRect(0, (s - half) / 2, s, half) }, // wide: fills the width
        { s, 2 * s, QRect((s - half) / 2, 0, half, s) }, // tall: fills the height
        { 30, 30, QRect(0, 0, s, s) }, // square: both
    };
    for (const Case& c : cases) {
        dialogs->AnswerFile(Picture(QStringLiteral("p%1x%2.bmp").arg(c.w).arg(c.h), c.w, c.h));
        Click(f->cmdBrowse);
        // The cases count from 0, 0, so they are moved by the corner of the contents area before
        // they are compared with the position of the picture.
        EXPECT_EQ(f->imgItem->geometry(), c.expected.translated(box.topLeft())) << c.w << "x" << c.h;
    }
}

// The content decides and not the ending: the file is called .jpg but holds plain text, so it is
// refused and no file counts as chosen.
TEST_F(ItemMasterTest, AFileThatIsNoPictureIsNotChosen)
{
    auto* f = Open();
    const QString text = TempPath(QStringLiteral("notes.jpg"));
    QFile file(text);
    file.open(QIODevice::WriteOnly);
    file.write("not a picture");
    // Closing writes the text out to disk before Browse reads the file.
    file.close();
    dialogs->AnswerFile(text);
    Click(f->cmdBrowse);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Not A Picture File..."));
    EXPECT_TRUE(f->Photo->ChosenFile.isEmpty());
}

TEST_F(ItemMasterTest, ReadAccessStoresNoPictureAndNoRow)
{
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode, Units) VALUES (1, 'A', 1, 'Pics')"));
    // The right is set before the window opens and applies to the whole test.
    State().Company.AccessRight = CompanyRights::Level::Read;
    auto* f = Open();
    dialogs->AnswerFile(Picture(QStringLiteral("a.bmp"), 10, 10));
    Click(f->cmdBrowse);
    Click(f->cmdSaveAllcmp);
    Click(f->Protocol().cmd[P::Update]);
    Click(f->Protocol().cmd[P::Delete]);
    SaveItem(f, QStringLiteral("B"));
    // Four equal texts, for save-all, Update, Delete and the Save of item B. Choosing a picture is
    // still allowed, as it stores nothing by itself.
    EXPECT_EQ(dialogs->Texts(), QStringList(4, QStringLiteral("Not Allowed With Read Only Access...")));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ItemMaster")), 1);
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(ItemMasterTest, SavedFromTheSaleEntrysLookupItCloses)
{
    // Opened by the New of the sale entry's item lookup; the group is picked through its own
    // lookup in between, and the window still goes back to the bill after the save.
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode, Units) VALUES (1, 'A', 1, 'Pics')"));
    auto* f = Open();
    // Set before New, so the window can note where it was opened from.
    State().Params.LookupKind = QStringLiteral("SaleEntryItem");
    Click(f->Protocol().cmd[P::New]);
    f->txtName->setText(QStringLiteral("B"));
    Click(f->cmdGroup);
    // The group button overwrites the lookup kind, so the window must have remembered the sale
    // entry before this point, or it would not close after the save.
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("ItemMasterGroup"));
    Lookup::Deliver(QStringLiteral("ItemMasterGroup"), Lookup::Choice { QStringLiteral("1"), {}, {} });
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ItemMaster")), 2);

    // Opened from the menu, it stays.
    State().Params.LookupKind.clear();
    f = Open();
    SaveItem(f, QStringLiteral("C"));
    EXPECT_TRUE(f->isVisible());
}

} // namespace
