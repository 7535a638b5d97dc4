#include "common/ChosenNames.h"
#include "finalaccounts/DateWiseBalance.h"
#include "finalaccounts/InterestCalculation.h"

#include "ReportCases.h"
#include "TestFixtures.h"

#include <QJsonArray>

namespace {

// The cases of the date-wise balance (32) and the interest (52): the case's rows go in, the
// window's fill builds its table for the names and period under "fill", and the file renders it.
class DateWiseInterestReportCases : public CompanyTest { };

TEST_F(DateWiseInterestReportCases, EachCaseRendersAsItsReference)
{
    const QStringList files { QStringLiteral("32"), QStringLiteral("52") };
    const QSet<QString> covered = ReportCases::CheckFilled(Db(), files, [&](const QJsonObject& fill) {
        QStringList names;
        for (const QJsonValue& v : fill.value(QStringLiteral("names")).toArray())
            names << v.toString();
        const ChosenNames chosen(names, QStringLiteral("Selected"));
        const auto date = [&](const char* key) {
            return QDate::fromString(fill.value(QString::fromLatin1(key)).toString(), Qt::ISODate);
        };
        if (fill.value(QStringLiteral("report")).toString() == QStringLiteral("DateWiseBalance")) {
            DateWiseBalance::Filltbl_TempLedger(Db(), &chosen, date("from"), date("to"));
            return;
        }
        InterestCalculation::Options o;
        o.Names = &chosen;
        o.From = date("from");
        o.To = date("to");
        o.Rate = fill.value(QStringLiteral("rate")).toDouble();
        InterestCalculation::Filltbl_TempInterestCalculation(Db(), o);
    });
    EXPECT_EQ(covered, QSet<QString>(files.begin(), files.end()));
}

} // namespace
