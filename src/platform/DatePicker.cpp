#include "platform/DatePicker.h"

#include "platform/Clock.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>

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
        edit_->installEventFilter(this);
    }
    layout->addWidget(edit_, 1);
    edit_->setDisplayFormat(Settings::ShortDateFormat());
    edit_->setCalendarPopup(true);
    edit_->setDate(Clock::Today());
    setFocusProxy(check_ ? static_cast<QWidget*>(check_) : edit_);
    // The date box answers to the picker's name, so that the focus colour finds it.
    connect(this, &QObject::objectNameChanged, edit_,
        [this](const QString& name) { edit_->setObjectName(name); });
    connect(edit_, &QDateEdit::dateChanged, this, [this] { Q_EMIT ValueChanged(Value()); });
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    // Space in the date unticks the box, as it ticks it on the box.
    if (watched == edit_ && check_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        check_->setChecked(false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QDate DatePicker::Value() const
{
    if (check_ && !check_->isChecked())
        return {};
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
