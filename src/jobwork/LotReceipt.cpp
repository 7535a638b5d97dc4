/*
 * Checks a lot receipt against what its party still holds, and stores and reloads it through the
 * FinishLines routines, which Where points at the three receipt tables. CheckRules looks at the
 * lines first and at the header once they pass. WriteNew and WriteUpdate both hand over WriteRows,
 * which inserts the header row and then the lines. Load keeps a stamp of what it read in Stored,
 * and WriteUpdate passes that stamp on, so an update belongs on a receipt that came from Load.
 */
#include "jobwork/LotReceipt.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "jobwork/LotIssueBalance.h"
#include "jobwork/ReceiptBilling.h"
#include "lotregister/LotRules.h"
#include "platform/Recordset.h"

namespace {

const FinishLines::Tables Where { QStringLiteral("tbl_LotReceiveMan"), QStringLiteral("tbl_LotReceiveTrn"),
    QStringLiteral("tbl_LotReceiveTrnTakaDet") };

// The number after a column of the receipt with the highest serial.
QString NextOfLatest(const Database& db, const QString& column)
{
    // A column name cannot be bound, so it is joined into the text; both callers pass constants.
    // Latest means the highest serial, not the highest number: with 55 on serial 8 and 40 on
    // serial 9, the proposal follows 40.
    Statement st = db.Query(QStringLiteral("SELECT ") + column
        + QStringLiteral(" FROM tbl_LotReceiveMan ORDER BY SrNo DESC LIMIT 1"));
    if (!st.Step())
        return {};
    return DocumentNumbers::Next(st.IsNull(column) ? QString() : st.GetText(column));
}

// WriteRows does not insert this column, so every Store made here is told of it by name.
const QString ReceiptBillColumn = QStringLiteral("BillSrNo");

} // namespace

const QString LotReceipt::Title = QStringLiteral("Lot Receive Entry");
const QString LotReceipt::OverBalance = QStringLiteral("Receive Pics Cannot Be Greater Than Balance Pics...");

int64_t LotReceipt::Party() const
{
    // A code that fails FitsWhole counts as party 0, and the balances are then looked up for that
    // party.
    return FitsWhole(PartyCode) ? LeadingWhole(PartyCode) : 0;
}

QStringList LotReceipt::GridMessages(const Database& db) const
{
    // Leaves this receipt's own stored pieces out of the balance. With 100 issued, 30 on other
    // receipts and 50 stored on this one, its lines may take 70, not 20.
    const std::optional<int64_t> own = StoredSerial();
    const int64_t party = Party();
    // Every round read from one snapshot (inside the save's transaction only a savepoint).
    Transaction snapshot(db, Transaction::Kind::Deferred);
    // A round never issued to the party gives nothing.
    QStringList messages = LineMessages(QStringLiteral("Receive Pics Not Entered..."), OverBalance,
        [&](const QString& lotNo, int palti) -> std::optional<__int128> {
            return LotIssueBalance::Held(db, party, lotNo, palti, own).value_or(0);
        });
    snapshot.Commit();
    // A CurrentRow of 0 or past the last line skips this check. Only the current line is compared,
    // by lot number without palti: if rows 1, 2 and 3 share a lot and row 2 is current, two
    // messages result.
    if (CurrentRow >= 1 && CurrentRow <= int(Lines.size())) {
        const QString lot = Lines[size_t(CurrentRow - 1)].LotNo;
        if (!lot.trimmed().isEmpty())
            for (int row = 1; row <= int(Lines.size()); ++row)
                if (row != CurrentRow && LotRules::SameLotNo(Lines[size_t(row - 1)].LotNo, lot))
                    messages << LotRules::AlreadyExistsInGrid;
    }
    return messages;
}

QStringList LotReceipt::HeaderMessages(const Database& db, const CompanyContext& company) const
{
    return HeadMessages(db, company, Where, !ChallanNo.trimmed().isEmpty());
}

QStringList LotReceipt::CheckRules(const Database& db, const CompanyContext& company) const
{
    const QStringList grid = GridMessages(db);
    return grid.isEmpty() ? HeaderMessages(db, company) : grid;
}

