#include "db/ProgramState.h"
#include "platform/Paths.h"
#include "report/ReportControl.h"

#include "ReportCases.h"
#include "TestFixtures.h"

namespace {

// The cases of the shipped report files (tests/support/ReportCases.h); those whose report table
// a window's fill writes run in that window folder's tests.
class ShippedReportCases : public CompanyTest { };

TEST_F(ShippedReportCases, EachCaseRendersAsItsReference)
{
    const QDir shipped(Paths::InstallFolder() + QStringLiteral("/RPTFILES"));
    int run = 0;
    ReportCases::ForEach({}, [&](const QString& report, const QString& sql) {
        if (!shipped.exists(report + QStringLiteral(".rpt")))
            return; // cases of the engine's own test files
        const QJsonObject settings = ReportCases::Settings(sql);
        if (settings.contains(QStringLiteral("fill")))
            return;
        QString actual;
        try {
            // The case's rows go with the transaction.
            Transaction rows(State().CompanyConnection);
            State().CompanyConnection.ExecScript(ReportCases::Rows(sql));
            actual = ReportCases::Render(report, settings);
        } catch (const ReportError& e) {
            ADD_FAILURE() << e.Message().toStdString();
            return;
        } catch (const DbError& e) {
            ADD_FAILURE() << e.Message().toStdString();
            return;
        }
        ++run;
        ReportCases::Check(sql, actual);
    });
    EXPECT_GT(run, 0);
}

} // namespace
