/*
 * Renders the outstanding-lots report files from stored cases and checks them against their
 * references. ReportCases drives the run and hands back each case's "fill" object, which
 * FillOptions turns into options for OutstandingLotsFill::Run; the table filled that way is what
 * the report reads.
 */
#include "jobwork/OutstandingLotsFill.h"

#include "ReportCases.h"
#include "TestFixtures.h"

namespace {

// The cases of the outstanding job-work lots' report files: the case's rows go in, the fill
// builds the report table from the choices under "fill", and the report file renders it.
class OutstandingLotsReportCases : public CompanyTest { };

// A state, order or basis that is absent or not spelled exactly as here falls back to Both,
// JobworkWise or Sent. The kinds of particular are not read from the case, so "first" and "second"
// are matched as the default ones of Options.
OutstandingLotsFill::Options FillOptions(const QJsonObject& fill)
{
    static const QHash<QString, OutstandingLotsFill::Lots> states { { QStringLiteral("Pending"),
                                                                        OutstandingLotsFill::Lots::Pending },
        { QStringLiteral("Cleared"), OutstandingLotsFill::Lots::Cleared },
        { QStringLiteral("Both"), OutstandingLotsFill::Lots::Both } };
    static const QHash<QString, OutstandingLotsFill::Sorting> orders {
        { QStringLiteral("DateWise"), OutstandingLotsFill::Sorting::DateWise },
        { QStringLiteral("JobworkWise"), OutstandingLotsFill::Sorting::JobworkWise },
        { QStringLiteral("OurLotWise"), OutstandingLotsFill::Sorting::OurLotWise },
        { QStringLiteral("JobworkLotWise"), OutstandingLotsFill::Sorting::JobworkLotWise }
    };
    OutstandingLotsFill::Options o;
    o.State = states.value(fill.value(QStringLiteral("state")).toString(), OutstandingLotsFill::Lots::Both);
    o.Order = orders.value(
        fill.value(QStringLiteral("order")).toString(), OutstandingLotsFill::Sorting::JobworkWise);
    o.Basis = fill.value(QStringLiteral("basis")).toString() == QStringLiteral("Received")
        ? OutstandingLotsFill::DateBasis::Received
        : OutstandingLotsFill::DateBasis::Sent;
    o.FirstValue = fill.value(QStringLiteral("first")).toString();
    o.SecondValue = fill.value(QStringLiteral("second")).toString();
    // An absent date gives an invalid QDate, which is passed on as it is.
    o.From = QDate::fromString(fill.value(QStringLiteral("from")).toString(), Qt::ISODate);
    o.To = QDate::fromString(fill.value(QStringLiteral("to")).toString(), Qt::ISODate);
    return o;
}

TEST_F(OutstandingLotsReportCases, EachCaseRendersAsItsReference)
{
    const QStringList files { QStringLiteral("162"), QStringLiteral("165"), QStringLiteral("167") };
    const QSet<QString> covered = ReportCases::CheckFilled(
        Db(), files, [this](const QJsonObject& fill) { OutstandingLotsFill::Run(Db(), FillOptions(fill)); });
    // Fails when a listed file was not covered, so a report cannot drop out of the test unnoticed.
    EXPECT_EQ(covered, QSet<QString>(files.begin(), files.end()));
}

} // namespace
