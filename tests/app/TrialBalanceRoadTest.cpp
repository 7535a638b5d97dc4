/*
 * Drives the trial balance window from its menu entry to the text of its printed previews, once
 * for each of two access levels. The fixture loads the books and clears open previews around each
 * test. Each pass of the loop sets the company rights, opens the window, takes both report layouts
 * and unloads the forms before the next pass.
 */
#include "AppTestSupport.h"
#include "TestFolders.h"

#include "Previews.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "finalaccounts/RegisterFinalAccountsWindows.h"
#include "finalaccounts/frmTrialBalanceReport.h"
#include "platform/DataCombo.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace {

class TrialBalanceRoad : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Previews::CloseAll();
        RegisterFinalAccountsWindows();
        LoadData(Db(), QStringLiteral("finalaccounts/books.sql"));
    }
    void TearDown() override
    {
        Previews::CloseAll();
        AppTest::TearDown();
    }
};

// Reports > Transactions Reports > TrialBalance: the window opens centred and previews the year's
// trial balance in portrait and two-sided, with "Read" access too.
TEST_F(TrialBalanceRoad, TheMenuOpensTheWindowAndItsReportsBalance)
{
    for (const CompanyRights::Level access : { CompanyRights::Level::Write, CompanyRights::Level::Read }) {
        SCOPED_TRACE(CompanyRights::Name(access).toStdString());
        SetCompany(QStringLiteral("LOTREGISTER"), access);
        mdimain& main = Main();
        main.ApplyCompanyMenus();
        // A failed ASSERT leaves the test body at once, so a failure under Write also skips the
        // Read pass.
        ASSERT_TRUE(main.IsReachable(QStringLiteral("mnuTrialBalance")));
        ASSERT_TRUE(main.Choose(QStringLiteral("mnuTrialBalance")));
        QWidget* w = main.Area()->activeSubWindow() ? main.Area()->activeSubWindow()->widget() : nullptr;
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Trial Balance Report"));
        const QSize client = main.Area()->viewport()->size();
        // Each half is truncated by itself: a client width of 1000 and a window width of 401 give
        // 500 - 200 = 300, where halving the difference would give 299.
        EXPECT_EQ(FrameOf(w)->pos(),
            QPoint(client.width() / 2 - w->width() / 2, client.height() / 2 - w->height() / 2));

        auto& f = Forms::Get<frmTrialBalanceReport>();
        f.cmdReport->click();
        QString text = Previews::Text();
        // Closed before the second report, so that the text read next comes from that one alone.
        Previews::CloseAll();
        EXPECT_TRUE(text.contains(
            QStringLiteral("report footer: Grand Total | 50500.00 | 50500.00 | 57500.00 | 57500.00")))
            << text.toStdString();
        f.optTFormatYes->setChecked(true);
        f.cmdReport->click();
        text = Previews::Text();
        Previews::CloseAll();
        // Closing stock and the profit and loss account stay out of the two sides.
        EXPECT_TRUE(text.contains(QStringLiteral("report footer: Total | 32500.00 | Total | 55500.00")))
            << text.toStdString();
        // Checked after both reports, so a message raised by either fails the pass.
        EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
        Forms::UnloadAllForms();
        // Deletions put off with deleteLater run here, as the test returns to no event loop
        // between passes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
