#include "common/BoxKeys.h"

#include "common/FormHelpers.h"
#include "common/NumberText.h"
#include "common/ProposedText.h"
#include "platform/Dialogs.h"
#include "platform/KeyRefusals.h"
#include "platform/OneLineBoxes.h"
#include "platform/Rounding.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// What an amount box holds at every key: digits with one decimal point and one sign in front, and
// no more places than the box keeps. A key or paste that would make anything else is refused, so
// no box has to empty itself for a letter or a second point, nor drop or round a place typed when
// it is left. The program's own text is shown as it is, a stored negative as negative, a stored
// figure with more places with them (a digit taken away from it is taken).
class AmountValidator : public QValidator {
public:
    AmountValidator(QLineEdit* box, int places)
        : QValidator(box)
        , places_(places)
        , shown_(box->text())
    {
        Connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
    }
    State validate(QString& input, int&) const override
    {
        qsizetype i = 0;
        if (i < input.size() && (input[i] == u'-' || input[i] == u'+'))
            ++i;
        bool point = false;
        for (; i < input.size(); ++i) {
            if (input[i] == u'.' && !point)
                point = true;
            else if (input[i] < u'0' || input[i] > u'9')
                return Invalid;
        }
        // What the user types, not what the program shows (setText leaves the box unmodified).
        const auto* box = qobject_cast<const QLineEdit*>(parent());
        if (box && box->isModified() && AddsAPlaceBeyond(shown_, input, places_))
            return Invalid;
        return Acceptable;
    }
    int Places() const { return places_; }
    void SetPlaces(int places) { places_ = places; }

private:
    int places_;
    QString shown_; // the box's text before the key or the paste
};

AmountValidator* AmountRuleOf(const QLineEdit* box)
{
    // The box's own validator stays its child when the one-line guard wraps it.
    for (QObject* child : box->children())
        if (auto* rule = dynamic_cast<AmountValidator*>(child))
            return rule;
    return nullptr;
}

// The window a control is in: its MDI frame, or its top-level window.
const QWidget* FrameOfControl(const QWidget* w)
{
    while (w && !w->isWindow() && !qobject_cast<const QMdiSubWindow*>(w))
        w = w->parentWidget();
    return w;
}

// Focus moved by another window, a menu or a popup: the box is neither entered nor left by hand.
bool ByAnotherWindow(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
        || reason == Qt::MenuBarFocusReason;
}

// A box that takes no figure below 0 lets a minus be typed and refuses the figure typed when the
// box is left: a message at the key would take the keys typed after it. A figure the program
// put there is the rules' to refuse, as Save and Update do.
class NegativeOnLeave : public QObject {
public:
    explicit NegativeOnLeave(QLineEdit* box)
        : QObject(box)
    {
        Connect(box, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        return GuardedResult(this, true, [&] {
            if (e->type() == QEvent::FocusIn) {
                // Entered by hand, the box holds nothing typed yet.
                if (!telling_ && !ByAnotherWindow(static_cast<QFocusEvent*>(e)->reason()))
                    typed_ = false;
                return false;
            }
            if (e->type() != QEvent::FocusOut || telling_ || !typed_)
                return false;
            // A box being destroyed is no line edit any more, and a hidden one is not left by hand.
            auto* box = qobject_cast<QLineEdit*>(watched);
            if (!box || !box->isVisible())
                return false;
            // Leaving is for another control of the box's own window. A button clicked or pressed by
            // its key acts on what the box holds itself (Save and Update refuse it by their rules): a
            // message before its press would stand in its way.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            const QWidget* next = QApplication::focusWidget();
            if (ByAnotherWindow(reason) || !next || FrameOfControl(next) != FrameOfControl(box))
                return false;
            if ((reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason)
                && qobject_cast<const QPushButton*>(next))
                return false;
            const QString refusal = HeldNegativeRefusal(box);
            if (refusal.isEmpty())
                return false;
            // The text stays for correcting, the focus back in the box.
            telling_ = true;
            MsgBox(refusal, MsgButtons::Ok, MsgIcon::Information);
            box->setFocus(Qt::OtherFocusReason);
            telling_ = false;
            return false;
        });
    }

private:
    bool typed_ = false; // since the box was entered
    bool telling_ = false;
};

const NegativeOnLeave* NegativeCheckOf(const QLineEdit* box)
{
    for (const QObject* child : box->children())
        if (const auto* check = dynamic_cast<const NegativeOnLeave*>(child))
            return check;
    return nullptr;
}

// A figure box shows a typed figure in its own form when it is left and stays the user's (a proposal
// passes it by); the 0 an emptied box shows is the program's.
void ShowTypedFigure(QLineEdit* box, const QString& text)
{
    if (box->text().trimmed().isEmpty())
        box->setText(text);
    else
        ReformText(box, text);
}

// The rule of one figure box, watching the box it belongs to.
class BoxFilter : public QObject {
public:
    explicit BoxFilter(QLineEdit* box)
        : QObject(box)
        , box_(box)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        return GuardedResult(this, true, [&] {
            // A box being destroyed is no line edit any more: losing the keys then leaves nothing.
            return qobject_cast<QLineEdit*>(watched) && Filter(e);
        });
    }
    // True when the event is taken.
    virtual bool Filter(QEvent* e) = 0;

