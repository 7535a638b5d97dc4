#include "jobwork/frmLotReceiveEntry.h"

#include "DispatchTestData.h"
#include "IssueTestData.h"
#include "LotEntryWindowTest.h"
#include "TestFixtures.h"
#include "common/GridEntryEditor.h"
#include "common/frmHelp.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "jobwork/RegisterJobworkWindows.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace IssueTestData;
using P = MasterFormProtocol;

const QString LotReceiveEntryPartyKind = QStringLiteral("LotReceiveEntryPartyName");
const QString FirmKind = QStringLiteral("LotReceiveEntryFirm");
const QString LotReceiveEntryLotKind = QStringLiteral("LotReceiveEntryLotNo");
const QString LotReceiveEntryItemKind = QStringLiteral("LotReceiveEntryItemName");
const QString JobKind = QStringLiteral("LotReceiveEntryStyleName");
const QString LotReceiveEntryTitle = QStringLiteral("Lot Receive Entry");
const QString Over1
    = QStringLiteral("Receive Pics Cannot Be Greater Than Balance Pics...  Row No. = 1\r\n\n");

using LotReceiveEntryfrmRacedReceipt = RacedForm<frmLotReceiveEntry>;

class LotReceiveEntryTest : public LotEntryWindowTest<frmLotReceiveEntry> {
protected:
    void SetUp() override
    {
        LotEntryWindowTest::SetUp();
        DispatchTestData::AddMasters(Db());
        LotTestData::AddParty(Db(), 201, QStringLiteral("SHREE PROCESSORS"));
        AddIssue(Db(), 1, 201,
            { { QStringLiteral("L1"), 1, 48 }, { QStringLiteral("L2"), 2, 30 },
                { QStringLiteral("L3"), 1, 30 } });
    }
    void ChooseParty() override
    {
        Lookup::Deliver(
            LotReceiveEntryPartyKind, { QStringLiteral("201"), QStringLiteral("SHREE PROCESSORS"), {} });
    }
    void ChooseFirm()
    {
        Lookup::Deliver(FirmKind, { QStringLiteral("1"), QStringLiteral("ASHOK PROCESSORS"), {} });
    }
    // The lot list's row of a round as the lookup dialog hands it over.
    void ChooseLot(const char* lot, const char* palti, const char* rate, const char* issued, double balance)
    {
        Lookup::Choice c = RoundChoice(lot, palti, rate, "IssuePics", issued, balance);
        c.Columns.insert(QStringLiteral("DesignNo"), Value(QStringLiteral("D")));
        c.Columns.insert(QStringLiteral("ChallanNo"), Value(QStringLiteral("LI1")));
        Lookup::Deliver(LotReceiveEntryLotKind, c);
    }
    // Puts a whole line of round L1 (palti 1) into the grid as its editing leaves it.
    void FillLine(int row, const char* lot, const char* finish)
    {
        PutFinishLine(row, DispatchTestData::Line(QString::fromLatin1(lot), QString::fromLatin1(finish)));
    }
    // A new receipt with its header and one line of L1, ready to save.
    void NewReceipt(const char* challanNo, const char* finish)
    {
        Click(form_->Protocol().cmd[P::New]);
        form_->txtChallanNo->setText(QString::fromLatin1(challanNo));
        ChooseParty();
        ChooseFirm();
        FillLine(1, "L1", finish);
        form_->GridTotals();
    }
    QStringList Tables() override
    {
        return TableRows({ "tbl_LotReceiveMan", "tbl_LotReceiveTrn", "tbl_LotReceiveTrnTakaDet" });
    }
};

