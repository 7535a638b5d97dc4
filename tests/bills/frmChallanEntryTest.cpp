#include "BillWindowTest.h"
#include "RacedForm.h"
#include "TabWalk.h"

#include "Waits.h"
#include "bills/RegisterBillsWindows.h"
#include "bills/frmChallanEntry.h"
#include "bills/frmChallanReports.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "report/ReportPages.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using P = MasterFormProtocol;

constexpr int64_t Supplier = 20;
constexpr int64_t OtherSupplier = 21;
constexpr int64_t ChallanEntryVatAccount = 31;

class ChallanEntryTest : public BillWindowTest<frmChallanEntry> {
protected:
    void SetUp() override
    {
        BillWindowTest::SetUp();
        Account(Supplier, QStringLiteral("SUPPLIER ONE"));
        Account(OtherSupplier, QStringLiteral("D'SOUZA"));
        Account(ChallanEntryVatAccount, QStringLiteral("VAT INPUT"));
        Item(5, QStringLiteral("GREY"), 0, 0, 12.5);
        Item(6, QStringLiteral("WHITE"));
        RegisterBillsWindows();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ReportViewer*>(w))
                delete w;
        BillWindowTest::TearDown();
    }
    frmChallanEntry& Open() { return Show(); }
    void AddLine(frmChallanEntry& f, int64_t item, const char* qty, const char* rate)
    {
        f.SSTab1->setCurrentIndex(0);
        if (f.Lines->cmdTrnNew->isEnabled())
            f.Lines->cmdTrnNew->click();
        f.cmdGetItemName->click();
        Choose("ChallanEntryItem", item);
        Type(f.txtQty, QString::fromLatin1(qty));
        Type(f.txtRate, QString::fromLatin1(rate));
        f.txtItmAmt->setFocus();
        dialogs->Answer(MsgResult::No); // no other item
        f.Lines->cmdTrnSave->click();
    }
    void TypeChallan(frmChallanEntry& f, int64_t party, const char* number, const char* qty, const char* rate)
    {
        f.cmdGetPartyName->click();
        Choose("ChallanEntry", party);
        f.txtBillNo->setText(QString::fromLatin1(number));
        AddLine(f, 5, qty, rate);
    }
};

