#include "jobwork/OutstandingLotsFill.h"

#include "ReportCases.h"
#include "TestFixtures.h"

namespace {

using F = OutstandingLotsFill;

// The cases of the outstanding job-work lots' report files: the case's rows go in, the fill
// builds the report table from the choices under "fill", and the report file renders it.
class OutstandingLotsReportCases : public CompanyTest { };

F::Options FillOptions(const QJsonObject& fill)
{
    static const QHash<QString, F::Lots> states { { QStringLiteral("Pending"), F::Lots::Pending },
        { QStringLiteral("Cleared"), F::Lots::Cleared }, { QStringLiteral("Both"), F::Lots::Both } };
    static const QHash<QString, F::Sorting> orders { { QStringLiteral("DateWise"), F::Sorting::DateWise },
        { QStringLiteral("JobworkWise"), F::Sorting::JobworkWise },
        { QStringLiteral("OurLotWise"), F::Sorting::OurLotWise },
        { QStringLiteral("JobworkLotWise"), F::Sorting::JobworkLotWise } };
    F::Options o;
    o.State = states.value(fill.value(QStringLiteral("state")).toString(), F::Lots::Both);
    o.Order = orders.value(fill.value(QStringLiteral("order")).toString(), F::Sorting::JobworkWise);
    o.Basis = fill.value(QStringLiteral("basis")).toString() == QStringLiteral("Received")
        ? F::DateBasis::Received
        : F::DateBasis::Sent;
    o.FirstValue = fill.value(QStringLiteral("first")).toString();
    o.SecondValue = fill.value(QStringLiteral("second")).toString();
    o.From = QDate::fromString(fill.value(QStringLiteral("from")).toString(), Qt::ISODate);
    o.To = QDate::fromString(fill.value(QStringLiteral("to")).toString(), Qt::ISODate);
    return o;
}

TEST_F(OutstandingLotsReportCases, EachCaseRendersAsItsReference)
{
    const QStringList files { QStringLiteral("162"), QStringLiteral("165"), QStringLiteral("167") };
    const QSet<QString> covered = ReportCases::CheckFilled(
        Db(), files, [this](const QJsonObject& fill) { F::Run(Db(), FillOptions(fill)); });
    EXPECT_EQ(covered, QSet<QString>(files.begin(), files.end()));
}

} // namespace
