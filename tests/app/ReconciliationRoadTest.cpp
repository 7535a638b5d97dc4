/*
 * Drives a bank reconciliation through the program's own windows, from the menu choice to the
 * statement preview, and checks the database after it. The fixture posts one bank slip; the test
 * then walks the same path twice over that posting, first as Administrator and then as Read. The
 * account picked in the selection window decides what the reconciliation window lists, and the
 * date typed there goes to tbl_TrnMan. Both rounds share one database and main window, so each
 * must close its windows, delete its preview and undo its date before the next starts.
 */
#include "AppTestSupport.h"

#include "Waits.h"
#include "app/mdimain.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmOnLineEdit.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "report/ReportViewer.h"
#include "vouchers/RegisterVouchersWindows.h"
#include "vouchers/frmReconcillation.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

class ReconciliationRoad : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Lookup::Reset();
        // Opening a lookup shows nothing under this presenter; the test hands over the pick itself
        // through Lookup::Deliver.
        struct Silent : Lookup::Presenter {
            void Open(const QString&) override { }
        };
        Lookup::SetPresenter(std::make_unique<Silent>());
        RegisterBooksWindows();
        RegisterVouchersWindows();
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES "
                           "(105, 'STATE BANK OF INDIA', '2500', 0), (110, 'AMBICA MILLS', '6500', 0)"));
        auto row = [](int64_t acc, int64_t ref, Money dr, Money cr) {
            LedgerRows::Row r;
            r.SrNo = 1;
            r.Type = LedgerRows::Types::BankSlip;
            r.Date = QDate(2026, 5, 2);
            r.AccCode = acc;
            r.RefAccCode = ref;
            r.Damt = dr;
            r.Camt = cr;
            r.ChqDdNo = QStringLiteral("1234");
            return r;
        };
        // The two sides of one slip, each naming the other as its reference: 110 is credited 900
        // and the bank, 105, debited 900, so the document balances.
        LedgerRows::PostDocument(
            Db(), { row(110, 105, Money(), Money::Rupees(900)), row(105, 110, Money::Rupees(900), Money()) });
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body before its own clean-up, so a preview still open is
        // deleted here.
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        Lookup::Reset();
        AppTest::TearDown();
    }
};

// From Analysis a user picks the bank account and the period, dates a posting from the keyboard
// and previews the statement; a "Read" user looks and prints but stores no date.
TEST_F(ReconciliationRoad, FromTheMenuToADatedPostingAndTheStatement)
{
    for (const CompanyRights::Level access :
        { CompanyRights::Level::Administrator, CompanyRights::Level::Read }) {
        SCOPED_TRACE(CompanyRights::Name(access).toStdString());
        const bool read = access == CompanyRights::Level::Read;
        SetCompany(QStringLiteral("LOTREGISTER"), access);
        mdimain& main = Main();
        main.ApplyCompanyMenus();
        main.activateWindow(); // after the preview of the round before
        ASSERT_TRUE(Wait::Active(&main));
        ASSERT_TRUE(main.Choose(QStringLiteral("mnuAnalysisArray(1100)")));
        ASSERT_TRUE(Forms::IsLoaded<frmOnLineEdit>());
        QApplication::processEvents();
        frmOnLineEdit& selection = Forms::Get<frmOnLineEdit>();
        EXPECT_EQ(selection.windowTitle(), QStringLiteral("Reconcillation"));
        EXPECT_EQ(QApplication::focusWidget(), selection.cmdSelectParty);
        // The account button is checked for focus but not clicked; the bank's code, 105, is
        // delivered as if picked from its list.
        ASSERT_TRUE(Lookup::Deliver(QStringLiteral("OnLineEdit"), { QStringLiteral("105"), QString(), {} }));
        selection.cmdOnline->click();
        ASSERT_TRUE(Forms::IsLoaded<frmReconcillation>());
        frmReconcillation& rec = Forms::Get<frmReconcillation>();
        QApplication::processEvents();
        // Nearly the whole client area, 200 twips from the top, centred across.
        const QSize client = main.Area()->viewport()->size();
        const QRect frame = FrameOf(&rec)->geometry();
        EXPECT_EQ(frame.top(), Twips(200));
        // With the top at 200 twips, taking 400 off the height leaves about 200 below as well.
        EXPECT_EQ(frame.height(), client.height() - Twips(400));
        EXPECT_EQ(frame.width(), client.width() - Twips(300));
        EXPECT_EQ(frame.left(), (client.width() - frame.width()) / 2);
        // Row 0 is the heading and row 1 the bank's side of the slip; column 8 there names the
        // opposite account, 110, not the bank.
        ASSERT_EQ(rec.MSHFlexGrid1->Rows(), 2);
        EXPECT_EQ(main.Area()->activeSubWindow(), FrameOf(&rec));
        EXPECT_EQ(QApplication::focusWidget(), rec.dtGridDt->CheckBox());
        EXPECT_EQ(rec.MSHFlexGrid1->TextMatrix(1, 8), QStringLiteral("AMBICA MILLS"));

        // Space ticks the box before the date is typed. The digits go in day first, so 04052026 is
        // 4 May 2026, two days after the slip, and Return enters it.
        QTest::keyClick(rec.dtGridDt->CheckBox(), Qt::Key_Space);
        QTest::keyClicks(rec.dtGridDt->Editor(), QStringLiteral("04052026"));
        QTest::keyClick(rec.dtGridDt->Editor(), Qt::Key_Return);
        const Value stored
            = Db().Scalar(QStringLiteral("SELECT ReconciledDate FROM tbl_TrnMan WHERE AccCode = 105 "
                                         "AND Type = 'BSB'"));
        if (read) {
            EXPECT_TRUE(stored.IsNull());
            EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Not Allowed With Read Only Access..."));
        } else {
            EXPECT_EQ(stored.ToDate(), QDate(2026, 5, 4));
        }
        rec.cmdReport->click();
        EXPECT_EQ(ReportViewer::OpenPreviews().size(), 1);
        // A preview left open would make the next round count two.
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        {
            // Without this the date stored by the Administrator round would still be there when
            // the Read round expects NULL. The inner braces end the unguarded spell right after
            // the UPDATE.
            UnguardedWrites reset(Db()); // the next round starts unreconciled, whatever the access
            Db().Execute(QStringLiteral("UPDATE tbl_TrnMan SET Reconciled = 0, ReconciledDate = NULL"));
        }
        dialogs->Clear();
        selection.cmdExit->click();
        rec.cmdExit->click();
        // Windows closed through deleteLater are destroyed now, so the next round does not meet
        // the old ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(State().Params.OnLineMode, QString());
    }
}

} // namespace
