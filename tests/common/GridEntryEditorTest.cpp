#include "common/GridEntryEditor.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/ShowingStored.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include "KeyRefusalSpy.h"
#include "LookupRecorder.h"
#include "ShowActive.h"
#include "TestFixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace {

using Col = GridEntryEditor::Column;
using K = Col::Kind;

// A two-grid entry window: item lines with a lookup, numeric, computed and Y/N column, and a
// second grid of plain texts whose first typed column is 1.
class frmTwoGridEntry : public QWidget {
public:
    FlexGrid* grid1 = new FlexGrid(this);
    QLineEdit* box1 = new QLineEdit(this);
    FlexGrid* grid2 = new FlexGrid(this);
    QLineEdit* box2 = new QLineEdit(this);
    QLineEdit* txtTotal = new QLineEdit(this);
    QPushButton* cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    GridEntryEditor* lines;
    GridEntryEditor* takas;

    frmTwoGridEntry()
    {
        box1->setObjectName(QStringLiteral("txtGridTextBox"));
        box2->setObjectName(QStringLiteral("txtGridTextBox2"));
        auto* v = new QVBoxLayout(this);
        v->addWidget(grid1);
        v->addWidget(grid2);
        v->addWidget(txtTotal);
        v->addWidget(cmdSave);
        resize(900, 600);
        lines = new GridEntryEditor(this, grid1, box1, QStringLiteral("Lot Issue Register Entry"));
        lines->SetColumns({ { QString(), 285, K::RowNo },
            { QStringLiteral("Code"), 0, K::Code, {}, 0, false, true },
            { QStringLiteral("Item Name"), 2000, K::Lookup, QStringLiteral("TestItem"), 0, false, true },
            { QStringLiteral("Mtrs"), 1000, K::Numeric, {}, 3 },
            { QStringLiteral("Rate"), 1000, K::Numeric, {}, 2 },
            { QStringLiteral("Amount"), 1200, K::Computed }, { QStringLiteral("Folded"), 600, K::YesNo } });
        lines->Recompute = [this](int r) {
            const double amount = grid1->TextMatrix(r, 3).toDouble() * grid1->TextMatrix(r, 4).toDouble();
            grid1->SetTextMatrix(r, 5, QString::number(amount, 'f', 2));
        };
        lines->Totals = [this] {
            double total = 0;
            for (int r = 1; r < grid1->Rows(); ++r)
                total += grid1->TextMatrix(r, 5).toDouble();
            txtTotal->setText(QString::number(total, 'f', 2));
        };
        lines->RowRules = [this](int r, QStringList& m) {
            if (grid1->TextMatrix(r, 3).toDouble() <= 0)
                m << QStringLiteral("Mtrs Not Entered...");
        };
        lines->AfterLastLine = [this] { cmdSave->setFocus(); };
        lines->RowDeleteGuard = [this](int r, QString& message) {
            if (grid1->TextMatrix(r, 2) == QStringLiteral("BILLED")) {
                message = QStringLiteral("This Lot No. Already Exists In Invoice Entry...");
                return false;
            }
            return true;
        };
        Lookup::RegisterReturn(
            QStringLiteral("TestItem"),
            [this](const Lookup::Choice& c) { lines->TakeLookup(c.Code, c.Name); }, this);
        takas = new GridEntryEditor(this, grid2, box2, QStringLiteral("Lot Issue Register Entry"), 1);
        takas->SetColumns({ { QString(), 285, K::RowNo }, { QStringLiteral("Taka"), 1000, K::Text },
            { QStringLiteral("Mtrs"), 1000, K::Numeric } });
        lines->NewDocument();
        takas->NewDocument();
    }
};

class GridEditorTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Lookup::Reset();
        RecordLookups(opened);
        f = std::make_unique<frmTwoGridEntry>();
        f->show();
        QApplication::setActiveWindow(f.get());
        f->lines->BeginAt(1, 2);
    }
    void TearDown() override
    {
        f.reset();
        Lookup::Reset();
        ProgramFolderTest::TearDown();
    }
    void Type(const QString& text)
    {
        QTest::keyClicks(f->box1, text);
        QTest::keyClick(f->box1, Qt::Key_Return);
    }
    QStringList Row(int r)
    {
        QStringList cells;
        for (int c = 0; c < f->grid1->Cols(); ++c)
            cells << f->grid1->TextMatrix(r, c);
        return cells;
    }
    QStringList opened;
    std::unique_ptr<frmTwoGridEntry> f;
};

TEST_F(GridEditorTest, EnterWalksALookupANumericAndTheLastColumn)
{
    ASSERT_TRUE(f->box1->isVisible());
    EXPECT_EQ(f->grid1->toolTip(), QStringLiteral("Press Escape Key To Enter / Exit Focus From A Cell."));
    QTest::keyClick(f->box1, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList { QStringLiteral("TestItem") });
    Lookup::Deliver(QStringLiteral("TestItem"), { QStringLiteral("5"), QStringLiteral("GREY POPLIN"), {} });
    EXPECT_EQ(f->grid1->Col(), 3);

    dialogs->Clear();
    Type(QStringLiteral("abc"));
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Please Enter A Numeric Value...") });
    EXPECT_EQ(f->grid1->Col(), 3);
    Type(QStringLiteral("12.5"));
    Type(QString()); // an empty rate holds 0.00, and the computed amount is passed over
    EXPECT_EQ(f->grid1->Col(), 6);
    Type(QString()); // empty Y/N becomes N and stays, selected: the next key replaces it
    EXPECT_EQ(f->box1->text(), QStringLiteral("N"));
    EXPECT_EQ(f->box1->selectedText(), QStringLiteral("N"));
    EXPECT_EQ(f->grid1->Col(), 6);
    QTest::keyClicks(f->box1, QStringLiteral("x"));
    QTest::keyClick(f->box1, Qt::Key_Return);
    EXPECT_EQ(dialogs->Texts().last(), QStringLiteral("Please Enter 'Y' or 'N' Only..."));
    dialogs->Answer(MsgResult::No);
    QTest::keyClick(f->box1, Qt::Key_Return);
    EXPECT_EQ(f->box1->text(), QStringLiteral("N"));
    QTest::keyClicks(f->box1, QStringLiteral("y"));
    QTest::keyClick(f->box1, Qt::Key_Return);
    EXPECT_EQ(Row(1), (QStringList { "1", "5", "GREY POPLIN", "12.500", "0.00", "0.00", "Y" }));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Record...?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Add Record"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 1);
    EXPECT_FALSE(f->box1->isVisible());
    EXPECT_TRUE(f->cmdSave->hasFocus());
}

// A name longer than the edit box shows from its first letter, selected, so that typing still
// replaces it ("OTTON PRINTING" with the C scrolled out).
// A lookup cell takes what is typed as the start of the list's rows: Enter opens the list on it
// (on every row when nothing was typed), the cell keeps its own text until the list's choice
// takes it, and a key that only edits the cell (a letter, Space, Backspace, Ctrl+A, from the box
// or from the grid) raises no box.
TEST_F(GridEditorTest, ALookupCellOpensItsListOnWhatWasTyped)
{
    const struct {
        const char* Name;
        const char* Held; // the cell before
        bool FromGrid; // the keys typed on the grid, not in the box
        std::function<void(QWidget*)> Keys;
        const char* Filter; // the list opens on it at Enter
    } cases[] = {
        { "letters", "", false, [](QWidget* w) { QTest::keyClicks(w, QStringLiteral("COT")); }, "COT" },
        { "space", "", false, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }, "" },
        { "nothing", "", false, [](QWidget*) {}, "" },
        { "nothing over a name", "GREY", false, [](QWidget*) {}, "" },
        { "end and backspace over a name", "GREY", false,
            [](QWidget* w) {
                QTest::keyClick(w, Qt::Key_End);
                QTest::keyClick(w, Qt::Key_Backspace);
            },
            "GRE" },
        { "backspace on the grid over a name", "GREY", true,
            [](QWidget* w) { QTest::keyClick(w, Qt::Key_Backspace); }, "" },
        { "ctrl+a and a letter over a name", "GREY", true,
            [](QWidget* w) {
                QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("p"));
            },
            "p" },
        { "ctrl+a and backspace over a name", "GREY", true,
            [](QWidget* w) {
                QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            },
            "" },
        { "a letter on the grid over a name", "GREY", true, [](QWidget* w) { QTest::keyClicks(w, "P"); },
            "P" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        dialogs->Clear();
        opened.clear();
        f->grid1->SetTextMatrix(
            1, 1, QString::fromLatin1(c.Held).isEmpty() ? QString() : QStringLiteral("5"));
        f->grid1->SetTextMatrix(1, 2, QString::fromLatin1(c.Held));
        f->lines->BeginAt(1, 2);
        if (c.FromGrid) {
            QTest::keyClick(f->box1, Qt::Key_Escape);
            ASSERT_EQ(QApplication::focusWidget(), f->grid1);
        }
        const KeyRefusalSpy refusals;
        c.Keys(QApplication::focusWidget());
        EXPECT_EQ(dialogs->Texts(), QStringList());
        EXPECT_EQ(refusals.Count(), 0);
        EXPECT_EQ(opened, QStringList());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(opened, QStringList { QStringLiteral("TestItem") });
        EXPECT_EQ(Lookup::OpeningFilter(), QString::fromLatin1(c.Filter));
        EXPECT_EQ(dialogs->Texts(), QStringList());
        // Until the list's choice the cell and its box show what the cell held.
        EXPECT_EQ(f->grid1->TextMatrix(1, 2), QString::fromLatin1(c.Held));
        EXPECT_EQ(f->box1->text(), QString::fromLatin1(c.Held));
        EXPECT_EQ(f->grid1->Col(), 2);
        Lookup::Deliver(QStringLiteral("TestItem"), { QStringLiteral("6"), QStringLiteral("COTTON"), {} });
        EXPECT_EQ(f->grid1->TextMatrix(1, 2), QStringLiteral("COTTON"));
        EXPECT_EQ(f->grid1->TextMatrix(1, 1), QStringLiteral("6"));
        EXPECT_EQ(f->grid1->Col(), 3);
    }
}

