#include "vouchers/frmCashBankEntry.h"

#include "KeyRefusalSpy.h"
#include "LookupRecorder.h"
#include "TabWalk.h"
#include "WindowAreaTest.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/frmHelp.h"
#include "db/CompanyFiles.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"
#include "report/ReportViewer.h"
#include "vouchers/BillSettlement.h"
#include "vouchers/RegisterVouchersWindows.h"

#include "VoucherStandIns.h"
#include "VoucherTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using P = MasterFormProtocol;

class CashBankEntryTest : public WindowAreaTest<VoucherTest> {
protected:
    CashBankEntryTest()
        : WindowAreaTest(QSize(1100, 800))
    {
    }
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        RecordLookups(opened);
        RegisterVouchersWindows();
    }
    // The window of a book, opened as its menu item opens it.
    frmCashBankEntry* Open(const CashBankBook& book)
    {
        State().Params.CashBankBook = book.Name;
        auto* f = static_cast<frmCashBankEntry*>(Forms::GetByName(QStringLiteral("frmCashBankEntry")));
        ShowChild(f);
        QApplication::setActiveWindow(MainWindow());
        return f;
    }
    static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    // An access key; the button's click comes after its short press animation.
    static void Alt(QWidget* w, Qt::Key key)
    {
        QTest::keyClick(w, key, Qt::AltModifier);
        WaitForAccessKeyClicks();
    }
    // The account chosen in the lookup the window opened last.
    void Choose(int64_t code)
    {
        ASSERT_FALSE(opened.isEmpty());
        Lookup::Deliver(opened.last(), Lookup::Choice { QString::number(code), QString(), {} });
    }
    static QStringList Enabled(frmCashBankEntry* f)
    {
        QStringList on;
        for (QPushButton* b : f->cmd())
            if (b && b->isEnabled())
                on << b->text();
        return on;
    }
    int64_t SaveVoucher(
        const CashBankBook& book, int64_t party, Money amount, const QDate& date = QDate(2026, 5, 10))
    {
        return Save(Voucher(book, party, book.Bank ? Bank : Cash, amount, date));
    }

    // A click on a cell of the settlement grid.
    static void ClickCell(frmCashBankEntry* f, int r, int c)
    {
        FlexGrid* g = f->MSHFlexGrid1;
        g->scrollTo(g->model()->index(r - g->FixedRows(), c - g->FixedCols()));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(r, c).center());
    }
    static QString Cell(frmCashBankEntry* f, int r, int c) { return f->MSHFlexGrid1->TextMatrix(r, c); }
    // A receipt or payment of the book with its party and cash or bank account chosen.
    frmCashBankEntry* OpenWithParty(const CashBankBook& book, int64_t party)
    {
        frmCashBankEntry* f = Open(book);
        f->LookupTarget = QStringLiteral("Party");
        f->FindRecord(QString::number(book.PartyIsFirst() ? party : (book.Bank ? Bank : Cash)));
        f->LookupTarget = QStringLiteral("Bank");
        f->FindRecord(QString::number(book.PartyIsFirst() ? (book.Bank ? Bank : Cash) : party));
        return f;
    }
    QString Marks() const
    {
        return Db()
            .Scalar(QStringLiteral(
                "SELECT group_concat(k || '=' || MarkOutStandingCleared, ' ') FROM (SELECT 'S' || SrNo AS k, "
                "MarkOutStandingCleared FROM tbl_SalMan UNION ALL SELECT 'O' || SrNo, MarkOutStandingCleared "
                "FROM tbl_OpSalPurBillWisePendingTrn ORDER BY 1)"))
            .ToText();
    }

    QStringList opened;
};

// Each book's caption, title line, labels and shown controls.
TEST_F(CashBankEntryTest, EachBookSetsItsCaptionLabelsAndControls)
{
    struct Case {
        const CashBankBook* Book;
        const char* Caption;
        const char* Title;
        const char* First;
        const char* Second;
        bool Cheque;
        bool ChequePrint;
    };
    const Case cases[] = {
        { &CashBankBook::CashReceipts(), "Cash Receipt Entry", "Cash Receipt",
            "Received From :", "Cash Book Name:", false, false },
        { &CashBankBook::CashPayments(), "Cash Payment Entry", "Cash Payment",
            "Cash Book Name :", "Paid To :", false, false },
        { &CashBankBook::SlipBook(), "Bank Slip Entry", "Bank Slip Entry", "Party Name:", "Bank Name:", true,
            false },
        { &CashBankBook::ChequeBook(), "Bank Cheque Entry", "Bank Cheque Entry",
            "Bank Name:", "Party Name:", true, true },
    };
    for (const Case& c : cases) {
        frmCashBankEntry* f = Open(*c.Book);
        EXPECT_EQ(f->windowTitle(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(f->lblTitle->text(), QString::fromLatin1(c.Title));
        EXPECT_EQ(f->lblRec->text(), QString::fromLatin1(c.First));
        EXPECT_EQ(f->lblPaid->text(), QString::fromLatin1(c.Second));
        EXPECT_EQ(f->txtType->text(), c.Book->Type);
        EXPECT_EQ(f->txtChqDdNo->isVisible(), c.Cheque) << c.Caption;
        EXPECT_EQ(f->cmdChqPrint->isVisible(), c.ChequePrint) << c.Caption;
        EXPECT_EQ(f->chkACPay->isVisible(), c.ChequePrint) << c.Caption;
        EXPECT_FALSE(f->cmdChangePartyName->isEnabled());
        EXPECT_EQ(f->cmd()[P::Reports]->text(), QStringLiteral("&Voucher"));
        // An empty book opens on a new voucher of today.
        EXPECT_TRUE(f->Protocol().IsAddState());
        EXPECT_EQ(f->DTPicker1->Value(), QDate(2026, 6, 15));
        EXPECT_EQ(Enabled(f), (QStringList { QStringLiteral("&Save"), QStringLiteral("Refres&h") }));
        Forms::Reset();
    }
}

TEST_F(CashBankEntryTest, BothAccountsEmptyGiveThreeMessagesInOneBox)
{
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    Click(f->cmd()[P::Save]);
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral(
            "Both Seleced Account Same ...\r\n\nParty Not Entered...\r\n\nParty Not Entered...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Data Entry"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'CIR'")), 0);
}

// A cash receipt from the keyboard: date, party and cash book through the lookup, amount with
// its balance preview, voucher number, narration through the lookup, Save; New keeps the cash
// book and proposes the receipt's date.
// A balance of twelve figures shows whole in the party's and the cash book's boxes, and in
// the preview after the amount.
TEST_F(CashBankEntryTest, ALargeBalanceShowsWhole)
{
    Save(Voucher(CashBankBook::CashPayments(), Ambica, Cash, Money::Rupees(999999997499)));
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    f->DTPicker1->SetValue(QDate(2026, 6, 2));
    f->DTPicker1->Editor()->setFocus();
    Enter(f->DTPicker1->Editor());
    ASSERT_TRUE(f->cmdGetRecName->hasFocus());
    Enter(f->cmdGetRecName);
    Choose(Ambica);
    EXPECT_EQ(f->txtRecCurBal->text(), QStringLiteral("999999997499.00"));
    EXPECT_TRUE(ShowsWholeText(f->txtRecCurBal));
    Enter(f->cmdGetPaidName);
    Choose(Cash);
    EXPECT_EQ(f->txtPaidCurBal->text(), QStringLiteral("999999997499.00"));
    EXPECT_TRUE(ShowsWholeText(f->txtPaidCurBal));
    ASSERT_TRUE(f->txtAmount->hasFocus());
    QTest::keyClicks(f->txtAmount, QStringLiteral("1"));
    Enter(f->txtAmount);
    EXPECT_EQ(f->txtPaidCurBal->text(), QStringLiteral("999999997498.00"));
    EXPECT_TRUE(ShowsWholeText(f->txtPaidCurBal));
}

TEST_F(CashBankEntryTest, AReceiptFromTheKeyboard)
{
    Save(Voucher(CashBankBook::CashPayments(), Ambica, Cash, Money::Rupees(400))); // AMBICA owes 400
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    f->DTPicker1->SetValue(QDate(2026, 6, 2));
    f->DTPicker1->Editor()->setFocus();
    Enter(f->DTPicker1->Editor());
    ASSERT_TRUE(f->cmdGetRecName->hasFocus());
    Enter(f->cmdGetRecName);
    EXPECT_EQ(opened, QStringList { QStringLiteral("CashEntry") });
    EXPECT_EQ(f->LookupTarget, QStringLiteral("Party"));
    Choose(Ambica);
    EXPECT_EQ(f->txtRecName->text(), QStringLiteral("AMBICA MILLS"));
    EXPECT_EQ(f->txtRecCurBal->text(), QStringLiteral("400.00"));
    EXPECT_EQ(f->lblRecStatus->text(), QStringLiteral("Debit"));
    ASSERT_TRUE(f->cmdGetPaidName->hasFocus());
    Enter(f->cmdGetPaidName);
    EXPECT_EQ(f->LookupTarget, QStringLiteral("Bank"));
    Choose(Cash);
    EXPECT_EQ(f->txtPaidName->text(), QStringLiteral("CASH"));
    EXPECT_EQ(f->txtPaidCurBal->text(), QStringLiteral("400.00"));
    EXPECT_EQ(f->lblPaidStatus->text(), QStringLiteral("Credit"));
    ASSERT_TRUE(f->txtAmount->hasFocus());
    EXPECT_EQ(f->txtAmount->text(), QString()); // 0 is emptied for typing
    QTest::keyClicks(f->txtAmount, QStringLiteral("250"));
    Enter(f->txtAmount);
    // The preview: the balances the receipt leaves, the party credited and the cash debited.
    EXPECT_EQ(f->txtRecCurBal->text(), QStringLiteral("150.00"));
    EXPECT_EQ(f->lblRecStatus->text(), QStringLiteral("Debit"));
    EXPECT_EQ(f->txtPaidCurBal->text(), QStringLiteral("150.00"));
    EXPECT_EQ(f->lblPaidStatus->text(), QStringLiteral("Credit"));
    ASSERT_TRUE(f->comYesNo->hasFocus()); // the cash book has no cheque number
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("250.00"));
    EXPECT_EQ(f->comYesNo->currentText(), QStringLiteral("No"));
    Enter(f->comYesNo); // not bill-wise
    ASSERT_TRUE(f->txtVBNo->hasFocus());
    QTest::keyClicks(f->txtVBNo, QStringLiteral("S-1"));
    Enter(f->txtVBNo);
    ASSERT_TRUE(f->cmdNarration->hasFocus());
    Enter(f->cmdNarration);
    EXPECT_EQ(opened.last(), QStringLiteral("NarrationCashBankEntryDescription"));
    Lookup::Deliver(
        opened.last(), Lookup::Choice { QStringLiteral("1"), QStringLiteral("BEING CASH RECEIVED"), {} });
    ASSERT_TRUE(f->txtDiscr->hasFocus());
    EXPECT_EQ(f->txtDiscr->text(), QStringLiteral("BEING CASH RECEIVED"));
    Enter(f->txtDiscr);
    ASSERT_TRUE(f->cmd()[P::Save]->hasFocus());
    Enter(f->cmd()[P::Save]);

    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_FALSE(f->Protocol().IsAddState());
    EXPECT_TRUE(f->cmd()[P::New]->hasFocus());
    EXPECT_EQ(f->txtRecCurBal->text(), QStringLiteral("150.00"));
    const auto stored = CashBankVoucher::Load(Db(), CashBankBook::CashReceipts(), 1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Amount, Money::Rupees(250));
    EXPECT_EQ(stored->VBNo, QStringLiteral("S-1"));
    EXPECT_EQ(stored->Date, QDate(2026, 6, 2));

    // New: the cash book stays with its balance box empty; the receipt's date is proposed.
    f->DTPicker1->SetValue(QDate(2026, 6, 20));
    Enter(f->cmd()[P::New]);
    EXPECT_TRUE(f->DTPicker1->Editor()->hasFocus());
    // The search by bill number, a Shift+Tab back, goes on to the date when left empty.
    QTest::keyClick(f->DTPicker1->Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(f->txtSearchBillNo->hasFocus());
    Enter(f->txtSearchBillNo);
    EXPECT_TRUE(f->DTPicker1->Editor()->hasFocus());
    EXPECT_EQ(f->txtRecCode->text(), QString());
    EXPECT_EQ(f->txtPaidName->text(), QStringLiteral("CASH"));
    EXPECT_EQ(f->txtPaidCurBal->text(), QString());
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("0"));
    EXPECT_EQ(f->DTPicker1->Value(), QDate(2026, 6, 2));
}

// Today past the year's end: the first voucher of a book proposes the year's last day, a later
// one the date of the book's latest voucher, and Save takes them.
// The cash or bank account's list opens on the book's own accounts: Down and Enter there take the
// cash account or the bank, never the party that comes first in the alphabet.
TEST_F(CashBankEntryTest, TheBookListOpensOnTheBooksAccounts)
{
    frmHelp::InstallAsPresenter();
    for (const CashBankBook* book : { &CashBankBook::CashReceipts(), &CashBankBook::CashPayments(),
             &CashBankBook::SlipBook(), &CashBankBook::ChequeBook() }) {
        SCOPED_TRACE(book->Name.toStdString());
        frmCashBankEntry* f = Open(*book);
        QPushButton* button = book->PartyIsFirst() ? f->cmdGetPaidName : f->cmdGetRecName;
        QLineEdit* name = book->PartyIsFirst() ? f->txtPaidName : f->txtRecName;
        button->setFocus();
        Enter(button);
        frmHelp& h = Forms::Get<frmHelp>();
        QApplication::setActiveWindow(&h);
        QTest::keyClick(h.txt1, Qt::Key_Down);
        QTest::keyClick(h.MSHFlexGrid1, Qt::Key_Return);
        EXPECT_EQ(name->text().toStdString(), book->Bank ? "STATE BANK" : "CASH");
        Forms::Reset();
    }
}

TEST_F(CashBankEntryTest, WithTodayPastTheYearTheDateProposedIsInsideIt)
{
    Clock::SetFixed(QDateTime(QDate(2027, 12, 15), QTime(10, 0)));
    frmCashBankEntry* f = OpenWithParty(CashBankBook::CashReceipts(), Ambica);
    EXPECT_EQ(f->DTPicker1->Value(), QDate(2027, 3, 31));
    f->txtAmount->setText(QStringLiteral("100"));
    Click(f->cmd()[P::Save]);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    const auto stored = CashBankVoucher::Load(Db(), CashBankBook::CashReceipts(), 1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Date, QDate(2027, 3, 31));
}

// The date typed with its separators is the voucher's date; a day the month has not got is
// refused with a message and Enter stays on the date.
TEST_F(CashBankEntryTest, TheDateIsTakenAsTypedOrRefused)
{
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    f->DTPicker1->SetValue(QDate(2026, 6, 15));
    QDateEdit* date = f->DTPicker1->Editor();
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("07/08/2026"));
    Enter(date);
    EXPECT_TRUE(f->cmdGetRecName->hasFocus());
    EXPECT_EQ(f->DTPicker1->Value(), QDate(2026, 8, 7));
    EXPECT_EQ(date->text(), QStringLiteral("07/08/2026"));
    EXPECT_TRUE(dialogs->History().empty());

    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("3102"));
    Enter(date);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Date (31/02/2026)...") });
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(f->DTPicker1->Value(), QDate(2026, 8, 7));
}

