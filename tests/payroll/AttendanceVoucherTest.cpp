/*
 * Tests the daily attendance voucher from proposing a date, through its checks, to saving,
 * loading, rewriting and deleting. Vouchers are built from grid lines that hold text, and the
 * results are read back through Load or as one joined string straight from the tables. The voucher
 * shares its two tables with the monthly sheet, so some tests start from rows as the sheet leaves
 * them, without row number or shift. The last test makes statements fail on purpose and expects
 * the tables unchanged.
 */
#include "payroll/AttendanceVoucher.h"

#include "payroll/AttendanceMonth.h"

#include "TestFixtures.h"

namespace {

using Line = AttendanceVoucher::Line;

class AttendanceVoucherTest : public CompanyTest {
protected:
    // The master holds employees 1 and 2 only; a later test relies on code 9 being unknown.
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, SalaryPerDay, JoiningDate) "
                           "VALUES (1, 'RAMU', 333.33, '2025-01-01'), (2, 'SITA', 300, '2025-01-01')"));
    }
    // Builds a grid line from texts as they would be typed. The rate is 333.33 for both employees
    // and the amount is not worked out from days and rate, so a test can tell whether saving keeps
    // the amount it was given.
    static Line L(const char* code, const char* days, const char* shift, const char* amt = "0.00",
        const char* remarks = "")
    {
        Line l;
        l.EmployeeCode = QLatin1String(code);
        l.EmployeeName = QStringLiteral("NAME ") + QLatin1String(code);
        l.Days = QLatin1String(days);
        l.Shift = QLatin1String(shift);
        l.Rate = QStringLiteral("333.33");
        l.Amt = QLatin1String(amt);
        l.Remarks = QLatin1String(remarks);
        return l;
    }
    QString Stored(const QString& sql) { return Db().Scalar(sql).ToText(); }
};

TEST_F(AttendanceVoucherTest, NewProposesTheDayAfterTheLatestDate)
{
    const QDate today(2026, 6, 10);
    // With no attendance stored the proposal is today itself.
    EXPECT_EQ(AttendanceVoucher::ProposedDate(Db(), today), today);
    // A day of the monthly sheet counts as well.
    Db().Execute(QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (3, '2026-04-30'), "
                                "(4, '2026-04-12')"));
    // The latest date decides, not the highest serial: serial 4 is dated 12 April, yet the
    // proposal follows 30 April of serial 3. Today plays no part once there are dates.
    EXPECT_EQ(AttendanceVoucher::ProposedDate(Db(), today), QDate(2026, 5, 1));
}

TEST_F(AttendanceVoucherTest, OneVoucherADate)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (3, '2026-04-30')"));
    AttendanceVoucher v;
    v.AttenDt = QDate(2026, 4, 30);
    // Both rules are reported together, in this order, rather than stopping at the first.
    EXPECT_EQ(v.Rules(Db()),
        (QStringList { "Attendance For This Date Already Exists...", "Transactions Not Entered..." }));
    v.Lines = { L("1", "1.00", "1") };
    // A voucher being edited must not collide with its own date, so the row with the same serial
    // is left out of the date check.
    v.SrNo = 3; // the voucher of that date itself
    EXPECT_TRUE(v.Rules(Db()).isEmpty());
    v.SrNo = 0;
    v.AttenDt = QDate(2026, 5, 1);
    EXPECT_TRUE(v.Rules(Db()).isEmpty());
}

