#include "books/LedgerBuild.h"
#include "books/AccountTree.h"
#include "books/EditingLedger.h"
#include "common/ReportRunner.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"

#include "db/LedgerRows.h"
#include "db/ProgramState.h"

#include "TestFixtures.h"

#include <QRandomGenerator>

#include <map>

namespace {

using Accounts = LedgerBuild::Accounts;

// A small ledger: AMBICA with an opening balance and nothing else (its placeholder left on an old
// date by an earlier program), BHARAT with nothing in the year, D'SOUZA with a sale, a journal
// line, a receipt and a cheque whose counter account is gone, two accounts named SHAH FABRICS (a
// wage payment whose invoice number is blanks on one side and blank-padded on the cash side), and
// a pair of 2010 lines of BHARAT that cancel out.
class LedgerBuildTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES"
            " (101, 'AMBICA MILLS', 'CASH', 5000000), (102, 'BHARAT TEX', 'CASH', 0),"
            " (103, 'D''SOUZA TEXTILES', 'CASH', -12345000), (104, 'SHAH FABRICS', 'CASH', 0),"
            " (105, 'SHAH FABRICS', 'CASH', 1000000);"
            "INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES"
            " ('ZZZ', '2020-01-01', 101, 0, 0), ('ZZZ', NULL, 102, 0, 0), ('ZZZ', NULL, 103, 0, 0),"
            " ('ZZZ', NULL, 104, 0, 0), ('ZZZ', NULL, 105, 0, 0);"
            "INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt, InvoiceNo, Discr, "
            "BVNo, ChqDdNo) VALUES"
            " ('CEP', 2, '2026-04-03', 105, 1, 500000, 0, '  ', 'WAGES', '2', ''),"
            " ('CEP', 2, '2026-04-03', 1, 105, 0, 500000, ' 12 ', 'WAGES', '2', ''),"
            " ('CIR', 1, '2026-04-05', 1, 103, 10000000, 0, NULL, 'ON ACCOUNT', 'R1', ''),"
            " ('CIR', 1, '2026-04-05', 103, 1, 0, 10000000, NULL, 'ON ACCOUNT', 'R1', ''),"
            " ('SAL', 7, '2026-04-05', 103, 2, 20000000, 0, 'A-7', NULL, NULL, NULL),"
            " ('SAL', 7, '2026-04-05', 2, 103, 0, 20000000, 'A-7', NULL, NULL, NULL),"
            " ('JOU', 3, '2026-04-05', 103, -1, 3000000, 0, NULL, 'RATE DIFF', 'J3', ''),"
            " ('JOU', 3, '2026-04-05', 104, NULL, 0, 3000000, NULL, 'RATE DIFF', 'J3', ''),"
            " ('CIR', 5, '2026-04-20', 104, 1, 0, 700000, NULL, '', '5', ''),"
            " ('CIR', 5, '2026-04-20', 1, 104, 700000, 0, NULL, '', '5', ''),"
            " ('CIR', 6, '2026-04-20', 105, 1, 0, 200000, NULL, '', '6', ''),"
            " ('CIR', 6, '2026-04-20', 1, 105, 200000, 0, NULL, '', '6', ''),"
            " ('BSB', 4, '2026-06-01', 103, 999, 0, 5000000, NULL, 'CHQ RECD', '4', '000123'),"
            " ('JOU', 9, '2010-04-01', 102, -1, 1000000, 0, NULL, '', '9', ''),"
            " ('JOU', 9, '2010-04-01', 102, -1, 0, 1000000, NULL, '', '9', '');"));
    }

    // Each line as "code|date|day|counter|debit|credit|balance|brought forward|details", the brought
    // forward text without its fixed beginning (checked on every line).
    QStringList Lines() const
    {
        QStringList out;
        Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_TempLedger ORDER BY TempTableRowNo"));
        while (st.Step()) {
            const QString carry = st.GetText(QStringLiteral("BalCarry"));
            EXPECT_TRUE(carry.startsWith(LedgerBuild::BroughtForward)) << carry.toStdString();
            QStringList details;
            for (const char* c : { "InvoiceNo", "Discr", "BVNo", "ChqDdNo" })
                details << (st.IsNull(QString::fromLatin1(c)) ? QStringLiteral("-")
                                                              : st.GetText(QString::fromLatin1(c)));
            out << QStringList { st.GetText(QStringLiteral("MainCode")),
                st.Column(QStringLiteral("Date")).ToDate().toString(Qt::ISODate),
                st.GetText(QStringLiteral("Day")), st.GetText(QStringLiteral("RefName")),
                st.GetMoney(QStringLiteral("Damt")).Format(), st.GetMoney(QStringLiteral("Camt")).Format(),
                st.GetMoney(QStringLiteral("Balance")).Format(),
                carry.mid(LedgerBuild::BroughtForward.size()), details.join(u'/') }
                       .join(u'|');
            // The opening balance stands on every line as a number too.
            EXPECT_EQ(
                st.GetMoney(QStringLiteral("OpBal")).Format(), carry.mid(LedgerBuild::BroughtForward.size()));
        }
        return out;
    }
};

LedgerBuild::Options Year(Accounts which, QStringList names = {}, const char* mode = "Selected")
{
    LedgerBuild::Options o;
    o.Which = which;
    o.Names = ChosenNames(std::move(names), QString::fromLatin1(mode));
    o.From = QDate(2026, 4, 1);
    o.To = QDate(2027, 3, 31);
    return o;
}

