#include "vouchers/BillSettlement.h"

#include "db/SavedQueries.h"
#include "platform/Recordset.h"

#include "VoucherTestSupport.h"

namespace {

using Line = BillSettlement::Line;
using Rounding::Decimal;

Money Rs(const char* text)
{
    return *Money::FromText(QString::fromLatin1(text));
}

// A listed bill of 1000.00 with nothing received, receivable as given.
Line Bill(const char* billNo, const char* receivable, const char* balance = "1000")
{
    Line l;
    l.SrNo = 1;
    l.BillNo = QString::fromLatin1(billNo);
    l.BillAmt = Rs("1000");
    l.Balance = Rs(balance);
    l.Earlier = l.BillAmt - l.Balance;
    l.Receivable = Rs(receivable);
    l.Type = QStringLiteral("SAL");
    l.Tick = BillSettlement::Unticked;
    return l;
}

class BillSettlementTest : public VoucherTest {
protected:
    QString Marks() const
    {
        return Db()
            .Scalar(QStringLiteral(
                "SELECT group_concat(k || '=' || MarkOutStandingCleared, ' ') FROM (SELECT 'S' || SrNo AS k, "
                "MarkOutStandingCleared FROM tbl_SalMan UNION ALL SELECT 'O' || SrNo, MarkOutStandingCleared "
                "FROM tbl_OpSalPurBillWisePendingTrn ORDER BY 1)"))
            .ToText();
    }
    QStringList Listed(int64_t party, const CashBankBook& book = CashBankBook::CashReceipts()) const
    {
        BillSettlement s(book);
        s.List(Db(), party, QDate(2026, 5, 10), State().Company.CompanyToDate);
        QStringList out;
        for (const Line& l : s.Lines)
            out << l.Type + u' ' + l.BillNo + u' ' + l.Balance.Format(2);
        return out;
    }
};

// The grid shows every column of a line from the settlement's one table: the ticked, cleared
// bill's marks, its dates (the bill date where it has no due date), amounts and whole-rupee
// receivable; only two headings tell a payment from a receipt.
TEST_F(BillSettlementTest, TheGridShowsALineThroughItsColumnTable)
{
    Line l = Bill("B-7", "1012.4", "600");
    l.Selected = true;
    l.BillDate = QDate(2026, 5, 2);
    l.AccCode = 101;
    l.AccName = QStringLiteral("SHAH FABRICS");
    l.DueDays = -3;
    l.LessPer = QStringLiteral("-1.20");
    l.Adjusted = Rs("612.5");
    l.Clear = true;
    l.Diff = Rs("12.5");
    l.Tick = BillSettlement::Ticked;
    const QStringList cells { "S", "1", "02/05/2026", "B-7", "101", "SHAH FABRICS", "1000.00", "400.00",
        "02/05/2026", "-3", "600.00", "-1.20", "612.50", "SAL", "Yes", "12.50", "1012",
        BillSettlement::Ticked };
    for (bool receipt : { true, false })
        EXPECT_EQ(BillSettlement::Grid(receipt).Cells(l), cells) << receipt;
    for (int c = 0; c < BillSettlement::Columns; ++c)
        EXPECT_EQ(BillSettlement::CellText(l, c), cells[c]) << c;
    l.DueDate = QDate(2026, 6, 1);
    EXPECT_EQ(BillSettlement::CellText(l, 8), QStringLiteral("01/06/2026"));

    QStringList receipts, payments;
    for (int c = 0; c < BillSettlement::Columns; ++c) {
        receipts << BillSettlement::Grid(true).Columns()[size_t(c)].Title;
        payments << BillSettlement::Grid(false).Columns()[size_t(c)].Title;
    }
    const QStringList shared { "", "", "Bill Date", "Bill No", "", "", "Bill Amt", "", "DueDate", "DuaDays",
        "Bal. Amt", "LessPer", "Adj Amt", "SalPurType", "Clear", " Diff", "", "" };
    QStringList receiptTitles = shared, paymentTitles = shared;
    receiptTitles[7] = QStringLiteral("Received Amt");
    receiptTitles[16] = QStringLiteral("Receivable");
    paymentTitles[7] = QStringLiteral("Pay Amt");
    paymentTitles[16] = QStringLiteral("Payable");
    EXPECT_EQ(receipts, receiptTitles);
    EXPECT_EQ(payments, paymentTitles);
}

// Due days, interest and the receivable amount of a listed bill, on the bill's decimal figures.
TEST_F(BillSettlementTest, InterestAndReceivableOfABill)
{
    struct Case {
        const char* What;
        double Rate;
        const char* Balance;
        QDate Due;
        int Days;
        const char* Interest;
        const char* Receivable;
    };
    const QDate voucher(2026, 5, 10);
    const Case cases[] = {
        // 11.315 / 365 = 0.0310 a day: 1000 x 0.031 / 100 x 40 = 12.40, applied as 1012.
        { "interest 12.40", 11.315, "1000", voucher.addDays(-40), 40, "12.40", "1012" },
        { "due after the voucher", 18, "1000", voucher.addDays(10), -10, "-4.93", "995" },
        { "rate 0", 0, "1234.50", voucher.addDays(-90), 90, "0", "1235" },
        { "due on the day", 24, "500.49", voucher, 0, "0", "500" },
        { "half a paisa goes up", 36.5, "5", voucher.addDays(-1), 1, "0.01", "5" },
        { "half a rupee goes up", 0, "2.50", voucher, 0, "0", "3" },
    };
    for (const Case& c : cases) {
        const int days = BillSettlement::DueDays(c.Due, voucher);
        EXPECT_EQ(days, c.Days) << c.What;
        const Money interest
            = BillSettlement::Interest(Rs(c.Balance), BillSettlement::DailyRate(c.Rate), days);
        EXPECT_EQ(interest, Rs(c.Interest)) << c.What;
        EXPECT_EQ(BillSettlement::Receivable(Rs(c.Balance), interest), Rs(c.Receivable)) << c.What;
    }
    EXPECT_EQ(BillSettlement::DailyRate(18), 493); // 0.0493 % a day
    EXPECT_EQ(BillSettlement::DailyRate(11.315), 310);
}

// What a tick, a typed percentage and a typed amount do to a line and to the voucher amount.
TEST_F(BillSettlementTest, TicksPercentagesAndAmounts)
{
    BillSettlement s(CashBankBook::CashReceipts());
    s.Lines = { Bill("101", "1012"), Bill("102", "600", "600") };
    const Line fresh = s.Lines[0];

    // A tick applies the receivable amount and marks the bill cleared; the untick restores all.
    EXPECT_EQ(s.Tick(0), Rs("1012"));
    const Line& l = s.Lines[0];
    EXPECT_TRUE(l.Selected);
    EXPECT_EQ(l.Tick, BillSettlement::Ticked);
    EXPECT_EQ(l.Adjusted, Rs("1012"));
    EXPECT_EQ(l.LessPer, QStringLiteral("-1.20"));
    EXPECT_TRUE(l.Clear);
    EXPECT_EQ(l.Diff, Rs("12"));
    EXPECT_EQ(s.GridTotals(Rs("1012")).FirstSlot(), Rs("-12")); // interest charged
    EXPECT_EQ(s.Tick(0), Rs("-1012"));
    EXPECT_EQ(s.Lines[0], fresh);
    for (int c : { 0, 11, 14, 15 })
        EXPECT_EQ(BillSettlement::CellText(s.Lines[0], c), QString()) << c;
    EXPECT_EQ(BillSettlement::CellText(s.Lines[0], 12), QStringLiteral("0"));

    // A percentage: the bill amount less 2.5 per cent, less what was received, in rupees.
    QString box = QStringLiteral("2.5");
    EXPECT_EQ(s.TypePercent(1, box), BillSettlement::Typed::Applied);
    EXPECT_EQ(box, QStringLiteral("2.50"));
    EXPECT_EQ(s.Lines[1].Adjusted, Rs("575")); // 1000 - 25 - 400 received
    EXPECT_EQ(s.Lines[1].Diff, Rs("-25"));
    EXPECT_TRUE(s.Lines[1].Selected);
    EXPECT_FALSE(s.Lines[1].Clear);
    // Text that is no number is refused as typed, never read as 0.
    for (const char* typed : { "abc", "1x" }) {
        box = QString::fromLatin1(typed);
        EXPECT_THROW(s.TypePercent(1, box), MoneyTextError) << typed;
        EXPECT_THROW(s.TypeAmount(1, box, {}), MoneyTextError) << typed;
        EXPECT_EQ(box, QString::fromLatin1(typed));
        EXPECT_EQ(s.Lines[1].Adjusted, Rs("575"));
        EXPECT_TRUE(s.Lines[1].Selected);
    }

    // An amount answered No stays uncleared; Yes marks it; 0 takes the bill out.
    bool asked = false;
    box = QStringLiteral("300");
    EXPECT_EQ(s.TypeAmount(1, box, [&] { return asked = true, false; }), BillSettlement::Typed::Applied);
    EXPECT_TRUE(asked);
    EXPECT_EQ(box, QStringLiteral("300.00"));
    EXPECT_FALSE(s.Lines[1].Clear);
    EXPECT_EQ(s.Lines[1].Settled().BillClear, QString());
    box = QStringLiteral("600");
    s.TypeAmount(1, box, [] { return true; });
    EXPECT_EQ(s.Lines[1].LessPer, QStringLiteral("0.00"));
    EXPECT_EQ(s.Lines[1].Diff, Rs("0"));
    asked = false;
    box = QString();
    EXPECT_EQ(s.TypeAmount(1, box, [&] { return asked = true; }), BillSettlement::Typed::Zero);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(s.Lines[1].Selected);
    EXPECT_EQ(box, QString());

    // A bill amount of 0 has no LessPer nor Diff.
    EXPECT_EQ(BillSettlement::LessPerText(Rs("5"), Money(), Money()), QString());
}

// An adjustment below 0 is refused whichever road makes it (an amount typed, a percentage that
// leaves less than was received, a tick on a receivable below 0): the message names the cell and
// its row, and the line and the box stay as they were.
TEST_F(BillSettlementTest, AnAdjustmentBelowZeroIsRefused)
{
    enum class Road { Amount, Percent, Tick };
    struct Case {
        const char* What;
        Road By;
        const char* Typed;
    };
    const Case cases[] = {
        { "an amount below 0", Road::Amount, "-30" },
        { "LessPer above 100", Road::Percent, "300" },
        { "LessPer leaving less than was received", Road::Percent, "70" },
        { "a tick on a receivable below 0", Road::Tick, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        BillSettlement s(CashBankBook::CashReceipts());
        s.Lines = { Bill("101", "1000"), Bill("102", c.By == Road::Tick ? "-5" : "600", "600") };
        const std::vector<Line> before = s.Lines;
        QString box = QString::fromLatin1(c.Typed);
        try {
            if (c.By == Road::Amount)
                s.TypeAmount(1, box, [] { return true; });
            else if (c.By == Road::Percent)
                s.TypePercent(1, box);
            else
                s.Tick(1);
            ADD_FAILURE() << "taken";
        } catch (const BillSettlement::Refused& e) {
            // The message names the cell typed into.
            EXPECT_EQ(e.Message,
                c.By == Road::Percent ? QStringLiteral("LessPer Cannot Leave Adj Amt Below 0...  Row No. = 2")
                                      : QStringLiteral("Adj Amt Cannot Be Negative...  Row No. = 2"));
        }
        EXPECT_EQ(box, QString::fromLatin1(c.Typed));
        EXPECT_EQ(s.Lines, before);
    }
}

// Totals over the selected lines, exact to the paisa; the first slot proposes the short payment
// on the bills marked cleared; more applied than received by over a rupee is over-applied.
TEST_F(BillSettlementTest, TotalsOfTheSelectedBills)
{
    BillSettlement s(CashBankBook::CashReceipts());
    s.Lines = { Bill("101", "1000"), Bill(" 102 ", "500", "500"), Bill("103", "300", "300") };
    QString box = QStringLiteral("950");
    s.TypeAmount(0, box, [] { return true; });
    box = QStringLiteral("450.10");
    s.TypeAmount(1, box, [] { return false; });
    const BillSettlement::Totals t = s.GridTotals(Rs("1400.10"));
    EXPECT_EQ(t.SelectedBills, Rs("1500"));
    EXPECT_EQ(t.Pay, Rs("1400.10"));
    EXPECT_EQ(t.PayOutstanding, Money());
    EXPECT_EQ(t.ClearBill, Rs("1000"));
    EXPECT_EQ(t.ClearAmount, Rs("950"));
    EXPECT_EQ(t.FirstSlot(), Rs("50")); // cleared 50 short
    EXPECT_EQ(t.BillNumbers, QStringLiteral("101, 102"));
    EXPECT_FALSE(t.OverApplied());
    EXPECT_FALSE(s.GridTotals(Rs("1399.10")).OverApplied()); // one rupee over is let through here
    EXPECT_TRUE(s.GridTotals(Rs("1399.09")).OverApplied());

    // Removing a ticked line takes its amount off the voucher, as unticking does.
    EXPECT_EQ(s.Tick(2), Rs("300"));
    EXPECT_EQ(s.Remove(2), Rs("-300"));
    EXPECT_EQ(s.Remove(1), Money());
    EXPECT_EQ(s.Lines.size(), 1u);
}

// The listing query's parameters come in the order the settlement binds them by position too.
TEST_F(BillSettlementTest, ListingQueriesTakeTheirFiveParametersInOrder)
{
    for (const char* name : { "qry_OutStandingSalesBillWiseTotRecAndTotBal",
             "qry_OutStandingGenAndPurchaseBillWiseTotPaidAndTotBal" }) {
        Statement st = SavedQuery(Db(), QString::fromLatin1(name));
        ASSERT_EQ(st.ParameterCount(), 5) << name;
        int i = 0;
        for (const char* p : { ":RecPayUpTo", ":BillUpTo", ":DueUpTo", ":AboveBalance", ":PartyCode" })
            EXPECT_EQ(st.ParameterIndex(QString::fromLatin1(p)), ++i) << name << p;
    }
}

// One party's sale bills and its own opening bill are listed with interest; saving a receipt
// that settles them records receipts, lines and the right marks; the marked bills drop out of
// the list; an update keeps the marks; the delete brings all back and leaves the other party's
// opening bill of the same number as it was.
TEST_F(BillSettlementTest, ListSaveUpdateAndDeleteOnOneParty)
{
    AddBills();
    BillSettlement s(CashBankBook::CashReceipts());
    s.List(Db(), Ambica, QDate(2026, 5, 10), State().Company.CompanyToDate);
    EXPECT_EQ(s.InterestRateText(), QStringLiteral("Interest Rate Per Year: 18 %"));
    ASSERT_EQ(s.Lines.size(), 3u);
    const Line& opening = s.Lines[0];
    EXPECT_EQ(opening.Type, QStringLiteral("OpSales"));
    EXPECT_EQ(opening.SrNo, 1);
    EXPECT_EQ(opening.DueDays, 40);
    EXPECT_EQ(opening.Receivable, Rs("1020")); // 1000 + 1000 x 0.0493 / 100 x 40 = 1019.72
    EXPECT_EQ(opening.AccName, QStringLiteral("AMBICA MILLS"));
    EXPECT_EQ(s.Lines[1].BillNo, QStringLiteral("101"));
    EXPECT_EQ(s.Lines[1].DueDate, QDate(2026, 5, 10)); // 30 days after the bill
    EXPECT_EQ(s.Lines[1].Receivable, Rs("1000"));
    EXPECT_EQ(s.Lines[2].DueDays, 20);
    EXPECT_EQ(BillSettlement::CellText(s.Lines[2], 17), BillSettlement::Unticked);

    CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money());
    v.Amount += s.Tick(0);
    v.Amount += s.Tick(1);
    QString box = QStringLiteral("400");
    s.TypeAmount(2, box, [] { return false; });
    v.Amount += Rs("400");
    v.Bills = s.SettledBills();
    EXPECT_EQ(v.Amount, Rs("2420"));
    const int64_t srNo = v.SaveNew(Db());
    EXPECT_EQ(Marks(), QStringLiteral("O1=Yes O2=Yes S1=Yes S2="));
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(SalPurType || SalPurSrNo || ':' || BillNo || '='"
                                   " || RecPayAmount, ' ') FROM tbl_OutStandingRecPay WHERE RecPaySrNo = ?"),
                srNo)
            .ToText(),
        QStringLiteral("OpSales1:101=10200000 SAL1:101=10000000 SAL2:102=4000000"));
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(RowNo || ':' || InvoiceNo || ':' || BillClear, ' ')"
                                   " FROM tbl_CashBankEntryTrn WHERE SrNo = ? AND Type = 'CIR'"),
                srNo)
            .ToText(),
        QStringLiteral("1:101:Yes 2:101:Yes 3:102:"));
    EXPECT_EQ(Listed(Ambica), QStringList { QStringLiteral("SAL 102 600.00") });

    // Shown again: the lines come back selected, without tick boxes, cleared ones with LessPer.
    const auto stored = BillSettlement::StoredLines(Db(), CashBankBook::CashReceipts(), srNo, v.Date);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_TRUE(stored[0].Selected);
    EXPECT_EQ(stored[0].Tick, QString());
    EXPECT_EQ(stored[0].LessPer, QStringLiteral("-2.00"));
    EXPECT_EQ(stored[2].LessPer, QString());
    EXPECT_FALSE(stored[2].Receivable.has_value());

    // Over-applied: refused by the voucher's rules.
    CashBankVoucher over = v;
    over.Amount = Rs("2419");
    EXPECT_TRUE(over.CheckRules(State().Company)
                    .contains(QStringLiteral("Adjusted Amount cannot be greater than Received Amount")));

    // An update rewrites the same settlement: the marks stay as saved.
    v.Discr = QStringLiteral("changed");
    v.Rewrite(Db(), srNo);
    EXPECT_EQ(Marks(), QStringLiteral("O1=Yes O2=Yes S1=Yes S2="));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_OutStandingRecPay")), 3);

    EXPECT_TRUE(CashBankVoucher::Delete(Db(), CashBankBook::CashReceipts(), srNo));
    EXPECT_EQ(Marks(), QStringLiteral("O1= O2=Yes S1= S2="));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_OutStandingRecPay")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_CashBankEntryTrn")), 0);
    EXPECT_EQ(Listed(Ambica).size(), 3);
    EXPECT_TRUE(Listed(Bharat).isEmpty()); // its only bill is marked cleared
}

