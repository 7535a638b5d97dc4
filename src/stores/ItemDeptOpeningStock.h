#pragma once

#include "db/DocumentStamp.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// How much of an item a department held at given dates: one entry per pair of item and
// department (a row of tbl_ItemDeptWiseOpBalMan) over dated opening quantities with remarks (rows
// of tbl_ItemDeptWiseOpBalTrn), one line per date. Codes and quantities hold the texts of the
// entry's boxes and grid; numbers are read from them by their leading numeric value. Every write
// runs in one transaction, so an entry is there whole or not at all.
class ItemDeptOpeningStock {
public:
    static const QString Title; // "Item Department-Wise Opening Balance": the title of the boxes
    // An opening date outside the company's year: "Opening Date Out Of Range...".
    static const QString DateOutOfRange;

    struct Line {
        QString RowNo; // as the grid numbers it
        QDate OpDt; // invalid for the empty line of a fresh grid
        QString OpQty; // "#0.000" as the grid shows it, with any further digit stored
        QString Remarks;
    };

    int64_t SrNo = 0; // 0 until saved
    QString ItemCode, ItemName; // the name is empty when the item is gone from the master
    QString DeptCode, DeptName; // likewise the department
    std::vector<Line> Lines;
    // The stored header and lines as loaded or last written: an update or delete of an entry another
    // workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    // The line rules of the panel: a quantity below 0 is refused, and so is `date` once for each
    // line already holding it.
    static QStringList LineMessages(
        const std::vector<Line>& lines, const QDate& date, const QString& qty = {});
    // "Opening Qty Cannot Be Negative..." for a quantity below 0, else "".
    static QString QtyRefusal(const QString& qty);
    // The entry's rules in their order (ValidateRecord), a line's quantity below 0 and, with the
    // company's year given, a line dated outside it last; the pair of item and department is
    // looked up among the other entries, so an entry never collides with itself.
    QStringList Rules(const Database& db, const QDate& yearFrom = {}, const QDate& yearTo = {}) const;

    // Writes a new entry under the next serial, drawn inside the write; answers the serial.
    int64_t SaveNew(const Database& db);
    // Replaces the stored entry of the serial with this one.
    void Rewrite(const Database& db, int64_t srNo);
    static void Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});

    // The stored entry with its lines ordered by date; an item or department gone from its
    // master keeps its code and shows an empty name.
    static std::optional<ItemDeptOpeningStock> Load(const Database& db, int64_t srNo);
    static std::vector<int64_t> Serials(const Database& db);
    static bool Exists(const Database& db, int64_t srNo);
    // The highest serial plus 1; 1 for the first entry.
    static int64_t NextSerial(const Database& db);

private:
    void Write(const Database& db, int64_t srNo) const;
};
