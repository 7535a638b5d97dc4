#include "lotregister/OtherCompanyPrint.h"

#include "bills/InvoicePrint.h"
#include "common/NumberText.h"
#include "platform/DataSourceRegistry.h"
#include "platform/Formats.h"
#include "platform/Paths.h"

namespace OtherCompanyPrint {
namespace {

QString Formula(const QString& name, const QString& value)
{
    return name + QStringLiteral("='") + value + u'\'';
}

QString DateText(const QDate& date)
{
    return date.isValid() ? Formats::FormatShortDate(date) : QString();
}

} // namespace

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
    CompanyRow row { text("FolderName").trimmed(), text("Add1"), text("Add2"), text("City"),
        text("BusinessType"), text("Phone"), text("PANNo"), text("TDSNo") };
    if (st.Step())
        return std::nullopt;
    if (row.FolderName.compare(billingFolder.trimmed(), Qt::CaseInsensitive) != 0
        || !Paths::IsValidFolderName(row.FolderName))
        return std::nullopt;
    return row;
}

QStringList Formulas(const CompanyRow& row, const QString& firmName, const CompanyContext& c)
{
    return {
        Formula(QStringLiteral("Title"), firmName),
        Formula(QStringLiteral("CompanyAdd1"), row.Add1),
        Formula(QStringLiteral("CompanyAdd2"), row.Add2),
        Formula(QStringLiteral("CompanyCity"), row.City),
        Formula(QStringLiteral("CST"), c.CompanyCSTNo),
        Formula(QStringLiteral("CSTDated"), DateText(c.CompanyCSTDated)),
        Formula(QStringLiteral("GST"), c.CompanyGSTNo),
        Formula(QStringLiteral("GSTDated"), DateText(c.CompanyGSTDated)),
        Formula(QStringLiteral("For"), QStringLiteral("For  ") + firmName),
        Formula(QStringLiteral("Quantity"), c.CompanySaleQtyUnit),
        Formula(QStringLiteral("Rate"), c.CompanySaleRateUnit),
        Formula(QStringLiteral("Pieces"), c.CompanySalePiecesUnit),
        Formula(QStringLiteral("PrintPartyNameYesNo"), QStringLiteral("YES")),
        Formula(QStringLiteral("PrintPartyAddYesNo"), QStringLiteral("YES")),
        Formula(QStringLiteral("CompanyBusinessType"), row.BusinessType),
        Formula(QStringLiteral("CompanyPhone"), row.Phone),
        Formula(QStringLiteral("PANNo"), row.PANNo),
        Formula(QStringLiteral("TDSNo"), row.TDSNo),
    };
}

QString ConnectString(const CompanyRow& row, const QString& password)
{
    return DataSourceRegistry::BuildConnectString(
        row.FolderName, Paths::CompanyDatabase(row.FolderName), password);
}

QString Selection(const QString& serial)
{
    const auto n = LeadingNumber(serial).ScaledTo(0, Rounding::Mode::HalfAwayFromZero);
    return QStringLiteral("{") + InvoicePrint::SerialField + QStringLiteral("} = ")
        + QString::number(qint64(n));
}

} // namespace OtherCompanyPrint
