/*
 * Checks, stores and loads the opening stock of an item in a department: one header row and its
 * dated lines under a shared serial. LineMessages judges a single line about to be entered and
 * Rules the whole entry; the saving methods call neither, so the caller has to run them first.
 * SaveNew and Rewrite both hand Write to the store, which supplies the serial and keeps the stamp.
 * Rewrite passes Stored along, so it has to start from an entry that was loaded or saved through
 * the same object.
 */
#include "stores/ItemDeptOpeningStock.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/DocumentStore.h"

#include <algorithm>

const QString ItemDeptOpeningStock::Title = QStringLiteral("Item Department-Wise Opening Balance");
const QString ItemDeptOpeningStock::DateOutOfRange = QStringLiteral("Opening Date Out Of Range...");

namespace {

const QString OpeningQty = QStringLiteral("Opening Qty");

// Both tables are found by SrNo, the header and its lines alike. Saving, rewriting, deleting and
// stamping all go through this list, so a further table of the entry would have to be named here
// too.
const DocumentStore DeptOpeningStocks {
    { { { QStringLiteral("tbl_ItemDeptWiseOpBalMan"), { QStringLiteral("SrNo") } },
        { QStringLiteral("tbl_ItemDeptWiseOpBalTrn"), { QStringLiteral("SrNo") } } } }
};

} // namespace

QString ItemDeptOpeningStock::QtyRefusal(const QString& qty)
{
    return NegativeRefusal(OpeningQty, qty);
}

QStringList ItemDeptOpeningStock::LineMessages(
    const std::vector<Line>& lines, const QDate& date, const QString& qty)
{
    QStringList m;
    if (const QString refusal = QtyRefusal(qty); !refusal.isEmpty())
        m << refusal;
    // Two invalid dates compare equal, so without the isValid test the empty line of a fresh grid
    // would count as holding an empty date.
    for (const Line& l : lines)
        if (l.OpDt.isValid() && l.OpDt == date)
            m << QStringLiteral("This Date Already Entered... (In case of Updation, Delete this Entry and "
                                "Re-enter it.)");
    return m;
}

QStringList ItemDeptOpeningStock::Rules(const Database& db, const QDate& yearFrom, const QDate& yearTo) const
{
    QStringList m;
    // The name is tested, not the code: a loaded entry whose item has left the master comes with
    // an empty name and gets this message.
    if (ItemName.trimmed().isEmpty())
        m << QStringLiteral("Item Not Entered...");
    if (DeptName.trimmed().isEmpty())
        m << QStringLiteral("Department Not Entered...");
    // A new entry has serial 0, which no stored entry has.
    if (!db.Scalar(
               QStringLiteral("SELECT 1 FROM tbl_ItemDeptWiseOpBalMan WHERE ItemCode = ? AND DeptCode = ? "
                              "AND SrNo <> ? LIMIT 1"),
               LeadingWhole(ItemCode), LeadingWhole(DeptCode), SrNo)
             .IsNull())
        m << QStringLiteral("This Combination Of (Item and Department) Already Exists...");
    // A fresh grid holds an empty line, so a list with a line in it may still hold no opening; the
    // date of the first line decides.
    if (Lines.empty() || !Lines.front().OpDt.isValid())
        m << QStringLiteral("Opening Balance Not Entered...");
    // One message however many lines are below 0, unlike the date message of LineMessages, which
    // comes once for each match.
    if (std::any_of(Lines.begin(), Lines.end(), [](const Line& l) { return !QtyRefusal(l.OpQty).isEmpty(); }))
        m << CannotBeNegative(OpeningQty);
    // The entry holds the year's openings: the year end takes none into the next year.
    if (yearFrom.isValid() && yearTo.isValid()
        && std::any_of(Lines.begin(), Lines.end(), [&](const Line& l) {
               // Both ends belong to the year: a line dated on its first or last day passes. With
               // either end invalid, as by default, the check is left out.
               return l.OpDt.isValid() && (l.OpDt < yearFrom || l.OpDt > yearTo);
           }))
        m << DateOutOfRange;
    return m;
}

