/*
 * Types and clicks through the window that records returned lots, then compares its grid, its
 * messages and the stored rows. The fixture supplies one party and one item, hands over the party
 * choice through Lookup, and can fill a grid line directly where typing is not the point. Lots
 * received and dispatched are written to the tables first, because the window works out a lot's
 * palti and its refusals from them. Answers to questions are queued on the dialogs object before
 * the step that asks.
 */
#include "lotregister/frmDygIIFmt1LotRegisterInReturnEntry.h"

#include "LotEntryWindowTest.h"
#include "LotTestData.h"
#include "TabWalk.h"
#include "TestFixtures.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace LotTestData;
using P = MasterFormProtocol;

// The kinds under which a lookup choice reaches this window. The strings are shorter than the
// constants' names, so copy the string, not the name, when another test needs it.
const QString DygIIFmt1LotRegisterInReturnEntryPartyKind
    = QStringLiteral("DygIIFmt1LotInReturnEntryPartyName");
const QString DygIIFmt1LotRegisterInReturnEntryItemKind = QStringLiteral("DygIIFmt1LotInReturnEntryItemName");
// Title of the messages about grid lines. The in-use message of the lot number is titled "Lot No."
// instead, and the window's own caption is worded differently again.
const QString DygIIFmt1LotRegisterInReturnEntryTitle = QStringLiteral("Lot Register (In-Coming) Entry");

using frmRacedLotInReturn = RacedForm<frmDygIIFmt1LotRegisterInReturnEntry>;

