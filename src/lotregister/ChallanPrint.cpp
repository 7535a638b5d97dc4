/*
 * Turns the letterhead, the company's particulars and its name into the formula texts of the
 * dispatch challan report.
 */
#include "lotregister/ChallanPrint.h"

#include "report/ReportExpression.h"

namespace ChallanPrint {

using Expression::FormulaText;

// A formula's place in the list is its slot, so inserting or moving an entry shifts the slots
// after it; add new ones at the end.
QStringList Formulas(const Letterhead& l, const CompanyContext& c, const QString& companyName)
{
    return {
        FormulaText(QStringLiteral("Title"), l.Title),
        FormulaText(QStringLiteral("CompanyAdd1"), l.Add1),
        FormulaText(QStringLiteral("CompanyAdd2"), l.Add2),
        FormulaText(QStringLiteral("CompanyCity"), l.City),
        FormulaText(QStringLiteral("For"), QStringLiteral("For  ") + companyName),
        FormulaText(QStringLiteral("CompanyBusinessType"), c.CurrentBusinessType),
        FormulaText(QStringLiteral("CompanyPhone"), c.CurrentCompanyPhone),
        FormulaText(QStringLiteral("PANNo"), c.CompanyPANNo),
        FormulaText(QStringLiteral("TDSNo"), c.CompanyTDSNo),
    };
}

} // namespace ChallanPrint
