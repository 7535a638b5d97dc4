// What the lot receipt asks while a user types, on a company of 100,000 issue lines in rounds,
// four rounds in five received back: the balance of one party's lot and palti (line check and
// balance box; goal under 10 ms on one core), shown beside the same two sums prepared once on the
// raw SQLite C API, the floor the program cannot beat; the party's pending-lot list as the
// lookup dialog lists it, whole.
// Saving a receipt of 50 lines from 50 rounds with 500 taka rows as Save does it: the rules (the
// round balances among them) before the write and again inside its one BEGIN IMMEDIATE
// transaction, the serial, header, lines and taka rows, and the commit. "NoFlush" leaves out the
// disk flush of the commit, which shows what the program itself spends.
// Job work on the same company, 100,000 send lines, four lots in five received: the balance of
// one job worker's lot (a receipt line's check; goal under 10 ms on one core) beside the same sums
// on the raw C API, and filling the lot list of the job worker with the most pending lots (some
// 500), as choosing him on a new receipt does.
// The outstanding job-work lots report's fill over every send line with its receipts, "&Both",
// every date (goal under 1 s on one core), beside the saved query alone read to its last row;
// the same for the job worker with the most lots, "&Pending".
#include "BenchCompany.h"
#include "BenchRuns.h"
#include "BenchSteps.h"
#include "JobworkBenchCompany.h"

#include "db/ProgramState.h"
#include "jobwork/JobworkEntryReports.h"
#include "jobwork/JobworkReceipt.h"
#include "jobwork/JobworkSendChallan.h"
#include "jobwork/LotIssueBalance.h"
#include "jobwork/LotReceipt.h"
#include "jobwork/OutstandingLotsFill.h"
#include "platform/HeapSettings.h"
#include "report/ReportDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

struct Company {
    QTemporaryDir Dir;
    Database Db;
    JobworkBenchShape Shape;
    JobworkBenchCounts Counts;
    Company()
    {
        if (BenchSmokeRun()) {
            Shape.IssueLines = 2000;
            Shape.Parties = 5;
            Shape.SendLines = 2000;
            Shape.Jobworkers = 3;
        }
        QElapsedTimer timer;
        timer.start();
        Db = MakeJobworkBenchCompany(BenchCompanyPath(Dir.path()), Shape, &Counts);
        std::fprintf(stderr,
            "Company made in %.1f s: %lld rounds, %lld issue lines in %lld challans, %lld receipt lines in "
            "%lld receipts, %lld taka rows\n",
            double(timer.elapsed()) / 1000, (long long)Counts.Rounds, (long long)Counts.IssueLines,
            (long long)Counts.Issues, (long long)Counts.ReceiptLines, (long long)Counts.Receipts,
            (long long)Counts.TakaRows);
        std::fprintf(stderr,
            "Job work: %lld lots, %lld send lines in %lld challans, %lld receipt lines in %lld receipts\n",
            (long long)Counts.JobworkLots, (long long)Counts.SendLines, (long long)Counts.Sends,
            (long long)Counts.JobReceiptLines, (long long)Counts.JobReceipts);
        State().Company.CompanyFromDate = QDate(2026, 4, 1);
        State().Company.CompanyToDate = QDate(2027, 3, 31);
    }
};

Company& Shared()
{
    static Company c;
    return c;
}

void Describe(benchmark::State& state, const Company& c)
{
    state.counters["rounds"] = double(c.Counts.Rounds);
    state.counters["issue_lines"] = double(c.Counts.IssueLines);
    state.counters["receipt_lines"] = double(c.Counts.ReceiptLines);
}

// Rounds spread over the whole company, so that no one page stays in the cache.
struct Round {
    int64_t Party;
    QString LotNo;
    int Palti;
};
Round SomeRound(int64_t i, const Company& c)
{
    const int64_t r = (i * 7919) % std::max<int64_t>(c.Counts.Rounds, 1);
    return { JobworkBenchPartyOfRound(r, c.Shape), JobworkBenchLotNo(r, c.Counts.Rounds),
        JobworkBenchPalti(r, c.Counts.Rounds) };
}

void BM_BalanceOfOneRound(benchmark::State& state)
{
    Company& c = Shared();
    int64_t i = 0;
    for (auto _ : state) {
        const Round r = SomeRound(++i, c);
        benchmark::DoNotOptimize(LotIssueBalance::Held(c.Db, r.Party, r.LotNo, r.Palti));
    }
    Describe(state, c);
}
BENCHMARK(BM_BalanceOfOneRound)->Unit(benchmark::kMicrosecond);