// The helpers that touch the grid go through form_, so a test has to call Open() before FillLine.
class LotInReturnEntryTest : public LotEntryWindowTest<frmDygIIFmt1LotRegisterInReturnEntry> {
protected:
    // The base set-up comes first because the rows below go in through Db(). Party 101 and item 1
    // are the codes that ChooseParty and FillLine use, so they have to change together.
    void SetUp() override
    {
        LotEntryWindowTest::SetUp();
        itemList = DygIIFmt1LotRegisterInReturnEntryItemKind;
        AddParty(Db(), 101, QStringLiteral("SHAH FABRICS"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
    }
    // Delivers the party as one picked row: code, name and an empty third value. The code must be
    // that of the party stored in SetUp.
    void ChooseParty() override
    {
        Lookup::Deliver(DygIIFmt1LotRegisterInReturnEntryPartyKind,
            { QStringLiteral("101"), QStringLiteral("SHAH FABRICS"), {} });
    }
    // A line typed from its item to its remarks; No to another line.
    void TypeLine(const char* lot, const char* mtrs = "10")
    {
        ChooseItem();
        Type(QString::fromLatin1(lot));
        for (const QString& text : { QStringLiteral("2"), QString::fromLatin1(mtrs), QStringLiteral("44"),
                 QStringLiteral("3"), QString() })
            Type(text);
        dialogs->Answer(MsgResult::No);
        Type(QString());
    }
    // Header table first, lines second. Tests slice the result by position: a caption, the header
    // row at index 1, the second caption, then the lines from index 3.
    QStringList Tables() override
    {
        return TableRows({ "tbl_DygIIFmt1LotRegInReturnMan", "tbl_DygIIFmt1LotRegInReturnTrn" });
    }
    // Writes the cells directly, so the checks made on typing do not run and no palti is worked
    // out: the caller gives it. The amount is a fixed 30.00, that is 10.00 metres at 3.00.
    void FillLine(int row, const char* lot, const char* palti)
    {
        FlexGrid* g = form_->MSHFlexGrid1;
        if (g->Rows() <= row)
            g->SetRows(row + 1);
        // One value for each column, in the order of the titles checked in AReturnFromTheKeyboard;
        // the first is the line's own number and the last the remarks.
        const QStringList cells { QString::number(row), "1", "GREY POPLIN", lot, "2", "10.00", "44", "3.00",
            "30.00", palti, "" };
        for (int c = 0; c < cells.size(); ++c)
            g->SetTextMatrix(row, c, cells[c]);
    }
};

// Follows two lines from the first key to the stored rows. Each step leaves the cursor where the
// next one types, so a step put in or taken out shifts what follows.
TEST_F(LotInReturnEntryTest, AReturnFromTheKeyboard)
{
    frmDygIIFmt1LotRegisterInReturnEntry* f = Open();
    P& p = f->Protocol();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Lot Register (In) Return Entry"));
    const QStringList titles { "", "Code", "Item Name", "Lot No.", "Takas", "Mtrs", "Width", "Rate", "Amount",
        "LotPaltiNo", "Remarks" };
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(Cell(0, c), titles[c]) << c;
    EXPECT_FALSE(p.cmd[P::Reports]->isEnabled());
    EXPECT_FALSE(p.cmd[P::Search]->isEnabled());

    // Enters the head with challan number R-9 and the party's lookup; the cursor must then stand
    // in the item column of the first line.
    EnterThroughTheHead(QStringLiteral("R-9"), DygIIFmt1LotRegisterInReturnEntryPartyKind);
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInReturnEntry::ColItemName);

    // No lot number is proposed, even with lines stored.
    AddInChallan(Db(), 1, 101, { { QStringLiteral("100"), 3, 5 } });
    ChooseItem();
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInReturnEntry::ColLotNo);
    EXPECT_EQ(f->txtGridTextBox->text(), QString());
    // The lot's first return: palti 1, although its in round is the third.
    Type(QStringLiteral("100"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInReturnEntry::ColLotPaltiNo), QStringLiteral("1"));
    // The palti worked out for the lot goes into its own box as well as into the grid cell.
    EXPECT_EQ(f->txtLotPaltiNo->text(), QStringLiteral("1"));
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInReturnEntry::ColTakas);
    // A text that is no number is refused and the cursor stays on the takas, so the next value
    // typed still lands there.
    Type(QStringLiteral("x"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Please Enter A Numeric Value..."));
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInReturnEntry::ColTakas);
    Type(QStringLiteral("2.5")); // takas as typed
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInReturnEntry::ColTakas), QStringLiteral("2.5"));
    Type(QString()); // metres: empty counts as 0, and 0 is taken
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInReturnEntry::ColMtrs), QStringLiteral("0.00"));
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInReturnEntry::ColWidth);
    Type(QStringLiteral("44"));
    Type(QStringLiteral("3"));
    // 0 metres at 3.00 gives 0.00. The amount is filled in but the cursor stops on it, so it can
    // be overtyped; Enter accepts it as it is.
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInReturnEntry::ColAmount), QStringLiteral("0.00"));
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInReturnEntry::ColAmount);
    Enter();
    dialogs->Answer(MsgResult::Yes);
    Type(QStringLiteral("back"));

    // The added line takes item, width and rate; no lot number.
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(Cell(2, frmDygIIFmt1LotRegisterInReturnEntry::ColItemName), QStringLiteral("GREY POPLIN"));
    EXPECT_EQ(Cell(2, frmDygIIFmt1LotRegisterInReturnEntry::ColWidth), QStringLiteral("44"));
    EXPECT_EQ(Cell(2, frmDygIIFmt1LotRegisterInReturnEntry::ColRate), QStringLiteral("3.00"));
    EXPECT_EQ(Cell(2, frmDygIIFmt1LotRegisterInReturnEntry::ColLotNo), QString());
    // Enter on the item list's empty filter closes it without a choice: no step of its own.
    Enter();
    EXPECT_FALSE(Lookup::Skip(DygIIFmt1LotRegisterInReturnEntryItemKind));
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInReturnEntry::ColItemName);
    f->Lines().BeginAt(2, frmDygIIFmt1LotRegisterInReturnEntry::ColLotNo);
    Type(QStringLiteral("200")); // not in the in register at all: palti 1
    EXPECT_EQ(Cell(2, frmDygIIFmt1LotRegisterInReturnEntry::ColLotPaltiNo), QStringLiteral("1"));
    Type(QStringLiteral("4"));
    Type(QStringLiteral("12.5"));
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInReturnEntry::ColWidth);
    // Two Enters accept the carried width 44 and rate 3.00; the amount then follows as 12.5 x 3.00
    // = 37.50.
    Enter();
    Enter();
    EXPECT_EQ(Cell(2, frmDygIIFmt1LotRegisterInReturnEntry::ColAmount), QStringLiteral("37.50"));
    // The totals over both lines: takas 2.5 + 4 = 6.5, metres 0 + 12.5 = 12.50, amount 0.00 +
    // 37.50 = 37.50.
    EndTheLinesOnSave("6.5", "12.50", "37.50");
    // No focus colour anywhere in this window.
    EXPECT_FALSE(IsHighlighted(p.cmd[P::Save]));
    EXPECT_FALSE(IsHighlighted(f->txtGridTextBox));

    SaveWithEnter("1");
    // Still just the challan put in above: the return goes to tables of its own and adds nothing
    // to the in register.
    EXPECT_EQ(Count("tbl_DygIIFmt1LotRegInMan"), 1);
    // The inner SELECT puts the lines in row order before they are joined. Numbers joined in SQL
    // keep a decimal part here, so 0 metres reads 0.0 and width 44 reads 44.0.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(LotNo || ':' || Takas || ':' || Mtrs || ':' || "
                                         "Width || ':' || LotPaltiNo, ' ') FROM (SELECT * FROM "
                                         "tbl_DygIIFmt1LotRegInReturnTrn ORDER BY RowNo)"))
                  .ToText(),
        QStringLiteral("100:2.5:0.0:44.0:1 200:4.0:12.5:44.0:1"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT ChallanNo || ':' || PartyCode FROM "
                                         "tbl_DygIIFmt1LotRegInReturnMan"))
                  .ToText(),
        QStringLiteral("R-9:101"));
}

