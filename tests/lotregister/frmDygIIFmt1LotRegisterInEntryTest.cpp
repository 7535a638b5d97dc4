#include "lotregister/frmDygIIFmt1LotRegisterInEntry.h"

#include "LotEntryWindowTest.h"
#include "LotTestData.h"
#include "TestFixtures.h"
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

const QString DygIIFmt1LotRegisterInEntryPartyKind = QStringLiteral("DygIIFmt1LotInEntryPartyName");
const QString DygIIFmt1LotRegisterInEntryItemKind = QStringLiteral("DygIIFmt1LotInEntryItemName");
const QString DygIIFmt1LotRegisterInEntryTitle = QStringLiteral("Lot Register (In-Coming) Entry");

using frmRacedLotIn = RacedForm<frmDygIIFmt1LotRegisterInEntry>;

class LotInEntryTest : public LotEntryWindowTest<frmDygIIFmt1LotRegisterInEntry> {
protected:
    void SetUp() override
    {
        LotEntryWindowTest::SetUp();
        itemList = DygIIFmt1LotRegisterInEntryItemKind;
        AddParty(Db(), 101, QStringLiteral("SHAH FABRICS"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        AddItem(Db(), 2, QStringLiteral("GREY CAMBRIC"));
    }
    void ChooseParty() override
    {
        Lookup::Deliver(DygIIFmt1LotRegisterInEntryPartyKind,
            { QStringLiteral("101"), QStringLiteral("SHAH FABRICS"), {} });
    }
    void StoreChallan(int64_t srNo, std::vector<Round> rounds) { AddInChallan(Db(), srNo, 101, rounds); }
    // Every row of the two in tables, to compare before and after a write that failed.
    QStringList Tables() override
    {
        return TableRows({ "tbl_DygIIFmt1LotRegInMan", "tbl_DygIIFmt1LotRegInTrn" });
    }
};

TEST_F(LotInEntryTest, AChallanFromTheKeyboard)
{
    frmDygIIFmt1LotRegisterInEntry* f = Open();
    P& p = f->Protocol();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Lot Register (In) Entry"));
    EXPECT_EQ(f->dtChallanDt->Value(), QDate(2026, 6, 15));
    EnterThroughTheHead(QStringLiteral("CH-7"), DygIIFmt1LotRegisterInEntryPartyKind);
    EXPECT_EQ(f->txtPartyName->text(), QStringLiteral("SHAH FABRICS"));
    // After the party the keys go to the next box, the remarks; Enter there into the lines.
    ASSERT_TRUE(f->txtRemarks->hasFocus());
    QTest::keyClicks(f->txtRemarks, QStringLiteral("two lots"));
    QTest::keyClick(f->txtRemarks, Qt::Key_Return);
    EXPECT_EQ(f->txtRemarks->text(), QStringLiteral("two lots"));
    EXPECT_TRUE(f->txtGridTextBox->hasFocus());
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInEntry::ColItemName);
    // A start typed in the item cell opens the item list on it, with no word.
    QTest::keyClicks(f->txtGridTextBox, QStringLiteral("COT"));
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Return);
    EXPECT_EQ(opened.last(), DygIIFmt1LotRegisterInEntryItemKind);
    EXPECT_EQ(Lookup::OpeningFilter(), QStringLiteral("COT"));
    EXPECT_EQ(dialogs->Texts(), QStringList());

