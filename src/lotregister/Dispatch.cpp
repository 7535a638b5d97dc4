#include "lotregister/Dispatch.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/ProgramState.h"
#include "lotregister/LotRules.h"
#include "platform/Money.h"
#include "platform/Rounding.h"

namespace {

using Rounding::Decimal;
using Rounding::Mode;

// Quantities and amounts are summed as whole ten-thousandths, so that totals are exact.
__int128 Units(const QString& text)
{
    return LeadingNumber(text).ScaledTo(4, Mode::HalfEven);
}

QString TwoDecimals(__int128 units)
{
    Decimal d;
    d.Negative = units < 0;
    d.Digits = units < 0 ? -units : units;
    d.Exponent = -4;
    return d.ToFixed(2, Mode::HalfAwayFromZero);
}

double Number(const QString& text)
{
    return LeadingNumber(text).ToDouble();
}

int64_t Whole(const QString& text)
{
    return int64_t(LeadingNumber(text).ScaledTo(0, Mode::HalfAwayFromZero));
}

// An amount the books cannot hold is refused, not wrapped round into another amount.
Money Amount(const QString& text)
{
    const __int128 units = Units(text);
    if (units > Money::MaxUnits || units < -Money::MaxUnits)
        throw MoneyRangeError();
    return Money::FromUnits(int64_t(units));
}

__int128 Units(double value)
{
    return Rounding::Decimal::FromDouble(value).ScaledTo(4, Mode::HalfEven);
}

// "#0.00" without the zeros after the point that add nothing: 47.00 as "47", 10.50 as "10.5".
QString WithoutTrailingZeros(QString text)
{
    if (!text.contains(u'.'))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

} // namespace

const QString Dispatch::Title = QStringLiteral("Invoice Entry");

Dispatch::Totals Dispatch::ComputeTotals() const
{
    __int128 takas = 0, grey = 0, greyAmt = 0, jobAmt = 0;
    for (const Line& l : Lines) {
        takas += Units(l.Takas);
        grey += Units(l.GreyMtrs);
        greyAmt += Units(l.GreyAmt);
        jobAmt += Units(l.JobAmt);
    }
    return { TwoDecimals(takas), TwoDecimals(grey), TwoDecimals(greyAmt), TwoDecimals(jobAmt) };
}

Dispatch::TakaTotals Dispatch::ComputeTakaTotals() const
{
    __int128 grey = 0, finish = 0;
    for (const Taka& t : Takas) {
        grey += Units(t.GreyMtrs);
        finish += Units(t.FinishMtrs);
    }
    return { TwoDecimals(grey), TwoDecimals(finish), int(Takas.size()) };
}

std::optional<int64_t> Dispatch::StoredSerial() const
{
    const QString s = SrNo.trimmed();
    bool ok = false;
    const qlonglong n = s.toLongLong(&ok);
    return ok && !s.isEmpty() ? std::optional<int64_t>(n) : std::nullopt;
}

Money Dispatch::AmountOf(const QString& text)
{
    return Amount(text);
}

bool Dispatch::FitsWhole(const QString& text)
{
    // The digits before the point of the leading number, without its leading zeros.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    while (i < text.size() && text[i] == u'0')
        ++i;
    int digits = 0;
    for (; i < text.size() && text[i].isDigit(); ++i)
        ++digits;
    return digits <= MaxWholeDigits;
}

const QString Dispatch::OverBalance = QStringLiteral("Despatch Pics Cannot Be Greater Than Balance Pics...");

Dispatch::TakaCheck Dispatch::CheckTakaTotals() const
{
    const Totals lines = ComputeTotals();
    const TakaTotals takas = ComputeTakaTotals();
    auto shown = [](const QString& text) { return LeadingNumber(text).ScaledTo(2, Mode::HalfEven); };
    const __int128 lineGrey = shown(lines.GreyMtrs), lineFinish = shown(lines.DespatchMtrs);
    const __int128 takaGrey = shown(takas.GreyMtrs), takaFinish = shown(takas.FinishMtrs);
    if (lineGrey == takaGrey && lineFinish == takaFinish)
        return TakaCheck::Agree;
    if (lineGrey > takaGrey && lineFinish == takaFinish)
        return TakaCheck::GreyShort;
    if (lineGrey == takaGrey && lineFinish > takaFinish)
        return TakaCheck::FinishShort;
    return TakaCheck::Differ;
}

Dispatch::LineFigures Dispatch::Figures(
    const QString& finish, const QString& wfinish, const QString& damage, const QString& jobRate)
{
    const __int128 pieces = Units(finish) + Units(wfinish) + Units(damage);
    const QString grey = TwoDecimals(pieces);
    return { grey, WithoutTrailingZeros(grey),
        LeadingNumber(finish).Times(LeadingNumber(jobRate)).ToFixed(2, Mode::HalfAwayFromZero) };
}

QString Dispatch::PiecesText(double pieces)
{
    return WithoutTrailingZeros(Rounding::FormatFixed(pieces, 2));
}

std::optional<QString> Dispatch::ItemJobRate(
    const Database& db, const QString& itemCode, const QString& jobCode)
{
    const int64_t item = Whole(itemCode), job = Whole(jobCode);
    if (item == 0 || job == 0)
        return std::nullopt;
    Statement st = db.Query(
        QStringLiteral(
            "SELECT SaleRate FROM tbl_DygIIFmt1ItemStyleMaster WHERE ItemCode = ? AND StyleCode = ?"),
        item, job);
    if (!st.Step())
        return std::nullopt;
    return Rounding::FormatFixed(st.GetDouble(QStringLiteral("SaleRate")), 2);
}

QStringList Dispatch::GridMessages(const Database& db) const
{
    // The rounds the lines name, each read once: what it can still give this dispatch, and what
    // this dispatch's lines have taken of it so far.
    struct Round {
        QString LotNo;
        int Palti = 0;
        std::optional<__int128> Available; // nullopt: no such round, nothing to compare
        __int128 Taken = 0;
    };
    std::vector<Round> rounds;
    const std::optional<int64_t> own = StoredSerial();
    // All rounds read from one snapshot, under one read lock rather than one per statement (inside
    // the save's transaction this is only a savepoint).
    Transaction snapshot(db, Transaction::Kind::Deferred);
    auto roundOf = [&](const QString& lotNo, int palti) -> Round& {
        for (Round& r : rounds)
            if (r.Palti == palti && LotRules::SameLotNo(r.LotNo, lotNo))
                return r;
        Round r { lotNo, palti };
        Statement in = db.Query(QStringLiteral("SELECT InMtrs FROM qry_DygIIFmt1BalLotWisePaltiWiseSummary "
                                               "WHERE LotNo = ? AND LotPaltiNo = ? LIMIT 1"),
            lotNo, palti);
        if (in.Step()) {
            const Value taken = own
                ? db.Scalar(QStringLiteral("SELECT sum(GreyMtrs) FROM tbl_DygIIFmt1InvoiceTrn "
                                           "WHERE LotNo = ? AND LotPaltiNo = ? AND SrNo <> ?"),
                    lotNo, palti, *own)
                : db.Scalar(QStringLiteral("SELECT sum(GreyMtrs) FROM tbl_DygIIFmt1InvoiceTrn "
                                           "WHERE LotNo = ? AND LotPaltiNo = ?"),
                    lotNo, palti);
            r.Available = Units(in.GetDouble(QStringLiteral("InMtrs")))
                - (taken.IsNull() ? 0 : Units(taken.ToDouble()));
        }
        rounds.push_back(r);
        return rounds.back();
    };

    QStringList messages;
    int row = 0;
    for (const Line& l : Lines) {
        const QString at = LotRules::RowNoText + QString::number(++row);
        const QString lotNo = l.LotNo.trimmed();
        if (lotNo.isEmpty())
            messages << QStringLiteral("Lot No. Not Entered...") + at;
        if (l.ItemName.trimmed().isEmpty())
            messages << QStringLiteral("Item Not Entered...") + at;
        if (l.JobName.trimmed().isEmpty())
            messages << QStringLiteral("Style Not Entered...") + at;
        if (l.Over.trimmed().isEmpty())
            messages << QStringLiteral("Lot Over Not Entered...") + at;
        if (Units(l.FinishPics) == 0)
            messages << QStringLiteral("Despatch Mtrs Not Entered...") + at;
        const int palti = LotRules::PaltiOf(l.LotPaltiNo);
        if (lotNo.isEmpty() || palti == 0)
            continue;
        Round& r = roundOf(lotNo, palti);
        r.Taken += Units(l.FinishPics) + Units(l.WFinishPics) + Units(l.DamagePics);
        if (r.Available && r.Taken > *r.Available)
            messages << OverBalance + at;
    }
    snapshot.Commit();
    return messages;
}

QStringList Dispatch::HeaderMessages(const Database& db) const
{
    const CompanyContext& company = State().Company;
    QStringList messages;
    if (!InvoiceDate.isValid() || InvoiceDate < company.CompanyFromDate
        || InvoiceDate > company.CompanyToDate)
        messages << QStringLiteral("Date (Challan) Out Of Range...");
    // A number that is only the firm's prefix cannot be told from the firm's next one.
    const QString number = ChallanNo.trimmed();
    bool numbered = !number.isEmpty();
    if (numbered && FitsWhole(FirmCode) && Whole(FirmCode) != 0) {
        const QString prefix
            = db.Scalar(QStringLiteral("SELECT Firmcode FROM tbl_FirmMaster WHERE Code = ?"), Whole(FirmCode))
                  .ToText()
                  .trimmed();
        numbered = prefix.isEmpty() || number.compare(prefix, Qt::CaseInsensitive) != 0;
    }
    if (!numbered)
        messages << QStringLiteral("Challan No. Not Entered...");
    if (FirmName.trimmed().isEmpty())
        messages << QStringLiteral("Firm Name Not Entered...");
    if (numbered) {
        // Stored numbers are trimmed; the typed one is compared trimmed too.
        const std::optional<int64_t> own = StoredSerial();
        const bool taken = own
            ? !db.Scalar(QStringLiteral(
                             "SELECT 1 FROM tbl_DygIIFmt1InvoiceMan WHERE ChallanNo = ? AND SrNo <> ?"),
                     number, *own)
                   .IsNull()
            : !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_DygIIFmt1InvoiceMan WHERE ChallanNo = ?"), number)
                   .IsNull();
        if (taken)
            messages << QStringLiteral("This Challan No. Already Exists...");
    }
    if (PartyName.trimmed().isEmpty())
        messages << QStringLiteral("Party Not Entered...");
    if (Lines.empty() || Lines.front().ItemName.trimmed().isEmpty())
        messages << QStringLiteral("Transactions Not Entered...");
    const QString tooLong = QStringLiteral(" Cannot Have More Than %1 Digits...").arg(MaxWholeDigits);
    if (!FitsWhole(FirmCode))
        messages << QStringLiteral("Firm Code") + tooLong;
    if (!FitsWhole(PartyCode))
        messages << QStringLiteral("Party Code") + tooLong;
    if (!FitsWhole(TripNo))
        messages << QStringLiteral("Trip No.") + tooLong;
    return messages;
}

QStringList Dispatch::CheckRules(const Database& db) const
{
    const QStringList grid = GridMessages(db);
    return grid.isEmpty() ? HeaderMessages(db) : grid;
}

QString Dispatch::ProposedChallanNo(const Database& db) const
{
    if (StoredSerial() || !FitsWhole(FirmCode) || Whole(FirmCode) == 0)
        return ChallanNo;
    const QString prefix = ChallanNo.trimmed();
    Statement st = db.Query(QStringLiteral("SELECT ChallanNo FROM tbl_DygIIFmt1InvoiceMan WHERE Firmcode = ? "
                                           "ORDER BY SrNo DESC LIMIT 1"),
        Whole(FirmCode));
    if (!st.Step())
        return {};
    return prefix + DocumentNumbers::Next(st.GetText(QStringLiteral("ChallanNo")).mid(prefix.size()));
}

int64_t Dispatch::WriteNew(const Database& db)
{
    const int64_t serial
        = db.Scalar(QStringLiteral("SELECT coalesce(max(SrNo), 0) + 1 FROM tbl_DygIIFmt1InvoiceMan")).ToInt();
    WriteRows(db, serial, Value());
    SrNo = QString::number(serial);
    return serial;
}

void Dispatch::WriteUpdate(const Database& db, int64_t srNo) const
{
    // The bill made from the dispatch is recorded by the bill's making, not by the entry.
    const Value billDetails
        = db.Scalar(QStringLiteral("SELECT BillDetails FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = ?"), srNo);
    WriteDelete(db, srNo);
    WriteRows(db, srNo, billDetails);
}

void Dispatch::WriteRows(const Database& db, int64_t srNo, const Value& billDetails) const
{
    const Totals totals = ComputeTotals();
    const QString challanNo = ChallanNo.trimmed();
    db.Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, "
                              "PartyCode, TripNo, PmtRecd, Remarks, TotalDespatchMtrs, TotalGreyMtrs, "
                              "TotalGreyAmt, TotalJobAmt, Firmcode, BillDetails) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        srNo, challanNo, InvoiceNo.trimmed(), InvoiceDate, Whole(PartyCode), Whole(TripNo),
        PmtRecd ? QStringLiteral("YES") : QStringLiteral("NO"), Remarks.trimmed(),
        Number(totals.DespatchMtrs), Number(totals.GreyMtrs), Amount(totals.GreyAmt), Amount(totals.JobAmt),
        Whole(FirmCode), billDetails);