TEST_F(LotReceiveEntryTest, AReceiptFromTheKeyboard)
{
    frmLotReceiveEntry* f = Open();
    P& p = f->Protocol();
    EXPECT_EQ(f->windowTitle(), LotReceiveEntryTitle);
    // The first receipt: empty numbers, today's date, no serial.
    EXPECT_EQ(f->txtChallanNo->text(), QString());
    EXPECT_EQ(f->txtInvoiceNo->text(), QString());
    EXPECT_EQ(f->dtInvoiceDt->Value(), QDate(2026, 6, 15));
    EXPECT_TRUE(f->cmdGetPartyName->isEnabled());
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(0, frmLotReceiveEntry::ColJobName), QStringLiteral("StyleName"));

    Click(p.cmd[P::New]);
    ASSERT_TRUE(f->txtChallanNo->hasFocus());
    Enter(f->txtChallanNo);
    EXPECT_TRUE(f->txtChallanNo->hasFocus()); // an empty number stays
    // Enter copies the challan number over a typed invoice number.
    f->txtInvoiceNo->setText(QStringLiteral("X-9"));
    QTest::keyClicks(f->txtChallanNo, QStringLiteral("25"));
    Enter(f->txtChallanNo);
    EXPECT_EQ(f->txtInvoiceNo->text(), QStringLiteral("25"));
    ASSERT_TRUE(f->dtInvoiceDt->Editor()->hasFocus());
    Enter(f->dtInvoiceDt->Editor());
    ASSERT_TRUE(f->cmdGetPartyName->hasFocus());

    // Enter on the lot number before a party is chosen does nothing.
    QLineEdit* box = f->txtGridTextBox;
    FlexGrid* g = f->MSHFlexGrid1;
    f->Lines().BeginAt(1, frmLotReceiveEntry::ColLotNo);
    opened.clear();
    Enter(box);
    EXPECT_TRUE(opened.isEmpty());
    f->cmdGetPartyName->setFocus();
    Enter(f->cmdGetPartyName);
    EXPECT_EQ(opened.last(), LotReceiveEntryPartyKind);
    ChooseParty();
    EXPECT_FALSE(f->cmdGetPartyName->isEnabled()); // chosen once
    // The firm beside the party comes next, then the lines.
    ASSERT_TRUE(f->cmdGetFirmName->hasFocus());
    Enter(f->cmdGetFirmName);
    EXPECT_EQ(opened.last(), FirmKind);
    ChooseFirm();
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(g->Col(), frmLotReceiveEntry::ColLotNo);
    Enter(box);
    EXPECT_EQ(opened.last(), LotReceiveEntryLotKind);

    // The round's pieces, rate and palti come with the lot; its balance into the box.
    ChooseLot("L1", "1", "12.50", "48.00", 48);
    EXPECT_EQ(
        QStringList({ Cell(1, frmLotReceiveEntry::ColLotNo), Cell(1, frmLotReceiveEntry::ColItemName),
                        Cell(1, frmLotReceiveEntry::ColJobRate), Cell(1, frmLotReceiveEntry::ColGreyRate),
                        Cell(1, frmLotReceiveEntry::ColLotPaltiNo) })
            .join(u'|'),
        QStringLiteral("L1|GREY POPLIN|12.50|48.00|1"));
    EXPECT_EQ(f->txtBalanceGreyMtrs->text(), QStringLiteral("48.00"));
    EXPECT_EQ(f->txtLotPaltiNo->text(), QStringLiteral("1"));
    EXPECT_EQ(g->Col(), frmLotReceiveEntry::ColItemName);
    Lookup::Skip(LotReceiveEntryItemKind);
    EXPECT_EQ(g->Col(), frmLotReceiveEntry::ColJobName);
    Enter(box);
    EXPECT_EQ(opened.last(), JobKind);
    Lookup::Deliver(JobKind, { QStringLiteral("1"), QStringLiteral("DYEING"), {} });
    EXPECT_EQ(g->Col(), frmLotReceiveEntry::ColJobRate);
    // The confirmed rate puts finish x rate over the round's pieces.
    Enter(box);
    EXPECT_EQ(Cell(1, frmLotReceiveEntry::ColGreyRate), QStringLiteral("0.00"));
    // "Y" on a new receipt takes what the party holds of the round.
    Type(QStringLiteral("y"));
    EXPECT_EQ(Cell(1, frmLotReceiveEntry::ColOver), QStringLiteral("Y"));
    EXPECT_EQ(box->text(), QStringLiteral("48.00"));
    Type(QStringLiteral("40"));
    Type(QStringLiteral("3"));
    // Enter on the damaged pieces goes straight to the job amount.
    Type(QStringLiteral("5"));
    EXPECT_EQ(g->Col(), frmLotReceiveEntry::ColJobAmt);
    EXPECT_EQ(QStringList({ Cell(1, frmLotReceiveEntry::ColGreyMtrs), Cell(1, frmLotReceiveEntry::ColTakas),
                              box->text() })
                  .join(u'|'),
        QStringLiteral("48.00|48|500.00"));
    Type(QStringLiteral("480"));
    EXPECT_EQ(Cell(1, frmLotReceiveEntry::ColJobAmt), QStringLiteral("480")); // as typed
    EXPECT_EQ(g->Col(), frmLotReceiveEntry::ColRemarks);
    EXPECT_EQ(f->txtTotDespatchMtrs->text(), QStringLiteral("48.00"));
    EXPECT_EQ(f->txtTotJobAmt->text(), QStringLiteral("480.00"));

    // Another line carries the item and the style; declining goes on to the trip number.
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Type(QStringLiteral("first"));
    ASSERT_EQ(dialogs->Texts(), QStringList { "Add Another Record...?" });
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 1);
    EXPECT_EQ(QStringList({ Cell(2, frmLotReceiveEntry::ColItemName), Cell(2, frmLotReceiveEntry::ColJobName),
                              Cell(2, frmLotReceiveEntry::ColLotNo) })
                  .join(u'|'),
        QStringLiteral("GREY POPLIN|DYEING|"));
    EXPECT_EQ(f->txtBalanceGreyMtrs->text(), QString());
    ChooseLot("L2", "2", "0.00", "30.00", 30);
    EXPECT_EQ(Cell(2, frmLotReceiveEntry::ColJobRate), QString());
    Lookup::Skip(LotReceiveEntryItemKind);
    Lookup::Skip(JobKind);
    Enter(box);
    Type(QStringLiteral("n"));
    Type(QStringLiteral("30"));
    Type(QString());
    Type(QString());
    Type(QString());
    dialogs->Answer(MsgResult::No);
    Type(QStringLiteral("second"));
    EXPECT_FALSE(box->isVisible());
    ASSERT_TRUE(f->txtTripNo->hasFocus());
    QTest::keyClicks(f->txtTripNo, QStringLiteral("7"));
    Enter(f->txtTripNo);
    ASSERT_TRUE(f->txtRemarks->hasFocus());
    Enter(f->txtRemarks);
    ASSERT_TRUE(p.cmd[P::Save]->hasFocus());
    dialogs->Clear();
    Enter(p.cmd[P::Save]);

    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_TRUE(p.cmd[P::New]->hasFocus());
    EXPECT_FALSE(f->cmdGetPartyName->isEnabled());
    EXPECT_EQ(LotTestData::QueryRows(Db(),
                  QStringLiteral("SELECT ChallanNo, InvoiceNo, PartyCode, TripNo, "
                                 "Firmcode, TotalDespatchMtrs FROM tbl_LotReceiveMan")),
        QStringList { "25|25|201|7|1|78" });
    EXPECT_EQ(
        LotTestData::QueryRows(Db(),
            QStringLiteral("SELECT RowNo, LotNo, StyleCode, JobRate, LotOver, DespatchMtrs, WFinishMtrs, "
                           "DamageMtrs, GreyMtrs, GreyRate, GreyAmount, JobAmount, Takas, LotPaltiNo, "
                           "Remarks FROM tbl_LotReceiveTrn ORDER BY RowNo")),
        (QStringList {
            "1|L1|1|12.5|Y|40|3|5|48|0|0|4800000|48|1|first", "2|L2|1|0|N|30|0|0|30|0|0|0|30|2|second" }));

    // The next receipt proposes the numbers after these, each on its own.
    Db().Execute(QStringLiteral("UPDATE tbl_LotReceiveMan SET InvoiceNo = 'A-4'"));
    Click(p.cmd[P::New]);
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("26"));
    EXPECT_EQ(f->txtInvoiceNo->text(), QStringLiteral("1"));
    EXPECT_TRUE(f->cmdGetPartyName->isEnabled());
    // Everything of the round is taken: "Y" takes nothing more.
    ChooseParty();
    FillLine(1, "L1", "1");
    f->Lines().BeginAt(1, frmLotReceiveEntry::ColJobRate);
    EXPECT_EQ(f->txtBalanceGreyMtrs->text(), QStringLiteral("0.00"));
}

