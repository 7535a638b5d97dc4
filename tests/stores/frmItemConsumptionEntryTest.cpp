/*
 * Plays the user of the consumption entry window: keys and clicks go to its widgets, and the
 * effects are read back from the grid, the focus, the recorded dialogs and the database. Lines
 * reach the grid by typing, by a delivered lookup choice, or straight through SetLine when the
 * typing is not the point. An answer to a question is queued before the key or click that raises
 * it, because the question is asked and answered inside that event. Where a test compares the
 * whole list of dialog texts, earlier ones are cleared first if there were any.
 */
#include "stores/frmItemConsumptionEntry.h"

#include "StoresWindowTest.h"
#include "TabWalk.h"
#include "common/GridEntryEditor.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "stores/frmItemConsumptionReports.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace {

using namespace StoresTestData;
using P = MasterFormProtocol;

// The names the window opens its two lists under. A delivery has to carry the same name as the
// list that was opened, so the tests check the last opened list against these before they deliver.
const QString ItemKind = QStringLiteral("ItemConsumptionItemName");
const QString PartyKind = QStringLiteral("ItemConsumptionPartyName");
// Closes each message when several rules are reported in one box, the last one included, so an
// expected text ends with it even when there is a single message.
const QString Sep = QStringLiteral("\r\n\n");

// The masters are already in the database when a test starts: items 1 YARN and 2 DYE, parties 301
// SHAH MILLS and 302 D'SOUZA PRINTS. The helpers take the window as an argument because each test
// shows it itself, often after storing the bills it should find.
class ItemConsumptionEntryTest : public StoresWindowTest {
protected:
    // Types into the grid's edit box and presses Enter.
    static void Type(frmItemConsumptionEntry& f, const char* text)
    {
        // The box arrives holding its cell's present text, such as a worked-out quantity, and key
        // clicks would add to it. With an empty text this leaves just Enter on an empty box.
        f.txtGridTextBox->clear();
        QTest::keyClicks(f.txtGridTextBox, QString::fromLatin1(text));
        Enter(f.txtGridTextBox);
    }
    // Row 0 holds the headings and column 0 the line numbers, so the first cell that can be typed
    // into is 1, 1.
    static QString Cell(frmItemConsumptionEntry& f, int r, int c) { return f.MSHFlexGrid1->TextMatrix(r, c); }
    static std::pair<int, int> At(frmItemConsumptionEntry& f)
    {
        return { f.MSHFlexGrid1->Row(), f.MSHFlexGrid1->Col() };
    }
    // A left click moves the edit box to the cell; a right click asks whether to delete the cell's
    // row.
    static void ClickCell(frmItemConsumptionEntry& f, int r, int c, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(f.MSHFlexGrid1->viewport(), button, {}, f.MSHFlexGrid1->CellRect(r, c).center());
    }
    // A line written straight into the grid, as the lookups and the editor leave it.
    static void SetLine(frmItemConsumptionEntry& f, int r, const QStringList& cells)
    {
        // One more than r, since the heading row counts as a row. Rows already there are kept, so
        // lines can be set again in place.
        if (f.MSHFlexGrid1->Rows() <= r)
            f.MSHFlexGrid1->SetRows(r + 1);
        f.MSHFlexGrid1->SetTextMatrix(r, 0, QString::number(r));
        // The list starts at column 1: challan number, challan date, item code and name, party
        // code and name, cut, pics, quantity, remarks. A shorter list leaves the remaining columns
        // as they were.
        for (int c = 1; c <= cells.size(); ++c)
            f.MSHFlexGrid1->SetTextMatrix(r, c, cells[c - 1]);
    }
    // Stores a bill past the window, on a copy, so a bill made in the call can be passed and the
    // caller's own stays as it was.
    int64_t Save(ItemConsumptionBill b) { return b.SaveNew(Db()); }
    // From the new bill the window opens on to the stored ones: Refresh, after its question.
    void Browse(frmItemConsumptionEntry& f)
    {
        dialogs->Answer(MsgResult::Yes);
        Click(f.Protocol().cmd[P::Refresh]);
    }
    QString Rows() const
    {
        QString out;
        // The join shows a bill once per line, in serial and then line order; a bill without lines
        // would not appear here, which is why some tests count the tables instead.
        Statement st
            = Db().Query(QStringLiteral("SELECT m.SrNo, m.ChallanNo, t.RowNo, t.ItemCode, t.Cut, t.Pics, "
                                        "t.Qty FROM tbl_ItemConsumptionMan AS m JOIN "
                                        "tbl_ItemConsumptionTrn AS t ON t.SrNo = m.SrNo ORDER BY 1, 3"));
        while (st.Step())
            for (int i = 0; i < st.ColumnCount(); ++i)
                out += st.Column(i).ToText() + (i + 1 < st.ColumnCount() ? u'|' : u'\n');
        return out;
    }
};

