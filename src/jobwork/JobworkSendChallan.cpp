/*
 * Reads, checks and stores challans, each one row in tbl_SentToJobworkMan plus its lines in
 * tbl_SentToJobworkTrn under the same SrNo. CheckRules reports typing errors first and then, for a
 * stored challan, lots whose receipts would no longer be covered; the caller runs it before
 * WriteNew or WriteUpdate, which do not repeat it. Both writes go through the shared DocumentStore
 * and hand it WriteRows to insert the rows. Load takes a stamp along with the rows, and that stamp
 * travels back with the update or delete to detect a change made in between. Quantities are
 * compared as scaled integers, not as doubles.
 */
#include "jobwork/JobworkSendChallan.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/CompanyContext.h"
#include "db/DocumentStore.h"
#include "lotregister/FinishLines.h"
#include "lotregister/LotRules.h"
#include "platform/Recordset.h"

#include <map>

namespace {

using Rounding::Mode;

// Folds a lot number so that " a12" and "A12" share one entry in UpdateGuard's map. The queries
// are given the trimmed spelling, not this key.
QString SendLotKey(const QString& lotNo)
{
    return lotNo.trimmed().toUpper();
}

// The stored form of the print flags. Load and Proposed read a flag as set for YES in either case
// and as unset for other text or NULL.
QString YesNo(bool yes)
{
    return yes ? QStringLiteral("YES") : QStringLiteral("NO");
}

// Header table first, then lines, both found by SrNo. Saving, rewriting, deleting, stamping and
// the existence test share this one description, so they cover the same two tables.
const DocumentStore SendChallans { { { { QStringLiteral("tbl_SentToJobworkMan"), { QStringLiteral("SrNo") } },
    { QStringLiteral("tbl_SentToJobworkTrn"), { QStringLiteral("SrNo") } } } } };

} // namespace

const QString JobworkSendChallan::Title = QStringLiteral("Sent To Jobwork Entry");
const QString JobworkSendChallan::LineTitle = QStringLiteral("Send To Jobwork Entry");
const QString JobworkSendChallan::Received
    = QStringLiteral("This JobworkLotNo. Already Exists In (Received From Jobwork Entry)...");

// Tells a new challan from a stored one: without a serial, HeaderMessages compares with all stored
// numbers, and UpdateGuard has nothing to protect.
std::optional<int64_t> JobworkSendChallan::StoredSerial() const
{
    return DocumentNumbers::StoredSerial(SrNo);
}

// Checks, totals and storage all round through here, so the value checked is the value stored.
// "2.5" becomes "3", while "0.4" becomes "0" and is therefore reported as pieces not entered.
QString JobworkSendChallan::WholeCell(const QString& text)
{
    return LeadingNumber(text).ToFixed(0, Mode::HalfAwayFromZero);
}

// The code is looked up by its leading whole number. An unknown item and an item with a NULL path
// both answer the empty string.
QString JobworkSendChallan::ItemImageName(const Database& db, const QString& itemCode)
{
    const Value name = db.Scalar(
        QStringLiteral("SELECT ImagePath FROM tbl_ItemMaster WHERE Code = ?"), LeadingWhole(itemCode));
    return name.IsNull() ? QString() : name.ToText().trimmed();
}

const QString JobworkSendChallan::PrintReport = QStringLiteral("\\RPTFiles\\203.rpt");
const QString JobworkSendChallan::PrintSerialField = QStringLiteral("qry_SentToJobworkChlPtg.SrNo");

QStringList JobworkSendChallan::PrintFormulas(const CompanyContext& company, const QString& companyName)
{
    // Builds one assignment in the form Name='value', for example Pieces='PCS' when the company's
    // unit word is PCS.
    auto formula = [](const char* name, const QString& value) -> QString {
        return QString::fromLatin1(name) + QStringLiteral("='") + value + u'\'';
    };
    return {
        formula("Title", companyName),
        formula("CompanyAdd1", company.CurrentCompanyAdd1),
        formula("CompanyAdd2", company.CurrentCompanyAdd2),
        formula("CompanyCity", company.CurrentCompanyCity),
        formula("For", QStringLiteral("For  ") + companyName),
        formula("Quantity", company.CompanySaleQtyUnit),
        formula("Rate", company.CompanySaleRateUnit),
        formula("Pieces", company.CompanySalePiecesUnit),
    };
}

