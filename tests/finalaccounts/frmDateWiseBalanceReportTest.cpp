/*
 * Drives the date wise balance window through its own controls against two seeded accounts, and
 * reads the outcome from the preview text, the last dialog and the TempLedgerInUse flag. Open()
 * sets the report kind and shows the window; a test then ticks all parties or picks names through
 * Choose(), and presses cmdReport. The number of chosen parties is kept in State().Selection,
 * outside the window, so the tests also pin down whose choice counts and how long it lasts.
 */
#include "finalaccounts/frmDateWiseBalanceReport.h"
#include "finalaccounts/frmAmountSelectionRangeReport.h"

#include "Previews.h"
#include "ShownChild.h"
#include "SelectionAnswer.h"
#include "TabWalk.h"
#include "TestFixtures.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Previews, State() and the in-use flag live outside the window, so the fixture sets or clears
// what a test depends on around each one. Flag() shows whether the ledger table is claimed: "NO"
// is free, "YES" is taken.
class DateWiseBalanceWindow : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // A preview left open earlier would be picked up by Previews::Text(), and would break the
        // checks that Previews::One() is null.
        Previews::CloseAll();
        State().CompanyName = QStringLiteral("SHAH TEXTILES");
        // Each voucher is two rows with AccCode and RefAccCode swapped, so debits equal credits:
        // 300000 from 101 to 1, and 500000 from 102 to 2. Both parties therefore have a movement
        // inside the year that starts on 1 April 2026.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES"
            " (101, 'AMBICA MILLS', 'CASH', 1000000), (102, 'BHARAT TEX', 'CASH', 0);"
            "INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt) VALUES"
            " ('CIR', 1, '2026-04-01', 101, 1, 0, 300000), ('CIR', 1, '2026-04-01', 1, 101, 300000, 0),"
            " ('SAL', 2, '2026-04-07', 102, 2, 500000, 0), ('SAL', 2, '2026-04-07', 2, 102, 0, 500000);"));
    }
    void TearDown() override
    {
        Previews::CloseAll();
        CompanyTest::TearDown();
    }
    frmDateWiseBalanceReport& Open()
    {
        // Set before the window is fetched, so the kind is already in place whenever the window
        // reads it.
        State().Params.ReportKind = QStringLiteral("DateWiseBalance");
        auto& f = Forms::Get<frmDateWiseBalanceReport>();
        EXPECT_TRUE(ShowChildActive(&f));
        return f;
    }
    // The parties chosen through the window's own selection.
    static void Choose(frmDateWiseBalanceReport& f, const QStringList& names)
    {
        ChooseInSelection(f.cmdSelectiveParty, names);
    }
    QString Flag() const
    {
        return Db().Scalar(QStringLiteral("SELECT TempLedgerInUse FROM tbl_TempTablesInUse")).ToText();
    }
};

TEST_F(DateWiseBalanceWindow, OpensOnTheYearWithNeitherChoice)
{
    auto& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Date Wise Balance Report"));
    EXPECT_EQ(f.lblTitle->text(), QStringLiteral("Date Wise Balance Report"));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    EXPECT_FALSE(f.optAllParty->isChecked());
    EXPECT_FALSE(f.cmdOnline->isEnabled());
    f.optAllParty->click();
    // A second click leaves the lone option ticked: only the selection takes it away.
    f.optAllParty->click();
    EXPECT_TRUE(f.optAllParty->isChecked());
    // Focus alone clears the option; the button is not pressed and no party has been chosen yet.
    f.cmdSelectiveParty->setFocus();
    EXPECT_FALSE(f.optAllParty->isChecked());
}

TEST_F(DateWiseBalanceWindow, PrintsEveryPartysDayEndBalances)
{
    auto& f = Open();
    f.optAllParty->click();
    f.cmdReport->click();
    const QString text = Previews::Text();
    EXPECT_TRUE(text.contains(
        QStringLiteral("SHAH TEXTILES | Date Wise Balance Report | From 01/04/2026 to 31/03/2027")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("BHARAT TEX"))) << text.toStdString();
    // The claim on the ledger table must be given back once the report is made, or the next run
    // would be refused as in use.
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
}

