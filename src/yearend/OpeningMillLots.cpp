/*
 * Checks, stores and loads entries of lots lying with a mill: one header row and its numbered
 * lines, tied by SrNo. The message methods collect texts for the user without writing anything,
 * while SaveNew, Rewrite and Delete go through the shared document store and hand it callbacks
 * that repeat the checks depending on stored rows and throw Refused. A lot number that also occurs
 * in the finished goods received from the mill locks its line: an update must keep it under the
 * same mill, and a delete of the entry is refused. Load takes the rows and their stamp in one
 * transaction, and later writes pass that stamp back to the store.
 */
#include "yearend/OpeningMillLots.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/DocumentStore.h"
#include "platform/Money.h"
#include "platform/Rounding.h"
#include "platform/SqlFunctions.h"

const QString OpeningMillLots::Title = QStringLiteral("Opening Lots With Mill Master");
const QString OpeningMillLots::LockedText
    = QStringLiteral("This MillLotNo. Already Exists In (Finished Goods Received From Mill Entry)...");

namespace {

const DocumentStore MillLots {
    { { { QStringLiteral("tbl_ClothTdgOpLotWMMstMan"), { QStringLiteral("SrNo") } },
        { QStringLiteral("tbl_ClothTdgOpLotWMMstTrn"), { QStringLiteral("SrNo") } } } }
};

// The column is chosen by a member pointer, so the three totals share one way of adding and
// rounding. No lines give 0; "100.25" and "50.50" give 150.75.
double Sum(const std::vector<OpeningMillLots::Line>& lines, QString OpeningMillLots::Line::*column)
{
    Money total; // summed exactly, as the cells are decimal texts
    for (const auto& l : lines)
        total += LeadingAmount(l.*column);
    return total.Rounded(2).ToDouble();
}

// Made for the "SrNo IS NOT ?" conditions below. Bound to 7, the condition leaves out the rows of
// entry 7 itself; bound to NULL for an unsaved entry, it keeps each row that has a serial. With
// "<>" instead, a NULL would match nothing and no duplicate would be found.
Value SerialOrNull(int64_t srNo)
{
    return srNo > 0 ? Value(srNo) : Value();
}

} // namespace

// The exception text is the messages joined by line breaks; Messages keeps them apart for a caller
// that shows them singly.
OpeningMillLots::Refused::Refused(const QString& title, const QStringList& messages)
    : std::runtime_error(messages.join(QLatin1Char('\n')).toStdString())
    , Title(title)
    , Messages(messages)
{
}

// The rules do not stop at the first failure, so a line can collect several messages. Metres may
// only shrink from total grey to received grey to received finished, equal values being allowed.
// With 100, 90 and 95 only the finished metres are refused; with 0, 10 and 0 the missing total and
// the received grey are both reported.
QStringList OpeningMillLots::LineMessages(const Line& l)
{
    QStringList m;
    const double grey = LeadingReal(l.TotGreyMtrs), recGrey = LeadingReal(l.RecGreyMtrs),
                 recFnsh = LeadingReal(l.RecFnshMtrs);
    if (grey == 0)
        m << QStringLiteral("Tot. Grey Meters Not Entered...");
    for (const auto& [what, metres] : { std::pair { QStringLiteral("Tot. Grey Meters"), l.TotGreyMtrs },
             { QStringLiteral("Received Grey Mtrs"), l.RecGreyMtrs },
             { QStringLiteral("Received Finished Mtrs"), l.RecFnshMtrs } })
        if (const QString refusal = NegativeRefusal(what, metres); !refusal.isEmpty())
            m << refusal;
    if (recGrey < recFnsh)
        m << QStringLiteral("Received Finished Mtrs Cannot Be Greater Than Received Grey Mtrs...");
    if (grey < recGrey)
        m << QStringLiteral("Received Grey Mtrs Cannot Be Greater Than Total Grey Mtrs...");
    if (l.MillLotNo.trimmed().isEmpty())
        m << QStringLiteral("Mill Lot No. Not Entered...");
    return m;
}

// Looks at the lines of other entries, not at the rest of this grid. The number is trimmed as it
// is when written, so surrounding blanks cannot hide a match.
bool OpeningMillLots::OurLotTaken(const Database& db, size_t current) const
{
    // Our lot number may be left empty, and an empty one is nobody's number.
    if (current >= Lines.size() || Lines[current].OurLotNo.trimmed().isEmpty())
        return false;
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_ClothTdgOpLotWMMstTrn WHERE OurLotNo = ? "
                                     "AND SrNo IS NOT ? LIMIT 1"),
                  Lines[current].OurLotNo.trimmed(), SerialOrNull(SrNo))
                .IsNull();
}

