// Two workstations on one company: both show a document, the first updates it (a line added),
// then the second's update and delete are refused and the first's change stands whole. One table
// over every kind of document the program writes.
#include "bills/PurchaseBill.h"
#include "bills/PurchaseChallan.h"
#include "bills/SaleBill.h"
#include "db/CompanyFiles.h"
#include "db/DocumentStamp.h"
#include "db/MasterTable.h"
#include "jobwork/DesignCard.h"
#include "jobwork/JobworkReceipt.h"
#include "jobwork/JobworkSendChallan.h"
#include "jobwork/LotIssueChallan.h"
#include "jobwork/LotReceipt.h"
#include "jobwork/ProgramCardMaster.h"
#include "lotregister/Dispatch.h"
#include "lotregister/LotInChallan.h"
#include "lotregister/LotInReturnChallan.h"
#include "payroll/AttendanceVoucher.h"
#include "payroll/EmployeeUparEntry.h"
#include "payroll/WorkerEfficiancyEntry.h"
#include "platform/Recordset.h"
#include "stores/ItemConsumptionBill.h"
#include "stores/ItemDeptOpeningStock.h"
#include "stores/MachineMovement.h"
#include "vouchers/CashBankVoucher.h"
#include "vouchers/JournalVoucher.h"
#include "yearend/OpeningBills.h"
#include "yearend/OpeningMillLots.h"

#include "TestFixtures.h"

#include <functional>
#include <optional>

