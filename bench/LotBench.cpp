// The questions the lot register asks of the lot balance while a user types, on a company of
// 100,000 lot rounds, 300,000 dispatch lines and 1,000,000 taka rows: the balance of one round
// (dispatch line check, lot receipt), the highest palti of a lot (palti assignment, lot issue)
// and one party's pending-lot list (the dispatch's lot lookup), and the whole palti assignment.
// Goal on one core: each question in under 10 ms.
// The lot register report's fill (its query included) over 10,000 rounds of three dispatch lines
// each, every round listed: under 1 s on one core; over the whole company above, the figure.
// The dispatch entry on the same company: reading a taka-details text of 5,000 takas, which runs
// at every keystroke (goal: under 1 ms), and saving a dispatch of 50 lines from 50 rounds with
// 1,000 taka rows as Save does it: the rules (the round balances among them) before the write and
// again inside its one BEGIN IMMEDIATE transaction, the serial, header, lines and taka rows, and
// the commit (goal: under 10 ms, judged beside the rows it adds written bare in one transaction,
// BM_SaveDispatchFiftyLinesThousandTakasRaw, in the same run). "NoFlush" leaves out the disk
// flush of the commit, which shows what the program itself spends. The stamp of that dispatch's
// stored rows, which its write takes and its update and delete check before they touch it (goal:
// under 1 ms).
// The month-end purge of that company up to the day by which a third of its rounds are cleared
// (deletes, totals and every dispatch written again, in one transaction): under 5 s on one core.
// Also the lot list of the in-entry report, read again at every key typed into its filter: goal
// under 50 ms for any filter, the empty one (every lot) included; the lot history's list and the
// entry reports' party lists, read once when their windows open.
// Each goal in time is judged beside its raw figure measured in the same run (`...Raw`,
// BM_LotRegisterQueryTenThousandRounds, BM_MonthEndPurgeBareDeletes): the statements the step
// asks prepared once and stepped bare, the text read bare, the purge's deletes run bare.
#include "BenchCompany.h"
#include "BenchSteps.h"
#include "LotBenchCompany.h"

#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "lotregister/Dispatch.h"
#include "lotregister/LotEntryReports.h"
#include "lotregister/LotHistoryReport.h"
#include "lotregister/LotRegisterFill.h"
#include "lotregister/LotRules.h"
#include "lotregister/MonthEndPurge.h"
#include "lotregister/TakaDetails.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringListModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

struct Company {
    QTemporaryDir Dir;
    Database Db;
    LotBenchShape Shape;
    LotBenchCounts Counts;
    double Seconds = 0;
    explicit Company(const LotBenchShape& shape = {})
        : Shape(shape)
    {
        if (BenchSmokeRun())
            Shape.Rounds = 500;
        QElapsedTimer timer;
        timer.start();
        Db = MakeLotBenchCompany(BenchCompanyPath(Dir.path()), Shape, &Counts);
        Seconds = double(timer.elapsed()) / 1000;
        std::fprintf(stderr,
            "Company made in %.1f s: %lld rounds of %lld lots in %lld challans, %lld dispatch lines in %lld "
            "dispatches, %lld taka rows\n",
            Seconds, (long long)Counts.Rounds, (long long)Counts.Lots, (long long)Counts.Challans,
            (long long)Counts.DispatchLines, (long long)Counts.Dispatches, (long long)Counts.TakaRows);
    }
};

Company& Shared()
{
    static Company c;
    return c;
}

// 10,000 rounds, each dispatched in three lines.
Company& TenThousandRounds()
{
    static Company c([] {
        LotBenchShape shape;
        shape.Rounds = 10000;
        shape.LinesPerRound = 3;
        return shape;
    }());
    return c;
}

void Describe(benchmark::State& state, const Company& c)
{
    state.counters["rounds"] = double(c.Counts.Rounds);
    state.counters["dispatch_lines"] = double(c.Counts.DispatchLines);
    state.counters["taka_rows"] = double(c.Counts.TakaRows);
}

