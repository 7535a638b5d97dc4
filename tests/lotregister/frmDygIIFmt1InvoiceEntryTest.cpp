#include "lotregister/frmDygIIFmt1InvoiceEntry.h"

#include "DispatchTestData.h"
#include "LotEntryWindowTest.h"
#include "TabWalk.h"
#include "TestFixtures.h"
#include "common/Lookup.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace DispatchTestData;
using P = MasterFormProtocol;

const QString FirmKind = QStringLiteral("DygIIFmt1InvoiceEntryFirm");
const QString PartyKind = QStringLiteral("DygIIFmt1InvoiceEntryPartyName");
const QString LotKind = QStringLiteral("DygIIFmt1InvoiceEntryLotNo");
const QString ItemKind = QStringLiteral("DygIIFmt1InvoiceEntryItemName");
const QString JobKind = QStringLiteral("DygIIFmt1InvoiceEntryStyleName");
const QString Title = QStringLiteral("Invoice Entry");
const QString Unsaved = QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?");

using frmRacedDispatch = RacedForm<frmDygIIFmt1InvoiceEntry>;

class DispatchEntryTest : public LotEntryWindowTest<frmDygIIFmt1InvoiceEntry> {
protected:
    void SetUp() override
    {
        LotEntryWindowTest::SetUp();
        AddMasters(Db());
    }
    void ChooseFirm(const char* code = "1", const char* name = "ASHOK PROCESSORS", const char* prefix = "AB")
    {
        Lookup::Choice c { QString::fromLatin1(code), QString::fromLatin1(name), {} };
        c.Columns.insert(QStringLiteral("FirmCode"), Value(QString::fromLatin1(prefix)));
        Lookup::Deliver(FirmKind, c);
    }
    void ChooseParty() override
    {
        Lookup::Deliver(PartyKind, { QStringLiteral("101"), QStringLiteral("SHAH FABRICS"), {} });
    }
    // The lot list's row of a round as the lookup dialog hands it over.
    void ChooseLot(const char* lot, const char* palti, const char* rate, const char* inPics, double balance)
    {
        Lookup::Deliver(LotKind, RoundChoice(lot, palti, rate, "InPics", inPics, balance));
    }
    // Puts a whole line into the grid as its editing leaves it.
    void FillLine(int row, const char* lot, const char* finish)
    {
        PutFinishLine(row, Line(QString::fromLatin1(lot), QString::fromLatin1(finish)));
    }
    // A dispatch of firm 1 stored as the entry would store it.
    int64_t Store(const char* challanNo, const char* lot = "100")
    {
        ::Dispatch d
            = Make(QString::fromLatin1(challanNo), { Line(QString::fromLatin1(lot), QStringLiteral("10")) });
        return Save(Db(), d);
    }
    // Every row of the three dispatch tables, to compare before and after a write that failed.
    QStringList Tables() override
    {
        return TableRows(
            { "tbl_DygIIFmt1InvoiceMan", "tbl_DygIIFmt1InvoiceTrn", "tbl_DygIIFmt1InvoiceTrnTakaDet" });
    }
    int64_t Count(const QString& sql) { return Db().Scalar(sql).ToInt(); }
};

TEST_F(DispatchEntryTest, ADispatchFromTheKeyboard)
{
    Store("AB0041");
    frmDygIIFmt1InvoiceEntry* f = Open();
    P& p = f->Protocol();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Lot Register (Out) Entry"));
    EXPECT_EQ(f->dtInvoiceDt->Value(), QDate(2026, 6, 15));
    EXPECT_FALSE(f->cmdInvoice->isEnabled());
    EXPECT_FALSE(f->cmdMakeBill->isEnabled());
    EXPECT_TRUE(f->cmdGetPartyName->isEnabled());

    Click(p.cmd[P::New]);
    ASSERT_TRUE(f->cmdGetFirmName->hasFocus());
    Enter(f->cmdGetFirmName);
    EXPECT_EQ(opened, QStringList { FirmKind });
    ChooseFirm();
    EXPECT_EQ(f->txtFirmName->text(), QStringLiteral("ASHOK PROCESSORS"));
    EXPECT_EQ(f->txtFirmCode->text(), QStringLiteral("1"));
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("AB42"));
    ASSERT_TRUE(f->txtChallanNo->hasFocus());

    // Enter proposes the challan number as the invoice number, over one the program put there.
    f->txtInvoiceNo->setText(QStringLiteral("X-9"));
    Enter(f->txtChallanNo);
    EXPECT_EQ(f->txtInvoiceNo->text(), QStringLiteral("AB42"));
    ASSERT_TRUE(f->dtInvoiceDt->Editor()->hasFocus());
    Enter(f->dtInvoiceDt->Editor());
    ASSERT_TRUE(f->cmdGetPartyName->hasFocus());
    Enter(f->cmdGetPartyName);
    EXPECT_EQ(opened.last(), PartyKind);
    ChooseParty();
    EXPECT_EQ(f->txtPartyName->text(), QStringLiteral("SHAH FABRICS"));
    EXPECT_FALSE(f->cmdGetPartyName->isEnabled()); // chosen once
    EXPECT_TRUE(f->txtGridTextBox->hasFocus());
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmDygIIFmt1InvoiceEntry::ColLotNo);

    // The lines, as the grid leaves them; then trip number and remarks.
    FillLine(1, "100", "40");
    f->Lines().HideBox();
    f->txtTripNo->setText(QStringLiteral("0"));
    f->txtTripNo->setFocus();
    EXPECT_EQ(f->txtTripNo->text(), QString()); // a 0 is emptied for typing
    QTest::keyClicks(f->txtTripNo, QStringLiteral("3a"));
    EXPECT_EQ(f->txtTripNo->text(), QStringLiteral("3"));
    Enter(f->txtTripNo);
    ASSERT_TRUE(f->txtRemarks->hasFocus());
    QTest::keyClicks(f->txtRemarks, QStringLiteral(" by tempo "));
    Enter(f->txtRemarks);
    ASSERT_TRUE(p.cmd[P::Save]->hasFocus());
    Enter(p.cmd[P::Save]);

    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_TRUE(p.cmd[P::New]->hasFocus());
    EXPECT_TRUE(f->cmdInvoice->isEnabled());
    EXPECT_TRUE(f->cmdMakeBill->isEnabled());
    EXPECT_FALSE(f->cmdGetPartyName->isEnabled());
    Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = 2"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetText(QStringLiteral("ChallanNo")), QStringLiteral("AB42"));
    EXPECT_EQ(st.GetText(QStringLiteral("InvoiceNo")), QStringLiteral("AB42"));
    EXPECT_EQ(st.GetInt(QStringLiteral("TripNo")), 3);
    EXPECT_EQ(st.GetText(QStringLiteral("Remarks")), QStringLiteral("by tempo"));
    EXPECT_EQ(st.GetInt(QStringLiteral("Firmcode")), 1);
    EXPECT_EQ(st.GetMoney(QStringLiteral("TotalJobAmt")), Money::Rupees(500));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceTrnTakaDet WHERE SrNo = 2")), 1);

    // The next new dispatch: the party may be chosen again; the invoice number stays.
    Click(p.cmd[P::New]);
    EXPECT_TRUE(f->cmdGetPartyName->isEnabled());
    EXPECT_EQ(f->txtInvoiceNo->text(), QStringLiteral("AB42"));
    EXPECT_EQ(f->txtChallanNo->text(), QString());
    ChooseFirm();
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("AB43"));
    // A firm without dispatches leaves the box empty; Enter on an empty list goes to the trip.
    ChooseFirm("2", "CHETAN DYEING", "CD");
    EXPECT_EQ(f->txtChallanNo->text(), QString());
    Enter(f->txtChallanNo);
    EXPECT_TRUE(f->txtChallanNo->hasFocus()); // an empty number stays
    Lookup::Skip(FirmKind);
    EXPECT_TRUE(f->txtTripNo->hasFocus());
}

