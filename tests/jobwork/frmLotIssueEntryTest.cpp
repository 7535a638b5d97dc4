#include "jobwork/frmLotIssueEntry.h"

#include "IssueTestData.h"
#include "LotEntryWindowTest.h"
#include "TestFixtures.h"
#include "common/Lookup.h"
#include "db/ProgramState.h"
#include "jobwork/RegisterJobworkWindows.h"
#include "jobwork/frmInvoiceLotIssue.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace LotTestData;
using namespace IssueTestData;
using P = MasterFormProtocol;

const char* const PartyKind = "LotIssueEntryPartyName";
const char* const LotIssueEntryItemKind = "LotIssueItemName";
const char* const LotIssueEntryLotKind = "LotIssueJbwkLotNo";
const char* const LotIssueEntryTitle = "Lot Issue Register Entry";
const char* const LotIssueEntryLock
    = "Cannot Change. This Lot No. Has Already Been Entered In Lot Received Entry...";

using frmRacedLotIssue = RacedForm<frmLotIssueEntry>;

class LotIssueEntryTest : public LotEntryWindowTest<frmLotIssueEntry> {
protected:
    void SetUp() override
    {
        LotEntryWindowTest::SetUp();
        itemList = QString::fromLatin1(LotIssueEntryItemKind);
        AddParty(Db(), 301, QStringLiteral("SHREE PROCESSORS"));
        AddParty(Db(), 101, QStringLiteral("SHAH FABRICS"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        AddItem(Db(), 2, QStringLiteral("GREY CAMBRIC"));
    }
    void TearDown() override
    {
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        LotEntryWindowTest::TearDown();
    }
    void ChooseParty() override
    {
        Lookup::Deliver(QString::fromLatin1(PartyKind),
            { QStringLiteral("301"), QStringLiteral("SHREE PROCESSORS"), {} });
    }
    // The lot list's row of a round, as the list shows it.
    void ChooseLot(const char* lot, const char* palti)
    {
        Lookup::Choice c { {}, QString::fromLatin1(lot), {} };
        c.Columns.insert(QStringLiteral("LotNo"), Value(QString::fromLatin1(lot)));
        c.Columns.insert(QStringLiteral("ItemCode"), Value(int64_t(2)));
        c.Columns.insert(QStringLiteral("ItemName"), Value(QStringLiteral("GREY CAMBRIC")));
        c.Columns.insert(QStringLiteral("P"), Value(QString::fromLatin1(palti)));
        Lookup::Deliver(QString::fromLatin1(LotIssueEntryLotKind), c);
    }
    // A line's cells after its number.
    QStringList Row(int r) const
    {
        QStringList cells;
        for (int c = 1; c < form_->MSHFlexGrid1->Cols(); ++c)
            cells << Cell(r, c);
        return cells;
    }
    QStringList Tables() override { return TableRows({ "tbl_LotIssueMan", "tbl_LotIssueTrn" }); }
    QString IssuedLines()
    {
        return QueryRows(Db(),
            QStringLiteral(
                "SELECT SrNo, RowNo, ItemCode, LotNo, Cut, Mtrs, DesignNo, Amount, LotPaltiNo FROM "
                "tbl_LotIssueTrn ORDER BY SrNo, RowNo"),
            u':')
            .join(u' ');
    }
};

TEST_F(LotIssueEntryTest, AChallanFromTheKeyboard)
{
    AddIssue(Db(), 1, 101, {}, QStringLiteral("12"));
    frmLotIssueEntry* f = Open();
    P& p = f->Protocol();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Lot Issue Entry"));
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("13"));
    EXPECT_EQ(f->dtChallanDt->Value(), QDate(2026, 6, 15));
    EnterThroughTheHead(QString(), PartyKind);
    // The remarks are the next box; Enter there goes on into the lines.
    ASSERT_TRUE(f->txtRemarks->hasFocus());
    QTest::keyClick(f->txtRemarks, Qt::Key_Return);
    EXPECT_TRUE(f->txtGridTextBox->hasFocus());
    EXPECT_EQ(Col(), frmLotIssueEntry::ColItemName);

    ChooseItem();
    EXPECT_EQ(Col(), frmLotIssueEntry::ColLotNo);
    Type(QStringLiteral("100"));
    EXPECT_EQ(f->txtLotPaltiNo->text(), QStringLiteral("1"));
    Type(QStringLiteral("10.5"));
    Type(QStringLiteral("0")); // no pieces: the box empties and stays
    EXPECT_EQ(Col(), frmLotIssueEntry::ColPics);
    EXPECT_EQ(f->txtGridTextBox->text(), QString());
    Type(QStringLiteral("5"));
    Type(QStringLiteral("D1"));
    Type(QStringLiteral("12.5"));
    EXPECT_EQ(Col(), frmLotIssueEntry::ColAmount);
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("62.50"));
    Type(QStringLiteral("60")); // typed over pieces x rate, past the palti
    EXPECT_EQ(Col(), frmLotIssueEntry::ColRemarks);
    dialogs->Answer(MsgResult::Yes);
    Type(QStringLiteral("first"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Record...?"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 1);

    // The next line carries item, design and rate, and proposes the next lot number; its amount
    // follows the carried rate (no pieces yet).
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(Col(), frmLotIssueEntry::ColItemName);
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("GREY POPLIN"));
    EXPECT_EQ(Row(2), (QStringList { "1", "GREY POPLIN", "101", "", "", "D1", "12.50", "0.00", "", "" }));
    Enter();
    Lookup::Skip(QString::fromLatin1(LotIssueEntryItemKind));
    EXPECT_EQ(Col(), frmLotIssueEntry::ColLotNo);
    Enter();
    EXPECT_EQ(Cell(2, frmLotIssueEntry::ColLotPaltiNo), QStringLiteral("1"));
    Type(QStringLiteral("12"));
    Type(QStringLiteral("7"));
    EXPECT_EQ(f->txtGridTextBox->text(), QString()); // the design number is typed afresh
    Type(QStringLiteral("D2"));
    Enter(); // the carried rate
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("87.50"));
    EndTheLinesOnSave("22.5", "12.00", "147.50");

