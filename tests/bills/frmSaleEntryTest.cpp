#include "BillStandIns.h"
#include "BillWindowTest.h"
#include "MainWindowArea.h"
#include "QueryRows.h"
#include "RacedForm.h"
#include "TabWalk.h"

#include "bills/RegisterBillsWindows.h"
#include "bills/frmInvoice.h"
#include "bills/frmSaleEntry.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/TypedChanges.h"
#include "db/CompanyFiles.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include "common/DrillDown.h"
#include "common/FormHelpers.h"
#include "platform/Recordset.h"
#include "report/ReportOutput.h"
#include "report/ReportViewer.h"

#include "platform/Clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <optional>

namespace {

using namespace BillStandIns;

using P = MasterFormProtocol;

class SaleEntryTest : public BillWindowTest<frmSaleEntry> {
protected:
    frmSaleEntry& Open(const char* kind = "Credit")
    {
        State().Params.SaleEntryKind = QString::fromLatin1(kind);
        return Show();
    }
    // Picks the item and types a line into the boxes, then saves it (No to "Add Another Item?").
    static void AddLine(frmSaleEntry& f, int64_t item, const char* qty, const char* rate)
    {
        if (f.Lines->cmdTrnNew->isEnabled())
            f.Lines->cmdTrnNew->click();
        f.cmdGetItemName->click();
        Choose("SaleEntryItem", item);
        Type(f.txtQuantity, QString::fromLatin1(qty));
        Type(f.txtRate, QString::fromLatin1(rate));
        f.txtAmount->setFocus();
        f.Lines->cmdTrnSave->click();
    }
    int64_t Count(const char* table)
    {
        return Db().Scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).ToInt();
    }
    // A credit bill typed in: the party, the number and one line.
    static void TypeBill(
        frmSaleEntry& f, int64_t party, const char* number, const char* qty, const char* rate)
    {
        if (f.Kind() != SaleBill::Kind::Cash) {
            f.cmdGetPartyName->click();
            Choose("SaleEntryPartyName", party);
        }
        f.txtBillNo->setText(QString::fromLatin1(number));
        AddLine(f, 5, qty, rate);
    }
    // Saves the typed bill and answers No to the print question.
    void Save(frmSaleEntry& f)
    {
        if (f.Kind() != SaleBill::Kind::ReturnSales)
            dialogs->Answer(MsgResult::No);
        Click(f, P::Save);
    }
    // Bills stored through the document, each of one line of `amount`.
    void Stored(SaleBill::Kind kind, const QString& number, int64_t party, Money amount)
    {
        SaleBill b;
        b.BillKind = kind;
        b.Date = QDate(2026, 5, 10);
        b.BVNo = number;
        b.AccCode = party;
        b.BookCode = SaleBill::SalesBook;
        OneGreyLine(b, amount, 1);
        b.SaveNew(Db());
    }
    void Receipt(int64_t srNo, const QString& type)
    {
        Db().Execute(
            QStringLiteral(
                "INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, "
                "BillNo, RecPayAmount, RecPaySrNo, RecPayType) VALUES (?, 20, ?, 'X', 10, 1, 'CIR')"),
            srNo, type);
    }
    QString Tables() { return BillTables("tbl_SalMan", "tbl_SalTrn"); }
    // A new bill of one line of 10000.00 with TDS 2 % (200.00) and sales tax 5 % (490.00), on the
    // taxes' tab.
    frmSaleEntry& BillWithTdsAndSalesTax()
    {
        Account(20, QStringLiteral("PARTY ONE"));
        Item(5, QStringLiteral("GREY"));
        frmSaleEntry& f = Open();
        AddLine(f, 5, "100", "100");
        f.SSTab1->setCurrentIndex(1);
        Type(f.txtTDSPer, QStringLiteral("2"));
        Enter(f.txtTDSPer);
        Type(f.txtSTPer, QStringLiteral("5"));
        Enter(f.txtSTPer);
        return f;
    }
};

TEST_F(SaleEntryTest, ANewCreditOrCashBillStartsAsItsVariantSays)
{
    RegisterBillsWindows();
    EXPECT_TRUE(Forms::HasFactory(QStringLiteral("frmSaleEntry")));

    frmSaleEntry& credit = Open("Credit");
    EXPECT_EQ(credit.windowTitle(), QStringLiteral("Jobworks Entry (Credit)"));
    for (int i = 0; i <= P::Search; ++i)
        EXPECT_EQ(credit.Protocol().cmd[size_t(i)]->isEnabled(), i == P::Save || i == P::Refresh) << i;
    EXPECT_FALSE(credit.cmdInvoice->isEnabled());
    EXPECT_TRUE(credit.chkPrnName->isChecked());
    EXPECT_TRUE(credit.chkPrnAdd->isChecked());
    EXPECT_EQ(credit.txtSrNo->text(), QString());
    EXPECT_EQ(credit.txtBillNo->text(), QString()); // no bill of the book yet
    EXPECT_EQ(credit.txtBookCode->text(), QStringLiteral("2"));
    EXPECT_EQ(credit.txtBookName->text(), QStringLiteral("SALES A/C"));
    EXPECT_EQ(credit.txtBookBal->text(), QStringLiteral("0.00"));
    EXPECT_EQ(credit.lblBookCrDb->text(), QStringLiteral("Nill"));
    EXPECT_EQ(credit.txtPartyCode->text(), QString());
    EXPECT_EQ(credit.dtBillDt->Value(), QDate(2026, 6, 15));
    EXPECT_EQ(credit.dtDueDate->Value(), QDate(2026, 6, 15));
    EXPECT_TRUE(credit.Lines->cmdTrnSave->isEnabled());
    EXPECT_FALSE(credit.Lines->cmdTrnNew->isEnabled());
    // Enter on the bill date goes to the party of a credit bill.
    credit.dtBillDt->setFocus();
    Enter(credit.dtBillDt->Editor());
    EXPECT_EQ(Focused(), credit.cmdGetPartyName);
    // Nothing typed into the new bill: it closes without a question.
    dialogs->Clear();
    Close(credit);
    EXPECT_FALSE(Forms::IsLoaded<frmSaleEntry>());
    EXPECT_EQ(dialogs->Texts(), QStringList());

    // A cash bill starts with the cash account as party and skips it.
    frmSaleEntry& cash = Open("Cash");
    EXPECT_EQ(cash.windowTitle(), QStringLiteral("Jobworks Entry (Cash)"));
    EXPECT_EQ(cash.txtPartyCode->text(), QStringLiteral("1"));
    EXPECT_EQ(cash.txtPartyName->text(), QStringLiteral("CASH"));
    EXPECT_EQ(cash.lblPartyCrDb->text(), QStringLiteral("Nill"));
    cash.dtBillDt->setFocus();
    Enter(cash.dtBillDt->Editor());
    EXPECT_EQ(Focused(), cash.cmdGetItemName);
}

// Today past the year's end: a new bill proposes the date of the book's latest bill, a bill made
// from a dispatch the dispatch's date; both are saved without a word.
TEST_F(SaleEntryTest, WithTodayPastTheYearTheBillDateIsInsideIt)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    Stored(SaleBill::Kind::Credit, QStringLiteral("1"), 20, Money::Rupees(100));
    Clock::SetFixed(QDateTime(QDate(2027, 12, 15), QTime(10, 0)));
    frmSaleEntry& f = Open("Credit");
    Click(f, P::New);
    EXPECT_EQ(f.dtBillDt->Value(), QDate(2026, 5, 10));
    TypeBill(f, 20, "2", "10", "5");
    Save(f);
    EXPECT_FALSE(dialogs->Texts().join(u'|').contains(QStringLiteral("Out Of Range")));
    EXPECT_EQ(Count("tbl_SalMan"), 2) << dialogs->Texts().join(u'|').toStdString();

    SaleBill::Prefill p;
    p.PartyCode = 20;
    p.PartyName = QStringLiteral("PARTY ONE");
    p.ChallanNo = QStringLiteral("F-44");
    p.ChallanDate = QDate(2027, 2, 3);
    SaleBill::Line a;
    a.ItemCode = 5;
    a.ItemName = QStringLiteral("GREY");
    a.Quantity = 40;
    a.Rate = 12.5;
    a.Amount = Money::Rupees(500);
    p.Lines = { a };
    frmSaleEntry* made = frmSaleEntry::OpenPrefilled(p);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->dtBillDt->Value(), QDate(2027, 2, 3));
    EXPECT_EQ(made->dtChlDt->Value(), QDate(2027, 2, 3));
    dialogs->Clear();
    Save(*made);
    EXPECT_FALSE(dialogs->Texts().join(u'|').contains(QStringLiteral("Out Of Range")));
    EXPECT_EQ(Count("tbl_SalMan"), 3);
}

TEST_F(SaleEntryTest, ReturnBillsHideTheirPrintControls)
{
    frmSaleEntry& f = Open("ReturnSales");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Return Sales Entry"));
    EXPECT_EQ(f.lblTitle->text(), QStringLiteral("Return Sales Entry"));
    EXPECT_FALSE(f.cmdInvoice->isVisible());
    EXPECT_FALSE(f.chkPrnName->isVisible());
    EXPECT_FALSE(f.chkPrnAdd->isVisible());
    // The variant was read once: a later change of the shared value does not move the window.
    State().Params.SaleEntryKind = QStringLiteral("Credit");
    f.AddRecord();
    EXPECT_EQ(f.Kind(), SaleBill::Kind::ReturnSales);
}

// The agent is passed over by keys alone: Tab from its button goes on through the header to the
// items, never round the header again; Enter on its Clear empties it and goes on to the items.
TEST_F(SaleEntryTest, FromTheAgentTabAndEnterGoOnToTheItems)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Account(25, QStringLiteral("AGENT ONE"));
    frmSaleEntry& f = Open();
    f.cmdGetAgentName->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("cmdGetItemName")),
        "cmdGetAgentName cmdClearAgent cmdGetPartyName txtBillNo dtBillDt chkPrnName chkPrnAdd "
        "qt_tabwidget_tabbar MSHFlexGrid1 cmdGetItemName");
    f.txtAgentCode->setText(QStringLiteral("25"));
    f.txtAgentName->setText(QStringLiteral("AGENT ONE"));
    f.cmdClearAgent->setFocus();
    Enter(f.cmdClearAgent);
    EXPECT_EQ(f.txtAgentName->text(), QString());
    EXPECT_EQ(Focused(), f.cmdGetItemName);
}

