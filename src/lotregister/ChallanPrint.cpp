#include "lotregister/ChallanPrint.h"

namespace ChallanPrint {
namespace {

QString Formula(const QString& name, const QString& value)
{
    return name + QStringLiteral("='") + value + u'\'';
}

} // namespace

QStringList Formulas(const Letterhead& l, const CompanyContext& c, const QString& companyName)
{
    return {
        Formula(QStringLiteral("Title"), l.Title),
        Formula(QStringLiteral("CompanyAdd1"), l.Add1),
        Formula(QStringLiteral("CompanyAdd2"), l.Add2),
        Formula(QStringLiteral("CompanyCity"), l.City),
        Formula(QStringLiteral("For"), QStringLiteral("For  ") + companyName),
        Formula(QStringLiteral("CompanyBusinessType"), c.CurrentBusinessType),
        Formula(QStringLiteral("CompanyPhone"), c.CurrentCompanyPhone),
        Formula(QStringLiteral("PANNo"), c.CompanyPANNo),
        Formula(QStringLiteral("TDSNo"), c.CompanyTDSNo),
    };
}

} // namespace ChallanPrint
