/*
 * Opens the bill wise payment window on a seeded database, works its controls as a user would and
 * checks the report file, the formulas, the previewed text and the messages that come out. A party
 * choice travels through State().Selection, which other windows share, so a test fills it and then
 * calls AfterSelection before the window counts the choice as its own. The expected texts rest on
 * the seeded bills: another amount, agent or party there changes what the previews must show.
 */
#include "books/frmCashBankEntryReports.h"

#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include "ReportWindowFixture.h"
#include "TabWalk.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// Two parties with a sale bill each, paid in the period; one bill through an agent.
class frmCashBankEntryReportsTest : public ReportWindowTest {
protected:
    // Amounts are stored in ten-thousandths: InvoiceAmt 100000000 is 10000.00 and the payment of
    // 30000000 is 3000.00. SalPurSrNo ties a payment to its bill's SrNo, and AgentCode 0 leaves
    // bill 2 without an agent.
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'AMBICA MILLS', "
            "'SUNDRY', 0),"
            " (102, 'BHARAT TEX', 'SUNDRY', 0), (201, 'RAMESH', 'AGENT', 0);"
            "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, AgentCode, InvoiceAmt) VALUES"
            " (1, 'SAL', '7', '2026-05-02', 101, 201, 100000000), (2, 'SAL', '8', '2026-05-03', 102, 0, "
            "50000000);"
            "INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, "
            "RecPayAmount, "
            "RecPaySrNo, RecPayType) VALUES"
            " (1, 101, 'SAL', '7', '2026-05-10', 30000000, 1, 'CIR'), (2, 102, 'SAL', '8', '2026-05-11', "
            "20000000, 2, "
            "'CIR');"));
    }
    static void Choose(QRadioButton* o) { o->click(); }
    void ChooseParties(frmCashBankEntryReports& f, const QStringList& names)
    {
        // The focus change and the events it raises are worked off first, so that nothing they do
        // to the shared selection can overwrite the names put in below.
        f.cmdSelectiveParty->setFocus();
        QApplication::processEvents();
        // Names start at index 1 behind an empty entry, which the count leaves out: one party
        // gives a list of two and a count of 1.
        State().Selection.SelectedItems = QStringList { QString() } + names;
        State().Selection.SelectedItemCount = int(names.size());
        State().Selection.SelectionMode = QStringLiteral("Selected");
        f.AfterSelection();
    }
};

TEST_F(frmCashBankEntryReportsTest, AnAgentsDetailedReportListsItsRows)
{
    frmCashBankEntryReports& f = Open<frmCashBankEntryReports>(QString());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Bill Wise Payment Reports"));
    EXPECT_TRUE(f.OptSAL->isChecked() && f.optDetailed->isChecked() && f.optAllParty->isChecked());
    EXPECT_EQ(f.dbcAgent->List(), QStringList({ QStringLiteral("RAMESH") }));
    f.dbcAgent->SetText(QStringLiteral("RAMESH"));
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/177.rpt")));
    EXPECT_EQ(f.Runner.Control.Formula(1),
        QStringLiteral("SubHeader='Sale Bill Wise Payment Reports From 01/04/2026 to 31/03/2027'"));
    const QString text = Previews::Text();
    EXPECT_TRUE(text.contains(QStringLiteral("AMBICA MILLS"))) << text.toStdString();
    // Bill 1 carries agent 201, RAMESH, while bill 2 of BHARAT TEX has AgentCode 0 and so must
    // fall out of this agent's report.
    EXPECT_FALSE(text.contains(QStringLiteral("BHARAT TEX"))) << text.toStdString();
    Previews::CloseAll();

    // The summary: one row per bill with its balance.
    Choose(f.optSummary);
    f.dbcAgent->SetText(QString());
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/180.rpt")));
    EXPECT_EQ(Rows("tbl_TempBillWisePaymentReports"), 2);
    // Bill 1's balance: 100000000 less 30000000 paid leaves 70000000, printed as 7000.00.
    EXPECT_TRUE(Previews::Text().contains(QStringLiteral("7000.00"))) << Previews::Text().toStdString();
}

TEST_F(frmCashBankEntryReportsTest, APartyChoiceServesOneReportOfThisWindow)
{
    frmCashBankEntryReports& f = Open<frmCashBankEntryReports>(QString());
    ChooseParties(f, { QStringLiteral("BHARAT TEX") });
    EXPECT_EQ(f.PartySelectionFlag(), QStringLiteral("YES"));
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.SelectionFormula.startsWith(
        QStringLiteral("({qry_SaleBillWisePaymentReports.AccName}  = 'BHARAT TEX') and (")));
    EXPECT_FALSE(Previews::Text().contains(QStringLiteral("AMBICA MILLS")));
    // Printing uses the choice up: both the shared count and the window's own flag are emptied,
    // which is why the next click is refused.
    EXPECT_EQ(State().Selection.SelectedItemCount, 0);
    EXPECT_TRUE(f.PartySelectionFlag().isEmpty());
    Previews::CloseAll();

    // Again without a new choice.
    dialogs->Clear();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList({ QStringLiteral("No Parties Selected...\r\n\r") }));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    // A choice another window left is no choice of this one's.
    State().Selection.SelectedItems = { QString(), QStringLiteral("BHARAT TEX") };
    // The shared selection is filled but AfterSelection is not called, so the window's flag stays
    // empty and the names must not count.
    State().Selection.SelectedItemCount = 1;
    dialogs->Clear();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList({ QStringLiteral("No Parties Selected...\r\n\r") }));
    EXPECT_EQ(Previews::One(), nullptr);
}

TEST_F(frmCashBankEntryReportsTest, AnAgentOutsideTheList)
{
    frmCashBankEntryReports& f = Open<frmCashBankEntryReports>(QString());
    f.dbcAgent->setFocus();
    f.dbcAgent->SetText(QStringLiteral("NOBODY"));
    // Moving the focus away is what sets off the check of the agent's name; setting the text alone
    // does not bring the message about here.
    f.optDetailed->setFocus();
    ASSERT_FALSE(dialogs->History().empty());
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Invalid Agent..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    // Another bill type lists its own agents and empties the box.
    f.dbcAgent->SetText(QString());
    Choose(f.OptPUR);
    // SetUp adds bills of type SAL alone, so the purchase side has no agent to offer.
    EXPECT_TRUE(f.dbcAgent->List().isEmpty());
}

// Tab from the bill type walks the parties, the dates, the agent and the report type to the buttons.
TEST_F(frmCashBankEntryReportsTest, TabWalksTheChoicesInOrderToTheButtons)
{
    frmCashBankEntryReports& f = Open<frmCashBankEntryReports>(QString());
    f.OptSAL->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        "FrameBillType FrameSorting cmdSelectiveParty dtFrom dtTo dbcAgent FrameReportType cmdReport "
        "cmdExit");
}

} // namespace
