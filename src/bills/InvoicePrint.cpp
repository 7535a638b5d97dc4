#include "bills/InvoicePrint.h"

#include "common/NumberText.h"
#include "platform/Formats.h"

namespace InvoicePrint {
namespace {

QString Formula(const QString& name, const QString& value)
{
    return name + QStringLiteral("='") + value + u'\'';
}

QString DateText(const QDate& date)
{
    return date.isValid() ? Formats::FormatShortDate(date) : QString();
}

QString YesNo(bool on)
{
    return on ? QStringLiteral("YES") : QStringLiteral("NO");
}

} // namespace

QStringList Formulas(const Letterhead& l, const CompanyContext& c, const QString& companyName,
    bool printPartyName, bool printPartyAdd)
{
    return {
        Formula(QStringLiteral("Title"), l.Title),
        Formula(QStringLiteral("CompanyAdd1"), l.Add1),
        Formula(QStringLiteral("CompanyAdd2"), l.Add2),
        Formula(QStringLiteral("CompanyCity"), l.City),
        Formula(QStringLiteral("CST"), c.CompanyCSTNo),
        Formula(QStringLiteral("CSTDated"), DateText(c.CompanyCSTDated)),
        Formula(QStringLiteral("GST"), c.CompanyGSTNo),
        Formula(QStringLiteral("GSTDated"), DateText(c.CompanyGSTDated)),
        Formula(QStringLiteral("For"), QStringLiteral("For  ") + companyName),
        Formula(QStringLiteral("Quantity"), c.CompanySaleQtyUnit),
        Formula(QStringLiteral("Rate"), c.CompanySaleRateUnit),
        Formula(QStringLiteral("Pieces"), c.CompanySalePiecesUnit),
        Formula(QStringLiteral("PrintPartyNameYesNo"), YesNo(printPartyName)),
        Formula(QStringLiteral("PrintPartyAddYesNo"), YesNo(printPartyAdd)),
        Formula(QStringLiteral("CompanyBusinessType"), c.CurrentBusinessType),
        Formula(QStringLiteral("CompanyPhone"), c.CurrentCompanyPhone),
        Formula(QStringLiteral("PANNo"), c.CompanyPANNo),
        Formula(QStringLiteral("TDSNo"), c.CompanyTDSNo),
    };
}

QStringList MultiFormulas(const CompanyContext& c, const QString& companyName)
{
    return {
        Formula(QStringLiteral("Title"), companyName),
        Formula(QStringLiteral("CompanyAdd1"), c.CurrentCompanyAdd1),
        Formula(QStringLiteral("CompanyAdd2"), c.CurrentCompanyAdd2),
        Formula(QStringLiteral("CompanyCity"), c.CurrentCompanyCity),
        Formula(QStringLiteral("CST"), c.CompanyCSTNo),
        Formula(QStringLiteral("CSTDated"), DateText(c.CompanyCSTDated)),
        Formula(QStringLiteral("GST"), c.CompanyGSTNo),
        Formula(QStringLiteral("GSTDated"), DateText(c.CompanyGSTDated)),
        Formula(QStringLiteral("For"), QStringLiteral("For  ") + companyName),
        Formula(QStringLiteral("Quantity"), c.CompanySaleQtyUnit),
        Formula(QStringLiteral("Rate"), c.CompanySaleRateUnit),
        Formula(QStringLiteral("Pieces"), c.CompanySalePiecesUnit),
        Formula(QStringLiteral("PANNo"), c.CompanyPANNo),
        Formula(QStringLiteral("TDSNo"), c.CompanyTDSNo),
        Formula(QStringLiteral("PrintPartyNameYesNo"), YesNo(true)),
        Formula(QStringLiteral("PrintPartyAddYesNo"), YesNo(true)),
    };
}

int Copies(const QString& billCopies)
{
    const Rounding::Decimal n = LeadingNumber(billCopies);
    if (n.Negative)
        return 0;
    const Rounding::Decimal whole = n.RoundedTo(0, Rounding::Mode::HalfEven);
    const double copies = whole.ToDouble();
    if (copies < 1)
        return 0;
    return copies > MaxCopies ? MaxCopies : int(copies);
}

QString SerialsSelection(const std::vector<int64_t>& serials)
{
    if (serials.empty())
        return QString();
    QStringList numbers;
    for (int64_t s : serials)
        numbers << QString::number(s);
    return u'{' + SerialField + QStringLiteral("} in [") + numbers.join(QStringLiteral(", ")) + u']';
}

} // namespace InvoicePrint
