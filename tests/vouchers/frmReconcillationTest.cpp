#include "ReconciliationFixture.h"

#include "Waits.h"
#include "common/FormHelpers.h"
#include "common/TempTableClaim.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"
#include "vouchers/frmReconcillation.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// What the reconciliation reads from the selection window of the books, by its name.
class frmSelectionStandIn : public QWidget {
public:
    // The children take this window as their Qt parent, so they are deleted with it when a test
    // unloads the selection.
    QLineEdit* txtCode = new QLineEdit(this);
    QLineEdit* txtName = new QLineEdit(this);
    DatePicker* dtFrom = new DatePicker(this);
    DatePicker* dtTo = new DatePicker(this);
    frmSelectionStandIn()
    {
        // The object name differs from the class name on purpose: the reconciliation finds the
        // selection by this text, so it has to stay as the window expects it.
        setObjectName(QStringLiteral("frmOnLineEdit"));
        txtCode->setObjectName(QStringLiteral("txtCode"));
        txtName->setObjectName(QStringLiteral("txtName"));
        dtFrom->setObjectName(QStringLiteral("dtFrom"));
        dtTo->setObjectName(QStringLiteral("dtTo"));
    }
};

const QColor LightBlue(192, 192, 255), Green(0, 255, 0), White(255, 255, 255);

class frmReconcillationTest : public ReconciliationTest {
protected:
    void SetUp() override
    {
        ReconciliationTest::SetUp();
        // The selection has to be filled before a test calls Open, since the caption, rows and
        // sums of the first listing come from it.
        auto& s = Forms::Get<frmSelectionStandIn>();
        s.txtCode->setText(QStringLiteral("105"));
        s.txtName->setText(QStringLiteral("STATE BANK OF INDIA"));
        s.dtFrom->SetValue(From);
        s.dtTo->SetValue(To);
    }
    void TearDown() override
    {
        // Previews go before the base fixture is taken down, and none is left to be counted by a
        // later test that expects exactly one.
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        ReconciliationTest::TearDown();
    }

    frmReconcillation& Open()
    {
        frmReconcillation& f = Forms::Get<frmReconcillation>();
        ShowChild(&f);
        f.activateWindow();
        // Without an active window QApplication::focusWidget() can be null and Press would have
        // nothing to type into. EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(Wait::Active(&f));
        return f;
    }
    void CloseWindow()
    {
        Forms::Unload<frmReconcillation>();
        // Deletions put off with deleteLater wait for an event loop, which a test body does not
        // return to. Sending them here finishes the old window, so that the next Open starts with
        // a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A real key press on whatever holds the focus.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* w = QApplication::focusWidget();
        // A failed ASSERT leaves only Press, not the test that called it, so later expectations
        // still run and may fail as a consequence.
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key(key), modifiers);
        // An access key presses its button after a short animation.
        if (modifiers & Qt::AltModifier)
            WaitForAccessKeyClicks();
    }
    static bool PickerHasFocus(frmReconcillation& f)
    {
        // The focus sits on the editor inside the picker, so asking the picker itself would miss
        // it. isAncestorOf does not count the widget itself.
        return f.dtGridDt->isAncestorOf(QApplication::focusWidget());
    }
};

