#pragma once

#include <QString>
#include <QStringList>

// The serial range of the bill, challan and lot issue prints and of the ledger reports' "Select By
// SrNo": what their From and To boxes accept and the checks of the range before a print.
namespace SerialRange {

const QString BlankMessage = QStringLiteral("Cannot Enter Blank Serial Numbers...");
const QString OrderMessage = QStringLiteral("Serial No. (From) cannot be greater than Serial No. (To)...");

// The box's text after a change: a text that is not a number is emptied, a negative number
// loses its sign.
QString Typed(const QString& text);
// Taking the focus: an empty or zero box becomes empty, for typing over.
QString FocusIn(const QString& text);
// Leaving: an empty box shows "0".
QString FocusOut(const QString& text);

// The failed rules in their order: either box empty, then (when `checkOrder`) a To value less
// than the From value. An empty box counts as 0 in the comparison.
QStringList Check(const QString& from, const QString& to, bool checkOrder = true);

// The ledger reports' rules, in their order: either box empty while the range is chosen, then a
// To value less than the From value whichever option is chosen.
const QString FromSrNoMissing = QStringLiteral("From SrNo Not Enter...");
const QString ToSrNoMissing = QStringLiteral("To SrNo Not Enter...");
const QString SrNoOrderMessage = QStringLiteral("(To SrNo) cannot be Lesser than (From SrNo)");
QStringList CheckSrNo(bool chosen, const QString& from, const QString& to);

// A box's text as a number for a selection formula ("0" when it holds none), so that nothing
// typed ever reaches the formula as text.
QString Number(const QString& text);
// "{field} >=from and {field} <= to".
QString Selection(const QString& field, const QString& from, const QString& to);

} // namespace SerialRange
