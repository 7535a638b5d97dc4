/*
 * Turns an entered job-work receipt into one header row and numbered line rows, and back again.
 * FillLotList offers the lots that still have a balance, CheckRules judges the entry, and WriteNew
 * or WriteUpdate stores it through the shared WriteRows. WriteRows converts the typed text to
 * numbers without refusing anything, so the checks have to run before a write. Load reads the rows
 * back together with the stamp in Stored, which a later update hands on so that a receipt changed
 * meanwhile is noticed. Quantities and amounts are added and compared as whole ten-thousandths,
 * never as floating point.
 */
#include "jobwork/JobworkReceipt.h"

#include "common/AmountInWords.h"
#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/DocumentStore.h"
#include "jobwork/JobworkSendChallan.h"
#include "jobwork/ReceiptBilling.h"
#include "lotregister/FinishLines.h"
#include "lotregister/LotChallan.h"
#include "lotregister/LotRules.h"
#include "platform/Recordset.h"
#include "platform/Rounding.h"

#include <map>

namespace {

// The form in which lot numbers are compared in the grid: " ab12" and "AB12" give the same key, so
// they share one balance and count as the same lot. The stored number is only trimmed and keeps
// its case.
QString JobworkReceiptLotKey(const QString& lotNo)
{
    return lotNo.trimmed().toUpper();
}

// BillSrNo is the bill's, made from the receipt; an update keeps it.
const DocumentStore JobReceipts { { { { QStringLiteral("tbl_FnshFromJobworkMan"), { QStringLiteral("SrNo") },
                                          { QStringLiteral("BillSrNo") } },
    { QStringLiteral("tbl_FnshFromJobworkTrn"), { QStringLiteral("SrNo") } } } } };

} // namespace

const QString JobworkReceipt::Title = QStringLiteral("Jobwork Received Entry");
const QString JobworkReceipt::OverBalance
    = QStringLiteral("Received Grey Mtrs Cannot Be Greater Than Balance Grey Mtrs...");

// Empty for a receipt not yet stored. Available and HeaderMessages use it to leave this receipt's
// own stored rows out of what they compare with.
std::optional<int64_t> JobworkReceipt::StoredSerial() const
{
    return DocumentNumbers::StoredSerial(SrNo);
}

QString JobworkReceipt::JobAmount(const QString& pieces, const QString& rate)
{
    return LotChallan::LineAmount(pieces, rate);
}

// Both the zero check in HeaderMessages and the stored header in WriteRows take their figures from
// here, so the total that was checked is the total written. TotalItemAmt plays no part in it.
JobworkReceipt::Totals JobworkReceipt::ComputeTotals() const
{
    // Whole units of 0.0001, so that adding many lines brings no rounding error. Amounts of 100.5
    // and 20.125 become 1005000 and 201250, and their sum 1206250 is 120.625.
    __int128 grey = 0, finish = 0, amount = 0;
    for (const Line& l : Lines) {
        grey += FinishLines::Units(l.RecPics);
        finish += FinishLines::Units(l.RecFnshPics);
        amount += FinishLines::Units(l.JobAmt);
    }
    // The amounts as the lines store them, every digit kept: the header stores their sum.
    return { FinishLines::TwoDecimals(grey), FinishLines::TwoDecimals(finish),
        FormatAtLeast(Rounding::Decimal { amount < 0, amount < 0 ? -amount : amount, -4 }, 2) };
}

// Leaves out this receipt's own stored pieces, so that an update is not refused because of what it
// already holds. With 100 sent, 30 on other receipts and 50 on this one as stored, a line may take
// 70, not 20.
std::optional<__int128> JobworkReceipt::Available(const Database& db, const QString& lotNo) const
{
    // A lot never sent to the job worker has nothing to give: one sent away from him meanwhile
    // at another workstation is not received from him.
    const int64_t jobworker = FitsWhole(JobworkCode) ? LeadingWhole(JobworkCode) : 0;
    // In units of 0.0001, as FinishLines::Units gives them, so GridMessages can compare the two
    // directly. The result falls below 0 when more was received than sent.
    return JobworkSendChallan::Sent(db, jobworker, lotNo)
        - JobworkSendChallan::ReceivedGrey(db, jobworker, lotNo, StoredSerial());
}

