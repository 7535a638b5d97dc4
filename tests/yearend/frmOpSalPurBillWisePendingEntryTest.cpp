/*
 * Drives the opening bills window the way a user would, through its buttons, keys and lookup
 * lists, and checks both the screen and the two tables behind it. A test sets the book, opens the
 * window, chooses a party, fills lines from the keyboard or straight into the grid cells, and then
 * presses a command button. Answers to message boxes are queued on the shared dialogs object
 * before the action that raises the question, and the texts shown are read back from it. The list
 * of opened lookups serves the same purpose for the party, agent and search lists, whose results
 * are delivered by hand.
 */
#include "yearend/frmOpSalPurBillWisePendingEntry.h"

#include "QueryRows.h"
#include "YearEndWindowTest.h"
#include "common/GridEntryEditor.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using P = MasterFormProtocol;

// Closes every failed rule in the combined message, the last one included, so an expected text is
// the rules joined by this with one more at the end.
const QString Sep = QStringLiteral("\r\n\n");

// The helpers take a document from an empty window to a filled line. Their ASSERTs end the helper
// and not the calling test, so after a failure inside one the test goes on and may report more.
class OpeningBillsWindowTest : public YearEndWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the script below already needs the database.
        YearEndWindowTest::SetUp();
        // A fixed day keeps the results independent of the date of the run; the March 2026 dates
        // typed by the tests lie before it.
        Clock::SetFixed(QDateTime(QDate(2026, 4, 10), QTime(10, 0)));
        // 101 and 102 serve as parties and 103 as the agent. No document is ever made out to 103,
        // which the search for a party without one relies on.
        Db().ExecScript(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES "
                           "(101, 'PARTY A', 'CASH'), (102, 'PARTY B', 'CASH'), (103, 'AGENT X', 'CASH');"));
    }
    frmOpSalPurBillWisePendingEntry* Open(const char* book = "Sales")
    {
        // The book is a shared program parameter, not an argument of the window, so it has to be
        // set before the window is made.
        State().Params.OpeningBillBook = QString::fromLatin1(book);
        return YearEndWindowTest::Open<frmOpSalPurBillWisePendingEntry>("frmOpSalPurBillWisePendingEntry");
    }
    // Expects code 101 or 102: anything other than 101 is delivered under the name of PARTY B.
    // Ends with the keys in the lines, where TypeLine starts.
    void Party(frmOpSalPurBillWisePendingEntry* f, const char* code)
    {
        Click(f->cmdGetPartyName);
        ASSERT_EQ(opened.last(), QStringLiteral("OpSalPurBillWisePenPartyName"));
        Lookup::Deliver(QStringLiteral("OpSalPurBillWisePenPartyName"),
            { QString::fromLatin1(code),
                code == std::string("101") ? QStringLiteral("PARTY A") : QStringLiteral("PARTY B"), {} });
        // The header's remarks come next; Enter there takes the keys into the lines.
        ASSERT_EQ(Focused(), f->txtRemarks);
        Enter(f->txtRemarks);
    }
    // A line from the keyboard: agent skipped or chosen, bill number, the two dates through the
    // picker, the amounts and an unticked received date, up to the remarks.
    void TypeLine(frmOpSalPurBillWisePendingEntry* f, const char* billNo, const char* amount,
        const char* received, bool agent = true)
    {
        // One box serves the text cells of the line, so the pointer stays good while the current
        // column moves on; the column checks below tell which cell it stands for.
        QLineEdit* box = f->txtGridTextBox;
        ASSERT_EQ(f->MSHFlexGrid1->Col(), frmOpSalPurBillWisePendingEntry::ColAgentName);
        // Enter on the agent cell opens the agents' list, which has to be answered or skipped
        // before the line goes on. Both ways must lead to the bill number.
        QTest::keyClick(box, Qt::Key_Return);
        if (agent)
            Lookup::Deliver(QStringLiteral("OpSalPurBillWisePenAgentName"),
                { QStringLiteral("103"), QStringLiteral("AGENT X"), {} });
        else
            Lookup::Skip(QStringLiteral("OpSalPurBillWisePenAgentName"));
        ASSERT_EQ(f->MSHFlexGrid1->Col(), frmOpSalPurBillWisePendingEntry::ColBillNo);
        QTest::keyClicks(box, QString::fromLatin1(billNo));
        QTest::keyClick(box, Qt::Key_Return);
        DatePicker* picker = f->Lines().Picker();
        // First pass the bill date, second pass the due date, typed as day, month and year:
        // 01032026 is stored as 2026-03-01. Space comes before the digits here; the received date
        // further down gets Enter without it and stays empty. The keys go to whatever has the
        // focus, since the picker and not the text box takes them.
        for (const char* date : { "01032026", "31032026" }) {
            ASSERT_TRUE(picker->isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(date));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        ASSERT_EQ(f->MSHFlexGrid1->Col(), frmOpSalPurBillWisePendingEntry::ColBillAmt);
        QTest::keyClicks(box, QString::fromLatin1(amount));
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_TRUE(picker->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // no received date
        QTest::keyClicks(box, QString::fromLatin1(received));
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(f->MSHFlexGrid1->Col(), frmOpSalPurBillWisePendingEntry::ColRemarks);
    }
    // Joins the rows of both tables into one string, so that a single comparison before and after
    // a refused action shows that neither table changed.
    QString Tables() const
    {
        return TableRows(Db(), { "tbl_OpSalPurBillWisePendingMan", "tbl_OpSalPurBillWisePendingTrn" }, "1, 2")
            .join(u'\n');
    }
};

// Saves one document in each of the three books and expects serial number 1 every time, which
// would become 2 and 3 if the books shared their numbering.
TEST_F(OpeningBillsWindowTest, TheBooksAreCaptionedAndNumberedOnTheirOwn)
{
    struct Case {
        const char* Book;
        const char* Caption;
        const char* Type;
    };
    const Case cases[] = {
        { "Sales", "Opening Sales Bill Wise Pending Entry", "OpSales" },
        { "Purchase", "Opening Purchase Bill Wise Pending Entry", "OpPurchase" },
        { "GenPur", "Opening Gen. Purchase Bill Wise Pending Entry", "OpGenPur" },
    };
    // Runs on across the books, giving B-1, B-2 and B-3. The query after the loop sorts by bill
    // number, so its first row is the one saved under Sales.
    int n = 0;
    for (const Case& c : cases) {
        frmOpSalPurBillWisePendingEntry* f = Open(c.Book);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(f->lblTitle->text(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(f->txtType->text(), QString::fromLatin1(c.Type));
        P& p = f->Protocol();
        // A new document can be saved or left through Refresh; the other commands below Extra stay
        // disabled until a stored document is shown.
        for (int i = 0; i < P::Extra; ++i)
            EXPECT_EQ(p.cmd[size_t(i)]->isEnabled(), i == P::Save || i == P::Refresh) << i;
        Party(f, "101");
        TypeLine(f, QString("B-%1").arg(++n).toLatin1().constData(), "1000", "250");
        // Has to be queued before Enter in the last column, which raises the question. No ends the
        // entry of lines and puts the keys on Save.
        dialogs->Answer(MsgResult::No); // no other line
        QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
        EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Record...?"));
        EXPECT_TRUE(p.cmd[P::Save]->hasFocus());
        EXPECT_EQ(f->txtTotPartyAmt->text(), QStringLiteral("1000.00"));
        EXPECT_EQ(f->txtTotRecPayAmt->text(), QStringLiteral("250.00"));
        Click(p.cmd[P::Save]);
        EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << c.Book;
        EXPECT_TRUE(p.cmd[P::New]->hasFocus());
        // The next pass needs a window made after its own book has been set, so the present one is
        // dropped.
        Forms::Reset();
    }
    Statement st = Db().Query(QStringLiteral("SELECT Type, AgentCode, BillDate, DueDate, RecPayDate, BillAmt "
                                             "FROM tbl_OpSalPurBillWisePendingTrn ORDER BY BillNo"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetText("Type"), QStringLiteral("OpSales"));
    EXPECT_EQ(st.GetInt("AgentCode"), 103);
    EXPECT_EQ(st.GetText("BillDate"), QStringLiteral("2026-03-01"));
    EXPECT_EQ(st.GetText("DueDate"), QStringLiteral("2026-03-31"));
    // The received date was passed over in the picker, and it is stored as null rather than as an
    // empty text or today's date.
    EXPECT_TRUE(st.IsNull("RecPayDate"));
    // Amounts are held in ten-thousandths: 1000 x 10000 = 10000000.
    EXPECT_EQ(st.GetMoney("BillAmt").Units(), 10000000);
}

// Tab from the remarks reaches the lines: the box over their current cell takes the keys, where
// Enter opens the agent list, and Shift+Tab goes back to the remarks.
TEST_F(OpeningBillsWindowTest, TabFromTheRemarksReachesTheLines)
{
    frmOpSalPurBillWisePendingEntry* f = Open();
    f->txtRemarks->setFocus();
    QTest::keyClick(f->txtRemarks, Qt::Key_Tab);
    ASSERT_EQ(Focused(), f->txtGridTextBox);
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmOpSalPurBillWisePendingEntry::ColAgentName);
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), f->txtRemarks);
    // Going back and forth must not leave the lines in another state: after the second Tab, Enter
    // still opens the agents' list.
    QTest::keyClick(f->txtRemarks, Qt::Key_Tab);
    Enter(f->txtGridTextBox);
    EXPECT_EQ(opened.last(), QStringLiteral("OpSalPurBillWisePenAgentName"));
}

// After the party's list the keys are in the remarks, the header's next box, where what is typed
// stays; Enter there takes them to the agent of the current line, where Right goes on to the bill
// number without opening the agents' list, and Left comes back.
TEST_F(OpeningBillsWindowTest, AfterThePartyTheRemarksThenTheLines)
{
    frmOpSalPurBillWisePendingEntry* f = Open();
    Click(f->cmdGetPartyName);
    Lookup::Deliver(QStringLiteral("OpSalPurBillWisePenPartyName"), { "101", "PARTY A", {} });
    ASSERT_EQ(Focused(), f->txtRemarks);
    // Typed to the focused widget instead of the remarks box, so a focus wrongly left in the grid
    // would put the text into the agent column, which is checked next.
    QTest::keyClicks(Focused(), QStringLiteral("carried from 2025"));
    EXPECT_EQ(f->txtRemarks->text(), QStringLiteral("carried from 2025"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmOpSalPurBillWisePendingEntry::ColAgentName), QString());
    Enter(f->txtRemarks);
    ASSERT_EQ(Focused(), f->txtGridTextBox);
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmOpSalPurBillWisePendingEntry::ColAgentName);
    // Remembered so that the count can be compared after the moves with Right and Left, neither of
    // which may open a list.
    const int lookups = int(opened.size());
    QTest::keyClick(Focused(), Qt::Key_Right);
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmOpSalPurBillWisePendingEntry::ColBillNo);
    ASSERT_EQ(Focused(), f->txtGridTextBox);
    QTest::keyClicks(Focused(), QStringLiteral("B-9"));
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("B-9"));
    // The cursor stands after the 9, so Left moves it within B-9 and the column stays. Left leaves
    // the cell once the cursor is at the start, which is why Home is pressed before the second
    // try.
    QTest::keyClick(Focused(), Qt::Key_Left); // inside the text: the cursor
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmOpSalPurBillWisePendingEntry::ColBillNo);
    QTest::keyClick(Focused(), Qt::Key_Home);
    QTest::keyClick(Focused(), Qt::Key_Left);
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmOpSalPurBillWisePendingEntry::ColAgentName);
    // Moving off the cell has written the box's text into the grid, although Enter was never
    // pressed.
    EXPECT_EQ(
        f->MSHFlexGrid1->TextMatrix(1, frmOpSalPurBillWisePendingEntry::ColBillNo), QStringLiteral("B-9"));
    EXPECT_EQ(int(opened.size()), lookups);
    EXPECT_EQ(f->txtRemarks->text(), QStringLiteral("carried from 2025"));
    EXPECT_EQ(dialogs->Texts(), QStringList());
}

