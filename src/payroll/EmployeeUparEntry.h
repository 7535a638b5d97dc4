#pragma once

#include "db/DocumentStore.h"
#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One advance ("upar") paid to an employee or returned by one: the date, the employee, exactly
// one of the two amounts and remarks. Every write runs in one transaction.
class EmployeeUparEntry {
public:
    int64_t SrNo = 0; // 0 until saved
    QDate UparDt;
    QString EmployeeCode;
    QString EmployeeName;
    QString PaidAmt; // the amount boxes as typed
    QString RecdAmt;
    QString Remarks;
    // The stored row as loaded or last written: an update or delete of an entry another
    // workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    // The rules in their order (ValidateRecord), the date within the financial year.
    QStringList Rules(const QDate& yearFrom, const QDate& yearTo) const;

    // Writes a new row under the next serial, drawn inside the write; answers the serial.
    int64_t SaveNew(const Database& db);
    // Rewrites the stored row of the serial; RecordChangedError when it changed or is gone.
    void Rewrite(const Database& db, int64_t srNo);
    static void Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});

    static std::optional<EmployeeUparEntry> Load(const Database& db, int64_t srNo);
    static std::vector<int64_t> Serials(const Database& db);
    static bool Exists(const Database& db, int64_t srNo);
    static QString EmployeeNameOf(const Database& db, const QString& code);

    // The employee's opening advance plus every payment less every return, whatever the date.
    static Money GetBalanceUpar(const Database& db, const QString& employeeCode);
    // What the employee's entries pay less what they return, the entry `exceptSrNo` left out.
    static Money Movements(const Database& db, int64_t employeeCode, int64_t exceptSrNo = 0);
    // An advance balance never goes below 0, so that the year end never carries one below 0
    // into the opening advance, which the employee master refuses. The rules, with this entry
    // written in place of its stored self: a return above the balance, and an update that moves
    // a payment away from an employee who has returned it.
    QStringList BalanceRules(const Database& db) const;
    // Deleting a payment the employee has returned since leaves the balance below 0.
    static QStringList DeleteRules(const Database& db, int64_t srNo);
    // The amount the voucher puts in words: the paid amount, or the returned one of a return.
    Money VoucherAmount() const;

    static const QString DeletedMessage; // "This Record Has Been Deleted / Does Not Exists..."
    static const QString ReturnAboveBalance; // "Returned Amount Cannot Be More Than Balance Upar..."
    static const QString BalanceBelowZero; // "Balance Upar Cannot Go Below 0..."

private:
    void Write(const Database& db, int64_t srNo) const;
    DocumentStore::Writes Writes() const;
};
