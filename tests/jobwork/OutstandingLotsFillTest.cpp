/*
 * Tests the fill of the temporary outstanding-lots table by writing job-work documents, running
 * the fill in a transaction and reading the table back as text rows. The masters added at set-up
 * supply the names that the option and name tests look for. One test inserts seeded random lines
 * by SQL instead and holds the join done in the program against the SQL query it stands in for,
 * then feeds it values it must decline. The last test makes an insert fail midway and counts what
 * is left in the table.
 */
#include "jobwork/OutstandingLotsFill.h"

#include "DispatchTestData.h"
#include "LotTestData.h"
#include "TestFixtures.h"
#include "jobwork/JobworkReceipt.h"
#include "jobwork/JobworkSendChallan.h"
#include "platform/StoredRows.h"

#include <random>

namespace {

using namespace LotTestData;

// Parties 401 and 402 are the job workers and 501 is the book that receipts are posted to. The
// apostrophe in the name of 402 is deliberate: the option cases filter by that name, so a value
// pasted unquoted into SQL would break there.
class OutstandingLotsFillTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the lines after it already write through Db().
        CompanyTest::SetUp();
        AddParty(Db(), 401, QStringLiteral("RAJ EMBROIDERY"));
        AddParty(Db(), 402, QStringLiteral("SONAL O'PRINTS"));
        AddParty(Db(), 501, QStringLiteral("JOB WORK CHARGES"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        AddItem(Db(), 2, QStringLiteral("GREY CAMBRIC"));
        DispatchTestData::AddJobType(Db(), 1, QStringLiteral("EMBROIDERY"));
    }
    // A send challan of the job worker on the day: (lot, pieces, item) per line.
    void Send(const char* challanNo, int64_t jobworker, int day,
        std::vector<std::tuple<const char*, const char*, int>> lines)
    {
        JobworkSendChallan c;
        c.ChallanNo = QString::fromLatin1(challanNo);
        // The day is a day of June 2026, so it has to lie between 1 and 30; QDate gives an invalid
        // date for anything else.
        c.ChallanDate = QDate(2026, 6, day);
        c.JobworkCode = QString::number(jobworker);
        // The line is filled by position, so a field added or moved in the challan's line type
        // shifts these values without any name to warn of it. The piece count stays a string, as
        // the document takes it.
        for (const auto& [lot, pics, item] : lines)
            c.Lines.push_back({ {}, QString::fromLatin1(lot), QString::number(item), {},
                QString::fromLatin1(pics), QStringLiteral("1"), {}, QStringLiteral("12"), {} });
        Write(c);
    }
    // A receipt of the job worker on the day: (lot, grey pieces, finished pieces) per line.
    void Receive(const char* invoiceNo, int64_t jobworker, int day,
        std::vector<std::tuple<const char*, const char*, const char*>> lines)
    {
        JobworkReceipt r;
        // One number serves as both challan and invoice number; the tests then find the receipt by
        // it in RecdInvNo.
        r.ChallanNo = r.InvoiceNo = QString::fromLatin1(invoiceNo);
        r.InvoiceDate = QDate(2026, 6, day);
        r.JobworkCode = QString::number(jobworker);
        r.BookCode = QStringLiteral("501");
        // The finished item is 1 on each line, whatever item was sent, which lets the names test
        // tell the two item columns apart. The amount comes from JobAmount, with the finished
        // pieces and the same rate of 10 that the line holds, so rate and amount cannot drift
        // apart when the pieces change.
        for (const auto& [lot, grey, finish] : lines)
            r.Lines.push_back(
                { {}, QString::fromLatin1(lot), {}, {}, QString::fromLatin1(grey), QStringLiteral("1"), {},
                    QString::fromLatin1(finish), QStringLiteral("N"), QStringLiteral("10"),
                    JobworkReceipt::JobAmount(QString::fromLatin1(finish), QStringLiteral("10")), {} });
        Write(r);
    }
    // Takes any document with a WriteNew for the database, so challans and receipts share one
    // path. An immediate transaction takes SQLite's write lock at the start rather than at the
    // first write.
    template <typename D> void Write(D& d)
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        d.WriteNew(Db());
        tx.Commit();
    }
    // Runs the fill in its own transaction; the table's rows: row number, challan, lot, receipt
    // invoice, then the five totals ("-" for NULL).
    QStringList Fill(OutstandingLotsFill::Options o)
    {
        // Only a missing date is replaced, so a case can set one bound and leave the other open.
        // The defaults are wide enough to take in the June 2026 dates the helpers write.
        if (!o.From.isValid())
            o.From = QDate(2000, 1, 1);
        if (!o.To.isValid())
            o.To = QDate(2027, 3, 31);
        Transaction tx(Db());
        // The count that the fill reports is checked below against the rows really in the table,
        // so each test using this helper also tests the return value.
        const int written = OutstandingLotsFill::Run(Db(), o);
        tx.Commit();
        // Turning NULL into a dash keeps it apart from a true 0: a lot with nothing back shows 0
        // received, while a repeated row of a lot shows dashes in its totals.
        const QStringList rows = QueryRows(Db(),
            QStringLiteral("SELECT TempTableRowNo, SentChlNo, JobworkLotNo, coalesce(RecdInvNo, '-'), "
                           "coalesce(JobworkLotNoWiseTotRecdFnshMtrs, '-'), "
                           "coalesce(TotJobworkLotNoWiseSentGreyMtrs, '-'), "
                           "coalesce(TotJobworkLotNoWiseRecGreyMtrs, '-'), "
                           "coalesce(TotJobworkLotNoWiseBalGreyMtrs, '-'), coalesce(ShortagePer, '-') "
                           "FROM temp.tbl_TempOutstandingLotsWithJobwork ORDER BY TempTableRowNo"));
        EXPECT_EQ(written, rows.size());
        return rows;
    }
    // Starts from both pending and cleared lots, so that a test sees rows dropped only by the
    // options it sets itself.
    static OutstandingLotsFill::Options Both()
    {
        OutstandingLotsFill::Options o;
        o.State = OutstandingLotsFill::Lots::Both;
        return o;
    }
};

