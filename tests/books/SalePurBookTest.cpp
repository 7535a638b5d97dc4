/*
 * Checks the sale and purchase books: the two amounts of a bill, the rows Fill writes to
 * tbl_TempSalePurBook for a kind and a filter, and the choice of the report file. The amounts are
 * tested on their own, then through Fill on bills written by plain SQL, then against the ledger
 * rows posted by bills saved through their own classes. Money in the SQL text is in
 * ten-thousandths of a rupee, so 10000000 is 1000. In the filled table one line of a bill has its
 * SrNo and amounts, and the bill's other lines have 0 there.
 */
#include "books/SalePurBook.h"

#include "bills/PurchaseBill.h"
#include "bills/SaleBill.h"
#include "db/LedgerRows.h"

#include "TestFixtures.h"

namespace {

// The text must be an amount that FromText can read, because the result is dereferenced unchecked.
// Writing amounts as text keeps the decimals in the tables below exact, which a double could not
// promise.
Money Rs(const char* text)
{
    return *Money::FromText(QString::fromLatin1(text));
}

TEST(SalePurBookAmounts, EachDiscountOptionAsItsFormula)
{
    struct Case {
        int Option;
        const char* G;
        // Tax, surcharge and discount, each in percent. The surcharge is taken on the amount with
        // tax, not on the gross.
        double P, S, D;
        const char* A;
        // The party's amount contains tax and surcharge and the book's does not; the add/less
        // amount goes into both.
        const char* Party;
        const char* Book;
    };
    // The first three rows are one bill under each option. Option 2 takes the 10 % off first, 900,
    // and adds 5 %: 945, with 900 for the book. Option 3 adds the 5 % first, 1050, and takes off
    // 10 % of that, 105: 945, and the book loses the same 105: 895. Option 1 takes 10 % of the
    // gross, 100, from 1050: 950, and the book gets 900.
    const Case cases[] = {
        { 2, "1000", 0, 5, 10, "0", "945", "900" },
        { 3, "1000", 0, 5, 10, "0", "945", "895" },
        { 1, "1000", 0, 5, 10, "0", "950", "900" },
        // p and a: T = 1020, T2 = 1071; option 1: 1071 - 100 + 15.5.
        { 1, "1000", 2, 5, 10, "15.5", "986.5", "915.5" },
        // N = 900, T = 918, T2 = 963.9.
        { 2, "1000", 2, 5, 10, "-0.9", "963", "899.1" },
        // T2 = 1071, less 107.1: 963.9; the book 1000 - 107.1 + 1.
        { 3, "1000", 2, 5, 10, "1", "964.9", "893.9" },
        // T2 = 0.3749625, rounded only at the end: 0.375.
        { 1, "0.3333", 0, 12.5, 0, "0", "0.375", "0.3333" },
        // Tax 12.36 %, surcharge 2.5 %, discount 5 % on the full amount: T2 = 49437.5946597,
        // less 2471.879732985 is 46965.714926715, C: 46965.7149, with -2.26 46963.4549 (each
        // product rounded on its own gave 46963.4550, printed a paisa more). The book amount:
        // 42926.13 - 2471.879732985 - 2.26 = 40451.990267015, stored as 40451.9903.
        { 3, "42926.13", 12.36, 2.5, 5, "-2.26", "46963.4549", "40451.9903" },
        // Option 2: N = C(G - 5 %) = 40779.8235, T = 45820.2096846, T2 = 46965.714926715.
        { 2, "42926.13", 12.36, 2.5, 5, "-2.26", "46963.4549", "40777.5635" },
        // An option never stored counts as the first.
        { 0, "1000", 0, 5, 10, "0", "950", "900" },
        { 7, "1000", 0, 5, 10, "0", "950", "900" },
    };
    for (const Case& c : cases) {
        SalePurBook::BillFigures f;
        f.Gross = Rs(c.G);
        f.TaxPer = c.P;
        f.STPer = c.S;
        f.DisPer = c.D;
        f.AddLess = Rs(c.A);
        f.DiscountOption = c.Option;
        const SalePurBook::BillAmounts a = SalePurBook::Amounts(f);
        EXPECT_EQ(a.Party, Rs(c.Party)) << "option " << c.Option << " G " << c.G;
        EXPECT_EQ(a.Book, Rs(c.Book)) << "option " << c.Option << " G " << c.G;
    }
    // The braces fill BillFigures by position, so a change in the order of its fields would change
    // this bill. The amount must also print with four decimals when it is a whole number.
    EXPECT_EQ(SalePurBook::Amounts({ Rs("1000"), 0, 5, 10, Money(), 2 }).Party.Format(4),
        QStringLiteral("945.0000"));
}

TEST(SalePurBookAmounts, StoredAmountsForTheLoomsTypes)
{
    // The type must match whole and in capitals: "looms" and an empty type both fall back to the
    // calculated amounts.
    for (const char* type : { "LOOMS", "ONLYLOOMS", "LOOMSJOBWORK" })
        EXPECT_TRUE(SalePurBook::UsesStoredAmounts(QString::fromLatin1(type))) << type;
    for (const char* type : { "LOTREGISTER", "Prepress", "looms", "" })
        EXPECT_FALSE(SalePurBook::UsesStoredAmounts(QString::fromLatin1(type))) << type;
    // The party owes the stored invoice amount as it is; the book gets it less both excise
    // amounts: 1180 - 100 - 20.5 = 1059.5.
    const SalePurBook::BillAmounts a = SalePurBook::StoredAmounts(Rs("1180"), Rs("100"), Rs("20.5"));
    EXPECT_EQ(a.Party, Rs("1180"));
    EXPECT_EQ(a.Book, Rs("1059.5"));
}

// Three parties (one "D'Souza"), two books, items in two groups and one item whose group is gone.
class SalePurBookFill : public CompanyTest {
protected:
    // Item 13 names group 9, which is not inserted, so that a join on the groups has a line to
    // lose. Book 150 is added here, while books 2 and 3 are used by the tests as accounts the
    // company already holds.
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().ExecScript(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES"
                           " (101, 'AMBICA MILLS', 'SUNDRY', 0), (102, 'BHARAT TEX', 'SUNDRY', 0),"
                           " (103, 'D''Souza', 'SUNDRY', 0), (150, 'DYEING SALES', 'SALE', 0);"
                           "INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'COTTON'), (2, 'SILK');"
                           "INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode) VALUES"
                           " (11, 'POPLIN', 1), (12, 'CREPE', 2), (13, 'GEORGETTE', 9);"));
    }
    // Writes one bill and its lines, with surcharge 5 % and discount 10 % fixed, so a test varies
    // only the option and the line amounts. Bill and lines belong together by SrNo and Type, and
    // two types may use the same SrNo. The bill row is given no total, so Fill has to get the
    // gross from the lines.
    void AddSale(int srNo, const char* no, const char* date, int party, int book, int option,
        std::initializer_list<std::pair<int, const char*>> lines, const char* type = "SAL")
    {
        Db().Execute(
            QStringLiteral(
                "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, BookCode, STPer, "
                "DisPer, DiscountOption, ExciseOnlyValAmt) VALUES (?, ?, ?, ?, ?, ?, 5, 10, ?, 70000)"),
            srNo, QString::fromLatin1(type), QString::fromLatin1(no), QString::fromLatin1(date), party, book,
            option);
        int row = 0;
        for (const auto& [item, amount] : lines)
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, PartyChallanNo, Pieces, "
                               "Quantity, Rate, Amount, RowNo, Length, Width) "
                               "VALUES (?, ?, ?, 'PC-1', 2, 10.5, 3, ?, ?, 1.5, 44)"),
                srNo, QString::fromLatin1(type), item, Rs(amount), ++row);
    }
    // Covers the year from 1 April 2026 to 31 March 2027 with every book. AllParties is left at
    // its default, which takes every party; a test that chooses parties must set it to false.
    SalePurBook::Filter Year() const
    {
        SalePurBook::Filter f;
        f.From = QDate(2026, 4, 1);
        f.To = QDate(2027, 3, 31);
        f.AllBooks = true;
        return f;
    }
    // "bill|item|SrNo|BookCode|AccCode|SaleAmt|PartyAmt|challan" per row in table order.
    QStringList Rows() const
    {
        QStringList out;
        // The coalesced columns show NULL as empty text, so a line whose item group is gone ends
        // in a bare bar.
        Statement st = Db().Query(
            QStringLiteral("SELECT BVNo, coalesce(Item, ''), SrNo, BookCode, AccCode, SaleAmt, PartyAmt, "
                           "coalesce(PartyChallanNo, ''), "
                           "coalesce(ItemGroupName, '') FROM tbl_TempSalePurBook ORDER BY rowid"));
        while (st.Step())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(st.Column(0).ToText(), st.Column(1).ToText(), st.Column(2).ToText(),
                           st.Column(3).ToText(), st.Column(4).ToText(), st.Column(5).ToMoney().ToText(),
                           st.Column(6).ToMoney().ToText(), st.Column(7).ToText(), st.Column(8).ToText());
        return out;
    }
};

