#include "platform/DatePicker.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/KeyRefusals.h"
#include "platform/Settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>

namespace {

const QString Separators = QStringLiteral("/-.");

QString WindowTitleOf(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (!w->windowTitle().isEmpty())
            return w->windowTitle();
    return {};
}

// The window a control is in: its MDI frame, or its top-level window.
const QWidget* FrameOfControl(const QWidget* w)
{
    while (w && !w->isWindow() && !w->inherits("QMdiSubWindow"))
        w = w->parentWidget();
    return w;
}

// Tab leaves the date for the next control, as Shift+Tab for the one before: the day, month and
// year are reached by typing, the separators and the arrows, not by a Tab stop each.
class OneStopDateEdit : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QAbstractSpinBox::focusNextPrevChild(next); }

    // Typed digits fill the day first however the box was reached: Qt starts at the year after
    // Shift+Tab, where "30112025" became a year 3011. A click keeps the section clicked.
    void focusInEvent(QFocusEvent* event) override
    {
        QDateEdit::focusInEvent(event);
        const Qt::FocusReason reason = event->reason();
        if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason
            && reason != Qt::ActiveWindowFocusReason && sectionCount() > 0)
            setSelectedSection(sectionAt(0));
    }
};

} // namespace

DatePicker::DatePicker(QWidget* parent, bool checkable)
    : QWidget(parent)
    , edit_(new OneStopDateEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    if (checkable) {
        check_ = new QCheckBox(this);
        layout->addWidget(check_);
        // The focus follows the box from the keyboard: ticked, into the date; unticked, onto the
        // box, where Space ticks it again (a disabled date could not hold the focus).
        connect(check_, &QCheckBox::toggled, this, [this](bool on) {
            const bool focused = isAncestorOf(QApplication::focusWidget());
            if (on) {
                edit_->setEnabled(true);
                setFocusProxy(edit_);
                if (focused)
                    edit_->setFocus(Qt::OtherFocusReason);
            } else {
                DropTyping();
                setFocusProxy(check_);
                if (focused)
                    check_->setFocus(Qt::OtherFocusReason);
                edit_->setEnabled(false);
            }
            Q_EMIT ValueChanged(Value());
        });
        edit_->setEnabled(false);
        check_->installEventFilter(this);
    }
    edit_->installEventFilter(this);
    layout->addWidget(edit_, 1);
    const QString format = Settings::ShortDateFormat();
    edit_->setDisplayFormat(format);
    edit_->setCalendarPopup(true);
    edit_->setDate(Clock::Today());
    // The typing is shown as typed; the date is taken only when the typing is settled.
    edit_->setKeyboardTracking(false);
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        int n = 1;
        while (i + n < format.size() && format.at(i + n) == c)
            ++n;
        if (c == u'd' && n <= 2)
            sections_.push_back({ QDateTimeEdit::DaySection, 2 });
        else if (c == u'M' && n <= 2)
            sections_.push_back({ QDateTimeEdit::MonthSection, 2 });
        else if (c == u'y' && (n == 2 || n == 4))
            sections_.push_back({ QDateTimeEdit::YearSection, n });
        else if (c.isLetter())
            sections_.push_back({ QDateTimeEdit::NoSection, 0 });
        else if (separator_.isEmpty())
            separator_ = c;
        i += n;
    }
    const auto named = std::find_if(sections_.begin(), sections_.end(),
        [](const Section& s) { return s.Kind == QDateTimeEdit::NoSection; });
    if (sections_.size() != 3 || named != sections_.end())
        sections_.clear();
    // A format with names is typed as the date box takes it: what it turns away is signalled.
    if (sections_.empty())
        if (QLineEdit* line = Line())
            connect(line, &QLineEdit::inputRejected, this, [this] { KeyRefusals::Signal(edit_); });
    if (separator_.isEmpty())
        separator_ = QStringLiteral("/");
    setFocusProxy(check_ ? static_cast<QWidget*>(check_) : edit_);
    // The date box answers to the picker's name, so that the focus colour finds it.
    connect(this, &QObject::objectNameChanged, edit_,
        [this](const QString& name) { edit_->setObjectName(name); });
    connect(edit_, &QDateEdit::dateChanged, this, [this] {
        // Chosen in the calendar or stepped with the arrows: what was typed is dropped.
        typing_ = false;
        Q_EMIT ValueChanged(Value());
    });
}

