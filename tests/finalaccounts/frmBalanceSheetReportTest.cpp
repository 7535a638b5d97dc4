/*
 * Drives the balance sheet window, its on-screen preview and the ledger that opens from a cell of
 * the preview. The edit button builds the sheet and shows it in a grid with liabilities on the
 * left and assets on the right; Enter on an account opens its ledger, and closing that ledger
 * builds the sheet again. The report button prints the same statement through a report file, and
 * the preview can export its grid to a workbook. Through all of it the tests watch two things:
 * both sides have equal totals, and the stored opening balance of account 6, to which the year's
 * result is added for the sheet, is left as it was.
 */
#include "finalaccounts/frmBalanceSheetReport.h"

#include "Previews.h"
#include "ShownChild.h"
#include "StatementsTestData.h"
#include "TabWalk.h"
#include "WorkbookCells.h"
#include "books/LedgerGridSources.h"
#include "books/frmOnlineReport.h"
#include "common/ExportGridToExcel.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "finalaccounts/RegisterFinalAccountsWindows.h"
#include "finalaccounts/frmBalansheetPreview.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class BalanceSheetWindow : public StatementsTest {
protected:
    void SetUp() override
    {
        StatementsTest::SetUp();
        Previews::CloseAll();
        // The ledger reads the preview's account through the source this registers.
        RegisterFinalAccountsWindows();
    }
    void TearDown() override
    {
        Previews::CloseAll();
        // Undoes the registration made in SetUp, so the sources do not stay behind for tests of
        // other windows.
        LedgerGridSources::Clear();
        StatementsTest::TearDown();
    }
    frmBalanceSheetReport& Open()
    {
        auto& f = Forms::Get<frmBalanceSheetReport>();
        EXPECT_TRUE(ShowChildActive(&f));
        return f;
    }
    // Asks IsLoaded first because Get creates a window that is not there; without that, a test for
    // "no preview" would itself bring one up. Null means none is loaded.
    static frmBalansheetPreview* Preview()
    {
        return Forms::IsLoaded<frmBalansheetPreview>() ? &Forms::Get<frmBalansheetPreview>() : nullptr;
    }
    // Gives "left right|difference". The difference label is empty when the sides agree, so a
    // balanced sheet ends in a bare bar.
    static QString Totals(const frmBalansheetPreview& p)
    {
        return p.txtTotDebit->text() + u' ' + p.txtTotCredit->text() + u'|' + p.lbDiffrentAmt->text();
    }
    static QStringList Line(const FlexGrid* g, int r)
    {
        QStringList out;
        for (int c = 0; c < g->Cols(); ++c)
            out << g->TextMatrix(r, c);
        return out;
    }
    // The balance as stored in the account master, read afresh, to show that building a sheet did
    // not write the result into it.
    Money Account6() const
    {
        return Db().Scalar(QStringLiteral("SELECT OpBal FROM tbl_AccountMaster WHERE Code = 6")).ToMoney();
    }
    // Selects a cell and presses Enter there, as the user does.
    // Enter on a cell, the preview active again as its user sees it (after a ledger closed).
    static void EnterOn(frmBalansheetPreview& p, int r, int c)
    {
        EXPECT_TRUE(Wait::ActiveAgain(&p));
        // The key acts on the current cell, so the cell has to be chosen before Enter is sent.
        p.MSHFlexGrid1->SetCurrentCell(r, c);
        QTest::keyClick(p.MSHFlexGrid1, Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(BalanceSheetWindow, EditingShowsTheSheetWithEqualTotals)
{
    LoadStatements();
    auto& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Balance Sheet."));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    EXPECT_TRUE(f.optTFormatNo->isChecked());
    f.cmdEditing->click();
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    frmBalansheetPreview* p = Preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("BalanceSheet"));
    EXPECT_TRUE(p->isVisible());
    const FlexGrid* g = p->MSHFlexGrid1;
    EXPECT_EQ(g->Cols(), 6);
    // One heading row, then 28 rows of the sheet; that is why the first group stands in row 1.
    EXPECT_EQ(g->Rows(), 1 + 28);
    // Three columns a side: group, account, amount. A group row has its name in the first and its
    // sum in the third; the rows of its accounts leave the first blank. Here 5200.00 shows in both
    // rows, as the group holds that one account.
    EXPECT_EQ(
        Line(g, 1), QStringList({ "PROFIT & LOSS A/C", "", "5200.00", "CASH-IN-HAND", "", "15700.00" }));
    EXPECT_EQ(Line(g, 2), QStringList({ "", "PROFIT & LOSS A/C", "5200.00", "", "CASH", "15700.00" }));
    EXPECT_EQ(Line(g, 5), QStringList({ "CAPITAL ACCOUNT", "", "30000.00", "", "", "" }));
    // The two sides are filled independently of each other, so a row may be blank on one side and
    // in use on the other.
    EXPECT_EQ(Line(g, 7), QStringList({ "", "", "", "", "CLOSING STOCK", "25000.00" }));
    EXPECT_EQ(Totals(*p), QStringLiteral("47200.00 47200.00|"));
    EXPECT_EQ(Account6(), Money());
    // The temporary trial balance table is not left marked as in use once the sheet is on screen.
    EXPECT_EQ(Flag(), QStringLiteral("NO"));

    // However wide the window, each heading stands over its own side's three columns.
    for (const int width : { 1000, 1500 }) {
        FrameOf(p)->resize(width, 700);
        // The resize takes effect through events; measuring before they have run would compare the
        // old layout.
        QApplication::processEvents();
        // Gives the left and right edges of a run of columns in the preview's own coordinates.
        // Column positions count from the grid's viewport while the labels are placed in the
        // window, so both ends are mapped before they can be compared.
        const auto span = [&](int first, int last) {
            const int left = g->viewport()->mapTo(p, QPoint(g->columnViewportPosition(first), 0)).x();
            const int right
                = g->viewport()
                      ->mapTo(p, QPoint(g->columnViewportPosition(last) + g->columnWidth(last), 0))
                      .x();
            return std::pair { left, right };
        };
        for (const auto& [label, columns] :
            { std::pair { p->lblLiabilities, span(0, 2) }, std::pair { p->lblAssets, span(3, 5) } }) {
            const QRect r = label->geometry();
            EXPECT_NEAR(r.left(), columns.first, 2) << width << label->text().toStdString();
            // QRect::right() is left + width - 1, one pixel short of the edge that span works out;
            // the tolerance of 2 absorbs this.
            EXPECT_NEAR(r.right(), columns.second, 2) << width << label->text().toStdString();
        }
    }

    // Pointing at a cell shows its text; a heading or group column names no account.
    struct Case {
        int Row, Col;
        const char* Name;
    } cases[] = { { 2, 1, "PROFIT & LOSS A/C" }, { 2, 5, "CASH" }, { 4, 4, "AMBICA MILLS" }, { 1, 0, "" },
        { 1, 2, "" }, { 2, 3, "" } };
    // The amount cell of an account row names the account too (row 2, column 5 gives CASH),
    // whereas the amount of a group row (row 1, column 2) gives nothing.
    for (const Case& c : cases) {
        p->MSHFlexGrid1->SetCurrentCell(c.Row, c.Col);
        EXPECT_EQ(p->txtSearchAccName->text(), QString::fromLatin1(c.Name)) << c.Row << ' ' << c.Col;
    }
}

// Account 6 opens with last year's profit and is posted to; the preview adds the year's result to
// it and leaves its opening alone.
TEST_F(BalanceSheetWindow, RandomBooksShowEqualTotalsWithTheResultAddedToAccountSix)
{
    const quint32 seed = 2719;
    SCOPED_TRACE(seed);
    // Balances are debits less credits, so a profit brought forward is negative.
    const Money opening6 = Money::Rupees(-181000);
    Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = ? WHERE Code = 6"), opening6);
    // The random books spread some of their accounts over the group SD, so it is added before they
    // are.
    AddGroup(QStringLiteral("SD"), QStringLiteral("SUNDRY DEBTORS"), 1003, QStringLiteral("6500"));
    // Passing opening6 lets account 229 take the difference, so that the openings add up to zero
    // with account 6 counted in. The step of 100 ten-thousandths makes every amount a whole 0.01,
    // which leaves nothing to be rounded in the totals shown with two decimals.
    AddRandomBooks(seed, opening6, { 1, 2, 3, 5, 6 }, 100);
    // This is 12345.67 on an account outside the balances made to add up to zero; the two sides
    // must still agree.
    Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = 123456700 WHERE Code = 4"));
    auto& f = Open();
    // The year's last day, its middle and its first day. The same books are built three times in a
    // row, so a result left on account 6 by one build would show in the check that follows it.
    for (const QDate& asOn : { QDate(2027, 3, 31), QDate(2026, 9, 30), QDate(2026, 4, 1) }) {
        SCOPED_TRACE(asOn.toString(Qt::ISODate).toStdString());
        f.dtTo->SetValue(asOn);
        f.cmdEditing->click();
        frmBalansheetPreview* p = Preview();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->txtTotDebit->text(), p->txtTotCredit->text());
        EXPECT_EQ(p->lbDiffrentAmt->text(), QString());
        EXPECT_EQ(Account6(), opening6);
    }
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
}

