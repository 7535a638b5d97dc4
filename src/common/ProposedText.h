#pragma once

class QLineEdit;
class QString;
class QWidget;

// What the program proposes into a box (a bill or challan number, a firm's prefix, a rate) and
// what the user typed there. The program proposes, the user decides: a proposal replaces the
// box's text only while the box is empty or holds what the program itself put there in this
// entry, and a typed text is never rebuilt behind the user. A text filled from the store is the
// user's: a stored entry keeps every number and text it was saved with until the user changes it.

// The box holds a text of the user's: typed or edited since the program last wrote it, or filled
// from the store with the entry shown (a stored zero in an amount box is an empty figure).
bool HoldsTypedText(const QLineEdit* box);
// Writes the proposal unless the box holds a typed text; whether it was written.
bool Propose(QLineEdit* box, const QString& text);
// Shows the box's text in the program's own form (capitals, a figure's places): what the user
// typed there, or what was filled from the store, still counts as theirs.
void ReformText(QLineEdit* box, const QString& text);
// The entry `form` shows now is a stored one (`stored`), or a new one: the text each of its boxes
// holds now was filled from the store, and stays the user's while the box holds it; a new entry's
// boxes hold none.
void ShownAsStored(QWidget* form, bool stored);
// The box shows the lines of a document one at a time (a line panel's box, the box over a grid's
// cell): what it holds is a line's, never a text of the entry ShownAsStored marks.
void ShowsLines(QLineEdit* box);
// A line box shows the line the user chose from the document's lines (`chosen`), or makes a new
// line: a chosen line's text is its own and the user's, as a stored text is, and a proposal (its
// item's or a party's rate chosen again) passes it by while the box holds it and the line's
// `key` box (its item) still holds the line's own; another item chosen takes its proposals.
void ShowsChosenLine(QLineEdit* box, bool chosen, const QLineEdit* key);
