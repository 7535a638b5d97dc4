#include "bills/SaleBill.h"

#include "common/DocumentNumbers.h"
#include "db/LedgerRows.h"
#include "platform/Rounding.h"

using Rounding::Decimal;
using Rounding::Mode;

namespace {

Decimal DecimalOf(const QString& text)
{
    return Decimal::FromText(text).value_or(Decimal {});
}

QString NameOf(const Database& db, int64_t code)
{
    const auto a = SaleBill::FindAccount(db, code);
    return a ? a->Name : QString();
}

} // namespace

const QString SaleBill::ChallanFollowsBillNoProfile = QStringLiteral("Marovel Textiles");

SaleBill::Kind SaleBill::KindOf(const QString& saleEntryKind)
{
    if (saleEntryKind == QStringLiteral("Cash"))
        return Kind::Cash;
    if (saleEntryKind == QStringLiteral("ReturnSales"))
        return Kind::ReturnSales;
    return Kind::Credit;
}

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
    case Kind::Credit:
        break;
    }
    return QStringLiteral("Jobworks Entry (Credit)");
}

SaleBill SaleBill::New(
    const Database& db, Kind kind, int64_t shownBook, const QString& shownNumber, const QDate& today)
{
    SaleBill b;
    b.BillKind = kind;
    b.BVNo = shownBook != 0 ? ProposeBillNumber(db, shownBook) : shownNumber;
    b.Date = today;
    // The latest bill's TDS, octroi and sales-tax settings carry over to the next one.
    Statement last
        = db.Query(QStringLiteral("SELECT TDSCode, TDSPer, OctroiPer, STCode, STPer FROM tbl_SalMan "
                                  "ORDER BY SrNo DESC, rowid DESC LIMIT 1"));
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
    b.BookCode = SalesBook;
    b.BookName = NameOf(db, SalesBook);
    return b;
}

std::vector<int64_t> SaleBill::Serials(const Database& db, Kind kind)
{
    std::vector<int64_t> serials;
    Statement st
        = db.Query(QStringLiteral("SELECT SrNo FROM tbl_SalMan WHERE Type = ? ORDER BY SrNo"), TypeOf(kind));
    while (st.Step())
        serials.push_back(st.Column(0).ToInt());
    return serials;
}

