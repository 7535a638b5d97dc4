#include "common/ProposedDate.h"

#include "TestFixtures.h"
#include "db/CompanyContext.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/Value.h"

namespace {

QDate Ymd(int y, int m, int d)
{
    return QDate(y, m, d);
}

// A year of 1 April 2026 to 31 March 2027.
CompanyContext YearOf2026()
{
    CompanyContext c;
    c.CompanyFolderName = QStringLiteral("TEST");
    c.CompanyFromDate = Ymd(2026, 4, 1);
    c.CompanyToDate = Ymd(2027, 3, 31);
    return c;
}

TEST(ProposedDateRule, TodayInsideTheYearElseTheLatestElseTheNearerEnd)
{
    struct Case {
        QDate Today, Latest, Proposed;
    };
    const Case cases[] = {
        { Ymd(2026, 6, 15), Ymd(2026, 5, 1), Ymd(2026, 6, 15) }, // inside: today, as ever
        { Ymd(2027, 3, 31), {}, Ymd(2027, 3, 31) }, // the last day is inside
        { Ymd(2027, 12, 15), Ymd(2027, 2, 10), Ymd(2027, 2, 10) }, // past: the book's latest
        { Ymd(2027, 12, 15), {}, Ymd(2027, 3, 31) }, // past, an empty book: the last day
        { Ymd(2026, 1, 5), {}, Ymd(2026, 4, 1) }, // before: the first day
        { Ymd(2027, 12, 15), Ymd(2025, 5, 1), Ymd(2027, 3, 31) }, // a latest outside counts not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ProposedDate::Within(YearOf2026(), c.Today, c.Latest), c.Proposed);
    }
    // No company open: today.
    EXPECT_EQ(ProposedDate::Within(CompanyContext {}, Ymd(2027, 12, 15)), Ymd(2027, 12, 15));
    EXPECT_EQ(ProposedDate::InYear(YearOf2026(), Ymd(2028, 1, 1)), Ymd(2027, 3, 31));
}

class ProposedDateTest : public CompanyTest { };

// The latest document is the one of the highest serial (of its type), whatever its date.
TEST_F(ProposedDateTest, TheLatestDocumentOfABookGivesItsDate)
{
    Db().ExecScript(
        QStringLiteral("INSERT INTO tbl_TrnMan (SrNo, Type, Date) VALUES "
                       "(1, 'CRE', '2026-09-01'), (2, 'CRE', '2026-08-20'), (1, 'JOU', '2027-01-05')"));
    const Value cash(QStringLiteral("CRE"));
    EXPECT_EQ(ProposedDate::Latest(
                  Db(), QStringLiteral("tbl_TrnMan"), QStringLiteral("Date"), QStringLiteral("Type"), &cash),
        Ymd(2026, 8, 20));
    const Value none(QStringLiteral("BNK"));
    EXPECT_FALSE(ProposedDate::Latest(
        Db(), QStringLiteral("tbl_TrnMan"), QStringLiteral("Date"), QStringLiteral("Type"), &none)
                     .isValid());

    Clock::SetFixed(QDateTime(Ymd(2027, 12, 15), QTime(9, 0)));
    EXPECT_EQ(ProposedDate::ForDocument(State().Company, State().CompanyConnection,
                  QStringLiteral("tbl_TrnMan"), QStringLiteral("Date"), QStringLiteral("Type"), &cash),
        Ymd(2026, 8, 20));
    EXPECT_EQ(ProposedDate::Today(State().Company), Ymd(2027, 3, 31));
    Clock::SetFixed(QDateTime(Ymd(2026, 6, 15), QTime(9, 0)));
    EXPECT_EQ(ProposedDate::ForDocument(State().Company, State().CompanyConnection,
                  QStringLiteral("tbl_TrnMan"), QStringLiteral("Date"), QStringLiteral("Type"), &cash),
        Ymd(2026, 6, 15));
}

// The proposal keeps to the company it is handed, whatever company the program has open (a
// report laid out away from the windows reads nothing of theirs).
TEST_F(ProposedDateTest, TheCompanyHandedOverIsTheOneProposedFor)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_TrnMan (SrNo, Type, Date) VALUES (1, 'CRE', '2026-08-20')"));
    CompanyContext earlier = YearOf2026();
    earlier.CompanyFromDate = Ymd(2025, 4, 1);
    earlier.CompanyToDate = Ymd(2026, 3, 31);
    const Value cash(QStringLiteral("CRE"));
    Clock::SetFixed(QDateTime(Ymd(2027, 12, 15), QTime(9, 0)));
    EXPECT_EQ(ProposedDate::ForDocument(earlier, Db(), QStringLiteral("tbl_TrnMan"), QStringLiteral("Date"),
                  QStringLiteral("Type"), &cash),
        Ymd(2026, 3, 31));
    EXPECT_EQ(ProposedDate::Today(earlier), Ymd(2026, 3, 31));
    EXPECT_EQ(ProposedDate::Today(State().Company), Ymd(2027, 3, 31));
}

} // namespace
