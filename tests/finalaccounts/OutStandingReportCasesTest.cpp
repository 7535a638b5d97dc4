#include "TestFolders.h"
#include "finalaccounts/OutStandingDueReports.h"
#include "finalaccounts/OutStandingFill.h"

#include "ReportCases.h"
#include "TestFixtures.h"

namespace {

// The cases of the outstanding bills report: the bills named under "fill" go in, the sale book's
// table is filled for the selection ("OutStanding", "Due", "All") and its dates, and report
// file 86 renders it with the case's formulas and selection.
class OutStandingReportCases : public CompanyTest { };

TEST_F(OutStandingReportCases, EachCaseRendersAsItsReference)
{
    using OutStandingDueReports::Selection;
    const QStringList files { QStringLiteral("86") };
    const QSet<QString> covered = ReportCases::CheckFilled(Db(), files, [&](const QJsonObject& fill) {
        Db().ExecScript(ReportCases::ReadText(TestDataFolder() + QStringLiteral("/finalaccounts/")
            + fill.value(QStringLiteral("data")).toString()));
        const auto date = [&](const char* key) {
            return QDate::fromString(fill.value(QString::fromLatin1(key)).toString(), Qt::ISODate);
        };
        const QString name = fill.value(QStringLiteral("selection")).toString();
        const Selection selection = name == QStringLiteral("Due") ? Selection::Due
            : name == QStringLiteral("All")                       ? Selection::All
                                                                  : Selection::OutStanding;
        OutStandingFill::Fill(Db(), OutStandingFill::Book::Sales,
            OutStandingDueReports::LimitsOf(selection, date("asOn"), date("to"), date("dueAsOn")),
            QStringLiteral("SHAH TEXTILES"), QDate(2026, 6, 15));
    });
    EXPECT_EQ(covered, QSet<QString>(files.begin(), files.end()));
}

} // namespace