namespace {
namespace ChangedElsewhereCases {

// The shared document date. Some lines carry dates of their own instead, such as the opening bills
// and the department opening stock.
const QDate On(2026, 6, 10);
// Keys of the master rows that SetUp inserts. The three accounts share one table and so need
// different codes, while Item, JobType, Firm, Worker and Dept can all be 1 because each is a key
// in a table of its own. A kind that refers to a further master row needs that row added in SetUp
// too.
constexpr int64_t Party = 201, Book = 301, Other = 302, Item = 1, JobType = 1, Firm = 1, Worker = 1, Dept = 1;

// A write as the windows make it: one BEGIN IMMEDIATE transaction.
template <class F> auto Written(const Database& db, F&& write)
{
    // The write lock is taken at the start, before write() reads anything, so the check of the
    // stamp and the write that follows it belong to one transaction and the other connection
    // cannot write in between.
    Transaction tx(db, Transaction::Kind::Immediate);
    // The result is held across the commit, so write() must return a value. That is why callers
    // with nothing to report end their lambda with return 0. When write() throws, Commit is not
    // reached and the exception goes on to the caller, which the EXPECT_THROW checks depend on.
    auto result = write();
    tx.Commit();
    return result;
}

// What a kind of document does, as its window calls it.
template <class Doc> struct Steps {
    // The factories fill this struct by position, so the order of the fields is part of the
    // contract. Moving one means changing Drawn, Saved and each braced list in Kinds and Voucher.
    // Made is called inside the run, not when the table is built.
    std::function<Doc()> Made; // a new document of one line
    // Gives an empty optional when no document has the key. The run relies on this at its end to
    // see that the delete took place.
    std::function<std::optional<Doc>(const Database&, int64_t)> Load;
    // Returns the key under which the new document was stored; the later loads, updates and
    // deletes of the run use it.
    std::function<int64_t(Doc&, const Database&)> Save;
    // Takes the document by non-const reference because a successful update must also renew its
    // Stored stamp. The run updates the same copy twice without loading it again, and the second
    // time passes only with a renewed stamp.
    std::function<void(Doc&, const Database&, int64_t)> Update;
    // Gets the stamp and not the document, so what decides a delete is the state the caller last
    // saw, whatever was edited in its copy since.
    std::function<void(const Database&, int64_t, const DocumentStamp&)> Delete;
    // Must raise Size by exactly one, since the run compares with before + 1. Totals in the header
    // are changed along with the line where the document has them.
    std::function<void(Doc&)> Grow; // the first workstation's change: a line added
    // Must leave Size as it is. The count is checked again after remarks were saved, and a change
    // here would make that check fail.
    std::function<void(Doc&)> Remark; // the second's: only its remarks
    std::function<int(const Doc&)> Size; // its lines (a document of one row: its quantity)
};

// Plays both workstations for one kind of document, over two connections to the same company file.
// The order is the point of it: both copies are loaded before the first update, so the second copy
// is out of date when it is written. After the refusals the same steps are repeated with a fresh
// copy, which shows that the refusal came from the old stamp and not from the document or the
// connection. A failed ASSERT_TRUE leaves only this function, so the remaining kinds still run.
template <class Doc>
void BothShowTheFirstUpdates(const Database& first, const Database& second, const Steps<Doc>& s)
{
    Doc made = s.Made();
    // The document is committed here, which is what lets the second connection find it below.
    const int64_t key = Written(first, [&] { return s.Save(made, first); });
    std::optional<Doc> mine = s.Load(first, key);
    // This copy is the one that goes stale: it holds the stamp and the lines from before the first
    // workstation's update.
    std::optional<Doc> theirs = s.Load(second, key);
    ASSERT_TRUE(mine && theirs);
    // Taken before Grow, which changes the same object; afterwards the old count would be lost.
    const int before = s.Size(*mine);
    s.Grow(*mine);
    Written(first, [&] {
        // Besides writing the added line, this renews mine->Stored, which is compared with the
        // stored document further down.
        s.Update(*mine, first, key);
        return 0;
    });

    // The second copy gets a real change, so the update below has something to write and is not
    // refused for want of a difference.
    s.Remark(*theirs);
    // The refusal must be a RecordChangedError; another exception, or none, fails the check. It is
    // thrown out of Written before the commit, so nothing of this update is kept.
    EXPECT_THROW(Written(second,
                     [&] {
                         s.Update(*theirs, second, key);
                         return 0;
                     }),
        RecordChangedError);
    // The delete is tried on its own after the refused update, with the stamp the second copy
    // carries, because Update and Delete are separate calls and each has to make the check itself.
    EXPECT_THROW(Written(second,
                     [&] {
                         s.Delete(second, key, theirs->Stored);
                         return 0;
                     }),
        RecordChangedError);
    // Read anew from the database through the second connection, so the checks below look at what
    // was committed and not at either copy in memory.
    const std::optional<Doc> stands = s.Load(second, key);
    ASSERT_TRUE(stands);
    // The stale copy has only the old number of lines. Had its update gone through, the added line
    // would be gone and the count would be before, for example 1 in place of 2.
    EXPECT_EQ(s.Size(*stands), before + 1);
    // Every row as the first workstation's update wrote it.
    EXPECT_EQ(stands->Stored, mine->Stored);
    // Its own update took the stamp again: the first workstation writes once more.
    s.Remark(*mine);
    // With the stamp from the first load still in mine, this would throw RecordChangedError,
    // although nobody else has written in the meantime.
    Written(first, [&] {
        s.Update(*mine, first, key);
        return 0;
    });

    // Shown again, the second workstation's change and delete go through.
    std::optional<Doc> again = s.Load(second, key);
    // This copy was loaded after the last write of the first workstation, so it has the added line
    // and a current stamp.
    s.Remark(*again);
    // The update renews again->Stored. The delete below uses that stamp and would be refused with
    // the one from before this update.
    Written(second, [&] {
        s.Update(*again, second, key);
        return 0;
    });
    // Read through the first connection: the second's change has kept the line the first one
    // added.
    EXPECT_EQ(s.Size(*s.Load(first, key)), before + 1);
    Written(second, [&] {
        s.Delete(second, key, again->Stored);
        return 0;
    });
    // The document must be gone for the first connection as well. This also leaves the company
    // free of it for the next kind in the table, which may use the same numbers.
    EXPECT_FALSE(s.Load(first, key));
}

// One row of the table. Run hides the document's type, so kinds of different classes can stand in
// one vector and be run by one loop.
struct Kind {
    // Shown in the trace of a failure. The struct keeps just the pointer, so the text must outlive
    // the table, as a string literal does.
    const char* Name;
    // The first argument is the workstation that changes the document, the second the one left
    // with the old copy.
    std::function<void(const Database& first, const Database& second)> Run;
};

// Turns the steps of one document type into a Kind. Doc has to be named at the call, as in
// Of<SaleBill>, wherever the steps are given as a braced list, since a type cannot be deduced from
// that.
template <class Doc> Kind Of(const char* name, Steps<Doc> steps)
{
    // The steps are copied into the lambda because it is called long after Of has returned.
    return { name, [steps](const Database& a, const Database& b) { BothShowTheFirstUpdates(a, b, steps); } };
}

// Documents keyed by a serial they draw, written with WriteNew / WriteUpdate / WriteDelete.
template <class Doc>
Steps<Doc> Drawn(std::function<Doc()> made, std::function<void(Doc&)> grow, std::function<void(Doc&)> remark,
    std::function<int(const Doc&)> size)
{
    // Load, WriteNew, WriteUpdate and WriteDelete are called with nothing but the key, so this
    // suits documents whose class alone says where they are stored. The caller supplies the other
    // four steps. The braces follow the field order of Steps.
    return { std::move(made), [](const Database& db, int64_t k) { return Doc::Load(db, k); },
        [](Doc& d, const Database& db) { return d.WriteNew(db); },
        [](Doc& d, const Database& db, int64_t k) { d.WriteUpdate(db, k); },
        [](const Database& db, int64_t k, const DocumentStamp& s) { Doc::WriteDelete(db, k, s); },
        std::move(grow), std::move(remark), std::move(size) };
}

// Documents saved with SaveNew / Rewrite and deleted with Delete.
template <class Doc>
Steps<Doc> Saved(std::function<Doc()> made, std::function<std::optional<Doc>(const Database&, int64_t)> load,
    std::function<void(const Database&, int64_t, const DocumentStamp&)> remove,
    std::function<void(Doc&)> grow, std::function<void(Doc&)> remark, std::function<int(const Doc&)> size)
{
    // Load and delete come from the caller because several of these documents need more than a
    // key: a sale bill its kind, opening bills their type. Saving needs no such argument, as the
    // document already carries it.
    return { std::move(made), std::move(load), [](Doc& d, const Database& db) { return d.SaveNew(db); },
        [](Doc& d, const Database& db, int64_t k) { d.Rewrite(db, k); }, std::move(remove), std::move(grow),
        std::move(remark), std::move(size) };
}

// The Size step for documents with a Lines container. The result is made an int to match
// Steps::Size and the signed comparison with before + 1.
template <class Doc> int LineCount(const Doc& d)
{
    return int(d.Lines.size());
}

// Cash and bank vouchers: the second add/less slot is the line the first workstation adds.
Kind Voucher(const char* name, const CashBankBook& book)
{
    // The lambdas keep a reference to book and use it when the kind is run, after this function
    // has returned. The book passed in must therefore outlive the table of kinds.
    return Of<CashBankVoucher>(name,
        { [&book] {
             // The voucher is built for its book, and the same book is given again to Load and
             // Delete, so the four kinds of voucher share this code and differ only in that
             // argument.
             CashBankVoucher v(book);
             v.Date = On;
             v.FirstCode = Party;
             v.SecondCode = Book;
             v.Amount = Money::Rupees(1000);
             // Only slot 0 is filled, which leaves slot 1 free for the change of the first
             // workstation.
             v.Slots[0] = { Other, Money::Rupees(10) };
             return v;
         },
            [&book](const Database& db, int64_t k) { return CashBankVoucher::Load(db, book, k); },
            [](CashBankVoucher& v, const Database& db) { return v.SaveNew(db); },
            [](CashBankVoucher& v, const Database& db, int64_t k) { v.Rewrite(db, k); },
            [&book](const Database& db, int64_t k, const DocumentStamp& s) {
                CashBankVoucher::Delete(db, book, k, s);
            },
            [](CashBankVoucher& v) {
                v.Slots[1] = { Other, Money::Rupees(20) };
            },
            [](CashBankVoucher& v) { v.Discr = QStringLiteral("remarks of the second"); },
            [](const CashBankVoucher& v) {
                // Growing assigns to an existing slot and appends nothing, so the size of Slots
                // would stay the same. Counting the posted slots makes the filled slot 1 show up
                // as one more.
                return int(std::count_if(v.Slots.begin(), v.Slots.end(),
                    [](const CashBankVoucher::Slot& s) { return s.Posted(); }));
            } });
}

Kind Sale(const char* name, SaleBill::Kind kind)
{
    return Of<SaleBill>(name,
        Saved<SaleBill>(
            [kind] {
                // The kind is set on the bill for saving and given separately to Load and Delete.
                // The lambdas capture it by value, so it stays valid after Sale has returned.
                SaleBill b;
                b.BillKind = kind;
                b.Date = On;
                b.BVNo = QStringLiteral("S-1");
                b.AccCode = Party;
                b.BookCode = Book;
                b.Lines.push_back(
                    { Item, {}, QStringLiteral("D1"), {}, 10, 0, 0, 10, 10, Money::Rupees(100), 1, {} });
                // The header total agrees with the single line: 10 at a rate of 10 is 100 rupees.
                b.BasicAmt = b.InvoiceAmt = Money::Rupees(100);
                return b;
            },
            [kind](const Database& db, int64_t k) { return SaleBill::Load(db, kind, k); },
            [kind](
                const Database& db, int64_t k, const DocumentStamp& s) { SaleBill::Delete(db, kind, k, s); },
            [](SaleBill& b) {
                b.Lines.push_back(
                    { Item, {}, QStringLiteral("D2"), {}, 20, 0, 0, 20, 10, Money::Rupees(200), 2, {} });
                // Both totals follow the added line: 100 for D1 and 200 for D2 make 300.
                b.BasicAmt = b.InvoiceAmt = Money::Rupees(300);
            },
            [](SaleBill& b) { b.Tpt = QStringLiteral("transport of the second"); }, LineCount<SaleBill>));
}

PurchaseBill::Line PurchaseLine(int64_t pieces)
{
    // The amount follows from the pieces at the fixed rate of 10, so 10 pieces come to 100 rupees
    // and 20 pieces to 200. The totals in Purchase are written out by hand and rest on these
    // figures.
    PurchaseBill::Line l;
    l.ItemCode = Item;
    l.Pieces = pieces;
    l.Quantity = double(pieces);
    l.Rate = 10;
    l.Amount = Money::Rupees(10 * pieces);
    return l;
}

Kind Purchase(const char* name, PurchaseBill::Kind kind)
{
    return Of<PurchaseBill>(name,
        Saved<PurchaseBill>(
            [kind] {
                PurchaseBill b;
                b.BillKind = kind;
                b.Date = On;
                b.BVNo = QStringLiteral("P-1");
                b.AccCode = Party;
                // Other is the account that SetUp names PURCHASE, while the sale bills use Book,
                // named SALES.
                b.BookCode = Other;
                b.Lines.push_back(PurchaseLine(10));
                b.BasicAmt = b.InvoiceAmt = Money::Rupees(100);
                return b;
            },
            [kind](const Database& db, int64_t k) { return PurchaseBill::Load(db, kind, k); },
            [kind](const Database& db, int64_t k, const DocumentStamp& s) {
                PurchaseBill::Delete(db, kind, k, s);
            },
            [](PurchaseBill& b) {
                b.Lines.push_back(PurchaseLine(20));
                // PurchaseLine(10) and PurchaseLine(20) give 100 and 200 rupees, hence 300.
                // Another number of pieces above needs another total here.
                b.BasicAmt = b.InvoiceAmt = Money::Rupees(300);
            },
            [](PurchaseBill& b) { b.Tpt = QStringLiteral("transport of the second"); },
            LineCount<PurchaseBill>));
}

FinishLines::Line FinishLine(const QString& lotNo)
{
    // These documents hold their figures as text, so the values are written as they would be
    // typed. They agree with each other: 10.00 at a rate of 10.00 gives a job amount of 100.00.
    // Lines differ only in their lot number.
    FinishLines::Line l;
    l.LotNo = lotNo;
    l.ItemCode = QString::number(Item);
    l.JobCode = QString::number(JobType);
    l.JobRate = QStringLiteral("10.00");
    l.Over = QStringLiteral("N");
    l.FinishPics = l.GreyMtrs = l.Takas = QStringLiteral("10.00");
    l.WFinishPics = l.DamagePics = l.GreyAmt = QStringLiteral("0.00");
    l.JobAmt = QStringLiteral("100.00");
    l.LotPaltiNo = QStringLiteral("1");
    return l;
}

template <class Doc> Doc Finished(const QString& number)
{
    // Works for both Dispatch and LotReceipt because the two have the same field names; a document
    // without one of them would not compile here.
    Doc d;
    d.FirmCode = QString::number(Firm);
    d.ChallanNo = d.InvoiceNo = number;
    d.InvoiceDate = On;
    d.PartyCode = QString::number(Party);
    d.Lines.push_back(FinishLine(QStringLiteral("L1")));
    // The one taka row carries the document's number. The change of the first workstation adds a
    // finish line and leaves this list alone, so Size counts Lines only.
    d.Takas = { { QStringLiteral("10.00"), QStringLiteral("10.00"), QStringLiteral("1"), number } };
    return d;
}

template <class Doc> Steps<Doc> FinishSteps(const QString& number)
{
    // The number is captured by value, since the document is made when the kind is run and not
    // here.
    return Drawn<Doc>([number] { return Finished<Doc>(number); },
        [](Doc& d) { d.Lines.push_back(FinishLine(QStringLiteral("L2"))); },
        [](Doc& d) { d.Remarks = QStringLiteral("remarks of the second"); }, LineCount<Doc>);
}

LotInChallan::Line InLine(const QString& lotNo)
{
    // Filled by position, so a field inserted in LotInChallan::Line shifts these values. The same
    // line serves the lot issue challan, and 10.00 at 10.00 gives the amount of 100.00.
    return { QString::number(Item), {}, lotNo, QStringLiteral("1"), QStringLiteral("10.00"),
        QStringLiteral("D"), QStringLiteral("10.00"), QStringLiteral("100.00"), QStringLiteral("1"), {} };
}

template <class Doc> Doc LotChallanOf(const QString& number)
{
    // Fills the header only. The caller adds the first line, because the return challan takes
    // lines of another type than the other two challans.
    Doc c;
    c.ChallanNo = number;
    c.ChallanDate = On;
    c.PartyCode = QString::number(Party);
    return c;
}

LotInReturnChallan::Line ReturnLine(const QString& lotNo)
{
    // Has its own function because the line type differs from that of InLine; the sixth value is
    // 44 here where InLine has D.
    return { QString::number(Item), {}, lotNo, QStringLiteral("1"), QStringLiteral("10.00"),
        QStringLiteral("44"), QStringLiteral("10.00"), QStringLiteral("100.00"), QStringLiteral("1"), {} };
}

JobworkSendChallan::Line SendLine(const QString& lotNo)
{
    return { {}, lotNo, QString::number(Item), {}, QStringLiteral("10"), QString::number(JobType), {},
        QStringLiteral("12"), {} };
}

JobworkReceipt::Line JobLine(const QString& lotNo)
{
    // The amount agrees with the quantity and the rate: 10.00 at 12.50 is 125.00.
    return { {}, lotNo, {}, {}, QStringLiteral("10.00"), QString::number(Item), {}, QStringLiteral("10.00"),
        QStringLiteral("N"), QStringLiteral("12.50"), QStringLiteral("125.00"), {} };
}

AttendanceVoucher::Line AttendanceLine(const QString& shift)
{
    // The shift is the only thing that differs between two lines, so the added line is the same
    // worker on the same day in another shift. The 300.00 matches the daily salary SetUp gives
    // this worker.
    return { {}, QString::number(Worker), {}, QStringLiteral("1.00"), shift, {}, QStringLiteral("300.00"),
        QStringLiteral("300.00") };
}

OpeningBills::Line OpeningLine(const QString& billNo)
{
    // The dates are text with the day first, as 31/03/2026 shows. Only the bill number differs
    // from line to line.
    return { {}, {}, billNo, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
        QStringLiteral("5000.00"), {}, QStringLiteral("0.00"), {} };
}

Kind Opening(const char* name, const QString& type, const QString& billNo)
{
    return Of<OpeningBills>(name,
        Saved<OpeningBills>(
            [type, billNo] {
                // The type is stored in the document and also passed to Load and Delete beside the
                // key, so the three opening kinds run through the same code.
                OpeningBills d;
                d.Type = type;
                d.PartyCode = QString::number(Party);
                // The suffix keeps the bill numbers of one document apart: with OS the document
                // starts with OS-1 and the first workstation adds OS-2.
                d.Lines.push_back(OpeningLine(billNo + QStringLiteral("-1")));
                return d;
            },
            [type](const Database& db, int64_t k) { return OpeningBills::Load(db, type, k); },
            [type](const Database& db, int64_t k, const DocumentStamp& s) {
                OpeningBills::Delete(db, type, k, s);
            },
            [billNo](OpeningBills& d) { d.Lines.push_back(OpeningLine(billNo + QStringLiteral("-2"))); },
            [](OpeningBills& d) { d.Remarks = QStringLiteral("remarks of the second"); },
            LineCount<OpeningBills>));
}

Kind Movement(const char* name, MachineMovement::Kind kind)
{
    return Of<MachineMovement>(name,
        Saved<MachineMovement>(
            [kind] {
                // This document is a single row with no lines to add. The first workstation raises
                // Pcs from 4 to 5 instead, and Size reads Pcs, so the check for before + 1 works
                // as it does elsewhere.
                MachineMovement m(kind);
                m.Date = On;
                m.MachineNo = QStringLiteral("M1");
                m.ItemCode = QString::number(Item);
                m.Pcs = QStringLiteral("4");
                m.Qty = QStringLiteral("2.500");
                return m;
            },
            [kind](const Database& db, int64_t k) { return MachineMovement::Load(db, kind, k); },
            [kind](const Database& db, int64_t k, const DocumentStamp& s) {
                MachineMovement::Delete(db, kind, k, s);
            },
            [](MachineMovement& m) { m.Pcs = QString::number(m.Pcs.toInt() + 1); },
            [](MachineMovement& m) { m.Remarks = QStringLiteral("remarks of the second"); },
            [](const MachineMovement& m) { return m.Pcs.toInt(); }));
}

// The program card: one row of a master table, written as its window writes it.
void ProgramCard(const Database& first, const Database& second)
{
    // Each workstation has a MasterTable over its own connection. There is no Stored stamp here:
    // the field values a workstation read before are handed to Update and Delete in its place, so
    // this kind has its own run and not a set of Steps.
    const MasterTable a(first, ProgramCardMaster::Table()), b(second, ProgramCardMaster::Table());
    const Value key = Written(first, [&] {
        // The key is drawn in the transaction that inserts the row, so no other connection can
        // write between the draw and the insert.
        const Value k = a.DrawKey();
        a.Insert({ { QStringLiteral("SrNo"), k }, { QStringLiteral("DesignNo"), QStringLiteral("P1") },
            { QStringLiteral("Stitches"), QStringLiteral("1000") } });
        return k;
    });
    // Both read the row before the first update, so theirs holds Stitches 1000 and is out of date
    // after the next step.
    const FieldValues mine = *a.Read(key), theirs = *b.Read(key);
    Written(first, [&] {
        a.Update(key, mine, { { QStringLiteral("Stitches"), QStringLiteral("2000") } });
        return 0;
    });
    EXPECT_THROW(Written(second,
                     [&] {
                         // The second workstation sends Stitches back with the old value it was
                         // shown. Had this been accepted, it would have undone the first one's
                         // 2000 without anyone asking for it.
                         b.Update(key, theirs,
                             { { QStringLiteral("Stitches"), QStringLiteral("1000") },
                                 { QStringLiteral("Remarks"), QStringLiteral("of the second") } });
                         return 0;
                     }),
        RecordChangedError);
    // The delete is given the same old values and must be refused for the same reason.
    EXPECT_THROW(Written(second, [&] { return b.Delete(key, theirs); }), RecordChangedError);
    // Shows that the first workstation's 2000 stands and was not put back to 1000.
    EXPECT_EQ(b.Read(key)->value(QStringLiteral("Stitches")).ToText(), QStringLiteral("2000"));
    // The row is read again inside the deleting transaction, so the values are current and the
    // delete is accepted. It returns the number of rows removed, which must be 1.
    EXPECT_EQ(Written(second, [&] { return b.Delete(key, *b.Read(key)); }), 1);
}

std::vector<Kind> Kinds()
{
    // All kinds run in this order against one company. A run that goes through deletes its
    // document, which is why numbers such as L1, J1 and S-1 can appear in more than one kind. A
    // new kind of document needs an entry here with a name that tells it apart in a failure.
    return {
        Voucher("cash receipt", CashBankBook::CashReceipts()),
        Voucher("cash payment", CashBankBook::CashPayments()),
        Voucher("bank slip", CashBankBook::SlipBook()),
        Voucher("bank cheque", CashBankBook::ChequeBook()),
        Of<JournalVoucher>("journal",
            Saved<JournalVoucher>(
                [] {
                    // The debit total of 100 equals the amount of the one line, so the voucher
                    // balances.
                    JournalVoucher v;
                    v.Date = On;
                    v.MainCode = Book;
                    v.DbAmts = Money::Rupees(100);
                    v.Lines.push_back({ Party, {}, QStringLiteral("J1"), {}, Money(), Money::Rupees(100) });
                    return v;
                },
                [](const Database& db, int64_t k) { return JournalVoucher::Load(db, k); },
                [](const Database& db, int64_t k, const DocumentStamp& s) {
                    JournalVoucher::Delete(db, k, s);
                },
                [](JournalVoucher& v) {
                    v.Lines.push_back({ Other, {}, QStringLiteral("J2"), {}, Money(), Money::Rupees(20) });
                    // Raised with the added line, 100 + 20 = 120, so the voucher still balances
                    // when it is written.
                    v.DbAmts = Money::Rupees(120);
                },
                [](JournalVoucher& v) { v.Discr = QStringLiteral("remarks of the second"); },
                LineCount<JournalVoucher>)),
        Sale("credit sale bill", SaleBill::Kind::Credit),
        Sale("cash sale bill", SaleBill::Kind::Cash),
        Sale("sale return", SaleBill::Kind::ReturnSales),
        Purchase("purchase bill", PurchaseBill::Kind::Pur),
        Purchase("general purchase bill", PurchaseBill::Kind::GenPur),
        Purchase("purchase return", PurchaseBill::Kind::ReturnPurchase),
        Of<PurchaseChallan>("purchase challan",
            Saved<PurchaseChallan>(
                [] {
                    // The challan takes the same lines as the purchase bills. No header amount is
                    // set here, so adding a line needs no total changed with it.
                    PurchaseChallan c;
                    c.Date = On;
                    c.BVNo = QStringLiteral("C-1");
                    c.AccCode = Party;
                    c.Lines.push_back(PurchaseLine(10));
                    return c;
                },
                [](const Database& db, int64_t k) { return PurchaseChallan::Load(db, k); },
                [](const Database& db, int64_t k, const DocumentStamp& s) {
                    PurchaseChallan::Delete(db, k, s);
                },
                [](PurchaseChallan& c) { c.Lines.push_back(PurchaseLine(20)); },
                [](PurchaseChallan& c) { c.Tpt = QStringLiteral("transport of the second"); },
                LineCount<PurchaseChallan>)),
        Of<LotInChallan>("lot register in",
            { [] {
                 // The first line is added here because LotChallanOf fills only the header.
                 auto c = LotChallanOf<LotInChallan>(QStringLiteral("IN-1"));
                 c.Lines.push_back(InLine(QStringLiteral("L1")));
                 return c;
             },
                [](const Database& db, int64_t k) { return LotInChallan::Load(db, k); },
                [](LotInChallan& c, const Database& db) { return c.WriteNew(db); },
                [](LotInChallan& c, const Database& db, int64_t k) { c.WriteUpdate(db, k); },
                [](const Database& db, int64_t k, const DocumentStamp& s) {
                    LotInChallan::WriteDelete(db, k, s);
                },
                [](LotInChallan& c) { c.Lines.push_back(InLine(QStringLiteral("L2"))); },
                [](LotInChallan& c) { c.Remarks = QStringLiteral("remarks of the second"); },
                LineCount<LotInChallan> }),
        Of<LotInReturnChallan>("lot register in-return",
            { [] {
                 auto c = LotChallanOf<LotInReturnChallan>(QStringLiteral("RET-1"));
                 c.Lines.push_back(ReturnLine(QStringLiteral("L1")));
                 return c;
             },
                [](const Database& db, int64_t k) { return LotInReturnChallan::Load(db, k); },
                [](LotInReturnChallan& c, const Database& db) { return c.WriteNew(db); },
                [](LotInReturnChallan& c, const Database& db, int64_t k) { c.WriteUpdate(db, k); },
                [](const Database& db, int64_t k, const DocumentStamp& s) {
                    // The delete goes through LotChallan, which is told by InReturn which challan
                    // is meant; the lot issue below does the same with Issue.
                    LotChallan::WriteDelete(db, LotInReturnChallan::InReturn, k, s);
                },
                [](LotInReturnChallan& c) { c.Lines.push_back(ReturnLine(QStringLiteral("L2"))); },
                [](LotInReturnChallan& c) { c.Remarks = QStringLiteral("remarks of the second"); },
                LineCount<LotInReturnChallan> }),
        Of<Dispatch>("lot register out (job invoice)", FinishSteps<Dispatch>(QStringLiteral("OUT-1"))),
        Of<LotIssueChallan>("lot issue",
            { [] {
                 auto c = LotChallanOf<LotIssueChallan>(QStringLiteral("ISS-1"));
                 c.Lines.push_back(InLine(QStringLiteral("L1")));
                 return c;
             },
                [](const Database& db, int64_t k) { return LotIssueChallan::Load(db, k); },
                [](LotIssueChallan& c, const Database& db) { return c.WriteNew(db); },
                [](LotIssueChallan& c, const Database& db, int64_t k) { c.WriteUpdate(db, k); },
                [](const Database& db, int64_t k, const DocumentStamp& s) {
                    LotChallan::WriteDelete(db, LotIssueChallan::Issue, k, s);
                },
                [](LotIssueChallan& c) { c.Lines.push_back(InLine(QStringLiteral("L2"))); },
                [](LotIssueChallan& c) { c.Remarks = QStringLiteral("remarks of the second"); },
                LineCount<LotIssueChallan> }),
        Of<LotReceipt>("lot receive", FinishSteps<LotReceipt>(QStringLiteral("REC-1"))),
        Of<JobworkSendChallan>("job work send",
            Drawn<JobworkSendChallan>(
                [] {
                    // The header needs only number, date and job worker; the worker's code is the
                    // party account, given as text.
                    JobworkSendChallan c;
                    c.ChallanNo = QStringLiteral("S1");
                    c.ChallanDate = On;
                    c.JobworkCode = QString::number(Party);
                    c.Lines.push_back(SendLine(QStringLiteral("J1")));
                    return c;
                },
                [](JobworkSendChallan& c) { c.Lines.push_back(SendLine(QStringLiteral("J2"))); },
                [](JobworkSendChallan& c) { c.Remarks = QStringLiteral("remarks of the second"); },
                LineCount<JobworkSendChallan>)),
        Of<JobworkReceipt>("job work receive",
            Drawn<JobworkReceipt>(
                [] {
                    JobworkReceipt r;
                    r.ChallanNo = r.InvoiceNo = QStringLiteral("JR1");
                    r.InvoiceDate = On;
                    r.JobworkCode = QString::number(Party);
                    // The book is the account SetUp names PURCHASE.
                    r.BookCode = QString::number(Other);
                    r.Lines.push_back(JobLine(QStringLiteral("J1")));
                    return r;
                },
                [](JobworkReceipt& r) { r.Lines.push_back(JobLine(QStringLiteral("J2"))); },
                [](JobworkReceipt& r) { r.Remarks = QStringLiteral("remarks of the second"); },
                LineCount<JobworkReceipt>)),
        { "program card", ProgramCard },
        Of<DesignCard>("design card",
            Drawn<DesignCard>(
                [] {
                    DesignCard c;
                    c.DesignNo = QStringLiteral("D1");
                    // The fifth value is the third times the fourth: 2 at 5.00 is 10.00. The line
                    // added later keeps to this with 1 at 5.00.
                    c.Lines.push_back({ QStringLiteral("P1"), QStringLiteral("1000"), QStringLiteral("2"),
                        QStringLiteral("5.00"), QStringLiteral("10.00"), {} });
                    return c;
                },
                [](DesignCard& c) {
                    c.Lines.push_back({ QStringLiteral("P2"), QStringLiteral("500"), QStringLiteral("1"),
                        QStringLiteral("5.00"), QStringLiteral("5.00"), {} });
                },
                [](DesignCard& c) { c.Remarks = QStringLiteral("remarks of the second"); },
                LineCount<DesignCard>)),
        Of<ItemConsumptionBill>("item consumption",
            Saved<ItemConsumptionBill>(
                [] {
                    ItemConsumptionBill b;
                    b.ChallanNo = QStringLiteral("IC1");
                    b.InvoiceDate = On;
                    // The figures agree within the line: 1.00 and 2.00 make 3, and in the line
                    // added later 1.00 and 4.00 make 5.
                    b.Lines.push_back(
                        { QStringLiteral("PC1"), {}, QString::number(Item), {}, QString::number(Party), {},
                            QStringLiteral("1.00"), QStringLiteral("2.00"), QStringLiteral("3"), {} });
                    return b;
                },
                [](const Database& db, int64_t k) { return ItemConsumptionBill::Load(db, k); },
                [](const Database& db, int64_t k, const DocumentStamp& s) {
                    ItemConsumptionBill::Delete(db, k, s);
                },
                [](ItemConsumptionBill& b) {
                    b.Lines.push_back(
                        { QStringLiteral("PC2"), {}, QString::number(Item), {}, QString::number(Party), {},
                            QStringLiteral("1.00"), QStringLiteral("4.00"), QStringLiteral("5"), {} });
                },
                [](ItemConsumptionBill& b) { b.Remarks = QStringLiteral("remarks of the second"); },
                LineCount<ItemConsumptionBill>)),
        Movement("machine issue", MachineMovement::Kind::Issue),
        Movement("machine return", MachineMovement::Kind::Return),
        Of<ItemDeptOpeningStock>("department opening stock",
            Saved<ItemDeptOpeningStock>(
                [] {
                    ItemDeptOpeningStock e;
                    e.ItemCode = QString::number(Item);
                    e.DeptCode = QString::number(Dept);
                    // The lines are dated by themselves; the header holds only the item and the
                    // department.
                    e.Lines.push_back(
                        { QStringLiteral("1"), QDate(2026, 4, 1), QStringLiteral("5.000"), {} });
                    return e;
                },
                [](const Database& db, int64_t k) { return ItemDeptOpeningStock::Load(db, k); },
                [](const Database& db, int64_t k, const DocumentStamp& s) {
                    ItemDeptOpeningStock::Delete(db, k, s);
                },
                [](ItemDeptOpeningStock& e) {
                    e.Lines.push_back(
                        { QStringLiteral("2"), QDate(2026, 4, 2), QStringLiteral("7.000"), {} });
                },
                [](ItemDeptOpeningStock& e) {
                    // The remark is put on the first line, which is there because Made adds one.
                    // The number of lines stays as it was.
                    e.Lines.front().Remarks = QStringLiteral("remarks of the second");
                },
                LineCount<ItemDeptOpeningStock>)),
        Of<AttendanceVoucher>("daily attendance",
            Saved<AttendanceVoucher>(
                [] {
                    AttendanceVoucher v;
                    v.AttenDt = On;
                    v.Lines.push_back(AttendanceLine(QStringLiteral("1")));
                    return v;
                },
                [](const Database& db, int64_t k) { return AttendanceVoucher::Load(db, k); },
                [](const Database& db, int64_t k, const DocumentStamp& s) {
                    AttendanceVoucher::Delete(db, k, s);
                },
                [](AttendanceVoucher& v) { v.Lines.push_back(AttendanceLine(QStringLiteral("2"))); },
                [](AttendanceVoucher& v) {
                    // Changes a line in place, so this run also covers a stale update in which a
                    // line and not the header was edited.
                    v.Lines.front().Remarks = QStringLiteral("remarks of the second");
                },
                LineCount<AttendanceVoucher>)),
        Of<EmployeeUparEntry>("advance",
            Saved<EmployeeUparEntry>(
                [] {
                    // A single row without lines: the amount paid serves as the count. The first
                    // workstation raises it from 500.00 to 501.00, keeping two decimals, and Size
                    // reads it as 500 and then 501.
                    EmployeeUparEntry u;
                    u.UparDt = On;
                    u.EmployeeCode = QString::number(Worker);
                    u.PaidAmt = QStringLiteral("500.00");
                    u.RecdAmt = QStringLiteral("0.00");
                    return u;
                },
                [](const Database& db, int64_t k) { return EmployeeUparEntry::Load(db, k); },
                [](const Database& db, int64_t k, const DocumentStamp& s) {
                    EmployeeUparEntry::Delete(db, k, s);
                },
                [](EmployeeUparEntry& u) { u.PaidAmt = QString::number(u.PaidAmt.toDouble() + 1, 'f', 2); },
                [](EmployeeUparEntry& u) { u.Remarks = QStringLiteral("remarks of the second"); },
                [](const EmployeeUparEntry& u) { return int(u.PaidAmt.toDouble()); })),
        Of<WorkerEfficiancyEntry>("worker efficiency",
            Saved<WorkerEfficiancyEntry>(
                [] {
                    // Also a single row. Mtrs goes from 100 to 101 and is what Size reads, while
                    // the second workstation changes only Remarks.
                    WorkerEfficiancyEntry w;
                    w.Date = On;
                    w.EmployeeCode = QString::number(Worker);
                    w.MachineName = QStringLiteral("M1");
                    w.Shift = QStringLiteral("1");
                    w.Mtrs = QStringLiteral("100");
                    return w;
                },
                [](const Database& db, int64_t k) { return WorkerEfficiancyEntry::Load(db, k); },
                [](const Database& db, int64_t k, const DocumentStamp& s) {
                    WorkerEfficiancyEntry::Delete(db, k, s);
                },
                [](WorkerEfficiancyEntry& w) { w.Mtrs = QString::number(w.Mtrs.toInt() + 1); },
                [](WorkerEfficiancyEntry& w) { w.Remarks = QStringLiteral("remarks of the second"); },
                [](const WorkerEfficiancyEntry& w) { return w.Mtrs.toInt(); })),
        Opening("opening sale bills", QStringLiteral("OpSales"), QStringLiteral("OS")),
        Opening("opening purchase bills", QStringLiteral("OpPurchase"), QStringLiteral("OP")),
        Opening("opening general purchase bills", QStringLiteral("OpGenPur"), QStringLiteral("OG")),
        Of<OpeningMillLots>("opening lots at mills",
            Saved<OpeningMillLots>(
                [] {
                    // The mill is the party account. The line added later has its own serial, 2,
                    // and its own lot numbers, so it does not repeat this one.
                    OpeningMillLots e;
                    e.ChallanNo = QStringLiteral("M-1");
                    e.ChallanDate = On;
                    e.MillCode = QString::number(Party);
                    e.ItemCode = QString::number(Item);
                    e.Lines.push_back({ QStringLiteral("1"), QStringLiteral("100.00"), QStringLiteral("0.00"),
                        QStringLiteral("0.00"), {}, QStringLiteral("OL1"), QStringLiteral("ML1"), {} });
                    return e;
                },
                [](const Database& db, int64_t k) { return OpeningMillLots::Load(db, k); },
                [](const Database& db, int64_t k, const DocumentStamp& s) {
                    OpeningMillLots::Delete(db, k, s);
                },
                [](OpeningMillLots& e) {
                    e.Lines.push_back({ QStringLiteral("2"), QStringLiteral("50.00"), QStringLiteral("0.00"),
                        QStringLiteral("0.00"), {}, QStringLiteral("OL2"), QStringLiteral("ML2"), {} });
                },
                [](OpeningMillLots& e) { e.Remarks = QStringLiteral("remarks of the second"); },
                LineCount<OpeningMillLots>)),
    };
}

class DocumentsChangedElsewhereTest : public CompanyTest {
protected:
    // Puts in the master rows whose codes the documents above use. They are written once for the
    // whole test and shared by all kinds.
    void SetUp() override
    {
        // Must come first: the inserts below need the company database that the base fixture
        // provides through Db().
        CompanyTest::SetUp();
        for (const auto& [code, name] : { std::pair { Party, "SHAH TEXTILES" }, std::pair { Book, "SALES" },
                 std::pair { Other, "PURCHASE" } })
            Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) "
                                        "VALUES (?, ?, 'SD', 0)"),
                code, QString::fromLatin1(name));
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (?, 'GREY', 'Pics')"),
            Item);
        Db().Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1StyleMaster (Code, Name) VALUES (?, 'DYEING')"),
            JobType);
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name, Firmcode) VALUES (?, 'ASHOK', 'AB')"),
            Firm);
        // The salary of 300 is the figure that AttendanceLine repeats as 300.00.
        Db().Execute(QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, SalaryPerDay) "
                                    "VALUES (?, 'RAMESH', 300)"),
            Worker);
        Db().Execute(QStringLiteral("INSERT INTO tbl_DeptMaster (Code, Name) VALUES (?, 'STORES')"), Dept);
    }
};

// Runs the whole table in one test, with the test's own connection as the first workstation.
TEST_F(DocumentsChangedElsewhereTest, TheSecondWorkstationNeitherUpdatesNorDeletesWhatTheFirstChanged)
{
    // A second connection to the same file, with transactions of its own. Using Db() for both
    // sides would leave out what the second workstation sees only after a commit. It is opened
    // once and serves all kinds.
    const Database second = CompanyFiles::OpenCompanyDatabase(Db().Path());
    for (const Kind& k : Kinds()) {
        // Adds the name of the kind to each failure inside Run; without it a failure would point
        // at the shared code and not say which document it was.
        SCOPED_TRACE(k.Name);
        k.Run(Db(), second);
    }
}

} // namespace ChangedElsewhereCases
} // namespace
