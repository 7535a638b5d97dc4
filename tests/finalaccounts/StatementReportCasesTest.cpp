#include "StatementsTestData.h"

#include "finalaccounts/BalanceSheet.h"
#include "finalaccounts/ProfitAndLoss.h"

namespace {

// The cases of the statements' report files: the books named under "fill" go in (then its
// "adjust" statements), the trial balance as on "asOn" is built and the statement's table from
// it, and the report file renders it. The reference also holds the table, whose sides the
// rendering alone cannot tell apart on a line with one side only.
TEST_F(StatementsTest, EachStatementCaseRendersAsItsReference)
{
    const QStringList files { QStringLiteral("135"), QStringLiteral("87"), QStringLiteral("137"),
        QStringLiteral("88"), QStringLiteral("136"), QStringLiteral("29") };
    const QSet<QString> covered = ReportCases::CheckFilledWithNotes(
        Db(), files, [&](const QJsonObject& fill) -> QString {
            Db().ExecScript(ReportCases::ReadText(TestDataFolder() + QStringLiteral("/finalaccounts/")
                + fill.value(QStringLiteral("data")).toString()));
            const QString adjust = fill.value(QStringLiteral("adjust")).toString();
            if (!adjust.isEmpty())
                Db().ExecScript(adjust);
            const QDate asOn = QDate::fromString(fill.value(QStringLiteral("asOn")).toString(), Qt::ISODate);
            const QString statement = fill.value(QStringLiteral("statement")).toString();
            if (statement == QStringLiteral("balancesheet")) {
                BalanceSheet::Build(Db(), asOn);
                return QStringLiteral("=== ") + BalanceSheet::Table + QStringLiteral(" ===\n")
                    + BalanceSheetTable();
            }
            TrialBalance::Build(Db(), TrialBalance::Run::Upto(asOn));
            const bool trading = statement == QStringLiteral("trading");
            if (trading)
                ProfitAndLoss::Filltbl_TempTFormatTradingAccount(Db());
            else
                ProfitAndLoss::Filltbl_TempTFormatProfitLossAccount(Db());
            const QString table = trading ? ProfitAndLoss::TradingTable : ProfitAndLoss::ProfitLossTable;
            return QStringLiteral("=== ") + table + QStringLiteral(" ===\n") + StatementTable(table);
        });
    EXPECT_EQ(covered, QSet<QString>(files.begin(), files.end()));
}

} // namespace