TEST_F(LedgerBuildTest, FillCases)
{
    struct Case {
        const char* Name;
        LedgerBuild::Options Options;
        QStringList Lines;
    };
    auto dsouza = Year(Accounts::Chosen, { "D'SOUZA TEXTILES" });
    auto fromMay = dsouza;
    fromMay.From = QDate(2026, 5, 1);
    auto noDetails = dsouza;
    noDetails.BookDetails = false;
    noDetails.PrintDays = false;
    auto others = Year(Accounts::Chosen, { "D'SOUZA TEXTILES", "SHAH FABRICS" }, "NotSelected");
    others.PrintDays = false;
    auto one = Year(Accounts::One);
    one.Code = 105;
    auto in2010 = Year(Accounts::One);
    in2010.Code = 102;
    in2010.From = in2010.To = QDate(2010, 4, 1);
    auto bankOnly = dsouza;
    bankOnly.Types = QStringList { QStringLiteral("BSB") };
    auto oneBankOnly = Year(Accounts::One);
    oneBankOnly.Code = 103;
    oneBankOnly.Types = bankOnly.Types;
    auto ambica = Year(Accounts::One);
    ambica.Code = 101;

    const Case cases[] = {
        // Larger debit first within a date, credits after; the placeholder line goes; -1 and an
        // empty counter are journal entries, a counter that is gone is empty.
        { "a ticked name with an apostrophe", dsouza,
            { "103|2026-04-05|, Sunday|SALES A/C|2000.00|0.00|765.50|-1234.50|Invoice No. : A-7/-/-/-",
                "103|2026-04-05|, Sunday|...JOURNAL ENTRY...|300.00|0.00|1065.50|-1234.50|-/RATE DIFF/J3/",
                "103|2026-04-05|, Sunday|CASH|0.00|1000.00|65.50|-1234.50|-/ON ACCOUNT/R1/",
                "103|2026-06-01|, Monday||0.00|500.00|-434.50|-1234.50|-/CHQ RECD/4/000123" } },
        // Rows before From count only in the opening balance.
        { "from mid-year", fromMay,
            { "103|2026-06-01|, Monday||0.00|500.00|-434.50|65.50|-/CHQ RECD/4/000123" } },
        { "without book details or days", noDetails,
            { "103|2026-04-05||SALES A/C|2000.00|0.00|765.50|-1234.50|-///",
                "103|2026-04-05||...JOURNAL ENTRY...|300.00|0.00|1065.50|-1234.50|-///",
                "103|2026-04-05||CASH|0.00|1000.00|65.50|-1234.50|-///",
                "103|2026-06-01|||0.00|500.00|-434.50|-1234.50|-///" } },
        // Every account but the two names: AMBICA's opening balance alone gives one undated line
        // (its placeholder read on From whatever date it holds), BHARAT and the untouched system
        // accounts do not appear.
        { "not selected", others,
            { "101|||...NO TRANSACTIONS...|0.00|0.00|500.00|500.00|-/-/-/-",
                "1|2026-04-03||SHAH FABRICS|0.00|50.00|-50.00|0.00|Invoice No. :  12 /WAGES/2/",
                "1|2026-04-05||D'SOUZA TEXTILES|1000.00|0.00|950.00|0.00|-/ON ACCOUNT/R1/",
                "1|2026-04-20||SHAH FABRICS|70.00|0.00|1020.00|0.00|-//5/",
                "1|2026-04-20||SHAH FABRICS|20.00|0.00|1040.00|0.00|-//6/",
                "2|2026-04-05||D'SOUZA TEXTILES|0.00|2000.00|-2000.00|0.00|Invoice No. : A-7/-/-/-" } },
        // Two accounts of one name keep their own balances.
        { "two accounts of one name", Year(Accounts::Chosen, { "shah fabrics" }),
            { "104|2026-04-05|, Sunday|...JOURNAL ENTRY...|0.00|300.00|-300.00|0.00|-/RATE DIFF/J3/",
                "104|2026-04-20|, Monday|CASH|0.00|70.00|-370.00|0.00|-//5/",
                "105|2026-04-03|, Friday|CASH|50.00|0.00|150.00|100.00|-/WAGES/2/",
                "105|2026-04-20|, Monday|CASH|0.00|20.00|130.00|100.00|-//6/" } },
        { "one code", one,
            { "105|2026-04-03|, Friday|CASH|50.00|0.00|150.00|100.00|-/WAGES/2/",
                "105|2026-04-20|, Monday|CASH|0.00|20.00|130.00|100.00|-//6/" } },
        { "the cash account", Year(Accounts::Cash),
            { "1|2026-04-03|, Friday|SHAH FABRICS|0.00|50.00|-50.00|0.00|Invoice No. :  12 /WAGES/2/",
                "1|2026-04-05|, Sunday|D'SOUZA TEXTILES|1000.00|0.00|950.00|0.00|-/ON ACCOUNT/R1/",
                "1|2026-04-20|, Monday|SHAH FABRICS|70.00|0.00|1020.00|0.00|-//5/",
                "1|2026-04-20|, Monday|SHAH FABRICS|20.00|0.00|1040.00|0.00|-//6/" } },
        { "1 April 2010 was a Thursday", in2010,
            { "102|2010-04-01|, Thursday|...JOURNAL ENTRY...|100.00|0.00|100.00|0.00|-//9/",
                "102|2010-04-01|, Thursday|...JOURNAL ENTRY...|0.00|100.00|0.00|0.00|-//9/" } },
        // A type filter takes the period's lines of that type; the opening balance stays whole.
        { "one document type", bankOnly,
            { "103|2026-06-01|, Monday||0.00|500.00|-1734.50|-1234.50|-/CHQ RECD/4/000123" } },
        { "one code of one document type", oneBankOnly,
            { "103|2026-06-01|, Monday||0.00|500.00|-1734.50|-1234.50|-/CHQ RECD/4/000123" } },
        // One code's placeholder is read whatever date it holds.
        { "one code with an opening balance only", ambica,
            { "101||, Wednesday|...NO TRANSACTIONS...|0.00|0.00|500.00|500.00|-/-/-/-" } },
        { "nothing ticked", Year(Accounts::Chosen), {} },
        { "a zero opening balance without rows", Year(Accounts::Chosen, { "BHARAT TEX" }), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Transaction tx(Db());
        const int written = LedgerBuild::Run(Db(), c.Options);
        EXPECT_EQ(Lines(), c.Lines);
        EXPECT_EQ(written, c.Lines.size());
    }
}

// The editing-entry grid's lines: no day, the balance's side, the bill number as stored and the
// details whatever the options say; a balance of 0 has no side.
TEST_F(LedgerBuildTest, EditingVariant)
{
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (106, 'EDIT', 'CASH', 0);"
        "INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt, InvoiceNo, Discr, BVNo, "
        "ChqDdNo) VALUES"
        " ('SAL', 8, '2026-05-01', 106, 2, 2500000, 0, 'A-8', NULL, 'A-8', NULL),"
        " ('JOU', 4, '2026-05-02', 106, -1, 0, 2500000, NULL, 'SQUARED', 'J4', ''),"
        " ('CIR', 9, '2026-05-03', 106, 1, 0, 2500000, '', 'PART', '9', 'C-1');"));
    LedgerBuild::Options o = Year(Accounts::One);
    o.Code = 106;
    o.Kind = LedgerBuild::Variant::Editing;
    o.PrintDays = true;
    o.BookDetails = false;
    LedgerBuild::Run(Db(), o);
    struct Line {
        const char* Balance;
        const char* DrCr;
        const char* Counter;
        const char* InvoiceNo;
        const char* Details;
    };
    const Line expected[] = {
        { "250.00", "Dr", "SALES A/C", "A-8", "-/A-8/-" },
        { "0.00", "", "...JOURNAL ENTRY...", "-", "SQUARED/J4/" },
        { "-250.00", "Cr", "CASH", "", "PART/9/C-1" },
    };
    Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_TempLedger ORDER BY TempTableRowNo"));
    for (const Line& e : expected) {
        SCOPED_TRACE(e.Balance);
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(st.GetMoney(QStringLiteral("Balance")).Format(), QString::fromLatin1(e.Balance));
        EXPECT_EQ(st.GetText(QStringLiteral("DrCr")), QString::fromLatin1(e.DrCr));
        EXPECT_EQ(st.GetText(QStringLiteral("RefName")), QString::fromLatin1(e.Counter));
        EXPECT_EQ(st.IsNull(QStringLiteral("InvoiceNo")) ? QStringLiteral("-")
                                                         : st.GetText(QStringLiteral("InvoiceNo")),
            QString::fromLatin1(e.InvoiceNo));
        QStringList details;
        for (const char* c : { "Discr", "BVNo", "ChqDdNo" })
            details << (st.IsNull(QString::fromLatin1(c)) ? QStringLiteral("-")
                                                          : st.GetText(QString::fromLatin1(c)));
        EXPECT_EQ(details.join(u'/'), QString::fromLatin1(e.Details));
        EXPECT_EQ(st.GetText(QStringLiteral("Day")), QString());
    }
    EXPECT_FALSE(st.Step());

    // The report's lines keep no side.
    o.Kind = LedgerBuild::Variant::Report;
    LedgerBuild::Run(Db(), o);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger WHERE DrCr IS NOT NULL")).ToInt(), 0);
}

