#include "platform/FlexGrid.h"
#include "platform/PagedRows.h"
#include "platform/Recordset.h"
#include "platform/Twips.h"

#include "TestFixtures.h"
#include "Waits.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QToolTip>

#include <atomic>
#include <functional>
#include <thread>

namespace {

class FlexGridTest : public ProgramFolderTest { };

// A name cut by its column ("COTTON PRINTI...") shows whole in the cell's tool-tip; a cell that
// shows all of its text keeps the grid's own tip.
TEST_F(FlexGridTest, ACutCellShowsItsWholeTextInATip)
{
    FlexGrid grid;
    grid.SetCols(2);
    grid.SetRows(3);
    grid.SetColWidth(0, 1500);
    grid.SetColWidth(1, 1500);
    grid.SetTextMatrix(1, 0, QStringLiteral("COTTON PRINTING WORKS OF SURAT"));
    grid.SetTextMatrix(1, 1, QStringLiteral("GREY"));
    grid.setToolTip(QStringLiteral("Press Escape Key To Enter / Exit Focus From A Cell."));
    grid.resize(400, 200);
    grid.show();
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(Wait::Exposed(&grid));
    auto tipAt = [&](int r, int c) {
        QToolTip::hideText();
        const QPoint at = grid.CellRect(r, c).center();
        QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &help);
        return QToolTip::text();
    };
    EXPECT_EQ(tipAt(1, 0), QStringLiteral("COTTON PRINTING WORKS OF SURAT"));
    EXPECT_NE(tipAt(1, 1), QStringLiteral("GREY"));
    QToolTip::hideText();
}

TEST_F(FlexGridTest, AddressesCellsWithTitlesInRowZero)
{
    FlexGrid grid;
    grid.SetCols(4);
    grid.SetRows(3);
    grid.SetTextMatrix(0, 1, QStringLiteral("Code"));
    grid.SetTextMatrix(2, 3, QStringLiteral("12.50"));
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("12.50"));
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Code"));
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.TextMatrix(9, 9), QString()); // outside the grid reads empty
    grid.SetCurrentCell(2, 3);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 3);

    grid.SetCellBackColor(2, 3, Qt::cyan);
    grid.AddItem({ QStringLiteral("a"), QStringLiteral("b") }, 1);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("b"));
    EXPECT_EQ(grid.TextMatrix(3, 3), QStringLiteral("12.50"));
    EXPECT_EQ(grid.CellBackColor(3, 3), QColor(Qt::cyan)); // colours move with their row
    grid.RemoveItem(1);
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("12.50"));
    EXPECT_EQ(grid.CellBackColor(2, 3), QColor(Qt::cyan));

    grid.SetColWidth(2, 1500);
    EXPECT_EQ(grid.ColWidth(2), 1500);
    grid.SetColWidth(3, 0);
    EXPECT_TRUE(grid.isColumnHidden(3));
}