TEST_F(DateWiseBalanceWindow, AChoiceServesOneReport)
{
    auto& f = Open();
    Choose(f, { QStringLiteral("AMBICA MILLS") });
    f.cmdReport->click();
    const QString text = Previews::Text();
    EXPECT_TRUE(text.contains(QStringLiteral("AMBICA MILLS"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("BHARAT TEX"))) << text.toStdString();
    // Printing uses the choice up: the shared count goes from 1 back to 0, which is what makes the
    // second press below fail.
    EXPECT_EQ(State().Selection.SelectedItemCount, 0);
    // Closed here so that the null check further down speaks for the second press alone.
    Previews::CloseAll();

    // Pressed again without a new choice: the emptied table's message comes too.
    f.cmdReport->click();
    // Two messages run together in one box: the missing choice, then the empty result it leads to.
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("No Parties Selected...No Records Found..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(Previews::One(), nullptr);
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
}

// Parties chosen in another report window and left there unprinted are no choice of this one.
TEST_F(DateWiseBalanceWindow, AChoiceMadeElsewhereDoesNotCount)
{
    State().Params.ReportKind = QStringLiteral("AmountSelectionRange");
    auto& other = Forms::Get<frmAmountSelectionRangeReport>();
    ShowChild(&other);
    QApplication::processEvents();
    other.cmdSelectiveParty->setFocus();
    ChooseInSelection(other.cmdSelectiveParty, { QStringLiteral("AMBICA MILLS") });
    // Proves that a choice really is pending before the other window goes; without it the refusal
    // below could pass for want of any choice at all.
    ASSERT_EQ(State().Selection.SelectedItemCount, 1);
    Forms::Unload<frmAmountSelectionRangeReport>();

    auto& f = Open();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("No Parties Selected...No Records Found..."));
    EXPECT_EQ(Previews::One(), nullptr);

    // Its own choice serves it.
    Choose(f, { QStringLiteral("BHARAT TEX") });
    f.cmdReport->click();
    const QString text = Previews::Text();
    EXPECT_TRUE(text.contains(QStringLiteral("BHARAT TEX"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("AMBICA MILLS"))) << text.toStdString();
}

TEST_F(DateWiseBalanceWindow, DatesAreCheckedAfterTheBuild)
{
    auto& f = Open();
    f.optAllParty->click();
    // One day before the year opens on 1 April 2026, while the To date is a day earlier still. So
    // From is out of range, To is out of range and To is before From, and all three texts must
    // appear in that order ahead of the one for no records.
    f.dtFrom->SetValue(QDate(2026, 3, 31));
    f.dtTo->SetValue(QDate(2026, 3, 30));
    f.cmdReport->click();
    // The From date's message ends with the separator; the order and rows messages do not.
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Date (From) Out Of Range...\r\n\rDate (To) Out Of Range...\r\n\r"
                       "(To Date) cannot be Lesser than (From Date)...No Records Found..."));
}

TEST_F(DateWiseBalanceWindow, ALedgerTableInUseStopsTheReport)
{
    // Stands in for another user holding the table. The flag must still read YES at the end,
    // because a refused report may not release a claim it never took.
    Db().Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempLedgerInUse = 'YES'"));
    auto& f = Open();
    f.optAllParty->click();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Report In Use. Please Retry..."));
    EXPECT_EQ(Previews::One(), nullptr);
    EXPECT_EQ(Flag(), QStringLiteral("YES"));
}

// Tab from the parties walks the choice, the dates and the buttons to Exit.
TEST_F(DateWiseBalanceWindow, TabWalksThePartiesAndDatesToTheButtons)
{
    auto& f = Open();
    // The walk names the option by its frame, FrameSorting. cmdOnline is disabled in this window
    // and so is no stop.
    f.optAllParty->setFocus();
    EXPECT_EQ(
        TabWalk(QStringLiteral("cmdExit")), "FrameSorting cmdSelectiveParty dtFrom dtTo cmdReport cmdExit");
}

} // namespace
