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
    Statement st
        = list.Query(QStringLiteral("SELECT FolderName, Add1, Add2, City, BusinessType, Phone, PANNo, TDSNo "
                                    "FROM tbl_CompanyMaster WHERE FolderExists = 'YES' "
                                    "AND date(FromDate) = date(?) AND CompanyName = ? LIMIT 2"),
            Value(from), firmName);
    if (!st.Step())
        return std::nullopt;
    auto text = [&](const char* c) {
        const QString name = QString::fromLatin1(c);
        return st.IsNull(name) ? QString() : st.GetText(name);
    };
    auto letterhead
        = [&](const char* c) { return CompanyListRows::LetterheadText(QString::fromLatin1(c), text(c)); };
    CompanyRow row { text("FolderName").trimmed(), letterhead("Add1"), letterhead("Add2"), letterhead("City"),
        letterhead("BusinessType"), text("Phone"), text("PANNo"), text("TDSNo") };
    if (st.Step())
        return std::nullopt;
    if (row.FolderName.compare(billingFolder.trimmed(), Qt::CaseInsensitive) != 0
        || !Paths::IsValidFolderName(row.FolderName))
        return std::nullopt;
    return row;
}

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
    return QStringLiteral("{") + InvoicePrint::SerialField + QStringLiteral("} = ")
        + QString::number(LeadingWhole(serial));
}

} // namespace OtherCompanyPrint