// A letter typed into the amount is refused; the figures typed before it stay.
TEST_F(CashBankEntryTest, ALetterInTheAmountIsRefusedAndNothingIsLost)
{
    frmCashBankEntry* f = OpenWithParty(CashBankBook::CashReceipts(), Ambica);
    f->txtAmount->setFocus();
    QTest::keyClicks(f->txtAmount, QStringLiteral("12a5.5.0"));
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("125.50"));
    Enter(f->txtAmount);
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("125.50"));
    EXPECT_TRUE(dialogs->History().empty());
}

// Enter on the narration list's empty filter skips to the narration box to type it.
TEST_F(CashBankEntryTest, AnEmptyNarrationChoiceGoesOnToTheNarrationBox)
{
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    f->cmdNarration->setFocus();
    Enter(f->cmdNarration);
    ASSERT_EQ(opened.last(), QStringLiteral("NarrationCashBankEntryDescription"));
    Lookup::Skip(opened.last());
    EXPECT_TRUE(f->txtDiscr->hasFocus());
}

TEST_F(CashBankEntryTest, MovesAndSearchAcrossTheBook)
{
    for (int i = 1; i <= 3; ++i)
        SaveVoucher(CashBankBook::CashPayments(), Bharat, Money::Rupees(100 * i));
    // A serial past 32767 moves like any other.
    LedgerRows::PostDocument(
        Db(), Voucher(CashBankBook::CashPayments(), Bharat, Cash, Money::Rupees(9)).Rows(40000));
    frmCashBankEntry* f = Open(CashBankBook::CashPayments());
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(f->txtPaidName->text(), QStringLiteral("BHARAT TEX"));
    EXPECT_EQ(f->txtRecName->text(), QStringLiteral("CASH"));
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("100.00"));
    Click(f->cmd()[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is first record..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QString());
    Click(f->cmd()[P::Last]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("40000"));
    Click(f->cmd()[P::Next]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is Last record..."));
    Click(f->cmd()[P::Previous]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("3"));

    dialogs->AnswerInput(QStringLiteral("2"));
    Click(f->cmd()[P::Search]);
    EXPECT_EQ(dialogs->History().back().Prompt, QStringLiteral("Enter Serial Number :"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("200.00"));
    dialogs->AnswerInput(QStringLiteral("9"));
    Click(f->cmd()[P::Search]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Serial Does Not Exists..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Search Entry"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
}

// Slot 3 alone is stored at 7 and 8 and shown again in slot 1; the only voucher of the book is
// updated under its serial; a delete asks, and ends in a new voucher.
TEST_F(CashBankEntryTest, SlotsUpdateAndDeleteOfTheOnlyVoucher)
{
    SaveVoucher(CashBankBook::SlipBook(), Ambica, Money::Rupees(1000));
    frmCashBankEntry* f = Open(CashBankBook::SlipBook());
    f->LookupTarget = QStringLiteral("AddLessParty3");
    f->FindRecord(QStringLiteral("104"));
    EXPECT_EQ(f->txtAddLessName[2]->text(), QStringLiteral("DISCOUNT A/C"));
    EXPECT_TRUE(f->txtExtraAmount[2]->hasFocus());
    f->txtExtraAmount[2]->setText(QStringLiteral("-50"));
    f->txtAmount->setText(QStringLiteral("950.00"));
    Click(f->cmd()[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are You Sure..?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Update Current Record"));
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'BSB'")), 2); // No: unchanged
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Update]);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(TrnSrno) FROM (SELECT TrnSrno FROM tbl_TrnMan WHERE "
                                   "Type = 'BSB' AND SrNo = 1 ORDER BY TrnSrno)"))
            .ToText(),
        QStringLiteral("1,2,7,8"));
    f->LoadRecord();
    EXPECT_EQ(f->txtAddLessName[0]->text(), QStringLiteral("DISCOUNT A/C"));
    EXPECT_EQ(f->txtExtraAmount[0]->text(), QStringLiteral("-50.00"));
    EXPECT_EQ(f->txtAddLessCode[2]->text(), QString());
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("950.00"));

    dialogs->Clear();
    Click(f->cmd()[P::Delete]);
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { QStringLiteral("Are You Sure..?"), QStringLiteral("Nothing To Delete..") }));
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Delete]);
    EXPECT_TRUE(f->Protocol().IsAddState());
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'BSB'")), 0);
}

// D is 0 without settled bills: Enter in slot 1 proposes the rest for slot 2; slot 5 that does
// not close says so and keeps the focus.
TEST_F(CashBankEntryTest, SlotAmountsProposeTheDifference)
{
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    f->txtExtraAmount[0]->setFocus();
    f->txtExtraAmount[0]->clear();
    QTest::keyClicks(f->txtExtraAmount[0], QStringLiteral("x-12.5"));
    EXPECT_EQ(f->txtExtraAmount[0]->text(), QStringLiteral("-12.5")); // letters are not taken
    Enter(f->txtExtraAmount[0]);
    EXPECT_EQ(f->txtExtraAmount[1]->text(), QStringLiteral("12.50"));
    EXPECT_TRUE(f->cmdAddLessName[1]->hasFocus());
    EXPECT_EQ(f->txtExtraAmount[0]->text(), QStringLiteral("-12.50"));
    f->txtExtraAmount[1]->setText(QStringLiteral("12.5"));
    f->txtExtraAmount[1]->setFocus();
    Enter(f->txtExtraAmount[1]);
    EXPECT_TRUE(f->cmdNarration->hasFocus());
    f->txtExtraAmount[4]->setText(QStringLiteral("3"));
    f->txtExtraAmount[4]->setFocus();
    Enter(f->txtExtraAmount[4]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Check Adjusted Amount..."));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_TRUE(f->txtExtraAmount[4]->hasFocus());
    // Slots 4 and 5 are looked up only once the settlement's totals are shown.
    Click(f->cmdAddLessName[3]);
    Click(f->cmdAddLessName[2]);
    EXPECT_EQ(opened, QStringList { QStringLiteral("CashEntry") });
}

// The cheque book proposes the bank's next number, and asks to print only after a save that
// went through.
// The preview after the amount shows the balances the voucher will leave: a cheque of 5000 takes
// the bank from 150000 Debit to 145000 Debit and the party from Nill to 5000 Debit, as the saved
// voucher does; changing the saved voucher's amount counts it once, at its new amount.
TEST_F(CashBankEntryTest, TheBalancesAfterTheAmountAreTheOnesThatWillStand)
{
    Db().Execute(
        QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = ? WHERE Code = ?"), Money::Rupees(150000), Bank);
    frmCashBankEntry* f = Open(CashBankBook::ChequeBook());
    Click(f->cmd()[P::New]);
    f->DTPicker1->SetValue(QDate(2026, 6, 2));
    f->LookupTarget = QStringLiteral("Party");
    f->FindRecord(QString::number(Bank));
    f->LookupTarget = QStringLiteral("Bank");
    f->FindRecord(QString::number(Bharat));
    EXPECT_EQ(f->txtRecCurBal->text() + u' ' + f->lblRecStatus->text(), QStringLiteral("150000.00 Debit"));
    EXPECT_EQ(f->txtPaidCurBal->text() + u' ' + f->lblPaidStatus->text(), QStringLiteral("0.00 Nill"));
    struct Step {
        const char* Amount;
        const char *Bank, *Party;
    } steps[]
        = { { "5000", "145000.00 Debit", "5000.00 Debit" }, { "6000", "144000.00 Debit", "6000.00 Debit" } };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Amount);
        f->txtAmount->setFocus();
        f->txtAmount->setText(QString::fromLatin1(s.Amount));
        Enter(f->txtAmount);
        EXPECT_EQ(f->txtRecCurBal->text() + u' ' + f->lblRecStatus->text(), QString::fromLatin1(s.Bank));
        EXPECT_EQ(f->txtPaidCurBal->text() + u' ' + f->lblPaidStatus->text(), QString::fromLatin1(s.Party));
        if (f->txtSrNo->text().isEmpty()) {
            Click(f->cmd()[P::Save]); // the cheque print's default No
        } else {
            dialogs->Answer(MsgResult::Yes); // "Are You Sure..?"
            Click(f->cmd()[P::Update]);
        }
        EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
        const LedgerRows::Balance bank = LedgerRows::CurrentBalance(Db(), Bank);
        EXPECT_EQ(bank.Shown().Format(2) + u' ' + bank.Side(), QString::fromLatin1(s.Bank));
        const LedgerRows::Balance party = LedgerRows::CurrentBalance(Db(), Bharat);
        EXPECT_EQ(party.Shown().Format(2) + u' ' + party.Side(), QString::fromLatin1(s.Party));
    }
}

