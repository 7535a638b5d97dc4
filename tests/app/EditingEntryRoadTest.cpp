/*
 * Drives the on-line ledger and trial balance windows through the real main window, with menu
 * choices, lookup deliveries and Enter keys, and checks which windows open and what the grids then
 * show. The fixture seeds one account with a receipt and one ledger line of each remaining type.
 * The first two tests then go through a shared helper that opens that account's ledger, while the
 * last reaches the same ledger from the trial balance. Lookup, the form registry and the program
 * state are shared across the program, so the tests depend on setup order and on pending events
 * being run after each step.
 */
#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "books/frmOnLineEdit.h"
#include "books/frmOnlineReport.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "finalaccounts/frmOnLineTrialBalance.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "vouchers/CashBankVoucher.h"
#include "vouchers/frmCashBankEntry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

// Holds the seeded books and the steps the tests share. Serial numbers are chosen to tell
// documents apart: the receipt gets 1 when it is saved, while every directly posted line carries
// 7.
class EditingEntryRoad : public AppTest {
protected:
    // The base setup has to run first, since the steps after it need the database. Lookup is reset
    // before the presenter goes in, so no state from an earlier test remains.
    void SetUp() override
    {
        AppTest::SetUp();
        Lookup::Reset();
        // Swallows the request to show a lookup, so no picker appears and the test supplies the
        // choice itself through Lookup::Deliver.
        struct Silent : Lookup::Presenter {
            void Open(const QString&) override { }
        };
        Lookup::SetPresenter(std::make_unique<Silent>());
        RegisterWindows();
        Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, "
                                    "'AMBICA MILLS', 'SUND', 0)"));
        LedgerRows::AddPlaceholder(Db(), 101);
        // Saved through the voucher class instead of by raw SQL, so its ledger lines come from the
        // same code the program uses. It puts 100.00 on the credit side of account 101, the only
        // credit there.
        CashBankVoucher v(CashBankBook::CashReceipts());
        v.Date = QDate(2026, 5, 1);
        v.FirstCode = 101;
        v.SecondCode = 1;
        v.Amount = Money::Rupees(100);
        v.SaveNew(Db());
        // A line of every other type on the account, each its document's serial 7.
        int day = 2;
        for (const QString& type : { LedgerRows::Types::CashPayment, LedgerRows::Types::BankSlip,
                 LedgerRows::Types::BankCheque, LedgerRows::Types::Sale, LedgerRows::Types::SaleReturn,
                 LedgerRows::Types::Purchase, LedgerRows::Types::PurchaseReturn,
                 LedgerRows::Types::GeneralPurchase, LedgerRows::Types::Journal }) {
            // Each side names the other's account as its reference, so the pair balances. Account
            // 101 is always the debit side: nine types at 10.00 give the 90.00 debit total checked
            // later.
            LedgerRows::Row dr, cr;
            dr.SrNo = cr.SrNo = 7;
            dr.Type = cr.Type = type;
            dr.Date = cr.Date = QDate(2026, 5, day++);
            dr.AccCode = cr.RefAccCode = 101;
            cr.AccCode = dr.RefAccCode = 2;
            dr.Damt = cr.Camt = Money::Rupees(10);
            LedgerRows::PostDocument(Db(), { dr, cr });
        }
        // The bills' and the journal's own rows, so each window stands on its document.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, AccCode, BookCode, Date, InvoiceAmt, BasicAmt) VALUES"
            " (7, 'SAL', '7', 101, 2, '2026-05-06', 100000, 100000),"
            " (7, 'RSL', '7', 101, 2, '2026-05-07', 100000, 100000);"
            "INSERT INTO tbl_PurMan (SrNo, Type, BVNo, AccCode, BookCode, Date, InvoiceAmt, BasicAmt) VALUES"
            " (7, 'PUR', '7', 101, 3, '2026-05-08', 100000, 100000),"
            " (7, 'RPR', '7', 101, 3, '2026-05-09', 100000, 100000),"
            " (7, 'GPR', '7', 101, 3, '2026-05-10', 100000, 100000);"
            "INSERT INTO tbl_JournalMan (SrNo, Date, MainCode, DbAmts, CrAmts) VALUES (7, '2026-05-11', 101, "
            "100000, 0);"));
    }
    // Undoes the setup in reverse: the presenter is dropped while the base fixture is still
    // standing.
    void TearDown() override
    {
        Lookup::Reset();
        AppTest::TearDown();
    }
    // Qt holds back deleteLater() objects when processEvents() is called outside a running event
    // loop, so the deferred deletes are sent by hand. The second pass handles whatever those
    // deletions queued. Without this a closed window could still be found by the next check.
    static void Settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Reports > Editing Entry > Ledger, the account from the lookup, the button with Enter.
    frmOnlineReport& OpenLedger()
    {
        mdimain& main = Main();
        EXPECT_TRUE(main.IsReachable(QStringLiteral("mnuOnLineLedger")));
        EXPECT_TRUE(main.Choose(QStringLiteral("mnuOnLineLedger")));
        Settle();
        // The checks here are EXPECT, not ASSERT, because a fatal assertion needs a function
        // returning void and this one returns the form. A failure is therefore recorded and the
        // steps carry on.
        frmOnLineEdit& d = Forms::Get<frmOnLineEdit>();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Ledger (On-Line Edit)"));
        EXPECT_TRUE(Lookup::Deliver(QStringLiteral("OnLineEdit"), { QStringLiteral("101"), QString(), {} }));
        d.cmdOnline->setFocus();
        QTest::keyClick(d.cmdOnline, Qt::Key_Return);
        Settle();
        EXPECT_TRUE(Forms::IsLoaded<frmOnlineReport>());
        return Forms::Get<frmOnlineReport>();
    }
    // Finds the first line of a type, starting at 1 to pass the heading row. Cell text is trimmed,
    // so a padded type still matches. Gives -1 when there is none; callers should look the row up
    // again after the grid is rebuilt.
    static int RowOf(const frmOnlineReport& f, const QString& type)
    {
        for (int r = 1; r < f.MSHFlexGrid1->Rows(); ++r)
            if (f.MSHFlexGrid1->TextMatrix(r, 1).trimmed() == type)
                return r;
        return -1;
    }
    // Null when no subwindow is active, which is why callers assert or compare before using it.
    QWidget* Active()
    {
        return Main().Area()->activeSubWindow() ? Main().Area()->activeSubWindow()->widget() : nullptr;
    }
};

