/*
 * Settles a party's bills through one voucher of a cash or bank book. List or ListForStored fills
 * Lines from the outstanding-bill query, and Figures adds due days, interest and the receivable.
 * Tick, TypePercent and TypeAmount then set what each line applies; GridTotals and SettledBills
 * read the selected lines. The static functions store and delete a voucher's settlements, pass
 * cleared marks on, and move bills to another party. Saving and deleting open no transaction of
 * their own, while moving and repairing do.
 */
#include "vouchers/BillSettlement.h"

#include "common/ListedBill.h"

#include "common/ClearedMarks.h"
#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/SavedQueries.h"
#include "platform/Formats.h"
#include "platform/Recordset.h"
#include "vouchers/CashBankVoucher.h"

#include <algorithm>

using Rounding::Decimal;
using Rounding::Mode;

namespace {

// Both the stored BillClear text and the grid's Clear cell; StoredLines looks for the same word
// when reading a voucher back.
const QString Yes = QStringLiteral("Yes");
const QString AdjAmt = QStringLiteral("Adj Amt"); // the heading of the amount a voucher applies
const QString SalesQuery = QStringLiteral("qry_OutStandingSalesBillWiseTotRecAndTotBal");
const QString PurchaseQuery = QStringLiteral("qry_OutStandingGenAndPurchaseBillWiseTotPaidAndTotBal");

// num / den rounded half away from zero (den > 0).
__int128 RoundDiv(__int128 num, __int128 den)
{
    // Works on the magnitude because integer division cuts toward zero, and puts the sign back
    // last. For -5 / 2, 5 / 2 gives 2 with remainder 1; 1 * 2 >= 2 raises it to 3, so the answer
    // is -3.
    const bool negative = num < 0;
    const __int128 n = negative ? -num : num;
    __int128 q = n / den;
    if ((n % den) * 2 >= den)
        ++q;
    return negative ? -q : q;
}

// A figure worked out in 10^-decimals rupees as an amount; beyond the books it throws.
Money SettlementAmount(__int128 value, int decimals)
{
    // Sign and digits are kept apart in a Decimal. A value of 14790 with 2 decimals becomes
    // 147.90.
    Decimal d;
    d.Negative = value < 0;
    d.Digits = value < 0 ? -value : value;
    d.Exponent = -decimals;
    return Money::FromDecimal(d);
}

__int128 Pow10(int n)
{
    // Gives 1 for 0 or a negative n. The largest power that fits a signed 128-bit number is 10^38.
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

bool IsOpening(const QString& type)
{
    // Only the first two letters count, after trimming and in either case, so every type beginning
    // with them is handled as an opening bill.
    return type.trimmed().startsWith(QStringLiteral("Op"), Qt::CaseInsensitive);
}

bool Same(const QString& a, const char* b)
{
    return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Adjusted + earlier - bill amount; a bill amount of 0 has none.
std::optional<Money> DiffOf(const BillSettlement::Line& l)
{
    // Below 0 while the bill is short: 950 adjusted with nothing earlier on a bill of 1000 gives
    // -50. LessPerText has the opposite sign and gives 5.00 for the same line.
    return l.BillAmt.IsZero() ? std::nullopt : std::optional<Money>(l.Adjusted + l.Earlier - l.BillAmt);
}

// LessPer and Diff of a line marked cleared with what it applies.
void MarkCleared(BillSettlement::Line& l)
{
    // Adjusted, Earlier and BillAmt must hold their final values before this call, because LessPer
    // and Diff are worked out once here and do not follow later changes.
    l.Clear = true;
    l.LessPer = BillSettlement::LessPerText(l.Adjusted, l.Earlier, l.BillAmt);
    l.Diff = DiffOf(l);
}

// The edit box's number to two decimals (an empty box reads "0"). A text that is no number, or
// one beyond the books, throws as the amount reader does and the box keeps what was typed.
QString BoxNumber(const QString& boxText)
{
    // Runs first so that its throw comes before anything is reformatted. Its amount is also the
    // answer for a text that Decimal does not read.
    const Money checked = Money::FromTextOrZero(boxText);
    const QString text = boxText.trimmed();
    // Rounds the typed digits themselves instead of the amount read from them: 12.345 becomes
    // 12.35.
    const auto typed = Decimal::FromText(text);
    return typed ? typed->ToFixed(2, Mode::HalfAwayFromZero) : checked.Format(2);
}

} // namespace

// These two texts are a line's state as well as what the last grid column shows: Tick and Remove
// compare against them.
const QString BillSettlement::Unticked = QStringLiteral("q");
const QString BillSettlement::Ticked = QStringLiteral("\u00fe");

// The base class carries the message as UTF-8 for what(), while Message keeps the QString for
// display.
BillSettlement::Refused::Refused(const QString& message)
    : std::runtime_error(message.toStdString())
    , Message(message)
{
}

QString BillSettlement::NegativeAdjustment(size_t row)
{
    // Rows count from 0 in Lines and from 1 in the messages.
    return CannotBeNegative(AdjAmt) + RowNoOf(row + 1);
}

QString BillSettlement::LessPerTooLarge(size_t row)
{
    return QStringLiteral("LessPer Cannot Leave Adj Amt Below 0...") + RowNoOf(row + 1);
}

QStringList BillSettlement::Rules(const Bills& bills)
{
    // An adjustment below 0 would record a receipt that raises the bill's balance.
    QStringList failed;
    for (size_t i = 0; i < bills.size(); ++i)
        failed << NegativeRefusals({ { AdjAmt, bills[i].AdjustedAmt } }, RowNoOf(i + 1));
    return failed;
}

// Only the address of the book is kept, so the book must outlive this object.
BillSettlement::BillSettlement(const CashBankBook& book)
    : book_(&book)
{
}

// Gives the per cent for one day in ten-thousandths: 18 a year is 180000 / 365 = 493.15, kept as
// 493, which is 0.0493 per cent a day. Interest expects this unit.
int64_t BillSettlement::DailyRate(double yearlyRate)
{
    // rate x 10000 / 365, on the rate's decimal form.
    const Decimal r = Decimal::FromDouble(yearlyRate);
    __int128 num = r.Digits;
    __int128 den = 365;
    // Folds the factor 10000 into the decimal exponent to stay in whole numbers. A rate of 18.5
    // held as 185 x 10^-1 has shift 3, so 185000 / 365 = 506.8 gives 507. A negative shift
    // enlarges the divisor instead.
    const int shift = r.Exponent + 4;
    if (shift >= 0)
        num *= Pow10(shift);
    else
        den *= Pow10(-shift);
    const __int128 units = RoundDiv(num, den);
    return int64_t(r.Negative ? -units : units);
}

// Negative when the voucher is dated before the due date, which makes the interest negative and
// lowers the receivable. A missing date counts as 0 days and so bears no interest.
int BillSettlement::DueDays(const QDate& dueDate, const QDate& voucherDate)
{
    if (!dueDate.isValid() || !voucherDate.isValid())
        return 0;
    return int(dueDate.daysTo(voucherDate));
}

// A balance of 10000 is 100000000 units; at a daily rate of 493 over 30 days the division gives
// 14790 paise, or 147.90. It is rounded once, after multiplying by the days, so daily rounding
// errors do not add up.
Money BillSettlement::Interest(Money balance, int64_t dailyRate, int days)
{
    // balance (ten-thousandths) x rate (ten-thousandths of a per cent) / 100 x days, in paise.
    const __int128 paise = RoundDiv(__int128(balance.Units()) * dailyRate * days, __int128(100000000));
    return SettlementAmount(paise, 2);
}

// Whole rupees: 10000 with 147.90 interest becomes 10148.
Money BillSettlement::Receivable(Money balance, Money interest)
{
    return (balance + interest).Rounded(0, Mode::HalfAwayFromZero);
}

// The share of the bill still uncovered. For a bill of 1000 with 750 adjusted and 200 earlier, 50
// / 1000 gives 500 hundredths, shown as 5.00. It is negative when more than the bill has been
// applied, and empty for a bill of 0, which would divide by zero.
QString BillSettlement::LessPerText(Money adjusted, Money earlier, Money billAmt)
{
    if (billAmt.IsZero())
        return {};
    // (bill - adjusted - earlier) / bill x 100, in hundredths of a per cent.
    __int128 num = __int128((billAmt - adjusted - earlier).Units()) * 10000;
    __int128 den = billAmt.Units();
    // RoundDiv needs a divisor above 0, so a negative bill amount passes its sign to the
    // numerator.
    if (den < 0)
        num = -num, den = -den;
    const __int128 hundredths = RoundDiv(num, den);
    Decimal percent;
    percent.Negative = hundredths < 0;
    percent.Digits = hundredths < 0 ? -hundredths : hundredths;
    percent.Exponent = -2;
    return percent.ToFixed(2, Mode::HalfAwayFromZero);
}

// The reverse of LessPerText: what must still be applied so that the bill ends the given per cent
// short. A bill of 1000 at 5 with 200 received earlier gives 950 - 200 = 750. The result can be
// negative, and TypePercent refuses that.
Money BillSettlement::PercentAmount(Money billAmt, const Decimal& percent, Money earlier)
{
    const __int128 p = percent.ScaledTo(2, Mode::HalfAwayFromZero); // hundredths of a per cent
    // Beyond this any bill but a zero one gives an amount the books cannot hold; the product
    // below stays within 128 bits.
    constexpr __int128 widest = __int128(1) << 60;
    if ((p > widest || p < -widest) && !billAmt.IsZero())
        throw MoneyRangeError();
    // The percentage has no effect on a zero bill; what was applied earlier is simply taken back.
    if (billAmt.IsZero())
        return (-earlier).Rounded(0, Mode::HalfAwayFromZero);
    // bill x (100 - P) / 100 in whole rupees: units x (10000 - p) / 10^8.
    const __int128 rupees = RoundDiv(__int128(billAmt.Units()) * (10000 - p), __int128(100000000));
    return (SettlementAmount(rupees, 0) - earlier).Rounded(0, Mode::HalfAwayFromZero);
}

// Copies the line's figures as they stand. The due date goes as it is, even when invalid; the
// fallback to the bill date is applied only where days are counted or the date is shown.
CashBankVoucher::SettledBill BillSettlement::Line::Settled() const
{
    CashBankVoucher::SettledBill b;
    b.SalPurSrNo = SrNo;
    b.InvoiceDate = BillDate;
    b.InvoiceNo = BillNo.trimmed();
    b.AccCode = AccCode;
    b.InvoiceAmt = BillAmt;
    b.RecPayAmt = Earlier;
    b.DueDate = DueDate;
    b.BalanceAmt = Balance;
    b.AdjustedAmt = Adjusted;
    b.SalPurType = Type.trimmed();
    b.BillClear = Clear ? Yes : QString();
    return b;
}

// Reads the party's outstanding bills as unticked lines. Due days and the receivable are not
// filled here, so callers run Figures once their list is complete.
std::vector<BillSettlement::Line> BillSettlement::Listing(
    const Database& db, int64_t partyCode, const QDate& companyToDate) const
{
    std::vector<Line> lines;
    Statement st = SavedQuery(db, book_->Receipt ? SalesQuery : PurchaseQuery);
    // Receipts and bills are both taken up to the company's closing date, not the voucher's date.
    // The due-date bound lies far ahead so that it does not narrow the list in practice.
    st.Bind(QStringLiteral(":RecPayUpTo"), companyToDate)
        .Bind(QStringLiteral(":BillUpTo"), companyToDate)
        .Bind(QStringLiteral(":DueUpTo"), QDate(2200, 12, 31))
        .Bind(QStringLiteral(":AboveBalance"), Money())
        .Bind(QStringLiteral(":PartyCode"), partyCode);
    // The two queries name the already settled amount differently; the other columns read below
    // have the same names in both.
    const QString earlier
        = book_->Receipt ? QStringLiteral("TotBillWiseRecAmt") : QStringLiteral("TotBillWisePaidAmt");
    while (st.Step()) {
        Line l;
        l.SrNo = st.GetInt(QStringLiteral("SrNo"));
        l.BillDate = st.GetDate(QStringLiteral("InvDate"));
        l.BillNo = st.GetText(QStringLiteral("InvoiceNo"));
        l.AccCode = st.GetInt(QStringLiteral("AccCode"));
        l.AccName = st.GetText(QStringLiteral("AccName"));
        l.BillAmt = st.GetMoney(QStringLiteral("InvoiceAmt"));
        l.Earlier = st.GetMoney(earlier);
        l.DueDate = st.GetDate(QStringLiteral("DueDate"));
        l.Balance = st.GetMoney(QStringLiteral("ToTreatFinalBillWiseBalAmt"));
        l.Type = st.GetText(QStringLiteral("Type"));
        l.Tick = Unticked;
        lines.push_back(std::move(l));
    }
    return lines;
}

// Works out the figures that depend on the voucher date and the interest rate. One rate serves all
// lines, taken from the first line's account, so Lines must belong to a single party.
void BillSettlement::Figures(const Database& db, const QDate& voucherDate)
{
    // Cleared before the early return, so an empty list does not keep the previous party's rate.
    InterestRate.reset();
    if (Lines.empty())
        return;
    Statement rate = db.Query(
        QStringLiteral("SELECT InterestRate FROM tbl_AccountMaster WHERE Code = ?"), Lines.front().AccCode);
    if (rate.Step())
        InterestRate = rate.Column(0).ToDouble();
    // Without an account row the rate counts as 0 here, but InterestRate stays unset and
    // InterestRateText is then empty.
    const int64_t daily = DailyRate(InterestRate.value_or(0.0));
    for (Line& l : Lines) {
        // A bill without a due date is counted from its own date.
        l.DueDays = DueDays(l.DueDate.isValid() ? l.DueDate : l.BillDate, voucherDate);
        l.Receivable = Receivable(l.Balance, Interest(l.Balance, daily, l.DueDays));
    }
}

void BillSettlement::List(
    const Database& db, int64_t partyCode, const QDate& voucherDate, const QDate& companyToDate)
{
    Lines = Listing(db, partyCode, companyToDate);
    Figures(db, voucherDate);
}

// Lists bills for editing a stored voucher. The voucher's own receipts are first taken out of the
// listed figures, then the lines it settles are placed on top with fresh bill data, and the
// party's other bills follow.
void BillSettlement::ListForStored(const Database& db, int64_t partyCode, int64_t srNo,
    const std::vector<Line>& settling, const QDate& voucherDate, const QDate& companyToDate)
{
    std::vector<Line> listed = Listing(db, partyCode, companyToDate);
    // One bill, as the listing counts a voucher's receipts against it: an opening bill also by
    // its number, as its document holds several.
    auto sameBill = [](const Line& l, int64_t srNo, const QString& type, const QString& billNo) {
        auto same = [](const QString& a, const QString& b) {
            return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
        };
        return l.SrNo == srNo && same(l.Type, type) && (!IsOpening(type) || same(l.BillNo, billNo));
    };
    // Several receipts of this voucher against one bill are summed to a single row, so each bill
    // is corrected by their total.
    Statement own
        = db.Query(QStringLiteral("SELECT SalPurSrNo, SalPurType, BillNo, sum(RecPayAmount) "
                                  "FROM tbl_OutStandingRecPay WHERE RecPaySrNo = ? AND RecPayType = ? "
                                  "GROUP BY SalPurSrNo, SalPurType, BillNo"),
            srNo, book_->Type);
    while (own.Step()) {
        const int64_t bill = own.Column(0).ToInt();
        const QString type = own.Column(1).ToText();
        const QString number = own.Column(2).ToText();
        const Money amount = own.Column(3).ToMoney();
        for (Line& l : listed)
            if (sameBill(l, bill, type, number)) {
                // Undoes this voucher's effect: a bill of 1000 listed with 400 earlier and 600
                // balance, all 400 from this voucher, goes back to 0 and 1000. Otherwise the
                // voucher would count against itself.
                l.Earlier -= amount;
                l.Balance += amount;
            }
    }
    // The parameter must not refer to Lines itself, because the list is emptied before settling is
    // read.
    Lines.clear();
    for (const Line& held : settling) {
        // Lines that were not selected, or that belong to another party, are not carried over.
        if (!held.Selected || held.AccCode != partyCode)
            continue;
        // Starts from the held line, so its adjusted amount and cleared state survive. A bill that
        // is not in the listing keeps all its held figures.
        Line l = held;
        const auto it = std::find_if(listed.begin(), listed.end(),
            [&](const Line& b) { return sameBill(b, l.SrNo, l.Type, l.BillNo); });
        if (it != listed.end()) {
            // Still open: the bill as it stands now (changed since, perhaps), the voucher's own
            // receipt left out of its figures.
            l.BillDate = it->BillDate;
            l.DueDate = it->DueDate;
            l.BillAmt = it->BillAmt;
            l.Earlier = it->Earlier;
            l.Balance = it->Balance;
            // Taken out of the listing so that the bill does not appear a second time among the
            // unticked ones below.
            listed.erase(it);
        }
        l.Tick = Ticked;
        // BillAmt and Earlier may just have changed, so LessPer and Diff are worked out again from
        // the new values.
        if (l.Clear)
            MarkCleared(l);
        Lines.push_back(std::move(l));
    }
    for (Line& l : listed)
        Lines.push_back(std::move(l));
    // Last, when all lines are in place: the rate comes from the first line, and every line needs
    // its due days and receivable.
    Figures(db, voucherDate);
}

// Ignores letter case and outer spaces. The first row decides if several bills carry the number;
// no row gives an empty result.
std::optional<std::pair<int64_t, QString>> BillSettlement::PartyOfBill(
    const Database& db, const QString& billNo)
{
    Statement st = db.Query(QStringLiteral("SELECT AccCode, AccName FROM qry_OpPlusSalesBillWise "
                                           "WHERE InvoiceNo = ? COLLATE NOCASE ORDER BY InvoiceNo"),
        billNo.trimmed());
    if (!st.Step())
        return std::nullopt;
    return std::pair { st.Column(0).ToInt(), st.Column(1).ToText() };
}

QString BillSettlement::InterestRateText() const
{
    if (!InterestRate)
        return {};
    // Up to 15 significant digits without trailing zeros, so 18 reads "18" and 18.5 reads "18.5".
    return QStringLiteral("Interest Rate Per Year: ") + QString::number(*InterestRate, 'g', 15)
        + QStringLiteral(" %");
}

void BillSettlement::LoadStored(const Database& db, int64_t srNo, const QDate& voucherDate)
{
    Lines = StoredLines(db, *book_, srNo, voucherDate);
}

// Rebuilds a voucher's lines from its stored figures, in the saved row order. Each comes back
// selected. The receivable is not set here, as it needs the party's interest rate.
std::vector<BillSettlement::Line> BillSettlement::StoredLines(
    const Database& db, const CashBankBook& book, int64_t srNo, const QDate& voucherDate)
{
    std::vector<Line> lines;
    Statement st = db.Query(
        QStringLiteral("SELECT * FROM qry_CashBankEntryReports WHERE Type = ? AND SrNo = ? ORDER BY RowNo"),
        book.Type, srNo);
    while (st.Step()) {
        Line l;
        l.Selected = true;
        l.SrNo = st.GetInt(QStringLiteral("SalPurSrNo"));
        l.BillDate = st.GetDate(QStringLiteral("InvoiceDate"));
        l.BillNo = st.GetText(QStringLiteral("InvoiceNo"));
        l.AccCode = st.GetInt(QStringLiteral("AccCode"));
        l.AccName = st.GetText(QStringLiteral("AccName"));
        l.BillAmt = st.GetMoney(QStringLiteral("InvoiceAmt"));
        l.Earlier = st.GetMoney(QStringLiteral("RecPayAmt"));
        l.DueDate = st.GetDate(QStringLiteral("DueDate"));
        // Counted again from the dates, as the number of days is not read from the voucher.
        l.DueDays = DueDays(l.DueDate.isValid() ? l.DueDate : l.BillDate, voucherDate);
        l.Balance = st.GetMoney(QStringLiteral("BalanceAmt"));
        l.Adjusted = st.GetMoney(QStringLiteral("AdjustedAmt"));
        l.Type = st.GetText(QStringLiteral("SalPurType"));
        // Must follow the reading of the amounts above. LessPer and Diff are not read from
        // storage, so a line that is not cleared comes back without them.
        if (Same(st.GetText(QStringLiteral("BillClear")), "Yes"))
            MarkCleared(l);
        lines.push_back(std::move(l));
    }
    return lines;
}

// Switches a line on or off. Ticking applies the whole receivable, marks the bill cleared and
// answers the amount; unticking empties the adjustment and answers the same amount negated. A row
// outside the list changes nothing and answers a default amount.
Money BillSettlement::Tick(size_t row)
{
    if (row >= Lines.size())
        return {};
    Line& l = Lines[row];
    if (l.Tick == Unticked) {
        const Money adjusted = l.Receivable.value_or(Money()).Rounded(0, Mode::HalfAwayFromZero);
        // Refused before the line is touched, so it stays unticked with its former figures.
        // Interest before the due date or a negative balance can lead here.
        if (adjusted.IsNegative())
            throw Refused(NegativeAdjustment(row));
        l.Tick = Ticked;
        l.Selected = true;
        l.Adjusted = adjusted;
        MarkCleared(l);
        return l.Adjusted;
    }
    l.Tick = Unticked;
    // Saved before Adjusted is emptied below, or the answer would be 0.
    const Money back = -l.Adjusted;
    l.Selected = false;
    l.LessPer.clear();
    l.Clear = false;
    l.Diff.reset();
    l.Adjusted = Money();
    return back;
}

// Turns a typed percentage into the amount to apply. With a bill of 1000 and 200 earlier, "5" puts
// 5.00 in the box, 750 in Adjusted and -50 in Diff. The cleared mark is not changed.
BillSettlement::Typed BillSettlement::TypePercent(size_t row, QString& boxText)
{
    if (row >= Lines.size())
        return Typed::NoLine;
    const QString formatted = BoxNumber(boxText);
    Line& l = Lines[row];
    const Decimal p = *Decimal::FromText(formatted);
    // Tested after rounding to two decimals, so 0.004 also counts as zero and deselects the line.
    if (p.IsZero()) {
        boxText.clear();
        l.LessPer.clear();
        l.Selected = false;
        return Typed::Zero;
    }
    const Money adjusted = PercentAmount(l.BillAmt, p, l.Earlier);
    // Thrown before the box or the line is written, so both keep what they had.
    if (adjusted.IsNegative())
        throw Refused(LessPerTooLarge(row));
    boxText = formatted;
    l.LessPer = formatted;
    l.Adjusted = adjusted;
    l.Diff = DiffOf(l);
    l.Selected = true;
    return Typed::Applied;
}

// Applies a typed amount and then asks the callback whether the bill is cleared by it. An empty
// callback counts as no. A negative amount throws before the line or the box changes.
BillSettlement::Typed BillSettlement::TypeAmount(
    size_t row, QString& boxText, const std::function<bool()>& clear)
{
    if (row >= Lines.size())
        return Typed::NoLine;
    const QString formatted = BoxNumber(boxText);
    const Money adjusted = *Money::FromText(formatted);
    if (adjusted.IsNegative())
        throw Refused(NegativeAdjustment(row));
    Line& l = Lines[row];
    l.Adjusted = adjusted;
    // Zero deselects the line and returns without asking the clear question.
    if (l.Adjusted.IsZero()) {
        boxText.clear();
        l.Selected = false;
        return Typed::Zero;
    }
    boxText = formatted;
    l.Selected = true;
    // l refers into Lines, so the callback must not add or remove lines. The amount is already set
    // at this point, which MarkCleared needs for LessPer and Diff.
    if (clear && clear()) {
        MarkCleared(l);
    } else {
        // An amount that does not clear the bill carries no percentage or difference, so values
        // from an earlier clearing are dropped.
        l.Clear = false;
        l.LessPer.clear();
        l.Diff.reset();
    }
    return Typed::Applied;
}

// A ticked line answers its adjusted amount negated, as unticking would; another line answers a
// default amount. Rows after it move up by one, so row numbers held elsewhere change.
Money BillSettlement::Remove(size_t row)
{
    if (row >= Lines.size())
        return {};
    const Money back = Lines[row].Tick == Ticked ? -Lines[row].Adjusted : Money();
    Lines.erase(Lines.begin() + qsizetype(row));
    return back;
}

// Sums the selected lines only, whether they were ticked or typed. The bill numbers are joined in
// grid order, and a number that occurs twice is listed twice.
BillSettlement::Totals BillSettlement::GridTotals(Money voucherAmount) const
{
    Totals t;
    QStringList numbers;
    for (const Line& l : Lines) {
        if (!l.Selected)
            continue;
        t.SelectedBills += l.Balance;
        t.Pay += l.Adjusted;
        // The cleared totals are a part of the selected totals, not an addition to them.
        if (l.Clear) {
            t.ClearBill += l.Balance;
            t.ClearAmount += l.Adjusted;
        }
        numbers << l.BillNo.trimmed();
        ++t.Count;
    }
    // What is left of the voucher: 1000 with 600 and 300 applied leaves 100. Below 0, more has
    // been applied than the voucher holds.
    t.PayOutstanding = voucherAmount - t.Pay;
    t.BillNumbers = numbers.join(QStringLiteral(", "));
    return t;
}

std::vector<CashBankVoucher::SettledBill> BillSettlement::SettledBills() const
{
    Bills bills;
    for (const Line& l : Lines)
        if (l.Selected)
            bills.push_back(l.Settled());
    return bills;
}

namespace {

LineTable<BillSettlement::Line> SettlementGridOf(bool receipt)
{
    using L = BillSettlement::Line;
    using LineColumns::Shown;
    // The two kinds of book differ in two headings only. CellText picks cells by position and
    // relies on that, so both grids must keep the same columns in the same order.
    const QString none;
    // The widths hold the dates and amounts in the program's font.
    return LineTable<L>({
        { none, 230, false, {}, {}, {}, 2,
            [](const L& l) { return l.Selected ? QStringLiteral("S") : QString(); } },
        { none, 0, true, &L::SrNo },
        { QStringLiteral("Bill Date"), 1250, false, &L::BillDate, {}, Shown::ShortDate },
        { QStringLiteral("Bill No"), 1000, false, &L::BillNo },
        { none, 0, true, &L::AccCode },
        { none, 0, false, &L::AccName },
        { QStringLiteral("Bill Amt"), 1150, true, &L::BillAmt, {}, Shown::Amount },
        { receipt ? QStringLiteral("Received Amt") : QStringLiteral("Pay Amt"), 1300, true, &L::Earlier, {},
            Shown::Amount },
        // A bill without a due date is due on its date.
        { QStringLiteral("DueDate"), 1250, false, &L::DueDate, {}, Shown::ShortDate, 2,
            [](const L& l) {
                return Formats::FormatShortDate(l.DueDate.isValid() ? l.DueDate : l.BillDate);
            } },
        { QStringLiteral("DuaDays"), 950, true, &L::DueDays },
        { QStringLiteral("Bal. Amt"), 1150, true, &L::Balance, {}, Shown::Amount },
        { QStringLiteral("LessPer"), 900, true, &L::LessPer },
        { QStringLiteral("Adj Amt"), 1150, true, &L::Adjusted, {}, Shown::Amount, 2,
            [](const L& l) { return l.Adjusted.IsZero() ? QStringLiteral("0") : l.Adjusted.Format(2); } },
        { QStringLiteral("SalPurType"), 0, false, &L::Type },
        { QStringLiteral("Clear"), 650, false, {}, {}, {}, 2,
            [](const L& l) { return l.Clear ? Yes : QString(); } },
        { QStringLiteral(" Diff"), 950, true, {}, {}, {}, 2,
            [](const L& l) { return l.Diff ? l.Diff->Format(2) : QString(); } },
        { receipt ? QStringLiteral("Receivable") : QStringLiteral("Payable"), 1200, true, {}, {}, {}, 2,
            [](const L& l) { return l.Receivable ? l.Receivable->Format(0) : QString(); } },
        { none, 500, false, &L::Tick },
    });
}

} // namespace

const LineTable<BillSettlement::Line>& BillSettlement::Grid(bool receipt)
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const LineTable<Line> receipts = SettlementGridOf(true);
    static const LineTable<Line> payments = SettlementGridOf(false);
    return receipt ? receipts : payments;
}

QString BillSettlement::CellText(const Line& l, int column)
{
    // The cells are the same whatever the headings.
    return Grid(true).Cells(l).value(column);
}

void BillSettlement::MarkBill(
    const Database& db, const QString& type, int64_t srNo, const QString& billNo, bool cleared)
{
    ClearedMarks::SetByHand(db, { type, srNo, billNo }, cleared);
}

// Records what the voucher applies to each bill, one row a bill, under the voucher's party. Type
// and number are stored trimmed because Recorded compares trimmed values exactly; the two must
// stay alike.
void BillSettlement::SaveOutStandingRecPay(const Database& db, const CashBankVoucher& v, int64_t srNo)
{
    const int64_t party = v.PartyCode();
    Statement recPay = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, "
        "RecPayAmount, RecPaySrNo, RecPayType) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const CashBankVoucher::SettledBill& b : v.Bills) {
        recPay.BindAll(b.SalPurSrNo, party, b.SalPurType.trimmed(), b.InvoiceNo.trimmed(), v.Date,
            b.AdjustedAmt, srNo, v.Book().Type);
        recPay.Exec();
        // The prepared statement is used again for the next bill and has to be reset before new
        // values are bound.
        recPay.Reset();
    }
}

