#include "common/AmountInWords.h"
#include "payroll/AttendanceSalaryFill.h"
#include "payroll/EmployeeUparBalance.h"
#include "payroll/EmployeeUparDetailedFill.h"
#include "payroll/WorkerEfficiancyReports.h"

#include "ReportCases.h"
#include "TestFixtures.h"
#include "report/ReportExpression.h"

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

// The salary and worker efficiency cases: the advance balances for the case's "uparFrom", "asOn"
// and "mode" in one transaction, then the report's own fill for "from" and "to" in another.
void FillWithBalances(
    const Database& db, const QJsonObject& fill, const std::function<void(QDate, QDate)>& rows)
{
    auto date = [&fill](const char* key) {
        return QDate::fromString(fill.value(QString::fromLatin1(key)).toString(), Qt::ISODate);
    };
    {
        Transaction t(db);
        ASSERT_TRUE(EmployeeUparBalance::RunForReport(
            db, date("uparFrom"), date("asOn"), fill.value(QStringLiteral("mode")).toString()));
        t.Commit();
    }
    Transaction t(db);
    rows(date("from"), date("to"));
    t.Commit();
}

TEST_F(PayrollReportCases, SalaryAndEfficiancyCasesRenderAsTheirReferences)
{
    // The voucher words its amount as every preview does.
    SetAmountInWords([](Money m) { return AmountInWordsText(m); });
    const QStringList salary { QStringLiteral("25"), QStringLiteral("26"), QStringLiteral("27"),
        QStringLiteral("28") };
    const QSet<QString> covered = ReportCases::CheckFilled(Db(), salary, [this](const QJsonObject& fill) {
        FillWithBalances(
            Db(), fill, [this](QDate from, QDate to) { AttendanceSalaryFill::Fill(Db(), from, to); });
    });
    EXPECT_EQ(covered, QSet<QString>(salary.begin(), salary.end()));
    const QStringList efficiancy { QStringLiteral("173"), QStringLiteral("174") };
    const QSet<QString> both = ReportCases::CheckFilled(Db(), efficiancy, [this](const QJsonObject& fill) {
        FillWithBalances(
            Db(), fill, [this](QDate from, QDate to) { WorkerEfficiancyReports::Fill(Db(), from, to); });
    });
    EXPECT_EQ(both, QSet<QString>(efficiancy.begin(), efficiancy.end()));
}

} // namespace
