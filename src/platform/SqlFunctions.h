#pragma once

#include <QString>
#include <functional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

// Functions every connection offers to the program's SQL, so that lists and reports format
// numbers and dates the program's way:
//   FormatFixed(x, n)  x with n decimals, half away from zero ("#0.00" for n = 2); NULL stays NULL
//   FormatMoney(u)     an amount in ten-thousandths as "#0.00"
//   ShortDate(d)       an ISO date in the short date format
//   EffectiveNo(t)     a bill, challan or invoice number padded with "0" to 50 characters
//   Val(t)             the leading number of a text (0 when there is none)
//   BoundCall(f, ...)  the C++ function bound to parameter f (Statement::BindCall), given the
//                      other arguments: it sets the result itself, and may keep figures from row
//                      to row of the one statement it is bound to
namespace SqlFunctions {
void Register(sqlite3* db);

// The effective form of a bill, challan or invoice number, by which numbers are ordered: trimmed
// and padded in front with "0" to EffectiveLength characters (EffectiveNo in SQL).
constexpr int EffectiveLength = 50;
QString EffectiveNumber(const QString& number);

using Call = std::function<void(sqlite3_context*, int argc, sqlite3_value** argv)>;
// The pointer type BoundCall's first argument is bound as.
extern const char* const CallType;
} // namespace SqlFunctions