// A challan number typed before the firm is chosen, and an invoice number typed before Enter in
// the challan number, are what the dispatch stores: the firm's number and the challan number are
// proposals, which go only into a box the user has not typed in (or emptied again).
TEST_F(DispatchEntryTest, ANumberTypedStaysWhenTheFirmIsChosen)
{
    Store("AB0041");
    frmDygIIFmt1InvoiceEntry* f = Open();
    P& p = f->Protocol();
    Click(p.cmd[P::New]);
    f->txtChallanNo->setFocus();
    QTest::keyClicks(f->txtChallanNo, QStringLiteral("MY-7"));
    ChooseFirm();
    EXPECT_EQ(f->txtFirmName->text(), QStringLiteral("ASHOK PROCESSORS"));
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("MY-7"));
    f->txtInvoiceNo->setFocus();
    QTest::keyClicks(f->txtInvoiceNo, QStringLiteral("INV-1"));
    Enter(f->txtChallanNo);
    EXPECT_EQ(f->txtInvoiceNo->text(), QStringLiteral("INV-1"));
    ChooseParty();
    FillLine(1, "100", "40");
    f->Lines().HideBox();
    dialogs->Clear();
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts(), QStringList());
    Statement st = Db().Query(
        QStringLiteral("SELECT ChallanNo, InvoiceNo FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = 2"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetText(QStringLiteral("ChallanNo")), QStringLiteral("MY-7"));
    EXPECT_EQ(st.GetText(QStringLiteral("InvoiceNo")), QStringLiteral("INV-1"));

    // Emptied by the user, the box takes the firm's number again (its prefix, and the number after
    // the firm's last challan, MY-7).
    Click(p.cmd[P::New]);
    f->txtChallanNo->setFocus();
    QTest::keyClicks(f->txtChallanNo, QStringLiteral("Z"));
    QTest::keyClick(f->txtChallanNo, Qt::Key_Backspace);
    ChooseFirm();
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("AB1"));
}

// A stored dispatch's challan and invoice numbers are the user's: choosing the same firm again
// and Enter in the challan number propose nothing over them, and Update writes the dispatch as it
// was stored.
TEST_F(DispatchEntryTest, AStoredChallanAndInvoiceNumberStayWhenTheFirmIsChosenAgain)
{
    ::Dispatch d = Make(QStringLiteral("DC-501"));
    d.InvoiceNo = QStringLiteral("INV-9");
    Save(Db(), d);
    const QStringList before = Tables();
    frmDygIIFmt1InvoiceEntry* f = Open();
    P& p = f->Protocol();
    f->FindRecordFromOnLine(QStringLiteral("1"));
    ASSERT_EQ(f->txtChallanNo->text(), QStringLiteral("DC-501"));
    ChooseFirm("1", "ASHOK PROCESSORS", "OF");
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("DC-501"));
    Enter(f->txtChallanNo);
    EXPECT_EQ(f->txtInvoiceNo->text(), QStringLiteral("INV-9"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    EXPECT_EQ(Tables().join(u'\n').toStdString(), before.join(u'\n').toStdString());
}

TEST_F(DispatchEntryTest, TheHeaderRulesInOneBox)
{
    Store("AB7");
    frmDygIIFmt1InvoiceEntry* f = Open();
    P& p = f->Protocol();
    // The line rules first, with the line's number; the header's once the lines pass.
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Lot No. Not Entered...  Row No. = 1\r\n\nItem Not Entered...  Row No. = 1\r\n\n"
                       "Style Not Entered...  Row No. = 1\r\n\nLot Over Not Entered...  Row No. = 1\r\n\n"
                       "Despatch Mtrs Not Entered...  Row No. = 1\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    FillLine(1, "100", "5");
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral(
            "Challan No. Not Entered...\r\n\nFirm Name Not Entered...\r\n\nParty Not Entered...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);

    ChooseFirm();
    ChooseParty();
    FillLine(1, "100", "5");
    f->txtChallanNo->setText(QStringLiteral("AB7 "));
    f->dtInvoiceDt->SetValue(QDate(2027, 4, 1));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Date (Challan) Out Of Range...\r\n\nThis Challan No. Already Exists...\r\n\n"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceMan")), 1);
}

TEST_F(DispatchEntryTest, ATripNumberStopsAtEighteenDigitsAndIsStoredAsTyped)
{
    Store("AB0041");
    frmDygIIFmt1InvoiceEntry* f = Open();
    P& p = f->Protocol();
    Click(p.cmd[P::New]);
    ChooseFirm();
    ChooseParty();
    FillLine(1, "100", "40");
    f->Lines().HideBox();
    f->txtTripNo->setFocus();
    QTest::keyClicks(f->txtTripNo, QStringLiteral("12345678901234567890"));
    EXPECT_EQ(f->txtTripNo->text(), QStringLiteral("123456789012345678"));
    Enter(f->txtTripNo);
    Click(p.cmd[P::Save]);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT TripNo FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = 2")).ToInt(),
        int64_t(123456789012345678));
}