TEST_F(LedgerBuildTest, ReadsPlaceholdersWhereTheyStandAndRebuildsFromEmpty)
{
    const QString dates = QStringLiteral("SELECT group_concat(coalesce(Date, '-'), ',') FROM "
                                         "(SELECT Date FROM tbl_TrnMan WHERE Type = 'ZZZ' ORDER BY AccCode)");
    const QString before = Db().Scalar(dates).ToText();
    LedgerBuild::Run(Db(), Year(Accounts::All));
    EXPECT_EQ(Db().Scalar(dates).ToText(), before);
    // Each build replaces the last one's lines.
    EXPECT_EQ(LedgerBuild::Run(Db(), Year(Accounts::One)), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger")).ToInt(), 0);
}

TEST_F(LedgerBuildTest, OpeningBalanceCountsRowsBeforeTheDateButNotPlaceholders)
{
    EXPECT_EQ(LedgerBuild::OpeningBalance(Db(), 103, QDate(2026, 4, 1)), Money::FromUnits(-12345000));
    EXPECT_EQ(LedgerBuild::OpeningBalance(Db(), 103, QDate(2026, 4, 6)), Money::FromUnits(655000));
    EXPECT_EQ(LedgerBuild::OpeningBalance(Db(), 101, QDate(2027, 3, 31)), Money::Rupees(500));
    // An account without rows and one that does not exist.
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, OpBal) VALUES (110, 'NEW', 70000)"));
    EXPECT_EQ(LedgerBuild::OpeningBalance(Db(), 110, QDate(2026, 4, 1)), Money::Rupees(7));
    EXPECT_EQ(LedgerBuild::OpeningBalance(Db(), 999, QDate(2026, 4, 1)), Money());
}

// A company of a few hundred random documents of every type posted as the windows post them;
// every account's last ledger line must stand at the balance the voucher windows show for it.
class LedgerBalanceTest : public CompanyTest {
protected:
    QRandomGenerator random { 20260401 };

    // Amounts in whole paise, or in half paise (0.0050) where a test asks.
    int64_t step = 100;
    Money Amount() { return Money::FromUnits(int64_t(random.bounded(1, 1000000)) * step); }
    QDate Day() { return QDate(2026, 4, 1).addDays(random.bounded(365)); }
    int64_t Party() { return 101 + random.bounded(24); }

    static LedgerRows::Row Line(const QString& type, int64_t acc, int64_t ref, Money dr, Money cr)
    {
        LedgerRows::Row r;
        r.Type = type;
        r.AccCode = acc;
        r.RefAccCode = ref;
        r.Damt = dr;
        r.Camt = cr;
        return r;
    }

    void Post(const QString& type, std::vector<LedgerRows::Row> rows)
    {
        const int64_t srNo = LedgerRows::NextSerial(Db(), type);
        const QDate date = Day();
        for (LedgerRows::Row& r : rows) {
            r.SrNo = srNo;
            r.Date = date;
        }
        LedgerRows::PostDocument(Db(), rows);
    }

