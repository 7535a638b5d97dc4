/*
 * Three tests pin the exact selection formula text, the report file for each choice of options,
 * and the handling of typed amounts. A fixture then runs such formulas against a small ledger. The
 * expected strings are built from shared pieces, so a change of spacing or brackets in the formula
 * shows up in several cases at once. The ledger test asks HasRows about one serial number at a
 * time, which turns a yes or no answer into a list of the entries selected.
 */
#include "finalaccounts/AmountSelectionRange.h"

#include "TestFixtures.h"
#include "common/ChosenNames.h"

#include <gtest/gtest.h>

namespace {

const QDate AmountSelectionRangeFrom(2026, 4, 1);
const QDate AmountSelectionRangeTo(2027, 3, 31);
// The period condition that starts every expected formula, with months and days padded to two
// digits. It repeats the two dates above as text, so all three have to change together.
const QString D
    = QStringLiteral("({qry_AmountSelectionRange.EntDate} in Date (2026,04,01) to Date (2027,03,31))");

TEST(AmountSelectionRange, SelectionFormulaForEachColumnChoiceWithAndWithoutParties)
{
    // The apostrophe in the first name has to be doubled in the formula, or the quoted text would
    // end after the D.
    const ChosenNames two(QStringList { "D'SOUZA", "RAJ" }, QStringLiteral("Selected"));
    const ChosenNames allBut(QStringList { "RAJ" }, QStringLiteral("NotSelected"));
    const ChosenNames none;
    const QString debit
        = "({qry_AmountSelectionRange.Damt} >= 100 and {qry_AmountSelectionRange.Damt} <= 2500.5)";
    const QString credit
        = "({qry_AmountSelectionRange.Camt} >= 100 and {qry_AmountSelectionRange.Camt} <= 2500.5)";
    // Each side carries its own range and its own test for a non-zero amount. Without that test a
    // range from 0 would accept the zero that a debit entry holds in its credit column.
    const QString either = "(" + debit + " and ({qry_AmountSelectionRange.Damt} <> 0)) or (" + credit
        + " and ({qry_AmountSelectionRange.Camt} <> 0))";
    const QString p
        = "({qry_AmountSelectionRange.AccName}  = 'D''SOUZA' or {qry_AmountSelectionRange.AccName}  = "
          "'RAJ')";
    struct Case {
        const char* Name;
        AmountSelectionRange::Columns Which;
        // Null means no party condition. The case with nothing ticked passes an empty choice
        // instead and expects the same text as null.
        const ChosenNames* Parties;
        QString Formula;
    } cases[] = {
        { "debit, all parties", AmountSelectionRange::Columns::Debit, nullptr,
            D + " and " + debit + " and ({qry_AmountSelectionRange.Damt} <> 0)" },
        { "debit, two parties", AmountSelectionRange::Columns::Debit, &two,
            D + " and " + debit + " and " + p + " and ({qry_AmountSelectionRange.Damt} <> 0)" },
        { "credit, all parties", AmountSelectionRange::Columns::Credit, nullptr,
            D + " and " + credit + " and ({qry_AmountSelectionRange.Camt} <> 0)" },
        { "credit, all but one", AmountSelectionRange::Columns::Credit, &allBut,
            D + " and " + credit
                + " and ({qry_AmountSelectionRange.AccName}  <> 'RAJ') and "
                  "({qry_AmountSelectionRange.Camt} <> 0)" },
        { "both, all parties", AmountSelectionRange::Columns::Both, nullptr, D + " and (" + either + ")" },
        { "both, nothing ticked", AmountSelectionRange::Columns::Both, &none, D + " and (" + either + ")" },
        { "both, two parties", AmountSelectionRange::Columns::Both, &two,
            "(" + D + ") and (" + either + ") and (" + p + ")" },
    };
    // Where one column is chosen, the parties stand before the non-zero test. Where both are
    // chosen, the two sides are joined by "or" and need brackets around them, because "and" binds
    // tighter and the credit side would otherwise escape the period. The amounts go in as "100.00"
    // and "2500.50" and come out as 100 and 2500.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AmountSelectionRange::SelectionFormula(c.Which, AmountSelectionRangeFrom,
                      AmountSelectionRangeTo, "100.00", "2500.50", c.Parties)
                      .toStdString(),
            c.Formula.toStdString());
    }
}

TEST(AmountSelectionRange, TwelveReportFiles)
{
    // The numbers follow a pattern: Both starts at 13, Credit at 17 and Debit at 21, with 1 added
    // for details and 2 for the reference. Credit with both options is 17 + 1 + 2 = 20.
    struct Case {
        AmountSelectionRange::Columns Which;
        bool Details, Reference;
        const char* File;
    } cases[] = {
        { AmountSelectionRange::Columns::Both, false, false, "13" },
        { AmountSelectionRange::Columns::Both, true, false, "14" },
        { AmountSelectionRange::Columns::Both, false, true, "15" },
        { AmountSelectionRange::Columns::Both, true, true, "16" },
        { AmountSelectionRange::Columns::Credit, false, false, "17" },
        { AmountSelectionRange::Columns::Credit, true, false, "18" },
        { AmountSelectionRange::Columns::Credit, false, true, "19" },
        { AmountSelectionRange::Columns::Credit, true, true, "20" },
        { AmountSelectionRange::Columns::Debit, false, false, "21" },
        { AmountSelectionRange::Columns::Debit, true, false, "22" },
        { AmountSelectionRange::Columns::Debit, false, true, "23" },
        { AmountSelectionRange::Columns::Debit, true, true, "24" },
    };
    // There is no trace per case here, so the streamed word and flags tell which combination
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(AmountSelectionRange::ReportFile(c.Which, c.Details, c.Reference),
            QStringLiteral("\\RPTFILES\\") + QString::fromLatin1(c.File) + QStringLiteral(".rpt"))
            << AmountSelectionRange::Word(c.Which).toStdString() << c.Details << c.Reference;
}

