#pragma once

#include "db/DocumentStore.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One worker's production for a day: the machine, the shift, the stitches made, the salary
// amount and a bonus. One entry per worker, machine and date. Every write runs in one
// transaction.
class WorkerEfficiancyEntry {
public:
    int64_t SrNo = 0; // 0 until saved
    QDate Date;
    QString EmployeeCode;
    QString EmployeeName;
    QString MachineName;
    QString Shift; // "1", "2", "3" or empty
    QString Mtrs; // the number boxes as typed
    QString Amt;
    QString Bonus;
    QString Remarks;
    // The stored row as loaded or last written: an update or delete of an entry another
    // workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    // The rules in their order (ValidateRecord); the entry of its own serial does not collide.
    QStringList Rules(const Database& db) const;
    // Another entry of the worker holds this machine and date (the entry of `except` aside).
    bool Collides(const Database& db, int64_t except) const;

    // Writes a new row under the next serial, drawn inside the write; answers the serial.
    int64_t SaveNew(const Database& db);
    // Writes the stored row of the serial again; RecordChangedError when it changed or is gone.
    void Rewrite(const Database& db, int64_t srNo);
    static void Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});

    static std::optional<WorkerEfficiancyEntry> Load(const Database& db, int64_t srNo);
    static std::vector<int64_t> Serials(const Database& db);
    static bool Exists(const Database& db, int64_t srNo);

    static const QString DeletedMessage; // "This Record Has Been Deleted / Does Not Exists..."
    static const QString Shifts[3];

private:
    DocumentStore::Writes Writes() const;
};
