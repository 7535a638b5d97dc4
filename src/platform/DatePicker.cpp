#include "platform/DatePicker.h"

#include "platform/Clock.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

DatePicker::DatePicker(QWidget* parent, bool checkable)
    : QWidget(parent)
    , edit_(new QDateEdit(this))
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
                setFocusProxy(check_);
                if (focused)
                    check_->setFocus(Qt::OtherFocusReason);
                edit_->setEnabled(false);
            }
            Q_EMIT ValueChanged(Value());
        });
        edit_->setEnabled(false);
    }
    edit_->installEventFilter(this);
    layout->addWidget(edit_, 1);
    edit_->setDisplayFormat(Settings::ShortDateFormat());
    edit_->setCalendarPopup(true);
    edit_->setDate(Clock::Today());
    setFocusProxy(check_ ? static_cast<QWidget*>(check_) : edit_);
    // The date box answers to the picker's name, so that the focus colour finds it.
    connect(this, &QObject::objectNameChanged, edit_,
        [this](const QString& name) { edit_->setObjectName(name); });
    connect(edit_, &QDateEdit::dateChanged, this, [this] {
        if (typedDay_)
            QTimer::singleShot(0, this, [this] { RestoreTypedDay(); });
        Q_EMIT ValueChanged(Value());
    });
}

void DatePicker::RestoreTypedDay()
{
    // The date box cuts a typed 31 down to the month shown (30 over a June date) before the
    // month is typed; once the typed month can hold it, the day typed comes back.
    if (!typedDay_ || edit_->currentSection() == QDateTimeEdit::DaySection)
        return;
    const QDate d = edit_->date();
    if (typedDay_ > d.daysInMonth())
        return;
    const int day = typedDay_;
    typedDay_ = 0;
    if (d.day() == day)
        return;
    auto* line = edit_->findChild<QLineEdit*>();
    const int cursor = line ? line->cursorPosition() : 0;
    const int start = line ? line->selectionStart() : -1;
    const int length = line ? int(line->selectedText().size()) : 0;
    edit_->setDate(QDate(d.year(), d.month(), day));
    if (!line)
        return;
    if (start >= 0)
        line->setSelection(start, length);
    else
        line->setCursorPosition(cursor);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        dayDigits_.clear();
        typedDay_ = 0;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Space in the date unticks the box, as it ticks it on the box.
    if (check_ && key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        check_->setChecked(false);
        return true;
    }
    // The two digits typed into the day, kept until the month and year typed after them allow it.
    const bool digit = key->text().size() == 1 && key->text().at(0).isDigit();
    const QDateTimeEdit::Section section = edit_->currentSection();
    if (section != daySection_ || !digit)
        dayDigits_.clear();
    daySection_ = section;
    if (section == QDateTimeEdit::DaySection && digit) {
        dayDigits_ += key->text();
        if (dayDigits_.size() == 2) {
            const int day = dayDigits_.toInt();
            typedDay_ = day > 28 && day <= 31 ? day : 0;
            dayDigits_.clear();
        }
    }
    return QWidget::eventFilter(watched, event);
}

QDate DatePicker::Value() const
{
    if (check_ && !check_->isChecked())
        return {};
    // A key that reads the date right after the typing sees the day as typed.
    if (typedDay_)
        const_cast<DatePicker*>(this)->RestoreTypedDay();
    return edit_->date();
}

void DatePicker::SetValue(const QDate& date)
{
    if (!date.isValid()) {
        // No date: unticked where the box allows it, else today rather than the last row's date.
        if (check_)
            check_->setChecked(false);
        else
            edit_->setDate(Clock::Today());
        return;
    }
    if (check_)
        check_->setChecked(true);
    edit_->setDate(date);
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
