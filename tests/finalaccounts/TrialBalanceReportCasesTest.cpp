#include "TestFolders.h"
#include "finalaccounts/TrialBalance.h"
#include "finalaccounts/TrialBalanceReport.h"

#include "ReportCases.h"
#include "TestFixtures.h"

namespace {

// The cases of the trial balance's report files: the books named under "fill" (and the case's own
// rows) go in, the trial balance of the period is built, for the two-sided report also its table
// from the group and main group, and the report file renders it. A two-sided case's reference also
// holds the table, whose sides the rendering alone cannot tell apart on a line with one side only.
class TrialBalanceReportCases : public CompanyTest {
protected:
    QString TwoSidedTable() const
    {
        QStringList lines;
        int count = 0;
        Statement st = Db().Query(QStringLiteral("SELECT RowNo, DebitGroupName, DebitAccName, DebitAmount, "
                                                 "CreditGroupName, CreditAcc, CreditAmount "
                                                 "FROM tbl_TempTFormatTrialBalanceUpto ORDER BY RowNo"));
        while (st.Step()) {
            auto side = [&](const char* group, const char* name, const char* amount) -> QString {
                if (!st.IsNull(QString::fromLatin1(group)))
                    return QStringLiteral("[") + st.GetText(QString::fromLatin1(group)) + u']';
                if (st.IsNull(QString::fromLatin1(name)))
                    return QString();
                return st.GetText(QString::fromLatin1(name)) + u' '
                    + st.GetMoney(QString::fromLatin1(amount)).Format();
            };
            const QString debit = side("DebitGroupName", "DebitAccName", "DebitAmount");
            const QString credit = side("CreditGroupName", "CreditAcc", "CreditAmount");
            ++count;
            if (!debit.isEmpty() || !credit.isEmpty())
                lines << QStringLiteral("%1: %2 || %3")
                             .arg(st.GetInt(QStringLiteral("RowNo")))
                             .arg(debit, credit);
        }
        lines << QStringLiteral("lines: %1").arg(count);
        return lines.join(u'\n') + u'\n';
    }
};

TEST_F(TrialBalanceReportCases, EachCaseRendersAsItsReference)
{
    const QStringList files { QStringLiteral("114"), QStringLiteral("115") };
    const QSet<QString> covered
        = ReportCases::CheckFilledWithNotes(Db(), files, [&](const QJsonObject& fill) -> QString {
              const QString books = fill.value(QStringLiteral("data")).toString();
              if (!books.isEmpty())
                  Db().ExecScript(
                      ReportCases::ReadText(TestDataFolder() + QStringLiteral("/finalaccounts/") + books));
              const auto date = [&](const char* key) {
                  return QDate::fromString(fill.value(QString::fromLatin1(key)).toString(), Qt::ISODate);
              };
              TrialBalance::Build(Db(), TrialBalance::Run::FromUpto(date("from"), date("to")));
              if (!fill.value(QStringLiteral("landscape")).toBool())
                  return QString();
              TrialBalanceReport::Filltbl_TempTFormatTrialBalanceUpto(Db(),
                  fill.value(QStringLiteral("group")).toString(),
                  fill.value(QStringLiteral("mainGroup")).toString());
              return QStringLiteral("=== tbl_TempTFormatTrialBalanceUpto ===\n") + TwoSidedTable();
          });
    EXPECT_EQ(covered, QSet<QString>(files.begin(), files.end()));
}

} // namespace
