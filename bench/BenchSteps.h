#pragma once

// Timed steps the benchmark programs share.

#include "common/LookupKinds.h"
#include "db/ProgramState.h"
#include "platform/Database.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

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

// The rows one write added to the company, table by table, as they were stored: the same work
// done bare, a save's raw figure.
class AddedRows {
public:
    // Runs `write`, which commits, and takes the rows it added; then takes them out again, so
    // that the company holds what it held. Empty (with Why()) when a step failed.
    static AddedRows Of(const Database& db, const std::function<void()>& write)
    {
        AddedRows added;
        sqlite3* h = db.Handle();
        std::vector<std::pair<std::string, sqlite3_int64>> before;
        {
            Statement tables = db.Query(QStringLiteral(
                "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
            while (tables.Step())
                before.emplace_back(tables.GetText(QStringLiteral("name")).toStdString(), 0);
        }
        for (auto& [table, last] : before)
            last = added.Scalar(h, "SELECT coalesce(max(rowid), 0) FROM " + Quoted(table));
        write();
        for (const auto& [table, last] : before) {
            Table t { table, last, nullptr, {} };
            sqlite3_stmt* read = added.Prepare(h, "SELECT * FROM " + Quoted(table) + " WHERE rowid > ?");
            if (!read)
                break;
            sqlite3_bind_int64(read, 1, last);
            std::string columns, marks;
            while (sqlite3_step(read) == SQLITE_ROW) {
                const int n = sqlite3_column_count(read);
                if (columns.empty())
                    for (int c = 0; c < n; ++c) {
                        columns += (c ? ", " : "") + Quoted(sqlite3_column_name(read, c));
                        marks += c ? ", ?" : "?";
                    }
                std::vector<std::shared_ptr<sqlite3_value>> row;
                for (int c = 0; c < n; ++c)
                    row.emplace_back(sqlite3_value_dup(sqlite3_column_value(read, c)), sqlite3_value_free);
                t.Rows.push_back(std::move(row));
            }
            sqlite3_finalize(read);
            if (t.Rows.empty())
                continue;
            t.Insert.reset(added.Prepare(h,
                               "INSERT INTO " + Quoted(table) + " (" + columns + ") VALUES (" + marks + ")"),
                sqlite3_finalize);
            if (!t.Insert)
                break;
            added.tables_.push_back(std::move(t));
        }
        if (added.why_.empty())
            added.TakeOut(h);
        return added;
    }

    const std::string& Why() const { return why_; }
    size_t RowCount() const
    {
        size_t n = 0;
        for (const Table& t : tables_)
            n += t.Rows.size();
        return n;
    }

    // The rows written again on the raw SQLite C API in one BEGIN IMMEDIATE transaction, its
    // commit flushed as the connection flushes; true when every step went. `h` may be another
    // connection to the same file (one opened bare), which prepares its own inserts.
    bool Write(sqlite3* h) const
    {
        if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        bool ok = true;
        for (const Table& t : tables_) {
            sqlite3_stmt* insert = t.Insert.get();
            sqlite3_stmt* own = nullptr;
            if (sqlite3_db_handle(insert) != h) {
                ok = sqlite3_prepare_v2(h, sqlite3_sql(insert), -1, &own, nullptr) == SQLITE_OK && ok;
                insert = own;
            }
            for (const auto& row : t.Rows) {
                if (!insert)
                    break;
                for (size_t c = 0; c < row.size(); ++c)
                    sqlite3_bind_value(insert, int(c) + 1, row[c].get());
                ok = sqlite3_step(insert) == SQLITE_DONE && ok;
                sqlite3_reset(insert);
            }
            sqlite3_finalize(own);
        }
        return sqlite3_exec(h, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }
    // The rows taken out again.
    bool TakeOut(sqlite3* h)
    {
        bool ok = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const Table& t : tables_) {
            sqlite3_stmt* del = Prepare(h, "DELETE FROM " + Quoted(t.Name) + " WHERE rowid > ?");
            ok = del && ok;
            if (del) {
                sqlite3_bind_int64(del, 1, t.Last);
                ok = sqlite3_step(del) == SQLITE_DONE && ok;
                sqlite3_finalize(del);
            }
        }
        return sqlite3_exec(h, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    struct Table {
        std::string Name;
        sqlite3_int64 Last; // the highest rowid before the write
        std::shared_ptr<sqlite3_stmt> Insert;
        std::vector<std::vector<std::shared_ptr<sqlite3_value>>> Rows;
    };

    static std::string Quoted(const std::string& name)
    {
        std::string q = "\"";
        for (const char c : name)
            q += c == '"' ? std::string("\"\"") : std::string(1, c);
        return q + '"';
    }
    sqlite3_stmt* Prepare(sqlite3* h, const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK && why_.empty())
            why_ = sqlite3_errmsg(h);
        return st;
    }
    sqlite3_int64 Scalar(sqlite3* h, const std::string& sql)
    {
        sqlite3_stmt* st = Prepare(h, sql);
        sqlite3_int64 v = 0;
        if (st && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return v;
    }

    std::vector<Table> tables_;
    std::string why_;
};

// The rows `write` adds written again bare, one transaction a run, and taken out again untimed:
// the raw figure of a save. Without `flush` the commits leave out the disk flush.
inline void TimeRawWrites(
    benchmark::State& state, const Database& db, bool flush, const std::function<void()>& write)
{
    const int synchronous = int(db.Scalar(QStringLiteral("PRAGMA synchronous")).ToInt());
    if (!flush)
        db.ExecScript(QStringLiteral("PRAGMA synchronous=OFF;"));
    AddedRows rows = AddedRows::Of(db, write);
    if (!rows.Why().empty() || rows.RowCount() == 0) {
        state.SkipWithError(rows.Why().empty() ? "the write added no rows" : rows.Why().c_str());
        return;
    }
    for (auto _ : state) {
        if (!rows.Write(db.Handle())) {
            state.SkipWithError(sqlite3_errmsg(db.Handle()));
            break;
        }
        state.PauseTiming();
        rows.TakeOut(db.Handle());
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows.RowCount());
    state.SetItemsProcessed(state.iterations());
    if (!flush)
        db.ExecScript(QStringLiteral("PRAGMA synchronous=%1;").arg(synchronous));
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

// The raw figure of a read: the statements the program's step runs, prepared once with their
// values bound, stepped bare on SQLite's C API to their last rows and reset, one after the other
// a run; `bind(i)` binds run i's own values first (a party, a lot). Counts the rows a run reads.
inline void TimeBareReads(benchmark::State& state, std::vector<Statement>& statements,
    const std::function<void(int64_t)>& bind = {})
{
    int64_t i = 0, rows = 0;
    for (auto _ : state) {
        if (bind)
            bind(++i);
        for (Statement& st : statements) {
            sqlite3_stmt* bare = st.Handle();
            while (sqlite3_step(bare) == SQLITE_ROW)
                ++rows;
            sqlite3_reset(bare);
        }
    }
    state.counters["rows"] = double(rows) / double(std::max<int64_t>(state.iterations(), 1));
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
