/*
 * Checks the item consumption report window: what it hands to the report engine, and what the
 * preview then prints. The fixture stores two bills, one before and one after the date the tests
 * take as today, 15/06/2026. The tests show the window, set its dates, option and name, run the
 * report, then read the report control and the preview text. Expected line counts rest on those
 * two bills, and PreviewLines closes the preview it has read so that the next count belongs to its
 * own run.
 */
#include "stores/frmItemConsumptionReports.h"

#include "StoresWindowTest.h"
#include "TabWalk.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QFileInfo>
#include <QRadioButton>

namespace {

using namespace StoresTestData;

class ItemConsumptionReportsWindowTest : public StoresWindowTest {
protected:
    void SetUp() override
    {
        StoresWindowTest::SetUp();
        // Bill() brings one line of its own, so with the dye line added bill 11 has two lines and
        // bill 12 has one. The counts in the tests follow from this: 2 up to 15 June, 1 for 20
        // June alone, 3 for both.
        ItemConsumptionBill b = Bill(QStringLiteral("11"), QDate(2026, 5, 2));
        b.Lines.push_back(
            Line("C-2", Dye, QStringLiteral("DYE"), DSouza, QStringLiteral("D'SOUZA PRINTS"), "1", "3"));
        b.SaveNew(Db());
        b = Bill(QStringLiteral("12"), QDate(2026, 6, 20)); // after today
        b.SaveNew(Db());
    }
    // QTest clicks the centre when given no point. On a wide option that can fall beyond the
    // circle and its text, where a radio button takes no click.
    static void Choose(QRadioButton* option)
    {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2)); // on its circle
    }
    // The first column of every line the preview prints, and the preview closed.
    static QStringList PreviewLines()
    {
        QStringList lines;
        for (const QString& line : PreviewText().split(u'\n'))
            if (line.startsWith(QStringLiteral("detail: ")))
                lines << line.mid(8);
        ClosePreviews();
        return lines;
    }
};

TEST_F(ItemConsumptionReportsWindowTest, OpensItemWiseFromTheYearsStartToToday)
{
    frmItemConsumptionReports& f = Show<frmItemConsumptionReports>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Item Consumption Reports"));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2026, 6, 15));
    EXPECT_TRUE(f.optAllParticularItem->isChecked());
    EXPECT_EQ(f.dbcCombo1->List(), (QStringList { "DYE", "YARN" }));
    // The separator is kept in the program state, not in the window. The message about the To date
    // further down ends in these same three characters.
    EXPECT_EQ(State().MessageSeparator, QStringLiteral("\r\n\r"));

    // Either option empties the name and lists its own kind of names.
    f.dbcCombo1->SetText(QStringLiteral("DYE"));
    // DYE is not among the party names, so a text kept across the switch would be outside the new
    // list.
    Choose(f.optAllParticularPartyName);
    EXPECT_EQ(f.dbcCombo1->Text(), QString());
    EXPECT_EQ(f.dbcCombo1->List(), (QStringList { "D'SOUZA PRINTS", "SHAH MILLS" }));
    f.dbcCombo1->SetText(QStringLiteral("SHAH MILLS"));
    Choose(f.optAllParticularItem);
    EXPECT_EQ(f.dbcCombo1->Text(), QString());
    EXPECT_EQ(f.dbcCombo1->List(), (QStringList { "DYE", "YARN" }));
}

TEST_F(ItemConsumptionReportsWindowTest, ANameOutsideTheListIsRefused)
{
    frmItemConsumptionReports& f = Show<frmItemConsumptionReports>();
    // The name box needs the focus first: its check runs as the focus leaves, and a refusal brings
    // the focus back.
    f.dbcCombo1->setFocus();
    f.dbcCombo1->SetText(QStringLiteral("COTTON"));
    f.dtFrom->Editor()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Invalid Name..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_TRUE(f.dbcCombo1->hasFocus());
    dialogs->Clear();
    // Called directly, with the earlier message cleared, so the one message expected here comes
    // from the report run itself.
    f.Report();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Name...") });
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
}

