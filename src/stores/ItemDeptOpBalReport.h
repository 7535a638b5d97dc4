#pragma once

#include <QString>

// The texts the department-wise opening stock report hands the report engine: the report file
// reads qry_ItemDeptWiseOpBalReport itself, filtered by the item and department codes (an empty
// code means all).
namespace ItemDeptOpBalReport {

// "(Particular Item and All Departments)" and the other three.
QString SubHeader(const QString& itemCode, const QString& deptCode);
// The codes' condition on the saved query; every row when both are empty.
QString Selection(const QString& itemCode, const QString& deptCode);

} // namespace ItemDeptOpBalReport