// From the bill number through two lines, both lookups, the item skipped and chosen after the
// line rule refused it, to Save, by the keyboard.
TEST_F(ItemConsumptionEntryTest, ABillFromTheKeyboard)
{
    frmItemConsumptionEntry& f = Show<frmItemConsumptionEntry>();
    P& p = f.Protocol();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Item Consumption Entry"));
    ASSERT_TRUE(p.IsAddState());
    EXPECT_EQ(f.txtChallanNo->text(), QString()); // no bill to follow yet
    EXPECT_EQ(f.dtInvoiceDt->Value(), QDate(2026, 6, 15));
    // There is nothing to print until the bill has a serial; the button comes on after Save below.
    EXPECT_FALSE(f.cmdInvoice->isEnabled());
    EXPECT_EQ(State().MessageSeparator, Sep);

    f.txtChallanNo->setFocus();
    Enter(f.txtChallanNo); // an empty bill number keeps the focus
    EXPECT_EQ(Focused(), f.txtChallanNo);
    QTest::keyClicks(f.txtChallanNo, QStringLiteral("12"));
    Enter(f.txtChallanNo);
    ASSERT_EQ(Focused(), f.dtInvoiceDt->Editor());
    // Enter goes from the date straight to the first cell and passes over the remarks, which Tab
    // does stop at.
    Enter(f.dtInvoiceDt->Editor());
    ASSERT_EQ(Focused(), f.txtGridTextBox);
    EXPECT_EQ(At(f), std::make_pair(1, 1));
    Type(f, "C-1");
    Type(f, "07/05/2026"); // on past the hidden item code
    EXPECT_EQ(At(f), std::make_pair(1, int(frmItemConsumptionEntry::ColItemName)));

    // A start typed in a lookup cell opens its list on it.
    QTest::keyClicks(f.txtGridTextBox, QStringLiteral("y"));
    EXPECT_EQ(dialogs->Texts(), QStringList());
    Enter(f.txtGridTextBox);
    ASSERT_EQ(opened.last(), ItemKind);
    EXPECT_EQ(Lookup::OpeningFilter(), QStringLiteral("y"));
    // The code goes to the hidden column and the name to the visible one. The cursor then lands on
    // the party's name, past the hidden party code.
    Lookup::Deliver(ItemKind, { QStringLiteral("1"), QStringLiteral("YARN"), {} });
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColItemCode), QStringLiteral("1"));
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColItemName), QStringLiteral("YARN"));
    EXPECT_EQ(At(f), std::make_pair(1, int(frmItemConsumptionEntry::ColPartyName)));
    EXPECT_EQ(Focused(), f.txtGridTextBox);
    dialogs->Clear();
    QTest::keyClicks(f.txtGridTextBox, QStringLiteral("s"));
    EXPECT_EQ(dialogs->Texts(), QStringList());
    Enter(f.txtGridTextBox);
    ASSERT_EQ(opened.last(), PartyKind);
    EXPECT_EQ(Lookup::OpeningFilter(), QStringLiteral("s"));
    Lookup::Deliver(PartyKind, { QStringLiteral("301"), QStringLiteral("SHAH MILLS"), {} });
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColPartyCode), QStringLiteral("301"));
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColPartyName), QStringLiteral("SHAH MILLS"));
    EXPECT_EQ(At(f), std::make_pair(1, int(frmItemConsumptionEntry::ColCut)));

    // A refused number empties the box and keeps the cursor in the cell. A refused challan date
    // behaves differently: its text stays to be corrected.
    Type(f, "x");
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Please Enter A Numeric Value..."));
    EXPECT_EQ(f.txtGridTextBox->text(), QString());
    EXPECT_EQ(At(f), std::make_pair(1, int(frmItemConsumptionEntry::ColCut)));
    Type(f, "2.5");
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColCut), QStringLiteral("2.50"));
    Type(f, "4");
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColPics), QStringLiteral("4.00"));
    // 2.50 times 4.00. Cut and pics are written with two decimals, while the quantity takes the
    // plain form of the number, "10" and not "10.00".
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColQty), QStringLiteral("10"));
    EXPECT_EQ(At(f), std::make_pair(1, int(frmItemConsumptionEntry::ColQty)));
    // The box opens on the worked-out quantity, so Enter alone accepts it.
    EXPECT_EQ(f.txtGridTextBox->text(), QStringLiteral("10"));
    Enter(f.txtGridTextBox);
    dialogs->Answer(MsgResult::Yes);
    Type(f, "rush");
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Record...?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Add Record"));
    EXPECT_EQ(At(f), std::make_pair(2, 1));
    EXPECT_EQ(Cell(f, 2, 0), QStringLiteral("2"));

    // The item's list left with an empty filter: on to the party.
    Type(f, "C-2");
    // The first Enter passes the challan date, which may stay empty; the second, on the empty item
    // cell, opens the list without a filter.
    Enter(f.txtGridTextBox);
    Enter(f.txtGridTextBox);
    ASSERT_EQ(opened.last(), ItemKind);
    Lookup::Skip(ItemKind);
    EXPECT_EQ(At(f), std::make_pair(2, int(frmItemConsumptionEntry::ColPartyName)));
    EXPECT_EQ(Focused(), f.txtGridTextBox);
    Enter(f.txtGridTextBox);
    Lookup::Deliver(PartyKind, { QStringLiteral("302"), QStringLiteral("D'SOUZA PRINTS"), {} });
    Type(f, "1");
    Type(f, "3");
    Enter(f.txtGridTextBox);
    dialogs->Clear();
    Type(f, "");
    // The whole list is compared: the line is checked before the question about another record, so
    // a line that fails never gets as far as being asked about.
    ASSERT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Item Not Entered...  Row No. = 2") + Sep });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Invoice Entry"));
    EXPECT_EQ(At(f), std::make_pair(2, int(frmItemConsumptionEntry::ColRemarks)));

    // The item chosen after all, then the line ends at Save.
    ClickCell(f, 2, frmItemConsumptionEntry::ColItemName);
    Enter(f.txtGridTextBox);
    Lookup::Deliver(ItemKind, { QStringLiteral("2"), QStringLiteral("DYE"), {} });
    ClickCell(f, 2, frmItemConsumptionEntry::ColRemarks);
    // No ends the lines: the edit box goes away and the keys move on to Save.
    dialogs->Answer(MsgResult::No);
    Enter(f.txtGridTextBox);
    EXPECT_FALSE(f.txtGridTextBox->isVisible());
    ASSERT_EQ(Focused(), p.cmd[P::Save]);
    Enter(p.cmd[P::Save]);

    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_FALSE(p.IsAddState());
    EXPECT_TRUE(f.cmdInvoice->isEnabled());
    EXPECT_EQ(Focused(), p.cmd[P::New]);
    // Read back from the tables and not from the grid, so this also proves that names are found
    // again from the stored codes.
    const auto saved = ItemConsumptionBill::Load(Db(), 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ChallanNo, QStringLiteral("12"));
    EXPECT_EQ(saved->InvoiceDate, QDate(2026, 6, 15));
    ASSERT_EQ(saved->Lines.size(), 2u);
    EXPECT_EQ(saved->Lines[0].PartyChallanDate, QStringLiteral("07/05/2026"));
    EXPECT_EQ(saved->Lines[0].Qty, QStringLiteral("10"));
    EXPECT_EQ(saved->Lines[0].Remarks, QStringLiteral("rush"));
    EXPECT_EQ(saved->Lines[1].ItemName, QStringLiteral("DYE"));
    EXPECT_EQ(saved->Lines[1].PartyName, QStringLiteral("D'SOUZA PRINTS"));
    EXPECT_EQ(saved->Lines[1].Qty, QStringLiteral("3"));

    // New proposes the number after this bill's and starts at it.
    Click(p.cmd[P::New]);
    EXPECT_EQ(f.txtChallanNo->text(), QStringLiteral("13"));
    EXPECT_EQ(Focused(), f.txtChallanNo);
    // The heading row and one empty line, already numbered 1.
    EXPECT_EQ(f.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(Cell(f, 1, 0), QStringLiteral("1"));
}