TEST_F(AttendanceVoucherTest, LineRules)
{
    // The first and third lines are the same employee and shift, so that one typed line can clash
    // twice.
    const std::vector<Line> grid = { L("1", "1.00", "1"), L("2", "1.00", "1"), L("1", "1.00", "1") };
    const QString twice
        = QStringLiteral("This Combination Of Name And Shift Already Exists (In the Grid)...");
    struct Case {
        const char* What;
        Line Typed;
        QStringList Messages;
    };
    Line nameless = L("", "1.00", "3");
    nameless.EmployeeName.clear();
    // One message comes back per clashing grid line, hence the text twice in the second case. Its
    // days differ, 0.50 against 1.00, which shows that just employee and shift are compared.
    const Case cases[] = {
        { "a second shift", L("1", "1.00", "2"), {} },
        { "shift 1 again, against both lines of it", L("1", "0.50", "1"), { twice, twice } },
        { "no employee", nameless, { "Employee Not Entered..." } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(AttendanceVoucher::LineRules(c.Typed, grid), c.Messages);
    }
}

TEST_F(AttendanceVoucherTest, SavedLinesAreNumberedAndKeepTheirAmounts)
{
    AttendanceVoucher v;
    v.AttenDt = QDate(2026, 4, 3);
    // The third line keeps the default amount of 0.00 although a day at 333.33 is entered, to show
    // that saving does not recalculate it.
    v.Lines = { L("1", "0.50", "1", "166.67", " NIGHT "), L("1", "1.00", "2", "333.33"), L("2", "1.00", "") };
    EXPECT_EQ(v.SaveNew(Db()), 1);
    // Amounts are stored as ten thousandths of a rupee, so 166.67 becomes 1666700. Remarks are
    // trimmed, and a line without them holds an empty text: a null would make the line vanish from
    // group_concat. The sheet's cell below is 0.50 + 1.00 = 1.50, at index 2 for the 3rd.
    EXPECT_EQ(
        Stored(QStringLiteral("SELECT group_concat(RowNo || ':' || EmployeeCode || ':' || Days || ':' || "
                              "Shift || ':' || Amt || ':' || Remarks, '|') FROM (SELECT * FROM "
                              "tbl_AttendanceTrn ORDER BY RowNo)")),
        QStringLiteral("1:1:0.5:1:1666700:NIGHT|2:1:1.0:2:3333300:|3:2:1.0:0:0:"));
    // The monthly sheet shows both shifts of the day as one cell.
    EXPECT_EQ(AttendanceMonth::Load(Db(), 4, 2026).Rows[0].Days[2], QStringLiteral("1.50"));

    const auto loaded = AttendanceVoucher::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->AttenDt, QDate(2026, 4, 3));
    ASSERT_EQ(loaded->Lines.size(), size_t(3));
    EXPECT_EQ(loaded->Lines[0].Amt, QStringLiteral("166.67"));
    EXPECT_EQ(loaded->Lines[0].Days, QStringLiteral("0.50"));
    // The name comes from the master by code; the NAME 1 put into the line was not stored.
    EXPECT_EQ(loaded->Lines[0].EmployeeName, QStringLiteral("RAMU"));
    EXPECT_EQ(loaded->Lines[2].Shift, QStringLiteral("0"));
}

TEST_F(AttendanceVoucherTest, ASheetDayLoadsBlankAndSavesNumbered)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (5, '2026-04-03')"));
    // Rows as the monthly sheet writes them, with RowNo and Shift left null. The codes are out of
    // order on purpose: loading and rewriting must keep the order 2, 1, 9.
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days, Rate, Amt) VALUES "
                       "(5, 2, 1, 300, 3000000), (5, 1, 0.5, 333.33, 1666600), (5, 9, 1, 100, 1000000)"));
    auto v = AttendanceVoucher::Load(Db(), 5);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->Lines.size(), size_t(3));
    EXPECT_EQ(v->Lines[0].RowNo, QString());
    EXPECT_EQ(v->Lines[0].Shift, QString());
    // An employee no longer in the master keeps the line.
    EXPECT_EQ(v->Lines[2].EmployeeName, QString());
    // Rewriting numbers the lines from 1 and turns the missing shift into 0. The amounts stay as
    // they were, 1666600 included.
    v->Rewrite(Db(), 5);
    EXPECT_EQ(
        Stored(QStringLiteral("SELECT group_concat(RowNo || ':' || EmployeeCode || ':' || Shift || ':' || "
                              "Amt, '|') FROM (SELECT * FROM tbl_AttendanceTrn ORDER BY RowNo)")),
        QStringLiteral("1:2:0:3000000|2:1:0:1666600|3:9:0:1000000"));
    // There is no voucher 6, so rewriting it must throw instead of creating one.
    EXPECT_THROW(v->Rewrite(Db(), 6), RecordChangedError);
}