// The same two sums, prepared once, bound and stepped on the C API.
void BM_BalanceOfOneRoundRawSqlite(benchmark::State& state)
{
    Company& c = Shared();
    const char* const sums[2]
        = { "SELECT sum(t.Mtrs) FROM tbl_LotIssueTrn AS t JOIN tbl_LotIssueMan AS m ON m.SrNo = t.SrNo "
            "WHERE t.LotNo = ? AND t.LotPaltiNo = ? AND m.PartyCode = ?",
              "SELECT sum(r.GreyMtrs) FROM tbl_LotReceiveTrn AS r JOIN tbl_LotReceiveMan AS m ON m.SrNo = "
              "r.SrNo WHERE r.LotNo = ? AND r.LotPaltiNo = ? AND m.PartyCode = ?" };
    TimeRawSumsDifference(state, c.Db.Handle(), sums, [&c](int64_t i) {
        const Round r = SomeRound(i, c);
        return [lot = r.LotNo.toUtf8(), palti = r.Palti, party = r.Party](sqlite3_stmt* st) {
            sqlite3_bind_text(st, 1, lot.constData(), int(lot.size()), SQLITE_STATIC);
            sqlite3_bind_int(st, 2, palti);
            sqlite3_bind_int64(st, 3, party);
        };
    });
    Describe(state, c);
}
BENCHMARK(BM_BalanceOfOneRoundRawSqlite)->Unit(benchmark::kMicrosecond);

// The receipt's lot lookup as the lookup dialog lists it: the party's pending rounds, whole.
void BM_PendingLotsOfAParty(benchmark::State& state)
{
    Company& c = Shared();
    TimeLookupLists(state, c.Db, QStringLiteral("LotReceiveEntryLotNo"),
        [&c](int64_t i) { return SomeRound(i, c).Party; });
    Describe(state, c);
}
BENCHMARK(BM_PendingLotsOfAParty)->Unit(benchmark::kMillisecond);

// A receipt of one piece from each of 50 rounds the party still holds, with 500 taka rows.
LotReceipt FiftyLineReceipt(const Company& c)
{
    LotReceipt d;
    d.FirmCode = QStringLiteral("1");
    d.FirmName = QStringLiteral("BENCH FIRM");
    d.InvoiceDate = QDate(2026, 9, 1);
    // The party holding the most rounds with a piece left.
    const Value party
        = c.Db.Scalar(QStringLiteral("SELECT PartyCode FROM qry_LotIssueReceiveBalLotWisePaltiWiseSummary "
                                     "WHERE coalesce(BalTotLotWisePaltiWiseGreyMtrs, InMtrs) >= 1 GROUP BY "
                                     "PartyCode ORDER BY count(*) DESC "
                                     "LIMIT 1"));
    if (party.IsNull())
        return d;
    d.PartyCode = party.ToText();
    d.PartyName = QStringLiteral("PROCESSOR ") + d.PartyCode;
    Statement st
        = c.Db.Query(QStringLiteral("SELECT LotNo, LotPaltiNo, ItemCode, ItemName, Rate "
                                    "FROM qry_LotIssueReceiveBalLotWisePaltiWiseSummary "
                                    "WHERE PartyCode = ? AND coalesce(BalTotLotWisePaltiWiseGreyMtrs, "
                                    "InMtrs) >= 1 LIMIT 50"),
            party);
    while (st.Step()) {
        LotReceipt::Line l;
        l.LotNo = st.GetText(QStringLiteral("LotNo"));
        l.LotPaltiNo = st.Column(1).ToText();
        l.ItemCode = st.Column(2).ToText();
        l.ItemName = st.GetText(QStringLiteral("ItemName"));
        l.JobCode = QStringLiteral("1");
        l.JobName = QStringLiteral("DYEING");
        l.JobRate = QStringLiteral("4.50");
        l.Over = QStringLiteral("N");
        l.FinishPics = QStringLiteral("1.00");
        const LotReceipt::LineFigures f = LotReceipt::Figures(l.FinishPics, {}, {}, l.JobRate);
        l.GreyMtrs = f.GreyMtrs;
        l.Takas = f.Takas;
        l.JobAmt = f.JobAmt;
        l.GreyRate = QStringLiteral("100.00");
        l.TakaDetails = QStringLiteral("50+50+");
        l.TakaDetailsForPrint = QStringLiteral("50 + 50");
        d.Lines.push_back(l);
    }
    for (int i = 1; i <= 500; ++i)
        d.Takas.push_back({ QStringLiteral("0.10"), QStringLiteral("0.10"), QString::number(i), QString() });
    return d;
}

void SaveReceipt(benchmark::State& state, bool flush)
{
    Company& c = Shared();
    const LotReceipt model = FiftyLineReceipt(c);
    if (model.Lines.size() != 50) {
        state.SkipWithError("no party holds 50 rounds");
        return;
    }
    TimeSaves(state, c.Db, model, flush);
    Describe(state, c);
}