    Statement line = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, "
        "LotOver, DespatchMtrs, WFinishMtrs, DamageMtrs, TakaDetails, GreyMtrs, GreyRate, "
        "GreyAmount, JobAmount, Takas, LotPaltiNo, TakaDetailsForPrint, Remarks) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int row = 0;
    for (const Line& l : Lines) {
        line.BindAll(srNo, ++row, l.LotNo.trimmed(), Whole(l.ItemCode), Whole(l.JobCode), Number(l.JobRate),
            l.Over.trimmed(), Number(l.FinishPics), Number(l.WFinishPics), Number(l.DamagePics),
            l.TakaDetails.trimmed(), Number(l.GreyMtrs), Number(l.GreyRate), Amount(l.GreyAmt),
            Amount(l.JobAmt), Number(l.Takas), Whole(l.LotPaltiNo), l.TakaDetailsForPrint.trimmed(),
            l.Remarks.trimmed());
        line.Exec();
        line.Reset();
    }

    // Every dispatch keeps at least one taka row; each names the first line's lot.
    const QString lotNo = Lines.empty() ? QString() : Lines.front().LotNo.trimmed();
    std::vector<Taka> takas = Takas;
    if (takas.empty())
        takas.push_back({});
    Statement taka
        = db.Prepare(QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceTrnTakaDet (GreyMtrs, SrNo, "
                                    "RowNo, SendMtrs, LotNo, ChallanNo) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const Taka& t : takas) {
        taka.BindAll(Number(t.GreyMtrs), srNo, Whole(t.RowNo), Number(t.FinishMtrs), lotNo, challanNo);
        taka.Exec();
        taka.Reset();
    }
}

void Dispatch::WriteDelete(const Database& db, int64_t srNo)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = ?"), srNo);
    db.Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceTrn WHERE SrNo = ?"), srNo);
    db.Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceTrnTakaDet WHERE SrNo = ?"), srNo);
}