// Stores the bill figures as the voucher saw them, so later changes to a bill do not alter what
// StoredLines reads back.
void BillSettlement::SaveLines(const Database& db, const CashBankVoucher& v, int64_t srNo)
{
    // A cash book stores an empty cheque number even if the voucher holds one.
    const QString chqNo = v.Book().Bank ? v.ChqDdNo.trimmed() : QString();
    Statement line = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_CashBankEntryTrn (SrNo, Type, SalPurSrNo, InvoiceDate, InvoiceNo, AccCode, "
        "InvoiceAmt, RecPayAmt, DueDate, BalanceAmt, AdjustedAmt, SalPurType, BillClear, RowNo, "
        "PaymentDate, ChqNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int rowNo = 0;
    for (const CashBankVoucher::SettledBill& b : v.Bills) {
        // Row numbers start at 1 and follow the order of v.Bills, which is the order StoredLines
        // asks for.
        line.BindAll(srNo, v.Book().Type, b.SalPurSrNo, b.InvoiceDate, b.InvoiceNo.trimmed(), b.AccCode,
            b.InvoiceAmt, b.RecPayAmt, b.DueDate, b.BalanceAmt, b.AdjustedAmt, b.SalPurType.trimmed(),
            b.BillClear.trimmed(), ++rowNo, v.Date, chqNo);
        line.Exec();
        line.Reset();
    }
}

// Serial and book type together identify a voucher. The serial alone could also match one of
// another book.
void BillSettlement::DeleteOutStandingRecPay(const Database& db, const CashBankBook& book, int64_t srNo)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_OutStandingRecPay WHERE RecPaySrNo = ? AND RecPayType = ?"),
        srNo, book.Type);
}

