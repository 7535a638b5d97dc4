/*
 * Each test fills tbl_TempInterestCalculation and compares its rows as text. An account's time is
 * cut into stretches, each running from one dated balance to the next movement, and the last one
 * to the To date. The interest is balance × rate / 100 × days / 365, negative for a credit
 * balance. The cases cover how stretches begin and end, which accounts are taken, and the heading
 * that shows the period and rate.
 */
#include "finalaccounts/InterestCalculation.h"

#include "common/ChosenNames.h"
#include "db/ProgramState.h"

#include "TestFixtures.h"

namespace {

class InterestCalculationTest : public CompanyTest {
protected:
    // "name|start|balance|from-to|days|interest" of each row in order.
    QStringList Rows() const
    {
        QStringList out;
        Statement st
            = Db().Query(QStringLiteral("SELECT * FROM tbl_TempInterestCalculation ORDER BY TempTableRowNo"));
        // Row numbers must run from 1 without gaps over the whole table, across accounts as well.
        int expected = 0;
        while (st.Step()) {
            EXPECT_EQ(st.Column(QStringLiteral("TempTableRowNo")).ToInt(), ++expected);
            // Interest is compared to ten decimals, so rounding it to money before storing would
            // fail these tests.
            out << QStringList { st.GetText(QStringLiteral("Name")),
                st.GetDate(QStringLiteral("TrnDate")).toString(Qt::ISODate),
                st.GetMoney(QStringLiteral("DateWiseBalance")).Format(),
                st.GetText(QStringLiteral("FromToDateStr")), st.GetText(QStringLiteral("Days")),
                QString::number(st.Column(QStringLiteral("InterestAmt")).ToDouble(), 'f', 10) }
                       .join(u'|');
        }
        return out;
    }
};

TEST_F(InterestCalculationTest, StretchesBetweenMovements)
{
    struct Case {
        const char* Name;
        const char* Rows; // ledger rows of AMBICA (101, opening balance below) and BHARAT (102)
        int64_t Opening; // AMBICA's, in ten-thousandths
        QDate From, To;
        double Rate;
        QStringList Expected;
    };
    // In the first case 10000 × 18 / 100 × 7 / 365 gives 34.5205479452. The days are the plain
    // difference of the two dates, so a movement on the To date still gets a row, with 0 days and
    // no interest. A zero opening balance gets no row of its own: the first case starts at its
    // first movement, while the opening of 10000 starts on 31 March, which makes its full year 365
    // days.
    const Case cases[] = {
        // The placeholder row is no movement.
        { "10000 from the 5th to the 12th at 18",
            "('SAL', '2026-04-05', 101, 100000000, 0), "
            "('ZZZ', '2026-04-08', 101, 0, 0), ('CIR', '2026-04-12', 101, 0, 100000000)",
            0, QDate(2026, 4, 1), QDate(2026, 4, 30), 18,
            { "AMBICA MILLS|2026-04-05|10000.00|05-04-26   To   12-04-26|7|34.5205479452",
                "AMBICA MILLS|2026-04-12|0.00|12-04-26   To   30-04-26|18|0.0000000000" } },
        { "the last movement on 20 March, To on 31 March", "('SAL', '2027-03-20', 101, 10000000, 0)", 0,
            QDate(2027, 3, 1), QDate(2027, 3, 31), 18,
            { "AMBICA MILLS|2027-03-20|1000.00|20-03-27   To   31-03-27|11|5.4246575342" } },
        { "only an opening balance over the 2010 year", "", 100000000, QDate(2010, 4, 1), QDate(2011, 3, 31),
            18, { "AMBICA MILLS|2010-03-31|10000.00|31-03-10   To   31-03-11|365|1800.0000000000" } },
        { "a credit of 5000 for 10 days at 12", "('CIR', '2026-04-10', 101, 0, 50000000)", 0,
            QDate(2026, 4, 1), QDate(2026, 4, 20), 12,
            { "AMBICA MILLS|2026-04-10|-5000.00|10-04-26   To   20-04-26|10|-16.4383561644" } },
        { "a movement on the To date",
            "('SAL', '2026-04-05', 101, 10000000, 0), ('SAL', '2026-04-20', 101, 10000000, 0)", 0,
            QDate(2026, 4, 1), QDate(2026, 4, 20), 18,
            { "AMBICA MILLS|2026-04-05|1000.00|05-04-26   To   20-04-26|15|7.3972602740",
                "AMBICA MILLS|2026-04-20|2000.00|20-04-26   To   20-04-26|0|0.0000000000" } },
        // What moved before From is brought forward in the opening row, dated the day before From;
        // rows after To are left out.
        { "a From in mid-year",
            "('SAL', '2026-05-10', 101, 10000000, 0), ('SAL', '2026-10-05', 101, 5000000, 0), "
            "('SAL', '2026-11-05', 101, 5000000, 0)",
            0, QDate(2026, 10, 1), QDate(2026, 10, 31), 18,
            { "AMBICA MILLS|2026-09-30|1000.00|30-09-26   To   05-10-26|5|2.4657534247",
                "AMBICA MILLS|2026-10-05|1500.00|05-10-26   To   31-10-26|26|19.2328767123" } },
        // One row per date with the date's totals; each account restarts at its own opening.
        { "two accounts, two rows of a date",
            "('SAL', '2026-04-05', 101, 10000000, 0), ('CIR', '2026-04-05', 101, 0, 2500000), "
            "('CEP', '2026-04-03', 102, 2000000, 0)",
            -20000000, QDate(2026, 4, 1), QDate(2026, 4, 10), 36.5,
            { "AMBICA MILLS|2026-03-31|-2000.00|31-03-26   To   05-04-26|5|-10.0000000000",
                "AMBICA MILLS|2026-04-05|-1250.00|05-04-26   To   10-04-26|5|-6.2500000000",
                "BHARAT TEX|2026-04-03|200.00|03-04-26   To   10-04-26|7|1.4000000000" } },
    };
    // The last case uses a rate of 36.5 so that the 365 cancels out and interest is balance × days
    // / 1000. AMBICA opens at -2000.00, and 5 April adds 1000.00 - 250.00, which leaves -1250.00
    // and -6.25 for 5 days. BHARAT then starts from its own zero opening, untouched by AMBICA's
    // balance.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // This test does not commit the transaction and relies on it to drop the case's rows when
        // the pass ends. If they stayed, the April movements of the first case would turn up in
        // later cases over the same month.
        Transaction tx(Db());
        Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES "
                                    "(101, 'AMBICA MILLS', 'CASH', ?), (102, 'BHARAT TEX', 'CASH', 0)"),
            c.Opening);
        // A case without ledger rows skips the insert, since VALUES with nothing after it is not
        // valid SQL.
        if (*c.Rows)
            Db().Execute(QStringLiteral("INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES ")
                + QString::fromLatin1(c.Rows));
        // No names are set, and the last case shows that both accounts are then taken.
        InterestCalculation::Options o;
        o.From = c.From;
        o.To = c.To;
        o.Rate = c.Rate;
        EXPECT_EQ(InterestCalculation::Filltbl_TempInterestCalculation(Db(), o), c.Expected.size());
        EXPECT_EQ(Rows(), c.Expected);
    }
}

