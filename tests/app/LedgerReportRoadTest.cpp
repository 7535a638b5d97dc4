/*
 * Drives the main window by keys, menu choices and button clicks, and checks the text of the
 * previews that come out. The fixture seeds one party, one cash receipt and one journal voucher.
 * The test then reaches the same report form class by three roads, as ledger, cash book and
 * journal reports, telling them apart by window title. Each road takes its own reference to the
 * form, because the form of the previous road may be gone by then.
 */
#include "AppTestSupport.h"
#include "Previews.h"

#include "Waits.h"
#include "app/mdimain.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmDataEntryReports.h"
#include "common/FormHelpers.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "vouchers/RegisterVouchersWindows.h"
#include "vouchers/frmJournalEntry.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

class LedgerReportRoad : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterBooksWindows();
        RegisterVouchersWindows();
        // Amounts are stored in ten-thousandths: 10000000 is read back below as 1000.00. Both
        // vouchers are entered from two sides that balance, so account 103 is credited with what
        // account 1 is debited in CIR 1. The doubled quote is SQL for the single one in the name.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (103, 'D''SOUZA TEXTILES', "
            "'CASH', 0);"
            "INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES ('ZZZ', NULL, 103, 0, 0);"
            "INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt) VALUES"
            " ('CIR', 1, '2026-04-05', 1, 103, 10000000, 0), ('CIR', 1, '2026-04-05', 103, 1, 0, 10000000);"
            "INSERT INTO tbl_JournalMan (SrNo, Date, MainCode, DbAmts, CrAmts) VALUES (1, '2026-04-09', 103, "
            "1000000, 0);"
            "INSERT INTO tbl_JournalTrn (SrNo, RowNo, AccCode, Damt, Camt) VALUES (1, 1, 1, 0, 1000000);"));
        SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
        Main().ApplyCompanyMenus();
        Main().activateWindow();
        // Without an active window QApplication::focusWidget() is null, and the test sends keys to
        // it. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(Wait::Active(&Main()));
    }
    void TearDown() override
    {
        // Also closes the journal preview, which the test leaves open, and whatever remains when
        // an ASSERT ends it early.
        Previews::CloseAll();
        AppTest::TearDown();
    }
};

// Ctrl+L, the first letters of a party, Down into the list, Space to tick and Alt+R: the party's
// ledger; then the cash book from the menu, and the journal window's Reports over its period.
TEST_F(LedgerReportRoad, LedgerCashBookAndJournalFromTheKeyboardAndTheMenus)
{
    QTest::keyClick(&Main(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(Forms::IsLoaded<frmDataEntryReports>());
    frmDataEntryReports& ledger = Forms::Get<frmDataEntryReports>();
    QApplication::processEvents();
    EXPECT_EQ(ledger.windowTitle(), QStringLiteral("Ledger Reports"));
    EXPECT_EQ(static_cast<QWidget*>(Main().Area()->activeSubWindow()), FrameOf(&ledger));
    ASSERT_EQ(QApplication::focusWidget(), ledger.txt1);
    QTest::keyClicks(ledger.txt1, QStringLiteral("d'"));
    QTest::keyClick(ledger.txt1, Qt::Key_Down);
    // The focus is asked for again at each key, since Down has moved it from the text box to the
    // list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    // An access key clicks a button through a short timer, so the report is not there as soon as
    // keyClick returns.
    WaitForAccessKeyClicks();
    const QString text = Previews::Text();
    EXPECT_TRUE(text.contains(QStringLiteral("group header Account: D'SOUZA TEXTILES")))
        << text.toStdString();
    // With an opening balance of 0, the single credit of 1000.00 leaves a balance of 1000.00 Cr.
    EXPECT_TRUE(
        text.contains(QStringLiteral("detail: 05/04/2026, Sunday | CASH | CIR 1 | 1000.00 | 1000.00 Cr")));
    Previews::CloseAll();

    // The cash book opens the window afresh under its own kind.
    ASSERT_TRUE(Main().Choose(QStringLiteral("mnuCashEntryReport")));
    // processEvents() alone may leave a deleteLater() pending, so the deletion is forced before
    // the form is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmDataEntryReports& cash = Forms::Get<frmDataEntryReports>();
    QApplication::processEvents();
    EXPECT_EQ(cash.windowTitle(), QStringLiteral("Cash Book Reports"));
    cash.cmdReport->click();
    EXPECT_TRUE(Previews::Text().contains(QStringLiteral("group header Account: CASH")))
        << Previews::Text().toStdString();
    Previews::CloseAll();

    ASSERT_TRUE(Main().Choose(QStringLiteral("mnuJournalEntry")));
    frmJournalEntry& journal = Forms::Get<frmJournalEntry>();
    QApplication::processEvents();
    journal.Protocol().cmd[MasterFormProtocol::Reports]->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmDataEntryReports& journals = Forms::Get<frmDataEntryReports>();
    QApplication::processEvents();
    EXPECT_EQ(journals.windowTitle(), QStringLiteral("Journal Reports"));
    journals.cmdReport->click();
    EXPECT_TRUE(Previews::Text().contains(QStringLiteral("group header Voucher: 09/04/2026 | Vou. No. 1")))
        << Previews::Text().toStdString();
}

} // namespace