TEST_F(SaleEntryTest, LookupAnswersFillTheHeaderAndMoveTheFocus)
{
    Account(20, QStringLiteral("D'Souza"), Money::Rupees(100));
    Posted(20, {}, Money::Rupees(350)); // balance 250 credit
    Account(21, QStringLiteral("NEW PARTY")); // only its placeholder
    Account(25, QStringLiteral("AGENT ONE"));
    Account(7, QStringLiteral("SECOND BOOK"));
    Account(30, QStringLiteral("TDS RECEIVABLE"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name) VALUES (40, 'NO ROWS')"));
    Bill({ .SrNo = 1,
        .Type = QStringLiteral("RSL"),
        .BVNo = QStringLiteral("0077"),
        .Party = 20,
        .Book = 7,
        .Agent = 25 });
    frmSaleEntry& f = Open();

    f.cmdGetPartyName->click();
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("SaleEntryPartyName"));
    EXPECT_EQ(f.LookupTarget, QStringLiteral("PartyName"));
    Choose("SaleEntryPartyName", 20);
    EXPECT_EQ(f.txtPartyCode->text(), QStringLiteral("20"));
    EXPECT_EQ(f.txtPartyName->text(), QStringLiteral("D'Souza"));
    EXPECT_EQ(f.txtPartyBal->text(), QStringLiteral("250.00"));
    EXPECT_EQ(f.lblPartyCrDb->text(), QStringLiteral("Credit"));
    // The agent of the party's latest bill comes along.
    EXPECT_EQ(f.txtAgentCode->text(), QStringLiteral("25"));
    EXPECT_EQ(f.txtAgentName->text(), QStringLiteral("AGENT ONE"));
    EXPECT_EQ(f.lblAgentCrDb->text(), QStringLiteral("Nill"));
    EXPECT_EQ(Focused(), f.cmdGetAgentName);
    EXPECT_EQ(State().Params.LookupKind, QString());

    f.cmdClearAgent->click();
    EXPECT_EQ(f.txtAgentCode->text(), QString());
    EXPECT_EQ(f.txtAgentBal->text(), QStringLiteral("0"));

    // A party with only its placeholder row shows 0 and "Nill".
    f.cmdGetPartyName->click();
    Choose("SaleEntryPartyName", 21);
    EXPECT_EQ(f.txtPartyBal->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.lblPartyCrDb->text(), QStringLiteral("Nill"));
    // An account without ledger rows: "Nill", the box keeps its text.
    f.cmdGetPartyName->click();
    Choose("SaleEntryPartyName", 20);
    f.cmdGetPartyName->click();
    Choose("SaleEntryPartyName", 40);
    EXPECT_EQ(f.txtPartyName->text(), QStringLiteral("NO ROWS"));
    EXPECT_EQ(f.txtPartyBal->text(), QStringLiteral("250.00"));
    EXPECT_EQ(f.lblPartyCrDb->text(), QStringLiteral("Nill"));

    // Another book replaces the bill number with that book's proposal; the book list opens on the
    // books.
    f.cmdGetBookName->click();
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("SaleEntryBookName"));
    Choose("SaleEntryBookName", 7);
    EXPECT_EQ(f.txtBookName->text(), QStringLiteral("SECOND BOOK"));
    EXPECT_EQ(f.txtBillNo->text(), QStringLiteral("78"));
    EXPECT_EQ(Focused(), f.txtBillNo);
    // A bill number the user typed is no proposal's to replace.
    Type(f.txtBillNo, QStringLiteral("A-5"));
    f.cmdGetBookName->click();
    Choose("SaleEntryBookName", 7);
    EXPECT_EQ(f.txtBillNo->text(), QStringLiteral("A-5"));

    // Enter on an empty filter moves on by the target.
    f.SSTab1->setCurrentIndex(1);
    f.cmdGetTDSName->click();
    EXPECT_TRUE(Lookup::Skip(QStringLiteral("SaleEntry")));
    EXPECT_EQ(Focused(), f.txtTDSPer);
    f.cmdGetTDSName->click();
    Choose("SaleEntry", 30);
    EXPECT_EQ(f.txtTDSCode->text(), QStringLiteral("30"));
    EXPECT_EQ(f.txtTDSName->text(), QStringLiteral("TDS RECEIVABLE"));

    // The delivery party takes the account's address.
    Account(22, QStringLiteral("DELIVERY HOUSE"), {}, QStringLiteral("MILL ROAD"));
    f.SSTab1->setCurrentIndex(2);
    f.cmdGetDeliveryPartyName->click();
    Choose("SaleEntryDeliveryParty", 22);
    EXPECT_EQ(f.txtDeliveryPartyName->text(), QStringLiteral("DELIVERY HOUSE"));
    EXPECT_EQ(f.txtDeliveryPartyAdd1->text(), QStringLiteral("MILL ROAD"));
    EXPECT_EQ(f.txtDeliveryPartyAdd3->text(), QStringLiteral("CITY"));
    EXPECT_EQ(Focused(), f.txtDeliveryPartyName);

    // Narrations fill the challan number and the transporter.
    f.cmdGetChlNo->click();
    Lookup::Choice n;
    n.Name = QStringLiteral("BY HAND");
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("NarrationSaleEntryChNo"), n));
    EXPECT_EQ(f.txtChlNo->text(), QStringLiteral("BY HAND"));
}

TEST_F(SaleEntryTest, LinesAreAddedCorrectedAndDeletedWithRateStockAndTotals)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"), 12.5, 100);
    Item(6, QStringLiteral("WHITE"), 8);
    Bill({ .SrNo = 1, .Type = QStringLiteral("RSL"), .BVNo = QStringLiteral("R1"), .Party = 20 });
    frmSaleEntry& f = Open();
    f.cmdGetPartyName->click();
    Choose("SaleEntryPartyName", 20);
    Db().Execute(QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Type, BVNo, AccCode, Date) "
                                "VALUES (9, 'SAL', 'OLD', 20, '2026-05-01')"));
    Line(9, QStringLiteral("SAL"), 5, 40, 11.75, 1);

    f.cmdGetItemName->click();
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("SaleEntryItem"));
    Choose("SaleEntryItem", 5);
    EXPECT_EQ(f.txtItemName->text(), QStringLiteral("GREY"));
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("12.500"));
    EXPECT_EQ(f.lblLastRate->text(), QStringLiteral("Last Rate : 11.75"));
    EXPECT_EQ(f.txtStock->text(), QStringLiteral("60")); // 100 less the 40 sold
    EXPECT_EQ(Focused(), f.txtDescription);

    // The Enter order of the boxes; the quantity and rate as the line keeps them, the amount
    // theirs.
    Type(f.txtDescription, QStringLiteral("D-7"));
    Enter(f.txtDescription);
    EXPECT_EQ(Focused(), f.txtPartyChallanNo);
    Enter(f.txtPartyChallanNo);
    Type(f.txtPieces, QStringLiteral("4"));
    Enter(f.txtPieces);
    EXPECT_EQ(Focused(), f.txtWFinishQty);
    Enter(f.txtWFinishQty);
    EXPECT_EQ(Focused(), f.txtQuantity);
    QTest::keyClicks(f.txtQuantity, QStringLiteral("10"));
    Enter(f.txtQuantity);
    EXPECT_EQ(f.txtQuantity->text(), QStringLiteral("10.00"));
    // Enter selects the proposed rate, so that typing replaces it.
    EXPECT_EQ(Focused(), f.txtRate);
    EXPECT_EQ(f.txtRate->selectedText(), QStringLiteral("12.500"));
    QTest::keyClicks(f.txtRate, QStringLiteral("12.345"));
    Enter(f.txtRate);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("12.345"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("123.45"));
    EXPECT_EQ(Focused(), f.txtAmount);
    Enter(f.txtAmount);
    EXPECT_EQ(Focused(), f.txtItemRemark);
    QTest::keyClicks(f.txtItemRemark, QStringLiteral("FIRST"));
    dialogs->Answer(MsgResult::Yes);
    Enter(f.txtItemRemark);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Enter A New Line?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Description"));
    QTest::keyClicks(f.txtItemRemark, QStringLiteral("SECOND"));
    Enter(f.txtItemRemark); // No: on to the line's Save
    EXPECT_EQ(Focused(), f.Lines->cmdTrnSave);
    EXPECT_EQ(f.txtItemRemark->toPlainText(), QStringLiteral("FIRST\nSECOND"));

    dialogs->Answer(MsgResult::Yes);
    f.Lines->cmdTrnSave->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Item?"));
    EXPECT_EQ(Focused(), f.cmdGetItemName);
    FlexGrid* g = f.MSHFlexGrid1;
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("GREY"));
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("D-7"));
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("4"));
    EXPECT_EQ(g->TextMatrix(1, 8), QStringLiteral("10.00"));
    EXPECT_EQ(g->TextMatrix(1, 9), QStringLiteral("12.345"));
    EXPECT_EQ(g->TextMatrix(1, 10), QStringLiteral("123.45"));
    EXPECT_EQ(g->TextMatrix(1, 7), QString());
    EXPECT_EQ(g->TextMatrix(1, 11), QStringLiteral("1"));
    EXPECT_EQ(g->TextMatrix(1, 12), QStringLiteral("FIRST\nSECOND"));

    // Rules of a line.
    f.Lines->cmdTrnNew->click();
    EXPECT_EQ(f.lblLastRate->text(), QString());
    f.txtQuantity->clear();
    f.txtAmount->clear();
    f.Lines->cmdTrnSave->click();
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral(
            "Quantity Not Entered...\r\n\nItem Amount Not Entered...\r\n\nItem Not Entered...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Sale Entry (Items)"));
    EXPECT_EQ(g->Rows(), 2);

    AddLine(f, 6, "5", "8");
    AddLine(f, 5, "2", "10");
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(2, 11), QStringLiteral("2"));
    EXPECT_EQ(g->TextMatrix(3, 11), QStringLiteral("3"));
    EXPECT_EQ(f.txtTotAmount->text(), QStringLiteral("183.45"));
    EXPECT_EQ(f.txtBasicAmt->text(), QStringLiteral("183.45"));
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("183.00"));
    EXPECT_EQ(f.txtTotPieces->text(), QStringLiteral("4"));
    EXPECT_EQ(f.txtTotQuantity->text(), QStringLiteral("17.00"));

    // Selecting a line shows it, its own rate over the proposal, and the stock.
    g->SetCurrentCell(2, 2);
    EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("***"));
    EXPECT_EQ(f.txtItemName->text(), QStringLiteral("WHITE"));
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("8.00"));
    EXPECT_EQ(f.txtStock->text(), QStringLiteral("0"));

    // Updating line 1 keeps its number; the focus goes to Update (not available: stays).
    g->SetCurrentCell(1, 2);
    Type(f.txtAmount, QStringLiteral("120"));
    f.Lines->cmdTrnUpdate->click();
    EXPECT_EQ(g->TextMatrix(1, 10), QStringLiteral("120.00"));
    EXPECT_EQ(g->TextMatrix(1, 11), QStringLiteral("1"));
    EXPECT_EQ(f.txtBasicAmt->text(), QStringLiteral("180.00"));

    // Deleting the middle line renumbers the rest; rates stay.
    DeleteLine(f, 2);
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, 11), QStringLiteral("1"));
    EXPECT_EQ(g->TextMatrix(2, 11), QStringLiteral("2"));
    EXPECT_EQ(g->TextMatrix(1, 9), QStringLiteral("12.345"));
    EXPECT_EQ(g->TextMatrix(2, 9), QStringLiteral("10.00"));
    EXPECT_EQ(f.txtItemName->text(), QString());
    EXPECT_EQ(f.txtBasicAmt->text(), QStringLiteral("140.00"));

    // Deleting the lines down to none zeroes the totals and the sub-total.
    DeleteLine(f, 2);
    DeleteLine(f, 1);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("ItemName"));
    EXPECT_EQ(f.txtTotAmount->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.txtTotPieces->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txtBasicAmt->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("0.00"));
}

// The stored line multiplies out: the quantity and rate boxes show what the line keeps of them
// and the amount is theirs (10.005 at 5 was stored as 10.01 with an amount of 50.03).
TEST_F(SaleEntryTest, AStoredLineMultipliesOut)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"), 2.125);
    frmSaleEntry& f = Open();
    Click(f, P::New);
    f.cmdGetPartyName->click();
    Choose("SaleEntryPartyName", 20);
    f.txtBillNo->setText(QStringLiteral("7"));
    f.cmdGetItemName->click();
    Choose("SaleEntryItem", 5);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("2.125")); // the item's rate, "#0.000"
    Type(f.txtQuantity, QStringLiteral("10.01"));
    Type(f.txtRate, QStringLiteral("5"));
    f.txtAmount->setFocus();
    EXPECT_EQ(f.txtQuantity->text(), QStringLiteral("10.01"));
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("5.000"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("50.05"));
    f.Lines->cmdTrnSave->click();
    Save(f);
    EXPECT_EQ(
        QueryRows(Db(), QStringLiteral("SELECT Quantity, Rate, Amount FROM tbl_SalTrn WHERE Type = 'SAL'")),
        QStringList { QStringLiteral("10.01|5|500500") });
}

