/*
 * Checks, numbers, stores and loads a dispatch, kept as a header row, its lines and their taka
 * rows in three tables. CheckRules judges the entry before it is written. WriteNew and WriteUpdate
 * both hand WriteRows to shared code that supplies the serial, so new and changed dispatches are
 * laid down alike. Load keeps a stamp of the rows it read, and WriteUpdate passes that stamp back
 * to the store. ComingFromMonthEnd stands apart and corrects the stored tables directly in SQL.
 */
#include "lotregister/Dispatch.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "lotregister/LotRules.h"
#include "platform/Money.h"
#include "platform/Rounding.h"

namespace {

const FinishLines::Tables Where { QStringLiteral("tbl_DygIIFmt1InvoiceMan"),
    QStringLiteral("tbl_DygIIFmt1InvoiceTrn"), QStringLiteral("tbl_DygIIFmt1InvoiceTrnTakaDet") };

// The bill made from the dispatch, which an update keeps.
const QStringList DispatchBillColumns
    = { QStringLiteral("BillDetails"), QStringLiteral("BillSrNo"), QStringLiteral("BillFolder") };

} // namespace

const QString Dispatch::Title = QStringLiteral("Invoice Entry");

const QString Dispatch::OverBalance = QStringLiteral("Despatch Pics Cannot Be Greater Than Balance Pics...");

QStringList Dispatch::GridMessages(const Database& db) const
{
    // A round's balance is what it received less what other dispatches took.
    const std::optional<int64_t> own = StoredSerial();
    // All rounds read from one snapshot, under one read lock rather than one per statement (inside
    // the save's transaction this is only a savepoint).
    Transaction snapshot(db, Transaction::Kind::Deferred);
    // The callback gives the balance of one round of a lot, or nullopt for no limit. If a round
    // received 500 and other dispatches took 320, the balance is 180. A stored dispatch leaves out
    // its own lines by serial; otherwise its old metres would count against its new ones.
    const QStringList messages = LineMessages(QStringLiteral("Despatch Mtrs Not Entered..."), OverBalance,
        [&](const QString& lotNo, int palti) -> std::optional<__int128> {
            // Round 0 has no balance to look up.
            if (palti == 0)
                return std::nullopt;
            Statement in
                = db.Query(QStringLiteral("SELECT InMtrs FROM qry_DygIIFmt1BalLotWisePaltiWiseSummary "
                                          "WHERE LotNo = ? AND LotPaltiNo = ? LIMIT 1"),
                    lotNo, palti);
            if (!in.Step())
                return std::nullopt; // no such round, nothing to compare
            const Value taken = own
                ? db.Scalar(QStringLiteral("SELECT sum(GreyMtrs) FROM tbl_DygIIFmt1InvoiceTrn "
                                           "WHERE LotNo = ? AND LotPaltiNo = ? AND SrNo <> ?"),
                    lotNo, palti, *own)
                : db.Scalar(QStringLiteral("SELECT sum(GreyMtrs) FROM tbl_DygIIFmt1InvoiceTrn "
                                           "WHERE LotNo = ? AND LotPaltiNo = ?"),
                    lotNo, palti);
            // The sum is NULL when no line has taken from the round, which counts as 0. Both sides
            // become whole units before the subtraction, because in doubles 0.3 less 0.1 falls
            // just short of 0.2 and could refuse a dispatch of exactly the balance.
            return Units(in.GetDouble(QStringLiteral("InMtrs")))
                - (taken.IsNull() ? 0 : Units(taken.ToDouble()));
        });
    snapshot.Commit();
    return messages;
}