// A mill lot number is unique per mill, so the same number under another mill is no clash. Until a
// mill is chosen there is nothing to compare with, and the answer is false.
bool OpeningMillLots::MillLotTaken(const Database& db, size_t current) const
{
    if (current >= Lines.size() || MillCode.trimmed().isEmpty())
        return false;
    return !db.Scalar(QStringLiteral("SELECT 1 FROM qry_ClothTdgTotSentLotToMill WHERE MillCode = ? "
                                     "AND MillLotNo = ? AND SrNo IS NOT ? LIMIT 1"),
                  CodeNumber(MillCode), Lines[current].MillLotNo.trimmed(), SerialOrNull(SrNo))
                .IsNull();
}

bool OpeningMillLots::ChallanTaken(const Database& db) const
{
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_ClothTdgOpLotWMMstMan WHERE ChallanNo = ? "
                                     "AND SrNo IS NOT ? LIMIT 1"),
                  ChallanNo.trimmed(), SerialOrNull(SrNo))
                .IsNull();
}

// Shared by the grid check and the check made during a write, so both report a taken number in the
// same words.
QStringList OpeningMillLots::LotNoMessages(const Database& db, size_t current) const
{
    QStringList m;
    if (OurLotTaken(db, current))
        m << QStringLiteral("This Our Lot No. Already Exists...");
    if (MillLotTaken(db, current))
        m << QStringLiteral("This Mill Lot No. (For This Mill) Already Exists...");
    return m;
}

// Row numbers in the texts count from 1 while the index counts from 0. The field rules run over
// all lines, but the lookups of stored lot numbers run for the current line alone.
QStringList OpeningMillLots::GridMessages(const Database& db, size_t current) const
{
    QStringList m;
    for (size_t i = 0; i < Lines.size(); ++i)
        for (const QString& message : LineMessages(Lines[i]))
            m << message + QStringLiteral("  Row No. = ") + QString::number(i + 1);
    m << LotNoMessages(db, current);
    return m;
}

QStringList OpeningMillLots::HeaderMessages(const Database& db) const
{
    QStringList m;
    if (MillName.trimmed().isEmpty())
        m << QStringLiteral("Mill Name Not Entered...");
    if (ItemName.trimmed().isEmpty())
        m << QStringLiteral("Item Name Not Entered...");
    // The total is rounded to two decimals before this comparison. An empty grid sums to 0 and so
    // gets this message as well as the one about missing transactions.
    if (TotalGreyMtrs() == 0)
        m << QStringLiteral("Tot. Grey Meters Not Entered...");
    if (ChallanTaken(db))
        m << QStringLiteral("This Challan No. Already Exists...");
    // The first line stands for the whole grid: if its total grey metres are blank, the
    // transactions count as not entered, whatever later lines hold.
    if (Lines.empty() || Lines.front().TotGreyMtrs.trimmed().isEmpty())
        m << QStringLiteral("Transactions Not Entered...");
    return m;
}

double OpeningMillLots::TotalGreyMtrs() const
{
    return Sum(Lines, &Line::TotGreyMtrs);
}

double OpeningMillLots::TotalRecGreyMtrs() const
{
    return Sum(Lines, &Line::RecGreyMtrs);
}

double OpeningMillLots::TotalRecFnshMtrs() const
{
    return Sum(Lines, &Line::RecFnshMtrs);
}

// Compares the stored lines with the edited ones, so it must run before the stored rows are
// replaced. If stored lot "A12" has been received, a grid that still holds "a12" under the same
// mill passes; dropping or renaming it, or choosing another mill, is refused. Lots not yet
// received may change freely. An unsaved entry has no stored lines and gives no messages.
QStringList OpeningMillLots::LockMessages(const Database& db) const
{
    if (SrNo <= 0)
        return {};
    // The locked lines stay, with their mill lot numbers and the entry's mill.
    Statement st = db.Query(
        QStringLiteral("SELECT DISTINCT t.MillLotNo, m.MillCode FROM tbl_ClothTdgOpLotWMMstTrn AS t "
                       "JOIN tbl_ClothTdgOpLotWMMstMan AS m ON m.SrNo = t.SrNo "
                       "JOIN tbl_ClothTdgFnshFromMillTrn AS f ON f.MillLotNo = t.MillLotNo "
                       "WHERE t.SrNo = ?"),
        SrNo);
    while (st.Step()) {
        const QString lot = st.Column(0).ToText();
        const bool kept = std::any_of(Lines.begin(), Lines.end(),
            [&](const Line& l) { return l.MillLotNo.trimmed().compare(lot, Qt::CaseInsensitive) == 0; });
        // One failing lot settles the answer, so the remaining rows are not read.
        if (!kept || st.Column(1).ToInt() != CodeNumber(MillCode))
            return { QStringLiteral("Deletion Denied..."), LockedText };
    }
    return {};
}