// Works in two passes: the first checks each line and runs up what the lines take of each lot, the
// second looks for the current line's lot number in the other lines. All faults are gathered
// rather than stopping at the first, so one line can give several messages.
QStringList JobworkReceipt::GridMessages(const Database& db) const
{
    QStringList messages;
    // Every lot read from one snapshot (inside the save's transaction only a savepoint).
    Transaction snapshot(db, Transaction::Kind::Deferred);
    // The balance by lot key, read from the database once however many lines name the lot.
    std::map<QString, std::optional<__int128>> available;
    // What the lines so far take of each lot. Stored balances know nothing of these unsaved lines,
    // so each line has to be judged by the running sum.
    std::map<QString, __int128> taken;
    int row = 0;
    for (const Line& l : Lines) {
        const QString at = LotRules::RowNoText + QString::number(++row);
        const bool hasLot = !l.LotNo.trimmed().isEmpty();
        if (!hasLot)
            messages << QStringLiteral("Jobwork Lot No. Not Entered...") + at;
        if (l.FnshItemName.trimmed().isEmpty())
            messages << QStringLiteral("Finished Item Not Entered...") + at;
        // Only an exact 0 is caught here; a figure below 0 is left to the negative check that
        // follows.
        if (FinishLines::Units(l.RecFnshPics) == 0)
            messages << QStringLiteral("Received Finished Mtrs Not Entered...") + at;
        // Neither the pieces nor the rate and the job amount that follow them are below 0.
        messages << NegativeRefusals(
            { { QStringLiteral("RecPics"), l.RecPics }, { QStringLiteral("RecFnshPics"), l.RecFnshPics },
                { QStringLiteral("Rate"), l.Rate }, { QStringLiteral("JobAmt"), l.JobAmt } },
            at);
        // Without a lot number there is no balance to ask for; the line has its message already.
        if (!hasLot)
            continue;
        const QString key = JobworkReceiptLotKey(l.LotNo);
        auto it = available.find(key);
        if (it == available.end())
            it = available.emplace(key, Available(db, l.LotNo)).first;
        if (!it->second)
            continue;
        // Added before the comparison, so the line that passes the balance is the one named. With
        // 100 available, lines of 60 and 50 make 60, which passes, then 110, which is refused at
        // the second line. A later line of the same lot is refused too, even with 0 pieces, as the
        // sum stays above the balance.
        taken[key] += FinishLines::Units(l.RecPics);
        if (taken[key] > *it->second)
            messages << OverBalance + at;
    }
    snapshot.Commit();
    // CurrentRow counts from 1 while Lines counts from 0. At its default of 0, or past the last
    // line, this pass is left out, and lines sharing a lot are then held only to their common
    // balance.
    if (CurrentRow >= 1 && CurrentRow <= int(Lines.size())) {
        const QString lot = Lines[size_t(CurrentRow - 1)].LotNo;
        if (!lot.trimmed().isEmpty())
            for (int r = 1; r <= int(Lines.size()); ++r)
                if (r != CurrentRow
                    && JobworkReceiptLotKey(Lines[size_t(r - 1)].LotNo) == JobworkReceiptLotKey(lot))
                    messages << QStringLiteral("This Jobwork Lot No. Already Exists (In the Grid)...");
    }
    return messages;
}

