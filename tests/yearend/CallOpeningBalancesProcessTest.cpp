/*
 * Runs a helper program that calls the openings, kills it at chosen steps of its file writes and
 * checks the company it leaves behind. The test fills a previous company and the open one, keeps
 * the open one as a pristine copy, and starts each run from a fresh working copy of that. The
 * first run, with kill step 0, goes to the end and gives both the number of steps and the digest
 * of a finished call. Later runs are killed within that number of steps, and their digest must
 * equal the one from before or the finished one.
 */
#include "CompanyDigest.h"
#include "TestFixtures.h"
#include "TestFolders.h"
#include "Waits.h"

#include "db/CompanyFiles.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "platform/DatabaseCopy.h"
#include "platform/Paths.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <random>

namespace {

class CallOpeningBalancesKill : public CompanyTest { };

// A call of every opening killed at random moments of its file writes: the company's openings
// and bills are all as they were or all new.
TEST_F(CallOpeningBalancesKill, AKilledCallLeavesTheOldOpeningsOrTheNewOnes)
{
    AddListedCompany(QStringLiteral("PREV"), QStringLiteral("TEST COMPANY"), QDate(2025, 4, 1));
    {
        const Database prev = Database::Open(Paths::CompanyDatabase(QStringLiteral("PREV")));
        Transaction tx(prev);
        prev.Execute(
            QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, OpQuantity) VALUES (1, 'GREY', 9)"));
        // Sixty parties with a sale and a purchase bill each make the call write enough for a kill
        // to land in the middle. Party 101 opens with 101 rupees and has two bills of 1010,
        // numbered B101.
        for (int64_t code = 101; code <= 160; ++code) {
            prev.Execute(
                QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (?, ?, "
                               "'CASH', ?)"),
                code, QStringLiteral("PARTY %1").arg(code), Money::Rupees(code));
            LedgerRows::AddPlaceholder(prev, code);
            for (const char* table : { "tbl_SalMan", "tbl_PurMan" })
                prev.Execute(
                    QStringLiteral("INSERT INTO %1 (SrNo, Date, BVNo, AccCode, AgentCode, InvoiceAmt, "
                                   "DueDays, Type, MarkOutStandingCleared) VALUES (?, '2025-06-01', ?, ?, "
                                   "0, ?, 30, ?, '')")
                        .arg(QLatin1String(table)),
                    code, QStringLiteral("B%1").arg(code), code, Money::Rupees(code * 10),
                    QLatin1String(table) == QLatin1String("tbl_SalMan") ? QStringLiteral("SAL")
                                                                        : QStringLiteral("PUR"));
        }
        tx.Commit();
    }
    // The open company's own openings: typed bills, PARTY 101's marked cleared, and an item.
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'PARTY 101', 'CASH', 0)"));
    LedgerRows::AddPlaceholder(Db(), 101);
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_ItemMaster (Code, Name, OpQuantity) VALUES (1, 'GREY', 2);"
        "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode, TotalPartyAmt, TotalRecPayAmt) "
        "VALUES (1, 'OpSales', 101, 100, 0), (1, 'OpPurchase', 101, 100, 0);"
        "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillAmt, RecPayAmt, "
        "MarkOutStandingCleared) VALUES (1, 1, 'OpSales', 'Op B101', 100, 0, 'Yes'), (1, 1, 'OpPurchase', "
        "'HAND', "
        "100, 0, '');"));
    const QString pristine = TempPath(QStringLiteral("PRISTINE.Zorb"));
    DatabaseCopy::Copy(Db(), pristine);
    const QString work = TempPath(QStringLiteral("WORK.Zorb"));
    const auto run = [&](QProcess& p, int killAt) {
        QFile::remove(work);
        // A killed run can leave its rollback journal behind. Beside a fresh copy of the same name
        // SQLite would take it for that copy's own and play old pages into it.
        QFile::remove(work + QStringLiteral("-journal"));
        if (!QFile::copy(pristine, work))
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAKABOOKS_HOME"), ProgramFolder());
        p.setProcessEnvironment(env);
        p.setProgram(TestProgram(QStringLiteral("opening_caller")));
        p.setArguments({ work, QStringLiteral("PREV"), QStringLiteral("2027-03-31"),
            QStringLiteral("kill=%1").arg(killAt) });
        p.start();
        // A killed process counts as finished too, so true says only that it started and ended in
        // time, not that the call went through.
        return p.waitForStarted(Wait::Ms(10000)) && p.waitForFinished(Wait::Ms(60000));
    };
    const auto digest = [&] {
        // Reading the company through SQLite first rolls back a journal the kill left, so the
        // digest sees what the next user would see.
        const Database db = CompanyFiles::OpenCompanyDatabase(work);
        EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA quick_check")).ToText(), QStringLiteral("ok"));
        return CompanyDigest(db);
    };
    const QByteArray before = CompanyDigest(CompanyFiles::OpenCompanyDatabase(pristine));

    int steps = 0;
    QByteArray after;
    {
        QProcess p;
        ASSERT_TRUE(run(p, 0));
        steps = StepsDone(p);
        ASSERT_GT(steps, 2);
        after = digest();
        // If both digests were equal, the check after each kill would pass whatever happened.
        ASSERT_NE(after, before);
        const Database db = CompanyFiles::OpenCompanyDatabase(work);
        EXPECT_EQ(
            db.Scalar(QStringLiteral("SELECT MarkOutStandingCleared FROM tbl_OpSalPurBillWisePendingTrn "
                                     "WHERE BillNo = 'Op B101' AND Type = 'OpSales'"))
                .ToText(),
            QStringLiteral("Yes"));
    }

    // The fixed seed draws the same kill steps on each run of the test, as long as the number of
    // steps stays the same.
    std::mt19937 random(73);
    int old = 0, fresh = 0;
    std::vector<int> kills;
    for (int k = 0; k < 50; ++k)
        kills.push_back(1 + int(random() % uint32_t(steps)));
    // And each of the last steps, where the transaction commits.
    for (int k = std::max(1, steps - 6); k <= steps; ++k)
        kills.push_back(k);
    for (const int killAt : kills) {
        SCOPED_TRACE(killAt);
        QProcess p;
        ASSERT_TRUE(run(p, killAt));
        const QByteArray found = digest();
        EXPECT_TRUE(found == before || found == after);
        old += found == before;
        fresh += found == after;
    }
    // At least one kill must have come before the commit. Kills that leave the new openings are
    // only recorded, as the last steps need not produce one.
    EXPECT_GT(old, 0);
    RecordProperty("Steps", steps);
    RecordProperty("New", fresh);
}

} // namespace