// Follows one document from an empty line to a stored one and then a second for the same party, so
// that the line rules, the duplicate bill number and the duplicate party each show in turn. The
// steps build on each other and cannot be reordered.
TEST_F(OpeningBillsWindowTest, RulesAreShownInOneBoxAndASkippedAgentComesBackEmpty)
{
    frmOpSalPurBillWisePendingEntry* f = Open();
    ASSERT_NE(f, nullptr);
    P& p = f->Protocol();
    // Nothing chosen: the lines' messages first.
    Click(p.cmd[P::Save]);
    // The untouched first line breaks five rules and they share one box. The missing party is not
    // mentioned while the lines have faults.
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Bill No. Not Entered...  Row No. = 1") + Sep + "Bill Date Not Entered...  Row No. = 1"
            + Sep + "Due Date Not Entered...  Row No. = 1" + Sep + "Bill Amount Not Entered...  Row No. = 1"
            + Sep + "Balance Amount Is Zero...  Row No. = 1" + Sep);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Opening Bill Wise Pending Entry"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    // A name typed in the agent column is only where its list would start; the agent is skipped.
    Party(f, "102");
    dialogs->Clear();
    // Shows that typing in the agent column raises no message. Escape and the focus call then
    // bring the keys back to the agent cell, where TypeLine expects to begin.
    QTest::keyClicks(f->txtGridTextBox, QStringLiteral("A"));
    EXPECT_EQ(dialogs->Texts(), QStringList());
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Escape);
    f->txtGridTextBox->setFocus();
    TypeLine(f, "S-1", "500", "500", false);
    // The rules run before another line is offered: 500 billed less 500 received leaves 0, so the
    // message appears in place of the question about another record.
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
    // Enter in the last column: every failed rule of every line, with its number.
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Balance Amount Is Zero...  Row No. = 1") + Sep);
    // 500 - 600 = -100, and the rule turns down a balance of zero, not one below it.
    f->MSHFlexGrid1->SetTextMatrix(
        1, frmOpSalPurBillWisePendingEntry::ColRecPayAmt, QStringLiteral("600.00")); // overpaid is accepted
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    // The skipped agent reads as 0 in the table, but the window must show it as empty cells and
    // not as a code 0.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT AgentCode FROM tbl_OpSalPurBillWisePendingTrn")).ToInt(), 0);
    // Reads the document back from the tables; without this the cells checked next would still be
    // the ones typed.
    Click(p.cmd[P::First]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmOpSalPurBillWisePendingEntry::ColAgentCode), QString());
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmOpSalPurBillWisePendingEntry::ColAgentName), QString());
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmOpSalPurBillWisePendingEntry::ColBillAmt),
        QStringLiteral("500.00"));
    // A second document of the party in the book; its bill number is taken too.
    Click(p.cmd[P::New]);
    EXPECT_TRUE(f->cmdGetPartyName->hasFocus());
    Party(f, "102");
    // Differs from the stored S-1 by case alone and still counts as the same bill number.
    f->MSHFlexGrid1->SetTextMatrix(1, frmOpSalPurBillWisePendingEntry::ColBillNo, QStringLiteral("s-1"));
    for (int c :
        { frmOpSalPurBillWisePendingEntry::ColBillDate, frmOpSalPurBillWisePendingEntry::ColDueDate })
        f->MSHFlexGrid1->SetTextMatrix(1, c, QStringLiteral("01/03/2026"));
    f->MSHFlexGrid1->SetTextMatrix(1, frmOpSalPurBillWisePendingEntry::ColBillAmt, QStringLiteral("10"));
    // The line is complete and the party is a duplicate as well, yet the bill number is reported
    // by itself. The party's message comes after the number is changed to S-2.
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Bill No. Already Exists...") + Sep);
    f->MSHFlexGrid1->SetTextMatrix(1, frmOpSalPurBillWisePendingEntry::ColBillNo, QStringLiteral("S-2"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Party Has Already Been Entered...") + Sep);
    // Neither refused save has left a document behind.
    EXPECT_EQ(OpeningBills::Serials(Db(), "OpSales").size(), 1u);
    // Closing the new document asks first.
    dialogs->Answer(MsgResult::No);
    // No to the question keeps the window open, so close() returns false.
    EXPECT_FALSE(FrameOf(f)->close());
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"));
}

// Works on two stored purchase documents, P101 for party 101 as number 1 and P102 for party 102 as
// number 2, and takes them through update, refusal, search and deletion. The documents are written
// through OpeningBills before the window opens.
TEST_F(OpeningBillsWindowTest, UpdateKeepsClearedMarksAndDeleteShowsThePrevious)
{
    for (const char* party : { "101", "102" }) {
        OpeningBills d;
        d.Type = QStringLiteral("OpPurchase");
        d.PartyCode = QString::fromLatin1(party);
        d.PartyName = QStringLiteral("P");
        // One bill on two lines, as the year end writes it.
        d.Lines = {
            { "103", "", QString("P%1").arg(party), "01/03/2026", "31/03/2026", "500", "", "100", "" },
            { "103", "", QString("P%1").arg(party), "01/03/2026", "31/03/2026", "0", "05/03/2026", "50", "" }
        };
        d.SaveNew(Db());
    }
    // Set directly in the table, as the lines above carry no such mark. The update further down
    // has to hand it on to the lines it stores.
    Db().Execute(QStringLiteral("UPDATE tbl_OpSalPurBillWisePendingTrn SET MarkOutStandingCleared = 'Yes'"));
    frmOpSalPurBillWisePendingEntry* f = Open("Purchase");
    ASSERT_NE(f, nullptr);
    P& p = f->Protocol();
    // The window opens on a new document; Refresh shows the first stored one.
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Refresh]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    Click(p.cmd[P::Last]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    f->txtRemarks->setText(QStringLiteral("checked"));
    // Drops the question raised by Refresh, so the list compared below holds the texts of the
    // update alone.
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are you sure..?") });
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Remarks FROM tbl_OpSalPurBillWisePendingMan WHERE SrNo = 2"))
                  .ToText(),
        QStringLiteral("checked"));
    // Two documents of two lines each make 4. If the update stored its lines without the mark, 2
    // would be left.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_OpSalPurBillWisePendingTrn "
                                         "WHERE MarkOutStandingCleared = 'Yes'"))
                  .ToInt(),
        4);
    // Once a payment is recorded against the bill, its number is kept: the update is refused.
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, "
                       "RecPayDate, RecPayAmount, RecPaySrNo, RecPayType) VALUES (2, 102, 'OpPurchase', "
                       "'P102', '2026-04-05', 1000000, 3, 'CEP')"));
    // Taken before the cells are changed, and used for both the refused update and the refused
    // deletion.
    const QString stored = Tables();
    // P102 stands on both lines, so both are renamed to make the number vanish from the document.
    // The two lines give one message, not two.
    for (int row : { 1, 2 })
        f->MSHFlexGrid1->SetTextMatrix(
            row, frmOpSalPurBillWisePendingEntry::ColBillNo, QStringLiteral("P999"));
    dialogs->Clear();
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(),
        QStringList {
            QStringLiteral("Bill No. P102 Has Payments Against It. It Cannot Be Renamed Or Removed...")
            + Sep });
    EXPECT_EQ(Tables(), stored);
    // Nor is the document deleted.
    dialogs->Clear();
    // The deletion is agreed to, so what stops it is the payment and not the answer.
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Deletion Denied...\r\nBill No. P102 Has Payments Against It. It Cannot Be Renamed Or "
                       "Removed...\r\n"));
    EXPECT_EQ(Tables(), stored);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    // Lifts the block again, or the deletion of document 2 at the end would be denied.
    Db().Execute(QStringLiteral("DELETE FROM tbl_OutStandingRecPay"));
    // Search finds the party's document; a party without one is told.
    Click(p.cmd[P::Search]);
    Lookup::Deliver(QStringLiteral("OpSalPurBillWisePenSearch"), { QStringLiteral("101"), {}, {} });
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    // 103 is the agent on these lines but the party of no document, so the search finds nothing.
    Lookup::Deliver(QStringLiteral("OpSalPurBillWisePenSearch"), { QStringLiteral("103"), {}, {} });
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Party Does Not Exists..."));
    // Delete the second: the first is shown; delete the first: a new document.
    Click(p.cmd[P::Last]);
    // An answer is queued for each deletion, since each one asks anew.
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    // An empty serial number marks a document not yet stored, here because none is left to show.
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_OpSalPurBillWisePendingTrn")).ToInt(), 0);
}