// The rules alone, as Save asks them twice.
void BM_ReceiptRulesFiftyRounds(benchmark::State& state)
{
    Company& c = Shared();
    const LotReceipt d = FiftyLineReceipt(c);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.CheckRules(c.Db, State().Company));
    Describe(state, c);
}
BENCHMARK(BM_ReceiptRulesFiftyRounds)->Unit(benchmark::kMillisecond);

void BM_SaveReceiptFiftyLinesFiveHundredTakas(benchmark::State& state)
{
    SaveReceipt(state, true);
}
BENCHMARK(BM_SaveReceiptFiftyLinesFiveHundredTakas)->Unit(benchmark::kMillisecond);

void BM_SaveReceiptFiftyLinesFiveHundredTakasNoFlush(benchmark::State& state)
{
    SaveReceipt(state, false);
}
BENCHMARK(BM_SaveReceiptFiftyLinesFiveHundredTakasNoFlush)->Unit(benchmark::kMillisecond);

// Job-work lots spread over the whole company.
struct JobLot {
    int64_t Jobworker;
    QString LotNo;
};
JobLot SomeJobLot(int64_t i, const Company& c)
{
    const int64_t k = (i * 7919) % std::max<int64_t>(c.Counts.JobworkLots, 1);
    return { JobworkBenchJobworkerOfLot(k, c.Shape), JobworkBenchJobLotNo(k) };
}

void DescribeJobwork(benchmark::State& state, const Company& c)
{
    state.counters["send_lines"] = double(c.Counts.SendLines);
    state.counters["receipt_lines"] = double(c.Counts.JobReceiptLines);
}

// What a receipt line may take of a lot, as the line rules ask it.
void BM_JobworkLotBalance(benchmark::State& state)
{
    Company& c = Shared();
    JobworkReceipt r;
    int64_t i = 0;
    for (auto _ : state) {
        const JobLot lot = SomeJobLot(++i, c);
        r.JobworkCode = QString::number(lot.Jobworker);
        benchmark::DoNotOptimize(r.Available(c.Db, lot.LotNo));
    }
    DescribeJobwork(state, c);
}
BENCHMARK(BM_JobworkLotBalance)->Unit(benchmark::kMicrosecond);

void BM_JobworkLotBalanceRawSqlite(benchmark::State& state)
{
    Company& c = Shared();
    const char* const sums[2] = {
        "SELECT sum(t.Mtrs) FROM tbl_SentToJobworkTrn AS t JOIN tbl_SentToJobworkMan AS m ON m.SrNo = t.SrNo "
        "WHERE t.JobworkLotNo = ? AND m.JobworkCode = ?",
        "SELECT sum(t.RecdGreyMtrs) FROM tbl_FnshFromJobworkTrn AS t JOIN tbl_FnshFromJobworkMan AS m "
        "ON m.SrNo = t.SrNo WHERE t.JobworkLotNo = ? AND m.JobworkCode = ?"
    };
    TimeRawSumsDifference(state, c.Db.Handle(), sums, [&c](int64_t i) {
        const JobLot lot = SomeJobLot(i, c);
        return [lotNo = lot.LotNo.toUtf8(), worker = lot.Jobworker](sqlite3_stmt* st) {
            sqlite3_bind_text(st, 1, lotNo.constData(), int(lotNo.size()), SQLITE_STATIC);
            sqlite3_bind_int64(st, 2, worker);
        };
    });
    DescribeJobwork(state, c);
}
BENCHMARK(BM_JobworkLotBalanceRawSqlite)->Unit(benchmark::kMicrosecond);

// The lot list of a new receipt, filled when the job worker is chosen.
void BM_FillJobworkLotList(benchmark::State& state)
{
    Company& c = Shared();
    const Value worker = c.Db.Scalar(QStringLiteral("SELECT JobworkCode FROM qry_BalGreyMtrs WHERE "
                                                    "TotJobworkLotNoWiseBalGreyMtrs > 0 GROUP BY JobworkCode "
                                                    "ORDER BY count(*) DESC LIMIT 1"));
    if (worker.IsNull()) {
        state.SkipWithError("no job worker holds lots");
        return;
    }
    for (auto _ : state)
        JobworkReceipt::FillLotList(c.Db, worker.ToText());
    DescribeJobwork(state, c);
    state.counters["lots_listed"] = double(
        c.Db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempTotSentLotToJobworkWithBalGreyMtrs"))
            .ToInt());
}
BENCHMARK(BM_FillJobworkLotList)->Unit(benchmark::kMillisecond);

