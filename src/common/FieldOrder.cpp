#include "common/FieldOrder.h"

#include "common/FormHelpers.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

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
        Highlight(f);
    }
}

void FieldOrder::SetEnterStep(QWidget* field, std::function<void()> step)
{
    steps_[field] = std::move(step);
    Highlight(field);
}

void FieldOrder::Highlight(QWidget* control)
{
    if (!control)
        return;
    // The focus of a compound control (a date picker) lands on its inner boxes.
    highlighted_.insert(control);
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
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn && w) {
        if (!colouring_)
            return QObject::eventFilter(watched, event);
        QWidget* control = w;
        while (control && !highlighted_.count(control))
            control = control->parentWidget();
        if (!control)
            control = w;
        HighlightFocusedControl(form_, control->objectName(), control->property("ControlIndex").toInt());
    } else if (event->type() == QEvent::KeyPress && w) {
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
}