// The fixture as one table: every send line with each of its lot's receipt lines, the lot totals
// and the shortage on the first row of each challan's lot only.
TEST_F(OutstandingLotsFillTest, TheFillAsOneTable)
{
    Send("S1", 401, 1, { { "A", "100", 1 } }); // back in three lines, 96 finished
    Send("S2", 401, 2, { { "B", "50", 1 } }); // nothing back
    Send("S3", 401, 3, { { "C", "30", 2 } }); // partly back
    Send("S4", 401, 4, { { "D", "20", 1 } }); // sent on two challans
    Send("S5", 401, 5, { { "D", "10", 1 } });
    Send("S6", 402, 6, { { "", "7", 1 } }); // no job-work lot number
    Receive("R1", 401, 10, { { "A", "40", "39" } });
    // One receipt carries two lots, so its lines have to be matched by lot and not merely by
    // receipt.
    Receive("R2", 401, 11, { { "A", "35", "34" }, { "C", "10", "10" } });
    Receive("R3", 401, 12, { { "A", "25", "23" } });
    Receive("R4", 401, 13, { { "D", "30", "30" } });

    // Lot A: 40 + 35 + 25 = 100 grey came back and 39 + 34 + 23 = 96 finished, so the balance is 0
    // and the shortage 4 percent. Lot C had 10 of 30 back, all 10 finished, hence a balance of 20
    // but a shortage of 0: pieces still out are not shortage. Lot D adds 20 + 10 over S4 and S5
    // and shows the total of 30 on both, since each challan has its own first row.
    EXPECT_EQ(Fill(Both()),
        (QStringList { "1|S1|A|R1|96|100|100|0|4", "2|S1|A|R2|-|-|-|-|-", "3|S1|A|R3|-|-|-|-|-",
            "4|S2|B|-|0|50|0|50|0", "5|S3|C|R2|10|30|10|20|0", "6|S4|D|R4|30|30|30|0|0",
            "7|S5|D|R4|30|30|30|0|0", "8|S6||-|0|7|0|7|-" }));

    // With the received date a line without receipts falls out.
    OutstandingLotsFill::Options received = Both();
    received.Basis = OutstandingLotsFill::DateBasis::Received;
    QStringList challans;
    // Fields 1 to 3 are challan, lot and invoice; the row number at field 0 is left out because it
    // changes when rows drop out.
    for (const QString& row : Fill(received))
        challans << row.section(u'|', 1, 3);
    EXPECT_EQ(challans, (QStringList { "S1|A|R1", "S1|A|R2", "S1|A|R3", "S3|C|R2", "S4|D|R4", "S5|D|R4" }));
}

