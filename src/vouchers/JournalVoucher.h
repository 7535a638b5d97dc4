#pragma once

#include "db/DocumentStamp.h"
#include "db/DocumentStore.h"
#include "db/LedgerRows.h"
#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A journal voucher: one main account on one side against any number of line accounts on the
// other. Stored as a header row (tbl_JournalMan), one row per line (tbl_JournalTrn) and two
// "JOU" ledger rows per line, all under one serial. Every write takes the caller's transaction
// (or makes its own), so a voucher is there whole or not at all.
class JournalVoucher {
public:
    static const QString Title; // "Journal Entry": the title of its validation box

    struct Line {
        int64_t AccCode = 0; // 0: no account chosen
        QString AccName; // as shown; empty when the account is gone
        QString BVNo;
        QString Discr;
        Money Damt;
        Money Camt;

        bool HasAccount() const { return AccCode != 0; }
        // Nothing chosen and nothing to post: the empty line "Add Another Record...?" leaves.
        bool IsEmpty() const { return !HasAccount() && Damt.IsZero() && Camt.IsZero(); }
    };

    // The side the main account's amount is on, which decides the lines' amount column.
    enum class Side { Debit, Credit, Both, None };

    int64_t SrNo = 0; // 0 until saved
    QDate Date;
    int64_t MainCode = 0;
    QString MainName;
    Money DbAmts;
    Money CrAmts;
    QString Discr; // the remarks
    std::vector<Line> Lines;
    // The stored header, lines and JOU rows as loaded or last written: an update or delete of a
    // voucher another workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    Side MainSide() const;
    // The window's totals: the lines' column plus the main account's amount, exact.
    Money DebitTotal() const;
    Money CreditTotal() const;

    // An empty last line is not part of the voucher.
    void DropTrailingEmptyLine();
    // The failed rules' messages in the window's order; the voucher is written only when there
    // are none. `from` and `to` are the company's financial year.
    QStringList Rules(const QDate& from, const QDate& to) const;

    // The ledger rows of the voucher under a serial: every line's row, then every main row.
    std::vector<LedgerRows::Row> Posting(int64_t srNo) const;

    // Writes a new voucher under the next serial, drawn inside the write; answers the serial.
    int64_t SaveNew(const Database& db);
    // Replaces the stored voucher of the serial: its JOU rows (reconciliation marks of unchanged
    // rows kept), its header and its lines.
    void Rewrite(const Database& db, int64_t srNo);
    static void Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});

    // The stored voucher, its lines in RowNo order; a line whose account is gone keeps its code.
    static std::optional<JournalVoucher> Load(const Database& db, int64_t srNo);
    // The serials of the stored vouchers, in order (the header list the window walks).
    static std::vector<int64_t> Serials(const Database& db);
    static bool Exists(const Database& db, int64_t srNo);
    // The highest serial of a header or of JOU ledger rows, plus 1; 1 for the first voucher.
    static int64_t NextSerial(const Database& db);
    // An account's name, or "" when there is no such account.
    static QString AccountName(const Database& db, int64_t code);

private:
    void WriteHeaderAndLines(const Database& db, int64_t srNo) const;
    DocumentStore::Writes Writes() const;
    static DocumentStamp Stamp(const Database& db, int64_t srNo);
};