TEST_F(frmReconcillationTest, OpensOnTheFirstRowsDateWithItsCaptionColoursAndTotals)
{
    frmReconcillation& f = Open();
    EXPECT_EQ(f.windowTitle(),
        QStringLiteral(
            "Reconcillation   (Party Name = STATE BANK OF INDIA),  (From 01/06/2026 To 30/09/2026)"));
    EXPECT_TRUE(f.optAll->isChecked());
    FlexGrid* g = f.MSHFlexGrid1;
    // Six rows are the heading row 0 and five entries.
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(g->TextMatrix(0, 12), QStringLiteral("ReconciledDate"));
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("01/06/2026"));
    EXPECT_EQ(g->TextMatrix(4, 8), QStringLiteral("JOURNAL ENTRY"));
    EXPECT_EQ(g->TextMatrix(2, 10), QStringLiteral("3000.00"));
    // The numbers count as TextMatrix does, from column 0, while isColumnHidden is asked for one
    // less: 13 asks for 12. Column 0 passes by the second condition alone.
    for (int c : { 0, 1, 2, 5, 6, 7, 11, 13, 15 })
        EXPECT_TRUE(g->isColumnHidden(c - 1) || c == 0) << c;
    // A date equal to From or To is green and counted out of range; inside light blue; none white.
    struct Case {
        int Row;
        QColor Colour;
    } cases[] = { { 1, Green }, { 2, White }, { 3, White }, { 4, LightBlue }, { 5, Green } };
    for (const Case& c : cases)
        for (int col = 1; col < g->Cols(); ++col)
            EXPECT_EQ(g->CellBackColor(c.Row, col), c.Colour) << c.Row << "," << col;
    // Rows 1 and 5 lie on the ends of the period: 2000 + 1000 = 3000. The journal entry's 500 lies
    // inside and is left out.
    EXPECT_EQ(f.txtRangeDebitReconcillation->text(), QStringLiteral("3000"));
    EXPECT_EQ(f.txtRangeCreditReconcillation->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txtDebitTot->text(), QStringLiteral("3500.00"));
    EXPECT_EQ(f.txtCreditTot->text(), QStringLiteral("3025.00"));
    EXPECT_EQ(f.txtBalBroughtForward->text(), QStringLiteral("5000.50"));
    // Brought forward plus debits less credits: 5000.50 + 3500.00 - 3025.00 = 5475.50.
    EXPECT_EQ(f.txtBalance->text(), QStringLiteral("5475.50"));
    EXPECT_EQ(f.txtDebitReconcillation->text(), QStringLiteral("3500.00"));
    // Reconciled credits less all credits: no credit row has a date yet, so 0 - 3025.00.
    EXPECT_EQ(f.txtCreditReconcillationBal->text(), QStringLiteral("-3025.00"));
    // The same sum as the balance, but with reconciled amounts only: 5000.50 + 3500.00 - 0 =
    // 8500.50.
    EXPECT_EQ(f.txtPenidngBalance->text(), QStringLiteral("8500.50"));
    EXPECT_TRUE(f.txtPenidngBalance->isVisible());
    // The picker over row 1's date, ticked with it, holding the focus.
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 12);
    EXPECT_TRUE(f.dtGridDt->isVisible());
    EXPECT_EQ(f.dtGridDt->Value(), From);
    EXPECT_TRUE(PickerHasFocus(f));
    // The date column must be at least as wide as the picker wants to be, or the picker would be
    // cut off in its cell.
    EXPECT_GE(g->CellRect(1, 12).width(), f.dtGridDt->sizeHint().width());
}