// With the prefix AB, the number ab counts as not entered, while AB12 counts as entered.
QStringList Dispatch::HeaderMessages(const Database& db, const CompanyContext& company) const
{
    // A number that is only the firm's prefix cannot be told from the firm's next one.
    const QString number = ChallanNo.trimmed();
    bool numbered = !number.isEmpty();
    // Without a firm, where the code is 0 or no whole number, any text counts as a number.
    if (numbered && FitsWhole(FirmCode) && LeadingWhole(FirmCode) != 0) {
        const QString prefix = db.Scalar(QStringLiteral("SELECT Firmcode FROM tbl_FirmMaster WHERE Code = ?"),
                                     LeadingWhole(FirmCode))
                                   .ToText()
                                   .trimmed();
        // A firm without a prefix has nothing to confuse the number with, so any text is accepted
        // there too.
        numbered = prefix.isEmpty() || number.compare(prefix, Qt::CaseInsensitive) != 0;
    }
    return HeadMessages(db, company, Where, numbered);
}

// The header is checked only once the lines pass, so messages of the two kinds never come
// together.
QStringList Dispatch::CheckRules(const Database& db, const CompanyContext& company) const
{
    const QStringList grid = GridMessages(db);
    return grid.isEmpty() ? HeaderMessages(db, company) : grid;
}

// A stored dispatch, or one without a firm, keeps its number. Otherwise ChallanNo is taken to hold
// just the firm's prefix: with AB/ typed and AB/41 on the firm's latest dispatch, 41 goes to
// DocumentNumbers::Next and AB/ is put before the result. Latest means the highest serial, not the
// highest challan number.
QString Dispatch::ProposedChallanNo(const Database& db) const
{
    if (StoredSerial() || !FitsWhole(FirmCode) || LeadingWhole(FirmCode) == 0)
        return ChallanNo;
    const QString prefix = ChallanNo.trimmed();
    Statement st = db.Query(QStringLiteral("SELECT ChallanNo FROM tbl_DygIIFmt1InvoiceMan WHERE Firmcode = ? "
                                           "ORDER BY SrNo DESC LIMIT 1"),
        LeadingWhole(FirmCode));
    // The firm's first dispatch has nothing to count on from, so the proposal is empty and the
    // number must be typed.
    if (!st.Step())
        return {};
    return prefix + DocumentNumbers::Next(st.GetText(QStringLiteral("ChallanNo")).mid(prefix.size()));
}

int64_t Dispatch::WriteNew(const Database& db)
{
    return WriteNewTo(db, Where, Store(Where, DispatchBillColumns),
        [this](const Database& d, int64_t s) { WriteRows(d, s); });
}

void Dispatch::WriteUpdate(const Database& db, int64_t srNo)
{
    // The bill made from the dispatch is recorded by the bill's making, not by the entry: the
    // store carries it over.
    Store(Where, DispatchBillColumns)
        .Rewrite(db, srNo, { [this](const Database& d, int64_t s) { WriteRows(d, s); } }, Stored);
}

// Writes the header and then the lines under the given serial. The header's totals come from
// StoredTotals, and codes held as text are turned into numbers on the way.
void Dispatch::WriteRows(const Database& db, int64_t srNo) const
{
    const Totals totals = StoredTotals();
    const QString challanNo = ChallanNo.trimmed();
    // The bill columns get no value of their own here: a new dispatch has no bill yet, and on an
    // update the store puts back the ones it kept.
    db.Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, "
                              "PartyCode, TripNo, PmtRecd, Remarks, TotalDespatchMtrs, TotalGreyMtrs, "
                              "TotalGreyAmt, TotalJobAmt, Firmcode, BillDetails) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        srNo, challanNo, InvoiceNo.trimmed(), InvoiceDate, LeadingWhole(PartyCode), LeadingWhole(TripNo),
        PmtRecd ? QStringLiteral("YES") : QStringLiteral("NO"), Remarks.trimmed(),
        LeadingReal(totals.DespatchMtrs), LeadingReal(totals.GreyMtrs), LeadingAmount(totals.GreyAmt),
        LeadingAmount(totals.JobAmt), LeadingWhole(FirmCode), Value());

    // Takes the same trimmed challan number as the header, so the two cannot differ.
    WriteLines(db, Where, srNo, challanNo);
}

