#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <functional>

class QLineEdit;

// Every one-line box of the program (the line edits of the windows and the boxes over their grid
// cells) holds what it shows. One handler of the application's events guards what comes in by
// any road but typing (a paste by key, menu or middle button, a drop, an input method), so no
// window guards its own and none is left out:
// - a tab or a line break, which the box would show as a blank but keep, comes in as a blank;
// - a pasted text longer than the box takes is refused with a message, never cut short;
// - a key the box turns away (a full box, the box's own validator) is signalled (KeyRefusals);
// - a box's own input check (SetInputCheck) refuses a key or a paste with its message, and the
//   box keeps its text as typed (KeepTyped);
// - a box (or an editable list) that takes the keys by the keyboard or the program, not by a click,
//   stands with its text selected while that text is the program's (proposed or shown, not typed
//   since), so what is typed replaces it.
namespace OneLineBoxes {

// Starts guarding; once is enough, again does nothing.
void Install();
// What a one-line box takes of a text: each control character a blank (a CR LF pair one), the
// line breaks that end it dropped (a copied cell ends with one).
QString OneLine(const QString& text);
// The text the box would hold with `inserted` typed or pasted at its cursor, over its selection.
QString WouldHold(const QLineEdit* box, const QString& inserted);
// "Pasted Text Is Too Long. This Box Takes At Most <n> Characters..."
QString TooLongMessage(int maxLength);
// A box's check of what a key or a paste would make its text: a message refuses it (shown with
// `icon` under `title`, the text left as it was), an empty text lets it in. Replaces the box's
// earlier check.
void SetInputCheck(QLineEdit* box, std::function<QString(const QString& wouldHold)> check,
    MsgIcon icon = MsgIcon::Information, const QString& title = {});
// A key or a paste was refused and `text` is what the box keeps of the typing: it holds it as
// typed, the cursor at its end, so the focus coming back from the refusal's message selects
// nothing and the next key runs on after it.
void KeepTyped(QLineEdit* box, const QString& text);

} // namespace OneLineBoxes
