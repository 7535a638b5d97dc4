#pragma once

#include "db/MasterTable.h"
#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Which columns of which tables hold each master's code, and which hold a document's serial,
// declared once. The delete guards of every master window, the merge of masters, the delete of
// every stored document and the year end read it; a test walks every column of a fresh company
// against it, so that a table added later is decided too. Codes and serials are drawn again as the
// highest + 1: a row left naming a deleted one would come to name the next one made.
namespace References {

// Masters.

enum class Master {
    Account,
    Item,
    ItemGroup,
    Group,
    MainGroup,
    GroupCategory,
    TaxType,
    DocumentType,
    SupplierType,
    Narration,
    Department,
    EmployeeType,
    Employee,
    JobType,
    Firm,
    Program,
    BeamNo,
};

// One column that holds a master's code.
struct Column {
    QString Table;
    QString Name;
    QString Holder; // the kind of document or master the row belongs to, as a refusal names it
    QString Condition; // the rows that count ("Type IS NOT 'ZZZ'"), or empty for every row
    QString NotGuarded; // why the column does not refuse a delete, in a word; empty when it does
    bool Guards() const { return NotGuarded.isEmpty(); }
    // The line a refusal gives for it: "Exists In <Holder>...".
    QString Message() const;
};

struct MasterDef {
    Master Kind;
    QString Name; // "Account"
    QString Table; // empty when no table keeps it (beam numbers)
    QString CodeColumn; // the column of its table whose value the others hold
    std::vector<Column> HeldBy; // in the order the guards run and the merge rewrites
};

const std::vector<MasterDef>& Masters();
const MasterDef& Of(Master master);
std::optional<Master> MasterOfTable(const QString& table);

// The delete guards of the master's window: its guarding columns, in order, each refusing with
// its Message().
std::vector<MasterTable::Guard> DeleteGuards(Master master);

// A column that looks like it holds a master's code but does not, and why; an empty Name stands
// for every column of the table.
struct Unrelated {
    QString Table;
    QString Name;
    QString Why;
};
const std::vector<Unrelated>& NotMasterCodes();

// Documents.

// What becomes of a row naming a document when the document is deleted.
enum class Fate {
    GoesWith, // deleted with it (what was received against a bill)
    Cleared, // its column emptied (a receipt billed by a bill: billable again)
    Refuses, // the delete is refused while the row stands
};

// One column that holds a document's serial, with the column beside it that holds the document's
// type, or the one type it names.
struct SerialColumn {
    QString Table;
    QString Name;
    QString TypeColumn; // empty: every row names a document of Type
    QString Type;
    QString Holder;
    Fate OnDelete;
    QString Message() const; // "Exists In <Holder>..."
    // The rows that name a document of this company ("BillFolder IS NULL"); empty for every row.
    QString Condition;
    // Columns emptied with it (Fate::Cleared): what the row tells of the document, such as a
    // dispatch's bill details, goes with the document.
    QStringList ClearedWith;
};

struct DocumentDef {
    QString Name; // "Purchase Bill"
    QString Table; // the table whose rows tell that the document is there
    QStringList Types; // the types of that table's rows this kind covers
    std::vector<SerialColumn> NamedBy;
};
const std::vector<DocumentDef>& Documents();

// Columns whose names say serial ("...SrNo") that hold none of another document, and why.
const std::vector<Unrelated>& NotSerials();

// Kept in a row of the new year's company instead of the serial of a document of the year before,
// which the year end does not carry: the fact stays (a receipt was billed), never a serial a new
// document could take.
constexpr int64_t EarlierYear = -1;

// The messages of the rows that refuse the delete of the document `srNo` of `type` stored in
// `table` (Fate::Refuses); empty when none does.
QStringList DeleteRefusals(const Database& db, const QString& table, const QString& type, int64_t srNo);
// Inside the delete's transaction, before the document's rows go: the rows naming it deleted or
// emptied as declared. A row that refuses the delete throws DbError with its message.
void Release(const Database& db, const QString& table, const QString& type, int64_t srNo);
// The rows naming the document `from` of `type` come to name `to` instead, when one document is
// joined into another.
void Move(const Database& db, const QString& table, const QString& type, int64_t from, int64_t to);

} // namespace References
