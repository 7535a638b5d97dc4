/*
 * Moves values between a window's controls and their columns, with the binding's Type choosing the
 * conversion in each direction. Read turns what a control shows into a value, and Stored passes
 * that on, except that a Custom field may decline to be written. Write shows a stored value, and
 * Clear prepares the control for a new entry. The binding itself holds no value: the controls are
 * the only state, so each call works on what they show at that moment.
 */
#include "common/FieldBinding.h"

#include "common/NumberText.h"
#include "platform/DatePicker.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A widget of another class, or none, reads as empty text, just as SetTextOf leaves it untouched.
QString TextOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->toPlainText();
    return {};
}

void SetTextOf(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->setPlainText(text);
}

} // namespace

Value FieldBinding::Read() const
{
    switch (Type) {
    case Kind::Text:
        return Value(TextOf(Widget).trimmed());
    // Numeric boxes hold numbers only: anything else, or one too long, is refused.
    case Kind::Integer:
        return Value(StrictWhole(TextOf(Widget)));
    case Kind::Number:
        return Value(StrictReal(TextOf(Widget)));
    case Kind::Money:
        return Value(Money::FromTextOrZero(TextOf(Widget)));
    case Kind::Date:
        if (auto* p = qobject_cast<DatePicker*>(Widget))
            return Value(p->Value());
        return Value();
    case Kind::YesNo:
        if (auto* c = qobject_cast<QCheckBox*>(Widget))
            return Value(c->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO"));
        return Value();
    case Kind::Option:
        for (const auto& [button, value] : Options)
            if (button->isChecked())
                return value;
        // Write falls back on the same last entry, so the order of Options matters: the catch-all
        // choice belongs at the end.
        return Options.empty() ? Value() : Options.back().second;
    case Kind::Custom:
        return Reader ? Reader().value_or(Value()) : Value();
    }
    return Value();
}

std::optional<Value> FieldBinding::Stored() const
{
    // Read would turn the Reader's nullopt into a null value, losing the difference between
    // storing NULL and leaving the column alone.
    if (Type == Kind::Custom)
        return Reader ? Reader() : std::nullopt;
    return Read();
}

void FieldBinding::Write(const Value& value) const
{
    switch (Type) {
    case Kind::Text:
        SetTextOf(Widget, value.ToText());
        break;
    case Kind::Integer:
        // NULL shows as an empty box instead of a 0 that was not stored.
        SetTextOf(Widget, value.IsNull() ? QString() : QString::number(value.ToInt()));
        break;
    // A stored figure shows at least its places and every further digit it has: written back
    // unchanged, it stores what it held.
    case Kind::Number:
        SetTextOf(Widget, FormatAtLeast(value.ToDouble(), Decimals));
        break;
    case Kind::Money:
        SetTextOf(Widget, FormatAtLeast(value.ToMoney(), 2));
        break;
    case Kind::Date:
        if (auto* p = qobject_cast<DatePicker*>(Widget))
            p->SetValue(value.ToDate());
        break;
    case Kind::YesNo:
        if (auto* c = qobject_cast<QCheckBox*>(Widget))
            c->setChecked(value.ToText().compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0);
        break;
    case Kind::Option: {
        if (Options.empty())
            break;
        QAbstractButton* chosen = Options.back().first;
        // With values A, B and C, a stored B checks the second button, while NULL or X leaves C
        // chosen.
        for (const auto& [button, v] : Options)
            if (!value.IsNull() && v.ToText() == value.ToText()) {
                chosen = button;
                break;
            }
        chosen->setChecked(true);
        break;
    }
    case Kind::Custom:
        if (Writer)
            Writer(value);
        break;
    }
}

void FieldBinding::Clear() const
{
    switch (Type) {
    case Kind::Date:
        // A picker that cannot be unticked has no empty state, so it keeps its date.
        if (auto* p = qobject_cast<DatePicker*>(Widget))
            p->SetValue(p->IsCheckable() ? QDate() : p->Value());
        break;
    case Kind::YesNo:
        if (auto* c = qobject_cast<QCheckBox*>(Widget))
            c->setChecked(NewText.compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0);
        break;
    case Kind::Option:
        if (!NewText.isEmpty())
            Write(Value(NewText));
        break;
    case Kind::Custom:
        if (Clearer)
            Clearer();
        break;
    default:
        // NewText goes in unformatted: "0" in a Money box shows 0, not 0.00.
        SetTextOf(Widget, NewText);
        break;
    }
}
