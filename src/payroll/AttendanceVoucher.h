#pragma once

#include "db/DocumentStore.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The attendance of one date as a voucher: a serial, the date and one line per employee and
// shift with the days, rate, amount and remarks. It writes the lines the monthly sheet shows;
// at most one voucher (or sheet day) per date. Every write runs in one transaction.
class AttendanceVoucher {
public:
    // A line as the grid holds it.
    struct Line {
        QString RowNo;
        QString EmployeeCode;
        QString EmployeeName;
        QString Days;
        QString Shift;
        QString Remarks;
        QString Rate;
        QString Amt;
    };

    int64_t SrNo = 0; // 0 until saved
    QDate AttenDt;
    std::vector<Line> Lines;
    // The stored header and lines as loaded or last written: an update or delete of a voucher
    // another workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    // The voucher's rules in their order (ValidateRecord); the date is read under the write lock
    // again before anything is written.
    QStringList Rules(const Database& db) const;
    // The rules of a line before it joins `others` (the grid's lines but the one it replaces).
    static QStringList LineRules(const Line& line, const std::vector<Line>& others);

    // Writes the voucher under the next serial, drawn inside the write; answers the serial.
    int64_t SaveNew(const Database& db);
    // Writes the voucher again under its serial; RecordChangedError when it changed or is gone.
    void Rewrite(const Database& db, int64_t srNo);
    static void Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});

    static std::optional<AttendanceVoucher> Load(const Database& db, int64_t srNo);
    static std::vector<int64_t> Serials(const Database& db);
    static bool Exists(const Database& db, int64_t srNo);
    // New: the day after the latest attendance date; today when there is none.
    static QDate ProposedDate(const Database& db, const QDate& today);
    static std::optional<int64_t> SerialOfDate(const Database& db, const QDate& date);
    // Search: "dd-MM-yy" (20yy), "dd-MM-yyyy" or the short date form; nothing for other text.
    static std::optional<QDate> SearchDate(const QString& text);
    // An employee's name and daily rate ("#0.00"); nothing when there is no such employee.
    static std::optional<std::pair<QString, QString>> Employee(const Database& db, const QString& code);

private:
    void Write(const Database& db, int64_t srNo) const;
    DocumentStore::Writes Writes() const;
};