    ChooseItem();
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInEntry::ColLotNo);
    EXPECT_EQ(f->txtGridTextBox->text(), QString()); // an empty register proposes nothing
    Type(QStringLiteral("100"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColLotPaltiNo), QStringLiteral("1"));
    EXPECT_EQ(f->txtLotPaltiNo->text(), QStringLiteral("1"));
    Type(QStringLiteral("10"));
    Type(QStringLiteral("0")); // Pics 0 empties the box and stays
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInEntry::ColPics);
    EXPECT_EQ(f->txtGridTextBox->text(), QString());
    Type(QStringLiteral("5"));
    Type(QStringLiteral("D1"));
    Type(QStringLiteral("12.5"));
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInEntry::ColAmount);
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("62.50"));
    Type(QStringLiteral("60")); // typed over Pics x Rate
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInEntry::ColRemarks);
    dialogs->Answer(MsgResult::Yes);
    Type(QStringLiteral("first"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Record...?"));

    // The added line carries item, the next lot number, design and rate.
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInEntry::ColItemName);
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("GREY POPLIN"));
    EXPECT_EQ(Cell(2, frmDygIIFmt1LotRegisterInEntry::ColLotNo), QStringLiteral("101"));
    EXPECT_EQ(Cell(2, frmDygIIFmt1LotRegisterInEntry::ColDesignNo), QStringLiteral("D1"));
    EXPECT_EQ(Cell(2, frmDygIIFmt1LotRegisterInEntry::ColRate), QStringLiteral("12.50"));
    EXPECT_EQ(Cell(2, frmDygIIFmt1LotRegisterInEntry::ColLotPaltiNo), QString());
    Enter();
    ASSERT_EQ(opened.last(), DygIIFmt1LotRegisterInEntryItemKind);
    Lookup::Skip(DygIIFmt1LotRegisterInEntryItemKind); // the item stays; on to the lot number
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInEntry::ColLotNo);
    Enter();
    EXPECT_EQ(Cell(2, frmDygIIFmt1LotRegisterInEntry::ColLotPaltiNo), QStringLiteral("1"));
    Type(QStringLiteral("12.5"));
    Type(QStringLiteral("7"));
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("D1")); // the carried design shows
    Enter();
    Enter(); // the carried rate
    EXPECT_EQ(Cell(2, frmDygIIFmt1LotRegisterInEntry::ColAmount), QStringLiteral("87.50"));
    EndTheLinesOnSave("22.5", "12.00", "147.50");

    SaveWithEnter("1");
    EXPECT_FALSE(p.cmd[P::Save]->isEnabled());
    Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_DygIIFmt1LotRegInMan"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetText(QStringLiteral("ChallanNo")), QStringLiteral("CH-7"));
    EXPECT_EQ(st.GetDouble(QStringLiteral("TotalTakas")), 22.5);
    EXPECT_EQ(st.GetDouble(QStringLiteral("TotalMtrs")), 12.0);
    EXPECT_EQ(st.GetMoney(QStringLiteral("TotalAmt")), Money::FromText(QStringLiteral("147.50")));
    EXPECT_EQ(Db().Scalar(QStringLiteral(
                              "SELECT group_concat(Amount / 10000.0, ' ') FROM tbl_DygIIFmt1LotRegInTrn"))
                  .ToText(),
        QStringLiteral("60.0 87.5"));

    // The next challan proposes the lot number after the latest line.
    Click(p.cmd[P::New]);
    EXPECT_TRUE(f->txtChallanNo->hasFocus());
    ChooseParty();
    ChooseItem("2", "GREY CAMBRIC");
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("102"));
}