// The quantity keeps its text, and only a number: "1,000" was stored as 1.0 while the cell
// showed "1,000".
TEST_F(ItemConsumptionEntryTest, AQuantityTypedIsANumberOrRefused)
{
    frmItemConsumptionEntry& f = Show<frmItemConsumptionEntry>();
    f.txtChallanNo->setText(QStringLiteral("12"));
    // The quantity of 10 agrees with 2.00 times 5.00, so a later change to it can come only from
    // what is typed.
    SetLine(f, 1, { "C-1", "", "1", "YARN", "301", "SHAH MILLS", "2.00", "5.00", "10", "" });
    f.Lines().BeginAt(1, frmItemConsumptionEntry::ColQty);
    Type(f, "1,000");
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Number : 1,000") });
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColQty), QStringLiteral("10"));
    EXPECT_EQ(At(f), std::make_pair(1, int(frmItemConsumptionEntry::ColQty)));
    // Typed without clearing the box and without Enter. The cell ends up as exactly 1000, so the
    // refused text did not stay in front of it, and Save itself takes over what is still in the
    // box.
    QTest::keyClicks(f.txtGridTextBox, QStringLiteral("1000"));
    dialogs->Clear();
    Click(f.Protocol().cmd[P::Save]);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColQty), QStringLiteral("1000"));
    // The typed 1000 is stored although cut times pics is 10: saving does not work the quantity
    // out again.
    EXPECT_EQ(Rows(), QStringLiteral("1|12|1|1|2|5|1000\n"));
}