void BillSettlement::DeleteLines(const Database& db, const CashBankBook& book, int64_t srNo)
{
    db.Execute(
        QStringLiteral("DELETE FROM tbl_CashBankEntryTrn WHERE SrNo = ? AND Type = ?"), srNo, book.Type);
}

bool BillSettlement::Recorded(
    const Database& db, const CashBankBook& book, int64_t srNo, const SettledBill& bill)
{
    // The query yields a single 1 or no row at all, and the missing row is read as null.
    return !db.Scalar(QStringLiteral(
                          "SELECT 1 FROM tbl_OutStandingRecPay WHERE RecPaySrNo = ? AND "
                          "RecPayType = ? AND SalPurSrNo = ? AND SalPurType = ? AND BillNo = ? LIMIT 1"),
                  srNo, book.Type, bill.SalPurSrNo, bill.SalPurType.trimmed(), bill.InvoiceNo.trimmed())
                .IsNull();
}

void BillSettlement::MarkBills(const Database& db, const Bills& before, const Bills& after)
{
    // Reduces each bill to its identity and its cleared flag. Both states of the voucher are
    // passed in one call, so bills on only one side can be told apart.
    const auto settled = [](const Bills& bills) {
        std::vector<ClearedMarks::Settled> out;
        for (const CashBankVoucher::SettledBill& b : bills)
            out.push_back({ { b.SalPurType, b.SalPurSrNo, b.InvoiceNo }, b.Cleared() });
        return out;
    };
    ClearedMarks::FollowVoucher(db, settled(before), settled(after));
}

