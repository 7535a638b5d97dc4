#include "common/FieldOrder.h"

#include "common/GuardedSlots.h"
#include "platform/DatePicker.h"
#include "platform/FocusHighlight.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {
DatePicker* PickerOfCheckBoxOrEditor(QWidget* w)
{
    auto* picker = w ? qobject_cast<DatePicker*>(w->parentWidget()) : nullptr;
    if (picker && (w == picker->CheckBox() || w == picker->Editor()))
        return picker;
    return nullptr;
}
} // namespace

FieldOrder::FieldOrder(QWidget* form)
    : QObject(form)
    , form_(form)
{
}

void FieldOrder::SetOrder(const std::vector<QWidget*>& fields)
{
    order_.clear();
    for (QWidget* f : fields) {
        order_.emplace_back(f);
        Watch(f);
        // An unticked date leaves the focus on its check box, which must hear Enter too.
        if (auto* picker = PickerOfCheckBoxOrEditor(f); picker && picker->CheckBox()) {
            picker->CheckBox()->removeEventFilter(this);
            picker->CheckBox()->installEventFilter(this);
        }
    }
}

void FieldOrder::SetEnterStep(QWidget* field, std::function<void()> step)
{
    steps_[field] = std::move(step);
    Watch(field);
}

void FieldOrder::SetColouring(bool on)
{
    FocusHighlight::SetNone(form_, !on);
}

void FieldOrder::Watch(QWidget* control)
{
    if (!control)
        return;
    // The focus of a compound control (a date picker) lands on its inner boxes.
    for (QWidget* w : control->findChildren<QWidget*>()) {
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
    control->removeEventFilter(this);
    control->installEventFilter(this);
}

bool FieldOrder::FocusIfAble(QWidget* control)
{
    if (!control || !control->isVisible() || !control->isEnabled())
        return false;
    // Moving on with Enter is moving on with Tab: a box's text is selected, so typing replaces it.
    control->setFocus(Qt::TabFocusReason);
    return true;
}

void FieldOrder::Next(QWidget* field)
{
    for (size_t i = 0; i < order_.size(); ++i) {
        if (order_[i] != field)
            continue;
        if (i + 1 < order_.size()) {
            FocusIfAble(order_[i + 1]);
            return;
        }
        if (afterLast_)
            afterLast_();
        return;
    }
}

bool FieldOrder::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::KeyPress && w) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && key->modifiers() == Qt::NoModifier) {
                // A control's own Enter step runs even on an option button; otherwise buttons keep
                // Enter (a push button presses itself).
                if (auto it = steps_.find(watched); it != steps_.end()) {
                    const auto step = it->second;
                    step();
                    return true;
                }
                // The check box of a date picker in the order stands for its date: an unticked date
                // leaves the focus on the box, and Enter must still go on.
                if (auto* picker = PickerOfCheckBoxOrEditor(w); picker && w == picker->CheckBox()) {
                    for (const auto& f : order_)
                        if (f == picker->Editor() || f == picker) {
                            Next(f);
                            return true;
                        }
                }
                if (qobject_cast<QAbstractButton*>(w))
                    return QObject::eventFilter(watched, event);
                for (const auto& f : order_)
                    if (f == w) {
                        Next(w);
                        return true;
                    }
            }
        }
        return QObject::eventFilter(watched, event);
    });
}
