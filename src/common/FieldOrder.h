#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <set>
#include <vector>

class QWidget;

// The keyboard order of a window: Enter in a field moves the focus to the next field of the
// window's own order (a field may have its own Enter step instead), and from the last field to
// the fallback (Save, else Update). A move happens only to a control that is visible and enabled.
class FieldOrder : public QObject {
    Q_OBJECT
public:
    explicit FieldOrder(QWidget* form);

    void SetOrder(const std::vector<QWidget*>& fields);
    // Enter in this field runs the step instead of moving on.
    void SetEnterStep(QWidget* field, std::function<void()> step);
    // Where the focus goes after the last field (Save, else Update).
    void SetAfterLast(std::function<void()> step) { afterLast_ = std::move(step); }
    // Windows that show no focus colour keep the Enter order without it.
    void SetColouring(bool on);

    // Moves the focus to the field after `field` in the order (or runs the after-last step).
    void Next(QWidget* field);
    // Focus to the control when it is visible and enabled; answers whether it moved.
    static bool FocusIfAble(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hears the keys of the control and of its inner boxes (a date picker's).
    void Watch(QWidget* control);

    QWidget* form_;
    std::vector<QPointer<QWidget>> order_;
    std::map<QObject*, std::function<void()>> steps_;
    std::function<void()> afterLast_;
};