// Lot 100 came in as palti 3 with 5 takas and already has a return. The same typed number is tried
// three times while the dispatched takas go from 0 to 2 to 5.
TEST_F(LotInReturnEntryTest, ASecondReturnWaitsForTheRoundToBeDispatched)
{
    AddInChallan(Db(), 1, 101, { { QStringLiteral("100"), 3, 5 } });
    // The return line under serial 1; the header inserted next has the same serial and the same
    // party as the in challan.
    AddReturn(Db(), 1, QStringLiteral("100"), 1, 2);
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInReturnMan (SrNo, PartyCode) VALUES (1, 101)"));
    frmDygIIFmt1LotRegisterInReturnEntry* f = Open();
    ChooseParty();
    ChooseItem();
    // The in round is untouched: in use.
    Type(QStringLiteral("100"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Lot No. Is Currently In Use..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Lot No."));
    // A refusal leaves the cursor on the lot number and the palti cell empty, so nothing of the
    // refused lot stays in the line.
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInReturnEntry::ColLotNo);
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInReturnEntry::ColLotPaltiNo), QString());
    // Partly dispatched: still in use.
    DispatchGrey(Db(), QStringLiteral("100"), 3, 2);
    dialogs->Clear();
    // 2 of the 5 takas are out, which is not enough. The messages were cleared first, so this
    // refusal is a new one.
    Type(QStringLiteral("100"));
    EXPECT_EQ(dialogs->Texts(), QStringList { "This Lot No. Is Currently In Use..." });
    // Fully dispatched: the in register's next palti.
    DispatchGrey(Db(), QStringLiteral("100"), 3, 3, 2);
    dialogs->Clear();
    // 2 + 3 = 5 takas are out and the round is finished. The in register's last palti is 3, so the
    // lot gets 4.
    Type(QStringLiteral("100"));
    EXPECT_EQ(dialogs->Texts(), QStringList());
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInReturnEntry::ColLotPaltiNo), QStringLiteral("4"));
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInReturnEntry::ColTakas);

    // A lot number twice in the grid, in another case, is refused on completing the line.
    for (const char* text : { "1", "1", "", "", "" })
        Type(QString::fromLatin1(text));
    dialogs->Answer(MsgResult::Yes);
    Type(QString());
    f->Lines().BeginAt(2, frmDygIIFmt1LotRegisterInReturnEntry::ColLotNo);
    Type(QStringLiteral("new"));
    f->MSHFlexGrid1->SetTextMatrix(
        2, frmDygIIFmt1LotRegisterInReturnEntry::ColLotNo, QStringLiteral(" NEW "));
    // Both lot cells are written past the typing checks, so that the check on completing a line is
    // the one that meets "new" and " NEW ". It takes them as equal in spite of case and
    // surrounding spaces.
    FillLine(1, "new", "1");
    f->Lines().BeginAt(2, frmDygIIFmt1LotRegisterInReturnEntry::ColRemarks);
    dialogs->Clear();
    Type(QString());
    // One message box holds the sentence twice, with two lines sharing the number.
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral(
            "This Lot No. Already Exists (In the Grid)...\r\n\nThis Lot No. Already Exists (In the "
            "Grid)...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, DygIIFmt1LotRegisterInReturnEntryTitle);
}

