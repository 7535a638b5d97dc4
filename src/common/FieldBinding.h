#pragma once

#include "platform/Value.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class DatePicker;
class QAbstractButton;
class QLineEdit;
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

// The key rule of every amount, rate and quantity box: a key that would make the text anything
// but a number being typed (a letter, a second point, a sign after the first character) is
// refused as it is typed, and so is a paste of such a text; the text is never emptied for it.
// Without `sign` a figure below 0 is refused when the box is left, never at a key (a message at
// the minus would take the keys typed after it): NegativeBoxRefusal is shown, the text stays
// for correcting and the focus goes back into the box. A button clicked or pressed by its key
// is left to act on it: Save and Update refuse it by their rules (HeldNegativeRefusal).
void MakeAmountKeys(QLineEdit* box, bool sign);
// "<caption> Cannot Be Negative...", the box named by its caption (its accessible name, which
// AddField gives it, else the label it is the buddy of), or "Negative Value Not Allowed..." for a
// box without one.
QString NegativeBoxRefusal(const QLineEdit* box);
// A box made with the amount key rule, and whether it keeps a figure's sign (made with `sign`).
bool IsAmountBox(const QLineEdit* box);
bool KeepsSign(const QLineEdit* box);
// The NegativeBoxRefusal of a box made without `sign` that holds a figure below 0; "" for any
// other box or figure. A window's rules give it, so that Save and Update refuse the figure left
// in the box as leaving the box refuses it.
QString HeldNegativeRefusal(const QLineEdit* box);
// Numeric boxes of master windows: the amount key rule refusing a figure below 0 (with
// keepMinus, keeping it), a zero is emptied for typing when the box takes the focus, and on
// leaving an empty box becomes 0 and the value is formatted with `decimals` places (decimals < 0:
// left as typed). A figure the box shows and the user did not type over (a stored one) keeps
// every further digit it has when left, so that passing through a box changes nothing.
void MakeNumericBox(QLineEdit* box, int decimals, bool keepMinus = false);
// The same for a value stored as typed: leaving the box shows at least `decimals` places and
// never drops a typed digit.
void MakeExactNumericBox(QLineEdit* box, int decimals);
// Amount boxes of the older documents: the amount key rule (which refuses every key
// NumericBoxRefusesKey refuses), a figure below 0 refused when left unless `sign` keeps it, a zero
// or blank is emptied for typing when the box takes the focus, and on leaving the text is
// formatted "#0.00", or "#0" with `whole` (empty when it is not a number); a figure not typed over
// keeps its further digits, as above.
void MakeKeyFilteredBox(QLineEdit* box, bool whole = false);
// The same with 0, 2 or 3 places ("#0.000" for a quantity).
void MakeKeyFilteredBox(QLineEdit* box, int decimals, bool sign = false);
// Letters typed into the box turn into capitals.
void MakeUpperCaseBox(QLineEdit* box);

// While one stands, the program is showing figures as they are stored (a document loaded, a line
// of the grid shown in the boxes, boxes emptied for a new line): the amounts stored stand, none is
// worked out again from the factors put beside it.
class ShowingStored {
public:
    ShowingStored();
    ~ShowingStored();
    ShowingStored(const ShowingStored&) = delete;
    ShowingStored& operator=(const ShowingStored&) = delete;
    static bool Now();
};

// An amount box worked out from factor boxes (a line's quantity and rate, a tax's percent and
// its base). A figure put into a factor counts as typed, whatever road it came by (typed, an
// item's or party's rate proposed, a line shown and then changed, another amount worked out): the
// amount follows every change of a factor at once, and again when a factor's editing is finished,
// then with the message of a figure `work` refuses (under `title`; none where the window's own
// step of the box tells it). A refused figure leaves no
// amount of earlier figures behind; `work` giving nothing leaves the amount as it stands (a tax
// typed where no percent is set). An amount typed stands until a factor changes; a stored amount
// shown stands (ShowingStored). A window declares each relation once; its amount box carries it
// (findChildren finds every one).
class AmountRelation : public QObject {
    Q_OBJECT
public:
    AmountRelation(QLineEdit* amount, std::vector<QLineEdit*> factors,
        std::function<std::optional<QString>()> work, QString title);
    QLineEdit* Amount() const { return amount_; }
    const std::vector<QLineEdit*>& Factors() const { return factors_; }
    // The amount worked out from the factors as they stand now; refused figures leave it empty
    // and, told, show their message.
    void Follow(bool told = false);

private:
    QLineEdit* amount_;
    std::vector<QLineEdit*> factors_;
    std::function<std::optional<QString>()> work_;
    QString title_;
};
AmountRelation* AmountFollows(QLineEdit* amount, std::vector<QLineEdit*> factors,
    std::function<std::optional<QString>()> work, const QString& title);
// Ends every amount relation of a window; its destructor calls it first. Taking the window apart
// hides it, and the box that had the keys then finishes its editing: no amount may be worked out
// then by code of a window no longer whole.
void EndAmountRelations(QWidget* form);

// The rule each date box declares (DatePicker::Rule): the name its refusals give it and the dates
// it takes. A date inside the open company's year, as the box is checked; outside it `outOfRange`
// (the document's own message, "Date (Bill) Out Of Range...") refuses it.
void DateInYear(DatePicker* box, const QString& name, const QString& outOfRange);
// Every real date.
void AnyDate(DatePicker* box, const QString& name);
// What the window's date boxes (shown, or on a page of its tabs) hold as typed that is no date,
// each box's refusal once: Save, Update and Reports refuse it, as no document can see it.
QStringList TypedDateRefusals(const QWidget* form);