TEST_F(GridEditorTest, ALongNameShowsFromItsStart)
{
    const QString name = QStringLiteral("COTTON PRINTING WORKS OF SURAT PRIVATE LIMITED");
    f->grid1->SetTextMatrix(1, 2, name);
    f->grid1->SetCurrentCell(1, 2);
    f->lines->MoveGridTextBox();
    f->box1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f->box1->isVisible());
    ASSERT_GT(f->box1->fontMetrics().horizontalAdvance(name), f->box1->width());
    EXPECT_EQ(f->box1->cursorPosition(), 0);
    EXPECT_EQ(f->box1->selectedText(), name);
}

TEST_F(GridEditorTest, ALineFailingItsRuleIsShownAndNotLeft)
{
    QTest::keyClick(f->box1, Qt::Key_Return);
    Lookup::Deliver(QStringLiteral("TestItem"), { QStringLiteral("5"), QStringLiteral("GREY"), {} });
    Type(QString()); // Mtrs 0.000
    Type(QStringLiteral("10"));
    Type(QStringLiteral("n"));
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Mtrs Not Entered...  Row No. = 1\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Lot Issue Register Entry"));
    EXPECT_TRUE(f->box1->isVisible());
    EXPECT_EQ(f->grid1->Rows(), 2);
}

TEST_F(GridEditorTest, AddAnotherCarriesColumnsAndTotalsFollow)
{
    QTest::keyClick(f->box1, Qt::Key_Return);
    Lookup::Deliver(QStringLiteral("TestItem"), { QStringLiteral("5"), QStringLiteral("GREY"), {} });
    Type(QStringLiteral("10"));
    Type(QStringLiteral("2.5"));
    dialogs->Answer(MsgResult::Yes);
    Type(QStringLiteral("n"));
    ASSERT_EQ(f->grid1->Rows(), 3);
    EXPECT_EQ(Row(2), (QStringList { "2", "5", "GREY", "", "", "", "" }));
    EXPECT_EQ(f->grid1->Row(), 2);
    EXPECT_EQ(f->grid1->Col(), 2);
    QTest::keyClick(f->box1, Qt::Key_Return);
    Lookup::Deliver(QStringLiteral("TestItem"), { QStringLiteral("6"), QStringLiteral("WHITE"), {} });
    Type(QStringLiteral("4"));
    Type(QStringLiteral("10"));
    Type(QStringLiteral("n")); // default answer: Yes again
    EXPECT_EQ(f->txtTotal->text(), QStringLiteral("65.00"));
    // Esc drops what was typed and not confirmed.
    f->lines->BeginAt(3, 3);
    QTest::keyClicks(f->box1, QStringLiteral("zzz"));
    QTest::keyClick(f->box1, Qt::Key_Escape);
    EXPECT_TRUE(f->box1->text().isEmpty());
}

TEST_F(GridEditorTest, TypedCellsCountFromTheGivenColumnOn)
{
    // A new document holds only its line number.
    EXPECT_FALSE(f->lines->HasTypedCells(1));
    EXPECT_TRUE(f->lines->HasTypedCells(0));
    f->grid1->SetTextMatrix(1, 6, QStringLiteral("  "));
    EXPECT_FALSE(f->lines->HasTypedCells(1)); // blanks are not typing
    f->grid1->SetRows(3);
    f->grid1->SetTextMatrix(2, 3, QStringLiteral("4.000"));
    EXPECT_TRUE(f->lines->HasTypedCells(1));
    EXPECT_TRUE(f->lines->HasTypedCells(3));
    EXPECT_FALSE(f->lines->HasTypedCells(4));
}

TEST_F(GridEditorTest, ALastLineLeftEmptyIsNoLineOfTheDocument)
{
    // Rows beyond the first: their cells from column 2 on; the count from column 2, column 6 proposed.
    struct Case {
        const char* name;
        std::vector<QStringList> rows;
        int proposed;
        int expected;
    };
    const std::vector<Case> cases {
        { "the only line, empty", {}, -1, 1 },
        { "an empty line at the end", { { "", "", "", "", "" } }, -1, 1 },
        { "blanks at the end", { { " ", "", "", "", "" } }, -1, 1 },
        { "a proposed mark alone", { { "", "", "", "", "Y" } }, 6, 1 },
        { "a mark nobody proposed", { { "", "", "", "", "Y" } }, -1, 2 },
        { "a typed line at the end", { { "", "4.000", "", "", "" } }, -1, 2 },
        { "an empty line before the last", { { "", "", "", "", "" }, { "", "4.000", "", "", "" } }, -1, 3 },
    };
    for (const Case& c : cases) {
        f->lines->NewDocument();
        f->grid1->SetRows(2 + int(c.rows.size()));
        for (size_t r = 0; r < c.rows.size(); ++r) {
            const int row = 2 + int(r);
            f->grid1->SetTextMatrix(row, 0, QString::number(row));
            for (int col = 0; col < c.rows[r].size(); ++col)
                f->grid1->SetTextMatrix(row, 2 + col, c.rows[r][col]);
        }
        EXPECT_EQ(f->lines->EnteredLineCount(2, c.proposed), c.expected) << c.name;
    }
}

TEST_F(GridEditorTest, AColumnMayStandOtherwiseThanItsKind)
{
    auto side = [this](int c) { return f->grid1->ColAlignment(c) & Qt::AlignHorizontal_Mask; };
    // By kind: numbers and computed columns right, the others left.
    EXPECT_EQ(side(2), Qt::AlignLeft);
    EXPECT_EQ(side(3), Qt::AlignRight);
    EXPECT_EQ(side(5), Qt::AlignRight);
    std::vector<Col> columns = f->lines->Columns();
    columns[3].Align = Qt::AlignLeft;
    columns[2].Align = Qt::AlignRight;
    f->lines->SetColumns(columns);
    EXPECT_EQ(side(2), Qt::AlignRight);
    EXPECT_EQ(side(3), Qt::AlignLeft);
    EXPECT_EQ(side(4), Qt::AlignRight);
    EXPECT_EQ(side(6), Qt::AlignLeft);
}

TEST_F(GridEditorTest, AColumnMaySendTheBoxOnEmpty)
{
    std::vector<Col> columns = f->lines->Columns();
    columns[3].EmptiesNextBox = true;
    f->lines->SetColumns(columns);
    f->grid1->SetTextMatrix(1, 4, QStringLiteral("7.00"));
    f->lines->BeginAt(1, 3);
    Type(QStringLiteral("12.5"));
    EXPECT_EQ(f->grid1->Col(), 4);
    EXPECT_EQ(f->box1->text(), QString()); // the rate is typed afresh
    EXPECT_EQ(f->grid1->TextMatrix(1, 4), QStringLiteral("7.00"));
    // Other columns still bring the cell's text.
    f->lines->BeginAt(1, 2);
    f->lines->TakeLookup(QStringLiteral("5"), QStringLiteral("GREY"));
    EXPECT_EQ(f->box1->text(), QStringLiteral("12.500"));
}

