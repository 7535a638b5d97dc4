/*
 * Fills a sale, cash or return bill from the database or with starting values, checks it, works
 * out its total and turns it into header columns, line rows and ledger rows. New and Load produce
 * the bill, CheckRules judges it, and HeaderColumns, WriteLines and Rows are the overrides through
 * which the base class gets what is stored. Rows and HeaderColumns take the amounts as the bill
 * holds them and recalculate nothing, so the total and taxes must be up to date first. Most reads
 * and deletions go by the ledger type, which cash and credit bills share.
 */
#include "bills/SaleBill.h"

#include "common/AmountInWords.h"
#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "platform/Recordset.h"
#include "platform/Rounding.h"

#include <algorithm>

using Rounding::Decimal;
using Rounding::Mode;

namespace {

QString NameOf(const Database& db, int64_t code)
{
    return BillDocument::AccountName(db, code);
}

} // namespace

const BillDocument::Tables SaleBill::Store { "tbl_SalMan", "tbl_SalTrn" };

const QString SaleBill::ChallanFollowsBillNoProfile = QStringLiteral("Marovel Textiles");

// The match is exact and case-sensitive. Any other text, an empty one or "cash" included, gives a
// credit bill.
SaleBill::Kind SaleBill::KindOf(const QString& saleEntryKind)
{
    if (saleEntryKind == QStringLiteral("Cash"))
        return Kind::Cash;
    if (saleEntryKind == QStringLiteral("ReturnSales"))
        return Kind::ReturnSales;
    return Kind::Credit;
}

// Cash and credit fall under one type, so they share one run of serials, and a lookup by type
// finds either.
QString SaleBill::TypeOf(Kind kind)
{
    return kind == Kind::ReturnSales ? LedgerRows::Types::SaleReturn : LedgerRows::Types::Sale;
}

QString SaleBill::CaptionOf(Kind kind)
{
    switch (kind) {
    case Kind::Cash:
        return QStringLiteral("Jobworks Entry (Cash)");
    case Kind::ReturnSales:
        return QStringLiteral("Return Sales Entry");
    // Credit leaves the switch for the return below it, so the function ends in a value on every
    // path.
    case Kind::Credit:
        break;
    }
    return QStringLiteral("Jobworks Entry (Credit)");
}

// The serial is not set here, and a field not assigned below keeps its default.
SaleBill SaleBill::New(
    const Database& db, Kind kind, int64_t shownBook, const QString& shownNumber, const QDate& today)
{
    SaleBill b;
    b.BillKind = kind;
    // When the shown book has no bill yet, the proposal is blank and shownNumber is not used in
    // its place.
    b.BVNo = shownBook != 0 ? ProposeBillNumber(db, shownBook) : shownNumber;
    b.Date = today;
    // The latest bill's TDS, octroi and sales-tax settings carry over to the next one.
    Statement last
        = db.Query(QStringLiteral("SELECT TDSCode, TDSPer, OctroiPer, STCode, STPer FROM tbl_SalMan "
                                  "ORDER BY SrNo DESC, rowid DESC LIMIT 1"));
    // The latest bill is taken over both types, so a return can hand its settings to a sale. With
    // an empty table the settings keep their defaults.
    if (last.Step()) {
        b.TDSCode = last.GetInt(QStringLiteral("TDSCode"));
        b.TDSName = b.TDSCode != 0 ? NameOf(db, b.TDSCode) : QString();
        b.TDSPer = last.GetDouble(QStringLiteral("TDSPer"));
        b.OctroiPer = last.GetDouble(QStringLiteral("OctroiPer"));
        b.STCode = last.GetInt(QStringLiteral("STCode"));
        b.STName = b.STCode != 0 ? NameOf(db, b.STCode) : QString();
        b.STPer = last.GetDouble(QStringLiteral("STPer"));
    }
    b.ChlDt = today;
    b.OrdDt = today;
    b.LRDt = today;
    if (kind == Kind::Cash) {
        b.AccCode = CashAccount;
        b.PartyName = NameOf(db, CashAccount);
    }
    // The book is the sales book for every kind; shownBook only decides which book's numbers are
    // continued.
    b.BookCode = SalesBook;
    b.BookName = NameOf(db, SalesBook);
    return b;
}

std::vector<int64_t> SaleBill::Serials(const Database& db, Kind kind)
{
    return StoredSerials(db, Store, TypeOf(kind));
}

