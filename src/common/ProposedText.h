#pragma once

#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

// What the program proposes into a box or a grid cell (a bill or challan number, a firm's prefix,
// a rate, a lot number, a round) and what the user typed or stored there. The program proposes,
// the user decides: a proposal replaces the text only while it is empty or holds what the program
// itself put there in this opening, and a typed text is never rebuilt behind the user. A text
// filled from the store is the user's: a stored entry keeps every number and text it was saved
// with until the user changes it. A proposal of nothing leaves the text as it is.

// Whose the text of a box or a cell is, as the one rule of proposals reads it.
struct ProposalTarget {
    QString Text; // what it holds now
    bool Typed = false; // typed by the user since the program last wrote it (emptied is no typing)
    // The text the store filled it with, while the user has neither changed nor emptied it.
    std::optional<QString> Stored;
    // Its proposals are read from facts of its line (the line's item, lot or job), and the line
    // holds the facts its stored text went with. A stored figure belongs to its facts: another
    // item chosen for the line takes that item's proposal, and the line's own again shows its own
    // figure again.
    bool ReadsFacts = false;
    bool OwnFacts = true;
    // It holds a figure: a zero stored where no fact gave it a meaning (an add/less slot left
    // empty) is the figure of an empty box.
    bool Figure = false;
};

// The one rule, read by the boxes and the grid cells alike: what the box or cell shows once the
// program proposes `proposal` there (nullopt or empty: nothing to propose). The proposal, the
// stored text again (its line back on the facts it was stored with), or nullopt: it stays as it
// is. A typed text stays; a stored one stays while its line keeps its facts, a stored zero of a
// line's fact too; nothing proposed never empties anything.
std::optional<QString> ProposalOutcome(const ProposalTarget& target, const std::optional<QString>& proposal);
// The text is the user's: typed, or stored and standing (a proposal passes it by).
bool HoldsTheUsers(const ProposalTarget& target);

// The box holds a text of the user's: typed or edited since the program last wrote it, or filled
// from the store with the entry shown (a stored zero in an amount box no fact gave a meaning is an
// empty figure).
bool HoldsTypedText(const QLineEdit* box);
// Writes the proposal unless the box holds a text of the user's or there is nothing to propose
// (an empty text); a chosen line's box back on its own item shows its own figure again. Whether
// the proposal was written.
bool Propose(QLineEdit* box, const QString& text);
// Shows the box's text in the program's own form (capitals, a figure's places): what the user
// typed there, or what was filled from the store, still counts as theirs.
void ReformText(QLineEdit* box, const QString& text);
// The entry `form` shows now is a stored one (`stored`), or a new one: the text each of its boxes
// holds now was filled from the store, and stays the user's while the box holds it; a new entry's
// boxes hold none. The lines of its grids are marked the same way (GridEntryEditor::ShownAsStored).
void ShownAsStored(QWidget* form, bool stored);
// The box shows the lines of a document one at a time (a line panel's box, the box over a grid's
// cell): what it holds is a line's, never a text of the entry ShownAsStored marks.
void ShowsLines(QLineEdit* box);
// A line box shows the line the user chose from the document's lines (`chosen`), or makes a new
// line: a chosen line's text is its own and the user's, as a stored text is, and a proposal (its
// item's or a party's rate chosen again) passes it by while the line's `key` box (its item) holds
// the line's own; another item chosen takes its proposals, and the line's own item chosen again
// shows the line's own text again.
void ShowsChosenLine(QLineEdit* box, bool chosen, const QLineEdit* key);
