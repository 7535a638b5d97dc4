/*
 * Checks that the monthly sales-tax report takes eight tax names and no more. The fixture spreads
 * nine names over the year, so the To date alone decides how many a run meets: nine are refused
 * with a message, eight fill the columns, three leave the others unnamed. One window serves all
 * three runs, so each later run also shows that the one before left nothing in its way.
 */
#include "books/frmSalePurchaseTaxMonthlyReport.h"

#include "platform/DatePicker.h"

#include "ReportWindowFixture.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Nine job-work bills under nine tax names, the ninth in the last month of the year.
class frmSalePurchaseTaxMonthlyReportTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, "
                                    "'AMBICA MILLS', 'SUNDRY', 0)"));
        // Bill i has tax code 10 + i. Bills 1 to 8 fall on the first of May to December 2026; bill
        // 9 needs a date of its own, since 4 + 9 would give month 13.
        for (int i = 1; i <= 9; ++i) {
            Db().Execute(QStringLiteral("INSERT INTO tbl_SalePurchaseTaxMaster (Code, Name) VALUES (?, ?)"),
                10 + i, QStringLiteral("TAX %1").arg(i));
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, "
                               "SalePurchaseTaxTypeCode, InvoiceAmt) VALUES (?, 'SAL', ?, ?, 101, ?, ?)"),
                i, QString::number(i), i == 9 ? QDate(2027, 3, 1) : QDate(2026, 4 + i, 1), 10 + i, i * 10000);
        }
    }
};

TEST_F(frmSalePurchaseTaxMonthlyReportTest, NineTaxNamesAreRefusedEightPrint)
{
    frmSalePurchaseTaxMonthlyReport& f
        = Open<frmSalePurchaseTaxMonthlyReport>(QStringLiteral("SaleTaxMonthlyReport"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Sales-Tax (Monthly Report)"));
    EXPECT_FALSE(f.FramePurchase->isEnabled());
    EXPECT_TRUE(f.optPurGenPurBoth->isChecked() && f.optSummary->isChecked() && f.optAmount->isChecked());
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(),
        QStringList({ QStringLiteral("There Are More Than 8 TaxNames And Since It Will No Fit "
                                     "In The Report, The Report Cannot Be Generated...\r\n\r") }));
    EXPECT_EQ(Previews::One(), nullptr);
    // The refusal has to free the temporary table, or the next click would be turned away.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT TempSalePurchaseTaxMonthly FROM tbl_TempTablesInUse")).ToText(),
        QStringLiteral("NO"));

    // The period now ends before the ninth bill of 1 March 2027, which leaves eight names.
    f.dtTo->SetValue(QDate(2027, 2, 28));
    f.optDetailed->setChecked(true);
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/106.rpt")));
    EXPECT_EQ(f.Runner.Control.Formula(2),
        QStringLiteral("SubHeaderMain='Sales-Tax Monthly Amount Report (Detailed)'"));
    // The name of column n sits in slot n + 2, so slot 10 carries column 8.
    EXPECT_EQ(f.Runner.Control.Formula(10), QStringLiteral("TaxNameField8='...................TAX 8'"));
    const QString text = Previews::Text();
    // Every column headed by its name.
    EXPECT_TRUE(
        text.contains(QStringLiteral("| TAX 1 | TAX 2 | TAX 3 | TAX 4 | TAX 5 | TAX 6 | TAX 7 | TAX 8")))
        << text.toStdString();
    // One row for each of the eight bills; a higher number would mean that rows of the refused run
    // were still there.
    EXPECT_EQ(Rows("tbl_TempSalePurchaseTaxMonthly"), 8);
    Previews::CloseAll();

    // Three names: the other five columns headed by the dots alone.
    f.dtTo->SetValue(QDate(2026, 7, 31));
    f.optSummary->setChecked(true);
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/107.rpt")));
    EXPECT_EQ(f.Runner.Control.Formula(5), QStringLiteral("TaxNameField3='...................TAX 3'"));
    // Slots 6 to 10 are columns 4 to 8. Up to 31 July only the bills of May, June and July count,
    // so these have no name.
    for (int slot = 6; slot <= 10; ++slot)
        EXPECT_EQ(f.Runner.Control.Formula(slot),
            QStringLiteral("TaxNameField%1='...................'").arg(slot - 2));
    EXPECT_TRUE(Previews::Text().contains(QStringLiteral("May 2026"))) << Previews::Text().toStdString();
}

} // namespace