TEST_F(SalePurBookFill, OnlyTheFirstLineOfABillCarriesItsAmountsAndNoLineIsDropped)
{
    // The third line's item has lost its group; it stays and counts in the bill's amounts.
    AddSale(1, "7", "2026-05-02", 101, 2, 2, { { 11, "600" }, { 12, "300" }, { 13, "100" } });
    // The return bill has the same SrNo, date and party as the sale bill. If lines were matched by
    // SrNo alone, its 600 would get into the sale bill's amounts.
    AddSale(1, "R1", "2026-05-02", 101, 2, 2, { { 11, "600" } }, "RSL");
    EXPECT_EQ(SalePurBook::Fill(Db(), *SalePurBook::FindKind(QStringLiteral("SaleBookReport")), Year()), 3);
    // Lines come in order of item name, and the amounts sit on the first in that order, CREPE, not
    // on the first entered, POPLIN. The gross is 600 + 300 + 100 = 1000; option 2 makes it 900 for
    // the book and 945 for the party. Without GEORGETTE's 100 they would be 810 and 850.5.
    EXPECT_EQ(Rows(),
        QStringList({ QStringLiteral("7|CREPE|1|2|101|900|945|PC-1|SILK"),
            QStringLiteral("7|GEORGETTE|0|0|0|0|0||"), QStringLiteral("7|POPLIN|0|0|0|0|0||COTTON") }));
    // The every-line columns on every line.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempSalePurBook WHERE BookName = 'SALES A/C' "
                                   "AND AccName = 'AMBICA MILLS' AND Date = '2026-05-02' AND Width = 44 "
                                   "AND EffectiveBillNo = EffectiveNo('7')"))
            .ToInt(),
        3);
    // The bill's excise value also stands on one line only: repeated on all three it would add up
    // to 210000.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT sum(ExciseOnlyValAmt) FROM tbl_TempSalePurBook")).ToInt(), 70000);
}