// Asks about a single lot number, whichever entry it belongs to; a blank one is never locked.
bool OpeningMillLots::IsLocked(const Database& db, const QString& millLotNo)
{
    if (millLotNo.trimmed().isEmpty())
        return false;
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_ClothTdgFnshFromMillTrn WHERE MillLotNo = ? LIMIT 1"),
                  millLotNo.trimmed())
                .IsNull();
}

// One received lot among the stored lines is enough. Delete uses this stricter question because no
// line survives a delete, whereas an update can keep its locked lines and asks LockMessages.
bool OpeningMillLots::EntryLocked(const Database& db, int64_t srNo)
{
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_ClothTdgOpLotWMMstTrn AS t "
                                     "JOIN tbl_ClothTdgFnshFromMillTrn AS f ON f.MillLotNo = t.MillLotNo "
                                     "WHERE t.SrNo = ? LIMIT 1"),
                  srNo)
                .IsNull();
}

// Repeats only rules whose answer depends on other stored entries, as those may have changed since
// the user's check. The messages are gathered first, so one refusal names all the clashes found.
void OpeningMillLots::CheckUnderWrite(const Database& db, size_t current) const
{
    QStringList m;
    m << LotNoMessages(db, current);
    if (ChallanTaken(db))
        m << QStringLiteral("This Challan No. Already Exists...");
    if (!m.isEmpty())
        throw Refused(Title, m);
}

int64_t OpeningMillLots::NextSerial(const Database& db)
{
    return DocumentNumbers::NextSerial(db, QStringLiteral("tbl_ClothTdgOpLotWMMstMan"));
}

// Proposes the kind of the entry with the highest serial for the next one. With no entry stored,
// the lookup is NULL and a single lot is proposed.
bool OpeningMillLots::NextIsSingleLot(const Database& db)
{
    const Value last = db.Scalar(QStringLiteral(
        "SELECT SingleMultipleLots FROM tbl_ClothTdgOpLotWMMstMan ORDER BY SrNo DESC LIMIT 1"));
    return last.IsNull() || last.ToText().compare(QStringLiteral("SingleLot"), Qt::CaseInsensitive) == 0;
}