// A lot issued to a job worker kept under the purchase-side group comes back through the party
// list of the receipt, which opens on the sale side: typing reaches every account.
TEST_F(LotReceiveEntryTest, ALotIssuedToAPurchaseSideJobWorkerIsReceivedBackByTypingItsName)
{
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode) VALUES ('JW', 'JOB WORKERS', "
        "1003, '6000');"
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (301, 'FALCON PROCESSORS', 'JW', "
        "0);"));
    AddIssue(Db(), 2, 301, { { QStringLiteral("L2"), 1, 20 } });
    frmHelp::InstallAsPresenter();
    frmLotReceiveEntry* f = Open();
    // The lot list reads the party of the window by its name.
    Forms::RegisterFactory(QStringLiteral("frmLotReceiveEntry"), [f]() -> QWidget* { return f; });
    P& p = f->Protocol();
    Click(p.cmd[P::New]);
    f->txtChallanNo->setText(QStringLiteral("9"));
    // The list opens on the sale side; the worker is found by typing and taken with Down, Enter.
    auto choose = [&](const QString& typed, int rows) {
        frmHelp& h = Forms::Get<frmHelp>();
        EXPECT_TRUE(Wait::Active(&h));
        QTest::keyClicks(h.txt1, typed);
        EXPECT_EQ(h.LookupListRecordset.RecordCount(), rows);
        QTest::keyClick(h.txt1, Qt::Key_Down);
        QTest::keyClick(h.MSHFlexGrid1, Qt::Key_Return);
    };
    Click(f->cmdGetPartyName);
    const FlexGrid* opening = Forms::Get<frmHelp>().MSHFlexGrid1;
    for (int r = 1; r < opening->Rows(); ++r)
        EXPECT_NE(opening->TextMatrix(r, 0), QStringLiteral("FALCON PROCESSORS"));
    choose(QStringLiteral("FAL"), 1);
    EXPECT_EQ(f->txtPartyCode->text(), QStringLiteral("301"));
    EXPECT_EQ(f->txtPartyName->text(), QStringLiteral("FALCON PROCESSORS"));
    // Its lots are listed; L2 comes into the line.
    ChooseFirm();
    f->Lines().BeginAt(1, frmLotReceiveEntry::ColLotNo);
    Enter();
    choose(QString(), 1);
    EXPECT_EQ(Cell(1, frmLotReceiveEntry::ColLotNo), QStringLiteral("L2"));
    FillLine(1, "L2", "20");
    f->GridTotals();
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(LotTestData::QueryRows(Db(),
                  QStringLiteral("SELECT m.PartyCode, t.LotNo, t.DespatchMtrs FROM tbl_LotReceiveMan AS m "
                                 "JOIN tbl_LotReceiveTrn AS t ON t.SrNo = m.SrNo")),
        QStringList { "301|L2|20" });
}

