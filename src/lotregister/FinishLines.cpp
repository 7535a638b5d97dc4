/*
 * Holds a document's head, lines and taka rows as texts and does the arithmetic, checks and
 * database work on them. Calculations turn the texts into whole ten-thousandths through Units, add
 * those as integers and round only when the result becomes text again. Head and line messages are
 * gathered as lists without stopping at the first. Saving a new document draws a serial inside the
 * store's save and hands the row writing to a callback, while loading replaces the fields with
 * stored values formatted back to text. The line and taka rows are tied to their head by SrNo.
 */
#include "lotregister/FinishLines.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/ProgramState.h"
#include "lotregister/LotRules.h"
#include "platform/Rounding.h"

#include <algorithm>

namespace {

using Rounding::Decimal;
using Rounding::Mode;

// "#0.00" without the zeros after the point that add nothing: 47.00 as "47", 10.50 as "10.5".
QString WithoutTrailingZeros(QString text)
{
    // Whole numbers leave here, since the loop below would otherwise turn "100" into "1".
    if (!text.contains(u'.'))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A small negative rounded to "-0.00" has been cut down to "-0" by now; the sign is dropped
    // with it.
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

} // namespace

QString FinishLines::TwoDecimals(__int128 units)
{
    // Decimal takes the sign and the magnitude apart, and the exponent -4 undoes the scaling of
    // Units: 12350 units are 1.2350 and come out as "1.24", as ties go away from zero.
    return Decimal { units < 0, units < 0 ? -units : units, -4 }.ToFixed(2, Mode::HalfAwayFromZero);
}

// Unlike TwoDecimals this does no rounding, so an amount keeps all four places that Units gave it.
QString FinishLines::ExactText(__int128 units)
{
    return PlainNumber(Decimal { units < 0, units < 0 ? -units : units, -4 });
}

// One unit is a ten-thousandth: "12.5" becomes 125000. Digits beyond the fourth place are rounded
// with ties to even, so "0.00005" becomes 0 and "0.00015" becomes 2.
__int128 FinishLines::Units(const QString& text)
{
    return LeadingNumber(text).ScaledTo(4, Mode::HalfEven);
}

// Uses the same scale and tie rule as the text overload, so results of the two can be added and
// compared.
__int128 FinishLines::Units(double value)
{
    return Decimal::FromDouble(value).ScaledTo(4, Mode::HalfEven);
}

// Rounds the sums, not the lines: three lines of 0.004 give 120 units and show "0.01", where
// rounding each first would give 0.00. The first figure, DespatchMtrs, adds up the lines' Takas
// and not their FinishPics.
FinishLines::Totals FinishLines::ComputeTotals() const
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

// Quantities are taken as shown, with two places, but the amounts are summed exactly. Two amounts
// of 0.0025 show as "0.01" in ComputeTotals, yet 0.005 goes to the header, in step with the lines.
FinishLines::Totals FinishLines::StoredTotals() const
{
    // Each amount is stored to four places (as Units reads it): the header keeps their sum.
    __int128 greyAmt = 0, jobAmt = 0;
    for (const Line& l : Lines) {
        greyAmt += Units(l.GreyAmt);
        jobAmt += Units(l.JobAmt);
    }
    const Totals shown = ComputeTotals();
    return { shown.DespatchMtrs, shown.GreyMtrs, ExactText(greyAmt), ExactText(jobAmt) };
}

// The count is the number of rows, blank ones included, so a document loaded by ReadLines counts
// at least 1.
FinishLines::TakaTotals FinishLines::ComputeTakaTotals() const
{
    __int128 grey = 0, finish = 0;
    for (const Taka& t : Takas) {
        grey += Units(t.GreyMtrs);
        finish += Units(t.FinishMtrs);
    }
    return { TwoDecimals(grey), TwoDecimals(finish), int(Takas.size()) };
}

// Names a shortage only when it is the sole difference. With lines of 100 grey and 90 finish,
// takas of 95 and 90 give GreyShort and takas of 100 and 80 give FinishShort. Takas above the
// lines, or both figures off, give Differ.
FinishLines::TakaCheck FinishLines::CheckTakaTotals() const
{
    const Totals lines = ComputeTotals();
    const TakaTotals takas = ComputeTakaTotals();
    // Compares what the user sees: the totals already have two places, so reading them as
    // hundredths loses nothing, and differences that vanish in rounding don't count.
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

// The grey figure adds all three kinds of pieces, but the amount is finish times rate alone.
// Finish 10, wfinish 2, damage 0.5 and rate 3.25 give "12.50", the same as "12.5", and an amount
// of "32.50". The factors are multiplied as read, not brought to four places first.
FinishLines::LineFigures FinishLines::Figures(
    const QString& finish, const QString& wfinish, const QString& damage, const QString& jobRate)
{
    const __int128 pieces = Units(finish) + Units(wfinish) + Units(damage);
    const QString grey = TwoDecimals(pieces);
    return { grey, WithoutTrailingZeros(grey),
        LeadingNumber(finish).Times(LeadingNumber(jobRate)).ToFixed(2, Mode::HalfAwayFromZero) };
}

QString FinishLines::PiecesText(double pieces)
{
    return PlainNumber(Decimal::FromDouble(pieces));
}

// An empty result means there is no rate to propose, because a code reads as 0 or the pair has no
// row. A stored rate of 0 is still an answer and comes back as "0.00".
std::optional<QString> FinishLines::ItemJobRate(
    const Database& db, const QString& itemCode, const QString& jobCode)
{
    const int64_t item = LeadingWhole(itemCode), job = LeadingWhole(jobCode);
    if (item == 0 || job == 0)
        return std::nullopt;
    Statement st = db.Query(
        QStringLiteral(
            "SELECT SaleRate FROM tbl_DygIIFmt1ItemStyleMaster WHERE ItemCode = ? AND StyleCode = ?"),
        item, job);
    if (!st.Step())
        return std::nullopt;
    return FormatAtLeast(st.GetDouble(QStringLiteral("SaleRate")), 2);
}

// Checks each line on its own and also against the balance of its round, keeping a running sum so
// that lines sharing a round share its balance. With 100 available, lines of 60 and 50 pass row 1
// and name row 2, where the sum reaches 110.
QStringList FinishLines::LineMessages(
    const QString& noFinish, const QString& overBalance, const Available& available) const
{
    struct Round {
        QString LotNo;
        int Palti = 0;
        // In ten-thousandths like Taken, so 100 pieces are 1000000. Without a value the round has
        // no limit to check against.
        std::optional<__int128> Available;
        __int128 Taken = 0;
    };
    std::vector<Round> rounds;
    // Asks for the balance once per round, on its first line. The reference points into the vector
    // and a later call may move its elements, so use it before calling again.
    auto roundOf = [&](const QString& lotNo, int palti) -> Round& {
        for (Round& r : rounds)
            if (r.Palti == palti && LotRules::SameLotNo(r.LotNo, lotNo))
                return r;
        rounds.push_back({ lotNo, palti, available(lotNo, palti) });
        return rounds.back();
    };
    QStringList messages;
    int row = 0;
    bool lineBeyond = false;
    for (const Line& l : Lines) {
        // Counts from 1 in line order, the same numbering WriteLines stores as RowNo.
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
        // Only FinishPics satisfies this; a line with nothing but WFinishPics or DamagePics is
        // still named. Amounts that round to 0 at four places count as none.
        if (Units(l.FinishPics) == 0)
            messages << noFinish + at;
        for (const auto& [what, pieces] : { std::pair { QStringLiteral("FinishPics"), l.FinishPics },
                 { QStringLiteral("WFinishPics"), l.WFinishPics },
                 { QStringLiteral("DamagePics"), l.DamagePics } })
            if (const QString refusal = NegativeRefusal(what, pieces); !refusal.isEmpty())
                messages << refusal + at;
        messages << NegativeRefusals(
            { { QStringLiteral("JobRate"), l.JobRate }, { QStringLiteral("GreyRate"), l.GreyRate },
                { QStringLiteral("GreyAmt"), l.GreyAmt }, { QStringLiteral("JobAmt"), l.JobAmt } },
            at);
        if (!FitsAmount(l.GreyAmt) || !FitsAmount(l.JobAmt)) {
            messages << MoneyRangeError().Message() + at;
            // Remembered so that the check of the totals at the end doesn't report the same excess
            // twice.
            lineBeyond = true;
        }
        // Without a lot number there is no round to charge the pieces to.
        if (lotNo.isEmpty())
            continue;
        Round& r = roundOf(lotNo, LotRules::PaltiOf(l.LotPaltiNo));
        // All three kinds of pieces use up the round. Once it is exceeded, further lines of that
        // round are named too, unless negative pieces bring the sum back.
        r.Taken += Units(l.FinishPics) + Units(l.WFinishPics) + Units(l.DamagePics);
        if (r.Available && r.Taken > *r.Available)
            messages << overBalance + at;
    }
    // Metres of a taka are never below 0 either.
    if (std::any_of(Takas.begin(), Takas.end(), [](const Taka& t) {
            return !NegativeRefusal({}, t.GreyMtrs).isEmpty() || !NegativeRefusal({}, t.FinishMtrs).isEmpty();
        }))
        messages << CannotBeNegative(QStringLiteral("Taka Mtrs"));
    // A line beyond the books has been named; its total says nothing more.
    const Totals totals = StoredTotals();
    // Lines that each fit can still add up to more than an amount may hold, so the sums bound for
    // the header are tested as well.
    if (!lineBeyond && (!FitsAmount(totals.GreyAmt) || !FitsAmount(totals.JobAmt)))
        messages << MoneyRangeError().Message();
    return messages;
}

// Only inserts: rows already stored under this serial are not removed here. Lines are numbered
// afresh by position, whereas taka rows keep the RowNo they carry.
void FinishLines::WriteLines(
    const Database& db, const Tables& where, int64_t srNo, const QString& challanNo) const
{
    Statement line = db.Prepare(QStringLiteral("INSERT INTO ") + where.Lines
        + QStringLiteral(" (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, DespatchMtrs, "
                         "WFinishMtrs, DamageMtrs, TakaDetails, GreyMtrs, GreyRate, GreyAmount, JobAmount, "
                         "Takas, LotPaltiNo, TakaDetailsForPrint, Remarks) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int row = 0;
    for (const Line& l : Lines) {
        // Values are bound by position and must follow the column list above. Some names differ:
        // JobCode goes to StyleCode, FinishPics to DespatchMtrs.
        line.BindAll(srNo, ++row, l.LotNo.trimmed(), LeadingWhole(l.ItemCode), LeadingWhole(l.JobCode),
            LeadingReal(l.JobRate), l.Over.trimmed(), LeadingReal(l.FinishPics), LeadingReal(l.WFinishPics),
            LeadingReal(l.DamagePics), l.TakaDetails.trimmed(), LeadingReal(l.GreyMtrs),
            LeadingReal(l.GreyRate), LeadingAmount(l.GreyAmt), LeadingAmount(l.JobAmt), LeadingReal(l.Takas),
            LeadingWhole(l.LotPaltiNo), l.TakaDetailsForPrint.trimmed(), l.Remarks.trimmed());
        line.Exec();
        line.Reset();
    }

    // Every document keeps at least one taka row; each names the first line's lot.
    const QString lotNo = Lines.empty() ? QString() : Lines.front().LotNo.trimmed();
    // Works on a copy, as the blank row added for an empty list must not change the document
    // itself.
    std::vector<Taka> takas = Takas;
    if (takas.empty())
        takas.push_back({});
    Statement taka = db.Prepare(QStringLiteral("INSERT INTO ") + where.Takas
        + QStringLiteral(" (GreyMtrs, SrNo, RowNo, SendMtrs, LotNo, ChallanNo) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const Taka& t : takas) {
        // The challan number comes from the parameter, not from the taka's own field, so all rows
        // of the document agree.
        taka.BindAll(LeadingReal(t.GreyMtrs), srNo, LeadingWhole(t.RowNo), LeadingReal(t.FinishMtrs), lotNo,
            challanNo);
        taka.Exec();
        taka.Reset();
    }
}

// Replaces whatever lines and takas the object held. The left joins keep a line whose item or
// style is no longer in its master; its name is then empty, which LineMessages reports. Equal row
// numbers fall back on rowid order.
void FinishLines::ReadLines(const Database& db, const Tables& where, int64_t srNo)
{
    Lines.clear();
    Takas.clear();
    Statement st
        = db.Query(QStringLiteral("SELECT t.*, i.Name AS ItemName, s.Name AS JobName FROM ") + where.Lines
                + QStringLiteral(" AS t "
                                 "LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode "
                                 "LEFT JOIN tbl_DygIIFmt1StyleMaster AS s ON s.Code = t.StyleCode "
                                 "WHERE t.SrNo = ? ORDER BY t.RowNo, t.rowid"),
            srNo);
    // A stored figure shows its format's places and every further digit it has: loaded and
    // updated unchanged, the document stores what it held.
    auto fixed = [&](const char* column, int decimals) {
        return FormatAtLeast(st.GetDouble(QString::fromLatin1(column)), decimals);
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
        // Amounts are read as money and not as doubles, the counterpart of LeadingAmount in
        // WriteLines.
        l.GreyAmt = FormatAtLeast(st.GetMoney(QStringLiteral("GreyAmount")), 2);
        l.JobAmt = FormatAtLeast(st.GetMoney(QStringLiteral("JobAmount")), 2);
        l.Takas = PiecesText(st.GetDouble(QStringLiteral("Takas")));
        l.LotPaltiNo = fixed("LotPaltiNo", 0);
        l.TakaDetailsForPrint = plain("TakaDetailsForPrint");
        l.Remarks = plain("Remarks");
        Lines.push_back(l);
    }

    Statement tk = db.Query(QStringLiteral("SELECT GreyMtrs, SendMtrs, RowNo, ChallanNo FROM ") + where.Takas
            + QStringLiteral(" WHERE SrNo = ? ORDER BY RowNo, rowid"),
        srNo);
    // The braces fill Taka by position: grey metres, finish metres, row number, challan number.
    // Reordering its fields would silently mix up these texts.
    while (tk.Step())
        Takas.push_back({ FormatAtLeast(tk.GetDouble(QStringLiteral("GreyMtrs")), 2),
            FormatAtLeast(tk.GetDouble(QStringLiteral("SendMtrs")), 2),
            tk.IsNull(QStringLiteral("RowNo")) ? QString() : tk.GetText(QStringLiteral("RowNo")),
            tk.IsNull(QStringLiteral("ChallanNo")) ? QString() : tk.GetText(QStringLiteral("ChallanNo")) });
    // Gives the same single blank row that WriteLines stores for an empty list.
    if (Takas.empty())
        Takas.push_back({});
}

// All three tables are keyed by SrNo; the bill columns belong to the head alone.
DocumentStore FinishLines::Store(const Tables& where, const QStringList& billColumns)
{
    const QStringList serial { QStringLiteral("SrNo") };
    return DocumentStore(
        { { { where.Head, serial, billColumns }, { where.Lines, serial }, { where.Takas, serial } } });
}

// The serial is worked out by a callback during the save. SrNo is set only after SaveNew returns,
// so if it throws, the document keeps the serial it had.
int64_t FinishLines::WriteNewTo(const Database& db, const Tables& where, const DocumentStore& store,
    const std::function<void(const Database&, int64_t)>& rows)
{
    const int64_t serial = store.SaveNew(
        db, [&where](const Database& d) { return NextSerial(d, where); }, { rows }, Stored);
    SrNo = QString::number(serial);
    return serial;
}

// Fills only the head fields and returns the statement still on its row, so the caller can read
// further columns of its own table. If the serial isn't found, the fields stay as they were.
std::optional<Statement> FinishLines::ReadHead(const Database& db, const Tables& where, int64_t srNo)
{
    // The table names are the documents' own, never typed.
    Statement head = db.Query(QStringLiteral("SELECT m.*, a.Name AS PartyName, f.Name AS FirmName "
                                             "FROM %1 AS m "
                                             "LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode "
                                             "LEFT JOIN tbl_FirmMaster AS f ON f.Code = m.Firmcode "
                                             "WHERE m.SrNo = ?")
                                  .arg(where.Head),
        srNo);
    if (!head.Step())
        return std::nullopt;
    SrNo = QString::number(srNo);
    ChallanNo = TextOf(head, "ChallanNo");
    InvoiceNo = TextOf(head, "InvoiceNo");
    InvoiceDate = head.GetDate(QStringLiteral("InvoiceDate"));
    PartyCode = TextOf(head, "PartyCode");
    PartyName = TextOf(head, "PartyName");
    FirmCode = TextOf(head, "Firmcode");
    FirmName = TextOf(head, "FirmName");
    TripNo = TextOf(head, "TripNo");
    // Only the text YES, in any letter case, counts as received; null and everything else read as
    // false.
    PmtRecd = TextOf(head, "PmtRecd").compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0;
    Remarks = TextOf(head, "Remarks");
    return head;
}

QString FinishLines::TextOf(const Statement& row, const char* column)
{
    const QString name = QString::fromLatin1(column);
    return row.IsNull(name) ? QString() : row.GetText(name);
}

std::optional<int64_t> FinishLines::StoredSerial() const
{
    return DocumentNumbers::StoredSerial(SrNo);
}

// The caller decides through numbered whether a challan number was entered, and without one the
// duplicate search is skipped. That search leaves out the document's own row by its serial. For a
// new entry the serial is null, and since IS NOT null holds for every stored serial, all rows are
// compared; with <> none would match.
QStringList FinishLines::HeadMessages(
    const Database& db, const CompanyContext& company, const Tables& where, bool numbered) const
{
    QStringList messages;
    // Both ends of the company's period are allowed dates.
    if (!InvoiceDate.isValid() || InvoiceDate < company.CompanyFromDate
        || InvoiceDate > company.CompanyToDate)
        messages << QStringLiteral("Date (Challan) Out Of Range...");
    if (!numbered)
        messages << QStringLiteral("Challan No. Not Entered...");
    if (FirmName.trimmed().isEmpty())
        messages << QStringLiteral("Firm Name Not Entered...");
    // Stored numbers are trimmed; the typed one is compared trimmed too.
    if (numbered
        && !db.Scalar(QStringLiteral("SELECT 1 FROM ") + where.Head
                      + QStringLiteral(" WHERE ChallanNo = ? AND SrNo IS NOT ?"),
                  ChallanNo.trimmed(), StoredSerial() ? Value(*StoredSerial()) : Value())
                .IsNull())
        messages << QStringLiteral("This Challan No. Already Exists...");
    if (PartyName.trimmed().isEmpty())
        messages << QStringLiteral("Party Not Entered...");
    // Looks at the first line only; LineMessages covers the item of each line.
    if (Lines.empty() || Lines.front().ItemName.trimmed().isEmpty())
        messages << QStringLiteral("Transactions Not Entered...");
    if (!FitsWhole(FirmCode))
        messages << TooManyDigits(QStringLiteral("Firm Code"));
    if (!FitsWhole(PartyCode))
        messages << TooManyDigits(QStringLiteral("Party Code"));
    if (!FitsWhole(TripNo))
        messages << TooManyDigits(QStringLiteral("Trip No."));
    return messages;
}

std::vector<Value> FinishLines::StoredSerials(const Database& db, const Tables& where)
{
    return DocumentNumbers::StoredSerialKeys(db, where.Head);
}

// The query yields 1 for an existing serial and no row otherwise, which Scalar gives back as null.
bool FinishLines::IsStored(const Database& db, const Tables& where, int64_t srNo)
{
    return !db.Scalar(QStringLiteral("SELECT 1 FROM ") + where.Head + QStringLiteral(" WHERE SrNo = ?"), srNo)
                .IsNull();
}

int64_t FinishLines::NextSerial(const Database& db, const Tables& where)
{
    return DocumentNumbers::NextSerial(db, where.Head);
}