// Adds the rounded cells, not the typed ones, so the total agrees with the lines as stored: two
// lines of 10.4 give 20.00, not 20.80. Each cell is counted in ten-thousandths, 10 being 100000.
QString JobworkSendChallan::TotalPieces() const
{
    __int128 sum = 0;
    for (const Line& l : Lines)
        sum += FinishLines::Units(WholeCell(l.Pics));
    return FinishLines::TwoDecimals(sum);
}

// Collects the faults of all lines rather than stopping at the first, so one line can add several
// messages. No lines give no messages.
QStringList JobworkSendChallan::GridMessages() const
{
    QStringList messages;
    int row = 0;
    for (const Line& l : Lines) {
        // The row number advances here, once per line and before the first test, so that all
        // messages of a line carry the same number, starting at 1.
        const QString at = LotRules::RowNoText + QString::number(++row);
        if (FinishLines::Units(WholeCell(l.Pics)) == 0)
            messages << QStringLiteral("Pics Not Entered...") + at;
        // A negative amount such as -3 is not zero and passes the test above, so it needs this
        // check of its own. Rate is checked here for its sign, but a zero rate is accepted.
        messages << NegativeRefusals(
            { { QStringLiteral("Pics"), l.Pics }, { QStringLiteral("Rate"), l.Rate } }, at);
        if (l.LotNo.trimmed().isEmpty())
            messages << QStringLiteral("Jobwork Lot No. Not Entered...") + at;
        // Chosen from their lists; a stored line whose master has gone keeps its code.
        if (LeadingWhole(l.ItemCode) == 0)
            messages << QStringLiteral("Item Not Entered...") + at;
        if (LeadingWhole(l.JobTypeCode) == 0)
            messages << QStringLiteral("Job Type Not Entered...") + at;
    }
    return messages;
}

QStringList JobworkSendChallan::HeaderMessages(const Database& db) const
{
    QStringList messages;
    if (JobworkName.trimmed().isEmpty())
        messages << QStringLiteral("Jobwork Name Not Entered...");
    // WriteRows stores Total Pcs as a whole number, so its size is checked before it gets there.
    if (!FitsWhole(TotalPcs))
        messages << TooManyDigits(QStringLiteral("Total Pcs"));
    if (const QString refusal = NegativeRefusal(QStringLiteral("Total Pcs"), TotalPcs); !refusal.isEmpty())
        messages << refusal;
    const std::optional<int64_t> own = StoredSerial();
    // IS NOT compares NULL as an ordinary value. For a stored challan it leaves out its own row,
    // so keeping the number is allowed; for a new one the bound NULL makes the condition true for
    // all rows with a serial, so an existing number is found wherever it stands.
    if (!db.Scalar(QStringLiteral("SELECT 1 FROM tbl_SentToJobworkMan WHERE ChallanNo = ? AND SrNo IS NOT ?"),
               ChallanNo.trimmed(), own ? Value(*own) : Value())
             .IsNull())
        messages << QStringLiteral("This Challan No. Already Exists...");
    return messages;
}

QStringList JobworkSendChallan::CheckRules(const Database& db) const
{
    QStringList failed = GridMessages();
    if (failed.isEmpty() || StoredSerial())
        failed << HeaderMessages(db);
    if (!failed.isEmpty())
        return failed;
    // Reached once the lines and header are free of messages, so the guard works on usable lots
    // and pieces. A new challan gets an empty list from it.
    return UpdateGuard(db);
}

// The pieces stand in the Mtrs column, where WriteRows puts them. A sum over no rows is NULL and
// counts as 0. Without an exception the bound NULL excludes no challan. 120 pieces come back as
// 1200000, the same scale as ReceivedGrey, so the two can be compared directly.
__int128 JobworkSendChallan::Sent(
    const Database& db, int64_t jobworker, const QString& lotNo, std::optional<int64_t> exceptChallan)
{
    const Value sum
        = db.Scalar(QStringLiteral("SELECT sum(t.Mtrs) FROM tbl_SentToJobworkTrn AS t "
                                   "JOIN tbl_SentToJobworkMan AS m ON m.SrNo = t.SrNo "
                                   "WHERE t.JobworkLotNo = ? AND m.JobworkCode = ? AND t.SrNo IS NOT ?"),
            lotNo.trimmed(), jobworker, exceptChallan ? Value(*exceptChallan) : Value());
    return sum.IsNull() ? 0 : FinishLines::Units(sum.ToDouble());
}

