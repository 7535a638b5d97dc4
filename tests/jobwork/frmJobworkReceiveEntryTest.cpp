#include "jobwork/frmJobworkReceiveEntry.h"

#include "DispatchTestData.h"
#include "LotEntryWindowTest.h"
#include "TestFixtures.h"
#include "common/GridEntryEditor.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "jobwork/JobworkSendChallan.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

const QString JobworkerKind = QStringLiteral("FnshFromJobworkJobworkName");
const QString BookKind = QStringLiteral("FnshFromJobworkBookName");
const QString LotKind = QStringLiteral("FnshFromJobworkJobworkLotNo");
const QString Title = QStringLiteral("Jobwork Received Entry");

using frmRacedReceipt = RacedForm<frmJobworkReceiveEntry>;

class JobworkReceiveEntryTest : public LotEntryWindowTest<frmJobworkReceiveEntry> {
protected:
    void SetUp() override
    {
        LotEntryWindowTest::SetUp();
        LotTestData::AddParty(Db(), 401, QStringLiteral("RAJ EMBROIDERY"));
        LotTestData::AddParty(Db(), 501, QStringLiteral("JOB WORK CHARGES"));
        LotTestData::AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        DispatchTestData::AddJobType(Db(), 1, QStringLiteral("EMBROIDERY"));
        Send("J1", "100");
        Send("J2", "30");
    }
    void Send(const char* lot, const char* pics, const Database* db = nullptr)
    {
        JobworkSendChallan c;
        c.ChallanNo = QString::fromLatin1(lot);
        c.ChallanDate = QDate(2026, 6, 1);
        c.JobworkCode = QStringLiteral("401");
        c.Lines.push_back({ {}, QString::fromLatin1(lot), QStringLiteral("1"), {}, QString::fromLatin1(pics),
            QStringLiteral("1"), {}, QStringLiteral("12"), {} });
        const Database& on = db ? *db : Db();
        Transaction tx(on, Transaction::Kind::Immediate);
        c.WriteNew(on);
        tx.Commit();
    }
    void ChooseParty() override
    {
        Lookup::Deliver(JobworkerKind, { QStringLiteral("401"), QStringLiteral("RAJ EMBROIDERY"), {} });
    }
    void ChooseBook()
    {
        Lookup::Deliver(BookKind, { QStringLiteral("501"), QStringLiteral("JOB WORK CHARGES"), {} });
    }
    void FillLine(int row, const char* lot, const char* pics)
    {
        FlexGrid* g = form_->MSHFlexGrid1;
        if (g->Rows() <= row)
            g->SetRows(row + 1);
        const QString p = QString::fromLatin1(pics);
        const QStringList cells { QString::number(row), "", lot, "GREY POPLIN", "", p, "1", "GREY POPLIN", p,
            "N", "12.50", JobworkReceipt::JobAmount(p, QStringLiteral("12.50")), "" };
        for (int c = 0; c < cells.size(); ++c)
            g->SetTextMatrix(row, c, cells[c]);
    }
    void NewReceipt(const char* invoice, const char* lot, const char* pics)
    {
        Click(form_->Protocol().cmd[P::New]);
        form_->txtChallanNo->setText(QString::fromLatin1(invoice));
        form_->txtInvoiceNo->setText(QString::fromLatin1(invoice));
        ChooseParty();
        ChooseBook();
        FillLine(1, lot, pics);
        form_->GridTotals();
    }
    QStringList Tables() override
    {
        return TableRows({ "tbl_FnshFromJobworkMan", "tbl_FnshFromJobworkTrn" });
    }
};

