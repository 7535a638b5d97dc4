#pragma once

#include "common/ChosenNames.h"
#include "platform/Database.h"
#include "platform/Money.h"
#include "platform/Recordset.h"
#include "report/ReportData.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The one builder of a connection's ledger report table tbl_TempLedger: the ledger rows of the
// chosen accounts in the period, each account's opening balance at the From date on every line,
// a running balance, optional weekday names and voucher details, then the clean-up of the
// placeholder lines. The rows are read once in their order and written with one reused statement.
// The caller holds the table's in-use flag and the transaction.
class LedgerBuild {
public:
    static const QString Table; // tbl_TempLedger
    static const QString InUseColumn; // TempLedgerInUse
    static const QString Query; // qry_FillTblTempLedger
    static const QString JournalEntry; // "...JOURNAL ENTRY..."
    static const QString NoTransactions; // "...NO TRANSACTIONS..."
    static const QString BroughtForward; // "Balance Brought Forward...      "
    static constexpr int64_t CashAccount = 1;

    enum class Accounts {
        All,
        Chosen, // the names of Options::Names
        One, // the code of Options::Code
        Cash, // account 1
    };
    // What the lines are for: each report that reads the table writes it its own way. The bank
    // book keeps the placeholder line of an account whose movements lie on one side only. The
    // editing-entry grid's lines carry no day, their balance's side in DrCr ("Dr", "Cr" or ""),
    // the bill number without its printed lead and the voucher details always. The date-wise
    // balance's lines carry the weekday name alone, the opening balance as a plain number in the
    // brought-forward text, no invoice number, the voucher details always, and no placeholder line.
    enum class Variant { Report, Bank, Editing, DateWise };

    struct Options {
        Accounts Which = Accounts::All;
        ChosenNames Names;
        int64_t Code = 0;
        // Document types the period's lines are taken from; empty for every type.
        QStringList Types;
        QDate From, To;
        bool PrintDays = true; // ", Thursday" into Day
        bool BookDetails = true; // narration, voucher, cheque and invoice numbers
        Variant Kind = Variant::Report;
    };

    // What a build of one account worked out on the way: its balance at From, the sums of its
    // lines' debits and credits, and the balance after its last line.
    struct Figures {
        Money Opening;
        Money Debit, Credit;
        Money Closing;
    };

    // Empties the table and writes the lines; answers the lines left after the clean-up. Chosen
    // accounts without a ticked name write nothing. `figures`, when given, receives the figures
    // of a build of one account.
    static int Run(const Database& db, const Options& options, Figures* figures = nullptr);

    // Writes the two-sided book tbl_TempTFormatLedger from the built ledger: one row per ledger
    // line numbered by RowNo, the k-th debit line (in ledger order) on the left of row k and the
    // k-th credit line on the right. Answers the rows.
    static int Filltbl_TempTFormatLedger(const Database& db);

    // One account's lines of the period as the editing-entry grid shows them (its columns and
    // their order, placeholder lines left out), read straight from the ledger with their running
    // balance and its side instead of through the table; `figures` gets the period's figures.
    // Nothing when SQLite would sort the lines rather than read them in the order of the
    // account's index, since the balances follow the order the lines are read in.
    static std::optional<Recordset> EditingLines(
        const Database& db, int64_t code, const QDate& from, const QDate& to, Figures* figures);
    // A stretch of those lines: `count` of them (every one when below 0) from the `skip`-th on of
    // those dated `start` or later up to `to`, their running balance carried on from `before`, the
    // balance before the first of them; `figures` gets their sums, `before` as the opening. A long
    // ledger is read so a page at a time, starting where the page's first line's date does.
    // Nothing when SQLite would sort the lines rather than read them in the order of the index.
    static std::optional<Recordset> EditingLinesPart(const Database& db, int64_t code, const Value& start,
        const QDate& to, int skip, int count, Money before, Figures* figures = nullptr);
    // The lines of one document (its type and serial) among one account's editing lines, in their
    // columns, as a drill-down asks whether the line it opens still stands as shown; their running
    // balance and its side count from 0.
    static Recordset EditingLinesOf(const Database& db, int64_t code, const QString& type, int64_t srNo);
    // The accounts whose lines Run would write, in the order it writes them, when the options
    // name them (the cash account, one code, or chosen names: their accounts by name, then code);
    // nothing for every account or when no account bears a chosen name.
    static std::optional<std::vector<int64_t>> NamedAccounts(const Database& db, const Options& options);
    // How a report's lines come: by account, each account's in the order Run writes them (80.rpt,
    // 81.rpt), or by account and then by date, an account's undated line first (82.rpt).
    enum class ReportOrder { Lines, DateFirst };
    // The lines Run writes for the ledger report (Variant::Report) of those accounts, as rows of
    // the table's columns in its order, read straight from the ledger of the company database at
    // `databasePath` as they are asked for, each cursor on a read-only connection of its own.
    // The ledger is read a few thousand lines at a time, so that no read holds the database
    // between them.
    static ReportRowStream ReportLines(const QString& databasePath, const Options& options,
        std::vector<int64_t> codes, ReportOrder order = ReportOrder::Lines);
    // The same for every account (Accounts::All): the accounts the ledger holds lines of, those
    // of no account and of codes the master lacks among them, found as the cursor opens.
    static ReportRowStream EveryAccountsReportLines(
        const QString& databasePath, const Options& options, ReportOrder order = ReportOrder::Lines);
    // The report lines of the accounts the options choose, every account's or the named ones';
    // nothing when they name no account.
    static std::optional<ReportRowStream> ReportStream(
        const Database& db, const QString& databasePath, const Options& options, ReportOrder order);
    // An account's balance at the start of a date: its opening balance plus the debits less the
    // credits of its ledger rows dated before it, placeholder rows aside.
    static Money OpeningBalance(const Database& db, int64_t code, const QDate& date);

private:
    static ReportRowStream LinesStream(const QString& databasePath, const Options& options,
        std::optional<std::vector<int64_t>> codes, ReportOrder order, bool oneAccount);
};