TEST_F(FlexGridTest, BindsASnapshotFormattingMoneyAndDates)
{
    Database db = Database::OpenMemory();
    db.ExecScript(
        QStringLiteral("CREATE TABLE t (Name TEXT, Damt MONEY, Date DATE);"
                       "INSERT INTO t VALUES ('CASH', 1234500, '2026-04-02'), ('BANK', NULL, NULL);"));
    FlexGrid grid;
    grid.BindRecordset(Recordset::Open(db, QStringLiteral("SELECT * FROM t ORDER BY Name DESC")));
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Damt"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("123.45"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("02/04/2026"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QString());
    EXPECT_TRUE(grid.model()->data(grid.model()->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>()
        & Qt::AlignRight);

    // Behind a fixed column: the snapshot from column 1, the fixed column's texts kept, and a
    // shorter snapshot leaves no row of the longer one.
    FlexGrid fixed;
    fixed.SetFixedCols(1);
    fixed.SetCols(2);
    fixed.SetRows(2);
    fixed.SetTextMatrix(1, 0, QStringLiteral(">"));
    fixed.BindRecordset(Recordset::Open(db, QStringLiteral("SELECT * FROM t ORDER BY Name DESC")));
    ASSERT_EQ(fixed.Cols(), 4);
    EXPECT_EQ(fixed.TextMatrix(0, 1), QStringLiteral("Name"));
    EXPECT_EQ(fixed.TextMatrix(1, 0), QStringLiteral(">"));
    EXPECT_EQ(fixed.TextMatrix(2, 2), QString());
    // Bound again over bound rows: the text kept from before and one written since both stay.
    fixed.SetTextMatrix(2, 0, QStringLiteral("*"));
    fixed.BindRecordset(Recordset::Open(db, QStringLiteral("SELECT * FROM t ORDER BY Name")));
    EXPECT_EQ(fixed.TextMatrix(1, 0), QStringLiteral(">"));
    EXPECT_EQ(fixed.TextMatrix(2, 0), QStringLiteral("*"));
    EXPECT_EQ(fixed.TextMatrix(2, 1), QStringLiteral("CASH"));
    fixed.BindRecordset(Recordset::Open(db, QStringLiteral("SELECT * FROM t WHERE Name = 'BANK'")));
    ASSERT_EQ(fixed.Rows(), 2);
    EXPECT_EQ(fixed.TextMatrix(1, 1), QStringLiteral("BANK"));
    EXPECT_EQ(fixed.TextMatrix(1, 2), QString());

    // Computed columns the database cannot type are named.
    grid.BindRecordset(
        Recordset::Open(db, QStringLiteral("SELECT Damt + 0 AS Amt, max(Date) AS Last FROM t")),
        { QStringLiteral("Amt") }, { QStringLiteral("last") });
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("123.45"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("02/04/2026"));
}

// A bound grid formats a row when it is first read: a cell written before its row was read, rows
// added and removed, and a change of size all keep the texts the records give.
TEST_F(FlexGridTest, ABoundGridKeepsItsTextsThroughLaterChanges)
{
    Database db = Database::OpenMemory();
    db.ExecScript(
        QStringLiteral("CREATE TABLE t (Name TEXT, Damt MONEY);"
                       "INSERT INTO t VALUES ('A', 10000), ('B', 20000), ('C', 30000), ('D', 40000);"));
    const auto texts = [](const FlexGrid& g) {
        QStringList rows;
        for (int r = 1; r < g.Rows(); ++r)
            rows << g.TextMatrix(r, 0) + u'/' + g.TextMatrix(r, 1);
        return rows.join(u' ');
    };
    FlexGrid grid;
    grid.BindRecordset(Recordset::Open(db, QStringLiteral("SELECT * FROM t ORDER BY Name")));
    grid.SetTextMatrix(2, 1, QStringLiteral("edited")); // before row 2 was ever read
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("B"));
    grid.AddItem({ QStringLiteral("new"), QStringLiteral("0.00") }, 1);
    grid.RemoveItem(4);
    EXPECT_EQ(texts(grid), QStringLiteral("new/0.00 A/1.00 B/edited D/4.00"));
    grid.BindRecordset(Recordset::Open(db, QStringLiteral("SELECT * FROM t ORDER BY Name DESC")));
    grid.SetRows(3);
    grid.SetCols(3);
    EXPECT_EQ(texts(grid), QStringLiteral("D/4.00 C/3.00"));
    grid.BindRecordset(Recordset::Open(db, QStringLiteral("SELECT * FROM t ORDER BY Name")));
    grid.Clear();
    EXPECT_EQ(texts(grid), QStringLiteral("/ / / /"));
}

// A tick column keeps the Wingdings characters the windows compare with and shows their boxes;
// titles and other columns show their text.
TEST_F(FlexGridTest, WingdingsColumnShowsBoxesWhileCellsKeepTheCharacters)
{
    FlexGrid grid;
    grid.SetFixedCols(0);
    grid.SetCols(2);
    grid.SetRows(4);
    grid.SetColWingdings(1);
    grid.SetTextMatrix(0, 1, QStringLiteral("q"));
    grid.SetTextMatrix(1, 1, QStringLiteral("q"));
    grid.SetTextMatrix(2, 1, QStringLiteral("\u00fe"));
    grid.SetTextMatrix(3, 1, QStringLiteral("x"));
    grid.SetTextMatrix(1, 0, QStringLiteral("q"));
    auto shown = [&](int r, int c) { return grid.model()->data(grid.model()->index(r - 1, c)).toString(); };
    EXPECT_EQ(shown(1, 1), QStringLiteral("\u2610"));
    EXPECT_EQ(shown(2, 1), QStringLiteral("\u2611"));
    EXPECT_EQ(shown(3, 1), QStringLiteral("x"));
    EXPECT_EQ(shown(1, 0), QStringLiteral("q"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("\u00fe"));
    EXPECT_EQ(grid.DisplayText(0, 1), QStringLiteral("q")); // the title row is not drawn in Wingdings
    EXPECT_GT(grid.model()->data(grid.model()->index(0, 1), Qt::FontRole).value<QFont>().pointSize(), 10);
    EXPECT_FALSE(grid.model()->data(grid.model()->index(0, 0), Qt::FontRole).isValid());
}

TEST_F(FlexGridTest, ScrollsARowToTheTopEvenWithAHiddenFirstColumn)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(51);
    grid.SetColWidth(0, 0);
    grid.resize(300, 200);
    grid.show();
    EXPECT_EQ(grid.TopRow(), 1);
    grid.SetTopRow(20);
    EXPECT_EQ(grid.TopRow(), 20);
    grid.SetTopRow(-5); // before the first row: the first row
    EXPECT_EQ(grid.TopRow(), 1);
}