// The party's challan date cell takes a real date or nothing: "29/02/2025" is refused at Enter in
// words naming the column, the text staying in the box with the keys; one in a cell (loaded from an
// old file) stops Save with its line.
TEST_F(ItemConsumptionEntryTest, APartyChallanDateIsADateOrRefused)
{
    frmItemConsumptionEntry& f = Show<frmItemConsumptionEntry>();
    f.txtChallanNo->setText(QStringLiteral("12"));
    SetLine(f, 1, { "C-1", "", "1", "YARN", "301", "SHAH MILLS", "2.00", "5.00", "10", "" });
    f.Lines().BeginAt(1, frmItemConsumptionEntry::ColChallanDate);
    // 2025 is not a leap year, so the text has the right shape but names no day.
    Type(f, "29/02/2025");
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Challan Date (29/02/2025)...") });
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColChallanDate), QString());
    EXPECT_EQ(At(f), std::make_pair(1, int(frmItemConsumptionEntry::ColChallanDate)));
    EXPECT_EQ(f.txtGridTextBox->text(), QStringLiteral("29/02/2025"));
    EXPECT_TRUE(f.txtGridTextBox->hasFocus());
    dialogs->Clear();
    // The refused text is still in the box, so it is replaced here and not typed after.
    f.txtGridTextBox->setText(QStringLiteral("28/02/2025"));
    Enter(f.txtGridTextBox);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColChallanDate), QStringLiteral("28/02/2025"));

    // April has 30 days. Writing to the cell directly passes by the check made at Enter, so Save
    // has to find the date on its own.
    f.MSHFlexGrid1->SetTextMatrix(1, frmItemConsumptionEntry::ColChallanDate, QStringLiteral("31/04/2026"));
    f.Lines().HideBox();
    Click(f.Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Invalid Challan Date (31/04/2026)...  Row No. = 1") + Sep);
    // The refusal comes before anything is written, so not even the bill's header is stored.
    EXPECT_EQ(Count(Db(), QStringLiteral("tbl_ItemConsumptionMan")), 0);
}

