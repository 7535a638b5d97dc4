#pragma once

#include "platform/Database.h"

#include <QHash>
#include <QString>

// The totals of job-work lots as qry_JobworkLotTotals gives them (per lot and job worker: sent,
// grey and finished received, balance), worked out as they are asked for: a few lots one by one
// through the lot indexes, so that a report of one job worker reads no other's lines; past that,
// every lot at once.
class JobworkLotTotals {
public:
    struct Lot {
        Value Sent, RecdGrey, RecdFnsh, Bal;
    };

    // A lot number folded as NOCASE folds it, and a job worker (IS: NULL matches NULL only).
    struct Key {
        QString Lot;
        int64_t Jobworker = 0;
        bool NoJobworker = false;
        bool operator==(const Key& o) const
        {
            return Jobworker == o.Jobworker && NoJobworker == o.NoJobworker && Lot == o.Lot;
        }
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.Lot, key.Jobworker, key.NoJobworker);
        }
    };

    // oneByOne: how many lots are worked out one by one before every lot is read at once.
    explicit JobworkLotTotals(const Database& db, int oneByOne = 2000);

    // The totals of the lot of the job worker; nullptr when it has none (a NULL lot number).
    // Lot numbers match without regard to case, job workers as IS does.
    const Lot* Find(const Value& lot, const Value& jobworker);

    // Equal as the report compares them: NULL with NULL, numbers by value, texts without regard
    // to ASCII case (the columns' NOCASE).
    static bool Same(const Value& a, const Value& b);

private:
    void LoadAll();

    Database db_;
    Statement one_;
    QHash<Key, Lot> lots_;
    int oneByOne_;
    int askedOneByOne_ = 0;
    bool all_ = false;
};
