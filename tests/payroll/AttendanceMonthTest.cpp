#include "payroll/AttendanceMonth.h"

#include "platform/Recordset.h"

#include "TestFixtures.h"

#include <algorithm>

namespace {

class AttendanceMonthTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().Execute(QStringLiteral("INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER'), "
                                    "(2, 'HELPER')"));
        // RAMU works on; SITA leaves mid-April; ABDUL leaves on the last day of April; MOHAN
        // joins in May.
        Db().Execute(QStringLiteral(
            "INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, SalaryPerDay, JoiningDate, "
            "LeavingDate) VALUES (1, 'RAMU', 1, 333.33, '2025-01-01', NULL), "
            "(2, 'SITA', 1, 300, '2025-01-01', '2026-04-15'), (3, 'ABDUL', 2, 350, '2026-04-30', "
            "'2026-04-30'), (4, 'MOHAN', 2, 400, '2026-05-01', NULL)"));
    }
    void Header(int64_t srNo, const QDate& date)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (?, ?)"), srNo, date);
    }
    void Line(int64_t srNo, int64_t code, double days, double rate, const Value& shift = {},
        const QString& remarks = {})
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days, Rate, Amt, Shift, "
                           "Remarks) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            srNo, code, days, rate, AttendanceMonth::LineAmount(days, rate), shift,
            remarks.isEmpty() ? Value() : Value(remarks));
    }
    QStringList Names(const AttendanceMonth& m)
    {
        QStringList names;
        for (const auto& r : m.Rows)
            names << r.EmployeeName;
        return names;
    }
    AttendanceMonth::Row* RowOf(std::vector<AttendanceMonth::Row>& rows, int64_t code)
    {
        for (auto& r : rows)
            if (r.EmployeeCode == code)
                return &r;
        return nullptr;
    }
    int64_t Count(const QString& sql) { return Db().Scalar(sql).ToInt(); }
};

TEST_F(AttendanceMonthTest, ColumnsFollowTheDaysOfTheMonth)
{
    struct Case {
        int Month, Year, Columns;
    };
    for (const Case& c : { Case { 2, 2027, 35 }, Case { 2, 2028, 36 }, Case { 4, 2026, 37 },
             Case { 1, 2027, 38 }, Case { 2, 2016, 36 }, Case { 12, 2026, 38 } }) {
        SCOPED_TRACE(c.Month * 10000 + c.Year);
        EXPECT_EQ(AttendanceMonth::GridColumns(c.Month, c.Year), c.Columns);
        AttendanceMonth sheet;
        sheet.Month = c.Month;
        sheet.Year = c.Year;
        EXPECT_EQ(int(sheet.Employee(Db(), 1)->Days.size()), c.Columns - 7);
    }
}

TEST_F(AttendanceMonthTest, ANewMonthListsThoseWorkingOnItsLastDay)
{
    // A line of April a year before makes no month of April 2026 with attendance.
    Header(1, QDate(2025, 4, 10));
    Line(1, 2, 1, 300);
    const AttendanceMonth april = AttendanceMonth::Load(Db(), 4, 2026);
    EXPECT_EQ(Names(april), (QStringList { "ABDUL", "RAMU" }));
    EXPECT_EQ(april.Rows[1].Rate, QStringLiteral("333.33"));
    EXPECT_EQ(april.Rows[1].EmployeeTypeName, QStringLiteral("WEAVER"));
    EXPECT_EQ(Names(AttendanceMonth::Load(Db(), 5, 2026)), (QStringList { "MOHAN", "RAMU" }));
    // A month with attendance lists those with lines and those working on its last day.
    EXPECT_EQ(Names(AttendanceMonth::Load(Db(), 4, 2025)), (QStringList { "RAMU", "SITA" }));
}

TEST_F(AttendanceMonthTest, AMonthWithAttendanceListsItsEmployeesWithTheirDays)
{
    // SITA's daily voucher of the 3rd has two shifts; her rate is her last day's.
    Header(7, QDate(2026, 4, 3));
    Line(7, 2, 1, 300, 1, QStringLiteral("NIGHT"));
    Line(7, 2, 1, 300, 2);
    Header(8, QDate(2026, 4, 9));
    Line(8, 2, 0.5, 310);
    const AttendanceMonth april = AttendanceMonth::Load(Db(), 4, 2026);
    // Those working on its last day beside her, by type and name, without days.
    ASSERT_EQ(Names(april), (QStringList { "ABDUL", "RAMU", "SITA" }));
    const AttendanceMonth::Row& sita = april.Rows[2];
    EXPECT_EQ(sita.Days[2], QStringLiteral("2.00"));
    EXPECT_EQ(sita.Days[8], QStringLiteral("0.50"));
    EXPECT_EQ(sita.Days[0], QString());
    EXPECT_EQ(sita.Rate, QStringLiteral("310.00"));
    EXPECT_EQ(april.Rows[1].Rate, QStringLiteral("333.33"));
    EXPECT_TRUE(std::all_of(
        april.Rows[1].Days.begin(), april.Rows[1].Days.end(), [](const QString& d) { return d.isEmpty(); }));
}