// The lines' rules first, each message with its line; the header's once the lines pass.
TEST_F(ItemConsumptionEntryTest, SaveShowsTheLineRulesBeforeTheHeaderRules)
{
    frmItemConsumptionEntry& f = Show<frmItemConsumptionEntry>();
    f.txtChallanNo->clear();
    // This date and the empty bill number are both header faults. They are present from the first
    // Save on, yet its message must not mention them.
    f.dtInvoiceDt->SetValue(QDate(2027, 4, 1));
    SetLine(f, 1, { "", "", "1", "YARN", "", "", "2.50", "4.00", "10" });
    // 1.00 times 0.00 gives 0, and a quantity of 0 counts as not entered.
    SetLine(f, 2, { "C-2", "", "", "", "301", "SHAH MILLS", "1.00", "0.00", "0" });
    Click(f.Protocol().cmd[P::Save]);
    // Messages run line by line, and within a line in a fixed order. That order matters beyond the
    // wording, since the first one decides which cell gets the keys.
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Party Challan. Not Entered...  Row No. = 1") + Sep
            + QStringLiteral("Party Not Entered...  Row No. = 1") + Sep
            + QStringLiteral("Item Not Entered...  Row No. = 2") + Sep
            + QStringLiteral("Qty Not Entered...  Row No. = 2") + Sep);
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Invoice Entry"));
    // The keys wait in the cell the first message names, its box shown for typing.
    EXPECT_EQ(At(f), std::make_pair(1, int(frmItemConsumptionEntry::ColChallanNo)));
    EXPECT_TRUE(f.txtGridTextBox->isVisible());
    EXPECT_TRUE(f.txtGridTextBox->hasFocus());

    // Both lines now pass and the header is left as it was, so the same click gets through to the
    // header's rules.
    SetLine(f, 1, { "C-1", "", "1", "YARN", "301", "SHAH MILLS", "2.50", "4.00", "10" });
    SetLine(f, 2, { "C-2", "", "2", "DYE", "301", "SHAH MILLS", "1.00", "2.00", "2" });
    Click(f.Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Date (Challan) Out Of Range...") + Sep + QStringLiteral("Bill No. Not Entered...")
            + Sep);
    EXPECT_EQ(Count(Db(), QStringLiteral("tbl_ItemConsumptionMan")), 0);
    EXPECT_TRUE(f.Protocol().IsAddState());
}

