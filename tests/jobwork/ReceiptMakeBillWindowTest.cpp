/*
 * Drives Make Bill as a user does, from the two receipt windows through to the save in the
 * purchase window. The button checks the shown receipt and opens frmPurchaseEntry filled from it,
 * with a save step pending; the receipt's BillSrNo is written only when that window saves. The
 * tests press real buttons and keys, queue answers for the dialogs before the press that raises
 * them, and read messages, grids and tables afterwards. The parameterised tests run the same steps
 * for lot and job-work receipts while a second connection plays another workstation.
 */
#include "bills/frmPurchaseEntry.h"

#include "DispatchTestData.h"
#include "IssueTestData.h"
#include "LotTestData.h"
#include "ReceiptBillTestData.h"
#include "WindowAreaTest.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/NumberText.h"
#include "db/CompanyFiles.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "jobwork/JobworkSendChallan.h"
#include "jobwork/ReceiptBilling.h"
#include "jobwork/frmJobworkReceiveEntry.h"
#include "jobwork/frmLotReceiveEntry.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using P = MasterFormProtocol;
using namespace LotTestData;
// Typed into the purchase window by SaveBill when a bill comes without a book, so SetUp adds it as
// a party with a ledger row.
constexpr int64_t ReceiptMakeBillWindowExpenses = 601;

// The receipt windows and the purchase window in a main window, as a user reaches them.
class ReceiptMakeBillWindowTest : public WindowAreaTest<> {
protected:
    ReceiptMakeBillWindowTest()
        : WindowAreaTest(QSize(1400, 900))
    {
    }
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        State().Company.AccessRight = CompanyRights::Level::Administrator;
        AddParty(Db(), 201, QStringLiteral("SHREE PROCESSORS"));
        AddParty(Db(), 401, QStringLiteral("RAJ EMBROIDERY"));
        AddParty(Db(), 501, QStringLiteral("JOB WORK CHARGES"));
        AddParty(Db(), ReceiptMakeBillWindowExpenses, QStringLiteral("PROCESS CHARGES"));
        // Gives each account a ledger row, as the tests read balances after posting. The cast
        // makes all the codes in the braces one type, without which the list would not compile.
        for (int64_t code : { 201, 401, 501, int(ReceiptMakeBillWindowExpenses) })
            LedgerRows::AddPlaceholder(Db(), code);
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        DispatchTestData::AddJobType(Db(), 1, QStringLiteral("EMBROIDERY"));
    }
    // Forms::Get finds the window by its type, so later calls in a test reach the same one. It is
    // made the active window because Qt gives the keyboard focus only within that.
    template <typename F> F& Show()
    {
        auto& f = Forms::Get<F>();
        ShowChild(&f);
        QApplication::setActiveWindow(FrameOf(&f));
        return f;
    }
    void StoreLotReceipt(std::vector<std::pair<const char*, const char*>> lines)
    {
        ReceiptBillTestData::StoredLotReceipt(Db(), std::move(lines));
    }
    // Saves the bill shown in the purchase window, with `expenses` as its expense account when it
    // has none.
    void SaveBill(frmPurchaseEntry& bill, int64_t expenses = ReceiptMakeBillWindowExpenses)
    {
        // A lot receipt's bill has no book and gets the expense account here; a job-work receipt's
        // bill already has its own, which must not be overwritten.
        if (bill.txtBookCode->text().isEmpty()) {
            bill.txtBookCode->setText(QString::number(expenses));
            bill.txtBookName->setText(QStringLiteral("PROCESS CHARGES"));
        }
        bill.Protocol().cmd[P::Save]->click();
    }
    // Looks at receipt 1 only. "none" stands for a receipt that names no bill.
    QString BillSrNo(const char* table)
    {
        return Db()
            .Scalar(QStringLiteral("SELECT coalesce(BillSrNo, 'none') FROM %1 WHERE SrNo = 1")
                        .arg(QString::fromLatin1(table)))
            .ToText();
    }
};