TEST_F(AttendanceVoucherTest, SerialsDatesAndDelete)
{
    AttendanceVoucher a, b;
    a.AttenDt = QDate(2026, 4, 5);
    a.Lines = { L("1", "1.00", "1") };
    b.AttenDt = QDate(2026, 4, 6);
    b.Lines = { L("2", "1.00", "1") };
    a.SaveNew(Db());
    b.SaveNew(Db());
    EXPECT_EQ(AttendanceVoucher::Serials(Db()), (std::vector<int64_t> { 1, 2 }));
    EXPECT_EQ(AttendanceVoucher::SerialOfDate(Db(), QDate(2026, 4, 6)), 2);
    EXPECT_FALSE(AttendanceVoucher::SerialOfDate(Db(), QDate(2026, 4, 7)));
    // Deleting a voucher takes its lines along, and the remaining voucher keeps serial 2.
    AttendanceVoucher::Delete(Db(), 1);
    EXPECT_EQ(AttendanceVoucher::Serials(Db()), (std::vector<int64_t> { 2 }));
    EXPECT_EQ(
        Stored(QStringLiteral("SELECT group_concat(SrNo) FROM tbl_AttendanceTrn")), QStringLiteral("2"));
}

TEST_F(AttendanceVoucherTest, SearchDates)
{
    struct Case {
        const char* Typed;
        QDate Date;
    };
    // Day comes before month, and a two-digit year falls in the 2000s: 05-04-24 is 5 April 2024. A
    // date that does not exist, such as 31 February, gives no result instead of moving into March.
    for (const Case& c : { Case { "05-04-24", { 2024, 4, 5 } }, Case { "5/4/2024", { 2024, 4, 5 } },
             Case { "05/04/2024", { 2024, 4, 5 } }, Case { "31-02-24", {} }, Case { "abc", {} },
             Case { "", {} } }) {
        SCOPED_TRACE(c.Typed);
        const auto d = AttendanceVoucher::SearchDate(QLatin1String(c.Typed));
        // No result turns into a null QDate, which equals the empty date of the failing cases.
        EXPECT_EQ(d.value_or(QDate()), c.Date);
    }
}

TEST_F(AttendanceVoucherTest, AFailingStatementLeavesTheTablesAsBefore)
{
    AttendanceVoucher v;
    v.AttenDt = QDate(2026, 4, 5);
    v.Lines = { L("1", "1.00", "1"), L("2", "1.00", "1") };
    // Saved before the triggers exist, since they would refuse its second line.
    v.SaveNew(Db());
    const auto snapshot = [&] {
        return Stored(
            QStringLiteral("SELECT (SELECT group_concat(SrNo || AttenDt) FROM tbl_AttendanceMan) || '/' "
                           "|| (SELECT group_concat(SrNo || ':' || EmployeeCode || ':' || RowNo) FROM "
                           "tbl_AttendanceTrn)"));
    };
    const QString before = snapshot();
    // The second line's insert fails; the delete of the lines fails.
    Db().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse_line BEFORE INSERT ON tbl_AttendanceTrn WHEN "
                                "NEW.EmployeeCode = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Db().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse_delete BEFORE DELETE ON tbl_AttendanceMan BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    AttendanceVoucher again = v;
    // Another date, so that the save is not turned down for a date already in use and reaches the
    // refused insert.
    again.AttenDt = QDate(2026, 4, 6);
    EXPECT_THROW(again.SaveNew(Db()), DbError);
    EXPECT_THROW(v.Rewrite(Db(), 1), DbError);
    EXPECT_THROW(AttendanceVoucher::Delete(Db(), 1), DbError);
    // One comparison after all three failures: a leftover from any of them would show in the
    // serials, dates, lines or row numbers.
    EXPECT_EQ(snapshot(), before);
}

} // namespace
