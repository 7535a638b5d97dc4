#include "lotregister/LotInChallan.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "lotregister/LotRules.h"
#include "platform/Money.h"
#include "platform/Rounding.h"

#include <QHash>

namespace {

using Rounding::Decimal;
using Rounding::Mode;

// Quantities are summed as whole ten-thousandths, so that totals are exact.
__int128 Units(const QString& text)
{
    return LeadingNumber(text).ScaledTo(4, Mode::HalfEven);
}

Decimal FromUnits(__int128 units)
{
    Decimal d;
    d.Negative = units < 0;
    d.Digits = units < 0 ? -units : units;
    d.Exponent = -4;
    return d;
}

// The shortest text of an exact value: "22.5", "12", "-0.25".
QString Plain(const Decimal& d)
{
    QString text = d.ToFixed(4, Mode::HalfEven);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

double Number(const QString& text)
{
    return LeadingNumber(text).ToDouble();
}

Money Amount(const QString& text)
{
    return Money::FromUnits(int64_t(Units(text)));
}

QString RoundKey(const QString& lotNo, int64_t palti)
{
    return lotNo.trimmed().toLower() + u'\x1f' + QString::number(palti);
}

} // namespace

const QString LotInChallan::Title = QStringLiteral("Lot Register (In-Coming) Entry");

LotInChallan::Totals LotInChallan::ComputeTotals() const
{
    __int128 cut = 0, pics = 0, amount = 0;
    for (const Line& l : Lines) {
        cut += Units(l.Cut);
        pics += Units(l.Pics);
        amount += Units(l.Amount);
    }
    return { Plain(FromUnits(cut)), FromUnits(pics).ToFixed(2, Mode::HalfAwayFromZero),
        FromUnits(amount).ToFixed(2, Mode::HalfAwayFromZero) };
}

QString LotInChallan::LineAmount(const QString& pics, const QString& rate)
{
    const Decimal p = LeadingNumber(pics), r = LeadingNumber(rate);
    constexpr __int128 Limit = __int128(1000000000000000000LL);
    if (p.Digits < Limit && r.Digits < Limit) {
        Decimal product;
        product.Negative = p.Negative != r.Negative;
        product.Digits = p.Digits * r.Digits;
        product.Exponent = p.Exponent + r.Exponent;
        return product.ToFixed(2, Mode::HalfAwayFromZero);
    }
    return Rounding::FormatFixed(p.ToDouble() * r.ToDouble(), 2);
}

std::optional<int64_t> LotInChallan::StoredSerial() const
{
    const QString s = SrNo.trimmed();
    bool ok = false;
    const qlonglong n = s.toLongLong(&ok);
    return ok && !s.isEmpty() ? std::optional<int64_t>(n) : std::nullopt;
}

QStringList LotInChallan::GridMessages(const Database& db) const
{
    const LotRules rules(db);
    std::vector<LotRules::Line> lots;
    for (const Line& l : Lines)
        lots.push_back({ l.LotNo, l.LotPaltiNo });
    const std::optional<int64_t> serial = StoredSerial();
    QStringList messages;
    for (int row = 1; row <= int(Lines.size()); ++row) {
        const Line& l = Lines[size_t(row - 1)];
        const QString at = LotRules::RowNoText + QString::number(row);
        if (l.ItemName.trimmed().isEmpty())
            messages << QStringLiteral("Item Not Entered...") + at;
        if (l.LotNo.trimmed().isEmpty())
            messages << QStringLiteral("Lot No. Not Entered...") + at;
        if (LeadingNumber(l.Pics).IsZero())
            messages << QStringLiteral("Pics Not Entered...") + at;
        messages << rules.LineRules(lots, row, serial);
    }
    // A stored challan keeps every round a dispatch names on a line of its own lot and palti
    // (a dispatch saved at another workstation since this challan was loaded).
    if (serial)
        for (const auto& [lot, palti] : rules.DispatchedRoundsOf(*serial)) {
            const bool kept
                = std::any_of(Lines.begin(), Lines.end(), [&, &lot = lot, palti = palti](const Line& l) {
                      return LotRules::SameLotNo(l.LotNo, lot) && LotRules::PaltiOf(l.LotPaltiNo) == palti;
                  });
            if (!kept) {
                messages << LotRules::CannotChange;
                break;
            }
        }
    return messages;
}

QStringList LotInChallan::HeaderMessages() const
{
    QStringList messages;
    if (PartyName.trimmed().isEmpty())
        messages << QStringLiteral("Party Not Entered...");
    if (Lines.empty() || Lines.front().ItemName.trimmed().isEmpty())
        messages << QStringLiteral("Transactions Not Entered...");
    return messages;
}

QStringList LotInChallan::CheckRules(const Database& db) const
{
    const QStringList grid = GridMessages(db);
    return grid.isEmpty() ? HeaderMessages() : grid;
}

int64_t LotInChallan::WriteNew(const Database& db)
{
    const int64_t serial
        = db.Scalar(QStringLiteral("SELECT coalesce(max(SrNo), 0) + 1 FROM tbl_DygIIFmt1LotRegInMan"))
              .ToInt();
    WriteRows(db, serial, {});
    SrNo = QString::number(serial);
    return serial;
}

void LotInChallan::WriteUpdate(const Database& db, int64_t srNo) const
{
    // Width belongs to the round (the year end writes it); the lines are written anew.
    QHash<QString, Value> widths;
    {
        Statement st
            = db.Query(QStringLiteral("SELECT LotNo, LotPaltiNo, Width FROM tbl_DygIIFmt1LotRegInTrn "
                                      "WHERE SrNo = ? AND Width IS NOT NULL"),
                srNo);
        while (st.Step())
            widths.insert(
                RoundKey(st.GetText(QStringLiteral("LotNo")), st.GetInt(QStringLiteral("LotPaltiNo"))),
                st.Column(QStringLiteral("Width")));
    }
    WriteDelete(db, srNo);
    WriteRows(db, srNo, widths);
}

void LotInChallan::WriteRows(const Database& db, int64_t srNo, const QHash<QString, Value>& widths) const
{
    const Totals totals = ComputeTotals();
    db.Execute(
        QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode, "
                       "Remarks, TotalTakas, TotalMtrs, TotalAmt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        srNo, ChallanNo.trimmed(), ChallanDate, int64_t(Number(PartyCode)), Remarks.trimmed(),
        Number(totals.Cut), Number(totals.Pics), Amount(totals.Amount));
    Statement line = db.Prepare(
        QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, "
                       "Mtrs, DesignNo, Rate, "
                       "Amount, LotPaltiNo, Remarks, Width) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int row = 0;
    for (const Line& l : Lines) {
        const int64_t palti = int64_t(Number(l.LotPaltiNo));
        line.BindAll(srNo, ++row, int64_t(Number(l.ItemCode)), l.LotNo.trimmed(), Number(l.Cut),
            Number(l.Pics), Number(l.Pics), l.DesignNo.trimmed(), Number(l.Rate), Amount(l.Amount), palti,
            l.Remarks.trimmed(), widths.value(RoundKey(l.LotNo, palti)));
        line.Exec();
        line.Reset();
    }
}

void LotInChallan::WriteDelete(const Database& db, int64_t srNo)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1LotRegInMan WHERE SrNo = ?"), srNo);
    db.Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1LotRegInTrn WHERE SrNo = ?"), srNo);
}

QString LotInChallan::DeleteGuard(const Database& db, int64_t srNo)
{
    return LotRules(db).ChallanDeleteGuard(srNo);
}

std::optional<LotInChallan> LotInChallan::Load(const Database& db, int64_t srNo)
{
    Statement head
        = db.Query(QStringLiteral("SELECT m.*, a.Name AS PartyName FROM tbl_DygIIFmt1LotRegInMan AS m "
                                  "LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode "
                                  "WHERE m.SrNo = ?"),
            srNo);
    if (!head.Step())
        return std::nullopt;
    LotInChallan c;
    c.SrNo = QString::number(srNo);
    c.ChallanNo = head.GetText(QStringLiteral("ChallanNo"));
    c.ChallanDate = head.GetDate(QStringLiteral("ChallanDate"));
    c.PartyCode
        = head.IsNull(QStringLiteral("PartyCode")) ? QString() : head.GetText(QStringLiteral("PartyCode"));
    c.PartyName = head.GetText(QStringLiteral("PartyName"));
    c.Remarks = head.GetText(QStringLiteral("Remarks"));
    Statement st
        = db.Query(QStringLiteral("SELECT t.*, i.Name AS ItemName FROM tbl_DygIIFmt1LotRegInTrn AS t "
                                  "LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode "
                                  "WHERE t.SrNo = ? ORDER BY t.RowNo"),
            srNo);
    auto fixed = [&](const char* column, int decimals) {
        return Rounding::FormatFixed(st.GetDouble(QString::fromLatin1(column)), decimals);
    };
    while (st.Step()) {
        Line l;
        l.ItemCode = st.GetText(QStringLiteral("ItemCode"));
        l.ItemName = st.GetText(QStringLiteral("ItemName"));
        l.LotNo = st.GetText(QStringLiteral("LotNo"));
        l.Cut = fixed("Cut", 2);
        l.Pics = fixed("Mtrs", 2);
        l.DesignNo = st.GetText(QStringLiteral("DesignNo"));
        l.Rate = fixed("Rate", 2);
        l.Amount = st.GetMoney(QStringLiteral("Amount")).Format(2);
        l.LotPaltiNo = fixed("LotPaltiNo", 0);
        l.Remarks = st.GetText(QStringLiteral("Remarks"));
        c.Lines.push_back(l);
    }
    return c;
}

std::vector<Value> LotInChallan::Serials(const Database& db)
{
    std::vector<Value> out;
    Statement st = db.Query(QStringLiteral("SELECT SrNo FROM tbl_DygIIFmt1LotRegInMan ORDER BY SrNo"));
    while (st.Step())
        out.push_back(st.Column(0));
    return out;
}

bool LotInChallan::Exists(const Database& db, int64_t srNo)
{
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_DygIIFmt1LotRegInMan WHERE SrNo = ?"), srNo).IsNull();
}

QString LotInChallan::ProposedLotNo(const Database& db)
{
    Statement st = db.Query(
        QStringLiteral("SELECT LotNo FROM tbl_DygIIFmt1LotRegInTrn ORDER BY SrNo DESC, RowNo DESC LIMIT 1"));
    if (!st.Step())
        return {};
    return NextLotNo(st.GetText(QStringLiteral("LotNo")));
}

QString LotInChallan::NextLotNo(const QString& lotNo)
{
    return DocumentNumbers::Next(lotNo);
}
