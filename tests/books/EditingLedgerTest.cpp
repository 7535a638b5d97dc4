/*
 * Runs the editing-entry ledger against a small fixed company and checks its three outputs: the
 * period figures, the grid lines and the window captions. The fixture loads the accounts once per
 * test, and Of() turns an account code and an optional period into the request that Build and
 * Totals take. Build returns the lines as a recordset with a cursor, so a test must move it to a
 * row before reading a cell, and the sums beside it. Amounts are stored in units of 1/10000 rupee,
 * which lets half a paisa survive until it is formatted.
 */
#include "books/EditingLedger.h"

#include "db/LedgerRows.h"
#include "db/ProgramState.h"

#include "EditingLedgerTestData.h"
#include "TestFixtures.h"

namespace {

class EditingLedgerTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the script runs on the database that Db() hands
        // out.
        CompanyTest::SetUp();
        Db().ExecScript(EditingLedgerData);
    }
    // The account name stays empty: the lines and figures are looked up by code alone. The default
    // period is the whole financial year.
    static LedgerGridAccount Of(int64_t code, QDate from = { 2026, 4, 1 }, QDate to = { 2027, 3, 31 })
    {
        return { code, QString(), from, to };
    }
};

TEST_F(EditingLedgerTest, FiguresOfThePeriod)
{
    struct Case {
        const char* Name;
        LedgerGridAccount Account;
        int Lines;
        const char *BroughtForward, *Debit, *Credit, *Balance;
    };
    const Case cases[] = {
        { "no rows at all", Of(201), 0, "0.00", "0.00", "0.00", "0.00" },
        // The undated line of an opening balance alone falls outside every period.
        { "an opening balance alone", Of(202), 0, "-250.00", "0.00", "0.00", "-250.00" },
        { "the year", Of(203), 4, "100.00", "1284.50", "600.01", "784.50" },
        // April's receipt is brought forward; June's journal is after the period.
        { "May", Of(203, { 2026, 5, 1 }, { 2026, 5, 31 }), 2, "-300.00", "1234.50", "200.01", "734.50" },
        { "a period without rows", Of(203, { 2026, 7, 1 }, { 2026, 7, 31 }), 0, "784.50", "0.00", "0.00",
            "784.50" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const EditingLedger::Result r = EditingLedger::Build(Db(), c.Account);
        EXPECT_EQ(r.Lines.RecordCount(), c.Lines);
        EXPECT_EQ(r.Sums.BroughtForward.Format(), QString::fromLatin1(c.BroughtForward));
        EXPECT_EQ(r.Sums.Debit.Format(), QString::fromLatin1(c.Debit));
        EXPECT_EQ(r.Sums.Credit.Format(), QString::fromLatin1(c.Credit));
        EXPECT_EQ(r.Sums.Balance.Format(), QString::fromLatin1(c.Balance));
    }
    // The exact balance, not the sum of the rounded boxes (100.00 + 1284.50 - 600.01 = 784.49).
    EXPECT_EQ(EditingLedger::Totals(Db(), Of(203)).Balance, Money::FromUnits(7844950));
}

TEST_F(EditingLedgerTest, GridLinesOfOneCodeInLedgerOrder)
{
    EditingLedger::Result r = EditingLedger::Build(Db(), Of(203));
    QStringList lines;
    for (r.Lines.MoveFirst(); !r.Lines.IsEOF(); r.Lines.MoveNext()) {
        QStringList cells;
        // Columns 5 to 7 are debit, credit and balance. Four decimals keep the half paisa visible,
        // as in 200.0050, which two decimals would round away.
        for (int c = 0; c < r.Lines.ColumnCount(); ++c)
            cells << (c >= 5 && c <= 7 ? r.Lines.Field(c).ToMoney().Format(4) : r.Lines.Field(c).ToText());
        lines << cells.join(u'|');
    }
    // The title list has one leading entry that the recordset lacks, so it is dropped before
    // comparing.
    EXPECT_EQ(r.Lines.ColumnNames(), EditingLedger::ColumnTitles().mid(1));
    EXPECT_EQ(lines,
        QStringList({
            "CIR|1|2026-04-10|CASH|PATEL & SONS|0.0000|400.0000|-300.0000|Cr|ADVANCE|1||",
            "SAL|3|2026-05-02|SALES A/C|PATEL & SONS|1234.5000|0.0000|934.5000|Dr||17|17|",
            "CEP|2|2026-05-20|CASH|PATEL & SONS|0.0000|200.0050|734.4950|Dr|PART|2||",
            "JOU|1|2026-06-01|...JOURNAL ENTRY...|PATEL & SONS|50.0000|0.0000|784.4950|Dr|LATER|J1||",
        }));

    // Of two accounts of one name only the chosen code's lines, on its own opening balance.
    r = EditingLedger::Build(Db(), Of(205));
    // Stops the test here if the count is wrong, since the reads below need a current row. The
    // balance is the opening 300 plus the debit of 10.
    ASSERT_EQ(r.Lines.RecordCount(), 1);
    r.Lines.MoveFirst();
    EXPECT_EQ(r.Lines.GetText(QStringLiteral("SrNo")), QStringLiteral("5"));
    EXPECT_EQ(r.Lines.GetMoney(QStringLiteral("Balance")), Money::Rupees(310));
    r = EditingLedger::Build(Db(), Of(204));
    EXPECT_EQ(r.Lines.RecordCount(), 2);
    r.Lines.MoveLast();
    // Code 204 opens at 0 and has credits of 70 and 10, so the running balance ends at -80.
    EXPECT_EQ(r.Lines.GetMoney(QStringLiteral("Balance")), Money::Rupees(-80));
}

TEST_F(EditingLedgerTest, SideAndCaption)
{
    // Zero has no side in any spelling: "0.00", "-0.00" and empty text all give an empty string.
    const std::pair<const char*, const char*> sides[]
        = { { "250.00", "Debit" }, { "0.00", "" }, { "-250.00", "Credit" }, { "", "" }, { "-0.00", "" } };
    for (const auto& [text, side] : sides)
        EXPECT_EQ(EditingLedger::Side(QString::fromLatin1(text)), QString::fromLatin1(side)) << text;

    // The spaces around the name must be gone from the caption, and the dates can stay null
    // because no caption shows them.
    const LedgerGridAccount a { 203, QStringLiteral(" PATEL & SONS "), {}, {} };
    EXPECT_EQ(EditingLedger::Caption(LedgerGridSources::OnLineLedger, a),
        QStringLiteral("Editing Entry Search   (Party Code = 203,    Name = PATEL & SONS)"));
    EXPECT_EQ(EditingLedger::Caption(QStringLiteral("LedgerReport"), a),
        QStringLiteral("Editing Entry Search   (Party Code = 203,    Name = PATEL & SONS)"));
    EXPECT_EQ(EditingLedger::Caption(LedgerGridSources::BalanceToLedger, a),
        QStringLiteral("Editing Entry Search Name = PATEL & SONS)"));
}

} // namespace