TEST_F(CashBankEntryTest, ChequeBookProposesTheNumberAndAsksToPrintAfterASave)
{
    CashBankVoucher first = Voucher(CashBankBook::ChequeBook(), Bharat, Bank, Money::Rupees(300));
    first.ChqDdNo = QStringLiteral("000123");
    Save(first);
    frmCashBankEntry* f = Open(CashBankBook::ChequeBook());
    EXPECT_EQ(f->txtChqDdNo->text(), QStringLiteral("000123"));
    Click(f->cmd()[P::New]);
    EXPECT_EQ(f->txtRecName->text(), QStringLiteral("STATE BANK")); // the bank stays
    EXPECT_EQ(f->txtChqDdNo->text(), QStringLiteral("124"));
    Click(f->cmd()[P::Save]); // no party: refused, and no question
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Party Not Entered...\r\n\n") });
    f->LookupTarget = QStringLiteral("Bank");
    f->FindRecord(QString::number(Ambica));
    f->txtAmount->setText(QStringLiteral("75"));
    dialogs->Clear();
    Click(f->cmd()[P::Save]); // the default No prints nothing
    ASSERT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Want To Cheque Print?") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Cheque Bill"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_TRUE(ReportViewer::OpenPreviews().empty());
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(CashBankVoucher::Load(Db(), CashBankBook::ChequeBook(), 2)->ChqDdNo, QStringLiteral("124"));

    Click(f->cmd()[P::New]);
    EXPECT_EQ(f->txtChqDdNo->text(), QStringLiteral("125"));
    f->LookupTarget = QStringLiteral("Bank");
    f->FindRecord(QString::number(Bharat));
    f->txtAmount->setText(QStringLiteral("1250.5"));
    f->chkACPay->setChecked(true);
    dialogs->Answer(MsgResult::Yes);
    f->cmd()[P::Save]->setFocus();
    QTest::keyClick(f->cmd()[P::Save], Qt::Key_Space);
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1u);
    const ReportControl& c = f->Runner().Control;
    EXPECT_TRUE(c.ReportFileName.endsWith(QStringLiteral("RPTFILES/138.rpt")));
    EXPECT_EQ(c.Formula(5), QStringLiteral("PrintPartyName='BHARAT TEX'"));
    EXPECT_EQ(c.Formula(9),
        QStringLiteral("AmtInWords='Rupees One Thousand Two Hundred Fifty And Fifty Paisa Only'"));
    EXPECT_EQ(c.Formula(15), QStringLiteral("chqDDNo='125'"));
    EXPECT_EQ(c.Formula(16), QStringLiteral("SlipNo='3'"));
    EXPECT_EQ(c.Formula(17), QStringLiteral("ACPay='A/C Pay Only'"));
    EXPECT_EQ(c.SelectionFormula, QStringLiteral("{@ACPay}={@ACPay}"));
    // The cheque looked at, the keys are on New, where a save leaves them: not on the cheque's
    // print, where Enter would print it again.
    ASSERT_TRUE(EscapeThePreview());
    EXPECT_EQ(QApplication::focusWidget(), f->cmd()[P::New]);
    // The next cheque without the tick passes no A/C Pay, nor an empty voucher number.
    f->chkACPay->setChecked(false);
    Click(f->cmdChqPrint);
    EXPECT_EQ(c.Formula(17), QString());
    EXPECT_EQ(c.Formula(8), QString());
    EXPECT_EQ(c.SelectionFormula, QStringLiteral("{@SlipNo}={@SlipNo}"));
}

TEST_F(CashBankEntryTest, TheVoucherPrintsItsBillLines)
{
    SaveVoucher(CashBankBook::CashReceipts(), Ambica, Money::Rupees(500));
    State().CompanyName = QStringLiteral("SHAH TEXTILES");
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    Click(f->cmd()[P::Reports]);
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1u);
    const ReportControl& c = f->Runner().Control;
    EXPECT_TRUE(c.ReportFileName.endsWith(QStringLiteral("RPTFILES/127.rpt")));
    EXPECT_EQ(c.Formula(0), QStringLiteral("Title='SHAH TEXTILES'"));
    EXPECT_EQ(c.Formula(8), QStringLiteral("BillNo='BillNo: '"));
    EXPECT_EQ(c.Formula(12), QStringLiteral("CashHeading='Cash Receipt Slip'"));
    EXPECT_EQ(c.SelectionFormula,
        QStringLiteral("{qry_CashBankEntryReports.SrNo} =1 and {qry_CashBankEntryReports.Type} = 'CIR'"));
    EXPECT_TRUE(ReportViewer::OpenPreviews().front()->windowTitle().startsWith(
        QStringLiteral("Cash Receipt Entry ( ")));
    EXPECT_EQ(f->txtInWord->text(), QStringLiteral("Rupees Five Hundred  Only")); // the words' own spacing
}

// The voucher's preview (Enter on Reports) gives the focus back to the button when Esc closes
// it, not to the child window behind the voucher.
TEST_F(CashBankEntryTest, ClosingThePreviewGivesTheFocusBackToTheVoucher)
{
    SaveVoucher(CashBankBook::CashReceipts(), Ambica, Money::Rupees(500));
    auto* behind = new QListWidget;
    Area()->addSubWindow(behind)->show();
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    QPushButton* reports = f->cmd()[P::Reports];
    reports->setFocus();
    Enter(reports);
    ASSERT_TRUE(EscapeThePreview());
    EXPECT_EQ(QApplication::focusWidget(), reports);
}

TEST_F(CashBankEntryTest, ReadAccessRefusesWritesAndStillPrints)
{
    SaveVoucher(CashBankBook::CashReceipts(), Ambica, Money::Rupees(500));
    State().Company.AccessRight = CompanyRights::Level::Read;
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    f->txtAmount->setText(QStringLiteral("1"));
    Click(f->cmd()[P::Update]);
    Click(f->cmd()[P::Delete]);
    Click(f->cmd()[P::New]);
    Click(f->cmd()[P::Save]);
    EXPECT_EQ(dialogs->Texts(), QStringList(3, QStringLiteral("Not Allowed With Read Only Access...")));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Cash Receipt Entry"));
    EXPECT_EQ(CashBankVoucher::Load(Db(), CashBankBook::CashReceipts(), 1)->Amount, Money::Rupees(500));
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Refresh]);
    Click(f->cmd()[P::Reports]);
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 1u);
}

// Refresh on a new voucher, continued without saving: the first voucher shows and Enter goes
// on from the first field, where Exit would have closed the window.
TEST_F(CashBankEntryTest, RefreshLeavesTheKeysOnTheFirstField)
{
    SaveVoucher(CashBankBook::CashReceipts(), Ambica, Money::Rupees(500));
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    Click(f->cmd()[P::New]);
    QTest::keyClicks(f->txtAmount, QStringLiteral("25"));
    dialogs->Answer(MsgResult::Yes);
    f->cmd()[P::Refresh]->setFocus();
    Enter(f->cmd()[P::Refresh]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    ASSERT_TRUE(f->DTPicker1->Editor()->hasFocus());
    Enter(f->DTPicker1->Editor());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->cmdGetRecName->hasFocus());
}

// Closing a new voucher something was typed into asks; No keeps the window.
TEST_F(CashBankEntryTest, ClosingANewVoucherWithTypedTextAsks)
{
    frmCashBankEntry* f = Open(CashBankBook::CashPayments());
    QTest::keyClicks(f->txtVBNo, QStringLiteral("V-1"));
    Click(f->cmdExit());
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
    EXPECT_TRUE(f->isVisible());
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmdExit());
    EXPECT_FALSE(f->isVisible());
}

// Another workstation deletes the voucher shown: the next move says it was deleted there and
// goes on from the book's first voucher; with the book emptied, the window closes.
TEST_F(CashBankEntryTest, ABookEmptiedElsewhereClosesTheWindow)
{
    SaveVoucher(CashBankBook::CashPayments(), Bharat, Money::Rupees(10));
    SaveVoucher(CashBankBook::CashPayments(), Ambica, Money::Rupees(20));
    frmCashBankEntry* f = Open(CashBankBook::CashPayments());
    CashBankVoucher::Delete(Db(), CashBankBook::CashPayments(), 1);
    Alt(f->cmd()[P::Next], Qt::Key_T);
    EXPECT_EQ(
        dialogs->Texts(), (QStringList { P::DeletedElsewhere, QStringLiteral("This is Last record...") }));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    dialogs->Clear();
    CashBankVoucher::Delete(Db(), CashBankBook::CashPayments(), 2);
    Click(f->cmd()[P::Next]);
    EXPECT_EQ(dialogs->Texts(), QStringList { P::DeletedElsewhere });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Cash Payment Entry"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    QPointer<frmCashBankEntry> gone = f;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

// Save and Search, Refresh and First each have a key of their own.
TEST_F(CashBankEntryTest, AccessKeysReachTheEnabledButton)
{
    SaveVoucher(CashBankBook::CashReceipts(), Ambica, Money::Rupees(10));
    SaveVoucher(CashBankBook::CashReceipts(), Ambica, Money::Rupees(20));
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    Click(f->cmd()[P::Last]);
    f->txtVBNo->setFocus();
    Alt(f->txtVBNo, Qt::Key_F); // First
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    dialogs->AnswerInput(QStringLiteral("2"));
    Alt(f->txtVBNo, Qt::Key_A); // Search
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    Alt(f->txtVBNo, Qt::Key_N); // New
    EXPECT_TRUE(f->Protocol().IsAddState());
    f->LookupTarget = QStringLiteral("Party");
    f->FindRecord(QString::number(Bharat));
    f->LookupTarget = QStringLiteral("Bank");
    f->FindRecord(QString::number(Cash));
    Alt(f->txtVBNo, Qt::Key_S); // Save
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("3"));
    EXPECT_EQ(dialogs->PendingAnswers(), 0u);
}

