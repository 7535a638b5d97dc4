/*
 * Checks the texts and the temporary table behind the attendance salary and worker efficiency
 * reports. The first three tests feed fixed dates, types and names to the heading and selection
 * builders and compare whole strings, so blanks, brackets and quotes all count. The database test
 * generates attendance from a fixed seed, keeps its own totals while inserting, and compares them
 * with what Fill writes. There the balance run is committed before Fill starts, because Fill takes
 * just the period and has no balance date of its own.
 */
#include "payroll/AttendanceSalaryFill.h"
#include "payroll/EmployeeUparBalance.h"
#include "payroll/WorkerEfficiancyReports.h"
#include "platform/Money.h"

#include "TestFixtures.h"

#include <QRandomGenerator>
#include <map>

namespace {

using AttendanceSalaryFill::Kind;

class AttendanceSalaryFillTest : public CompanyTest {
protected:
    // Runs the advance balances for all employees as on the given date and commits them, so that a
    // later Fill finds them. It returns void because ASSERT_TRUE cannot be used in a function that
    // returns a value.
    void Balances(const QDate& asOn)
    {
        Transaction t(Db());
        ASSERT_TRUE(EmployeeUparBalance::RunForReport(Db(), {}, asOn, EmployeeUparBalance::AsOnDate));
        t.Commit();
    }
};

TEST(AttendanceSalaryTexts, SubHeaders)
{
    // The four dates all differ, so a builder that mixes up the salary period and the balance
    // dates gives a different text.
    const QDate from(2026, 5, 1), to(2026, 5, 31), uparFrom(2026, 4, 1), asOn(2026, 6, 15);
    const QString asOnEnd = QStringLiteral(" (From 01/05/2026 to 31/05/2026)  (Upar AsOn 15/06/2026)");
    const QString betweenEnd
        = QStringLiteral(" (From 01/05/2026 to 31/05/2026)  (Upar Only Between 01/04/2026 And 15/06/2026)");
    // In the as-on mode uparFrom is passed too but must not show up in the text. The apostrophe in
    // D'SOUZA stays single here, unlike in the selections, where it is doubled.
    const struct {
        const char* Type;
        const char* Name;
        QString Mode;
        QString Text;
    } cases[] = {
        { "", "", EmployeeUparBalance::AsOnDate, asOnEnd },
        { "WEAVER", "", EmployeeUparBalance::AsOnDate, QStringLiteral("Type = WEAVER ") + asOnEnd },
        { "", "D'SOUZA", EmployeeUparBalance::AsOnDate, QStringLiteral("D'SOUZA") + asOnEnd },
        { "WEAVER", "D'SOUZA", EmployeeUparBalance::OnlyBetweenFromAndToDates,
            QStringLiteral("Type = WEAVER D'SOUZA") + betweenEnd },
        { "", "", EmployeeUparBalance::OnlyBetweenFromAndToDates, betweenEnd },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + "/" + c.Name);
        EXPECT_EQ(AttendanceSalaryFill::SubHeader(
                      QString::fromUtf8(c.Type), QString::fromUtf8(c.Name), from, to, c.Mode, uparFrom, asOn),
            c.Text);
    }
    // The heading is joined from parts that bring their own blanks: the type ends with one and the
    // period starts with one. Hence the single leading blank here and the two blanks between
    // WEAVER and the bracket in the next check.
    EXPECT_TRUE(
        AttendanceSalaryFill::SubHeader({}, {}, from, to, EmployeeUparBalance::AsOnDate, uparFrom, asOn)
            .startsWith(QStringLiteral(" (From ")));
    EXPECT_TRUE(AttendanceSalaryFill::SubHeader(
        QStringLiteral("WEAVER"), {}, from, to, EmployeeUparBalance::AsOnDate, uparFrom, asOn)
                    .contains(QStringLiteral("WEAVER  (From")));
}