// A receipt stored at 5.00 for 10 pieces keeps 5.00 and 50.00 when another job without a rate
// for the item is chosen, and Update stores them so (the rate emptied, and 0 was stored).
TEST_F(LotReceiveEntryTest, AStoredRateStaysWhenAJobWithoutARateIsChosen)
{
    DispatchTestData::AddJobType(Db(), 2, QStringLiteral("PRINTING"));
    frmLotReceiveEntry* f = Open();
    P& p = f->Protocol();
    NewReceipt("7", "10");
    PutFinishLine(1,
        DispatchTestData::Line(QStringLiteral("L1"), QStringLiteral("10"), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("5.00")));
    f->GridTotals();
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    f->Lines().BeginAt(1, frmLotReceiveEntry::ColJobName);
    Lookup::Deliver(JobKind, { QStringLiteral("2"), QStringLiteral("PRINTING"), {} });
    EXPECT_EQ(Cell(1, frmLotReceiveEntry::ColJobRate), QStringLiteral("5.00"));
    EXPECT_EQ(Cell(1, frmLotReceiveEntry::ColJobAmt), QStringLiteral("50.00"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(LotTestData::QueryRows(
                  Db(), QStringLiteral("SELECT StyleCode, JobRate, JobAmount FROM tbl_LotReceiveTrn")),
        QStringList { "2|5|500000" });
}

// Received pieces are never below 0: a minus typed is refused with a word and stays in the box
// for correcting, never dropped unseen; a line holding one is refused by Save.
TEST_F(LotReceiveEntryTest, NegativeReceivedPiecesAreRefusedWithAWord)
{
    frmLotReceiveEntry* f = Open();
    NewReceipt("1", "10");
    f->Lines().BeginAt(1, frmLotReceiveEntry::ColFinishPics);
    dialogs->Clear();
    Type(QStringLiteral("-5"));
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("FinishPics Cannot Be Negative...") });
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("-5"));
    EXPECT_EQ(Cell(1, frmLotReceiveEntry::ColFinishPics), QStringLiteral("10"));
    f->MSHFlexGrid1->SetTextMatrix(1, frmLotReceiveEntry::ColDamagePics, QStringLiteral("-1"));
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("DamagePics Cannot Be Negative...  Row No. = 1\r\n\n"));
    EXPECT_EQ(Count("tbl_LotReceiveMan"), 0);
}