TEST_F(AttendanceMonthTest, AmountsOfLinesAndRows)
{
    struct Case {
        double Days, Rate;
        const char* Stored;
    };
    for (const Case& c :
        { Case { 1, 350, "350.00" }, Case { 0.5, 333.33, "166.66" }, Case { 1.5, 333.33, "500.00" },
            Case { 0.5, 201.01, "100.50" }, Case { 0.5, 5.35, "2.68" }, Case { -1, 300, "-300.00" } }) {
        SCOPED_TRACE(c.Stored);
        EXPECT_EQ(AttendanceMonth::LineAmount(c.Days, c.Rate).Format(2), QLatin1String(c.Stored));
    }
    // Three half days at 333.33: the row shows 500.00 while each line stores 166.66.
    EXPECT_EQ(AttendanceMonth::RowAmount(1.5, 333.33), QStringLiteral("500.00"));
    EXPECT_EQ(AttendanceMonth::RowAmount(0.5, 201.01), QStringLiteral("100.51"));
}

TEST_F(AttendanceMonthTest, NoEmployeeNoUpdate)
{
    AttendanceMonth::Row blank;
    EXPECT_EQ(AttendanceMonth::Rules({ blank }), (QStringList { "No Entries..." }));
    EXPECT_TRUE(AttendanceMonth::Rules({ blank, AttendanceMonth::Load(Db(), 4, 2026).Rows[0] }).isEmpty());
}

TEST_F(AttendanceMonthTest, AnUpdateMergesTheChangedCellsOnly)
{
    Header(7, QDate(2026, 4, 3));
    Line(7, 1, 1, 333.33, 1, QStringLiteral("NIGHT"));
    Line(7, 1, 1, 333.33, 2);
    Header(8, QDate(2026, 4, 4));
    Line(8, 1, 0.5, 333.33);
    Header(9, QDate(2026, 4, 5));
    Line(9, 1, 1, 333.33);

    AttendanceMonth april = AttendanceMonth::Load(Db(), 4, 2026);
    auto rows = april.Rows;
    AttendanceMonth::Row& ramu = *RowOf(rows, 1);
    ASSERT_EQ(ramu.Days[2], QStringLiteral("2.00"));
    ramu.Days[3] = QStringLiteral("1.00"); // the 4th changed
    ramu.Days[9] = QStringLiteral("0.50"); // the 10th new
    ramu.Days[4] = QStringLiteral("1"); // the 5th as typed, the same number
    april.Update(Db(), rows);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_AttendanceTrn WHERE SrNo = 7 AND Amt = 3333300 "
                                   "AND Shift IN (1, 2)")),
        2);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_AttendanceTrn WHERE Remarks = 'NIGHT'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_AttendanceTrn WHERE SrNo = 8 AND Days = 1 AND "
                                   "Amt = 3333300 AND Shift IS NULL")),
        1);
    // Untouched dates keep their serials; the new date takes the next one.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(SrNo, ',') FROM (SELECT SrNo FROM "
                                         "tbl_AttendanceMan ORDER BY AttenDt)"))
                  .ToText(),
        QStringLiteral("7,8,9,10"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT AttenDt FROM tbl_AttendanceMan WHERE SrNo = 10")).ToDate(),
        QDate(2026, 4, 10));
    EXPECT_EQ(Count(QStringLiteral("SELECT Amt FROM tbl_AttendanceTrn WHERE SrNo = 10")), 1666600);

    // Changing the cell of the two shifts replaces them by one line; the sheet updated once
    // updates again without a load.
    ramu.Days[2] = QStringLiteral("1.50");
    april.Update(Db(), rows);
    EXPECT_EQ(Db().Scalar(QStringLiteral(
                              "SELECT group_concat(Days || '/' || ifnull(Shift, '-') || '/' || "
                              "ifnull(Remarks, '-') || '/' || Amt) FROM tbl_AttendanceTrn WHERE SrNo = 7"))
                  .ToText(),
        QStringLiteral("1.5/-/-/5000000"));
}