TEST_F(DispatchEntryTest, BrowsingDeletingAndClosing)
{
    for (const char* number : { "AB1", "AB2", "AB3" })
        Store(number);
    frmDygIIFmt1InvoiceEntry* f = Open();
    P& p = f->Protocol();
    ExpectClosingAsksFirst();
    ExpectNoSuchSerial("7", Title);
    EXPECT_EQ(f->txtSrNo->text(), QString());
    f->FindRecordFromOnLine(QStringLiteral("2"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("AB2"));
    EXPECT_EQ(f->txtFirmName->text(), QStringLiteral("ASHOK PROCESSORS"));
    EXPECT_EQ(f->txtPartyName->text(), QStringLiteral("SHAH FABRICS"));
    EXPECT_EQ(
        f->MSHFlexGrid1->TextMatrix(1, frmDygIIFmt1InvoiceEntry::ColItemName), QStringLiteral("GREY POPLIN"));
    EXPECT_EQ(
        f->MSHFlexGrid1->TextMatrix(1, frmDygIIFmt1InvoiceEntry::ColFinishPics), QStringLiteral("10.00"));
    EXPECT_EQ(f->txtTotJobAmt->text(), QStringLiteral("125.00"));
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("10")); // the line's, not the taka grid's row
    EXPECT_FALSE(f->cmdGetPartyName->isEnabled());
    EXPECT_TRUE(f->cmdInvoice->isEnabled());

    dialogs->Clear();
    Click(p.cmd[P::Next]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("3"));
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "You are already on the last record..." });
    EXPECT_EQ(dialogs->LastMessage().Title, QString()); // the program's title
    Click(p.cmd[P::First]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("You are already on the first record..."));

    // Refresh asks about a new entry typed into; on No it stays.
    Click(p.cmd[P::New]);
    QTest::keyClicks(f->txtChallanNo, QStringLiteral("AB9"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::No);
    Click(p.cmd[P::Refresh]);
    EXPECT_EQ(dialogs->Texts(), QStringList { Unsaved });
    EXPECT_EQ(f->txtSrNo->text(), QString());
    // On Yes the first dispatch shows, and the keys go on from the first field, not from Exit.
    dialogs->Answer(MsgResult::Yes);
    p.cmd[P::Refresh]->setFocus();
    Enter(p.cmd[P::Refresh]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_TRUE(f->cmdGetFirmName->hasFocus());

    // Deleting any other dispatch shows the one before; the first opens a new entry.
    Click(p.cmd[P::Last]);
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Delete Current Record"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    Click(p.cmd[P::First]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(::Dispatch::Serials(Db()), std::vector<Value> { Value(2) });
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceTrn")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceTrnTakaDet")), 1);

    // Reports and Search both show the out entry reports, by name.
    f->FindRecordFromOnLine(QStringLiteral("2"));
    ExpectReportsAndSearchShow("frmDygIIFmt1InvoiceEntryReport");

    // Read access: no write, also after a drill-down.
    ExpectWritesRefusedWithReadAccess([this] {
        ChooseFirm();
        FillLine(1, "300", "5");
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceMan")), 1);

    ExpectAnEmptySerialCloses();
}

TEST_F(DispatchEntryTest, UpdateKeepsTheSerialAndTheBillDetails)
{
    Store("AB1");
    Store("AB2");
    const QString bill = QStringLiteral("Company Name: ASHOK PROCESSORS Bill No:9 Bill Date:10/06/2026");
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceMan SET BillDetails = ? WHERE SrNo = 2"), bill);
    frmDygIIFmt1InvoiceEntry* f = Open();
    P& p = f->Protocol();
    f->FindRecordFromOnLine(QStringLiteral("2"));
    EXPECT_EQ(f->txtBillDetail->text(), bill);
    // The box shows the text from its start, the company name first, not its tail.
    EXPECT_EQ(f->txtBillDetail->cursorPosition(), 0);
    Click(f->cmdClearBillDetails);
    EXPECT_EQ(f->txtBillDetail->text(), QString());

    // Emptied by the user, the number takes the firm's bare prefix when the firm is chosen again
    // (a stored dispatch draws no new number), which Update refuses.
    f->txtChallanNo->setFocus();
    f->txtChallanNo->selectAll();
    QTest::keyClick(f->txtChallanNo, Qt::Key_Delete);
    ChooseFirm();
    EXPECT_EQ(f->txtChallanNo->text(), QStringLiteral("AB"));
    dialogs->Clear();
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Challan No. Not Entered...\r\n\n" });

    // Its own number again, another line and remarks: updated under the same serial.
    f->txtChallanNo->setText(QStringLiteral("AB2"));
    FillLine(2, "101", "4");
    f->txtRemarks->setText(QStringLiteral("second trip"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Update Current Record"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtBillDetail->text(), bill);
    EXPECT_EQ(::Dispatch::Serials(Db()), (std::vector<Value> { Value(1), Value(2) }));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT BillDetails || '/' || Remarks FROM tbl_DygIIFmt1InvoiceMan "
                                         "WHERE SrNo = 2"))
                  .ToText(),
        bill + QStringLiteral("/second trip"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceTrn WHERE SrNo = 2")), 2);

    // No to the question changes nothing.
    f->txtRemarks->setText(QStringLiteral("third"));
    dialogs->Answer(MsgResult::No);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT Remarks FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = 2")).ToText(),
        QStringLiteral("second trip"));
}

TEST_F(DispatchEntryTest, AFailureHalfWayLeavesTheTablesAsTheyWere)
{
    Store("AB1");
    Store("AB2");
    Open();
    ExpectSaveUpdateAndDeleteFail("tbl_DygIIFmt1InvoiceTrnTakaDet", "", [this] {
        ChooseFirm();
        ChooseParty();
        FillLine(1, "300", "5");
        FillLine(2, "301", "6");
    });
}

TEST_F(DispatchEntryTest, TwoWorkstationsSavingAtOnce)
{
    const Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    auto saveOnOther = [&](const char* number) {
        ::Dispatch d = Make(QString::fromLatin1(number));
        Save(other, d);
    };
    auto* f = Open<frmRacedDispatch>();
    P& p = f->Protocol();
    ChooseFirm();
    ChooseParty();
    FillLine(1, "300", "5");
    f->txtChallanNo->setText(QStringLiteral("AB42"));
    // The other saves the same challan number after this one's checks passed: refused here.
    f->Meanwhile = [&] { saveOnOther("AB42"); };
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Challan No. Already Exists...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceMan WHERE ChallanNo = 'AB42'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceTrn")), 1);
    // Another number: both land, under serials of their own.
    f->txtChallanNo->setText(QStringLiteral("AB43"));
    f->Meanwhile = [&] { saveOnOther("AB44"); };
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("3"));
    EXPECT_EQ(::Dispatch::Serials(Db()), (std::vector<Value> { Value(1), Value(2), Value(3) }));
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT ChallanNo FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = 3")).ToText(),
        QStringLiteral("AB43"));
}

// Saved, the dispatch's current line shows what is left of its round, this dispatch taken.
TEST_F(DispatchEntryTest, AfterSaveTheBalanceIsTheRoundsAsItNowStands)
{
    LotTestData::AddInChallan(Db(), 1, 101, { { QStringLiteral("L1"), 1, 10 } });
    frmDygIIFmt1InvoiceEntry* f = Open();
    P& p = f->Protocol();
    QLineEdit* box = f->txtGridTextBox;
    Click(p.cmd[P::New]);
    ChooseFirm();
    f->txtChallanNo->setText(QStringLiteral("AB1"));
    ChooseParty();
    ASSERT_TRUE(box->hasFocus());
    ChooseLot("L1", "1", "5.00", "10.00", 10);
    EXPECT_EQ(f->txtBalanceGreyMtrs->text(), QStringLiteral("10.00"));
    Enter(box);
    Lookup::Skip(ItemKind);
    Enter(box);
    Lookup::Deliver(JobKind, { QStringLiteral("1"), QStringLiteral("DYEING"), {} });
    Enter(box); // the rate
    Type(QStringLiteral("N"));
    Type(QStringLiteral("6"));
    Type(QStringLiteral("0"));
    Type(QStringLiteral("0"));
    // Alt+S on the line's last cell, the round's balance before the save on view.
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmDygIIFmt1InvoiceEntry::ColJobAmt);
    EXPECT_EQ(f->txtBalanceGreyMtrs->text(), QStringLiteral("10.00"));
    QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
    WaitForAccessKeyClicks();
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(f->txtBalanceGreyMtrs->text(), QStringLiteral("4.00"));
}

// "No of Takas" of a dispatch saved, updated or loaded is its current line's takas as stored, the
// same at every workstation: the taka grid's one empty row does not count there.
TEST_F(DispatchEntryTest, NoOfTakasIsTheCurrentLinesTakasAsStoredAtEveryWorkstation)
{
    using C = frmDygIIFmt1InvoiceEntry;
    frmDygIIFmt1InvoiceEntry* f = Open();
    P& p = f->Protocol();
    Click(p.cmd[P::New]);
    ChooseFirm();
    f->txtChallanNo->setText(QStringLiteral("AB1"));
    ChooseParty();
    FillLine(1, "100", "5");
    f->Lines().BeginAt(1, C::ColRemarks);
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("5"));

    frmDygIIFmt1InvoiceEntry other;
    other.show();
    QApplication::setActiveWindow(&other);
    dialogs->Answer(MsgResult::Yes); // leaving its new entry
    Click(other.Protocol().cmd[P::Refresh]);
    ASSERT_EQ(other.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(other.txtNoOfTakas->text(), QStringLiteral("5"));

    // Corrected there to 3 pieces and updated straight from the cell's box.
    other.Lines().BeginAt(1, C::ColFinishPics);
    other.txtGridTextBox->clear();
    QTest::keyClicks(other.txtGridTextBox, QStringLiteral("3"));
    dialogs->Answer(MsgResult::Yes);
    Click(other.Protocol().cmd[P::Update]);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Takas FROM tbl_DygIIFmt1InvoiceTrn")).ToDouble(), 3);
    EXPECT_EQ(other.txtNoOfTakas->text(), QStringLiteral("3"));
    Click(p.cmd[P::First]);
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("3"));
}

