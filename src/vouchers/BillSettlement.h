#pragma once

#include "common/LineColumns.h"
#include "platform/Database.h"
#include "platform/Money.h"
#include "vouchers/CashBankBook.h"
#include "vouchers/SettledBill.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class CashBankVoucher;

// The bill-wise settlement of a cash or bank voucher: the party's outstanding bills, listed with
// their balance and the interest due on them, and what the voucher applies to each (a tick takes
// the receivable amount, or a percentage or an amount is typed). Receipts settle sale bills and
// opening sale bills, payments purchase and general purchase bills and their opening bills.
// Saving records, for every bill the voucher settles, a receipt or payment against the bill, a
// settled-bill line of the voucher and the bill's cleared mark; deleting takes them back.
// Amounts are exact; the arithmetic rounds half away from zero as the number formats do.
class BillSettlement {
public:
    // The tick column's characters (drawn in Wingdings): an empty and a ticked box.
    static const QString Unticked; // "q"
    static const QString Ticked; // "þ"

    // One bill of the list (a row of the settlement grid, its column in brackets).
    struct Line {
        bool Selected = false; // (0) "S": the voucher settles this bill
        int64_t SrNo = 0; // (1) the bill's serial, or its opening-bill document's
        QDate BillDate; // (2)
        QString BillNo; // (3)
        int64_t AccCode = 0; // (4)
        QString AccName; // (5)
        Money BillAmt; // (6)
        Money Earlier; // (7) received or paid against the bill before this voucher
        QDate DueDate; // (8) the bill date shown when it has none
        int DueDays = 0; // (9) from the due date to the voucher date (negative before it)
        Money Balance; // (10)
        QString LessPer; // (11) "#0.00" or empty
        Money Adjusted; // (12) what this voucher applies
        QString Type; // (13) "SAL", "OpSales", "PUR", "GPR", "OpPurchase", "OpGenPur"
        bool Clear = false; // (14) "Yes": the voucher marks the bill cleared
        std::optional<Money> Diff; // (15) adjusted + earlier - bill amount
        std::optional<Money> Receivable; // (16) balance plus interest in whole rupees
        QString Tick; // (17) Unticked, Ticked, or empty (a stored voucher's line)
        bool operator==(const Line&) const = default;

        // The settled-bill line the voucher stores for it.
        SettledBill Settled() const;
    };

    // The totals of the selected lines (GridTotals).
    struct Totals {
        Money SelectedBills; // their balances
        Money Pay; // what the voucher applies to them
        Money PayOutstanding; // the voucher amount less Pay
        Money ClearBill; // balances of those marked cleared
        Money ClearAmount; // what is applied to those
        QString BillNumbers; // their numbers, joined by ", "
        int Count = 0; // how many are selected
        // The first add/less amount proposed for a new voucher: the short payment on the bills
        // marked cleared (negative when interest was charged).
        Money FirstSlot() const
        {
            return (ClearBill - ClearAmount).Rounded(2, Rounding::Mode::HalfAwayFromZero);
        }
        // More applied than the voucher's amount by over a rupee: the window warns.
        bool OverApplied() const { return PayOutstanding < Money::Rupees(-1); }
    };

    // A figure a line cannot take, told with the cell and its row ("Adj Amt Cannot Be
    // Negative...  Row No. = 2"); the line and the box stay as they were.
    struct Refused : std::runtime_error {
        explicit Refused(const QString& message);
        QString Message;
    };
    // The message for an adjustment below 0 on the line of index `row`.
    static QString NegativeAdjustment(size_t row);
    // The message for a LessPer typed on that line that leaves its adjustment below 0, naming
    // the cell typed into ("LessPer Cannot Leave Adj Amt Below 0...  Row No. = 2").
    static QString LessPerTooLarge(size_t row);
    // The settled bills' rules, each with its line's number: no adjustment below 0.
    static QStringList Rules(const std::vector<SettledBill>& bills);

    // What Enter in the edit box did to a line.
    enum class Typed {
        NoLine, // no such line; nothing happens
        Zero, // the bill is out of the settlement; the box is emptied
        Applied,
    };

    explicit BillSettlement(const CashBankBook& book);
    const CashBankBook& Book() const { return *book_; }

    std::vector<Line> Lines;
    // The party's yearly interest rate of the last listing, when its account was found.
    std::optional<double> InterestRate;

    // Arithmetic of one bill.
    // The daily rate: the yearly rate / 365 to four decimals, in ten-thousandths of a per cent.
    static int64_t DailyRate(double yearlyRate);
    static int DueDays(const QDate& dueDate, const QDate& voucherDate);
    // Balance x daily rate / 100 x days, to the paisa.
    static Money Interest(Money balance, int64_t dailyRate, int days);
    // Balance plus interest in whole rupees.
    static Money Receivable(Money balance, Money interest);
    // 100 - (adjusted + earlier) / bill amount x 100 as "#0.00"; empty for a bill amount of 0.
    static QString LessPerText(Money adjusted, Money earlier, Money billAmt);
    // The amount a typed percentage applies: the bill amount less that per cent, in whole rupees,
    // less what came earlier, in whole rupees again.
    static Money PercentAmount(Money billAmt, const Rounding::Decimal& percent, Money earlier);