// Pending and cleared split the lots; the particulars narrow in order; the dates bound the send
// date; an empty result leaves the table empty.
TEST_F(OutstandingLotsFillTest, TheOptionsChooseTheRows)
{
    // Lot A is sent to both job workers but comes back from 401 only. A fill that matched receipts
    // by lot number alone would wrongly clear S2 as well.
    Send("S1", 401, 1, { { "A", "100", 1 }, { "B", "10", 2 } });
    Send("S2", 402, 2, { { "A", "5", 1 } });
    Send("S'3", 402, 20, { { "C", "8", 2 } });
    Receive("R1", 401, 10, { { "A", "100", "96" } });

    struct Case {
        const char* what;
        // Changes a fresh copy of the options, so unlike the name cases further down, these do not
        // build on one another.
        std::function<void(OutstandingLotsFill::Options&)> set;
        QStringList lots; // challan|lot of each row
    };
    const std::vector<Case> cases {
        { "pending", [](OutstandingLotsFill::Options& o) { o.State = OutstandingLotsFill::Lots::Pending; },
            { "S1|B", "S2|A", "S'3|C" } },
        { "cleared", [](OutstandingLotsFill::Options& o) { o.State = OutstandingLotsFill::Lots::Cleared; },
            { "S1|A" } },
        { "one job worker, a quote in his name",
            [](OutstandingLotsFill::Options& o) { o.FirstValue = QStringLiteral("SONAL O'PRINTS"); },
            { "S2|A", "S'3|C" } },
        { "job worker then item",
            [](OutstandingLotsFill::Options& o) {
                // The name leaves S2 and S'3; the item then drops S2, whose line holds item 1,
                // GREY POPLIN.
                o.FirstValue = QStringLiteral("SONAL O'PRINTS");
                o.SecondValue = QStringLiteral("GREY CAMBRIC");
            },
            { "S'3|C" } },
        { "a second particular alone narrows nothing",
            [](OutstandingLotsFill::Options& o) { o.SecondValue = QStringLiteral("GREY CAMBRIC"); },
            { "S1|A", "S1|B", "S2|A", "S'3|C" } },
        { "challan number with a quote",
            [](OutstandingLotsFill::Options& o) {
                // The other cases leave First at its default, which takes FirstValue as the job
                // worker's name; here the same value has to be read as a challan number.
                o.First = OutstandingLotsFill::Particular::SentChallanNo;
                o.FirstValue = QStringLiteral("S'3");
            },
            { "S'3|C" } },
        { "job-work lot, date wise",
            [](OutstandingLotsFill::Options& o) {
                o.First = OutstandingLotsFill::Particular::JobworkLotNo;
                o.FirstValue = QStringLiteral("A");
                // The order is part of the expectation, as the lists are compared in sequence: S1
                // of the 1st comes before S2 of the 2nd.
                o.Order = OutstandingLotsFill::Sorting::DateWise;
            },
            { "S1|A", "S2|A" } },
        { "sent up to the 2nd", [](OutstandingLotsFill::Options& o) { o.To = QDate(2026, 6, 2); },
            { "S1|A", "S1|B", "S2|A" } },
        { "nothing", [](OutstandingLotsFill::Options& o) { o.From = o.To = QDate(2026, 6, 15); }, {} },
    };
    // The table is filled again for each case without being cleared here, so rows left over from
    // the case before would show up as a failure. The last case, whose dates match no challan,
    // proves this for an empty result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutstandingLotsFill::Options o = Both();
        c.set(o);
        QStringList lots;
        for (const QString& row : Fill(o))
            lots << row.section(u'|', 1, 2);
        EXPECT_EQ(lots, c.lots);
    }
}