// A job rate the program puts into a line counts as typed: the job amount follows the rate of a
// round picked again and the item's rate for a job picked, and so do the totals.
TEST_F(DispatchEntryTest, TheJobAmountFollowsTheRateALotOrAJobProposes)
{
    using C = frmDygIIFmt1InvoiceEntry;
    LotTestData::AddInChallan(Db(), 1, 101, { { QStringLiteral("L1"), 1, 48 } });
    Db().Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1ItemStyleMaster (SrNo, ItemCode, StyleCode, "
                                "SaleRate) VALUES (1, 1, 1, 14)"));
    frmDygIIFmt1InvoiceEntry* f = Open();
    Click(f->Protocol().cmd[P::New]);
    ChooseFirm();
    f->txtChallanNo->setText(QStringLiteral("AB1"));
    ChooseParty();
    f->Lines().BeginAt(1, C::ColLotNo);
    ChooseLot("L1", "1", "5.00", "48.00", 48);
    f->Lines().BeginAt(1, C::ColFinishPics);
    Type(QStringLiteral("10"));
    ASSERT_EQ(Cell(1, C::ColJobAmt), QStringLiteral("50.00"));

    f->Lines().BeginAt(1, C::ColLotNo);
    ChooseLot("L1", "1", "6.00", "48.00", 48);
    EXPECT_EQ(Cell(1, C::ColJobRate), QStringLiteral("6.00"));
    EXPECT_EQ(Cell(1, C::ColJobAmt), QStringLiteral("60.00"));
    EXPECT_EQ(f->txtTotJobAmt->text(), QStringLiteral("60.00"));

    f->Lines().BeginAt(1, C::ColJobName);
    Lookup::Deliver(JobKind, { QStringLiteral("1"), QStringLiteral("DYEING"), {} });
    EXPECT_EQ(Cell(1, C::ColJobRate), QStringLiteral("14.00"));
    EXPECT_EQ(Cell(1, C::ColJobAmt), QStringLiteral("140.00"));
    EXPECT_EQ(f->txtTotJobAmt->text(), QStringLiteral("140.00"));
    f->MSHFlexGrid1->SetTextMatrix(1, C::ColOver, QStringLiteral("N"));
    Click(f->Protocol().cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(LotTestData::QueryRows(
                  Db(), QStringLiteral("SELECT JobRate, JobAmount FROM tbl_DygIIFmt1InvoiceTrn")),
        QStringList { "14|1400000" });
}

