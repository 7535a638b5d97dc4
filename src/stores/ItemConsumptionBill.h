#pragma once

#include "db/DocumentStamp.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// An item consumption bill: a header (serial, bill number, date, remarks) over lines that each
// name a party's challan, an item, the party, a cut, the pieces and the quantity. Stored as one
// row of tbl_ItemConsumptionMan and one row of tbl_ItemConsumptionTrn per line. The lines hold
// the texts of the entry's grid cells; numbers are read from them by their leading numeric value.
// Every write runs in one transaction, so a bill is there whole or not at all.
class ItemConsumptionBill {
public:
    static const QString Title; // "Invoice Entry": the title of the entry's boxes

    struct Line {
        QString PartyChallanNo;
        QString PartyChallanDate; // as typed: a date in the short date form, or nothing
        QString ItemCode, ItemName; // the name is empty when the item is gone from the master
        QString PartyCode, PartyName;
        QString Cut, Pics, Qty;
        QString Remarks;
    };

    int64_t SrNo = 0; // 0 until saved
    QString ChallanNo;
    QDate InvoiceDate;
    QString Remarks;
    std::vector<Line> Lines;
    // The stored header and lines as loaded or last written: an update or delete of a bill another
    // workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    // The rules of one line in their order (ValidateGrid), without the line's number.
    static QStringList LineMessages(const Line& line);
    // Every line's messages, each followed by "  Row No. = " and the line's number.
    QStringList GridMessages() const;
    // The header's rules (ValidateRecord); `from` and `to` are the company's financial year.
    QStringList HeaderMessages(const QDate& from, const QDate& to) const;
    // The lines' rules, and the header's only once the lines pass: what Save and Update check.
    QStringList Rules(const QDate& from, const QDate& to) const;

    // Writes a new bill under the next serial, drawn inside the write; answers the serial.
    int64_t SaveNew(const Database& db);
    // Replaces the stored bill of the serial with this one, lines numbered 1..n in order.
    void Rewrite(const Database& db, int64_t srNo);
    static void Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});

    // The stored bill with its lines in line order; a line whose item or party is gone keeps
    // its code and shows an empty name. Cut and Pics are shown "#0.00" (with any further digit
    // stored), Qty as stored.
    static std::optional<ItemConsumptionBill> Load(const Database& db, int64_t srNo);
    static std::vector<int64_t> Serials(const Database& db);
    // The lowest serial of the bills numbered so (without regard to case).
    static std::optional<int64_t> FindByNumber(const Database& db, const QString& number);
    // The number after the latest serial's bill number; "" when there is no bill.
    static QString ProposedNumber(const Database& db);
    // The highest serial plus 1; 1 for the first bill.
    static int64_t NextSerial(const Database& db);

    // The quantity the entry works out: Cut x Pics as a plain number ("10", "7.0929").
    static QString Quantity(const QString& cut, const QString& pics);

private:
    void WriteHeaderAndLines(const Database& db, int64_t srNo) const;
};
