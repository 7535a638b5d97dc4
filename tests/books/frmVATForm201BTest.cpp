/*
 * Prints the purchases of a tax period with the place and date of signing, and checks that only
 * bills within the period appear. The company's city and number are set before the window opens,
 * because the place box is filled from the city. One bill lies on each side of the period's end,
 * and a second run with the dates reversed must give a message and no preview.
 */
#include "books/frmVATForm201B.h"

#include "platform/Clock.h"
#include "platform/DatePicker.h"

#include "ReportWindowFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class frmVATForm201BTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        State().Company.CurrentCompanyCity = QStringLiteral("SURAT");
        State().Company.CompanyGSTNo = QStringLiteral("24123456789");
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'AMBICA MILLS', "
            "'SUNDRY', 0);"
            "INSERT INTO tbl_PurMan (SrNo, Type, BVNo, Date, AccCode, BasicAmt, STAmt, InvoiceAmt) VALUES"
            " (1, 'PUR', 'P1', '2026-05-02', 101, 10000000, 500000, 10500000),"
            " (2, 'PUR', 'P2', '2026-07-02', 101, 20000000, 1000000, 21000000);"));
    }
};

TEST_F(frmVATForm201BTest, ThePeriodsPurchasesWithThePlaceAndDate)
{
    frmVATForm201B& f = Open<frmVATForm201B>(QString());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("VAT Form201 B"));
    // The doubled ampersand is Qt's way of showing a single one; alone it would mark a shortcut
    // key.
    EXPECT_EQ(f.FramePlace->title(), QStringLiteral("Select Date && Palce"));
    EXPECT_EQ(f.txtPlace->text(), QStringLiteral("SURAT"));
    EXPECT_EQ(f.dtDisplay->Value(), Clock::Today());
    // Ending the period on 30 June keeps the bill of 2 May and shuts out that of 2 July.
    f.dtTo->SetValue(QDate(2026, 6, 30));
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/131.rpt")));
    EXPECT_EQ(f.Runner.Control.Formula(1), QStringLiteral("VATTin='24123456789'"));
    EXPECT_EQ(f.Runner.Control.Formula(4), QStringLiteral("Place='SURAT'"));
    EXPECT_EQ(f.Runner.Control.Formula(5), QStringLiteral("TaxPeriod='From 01/04/2026 to 30/06/2026'"));
    const QString text = Previews::Text();
    EXPECT_TRUE(text.contains(QStringLiteral("P1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("P2"))) << text.toStdString();
    Previews::CloseAll();
    // The end is still 30 June, so a start of 1 July puts the two dates in the wrong order.
    f.dtFrom->SetValue(QDate(2026, 7, 1));
    f.cmdReport->click();
    EXPECT_EQ(
        dialogs->Texts().last(), QStringLiteral("(To Date) cannot be Lesser than (From Date)...\r\n\r"));
    EXPECT_EQ(Previews::One(), nullptr);
}

} // namespace
