#pragma once

#include "books/LedgerBuild.h"
#include "books/LedgerGridSources.h"
#include "platform/Database.h"
#include "platform/Money.h"
#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <vector>

// The editing-entry ledger of one account over a period, without its window: the grid's lines,
// the balance brought forward, the period's debits and credits and the current balance. Rows are
// chosen by the account's code, so a second account of the same name never mixes into the lines
// or their balances.
class EditingLedger {
public:
    struct Figures {
        Money BroughtForward;
        Money Debit, Credit; // the period's sums
        Money Balance; // brought forward plus debits less credits, exact
    };
    struct Result {
        Recordset Lines;
        Figures Sums;
    };

    // The whole build in one transaction: the table, the grid's lines and the figures; nothing
    // of it stays when any step fails.
    static Result Build(const Database& db, const LedgerGridAccount& account);
    // The ledger table written for the account as the grid's lines stand, for their print; the
    // caller holds the transaction.
    static void FillTable(
        const Database& db, const LedgerGridAccount& account, LedgerBuild::Figures* figures = nullptr);
    static Figures Totals(const Database& db, const LedgerGridAccount& account);
    // The grid's query on the ledger table: an account code, From and To bound in that order.
    static const QString& LinesSql();

    // The grid's columns after its fixed first one, as titled; and their widths in twips from the
    // fixed column on (0 hides a column, -1 keeps the grid's own width).
    static const QStringList& ColumnTitles();
    static const std::vector<int>& ColumnWidths();
    static QStringList MoneyColumns();

    // The lines of one document in the account's grid, as they stand now: a line the grid showed
    // still stands when one of these holds it, its running columns (RunningColumns) aside.
    static Recordset LinesOf(const Database& db, int64_t code, const QString& type, int64_t srNo);
    static const QStringList& RunningColumns();

    // The label beside a balance box: "Debit" above 0, "Credit" below, "" for 0 (or no amount).
    static QString Side(const QString& boxText);
    // The window's caption for the account, by the kind the window was opened with.
    static QString Caption(const QString& kind, const LedgerGridAccount& account);
};