// The kind selects the type to search and is then copied into the bill. The stored row does not
// tell cash from credit, so the caller must pass the variant it wants shown.
std::optional<SaleBill> SaleBill::Load(const Database& db, Kind kind, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    Statement h = StoredHeader(db, Store, TypeOf(kind), srNo);
    if (!h.Step())
        return std::nullopt;
    SaleBill b;
    b.BillKind = kind;
    b.ReadCommon(db, h);
    b.BillType = h.GetText(QStringLiteral("BillType"));
    b.OctroiPer = h.GetDouble(QStringLiteral("OctroiPer"));
    b.OctroiAmt = h.GetMoney(QStringLiteral("OctroiAmt"));
    b.DisPer = h.GetDouble(QStringLiteral("DisPer"));
    b.AddLessNarration = h.GetText(QStringLiteral("AddLessNarration"));
    b.AddLess = h.GetMoney(QStringLiteral("AddLess"));
    b.RemovalTime = h.Column(QStringLiteral("RemovalTime")).ToDateTime();
    b.VehicleNo = h.GetText(QStringLiteral("VehicleNo"));
    b.DeliveryPartyName = h.GetText(QStringLiteral("DeliveryPartyName"));
    b.DeliveryPartyAdd1 = h.GetText(QStringLiteral("DeliveryPartyAdd1"));
    b.DeliveryPartyAdd2 = h.GetText(QStringLiteral("DeliveryPartyAdd2"));
    b.DeliveryPartyAdd3 = h.GetText(QStringLiteral("DeliveryPartyAdd3"));
    b.GreyYarnSale = h.GetText(QStringLiteral("GreyYarnSale"));
    b.CompanyFolder = h.GetText(QStringLiteral("CompanyFolder"));

    // Sale bills list their lines by line number, return bills as they were written.
    const QString order
        = kind == Kind::ReturnSales ? QStringLiteral("t.rowid") : QStringLiteral("t.RowNo, t.rowid");
    // The inner join is what drops lines whose item is gone. Only the fixed order text is appended
    // to the SQL; serial and type are bound. For sale bills rowid settles the order of lines with
    // equal row numbers.
    Statement l = db.Query(QStringLiteral("SELECT t.*, i.Name AS ItemName FROM tbl_SalTrn AS t "
                                          "JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode "
                                          "WHERE t.SrNo = ? AND t.Type = ? ORDER BY ")
            + order,
        srNo, TypeOf(kind));
    while (l.Step()) {
        Line line;
        line.ItemCode = l.GetInt(QStringLiteral("ItemCode"));
        line.ItemName = l.GetText(QStringLiteral("ItemName"));
        line.Description = l.GetText(QStringLiteral("Description"));
        line.PartyChallanNo = l.GetText(QStringLiteral("PartyChallanNo"));
        line.Pieces = l.GetDouble(QStringLiteral("Pieces"));
        line.WFinishQty = l.GetDouble(QStringLiteral("WFinishQty"));
        line.DamageQty = l.GetDouble(QStringLiteral("DamageQty"));
        line.Quantity = l.GetDouble(QStringLiteral("Quantity"));
        line.Rate = l.GetDouble(QStringLiteral("Rate"));
        line.Amount = l.GetMoney(QStringLiteral("Amount"));
        line.RowNo = int(l.GetInt(QStringLiteral("RowNo")));
        line.ItemRemark = l.GetText(QStringLiteral("ItemRemark"));
        b.Lines.push_back(std::move(line));
    }
    // The stamp is taken before the commit, in the same transaction as the header and lines, so a
    // change by another connection cannot fall between them. Delete takes such a stamp as its
    // `loaded` argument.
    b.Stored = Stamp(db, Store, TypeOf(kind), srNo);
    read.Commit();
    return b;
}

