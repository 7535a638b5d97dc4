#pragma once

#include <QDate>
#include <QDateTimeEdit>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QDateEdit;
class QKeyEvent;
class QLineEdit;

// A date box in the short date format, with an optional check box that makes the date empty.
// From the keyboard the check box and the date work as one control: Space ticks or unticks,
// and the focus goes to the date while ticked, to the box while not.
// Reached from the keyboard, either way round, the date starts at the day; a digit typed on the
// unticked check box ticks it and starts the date there.
// Digits typed into the date are shown as typed, from the section they start in; a separator
// (/ - .) ends a section, a full section moves on by itself. Enter, Tab, an arrow or leaving the
// box takes the typed date as typed, or refuses it with a message and shows the date again as it
// was before the typing: a day the month has not got is never cut to fit. Esc drops the typing.
// Tab and Shift+Tab leave the date whatever section they are in.
// A key the date refuses (a letter or another sign, a digit after the year, a separator with
// nothing to end) is signalled where it is typed (KeyRefusals) and changes nothing: the text,
// the cursor and the section being typed stay.
// Each box declares its rule: the name its refusals give it and the dates it takes. A typed text
// that is no date is refused in words naming the box when the box is left, by a key or a click,
// and stays for correcting with the keys in the box (Esc drops it); a date outside the box's
// range, changed since the box was entered, is refused the same way when Enter, Tab or a click
// on another of the window's controls leaves it. A button clicked or pressed by its key acts on
// what the box holds: Save, Update and Reports refuse it by their rules (HeldRefusal).
class DatePicker : public QWidget {
    Q_OBJECT
public:
    struct Rule {
        QString Name; // "Bill Date": "Invalid Bill Date (31/02/2026)..."
        // The first and last date the box takes, read when it is checked (the open company's
        // year); none: every date.
        std::function<std::pair<QDate, QDate>()> Range;
        QString OutOfRange; // the refusal of a date outside the range ("Date (Bill) Out Of Range...")
    };

    explicit DatePicker(QWidget* parent = nullptr, bool checkable = false);

    void SetRule(Rule rule);
    const std::optional<Rule>& DateRule() const { return rule_; }
    // The refusal of a typed text the box holds that is no date; "" when it holds none.
    QString TypedRefusal() const;
    // The refusal of the date shown when it lies outside the box's range; "" otherwise, and for
    // an unticked box.
    QString RangeRefusal() const;
    // Either, the typed text's first: what Save, Update and Reports refuse.
    QString HeldRefusal() const;

    // The date shown; invalid (empty) when the check box is there and not ticked. While a date
    // is being typed: the typed date when it is one, else the date before the typing.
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
    void showEvent(QShowEvent* event) override;

private:
    // One numeric section of the short date format, in the order the format writes them.
    struct Section {
        QDateTimeEdit::Section Kind;
        int Digits; // the most digits it takes
    };
    bool TypingKey(QKeyEvent* key);
    void BeginTyping();
    void ShowTyped();
    // What was typed; whole: with the sections not typed as the date before showed them.
    QString TypedText(bool whole) const;
    QString ShownPart(int index) const;
    std::optional<QDate> TypedDate() const;
    // Takes the typed date or refuses it (told when `tell`), the text staying as typed; true when
    // the date stands.
    bool Settle(bool tell = true);
    // A date out of the box's range, changed since the box was entered, refused as the box is
    // left; true when refused (told, the keys back in the box).
    bool RefusedOnLeave();
    QString Named() const;
    QString InvalidText(const QString& typed) const;
    void DropTyping();
    void ShowDate(const QDate& date);
    void StandBeforeBoxes();
    QLineEdit* Line() const;

    QCheckBox* check_ = nullptr;
    QDateEdit* edit_;
    std::vector<Section> sections_; // empty: the format has names, the box's own typing
    QString separator_;
    bool typing_ = false;
    int at_ = 0;
    QString parts_[3];
    QDate before_;
    std::optional<Rule> rule_;
    QDate entered_; // the date the box held when the keys came into it
    bool telling_ = false;
    bool refused_ = false; // the text typed was refused: the next digit starts a date afresh
    bool movedOn_ = false; // the last key filled a section, which moved on by itself
};
