#pragma once

#include "platform/Database.h"
#include "platform/Money.h"
#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <vector>

// The account tree view without its widgets: the tree of group categories, groups and accounts,
// an account's ledger rows for the grid and its figures for the status bar, each account taken by
// its code.
namespace AccountTree {

struct Node {
    enum class Level { Category, Group, Account };
    Level Kind = Level::Category;
    QString Text;
    QString Code; // the category's, group's or account's code
    std::vector<Node> Children;
};

// The tree as it stands now, categories, groups and accounts each by name.
std::vector<Node> Build(const Database& db);

// An account's ledger rows of every date, by date then serial: Type, SrNo, TrnDate, AccCode,
// Name, Code, Party, Debit, Credit, Description, "Bill Vou No", "Chq DD No". A row whose counter
// account is gone is left out; the counter account -1 reads "JOURNAL ENTRY".
// The statement binds JournalEntry, then the account's code.
QString RowsSql();
Statement Rows(const Database& db, qint64 accountCode);
// The account's rows of one document (its type and serial), in the same columns: a row the grid
// showed still stands when one of these holds it.
Recordset RowsOf(const Database& db, qint64 accountCode, const QString& type, int64_t srNo);
// The grid's column widths in twips, the fixed column first.
std::vector<int> ColumnWidths();

struct Figures {
    bool Found = false;
    Money Opening, Debit, Credit, Closing;
};
Figures AccountFigures(const Database& db, qint64 accountCode);
// Status bar panels 2 to 5: opening, credit, debit, closing ("" each when not found).
QStringList PanelTexts(const Figures& f);

const QString JournalEntry = QStringLiteral("JOURNAL ENTRY");

} // namespace AccountTree
