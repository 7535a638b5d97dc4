/*
 * Checks, stores and loads a machine's issue or return of an item, a single row in the table its
 * kind names. Direction picks the table for saving and rewriting, while the static methods are
 * told the kind. Rules is not called on the way to the table, so the caller runs it first. Load
 * leaves in Stored the stamp that Rewrite later hands to the store.
 */
#include "stores/MachineMovement.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/DocumentStore.h"

QString MachineMovement::Table(Kind kind)
{
    return kind == Kind::Issue ? QStringLiteral("tbl_ItemIssueMachine")
                               : QStringLiteral("tbl_ItemReturnMachine");
}

QStringList MachineMovement::Rules() const
{
    QStringList m;
    if (ItemName.trimmed().isEmpty())
        m << QStringLiteral("Item Name Not Entered...");
    if (Pcs.trimmed().isEmpty())
        m << QStringLiteral("Pic Not Entered...");
    if (Qty.trimmed().isEmpty())
        m << QStringLiteral("Qty Not Entered...");
    // Runs after the tests for empty boxes, so those messages come first; the pieces are judged
    // before the quantity.
    for (const auto& [what, text] :
        { std::pair { QStringLiteral("Pic"), Pcs }, { QStringLiteral("Qty"), Qty } })
        if (const QString refusal = NegativeRefusal(what, text); !refusal.isEmpty())
            m << refusal;
    return m;
}

// Takes the serial as a parameter because SaveNew fills SrNo only once the store has returned.
void MachineMovement::Write(const Database& db, int64_t srNo) const
{
    // The table is one of two fixed names, never typed text.
    db.Execute(QStringLiteral("INSERT INTO ") + Table(Direction)
            + QStringLiteral(
                " (SrNo, MachineNo, Date, ItemCode, Remarks, Pcs, Qty) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        srNo, MachineNo.trimmed(), Date, LeadingWhole(ItemCode), Remarks.trimmed(), LeadingReal(Pcs),
        LeadingReal(Qty));
}

// Built anew for each call, since the table depends on the kind. Serials are counted per table, so
// issue 5 and return 5 are different rows and a serial means nothing without its kind.
DocumentStore MachineMovement::Store(Kind kind)
{
    return DocumentStore({ { { Table(kind), { QStringLiteral("SrNo") } } } });
}

int64_t MachineMovement::SaveNew(const Database& db)
{
    SrNo = Store(Direction).SaveNew(
        db, [this](const Database& d) { return NextSerial(d, Direction); },
        { [this](const Database& d, int64_t srNo) { Write(d, srNo); } }, Stored);
    return SrNo;
}

void MachineMovement::Rewrite(const Database& db, int64_t srNo)
{
    // Stored belongs to a row of the table that Direction names; changing Direction after a load
    // would aim the rewrite at the other table.
    Store(Direction).Rewrite(db, srNo, { [this](const Database& d, int64_t s) { Write(d, s); } }, Stored);
}

DocumentStamp MachineMovement::Stamp(const Database& db, Kind kind, int64_t srNo)
{
    return Store(kind).Stamp(db, srNo);
}

void MachineMovement::Delete(const Database& db, Kind kind, int64_t srNo, const DocumentStamp& loaded)
{
    Store(kind).Delete(db, srNo, loaded);
}

std::optional<MachineMovement> MachineMovement::Load(const Database& db, Kind kind, int64_t srNo)
{
    // One read: the stamp is of the row shown.
    Transaction read(db);
    // Left join: a row whose item left the master is still shown, with its code.
    Statement st = db.Query(QStringLiteral("SELECT m.Date, m.MachineNo, m.ItemCode, i.Name, m.Pcs, m.Qty, "
                                           "m.Remarks FROM ")
            + Table(kind)
            + QStringLiteral(" AS m LEFT JOIN tbl_ItemMaster AS i ON i.Code = m.ItemCode WHERE m.SrNo = ?"),
        srNo);
    // Only reading has been done, so leaving without Commit loses nothing.
    if (!st.Step())
        return std::nullopt;
    MachineMovement m(kind);
    m.SrNo = srNo;
    m.Date = st.GetDate(QStringLiteral("Date"));
    m.MachineNo = st.Column(1).ToText();
    m.ItemCode = st.Column(2).ToText();
    // The second argument is the least number of decimals: 4 pieces show as "4" and a quantity of
    // 2.5 as "2.500".
    m.ItemName = st.Column(3).ToText();
    // As the boxes show a typed figure, with any further digit stored: an update of the movement
    // as loaded writes what it held.
    m.Pcs = FormatAtLeast(st.Column(4).ToDouble(), 0);
    m.Qty = FormatAtLeast(st.Column(5).ToDouble(), 3);
    m.Remarks = st.Column(6).ToText();
    m.Stored = Stamp(db, kind, srNo);
    read.Commit();
    return m;
}

std::vector<int64_t> MachineMovement::Serials(const Database& db, Kind kind)
{
    return DocumentNumbers::StoredSerials(db, Table(kind));
}

int64_t MachineMovement::NextSerial(const Database& db, Kind kind)
{
    return DocumentNumbers::NextSerial(db, Table(kind));
}
