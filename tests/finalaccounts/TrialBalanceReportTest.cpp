/*
 * Checks the two things the trial balance report is given: the selection formula made from the
 * user's choices, and the number of lines in the two-sided table. The formula is plain text and
 * needs no company. The table is filled from the trial balance built just before, and that one
 * build serves several fills, each narrowed by a group or a main group.
 */
#include "TrialBalanceTestData.h"

#include "finalaccounts/TrialBalanceReport.h"

namespace {

TEST(TrialBalanceReportSelection, EveryChoiceOfAccountsGroupAndMainGroup)
{
    // The conditions stand in this fixed order, joined by " and ", and those not chosen are left
    // out.
    const QString cuBal = QStringLiteral("({tbl_TempTrialBalanceUpto.CuBal} <> 0)");
    const QString group = QStringLiteral("({tbl_TempTrialBalanceUpto.GroupName} = 'SUNDRY DEBTORS')");
    const QString main = QStringLiteral("({tbl_TempTrialBalanceUpto.MainGroup} = '6500')");
    // The trailing blanks are part of the expected text: one after a formula in general, two when
    // a main group is chosen without a group, and an empty string when nothing is chosen.
    struct Case {
        bool NotClear;
        const char* Group;
        const char* MainGroup;
        QString Expected;
    } cases[] = {
        { false, "", "", QString() },
        { false, "SUNDRY DEBTORS", "", group + u' ' },
        { false, "", "6500", main + QStringLiteral("  ") },
        { false, "SUNDRY DEBTORS", "6500", group + QStringLiteral(" and ") + main + u' ' },
        { true, "", "", cuBal + u' ' },
        { true, "SUNDRY DEBTORS", "", cuBal + QStringLiteral(" and ") + group + u' ' },
        { true, "", "6500", cuBal + QStringLiteral(" and ") + main + QStringLiteral("  ") },
        { true, "SUNDRY DEBTORS", "6500",
            cuBal + QStringLiteral(" and ") + group + QStringLiteral(" and ") + main + u' ' },
        // Blanks round a name are trimmed; a quote in it is doubled.
        { false, "  SUNDRY DEBTORS ", " 6500", group + QStringLiteral(" and ") + main + u' ' },
        { true, "D'SOUZA & CO", "",
            cuBal + QStringLiteral(" and ({tbl_TempTrialBalanceUpto.GroupName} = 'D''SOUZA & CO') ") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 [%2] [%3]").arg(c.NotClear).arg(c.Group, c.MainGroup).toStdString());
        EXPECT_EQ(TrialBalanceReport::Selection(
                      c.NotClear, QString::fromUtf8(c.Group), QString::fromUtf8(c.MainGroup)),
            c.Expected);
    }
}

class TwoSidedTable : public TrialBalanceCompanyTest { };

TEST_F(TwoSidedTable, HasTwentySpareLinesOrAsManyAsTheLongerSideNeeds)
{
    // One account a group, all debit balances: each account takes two lines on the left.
    Transaction accounts(Db());
    // The inserts share one transaction, which has to be committed before the build; left
    // uncommitted, they would be undone when it goes out of scope.
    for (int i = 0; i < 30; ++i) {
        const QString code = QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0'));
        // Main group "M" is given to these groups so that the first fill can pick exactly the
        // thirty accounts added here.
        AddGroup(code, QStringLiteral("GROUP ") + code, 1003, QStringLiteral("M"));
        AddAccount(300 + i, QStringLiteral("PARTY %1").arg(i), code, Money::Rupees(10 + i));
    }
    accounts.Commit();
    ASSERT_EQ(TrialBalance::CallQryTrialBalanceUpto(Db(), QDate(2027, 3, 31)), TrialBalance::Outcome::Filled);
    // Thirty accounts and twenty spare lines would make 50, but the left side needs a heading and
    // an account line for each, hence 60.
    EXPECT_EQ(
        TrialBalanceReport::Filltbl_TempTFormatTrialBalanceUpto(Db(), QString(), QStringLiteral("M")), 60);
    // Rows, highest RowNo, account lines, headings and credit accounts: the 60 lines are numbered
    // without a gap and the right side stays empty.
    EXPECT_EQ(
        Db().Scalar(
                QStringLiteral(
                    "SELECT count(*) || ' ' || max(RowNo) || ' ' || count(DebitAccName) || ' ' || "
                    "count(DebitGroupName) || ' ' || count(CreditAcc) FROM tbl_TempTFormatTrialBalanceUpto"))
            .ToText(),
        QStringLiteral("60 60 30 30 0"));
    // One account: its line and twenty spare ones.
    EXPECT_EQ(
        TrialBalanceReport::Filltbl_TempTFormatTrialBalanceUpto(Db(), QStringLiteral("GROUP G07"), QString()),
        21);
    // Every account, the template's six among them: still fewer lines than the thirty groups need.
    EXPECT_EQ(TrialBalanceReport::Filltbl_TempTFormatTrialBalanceUpto(Db(), QString(), QString()), 60);
}

} // namespace
