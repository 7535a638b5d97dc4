/*
 * Runs a separate merge program on copies of a prepared company and checks what a kill leaves
 * behind. One uninterrupted run counts the merger's steps, and that count bounds the kill points
 * of the fifty runs that follow. Each run starts from the same pristine copy, and the outcome is
 * read only after the process has ended.
 */
#include "TestFixtures.h"
#include "TestFolders.h"
#include "Waits.h"

#include "db/CompanyFiles.h"
#include "db/LedgerRows.h"
#include "platform/DatabaseCopy.h"

#include <QFile>
#include <QProcess>
#include <random>

namespace {

class MergeKill : public CompanyTest { };

// An account merge killed at random moments of its file writes: the company opens, its trial
// balance still sums to zero, and the existing account is either wholly there or wholly merged.
TEST_F(MergeKill, AKilledMergeLeavesTheAccountWholeOrMerged)
{
    for (int64_t code : { 150, 151 }) {
        Db().Execute(
            QStringLiteral(
                "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (?, ?, 'CASH', ?)"),
            code, QStringLiteral("PARTY %1").arg(code), Money::Rupees(code == 150 ? 100 : -100));
        // Counts towards the 401 rows expected below.
        LedgerRows::AddPlaceholder(Db(), code);
    }
    for (int64_t n = 1; n <= 300; ++n) {
        LedgerRows::Row d, c;
        d.SrNo = c.SrNo = n;
        d.Type = c.Type = LedgerRows::Types::Journal;
        // The remainder runs 1 to 299 and then 0, so the dates stay within 1 April 2026 to 25
        // January 2027.
        d.Date = c.Date = QDate(2026, 4, 1).addDays(n % 300);
        // Every third document goes to 151: 100 documents for it, 200 for 150.
        d.AccCode = c.RefAccCode = n % 3 == 0 ? 151 : 150;
        c.AccCode = d.RefAccCode = 1;
        d.Damt = c.Camt = Money::Rupees(n);
        LedgerRows::PostDocument(Db(), { d, c });
    }
    const QString pristine = TempPath(QStringLiteral("PRISTINE.Zorb"));
    DatabaseCopy::Copy(Db(), pristine);
    const QString work = TempPath(QStringLiteral("WORK.Zorb"));
    const auto run = [&](QProcess& p, int killAt) {
        QFile::remove(work);
        // A journal left by a killed run would otherwise be rolled back into the fresh copy.
        QFile::remove(work + QStringLiteral("-journal"));
        // QFile::copy does not overwrite, so a work file that could not be removed ends the run
        // here.
        if (!QFile::copy(pristine, work))
            return false;
        p.setProgram(TestProgram(QStringLiteral("account_merger")));
        p.setArguments(
            { work, QStringLiteral("150"), QStringLiteral("151"), QStringLiteral("kill=%1").arg(killAt) });
        p.start();
        return p.waitForStarted(Wait::Ms(10000)) && p.waitForFinished(Wait::Ms(30000));
    };
    enum class Found { Whole, Merged, Half };
    const auto found = [&] {
        const Database db = CompanyFiles::OpenCompanyDatabase(work);
        EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA quick_check")).ToText(), QStringLiteral("ok"));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT (SELECT sum(OpBal) FROM tbl_AccountMaster) + "
                                           "(SELECT sum(Damt) - sum(Camt) FROM tbl_TrnMan)"))
                      .ToMoney(),
            Money());
        const int64_t master
            = db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Code = 150")).ToInt();
        const int64_t rows
            = db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE AccCode = 150 OR "
                                       "RefAccCode = 150"))
                  .ToInt();
        // 200 documents of two rows each name 150 on one side or the other, and the placeholder
        // makes 401.
        if (master == 1 && rows == 401)
            return Found::Whole;
        if (master == 0 && rows == 0)
            return Found::Merged;
        return Found::Half;
    };
    int steps = 0;
    {
        QProcess p;
        ASSERT_TRUE(run(p, 0));
        steps = StepsDone(p);
        ASSERT_GT(steps, 2);
        ASSERT_EQ(found(), Found::Merged);
    }
    std::mt19937 random(74);
    int whole = 0, merged = 0;
    for (int k = 0; k < 50; ++k) {
        // With 40 steps, the first 48 rounds kill at 1 to 40 and the last two at 39 and 41, on
        // either side of the final step.
        const int killAt = k < 48 ? 1 + int(random() % uint32_t(steps)) : steps - 1 + (k - 48) * 2;
        SCOPED_TRACE(killAt);
        QProcess p;
        ASSERT_TRUE(run(p, killAt));
        const Found now = found();
        if (now == Found::Whole)
            ++whole;
        else if (now == Found::Merged)
            ++merged;
        else
            ADD_FAILURE() << "the account is half merged";
    }
    // Both outcomes must occur, or the kills missed one side of the commit.
    EXPECT_GT(whole, 0);
    EXPECT_GT(merged, 0);
    RecordProperty("Steps", steps);
}

} // namespace