// A stored line keeps its lot number when its item is chosen again, the same one or another, and
// Update stores it with its round: challan IN-2 with lot L15 (palti 2, nothing dispatched) was
// turned into lot "1" with palti 2, a round that does not exist. A new challan's line 1 is proposed
// the lot number after the latest challan's over an empty cell or the program's own proposal, and
// a lot number typed there stays.
TEST_F(LotInEntryTest, AStoredLineKeepsItsLotNumberWhenItsItemIsChosenAgain)
{
    StoreChallan(2, { { QStringLiteral("L15"), 2, 8 } });
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1LotRegInMan SET ChallanNo = 'IN-2' WHERE SrNo = 2"));
    frmDygIIFmt1LotRegisterInEntry* f = Open();
    P& p = f->Protocol();
    f->FindRecordFromOnLine(QStringLiteral("2"));
    for (const auto& [code, name] : { std::pair { "1", "GREY POPLIN" }, { "2", "GREY CAMBRIC" } }) {
        f->Lines().BeginAt(1, frmDygIIFmt1LotRegisterInEntry::ColItemName);
        ChooseItem(code, name);
        EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColLotNo), QStringLiteral("L15")) << name;
        EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColLotPaltiNo), QStringLiteral("2")) << name;
    }
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral("SELECT ItemCode, LotNo, LotPaltiNo FROM tbl_DygIIFmt1LotRegInTrn "
                                 "WHERE SrNo = 2")),
        QStringList { "2|L15|2" });

    // A new challan: the proposal over an empty cell, again over its own; a typed number stays.
    Click(p.cmd[P::New]);
    ChooseParty();
    ChooseItem();
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColLotNo), QStringLiteral("1"));
    f->Lines().BeginAt(1, frmDygIIFmt1LotRegisterInEntry::ColItemName);
    ChooseItem("2", "GREY CAMBRIC");
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColLotNo), QStringLiteral("1"));
    f->Lines().BeginAt(1, frmDygIIFmt1LotRegisterInEntry::ColLotNo);
    f->txtGridTextBox->selectAll();
    Type(QStringLiteral("A7"));
    ASSERT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColLotNo), QStringLiteral("A7"));
    f->Lines().BeginAt(1, frmDygIIFmt1LotRegisterInEntry::ColItemName);
    ChooseItem();
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColLotNo), QStringLiteral("A7"));
}

// Pieces and cut are counts: typed below 0 they are refused at the end of the line and by Save,
// named with their line, and nothing is stored.
TEST_F(LotInEntryTest, NegativePiecesAreRefusedNotStored)
{
    frmDygIIFmt1LotRegisterInEntry* f = Open();
    P& p = f->Protocol();
    EnterThroughTheHead(QStringLiteral("CH-7"), DygIIFmt1LotRegisterInEntryPartyKind);
    ChooseItem();
    Type(QStringLiteral("100"));
    Type(QStringLiteral("10"));
    Type(QStringLiteral("-5"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColPics), QStringLiteral("-5.00")); // shown as typed
    Type(QStringLiteral("D1"));
    Type(QStringLiteral("12.5"));
    Type(QStringLiteral("62.5"));
    dialogs->Clear();
    Type(QStringLiteral("first"));
    const QString refused = QStringLiteral("Pics Cannot Be Negative...  Row No. = 1\r\n\n");
    EXPECT_EQ(dialogs->Texts(), QStringList { refused });
    EXPECT_EQ(dialogs->LastMessage().Title, DygIIFmt1LotRegisterInEntryTitle);
    dialogs->Clear();
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts(), QStringList { refused });
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(Count("tbl_DygIIFmt1LotRegInTrn"), 0);
    // Cut too; corrected, the challan is stored.
    f->MSHFlexGrid1->SetTextMatrix(1, frmDygIIFmt1LotRegisterInEntry::ColCut, QStringLiteral("-1"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Cut Cannot Be Negative...  Row No. = 1\r\n\n") + refused);
    f->MSHFlexGrid1->SetTextMatrix(1, frmDygIIFmt1LotRegisterInEntry::ColCut, QStringLiteral("1"));
    f->MSHFlexGrid1->SetTextMatrix(1, frmDygIIFmt1LotRegisterInEntry::ColPics, QStringLiteral("5.00"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Mtrs FROM tbl_DygIIFmt1LotRegInTrn")).ToDouble(), 5.0);
}

TEST_F(LotInEntryTest, ALotNumberInUseOrHeldIsRefused)
{
    StoreChallan(1, { { QStringLiteral("100"), 1, 5 }, { QStringLiteral("200"), 1, 5 } });
    DispatchGrey(Db(), QStringLiteral("200"), 1, 5);
    frmDygIIFmt1LotRegisterInEntry* f = Open();
    ChooseParty();
    ChooseItem();
    Type(QStringLiteral("100"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Lot No. Is Currently In Use..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Lot No."));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInEntry::ColLotNo);
    EXPECT_EQ(f->txtLotPaltiNo->text(), QString());

    // Fully dispatched: the next palti shows, and completing the line refuses the lot number.
    dialogs->Clear();
    Type(QStringLiteral("200"));
    EXPECT_EQ(dialogs->Texts(), QStringList());
    EXPECT_EQ(f->txtLotPaltiNo->text(), QStringLiteral("2"));
    for (const char* text : { "1", "3", "", "10", "" })
        Type(QString::fromLatin1(text));
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInEntry::ColRemarks);
    Type(QString());
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Lot No. Already Exists...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, DygIIFmt1LotRegisterInEntryTitle);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInEntry::ColRemarks);

    // Saving an empty added line fails for it; nothing is stored.
    f->MSHFlexGrid1->SetTextMatrix(1, frmDygIIFmt1LotRegisterInEntry::ColLotNo, QStringLiteral("300"));
    dialogs->Answer(MsgResult::Yes);
    Type(QString());
    ASSERT_EQ(Lines(), 2);
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral(
            "Pics Not Entered...  Row No. = 2\r\n\nThis Lot No. Is Currently In Use...  Row No. = 2\r\n\n"));
    EXPECT_EQ(Count("tbl_DygIIFmt1LotRegInMan"), 1);

    // Its lot number typed away: missing, and nothing of it in use.
    f->Lines().BeginAt(2, frmDygIIFmt1LotRegisterInEntry::ColLotNo);
    QTest::keyClick(f->txtGridTextBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Delete);
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text.toStdString(),
        "Lot No. Not Entered...  Row No. = 2\r\n\nPics Not Entered...  Row No. = 2\r\n\n");
    EXPECT_EQ(Count("tbl_DygIIFmt1LotRegInMan"), 1);
}