TEST_F(JobworkReceiveEntryTest, AReceiptFromTheKeyboard)
{
    frmJobworkReceiveEntry* f = Open();
    P& p = f->Protocol();
    EXPECT_EQ(f->windowTitle(), Title);
    EXPECT_EQ(f->txtBookName->text(), QString());
    EXPECT_EQ(Cell(1, frmJobworkReceiveEntry::ColDtls), QStringLiteral("N"));
    EXPECT_EQ(f->MSHFlexGrid1->CellBackColor(1, frmJobworkReceiveEntry::ColGreyItem), QColor(255, 128, 0));

    Click(p.cmd[P::New]);
    ASSERT_TRUE(f->txtChallanNo->hasFocus());
    f->txtInvoiceNo->setText(QStringLiteral("X-9"));
    QTest::keyClicks(f->txtChallanNo, QStringLiteral(" 25 "));
    Enter(f->txtChallanNo);
    // Leaving the challan number overwrites the invoice number.
    EXPECT_EQ(f->txtInvoiceNo->text(), QStringLiteral("25"));
    ASSERT_TRUE(f->dtInvoiceDt->Editor()->hasFocus());
    Enter(f->dtInvoiceDt->Editor());
    ASSERT_TRUE(f->cmdGetJobworkName->hasFocus());

    // The lot list waits for a job worker.
    QLineEdit* box = f->txtGridTextBox;
    FlexGrid* g = f->MSHFlexGrid1;
    f->Lines().BeginAt(1, frmJobworkReceiveEntry::ColLotNo);
    Enter(box);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Jobwork Not Entered..."));
    EXPECT_EQ(dialogs->LastMessage().Title, Title);

    Enter(f->cmdGetJobworkName);
    EXPECT_EQ(opened.last(), JobworkerKind);
    ChooseParty();
    EXPECT_EQ(
        LotTestData::QueryRows(Db(),
            QStringLiteral("SELECT JobworkLotNo, BalGreyMts FROM tbl_TempTotSentLotToJobworkWithBalGreyMtrs "
                           "ORDER BY JobworkLotNo")),
        (QStringList { "J1|100", "J2|30" }));
    ASSERT_TRUE(f->cmdGetBookName->hasFocus());
    ChooseBook();
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(g->Col(), frmJobworkReceiveEntry::ColLotNo);
    Enter(box);
    EXPECT_EQ(opened.last(), LotKind);
    Lookup::Choice lot { QStringLiteral("J1"), QStringLiteral("J1"), {} };
    lot.Columns.insert(QStringLiteral("JobworkLotNo"), Value(QStringLiteral("J1")));
    lot.Columns.insert(QStringLiteral("Itemcode"), Value(1));
    lot.Columns.insert(QStringLiteral("ItemName"), Value(QStringLiteral("GREY POPLIN")));
    lot.Columns.insert(QStringLiteral("BalPics"), Value(QStringLiteral("100")));
    lot.Columns.insert(QStringLiteral("Rate"), Value(12.0));
    Lookup::Deliver(LotKind, lot);
    EXPECT_EQ(
        QStringList(
            { Cell(1, frmJobworkReceiveEntry::ColLotNo), Cell(1, frmJobworkReceiveEntry::ColGreyItem),
                Cell(1, frmJobworkReceiveEntry::ColBalPics), Cell(1, frmJobworkReceiveEntry::ColFnshItemCode),
                Cell(1, frmJobworkReceiveEntry::ColRate) })
            .join(u'|'),
        QStringLiteral("J1|GREY POPLIN|100|1|12.00"));
    EXPECT_EQ(g->Col(), frmJobworkReceiveEntry::ColRecPics);
    Type(QStringLiteral("10"));
    EXPECT_EQ(Cell(1, frmJobworkReceiveEntry::ColRecFnshPics), QStringLiteral("10"));
    EXPECT_EQ(g->Col(), frmJobworkReceiveEntry::ColRate);
    Type(QStringLiteral("12.5"));
    EXPECT_EQ(Cell(1, frmJobworkReceiveEntry::ColJobAmt), QStringLiteral("125.00"));
    EXPECT_EQ(g->Col(), frmJobworkReceiveEntry::ColJobAmt);
    // A typed job amount stands.
    Type(QStringLiteral("120"));
    EXPECT_EQ(g->Col(), frmJobworkReceiveEntry::ColRemarks);
    EXPECT_EQ(f->txtTotItemAmt->text(), QStringLiteral("120.00"));
    dialogs->Answer(MsgResult::No);
    Type(QStringLiteral("first"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Record...?"));
    ASSERT_TRUE(f->txtAddLessNarration->hasFocus());
    // Moving onto the item of a line puts the box on its lot number.
    g->setFocus();
    g->SetCurrentCell(1, frmJobworkReceiveEntry::ColGreyItem);
    EXPECT_EQ(g->Col(), frmJobworkReceiveEntry::ColLotNo);

    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_FALSE(f->cmdGetJobworkName->isEnabled());
    EXPECT_EQ(Cell(1, frmJobworkReceiveEntry::ColBalPics), QStringLiteral("90.00"));
    EXPECT_EQ(
        LotTestData::QueryRows(Db(),
            QStringLiteral("SELECT m.InvoiceNo, m.JobworkCode, m.BookCode, m.TotalItemAmt, t.JobworkLotNo, "
                           "t.RecdGreyMtrs, t.Rate, t.ItemAmount, t.Remarks FROM tbl_FnshFromJobworkMan AS m "
                           "JOIN tbl_FnshFromJobworkTrn AS t ON t.SrNo = m.SrNo")),
        QStringList { "25|401|501|1200000|J1|10|12.5|1200000|first" });
    // New takes the book of the latest receipt.
    Click(p.cmd[P::New]);
    EXPECT_EQ(f->txtBookName->text(), QStringLiteral("JOB WORK CHARGES"));
    EXPECT_TRUE(f->cmdGetJobworkName->isEnabled());
}

TEST_F(JobworkReceiveEntryTest, AnotherWorkstationReceivesTheLastPiecesMeanwhile)
{
    const Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    auto* f = Open<frmRacedReceipt>();
    P& p = f->Protocol();
    NewReceipt("1", "J2", "30");
    f->Meanwhile = [&] {
        Transaction tx(other, Transaction::Kind::Immediate);
        other.Execute(QStringLiteral("INSERT INTO tbl_FnshFromJobworkMan (SrNo, InvoiceNo, JobworkCode) "
                                     "VALUES (9, 'X', 401)"));
        other.Execute(
            QStringLiteral("INSERT INTO tbl_FnshFromJobworkTrn (SrNo, RowNo, JobworkLotNo, RecdGreyMtrs) "
                           "VALUES (9, 1, 'J2', 5)"));
        tx.Commit();
    };
    Click(p.cmd[P::Save]);
    EXPECT_EQ(
        dialogs->LastMessage().Text, JobworkReceipt::OverBalance + QStringLiteral("  Row No. = 1\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(Count("tbl_FnshFromJobworkTrn"), 1);
    // What is left still comes in.
    FillLine(1, "J2", "25");
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("10"));
}

TEST_F(JobworkReceiveEntryTest, BrowsingUpdatingAndReadAccess)
{
    frmJobworkReceiveEntry* f = Open();
    P& p = f->Protocol();
    NewReceipt("1", "J1", "60");
    Click(p.cmd[P::Save]);
    NewReceipt("2", "J1", "40");
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    // The receipt of 60 may take what is left besides its own.
    Click(p.cmd[P::First]);
    FillLine(1, "J1", "61");
    Click(p.cmd[P::Update]);
    EXPECT_EQ(
        dialogs->LastMessage().Text, JobworkReceipt::OverBalance + QStringLiteral("  Row No. = 1\r\n\n"));
    FillLine(1, "J1", "55");
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are you sure..?"));
    EXPECT_EQ(Cell(1, frmJobworkReceiveEntry::ColBalPics), QStringLiteral("5.00"));
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is first record..."));
    ExpectNoSuchSerial("9", Title);
    ExpectReportsAndSearchShow("frmJobworkReceiveReports");

    ExpectUpdateAndDeleteRefusedWithReadAccess();
}

TEST_F(JobworkReceiveEntryTest, AFailureHalfWayLeavesTheTablesAsTheyWere)
{
    frmJobworkReceiveEntry* f = Open();
    P& p = f->Protocol();
    NewReceipt("1", "J1", "5");
    FillLine(2, "J2", "3");
    Click(p.cmd[P::Save]);
    ExpectSaveUpdateAndDeleteFail("tbl_FnshFromJobworkTrn", "WHEN NEW.RowNo = 2", [this] {
        NewReceipt("2", "J1", "6");
        FillLine(2, "J2", "7");
    });
}

} // namespace
