#pragma once

#include "platform/Database.h"

#include <QString>

// Data for the lot register benchmarks: a company made from the program's own template, with
// parties, items, lots received in challans of four rounds, their dispatches and taka rows.
// One lot in five comes back for a second and a third round (palti 2 and 3). Of the rounds, one
// in five has no dispatch line yet (balance NULL), one in three of the others is partly
// dispatched and the rest fully; each dispatch line has three or four takas.
struct LotBenchShape {
    int Parties = 200; // accounts 101 and up, sale-side parties
    int Items = 50;
    int Rounds = 100000; // in lines; dispatch lines are three and taka rows ten per round
    // Dispatch lines of every round; below 0 the mix above (none, two, three, four or six).
    int LinesPerRound = -1;
};

// The numbers a shape gives, for a benchmark to name what it measured.
struct LotBenchCounts {
    int64_t Rounds = 0, Lots = 0, Challans = 0, DispatchLines = 0, Dispatches = 0, TakaRows = 0;
};

// Makes the company at `path` (a new file) in one transaction of prepared statements and
// answers a connection to it opened as the program opens a company.
Database MakeLotBenchCompany(
    const QString& path, const LotBenchShape& shape, LotBenchCounts* counts = nullptr);

// Adds the shape's rows to the company database at `path` (parties, items and job types whose
// codes are taken already are kept as they are), in one transaction.
void AddLotBenchRows(const QString& path, const LotBenchShape& shape, LotBenchCounts* counts = nullptr);

// The lot number of the generator's lot `index` (0-based) and the party of a lot.
QString LotBenchLotNo(int64_t index);
int64_t LotBenchPartyOfChallan(int64_t challan, const LotBenchShape& shape);