// Each type opens its entry window under its kind and in its place; a type with trailing blanks
// still does; a placeholder line opens nothing but takes the tag.
TEST_F(EditingEntryRoad, EachLineOpensItsDocumentsWindow)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    Main().ApplyCompanyMenus();
    frmOnlineReport& f = OpenLedger();
    // The heading row, the receipt and the nine posted lines: 1 + 1 + 9.
    ASSERT_EQ(f.MSHFlexGrid1->Rows(), 11);
    struct Case {
        const char* Type;
        const char* Window;
        // Pointer to the parameter that tells apart the uses of one window, such as the four cash
        // and bank books. Null for the journal, where no kind is checked.
        QString FormParameters::*Kind;
        const char* KindValue;
        int Offset;
    };
    using FP = FormParameters;
    const Case cases[] = {
        { "CIR", "frmCashBankEntry", &FP::CashBankBook, "CashReceipts", 0 },
        { "CEP", "frmCashBankEntry", &FP::CashBankBook, "CashPayments", 0 },
        { "BSB", "frmCashBankEntry", &FP::CashBankBook, "SlipBook", 0 },
        { "BCB", "frmCashBankEntry", &FP::CashBankBook, "ChequeBook", 0 },
        { "SAL", "frmSaleEntry", &FP::SaleEntryKind, "Credit", 150 },
        { "RSL", "frmSaleEntry", &FP::SaleEntryKind, "ReturnSales", 150 },
        { "PUR", "frmPurchaseEntry", &FP::PurchaseEntryKind, "Pur", 150 },
        { "RPR", "frmPurchaseEntry", &FP::PurchaseEntryKind, "ReturnPurchase", 150 },
        { "GPR", "frmPurchaseEntry", &FP::PurchaseEntryKind, "GenPur", 0 },
        { "JOU", "frmJournalEntry", nullptr, "", 0 },
        { "GPR  ", "frmPurchaseEntry", &FP::PurchaseEntryKind, "GenPur", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        const QString type = QString::fromLatin1(c.Type);
        const int row = RowOf(f, type.trimmed());
        ASSERT_GT(row, 0);
        // Changes nothing for the first ten cases. For the last it writes the trailing blanks into
        // the cell, after the row was found by the trimmed type.
        f.MSHFlexGrid1->SetTextMatrix(row, 1, type);
        f.MSHFlexGrid1->SetCurrentCell(row, 4);
        f.MSHFlexGrid1->setFocus();
        QTest::keyClick(f.MSHFlexGrid1, Qt::Key_Return);
        Settle();
        QWidget* entry = Active();
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->objectName(), QString::fromLatin1(c.Window));
        if (c.Kind) {
            EXPECT_EQ(State().Params.*(c.Kind), QString::fromLatin1(c.KindValue));
        }
        const QSize client = Main().Area()->viewport()->size();
        // Centred in the client area, then moved up and left by the offset. A sale sits 150 twips
        // off centre on both axes, a receipt exactly in the centre.
        EXPECT_EQ(FrameOf(entry)->pos(),
            QPoint(client.width() / 2 - entry->width() / 2 - Twips(c.Offset),
                client.height() / 2 - entry->height() / 2 - Twips(c.Offset)));
        EXPECT_EQ(f.Tag, type == QStringLiteral("CIR") ? QStringLiteral("1") : QStringLiteral("7"));
        // The parameter must be empty again by now, so that a window opened later by another road
        // does not see it.
        EXPECT_EQ(State().Params.OpenedFromOnLineReport, QString());
        FrameOf(entry)->close();
        Settle();
        // Back on the grid, built again.
        EXPECT_EQ(Active(), &f);
        EXPECT_EQ(QApplication::focusWidget(), f.MSHFlexGrid1);
    }

    // Only the grid cells change, not the ledger. The serial becomes 99 because the tag already
    // holds 7 from the last case, so a tag that was not updated would show.
    const int row = RowOf(f, QStringLiteral("JOU"));
    f.MSHFlexGrid1->SetTextMatrix(row, 1, QStringLiteral("ZZZ"));
    f.MSHFlexGrid1->SetTextMatrix(row, 2, QStringLiteral("99"));
    f.MSHFlexGrid1->SetCurrentCell(row, 4);
    QTest::keyClick(f.MSHFlexGrid1, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Active(), &f);
    EXPECT_EQ(f.Tag, QStringLiteral("99"));
    EXPECT_EQ(Main().Area()->subWindowList().size(), 2); // the selection window and the grid
}

