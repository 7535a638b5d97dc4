#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <optional>

// Writes the lot register's report table tbl_TempDygIIFmt1LotRegister of a connection from one
// of the two register queries: one row per query row, in lot, palti and dispatch order. A round
// (the rows of one lot and palti of one party) carries its inward, dispatch header, job, grey and return
// columns and its balance and shortage on its first row only; the invoice, pieces, the lot and
// the inward challan on every row. The lot register report, the lot issue and receive register
// and the year end's pending lots all fill it so. The caller holds the table's in-use flag and
// the transaction.
class LotRegisterFill {
public:
    static const QString RegisterQuery; // qry_DygIIFmt1LotRegisterReport
    static const QString IssueReceiveQuery; // qry_LotIssueReceiveRegisterReport
    static const QString Table; // tbl_TempDygIIFmt1LotRegister
    static const QString InUseColumn; // TempDygIIFmt1LotRegister

    // What the choice box holds.
    enum class Choice { Party, PartyGroup, LotNo, DesignNo };
    // Which rounds: Pending (nothing dispatched, or less than came in), Cleared (as much as came
    // in, or more), Both.
    enum class Rounds { Pending, Cleared, Both };

    struct Options {
        QString Query = RegisterQuery;
        Choice ChoiceKind = Choice::Party;
        QString ChoiceText; // "" = every party, group, lot or design number
        // The palti of the chosen lot or design number; empty = every round. Party and group
        // choices take none.
        std::optional<int> Palti;
        Rounds State = Rounds::Pending;
        QDate From, To; // inward challan dates, both included
    };

    // The palti box's text as a round number: empty text is every round (nullopt in `palti`);
    // false when the text is not a whole number.
    static bool ReadPalti(const QString& text, std::optional<int>& palti);

    // Empties the table and writes the query's rows as the options choose them; answers the
    // rows written. DbError when the query cannot run or a row cannot be written; the caller's
    // transaction then takes everything back.
    static int Run(const Database& db, const Options& options);

    // The selection the table is written from (for a look at what the report lists).
    static Statement Select(const Database& db, const Options& options);
};
