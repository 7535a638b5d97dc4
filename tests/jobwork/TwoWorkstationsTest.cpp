#include "DispatchTestData.h"
#include "IssueTestData.h"
#include "TestFixtures.h"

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
    // What a stored document holds, as the racing programs describe what they wrote: party,
    // challan number, then each line's lot, palti and pieces in line order.
    QHash<int64_t, QString> Digests(const char* man, const char* trn, const char* pieces)
    {
        QHash<int64_t, QString> out;
        Statement head = Db().Query(QStringLiteral("SELECT SrNo, PartyCode, ChallanNo FROM %1").arg(man));
        while (head.Step()) {
            const int64_t srNo = head.GetInt(QStringLiteral("SrNo"));
            QStringList lines;
            Statement st = Db().Query(QStringLiteral("SELECT LotNo, LotPaltiNo, %1 FROM %2 WHERE SrNo = ? "
                                                     "ORDER BY RowNo")
                                          .arg(pieces, trn),
                srNo);
            while (st.Step())
                lines << st.GetText(QStringLiteral("LotNo")) + u':' + st.Column(1).ToText() + u':'
                        + QString::asprintf("%.2f", st.GetDouble(QString::fromLatin1(pieces)));
            out.insert(srNo,
                head.Column(1).ToText() + u'|' + head.GetText(QStringLiteral("ChallanNo")) + u'|'
                    + lines.join(u';'));
        }
        return out;
    }
};

// Two programs issue lots and receive them back against the same 20 lots at once, with updates
// and deletes: every write they report stands whole as the last write left it, nothing else
// exists, no serial serves two documents, and no party has more of a round back than it was
// issued.
TEST_F(TwoWorkstationsTest, IssuesAndReceiptsOfTheSameLotsFromTwoPrograms)
{
    constexpr int Documents = 500;
    QProcess racers[2];
    for (int i = 0; i < 2; ++i) {
        racers[i].setProgram(QStringLiteral(TB_LOT_RACER));
        racers[i].setArguments({ Db().Path(), QString::number(i + 1), QString::number(7919 * (i + 1)),
            QString::number(Documents), QStringLiteral("nosync") });
        racers[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        racers[i].start();
    }
    QStringList reports[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(racers[i].waitForFinished(600000));
        EXPECT_EQ(racers[i].exitCode(), 0);
        reports[i] = QString::fromUtf8(racers[i].readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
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
    const QHash<int64_t, QString> receipts = Digests("tbl_LotReceiveMan", "tbl_LotReceiveTrn", "GreyMtrs");
    const QHash<int64_t, QString> issues = Digests("tbl_LotIssueMan", "tbl_LotIssueTrn", "Mtrs");
    int live = 0;
    for (const auto& [key, d] : documents) {
        const QHash<int64_t, QString>& stored = key.first == QStringLiteral("RECEIPT") ? receipts : issues;
        if (!d.Live) {
            EXPECT_FALSE(stored.contains(key.second)) << qPrintable(key.first) << key.second;
            continue;
        }
        ++live;
        EXPECT_EQ(stored.value(key.second), d.Digest) << qPrintable(key.first) << key.second;
    }
    EXPECT_EQ(live, receipts.size() + issues.size());
    for (const char* orphans :
        { "SELECT count(*) FROM tbl_LotReceiveTrn WHERE SrNo NOT IN (SELECT SrNo FROM tbl_LotReceiveMan)",
            "SELECT count(*) FROM tbl_LotReceiveTrnTakaDet WHERE SrNo NOT IN (SELECT SrNo FROM "
            "tbl_LotReceiveMan)",
            "SELECT count(*) FROM tbl_LotReceiveMan WHERE SrNo NOT IN (SELECT SrNo FROM "
            "tbl_LotReceiveTrnTakaDet)",
            "SELECT count(*) FROM tbl_LotIssueTrn WHERE SrNo NOT IN (SELECT SrNo FROM tbl_LotIssueMan)" })
        EXPECT_EQ(Db().Scalar(QString::fromLatin1(orphans)).ToInt(), 0) << orphans;

    // No party had more of a round back than was issued to it, after any write.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TestRaceLog WHERE Over > 0")).ToInt(), 0);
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

} // namespace
