#include "stores/ItemLedgerFill.h"

#include "ReportCases.h"
#include "TestFixtures.h"

namespace {

// The cases of the item ledger's report files: the case's rows go in, the date-wise or the
// ledger fill builds the table from the choices under "fill", and the report file renders it.
class StoresReportCases : public CompanyTest { };

TEST_F(StoresReportCases, EachCaseRendersAsItsReference)
{
    const QStringList files { QStringLiteral("33"), QStringLiteral("68"), QStringLiteral("71") };
    const QSet<QString> covered = ReportCases::CheckFilled(Db(), files, [this](const QJsonObject& fill) {
        const QDate from = QDate::fromString(fill.value(QStringLiteral("from")).toString(), Qt::ISODate);
        const QDate to = QDate::fromString(fill.value(QStringLiteral("to")).toString(), Qt::ISODate);
        if (fill.value(QStringLiteral("kind")).toString() == QStringLiteral("Ledger"))
            ItemLedgerFill::FillLedger(Db(), from, to, std::nullopt);
        else
            ItemLedgerFill::FillDateWise(Db(), from, to, std::nullopt);
    });
    EXPECT_EQ(covered, QSet<QString>(files.begin(), files.end()));
}

} // namespace
