/*
 * Turns a stored receipt of either kind into a general purchase bill and records on the receipt
 * which bill that is. BillOfShown checks the receipt and fills the bill within one transaction.
 * The bill carries a save step that runs Tie, which checks the receipt again and writes the bill's
 * serial into BillSrNo. Both kinds share the templates below and differ in their header table and
 * line fields. BillLeftAsMade compares the lines that two states of a receipt would give, to tell
 * when a standing bill no longer agrees with it.
 */
#include "jobwork/ReceiptBilling.h"

#include "common/NumberText.h"
#include "db/References.h"
#include "jobwork/JobworkReceipt.h"
#include "jobwork/LotReceipt.h"
#include "platform/Recordset.h"

namespace {

// Program constants, never typed text.
QString HeaderTable(ReceiptBilling::Receipt kind)
{
    return kind == ReceiptBilling::Receipt::Lot ? QStringLiteral("tbl_LotReceiveMan")
                                                : QStringLiteral("tbl_FnshFromJobworkMan");
}

// Both kinds of receipt convert their line texts here, so a new bill and the comparison in
// LeftAsMade read figures by the same rules.
PurchaseBill::Line LineOf(const QString& itemCode, const QString& itemName, const QString& lotNo,
    const QString& quantity, const QString& rate, const QString& amount, int rowNo)
{
    PurchaseBill::Line l;
    l.ItemCode = LeadingWhole(itemCode);
    l.ItemName = itemName;
    l.Description = lotNo;
    l.Quantity = LeadingReal(quantity);
    l.Rate = LeadingReal(rate);
    l.Amount = LeadingAmount(amount);
    l.RowNo = rowNo;
    return l;
}

// The step holds copies of the serial and the stamp, because it runs at the bill's save, when the
// receipt it was made from may no longer exist. A receipt without a stored serial gives an empty
// function, so its bill is tied to nothing.
std::function<void(const Database&, int64_t)> StepOf(
    ReceiptBilling::Receipt kind, std::optional<int64_t> receipt, const DocumentStamp& shown)
{
    if (!receipt)
        return nullptr;
    return [kind, srNo = *receipt, shown](
               const Database& db, int64_t bill) { ReceiptBilling::Tie(db, kind, srNo, bill, shown); };
}

// The bill of the receipt as stored, when it still stands as `shown` was shown and `shown` holds
// no change not yet saved.
template <class Doc>
ReceiptBilling::Made BillOfStored(
    const Database& db, ReceiptBilling::Receipt kind, const Doc& shown, const QString& totalJobAmount)
{
    ReceiptBilling::Made made;
    const std::optional<int64_t> serial = shown.StoredSerial();
    if (!serial) {
        made.Refusal = DocumentStamp::SaveFirst;
        return made;
    }
    // One read: the receipt checked and the bill filled from the same rows.
    Transaction read(db);
    // An empty total or an existing bill is reported ahead of a change by another user. Only reads
    // have happened by the early return, so leaving without Commit loses nothing.
    made.Refusal = ReceiptBilling::Refusal(db, kind, *serial, totalJobAmount);
    if (made.Refusal)
        return made;
    std::optional<Doc> stored;
    // A RecordChangedError leaves stored empty, which becomes a refusal text below instead of an
    // exception reaching the caller.
    try {
        shown.Stored.Check(db, { *serial });
        stored = Doc::Load(db, *serial);
    } catch (const RecordChangedError&) {
    }
    if (!stored)
        made.Refusal = RecordChangedError::Text;
    else if (!DocumentStamp::StoredAlike(db, *stored, shown))
        made.Refusal = DocumentStamp::SaveFirst;
    else
        made.Bill = ReceiptBilling::BillFrom(*stored);
    read.Commit();
    return made;
}

// The bill a stored receipt made stands and `before` and `after` would make different lines.
template <class Doc>
std::optional<QString> LeftAsMade(
    const Database& db, ReceiptBilling::Receipt kind, const Doc& before, const Doc& after)
{
    const std::optional<int64_t> serial = before.StoredSerial();
    if (!serial)
        return std::nullopt;
    // BillOf rather than Billed: a receipt marked as billed in the earlier year has no bill here
    // whose number could be told.
    const std::optional<int64_t> bill = ReceiptBilling::BillOf(db, kind, *serial);
    if (!bill)
        return std::nullopt;
    // Both states go through BillFrom, so they are compared as the values a bill would hold, not
    // as typed. Item names and row numbers are left out, but order counts: swapping two different
    // lines is a change.
    const auto figures = [](const Doc& d) {
        std::vector<std::tuple<int64_t, QString, double, double, Money>> out;
        for (const PurchaseBill::Line& l : ReceiptBilling::BillFrom(d).Lines)
            out.emplace_back(l.ItemCode, l.Description.trimmed(), l.Quantity, l.Rate, l.Amount);
        return out;
    };
    if (figures(before) == figures(after))
        return std::nullopt;
    const Value number = db.Scalar(QStringLiteral("SELECT BVNo FROM tbl_PurMan WHERE SrNo = ? AND Type = ?"),
        *bill, PurchaseBill::TypeOf(PurchaseBill::Kind::GenPur));
    // A bill without a number gives an empty text, not nullopt, since nullopt tells the caller
    // that there is nothing to report.
    return number.IsNull() ? QString() : number.ToText().trimmed();
}

} // namespace