TEST_F(AttendanceMonthTest, ANewRateRewritesEveryLineOfTheEmployeeInTheMonth)
{
    Header(7, QDate(2026, 4, 3));
    Line(7, 1, 1, 300, 1, QStringLiteral("NIGHT"));
    Line(7, 1, 0.5, 300, 2);
    Line(7, 3, 1, 350);
    Header(8, QDate(2026, 5, 1));
    Line(8, 1, 1, 300);
    AttendanceMonth april = AttendanceMonth::Load(Db(), 4, 2026);
    auto rows = april.Rows;
    RowOf(rows, 1)->Rate = QStringLiteral("333.33");
    april.Update(Db(), rows);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(EmployeeCode || ':' || Rate || ':' || Amt || ':' "
                                   "|| ifnull(Remarks, '')) FROM (SELECT * FROM tbl_AttendanceTrn ORDER BY "
                                   "SrNo, EmployeeCode, Shift)"))
            .ToText(),
        QStringLiteral("1:333.33:3333300:NIGHT,1:333.33:1666600:,3:350.0:3500000:,1:300.0:3000000:"));
}

// A row shows its stored rate with every digit it has, and a day entered on it is written at
// that rate, not at a rounded one beside the employee's other lines.
TEST_F(AttendanceMonthTest, ADayEnteredTakesTheRowsRateAsStored)
{
    Header(7, QDate(2026, 4, 3));
    Line(7, 1, 0.125, 333.335);
    AttendanceMonth april = AttendanceMonth::Load(Db(), 4, 2026);
    auto rows = april.Rows;
    ASSERT_EQ(RowOf(rows, 1)->Rate, QStringLiteral("333.335"));
    EXPECT_EQ(RowOf(rows, 1)->Days[2], QStringLiteral("0.125"));
    RowOf(rows, 1)->Days[3] = QStringLiteral("1");
    april.Update(Db(), rows);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(Days || ':' || Rate || ':' || Amt) FROM (SELECT "
                                   "* FROM tbl_AttendanceTrn WHERE EmployeeCode = 1 ORDER BY SrNo)"))
            .ToText(),
        QStringLiteral("0.125:333.335:416700,1.0:333.335:3333400"));
}

// RAMU worked the 2nd at 450 (a daily voucher's line, shift 1) and the 5th at 500: the row
// shows the rate of the 5th, and "2" typed on the 2nd rewrote that day at 500, 1000.00 where its
// own rate gives 900.00, without its shift. A changed day keeps its own stored rate and its line;
// a date of two lines at two rates becomes one line at its first line's; a new day takes the
// row's rate; a new rate is every line's.
TEST_F(AttendanceMonthTest, AChangedDayKeepsItsOwnStoredRate)
{
    Header(7, QDate(2026, 4, 2));
    Line(7, 1, 1, 450, 1, QStringLiteral("NIGHT"));
    Db().Execute(QStringLiteral("UPDATE tbl_AttendanceTrn SET RowNo = 1"));
    Header(8, QDate(2026, 4, 3));
    Line(8, 1, 1, 420, 1);
    Line(8, 1, 1, 480, 2);
    Header(9, QDate(2026, 4, 5));
    Line(9, 1, 1, 500);
    AttendanceMonth april = AttendanceMonth::Load(Db(), 4, 2026);
    auto rows = april.Rows;
    AttendanceMonth::Row& ramu = *RowOf(rows, 1);
    ASSERT_EQ(ramu.Rate, QStringLiteral("500.00"));
    ramu.Days[1] = QStringLiteral("2");
    ramu.Days[2] = QStringLiteral("1.50");
    ramu.Days[9] = QStringLiteral("1");
    april.Update(Db(), rows);
    const QString lines = QStringLiteral(
        "SELECT group_concat(strftime('%d', AttenDt) || ':' || Days || ':' || Rate || ':' || Amt || ':' || "
        "ifnull(RowNo, '-') || ':' || ifnull(Shift, '-') || ':' || ifnull(Remarks, '-'), ' ') FROM (SELECT * "
        "FROM tbl_AttendanceTrn JOIN tbl_AttendanceMan USING (SrNo) WHERE EmployeeCode = 1 ORDER BY "
        "AttenDt)");
    EXPECT_EQ(Db().Scalar(lines).ToText(),
        QStringLiteral("02:2.0:450.0:9000000:1:1:NIGHT 03:1.5:420.0:6300000:-:-:- 05:1.0:500.0:5000000:-:-:- "
                       "10:1.0:500.0:5000000:-:-:-"));

    // A new rate for the row: every line of the month, the 2nd changed again too.
    ramu.Days[1] = QStringLiteral("1");
    ramu.Rate = QStringLiteral("400");
    april.Update(Db(), rows);
    EXPECT_EQ(Db().Scalar(lines).ToText(),
        QStringLiteral("02:1.0:400.0:4000000:1:1:NIGHT 03:1.5:400.0:6000000:-:-:- 05:1.0:400.0:4000000:-:-:- "
                       "10:1.0:400.0:4000000:-:-:-"));
}

