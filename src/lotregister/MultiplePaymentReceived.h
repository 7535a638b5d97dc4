#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// Marking at once, as paid, the job invoices (dispatches) of one party, or of every party, whose
// invoice date lies in a range, both ends included. Invoices already paid stay paid; none is ever
// set back to unpaid here.
namespace MultiplePaymentReceived {

const QString Caption = QStringLiteral("Multiple Payment Received Entry");
const QString QuestionTitle = QStringLiteral("Multiple Payments Received Entry");
const QString FirstQuestion = QStringLiteral("Show Payments As Received Of All Invoices Of This Date Range?");
const QString SecondQuestion = QStringLiteral(
    "Warning! All Invoices Of This Date Range Will Be Marked As Payments Have Been Received. Are You Sure?");
const QString InvalidParty = QStringLiteral("Invalid Party...");
const QString InvalidPartyTitle = QStringLiteral("Report");
const QString RulesTitle = QStringLiteral("Reports");

// The names of every account, in name order, for the party list.
QStringList PartyNames(const Database& db);
// The code of the account of that name (without regard to case); none when there is no such
// account.
std::optional<int64_t> PartyCode(const Database& db, const QString& name);
// The failed rules of a range: a To date before the From date. The dates are not held against
// the financial year.
QStringList Check(const QDate& from, const QDate& to);
// Marks the invoices of the party (every party without one) dated from `from` to `to` as paid,
// in one transaction; answers how many invoices the range holds.
int Mark(const Database& db, std::optional<int64_t> party, const QDate& from, const QDate& to);

} // namespace MultiplePaymentReceived