const QString ReceiptBilling::Title = QStringLiteral("Job Bill's Transfer");
const QString ReceiptBilling::NoAmount
    = QStringLiteral("Please Enter Amount And Then Proceed With Transfer...");
const QString ReceiptBilling::AlreadyMade = QStringLiteral("Bill Already Made From This Receipt...");

std::optional<int64_t> ReceiptBilling::BillOf(const Database& db, Receipt kind, int64_t receiptSrNo)
{
    // The join makes the answer depend on the bill itself: a BillSrNo whose bill is gone, or is of
    // another type, yields no row. The type is bound first because its placeholder stands in the
    // JOIN, ahead of the WHERE.
    const Value bill = db.Scalar(QStringLiteral("SELECT r.BillSrNo FROM %1 AS r "
                                                "JOIN tbl_PurMan AS b ON b.SrNo = r.BillSrNo AND b.Type = ? "
                                                "WHERE r.SrNo = ?")
                                     .arg(HeaderTable(kind)),
        PurchaseBill::TypeOf(PurchaseBill::Kind::GenPur), receiptSrNo);
    if (bill.IsNull())
        return std::nullopt;
    return bill.ToInt();
}

bool ReceiptBilling::Billed(const Database& db, Receipt kind, int64_t receiptSrNo)
{
    // The EarlierYear mark names no bill that the join could find, so the column is read again by
    // itself. If BillSrNo holds 57, not being that mark, and bill 57 was deleted, both tests fail
    // and the receipt can be billed again.
    return BillOf(db, kind, receiptSrNo)
        || db.Scalar(
                 QStringLiteral("SELECT BillSrNo FROM %1 WHERE SrNo = ?").arg(HeaderTable(kind)), receiptSrNo)
               .ToInt()
        == References::EarlierYear;
}

std::optional<QString> ReceiptBilling::Refusal(
    const Database& db, Receipt kind, int64_t receiptSrNo, const QString& totalJobAmount)
{
    // Only the text is tested: blanks alone are refused, while a total of "0" goes on to the next
    // check.
    if (totalJobAmount.trimmed().isEmpty())
        return NoAmount;
    if (Billed(db, kind, receiptSrNo))
        return AlreadyMade;
    return std::nullopt;
}

