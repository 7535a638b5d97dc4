#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>

class ChosenNames;

// The rules of the report of the ledger entries whose amounts lie within a range, without its
// window: the selection formula over the entries' saved query, the report file of the columns
// and layout chosen, and whether any entry is there to print.
namespace AmountSelectionRange {

inline const QString Query = QStringLiteral("qry_AmountSelectionRange");
inline const QString SubHeaderMain = QStringLiteral("Amount Selection Range Report");
inline const QString AmountOrderMessage
    = QStringLiteral("(To Amount Range) cannot be Lesser than (From Amount Range)...");

// Which amounts are compared with the range.
enum class Columns { Debit, Credit, Both };
QString Word(Columns columns); // "Debit", "Credit", "Both"

// An amount box's value as a plain number ("12.50" is 12.5, empty is 0).
QString PlainAmount(const QString& box);
// True when the To amount is below the From amount.
bool AmountsReversed(const QString& fromBox, const QString& toBox);

// The period, the range over the chosen columns and the parties (nullptr or an empty choice:
// every party). A zero amount is no entry on its side: "Both" compares each side only where it
// holds an amount, as "Debit" and "Credit" do.
QString SelectionFormula(Columns columns, const QDate& from, const QDate& to, const QString& fromBox,
    const QString& toBox, const ChosenNames* parties);

// "\RPTFILES\13.rpt" to "\RPTFILES\24.rpt".
QString ReportFile(Columns columns, bool details, bool reference);

// Whether the formula selects any entry.
bool HasRows(const Database& db, const QString& formula);

} // namespace AmountSelectionRange
