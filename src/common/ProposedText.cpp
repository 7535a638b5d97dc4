#include "common/ProposedText.h"

#include "common/BoxKeys.h"
#include "common/GridEntryEditor.h"
#include "platform/Rounding.h"

#include <QLineEdit>
#include <QVariant>

namespace {

// The text a box was filled with from the store, kept on the box while the entry is shown and the
// user has not edited the box.
const char* const StoredText = "TbStoredText";
// A box of the lines, which never holds the entry's stored text.
const char* const LinesBox = "TbShowsLines";
// The box holding a chosen line's item, and the item's text as the line was chosen.
const char* const LineKey = "TbLineKey";
const char* const LineKeyText = "TbLineKeyText";
// The box lets go of its stored text as soon as the user edits it.
const char* const Watched = "TbStoredTextWatched";

bool IsZeroFigure(const QString& text)
{
    const auto figure = Rounding::Decimal::FromText(text);
    return figure && figure->IsZero();
}

// Of a stored text: it stands, the user's (a stored zero of no fact is an empty figure).
bool StoredStands(const ProposalTarget& t)
{
    if (!t.Stored || t.Stored->trimmed().isEmpty())
        return false;
    if (!t.ReadsFacts)
        return !(t.Figure && IsZeroFigure(*t.Stored));
    return t.OwnFacts;
}

void WatchEdits(QLineEdit* box)
{
    if (box->property(Watched).toBool())
        return;
    box->setProperty(Watched, true);
    QObject::connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty(StoredText, QVariant()); });
}

ProposalTarget TargetOf(const QLineEdit* box)
{
    ProposalTarget t;
    t.Text = box->text();
    t.Typed = box->isModified();
    if (const QVariant stored = box->property(StoredText); stored.isValid())
        t.Stored = stored.toString();
    if (const auto* key = box->property(LineKey).value<QLineEdit*>()) {
        t.ReadsFacts = true;
        t.OwnFacts = key->text() == box->property(LineKeyText).toString();
    }
    t.Figure = IsAmountBox(box);
    return t;
}

} // namespace

std::optional<QString> ProposalOutcome(const ProposalTarget& t, const std::optional<QString>& proposal)
{
    if (t.Typed && !t.Text.trimmed().isEmpty())
        return std::nullopt;
    if (StoredStands(t))
        return t.Text == *t.Stored ? std::nullopt : t.Stored;
    if (!proposal || proposal->trimmed().isEmpty())
        return std::nullopt;
    return proposal;
}

bool HoldsTheUsers(const ProposalTarget& t)
{
    if (t.Text.trimmed().isEmpty())
        return false;
    return t.Typed || (StoredStands(t) && t.Text == *t.Stored);
}

// QLineEdit keeps the typed mark itself: every edit by the user sets it, every setText clears it.
// A text loaded from the store is set by the program, so the box keeps that one apart.
bool HoldsTypedText(const QLineEdit* box)
{
    return HoldsTheUsers(TargetOf(box));
}

bool Propose(QLineEdit* box, const QString& text)
{
    const std::optional<QString> proposal = text.isEmpty() ? std::nullopt : std::optional(text);
    const std::optional<QString> shown = ProposalOutcome(TargetOf(box), proposal);
    if (!shown)
        return false;
    box->setText(*shown);
    return shown == proposal;
}

void ReformText(QLineEdit* box, const QString& text)
{
    const bool typed = box->isModified();
    if (const QVariant stored = box->property(StoredText); stored.isValid() && stored.toString() == box->text())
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
        if (filled)
            WatchEdits(box);
    }
    for (GridEntryEditor* lines : form->findChildren<GridEntryEditor*>())
        lines->ShownAsStored(stored);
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
    if (own)
        WatchEdits(box);
}