// Every rule is tested even after one has failed, so the user sees all messages at once; an empty
// list means the bill passes.
QStringList SaleBill::CheckRules(const Database& db, const CompanyContext& company) const
{
    QStringList failed;
    // Both ends of the company's period are allowed: a bill dated exactly on CompanyFromDate or
    // CompanyToDate passes.
    if (!Date.isValid() || Date < company.CompanyFromDate || Date > company.CompanyToDate)
        failed << QStringLiteral("Date (Bill) Out Of Range...");
    const QString number = BVNo.trimmed();
    if (number.isEmpty())
        failed << QStringLiteral("Bill No. Not Entered...");
    // Only the shown bill itself is passed over, not a bill of the other type under its serial.
    else if (!db.Scalar(QStringLiteral("SELECT 1 FROM tbl_SalMan WHERE BVNo = ? "
                                       "AND NOT (SrNo = ? AND Type = ?) LIMIT 1"),
                    number, SrNo, Type())
                  .IsNull())
        failed << QStringLiteral("This Bill No. Already Exists...");
    if (AccCode == 0)
        failed << QStringLiteral("Party Not Entered...");
    if (BookCode == 0)
        failed << QStringLiteral("Sale Book Not Entered...");
    if (InvoiceAmt.IsZero())
        failed << QStringLiteral("Total Bill Amount is Zero");
    // An account is demanded only with a non-zero amount, because Rows posts to the TDS and
    // sales-tax accounts only then. Without this check such a row would go to account 0.
    if (!TDSAmt.IsZero() && TDSCode == 0)
        failed << QStringLiteral("TDS Account Not Entered...");
    if (!STAmt.IsZero() && STCode == 0)
        failed << QStringLiteral("Sales-Tax Account Not Entered...");
    if (Lines.empty() || Lines.front().ItemName.trimmed().isEmpty())
        failed << QStringLiteral("Transactions Not Entered...");
    // Pieces and quantities are never below 0, a return's as much as a sale's.
    const auto below = [this](double Line::*figure) {
        // The column comes in as a pointer to member, so one test serves all the double fields.
        // Zero passes, and one negative line is enough to fail the column.
        return std::any_of(Lines.begin(), Lines.end(), [figure](const Line& l) { return l.*figure < 0; });
    };
    if (below(&Line::Pieces))
        failed << CannotBeNegative(QStringLiteral("Finished Pics"));
    if (below(&Line::WFinishQty))
        failed << CannotBeNegative(QStringLiteral("Without Finished Qty"));
    if (below(&Line::DamageQty))
        failed << CannotBeNegative(QStringLiteral("Damage Qty"));
    if (below(&Line::Quantity))
        failed << CannotBeNegative(QStringLiteral("Finished Qty"));
    // Nor are rates, amounts, percents and the bill's total.
    if (below(&Line::Rate))
        failed << CannotBeNegative(QStringLiteral("Rate"));
    // Amount is Money and not double, so it needs a test of its own.
    if (std::any_of(Lines.begin(), Lines.end(), [](const Line& l) { return l.Amount.IsNegative(); }))
        failed << CannotBeNegative(QStringLiteral("Amount"));
    failed << NegativeRefusals({ { QStringLiteral("Discount %"), DisPer } }) << NegativeHeaderMessages();
    return failed;
}

std::vector<LedgerRows::Row> SaleBill::Rows(int64_t srNo) const
{
    // With T 980, D 20 and S 50, a sale debits the party 1000 and the TDS account 20, and credits
    // the book 950, the party 20 and the tax account 50. Both sides come to 1020 and the party is
    // left owing 980.
    const Money t = InvoiceAmt;
    const Money d = TDSAmt;
    const Money s = STAmt;
    RowList rows(*this, srNo);
    auto add
        = [&rows](int64_t acc, int64_t ref, Money debit, Money credit) { rows.Add(acc, ref, debit, credit); };
    if (BillKind != Kind::ReturnSales) {
        add(AccCode, BookCode, t + d, Money());
        add(BookCode, AccCode, Money(), t + d - s);
        // Zero TDS or sales tax adds no row; the first two rows stay balanced because d or s is
        // then zero in them as well.
        if (!d.IsZero()) {
            add(TDSCode, AccCode, d, Money());
            add(AccCode, TDSCode, Money(), d);
        }
        if (!s.IsZero())
            add(STCode, AccCode, Money(), s);
    } else {
        // The same figures in a return credit the party 980 and the TDS account 20, and debit the
        // book 950 and the tax account 50: 1000 on each side. The party is credited T alone, so no
        // second party row is needed.
        add(AccCode, BookCode, Money(), t);
        add(BookCode, AccCode, t + d - s, Money());
        // The TDS of a return: its account credited against the party, which keeps the rows
        // balanced and the party at a credit of the total.
        if (!d.IsZero())
            add(TDSCode, AccCode, Money(), d);
        if (!s.IsZero())
            add(STCode, AccCode, s, Money());
    }
    // A member of a local object is not moved by a plain return, so without std::move the rows
    // would be copied.
    return std::move(rows.Rows);
}