namespace {

// Moves one opening bill (its lines) of a document to the new party's document of the same
// book, made when the party has none; a document left without lines goes. Answers the serial
// the bill has afterwards.
int64_t MoveOpeningBill(
    const Database& db, const QString& type, int64_t srNo, const QString& billNo, int64_t newParty)
{
    // A missing document, or one the new party already owns, leaves the bill where it is under its
    // old serial.
    const Value owner = db.Scalar(
        QStringLiteral("SELECT PartyCode FROM tbl_OpSalPurBillWisePendingMan WHERE SrNo = ? AND Type = ?"),
        srNo, type);
    if (owner.IsNull() || owner.ToInt() == newParty)
        return srNo;
    // Decides whether the old document outlives the move: it stays if it holds another bill
    // number.
    const bool others = !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_OpSalPurBillWisePendingTrn "
                                                  "WHERE SrNo = ? AND Type = ? AND BillNo <> ? LIMIT 1"),
                               srNo, type, billNo)
                             .IsNull();
    // With several documents of the party the lowest serial is used. min over no rows gives null,
    // meaning the party has none yet.
    Value target = db.Scalar(QStringLiteral("SELECT min(SrNo) FROM tbl_OpSalPurBillWisePendingMan "
                                            "WHERE PartyCode = ? AND Type = ?"),
        newParty, type);
    if (target.IsNull() && !others) {
        // The document holds this bill alone: it changes hands as it is.
        db.Execute(QStringLiteral(
                       "UPDATE tbl_OpSalPurBillWisePendingMan SET PartyCode = ? WHERE SrNo = ? AND Type = ?"),
            newParty, srNo, type);
        return srNo;
    }
    if (target.IsNull()) {
        target
            = Value(DocumentNumbers::NextSerial(db, QStringLiteral("tbl_OpSalPurBillWisePendingMan"), type));
        // Starts with totals of 0, as the moved bill's amounts are added further down in the same
        // way as for an existing document.
        db.Execute(QStringLiteral(
                       "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode, Remarks, "
                       "TotalPartyAmt, TotalRecPayAmt, TotalReturnRecPayAmt) VALUES (?, ?, ?, '', 0, 0, 0)"),
            target, type, newParty);
    }
    const int64_t to = target.ToInt();
    // Read before the lines move, since they are found by the old serial.
    Statement sums = db.Query(QStringLiteral("SELECT coalesce(sum(BillAmt), 0), coalesce(sum(RecPayAmt), 0), "
                                             "coalesce(min(RowNo), 0) FROM tbl_OpSalPurBillWisePendingTrn "
                                             "WHERE SrNo = ? AND Type = ? AND BillNo = ?"),
        srNo, type, billNo);
    sums.Step();
    const Money amount = sums.Column(0).ToMoney();
    const Money paid = sums.Column(1).ToMoney();
    const int64_t firstRow = sums.Column(2).ToInt();
    const int64_t lastRow
        = db.Scalar(QStringLiteral("SELECT coalesce(max(RowNo), 0) FROM "
                                   "tbl_OpSalPurBillWisePendingTrn WHERE SrNo = ? AND Type = ?"),
                to, type)
              .ToInt();
    // Places the lines after the target's last row and keeps their spacing. Rows 3 and 4 going to
    // a document that ends at row 5 become 3 - 3 + 6 = 6 and 7.
    db.Execute(QStringLiteral("UPDATE tbl_OpSalPurBillWisePendingTrn SET SrNo = ?, RowNo = RowNo - ? + ? "
                              "WHERE SrNo = ? AND Type = ? AND BillNo = ?"),
        to, firstRow, lastRow + 1, srNo, type, billNo);
    const QString totals = QStringLiteral(
        "UPDATE tbl_OpSalPurBillWisePendingMan SET TotalPartyAmt = coalesce(TotalPartyAmt, 0) + ?, "
        "TotalRecPayAmt = coalesce(TotalRecPayAmt, 0) + ? WHERE SrNo = ? AND Type = ?");
    // The same statement serves both documents: what the old one loses the new one gains, so the
    // sum over both stays the same.
    db.Execute(totals, -amount, -paid, srNo, type);
    db.Execute(totals, amount, paid, to, type);
    // What the vouchers recorded against the bill follows it.
    db.Execute(QStringLiteral("UPDATE tbl_OutStandingRecPay SET SalPurSrNo = ? "
                              "WHERE SalPurSrNo = ? AND SalPurType = ? AND BillNo = ?"),
        to, srNo, type, billNo);
    // The voucher lines call the bill number InvoiceNo. They need the new serial too, or stored
    // vouchers would point at the old document.
    db.Execute(QStringLiteral("UPDATE tbl_CashBankEntryTrn SET SalPurSrNo = ? "
                              "WHERE SalPurSrNo = ? AND SalPurType = ? AND InvoiceNo = ?"),
        to, srNo, type, billNo);
    // No line refers to the old document any more once its only bill has moved.
    if (!others)
        db.Execute(QStringLiteral("DELETE FROM tbl_OpSalPurBillWisePendingMan WHERE SrNo = ? AND Type = ?"),
            srNo, type);
    return to;
}

} // namespace