TEST_F(AttendanceMonthTest, AnAllBlankMonthLeavesNoRowsAndOtherMonthsStand)
{
    Header(7, QDate(2026, 4, 3));
    Line(7, 1, 1, 300, 1);
    Line(7, 1, 1, 300, 2);
    Line(7, 3, 1, 350);
    Header(8, QDate(2026, 4, 30));
    Line(8, 3, 1, 350);
    Header(9, QDate(2026, 5, 1));
    Line(9, 1, 1, 300);
    AttendanceMonth april = AttendanceMonth::Load(Db(), 4, 2026);
    auto rows = april.Rows;
    for (auto& r : rows)
        for (QString& d : r.Days)
            d.clear();
    april.Update(Db(), rows);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM tbl_AttendanceMan WHERE AttenDt < '2026-05-01'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_AttendanceTrn")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_AttendanceMan")), 1);
}

TEST_F(AttendanceMonthTest, AddedEmployeesAndNegativeDaysAreStored)
{
    AttendanceMonth april = AttendanceMonth::Load(Db(), 4, 2026);
    auto rows = april.Rows;
    const auto mohan = april.Employee(Db(), 4);
    ASSERT_TRUE(mohan);
    EXPECT_EQ(mohan->Rate, QStringLiteral("400.00"));
    EXPECT_EQ(mohan->Days.size(), size_t(30));
    EXPECT_FALSE(april.Employee(Db(), 99));
    rows.push_back(*mohan);
    rows.back().Days[0] = QStringLiteral("-1.00");
    rows.back().Days[1] = QStringLiteral("0.00");
    april.Update(Db(), rows);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(EmployeeCode || ':' || Days || ':' || Amt) FROM "
                                   "tbl_AttendanceTrn"))
            .ToText(),
        QStringLiteral("4:-1.0:-4000000"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_AttendanceMan")), 1);
}

TEST_F(AttendanceMonthTest, LinesChangedElsewhereSinceTheLoadRefuseTheUpdate)
{
    Header(7, QDate(2026, 4, 3));
    Line(7, 1, 1, 300);
    AttendanceMonth april = AttendanceMonth::Load(Db(), 4, 2026);
    auto rows = april.Rows;
    RowOf(rows, 1)->Days[5] = QStringLiteral("1.00");
    {
        Database other = Database::Open(Db().Path());
        other.Execute(QStringLiteral("UPDATE tbl_AttendanceTrn SET Remarks = 'LATE'"));
    }
    EXPECT_THROW(april.Update(Db(), rows), RecordChangedError);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_AttendanceMan")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_AttendanceTrn")), 1);
    EXPECT_EQ(RecordChangedError::Text,
        QStringLiteral("This Record Has Been Changed By Another User. Please Refresh..."));
}

} // namespace

namespace {

// The last stored line replaced and the rate changed in one update: the new line (which may
// take the removed line's place in the table) keeps its own days.
TEST_F(AttendanceMonthTest, ACellAndTheRateChangedTogether)
{
    Header(7, QDate(2026, 4, 3));
    Line(7, 1, 1, 300);
    Header(8, QDate(2026, 4, 4));
    Line(8, 1, 1, 300);
    AttendanceMonth april = AttendanceMonth::Load(Db(), 4, 2026);
    auto rows = april.Rows;
    RowOf(rows, 1)->Days[3] = QStringLiteral("0.50");
    RowOf(rows, 1)->Rate = QStringLiteral("400.00");
    april.Update(Db(), rows);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(SrNo || ':' || Days || ':' || Rate || ':' || Amt) "
                                   "FROM (SELECT * FROM tbl_AttendanceTrn ORDER BY SrNo)"))
            .ToText(),
        QStringLiteral("7:1.0:400.0:4000000,8:0.5:400.0:2000000"));
}

} // namespace