TEST_F(GridEditorTest, RowDeletesRenumberAndRefuseGuardedRows)
{
    f->grid1->SetRows(4);
    for (int r = 1; r <= 3; ++r) {
        f->grid1->SetTextMatrix(r, 1, QString::number(r));
        f->grid1->SetTextMatrix(r, 2, r == 3 ? QStringLiteral("BILLED") : QStringLiteral("ITEM"));
        f->grid1->SetTextMatrix(r, 5, QStringLiteral("10.00"));
    }
    f->lines->FillTheRowNo();
    // Right click on a guarded row: asked, then refused with the guard's reason.
    f->grid1->SetCurrentCell(3, 2);
    dialogs->Answer(MsgResult::Yes);
    const QRect cell = f->grid1->CellRect(3, 2);
    QTest::mouseClick(f->grid1->viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_EQ(dialogs->History()[0].Message.Text, QStringLiteral("Delete Entire Row No. = 3 ?"));
    EXPECT_EQ(dialogs->History()[0].Message.Title, QStringLiteral("Delete Current Row"));
    EXPECT_EQ(dialogs->History()[0].Message.DefaultButton, 2);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Deletion Denied...\r\n\nThis Lot No. Already Exists In Invoice Entry..."));
    EXPECT_EQ(f->grid1->Rows(), 4);
    // Delete on the code column removes a middle row without asking; lines renumber.
    dialogs->Clear();
    f->grid1->setFocus();
    f->grid1->SetCurrentCell(2, 1);
    QTest::keyClick(f->grid1, Qt::Key_Delete);
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(f->grid1->Rows(), 3);
    EXPECT_EQ(f->grid1->TextMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(f->grid1->TextMatrix(2, 2), QStringLiteral("BILLED"));
    EXPECT_EQ(f->txtTotal->text(), QStringLiteral("20.00"));
    // Delete on a guarded line is refused like the right click's Yes.
    f->grid1->SetCurrentCell(2, 1);
    QTest::keyClick(f->grid1, Qt::Key_Delete);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Deletion Denied...\r\n\nThis Lot No. Already Exists In Invoice Entry..."));
    EXPECT_EQ(f->grid1->Rows(), 3);
    // The only line left: cleared to one empty line with its titles.
    f->lines->DeleteRow(1);
    f->lines->DeleteRow(1);
    EXPECT_EQ(f->grid1->Rows(), 2);
    EXPECT_EQ(f->grid1->TextMatrix(1, 2), QString());
    EXPECT_EQ(f->grid1->TextMatrix(0, 2), QStringLiteral("Item Name"));
    EXPECT_EQ(f->txtTotal->text(), QStringLiteral("0.00"));
}

// The keyboard alone, each key going where the focus is: Esc leaves the box for the grid, the
// arrows move the cell (the box follows, showing each cell's text), the hidden code column is
// reached and Delete there removes the line, Esc goes back into the box.
// A heading wider than its column widens it; the giver column pays for it down to what it
// needs itself; hidden columns stay hidden and the grid keeps its width.
TEST_F(GridEditorTest, FitHeadingsWidensCutColumnsAtTheGiversCost)
{
    FlexGrid* g = f->grid2;
    const QString wide = QStringLiteral("A Rather Long Heading");
    f->takas->SetColumns({ { QString(), 285, K::RowNo }, { QStringLiteral("Code"), 0, K::Code },
        { wide, 300, K::Text }, { QStringLiteral("Description"), 6000, K::Text },
        { QStringLiteral("Amount"), 4000, K::Numeric } });
    f->takas->FitHeadings(3);
    EXPECT_EQ(g->ColWidth(1), 0);
    EXPECT_GE(g->ColWidth(2), g->ColWidthNeeded(2));
    EXPECT_GT(g->ColWidth(2), 300);
    EXPECT_NEAR(g->ColWidth(3), 6000 - (g->ColWidth(2) - 300), 15);
    EXPECT_NEAR(g->ColWidth(4), 4000, 15); // whole pixels
    // A giver too narrow to pay keeps what its own heading needs.
    f->takas->SetColumns({ { wide, 300, K::Text }, { QStringLiteral("Description"), 400, K::Text } });
    f->takas->FitHeadings(1);
    EXPECT_GE(g->ColWidth(1), std::min(400, g->ColWidthNeeded(1)));
}

// Hidden columns other than the code column are passed over by the arrows; a cell's text the
// box takes is selected, so typing replaces it.
TEST_F(GridEditorTest, ArrowsPassOverHiddenColumnsAndTypingReplacesACellsText)
{
    f->takas->SetColumns({ { QString(), 285, K::RowNo }, { QStringLiteral("Taka"), 1000, K::Text },
        { QStringLiteral("Print"), 0, K::Text }, { QStringLiteral("Mtrs"), 1000, K::Numeric } });
    f->grid2->SetTextMatrix(1, 1, QStringLiteral("7"));
    f->grid2->SetTextMatrix(1, 3, QStringLiteral("0.00"));
    f->takas->BeginAt(1, 1);
    QTest::keyClick(f->box2, Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), f->grid2);
    QTest::keyClick(f->grid2, Qt::Key_Right);
    EXPECT_EQ(f->grid2->Col(), 3);
    QTest::keyClick(f->grid2, Qt::Key_Right); // the last column stays
    EXPECT_EQ(f->grid2->Col(), 3);
    QTest::keyClick(f->grid2, Qt::Key_Left);
    EXPECT_EQ(f->grid2->Col(), 1);
    f->takas->BeginAt(1, 3);
    QTest::keyClicks(f->box2, QStringLiteral("10"));
    EXPECT_EQ(f->box2->text(), QStringLiteral("10"));
}

// Right and Left in the box over a cell go on to the cell after and before it once the cursor
// stands at the end or the start of the text, or while the cell's text stands selected untouched
// (as a cell is entered): from an empty lookup cell Right reaches the next one, a figure typed
// goes into its cell on the way, and a cell worked out or hidden is passed over. Inside a typed
// text the arrows move the cursor, as in any box; past the last cell they do nothing.
TEST_F(GridEditorTest, RightAndLeftInTheBoxGoOnToTheCellsBesideIt)
{
    ASSERT_EQ(f->grid1->Col(), 2); // the item's lookup cell, empty
    ASSERT_TRUE(f->box1->hasFocus());
    QTest::keyClick(f->box1, Qt::Key_Right);
    EXPECT_EQ(f->grid1->Col(), 3);
    EXPECT_TRUE(f->box1->hasFocus());
    EXPECT_TRUE(opened.isEmpty()); // no list opened on the way
    // Typed, the cursor inside the text: the arrows move it; at the end, the next cell, the figure
    // taken into its cell.
    QTest::keyClicks(f->box1, QStringLiteral("12"));
    QTest::keyClick(f->box1, Qt::Key_Left);
    EXPECT_EQ(f->grid1->Col(), 3);
    EXPECT_EQ(f->box1->cursorPosition(), 1);
    QTest::keyClick(f->box1, Qt::Key_Right);
    EXPECT_EQ(f->grid1->Col(), 3);
    QTest::keyClick(f->box1, Qt::Key_Right);
    EXPECT_EQ(f->grid1->Col(), 4);
    EXPECT_EQ(f->grid1->TextMatrix(1, 3), QStringLiteral("12.000"));
    // The amount is worked out: Right passes it for the Y/N cell; the last cell keeps the keys.
    QTest::keyClick(f->box1, Qt::Key_Right);
    EXPECT_EQ(f->grid1->Col(), 6);
    QTest::keyClick(f->box1, Qt::Key_Right);
    EXPECT_EQ(f->grid1->Col(), 6);
    EXPECT_TRUE(f->box1->hasFocus());
    // Left back over the worked-out amount, the rate and the figure (its text selected as it
    // stands entered), to the lookup cell, never the hidden code.
    QTest::keyClick(f->box1, Qt::Key_Left);
    EXPECT_EQ(f->grid1->Col(), 4);
    QTest::keyClick(f->box1, Qt::Key_Left);
    EXPECT_EQ(f->grid1->Col(), 3);
    EXPECT_EQ(f->box1->selectedText(), QStringLiteral("12.000"));
    QTest::keyClick(f->box1, Qt::Key_Left);
    EXPECT_EQ(f->grid1->Col(), 2);
    QTest::keyClick(f->box1, Qt::Key_Left);
    EXPECT_EQ(f->grid1->Col(), 2);
    EXPECT_TRUE(f->box1->hasFocus());
    EXPECT_EQ(f->grid1->TextMatrix(1, 3), QStringLiteral("12.000"));
    EXPECT_TRUE(dialogs->History().empty());
}

// A key typed on a cell that takes no typing (an amount worked out) is refused with a sign on that
// cell, and the line keeps what it held.
TEST_F(GridEditorTest, AKeyOnACellThatTakesNoTypingIsSignalled)
{
    f->grid1->SetTextMatrix(1, 5, QStringLiteral("12.00"));
    QTest::keyClick(f->box1, Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), f->grid1);
    QTest::keyClick(f->grid1, Qt::Key_Right);
    QTest::keyClick(f->grid1, Qt::Key_Right);
    QTest::keyClick(f->grid1, Qt::Key_Right);
    ASSERT_EQ(f->grid1->Col(), 5);
    const QStringList before = Row(1);
    KeyRefusalSpy refusals;
    QTest::keyClicks(f->grid1, QStringLiteral("7"));
    EXPECT_EQ(refusals.Count(), 1);
    EXPECT_EQ(refusals.Last(), f->grid1->viewport());
    EXPECT_TRUE(refusals.AllMarked());
    EXPECT_EQ(Row(1), before);
    EXPECT_EQ(QApplication::focusWidget(), f->grid1);
}

TEST_F(GridEditorTest, EscAndTheArrowsReachTheGridFromTheKeyboard)
{
    auto press = [](Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    };
    press(Qt::Key_Return);
    Lookup::Deliver(QStringLiteral("TestItem"), { QStringLiteral("5"), QStringLiteral("GREY POPLIN"), {} });
    Type(QStringLiteral("12.5"));
    ASSERT_EQ(f->grid1->Col(), 4);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("99"));

    EXPECT_TRUE(IsHighlighted(f->box1));
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f->grid1);
    EXPECT_TRUE(f->box1->isVisible());
    EXPECT_FALSE(IsHighlighted(f->box1)); // green follows the focus
    EXPECT_EQ(f->box1->text(), QString()); // the rate typed and not confirmed is dropped
    EXPECT_EQ(f->grid1->TextMatrix(1, 4), QString());

    press(Qt::Key_Left);
    EXPECT_EQ(f->grid1->Col(), 3);
    EXPECT_EQ(f->box1->text(), QStringLiteral("12.500"));
    EXPECT_EQ(QApplication::focusWidget(), f->grid1);
    // Typing in the grid does not move the cell: it goes into the box, over the cell's text.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("G"));
    EXPECT_EQ(f->grid1->Col(), 3);
    EXPECT_EQ(QApplication::focusWidget(), f->box1);
    EXPECT_EQ(f->box1->text(), QStringLiteral("G"));
    press(Qt::Key_Escape); // the typing dropped, the grid again
    EXPECT_EQ(f->box1->text(), QStringLiteral("12.500"));
    EXPECT_EQ(QApplication::focusWidget(), f->grid1);
    press(Qt::Key_Left);
    EXPECT_EQ(f->box1->text(), QStringLiteral("GREY POPLIN"));
    press(Qt::Key_Left);
    EXPECT_EQ(f->grid1->Col(), 1);
    EXPECT_FALSE(f->box1->isVisible());
    press(Qt::Key_Left); // the row number is not a cell to stand on
    EXPECT_EQ(f->grid1->Col(), 1);
    press(Qt::Key_Escape); // no box to go into here
    EXPECT_EQ(QApplication::focusWidget(), f->grid1);

    press(Qt::Key_Delete);
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(f->grid1->Rows(), 2);
    EXPECT_EQ(f->grid1->TextMatrix(1, 2), QString());
    EXPECT_EQ(f->txtTotal->text(), QStringLiteral("0.00"));

    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(f->grid1->Col(), 3);
    EXPECT_TRUE(f->box1->isVisible());
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f->box1);
    EXPECT_TRUE(IsHighlighted(f->box1));
    Type(QStringLiteral("7"));
    EXPECT_EQ(f->grid1->TextMatrix(1, 3), QStringLiteral("7.000"));
    EXPECT_EQ(QApplication::focusWidget(), f->box1);
}

