#include "books/EditingLedger.h"

#include "db/LedgerRows.h"
#include "db/ProgramState.h"

#include "TestFixtures.h"

namespace {

// KAPOOR without opening balance or rows, MEHTA with an opening credit of 250 and no rows, PATEL
// with rows before and in May, two accounts named SHAH FABRICS.
class EditingLedgerTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().ExecScript(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES"
                           " (201, 'KAPOOR SILK', 'SUND', 0), (202, 'MEHTA DYES', 'SUND', -2500000),"
                           " (203, 'PATEL & SONS', 'SUND', 1000000), (204, 'SHAH FABRICS', 'SUND', 0),"
                           " (205, 'SHAH FABRICS', 'SUND', 3000000);"
                           "INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES"
                           " ('ZZZ', NULL, 201, 0, 0), ('ZZZ', NULL, 202, 0, 0), ('ZZZ', NULL, 203, 0, 0),"
                           " ('ZZZ', NULL, 204, 0, 0), ('ZZZ', NULL, 205, 0, 0);"
                           "INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt, "
                           "InvoiceNo, Discr, BVNo) "
                           "VALUES"
                           " ('CIR', 1, '2026-04-10', 203, 1, 0, 4000000, NULL, 'ADVANCE', '1'),"
                           " ('SAL', 3, '2026-05-02', 203, 2, 12345000, 0, '17', NULL, '17'),"
                           " ('CEP', 2, '2026-05-20', 203, 1, 0, 2000050, NULL, 'PART', '2'),"
                           " ('JOU', 1, '2026-06-01', 203, -1, 500000, 0, NULL, 'LATER', 'J1'),"
                           " ('CIR', 4, '2026-05-05', 204, 1, 0, 700000, NULL, '', '4'),"
                           " ('CEP', 5, '2026-05-06', 205, 1, 100000, 0, NULL, '', '5'),"
                           " ('CIR', 6, '2026-05-07', 204, 1, 0, 100000, NULL, '', '6');"));
    }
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
        for (int c = 0; c < r.Lines.ColumnCount(); ++c)
            cells << (c >= 5 && c <= 7 ? r.Lines.Field(c).ToMoney().Format(4) : r.Lines.Field(c).ToText());
        lines << cells.join(u'|');
    }
    EXPECT_EQ(r.Lines.ColumnNames(), EditingLedger::ColumnTitles().mid(1));
    EXPECT_EQ(lines,
        QStringList({
            "CIR|1|10/04/2026|CASH|PATEL & SONS|0.0000|400.0000|-300.0000|Cr|ADVANCE|1||",
            "SAL|3|02/05/2026|SALES A/C|PATEL & SONS|1234.5000|0.0000|934.5000|Dr||17|17|",
            "CEP|2|20/05/2026|CASH|PATEL & SONS|0.0000|200.0050|734.4950|Dr|PART|2||",
            "JOU|1|01/06/2026|...JOURNAL ENTRY...|PATEL & SONS|50.0000|0.0000|784.4950|Dr|LATER|J1||",
        }));

    // Of two accounts of one name only the chosen code's lines, on its own opening balance.
    r = EditingLedger::Build(Db(), Of(205));
    ASSERT_EQ(r.Lines.RecordCount(), 1);
    r.Lines.MoveFirst();
    EXPECT_EQ(r.Lines.GetText(QStringLiteral("SrNo")), QStringLiteral("5"));
    EXPECT_EQ(r.Lines.GetMoney(QStringLiteral("Balance")), Money::Rupees(310));
    r = EditingLedger::Build(Db(), Of(204));
    EXPECT_EQ(r.Lines.RecordCount(), 2);
    r.Lines.MoveLast();
    EXPECT_EQ(r.Lines.GetMoney(QStringLiteral("Balance")), Money::Rupees(-80));
}

TEST_F(EditingLedgerTest, SideAndCaption)
{
    const std::pair<const char*, const char*> sides[]
        = { { "250.00", "Debit" }, { "0.00", "" }, { "-250.00", "Credit" }, { "", "" }, { "-0.00", "" } };
    for (const auto& [text, side] : sides)
        EXPECT_EQ(EditingLedger::Side(QString::fromLatin1(text)), QString::fromLatin1(side)) << text;

    const LedgerGridAccount a { 203, QStringLiteral(" PATEL & SONS "), {}, {} };
    EXPECT_EQ(EditingLedger::Caption(LedgerGridSources::OnLineLedger, a),
        QStringLiteral("Editing Entry Search   (Party Code = 203,    Name = PATEL & SONS)"));
    EXPECT_EQ(EditingLedger::Caption(QStringLiteral("LedgerReport"), a),
        QStringLiteral("Editing Entry Search   (Party Code = 203,    Name = PATEL & SONS)"));
    EXPECT_EQ(EditingLedger::Caption(LedgerGridSources::BalanceToLedger, a),
        QStringLiteral("Editing Entry Search Name = PATEL & SONS)"));
}

} // namespace
