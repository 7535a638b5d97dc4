/*
 * Prepares what a report needs to print a bill held in another company's database. Find picks that
 * company's row from the list, and the row then feeds both Formulas, for the letterhead, and
 * ConnectString, for the database. Selection narrows the report to one serial.
 */
#include "lotregister/OtherCompanyPrint.h"

#include "bills/InvoicePrint.h"
#include "common/NumberText.h"
#include "db/CompanyListRows.h"
#include "platform/DataSourceRegistry.h"
#include "platform/Formats.h"
#include "platform/Paths.h"
#include "report/ReportExpression.h"

namespace OtherCompanyPrint {

std::optional<CompanyRow> Find(
    const Database& list, const QDate& from, const QString& firmName, const QString& billingFolder)
{
    const std::vector<CompanyListRows::Company> firms
        = CompanyListRows(list).Shown({ .YearFrom = from, .Name = firmName }, CompanyListRows::Order::Added);
    // One firm of that name in the year, or none is meant.
    if (firms.size() != 1)
        return std::nullopt;
    const FieldValues& columns = firms.front().Columns;
    auto text = [&](const char* c) {
        const Value v = columns.value(QString::fromLatin1(c));
        return v.IsNull() ? QString() : v.ToText();
    };
    // The column name goes along with its text, as LetterheadText takes both.
    auto letterhead
        = [&](const char* c) { return CompanyListRows::LetterheadText(QString::fromLatin1(c), text(c)); };
    // The values follow the order in which CompanyRow declares its fields. All are strings, so a
    // swapped pair would compile and print in the wrong place.
    CompanyRow row { firms.front().Folder, letterhead("Add1"), letterhead("Add2"), letterhead("City"),
        letterhead("BusinessType"), letterhead("Phone"), letterhead("PANNo"), letterhead("TDSNo") };
    // The folder name later becomes part of a database path, so it must be valid as well as match,
    // regardless of case.
    if (row.FolderName.compare(billingFolder.trimmed(), Qt::CaseInsensitive) != 0
        || !Paths::IsValidFolderName(row.FolderName))
        return std::nullopt;
    return row;
}

// Position decides the slot: the title is 0, the city 3, and the tax and unit formulas start at 4.
QStringList Formulas(const CompanyRow& row, const QString& firmName, const CompanyContext& c)
{
    using Expression::FormulaText;
    QStringList f {
        FormulaText(QStringLiteral("Title"), firmName),
        FormulaText(QStringLiteral("CompanyAdd1"), row.Add1),
        FormulaText(QStringLiteral("CompanyAdd2"), row.Add2),
        FormulaText(QStringLiteral("CompanyCity"), row.City),
    };
    f << InvoicePrint::TaxAndUnitFormulas(c, firmName);
    f << QStringList {
        FormulaText(QStringLiteral("PrintPartyNameYesNo"), QStringLiteral("YES")),
        FormulaText(QStringLiteral("PrintPartyAddYesNo"), QStringLiteral("YES")),
        FormulaText(QStringLiteral("CompanyBusinessType"), row.BusinessType),
        FormulaText(QStringLiteral("CompanyPhone"), row.Phone),
        FormulaText(QStringLiteral("PANNo"), row.PANNo),
        FormulaText(QStringLiteral("TDSNo"), row.TDSNo),
    };
    return f;
}

QString ConnectString(const CompanyRow& row, const QString& password)
{
    return DataSourceRegistry::BuildConnectString(
        row.FolderName, Paths::CompanyDatabase(row.FolderName), password);
}

QString Selection(const QString& serial)
{
    // The serial enters as a converted number, so "12" ends the selection with = 12.
    return QStringLiteral("{") + InvoicePrint::SerialField + QStringLiteral("} = ")
        + QString::number(LeadingWhole(serial));
}

} // namespace OtherCompanyPrint
