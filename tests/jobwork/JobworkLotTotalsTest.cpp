#include "jobwork/JobworkLotTotals.h"

#include "TestFixtures.h"
#include "platform/StoredRows.h"

#include <algorithm>
#include <iterator>

namespace {

class JobworkLotTotalsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_SentToJobworkMan (SrNo, ChallanNo, ChallanDate, JobworkCode) VALUES "
            " (1, 'S1', '2026-06-01', 401), (2, 'S2', '2026-06-02', 401), (3, 'S3', '2026-06-03', 402);"
            "INSERT INTO tbl_SentToJobworkTrn (SrNo, RowNo, Mtrs, JobworkLotNo) VALUES "
            " (1, 1, 10.5, 'A'), (1, 2, 3, ''), (1, 3, 2, NULL), (2, 1, 4.5, 'a'), (3, 1, 7, 'A'),"
            " (2, 2, NULL, 'N'), (3, 2, 7, 'B'), (3, 3, 1.23456, 'C'), (3, 4, 1.23456, 'D');"
            "INSERT INTO tbl_FnshFromJobworkMan (SrNo, InvoiceNo, InvoiceDate, JobworkCode) VALUES "
            " (1, 'R1', '2026-06-10', 401);"
            // The second line's receipt is gone: it counts for no job worker.
            "INSERT INTO tbl_FnshFromJobworkTrn (SrNo, RowNo, JobworkLotNo, RecdGreyMtrs, RecdFnshMtrs) "
            "VALUES "
            " (1, 1, 'a', 15, 14), (9, 1, 'A', 99, 99), (1, 2, 'N', 5, 4);"));
    }
};

// One lot at a time and every lot at once give the same totals: lots match without regard to
// case, per job worker; a NULL lot number and an unknown lot have none, a lot sent has them.
TEST_F(JobworkLotTotalsTest, OneByOneAndAllAtOnceAgree)
{
    struct Case {
        Value Lot, Jobworker;
        const char* Totals; // sent|grey|finished|balance, "" for none
    };
    const Case cases[] = {
        { QStringLiteral("A"), 401, "15|15|14|0" },
        { QStringLiteral("a"), 401, "15|15|14|0" },
        { QStringLiteral("A"), 402, "7|0|0|7" },
        { QStringLiteral(""), 401, "3|0|0|3" },
        { Value(), 401, "" },
        { QStringLiteral("Z"), 401, "" },
        { QStringLiteral("A"), Value(), "" },
        // Sent without pieces: what came back still counts.
        { QStringLiteral("N"), 401, "|5|4|" },
        // Balances shared by several lots, rounded as the query rounds them.
        { QStringLiteral("B"), 402, "7|0|0|7" },
        { QStringLiteral("C"), 402, "1.23456|0|0|1.2346" },
        { QStringLiteral("D"), 402, "1.23456|0|0|1.2346" },
    };
    // The lots asked for, as a report's rows hold them.
    Db().ExecScript(QStringLiteral("CREATE TEMP TABLE asked (Lot, Jobworker);"));
    for (const Case& c : cases)
        Db().Execute(
            QStringLiteral("INSERT INTO temp.asked (Lot, Jobworker) VALUES (?, ?)"), c.Lot, c.Jobworker);
    StoredRows rows;
    rows.Read(Db(), QStringLiteral("SELECT Lot, Jobworker FROM temp.asked ORDER BY rowid"));
    // The second time a line's serial is a text that no challan can match, which leaves the
    // matching of lines and challans to SQLite.
    for (const int oneByOne : { 2000, 0, -1 }) {
        if (oneByOne < 0)
            Db().ExecScript(QStringLiteral("INSERT INTO tbl_SentToJobworkTrn (SrNo, RowNo, Mtrs, "
                                           "JobworkLotNo) VALUES ('1x', 1, 1, 'A');"));
        JobworkLotTotals totals(Db(), std::max(oneByOne, 0));
        const std::vector<const JobworkLotTotals::Lot*> found = totals.ForRows(rows, 0, 1);
        ASSERT_EQ(found.size(), std::size(cases));
        for (size_t i = 0; i < found.size(); ++i) {
            const Case& c = cases[i];
            const JobworkLotTotals::Lot* lot = found[i];
            const QString text = lot ? QStringList { lot->Sent.ToText(), lot->RecdGrey.ToText(),
                lot->RecdFnsh.ToText(), lot->Bal.ToText() }
                                           .join(u'|')
                                     : QString();
            EXPECT_EQ(text, QString::fromLatin1(c.Totals))
                << c.Lot.ToText().toStdString() << " of " << c.Jobworker.ToText().toStdString() << ", "
                << oneByOne << " one by one";
        }
    }
}

TEST(JobworkLotTotalsSame, ComparesAsTheReportDoes)
{
    struct Case {
        Value A, B;
        bool Same;
    };
    const Case cases[] = {
        { Value(), Value(), true },
        { Value(), QStringLiteral(""), false },
        { QStringLiteral("lot-a"), QStringLiteral("LOT-A"), true },
        { QStringLiteral("é"), QStringLiteral("É"), false },
        { 5, 5.0, true },
        { 5, QStringLiteral("5"), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(JobworkLotTotals::Same(c.A, c.B), c.Same)
            << c.A.ToText().toStdString() << " / " << c.B.ToText().toStdString();
}

} // namespace