// Lots spread over the whole register, so that no one page stays in the cache.
QString SomeLot(int64_t i, const Company& c)
{
    return LotBenchLotNo((i * 7919) % std::max<int64_t>(c.Counts.Lots, 1));
}

void BM_BalanceOfOneRound(benchmark::State& state)
{
    Company& c = Shared();
    const LotRules rules(c.Db);
    int64_t i = 0;
    for (auto _ : state) {
        const auto balance = rules.RoundBalance(SomeLot(++i, c), 1);
        benchmark::DoNotOptimize(balance);
    }
    Describe(state, c);
}
BENCHMARK(BM_BalanceOfOneRound)->Unit(benchmark::kMicrosecond);

// The lot questions' raw figure: the statements they ask of the lot balance, prepared once on the
// same connection and stepped bare, each run's lot (and round) bound on SQLite's C API.
const QString LotSummary = QStringLiteral("qry_DygIIFmt1BalLotWisePaltiWiseSummary");
const QString RoundBalanceSql = QStringLiteral("SELECT InMtrs, BalTotLotWisePaltiWiseGreyMtrs FROM ")
    + LotSummary + QStringLiteral(" WHERE LotNo = ? AND LotPaltiNo = ?");
const QString HighestPaltiSql
    = QStringLiteral("SELECT max(LotPaltiNo) FROM ") + LotSummary + QStringLiteral(" WHERE LotNo = ?");

void TimeBareLotQuestions(benchmark::State& state, const QStringList& sql, bool palti)
{
    Company& c = Shared();
    std::vector<Statement> st;
    for (const QString& one : sql)
        st.push_back(c.Db.Prepare(one));
    QByteArray lot;
    TimeBareReads(state, st, [&](int64_t i) {
        lot = SomeLot(i, c).toUtf8();
        for (Statement& one : st) {
            sqlite3_bind_text(one.Handle(), 1, lot.constData(), int(lot.size()), SQLITE_STATIC);
            if (palti && sqlite3_bind_parameter_count(one.Handle()) > 1)
                sqlite3_bind_int(one.Handle(), 2, 1);
        }
    });
    Describe(state, c);
}

void BM_BalanceOfOneRoundRaw(benchmark::State& state)
{
    TimeBareLotQuestions(state, { RoundBalanceSql }, true);
}
BENCHMARK(BM_BalanceOfOneRoundRaw)->Unit(benchmark::kMicrosecond);

void BM_HighestPaltiOfALot(benchmark::State& state)
{
    Company& c = Shared();
    const LotRules rules(c.Db);
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rules.HighestPalti(SomeLot(++i, c)));
    Describe(state, c);
}
BENCHMARK(BM_HighestPaltiOfALot)->Unit(benchmark::kMicrosecond);

void BM_HighestPaltiOfALotRaw(benchmark::State& state)
{
    TimeBareLotQuestions(state, { HighestPaltiSql }, false);
}
BENCHMARK(BM_HighestPaltiOfALotRaw)->Unit(benchmark::kMicrosecond);

// The palti assignment of a lot number typed on an in line: lines, highest palti, balance.
void BM_AssignLotPaltiNo(benchmark::State& state)
{
    Company& c = Shared();
    const LotRules rules(c.Db);
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rules.AssignLotPaltiNo(SomeLot(++i, c)).Result);
    Describe(state, c);
}
BENCHMARK(BM_AssignLotPaltiNo)->Unit(benchmark::kMicrosecond);

// Its three reads bare: a line of the lot, its highest palti and a round's balance (the lot's
// first round bound: the same look-up by lot and palti, whichever round is the highest).
void BM_AssignLotPaltiNoRaw(benchmark::State& state)
{
    TimeBareLotQuestions(state,
        { QStringLiteral("SELECT 1 FROM tbl_DygIIFmt1LotRegInTrn WHERE LotNo = ? LIMIT 1"), HighestPaltiSql,
            RoundBalanceSql },
        true);
}
BENCHMARK(BM_AssignLotPaltiNoRaw)->Unit(benchmark::kMicrosecond);

