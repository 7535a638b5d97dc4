#pragma once

#include "db/DocumentStamp.h"
#include "platform/Database.h"
#include "platform/SqlFunctions.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct CompanyContext;

// A challan of goods sent to a job worker: one line per job-work lot (the lot number the house
// gives the goods, item, pieces, job type and rate). Sending a lot number again adds to that
// lot. What the job worker's receipts took back of a lot stays sent to him: a delete of a
// challan naming a received lot is refused, an update only when it would leave less sent than
// received. Writes run inside the caller's one transaction.
class JobworkSendChallan {
public:
    static const QString Title; // "Sent To Jobwork Entry": save, update, delete and the finder
    static const QString LineTitle; // "Send To Jobwork Entry": a line's Enter
    static const QString Received; // why a received lot's challan stays
    // A number no longer than its effective form.
    static constexpr int NumberLength = SqlFunctions::EffectiveLength;

    // The grid's cells, in its column order after the row number.
    struct Line {
        QString Dummy, LotNo, ItemCode, ItemName, Pics, JobTypeCode, JobType, Rate, Remarks;
    };

    QString SrNo; // "" while a new challan is entered
    QString ChallanNo;
    QDate ChallanDate;
    QString JobworkCode, JobworkName;
    QString Remarks;
    QString TotalPcs; // as typed into "Total Pcs orTaka:"
    bool SingleLot = true;
    bool PrintTakaNo = false, PrintDesignNo = false;
    std::vector<Line> Lines;
    // The stored rows as loaded or last written: an update or delete of a challan another
    // workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    // The line rules, each with "  Row No. = " and its row: pieces, lot number, item, job type.
    QStringList GridMessages() const;
    // The header's rules: the job worker, then the challan number unique but for this challan.
    QStringList HeaderMessages(const Database& db) const;
    // A new challan: the line rules, else the header's. A stored one (its update): the line rules
    // and the header's together, in one list; then UpdateGuard.
    QStringList CheckRules(const Database& db) const;

    // A stored challan rewritten as this one: the lock message with the line for each lot whose
    // pieces sent to a job worker would fall below the grey pieces his receipts took back. A
    // lot removed or changed counts under the stored line's row.
    QStringList UpdateGuard(const Database& db) const;
    // The challan deleted: "" or the lock message (a line's lot on any job work receipt).
    static QString DeleteGuard(const Database& db, int64_t srNo);
    // Whether a receipt names one of the lot numbers (the job worker stays chosen).
    static bool AnyReceived(const Database& db, const QStringList& lotNos);

    // The pieces sent to a job worker under a lot, leaving out a challan; the grey pieces his
    // receipts took back of it, leaving out a receipt. Whole ten-thousandths; the balance of
    // qry_BalGreyMtrs is the one less the other.
    static __int128 Sent(const Database& db, int64_t jobworker, const QString& lotNo,
        std::optional<int64_t> exceptChallan = std::nullopt);
    static __int128 ReceivedGrey(const Database& db, int64_t jobworker, const QString& lotNo,
        std::optional<int64_t> exceptReceipt = std::nullopt);

    // What New proposes from the latest challan (highest serial): the number after its number,
    // its lots type and print flags; nullopt while there is none.
    struct Proposal {
        QString ChallanNo;
        bool SingleLot = true;
        bool PrintTakaNo = false, PrintDesignNo = false;
    };
    static std::optional<Proposal> Proposed(const Database& db);

    // The pieces column's total, "#0.00".
    QString TotalPieces() const;
    // A pieces or rate cell as stored and shown, "#0"; "0" for an empty or other text.
    static QString WholeCell(const QString& text);

    // The picture file name of an item ("" without one).
    static QString ItemImageName(const Database& db, const QString& itemCode);

    // The printed challan: its report file, the field its serial range selects on and its
    // formulas in slot order (letterhead, "For" line, the sale unit words).
    static const QString PrintReport;
    static const QString PrintSerialField;
    static QStringList PrintFormulas(const CompanyContext& company, const QString& companyName);

    // Draws the serial (the highest stored plus one) and stores the challan; answers the serial.
    int64_t WriteNew(const Database& db);
    // Rewrites the stored challan under its serial, lines numbered 1..n; one deleted or changed
    // meanwhile throws RecordChangedError.
    void WriteUpdate(const Database& db, int64_t srNo);
    static void WriteDelete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});

    static std::optional<JobworkSendChallan> Load(const Database& db, int64_t srNo);
    static std::vector<Value> Serials(const Database& db);
    static bool Exists(const Database& db, int64_t srNo);
    std::optional<int64_t> StoredSerial() const;

private:
    void WriteRows(const Database& db, int64_t srNo) const;
};
