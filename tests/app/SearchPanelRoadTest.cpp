#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "app/frmLogo.h"
#include "app/mdimain.h"
#include "common/DrillDown.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/frmSearchPanel.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "vouchers/CashBankVoucher.h"
#include "vouchers/JournalVoucher.h"
#include "vouchers/frmCashBankEntry.h"
#include "vouchers/frmJournalEntry.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

// Stands for an entry window whose drill-down side is not built yet: it never takes the flag.
class frmPurchaseEntry : public QWidget {
public:
    frmPurchaseEntry() { setObjectName(QStringLiteral("frmPurchaseEntry")); }
};

class SearchPanelRoad : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Lookup::Reset();
        RegisterWindows();
        Forms::RegisterFactory(QStringLiteral("frmPurchaseEntry"),
            [] { return static_cast<QWidget*>(&Forms::Get<frmPurchaseEntry>()); });
        Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, "
                                    "'AMBICA MILLS', 'SUND', 0)"));
        LedgerRows::AddPlaceholder(Db(), 101);
        for (int i = 1; i <= 3; ++i) {
            CashBankVoucher v(CashBankBook::CashReceipts());
            v.Date = QDate(2026, 5, i);
            v.FirstCode = 101;
            v.SecondCode = 1;
            v.Amount = Money::Rupees(100 * i);
            v.SaveNew(Db());
        }
        for (int i = 1; i <= 2; ++i) {
            JournalVoucher j;
            j.Date = QDate(2026, 7, i);
            j.MainCode = 101;
            j.DbAmts = Money::Rupees(50 * i);
            JournalVoucher::Line line;
            line.AccCode = 2;
            line.Camt = j.DbAmts;
            j.Lines.push_back(line);
            j.SaveNew(Db());
        }
        // Serial 2, as a journal voucher's: the journal must not take it as its own.
        LedgerRows::Row dr, cr;
        dr.SrNo = cr.SrNo = 2;
        dr.Type = cr.Type = LedgerRows::Types::Purchase;
        dr.Date = cr.Date = QDate(2026, 6, 1);
        dr.AccCode = cr.RefAccCode = 3;
        cr.AccCode = dr.RefAccCode = 101;
        dr.Damt = cr.Camt = Money::Rupees(900);
        LedgerRows::PostDocument(Db(), { dr, cr });
    }
    void TearDown() override
    {
        Lookup::Reset();
        AppTest::TearDown();
    }
    static void Settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Enter on the row of that type and serial on the account.
    static void EnterOn(frmSearchPanel& p, const QString& type, const QString& serial)
    {
        FlexGrid* g = p.MSHFlexGrid1;
        int row = -1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 2) == type && g->TextMatrix(r, 1) == serial
                && g->TextMatrix(r, 4) == QStringLiteral("AMBICA MILLS"))
                row = r;
        ASSERT_GT(row, 0);
        g->setFocus();
        g->SetCurrentCell(row, 4);
        QTest::keyClick(g, Qt::Key_Return);
        Settle();
    }
    frmSearchPanel& PressF11()
    {
        QTest::keyClick(&Main(), Qt::Key_F11);
        Settle();
        EXPECT_TRUE(Forms::IsLoaded<frmSearchPanel>());
        return Forms::Get<frmSearchPanel>();
    }
};

// F11 opens the panel over every ledger row of the year, sized to the client area and centred.
TEST_F(SearchPanelRoad, F11OpensThePanelOverEveryLedgerRow)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    Main().ApplyCompanyMenus();
    frmSearchPanel& p = PressF11();
    QWidget* frame = FrameOf(&p);
    const QSize client = Main().findChild<QMdiArea*>()->viewport()->size();
    EXPECT_EQ(frame->size(), client - QSize(Twips(300), Twips(400)));
    EXPECT_EQ(frame->pos(), QPoint(client.width() / 2 - p.width() / 2, client.height() / 2 - p.height() / 2));
    const int rows = int(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan")).ToInt());
    EXPECT_EQ(p.MSHFlexGrid1->Rows(), 1 + rows);
    EXPECT_EQ(Main().findChild<QMdiArea*>()->activeSubWindow(), frame);
}