std::optional<SaleBill> SaleBill::Load(const Database& db, Kind kind, int64_t srNo)
{
    Statement h = db.Query(
        QStringLiteral("SELECT * FROM tbl_SalMan WHERE SrNo = ? AND Type = ?"), srNo, TypeOf(kind));
    if (!h.Step())
        return std::nullopt;
    SaleBill b;
    b.BillKind = kind;
    b.SrNo = srNo;
    b.Date = h.GetDate(QStringLiteral("Date"));
    b.BVNo = h.GetText(QStringLiteral("BVNo"));
    b.AccCode = h.GetInt(QStringLiteral("AccCode"));
    b.PartyName = NameOf(db, b.AccCode);
    b.BillType = h.GetText(QStringLiteral("BillType"));
    b.AgentCode = h.GetInt(QStringLiteral("AgentCode"));
    b.AgentName = b.AgentCode != 0 ? NameOf(db, b.AgentCode) : QString();
    b.BookCode = h.GetInt(QStringLiteral("BookCode"));
    b.BookName = NameOf(db, b.BookCode);
    b.TDSCode = h.GetInt(QStringLiteral("TDSCode"));
    if (b.TDSCode != 0) {
        b.TDSName = NameOf(db, b.TDSCode);
        b.TDSPer = h.GetDouble(QStringLiteral("TDSPer"));
        b.TDSAmt = h.GetMoney(QStringLiteral("TDSAmt"));
    }
    b.STCode = h.GetInt(QStringLiteral("STCode"));
    if (b.STCode != 0) {
        b.STName = NameOf(db, b.STCode);
        b.STPer = h.GetDouble(QStringLiteral("STPer"));
        b.STAmt = h.GetMoney(QStringLiteral("STAmt"));
    }
    b.OctroiPer = h.GetDouble(QStringLiteral("OctroiPer"));
    b.OctroiAmt = h.GetMoney(QStringLiteral("OctroiAmt"));
    b.FreightAmt = h.GetMoney(QStringLiteral("FreightAmt"));
    b.DisPer = h.GetDouble(QStringLiteral("DisPer"));
    b.DisAmt = h.GetMoney(QStringLiteral("DisAmt"));
    b.AddLessNarration = h.GetText(QStringLiteral("AddLessNarration"));
    b.AddLess = h.GetMoney(QStringLiteral("AddLess"));
    b.BasicAmt = h.GetMoney(QStringLiteral("BasicAmt"));
    b.InvoiceAmt = h.GetMoney(QStringLiteral("InvoiceAmt"));
    b.DiscountOption = int(h.GetInt(QStringLiteral("DiscountOption")));
    b.OrdNo = h.GetText(QStringLiteral("OrdNo"));
    b.OrdDt = h.GetDate(QStringLiteral("OrdDt"));
    b.LRNo = h.GetText(QStringLiteral("LRNo"));
    b.LRDt = h.GetDate(QStringLiteral("LRDt"));
    b.Tpt = h.GetText(QStringLiteral("Tpt"));
    b.ChlNo = h.GetText(QStringLiteral("ChlNo"));
    b.ChlDt = h.GetDate(QStringLiteral("ChlDt"));
    b.RemovalTime = h.Column(QStringLiteral("RemovalTime")).ToDateTime();
    b.VehicleNo = h.GetText(QStringLiteral("VehicleNo"));
    b.DueDays = h.GetInt(QStringLiteral("DueDays"));
    b.DeliveryPartyName = h.GetText(QStringLiteral("DeliveryPartyName"));
    b.DeliveryPartyAdd1 = h.GetText(QStringLiteral("DeliveryPartyAdd1"));
    b.DeliveryPartyAdd2 = h.GetText(QStringLiteral("DeliveryPartyAdd2"));
    b.DeliveryPartyAdd3 = h.GetText(QStringLiteral("DeliveryPartyAdd3"));
    b.GreyYarnSale = h.GetText(QStringLiteral("GreyYarnSale"));

    // Sale bills list their lines by line number, return bills as they were written.
    const QString order
        = kind == Kind::ReturnSales ? QStringLiteral("t.rowid") : QStringLiteral("t.RowNo, t.rowid");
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
        line.Pieces = l.GetInt(QStringLiteral("Pieces"));
        line.WFinishQty = l.GetDouble(QStringLiteral("WFinishQty"));
        line.DamageQty = l.GetDouble(QStringLiteral("DamageQty"));
        line.Quantity = l.GetDouble(QStringLiteral("Quantity"));
        line.Rate = l.GetDouble(QStringLiteral("Rate"));
        line.Amount = l.GetMoney(QStringLiteral("Amount"));
        line.RowNo = int(l.GetInt(QStringLiteral("RowNo")));
        line.ItemRemark = l.GetText(QStringLiteral("ItemRemark"));
        b.Lines.push_back(std::move(line));
    }
    return b;
}

Money SaleBill::Total() const
{
    return (BasicAmt - TDSAmt + OctroiAmt + FreightAmt - DisAmt + AddLess).Rounded(0, Mode::HalfEven);
}

Money SaleBill::TDSBase() const
{
    return BasicAmt + OctroiAmt + FreightAmt - DisAmt + AddLess;
}

Money SaleBill::SalesTaxBase() const
{
    return BasicAmt - TDSAmt;
}

Money SaleBill::DiscountBase() const
{
    return BasicAmt + OctroiAmt + FreightAmt;
}