TEST_F(SalePurBookFill, BooksAndPartiesAsChosen)
{
    AddSale(1, "1", "2026-05-01", 101, 2, 1, { { 11, "100" } });
    AddSale(2, "2", "2026-05-02", 102, 150, 1, { { 11, "200" } });
    AddSale(3, "3", "2026-05-03", 103, 2, 1, { { 11, "300" } });
    AddSale(4, "4", "2027-04-01", 101, 2, 1, { { 11, "400" } }); // after the period
    AddSale(5, "5", "2026-05-04", 999, 2, 1, { { 11, "500" } }); // its party is gone
    const SalePurBook::Kind& sale = *SalePurBook::FindKind(QStringLiteral("SaleBookReport"));
    // Joins the bill numbers in table order, so a comparison checks both which bills were taken
    // and how they are sorted.
    auto bills = [this] {
        QStringList out;
        Statement st = Db().Query(QStringLiteral("SELECT BVNo FROM tbl_TempSalePurBook ORDER BY rowid"));
        while (st.Step())
            out << st.Column(0).ToText();
        return out.join(u',');
    };
    struct Case {
        const char* Name;
        SalePurBook::Filter F;
        const char* Bills;
    };
    SalePurBook::Filter all = Year();
    // No book is chosen here, so the default book's name decides. The next filter names a book and
    // sets no default.
    SalePurBook::Filter byDefault = Year();
    byDefault.AllBooks = false;
    byDefault.DefaultBookName = QStringLiteral("SALES A/C");
    SalePurBook::Filter chosenBook = Year();
    chosenBook.AllBooks = false;
    chosenBook.Books = ChosenNames({ QStringLiteral("DYEING SALES") }, QStringLiteral("Selected"));
    SalePurBook::Filter notAB = Year();
    notAB.AllParties = false;
    // NotSelected turns the list round: the named parties are left out and the rest stay, even
    // bill 5, whose party 999 has no account to take a name from.
    notAB.Parties = ChosenNames(
        { QStringLiteral("AMBICA MILLS"), QStringLiteral("BHARAT TEX") }, QStringLiteral("NotSelected"));
    SalePurBook::Filter dsouza = Year();
    dsouza.AllParties = false;
    // The apostrophe would end an SQL string early if the name were put into the query text as it
    // stands.
    dsouza.Parties = ChosenNames({ QStringLiteral("D'Souza") }, QStringLiteral("Selected"));
    const Case cases[] = {
        // Books by name: DYEING SALES before SALES A/C.
        { "all", all, "2,1,3,5" },
        { "default book", byDefault, "1,3,5" },
        { "chosen book", chosenBook, "2" },
        // Every party but A and B, the line without a party included.
        { "not selected", notAB, "3,5" },
        { "quoted name", dsouza, "3" },
    };
    for (const Case& c : cases) {
        // Each Fill has to clear the rows of the case before it, or the list would still hold that
        // case's bills.
        SalePurBook::Fill(Db(), sale, c.F);
        EXPECT_EQ(bills(), QString::fromLatin1(c.Bills)) << c.Name;
    }
}

