/*
 * Opens the purchase and sale summary windows, with and without items, and checks their captions,
 * their filters and their refusals. What a window shows depends partly on shared state: the
 * purchase kind has to be set before the window opens, and names picked in the selection dialog
 * travel through the shared selection. A run then either yields preview rows, which the tests
 * count and search, or a message box. The stored bills differ in party, item or type, so a single
 * expected row proves that the filter worked.
 */
#include "books/frmPurchaseSummaryReport.h"
#include "books/frmPurchaseSummaryWithItemReport.h"
#include "books/frmSaleSummaryReport.h"
#include "books/frmSaleSummaryWithItemReport.h"
#include "common/frmMultipleSelection.h"

#include "Previews.h"
#include "SelectionAnswer.h"
#include "TestFixtures.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

class SummaryWindows : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Previews::CloseAll();
        // Both purchase bills have SrNo 1 and differ by Type, so a report that matched bills to
        // their item rows on SrNo alone would mix them. The two sales differ in both party and
        // item, so choosing one of either leaves one row.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (20, 'D''SOUZA TRADERS', 'SDR'), "
            "(21, 'RAJ MILLS', 'SDR'), (22, 'SHAH DYES', 'SDR');"
            "INSERT INTO tbl_ItemMaster (Code, Name) VALUES (5, 'GREY POPLIN'), (6, 'WHITE CAMBRIC');"
            "INSERT INTO tbl_SalMan (SrNo, Type, Date, BVNo, AccCode, BookCode, InvoiceAmt) VALUES "
            "(1, 'SAL', '2026-04-03', '12', 20, 2, 1050000), (2, 'SAL', '2026-04-04', '13', 21, 2, 2100000);"
            "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Quantity, Rate, Amount, RowNo) VALUES "
            "(1, 'SAL', 5, 100, 10, 1000000, 1), (2, 'SAL', 6, 50, 20, 1000000, 1);"
            "INSERT INTO tbl_PurMan (SrNo, Type, Date, BVNo, AccCode, BookCode, InvoiceAmt) VALUES "
            "(1, 'PUR', '2026-04-03', 'P-1', 22, 3, 10000), (1, 'GPR', '2026-04-04', 'G-1', 22, 3, 20000);"
            "INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Quantity, Rate, Amount, RowNo) VALUES "
            "(1, 'PUR', 5, 1, 1, 10000, 1), (1, 'GPR', 5, 2, 1, 20000, 1);"));
    }
    void TearDown() override
    {
        // Previews are closed before and after each test, because a failed ASSERT leaves the test
        // body early and could leave a window open for the next test to find.
        Previews::CloseAll();
        CompanyTest::TearDown();
    }
    template <typename T> T& Open()
    {
        // The form is unloaded first so that it starts afresh and reads the shared parameters
        // again; the purchase window is opened twice in one test with different kinds.
        Forms::Unload<T>();
        auto& f = Forms::Get<T>();
        ShowChild(&f);
        QApplication::processEvents();
        return f;
    }
    // Presses the button and ticks the names in the selection dialog it opens.
    static void Choose(QPushButton* button, const QStringList& names) { ChooseInSelection(button, names); }
    // The choice test expects no preview after calling this without closing one itself, so taking
    // the details must also leave no preview open.
    static QStringList Details() { return Previews::TakeDetails(); }
};