TEST_F(BalanceSheetWindow, AnAccountOpensItsLedgerWhichRebuildsTheSheetWhenItCloses)
{
    LoadStatements();
    auto& f = Open();
    // Differs from the year's start, so the ledger's From date below can be seen to come from this
    // window.
    f.dtFrom->SetValue(QDate(2026, 5, 1));
    f.cmdEditing->click();
    frmBalansheetPreview* p = Preview();
    ASSERT_NE(p, nullptr);
    // A heading opens nothing.
    EnterOn(*p, 1, 0);
    EXPECT_FALSE(Forms::IsLoaded<frmOnlineReport>());

    // Row 2, column 5 is the amount of CASH, which is account 1.
    EnterOn(*p, 2, 5);
    ASSERT_TRUE(Forms::IsLoaded<frmOnlineReport>());
    frmOnlineReport& grid = Forms::Get<frmOnlineReport>();
    EXPECT_EQ(grid.Kind(), QStringLiteral("BalanceToLedger"));
    EXPECT_EQ(p->txtSearchAccCode->text(), QStringLiteral("1"));
    ASSERT_TRUE(grid.Account().has_value());
    EXPECT_EQ(grid.Account()->Code, 1);
    EXPECT_EQ(grid.Account()->From, QDate(2026, 5, 1));
    EXPECT_EQ(grid.Account()->To, QDate(2027, 3, 31));

    // Rent paid meanwhile: closing the ledger builds the sheet again with the smaller profit.
    Post(50, QDate(2027, 1, 15), 104, 1, Money::Rupees(1000));
    // The entry credits cash with 1000 and debits account 104: the profit falls from 5200 to 4200,
    // cash from 15700 to 14700 and both totals from 47200 to 46200. The sheet on screen knows
    // nothing of it until the ledger is closed.
    Forms::Unload(&grid);
    QApplication::processEvents();
    EXPECT_FALSE(Forms::IsLoaded<frmOnlineReport>());
    // Fetched anew, as the pointer from before the rebuild need not be the window that is loaded
    // now.
    p = Preview();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(Account6(), Money());
    EXPECT_EQ(Line(p->MSHFlexGrid1, 2),
        QStringList({ "", "PROFIT & LOSS A/C", "4200.00", "", "CASH", "14700.00" }));
    EXPECT_EQ(Totals(*p), QStringLiteral("46200.00 46200.00|"));

    // Closing the preview takes the ledger with it.
    EnterOn(*p, 4, 4);
    // Row 4, column 4 is AMBICA MILLS, account 101.
    ASSERT_TRUE(Forms::IsLoaded<frmOnlineReport>());
    EXPECT_EQ(Forms::Get<frmOnlineReport>().Account()->Code, 101);
    Forms::Unload(p);
    QApplication::processEvents();
    EXPECT_FALSE(Forms::IsLoaded<frmOnlineReport>());
    // A closing ledger normally builds the sheet again. When it goes down together with the
    // preview, it must not bring the preview back.
    EXPECT_FALSE(Forms::IsLoaded<frmBalansheetPreview>());
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
}