// A cell the program proposes into reads the one rule of proposals: on a stored line its figure
// stays while the line keeps its item (a stored 0 too), another item takes a proposal with a
// figure, nothing proposed never empties it, and the line's own item again brings its figure
// back; a figure typed stays, a cell emptied takes a proposal; a new line takes every proposal
// with a figure and keeps the last when nothing is proposed. The stored lines move with a line
// deleted above them.
TEST_F(GridEditorTest, AProposedCellReadsTheOneRuleOfProposals)
{
    GridEntryEditor& lines = *f->lines;
    FlexGrid* g = f->grid1;
    lines.Proposes(4, { 1 });
    const auto put = [&](int r, const char* code, const char* rate) {
        if (g->Rows() <= r)
            g->SetRows(r + 1);
        g->SetTextMatrix(r, 1, QString::fromLatin1(code));
        g->SetTextMatrix(r, 2, QStringLiteral("ITEM ") + QString::fromLatin1(code));
        g->SetTextMatrix(r, 3, QStringLiteral("10.000"));
        g->SetTextMatrix(r, 4, QString::fromLatin1(rate));
    };
    put(1, "5", "7.50");
    put(2, "5", "0.00");
    lines.ShownAsStored(true);
    const auto propose = [&](int r, const char* rate) {
        lines.Propose(r, 4, 0, rate ? std::optional(QString::fromLatin1(rate)) : std::nullopt);
        return g->TextMatrix(r, 4);
    };
    EXPECT_EQ(propose(1, nullptr), QStringLiteral("7.50"));
    EXPECT_EQ(propose(1, "9.00"), QStringLiteral("7.50"));
    EXPECT_EQ(propose(2, "9.00"), QStringLiteral("0.00")); // the stored 0 is the line's own
    g->SetTextMatrix(1, 1, QStringLiteral("6"));
    EXPECT_EQ(propose(1, nullptr), QStringLiteral("7.50"));
    EXPECT_EQ(propose(1, "9.00"), QStringLiteral("9.00"));
    EXPECT_EQ(propose(1, nullptr), QStringLiteral("9.00"));
    g->SetTextMatrix(1, 1, QStringLiteral("5"));
    EXPECT_EQ(propose(1, nullptr), QStringLiteral("7.50"));

    // Typed, the figure stays whatever is chosen; emptied, a proposal takes the cell.
    lines.BeginAt(1, 4);
    Type(QStringLiteral("8"));
    ASSERT_EQ(g->TextMatrix(1, 4), QStringLiteral("8.00"));
    g->SetTextMatrix(1, 1, QStringLiteral("6"));
    EXPECT_EQ(propose(1, "9.00"), QStringLiteral("8.00"));
    lines.BeginAt(1, 4);
    f->box1->selectAll();
    QTest::keyClick(f->box1, Qt::Key_Delete);
    QTest::keyClick(f->box1, Qt::Key_Return);
    ASSERT_EQ(g->TextMatrix(1, 4), QStringLiteral("0.00"));
    EXPECT_EQ(propose(1, "9.00"), QStringLiteral("9.00"));
    g->SetTextMatrix(1, 1, QStringLiteral("5"));
    EXPECT_EQ(propose(1, nullptr), QStringLiteral("9.00")); // its stored figure went with the emptying

    // A new line.
    put(3, "5", "");
    EXPECT_EQ(propose(3, nullptr), QString());
    EXPECT_EQ(propose(3, "9.00"), QStringLiteral("9.00"));
    EXPECT_EQ(propose(3, "6.00"), QStringLiteral("6.00"));
    EXPECT_EQ(propose(3, nullptr), QStringLiteral("6.00"));

    // The line above deleted, the stored 0 moves up with its line.
    lines.DeleteRow(1);
    EXPECT_EQ(propose(1, "9.00"), QStringLiteral("0.00"));
    // Saved or shown again, every line is the stored one.
    lines.ShownAsStored(true);
    EXPECT_EQ(propose(2, "7.00"), QStringLiteral("6.00"));
    lines.ShownAsStored(false);
    EXPECT_EQ(propose(2, "7.00"), QStringLiteral("7.00"));
}

// Tab and Shift+Tab leave the lines, from the grid or its box, for the controls after and
// before the grid; the box is never a stop of its own and what was typed in it stays there.
// A text a window proposes in the cell Enter moves to stands selected, so that the digits typed
// next replace it ("0.00" then "10000" was "0.0010000", read as 0).
TEST_F(GridEditorTest, AProposedTextInTheNextCellIsTypedOver)
{
    f->lines->EnterStep = [this](int column) {
        if (column != 3)
            return false;
        f->lines->MoveTextBoxToNextCol();
        f->box1->setText(QStringLiteral("0.00"));
        return true;
    };
    f->lines->BeginAt(1, 3);
    Type(QStringLiteral("4"));
    ASSERT_EQ(f->grid1->Col(), 4);
    EXPECT_EQ(f->box1->selectedText(), QStringLiteral("0.00"));
    QTest::keyClicks(f->box1, QStringLiteral("10000"));
    EXPECT_EQ(f->box1->text(), QStringLiteral("10000"));
    // After Esc or an arrow, the first key typed reaches the box at once.
    QTest::keyClick(f->box1, Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), f->grid1);
    QTest::keyClick(f->grid1, Qt::Key_2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    EXPECT_EQ(QApplication::focusWidget(), f->box1);
    EXPECT_EQ(f->box1->text(), QStringLiteral("25"));
    QTest::keyClick(f->box1, Qt::Key_Escape);
    QTest::keyClick(f->grid1, Qt::Key_Left);
    QTest::keyClicks(f->grid1, QStringLiteral("7"));
    EXPECT_EQ(f->grid1->Col(), 3);
    EXPECT_EQ(f->box1->text(), QStringLiteral("7"));
    // A computed cell takes no typing.
    QTest::keyClick(f->box1, Qt::Key_Escape);
    QTest::keyClick(f->grid1, Qt::Key_Right);
    QTest::keyClick(f->grid1, Qt::Key_Right);
    ASSERT_EQ(f->grid1->Col(), 5);
    QTest::keyClicks(f->grid1, QStringLiteral("9"));
    EXPECT_EQ(QApplication::focusWidget(), f->grid1);
    EXPECT_EQ(f->grid1->TextMatrix(1, 5), QString());
}

// Tab leaves the lines for the next control, and Tab into lines gives the keys to the box over
// their current cell, where Enter and typing act.
TEST_F(GridEditorTest, TabLeavesTheLinesForTheNextControl)
{
    f->takas->BeginAt(1, 1);
    f->lines->BeginAt(1, 3);
    QTest::keyClicks(f->box1, QStringLiteral("12"));
    QTest::keyClick(f->box1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->box2);
    EXPECT_EQ(f->box1->text(), QStringLiteral("12.000"));
    EXPECT_EQ(f->grid1->TextMatrix(1, 3), QStringLiteral("12.000"));
    EXPECT_EQ(f->grid1->Col(), 3);

    struct Case {
        QWidget* From;
        Qt::KeyboardModifiers Keys;
        QWidget* Lands;
    } cases[] = {
        { f->box1, Qt::NoModifier, f->box2 },
        { f->grid2, Qt::ShiftModifier, f->box1 },
        { f->grid1, Qt::NoModifier, f->box2 },
        { f->box2, Qt::NoModifier, f->txtTotal },
        { f->box2, Qt::ShiftModifier, f->box1 },
        { f->txtTotal, Qt::ShiftModifier, f->box2 },
    };
    for (const Case& t : cases) {
        t.From->setFocus();
        const int row = f->grid1->Row(), col = f->grid1->Col();
        QTest::keyClick(t.From, Qt::Key_Tab, t.Keys);
        EXPECT_EQ(QApplication::focusWidget(), t.Lands)
            << t.From->metaObject()->className() << " " << t.From->objectName().toStdString() << " "
            << int(t.Keys);
        EXPECT_EQ(f->grid1->Row(), row);
        EXPECT_EQ(f->grid1->Col(), col);
    }
}