void Dispatch::WriteDelete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    Store(Where, DispatchBillColumns).Delete(db, srNo, loaded);
}

std::optional<Dispatch> Dispatch::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    Dispatch d;
    std::optional<Statement> head = d.ReadHead(db, Where, srNo);
    if (!head)
        return std::nullopt;
    d.BillDetails = TextOf(*head, "BillDetails");
    // BillSrNo is set only when the column holds a value, which keeps a dispatch without a bill
    // apart from one whose bill serial is 0.
    if (!head->IsNull(QStringLiteral("BillSrNo")))
        d.BillSrNo = head->GetInt(QStringLiteral("BillSrNo"));
    d.BillFolder = TextOf(*head, "BillFolder").trimmed();

    d.ReadLines(db, Where, srNo);
    d.Stored = Store(Where, DispatchBillColumns).Stamp(db, srNo);
    read.Commit();
    return d;
}

// The lines are renumbered first, because the last statement finds a dispatch's first line by
// RowNo = 1. Row numbers 2, 5, 5 become 1, 2, 3, with rowid settling the tie.
void Dispatch::ComingFromMonthEnd(const Database& db)
{
    // What loading and updating each dispatch would write, done for all of them at once: a large
    // register holds tens of thousands of dispatches and a million taka rows. Only rows whose
    // values change are written.
    db.Execute(QStringLiteral(
        "UPDATE tbl_DygIIFmt1InvoiceTrn SET RowNo = n.RowNo "
        "FROM (SELECT rowid AS Id, row_number() OVER (PARTITION BY SrNo ORDER BY RowNo, rowid) AS RowNo "
        "FROM tbl_DygIIFmt1InvoiceTrn) AS n "
        "WHERE n.Id = tbl_DygIIFmt1InvoiceTrn.rowid AND tbl_DygIIFmt1InvoiceTrn.RowNo IS NOT n.RowNo"));
    // IS NOT also holds when just one side is NULL, which <> would not, so a total that was never
    // filled in is corrected too. A dispatch without a row in the totals view keeps what it has.
    db.Execute(QStringLiteral(
        "UPDATE tbl_DygIIFmt1InvoiceMan SET TotalDespatchMtrs = q.SrNoWiseTotDespMtrs, "
        "TotalGreyMtrs = q.SrNoWiseGreyMtrs, TotalGreyAmt = q.SrNoWiseGreyAmt, TotalJobAmt = "
        "q.SrNoWiseJobAmt "
        "FROM qry_DygIIFmt1InvoiceTrnSrNoWiseTotal AS q WHERE q.SrNo = tbl_DygIIFmt1InvoiceMan.SrNo "
        "AND (TotalDespatchMtrs IS NOT q.SrNoWiseTotDespMtrs OR TotalGreyMtrs IS NOT q.SrNoWiseGreyMtrs "
        "OR TotalGreyAmt IS NOT q.SrNoWiseGreyAmt OR TotalJobAmt IS NOT q.SrNoWiseJobAmt)"));
    // Gives every taka row the lot of its dispatch's first line, trimmed, or blank text where that
    // line has none. Taka rows of a dispatch without lines find no match and stay as they are.
    db.Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceTrnTakaDet SET LotNo = f.LotNo "
                              "FROM (SELECT SrNo, trim(coalesce(LotNo, '')) AS LotNo FROM "
                              "tbl_DygIIFmt1InvoiceTrn WHERE RowNo = 1) AS f "
                              "WHERE f.SrNo = tbl_DygIIFmt1InvoiceTrnTakaDet.SrNo "
                              "AND tbl_DygIIFmt1InvoiceTrnTakaDet.LotNo IS NOT f.LotNo"));
}

std::vector<Value> Dispatch::Serials(const Database& db)
{
    return StoredSerials(db, Where);
}

bool Dispatch::Exists(const Database& db, int64_t srNo)
{
    return IsStored(db, Where, srNo);
}
