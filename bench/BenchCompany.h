#pragma once

#include "platform/Database.h"

#include <QString>

// Data for benchmarks: a company database made from the program's own template (its tables,
// indexes and structure steps), with accounts and posted vouchers, so that a benchmark measures
// what a user's company does.
struct BenchCompanyShape {
    int Accounts = 500; // parties 101 and up, beside the template's system accounts
    int Vouchers = 100000; // cash receipts and payments of two rows each, in date order
    int64_t BookAccount = 1; // the cash account: one side of every voucher
    // The final accounts' books (all off by default, which keeps the company above):
    // account groups of the three categories under main groups, the parties spread over them
    // (0: every party in the cash group);
    int Groups = 0;
    // journal vouchers of 2 to 6 rows over the parties and the system accounts, after the cash
    // vouchers, dated over the year;
    int Journals = 0;
    // opening balances adding up to zero (a capital account, the next code after the parties,
    // takes the difference) and a closing stock on account 4.
    bool BalancedOpenings = false;
};

// Makes the company at `path` (a new file) and answers a connection to it opened as the program
// opens a company. Every voucher is posted through the ledger's one posting function.
Database MakeBenchCompany(const QString& path, const BenchCompanyShape& shape);

// Smoke runs of the tests make a small company instead.
bool BenchSmokeRun();

// The file a benchmark program makes its company in: the one TAKABOOKS_BENCH_COMPANY names, kept
// to look into afterwards, else DATA.Zorb in `folder`.
QString BenchCompanyPath(const QString& folder);

// Makes the company at `path` (its connection `db`) the open company of the program, as opening it
// from the company list does: its year 1 April 2026 to 31 March 2027, administrator access, a
// program folder of its own in `programFolder`, and this build's report files, so that windows and
// their previews run on it.
void OpenBenchCompanyInProgram(const QString& path, const Database& db, const QString& programFolder);

// The most memory the process has held since the last ResetPeakMemory (since it started when the
// kernel cannot reset it), in megabytes: a benchmark's window is judged without the memory the
// benchmarks before it held and gave back.
double PeakMemoryMb();
void ResetPeakMemory();

// Steps the companies of the benchmarks share. The program's company template copied to `path`
// (a new file), writable.
void CopyBenchTemplate(const QString& path);
// Parties 101 and up, `count` of them named `name` and their code, in the group `group` (made
// under main group 6500 if it is not there); codes taken already are kept as they are.
void AddBenchParties(
    const Database& db, const QString& group, const QString& groupName, const QString& name, int count);
// Items 1 to `count`, "GREY QUALITY n" in pieces; codes taken already are kept as they are.
void AddBenchGreyItems(const Database& db, int count);