// The dispatch's lot lookup as the lookup dialog lists it: the party's pending rounds, whole.
void BM_PendingLotsOfAParty(benchmark::State& state)
{
    Company& c = Shared();
    TimeLookupLists(state, c.Db, QStringLiteral("DygIIFmt1InvoiceEntryLotNo"),
        [&c](int64_t i) { return LotBenchPartyOfChallan(i, c.Shape); });
    Describe(state, c);
}
BENCHMARK(BM_PendingLotsOfAParty)->Unit(benchmark::kMicrosecond);

// Its raw figure: the lookup's own statement prepared once, each party bound and stepped bare.
void BM_PendingLotsOfAPartyRaw(benchmark::State& state)
{
    Company& c = Shared();
    const LookupKindDef* def = LookupKinds::Find(QStringLiteral("DygIIFmt1InvoiceEntryLotNo"));
    if (!def) {
        state.SkipWithError("no lot lookup");
        return;
    }
    std::vector<Statement> st;
    st.push_back(c.Db.Prepare(def->ListSql));
    st[0].Bind(QStringLiteral(":filter"), QStringLiteral("%"));
    const int party = st[0].ParameterIndex(QStringLiteral(":party"));
    TimeBareReads(state, st,
        [&](int64_t i) { sqlite3_bind_int64(st[0].Handle(), party, LotBenchPartyOfChallan(i, c.Shape)); });
    Describe(state, c);
}
BENCHMARK(BM_PendingLotsOfAPartyRaw)->Unit(benchmark::kMicrosecond);

// The report table built as the Reports button builds it: every party, the whole year, in one
// transaction; argument 0 lists pending and cleared rounds, 1 the pending ones only.
LotRegisterFill::Options RegisterOptions(int64_t pendingOnly)
{
    LotRegisterFill::Options o;
    o.State = pendingOnly == 0 ? LotRegisterFill::Rounds::Both : LotRegisterFill::Rounds::Pending;
    o.From = QDate(2026, 4, 1);
    o.To = QDate(2027, 3, 31);
    return o;
}

void LotRegisterFill(benchmark::State& state, Company& c)
{
    const LotRegisterFill::Options o = RegisterOptions(state.range(0));
    int rows = 0;
    for (auto _ : state) {
        Transaction tx(c.Db);
        rows = LotRegisterFill::Run(c.Db, o);
        tx.Commit();
    }
    Describe(state, c);
    state.counters["table_rows"] = double(rows);
}

void BM_LotRegisterFillTenThousandRounds(benchmark::State& state)
{
    LotRegisterFill(state, TenThousandRounds());
}
BENCHMARK(BM_LotRegisterFillTenThousandRounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The fill's raw figure: the register's selection it writes the table from, stepped bare.
void BM_LotRegisterQueryTenThousandRounds(benchmark::State& state)
{
    Company& c = TenThousandRounds();
    std::vector<Statement> st;
    st.push_back(LotRegisterFill::Select(c.Db, RegisterOptions(state.range(0))));
    TimeBareReads(state, st);
    Describe(state, c);
}
BENCHMARK(BM_LotRegisterQueryTenThousandRounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LotRegisterFillWholeCompany(benchmark::State& state)
{
    LotRegisterFill(state, Shared());
}
BENCHMARK(BM_LotRegisterFillWholeCompany)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

QString FiveThousandTakas()
{
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += QString::number(80 + i % 40) + (i % 3 ? QStringLiteral(".5+") : QStringLiteral("+"));
    return text;
}

void BM_ReadTakaDetailsFiveThousandTakas(benchmark::State& state)
{
    const QString text = FiveThousandTakas();
    int64_t count = 0;
    for (auto _ : state) {
        const TakaDetails::Reading r = TakaDetails::Read(text);
        count = r.Count;
        benchmark::DoNotOptimize(r);
    }
    if (count != 5000)
        state.SkipWithError("the text did not read as 5,000 takas");
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_ReadTakaDetailsFiveThousandTakas)->Unit(benchmark::kMicrosecond);

// Its raw figure: the same text read bare in one walk, each taka between two "+" taken as its
// digits (hundredths) and counted and summed, without the refusals, the cut or the shown total.
void BM_ReadTakaDetailsFiveThousandTakasRaw(benchmark::State& state)
{
    const QString text = FiveThousandTakas();
    int64_t count = 0;
    for (auto _ : state) {
        int64_t total = 0, taka = 0;
        int places = -1; // digits after the point; -1 before it
        bool digits = false;
        count = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u >= u'0' && u <= u'9') {
                if (places < 2) {
                    taka = taka * 10 + (u - u'0');
                    places += places >= 0;
                }
                digits = true;
            } else if (u == u'.') {
                places = 0;
            } else if (u == u'+' && digits) {
                for (int p = std::max(places, 0); p < 2; ++p)
                    taka *= 10;
                total += taka;
                ++count;
                taka = 0;
                places = -1;
                digits = false;
            }
        }
        benchmark::DoNotOptimize(total);
    }
    if (count != 5000)
        state.SkipWithError("the text did not read as 5,000 takas");
}
BENCHMARK(BM_ReadTakaDetailsFiveThousandTakasRaw)->Unit(benchmark::kMicrosecond);

