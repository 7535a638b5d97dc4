#include "DispatchTestData.h"
#include "IssueTestData.h"
#include "TestFixtures.h"
#include "TestFolders.h"
#include "Waits.h"

#include <QHash>
#include <QProcess>
#include <map>

namespace {

using namespace LotTestData;

// One document as the log says it stands after each write.
struct Stored {
    bool Live = false;
    QString Digest;
};

// Where a kind of document keeps what its digest tells: the party, its number, then each line's
// lot (with its palti, for lot rounds) and pieces in line order.
struct Tables {
    const char* Kind;
    const char* Man;
    const char* Trn;
    const char* Party;
    const char* Number;
    const char* LotNo;
    const char* Palti; // nullptr: lots without rounds
    const char* Pieces;
};

const Tables LotIssues { "ISSUE", "tbl_LotIssueMan", "tbl_LotIssueTrn", "PartyCode", "ChallanNo", "LotNo",
    "LotPaltiNo", "Mtrs" };
const Tables LotReceipts { "RECEIPT", "tbl_LotReceiveMan", "tbl_LotReceiveTrn", "PartyCode", "ChallanNo",
    "LotNo", "LotPaltiNo", "GreyMtrs" };
const Tables Sends { "SEND", "tbl_SentToJobworkMan", "tbl_SentToJobworkTrn", "JobworkCode", "ChallanNo",
    "JobworkLotNo", nullptr, "Mtrs" };
const Tables JobReceipts { "JOBRECEIPT", "tbl_FnshFromJobworkMan", "tbl_FnshFromJobworkTrn", "JobworkCode",
    "InvoiceNo", "JobworkLotNo", nullptr, "RecdGreyMtrs" };

class TwoWorkstationsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddParty(Db(), 201, QStringLiteral("PROCESSOR 201"));
        AddParty(Db(), 202, QStringLiteral("PROCESSOR 202"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        DispatchTestData::AddJobType(Db(), 1, QStringLiteral("DYEING"));
        DispatchTestData::AddFirm(Db(), 1, QStringLiteral("ASHOK PROCESSORS"), QStringLiteral("AB"));
        Db().Execute(QStringLiteral(
            "CREATE TABLE tbl_TestRaceLog (Seq INTEGER PRIMARY KEY AUTOINCREMENT, "
            "Process INTEGER, Action TEXT, Kind TEXT, SrNo INTEGER, Digest TEXT, Over INTEGER)"));
    }
    // What a stored document holds, as the racing programs describe what they wrote.
    QHash<int64_t, QString> Digests(const Tables& t)
    {
        QHash<int64_t, QString> out;
        Statement head = Db().Query(
            QStringLiteral("SELECT SrNo, %1, %2 FROM %3").arg(QString::fromLatin1(t.Party), t.Number, t.Man));
        while (head.Step()) {
            const int64_t srNo = head.GetInt(QStringLiteral("SrNo"));
            QStringList lines;
            const QString palti = t.Palti ? QString::fromLatin1(t.Palti) : QStringLiteral("NULL");
            Statement st
                = Db().Query(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE SrNo = ? ORDER BY RowNo")
                                 .arg(QString::fromLatin1(t.LotNo), palti, t.Pieces, t.Trn),
                    srNo);
            while (st.Step()) {
                QString line = st.Column(0).ToText() + u':';
                if (t.Palti)
                    line += st.Column(1).ToText() + u':';
                lines << line + QString::asprintf("%.2f", st.Column(2).ToDouble());
            }
            out.insert(
                srNo, head.Column(1).ToText() + u'|' + head.Column(2).ToText() + u'|' + lines.join(u';'));
        }
        return out;
    }
    // Two programs write documents of the two kinds against the same 20 lots at once, with
    // updates and deletes: every write they report stands whole as the last write left it,
    // nothing else exists, no serial serves two documents, and no party ever had more back
    // than it was given (the programs log that after every write).
    void Race(const QStringList& mode, const Tables& given, const Tables& back)
    {
        constexpr int Documents = 500;
        QProcess racers[2];
        for (int i = 0; i < 2; ++i) {
            racers[i].setProgram(TestProgram(QStringLiteral("lot_racer")));
            racers[i].setArguments(QStringList { Db().Path(), QString::number(i + 1),
                                       QString::number(7919 * (i + 1)), QString::number(Documents) }
                + mode);
            racers[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
            racers[i].start();
        }
        QStringList reports[2];
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(racers[i].waitForFinished(Wait::Ms(600000)));
            EXPECT_EQ(racers[i].exitCode(), 0);
            reports[i]
                = QString::fromUtf8(racers[i].readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            ASSERT_EQ(reports[i].size(), Documents + 1);
            EXPECT_EQ(reports[i].last(), QStringLiteral("DONE"));
        }

        // What each program reported written is what the log holds of it, in its order.
        std::map<int, QStringList> logged;
        std::map<std::pair<QString, int64_t>, Stored> documents;
        int refusedOver = 0;
        Statement log
            = Db().Query(QStringLiteral("SELECT Process, Action, Kind, SrNo, Digest FROM tbl_TestRaceLog "
                                        "ORDER BY Seq"));
        while (log.Step()) {
            const QString action = log.GetText(QStringLiteral("Action"));
            const QString kind = log.GetText(QStringLiteral("Kind"));
            const int64_t srNo = log.GetInt(QStringLiteral("SrNo"));
            const QString digest
                = log.IsNull(QStringLiteral("Digest")) ? QString() : log.GetText(QStringLiteral("Digest"));
            QString line = action + u' ' + kind + u' ' + QString::number(srNo);
            if (action != QStringLiteral("DELETED"))
                line += u' ' + digest;
            logged[int(log.GetInt(QStringLiteral("Process")))] << line;
            Stored& d = documents[{ kind, srNo }];
            // A new document takes a serial no live one holds; an update or delete finds its own.
            EXPECT_EQ(d.Live, action != QStringLiteral("NEW")) << qPrintable(line);
            d.Live = action != QStringLiteral("DELETED");
            d.Digest = digest;
        }
        for (int i = 0; i < 2; ++i) {
            QStringList written;
            for (const QString& r : reports[i]) {
                if (r.startsWith(QStringLiteral("NEW")) || r.startsWith(QStringLiteral("UPDATED"))
                    || r.startsWith(QStringLiteral("DELETED")))
                    written << r;
                refusedOver += r == QStringLiteral("REFUSED");
            }
            EXPECT_EQ(written, logged[i + 1]) << i + 1;
            EXPECT_GT(written.size(), Documents / 2) << i + 1;
        }
        EXPECT_GT(refusedOver, 0);
        // They ran side by side: their writes interleave.
        const int64_t turns
            = Db().Scalar(QStringLiteral("SELECT count(*) FROM (SELECT Process, lag(Process) OVER "
                                         "(ORDER BY Seq) AS Before FROM tbl_TestRaceLog) "
                                         "WHERE Process <> Before"))
                  .ToInt();
        EXPECT_GT(turns, 50);

        // The tables hold exactly the live documents, each as its last write left it.
        const QHash<int64_t, QString> backs = Digests(back);
        const QHash<int64_t, QString> givens = Digests(given);
        int live = 0;
        for (const auto& [key, d] : documents) {
            const QHash<int64_t, QString>& stored
                = key.first == QString::fromLatin1(back.Kind) ? backs : givens;
            if (!d.Live) {
                EXPECT_FALSE(stored.contains(key.second)) << qPrintable(key.first) << key.second;
                continue;
            }
            ++live;
            EXPECT_EQ(stored.value(key.second), d.Digest) << qPrintable(key.first) << key.second;
        }
        EXPECT_EQ(live, backs.size() + givens.size());
        for (const Tables* t : { &given, &back })
            EXPECT_EQ(
                Db().Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE SrNo NOT IN (SELECT SrNo FROM %2)")
                                .arg(QString::fromLatin1(t->Trn), t->Man))
                    .ToInt(),
                0)
                << t->Trn;

        // No party had more back than it was given, after any write.
        EXPECT_EQ(
            Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TestRaceLog WHERE Over > 0")).ToInt(), 0);
    }
};

TEST_F(TwoWorkstationsTest, IssuesAndReceiptsOfTheSameLotsFromTwoPrograms)
{
    Race({ QStringLiteral("nosync") }, LotIssues, LotReceipts);
    for (const char* orphans : { "SELECT count(*) FROM tbl_LotReceiveTrnTakaDet WHERE SrNo NOT IN (SELECT "
                                 "SrNo FROM tbl_LotReceiveMan)",
             "SELECT count(*) FROM tbl_LotReceiveMan WHERE SrNo NOT IN (SELECT SrNo FROM "
             "tbl_LotReceiveTrnTakaDet)" })
        EXPECT_EQ(Db().Scalar(QString::fromLatin1(orphans)).ToInt(), 0) << orphans;
    // Nor has now.
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral(
                      "SELECT m.PartyCode, r.LotNo, r.LotPaltiNo, round(sum(r.GreyMtrs), 4) AS Back, "
                      "(SELECT round(sum(t.Mtrs), 4) FROM tbl_LotIssueTrn AS t JOIN tbl_LotIssueMan AS i "
                      "ON i.SrNo = t.SrNo WHERE i.PartyCode = m.PartyCode AND t.LotNo = r.LotNo "
                      "AND t.LotPaltiNo = r.LotPaltiNo) AS Issued "
                      "FROM tbl_LotReceiveTrn AS r JOIN tbl_LotReceiveMan AS m ON m.SrNo = r.SrNo "
                      "GROUP BY m.PartyCode, r.LotNo, r.LotPaltiNo HAVING Issued IS NULL OR Back > Issued")),
        QStringList());
}

TEST_F(TwoWorkstationsTest, JobWorkSentAndReceivedFromTwoPrograms)
{
    Race({ QStringLiteral("nosync"), QStringLiteral("jobwork") }, Sends, JobReceipts);
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral("SELECT b.JobworkCode, b.JobworkLotNo FROM qry_BalGreyMtrs AS b "
                                 "WHERE b.TotJobworkLotNoWiseBalGreyMtrs < 0")),
        QStringList());
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral("SELECT m.JobworkCode, r.JobworkLotNo FROM tbl_FnshFromJobworkTrn AS r "
                                 "JOIN tbl_FnshFromJobworkMan AS m ON m.SrNo = r.SrNo WHERE NOT EXISTS "
                                 "(SELECT 1 FROM qry_BalGreyMtrs AS b WHERE b.JobworkCode = m.JobworkCode "
                                 "AND b.JobworkLotNo = r.JobworkLotNo)")),
        QStringList());
}

} // namespace