// The grid keeps at least one line: deleting the only one clears its cells and leaves its row and
// number in place.
TEST_F(OpeningBillsWindowTest, RightClickOnTheOnlyLineEmptiesIt)
{
    frmOpSalPurBillWisePendingEntry* f = Open();
    ASSERT_NE(f, nullptr);
    f->MSHFlexGrid1->SetTextMatrix(1, frmOpSalPurBillWisePendingEntry::ColBillNo, QStringLiteral("R-1"));
    f->MSHFlexGrid1->SetTextMatrix(1, frmOpSalPurBillWisePendingEntry::ColBillAmt, QStringLiteral("10.00"));
    // Brings the totals up to date after the direct cell writes, so that the 0.00 at the end shows
    // a recount and not the starting value.
    f->GridTotals();
    dialogs->Answer(MsgResult::Yes);
    // The click has to land inside the cell for the window to know which row is meant, and the
    // position is given in the viewport's coordinates.
    const QRect cell = f->MSHFlexGrid1->CellRect(1, frmOpSalPurBillWisePendingEntry::ColBillNo);
    QTest::mouseClick(f->MSHFlexGrid1->viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Delete Entire Row No. = 1 ?"));
    // The heading row 0 and the one line.
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, frmOpSalPurBillWisePendingEntry::ColBillNo), QString());
    EXPECT_EQ(f->txtTotPartyAmt->text(), QStringLiteral("0.00"));
}