// Every road out of a cell but Enter and Esc takes what the box shows into it as Enter would
// (formatted, the line worked out, the totals after it), without moving on: what was shown over
// the cell and stored as the cell's old text is no more.
TEST_F(GridEditorTest, EveryRoadOutOfACellTakesWhatItShows)
{
    struct Road {
        const char* Name;
        std::function<void()> Leave;
        bool BoxStays; // the box still stands on the cell left
    };
    const Road roads[] = {
        { "Tab", [this] { QTest::keyClick(f->box1, Qt::Key_Tab); }, true },
        { "Shift+Tab", [this] { QTest::keyClick(f->box1, Qt::Key_Tab, Qt::ShiftModifier); }, true },
        { "a click on another control", [this] { QTest::mouseClick(f->txtTotal, Qt::LeftButton); }, true },
        { "a click on a button", [this] { QTest::mouseClick(f->cmdSave, Qt::LeftButton); }, true },
        { "a click on another cell",
            [this] {
                QTest::mouseClick(
                    f->grid1->viewport(), Qt::LeftButton, {}, f->grid1->CellRect(1, 6).center());
            },
            false },
        { "Save or Update", [this] { EXPECT_TRUE(f->lines->TakeBox()); }, true },
    };
    for (const Road& road : roads) {
        f->lines->NewDocument();
        f->grid1->SetTextMatrix(1, 3, QStringLiteral("5.000"));
        f->grid1->SetTextMatrix(1, 4, QStringLiteral("2.00"));
        f->lines->BeginAt(1, 3);
        QTest::keyClicks(f->box1, QStringLiteral("12"));
        road.Leave();
        QApplication::processEvents();
        EXPECT_EQ(f->grid1->TextMatrix(1, 3), QStringLiteral("12.000")) << road.Name;
        EXPECT_EQ(f->grid1->TextMatrix(1, 5), QStringLiteral("24.00")) << road.Name;
        EXPECT_EQ(f->txtTotal->text(), QStringLiteral("24.00")) << road.Name;
        if (road.BoxStays) {
            EXPECT_EQ(f->grid1->Col(), 3) << road.Name;
            EXPECT_EQ(f->box1->text(), QStringLiteral("12.000")) << road.Name;
        }
        EXPECT_TRUE(dialogs->History().empty()) << road.Name;
    }
    // From the rate to another column of the line by a click.
    f->lines->BeginAt(1, 4);
    QTest::keyClicks(f->box1, QStringLiteral("3"));
    QTest::mouseClick(f->grid1->viewport(), Qt::LeftButton, {}, f->grid1->CellRect(1, 2).center());
    EXPECT_EQ(f->grid1->TextMatrix(1, 4), QStringLiteral("3.00"));
    EXPECT_EQ(f->grid1->Col(), 2);
}

// Up and Down in the box take what it shows and go with it to the line above or below; they
// moved the grid's cell from under the box, and Enter then wrote the text into that other line.
TEST_F(GridEditorTest, UpAndDownInTheBoxTakeItAlong)
{
    f->grid1->SetRows(3);
    f->grid1->SetTextMatrix(2, 3, QStringLiteral("4.000"));
    f->lines->BeginAt(1, 3);
    QTest::keyClicks(f->box1, QStringLiteral("7"));
    QTest::keyClick(f->box1, Qt::Key_Down);
    EXPECT_EQ(f->grid1->TextMatrix(1, 3), QStringLiteral("7.000"));
    EXPECT_EQ(f->grid1->Row(), 2);
    EXPECT_EQ(f->box1->text(), QStringLiteral("4.000"));
    EXPECT_EQ(f->box1->geometry(), f->grid1->CellRect(2, 3));
    EXPECT_TRUE(f->box1->hasFocus());
    QTest::keyClick(f->box1, Qt::Key_Down); // no line below: it stays
    QTest::keyClick(f->box1, Qt::Key_PageDown);
    EXPECT_EQ(f->grid1->Row(), 2);
    QTest::keyClicks(f->box1, QStringLiteral("x"));
    QTest::keyClick(f->box1, Qt::Key_Up); // refused: it stays, the cell's text back
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Please Enter A Numeric Value...") });
    EXPECT_EQ(f->grid1->Row(), 2);
    EXPECT_EQ(f->box1->text(), QStringLiteral("4.000"));
    QTest::keyClick(f->box1, Qt::Key_Up);
    EXPECT_EQ(f->grid1->Row(), 1);
    EXPECT_EQ(f->box1->text(), QStringLiteral("7.000"));
}

// A text the cell refuses gets the message Enter gives and the cell keeps its text, shown again
// in the box: the focus stays with a key or Save, goes where the click sent it otherwise.
TEST_F(GridEditorTest, ATextTheCellRefusesIsPutBackWithItsMessage)
{
    struct Road {
        const char* Name;
        std::function<bool()> Leave; // false: the road was stopped
        QWidget* Focus; // where the focus is then: the box when the road is stopped
    };
    const Road roads[] = {
        // Enter shows the cell's text again: the box stood empty while the cell kept its figure.
        { "Enter",
            [this] {
                QTest::keyClick(f->box1, Qt::Key_Return);
                return false;
            },
            f->box1 },
        { "Tab",
            [this] {
                QTest::keyClick(f->box1, Qt::Key_Tab);
                return QApplication::focusWidget() != f->box1;
            },
            f->box1 },
        { "a click on another control",
            [this] {
                QTest::mouseClick(f->txtTotal, Qt::LeftButton);
                return true;
            },
            f->txtTotal },
        { "Save or Update", [this] { return f->lines->TakeBox(); }, f->box1 },
    };
    struct Typed {
        int Column;
        const char* Text;
        const char* Message;
    } typings[] = {
        { 3, "abc", "Please Enter A Numeric Value..." },
        { 6, "x", "Please Enter 'Y' or 'N' Only..." },
        { 3, "1e999999", "Please Enter A Numeric Value..." },
    };
    for (const Road& road : roads)
        for (const Typed& t : typings) {
            dialogs->Clear();
            f->lines->NewDocument();
            f->grid1->SetTextMatrix(1, 3, QStringLiteral("5.000"));
            f->grid1->SetTextMatrix(1, 6, QStringLiteral("Y"));
            const QString held = f->grid1->TextMatrix(1, t.Column);
            f->lines->BeginAt(1, t.Column);
            QTest::keyClicks(f->box1, QString::fromLatin1(t.Text));
            EXPECT_EQ(road.Leave(), road.Focus != f->box1) << road.Name << " " << t.Text;
            QApplication::processEvents(); // a click's message is told once the focus is there
            EXPECT_EQ(dialogs->Texts(), QStringList { QString::fromLatin1(t.Message) }) << road.Name;
            EXPECT_EQ(f->grid1->TextMatrix(1, t.Column), held) << road.Name << " " << t.Text;
            EXPECT_EQ(f->box1->text(), held) << road.Name << " " << t.Text;
            EXPECT_EQ(f->grid1->Col(), t.Column) << road.Name;
            EXPECT_EQ(QApplication::focusWidget(), road.Focus) << road.Name << " " << t.Text;
        }
    // A refusal told after a click on the button that saves, before that button's action:
    // the action hears it, is stopped, and it is told once.
    dialogs->Clear();
    f->lines->BeginAt(1, 3);
    QTest::keyClicks(f->box1, QStringLiteral("abc"));
    QTest::mouseClick(f->txtTotal, Qt::LeftButton);
    EXPECT_FALSE(f->lines->TakeBox());
    QApplication::processEvents();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Please Enter A Numeric Value...") });
    EXPECT_EQ(QApplication::focusWidget(), f->box1);
    EXPECT_TRUE(f->lines->TakeBox());
}

// Only what was typed is taken: Esc drops it, a text a step proposed and a refusal give way to
// the cell's own text, a computed cell takes no typing.
TEST_F(GridEditorTest, WhatWasNotTypedIsNotTaken)
{
    f->grid1->SetTextMatrix(1, 3, QStringLiteral("5.000"));
    f->grid1->SetTextMatrix(1, 4, QStringLiteral("2.00"));
    f->lines->BeginAt(1, 3);
    QTest::keyClicks(f->box1, QStringLiteral("9"));
    QTest::keyClick(f->box1, Qt::Key_Escape);
    QTest::keyClick(f->grid1, Qt::Key_Tab);
    EXPECT_EQ(f->grid1->TextMatrix(1, 3), QStringLiteral("5.000"));

    f->lines->BeginAt(1, 3);
    QTest::keyClicks(f->box1, QStringLiteral("abc"));
    QTest::keyClick(f->box1, Qt::Key_Return); // refused: the cell's text again, no 0 taken
    ASSERT_EQ(f->box1->text(), QStringLiteral("5.000"));
    QTest::keyClick(f->box1, Qt::Key_Tab);
    EXPECT_EQ(f->grid1->TextMatrix(1, 3), QStringLiteral("5.000"));
    EXPECT_EQ(f->box1->text(), QStringLiteral("5.000"));

    f->lines->EnterStep = [this](int column) {
        if (column != 3)
            return false;
        f->lines->MoveTextBoxToNextCol();
        f->box1->setText(QStringLiteral("0.00"));
        return true;
    };
    f->lines->BeginAt(1, 3);
    Type(QStringLiteral("4"));
    ASSERT_EQ(f->grid1->Col(), 4);
    f->lines->TakeBox();
    EXPECT_EQ(f->grid1->TextMatrix(1, 4), QStringLiteral("2.00"));
    EXPECT_EQ(f->box1->text(), QStringLiteral("2.00"));

    // A box the window emptied over a figure, not typed into: Enter keeps the figure, a box
    // emptied by the user's own keys takes 0.
    f->lines->EnterStep = nullptr;
    f->lines->BeginAt(1, 3);
    f->box1->clear();
    QTest::keyClick(f->box1, Qt::Key_Return);
    EXPECT_EQ(f->grid1->TextMatrix(1, 3), QStringLiteral("4.000"));
    EXPECT_EQ(f->grid1->TextMatrix(1, 5), QStringLiteral("8.00"));
    f->lines->BeginAt(1, 3);
    QTest::keyClick(f->box1, Qt::Key_Backspace);
    f->box1->selectAll();
    QTest::keyClick(f->box1, Qt::Key_Delete);
    QTest::keyClick(f->box1, Qt::Key_Return);
    EXPECT_EQ(f->grid1->TextMatrix(1, 3), QStringLiteral("0.000"));

    dialogs->Clear();
    f->grid1->SetTextMatrix(1, 3, QStringLiteral("4.000"));
    f->grid1->SetTextMatrix(1, 5, QStringLiteral("8.00"));
    QTest::mouseClick(f->grid1->viewport(), Qt::LeftButton, {}, f->grid1->CellRect(1, 5).center());
    ASSERT_EQ(f->grid1->Col(), 5);
    QTest::keyClicks(f->box1, QStringLiteral("77"));
    EXPECT_EQ(f->box1->text(), QStringLiteral("8.00"));
    QTest::keyClick(f->box1, Qt::Key_Tab);
    EXPECT_EQ(f->grid1->TextMatrix(1, 5), QStringLiteral("8.00"));
    EXPECT_TRUE(dialogs->History().empty());
}

