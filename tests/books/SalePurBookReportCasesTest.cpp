#include "books/BillWisePayments.h"
#include "books/MissingBillNumbers.h"
#include "books/SalePurBook.h"
#include "books/TaxReports.h"

#include "ReportCases.h"
#include "TestFixtures.h"

#include <QJsonArray>

namespace {

// The cases of the books' report files whose table a fill writes: the case's bills go in, the
// fill writes the report table from the choices under "fill" and the report file renders it.
// "kind": the sale or purchase book ({"kind", "from", "to", "names", "mode"}); "bill": the
// bill-wise payments' summary ({"bill", "from", "to"}); "tax": the tax summary or the monthly tax
// report ({"tax": "summary" or "monthly", "side", "books", "from", "to"}); none: the missing bill
// numbers.
class SalePurBookReportCases : public CompanyTest { };

QDate DateOf(const QJsonObject& fill, const char* key)
{
    return QDate::fromString(fill.value(QLatin1String(key)).toString(), Qt::ISODate);
}

TEST_F(SalePurBookReportCases, EachCaseRendersAsItsReference)
{
    const QStringList files { QStringLiteral("99"), QStringLiteral("102"), QStringLiteral("105"),
        QStringLiteral("107"), QStringLiteral("180"), QStringLiteral("missingsalesbill") };
    const QSet<QString> covered = ReportCases::CheckFilled(Db(), files, [this](const QJsonObject& fill) {
        const QString kind = fill.value(QStringLiteral("kind")).toString();
        const QString bill = fill.value(QStringLiteral("bill")).toString();
        if (!bill.isEmpty()) {
            const BillWisePayments::Bill b = bill == QLatin1String("Purchase")
                ? BillWisePayments::Bill::Purchase
                : bill == QLatin1String("GenPurchase") ? BillWisePayments::Bill::GenPurchase
                                                       : BillWisePayments::Bill::Sale;
            BillWisePayments::Fill(Db(), b, DateOf(fill, "from"), DateOf(fill, "to"));
            return;
        }
        const QString tax = fill.value(QStringLiteral("tax")).toString();
        if (!tax.isEmpty()) {
            using namespace TaxReports;
            const Side side = fill.value(QStringLiteral("side")).toString() == QLatin1String("Sale")
                ? Side::Sale
                : Side::Purchase;
            const QString b = fill.value(QStringLiteral("books")).toString();
            const Books books = b == QLatin1String("Purchase") ? Books::Purchase
                : b == QLatin1String("GenPurchase")            ? Books::GenPurchase
                                                               : Books::Both;
            const QDate from = DateOf(fill, "from"), to = DateOf(fill, "to");
            if (tax == QLatin1String("summary"))
                FillSummary(Db(), side, books, from, to);
            else
                FillMonthly(Db(), side, books, false, from, to, TaxNames(Db(), side, books, from, to));
            return;
        }
        if (kind.isEmpty()) {
            MissingBillNumbers::Fill(Db());
            return;
        }
        SalePurBook::Filter f;
        f.From = DateOf(fill, "from");
        f.To = DateOf(fill, "to");
        f.AllBooks = true;
        QStringList names;
        for (const QJsonValue& n : fill.value(QStringLiteral("names")).toArray())
            names << n.toString();
        f.AllParties = names.isEmpty();
        f.Parties = ChosenNames(names, fill.value(QStringLiteral("mode")).toString());
        SalePurBook::Fill(Db(), *SalePurBook::FindKind(kind), f);
    });
    EXPECT_EQ(covered, QSet<QString>(files.begin(), files.end()));
}

} // namespace