// A right click anywhere in a row asks about that row. The grid never goes below one line, because
// without one there would be no cell to type the next entry into.
TEST_F(ItemConsumptionEntryTest, DeletingALineRenumbersAndTheOnlyLineIsEmptied)
{
    frmItemConsumptionEntry& f = Show<frmItemConsumptionEntry>();
    SetLine(f, 1, { "C-1", "", "1", "YARN", "301", "SHAH MILLS", "2.50", "4.00", "10" });
    SetLine(f, 2, { "C-2", "", "2", "DYE", "301", "SHAH MILLS", "1.00", "2.00", "2" });
    dialogs->Answer(MsgResult::Yes);
    ClickCell(f, 1, frmItemConsumptionEntry::ColChallanNo, Qt::RightButton);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Delete Entire Row No. = 1 ?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Delete Current Row"));
    // Headings and one line: the second line has moved up and taken number 1, keeping its own
    // contents.
    ASSERT_EQ(f.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(Cell(f, 1, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColChallanNo), QStringLiteral("C-2"));

    dialogs->Answer(MsgResult::Yes);
    ClickCell(f, 1, frmItemConsumptionEntry::ColItemName, Qt::RightButton);
    ASSERT_EQ(f.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(Cell(f, 1, 0), QStringLiteral("1"));
    for (int c = 1; c <= frmItemConsumptionEntry::ColRemarks; ++c)
        EXPECT_EQ(Cell(f, 1, c), QString()) << c;
    // The number column and ten data columns, hidden codes included; emptying the line must not
    // disturb the columns or their headings.
    EXPECT_EQ(f.MSHFlexGrid1->Cols(), 11);
    EXPECT_EQ(
        f.MSHFlexGrid1->TextMatrix(0, frmItemConsumptionEntry::ColPartyName), QStringLiteral("PartyName"));
}

// Moving, searching and deleting walk the serials: a delete shows the bill before, or a new
// bill when the first went.
TEST_F(ItemConsumptionEntryTest, SearchMovesAndDeletesWalkTheSerials)
{
    // These become serials 1, 2 and 3. The repeated "7" makes the search ambiguous and keeps the
    // latest number below the highest.
    for (const char* number : { "7", "8", "7" })
        Save(Bill(QString::fromLatin1(number)));
    frmItemConsumptionEntry& f = Show<frmItemConsumptionEntry>();
    P& p = f.Protocol();
    EXPECT_EQ(f.txtChallanNo->text(), QStringLiteral("8")); // after the latest serial's "7"
    EXPECT_FALSE(p.cmd[P::Search]->isEnabled()); // a new bill browses nothing
    Browse(f);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    // Moves off serial 1 first; otherwise the search could do nothing and still appear to have
    // found it.
    Click(p.cmd[P::Last]);
    dialogs->AnswerInput(QStringLiteral("7"));
    Click(p.cmd[P::Search]);
    ASSERT_FALSE(dialogs->History().empty());
    EXPECT_EQ(dialogs->History().back().Prompt, QStringLiteral("Enter Bill Number :"));
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1")); // the lower of the two
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColItemName), QStringLiteral("YARN"));
    // A number that is not found leaves the bill on show where it is.
    dialogs->AnswerInput(QStringLiteral("9"));
    Click(p.cmd[P::Search]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Bill Number Does Not Exists..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Search Entry"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::None);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));

    Click(p.cmd[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("You are already on the first record..."));
    Click(p.cmd[P::Last]);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("3"));
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("You are already on the last record..."));

    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are You Sure?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Delete Current Record"));
    // Serial 3 is gone, so the one before it is shown.
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2"));
    Click(p.cmd[P::First]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f.txtSrNo->text(), QString());
    // Serial 2 is now the latest and carries number 8, so the new bill proposes 9.
    EXPECT_EQ(f.txtChallanNo->text(), QStringLiteral("9"));
    EXPECT_EQ(ItemConsumptionBill::Serials(Db()), std::vector<int64_t> { 2 });
    // Each of the three bills had one line; a single line left means the deletes took the lines
    // along with the headers.
    EXPECT_EQ(Count(Db(), QStringLiteral("tbl_ItemConsumptionTrn")), 1);
}