// A drill-down from the on-line ledger (a stand-in until it is built) opens the cheque on
// serial 7, empties the flag, and closing gives the focus back to the ledger's grid.
TEST_F(CashBankEntryTest, DrillDownOpensTheSerialAndGivesTheFocusBack)
{
    for (int i = 1; i <= 8; ++i)
        SaveVoucher(CashBankBook::ChequeBook(), Bharat, Money::Rupees(10 * i));
    auto& ledger = Forms::Get<VoucherStandIns::frmOnlineReport>();
    ShowChild(&ledger);
    // The cash receipts window is open with an unsaved voucher: its question may stop the drill.
    frmCashBankEntry* open = Open(CashBankBook::CashReceipts());
    QTest::keyClicks(open->txtVBNo, QStringLiteral("V-1"));
    EXPECT_EQ(
        DrillDown::Open(DrillDown::Opener::OnLineReport, &ledger, QStringLiteral("BCB"), QStringLiteral("7")),
        nullptr);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
    EXPECT_TRUE(Forms::IsLoaded<frmCashBankEntry>());
    EXPECT_EQ(open->Book().Name, QStringLiteral("CashReceipts"));
    EXPECT_EQ(State().Params.OpenedFromOnLineReport, QString());

    dialogs->Answer(MsgResult::Yes);
    auto* f = static_cast<frmCashBankEntry*>(DrillDown::Open(
        DrillDown::Opener::OnLineReport, &ledger, QStringLiteral("BCB"), QStringLiteral("7")));
    ASSERT_NE(f, nullptr);
    EXPECT_NE(f, open);
    EXPECT_EQ(ledger.Tag, QStringLiteral("7"));
    EXPECT_EQ(f->Book().Name, QStringLiteral("ChequeBook"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("7"));
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("70.00"));
    EXPECT_EQ(State().Params.OpenedFromOnLineReport, QString());
    EXPECT_EQ(State().Params.CashBankBook, QStringLiteral("ChequeBook"));

    Click(f->cmdExit());
    QApplication::processEvents();
    EXPECT_TRUE(ledger.MSHFlexGrid1->hasFocus());

    // A serial no longer in the book: told, and no other voucher shown.
    dialogs->Clear();
    EXPECT_EQ(DrillDown::Open(
                  DrillDown::Opener::OnLineReport, &ledger, QStringLiteral("BCB"), QStringLiteral("99")),
        nullptr);
    EXPECT_FALSE(Forms::IsLoaded<frmCashBankEntry>());
    EXPECT_EQ(dialogs->Texts(), QStringList { MasterFormProtocol::NotStored });
    // A placeholder row opens nothing.
    EXPECT_EQ(
        DrillDown::Open(DrillDown::Opener::OnLineReport, &ledger, QStringLiteral("ZZZ"), QStringLiteral("1")),
        nullptr);
}

// The road of one cash receipt: the party found by a bill number, the cash book, "Bill Wise
// Adjust" Yes lists the party's bills with interest, two ticks raise the amount, Save records
// receipts, lines and marks; the marked bills are no longer listed, and the delete brings
// them back.
TEST_F(CashBankEntryTest, AReceiptSettlesTwoTickedBills)
{
    AddBills();
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    f->txtSearchBillNo->setFocus();
    QTest::keyClicks(f->txtSearchBillNo, QStringLiteral("102"));
    Enter(f->txtSearchBillNo);
    EXPECT_EQ(f->txtRecName->text(), QStringLiteral("AMBICA MILLS"));
    ASSERT_TRUE(f->DTPicker1->Editor()->hasFocus())
        << QApplication::focusWidget()->objectName().toStdString();
    Enter(f->DTPicker1->Editor());
    Enter(f->cmdGetRecName);
    Lookup::Skip(opened.last()); // Enter on the empty filter keeps the party
    ASSERT_TRUE(f->cmdGetPaidName->hasFocus());
    Enter(f->cmdGetPaidName);
    Choose(Cash);
    Enter(f->txtAmount);
    ASSERT_TRUE(f->comYesNo->hasFocus());
    QTest::keyClick(f->comYesNo, Qt::Key_Up);
    EXPECT_EQ(f->comYesNo->currentText(), QStringLiteral("Yes"));
    Enter(f->comYesNo);

    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(f->Label24->text(), QStringLiteral("Interest Rate Per Year: 18 %"));
    ASSERT_EQ(f->MSHFlexGrid1->Rows(), 4);
    EXPECT_EQ(Cell(f, 0, 7), QStringLiteral("Received Amt"));
    EXPECT_EQ(Cell(f, 0, 16), QStringLiteral("Receivable"));
    // The opening bill first: due on 31 March, 76 days before the voucher.
    EXPECT_EQ(Cell(f, 1, 3), QStringLiteral("101"));
    EXPECT_EQ(Cell(f, 1, 9), QStringLiteral("76"));
    EXPECT_EQ(Cell(f, 1, 10), QStringLiteral("1000.00"));
    EXPECT_EQ(Cell(f, 1, 16), QStringLiteral("1037"));
    EXPECT_EQ(Cell(f, 1, 12), QStringLiteral("0"));
    EXPECT_EQ(Cell(f, 3, 16), QStringLiteral("1028"));
    EXPECT_EQ(Cell(f, 1, 17), QStringLiteral("q"));
    EXPECT_EQ(f->MSHFlexGrid1->DisplayText(1, 17), QStringLiteral("\u2610"));
    EXPECT_EQ(f->MSHFlexGrid1->CellBackColor(1, 10), QColor(255, 224, 192));
    EXPECT_EQ(f->MSHFlexGrid1->CellBackColor(1, 11), QColor(Qt::white));
    EXPECT_TRUE(f->txtGridTextBox->hasFocus());
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 11);
    EXPECT_EQ(f->txtGridTextBox->text(), QString());
    EXPECT_FALSE(f->cmdInvoiceWise->isEnabled());
    EXPECT_FALSE(f->cmdGetRecName->isEnabled());

    ClickCell(f, 1, 17);
    ClickCell(f, 3, 17);
    EXPECT_TRUE(f->MSHFlexGrid1->hasFocus()); // the grid keeps the focus
    EXPECT_FALSE(f->txtGridTextBox->isVisible());
    EXPECT_EQ(f->MSHFlexGrid1->Row(), 3);
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("2065.00"));
    EXPECT_EQ(f->MSHFlexGrid1->DisplayText(1, 17), QStringLiteral("\u2611"));
    EXPECT_EQ(Cell(f, 1, 0), QStringLiteral("S"));
    EXPECT_EQ(Cell(f, 1, 11), QStringLiteral("-3.70"));
    EXPECT_EQ(Cell(f, 1, 14), QStringLiteral("Yes"));
    EXPECT_EQ(Cell(f, 1, 15), QStringLiteral("37.00"));
    EXPECT_EQ(Cell(f, 2, 0), QString());
    EXPECT_EQ(f->txtSelectedBillsAmount->text(), QStringLiteral("2000.00"));
    EXPECT_EQ(f->txtPayAmount->text(), QStringLiteral("2065.00"));
    EXPECT_EQ(f->txtPayOutstanding->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f->txtClearBillAmount->text(), QStringLiteral("2000.00"));
    EXPECT_EQ(f->txtExtraAmount[0]->text(), QStringLiteral("-65.00")); // the interest charged
    EXPECT_EQ(f->txtVBNo->text(), QStringLiteral("101, 102"));
    f->txtExtraAmount[0]->setText(QStringLiteral("0"));
    Click(f->cmd()[P::Save]);
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(Marks(), QStringLiteral("O1=Yes O2=Yes S1= S2=Yes"));
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM tbl_OutStandingRecPay WHERE RecPayType = 'CIR'")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_CashBankEntryTrn WHERE Type = 'CIR'")), 2);
    // The saved voucher's ticks still work, for an update as for the save.
    ClickCell(f, 2, 17);
    EXPECT_EQ(Cell(f, 2, 17), BillSettlement::Ticked);
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("3083.00"));
    ClickCell(f, 2, 17);
    EXPECT_EQ(Cell(f, 2, 17), BillSettlement::Unticked);
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("2065.00"));

    BillSettlement left(CashBankBook::CashReceipts());
    left.List(Db(), Ambica, QDate(2026, 6, 15), State().Company.CompanyToDate);
    ASSERT_EQ(left.Lines.size(), 1u);
    EXPECT_EQ(left.Lines[0].SrNo, 1);

    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Delete]);
    EXPECT_EQ(Marks(), QStringLiteral("O1= O2=Yes S1= S2="));
    left.List(Db(), Ambica, QDate(2026, 6, 15), State().Company.CompanyToDate);
    EXPECT_EQ(left.Lines.size(), 3u);
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 2); // the new voucher's empty grid
    EXPECT_EQ(f->txtSelectedBillsAmount->text(), QString());
}

// The voucher number typed over the settled bills' numbers is what every ledger row stores, and
// what the voucher shows again when loaded, in the cash and the bank books: an unchanged Update
// stores it again.
TEST_F(CashBankEntryTest, ATypedVoucherNumberShowsAsStored)
{
    AddBills();
    for (const CashBankBook* book : { &CashBankBook::CashReceipts(), &CashBankBook::SlipBook() }) {
        SCOPED_TRACE(book->Caption.toStdString());
        frmCashBankEntry* f = OpenWithParty(*book, Ambica);
        Alt(f, Qt::Key_O);
        ClickCell(f, 1, 17);
        ClickCell(f, 3, 17);
        ASSERT_EQ(f->txtVBNo->text(), QStringLiteral("101, 102"));
        f->txtVBNo->setText(QStringLiteral(" ws1"));
        f->txtAmount->setText(QStringLiteral("5000.00")); // the totals again, the bills unchanged
        EXPECT_EQ(f->txtVBNo->text(), QStringLiteral(" ws1"));
        f->txtExtraAmount[0]->setText(QStringLiteral("0"));
        Click(f->cmd()[P::Save]);
        ASSERT_FALSE(f->txtSrNo->text().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
        const QString stored
            = QStringLiteral("SELECT group_concat(DISTINCT BVNo) FROM tbl_TrnMan WHERE Type = '") + book->Type
            + QStringLiteral("'");
        EXPECT_EQ(Db().Scalar(stored).ToText(), QStringLiteral("BillNo: ws1"));
        Forms::Reset();
        f = Open(*book);
        f->LoadRecord();
        EXPECT_EQ(f->txtVBNo->text(), QStringLiteral("ws1"));
        dialogs->Answer(MsgResult::Yes);
        Click(f->cmd()[P::Update]);
        EXPECT_EQ(Db().Scalar(stored).ToText(), QStringLiteral("BillNo: ws1"));
        ASSERT_TRUE(CashBankVoucher::Delete(Db(), *book, 1));
        Forms::Reset();
    }
}

// The voucher number holds the numbers of the bills ticked now followed by what the user typed
// after them: a bill unticked and ticked again takes its number out and back in front of the typed
// rest, which stays.
TEST_F(CashBankEntryTest, ABillTickedAgainPutsItsNumberBackBeforeTheTypedRest)
{
    AddBills();
    frmCashBankEntry* f = OpenWithParty(CashBankBook::CashReceipts(), Ambica);
    Alt(f, Qt::Key_O);
    ClickCell(f, 1, 17);
    ASSERT_EQ(f->txtVBNo->text(), QStringLiteral("101"));
    f->txtVBNo->setFocus();
    QTest::keyClick(f->txtVBNo, Qt::Key_End);
    QTest::keyClicks(f->txtVBNo, QStringLiteral(" recpt-7"));
    const struct {
        int Row;
        const char* Shown;
    } ticks[] = { { 1, " recpt-7" }, { 1, "101 recpt-7" }, { 3, "101, 102 recpt-7" }, { 1, "102 recpt-7" },
        { 3, " recpt-7" }, { 3, "102 recpt-7" } };
    for (const auto& t : ticks) {
        ClickCell(f, t.Row, 17);
        EXPECT_EQ(f->txtVBNo->text(), QString::fromLatin1(t.Shown)) << t.Row << " to " << t.Shown;
    }
    f->txtExtraAmount[0]->setText(QStringLiteral("0"));
    Click(f->cmd()[P::Save]);
    ASSERT_FALSE(f->txtSrNo->text().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(DISTINCT BVNo) FROM tbl_TrnMan WHERE Type = "
                                         "'CIR'"))
                  .ToText(),
        QStringLiteral("BillNo: 102 recpt-7"));
}

