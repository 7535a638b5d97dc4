/*
 * Exercises the interest window: how the rate box cleans what is typed, and what cmdReport does
 * with and without a rate and a choice of parties. Results are read from the preview, the last
 * dialog, the row count of tbl_TempInterestCalculation and its in-use flag. The row count is what
 * tells a refusal after the table was built from one where nothing was built.
 */
#include "finalaccounts/frmInterestCalculationReports.h"

#include "Previews.h"
#include "TabWalk.h"
#include "TestFixtures.h"
#include "Waits.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class InterestWindow : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Previews::CloseAll();
        State().CompanyName = QStringLiteral("SHAH TEXTILES");
        // Two accounts, one with an opening balance and no movement, the other with a single sale
        // and no opening balance. Rows() is 2 when both have been taken into the work table.
        Db().ExecScript(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES"
                           " (101, 'AMBICA MILLS', 'CASH', 100000000), (102, 'BHARAT TEX', 'CASH', 0);"
                           "INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt) VALUES"
                           " ('SAL', 2, '2026-04-07', 102, 2, 500000, 0);"));
    }
    void TearDown() override
    {
        Previews::CloseAll();
        CompanyTest::TearDown();
    }
    frmInterestCalculationReports& Open()
    {
        State().Params.ReportKind = QStringLiteral("InterestCalculation");
        auto& f = Forms::Get<frmInterestCalculationReports>();
        ShowChild(&f);
        QApplication::processEvents();
        // Its user waits for the window system to give it the keys.
        EXPECT_TRUE(Wait::Active(&f));
        return f;
    }
    QString Flag() const
    {
        return Db()
            .Scalar(QStringLiteral("SELECT TempInterestCalculation FROM tbl_TempTablesInUse"))
            .ToText();
    }
    // Counts what the last run left in the work table; the rows stay there after the report ends,
    // so they can be checked even when no preview opened.
    int Rows() const
    {
        return int(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempInterestCalculation")).ToInt());
    }
};

TEST_F(InterestWindow, TheRateBoxTakesANumberAndShowsTwoDecimals)
{
    auto& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Interest Calculation Report"));
    EXPECT_FALSE(f.cmdOnline->isEnabled());
    EXPECT_FALSE(f.optAllParty->isChecked());
    QApplication::setActiveWindow(f.window());
    f.dtFrom->Editor()->setFocus();
    // A zero rate is emptied when the box gains focus, so typing starts from nothing rather than
    // after the 0.
    f.txtInterestPer->setText(QStringLiteral("0"));
    f.txtInterestPer->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.txtInterestPer->text(), QString());
    // The letter is dropped as it is typed, leaving 18; moving the focus to the date box then
    // rewrites it as 18.00, and Rate() gives the number 18.0.
    QTest::keyClicks(f.txtInterestPer, QStringLiteral("1a8"));
    f.dtFrom->Editor()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.txtInterestPer->text(), QStringLiteral("18.00"));
    EXPECT_EQ(f.Rate(), 18.0);
}

TEST_F(InterestWindow, ARateOfZeroIsRefusedAfterTheTableIsRebuilt)
{
    auto& f = Open();
    f.optAllParty->click();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Interest Percentage Not Entered...\r\n\r"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(Previews::One(), nullptr);
    // Both accounts are in the table although no preview came, so the rate is checked after the
    // build. The flag must be free again on this path too.
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
}

TEST_F(InterestWindow, PrintsTheRateInTheSubHeader)
{
    auto& f = Open();
    // Set as text, without passing through the box's focus handling, so it is given in the
    // two-decimal form the sub header is expected to show.
    f.txtInterestPer->setText(QStringLiteral("18.00"));
    f.optAllParty->click();
    f.cmdReport->click();
    const QString text = Previews::Text();
    EXPECT_TRUE(text.contains(QStringLiteral("From 01/04/2026 to 31/03/2027   (Interest = 18.00%)")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("AMBICA MILLS"))) << text.toStdString();
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
}

TEST_F(InterestWindow, WithoutAChoiceNothingIsBuilt)
{
    auto& f = Open();
    f.txtInterestPer->setText(QStringLiteral("12.00"));
    // The count is shared program state, so it is zeroed here rather than trusted to be so; the
    // rate is filled in to keep its own message out of the box.
    State().Selection.SelectedItemCount = 0;
    f.cmdReport->click();
    // Both messages end with the separator here, the last one included, so the comparison has to
    // carry it.
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("No Parties Selected...\r\n\rNo Records Found...\r\n\r"));
    EXPECT_EQ(Rows(), 0);
}

// Tab from the rate walks the dates, the parties and the buttons to Exit.
TEST_F(InterestWindow, TabWalksTheChoicesInOrderToTheButtons)
{
    auto& f = Open();
    // Starts at the rate box, which therefore heads the list; the options are named by their
    // frame.
    f.txtInterestPer->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        "txtInterestPer dtFrom dtTo FrameSorting cmdSelectiveParty cmdReport cmdExit");
}

} // namespace
