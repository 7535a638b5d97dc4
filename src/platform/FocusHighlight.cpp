/*
 * Keeps one control at a time painted in the focus colour as the application's focus moves. Each
 * focus change is turned into a target by TargetOf, the previous control gets its look back, and
 * the new target is saved and painted. The saved look sits in a single shared record, so giving
 * back has to come before the next paint overwrites it.
 */
#include "platform/FocusHighlight.h"

#include "platform/DatePicker.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

const char* const PaintedProperty = "TbHighlighted";
const char* const NoneProperty = "TbNoFocusColour";

bool TextLike(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w);
}

// What the control looked like before it turned green, given back as the focus leaves.
struct Unpainted {
    QPointer<QWidget> Control;
    QPalette Palette;
    bool AutoFill = false;
};

Unpainted& Current()
{
    static Unpainted current;
    return current;
}

void GiveBack()
{
    Unpainted& c = Current();
    // The pointer turns null when the control is deleted while green; then there is nothing to
    // restore and only the record is cleared.
    if (c.Control) {
        c.Control->setProperty(PaintedProperty, false);
        c.Control->setPalette(c.Palette);
        c.Control->setAutoFillBackground(c.AutoFill);
    }
    c = {};
}

void PaintGreen(QWidget* w)
{
    Unpainted& c = Current();
    c.Control = w;
    // Only the colours the widget set itself are kept; the others keep following its parent.
    c.Palette = w->testAttribute(Qt::WA_SetPalette) ? w->palette() : QPalette();
    c.AutoFill = w->autoFillBackground();
    QPalette p = w->palette();
    if (TextLike(w)) {
        p.setColor(QPalette::Base, FocusColour);
    } else {
        p.setColor(QPalette::Button, FocusColour);
        p.setColor(QPalette::Window, FocusColour);
    }
    w->setProperty(PaintedProperty, true);
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

bool InWindowWithout(const QWidget* w)
{
    // The walk starts at the widget itself and does not stop at window borders, so a dialog whose
    // parent is marked counts as marked too.
    for (; w; w = w->parentWidget())
        if (w->property(NoneProperty).toBool())
            return true;
    return false;
}

void FocusMoved(QWidget* now)
{
    QWidget* target = FocusHighlight::TargetOf(now);
    // Moving between a date picker's check box and its date gives the same target, so nothing is
    // repainted.
    if (target && target == Current().Control)
        return;
    GiveBack();
    if (target)
        PaintGreen(target);
}

} // namespace

namespace FocusHighlight {

void Install()
{
    static bool installed = false;
    // Without an application the flag stays false, so a later call can still connect.
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(
        qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { FocusMoved(now); });
}

void SetNone(QWidget* window, bool none)
{
    if (!window)
        return;
    window->setProperty(NoneProperty, none);
    // A control already green inside the window gives its colour back at once, without waiting for
    // the focus to move.
    if (none && window->isAncestorOf(Current().Control))
        GiveBack();
}

QWidget* TargetOf(QWidget* focused)
{
    if (!focused || InWindowWithout(focused))
        return nullptr;
    // Tested before the general case, because the check box is itself a button and would otherwise
    // be its own target.
    if (auto* picker = qobject_cast<DatePicker*>(focused->parentWidget());
        picker && (focused == picker->CheckBox() || focused == picker->Editor()))
        return picker->Editor();
    if (TextLike(focused) || qobject_cast<QAbstractButton*>(focused))
        return focused;
    return nullptr;
}

} // namespace FocusHighlight

bool IsHighlighted(const QWidget* control)
{
    return control && control->property(PaintedProperty).toBool();
}
