#pragma once

#include "platform/Database.h"

#include <QString>
#include <vector>

class StoredRows;

// The totals of job-work lots as qry_JobworkLotTotals gives them (per lot and job worker: sent,
// grey and finished received, balance), worked out for the lots a report's rows hold: a few lots
// one by one through the lot indexes, so that a report of one job worker reads no other's lines;
// past that, every send and receipt line read once in lot order.
class JobworkLotTotals {
public:
    struct Lot {
        Value Sent, RecdGrey, RecdFnsh, Bal;
    };

    // oneByOne: up to how many lots are worked out one by one.
    explicit JobworkLotTotals(const Database& db, int oneByOne = 2000);

    // The totals of each row's lot of its job worker (lot number and job worker in the given
    // columns); nullptr where there are none (a NULL lot number, a lot never sent to him). Lot
    // numbers match without regard to ASCII case, job workers as IS does. The answers stay valid
    // until the next ForRows.
    std::vector<const Lot*> ForRows(const StoredRows& rows, int lotColumn, int jobworkerColumn);

    // Equal as the report compares them: NULL with NULL, numbers by value, texts without regard
    // to ASCII case (the columns' NOCASE).
    static bool Same(const Value& a, const Value& b);

private:
    struct Slot {
        int Row; // a row holding the lot
        bool Sent = false;
        Lot Totals;
    };
    Database db_;
    int oneByOne_;
    std::vector<Slot> slots_;
};