// Outstanding on a stored voucher of each book: the bills it settles come first, ticked with
// what they apply, beside the party's other open bills, every bill's earlier receipts and
// balance without the voucher's own; stored again as listed the voucher keeps its settlement,
// and a tick taken off, a tick put on and an amount changed are what the update stores.
TEST_F(BillSettlementTest, AStoredVouchersListingKeepsItsBillsBesideTheOthers)
{
    AddBills();
    AddPurchaseBills();
    const QDate date(2026, 5, 10);
    const QDate to = State().Company.CompanyToDate;
    auto shown = [](const std::vector<Line>& lines) {
        QStringList out;
        for (const Line& l : lines)
            out << (l.Tick == BillSettlement::Ticked ? QStringLiteral("x ") : QStringLiteral("- ")) + l.Type
                    + l.BillNo + u' ' + l.Earlier.Format(2) + u'/' + l.Balance.Format(2) + u' '
                    + l.Adjusted.Format(2) + (l.Clear ? QStringLiteral(" Yes") : QString());
        return out;
    };
    auto mark = [this](const Line& l) {
        if (l.Type.startsWith(QStringLiteral("Op")))
            return Db()
                .Scalar(QStringLiteral("SELECT MarkOutStandingCleared FROM tbl_OpSalPurBillWisePendingTrn "
                                       "WHERE SrNo = ? AND Type = ? AND BillNo = ?"),
                    l.SrNo, l.Type, l.BillNo)
                .ToText();
        return Db()
            .Scalar(QStringLiteral("SELECT MarkOutStandingCleared FROM %1 WHERE SrNo = ? AND Type = ?")
                        .arg(l.Type == QStringLiteral("SAL") ? QStringLiteral("tbl_SalMan")
                                                             : QStringLiteral("tbl_PurMan")),
                l.SrNo, l.Type)
            .ToText();
    };
    auto settlement = [this](const CashBankBook& book, int64_t srNo) {
        return Db()
            .Scalar(QStringLiteral("SELECT group_concat(k, ' ') FROM (SELECT SalPurType || BillNo || '='"
                                   " || RecPayAmount AS k FROM tbl_OutStandingRecPay WHERE RecPaySrNo = ?"
                                   " AND RecPayType = ? UNION ALL SELECT RowNo || ':' || SalPurType ||"
                                   " InvoiceNo || '=' || AdjustedAmt || BillClear FROM tbl_CashBankEntryTrn"
                                   " WHERE SrNo = ? AND Type = ? ORDER BY 1)"),
                srNo, book.Type, srNo, book.Type)
            .ToText();
    };
    for (const CashBankBook* book : { &CashBankBook::CashReceipts(), &CashBankBook::SlipBook(),
             &CashBankBook::CashPayments(), &CashBankBook::ChequeBook() }) {
        SCOPED_TRACE(book->Name.toStdString());
        const int64_t party = book->Receipt ? Ambica : Bharat;
        const int64_t other = book->Bank ? Bank : Cash;
        BillSettlement s(*book);
        s.List(Db(), party, date, to);
        ASSERT_EQ(s.Lines.size(), 3u);
        const std::vector<Line> bills = s.Lines;
        auto name = [&](size_t i) { return bills[i].Type + bills[i].BillNo; };
        const Money first = *bills[0].Receivable;
        const Money third = *bills[2].Receivable;

        // The voucher clears the first bill by its tick and pays 400 of the second.
        CashBankVoucher v = Voucher(*book, party, other, Money());
        v.Amount += s.Tick(0);
        QString box = QStringLiteral("400");
        s.TypeAmount(1, box, [] { return false; });
        v.Amount += Rs("400");
        v.Bills = s.SettledBills();
        const int64_t srNo = v.SaveNew(Db());
        // A later voucher pays 250 more of the second.
        BillSettlement later(*book);
        later.List(Db(), party, date, to);
        ASSERT_EQ(later.Lines[0].BillNo, bills[1].BillNo);
        box = QStringLiteral("250");
        later.TypeAmount(0, box, [] { return false; });
        CashBankVoucher w = Voucher(*book, party, other, Rs("250"));
        w.Bills = later.SettledBills();
        const int64_t srNo2 = w.SaveNew(Db());
        const QString stored = settlement(*book, srNo);

        BillSettlement o(*book);
        o.ListForStored(Db(), party, srNo, BillSettlement::StoredLines(Db(), *book, srNo, date), date, to);
        EXPECT_EQ(shown(o.Lines),
            (QStringList { QStringLiteral("x ") + name(0) + QStringLiteral(" 0.00/1000.00 ") + first.Format(2)
                    + QStringLiteral(" Yes"),
                QStringLiteral("x ") + name(1) + QStringLiteral(" 250.00/750.00 400.00"),
                QStringLiteral("- ") + name(2) + QStringLiteral(" 0.00/1000.00 0.00") }));
        EXPECT_EQ(o.Lines[2].Receivable, third);
        EXPECT_EQ(o.GridTotals(v.Amount).PayOutstanding, Money());
        // The lines of a party the voucher no longer names are left out.
        BillSettlement elsewhere(*book);
        elsewhere.ListForStored(Db(), book->Receipt ? Bharat : Ambica, srNo,
            BillSettlement::StoredLines(Db(), *book, srNo, date), date, to);
        EXPECT_TRUE(elsewhere.Lines.empty());

        // Stored again as listed: the same receipts, lines and marks.
        v.Bills = o.SettledBills();
        v.Rewrite(Db(), srNo);
        EXPECT_EQ(settlement(*book, srNo), stored);
        EXPECT_EQ(mark(bills[0]), QStringLiteral("Yes"));

        // The first bill's tick taken off, the third's put on, the second's amount changed.
        v.Amount += o.Tick(0);
        v.Amount += o.Tick(2);
        box = QStringLiteral("300");
        EXPECT_EQ(o.TypeAmount(1, box, [] { return false; }), BillSettlement::Typed::Applied);
        v.Amount -= Rs("100");
        v.Bills = o.SettledBills();
        v.Rewrite(Db(), srNo);
        const QString amount3 = QString::number(third.Units());
        QStringList rewritten { QStringLiteral("1:") + name(1) + QStringLiteral("=3000000"),
            QStringLiteral("2:") + name(2) + u'=' + amount3 + QStringLiteral("Yes"),
            name(1) + QStringLiteral("=3000000"), name(2) + u'=' + amount3 };
        rewritten.sort();
        EXPECT_EQ(settlement(*book, srNo), rewritten.join(u' '));
        EXPECT_EQ(mark(bills[0]), QString());
        EXPECT_EQ(mark(bills[2]), QStringLiteral("Yes"));
        EXPECT_EQ(v.Amount, Rs("300") + third);

        ASSERT_TRUE(CashBankVoucher::Delete(Db(), *book, srNo2));
        ASSERT_TRUE(CashBankVoucher::Delete(Db(), *book, srNo));
    }
}