// A rate the program puts into the rate box counts as typed: the amount follows it at once. The
// item picked after quantity 5 and a typed rate 10 leaves the rate the user typed; another picked
// with the rate box emptied proposes its 20.00 and the line stores 100.00, not 50.00; a stored line
// changed to another item stores that item's 5 x 10 = 50.00, not its 60.00. A party's rate for
// the item goes the same way.
TEST_F(SaleEntryTest, TheAmountFollowsTheRateThePickedItemProposes)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"), 20);
    Item(6, QStringLiteral("WHITE"), 10);
    Item(7, QStringLiteral("BLUE"), 12);
    frmSaleEntry& f = Open();
    f.cmdGetPartyName->click();
    Choose("SaleEntryPartyName", 20);
    f.txtBillNo->setText(QStringLiteral("7"));
    Type(f.txtQuantity, QStringLiteral("5"));
    Type(f.txtRate, QStringLiteral("10"));
    f.txtAmount->setFocus();
    ASSERT_EQ(f.txtAmount->text(), QStringLiteral("50.00"));
    f.cmdGetItemName->click();
    Choose("SaleEntryItem", 7);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("10.000"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("50.00"));
    Type(f.txtRate, QString());
    QTest::keyClick(f.txtRate, Qt::Key_Delete);
    f.cmdGetItemName->click();
    Choose("SaleEntryItem", 5);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("20.000"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("100.00"));
    f.Lines->cmdTrnSave->click();
    AddLine(f, 7, "5", "12"); // 60.00
    Save(f);
    ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    const QString stored
        = QStringLiteral("SELECT Quantity, Rate, Amount FROM tbl_SalTrn WHERE Type = 'SAL' ORDER BY RowNo");
    EXPECT_EQ(QueryRows(Db(), stored), (QStringList { "5|20|1000000", "5|12|600000" }));

    // The stored line shows as stored; another item picked for it, its amount follows.
    FlexGrid* g = f.MSHFlexGrid1;
    g->SetCurrentCell(2, 2);
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("60"));
    f.cmdGetItemName->click();
    Choose("SaleEntryItem", 6);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("10.000"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("50.00"));
    f.Lines->cmdTrnUpdate->click();
    EXPECT_EQ(g->TextMatrix(2, 10), QStringLiteral("50.00"));
    EXPECT_EQ(f.txtBasicAmt->text(), QStringLiteral("150.00"));
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Update);
    EXPECT_EQ(QueryRows(Db(), stored), (QStringList { "5|20|1000000", "5|10|500000" }));

    // The party's rate for the item.
    State().Company.CompanyRateFrom = QStringLiteral("AccItemRateMaster");
    PartyRate(20, 7, 14);
    g->SetCurrentCell(1, 2);
    f.cmdGetItemName->click();
    Choose("SaleEntryItem", 7);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("14.000"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("70.00"));
}

// A rate keeps the places typed, up to three, in the box, the grid, the table and the printed
// bill, and the amount is the quantity times that rate: 1000 at 0.875 is 875.00 (the rate was
// once shown 0.88, the amount 880.00, and 0.88 stored), 10 at 12.345 is 123.45. An item's rate
// is proposed "#0.000".
TEST_F(SaleEntryTest, ARateKeepsItsThirdPlaceInTheBoxTheGridTheTableAndThePrint)
{
    RegisterBillsWindows();
    std::vector<QString> printed;
    ReportOutput::SetPrintHandler(
        [&printed](const ReportPages& pages, int, const QString&) { printed.push_back(pages.ToText()); });
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"), 12.5);
    frmSaleEntry& f = Open();
    Click(f, P::New);
    f.cmdGetPartyName->click();
    Choose("SaleEntryPartyName", 20);
    f.txtBillNo->setText(QStringLiteral("7"));
    f.cmdGetItemName->click();
    Choose("SaleEntryItem", 5);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("12.500"));
    const std::tuple<const char*, const char*, const char*, const char*, const char*> lines[] = {
        { "1000", "0.875", "0.875", "875.00", "0.875" }, { "10", "12.345", "12.345", "123.45", "12.345" },
        { "2", "12.5", "12.500", "25.00", "12.50" },
        { "1", "0.8756", "0.875", "0.88", "0.875" }, // a fourth place is refused as typed
    };
    FlexGrid* g = f.MSHFlexGrid1;
    int row = 0;
    for (const auto& [qty, rate, box, amount, cell] : lines) {
        if (row > 0) {
            f.cmdGetItemName->click();
            Choose("SaleEntryItem", 5);
        }
        Type(f.txtQuantity, QString::fromLatin1(qty));
        Type(f.txtRate, QString::fromLatin1(rate));
        f.txtAmount->setFocus();
        EXPECT_EQ(f.txtRate->text(), QString::fromLatin1(box)) << rate;
        EXPECT_EQ(f.txtAmount->text(), QString::fromLatin1(amount)) << rate;
        dialogs->Answer(MsgResult::Yes);
        f.Lines->cmdTrnSave->click();
        ++row;
        EXPECT_EQ(g->TextMatrix(row, 9), QString::fromLatin1(cell)) << rate;
        EXPECT_EQ(g->TextMatrix(row, 10), QString::fromLatin1(amount)) << rate;
    }
    dialogs->Answer(MsgResult::Yes);
    dialogs->AnswerInput(QStringLiteral("1"));
    Click(f, P::Save);
    ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral(
                      "SELECT Quantity, Rate, Amount FROM tbl_SalTrn WHERE Type = 'SAL' ORDER BY RowNo")),
        (QStringList { "1000|0.875|8750000", "10|12.345|1234500", "2|12.5|250000", "1|0.875|8800" }));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("0.875"))) << printed[0].toStdString();
    EXPECT_TRUE(printed[0].contains(QStringLiteral("12.345"))) << printed[0].toStdString();
    EXPECT_TRUE(printed[0].contains(QStringLiteral("12.50"))) << printed[0].toStdString();
    ReportOutput::SetPrintHandler(nullptr);
    for (ReportViewer* v : ReportViewer::OpenPreviews())
        delete v;
}

// A rate the item master keeps with a fourth place (written there by another road) is the rate
// the line takes and stores, with the amount worked from it: 12.3456 x 10 is 123.46, never the
// 12.346 and 123.46 of a rate shortened to three places; and a stored line holding such a rate,
// chosen and taken back into the grid with nothing typed, keeps it.
TEST_F(SaleEntryTest, AnItemsRateOfMorePlacesGoesIntoTheLineWhole)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"), 12.3456);
    frmSaleEntry& f = Open();
    Click(f, P::New);
    f.cmdGetPartyName->click();
    Choose("SaleEntryPartyName", 20);
    f.txtBillNo->setText(QStringLiteral("7"));
    f.cmdGetItemName->click();
    Choose("SaleEntryItem", 5);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("12.3456"));
    Type(f.txtQuantity, QStringLiteral("1000"));
    f.txtAmount->setFocus();
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("12345.60"));
    f.Lines->cmdTrnSave->click();
    FlexGrid* g = f.MSHFlexGrid1;
    EXPECT_EQ(g->TextMatrix(1, 9), QStringLiteral("12.3456"));
    Save(f);
    ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    const QString stored = QStringLiteral("SELECT Quantity, Rate, Amount FROM tbl_SalTrn WHERE Type = 'SAL'");
    EXPECT_EQ(QueryRows(Db(), stored), QStringList { "1000|12.3456|123456000" });

    // The stored line chosen and taken back with nothing typed, the bill updated: as it was.
    g->SetCurrentCell(1, 2);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("12.3456"));
    f.Lines->cmdTrnUpdate->click();
    EXPECT_EQ(g->TextMatrix(1, 9), QStringLiteral("12.3456"));
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Update);
    EXPECT_EQ(QueryRows(Db(), stored), QStringList { "1000|12.3456|123456000" });
}

TEST_F(SaleEntryTest, PartyRatesNeedAParty)
{
    State().Company.CompanyRateFrom = QStringLiteral("AccItemRateMaster");
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"), 12.5);
    Item(6, QStringLiteral("WHITE"), 8);
    PartyRate(20, 5, 14);
    PartyRate(20, 5, 99); // a second row for the pair: the first counts
    frmSaleEntry& f = Open();
    f.txtRate->setText(QStringLiteral("3.000"));
    f.cmdGetItemName->click();
    Choose("SaleEntryItem", 5);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("3.000")); // no party chosen: unchanged, as it was put
    f.cmdGetPartyName->click();
    Choose("SaleEntryPartyName", 20);
    f.cmdGetItemName->click();
    f.txtItemName->clear();
    Choose("SaleEntryItem", 5);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("14.000"));
    // The party has no rate for this item: 0.
    f.cmdGetItemName->click();
    Choose("SaleEntryItem", 6);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("0.000"));
}

// A party's rate follows the party while the box holds it: RAM's 20.500 for Cotton stayed when the
// party became SHAM, who has no rate of his own, and SHAM's 0.000 stayed back with RAM, so that a
// line was saved at another party's rate or at nothing, whether or not the item was chosen again.
// A rate typed, and a stored line's own rate, stay whatever party is chosen.
TEST_F(SaleEntryTest, APartysRateFollowsTheParty)
{
    State().Company.CompanyRateFrom = QStringLiteral("AccItemRateMaster");
    Account(20, QStringLiteral("RAM"));
    Account(21, QStringLiteral("SHAM"));
    Item(5, QStringLiteral("COTTON"), 12.5);
    PartyRate(20, 5, 20.5);
    frmSaleEntry& f = Open();
    const auto party = [&](int64_t code) {
        f.cmdGetPartyName->click();
        Choose("SaleEntryPartyName", code);
    };
    const auto cotton = [&] {
        f.cmdGetItemName->click();
        Choose("SaleEntryItem", 5);
    };
    party(20);
    cotton();
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("20.500"));
    party(21);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("0.000"));
    cotton();
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("0.000"));
    party(20);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("20.500"));
    cotton();
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("20.500"));
    // The amount follows the rate proposed.
    Type(f.txtQuantity, QStringLiteral("10"));
    f.txtItemRemark->setFocus();
    party(21);
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("0.00"));
    party(20);
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("205.00"));

    // Typed, the rate stays with either party and with the item chosen again.
    Type(f.txtRate, QStringLiteral("19"));
    f.txtItemRemark->setFocus();
    party(21);
    cotton();
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("19.000"));
    f.txtBillNo->setText(QStringLiteral("7"));
    f.Lines->cmdTrnSave->click();
    Save(f);
    ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral("SELECT AccCode, Rate FROM tbl_SalTrn JOIN tbl_SalMan USING (SrNo, "
                                 "Type) WHERE Type = 'SAL'")),
        QStringList { "21|19" });

    // A stored line shown keeps its own rate when the party changes and when its item is chosen
    // again; a new line takes the party's rate, and the party's last rate shows the party's.
    f.MSHFlexGrid1->SetCurrentCell(1, 2);
    ASSERT_EQ(f.txtRate->text(), QStringLiteral("19"));
    party(20);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("19"));
    cotton();
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("19"));
    party(21);
    cotton();
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("19"));
    f.Lines->cmdTrnNew->click();
    party(20);
    cotton();
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("20.500"));
    EXPECT_EQ(f.lblLastRate->text(), QString());
    party(21);
    EXPECT_EQ(f.lblLastRate->text(), QStringLiteral("Last Rate : 19"));
}

