#include "books/BankBookReports.h"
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
    // The bank book's: its book type, and the two-sided layout.
    static const QHash<QString, BankBookReports::Book> books {
        { QStringLiteral("Slip"), BankBookReports::Book::Slip },
        { QStringLiteral("Cheque"), BankBookReports::Book::Cheque },
        { QStringLiteral("Both"), BankBookReports::Book::Both },
    };
    if (fill.contains(QStringLiteral("book"))) {
        const BankBookReports::Book book = books.value(fill.value(QStringLiteral("book")).toString());
        o.Kind = LedgerBuild::Variant::Bank;
        o.Types = BankBookReports::Types(book);
    }
    return o;
}

TEST_F(LedgerReportCases, EachCaseRendersAsItsReference)
{
    const QStringList files { QStringLiteral("80"), QStringLiteral("81"), QStringLiteral("82"),
        QStringLiteral("132") };
    const QSet<QString> covered = ReportCases::CheckFilled(Db(), files, [this](const QJsonObject& fill) {
        LedgerBuild::Run(Db(), FillOptions(fill));
        if (fill.value(QStringLiteral("twoSided")).toBool())
            LedgerBuild::Filltbl_TempTFormatLedger(Db());
    });
    // 81 differs from 80 only by its page per account.
    EXPECT_EQ(covered, QSet<QString>({ QStringLiteral("80"), QStringLiteral("82"), QStringLiteral("132") }));
}

} // namespace
