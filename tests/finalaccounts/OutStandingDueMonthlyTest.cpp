/*
 * Checks the monthly table of open bills: how the thirteen month columns are laid out from a bill
 * date, how open bills are added into them per party, and how the report's heading texts are put
 * together. The fill reads the rows of tbl_TempOutStandingSalPur, so a test writes those itself
 * and then passes in the buckets made by MonthBuckets. The result is read back from
 * tbl_TempOutStandingSalPurMonthly as one text per party.
 */
#include "finalaccounts/OutStandingDueMonthly.h"
#include "common/ChosenNames.h"

#include "TestFixtures.h"

namespace {

class OutStandingDueMonthlyTest : public CompanyTest { };

TEST_F(OutStandingDueMonthlyTest, BucketsEndWithTheBillDatesMonth)
{
    // The twelve columns after the first begin on the first of a month and end with the month of
    // the given date. For 31-03-2011 they run from 01-04-2010 to 01-03-2011, and entry 0 holds the
    // day before them, 31-03-2010, as the end of everything earlier.
    const auto b = OutStandingDueMonthly::MonthBuckets(Db(), QDate(2011, 3, 31));
    EXPECT_EQ(b.Dates[0], QDate(2010, 3, 31));
    EXPECT_EQ(b.Dates[1], QDate(2010, 4, 1));
    EXPECT_EQ(b.Dates[12], QDate(2011, 3, 1));
    const QStringList labels(b.Labels.begin(), b.Labels.end());
    EXPECT_EQ(labels,
        (QStringList { "Prior Apr10", "Apr 10", "May 10", "Jun 10", "Jul 10", "Aug 10", "Sep 10", "Oct 10",
            "Nov 10", "Dec 10", "Jan 11", "Feb 11", "Mar 11" }));
}

// Open bills of two parties, in months before, at both ends of and after the twelve columns; two
// bills of one month falling due in different months.
const char* MonthlyRows = R"(
INSERT INTO tbl_TempOutStandingSalPur (TempTableRowNo, SrNo, Type, InvoiceDate, DueDate, InvoiceNo, AccCode, AccName, TotBillWiseBalAmt, LedgerBal) VALUES
    (1, 1, 'SAL', '2010-02-10', '2010-03-12', 'A-1', 201, 'ASHA', 100000, 9000000),
    (2, 1, 'SAL', '2010-02-10', '2010-03-12', 'A-1', 201, 'ASHA', NULL, 9000000),
    (3, 2, 'OpSales', '2009-11-01', '2009-12-01', 'A-0', 201, 'ASHA', 50000, 9000000),
    (4, 3, 'SAL', '2010-04-05', '2010-04-25', 'A-3', 201, 'ASHA', 200000, 9000000),
    (5, 4, 'SAL', '2010-04-28', '2010-05-28', 'A-4', 201, 'ASHA', 300000, 9000000),
    (6, 5, 'SAL', '2011-03-31', '2011-04-30', 'A-5', 201, 'ASHA', 400000, 9000000),
    (7, 6, 'SAL', '2011-04-01', '2011-05-01', 'A-6', 201, 'ASHA', 800000, 9000000),
    (1, 7, 'SAL', '2010-12-15', '2011-01-15', 'B-1', 202, 'BINA', 70000, 70000);
)";

QStringList Table(const Database& db)
{
    QStringList out;
    Statement st
        = db.Query(QStringLiteral("SELECT * FROM tbl_TempOutStandingSalPurMonthly ORDER BY TempTableRowNo"));
    while (st.Step()) {
        QStringList row { st.GetText(QStringLiteral("TempTableRowNo")), st.GetText(QStringLiteral("AccName")),
            st.GetMoney(QStringLiteral("LedgerBal")).Format() };
        // The table's columns count from 1 while the buckets count from 0: Month1 is the "Prior"
        // bucket and Month13 the last month.
        for (int i = 1; i <= 13; ++i)
            row << st.GetMoney(QStringLiteral("Month%1").arg(i)).Format();
        out << row.join(u' ');
    }
    return out;
}

TEST_F(OutStandingDueMonthlyTest, EachBillMonthAddsIntoItsColumn)
{
    Db().ExecScript(QString::fromLatin1(MonthlyRows));
    const auto buckets = OutStandingDueMonthly::MonthBuckets(Db(), QDate(2011, 3, 31));
    EXPECT_EQ(OutStandingDueMonthly::Fill(Db(), buckets, nullptr), 2);
    // ASHA's A-1 and A-0 give 10 + 5 = 15.00 before April, A-3 and A-4 give 20 + 30 = 50.00 in
    // April by bill date despite different due months, and A-5 gives 40.00 in March. A-6 of
    // 01-04-2011 lies past the last column and is dropped. The NULL balance adds nothing, and the
    // ledger balance 900.00 is taken once, not summed over the seven rows.
    const QStringList expected {
        "1 ASHA 900.00 15.00 50.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 40.00",
        "2 BINA 7.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 7.00 0.00 0.00 0.00"
    };
    EXPECT_EQ(Table(Db()).join(u'\n').toStdString(), expected.join(u'\n').toStdString());

    const ChosenNames bina(QStringList { "BINA" }, QStringLiteral("Selected"));
    // One row remains after this fill, so each fill replaces the rows of the one before.
    EXPECT_EQ(OutStandingDueMonthly::Fill(Db(), buckets, &bina), 1);
    EXPECT_EQ(Table(Db()).size(), 1);
    const ChosenNames notBina(QStringList { "BINA" }, QStringLiteral("NotSelected"));
    OutStandingDueMonthly::Fill(Db(), buckets, &notBina);
    EXPECT_TRUE(Table(Db()).front().startsWith(QStringLiteral("1 ASHA")));
}

TEST_F(OutStandingDueMonthlyTest, TextsByBookAndSelection)
{
    // The first flag chooses Sales or Purchase, the second OutStanding or Due.
    EXPECT_EQ(OutStandingDueMonthly::SubHeaderMain(true, false),
        QStringLiteral("OutStanding Sales Monthly Report"));
    EXPECT_EQ(
        OutStandingDueMonthly::SubHeaderMain(false, true), QStringLiteral("Due Purchase Monthly Report"));
    EXPECT_EQ(
        OutStandingDueMonthly::SubHeader(true, QDate(2027, 3, 31), QDate(2027, 3, 31), QDate(2026, 6, 15)),
        QStringLiteral("Party-Wise (Due)  Upto Bill Date : 31/03/2027  Recd. As On : 31/03/2027  Due As On : "
                       "15/06/2026"));
}

} // namespace