// The counterpart of Sent on the receipt tables, matched by the same job worker and lot. It sums
// the grey quantity of the receipt lines, and no receipts give 0.
__int128 JobworkSendChallan::ReceivedGrey(
    const Database& db, int64_t jobworker, const QString& lotNo, std::optional<int64_t> exceptReceipt)
{
    const Value sum
        = db.Scalar(QStringLiteral("SELECT sum(t.RecdGreyMtrs) FROM tbl_FnshFromJobworkTrn AS t "
                                   "JOIN tbl_FnshFromJobworkMan AS m ON m.SrNo = t.SrNo "
                                   "WHERE t.JobworkLotNo = ? AND m.JobworkCode = ? AND t.SrNo IS NOT ?"),
            lotNo.trimmed(), jobworker, exceptReceipt ? Value(*exceptReceipt) : Value());
    return sum.IsNull() ? 0 : FinishLines::Units(sum.ToDouble());
}

// For each lot it adds what other challans send to what this one will send, and refuses when the
// sum is below the receipts. With 50 sent elsewhere and 120 received, lowering this challan from
// 100 to 70 gives 120 and passes, while 60 gives 110 and is refused.
QStringList JobworkSendChallan::UpdateGuard(const Database& db) const
{
    const std::optional<int64_t> own = StoredSerial();
    if (!own)
        return {};
    // Each job worker's lot this challan sends now or sent before, with the row it is told by:
    // the first line sending it now, else the stored line.
    struct Pair {
        int64_t Jobworker;
        QString LotNo;
        int Row;
        // Stays 0 for a pair known from the stored lines alone: a lot removed, renamed or moved to
        // another job worker by this change.
        __int128 Pieces = 0;
    };
    std::map<std::pair<int64_t, QString>, Pair> pairs;
    const int64_t jobworker = LeadingWhole(JobworkCode);
    int row = 0;
    for (const Line& l : Lines) {
        ++row;
        if (l.LotNo.trimmed().isEmpty())
            continue;
        // A repeated lot keeps the row of its first line while its pieces add up: 30 on row 2 and
        // 20 on row 5 become row 2 with 50.
        auto [it, added]
            = pairs.try_emplace({ jobworker, SendLotKey(l.LotNo) }, Pair { jobworker, l.LotNo, row });
        it->second.Pieces += FinishLines::Units(WholeCell(l.Pics));
    }
    Statement stored = db.Query(QStringLiteral("SELECT m.JobworkCode, t.JobworkLotNo, t.RowNo "
                                               "FROM tbl_SentToJobworkTrn AS t "
                                               "JOIN tbl_SentToJobworkMan AS m ON m.SrNo = t.SrNo "
                                               "WHERE t.SrNo = ? ORDER BY t.RowNo"),
        *own);
    while (stored.Step()) {
        // The stored job worker may differ from the one now chosen. His lots then form pairs of
        // their own with 0 pieces, so changing the job worker is refused unless other challans
        // cover his receipts.
        const int64_t was = stored.Column(0).ToInt();
        const QString lotNo = stored.Column(1).ToText();
        // This must follow the loop over the new lines: an existing pair is left as it is, so the
        // new row and pieces win over the stored row.
        if (!lotNo.trimmed().isEmpty())
            pairs.try_emplace({ was, SendLotKey(lotNo) }, Pair { was, lotNo, int(stored.Column(2).ToInt()) });
    }
    QStringList messages;
    std::vector<std::pair<int, QString>> byRow;
    for (const auto& [key, p] : pairs) {
        const __int128 received = ReceivedGrey(db, p.Jobworker, p.LotNo);
        // This challan's old rows are still in the table, so they are left out of Sent; otherwise
        // its old pieces would count on top of the new ones. A lot with no receipts cannot be
        // refused.
        if (received > 0 && Sent(db, p.Jobworker, p.LotNo, own) + p.Pieces < received)
            byRow.push_back({ p.Row, Received + LotRules::RowNoText + QString::number(p.Row) });
    }
    // The map runs by job worker and lot, so the messages are put into row order for the user.
    std::sort(byRow.begin(), byRow.end());
    for (const auto& m : byRow)
        messages << m.second;
    return messages;
}

