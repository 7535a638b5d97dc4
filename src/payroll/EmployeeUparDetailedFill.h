#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>

// The advance ledger of a period in tbl_TempEmployeeUparDetailed, from qry_EmployeeUparDetailed
// (whose balances brought forward the advance balance routine has just left as on the day
// before From): per employee its entries of the period with a running balance starting from the
// balance brought forward, or one brought-forward line when it has none in the period.
namespace EmployeeUparDetailedFill {

// One employee by name, or every employee when `name` is empty. Answers the lines written.
int Fill(const Database& db, const QDate& from, const QDate& to, const QString& name);

// Runs the balance routine as on the day before From, then the fill; false (the message shown)
// when the balance table is in use or no employee exists.
bool FillWithBalances(const Database& db, const QDate& from, const QDate& to, const QString& name);

} // namespace EmployeeUparDetailedFill