// The job rate the line proposes follows each fact it is read from: the round's rate, then the
// rate of the line's item for its job, whichever of them was chosen last; another item without a
// rate for the job gives the round's rate back, never the other item's. A rate typed stays, and so
// does a stored line's own rate when its round, item or job is chosen again, until another is.
TEST_F(DispatchEntryTest, TheProposedJobRateFollowsItsFactsAndATypedOrStoredRateStays)
{
    using C = frmDygIIFmt1InvoiceEntry;
    LotTestData::AddInChallan(Db(), 1, 101, { { QStringLiteral("L1"), 1, 48 } });
    LotTestData::AddItem(Db(), 2, QStringLiteral("WHITE POPLIN"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1ItemStyleMaster (SrNo, ItemCode, StyleCode, "
                                "SaleRate) VALUES (1, 1, 1, 14)"));
    frmDygIIFmt1InvoiceEntry* f = Open();
    const auto rate = [&] { return Cell(1, C::ColJobRate); };
    const auto item = [&](const char* code, const char* name) {
        f->Lines().BeginAt(1, C::ColItemName);
        Lookup::Deliver(ItemKind, { QString::fromLatin1(code), QString::fromLatin1(name), {} });
    };
    const auto dyeing = [&] {
        f->Lines().BeginAt(1, C::ColJobName);
        Lookup::Deliver(JobKind, { QStringLiteral("1"), QStringLiteral("DYEING"), {} });
    };
    const auto round = [&](const char* lotRate) {
        f->Lines().BeginAt(1, C::ColLotNo);
        ChooseLot("L1", "1", lotRate, "48.00", 48);
    };
    Click(f->Protocol().cmd[P::New]);
    ChooseFirm();
    f->txtChallanNo->setText(QStringLiteral("AB1"));
    ChooseParty();
    round("12.50");
    EXPECT_EQ(rate(), QStringLiteral("12.50"));
    dyeing();
    EXPECT_EQ(rate(), QStringLiteral("14.00"));
    item("2", "WHITE POPLIN");
    EXPECT_EQ(rate(), QStringLiteral("12.50"));
    item("1", "GREY POPLIN");
    EXPECT_EQ(rate(), QStringLiteral("14.00"));
    round("13.00"); // the item's rate for the job stands above the round's
    EXPECT_EQ(rate(), QStringLiteral("14.00"));
    item("2", "WHITE POPLIN");
    EXPECT_EQ(rate(), QStringLiteral("13.00"));

    // Typed, the rate stays whatever is chosen again.
    f->Lines().BeginAt(1, C::ColJobRate);
    Type(QStringLiteral("15"));
    ASSERT_EQ(rate(), QStringLiteral("15.00"));
    item("1", "GREY POPLIN");
    dyeing();
    round("12.50");
    EXPECT_EQ(rate(), QStringLiteral("15.00"));

    // A stored line's own rate stays the same way.
    const int64_t stored = Store("DC-7", "L1");
    dialogs->Answer(MsgResult::Yes); // the entry typed is left unsaved
    f->FindRecordFromOnLine(QString::number(stored));
    ASSERT_EQ(rate(), QStringLiteral("12.50"));
    dyeing();
    EXPECT_EQ(rate(), QStringLiteral("12.50"));
    round("13.00");
    item("1", "GREY POPLIN");
    EXPECT_EQ(rate(), QStringLiteral("12.50"));
    // Another item for the line: the rate was the other item's, and the proposal takes its place.
    item("2", "WHITE POPLIN");
    EXPECT_EQ(rate(), QStringLiteral("13.00"));
}

// A choice that proposes no rate never empties a stored line's: a dispatch stored at 10.00 for
// 100 pieces keeps 10.00 and 1000.00 through a job and an item without a rate row and a round
// without a rate, and Update stores them so (the rate emptied and 0, 0 and 0 were stored). A job
// with a rate row proposes its rate; the line's own job again brings its own rate back. A line
// stored at 0 keeps its 0 when its own round, which has a rate, is chosen again.
TEST_F(DispatchEntryTest, AStoredRateStaysThroughChoicesThatProposeNone)
{
    using C = frmDygIIFmt1InvoiceEntry;
    LotTestData::AddInChallan(Db(), 1, 101,
        { { QStringLiteral("L1"), 1, 500 }, { QStringLiteral("L2"), 1, 500 },
            { QStringLiteral("L3"), 1, 500 } });
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1LotRegInTrn SET Rate = 0 WHERE LotNo = 'L2'"));
    LotTestData::AddItem(Db(), 2, QStringLiteral("WHITE POPLIN"));
    AddJobType(Db(), 2, QStringLiteral("PRINTING"));
    AddJobType(Db(), 3, QStringLiteral("WASHING"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1ItemStyleMaster (SrNo, ItemCode, StyleCode, "
                                "SaleRate) VALUES (1, 1, 2, 14)"));
    ::Dispatch d = Make(QStringLiteral("AB7"),
        { Line(QStringLiteral("L1"), QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("0"),
              QStringLiteral("10.00")),
            Line(QStringLiteral("L3"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"),
                QStringLiteral("0")) });
    const int64_t stored = Save(Db(), d);
    frmDygIIFmt1InvoiceEntry* f = Open();
    f->FindRecordFromOnLine(QString::number(stored));
    ASSERT_EQ(Cell(1, C::ColJobRate), QStringLiteral("10.00"));
    const auto line
        = [&](int row = 1) -> QString { return Cell(row, C::ColJobRate) + u'|' + Cell(row, C::ColJobAmt); };
    const auto job = [&](const char* code, const char* name) {
        f->Lines().BeginAt(1, C::ColJobName);
        Lookup::Deliver(JobKind, { QString::fromLatin1(code), QString::fromLatin1(name), {} });
    };
    job("3", "WASHING");
    EXPECT_EQ(line(), QStringLiteral("10.00|1000.00"));
    f->Lines().BeginAt(1, C::ColItemName);
    Lookup::Deliver(ItemKind, { QStringLiteral("2"), QStringLiteral("WHITE POPLIN"), {} });
    EXPECT_EQ(line(), QStringLiteral("10.00|1000.00"));
    f->Lines().BeginAt(1, C::ColLotNo);
    ChooseLot("L2", "1", "0", "500.00", 500);
    EXPECT_EQ(line(), QStringLiteral("10.00|1000.00"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    const QString rows = QStringLiteral("SELECT t.LotNo, t.ItemCode, t.StyleCode, t.JobRate, t.JobAmount, "
                                        "m.TotalJobAmt FROM tbl_DygIIFmt1InvoiceTrn AS t JOIN "
                                        "tbl_DygIIFmt1InvoiceMan AS m ON m.SrNo = t.SrNo ORDER BY t.RowNo");
    EXPECT_EQ(LotTestData::QueryRows(Db(), rows),
        (QStringList { "L2|1|3|10|10000000|10000000", "L3|1|1|0|0|10000000" }));

    // Another job with a rate for the item proposes it, one without leaves it, and the line's own
    // job again brings the line's own rate back.
    job("2", "PRINTING");
    EXPECT_EQ(line(), QStringLiteral("14.00|1400.00"));
    job("1", "DYEING");
    EXPECT_EQ(line(), QStringLiteral("14.00|1400.00"));
    job("3", "WASHING");
    EXPECT_EQ(line(), QStringLiteral("10.00|1000.00"));

    // The line stored at 0 keeps it when its round is chosen again.
    f->Lines().BeginAt(2, C::ColLotNo);
    ChooseLot("L3", "1", "12.50", "500.00", 490);
    EXPECT_EQ(line(2), QStringLiteral("0.00|0.00"));
}

// The balance of a round is shown whole, and "Y" in Over sends it whole: a round of 12.345 pieces
// sends 12.345, where 12.35 was sent and refused as more than the balance.
TEST_F(DispatchEntryTest, OverSendsTheWholeBalanceOfTheRound)
{
    using C = frmDygIIFmt1InvoiceEntry;
    LotTestData::AddInChallan(Db(), 1, 101, { { QStringLiteral("L9"), 1, 12.345 } });
    frmDygIIFmt1InvoiceEntry* f = Open();
    Click(f->Protocol().cmd[P::New]);
    ChooseFirm();
    f->txtChallanNo->setText(QStringLiteral("AB1"));
    ChooseParty();
    f->Lines().BeginAt(1, C::ColLotNo);
    ChooseLot("L9", "1", "10", "12.345", 12.345);
    EXPECT_EQ(f->txtBalanceGreyMtrs->text(), QStringLiteral("12.345"));
    Lookup::Skip(ItemKind);
    Lookup::Deliver(JobKind, { QStringLiteral("1"), QStringLiteral("DYEING"), {} });
    f->Lines().BeginAt(1, C::ColOver);
    EXPECT_EQ(f->txtBalanceGreyMtrs->text(), QStringLiteral("12.345"));
    Type(QStringLiteral("Y"));
    EXPECT_EQ(Cell(1, C::ColFinishPics), QStringLiteral("12.345"));
    Click(f->Protocol().cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(
        LotTestData::QueryRows(Db(), QStringLiteral("SELECT DespatchMtrs FROM tbl_DygIIFmt1InvoiceTrn")),
        QStringList { "12.345" });
}

TEST_F(DispatchEntryTest, LinesFromTheKeyboardWithJobRatesAndTheRoundBalance)
{
    LotTestData::AddInChallan(Db(), 1, 101, { { QStringLiteral("L1"), 1, 48 } });
    AddJobType(Db(), 2, QStringLiteral("PRINTING"));
    // The job types' own rates are shown in the list but never copied.
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1StyleMaster SET JobRate = 9.5"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1ItemStyleMaster (SrNo, ItemCode, StyleCode, "
                                "SaleRate) VALUES (1, 1, 2, 14)"));
    frmDygIIFmt1InvoiceEntry* f = Open();
    P& p = f->Protocol();
    QLineEdit* box = f->txtGridTextBox;
    FlexGrid* g = f->MSHFlexGrid1;
    Click(p.cmd[P::New]);
    ChooseFirm();
    f->txtChallanNo->setText(QStringLiteral("AB1"));

    // Enter on the lot number before a party is chosen does nothing.
    f->Lines().BeginAt(1, frmDygIIFmt1InvoiceEntry::ColLotNo);
    opened.clear();
    Enter(box);
    EXPECT_TRUE(opened.isEmpty());
    ChooseParty();
    ASSERT_TRUE(box->hasFocus());
    dialogs->Clear();
    QTest::keyClicks(box, QStringLiteral("L"));
    EXPECT_EQ(dialogs->Texts(), QStringList());
    Enter(box);
    EXPECT_EQ(opened.last(), LotKind);
    EXPECT_EQ(Lookup::OpeningFilter(), QStringLiteral("L"));

    // A round whose in line has rate 0: the job rate stays empty.
    ChooseLot("L1", "1", "0.00", "48.00", 48);
    EXPECT_EQ(
        QStringList(
            { Cell(1, frmDygIIFmt1InvoiceEntry::ColLotNo), Cell(1, frmDygIIFmt1InvoiceEntry::ColItemCode),
                Cell(1, frmDygIIFmt1InvoiceEntry::ColItemName), Cell(1, frmDygIIFmt1InvoiceEntry::ColJobRate),
                Cell(1, frmDygIIFmt1InvoiceEntry::ColGreyRate),
                Cell(1, frmDygIIFmt1InvoiceEntry::ColLotPaltiNo) })
            .join(u'|'),
        QStringLiteral("L1|1|GREY POPLIN||48.00|1"));
    EXPECT_EQ(f->txtBalanceGreyMtrs->text(), QStringLiteral("48.00"));
    EXPECT_EQ(f->txtLotPaltiNo->text(), QStringLiteral("1"));
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColItemName);
    Enter(box);
    EXPECT_EQ(opened.last(), ItemKind);
    Lookup::Skip(ItemKind); // the line's item stays
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColJobName);
    Enter(box);
    EXPECT_EQ(opened.last(), JobKind);
    // No rate row for the item and DYEING: the rate stays as it was.
    Lookup::Deliver(JobKind, { QStringLiteral("1"), QStringLiteral("DYEING"), {} });
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColJobRate);
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColJobRate), QString());
    // PRINTING has a rate for the item.
    f->Lines().BeginAt(1, frmDygIIFmt1InvoiceEntry::ColJobName);
    Lookup::Deliver(JobKind, { QStringLiteral("2"), QStringLiteral("PRINTING"), {} });
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColJobCode), QStringLiteral("2"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColJobRate), QStringLiteral("14.00"));
    EXPECT_EQ(box->text(), QStringLiteral("14.00"));
    Enter(box);
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColOver);

    // Over: empty becomes "N" and stays, selected so that a key replaces it; "Y" on a new
    // dispatch sends the round's balance.
    Enter(box);
    EXPECT_EQ(box->text(), QStringLiteral("N"));
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColOver);
    QTest::keyClicks(box, QStringLiteral("x"));
    Enter(box);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Please Enter 'Y' or 'N' Only..."));
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColOver);
    Enter(box);
    EXPECT_EQ(box->text(), QStringLiteral("N"));
    QTest::keyClicks(box, QStringLiteral("y"));
    Enter(box);
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColOver), QStringLiteral("Y"));
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColFinishPics);
    EXPECT_EQ(box->text(), QStringLiteral("48.00"));
    Enter(box);
    EXPECT_EQ(QStringList({ Cell(1, frmDygIIFmt1InvoiceEntry::ColGreyMtrs),
                              Cell(1, frmDygIIFmt1InvoiceEntry::ColTakas),
                              Cell(1, frmDygIIFmt1InvoiceEntry::ColJobAmt) })
                  .join(u'|'),
        QStringLiteral("48.00|48|672.00"));
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColWFinishPics);
    Type(QString()); // empty counts as 0
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColWFinishPics), QStringLiteral("0.00"));
    Type(QStringLiteral("abc"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Please Enter A Numeric Value..."));
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColDamagePics);
    Type(QStringLiteral("0"));
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColJobAmt); // past the hidden columns
    EXPECT_EQ(box->text(), QStringLiteral("672.00"));
    Type(QStringLiteral("700"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColJobAmt), QStringLiteral("700")); // as typed
    EXPECT_EQ(f->txtTotJobAmt->text(), QStringLiteral("700.00"));
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColRemarks);

    // Another line carries the item and the job.
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Type(QStringLiteral("first"));
    ASSERT_EQ(dialogs->Texts(), QStringList { "Add Another Record...?" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Add Record"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 1);
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColLotNo);
    EXPECT_EQ(
        QStringList(
            { Cell(2, 0), Cell(2, frmDygIIFmt1InvoiceEntry::ColItemCode),
                Cell(2, frmDygIIFmt1InvoiceEntry::ColItemName), Cell(2, frmDygIIFmt1InvoiceEntry::ColJobCode),
                Cell(2, frmDygIIFmt1InvoiceEntry::ColJobName), Cell(2, frmDygIIFmt1InvoiceEntry::ColLotNo) })
            .join(u'|'),
        QStringLiteral("2|1|GREY POPLIN|2|PRINTING|"));
    EXPECT_EQ(f->txtBalanceGreyMtrs->text(), QString());
    ChooseLot("L1", "1", "0.00", "48.00", 48);
    Enter(box);
    Lookup::Deliver(ItemKind, { QStringLiteral("1"), QStringLiteral("GREY POPLIN"), {} });
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColJobName);
    Lookup::Skip(JobKind); // the rate of the line's item and job
    EXPECT_EQ(Cell(2, frmDygIIFmt1InvoiceEntry::ColJobRate), QStringLiteral("14.00"));
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColJobRate);
    Enter(box);
    Type(QStringLiteral("N"));
    EXPECT_EQ(Cell(2, frmDygIIFmt1InvoiceEntry::ColFinishPics), QString());
    Type(QStringLiteral("1"));
    Type(QStringLiteral("0"));
    Type(QStringLiteral("0"));
    Enter(box);
    // 48 + 1 pieces of one round of 48: the second line is refused.
    dialogs->Clear();
    Type(QString());
    EXPECT_EQ(dialogs->Texts(),
        QStringList { "Despatch Pics Cannot Be Greater Than Balance Pics...  Row No. = 2\r\n\n" });
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::ColRemarks);

    // The first line lowered: its typed job amount gives way to finish x rate.
    f->Lines().BeginAt(1, frmDygIIFmt1InvoiceEntry::ColFinishPics);
    Type(QStringLiteral("40"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColJobAmt), QStringLiteral("560.00"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColGreyMtrs), QStringLiteral("40.00"));
    f->Lines().BeginAt(2, frmDygIIFmt1InvoiceEntry::ColRemarks);
    dialogs->Answer(MsgResult::No);
    Type(QStringLiteral("second"));
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(f->txtTripNo->hasFocus());
    EXPECT_EQ(f->txtTotDespatchMtrs->text(), QStringLiteral("41.00"));
    EXPECT_EQ(f->txtTotJobAmt->text(), QStringLiteral("574.00"));

    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    const QStringList rows = LotTestData::QueryRows(Db(),
        QStringLiteral("SELECT RowNo, LotNo, StyleCode, JobRate, LotOver, "
                       "DespatchMtrs, GreyMtrs, GreyRate, GreyAmount, JobAmount, "
                       "Takas, LotPaltiNo, Remarks FROM tbl_DygIIFmt1InvoiceTrn "
                       "ORDER BY RowNo"));
    EXPECT_EQ(rows.join(QStringLiteral(" / ")),
        QStringLiteral("1|L1|2|14|Y|40|40|48|0|5600000|40|1|first / 2|L1|2|14|N|1|1|48|0|140000|1|1|second"));

    // The balance of the current line's round as the cell changes, this dispatch's lines taken.
    f->txtBalanceGreyMtrs->clear();
    f->Lines().BeginAt(2, frmDygIIFmt1InvoiceEntry::ColJobRate);
    EXPECT_EQ(f->txtBalanceGreyMtrs->text(), QStringLiteral("7.00"));
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("1"));
    // "Y" on a stored dispatch leaves the pieces as they are.
    f->Lines().BeginAt(2, frmDygIIFmt1InvoiceEntry::ColOver);
    Type(QStringLiteral("Y"));
    EXPECT_EQ(Cell(2, frmDygIIFmt1InvoiceEntry::ColFinishPics), QStringLiteral("1.00"));

    // Deleting lines: the only one left becomes one empty line with zero totals.
    g->setFocus();
    f->Lines().BeginAt(1, frmDygIIFmt1InvoiceEntry::ColLotNo);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColRemarks), QStringLiteral("second"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("1"));
    EXPECT_EQ(f->txtTotJobAmt->text(), QStringLiteral("14.00"));
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColLotNo), QString());
    EXPECT_EQ(Cell(1, 0), QStringLiteral("1"));
    EXPECT_EQ(g->TextMatrix(0, frmDygIIFmt1InvoiceEntry::ColLotNo), QStringLiteral("Lot No."));
    EXPECT_EQ(f->txtTotDespatchMtrs->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f->txtTotJobAmt->text(), QStringLiteral("0.00"));
}