// Ctrl+PgDn and Ctrl+PgUp turn the bill's pages from any box and round the end; the keys go to
// the first box of the page shown that takes them.
TEST_F(ChallanEntryTest, CtrlPageKeysTurnThePages)
{
    frmChallanEntry& f = Open();
    f.txtBillNo->setFocus();
    ASSERT_EQ(f.SSTab1->currentIndex(), 0);
    QTest::keyClick(f.txtBillNo, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(f.SSTab1->currentIndex(), 1);
    EXPECT_TRUE(f.SSTab1->currentWidget()->isAncestorOf(Focused()));
    QTest::keyClick(Focused(), Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(Focused(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(f.SSTab1->currentIndex(), f.SSTab1->count() - 1);
    EXPECT_TRUE(f.SSTab1->currentWidget()->isAncestorOf(Focused()));
}

// A challan typed in: the party, the line, VAT, add/less and freight, saved, shown again;
// the menu's windows are registered.
TEST_F(ChallanEntryTest, AChallanIsEnteredAndSaved)
{
    EXPECT_TRUE(Forms::HasFactory(QStringLiteral("frmChallanEntry")));
    EXPECT_TRUE(Forms::HasFactory(QStringLiteral("frmChallanReports")));
    frmChallanEntry& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Purchase Entry"));
    EXPECT_EQ(f.lblTitle->text(), QStringLiteral("Purchase Entry"));
    EXPECT_EQ(f.txtType->text(), QStringLiteral("PUR"));
    EXPECT_EQ(f.dtBillDt->Value(), QDate(2026, 6, 15));
    for (int i = 0; i <= P::Search; ++i)
        EXPECT_EQ(f.Protocol().cmd[size_t(i)]->isEnabled(), i == P::Save || i == P::Refresh) << i;

    Type(f.txtBillNo, QStringLiteral("DC-1"));
    QTest::keyClick(f.txtBillNo, Qt::Key_Return);
    EXPECT_EQ(Focused(), f.dtBillDt->Editor());
    QTest::keyClick(f.dtBillDt->Editor(), Qt::Key_Return);
    EXPECT_EQ(Focused(), f.cmdGetPartyName);
    f.cmdGetPartyName->click();
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("ChallanEntry"));
    Choose("ChallanEntry", Supplier);
    EXPECT_EQ(f.txtPartyName->text(), QStringLiteral("SUPPLIER ONE"));
    EXPECT_EQ(f.lblPartyStatus->text(), QStringLiteral("Nill"));
    EXPECT_EQ(Focused(), f.cmdGetItemName);

    f.cmdGetItemName->click();
    Choose("ChallanEntryItem", 5);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("12.50"));
    EXPECT_EQ(Focused(), f.txtPieces);
    Type(f.txtQty, QStringLiteral("80"));
    f.txtItmAmt->setFocus();
    EXPECT_EQ(f.txtItmAmt->text(), QStringLiteral("1000.00"));
    dialogs->Answer(MsgResult::No);
    f.Lines->cmdTrnSave->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Item?"));
    EXPECT_EQ(f.SSTab1->currentIndex(), 1);
    EXPECT_EQ(Focused(), f.txtFreightAmt);
    EXPECT_EQ(f.txtBillAmtSub->text(), QStringLiteral("1000"));

    f.cmdGetSTName->click();
    Choose("ChallanEntry", ChallanEntryVatAccount);
    EXPECT_EQ(Focused(), f.txtStPer);
    Type(f.txtStPer, QStringLiteral("12.5"));
    QTest::keyClick(f.txtStPer, Qt::Key_Return);
    EXPECT_EQ(f.txtStAmt->text(), QStringLiteral("125.00"));
    Type(f.txtAddLess, QStringLiteral("-5"));
    f.txtFreightAmt->setFocus();
    EXPECT_EQ(f.txtAddLess->text(), QStringLiteral("-5.00"));
    Type(f.txtFreightAmt, QStringLiteral("10.25"));
    f.txtDisAmt->setFocus();
    EXPECT_EQ(f.txtBillAmtTot->text(), QStringLiteral("1130.25"));
    f.SSTab1->setCurrentIndex(2);
    f.SSTab1->tabBar()->setFocus();
    QTest::keyClick(f.SSTab1->tabBar(), Qt::Key_Tab);
    EXPECT_EQ(Focused(), f.txtTpt);
    Type(f.txtTpt, QStringLiteral("ROADWAYS"));
    Type(f.txtDueDays, QStringLiteral("30"));
    EXPECT_EQ(f.txtDueDate->text(), QStringLiteral("15/07/2026"));

    Click(f, P::Save);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM tbl_ChallanTrn WHERE SrNo = 1 AND Type = 'PUR'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT InvoiceAmt FROM tbl_ChallanMan WHERE SrNo = 1")), 11302500);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type <> 'ZZZ'")), 0);
    // Shown again as stored: the VAT worked out from its percent, the total as saved.
    EXPECT_EQ(f.txtStPer->text(), QStringLiteral("12.50"));
    EXPECT_EQ(f.txtStAmt->text(), QStringLiteral("125.00"));
    EXPECT_EQ(f.txtBillAmtTot->text(), QStringLiteral("1130.25"));
    EXPECT_EQ(f.txtTpt->text(), QStringLiteral("ROADWAYS"));
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(1, 2), QStringLiteral("GREY"));
    for (int i = 0; i <= P::Search; ++i)
        EXPECT_EQ(f.Protocol().cmd[size_t(i)]->isEnabled(), i != P::Save && i != P::Refresh) << i;

    // The last rate of the party's item shows when the item is picked again.
    Click(f, P::New);
    EXPECT_EQ(Focused(), f.txtBillNo);
    f.cmdGetPartyName->click();
    Choose("ChallanEntry", Supplier);
    f.cmdGetItemName->click();
    Choose("ChallanEntryItem", 5);
    EXPECT_EQ(f.Label73->text(), QStringLiteral("Last Purchase Rate : 12.5"));
}