// Outstanding on a stored voucher shows a bill it settles as the bill stands now: raised and
// moved to another date since the voucher cleared it, its amount, dates, LessPer and Diff are
// the bill's new ones, not those the voucher's line kept.
TEST_F(BillSettlementTest, AStoredVouchersListingShowsABillChangedSinceAsItStands)
{
    AddBills();
    const QDate date(2026, 5, 10);
    const QDate to = State().Company.CompanyToDate;
    const CashBankBook& book = CashBankBook::CashReceipts();
    BillSettlement s(book);
    s.List(Db(), Ambica, date, to);
    const auto sale = std::find_if(s.Lines.begin(), s.Lines.end(),
        [](const Line& l) { return l.Type == QStringLiteral("SAL") && l.BillNo == QStringLiteral("101"); });
    ASSERT_NE(sale, s.Lines.end());
    QString box = QStringLiteral("1000");
    s.TypeAmount(size_t(sale - s.Lines.begin()), box, [] { return true; });
    CashBankVoucher v = Voucher(book, Ambica, Cash, Rs("1000"));
    v.Bills = s.SettledBills();
    const int64_t srNo = v.SaveNew(Db());
    Db().Execute(QStringLiteral("UPDATE tbl_SalMan SET InvoiceAmt = ?, Date = '2026-04-12', DueDays = 0 "
                                "WHERE Type = 'SAL' AND SrNo = 1"),
        Rs("1200"));

    BillSettlement o(book);
    o.ListForStored(Db(), Ambica, srNo, BillSettlement::StoredLines(Db(), book, srNo, date), date, to);
    ASSERT_FALSE(o.Lines.empty());
    const Line& l = o.Lines.front();
    EXPECT_EQ(l.BillNo, QStringLiteral("101"));
    EXPECT_EQ(l.Tick, BillSettlement::Ticked);
    EXPECT_EQ(l.BillAmt, Rs("1200"));
    EXPECT_EQ(l.Balance, Rs("1200"));
    EXPECT_EQ(l.Adjusted, Rs("1000"));
    EXPECT_EQ(l.BillDate, QDate(2026, 4, 12));
    EXPECT_EQ(l.DueDays, 28);
    EXPECT_TRUE(l.Clear);
    EXPECT_EQ(l.LessPer, QStringLiteral("16.67"));
    EXPECT_EQ(l.Diff, Rs("-200"));
}