    void MakeCompany()
    {
        using namespace LedgerRows::Types;
        // Parties 101-130: opening balances positive, negative and 0; 125-130 never posted to; two
        // of them share a name; 140 is the bank.
        for (int64_t code = 101; code <= 130; ++code) {
            const int64_t opening
                = code % 3 == 0 ? 0 : (code % 3 == 1 ? 1 : -1) * int64_t(random.bounded(1, 50000000));
            Db().Execute(
                QStringLiteral(
                    "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (?, ?, 'CASH', ?)"),
                code, code == 102 ? QStringLiteral("PARTY 101") : QStringLiteral("PARTY %1").arg(code),
                opening);
            LedgerRows::AddPlaceholder(Db(), code);
        }
        Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (140, "
                                    "'STATE BANK', '2500', 250000000)"));
        LedgerRows::AddPlaceholder(Db(), 140);
        Transaction tx(Db());
        for (int i = 0; i < 400; ++i) {
            const int64_t party = Party();
            const Money a = Amount();
            switch (random.bounded(8)) {
            case 0:
                Post(CashReceipt, { Line(CashReceipt, party, 1, {}, a), Line(CashReceipt, 1, party, a, {}) });
                break;
            case 1:
                Post(CashPayment, { Line(CashPayment, party, 1, a, {}), Line(CashPayment, 1, party, {}, a) });
                break;
            case 2:
                Post(BankSlip, { Line(BankSlip, 140, party, a, {}), Line(BankSlip, party, 140, {}, a) });
                break;
            case 3:
                Post(
                    BankCheque, { Line(BankCheque, party, 140, a, {}), Line(BankCheque, 140, party, {}, a) });
                break;
            case 4: {
                // Journal lines against no one account.
                const Money b = Amount();
                Post(Journal,
                    { Line(Journal, party, -1, a, {}), Line(Journal, Party(), -1, b, {}),
                        Line(Journal, Party(), -1, {}, a + b) });
                break;
            }
            case 5: {
                const Money tax = Amount();
                Post(Sale,
                    { Line(Sale, party, 2, a + tax, {}), Line(Sale, 2, party, {}, a),
                        Line(Sale, 130, party, {}, tax), Line(Sale, party, 2, {}, {}) });
                break;
            }
            case 6:
                Post(Purchase, { Line(Purchase, 3, party, a, {}), Line(Purchase, party, 3, {}, a) });
                break;
            default: {
                const QString type = random.bounded(2) ? SaleReturn : GeneralPurchase;
                Post(type, { Line(type, party, 3, a, {}), Line(type, 3, party, {}, a) });
                break;
            }
            }
        }
        tx.Commit();
    }

    void CheckEveryAccountFrom(const QDate& from)
    {
        SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
        LedgerBuild::Options o;
        o.From = from;
        o.To = State().Company.CompanyToDate;
        LedgerBuild::Run(Db(), o);
        Statement accounts = Db().Query(QStringLiteral("SELECT Code FROM tbl_AccountMaster ORDER BY Code"));
        int checked = 0;
        while (accounts.Step()) {
            const int64_t code = accounts.GetInt(QStringLiteral("Code"));
            const Money last
                = Db().Scalar(QStringLiteral("SELECT Balance FROM tbl_TempLedger WHERE MainCode = ? "
                                             "ORDER BY TempTableRowNo DESC LIMIT 1"),
                          code)
                      .ToMoney();
            EXPECT_EQ(last, LedgerRows::CurrentBalance(Db(), code).Amount) << "account " << code;
            ++checked;
        }
        EXPECT_EQ(checked, 37);
    }

    // The periods the table and the straight reads are compared over: the year, from mid-year,
    // one day, and one that ends before it starts.
    static std::vector<std::pair<QDate, QDate>> ComparedPeriods()
    {
        const QDate from = State().Company.CompanyFromDate;
        const QDate to = State().Company.CompanyToDate;
        return { { from, to }, { QDate(2026, 9, 15), to }, { QDate(2026, 6, 1), QDate(2026, 6, 1) },
            { QDate(2026, 10, 1), QDate(2026, 9, 30) } };
    }

    std::vector<int64_t> AccountCodes()
    {
        std::vector<int64_t> codes;
        for (Statement st = Db().Query(QStringLiteral("SELECT Code FROM tbl_AccountMaster ORDER BY Code"));
             st.Step();)
            codes.push_back(st.GetInt(QStringLiteral("Code")));
        return codes;
    }
};

// The grid's lines read straight from the ledger are the lines the ledger table gives, cell for
// cell, with the same figures: every account over the year, from mid-year, on one day and over a
// period that ends before it starts; counters gone, unset and of journals; lines alike but for
// their order.
TEST_F(LedgerBalanceTest, TheGridsLinesFromTheLedgerAreTheTablesLines)
{
    MakeCompany();
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_TrnMan (SrNo, Type, TrnSrno, Date, AccCode, RefAccCode, Damt, Camt, Discr) VALUES "
        "(900, 'JOU', 1, '2026-06-01', 103, 999, 5000, 0, 'GONE'), "
        "(901, 'JOU', 1, '2026-06-01', 103, NULL, 0, 5000, 'UNSET'), "
        "(902, 'JOU', 1, '2026-06-01', 103, 104, 0, 0, 'FIRST'), "
        "(902, 'JOU', 1, '2026-06-01', 103, 104, 0, 0, 'SECOND')"));
    auto cells = [](const Recordset& rs) {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList row;
            for (int c = 0; c < rs.ColumnCount(); ++c) {
                const Value v = rs.ValueAt(r, c);
                row << QString::number(v.Variant().index()) + u':' + v.ToText();
            }
            out << row.join(u'|');
        }
        return out;
    };
    // What the grid makes of a column: an amount, a date or a text.
    auto kinds = [](const Recordset& rs) {
        QStringList out;
        for (int c = 0; c < rs.ColumnCount(); ++c) {
            const QString t = rs.DeclType(c).toUpper();
            out << (t == QStringLiteral("MONEY")
                        || EditingLedger::MoneyColumns().contains(rs.ColumnNames()[c])
                    ? QStringLiteral("money")
                    : t == QStringLiteral("DATE") ? QStringLiteral("date")
                                                  : QStringLiteral("text"));
        }
        return out;
    };
    const auto periods = ComparedPeriods();
    const std::vector<int64_t> codes = AccountCodes();
    int lines = 0;
    for (const int64_t code : codes)
        for (const auto& [first, last] : periods) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                             .arg(code)
                             .arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate))
                             .toStdString());
            const LedgerGridAccount account { code, QString(), first, last };
            Transaction tx(Db());
            LedgerBuild::Figures direct, table;
            const std::optional<Recordset> read = LedgerBuild::EditingLines(Db(), code, first, last, &direct);
            ASSERT_TRUE(read) << "the lines were sorted instead of read in the index's order";
            EditingLedger::FillTable(Db(), account, &table);
            const Recordset written = Recordset::Open(
                Db(), EditingLedger::LinesSql(), { Value(code), Value(first), Value(last) });
            EXPECT_EQ(read->ColumnNames(), written.ColumnNames());
            EXPECT_EQ(kinds(*read), kinds(written));
            EXPECT_EQ(cells(*read), cells(written));
            EXPECT_EQ(direct.Opening, table.Opening);
            EXPECT_EQ(direct.Debit, table.Debit);
            EXPECT_EQ(direct.Credit, table.Credit);
            EXPECT_EQ(direct.Closing, table.Closing);
            lines += read->RecordCount();
        }
    EXPECT_GT(lines, 1000);
}