TEST(AmountSelectionRange, AmountsAsPlainNumbersAndTheirOrder)
{
    // An empty box counts as 0, and trailing zeros after the decimal point go while those of the
    // whole number stay.
    EXPECT_EQ(AmountSelectionRange::PlainAmount(""), "0");
    EXPECT_EQ(AmountSelectionRange::PlainAmount("12.50"), "12.5");
    EXPECT_EQ(AmountSelectionRange::PlainAmount("1000.00"), "1000");
    // The order is judged by value and not by text: "100.00" and "100" are equal and so not
    // reversed, while 0.01 up to an empty box is, since the empty box is 0.
    EXPECT_FALSE(AmountSelectionRange::AmountsReversed("", ""));
    EXPECT_FALSE(AmountSelectionRange::AmountsReversed("100.00", "100"));
    EXPECT_TRUE(AmountSelectionRange::AmountsReversed("100.00", "99.99"));
    EXPECT_TRUE(AmountSelectionRange::AmountsReversed("0.01", ""));
}

// Which entries a formula selects: the period, each side's amount, the parties; placeholder
// rows never, and an entry's empty side never matches a range that starts at 0.
class AmountSelectionRangeRows : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Amounts are stored in ten-thousandths, so 500000 is 50.00. Entry 4 lies one day after
        // the period and would match by amount, which makes it the check on the end date. The last
        // insert is a placeholder without date or serial number.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (20, 'D''SOUZA', 'SDR'), (21, 'RAJ', "
            "'SDR');"
            "INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt) VALUES "
            "(1, 'SAL', '2026-04-05', 20, 2, 500000, 0), (2, 'REC', '2026-04-06', 20, 1, 0, 5000000), "
            "(3, 'SAL', '2026-04-07', 21, 2, 2000000, 0), (4, 'SAL', '2027-04-01', 21, 2, 500000, 0), "
            "(5, 'JRN', '2026-05-01', 21, 20, 0, 250000);"
            "INSERT INTO tbl_TrnMan (Type, AccCode, Damt, Camt) VALUES ('ZZZ', 20, 0, 0);"));
    }
    QString Selected(AmountSelectionRange::Columns c, const char* from, const char* to,
        const ChosenNames* parties = nullptr) const
    {
        const QString formula = AmountSelectionRange::SelectionFormula(
            c, AmountSelectionRangeFrom, AmountSelectionRangeTo, from, to, parties);
        QStringList serials;
        // The serial condition is appended with "and", which works because the formula's outermost
        // parts are themselves joined by "and".
        for (int srNo = 1; srNo <= 5; ++srNo)
            if (AmountSelectionRange::HasRows(
                    Db(), formula + QStringLiteral(" and ({qry_AmountSelectionRange.SrNo} = %1)").arg(srNo)))
                serials << QString::number(srNo);
        // The formula on its own must find rows exactly when one of the five entries was found.
        // This exposes a formula that selects some other row when the list is empty.
        EXPECT_EQ(AmountSelectionRange::HasRows(Db(), formula), !serials.isEmpty());
        return serials.join(u',');
    }
};

TEST_F(AmountSelectionRangeRows, RangesSelectTheirEntries)
{
    const ChosenNames raj(QStringList { "RAJ" }, QStringLiteral("Selected"));
    // Entries 1 (50.00) and 5 (25.00) fit, one by its debit and the other by its credit. Raising
    // the end to 500.00 adds entry 3 at 200.00 and entry 2 at exactly 500.00, so the upper bound
    // is inclusive.
    EXPECT_EQ(Selected(AmountSelectionRange::Columns::Both, "0.00", "100.00"), "1,5");
    EXPECT_EQ(Selected(AmountSelectionRange::Columns::Both, "0.00", "500.00"), "1,2,3,5");
    EXPECT_EQ(Selected(AmountSelectionRange::Columns::Debit, "0.00", "500.00"), "1,3");
    // Equal bounds select the one amount that matches them exactly.
    EXPECT_EQ(Selected(AmountSelectionRange::Columns::Credit, "25.00", "25.00"), "5");
    EXPECT_EQ(Selected(AmountSelectionRange::Columns::Both, "0.00", "500.00", &raj), "3,5");
    EXPECT_EQ(Selected(AmountSelectionRange::Columns::Debit, "300.00", "400.00"), "");
}

} // namespace