// The purchase window Make Bill opens shows the first stored bill before the bill made from the
// receipt, and the new bill kept that bill's VAT percent: saved with the keys on Save, it stored
// a VAT of 4 % no one confirmed on it. The kept percent is a proposal: its amount stays 0, and the
// bill and its ledger hold the receipt's 268.75.
TEST_F(ReceiptMakeBillWindowTest, TheBillMadeFromAReceiptPostsNoVatFromAPercentKeptFromAnother)
{
    AddParty(Db(), 31, QStringLiteral("VAT INPUT"));
    AddItem(Db(), 5, QStringLiteral("GREY"));
    // An earlier bill with VAT: 1000.00 at 4 % is 40.00, together 1040.00. It is of party 401, so
    // that the balance of 201 checked at the end comes from the receipt's bill alone.
    PurchaseBill vat;
    vat.BillKind = PurchaseBill::Kind::GenPur;
    vat.Date = vat.ChlDt = vat.OrdDt = vat.LRDt = QDate(2026, 5, 10);
    vat.BVNo = QStringLiteral("V-1");
    vat.AccCode = 401;
    vat.BookCode = ReceiptMakeBillWindowExpenses;
    PurchaseBill::Line line;
    line.ItemCode = 5;
    line.Quantity = 1;
    line.Rate = 1000;
    line.Amount = Money::Rupees(1000);
    line.RowNo = 1;
    vat.Lines = { line };
    vat.BasicAmt = Money::Rupees(1000);
    vat.STCode = 31;
    vat.STPer = 4;
    vat.STAmt = Money::Rupees(40);
    vat.InvoiceAmt = Money::Rupees(1040);
    // Saved before Make Bill is pressed, so that it is the stored bill the purchase window shows
    // first.
    vat.SaveNew(Db());
    StoreLotReceipt({ { "L1", "10" }, { "L2", "4" }, { "L3", "7.5" } });
    frmLotReceiveEntry& f = Show<frmLotReceiveEntry>();
    f.FindRecordFromOnLine(QStringLiteral("1"));
    f.cmdMakeBill->click();
    ASSERT_TRUE(Forms::IsLoaded<frmPurchaseEntry>());
    frmPurchaseEntry& bill = Forms::Get<frmPurchaseEntry>();
    // The percent is kept from V-1, but no amount may come from it until someone confirms it.
    EXPECT_EQ(bill.txtStPer->text(), QStringLiteral("4.00"));
    EXPECT_TRUE(LeadingNumber(bill.txtStAmt->text()).IsZero()) << bill.txtStAmt->text().toStdString();
    // 125.00 + 50.00 + 93.75, with no VAT added.
    EXPECT_EQ(bill.txtBillAmtTot->text(), QStringLiteral("268.75"));
    bill.txtBookCode->setText(QString::number(ReceiptMakeBillWindowExpenses));
    bill.txtBookName->setText(QStringLiteral("PROCESS CHARGES"));
    // Return is sent to whatever has the focus, so the focus must be on Save, or the key would
    // test something else.
    ASSERT_EQ(QApplication::focusWidget(), bill.Protocol().cmd[P::Save]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Stored in ten-thousandths: VAT 0 and a total of 268.75.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT STAmt || ' ' || InvoiceAmt FROM tbl_PurMan WHERE BVNo = 'INV-7'"))
            .ToText(),
        QStringLiteral("0 2687500"));
    // A supplier's bill is a credit to the party, so the balance is negative.
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), 201).Amount, -*Money::FromText(QStringLiteral("268.75")));
}