TEST_F(LotReceiveEntryTest, RulesInOneBoxLineRulesFirst)
{
    AddReceipt(Db(), 1, 201, QStringLiteral("L2"), 2, 1);
    Db().Execute(QStringLiteral("UPDATE tbl_LotReceiveMan SET ChallanNo = '7'"));
    frmLotReceiveEntry* f = Open();
    P& p = f->Protocol();
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Lot No. Not Entered...  Row No. = 1\r\n\nItem Not Entered...  Row No. = 1\r\n\n"
                       "Style Not Entered...  Row No. = 1\r\n\nLot Over Not Entered...  Row No. = 1\r\n\n"
                       "Receive Pics Not Entered...  Row No. = 1\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, LotReceiveEntryTitle);
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    // One piece beyond the party's balance; then the header's rules.
    NewReceipt(" 7 ", "49");
    f->dtInvoiceDt->SetValue(QDate(2027, 4, 1));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, Over1);
    FillLine(1, "L1", "48");
    f->txtFirmName->setFocus();
    Click(f->cmdClearFirm);
    EXPECT_EQ(f->txtFirmCode->text(), QString());
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Date (Challan) Out Of Range...\r\n\nFirm Name Not Entered...\r\n\n"
                       "This Challan No. Already Exists...\r\n\n"));
    EXPECT_EQ(Count("tbl_LotReceiveMan"), 1);
}

// Between this workstation's checks and its write another takes the last pieces of the round:
// the write refuses, and nothing is written.
TEST_F(LotReceiveEntryTest, AnotherWorkstationReceivesTheLastPiecesMeanwhile)
{
    const Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    auto* f = Open<LotReceiveEntryfrmRacedReceipt>();
    P& p = f->Protocol();
    NewReceipt("1", "30");
    f->Meanwhile = [&] {
        Transaction tx(other, Transaction::Kind::Immediate);
        AddReceipt(other, 9, 201, QStringLiteral("L1"), 1, 20);
        tx.Commit();
    };
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, Over1);
    EXPECT_EQ(dialogs->LastMessage().Title, LotReceiveEntryTitle);
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(Count("tbl_LotReceiveTrn"), 1);
    EXPECT_EQ(Count("tbl_LotReceiveTrnTakaDet"), 0);
    // What is left still comes in.
    FillLine(1, "L1", "28");
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("10"));
}

