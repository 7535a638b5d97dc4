/*
 * Checks a bill's entry texts, turns them into rows of two tables under one serial, and reads
 * those rows back into the same texts. SaveNew and Rewrite pass WriteHeaderAndLines to the shared
 * store as a callback, along with Stored, the stamp that ties a later write to the rows it started
 * from. No write here calls Rules, so the caller runs it first.
 */
#include "stores/ItemConsumptionBill.h"

#include "common/DocumentNumbers.h"
#include "common/LineColumns.h"
#include "common/NumberText.h"
#include "db/DocumentStore.h"

const QString ItemConsumptionBill::Title = QStringLiteral("Invoice Entry");

namespace {

// The header table and the line table, both keyed by SrNo, so one serial finds every row of a
// bill.
const DocumentStore ConsumptionBills {
    { { { QStringLiteral("tbl_ItemConsumptionMan"), { QStringLiteral("SrNo") } },
        { QStringLiteral("tbl_ItemConsumptionTrn"), { QStringLiteral("SrNo") } } } }
};

} // namespace

QStringList ItemConsumptionBill::LineMessages(const Line& l)
{
    QStringList m;
    if (l.PartyChallanNo.trimmed().isEmpty())
        m << QStringLiteral("Party Challan. Not Entered...");
    // The party's challan date, kept as typed, is a date or nothing.
    if (const QString refusal = LineColumns::DateTextRefusal(QStringLiteral("Challan Date"), l.PartyChallanDate);
        !refusal.isEmpty())
        m << refusal;
    // The name is tested, not the code: a loaded line whose item has left the master keeps its
    // code but has no name, and is refused until an item is chosen again.
    if (l.ItemName.trimmed().isEmpty())
        m << QStringLiteral("Item Not Entered...");
    if (l.PartyName.trimmed().isEmpty())
        m << QStringLiteral("Party Not Entered...");
    // Zero counts as not entered, so "0" and "0.00" are refused alike.
    if (LeadingNumber(l.Qty).IsZero())
        m << QStringLiteral("Qty Not Entered...");
    // Cut and Pics may be zero, only not negative. A Qty of -5 is not zero, so it passes the test
    // above and is caught here.
    for (const auto& [what, figure] : { std::pair { QStringLiteral("Cut"), l.Cut },
             { QStringLiteral("Pics"), l.Pics }, { QStringLiteral("Qty"), l.Qty } })
        if (const QString refusal = NegativeRefusal(what, figure); !refusal.isEmpty())
            m << refusal;
    return m;
}

QStringList ItemConsumptionBill::GridMessages() const
{
    QStringList all;
    for (size_t i = 0; i < Lines.size(); ++i)
        for (const QString& m : LineMessages(Lines[i]))
            all << m + QStringLiteral("  Row No. = ") + QString::number(i + 1);
    return all;
}

QStringList ItemConsumptionBill::HeaderMessages(const QDate& from, const QDate& to) const
{
    QStringList m;
    // Both ends belong to the year: with 1 April to 31 March, a bill of 31 March passes and one of
    // the next day is refused.
    if (!InvoiceDate.isValid() || InvoiceDate < from || InvoiceDate > to)
        m << QStringLiteral("Date (Challan) Out Of Range...");
    if (ChallanNo.trimmed().isEmpty())
        m << QStringLiteral("Bill No. Not Entered...");
    return m;
}

QStringList ItemConsumptionBill::Rules(const QDate& from, const QDate& to) const
{
    const QStringList lines = GridMessages();
    return lines.isEmpty() ? HeaderMessages(from, to) : lines;
}

// Only inserts, so on a rewrite the serial's old rows must be gone by the time this runs.
void ItemConsumptionBill::WriteHeaderAndLines(const Database& db, int64_t srNo) const
{
    db.Execute(QStringLiteral("INSERT INTO tbl_ItemConsumptionMan (SrNo, ChallanNo, InvoiceDate, Remarks) "
                              "VALUES (?, ?, ?, ?)"),
        srNo, ChallanNo.trimmed(), InvoiceDate, Remarks.trimmed());
    Statement st = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_ItemConsumptionTrn (SrNo, RowNo, PartyChallanNo, PartyChallanDate, ItemCode, "
        "PartyCode, Cut, Pics, Qty, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int rowNo = 0;
    for (const Line& l : Lines) {
        // Only the codes are stored, not the names; Load takes the names from the masters, so a
        // renamed item shows its new name on old bills.
        st.BindAll(srNo, ++rowNo, l.PartyChallanNo.trimmed(), l.PartyChallanDate.trimmed(),
            LeadingWhole(l.ItemCode), LeadingWhole(l.PartyCode), LeadingReal(l.Cut), LeadingReal(l.Pics),
            LeadingReal(l.Qty), l.Remarks.trimmed());
        st.Exec();
        // The one prepared statement serves all lines and must be reset before it is bound again.
        st.Reset();
    }
}

int64_t ItemConsumptionBill::SaveNew(const Database& db)
{
    // NextSerial is passed, not called, so that the store draws the number within its write. If
    // the store throws, SrNo keeps its earlier value.
    SrNo = ConsumptionBills.SaveNew(db, NextSerial,
        { [this](const Database& d, int64_t srNo) { WriteHeaderAndLines(d, srNo); } }, Stored);
    return SrNo;
}

void ItemConsumptionBill::Rewrite(const Database& db, int64_t srNo)
{
    // The serial written is the argument's; the SrNo member is neither read nor changed.
    ConsumptionBills.Rewrite(
        db, srNo, { [this](const Database& d, int64_t s) { WriteHeaderAndLines(d, s); } }, Stored);
}

void ItemConsumptionBill::Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    ConsumptionBills.Delete(db, srNo, loaded);
}