// A receipt opened from the grid, changed and updated there: closing it shows the change in the
// grid and its totals, with the keys on the grid; with "Read" access it opens all the same.
TEST_F(EditingEntryRoad, AVoucherChangedThereShowsOnReturn)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    Main().ApplyCompanyMenus();
    frmOnlineReport& f = OpenLedger();
    EXPECT_EQ(f.txtDebitTot->text(), QStringLiteral("90.00"));
    EXPECT_EQ(f.txtCreditTot->text(), QStringLiteral("100.00"));
    const int row = RowOf(f, QStringLiteral("CIR"));
    f.MSHFlexGrid1->SetCurrentCell(row, 4);
    QTest::keyClick(f.MSHFlexGrid1, Qt::Key_Return);
    Settle();
    ASSERT_TRUE(Forms::IsLoaded<frmCashBankEntry>());
    frmCashBankEntry& cash = Forms::Get<frmCashBankEntry>();
    EXPECT_EQ(cash.txtSrNo->text(), QStringLiteral("1"));
    cash.txtAmount->setText(QStringLiteral("250.00"));
    // The answer is queued before the click, because a question raised by the click is asked while
    // click() is still running.
    dialogs->Answer(MsgResult::Yes);
    cash.cmd()[MasterFormProtocol::Update]->click();
    Settle();
    cash.cmdExit()->click();
    Settle();
    EXPECT_EQ(Active(), &f);
    EXPECT_EQ(QApplication::focusWidget(), f.MSHFlexGrid1);
    // The row is looked up afresh, as the grid was rebuilt on return. The balance is debit less
    // credit, 90.00 - 250.00 = -160.00, hence the credit side.
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(RowOf(f, QStringLiteral("CIR")), 7), QStringLiteral("250.00"));
    EXPECT_EQ(f.txtCreditTot->text(), QStringLiteral("250.00"));
    EXPECT_EQ(f.txtBalance->text(), QStringLiteral("-160.00"));
    EXPECT_EQ(f.lbBalanceDrCr->text(), QStringLiteral("Credit"));

    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Read);
    // No cell is chosen again, so this also needs the rebuilt grid to have kept its current row on
    // the receipt.
    QTest::keyClick(f.MSHFlexGrid1, Qt::Key_Return);
    Settle();
    ASSERT_TRUE(Forms::IsLoaded<frmCashBankEntry>());
    EXPECT_EQ(Forms::Get<frmCashBankEntry>().txtAmount->text(), QStringLiteral("250.00"));
}