TEST_F(SalePurBookFill, PurchaseBooksReadTheirTypeAndTheExciseRate)
{
    // Both bills have SrNo 1 and the same party and date; only the type tells them apart. The TDS
    // of 50 % is set high so that it would show at once in the party's amount.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_PurMan (SrNo, Type, BVNo, Date, AccCode, BookCode, ExcPer, STPer, TDSPer) VALUES"
        " (1, 'PUR', 'P1', '2026-06-01', 102, 3, 10, 0, 50), (1, 'GPR', 'G1', '2026-06-01', 102, 150, 0, 0, "
        "0);"
        "INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Pieces, Quantity, Rate, Amount, RowNo) VALUES"
        " (1, 'PUR', 11, 1, 2, 3, 10000000, 1), (1, 'GPR', 12, 1, 2, 3, 20000000, 1);"));
    // The line amount 10000000 is 1000 rupees. ExcPer takes the place of the tax rate: 10 % adds
    // 100 for the party, 1100, and the book keeps 1000.
    SalePurBook::Fill(Db(), *SalePurBook::FindKind(QStringLiteral("PurchaseBookReport")), Year());
    // Excise 10 % on the purchase bill; its TDS is no part of it.
    EXPECT_EQ(Rows(), QStringList({ QStringLiteral("P1|POPLIN|1|3|102|1000|1100||COTTON") }));
    SalePurBook::Fill(Db(), *SalePurBook::FindKind(QStringLiteral("GeneralPurchaseBookReport")), Year());
    EXPECT_EQ(Rows(), QStringList({ QStringLiteral("G1|CREPE|1|150|102|2000|2000||SILK") }));
}