// A long amount far below the rows a view measures still sets the width.
TEST_F(FlexGridTest, ColWidthForLongestReadsEveryRow)
{
    FlexGrid grid;
    grid.SetFixedCols(1);
    grid.SetCols(2);
    grid.SetRows(3001);
    for (int r = 1; r < grid.Rows(); ++r)
        grid.SetTextMatrix(r, 1, QStringLiteral("1.00"));
    FlexGrid one;
    one.SetFixedCols(1);
    one.SetCols(2);
    one.SetRows(2);
    one.SetTextMatrix(1, 1, QStringLiteral("-12345678.00"));
    const int wide = one.ColWidthNeeded(1);
    EXPECT_LT(grid.ColWidthForLongest(1), wide);
    grid.SetTextMatrix(3000, 1, QStringLiteral("-12345678.00"));
    EXPECT_EQ(grid.ColWidthForLongest(1), wide);
}

// Fitting a column of a long bound list judges the rows by their values: it formats none of them,
// and finds the same row a walk over every formatted text finds.
TEST_F(FlexGridTest, TheLongestRowOfABoundListFormatsNoRow)
{
    Database db = Database::OpenMemory();
    db.ExecScript(QStringLiteral(
        "CREATE TABLE t (Name TEXT, Amt MONEY, Date DATE, SrNo INTEGER, Rate REAL);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
        " INSERT INTO t SELECT 'CIR', (i % 97) * 10000, '2026-04-0' || (1 + i / 400), i, i * 0.5 FROM n;"
        // The longest of each kind far down the list: a negative amount, a name of accented
        // letters (one byte each in a QString, two in UTF-8) beside a longer plain one.
        "UPDATE t SET Amt = -123456780000 WHERE SrNo = 1500;"
        "UPDATE t SET Amt = 99999990000 WHERE SrNo = 1700;"
        "UPDATE t SET Name = 'ÉÉÉÉÉÉ' WHERE SrNo = 1600;"
        "UPDATE t SET Name = 'CASH BOOK' WHERE SrNo = 1800;"
        "UPDATE t SET SrNo = -77777 WHERE SrNo = 1900;"
        "UPDATE t SET Rate = 12345.125 WHERE SrNo = 1950;"
        "UPDATE t SET Date = NULL WHERE SrNo = 1;"));
    const QString sql = QStringLiteral("SELECT * FROM t ORDER BY rowid");
    FlexGrid grid;
    grid.SetFixedCols(1);
    grid.BindRecordset(Recordset::Open(db, sql));
    FlexGrid walked; // the same list, every text formatted
    walked.SetFixedCols(1);
    walked.BindRecordset(Recordset::Open(db, sql));
    const auto walk = [&](int c) {
        int longest = -1;
        qsizetype length = -1;
        for (int r = 1; r < walked.Rows(); ++r)
            if (walked.TextMatrix(r, c).size() > length) {
                length = walked.TextMatrix(r, c).size();
                longest = r;
            }
        return longest;
    };
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(grid.Model()->LongestRow(c), walk(c)) << grid.TextMatrix(0, c).toStdString();
        EXPECT_EQ(grid.ColWidthForLongest(c), walked.ColWidthForLongest(c)) << c;
    }
    // Several columns in one walk, in any order, the fixed one among them: each as alone.
    const std::vector<int> cols { 5, 0, 2, 1, 3, 4 };
    std::vector<int> rows, widths;
    for (const int c : cols) {
        rows.push_back(walk(c));
        widths.push_back(walked.ColWidthForLongest(c));
    }
    EXPECT_EQ(grid.Model()->LongestRows(cols), rows);
    EXPECT_EQ(grid.ColWidthsForLongest(cols), widths);
    // Formatted: only the rows measured.
    EXPECT_LE(grid.Model()->FormattedRows(), 5);
    EXPECT_EQ(grid.TextMatrix(grid.Model()->LongestRow(2), 2), QStringLiteral("-12345678.00"));
    EXPECT_EQ(grid.TextMatrix(grid.Model()->LongestRow(1), 1), QStringLiteral("CASH BOOK"));

    // A walk over every row for an export reads each row's texts and keeps none of them.
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            ASSERT_EQ(grid.PassingText(r, c), walked.TextMatrix(r, c)) << r << ' ' << c;
    EXPECT_LE(grid.Model()->FormattedRows(), 5);

    // A row formatted and changed since counts with its own text.
    grid.SetTextMatrix(1500, 2, QStringLiteral("1.00"));
    grid.SetTextMatrix(20, 1, QStringLiteral("A LONGER NAME"));
    EXPECT_EQ(grid.Model()->LongestRow(2), 1700);
    EXPECT_EQ(grid.Model()->LongestRow(1), 20);
    EXPECT_EQ(grid.Model()->LongestRows({ 1, 2 }), (std::vector<int> { 20, 1700 }));

    // Cut down to its first rows, the grid keeps their texts, a changed one as changed.
    grid.SetRows(21);
    ASSERT_EQ(grid.Rows(), 21);
    EXPECT_EQ(grid.TextMatrix(20, 1), QStringLiteral("A LONGER NAME"));
    for (int r = 1; r < 20; ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(grid.TextMatrix(r, c), walked.TextMatrix(r, c)) << r << ' ' << c;
}