// Follows one receipt through refusal for want of an amount, billing, refusal because it is
// billed, deletion of the bill and billing again, all in the same two windows.
TEST_F(ReceiptMakeBillWindowTest, ALotReceiptIsBilledOnceUntilItsBillIsDeleted)
{
    StoreLotReceipt({ { "L1", "10" }, { "L2", "4" }, { "L3", "7.5" } });
    frmLotReceiveEntry& f = Show<frmLotReceiveEntry>();
    EXPECT_EQ(f.cmdMakeBill->text(), QStringLiteral("&Make Bill"));
    // No receipt is shown yet, so there is nothing to bill.
    EXPECT_FALSE(f.cmdMakeBill->isEnabled());
    f.FindRecordFromOnLine(QStringLiteral("1"));
    ASSERT_TRUE(f.cmdMakeBill->isEnabled());

    // An empty job total: the message and nothing else.
    const QString total = f.txtTotJobAmt->text();
    // The button goes by the total in its box, so clearing the box is enough to reach this
    // refusal; the stored receipt is not changed.
    f.txtTotJobAmt->clear();
    f.cmdMakeBill->click();
    EXPECT_EQ(dialogs->LastMessage().Text, ReceiptBilling::NoAmount);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Job Bill's Transfer"));
    EXPECT_FALSE(Forms::IsLoaded<frmPurchaseEntry>());
    // Put back, or the next press would be refused for the same reason.
    f.txtTotJobAmt->setText(total);

    f.cmdMakeBill->click();
    ASSERT_TRUE(Forms::IsLoaded<frmPurchaseEntry>());
    frmPurchaseEntry& bill = Forms::Get<frmPurchaseEntry>();
    EXPECT_EQ(bill.Kind(), PurchaseBill::Kind::GenPur);
    EXPECT_EQ(bill.txtBillNo->text(), QStringLiteral("INV-7"));
    EXPECT_EQ(bill.txtPartyName->text(), QStringLiteral("SHREE PROCESSORS"));
    EXPECT_EQ(bill.txtBookCode->text(), QString());
    FlexGrid* g = bill.MSHFlexGrid1;
    QStringList lines;
    // Row 0 holds the headings. Columns 3, 6 and 8 are the lot, the quantity and the amount.
    for (int r = 1; r < g->Rows(); ++r)
        lines << QStringList { g->TextMatrix(r, 3), g->TextMatrix(r, 6), g->TextMatrix(r, 8) }.join(u'|');
    EXPECT_EQ(lines, (QStringList { "L1|10|125", "L2|4|50", "L3|7.5|93.75" }));
    // The step waits in the window together with the unsaved bill; it is what will write the link
    // to the receipt.
    ASSERT_TRUE(bill.PendingSaveStep());
    // Nothing is written until the bill is saved there.
    EXPECT_EQ(BillSrNo("tbl_LotReceiveMan"), QStringLiteral("none"));
    SaveBill(bill);
    EXPECT_EQ(bill.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(BillSrNo("tbl_LotReceiveMan"), QStringLiteral("1"));
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), 201).Amount, -*Money::FromText(QStringLiteral("268.75")));

    // A second Make Bill is refused and leaves the purchase window as it is.
    QApplication::setActiveWindow(FrameOf(&f));
    // The purchase window still shows the saved bill, and the refusal must come before anything
    // there is replaced.
    f.cmdMakeBill->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Bill Already Made From This Receipt..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Job Bill's Transfer"));
    EXPECT_EQ(bill.txtSrNo->text(), QStringLiteral("1"));

    // Deleting the bill in the purchase window frees the receipt.
    dialogs->Answer(MsgResult::Yes);
    // Delete asks first, so the Yes is queued before the click.
    bill.Protocol().cmd[P::Delete]->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_PurMan")).ToInt(), 0);
    EXPECT_EQ(BillSrNo("tbl_LotReceiveMan"), QStringLiteral("none"));
    dialogs->Answer(MsgResult::Yes); // the purchase window's empty new bill gives way
    f.cmdMakeBill->click();
    // No event loop is running here, so a window closed with deleteLater would linger. Sending the
    // deferred deletes removes it, and the purchase window is fetched anew below instead of
    // through the earlier reference.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::Get<frmPurchaseEntry>().txtBillNo->text(), QStringLiteral("INV-7"));
}