TEST_F(LedgerBalanceTest, EveryBankBookOfBothBooksClosesOnItsCurrentBalance)
{
    MakeCompany();
    const QStringList banks { QStringLiteral("STATE BANK") };
    for (const QDate& from : { State().Company.CompanyFromDate, QDate(2026, 9, 15) }) {
        SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
        LedgerBuild::Options o = Year(Accounts::Chosen, banks);
        o.From = from;
        o.Kind = LedgerBuild::Variant::Bank;
        ASSERT_GT(LedgerBuild::Run(Db(), o), 0);
        const Money last
            = Db().Scalar(QStringLiteral("SELECT Balance FROM tbl_TempLedger WHERE MainCode = 140 "
                                         "ORDER BY TempTableRowNo DESC LIMIT 1"))
                  .ToMoney();
        EXPECT_EQ(last, LedgerRows::CurrentBalance(Db(), 140).Amount);
    }
}

// The editing-entry grid's current balance is the last line's balance and, over the year, the
// balance the voucher windows show, also where the amounts hold half paise that the boxes round.
TEST_F(LedgerBalanceTest, EditingEntryCurrentBalanceIsTheLastLinesAndTheAccountsBalance)
{
    step = 50;
    MakeCompany();
    const CompanyContext& year = State().Company;
    for (int i = 0; i < 12; ++i) {
        const int64_t code = 101 + random.bounded(30);
        SCOPED_TRACE(code);
        const LedgerGridAccount account { code, QString(), year.CompanyFromDate, year.CompanyToDate };
        EditingLedger::Result r = EditingLedger::Build(Db(), account);
        if (r.Lines.RecordCount() > 0) {
            r.Lines.MoveLast();
            EXPECT_EQ(r.Sums.Balance, r.Lines.GetMoney(QStringLiteral("Balance")));
        }
        EXPECT_EQ(r.Sums.Balance, LedgerRows::CurrentBalance(Db(), code).Amount);
        // A period from mid-year carries the months before it forward.
        const QDate from = year.CompanyFromDate.addDays(1 + random.bounded(300));
        const LedgerGridAccount later { code, QString(), from, year.CompanyToDate };
        EXPECT_EQ(EditingLedger::Build(Db(), later).Sums.Balance, r.Sums.Balance);
        // The figures the build works out on its way are the ones summed from the ledger itself.
        const LedgerGridAccount within { code, QString(), from, from.addDays(random.bounded(60)) };
        for (const LedgerGridAccount& period : { later, within }) {
            const EditingLedger::Figures built = EditingLedger::Build(Db(), period).Sums;
            const EditingLedger::Figures summed = EditingLedger::Totals(Db(), period);
            EXPECT_EQ(built.BroughtForward, summed.BroughtForward);
            EXPECT_EQ(built.Debit, summed.Debit);
            EXPECT_EQ(built.Credit, summed.Credit);
            EXPECT_EQ(built.Balance, summed.Balance);
        }
    }
}

TEST_F(LedgerBalanceTest, EveryAccountsClosingBalanceIsItsCurrentBalance)
{
    MakeCompany();
    CheckEveryAccountFrom(State().Company.CompanyFromDate);
    CheckEveryAccountFrom(State().Company.CompanyFromDate.addDays(1 + random.bounded(363)));
}

// Each line of the ledger table with its type, row number left out.
QStringList TableLines(const Database& db, int64_t code)
{
    QStringList out;
    Statement st = db.Query(
        QStringLiteral("SELECT * FROM tbl_TempLedger WHERE MainCode = ? ORDER BY TempTableRowNo"), code);
    while (st.Step()) {
        QStringList cells;
        for (int c = 0; c < st.ColumnCount(); ++c) {
            if (st.ColumnName(c) == QStringLiteral("TempTableRowNo"))
                continue;
            const Value v = st.Column(c);
            cells << QString::number(v.Variant().index()) + u':' + v.ToText();
        }
        out << cells.join(u'|');
    }
    return out;
}

QStringList GridLines(Recordset rs)
{
    QStringList out;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        QStringList cells;
        for (int c = 0; c < rs.ColumnCount(); ++c)
            cells << QString::number(rs.Field(c).Variant().index()) + u':' + rs.Field(c).ToText();
        out << cells.join(u'|');
    }
    return out;
}

// One account's build writes the lines the whole ledger's build writes for it, in the same
// order; and the grid's lines are the period's lines in ledger order: by name, date, the larger
// debit first, type and serial. Many lines share a date, a side and a type here.
TEST_F(LedgerBalanceTest, OneAccountsLinesAreItsLinesOfTheWholeLedgerInLedgerOrder)
{
    MakeCompany();
    const CompanyContext& year = State().Company;
    const QString keyOrder = QStringLiteral(
        "SELECT Type, SrNo, Date AS TrnDate, RefName AS Name, MainName AS AccountName, Damt AS Debit, "
        "Camt AS Credit, Balance, DrCr, Discr AS Description, BVNo AS \"Vou No\", InvoiceNo AS \"Bill No\", "
        "ChqDdNo AS \"Chq DD No\" FROM tbl_TempLedger WHERE MainCode = ? AND Date >= ? AND Date <= ? "
        "ORDER BY MainName, Date, Damt DESC, Type, SrNo, TempTableRowNo");
    for (const auto kind : { LedgerBuild::Variant::Report, LedgerBuild::Variant::Bank,
             LedgerBuild::Variant::Editing, LedgerBuild::Variant::DateWise }) {
        for (const QDate& from : { year.CompanyFromDate, QDate(2026, 10, 2) }) {
            SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
            LedgerBuild::Options o;
            o.Kind = kind;
            o.From = from;
            o.To = year.CompanyToDate;
            o.PrintDays = o.BookDetails = true;
            LedgerBuild::Run(Db(), o);
            std::map<int64_t, QStringList> whole;
            Statement accounts
                = Db().Query(QStringLiteral("SELECT Code FROM tbl_AccountMaster ORDER BY Code"));
            while (accounts.Step()) {
                const int64_t code = accounts.GetInt(QStringLiteral("Code"));
                whole[code] = TableLines(Db(), code);
                const Recordset::Params period { Value(code), Value(from), Value(o.To) };
                EXPECT_EQ(GridLines(Recordset::Open(Db(), EditingLedger::LinesSql(), period)),
                    GridLines(Recordset::Open(Db(), keyOrder, period)))
                    << "account " << code;
            }
            for (const auto& [code, lines] : whole) {
                o.Which = code == 1 ? Accounts::Cash : Accounts::One;
                o.Code = code;
                LedgerBuild::Run(Db(), o);
                EXPECT_EQ(TableLines(Db(), code), lines) << "account " << code;
            }
        }
    }
}