// Asks the rules of the header and gathers every message. The total is worked out from the lines,
// so a receipt without lines fails both the amount rule and the transactions rule.
QStringList JobworkReceipt::HeaderMessages(const Database& db) const
{
    QStringList messages;
    const QString invoice = InvoiceNo.trimmed();
    if (invoice.isEmpty())
        messages << QStringLiteral("Invoice No. Not Entered...");
    if (JobworkName.trimmed().isEmpty())
        messages << QStringLiteral("Jobwork Not Entered...");
    if (BookName.trimmed().isEmpty())
        messages << QStringLiteral("Book Name Not Entered...");
    if (FinishLines::Units(ComputeTotals().JobAmt) == 0)
        messages << QStringLiteral("Total Invoice Amount Cannot Be Zero...");
    const int64_t jobworker = FitsWhole(JobworkCode) ? LeadingWhole(JobworkCode) : 0;
    const std::optional<int64_t> own = StoredSerial();
    // A code of 0 stands for a missing or overlong one and has no invoices to compare with. For a
    // new receipt the serial is bound as NULL, and IS NOT NULL holds for every stored serial, so
    // all his receipts are compared; with <> the condition would be NULL and no duplicate would be
    // found. For a stored receipt its own row is passed over.
    if (jobworker != 0
        && !db.Scalar(QStringLiteral(
                          "SELECT 1 FROM tbl_FnshFromJobworkMan WHERE JobworkCode = ? AND InvoiceNo = ? "
                          "AND SrNo IS NOT ?"),
                  jobworker, invoice, own ? Value(*own) : Value())
                .IsNull())
        messages << QStringLiteral("This Invoice No. Already Exists For This Jobwork...");
    // Only the first line is looked at here; an empty lot number further down is for GridMessages
    // to report.
    if (Lines.empty() || Lines.front().LotNo.trimmed().isEmpty())
        messages << QStringLiteral("Transactions Not Entered...");
    // WriteRows takes both codes with LeadingWhole and does not test their length, so an overlong
    // code has to be stopped here.
    if (!FitsWhole(JobworkCode))
        messages << TooManyDigits(QStringLiteral("Jobwork Code"));
    if (!FitsWhole(BookCode))
        messages << TooManyDigits(QStringLiteral("Book Code"));
    return messages;
}

// The header is judged only once the lines have no message left, so the user never sees both sets
// together.
QStringList JobworkReceipt::CheckRules(const Database& db) const
{
    const QStringList grid = GridMessages(db);
    return grid.isEmpty() ? HeaderMessages(db) : grid;
}

JobworkReceipt::Defaults JobworkReceipt::Proposed(const Database& db)
{
    Defaults d;
    Statement book = db.Query(QStringLiteral("SELECT m.BookCode, a.Name FROM tbl_FnshFromJobworkMan AS m "
                                             "LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.BookCode "
                                             "ORDER BY m.SrNo DESC LIMIT 1"));
    // The account is outer-joined, so a book whose account is gone still gives its code, with an
    // empty name. A NULL or 0 code leaves both empty.
    if (book.Step() && !book.Column(0).IsNull() && book.Column(0).ToInt() != 0) {
        d.BookCode = book.Column(0).ToText();
        d.BookName = book.Column(1).IsNull() ? QString() : book.Column(1).ToText();
    }
    const Value lump = db.Scalar(QStringLiteral(
        "SELECT LumpDetails FROM tbl_FnshFromJobworkTrn ORDER BY SrNo DESC, RowNo DESC LIMIT 1"));
    // Only a Y, in either case and with blanks around it, changes the mark; NULL or any other text
    // leaves the default N.
    if (!lump.IsNull() && lump.ToText().trimmed().compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0)
        d.Dtls = QStringLiteral("Y");
    return d;
}

// Emptying and filling the list happen in one transaction, so a failed fill does not leave the
// list empty or half filled.
void JobworkReceipt::FillLotList(
    const Database& db, const QString& jobworkCode, std::optional<int64_t> ownReceipt)
{
    Transaction tx(db, Transaction::Kind::Deferred);
    db.Execute(QStringLiteral("DELETE FROM tbl_TempTotSentLotToJobworkWithBalGreyMtrs"));
    // The view's balance is already less this receipt's pieces, so they are added back: a lot of
    // 100 received whole by it stands at 0 and is listed with 100. Without ownReceipt the serial
    // is NULL, the inner sum finds no row and coalesce adds 0. Rounding to 4 places keeps a tiny
    // floating-point remainder from passing as a balance above 0.
    db.Execute(
        QStringLiteral("INSERT INTO tbl_TempTotSentLotToJobworkWithBalGreyMtrs "
                       "(JobworkLotNo, ItemCode, Grey, BalGreyMts, Rate) "
                       "SELECT DISTINCT JobworkLotNo, ItemCode, ItemName, "
                       // The balance whole: "#0" for the whole pieces a challan takes, and
                       // every place of one another road left with a fraction.
                       "CASE WHEN Bal = round(Bal) THEN FormatFixed(Bal, 0) ELSE CAST(Bal AS TEXT) END, "
                       "Rate "
                       "FROM (SELECT q.*, round(q.TotJobworkLotNoWiseBalGreyMtrs "
                       "+ coalesce((SELECT sum(o.RecdGreyMtrs) FROM tbl_FnshFromJobworkTrn AS o "
                       "WHERE o.SrNo = ? AND o.JobworkLotNo = q.JobworkLotNo), 0), 4) AS Bal "
                       "FROM qry_TotSentLotToJobworkWithBalGreyMtrs AS q WHERE q.JobworkCode = ?) "
                       "WHERE JobworkLotNo <> '' AND Bal > 0 ORDER BY JobworkLotNo"),
        ownReceipt ? Value(*ownReceipt) : Value(), FitsWhole(jobworkCode) ? LeadingWhole(jobworkCode) : 0);
    tx.Commit();
}