TEST_F(SaleEntryTest, TaxesFromPercentsAndATypedTotalUntilTheNextChange)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    frmSaleEntry& f = Open();
    AddLine(f, 5, "100", "100"); // sub-total 10000.00
    f.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(f.txtBasicAmt->text(), QStringLiteral("10000.00"));

    Type(f.txtTDSPer, QStringLiteral("2"));
    Enter(f.txtTDSPer);
    EXPECT_EQ(Focused(), f.txtTDSAmt);
    EXPECT_EQ(f.txtTDSPer->text(), QStringLiteral("2.00"));
    EXPECT_EQ(f.txtTDSAmt->text(), QStringLiteral("200.00"));
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("9800.00"));
    Enter(f.txtTDSAmt);
    EXPECT_EQ(Focused(), f.txtInvoiceAmt);
    Enter(f.txtInvoiceAmt);
    EXPECT_EQ(f.SSTab1->currentIndex(), 2);
    EXPECT_EQ(Focused(), f.txtChlNo);

    f.SSTab1->setCurrentIndex(1);
    Type(f.txtSTPer, QStringLiteral("5"));
    Enter(f.txtSTPer);
    EXPECT_EQ(f.txtSTAmt->text(), QStringLiteral("490.00"));
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("9800.00"));
    Enter(f.txtSTAmt);
    EXPECT_EQ(Focused(), f.txtOctroiPer);

    // Letters never reach the amount boxes that filter their keys.
    Type(f.txtFreightAmt, QStringLiteral("3a0"));
    EXPECT_EQ(f.txtFreightAmt->text(), QStringLiteral("30"));
    // The freight is of the TDS's base: 2 % of 10030 is 200.60, 201.
    EXPECT_EQ(f.txtTDSAmt->text(), QStringLiteral("201.00"));
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("9829.00"));

    // A typed total stands until one of the amounts changes.
    Type(f.txtInvoiceAmt, QStringLiteral("5000"));
    f.txtAddLess->setFocus();
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("5000.00"));
    Type(f.txtAddLess, QStringLiteral("-0.5"));
    // So is the add/less: 2 % of 10029.50 is 200.59, 201; 9828.50 to the even rupee.
    EXPECT_EQ(f.txtTDSAmt->text(), QStringLiteral("201.00"));
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("9828.00"));
    Enter(f.txtAddLess);
    EXPECT_EQ(f.txtAddLess->text(), QStringLiteral("-0.50"));
    EXPECT_EQ(Focused(), f.cmdGetTDSName);

    // A zero TDS amount lets go of the TDS account.
    Account(30, QStringLiteral("TDS RECEIVABLE"));
    f.cmdGetTDSName->click();
    Choose("SaleEntry", 30);
    Type(f.txtTDSAmt, QStringLiteral("0"));
    f.txtFreightAmt->setFocus();
    EXPECT_EQ(f.txtTDSCode->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txtTDSName->text(), QString());
}

// Where a percent is set, its amount follows every change of the lines: raising a line from
// 10000 to 11000 kept TDS 200 and sales tax 490 beside 2 % and 5 %, and the bill was stored so.
// An amount typed where no percent is set stays as typed.
TEST_F(SaleEntryTest, TheAmountsOfThePercentsSetFollowTheLines)
{
    frmSaleEntry& f = BillWithTdsAndSalesTax();
    ASSERT_EQ(f.txtTDSAmt->text(), QStringLiteral("200.00"));
    ASSERT_EQ(f.txtSTAmt->text(), QStringLiteral("490.00"));
    auto lineAmount = [&](const char* amount) {
        f.SSTab1->setCurrentIndex(0);
        f.MSHFlexGrid1->SetCurrentCell(1, 2);
        Type(f.txtAmount, QString::fromLatin1(amount));
        f.Lines->cmdTrnUpdate->click();
        f.SSTab1->setCurrentIndex(1);
    };
    lineAmount("11000");
    EXPECT_EQ(f.txtBasicAmt->text(), QStringLiteral("11000.00"));
    EXPECT_EQ(f.txtTDSAmt->text(), QStringLiteral("220.00"));
    EXPECT_EQ(f.txtSTAmt->text(), QStringLiteral("539.00")); // 5 % of 11000 - 220
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("10780.00"));

    // No sales-tax percent: its typed amount stands; the TDS still follows.
    Type(f.txtSTPer, QStringLiteral("0"));
    f.txtFreightAmt->setFocus();
    Type(f.txtSTAmt, QStringLiteral("300"));
    f.txtFreightAmt->setFocus();
    lineAmount("12000");
    EXPECT_EQ(f.txtSTAmt->text(), QStringLiteral("300.00"));
    EXPECT_EQ(f.txtTDSAmt->text(), QStringLiteral("240.00"));
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("11760.00"));
}

// A discount below 0 is refused, and while its box holds it nothing shown takes it: the TDS its
// percent works out and the total stay as the discount before the minus left them, and a line
// changed meanwhile is taken with that discount. Was: TDS 202.00 and total 9898.00.
TEST_F(SaleEntryTest, ARefusedDiscountMovesNeitherTheTdsNorTheTotal)
{
    frmSaleEntry& f = BillWithTdsAndSalesTax();
    Type(f.txtDisAmt, QStringLiteral("100"));
    ASSERT_EQ(f.txtTDSAmt->text(), QStringLiteral("198.00")); // 2 % of 10000 - 100
    ASSERT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("9702.00"));
    QTest::keyClick(f.txtDisAmt, Qt::Key_Home);
    QTest::keyClicks(f.txtDisAmt, QStringLiteral("-"));
    ASSERT_EQ(f.txtDisAmt->text(), QStringLiteral("-100"));
    EXPECT_EQ(f.txtTDSAmt->text(), QStringLiteral("198.00"));
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("9702.00"));

    f.SSTab1->setCurrentIndex(0);
    f.MSHFlexGrid1->SetCurrentCell(1, 2);
    f.txtAmount->setText(QStringLiteral("11000"));
    f.Lines->cmdTrnUpdate->click();
    EXPECT_TRUE(f.txtDisAmt->text().startsWith(QStringLiteral("-100"))) << f.txtDisAmt->text().toStdString();
    EXPECT_EQ(f.txtTDSAmt->text(), QStringLiteral("218.00")); // 2 % of 11000 - 100
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("10682.00"));
}

// A figure below 0 stored in a bill (written by another road) counts as nothing in the totals the
// window works out, not as the figure of the bill shown before it.
TEST_F(SaleEntryTest, AStoredRefusedFigureTakesNothingFromTheBillShownBefore)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    Stored(SaleBill::Kind::Credit, QStringLiteral("1"), 20, Money::Rupees(1000));
    Stored(SaleBill::Kind::Credit, QStringLiteral("2"), 20, Money::Rupees(1000));
    Db().Execute(QStringLiteral("UPDATE tbl_SalMan SET TDSCode = 20, TDSAmt = 500000 WHERE BVno = '1'"));
    Db().Execute(QStringLiteral("UPDATE tbl_SalMan SET TDSCode = 20, TDSAmt = -50000 WHERE BVno = '2'"));
    frmSaleEntry& f = Open();
    Click(f, P::First);
    ASSERT_EQ(f.txtTDSAmt->text(), QStringLiteral("50.00"));
    Click(f, P::Next);
    ASSERT_EQ(f.txtTDSAmt->text(), QStringLiteral("-5.00"));
    f.SSTab1->setCurrentIndex(1);
    Type(f.txtDisAmt, QStringLiteral("100"));
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("900.00"));
}

// An amount a percent works out is a figure the program puts into the base of another: the TDS
// follows the octroi and discount worked out after it, and the sales tax the TDS.
TEST_F(SaleEntryTest, ATaxFollowsTheAmountsOtherPercentsWorkOut)
{
    frmSaleEntry& f = BillWithTdsAndSalesTax();
    ASSERT_EQ(f.txtTDSAmt->text(), QStringLiteral("200.00"));
    Type(f.txtOctroiPer, QStringLiteral("10"));
    Enter(f.txtOctroiPer);
    EXPECT_EQ(f.txtOctroiAmt->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(f.txtTDSAmt->text(), QStringLiteral("220.00")); // 2 % of 10000 + 1000
    EXPECT_EQ(f.txtSTAmt->text(), QStringLiteral("489.00")); // 5 % of 10000 - 220
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("10780.00"));
    Type(f.txtDisPer, QStringLiteral("10"));
    Enter(f.txtDisPer);
    EXPECT_EQ(f.txtDisAmt->text(), QStringLiteral("1100.00")); // 10 % of 10000 + 1000
    EXPECT_EQ(f.txtTDSAmt->text(), QStringLiteral("198.00")); // 2 % of 11000 - 1100
    EXPECT_EQ(f.txtSTAmt->text(), QStringLiteral("490.00"));
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("9702.00"));
}

// Every amount a percent works out takes every factor of its base, whichever was typed first:
// 10 % discount typed, then freight 33, stored 112.00 (10 % of the sub-total alone) and a total
// of 1043.00, where tabbing through the percent afterwards gave 115.00. Each amount, typed in each
// order of its percent and the factor, and with the factor changed after Save, is stored as its
// formula worked by hand on a sub-total of 1121.90 gives it, and so is the total.
TEST_F(SaleEntryTest, APercentsAmountIsOneFigureWhateverTheOrderOfTyping)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Account(30, QStringLiteral("TDS RECEIVABLE"));
    Account(31, QStringLiteral("SALES TAX"));
    Item(5, QStringLiteral("GREY"));
    Item(6, QStringLiteral("WHITE"));
    using F = frmSaleEntry;
    const std::vector<PercentCase> cases = {
        // 10 % of 1121.90 + 33 = 115.49, 115; 1121.90 + 33 - 115 = 1039.90, 1040.
        { "discount and freight", &F::txtDisPer, "10", &F::txtFreightAmt, "10", "33", &F::txtDisAmt, "DisAmt",
            115, "1040" },
        // 2 % of 1121.90 + 33 = 23.098, 23.10, 23 (22 without the freight); 1131.90, 1132.
        { "TDS and freight", &F::txtTDSPer, "2", &F::txtFreightAmt, "0", "33", &F::txtTDSAmt, "TDSAmt", 23,
            "1132" },
        // 2 % of 1121.90 + 7 = 22.578, 22.58, 23; 1121.90 - 23 + 7 = 1105.90, 1106.
        { "TDS and add/less", &F::txtTDSPer, "2", &F::txtAddLess, "-7", "7", &F::txtTDSAmt, "TDSAmt", 23,
            "1106" },
        // 5 % of 1121.90 - 100 = 51.095, 51.10, 51; the sales tax stays out of the total: 1022.
        { "sales tax and TDS", &F::txtSTPer, "5", &F::txtTDSAmt, "50", "100", &F::txtSTAmt, "STAmt", 51,
            "1022" },
        // 4 % of 1121.90 + 78.10 = 48; 1248.
        { "octroi and the lines", &F::txtOctroiPer, "4", nullptr, "28.10", "78.10", &F::txtOctroiAmt,
            "OctroiAmt", 48, "1248" },
    };
    PercentRoads roads;
    roads.NewBill = [](F& f, const char* number) { TypeBill(f, 20, number, "1", "1121.9"); };
    roads.Accounts = [](F& f) {
        f.cmdGetTDSName->click();
        Choose("SaleEntry", 30);
        f.cmdGetSaleTaxName->click();
        Choose("SaleEntry", 31);
    };
    roads.AddSecondLine = [](F& f, const char* amount) { AddLine(f, 6, "1", amount); };
    roads.LineAmount = &F::txtAmount;
    // The percents of the bill before are proposed for the next: none here but the case's.
    roads.Percents = { &F::txtTDSPer, &F::txtSTPer, &F::txtOctroiPer, &F::txtDisPer };
    roads.Away = [](F& f) -> QWidget* { return f.cmdGetTDSName; };
    roads.Save = [this](F& f) { Save(f); };
    roads.Table = "tbl_SalMan";
    ExpectEachPercentInEveryOrder(Open(), roads, cases);
}