// Moves bills to another party in one transaction: all are checked first and then moved. A refusal
// returns its text before the first write, so no bill has moved. On success Serials holds one
// entry for each bill in the given order, including bills whose serial stays the same.
BillSettlement::Moved BillSettlement::MoveBillsToParty(
    const Database& db, const Bills& bills, int64_t newParty)
{
    Moved moved;
    // An immediate SQLite transaction takes the write lock at the start, so other connections
    // cannot change the bills between the checks and the moves.
    Transaction tx(db, Transaction::Kind::Immediate);
    // Each bill as the grid listed it, of the party it listed it under: the serial of one deleted
    // meanwhile may have been drawn again by another party's bill, which is not the one to move.
    // The amount is not asked: a stored voucher's line keeps the one the bill had when settled.
    for (const CashBankVoucher::SettledBill& b : bills)
        if (!ListedBill { b.SalPurType, b.SalPurSrNo, b.InvoiceNo, b.AccCode, std::nullopt }.Stands(db)) {
            moved.Refusal = RecordChangedError::Text;
            return moved;
        }
    for (const CashBankVoucher::SettledBill& b : bills) {
        // Trimmed here and again in the moving loop, as the SQL compares type and number exactly.
        const QString type = b.SalPurType.trimmed();
        const QString number = b.InvoiceNo.trimmed();
        if (!IsOpening(type))
            continue;
        // Two opening bills of one number in one document would be taken for one bill.
        const bool taken
            = !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_OpSalPurBillWisePendingMan AS m "
                                        "JOIN tbl_OpSalPurBillWisePendingTrn AS t ON t.SrNo = m.SrNo "
                                        "AND t.Type = m.Type WHERE m.PartyCode = ? AND m.Type = ? "
                                        "AND t.BillNo = ? AND m.SrNo <> ? LIMIT 1"),
                     newParty, type, number, b.SalPurSrNo)
                   .IsNull();
        if (taken) {
            moved.Refusal = QStringLiteral("Bill No. ") + number
                + QStringLiteral(" Already Exists In The Opening Bills Of This Party...");
            return moved;
        }
    }
    for (const CashBankVoucher::SettledBill& b : bills) {
        const QString type = b.SalPurType.trimmed();
        const QString number = b.InvoiceNo.trimmed();
        if (IsOpening(type)) {
            // The serial can change, so the answer is kept. If two bills fill one document and the
            // party has none, the first move creates it; the second joins it and the old document
            // is deleted.
            moved.Serials.push_back(MoveOpeningBill(db, type, b.SalPurSrNo, number, newParty));
            continue;
        }
        // Other bills keep their serial. Of these only sales bills are moved to the new party;
        // another type is answered with its serial and left as it is.
        moved.Serials.push_back(b.SalPurSrNo);
        if (!Same(type, "SAL"))
            continue;
        // The bill of the line's serial, and in its ledger rows its party's side.
        const Value owner = db.Scalar(
            QStringLiteral("SELECT AccCode FROM tbl_SalMan WHERE Type = 'SAL' AND SrNo = ?"), b.SalPurSrNo);
        if (owner.IsNull())
            continue;
        // The old party is needed to find its ledger rows, so it is read before the bill is given
        // to the new one.
        const int64_t old = owner.ToInt();
        db.Execute(QStringLiteral("UPDATE tbl_SalMan SET AccCode = ? WHERE Type = 'SAL' AND SrNo = ?"),
            newParty, b.SalPurSrNo);
        // Limited to rows of the old party, as the bill's other ledger rows belong to other
        // accounts.
        db.Execute(QStringLiteral(
                       "UPDATE tbl_TrnMan SET AccCode = ? WHERE Type = 'SAL' AND SrNo = ? AND AccCode = ?"),
            newParty, b.SalPurSrNo, old);
        // The opposite rows name the party as their reference account and have to follow as well.
        db.Execute(
            QStringLiteral(
                "UPDATE tbl_TrnMan SET RefAccCode = ? WHERE Type = 'SAL' AND SrNo = ? AND RefAccCode = ?"),
            newParty, b.SalPurSrNo, old);
    }
    tx.Commit();
    return moved;
}

