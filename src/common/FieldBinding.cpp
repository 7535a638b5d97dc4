#include "common/FieldBinding.h"

#include "common/NumberText.h"
#include "platform/DatePicker.h"
#include "platform/OneLineBoxes.h"
#include "platform/Rounding.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>
#include <algorithm>

namespace {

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

// What an amount box holds at every key: digits with one decimal point and one sign in front
// (a minus only where the box takes one). A key or paste that would make anything else is
// refused, so no box has to empty itself for a letter or a second point. The program's own text
// is shown as it is, a stored negative as negative.
class AmountValidator : public QValidator {
public:
    AmountValidator(QObject* parent, bool sign)
        : QValidator(parent)
        , sign_(sign)
    {
    }
    State validate(QString& input, int&) const override
    {
        qsizetype i = 0;
        if (i < input.size() && ((sign_ && input[i] == u'-') || input[i] == u'+'))
            ++i;
        bool point = false;
        for (; i < input.size(); ++i) {
            if (input[i] == u'.' && !point)
                point = true;
            else if (input[i] < u'0' || input[i] > u'9')
                return Invalid;
        }
        return Acceptable;
    }

private:
    bool sign_;
};

class NumericBoxFilter : public QObject {
public:
    NumericBoxFilter(QLineEdit* box, int decimals, bool exact)
        : QObject(box)
        , box_(box)
        , decimals_(decimals)
        , exact_(exact)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            const auto d = Rounding::Decimal::FromText(box_->text());
            if (d && d->IsZero())
                box_->clear();
        } else if (e->type() == QEvent::FocusOut) {
            const QString t = box_->text().trimmed().isEmpty() ? QStringLiteral("0") : box_->text();
            const auto d = Rounding::Decimal::FromText(t);
            if (decimals_ < 0)
                box_->setText(d ? t : QStringLiteral("0"));
            else if (exact_ || (d && !box_->isModified()))
                // A figure shown and not typed over (a stored one) keeps every digit it has.
                box_->setText(d ? FormatAtLeast(*d, decimals_) : QStringLiteral("0"));
            else
                box_->setText(
                    d ? d->ToFixed(decimals_, Rounding::Mode::HalfAwayFromZero) : QStringLiteral("0"));
        }
        return false;
    }

private:
    QLineEdit* box_;
    int decimals_;
    bool exact_;
};

// Only the keys IsNumericKey admits reach the box; a zero is emptied when the box takes the
// focus and the text is formatted "#0.00" (or "#0") when it leaves (not a number: empty).
class KeyFilteredBox : public QObject {
public:
    KeyFilteredBox(QLineEdit* box, int decimals)
        : QObject(box)
        , box_(box)
        , decimals_(decimals)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(e)->text();
            // Keys without a character (arrows) and Delete never reach a key filter.
            if (!text.isEmpty() && text[0].unicode() != 127 && !IsNumericKey(text[0].unicode()))
                return true;
        } else if (e->type() == QEvent::FocusIn) {
            const auto d = Rounding::Decimal::FromText(box_->text());
            if (box_->text().trimmed().isEmpty() || (d && d->IsZero()))
                box_->clear();
        } else if (e->type() == QEvent::FocusOut) {
            const QString t = box_->text();
            const auto d = Rounding::Decimal::FromText(t);
            if (d && !box_->isModified()) {
                // A figure shown and not typed over (a stored one) keeps every digit it has.
                box_->setText(FormatAtLeast(*d, decimals_));
                return false;
            }
            box_->setText(decimals_ == 0 ? FormatWhole(t)
                    : decimals_ == 3     ? FormatThreeDecimals(t)
                                         : FormatTwoDecimals(t));
        }
        return false;
    }

private:
    QLineEdit* box_;
    int decimals_;
};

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
        return Options.empty() ? Value() : Options.back().second;
    case Kind::Custom:
        return Reader ? Reader().value_or(Value()) : Value();
    }
    return Value();
}

std::optional<Value> FieldBinding::Stored() const
{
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
        SetTextOf(Widget, NewText);
        break;
    }
}

void MakeAmountKeys(QLineEdit* box, bool sign)
{
    box->setValidator(new AmountValidator(box, sign));
    if (sign)
        return;
    // A minus typed or pasted is refused with a word, never dropped: -5 is not 5.
    OneLineBoxes::SetInputCheck(box, [box](const QString& wouldHold) {
        return wouldHold.contains(u'-') ? NegativeBoxRefusal(box) : QString();
    });
}

QString NegativeBoxRefusal(const QLineEdit* box)
{
    QString name = box->accessibleName().trimmed();
    while (name.endsWith(u':'))
        name = name.chopped(1).trimmed();
    return name.isEmpty() ? QStringLiteral("Negative Value Not Allowed...") : CannotBeNegative(name);
}

void MakeNumericBox(QLineEdit* box, int decimals, bool keepMinus)
{
    MakeAmountKeys(box, keepMinus);
    box->installEventFilter(new NumericBoxFilter(box, decimals, false));
}

void MakeExactNumericBox(QLineEdit* box, int decimals)
{
    MakeAmountKeys(box, false);
    box->installEventFilter(new NumericBoxFilter(box, decimals, true));
}

void MakeKeyFilteredBox(QLineEdit* box, bool whole)
{
    MakeKeyFilteredBox(box, whole ? 0 : 2);
}

void MakeKeyFilteredBox(QLineEdit* box, int decimals)
{
    MakeAmountKeys(box, true);
    box->installEventFilter(new KeyFilteredBox(box, decimals));
}

void MakeUpperCaseBox(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int pos = box->cursorPosition();
            box->setText(upper);
            box->setCursorPosition(pos);
        }
    });
}