std::optional<ItemConsumptionBill> ItemConsumptionBill::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    Statement h = db.Query(
        QStringLiteral("SELECT ChallanNo, InvoiceDate, Remarks FROM tbl_ItemConsumptionMan WHERE SrNo = ?"),
        srNo);
    if (!h.Step())
        return std::nullopt;
    ItemConsumptionBill b;
    b.SrNo = srNo;
    b.ChallanNo = h.GetText(QStringLiteral("ChallanNo"));
    b.InvoiceDate = h.GetDate(QStringLiteral("InvoiceDate"));
    b.Remarks = h.GetText(QStringLiteral("Remarks"));
    // Left joins: a line whose item or party left the masters is still the bill's.
    Statement st = db.Query(
        QStringLiteral(
            "SELECT t.PartyChallanNo, t.PartyChallanDate, t.ItemCode, i.Name, t.PartyCode, a.Name, "
            "t.Cut, t.Pics, t.Qty, t.Remarks FROM tbl_ItemConsumptionTrn AS t "
            "LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode "
            "LEFT JOIN tbl_AccountMaster AS a ON a.Code = t.PartyCode "
            "WHERE t.SrNo = ? ORDER BY t.RowNo, t.rowid"),
        srNo);
    // Columns are read by position, as the item's and the party's are both called Name; the
    // indexes must follow the SELECT's order.
    while (st.Step()) {
        Line l;
        l.PartyChallanNo = st.Column(0).ToText();
        l.PartyChallanDate = st.Column(1).ToText();
        l.ItemCode = st.Column(2).ToText();
        l.ItemName = st.Column(3).ToText();
        l.PartyCode = st.Column(4).ToText();
        l.PartyName = st.Column(5).ToText();
        // Cut and Pics as typed ("#0.00", and any further digit stored) and Qty as stored, so
        // that an update of an unchanged bill writes back exactly what was there.
        l.Cut = FormatAtLeast(st.Column(6).ToDouble(), 2);
        l.Pics = FormatAtLeast(st.Column(7).ToDouble(), 2);
        // A stored 10 shows as "10", where Cut and Pics would show "10.00".
        l.Qty = PlainNumber(Rounding::Decimal::FromDouble(st.Column(8).ToDouble()));
        l.Remarks = st.Column(9).ToText();
        b.Lines.push_back(std::move(l));
    }
    // Stamped before the commit: after it, another workstation's change could get into the stamp
    // without being in the lines shown.
    b.Stored = ConsumptionBills.Stamp(db, srNo);
    read.Commit();
    return b;
}

std::vector<int64_t> ItemConsumptionBill::Serials(const Database& db)
{
    return DocumentNumbers::StoredSerials(db, QStringLiteral("tbl_ItemConsumptionMan"));
}

std::optional<int64_t> ItemConsumptionBill::FindByNumber(const Database& db, const QString& number)
{
    // min() over no rows still gives one row, holding null, which is how an unknown number is
    // told. If serials 4 and 9 share a number, 4 is the answer.
    const Value srNo = db.Scalar(
        QStringLiteral("SELECT min(SrNo) FROM tbl_ItemConsumptionMan WHERE ChallanNo = ?"), number.trimmed());
    if (srNo.IsNull())
        return std::nullopt;
    return srNo.ToInt();
}

QString ItemConsumptionBill::ProposedNumber(const Database& db)
{
    // The latest bill is the one with the highest serial, not the highest number: if serial 7 has
    // "50" and serial 8 has "12", the proposal follows "12".
    Statement st
        = db.Query(QStringLiteral("SELECT ChallanNo FROM tbl_ItemConsumptionMan ORDER BY SrNo DESC LIMIT 1"));
    if (!st.Step())
        return {};
    return DocumentNumbers::Next(st.Column(0).ToText());
}

int64_t ItemConsumptionBill::NextSerial(const Database& db)
{
    return DocumentNumbers::NextSerial(db, QStringLiteral("tbl_ItemConsumptionMan"));
}

// A Cut of "2.50" and Pics of "4" give "10". The rules and the write do not compare Qty with this
// product.
QString ItemConsumptionBill::Quantity(const QString& cut, const QString& pics)
{
    return PlainNumber(LeadingNumber(cut).Times(LeadingNumber(pics)));
}
