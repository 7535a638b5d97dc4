#include "books/LedgerBuild.h"

#include "ReportCases.h"
#include "TestFixtures.h"
#include "db/ProgramState.h"

#include <QJsonArray>

namespace {

// The cases of the ledger's report files: the case's ledger rows go in, the ledger build writes
// the report table from the choices under "fill", and the report file renders it.
class LedgerReportCases : public CompanyTest { };

LedgerBuild::Options FillOptions(const QJsonObject& fill)
{
    static const QHash<QString, LedgerBuild::Accounts> accounts {
        { QStringLiteral("All"), LedgerBuild::Accounts::All },
        { QStringLiteral("Chosen"), LedgerBuild::Accounts::Chosen },
        { QStringLiteral("Cash"), LedgerBuild::Accounts::Cash },
    };
    LedgerBuild::Options o;
    o.Which = accounts.value(fill.value(QStringLiteral("accounts")).toString(), LedgerBuild::Accounts::All);
    QStringList names;
    for (const QJsonValue& n : fill.value(QStringLiteral("names")).toArray())
        names << n.toString();
    o.Names = ChosenNames(names, fill.value(QStringLiteral("mode")).toString());
    o.From = QDate::fromString(fill.value(QStringLiteral("from")).toString(), Qt::ISODate);
    o.To = QDate::fromString(fill.value(QStringLiteral("to")).toString(), Qt::ISODate);
    o.PrintDays = fill.value(QStringLiteral("days")).toBool();
    o.BookDetails = fill.value(QStringLiteral("details")).toBool();
    return o;
}

TEST_F(LedgerReportCases, EachCaseRendersAsItsReference)
{
    const QStringList files { QStringLiteral("80"), QStringLiteral("81"), QStringLiteral("82") };
    const QSet<QString> covered = ReportCases::CheckFilled(
        Db(), files, [this](const QJsonObject& fill) { LedgerBuild::Run(Db(), FillOptions(fill)); });
    // 81 differs from 80 only by its page per account.
    EXPECT_EQ(covered, QSet<QString>({ QStringLiteral("80"), QStringLiteral("82") }));
}

} // namespace
