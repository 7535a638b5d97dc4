/*
 * The tests fill tbl_TempLedger from a small set of accounts and read it back as text lines in row
 * order. A line's balance runs on from the account's brought forward amount, and the last line of
 * a date also holds that day's closing balance. The fixture loads the books before each test, and
 * Lines() flattens the whole table for the first test, while the second reads just the lines with
 * a closing balance. Each fill replaces the rows of the one before, which the later cases depend
 * on.
 */
#include "finalaccounts/DateWiseBalance.h"

#include "common/ChosenNames.h"
#include "db/ProgramState.h"

#include "TestFixtures.h"

namespace {

// AMBICA moves three times on 5 April and once on 7 April; BHARAT opens at 100 debit and pays 30
// on the year's first day; CHETAN has an opening balance and nothing in the year; DEEPAK moved
// only before May.
class DateWiseBalanceTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Amounts are in ten-thousandths, so AMBICA's sale of 20000000 is 2000.00. The ZZZ rows
        // are placeholders with zero amounts, one of them dated before the year, and must not
        // produce lines. AMBICA's CIR row of 5 April is inserted ahead of the BCB row, yet is
        // expected after it, so insertion order does not decide the order of lines.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES"
            " (101, 'AMBICA MILLS', 'CASH', 0), (102, 'BHARAT TEX', 'CASH', 1000000),"
            " (103, 'CHETAN & CO', 'CASH', -2500000), (104, 'DEEPAK SILK', 'CASH', 0);"
            "INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES"
            " ('ZZZ', NULL, 101, 0, 0), ('ZZZ', '2020-01-01', 102, 0, 0), ('ZZZ', NULL, 103, 0, 0),"
            " ('ZZZ', NULL, 104, 0, 0);"
            "INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt, InvoiceNo, Discr, "
            "BVNo, ChqDdNo) VALUES"
            " ('SAL', 7, '2026-04-05', 101, 2, 20000000, 0, 'A-7', 'SALE', '7', NULL),"
            " ('CIR', 1, '2026-04-05', 101, 1, 0, 5000000, NULL, 'ON ACCOUNT', 'R1', ''),"
            " ('BCB', 2, '2026-04-05', 101, 1, 0, 1000000, NULL, 'CHQ', '2', '000123'),"
            " ('CIR', 3, '2026-04-07', 101, 1, 0, 4000000, NULL, '', '3', ''),"
            " ('CIR', 4, '2026-04-01', 102, 1, 0, 300000, NULL, 'PART', '4', ''),"
            " ('CEP', 5, '2026-04-20', 104, 1, 700000, 0, NULL, '', '5', '');"));
    }

    // "code|date|day|debit|credit|balance|day's balance|brought forward|invoice/narration/voucher/cheque"
    QStringList Lines() const
    {
        QStringList out;
        // The row number gives the order of the report, and the closing balance makes sense only
        // in that order.
        Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_TempLedger ORDER BY TempTableRowNo"));
        while (st.Step()) {
            QStringList details;
            // A dash stands for NULL, which keeps it apart from empty text: the sale has no cheque
            // number at all, while the CIR rows hold an empty one.
            for (const char* c : { "InvoiceNo", "Discr", "BVNo", "ChqDdNo" })
                details << (st.IsNull(QString::fromLatin1(c)) ? QStringLiteral("-")
                                                              : st.GetText(QString::fromLatin1(c)));
            out << QStringList { st.GetText(QStringLiteral("MainCode")),
                st.GetDate(QStringLiteral("Date")).toString(Qt::ISODate), st.GetText(QStringLiteral("Day")),
                st.GetMoney(QStringLiteral("Damt")).Format(), st.GetMoney(QStringLiteral("Camt")).Format(),
                st.GetMoney(QStringLiteral("Balance")).Format(),
                st.IsNull(QStringLiteral("DateWiseBalance"))
                    ? QStringLiteral("-")
                    : st.GetMoney(QStringLiteral("DateWiseBalance")).Format(),
                st.GetText(QStringLiteral("BalCarry")), details.join(u'/') }
                       .join(u'|');
        }
        return out;
    }
};