// Any job worker's receipt counts and quantities play no part. Blank lot numbers are skipped, and
// the search ends at the first lot found.
bool JobworkSendChallan::AnyReceived(const Database& db, const QStringList& lotNos)
{
    for (const QString& lotNo : lotNos)
        if (!lotNo.trimmed().isEmpty()
            && !db.Scalar(
                      QStringLiteral("SELECT 1 FROM tbl_FnshFromJobworkTrn WHERE JobworkLotNo = ? LIMIT 1"),
                      lotNo.trimmed())
                    .IsNull())
            return true;
    return false;
}

// Stricter than UpdateGuard: one receipt line with the same lot is enough to refuse, even if other
// challans send enough of that lot or the receipt is from another job worker.
QString JobworkSendChallan::DeleteGuard(const Database& db, int64_t srNo)
{
    const bool received
        = !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_SentToJobworkTrn AS t WHERE t.SrNo = ? "
                                    "AND EXISTS (SELECT 1 FROM tbl_FnshFromJobworkTrn AS r "
                                    "WHERE r.JobworkLotNo = t.JobworkLotNo) LIMIT 1"),
                 srNo)
               .IsNull();
    return received ? Received : QString();
}

// The latest challan is the one with the highest serial, whatever its date. A lots type other than
// SingleLot, NULL included, proposes multiple lots.
std::optional<JobworkSendChallan::Proposal> JobworkSendChallan::Proposed(const Database& db)
{
    Statement st = db.Query(QStringLiteral("SELECT ChallanNo, SingleMultipleLots, PrintTakaNo, PrintDesignNo "
                                           "FROM tbl_SentToJobworkMan ORDER BY SrNo DESC LIMIT 1"));
    if (!st.Step())
        return std::nullopt;
    auto text
        = [&](int column) { return st.Column(column).IsNull() ? QString() : st.Column(column).ToText(); };
    Proposal p;
    p.ChallanNo = DocumentNumbers::Next(text(0));
    p.SingleLot = text(1).trimmed().compare(QStringLiteral("SingleLot"), Qt::CaseInsensitive) == 0;
    p.PrintTakaNo = text(2).trimmed().compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0;
    p.PrintDesignNo = text(3).trimmed().compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0;
    return p;
}

int64_t JobworkSendChallan::WriteNew(const Database& db)
{
    // The serial is drawn inside SaveNew and handed on to WriteRows, so header and lines carry the
    // same one.
    const int64_t serial = SendChallans.SaveNew(
        db,
        [](const Database& d) {
            return DocumentNumbers::NextSerial(d, QStringLiteral("tbl_SentToJobworkMan"));
        },
        { [this](const Database& d, int64_t s) { WriteRows(d, s); } }, Stored);
    // Set after the save has returned, so a save that throws leaves the challan without a serial
    // and it still counts as new.
    SrNo = QString::number(serial);
    return serial;
}

// WriteRows contains inserts alone, so it relies on the old rows of this serial being gone when it
// runs. Stored lets the store recognise a change made since loading.
void JobworkSendChallan::WriteUpdate(const Database& db, int64_t srNo)
{
    SendChallans.Rewrite(db, srNo, { [this](const Database& d, int64_t s) { WriteRows(d, s); } }, Stored);
}

// Receipts are not looked at here; DeleteGuard has to be asked beforehand.
void JobworkSendChallan::WriteDelete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    SendChallans.Delete(db, srNo, loaded);
}