    SaveWithEnter("2");
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral("SELECT ChallanNo, ChallanDate, PartyCode, TotalTakas, TotalMtrs, TotalAmt "
                                 "FROM tbl_LotIssueMan WHERE SrNo = 2")),
        QStringList { "13|2026-06-15|301|22.5|12|1475000" });
    EXPECT_EQ(IssuedLines(), QStringLiteral("2:1:1:100:10.5:5:D1:600000:1 2:2:1:101:12:7:D2:875000:1"));

    Click(p.cmd[P::New]);
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("14"));
    EXPECT_TRUE(f->txtChallanNo->hasFocus());
}

TEST_F(LotIssueEntryTest, PaltiOfATypedLotAndOfOneFromTheList)
{
    // Lot 100 was issued before and stands in the register at palti 3; 300 never went out.
    AddInChallan(Db(), 1, 101, { { QStringLiteral("100"), 3, 10 }, { QStringLiteral("300"), 3, 10 } });
    AddIssue(Db(), 1, 301, { { QStringLiteral("100"), 1, 5 }, { QStringLiteral("400"), 1, 5 } });
    frmLotIssueEntry* f = Open();
    // No party yet: Enter in an empty lot number lists nothing.
    f->Lines().BeginAt(1, frmLotIssueEntry::ColLotNo);
    Enter();
    EXPECT_EQ(opened, QStringList());
    EXPECT_EQ(Col(), frmLotIssueEntry::ColCut);

    ChooseParty();
    struct Case {
        const char* lot;
        bool listed; // chosen from the lot list, else typed
        const char* palti; // the cell before
        const char* expected;
    };
    const std::vector<Case> cases = {
        { "100", false, "", "4" }, { "300", true, "", "1" }, { "100", true, "", "4" },
        { "400", false, "2", "2" }, // issued, absent from the register: the cell stays
    };
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        FillLine(row, "", c.palti, "5");
        f->Lines().BeginAt(row, frmLotIssueEntry::ColLotNo);
        opened.clear();
        if (c.listed) {
            Enter();
            EXPECT_EQ(opened, QStringList { LotIssueEntryLotKind }) << row;
            EXPECT_EQ(Col(), frmLotIssueEntry::ColLotNo) << row;
            ChooseLot(c.lot, "3");
            EXPECT_EQ(Cell(row, frmLotIssueEntry::ColItemName), QStringLiteral("GREY CAMBRIC")) << row;
            EXPECT_EQ(Cell(row, frmLotIssueEntry::ColItemCode), QStringLiteral("2")) << row;
        } else {
            // Typed over the empty cell: taken as typed, the list opened on it for a choice.
            Type(QString::fromLatin1(c.lot));
            EXPECT_EQ(opened, QStringList { LotIssueEntryLotKind }) << row;
            EXPECT_EQ(Lookup::OpeningFilter(), QString::fromLatin1(c.lot)) << row;
        }
        EXPECT_EQ(Cell(row, frmLotIssueEntry::ColLotNo), QString::fromLatin1(c.lot)) << row;
        EXPECT_EQ(Col(), frmLotIssueEntry::ColCut) << row;
        EXPECT_EQ(Cell(row, frmLotIssueEntry::ColLotPaltiNo), QString::fromLatin1(c.expected)) << row;
        EXPECT_EQ(f->txtLotPaltiNo->text(), QString::fromLatin1(c.expected)) << row;
    }
    EXPECT_EQ(dialogs->Texts(), QStringList());
}