TEST_F(FlexGridTest, ACellPictureIsDrawnFittedIntoItsTallRowWithoutText)
{
    FlexGrid g;
    g.SetCols(2);
    g.SetRows(2);
    g.SetColWidth(1, 2000);
    g.SetTextMatrix(1, 1, QStringLiteral("HIDDEN"));
    QPixmap blue(40, 20);
    blue.fill(Qt::blue);
    g.SetCellPicture(1, 1, blue);
    g.resize(400, 300);
    g.show();
    g.SetRowHeight(1, 2000);
    EXPECT_EQ(g.RowHeight(1), ToTwips(Twips(2000)));
    EXPECT_EQ(g.Model()->data(g.Model()->index(0, 1), Qt::DisplayRole).toString(), QString());
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("HIDDEN"));
    const QRect cell = g.CellRect(1, 1);
    const QImage shot = g.viewport()->grab().toImage();
    // Fitted by its width: blue across the middle, the cell's background above and below.
    EXPECT_EQ(QColor(shot.pixel(cell.center())), QColor(Qt::blue));
    EXPECT_NE(QColor(shot.pixel(cell.center().x(), cell.top() + 3)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shot.pixel(cell.left() + 3, cell.center().y())), QColor(Qt::blue));
}

} // namespace

namespace {

// Frozen columns stay over the left edge while the rest scroll beneath them; they follow the
// grid's rows up and down, its hidden rows and its column widths.
TEST_F(FlexGridTest, FrozenColumnsStayWhileTheOthersScroll)
{
    FlexGrid grid;
    grid.SetFixedCols(1);
    grid.SetCols(40);
    grid.SetRows(60);
    for (int c = 1; c < 40; ++c)
        grid.SetColWidth(c, 900);
    grid.SetColWidth(2, 0); // a hidden column among the frozen ones
    grid.SetFrozenCols(3);
    grid.resize(500, 300);
    grid.show();
    QTableView* frozen = grid.FrozenView();
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_FALSE(frozen->isColumnHidden(0));
    EXPECT_TRUE(frozen->isColumnHidden(1));
    EXPECT_FALSE(frozen->isColumnHidden(2));
    EXPECT_TRUE(frozen->isColumnHidden(3));
    EXPECT_EQ(frozen->width(), 2 * Twips(900));
    grid.SetColWidth(1, 1200);
    EXPECT_EQ(frozen->width(), Twips(1200) + Twips(900));

    grid.SetRowHidden(5, true);
    EXPECT_TRUE(grid.RowHidden(5));
    EXPECT_TRUE(frozen->isRowHidden(4));
    grid.SetCurrentCell(50, 30);
    EXPECT_GT(grid.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->verticalScrollBar()->value(), grid.verticalScrollBar()->value());
    // Back to a cell that scrolled under the frozen columns: it comes out from under them.
    grid.SetCurrentCell(50, 4);
    EXPECT_GE(grid.visualRect(grid.currentIndex()).left(), frozen->width());
    grid.SetFrozenCols(0);
    EXPECT_EQ(grid.FrozenView(), nullptr);
}

} // namespace

