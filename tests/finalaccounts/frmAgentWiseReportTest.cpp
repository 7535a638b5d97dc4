/*
 * Drives the agent (brokerage) report window over two seeded sale bills, one with an agent and one
 * without. A test opens a new window, sets its boxes and clicks the report button; the outcome is
 * then read from the preview's detail lines or from the last message shown. Reading the lines also
 * closes the preview, so the next click starts with none open.
 */
#include "finalaccounts/frmAgentWiseReport.h"

#include "Previews.h"
#include "ShownChild.h"
#include "TestFixtures.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class AgentWindow : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Previews::CloseAll();
        // Bill 1 belongs to agent 30 and has two item lines; bill 2 has agent code 0 and one line.
        // The row counts expected below come from this: 2 bills, 3 item lines, 2 of them the
        // agent's.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (20, 'SHAH FABRICS', 'SDR'), "
            "(30, 'RAJ BROKER', 'SDR');"
            "INSERT INTO tbl_ItemMaster (Code, Name) VALUES (5, 'GREY POPLIN'), (6, 'DYED VOIL');"
            "INSERT INTO tbl_SalMan (SrNo, Type, Date, BVNo, AccCode, BookCode, AgentCode, BasicAmt, "
            "InvoiceAmt) "
            "VALUES (1, 'SAL', '2026-04-03', '1', 20, 2, 30, 30000, 30000), "
            "(2, 'SAL', '2026-04-04', '2', 20, 2, 0, 10000, 10000);"
            "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Quantity, Rate, Amount, RowNo) VALUES "
            "(1, 'SAL', 5, 1, 1, 10000, 1), (1, 'SAL', 6, 2, 1, 20000, 2), (2, 'SAL', 5, 1, 1, 10000, 1);"));
    }
    void TearDown() override
    {
        Previews::CloseAll();
        CompanyTest::TearDown();
    }
    frmAgentWiseReport& Open()
    {
        // Get would hand back a window still loaded, with the choices of an earlier test;
        // unloading first gives the default ones.
        Forms::Unload<frmAgentWiseReport>();
        auto& f = Forms::Get<frmAgentWiseReport>();
        EXPECT_TRUE(ShowChildActive(&f));
        return f;
    }
    static QStringList Details() { return Previews::TakeDetails(true); }
};

TEST_F(AgentWindow, OpensBillWiseWithTheListsOfTheSales)
{
    auto& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Agent (Brokerage) Report"));
    EXPECT_TRUE(f.optWiseBillWise->isChecked());
    EXPECT_FALSE(f.cmdOnline->isEnabled());
    EXPECT_EQ(f.dbcAgent->List(), QStringList { "RAJ BROKER" });
    EXPECT_EQ(f.dbcBook->List(), QStringList { "SALES A/C" });
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
}

TEST_F(AgentWindow, EmptyBoxesPrintEverySaleItemWiseAndBillWise)
{
    auto& f = Open();
    f.cmdReport->click();
    EXPECT_EQ(Details().size(), 2);
    f.optWiseItemWise->click();
    f.cmdReport->click();
    // Looked at before Details, which closes the preview and would leave no title to read.
    ASSERT_NE(Previews::One(), nullptr);
    EXPECT_TRUE(Previews::One()->windowTitle().endsWith(QStringLiteral("11.rpt )")));
    EXPECT_EQ(Details().size(), 3);
    // One agent: its bill only.
    f.dbcAgent->SetText(QStringLiteral("RAJ BROKER"));
    f.cmdReport->click();
    const QStringList rows = Details();
    // Still item wise: the two lines of bill 1. Bill 2 drops out because it names no agent.
    EXPECT_EQ(rows.size(), 2) << rows.join(u'\n').toStdString();
}

TEST_F(AgentWindow, AWrongNameOrPeriodIsRefused)
{
    auto& f = Open();
    f.dbcAgent->setFocus();
    f.dbcAgent->lineEdit()->setText(QStringLiteral("NOBODY"));
    // Leaving the box is what sets off the check of the name, before any report is asked for.
    QTest::keyClick(f.dbcAgent, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Invalid Agent..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_TRUE(f.dbcAgent->hasFocus());
    f.dbcAgent->SetText(QString());
    f.dbcBook->SetText(QStringLiteral("NO BOOK"));
    // Forgets the agent's message, so that the one read next can only come from the report click.
    dialogs->Clear();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Invalid Book..."));
    EXPECT_EQ(Previews::One(), nullptr);
    f.dbcBook->SetText(QString());
    // One day before the From date of 1 April 2026, the smallest step that breaks the rule.
    f.dtTo->SetValue(QDate(2026, 3, 31));
    f.cmdReport->click();
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("(To Date) cannot be Lesser than (From Date)...\r\n\r"));
    EXPECT_EQ(Previews::One(), nullptr);
}

} // namespace