// Stores codes but not the names of job worker, item or job type, which Load joins in again.
// TotalPcs is the typed figure, whereas TotalMtrs is computed from the lines, so the two may
// differ.
void JobworkSendChallan::WriteRows(const Database& db, int64_t srNo) const
{
    const QString number = ChallanNo.trimmed();
    db.Execute(
        QStringLiteral("INSERT INTO tbl_SentToJobworkMan (SrNo, ChallanNo, EffectiveChallanNo, ChallanDate, "
                       "JobworkCode, ItemCode, Remarks, TotalPcs, TotalMtrs, SingleMultipleLots, "
                       "PrintTakaNo, PrintDesignNo) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
        srNo, number, SqlFunctions::EffectiveNumber(number), ChallanDate, LeadingWhole(JobworkCode),
        Remarks.trimmed(), LeadingWhole(TotalPcs), LeadingReal(TotalPieces()),
        SingleLot ? QStringLiteral("SingleLot") : QStringLiteral("MultipleLot"), YesNo(PrintTakaNo),
        YesNo(PrintDesignNo));
    Statement line = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_SentToJobworkTrn (SrNo, RowNo, TakaNo, ItemCode, Mtrs, JobTypeCode, OurLotNo, "
        "JobworkLotNo, Rate, Remarks) VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, ?)"));
    int row = 0;
    for (const Line& l : Lines) {
        const QString lotNo = l.LotNo.trimmed();
        // The lot number goes into both OurLotNo and JobworkLotNo; the balance and receipt checks
        // in this class match on JobworkLotNo. Rows are numbered afresh from 1, closing gaps left
        // by removed lines.
        line.BindAll(srNo, int64_t(++row), LeadingWhole(l.ItemCode), LeadingReal(WholeCell(l.Pics)),
            LeadingWhole(l.JobTypeCode.trimmed()), lotNo, lotNo, LeadingReal(WholeCell(l.Rate)),
            l.Remarks.trimmed());
        line.Exec();
        // One prepared statement serves all lines, so it must be reset before the next line is
        // bound.
        line.Reset();
    }
}

std::optional<JobworkSendChallan> JobworkSendChallan::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    // The left join keeps a challan whose account has been removed. Its JobworkName is then empty,
    // and HeaderMessages asks for a name before an update.
    Statement head
        = db.Query(QStringLiteral("SELECT m.*, a.Name AS JobworkName FROM tbl_SentToJobworkMan AS m "
                                  "LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.JobworkCode "
                                  "WHERE m.SrNo = ?"),
            srNo);
    if (!head.Step())
        return std::nullopt;
    auto text = [](Statement& st, const char* column) {
        const QString name = QString::fromLatin1(column);
        return st.IsNull(name) ? QString() : st.GetText(name);
    };
    JobworkSendChallan c;
    c.SrNo = QString::number(srNo);
    c.ChallanNo = text(head, "ChallanNo");
    c.ChallanDate = head.GetDate(QStringLiteral("ChallanDate"));
    c.JobworkCode = text(head, "JobworkCode");
    c.JobworkName = text(head, "JobworkName");
    c.Remarks = text(head, "Remarks");
    c.TotalPcs = WholeCell(text(head, "TotalPcs"));
    c.SingleLot
        = text(head, "SingleMultipleLots").compare(QStringLiteral("SingleLot"), Qt::CaseInsensitive) == 0;
    c.PrintTakaNo = text(head, "PrintTakaNo").compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0;
    c.PrintDesignNo = text(head, "PrintDesignNo").compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0;
    // Lines whose item or job type has gone still show, so that an update keeps them.
    Statement st
        = db.Query(QStringLiteral("SELECT t.TakaNo, t.JobworkLotNo, t.ItemCode, i.Name AS ItemName, t.Mtrs, "
                                  "t.JobTypeCode, s.Name AS JobType, t.Rate, t.Remarks "
                                  "FROM tbl_SentToJobworkTrn AS t "
                                  "LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode "
                                  "LEFT JOIN tbl_DygIIFmt1StyleMaster AS s ON s.Code = t.JobTypeCode "
                                  "WHERE t.SrNo = ? ORDER BY t.RowNo, t.rowid"),
            srNo);
    // Lines come by RowNo, with rowid settling equal numbers, so their order on screen does not
    // vary between loads.
    while (st.Step()) {
        Line l;
        l.Dummy = text(st, "TakaNo");
        l.LotNo = text(st, "JobworkLotNo");
        l.ItemCode = text(st, "ItemCode");
        l.ItemName = text(st, "ItemName");
        l.Pics = WholeCell(text(st, "Mtrs"));
        l.JobTypeCode = text(st, "JobTypeCode");
        l.JobType = text(st, "JobType");
        l.Rate = WholeCell(text(st, "Rate"));
        l.Remarks = text(st, "Remarks");
        c.Lines.push_back(l);
    }
    c.Stored = SendChallans.Stamp(db, srNo);
    read.Commit();
    return c;
}

std::vector<Value> JobworkSendChallan::Serials(const Database& db)
{
    return DocumentNumbers::StoredSerialKeys(db, QStringLiteral("tbl_SentToJobworkMan"));
}

bool JobworkSendChallan::Exists(const Database& db, int64_t srNo)
{
    return SendChallans.Exists(db, srNo);
}