std::optional<QString> LotReceipt::RoundBalance(const Database& db, const QString& lotNo, int palti) const
{
    // The balance counts ten-thousandths of a piece, hence the exponent -4 below: 1234500 reads
    // 123.45. Sign and magnitude are handed over separately.
    const auto held = LotIssueBalance::Held(db, Party(), lotNo, palti, StoredSerial());
    if (!held)
        return std::nullopt;
    // The whole balance: "Y" in Over takes it.
    return FormatAtLeast(Rounding::Decimal { *held < 0, *held < 0 ? -*held : *held, -4 }, 2);
}

int64_t LotReceipt::WriteNew(const Database& db)
{
    return WriteNewTo(db, Where, Store(Where, { ReceiptBillColumn }),
        [this](const Database& d, int64_t s) { WriteRows(d, s); });
}

void LotReceipt::WriteUpdate(const Database& db, int64_t srNo)
{
    // Clears the result of an earlier update, so that UpdateNotice speaks only of this one.
    BillLeftAsMade.reset();
    // Inside the update's transaction: the receipt the bill was made of, as it stands.
    const std::optional<LotReceipt> before
        = ReceiptBilling::BillOf(db, ReceiptBilling::Receipt::Lot, srNo) ? Load(db, srNo) : std::nullopt;
    // Replaces the stored rows, so the earlier state must be loaded above for the comparison
    // below.
    Store(Where, { ReceiptBillColumn })
        .Rewrite(db, srNo, { [this](const Database& d, int64_t s) { WriteRows(d, s); } }, Stored);
    if (before)
        BillLeftAsMade = ReceiptBilling::BillLeftAsMade(db, *before, *this);
}

QString LotReceipt::UpdateNotice(const QString& separator) const
{
    return BillLeftAsMade ? ReceiptBilling::LeftAsMadeText(*BillLeftAsMade, separator) : QString();
}

void LotReceipt::WriteRows(const Database& db, int64_t srNo) const
{
    const Totals totals = StoredTotals();
    // Trimmed once, so that the header and its lines carry the same challan number.
    const QString challanNo = ChallanNo.trimmed();
    db.Execute(QStringLiteral("INSERT INTO tbl_LotReceiveMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, "
                              "PartyCode, TripNo, PmtRecd, Remarks, TotalDespatchMtrs, TotalGreyMtrs, "
                              "TotalGreyAmt, Firmcode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        srNo, challanNo, InvoiceNo.trimmed(), InvoiceDate, LeadingWhole(PartyCode), LeadingWhole(TripNo),
        PmtRecd ? QStringLiteral("YES") : QStringLiteral("NO"), Remarks.trimmed(),
        LeadingReal(totals.DespatchMtrs), LeadingReal(totals.GreyMtrs), LeadingAmount(totals.GreyAmt),
        LeadingWhole(FirmCode));
    WriteLines(db, Where, srNo, challanNo);
}

void LotReceipt::WriteDelete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    Store(Where, { ReceiptBillColumn }).Delete(db, srNo, loaded);
}

std::optional<LotReceipt> LotReceipt::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    LotReceipt r;
    std::optional<Statement> head = r.ReadHead(db, Where, srNo);
    if (!head)
        return std::nullopt;
    r.ReadLines(db, Where, srNo);
    r.Stored = Store(Where, { ReceiptBillColumn }).Stamp(db, srNo);
    read.Commit();
    return r;
}

std::vector<Value> LotReceipt::Serials(const Database& db)
{
    return StoredSerials(db, Where);
}

bool LotReceipt::Exists(const Database& db, int64_t srNo)
{
    return IsStored(db, Where, srNo);
}

QString LotReceipt::ProposedChallanNo(const Database& db)
{
    return NextOfLatest(db, QStringLiteral("ChallanNo"));
}

QString LotReceipt::ProposedInvoiceNo(const Database& db)
{
    return NextOfLatest(db, QStringLiteral("InvoiceNo"));
}