TEST_F(LotInEntryTest, GuardsOfADispatchedLine)
{
    StoreChallan(1, { { QStringLiteral("100"), 1, 5 }, { QStringLiteral("101"), 1, 5 } });
    DispatchGrey(Db(), QStringLiteral("100"), 1, 2);
    frmDygIIFmt1LotRegisterInEntry* f = Open();
    f->FindRecordFromOnLine(QStringLiteral("1"));
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));

    f->Lines().BeginAt(1, frmDygIIFmt1LotRegisterInEntry::ColLotNo);
    Type(QStringLiteral("999"));
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Cannot Change. This Lot No. Has Already Been Entered In Invoice Entry..."));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_EQ(dialogs->LastMessage().Title, DygIIFmt1LotRegisterInEntryTitle);
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColLotNo), QStringLiteral("100"));
    EXPECT_EQ(Col(), frmDygIIFmt1LotRegisterInEntry::ColLotNo);

    // A right click's Yes on the dispatched line is refused.
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    const QRect cell = f->MSHFlexGrid1->CellRect(1, frmDygIIFmt1LotRegisterInEntry::ColCut);
    QTest::mouseClick(f->MSHFlexGrid1->viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { "Delete Entire Row No. = 1 ?",
            "Deletion Denied...\r\n\nThis Lot No. Already Exists In Invoice Entry..." }));
    EXPECT_EQ(Lines(), 2);

    // The challan: refused before any question.
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { "Deletion Denied...\r\nThis Lot No. Already Exists In Invoice Entry...\r\n" });
    EXPECT_EQ(dialogs->LastMessage().Title, DygIIFmt1LotRegisterInEntryTitle);
    EXPECT_EQ(Count("tbl_DygIIFmt1LotRegInTrn"), 2);

    // The other line goes with the Delete key, without a question.
    dialogs->Clear();
    f->MSHFlexGrid1->setFocus();
    f->MSHFlexGrid1->SetCurrentCell(2, frmDygIIFmt1LotRegisterInEntry::ColItemCode);
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    EXPECT_EQ(dialogs->Texts(), QStringList());
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(f->txtTotMtrs->text(), QStringLiteral("5.00"));
}

