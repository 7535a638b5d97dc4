#include "bills/SaleBill.h"

#include "common/AmountInWords.h"
#include "common/DocumentNumbers.h"
#include "platform/Recordset.h"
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

// The header's columns as a save writes them, in their order (the serial and type come with the
// key). The update writes the same columns, so a rewritten bill reads back as a new one would.
const QStringList HeaderColumns { QStringLiteral("Date"), QStringLiteral("BVNo"), QStringLiteral("AccCode"),
    QStringLiteral("BillType"), QStringLiteral("AgentCode"), QStringLiteral("BookCode"),
    QStringLiteral("TDSCode"), QStringLiteral("TDSPer"), QStringLiteral("TDSAmt"), QStringLiteral("STCode"),
    QStringLiteral("STPer"), QStringLiteral("STAmt"), QStringLiteral("OctroiPer"),
    QStringLiteral("OctroiAmt"), QStringLiteral("FreightAmt"), QStringLiteral("DisPer"),
    QStringLiteral("DisAmt"), QStringLiteral("AddLessNarration"), QStringLiteral("AddLess"),
    QStringLiteral("BasicAmt"), QStringLiteral("InvoiceAmt"), QStringLiteral("DiscountOption"),
    QStringLiteral("AmountInWords"), QStringLiteral("OrdNo"), QStringLiteral("OrdDt"), QStringLiteral("LRNo"),
    QStringLiteral("LRDt"), QStringLiteral("Tpt"), QStringLiteral("ChlNo"), QStringLiteral("ChlDt"),
    QStringLiteral("RemovalTime"), QStringLiteral("RemovalTimeForCR"), QStringLiteral("VehicleNo"),
    QStringLiteral("DueDays"), QStringLiteral("DeliveryPartyName"), QStringLiteral("DeliveryPartyAdd1"),
    QStringLiteral("DeliveryPartyAdd2"), QStringLiteral("DeliveryPartyAdd3"), QStringLiteral("GreyYarnSale"),
    QStringLiteral("CompanyFolder") };

QString InsertSql()
{
    QStringList marks;
    for (qsizetype i = 0; i < HeaderColumns.size() + 2; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO tbl_SalMan (") + HeaderColumns.join(QStringLiteral(", "))
        + QStringLiteral(", SrNo, Type) VALUES (") + marks.join(QStringLiteral(", ")) + u')';
}

QString UpdateSql()
{
    QStringList sets;
    for (const QString& c : HeaderColumns)
        sets << c + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE tbl_SalMan SET ") + sets.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE SrNo = ? AND Type = ?");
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
    b.CompanyFolder = h.GetText(QStringLiteral("CompanyFolder"));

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

QStringList SaleBill::CheckRules(const Database& db, const CompanyContext& company) const
{
    QStringList failed;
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
    if (!TDSAmt.IsZero() && TDSCode == 0)
        failed << QStringLiteral("TDS Account Not Entered...");
    if (!STAmt.IsZero() && STCode == 0)
        failed << QStringLiteral("Sales-Tax Account Not Entered...");
    if (Lines.empty() || Lines.front().ItemName.trimmed().isEmpty())
        failed << QStringLiteral("Transactions Not Entered...");
    return failed;
}

std::vector<LedgerRows::Row> SaleBill::Rows(int64_t srNo) const
{
    const Money t = InvoiceAmt;
    const Money d = TDSAmt;
    const Money s = STAmt;
    LedgerRows::Row base;
    base.SrNo = srNo;
    base.Type = Type();
    base.Date = Date;
    base.InvoiceNo = BVNo.trimmed();
    std::vector<LedgerRows::Row> rows;
    auto add = [&](int64_t acc, int64_t ref, Money debit, Money credit) {
        LedgerRows::Row r = base;
        r.AccCode = acc;
        r.RefAccCode = ref;
        r.Damt = debit;
        r.Camt = credit;
        rows.push_back(std::move(r));
    };
    if (BillKind != Kind::ReturnSales) {
        add(AccCode, BookCode, t + d, Money());
        add(BookCode, AccCode, Money(), t + d - s);
        if (!d.IsZero()) {
            add(TDSCode, AccCode, d, Money());
            add(AccCode, TDSCode, Money(), d);
        }
        if (!s.IsZero())
            add(STCode, AccCode, Money(), s);
    } else {
        add(AccCode, BookCode, Money(), t);
        add(BookCode, AccCode, t + d - s, Money());
        // The TDS of a return: its account credited against the party, which keeps the rows
        // balanced and the party at a credit of the total.
        if (!d.IsZero())
            add(TDSCode, AccCode, Money(), d);
        if (!s.IsZero())
            add(STCode, AccCode, s, Money());
    }
    return rows;
}

namespace {

std::vector<Value> HeaderValues(const SaleBill& b)
{
    const bool tds = !b.TDSAmt.IsZero();
    const bool st = !b.STAmt.IsZero();
    return { b.Date, b.BVNo.trimmed(), b.AccCode, b.BillType, b.AgentCode, b.BookCode,
        tds ? b.TDSCode : int64_t(0), tds ? b.TDSPer : 0.0, b.TDSAmt, st ? b.STCode : int64_t(0),
        st ? b.STPer : 0.0, b.STAmt, b.OctroiPer, b.OctroiAmt, b.FreightAmt, b.DisPer, b.DisAmt,
        b.AddLessNarration.trimmed(), b.AddLess, b.BasicAmt, b.InvoiceAmt, b.DiscountOption,
        AmountInWordsText(b.InvoiceAmt), b.OrdNo.trimmed(), b.OrdDt, b.LRNo.trimmed(), b.LRDt,
        b.Tpt.trimmed(), b.ChlNo.trimmed(), b.ChlDt, b.RemovalTime,
        b.RemovalTime.isValid() ? b.RemovalTime.toString(QStringLiteral("h:mm")) : QString(),
        b.VehicleNo.trimmed(), b.DueDays, b.DeliveryPartyName.trimmed(), b.DeliveryPartyAdd1.trimmed(),
        b.DeliveryPartyAdd2.trimmed(), b.DeliveryPartyAdd3.trimmed(), b.GreyYarnSale, b.CompanyFolder };
}

void WriteHeader(const Database& db, const QString& sql, const SaleBill& b, int64_t srNo)
{
    Statement st = db.Prepare(sql);
    int i = 0;
    for (const Value& v : HeaderValues(b))
        st.Bind(++i, v);
    st.Bind(++i, Value(srNo));
    st.Bind(++i, Value(b.Type()));
    if (st.Exec() == 0)
        throw RecordChangedError(); // an update of a bill deleted meanwhile
}

void WriteLines(const Database& db, const SaleBill& b, int64_t srNo)
{
    Statement st = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Description, PartyChallanNo, Pieces, WFinishQty, "
        "DamageQty, Quantity, Rate, Amount, RowNo, ItemRemark) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)"));
    int position = 0;
    for (const SaleBill::Line& l : b.Lines) {
        ++position;
        st.BindAll(srNo, b.Type(), l.ItemCode, l.Description.trimmed(), l.PartyChallanNo.trimmed(), l.Pieces,
            l.WFinishQty, l.DamageQty, l.Quantity, l.Rate, l.Amount, l.RowNo > 0 ? l.RowNo : position,
            l.ItemRemark);
        st.Exec();
        st.Reset();
    }
}

} // namespace