    QLineEdit* box_;
};

class NumericBoxFilter : public BoxFilter {
public:
    NumericBoxFilter(QLineEdit* box, int decimals, bool exact, int maxDecimals = -1)
        : BoxFilter(box)
        , decimals_(decimals)
        , exact_(exact)
        , maxDecimals_(maxDecimals)
    {
    }

protected:
    bool Filter(QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            const auto d = Rounding::Decimal::FromText(box_->text());
            if (d && d->IsZero())
                box_->clear();
        } else if (LeftForTheWindow(e)) {
            const QString t = box_->text().trimmed().isEmpty() ? QStringLiteral("0") : box_->text();
            const auto d = Rounding::Decimal::FromText(t);
            if (decimals_ < 0)
                ShowTypedFigure(box_, d ? t : QStringLiteral("0"));
            else if (exact_ || (d && !box_->isModified()))
                // A figure shown and not typed over (a stored one) keeps every digit it has.
                ShowTypedFigure(box_, d ? FormatAtLeast(*d, decimals_) : QStringLiteral("0"));
            else if (maxDecimals_ > decimals_)
                ShowTypedFigure(box_, d ? FormatUpTo(*d, decimals_, maxDecimals_) : QStringLiteral("0"));
            else
                ShowTypedFigure(
                    box_, d ? d->ToFixed(decimals_, Rounding::Mode::HalfAwayFromZero) : QStringLiteral("0"));
        }
        return false;
    }

private:
    int decimals_;
    bool exact_;
    int maxDecimals_;
};

// Only the keys NumericBoxRefusesKey passes reach the box; a zero is emptied when the box takes
// the focus and the text is formatted "#0.00" (or "#0") when it leaves (not a number: empty).
class KeyFilteredBox : public BoxFilter {
public:
    KeyFilteredBox(QLineEdit* box, int decimals, int maxDecimals = -1)
        : BoxFilter(box)
        , decimals_(decimals)
        , maxDecimals_(maxDecimals)
    {
    }

protected:
    bool Filter(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            if (NumericBoxRefusesKey(static_cast<QKeyEvent*>(e)->text())) {
                KeyRefusals::Signal(box_);
                return true;
            }
        } else if (e->type() == QEvent::FocusIn) {
            const auto d = Rounding::Decimal::FromText(box_->text());
            if (box_->text().trimmed().isEmpty() || (d && d->IsZero()))
                box_->clear();
        } else if (LeftForTheWindow(e)) {
            const QString t = box_->text();
            const auto d = Rounding::Decimal::FromText(t);
            if (d && !box_->isModified()) {
                // A figure shown and not typed over (a stored one) keeps every digit it has.
                box_->setText(FormatAtLeast(*d, decimals_));
                return false;
            }
            if (maxDecimals_ > decimals_) {
                ShowTypedFigure(box_, d ? FormatUpTo(*d, decimals_, maxDecimals_) : QString());
                return false;
            }
            ShowTypedFigure(box_,
                decimals_ == 0       ? FormatWhole(t)
                    : decimals_ == 3 ? FormatThreeDecimals(t)
                                     : FormatTwoDecimals(t));
        }
        return false;
    }

private:
    int decimals_;
    int maxDecimals_;
};

class DecimalPointRefused : public BoxFilter {
public:
    using BoxFilter::BoxFilter;

protected:
    bool Filter(QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || box_->isReadOnly())
            return false;
        const QString typed = static_cast<QKeyEvent*>(e)->text();
        if (typed.isEmpty() || !AddsAPlaceBeyond(box_->text(), OneLineBoxes::WouldHold(box_, typed), 0))
            return false;
        KeyRefusals::Signal(box_);
        return true;
    }
};

// After a decimal point a box of whole numbers refused, the digits typed on at that place are
// refused too, each with the key's signal: they belong to the fraction the point began, and
// joined to the whole number they would make it ten or a hundred times the figure meant ("12.5"
// leaves 12, never 125). Any other key, a click or leaving the box ends it.
class DigitsAfterRefusedPoint : public BoxFilter {
public:
    DigitsAfterRefusedPoint(QLineEdit* box, std::function<bool()> whole)
        : BoxFilter(box)
        , whole_(std::move(whole))
    {
    }

protected:
    bool Filter(QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut
            || e->type() == QEvent::MouseButtonPress) {
            refused_.reset();
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        const QString typed = static_cast<QKeyEvent*>(e)->text();
        if (typed.size() == 1 && typed[0].isDigit() && refused_ && *refused_ == Now()) {
            KeyRefusals::Signal(box_);
            return true;
        }
        refused_.reset();
        // The point is refused by the box's own rule; here it is only noted where it was typed.
        if (typed == QStringLiteral(".") && !box_->isReadOnly() && whole_()
            && AddsAPlaceBeyond(box_->text(), OneLineBoxes::WouldHold(box_, typed), 0))
            refused_ = Now();
        return false;
    }

private:
    // The text, the cursor and the selection: a refused key leaves them all as they were.
    struct Where {
        QString Text;
        int Cursor = 0;
        int SelectionStart = -1;
        int SelectionLength = 0;
        bool operator==(const Where&) const = default;
    };
    Where Now() const
    {
        return { box_->text(), box_->cursorPosition(), box_->selectionStart(),
            int(box_->selectedText().size()) };
    }

