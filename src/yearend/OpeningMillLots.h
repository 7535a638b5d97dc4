#pragma once

#include "db/DocumentStamp.h"
#include "db/DocumentStore.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

// Grey lots lying at processing mills when the books were opened: one entry per challan with its
// mill, optional weaver, item and takas. The lines hold the texts of the entry's grid cells;
// metres are read by their numeric value. A line is locked once finished goods were received
// for its mill lot number: it cannot be removed nor its mill lot number changed, and its entry
// cannot be deleted nor change its mill. Every write runs in one transaction that draws the
// serial and checks the challan and lot numbers and the lock again.
class OpeningMillLots {
public:
    static const QString Title; // "Opening Lots With Mill Master"
    static const QString LockedText; // the lock's message

    struct Line {
        QString TakaNo;
        QString TotGreyMtrs, RecGreyMtrs, RecFnshMtrs;
        QString DesignNo, OurLotNo, MillLotNo;
        QString Remarks;
    };

    int64_t SrNo = 0; // 0 until saved
    QString ChallanNo;
    QDate ChallanDate;
    QString MillCode, MillName;
    QString WeaverCode, WeaverName; // empty without a weaver
    QString ItemCode, ItemName;
    QString Remarks;
    bool SingleLot = true;
    std::vector<Line> Lines;
    // The stored header and lines as loaded or last written: an update or delete of an entry
    // another workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    // The rules of one line in their order, without the line's number.
    static QStringList LineMessages(const Line& line);
    // The lot number rules of the current line: our lot number on a line of another entry, the
    // mill lot number sent to the same mill in another entry.
    QStringList LotNoMessages(const Database& db, size_t current) const;
    // Every line's messages, each followed by "  Row No. = " and its number, then the current
    // line's lot number messages.
    QStringList GridMessages(const Database& db, size_t current) const;
    // The entry's rules (ValidateRecord).
    QStringList HeaderMessages(const Database& db) const;

    double TotalGreyMtrs() const;
    double TotalRecGreyMtrs() const;
    double TotalRecFnshMtrs() const;

    // An update of a locked entry keeps its locked lines, their mill lot numbers and its mill:
    // else "Deletion Denied..." and the lock's message.
    QStringList LockMessages(const Database& db) const;

    // Finished goods were received for this mill lot number.
    static bool IsLocked(const Database& db, const QString& millLotNo);
    // The stored entry has a locked line.
    static bool EntryLocked(const Database& db, int64_t srNo);

    // What another workstation may have stored or received since the rules were checked.
    struct Refused : std::runtime_error {
        Refused(const QString& title, const QStringList& messages);
        QString Title;
        QStringList Messages;
    };

    int64_t SaveNew(const Database& db, size_t current = 0);
    // Writes the entry again under its serial; a locked line must stay, with its mill lot number
    // and the entry's mill.
    void Rewrite(const Database& db, int64_t srNo, size_t current = 0);
    // Refused with "Deletion Denied..." while the entry is locked.
    static void Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});

    static std::optional<OpeningMillLots> Load(const Database& db, int64_t srNo);
    static std::vector<int64_t> Serials(const Database& db);
    static bool Exists(const Database& db, int64_t srNo);
    static int64_t NextSerial(const Database& db);
    // The lot option of a new entry: that of the entry with the highest serial, single without one.
    static bool NextIsSingleLot(const Database& db);

private:
    // Its writes, with the checks a save or an update of the entry of `current` makes under the lock.
    DocumentStore::Writes Writes(size_t current) const;
    bool OurLotTaken(const Database& db, size_t current) const;
    bool MillLotTaken(const Database& db, size_t current) const;
    bool ChallanTaken(const Database& db) const;
    void CheckUnderWrite(const Database& db, size_t current) const;
    void WriteHeaderAndLines(const Database& db, int64_t srNo) const;
};