int64_t JobworkReceipt::WriteNew(const Database& db)
{
    const int64_t serial = JobReceipts.SaveNew(
        db,
        [](const Database& d) {
            return DocumentNumbers::NextSerial(d, QStringLiteral("tbl_FnshFromJobworkMan"));
        },
        { [this](const Database& d, int64_t s) { WriteRows(d, s); } }, Stored);
    // Set only after SaveNew has returned, so a save that throws leaves this a new receipt. From
    // here on StoredSerial finds the serial and the receipt no longer counts against itself.
    SrNo = QString::number(serial);
    return serial;
}

void JobworkReceipt::WriteUpdate(const Database& db, int64_t srNo)
{
    // Cleared first, so that an update without a bill, or one that fails, does not show the notice
    // of an earlier update.
    BillLeftAsMade.reset();
    // Inside the update's transaction: the receipt the bill was made of, as it stands.
    const std::optional<JobworkReceipt> before
        = ReceiptBilling::BillOf(db, ReceiptBilling::Receipt::Jobwork, srNo) ? Load(db, srNo) : std::nullopt;
    // The old rows are replaced here, so the receipt the bill was made from has to be loaded
    // before this call; afterwards there would be nothing to compare with. It is loaded only when
    // there is a bill.
    JobReceipts.Rewrite(db, srNo, { [this](const Database& d, int64_t s) { WriteRows(d, s); } }, Stored);
    if (before)
        BillLeftAsMade = ReceiptBilling::BillLeftAsMade(db, *before, *this);
}

QString JobworkReceipt::UpdateNotice(const QString& separator) const
{
    return BillLeftAsMade ? ReceiptBilling::LeftAsMadeText(*BillLeftAsMade, separator) : QString();
}

void JobworkReceipt::WriteDelete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    JobReceipts.Delete(db, srNo, loaded);
}