std::optional<Dispatch> Dispatch::Load(const Database& db, int64_t srNo)
{
    Statement head = db.Query(QStringLiteral("SELECT m.*, a.Name AS PartyName, f.Name AS FirmName "
                                             "FROM tbl_DygIIFmt1InvoiceMan AS m "
                                             "LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode "
                                             "LEFT JOIN tbl_FirmMaster AS f ON f.Code = m.Firmcode "
                                             "WHERE m.SrNo = ?"),
        srNo);
    if (!head.Step())
        return std::nullopt;
    auto text = [&](const char* column) {
        const QString name = QString::fromLatin1(column);
        return head.IsNull(name) ? QString() : head.GetText(name);
    };
    Dispatch d;
    d.SrNo = QString::number(srNo);
    d.ChallanNo = text("ChallanNo");
    d.InvoiceNo = text("InvoiceNo");
    d.InvoiceDate = head.GetDate(QStringLiteral("InvoiceDate"));
    d.PartyCode = text("PartyCode");
    d.PartyName = text("PartyName");
    d.FirmCode = text("Firmcode");
    d.FirmName = text("FirmName");
    d.TripNo = text("TripNo");
    d.PmtRecd = text("PmtRecd").compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0;
    d.Remarks = text("Remarks");
    d.BillDetails = text("BillDetails");

    // Every stored line is shown, also one whose item or job type is gone, so that an update
    // never drops it.
    Statement st = db.Query(QStringLiteral("SELECT t.*, i.Name AS ItemName, s.Name AS JobName "
                                           "FROM tbl_DygIIFmt1InvoiceTrn AS t "
                                           "LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode "
                                           "LEFT JOIN tbl_DygIIFmt1StyleMaster AS s ON s.Code = t.StyleCode "
                                           "WHERE t.SrNo = ? ORDER BY t.RowNo, t.rowid"),
        srNo);
    auto fixed = [&](const char* column, int decimals) {
        return Rounding::FormatFixed(st.GetDouble(QString::fromLatin1(column)), decimals);
    };
    auto plain = [&](const char* column) {
        const QString name = QString::fromLatin1(column);
        return st.IsNull(name) ? QString() : st.GetText(name);
    };
    while (st.Step()) {
        Line l;
        l.LotNo = plain("LotNo");
        l.ItemCode = plain("ItemCode");
        l.ItemName = plain("ItemName");
        l.JobCode = plain("StyleCode");
        l.JobName = plain("JobName");
        l.JobRate = fixed("JobRate", 2);
        l.Over = plain("LotOver");
        l.FinishPics = fixed("DespatchMtrs", 2);
        l.WFinishPics = fixed("WFinishMtrs", 2);
        l.DamagePics = fixed("DamageMtrs", 2);
        l.TakaDetails = plain("TakaDetails");
        l.GreyMtrs = fixed("GreyMtrs", 2);
        l.GreyRate = fixed("GreyRate", 2);
        l.GreyAmt = st.GetMoney(QStringLiteral("GreyAmount")).Format(2);
        l.JobAmt = st.GetMoney(QStringLiteral("JobAmount")).Format(2);
        l.Takas = PiecesText(st.GetDouble(QStringLiteral("Takas")));
        l.LotPaltiNo = fixed("LotPaltiNo", 0);
        l.TakaDetailsForPrint = plain("TakaDetailsForPrint");
        l.Remarks = plain("Remarks");
        d.Lines.push_back(l);
    }

    Statement tk = db.Query(QStringLiteral("SELECT GreyMtrs, SendMtrs, RowNo, ChallanNo "
                                           "FROM tbl_DygIIFmt1InvoiceTrnTakaDet WHERE SrNo = ? "
                                           "ORDER BY RowNo, rowid"),
        srNo);
    while (tk.Step())
        d.Takas.push_back({ Rounding::FormatFixed(tk.GetDouble(QStringLiteral("GreyMtrs")), 2),
            Rounding::FormatFixed(tk.GetDouble(QStringLiteral("SendMtrs")), 2),
            tk.IsNull(QStringLiteral("RowNo")) ? QString() : tk.GetText(QStringLiteral("RowNo")),
            tk.IsNull(QStringLiteral("ChallanNo")) ? QString() : tk.GetText(QStringLiteral("ChallanNo")) });
    if (d.Takas.empty())
        d.Takas.push_back({});
    return d;
}

