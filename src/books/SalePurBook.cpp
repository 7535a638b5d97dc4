/*
 * Fills a work table with the lines of sale or purchase bills and picks the report file that
 * prints them. Fill reads the lines in bill order, gathers one bill at a time, and writes its
 * total and party amounts on the bill's first row only. Those amounts are either calculated from
 * the lines and percentages or taken from the stored bill, depending on the company type.
 * QuestionFor and ReportFile share one set of print choices, and the user's answer to the question
 * can change the file.
 */
#include "books/SalePurBook.h"

#include <array>
#include <vector>

namespace SalePurBook {

namespace {

const std::vector<Kind>& SalePurBookKinds()
{
    static const std::vector<Kind> kinds = [] {
        struct Row {
            const char *Key, *Caption, *SubHeader, *Type;
            bool Sale;
            int64_t Book;
        };
        // Type selects the bills by their Type column, and Sale decides which pair of tables is
        // read. The return books share the default book number of their plain books.
        const Row rows[] = {
            { "SaleBookReport", "Jobworks Book Reports", "Sale Book Reports", "SAL", true, 2 },
            { "ReturnSaleBookReport", "Return Sale Book Reports", "Return Sale Book Reports", "RSL", true,
                2 },
            { "PurchaseBookReport", "Purchase Book Reports", "Purchase Book Reports", "PUR", false, 3 },
            { "ReturnPurchaseBookReport", "Return Purchase Book Reports", "Return Purchase Book Reports",
                "RPR", false, 3 },
            { "GeneralPurchaseBookReport", "General Purchase Book Reports", "General Purchase Book Reports",
                "GPR", false, 0 },
        };
        std::vector<Kind> out;
        for (const Row& r : rows) {
            Kind k;
            k.Key = QString::fromLatin1(r.Key);
            k.Caption = QString::fromLatin1(r.Caption);
            k.SubHeader = QString::fromLatin1(r.SubHeader);
            k.Type = QString::fromLatin1(r.Type);
            k.Sale = r.Sale;
            k.DefaultBook = r.Book;
            out.push_back(k);
        }
        return out;
    }();
    return kinds;
}

using Rounding::Decimal;

// C(v) of the books' formulas: four decimals, half to even.
Decimal ToFour(const Decimal& v)
{
    // Ties go to the even digit: 2.00005 becomes 2.0000 and 2.00015 becomes 2.0002.
    return v.RoundedTo(4, Rounding::Mode::HalfEven);
}

// The columns both books read, the sale book's own ones empty on purchase bills. The excise
// amount is the bill's own excise (BED) amount in both books.
QString LinesSql(const Kind& kind)
{
    const QString man = kind.Sale ? QStringLiteral("tbl_SalMan") : QStringLiteral("tbl_PurMan");
    const QString trn = kind.Sale ? QStringLiteral("tbl_SalTrn") : QStringLiteral("tbl_PurTrn");
    // Both forms must give five columns in the same places. The fifth is the tax percentage,
    // TDSPer on sale bills and ExcPer on purchase bills, and both are read as cTaxPer.
    const QString saleOnly = kind.Sale
        ? QStringLiteral("t.PartyChallanNo, t.Length, t.Width, m.ExciseOnlyValAmt, m.TDSPer")
        : QStringLiteral("NULL, NULL, NULL, NULL, m.ExcPer");
    // The question marks take the type, the from date and the to date in that order. Bills without
    // lines drop out through the inner join, while a missing account, item, book or group only
    // leaves its name empty. Fill sorts by the Eff alias.
    return QStringLiteral("SELECT m.SrNo, m.BVNo, EffectiveNo(m.BVNo) AS Eff, m.Date, m.BookCode, "
                          "b.Name, m.AccCode, p.Name, i.ItemGroupCode, g.Name, i.Name, t.Pieces, "
                          "t.Quantity, t.Rate, t.Amount, ")
        + saleOnly
        + QStringLiteral(", m.STPer, m.DisPer, m.AddLess, m.DiscountOption, m.InvoiceAmt, m.ExcAmt, "
                         "m.ExciseSEDAmt FROM ")
        + man + QStringLiteral(" m JOIN ") + trn
        + QStringLiteral(" t ON t.SrNo = m.SrNo AND t.Type = m.Type "
                         "LEFT JOIN tbl_AccountMaster p ON p.Code = m.AccCode "
                         "LEFT JOIN tbl_ItemMaster i ON i.Code = t.ItemCode "
                         "LEFT JOIN tbl_AccountMaster b ON b.Code = m.BookCode "
                         "LEFT JOIN tbl_ItemGroupMaster g ON g.Code = i.ItemGroupCode "
                         "WHERE m.Type = ? AND m.Date BETWEEN ? AND ?");
}

// Positions of the columns in LinesSql. A column added or moved there must be added or moved here
// too, or later values land in the wrong fields; cCount must stay last.
enum Col {
    cSrNo,
    cBVNo,
    cEff,
    cDate,
    cBookCode,
    cBookName,
    cAccCode,
    cAccName,
    cGroupCode,
    cGroupName,
    cItem,
    cPieces,
    cQty,
    cRate,
    cAmount,
    cChallan,
    cLength,
    cWidth,
    cExciseOnly,
    cTaxPer,
    cSTPer,
    cDisPer,
    cAddLess,
    cOption,
    cInvoiceAmt,
    cExcAmt,
    cSEDAmt,
    cCount
};

using Line = std::array<Value, cCount>;

} // namespace

const Kind* FindKind(const QString& key)
{
    for (const Kind& k : SalePurBookKinds())
        if (k.Key == key)
            return &k;
    return nullptr;
}

BillAmounts Amounts(const BillFigures& bill)
{
    // Exact until the formula rounds: a product rounded on its own may move the total a paisa.
    const Decimal g = bill.Gross.ToDecimal();
    // The first percentage works on the goods value and the second on the sum including the first.
    // AddLess is added at the end, untaxed. The option decides what the discount is taken from.
    // The first result includes the taxes, the second leaves them out.
    const Decimal p = Decimal::FromDouble(bill.TaxPer), s = Decimal::FromDouble(bill.STPer),
                  d = Decimal::FromDouble(bill.DisPer);
    const Decimal a = bill.AddLess.ToDecimal();
    auto money = [](const Decimal& v) { return Money::FromDecimal(v); };
    switch (bill.DiscountOption) {
    // Discount before tax. Gross 1000, discount 5, taxes 10 and 2, AddLess 3: 950 grows to 1045
    // and 1065.90, giving 1068.90 and, without taxes, 953.
    case 2: {
        const Decimal n = ToFour(g.Minus(g.Percent(d)));
        const Decimal t = n.Plus(n.Percent(p));
        const Decimal t2 = t.Plus(t.Percent(s));
        return { money(t2.Plus(a)), money(g.Minus(g.Percent(d)).Plus(a)) };
    }
    // Discount on the taxed sum. With the same figures 1000 grows to 1122 and the discount is
    // 56.10, giving 1068.90 again but 946.90 for the second amount.
    case 3: {
        const Decimal t = g.Plus(g.Percent(p));
        const Decimal t2 = t.Plus(t.Percent(s));
        return { money(ToFour(t2.Minus(t2.Percent(d))).Plus(a)), money(g.Minus(t2.Percent(d)).Plus(a)) };
    }
    // Discount on the gross, taken off after tax: 1122 less 50 plus 3 is 1075, and the second
    // amount is 953.
    default: {
        const Decimal t = g.Plus(g.Percent(p));
        const Decimal t2 = t.Plus(t.Percent(s));
        return { money(t2.Minus(g.Percent(d)).Plus(a)), money(g.Minus(g.Percent(d)).Plus(a)) };
    }
    }
}

bool UsesStoredAmounts(const QString& companyType)
{
    // Also decides in QuestionFor which of the two questions is asked.
    return companyType == QLatin1String("LOOMS") || companyType == QLatin1String("ONLYLOOMS")
        || companyType == QLatin1String("LOOMSJOBWORK");
}

BillAmounts StoredAmounts(Money invoiceAmt, Money exciseAmt, Money exciseSEDAmt)
{
    // An invoice of 1180 with excise amounts of 150 and 30 gives 1180 and 1000.
    return { invoiceAmt, invoiceAmt - exciseAmt - exciseSEDAmt };
}

int Fill(const Database& db, const Kind& kind, const Filter& filter)
{
    // Emptied first, so the table holds only the lines of the latest fill.
    db.Execute(QStringLiteral("DELETE FROM tbl_TempSalePurBook"));

    // The values stand in the order of the question marks, so each condition added to the text
    // must add its values at the same moment.
    std::vector<Value> params { kind.Type, filter.From, filter.To };
    QString sql = LinesSql(kind);
    // A default book name goes before the other book choices: AllBooks and the list of books are
    // then not looked at.
    if (!filter.DefaultBookName.isEmpty()) {
        sql += QStringLiteral(" AND b.Name = ?");
        params.emplace_back(filter.DefaultBookName);
    } else if (!filter.AllBooks) {
        // A missing name is compared as empty text, since a comparison with null would not hold.
        // An empty condition adds nothing, and all books stay in.
        const QString books = filter.Books.Sql(QStringLiteral("coalesce(b.Name, '')"), params);
        if (!books.isEmpty())
            sql += QStringLiteral(" AND (") + books + u')';
    }
    if (!filter.AllParties) {
        const QString parties = filter.Parties.Sql(QStringLiteral("coalesce(p.Name, '')"), params);
        if (!parties.isEmpty())
            sql += QStringLiteral(" AND (") + parties + u')';
    }
    // The serial keeps the lines of two bills of one number and date apart.
    sql += QStringLiteral(" ORDER BY b.Name, m.Date, Eff, m.SrNo, i.Name, t.RowNo");

    Statement read = db.Prepare(sql);
    for (size_t i = 0; i < params.size(); ++i)
        read.Bind(int(i) + 1, params[i]);

    // Only this insert carries SaleAmt and PartyAmt. The one for a bill's later lines leaves them
    // out, so adding up the column counts each bill once.
    Statement first = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_TempSalePurBook (SrNo, BVNo, EffectiveBillNo, Date, BookCode, BookName, AccCode, "
        "AccName, ItemGroupCode, ItemGroupName, Item, Pieces, Qty, Rate, ItemAmount, PartyChallanNo, Length, "
        "Width, ExciseOnlyValAmt, SaleAmt, PartyAmt) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    Statement next = db.Prepare(
        QStringLiteral("INSERT INTO tbl_TempSalePurBook (BVNo, EffectiveBillNo, Date, BookName, AccName, "
                       "ItemGroupCode, ItemGroupName, Item, Pieces, Qty, Rate, ItemAmount, Length, Width) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const bool stored = UsesStoredAmounts(filter.CompanyType);
    // A number the template's defaults leave empty counts as 0.
    auto orZero = [](const Value& v) { return v.IsNull() ? Value(0) : v; };

    std::vector<Line> bill;
    int written = 0;
    auto writeBill = [&] {
        if (bill.empty())
            return;
        // The bill's own columns repeat on each of its lines, so the first line can speak for the
        // whole bill.
        const Line& h = bill.front();
        BillAmounts amounts;
        if (stored) {
            amounts = StoredAmounts(h[cInvoiceAmt].ToMoney(), h[cExcAmt].ToMoney(), h[cSEDAmt].ToMoney());
        } else {
            // The gross is the sum of all the lines, so the amounts cannot be worked out until the
            // whole bill has been read.
            BillFigures f;
            for (const Line& l : bill)
                f.Gross += l[cAmount].ToMoney();
            f.TaxPer = h[cTaxPer].ToDouble();
            f.STPer = h[cSTPer].ToDouble();
            f.DisPer = h[cDisPer].ToDouble();
            f.AddLess = h[cAddLess].ToMoney();
            f.DiscountOption = int(h[cOption].ToInt());
            amounts = Amounts(f);
        }
        first.Reset();
        first.BindAll(h[cSrNo], h[cBVNo], h[cEff], h[cDate], h[cBookCode], h[cBookName], h[cAccCode],
            h[cAccName], orZero(h[cGroupCode]), h[cGroupName], h[cItem], orZero(h[cPieces]), orZero(h[cQty]),
            orZero(h[cRate]), orZero(h[cAmount]), h[cChallan], orZero(h[cLength]), orZero(h[cWidth]),
            orZero(h[cExciseOnly]), amounts.Book, amounts.Party);
        first.Exec();
        for (size_t i = 1; i < bill.size(); ++i) {
            const Line& l = bill[i];
            next.Reset();
            next.BindAll(l[cBVNo], l[cEff], l[cDate], l[cBookName], l[cAccName], orZero(l[cGroupCode]),
                l[cGroupName], l[cItem], orZero(l[cPieces]), orZero(l[cQty]), orZero(l[cRate]),
                orZero(l[cAmount]), orZero(l[cLength]), orZero(l[cWidth]));
            next.Exec();
        }
        written += int(bill.size());
        bill.clear();
    };

    while (read.Step()) {
        Line line;
        for (int c = 0; c < cCount; ++c)
            line[size_t(c)] = read.Column(c);
        // A new serial number closes the bill before it. This relies on the sort order keeping a
        // bill's lines together.
        if (!bill.empty() && bill.front()[cSrNo].ToInt() != line[cSrNo].ToInt())
            writeBill();
        bill.push_back(std::move(line));
    }
    // The last bill has no following line to close it. With no lines read at all this does
    // nothing.
    writeBill();
    // Counts the lines written, not the bills.
    return written;
}

Question QuestionFor(const Kind& kind, const FileChoice& c)
{
    // A question comes up only for a sale book printed through Windows with both party amount and
    // pieces, and not for Prepress. In every other case the answer has no effect on the file.
    if (!kind.Sale || !c.PartyAmount || !c.Pieces || !c.WindowsPrint
        || c.CompanyType == QLatin1String("Prepress"))
        return Question::None;
    return UsesStoredAmounts(c.CompanyType) ? Question::NewFormat : Question::PurchaseRate;
}

QString ReportFile(const Kind& kind, const FileChoice& c, bool yes)
{
    auto file
        = [](const char* name) -> QString { return QStringLiteral("\\RPTFILES\\") + QLatin1String(name); };
    if (kind.GeneralPurchase()) {
        static const char* const withHead[] = { "102.rpt", "100.rpt", "101.rpt", "99.rpt" };
        static const char* const withoutHead[] = { "43.rpt", "41.rpt", "42.rpt", "40.rpt" };
        // Both choices give 0, pieces alone 1, party amount alone 2 and neither 3. Pieces alone
        // with the expense head thus prints 100.rpt. Both arrays must keep this order.
        const int i = c.PartyAmount && c.Pieces ? 0 : c.Pieces ? 1 : c.PartyAmount ? 2 : 3;
        return file(c.ExpenseHead ? withHead[i] : withoutHead[i]);
    }
    const bool prepress = c.CompanyType == QLatin1String("Prepress");
    const bool ims = c.CompanyType == QLatin1String("IMS");
    if (c.PartyAmount && c.Pieces) {
        // Prepress sale books have their own file and are settled before any question.
        if (kind.Sale && prepress)
            return file("97.rpt");
        // The question is worked out again from the same choices, so the caller must pass the ones
        // it asked with.
        switch (QuestionFor(kind, c)) {
        case Question::NewFormat:
            return file(yes ? "103.rpt" : "102.rpt");
        case Question::PurchaseRate:
            if (yes)
                return file("104.rpt");
            return file(c.ProfileType == QLatin1String("Kestrin")
                    ? "salepurchasebookpartyyespiecesyeskestrin.rpt"
                    : "102.rpt");
        // Purchase books and sale books not printed through Windows go on to the common file
        // below.
        case Question::None:
            break;
        }
        return file(ims ? "imspurchasebookpartywise.rpt" : "102.rpt");
    }
    if (c.PartyAmount)
        return file(ims ? "imspurchasebookitemwise.rpt" : "101.rpt");
    // IMS has no file of its own for pieces alone; only the Prepress sale book differs here.
    if (c.Pieces)
        return file(kind.Sale && prepress ? "96.rpt" : "100.rpt");
    return file("99.rpt");
}

} // namespace SalePurBook