TEST_F(frmReconcillationTest, UntickedEnterClearsTheRowAndTypedDatesAreStoredRowByRow)
{
    frmReconcillation& f = Open();
    FlexGrid* g = f.MSHFlexGrid1;
    // Space unticks the picker, Enter stores "no date": not reconciled, white, next row.
    Press(Qt::Key_Space);
    EXPECT_FALSE(f.dtGridDt->Checked());
    Press(Qt::Key_Return);
    EXPECT_FALSE(StoredDate(LedgerRows::Types::BankSlip, 2).isValid());
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Reconciled FROM tbl_TrnMan WHERE Type = 'BSB' AND SrNo = 2 "
                                         "AND AccCode = 105"))
                  .ToInt(),
        0);
    EXPECT_EQ(g->TextMatrix(1, 12), QString());
    EXPECT_EQ(g->CellBackColor(1, 12), White);
    // Row 1's 2000 leaves the reconciled debits at once: 3500.00 - 2000.00 = 1500.00.
    EXPECT_EQ(f.txtDebitReconcillation->text(), QStringLiteral("1500.00"));
    EXPECT_FALSE(f.txtPenidngBalance->isVisible());
    EXPECT_FALSE(f.lblPenidngBalance->isVisible());
    // The out-of-range sums wait for the next listing.
    EXPECT_EQ(f.txtRangeDebitReconcillation->text(), QStringLiteral("3000"));

    // Row 2 has no date: today's, unticked. Space ticks it, the date is typed, Down stores it.
    ASSERT_EQ(g->Row(), 2);
    EXPECT_FALSE(f.dtGridDt->Checked());
    EXPECT_EQ(f.dtGridDt->Editor()->date(), QDate(2026, 6, 15));
    Press(Qt::Key_Space);
    EXPECT_TRUE(f.dtGridDt->Checked());
    EXPECT_EQ(QApplication::focusWidget(), f.dtGridDt->Editor());
    // Day, month and year are typed without separators; the date editor moves on to the next
    // section as each one fills.
    QTest::keyClicks(f.dtGridDt->Editor(), QStringLiteral("20072026"));
    Press(Qt::Key_Down);
    EXPECT_EQ(StoredDate(LedgerRows::Types::BankCheque, 2), QDate(2026, 7, 20));
    // Only the first bank row of the cheque: its charges stay undated.
    EXPECT_FALSE(StoredDate(LedgerRows::Types::BankCheque, 2, 3).isValid());
    EXPECT_EQ(g->TextMatrix(2, 12), QStringLiteral("20/07/2026"));
    EXPECT_EQ(g->CellBackColor(2, 12), LightBlue);
    EXPECT_EQ(g->CellBackColor(2, 8), White); // only the date cell until the next listing
    // Row 2's 3000.00 is now the only reconciled credit; the charges of 25.00 in row 3 are still
    // undated.
    EXPECT_EQ(f.txtCreditReconcillation->text(), QStringLiteral("3000.00"));
    EXPECT_EQ(g->Row(), 3);

    // Esc leaves the picker for the grid; Enter there takes it back to the row's date.
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), g);
    Press(Qt::Key_Return);
    EXPECT_TRUE(PickerHasFocus(f));
    EXPECT_EQ(g->Col(), 12);

    // The last row stores and stays.
    g->SetCurrentCell(5, 12);
    // The current cell was set from code, so the picker is placed explicitly before Enter is sent
    // to it.
    f.PlaceDatePicker();
    Press(Qt::Key_Return);
    EXPECT_EQ(g->Row(), 5);
    // Row 5 already carried this date and the picker was ticked with it, so Enter writes the same
    // value back.
    EXPECT_EQ(StoredDate(LedgerRows::Types::BankSlip, 3), To);
}

TEST_F(frmReconcillationTest, UpKeepsTheShouldBeBalanceAndTheFirstEnterHidesItForTheWindowsLife)
{
    frmReconcillation& f = Open();
    FlexGrid* g = f.MSHFlexGrid1;
    g->SetCurrentCell(3, 12);
    f.PlaceDatePicker();
    Press(Qt::Key_Space);
    QTest::keyClicks(f.dtGridDt->Editor(), QStringLiteral("31072026"));
    Press(Qt::Key_Up);
    // Up stores the date just as Enter and Down do; it differs in leaving the should-be balance on
    // show.
    EXPECT_EQ(StoredDate(LedgerRows::Types::BankCheque, 2, 3), QDate(2026, 7, 31));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_TRUE(f.txtPenidngBalance->isVisible());
    // The charges in row 3 now count as a reconciled credit: 8500.50 - 25.00 = 8475.50.
    EXPECT_EQ(f.txtPenidngBalance->text(), QStringLiteral("8475.50"));
    Press(Qt::Key_Up);
    // The first Up goes from row 2 to row 1, the second has nowhere to go and stays.
    Press(Qt::Key_Up);
    EXPECT_EQ(g->Row(), 1); // no row above the first
    EXPECT_TRUE(f.txtPenidngBalance->isVisible());
    Press(Qt::Key_Down);
    EXPECT_FALSE(f.txtPenidngBalance->isVisible());
    Press(Qt::Key_Up);
    EXPECT_FALSE(f.txtPenidngBalance->isVisible());
    // Switching the view lists the rows again, and even that does not bring the balance back.
    Press(Qt::Key_N, Qt::AltModifier);
    EXPECT_FALSE(f.txtPenidngBalance->isVisible());

    CloseWindow();
    frmReconcillation& again = Open();
    // The hiding belongs to the window object and is not stored, so a newly built window shows the
    // balance again.
    EXPECT_TRUE(again.txtPenidngBalance->isVisible());
    EXPECT_TRUE(again.lblPenidngBalance->isVisible());
}