// Lines and whole challans follow different rules: an out line for a lot and palti locks that line
// against deletion and renumbering, but does not hold back Delete on the challan.
TEST_F(LotInReturnEntryTest, AChallanGoesWhateverItsLotsButADispatchedLineStays)
{
    AddInChallan(Db(), 1, 101, { { QStringLiteral("100"), 1, 5 } });
    frmDygIIFmt1LotRegisterInReturnEntry* f = Open();
    P& p = f->Protocol();
    ChooseParty();
    FillLine(1, "100", "1");
    FillLine(2, "101", "1");
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    DispatchGrey(Db(), QStringLiteral("100"), 1, 1);

    // The line whose lot and palti an out line names cannot leave the grid.
    dialogs->Clear();
    f->MSHFlexGrid1->setFocus();
    f->MSHFlexGrid1->SetCurrentCell(1, frmDygIIFmt1LotRegisterInReturnEntry::ColItemCode);
    // The Delete key acts on the grid's current line, so the grid needs the focus and the cell
    // must be set first.
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { "Deletion Denied...\r\n\nThis Lot No. Already Exists In Invoice Entry..." });
    EXPECT_EQ(dialogs->LastMessage().Title, DygIIFmt1LotRegisterInReturnEntryTitle);
    EXPECT_EQ(Lines(), 2);
    // Nor change its lot number.
    f->Lines().BeginAt(1, frmDygIIFmt1LotRegisterInReturnEntry::ColLotNo);
    Type(QStringLiteral("999"));
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Cannot Change. This Lot No. Has Already Been Entered In Invoice Entry..."));
    // After the refusal the cell shows the old number again, not the 999 typed.
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInReturnEntry::ColLotNo), QStringLiteral("100"));

    // Update keeps the serial.
    f->MSHFlexGrid1->setFocus();
    f->MSHFlexGrid1->SetCurrentCell(2, frmDygIIFmt1LotRegisterInReturnEntry::ColItemCode);
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    ASSERT_EQ(Lines(), 1);
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    // Lot 101 is gone from the stored lines and lot 100 is still under serial 1: the update
    // replaced the lines without taking a new serial.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(SrNo || ':' || LotNo) FROM "
                                         "tbl_DygIIFmt1LotRegInReturnTrn"))
                  .ToText(),
        QStringLiteral("1:100"));

    // The whole challan goes after the question, its dispatched lot notwithstanding.
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Delete Current Record"));
    EXPECT_EQ(Count("tbl_DygIIFmt1LotRegInReturnMan"), 0);
    EXPECT_EQ(Count("tbl_DygIIFmt1LotRegInReturnTrn"), 0);
    // After the delete the window is ready for a new entry. The in register's own line for lot 100
    // is untouched.
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(Count("tbl_DygIIFmt1LotRegInTrn"), 1);
}

TEST_F(LotInReturnEntryTest, ReadAccessAndTwoWorkstations)
{
    // A second connection to the same database file, which is what another workstation amounts to
    // here.
    const Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    auto* f = Open<frmRacedLotInReturn>();
    P& p = f->Protocol();
    ChooseParty();
    FillLine(1, "300", "1");
    // Another workstation saves its return meanwhile: both land under serials of their own.
    f->Meanwhile = [&] {
        LotInReturnChallan c;
        c.PartyCode = QStringLiteral("101");
        c.PartyName = QStringLiteral("SHAH FABRICS");
        c.Lines.push_back({ "1", "GREY POPLIN", "300", "1", "1", "", "0", "0", "1", "" });
        // Immediate takes SQLite's write lock at the start of the transaction. It has to be
        // committed before the hook ends, or the window's own save would meet that lock.
        Transaction tx(other, Transaction::Kind::Immediate);
        c.WriteNew(other);
        tx.Commit();
    };
    // The hook runs inside this click, before the window has its serial: the other return gets 1
    // and this one 2. Both name lot 300, and neither save is refused for that.
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(
        LotChallan::Serials(Db(), LotInReturnChallan::InReturn), (std::vector<Value> { Value(1), Value(2) }));

    ExpectWritesRefusedWithReadAccess([this] { FillLine(1, "301", "1"); });
    // Still the two returns from above, so the attempts made with read access stored no header.
    EXPECT_EQ(Count("tbl_DygIIFmt1LotRegInReturnMan"), 2);
}