// A new challan keeps the VAT percent of the challan shown before: typed by its lines alone and
// saved, it stored a VAT of 5 % no one confirmed on it. The kept percent is a proposal: its amount
// is 0 as the total shows it at Save, until the percent is passed through on this challan.
TEST_F(ChallanEntryTest, AVatPercentKeptFromTheChallanBeforeGivesNoAmountUntilConfirmed)
{
    frmChallanEntry& f = Open();
    TypeChallan(f, Supplier, "DC-1", "10", "100");
    f.cmdGetSTName->click();
    Choose("ChallanEntry", ChallanEntryVatAccount);
    Type(f.txtStPer, QStringLiteral("5"));
    Enter(f.txtStPer);
    Click(f, P::Save);
    const QString stored
        = QStringLiteral("SELECT ifnull(STPer, '-') || ' ' || InvoiceAmt FROM tbl_ChallanMan WHERE BVNo = ?");
    ASSERT_EQ(Db().Scalar(stored, QStringLiteral("DC-1")).ToText(), QStringLiteral("5.0 10500000"));

    // 10 x 50 by its lines: 500.00, the 5 % shown but not confirmed.
    Click(f, P::New);
    EXPECT_EQ(f.txtStPer->text(), QStringLiteral("5.00"));
    TypeChallan(f, Supplier, "DC-2", "10", "50");
    EXPECT_TRUE(LeadingNumber(f.txtStAmt->text()).IsZero()) << f.txtStAmt->text().toStdString();
    EXPECT_EQ(f.txtBillAmtTot->text(), QStringLiteral("500.00"));
    Click(f, P::Save);
    EXPECT_EQ(Db().Scalar(stored, QStringLiteral("DC-2")).ToText(), QStringLiteral("- 5000000"));
}

// The VAT and A-VAT amounts are worked from the sub-total the lines give, whichever came first:
// the percent typed before or after the line that completes the sub-total, or that line changed
// after Save, stores the percent and a total holding the amount its formula gives by hand (the
// challan keeps no amount of its own).
TEST_F(ChallanEntryTest, APercentsAmountIsOneFigureWhateverTheOrderOfTyping)
{
    using F = frmChallanEntry;
    const auto account = [](QPushButton* F::*button) {
        return [=](F& f) {
            (f.*button)->click();
            Choose("ChallanEntry", ChallanEntryVatAccount);
        };
    };
    const std::vector<PercentCase> cases = {
        // 5 % of 1000 + 50 = 52.50, 52; 1102.
        { "VAT", &F::txtStPer, "5", nullptr, "10", "50", &F::txtStAmt, nullptr, 52, "1102",
            account(&F::cmdGetSTName) },
        // 1 % of 1000 + 50 = 10.50, 10; 1060.
        { "A-VAT", &F::txtAStPer, "1", nullptr, "150", "50", &F::txtAStAmt, nullptr, 10, "1060",
            account(&F::cmdGetASTName) },
    };
    PercentRoads roads;
    roads.NewBill = [this](F& f, const char* number) { TypeChallan(f, Supplier, number, "1", "1000"); };
    roads.AddSecondLine = [this](F& f, const char* amount) { AddLine(f, 6, "1", amount); };
    roads.LineAmount = &F::txtItmAmt;
    roads.Percents = { &F::txtStPer, &F::txtAStPer };
    roads.Away = [](F& f) -> QWidget* { return f.cmdGetSTName; };
    roads.Save = [](F& f) { Click(f, P::Save); };
    roads.Table = "tbl_ChallanMan";
    ExpectEachPercentInEveryOrder(Open(), roads, cases);
}

