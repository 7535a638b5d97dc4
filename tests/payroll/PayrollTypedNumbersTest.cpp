#include "payroll/AttendanceVoucher.h"
#include "payroll/EmployeeUparEntry.h"
#include "payroll/WorkerEfficiancyEntry.h"

#include "TestFixtures.h"
#include "TypedTexts.h"

namespace {

// The table of typed texts through the payroll entries' number and amount boxes: what each
// stores, or the message its rules refuse it with. Nothing is stored as 0 that was not typed so.
class PayrollTypedNumbersTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().Execute(QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, JoiningDate) VALUES "
                                    "(1, 'RAMU', '2025-01-01')"));
    }
    // The stored column of the row with the serial, as the outcomes hold it.
    QString Stored(const char* table, const char* column, int64_t srNo, bool money)
    {
        const Value v = Db().Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE SrNo = ?")
                                        .arg(QLatin1String(column), QLatin1String(table)),
            srNo);
        return money ? v.ToMoney().ToText() : TypedTexts::Number(v.ToDouble());
    }
};

// Returned 999999999999999 was saved as 0 with no word, and Paid gave "Amount Not Entered...".
TEST_F(PayrollTypedNumbersTest, AdvanceAmountsAreReadAsAmountBoxes)
{
    for (const auto& [box, column, caption] :
        { std::tuple { &EmployeeUparEntry::PaidAmt, "PaidAmt", "Paid Amount" },
            std::tuple { &EmployeeUparEntry::RecdAmt, "RecdAmt", "Returned Amount" } })
        for (const TypedTexts::Row& row : TypedTexts::Rows()) {
            EmployeeUparEntry u;
            u.EmployeeName = QStringLiteral("RAMU");
            u.EmployeeCode = QStringLiteral("1");
            u.UparDt = QDate(2026, 5, 1);
            u.*box = row.Text;
            const QStringList refused = u.Rules({ 2026, 4, 1 }, { 2027, 3, 31 });
            QString outcome = refused.join(u'|');
            if (refused == QStringList { "Amount Not Entered..." })
                outcome = QStringLiteral("0");
            else if (refused.isEmpty())
                outcome = Stored("tbl_EmployeeUparEntry", column, u.SaveNew(Db()), true);
            // An advance paid or returned is never below 0.
            const QString amount = TypedTexts::Expected(TypedTexts::Meaning::Amount, row);
            EXPECT_EQ(outcome,
                amount.startsWith(u'-')
                    ? QString::fromLatin1(caption) + QStringLiteral(" Cannot Be Negative...")
                    : amount)
                << column << " \"" << qPrintable(row.Text) << '"';
        }
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_EmployeeUparEntry WHERE PaidAmt = 0 AND "
                                         "RecdAmt = 0"))
                  .ToInt(),
        0);
}

// Stitches are the number their box starts with; the salary and the bonus are amount boxes.
TEST_F(PayrollTypedNumbersTest, EfficiencyStitchesAndAmounts)
{
    int machine = 0;
    auto entry = [&] {
        WorkerEfficiancyEntry w;
        w.MachineName = QStringLiteral("M-") + QString::number(++machine);
        w.EmployeeName = QStringLiteral("RAMU");
        w.EmployeeCode = QStringLiteral("1");
        w.Date = QDate(2026, 5, 1);
        w.Mtrs = QStringLiteral("5");
        return w;
    };
    auto outcome = [&](WorkerEfficiancyEntry& w, const char* column, bool money) {
        const QStringList refused = w.Rules(Db());
        if (refused == QStringList { "Stitches. Not Entered..." })
            return QStringLiteral("0");
        if (!refused.isEmpty())
            return refused.join(u'|');
        return Stored("tbl_WorkerEfficiancyEntry", column, w.SaveNew(Db()), money);
    };
    for (const TypedTexts::Row& row : TypedTexts::Rows()) {
        WorkerEfficiancyEntry stitches = entry();
        stitches.Mtrs = row.Text;
        // A count of stitches is never below 0.
        const QString leading = TypedTexts::Expected(TypedTexts::Meaning::Leading, row);
        EXPECT_EQ(outcome(stitches, "Mtrs", false),
            leading.startsWith(u'-') ? QStringLiteral("Stitches Cannot Be Negative...") : leading)
            << qPrintable(row.Text);
        // Nor are the salary and the bonus.
        const QString amount = TypedTexts::Expected(TypedTexts::Meaning::Amount, row);
        const auto orRefused = [&](const char* caption) {
            return amount.startsWith(u'-')
                ? QString::fromLatin1(caption) + QStringLiteral(" Cannot Be Negative...")
                : amount;
        };
        WorkerEfficiancyEntry salary = entry();
        salary.Amt = row.Text;
        EXPECT_EQ(outcome(salary, "Amt", true), orRefused("Salary Amt")) << qPrintable(row.Text);
        WorkerEfficiancyEntry bonus = entry();
        bonus.Bonus = row.Text;
        EXPECT_EQ(outcome(bonus, "Bonus", true), orRefused("Bonus Amt")) << qPrintable(row.Text);
    }
}

// A voucher line's days and rate are numbers or nothing else, its amount an amount box.
TEST_F(PayrollTypedNumbersTest, AttendanceLineDaysRateAndAmount)
{
    QDate day(2026, 4, 1);
    for (const TypedTexts::Row& row : TypedTexts::Rows())
        for (const auto& [field, column, meaning] :
            { std::tuple { &AttendanceVoucher::Line::Days, "Days", TypedTexts::Meaning::Strict },
                std::tuple { &AttendanceVoucher::Line::Rate, "Rate", TypedTexts::Meaning::Strict },
                std::tuple { &AttendanceVoucher::Line::Amt, "Amt", TypedTexts::Meaning::Amount } }) {
            AttendanceVoucher::Line l;
            l.EmployeeCode = QStringLiteral("1");
            l.EmployeeName = QStringLiteral("RAMU");
            // Half a day, or half the rate, keeps the table's largest figures' amount in the books.
            l.Days = l.Rate = QStringLiteral("0.5");
            l.Amt = QStringLiteral("1");
            l.Shift = QStringLiteral("1");
            l.*field = row.Text;
            QString outcome = AttendanceVoucher::LineRules(l, {}).join(u'|');
            if (outcome.isEmpty()) {
                AttendanceVoucher v;
                v.AttenDt = (day = day.addDays(1));
                v.Lines = { l };
                const int64_t srNo = v.SaveNew(Db());
                outcome = Stored("tbl_AttendanceTrn", column, srNo, meaning == TypedTexts::Meaning::Amount);
            }
            // None of the three is below 0.
            const QString read = TypedTexts::Expected(meaning, row);
            EXPECT_EQ(outcome,
                read.startsWith(u'-') ? QString::fromLatin1(column) + QStringLiteral(" Cannot Be Negative...")
                                      : read)
                << column << " \"" << qPrintable(row.Text) << '"';
        }
    // Days and a rate that read, but whose amount the books cannot hold.
    AttendanceVoucher::Line wide;
    wide.EmployeeCode = QStringLiteral("1");
    wide.EmployeeName = QStringLiteral("RAMU");
    wide.Days = QStringLiteral("31");
    wide.Rate = QStringLiteral("92233720368547");
    wide.Shift = QStringLiteral("1");
    EXPECT_EQ(AttendanceVoucher::LineRules(wide, {}), QStringList { MoneyRangeError().Message() });
}

} // namespace