int64_t SaleBill::NextSerial(const Database& db, Kind kind)
{
    return db
        .Scalar(
            QStringLiteral("SELECT coalesce(MAX(SrNo), 0) + 1 FROM tbl_SalMan WHERE Type = ?"), TypeOf(kind))
        .ToInt();
}

int64_t SaleBill::SaveNew(const Database& db)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    const int64_t srNo = NextSerial(db, BillKind);
    WriteHeader(db, InsertSql(), *this, srNo);
    WriteLines(db, *this, srNo);
    LedgerRows::PostDocument(db, Rows(srNo));
    tx.Commit();
    SrNo = srNo;
    return srNo;
}

void SaleBill::Rewrite(const Database& db, int64_t srNo)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    WriteHeader(db, UpdateSql(), *this, srNo);
    db.Execute(QStringLiteral("DELETE FROM tbl_SalTrn WHERE SrNo = ? AND Type = ?"), srNo, Type());
    WriteLines(db, *this, srNo);
    LedgerRows::RewriteDocument(db, srNo, Type(), Rows(srNo));
    tx.Commit();
    SrNo = srNo;
}

bool SaleBill::Delete(const Database& db, Kind kind, int64_t srNo)
{
    const QString type = TypeOf(kind);
    Transaction tx(db, Transaction::Kind::Immediate);
    if (db.Execute(QStringLiteral("DELETE FROM tbl_SalMan WHERE SrNo = ? AND Type = ?"), srNo, type) == 0)
        return false;
    LedgerRows::DeleteDocument(db, srNo, type);
    db.Execute(QStringLiteral("DELETE FROM tbl_SalTrn WHERE SrNo = ? AND Type = ?"), srNo, type);
    db.Execute(QStringLiteral("DELETE FROM tbl_OutStandingRecPay WHERE SalPurSrNo = ? AND SalPurType = ?"),
        srNo, type);
    tx.Commit();
    return true;
}

bool SaleBill::HasReceipts(const Database& db, Kind kind, int64_t srNo)
{
    return !db.Scalar(QStringLiteral(
                          "SELECT 1 FROM tbl_OutStandingRecPay WHERE SalPurSrNo = ? AND SalPurType = ? "
                          "LIMIT 1"),
                  srNo, TypeOf(kind))
                .IsNull();
}

std::optional<int64_t> SaleBill::FindByNumber(const Database& db, Kind kind, const QString& number)
{
    const Value v = db.Scalar(
        QStringLiteral("SELECT SrNo FROM tbl_SalMan WHERE Type = ? AND BVNo = ? ORDER BY SrNo LIMIT 1"),
        TypeOf(kind), number.trimmed());
    if (v.IsNull())
        return std::nullopt;
    return v.ToInt();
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