// An amount beyond the books is refused with its message and nothing is written: a typed
// 10^15 was saved as 0. (Set without the total following it, as a paste would leave it.)
TEST_F(ChallanEntryTest, AnAmountBeyondTheBooksIsRefused)
{
    frmChallanEntry& f = Open();
    TypeChallan(f, Supplier, "DC-1", "80", "12.50");
    {
        const QSignalBlocker quiet(f.txtAddLess);
        f.txtAddLess->setText(QStringLiteral("1000000000000000"));
    }
    dialogs->Clear();
    Click(f, P::Save);
    EXPECT_EQ(dialogs->Texts(), QStringList { MoneyRangeError().Message() });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Purchase Entry"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ChallanMan")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ChallanTrn")), 0);
}

// The party's number twice is refused, for another party accepted; update, search, moves and
// deletes go through the challans only.
TEST_F(ChallanEntryTest, NumbersUpdatesSearchAndDeletes)
{
    frmChallanEntry& f = Open();
    TypeChallan(f, Supplier, "7", "1", "100");
    Click(f, P::Save);
    ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1"));

    Click(f, P::New);
    TypeChallan(f, Supplier, "7", "1", "50");
    dialogs->Clear();
    Click(f, P::Save);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("This Challan No. Already Exists For This Party...\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Purchase Entry"));
    EXPECT_EQ(f.txtSrNo->text(), QString());
    f.cmdGetPartyName->click();
    Choose("ChallanEntry", OtherSupplier);
    Click(f, P::Save);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2"));

    // An update keeps its own number.
    Type(f.txtTpt, QStringLiteral("ROAD"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Update);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Tpt FROM tbl_ChallanMan WHERE SrNo = 2")).ToText(),
        QStringLiteral("ROAD"));

    // The search finds the lowest serial carrying the number.
    Click(f, P::Last);
    dialogs->AnswerInput(QStringLiteral("7"));
    Click(f, P::Search);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    dialogs->Clear();
    dialogs->AnswerInput(QStringLiteral("99"));
    Click(f, P::Search);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("This Bill Number Does Not Exists...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Search Entry"));
    dialogs->Clear();
    Click(f, P::Previous);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("This is first record...") });

    // Deleting the first shows the next; the only one left leaves a new challan.
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Delete);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2"));
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Delete);
    EXPECT_EQ(f.txtSrNo->text(), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ChallanMan")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ChallanTrn")), 0);
}

TEST_F(ChallanEntryTest, ReadAccessRefusesEveryWrite)
{
    frmChallanEntry& f = Open();
    // Every failed rule in one box, each followed by CR LF LF; nothing written.
    dialogs->Clear();
    Click(f, P::Save);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Challan No. Not Entered...\r\n\nParty Not Entered...\r\n\n"
                                     "Transactions Not Entered...\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Purchase Entry"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ChallanMan")), 0);

    TypeChallan(f, Supplier, "1", "1", "100");
    Click(f, P::Save);
    Click(f, P::New);
    TypeChallan(f, Supplier, "2", "1", "100");
    ExpectWritesRefusedWithReadAccess(f);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ChallanMan")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ChallanTrn")), 1);
}

