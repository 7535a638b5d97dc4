#pragma once

struct sqlite3;

// Functions every connection offers to the program's SQL, so that lists and reports format
// numbers and dates the program's way:
//   FormatFixed(x, n)  x with n decimals, half away from zero ("#0.00" for n = 2); NULL stays NULL
//   FormatMoney(u)     an amount in ten-thousandths as "#0.00"
//   ShortDate(d)       an ISO date in the short date format
//   EffectiveNo(t)     a bill, challan or invoice number padded with "0" to 50 characters
//   Val(t)             the leading number of a text (0 when there is none)
namespace SqlFunctions {
void Register(sqlite3* db);
}
