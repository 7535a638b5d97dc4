/*
 * Opens nearly everything the program can show, changes company with it all still open, and checks
 * what is left. The fixture first stores one ledger and one cash receipt, so the drill-downs have
 * rows to land on. Windows are opened in two passes, by menu item and then by registered name, and
 * the drill-downs follow through Enter on grid cells. Queued events and deletions are flushed
 * between steps, so a window that dies does so at the step that caused it.
 */
#include "AppTestSupport.h"

#include "app/CompanyClosing.h"
#include "app/MenuDispatch.h"
#include "app/MenuTable.h"
#include "app/RegisterWindows.h"
#include "app/frmCompanyMaster.h"
#include "app/mdimain.h"
#include "books/frmOnlineReport.h"
#include "common/FormHelpers.h"
#include "common/frmSearchPanel.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "finalaccounts/frmBalanceSheetReport.h"
#include "finalaccounts/frmBalansheetPreview.h"
#include "platform/FlexGrid.h"
#include "vouchers/CashBankVoucher.h"
#include "vouchers/frmCashBankEntry.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

class ChangeCompanyRoad : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
        // The ledger goes in by plain SQL, so its placeholder row is added separately below,
        // before the voucher that refers to code 101 is saved.
        Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, "
                                    "'AMBICA MILLS', 'SUND', 0)"));
        LedgerRows::AddPlaceholder(Db(), 101);
        CashBankVoucher v(CashBankBook::CashReceipts());
        v.Date = QDate(2026, 5, 1);
        v.FirstCode = 101;
        v.SecondCode = 1;
        v.Amount = Money::Rupees(100);
        v.SaveNew(Db());
    }
    static void Settle()
    {
        QApplication::processEvents();
        // processEvents does not deliver deferred deletes, so widgets released with deleteLater
        // would outlive the step without this call. The second processEvents handles whatever the
        // deletions queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Enter on the first cell of the grid that shows the text.
    static bool EnterOnText(FlexGrid* g, const QString& text)
    {
        // Starts at row 1, so a match in row 0 is never entered. The grid is not touched after the
        // key press, because Enter may close the window that owns it.
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (g->TextMatrix(r, c) == text) {
                    g->setFocus();
                    g->SetCurrentCell(r, c);
                    QTest::keyClick(g, Qt::Key_Return);
                    Settle();
                    return true;
                }
        return false;
    }
};

// Every window a menu or a name opens, left open together with the drill-downs (a voucher from
// the search panel, a ledger from the balance sheet's preview, which take each other along when
// they close): the change of company closes them all and shows the company list. Built with the
// sanitizers, a window touched after it is gone fails here.
TEST_F(ChangeCompanyRoad, EveryWindowOpenThenChangeCompany)
{
    mdimain& main = Main();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    main.ApplyCompanyMenus();
    dialogs->AgreeToEverything(true);
    // Held in an optional so that it can be ended by hand: it must span both opening passes and
    // the change of company.
    std::optional<ModalsCancelled> cancelled(std::in_place);
    for (const MenuItemDef& item : MenuTable()) {
        if (item.Action != MenuActionKind::OpenWindow || item.StoredUnavailable || item.Target.isEmpty())
            continue;
        // The company name switches per item, so after the loop it is whatever the last item
        // needed; it is set back to LOTREGISTER before the second pass.
        SetCompany(item.LotRegisterOnly ? QStringLiteral("LOTREGISTER") : QString(),
            CompanyRights::Level::Administrator);
        GuardUi(item.Control, [&] { MenuDispatch::Run(item, DispatchOrigin::ShortcutList); });
        Settle();
    }
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    for (const QString& name : Forms::FactoryNames()) {
        GuardUi(name, [&] {
            // A window still visible from the menu pass is left as it is; a name that yields no
            // window is skipped.
            if (QWidget* form = Forms::GetByName(name); form && !form->isVisible())
                ShowChild(form);
        });
        Settle();
    }

    // The drill-downs, opened last so that nothing above replaces them.
    QTest::keyClick(&main, Qt::Key_F11);
    Settle();
    ASSERT_TRUE(Forms::IsLoaded<frmSearchPanel>());
    ShowChild(&Forms::Get<frmSearchPanel>());
    ASSERT_TRUE(EnterOnText(Forms::Get<frmSearchPanel>().MSHFlexGrid1, QStringLiteral("CIR")));
    EXPECT_TRUE(Forms::IsLoaded<frmCashBankEntry>());
    auto& balance = Forms::Get<frmBalanceSheetReport>();
    ShowChild(&balance);
    balance.cmdEditing->click();
    Settle();
    ASSERT_TRUE(Forms::IsLoaded<frmBalansheetPreview>());
    ASSERT_TRUE(EnterOnText(Forms::Get<frmBalansheetPreview>().MSHFlexGrid1, QStringLiteral("CASH")));
    ASSERT_TRUE(Forms::IsLoaded<frmOnlineReport>());
    EXPECT_EQ(Forms::Get<frmOnlineReport>().Kind(), QStringLiteral("BalanceToLedger"));
    // Guards against an empty pass: if the loops opened only a few windows, the checks after the
    // change would prove little.
    const size_t open = Forms::Loaded().size();
    EXPECT_GT(open, 100U);

    CompanyClosing::ChangeCompany();
    Settle();
    cancelled.reset();
    EXPECT_FALSE(State().CompanyConnection.IsOpen());
    ASSERT_TRUE(Forms::IsLoaded<frmCompanyMaster>());
    // Other windows may stay loaded as long as they are hidden; the three drill-downs below must
    // be unloaded altogether.
    for (QWidget* w : Forms::Loaded())
        EXPECT_TRUE(w == &main || w == &Forms::Get<frmCompanyMaster>() || !w->isVisible())
            << w->metaObject()->className();
    EXPECT_FALSE(Forms::IsLoaded<frmOnlineReport>());
    EXPECT_FALSE(Forms::IsLoaded<frmBalansheetPreview>());
    EXPECT_FALSE(Forms::IsLoaded<frmCashBankEntry>());
}

} // namespace