TEST_F(InterestCalculationTest, ChosenAccountsOnly)
{
    // Each account would yield one row if taken: AMBICA from its sale on 5 April, the other from
    // its opening balance of 1000.00. The name with an apostrophe also checks that choosing by
    // name copes with quotes.
    Db().ExecScript(
        QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES"
                       " (101, 'AMBICA MILLS', 'CASH', 0), (102, 'D''SOUZA TEX', 'CASH', 10000000);"
                       "INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES ('SAL', "
                       "'2026-04-05', 101, 10000000, 0);"));
    InterestCalculation::Options o;
    o.From = QDate(2026, 4, 1);
    o.To = QDate(2027, 3, 31);
    o.Rate = 10;
    const ChosenNames dsouza({ QStringLiteral("D'SOUZA TEX") }, QStringLiteral("Selected"));
    // The options hold a pointer to the choice, so it has to outlive the fill. The same options
    // are used again below with just this pointer changed.
    o.Names = &dsouza;
    EXPECT_EQ(Rows().size(), 0);
    EXPECT_EQ(InterestCalculation::Filltbl_TempInterestCalculation(Db(), o), 1);
    // The opening row starts the day before From, so 1000.00 at 10 over 365 days gives exactly
    // 100.
    EXPECT_EQ(
        Rows(), QStringList { "D'SOUZA TEX|2026-03-31|1000.00|31-03-26   To   31-03-27|365|100.0000000000" });
    const ChosenNames others({ QStringLiteral("D'SOUZA TEX") }, QStringLiteral("NotSelected"));
    o.Names = &others;
    InterestCalculation::Filltbl_TempInterestCalculation(Db(), o);
    // One row means the earlier D'SOUZA row was replaced and not added to. The check is an ASSERT
    // because front() on an empty list is undefined.
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_TRUE(Rows().front().startsWith(QStringLiteral("AMBICA MILLS|2026-04-05|1000.00|")));
    // Nothing ticked: the table is emptied and nothing is read.
    const ChosenNames none;
    o.Names = &none;
    EXPECT_EQ(InterestCalculation::Filltbl_TempInterestCalculation(Db(), o), 0);
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(InterestCalculationTest, SubHeaderCarriesTheRateAsTyped)
{
    // The rate is passed as text, so its two decimals survive, where a number would have to be
    // formatted again. The heading writes dates with slashes and a four-digit year, unlike the
    // short dates in the rows.
    EXPECT_EQ(InterestCalculation::SubHeader(QDate(2026, 4, 1), QDate(2027, 3, 31), QStringLiteral("18.00")),
        QStringLiteral("From 01/04/2026 to 31/03/2027   (Interest = 18.00%)"));
}

} // namespace