// With nothing stored there is no bill to move to, so the moves are silent and the new bill stays.
// The question about unsaved work depends on something having been typed.
TEST_F(ItemConsumptionEntryTest, AnEmptyTableKeepsANewBill)
{
    frmItemConsumptionEntry& f = Show<frmItemConsumptionEntry>();
    P& p = f.Protocol();
    // Called directly and not through the buttons, so the result does not hang on which of them
    // are enabled.
    p.MoveFirst();
    p.MoveLast();
    p.MovePrevious();
    p.MoveNext();
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    QTest::keyClicks(f.txtChallanNo, QStringLiteral("C-1"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Refresh]);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?") });
    // Yes gives up the typed number, but there is no stored bill to show, so the window is left on
    // a new one.
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f.txtSrNo->text(), QString());
    // Closing a new bill typed into asks too; No keeps the window.
    QTest::keyClicks(f.txtChallanNo, QStringLiteral("C-2"));
    dialogs->Answer(MsgResult::No);
    // Closes the frame around the window, as the user would, so the window has to be able to
    // refuse.
    FrameOf(&f)->close();
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
    EXPECT_TRUE(f.isVisible());
}

// A bill loaded and updated unchanged stores what was there; a line whose item is gone is asked
// for, and the refused update leaves it stored.
TEST_F(ItemConsumptionEntryTest, UpdateKeepsStoredFiguresAndNeverDropsALine)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_ItemConsumptionMan (SrNo, ChallanNo, InvoiceDate, Remarks) "
                                "VALUES (1, '9', '2026-05-10', ''), (2, '10', '2026-05-11', '')"));
    const QString line = QStringLiteral("INSERT INTO tbl_ItemConsumptionTrn (SrNo, RowNo, PartyChallanNo, "
                                        "PartyChallanDate, ItemCode, PartyCode, Cut, Pics, Qty, Remarks) "
                                        "VALUES (?, ?, 'C', '', ?, ?, ?, ?, ?, '')");
    // 2.13 times 3.33 is 7.0929 exactly, so a quantity rounded to two decimals on its way through
    // the grid would show up as a change.
    Db().Execute(line, 1, 1, Yarn, Shah, 2.13, 3.33, 7.0929);
    Db().Execute(line, 2, 1, Yarn, Shah, 1.0, 1.0, 1.0);
    Db().Execute(line, 2, 2, Dye, Shah, 1.0, 2.0, 2.0);
    Db().Execute(QStringLiteral("DELETE FROM tbl_ItemMaster WHERE Code = ?"), Dye);
    const QString before = Rows();

    frmItemConsumptionEntry& f = Show<frmItemConsumptionEntry>();
    P& p = f.Protocol();
    Browse(f);
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColCut), QStringLiteral("2.13"));
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColPics), QStringLiteral("3.33"));
    EXPECT_EQ(Cell(f, 1, frmItemConsumptionEntry::ColQty), QStringLiteral("7.0929"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are You Sure?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Update Current Record"));
    EXPECT_EQ(Rows(), before);
    // Compares the stored numbers themselves, where Rows compares only their text.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_ItemConsumptionTrn WHERE SrNo = 1 AND Cut = ? "
                                   "AND Pics = ? AND Qty = ?"),
                2.13, 3.33, 7.0929)
            .ToInt(),
        1);

    Click(p.cmd[P::Next]);
    // The code survives but the name is empty, and it is the missing name that the line rule goes
    // by.
    EXPECT_EQ(Cell(f, 2, frmItemConsumptionEntry::ColItemCode), QStringLiteral("2"));
    EXPECT_EQ(Cell(f, 2, frmItemConsumptionEntry::ColItemName), QString());
    dialogs->Clear();
    Click(p.cmd[P::Update]);
    // The rule's message is the only one: an update that fails its rules is refused before "Are
    // You Sure?" is asked.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Item Not Entered...  Row No. = 2") + Sep });
    EXPECT_EQ(Rows(), before);
}

