#include "common/ProposedText.h"

#include <QLineEdit>
#include <QVariant>

namespace {

// The text a box was filled with from the store, kept on the box while the entry is shown.
const char* const StoredText = "TbStoredText";

bool HoldsStoredText(const QLineEdit* box)
{
    const QVariant stored = box->property(StoredText);
    return stored.isValid() && stored.toString() == box->text();
}

} // namespace

// QLineEdit keeps the typed mark itself: every edit by the user sets it, every setText clears it.
// A text loaded from the store is set by the program, so the box keeps that one apart.
bool HoldsTypedText(const QLineEdit* box)
{
    if (box->text().trimmed().isEmpty())
        return false;
    return box->isModified() || HoldsStoredText(box);
}

bool Propose(QLineEdit* box, const QString& text)
{
    if (HoldsTypedText(box))
        return false;
    box->setText(text);
    return true;
}

void ReformText(QLineEdit* box, const QString& text)
{
    const bool typed = box->isModified();
    if (HoldsStoredText(box))
        box->setProperty(StoredText, text);
    if (box->text() != text)
        box->setText(text);
    box->setModified(typed);
}

void ShownAsStored(QWidget* form, bool stored)
{
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        box->setProperty(StoredText, stored && !box->text().isEmpty() ? QVariant(box->text()) : QVariant());
}