void Dispatch::ComingFromMonthEnd(const Database& db)
{
    // What loading and updating each dispatch would write, done for all of them at once: a large
    // register holds tens of thousands of dispatches and a million taka rows. Only rows whose
    // values change are written.
    db.Execute(QStringLiteral(
        "UPDATE tbl_DygIIFmt1InvoiceTrn SET RowNo = n.RowNo "
        "FROM (SELECT rowid AS Id, row_number() OVER (PARTITION BY SrNo ORDER BY RowNo, rowid) AS RowNo "
        "FROM tbl_DygIIFmt1InvoiceTrn) AS n "
        "WHERE n.Id = tbl_DygIIFmt1InvoiceTrn.rowid AND tbl_DygIIFmt1InvoiceTrn.RowNo IS NOT n.RowNo"));
    db.Execute(QStringLiteral(
        "UPDATE tbl_DygIIFmt1InvoiceMan SET TotalDespatchMtrs = q.SrNoWiseTotDespMtrs, "
        "TotalGreyMtrs = q.SrNoWiseGreyMtrs, TotalGreyAmt = q.SrNoWiseGreyAmt, TotalJobAmt = "
        "q.SrNoWiseJobAmt "
        "FROM qry_DygIIFmt1InvoiceTrnSrNoWiseTotal AS q WHERE q.SrNo = tbl_DygIIFmt1InvoiceMan.SrNo "
        "AND (TotalDespatchMtrs IS NOT q.SrNoWiseTotDespMtrs OR TotalGreyMtrs IS NOT q.SrNoWiseGreyMtrs "
        "OR TotalGreyAmt IS NOT q.SrNoWiseGreyAmt OR TotalJobAmt IS NOT q.SrNoWiseJobAmt)"));
    db.Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceTrnTakaDet SET LotNo = f.LotNo "
                              "FROM (SELECT SrNo, trim(coalesce(LotNo, '')) AS LotNo FROM "
                              "tbl_DygIIFmt1InvoiceTrn WHERE RowNo = 1) AS f "
                              "WHERE f.SrNo = tbl_DygIIFmt1InvoiceTrnTakaDet.SrNo "
                              "AND tbl_DygIIFmt1InvoiceTrnTakaDet.LotNo IS NOT f.LotNo"));
}

std::vector<Value> Dispatch::Serials(const Database& db)
{
    std::vector<Value> out;
    Statement st = db.Query(QStringLiteral("SELECT SrNo FROM tbl_DygIIFmt1InvoiceMan ORDER BY SrNo"));
    while (st.Step())
        out.push_back(st.Column(0));
    return out;
}

bool Dispatch::Exists(const Database& db, int64_t srNo)
{
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = ?"), srNo).IsNull();
}