// The first add/less amount the program put there, the clearing difference of the bills marked
// cleared, goes with a bill unticked on a saved voucher too: no amount stays credited to the party
// against a bill shown open.
TEST_F(CashBankEntryTest, UntickingABillTakesItsClearingDifferenceOutOfTheFirstSlot)
{
    AddBills();
    frmCashBankEntry* f = OpenWithParty(CashBankBook::CashReceipts(), Ambica);
    Alt(f, Qt::Key_O);
    ClickCell(f, 1, 17);
    ClickCell(f, 3, 17);
    ASSERT_EQ(f->txtExtraAmount[0]->text(), QStringLiteral("-65.00"));
    f->LookupTarget = QStringLiteral("AddLessParty1");
    f->FindRecord(QStringLiteral("104"));
    Click(f->cmd()[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    ClickCell(f, 3, 17);
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("1037.00"));
    EXPECT_EQ(f->txtExtraAmount[0]->text(), QStringLiteral("-37.00"));
    ClickCell(f, 3, 17); // ticked again, it comes back
    EXPECT_EQ(f->txtExtraAmount[0]->text(), QStringLiteral("-65.00"));
    ClickCell(f, 3, 17);
    // A figure typed over the difference is the user's: it stays.
    f->txtExtraAmount[0]->setText(QStringLiteral("-30.00"));
    ClickCell(f, 1, 17);
    EXPECT_EQ(f->txtExtraAmount[0]->text(), QStringLiteral("-30.00"));
    ClickCell(f, 1, 17);
    f->txtExtraAmount[0]->setText(QStringLiteral("-37.00"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Update]);
    const auto stored = CashBankVoucher::Load(Db(), CashBankBook::CashReceipts(), 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Slots[0].Amount, Money::Rupees(-37));
    EXPECT_EQ(stored->Bills.size(), 1u);
}

// Typing: a percentage proposes the amount, an amount asks whether the bill is cleared, an
// empty LessPer moves on with the part of the voucher not yet applied, text is refused, and
// the last bill leaves the grid for the first add/less account.
TEST_F(CashBankEntryTest, PercentagesAndAmountsTypedIntoTheGrid)
{
    AddBills();
    frmCashBankEntry* f = OpenWithParty(CashBankBook::CashReceipts(), Ambica);
    f->txtAmount->setText(QStringLiteral("1500"));
    Click(f->cmdInvoiceWise);
    QLineEdit* box = f->txtGridTextBox;
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("10"));
    Enter(box);
    EXPECT_EQ(Cell(f, 1, 11), QStringLiteral("10.00"));
    EXPECT_EQ(Cell(f, 1, 12), QStringLiteral("900.00"));
    EXPECT_EQ(Cell(f, 1, 15), QStringLiteral("-100.00"));
    EXPECT_EQ(Cell(f, 1, 0), QStringLiteral("S"));
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 12);
    EXPECT_EQ(box->text(), QStringLiteral("900.00"));
    Enter(box); // No to the question
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Mark OutStanding As Clear....?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Clear Bill"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_EQ(Cell(f, 1, 14), QString());
    EXPECT_EQ(Cell(f, 1, 11), QString());
    EXPECT_EQ(f->MSHFlexGrid1->Row(), 2);
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 11);
    Enter(box); // empty: 0 per cent, on to the amount with what is left of the voucher
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 12);
    EXPECT_EQ(box->text(), QStringLiteral("600.00"));
    dialogs->Answer(MsgResult::Yes);
    Enter(box);
    EXPECT_EQ(Cell(f, 2, 14), QStringLiteral("Yes"));
    EXPECT_EQ(Cell(f, 2, 11), QStringLiteral("40.00"));
    EXPECT_EQ(Cell(f, 2, 15), QStringLiteral("-400.00"));
    box->clear();
    QTest::keyClicks(box, QStringLiteral("1x"));
    Enter(box);
    // Refused as typed, never read as 0: the box is emptied for typing again, the cell kept.
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Invalid Amount : 1x"));
    EXPECT_EQ(box->text(), QString());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 11);
    EXPECT_EQ(Cell(f, 3, 12), QStringLiteral("0"));
    box->setText(QStringLiteral("0"));
    Enter(box);
    EXPECT_EQ(box->text(), QStringLiteral("0.00"));
    dialogs->Clear();
    box->setText(QStringLiteral("0"));
    Enter(box);
    EXPECT_TRUE(dialogs->History().empty()); // 0 takes the bill out without asking
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(f->txtExtraAmount[0]->text(), QStringLiteral("400.00"));
    EXPECT_TRUE(f->cmdAddLessName[0]->hasFocus());
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("1500.00")); // typing leaves the amount alone
    EXPECT_EQ(f->txtPayAmount->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(f->txtVBNo->text(), QStringLiteral("101, 101"));
    // The adjusted total is the lines' sum: it takes no typing that Save would not store.
    f->txtPayAmount->setFocus();
    QTest::keyClicks(f->txtPayAmount, QStringLiteral("7"));
    EXPECT_EQ(f->txtPayAmount->text(), QStringLiteral("1500.00"));

    f->txtExtraAmount[0]->setText(QStringLiteral("0"));
    Click(f->cmd()[P::Save]);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(SalPurType || ':' || BillClear, ' ') FROM "
                                         "(SELECT * FROM tbl_CashBankEntryTrn ORDER BY RowNo)"))
                  .ToText(),
        QStringLiteral("OpSales: SAL:Yes"));
    EXPECT_EQ(Marks(), QStringLiteral("O1= O2=Yes S1=Yes S2="));
}

// The settlement grid by keys alone: a proposed amount stands selected so that typing replaces
// it, typing after Esc or an arrow reaches the box at once, Space ticks and unticks the current
// bill, and "Not Adjusted" follows the voucher amount as it is typed.
TEST_F(CashBankEntryTest, TheSettlementGridTakesTheKeysAsTyped)
{
    AddBills();
    frmCashBankEntry* f = OpenWithParty(CashBankBook::CashReceipts(), Ambica);
    f->txtAmount->setText(QStringLiteral("1500"));
    Click(f->cmdInvoiceWise);
    QLineEdit* box = f->txtGridTextBox;
    FlexGrid* grid = f->MSHFlexGrid1;
    ASSERT_TRUE(box->hasFocus());
    Enter(box); // no percentage: on to the amount, proposing the voucher's open part
    ASSERT_EQ(grid->Col(), 12);
    EXPECT_EQ(box->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("1500.00"));
    QTest::keyClicks(box, QStringLiteral("400"));
    EXPECT_EQ(box->text(), QStringLiteral("400"));
    Enter(box); // No to the question
    EXPECT_EQ(Cell(f, 1, 12), QStringLiteral("400.00"));
    EXPECT_EQ(f->txtPayOutstanding->text(), QStringLiteral("1100.00"));
    ASSERT_EQ(grid->Row(), 2);

    // Esc puts the focus on the grid; the next digit goes into the box, replacing the cell's text.
    QTest::keyClick(box, Qt::Key_Escape);
    ASSERT_TRUE(grid->hasFocus());
    QTest::keyClicks(grid, QStringLiteral("5"));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->text(), QStringLiteral("5"));
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(box->text(), QStringLiteral("7"));

    // Space ticks the current bill and takes its receivable into the amount; again, unticks.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(Cell(f, 3, 17), BillSettlement::Ticked);
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("2528.00"));
    EXPECT_EQ(box->text(), Cell(f, 3, 11));
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(Cell(f, 3, 17), BillSettlement::Unticked);
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("1500.00"));

    // The voucher amount typed anew: "Not Adjusted" follows each key.
    f->txtAmount->setFocus();
    f->txtAmount->clear();
    QTest::keyClicks(f->txtAmount, QStringLiteral("2000"));
    EXPECT_EQ(f->txtPayOutstanding->text(), QStringLiteral("1600.00"));
    EXPECT_EQ(f->txtPayAmount->text(), QStringLiteral("400.00"));
}

TEST_F(CashBankEntryTest, OutstandingMessagesAndBillRemoval)
{
    AddBills();
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    Click(f->cmdInvoiceWise);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Party Not Selected..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("OutStanding Entry"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    f->txtSearchBillNo->setFocus();
    QTest::keyClicks(f->txtSearchBillNo, QStringLiteral("999"));
    Enter(f->txtSearchBillNo);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is Bill No Not Found..."));
    EXPECT_TRUE(f->txtSearchBillNo->hasFocus());
    Forms::Reset();

    f = OpenWithParty(CashBankBook::CashReceipts(), Bharat); // its only bill is marked cleared
    Click(f->cmdInvoiceWise);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("OutStanding Invoices do Not Exist..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("OutStanding Entry"));
    EXPECT_TRUE(f->cmdNarration->hasFocus());
    EXPECT_TRUE(f->cmdInvoiceWise->isEnabled());
    Forms::Reset();

    // Delete on the balance column takes a bill out, a ticked one with its amount.
    f = OpenWithParty(CashBankBook::CashReceipts(), Ambica);
    Click(f->cmdInvoiceWise);
    ClickCell(f, 1, 17);
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("1037.00"));
    ClickCell(f, 1, 3);
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 3);
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 4); // only on the balance column
    ClickCell(f, 1, 10);
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 10);
    EXPECT_FALSE(f->txtGridTextBox->isVisible());
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("0.00"));
    EXPECT_EQ(Cell(f, 1, 13), QStringLiteral("SAL"));
    EXPECT_EQ(f->txtSelectedBillsAmount->text(), QStringLiteral("0.00"));
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 2); // the last one leaves an empty titled grid
    EXPECT_EQ(Cell(f, 1, 3), QString());
    EXPECT_EQ(Cell(f, 0, 3), QStringLiteral("Bill No"));
}

