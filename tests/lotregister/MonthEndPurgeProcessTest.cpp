#include "LotTestData.h"
#include "TestFixtures.h"
#include "TestFolders.h"
#include "Waits.h"

#include "db/CompanyFiles.h"
#include "lotregister/MonthEndPurge.h"
#include "platform/DatabaseCopy.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// A register of `rounds` rounds in challans of four received from April to June, each dispatched
// in two lines, five lines to a dispatch, three taka rows a line; one round in three stays
// pending.
void MakeRegister(const Database& db, int rounds)
{
    Transaction t(db, Transaction::Kind::Immediate);
    Statement inMan = db.Prepare(QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, "
                                                "ChallanDate, PartyCode, TotalTakas, TotalMtrs, TotalAmt) "
                                                "VALUES (?, ?, ?, 101, 4, 80, 0)"));
    Statement inTrn
        = db.Prepare(QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, "
                                    "LotNo, Cut, Takas, Mtrs, DesignNo, Rate, Amount, LotPaltiNo) "
                                    "VALUES (?, ?, 1, ?, 1, 20, 20, 'D', 1, 200000, 1)"));
    for (int r = 0; r < rounds; ++r) {
        const int challan = r / 4 + 1;
        if (r % 4 == 0) {
            inMan.BindAll(challan, QString::number(challan), QDate(2026, 4, 1).addDays(challan % 90));
            inMan.Exec();
            inMan.Reset();
        }
        inTrn.BindAll(challan, r % 4 + 1, QString::number(1000 + r));
        inTrn.Exec();
        inTrn.Reset();
    }
    Statement outMan = db.Prepare(
        QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, "
                       "PartyCode, TripNo, PmtRecd, "
                       "Remarks, TotalDespatchMtrs, TotalGreyMtrs, TotalGreyAmt, TotalJobAmt, Firmcode) "
                       "VALUES (?, ?, ?, '2026-07-01', 101, 1, 'NO', '', 0, 0, 0, 0, 1)"));
    Statement outTrn = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, "
        "DespatchMtrs, WFinishMtrs, DamageMtrs, TakaDetails, GreyMtrs, GreyRate, GreyAmount, JobAmount, "
        "Takas, "
        "LotPaltiNo, TakaDetailsForPrint, Remarks) "
        "VALUES (?, ?, ?, 1, 1, 4.5, 'N', ?, 0, 0, '', ?, 20, 0, ?, 3, 1, '', '')"));
    Statement taka
        = db.Prepare(QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceTrnTakaDet (GreyMtrs, SrNo, RowNo, "
                                    "SendMtrs, LotNo, ChallanNo) VALUES (?, ?, ?, ?, ?, ?)"));
    // The first lines of every round, then the second ones, so a dispatch mixes rounds.
    for (int line = 0; line < 2 * rounds; ++line) {
        const int r = line % rounds;
        const int dispatch = line / 5 + 1;
        if (line % 5 == 0) {
            outMan.BindAll(dispatch, QStringLiteral("F/%1").arg(dispatch), QString::number(dispatch));
            outMan.Exec();
            outMan.Reset();
        }
        const double grey = line < rounds ? 10 : (r % 3 == 0 ? 5 : 10);
        const QString lot = QString::number(1000 + r);
        outTrn.BindAll(dispatch, line % 5 + 1, lot, grey, grey, Money::FromDouble(grey * 4.5));
        outTrn.Exec();
        outTrn.Reset();
        for (int k = 0; k < 3; ++k) {
            taka.BindAll(
                grey / 3, dispatch, line % 5 + 1, grey / 3, lot, QStringLiteral("F/%1").arg(dispatch));
            taka.Exec();
            taka.Reset();
        }
    }
    t.Commit();
}

// The lot register's tables, row by row, each row's values quoted by the database itself.
QByteArray Digest(const Database& db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char* table : { "tbl_DygIIFmt1LotRegInMan", "tbl_DygIIFmt1LotRegInTrn",
             "tbl_DygIIFmt1InvoiceMan", "tbl_DygIIFmt1InvoiceTrn", "tbl_DygIIFmt1InvoiceTrnTakaDet" }) {
        const QString t = QString::fromLatin1(table);
        QStringList columns { QStringLiteral("quote(rowid)") };
        Statement info = db.Query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), t);
        while (info.Step())
            columns << QStringLiteral("quote(\"%1\")").arg(info.GetText(QStringLiteral("name")));
        Statement rows = db.Query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                      .arg(columns.join(QStringLiteral(" || '|' || ")), t));
        while (rows.Step())
            hash.addData(rows.Column(0).ToText().toUtf8());
        hash.addData(QByteArrayView("#"));
    }
    return hash.result();
}