TEST_F(DateWiseBalanceTest, EachDaysLastLineCarriesItsClosingBalance)
{
    // NotSelected turns the list round: the two names are left out and the other accounts are
    // taken.
    const ChosenNames names(
        { QStringLiteral("CHETAN & CO"), QStringLiteral("DEEPAK SILK") }, QStringLiteral("NotSelected"));
    // The result is the number of lines built, four for AMBICA and one for BHARAT. AMBICA's 5
    // April runs 2000.00, then 1900.00 after 100.00, then 1400.00 after 500.00, and just that
    // third line carries the day's balance. BHARAT starts from 100.00 and closes at 70.00.
    EXPECT_EQ(DateWiseBalance::Filltbl_TempLedger(Db(), &names, QDate(2026, 4, 1), QDate(2027, 3, 31)), 5);
    // No placeholder line and no line for CHETAN, whose balance never moved; the opening balance
    // in its plain number form; the weekday alone; no invoice number, the other details kept.
    EXPECT_EQ(Lines(),
        (QStringList {
            "101|2026-04-05|Sunday|2000.00|0.00|2000.00|-|Balance Brought Forward...      0|-/SALE/7/-",
            "101|2026-04-05|Sunday|0.00|100.00|1900.00|-|Balance Brought Forward...      0|-/CHQ/2/000123",
            "101|2026-04-05|Sunday|0.00|500.00|1400.00|1400.00|Balance Brought Forward...      0|-/ON "
            "ACCOUNT/R1/",
            "101|2026-04-07|Tuesday|0.00|400.00|1000.00|1000.00|Balance Brought Forward...      0|-//3/",
            "102|2026-04-01|Wednesday|0.00|30.00|70.00|70.00|Balance Brought Forward...      100|-/PART/4/",
        }));
}

TEST_F(DateWiseBalanceTest, PeriodsAndChoices)
{
    struct Case {
        const char* Name;
        QStringList Chosen; // empty: every account
        QDate From, To;
        QStringList Lines; // code|date|day's balance of the lines that carry one, brought forward
    };
    // Both ends of a period are included, as the single day of 1 April shows. From the 6th, AMBICA
    // brings forward 2000 - 100 - 500 = 1400 and closes the 7th at 1000.00. BHARAT moved before
    // that period and DEEPAK after it, so neither gets a line. CHETAN is missing even when every
    // account is asked for.
    const Case cases[] = {
        { "every account", {}, QDate(2026, 4, 1), QDate(2027, 3, 31),
            { "101|2026-04-05|1400.00|0", "101|2026-04-07|1000.00|0", "102|2026-04-01|70.00|100",
                "104|2026-04-20|70.00|0" } },
        // The movements before From are brought forward, the ones after To are left out.
        { "from the 6th to the 19th", {}, QDate(2026, 4, 6), QDate(2026, 4, 19),
            { "101|2026-04-07|1000.00|1400" } },
        { "a chosen account that does not move in the period", { "BHARAT TEX" }, QDate(2026, 4, 2),
            QDate(2027, 3, 31), {} },
        { "a name ticked in other letters' case", { "bharat tex" }, QDate(2026, 4, 1), QDate(2026, 4, 1),
            { "102|2026-04-01|70.00|100" } },
    };
    // The order of the cases matters a little: the second leaves a line behind, so the third,
    // which expects none, also shows that old rows are cleared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ChosenNames names(c.Chosen, QStringLiteral("Selected"));
        // An empty list has to become a null pointer here, because a choice object without names
        // builds nothing instead of taking every account.
        DateWiseBalance::Filltbl_TempLedger(Db(), c.Chosen.isEmpty() ? nullptr : &names, c.From, c.To);
        QStringList lines;
        Statement st = Db().Query(QStringLiteral("SELECT MainCode, Date, DateWiseBalance, BalCarry FROM "
                                                 "tbl_TempLedger WHERE DateWiseBalance IS NOT NULL "
                                                 "ORDER BY TempTableRowNo"));
        // The label "Balance Brought Forward..." and the six spaces after it are 26 + 6 = 32
        // characters, so mid(32) leaves just the amount. A change to that label breaks this cut.
        while (st.Step())
            lines << st.GetText(QStringLiteral("MainCode")) + u'|'
                    + st.GetDate(QStringLiteral("Date")).toString(Qt::ISODate) + u'|'
                    + st.GetMoney(QStringLiteral("DateWiseBalance")).Format() + u'|'
                    + st.GetText(QStringLiteral("BalCarry")).mid(32);
        EXPECT_EQ(lines, c.Lines);
    }
}

TEST_F(DateWiseBalanceTest, NoTickedNameBuildsNothing)
{
    // This first fill puts lines into the table, so that the count of 0 below proves they were
    // removed and not merely absent from the start.
    DateWiseBalance::Filltbl_TempLedger(Db(), nullptr, QDate(2026, 4, 1), QDate(2027, 3, 31));
    const ChosenNames none;
    EXPECT_EQ(DateWiseBalance::Filltbl_TempLedger(Db(), &none, QDate(2026, 4, 1), QDate(2027, 3, 31)), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger")).ToInt(), 0);
}

} // namespace