namespace {

// Rows No, Name ("ROW n") and Amount (n rupees) read a page at a time, counted by a thread of
// their own in steps of a page, or in one step when told so; every page read can be made to fail.
class NumberedRows : public PagedRows::Source {
public:
    // `countHeld`: the count stops after its first pages until CountHeld is cleared.
    static std::shared_ptr<PagedRows> Make(
        int rows, int pageRows, bool counting = true, bool countHeld = false)
    {
        auto made = std::make_shared<PagedRows>(
            pageRows, std::unique_ptr<NumberedRows>(new NumberedRows(rows, countHeld)));
        PagedRows& r = *made;
        const NumberedRows& source = Of(r);
        r.Keep(0, source.Page(r, 0));
        r.StartReading();
        if (!counting) {
            r.Publish(rows, true);
            return made;
        }
        r.Publish(std::min(rows, pageRows), rows <= pageRows);
        if (rows > pageRows)
            r.StartCounting();
        return made;
    }
    static NumberedRows& Of(const PagedRows& rows) { return *rows.SourceAs<NumberedRows>(); }

    Recordset ReadPage(PagedRows& rows, int page) override
    {
        if (Failing)
            throw DbError(10, QStringLiteral("disk I/O error"));
        return Page(rows, page);
    }
    void CountRows(PagedRows& rows) override
    {
        for (int n = 2 * rows.PageRows(); !rows.Stopping(); n += rows.PageRows()) {
            do
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            while (CountHeld && !rows.Stopping());
            rows.Publish(std::min(n, rows_), n >= rows_);
            if (n >= rows_)
                return;
        }
        rows.EndCount();
    }
    std::vector<int> WidestRows(const PagedRows& rows, int column) const override
    {
        return column == 2 && rows.Counted() ? std::vector<int> { rows_ - 1 } : std::vector<int> {};
    }
    std::atomic<bool> Failing { false };
    std::atomic<bool> CountHeld;

private:
    NumberedRows(int rows, bool countHeld)
        : CountHeld(countHeld)
        , rows_(rows)
        , db_(Database::OpenMemory())
    {
    }
    Recordset Page(const PagedRows& rows, int page) const
    {
        const int first = page * rows.PageRows();
        return Recordset::Open(db_,
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT ?1 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?2) "
                "SELECT i AS No, 'ROW ' || i AS Name, i * 10000 AS Amount FROM n WHERE i < ?2"),
            { Value(first), Value(std::min(first + rows.PageRows(), rows_)) });
    }
    const int rows_;
    Database db_;
};

// A walk's wait for a row: its page read (or every row counted for INT_MAX).
bool Await(const FlexGrid& grid, int r)
{
    return grid.AwaitRow(r, [] { return true; }) == FlexGrid::Awaited::There;
}

// Waits, the event loop turning, until `there` holds or some seconds (as this run allows them)
// have gone.
bool Eventually(const std::function<bool()>& there)
{
    return Wait::Until(there, 10000);
}