TEST_F(SaleEntryTest, ThePercentBoxesAreClosedWhenAmountsAreTypedDirectly)
{
    State().Company.CompanySaleExcSTDisOnPer = QStringLiteral("NO");
    frmSaleEntry& f = Open();
    EXPECT_FALSE(f.txtTDSPer->isEnabled());
    EXPECT_FALSE(f.txtSTPer->isEnabled());
    EXPECT_FALSE(f.txtDisPer->isEnabled());
    EXPECT_TRUE(f.txtOctroiPer->isEnabled());
}

TEST_F(SaleEntryTest, TheBillNumberIsCheckedWhenLeftAndNewProposesFromTheBookShown)
{
    Account(7, QStringLiteral("SECOND BOOK"));
    Account(20, QStringLiteral("PARTY ONE"));
    Bill({ .SrNo = 1, .BVNo = QStringLiteral("15"), .Party = 20, .Book = 7 });
    frmSaleEntry& f = Open();
    // The stored bill is shown, on its own book.
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(f.txtBookName->text(), QStringLiteral("SECOND BOOK"));
    EXPECT_EQ(f.txtPartyName->text(), QStringLiteral("PARTY ONE"));
    EXPECT_TRUE(f.cmdInvoice->isEnabled());

    f.Protocol().cmd[P::New]->click();
    EXPECT_EQ(f.txtBillNo->text(), QStringLiteral("16")); // book 7's next number
    EXPECT_EQ(f.txtBookCode->text(), QStringLiteral("2")); // and the sales book again
    EXPECT_EQ(f.txtSrNo->text(), QString());
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    EXPECT_EQ(Focused(), f.cmdGetBookName);
    // Enter there opens the list of the books, not of every account.
    QTest::keyClick(f.cmdGetBookName, Qt::Key_Return);
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("SaleEntryBookName"));
    Choose("SaleEntryBookName", 2);
    EXPECT_EQ(Focused(), f.txtBillNo);

    Type(f.txtBillNo, QStringLiteral("15"));
    Enter(f.txtBillNo);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Bill No. Already Exists..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Sale Master"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(Focused(), f.txtBillNo);
    dialogs->Clear();
    Type(f.txtBillNo, QStringLiteral("16"));
    Enter(f.txtBillNo);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_EQ(Focused(), f.dtBillDt->Editor());
    EXPECT_EQ(f.txtChlNo->text(), QString());

    // With that profile the challan number follows the bill number.
    State().Company.CurrentProfileType = SaleBill::ChallanFollowsBillNoProfile;
    Type(f.txtBillNo, QStringLiteral("17"));
    Enter(f.txtBillNo);
    EXPECT_EQ(f.txtChlNo->text(), QStringLiteral("17"));

    // Leaving the bill date moves the challan, order and lorry receipt dates and the due date.
    f.dtBillDt->SetValue(QDate(2026, 7, 1));
    f.SSTab1->setCurrentIndex(2);
    // Days below 0 are typed whole and refused once the box is left.
    Type(f.txtDueDays, QStringLiteral("-10"));
    EXPECT_EQ(f.txtDueDays->text(), QStringLiteral("-10"));
    dialogs->Clear();
    f.dtBillDt->setFocus();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Due Days Cannot Be Negative...") });
    EXPECT_EQ(Focused(), f.txtDueDays);
    Type(f.txtDueDays, QStringLiteral("10"));
    f.dtBillDt->setFocus();
    f.txtBillNo->setFocus();
    EXPECT_EQ(f.dtChlDt->Value(), QDate(2026, 7, 1));
    EXPECT_EQ(f.dtOrdDt->Value(), QDate(2026, 7, 1));
    EXPECT_EQ(f.dtLRDt->Value(), QDate(2026, 7, 1));
    EXPECT_EQ(f.dtDueDate->Value(), QDate(2026, 7, 11));
}

// A stored bill's number is the user's: choosing its book again, or Enter in the number with the
// challan following it, proposes nothing over it, and Update writes the bill as it was, its
// receipt still naming it. In a new bill the book's number is proposed again.
TEST_F(SaleEntryTest, AStoredBillNumberStaysWhenItsBookIsChosenAgain)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"), 12.5);
    {
        frmSaleEntry& typed = Open();
        TypeBill(typed, 20, "S-77A", "10", "10");
        typed.SSTab1->setCurrentIndex(2);
        Type(typed.txtChlNo, QStringLiteral("CH-3"));
        Save(typed);
        Close(typed);
    }
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, "
                       "RecPayAmount, RecPaySrNo, RecPayType) VALUES (1, 20, 'SAL', 'S-77A', 10, 1, "
                       "'CIR')"));
    State().Company.CurrentProfileType = SaleBill::ChallanFollowsBillNoProfile;
    const QString before = Tables();
    frmSaleEntry& f = Open();
    ASSERT_EQ(f.txtBillNo->text(), QStringLiteral("S-77A"));
    f.cmdGetBookName->click();
    Choose("SaleEntryBookName", SaleBill::SalesBook);
    EXPECT_EQ(f.txtBillNo->text(), QStringLiteral("S-77A"));
    Enter(f.txtBillNo);
    EXPECT_EQ(f.txtChlNo->text(), QStringLiteral("CH-3"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Update);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
    EXPECT_EQ(Tables().toStdString(), before.toStdString());
    // A new line of the stored bill takes the rate its item proposes.
    f.cmdGetItemName->click();
    Choose("SaleEntryItem", 5);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("12.500"));

    // Emptied by the user, the box takes the book's number; a new bill's number is the book's
    // own, proposed again when the book is chosen.
    f.txtBillNo->setFocus();
    f.txtBillNo->selectAll();
    QTest::keyClick(f.txtBillNo, Qt::Key_Delete);
    f.cmdGetBookName->click();
    Choose("SaleEntryBookName", SaleBill::SalesBook);
    EXPECT_EQ(f.txtBillNo->text(), QStringLiteral("1"));
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::New);
    ASSERT_EQ(f.txtBillNo->text(), QStringLiteral("1"));
    Account(7, QStringLiteral("SECOND BOOK"));
    Bill({ .SrNo = 2, .BVNo = QStringLiteral("15"), .Party = 20, .Book = 7 });
    f.cmdGetBookName->click();
    Choose("SaleEntryBookName", 7);
    EXPECT_EQ(f.txtBillNo->text(), QStringLiteral("16"));
}

TEST_F(SaleEntryTest, APrefilledBillIsAnOrdinaryNewBillUntilSaved)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Account(25, QStringLiteral("AGENT ONE"));
    Item(5, QStringLiteral("GREY"));
    Item(6, QStringLiteral("WHITE"));
    // A credit bill being typed, with an agent, when the dispatch makes its bill.
    frmSaleEntry& typing = Open("Cash");
    typing.cmdGetAgentName->click();
    Choose("SaleEntry", 25);

    SaleBill::Prefill p;
    p.PartyCode = 20;
    p.PartyName = QStringLiteral("PARTY ONE");
    p.ChallanNo = QStringLiteral("F-44");
    p.ChallanDate = QDate(2026, 6, 10);
    SaleBill::Line a;
    a.ItemCode = 5;
    a.ItemName = QStringLiteral("GREY");
    a.Pieces = 40;
    a.WFinishQty = 5;
    a.DamageQty = 2;
    a.Quantity = 40;
    a.Rate = 12.5;
    a.Amount = Money::Rupees(500);
    SaleBill::Line b = a;
    b.ItemCode = 6;
    b.ItemName = QStringLiteral("WHITE");
    b.DamageQty = 0;
    b.Amount = Money::Rupees(250);
    p.Lines = { a, b };
    int stepRuns = 0;
    p.SaveStep = [&stepRuns](const Database&, int64_t) { ++stepRuns; };

    // The unsaved bill is asked about first; No keeps it and opens nothing.
    dialogs->Answer(MsgResult::No);
    EXPECT_EQ(frmSaleEntry::OpenPrefilled(p), nullptr);
    EXPECT_EQ(&Forms::Get<frmSaleEntry>(), &typing);
    EXPECT_EQ(typing.txtAgentName->text(), QStringLiteral("AGENT ONE"));

    dialogs->Answer(MsgResult::Yes);
    frmSaleEntry* f = frmSaleEntry::OpenPrefilled(p);
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->Kind(), SaleBill::Kind::Credit);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Jobworks Entry (Credit)"));
    EXPECT_EQ(f->txtPartyName->text(), QStringLiteral("PARTY ONE"));
    EXPECT_EQ(f->txtAgentCode->text(), QString());
    EXPECT_EQ(f->txtChlNo->text(), QStringLiteral("F-44"));
    EXPECT_EQ(f->dtChlDt->Value(), QDate(2026, 6, 10));
    FlexGrid* g = f->MSHFlexGrid1;
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("40"));
    EXPECT_EQ(g->TextMatrix(1, 6), QStringLiteral("5"));
    EXPECT_EQ(g->TextMatrix(1, 7), QStringLiteral("2"));
    EXPECT_EQ(g->TextMatrix(1, 9), QStringLiteral("12.5"));
    EXPECT_EQ(g->TextMatrix(1, 10), QStringLiteral("500"));
    EXPECT_EQ(g->TextMatrix(2, 11), QStringLiteral("2"));
    EXPECT_EQ(f->txtBasicAmt->text(), QStringLiteral("750.00"));
    EXPECT_EQ(f->txtInvoiceAmt->text(), QStringLiteral("750.00"));
    // No line is chosen: the boxes are there for a new one.
    EXPECT_FALSE(f->Lines->cmdTrnUpdate->isEnabled());
    EXPECT_TRUE(f->Lines->cmdTrnSave->isEnabled());
    EXPECT_EQ(Focused(), f->Protocol().cmd[P::Save]);
    ASSERT_TRUE(f->PendingSaveStep());

    // Correcting a pre-filled line keeps its number and its damaged quantity.
    g->SetCurrentCell(1, 2);
    Type(f->txtAmount, QStringLiteral("480"));
    f->Lines->cmdTrnUpdate->click();
    EXPECT_EQ(g->TextMatrix(1, 7), QStringLiteral("2"));
    EXPECT_EQ(g->TextMatrix(1, 11), QStringLiteral("1"));
    EXPECT_EQ(g->TextMatrix(1, 10), QStringLiteral("480.00"));
    const SaleBill shown = f->CurrentBill();
    ASSERT_EQ(shown.Lines.size(), 2u);
    EXPECT_DOUBLE_EQ(shown.Lines[0].DamageQty, 2);
    EXPECT_EQ(shown.BasicAmt, Money::Rupees(730));

    // Closing without saving asks, and leaves nothing in the tables.
    const int64_t ledgerRows = Count("tbl_TrnMan");
    dialogs->Clear();
    dialogs->Answer(MsgResult::No);
    Close(*f);
    EXPECT_TRUE(Forms::IsLoaded<frmSaleEntry>());
    dialogs->Answer(MsgResult::Yes);
    Close(*f);
    EXPECT_FALSE(Forms::IsLoaded<frmSaleEntry>());
    EXPECT_EQ(dialogs->Texts().size(), 2);
    EXPECT_EQ(dialogs->Texts().front(),
        QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"));
    EXPECT_EQ(Count("tbl_SalMan"), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_SalTrn WHERE Type <> 'ZZZ'")).ToInt(), 0);
    EXPECT_EQ(Count("tbl_TrnMan"), ledgerRows);
    EXPECT_EQ(stepRuns, 0);
}

// Pieces are whole, as the purchase lines read theirs and tbl_SalTrn keeps them: a pre-filled
// cell shows the whole number the bill keeps of the dispatch's pieces, to the even number, as its
// line and total take it (the cell showed 2.5 where 2 was stored).
TEST_F(SaleEntryTest, PiecesAreReadWholeToTheEvenNumberAsInPurchaseLines)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    SaleBill::Prefill p;
    p.PartyCode = 20;
    p.PartyName = QStringLiteral("PARTY ONE");
    p.ChallanNo = QStringLiteral("F-45");
    p.ChallanDate = QDate(2026, 6, 10);
    SaleBill::Line a;
    a.ItemCode = 5;
    a.ItemName = QStringLiteral("GREY");
    a.Pieces = 2.5;
    a.Quantity = 2.5;
    a.Amount = Money::Rupees(25);
    SaleBill::Line b = a;
    b.Pieces = 3.5;
    p.Lines = { a, b };
    frmSaleEntry* f = frmSaleEntry::OpenPrefilled(p);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, 5), QStringLiteral("2"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(2, 5), QStringLiteral("4"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(1, 8), QStringLiteral("2.5"));
    const SaleBill shown = f->CurrentBill();
    ASSERT_EQ(shown.Lines.size(), 2u);
    EXPECT_DOUBLE_EQ(shown.Lines[0].Pieces, 2);
    EXPECT_DOUBLE_EQ(shown.Lines[1].Pieces, 4);
    EXPECT_DOUBLE_EQ(shown.Lines[0].Quantity, 2.5);
    EXPECT_EQ(f->txtTotPieces->text(), QStringLiteral("6"));
}

