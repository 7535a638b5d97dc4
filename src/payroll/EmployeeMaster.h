#pragma once

#include "db/MasterTable.h"

#include <QDate>

// The employee master's table, its rules that read other tables and its delete guards.
namespace EmployeeMaster {

// tbl_LoomsEmployeeMaster in code order; an employee with attendance, advances or worker
// efficiency entries is not deleted (codes are drawn again after a delete, so such rows would
// come to name the next employee saved).
MasterTable::TableDef Table();

// The date rules in their order: the leaving date before the joining date, then, for a saved
// employee (`code` not null), the first attendance before the joining date and the last one
// after the leaving date (the dates in the short date form).
QStringList DateRules(const Database& db, const Value& code, const QDate& joining, const QDate& leaving);

// The name of an employee type; "" when there is none.
QString TypeName(const Database& db, const Value& typeCode);

// The account master's hand-off: an account of exactly this name exists; any account above 0.
bool NameInAccountMaster(const Database& db, const QString& name);
bool HasAccounts(const Database& db);

} // namespace EmployeeMaster
