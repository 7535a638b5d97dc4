#pragma once

// Timed steps the benchmark programs share.

#include "common/LookupKinds.h"
#include "db/ProgramState.h"
#include "platform/Database.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

// Saves the document `make(i)` for i = first, first + 1 ... through its own SaveNew, one a run.
// Without `flush` the commits leave out the disk flush, which shows what the program itself spends.
template <class Make>
void TimeSaveNew(benchmark::State& state, const Database& db, bool flush, int64_t first, Make make)
{
    if (!flush)
        db.ExecScript(QStringLiteral("PRAGMA synchronous=OFF;"));
    int64_t i = first;
    for (auto _ : state)
        benchmark::DoNotOptimize(make(i++).SaveNew(db));
    state.SetItemsProcessed(state.iterations());
}

// Two sums prepared once on the raw SQLite C API, the floor the program cannot beat: run i binds
// both with the binder `binderOf(i)` answers, steps each to its sum and keeps the first less the
// second.
template <class BinderOf>
void TimeRawSumsDifference(
    benchmark::State& state, sqlite3* db, const char* const (&sums)[2], BinderOf binderOf)
{
    sqlite3_stmt* st[2] = {};
    for (int k = 0; k < 2; ++k)
        if (sqlite3_prepare_v2(db, sums[k], -1, &st[k], nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_finalize(st[0]);
            return;
        }
    int64_t i = 0;
    for (auto _ : state) {
        const auto bind = binderOf(++i);
        double sum[2] = {};
        for (int k = 0; k < 2; ++k) {
            bind(st[k]);
            if (sqlite3_step(st[k]) == SQLITE_ROW)
                sum[k] = sqlite3_column_double(st[k], 0);
            sqlite3_reset(st[k]);
        }
        benchmark::DoNotOptimize(sum[0] - sum[1]);
    }
    for (sqlite3_stmt* s : st)
        sqlite3_finalize(s);
}

// Saves copies of `model` (a document with the rules and writes of the entry windows), each
// under its own challan number, as Save does it: the rules before the write and again inside its
// one BEGIN IMMEDIATE transaction, the write and the commit. Each saved document is deleted again
// untimed, so that every round keeps its balance for the next save. Without `flush` the commits
// leave out the disk flush, which shows what the program itself spends.
// A document's rules, handed the open company when they need its year.
template <class Document> QStringList RulesOf(const Document& d, const Database& db)
{
    if constexpr (requires { d.CheckRules(db, State().Company); })
        return d.CheckRules(db, State().Company);
    else
        return RulesOf(d, db);
}

template <class Document>
void TimeSaves(benchmark::State& state, const Database& db, const Document& model, bool flush)
{
    const int synchronous = int(db.Scalar(QStringLiteral("PRAGMA synchronous")).ToInt());
    if (!flush)
        db.ExecScript(QStringLiteral("PRAGMA synchronous=OFF;"));
    int64_t n = 0;
    for (auto _ : state) {
        Document d = model;
        d.ChallanNo = QStringLiteral("BENCH%1").arg(++n);
        int64_t srNo = 0;
        {
            bool passed = RulesOf(d, db).isEmpty();
            Transaction tx(db, Transaction::Kind::Immediate);
            passed = passed && RulesOf(d, db).isEmpty();
            if (!passed) {
                state.SkipWithError(qPrintable(RulesOf(d, db).join(u'\n')));
                break;
            }
            srNo = d.WriteNew(db);
            tx.Commit();
        }
        state.PauseTiming();
        {
            Transaction tx(db, Transaction::Kind::Immediate);
            Document::WriteDelete(db, srNo);
            tx.Commit();
        }
        state.ResumeTiming();
    }
    if (!flush)
        db.ExecScript(QStringLiteral("PRAGMA synchronous=%1;").arg(synchronous));
}

// The lookup `kind` listed whole as the lookup dialog lists it, for the party `partyOf(i)` in
// run i; counts the rows a list holds on average.
template <class PartyOf>
void TimeLookupLists(benchmark::State& state, const Database& db, const QString& kind, PartyOf partyOf)
{
    const LookupKindDef* def = LookupKinds::Find(kind);
    if (!def) {
        state.SkipWithError("no lot lookup");
        return;
    }
    int64_t i = 0, rows = 0;
    for (auto _ : state) {
        Statement st = db.Prepare(def->ListSql);
        st.Bind(QStringLiteral(":party"), partyOf(++i));
        st.Bind(QStringLiteral(":filter"), QStringLiteral("%"));
        while (st.Step())
            ++rows;
    }
    state.counters["rows_per_list"] = double(rows) / double(std::max<int64_t>(i, 1));
}