// Rows read a page at a time: the grid shows what is counted so far and grows with the count,
// paints reading only the pages it shows, Ctrl+End goes on to the last row as it is counted, a
// walk waits for the rows it reads, and keeps a few pages and rows formatted, but the texts
// written to it.
TEST_F(FlexGridTest, BindsRowsReadAPageAtATime)
{
    FlexGrid grid;
    grid.SetFixedCols(1);
    auto rows = NumberedRows::Make(20000, 100);
    grid.BindPages(rows, { QStringLiteral("Amount") });
    EXPECT_GE(grid.Model()->rowCount(), 100);
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("Name"));
    EXPECT_EQ(grid.TextMatrix(5, 3), QStringLiteral("4.00"));
    EXPECT_EQ(grid.ColAlignment(3), Qt::AlignRight | Qt::AlignVCenter);
    grid.resize(400, 300);
    grid.show();
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(Wait::Exposed(&grid));
    EXPECT_EQ(rows->RowsRead(), 100);
    Eventually([&] { return grid.Model()->rowCount() == 20000; });
    ASSERT_EQ(grid.Model()->rowCount(), 20000);
    EXPECT_EQ(rows->RowsRead(), 100);

    grid.SetCurrentCell(3, 2);
    grid.SetTextMatrix(3, 2, QStringLiteral("WRITTEN"));
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), 20000);
    // A row whose page is not read shows blank, and its text once it is.
    EXPECT_EQ(grid.TextMatrix(20000, 2), QString());
    Eventually([&] { return !grid.TextMatrix(20000, 2).isEmpty(); });
    EXPECT_EQ(grid.TextMatrix(20000, 2), QStringLiteral("ROW 19999"));
    for (int r = 1; r <= 20000; ++r) {
        ASSERT_TRUE(Await(grid, r));
        ASSERT_EQ(grid.TextMatrix(r, 1), QString::number(r - 1)) << r;
    }
    EXPECT_LE(rows->KeptPages().size(), 32u);
    EXPECT_LE(grid.Model()->FormattedRows(), 8192 + 1);
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("WRITTEN"));
    ASSERT_TRUE(Await(grid, 12345));
    EXPECT_EQ(grid.PassingText(12345, 3), QStringLiteral("12344.00"));
    // The widest amount, found by the count, once its page is read.
    EXPECT_TRUE(Eventually([&] { return grid.Model()->WidestRowsThere({ 3 }); }));
    EXPECT_GE(grid.ColWidthForLongest(3), grid.ColWidthNeeded(3));

    // Ctrl+End while the rows are counted goes on to the last row as the count reaches it; a
    // walk waits for the count, the screen painting meanwhile.
    FlexGrid waiting;
    waiting.SetFixedCols(1);
    auto counting = NumberedRows::Make(5000, 50, true, true);
    waiting.BindPages(counting);
    waiting.resize(400, 300);
    waiting.show();
    QApplication::setActiveWindow(&waiting);
    ASSERT_TRUE(Wait::Exposed(&waiting));
    waiting.SetCurrentCell(1, 1);
    QTest::keyClick(&waiting, Qt::Key_End, Qt::ControlModifier);
    EXPECT_LT(waiting.Row(), 5000);
    NumberedRows::Of(*counting).CountHeld = false;
    Eventually([&] { return waiting.Row() == 5000; });
    EXPECT_EQ(waiting.Row(), 5000);
    ASSERT_TRUE(Await(waiting, 5000));
    EXPECT_EQ(waiting.Rows(), 5001);
    EXPECT_EQ(waiting.TextMatrix(5000, 2), QStringLiteral("ROW 4999"));
}

// Rows bound afresh while they are still counted (a window built again on coming back to it) are
// placed where the user stood once the count reaches that row, though the keys come back to the
// grid meanwhile; asked meanwhile where the user stands (to bind them afresh once more), the grid
// answers that place, and for a Ctrl+End still waiting, the last row.
TEST_F(FlexGridTest, APlacementWaitingForTheCountHoldsWhenTheKeysComeBack)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* grid = new FlexGrid(&window);
    grid->SetFixedCols(1);
    grid->setGeometry(0, 30, 400, 300);
    window.resize(400, 330);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(Wait::Active(&window));
    box->setFocus();
    ASSERT_TRUE(Wait::KeysIn(box));

    auto rows = NumberedRows::Make(5000, 50, true, true);
    grid->BindPages(rows);
    grid->PlaceWhenThere(3000, 2, 2995);
    grid->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(Wait::KeysIn(grid));
    const FlexGrid::Place waiting = grid->Standing();
    EXPECT_EQ(waiting.Row, 3000);
    EXPECT_EQ(waiting.Col, 2);
    EXPECT_EQ(waiting.Top, 2995);
    NumberedRows::Of(*rows).CountHeld = false;
    Eventually([&] { return grid->Row() == 3000; });
    EXPECT_EQ(grid->Row(), 3000);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->TopRow(), 2995);
    EXPECT_EQ(grid->Standing().Row, 3000);

    auto more = NumberedRows::Make(5000, 50, true, true);
    grid->BindPages(more);
    grid->SetCurrentCell(1, 1);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_LT(grid->Row(), 5000);
    EXPECT_EQ(grid->Standing().Row, FlexGrid::LastRow);
}