// A computed column declared with its factors follows them on every road into their cells (a
// pick or proposal writes the cell, as do the window's own steps), its totals too; a cell written
// with the text it holds changes nothing, so an amount typed over stands, until Enter confirms a
// factor; lines shown as stored keep their amounts.
TEST_F(GridEditorTest, AComputedColumnFollowsItsFactorsOnEveryRoad)
{
    f->lines->Recompute = nullptr;
    f->lines->Follows({ 3, 4 }, { 5 }, [this](int r, int) {
        const double amount = f->grid1->TextMatrix(r, 3).toDouble() * f->grid1->TextMatrix(r, 4).toDouble();
        f->grid1->SetTextMatrix(r, 5, QString::number(amount, 'f', 2));
    });
    FlexGrid* g = f->grid1;
    g->SetTextMatrix(1, 3, QStringLiteral("5.000"));
    g->SetTextMatrix(1, 4, QStringLiteral("2.00"));
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("10.00"));
    EXPECT_EQ(f->txtTotal->text(), QStringLiteral("10.00"));
    g->SetTextMatrix(1, 5, QStringLiteral("9.50"));
    g->SetTextMatrix(1, 4, QStringLiteral("2.00"));
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("9.50"));
    f->lines->BeginAt(1, 4);
    QTest::keyClick(f->box1, Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("10.00"));
    {
        const ShowingStored shown(f.get());
        g->SetTextMatrix(1, 3, QStringLiteral("4.000"));
        g->SetTextMatrix(1, 5, QStringLiteral("7.77"));
    }
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("7.77"));
    g->SetTextMatrix(1, 4, QStringLiteral("3.00"));
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("12.00"));
    EXPECT_EQ(f->txtTotal->text(), QStringLiteral("12.00"));
    // Another window filled from the store meanwhile leaves these lines following.
    {
        QWidget other;
        const ShowingStored shown(&other);
        g->SetTextMatrix(1, 4, QStringLiteral("2.50"));
    }
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("10.00"));
    ASSERT_EQ(f->lines->Relations().size(), 1u);
    EXPECT_EQ(f->lines->Relations()[0].Results, std::vector<int> { 5 });
}

// A text column stored as a number keeps its text as typed, but only a number: "1,000" was
// stored as the 1 it starts with while the cell showed "1,000".
TEST_F(GridEditorTest, ANumberColumnTakesOnlyANumber)
{
    std::vector<Col> columns = f->takas->Columns();
    columns[1].Number = true;
    f->takas->SetColumns(columns);
    struct Case {
        const char* Typed;
        const char* Cell; // nullptr: refused
    } cases[] = {
        { "1,000", nullptr },
        { "12 kg", nullptr },
        { "abc", nullptr },
        { "1000", "1000" },
        { " 12.5 ", " 12.5 " },
        { "", "" },
    };
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Tab })
        for (const Case& c : cases) {
            dialogs->Clear();
            f->grid2->SetTextMatrix(1, 1, QStringLiteral("7"));
            f->takas->BeginAt(1, 1);
            QTest::keyClick(f->box2, Qt::Key_Backspace); // the cell's text, selected, goes
            QTest::keyClicks(f->box2, QString::fromLatin1(c.Typed));
            QTest::keyClick(f->box2, key);
            if (c.Cell) {
                EXPECT_TRUE(dialogs->History().empty()) << c.Typed;
                EXPECT_EQ(f->grid2->TextMatrix(1, 1), QString::fromLatin1(c.Cell)) << c.Typed;
                continue;
            }
            EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Number : ") + c.Typed })
                << c.Typed;
            EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
            EXPECT_EQ(f->grid2->TextMatrix(1, 1), QStringLiteral("7")) << c.Typed;
            EXPECT_EQ(f->grid2->Col(), 1) << c.Typed;
        }
}

TEST_F(GridEditorTest, TheSecondGridStartsAtColumnOne)
{
    f->takas->BeginAt(1, 1);
    QTest::keyClicks(f->box2, QStringLiteral("T1"));
    QTest::keyClick(f->box2, Qt::Key_Return);
    QTest::keyClicks(f->box2, QStringLiteral("41.5"));
    dialogs->Answer(MsgResult::No);
    QTest::keyClick(f->box2, Qt::Key_Return);
    EXPECT_EQ(f->grid2->TextMatrix(1, 1), QStringLiteral("T1"));
    EXPECT_EQ(f->grid2->TextMatrix(1, 2), QStringLiteral("41.50"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Record...?"));
}

TEST_F(GridEditorTest, UpdateInProgressSkipsTheLineRules)
{
    f->lines->UpdateInProgress = QStringLiteral("YES");
    EXPECT_TRUE(f->lines->ValidateGrid());
    f->lines->UpdateInProgress.clear();
    EXPECT_FALSE(f->lines->ValidateGrid());
}

// Date columns: Enter from the column before opens the picker over the cell; Enter in it writes
// the short date (nothing when unticked) and moves on, into the picker again on a second date.
TEST_F(GridEditorTest, DateColumnsAreEnteredThroughThePicker)
{
    Clock::SetFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    QWidget w;
    auto* grid = new FlexGrid(&w);
    auto* box = new QLineEdit(&w);
    box->setObjectName(QStringLiteral("txtGridTextBox"));
    auto* done = new QPushButton(QStringLiteral("&Save"), &w);
    auto* v = new QVBoxLayout(&w);
    v->addWidget(grid);
    v->addWidget(done);
    w.resize(900, 300);
    GridEntryEditor bills(&w, grid, box, QStringLiteral("Bills"), 1);
    bills.SetColumns({ { QString(), 285, K::RowNo }, { QStringLiteral("Bill No."), 1000, K::Text },
        { QStringLiteral("BillDate"), 1300, K::Date }, { QStringLiteral("DueDate"), 1300, K::Date },
        { QStringLiteral("BillAmt"), 1100, K::Numeric }, { QStringLiteral("RecPayDate"), 1300, K::Date },
        { QStringLiteral("Remarks"), 1000, K::Text } });
    bills.AfterLastLine = [done] { done->setFocus(); };
    bills.NewDocument();
    w.show();
    QApplication::setActiveWindow(&w);
    bills.BeginAt(1, 1);
    DatePicker* picker = bills.Picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->objectName(), QStringLiteral("dtGridDt"));
    QTest::keyClicks(box, QStringLiteral("A-1"));
    QTest::keyClick(box, Qt::Key_Return);
    // An empty cell: the picker unticked on today's date, the box hidden.
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(picker->Checked());
    EXPECT_EQ(picker->Editor()->date(), QDate(2026, 6, 15));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("05042026"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The bill date written; the picker again on the due date, standing on the cell's date.
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("05/04/2026"));
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_TRUE(picker->isVisible());
    grid->SetTextMatrix(1, 3, QStringLiteral("20/04/2026"));
    bills.MoveDatePickerToCell();
    EXPECT_TRUE(picker->Checked());
    EXPECT_EQ(picker->Value(), QDate(2026, 4, 20));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("20/04/2026"));
    // The amount in the box; then the received date left unticked: an empty cell.
    EXPECT_EQ(grid->Col(), 4);
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("500"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(grid->Col(), 5);
    ASSERT_TRUE(picker->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 5), QString());
    EXPECT_EQ(grid->Col(), 6);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(box->hasFocus());
    // Esc in the picker gives the grid the focus and the box its place again.
    bills.BeginAt(1, 2);
    bills.MoveDatePickerToCell();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("05/04/2026"));
    // Tab in the picker, on its date or on its tick, leaves the lines: the cell stays.
    for (bool ticked : { true, false }) {
        bills.BeginAt(1, ticked ? 2 : 5);
        bills.MoveDatePickerToCell();
        ASSERT_EQ(picker->Checked(), ticked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), done) << ticked;
        EXPECT_EQ(grid->Col(), ticked ? 2 : 5);
        EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("05/04/2026"));
        EXPECT_EQ(grid->TextMatrix(1, 5), QString());
    }
    // A date chosen and left by Tab or a click is the cell's; Esc drops it.
    const struct {
        const char* Name;
        std::function<void()> Leave;
        const char* Cell;
    } leavings[] = {
        { "Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }, "06/04/2026" },
        { "a click", [done] { QTest::mouseClick(done, Qt::LeftButton); }, "06/04/2026" },
        { "Esc", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, "05/04/2026" },
    };
    for (const auto& leaving : leavings) {
        grid->SetTextMatrix(1, 2, QStringLiteral("05/04/2026"));
        bills.BeginAt(1, 2);
        bills.MoveDatePickerToCell();
        picker->Editor()->setFocus();
        QTest::keyClick(picker->Editor(), Qt::Key_Up);
        ASSERT_EQ(picker->Value(), QDate(2026, 4, 6)) << leaving.Name;
        leaving.Leave();
        EXPECT_EQ(grid->TextMatrix(1, 2), QString::fromLatin1(leaving.Cell)) << leaving.Name;
        EXPECT_EQ(grid->Col(), 2) << leaving.Name;
    }
    // Over an empty cell the picker opens unticked; a date typed there ticks it and is written,
    // Space first no longer needed.
    bills.BeginAt(1, 5);
    bills.MoveDatePickerToCell();
    ASSERT_FALSE(picker->Checked());
    for (const QChar c : QStringLiteral("03052026"))
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 5), QStringLiteral("03/05/2026"));
    EXPECT_EQ(grid->Col(), 6);
}