// The general purchase made from a receipt: an item picked after its quantity was typed proposes
// its purchase rate and the amount follows (2 x 90.00 = 180.00). After "Add
// Another Item?" Yes, an item picked and figures typed without New go in as a line of their own:
// the receipt's line stays as made.
TEST_F(ReceiptMakeBillWindowTest, ABillsLinesTakeTheRatesProposedAndAddedLinesKeepTheReceipts)
{
    // Written straight to the table so that the item has a purchase rate, 90, which picking it
    // should propose.
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, PurchaseRate) VALUES (2, 'DYED', 90)"));
    StoreLotReceipt({ { "L1", "5" } });
    frmLotReceiveEntry& f = Show<frmLotReceiveEntry>();
    f.FindRecordFromOnLine(QStringLiteral("1"));
    f.cmdMakeBill->click();
    ASSERT_TRUE(Forms::IsLoaded<frmPurchaseEntry>());
    frmPurchaseEntry& bill = Forms::Get<frmPurchaseEntry>();
    FlexGrid* g = bill.MSHFlexGrid1;
    // Lot, quantity, rate and amount of the receipt's line, kept to show later that adding lines
    // did not change it.
    const QStringList made { g->TextMatrix(1, 3), g->TextMatrix(1, 6), g->TextMatrix(1, 7),
        g->TextMatrix(1, 8) };
    // Selecting the text first makes the keys replace it, and typing instead of setting the text
    // sends the box the same events as a user does.
    auto type = [](QLineEdit* box, const char* text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
    };
    // Opens the item lookup and answers it with code 2 alone; the name and the rate have to come
    // from the item's own record.
    auto pickItem = [&] {
        bill.cmdGetItemName->click();
        ASSERT_TRUE(Lookup::Deliver(QStringLiteral("PurchaseEntryItem"), { QStringLiteral("2"), {}, {} }));
    };
    bill.SSTab1->setCurrentIndex(0);
    bill.Lines->cmdTrnNew->click();
    // The quantity is typed before the item on purpose: the amount must then follow from the rate
    // the item brings, 2 x 90.00.
    type(bill.txtQty, "2");
    pickItem();
    EXPECT_EQ(bill.txtRate->text(), QStringLiteral("90.00"));
    EXPECT_EQ(bill.txtItmAmt->text(), QStringLiteral("180.00"));
    // Yes to "Add Another Item?" leaves the entry boxes ready for a further line.
    dialogs->Answer(MsgResult::Yes);
    bill.Lines->cmdTrnSave->click();
    ASSERT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Item?"));

    // New is not pressed this time. The picked item and the typed quantity alone must start a new
    // line: 3 x 90.00 = 270.00.
    pickItem();
    type(bill.txtQty, "3");
    EXPECT_EQ(bill.txtItmAmt->text(), QStringLiteral("270.00"));
    // Save enabled and Update disabled means that the figures will be added as a line; with Update
    // they would go over a line already in the grid.
    ASSERT_TRUE(bill.Lines->cmdTrnSave->isEnabled());
    ASSERT_FALSE(bill.Lines->cmdTrnUpdate->isEnabled());
    dialogs->Answer(MsgResult::No);
    bill.Lines->cmdTrnSave->click();
    // The heading, the receipt's line and the two added ones.
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(
        (QStringList { g->TextMatrix(1, 3), g->TextMatrix(1, 6), g->TextMatrix(1, 7), g->TextMatrix(1, 8) }),
        made);
    EXPECT_EQ(g->TextMatrix(2, 8), QStringLiteral("180.00"));
    EXPECT_EQ(g->TextMatrix(3, 8), QStringLiteral("270.00"));
    SaveBill(bill);
    ASSERT_EQ(bill.txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    // Amounts are in ten-thousandths: 625000 is 62.50, that is 5 x 12.50, still the receipt's own
    // figure.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(Quantity || 'x' || Rate || '=' || Amount, ' ') "
                                         "FROM (SELECT * FROM tbl_PurTrn WHERE SrNo = 1 ORDER BY RowNo)"))
                  .ToText(),
        QStringLiteral("5.0x12.5=625000 2.0x90.0=1800000 3.0x90.0=2700000"));
}

// A bill whose receipt another workstation deleted while it waited unsaved is refused whole.
TEST_F(ReceiptMakeBillWindowTest, ABillOfAReceiptDeletedMeanwhileIsRefused)
{
    StoreLotReceipt({ { "L1", "10" } });
    frmLotReceiveEntry& f = Show<frmLotReceiveEntry>();
    f.FindRecordFromOnLine(QStringLiteral("1"));
    f.cmdMakeBill->click();
    frmPurchaseEntry& bill = Forms::Get<frmPurchaseEntry>();
    {
        // Deleted and committed directly in the database, so neither open window knows of it.
        Transaction tx(Db(), Transaction::Kind::Immediate);
        LotReceipt::WriteDelete(Db(), 1);
        tx.Commit();
    }
    SaveBill(bill);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Record Has Been Changed By Another User. Please Refresh..."));
    // Without a serial the bill is still an unsaved one in the window too.
    EXPECT_EQ(bill.txtSrNo->text(), QString());
    // Counts cannot be negative, so a sum of 0 means that bills, lines and ledger rows are all
    // absent.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT (SELECT count(*) FROM tbl_PurMan) + (SELECT count(*) FROM "
                                         "tbl_PurTrn WHERE Type = 'GPR') + (SELECT count(*) FROM tbl_TrnMan "
                                         "WHERE Type = 'GPR')"))
                  .ToInt(),
        0);
    // A new bill drops the made bill's step.
    bill.AddRecord();
    // Otherwise the next bill typed by hand would run a step that belongs to the receipt.
    EXPECT_FALSE(bill.PendingSaveStep());
}

