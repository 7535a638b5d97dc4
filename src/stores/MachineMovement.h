#pragma once

#include "db/DocumentStamp.h"
#include "db/DocumentStore.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One item handed out to a machine or coming back from one: the date, the machine number as
// typed, the item, the pieces, the quantity (the item's weight) and remarks. Issues and returns
// are two tables of the same shape, not linked to each other; the kind names the table. Pieces
// and quantity hold the texts of the entry's boxes; numbers are read from them by their leading
// numeric value. Every write runs in one transaction.
class MachineMovement {
public:
    enum class Kind { Issue, Return };
    // tbl_ItemIssueMachine or tbl_ItemReturnMachine.
    static QString Table(Kind kind);

    explicit MachineMovement(Kind kind = Kind::Issue)
        : Direction(kind)
    {
    }

    Kind Direction;
    int64_t SrNo = 0; // 0 until saved
    QDate Date;
    QString MachineNo;
    QString ItemCode;
    QString ItemName; // empty when the item is gone from the master
    QString Pcs; // as the boxes show them ("4", "2.500")
    QString Qty;
    QString Remarks;
    // The stored row as loaded or last written: an update or delete of a movement another
    // workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    // The rules in their order (ValidateRecord): empty texts only, so a typed 0 passes.
    QStringList Rules() const;

    // Writes a new row under the next serial, drawn inside the write; answers the serial.
    int64_t SaveNew(const Database& db);
    // Replaces the stored row of the serial with this one; RecordChangedError when it changed or is gone.
    void Rewrite(const Database& db, int64_t srNo);
    static void Delete(const Database& db, Kind kind, int64_t srNo, const DocumentStamp& loaded = {});
    // The stamp of a stored row as it stands.
    static DocumentStamp Stamp(const Database& db, Kind kind, int64_t srNo);

    // The stored row, pieces shown "#0" and quantity "#0.000"; a row whose item left the master
    // keeps its code and shows an empty name.
    static std::optional<MachineMovement> Load(const Database& db, Kind kind, int64_t srNo);
    static std::vector<int64_t> Serials(const Database& db, Kind kind);
    // The highest serial plus 1; 1 for the first row.
    static int64_t NextSerial(const Database& db, Kind kind);

private:
    static DocumentStore Store(Kind kind);
    void Write(const Database& db, int64_t srNo) const;
};