// Writes the header and all lines as new rows under the given serial, for a new receipt and for an
// update alike.
void JobworkReceipt::WriteRows(const Database& db, int64_t srNo) const
{
    const Totals totals = ComputeTotals();
    // One figure serves as item total, invoice amount and the amount in words. They agree because
    // the add/less amount is always stored as 0; only its narration is kept.
    const Money amount = LeadingAmount(totals.JobAmt);
    db.Execute(
        QStringLiteral("INSERT INTO tbl_FnshFromJobworkMan (SrNo, ChallanNo, EffectiveChallanNo, InvoiceNo, "
                       "EffectiveInvoiceNo, InvoiceDate, JobworkCode, BookCode, Remarks, TotalRecdGreyMtrs, "
                       "TotalRecdFnshMtrs, TotalItemAmt, AddLessNarration, AddLess, InvoiceAmt, "
                       "InvAmtInWords) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
        srNo, ChallanNo.trimmed(), SqlFunctions::EffectiveNumber(ChallanNo), InvoiceNo.trimmed(),
        SqlFunctions::EffectiveNumber(InvoiceNo), InvoiceDate, LeadingWhole(JobworkCode),
        LeadingWhole(BookCode), Remarks.trimmed(), LeadingReal(totals.RecPics),
        LeadingReal(totals.RecFnshPics), amount, AddLessNarration.trimmed(), amount,
        AmountInWordsText(amount));
    Statement line = db.Prepare(QStringLiteral("INSERT INTO tbl_FnshFromJobworkTrn (SrNo, RowNo, "
                                               "JobworkLotNo, RecdGreyMtrs, FnshItemCode, RecdFnshMtrs, "
                                               "LumpDetails, Rate, ItemAmount, Remarks, StockBalanceMtrs) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Rows are numbered anew from 1 in grid order at each write, and Load sorts by this number, so
    // the grid comes back in the order it was saved.
    int row = 0;
    for (const Line& l : Lines) {
        line.BindAll(srNo, int64_t(++row), l.LotNo.trimmed(), LeadingReal(l.RecPics),
            LeadingWhole(l.FnshItemCode), LeadingReal(l.RecFnshPics), l.Dtls.trimmed(), LeadingReal(l.Rate),
            LeadingAmount(l.JobAmt), l.Remarks.trimmed(), LeadingReal(totals.RecFnshPics));
        line.Exec();
        // The one prepared statement serves all lines and has to be reset before it can be bound
        // again.
        line.Reset();
    }
}

// Gives nullopt when no header has this serial. The names come from outer joins, so a receipt
// whose job worker or book account is missing still loads, with an empty name.
std::optional<JobworkReceipt> JobworkReceipt::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    Statement head = db.Query(QStringLiteral("SELECT m.*, a.Name AS JobworkName, b.Name AS BookName "
                                             "FROM tbl_FnshFromJobworkMan AS m "
                                             "LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.JobworkCode "
                                             "LEFT JOIN tbl_AccountMaster AS b ON b.Code = m.BookCode "
                                             "WHERE m.SrNo = ?"),
        srNo);
    if (!head.Step())
        return std::nullopt;
    auto text = [](Statement& st, const char* column) -> QString {
        const QString name = QString::fromLatin1(column);
        return st.IsNull(name) ? QString() : st.GetText(name);
    };
    // CurrentRow stays 0 in a loaded receipt, so GridMessages makes no search for repeated lots
    // until a current line is set.
    JobworkReceipt r;
    r.SrNo = QString::number(srNo);
    r.ChallanNo = text(head, "ChallanNo");
    r.InvoiceNo = text(head, "InvoiceNo");
    r.InvoiceDate = head.GetDate(QStringLiteral("InvoiceDate"));
    r.JobworkCode = text(head, "JobworkCode");
    r.JobworkName = text(head, "JobworkName");
    r.BookCode = text(head, "BookCode");
    r.BookName = text(head, "BookName");
    r.Remarks = text(head, "Remarks");
    r.AddLessNarration = text(head, "AddLessNarration");
    // The total as stored, every digit it has.
    r.TotalItemAmt = head.IsNull(QStringLiteral("TotalItemAmt"))
        ? QString()
        : FormatAtLeast(head.GetMoney(QStringLiteral("TotalItemAmt")), 2);
    // "#0.00", with any further digit stored: a receipt updated as loaded keeps what it held.
    auto fixed = [](Statement& st, const char* column) -> QString {
        const QString name = QString::fromLatin1(column);
        return st.IsNull(name) ? QString() : FormatAtLeast(st.GetDouble(name), 2);
    };
    Statement st = db.Query(
        QStringLiteral("SELECT * FROM qry_FnshFromJobworkTrnGrid WHERE SrNo = ? ORDER BY RowNo"), srNo);
    while (st.Step()) {
        Line l;
        l.LotNo = text(st, "JobworkLotNo");
        l.GreyItem = text(st, "GreyItem");
        l.BalPics = fixed(st, "TotJobworkLotNoWiseBalGreyMtrs");
        l.RecPics = fixed(st, "RecdGreyMtrs");
        l.FnshItemCode = text(st, "FnshItemCode");
        l.FnshItemName = text(st, "FnshItemName");
        l.RecFnshPics = fixed(st, "RecdFnshMtrs");
        l.Dtls = text(st, "LumpDetails");
        l.Rate = fixed(st, "Rate");
        // Every decimal stored (a typed amount may have more than two), so that it reads back.
        l.JobAmt = FormatAtLeast(st.GetMoney(QStringLiteral("ItemAmount")), 2);
        l.Remarks = text(st, "Remarks");
        r.Lines.push_back(l);
    }
    r.Stored = JobReceipts.Stamp(db, srNo);
    read.Commit();
    return r;
}

std::vector<Value> JobworkReceipt::Serials(const Database& db)
{
    return DocumentNumbers::StoredSerialKeys(db, QStringLiteral("tbl_FnshFromJobworkMan"));
}

bool JobworkReceipt::Exists(const Database& db, int64_t srNo)
{
    return JobReceipts.Exists(db, srNo);
}
