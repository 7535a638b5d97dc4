#pragma once

#include "db/CompanyContext.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>

// The choices of the editing-entry selection window, in its three views: the ledger (an account
// and a period), the trial balance (an as-on date) and the bank reconciliation (an account and a
// period).
namespace OnLineSelection {

// The mode key (OnLineMode) that makes the window the reconciliation's selection window; any
// other value is the editing entry.
const QString ReconciliationMode = QStringLiteral("Reconcillation");
bool IsReconciliation(const QString& onLineMode);

// The title of the box of failed checks.
const QString Title = QStringLiteral("On-Line Editing / Reconcillation");

// ValidateReport: both dates inside the financial year, To not before From, and an account
// when one is needed (ledger or reconciliation). The gathered messages, each date message
// followed by the window's separator, the account message without it; empty when every check
// passed.
QString Validate(const CompanyContext& company, const QString& separator, const QDate& from, const QDate& to,
    const QString& accountCode, bool accountNeeded);

// The name of the account of that code; empty when there is none.
QString AccountName(const Database& db, const QString& code);

} // namespace OnLineSelection