Money SaleBill::PercentAmount(Money base, double percent)
{
    Decimal product = base.ToDecimal().Times(Decimal::FromDouble(percent));
    product.Exponent -= 2;
    const QString shown = product.ToFixed(2, Mode::HalfAwayFromZero);
    return Money::FromTextOrZero(shown).Rounded(0, Mode::HalfEven);
}

QString SaleBill::LineAmount(const QString& quantity, const QString& rate)
{
    return DecimalOf(quantity).Times(DecimalOf(rate)).ToFixed(2, Mode::HalfAwayFromZero);
}

SaleBill::LineTotals SaleBill::TotalsOf(const std::vector<Line>& lines)
{
    LineTotals t;
    Money quantity; // quantities have at most four decimals: summed exactly as such
    for (const Line& l : lines) {
        t.Pieces += l.Pieces;
        quantity += Money::FromDouble(l.Quantity);
        t.Amount += l.Amount;
    }
    t.Quantity = quantity.Format(2);
    return t;
}

QString SaleBill::ProposeBillNumber(const Database& db, int64_t bookCode)
{
    Statement st = db.Query(
        QStringLiteral(
            "SELECT BVNo FROM tbl_SalMan WHERE BookCode = ? ORDER BY SrNo DESC, rowid DESC LIMIT 1"),
        bookCode);
    if (!st.Step())
        return {};
    return DocumentNumbers::Next(st.GetText(QStringLiteral("BVNo")));
}

bool SaleBill::BillNumberUsed(const Database& db, const QString& type, const QString& number)
{
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_SalMan WHERE Type = ? AND BVNo = ? LIMIT 1"), type,
                  number.trimmed())
                .IsNull();
}

std::optional<SaleBill::Account> SaleBill::FindAccount(const Database& db, int64_t code)
{
    Statement st = db.Query(QStringLiteral("SELECT Code, Name, Add1, Add2, Add3 FROM tbl_AccountMaster "
                                           "WHERE Code = ? AND Code > 0"),
        code);
    if (!st.Step())
        return std::nullopt;
    Account a;
    a.Code = st.GetInt(QStringLiteral("Code"));
    a.Name = st.GetText(QStringLiteral("Name"));
    a.Add1 = st.GetText(QStringLiteral("Add1"));
    a.Add2 = st.GetText(QStringLiteral("Add2"));
    a.Add3 = st.GetText(QStringLiteral("Add3"));
    return a;
}

std::optional<QString> SaleBill::FindItemName(const Database& db, int64_t code)
{
    Statement st = db.Query(QStringLiteral("SELECT Name FROM tbl_ItemMaster WHERE Code = ?"), code);
    if (!st.Step())
        return std::nullopt;
    return st.GetText(QStringLiteral("Name"));
}

std::optional<int64_t> SaleBill::LatestAgentOf(const Database& db, int64_t party)
{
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
    Statement st = db.Query(QStringLiteral("SELECT Rate FROM qry_Invoice WHERE Name = ? AND Item = ? "
                                           "ORDER BY Date DESC, SerialNo DESC, RowNo DESC LIMIT 1"),
        partyName, itemName);
    if (!st.Step())
        return {};
    return QStringLiteral("Last Rate : ") + st.Column(0).ToText();
}

std::optional<int64_t> SaleBill::CurrentStock(const Database& db, int64_t item)
{
    Statement st = db.Query(QStringLiteral("SELECT OpQuantity, TotPurchaseQty, TotReturnSaleQty, TotSaleQty, "
                                           "TotReturnPurchaseQty FROM qry_CurrentStockFinal WHERE Code = ?"),
        item);
    if (!st.Step())
        return std::nullopt;
    auto whole = [&st](int i) {
        return int64_t(Decimal::FromDouble(st.Column(i).ToDouble()).ScaledTo(0, Mode::HalfEven));
    };
    return whole(0) + whole(1) + whole(2) - whole(3) - whole(4);
}
