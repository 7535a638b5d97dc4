#pragma once

#include "platform/Value.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QWidget;

// One field of a window tied to one column: how its text becomes the stored value and back.
struct FieldBinding {
    enum class Kind {
        Text, // trimmed text (empty stays empty)
        Integer, // whole number; empty counts as 0
        Number, // decimal shown with at least Decimals places (every digit stored); empty counts as 0
        Money, // amount shown "#0.00", or with every further digit stored; stored exactly
        Date, // a DatePicker; unticked stores NULL
        YesNo, // a check box stored as "YES"/"NO"
        Option, // option buttons: the value of the chosen one (Options)
        Custom, // the window's own Reader, Writer and Clearer (a signed amount from a box and options)
    };
    QString Column;
    QWidget* Widget = nullptr;
    Kind Type = Kind::Text;
    int Decimals = 2;
    QString NewText; // what a new entry starts with ("0" for amounts)
    // Option: each button with the value it stands for. With none chosen the last one's value is
    // stored; a stored value that none stands for shows the last one. A new entry keeps the
    // choice unless NewText names a value.
    std::vector<std::pair<QAbstractButton*, Value>> Options;
    // Kind::Custom: the stored value of the window's controls, or nullopt to leave the column
    // unwritten (the column's default on a new row, unchanged on an update).
    std::function<std::optional<Value>()> Reader;
    std::function<void(const Value&)> Writer;
    std::function<void()> Clearer; // a new entry; none leaves the controls as they are

    Value Read() const;
    // The value to write, or nullopt when the column is left as it is.
    std::optional<Value> Stored() const;
    void Write(const Value& value) const;
    void Clear() const;
};