TEST_F(BalanceSheetWindow, EditingAgainShowsTheNewDatesSheet)
{
    LoadStatements();
    auto& f = Open();
    f.cmdEditing->click();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Totals(*Preview()), QStringLiteral("47200.00 47200.00|"));
    f.dtTo->SetValue(QDate(2026, 6, 30));
    // The first preview is still open here, so the second click has to replace its contents and
    // not just bring it to the front.
    f.cmdEditing->click();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Totals(*Preview()), QStringLiteral("52000.00 52000.00|"));
    EXPECT_EQ(Account6(), Money());
}

TEST_F(BalanceSheetWindow, ReportsPrintTheirFileWithTheCompanysFormulas)
{
    LoadStatements();
    // The report's formulas take these from the program state when it is printed, so they are set
    // before the click.
    State().Company.CurrentBusinessType = QStringLiteral("Textile Processors");
    State().Company.CurrentCompanyCity = QStringLiteral("Surat");
    auto& f = Open();
    // The page type decides the file: "No" prints 29.rpt and "Yes" prints 136.rpt, with the same
    // formulas.
    for (const auto& [landscape, file] : { std::pair { false, "29" }, std::pair { true, "136" } }) {
        SCOPED_TRACE(file);
        (landscape ? f.optTFormatYes : f.optTFormatNo)->setChecked(true);
        f.cmdReport->click();
        EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
        ASSERT_NE(Previews::One(), nullptr);
        const ReportControl& r = f.Runner.Control;
        EXPECT_TRUE(r.ReportFileName.endsWith(
            QStringLiteral("RPTFILES/") + QString::fromLatin1(file) + QStringLiteral(".rpt")));
        EXPECT_EQ(r.Formula(1), QStringLiteral("SubHeaderMain='Balance Sheet Report'"));
        EXPECT_EQ(r.Formula(2), QStringLiteral("SubHeader='Balance-Sheet as on 31/03/2027'"));
        EXPECT_EQ(r.Formula(3), QStringLiteral("CompanyBusinessType='Textile Processors'"));
        EXPECT_EQ(r.Formula(6), QStringLiteral("CompanyCity='Surat'"));
        EXPECT_EQ(Account6(), Money());
        EXPECT_EQ(Flag(), QStringLiteral("NO"));
        // Leaves no preview open, so that the one found in the next round is that of the other
        // file.
        Previews::CloseAll();
    }
}