TEST_F(SummaryWindows, EachWindowOpensWithItsTexts)
{
    State().Params.PurchaseSummaryKind = QStringLiteral("GPR");
    auto& general = Open<frmPurchaseSummaryReport>();
    EXPECT_EQ(general.windowTitle(), QStringLiteral("General Purchase Summary Report"));
    EXPECT_EQ(general.lblTitle->text(), QStringLiteral("General Pur. Summary Report"));
    State().Params.PurchaseSummaryKind = QStringLiteral("PUR");
    auto& purchase = Open<frmPurchaseSummaryReport>();
    EXPECT_EQ(purchase.windowTitle(), QStringLiteral("Purchase Summary Report"));
    EXPECT_EQ(purchase.dbcBook->List(), QStringList { "PURCHASE A/C" });
    auto& sale = Open<frmSaleSummaryReport>();
    EXPECT_EQ(sale.windowTitle(), QStringLiteral("Sale Summary Report"));
    // Neither all parties nor a choice is set at the start, so a run pressed straight away is
    // refused, as the next test shows.
    EXPECT_FALSE(sale.optAllParty->isChecked());
    EXPECT_TRUE(sale.optInvoiceDateWise->isChecked());
    EXPECT_EQ(sale.dtFrom->Value(), QDate(2026, 4, 1));
    auto& items = Open<frmPurchaseSummaryWithItemReport>();
    EXPECT_EQ(items.windowTitle(), QStringLiteral("Purchase Summary (With Item) Report"));
    EXPECT_EQ(items.lblTitle->text(), QStringLiteral("Pur. Summary (With Item) Rep."));
    EXPECT_FALSE(items.cmdOnline->isEnabled());
    EXPECT_FALSE(items.optAllItem->isChecked());
}

TEST_F(SummaryWindows, AChoiceServesOneRunOfItsOwnWindow)
{
    auto& f = Open<frmSaleSummaryReport>();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("No Parties Selected...\r\n\r"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    Choose(f.cmdSelectiveParty, { "D'SOUZA TRADERS" });
    // This mark belongs to the window, while the chosen names lie in the shared selection; a run
    // needs both.
    EXPECT_EQ(f.SelectionDialogUsed, QStringLiteral("YES"));
    dialogs->Clear();
    f.cmdReport->click();
    const QStringList rows = Details();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("D'SOUZA TRADERS"))) << rows[0].toStdString();
    // The run uses up the choice: the window's mark and the shared count are both reset.
    EXPECT_EQ(f.SelectionDialogUsed, QString());
    EXPECT_EQ(State().Selection.SelectedItemCount, 0);
    // A second run needs a new choice; so does one whose names were chosen in another window.
    f.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("No Parties Selected...\r\n\r"));
    // The first entry is an empty filler and names begin at position 1, so two entries go with a
    // count of 1. The names are there, but this window's own mark is not, and the run is refused.
    State().Selection.SelectedItems = { "", "RAJ MILLS" };
    State().Selection.SelectedItemCount = 1;
    // The message expected next has the same text as the one before, so the old one must go or the
    // check would pass without a new refusal.
    dialogs->Clear();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("No Parties Selected...\r\n\r"));
    EXPECT_EQ(Previews::One(), nullptr);
}

TEST_F(SummaryWindows, ItemSummaryAsksForBothListsInOneBox)
{
    auto& f = Open<frmSaleSummaryWithItemReport>();
    f.cmdReport->click();
    // Each message carries its own trailing line break, which lets the two be joined into one box,
    // parties first.
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("No Parties Selected...\r\n\rNo Items Selected...\r\n\r"));
    f.optAllParty->setChecked(true);
    Choose(f.cmdSelectiveItem, { "WHITE CAMBRIC" });
    EXPECT_FALSE(f.optAllParty->isChecked() && f.optAllItem->isChecked());
    // The check above demands only that the two "all" buttons are not both on. Ticking this one
    // again keeps the run independent of whether choosing items cleared it.
    f.optAllParty->setChecked(true);
    f.cmdReport->click();
    const QStringList rows = Details();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("WHITE CAMBRIC"))) << rows[0].toStdString();
}

TEST_F(SummaryWindows, PurchaseBooksKeepTheirOwnType)
{
    State().Params.PurchaseSummaryKind = QStringLiteral("GPR");
    auto& general = Open<frmPurchaseSummaryReport>();
    general.optAllParty->setChecked(true);
    general.cmdReport->click();
    QStringList rows = Details();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("G-1"))) << rows[0].toStdString();
    // The shared kind is still GPR here, yet the PUR bill is expected: this window keeps to its
    // own type whatever the kind says.
    auto& items = Open<frmPurchaseSummaryWithItemReport>();
    items.optAllParty->setChecked(true);
    items.optAllItem->setChecked(true);
    items.cmdReport->click();
    rows = Details();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("P-1"))) << rows[0].toStdString();
}

} // namespace