// Fills the payment date and cheque number of the stored settlement lines again from the ledger,
// over all vouchers at once, and answers what the update returns.
int BillSettlement::RepairLines(const Database& db)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    // The voucher's first ledger row: its date and cheque number.
    const QString first
        = QStringLiteral("(SELECT t.%1 FROM tbl_TrnMan AS t WHERE t.SrNo = tbl_CashBankEntryTrn.SrNo "
                         "AND t.Type = tbl_CashBankEntryTrn.Type ORDER BY t.TrnSrno, t.rowid LIMIT 1)");
    // The placeholder in first takes a column name, so both values come from the same ledger row.
    // The EXISTS condition leaves lines without ledger rows alone; without it the empty subqueries
    // would set their date and cheque number to NULL.
    const int changed = db.Execute(QStringLiteral("UPDATE tbl_CashBankEntryTrn SET PaymentDate = ")
        + first.arg(QStringLiteral("Date")) + QStringLiteral(", ChqNo = ")
        + first.arg(QStringLiteral("ChqDdNo"))
        + QStringLiteral(
            " WHERE EXISTS (SELECT 1 FROM tbl_TrnMan AS t WHERE t.SrNo = tbl_CashBankEntryTrn.SrNo "
            "AND t.Type = tbl_CashBankEntryTrn.Type)"));
    tx.Commit();
    return changed;
}