// The payment books list purchase and general purchase bills and their opening bills, with
// what was paid against them; a receipt book does not see them.
TEST_F(BillSettlementTest, PaymentBooksListPurchaseBills)
{
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_PurMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, DueDays, Type) VALUES"
        " (1, '2026-04-10', 'P1', 102, 5000000, 0, 'PUR'), (1, '2026-04-12', 'G1', 102, 2000000, 0, 'GPR'),"
        " (2, '2026-04-15', 'R1', 102, 1000000, 0, 'RPR');"
        "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode) VALUES (1, 'OpGenPur', 102);"
        "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, BillAmt, "
        "RecPayDate,"
        " RecPayAmt) VALUES (1, 1, 'OpGenPur', 'X9', '2026-02-01', 3000000, NULL, 0),"
        " (1, 2, 'OpGenPur', 'X9', NULL, 0, '2026-03-01', 1000000);"
        "INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, "
        "RecPayAmount,"
        " RecPaySrNo, RecPayType) VALUES (1, 102, 'PUR', 'P1', '2026-04-30', 1500000, 9, 'CEP');"));
    EXPECT_EQ(Listed(Bharat, CashBankBook::ChequeBook()),
        (QStringList { QStringLiteral("OpGenPur X9 200.00"), QStringLiteral("PUR P1 350.00"),
            QStringLiteral("GPR G1 200.00") }));
    EXPECT_TRUE(Listed(Bharat).isEmpty());
}

