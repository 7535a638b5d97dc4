#pragma once

#include <QDate>
#include <QDateTimeEdit>
#include <QWidget>

class QCheckBox;
class QDateEdit;

// A date box in the short date format, with an optional check box that makes the date empty.
// From the keyboard the check box and the date work as one control: Space ticks or unticks,
// and the focus goes to the date while ticked, to the box while not. A day typed beyond the month
// shown (31 over a June date) is kept for the month typed after it.
class DatePicker : public QWidget {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr, bool checkable = false);

    // The date shown; invalid (empty) when the check box is there and not ticked.
    QDate Value() const;
    void SetValue(const QDate& date);
    bool Checked() const;
    void SetChecked(bool checked);
    bool IsCheckable() const { return check_ != nullptr; }
    void SetRange(const QDate& min, const QDate& max);
    QDateEdit* Editor() const { return edit_; }
    QCheckBox* CheckBox() const { return check_; }

Q_SIGNALS:
    void ValueChanged(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RestoreTypedDay();

    QCheckBox* check_ = nullptr;
    QDateEdit* edit_;
    QString dayDigits_;
    QDateTimeEdit::Section daySection_ = QDateTimeEdit::NoSection;
    int typedDay_ = 0;
};