// The item details panel: lines typed in boxes, added to a display grid.
class frmPanelEntry : public QWidget {
public:
    FlexGrid* grid = new FlexGrid(this);
    QLineEdit* txtItemCode = new QLineEdit(this);
    QLineEdit* txtItemName = new QLineEdit(this);
    QLineEdit* txtQty = new QLineEdit(this);
    QLineEdit* txtAmount = new QLineEdit(this);
    QLineEdit* txtTotal = new QLineEdit(this);
    QPushButton* cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    ItemDetailsPanel* panel;
    int updates = 0;
    frmPanelEntry()
    {
        auto* v = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*> {
                 grid, txtItemCode, txtItemName, txtQty, txtAmount, txtTotal, cmdSave })
            v->addWidget(w);
        ItemDetailsPanel::Hooks hooks;
        hooks.LineRules = [this](QStringList& m) {
            if (txtItemCode->text().trimmed().isEmpty())
                m << QStringLiteral("Item Not Entered...");
            if (txtQty->text().trimmed().isEmpty())
                m << QStringLiteral("Quantity Not Entered...");
        };
        hooks.Totals = [this] {
            double t = 0;
            for (int r = 1; r < grid->Rows(); ++r)
                t += grid->TextMatrix(r, 4).toDouble();
            txtTotal->setText(QString::number(t, 'f', 2));
        };
        hooks.ZeroTotals = [this] { txtTotal->setText(QStringLiteral("0")); };
        hooks.AfterNo = [this] { cmdSave->setFocus(); };
        hooks.AfterUpdate = [this] { ++updates; };
        panel = new ItemDetailsPanel(this, grid, this, ItemDetailsPanel::Captions::SaleItems,
            QStringLiteral("Sale Entry (Items)"), 5, std::move(hooks));
        for (QPushButton* b : { panel->cmdTrnNew, panel->cmdTrnSave, panel->cmdTrnUpdate, panel->cmdTrnDelete,
                 panel->cmdTrnRefresh })
            v->addWidget(b);
        panel->SetColumns({ { QString(), 300 }, { QStringLiteral("Code"), 0 },
            { QStringLiteral("Item"), 2000 }, { QStringLiteral("Qty"), 900, true },
            { QStringLiteral("Amount"), 900, true }, { QStringLiteral("No"), 300 } });
        panel->SetDetails({ { txtItemCode, 1 }, { txtItemName, 2 }, { txtQty, 3, 3 }, { txtAmount, 4, 2 } });
        panel->DocumentNew();
    }
    void Line(const char* code, const char* name, const char* qty, const char* amount)
    {
        panel->NewLine();
        txtItemCode->setText(QString::fromLatin1(code));
        txtItemName->setText(QString::fromLatin1(name));
        txtQty->setText(QString::fromLatin1(qty));
        txtAmount->setText(QString::fromLatin1(amount));
        panel->SaveLine();
    }
};

class ItemPanelTest : public ProgramFolderTest { };

TEST_F(ItemPanelTest, LinesAreAddedNumberedReplacedAndRemoved)
{
    frmPanelEntry f;
    f.show();
    EXPECT_EQ(f.panel->cmdTrnUpdate->text(), QStringLiteral("Update Item Details"));
    EXPECT_FALSE(f.panel->cmdTrnNew->isEnabled());
    EXPECT_TRUE(f.panel->cmdTrnSave->isEnabled());

    f.panel->NewLine();
    EXPECT_EQ(f.txtQty->text(), QStringLiteral("0"));
    f.txtQty->clear();
    f.panel->SaveLine();
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Item Not Entered...\r\n\nQuantity Not Entered...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Sale Entry (Items)"));
    EXPECT_FALSE(f.panel->HasLines());

    dialogs->Clear();
    f.Line("1", "GREY", "10", "100");
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Item?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Transaction"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    // The boxes are emptied for the next line, which Save adds.
    EXPECT_EQ(f.txtItemName->text(), QString());
    EXPECT_EQ(f.txtQty->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.panel->cmdTrnNew->isEnabled());
    EXPECT_TRUE(f.panel->cmdTrnSave->isEnabled());
    EXPECT_FALSE(f.panel->cmdTrnUpdate->isEnabled());
    f.Line("2", "WHITE", "5.5", "55.5");
    EXPECT_EQ(f.grid->Rows(), 3);
    EXPECT_EQ(f.grid->TextMatrix(2, 5), QStringLiteral("2"));
    EXPECT_EQ(f.grid->TextMatrix(2, 3), QStringLiteral("5.500"));
    EXPECT_EQ(f.txtTotal->text(), QStringLiteral("155.50"));

    // Selecting a line shows it in the boxes and marks it; Update keeps its number and place.
    f.grid->SetCurrentCell(1, 2);
    EXPECT_EQ(f.grid->TextMatrix(1, 0), QStringLiteral("***"));
    EXPECT_EQ(f.txtItemName->text(), QStringLiteral("GREY"));
    f.txtAmount->setText(QStringLiteral("120"));
    f.panel->UpdateLine();
    EXPECT_EQ(f.grid->TextMatrix(1, 4), QStringLiteral("120.00"));
    EXPECT_EQ(f.grid->TextMatrix(1, 5), QStringLiteral("1"));
    EXPECT_EQ(f.txtTotal->text(), QStringLiteral("175.50"));

    // Deleting row 1 renumbers the rest; deleting the only line leaves one empty row and 0 totals.
    f.grid->SetCurrentCell(1, 2);
    f.panel->DeleteLine();
    EXPECT_EQ(f.grid->TextMatrix(1, 2), QStringLiteral("WHITE"));
    EXPECT_EQ(f.grid->TextMatrix(1, 5), QStringLiteral("1"));
    f.grid->SetCurrentCell(1, 2);
    f.panel->DeleteLine();
    EXPECT_EQ(f.grid->Rows(), 2);
    EXPECT_FALSE(f.panel->HasLines());
    EXPECT_EQ(f.txtTotal->text(), QStringLiteral("0"));
    EXPECT_EQ(f.grid->TextMatrix(0, 2), QStringLiteral("Item"));
    EXPECT_TRUE(f.panel->cmdTrnSave->isEnabled());
    EXPECT_FALSE(f.panel->cmdTrnDelete->isEnabled());
}

// The panel does one thing at a time. After a line is saved the boxes are emptied for the next
// one, which only Save adds: Update, which would once have added the saved line again, is not lit
// and changes nothing with no line chosen, nor does Delete. A line chosen (marked "***") lights
// Update and Delete and not Save, so that its changed figures replace it rather than add a copy;
// figures typed for a new line are dropped only after a question.
TEST_F(ItemPanelTest, UpdateAndDeleteActOnlyOnTheLineTheUserChose)
{
    frmPanelEntry f;
    f.show();
    f.Line("1", "RECEIPT", "5", "40");
    f.grid->SetCurrentCell(1, 2);
    EXPECT_EQ(f.grid->TextMatrix(1, 0), QStringLiteral("***"));
    EXPECT_EQ(f.panel->CurrentState(), ItemDetailsPanel::LineState::Changing);
    EXPECT_FALSE(f.panel->cmdTrnSave->isEnabled());
    EXPECT_TRUE(f.panel->cmdTrnUpdate->isEnabled());
    dialogs->Answer(MsgResult::Yes);
    f.Line("2", "WHITE", "2", "20");
    EXPECT_EQ(f.grid->TextMatrix(1, 0), QString()); // the saved line is no choice
    EXPECT_EQ(f.panel->EditedRow(), 0);
    EXPECT_EQ(f.panel->CurrentState(), ItemDetailsPanel::LineState::Adding);
    EXPECT_EQ(f.txtItemName->text(), QString());
    ASSERT_TRUE(f.panel->cmdTrnSave->isEnabled());
    ASSERT_FALSE(f.panel->cmdTrnUpdate->isEnabled());
    ASSERT_FALSE(f.panel->cmdTrnDelete->isEnabled());
    f.panel->cmdTrnUpdate->click();
    f.panel->cmdTrnDelete->click();
    EXPECT_EQ(f.grid->Rows(), 3);
    dialogs->Clear();
    f.panel->UpdateLine();
    EXPECT_EQ(
        dialogs->Texts(), QStringList { QStringLiteral("Choose The Line To Update In The Grid First...") });
    f.panel->DeleteLine();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Choose The Line To Delete In The Grid First..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Sale Entry (Items)"));
    EXPECT_EQ(f.grid->Rows(), 3);
    EXPECT_EQ(f.txtTotal->text(), QStringLiteral("60.00"));

    // Figures typed for a new line, then a line chosen: kept on No, dropped on Yes.
    f.txtItemCode->setText(QStringLiteral("3"));
    f.txtItemName->setText(QStringLiteral("BLUE"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::No);
    f.grid->SetCurrentCell(2, 2);
    EXPECT_EQ(dialogs->Texts(), QStringList { ItemDetailsPanel::DropTypedQuestion() });
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_EQ(f.txtItemName->text(), QStringLiteral("BLUE"));
    EXPECT_EQ(f.grid->TextMatrix(2, 0), QString());
    EXPECT_EQ(f.panel->CurrentState(), ItemDetailsPanel::LineState::Adding);
    dialogs->Answer(MsgResult::Yes);
    f.grid->SetCurrentCell(2, 2);
    EXPECT_EQ(f.txtItemName->text(), QStringLiteral("WHITE"));
    EXPECT_EQ(f.grid->TextMatrix(2, 0), QStringLiteral("***"));

    // The chosen line's changed figures replace it; the mark goes and the boxes are emptied.
    f.txtAmount->setText(QStringLiteral("25"));
    f.panel->cmdTrnUpdate->click();
    EXPECT_EQ(f.grid->Rows(), 3);
    EXPECT_EQ(f.grid->TextMatrix(2, 4), QStringLiteral("25.00"));
    EXPECT_EQ(f.grid->TextMatrix(2, 0), QString());
    EXPECT_EQ(f.grid->TextMatrix(1, 4), QStringLiteral("40.00"));
    EXPECT_EQ(f.txtItemName->text(), QString());
    EXPECT_TRUE(f.panel->cmdTrnSave->isEnabled());
    // The line chosen again, and deleted.
    f.grid->SetCurrentCell(2, 2);
    f.panel->cmdTrnDelete->click();
    EXPECT_EQ(f.grid->Rows(), 2);
    EXPECT_EQ(f.grid->TextMatrix(1, 2), QStringLiteral("RECEIPT"));
    EXPECT_EQ(f.panel->EditedRow(), 0);
}

TEST_F(ItemPanelTest, TheFirstGridFocusAfterNewKeepsTheBoxes)
{
    frmPanelEntry f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.Line("1", "GREY", "10", "100");
    f.panel->NewLine();
    f.txtItemName->setText(QStringLiteral("BEING TYPED"));
    f.grid->setFocus();
    EXPECT_EQ(f.txtItemName->text(), QStringLiteral("BEING TYPED"));
    // Figures typed are never dropped by a focus.
    f.txtItemName->setFocus();
    f.grid->setFocus();
    EXPECT_EQ(f.txtItemName->text(), QStringLiteral("BEING TYPED"));
    // With nothing typed, the focus after the first chooses the grid's only line.
    f.panel->RefreshLine();
    f.txtItemName->setFocus();
    f.grid->setFocus();
    EXPECT_EQ(f.txtItemName->text(), QString());
    f.txtItemName->setFocus();
    f.grid->setFocus();
    EXPECT_EQ(f.txtItemName->text(), QStringLiteral("GREY"));
    EXPECT_EQ(f.grid->TextMatrix(1, 0), QStringLiteral("***"));
}

} // namespace