// Typed into a column, a text is found among rows not read yet as their pages come, from the row
// after the current one, round to the top; keys typed quickly make one text.
TEST_F(FlexGridTest, ATypedTextIsFoundAmongRowsNotReadYet)
{
    FlexGrid grid;
    grid.SetFixedCols(1);
    grid.BindPages(NumberedRows::Make(3000, 100));
    grid.resize(400, 300);
    grid.show();
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(Wait::Exposed(&grid));
    ASSERT_TRUE(Eventually([&] { return !grid.Model()->Counting(); }));
    grid.SetCurrentCell(1, 2);
    QTest::keyClicks(&grid, QStringLiteral("row 2718"));
    Eventually([&] { return grid.Row() == 2719; });
    EXPECT_EQ(grid.Row(), 2719);
    // From the row after the current one, round to the top.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(&grid, QStringLiteral("ROW 12"));
    Eventually([&] { return grid.Row() == 13; });
    EXPECT_EQ(grid.Row(), 13);
    EXPECT_EQ(grid.Col(), 2);
}

// Keys typed quickly make one text by the moments they were typed, as the window system stamps
// them: a key that waited while the machine was busy longer than the keyboard's interval still
// joins the text ("ROW 2" then "7" found ROW 2 and looked for "7" afresh); keys stamped further
// apart than the interval begin a new text, however quickly they are handled.
TEST_F(FlexGridTest, KeysTypedQuicklyMakeOneTextHoweverLateTheyAreHandled)
{
    FlexGrid grid;
    grid.SetFixedCols(1);
    grid.BindPages(NumberedRows::Make(300, 100));
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(Wait::Exposed(&grid));
    ASSERT_TRUE(Eventually([&] { return !grid.Model()->Counting(); }));
    const quint64 interval = quint64(QApplication::keyboardInputInterval());
    quint64 stamp = 1000;
    const auto typeAt = [&grid](const QString& text, quint64 at) {
        for (const QChar c : text) {
            const int key = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            press.setTimestamp(at);
            QApplication::sendEvent(&grid, &press);
            at += 10;
        }
        return at;
    };
    grid.SetCurrentCell(1, 2);
    stamp = typeAt(QStringLiteral("row 2"), stamp);
    ASSERT_TRUE(Eventually([&] { return grid.Row() == 3; }));
    // The machine holds the next key past the interval; it was typed 10 ms after the last.
    QThread::msleep(interval + 100);
    stamp = typeAt(QStringLiteral("7"), stamp);
    EXPECT_TRUE(Eventually([&] { return grid.Row() == 28; })) << grid.Row();
    // Typed after a pause, handled at once: a new text, from the row after the current one.
    typeAt(QStringLiteral("row 1"), stamp + interval + 100);
    EXPECT_TRUE(Eventually([&] { return grid.Row() == 101; })) << grid.Row();
}

// A page that cannot be read reads empty, tells it once, and marks the rows as no longer holding
// together; the rows shown before keep their texts.
TEST_F(FlexGridTest, APageThatFailsReadsEmptyAndTellsIt)
{
    FlexGrid grid;
    auto rows = NumberedRows::Make(1000, 100, false);
    grid.BindPages(rows);
    QSignalSpy failed(rows.get(), &PagedRows::Failed);
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("ROW 1"));
    EXPECT_FALSE(grid.RowsChanged());
    NumberedRows::Of(*rows).Failing = true;
    EXPECT_EQ(grid.TextMatrix(500, 1), QString());
    EXPECT_EQ(grid.TextMatrix(700, 1), QString());
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("ROW 1"));
    EXPECT_TRUE(Eventually([&] { return failed.count() > 0; }));
    EXPECT_EQ(grid.AwaitRow(500, [] { return true; }), FlexGrid::Awaited::Failed);
    EXPECT_EQ(grid.TextMatrix(500, 1), QString());
    QApplication::processEvents();
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(grid.RowsChanged());
    EXPECT_EQ(rows->Failure()->Message(), QStringLiteral("disk I/O error"));
}

} // namespace