TEST_F(OpeningBillsWindowTest, ReadAccessRefusesEveryWrite)
{
    // Stored while writing is still allowed, to give Update and Delete a document to work on.
    OpeningBills d;
    d.Type = QStringLiteral("OpSales");
    d.PartyCode = QStringLiteral("101");
    d.PartyName = QStringLiteral("P");
    d.Lines = { { "", "", "R-1", "01/03/2026", "31/03/2026", "500", "", "0", "" } };
    d.SaveNew(Db());
    frmOpSalPurBillWisePendingEntry* f = Open();
    ASSERT_NE(f, nullptr);
    P& p = f->Protocol();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Refresh]);
    const QString before = Tables();
    // Lowered with the window already open, so the commands have to look at the right when pressed
    // and not when the window was made.
    State().Company.AccessRight = CompanyRights::Level::Read;
    for (int button : { P::Update, P::Delete }) {
        dialogs->Clear();
        Click(p.cmd[size_t(button)]);
        // The whole list of texts is compared: the refusal comes without a question before it.
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") })
            << button;
    }
    Click(p.cmd[P::New]);
    Party(f, "102");
    // Dates and amount are left out on purpose of the check: a save that looked at the lines first
    // would list their faults, but the refusal of access is the one text shown.
    f->MSHFlexGrid1->SetTextMatrix(1, frmOpSalPurBillWisePendingEntry::ColBillNo, QStringLiteral("R-2"));
    dialogs->Clear();
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Opening Bill Wise Pending Entry"));
    EXPECT_EQ(Tables(), before);
}

} // namespace
