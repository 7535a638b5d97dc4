#pragma once

class QLineEdit;
class QString;

// What the program proposes into a box (a bill or challan number, a firm's prefix, a rate) and
// what the user typed there. The program proposes, the user decides: a proposal replaces the
// box's text only while the user has not typed in it since the program last wrote it, and a
// typed text is never rebuilt behind the user.

// The box holds a text the user typed or edited since the program last wrote it.
bool HoldsTypedText(const QLineEdit* box);
// Writes the proposal unless the box holds a typed text; whether it was written.
bool Propose(QLineEdit* box, const QString& text);
// Shows the box's text in the program's own form (capitals, a figure's places): what the user
// typed there still counts as typed.
void ReformText(QLineEdit* box, const QString& text);