// "Change A/c Name": the sale bill of the line's serial moves with its party's side of its
// ledger rows, not another bill of that number; an opening bill moves alone into a document of
// the new party, taking its receipts along.
TEST_F(BillSettlementTest, ChangeAccountMovesOneBillAndItsLedgerRowsOnly)
{
    AddBills();
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, Type) VALUES"
        " (3, '2026-04-21', '101', 102, 10000000, 'SAL'), (1, '2026-04-21', '101', 101, 10000000, 'RSL');"
        "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, BillAmt, RecPayAmt)"
        " VALUES (1, 2, 'OpSales', '103', '2026-03-02', 5000000, 0),"
        " (1, 3, 'OpSales', '101', NULL, 0, 2000000);"
        "UPDATE tbl_OpSalPurBillWisePendingMan SET TotalPartyAmt = 15000000, TotalRecPayAmt = 2000000"
        " WHERE SrNo = 1;"
        "INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPaySrNo, "
        "RecPayType,"
        " RecPayAmount) VALUES (1, 101, 'OpSales', '101', 5, 'CIR', 1000000), (1, 101, 'OpSales', '103', 5,"
        " 'CIR', 1000000);"));
    for (int64_t srNo : { 1, 3 }) {
        LedgerRows::Row bill;
        bill.SrNo = srNo;
        bill.Type = QStringLiteral("SAL");
        bill.Date = QDate(2026, 4, 10);
        bill.InvoiceNo = QStringLiteral("101");
        bill.AccCode = srNo == 1 ? Ambica : Bharat;
        bill.RefAccCode = Freight;
        bill.Damt = Rs("1000");
        LedgerRows::Row sales = bill;
        sales.AccCode = Freight;
        sales.RefAccCode = bill.AccCode;
        sales.Damt = Money();
        sales.Camt = Rs("1000");
        LedgerRows::PostDocument(Db(), { bill, sales });
    }
    BillSettlement s(CashBankBook::CashReceipts());
    s.List(Db(), Ambica, QDate(2026, 5, 10), State().Company.CompanyToDate);
    ASSERT_EQ(s.Lines.size(), 4u); // opening 101 and 103, sale 101 and 102
    s.Tick(0);
    s.Tick(2);
    const auto moved = BillSettlement::MoveBillsToParty(Db(), s.SettledBills(), Brokerage);
    EXPECT_EQ(moved.Refusal, QString());
    EXPECT_EQ(moved.Serials, (std::vector<int64_t> { 3, 1 })); // a new opening document, serial 3

    auto text = [this](const char* sql) { return Db().Scalar(QString::fromLatin1(sql)).ToText(); };
    EXPECT_EQ(text("SELECT group_concat(Type || SrNo || '=' || AccCode, ' ') FROM (SELECT * FROM tbl_SalMan "
                   "ORDER BY Type, SrNo)"),
        QStringLiteral("RSL1=101 SAL1=107 SAL2=101 SAL3=102"));
    EXPECT_EQ(
        text("SELECT group_concat(SrNo || ':' || AccCode || '>' || RefAccCode, ' ') FROM (SELECT * FROM "
             "tbl_TrnMan WHERE Type = 'SAL' ORDER BY SrNo, rowid)"),
        QStringLiteral("1:107>106 1:106>107 3:102>106 3:106>102"));
    EXPECT_EQ(
        text("SELECT group_concat(SrNo || ':' || PartyCode || ':' || TotalPartyAmt || ':' || TotalRecPayAmt,"
             " ' ') FROM (SELECT * FROM tbl_OpSalPurBillWisePendingMan ORDER BY SrNo)"),
        QStringLiteral("1:101:5000000:0 2:102:10000000:0 3:107:10000000:2000000"));
    EXPECT_EQ(text("SELECT group_concat(SrNo || '.' || RowNo || ':' || BillNo, ' ') FROM (SELECT * FROM "
                   "tbl_OpSalPurBillWisePendingTrn ORDER BY SrNo, RowNo)"),
        QStringLiteral("1.2:103 2.1:101 3.1:101 3.3:101"));
    EXPECT_EQ(
        text(
            "SELECT group_concat(SalPurSrNo || ':' || BillNo, ' ') FROM (SELECT * FROM tbl_OutStandingRecPay "
            "ORDER BY BillNo)"),
        QStringLiteral("3:101 1:103"));
    // The moved opening bill keeps its balance under the new party.
    EXPECT_EQ(Listed(Brokerage),
        (QStringList { QStringLiteral("OpSales 101 700.00"), QStringLiteral("SAL 101 1000.00") }));

    // A second move into a party that already has an opening bill of that number is refused.
    const auto again = BillSettlement::MoveBillsToParty(Db(),
        { BillSettlement::Line {
            .SrNo = 2, .BillNo = QStringLiteral("101"), .AccCode = Bharat, .Type = QStringLiteral("OpSales") }
                .Settled() },
        Brokerage);
    EXPECT_EQ(
        again.Refusal, QStringLiteral("Bill No. 101 Already Exists In The Opening Bills Of This Party..."));
    EXPECT_EQ(
        text("SELECT PartyCode FROM tbl_OpSalPurBillWisePendingMan WHERE SrNo = 2"), QStringLiteral("102"));
}