TEST_F(BalanceSheetWindow, TheDateRulesBuildNothingAndLeaveAccountSixAlone)
{
    LoadStatements();
    auto& f = Open();
    f.dtFrom->SetValue(QDate(2026, 12, 1));
    f.dtTo->SetValue(QDate(2026, 6, 30));
    // Both buttons go through the same date rules. The messages are cleared for each, so exactly
    // one is expected per click.
    for (QPushButton* b : { f.cmdEditing, f.cmdReport }) {
        dialogs->Clear();
        b->click();
        EXPECT_EQ(dialogs->Texts(),
            QStringList { QStringLiteral("(To Date) Cannot be Greater than (From Date)...")
                + State().MessageSeparator });
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Balance Sheet Report"));
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
        EXPECT_EQ(Account6(), Money());
        EXPECT_EQ(Preview(), nullptr);
        EXPECT_EQ(Previews::One(), nullptr);
    }
}

// The preview's Export writes its grid into a workbook ("Balance Sheet.xlsx" proposed in the
// documents folder): the company, the title "Balance Sheet" and the sheet's date over the two
// sides, whose first group keeps its name.
TEST_F(BalanceSheetWindow, ThePreviewExportsItsGridToAWorkbook)
{
    LoadStatements();
    auto& f = Open();
    f.cmdEditing->click();
    frmBalansheetPreview* p = Preview();
    ASSERT_NE(p, nullptr);
    QString written;
    // Stands in for the program that would open the workbook: it only notes the path, and true
    // reports the opening as done.
    SetSpreadsheetOpener([&](const QString& path) {
        written = path;
        return true;
    });
    // The answer to the file question has to be waiting before Export is pressed, as the question
    // is asked during that key press.
    dialogs->AnswerFile(TempPath(QStringLiteral("sheet.xlsx")));
    QApplication::setActiveWindow(p->window());
    p->MSHFlexGrid1->setFocus();
    // Tab must leave the grid for the Export button and not move on to the next cell.
    QTest::keyClick(p->MSHFlexGrid1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), p->cmdExportxls);
    QTest::keyClick(p->cmdExportxls, Qt::Key_Return);
    // The opener holds a reference to the local `written`, so it is taken away before the test can
    // end.
    SetSpreadsheetOpener(nullptr);
    ASSERT_EQ(dialogs->History().size(), 1U);
    EXPECT_TRUE(dialogs->History().front().File.Folder.endsWith(QStringLiteral("/Balance Sheet.xlsx")));
    ASSERT_EQ(written, TempPath(QStringLiteral("sheet.xlsx")));
    const Workbook book = Workbook::Read(written);
    EXPECT_EQ(book.At("A1").Text, State().CompanyName);
    EXPECT_EQ(book.At("A2").Text, QStringLiteral("Balance Sheet"));
    EXPECT_EQ(book.At("A3").Text, QStringLiteral("Balance-Sheet as on 31/03/2027"));
    // Three heading lines come first, and the sheet's first row lands in workbook row 5. Columns A
    // to F follow the grid's six, so grid row 2, column 4 (CASH) is E6.
    EXPECT_EQ(book.At("A5").Text, QStringLiteral("PROFIT & LOSS A/C"));
    EXPECT_EQ(book.At("C5").Text, QStringLiteral("5200"));
    EXPECT_EQ(book.At("D5").Text, QStringLiteral("CASH-IN-HAND"));
    EXPECT_EQ(book.At("E6").Text, QStringLiteral("CASH"));
}

// Tab from the From date walks the dates, the page type and the buttons to Exit.
TEST_F(BalanceSheetWindow, TabWalksTheDatesAndPageTypeToTheButtons)
{
    auto& f = Open();
    f.dtFrom->Editor()->setFocus();
    // The two page type options count as one stop under their frame, between the dates and the
    // buttons.
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")), "dtFrom dtTo FramePageType cmdEditing cmdReport cmdExit");
}

} // namespace