// Two workstations on one receipt: Make Bill of the shown receipt after the other workstation
// changed or deleted it, or with the grid's own changes not yet saved, and the bill's save after
// the receipt changed while the bill waited. Nothing is billed; once shown again (or saved) the
// bill is of the receipt stored.
struct ShownReceiptCase {
    // Also becomes the test's name, so it may hold only letters, digits and underscores and must
    // differ within its list.
    const char* Name;
    // Chooses the job-work receipt and its window; otherwise the lot receipt's.
    bool Jobwork;
    // Changed and Deleted happen on another connection; Edited is a change in the grid of the
    // shown receipt that is not yet saved.
    enum { Changed, Deleted, Edited } Meanwhile;
    // True when the bill is made first and the receipt changes before the bill is saved; false
    // when the change comes before Make Bill.
    bool WhileTheBillWaits = false;
};

// Found by GoogleTest through its argument type, so a failing case is printed by name and not as
// raw bytes.
void PrintTo(const ShownReceiptCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Hides which kind of receipt is under test: the helpers look at Jobwork and act on the matching
// window, so one test body serves both.
class ShownReceiptBill : public ReceiptMakeBillWindowTest,
                         public ::testing::WithParamInterface<ShownReceiptCase> {
protected:
    // Receipt 1, of 10 finished pieces of one lot, shown in its window.
    void ShowStored()
    {
        if (!GetParam().Jobwork) {
            // Issued by a firm of the house, so that it can be saved again.
            IssueTestData::AddIssue(Db(), 1, 201, { { QStringLiteral("L1"), 1, 100 } });
            DispatchTestData::AddFirm(Db(), 1, QStringLiteral("ASHOK PROCESSORS"), QStringLiteral("AB"));
            StoreLotReceipt({ { "L1", "10" } });
            Show<frmLotReceiveEntry>().FindRecordFromOnLine(QStringLiteral("1"));
            return;
        }
        JobworkSendChallan sent;
        // Sends 100 pieces of lot J1 to the job worker, so that the 10 received have a challan to
        // come from.
        sent.ChallanNo = QStringLiteral("S1");
        sent.ChallanDate = QDate(2026, 6, 1);
        sent.JobworkCode = QStringLiteral("401");
        sent.Lines.push_back({ {}, QStringLiteral("J1"), QStringLiteral("1"), {}, QStringLiteral("100"),
            QStringLiteral("1"), {}, QStringLiteral("12"), {} });
        JobworkReceipt r;
        r.ChallanNo = r.InvoiceNo = QStringLiteral("J-25");
        r.InvoiceDate = QDate(2026, 6, 12);
        r.JobworkCode = QStringLiteral("401");
        r.BookCode = QStringLiteral("501");
        r.Lines.push_back({ {}, QStringLiteral("J1"), {}, {}, QStringLiteral("10.00"), QStringLiteral("1"),
            {}, QStringLiteral("10.00"), QStringLiteral("N"), QStringLiteral("12.50"),
            QStringLiteral("125.00"), {} });
        // The challan is written before the receipt that draws on it, and both are committed
        // together.
        Transaction tx(Db(), Transaction::Kind::Immediate);
        sent.WriteNew(Db());
        r.WriteNew(Db());
        tx.Commit();
        Show<frmJobworkReceiveEntry>().FindRecordFromOnLine(QStringLiteral("1"));
    }
    // The other workstation: receipt 1 down to 6 finished pieces, or deleted.
    void Elsewhere(bool deleted)
    {
        // A connection of its own to the same file, as another workstation has. The windows keep
        // what they loaded through Db() and are not told of the change.
        const Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
        Transaction tx(other, Transaction::Kind::Immediate);
        if (GetParam().Jobwork) {
            std::optional<JobworkReceipt> r = JobworkReceipt::Load(other, 1);
            ASSERT_TRUE(r);
            if (deleted) {
                // Hands over what was just loaded, as the other workstation deletes the receipt it
                // has seen.
                JobworkReceipt::WriteDelete(other, 1, r->Stored);
            } else {
                // Pieces and amount change together, 6 x 12.50 = 75.00, so the receipt stays
                // consistent and differs only from what is shown here.
                r->Lines[0].RecFnshPics = QStringLiteral("6.00");
                r->Lines[0].JobAmt = QStringLiteral("75.00");
                r->WriteUpdate(other, 1);
            }
        } else {
            std::optional<LotReceipt> r = LotReceipt::Load(other, 1);
            ASSERT_TRUE(r);
            if (deleted) {
                LotReceipt::WriteDelete(other, 1, r->Stored);
            } else {
                // The line is built anew and not patched, so its amount fits the 6 pieces.
                r->Lines[0] = DispatchTestData::Line(QStringLiteral("L1"), QStringLiteral("6"));
                r->WriteUpdate(other, 1);
            }
        }
        tx.Commit();
    }
    // The receipt's window: its grid's finished pieces of line 1, Make Bill and Update.
    QWidget& Entry()
    {
        if (GetParam().Jobwork)
            return Forms::Get<frmJobworkReceiveEntry>();
        return Forms::Get<frmLotReceiveEntry>();
    }
    FlexGrid& Grid()
    {
        if (GetParam().Jobwork)
            return *Forms::Get<frmJobworkReceiveEntry>().MSHFlexGrid1;
        return *Forms::Get<frmLotReceiveEntry>().MSHFlexGrid1;
    }
    // The two grids hold the finished pieces in different columns.
    int FinishColumn() const { return GetParam().Jobwork ? 8 : int(FinishEntryForm::ColFinishPics); }
    void MakeBill()
    {
        // The receipt's window is activated first, as the purchase window may have been in front.
        QApplication::setActiveWindow(FrameOf(&Entry()));
        if (GetParam().Jobwork)
            Forms::Get<frmJobworkReceiveEntry>().cmdMakeBill->click();
        else
            Forms::Get<frmLotReceiveEntry>().cmdMakeBill->click();
    }
    void Update()
    {
        // Queued beforehand, as the update asks for confirmation.
        dialogs->Answer(MsgResult::Yes);
        if (GetParam().Jobwork)
            Forms::Get<frmJobworkReceiveEntry>().Protocol().cmd[P::Update]->click();
        else
            Forms::Get<frmLotReceiveEntry>().Protocol().cmd[P::Update]->click();
    }
    void ShowAgain()
    {
        if (GetParam().Jobwork)
            Forms::Get<frmJobworkReceiveEntry>().FindRecordFromOnLine(QStringLiteral("1"));
        else
            Forms::Get<frmLotReceiveEntry>().FindRecordFromOnLine(QStringLiteral("1"));
    }
    // Gives bills, ledger rows and the bill named by each kind of receipt. A receipt that is gone
    // and one that names no bill both read "-", so the text of an unbilled receipt, "0/0/-/-", is
    // still right after it was deleted.
    QString Bills()
    {
        return Db()
            .Scalar(QStringLiteral(
                "SELECT (SELECT count(*) FROM tbl_PurMan) || '/' || (SELECT count(*) FROM tbl_TrnMan WHERE "
                "Type = 'GPR') || '/' || coalesce((SELECT BillSrNo FROM tbl_LotReceiveMan), '-') || '/' || "
                "coalesce((SELECT BillSrNo FROM tbl_FnshFromJobworkMan), '-')"))
            .ToText();
    }
};

TEST_P(ShownReceiptBill, IsRefusedUntilShownAsStored)
{
    const ShownReceiptCase& c = GetParam();
    ShowStored();
    // Taken before anything happens; every refusal must leave the same text.
    const QString none = Bills();
    if (c.WhileTheBillWaits) {
        MakeBill();
        ASSERT_TRUE(Forms::IsLoaded<frmPurchaseEntry>()) << dialogs->Texts().join(u'|').toStdString();
        Elsewhere(c.Meanwhile == ShownReceiptCase::Deleted);
        // Drops earlier messages, so that the comparison below proves the save showed exactly one.
        dialogs->Clear();
        SaveBill(Forms::Get<frmPurchaseEntry>());
        EXPECT_EQ(dialogs->Texts(), QStringList { RecordChangedError::Text });
        EXPECT_EQ(Forms::Get<frmPurchaseEntry>().txtSrNo->text(), QString());
        EXPECT_EQ(Bills(), none);
        return;
    }

    // Edits the grid only; the stored receipt still has 10 pieces, so billing either figure would
    // be wrong until the user saves.
    if (c.Meanwhile == ShownReceiptCase::Edited)
        Grid().SetTextMatrix(1, FinishColumn(), QStringLiteral("6"));
    else
        Elsewhere(c.Meanwhile == ShownReceiptCase::Deleted);
    dialogs->Clear();
    MakeBill();
    EXPECT_EQ(dialogs->Texts(),
        QStringList { c.Meanwhile == ShownReceiptCase::Edited
                ? QStringLiteral("Please Save The Changes First...")
                : RecordChangedError::Text });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Job Bill's Transfer"));
    // The refusal comes before the purchase window is opened, not at its save.
    EXPECT_FALSE(Forms::IsLoaded<frmPurchaseEntry>());
    EXPECT_EQ(Bills(), none);
    // A deleted receipt cannot be shown or saved again, so the case ends here.
    if (c.Meanwhile == ShownReceiptCase::Deleted)
        return;

    // Saved, or shown again, the bill is of the 6 pieces stored.
    if (c.Meanwhile == ShownReceiptCase::Edited)
        Update();
    else
        ShowAgain();
    // Checks that the update or the reload took effect; otherwise the bill below would be compared
    // with a receipt still at 10.
    ASSERT_EQ(LeadingReal(Grid().TextMatrix(1, FinishColumn())), 6)
        << dialogs->Texts().join(u'|').toStdString();
    MakeBill();
    ASSERT_TRUE(Forms::IsLoaded<frmPurchaseEntry>()) << dialogs->Texts().join(u'|').toStdString();
    // The bill follows the stored receipt: 6 pieces, not the 10 first shown.
    EXPECT_EQ(Forms::Get<frmPurchaseEntry>().MSHFlexGrid1->TextMatrix(1, 6), QStringLiteral("6"));
}

// Edited has no case in which the bill waits. A lot receipt deleted while its bill waits is
// covered by ABillOfAReceiptDeletedMeanwhileIsRefused.
const ShownReceiptCase ShownReceiptCases[] = {
    { "LotReceiptChangedElsewhere", false, ShownReceiptCase::Changed },
    { "LotReceiptDeletedElsewhere", false, ShownReceiptCase::Deleted },
    { "LotReceiptEditedNotSaved", false, ShownReceiptCase::Edited },
    { "LotReceiptChangedWhileTheBillWaits", false, ShownReceiptCase::Changed, true },
    { "JobworkReceiptChangedElsewhere", true, ShownReceiptCase::Changed },
    { "JobworkReceiptDeletedElsewhere", true, ShownReceiptCase::Deleted },
    { "JobworkReceiptEditedNotSaved", true, ShownReceiptCase::Edited },
    { "JobworkReceiptChangedWhileTheBillWaits", true, ShownReceiptCase::Changed, true },
    { "JobworkReceiptDeletedWhileTheBillWaits", true, ShownReceiptCase::Deleted, true },
};

INSTANTIATE_TEST_SUITE_P(Cases, ShownReceiptBill, ::testing::ValuesIn(ShownReceiptCases),
    [](const ::testing::TestParamInfo<ShownReceiptCase>& info) { return std::string(info.param.Name); });

// Each receipt window with a Make Bill button, its bill closed at once.
class ReceiptBillClosed : public ShownReceiptBill { };

// The bill closed, the receipt is the active window again with the keys on Make Bill, where the
// user left them; nothing else is pressed there for them.
TEST_P(ReceiptBillClosed, GivesTheKeysBackToMakeBill)
{
    ShowStored();
    QPushButton* makeBill = GetParam().Jobwork ? Forms::Get<frmJobworkReceiveEntry>().cmdMakeBill
                                               : Forms::Get<frmLotReceiveEntry>().cmdMakeBill;
    QWidget* receipt = FrameOf(&Entry());
    const QString shown = Grid().TextMatrix(1, FinishColumn());
    // Presses the button by keyboard and returns the frame that opens, so the focus is on Make
    // Bill beforehand, as it is for a user.
    QWidget* bill = PressWithTheKeys(&Entry(), makeBill);
    ASSERT_TRUE(Forms::IsLoaded<frmPurchaseEntry>()) << dialogs->Texts().join(u'|').toStdString();
    ASSERT_EQ(bill, FrameOf(&Forms::Get<frmPurchaseEntry>()));
    // The bill is unsaved, so questions raised on closing it are answered with yes.
    dialogs->AgreeToEverything(true);
    CloseAfterVisitingAnother(bill);
    EXPECT_FALSE(Forms::IsLoaded<frmPurchaseEntry>());
    EXPECT_EQ(Area()->activeSubWindow(), receipt);
    EXPECT_EQ(QApplication::focusWidget(), makeBill);
    // The receipt still shows the same pieces, so coming back did not clear or move it.
    EXPECT_EQ(Grid().TextMatrix(1, FinishColumn()), shown);
}

// Meanwhile is not read by this test; only Jobwork matters.
const ShownReceiptCase ReceiptWindows[] = {
    { "LotReceipt", false, ShownReceiptCase::Changed },
    { "JobworkReceipt", true, ShownReceiptCase::Changed },
};

INSTANTIATE_TEST_SUITE_P(Windows, ReceiptBillClosed, ::testing::ValuesIn(ReceiptWindows),
    [](const ::testing::TestParamInfo<ShownReceiptCase>& info) { return std::string(info.param.Name); });

TEST_F(ReceiptMakeBillWindowTest, AJobworkReceiptIsBilledOnceSaved)
{
    frmJobworkReceiveEntry& f = Show<frmJobworkReceiveEntry>();
    P& p = f.Protocol();
    EXPECT_FALSE(f.cmdMakeBill->isEnabled());
    // A receipt typed but not saved has no bill.
    f.txtChallanNo->setText(QStringLiteral("25"));
    f.txtInvoiceNo->setText(QStringLiteral("J-25"));
    f.dtInvoiceDt->SetValue(QDate(2026, 6, 12));
    // Delivers the job worker as if picked in the lookup, which sets the code along with the name.
    Lookup::Deliver(QStringLiteral("FnshFromJobworkJobworkName"),
        { QStringLiteral("401"), QStringLiteral("RAJ EMBROIDERY"), {} });
    Lookup::Deliver(QStringLiteral("FnshFromJobworkBookName"),
        { QStringLiteral("501"), QStringLiteral("JOB WORK CHARGES"), {} });
    {
        // The pieces sent to this job worker, stored before the receipt is saved: 100 of lot J1,
        // of which 10 come back.
        JobworkSendChallan c;
        c.ChallanNo = QStringLiteral("S1");
        c.ChallanDate = QDate(2026, 6, 1);
        c.JobworkCode = QStringLiteral("401");
        c.Lines.push_back({ {}, QStringLiteral("J1"), QStringLiteral("1"), {}, QStringLiteral("100"),
            QStringLiteral("1"), {}, QStringLiteral("12"), {} });
        Transaction tx(Db(), Transaction::Kind::Immediate);
        c.WriteNew(Db());
        tx.Commit();
    }
    FlexGrid* g = f.MSHFlexGrid1;
    // One text per column, in the grid's order; column 8 holds the finished pieces, and 10 x 12.5
    // = 125.00 is the job amount.
    const QStringList cells { "1", "", "J1", "GREY POPLIN", "", "10", "1", "GREY POPLIN", "10", "N", "12.5",
        "125.00", "" };
    for (int c = 0; c < cells.size(); ++c)
        g->SetTextMatrix(1, c, cells[c]);
    // Setting cells from code is not typing, so the totals are asked for here; Make Bill depends
    // on the job total.
    f.GridTotals();
    // Complete and totalled, but still without a serial, so a bill would have no stored receipt to
    // name it.
    EXPECT_FALSE(f.cmdMakeBill->isEnabled());
    p.cmd[P::Save]->click();
    ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u' ').toStdString();
    ASSERT_TRUE(f.cmdMakeBill->isEnabled());

    f.cmdMakeBill->click();
    ASSERT_TRUE(Forms::IsLoaded<frmPurchaseEntry>());
    frmPurchaseEntry& bill = Forms::Get<frmPurchaseEntry>();
    EXPECT_EQ(bill.txtPartyName->text(), QStringLiteral("RAJ EMBROIDERY"));
    EXPECT_EQ(bill.txtBookName->text(), QStringLiteral("JOB WORK CHARGES"));
    EXPECT_EQ(bill.txtBillAmtTot->text(), QStringLiteral("125.00"));
    // The book box is already filled from the receipt, so SaveBill leaves account 501 in place.
    SaveBill(bill);
    EXPECT_EQ(BillSrNo("tbl_FnshFromJobworkMan"), QStringLiteral("1"));
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), 401).Amount, -Money::Rupees(125));

    // Updating the receipt keeps its bill.
    QApplication::setActiveWindow(FrameOf(&f));
    f.txtRemarks->setText(QStringLiteral("checked"));
    dialogs->Answer(MsgResult::Yes);
    // The update writes the header again; the link to the bill must survive that, and the last
    // press shows it does by being refused.
    p.cmd[P::Update]->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Remarks FROM tbl_FnshFromJobworkMan")).ToText(),
        QStringLiteral("checked"));
    EXPECT_EQ(BillSrNo("tbl_FnshFromJobworkMan"), QStringLiteral("1"));
    f.cmdMakeBill->click();
    EXPECT_EQ(dialogs->LastMessage().Text, ReceiptBilling::AlreadyMade);
}

} // namespace