// Reports > Editing Entry > Trial Balance: every account as on the To date; Enter opens the
// account's ledger.
TEST_F(EditingEntryRoad, TheTrialBalanceOpensAnAccountsLedger)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.IsReachable(QStringLiteral("mnuOnLineTrialBalance")));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuOnLineTrialBalance")));
    Settle();
    frmOnLineEdit& d = Forms::Get<frmOnLineEdit>();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Trial-Balance (On-Line Edit)"));
    d.cmdOnline->setFocus();
    QTest::keyClick(d.cmdOnline, Qt::Key_Return);
    Settle();
    ASSERT_TRUE(Forms::IsLoaded<frmOnLineTrialBalance>());
    frmOnLineTrialBalance& t = Forms::Get<frmOnLineTrialBalance>();
    EXPECT_EQ(Active(), &t);
    // One row per account once the heading row is taken off.
    EXPECT_EQ(t.MSHFlexGrid1->Rows() - 1,
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster")).ToInt());
    const QSize client = main.Area()->viewport()->size();
    // The left edge works out to half of 300, so 150 twips remain on each side; the top is at 200
    // and the height leaves another 200 below.
    EXPECT_EQ(FrameOf(&t)->geometry(),
        QRect((client.width() - (client.width() - Twips(300))) / 2, Twips(200), client.width() - Twips(300),
            client.height() - Twips(400)));
    // Enter acts on the current row, so the account's row must be made current first. The 11 rows
    // expected below confirm that the ledger opened is the seeded account's.
    for (int r = 1; r < t.MSHFlexGrid1->Rows(); ++r)
        if (t.MSHFlexGrid1->TextMatrix(r, 1) == QStringLiteral("101"))
            t.MSHFlexGrid1->SetCurrentCell(r, 2);
    QTest::keyClick(t.MSHFlexGrid1, Qt::Key_Return);
    Settle();
    ASSERT_TRUE(Forms::IsLoaded<frmOnlineReport>());
    EXPECT_EQ(Active(), &Forms::Get<frmOnlineReport>());
    EXPECT_EQ(Forms::Get<frmOnlineReport>().MSHFlexGrid1->Rows(), 11);
    // The whole road must run without a single message box; any that appeared is printed with the
    // failure.
    EXPECT_TRUE(dialogs->History().empty()) << dialogs->Texts().join(u'|').toStdString();
}

} // namespace
