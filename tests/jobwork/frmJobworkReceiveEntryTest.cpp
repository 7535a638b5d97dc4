#include "jobwork/frmJobworkReceiveEntry.h"

#include "DispatchTestData.h"
#include "LotEntryWindowTest.h"
#include "ReceiptBillTestData.h"
#include "TestFixtures.h"
#include "common/GridEntryEditor.h"
#include "common/LookupKinds.h"
#include "common/NumberText.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "jobwork/JobworkSendChallan.h"
#include "jobwork/ReceiptBilling.h"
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
    void Send(const char* lot, const char* pics, const Database* db = nullptr, const char* jobworker = "401",
        const char* rate = "12")
    {
        JobworkSendChallan c;
        c.ChallanNo = QString::fromLatin1(lot) + QString::fromLatin1(jobworker);
        c.ChallanDate = QDate(2026, 6, 1);
        c.JobworkCode = QString::fromLatin1(jobworker);
        c.Lines.push_back({ {}, QString::fromLatin1(lot), QStringLiteral("1"), {}, QString::fromLatin1(pics),
            QStringLiteral("1"), {}, QString::fromLatin1(rate), {} });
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
    // The lot list as the lookup offers it: lot number, balance, rate.
    QStringList LotList()
    {
        return LotTestData::QueryRows(Db(),
            QStringLiteral("SELECT JobworkLotNo, FormatFixed(BalGreyMts, 0), Rate FROM "
                           "tbl_TempTotSentLotToJobworkWithBalGreyMtrs ORDER BY JobworkLotNo"));
    }
    // The row of the lot list the lookup hands over when the lot is chosen.
    Lookup::Choice LotRow(const QString& lot)
    {
        Statement st = Db().Prepare(LookupKinds::Find(LotKind)->ListSql);
        while (st.Step()) {
            if (st.Column(0).ToText() != lot)
                continue;
            Lookup::Choice c { lot, lot, {} };
            for (const char* column : { "JobworkLotNo", "Itemcode", "ItemName", "BalPics", "Rate" })
                c.Columns.insert(QString::fromLatin1(column), st.Column(QString::fromLatin1(column)));
            return c;
        }
        ADD_FAILURE() << "not listed: " << lot.toStdString();
        return {};
    }
    // From the grid, the arrows to a cell of the line; typing goes into the box over it.
    void ArrowsTo(int row, int column)
    {
        FlexGrid* g = form_->MSHFlexGrid1;
        g->setFocus();
        g->SetCurrentCell(row, frmJobworkReceiveEntry::ColLotNo);
        g->setFocus();
        while (g->Col() < column) {
            const int was = g->Col();
            QTest::keyClick(g, Qt::Key_Right);
            ASSERT_GT(g->Col(), was);
        }
    }
    // After the arrows: the first key typed goes into the box over the cell, the others follow
    // it there; then Enter.
    void TypeAfterArrows(const QString& text)
    {
        QTest::keyClicks(form_->MSHFlexGrid1, text.left(1));
        ASSERT_TRUE(form_->txtGridTextBox->hasFocus());
        QTest::keyClicks(form_->txtGridTextBox, text.mid(1));
        Enter();
    }
    // A click on a cell of the line: the box over it takes the focus.
    void ClickTo(int row, int column)
    {
        FlexGrid* g = form_->MSHFlexGrid1;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(row, column).center());
        ASSERT_EQ(g->Col(), column);
    }
    // Typing over the box's text; then Enter.
    void TypeFromGrid(const QString& text)
    {
        ASSERT_TRUE(form_->txtGridTextBox->hasFocus());
        form_->txtGridTextBox->selectAll();
        QTest::keyClicks(form_->txtGridTextBox, text);
        Enter();
    }
    QString Stored(const char* columns)
    {
        return LotTestData::QueryRows(Db(),
            QStringLiteral("SELECT %1 FROM tbl_FnshFromJobworkMan AS m JOIN tbl_FnshFromJobworkTrn AS t ON "
                           "t.SrNo = m.SrNo ORDER BY t.SrNo, t.RowNo")
                .arg(QString::fromLatin1(columns)))
            .join(u' ');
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
    // The remarks are the header's box after the book; Enter there goes on into the lines.
    ASSERT_TRUE(f->txtRemarks->hasFocus());
    QTest::keyClicks(f->txtRemarks, QStringLiteral("first lot"));
    Enter(f->txtRemarks);
    EXPECT_EQ(f->txtRemarks->text(), QStringLiteral("first lot"));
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

// A stored receipt's invoice number is the user's: the keys leaving the challan number propose
// nothing over it, closing asks nothing, and Update writes the receipt as it was stored. In a new
// receipt the challan number is proposed as the invoice number.
TEST_F(JobworkReceiveEntryTest, AStoredInvoiceNumberStaysWhenTheChallanNumberIsLeft)
{
    frmJobworkReceiveEntry* f = Open();
    P& p = f->Protocol();
    NewReceipt("JR-8", "J1", "60");
    f->txtInvoiceNo->setText(QStringLiteral("SE-44"));
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    const QStringList before = Tables();
    form_.reset();
    f = Open();
    P& again = f->Protocol();
    f->FindRecordFromOnLine(QStringLiteral("1"));
    ASSERT_EQ(f->txtInvoiceNo->text(), QStringLiteral("SE-44"));
    f->txtChallanNo->setFocus();
    QTest::keyClick(f->txtChallanNo, Qt::Key_Tab);
    EXPECT_EQ(f->txtInvoiceNo->text(), QStringLiteral("SE-44"));
    EXPECT_FALSE(again.HasTypedChanges());
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(again.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are you sure..?") });
    EXPECT_EQ(Tables().join(u'\n').toStdString(), before.join(u'\n').toStdString());

    Click(again.cmd[P::New]);
    f->txtChallanNo->setFocus();
    QTest::keyClicks(f->txtChallanNo, QStringLiteral("JR-9"));
    QTest::keyClick(f->txtChallanNo, Qt::Key_Tab);
    EXPECT_EQ(f->txtInvoiceNo->text(), QStringLiteral("JR-9"));
}

// The hourglass shows while a command runs, and goes when it ends.
TEST_F(JobworkReceiveEntryTest, TheHourglassShowsWhileACommandRuns)
{
    auto* f = Open<frmRacedReceipt>();
    NewReceipt("1", "J1", "5");
    std::optional<Qt::CursorShape> during;
    f->Meanwhile = [&] {
        if (const QCursor* c = QGuiApplication::overrideCursor())
            during = c->shape();
    };
    Click(f->Protocol().cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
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

// The job amount follows the pieces and the rate whenever either changes, by every road out of
// their cells; a typed amount stands as typed until then. It followed only Enter on the rate.
TEST_F(JobworkReceiveEntryTest, TheJobAmountFollowsPiecesAndRateOnEveryRoad)
{
    using C = frmJobworkReceiveEntry;
    frmJobworkReceiveEntry* f = Open();
    QLineEdit* box = f->txtGridTextBox;
    struct Road {
        const char* Name;
        std::function<void()> Leave;
    };
    const Road roads[] = {
        { "Enter", [&] { Enter(box); } },
        { "Tab", [&] { QTest::keyClick(box, Qt::Key_Tab); } },
        { "a click on another control", [&] { QTest::mouseClick(f->txtRemarks, Qt::LeftButton); } },
        { "Save or Update", [&] { f->Lines().TakeBox(); } },
    };
    for (const Road& road : roads) {
        NewReceipt("1", "J1", "10"); // 10 at 12.50
        dialogs->Clear();
        auto typeAt = [&](int column, const char* text) {
            f->Lines().BeginAt(1, column);
            QTest::keyClicks(box, QString::fromLatin1(text));
            road.Leave();
            QApplication::processEvents();
        };
        typeAt(C::ColRecPics, "4");
        EXPECT_EQ(Cell(1, C::ColRecFnshPics), QStringLiteral("4")) << road.Name;
        EXPECT_EQ(Cell(1, C::ColJobAmt), QStringLiteral("50.00")) << road.Name;
        typeAt(C::ColRate, "3");
        EXPECT_EQ(Cell(1, C::ColJobAmt), QStringLiteral("12.00")) << road.Name;
        typeAt(C::ColJobAmt, "20.5");
        EXPECT_EQ(Cell(1, C::ColJobAmt), QStringLiteral("20.5")) << road.Name;
        EXPECT_EQ(f->txtTotItemAmt->text(), QStringLiteral("20.50")) << road.Name;
        typeAt(C::ColRecPics, "2");
        EXPECT_EQ(Cell(1, C::ColJobAmt), QStringLiteral("6.00")) << road.Name;
        EXPECT_EQ(f->txtTotItemAmt->text(), QStringLiteral("6.00")) << road.Name;
        EXPECT_TRUE(dialogs->History().empty()) << road.Name;
    }
}

// A lot picked again on a stored line: its pieces stand in the box, and Enter keeps them with the
// amount and totals they make at the line's own rate (12.50, the lot proposing 12.00); another lot
// keeps them as well, at that lot's rate.
TEST_F(JobworkReceiveEntryTest, ALotPickedAgainKeepsTheLinesPieces)
{
    using C = frmJobworkReceiveEntry;
    Send("J3", "50", nullptr, "401", "8");
    frmJobworkReceiveEntry* f = Open();
    P& p = f->Protocol();
    NewReceipt("1", "J1", "20");
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    struct Case {
        const char* Lot;
        const char* Amount;
    };
    for (const Case& c : { Case { "J1", "250.00" }, Case { "J3", "160.00" } }) {
        SCOPED_TRACE(c.Lot);
        f->Lines().BeginAt(1, C::ColLotNo);
        Lookup::Deliver(LotKind, LotRow(QString::fromLatin1(c.Lot)));
        ASSERT_EQ(f->MSHFlexGrid1->Col(), C::ColRecPics);
        EXPECT_EQ(PlainNumber(LeadingNumber(f->txtGridTextBox->text())), QStringLiteral("20"));
        EXPECT_EQ(f->txtGridTextBox->selectedText(), Cell(1, C::ColRecPics));
        Enter();
        EXPECT_EQ(Cell(1, C::ColRecPics), QStringLiteral("20"));
        EXPECT_EQ(Cell(1, C::ColRecFnshPics), QStringLiteral("20"));
        EXPECT_EQ(Cell(1, C::ColJobAmt), QString::fromLatin1(c.Amount));
        EXPECT_EQ(f->txtTotRecdGreyMtrs->text(), QStringLiteral("20.00"));
        EXPECT_EQ(f->txtTotItemAmt->text(), QString::fromLatin1(c.Amount));
    }
}

// A stored receipt of 100 x 10.00 and 80 x 8 typed, its second line picked again to a lot sent
// without a rate: the line keeps 8.00 and 640.00, and Update stores it so with the invoice at
// 1640.00 and its words (the rate emptied, and 0 and 1000.00 were stored).
TEST_F(JobworkReceiveEntryTest, ALotWithoutARateLeavesTheStoredLinesRate)
{
    using C = frmJobworkReceiveEntry;
    Send("J5", "100", nullptr, "401", "10");
    Send("J6", "80", nullptr, "401", "9");
    Send("J7", "80", nullptr, "401", "");
    frmJobworkReceiveEntry* f = Open();
    P& p = f->Protocol();
    NewReceipt("7", "J5", "100");
    FillLine(2, "J6", "80");
    for (const auto& [row, rate, amount] : { std::tuple { 1, "10.00", "1000.00" }, { 2, "8", "640.00" } }) {
        f->MSHFlexGrid1->SetTextMatrix(row, C::ColRate, QString::fromLatin1(rate));
        f->MSHFlexGrid1->SetTextMatrix(row, C::ColJobAmt, QString::fromLatin1(amount));
    }
    f->GridTotals();
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    f->Lines().BeginAt(2, C::ColLotNo);
    Lookup::Deliver(LotKind, LotRow(QStringLiteral("J7")));
    EXPECT_EQ(Cell(2, C::ColRate), QStringLiteral("8.00"));
    EXPECT_EQ(Cell(2, C::ColJobAmt), QStringLiteral("640.00"));
    Enter(); // the pieces the line holds
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(Stored("t.JobworkLotNo, t.Rate, t.ItemAmount, m.InvoiceAmt, m.InvAmtInWords").toStdString(),
        QStringLiteral("J5|10|10000000|16400000|Rupees One Thousand Six Hundred Fourty Only "
                       "J7|8|6400000|16400000|Rupees One Thousand Six Hundred Fourty Only")
            .toStdString());
}

// A line saved with the box on the rate its lot proposed stored no amount (invoice 40.00, not
// 76.00), and a stored line corrected in its pieces kept its amount; Make Bill billed those.
TEST_F(JobworkReceiveEntryTest, StoredLinesMultiplyOutAndTheBillIsMadeOfThem)
{
    using C = frmJobworkReceiveEntry;
    frmJobworkReceiveEntry* f = Open();
    P& p = f->Protocol();
    Click(p.cmd[P::New]);
    f->txtChallanNo->setText(QStringLiteral("7"));
    f->txtInvoiceNo->setText(QStringLiteral("7"));
    ChooseParty();
    ChooseBook();
    Enter();
    ASSERT_EQ(opened.last(), LotKind);
    Lookup::Deliver(LotKind, LotRow(QStringLiteral("J1")));
    EXPECT_EQ(Cell(1, C::ColJobAmt), QStringLiteral("0.00"));
    Type(QStringLiteral("3"));
    ASSERT_EQ(f->MSHFlexGrid1->Col(), C::ColRate);
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("12.00"));
    EXPECT_EQ(f->txtTotItemAmt->text(), QStringLiteral("36.00"));
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(
        Stored("m.TotalItemAmt, t.RecdGreyMtrs, t.Rate, t.ItemAmount"), QStringLiteral("360000|3|12|360000"));

    // The stored line corrected in place.
    ClickTo(1, C::ColRecPics);
    TypeFromGrid(QStringLiteral("2"));
    EXPECT_EQ(Cell(1, C::ColJobAmt), QStringLiteral("24.00"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(
        Stored("m.TotalItemAmt, t.RecdGreyMtrs, t.Rate, t.ItemAmount"), QStringLiteral("240000|2|12|240000"));
    // What Make Bill bills.
    const PurchaseBill::MadeBill bill = ReceiptBilling::BillFrom(*JobworkReceipt::Load(Db(), 1));
    ASSERT_EQ(bill.Lines.size(), 1u);
    EXPECT_EQ(bill.Lines[0].Quantity, 2);
    EXPECT_EQ(bill.Lines[0].Amount.Format(2), QStringLiteral("24.00"));

    // A typed amount is stored as typed and shown again as stored.
    ClickTo(1, C::ColJobAmt);
    TypeFromGrid(QStringLiteral("25.125"));
    EXPECT_EQ(Cell(1, C::ColJobAmt), QStringLiteral("25.125"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(Stored("t.ItemAmount"), QStringLiteral("251250"));
    EXPECT_EQ(Cell(1, C::ColJobAmt), QStringLiteral("25.125"));
}

// A stored receipt's lot list was the one the last new receipt filled: another job worker's lots
// at his balances and rates. It is the shown receipt's job worker's, refilled on every load and
// choice of job worker, each balance what the receipt may take (its own pieces given back), and a
// lot it received whole can be corrected in place.
TEST_F(JobworkReceiveEntryTest, TheLotListIsTheShownReceiptsJobWorkers)
{
    using C = frmJobworkReceiveEntry;
    LotTestData::AddParty(Db(), 402, QStringLiteral("SONAL PRINTS"));
    Send("J1", "30", nullptr, "402", "10");
    frmJobworkReceiveEntry* f = Open();
    P& p = f->Protocol();
    NewReceipt("1", "J1", "60");
    FillLine(2, "J2", "30");
    f->GridTotals();
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(LotList(), (QStringList { "J1|100|12", "J2|30|12" }));

    Click(p.cmd[P::New]);
    Lookup::Deliver(JobworkerKind, { QStringLiteral("402"), QStringLiteral("SONAL PRINTS"), {} });
    EXPECT_EQ(LotList(), QStringList { "J1|30|10" });
    dialogs->Answer(MsgResult::Yes); // the new receipt is left
    Click(p.cmd[P::Refresh]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(LotList(), (QStringList { "J1|100|12", "J2|30|12" }));

    // J2, received whole, is corrected in place; the update holds it to what it may take.
    ArrowsTo(2, C::ColRecPics);
    TypeAfterArrows(QStringLiteral("31"));
    dialogs->Clear();
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { JobworkReceipt::OverBalance + QStringLiteral("  Row No. = 2\r\n\n") });
    ArrowsTo(2, C::ColRecPics);
    TypeAfterArrows(QStringLiteral("25"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(Stored("t.JobworkLotNo, t.RecdGreyMtrs, t.ItemAmount"),
        QStringLiteral("J1|60|7500000 J2|25|3125000"));
    EXPECT_EQ(LotList(), (QStringList { "J1|100|12", "J2|30|12" }));
}

// The bill made from a receipt stays as it was made; an update that changes what it was made of
// says so, naming the bill (a receipt changed from 128.00 to 120.00 left its bill without a word).
TEST_F(JobworkReceiveEntryTest, AnUpdateOfABilledReceiptNamesItsBill)
{
    frmJobworkReceiveEntry* f = Open();
    P& p = f->Protocol();
    NewReceipt("1", "J1", "10");
    Click(p.cmd[P::Save]);
    ReceiptBillTestData::Save(Db(), ReceiptBilling::BillFrom(*JobworkReceipt::Load(Db(), 1)), 501);
    f->txtRemarks->setText(QStringLiteral("checked"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are you sure..?") });
    FillLine(1, "J1", "8");
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { QStringLiteral("Are you sure..?"),
            ReceiptBilling::LeftAsMadeText(QStringLiteral("1"), QStringLiteral("\r\n\n")) }));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(Stored("t.ItemAmount"), QStringLiteral("1000000"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT InvoiceAmt FROM tbl_PurMan")).ToInt(), 1250000);
}

// The header keeps the sum of the amounts its lines store and shows it as stored after a load:
// a typed 25.125 beside 12.50 was stored 37.63 in the header (the shown total re-summed and
// rounded) while its lines, and the bill made of them, hold 37.625.
TEST_F(JobworkReceiveEntryTest, TheHeaderShowsTheSumItsLinesStore)
{
    using C = frmJobworkReceiveEntry;
    frmJobworkReceiveEntry* f = Open();
    P& p = f->Protocol();
    NewReceipt("1", "J1", "1"); // 1 at 12.50
    FillLine(2, "J2", "2");
    f->MSHFlexGrid1->SetTextMatrix(2, C::ColJobAmt, QStringLiteral("25.125"));
    f->GridTotals();
    EXPECT_EQ(f->txtTotItemAmt->text(), QStringLiteral("37.625"));
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(LotTestData::QueryRows(
                  Db(), QStringLiteral("SELECT TotalItemAmt, InvoiceAmt FROM tbl_FnshFromJobworkMan")),
        QStringList { QStringLiteral("376250|376250") });
    EXPECT_EQ(f->txtTotItemAmt->text(), QStringLiteral("37.625"));
    // Loaded, the box shows the header as stored, whatever the lines add up to.
    Db().Execute(QStringLiteral("UPDATE tbl_FnshFromJobworkMan SET TotalItemAmt = 376300"));
    f->ShowRecord(Value(int64_t(1)));
    EXPECT_EQ(f->txtTotItemAmt->text(), QStringLiteral("37.63"));
    Db().Execute(QStringLiteral("UPDATE tbl_FnshFromJobworkMan SET TotalItemAmt = 376250"));
    f->ShowRecord(Value(int64_t(1)));
    EXPECT_EQ(f->txtTotItemAmt->text(), QStringLiteral("37.625"));
}

// A rate or job amount below 0 in a line stops Save and Update with a message naming the row,
// and nothing of it is stored.
TEST_F(JobworkReceiveEntryTest, ARateOrAmountBelowZeroStopsSaveAndUpdate)
{
    using C = frmJobworkReceiveEntry;
    frmJobworkReceiveEntry* f = Open();
    P& p = f->Protocol();
    FlexGrid* g = f->MSHFlexGrid1;
    NewReceipt("1", "J1", "4");
    g->SetTextMatrix(1, C::ColRate, QStringLiteral("-12.50"));
    dialogs->Clear();
    Click(p.cmd[P::Save]);
    EXPECT_TRUE(
        dialogs->Texts().join(u'|').contains(QStringLiteral("Rate Cannot Be Negative...  Row No. = 1")))
        << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_FnshFromJobworkMan")).ToInt(), 0);

    g->SetTextMatrix(1, C::ColRate, QStringLiteral("12.50"));
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    g->SetTextMatrix(1, C::ColJobAmt, QStringLiteral("-50"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_TRUE(
        dialogs->Texts().join(u'|').contains(QStringLiteral("JobAmt Cannot Be Negative...  Row No. = 1")))
        << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(Stored("t.ItemAmount"), QStringLiteral("500000"));
}

// A stored line's lot is picked again from the grid as from its box: Enter on its cell opens the
// lot list, whose choice takes the line's lot; Backspace and Ctrl+A there say to pick it from the
// list, as they do in the box.
TEST_F(JobworkReceiveEntryTest, AStoredLinesLotIsPickedAgainFromTheGrid)
{
    using C = frmJobworkReceiveEntry;
    frmJobworkReceiveEntry* f = Open();
    P& p = f->Protocol();
    NewReceipt("1", "J1", "20");
    Click(p.cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Opens;
    } keys[] = {
        { "Backspace", Qt::Key_Backspace, Qt::NoModifier, false },
        { "Ctrl+A", Qt::Key_A, Qt::ControlModifier, false },
        { "Enter", Qt::Key_Return, Qt::NoModifier, true },
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.Name);
        ArrowsTo(1, C::ColLotNo);
        ASSERT_TRUE(f->MSHFlexGrid1->hasFocus());
        opened.clear();
        dialogs->Clear();
        QTest::keyClick(f->MSHFlexGrid1, k.Key, k.Modifiers);
        // Keys that only edit the cell raise nothing.
        EXPECT_EQ(opened, k.Opens ? QStringList { LotKind } : QStringList());
        EXPECT_EQ(dialogs->Texts(), QStringList());
        EXPECT_TRUE(f->txtGridTextBox->hasFocus());
    }
    Lookup::Deliver(LotKind, LotRow(QStringLiteral("J2")));
    EXPECT_EQ(Cell(1, C::ColLotNo), QStringLiteral("J2"));
}

} // namespace