// A stored receipt whose voucher number holds the settled bills' numbers and what the user typed
// after them: Outstanding, the bills unchanged, leaves it as stored, and Update stores it again on
// every ledger row. A bill taken out changes only the numbers the program proposed; the typed
// rest stays.
TEST_F(CashBankEntryTest, OutstandingLeavesATypedVoucherNumberAndABillTakenOutChangesOnlyItsNumbers)
{
    AddBills();
    BillSettlement s(CashBankBook::CashReceipts());
    s.List(Db(), Ambica, QDate(2026, 5, 10), State().Company.CompanyToDate);
    ASSERT_EQ(s.Lines.size(), 3u);
    CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(600));
    for (const size_t i : { 1u, 2u }) {
        QString box = QStringLiteral("300");
        s.TypeAmount(i, box, [] { return false; });
    }
    v.Bills = s.SettledBills();
    const QString typed = QStringLiteral("101, 102 / chq due, rcpt RV-77");
    v.VBNo = typed;
    Save(v);
    const QString stored = QStringLiteral(
        "SELECT group_concat(coalesce(BVNo, '') || '|', '') FROM tbl_TrnMan WHERE Type = 'CIR'");
    const QString before = Db().Scalar(stored).ToText();
    ASSERT_EQ(before.count(QStringLiteral("BillNo: ") + typed), 2);

    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    ASSERT_EQ(f->txtVBNo->text(), typed);
    Alt(f, Qt::Key_O);
    ASSERT_GT(f->MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(f->txtVBNo->text(), typed);
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Update]);
    EXPECT_EQ(Db().Scalar(stored).ToText(), before);

    // Bill 102 taken out (Delete on its Bal. Amt).
    int row = 0;
    for (int r = 1; r < f->MSHFlexGrid1->Rows(); ++r)
        if (Cell(f, r, 3) == QStringLiteral("102"))
            row = r;
    ASSERT_GT(row, 0);
    ClickCell(f, row, 10);
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->txtVBNo->text(), QStringLiteral("101 / chq due, rcpt RV-77"));
}

// The only bill a stored receipt settles taken out (Delete on Bal. Amt): the voucher names no bill
// any more, on the screen and in its rows once updated.
TEST_F(CashBankEntryTest, TakingOutTheLastSettledBillTakesItsNumberOut)
{
    AddBills();
    BillSettlement s(CashBankBook::CashReceipts());
    s.List(Db(), Ambica, QDate(2026, 5, 10), State().Company.CompanyToDate);
    CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(300));
    QString box = QStringLiteral("300");
    s.TypeAmount(2, box, [] { return false; });
    v.Bills = s.SettledBills();
    v.VBNo = QStringLiteral("102"); // as the window's totals fill it
    Save(v);
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    ASSERT_EQ(f->txtVBNo->text(), QStringLiteral("102"));
    ClickCell(f, 1, 10);
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->txtVBNo->text(), QString());
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Update]);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_CashBankEntryTrn")), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(coalesce(BVNo, '') || '|', '') FROM tbl_Trnman "
                                         "WHERE Type = 'CIR'"))
                  .ToText(),
        QStringLiteral("||"));
}

// More applied than the voucher's amount by over a rupee: each book's warning, and the save is
// refused.
TEST_F(CashBankEntryTest, OverApplicationWarnsInEachBook)
{
    AddBills();
    Db().ExecScript(
        QStringLiteral("INSERT INTO tbl_PurMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, Type) VALUES"
                       " (1, '2026-04-10', 'P1', 102, 10000000, 'PUR');"));
    const std::pair<const CashBankBook*, const char*> cases[] = {
        { &CashBankBook::CashReceipts(), "Received" },
        { &CashBankBook::SlipBook(), "Received" },
        { &CashBankBook::CashPayments(), "Payment" },
        { &CashBankBook::ChequeBook(), "Cheque" },
    };
    for (const auto& [book, word] : cases) {
        frmCashBankEntry* f = OpenWithParty(*book, book->Receipt ? Ambica : Bharat);
        EXPECT_EQ(Cell(f, 0, 7), book->Receipt ? QStringLiteral("Received Amt") : QStringLiteral("Pay Amt"));
        EXPECT_EQ(Cell(f, 0, 16), book->Receipt ? QStringLiteral("Receivable") : QStringLiteral("Payable"));
        f->txtAmount->setText(QStringLiteral("100"));
        Click(f->cmdInvoiceWise);
        ASSERT_EQ(Cell(f, 1, 13), book->Receipt ? QStringLiteral("OpSales") : QStringLiteral("PUR"));
        Enter(f->txtGridTextBox);
        f->txtGridTextBox->setText(QStringLiteral("101.01"));
        dialogs->Clear();
        Enter(f->txtGridTextBox);
        const QString warning = QStringLiteral("Adjusted Amount cannot be greater than ")
            + QString::fromLatin1(word) + QStringLiteral(" Amount)...");
        EXPECT_EQ(
            dialogs->Texts(), (QStringList { QStringLiteral("Mark OutStanding As Clear....?"), warning }))
            << book->Name.toStdString();
        EXPECT_EQ(dialogs->LastMessage().Title, QString());
        Click(f->cmd()[P::Save]);
        EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
            QStringLiteral("Adjusted Amount cannot be greater than ") + QString::fromLatin1(word)));
        EXPECT_EQ(f->txtSrNo->text(), QString());
        dialogs->Answer(MsgResult::Yes);
        Forms::Reset();
    }
}

// A stored voucher shows its settled bills without tick boxes, with its totals, so slots 4 and 5
// can be looked up; its voucher number is the bills' numbers.
TEST_F(CashBankEntryTest, AStoredVoucherShowsItsSettledBills)
{
    AddBills();
    BillSettlement s(CashBankBook::CashReceipts());
    s.List(Db(), Ambica, QDate(2026, 5, 10), State().Company.CompanyToDate);
    CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money());
    v.Amount += s.Tick(0);
    QString box = QStringLiteral("300");
    s.TypeAmount(2, box, [] { return false; });
    v.Amount += Money::Rupees(300);
    v.Bills = s.SettledBills();
    v.VBNo = QStringLiteral("101, 102"); // as the window's totals fill it
    Save(v);
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    ASSERT_EQ(f->MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(Cell(f, 1, 0), QStringLiteral("S"));
    EXPECT_EQ(Cell(f, 1, 11), QStringLiteral("-2.00"));
    EXPECT_EQ(Cell(f, 1, 17), QString());
    EXPECT_EQ(Cell(f, 2, 3), QStringLiteral("102"));
    EXPECT_EQ(Cell(f, 2, 12), QStringLiteral("300.00"));
    EXPECT_EQ(Cell(f, 2, 16), QString());
    EXPECT_EQ(f->txtVBNo->text(), QStringLiteral("101, 102"));
    EXPECT_EQ(f->txtPayAmount->text(), QStringLiteral("1320.00"));
    EXPECT_EQ(f->txtExtraAmount[0]->text(), QStringLiteral("0")); // a stored voucher keeps its slots
    EXPECT_TRUE(f->cmdInvoiceWise->isEnabled());
    Click(f->cmdAddLessName[4]);
    EXPECT_EQ(opened, QStringList { QStringLiteral("CashEntry") });
    ClickCell(f, 1, 17);
    EXPECT_EQ(Cell(f, 1, 17), QString());
}

// A stored voucher of each book opened from the ledger: Outstanding lists the bills it settles,
// ticked with their amounts, beside the party's other open bills; by keys a tick comes off, another
// goes on and an amount is typed anew, and Update stores what the grid shows.
TEST_F(CashBankEntryTest, OutstandingOnAStoredVoucherAndUpdateStoreWhatTheGridShows)
{
    AddBills();
    AddPurchaseBills();
    for (const CashBankBook* book : { &CashBankBook::CashReceipts(), &CashBankBook::SlipBook(),
             &CashBankBook::CashPayments(), &CashBankBook::ChequeBook() }) {
        SCOPED_TRACE(book->Name.toStdString());
        dialogs->Clear();
        auto& ledger = Forms::Get<VoucherStandIns::frmOnlineReport>();
        ShowChild(&ledger);
        const int64_t party = book->Receipt ? Ambica : Bharat;
        // Stored: the first bill cleared by its tick, 400 of the second.
        BillSettlement s(*book);
        s.List(Db(), party, QDate(2026, 5, 10), State().Company.CompanyToDate);
        ASSERT_EQ(s.Lines.size(), 3u);
        const std::vector<BillSettlement::Line> bills = s.Lines;
        CashBankVoucher v = Voucher(*book, party, book->Bank ? Bank : Cash, Money());
        v.Amount += s.Tick(0);
        QString typed = QStringLiteral("400");
        s.TypeAmount(1, typed, [] { return false; });
        v.Amount += Money::Rupees(400);
        v.Bills = s.SettledBills();
        const int64_t srNo = Save(v);

        auto* f = static_cast<frmCashBankEntry*>(
            DrillDown::Open(DrillDown::Opener::OnLineReport, &ledger, book->Type, QString::number(srNo)));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->txtSrNo->text(), QString::number(srNo));
        ASSERT_EQ(f->MSHFlexGrid1->Rows(), 3);
        Alt(f, Qt::Key_O);
        ASSERT_EQ(f->MSHFlexGrid1->Rows(), 4);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(Cell(f, r, 3), bills[size_t(r - 1)].BillNo) << r;
        EXPECT_EQ(Cell(f, 1, 17), BillSettlement::Ticked);
        EXPECT_EQ(Cell(f, 1, 12), bills[0].Receivable->Format(2));
        EXPECT_EQ(Cell(f, 1, 14), QStringLiteral("Yes"));
        EXPECT_EQ(Cell(f, 2, 17), BillSettlement::Ticked);
        EXPECT_EQ(Cell(f, 2, 12), QStringLiteral("400.00"));
        EXPECT_EQ(Cell(f, 3, 17), BillSettlement::Unticked);
        EXPECT_EQ(Cell(f, 3, 12), QStringLiteral("0"));
        EXPECT_EQ(f->txtAmount->text(), v.Amount.Format(2));
        EXPECT_EQ(f->txtPayOutstanding->text(), QStringLiteral("0.00"));
        EXPECT_TRUE(dialogs->History().empty());

        // Space unticks the first bill; Esc, two rows down, Space ticks the third.
        QLineEdit* box = f->txtGridTextBox;
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_EQ(Cell(f, 1, 17), BillSettlement::Unticked);
        EXPECT_EQ(f->txtAmount->text(), QStringLiteral("400.00"));
        QTest::keyClick(box, Qt::Key_Escape);
        QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Down);
        QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(Cell(f, 3, 17), BillSettlement::Ticked);
        const Money third = *bills[2].Receivable;
        EXPECT_EQ(f->txtAmount->text(), (Money::Rupees(400) + third).Format(2));
        // The second bill's amount typed anew: 300, not cleared; the voucher amount follows it.
        ClickCell(f, 2, 12);
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("300"));
        Enter(box); // No to "Mark OutStanding As Clear....?"
        EXPECT_EQ(Cell(f, 2, 12), QStringLiteral("300.00"));
        f->txtAmount->setText((Money::Rupees(300) + third).Format(2));
        dialogs->Clear();
        dialogs->Answer(MsgResult::Yes);
        Alt(f, Qt::Key_U);
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
        EXPECT_EQ(
            Db().Scalar(QStringLiteral("SELECT group_concat(k, ' ') FROM (SELECT BillNo || '=' || "
                                       "RecPayAmount AS k FROM tbl_OutStandingRecPay WHERE RecPaySrNo = ? "
                                       "AND RecPayType = ? ORDER BY SalPurType DESC, BillNo)"),
                    srNo, book->Type)
                .ToText(),
            QStringList({ bills[1].BillNo + QStringLiteral("=3000000"),
                            bills[2].BillNo + u'=' + QString::number(third.Units()) })
                .join(u' '));
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(k, ' ') FROM (SELECT RowNo || ':' || "
                                             "InvoiceNo || ':' || BillClear AS k FROM tbl_CashBankEntryTrn "
                                             "WHERE SrNo = ? AND Type = ? ORDER BY RowNo)"),
                          srNo, book->Type)
                      .ToText(),
            QStringLiteral("1:") + bills[1].BillNo + QStringLiteral(": 2:") + bills[2].BillNo
                + QStringLiteral(":Yes"));
        const auto back = CashBankVoucher::Load(Db(), *book, srNo);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Amount, Money::Rupees(300) + third);

        ASSERT_TRUE(CashBankVoucher::Delete(Db(), *book, srNo));
        Forms::Reset();
    }
}