// An open receipt with unsaved typing is asked about first: No keeps it as it was and opens
// nothing; Yes opens the chosen receipt. With "Read" access the receipt opens all the same.
TEST_F(SearchPanelRoad, AnUnsavedVoucherIsAskedAboutFirst)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    Main().ApplyCompanyMenus();
    ASSERT_TRUE(Main().Choose(QStringLiteral("mnuCashReceipts")));
    Settle();
    auto* cash = &Forms::Get<frmCashBankEntry>();
    cash->cmd()[MasterFormProtocol::New]->click();
    cash->txtAmount->setFocus();
    QTest::keyClicks(cash->txtAmount, QStringLiteral("75"));

    frmSearchPanel& p = PressF11();
    EnterOn(p, QStringLiteral("CIR"), QStringLiteral("2")); // unanswered: No
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
    ASSERT_TRUE(Forms::IsLoaded<frmCashBankEntry>());
    EXPECT_EQ(&Forms::Get<frmCashBankEntry>(), cash);
    EXPECT_EQ(cash->txtAmount->text(), QStringLiteral("75")); // as typed, the keys back in it
    EXPECT_EQ(State().Params.OpenedFromSearchPanel, QString());

    dialogs->Answer(MsgResult::Yes);
    ShowChild(&p);
    EnterOn(p, QStringLiteral("CIR"), QStringLiteral("2"));
    ASSERT_TRUE(Forms::IsLoaded<frmCashBankEntry>());
    cash = &Forms::Get<frmCashBankEntry>();
    EXPECT_EQ(cash->Book().Name, QStringLiteral("CashReceipts"));
    EXPECT_EQ(cash->txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(cash->txtAmount->text(), QStringLiteral("200.00"));
    EXPECT_EQ(State().Params.OpenedFromSearchPanel, QString());

    // Closing the voucher comes back to the panel, which lists again.
    Db().Execute(QStringLiteral("DELETE FROM tbl_TrnMan WHERE Type = 'PUR'"));
    cash->cmdExit()->click();
    Settle();
    EXPECT_EQ(Main().findChild<QMdiArea*>()->activeSubWindow(), FrameOf(&p));
    EXPECT_EQ(p.MSHFlexGrid1->Rows(),
        1 + int(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan")).ToInt()));

    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Read);
    EnterOn(p, QStringLiteral("CIR"), QStringLiteral("3"));
    ASSERT_TRUE(Forms::IsLoaded<frmCashBankEntry>());
    EXPECT_EQ(Forms::Get<frmCashBankEntry>().txtSrNo->text(), QStringLiteral("3"));
}

// With the shortcut list open beneath, closing a voucher opened from the panel still comes back
// to the panel, the window used before it.
TEST_F(SearchPanelRoad, ClosingTheVoucherReturnsToThePanelNotTheShortcutList)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    Main().ApplyCompanyMenus();
    ShowChild(&Forms::Get<frmLogo>());
    Settle();
    frmSearchPanel& p = PressF11();
    EnterOn(p, QStringLiteral("CIR"), QStringLiteral("2"));
    ASSERT_TRUE(Forms::IsLoaded<frmCashBankEntry>());
    Forms::Get<frmCashBankEntry>().cmdExit()->click();
    Settle();
    EXPECT_EQ(Main().findChild<QMdiArea*>()->activeSubWindow(), FrameOf(&p));
}

// A journal row opens the journal on its voucher; a window that does not take the serial leaves
// no flag behind; after Esc, the journal opened from the menu starts on its first voucher.
TEST_F(SearchPanelRoad, EscThenTheJournalFromTheMenu)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    Main().ApplyCompanyMenus();
    frmSearchPanel& p = PressF11();
    EnterOn(p, QStringLiteral("JOU"), QStringLiteral("2"));
    ASSERT_TRUE(Forms::IsLoaded<frmJournalEntry>());
    EXPECT_EQ(Forms::Get<frmJournalEntry>().txtSrNo->text(), QStringLiteral("2"));
    Forms::Get<frmJournalEntry>().Protocol().cmdExit->click();
    Settle();
    ASSERT_FALSE(Forms::IsLoaded<frmJournalEntry>());

    ShowChild(&p);
    EnterOn(p, QStringLiteral("PUR"), QStringLiteral("2"));
    EXPECT_TRUE(Forms::IsLoaded<frmPurchaseEntry>());
    EXPECT_EQ(State().Params.PurchaseEntryKind, QStringLiteral("Pur"));
    EXPECT_EQ(p.Tag, QStringLiteral("2"));
    EXPECT_EQ(State().Params.OpenedFromSearchPanel, QString());

    ShowChild(&p);
    p.MSHFlexGrid1->setFocus();
    QTest::keyClick(p.MSHFlexGrid1, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(Forms::IsLoaded<frmSearchPanel>());
    EXPECT_EQ(State().Params.OpenedFromSearchPanel, QString());

    ASSERT_TRUE(Main().Choose(QStringLiteral("mnuJournalEntry")));
    ASSERT_TRUE(Forms::IsLoaded<frmJournalEntry>());
    EXPECT_EQ(Forms::Get<frmJournalEntry>().txtSrNo->text(), QStringLiteral("1"));
}

} // namespace