// A stored line's round is its own: Enter through its lot number keeps the palti it was issued
// under, 2, though the register has gone on to round 3 (it was numbered afresh as round 4, and
// Update stored that); another lot number typed takes that lot's round, and the line's own lot
// number typed again brings its own back.
TEST_F(LotIssueEntryTest, AStoredLineKeepsItsRoundWhenItsLotNumberIsEnteredAgain)
{
    AddInChallan(Db(), 1, 101, { { QStringLiteral("100"), 3, 10 } });
    AddIssue(Db(), 1, 301, { { QStringLiteral("100"), 2, 5 } }); // the register has gone on to round 3
    frmLotIssueEntry* f = Open();
    f->FindRecordFromOnLine(QStringLiteral("1"));
    ASSERT_EQ(Cell(1, frmLotIssueEntry::ColLotPaltiNo), QStringLiteral("2"));
    f->Lines().BeginAt(1, frmLotIssueEntry::ColLotNo);
    Enter();
    EXPECT_EQ(Cell(1, frmLotIssueEntry::ColLotPaltiNo), QStringLiteral("2"));
    EXPECT_EQ(f->txtLotPaltiNo->text(), QStringLiteral("2"));
    f->Lines().BeginAt(1, frmLotIssueEntry::ColLotNo);
    f->txtGridTextBox->selectAll();
    Type(QStringLiteral("900"));
    EXPECT_EQ(Cell(1, frmLotIssueEntry::ColLotPaltiNo), QStringLiteral("1"));
    f->Lines().BeginAt(1, frmLotIssueEntry::ColLotNo);
    f->txtGridTextBox->selectAll();
    Type(QStringLiteral("100"));
    EXPECT_EQ(Cell(1, frmLotIssueEntry::ColLotPaltiNo), QStringLiteral("2"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    EXPECT_EQ(QueryRows(Db(), QStringLiteral("SELECT LotNo, LotPaltiNo FROM tbl_LotIssueTrn")),
        QStringList { "100|2" });
}

// Enter on the lot number: over an empty cell with a party chosen, the lot list opens on the lots
// that begin with what was typed (a lot typed is taken meanwhile, and the list's choice replaces
// it: "10" typed for lot 107); with nothing typed it waits there for the choice. A held cell, or
// no party, takes what the box holds and opens nothing.
TEST_F(LotIssueEntryTest, TheLotListOpensOverAnEmptyCellOnWhatWasTyped)
{
    using C = frmLotIssueEntry;
    const struct {
        const char* Held; // the cell before
        const char* Typed; // the box
        bool Party;
        bool Opens;
        const char* Lot; // the cell after Enter
        int Column; // where the box stands after Enter
    } cases[] = {
        { "", "", true, true, "", C::ColLotNo },
        { "", "10", true, true, "10", C::ColCut },
        { "", "", false, false, "", C::ColCut },
        { "", "10", false, false, "10", C::ColCut },
        { "107", "", true, false, "107", C::ColCut },
        { "107", "10", true, false, "10", C::ColCut },
        { "107", "", false, false, "107", C::ColCut },
        { "107", "10", false, false, "10", C::ColCut },
    };
    frmLotIssueEntry* f = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::string("cell '") + c.Held + "' box '" + c.Typed + (c.Party ? "' party" : "' no party"));
        f->txtPartyCode->clear();
        f->txtPartyName->clear();
        if (c.Party)
            ChooseParty();
        FillLine(1, c.Held, "", "5");
        f->Lines().BeginAt(1, C::ColLotNo);
        opened.clear();
        Type(QString::fromLatin1(c.Typed));
        EXPECT_EQ(opened, c.Opens ? QStringList { LotIssueEntryLotKind } : QStringList());
        if (c.Opens) {
            EXPECT_EQ(Lookup::OpeningFilter(), QString::fromLatin1(c.Typed));
        }
        EXPECT_EQ(Cell(1, C::ColLotNo), QString::fromLatin1(c.Lot));
        EXPECT_EQ(Col(), c.Column);
        // The list's choice takes the line.
        if (c.Opens) {
            ChooseLot("107", "2");
            EXPECT_EQ(Cell(1, C::ColLotNo), QStringLiteral("107"));
            EXPECT_EQ(Col(), C::ColCut);
        }
    }
    dialogs->Answer(MsgResult::Yes);
}

