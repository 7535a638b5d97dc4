// The two Make Bills of the lot register out entry answer their own letters in the program's main
// window, wherever the keys are in the window: the daily one (the bill in the open company) M, the
// other company's one K.
#include "AppTestSupport.h"
#include "LotBenchCompany.h"

#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "bills/frmSaleEntry.h"
#include "common/FormHelpers.h"
#include "common/MasterFormProtocol.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

class MakeBillKeysTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
        LotBenchShape shape;
        shape.Parties = 2;
        shape.Items = 2;
        shape.Rounds = 20;
        AddLotBenchRows(Paths::CompanyDatabase(QString::fromLatin1(Folder)), shape);
    }
};

TEST_F(MakeBillKeysTest, EachMakeBillAnswersItsOwnLetterFromEveryControlOfTheDispatch)
{
    mdimain& main = Main();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuLotRegsterInvoiceDataEntries(200)")));
    QApplication::processEvents();
    auto& f = Forms::Get<frmDygIIFmt1InvoiceEntry>();
    f.Protocol().cmd[P::Refresh]->click();
    ASSERT_FALSE(f.Protocol().IsAddState());
    ASSERT_TRUE(f.cmdMakeBill->isEnabled() && f.cmdTransferUtilityToAnotherCmp->isEnabled());
    EXPECT_EQ(f.cmdMakeBill->shortcut(), QKeySequence(QStringLiteral("Alt+M")));
    EXPECT_EQ(f.cmdTransferUtilityToAnotherCmp->shortcut(), QKeySequence(QStringLiteral("Alt+K")));
    // Every control of the dispatch that takes the keys, in Tab order.
    std::vector<QPointer<QWidget>> controls;
    for (QWidget* w = f.nextInFocusChain(); w && w != &f; w = w->nextInFocusChain())
        if (f.isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            controls.emplace_back(w);
    ASSERT_GT(controls.size(), 10U);
    QStringList missed;
    for (const QPointer<QWidget>& from : controls) {
        if (!from || !from->isVisible() || !from->isEnabled())
            continue;
        const QString name = from->objectName().isEmpty() ? QString::fromLatin1(from->metaObject()->className())
                                                          : from->objectName();
        // The daily Make Bill: the job bill of the dispatch opens over it.
        main.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(&f)));
        from->setFocus(Qt::TabFocusReason);
        dialogs->Clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        WaitForAccessKeyClicks();
        QApplication::processEvents();
        const bool billed = Forms::IsLoaded<frmSaleEntry>() && Forms::Get<frmSaleEntry>().isVisible();
        if (!billed)
            missed << QStringLiteral("Alt+M from ") + name;
        dialogs->AgreeToEverything(true);
        if (Forms::IsLoaded<frmSaleEntry>())
            Forms::Unload(&Forms::Get<frmSaleEntry>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        dialogs->AgreeToEverything(false);
        // The other company's: without a billing company chosen it says so, and makes nothing.
        main.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(&f)));
        if (from)
            from->setFocus(Qt::TabFocusReason);
        dialogs->Clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
        WaitForAccessKeyClicks();
        QApplication::processEvents();
        if (!dialogs->Texts().contains(QStringLiteral("Transfer Path Not Defined...")) || Forms::IsLoaded<frmSaleEntry>())
            missed << QStringLiteral("Alt+K from ") + name;
    }
    EXPECT_TRUE(missed.isEmpty()) << missed.join(u'\n').toStdString();
}

} // namespace
