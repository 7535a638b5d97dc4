/*
 * Runs the sale statement window against a small database and checks the report it asks for rather
 * than its layout. The fixture stores two parties with one bill each, so a filter that lets the
 * wrong party through shows up in the preview text. Each test opens the window, sets its boxes,
 * presses the report button and then reads the selection formula, the header formulas and the
 * report file from the runner. Bad input is checked through the recorded message boxes and the
 * lack of a preview.
 */
#include "books/frmSaleStatementPrepress.h"

#include "platform/Clock.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include "ReportWindowFixture.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

class frmSaleStatementPrepressTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // Amount is held in ten-thousandths of a rupee: 50 at a rate of 10 is 500, stored as
        // 5000000.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'AMBICA MILLS', "
            "'SUNDRY', 0),"
            " (103, 'D''SOUZA & CO', 'SUNDRY', 0);"
            "INSERT INTO tbl_ItemMaster (Code, Name) VALUES (11, 'POPLIN');"
            "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, BookCode) VALUES"
            " (1, 'SAL', '7', '2026-05-02', 101, 2), (2, 'SAL', '8', '2026-05-03', 103, 2);"
            "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Pieces, Quantity, Rate, Amount, RowNo) VALUES"
            " (1, 'SAL', 11, 2, 50, 10, 5000000, 1), (2, 'SAL', 11, 1, 25, 20, 5000000, 1);"));
    }
};

TEST_F(frmSaleStatementPrepressTest, OnePartyWithoutRates)
{
    frmSaleStatementPrepress& f = Open<frmSaleStatementPrepress>(QString());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Sale Statement Reports"));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), Clock::Today());
    EXPECT_EQ(
        f.dbcCombo1->List(), QStringList({ QStringLiteral("AMBICA MILLS"), QStringLiteral("D'SOUZA & CO") }));
    EXPECT_TRUE(f.optRateReqdYes->isChecked() && f.optDetailed->isChecked());
    EXPECT_FALSE(f.cmdOnline->isEnabled());
    // The window opens with today as its end date, so a fixed date keeps the expected formula text
    // the same on whatever day the test runs.
    f.dtTo->SetValue(QDate(2027, 3, 31));
    f.dbcCombo1->SetText(QStringLiteral("D'SOUZA & CO"));
    f.optRateReqdNo->setChecked(true);
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    // The apostrophe in the name is doubled because the name stands inside a quoted literal;
    // undoubled, it would end the literal after the D.
    EXPECT_EQ(f.Runner.Control.SelectionFormula,
        QStringLiteral(
            "{qry_InvoicePrepress.PartyName} = 'D''SOUZA & CO' and ({qry_InvoicePrepress.BillDate} in "
            "Date (2026,04,01) to Date (2027,03,31))"));
    EXPECT_EQ(f.Runner.Control.Formula(2), QStringLiteral("RateReqd='No'"));
    EXPECT_EQ(f.Runner.Control.Formula(1),
        QStringLiteral("SubHeader='D''SOUZA & CO (From 01/04/2026 to 31/03/2027)'"));
    EXPECT_TRUE(
        f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/salesstatementprepress.rpt")));
    const QString text = Previews::Text();
    EXPECT_TRUE(text.contains(QStringLiteral("D'SOUZA & CO"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("AMBICA"))) << text.toStdString();
    Previews::CloseAll();

    // All parties in summary.
    f.dbcCombo1->SetText(QString());
    // With the name box empty the party condition is left out altogether, and only the date range
    // remains.
    f.optSummary->setChecked(true);
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(f.Runner.Control.SelectionFormula,
        QStringLiteral("({qry_InvoicePrepress.BillDate} in Date (2026,04,01) to Date (2027,03,31))"));
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(
        QStringLiteral("RPTFILES/salesstatementsummaryprepress.rpt")));
    EXPECT_TRUE(Previews::Text().contains(QStringLiteral("AMBICA MILLS")));
}

TEST_F(frmSaleStatementPrepressTest, AnUnknownNameAndReversedDates)
{
    frmSaleStatementPrepress& f = Open<frmSaleStatementPrepress>(QString());
    f.dbcCombo1->setFocus();
    f.dbcCombo1->SetText(QStringLiteral("NOBODY"));
    // The name is checked when focus leaves the combo, so the combo has to hold the focus before
    // it moves on.
    f.optRateReqdYes->setFocus();
    ASSERT_FALSE(dialogs->History().empty());
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Invalid Name..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    // The bad name and its message are cleared so that the exact comparison below sees the date
    // message alone.
    f.dbcCombo1->SetText(QString());
    dialogs->Clear();
    f.dtFrom->SetValue(QDate(2026, 6, 1));
    f.dtTo->SetValue(QDate(2026, 5, 1));
    f.cmdReport->click();
    EXPECT_EQ(
        dialogs->Texts(), QStringList({ QStringLiteral("(To Date) cannot be Lesser than (From Date)...") }));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(Previews::One(), nullptr);
}

} // namespace
