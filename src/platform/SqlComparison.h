#pragma once

#include "platform/Value.h"

#include <QString>
#include <optional>

// How SQLite compares two values, for code that must select in memory the rows a statement
// would select: a column's type affinity turns a number into a text or a text into a number
// before the comparison, a number is below every text, and texts compare as COLLATE NOCASE
// does (case folded in ASCII only, then by code point).
namespace SqlComparison {

// The affinity of a column, from its declared type (Blob for a column declared without one); None
// for an expression or a bound value.
enum class Affinity { None, Blob, Text, Numeric, Integer, Real };
Affinity FromDeclType(const QString& declType);
bool IsNumeric(Affinity a);

// A text as a column of numeric affinity stores it: a whole number that fits 64 bits, another
// number as a real; nullopt when the text is no number (blanks around it are allowed).
std::optional<Value> AsNumber(const QString& text);
// A real as a column of text affinity stores it ("3.0", "1.0e+20").
QString RealText(double value);

// Texts as COLLATE NOCASE orders them.
int NoCase(const QString& a, const QString& b);
// Values as stored, without affinity: NULL, then numbers (whole and real exactly), then texts
// (COLLATE NOCASE), then bytes.
int Compare(const Value& a, const Value& b);
// Two operands of a comparison, each with its affinity, as SQLite converts and compares them.
int Compare(const Value& a, Affinity affinityA, const Value& b, Affinity affinityB);

} // namespace SqlComparison
