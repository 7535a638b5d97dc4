#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

class StoredRows;

// Writes the connection's report table tbl_TempOutstandingLotsWithJobwork from
// qry_OutstandingLotsWithJobwork: the rows the options choose, in the chosen order, numbered from
// 1. The rows of one send challan's job-work lot that follow each other form a group; only its
// first row carries the lot's totals (and, for a lot with a number, the shortage of a lot fully
// back). The caller holds the transaction.
class OutstandingLotsFill {
public:
    static const QString Query; // qry_OutstandingLotsWithJobwork
    static const QString Lines; // its rows without the lot totals
    static const QString LineCodes; // those rows with the masters' codes in place of their names
    static const QString Table; // tbl_TempOutstandingLotsWithJobwork

    enum class DateBasis { Sent, Received };
    enum class Sorting { DateWise, JobworkWise, OurLotWise, JobworkLotWise };
    enum class Lots { Pending, Cleared, Both };
    // What a particular list narrows by: the query column each names.
    enum class Particular { Jobwork, SentChallanNo, ItemName, OurLotNo, JobworkLotNo, JobType };
    static QString ColumnOf(Particular particular);

    struct Options {
        DateBasis Basis = DateBasis::Sent;
        Sorting Order = Sorting::JobworkWise;
        Lots State = Lots::Pending;
        Particular First = Particular::Jobwork;
        QString FirstValue; // "" = no narrowing; the second narrows only with a first
        Particular Second = Particular::ItemName;
        QString SecondValue;
        QDate From, To; // both included
    };

    // Empties the table and writes the chosen rows; answers the rows written. DbError when a
    // row cannot be written: the caller's transaction takes everything back.
    static int Run(const Database& db, const Options& options);

    // The rows of LineCodes whose date of `basis` lies from..to, in its order, with `columns` (a
    // column it lacks is NULL, a name of TakeNames its master's): each table read in one pass and
    // the rows joined here, pointing at the tables' rows. False when a serial, code or lot is of a
    // kind whose matching is left to SQLite.
    static bool JoinLineCodes(const Database& db, DateBasis basis, const QDate& from, const QDate& to,
        const QStringList& columns, StoredRows& rows);

    // Writes the masters' names among `columns` (JobworkName and the others beside their codes)
    // from one read of each master, as the lines query's LEFT JOINs give them: NULL for a code not
    // in its master. False (some names unwritten) for a code or master code that is not a whole
    // number, whose matching is left to SQLite.
    static bool TakeNames(const Database& db, StoredRows& rows, const QStringList& columns);
    // Whether a column is such a name.
    static bool IsName(const QString& column);

    // The values a particular list offers: the column's distinct values in the query, in order,
    // empty ones left out.
    static QStringList ParticularList(const Database& db, Particular particular);

    // Formula 1's text, built back to front: "(value1) (value2) (From d1 to d2) (JobworkWise)
    // (SentDate) (Pending)", dates in the short date form.
    static QString SubHeader(const Options& options);

    enum class ReportType { Detailed, SummaryChallan, SummaryJobwork };
    // "161.rpt" to "169.rpt" by order and type; the job-worker summary is the job-worker
    // order's (another order never offers it).
    static QString ReportFile(Sorting order, ReportType type);
};