// The send register laid out for its preview over the year in date order, every one of the
// 100,000 lines (some 2,900 pages; goal: under 10 s of one core), and the receive register's list
// of job workers, filled as the window opens (goal: under 20 ms).
void BM_SendRegisterPreviewYear(benchmark::State& state)
{
    Company& c = Shared();
    using namespace JobworkEntryReports;
    const RegisterDef& send = SendRegister();
    const QString file = QDir::cleanPath(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/RPTFILES/143.rpt"));
    int64_t pages = 0;
    for (auto _ : state) {
        ReportDocument doc = ReportDocument::Open(file);
        doc.SetFormulaText(QStringLiteral("Title='BENCH'"));
        doc.SetSelectionFormula(RegisterSelection(send, send.Particulars[1], QString(),
            State().Company.CompanyFromDate, State().Company.CompanyToDate));
        doc.SetSortFields(RegisterSortFields(send, send.Sortings.front()));
        pages = int64_t(doc.Lay(c.Db).PageCount());
    }
    state.counters["pages"] = double(pages);
    state.counters["send_lines"] = double(c.Counts.SendLines);
}
BENCHMARK(BM_SendRegisterPreviewYear)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReceiveRegisterJobworkerList(benchmark::State& state)
{
    Company& c = Shared();
    const auto& p = JobworkEntryReports::ReceiveRegister().Particulars[1];
    size_t listed = 0;
    for (auto _ : state)
        listed = size_t(JobworkEntryReports::ParticularList(c.Db, p).size());
    state.counters["listed"] = double(listed);
}
BENCHMARK(BM_ReceiveRegisterJobworkerList)->Unit(benchmark::kMillisecond);

// The outstanding lots' fill inside its transaction, as the report runs it.
OutstandingLotsFill::Options OutstandingOptions(const Company& c, bool oneJobworker)
{
    OutstandingLotsFill::Options o;
    o.From = QDate(2000, 1, 1);
    o.To = QDate(2100, 12, 31);
    o.State = OutstandingLotsFill::Lots::Both;
    if (oneJobworker) {
        o.State = OutstandingLotsFill::Lots::Pending;
        o.FirstValue = c.Db.Scalar(QStringLiteral("SELECT a.Name FROM tbl_SentToJobworkMan AS m JOIN "
                                                  "tbl_AccountMaster AS a ON a.Code = m.JobworkCode GROUP BY "
                                                  "m.JobworkCode ORDER BY count(*) DESC LIMIT 1"))
                           .ToText();
    }
    return o;
}

void OutstandingFill(benchmark::State& state, bool oneJobworker)
{
    Company& c = Shared();
    const OutstandingLotsFill::Options o = OutstandingOptions(c, oneJobworker);
    int rows = 0;
    for (auto _ : state) {
        Transaction tx(c.Db);
        rows = OutstandingLotsFill::Run(c.Db, o);
        tx.Commit();
    }
    DescribeJobwork(state, c);
    state.counters["rows"] = rows;
}

void OutstandingQuery(benchmark::State& state, bool oneJobworker)
{
    Company& c = Shared();
    const OutstandingLotsFill::Options o = OutstandingOptions(c, oneJobworker);
    const QString sql
        = QStringLiteral("SELECT * FROM qry_OutstandingLotsWithJobwork WHERE SentChlDt BETWEEN ? AND ?")
        + (oneJobworker ? QStringLiteral(" AND TotJobworkLotNoWiseBalGreyMtrs <> 0 AND JobworkName = ?")
                        : QString());
    int rows = 0;
    for (auto _ : state) {
        Statement st = c.Db.Prepare(sql);
        st.Bind(1, o.From);
        st.Bind(2, o.To);
        if (oneJobworker)
            st.Bind(3, o.FirstValue);
        rows = 0;
        while (st.Step())
            ++rows;
    }
    DescribeJobwork(state, c);
    state.counters["rows"] = rows;
}

void BM_OutstandingLotsFill(benchmark::State& state)
{
    OutstandingFill(state, false);
}
BENCHMARK(BM_OutstandingLotsFill)->Unit(benchmark::kMillisecond);

void BM_OutstandingLotsQueryAlone(benchmark::State& state)
{
    OutstandingQuery(state, false);
}
BENCHMARK(BM_OutstandingLotsQueryAlone)->Unit(benchmark::kMillisecond);

void BM_OutstandingLotsFillOneJobworkerPending(benchmark::State& state)
{
    OutstandingFill(state, true);
}
BENCHMARK(BM_OutstandingLotsFillOneJobworkerPending)->Unit(benchmark::kMillisecond);

void BM_OutstandingLotsQueryAloneOneJobworkerPending(benchmark::State& state)
{
    OutstandingQuery(state, true);
}
BENCHMARK(BM_OutstandingLotsQueryAloneOneJobworkerPending)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The allocator as the program sets it, so that what is measured is what the user gets.
    HeapSettings::Apply();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The register's layout measures its texts in fonts.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int status = RunBenchmarks();
    benchmark::Shutdown();
    return status;
}
