#include "AppTestSupport.h"

#include "Waits.h"
#include "app/mdimain.h"
#include "bills/RegisterBillsWindows.h"
#include "bills/frmSaleEntry.h"
#include "common/FormHelpers.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace {

class SaleEntryOpeningTest : public AppTest { };

// The job-work bill window as its menu items and hot key open it.
TEST_F(SaleEntryOpeningTest, F3OpensTheCreditBillUpAndLeftAndTheCashItemStartsItAfresh)
{
    mdimain& main = Main();
    RegisterBillsWindows();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    main.activateWindow();
    ASSERT_TRUE(Wait::Active(&main));

    QTest::keyClick(&main, Qt::Key_F3);
    ASSERT_TRUE(Forms::IsLoaded<frmSaleEntry>());
    frmSaleEntry* credit = &Forms::Get<frmSaleEntry>();
    EXPECT_EQ(credit->windowTitle(), QStringLiteral("Jobworks Entry (Credit)"));
    const QSize client = main.Area()->viewport()->size();
    EXPECT_EQ(FrameOf(credit)->pos(),
        QPoint(client.width() / 2 - credit->width() / 2 - Twips(150),
            client.height() / 2 - credit->height() / 2 - Twips(150)));
    // No bill yet: New is off, so the bill number has the focus.
    EXPECT_FALSE(credit->Protocol().cmd[MasterFormProtocol::New]->isEnabled());
    EXPECT_EQ(credit->focusWidget(), credit->txtBillNo);

    // The cash item needs the other variant: the bill typed into is asked about, then a fresh
    // window.
    QTest::keyClicks(credit->txtBillNo, QStringLiteral("7"));
    dialogs->Answer(MsgResult::Yes);
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuCashSalesEntry")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"));
    frmSaleEntry& cash = Forms::Get<frmSaleEntry>();
    EXPECT_EQ(cash.Kind(), SaleBill::Kind::Cash);
    EXPECT_EQ(cash.windowTitle(), QStringLiteral("Jobworks Entry (Cash)"));
    EXPECT_EQ(cash.txtPartyCode->text(), QStringLiteral("1"));
    EXPECT_EQ(cash.txtPartyName->text(), QStringLiteral("CASH"));

    // Answering No keeps the unsaved bill and its variant.
    QTest::keyClicks(cash.txtBillNo, QStringLiteral("8"));
    dialogs->Answer(MsgResult::No);
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuCreditSalesEntry")));
    EXPECT_EQ(&Forms::Get<frmSaleEntry>(), &cash);
    EXPECT_EQ(cash.Kind(), SaleBill::Kind::Cash);
}

} // namespace