// The round's own rate stays when the item has no rate for the job; a rate typed over it works
// the job amount out again. Pieces are never below 0, and a minus is never dropped unseen.
TEST_F(DispatchEntryTest, TheRoundsRateStaysWithoutARateRow)
{
    LotTestData::AddInChallan(Db(), 1, 101, { { QStringLiteral("L1"), 1, 48 } });
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1StyleMaster SET JobRate = 9.5"));
    frmDygIIFmt1InvoiceEntry* f = Open();
    Click(f->Protocol().cmd[P::New]);
    ChooseFirm();
    ChooseParty();
    Enter(f->txtGridTextBox);
    ChooseLot("L1", "1", "12.50", "48.00", 48);
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColJobRate), QStringLiteral("12.50"));
    Lookup::Skip(ItemKind);
    Lookup::Deliver(JobKind, { QStringLiteral("1"), QStringLiteral("DYEING"), {} });
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColJobRate), QStringLiteral("12.50"));
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmDygIIFmt1InvoiceEntry::ColJobRate);
    f->Lines().BeginAt(1, frmDygIIFmt1InvoiceEntry::ColFinishPics);
    // A minus is refused with a word, never dropped: the box keeps what was typed for correcting.
    dialogs->Clear();
    const QString before = Cell(1, frmDygIIFmt1InvoiceEntry::ColFinishPics);
    Type(QStringLiteral("-10"));
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmDygIIFmt1InvoiceEntry::ColFinishPics);
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("-10"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColFinishPics), before);
    Type(QStringLiteral("10"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColFinishPics), QStringLiteral("10.00"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColJobAmt), QStringLiteral("125.00"));
    Type(QStringLiteral("-2"));
    Type(QStringLiteral("2"));
    Type(QStringLiteral(" -1.5"));
    Type(QStringLiteral("1.5"));
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { "FinishPics Cannot Be Negative...", "WFinishPics Cannot Be Negative...",
            "DamagePics Cannot Be Negative..." }));
    EXPECT_EQ(dialogs->LastMessage().Title, f->Lines().Title());
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColWFinishPics), QStringLiteral("2.00"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColDamagePics), QStringLiteral("1.50"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColGreyMtrs), QStringLiteral("13.50"));
    f->Lines().BeginAt(1, frmDygIIFmt1InvoiceEntry::ColJobRate);
    Type(QStringLiteral("15"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColJobRate), QStringLiteral("15.00"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColJobAmt), QStringLiteral("150.00"));
    EXPECT_EQ(f->txtTotJobAmt->text(), QStringLiteral("150.00"));
    EXPECT_EQ(f->MSHFlexGrid1->Col(), frmDygIIFmt1InvoiceEntry::ColOver);
}