void DatePicker::showEvent(QShowEvent* event)
{
    // The typing is settled before the window's own keys act on Enter: this filter goes first.
    edit_->installEventFilter(this);
    StandBeforeBoxes();
    QWidget::showEvent(event);
}

void DatePicker::StandBeforeBoxes()
{
    // Tab lands on the picker where it stands in the window's Tab chain and hands the focus on to
    // its box. A window that orders its chain by the box leaves the picker behind, and Tab would
    // come back to the date from there: the picker is moved to stand right before its boxes.
    QWidget* before = edit_->previousInFocusChain();
    while (before && before != this && isAncestorOf(before))
        before = before->previousInFocusChain();
    if (!before || before == this || before == window()
        || (before->focusPolicy() == Qt::NoFocus && before->focusProxy()))
        return;
    // Qt moves only a widget that takes the focus itself, after one that does; the picker, with no
    // box to hand the focus to meanwhile, is moved alone.
    QWidget* const proxy = focusProxy();
    const Qt::FocusPolicy own = focusPolicy(), beforeOwn = before->focusPolicy();
    setFocusProxy(nullptr);
    setFocusPolicy(Qt::TabFocus);
    if (beforeOwn == Qt::NoFocus)
        before->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(before, this);
    before->setFocusPolicy(beforeOwn);
    setFocusPolicy(own);
    setFocusProxy(proxy);
}

QLineEdit* DatePicker::Line() const
{
    return edit_->findChild<QLineEdit*>();
}

void DatePicker::BeginTyping()
{
    typing_ = true;
    movedOn_ = false;
    before_ = edit_->date();
    at_ = 0;
    for (int i = 0; i < 3; ++i)
        if (sections_[size_t(i)].Kind == edit_->currentSection())
            at_ = i;
    // Sections before the one typed into keep what they show.
    for (int i = 0; i < 3; ++i)
        parts_[i] = i < at_ ? ShownPart(i) : QString();
}

QString DatePicker::TypedText(bool whole) const
{
    QString text;
    for (int i = 0; i < (whole ? 3 : at_ + 1); ++i) {
        if (i)
            text += separator_;
        text += whole && parts_[i].isEmpty() ? ShownPart(i) : parts_[i];
    }
    return text;
}

QString DatePicker::ShownPart(int index) const
{
    const Section& s = sections_[size_t(index)];
    const int value = s.Kind == QDateTimeEdit::DaySection ? before_.day()
        : s.Kind == QDateTimeEdit::MonthSection           ? before_.month()
                                                          : before_.year() % (s.Digits == 2 ? 100 : 10000);
    return QStringLiteral("%1").arg(value, s.Digits, 10, QLatin1Char('0'));
}

void DatePicker::ShowTyped()
{
    if (QLineEdit* line = Line()) {
        // As typed: the date box's own check would make 31/06 a 30/06 on the screen.
        const QPointer<const QValidator> check = line->validator();
        const QSignalBlocker quiet(line);
        line->setValidator(nullptr);
        line->setText(TypedText(false));
        line->setValidator(check);
        line->setCursorPosition(int(line->text().size()));
    }
}

std::optional<QDate> DatePicker::TypedDate() const
{
    int day = before_.day(), month = before_.month(), year = before_.year();
    for (int i = 0; i < 3; ++i) {
        const QString& p = parts_[i];
        if (p.isEmpty())
            continue;
        const int value = p.toInt();
        switch (sections_[size_t(i)].Kind) {
        case QDateTimeEdit::DaySection:
            day = value;
            break;
        case QDateTimeEdit::MonthSection:
            month = value;
            break;
        default:
            // Two digits are a year of the century shown.
            if (p.size() == 2)
                year = before_.year() / 100 * 100 + value;
            else if (p.size() == 4)
                year = value;
            else
                return std::nullopt;
            break;
        }
    }
    const QDate d(year, month, day);
    if (!d.isValid() || d < edit_->minimumDate() || d > edit_->maximumDate())
        return std::nullopt;
    return d;
}

void DatePicker::ShowDate(const QDate& date)
{
    typing_ = false;
    refused_ = false;
    edit_->setDate(date);
    // The same date again would leave the typed text: the box shows the date once more.
    if (QLineEdit* line = Line())
        line->setText(QLocale::c().toString(edit_->date(), edit_->displayFormat()));
}

void DatePicker::DropTyping()
{
    refused_ = false;
    if (!typing_)
        return;
    ShowDate(before_);
    edit_->setSelectedSection(sections_.front().Kind);
}

