/*
 * Checks the TDS details window from its controls to the finished preview, and then the text
 * settings behind the statutory registers by themselves. The window tests fill the shared
 * selection by hand in place of the dialog, run the report and compare the filter built from
 * parties, bill type and period. The stored bills each break one of those conditions or meet them
 * all, so a dropped condition brings a known name or bill number into the preview. The last test
 * calls the register functions directly and needs neither a window nor a database.
 */
#include "books/frmTDSDetails.h"

#include "books/StatutoryRegisters.h"
#include "platform/DatePicker.h"

#include "ReportWindowFixture.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// TDS on job-work bills of three parties and on a general purchase bill of one of them, and a
// bill after the period.
class frmTDSDetailsTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // This has to be in place before the report runs, since it is printed through formula 5.
        State().Company.CompanyPANNo = QStringLiteral("AAAPS1234K");
        // TDSAmt is TDSPer percent of BasicAmt: 2 percent of 10000000 is 200000. The sale bills
        // add it to the invoice amount, giving 10200000, while the purchase bill takes it off:
        // 5000000 less 50000 is 4950000.
        Db().ExecScript(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES "
                                       "(101, 'AMBICA MILLS', 'SUNDRY', 0),"
                                       " (102, 'BHARAT TEX', 'SUNDRY', 0), (103, 'CHETAN DYES', 'SUNDRY', 0);"
                                       "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, BasicAmt, "
                                       "TDSPer, TDSAmt, InvoiceAmt) VALUES"
                                       " (1, 'SAL', '7', '2026-05-02', 101, 10000000, 2, 200000, 10200000),"
                                       " (2, 'SAL', '8', '2026-05-03', 102, 20000000, 2, 400000, 20400000),"
                                       " (3, 'SAL', '9', '2026-05-04', 103, 30000000, 2, 600000, 30600000),"
                                       " (4, 'SAL', '10', '2027-04-04', 101, 30000000, 2, 600000, 30600000);"
                                       "INSERT INTO tbl_PurMan (SrNo, Type, BVNo, Date, AccCode, BasicAmt, "
                                       "TDSPer, TDSAmt, InvoiceAmt) VALUES"
                                       " (1, 'GPR', 'G1', '2026-05-05', 101, 5000000, 1, 50000, 4950000);"));
    }
};

TEST_F(frmTDSDetailsTest, ChosenPartiesKeepOnlyTheirRowsOfTheTypeAndPeriod)
{
    frmTDSDetails& f = Open<frmTDSDetails>(QString());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("TDS Details"));
    EXPECT_FALSE(f.cmdOnline->isEnabled());
    EXPECT_TRUE(
        f.OptSaleEntry->isChecked() && f.optAllParty->isChecked() && f.optInvoiceDateWise->isChecked());
    // Focus alone, without a click, moves the window off "all parties", so the dialog never opens
    // here.
    f.cmdSelectiveParty->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f.optAllParty->isChecked());
    // Position 0 is an empty filler and the count covers the names only: three entries, count 2.
    State().Selection.SelectedItems
        = { QString(), QStringLiteral("AMBICA MILLS"), QStringLiteral("BHARAT TEX") };
    State().Selection.SelectedItemCount = 2;
    State().Selection.SelectionMode = QStringLiteral("Selected");
    // The test makes this call itself because no dialog was opened to lead to it.
    f.AfterSelection();
    f.optPartyWise->setChecked(true);
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/130.rpt")));
    EXPECT_EQ(f.Runner.Control.Formula(1),
        QStringLiteral("SubHeader='Selective Parties   (Party Wise)   (From 01/04/2026 to 31/03/2027)'"));
    EXPECT_EQ(f.Runner.Control.Formula(5), QStringLiteral("PANNo='AAAPS1234K'"));
    // The names are joined by "or" inside their own brackets, so that the type and the period
    // apply to both parties. No date was set by the test, so the range is the one the window opens
    // with.
    EXPECT_EQ(f.Runner.Control.SelectionFormula,
        QStringLiteral(
            "({qry_TDSDetailsReport.AccName}  = 'AMBICA MILLS' or {qry_TDSDetailsReport.AccName}  = "
            "'BHARAT TEX') and ({qry_TDSDetailsReport.Type} = 'SAL') and ({qry_TDSDetailsReport.Date} in "
            "Date (2026,04,01) to Date (2027,03,31))"));
    const QString text = Previews::Text();
    EXPECT_TRUE(text.contains(QStringLiteral("AMBICA MILLS")) && text.contains(QStringLiteral("BHARAT TEX")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("CHETAN"))) << text.toStdString();
    // G1 belongs to a chosen party and lies in the period, so the type condition alone keeps it
    // out.
    EXPECT_FALSE(text.contains(QStringLiteral("G1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("306.00"))) << text.toStdString();
    // The shared choice is emptied by the run, so it cannot carry over into another report.
    EXPECT_EQ(State().Selection.SelectedItemCount, 0);
}

TEST_F(frmTDSDetailsTest, BothMessagesInOneBox)
{
    frmTDSDetails& f = Open<frmTDSDetails>(QString());
    // This leaves "all parties" without any name being chosen, which sets up the second of the two
    // messages.
    f.cmdSelectiveParty->setFocus();
    QApplication::processEvents();
    f.dtFrom->SetValue(QDate(2026, 6, 1));
    f.dtTo->SetValue(QDate(2026, 5, 1));
    f.cmdReport->click();
    // Comparing the whole list proves that both complaints came in a single box, the dates first.
    EXPECT_EQ(dialogs->Texts(),
        QStringList({ QStringLiteral(
            "(To Date) cannot be Lesser than (From Date)...\r\n\rNo Parties Selected...\r\n\r") }));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(Previews::One(), nullptr);
}

TEST(StatutoryRegistersText, TheVATPeriodAndTheTDSOrders)
{
    EXPECT_EQ(StatutoryRegisters::VATSelection(QDate(2024, 4, 1), QDate(2025, 3, 31)),
        QStringLiteral("({qry_VATPurchaseBook.BillDate} in Date (2024,04,01) to Date (2025,03,31))"));
    using StatutoryRegisters::TDSOrder;
    // Each row gives the order, its subheader text with three trailing spaces, its first sort
    // field and its report number. The leading plus sorts ascending.
    const std::tuple<TDSOrder, const char*, const char*, const char*> orders[] = {
        { TDSOrder::InvoiceDate, "(Invoice Date Wise)   ", "+{qry_TDSDetailsReport.Date}", "128" },
        { TDSOrder::InvoiceNo, "(Invoice No. Wise)   ", "+{qry_TDSDetailsReport.EffectiveBillNo}", "129" },
        { TDSOrder::Party, "(Party Wise)   ", "+{qry_TDSDetailsReport.AccName}", "130" },
    };
    for (const auto& [order, text, first, file] : orders) {
        const auto& s = StatutoryRegisters::Settings(order);
        EXPECT_EQ(s.Text, QString::fromLatin1(text));
        EXPECT_EQ(s.SortFields.size(), 3);
        EXPECT_EQ(s.SortFields.front(), QString::fromLatin1(first));
        // The setting holds backslashes, as in \RPTFILES\130.rpt, while the window test above sees
        // RPTFILES/130.rpt, so the separators are changed on the way to the report control.
        EXPECT_EQ(s.File, QStringLiteral("\\RPTFILES\\%1.rpt").arg(QLatin1String(file)));
    }
}

} // namespace