TEST_F(LotInEntryTest, AStoredChallansOwnLineKeepsItsPaltiAndUpdates)
{
    StoreChallan(1,
        { { QStringLiteral("100"), 1, 5 }, { QStringLiteral("101"), 1, 6 },
            { QStringLiteral("102"), 1, 7 } });
    StoreChallan(2, { { QStringLiteral("500"), 1, 5 } });
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1LotRegInTrn SET Width = 3 WHERE LotNo = '102'"));
    frmDygIIFmt1LotRegisterInEntry* f = Open();
    P& p = f->Protocol();
    f->FindRecordFromOnLine(QStringLiteral("1"));
    f->Lines().BeginAt(1, frmDygIIFmt1LotRegisterInEntry::ColLotNo);
    Enter();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Lot No. Is Currently In Use..."));
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColLotPaltiNo), QStringLiteral("1"));

    // Line 1 goes, the amount of the next is typed over, and the challan is updated.
    f->MSHFlexGrid1->setFocus();
    f->MSHFlexGrid1->SetCurrentCell(1, frmDygIIFmt1LotRegisterInEntry::ColItemCode);
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    f->Lines().BeginAt(1, frmDygIIFmt1LotRegisterInEntry::ColAmount);
    Type(QStringLiteral("99"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColAmount), QStringLiteral("99"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Update Current Record"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(
        Db().Scalar(QStringLiteral(
                        "SELECT group_concat(RowNo || ':' || LotNo || ':' || (Amount / 10000) || ':' || "
                        "coalesce(Width, '-'), ' ') FROM (SELECT * FROM tbl_DygIIFmt1LotRegInTrn "
                        "WHERE SrNo = 1 ORDER BY RowNo)"))
            .ToText(),
        QStringLiteral("1:101:99:- 2:102:0:3.0"));
    // The typed amount stands until Pics or Rate change.
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColAmount), QStringLiteral("99.00"));
    f->Lines().BeginAt(1, frmDygIIFmt1LotRegisterInEntry::ColCut);
    Type(QStringLiteral("2"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColAmount), QStringLiteral("99.00"));
    Type(QStringLiteral("4"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColAmount), QStringLiteral("40.00"));

    // Choosing the item again on line 1 of the stored challan keeps the line's lot number, before
    // its round has gone out and after: a received lot is never renamed by an item corrected (it
    // took "501", the lot after the latest challan's).
    f->Lines().BeginAt(1, frmDygIIFmt1LotRegisterInEntry::ColItemName);
    ChooseItem("2", "GREY CAMBRIC");
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColLotNo), QStringLiteral("101"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColItemCode), QStringLiteral("2"));
    DispatchGrey(Db(), QStringLiteral("101"), 1, 1);
    f->Lines().BeginAt(1, frmDygIIFmt1LotRegisterInEntry::ColItemName);
    ChooseItem();
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColLotNo), QStringLiteral("101"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColItemCode), QStringLiteral("1"));

    // Deleting the lowest serial opens a new challan although another stays.
    Db().Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceTrn"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(LotInChallan::Serials(Db()), std::vector<Value> { Value(2) });
}

TEST_F(LotInEntryTest, BrowsingDrillDownAndClosing)
{
    StoreChallan(1, { { QStringLiteral("100"), 1, 5 } });
    StoreChallan(2, { { QStringLiteral("200"), 1, 5 } });
    frmDygIIFmt1LotRegisterInEntry* f = Open();
    P& p = f->Protocol();
    ExpectClosingAsksFirst();
    ExpectNoSuchSerial("7", DygIIFmt1LotRegisterInEntryTitle);
    EXPECT_EQ(f->txtSrNo->text(), QString());
    f->FindRecordFromOnLine(QStringLiteral("2"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtPartyName->text(), QStringLiteral("SHAH FABRICS"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColItemName), QStringLiteral("GREY POPLIN"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1LotRegisterInEntry::ColPics), QStringLiteral("5.00"));
    dialogs->Clear();
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "You are already on the last record..." });
    EXPECT_EQ(dialogs->LastMessage().Title, QString());
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("You are already on the first record..."));
    Click(p.cmd[P::Last]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));

    // Reports and Search both show the in entry reports, by name.
    ExpectReportsAndSearchShow("frmDygIIFmt1LotRegisterInEntryReport");

    // Read access: no write, also after a drill-down.
    ExpectWritesRefusedWithReadAccess([this] { FillLine(1, "300", "1", "5"); });
    EXPECT_EQ(Count("tbl_DygIIFmt1LotRegInMan"), 2);

    ExpectAnEmptySerialCloses();
}