// Only inserts, so on an update the old rows of the serial must be gone before it runs. The header
// totals are computed from the same lines written below, which keeps the two in step.
void OpeningMillLots::WriteHeaderAndLines(const Database& db, int64_t srNo) const
{
    // A weaver is optional: code 0 is stored as NULL, which Load turns back into an empty code and
    // name.
    const int64_t weaver = CodeNumber(WeaverCode);
    db.Execute(QStringLiteral("INSERT INTO tbl_ClothTdgOpLotWMMstMan (SrNo, ChallanNo, EffectiveChallanNo, "
                              "ChallanDate, MillCode, WeaverCode, ItemCode, Remarks, TotalGreyMtrs, "
                              "TotalRecGreyMtrs, TotalRecFnshMtrs, SingleMultipleLots) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        srNo, ChallanNo.trimmed(), SqlFunctions::EffectiveNumber(ChallanNo), ChallanDate,
        CodeNumber(MillCode), weaver == 0 ? Value() : Value(weaver), CodeNumber(ItemCode), Remarks.trimmed(),
        TotalGreyMtrs(), TotalRecGreyMtrs(), TotalRecFnshMtrs(),
        SingleLot ? QStringLiteral("SingleLot") : QStringLiteral("MultipleLot"));
    Statement line = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_ClothTdgOpLotWMMstTrn (SrNo, RowNo, TakaNo, TotGreyMtrs, RecGreyMtrs, RecFnshMtrs, "
        "DesignNo, OurLotNo, MillLotNo, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int rowNo = 0;
    for (const Line& l : Lines) {
        line.BindAll(srNo, ++rowNo, l.TakaNo.trimmed(), LeadingReal(l.TotGreyMtrs),
            LeadingReal(l.RecGreyMtrs), LeadingReal(l.RecFnshMtrs), l.DesignNo.trimmed(),
            l.OurLotNo.trimmed(), l.MillLotNo.trimmed(), l.Remarks.trimmed());
        line.Exec();
        // The prepared statement is used again for the next line and has to be reset before new
        // values are bound.
        line.Reset();
    }
}

// The callbacks hold a pointer to this object, so the result must not outlive it; SaveNew and
// Rewrite use it up within their own call.
DocumentStore::Writes OpeningMillLots::Writes(size_t current) const
{
    return { [this](const Database& db, int64_t srNo) { WriteHeaderAndLines(db, srNo); }, {}, {},
        [this, current](const Database& db, int64_t srNo) {
            // The checks read SrNo to leave out the entry's own rows. A copy carrying the serial
            // being written gives them the right one even when Rewrite is called with a serial
            // other than the member's, and leaves this object unchanged.
            OpeningMillLots self = *this;
            self.SrNo = srNo;
            self.CheckUnderWrite(db, current);
            if (srNo == 0)
                return;
            const QStringList locked = self.LockMessages(db);
            if (!locked.isEmpty())
                throw Refused(Title, locked);
        } };
}

int64_t OpeningMillLots::SaveNew(const Database& db, size_t current)
{
    // Cleared first so that an entry loaded earlier counts as new, and so that it stays 0 if the
    // store throws.
    SrNo = 0;
    SrNo = MillLots.SaveNew(db, NextSerial, Writes(current), Stored);
    return SrNo;
}

void OpeningMillLots::Rewrite(const Database& db, int64_t srNo, size_t current)
{
    MillLots.Rewrite(db, srNo, Writes(current), Stored);
}

// The lock question goes to the store as a callback rather than being asked before the call; its
// exception stops the delete.
void OpeningMillLots::Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    MillLots.Delete(db, srNo, loaded, [&db, srNo] {
        if (EntryLocked(db, srNo))
            throw Refused(Title, { QStringLiteral("Deletion Denied..."), LockedText });
    });
}

std::optional<OpeningMillLots> OpeningMillLots::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    // Left joins let an entry load even when its mill, weaver or item is no longer in the master
    // tables.
    Statement h
        = db.Query(QStringLiteral("SELECT m.*, mill.Name AS MillName, w.Name AS WeaverName, "
                                  "i.Name AS ItemName FROM tbl_ClothTdgOpLotWMMstMan AS m "
                                  "LEFT JOIN tbl_AccountMaster AS mill ON mill.Code = m.MillCode "
                                  "LEFT JOIN tbl_AccountMaster AS w ON w.Code = m.WeaverCode "
                                  "LEFT JOIN tbl_ItemMaster AS i ON i.Code = m.ItemCode WHERE m.SrNo = ?"),
            srNo);
    if (!h.Step())
        return std::nullopt;
    OpeningMillLots e;
    e.SrNo = srNo;
    e.ChallanNo = h.GetText(QStringLiteral("ChallanNo"));
    e.ChallanDate = h.GetDate(QStringLiteral("ChallanDate"));
    e.MillCode = h.GetText(QStringLiteral("MillCode"));
    e.MillName = h.GetText(QStringLiteral("MillName"));
    if (!h.IsNull(QStringLiteral("WeaverCode"))) {
        e.WeaverCode = h.GetText(QStringLiteral("WeaverCode"));
        e.WeaverName = h.GetText(QStringLiteral("WeaverName"));
    }
    e.ItemCode = h.GetText(QStringLiteral("ItemCode"));
    e.ItemName = h.GetText(QStringLiteral("ItemName"));
    e.Remarks = h.GetText(QStringLiteral("Remarks"));
    e.SingleLot = h.GetText(QStringLiteral("SingleMultipleLots")) == QStringLiteral("SingleLot");
    Statement st = db.Query(
        QStringLiteral("SELECT * FROM tbl_ClothTdgOpLotWMMstTrn WHERE SrNo = ? ORDER BY RowNo, rowid"), srNo);
    // "#0.00", with any further digit stored: an entry updated as loaded keeps what it held.
    auto metres = [&](const char* c) { return FormatAtLeast(st.GetDouble(QString::fromLatin1(c)), 2); };
    while (st.Step())
        e.Lines.push_back({ st.GetText(QStringLiteral("TakaNo")), metres("TotGreyMtrs"),
            metres("RecGreyMtrs"), metres("RecFnshMtrs"), st.GetText(QStringLiteral("DesignNo")),
            st.GetText(QStringLiteral("OurLotNo")), st.GetText(QStringLiteral("MillLotNo")),
            st.GetText(QStringLiteral("Remarks")) });
    e.Stored = MillLots.Stamp(db, srNo);
    read.Commit();
    return e;
}

std::vector<int64_t> OpeningMillLots::Serials(const Database& db)
{
    return DocumentNumbers::StoredSerials(db, QStringLiteral("tbl_ClothTdgOpLotWMMstMan"));
}

// Asks the header table alone; an entry without lines still exists.
bool OpeningMillLots::Exists(const Database& db, int64_t srNo)
{
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_ClothTdgOpLotWMMstMan WHERE SrNo = ?"), srNo)
                .IsNull();
}