// A dispatch of one piece from each of 50 untouched rounds, with 1,000 taka rows.
Dispatch FiftyLineDispatch(const Database& db)
{
    Dispatch d;
    d.FirmCode = QStringLiteral("0");
    d.FirmName = QStringLiteral("BENCH FIRM");
    d.InvoiceDate = QDate(2026, 9, 1);
    d.PartyName = QStringLiteral("BENCH PARTY");
    Statement st = db.Query(QStringLiteral("SELECT LotNo, LotPaltiNo, PartyCode, ItemCode, InMtrs "
                                           "FROM qry_DygIIFmt1BalLotWisePaltiWiseSummary "
                                           "WHERE BalTotLotWisePaltiWiseGreyMtrs IS NULL LIMIT 50"));
    while (st.Step()) {
        Dispatch::Line l;
        l.LotNo = st.GetText(QStringLiteral("LotNo"));
        l.LotPaltiNo = st.GetText(QStringLiteral("LotPaltiNo"));
        l.ItemCode = st.GetText(QStringLiteral("ItemCode"));
        l.ItemName = QStringLiteral("ITEM");
        l.JobCode = QStringLiteral("1");
        l.JobName = QStringLiteral("JOB");
        l.JobRate = QStringLiteral("12.50");
        l.Over = QStringLiteral("N");
        l.FinishPics = QStringLiteral("1.00");
        const Dispatch::LineFigures f = Dispatch::Figures(l.FinishPics, {}, {}, l.JobRate);
        l.GreyMtrs = f.GreyMtrs;
        l.Takas = f.Takas;
        l.JobAmt = f.JobAmt;
        l.GreyRate = st.GetText(QStringLiteral("InMtrs"));
        l.TakaDetails = QStringLiteral("50+50+");
        l.TakaDetailsForPrint = QStringLiteral("50 + 50");
        d.PartyCode = st.GetText(QStringLiteral("PartyCode"));
        d.Lines.push_back(l);
    }
    for (int i = 1; i <= 1000; ++i)
        d.Takas.push_back({ QStringLiteral("1.00"), QStringLiteral("1.00"), QString::number(i), QString() });
    return d;
}

void SaveDispatch(benchmark::State& state, bool flush)
{
    Company& c = Shared();
    CompanyContext& company = State().Company;
    company.CompanyFromDate = QDate(2026, 4, 1);
    company.CompanyToDate = QDate(2027, 3, 31);
    const Dispatch model = FiftyLineDispatch(c.Db);
    if (model.Lines.size() != 50) {
        state.SkipWithError("the company has too few untouched rounds");
        return;
    }
    TimeSaves(state, c.Db, model, flush);
    Describe(state, c);
}

