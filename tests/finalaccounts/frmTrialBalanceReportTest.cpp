/*
 * Exercises the trial balance window from its opening state through keyboard entry to the finished
 * preview, with the company's books loaded from a script. The two combo boxes depend on each
 * other: leaving the main group refills the list of groups, and leaving either box with an unknown
 * name raises a message. A report click checks the dates, builds a temporary table and opens a
 * preview. The in-use flag for that table lives in the company database, so another connection can
 * block the build, and the tests check its value after refused, finished and blocked reports.
 */
#include "finalaccounts/frmTrialBalanceReport.h"
#include "TestFolders.h"

#include "Previews.h"
#include "ShownChild.h"
#include "TestFixtures.h"
#include "common/FormHelpers.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class TrialBalanceReportWindow : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Previews::CloseAll();
        LoadData(Db(), QStringLiteral("finalaccounts/books.sql"));
    }
    void TearDown() override
    {
        Previews::CloseAll();
        CompanyTest::TearDown();
    }
    // Goes through ShowChildActive because the tests send keys to whichever widget has the focus,
    // which needs an active window.
    frmTrialBalanceReport& Open()
    {
        auto& f = Forms::Get<frmTrialBalanceReport>();
        EXPECT_TRUE(ShowChildActive(&f));
        return f;
    }
    // The box must be an editable combo box: the static_cast checks nothing, and lineEdit returns
    // null for one that cannot be edited. The old text is replaced by typing over the selection.
    // With an empty text no key is sent, so the old text stays, merely selected.
    static void Type(QWidget* box, const QString& text)
    {
        box->setFocus();
        auto* edit = static_cast<QComboBox*>(box)->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The detail lines of the one preview open, which it then closes.
    static QStringList PreviewDetails() { return Previews::TakeDetails(); }
    int TableRows(const QString& table) const
    {
        return int(Db().Scalar(QStringLiteral("SELECT count(*) FROM ") + table).ToInt());
    }
};

TEST_F(TrialBalanceReportWindow, OpensOnTheYearInPortraitForEveryAccount)
{
    auto& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Trial Balance Report"));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    EXPECT_TRUE(f.optTFormatNo->isChecked());
    EXPECT_TRUE(f.OptAll->isChecked());
    // The list holds numbers and names alike, so a main group is matched as text.
    EXPECT_EQ(f.dbcCombo2->List(), QStringList({ "6000", "6500", "EXP" }));
    EXPECT_EQ(f.dbcCombo1->List(),
        QStringList({ "BANK ACCOUNTS", "CAPITAL ACCOUNT", "CASH-IN-HAND", "CLOSING STOCK", "OFFICE EXPENSES",
            "OPENING STOCK", "PROFIT & LOSS A/C", "PURCHASE ACCOUNTS", "SALES ACCOUNTS", "SUNDRY CREDITORS",
            "SUNDRY DEBTORS" }));
    // The choice of accounts is the portrait report's.
    f.optTFormatYes->setChecked(true);
    EXPECT_FALSE(f.FrameDisplay->isEnabled());
    f.optTFormatNo->setChecked(true);
    EXPECT_TRUE(f.FrameDisplay->isEnabled());
}

