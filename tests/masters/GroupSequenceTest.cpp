/*
 * Checks the window that orders groups with its Up and Down buttons, comparing what the grid shows
 * with what the database holds. Shown and Stored turn those two sides into short texts, so a test
 * can tell a move on screen from one that was saved. Opening the window numbers the rows from 1
 * without writing; a press of a button stores those numbers, unless access is read-only or the
 * database is locked.
 */
#include "masters/GroupSequence.h"
#include "db/ProgramState.h"
#include "masters/frmGroupSequenceMaster.h"
#include "platform/FlexGrid.h"

#include "ShownWindowTest.h"
#include "TestFixtures.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

class GroupSequenceTest : public ShownWindowTest<frmGroupSequenceMaster> {
protected:
    // The rows go in out of order, B'S (7) before SALE (3), so neither insertion order nor code
    // order gives the order expected on screen.
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        // Three groups stored 3, 7 and 9; a name with a quote and a per cent sign.
        Db().ExecScript(
            QStringLiteral("DELETE FROM tbl_GroupMaster;"
                           "INSERT INTO tbl_GroupMaster (Code, Name, Category, Sequence) VALUES "
                           "('B''S', 'BANK''S 100% A/C', 1003, 7), ('SALE', 'SALES ACCOUNTS', 1001, 3), "
                           "('ZZ', 'SUNDRY', 1234, 9);"));
    }
    QStringList Shown(frmGroupSequenceMaster* f)
    {
        // Row 0 holds the headings, so reading starts at 1. Each text is number, code and
        // category; ZZ's category 1234 has no caption, which leaves "3 ZZ " with a trailing space.
        QStringList rows;
        for (int r = 1; r < f->FlexGrid1->Rows(); ++r)
            rows << f->FlexGrid1->TextMatrix(r, 1) + u' ' + f->FlexGrid1->TextMatrix(r, 4) + u' '
                    + f->FlexGrid1->TextMatrix(r, 3);
        return rows;
    }
    QString Stored()
    {
        // The inner query sorts before group_concat joins, and Code settles equal sequences, so
        // the text can be compared whole.
        return Db()
            .Scalar(QStringLiteral("SELECT group_concat(Code || '=' || Sequence, ',') FROM "
                                   "(SELECT Code, Sequence FROM tbl_GroupMaster ORDER BY Sequence, Code)"))
            .ToText();
    }
};

TEST_F(GroupSequenceTest, ShowsTheStoredOrderNumberedAndStoresItOnTheFirstPress)
{
    auto* f = Show();
    EXPECT_EQ(f->FlexGrid1->TextMatrix(0, 1), QStringLiteral("Sequence"));
    EXPECT_EQ(f->FlexGrid1->ColWidth(0), 0);
    // At 15 twips to the pixel, 4700 / 15 is 313.3; cut to 313 whole pixels it reads back as 313 *
    // 15 = 4695.
    EXPECT_EQ(f->FlexGrid1->ColWidth(2), 4695); // 4700 twips, to the pixel
    EXPECT_EQ(Shown(f), (QStringList { "1 SALE TRADING ACCOUNT", "2 B'S BALANCE SHEET", "3 ZZ " }));
    EXPECT_EQ(Stored(), QStringLiteral("SALE=3,B'S=7,ZZ=9")); // reading writes nothing

    // Up on the first row is refused, and still stores the numbers shown.
    ASSERT_EQ(f->FlexGrid1->Row(), 1);
    QTest::mouseClick(f->cmdUp, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("You Are Already On The First Row...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Group Sequence Master"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(Stored(), QStringLiteral("SALE=1,B'S=2,ZZ=3"));
}

TEST_F(GroupSequenceTest, UpAndDownMoveTheSelectedGroupAndStoreAtOnce)
{
    auto* f = Show();
    f->FlexGrid1->SetCurrentCell(2, 1);
    QTest::mouseClick(f->cmdUp, Qt::LeftButton);
    EXPECT_EQ(Shown(f), (QStringList { "1 B'S BALANCE SHEET", "2 SALE TRADING ACCOUNT", "3 ZZ " }));
    EXPECT_EQ(f->FlexGrid1->Row(), 1); // the selection stays on the moved group
    EXPECT_TRUE(f->FlexGrid1->hasFocus());
    EXPECT_EQ(Stored(), QStringLiteral("B'S=1,SALE=2,ZZ=3"));

    // From row 1 the first press puts B'S below SALE and the second below ZZ, which makes it row
    // 3; a third has nowhere to go.
    QTest::mouseClick(f->cmdDown, Qt::LeftButton);
    QTest::mouseClick(f->cmdDown, Qt::LeftButton);
    EXPECT_EQ(Stored(), QStringLiteral("SALE=1,ZZ=2,B'S=3"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    QTest::mouseClick(f->cmdDown, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("You Are Already On The Last Row...") });
    EXPECT_EQ(f->FlexGrid1->Row(), 3);
}

TEST_F(GroupSequenceTest, WithoutGroupsOnlyTheMessages)
{
    Db().Execute(QStringLiteral("DELETE FROM tbl_GroupMaster"));
    auto* f = Show();
    // The heading is the one row left, so both buttons must refuse instead of moving it.
    EXPECT_EQ(f->FlexGrid1->Rows(), 1);
    QTest::mouseClick(f->cmdUp, Qt::LeftButton);
    QTest::mouseClick(f->cmdDown, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { QStringLiteral("You Are Already On The First Row..."),
            QStringLiteral("You Are Already On The Last Row...") }));
}

TEST_F(GroupSequenceTest, ReadAccessStoresNothing)
{
    State().Company.AccessRight = CompanyRights::Level::Read;
    auto* f = Show();
    f->FlexGrid1->SetCurrentCell(2, 1);
    QTest::mouseClick(f->cmdUp, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    EXPECT_EQ(Shown(f).first(), QStringLiteral("1 SALE TRADING ACCOUNT"));
    EXPECT_EQ(Stored(), QStringLiteral("SALE=3,B'S=7,ZZ=9"));
}

TEST_F(GroupSequenceTest, ABusyDatabaseStoresNoPartOfTheOrder)
{
    auto* f = Show();
    Database other = Database::Open(State().DatabasePath);
    // A second connection takes the write lock after the window has read its rows; the short
    // timeout below makes the press fail quickly instead of waiting.
    Transaction holding(other, Transaction::Kind::Immediate);
    State().CompanyConnection.SetBusyTimeout(10);
    f->FlexGrid1->SetCurrentCell(2, 1);
    QTest::mouseClick(f->cmdUp, Qt::LeftButton);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Company Database Is Busy. Please Retry..."));
    // The other transaction wrote nothing, so the unchanged numbers show that none of the form's
    // own updates stayed.
    holding.Rollback();
    EXPECT_EQ(Stored(), QStringLiteral("SALE=3,B'S=7,ZZ=9"));
}

} // namespace