BillDocument::Columns SaleBill::HeaderColumns() const
{
    // The amount in words is made from InvoiceAmt at the time of writing, and the removal time
    // goes in twice, once as a value and once as text such as "9:05", empty when unset. Load reads
    // back neither the words nor the text, so they cannot drift from their sources.
    Columns c = CommonColumns();
    const Columns own {
        { QStringLiteral("BillType"), BillType },
        { QStringLiteral("AgentCode"), AgentCode },
        { QStringLiteral("OctroiPer"), OctroiPer },
        { QStringLiteral("OctroiAmt"), OctroiAmt },
        { QStringLiteral("DisPer"), DisPer },
        { QStringLiteral("AddLessNarration"), AddLessNarration.trimmed() },
        { QStringLiteral("AddLess"), AddLess },
        { QStringLiteral("AmountInWords"), AmountInWordsText(InvoiceAmt) },
        { QStringLiteral("RemovalTime"), RemovalTime },
        { QStringLiteral("RemovalTimeForCR"),
            RemovalTime.isValid() ? RemovalTime.toString(QStringLiteral("h:mm")) : QString() },
        { QStringLiteral("VehicleNo"), VehicleNo.trimmed() },
        { QStringLiteral("DeliveryPartyName"), DeliveryPartyName.trimmed() },
        { QStringLiteral("DeliveryPartyAdd1"), DeliveryPartyAdd1.trimmed() },
        { QStringLiteral("DeliveryPartyAdd2"), DeliveryPartyAdd2.trimmed() },
        { QStringLiteral("DeliveryPartyAdd3"), DeliveryPartyAdd3.trimmed() },
        { QStringLiteral("GreyYarnSale"), GreyYarnSale },
        { QStringLiteral("CompanyFolder"), CompanyFolder },
    };
    c.insert(c.end(), own.begin(), own.end());
    return c;
}

void SaleBill::WriteLines(const Database& db, int64_t srNo) const
{
    // One prepared statement serves all lines. The bound values must follow the order of this
    // column list, and each pass needs the Reset before the next line is bound.
    Statement st = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Description, PartyChallanNo, Pieces, WFinishQty, "
        "DamageQty, Quantity, Rate, Amount, RowNo, ItemRemark) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)"));
    int position = 0;
    for (const Line& l : Lines) {
        ++position;
        // A line keeps its own row number when it has one; otherwise it gets its place in the
        // list, counted from 1, so a third line with RowNo 0 is stored as 3.
        st.BindAll(srNo, Type(), l.ItemCode, l.Description.trimmed(), l.PartyChallanNo.trimmed(), l.Pieces,
            l.WFinishQty, l.DamageQty, l.Quantity, l.Rate, l.Amount, l.RowNo > 0 ? l.RowNo : position,
            l.ItemRemark);
        st.Exec();
        st.Reset();
    }
}

int64_t SaleBill::NextSerial(const Database& db, Kind kind)
{
    return NextStoredSerial(db, Store, TypeOf(kind));
}

bool SaleBill::Delete(const Database& db, Kind kind, int64_t srNo, const DocumentStamp& loaded)
{
    return DeleteStored(db, Store, TypeOf(kind), srNo, loaded);
}

bool SaleBill::HasReceipts(const Database& db, Kind kind, int64_t srNo)
{
    return HasPayments(db, TypeOf(kind), srNo);
}

std::optional<int64_t> SaleBill::FindByNumber(const Database& db, Kind kind, const QString& number)
{
    return FindStored(db, Store, TypeOf(kind), number);
}

Money SaleBill::Total() const
{
    // Rounding comes once, at the end: 1000 less 20 TDS plus 5 octroi and 9.50 freight is 994.50
    // and gives 994, while 10.50 freight makes 995.50 and gives 996. A negative AddLess lowers the
    // total.
    return (BasicAmt - TDSAmt + OctroiAmt + FreightAmt - DisAmt + AddLess).Rounded(0, Mode::HalfEven);
}

Money SaleBill::TDSBase() const
{
    // This is the total before TDS is taken off and before rounding. TDSAmt stays out, since a
    // percentage of this base would otherwise depend on its own result.
    return BasicAmt + OctroiAmt + FreightAmt - DisAmt + AddLess;
}

Money SaleBill::SalesTaxBase() const
{
    // TDSAmt must be settled before this base is used, and a change of TDS changes the sales tax
    // too.
    return BasicAmt - TDSAmt;
}