// A credit and a cash bill typed and saved: each moves its party's balance by its total, the
// window shows the stored bill, and the focus goes to New.
TEST_F(SaleEntryTest, SavingCreditAndCashBillsPostsThemAndShowsThem)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Account(30, QStringLiteral("TDS RECEIVABLE"));
    Account(31, QStringLiteral("SALES TAX"));
    Item(5, QStringLiteral("GREY"));
    frmSaleEntry& f = Open();

    // Nothing typed: every failed rule in one box.
    Click(f, P::Save);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral(
            "Bill No. Not Entered...\r\n\nParty Not Entered...\r\n\nTotal Bill Amount is Zero\r\n\n"
            "Transactions Not Entered...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Sale Entry"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(Count("tbl_SalMan"), 0);

    TypeBill(f, 20, "101", "100", "100"); // 10000.00
    f.SSTab1->setCurrentIndex(1);
    f.cmdGetTDSName->click();
    Choose("SaleEntry", 30);
    Type(f.txtTDSPer, QStringLiteral("2"));
    Enter(f.txtTDSPer);
    f.cmdGetSaleTaxName->click();
    Choose("SaleEntry", 31);
    Type(f.txtSTPer, QStringLiteral("5"));
    Enter(f.txtSTPer);
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("9800.00"));
    dialogs->Clear();
    Save(f);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Want To Bill PrintOut?") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Print Bill"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(f.txtPartyBal->text(), QStringLiteral("9800.00"));
    EXPECT_EQ(f.lblPartyCrDb->text(), QStringLiteral("Debit"));
    EXPECT_EQ(f.txtBookBal->text(), QStringLiteral("9510.00"));
    EXPECT_EQ(f.lblBookCrDb->text(), QStringLiteral("Credit"));
    EXPECT_EQ(f.lblLastRate->text(), QString());
    EXPECT_FALSE(f.Protocol().cmd[P::Save]->isEnabled());
    EXPECT_TRUE(f.Protocol().cmd[P::Update]->isEnabled());
    EXPECT_TRUE(f.cmdInvoice->isEnabled());
    EXPECT_EQ(Focused(), f.Protocol().cmd[P::New]);
    EXPECT_EQ(LedgerRows::ReadDocument(Db(), 1, QStringLiteral("SAL")).size(), 5u);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT CompanyFolder FROM tbl_SalMan")).ToText(), QStringLiteral("TEST"));
    EXPECT_TRUE(ReportViewer::OpenPreviews().empty());
    Close(f);

    // A cash bill: the cash account as party, the next serial of the same sequence. The TDS and
    // sales-tax percents carried over from the latest bill are shown, but give no amount until
    // they are confirmed on this bill: 150 as its lines give it (147 was posted from a 2 % never
    // seen on this bill).
    frmSaleEntry& cash = Open("Cash");
    Click(cash, P::New);
    TypeBill(cash, 0, "102", "3", "50");
    EXPECT_EQ(cash.txtTDSPer->text(), QStringLiteral("2.00"));
    EXPECT_EQ(cash.txtTDSAmt->text(), QStringLiteral("0.00"));
    EXPECT_EQ(cash.txtSTAmt->text(), QStringLiteral("0.00"));
    Save(cash);
    EXPECT_EQ(cash.txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(cash.txtPartyName->text(), QStringLiteral("CASH"));
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), 1).Amount, Money::Rupees(150));
    // The same number again is refused, whichever variant has it.
    Click(cash, P::New);
    TypeBill(cash, 0, "101", "1", "1");
    dialogs->Clear();
    Click(cash, P::Save);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("This Bill No. Already Exists...\r\n\n") });
    EXPECT_EQ(Count("tbl_SalMan"), 2);
}

// A new bill carries the latest bill's TDS, sales-tax and octroi percents; typed on its Item
// Details tab only and saved, it stored a TDS and a sales tax worked out from percents whose page
// was never opened. A carried percent is a proposal: its amount is 0, and the total, the ledger
// and the stored bill agree with what was shown at Save, until the percent is confirmed on the
// bill by passing through its box.
TEST_F(SaleEntryTest, APercentCarriedFromTheLatestBillPostsNothingUntilConfirmedOnTheBill)
{
    Account(30, QStringLiteral("TDS RECEIVABLE"));
    Account(31, QStringLiteral("SALES TAX"));
    frmSaleEntry& f = BillWithTdsAndSalesTax();
    f.cmdGetTDSName->click();
    Choose("SaleEntry", 30);
    f.cmdGetSaleTaxName->click();
    Choose("SaleEntry", 31);
    Type(f.txtOctroiPer, QStringLiteral("1"));
    Enter(f.txtOctroiPer);
    TypeBill(f, 20, "101", "100", "100");
    Save(f);
    ASSERT_EQ(Count("tbl_SalMan"), 1);

    const QString stored = QStringLiteral(
        "SELECT TDSPer || ':' || TDSAmt || ' ' || STPer || ':' || STAmt || ' ' || OctroiPer || ':' || "
        "OctroiAmt || ' ' || InvoiceAmt FROM tbl_SalMan WHERE BVNo = ?");

    // Passed through on the next bill, the TDS is this bill's: 2 % of 10 x 50.
    Click(f, P::New);
    TypeBill(f, 20, "102", "10", "50");
    EXPECT_EQ(f.txtTDSAmt->text(), QStringLiteral("0.00"));
    f.SSTab1->setCurrentIndex(1);
    f.txtTDSPer->setFocus(Qt::TabFocusReason);
    Enter(f.txtTDSPer);
    EXPECT_EQ(f.txtTDSAmt->text(), QStringLiteral("10.00"));
    EXPECT_EQ(f.txtSTAmt->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("490.00"));
    Save(f);
    EXPECT_EQ(Db().Scalar(stored, QStringLiteral("102")).ToText(),
        QStringLiteral("2.0:100000 0.0:0 1.0:0 4900000"));

    // 10 x 50 typed on the Item Details tab only: 500.00, the TDS and octroi percents carried
    // from bill 102 shown but not confirmed.
    Click(f, P::New);
    EXPECT_EQ(f.txtTDSPer->text(), QStringLiteral("2.00"));
    EXPECT_EQ(f.txtOctroiPer->text(), QStringLiteral("1.00"));
    TypeBill(f, 20, "103", "10", "50");
    const QStringList shown { f.txtTDSAmt->text(), f.txtSTAmt->text(), f.txtOctroiAmt->text(),
        f.txtInvoiceAmt->text() };
    EXPECT_EQ(shown.join(u' '), QStringLiteral("0.00 0.00 0.00 500.00"));
    Save(f);
    EXPECT_EQ(
        Db().Scalar(stored, QStringLiteral("103")).ToText(), QStringLiteral("0.0:0 0.0:0 1.0:0 5000000"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(AccCode || ':' || Damt || ':' || Camt, ' ') "
                                         "FROM (SELECT * FROM tbl_TrnMan WHERE SrNo = 3 ORDER BY rowid)"))
                  .ToText(),
        QStringLiteral("20:5000000:0 2:0:5000000"));
    // Shown again and updated with nothing typed, it stays as it was saved.
    const QString tables = Tables();
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Update);
    EXPECT_EQ(Tables(), tables);
}

// "&Print" previews the shown bill; after a save, Yes with 2 copies prints two copies straight
// away and No prints nothing; a return bill is never offered; closing unloads the print window.
TEST_F(SaleEntryTest, PrintingHandsTheBillToTheInvoiceWindow)
{
    RegisterBillsWindows();
    std::vector<std::pair<int, QString>> printed; // copies, text
    ReportOutput::SetPrintHandler([&printed](const ReportPages& pages, int copies, const QString&) {
        printed.emplace_back(copies, pages.ToText());
    });
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    Stored(SaleBill::Kind::Credit, QStringLiteral("6"), 20, Money::Rupees(99));
    frmSaleEntry& f = Open();
    Click(f, P::New);
    TypeBill(f, 20, "7", "2", "10");
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    dialogs->AnswerInput(QStringLiteral("2"));
    Click(f, P::Save);
    ASSERT_EQ(dialogs->History().size(), 2u);
    EXPECT_EQ(dialogs->History()[1].Prompt, QStringLiteral("No Of Bill Copy : "));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].first, 2);
    EXPECT_TRUE(printed[0].second.contains(QStringLiteral("GREY")));
    EXPECT_TRUE(ReportViewer::OpenPreviews().empty());
    const frmInvoice& print = Forms::Get<frmInvoice>();
    EXPECT_EQ(print.txtFrom->text(), QStringLiteral("2"));
    EXPECT_EQ(print.txtTo->text(), QStringLiteral("2"));
    EXPECT_EQ(print.CrystalReport1.Control.SelectionFormula,
        QStringLiteral("{qry_Invoice.SerialNo} >=2 and {qry_Invoice.SerialNo} <= 2"));
    EXPECT_EQ(State().Params.InvoiceFromSaleEntry, QStringLiteral("YES"));
    EXPECT_EQ(State().Params.PrintAfterSave, QString());
    EXPECT_EQ(State().Params.BillCopies, QString());
    EXPECT_EQ(Focused(), f.Protocol().cmd[P::New]);

    // The Print button previews the bill shown.
    Click(f, P::First);
    f.cmdInvoice->click();
    EXPECT_EQ(printed.size(), 1u);
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1u);
    EXPECT_EQ(print.txtFrom->text(), QStringLiteral("1"));

    // No to the question, or Cancel to the copies, prints nothing.
    Click(f, P::New);
    TypeBill(f, 20, "8", "1", "10");
    Save(f);
    Click(f, P::New);
    TypeBill(f, 20, "9", "1", "10");
    dialogs->Answer(MsgResult::Yes);
    dialogs->AnswerInput(std::nullopt);
    Click(f, P::Save);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("4"));
    EXPECT_EQ(printed.size(), 1u);
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 1u);
    EXPECT_EQ(State().Params.PrintAfterSave, QString());
    EXPECT_EQ(dialogs->PendingAnswers(), 0u);

    // Closing the window unloads the print window with it.
    ASSERT_TRUE(Forms::IsLoaded<frmInvoice>());
    Close(f);
    EXPECT_FALSE(Forms::IsLoaded<frmInvoice>());
    EXPECT_EQ(State().Params.InvoiceFromSaleEntry, QString());

    // A return bill: no question after its save.
    frmSaleEntry& r = Open("ReturnSales");
    TypeBill(r, 20, "R1", "1", "10");
    dialogs->Clear();
    Click(r, P::Save);
    EXPECT_EQ(r.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_EQ(printed.size(), 1u);
    ReportOutput::SetPrintHandler(nullptr);
    for (ReportViewer* v : ReportViewer::OpenPreviews())
        delete v;
}