TEST_F(frmReconcillationTest, ViewsListTheirRowsWhileTheTotalsCoverEveryRow)
{
    frmReconcillation& f = Open();
    FlexGrid* g = f.MSHFlexGrid1;
    Press(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(f.optReconciled->isChecked());
    EXPECT_FALSE(f.dtGridDt->isVisible());
    // The heading and the three dated rows, 1, 4 and 5 of the full list; the journal entry
    // therefore moves up to row 2.
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(2, 8), QStringLiteral("JOURNAL ENTRY"));
    EXPECT_EQ(f.txtDebitTot->text(), QStringLiteral("3500.00"));
    EXPECT_EQ(f.txtCreditTot->text(), QStringLiteral("3025.00"));
    EXPECT_EQ(f.txtBalBroughtForward->text(), QStringLiteral("5000.50"));
    EXPECT_EQ(f.txtPenidngBalance->text(), QStringLiteral("8500.50"));
    EXPECT_TRUE(f.FrameView->isEnabled());

    Press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, 8), QStringLiteral("BANK CHARGES"));
    // Unlike the totals, the out-of-range sums follow the listed rows: no row in this view has a
    // date, so the 3000 falls to 0.
    EXPECT_EQ(f.txtRangeDebitReconcillation->text(), QStringLiteral("0"));

    // The period is read afresh: October has one cheque, not reconciled, so this view is empty.
    Forms::Get<frmSelectionStandIn>().dtFrom->SetValue(QDate(2026, 10, 1));
    Forms::Get<frmSelectionStandIn>().dtTo->SetValue(QDate(2026, 10, 31));
    Press(Qt::Key_E, Qt::AltModifier);
    // An empty view keeps just the heading, with no blank row under it, while the credit total
    // still counts the unlisted cheque.
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(f.txtCreditTot->text(), QStringLiteral("800.00"));
    Press(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(g->Rows(), 2);
}

TEST_F(frmReconcillationTest, ClosingTheSelectionWindowLeavesTheAccountAndPeriodLastRead)
{
    frmReconcillation& f = Open();
    Forms::Unload<frmSelectionStandIn>();
    // The selection must really be gone before the view changes, or the window could still read
    // from it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(Forms::IsLoaded<frmSelectionStandIn>());
    Press(Qt::Key_N, Qt::AltModifier);
    // Changing the view lists again without a selection to read, so the heading and two undated
    // rows prove that the last account and period were kept.
    EXPECT_EQ(f.MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(f.txtBalance->text(), QStringLiteral("5475.50"));
    EXPECT_EQ(f.ReadSelection().AccCode, Bank);
}

TEST_F(frmReconcillationTest, AReadUserLooksAndPrintsButStoresNoDate)
{
    State().Company.AccessRight = CompanyRights::Level::Read;
    frmReconcillation& f = Open();
    Press(Qt::Key_Space);
    Press(Qt::Key_Return);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Not Allowed With Read Only Access..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reconcillation"));
    EXPECT_EQ(StoredDate(LedgerRows::Types::BankSlip, 2), From);
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(1, 12), QStringLiteral("01/06/2026"));
    // A refused store also leaves the current row where it was, so the user does not move on as if
    // the date had been saved.
    EXPECT_EQ(f.MSHFlexGrid1->Row(), 1);
    // The refusal is cleared first, so that the empty history below speaks for the report alone.
    dialogs->Clear();
    f.cmdReport->click();
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 1);
}