// The rules alone, as Save asks them twice.
void BM_DispatchRulesFiftyRounds(benchmark::State& state)
{
    Company& c = Shared();
    State().Company.CompanyFromDate = QDate(2026, 4, 1);
    State().Company.CompanyToDate = QDate(2027, 3, 31);
    const Dispatch d = FiftyLineDispatch(c.Db);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.CheckRules(c.Db, State().Company));
    Describe(state, c);
}
BENCHMARK(BM_DispatchRulesFiftyRounds)->Unit(benchmark::kMillisecond);

void BM_SaveDispatchFiftyLinesThousandTakas(benchmark::State& state)
{
    SaveDispatch(state, true);
}
BENCHMARK(BM_SaveDispatchFiftyLinesThousandTakas)->Unit(benchmark::kMillisecond);

void BM_SaveDispatchFiftyLinesThousandTakasNoFlush(benchmark::State& state)
{
    SaveDispatch(state, false);
}
BENCHMARK(BM_SaveDispatchFiftyLinesThousandTakasNoFlush)->Unit(benchmark::kMillisecond);

// The raw figure of the save: the rows one save adds, written again bare on SQLite's C API in one
// transaction with the same flush.
void BM_SaveDispatchFiftyLinesThousandTakasRaw(benchmark::State& state)
{
    Company& c = Shared();
    State().Company.CompanyFromDate = QDate(2026, 4, 1);
    State().Company.CompanyToDate = QDate(2027, 3, 31);
    Dispatch d = FiftyLineDispatch(c.Db);
    if (d.Lines.size() != 50) {
        state.SkipWithError("the company has too few untouched rounds");
        return;
    }
    d.ChallanNo = QStringLiteral("BENCHRAW");
    TimeRawWrites(state, c.Db, true, [&] {
        Transaction tx(c.Db, Transaction::Kind::Immediate);
        d.WriteNew(c.Db);
        tx.Commit();
    });
    Describe(state, c);
}
BENCHMARK(BM_SaveDispatchFiftyLinesThousandTakasRaw)->Unit(benchmark::kMillisecond);

// The saved dispatch's stamp checked against its rows, as an update or delete does first.
void BM_CheckStampFiftyLinesThousandTakas(benchmark::State& state)
{
    Company& c = Shared();
    Dispatch d = FiftyLineDispatch(c.Db);
    d.ChallanNo = QStringLiteral("STAMPED");
    Transaction tx(c.Db, Transaction::Kind::Immediate);
    const int64_t srNo = d.WriteNew(c.Db);
    for (auto _ : state)
        d.Stored.Check(c.Db, { srNo });
    tx.Rollback();
    Describe(state, c);
}
BENCHMARK(BM_CheckStampFiftyLinesThousandTakas)->Unit(benchmark::kMillisecond);

// The day by which a third of the rounds are cleared (dispatched in full).
QDate MonthEndPurgeDay(const Company& c)
{
    const int64_t third = std::max<int64_t>(c.Counts.Rounds / 3, 1);
    return c.Db
        .Scalar(QStringLiteral("SELECT InChallanDate FROM (SELECT DISTINCT LotNo, LotPaltiNo, "
                               "InChallanDate FROM qry_DygIIFmt1LotRegisterReport "
                               "WHERE TotLotWiseDespGreyMtrs >= InMtrs) "
                               "ORDER BY InChallanDate LIMIT 1 OFFSET ?"),
            third - 1)
        .ToDate();
}

