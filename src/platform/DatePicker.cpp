#include "platform/DatePicker.h"

#include "platform/Clock.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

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
        connect(check_, &QCheckBox::toggled, this, [this](bool on) {
            edit_->setEnabled(on);
            Q_EMIT ValueChanged(Value());
        });
        edit_->setEnabled(false);
    }
    layout->addWidget(edit_, 1);
    edit_->setDisplayFormat(Settings::ShortDateFormat());
    edit_->setCalendarPopup(true);
    edit_->setDate(Clock::Today());
    setFocusProxy(edit_);
    // The date box answers to the picker's name, so that the focus colour finds it.
    connect(this, &QObject::objectNameChanged, edit_,
        [this](const QString& name) { edit_->setObjectName(name); });
    connect(edit_, &QDateEdit::dateChanged, this, [this] { Q_EMIT ValueChanged(Value()); });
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