// "Change A/c Name" on bills listed before another workstation deleted one of them, or entered
// another bill under its serial (for another party, as the next serial of its kind is drawn
// again): nothing moves, not even the bills that still stand, and the move is refused as changed
// by another user.
TEST_F(BillSettlementTest, ChangeAccountMovesNothingWhenABillIsNoLongerAsListed)
{
    AddBills();
    BillSettlement s(CashBankBook::CashReceipts());
    s.List(Db(), Ambica, QDate(2026, 5, 10), State().Company.CompanyToDate);
    ASSERT_EQ(s.Lines.size(), 3u); // opening 101, sale 101 and 102
    for (size_t i = 0; i < s.Lines.size(); ++i)
        s.Tick(i);
    const auto bills = s.SettledBills();
    struct Case {
        const char* Name;
        const char* Elsewhere;
    };
    const Case cases[] = {
        { "a sale bill deleted", "DELETE FROM tbl_SalMan WHERE Type = 'SAL' AND SrNo = 2" },
        { "its serial drawn again by another party's bill",
            "DELETE FROM tbl_SalMan WHERE Type = 'SAL' AND SrNo = 2;"
            "INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, Type) VALUES"
            " (2, '2026-04-25', 'NEW-2', 102, 7000000, 'SAL')" },
        { "the opening bills' document entered again for another party",
            "UPDATE tbl_OpSalPurBillWisePendingMan SET PartyCode = 102 WHERE SrNo = 1 AND Type = 'OpSales'" },
    };
    auto owners = [this] {
        return Db()
            .Scalar(QStringLiteral(
                "SELECT group_concat(k, ' ') FROM (SELECT Type || SrNo || '=' || AccCode AS k FROM "
                "tbl_SalMan "
                "UNION ALL SELECT Type || SrNo || '=' || PartyCode FROM tbl_OpSalPurBillWisePendingMan "
                "ORDER BY 1)"))
            .ToText();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Transaction undo(Db());
        Db().ExecScript(QString::fromLatin1(c.Elsewhere));
        const QString before = owners();
        const auto moved = BillSettlement::MoveBillsToParty(Db(), bills, Brokerage);
        EXPECT_EQ(moved.Refusal, RecordChangedError::Text);
        EXPECT_TRUE(moved.Serials.empty());
        EXPECT_EQ(owners(), before);
    }
    // As listed, all three move.
    const auto moved = BillSettlement::MoveBillsToParty(Db(), bills, Brokerage);
    EXPECT_EQ(moved.Refusal, QString());
    EXPECT_EQ(Listed(Brokerage).size(), 3);
}

