/*
 * Kills a separate process while it updates a month of attendance and checks that the company file
 * holds the old month or the new one, not a mixture. A full run first counts the write steps and
 * records the finished state; a hundred more runs then stop at chosen steps. Each run starts from
 * a fresh copy of the same prepared database, and the outcome is compared as text.
 */
#include "TestFixtures.h"
#include "TestFolders.h"
#include "Waits.h"

#include "db/CompanyFiles.h"
#include "payroll/AttendanceMonth.h"
#include "platform/DatabaseCopy.h"

#include <QFile>
#include <QProcess>
#include <random>

namespace {

class AttendanceUpdateKill : public CompanyTest { };

// Both attendance tables as text.
QString Attendance(const Database& db)
{
    // The sorted subqueries give equal tables equal texts. A null joined with || makes the whole
    // entry null and group_concat skips it, so ifnull keeps lines without shift or remarks
    // visible.
    return db
        .Scalar(QStringLiteral(
            "SELECT (SELECT group_concat(SrNo || ':' || AttenDt, ' ') FROM (SELECT * FROM tbl_AttendanceMan "
            "ORDER BY SrNo)) || ' / ' || (SELECT group_concat(SrNo || ':' || EmployeeCode || ':' || Days || "
            "':' || "
            "Rate || ':' || Amt || ':' || ifnull(Shift, '-') || ':' || ifnull(Remarks, '-'), ' ') FROM "
            "(SELECT * "
            "FROM tbl_AttendanceTrn ORDER BY SrNo, EmployeeCode, Shift))"))
        .ToText();
}

// A month's update killed at random moments of its file writes: each time the company opens
// and its attendance is as before the update or as after it.
TEST_F(AttendanceUpdateKill, AKilledUpdateLeavesTheMonthAsBeforeOrAsAfter)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, SalaryPerDay, JoiningDate) "
                                "VALUES (1, 'RAMU', 300, '2025-01-01'), (2, 'SITA', 310, '2025-01-01'), "
                                "(3, 'ABDUL', 320, '2025-01-01')"));
    // Every day of January with the three employees; the 11th a daily voucher with two shifts.
    for (int day = 1; day <= 31; ++day) {
        Db().Execute(QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (?, ?)"),
            int64_t(day), QDate(2027, 1, day));
        for (int64_t code = 1; code <= 3; ++code)
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days, Rate, Amt, Shift, "
                               "Remarks) VALUES (?, ?, 1, ?, ?, ?, ?)"),
                int64_t(day), code, 300.0, Money::Rupees(300), day == 11 ? Value(int64_t(1)) : Value(),
                day == 11 ? Value(QStringLiteral("DAY")) : Value());
    }
    // A second shift for employee 1 on the 11th, which makes 94 lines in all: 31 days times 3,
    // plus this one.
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days, Rate, Amt, Shift) VALUES "
                       "(11, 1, 1, 300, 3000000, 2)"));
    const QString pristine = TempPath(QStringLiteral("PRISTINE.Zorb"));
    DatabaseCopy::Copy(Db(), pristine);
    const QString before = Attendance(Db());
    const QString work = TempPath(QStringLiteral("WORK.Zorb"));
    // Returns true once the process has ended, even if it was killed, so the callers judge by the
    // database and not by an exit code.
    const auto run = [&](QProcess& p, int killAt) {
        QFile::remove(work);
        // A journal left by a killed run belongs to the previous copy; SQLite could roll it back
        // into the new one.
        QFile::remove(work + QStringLiteral("-journal"));
        if (!QFile::copy(pristine, work))
            return false;
        // QFile::copy takes over the permissions of the source, and the updater has to write to
        // the copy.
        QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);
        p.setProgram(TestProgram(QStringLiteral("attendance_updater")));
        p.setArguments(
            { work, QStringLiteral("1"), QStringLiteral("2027"), QStringLiteral("kill=%1").arg(killAt) });
        p.start();
        return p.waitForStarted(Wait::Ms(10000)) && p.waitForFinished(Wait::Ms(30000));
    };
    // Opening the file and reading it lets SQLite undo an interrupted write first. The database is
    // local, so it is closed before the next run replaces the file.
    const auto found = [&] {
        const Database db = CompanyFiles::OpenCompanyDatabase(work);
        EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA quick_check")).ToText(), QStringLiteral("ok"));
        return Attendance(db);
    };
    int steps = 0;
    QString after;
    {
        QProcess p;
        // With kill=0 the update runs to its end, which gives the step count and the finished
        // state.
        ASSERT_TRUE(run(p, 0));
        steps = StepsDone(p);
        ASSERT_GT(steps, 2);
        after = found();
        ASSERT_NE(after, before);
        // The voucher's second shift and remarks of the untouched days stay; the 11th is cleared.
        EXPECT_TRUE(after.contains(QStringLiteral("12:1:1.0:412.25:4122500:-:-")));
        // Entries start with the serial after a blank, so this covers both the date row and the
        // lines of the 11th.
        EXPECT_FALSE(after.contains(QStringLiteral(" 11:")));
    }
    std::mt19937 random(68);
    int asBefore = 0, asAfter = 0;
    for (int k = 0; k < 100; ++k) {
        // The first 98 runs pick a step from 1 to steps; the last two use steps - 1 and steps + 1.
        // The latter lies past the final step, so that update completes.
        const int killAt = k < 98 ? 1 + int(random() % uint32_t(steps)) : steps - 1 + (k - 98) * 2;
        SCOPED_TRACE(killAt);
        QProcess p;
        ASSERT_TRUE(run(p, killAt));
        const QString now = found();
        if (now == before)
            ++asBefore;
        else if (now == after)
            ++asAfter;
        else
            ADD_FAILURE() << "the month is half updated";
    }
    // Without these counts the loop would also pass if all kills fell on the same side of the
    // commit.
    EXPECT_GT(asBefore, 0);
    EXPECT_GT(asAfter, 0);
    RecordProperty("Steps", steps);
}

} // namespace
