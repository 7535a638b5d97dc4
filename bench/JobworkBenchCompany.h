#pragma once

#include "platform/Database.h"

#include <QString>

// Data for the job work benchmarks: a company made from the program's own template, with
// processors, items, lots issued to them in challans and received back. A round (lot and palti)
// goes to one processor in one to three issue lines, weeks apart; one lot in five goes out for a
// second round. Four rounds in five come back: one in three of those short of two pieces, the
// rest in full, in one or two receipt lines with two taka rows each.
// Job work the same way: a job-work lot goes to one job worker in one to three send lines, four
// lots in five come back (one in three of those short of two pieces) in one or two lines.
struct JobworkBenchShape {
    int Parties = 200; // accounts 101 and up
    int Items = 50;
    int IssueLines = 100000;
    int SendLines = 100000;
    int Jobworkers = 47; // accounts 101 and up: some 500 pending lots each
};

struct JobworkBenchCounts {
    int64_t Rounds = 0, IssueLines = 0, Issues = 0, ReceiptLines = 0, Receipts = 0, TakaRows = 0;
    int64_t JobworkLots = 0, SendLines = 0, Sends = 0, JobReceiptLines = 0, JobReceipts = 0;
};

// Makes the company at `path` (a new file) in one transaction and answers a connection to it
// opened as the program opens a company.
Database MakeJobworkBenchCompany(
    const QString& path, const JobworkBenchShape& shape, JobworkBenchCounts* counts = nullptr);

// The lot number and palti of round `index` (0-based), and the processor it went to.
QString JobworkBenchLotNo(int64_t round, int64_t rounds);
int JobworkBenchPalti(int64_t round, int64_t rounds);
int64_t JobworkBenchPartyOfRound(int64_t round, const JobworkBenchShape& shape);

// The number of job-work lot `lot` (0-based) and the job worker it went to.
QString JobworkBenchJobLotNo(int64_t lot);
int64_t JobworkBenchJobworkerOfLot(int64_t lot, const JobworkBenchShape& shape);
