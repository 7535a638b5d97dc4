#pragma once

#include "platform/Money.h"
#include "platform/Value.h"

#include <QDate>
#include <QString>
#include <variant>

// How a data column's values are read: money columns hold whole ten-thousandths, date columns
// ISO text; everything else is taken as it is stored.
enum class ColumnKind { Plain, Money, Date };

// One value inside a report: a row's field, a formula's text or a computed result. Money stays
// exact and dates stay dates, so sums, comparisons and formats are right.
class ReportValue {
public:
    enum class Kind { Null, Bool, Int, Double, Money, Text, Date };

    ReportValue() = default;
    ReportValue(bool v)
        : v_(v)
    {
    }
    ReportValue(int v)
        : v_(int64_t(v))
    {
    }
    ReportValue(int64_t v)
        : v_(v)
    {
    }
    ReportValue(double v)
        : v_(v)
    {
    }
    ReportValue(Money v)
        : v_(v)
    {
    }
    ReportValue(const QString& v)
        : v_(v)
    {
    }
    ReportValue(const char* v)
        : v_(QString::fromUtf8(v))
    {
    }
    ReportValue(const QDate& v);

    // A stored value read as its column's kind.
    static ReportValue FromDb(const Value& v, ColumnKind kind);
    // The same, a text moved out of the value (which is left empty) rather than shared.
    static ReportValue FromDb(Value&& v, ColumnKind kind);

    Kind Type() const { return Kind(v_.index()); }
    bool IsNull() const { return v_.index() == 0; }
    bool IsNumeric() const;
    bool IsText() const { return Type() == Kind::Text; }

    bool ToBool() const;
    double ToDouble() const;
    int64_t ToInt() const;
    // Numbers as exact money (a real is taken at its decimal form).
    Money ToMoney() const;
    QDate ToDate() const;
    // The plain text of the value: money "#0.00", dates in the short date format, reals at 15
    // significant digits.
    QString ToText() const;
    // The value as a database value (money as ten-thousandths, dates as ISO text).
    Value ToDb() const;

    const auto& Variant() const { return v_; }

private:
    std::variant<std::monostate, bool, int64_t, double, Money, QString, QDate> v_;
};

// Ordering used by sorting, grouping and comparisons: NULL first, numbers by value (money
// exactly), dates by date, texts without regard to case as COLLATE NOCASE has it (ASCII letters
// only). A text beside money is read as an amount (MoneyRangeError when it is none); other mixed
// kinds compare as texts.
int CompareValues(const ReportValue& a, const ReportValue& b);

// A field format: "#0", "#0.00", "#0.000", "#,##0.00" (with grouping), "shortdate", or a date
// pattern such as "dd/MM/yyyy" or "MMMM".
struct ReportFormat {
    enum class Kind { None, Number, ShortDate, DatePattern };
    Kind Type = Kind::None;
    int Decimals = 0;
    // "#0.00#": the places after the "0"s are shown only when the figure has them (a rate's
    // third place); trailing zeros go down to MinDecimals.
    int MinDecimals = 0;
    bool Grouping = false;
    QString Pattern;
    bool BlankZero = false;

    // Throws ReportError for a format it does not know, and for one of more decimals than
    // MaxDecimals (whose figures would no longer be the value's).
    static ReportFormat Parse(const QString& text);
    static constexpr int MaxDecimals = 10;
    QString Apply(const ReportValue& value) const;
};

// Errors of report files, formulas and runs; the message is for the user's box.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// A report's pages that cannot be read back from their temporary file: the report is lost to
// every later page, print and export, and its preview goes.
class ReportUnreadable : public ReportError {
public:
    using ReportError::ReportError;
};

// Whole-number and money arithmetic of reports: a result beyond what its type holds is refused
// with a ReportError instead of wrapping round.
namespace ReportMath {
int64_t Add(int64_t a, int64_t b);
int64_t Sub(int64_t a, int64_t b);
int64_t Mul(int64_t a, int64_t b);
int64_t Neg(int64_t a);
// Runs money arithmetic, turning a MoneyRangeError into the report's error.
template <class F> auto Checked(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const MoneyRangeError& e) {
        throw ReportError(e.Message());
    }
}
} // namespace ReportMath
