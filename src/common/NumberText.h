#pragma once

#include "platform/Rounding.h"

#include <QString>

// Number texts of amount, quantity and count boxes.

// "#0", "#0.00", "#0.000": half away from zero; "" when the text does not read as a number.
QString FormatWhole(const QString& text);
QString FormatTwoDecimals(const QString& text);
QString FormatThreeDecimals(const QString& text);
// Reads as a number: digits with an optional sign, one decimal point and blanks around.
bool IsNumericText(const QString& text);
// The key filter of numeric boxes: control keys (codes up to 26) and "0123456789+-.".
bool IsNumericKey(int code);
// The number a cell or box text starts with, as it is stored: blanks skipped, an optional sign,
// digits with one decimal point; 0 when the text does not start with a number ("12.5 kg" is 12.5).
Rounding::Decimal LeadingNumber(const QString& text);
// The shortest text of a number, without the zeros after the point that add nothing: "10",
// "2.5", "7.0929".
QString PlainNumber(const Rounding::Decimal& number);