// "Read" access: nothing is written, printing and the reports stay.
TEST_F(ItemConsumptionEntryTest, ReadAccessRefusesEveryWriteButPrints)
{
    Save(Bill(QStringLiteral("5")));
    frmItemConsumptionEntry& f = Show<frmItemConsumptionEntry>();
    P& p = f.Protocol();
    Browse(f);
    // Set once the window is already open, so the right has to be looked up at each click. The
    // bill above is stored beforehand and directly.
    State().Company.AccessRight = CompanyRights::Level::Read;
    for (int button : { P::Update, P::Delete }) {
        dialogs->Clear();
        Click(p.cmd[size_t(button)]);
        // The single text shows that access is tested before the confirming question.
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") })
            << button;
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Invoice Entry"));
    }
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));

    Click(f.cmdInvoice);
    const ReportControl& c = f.CrystalReport1.Control;
    // Limits the report to the bill on show, by its serial and not by its number, which may be
    // repeated.
    EXPECT_EQ(c.SelectionFormula, QStringLiteral("{qry_ItemConsumptionReports.SrNo}=1"));
    EXPECT_EQ(c.Formula(0), QStringLiteral("Title='TEST COMPANY'"));
    EXPECT_TRUE(c.ReportFileName.endsWith(QStringLiteral("RPTFILES/139.rpt")))
        << c.ReportFileName.toStdString();
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    EXPECT_EQ(ReportViewer::OpenPreviews().front()->windowTitle(),
        QStringLiteral("Item Consumption Entry ( ") + QFileInfo(c.ReportFileName).fileName()
            + QStringLiteral(" )"));
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("Bill No. : 5"))) << PreviewText().toStdString();
    ClosePreviews();

    Click(p.cmd[P::Reports]);
    ASSERT_TRUE(Forms::IsLoaded<frmItemConsumptionReports>());
    EXPECT_TRUE(Forms::Get<frmItemConsumptionReports>().isVisible());

    Click(p.cmd[P::New]);
    // A complete line, and New has proposed a number after 5, so only the access right is left to
    // stop this Save.
    SetLine(f, 1, { "C-1", "", "1", "YARN", "301", "SHAH MILLS", "2.50", "4.00", "10" });
    dialogs->Clear();
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    EXPECT_EQ(Count(Db(), QStringLiteral("tbl_ItemConsumptionMan")), 1);
    EXPECT_EQ(Count(Db(), QStringLiteral("tbl_ItemConsumptionTrn")), 1);
}

// Tab from the bill number walks the date and the remarks into the lines, never back to the date.
TEST_F(ItemConsumptionEntryTest, TabWalksTheHeaderIntoTheLines)
{
    frmItemConsumptionEntry& f = Show<frmItemConsumptionEntry>();
    f.txtChallanNo->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("MSHFlexGrid1")), "txtChallanNo dtInvoiceDt txtRemarks MSHFlexGrid1");
}

// Tab leaves the lines, from the grid or while typing a line, for the buttons; Shift+Tab goes
// back to the remarks.
TEST_F(ItemConsumptionEntryTest, TabLeavesTheLinesForTheButtons)
{
    frmItemConsumptionEntry& f = Show<frmItemConsumptionEntry>();
    P& p = f.Protocol();
    f.txtChallanNo->setFocus();
    EXPECT_EQ(
        TabWalk(QStringLiteral("cmdExit")), "txtChallanNo dtInvoiceDt txtRemarks MSHFlexGrid1 cmd cmdExit");
    f.MSHFlexGrid1->setFocus();
    QTest::keyClick(f.MSHFlexGrid1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), p.cmd[P::Save]);

    f.Lines().BeginAt(1, frmItemConsumptionEntry::ColChallanNo);
    QTest::keyClicks(f.txtGridTextBox, QStringLiteral("C-1"));
    QTest::keyClick(f.txtGridTextBox, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), p.cmd[P::Save]);
    // The first Tab moved the keys to Save; they are put back in the box so that the way backwards
    // starts from a line.
    f.txtGridTextBox->setFocus();
    QTest::keyClick(f.txtGridTextBox, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.txtRemarks);
}

} // namespace
