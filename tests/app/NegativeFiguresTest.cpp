// Figures that mean nothing below 0 (settlements, advances, bill amounts, receipts against a bill,
// rates, amounts that follow them, percents) are refused by each document's own rules, whatever
// road brought them there: a box or cell that lets a minus through, a stored row, another caller.
// Figures whose sign has a meaning keep it. One table over the documents.
#include "bills/PurchaseBill.h"
#include "bills/PurchaseChallan.h"
#include "bills/SaleBill.h"
#include "db/ProgramState.h"
#include "jobwork/DesignCard.h"
#include "jobwork/JobworkReceipt.h"
#include "jobwork/JobworkSendChallan.h"
#include "jobwork/LotIssueChallan.h"
#include "lotregister/Dispatch.h"
#include "lotregister/LotInChallan.h"
#include "lotregister/LotInReturnChallan.h"
#include "payroll/AttendanceMonth.h"
#include "payroll/AttendanceVoucher.h"
#include "payroll/EmployeeUparEntry.h"
#include "payroll/WorkerEfficiancyEntry.h"
#include "vouchers/CashBankVoucher.h"
#include "vouchers/JournalVoucher.h"
#include "yearend/OpeningBills.h"

#include "TestFixtures.h"

#include <functional>

namespace {

// Builds small filled-in documents, puts a figure below 0 into them, runs their own rules and
// looks at the messages that come back. The builder functions turn a callback that alters the
// document into a Rules value, and nothing is built or checked until that value is called with a
// database. One test walks a table of such values and wants an exact refusal from each; the other
// gives figures whose sign matters and wants no refusal about it. The builders that need the
// company's year read it from State(), so the fixture must have a company open when they are
// called.
class NegativeFiguresTest : public CompanyTest { };

Money Rs(int64_t rupees)
{
    return Money::Rupees(rupees);
}

// What a document's rules say once one figure was given: the bills' and vouchers' with the open
// company's year.
using Rules = std::function<QStringList(const Database&)>;

// Sets the pattern the other builders follow: fill a document with agreeing figures, let the
// callback change it, and return what the rules say. The callback is the only thing that differs
// between two cases on the same kind of document.
Rules SaleRules(const std::function<void(SaleBill&)>& give)
{
    // The callback is captured by copy because the parameter refers to a temporary made from the
    // caller's lambda. The returned value is run later, when that temporary is gone, so a capture
    // by reference would dangle.
    return [give](const Database& db) {
        SaleBill b;
        b.Date = QDate(2026, 5, 1);
        b.BVNo = QStringLiteral("S-1");
        b.AccCode = 201;
        b.BookCode = SaleBill::SalesBook;
        // The totals agree with the one line, 10 x 10 = 100, so a case that changes one figure
        // leaves the others positive.
        b.InvoiceAmt = b.BasicAmt = Rs(100);
        b.Lines = { SaleBill::Line { .ItemCode = 1,
            .ItemName = QStringLiteral("CLOTH"),
            .Quantity = 10,
            .Rate = 10,
            .Amount = Rs(100) } };
        // The callback runs after the defaults. Run earlier, its figure would be overwritten by
        // them, and Lines[0], which several cases write to, would not exist yet.
        give(b);
        // The company is read when the rules run, not when the case table is built.
        return b.CheckRules(db, State().Company);
    };
}

// Same shape as the sale's builder. BillKind is left at its default here, so a case for a general
// purchase has to set it in its callback.
Rules PurchaseRules(const std::function<void(PurchaseBill&)>& give)
{
    return [give](const Database& db) {
        PurchaseBill b;
        b.Date = QDate(2026, 5, 1);
        b.BVNo = QStringLiteral("P-1");
        b.AccCode = 201;
        b.BookCode = 301;
        b.InvoiceAmt = b.BasicAmt = Rs(100);
        b.Lines = { PurchaseBill::Line { .ItemCode = 1,
            .ItemName = QStringLiteral("YARN"),
            .Quantity = 10,
            .Rate = 10,
            .Amount = Rs(100) } };
        give(b);
        return b.CheckRules(db, State().Company);
    };
}

// No totals are given here: a case that wants one below 0, such as InvoiceAmt, sets it itself.
Rules ChallanRules(const std::function<void(PurchaseChallan&)>& give)
{
    return [give](const Database& db) {
        PurchaseChallan c;
        c.Date = QDate(2026, 5, 1);
        c.BVNo = QStringLiteral("C-1");
        c.AccCode = 201;
        // The challan's lines are of the purchase bill's own Line type, so a change to that type
        // reaches both builders.
        c.Lines = { PurchaseBill::Line { .ItemCode = 1,
            .ItemName = QStringLiteral("YARN"),
            .Quantity = 10,
            .Rate = 10,
            .Amount = Rs(100) } };
        give(c);
        return c.CheckRules(db, State().Company);
    };
}

Rules VoucherRules(const std::function<void(CashBankVoucher&)>& give)
{
    // These rules need no database. The parameter stays, unnamed, so that the voucher fits the
    // same Rules signature and can sit in one table with the bills.
    return [give](const Database&) {
        CashBankVoucher v(CashBankBook::CashReceipts());
        v.Date = QDate(2026, 5, 1);
        v.FirstCode = 201;
        v.SecondCode = 1;
        v.Amount = Rs(100);
        give(v);
        return v.CheckRules(State().Company);
    };
}

// Both types must be named by the caller: Challan appears in no parameter, and Line cannot be
// deduced from a lambda passed as a std::function. Line is a parameter of its own, not taken from
// Challan, because the issue challan is checked with LotInChallan::Line.
template <class Challan, class Line> Rules LotChallanRules(const std::function<void(Line&)>& give)
{
    return [give](const Database& db) {
        Challan c;
        // The braces value-initialize the line, so cells not set below, such as Width, start out
        // empty instead of indeterminate even if Line gains plain number fields.
        Line l {};
        l.ItemCode = QStringLiteral("1");
        l.ItemName = QStringLiteral("GREY");
        l.LotNo = QStringLiteral("L-1");
        l.Rate = QStringLiteral("10");
        l.Amount = QStringLiteral("100");
        // The line is altered before it is copied into the challan; a change to it after that copy
        // would not reach the rules.
        give(l);
        c.Lines = { l };
        return c.GridMessages(db);
    };
}

// The figures agree, 10 pieces at 8 making 80, and are given as text, as the line holds them. A
// case flips one of them, for example JobAmt to "-80" while JobRate stays "8", so the refusal has
// to come from that cell alone.
Rules DispatchRules(const std::function<void(FinishLines::Line&)>& give)
{
    return [give](const Database& db) {
        Dispatch d;
        FinishLines::Line l {};
        l.LotNo = QStringLiteral("L-1");
        l.ItemName = QStringLiteral("FINISHED");
        l.JobName = QStringLiteral("DYEING");
        l.Over = QStringLiteral("Y");
        l.FinishPics = QStringLiteral("10");
        l.JobRate = QStringLiteral("8");
        l.JobAmt = QStringLiteral("80");
        give(l);
        d.Lines = { l };
        return d.GridMessages(db);
    };
}

// GridMessages takes no argument here, unlike the receipt's, which wants the database.
Rules SendRules(const std::function<void(JobworkSendChallan::Line&)>& give)
{
    return [give](const Database&) {
        JobworkSendChallan c;
        JobworkSendChallan::Line l {};
        l.LotNo = QStringLiteral("J-1");
        l.ItemCode = QStringLiteral("1");
        l.JobTypeCode = QStringLiteral("1");
        l.Pics = QStringLiteral("5");
        l.Rate = QStringLiteral("12");
        give(l);
        c.Lines = { l };
        return c.GridMessages();
    };
}

Rules ReceiveRules(const std::function<void(JobworkReceipt::Line&)>& give)
{
    return [give](const Database& db) {
        JobworkReceipt r;
        JobworkReceipt::Line l {};
        l.LotNo = QStringLiteral("J-1");
        l.FnshItemCode = QStringLiteral("1");
        l.FnshItemName = QStringLiteral("FINISHED");
        // Both piece counts get the same 5, and 5 x 12 gives the 60 of JobAmt below.
        l.RecPics = l.RecFnshPics = QStringLiteral("5");
        l.Rate = QStringLiteral("12");
        l.JobAmt = QStringLiteral("60");
        give(l);
        r.Lines = { l };
        return r.GridMessages(db);
    };
}

Rules DesignRules(const std::function<void(DesignCard::Line&)>& give)
{
    return [give](const Database&) {
        DesignCard c;
        // The line is filled by position. Neighbouring fields are all text, so reordering them in
        // DesignCard::Line would still compile and quietly put these values in the wrong cells.
        DesignCard::Line l { QStringLiteral("D-1"), QStringLiteral("1000"), QStringLiteral("2"),
            QStringLiteral("3"), QStringLiteral("6"), {} };
        give(l);
        c.Lines = { l };
        return c.GridMessages(-1);
    };
}

Rules AttendanceRules(const std::function<void(AttendanceVoucher::Line&)>& give)
{
    return [give](const Database&) {
        AttendanceVoucher::Line l;
        l.EmployeeCode = QStringLiteral("1");
        l.EmployeeName = QStringLiteral("RAMU");
        l.Days = QStringLiteral("1");
        l.Rate = QStringLiteral("300");
        l.Amt = QStringLiteral("300");
        give(l);
        // One line is checked on its own, outside a voucher, which is why the refusals expected of
        // it carry no row number.
        return AttendanceVoucher::LineRules(l, {});
    };
}

Rules SheetRules(const std::function<void(AttendanceMonth::Row&)>& give)
{
    return [give](const Database&) {
        AttendanceMonth::Row r;
        r.EmployeeCode = 1;
        r.EmployeeName = QStringLiteral("RAMU");
        r.Rate = QStringLiteral("300.00");
        // Two days are needed, the second left blank: the day case writes to Days[1], which must
        // exist. It also puts the negative in a later day than the first, so rules that looked at
        // the first day only would fail the case.
        r.Days = { QStringLiteral("1.00"), QString() };
        give(r);
        return AttendanceMonth::Rules({ r });
    };
}

Rules EfficiencyRules(const std::function<void(WorkerEfficiancyEntry&)>& give)
{
    return [give](const Database& db) {
        WorkerEfficiancyEntry w;
        w.Date = QDate(2026, 5, 1);
        w.MachineName = QStringLiteral("M-1");
        w.EmployeeCode = QStringLiteral("1");
        w.EmployeeName = QStringLiteral("RAMU");
        w.Mtrs = QStringLiteral("5000");
        w.Amt = QStringLiteral("300");
        w.Bonus = QStringLiteral("20");
        give(w);
        return w.Rules(db);
    };
}

// Neither amount is filled in. A case gives just one of them, paid or returned, and the other
// stays as a new entry has it.
Rules AdvanceRules(const std::function<void(EmployeeUparEntry&)>& give)
{
    return [give](const Database&) {
        EmployeeUparEntry u;
        u.UparDt = QDate(2026, 5, 1);
        u.EmployeeName = QStringLiteral("RAMU");
        give(u);
        return u.Rules(State().Company.CompanyFromDate, State().Company.CompanyToDate);
    };
}

// Takes the two texts directly instead of a callback, since they are the only cells the cases
// vary. Both cases keep the other amount positive, such as 100 billed with -50 received.
Rules OpeningBillRules(const QString& amount, const QString& received)
{
    return [amount, received](const Database&) {
        OpeningBills d;
        d.Type = QStringLiteral("OpSales");
        // Filled by position too: amount is the sixth cell and received the eighth, with blanks
        // between and after them.
        d.Lines = { { {}, {}, QStringLiteral("A-1"), QStringLiteral("01/03/2026"),
            QStringLiteral("31/03/2026"), amount, {}, received, {} } };
        return d.LineMessages(0);
    };
}

// To cover another figure, add a row that changes it alone and give the full text of its refusal.
// Other messages from the same document do not matter, so the builders need not make documents
// that pass every rule.
TEST_F(NegativeFiguresTest, EachDocumentRefusesAFigureBelowZeroThatMeansNothing)
{
    // Figure only labels a failure. Refusal is the whole message, including the row number where
    // the rules add one.
    struct Case {
        const char* Figure;
        Rules Check;
        const char* Refusal;
    };
    const QString r1 = QStringLiteral("  Row No. = 1");
    const Case cases[] = {
        { "voucher amount", VoucherRules([](CashBankVoucher& v) { v.Amount = Rs(-100); }),
            "Amount Cannot Be Negative..." },
        { "voucher adjustment", VoucherRules([](CashBankVoucher& v) {
             // The voucher's amount stays at 100, so only the settlement is below 0. The first
             // settlement is told as row 1, not 0.
             v.Bills = { SettledBill {
                 .SalPurSrNo = 1, .InvoiceNo = QStringLiteral("S-1"), .AdjustedAmt = Rs(-30) } };
         }),
            "Adj Amt Cannot Be Negative...  Row No. = 1" },
        { "sale rate", SaleRules([](SaleBill& b) { b.Lines[0].Rate = -10; }), "Rate Cannot Be Negative..." },
        { "sale line amount", SaleRules([](SaleBill& b) { b.Lines[0].Amount = Rs(-100); }),
            "Amount Cannot Be Negative..." },
        { "sale TDS percent", SaleRules([](SaleBill& b) { b.TDSPer = -2; }), "TDS % Cannot Be Negative..." },
        { "sale TDS amount", SaleRules([](SaleBill& b) {
             // The amount comes together with a code, as do the sales tax and purchase TDS cases;
             // the discount cases give an amount alone.
             b.TDSAmt = Rs(-3);
             b.TDSCode = 1;
         }),
            "TDS Amount Cannot Be Negative..." },
        { "sale discount amount", SaleRules([](SaleBill& b) { b.DisAmt = Rs(-4); }),
            "Discount Amount Cannot Be Negative..." },
        { "sale tax percent", SaleRules([](SaleBill& b) { b.STPer = -5; }),
            "Sales-Tax % Cannot Be Negative..." },
        { "sale tax amount", SaleRules([](SaleBill& b) {
             b.STAmt = Rs(-5);
             b.STCode = 1;
         }),
            "Sales-Tax Amount Cannot Be Negative..." },
        { "sale discount percent", SaleRules([](SaleBill& b) { b.DisPer = -1; }),
            "Discount % Cannot Be Negative..." },
        { "sale bill total", SaleRules([](SaleBill& b) { b.InvoiceAmt = Rs(-100); }),
            "Total Bill Amount Cannot Be Negative..." },
        { "sale due days", SaleRules([](SaleBill& b) { b.DueDays = -5; }), "Due Days Cannot Be Negative..." },
        { "purchase rate", PurchaseRules([](PurchaseBill& b) { b.Lines[0].Rate = -10; }),
            "Rate Cannot Be Negative..." },
        { "purchase line amount", PurchaseRules([](PurchaseBill& b) { b.Lines[0].Amount = Rs(-1); }),
            "Amount Cannot Be Negative..." },
        { "purchase TDS amount", PurchaseRules([](PurchaseBill& b) {
             b.TDSAmt = Rs(-5);
             b.TDSCode = 1;
         }),
            "TDS Amount Cannot Be Negative..." },
        { "general purchase TDS amount", PurchaseRules([](PurchaseBill& b) {
             // Asks the TDS refusal again of the other kind of bill, so that rules which treat the
             // kinds differently must still refuse it in both.
             b.BillKind = PurchaseBill::Kind::GenPur;
             b.TDSAmt = Rs(-3);
             b.TDSCode = 1;
         }),
            "TDS Amount Cannot Be Negative..." },
        { "purchase discount amount", PurchaseRules([](PurchaseBill& b) { b.DisAmt = Rs(-2); }),
            "Discount Amount Cannot Be Negative..." },
        { "purchase additional tax", PurchaseRules([](PurchaseBill& b) { b.ASTAmt = Rs(-3); }),
            "A Sales-Tax Amount Cannot Be Negative..." },
        { "purchase bill total", PurchaseRules([](PurchaseBill& b) { b.InvoiceAmt = Rs(-1); }),
            "Total Bill Amount Cannot Be Negative..." },
        { "purchase due days", PurchaseRules([](PurchaseBill& b) { b.DueDays = -5; }),
            "Due Days Cannot Be Negative..." },
        { "challan rate", ChallanRules([](PurchaseChallan& c) { c.Lines[0].Rate = -1; }),
            "Rate Cannot Be Negative..." },
        { "challan tax percent", ChallanRules([](PurchaseChallan& c) { c.STPer = -4; }),
            "Sales-Tax % Cannot Be Negative..." },
        { "challan due days", ChallanRules([](PurchaseChallan& c) { c.DueDays = -5; }),
            "Due Days Cannot Be Negative..." },
        { "challan discount amount", ChallanRules([](PurchaseChallan& c) { c.DisAmt = Rs(-2); }),
            "Discount Amount Cannot Be Negative..." },
        { "challan total", ChallanRules([](PurchaseChallan& c) { c.InvoiceAmt = Rs(-1); }),
            "Total Bill Amount Cannot Be Negative..." },
        { "lot in rate", LotChallanRules<LotInChallan, LotInChallan::Line>([](LotInChallan::Line& l) {
             l.Rate = QStringLiteral("-10");
         }),
            "Rate Cannot Be Negative...  Row No. = 1" },
        { "lot in amount", LotChallanRules<LotInChallan, LotInChallan::Line>([](LotInChallan::Line& l) {
             // Rate stays "10", so the amount has to be refused for its own sign, not because a
             // rate below 0 led to it.
             l.Amount = QStringLiteral("-100");
         }),
            "Amount Cannot Be Negative...  Row No. = 1" },
        { "lot in-return width",
            LotChallanRules<LotInReturnChallan, LotInReturnChallan::Line>(
                [](LotInReturnChallan::Line& l) { l.Width = QStringLiteral("-44"); }),
            "Width Cannot Be Negative...  Row No. = 1" },
        { "lot in-return rate",
            LotChallanRules<LotInReturnChallan, LotInReturnChallan::Line>(
                [](LotInReturnChallan::Line& l) { l.Rate = QStringLiteral("-1"); }),
            "Rate Cannot Be Negative...  Row No. = 1" },
        { "lot issue amount", LotChallanRules<LotIssueChallan, LotInChallan::Line>([](LotInChallan::Line& l) {
             l.Amount = QStringLiteral("-5");
         }),
            "Amount Cannot Be Negative...  Row No. = 1" },
        { "dispatch job rate", DispatchRules([](FinishLines::Line& l) { l.JobRate = QStringLiteral("-8"); }),
            "JobRate Cannot Be Negative...  Row No. = 1" },
        { "dispatch job amount",
            DispatchRules([](FinishLines::Line& l) { l.JobAmt = QStringLiteral("-80"); }),
            "JobAmt Cannot Be Negative...  Row No. = 1" },
        { "job work send rate",
            SendRules([](JobworkSendChallan::Line& l) { l.Rate = QStringLiteral("-12"); }),
            "Rate Cannot Be Negative...  Row No. = 1" },
        { "job work receive rate",
            ReceiveRules([](JobworkReceipt::Line& l) { l.Rate = QStringLiteral("-12"); }),
            "Rate Cannot Be Negative...  Row No. = 1" },
        { "job work receive amount",
            ReceiveRules([](JobworkReceipt::Line& l) { l.JobAmt = QStringLiteral("-60"); }),
            "JobAmt Cannot Be Negative...  Row No. = 1" },
        { "design card rate", DesignRules([](DesignCard::Line& l) { l.Rate = QStringLiteral("-3"); }),
            "Rate Cannot Be Negative...  Row No. = 1" },
        { "design card amount", DesignRules([](DesignCard::Line& l) { l.Amount = QStringLiteral("-6"); }),
            "Amount Cannot Be Negative...  Row No. = 1" },
        { "attendance rate",
            AttendanceRules([](AttendanceVoucher::Line& l) { l.Rate = QStringLiteral("-300"); }),
            "Rate Cannot Be Negative..." },
        { "attendance amount",
            AttendanceRules([](AttendanceVoucher::Line& l) { l.Amt = QStringLiteral("-300"); }),
            "Amt Cannot Be Negative..." },
        { "attendance sheet rate",
            SheetRules([](AttendanceMonth::Row& r) { r.Rate = QStringLiteral("-300.00"); }),
            "Rate Cannot Be Negative...  Row No. = 1" },
        { "attendance sheet day",
            SheetRules([](AttendanceMonth::Row& r) { r.Days[1] = QStringLiteral("-1.00"); }),
            "Days Cannot Be Negative...  Row No. = 1" },
        { "efficiency salary",
            EfficiencyRules([](WorkerEfficiancyEntry& w) { w.Amt = QStringLiteral("-300"); }),
            "Salary Amt Cannot Be Negative..." },
        { "efficiency bonus",
            EfficiencyRules([](WorkerEfficiancyEntry& w) { w.Bonus = QStringLiteral("-20"); }),
            "Bonus Amt Cannot Be Negative..." },
        { "advance paid", AdvanceRules([](EmployeeUparEntry& u) { u.PaidAmt = QStringLiteral("-500"); }),
            "Paid Amount Cannot Be Negative..." },
        { "advance returned", AdvanceRules([](EmployeeUparEntry& u) { u.RecdAmt = QStringLiteral("-500"); }),
            "Returned Amount Cannot Be Negative..." },
        { "opening bill amount", OpeningBillRules(QStringLiteral("-100"), QStringLiteral("150")),
            "BillAmt Cannot Be Negative..." },
        { "opening bill received", OpeningBillRules(QStringLiteral("100"), QStringLiteral("-50")),
            "RecPayAmt Cannot Be Negative..." },
    };
    // The match is on a whole message, not a part of one: "Rate Cannot Be Negative..." would not
    // be satisfied by the same text with a row number after it. EXPECT lets the remaining rows run
    // after a failure. The second call of Check happens only then, and builds the document afresh,
    // so it reports the same state.
    for (const Case& c : cases)
        EXPECT_TRUE(c.Check(Db()).contains(QString::fromLatin1(c.Refusal)))
            << c.Figure << ": " << c.Check(Db()).join(QStringLiteral(" | ")).toStdString();
}

// A journal's side, a voucher's add/less amount, a bill's add/less, freight and octroi carry their
// sign; the same documents given them below 0 refuse nothing for it.
TEST_F(NegativeFiguresTest, AFigureWhoseSignMeansSomethingKeepsIt)
{
    // Keeps only messages about a sign, so an unrelated refusal does not fail this test. It
    // depends on the wording: were the phrase changed in the rules, this filter would find nothing
    // and pass, and only the table above would fail.
    const auto negative = [](const QStringList& messages) {
        return messages.filter(QStringLiteral("Cannot Be Negative"))
            .join(QStringLiteral(" | "))
            .toStdString();
    };
    // The trailing (Db()) runs the rules at once. The main amount stays at 100; only the add/less
    // slot is below 0.
    EXPECT_EQ(negative(VoucherRules([](CashBankVoucher& v) { v.Slots[0] = { 1, Rs(-50) }; })(Db())), "");
    EXPECT_EQ(negative(SaleRules([](SaleBill& b) { b.AddLess = Rs(-20); })(Db())), "");
    EXPECT_EQ(negative(SaleRules([](SaleBill& b) {
        // Three figures are given together; if one were refused, the joined messages in the
        // failure would name it.
        b.FreightAmt = Rs(-20);
        b.OctroiAmt = Rs(-5);
        b.OctroiPer = -5;
    })(Db())),
        "");
    EXPECT_EQ(negative(PurchaseRules([](PurchaseBill& b) { b.FreightAmt = Rs(-20); })(Db())), "");
    EXPECT_EQ(negative(ChallanRules([](PurchaseChallan& c) { c.FreightAmt = Rs(-20); })(Db())), "");
    EXPECT_EQ(negative(ChallanRules([](PurchaseChallan& c) { c.AddLess = Rs(-20); })(Db())), "");
    // Built in place, as the journal has no builder. Its single line carries -10 on one side, and
    // the other side is left as it starts.
    JournalVoucher j;
    j.Date = QDate(2026, 5, 1);
    j.MainCode = 1;
    j.Lines = { JournalVoucher::Line { .AccCode = 201, .Damt = Rs(-10) } };
    EXPECT_EQ(negative(j.Rules(State().Company.CompanyFromDate, State().Company.CompanyToDate)), "");
}

} // namespace