TEST_F(DispatchEntryTest, TakaDetailsOfTheCurrentLine)
{
    frmDygIIFmt1InvoiceEntry* f = Open();
    P& p = f->Protocol();
    Click(p.cmd[P::New]);
    ChooseFirm();
    f->txtChallanNo->setText(QStringLiteral("AB1"));
    ChooseParty();
    FillLine(1, "100", "40");
    FillLine(2, "101", "10");
    f->Lines().BeginAt(1, frmDygIIFmt1InvoiceEntry::ColLotNo);
    // The last taka counts with or without its "+".
    QTest::keyClicks(f->txtTakaDetails, QStringLiteral("10+20"));
    EXPECT_EQ(f->txtTakaDetailsTotal->text(), QStringLiteral("30.00"));
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("2"));
    QTest::keyClicks(f->txtTakaDetails, QStringLiteral("+5-"));
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Not A Valid Taka Detail. Only Numbers or '+' Sign Can Be Entered..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Taka Details"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(f->txtTakaDetails->text(), QStringLiteral("10+20+5"));
    EXPECT_EQ(f->txtTakaDetailsTotal->text(), QStringLiteral("35.00"));
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("3"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColTakaDetails), QStringLiteral("10+20+5"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColTakaDetailsForPrint), QStringLiteral("10 + 20 + 5"));
    // The pieces and the amounts of the line stay as computed.
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColTakas), QStringLiteral("40"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColGreyAmt), QStringLiteral("0.00"));

    // Another line shows its own; coming back shows the first's again.
    f->Lines().BeginAt(2, frmDygIIFmt1InvoiceEntry::ColLotNo);
    EXPECT_EQ(f->txtTakaDetails->text(), QString());
    EXPECT_EQ(f->txtTakaDetailsTotal->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("10"));
    QTest::keyClicks(f->txtTakaDetails, QStringLiteral("4++"));
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("Cannot Enter More Than One Consecutive + Sign..."));
    EXPECT_EQ(Cell(2, frmDygIIFmt1InvoiceEntry::ColTakaDetails), QStringLiteral("4+"));
    f->Lines().BeginAt(1, frmDygIIFmt1InvoiceEntry::ColRemarks);
    EXPECT_EQ(f->txtTakaDetails->text(), QStringLiteral("10+20+5"));
    EXPECT_EQ(f->txtTakaDetailsTotal->text(), QStringLiteral("35.00"));
    // Emptied by the user, the line's texts go too.
    f->txtTakaDetails->selectAll();
    QTest::keyClick(f->txtTakaDetails, Qt::Key_Backspace);
    EXPECT_EQ(f->txtTakaDetailsTotal->text(), QStringLiteral("0.00"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColTakaDetailsForPrint), QString());
    QTest::keyClicks(f->txtTakaDetails, QStringLiteral("+7.5+"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColTakaDetailsForPrint), QStringLiteral(" + 7.5"));

    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    const auto d = ::Dispatch::Load(Db(), 1);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Lines[0].TakaDetails, QStringLiteral("+7.5+"));
    EXPECT_EQ(d->Lines[0].TakaDetailsForPrint, QStringLiteral("+ 7.5")); // stored trimmed
    EXPECT_EQ(d->Lines[1].TakaDetails, QStringLiteral("4+"));
    EXPECT_EQ(d->Lines[1].TakaDetailsForPrint, QStringLiteral("4"));
    // A stored text that a rule would now refuse is shown, never cut or written back.
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceTrn SET TakaDetails = '10+x+' WHERE RowNo = 1"));
    dialogs->Clear();
    f->FindRecordFromOnLine(QStringLiteral("1"));
    f->Lines().BeginAt(1, frmDygIIFmt1InvoiceEntry::ColLotNo);
    EXPECT_EQ(f->txtTakaDetails->text(), QStringLiteral("10+x+"));
    EXPECT_EQ(f->txtTakaDetailsTotal->text(), QStringLiteral("10.00"));
    EXPECT_EQ(Cell(1, frmDygIIFmt1InvoiceEntry::ColTakaDetails), QStringLiteral("10+x+"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(DispatchEntryTest, TheTakaGridAgainstTheLines)
{
    frmDygIIFmt1InvoiceEntry* f = Open();
    P& p = f->Protocol();
    FlexGrid* g = f->MSHFlexGrid2;
    QLineEdit* box = f->txtGridTextBox2;
    Click(p.cmd[P::New]);
    ChooseFirm();
    f->txtChallanNo->setText(QStringLiteral("AB9"));
    ChooseParty();
    FillLine(1, "100", "40");
    f->GridTotals();
    EXPECT_EQ(g->TextMatrix(0, frmDygIIFmt1InvoiceEntry::TakaColGreyMtrs), QStringLiteral("Grey Mtrs"));
    EXPECT_EQ(g->TextMatrix(0, frmDygIIFmt1InvoiceEntry::TakaColFinishMtrs), QStringLiteral("FInish Mtrs"));

    f->TakaLines().BeginAt(1, frmDygIIFmt1InvoiceEntry::TakaColGreyMtrs);
    Type2(QStringLiteral("x"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Please Enter A Numeric Value..."));
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::TakaColGreyMtrs);
    Type2(QStringLiteral("20"));
    EXPECT_EQ(QStringList({ g->TextMatrix(1, frmDygIIFmt1InvoiceEntry::TakaColGreyMtrs),
                              g->TextMatrix(1, frmDygIIFmt1InvoiceEntry::TakaColStoredRowNo),
                              g->TextMatrix(1, frmDygIIFmt1InvoiceEntry::TakaColChallanNo) })
                  .join(u'|'),
        QStringLiteral("20.00|1|AB9"));
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::TakaColFinishMtrs);
    // Both totals differ from the lines': another taka row is offered.
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Type2(QStringLiteral("20"));
    ASSERT_EQ(dialogs->Texts(), QStringList { "Add Another Record...?" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Add Record"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 1);
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::TakaColGreyMtrs);
    EXPECT_EQ(g->TextMatrix(2, frmDygIIFmt1InvoiceEntry::TakaColStoredRowNo), QStringLiteral("1"));
    EXPECT_EQ(g->TextMatrix(2, frmDygIIFmt1InvoiceEntry::TakaColChallanNo), QStringLiteral("AB9"));
    Type2(QStringLiteral("15"));
    EXPECT_EQ(g->TextMatrix(2, frmDygIIFmt1InvoiceEntry::TakaColStoredRowNo), QStringLiteral("2"));
    // Grey short while the finish agrees; then finish short while the grey agrees.
    dialogs->Clear();
    Type2(QStringLiteral("20"));
    EXPECT_EQ(dialogs->Texts(), QStringList { "Please Check Pics..." });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_EQ(dialogs->LastMessage().Title, QString());
    EXPECT_TRUE(box->isVisible());
    f->TakaLines().BeginAt(2, frmDygIIFmt1InvoiceEntry::TakaColGreyMtrs);
    Type2(QStringLiteral("20"));
    Type2(QStringLiteral("19.5"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Please Check Desp. Pics..."));
    EXPECT_EQ(
        g->TextMatrix(2, frmDygIIFmt1InvoiceEntry::TakaColFinishMtrs), QStringLiteral("19.5")); // as typed
    // Equal: done, on to the trip number.
    Type2(QStringLiteral("20"));
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(f->txtTripNo->hasFocus());
    EXPECT_EQ(f->txtTotGreyMtrs2->text(), QStringLiteral("40.00"));
    EXPECT_EQ(f->txtTotDespatchMtrs2->text(), QStringLiteral("40.00"));
    EXPECT_EQ(f->txtNoOfTakas->text(), QStringLiteral("2"));

    // A row before the last goes on to the next row.
    f->TakaLines().BeginAt(1, frmDygIIFmt1InvoiceEntry::TakaColFinishMtrs);
    Type2(QStringLiteral("20"));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), frmDygIIFmt1InvoiceEntry::TakaColGreyMtrs);

    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    Statement st = Db().Query(QStringLiteral("SELECT GreyMtrs, RowNo, SendMtrs, LotNo, ChallanNo FROM "
                                             "tbl_DygIIFmt1InvoiceTrnTakaDet ORDER BY RowNo"));
    QStringList rows;
    while (st.Step())
        rows << QStringList({ st.Column(0).ToText(), st.Column(1).ToText(), st.Column(2).ToText(),
                                st.Column(3).ToText(), st.Column(4).ToText() })
                    .join(u'|');
    EXPECT_EQ(rows.join(QStringLiteral(" / ")), QStringLiteral("20|1|20|100|AB9 / 20|2|20|100|AB9"));

    // Loaded back; the rows as stored, the box hidden.
    Click(p.cmd[P::New]);
    f->FindRecordFromOnLine(QStringLiteral("1"));
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, frmDygIIFmt1InvoiceEntry::TakaColFinishMtrs), QStringLiteral("20.00"));
    EXPECT_EQ(f->txtTotGreyMtrs2->text(), QStringLiteral("40.00"));
    EXPECT_FALSE(box->isVisible());

    // Compared as numbers: lines of 100.00 against takas of 99.00 is grey short.
    FillLine(1, "100", "100");
    f->GridTotals();
    g->setFocus();
    f->TakaLines().BeginAt(2, frmDygIIFmt1InvoiceEntry::TakaColGreyMtrs);
    QTest::keyClick(g, Qt::Key_Delete); // removes the current row at once
    EXPECT_EQ(g->Rows(), 2);
    f->TakaLines().BeginAt(1, frmDygIIFmt1InvoiceEntry::TakaColGreyMtrs);
    Type2(QStringLiteral("99"));
    dialogs->Clear();
    Type2(QStringLiteral("100"));
    EXPECT_EQ(dialogs->Texts(), QStringList { "Please Check Pics..." });
    // Both differ, and No: done as when equal.
    f->TakaLines().BeginAt(1, frmDygIIFmt1InvoiceEntry::TakaColFinishMtrs);
    dialogs->Clear();
    dialogs->Answer(MsgResult::No);
    Type2(QStringLiteral("90"));
    EXPECT_EQ(dialogs->Texts(), QStringList { "Add Another Record...?" });
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(f->txtTripNo->hasFocus());
    // The only row deleted leaves one empty row.
    g->setFocus();
    f->TakaLines().BeginAt(1, frmDygIIFmt1InvoiceEntry::TakaColGreyMtrs);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, frmDygIIFmt1InvoiceEntry::TakaColGreyMtrs), QString());
    EXPECT_EQ(f->txtTotGreyMtrs2->text(), QStringLiteral("0.00"));
}