TEST_F(TrialBalanceReportWindow, AMainGroupEmptiesTheGroupBoxAndNarrowsItsList)
{
    auto& f = Open();
    // Taken before any main group is chosen, as the yardstick for the full list at the end of the
    // test.
    const QStringList every = f.dbcCombo1->List();
    f.dbcCombo1->SetText(QStringLiteral("OFFICE EXPENSES"));
    Type(f.dbcCombo2, QStringLiteral("6500"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.dbcCombo1);
    EXPECT_EQ(f.dbcCombo1->Text(), QString());
    // SUNDRY DEBTORS is the one group left under 6500. OFFICE EXPENSES, set beforehand, is not in
    // the narrowed list and has been emptied.
    EXPECT_EQ(f.dbcCombo1->List(), QStringList { "SUNDRY DEBTORS" });
    EXPECT_TRUE(dialogs->Texts().isEmpty());

    // Emptied again, every group comes back and the one chosen stays.
    f.dbcCombo1->SetText(QStringLiteral("SUNDRY DEBTORS"));
    Type(f.dbcCombo2, QString());
    // The call before only selected the old 6500, as it had nothing to type. This key deletes the
    // selection, and leaving the box then brings the full list back.
    QTest::keyClick(f.dbcCombo2->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.dbcCombo1->List(), every);
    EXPECT_EQ(f.dbcCombo1->Text(), QStringLiteral("SUNDRY DEBTORS"));
}

TEST_F(TrialBalanceReportWindow, AnInvalidNameIsToldAndKeepsTheFocus)
{
    auto& f = Open();
    struct Case {
        DataCombo* Box;
        const char* Text;
        const char* Message;
    } cases[] = { { f.dbcCombo2, "9999", "Invalid Main Group Name..." },
        { f.dbcCombo1, "NOPE GROUP", "Invalid Group Name..." } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        // Each round counts its own messages, so exactly one dialog must follow the Tab.
        dialogs->Clear();
        Type(c.Box, QString::fromLatin1(c.Text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialogs->Texts(), QStringList { QString::fromLatin1(c.Message) });
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
        EXPECT_TRUE(c.Box->hasFocus());
        // Empties the box so that the wrong name is gone when the next round moves the focus
        // elsewhere.
        c.Box->SetText(QString());
    }
}

TEST_F(TrialBalanceReportWindow, DatesOutOfOrderOrOutOfTheYearBuildNothing)
{
    auto& f = Open();
    const QString order = QStringLiteral("(To Date) Cannot be Greater than (From Date)...");
    // The first pair lies inside the year but runs backwards, giving the order message alone. The
    // second runs forwards but misses the year by one day at each end, 31 March 2026 and 1 April
    // 2027, giving both range messages.
    struct Case {
        QDate From, To;
        QStringList Messages;
    } cases[] = {
        { QDate(2026, 12, 1), QDate(2026, 6, 30), { order } },
        { QDate(2026, 3, 31), QDate(2027, 4, 1),
            { QStringLiteral("Date (From) Out Of Range..."), QStringLiteral("Date (To) Out Of Range...") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Messages.join(u' ').toStdString());
        dialogs->Clear();
        f.dtFrom->SetValue(c.From);
        f.dtTo->SetValue(c.To);
        f.cmdReport->click();
        // Fatal on purpose, because front on an empty list is undefined.
        ASSERT_EQ(dialogs->Texts().size(), 1);
        // All messages share one dialog, and the separator follows the last one too: two messages
        // give message, separator, message, separator.
        EXPECT_EQ(
            dialogs->Texts().front(), c.Messages.join(State().MessageSeparator) + State().MessageSeparator);
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Trial Balance Report"));
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
        EXPECT_EQ(Previews::One(), nullptr);
        EXPECT_EQ(TableRows(QStringLiteral("tbl_TempTrialBalanceUpto")), 0);
        EXPECT_EQ(
            Db().Scalar(QStringLiteral("SELECT TempTrialBalanceUpto FROM tbl_TempTablesInUse")).ToText(),
            QStringLiteral("NO"));
    }
}

TEST_F(TrialBalanceReportWindow, FromTheKeyboardPortraitForAGroupThenTwoSided)
{
    auto& f = Open();
    f.dtFrom->SetValue(QDate(2026, 6, 1));
    f.dtTo->SetValue(QDate(2026, 12, 31));
    // This choice is what puts the clause on a non-zero balance into the selection formula checked
    // below.
    f.OptNotClear->setChecked(true);
    // Main group, group (completed to the list's spelling), the two dates, then Reports.
    Type(f.dbcCombo2, QString());
    // Round 0 leaves the empty main group, round 1 types the group and leaves it, and rounds 2 and
    // 3 leave the two dates. The fourth Return therefore lands on the report button.
    for (int i = 0; i < 4; ++i) {
        if (i == 1)
            QTest::keyClicks(f.dbcCombo1->lineEdit(), QStringLiteral("sundry debtors"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    ASSERT_EQ(QApplication::focusWidget(), f.cmdReport);
    QTest::keyClick(f.cmdReport, Qt::Key_Return);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/114.rpt")));
    EXPECT_EQ(f.Runner.Control.Formula(0), QStringLiteral("Title='TEST COMPANY'"));
    EXPECT_EQ(f.Runner.Control.Formula(1), QStringLiteral("SubHeaderMain='Trial Balance Report'"));
    EXPECT_EQ(f.Runner.Control.Formula(2), QStringLiteral("SubHeader='As on 31/12/2026'"));
    // The group was typed in small letters but appears here in capitals, so the formula uses the
    // completed name. The dates take no part in the selection.
    EXPECT_EQ(f.Runner.Control.SelectionFormula.toStdString(),
        std::string("({tbl_TempTrialBalanceUpto.CuBal} <> 0) and ({tbl_TempTrialBalanceUpto.GroupName} = "
                    "'SUNDRY DEBTORS') "));
    // AMBICA's 7000 Dr after May's receipt, BHARAT's advance in August; the party never posted is clear.
    EXPECT_EQ(PreviewDetails(),
        QStringList({ "AMBICA MILLS | 7000.00 Dr | 7000.00", "BHARAT TEX | 1500.00 | 1500.00" }));

    f.optTFormatYes->setChecked(true);
    f.cmdReport->click();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/115.rpt")));
    // A formula compared with itself narrows nothing, so neither the group nor the balance choice
    // shows in this selection.
    EXPECT_EQ(f.Runner.Control.SelectionFormula, QStringLiteral("{@SubHeader}={@SubHeader}"));
    // Debit and credit parties now share a line: 7000 on one side and 1500 on the other, where the
    // portrait report gave each its own.
    EXPECT_EQ(PreviewDetails(),
        QStringList({ "SUNDRY DEBTORS | SUNDRY DEBTORS", "AMBICA MILLS | 7000.00 | BHARAT TEX | 1500.00" }));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT TempTrialBalanceUpto FROM tbl_TempTablesInUse")).ToText(),
        QStringLiteral("NO"));
}

TEST_F(TrialBalanceReportWindow, AnotherWorkstationBuildingMeanwhileIsToldAndNothingIsBuilt)
{
    auto& f = Open();
    // A second connection to the same database file stands for the other workstation.
    Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempTrialBalanceUpto = 'YES'"));
    f.cmdReport->click();
    // A single text shows that the click gave up after one refusal instead of trying again.
    EXPECT_EQ(dialogs->Texts(), QStringList { "Report In Use. Please Retry..." });
    EXPECT_EQ(dialogs->LastMessage().Buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(Previews::One(), nullptr);
    EXPECT_EQ(TableRows(QStringLiteral("tbl_TempTrialBalanceUpto")), 0);
    // The flag must stay YES. A window that was refused the table must not release it for the one
    // that holds it.
    EXPECT_EQ(other.Scalar(QStringLiteral("SELECT TempTrialBalanceUpto FROM tbl_TempTablesInUse")).ToText(),
        QStringLiteral("YES"));
}

} // namespace
