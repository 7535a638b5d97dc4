/*
 * Drives the profit and loss window the way a user would and checks what it shows, prints and
 * leaves in the database. The fixture loads the statements and opens the form, and the tests then
 * change the date or the options and click the report button. Results are read back from the
 * form's own widgets, the recorded dialogs, the report control and the temporary tables. Previews
 * are closed before and after each test, so one found open comes from the test that is running.
 */
#include "finalaccounts/frmProfitAndLossReport.h"

#include "Previews.h"
#include "StatementsTestData.h"
#include "TabWalk.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "finalaccounts/ProfitAndLoss.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ProfitAndLossWindow : public StatementsTest {
protected:
    void SetUp() override
    {
        StatementsTest::SetUp();
        Previews::CloseAll();
        LoadStatements();
    }
    void TearDown() override
    {
        Previews::CloseAll();
        StatementsTest::TearDown();
    }
    // The form comes from Forms, so the fixture holds only a reference and deletes nothing.
    // Pending events are processed before returning, so that a test reads the fields after the
    // window has reacted to being shown.
    frmProfitAndLossReport& Open()
    {
        auto& f = Forms::Get<frmProfitAndLossReport>();
        ShowChild(&f);
        QApplication::processEvents();
        return f;
    }
    // Caption and amount are joined into one text, so a single comparison also catches a right
    // amount under the wrong caption.
    QString Shown(const frmProfitAndLossReport& f) const
    {
        return f.lblProfitLossAmt->text() + u' ' + f.txtNetProfitLoss->text();
    }
};

TEST_F(ProfitAndLossWindow, TheNetResultFollowsTheAsOnDate)
{
    auto& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Trading / Profit & Loss Account"));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    EXPECT_TRUE(f.optTrading->isChecked());
    EXPECT_TRUE(f.optTFormatNo->isChecked());
    EXPECT_EQ(State().MessageSeparator, QStringLiteral("\r\n\n"));
    EXPECT_EQ(Shown(f), QStringLiteral("Net Profit : 5200"));
    f.dtTo->SetValue(QDate(2026, 6, 30));
    EXPECT_EQ(Shown(f), QStringLiteral("Net Profit : 14000"));
    // Without the closing stock the year ends in a loss.
    Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = 0 WHERE Code = 4"));
    // Moving the date back from 30 June makes the form work out the result afresh. It falls by
    // 25000, from 5200 to -19800, and the loss is shown without a sign.
    f.dtTo->SetValue(QDate(2027, 3, 31));
    EXPECT_EQ(Shown(f), QStringLiteral("Net Loss : 19800"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
}

TEST_F(ProfitAndLossWindow, EachStatementAndPageTypePrintsItsFileAndFormulas)
{
    auto& f = Open();
    struct Case {
        bool Trading, Landscape;
        const char* File;
    } cases[]
        = { { true, false, "135" }, { true, true, "87" }, { false, false, "137" }, { false, true, "88" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        (c.Trading ? f.optTrading : f.optProfitLoss)->setChecked(true);
        (c.Landscape ? f.optTFormatYes : f.optTFormatNo)->setChecked(true);
        f.cmdReport->click();
        EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
        ASSERT_NE(Previews::One(), nullptr);
        const ReportControl& r = f.Runner.Control;
        EXPECT_TRUE(r.ReportFileName.endsWith(
            QStringLiteral("RPTFILES/") + QString::fromLatin1(c.File) + QStringLiteral(".rpt")));
        EXPECT_EQ(r.Formula(1), QStringLiteral("SubHeaderMain='Profit & Loss Account'"));
        EXPECT_EQ(r.Formula(2), QStringLiteral("SubHeader='As On 31/03/2027'"));
        EXPECT_EQ(r.Formula(3), QStringLiteral("GP='7500.00'"));
        // The gross profit of 7500 is 65.22 percent of 11500: 7500 / 11500 = 0.65217, rounded to
        // two places.
        EXPECT_EQ(r.Formula(4), QStringLiteral("GPPercentage='65.22 % '"));
        // Formulas 5 to 8 are checked for the profit and loss statement alone. With a profit, the
        // loss side carries 0 and an empty text.
        if (!c.Trading) {
            EXPECT_EQ(r.Formula(5), QStringLiteral("NetProfit=5200"));
            EXPECT_EQ(r.Formula(6), QStringLiteral("NetLoss=0"));
            EXPECT_EQ(r.Formula(7), QStringLiteral("NetProfitText='NetProfit'"));
            EXPECT_EQ(r.Formula(8), QStringLiteral("NetLossText=''"));
        }
        const QString table = c.Trading ? ProfitAndLoss::TradingTable : ProfitAndLoss::ProfitLossTable;
        EXPECT_GT(Db().Scalar(QStringLiteral("SELECT count(*) FROM ") + table).ToInt(), 25);
        EXPECT_EQ(Flag(), QStringLiteral("NO"));
        Previews::CloseAll();
    }
}

TEST_F(ProfitAndLossWindow, ADateOutOfTheYearIsAnErrorAndPrintsNothing)
{
    auto& f = Open();
    // One day past the year's end of 31 March 2027, the nearest date that must be refused.
    f.dtTo->SetValue(QDate(2027, 4, 1));
    // Drops whatever the date change itself may have raised, so the next check sees the button's
    // message alone.
    dialogs->Clear();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Date Out Of Range...\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Profit & Loss Account Report"));
    EXPECT_EQ(Previews::One(), nullptr);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempTFormatTradingAccount")).ToInt(), 0);
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
}

// Tab from the date walks the statement, the page type and the buttons to Exit.
TEST_F(ProfitAndLossWindow, TabWalksTheDateAndOptionsToTheButtons)
{
    auto& f = Open();
    f.dtTo->Editor()->setFocus();
    // The option buttons appear in the walk under the names of their frames.
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")), "dtTo FrameTFormat FramePageType cmdReport cmdExit");
}

} // namespace
