/*
 * Checks the ledger search against the small company the fixture posts: which rows each filter
 * lets through, the order and columns of the result, and the list of account names. Filters go to
 * Run, the Recordset it returns is walked row by row, and Found turns it into one sorted line of
 * text that a table of cases compares with the rows it expects. The expected rows follow from the
 * fixture's seven documents and its accounts, so a change to those postings changes the answers
 * here.
 */
#include "common/LedgerSearch.h"
#include "db/ProgramState.h"

#include "LedgerSearchFixture.h"

namespace {

class LedgerSearchTest : public LedgerSearchFixture {
protected:
    // "TYPE SRNO NAME" of each row found, sorted (the order is tested on its own).
    QString Found(const LedgerSearchFilters& filters) const
    {
        // MoveTo sets the row that GetText reads, so it comes first in each pass. A placeholder
        // row has no serial, which leaves two blanks in its text, as in "ZZZ  AMBICA MILLS".
        Recordset rs = LedgerSearch(Db()).Run(filters);
        QStringList out;
        for (int i = 0; i < rs.RecordCount(); ++i) {
            rs.MoveTo(i);
            out << rs.GetText(QStringLiteral("Type")) + u' ' + rs.GetText(QStringLiteral("SrNo")) + u' '
                    + rs.GetText(QStringLiteral("Name"));
        }
        out.sort();
        return out.join(QStringLiteral(" | "));
    }
};

TEST_F(LedgerSearchTest, TheQueryListsEveryLedgerRowSerialAndTypeFirst)
{
    // A filter left out is a null text and filters nothing, unlike one of blanks, which counts as
    // given.
    Recordset rs = LedgerSearch(Db()).Run({});
    EXPECT_EQ(rs.RecordCount(), AllRows);
    const QStringList first { "SrNo", "Type", "Date", "Name", "Discr", "InvoiceNo", "Bvno", "ChqDdNo",
        "Debit", "Credit" };
    // Just the first ten columns are held to their order; the query may add others after them.
    EXPECT_EQ(rs.ColumnNames().mid(0, first.size()), first);
    EXPECT_EQ(LedgerSearch::MoneyColumns(), (QStringList { "Debit", "Credit" }));
    // In date order; placeholder rows carry no date and come first.
    QString last;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        rs.MoveTo(i);
        const QString date = rs.GetText(QStringLiteral("Date"));
        EXPECT_LE(last, date) << i;
        last = date;
        // The nine placeholders are the template's six and the fixture's three.
        if (i < 9) {
            EXPECT_EQ(rs.GetText(QStringLiteral("Type")), QStringLiteral("ZZZ"));
        }
    }
    // The earliest document, CEP 1 of 20 April, fills the next two rows. Either may come first:
    // each has its amount on one side, so debit plus credit is 2100 for both.
    for (int i : { 9, 10 }) {
        rs.MoveTo(i);
        EXPECT_EQ(rs.GetText(QStringLiteral("Type")), QStringLiteral("CEP"));
        EXPECT_EQ(rs.GetText(QStringLiteral("Date")), QStringLiteral("2026-04-20"));
        EXPECT_EQ(rs.GetMoney(QStringLiteral("Debit")) + rs.GetMoney(QStringLiteral("Credit")),
            Money::Rupees(2100));
    }
}