TEST_F(LotIssueEntryTest, AReceivedRoundStaysIssued)
{
    // 10 pieces of lot 100 palti 1 went to 301 on challan 1; 6 came back.
    AddIssue(Db(), 1, 301, { { QStringLiteral("100"), 1, 10 }, { QStringLiteral("200"), 1, 4 } });
    AddReceipt(Db(), 1, 301, QStringLiteral("100"), 1, 6);
    auto* f = Open<frmRacedLotIssue>();
    P& p = f->Protocol();

    // An unsaved challan changes the lot freely.
    ChooseParty();
    FillLine(1, "100", "1", "5");
    f->Lines().BeginAt(1, frmLotIssueEntry::ColLotNo);
    Type(QStringLiteral("999"));
    EXPECT_EQ(dialogs->Texts(), QStringList());
    EXPECT_EQ(Cell(1, frmLotIssueEntry::ColLotNo), QStringLiteral("999"));

    dialogs->Answer(MsgResult::Yes);
    f->FindRecordFromOnLine(QStringLiteral("1"));
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    dialogs->Clear();
    f->Lines().BeginAt(1, frmLotIssueEntry::ColLotNo);
    Type(QStringLiteral("999"));
    EXPECT_EQ(dialogs->Texts(), QStringList { LotIssueEntryLock });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_EQ(dialogs->LastMessage().Title, QString::fromLatin1(LotIssueEntryTitle));
    EXPECT_EQ(Cell(1, frmLotIssueEntry::ColLotNo), QStringLiteral("100"));
    EXPECT_EQ(Col(), frmLotIssueEntry::ColLotNo);

    // Fewer pieces than came back: refused before the question; as many: updated.
    dialogs->Clear();
    f->Lines().BeginAt(1, frmLotIssueEntry::ColPics);
    Type(QStringLiteral("5"));
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QString::fromLatin1(LotIssueEntryLock) + QStringLiteral("  Row No. = 1\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Title, QString::fromLatin1(LotIssueEntryTitle));
    f->Lines().BeginAt(1, frmLotIssueEntry::ColPics);
    Type(QStringLiteral("6"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    EXPECT_EQ(IssuedLines(), QStringLiteral("1:1:1:100:0:6:D:600000:1 1:2:1:200:0:4:D:0:1"));

    // A receipt saved at another workstation after the checks: the write refuses.
    f->Lines().BeginAt(1, frmLotIssueEntry::ColPics);
    Type(QStringLiteral("7"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    f->Lines().BeginAt(1, frmLotIssueEntry::ColPics);
    Type(QStringLiteral("6"));
    f->Meanwhile = [&] { AddReceipt(Db(), 2, 301, QStringLiteral("100"), 1, 1); };
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { "Are You Sure?",
            QString::fromLatin1(LotIssueEntryLock) + QStringLiteral("  Row No. = 1\r\n\n") }));
    EXPECT_EQ(IssuedLines(), QStringLiteral("1:1:1:100:0:7:D:700000:1 1:2:1:200:0:4:D:0:1"));

    // A line leaves the grid without a question; the challan stays while its round is received.
    f->MSHFlexGrid1->setFocus();
    f->MSHFlexGrid1->SetCurrentCell(1, frmLotIssueEntry::ColItemCode);
    dialogs->Clear();
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    EXPECT_EQ(Lines(), 1);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { "Deletion Denied...\r\n" + QString::fromLatin1(LotIssueEntryLock) + "\r\n" });
    EXPECT_EQ(Count("tbl_LotIssueMan"), 1);

    // Another challan of the party issues what came back: the first may go, and a new one shows.
    AddIssue(Db(), 2, 301, { { QStringLiteral("100"), 1, 7 } });
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Delete Current Record"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("1")); // after "LI2"
    EXPECT_EQ(Count("tbl_LotIssueTrn"), 1);
}

TEST_F(LotIssueEntryTest, BrowsingDeletingDrillDownPrintAndReadAccess)
{
    for (int64_t sr : { 1, 2, 3 })
        AddIssue(Db(), sr, 301, { { QStringLiteral("L%1").arg(sr), 1, 5 } });
    frmLotIssueEntry* f = Open();
    P& p = f->Protocol();
    // Printing a new challan is refused by the print window itself.
    Click(f->cmdInvoice);
    EXPECT_TRUE(
        dialogs->LastMessage().Text.startsWith(QStringLiteral("Cannot Enter Blank Serial Numbers...")));

    f->FindRecordFromOnLine(QStringLiteral("3"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("3"));
    dialogs->Clear();
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "You are already on the last record..." });
    EXPECT_EQ(dialogs->LastMessage().Title, QString());
    // Deleting any but the first shows the one before; the first, a new challan.
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    Click(p.cmd[P::First]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(LotChallan::Serials(Db(), LotIssueChallan::Issue), std::vector<Value> { Value(2) });

    // A drill-down to a deleted serial leaves the window as it was; to a stored one, shows it.
    ExpectNoSuchSerial("3", QString::fromLatin1(LotIssueEntryTitle));
    EXPECT_TRUE(p.IsAddState());
    f->FindRecordFromOnLine(QStringLiteral("2"));
    EXPECT_EQ(dialogs->Texts().size(), 1); // the proposed challan number was not typed
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtPartyName->text(), QStringLiteral("SHREE PROCESSORS"));
    EXPECT_EQ(
        Row(1), (QStringList { "1", "GREY POPLIN", "L2", "0.00", "5.00", "D", "10.00", "0.00", "1", "" }));

    // Print: the lot issue print previews the shown challan.
    Click(f->cmdInvoice);
    const auto& print = Forms::Get<frmInvoiceLotIssue>();
    EXPECT_EQ(print.txtFrom->text(), QStringLiteral("2"));
    EXPECT_EQ(print.txtTo->text(), QStringLiteral("2"));
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    EXPECT_TRUE(ReportViewer::OpenPreviews().front()->Pages()->ToText().contains(QStringLiteral("L2")));

    ExpectReportsAndSearchShow("frmLotIssueEntryReports");

    // Read access: nothing is written, also after a drill-down.
    ExpectWritesRefusedWithReadAccess(
        [this] { FillLine(1, "300", "1", "5"); }, [f] { f->FindRecordFromOnLine(QStringLiteral("2")); });
    EXPECT_EQ(Count("tbl_LotIssueMan"), 1);
}

TEST_F(LotIssueEntryTest, AFailureHalfWayLeavesTheTablesAsTheyWere)
{
    AddIssue(Db(), 1, 301, { { QStringLiteral("100"), 1, 5 }, { QStringLiteral("101"), 1, 5 } });
    Open();
    ExpectSaveUpdateAndDeleteFailHalfWay("tbl_LotIssueTrn");
}

// Every column of the header and its lines as a save and then an update store them.
// A cut typed over a line's and left by Tab is the line's, formatted as Enter would, and Update
// stores what the line shows (5.009 showed and 5.0 was stored).
TEST_F(LotIssueEntryTest, ACutLeftByTabIsStored)
{
    AddIssue(Db(), 1, 301, { { QStringLiteral("L1"), 1, 5 } });
    frmLotIssueEntry* f = Open();
    P& p = f->Protocol();
    f->FindRecordFromOnLine(QStringLiteral("1"));
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    const int cut = frmLotIssueEntry::ColCut;
    QTest::mouseClick(
        f->MSHFlexGrid1->viewport(), Qt::LeftButton, {}, f->MSHFlexGrid1->CellRect(1, cut).center());
    ASSERT_TRUE(f->txtGridTextBox->hasFocus());
    QTest::keyClicks(f->txtGridTextBox, QStringLiteral("5.019")); // the third place refused
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Tab);
    EXPECT_FALSE(f->txtGridTextBox->hasFocus());
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("5.01"));
    EXPECT_EQ(Cell(1, cut), QStringLiteral("5.01"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure?") });
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Cut FROM tbl_LotIssueTrn")).ToDouble(), 5.01);
}

TEST_F(LotIssueEntryTest, TheRowsOfASaveAndAnUpdate)
{
    Open();
    const auto [saved, updated] = SavedThenUpdated(
        [this] {
            FillLine(1, "300", "1", "5");
            FillLine(2, "301", "2", "6");
        },
        [this] {
            form_->txtRemarks->setText(QStringLiteral("changed"));
            FillLine(2, "302", "1", "7");
            FillLine(3, "303", "1", "8");
        });
    EXPECT_EQ(saved,
        (QStringList { "tbl_LotIssueMan:", "1|CH-7|2026-06-12|301|by hand|2|11|1100000",
            "tbl_LotIssueTrn:", "1|1|1|300|1|5|5|D|10|500000|1|", "1|2|1|301|1|6|6|D|10|600000|2|" }));
    EXPECT_EQ(updated,
        (QStringList { "tbl_LotIssueMan:", "1|CH-7|2026-06-12|301|changed|3|20|2000000",
            "tbl_LotIssueTrn:", "1|1|1|300|1|5|5|D|10|500000|1|", "1|2|1|302|1|7|7|D|10|700000|1|",
            "1|3|1|303|1|8|8|D|10|800000|1|" }));
}

// The challan the checks passed is the one written: lines changed after the checks are neither
// checked again inside the write nor stored, on a save as on an update.
TEST_F(LotIssueEntryTest, TheChallanCheckedIsTheChallanWritten)
{
    auto* f = Open<frmRacedLotIssue>();
    P& p = f->Protocol();
    f->txtChallanNo->setText(QStringLiteral("CH-1"));
    ChooseParty();
    FillLine(1, "300", "1", "5");
    f->Meanwhile = [this] { FillLine(1, "300", "1", "0"); };
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts(), QStringList());
    EXPECT_EQ(IssuedLines(), QStringLiteral("1:1:1:300:1:5:D:500000:1"));

    FillLine(1, "300", "1", "7");
    f->Meanwhile = [this] { FillLine(1, "", "1", "8"); };
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    EXPECT_EQ(IssuedLines(), QStringLiteral("1:1:1:300:1:7:D:700000:1"));
}

TEST_F(LotIssueEntryTest, RegisteredByName)
{
    ExpectOpenedByName(RegisterJobworkWindows, "frmLotIssueEntry");
}

} // namespace
