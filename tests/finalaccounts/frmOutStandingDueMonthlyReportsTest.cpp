/*
 * Checks the monthly outstanding window for the Sales and Purchase books: its texts, the report it
 * prints, its refusals and its tab order. The shared OutstandingWindowTest base opens the window
 * for a book by name. A run involves two work tables, each with its own in-use flag, so the tests
 * read both flags together after a report or a refusal.
 */
#include "finalaccounts/frmOutStandingDueMonthlyReports.h"
#include "TestFolders.h"

#include "OutstandingWindowTest.h"
#include "Previews.h"
#include "TabWalk.h"
#include "TestFixtures.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

class OutStandingMonthlyWindow : public OutstandingWindowTest<frmOutStandingDueMonthlyReports> {
protected:
    // Joins the two flags with a blank, the outstanding table first and the monthly one second:
    // "YES NO" means that the first is claimed and the second is free.
    QString Flags() const
    {
        return Db()
            .Scalar(QStringLiteral("SELECT TempOutStandingSalPur || ' ' || TempOutStandingSalPurMonthly FROM "
                                   "tbl_TempTablesInUse"))
            .ToText();
    }
};

TEST_F(OutStandingMonthlyWindow, EachBookHasItsTexts)
{
    auto& sale = Open("Sales");
    EXPECT_EQ(sale.windowTitle(), QStringLiteral("OutStanding Sales (Monthly Report)"));
    EXPECT_EQ(sale.lblTitle->text(), QStringLiteral("OutStanding Sales (Monthly)"));
    EXPECT_EQ(sale.lblAsOn->text(), QStringLiteral("Recd As On :"));
    EXPECT_FALSE(sale.cmdOnline->isEnabled());
    EXPECT_FALSE(sale.dtDueAsOn->isEnabled());
    // The due date opens only with the Due option; until then the picker is disabled.
    sale.optDue->click();
    EXPECT_TRUE(sale.dtDueAsOn->isEnabled());
    auto& purchase = Open("Purchase");
    EXPECT_EQ(purchase.windowTitle(), QStringLiteral("OutStanding Purchase (Monthly Report)"));
    EXPECT_EQ(purchase.lblAsOn->text(), QStringLiteral("Paid As On :"));
}

TEST_F(OutStandingMonthlyWindow, PrintsEachPartysMonthsAndFreesBothTables)
{
    auto& f = Open("Sales");
    f.cmdReport->click();
    const QString text = Previews::Text();
    // The text has been copied by now, so the preview can go before the second press of cmdReport.
    Previews::CloseAll();
    EXPECT_TRUE(text.contains(QStringLiteral("Prior Apr26"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Mar 27"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("OutStanding Sales Monthly Report"))) << text.toStdString();
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempOutStandingSalPurMonthly")).ToInt(), 3);
    // Both claims must be released after a print, and again after the refusal below, or the next
    // run would be stopped.
    EXPECT_EQ(Flags(), QStringLiteral("NO NO"));

    // Without all parties a choice is needed.
    f.cmdSelectiveParty->setFocus();
    // Moving to the selection button clears the all-parties option without any party being picked,
    // which leaves the report with no choice.
    EXPECT_FALSE(f.optNameWise->isChecked());
    f.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("No Party Selected...\r\n\r"));
    EXPECT_EQ(Flags(), QStringLiteral("NO NO"));
}

TEST_F(OutStandingMonthlyWindow, AnOutstandingTableInUseStopsTheReport)
{
    Db().Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempOutStandingSalPur = 'YES'"));
    auto& f = Open("Sales");
    f.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Report In Use. Please Retry..."));
    EXPECT_EQ(Previews::One(), nullptr);
    // The first flag keeps the value set above, since it belongs to someone else, and the monthly
    // table must not be left claimed by a run that was refused.
    EXPECT_EQ(Flags(), QStringLiteral("YES NO"));
}

// Tab walks the selection, the dates (the due date only for Due), the sorting and the buttons.
TEST_F(OutStandingMonthlyWindow, TabWalksTheChoicesInOrderToTheButtons)
{
    auto& f = Open("Sales");
    f.optOutStanding->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        "FrameSelection dtTo dtAsOn FrameSorting cmdSelectiveParty cmdReport cmdExit");

    // Choosing Due enables dtDueAsOn, which adds one stop right after the selection frame; the
    // rest of the walk is unchanged.
    f.optDue->click();
    f.optDue->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        "FrameSelection dtDueAsOn dtTo dtAsOn FrameSorting cmdSelectiveParty cmdReport cmdExit");
}

} // namespace

namespace {

// "Due AsOn" starts at today moved inside the company's year.
TEST_F(OutStandingMonthlyWindow, DueAsOnIsProposedInsideTheYear)
{
    // The clock is fixed before the window opens, as the date is proposed on opening. 16 December
    // 2027 lies past the year's end, so the proposal falls back to 31 March 2027.
    Clock::SetFixed(QDateTime(QDate(2027, 12, 16), QTime(9, 0)));
    EXPECT_EQ(Open().dtDueAsOn->Value(), QDate(2027, 3, 31));
}

} // namespace
