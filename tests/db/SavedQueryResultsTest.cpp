/*
 * Four tests hand one data set name each to Check, which runs that set's script, makes the views
 * and then walks the shared list of cases, taking those that carry the same name. For each case it
 * binds the parameters, turns the statement into text through Table and Render, and compares that
 * text with a stored file. In write mode the text replaces the file and no comparison is made. A
 * case whose data name no test passes to Check would be skipped without a failure.
 */
#include "TestFolders.h"
#include "db/SavedQueries.h"

#include "TestFixtures.h"

#include <QFile>

// Saved queries that share their body through another saved query must keep the rows, their
// order, the columns and their types that the reports and windows read by name. Each query runs
// on a company filled with rows of every kind (tests/data/queries/results/<data>.sql) and its
// result, written out as a table, must equal the one kept in results/<query>[-<case>].txt.
// TB_WRITE_QUERY_RESULTS=1 writes the tables instead (only when a query is meant to change).
namespace {

const QString ResultsFolder = TestDataFolder() + QStringLiteral("/queries/results/");

// Query, Data and Name must not be null, since each is read as a C string. Two cases of one query
// need different names: with the same name they would share one result file, and in write mode the
// later would overwrite the earlier.
struct Case {
    const char* Query;
    const char* Data;
    const char* Name = ""; // of the parameter set, in the result file's name
    QList<std::pair<QString, Value>> Params = {};
};

// The prefix keeps the storage type in the comparison: integer 1 gives i:1, real 1.0 gives r:1 and
// text gives t:'1', so a column that changes type fails even when its figures look alike.
QString Render(const Value& v)
{
    if (v.IsNull())
        return QStringLiteral("NULL");
    if (v.IsInt())
        return QStringLiteral("i:") + QString::number(v.ToInt());
    // Seventeen significant digits tell any two different doubles apart; 0.1 is written as
    // 0.10000000000000001.
    if (v.IsDouble())
        return QStringLiteral("r:") + QString::number(v.ToDouble(), 'g', 17);
    return QStringLiteral("t:'") + v.ToText() + u'\'';
}

QString Table(Statement& st)
{
    QStringList lines;
    QStringList head;
    // The heading is written before the first step, so a query without rows still has its column
    // names and declared types checked.
    for (int i = 0; i < st.ColumnCount(); ++i)
        head << st.ColumnName(i) + u' ' + st.DeclType(i);
    lines << head.join(QStringLiteral(" | "));
    while (st.Step()) {
        QStringList row;
        for (int i = 0; i < st.ColumnCount(); ++i)
            row << Render(st.Column(i));
        lines << row.join(QStringLiteral(" | "));
    }
    return lines.join(u'\n') + u'\n';
}

// A file that cannot be opened reads as empty text. For a stored result this still fails the
// comparison, because Table always ends its text with a line break.
QString ReadText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// These stand above the list because it copies them while it is initialised, and objects in one
// source file are initialised in order of definition.
const Value Party3 = int64_t(7003);
const Value Party4 = int64_t(7004);

const std::vector<Case> Cases = {
    { "qry_OpPlusSalesBillWise", "bills" },
    { "qry_OpPlusPurchaseBillWise", "bills" },
    { "qry_OpPlusGenPurchaseBillWise", "bills" },
    { "qry_OutStandingSalesReportForMarkClear", "bills" },
    { "qry_OutStandingPurchaseReportMarkClear", "bills" },
    { "qry_OutStandingGenPurchaseReportMarkClear", "bills" },
    { "qry_OutStandingSalesBillWiseTotRecAndTotBal", "bills", "a",
        { { ":RecPayUpTo", "2026-12-31" }, { ":BillUpTo", "2026-12-31" }, { ":DueUpTo", "2026-12-31" },
            { ":AboveBalance", int64_t(-100000000) }, { ":PartyCode", Party3 } } },
    { "qry_OutStandingSalesBillWiseTotRecAndTotBal", "bills", "b",
        { { ":RecPayUpTo", "2026-04-21" }, { ":BillUpTo", "2026-05-01" }, { ":DueUpTo", "2026-05-10" },
            { ":AboveBalance", int64_t(0) }, { ":PartyCode", Party4 } } },
    { "qry_OutStandingGenAndPurchaseBillWiseTotPaidAndTotBal", "bills", "a",
        { { ":RecPayUpTo", "2026-12-31" }, { ":BillUpTo", "2026-12-31" }, { ":DueUpTo", "2026-12-31" },
            { ":AboveBalance", int64_t(-100000000) }, { ":PartyCode", Party3 } } },
    { "qry_OutStandingGenAndPurchaseBillWiseTotPaidAndTotBal", "bills", "b",
        { { ":RecPayUpTo", "2026-05-01" }, { ":BillUpTo", "2026-04-30" }, { ":DueUpTo", "2026-06-30" },
            { ":AboveBalance", int64_t(0) }, { ":PartyCode", Party4 } } },
    { "qry_SaleBillWisePaymentReports", "bills" },
    { "qry_PurBillWisePaymentReports", "bills" },
    { "qry_GenPurBillWisePaymentReports", "bills" },
    { "qry_SaleSummaryReport", "bills" },
    { "qry_PurchaseSummaryReport", "bills" },
    { "qry_OutStandingSalesReport", "bills", "all",
        { { ":RecPayUpTo", "2026-12-31" }, { ":BillUpTo", "2026-12-31" }, { ":DueUpTo", "2200-12-31" },
            { ":AboveBalance", int64_t(-10000000000000) } } },
    { "qry_OutStandingSalesReport", "bills", "open",
        { { ":RecPayUpTo", "2026-04-21" }, { ":BillUpTo", "2026-05-01" }, { ":DueUpTo", "2200-12-31" },
            { ":AboveBalance", int64_t(0) } } },
    { "qry_OutStandingPurchaseReport", "bills", "all",
        { { ":RecPayUpTo", "2026-12-31" }, { ":BillUpTo", "2026-12-31" }, { ":DueUpTo", "2200-12-31" },
            { ":AboveBalance", int64_t(-10000000000000) } } },
    { "qry_OutStandingGenPurchaseReport", "bills", "due",
        { { ":RecPayUpTo", "2026-12-31" }, { ":BillUpTo", "2026-12-31" }, { ":DueUpTo", "2026-05-01" },
            { ":AboveBalance", int64_t(0) } } },
    { "qry_LotHistoryReports", "lots" },
    { "qry_LotProfitLossReport", "lots" },
    { "qry_LotStockReport", "lots" },
    { "qry_DygIIFmt1InvoiceEntryReport", "entries" },
    { "qry_LotReceiveEntryReport", "entries" },
    { "qry_SaleSummaryWithItemReport", "billlines" },
    { "qry_PurchaseSummaryWithItemReport", "billlines" },
    { "qry_SaleTaxDetailedReport", "billlines" },
    { "qry_SaleTaxDetailedReportWithQty", "billlines" },
    { "qry_PurchaseTaxDetailedReport", "billlines" },
    { "qry_PurchaseTaxDetailedReportWithQty", "billlines" },
};

class SavedQueryResults : public CompanyTest { };

void Check(const Database& db, const char* data)
{
    // Only a value that parses as the number 1 turns writing on; unset or a word such as "yes"
    // gives 0 and compares.
    const bool write = qEnvironmentVariableIntValue("TB_WRITE_QUERY_RESULTS") == 1;
    db.ExecScript(ReadText(ResultsFolder + QString::fromLatin1(data) + QStringLiteral(".sql")));
    ASSERT_TRUE(SavedQueries::CreateViews(db).isEmpty());
    for (const Case& c : Cases) {
        if (qstrcmp(c.Data, data) != 0)
            continue;
        const QString query = QString::fromLatin1(c.Query);
        Statement st = SavedQuery(db, query);
        for (const auto& [name, value] : c.Params)
            st.Bind(name, value);
        const QString got = Table(st);
        // The case "open" of qry_OutStandingSalesReport uses qry_OutStandingSalesReport-open.txt;
        // an empty name adds no dash.
        const QString file = ResultsFolder + query
            + (*c.Name ? QStringLiteral("-") + QString::fromLatin1(c.Name) : QString())
            + QStringLiteral(".txt");
        if (write) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(got.toUtf8());
            continue;
        }
        // A mismatch is recorded and the loop goes on, so one run reports every differing case of
        // the data set.
        EXPECT_EQ(got.toStdString(), ReadText(file).toStdString()) << file.toStdString();
    }
}

TEST_F(SavedQueryResults, BillWiseQueriesKeepTheirRows)
{
    Check(Db(), "bills");
}

TEST_F(SavedQueryResults, LotQueriesKeepTheirRows)
{
    Check(Db(), "lots");
}

TEST_F(SavedQueryResults, BillLineQueriesKeepTheirRows)
{
    Check(Db(), "billlines");
}

TEST_F(SavedQueryResults, LotEntryReportQueriesKeepTheirRows)
{
    Check(Db(), "entries");
}

} // namespace