PurchaseBill::MadeBill ReceiptBilling::BillFrom(const LotReceipt& receipt)
{
    PurchaseBill::MadeBill b;
    b.BillNo = receipt.InvoiceNo;
    b.BillDate = receipt.InvoiceDate;
    b.PartyCode = LeadingWhole(receipt.PartyCode);
    b.PartyName = receipt.PartyName;
    // No book: the user picks the expense account.
    int row = 0;
    for (const FinishLines::Line& l : receipt.Lines)
        b.Lines.push_back(LineOf(l.ItemCode, l.ItemName, l.LotNo, l.FinishPics, l.JobRate, l.JobAmt, ++row));
    // BillOfStored passes the receipt it has just loaded, so Tie will check against that object's
    // stamp and not the one held by the window.
    b.SaveStep = StepOf(Receipt::Lot, receipt.StoredSerial(), receipt.Stored);
    return b;
}

PurchaseBill::MadeBill ReceiptBilling::BillFrom(const JobworkReceipt& receipt)
{
    PurchaseBill::MadeBill b;
    b.BillNo = receipt.InvoiceNo;
    b.BillDate = receipt.InvoiceDate;
    b.PartyCode = LeadingWhole(receipt.JobworkCode);
    b.PartyName = receipt.JobworkName;
    b.BookCode = LeadingWhole(receipt.BookCode);
    b.BookName = receipt.BookName;
    int row = 0;
    for (const JobworkReceipt::Line& l : receipt.Lines)
        b.Lines.push_back(
            LineOf(l.FnshItemCode, l.FnshItemName, l.LotNo, l.RecFnshPics, l.Rate, l.JobAmt, ++row));
    b.SaveStep = StepOf(Receipt::Jobwork, receipt.StoredSerial(), receipt.Stored);
    return b;
}

ReceiptBilling::Made ReceiptBilling::BillOfShown(
    const Database& db, const LotReceipt& shown, const QString& totalJobAmount)
{
    return BillOfStored(db, Receipt::Lot, shown, totalJobAmount);
}

ReceiptBilling::Made ReceiptBilling::BillOfShown(
    const Database& db, const JobworkReceipt& shown, const QString& totalJobAmount)
{
    return BillOfStored(db, Receipt::Jobwork, shown, totalJobAmount);
}

std::optional<QString> ReceiptBilling::BillLeftAsMade(
    const Database& db, const JobworkReceipt& before, const JobworkReceipt& after)
{
    return LeftAsMade(db, Receipt::Jobwork, before, after);
}

std::optional<QString> ReceiptBilling::BillLeftAsMade(
    const Database& db, const LotReceipt& before, const LotReceipt& after)
{
    return LeftAsMade(db, Receipt::Lot, before, after);
}

QString ReceiptBilling::LeftAsMadeText(const QString& billNo, const QString& separator)
{
    return AlreadyMade + separator + QStringLiteral("Bill No. ") + billNo
        + QStringLiteral(" Keeps The Amounts It Was Made With. Correct It In General Purchase Entry...");
}

void ReceiptBilling::Tie(
    const Database& db, Receipt kind, int64_t receiptSrNo, int64_t billSrNo, const DocumentStamp& shown)
{
    // The bill shows the receipt as it stood when the bill was made of it.
    shown.Check(db, { receiptSrNo });
    // Read and written inside the bill's own save, which already holds the write lock: two
    // workstations billing one receipt at once get one bill.
    const Value named = db.Scalar(
        QStringLiteral("SELECT coalesce(BillSrNo, 0) FROM %1 WHERE SrNo = ?").arg(HeaderTable(kind)),
        receiptSrNo);
    // coalesce turns an unset BillSrNo into 0, so NULL here means that no receipt has this serial.
    if (named.IsNull())
        throw RecordChangedError();
    // Saving again the bill that the receipt already names passes. With 57 stored and 60 being
    // saved, this throws only while Billed still holds; a number left behind by a deleted bill is
    // overwritten.
    if (named.ToInt() != 0 && named.ToInt() != billSrNo && Billed(db, kind, receiptSrNo))
        throw RecordChangedError();
    db.Execute(QStringLiteral("UPDATE %1 SET BillSrNo = ? WHERE SrNo = ?").arg(HeaderTable(kind)), billSrNo,
        receiptSrNo);
}