// Each run purges a fresh copy of the company; the copy is not timed.
void BM_MonthEndPurge(benchmark::State& state)
{
    Company& c = Shared();
    const QDate upTo = MonthEndPurgeDay(c);
    const QString source = c.Db.Path();
    const QString copy = c.Dir.filePath(QStringLiteral("PURGE.Zorb"));
    MonthEndPurge::Result result;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        if (!QFile::copy(source, copy)) {
            state.SkipWithError("the company could not be copied");
            return;
        }
        {
            const Database db = CompanyFiles::OpenCompanyDatabase(copy);
            state.ResumeTiming();
            result = MonthEndPurge::Run(db, upTo);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    QFile::remove(copy);
    Describe(state, c);
    state.counters["cleared_rounds"] = double(result.Rounds);
    state.counters["dispatch_lines_deleted"] = double(result.DispatchLines);
    state.counters["dispatches_deleted"] = double(result.Dispatches);
}
BENCHMARK(BM_MonthEndPurge)->Iterations(3)->Unit(benchmark::kMillisecond);

// The purge's raw figure: on a fresh copy opened as the program opens it, the same rounds found
// through the register's query and their in lines and dispatch lines, the challans and dispatches
// left empty and those dispatches' taka rows deleted with bare statements in one transaction,
// without the marks, the totals written again or the dispatches' rows rewritten.
void BM_MonthEndPurgeBareDeletes(benchmark::State& state)
{
    Company& c = Shared();
    const QDate upTo = MonthEndPurgeDay(c);
    const QString source = c.Db.Path();
    const QString copy = c.Dir.filePath(QStringLiteral("PURGE.Zorb"));
    const char* const steps[] = {
        "CREATE TEMP TABLE BareCleared (LotNo TEXT COLLATE NOCASE, LotPaltiNo INTEGER, "
        "PRIMARY KEY (LotNo, LotPaltiNo))",
        "INSERT OR IGNORE INTO temp.BareCleared (LotNo, LotPaltiNo) SELECT DISTINCT LotNo, LotPaltiNo "
        "FROM qry_DygIIFmt1LotRegisterReport WHERE TotLotWiseDespGreyMtrs >= InMtrs AND InChallanDate <= ?",
        "DELETE FROM tbl_DygIIFmt1LotRegInTrn WHERE EXISTS (SELECT 1 FROM temp.BareCleared AS c "
        "WHERE c.LotNo = tbl_DygIIFmt1LotRegInTrn.LotNo AND c.LotPaltiNo = "
        "tbl_DygIIFmt1LotRegInTrn.LotPaltiNo)",
        "DELETE FROM tbl_DygIIFmt1InvoiceTrn WHERE EXISTS (SELECT 1 FROM temp.BareCleared AS c "
        "WHERE c.LotNo = tbl_DygIIFmt1InvoiceTrn.LotNo AND c.LotPaltiNo = "
        "tbl_DygIIFmt1InvoiceTrn.LotPaltiNo)",
        "DELETE FROM tbl_DygIIFmt1LotRegInMan WHERE NOT EXISTS (SELECT 1 FROM tbl_DygIIFmt1LotRegInTrn AS t "
        "WHERE t.SrNo = tbl_DygIIFmt1LotRegInMan.SrNo)",
        "DELETE FROM tbl_DygIIFmt1InvoiceTrnTakaDet WHERE SrNo IN (SELECT m.SrNo FROM "
        "tbl_DygIIFmt1InvoiceMan AS m WHERE NOT EXISTS (SELECT 1 FROM tbl_DygIIFmt1InvoiceTrn AS t "
        "WHERE t.SrNo = m.SrNo))",
        "DELETE FROM tbl_DygIIFmt1InvoiceMan WHERE NOT EXISTS (SELECT 1 FROM tbl_DygIIFmt1InvoiceTrn AS t "
        "WHERE t.SrNo = tbl_DygIIFmt1InvoiceMan.SrNo)",
        "DROP TABLE temp.BareCleared"
    };
    const QByteArray day = upTo.toString(Qt::ISODate).toLatin1();
    int64_t dispatchLines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        if (!QFile::copy(source, copy)) {
            state.SkipWithError("the company could not be copied");
            break;
        }
        {
            const Database db = CompanyFiles::OpenCompanyDatabase(copy);
            sqlite3* h = db.Handle();
            state.ResumeTiming();
            bool ok = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            for (size_t k = 0; ok && k < std::size(steps); ++k) {
                sqlite3_stmt* st = nullptr;
                ok = sqlite3_prepare_v2(h, steps[k], -1, &st, nullptr) == SQLITE_OK;
                if (ok && sqlite3_bind_parameter_count(st) > 0)
                    sqlite3_bind_text(st, 1, day.constData(), int(day.size()), SQLITE_STATIC);
                ok = ok && sqlite3_step(st) == SQLITE_DONE;
                if (k == 3) // the dispatch lines
                    dispatchLines = sqlite3_changes(h);
                sqlite3_finalize(st);
            }
            ok = sqlite3_exec(h, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
            state.PauseTiming();
            if (!ok) {
                state.SkipWithError(sqlite3_errmsg(h));
                break;
            }
        }
        state.ResumeTiming();
    }
    QFile::remove(copy);
    Describe(state, c);
    state.counters["dispatch_lines_deleted"] = double(dispatchLines);
}
BENCHMARK(BM_MonthEndPurgeBareDeletes)->Iterations(3)->Unit(benchmark::kMillisecond);

// The filter as it grows key by key: "", "1", "12", "123", "1234" (the generator's lots run
// from 1000 up, so "1" matches one lot in six and "1234" a handful).
void BM_InEntryReportLotList(benchmark::State& state)
{
    Company& c = Shared();
    const QString typed = QStringLiteral("1234").left(int(state.range(0)));
    // Into a list model as the window's list takes it (the view draws only its visible rows).
    QStringListModel model;
    int64_t lots = 0, runs = 0;
    for (auto _ : state) {
        model.setStringList(LotEntryReports::InLots(c.Db, typed));
        lots += model.rowCount();
        ++runs;
    }
    Describe(state, c);
    state.counters["lots_listed"] = double(lots) / double(std::max<int64_t>(runs, 1));
}
BENCHMARK(BM_InEntryReportLotList)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The list's raw figure: the same lots of the in lines' index, the typed filter bound as the
// list binds it, prepared once and stepped bare.
void BM_InEntryReportLotListRaw(benchmark::State& state)
{
    Company& c = Shared();
    const QString typed = QStringLiteral("1234").left(int(state.range(0)));
    std::vector<Statement> st;
    if (typed.isEmpty()) {
        st.push_back(c.Db.Prepare(QStringLiteral("SELECT DISTINCT LotNo FROM tbl_DygIIFmt1LotRegInTrn "
                                                 "WHERE LotNo IS NOT NULL ORDER BY LotNo")));
    } else {
        st.push_back(c.Db.Prepare(QStringLiteral("SELECT DISTINCT LotNo FROM tbl_DygIIFmt1LotRegInTrn "
                                                 "WHERE LotNo LIKE ? ESCAPE '\\' ORDER BY LotNo")));
        st[0].Bind(1, LookupKinds::Pattern(typed, LookupKindDef::Match::Prefix));
    }
    TimeBareReads(state, st);
    Describe(state, c);
}
BENCHMARK(BM_InEntryReportLotListRaw)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_LotHistoryLotList(benchmark::State& state)
{
    Company& c = Shared();
    int64_t lots = 0;
    for (auto _ : state)
        lots = LotHistoryReport::Lots(c.Db).size();
    Describe(state, c);
    state.counters["lots_listed"] = double(lots);
}
BENCHMARK(BM_LotHistoryLotList)->Unit(benchmark::kMillisecond);

// The party lists of the in-entry (0) and out-entry (1) reports, read once as each window opens.
void BM_EntryReportPartyList(benchmark::State& state)
{
    Company& c = Shared();
    int64_t parties = 0;
    for (auto _ : state)
        parties
            = (state.range(0) ? LotEntryReports::OutParties(c.Db) : LotEntryReports::InParties(c.Db)).size();
    Describe(state, c);
    state.counters["parties_listed"] = double(parties);
}
BENCHMARK(BM_EntryReportPartyList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
