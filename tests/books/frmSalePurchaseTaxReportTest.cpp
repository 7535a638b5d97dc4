/*
 * Runs the tax report window against one purchase bill, one general purchase bill and no sale
 * bills. The purchase test goes from summary to detailed list and back in one window, with a
 * second connection taking hold of the summary's table on the way. The sale test uses the lack of
 * sale bills, and then a reversed period, to bring out the messages.
 */
#include "books/frmSalePurchaseTaxReport.h"

#include "db/CompanyFiles.h"
#include "platform/DatePicker.h"

#include "ReportWindowFixture.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

class frmSalePurchaseTaxReportTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // Amounts are ten-thousandths: 1000000 is 100.00, the tax of 50000 is 5.00 and each bill
        // comes to 105.00. Both bills have SrNo 1 and differ by Type.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_SalePurchaseTaxMaster (Code, Name) VALUES (11, 'VAT 5%');"
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'AMBICA MILLS', "
            "'SUNDRY', 0);"
            "INSERT INTO tbl_PurMan (SrNo, Type, BVNo, Date, AccCode, SalePurchaseTaxTypeCode, BasicAmt, "
            "STAmt, "
            "InvoiceAmt) VALUES (1, 'PUR', 'P1', '2026-05-01', 101, 11, 1000000, 50000, 1050000),"
            " (1, 'GPR', 'G1', '2026-05-02', 101, 11, 1000000, 50000, 1050000);"));
    }
};

TEST_F(frmSalePurchaseTaxReportTest, SummaryAndDetailed)
{
    frmSalePurchaseTaxReport& f = Open<frmSalePurchaseTaxReport>(QStringLiteral("PurchaseTaxReport"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Purchase-Tax Reports"));
    EXPECT_TRUE(f.FramePurchase->isEnabled());
    EXPECT_EQ(f.optOnlyPurchase->text(), QStringLiteral("Only &Purhcase"));
    // This separator closes each message in the sale test below, so a change to it changes those
    // texts too.
    EXPECT_EQ(State().MessageSeparator, QStringLiteral("\r\n\n"));
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/105.rpt")));
    EXPECT_EQ(f.Runner.Control.Formula(2), QStringLiteral("SubHeader='From 01/04/2026 To 31/03/2027'"));
    // 105.00 + 105.00: with the purchase type left as it loads, the summary takes in both bills.
    EXPECT_TRUE(Previews::Text().contains(QStringLiteral("210.00"))) << Previews::Text().toStdString();
    Previews::CloseAll();

    // The detailed list runs while another workstation holds the summary's table.
    const Database other = CompanyFiles::OpenCompanyDatabase(State().DatabasePath);
    other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempSalePurchaseTaxSummaryInUse = 'YES'"));
    f.optDetailed->setChecked(true);
    f.optOnlyGenPurchase->setChecked(true);
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/94.rpt")));
    EXPECT_TRUE(Previews::Text().contains(QStringLiteral("G1")));
    EXPECT_FALSE(Previews::Text().contains(QStringLiteral("P1")));
    Previews::CloseAll();
    // The summary is refused meanwhile.
    f.optSummary->setChecked(true);
    dialogs->Clear();
    f.cmdReport->click();
    // The flag set through the other connection is still YES, as the detailed run did not reset
    // it.
    EXPECT_EQ(dialogs->Texts(), QStringList({ QStringLiteral("Report In Use. Please Retry...") }));
}

TEST_F(frmSalePurchaseTaxReportTest, TheSaleSideAndItsMessages)
{
    frmSalePurchaseTaxReport& f = Open<frmSalePurchaseTaxReport>(QStringLiteral("SaleTaxReport"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Sale-Tax Reports"));
    EXPECT_FALSE(f.FramePurchase->isEnabled());
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList({ QStringLiteral("No Records Found...\r\n\n") }));
    f.dtFrom->SetValue(QDate(2027, 3, 1));
    f.dtTo->SetValue(QDate(2026, 3, 1));
    dialogs->Clear();
    f.cmdReport->click();
    // The To date lies before 1 April 2026, where the year begins, and before the From date. The
    // run does not stop at the first failed check but joins the messages in one box: range, then
    // order, then records.
    EXPECT_EQ(dialogs->Texts(),
        QStringList({ QStringLiteral("Date (To) Out Of Range...\r\n\n(To Date) cannot be "
                                     "Lesser than (From Date)...\r\n\nNo Records Found...\r\n\n") }));
}

} // namespace