// A receipt clears sale bill 101 of Ambica; "Change A/c Name" gives the bill to Bharat while the
// receipt stays Ambica's; deleting the receipt opens the bill again under Bharat.
TEST_F(BillSettlementTest, DeletingAReceiptReopensItsBillMovedToAnotherParty)
{
    AddBills();
    BillSettlement s(CashBankBook::CashReceipts());
    s.List(Db(), Ambica, QDate(2026, 5, 10), State().Company.CompanyToDate);
    ASSERT_EQ(s.Lines[1].Type + s.Lines[1].BillNo, QStringLiteral("SAL101"));
    CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money());
    v.Amount += s.Tick(1);
    v.Bills = s.SettledBills();
    const int64_t srNo = v.SaveNew(Db());
    EXPECT_EQ(Marks(), QStringLiteral("O1= O2=Yes S1=Yes S2="));

    ASSERT_EQ(
        BillSettlement::MoveBillsToParty(Db(), CashBankVoucher::StoredBills(Db(), v.Book(), srNo), Bharat)
            .Refusal,
        QString());
    EXPECT_EQ(
        Count(QStringLiteral("SELECT AccCode FROM tbl_SalMan WHERE SrNo = 1 AND Type = 'SAL'")), Bharat);
    EXPECT_TRUE(CashBankVoucher::Delete(Db(), CashBankBook::CashReceipts(), srNo));
    EXPECT_EQ(Marks(), QStringLiteral("O1= O2=Yes S1= S2="));
    EXPECT_EQ(Listed(Bharat), QStringList { QStringLiteral("SAL 101 1000.00") });
}