// The bill's preview, opened with Enter on "&Print" in the main window's area, gives the focus
// back to the button when Esc closes it, not to the child window behind the bill.
TEST_F(SaleEntryTest, ClosingThePreviewGivesTheFocusBackToTheBill)
{
    RegisterBillsWindows();
    for (ReportViewer* v : ReportViewer::OpenPreviews())
        delete v;
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    Stored(SaleBill::Kind::Credit, QStringLiteral("6"), 20, Money::Rupees(99));
    MainWindowArea main;
    State().Params.SaleEntryKind = QStringLiteral("Credit");
    frmSaleEntry& f = Forms::Get<frmSaleEntry>();
    ShowChild(&f);
    Click(f, P::First);
    f.cmdInvoice->setFocus();
    Enter(f.cmdInvoice);
    ASSERT_TRUE(EscapeThePreview());
    EXPECT_EQ(Focused(), f.cmdInvoice);
    Forms::Reset();
}

// Update rewrites the shown bill under its serial and keeps its receipts, its cleared mark and
// its tax type; a typed-over total loads as stored.
// Looking at the lines of a stored bill changes nothing: Exit closes it without the unsaved
// question (choosing a line once asked it), while a figure typed over the chosen line is asked
// about.
TEST_F(SaleEntryTest, ChoosingALineOfAStoredBillIsNoChange)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    Stored(SaleBill::Kind::Credit, QStringLiteral("1"), 20, Money::Rupees(100));
    frmSaleEntry& f = Open();
    Click(f, P::Last);
    ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    FlexGrid* g = f.MSHFlexGrid1;
    g->setFocus();
    g->SetCurrentCell(1, 2);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("***"));
    EXPECT_EQ(f.txtItemName->text(), QStringLiteral("GREY"));
    EXPECT_FALSE(f.Protocol().HasTypedChanges());
    Type(f.txtAmount, QStringLiteral("90"));
    EXPECT_TRUE(f.Protocol().HasTypedChanges());
    dialogs->Clear();
    dialogs->Answer(MsgResult::No);
    f.Protocol().cmdExit->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { TypedChanges::Question() });
    // The typed figure let go (Refresh asks first), the line shown again as stored: Exit closes
    // at once.
    dialogs->Answer(MsgResult::Yes);
    f.Lines->cmdTrnRefresh->click();
    EXPECT_EQ(dialogs->PendingAnswers(), 0u);
    g->SetCurrentCell(1, 2);
    dialogs->Clear();
    f.Protocol().cmdExit->click();
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
}

// The stock beside the boxes is that of the item they hold: once a step empties the boxes, the
// stock of the item they held goes with it, never standing beside a line of no item.
TEST_F(SaleEntryTest, TheStockGoesWithTheItemTheBoxesHold)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"), 12.5, 100);
    Stored(SaleBill::Kind::Credit, QStringLiteral("1"), 20, Money::Rupees(100));
    frmSaleEntry& f = Open();
    Click(f, P::Last);
    ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    const struct {
        const char* Step;
        bool LineChosen; // the step acts on a line of the grid, else on a new line
        std::optional<MsgResult> Answer; // to the question the step asks
        std::function<void()> Act;
    } steps[] = {
        { "Save Item Details", false, MsgResult::No, [&] { AddLine(f, 5, "2", "10"); } },
        { "New Item Details", true, {}, [&] { f.Lines->cmdTrnNew->click(); } },
        { "Refresh Item Details", false, MsgResult::Yes, [&] { f.Lines->cmdTrnRefresh->click(); } },
        { "Update Item Details", true, {}, [&] { f.Lines->cmdTrnUpdate->click(); } },
        { "Delete Item Details", true, {}, [&] { DeleteLine(f, 1); } },
        { "a stored bill shown", false, MsgResult::Yes, [&] { Click(f, P::First); } },
        { "a new bill", false, MsgResult::Yes, [&] { Click(f, P::New); } },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Step);
        if (s.LineChosen) {
            if (f.MSHFlexGrid1->TextMatrix(1, 2).isEmpty())
                AddLine(f, 5, "2", "10");
            f.MSHFlexGrid1->SetCurrentCell(1, 2);
        } else {
            if (f.Lines->cmdTrnNew->isEnabled())
                f.Lines->cmdTrnNew->click();
            f.cmdGetItemName->click();
            Choose("SaleEntryItem", 5);
        }
        ASSERT_EQ(f.txtItemName->text(), QStringLiteral("GREY"));
        ASSERT_FALSE(f.txtStock->text().isEmpty());
        if (s.Answer)
            dialogs->Answer(*s.Answer);
        s.Act();
        EXPECT_EQ(f.txtItemName->text(), QString());
        EXPECT_EQ(f.txtStock->text(), QString());
        dialogs->Clear();
    }
}

TEST_F(SaleEntryTest, UpdateKeepsTheSerialReceiptsAndClearedMark)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Account(21, QStringLiteral("PARTY TWO"));
    Item(5, QStringLiteral("GREY"));
    Stored(SaleBill::Kind::Credit, QStringLiteral("1"), 20, Money::Rupees(100));
    Stored(SaleBill::Kind::Credit, QStringLiteral("2"), 20, Money::Rupees(200));
    Receipt(2, QStringLiteral("SAL"));
    Db().Execute(QStringLiteral("UPDATE tbl_SalMan SET MarkOutStandingCleared = 'Yes', "
                                "SalePurchaseTaxTypeCode = 3 WHERE SrNo = 2"));
    frmSaleEntry& f = Open();
    Click(f, P::Last);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2"));
    f.cmdGetPartyName->click();
    Choose("SaleEntryPartyName", 21);
    f.SSTab1->setCurrentIndex(1);
    Type(f.txtInvoiceAmt, QStringLiteral("195"));
    UpdateAfterAsking(f, 21, QStringLiteral("2"));
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("195.00"));
    EXPECT_EQ(f.txtPartyBal->text(), QStringLiteral("195.00"));
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), 20).Amount, Money::Rupees(100));
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT MarkOutStandingCleared || SalePurchaseTaxTypeCode || AccCode "
                                   "FROM tbl_SalMan WHERE SrNo = 2"))
            .ToText(),
        QStringLiteral("Yes321"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_OutStandingRecPay WHERE SalPurSrNo = 2"))
                  .ToInt(),
        1);

    // Shown again later, the typed total stands; Next on the last bill says so and stays.
    Click(f, P::First);
    Click(f, P::Next);
    EXPECT_EQ(f.txtInvoiceAmt->text(), QStringLiteral("195.00"));
    EXPECT_EQ(f.txtBasicAmt->text(), QStringLiteral("200.00"));
    ExpectNextStaysOnTheLast(f, QStringLiteral("Sale Entry"), QStringLiteral("2"));
}

// Another workstation changes the bill this window shows (a line added): the window's update and
// delete write nothing, say so under its title and keep what was typed.
TEST_F(SaleEntryTest, ABillChangedAtAnotherWorkstationIsNotWrittenOver)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    Stored(SaleBill::Kind::Credit, QStringLiteral("1"), 20, Money::Rupees(100));
    frmSaleEntry& f = Open();
    Click(f, P::Last);
    ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    {
        const Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
        auto b = SaleBill::Load(other, SaleBill::Kind::Credit, 1);
        ASSERT_TRUE(b);
        b->Lines.push_back(b->Lines.front());
        b->Lines.back().RowNo = 2;
        b->BasicAmt = Money::Rupees(200);
        b->RecalcBillTotal();
        b->Rewrite(other, 1);
    }
    const QString theirs = Tables();

    f.txtTpt->setText(QStringLiteral("typed here"));
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Update);
    EXPECT_EQ(dialogs->LastMessage().Text, RecordChangedError::Text);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Sale Entry"));
    EXPECT_EQ(Tables(), theirs);
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), 20).Amount, Money::Rupees(200));
    EXPECT_EQ(f.txtTpt->text(), QStringLiteral("typed here"));
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Delete);
    EXPECT_EQ(dialogs->LastMessage().Text, RecordChangedError::Text);
    EXPECT_EQ(Tables(), theirs);
}

// Delete asks, asks again when payments were received against the bill, and takes them with it;
// the first bill gives way to the next, a middle one to the one before, the only one to a new bill.
TEST_F(SaleEntryTest, DeletingAsksAboutPaymentsAndMovesOn)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    for (int i = 1; i <= 4; ++i)
        Stored(SaleBill::Kind::Credit, QString::number(i), 20, Money::Rupees(10 * i));
    Stored(SaleBill::Kind::ReturnSales, QStringLiteral("R1"), 20, Money::Rupees(5));
    Receipt(1, QStringLiteral("SAL"));
    Receipt(1, QStringLiteral("RSL"));
    frmSaleEntry& f = Open();
    ExpectDeletesMoveOn(f,
        QStringLiteral("Payments have been Received against this Invoice. Are You Sure You Want To Delete?"),
        QStringLiteral("RSL"), [this] { return SaleBill::Serials(Db(), SaleBill::Kind::Credit); });
    Close(f);

    // The only return bill: a new bill afterwards.
    ExpectDeletingTheOnlyBillStartsANewOne(Open("ReturnSales"), QStringLiteral("RSL"));
}

// Search finds a bill of the window's own type by its number, text or not.
TEST_F(SaleEntryTest, SearchFindsTheBillNumberWithinTheVariant)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    Stored(SaleBill::Kind::Credit, QStringLiteral("A-12"), 20, Money::Rupees(10));
    Stored(SaleBill::Kind::Credit, QStringLiteral("13"), 20, Money::Rupees(20));
    Stored(SaleBill::Kind::ReturnSales, QStringLiteral("R-5"), 20, Money::Rupees(5));
    frmSaleEntry& f = Open();
    Click(f, P::Last);
    ExpectSearchStaysWithinTheType(f, QStringLiteral("R-5"));
    dialogs->Clear();
    dialogs->AnswerInput(QString());
    Click(f, P::Search);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

