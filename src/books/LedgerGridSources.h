#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// Where the editing-entry ledger grid (frmOnlineReport) takes its account and period from, by the
// report kind it was opened with: the editing-entry selection window ("OnLineLedger", also for
// any kind without a source of its own) or the balance-sheet preview ("BalanceToLedger"). Each
// window that opens the grid registers its source, so the grid links none of them.
struct LedgerGridAccount {
    int64_t Code = 0;
    QString Name;
    QDate From, To;
};

struct LedgerGridSource {
    QString Key; // the ReportKind
    // The account and period as the opener's controls hold them now; nullopt when its window
    // is gone (the grid then keeps its last account).
    std::function<std::optional<LedgerGridAccount>()> Read;
    // Run after the grid has closed (none: nothing more).
    std::function<void()> Closed;
};

namespace LedgerGridSources {

const QString OnLineLedger = QStringLiteral("OnLineLedger");
const QString BalanceToLedger = QStringLiteral("BalanceToLedger");

// A source registered again under the same key replaces the first.
void Register(const LedgerGridSource& source);
// The source of that kind, else the selection window's; nullptr when neither is registered.
const LedgerGridSource* Find(const QString& kind);
void Clear();

} // namespace LedgerGridSources
