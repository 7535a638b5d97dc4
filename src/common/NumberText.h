#pragma once

#include "platform/Money.h"
#include "platform/Rounding.h"
#include "platform/Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <stdexcept>

// Number texts of amount, quantity and count boxes.
//
// A typed number is read in one of three ways, each with its one name here:
// - The number the text starts with, the "numeric value" of most boxes and cells: "12.5 kg" is
//   12.5, "1,000" is 1, "abc" and "" are 0. LeadingNumber; as it is stored, LeadingReal
//   (quantities, rates), LeadingAmount (money) and LeadingWhole (codes, counts).
// - A strict number or an error, where only a number may stand: blank is 0, "12.5 kg" is
//   refused with "Invalid Number : 12.5 kg". StrictReal, NumberRefusal.
// - A code or serial as a box, cell or tag holds it: the whole text (blanks around it aside) as a
//   whole number, or 0, no code: "12x", "1.5", "" and a number too long for a code are 0.
//   CodeNumber.
// - Money typed into an amount box: Money::FromTextOrZero; blank is 0, an amount beyond the
//   books gets the range message and any other text "Invalid Amount : <text>". AmountRefusal.
// None of them wraps a number too large round into another or reads it as 0: it is refused.

// "#0", "#0.00", "#0.000": half away from zero; "" when the text does not read as a number.
QString FormatWhole(const QString& text);
QString FormatTwoDecimals(const QString& text);
QString FormatThreeDecimals(const QString& text);
// The same value without the zeros that end its decimals ("13.100" is 13.1).
Rounding::Decimal Trimmed(Rounding::Decimal value);
// The value with at least `decimals` places and every further digit it has ("18" -> "18.00",
// "13.125" -> "13.125"), so that showing a stored value never rounds it.
QString FormatAtLeast(const Rounding::Decimal& value, int decimals);
// The same of a stored quantity (at 15 significant digits) and of a stored amount: the text a box
// or cell shows reads back as the figure stored.
QString FormatAtLeast(double value, int decimals);
QString FormatAtLeast(const Money& value, int decimals);
// A stored figure handed on into a box or a cell (a list's row, a query's answer, another line's
// cell) as the box or cell shows it: at least `decimals` places and every further digit it has,
// so that what it lands in holds the figure stored; "" for none (NULL, or a text that is no
// number). A money column's whole ten-thousandths are no figure of this kind: FormatAtLeast(Money).
QString FigureText(const Value& value, int decimals);
// A rate keeps the places the user typed, up to this many, in its box, line, table and print.
constexpr int RatePlaces = 3;
// An amount is kept in ten-thousandths of a rupee: a figure typed over its working-out keeps its
// places up to this many, and no more, so that it is stored as it stands.
constexpr int AmountPlaces = 4;
// The value rounded to `atMost` places (half away from zero) and shown with at least `atLeast`:
// a rate of 0.875 shown "0.875", 12.5 "12.50", 0.8756 "0.876".
QString FormatUpTo(const Rounding::Decimal& value, int atLeast, int atMost);
// Reads as a number: digits with an optional sign, one decimal point and blanks around.
bool IsNumericText(const QString& text);
// The key filter of numeric boxes: control keys (codes up to 26) and "0123456789+-.".
bool IsNumericKey(int code);
// Whether a numeric box swallows a key, by the key's text: a character IsNumericKey refuses.
// What types nothing passes: keys without a character (arrows), Delete, and Esc, which is the
// window's way out from every box.
bool NumericBoxRefusesKey(const QString& keyText);
// The number a cell or box text starts with, as it is stored: blanks skipped, an optional sign,
// digits with one decimal point; 0 when the text does not start with a number ("12.5 kg" is 12.5).
Rounding::Decimal LeadingNumber(const QString& text);
// The leading number as a quantity or rate column stores it; one with more than MaxWholeDigits
// digits before the point throws WholeRangeError.
double LeadingReal(const QString& text);
// The shortest text of a number, without the zeros after the point that add nothing: "10",
// "2.5", "7.0929".
QString PlainNumber(const Rounding::Decimal& number);

// Numbers of the documents' cells and boxes as they are stored. Neither an amount nor a whole
// number is ever wrapped round into another or read as 0 because it is too large: it is refused.

// An amount as the text starts with it (LeadingNumber), to four decimals half to even; one the
// books cannot hold throws MoneyRangeError.
Money LeadingAmount(const QString& text);
bool FitsAmount(const QString& text);

// A whole number longer than this (codes, paltis, trip numbers) would be stored as another.
constexpr int MaxWholeDigits = 18;
class WholeRangeError : public std::overflow_error {
public:
    WholeRangeError();
    QString Message() const; // "Number Cannot Have More Than 18 Digits..."
};
// The whole number the text starts with, half away from zero (or as `mode` says); one of more
// than MaxWholeDigits digits throws WholeRangeError.
int64_t LeadingWhole(const QString& text, Rounding::Mode mode = Rounding::Mode::HalfAwayFromZero);
bool FitsWhole(const QString& text);
// The code or serial a text holds: the whole text, blanks around it aside, as a whole number;
// 0 (no code) when it is anything else ("12x", "1.5", "", more digits than a code holds).
int64_t CodeNumber(const QString& text);
// "<what> Cannot Have More Than 18 Digits...", the rules' message for a whole number too long.
QString TooManyDigits(const QString& what);

// A count of pieces or metres or a quantity is never below 0, whatever road its text came by:
// "<what> Cannot Be Negative..." when the number the text starts with is below 0, else "".
// Amounts that may be negative (adjustments, opening balances) keep their sign.
QString NegativeRefusal(const QString& what, const QString& text);
QString CannotBeNegative(const QString& what);

// A figure a document's rule reads for its sign: a box's or cell's text (the number it starts
// with), an amount, or a stored quantity or rate.
class SignedFigure {
public:
    SignedFigure(const QString& text);
    SignedFigure(Money amount);
    SignedFigure(double number);
    bool Negative() const { return negative_; }

private:
    bool negative_ = false;
};
// The documents' one rule for figures that mean nothing below 0 (counts, quantities, rates,
// settlements, advances, bill amounts, receipts against a bill), whatever road they came by:
// "<what> Cannot Be Negative..." for each one below 0, in their order, each followed by `where`
// (a line's "  Row No. = n"). A figure whose sign has a meaning (a journal's side, an opening
// balance on the credit side, a signed add/less amount) is never handed to it.
QStringList NegativeRefusals(
    std::initializer_list<std::pair<QString, SignedFigure>> figures, const QString& where = {});
// "  Row No. = n", the place the line rules name.
QString RowNoOf(size_t row);

// A text that is no number where only a number may stand.
class NumberTextError : public std::invalid_argument {
public:
    explicit NumberTextError(const QString& text);
    QString Message() const; // "Invalid Number : <text>"

private:
    QString text_;
};
// A strict number as a quantity or rate column stores it: blank (or only a sign or point being
// typed) is 0, a plain number is itself; any other text throws NumberTextError, and one with more
// than MaxWholeDigits digits before the point WholeRangeError.
double StrictReal(const QString& text);
// The same read as a whole number, half away from zero.
int64_t StrictWhole(const QString& text);
// The message a rule shows for a box StrictReal refuses; empty when it reads the box.
QString NumberRefusal(const QString& text);
// The message a rule shows for an amount box Money::FromTextOrZero refuses; empty when it reads it.
QString AmountRefusal(const QString& text);
// The message of the figure refusal (range or text) that `work` throws; empty when it throws none.
QString FigureRefusal(const std::function<void()>& work);