TEST(AttendanceSalaryTexts, SelectionsAndReportFiles)
{
    // The conditions are joined in a fixed order: type, name, dates. The type condition is
    // bracketed and the name condition is not, and months are padded to two digits, as in
    // 2026,05,01. A quote inside a value is doubled, so D'SOUZA does not end the literal early.
    const QDate from(2026, 5, 1), to(2026, 5, 31);
    const QString dates
        = QStringLiteral("({tbl_TempAttendanceSalary.AttenDt} in Date (2026,05,01) to Date (2026,05,31))");
    const struct {
        const char* Type;
        const char* Name;
        QString Selection;
    } cases[] = {
        { "", "", dates },
        { "WEAVER", "",
            QStringLiteral("({tbl_TempAttendanceSalary.EmployeeTypeName} = 'WEAVER') and ") + dates },
        { "", "D'SOUZA", QStringLiteral("{tbl_TempAttendanceSalary.Name} = 'D''SOUZA' and ") + dates },
        { "WEAVER", "D'SOUZA",
            QStringLiteral("({tbl_TempAttendanceSalary.EmployeeTypeName} = 'WEAVER') and "
                           "{tbl_TempAttendanceSalary.Name} = 'D''SOUZA' and ")
                + dates },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            AttendanceSalaryFill::Selection(QString::fromUtf8(c.Type), QString::fromUtf8(c.Name), from, to),
            c.Selection);
    EXPECT_EQ(AttendanceSalaryFill::ReportFile(Kind::Detailed), QStringLiteral("\\RPTFILES\\25.rpt"));
    EXPECT_EQ(AttendanceSalaryFill::ReportFile(Kind::Register), QStringLiteral("\\RPTFILES\\26.rpt"));
    EXPECT_EQ(AttendanceSalaryFill::ReportFile(Kind::Summary), QStringLiteral("\\RPTFILES\\27.rpt"));
    EXPECT_EQ(AttendanceSalaryFill::ReportFile(Kind::Voucher), QStringLiteral("\\RPTFILES\\28.rpt"));
}

TEST(WorkerEfficiancyTexts, SubHeadersAndSelections)
{
    using namespace WorkerEfficiancyReports;
    const QDate from(2026, 4, 1), to(2027, 3, 31);
    const QString period = QStringLiteral(" (From 01/04/2026 to 31/03/2027)   ");
    // Starts with the bracket that closes the one opened by each value condition below, so the two
    // pieces only balance when joined.
    const QString dates = QStringLiteral(
        ") and ({tbl_TempWorkerEfficiancyReports.Date} in Date (2026,04,01) to Date (2027,03,31))");
    // The first case expects a formula compared with itself, which lets records through without
    // looking at value or dates; the period then shows in the heading alone. The other cases
    // filter on both, and the shift is compared as the text '2', not as a number.
    const struct {
        Particular Choice;
        const char* Value;
        QString SubHeader, Selection;
    } cases[] = {
        { Particular::Machine, "", period, QStringLiteral("{@SubHeader}={@SubHeader}") },
        { Particular::Machine, "D'SOUZA", QStringLiteral("Machine No: D'SOUZA") + period,
            QStringLiteral("({tbl_TempWorkerEfficiancyReports.MachineName} = 'D''SOUZA'") + dates },
        { Particular::Worker, "D'SOUZA", QStringLiteral("Worker Name: D'SOUZA") + period,
            QStringLiteral("({tbl_TempWorkerEfficiancyReports.WorkerName} = 'D''SOUZA'") + dates },
        { Particular::Shift, "2", QStringLiteral("Shift: 2") + period,
            QStringLiteral("({tbl_TempWorkerEfficiancyReports.Shift} = '2'") + dates },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(SubHeader(c.Choice, QString::fromUtf8(c.Value), from, to), c.SubHeader);
        EXPECT_EQ(Selection(c.Choice, QString::fromUtf8(c.Value), from, to), c.Selection);
    }
}

