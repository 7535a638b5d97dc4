#pragma once

#include "db/DocumentStamp.h"
#include "db/DocumentStore.h"
#include "db/KeptRows.h"
#include "platform/Database.h"
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

// The bills a party still had pending when the books were opened: one document per party and
// book (job-work "OpSales", purchase "OpPurchase", general purchase "OpGenPur"), serials counted
// per book. The lines hold the texts of the entry's grid cells; dates are read with the short
// date format and amounts by their numeric value as they are written. Every write runs in one
// transaction that draws the serial and checks the bill numbers and the party again.
class OpeningBills {
public:
    static const QString Title; // "Opening Bill Wise Pending Entry"

    // The book a menu item opens: the window's caption and the stored Type.
    struct Book {
        QString Caption;
        QString Type;
    };
    // "Sales", "Purchase" or "GenPur"; anything else is no book (empty caption and type).
    static Book BookOf(const QString& openingBillBook);

    struct Line {
        QString AgentCode; // "" or "0" when no agent was chosen
        QString AgentName;
        QString BillNo;
        QString BillDate, DueDate;
        QString BillAmt;
        QString RecPayDate;
        QString RecPayAmt;
        QString Remarks;
    };

    int64_t SrNo = 0; // 0 until saved
    QString Type;
    QString PartyCode;
    QString PartyName;
    QString Remarks;
    std::vector<Line> Lines;
    // The stored header and lines as loaded or last written: an update or delete of a document
    // another workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    // The rules of line `index` (0-based) in their order, without the line's number. A line of a
    // bill number an earlier line already has and without a bill amount is a further receipt of
    // that bill: the bill's balance is judged on its first line, over all its lines.
    QStringList LineMessages(size_t index) const;
    // The bill number rules of the current line: stored on a line of another document of any
    // book, or on another line of this grid that names an agent.
    QStringList BillNoMessages(const Database& db, size_t current) const;
    // Every line's messages, each followed by "  Row No. = " and its number, then the current
    // line's bill number messages.
    QStringList GridMessages(const Database& db, size_t current) const;
    // The document's rules (ValidateRecord); an update may not rename or remove a bill that
    // receipts or payments were recorded against.
    QStringList HeaderMessages(const Database& db) const;

    // Sums of the lines' bill amounts and received or paid amounts.
    Money TotalBillAmt() const;
    Money TotalRecPayAmt() const;

    // What another workstation may have stored since the rules were checked: the party's
    // document in the book, the current line's bill number. Checked again inside every write.
    struct Refused : std::runtime_error {
        explicit Refused(const QStringList& messages);
        QStringList Messages;
    };

    // Writes a new document under the book's next serial, drawn inside the write; answers it.
    int64_t SaveNew(const Database& db, size_t current = 0);
    // Writes the document again under its serial. The cleared marks of the bill numbers it
    // writes again are kept: vouchers and the marking of outstanding bills set them; one set by
    // the vouchers then follows the bill's new balance.
    void Rewrite(const Database& db, int64_t srNo, size_t current = 0);
    // Deletes a stored document. One with a bill that receipts or payments were recorded against
    // is refused (Refused, DeleteMessages): they would be left naming no bill; so is one that any
    // other row declared to name it by its serial names (References).
    static void Delete(
        const Database& db, const QString& type, int64_t srNo, const DocumentStamp& loaded = {});
    static QStringList DeleteMessages(const Database& db, const QString& type, int64_t srNo);

    static std::optional<OpeningBills> Load(const Database& db, const QString& type, int64_t srNo);
    static std::vector<int64_t> Serials(const Database& db, const QString& type);
    // The serial of the party's document in the book.
    static std::optional<int64_t> SerialOfParty(
        const Database& db, const QString& type, const QString& partyCode);
    static int64_t NextSerial(const Database& db, const QString& type);

private:
    bool IsFurtherReceipt(size_t index) const;
    bool PartyTaken(const Database& db) const;
    bool BillNoStored(const Database& db, size_t current) const;
    void CheckUnderWrite(const Database& db, size_t current) const;
    // A stored bill number with receipts or payments recorded against it that the lines no
    // longer hold: refused, one message each.
    QStringList SettledBillMessages(const Database& db) const;
    // The stored lines an update replaces, as shown and as stored.
    struct KeptLines {
        std::vector<Line> Lines;
        KeptRows Rows;
    };
    // The header and the lines; with `kept`, a line as one of them was shown goes back as stored.
    void WriteHeaderAndLines(const Database& db, int64_t srNo, const KeptLines* kept = nullptr) const;
    // The header and lines, inside the caller's transaction.
    static void DeleteRows(const Database& db, const QString& type, int64_t srNo);
    static DocumentStamp Stamp(const Database& db, const QString& type, int64_t srNo);
    // Where the entries of a type are stored: the header and the bills.
    static DocumentStore Store(const QString& type);
    // Its writes, with the checks a save or an update of the bill of `current` makes under the lock.
    DocumentStore::Writes Writes(size_t current) const;
    // An update's rows written again, the bills' cleared marks kept.
    void ReplaceRows(const Database& db, int64_t srNo) const;
};