QString DatePicker::Named() const
{
    return rule_ && !rule_->Name.isEmpty() ? rule_->Name : QStringLiteral("Date");
}

QString DatePicker::InvalidText(const QString& typed) const
{
    return QStringLiteral("Invalid ") + Named() + QStringLiteral(" (") + typed + QStringLiteral(")...");
}

void DatePicker::SetRule(Rule rule)
{
    rule_ = std::move(rule);
}

QString DatePicker::TypedRefusal() const
{
    if (!typing_ || TypedDate()
        || std::all_of(std::begin(parts_), std::end(parts_), [](const QString& p) { return p.isEmpty(); }))
        return {};
    return InvalidText(TypedText(true));
}

QString DatePicker::RangeRefusal() const
{
    const QDate d = Value();
    if (!rule_ || !rule_->Range || !d.isValid())
        return {};
    const auto [first, last] = rule_->Range();
    if ((first.isValid() && d < first) || (last.isValid() && d > last))
        return rule_->OutOfRange.isEmpty() ? Named() + QStringLiteral(" Out Of Range...") : rule_->OutOfRange;
    return {};
}

QString DatePicker::HeldRefusal() const
{
    const QString typed = TypedRefusal();
    return typed.isEmpty() ? RangeRefusal() : typed;
}

bool DatePicker::RefusedOnLeave()
{
    if (telling_ || Value() == entered_)
        return false;
    const QString refusal = RangeRefusal();
    if (refusal.isEmpty())
        return false;
    telling_ = true;
    MsgBox(refusal, MsgButtons::Ok, MsgIcon::Information, WindowTitleOf(this));
    edit_->setFocus(Qt::OtherFocusReason);
    // Typed again from the day.
    if (!sections_.empty())
        edit_->setSelectedSection(sections_.front().Kind);
    telling_ = false;
    return true;
}

bool DatePicker::Settle(bool tell)
{
    if (!typing_)
        return true;
    const bool typedAny
        = std::any_of(std::begin(parts_), std::end(parts_), [](const QString& p) { return !p.isEmpty(); });
    const auto date = TypedDate();
    if (date || !typedAny) {
        int lastTyped = 0;
        for (int i = 0; i < 3; ++i)
            if (!parts_[i].isEmpty())
                lastTyped = i;
        ShowDate(date.value_or(before_));
        // The arrows go on from the section typed last.
        edit_->setSelectedSection(sections_[size_t(lastTyped)].Kind);
        return true;
    }
    // The text stays as typed for correcting; Esc drops it, a digit starts a date afresh.
    refused_ = true;
    ShowTyped();
    if (tell) {
        telling_ = true;
        MsgBox(InvalidText(TypedText(true)), MsgButtons::Ok, MsgIcon::Information, WindowTitleOf(this));
        telling_ = false;
    }
    return false;
}

