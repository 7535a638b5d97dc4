#include "AppTestSupport.h"

#include "Waits.h"
#include "app/mdimain.h"
#include "bills/RegisterBillsWindows.h"
#include "bills/frmPurchaseEntry.h"
#include "common/FormHelpers.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace {

class PurchaseEntryOpeningTest : public AppTest { };

// F4 opens the purchase bill up and to the left of the middle; the other purchase items open
// their kinds in the middle, each asking about an unsaved bill of the kind open before.
TEST_F(PurchaseEntryOpeningTest, F4AndThePurchaseItemsOpenTheirKinds)
{
    mdimain& main = Main();
    RegisterBillsWindows();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    main.activateWindow();
    ASSERT_TRUE(Wait::Active(&main));
    const QSize client = main.Area()->viewport()->size();
    auto placed = [&](QWidget* w, int twips) {
        return FrameOf(w)->pos()
            == QPoint(client.width() / 2 - w->width() / 2 - Twips(twips),
                client.height() / 2 - w->height() / 2 - Twips(twips));
    };

    QTest::keyClick(&main, Qt::Key_F4);
    ASSERT_TRUE(Forms::IsLoaded<frmPurchaseEntry>());
    frmPurchaseEntry* credit = &Forms::Get<frmPurchaseEntry>();
    EXPECT_EQ(credit->windowTitle(), QStringLiteral("Purchase Entry"));
    EXPECT_EQ(credit->txtBookName->text(), QStringLiteral("PURCHASE A/C"));
    EXPECT_TRUE(placed(credit, 150));
    // No bill yet: New is off, so the bill number has the focus.
    EXPECT_FALSE(credit->Protocol().cmd[MasterFormProtocol::New]->isEnabled());
    EXPECT_EQ(credit->focusWidget(), credit->txtBillNo);

    struct Case {
        const char* item;
        PurchaseBill::Kind kind;
        bool cash;
        const char* caption;
        const char* focus; // "" sets none
    } cases[] = {
        { "mnuCashPurchaseEntry", PurchaseBill::Kind::Pur, true, "Purchase Entry", "txtBillNo" },
        { "mnuGeneralPurchaseEntry", PurchaseBill::Kind::GenPur, false, "General Purchase Entry",
            "cmdGetBookName" },
        { "mnuReturnPurchaseEntry", PurchaseBill::Kind::ReturnPurchase, false, "Return Purchase Entry", "" },
    };
    for (const Case& c : cases) {
        // The bill before was left blank: it goes without a question.
        dialogs->Clear();
        ASSERT_TRUE(main.Choose(QString::fromLatin1(c.item)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogs->Texts(), QStringList()) << c.item;
        frmPurchaseEntry& f = Forms::Get<frmPurchaseEntry>();
        EXPECT_EQ(f.Kind(), c.kind) << c.item;
        EXPECT_EQ(f.IsCash(), c.cash) << c.item;
        EXPECT_EQ(f.windowTitle(), QString::fromLatin1(c.caption)) << c.item;
        EXPECT_TRUE(placed(&f, 0)) << c.item;
        if (*c.focus) {
            EXPECT_EQ(
                f.focusWidget() ? f.focusWidget()->objectName() : QString(), QString::fromLatin1(c.focus))
                << c.item;
        }
    }
    frmPurchaseEntry& returns = Forms::Get<frmPurchaseEntry>();
    EXPECT_EQ(returns.lblBookExpCode->text(), QStringLiteral("Book Code :"));

    // No keeps the unsaved return bill and its kind.
    QTest::keyClicks(returns.txtBillNo, QStringLiteral("R-9"));
    dialogs->Answer(MsgResult::No);
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuCreditPurchaseEntry")));
    EXPECT_EQ(&Forms::Get<frmPurchaseEntry>(), &returns);
    EXPECT_EQ(returns.Kind(), PurchaseBill::Kind::ReturnPurchase);
    EXPECT_EQ(returns.txtBillNo->text(), QStringLiteral("R-9"));
}

} // namespace