// A write that fails half-way, or a company another workstation holds busy, writes nothing and
// leaves the bill in the window to be saved again.
TEST_F(SaleEntryTest, AFailedOrBusySaveWritesNothing)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    Stored(SaleBill::Kind::Credit, QStringLiteral("1"), 20, Money::Rupees(10));
    frmSaleEntry& f = Open();
    Click(f, P::New);
    TypeBill(f, 20, "2", "1", "25");
    const QString before = Tables();
    FailWrites("INSERT", "tbl_TrnMan", "WHEN NEW.Camt > 0");
    dialogs->Clear();
    Click(f, P::Save);
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
        QStringLiteral("The Entry Was Not Saved: The Company Database Reported An Error...")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(f.txtSrNo->text(), QString());
    EXPECT_TRUE(f.Protocol().cmd[P::Save]->isEnabled());
    WritesMendedAgain();

    // Update and delete of the stored bill, each failing after some of its statements.
    dialogs->Answer(MsgResult::Yes);
    Close(f);
    frmSaleEntry& g = Open();
    ASSERT_EQ(g.txtSrNo->text(), QStringLiteral("1"));
    FailWrites("INSERT", "tbl_TrnMan", "WHEN NEW.Camt > 0");
    g.txtBillNo->setText(QStringLiteral("1B"));
    dialogs->Answer(MsgResult::Yes);
    Click(g, P::Update);
    EXPECT_EQ(Tables(), before);
    WritesMendedAgain();
    FailWrites("DELETE", "tbl_SalTrn");
    dialogs->Answer(MsgResult::Yes);
    Click(g, P::Delete);
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(g.txtSrNo->text(), QStringLiteral("1"));
    WritesMendedAgain();

    // Another workstation holds the company: busy, nothing written; once it lets go, the save lands.
    Click(g, P::New);
    TypeBill(g, 20, "2", "1", "25");
    ExpectSaveRefusedWhileBusy(g);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Sale Entry"));
    EXPECT_EQ(Tables(), before);
    Save(g);
    EXPECT_EQ(g.txtSrNo->text(), QStringLiteral("2"));
}

// An amount beyond the books is refused with its message and nothing is written: a typed
// 10^15 was saved as 0.
TEST_F(SaleEntryTest, AnAmountBeyondTheBooksIsRefused)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    frmSaleEntry& f = Open();
    Click(f, P::New);
    TypeBill(f, 20, "1", "1", "25");
    const QString before = Tables();
    dialogs->Clear();
    Type(f.txtAddLess, QStringLiteral("1000000000000000"));
    EXPECT_EQ(dialogs->Texts(), QStringList()); // typing is not interrupted; the save tells
    Click(f, P::Save);
    EXPECT_EQ(dialogs->Texts(), QStringList { MoneyRangeError().Message() });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Sale Entry"));
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(f.txtSrNo->text(), QString());
}

// A window taken down while an amount is being typed formats the box as it loses the focus;
// that change no longer reaches the total of a window half destroyed (it crashed).
TEST_F(SaleEntryTest, ClosingWhileAnAmountIsTypedIsSafe)
{
    frmSaleEntry& f = Open();
    Click(f, P::New);
    Type(f.txtAddLess, QStringLiteral("5"));
    ASSERT_EQ(QApplication::focusWidget(), f.txtAddLess);
    Forms::Reset();
}

// A pre-filled bill's own step lands with the bill, inside its transaction, or not at all.
TEST_F(SaleEntryTest, APrefilledBillsStepRunsInsideTheSave)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    SaleBill::Prefill p;
    p.PartyCode = 20;
    p.PartyName = QStringLiteral("PARTY ONE");
    SaleBill::Line l;
    l.ItemCode = 5;
    l.ItemName = QStringLiteral("GREY");
    l.Quantity = 4;
    l.Rate = 10;
    l.Amount = Money::Rupees(40);
    p.Lines = { l };
    int fail = 1;
    std::vector<int64_t> steps;
    p.SaveStep = [&](const Database& db, int64_t srNo) {
        EXPECT_TRUE(db.InTransaction());
        if (fail-- > 0)
            throw DbError(1, QStringLiteral("The dispatch could not be marked."));
        steps.push_back(srNo);
    };
    frmSaleEntry* f = frmSaleEntry::OpenPrefilled(p);
    ASSERT_NE(f, nullptr);
    f->txtBillNo->setText(QStringLiteral("55"));
    Click(*f, P::Save);
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
        QStringLiteral("The Entry Was Not Saved: The Company Database Reported An Error...")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_EQ(Count("tbl_SalMan"), 0);
    EXPECT_TRUE(steps.empty());
    Save(*f);
    EXPECT_EQ(steps, std::vector<int64_t> { 1 });
    EXPECT_EQ(Count("tbl_SalMan"), 1);
    EXPECT_FALSE(f->PendingSaveStep());
}

// With "Read" access a bill can be shown, browsed and printed, also when opened by a
// drill-down, but not saved, changed or deleted.
TEST_F(SaleEntryTest, ReadAccessShowsButNeverWrites)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    Stored(SaleBill::Kind::Credit, QStringLiteral("1"), 20, Money::Rupees(10));
    Stored(SaleBill::Kind::Credit, QStringLiteral("2"), 20, Money::Rupees(20));
    State().Company.AccessRight = CompanyRights::Level::Read;
    Forms::RegisterFactory(QStringLiteral("frmSaleEntry"), [] { return &Forms::Get<frmSaleEntry>(); });
    auto& ledger = Forms::Get<frmOnlineReport>();
    ledger.show();
    auto* f = static_cast<frmSaleEntry*>(DrillDown::Open(
        DrillDown::Opener::OnLineReport, &ledger, QStringLiteral("SAL"), QStringLiteral("2")));
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    const QString before = Tables();
    f->txtBillNo->setText(QStringLiteral("X"));
    Click(*f, P::Update);
    Click(*f, P::Delete);
    EXPECT_EQ(dialogs->Texts(), QStringList(2, QStringLiteral("Not Allowed With Read Only Access...")));
    Click(*f, P::New);
    TypeBill(*f, 20, "3", "1", "1");
    dialogs->Clear();
    Click(*f, P::Save);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Sale Entry"));
    EXPECT_EQ(Tables(), before);
    dialogs->Answer(MsgResult::Yes);
    Click(*f, P::Refresh);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
}

// A row of the on-line ledger opens its bill in the window of its type; closing gives the focus
// back to the ledger's grid; a serial no longer there is told and opens no other bill.
TEST_F(SaleEntryTest, DrillDownOpensTheBillAndGivesTheFocusBack)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    for (int i = 1; i <= 3; ++i)
        Stored(SaleBill::Kind::Credit, QString::number(i), 20, Money::Rupees(10 * i));
    Stored(SaleBill::Kind::ReturnSales, QStringLiteral("R1"), 20, Money::Rupees(5));
    MainWindowArea main(QSize(1400, 1000));
    Forms::RegisterFactory(QStringLiteral("frmSaleEntry"), [] { return &Forms::Get<frmSaleEntry>(); });
    auto& ledger = Forms::Get<frmOnlineReport>();
    ShowChild(&ledger);

    auto* f = static_cast<frmSaleEntry*>(DrillDown::Open(
        DrillDown::Opener::OnLineReport, &ledger, QStringLiteral("SAL"), QStringLiteral("2")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Kind(), SaleBill::Kind::Credit);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtInvoiceAmt->text(), QStringLiteral("20.00"));
    EXPECT_EQ(State().Params.OpenedFromOnLineReport, QString());
    EXPECT_FALSE(f->Protocol().IsAddState());
    ExpectExitGivesTheFocusBackTo(*f, ledger.MSHFlexGrid1);

    f = static_cast<frmSaleEntry*>(DrillDown::Open(
        DrillDown::Opener::OnLineReport, &ledger, QStringLiteral("RSL"), QStringLiteral("1")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Kind(), SaleBill::Kind::ReturnSales);
    EXPECT_EQ(f->txtBillNo->text(), QStringLiteral("R1"));

    dialogs->Clear();
    EXPECT_EQ(
        DrillDown::Open(DrillDown::Opener::OnLineReport, &ledger, QStringLiteral("SAL"), QStringLiteral("9")),
        nullptr);
    EXPECT_FALSE(Forms::IsLoaded<frmSaleEntry>());
    EXPECT_EQ(dialogs->Texts(), QStringList { MasterFormProtocol::NotStored });
}

// Reports opens the sale book window afresh on its kind, once the program has it.
TEST_F(SaleEntryTest, ReportsOpensTheSaleBookAfresh)
{
    frmSaleEntry& f = Open();
    Click(f, P::Save); // an empty window's Reports button is off: show a bill first
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    Stored(SaleBill::Kind::Credit, QStringLiteral("1"), 20, Money::Rupees(10));
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Refresh);
    Click(f, P::Reports); // no book window in the program yet: nothing happens
    EXPECT_EQ(State().Params.ReportKind, QStringLiteral("SaleBookReport"));
    Forms::RegisterFactory(
        QStringLiteral("frmSalePurchaseBookReport"), [] { return &Forms::Get<frmSalePurchaseBookReport>(); });
    frmSalePurchaseBookReport::Loads = 0;
    State().Params.ReportKind.clear();
    Click(f, P::Reports);
    Click(f, P::Reports);
    EXPECT_EQ(frmSalePurchaseBookReport::Loads, 2);
    EXPECT_EQ(Forms::Get<frmSalePurchaseBookReport>().KindAtLoad, QStringLiteral("SaleBookReport"));
    EXPECT_TRUE(Forms::Get<frmSalePurchaseBookReport>().isVisible());
}

// The percent boxes of the second tab read what was typed as a number, never a text as 0 nor
// a figure too large as another: the octroi per cent keeps its sign, the others lose it.
TEST_F(SaleEntryTest, PercentBoxesTakeTheTableOfTypedTexts)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    frmSaleEntry& f = Open();
    AddLine(f, 5, "100", "100"); // sub-total 10000.00
    f.SSTab1->setCurrentIndex(1);
    for (QLineEdit* box : { f.txtTDSPer, f.txtSTPer, f.txtOctroiPer, f.txtDisPer })
        ExpectPercentBoxTakesTypedTexts(box, box == f.txtOctroiPer);
}

// The bill the checks passed is the one written: a box changed after the checks is neither
// checked again inside the write nor stored, on a save as on an update.
TEST_F(SaleEntryTest, TheBillCheckedIsTheBillWritten)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Item(5, QStringLiteral("GREY"));
    State().Params.SaleEntryKind = QStringLiteral("Credit");
    auto& f = Forms::Get<RacedForm<frmSaleEntry>>();
    f.show();
    QApplication::setActiveWindow(&f);
    TypeBill(f, 20, "7", "10", "5");
    f.txtTpt->setText(QStringLiteral("BY HAND"));
    f.Meanwhile = [&f] { f.txtTpt->setText(QStringLiteral("changed meanwhile")); };
    Save(f);
    const QString stored = QStringLiteral("SELECT BVNo || ':' || Tpt FROM tbl_SalMan");
    EXPECT_EQ(Db().Scalar(stored).ToText(), QStringLiteral("7:BY HAND"));

    f.txtTpt->setText(QStringLiteral("BY TRUCK"));
    f.Meanwhile = [&f] { f.txtBillNo->setText(QString()); };
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Update);
    EXPECT_EQ(Db().Scalar(stored).ToText(), QStringLiteral("7:BY TRUCK"));
    EXPECT_FALSE(dialogs->Texts().join(u'|').contains(QStringLiteral("Not Entered")));
}

} // namespace
