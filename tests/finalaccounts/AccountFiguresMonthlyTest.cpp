/*
 * Checks the report that spreads each account's figures over twelve months. The first tests call
 * the fill and the text functions directly and compare the temporary table with known books and
 * with the trial balance. The window tests go the whole way: options or a handed-over choice, a
 * click on the report button, then the messages, the preview and the report's formulas. They share
 * the program-wide selection state, the form and the open previews, so previews are closed around
 * each test.
 */
#include "finalaccounts/AccountFiguresMonthly.h"
#include "finalaccounts/frmAccountFiguresMonthlyReport.h"

#include "Previews.h"
#include "StatementsTestData.h"
#include "TabWalk.h"
#include "common/ChosenNames.h"
#include "common/FormHelpers.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

class AccountFiguresMonthlyTest : public StatementsTest {
protected:
    // Field1 .. Field12 of an account as "a b c ...", in rupees.
    QString Months(int64_t code) const
    {
        QStringList out;
        // An account without a row gives "none", which keeps it apart from one whose twelve months
        // are all zero. Debits count as positive and credits as negative.
        Statement st = Db().Query(
            QStringLiteral("SELECT * FROM tbl_TempAccountValuesMonthly WHERE AccCode = ?"), code);
        if (!st.Step())
            return QStringLiteral("none");
        for (int k = 1; k <= 12; ++k)
            out << st.GetMoney(QStringLiteral("Field%1").arg(k)).ToText();
        return out.join(u' ');
    }
};