// The names are the masters' for the codes the lines hold, NULL for a code the master lacks,
// whether the fill takes them itself or, for a code not a whole number, leaves them to SQLite.
TEST_F(OutstandingLotsFillTest, TheNamesAreTheMastersOfTheCodes)
{
    // Item 2 is sent and item 1 comes back, so a swap of the sent and finished item names would be
    // seen.
    Send("S1", 401, 1, { { "A", "100", 2 } });
    Receive("R1", 401, 10, { { "A", "40", "39" } });
    struct Case {
        const char* change; // on top of the cases before
        const char* names; // job worker|item|book|finished item|job type, "-" for NULL
    };
    // The order matters, as each change stays in the database. The fourth case renames master code
    // 2 to the text 'c2', so a line holding 2 finds no name; the fifth puts 'c2' on the line too,
    // and the name returns through a text match. The book stays NULL from the second case on.
    const Case cases[] = {
        { "", "RAJ EMBROIDERY|GREY CAMBRIC|JOB WORK CHARGES|GREY POPLIN|EMBROIDERY" },
        { "UPDATE tbl_SentToJobworkTrn SET ItemCode = 9; UPDATE tbl_FnshFromJobworkMan SET BookCode = NULL;",
            "RAJ EMBROIDERY|-|-|GREY POPLIN|EMBROIDERY" },
        { "UPDATE tbl_SentToJobworkTrn SET JobTypeCode = 'x';", "RAJ EMBROIDERY|-|-|GREY POPLIN|-" },
        { "UPDATE tbl_ItemMaster SET Code = 'c2' WHERE Code = 2;"
          "UPDATE tbl_SentToJobworkTrn SET ItemCode = 2, JobTypeCode = 1;",
            "RAJ EMBROIDERY|-|-|GREY POPLIN|EMBROIDERY" },
        { "UPDATE tbl_SentToJobworkTrn SET ItemCode = 'c2';",
            "RAJ EMBROIDERY|GREY CAMBRIC|-|GREY POPLIN|EMBROIDERY" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // ExecScript is used because some of the changes hold two statements.
        Db().ExecScript(QString::fromLatin1(c.change));
        // One send line with one receipt line gives one row, so the query below needs no ORDER BY.
        // A lost code must blank the name and not drop the row.
        ASSERT_EQ(Fill(Both()).size(), 1);
        EXPECT_EQ(
            QueryRows(Db(),
                QStringLiteral("SELECT coalesce(JobworkName, '-'), coalesce(SentItemName, '-'), "
                               "coalesce(RecdBookName, '-'), coalesce(RecdFnshItemName, '-'), "
                               "coalesce(JobTypeName, '-') FROM temp.tbl_TempOutstandingLotsWithJobwork")),
            QStringList { QString::fromLatin1(c.names) });
    }
}

// The lines joined in the program are the lines query's rows, cell for cell (kinds too) and in
// its order, over random lines: several job workers and a NULL one, lots sent on several
// challans and partly back, lots empty, NULL and differing only in case, dates on and beyond the
// edges, lines whose header is missing. A serial, code or lot SQLite would match by its own rules
// is left to it.
TEST_F(OutstandingLotsFillTest, TheLinesJoinedAreTheQuerysRows)
{
    // The fixed seed makes a failing run repeatable. An added or moved draw changes the data after
    // it, and with it the row counts the checks below rely on.
    std::mt19937 random(59);
    const auto pick = [&](const auto& values) { return values[random() % std::size(values)]; };
    const Value jobworkers[] = { 401, 402, 403, Value() };
    // A1 is listed twice so that it is drawn more often and more lines share a lot. SQLite's
    // built-in case folding covers ASCII letters only, so the accented pair tests something that
    // a1 and A1 do not, and D5 ends in a space that must not be trimmed.
    const Value lots[] = { "A1", "a1", "A1", "B2", "b2", "C3", "é4", "É4", "", Value(), "D5 " };
    // The last of May and the first of July lie one day outside the June range used below, and the
    // 1st and 30th lie on its edges. A NULL date satisfies no BETWEEN.
    const Value dates[] = { QDate(2026, 5, 31), QDate(2026, 6, 1), QDate(2026, 6, 15), QDate(2026, 6, 30),
        QDate(2026, 7, 1), Value() };
    const Value pieces[] = { 10.0, 10.0, 25.5, 40.0, Value() };
    Statement sendHeader = Db().Prepare(
        QStringLiteral("INSERT INTO tbl_SentToJobworkMan (SrNo, ChallanNo, EffectiveChallanNo, ChallanDate, "
                       "JobworkCode) VALUES (?, ?, ?, ?, ?)"));
    Statement sendLine = Db().Prepare(
        QStringLiteral("INSERT INTO tbl_SentToJobworkTrn (SrNo, RowNo, ItemCode, "
                       "Mtrs, JobTypeCode, OurLotNo, JobworkLotNo) VALUES (?, ?, ?, ?, 1, ?, ?)"));
    Statement receiptHeader = Db().Prepare(
        QStringLiteral("INSERT INTO tbl_FnshFromJobworkMan (SrNo, ChallanNo, EffectiveChallanNo, InvoiceNo, "
                       "EffectiveInvoiceNo, InvoiceDate, JobworkCode, BookCode, Remarks, TotalRecdGreyMtrs, "
                       "TotalRecdFnshMtrs, TotalItemAmt, AddLessNarration, AddLess, InvoiceAmt) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 501, 'r', 1.5, 2.5, 30000, '', 0, 30000)"));
    Statement receiptLine = Db().Prepare(
        QStringLiteral("INSERT INTO tbl_FnshFromJobworkTrn (SrNo, RowNo, JobworkLotNo, RecdGreyMtrs, "
                       "FnshItemCode, RecdFnshMtrs, LumpDetails, Rate, ItemAmount, Remarks) "
                       "VALUES (?, ?, ?, ?, 2, ?, 'N', 10.0, 1000, ?)"));
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        for (int srNo = 1; srNo <= 40; ++srNo) {
            const QString no = QStringLiteral("S%1").arg(srNo);
            sendHeader.BindAll(srNo, no, no, pick(dates), pick(jobworkers)).Exec();
            sendHeader.Reset();
            const QString invoice = QStringLiteral("R%1").arg(srNo);
            // Receipt headers stop at 30 while receipt lines draw serials up to 32, so some lines
            // can point at a receipt that does not exist.
            if (srNo <= 30) {
                receiptHeader.BindAll(srNo, invoice, invoice, invoice, invoice, pick(dates), pick(jobworkers))
                    .Exec();
                receiptHeader.Reset();
            }
        }
        // Lines in no order of their challans; serial 41 has no header.
        for (int line = 1; line <= 120; ++line) {
            const Value lot = pick(lots);
            sendLine.BindAll(int(random() % 41) + 1, line, int(random() % 2) + 1, pick(pieces), lot, lot)
                .Exec();
            sendLine.Reset();
        }
        for (int line = 1; line <= 90; ++line) {
            // Row numbers run only from 0 to 2 and so repeat within a receipt, which makes ties in
            // the order likely. The line's own number goes into Remarks, so two tied lines that
            // change places still show as a difference.
            receiptLine
                .BindAll(int(random() % 32) + 1, line % 3, pick(lots), pick(pieces), pick(pieces), line)
                .Exec();
            receiptLine.Reset();
        }
        tx.Commit();
    }

    // The names are taken from the prepared statement without running it, so the joined rows
    // follow the query's columns even when these change.
    const auto columnsOf = [&](const QString& query) {
        QStringList columns;
        const Statement all = Db().Prepare(QStringLiteral("SELECT * FROM %1").arg(query));
        for (int i = 0; i < all.ColumnCount(); ++i)
            columns << all.ColumnName(i);
        return columns;
    };
    const QStringList columns = columnsOf(OutstandingLotsFill::LineCodes);
    // With the masters' names beside the codes, as the query naming them gives them.
    const auto rowsOf = [&](OutstandingLotsFill::DateBasis basis, const QDate& from, const QDate& to,
                            const QString& query = OutstandingLotsFill::LineCodes) {
        StoredRows joined, read;
        const QStringList columns = columnsOf(query);
        EXPECT_TRUE(OutstandingLotsFill::JoinLineCodes(Db(), basis, from, to, columns, joined));
        read.Read(Db(),
            QStringLiteral("SELECT * FROM %1 WHERE %2 BETWEEN ? AND ?")
                .arg(query,
                    basis == OutstandingLotsFill::DateBasis::Sent ? QStringLiteral("SentChlDt")
                                                                  : QStringLiteral("RecdInvDt")),
            { from, to });
        EXPECT_EQ(joined.Size(), read.Size());
        int differing = 0;
        // Rows are compared by position up to the shorter of the two, so a differing order fails
        // just as a differing value does. The type is compared too, since cells of different kinds
        // might otherwise pass as equal.
        for (int row = 0; row < std::min(joined.Size(), read.Size()); ++row)
            for (int column = 0; column < read.Columns(); ++column)
                if (joined.TypeOf(row, column) != read.TypeOf(row, column)
                    || joined.Cell(row, column) != read.Cell(row, column)) {
                    ADD_FAILURE() << "row " << row << " " << columns[column].toStdString();
                    // Gives up at the sixth difference, as one shifted row would otherwise report
                    // nearly every cell after it.
                    if (++differing > 5)
                        return read.Size();
                }
        return read.Size();
    };
    for (const OutstandingLotsFill::DateBasis basis :
        { OutstandingLotsFill::DateBasis::Sent, OutstandingLotsFill::DateBasis::Received }) {
        SCOPED_TRACE(basis == OutstandingLotsFill::DateBasis::Sent ? "sent" : "received");
        EXPECT_GT(rowsOf(basis, QDate(2000, 1, 1), QDate(2100, 12, 31)), 40);
        EXPECT_GT(rowsOf(basis, QDate(2026, 6, 1), QDate(2026, 6, 30)), 10);
        // A range of a single day still has to find rows, which shows that both ends are
        // inclusive.
        EXPECT_GT(rowsOf(basis, QDate(2026, 6, 30), QDate(2026, 6, 30)), 0);
        // With the start after the end, the join has to come out empty like BETWEEN and still
        // report success.
        EXPECT_EQ(rowsOf(basis, QDate(2026, 7, 2), QDate(2026, 7, 1)), 0);
        EXPECT_GT(rowsOf(basis, QDate(2026, 6, 1), QDate(2026, 6, 30), OutstandingLotsFill::Lines), 10);
    }

    // The flag is what JoinLineCodes has to return: true when it joined the lines itself, false
    // when it leaves them to the query.
    struct Fallback {
        const char* change;
        bool joined;
    };
    // Each refused value is put right by the entry after it, so the next refusal has a single
    // cause; the last stays, as nothing follows. The paired updates reach the same line because
    // neither touches the serials or dates that choose it. The values refused are a code that is
    // no number, a blob as lot, a text with a zero byte inside and a fractional serial.
    const Fallback fallbacks[] = {
        { "UPDATE tbl_FnshFromJobworkMan SET JobworkCode = '401x' WHERE SrNo = 3", false },
        { "UPDATE tbl_FnshFromJobworkMan SET JobworkCode = 401 WHERE SrNo = 3", true },
        // A line of a dated challan and one of a receipt that is there (serials 1 to 30).
        { "UPDATE tbl_SentToJobworkTrn SET JobworkLotNo = x'4131' WHERE rowid = (SELECT min(rowid) FROM "
          "tbl_SentToJobworkTrn WHERE SrNo IN (SELECT SrNo FROM tbl_SentToJobworkMan WHERE ChallanDate > "
          "'2000'))",
            false },
        { "UPDATE tbl_SentToJobworkTrn SET JobworkLotNo = 'A1' WHERE rowid = (SELECT min(rowid) FROM "
          "tbl_SentToJobworkTrn WHERE SrNo IN (SELECT SrNo FROM tbl_SentToJobworkMan WHERE ChallanDate > "
          "'2000'))",
            true },
        { "UPDATE tbl_FnshFromJobworkTrn SET JobworkLotNo = CAST(x'410031' AS TEXT) WHERE rowid = (SELECT "
          "min(rowid) FROM tbl_FnshFromJobworkTrn WHERE SrNo <= 30)",
            false },
        { "UPDATE tbl_FnshFromJobworkTrn SET JobworkLotNo = 'A1' WHERE rowid = (SELECT min(rowid) FROM "
          "tbl_FnshFromJobworkTrn WHERE SrNo <= 30)",
            true },
        { "UPDATE tbl_FnshFromJobworkTrn SET SrNo = 2.5 WHERE rowid = 1", false },
    };
    for (const Fallback& f : fallbacks) {
        SCOPED_TRACE(f.change);
        Db().Execute(QString::fromLatin1(f.change));
        StoredRows rows;
        EXPECT_EQ(OutstandingLotsFill::JoinLineCodes(Db(), OutstandingLotsFill::DateBasis::Sent,
                      QDate(2000, 1, 1), QDate(2100, 12, 31), columns, rows),
            f.joined);
        // After a repair the join is compared with the query again, as returning true alone would
        // not show that its rows are right.
        if (f.joined)
            rowsOf(OutstandingLotsFill::DateBasis::Sent, QDate(2000, 1, 1), QDate(2100, 12, 31));
        // The fill takes the query's rows instead.
        EXPECT_FALSE(Fill(Both()).isEmpty());
    }
}