// One account's build writes the same lines, numbers, count and figures when no index hands its
// rows over in ledger order and they must be sorted.
TEST_F(LedgerBalanceTest, OneAccountsBuildIsTheSameWhenItsRowsMustBeSorted)
{
    MakeCompany();
    const CompanyContext& year = State().Company;
    auto build = [&](LedgerBuild::Options o) {
        LedgerBuild::Figures f;
        const int lines = LedgerBuild::Run(Db(), o, &f);
        QStringList out { QStringLiteral("%1 lines, %2 + %3 - %4 = %5")
                              .arg(lines)
                              .arg(f.Opening.Format(), f.Debit.Format(), f.Credit.Format(),
                                  f.Closing.Format()) };
        Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_TempLedger ORDER BY rowid"));
        while (st.Step()) {
            QStringList cells;
            for (int c = 0; c < st.ColumnCount(); ++c)
                cells << QString::number(st.Column(c).Variant().index()) + u':' + st.Column(c).ToText();
            out << cells.join(u'|');
        }
        return out;
    };
    std::vector<LedgerBuild::Options> builds;
    for (const auto kind : { LedgerBuild::Variant::Report, LedgerBuild::Variant::Bank,
             LedgerBuild::Variant::Editing, LedgerBuild::Variant::DateWise }) {
        for (const int64_t code : { int64_t(1), int64_t(104), int64_t(128), int64_t(140) }) {
            LedgerBuild::Options o;
            o.Kind = kind;
            o.Which = code == 1 ? Accounts::Cash : Accounts::One;
            o.Code = code;
            o.From = QDate(2026, 10, 2);
            o.To = year.CompanyToDate;
            builds.push_back(o);
            o.From = year.CompanyFromDate;
            o.PrintDays = false;
            builds.push_back(o);
        }
    }
    std::vector<QStringList> indexed;
    for (const LedgerBuild::Options& o : builds)
        indexed.push_back(build(o));
    Db().Execute(QStringLiteral("DROP INDEX idx_tbl_TrnMan_AccCode_LedgerOrder"));
    for (size_t i = 0; i < builds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(build(builds[i]), indexed[i]);
    }
}

TEST_F(LedgerBalanceTest, TheTreeViewClosesEveryAccountOnItsCurrentBalance)
{
    MakeCompany();
    Statement accounts = Db().Query(QStringLiteral("SELECT Code FROM tbl_AccountMaster ORDER BY Code"));
    while (accounts.Step()) {
        const int64_t code = accounts.GetInt(QStringLiteral("Code"));
        const AccountTree::Figures f = AccountTree::AccountFigures(Db(), code);
        ASSERT_TRUE(f.Found) << "account " << code;
        EXPECT_EQ(f.Closing, LedgerRows::CurrentBalance(Db(), code).Amount) << "account " << code;
        EXPECT_EQ(AccountTree::PanelTexts(f).last(), QStringLiteral("Close. Bal. :  ") + f.Closing.Format());
    }
}

} // namespace

namespace {

// The ledger report's lines of one account read straight from the ledger are the lines its table
// is built with, value for value and in order: every account (placeholders gone and left undated,
// journal lines, counters gone or unset), over the year, from mid-year, on one day and over a
// period that ends before it starts, with and without days and details. Laid out by the ledger
// reports, they print page for page as the table does.
TEST_F(LedgerBalanceTest, TheReportLinesFromTheLedgerAreTheTablesLines)
{
    MakeCompany();
    Db().Execute(QStringLiteral("INSERT INTO tbl_TrnMan (SrNo, Type, TrnSrno, Date, AccCode, RefAccCode, "
                                "Damt, Camt, Discr, InvoiceNo) "
                                "VALUES (900, 'JOU', 1, '2026-06-01', 103, 999, 5000, 0, 'GONE', '  '), "
                                "(901, 'JOU', 1, '2026-06-01', 103, NULL, 0, 5000, 'UNSET', 'B-1'), "
                                "(902, 'JOU', 1, '2026-04-01', 103, 104, 0, 0, 'FIRST', NULL), "
                                "(902, 'JOU', 1, '2026-04-01', 103, 104, 0, 0, 'SECOND', ' 7')"));
    auto cells = [](std::vector<std::vector<Value>> rows) {
        QStringList out;
        for (const auto& row : rows) {
            QStringList r;
            for (const Value& v : row)
                r << QString::number(v.Variant().index()) + u':' + v.ToText();
            out << r.join(u'|');
        }
        return out;
    };
    // The table as a build writes it, in its order.
    auto tableLines = [&](const LedgerBuild::Options& o) {
        Transaction tx(Db());
        LedgerBuild::Run(Db(), o);
        tx.Commit();
        std::vector<std::vector<Value>> rows;
        for (Statement st
             = Db().Query(QStringLiteral("SELECT * FROM tbl_TempLedger ORDER BY TempTableRowNo"));
             st.Step();) {
            std::vector<Value> row;
            for (int i = 0; i < st.ColumnCount(); ++i)
                row.push_back(st.Column(i));
            rows.push_back(std::move(row));
        }
        return rows;
    };
    const auto periods = ComparedPeriods();
    const std::vector<int64_t> codes = AccountCodes();
    int lines = 0, undated = 0;
    for (const int64_t code : codes)
        for (const auto& [first, last] : periods)
            for (const bool days : { true, false }) {
                const bool details = days == (code % 2 == 0);
                SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5")
                                 .arg(code)
                                 .arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate))
                                 .arg(days)
                                 .arg(details)
                                 .toStdString());
                LedgerBuild::Options o;
                o.Which = Accounts::One;
                o.Code = code;
                o.From = first;
                o.To = last;
                o.PrintDays = days;
                o.BookDetails = details;
                const std::vector<std::vector<Value>> table = tableLines(o);
                std::vector<std::vector<Value>> read;
                const auto cursor = LedgerBuild::ReportLines(State().DatabasePath, o, { code }).Open();
                for (std::vector<Value> row; cursor->Next(row);)
                    read.push_back(row);
                EXPECT_EQ(cells(read), cells(table));
                lines += int(read.size());
                undated += int(
                    Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger WHERE Date IS NULL"))
                        .ToInt());
            }
    EXPECT_GT(lines, 1000);
    EXPECT_GT(undated, 0);

    // Chosen names: their accounts one after another by name, two of one name by code, the lines
    // numbered on from one account to the next; and every account but the chosen.
    const QStringList chosen { QStringLiteral("PARTY 101"), QStringLiteral("STATE BANK"),
        QStringLiteral("CASH"), QStringLiteral("PARTY 127"), QStringLiteral("NO SUCH PARTY") };
    for (const char* mode : { "Selected", "Not Selected" }) {
        SCOPED_TRACE(mode);
        const LedgerBuild::Options o = Year(Accounts::Chosen, chosen, mode);
        const std::optional<std::vector<int64_t>> codes = LedgerBuild::NamedAccounts(Db(), o);
        ASSERT_TRUE(codes);
        std::vector<std::vector<Value>> read;
        const auto cursor = LedgerBuild::ReportLines(State().DatabasePath, o, *codes).Open();
        for (std::vector<Value> row; cursor->Next(row);)
            read.push_back(row);
        EXPECT_EQ(cells(read), cells(tableLines(o)));
        EXPECT_GT(read.size(), 100u);
    }
    EXPECT_EQ(*LedgerBuild::NamedAccounts(Db(), Year(Accounts::Chosen, chosen)),
        (std::vector<int64_t> { 1, 101, 102, 127, 140 }));
    EXPECT_FALSE(LedgerBuild::NamedAccounts(Db(), Year(Accounts::All)));
    EXPECT_FALSE(
        LedgerBuild::NamedAccounts(Db(), Year(Accounts::Chosen, { QStringLiteral("NO SUCH PARTY") })));

    // The cash account's report and that of chosen accounts, from each ledger report file, read
    // from the table and handed as it is laid out.
    for (const LedgerBuild::Options& books : { Year(Accounts::Cash), Year(Accounts::Chosen, chosen) })
        for (const char* file : { "80.rpt", "81.rpt", "82.rpt" })
            for (const char* selection : { "{@SubHeader}={@SubHeader}", "{tbl_TempLedger.Damt} > 0" }) {
                SCOPED_TRACE(std::string(file) + " " + selection + " " + std::to_string(int(books.Which)));
                auto document = [&] {
                    ReportDocument doc
                        = ReportDocument::Open(ReportRunner::ReportFile(QString::fromLatin1(file)));
                    doc.SetFormulaText(QStringLiteral("CompanyName='SHAH TEXTILES'"));
                    doc.SetFormulaText(QStringLiteral("SubHeader='From 01/04/2026 to 31/03/2027'"));
                    doc.SetSelectionFormula(QString::fromLatin1(selection));
                    return doc;
                };
                {
                    Transaction tx(Db());
                    LedgerBuild::Run(Db(), books);
                    tx.Commit();
                }
                ReportDocument fromTable = document();
                const QString expected = fromTable.Lay(Db()).ToText();
                ASSERT_GT(expected.count(QStringLiteral("=== Page")), 1);
                Db().Execute(QStringLiteral("DELETE FROM tbl_TempLedger"));
                ReportDocument handed = document();
                handed.SetRowStream(LedgerBuild::ReportLines(
                    State().DatabasePath, books, *LedgerBuild::NamedAccounts(Db(), books)));
                EXPECT_EQ(handed.Lay(Db()).ToText().toStdString(), expected.toStdString());
            }
}