TEST_F(LotInEntryTest, AFailureHalfWayLeavesTheTablesAsTheyWere)
{
    StoreChallan(1, { { QStringLiteral("100"), 1, 5 }, { QStringLiteral("101"), 1, 5 } });
    Open();
    ExpectSaveUpdateAndDeleteFailHalfWay("tbl_DygIIFmt1LotRegInTrn");
}

TEST_F(LotInEntryTest, TwoWorkstationsSavingAtOnce)
{
    const Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    auto saveOnOther = [&](const char* lot) {
        LotInChallan c;
        c.PartyCode = QStringLiteral("101");
        c.PartyName = QStringLiteral("SHAH FABRICS");
        c.ChallanDate = QDate(2026, 6, 15);
        c.Lines.push_back({ "1", "GREY POPLIN", lot, "0", "5", "", "0", "0", "1", "" });
        Transaction tx(other, Transaction::Kind::Immediate);
        c.WriteNew(other);
        tx.Commit();
    };
    auto* f = Open<frmRacedLotIn>();
    P& p = f->Protocol();
    ChooseParty();
    FillLine(1, "300", "1", "5");
    // The other saves the same lot number after this one's checks passed: refused here.
    f->Meanwhile = [&] { saveOnOther("300"); };
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Lot No. Already Exists...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, DygIIFmt1LotRegisterInEntryTitle);
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(Count("tbl_DygIIFmt1LotRegInTrn"), 1);
    // Another lot number: both land, under serials of their own.
    f->MSHFlexGrid1->SetTextMatrix(1, frmDygIIFmt1LotRegisterInEntry::ColLotNo, QStringLiteral("301"));
    f->Meanwhile = [&] { saveOnOther("302"); };
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("3"));
    EXPECT_EQ(LotInChallan::Serials(Db()), (std::vector<Value> { Value(1), Value(2), Value(3) }));
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT LotNo FROM tbl_DygIIFmt1LotRegInTrn WHERE SrNo = 3")).ToText(),
        QStringLiteral("301"));
}

// Every column of the header and its lines as a save and then an update store them.
TEST_F(LotInEntryTest, TheRowsOfASaveAndAnUpdate)
{
    Open();
    const auto [saved, updated] = SavedThenUpdated(
        [this] {
            FillLine(1, "300", "1", "5");
            FillLine(2, "301", "1", "6");
        },
        [this] {
            form_->txtRemarks->setText(QStringLiteral("changed"));
            FillLine(2, "302", "1", "7");
            FillLine(3, "303", "1", "8");
        });
    EXPECT_EQ(saved,
        (QStringList { "tbl_DygIIFmt1LotRegInMan:", "1|CH-7|2026-06-12|101|by hand|2|11|1100000",
            "tbl_DygIIFmt1LotRegInTrn:", "1|1|1|300|1|5|5|D|10|500000|1|||",
            "1|2|1|301|1|6|6|D|10|600000|1|||" }));
    EXPECT_EQ(updated,
        (QStringList { "tbl_DygIIFmt1LotRegInMan:", "1|CH-7|2026-06-12|101|changed|3|20|2000000",
            "tbl_DygIIFmt1LotRegInTrn:", "1|1|1|300|1|5|5|D|10|500000|1|||",
            "1|2|1|302|1|7|7|D|10|700000|1|||", "1|3|1|303|1|8|8|D|10|800000|1|||" }));
}

TEST_F(LotInEntryTest, OpenedByNameFromTheMenuAndTheShortcutList)
{
    ExpectOpenedByName(RegisterLotRegisterWindows, "frmDygIIFmt1LotRegisterInEntry",
        QStringLiteral("Lot Register (In) Entry"));
}

} // namespace