bool DatePicker::TypingKey(QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::NoModifier)
        return false;
    const QString text = key->text();
    const bool digit = text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9';
    const bool separator = text.size() == 1 && (Separators.contains(text) || separator_ == text);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Leaving: a typed text that is no date, or a date outside the box's range, keeps the
        // keys here and the key does nothing.
        return !Settle() || RefusedOnLeave();
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
        // The typing ends; a refused date keeps the focus here and the key does nothing.
        return !Settle();
    case Qt::Key_Escape:
        if (!typing_)
            return false;
        DropTyping();
        return true;
    case Qt::Key_Backspace:
        refused_ = false;
        movedOn_ = false;
        if (!typing_)
            BeginTyping();
        if (!parts_[at_].isEmpty())
            parts_[at_].chop(1);
        else if (at_ > 0)
            --at_;
        ShowTyped();
        return true;
    case Qt::Key_Delete:
        return typing_;
    default:
        break;
    }
    if (!digit && !separator) {
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        // Letters and other signs have no place in a date: refused where typed, and nothing moves.
        KeyRefusals::Signal(edit_);
        return true;
    }
    const int last = int(sections_.size()) - 1;
    // A separator ends the section typed, and one after a full section, which moved on by itself,
    // is passed over; before any digit, a second one or one after the year has nothing to end.
    if (separator && !(typing_ && (parts_[at_].isEmpty() ? movedOn_ : at_ < last))) {
        KeyRefusals::Signal(edit_);
        return true;
    }
    if (refused_ && digit) {
        // Typed over the refused text, from the day.
        refused_ = false;
        typing_ = false;
        edit_->setSelectedSection(sections_.front().Kind);
    }
    if (!typing_)
        BeginTyping();
    QString& part = parts_[at_];
    if (digit && part.size() >= sections_[size_t(at_)].Digits) {
        // The year is full: the digit is refused and the text stays.
        KeyRefusals::Signal(edit_);
        return true;
    }
    movedOn_ = false;
    if (separator) {
        // An empty section here moved on by itself: the separator is passed over.
        if (!part.isEmpty())
            ++at_;
    } else {
        part += text;
        const Section& s = sections_[size_t(at_)];
        // A full section moves on, and so does a first digit no second one could follow (a day
        // of 4, a month of 2).
        const bool full = part.size() == s.Digits
            || (part.size() == 1 && s.Kind == QDateTimeEdit::DaySection && part.toInt() > 3)
            || (part.size() == 1 && s.Kind == QDateTimeEdit::MonthSection && part.toInt() > 1);
        if (full && at_ < last) {
            ++at_;
            movedOn_ = true;
        }
    }
    ShowTyped();
    return true;
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (check_ && watched == check_ && event->type() == QEvent::KeyPress && !sections_.empty()) {
        // A digit typed on the unticked box ticks it and starts the date at the day; digits that
        // still reach the box go on into the date.
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool plain = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
        if (plain && text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9') {
            if (!check_->isChecked()) {
                check_->setChecked(true);
                edit_->setSelectedSection(sections_.front().Kind);
            }
            TypingKey(key);
            return true;
        }
        // Another sign typed on the box is no date either.
        if (plain && key->key() != Qt::Key_Space && !text.isEmpty() && text.at(0).isPrint()) {
            KeyRefusals::Signal(check_);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched != edit_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (!telling_ && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            entered_ = Value();
        // Back from a message or a popup, the text typed shows again: the date box put its date
        // back as the focus went.
        if (typing_)
            QMetaObject::invokeMethod(
                this, [this] { if (typing_ && edit_->hasFocus()) ShowTyped(); }, Qt::QueuedConnection);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) {
        // A popup (the calendar) or another window taking the focus (a message) does not end the
        // typing, nor does the date box put its date back over it.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if ((reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) && typing_)
            return true;
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || telling_)
            return QWidget::eventFilter(watched, event);
        // A button clicked or pressed by its key acts on what the box holds (Save refuses it):
        // a message before its press would stand in its way.
        const QWidget* next = QApplication::focusWidget();
        const bool button = (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason)
            && qobject_cast<const QAbstractButton*>(next);
        const bool here = next && FrameOfControl(next) == FrameOfControl(this) && !isAncestorOf(next);
        if (!Settle(!button && isVisible())) {
            // The keys come back once the focus has gone where it was going, and the text kept
            // with them: the date box puts its date back as it loses the focus.
            if (!button && isVisible())
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (!typing_ || !isVisible())
                            return;
                        telling_ = true;
                        edit_->setFocus(Qt::OtherFocusReason);
                        telling_ = false;
                        ShowTyped();
                    },
                    Qt::QueuedConnection);
            return QWidget::eventFilter(watched, event);
        }
        if (!button && here && isVisible())
            RefusedOnLeave();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Space in the date unticks the box, as it ticks it on the box.
    if (check_ && key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        DropTyping();
        check_->setChecked(false);
        return true;
    }
    if (!sections_.empty() && TypingKey(key))
        return true;
    return QWidget::eventFilter(watched, event);
}

QDate DatePicker::Value() const
{
    if (check_ && !check_->isChecked())
        return {};
    if (typing_)
        return TypedDate().value_or(before_);
    return edit_->date();
}

void DatePicker::SetValue(const QDate& date)
{
    if (typing_)
        ShowDate(before_);
    if (!date.isValid()) {
        // No date: unticked where the box allows it, else today rather than the last row's date.
        if (check_)
            check_->setChecked(false);
        else
            edit_->setDate(Clock::Today());
    } else {
        if (check_)
            check_->setChecked(true);
        edit_->setDate(date);
    }
    // A date the program puts there is not one typed: leaving the box passes it by.
    entered_ = Value();
}

bool DatePicker::Checked() const
{
    return !check_ || check_->isChecked();
}

void DatePicker::SetChecked(bool checked)
{
    if (check_)
        check_->setChecked(checked);
}

void DatePicker::SetRange(const QDate& min, const QDate& max)
{
    edit_->setDateRange(min, max);
}