TEST_F(AccountFiguresMonthlyTest, EachColumnIsAMonthCountedFromTheMonthOfFrom)
{
    LoadStatements();
    // The fill's result is compared with the number of all accounts in the master, not just of
    // those with entries in the period.
    EXPECT_EQ(
        AccountFiguresMonthly::Filltbl_TempAccountValuesMonthly(Db(), QDate(2026, 4, 1), QDate(2027, 3, 31)),
        int(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster")).ToInt()));
    // AMBICA: the sale in April, the receipt in May, the return in August; cash and the sales book.
    EXPECT_EQ(Months(101), QStringLiteral("12000 -20000 0 0 -500 0 0 0 0 0 0 0"));
    EXPECT_EQ(Months(1), QStringLiteral("0 20000 -3000 0 0 700 0 0 -5000 0 0 0"));
    EXPECT_EQ(Db().Scalar(QStringLiteral(
                              "SELECT GroupName || '/' || CategoryName FROM tbl_TempAccountValuesMonthly "
                              "WHERE AccCode = 101"))
                  .ToText(),
        QStringLiteral("SUNDRY DEBTORS/BALANCE SHEET"));
    // From the middle of May to the end of September: May first, only the period's rows.
    AccountFiguresMonthly::Filltbl_TempAccountValuesMonthly(Db(), QDate(2026, 5, 15), QDate(2026, 9, 29));
    // May is now Field1, so the August return of -500 moves from Field5 to Field4. The old figures
    // must be gone, as Months reads a single row of the account.
    EXPECT_EQ(Months(101), QStringLiteral("0 0 0 -500 0 0 0 0 0 0 0 0"));
    // Cash keeps only the -3000 of June, now in Field2. The 20000 of May and the 700 of September
    // are missing although their months are touched: the period begins on the 15th and ends on the
    // 29th, and they lie outside it.
    EXPECT_EQ(Months(1), QStringLiteral("0 -3000 0 0 0 0 0 0 0 0 0 0"));
    EXPECT_EQ(AccountFiguresMonthly::MonthHeads(QDate(2026, 5, 15)).mid(0, 3),
        QStringList({ "May 26", "Jun 26", "Jul 26" }));
    // Twelve heads counted from April run into the next calendar year, so the year must change
    // with January.
    EXPECT_EQ(AccountFiguresMonthly::MonthHeads(QDate(2026, 4, 1)).last(), QStringLiteral("Mar 27"));
}

TEST_F(AccountFiguresMonthlyTest, RandomBooksMonthsAddUpToThePeriodsTrialBalance)
{
    // A fixed seed makes the random books and periods the same on each run, and the trace prints
    // it with a failure.
    const quint32 seed = 3307;
    SCOPED_TRACE(seed);
    AddGroup(QStringLiteral("SD"), QStringLiteral("SUNDRY DEBTORS"), 1003, QStringLiteral("6500"));
    AddRandomBooks(seed, Money(), { 1, 2, 3, 5 });
    QRandomGenerator random(seed);
    const QDate start(2026, 4, 1);
    std::vector<std::pair<QDate, QDate>> periods { { start, QDate(2027, 3, 31) } };
    for (int i = 0; i < 5; ++i) {
        // bounded(365) gives 0 to 364, so the dates run from 1 April 2026 to 31 March 2027. No
        // period can then need a thirteenth column. The two dates are put in order below, since
        // the second may be the earlier one.
        const QDate a = start.addDays(random.bounded(365)), b = start.addDays(random.bounded(365));
        periods.push_back(a <= b ? std::pair { a, b } : std::pair { b, a });
    }
    for (const auto& [from, to] : periods) {
        SCOPED_TRACE(QStringLiteral("%1 to %2")
                         .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                         .toStdString());
        AccountFiguresMonthly::Filltbl_TempAccountValuesMonthly(Db(), from, to);
        // Both calculations get the same dates. This is an ASSERT because the comparison below
        // means nothing unless the trial balance was filled for this very period.
        ASSERT_EQ(TrialBalance::CallQryTrialBalanceFromUpto(Db(), from, to), TrialBalance::Outcome::Filled);
        int accounts = 0;
        for (const auto& [code, a] : Read()) {
            // The fields are added in SQL, where one NULL makes the whole sum NULL. A month
            // without entries therefore has to be stored as zero.
            Statement st = Db().Query(
                QStringLiteral(
                    "SELECT Field1 + Field2 + Field3 + Field4 + Field5 + Field6 + Field7 + Field8 + "
                    "Field9 + Field10 + Field11 + Field12 AS Total FROM tbl_TempAccountValuesMonthly "
                    "WHERE AccCode = ?"),
                code);
            ASSERT_TRUE(st.Step()) << code;
            EXPECT_EQ(st.GetMoney(QStringLiteral("Total")), a.DbAmt - a.CrAmt) << code;
            ++accounts;
        }
        // The loop would pass without checking anything if the trial balance came back empty, so a
        // fair number of accounts is demanded.
        EXPECT_GT(accounts, 30);
    }
}

TEST(AccountFiguresMonthlyTexts, ScopeAndSelectionFollowTheOptions)
{
    // The mode decides the comparison: "Selected" gives = and "NotSelected" gives <>. Both lists
    // are passed in every case below, and a list must be ignored when its All option is set.
    const ChosenNames groups({ QStringLiteral("SUNDRY DEBTORS") }, QStringLiteral("Selected"));
    const ChosenNames accounts(
        { QStringLiteral("D'SOUZA & CO"), QStringLiteral("RENT") }, QStringLiteral("NotSelected"));
    // Excluded names are joined with "and", because a name must differ from each of them; with
    // "or" every name would pass. The quote in D'SOUZA is doubled so that it does not end the text
    // in the formula. The spaces at the end of Scope are part of the expected heading.
    struct Case {
        bool AllGroups, AllAccounts;
        const char *Scope, *Selection;
    } cases[] = {
        { true, true, "All Groups & All Accounts   ", "" },
        { true, false, "All Groups & Selective Accounts   ",
            "({AccName}  <> 'D''SOUZA & CO' and {AccName}  <> 'RENT')" },
        { false, true, "Selective Groups & All Accounts   ", "({GroupName}  = 'SUNDRY DEBTORS')" },
        { false, false, "Selective Groups & Selective Accounts   ",
            "({GroupName}  = 'SUNDRY DEBTORS') and ({AccName}  <> 'D''SOUZA & CO' and {AccName}  <> "
            "'RENT')" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Scope);
        EXPECT_EQ(AccountFiguresMonthly::SubHeader(
                      c.AllGroups, c.AllAccounts, QDate(2026, 4, 1), QDate(2027, 3, 31)),
            QString::fromLatin1(c.Scope)
                + QStringLiteral("(Invoice Date Wise)   (From 01/04/2026 to 31/03/2027)"));
        EXPECT_EQ(AccountFiguresMonthly::Selection(c.AllGroups, c.AllAccounts, groups, accounts),
            QString::fromLatin1(c.Selection));
    }
}

class AccountFiguresMonthlyWindow : public AccountFiguresMonthlyTest {
protected:
    void SetUp() override
    {
        AccountFiguresMonthlyTest::SetUp();
        // Closing previews before the test as well as after it makes sure that Previews::One()
        // speaks of a report opened by this test.
        Previews::CloseAll();
        LoadStatements();
    }
    void TearDown() override
    {
        Previews::CloseAll();
        AccountFiguresMonthlyTest::TearDown();
    }
    frmAccountFiguresMonthlyReport& Open()
    {
        auto& f = Forms::Get<frmAccountFiguresMonthlyReport>();
        ShowChild(&f);
        // Lets the events queued by showing the window run before a test looks at its controls.
        QApplication::processEvents();
        return f;
    }
    // What the selection dialog hands back for the groups (first set) or the accounts.
    static void Chosen(
        frmAccountFiguresMonthlyReport& f, bool accounts, const QStringList& names, const char* mode)
    {
        // The lists count from 1: an empty text fills place 0 and is not included in the count.
        // Two chosen names give a list of three and a count of 2.
        SelectionResults& s = State().Selection;
        (accounts ? s.SelectedItems2 : s.SelectedItems) = QStringList { QString() } + names;
        (accounts ? s.SelectedItemCount2 : s.SelectedItemCount) = int(names.size());
        (accounts ? s.SelectionMode2 : s.SelectionMode) = QString::fromLatin1(mode);
        (accounts ? s.MadeBy2 : s.MadeBy) = &f;
        // The results are shared by the program, but this mark belongs to the form. A test has to
        // call Chosen again for each report that needs a choice.
        f.SelectionMade = QStringLiteral("YES");
    }
};

TEST_F(AccountFiguresMonthlyWindow, AllGroupsAndAccountsPrintEveryAccountWithTheMonthsHeadings)
{
    auto& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Account Monthly Reports"));
    EXPECT_FALSE(f.optAllGroup->isChecked());
    EXPECT_FALSE(f.optAllAccount->isChecked());
    EXPECT_FALSE(f.cmdOnline->isEnabled());
    f.optAllGroup->setChecked(true);
    f.optAllAccount->setChecked(true);
    f.cmdReport->click();
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    ASSERT_NE(Previews::One(), nullptr);
    const ReportControl& r = f.Runner.Control;
    EXPECT_TRUE(r.ReportFileName.endsWith(QStringLiteral("RPTFILES/3.rpt")));
    // Formula 1 is the heading and the months follow it, so month n is in formula n + 1: April in
    // 2, March in 13.
    EXPECT_EQ(r.Formula(1),
        QStringLiteral(
            "SubHeader='All Groups & All Accounts   (Invoice Date Wise)   (From 01/04/2026 to 31/03/2027)'"));
    EXPECT_EQ(r.Formula(2), QStringLiteral("MonthHead1='Apr 26'"));
    EXPECT_EQ(r.Formula(13), QStringLiteral("MonthHead12='Mar 27'"));
    // With both All options set nothing is filtered, and the report prints each row of the table.
    EXPECT_TRUE(r.SelectionFormula.isEmpty());
    EXPECT_EQ(Months(101), QStringLiteral("12000 -20000 0 0 -500 0 0 0 0 0 0 0"));
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
}

TEST_F(AccountFiguresMonthlyWindow, AnotherWorkstationFillingMeanwhileIsToldAndNothingIsWritten)
{
    auto& f = Open();
    f.optAllGroup->setChecked(true);
    f.optAllAccount->setChecked(true);
    // A second connection to the same file plays the other workstation. It sets the flag after the
    // window is open, so the claim has to be checked at the click and not when the window opens.
    Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    other.Execute(
        QStringLiteral("UPDATE tbl_TempTablesInUse SET %1 = 'YES'").arg(AccountFiguresMonthly::InUseColumn));
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { "Report In Use. Please Retry..." });
    EXPECT_EQ(Previews::One(), nullptr);
    // An empty table shows that the report gave up before it wrote anything the other workstation
    // might be using.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(AccountFiguresMonthly::Table)).ToInt(), 0);
    // The other workstation's claim stands.
    EXPECT_EQ(
        Db().Scalar(
                QStringLiteral("SELECT %1 FROM tbl_TempTablesInUse").arg(AccountFiguresMonthly::InUseColumn))
            .ToText(),
        QStringLiteral("YES"));
}

TEST_F(AccountFiguresMonthlyWindow, AChoiceServesOneReport)
{
    auto& f = Open();
    // Going to a Select button unticks its option, pressed or not.
    f.optAllGroup->setChecked(true);
    f.optAllAccount->setChecked(true);
    // The event is sent straight to the button, so the test does not depend on the window being
    // active on the desktop.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(f.cmdSelectiveGroup, &focus);
    EXPECT_FALSE(f.optAllGroup->isChecked());
    EXPECT_TRUE(f.optAllAccount->isChecked());
    QApplication::sendEvent(f.cmdSelectiveAccount, &focus);
    EXPECT_FALSE(f.optAllAccount->isChecked());

    // Accounts are ticked again while groups stay unticked, so this report depends on the group
    // choice alone.
    f.optAllAccount->setChecked(true);
    Chosen(f, false, { QStringLiteral("SUNDRY DEBTORS"), QStringLiteral("CASH-IN-HAND") }, "NotSelected");
    f.cmdReport->click();
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(f.Runner.Control.SelectionFormula,
        QStringLiteral("({GroupName}  <> 'SUNDRY DEBTORS' and {GroupName}  <> 'CASH-IN-HAND')"));
    Previews::CloseAll();

    // The same options again without a new choice.
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("No Groups Selected...\r\n\r") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    // Ticking all groups gets past the group check, and the focus event unticks the accounts, so
    // the next click reaches the check for accounts. The messages are cleared first so that the
    // list holds just the new one.
    f.optAllGroup->setChecked(true);
    QApplication::sendEvent(f.cmdSelectiveAccount, &focus);
    dialogs->Clear();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("No Accounts Selected...\r\n\r") });
    // The first preview was closed above, so this shows that neither refused click opened another.
    EXPECT_EQ(Previews::One(), nullptr);
}

// Tab from the From date walks the dates, the groups and the accounts to the buttons.
TEST_F(AccountFiguresMonthlyWindow, TabWalksTheDatesAndChoicesToTheButtons)
{
    auto& f = Open();
    f.dtFrom->Editor()->setFocus();
    // The focus starts in the date picker's inner editor, yet the walk names the picker itself.
    // cmdOnline does not appear because it is disabled when the window opens, and Tab passes over
    // a disabled button.
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        "dtFrom dtTo FrameGroups cmdSelectiveGroup FrameAccounts cmdSelectiveAccount cmdReport cmdExit");
}

} // namespace