// A fill that fails half-way leaves the table as it was.
TEST_F(OutstandingLotsFillTest, AFailingFillLeavesTheTableAsItWas)
{
    Send("S1", 401, 1, { { "A", "100", 1 }, { "B", "10", 1 } });
    // Leaves the two rows that the final count looks for, so it has to run before the trigger
    // exists.
    ASSERT_EQ(Fill(Both()).size(), 2);
    // The first row gets through and the second fails, so the fill is stopped with work already
    // done. RAISE(ABORT) undoes only the failing statement and leaves the transaction open.
    Db().Execute(
        QStringLiteral("CREATE TEMP TRIGGER tr_fail BEFORE INSERT ON tbl_TempOutstandingLotsWithJobwork "
                       "WHEN NEW.TempTableRowNo = 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    {
        // Run is called directly, since the Fill helper would commit; the dates it normally
        // supplies are therefore set here. The block ends without a commit, and the count is taken
        // only after that.
        Transaction tx(Db());
        OutstandingLotsFill::Options o = Both();
        o.From = QDate(2000, 1, 1);
        o.To = QDate(2027, 3, 31);
        EXPECT_THROW(OutstandingLotsFill::Run(Db(), o), DbError);
    }
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM temp.tbl_TempOutstandingLotsWithJobwork")).ToInt(),
        2);
}

} // namespace