// The reports: the year proposed, date-wise chosen, the lists of the challans' names, a name not
// in its list told, and a run previews the layout with the window's texts.
TEST_F(ChallanEntryTest, TheReportsWindowPreviewsTheChosenLayout)
{
    frmChallanEntry& entry = Open();
    TypeChallan(entry, OtherSupplier, "1", "2", "100");
    Click(entry, P::Save);
    // The entry window's Reports button opens the reports.
    entry.Protocol().cmd[P::Reports]->click();
    ASSERT_TRUE(Forms::IsLoaded<frmChallanReports>());
    frmChallanReports& f = Forms::Get<frmChallanReports>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Purchase Challan Reports"));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    EXPECT_TRUE(f.optDateWise->isChecked());
    EXPECT_EQ(f.dbcCombo1->count(), 1);
    EXPECT_EQ(f.dbcCombo1->itemText(0), QStringLiteral("D'SOUZA"));
    EXPECT_EQ(f.dbcCombo2->itemText(0), QStringLiteral("GREY"));

    f.dbcCombo1->setEditText(QStringLiteral("NOBODY"));
    dialogs->Clear();
    EXPECT_FALSE(f.CheckParty());
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Party Name...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    f.dbcCombo1->setEditText(QStringLiteral("d'souza"));
    f.dbcCombo2->setEditText(QStringLiteral("WHITE"));
    dialogs->Clear();
    EXPECT_FALSE(f.CheckItem());
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Item Name...") });
    f.dbcCombo2->setEditText(QString());

    f.dtTo->SetValue(QDate(2026, 3, 1));
    dialogs->Clear();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("(To Date) cannot be Lesser than (From Date)...\r\n\r") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    f.dtTo->SetValue(QDate(2027, 3, 31));

    f.optChallanWise->setChecked(true);
    dialogs->Clear();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList());
    ASSERT_TRUE(f.Runner.LastPreview());
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("134.rpt")));
    EXPECT_EQ(f.Runner.Control.Formula(1),
        QStringLiteral("SubHeader='D''SOUZA and Challan (From 01/04/2026 to 31/03/2027)'"));
    EXPECT_EQ(f.Runner.Control.SelectionFormula,
        QStringLiteral("{qry_ChallanReports.PartyName} = 'D''SOUZA' and ({qry_ChallanReports.Date} in Date "
                       "(2026,04,01) to Date (2027,03,31))"));
    EXPECT_TRUE(
        f.Runner.LastPreview()->windowTitle().startsWith(QStringLiteral("Purchase Challan Reports ( ")));
    EXPECT_TRUE(f.Runner.LastPreview()->Pages()->ToText().contains(QStringLiteral("GREY")));
}

// Tab in the reports from the From date walks the dates, the names, the sorting and the buttons.
TEST_F(ChallanEntryTest, TheReportsWindowTabWalksToExit)
{
    ShowChildByName(QStringLiteral("frmChallanReports"));
    ASSERT_TRUE(Forms::IsLoaded<frmChallanReports>());
    frmChallanReports& f = Forms::Get<frmChallanReports>();
    ASSERT_TRUE(Wait::Active(&f));
    f.dtFrom->Editor()->setFocus();
    EXPECT_EQ(
        TabWalk(QStringLiteral("cmdExit")), "dtFrom dtTo dbcCombo1 dbcCombo2 FrameSorting cmdReport cmdExit");
}

// The challan the checks passed is the one written: a box changed after the checks is neither
// checked again inside the write nor stored, on a save as on an update.
TEST_F(ChallanEntryTest, TheChallanCheckedIsTheChallanWritten)
{
    auto& f = Forms::Get<RacedForm<frmChallanEntry>>();
    f.show();
    QApplication::setActiveWindow(&f);
    TypeChallan(f, Supplier, "DC-7", "10", "5");
    f.txtTpt->setText(QStringLiteral("BY HAND"));
    f.Meanwhile = [&f] { f.txtTpt->setText(QStringLiteral("changed meanwhile")); };
    Click(f, P::Save);
    const QString stored = QStringLiteral("SELECT BVNo || ':' || Tpt FROM tbl_ChallanMan");
    EXPECT_EQ(Db().Scalar(stored).ToText(), QStringLiteral("DC-7:BY HAND"));

    f.txtTpt->setText(QStringLiteral("BY TRUCK"));
    f.Meanwhile = [&f] { f.txtBillNo->setText(QString()); };
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Update);
    EXPECT_EQ(Db().Scalar(stored).ToText(), QStringLiteral("DC-7:BY TRUCK"));
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
}

} // namespace