// Generated attendance with fractional days and rates: the fill's salary adds up exactly to the
// period's lines, and each employee's advance balance is counted once.
TEST_F(AttendanceSalaryFillTest, SumsAreExactAndEachBalanceCountsOnce)
{
    // The fixed seed gives the same employees and lines on each run, so a failure can be repeated.
    QRandomGenerator random(69);
    const int employees = 12;
    std::map<int64_t, Money> balance;
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER'), (2, 'HELPER')"));
    // Codes 1 and 3 become SAME 1, codes 2 and 4 SAME 0. The type follows code % 2 as well, so
    // namesakes also share their type and only the code tells them apart.
    for (int code = 1; code <= employees; ++code) {
        // Two pairs share a name: their balances still count once each.
        const QString name
            = code <= 4 ? QStringLiteral("SAME %1").arg(code % 2) : QStringLiteral("W%1").arg(code);
        const Money opUpar = Money::FromUnits(int64_t(random.bounded(5000000)) * 10);
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, OpUpar) "
                           "VALUES (?, ?, ?, ?)"),
            code, name, 1 + code % 2, opUpar);
        // The report shows balances in whole rupees, rounded per employee before adding up. Two
        // balances of 1.40 count as 1 + 1 = 2, while rounding their sum of 2.80 would give 3.
        balance[code] = opUpar.Rounded(0);
    }
    Money expected;
    int lines = 0;
    const QDate from(2026, 5, 1), to(2026, 7, 31);
    int64_t srNo = 0;
    // The days run past the period at both ends, so Fill has lines to leave out before 1 May and
    // after 31 July. Both end dates belong to the period.
    for (QDate d(2026, 4, 20); d <= QDate(2026, 8, 10); d = d.addDays(1)) {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (?, ?)"), ++srNo, d);
        for (int code = 1; code <= employees; ++code) {
            // Leaves out about a quarter of the entries, so employees have different numbers of
            // lines.
            if (random.bounded(4) == 0)
                continue;
            const double days = random.bounded(4) / 2.0 + 0.25; // 0.25 .. 1.75
            const double rate = 300 + random.bounded(30000) / 100.0;
            // The amount is rounded to paise before it is stored and totalled: 0.25 days at 300.01
            // is 75.0025 and counts as 75.00. Adding unrounded products would drift away from the
            // stored lines.
            const Money amt = Money::FromDouble(days * rate).Rounded(2);
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days, Rate, Amt, RowNo, "
                               "Shift) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                srNo, code, days, rate, amt, code, 1 + random.bounded(3));
            if (d >= from && d <= to) {
                expected = expected + amt;
                ++lines;
            }
        }
    }
    Balances(to);
    Transaction t(Db());
    EXPECT_EQ(AttendanceSalaryFill::Fill(Db(), from, to), lines);
    t.Commit();
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT sum(SalaryAmt) FROM tbl_TempAttendanceSalary")).ToMoney(),
        expected);
    Money balances;
    // Sums over all employees, which holds because each of them has lines within the 92 days. A
    // balance needs at least one row of its employee to appear on.
    for (const auto& [code, b] : balance)
        balances = balances + b;
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT sum(BalanceAsOn) FROM tbl_TempAttendanceSalary")).ToMoney(),
        balances);
    // Rows are numbered 1..n, and each employee's rows run together.
    EXPECT_EQ(Db().Scalar(QStringLiteral(
                              "SELECT count(DISTINCT TempTableRowNo) = count(*) AND min(TempTableRowNo) = 1 "
                              "AND max(TempTableRowNo) = count(*) FROM tbl_TempAttendanceSalary"))
                  .ToInt(),
        1);
    // Joins each row to the next by number and counts where the employee changes. Twelve unbroken
    // blocks give 11 changes; a split block would add more.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral(
                        "SELECT count(*) FROM (SELECT a.EmployeeCode FROM tbl_TempAttendanceSalary AS a "
                        "JOIN tbl_TempAttendanceSalary AS b ON b.TempTableRowNo = a.TempTableRowNo + 1 "
                        "WHERE b.EmployeeCode <> a.EmployeeCode)"))
            .ToInt(),
        employees - 1);
    // Another period empties the table first.
    Transaction again(Db());
    // There is no attendance in January 2027, so Fill returns 0 and the rows of the earlier period
    // must be gone.
    EXPECT_EQ(AttendanceSalaryFill::Fill(Db(), QDate(2027, 1, 1), QDate(2027, 1, 31)), 0);
    again.Commit();
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempAttendanceSalary")).ToInt(), 0);
}

} // namespace