TEST_F(DispatchEntryTest, AnotherWorkstationDispatchesFromTheRoundMeanwhile)
{
    LotTestData::AddInChallan(Db(), 1, 101, { { QStringLiteral("L1"), 1, 50 } });
    const Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    auto* f = Open<frmRacedDispatch>();
    P& p = f->Protocol();
    ChooseFirm();
    f->txtChallanNo->setText(QStringLiteral("AB1"));
    ChooseParty();
    FillLine(1, "L1", "30");
    // Both checked their 30 against 50; the other saved first.
    f->Meanwhile = [&] {
        ::Dispatch d = Make(QStringLiteral("AB2"), { Line(QStringLiteral("L1"), QStringLiteral("30")) });
        Save(other, d);
    };
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Despatch Pics Cannot Be Greater Than Balance Pics...  Row No. = 1\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceTrn")), 1);
    // What is left still goes.
    FillLine(1, "L1", "20");
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
}

// Every shown heading is read whole, and the line grid shows every column.
TEST_F(DispatchEntryTest, HeadingsAreNotCut)
{
    frmDygIIFmt1InvoiceEntry* f = Open();
    int shown = 0;
    for (FlexGrid* g : { f->MSHFlexGrid1, f->MSHFlexGrid2 }) {
        const QFontMetrics fm = g->horizontalHeader()->fontMetrics();
        for (int c = 1; c < g->Cols(); ++c) {
            if (g->ColWidth(c) == 0)
                continue;
            ++shown;
            EXPECT_GE(g->ColWidth(c), ToTwips(fm.horizontalAdvance(g->TextMatrix(0, c))))
                << g->TextMatrix(0, c).toStdString();
        }
    }
    EXPECT_EQ(shown, 12);
    int total = 0;
    for (int c = 0; c < f->MSHFlexGrid1->Cols(); ++c)
        total += f->Lines().Columns()[size_t(c)].WidthTwips;
    // What the headings add is taken from the remarks as far as its own heading allows.
    EXPECT_LE(total, 11000 + 1500);
    EXPECT_GE(f->MSHFlexGrid1->minimumWidth(), Twips(total));
}

TEST_F(DispatchEntryTest, TabLeavesBothGridsSoTheTakaDetailsCanBeReached)
{
    frmDygIIFmt1InvoiceEntry* f = Open();
    // Tab in a grid moves on to the next field instead of walking the cells, so the taka
    // details box after the line grid is reachable from the keyboard.
    for (FlexGrid* g : { f->MSHFlexGrid1, f->MSHFlexGrid2 })
        EXPECT_FALSE(g->tabKeyNavigation()) << g->objectName().toStdString();
    QWidget* w = f->MSHFlexGrid1->nextInFocusChain();
    while (w != f->MSHFlexGrid1 && !(w->focusPolicy() & Qt::TabFocus && w->isEnabled() && w->isVisibleTo(f)))
        w = w->nextInFocusChain();
    EXPECT_EQ(w, f->txtTakaDetails);
}

// Tab walks the window as it stands on screen: the head, the lines and their takas, then the
// footer (the lines were left out, some twenty Tabs round the window away).
TEST_F(DispatchEntryTest, TabGoesThroughTheLinesBetweenTheHeadAndTheFooter)
{
    frmDygIIFmt1InvoiceEntry* f = Open();
    Click(f->Protocol().cmd[P::New]);
    f->cmdGetFirmName->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("txtRemarks")),
        "cmdGetFirmName txtChallanNo txtInvoiceNo dtInvoiceDt cmdGetPartyName MSHFlexGrid1 txtTakaDetails "
        "MSHFlexGrid2 txtTripNo txtRemarks");
}

TEST_F(DispatchEntryTest, TheLineColumnsStandLeftOrRight)
{
    frmDygIIFmt1InvoiceEntry* f = Open();
    auto side = [f](int c) { return f->MSHFlexGrid1->ColAlignment(c) & Qt::AlignHorizontal_Mask; };
    // The W-finish pieces stand left although they are a number, unlike the finish and damage.
    for (int c : { frmDygIIFmt1InvoiceEntry::ColLotNo, frmDygIIFmt1InvoiceEntry::ColItemName,
             frmDygIIFmt1InvoiceEntry::ColJobName, frmDygIIFmt1InvoiceEntry::ColWFinishPics,
             frmDygIIFmt1InvoiceEntry::ColTakas, frmDygIIFmt1InvoiceEntry::ColLotPaltiNo })
        EXPECT_EQ(side(c), Qt::AlignLeft) << c;
    for (int c : { frmDygIIFmt1InvoiceEntry::ColItemCode, frmDygIIFmt1InvoiceEntry::ColJobCode,
             frmDygIIFmt1InvoiceEntry::ColJobRate, frmDygIIFmt1InvoiceEntry::ColFinishPics,
             frmDygIIFmt1InvoiceEntry::ColDamagePics, frmDygIIFmt1InvoiceEntry::ColTakaDetails,
             frmDygIIFmt1InvoiceEntry::ColGreyMtrs, frmDygIIFmt1InvoiceEntry::ColGreyRate,
             frmDygIIFmt1InvoiceEntry::ColGreyAmt, frmDygIIFmt1InvoiceEntry::ColJobAmt })
        EXPECT_EQ(side(c), Qt::AlignRight) << c;
    // Laid out again after clearing, the same.
    f->ClearGrid();
    EXPECT_EQ(side(frmDygIIFmt1InvoiceEntry::ColWFinishPics), Qt::AlignLeft);
    EXPECT_EQ(side(frmDygIIFmt1InvoiceEntry::ColFinishPics), Qt::AlignRight);
}

TEST_F(DispatchEntryTest, OpenedByNameFromTheMenuAndTheShortcutList)
{
    ExpectOpenedByName(
        RegisterLotRegisterWindows, "frmDygIIFmt1InvoiceEntry", QStringLiteral("Lot Register (Out) Entry"));
}

} // namespace
