/*
 * Keeps an amount box in step with its factor boxes while letting a figure the user typed stand.
 * Changes of the factors lead to Follow, which first asks TypedStands and then writes what work_
 * gives. The typed state is typed_ together with the typed figure and the texts the own factors
 * had at that moment. A stored amount is judged only when the showing of its form has ended, by
 * StoredShown, which may mark it as typed.
 */
#include "common/AmountRelation.h"

#include "common/GuardedSlots.h"
#include "common/NumberText.h"
#include "common/ShowingStored.h"
#include "platform/Dialogs.h"

#include <QLineEdit>
#include <QWidget>

AmountRelation::AmountRelation(QLineEdit* amount, std::vector<QLineEdit*> factors,
    std::function<std::optional<QString>()> work, QString title)
    : QObject(amount)
    , amount_(amount)
    , factors_(std::move(factors))
    , work_(std::move(work))
    , title_(std::move(title))
{
    for (QLineEdit* factor : factors_) {
        // Changes while the text is being entered are followed silently; only finished editing may
        // bring up the message.
        Connect(factor, &QLineEdit::textChanged, this, [this] {
            if (!ShowingStored::Now(amount_))
                Follow();
        });
        Connect(factor, &QLineEdit::editingFinished, this, [this] { Follow(true); });
    }
    // A figure the program writes into the amount is no longer the user's, unless it is the typed
    // figure shown in the box's form ("5" left as "5.00"). Either signal of a key may come first.
    Connect(amount_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The own factors' texts are kept with the figure, so a later change of one can be seen by
        // comparison.
        typed_ = true;
        typedFigure_ = text;
        ownAtTyping_.clear();
        for (const QLineEdit* f : Own())
            ownAtTyping_ << f->text();
    });
    Connect(amount_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!LeadingNumber(text).Minus(LeadingNumber(typedFigure_)).IsZero())
            typed_ = false;
        storedShown_ = ShowingStored::Now(amount_);
    });
    Connect(&ShowingStoredEnds::Instance(), &ShowingStoredEnds::Ended, this, [this](QWidget* form) {
        if (storedShown_ && (form == amount_ || form->isAncestorOf(amount_)))
            StoredShown();
    });
}

void AmountRelation::StoredShown()
{
    storedShown_ = false;
    std::optional<QString> worked;
    // Without a worked figure there is nothing to compare with, and the stored amount is left
    // unmarked.
    if (!FigureRefusal([&] { worked = work_(); }).isEmpty() || !worked)
        return;
    const QString shown = amount_->text();
    if (shown.trimmed().isEmpty() || LeadingNumber(*worked).Minus(LeadingNumber(shown)).IsZero())
        return;
    typed_ = true;
    typedFigure_ = shown;
    ownAtTyping_.clear();
    for (const QLineEdit* f : Own())
        ownAtTyping_ << f->text();
}

// The kept texts are matched to these boxes by position, so the list must be set before an amount
// is typed.
void AmountRelation::KeepTypedUntil(std::vector<QLineEdit*> own)
{
    own_ = std::move(own);
}

const std::vector<QLineEdit*>& AmountRelation::Own() const
{
    return own_.empty() ? factors_ : own_;
}

bool AmountRelation::TypedStands() const
{
    if (!typed_)
        return false;
    const std::vector<QLineEdit*>& own = Own();
    // Figures are compared, not texts: a factor reshown from "5" to "5.00" has not changed.
    for (size_t i = 0; i < own.size(); ++i)
        if (!LeadingNumber(own[i]->text()).Minus(LeadingNumber(ownAtTyping_.value(int(i)))).IsZero())
            return false;
    return true;
}

void AmountRelation::Follow(bool told)
{
    if (TypedStands())
        return;
    typed_ = false;
    std::optional<QString> worked;
    const QString refused = FigureRefusal([&] { worked = work_(); });
    // An empty text is still a value, so a refusal clears the box, whereas no value leaves it
    // alone.
    if (!refused.isEmpty())
        worked = QString();
    if (worked)
        amount_->setText(*worked);
    if (told && !refused.isEmpty() && !title_.isEmpty())
        MsgBox(refused, MsgButtons::Ok, MsgIcon::Critical, title_);
}

AmountRelation* AmountFollows(QLineEdit* amount, std::vector<QLineEdit*> factors,
    std::function<std::optional<QString>()> work, const QString& title)
{
    // The amount box is the parent and deletes the relation with itself.
    return new AmountRelation(amount, std::move(factors), std::move(work), title);
}

void EndAmountRelations(QWidget* form)
{
    // Pointers that AmountFollows returned for boxes in this form are invalid afterwards.
    qDeleteAll(form->findChildren<AmountRelation*>());
}