    // The party's outstanding bills as the book's saved query lists them, worked out for the
    // voucher date: due days, interest and receivable amount; each unticked, applying 0.
    void List(const Database& db, int64_t partyCode, const QDate& voucherDate, const QDate& companyToDate);
    // The listing for a stored voucher (its serial srNo in this book): the bills it settles
    // (`settling`, the selected lines the grid holds for it; those of another party are left
    // out) first, ticked with what they apply, then the party's other open bills, unticked. A
    // bill's earlier receipts and balance leave this voucher's own out, as its update will, so
    // that ticks and amounts change it as they do a new voucher's.
    void ListForStored(const Database& db, int64_t partyCode, int64_t srNo, const std::vector<Line>& settling,
        const QDate& voucherDate, const QDate& companyToDate);
    // The settled-bill lines of a stored voucher, all selected, without tick boxes.
    void LoadStored(const Database& db, int64_t srNo, const QDate& voucherDate);
    // The party search by bill number: the party of the first sale bill or opening sale bill of
    // that number (code and name).
    static std::optional<std::pair<int64_t, QString>> PartyOfBill(const Database& db, const QString& billNo);
    // "Interest Rate Per Year: 18 %", or empty when no rate was read.
    QString InterestRateText() const;

    // Ticks or unticks a line: answers how much the voucher amount grows (negative: shrinks).
    // A receivable below 0 is refused (Refused), as every road to an adjustment below 0 is.
    Money Tick(size_t row);
    // Enter on the LessPer column with the box's text; `boxText` becomes what the box shows.
    // A text that is no number throws MoneyTextError (one beyond the books MoneyRangeError),
    // the line and the box as they were: never read as 0. A percentage that leaves less than
    // was received, an adjustment below 0, throws Refused.
    Typed TypePercent(size_t row, QString& boxText);
    // Enter on the Adj Amt column, refusing a text as TypePercent does. `clear` answers "Mark OutStanding As
    // Clear....?" for an amount other than 0 (asked only then).
    Typed TypeAmount(size_t row, QString& boxText, const std::function<bool()>& clear);
    // Takes a line out of the list: answers how much the voucher amount grows (a ticked line's
    // adjusted amount comes off, as unticking does).
    Money Remove(size_t row);

    Totals GridTotals(Money voucherAmount) const;

    // The settlement grid's columns: headings (a payment's say "Pay Amt" and "Payable"), widths
    // and how each cell shows its line. The grid is never read back: its two typed columns go
    // through TypePercent and TypeAmount.
    static const LineTable<Line>& Grid(bool receipt);
    // A grid cell of a line as it is shown (the tick column as its Wingdings character).
    static QString CellText(const Line& line, int column);
    static constexpr int Columns = 18;

    // The selected lines, in grid order: the bills the voucher settles.
    std::vector<SettledBill> SettledBills() const;

    // Saving and deleting, inside the caller's transaction. SaveOutStandingRecPay records one
    // receipt or payment per settled bill; SaveLines writes the settled-bill lines, numbered from
    // 1; once both are written (or deleted) MarkBills sets the bills' cleared marks.
    using Bills = std::vector<SettledBill>;
    static void SaveOutStandingRecPay(const Database& db, const CashBankVoucher& v, int64_t srNo);
    static void SaveLines(const Database& db, const CashBankVoucher& v, int64_t srNo);
    static void DeleteOutStandingRecPay(const Database& db, const CashBankBook& book, int64_t srNo);
    static void DeleteLines(const Database& db, const CashBankBook& book, int64_t srNo);
    // The voucher's receipt or payment against the bill of its settled-bill line is still
    // recorded: deleting a bill takes them away, and a line left without one names no bill.
    static bool Recorded(const Database& db, const CashBankBook& book, int64_t srNo, const SettledBill& bill);
    // The cleared marks of the bills a voucher settled as stored (`before`, read before its lines
    // were deleted; none for a new voucher) and settles now (`after`; none once deleted): a bill
    // whose clearing by the voucher changed takes its mark from the settlements, which clear it
    // while a voucher that cleared it left at least its balance unpaid; a mark set by hand on a
    // bill whose clearing the voucher left as it was stands (ClearedMarks).
    static void MarkBills(const Database& db, const Bills& before, const Bills& after);
    // The stored lines of a voucher (qry_CashBankEntryReports), in line order, as the grid shows
    // them; their due days are counted to the voucher date.
    static std::vector<Line> StoredLines(
        const Database& db, const CashBankBook& book, int64_t srNo, const QDate& voucherDate = {});

    // The cleared mark of one bill ("Yes" or empty) set by hand, for the window that marks bills
    // cleared: an opening bill ("Op...") by its document's serial, type and number; a sale,
    // purchase or general purchase bill by its type and serial, whichever party holds it now.
    static void MarkBill(
        const Database& db, const QString& type, int64_t srNo, const QString& billNo, bool cleared);

    // "Change A/c Name": the settled sale bills and opening sale bills move to another party, in
    // one transaction. A sale bill is the one of the line's serial, with its "SAL" ledger rows;
    // an opening bill moves alone into the new party's opening-bill document, taking the
    // receipts and settled-bill lines recorded against it along. Serials gives each bill's
    // serial afterwards; a refusal writes nothing. Every bill is first found, inside the
    // transaction, to stand as the grid listed it (its type, serial, number and party, ListedBill);
    // otherwise the refusal is "This Record Has Been Changed By Another User. Please Refresh...".
    struct Moved {
        QString Refusal;
        std::vector<int64_t> Serials;
    };
    static Moved MoveBillsToParty(const Database& db, const Bills& bills, int64_t newParty);

    // The repair of the settled-bill lines: each voucher's lines take the date and cheque number
    // of the voucher's first ledger row. Answers the number of lines changed.
    static int RepairLines(const Database& db);

private:
    // The book's saved query for the party, one unticked line per bill, without figures.
    std::vector<Line> Listing(const Database& db, int64_t partyCode, const QDate& companyToDate) const;
    // The party's interest rate, and each line's due days and receivable for the voucher date.
    void Figures(const Database& db, const QDate& voucherDate);

    const CashBankBook* book_;
};