namespace {

TEST_F(ItemPanelTest, BoxesOfSeveralLinesKeepTheirTextAndUpdateHandsOnTheFocus)
{
    frmPanelEntry f;
    auto* txtRemark = new QPlainTextEdit(&f);
    f.layout()->addWidget(txtRemark);
    f.panel->SetColumns({ { QString(), 300 }, { QStringLiteral("Code"), 0 }, { QStringLiteral("Item"), 2000 },
        { QStringLiteral("Qty"), 900, true }, { QStringLiteral("Amount"), 900, true },
        { QStringLiteral("No"), 300 }, { QStringLiteral("Remark"), 900 } });
    f.panel->SetDetails({ { f.txtItemCode, 1 }, { f.txtItemName, 2 }, { f.txtQty, 3, 3 },
        { f.txtAmount, 4, 2 }, { txtRemark, 6, -1, true } });
    f.show();
    f.panel->NewLine();
    EXPECT_EQ(txtRemark->toPlainText(), QString());
    f.txtItemCode->setText(QStringLiteral("1"));
    f.txtItemName->setText(QStringLiteral("  GREY  "));
    f.txtQty->setText(QStringLiteral("1"));
    txtRemark->setPlainText(QStringLiteral(" two\nlines "));
    f.panel->SaveLine();
    EXPECT_EQ(f.grid->TextMatrix(1, 2), QStringLiteral("GREY")); // trimmed
    EXPECT_EQ(f.grid->TextMatrix(1, 6), QStringLiteral(" two\nlines ")); // as typed
    txtRemark->clear();
    f.grid->SetCurrentCell(1, 2);
    EXPECT_EQ(txtRemark->toPlainText(), QStringLiteral(" two\nlines "));
    f.panel->UpdateLine();
    EXPECT_EQ(f.updates, 1);
    f.panel->BlankGridTextBoxes();
    EXPECT_EQ(txtRemark->toPlainText(), QString());
}

} // namespace

namespace {

// A box kept on blank (the purchase windows' item weight) outlives BlankGridTextBoxes, but a
// deleted line still empties it with the others.
TEST_F(ItemPanelTest, ABoxKeptOnBlankStaysUntilALineIsDeleted)
{
    frmPanelEntry f;
    f.panel->SetDetails({ { f.txtItemCode, 1 }, { f.txtItemName, 2 }, { f.txtQty, 3, 3, false, true },
        { f.txtAmount, 4, 2 } });
    f.show();
    f.panel->NewLine();
    f.txtItemCode->setText(QStringLiteral("1"));
    f.txtItemName->setText(QStringLiteral("GREY"));
    f.txtQty->setText(QStringLiteral("2.5"));
    f.txtAmount->setText(QStringLiteral("10"));
    dialogs->Answer(MsgResult::No);
    f.panel->SaveLine();
    f.grid->SetCurrentCell(1, 2);
    f.panel->BlankGridTextBoxes();
    EXPECT_EQ(f.txtItemCode->text(), QString());
    EXPECT_EQ(f.txtAmount->text(), QString());
    EXPECT_EQ(f.txtQty->text(), QStringLiteral("2.500"));
    f.panel->DeleteLine();
    EXPECT_EQ(f.txtQty->text(), QString());
}

} // namespace

namespace {

// A list detail: its text goes to the grid, a line's text (also one not in the list, or blank)
// comes back into it, and New and an emptied panel show its first entry or New's own text.
TEST_F(ItemPanelTest, AListDetailFollowsTheLines)
{
    frmPanelEntry f;
    auto* cboShift = new QComboBox(&f);
    cboShift->setEditable(true);
    cboShift->addItems({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") });
    f.layout()->addWidget(cboShift);
    f.panel->SetColumns({ { QString(), 300 }, { QStringLiteral("Code"), 0 }, { QStringLiteral("Item"), 2000 },
        { QStringLiteral("Qty"), 900, true }, { QStringLiteral("Amount"), 900, true },
        { QStringLiteral("No"), 300 }, { QStringLiteral("Shift"), 900 } });
    f.panel->SetDetails({ { f.txtItemCode, 1 }, { f.txtItemName, 2 }, { f.txtQty, 3, 3, false, false, "1" },
        { f.txtAmount, 4, 2 }, { cboShift, 6 } });
    f.show();
    f.panel->NewLine();
    EXPECT_EQ(cboShift->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f.txtQty->text(), QStringLiteral("1"));
    f.txtItemCode->setText(QStringLiteral("1"));
    f.txtItemName->setText(QStringLiteral("GREY"));
    cboShift->setCurrentIndex(1);
    f.panel->SaveLine();
    EXPECT_EQ(f.grid->TextMatrix(1, 6), QStringLiteral("2"));
    f.panel->NewLine();
    EXPECT_EQ(cboShift->currentText(), QStringLiteral("1"));
    f.Line("2", "WHITE", "1", "10");
    f.grid->SetTextMatrix(2, 6, QString()); // a line stored without a shift
    f.grid->SetCurrentCell(1, 2);
    EXPECT_EQ(cboShift->currentText(), QStringLiteral("2"));
    f.grid->SetCurrentCell(2, 2);
    EXPECT_EQ(cboShift->currentText(), QString());
    f.panel->BlankGridTextBoxes();
    EXPECT_EQ(cboShift->currentText(), QStringLiteral("1"));
}

// New and Refresh Item Details drop a line typed into the boxes only after the unsaved question,
// whichever line it is: a new one being typed, or a line of the grid shown and typed over. No
// keeps every box as typed; Yes goes on. A line the boxes only show, or emptied boxes, go
// without a question.
TEST_F(ItemPanelTest, NewAndRefreshAskBeforeDroppingALineTyped)
{
    frmPanelEntry f;
    ASSERT_TRUE(ShowActive(&f));
    f.Line("1", "GREY", "10", "100");
    const QString question = ItemDetailsPanel::DropTypedQuestion();
    struct Case {
        const char* Name;
        std::function<void()> Start; // the boxes as the user finds them
        QPushButton* Button;
    };
    const Case cases[] = {
        { "a new line, Refresh", [&] { f.panel->cmdTrnNew->click(); }, f.panel->cmdTrnRefresh },
        { "a line shown, New", [&] { f.grid->SetCurrentCell(1, 2); }, f.panel->cmdTrnNew },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Start();
        dialogs->Clear();
        f.txtItemName->setFocus();
        f.txtItemName->selectAll();
        QTest::keyClicks(f.txtItemName, QStringLiteral("WHITE"));
        dialogs->Answer(MsgResult::No);
        c.Button->click();
        EXPECT_EQ(dialogs->Texts(), QStringList { question });
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Sale Entry (Items)"));
        EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
        EXPECT_EQ(f.txtItemName->text(), QStringLiteral("WHITE"));
        dialogs->Answer(MsgResult::Yes);
        c.Button->click();
        EXPECT_EQ(f.txtItemName->text(), QString());
        EXPECT_EQ(dialogs->PendingAnswers(), 0u);
    }
    // Shown, or emptied, and not typed into: no question.
    f.grid->SetCurrentCell(1, 2);
    dialogs->Clear();
    f.panel->cmdTrnNew->click();
    f.panel->cmdTrnRefresh->click();
    EXPECT_EQ(dialogs->Texts(), QStringList());
}

} // namespace
