#include "common/ProposedText.h"

#include "common/BoxKeys.h"
#include "platform/Rounding.h"

#include <QLineEdit>
#include <QVariant>

namespace {

// The text a box was filled with from the store, kept on the box while the entry is shown.
const char* const StoredText = "TbStoredText";
// A box of the lines, which never holds the entry's stored text.
const char* const LinesBox = "TbShowsLines";
// The box holding a chosen line's item, and the item's text as the line was chosen.
const char* const LineKey = "TbLineKey";
const char* const LineKeyText = "TbLineKeyText";

bool HoldsStoredText(const QLineEdit* box)
{
    const QVariant stored = box->property(StoredText);
    if (!stored.isValid() || stored.toString() != box->text())
        return false;
    // A chosen line's text is its own while the line keeps its item.
    if (const auto* key = box->property(LineKey).value<QLineEdit*>();
        key && key->text() != box->property(LineKeyText).toString())
        return false;
    // A zero in an amount box is the figure of an empty box: a proposal takes its place.
    const auto figure = IsAmountBox(box) ? Rounding::Decimal::FromText(box->text()) : std::nullopt;
    return !(figure && figure->IsZero());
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
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        const bool filled = stored && !box->text().isEmpty() && !box->property(LinesBox).toBool();
        box->setProperty(StoredText, filled ? QVariant(box->text()) : QVariant());
    }
}

void ShowsLines(QLineEdit* box)
{
    box->setProperty(LinesBox, true);
    box->setProperty(StoredText, QVariant());
}

void ShowsChosenLine(QLineEdit* box, bool chosen, const QLineEdit* key)
{
    const bool own = chosen && !box->text().isEmpty();
    box->setProperty(StoredText, own ? QVariant(box->text()) : QVariant());
    box->setProperty(LineKey, own && key ? QVariant::fromValue(const_cast<QLineEdit*>(key)) : QVariant());
    box->setProperty(LineKeyText, own && key ? QVariant(key->text()) : QVariant());
}
