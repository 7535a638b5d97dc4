#include "common/ProposedText.h"

#include <QLineEdit>

// QLineEdit keeps the mark itself: every edit by the user sets it, every setText clears it.
bool HoldsTypedText(const QLineEdit* box)
{
    return box->isModified() && !box->text().trimmed().isEmpty();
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
    if (box->text() != text)
        box->setText(text);
    box->setModified(typed);
}
