/*
 * Words the sub-header and the record selection of a report that can be narrowed by item, by
 * department, by both or by neither. Both functions test the codes with Given, so the heading
 * matches the filter.
 */
#include "stores/ItemDeptOpBalReport.h"

#include "common/NumberText.h"

namespace ItemDeptOpBalReport {
namespace {

// A code of blanks alone counts as not given.
bool Given(const QString& code)
{
    return !code.trimmed().isEmpty();
}

// Codes are numbers: only their numeric value reaches the formula.
QString ItemDeptOpBalReportNumber(const QString& code)
{
    return QString::number(LeadingWhole(code));
}

} // namespace

QString SubHeader(const QString& itemCode, const QString& deptCode)
{
    if (Given(itemCode))
        return Given(deptCode) ? QStringLiteral("(Particular Item and Paticular Department)")
                               : QStringLiteral("(Particular Item and All Departments)");
    return Given(deptCode) ? QStringLiteral("(All Items and Particular Department)")
                           : QStringLiteral("(All Items and All Departments)");
}

QString Selection(const QString& itemCode, const QString& deptCode)
{
    const QString item
        = QStringLiteral("{qry_ItemDeptWiseOpBalReport.ItemCode} = ") + ItemDeptOpBalReportNumber(itemCode);
    const QString dept
        = QStringLiteral("{qry_ItemDeptWiseOpBalReport.DeptCode} = ") + ItemDeptOpBalReportNumber(deptCode);
    // Item "12" with no department gives "{qry_ItemDeptWiseOpBalReport.ItemCode} = 12".
    if (Given(itemCode))
        return Given(deptCode) ? item + QStringLiteral(" and ") + dept : item;
    // With neither code, the formula compares a field with itself, so it filters nothing out.
    return Given(deptCode) ? dept : QStringLiteral("{@SubHeader}={@SubHeader}");
}

} // namespace ItemDeptOpBalReport