// A receipt settled bill 102, then the bill was deleted with its receipts and the next bill took
// its serial and number for another party: the receipt's Update is refused by the bill's name, and
// nothing is recorded against the other party's bill; without that line it is stored.
TEST_F(CashBankEntryTest, AnUpdateNeverRecordsAgainstABillThatTookADeletedBillsSerial)
{
    AddBills();
    BillSettlement s(CashBankBook::CashReceipts());
    s.List(Db(), Ambica, QDate(2026, 5, 10), State().Company.CompanyToDate);
    CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(300));
    QString box = QStringLiteral("300");
    s.TypeAmount(2, box, [] { return false; });
    ASSERT_EQ(s.Lines[2].BillNo, QStringLiteral("102"));
    v.Bills = s.SettledBills();
    const int64_t srNo = Save(v);
    Db().ExecScript(QStringLiteral(
        "DELETE FROM tbl_SalMan WHERE SrNo = 2; DELETE FROM tbl_OutStandingRecPay WHERE SalPurSrNo = 2;"
        "INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, DueDays, Type) VALUES"
        " (2, '2026-05-01', '102', 102, 5000000, 0, 'SAL');"));
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    ASSERT_EQ(f->txtSrNo->text(), QString::number(srNo));
    f->txtDiscr->setText(QStringLiteral("checked"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Bill No. 102 No Longer Exists For This Party...") + State().MessageSeparator);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_OutStandingRecPay")), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Discr FROM tbl_Trnman WHERE Type = 'CIR' AND TrnSrno = 1"))
                  .ToText(),
        QString());
    // The line taken out (Delete on Bal. Amt), the update goes through.
    ClickCell(f, 1, 10);
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_OutStandingRecPay")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_CashBankEntryTrn")), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Discr FROM tbl_Trnman WHERE Type = 'CIR' AND TrnSrno = 1"))
                  .ToText(),
        QStringLiteral("checked"));
}

// A figure refused as typed in the settlement grid is told and leaves its cell as it was; left in
// the box for Save or Update, it stops them with its message and nothing is written. A figure left
// in the box without Enter is read first and stored as shown.
TEST_F(CashBankEntryTest, ARefusedSettlementCellStopsSaveAndUpdate)
{
    AddBills();
    AddPurchaseBills();
    const QString nines = QStringLiteral("99999999999999999999");
    const QString beyond = QStringLiteral("The amount is beyond the largest amount the books can hold.");
    for (const CashBankBook* book : { &CashBankBook::CashReceipts(), &CashBankBook::SlipBook(),
             &CashBankBook::CashPayments(), &CashBankBook::ChequeBook() }) {
        SCOPED_TRACE(book->Name.toStdString());
        dialogs->Clear();
        frmCashBankEntry* f = OpenWithParty(*book, book->Receipt ? Ambica : Bharat);
        f->txtAmount->setText(QStringLiteral("50"));
        Alt(f, Qt::Key_O);
        QLineEdit* box = f->txtGridTextBox;
        ASSERT_TRUE(box->hasFocus());
        Enter(box); // no percentage: on to Adj Amt
        ASSERT_EQ(f->MSHFlexGrid1->Col(), 12);
        box->selectAll();
        QTest::keyClicks(box, nines);
        Enter(box);
        EXPECT_EQ(dialogs->Texts(), QStringList { beyond });
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
        EXPECT_NE(box->text(), nines);
        EXPECT_EQ(Cell(f, 1, 12), QStringLiteral("0"));
        EXPECT_TRUE(box->hasFocus());

        // Typed again and left in the box: Save takes it, refuses it and writes nothing.
        box->selectAll();
        QTest::keyClicks(box, nines);
        dialogs->Clear();
        Alt(f, Qt::Key_S);
        EXPECT_EQ(dialogs->Texts(), QStringList { beyond });
        EXPECT_EQ(f->txtSrNo->text(), QString());
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = '") + book->Type
                      + QStringLiteral("'")),
            0);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_NE(box->text(), nines);

        // Typed over and left without Enter: Save reads the box first and stores it.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("30"));
        dialogs->Clear();
        Alt(f, Qt::Key_S); // No to "Mark OutStanding As Clear....?"
        EXPECT_EQ(dialogs->Texts().value(0), QStringLiteral("Mark OutStanding As Clear....?"));
        ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
        const QString stored = QStringLiteral("SELECT group_concat(RecPayAmount, ' ') FROM "
                                              "tbl_OutStandingRecPay WHERE RecPaySrNo = 1 AND "
                                              "RecPayType = '")
            + book->Type + QStringLiteral("'");
        EXPECT_EQ(Db().Scalar(stored).ToText(), QStringLiteral("300000"));
        EXPECT_EQ(Cell(f, 1, 12), QStringLiteral("30.00"));

        // The same for Update: refused, nothing changes; typed anew, stored.
        ClickCell(f, 1, 12);
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, nines);
        dialogs->Clear();
        Alt(f, Qt::Key_U);
        EXPECT_EQ(dialogs->Texts(), QStringList { beyond });
        EXPECT_EQ(Db().Scalar(stored).ToText(), QStringLiteral("300000"));
        EXPECT_EQ(Cell(f, 1, 12), QStringLiteral("30.00"));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("45"));
        dialogs->Clear();
        dialogs->Answer(MsgResult::No);
        dialogs->Answer(MsgResult::Yes);
        Alt(f, Qt::Key_U);
        EXPECT_EQ(dialogs->Texts(),
            (QStringList {
                QStringLiteral("Mark OutStanding As Clear....?"), QStringLiteral("Are You Sure..?") }));
        EXPECT_EQ(Db().Scalar(stored).ToText(), QStringLiteral("450000"));
        EXPECT_EQ(Cell(f, 1, 12), QStringLiteral("45.00"));

        ASSERT_TRUE(CashBankVoucher::Delete(Db(), *book, 1));
        Forms::Reset();
    }
}

// An adjustment below 0, typed into Adj Amt or made by a LessPer, is refused with the cell's name
// and row and the cell keeps its figure; left in the box it stops Save and, on the stored
// voucher, Update: nothing below 0 is stored.
TEST_F(CashBankEntryTest, AnAdjustmentBelowZeroIsRefusedAndStopsSaveAndUpdate)
{
    AddBills();
    struct Case {
        const char* What;
        int Column;
        const char* Typed;
        const char* Refusal; // naming the cell typed into
    };
    const Case cases[]
        = { { "Adj Amt typed below 0", 12, "-30", "Adj Amt Cannot Be Negative...  Row No. = 1" },
              { "LessPer above 100", 11, "300", "LessPer Cannot Leave Adj Amt Below 0...  Row No. = 1" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const QString refusal = QString::fromLatin1(c.Refusal);
        dialogs->Clear();
        frmCashBankEntry* f = OpenWithParty(CashBankBook::CashReceipts(), Ambica);
        f->txtAmount->setText(QStringLiteral("30"));
        Alt(f, Qt::Key_O);
        QLineEdit* box = f->txtGridTextBox;
        ASSERT_TRUE(box->hasFocus());
        if (c.Column == 12)
            Enter(box); // no percentage: on to Adj Amt
        ASSERT_EQ(f->MSHFlexGrid1->Col(), c.Column);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.Typed));
        Enter(box);
        EXPECT_EQ(dialogs->Texts(), QStringList { refusal });
        EXPECT_EQ(Cell(f, 1, 12), QStringLiteral("0"));
        EXPECT_TRUE(box->hasFocus());

        // Typed again and left in the box: Save takes it, refuses it and writes nothing.
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.Typed));
        dialogs->Clear();
        f->txtExtraAmount[0]->setText(QStringLiteral("0"));
        Alt(f, Qt::Key_S);
        EXPECT_EQ(dialogs->Texts(), QStringList { refusal });
        EXPECT_EQ(f->txtSrNo->text(), QString());
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'CIR'")), 0);

        // Stored with 20.00 against the bill; below 0 in the box stops Update.
        ClickCell(f, 1, 12);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("20"));
        dialogs->Clear();
        Alt(f, Qt::Key_S); // No to "Mark OutStanding As Clear....?"
        ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
        ClickCell(f, 1, c.Column);
        ASSERT_TRUE(box->hasFocus());
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.Typed));
        dialogs->Clear();
        dialogs->Answer(MsgResult::Yes);
        Alt(f, Qt::Key_U);
        EXPECT_EQ(dialogs->Texts(), QStringList { refusal });
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(RecPayAmount) FROM tbl_OutStandingRecPay"))
                      .ToText(),
            QStringLiteral("200000"));
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(AdjustedAmt) FROM tbl_CashBankEntryTrn"))
                      .ToText(),
            QStringLiteral("200000"));
        ASSERT_TRUE(CashBankVoucher::Delete(Db(), CashBankBook::CashReceipts(), 1));
        Forms::Reset();
    }
}

// The amount below 0 is typed whole (a message at the minus took the keys after it), refused
// once the box is left, and by Save and Update when it is not: nothing below 0 is stored.
TEST_F(CashBankEntryTest, AnAmountBelowZeroIsRefusedWhenLeftAndBySaveAndUpdate)
{
    frmCashBankEntry* f = OpenWithParty(CashBankBook::CashReceipts(), Ambica);
    const auto typeBelowZero = [f] {
        f->txtAmount->setFocus();
        f->txtAmount->selectAll();
        QTest::keyClicks(f->txtAmount, QStringLiteral("-100"));
    };
    dialogs->Clear();
    typeBelowZero();
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("-100"));
    EXPECT_TRUE(dialogs->History().empty());
    QTest::keyClick(f->txtAmount, Qt::Key_Tab);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Amount Cannot Be Negative...") });
    EXPECT_TRUE(f->txtAmount->hasFocus());
    EXPECT_EQ(f->txtAmount->text(), QStringLiteral("-100.00"));

    dialogs->Clear();
    typeBelowZero();
    Alt(f->txtAmount, Qt::Key_S);
    EXPECT_EQ(dialogs->Texts().join(u'|').count(QStringLiteral("Cannot Be Negative")), 1)
        << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs->Texts().join(u'|').contains(QStringLiteral("Amount Cannot Be Negative...")));
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'CIR'")), 0);

    // Stored at 100.00; below 0 in the box stops Update.
    f->txtAmount->setFocus();
    f->txtAmount->selectAll();
    QTest::keyClicks(f->txtAmount, QStringLiteral("100"));
    dialogs->Clear();
    Alt(f->txtAmount, Qt::Key_S);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    const QString stored
        = QStringLiteral("SELECT group_concat(Damt + Camt) FROM tbl_TrnMan WHERE Type = 'CIR'");
    const QString before = Db().Scalar(stored).ToText();
    typeBelowZero();
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Alt(f->txtAmount, Qt::Key_U);
    EXPECT_TRUE(dialogs->Texts().join(u'|').contains(QStringLiteral("Amount Cannot Be Negative...")))
        << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(Db().Scalar(stored).ToText(), before);
}