// Every column of the header and its lines as a save and then an update store them.
TEST_F(LotInReturnEntryTest, TheRowsOfASaveAndAnUpdate)
{
    Open();
    const auto [saved, updated] = SavedThenUpdated(
        [this] {
            FillLine(1, "300", "1");
            FillLine(2, "301", "2");
        },
        [this] {
            form_->txtRemarks->setText(QStringLiteral("changed"));
            FillLine(2, "302", "1");
            FillLine(3, "303", "1");
        });
    // Amounts are stored as whole ten-thousandths: 30.00 becomes 300000. The header holds the sums
    // of two lines: 4 takas, 20 metres, 600000.
    EXPECT_EQ(saved,
        (QStringList { "tbl_DygIIFmt1LotRegInReturnMan:", "1|CH-7|2026-06-12|101|by hand|4|20|600000",
            "tbl_DygIIFmt1LotRegInReturnTrn:", "1|1|1|300|2|10|44|3|300000|1|",
            "1|2|1|301|2|10|44|3|300000|2|" }));
    // Three lines now: 6 takas, 30 metres and 3 x 300000 = 900000, with the serial and challan
    // number unchanged.
    EXPECT_EQ(updated,
        (QStringList { "tbl_DygIIFmt1LotRegInReturnMan:", "1|CH-7|2026-06-12|101|changed|6|30|900000",
            "tbl_DygIIFmt1LotRegInReturnTrn:", "1|1|1|300|2|10|44|3|300000|1|",
            "1|2|1|302|2|10|44|3|300000|1|", "1|3|1|303|2|10|44|3|300000|1|" }));
}

// Takas, width and amount are stored as typed, and shown again as stored, wherever the return is
// loaded: an Update that changes nothing writes every row as it stood, and the header's amount is
// the sum of what its lines store.
TEST_F(LotInReturnEntryTest, AReturnShowsWhatIsStoredAndAPlainUpdateKeepsIt)
{
    using C = frmDygIIFmt1LotRegisterInReturnEntry;
    frmDygIIFmt1LotRegisterInReturnEntry* f = Open();
    P& p = f->Protocol();
    f->txtChallanNo->setText(QStringLiteral("R-1"));
    f->dtChallanDt->SetValue(QDate(2026, 6, 12));
    ChooseParty();
    ChooseItem();
    // Lot, takas, metres, width, rate and amount in turn. The last overtypes the 10 x 3 = 30.00
    // worked out, with more decimals than the total box shows.
    for (const char* text : { "100", "2.5", "10", "44.5", "3", "100.456" })
        Type(QString::fromLatin1(text));
    dialogs->Answer(MsgResult::No);
    Type(QString());
    EXPECT_EQ(f->txtTotAmt->text(), QStringLiteral("100.46"));
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    const QStringList saved = Tables();
    // The header keeps 100.456 in full as 1004560, although the total box shows 100.46.
    EXPECT_EQ(saved.mid(1, 1), QStringList { "1|R-1|2026-06-12|101||2.5|10|1004560" });
    EXPECT_EQ(saved.mid(3), QStringList { "1|1|1|100|2.5|10|44.5|3|1004560|1|" });

    // Another workstation's window loads it.
    frmDygIIFmt1LotRegisterInReturnEntry other;
    other.show();
    QApplication::setActiveWindow(&other);
    dialogs->Answer(MsgResult::Yes); // leaving its new entry
    Click(other.Protocol().cmd[P::Refresh]);
    ASSERT_EQ(other.txtSrNo->text(), QStringLiteral("1"));
    QStringList shown;
    for (int c : { C::ColTakas, C::ColMtrs, C::ColWidth, C::ColRate, C::ColAmount })
        shown << other.MSHFlexGrid1->TextMatrix(1, c);
    // Metres and rate are shown with two decimals; takas, width and amount come back just as
    // stored.
    EXPECT_EQ(shown, (QStringList { "2.5", "10.00", "44.5", "3.00", "100.456" }));
    EXPECT_EQ((QStringList { other.txtTotTakas->text(), other.txtTotMtrs->text(), other.txtTotAmt->text() }),
        (QStringList { "2.5", "10.00", "100.46" }));
    dialogs->Answer(MsgResult::Yes);
    Click(other.Protocol().cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are You Sure?"));
    // Had the header been written from the rounded total box, its amount would now be 1004600
    // instead of 1004560.
    EXPECT_EQ(Tables(), saved);
}

TEST_F(LotInReturnEntryTest, RegisteredByName)
{
    ExpectOpenedByName(RegisterLotRegisterWindows, "frmDygIIFmt1LotRegisterInReturnEntry");
}

// Tab from the challan number walks the date, the party and the remarks into the lines.
TEST_F(LotInReturnEntryTest, TabWalksTheHeadIntoTheLines)
{
    frmDygIIFmt1LotRegisterInReturnEntry* f = Open();
    f->txtChallanNo->setFocus();
    // The party is reached through its lookup button, and the walk ends as soon as the grid has
    // the focus.
    EXPECT_EQ(TabWalk(QStringLiteral("MSHFlexGrid1")),
        "txtChallanNo dtChallanDt cmdGetPartyName txtRemarks MSHFlexGrid1");
}

} // namespace