TEST_F(LedgerSearchTest, FiltersAloneAndTogether)
{
    // Filters are given in the order account, narration, number, amount.
    struct Case {
        const char* What;
        LedgerSearchFilters Filters;
        QStringList Rows;
    };
    const QStringList ambica { "CIR 1 AMBICA MILLS", "CIR 2 AMBICA MILLS", "JOU 1 AMBICA MILLS",
        "ZZZ  AMBICA MILLS" };
    // The fixture holds a near miss for several cases. "50%" must find "50% advance" but not "Lot
    // 50 cleared"; "Q_8" must find "CHQ_884" but not "INQ-884", which a wildcard "_" would match.
    // For CASH and 500, the 1500.00 of CEP 2 counts, while JOU 1 has the amount but not the
    // account.
    const Case cases[] = {
        { "account, trimmed and in any case", { QStringLiteral("  ambica mills ") }, ambica },
        { "account with a quote", { QStringLiteral("O'BRIEN & CO") },
            { "BCB 1 O'BRIEN & CO", "CEP 2 O'BRIEN & CO", "ZZZ  O'BRIEN & CO" } },
        { "account of no row", { QStringLiteral("AMBICA") }, {} },
        { "narration containing a quote", { {}, QStringLiteral(" o'brien ") },
            { "BCB 1 CASH", "BCB 1 O'BRIEN & CO", "CEP 1 BHARAT TEX", "CEP 1 CASH" } },
        { "a % typed matches itself", { {}, QStringLiteral("50%") }, { "CIR 1 AMBICA MILLS", "CIR 1 CASH" } },
        { "number in the voucher number text", { {}, {}, QStringLiteral("17") },
            { "CIR 1 AMBICA MILLS", "CIR 1 CASH" } },
        { "number as typed, its blank kept", { {}, {}, QStringLiteral("17 ") }, {} },
        { "number in the invoice number", { {}, {}, QStringLiteral("inq") },
            { "SAL 1 BHARAT TEX", "SAL 1 SALES A/C" } },
        { "a _ typed matches itself", { {}, {}, QStringLiteral("Q_8") },
            { "BCB 1 CASH", "BCB 1 O'BRIEN & CO" } },
        // 1000.50 and 2100.00 show 100; 10.00 and 1.00 (stored 100000 and 10000) do not.
        { "amount on its shown text", { {}, {}, {}, QStringLiteral(" 100 ") },
            { "CEP 1 BHARAT TEX", "CEP 1 CASH", "CIR 1 AMBICA MILLS", "CIR 1 CASH" } },
        { "amount with its decimals", { {}, {}, {}, QStringLiteral("0.50") },
            { "CIR 1 AMBICA MILLS", "CIR 1 CASH" } },
        // Each row's other side shows "0.00": it is no amount of the row.
        { "the other side's 0.00 is no amount", { {}, {}, {}, QStringLiteral("0.0") },
            { "BCB 1 CASH", "BCB 1 O'BRIEN & CO", "CEP 1 BHARAT TEX", "CEP 1 CASH", "CEP 2 CASH",
                "CEP 2 O'BRIEN & CO", "CIR 2 AMBICA MILLS", "CIR 2 CASH", "JOU 1 AMBICA MILLS",
                "JOU 1 BHARAT TEX" } },
        { "account CASH and amount 500", { QStringLiteral("CASH"), {}, {}, QStringLiteral("500") },
            { "CEP 2 CASH", "CIR 2 CASH" } },
        { "all four",
            { QStringLiteral("AMBICA MILLS"), QStringLiteral("cash"), QStringLiteral("17"),
                QStringLiteral("1000") },
            { "CIR 1 AMBICA MILLS" } },
        // Blanks are given filters: an account named "" has no rows.
        { "blanks only",
            { QStringLiteral("  "), QStringLiteral("  "), QStringLiteral("  "), QStringLiteral("  ") }, {} },
        { "blank narration: rows with a narration", { {}, QStringLiteral(" ") },
            [] {
                QStringList rows;
                // Each document is listed twice, once for each of its two rows. "Freight" in CEP 2
                // holds no blank, so its rows are found only because the filter is trimmed to an
                // empty text.
                for (const char* d : { "BCB 1", "CEP 1", "CEP 2", "CIR 1", "CIR 2", "JOU 1" })
                    rows << QString::fromLatin1(d) << QString::fromLatin1(d);
                return rows;
            }() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Sorted as Found sorts, so a case may list its rows in any order.
        QStringList expected = c.Rows;
        expected.sort();
        QString found = Found(c.Filters);
        // This case is picked by the start of its What text, so the two must change together. Its
        // rows are cut to type and serial, "CIR 1 CASH" to "CIR 1", since it expects no names.
        if (QString::fromLatin1(c.What).startsWith(QStringLiteral("blank narration"))) {
            QStringList kinds = found.split(QStringLiteral(" | "));
            for (QString& f : kinds)
                f = f.section(u' ', 0, 1);
            found = kinds.join(QStringLiteral(" | "));
        }
        EXPECT_EQ(found.toStdString(), expected.join(QStringLiteral(" | ")).toStdString());
    }
}

TEST_F(LedgerSearchTest, TheAccountListHoldsEachNameOnceInOrder)
{
    // A second account with a name already in use, so that a list with one entry per account would
    // show it twice.
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (104, 'AMBICA MILLS', 'SUND')"));
    const QStringList names = LedgerSearch(Db()).AccountNames();
    EXPECT_EQ(names.count(QStringLiteral("AMBICA MILLS")), 1);
    EXPECT_EQ(names.first(), QStringLiteral("AMBICA MILLS"));
    EXPECT_TRUE(names.contains(QStringLiteral("O'BRIEN & CO")));
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted);
}

} // namespace