Money SaleBill::DiscountBase() const
{
    // The bases depend on each other in a fixed order: octroi from the sub-total, then the
    // discount from this base, then TDS, then sales tax. AddLess is left out here but counts in
    // TDSBase.
    return BasicAmt + OctroiAmt + FreightAmt;
}

SaleBill::LineTotals SaleBill::TotalsOf(const std::vector<Line>& lines)
{
    LineTotals t;
    // Pieces and quantities have at most four decimals: summed exactly as such.
    Money pieces, quantity;
    // Adding as Money avoids the drift of binary fractions, where 0.1 + 0.2 is not exactly 0.3. An
    // empty list leaves the sums at zero.
    for (const Line& l : lines) {
        pieces += Money::FromDouble(l.Pieces);
        quantity += Money::FromDouble(l.Quantity);
        t.Amount += l.Amount;
    }
    t.Pieces = pieces.ToDouble();
    t.Quantity = quantity.Format(2);
    return t;
}

QString SaleBill::ProposeBillNumber(const Database& db, int64_t bookCode)
{
    // The latest bill counts, not the highest number: after numbers 20 and then 7, the proposal
    // continues from 7. It may therefore be taken already, which CheckRules finds out at the save.
    Statement st = db.Query(
        QStringLiteral(
            "SELECT BVNo FROM tbl_SalMan WHERE BookCode = ? ORDER BY SrNo DESC, rowid DESC LIMIT 1"),
        bookCode);
    if (!st.Step())
        return {};
    return DocumentNumbers::Next(st.GetText(QStringLiteral("BVNo")));
}

// This looks within one type and does not pass over the bill being edited, whereas CheckRules
// searches every type and does. A false here is thus no promise that the save rule passes.
bool SaleBill::BillNumberUsed(const Database& db, const QString& type, const QString& number)
{
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_SalMan WHERE Type = ? AND BVNo = ? LIMIT 1"), type,
                  number.trimmed())
                .IsNull();
}

std::optional<int64_t> SaleBill::LatestAgentOf(const Database& db, int64_t party)
{
    // Serials run separately for each type, so a sale and a return can share one; rowid then picks
    // the row with the higher id.
    Statement st = db.Query(
        QStringLiteral(
            "SELECT AgentCode FROM tbl_SalMan WHERE AccCode = ? ORDER BY SrNo DESC, rowid DESC LIMIT 1"),
        party);
    if (!st.Step())
        return std::nullopt;
    return st.GetInt(QStringLiteral("AgentCode"));
}

QString SaleBill::LastRateCaption(const Database& db, const QString& partyName, const QString& itemName)
{
    // Party and item are matched by name, not code, in the order of the two placeholders. The
    // latest date wins, then the highest serial and, within a bill, the highest row number.
    return LastRateCaptionFrom(db,
        QStringLiteral("SELECT Rate FROM qry_Invoice WHERE Name = ? AND Item = ? "
                       "ORDER BY Date DESC, SerialNo DESC, RowNo DESC LIMIT 1"),
        QStringLiteral("Last Rate : "), partyName, itemName);
}

std::optional<int64_t> SaleBill::CurrentStock(const Database& db, int64_t item)
{
    // The figures are read by position below, so the order of these columns decides which are
    // added and which subtracted.
    Statement st = db.Query(QStringLiteral("SELECT OpQuantity, TotPurchaseQty, TotReturnSaleQty, TotSaleQty, "
                                           "TotReturnPurchaseQty FROM qry_CurrentStockFinal WHERE Code = ?"),
        item);
    if (!st.Step())
        return std::nullopt;
    // Each figure is refused beyond 18 digits, so their sum cannot wrap round either.
    auto whole = [&st](int i) {
        // The value stays in 128 bits until its range is checked, so narrowing it to int64_t
        // cannot cut it.
        const __int128 n = Decimal::FromDouble(st.Column(i).ToDouble()).ScaledTo(0, Mode::HalfEven);
        if (n > 999999999999999999 || n < -999999999999999999)
            throw WholeRangeError();
        return int64_t(n);
    };
    // Each figure is rounded before the sum, a half going to the even number: 10.5 and 10.5 add up
    // to 20, not 21. Opening 100, purchases 50, sale returns 5, sales 30 and purchase returns 2
    // give 123. The result may be negative.
    return whole(0) + whole(1) + whole(2) - whole(3) - whole(4);
}