TEST_F(LotReceiveEntryTest, BrowsingUpdatingDeletingAndReadAccess)
{
    frmLotReceiveEntry* f = Open();
    P& p = f->Protocol();
    for (const char* number : { "1", "2", "3" }) {
        NewReceipt(number, "10");
        Click(p.cmd[P::Save]);
    }
    ASSERT_EQ(LotReceipt::Serials(Db()).size(), 3u);
    // A receipt without taka rows shows one empty row.
    Db().Execute(QStringLiteral("DELETE FROM tbl_LotReceiveTrnTakaDet WHERE SrNo = 2"));
    ExpectNoSuchSerial("7", LotReceiveEntryTitle);
    f->FindRecordFromOnLine(QStringLiteral("2"));
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtFirmName->text(), QStringLiteral("ASHOK PROCESSORS"));
    EXPECT_EQ(Cell(1, frmLotReceiveEntry::ColJobName), QStringLiteral("DYEING"));
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("10")); // the line's, not the taka grid's row
    EXPECT_EQ(f->MSHFlexGrid2->Rows(), 2);
    EXPECT_EQ(f->MSHFlexGrid2->TextMatrix(1, frmLotReceiveEntry::TakaColGreyMtrs), QString());
    EXPECT_FALSE(f->cmdGetPartyName->isEnabled());
    // What the party holds without this receipt: 48 less the other two.
    f->Lines().BeginAt(1, frmLotReceiveEntry::ColJobRate);
    EXPECT_EQ(f->txtBalanceGreyMtrs->text(), QStringLiteral("28.00"));

    dialogs->Clear();
    Click(p.cmd[P::Next]);
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "You are already on the last record..." });
    Click(p.cmd[P::First]);
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("You are already on the first record..."));

    // Raised to all the party holds: updated under its serial; one more is refused.
    FillLine(1, "L1", "29");
    dialogs->Clear();
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { Over1 });
    FillLine(1, "L1", "28");
    f->txtRemarks->setText(QStringLiteral("more"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are You Sure?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Update Current Record"));
    EXPECT_EQ(LotTestData::QueryRows(Db(),
                  QStringLiteral("SELECT m.SrNo, m.Remarks, DespatchMtrs FROM tbl_LotReceiveMan AS m JOIN "
                                 "tbl_LotReceiveTrn AS t ON t.SrNo = m.SrNo WHERE m.SrNo = 1")),
        QStringList { "1|more|28" });

    // Deleting shows the one before; the first opens a new entry.
    Click(p.cmd[P::Last]);
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Delete Current Record"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(Count("tbl_LotReceiveTrnTakaDet"), 1);

    ExpectReportsAndSearchShow("frmLotReceiveEntryReports");

    ExpectWritesRefusedWithReadAccess([this] {
        form_->txtChallanNo->setText(QStringLiteral("9"));
        ChooseFirm();
        FillLine(1, "L1", "1");
        form_->GridTotals();
    });
    EXPECT_EQ(Count("tbl_LotReceiveMan"), 2);
}

// "No of Takas" follows what is stored: a line corrected from 30 pieces and saved or updated
// straight from the cell's box shows its new takas, there and at another workstation.
TEST_F(LotReceiveEntryTest, NoOfTakasIsTheCurrentLinesTakasAsStored)
{
    frmLotReceiveEntry* f = Open();
    P& p = f->Protocol();
    NewReceipt("1", "30");
    f->Lines().BeginAt(1, frmLotReceiveEntry::ColFinishPics);
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("30"));
    auto correct = [f](const char* pieces) {
        f->Lines().BeginAt(1, frmLotReceiveEntry::ColFinishPics);
        f->txtGridTextBox->clear();
        QTest::keyClicks(f->txtGridTextBox, QString::fromLatin1(pieces));
    };
    auto stored
        = [this] { return Db().Scalar(QStringLiteral("SELECT Takas FROM tbl_LotReceiveTrn")).ToText(); };
    correct("10");
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("10"));
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("10"));
    correct("7");
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(stored(), QStringLiteral("7"));
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("7"));

    frmLotReceiveEntry other;
    other.show();
    QApplication::setActiveWindow(&other);
    dialogs->Answer(MsgResult::Yes); // leaving its new entry
    Click(other.Protocol().cmd[P::Refresh]);
    ASSERT_EQ(other.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(other.txtNoOfTakas->text(), QStringLiteral("7"));
}

TEST_F(LotReceiveEntryTest, AFailureHalfWayLeavesTheTablesAsTheyWere)
{
    frmLotReceiveEntry* f = Open();
    P& p = f->Protocol();
    NewReceipt("1", "10");
    Click(p.cmd[P::Save]);
    // The header and both lines are written before the takas fail.
    ExpectSaveUpdateAndDeleteFail("tbl_LotReceiveTrnTakaDet", "", [this] {
        NewReceipt("2", "5");
        FillLine(2, "L3", "5");
    });
}

