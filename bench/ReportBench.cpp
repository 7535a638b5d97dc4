// A grouped report of 10,000 bills (100 parties, running balances, group and page sums, page
// numbers): read and laid out, laid out alone from rows already read, and written as PDF.
// Goal on one core: at least 50,000 detail rows a second laid out; into PDF at least 10,000 a
// second of wall-clock time (a report of this length is written by a few threads side by side,
// so the time of the thread that waits says nothing).
#include "BenchRuns.h"
#include "platform/HeapSettings.h"
#include "report/ReportDocument.h"
#include "report/pdf/PdfExport.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

int RowCount()
{
    return qEnvironmentVariableIsSet("TAKABOOKS_BENCH_SMOKE") ? 200 : 10000;
}

const char* const Report = R"json({
  "format": "takabooks-report/1",
  "title": "Sales by party",
  "page": {"size": "A4", "margins": 10},
  "font": {"size": 8},
  "data": {"source": "tbl_Bills", "sort": ["+{Date}", "+{BillNo}"]},
  "formulas": {"Title": "", "SubHeader": ""},
  "computed": {"Balance": "RunningSum({Amount})"},
  "groups": [{"name": "Party", "field": "Party", "repeatHeader": true,
    "header": {"height": 6, "elements": [{"type": "field", "field": "Party", "x": 0, "y": 0, "w": 100, "h": 6, "font": {"bold": true}}]},
    "footer": {"height": 6, "elements": [
      {"type": "field", "expr": "'Total ' & {Party} & ' (' & Count() & ' bills)'", "x": 0, "y": 0, "w": 90, "h": 6},
      {"type": "field", "expr": "Sum({Qty})", "format": "#0.000", "x": 90, "y": 0, "w": 30, "h": 6, "align": "right"},
      {"type": "field", "expr": "Sum({Amount})", "format": "#0.00", "x": 120, "y": 0, "w": 30, "h": 6, "align": "right", "border": "top"}]}}],
  "sections": {
    "pageHeader": {"height": 12, "elements": [
      {"type": "field", "formula": "Title", "x": 0, "y": 0, "w": 190, "h": 6, "align": "center", "font": {"size": 11, "bold": true}},
      {"type": "field", "formula": "SubHeader", "x": 0, "y": 6, "w": 190, "h": 6, "align": "center"}]},
    "detail": {"height": 4.5, "elements": [
      {"type": "field", "field": "Date", "format": "shortdate", "x": 0, "y": 0, "w": 22, "h": 4.5},
      {"type": "field", "field": "BillNo", "x": 22, "y": 0, "w": 22, "h": 4.5},
      {"type": "field", "field": "Item", "x": 44, "y": 0, "w": 46, "h": 4.5},
      {"type": "field", "field": "Qty", "format": "#0.000", "x": 90, "y": 0, "w": 30, "h": 4.5, "align": "right"},
      {"type": "field", "field": "Amount", "format": "#0.00", "blankZero": true, "x": 120, "y": 0, "w": 30, "h": 4.5, "align": "right"},
      {"type": "field", "expr": "ToText(Abs({@Balance}), '#0.00') & IIf({@Balance} >= 0, ' Dr', ' Cr')", "x": 150, "y": 0, "w": 40, "h": 4.5, "align": "right"}]},
    "reportFooter": {"height": 6, "elements": [
      {"type": "field", "expr": "Sum({Amount})", "format": "#0.00", "x": 120, "y": 0, "w": 30, "h": 6, "align": "right"}]},
    "pageFooter": {"height": 6, "elements": [
      {"type": "field", "expr": "'Page total ' & ToText(Sum({Amount}), '#0.00')", "x": 0, "y": 0, "w": 90, "h": 6},
      {"type": "field", "expr": "'Page ' & PageNumber & ' of ' & TotalPages", "x": 130, "y": 0, "w": 60, "h": 6, "align": "right"}]}}})json";

Database Bills()
{
    Database db = Database::OpenMemory();
    db.ExecScript(QStringLiteral(
        "CREATE TABLE tbl_Bills (Party TEXT COLLATE NOCASE, Date DATE, BillNo TEXT, Item TEXT, "
        "Qty REAL, Amount MONEY)"));
    Transaction tx(db);
    Statement st = db.Prepare(QStringLiteral("INSERT INTO tbl_Bills VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < RowCount(); ++i) {
        st.BindAll(QStringLiteral("PARTY %1").arg(i % 100, 3, 10, QChar(u'0')),
            QDate(2026, 4, 1).addDays(i % 365), QStringLiteral("S-%1").arg(i),
            QStringLiteral("GREY CLOTH %1").arg(i % 7), 10.5 + i % 50, Money::FromUnits(1234567 + 100 * i));
        st.Exec();
        st.Reset();
    }
    tx.Commit();
    return db;
}

ReportDocument Document()
{
    ReportDocument doc(ReportDefinition::Parse(Report, QStringLiteral("bench")));
    doc.SetFormulaText(QStringLiteral("Title='SHAH TEXTILES'"));
    doc.SetFormulaText(QStringLiteral("SubHeader='From 01/04/2026 to 31/03/2027'"));
    doc.SetSelectionFormula(QStringLiteral("{tbl_Bills.Date} in Date (2026,04,01) to Date (2027,03,31)"));
    return doc;
}

// Rows read through the report's own query, then laid out.
void BM_ReadAndLayOut(benchmark::State& state)
{
    const Database db = Bills();
    ReportDocument doc = Document();
    for (auto _ : state) {
        ReportPages pages = doc.Lay(db);
        benchmark::DoNotOptimize(pages.PageCount());
    }
    state.SetItemsProcessed(state.iterations() * RowCount());
}

// The layout alone, from rows already read and sorted.
void BM_LayOut(benchmark::State& state)
{
    const Database db = Bills();
    LayoutInput in;
    in.Definition = ReportDefinition::Parse(Report, QStringLiteral("bench"));
    in.Data = ReportData::Describe(db, QStringLiteral("tbl_Bills"));
    in.Data.Fetch(db, {}, QStringLiteral("Party, Date, BillNo"));
    in.Formulas.insert(QStringLiteral("title"), QStringLiteral("SHAH TEXTILES"));
    for (auto _ : state) {
        ReportPages pages = ReportLayout::LayOut(in);
        benchmark::DoNotOptimize(pages.PageCount());
    }
    state.SetItemsProcessed(state.iterations() * RowCount());
}

void BM_WritePdf(benchmark::State& state)
{
    const Database db = Bills();
    ReportDocument doc = Document();
    const ReportPages pages = doc.Lay(db);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.pdf"));
    for (auto _ : state)
        PdfExport::Write(pages, path);
    state.SetItemsProcessed(state.iterations() * RowCount());
    state.counters["pages"] = double(pages.PageCount());
}

BENCHMARK(BM_ReadAndLayOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePdf)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The allocator as the program sets it, so that what is measured is what the user gets.
    HeapSettings::Apply();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and PDF writing need the GUI side of Qt.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const int status = RunBenchmarks();
    benchmark::Shutdown();
    return status;
}
