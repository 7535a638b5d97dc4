#pragma once

#include "platform/Database.h"

#include <QString>

// The in-use flag of a temporary report table: one "YES"/"NO" column of the single row of
// tbl_TempTablesInUse. The claim is one conditional update, so of two workstations that press
// Reports at the same moment only one gets the table; the other is told it is in use. A claim
// made here is released when the object goes, whatever happened in between.
class TempTableClaim {
public:
    // DbError when the table has no such column.
    TempTableClaim(const Database& db, const QString& column);
    ~TempTableClaim();
    TempTableClaim(const TempTableClaim&) = delete;
    TempTableClaim& operator=(const TempTableClaim&) = delete;

    // True when this call turned the flag to "YES"; false when it already was.
    bool Claim();
    // Sets the flag back to "NO" (only a claim made here).
    void Release();
    bool IsClaimed() const { return claimed_; }
    const QString& Column() const { return column_; }

    // True unless the flag holds "YES".
    static bool IsFree(const Database& db, const QString& column);
    // Sets the flag to "NO" whoever claimed it (a window that shares its table releases so).
    static void Release(const Database& db, const QString& column);

    // What a refused claim is told: "Report In Use. Please Retry..." in a Retry/Cancel box titled
    // "Report"; either button stops the report.
    static const QString InUseMessage;
    static void TellInUse();

private:
    static QString CheckedColumn(const Database& db, const QString& column);

    Database db_;
    QString column_;
    bool claimed_ = false;
};