const QDate UpTo(2026, 5, 15);

class MonthEndPurgeKill : public CompanyTest { };

// A purging program killed at steps spread over its file writes (the journal's, the database's,
// and the journal's deletion that commits): each time the company opens and is either as it was
// or fully purged, never anything in between.
TEST_F(MonthEndPurgeKill, AKilledPurgeLeavesTheCompanyAsItWasOrFullyPurged)
{
    LotTestData::AddParty(Db(), 101, QStringLiteral("AMBICA MILLS"));
    LotTestData::AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
    MakeRegister(Db(), 2000);
    const QString pristine = TempPath(QStringLiteral("PRISTINE.Zorb"));
    DatabaseCopy::Copy(Db(), pristine);

    // The two states a purge may leave.
    QByteArray before, after;
    {
        const QString reference = TempPath(QStringLiteral("REFERENCE.Zorb"));
        ASSERT_TRUE(QFile::copy(pristine, reference));
        const Database db = CompanyFiles::OpenCompanyDatabase(reference);
        before = Digest(db);
        const MonthEndPurge::Result r = MonthEndPurge::Run(db, UpTo);
        ASSERT_GT(r.Rounds, 0);
        ASSERT_GT(r.DispatchLines, 0);
        after = Digest(db);
    }
    ASSERT_NE(before, after);

    const QString work = TempPath(QStringLiteral("WORK.Zorb"));
    const QString journal = work + QStringLiteral("-journal");
    // Starts the purging program on a fresh copy, killing itself before a file step (see
    // KillPoints; 0 counts the steps only); answers once it has ended.
    const auto run = [&](QProcess& p, int killAt) {
        QFile::remove(work);
        QFile::remove(journal);
        if (!QFile::copy(pristine, work))
            return false;
        p.setProgram(TestProgram(QStringLiteral("month_end_purger")));
        p.setArguments({ work, UpTo.toString(Qt::ISODate), QStringLiteral("nosync"),
            QStringLiteral("kill=%1").arg(killAt) });
        p.start();
        return p.waitForStarted(Wait::Ms(10000)) && p.waitForFinished(Wait::Ms(30000));
    };
    enum class Found { Untouched, Purged, Half };
    const auto found = [&] {
        const Database db = CompanyFiles::OpenCompanyDatabase(work);
        EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA quick_check")).ToText(), QStringLiteral("ok"));
        const QByteArray now = Digest(db);
        return now == before ? Found::Untouched : now == after ? Found::Purged : Found::Half;
    };

    // The file steps of a whole purge, counted once.
    int steps = 0;
    {
        QProcess p;
        ASSERT_TRUE(run(p, 0));
        steps = StepsDone(p);
        ASSERT_GT(steps, 2);
        ASSERT_EQ(found(), Found::Purged);
    }

    // Kills spread evenly over those steps from the first, then before the last two (the
    // journal's deletion commits), and one past the end.
    std::vector<int> kills;
    for (int k = 0; k < 8; ++k)
        kills.push_back(1 + k * steps / 8);
    for (int k : { steps - 1, steps, steps + 1 })
        kills.push_back(k);
    const int Runs = int(kills.size());
    int untouched = 0, purged = 0, insideTheTransaction = 0;
    QStringList moments;
    for (const int killAt : kills) {
        SCOPED_TRACE(killAt);
        QProcess p;
        ASSERT_TRUE(run(p, killAt));
        if (QFileInfo(journal).size() > 0)
            ++insideTheTransaction;
        const Found now = found();
        if (now == Found::Untouched)
            ++untouched;
        else if (now == Found::Purged)
            ++purged;
        else
            ADD_FAILURE() << "the company is half purged";
        moments << QStringLiteral("step %1 %2")
                       .arg(killAt)
                       .arg(now == Found::Untouched   ? u"untouched"
                               : now == Found::Purged ? u"purged"
                                                      : u"half");
    }
    EXPECT_EQ(untouched + purged, Runs);
    EXPECT_GT(untouched, 0);
    EXPECT_GT(purged, 0);
    // The kills did land inside the purge's transaction.
    EXPECT_GT(insideTheTransaction, 0);
    RecordProperty("Steps", steps);
    RecordProperty("Untouched", untouched);
    RecordProperty("Purged", purged);
    RecordProperty("KilledInsideTheTransaction", insideTheTransaction);
    RecordProperty("Moments", moments.join(QStringLiteral(", ")).toStdString());
}

} // namespace