// The taka grid closes when its totals agree with the lines', compared as two-decimal numbers.
TEST_F(LotReceiveEntryTest, TheTakaGridAgainstTheLines)
{
    AddIssue(Db(), 2, 201, { { QStringLiteral("L1"), 1, 52 } });
    frmLotReceiveEntry* f = Open();
    FlexGrid* g = f->MSHFlexGrid2;
    QLineEdit* box = f->txtGridTextBox2;
    NewReceipt("R9", "100");
    f->TakaLines().BeginAt(1, frmLotReceiveEntry::TakaColGreyMtrs);
    Type2(QStringLiteral("99"));
    EXPECT_EQ(g->TextMatrix(1, frmLotReceiveEntry::TakaColChallanNo), QStringLiteral("R9"));
    dialogs->Clear();
    Type2(QStringLiteral("100"));
    EXPECT_EQ(dialogs->Texts(), QStringList { "Please Check Gray Mtrs..." });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    f->TakaLines().BeginAt(1, frmLotReceiveEntry::TakaColGreyMtrs);
    Type2(QStringLiteral("100"));
    Type2(QStringLiteral("99.5"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Please Check Finish Mtrs..."));
    Type2(QStringLiteral("100"));
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(f->txtTripNo->hasFocus());
    EXPECT_EQ(f->txtTotGreyMtrs2->text(), QStringLiteral("100.00"));

    // The taka details typed for the line: its text and print form, the pieces as they were.
    f->Lines().BeginAt(1, frmLotReceiveEntry::ColLotNo);
    QTest::keyClicks(f->txtTakaDetails, QStringLiteral("60+40+"));
    EXPECT_EQ(f->txtTakaDetailsTotal->text(), QStringLiteral("100.00"));
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("2"));
    EXPECT_EQ(Cell(1, frmLotReceiveEntry::ColTakaDetailsForPrint), QStringLiteral("60 + 40"));
    EXPECT_EQ(Cell(1, frmLotReceiveEntry::ColGreyAmt), QStringLiteral("0.00"));
    Click(f->Protocol().cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(LotTestData::QueryRows(Db(),
                  QStringLiteral("SELECT TakaDetails, TakaDetailsForPrint, GreyAmount "
                                 "FROM tbl_LotReceiveTrn")),
        QStringList { "60+40+|60 + 40|0" });
    EXPECT_EQ(LotTestData::QueryRows(Db(),
                  QStringLiteral("SELECT GreyMtrs, RowNo, SendMtrs, LotNo, ChallanNo "
                                 "FROM tbl_LotReceiveTrnTakaDet")),
        QStringList { "100|1|100|L1|R9" });
}

// A refused key leaves the takas typed so far as typed: once the message has gone and the focus is
// back, the next keys run on after them. The last taka counts whether or not a "+" closes it, so
// the screen, the line and its print form agree.
TEST_F(LotReceiveEntryTest, ARefusedTakaKeyLeavesTheTypingToRunOn)
{
    frmLotReceiveEntry* f = Open();
    NewReceipt("R1", "40");
    f->Lines().BeginAt(1, frmLotReceiveEntry::ColLotNo);
    f->txtTakaDetails->setFocus();
    QTest::keyClicks(f->txtTakaDetails, QStringLiteral("10+20+30+4x"));
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Not A Valid Taka Detail. Only Numbers or '+' Sign Can Be Entered..."));
    // As the window system gives the focus back once the message box has closed.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(f->txtTakaDetails, &away);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(f->txtTakaDetails, &back);
    EXPECT_FALSE(f->txtTakaDetails->hasSelectedText());
    QTest::keyClicks(f->txtTakaDetails, QStringLiteral("0+"));
    EXPECT_EQ(f->txtTakaDetails->text(), QStringLiteral("10+20+30+40+"));
    EXPECT_EQ(f->txtTakaDetailsTotal->text(), QStringLiteral("100.00"));
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("4"));
    EXPECT_EQ(Cell(1, frmLotReceiveEntry::ColTakaDetails), QStringLiteral("10+20+30+40+"));

    f->txtTakaDetails->selectAll();
    QTest::keyClicks(f->txtTakaDetails, QStringLiteral("52.5+48+50.25"));
    EXPECT_EQ(f->txtTakaDetailsTotal->text(), QStringLiteral("150.75"));
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("3"));
    EXPECT_EQ(Cell(1, frmLotReceiveEntry::ColTakaDetailsForPrint), QStringLiteral("52.5 + 48 + 50.25"));
    Click(f->Protocol().cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(LotTestData::QueryRows(
                  Db(), QStringLiteral("SELECT TakaDetails, TakaDetailsForPrint FROM tbl_LotReceiveTrn")),
        QStringList { "52.5+48+50.25|52.5 + 48 + 50.25" });
}

TEST_F(LotReceiveEntryTest, TabReachesTheTakaDetailsAndOpenedByName)
{
    frmLotReceiveEntry* f = Open();
    QWidget* w = f->MSHFlexGrid1->nextInFocusChain();
    while (w != f->MSHFlexGrid1 && !(w->focusPolicy() & Qt::TabFocus && w->isEnabled() && w->isVisibleTo(f)))
        w = w->nextInFocusChain();
    EXPECT_EQ(w, f->txtTakaDetails);
    ExpectOpenedByName(RegisterJobworkWindows, "frmLotReceiveEntry", LotReceiveEntryTitle);
}

} // namespace