    std::function<bool()> whole_;
    std::optional<Where> refused_;
};

bool HasDigitsRule(const QLineEdit* box)
{
    for (const QObject* child : box->children())
        if (dynamic_cast<const DigitsAfterRefusedPoint*>(child))
            return true;
    return false;
}

} // namespace

void RefuseDecimalPoint(QLineEdit* box)
{
    box->installEventFilter(new DecimalPointRefused(box));
    RefuseDigitsAfterRefusedPoint(box, [] { return true; });
}

void RefuseDigitsAfterRefusedPoint(QLineEdit* box, std::function<bool()> whole)
{
    // Installed after the point's own rule, so that it sees the point first.
    if (!HasDigitsRule(box))
        box->installEventFilter(new DigitsAfterRefusedPoint(box, std::move(whole)));
}

bool AddsAPlaceBeyond(const QString& before, const QString& after, int places)
{
    // A box of whole numbers takes no point either: the places after it would be rounded away.
    if (places == 0 && after.contains(u'.') && !before.contains(u'.'))
        return true;
    auto placesIn = [](const QString& text) {
        const qsizetype point = text.indexOf(u'.');
        return point < 0 ? 0 : text.size() - point - 1;
    };
    const qsizetype now = placesIn(after);
    return places >= 0 && now > places && now > placesIn(before);
}

void MakeAmountKeys(QLineEdit* box, bool sign, int places)
{
    // A minus is typed as any other key: without `sign` the figure is refused when the box is
    // left, never dropped (-5 is not 5) nor refused at the key.
    if (AmountValidator* rule = AmountRuleOf(box))
        rule->SetPlaces(places);
    else
        box->setValidator(new AmountValidator(box, places));
    if (!sign && !NegativeCheckOf(box))
        box->installEventFilter(new NegativeOnLeave(box));
    RefuseDigitsAfterRefusedPoint(box, [box] { return PlacesKept(box) == 0; });
}

QString NegativeBoxRefusal(const QLineEdit* box)
{
    QString name = box->accessibleName().trimmed();
    if (name.isEmpty() && box->window())
        for (const QLabel* label : box->window()->findChildren<QLabel*>())
            if (label->buddy() == box)
                name = label->text().remove(u'&').trimmed();
    while (name.endsWith(u':'))
        name = name.chopped(1).trimmed();
    return name.isEmpty() ? QStringLiteral("Negative Value Not Allowed...") : CannotBeNegative(name);
}

bool IsAmountBox(const QLineEdit* box)
{
    return AmountRuleOf(box) != nullptr;
}

int PlacesKept(const QLineEdit* box)
{
    const AmountValidator* rule = AmountRuleOf(box);
    return rule ? rule->Places() : -1;
}

bool KeepsSign(const QLineEdit* box)
{
    return IsAmountBox(box) && !NegativeCheckOf(box);
}

QString HeldNegativeRefusal(const QLineEdit* box)
{
    return NegativeCheckOf(box) && SignedFigure(box->text()).Negative() ? NegativeBoxRefusal(box) : QString();
}

void MakeNumericBox(QLineEdit* box, int decimals, bool keepMinus)
{
    MakeAmountKeys(box, keepMinus, decimals);
    box->installEventFilter(new NumericBoxFilter(box, decimals, false));
}

void MakeExactNumericBox(QLineEdit* box, int decimals)
{
    MakeAmountKeys(box, false);
    box->installEventFilter(new NumericBoxFilter(box, decimals, true));
}

void MakeRateBox(QLineEdit* box, int decimals)
{
    MakeAmountKeys(box, false, std::max(decimals, RatePlaces));
    box->installEventFilter(new NumericBoxFilter(box, decimals, false, RatePlaces));
}

void MakeKeyFilteredBox(QLineEdit* box, bool whole)
{
    MakeKeyFilteredBox(box, whole ? 0 : 2);
}

void MakeKeyFilteredBox(QLineEdit* box, int decimals, bool sign)
{
    MakeAmountKeys(box, sign, decimals);
    box->installEventFilter(new KeyFilteredBox(box, decimals));
}

void MakeKeyFilteredRateBox(QLineEdit* box)
{
    MakeAmountKeys(box, false, RatePlaces);
    box->installEventFilter(new KeyFilteredBox(box, 2, RatePlaces));
}

void MakeUpperCaseBox(QLineEdit* box)
{
    Connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int pos = box->cursorPosition();
            ReformText(box, upper);
            box->setCursorPosition(pos);
        }
    });
}