TEST_F(frmReconcillationTest, StatementRunsUnderItsClaimAndReleasesIt)
{
    frmReconcillation& f = Open();
    const QString flag = QStringLiteral("TempReconcillationInUse");
    auto flagValue = [&] {
        return Db()
            .Scalar(QStringLiteral("SELECT TempReconcillationInUse FROM tbl_TempTablesInUse"))
            .ToText();
    };
    {
        // Holds the flag as another user would. The claim ends with this block, which lets the
        // second run below succeed.
        TempTableClaim elsewhere(Db(), flag);
        ASSERT_TRUE(elsewhere.Claim());
        f.cmdReport->click();
        EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Report In Use. Please Retry..."));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
        EXPECT_EQ(dialogs->LastMessage().Buttons, MsgButtons::RetryCancel);
        // The refused run must leave the flag alone, since the claim belongs to someone else, and
        // must not write to the shared table either.
        EXPECT_EQ(flagValue(), QStringLiteral("YES"));
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempReconcillation")).ToInt(), 0);
        EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
    }
    dialogs->Clear();
    f.cmdReport->click();
    EXPECT_TRUE(dialogs->History().empty());
    // The claim is given back as soon as the preview is open, while the lines written for the
    // statement stay in the table.
    EXPECT_EQ(flagValue(), QStringLiteral("NO"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempReconcillation")).ToInt(), 4);
    const ReportControl& c = f.Runner.Control;
    EXPECT_EQ(c.Formula(0), QStringLiteral("Title='TEST COMPANY'"));
    EXPECT_EQ(c.Formula(1), QStringLiteral("SubHeaderMain='Reconcillation'"));
    EXPECT_EQ(c.Formula(2), QStringLiteral("SubHeader='(STATE BANK OF INDIA)  As on 30/09/2026'"));
    EXPECT_EQ(c.SelectionFormula, QStringLiteral("{@SubHeader}={@SubHeader}"));
    // Only the end of the path is compared, as the folder before it depends on where the program
    // runs.
    EXPECT_TRUE(c.ReportFileName.endsWith(QStringLiteral("RPTFILES/95.rpt")));
    EXPECT_EQ(c.WindowTitle,
        f.windowTitle() + QStringLiteral(" ( ") + QFileInfo(c.ReportFileName).fileName()
            + QStringLiteral(" )"));
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 1);
}

} // namespace

namespace {

// The date picker comes to the date cell however the keys reach it: from the grid by arrows.
TEST_F(frmReconcillationTest, ArrowsOntoTheDateCellBringThePicker)
{
    frmReconcillation& f = Open();
    FlexGrid* g = f.MSHFlexGrid1;
    ASSERT_TRUE(PickerHasFocus(f));
    Press(Qt::Key_Escape);
    ASSERT_TRUE(g->hasFocus());
    Press(Qt::Key_Left);
    // The picker belongs to the date cell only, so leaving that column hides it and the grid keeps
    // the focus.
    EXPECT_FALSE(f.dtGridDt->isVisible());
    EXPECT_TRUE(g->hasFocus());
    Press(Qt::Key_Down);
    // Column 11 is hidden, so a single Right undoes the Left and lands on column 12, now one row
    // lower.
    Press(Qt::Key_Right);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 12);
    EXPECT_TRUE(f.dtGridDt->isVisible());
    EXPECT_TRUE(PickerHasFocus(f));
    EXPECT_EQ(f.dtGridDt->geometry(), g->CellRect(2, 12));
}

// After the statement's preview closes the keys are back on the cell they left, so a typed date
// lands there instead of switching the view.
TEST_F(frmReconcillationTest, ThePreviewGivesTheKeysBackToTheCellItLeft)
{
    MainWindowArea main;
    frmReconcillation& f = Open();
    FlexGrid* g = f.MSHFlexGrid1;
    // Escape comes before each Down because the picker takes the focus again at every date cell.
    // Down in the grid just moves, while Down in the picker would store the row's date.
    Press(Qt::Key_Escape);
    Press(Qt::Key_Down); // the picker over row 2's date
    Press(Qt::Key_Escape);
    Press(Qt::Key_Down); // and row 3's
    // Row 3 is used because the window opens on row 1: a return to the starting cell could not
    // pass for a return to the cell that was left.
    ASSERT_EQ(g->Row(), 3);
    ASSERT_TRUE(PickerHasFocus(f));
    Press(Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(EscapeThePreview());
    // Had the focus fallen to the view buttons, the keys could have chosen another view and listed
    // other rows.
    EXPECT_TRUE(f.optAll->isChecked());
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), 12);
    EXPECT_TRUE(f.dtGridDt->isVisible());
    EXPECT_TRUE(PickerHasFocus(f));
}

} // namespace