TEST_F(SalePurBookFill, LoomsCompaniesTakeTheStoredAmounts)
{
    AddSale(1, "1", "2026-05-01", 101, 2, 3, { { 11, "100" } });
    // Stored are an invoice of 500 and excise of 40 and 10, so the party has 500 and the book 450.
    // Worked out from the line of 100 with option 3 they would be 94.5 and 89.5, so the two ways
    // cannot be confused.
    Db().Execute(
        QStringLiteral("UPDATE tbl_SalMan SET InvoiceAmt = 5000000, ExcAmt = 400000, ExciseSEDAmt = 100000"));
    SalePurBook::Filter f = Year();
    f.CompanyType = QStringLiteral("LOOMSJOBWORK");
    SalePurBook::Fill(Db(), *SalePurBook::FindKind(QStringLiteral("SaleBookReport")), f);
    EXPECT_EQ(Rows(), QStringList({ QStringLiteral("1|POPLIN|1|2|101|450|500|PC-1|COTTON") }));
}

// The book against what the bills post: bills without taxes, discount or add/less, saved as the
// bill windows save them.
TEST_F(SalePurBookFill, BalancesAgainstThePostings)
{
    // These zero rows have a type of their own, so the sums below, which ask for SAL or PUR, do
    // not count them.
    Db().ExecScript(
        QStringLiteral("INSERT INTO tbl_TrnMan (Type, AccCode, Damt, Camt) VALUES "
                       "('ZZZ', 101, 0, 0), ('ZZZ', 102, 0, 0), ('ZZZ', 103, 0, 0), ('ZZZ', 150, 0, 0)"));
    // Six bills 20 days apart, from 10 April to 19 July 2026. Parties and line counts go round in
    // threes and the books alternate: bill 5 has party 103, book 150 and three lines of 170, 510
    // in all.
    for (int i = 0; i < 6; ++i) {
        ::SaleBill b;
        b.Date = QDate(2026, 4, 10).addDays(i * 20);
        b.BVNo = QString::number(100 + i);
        b.AccCode = 101 + i % 3;
        b.BookCode = i % 2 ? 150 : ::SaleBill::SalesBook;
        for (int l = 0; l < 1 + i % 3; ++l) {
            ::SaleBill::Line line;
            line.ItemCode = 11 + l;
            line.Quantity = 10;
            line.Rate = 12 + i;
            line.Amount = Money::Rupees(10 * (12 + i));
            line.RowNo = l + 1;
            b.Lines.push_back(line);
        }
        // The order matters: the total is recalculated once BasicAmt holds the sum of the lines,
        // and the bill is saved once it has its total.
        b.BasicAmt = ::SaleBill::TotalsOf(b.Lines).Amount;
        b.RecalcBillTotal();
        b.SaveNew(Db());
        // The purchase bill repeats the sale bill's date, party and lines under a number with "P"
        // in front. All six go to the one purchase book, while the sales are split over two.
        PurchaseBill p;
        p.Date = b.Date;
        p.BVNo = QStringLiteral("P") + b.BVNo;
        p.AccCode = b.AccCode;
        p.BookCode = PurchaseBill::PurchaseBook;
        for (const auto& l : b.Lines) {
            PurchaseBill::Line line;
            line.ItemCode = l.ItemCode;
            line.Quantity = l.Quantity;
            line.Rate = l.Rate;
            line.Amount = l.Amount;
            line.RowNo = l.RowNo;
            p.Lines.push_back(line);
        }
        p.BasicAmt = PurchaseBill::TotalsOf(p.Lines).Amount;
        p.RecalcBillTotal();
        p.SaveNew(Db());
    }
    // A sale debits the party and credits the book, and a purchase does the reverse. The column
    // names are kept here so that the same queries serve both.
    struct Book {
        const char* Kind;
        const char* Type;
        const char* Side; // the party's side of the posting
        const char* BookSide;
    };
    for (const Book& k : { Book { "SaleBookReport", "SAL", "Damt", "Camt" },
             Book { "PurchaseBookReport", "PUR", "Camt", "Damt" } }) {
        SalePurBook::Fill(Db(), *SalePurBook::FindKind(QString::fromLatin1(k.Kind)), Year());
        // A column name cannot be bound as a parameter, so it is joined into the SQL text; it
        // comes only from the two rows of the table above.
        const QString side = QString::fromLatin1(k.Side);
        // Each bill against its party's ledger row.
        EXPECT_EQ(Db().Scalar(QStringLiteral(
                                  "SELECT count(*) FROM tbl_TempSalePurBook b JOIN tbl_TrnMan t ON "
                                  "t.Type = ? AND t.SrNo = b.SrNo AND t.AccCode = b.AccCode WHERE b.SrNo > 0 "
                                  "AND b.PartyAmt = t.")
                              + side + QStringLiteral(" AND b.SaleAmt = t.") + side,
                          QString::fromLatin1(k.Type))
                      .ToInt(),
            6)
            << k.Kind;
        // Each book's movement of the type.
        Statement st = Db().Query(QStringLiteral(
            "SELECT BookCode, sum(SaleAmt) FROM tbl_TempSalePurBook WHERE SrNo > 0 GROUP BY BookCode"));
        int books = 0;
        while (st.Step()) {
            ++books;
            const QString other = QString::fromLatin1(k.BookSide);
            // Takes the book's own side less the other, so the movement comes out positive for
            // sales and purchases alike. coalesce gives 0 for a book without postings, and the
            // comparison then fails instead of reading NULL.
            const Money moved
                = Db().Scalar(QStringLiteral("SELECT coalesce(sum(") + other + QStringLiteral(" - ") + side
                              + QStringLiteral("), 0) FROM tbl_TrnMan WHERE Type = ? AND AccCode = ?"),
                          QString::fromLatin1(k.Type), st.Column(0).ToInt())
                      .ToMoney();
            EXPECT_EQ(moved, st.Column(1).ToMoney()) << k.Kind << " book " << st.Column(0).ToInt();
        }
        // With no rows the loop would compare nothing and pass; this makes an empty result fail.
        EXPECT_GE(books, 1);
    }
}

