#pragma once

#include <QObject>
#include <QRect>

class QWidget;

// A key a box refuses is never silent: the bell sounds and the box is marked for a moment, while
// its text, its cursor and the part of a date being typed stay as they were. Every box signals
// its refusals here (the one-line boxes, the date boxes, the amount boxes and the grids' cells),
// so that one place hears them all.
class KeyRefusals : public QObject {
    Q_OBJECT
public:
    static KeyRefusals& Instance();
    // `box` refused a key: the bell, and a mark over `area` of it (the whole box when empty).
    static void Signal(QWidget* box, const QRect& area = {});
    // Whether the box shows the mark of a refusal now.
    static bool Marked(const QWidget* box);
    // How long a mark stands.
    static constexpr int MarkMilliseconds = 400;
    // From now on a key that types a character and that no control takes (it goes up to its
    // window unused: a figure on a button, a letter on a show-only box) is signalled on the control
    // that has the keys, never dropped without a sign. Once is enough, again does nothing.
    static void WatchStrayKeys();

Q_SIGNALS:
    void Refused(QWidget* box);

public Q_SLOTS:
    // A line edit turned a key or a paste away (QLineEdit::inputRejected): the sender's refusal.
    void BoxRefused();

private:
    using QObject::QObject;
};
