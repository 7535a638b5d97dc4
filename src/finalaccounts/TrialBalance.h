#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

// The one place where the company's trial-balance queries run and their rows land in the report
// table tbl_TempTrialBalanceUpto: the trial balance report, the final accounts and the
// editing-entry grids all read that table after running their query. A run claims the table's
// in-use flag; of two workstations building at once the second is told "Report In Use. Please
// Retry..." and gets InUse, which stops its caller. The flag is released on every path, and the
// table is replaced whole or not at all.
class TrialBalance {
public:
    static const QString Table; // tbl_TempTrialBalanceUpto
    static const QString InUseColumn; // TempTrialBalanceUpto
    static const QString FromUptoQuery; // qry_TrialBalanceFromUpto
    static const QString UptoQuery; // qry_TrialBalanceUpto
    static const QString SheetUptoQuery; // qry_TrialBalanceSheetUpto

    // One build: a saved query and its dates by parameter name.
    struct Run {
        QString Query;
        std::vector<std::pair<QString, QDate>> Dates;

        // The period From to To; OpBal carries the movements before From.
        static Run FromUpto(const QDate& from, const QDate& to);
        // From the start of the year up to the date.
        static Run Upto(const QDate& asOn);
        // The same rows, for the balance sheet.
        static Run SheetUpto(const QDate& asOn);
    };

    enum class Outcome { Filled, InUse };

    static Outcome CallQryTrialBalanceFromUpto(const Database& db, const QDate& from, const QDate& to);
    static Outcome CallQryTrialBalanceUpto(const Database& db, const QDate& asOn);
    static Outcome CallQryTrialBalanceSheetUpto(const Database& db, const QDate& asOn);

    // The claim around a build: when another holds the flag the message is shown and nothing is
    // touched. DbError when the build fails (the table as before, the flag released); a caller
    // tells a busy database as "Company Database Is Busy. Please Retry...".
    static Outcome Filltbl_TempTrialBalanceUpto(const Database& db, const Run& run);

    // Replaces the table's rows with the run's, the eleven columns as the query gives them, in
    // one INSERT ... SELECT; all or nothing (a savepoint inside a caller's transaction). For a
    // caller that holds the flag itself. Answers the rows written.
    static int Build(const Database& db, const Run& run);

    // True unless the flag holds "YES".
    static bool IsTempTrialBalanceUptoFree(const Database& db);
};