TEST(SalePurBookFiles, TheReportFileByKindChoicesAndCompany)
{
    const SalePurBook::Kind& sale = *SalePurBook::FindKind(QStringLiteral("SaleBookReport"));
    const SalePurBook::Kind& ret = *SalePurBook::FindKind(QStringLiteral("ReturnSaleBookReport"));
    const SalePurBook::Kind& pur = *SalePurBook::FindKind(QStringLiteral("PurchaseBookReport"));
    const SalePurBook::Kind& gen = *SalePurBook::FindKind(QStringLiteral("GeneralPurchaseBookReport"));
    struct Case {
        const SalePurBook::Kind* K;
        // Whether the party's amount and the pieces are shown, whether it is a Windows print, and
        // whether the expense head is wanted.
        bool Party, Pieces, Windows, Head;
        const char* Type;
        const char* Profile;
        // The question expected for these choices, and the answer then handed to ReportFile.
        SalePurBook::Question Q;
        bool Yes;
        const char* File;
    };
    // For the general purchase book with expense head the files are 102 with party amount and
    // pieces, 101 without pieces, 100 without party amount and 99 with neither; without the head
    // they are 43, 42, 41 and 40, even for company type IMS. The sale book asks about the purchase
    // rate only for a Windows print: yes gives 104, no 102. The loom types are asked about the new
    // format instead, and yes gives 103. Prepress changes the sale book's file to 97 or 96 but
    // leaves the purchase book at 100.
    const Case cases[] = {
        { &sale, true, true, true, true, "LOTREGISTER", "(NONE)", SalePurBook::Question::PurchaseRate, false,
            "102" },
        { &sale, true, true, true, true, "LOTREGISTER", "(NONE)", SalePurBook::Question::PurchaseRate, true,
            "104" },
        { &ret, true, true, true, true, "LOTREGISTER", "Kestrin", SalePurBook::Question::PurchaseRate, false,
            "salepurchasebookpartyyespiecesyeskestrin" },
        { &sale, true, true, false, true, "LOTREGISTER", "(NONE)", SalePurBook::Question::None, false,
            "102" },
        { &sale, true, true, true, true, "LOOMS", "(NONE)", SalePurBook::Question::NewFormat, true, "103" },
        { &sale, true, true, true, true, "ONLYLOOMS", "(NONE)", SalePurBook::Question::NewFormat, false,
            "102" },
        { &sale, true, true, true, true, "Prepress", "(NONE)", SalePurBook::Question::None, false, "97" },
        { &sale, false, true, true, true, "Prepress", "(NONE)", SalePurBook::Question::None, false, "96" },
        { &pur, false, true, true, true, "Prepress", "(NONE)", SalePurBook::Question::None, false, "100" },
        { &pur, true, true, true, true, "LOTREGISTER", "(NONE)", SalePurBook::Question::None, false, "102" },
        { &pur, true, true, true, true, "IMS", "(NONE)", SalePurBook::Question::None, false,
            "imspurchasebookpartywise" },
        { &sale, true, false, true, true, "IMS", "(NONE)", SalePurBook::Question::None, false,
            "imspurchasebookitemwise" },
        { &pur, true, false, false, true, "LOTREGISTER", "(NONE)", SalePurBook::Question::None, false,
            "101" },
        { &sale, false, false, true, true, "LOTREGISTER", "(NONE)", SalePurBook::Question::None, false,
            "99" },
        { &gen, true, true, true, true, "LOTREGISTER", "(NONE)", SalePurBook::Question::None, false, "102" },
        { &gen, false, true, true, true, "LOTREGISTER", "(NONE)", SalePurBook::Question::None, false, "100" },
        { &gen, true, false, true, true, "LOTREGISTER", "(NONE)", SalePurBook::Question::None, false, "101" },
        { &gen, false, false, true, true, "LOTREGISTER", "(NONE)", SalePurBook::Question::None, false, "99" },
        { &gen, true, true, true, false, "LOTREGISTER", "(NONE)", SalePurBook::Question::None, false, "43" },
        { &gen, false, true, true, false, "IMS", "(NONE)", SalePurBook::Question::None, false, "41" },
        { &gen, true, false, true, false, "LOTREGISTER", "(NONE)", SalePurBook::Question::None, false, "42" },
        { &gen, false, false, true, false, "LOTREGISTER", "(NONE)", SalePurBook::Question::None, false,
            "40" },
    };
    for (const Case& c : cases) {
        SalePurBook::FileChoice f;
        f.PartyAmount = c.Party;
        f.Pieces = c.Pieces;
        f.WindowsPrint = c.Windows;
        f.ExpenseHead = c.Head;
        f.CompanyType = QString::fromLatin1(c.Type);
        f.ProfileType = QString::fromLatin1(c.Profile);
        // Names the case in a failure message, since many rows share a kind and differ only in
        // company or profile type.
        const QString what = c.K->Key + u' ' + f.CompanyType + u' ' + f.ProfileType;
        // The question is checked first because the answer has a meaning only if one is asked;
        // rows with Question::None pass false.
        EXPECT_EQ(SalePurBook::QuestionFor(*c.K, f), c.Q) << what.toStdString();
        // The table holds the bare file name; ReportFile has to return it with the folder in front
        // and the extension behind.
        EXPECT_EQ(SalePurBook::ReportFile(*c.K, f, c.Yes),
            QStringLiteral("\\RPTFILES\\%1.rpt").arg(QLatin1String(c.File)))
            << what.toStdString();
    }
}

} // namespace
