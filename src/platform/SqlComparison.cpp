/*
 * Compares two values in memory without asking the database. The Compare that takes affinities
 * picks one conversion for the pair, passes both operands through Numeric or Textual, and hands
 * the results to the plain Compare, which ranks them by storage class and looks at contents only
 * when the classes match. Nothing here keeps state, and operands are converted into new values,
 * never changed.
 */
#include "platform/SqlComparison.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>

namespace SqlComparison {

namespace {

bool SqliteSpace(QChar c)
{
    // The range covers tab, line feed, vertical tab, form feed and carriage return. A Unicode
    // blank such as U+00A0 does not count, as it would with QChar::isSpace.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool AsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A whole number against a real, exactly (converting either way could round).
int CompareWholeReal(int64_t i, double r)
{
    // A NaN ranks below every whole number and must not reach the cast below, which is undefined
    // for it.
    if (std::isnan(r))
        return 1;
    // The limits differ because -2^63 fits int64_t and 2^63 does not; past both checks the cast
    // cannot overflow.
    if (r < -9223372036854775808.0)
        return 1;
    if (r >= 9223372036854775808.0)
        return -1;
    const double whole = std::trunc(r);
    const auto t = int64_t(whole);
    if (i != t)
        return i < t ? -1 : 1;
    // Whole parts are equal here, so the fraction decides: 3 against 3.5 gives -1, -3 against -3.5
    // gives 1.
    const double fraction = r - whole;
    return fraction > 0 ? -1 : (fraction < 0 ? 1 : 0);
}

int Sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// UTF-16 units in the order of the code points they encode.
char32_t CodeOrder(char16_t u)
{
    // Surrogates encode code points above U+FFFF, so they must sort after E000-FFFF: that range
    // moves down to D800-F7FF and surrogates move up to F800-FFFF.
    if (u >= 0xE000)
        return char32_t(u) - 0x800;
    if (u >= 0xD800)
        return char32_t(u) + 0x2000;
    return u;
}

char16_t FoldAscii(char16_t u)
{
    return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
}

Value Numeric(const Value& v)
{
    // A text that is no number stays a text, and so still ranks above every number.
    if (v.IsText())
        if (const auto n = AsNumber(v.ToText()))
            return *n;
    return v;
}

Value Textual(const Value& v)
{
    if (v.IsInt())
        return Value(QString::number(v.ToInt()));
    if (v.IsDouble())
        return Value(RealText(v.ToDouble()));
    return v;
}

int ClassOf(const Value& v)
{
    if (v.IsNull())
        return 0;
    if (v.IsInt() || v.IsDouble())
        return 1;
    return v.IsText() ? 2 : 3;
}

} // namespace

Affinity FromDeclType(const QString& declType)
{
    // The first match wins, so the order of the tests matters: "FLOATING POINT" is Integer because
    // of the INT in POINT. "DECIMAL(10,2)" matches nothing and ends as Numeric.
    const QString t = declType.toUpper();
    if (t.contains(QStringLiteral("INT")))
        return Affinity::Integer;
    if (t.contains(QStringLiteral("CHAR")) || t.contains(QStringLiteral("CLOB"))
        || t.contains(QStringLiteral("TEXT")))
        return Affinity::Text;
    if (t.trimmed().isEmpty() || t.contains(QStringLiteral("BLOB")))
        return Affinity::Blob;
    if (t.contains(QStringLiteral("REAL")) || t.contains(QStringLiteral("FLOA"))
        || t.contains(QStringLiteral("DOUB")))
        return Affinity::Real;
    return Affinity::Numeric;
}

bool IsNumeric(Affinity a)
{
    return a == Affinity::Numeric || a == Affinity::Integer || a == Affinity::Real;
}

std::optional<Value> AsNumber(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && SqliteSpace(text[begin]))
        ++begin;
    while (end > begin && SqliteSpace(text[end - 1]))
        --end;
    qsizetype i = begin;
    if (i < end && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    int digits = 0;
    while (i < end && AsciiDigit(text[i]))
        ++i, ++digits;
    bool whole = true;
    if (i < end && text[i] == u'.') {
        whole = false;
        ++i;
        while (i < end && AsciiDigit(text[i]))
            ++i, ++digits;
    }
    // "5." and ".5" pass, while "-", "." and "e5" have no digit before the exponent and fail.
    if (digits == 0)
        return std::nullopt;
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        whole = false;
        ++i;
        if (i < end && (text[i] == u'-' || text[i] == u'+'))
            ++i;
        int exponentDigits = 0;
        while (i < end && AsciiDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;
    // The scan let only ASCII through, so the Latin-1 copy loses nothing.
    const QByteArray number = text.mid(begin, end - begin).toLatin1();
    if (whole) {
        bool ok = false;
        // A whole number too long for 64 bits clears ok and falls through to be read as a real.
        const qlonglong n = number.toLongLong(&ok);
        if (ok)
            return Value(int64_t(n));
    }
    return Value(std::strtod(number.constData(), nullptr));
}

QString RealText(double value)
{
    char* text = sqlite3_mprintf("%!.15g", value);
    const QString out = QString::fromUtf8(text);
    // The buffer is SQLite's own and must go back through sqlite3_free, after fromUtf8 has copied
    // it.
    sqlite3_free(text);
    return out;
}

int NoCase(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Folding to lower case decides where the signs between "Z" and "a" fall: "_" (5F) sorts
        // before "Z", which is compared as "z" (7A).
        const char16_t x = FoldAscii(a[i].unicode());
        const char16_t y = FoldAscii(b[i].unicode());
        if (x != y)
            return CodeOrder(x) < CodeOrder(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int Compare(const Value& a, const Value& b)
{
    const int ca = ClassOf(a);
    const int cb = ClassOf(b);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    switch (ca) {
    case 0:
        return 0;
    case 1:
        if (a.IsInt() && b.IsInt())
            return a.ToInt() < b.ToInt() ? -1 : (a.ToInt() > b.ToInt() ? 1 : 0);
        if (a.IsInt())
            return CompareWholeReal(a.ToInt(), b.ToDouble());
        // The operands are swapped for the call, so its sign is turned back.
        if (b.IsInt())
            return -CompareWholeReal(b.ToInt(), a.ToDouble());
        return a.ToDouble() < b.ToDouble() ? -1 : (a.ToDouble() > b.ToDouble() ? 1 : 0);
    case 2:
        return NoCase(a.ToText(), b.ToText());
    default:
        return Sign(a.ToBlob().compare(b.ToBlob()));
    }
}

int Compare(const Value& a, Affinity affinityA, const Value& b, Affinity affinityB)
{
    // Two columns: numeric when either is, else neither converted. One column: its affinity.
    Affinity applied = affinityA == Affinity::None ? affinityB : affinityA;
    // Blob means "convert nothing" here, as it fails both tests below. A text column's "10"
    // against an integer column's 9 is compared as numbers and gives 1.
    if (affinityA != Affinity::None && affinityB != Affinity::None)
        applied = IsNumeric(affinityA) || IsNumeric(affinityB) ? Affinity::Numeric : Affinity::Blob;
    if (IsNumeric(applied))
        return Compare(Numeric(a), Numeric(b));
    if (applied == Affinity::Text)
        return Compare(Textual(a), Textual(b));
    return Compare(a, b);
}

} // namespace SqlComparison