// Party-wise for a name with a quote: formulas, file, selection and the sort fields emptied.
TEST_F(ItemConsumptionReportsWindowTest, ReportsHandTheEngineTheChoices)
{
    frmItemConsumptionReports& f = Show<frmItemConsumptionReports>();
    Choose(f.optAllParticularPartyName);
    f.dbcCombo1->SetText(QStringLiteral("D'SOUZA PRINTS"));
    // Sort fields 0 to 4 are filled beforehand; otherwise finding them empty after the run would
    // prove nothing.
    for (int i = 0; i <= 4; ++i)
        f.CrystalReport1.Control.SetSortField(i, QStringLiteral("+{qry_ItemConsumptionReports.SrNo}"));
    Click(f.cmdReport);
    const ReportControl& c = f.CrystalReport1.Control;
    EXPECT_EQ(c.Formula(0), QStringLiteral("Title='TEST COMPANY'"));
    // The name stands inside a quoted formula text, so its own quote is doubled: D'SOUZA becomes
    // D''SOUZA. The selection formula needs the same doubling.
    EXPECT_EQ(c.Formula(1), QStringLiteral("SubHeader='D''SOUZA PRINTS (From 01/04/2026 to 15/06/2026)'"));
    EXPECT_TRUE(c.ReportFileName.endsWith(QStringLiteral("RPTFILES/141.rpt")))
        << c.ReportFileName.toStdString();
    EXPECT_EQ(c.SelectionFormula,
        QStringLiteral("({qry_ItemConsumptionReports.PartyName}= 'D''SOUZA PRINTS') and "
                       "{qry_ItemConsumptionReports.InvoiceDate} in Date (2026,04,01) to Date (2026,06,15)"));
    for (int i = 0; i <= 4; ++i)
        EXPECT_TRUE(c.SortField(i).isEmpty()) << i;
    // Stops the test here if no preview opened, since front() must not be called on an empty list.
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    EXPECT_EQ(ReportViewer::OpenPreviews().front()->windowTitle(),
        QStringLiteral("Item Consumption Reports ( ") + QFileInfo(c.ReportFileName).fileName()
            + QStringLiteral(" )"));
    EXPECT_EQ(PreviewLines(),
        QStringList { QStringLiteral("02/05/2026 | 11 | DYE | C-2 | 01/05/2026 | 1.00 | 3.00 | 3.00") });

    // Every item of the period: the bill after today is left out.
    Choose(f.optAllParticularItem);
    Click(f.cmdReport);
    EXPECT_TRUE(c.ReportFileName.endsWith(QStringLiteral("RPTFILES/140.rpt")));
    // Choosing the option emptied the name, so the text starts with the blank that otherwise parts
    // name and bracket.
    EXPECT_EQ(c.Formula(1), QStringLiteral("SubHeader=' (From 01/04/2026 to 15/06/2026)'"));
    EXPECT_EQ(PreviewLines().size(), 2);
}

TEST_F(ItemConsumptionReportsWindowTest, ToBeforeFromRunsNothingAndOneDayRunsThatDay)
{
    frmItemConsumptionReports& f = Show<frmItemConsumptionReports>();
    // One day before the default From date of 1 April, so the nearest To date that must be
    // refused.
    f.dtTo->SetValue(QDate(2026, 3, 31));
    Click(f.cmdReport);
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("(To Date) cannot be Lesser than (From Date)...\r\n\r"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());

    // One day: that day's lines; a From outside the year is accepted.
    f.dtFrom->SetValue(QDate(2026, 6, 20));
    f.dtTo->SetValue(QDate(2026, 6, 20));
    Click(f.cmdReport);
    EXPECT_EQ(PreviewLines().size(), 1);
    // From 1 January to 20 June covers both bills: 2 + 1 = 3 lines.
    f.dtFrom->SetValue(QDate(2026, 1, 1));
    Click(f.cmdReport);
    EXPECT_EQ(PreviewLines().size(), 3);
}

// Tab from the From date walks the dates, the kind of name, the name and the buttons.
TEST_F(ItemConsumptionReportsWindowTest, TabWalksTheDatesAndNameToTheButtons)
{
    frmItemConsumptionReports& f = Show<frmItemConsumptionReports>();
    f.dtFrom->Editor()->setFocus();
    // The kind of name counts as one stop, FrameParticular, although it offers two options.
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")), "dtFrom dtTo FrameParticular dbcCombo1 cmdReport cmdExit");
}

} // namespace