// A bank slip settles 30.00 of Ambica's bill 101, cleared or not; the bill is then marked by
// hand; an update of the slip changes the mark only where the slip's own word on clearing the
// bill changed, and then the settlements decide it.
TEST_F(BillSettlementTest, AnUpdateChangesAMarkOnlyWhereItsOwnClearingChanged)
{
    struct Case {
        const char* Name;
        bool SlipClears;
        bool HandClears;
        bool UpdateClears;
        const char* UpdateAmount;
        const char* Mark;
    };
    const Case cases[] = {
        { "hand clear over a part receipt, remarks changed", false, true, false, "30", "Yes" },
        { "hand clear over a part receipt, amount changed", false, true, false, "40", "Yes" },
        { "hand unclear over a clearing receipt, remarks changed", true, false, true, "30", "" },
        { "the update clears the bill itself", false, false, true, "30", "Yes" },
        { "the update stops clearing it", true, true, false, "30", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Transaction undo(Db());
        AddBills();
        BillSettlement s(CashBankBook::SlipBook());
        s.List(Db(), Ambica, QDate(2026, 5, 10), State().Company.CompanyToDate);
        ASSERT_EQ(s.Lines[1].Type + s.Lines[1].BillNo, QStringLiteral("SAL101"));
        QString box = QStringLiteral("30");
        s.TypeAmount(1, box, [&] { return c.SlipClears; });
        CashBankVoucher v = Voucher(CashBankBook::SlipBook(), Ambica, Bank, Rs("30"));
        v.Bills = s.SettledBills();
        const int64_t srNo = v.SaveNew(Db());
        EXPECT_EQ(Marks(), QStringLiteral("O1= O2=Yes S1=%1 S2=").arg(c.SlipClears ? "Yes" : ""));

        BillSettlement::MarkBill(Db(), QStringLiteral("SAL"), 1, QStringLiteral("101"), c.HandClears);
        v.Discr = QStringLiteral("remarks changed");
        v.Amount = Rs(c.UpdateAmount);
        v.Bills[0].AdjustedAmt = Rs(c.UpdateAmount);
        v.Bills[0].BillClear = c.UpdateClears ? QStringLiteral("Yes") : QString();
        v.Rewrite(Db(), srNo);
        EXPECT_EQ(Marks(), QStringLiteral("O1= O2=Yes S1=%1 S2=").arg(QString::fromLatin1(c.Mark)));
    }
}

// The repair gives each voucher's settled-bill lines the date and cheque number of the voucher's
// first ledger row; lines of a voucher that is gone stay.
TEST_F(BillSettlementTest, RepairTakesDateAndChequeFromTheVoucher)
{
    CashBankVoucher v = Voucher(CashBankBook::SlipBook(), Ambica, Bank, Rs("100"), QDate(2026, 6, 1));
    v.ChqDdNo = QStringLiteral("777");
    const int64_t srNo = v.SaveNew(Db());
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_CashBankEntryTrn (SrNo, Type, InvoiceNo, RowNo, PaymentDate, ChqNo) VALUES"
        " (1, 'BSB', 'A', 1, '2026-01-01', 'x'), (1, 'BSB', 'B', 2, NULL, NULL), (8, 'BSB', 'C', 1, NULL, "
        "'y');"));
    ASSERT_EQ(srNo, 1);
    EXPECT_EQ(BillSettlement::RepairLines(Db()), 2);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(InvoiceNo || ':' || coalesce(PaymentDate, '-') || ':'"
                                   " || ChqNo, ' ') FROM tbl_CashBankEntryTrn"))
            .ToText(),
        QStringLiteral("A:2026-06-01:777 B:2026-06-01:777 C:-:y"));
}

} // namespace

namespace {

// Interest and a typed percentage worked out beyond the books are refused, never wrapped round
// into another amount.
TEST(BillSettlementFigures, FiguresBeyondTheBooksAreRefused)
{
    const Money large = Rs("90000000000000");
    EXPECT_EQ(BillSettlement::Interest(Rs("1000"), 493, 40), Rs("19.72"));
    EXPECT_THROW(BillSettlement::Interest(large, BillSettlement::DailyRate(18), 100000), MoneyRangeError);
    EXPECT_THROW(BillSettlement::PercentAmount(
                     Rs("1000"), *Decimal::FromText(QStringLiteral("-1000000000000000")), Money()),
        MoneyRangeError);
    EXPECT_THROW(BillSettlement::PercentAmount(
                     Rs("1000"), *Decimal::FromText(QStringLiteral("-99999999999999999999")), Money()),
        MoneyRangeError);
    // A zero bill is nothing whatever the percentage.
    EXPECT_EQ(BillSettlement::PercentAmount(
                  Money(), *Decimal::FromText(QStringLiteral("99999999999999999999")), Rs("10")),
        Rs("-10"));
}

} // namespace