// Every account's report lines and those of a page a date, read straight from the ledger, are
// the lines the table is built with, value for value, in the order the report prints them: the
// lines of no account and of codes the master lacks (their placeholders gone, or left undated),
// an account without a name, two names that differ only in case, and accounts whose undated line
// stands beside lines of nothing on the From date; over the year, from mid-year, on one day and
// over a period that ends before it starts. Laid out by each ledger report file, they print page
// for page as the table does, laid out as they come rather than read whole and sorted, and page 1
// reads only its own lines.
TEST_F(LedgerBalanceTest, EveryAccountsAndTheDayWiseReportLinesAreTheTablesLines)
{
    MakeCompany();
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (150, NULL, 'CASH', 70000),"
        " (151, 'party 110', 'CASH', 0), (152, 'STILL STOCK', 'CASH', 2500000);"
        "INSERT INTO tbl_TrnMan (SrNo, Type, TrnSrno, Date, AccCode, RefAccCode, Damt, Camt, Discr) VALUES"
        " (NULL, 'ZZZ', NULL, NULL, NULL, NULL, 0, 0, NULL),"
        " (NULL, 'ZZZ', NULL, NULL, 997, NULL, 0, 0, NULL), (NULL, 'ZZZ', NULL, NULL, 998, NULL, 0, 0, NULL),"
        " (NULL, 'ZZZ', NULL, NULL, 150, NULL, 0, 0, NULL), (NULL, 'ZZZ', NULL, NULL, 152, NULL, 0, 0, NULL),"
        " (910, 'JOU', 1, '2026-03-20', NULL, 101, 40000, 0, 'NO ACCOUNT BEFORE'),"
        " (911, 'JOU', 1, '2026-05-02', NULL, 101, 0, 30000, 'NO ACCOUNT'),"
        " (912, 'JOU', 1, '2026-09-15', NULL, -1, 10000, 0, 'NO ACCOUNT'),"
        " (913, 'JOU', 1, '2026-06-01', 997, 101, 25000, 0, 'GONE ACCOUNT'),"
        " (914, 'JOU', 1, '2026-11-30', 997, 102, 0, 5000, 'GONE ACCOUNT'),"
        " (915, 'JOU', 1, '2026-02-01', 998, 101, 0, 90000, 'GONE BEFORE'),"
        " (916, 'JOU', 1, '2026-07-07', 150, 1, 12000, 0, 'NAMELESS'),"
        " (917, 'JOU', 1, '2026-08-08', 151, 1, 0, 8000, 'LOWER CASE')"));
    // Lines of nothing on each period's From date, beside an undated line of an account that does
    // not move: in the day-wise order the undated line comes first.
    for (const auto& [first, last] : ComparedPeriods())
        for (const int64_t code : { int64_t(152), int64_t(998) })
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_TrnMan (SrNo, Type, TrnSrno, Date, AccCode, RefAccCode, "
                               "Damt, Camt, Discr) VALUES (920, 'JOU', 1, ?, ?, 101, 0, 0, 'NOTHING')"),
                first, code);
    auto cells = [](const std::vector<std::vector<Value>>& rows) {
        QStringList out;
        for (const auto& row : rows) {
            QStringList r;
            for (const Value& v : row)
                r << QString::number(v.Variant().index()) + u':' + v.ToText();
            out << r.join(u'|');
        }
        return out;
    };
    auto build = [&](const LedgerBuild::Options& o) {
        Transaction tx(Db());
        LedgerBuild::Run(Db(), o);
        tx.Commit();
    };
    // The table's lines in the order the report files print them.
    auto tableLines = [&](const QString& order) {
        std::vector<std::vector<Value>> rows;
        for (Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_TempLedger ORDER BY ") + order);
             st.Step();) {
            std::vector<Value> row;
            for (int i = 0; i < st.ColumnCount(); ++i)
                row.push_back(st.Column(i));
            rows.push_back(std::move(row));
        }
        return rows;
    };
    auto streamed = [&](const LedgerBuild::Options& o, LedgerBuild::ReportOrder order) {
        const std::optional<ReportRowStream> stream
            = LedgerBuild::ReportStream(Db(), State().DatabasePath, o, order);
        EXPECT_TRUE(stream);
        std::vector<std::vector<Value>> rows;
        if (stream) {
            const auto cursor = stream->Open();
            for (std::vector<Value> row; cursor->Next(row);)
                rows.push_back(row);
        }
        return rows;
    };
    using Order = LedgerBuild::ReportOrder;
    const QString byLine = QStringLiteral("TempTableRowNo");
    const QString byDate = QStringLiteral("MainName, MainCode, Date, TempTableRowNo");
    int undatedFirst = 0;
    for (const auto& [first, last] : ComparedPeriods())
        for (const Accounts which : { Accounts::All, Accounts::Cash, Accounts::Chosen }) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                             .arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate))
                             .arg(int(which))
                             .toStdString());
            LedgerBuild::Options o = Year(which,
                { QStringLiteral("STILL STOCK"), QStringLiteral("PARTY 110"), QStringLiteral("PARTY 101") });
            o.From = first;
            o.To = last;
            o.PrintDays = first.month() % 2 == 0;
            build(o);
            const auto lines = tableLines(byLine);
            const auto days = tableLines(byDate);
            EXPECT_EQ(cells(streamed(o, Order::Lines)), cells(lines));
            EXPECT_EQ(cells(streamed(o, Order::DateFirst)), cells(days));
            undatedFirst += int(cells(lines) != cells(days));
            if (which == Accounts::All && first == State().Company.CompanyFromDate) {
                EXPECT_GT(lines.size(), 900u);
                for (const char* account : { "MainCode IS NULL", "MainCode = 997", "MainCode = 998",
                         "MainCode = 150 AND MainName IS NULL", "MainCode = 151" })
                    EXPECT_GT(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger WHERE ")
                                      + QString::fromLatin1(account))
                                  .ToInt(),
                        0)
                        << account;
            }
        }
    EXPECT_GT(undatedFirst, 0) << "no undated line stood apart in the day-wise order";

    // Laid out by each ledger report file from the table and handed as it is laid out.
    for (const Accounts which : { Accounts::All, Accounts::Cash })
        for (const char* file : { "80.rpt", "81.rpt", "82.rpt" })
            for (const char* selection : { "{@SubHeader}={@SubHeader}", "{tbl_TempLedger.Damt} > 0" }) {
                SCOPED_TRACE(std::string(file) + " " + selection + " " + std::to_string(int(which)));
                const LedgerBuild::Options o = Year(which);
                const Order order = QByteArray(file) == "82.rpt" ? Order::DateFirst : Order::Lines;
                auto document = [&] {
                    ReportDocument doc
                        = ReportDocument::Open(ReportRunner::ReportFile(QString::fromLatin1(file)));
                    doc.SetFormulaText(QStringLiteral("CompanyName='SHAH TEXTILES'"));
                    doc.SetFormulaText(QStringLiteral("SubHeader='From 01/04/2026 to 31/03/2027'"));
                    doc.SetSelectionFormula(QString::fromLatin1(selection));
                    return doc;
                };
                build(o);
                ReportDocument fromTable = document();
                const QString expected = fromTable.Lay(Db()).ToText();
                ASSERT_GT(expected.count(QStringLiteral("=== Page")), 1);
                Db().Execute(QStringLiteral("DELETE FROM tbl_TempLedger"));
                ReportDocument handed = document();
                auto pulled = std::make_shared<int>(0);
                ReportRowStream stream = *LedgerBuild::ReportStream(Db(), State().DatabasePath, o, order);
                stream.Open = [open = stream.Open, pulled]() -> std::unique_ptr<ReportRowCursor> {
                    class Counted : public ReportRowCursor {
                    public:
                        Counted(std::unique_ptr<ReportRowCursor> cursor, std::shared_ptr<int> pulled)
                            : cursor_(std::move(cursor))
                            , pulled_(std::move(pulled))
                        {
                        }
                        bool Next(std::vector<Value>& values) override
                        {
                            ++*pulled_;
                            return cursor_->Next(values);
                        }

                    private:
                        std::unique_ptr<ReportRowCursor> cursor_;
                        std::shared_ptr<int> pulled_;
                    };
                    return std::make_unique<Counted>(open(), pulled);
                };
                handed.SetRowStream(stream);
                const LayoutInput in = handed.Input(Db());
                ASSERT_TRUE(in.Data.Stream) << "the lines were read whole and sorted";
                EXPECT_EQ(::ReportLayout::LayOut(in).ToText().toStdString(), expected.toStdString());
                // Page 1 of every account's lines, some 900, reads a few dozen of them.
                const int whole = *pulled;
                *pulled = 0;
                const std::optional<::ReportLayout::FirstPage> page1 = ::ReportLayout::LayOutFirstPage(in);
                ASSERT_TRUE(page1);
                EXPECT_FALSE(page1->Whole);
                if (which == Accounts::All) {
                    EXPECT_LT(*pulled * 10, whole);
                }
            }
}

// A long account's report lines are read a few thousand at a time, and the database is free
// between the reads: another window saves while the report is laid out.
TEST_F(LedgerBalanceTest, TheReportLinesLeaveTheDatabaseFreeBetweenTheirReads)
{
    MakeCompany();
    Db().Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
        "INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt) "
        "SELECT 5000 + i, 'CIR', date('2026-04-02', '+' || (i % 300) || ' days'), 1, 101, i, 0 FROM n"));
    const auto cursor
        = LedgerBuild::ReportLines(State().DatabasePath, Year(Accounts::Cash), { LedgerBuild::CashAccount })
              .Open();
    std::vector<Value> row;
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(cursor->Next(row));
    Db().Execute(QStringLiteral("INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt) "
                                "VALUES (9999, 'CIR', '2026-05-01', 101, 1, 0, 1)"));
    int lines = 100;
    while (cursor->Next(row))
        ++lines;
    EXPECT_GT(lines, 10000);
}

} // namespace
