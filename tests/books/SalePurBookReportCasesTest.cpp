#include "books/MissingBillNumbers.h"
#include "books/SalePurBook.h"

#include "ReportCases.h"
#include "TestFixtures.h"

#include <QJsonArray>

namespace {

// The cases of the books' report files: the case's bills go in, the book's fill writes the
// report table from the choices under "fill" ({"kind", "from", "to", "names", "mode"}; no kind:
// the missing bill numbers), and the report file renders it.
class SalePurBookReportCases : public CompanyTest { };

TEST_F(SalePurBookReportCases, EachCaseRendersAsItsReference)
{
    const QStringList files { QStringLiteral("99"), QStringLiteral("102"),
        QStringLiteral("missingsalesbill") };
    const QSet<QString> covered = ReportCases::CheckFilled(Db(), files, [this](const QJsonObject& fill) {
        const QString kind = fill.value(QStringLiteral("kind")).toString();
        if (kind.isEmpty()) {
            MissingBillNumbers::Fill(Db());
            return;
        }
        SalePurBook::Filter f;
        f.From = QDate::fromString(fill.value(QStringLiteral("from")).toString(), Qt::ISODate);
        f.To = QDate::fromString(fill.value(QStringLiteral("to")).toString(), Qt::ISODate);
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
