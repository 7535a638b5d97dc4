#include "payroll/EmployeeUparDetailedFill.h"

#include "ReportCases.h"
#include "TestFixtures.h"

namespace {

// The advance reports' cases: the case's rows go in, the balances and the ledger are filled for
// the period and employee under "fill", and the report file renders them.
class PayrollReportCases : public CompanyTest { };

TEST_F(PayrollReportCases, EachCaseRendersAsItsReference)
{
    const QStringList files { QStringLiteral("38"), QStringLiteral("39") };
    const QSet<QString> covered = ReportCases::CheckFilled(Db(), files, [this](const QJsonObject& fill) {
        const QDate from = QDate::fromString(fill.value(QStringLiteral("from")).toString(), Qt::ISODate);
        const QDate to = QDate::fromString(fill.value(QStringLiteral("to")).toString(), Qt::ISODate);
        Transaction t(Db());
        ASSERT_TRUE(EmployeeUparDetailedFill::FillWithBalances(
            Db(), from, to, fill.value(QStringLiteral("name")).toString()));
        t.Commit();
    });
    EXPECT_EQ(covered, QSet<QString>(files.begin(), files.end()));
}

} // namespace
