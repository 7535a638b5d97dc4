#include "finalaccounts/frmOnLineTrialBalance.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmOnLineEdit.h"
#include "books/frmOnlineReport.h"
#include "common/FormHelpers.h"
#include "common/TempTableClaim.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "finalaccounts/RegisterFinalAccountsWindows.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include "EditingGridTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class frmOnLineTrialBalanceTest : public EditingGridTest {
protected:
    void SetUp() override
    {
        EditingGridTest::SetUp();
        RegisterFinalAccountsWindows();
    }
    // The dialog in trial-balance mode as on that date, its button pressed with Enter.
    frmOnLineTrialBalance& Open(const QDate& asOn)
    {
        frmOnLineEdit& d = Forms::Get<frmOnLineEdit>();
        ShowChild(&d);
        QApplication::processEvents();
        d.optTrialBalance->setChecked(true);
        d.dtTo->SetValue(asOn);
        d.cmdOnline->setFocus();
        QTest::keyClick(d.cmdOnline, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(Forms::IsLoaded<frmOnLineTrialBalance>());
        return Forms::Get<frmOnLineTrialBalance>();
    }
    // Enter (down and up) on the row of that account.
    static void EnterOn(frmOnLineTrialBalance& t, const char* code)
    {
        FlexGrid* g = t.MSHFlexGrid1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == QString::fromLatin1(code))
                g->SetCurrentCell(r, 2);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Return);
        QApplication::processEvents();
    }
    static QString Row(const frmOnLineTrialBalance& t, const char* code)
    {
        const FlexGrid* g = t.MSHFlexGrid1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == QString::fromLatin1(code)) {
                QStringList cells;
                for (int c = 1; c < g->Cols(); ++c)
                    cells << g->TextMatrix(r, c);
                return cells.join(u'|');
            }
        return {};
    }
};

// Every account up to the as-on date; Enter opens its ledger from the year's start to that date,
// a second account's Enter builds the open ledger for it, and the figures follow a voucher saved
// meanwhile when the window becomes active again.
TEST_F(frmOnLineTrialBalanceTest, ListsEveryAccountAndOpensItsLedger)
{
    frmOnLineTrialBalance& t = Open(QDate(2026, 5, 31));
    EXPECT_EQ(t.windowTitle(), QStringLiteral("On-Line Search (Trial Balance)"));
    EXPECT_FALSE(Forms::IsLoaded<frmOnlineReport>()); // the Enter that opened it opens nothing more
    FlexGrid* g = t.MSHFlexGrid1;
    EXPECT_EQ(g->Rows() - 1, Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster")).ToInt());
    EXPECT_EQ(g->TextMatrix(0, 6), QStringLiteral("CuBal"));
    EXPECT_EQ(Row(t, "203"), QStringLiteral("203|PATEL & SONS|100.00|1234.50|600.01|734.50"));
    EXPECT_EQ(Row(t, "201"), QStringLiteral("201|KAPOOR SILK|0.00|0.00|0.00|0.00"));
    const int widths[] = { 800, 4200, 1500, 1500, 1500, 1500 };
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(g->ColWidth(c), ToTwips(Twips(widths[c - 1]))) << c;
    EXPECT_EQ(QApplication::focusWidget(), g);

    EnterOn(t, "203");
    ASSERT_TRUE(Forms::IsLoaded<frmOnlineReport>());
    frmOnlineReport& ledger = Forms::Get<frmOnlineReport>();
    EXPECT_EQ(ledger.Account()->Code, 203);
    EXPECT_EQ(ledger.Account()->From, QDate(2026, 4, 1));
    EXPECT_EQ(ledger.Account()->To, QDate(2026, 5, 31));
    EXPECT_EQ(ledger.txtBalance->text(), QStringLiteral("734.50"));
    EXPECT_EQ(Forms::Get<frmOnLineEdit>().txtName->text(), QStringLiteral("PATEL & SONS"));

    LedgerRows::Row dr, cr;
    dr.SrNo = cr.SrNo = 9;
    dr.Type = cr.Type = LedgerRows::Types::Journal;
    dr.Date = cr.Date = QDate(2026, 5, 30);
    dr.AccCode = cr.RefAccCode = 205;
    cr.AccCode = dr.RefAccCode = 203;
    dr.Damt = cr.Camt = Money::Rupees(34);
    LedgerRows::PostDocument(Db(), { dr, cr });
    Activate(&t);
    EXPECT_EQ(Row(t, "203"), QStringLiteral("203|PATEL & SONS|100.00|1234.50|634.01|700.50"));

    EnterOn(t, "205");
    EXPECT_EQ(&Forms::Get<frmOnlineReport>(), &ledger);
    EXPECT_EQ(ledger.windowTitle(),
        QStringLiteral("Editing Entry Search   (Party Code = 205,    Name = SHAH FABRICS)"));
    EXPECT_EQ(ledger.MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(ledger.txtBalance->text(), QStringLiteral("344.00"));
    EXPECT_TRUE(dialogs->History().empty());

    // Esc, down and up on the grid, closes it.
    Activate(&t);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::IsLoaded<frmOnLineTrialBalance>());
}

// Another workstation building the trial balance: the box is shown and the grid keeps its rows.
TEST_F(frmOnLineTrialBalanceTest, ATableInUseKeepsWhatTheGridShows)
{
    frmOnLineTrialBalance& t = Open(QDate(2026, 5, 31));
    const QString before = Row(t, "203");
    Db().Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempTrialBalanceUpto = 'YES'"));
    Forms::Get<frmOnLineEdit>().dtTo->SetValue(QDate(2026, 4, 30));
    Activate(&Forms::Get<frmOnLineEdit>());
    Activate(&t);
    EXPECT_EQ(dialogs->LastMessage().Text, TempTableClaim::InUseMessage);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_EQ(Row(t, "203"), before);
}

} // namespace