// A stored receipt applies 400.00 to a bill; Alt+O lists it, Tab leaves the grid, Ctrl+A, 300 and
// Tab are typed: the cell, the "Adjusted" total and what Update stores still agree, as the total
// follows the lines and takes no typing of its own.
TEST_F(CashBankEntryTest, TheCellTheTotalsAndTheStoreAgreeOnLeavingTheGrid)
{
    AddBills();
    BillSettlement s(CashBankBook::CashReceipts());
    s.List(Db(), Ambica, QDate(2026, 5, 10), State().Company.CompanyToDate);
    CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(400));
    QString typed = QStringLiteral("400");
    s.TypeAmount(0, typed, [] { return false; });
    v.Bills = s.SettledBills();
    Save(v);
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    Alt(f, Qt::Key_O);
    ASSERT_TRUE(f->txtGridTextBox->hasFocus());
    ASSERT_EQ(Cell(f, 1, 12), QStringLiteral("400.00"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("300"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Cell(f, 1, 12), QStringLiteral("400.00"));
    EXPECT_EQ(f->txtPayAmount->text(), QStringLiteral("400.00"));
    EXPECT_EQ(f->txtPayOutstanding->text(), QStringLiteral("0.00"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Alt(f, Qt::Key_U);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(AdjustedAmt) FROM tbl_CashBankEntryTrn")).ToText(),
        QStringLiteral("4000000"));
    EXPECT_EQ(f->txtPayAmount->text(), Cell(f, 1, 12));
}

// Tab from the settlement grid's last typed cell leaves the lines for the control after them; a
// figure typed there, where no box takes it, is signalled on that control, never lost unseen.
TEST_F(CashBankEntryTest, AFigureTypedWhereTabLeftTheGridIsSignalled)
{
    AddBills();
    BillSettlement s(CashBankBook::CashReceipts());
    s.List(Db(), Ambica, QDate(2026, 5, 10), State().Company.CompanyToDate);
    CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(400));
    QString typed = QStringLiteral("400");
    s.TypeAmount(0, typed, [] { return false; });
    v.Bills = s.SettledBills();
    Save(v);
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    Alt(f, Qt::Key_O);
    ASSERT_TRUE(f->txtGridTextBox->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    ASSERT_FALSE(f->MSHFlexGrid1->isAncestorOf(keys));
    EXPECT_TRUE(keys->isVisible() && keys->isEnabled());
    const KeyRefusalSpy refusals;
    dialogs->Clear();
    QTest::keyClicks(keys, QStringLiteral("5"));
    if (auto* box = qobject_cast<QLineEdit*>(keys); box && !box->isReadOnly()) {
        EXPECT_TRUE(box->text().contains(u'5'));
    } else {
        EXPECT_EQ(refusals.Count(), 1) << keys->objectName().toStdString();
        EXPECT_EQ(refusals.Last(), keys);
        EXPECT_TRUE(refusals.AllMarked());
    }
    EXPECT_EQ(dialogs->Texts(), QStringList());
}

// "Change A/c Name" moves the settled sale bill and makes the chosen account the party; only the
// receipt books offer it, and "Read" access refuses it.
TEST_F(CashBankEntryTest, ChangeAccountNameMovesTheSettledBills)
{
    AddBills();
    frmCashBankEntry* f = OpenWithParty(CashBankBook::CashReceipts(), Ambica);
    EXPECT_FALSE(f->cmdChangePartyName->isEnabled());
    Click(f->cmdInvoiceWise);
    ClickCell(f, 2, 17);
    Click(f->cmdGetChangeParty);
    EXPECT_EQ(opened.last(), QStringLiteral("GetChangeAccountName"));
    Choose(Brokerage);
    EXPECT_EQ(f->txtChangeAccountName->text(), QStringLiteral("BROKERAGE A/C"));
    ASSERT_TRUE(f->cmdChangePartyName->isEnabled());
    EXPECT_TRUE(f->cmdChangePartyName->hasFocus());
    State().Company.AccessRight = CompanyRights::Level::Read;
    Click(f->cmdChangePartyName);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Not Allowed With Read Only Access..."));
    EXPECT_EQ(Count(QStringLiteral("SELECT AccCode FROM tbl_SalMan WHERE SrNo = 1")), Ambica);
    State().Company.AccessRight = CompanyRights::Level::Administrator;
    Click(f->cmdChangePartyName);
    EXPECT_EQ(Count(QStringLiteral("SELECT AccCode FROM tbl_SalMan WHERE SrNo = 1")), Brokerage);
    EXPECT_EQ(Count(QStringLiteral("SELECT AccCode FROM tbl_SalMan WHERE SrNo = 2")), Ambica);
    EXPECT_EQ(f->txtRecCode->text(), QString::number(Brokerage));
    EXPECT_EQ(f->txtRecName->text(), QStringLiteral("BROKERAGE A/C"));
    EXPECT_EQ(Cell(f, 2, 4), QString::number(Brokerage));
    f->txtExtraAmount[0]->setText(QStringLiteral("0")); // the interest proposed, without an account
    Click(f->cmd()[P::Save]);
    EXPECT_EQ(Count(QStringLiteral("SELECT PartyCode FROM tbl_OutStandingRecPay")), Brokerage);
    EXPECT_EQ(Marks(), QStringLiteral("O1= O2=Yes S1=Yes S2="));
    Click(f->cmd()[P::New]);
    EXPECT_FALSE(f->cmdChangePartyName->isEnabled());
    Forms::Reset();

    f = Open(CashBankBook::CashPayments());
    EXPECT_FALSE(f->cmdGetChangeParty->isEnabled());
    EXPECT_FALSE(f->txtSearchBillNo->isVisible());
}

// The ticked bill is deleted at another workstation and another party's bill takes its serial:
// "Change A/c Name" moves neither that bill nor its ledger rows, says the record was changed by
// another user, and lists the party's bills again.
TEST_F(CashBankEntryTest, ChangeAccountNameMovesNoBillTakenOverElsewhere)
{
    AddBills();
    frmCashBankEntry* f = OpenWithParty(CashBankBook::CashReceipts(), Ambica);
    Click(f->cmdInvoiceWise);
    ClickCell(f, 2, 17);
    Click(f->cmdGetChangeParty);
    Choose(Brokerage);
    const Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    other.ExecScript(
        QStringLiteral("DELETE FROM tbl_SalMan WHERE Type = 'SAL' AND SrNo = 1;"
                       "INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, Type) VALUES"
                       " (1, '2026-04-10', 'NEW-1', 102, 7000000, 'SAL')"));
    dialogs->Clear();
    Click(f->cmdChangePartyName);
    EXPECT_EQ(dialogs->Texts(), QStringList { RecordChangedError::Text });
    EXPECT_EQ(Count(QStringLiteral("SELECT AccCode FROM tbl_SalMan WHERE SrNo = 1")), Bharat);
    EXPECT_EQ(f->txtRecCode->text(), QString::number(Ambica));
    // Listed again: Ambica's opening bill and sale bill 102, none ticked.
    ASSERT_EQ(f->MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(Cell(f, 2, 3), QStringLiteral("102"));
    EXPECT_EQ(Cell(f, 1, 17), BillSettlement::Unticked);
    EXPECT_EQ(Cell(f, 2, 17), BillSettlement::Unticked);
}

// The repair frame at the foot of the voucher says what it is, rather than standing there as an
// empty box: a click on its caption is a click on the frame.
TEST_F(CashBankEntryTest, TheRepairFrameIsCaptioned)
{
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    auto* caption = f->fraRepair->findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Repair"));
    EXPECT_TRUE(caption->isVisible());
    EXPECT_TRUE(f->fraRepair->geometry().contains(caption->geometry().translated(f->fraRepair->pos())));
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Question);
    EXPECT_TRUE(f->isVisible());
}

// The repair frame: "QUDL" in the bill-number search turns it red; a click asks, repairs the
// settled-bill lines and closes the window.
TEST_F(CashBankEntryTest, TheRepairFrameAsksThenRepairsAndCloses)
{
    SaveVoucher(CashBankBook::CashReceipts(), Ambica, Money::Rupees(10), QDate(2026, 5, 2));
    Db().ExecScript(QStringLiteral("INSERT INTO tbl_CashBankEntryTrn (SrNo, Type, InvoiceNo, RowNo) VALUES "
                                   "(1, 'CIR', '7', 1);"));
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    EXPECT_NE(f->fraRepair->palette().color(QPalette::Window), QColor(Qt::red));
    QTest::keyClicks(f->txtSearchBillNo, QStringLiteral("QUDL"));
    EXPECT_EQ(f->fraRepair->palette().color(QPalette::Window), QColor(Qt::red));
    State().Company.AccessRight = CompanyRights::Level::Read;
    QTest::mouseClick(f->fraRepair, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    State().Company.AccessRight = CompanyRights::Level::Write;
    QTest::mouseClick(f->fraRepair, Qt::LeftButton);
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Question);
    EXPECT_TRUE(f->isVisible()); // No: nothing done
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM tbl_CashBankEntryTrn WHERE PaymentDate IS NULL")), 1);
    dialogs->Answer(MsgResult::Yes);
    QTest::mouseClick(f->fraRepair, Qt::LeftButton);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT PaymentDate FROM tbl_CashBankEntryTrn")).ToText(),
        QStringLiteral("2026-05-02"));
    EXPECT_FALSE(f->isVisible());
}

// Tab from the bill search walks the page from the top down to Exit; a cash book hides the cheque boxes.
TEST_F(CashBankEntryTest, TabWalksThePageFromTheTopToExit)
{
    frmCashBankEntry* f = Open(CashBankBook::CashReceipts());
    f->txtSearchBillNo->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        "txtSearchBillNo DTPicker1 cmdGetRecName cmdGetPaidName txtAmount comYesNo cmdInvoiceWise txtVBNo "
        "MSHFlexGrid1 cmdAddLessName1 txtExtraAmount1 cmdAddLessName2 txtExtraAmount2 "
        "cmdAddLessName3 txtExtraAmount3 cmdAddLessName4 txtExtraAmount4 cmdAddLessName5 txtExtraAmount5 "
        "txtDiscr cmdNarration cmdGetChangeParty cmd cmdExit");
}

} // namespace