// Uses the serial handed in and not the SrNo field, because SaveNew sets the field only after the
// store has returned; during the write of a new entry it still holds the old value.
void ItemDeptOpeningStock::Write(const Database& db, int64_t srNo) const
{
    db.Execute(
        QStringLiteral("INSERT INTO tbl_ItemDeptWiseOpBalMan (SrNo, ItemCode, DeptCode) VALUES (?, ?, ?)"),
        srNo, LeadingWhole(ItemCode), LeadingWhole(DeptCode));
    Statement st = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_ItemDeptWiseOpBalTrn (SrNo, RowNo, OpDt, OpQty, Remarks) VALUES (?, ?, ?, ?, ?)"));
    for (const Line& l : Lines) {
        st.BindAll(srNo, LeadingWhole(l.RowNo), l.OpDt, LeadingReal(l.OpQty), l.Remarks.trimmed());
        st.Exec();
        // The one prepared statement serves every line, so it is reset before the next line is
        // bound.
        st.Reset();
    }
}

int64_t ItemDeptOpeningStock::SaveNew(const Database& db)
{
    // NextSerial is passed as a function, not as a number, so that the store can call it within
    // its own write. When the store throws, SrNo keeps its former value.
    SrNo = DeptOpeningStocks.SaveNew(
        db, NextSerial, { [this](const Database& d, int64_t srNo) { Write(d, srNo); } }, Stored);
    return SrNo;
}

void ItemDeptOpeningStock::Rewrite(const Database& db, int64_t srNo)
{
    // Write only inserts, so it relies on the store to have taken out the old rows of the serial
    // first.
    DeptOpeningStocks.Rewrite(db, srNo, { [this](const Database& d, int64_t s) { Write(d, s); } }, Stored);
}

void ItemDeptOpeningStock::Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    DeptOpeningStocks.Delete(db, srNo, loaded);
}

std::optional<ItemDeptOpeningStock> ItemDeptOpeningStock::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    // Left joins: an entry whose item or department left its master is still shown, with its code.
    Statement h = db.Query(QStringLiteral("SELECT m.ItemCode, i.Name, m.DeptCode, d.Name "
                                          "FROM tbl_ItemDeptWiseOpBalMan AS m "
                                          "LEFT JOIN tbl_ItemMaster AS i ON i.Code = m.ItemCode "
                                          "LEFT JOIN tbl_DeptMaster AS d ON d.Code = m.DeptCode "
                                          "WHERE m.SrNo = ?"),
        srNo);
    if (!h.Step())
        return std::nullopt;
    ItemDeptOpeningStock e;
    e.SrNo = srNo;
    e.ItemCode = h.Column(0).ToText();
    e.ItemName = h.Column(1).ToText();
    e.DeptCode = h.Column(2).ToText();
    e.DeptName = h.Column(3).ToText();
    Statement st = db.Query(QStringLiteral("SELECT RowNo, OpDt, OpQty, Remarks FROM tbl_ItemDeptWiseOpBalTrn "
                                           "WHERE SrNo = ? ORDER BY OpDt, RowNo, rowid"),
        srNo);
    while (st.Step()) {
        Line l;
        l.RowNo = st.Column(0).ToText();
        l.OpDt = st.GetDate(QStringLiteral("OpDt"));
        // "#0.000", with any further digit stored: updated as loaded, the entry keeps it.
        l.OpQty = FormatAtLeast(st.Column(2).ToDouble(), 3);
        l.Remarks = st.Column(3).ToText();
        e.Lines.push_back(std::move(l));
    }
    e.Stored = DeptOpeningStocks.Stamp(db, srNo);
    read.Commit();
    return e;
}

std::vector<int64_t> ItemDeptOpeningStock::Serials(const Database& db)
{
    return DocumentNumbers::StoredSerials(db, QStringLiteral("tbl_ItemDeptWiseOpBalMan"));
}

bool ItemDeptOpeningStock::Exists(const Database& db, int64_t srNo)
{
    // The query selects a constant, so a null answer can only mean that no row was found.
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_ItemDeptWiseOpBalMan WHERE SrNo = ?"), srNo).IsNull();
}

int64_t ItemDeptOpeningStock::NextSerial(const Database& db)
{
    return DocumentNumbers::NextSerial(db, QStringLiteral("tbl_ItemDeptWiseOpBalMan"));
}
