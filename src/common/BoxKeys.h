#pragma once

#include <QString>
#include <functional>

class QLineEdit;

// The key rule of every amount, rate and quantity box: a key that would make the text anything
// but a number being typed (a letter, a second point, a sign after the first character) is
// refused as it is typed, and so is a paste of such a text; the text is never emptied for it.
// Without `sign` a figure below 0 is refused when the box is left, never at a key (a message at
// the minus would take the keys typed after it): NegativeBoxRefusal is shown, the text stays
// for correcting and the focus goes back into the box. A button clicked or pressed by its key
// is left to act on it: Save and Update refuse it by their rules (HeldNegativeRefusal).
// A box that keeps `places` decimal places (its figure's form, -1 for as many as typed) refuses a
// key or a paste that would make more, with the key's signal; a stored figure shown with more
// keeps them, and none is added to it.
void MakeAmountKeys(QLineEdit* box, bool sign, int places = -1);
// A figure's text going from `before` to `after` takes a decimal place beyond the `places` a box
// keeps (-1: every place is kept), and beyond those it held already; a box keeping none takes no
// decimal point.
bool AddsAPlaceBeyond(const QString& before, const QString& after, int places);
// "<caption> Cannot Be Negative...", the box named by its caption (its accessible name, which
// AddField gives it, else the label it is the buddy of), or "Negative Value Not Allowed..." for a
// box without one.
QString NegativeBoxRefusal(const QLineEdit* box);
// A box made with the amount key rule, and whether it keeps a figure's sign (made with `sign`).
bool IsAmountBox(const QLineEdit* box);
// The decimal places an amount box keeps; -1 for one that keeps every place typed (and any other
// box).
int PlacesKept(const QLineEdit* box);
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
// A rate box: as MakeNumericBox, a figure below 0 refused, and leaving the box keeps the places
// typed up to RatePlaces, shown with at least `decimals`.
void MakeRateBox(QLineEdit* box, int decimals);
// Amount boxes of the older documents: the amount key rule (which refuses every key
// NumericBoxRefusesKey refuses), a figure below 0 refused when left unless `sign` keeps it, a zero
// or blank is emptied for typing when the box takes the focus, and on leaving the text is
// formatted "#0.00", or "#0" with `whole` (empty when it is not a number); a figure not typed over
// keeps its further digits, as above.
void MakeKeyFilteredBox(QLineEdit* box, bool whole = false);
// The same with 0, 2 or 3 places ("#0.000" for a quantity).
void MakeKeyFilteredBox(QLineEdit* box, int decimals, bool sign = false);
// The same for a rate: "#0.00" with the places typed up to RatePlaces.
void MakeKeyFilteredRateBox(QLineEdit* box);
// A box of whole numbers that reads its text when it is left (other keys stay as typed for that
// check): the decimal point is refused at its key, with the key's signal, and so are the digits
// typed on after it (RefuseDigitsAfterRefusedPoint).
void RefuseDecimalPoint(QLineEdit* box);
// The digits typed on after a decimal point the box refused, while `whole` says it keeps whole
// numbers, are refused too, each with the key's signal, until another key, a click or leaving:
// "12.5" leaves "12" and "0.8" leaves "0", never 125 or 8. Every amount box keeping no place has
// it (MakeAmountKeys); a box over grid cells asks its column. Once per box.
void RefuseDigitsAfterRefusedPoint(QLineEdit* box, std::function<bool()> whole);
// Letters typed into the box turn into capitals.
void MakeUpperCaseBox(QLineEdit* box);
