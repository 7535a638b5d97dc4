#pragma once

#include "platform/Money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <variant>

// One value of a database row: NULL, whole number, real, text or bytes.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) { }
    Value(int v)
        : v_(int64_t(v))
    {
    }
    Value(int64_t v)
        : v_(v)
    {
    }
    Value(long long v)
        : v_(int64_t(v))
    {
    } // qint64
    Value(double v)
        : v_(v)
    {
    }
    Value(bool v)
        : v_(int64_t(v ? 1 : 0))
    {
    }
    Value(const QString& v)
        : v_(v)
    {
    }
    Value(const char* v)
        : v_(QString::fromUtf8(v))
    {
    }
    Value(const QByteArray& v)
        : v_(v)
    {
    }
    // Money is stored as whole ten-thousandths.
    Value(Money m)
        : v_(m.Units())
    {
    }
    // Dates are stored as ISO text; an invalid (empty) date is NULL.
    Value(const QDate& d);
    Value(const QDateTime& dt);

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsInt() const { return std::holds_alternative<int64_t>(v_); }
    bool IsDouble() const { return std::holds_alternative<double>(v_); }
    bool IsText() const { return std::holds_alternative<QString>(v_); }
    bool IsBlob() const { return std::holds_alternative<QByteArray>(v_); }

    // Conversions never throw: NULL gives "", 0, 0.0, Money(0), an invalid date.
    QString ToText() const;
    // ToText, the text of a text value moved out rather than shared (the value is left empty):
    // for a value read once and handed on, so that no other thread's count of the text is touched.
    QString TakeText();
    int64_t ToInt() const;
    double ToDouble() const;
    // For money columns (whole ten-thousandths).
    Money ToMoney() const;
    // ISO "YYYY-MM-DD" (with or without a time part).
    QDate ToDate() const;
    QDateTime ToDateTime() const;
    QByteArray ToBlob() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

    const auto& Variant() const { return v_; }

private:
    std::variant<std::monostate, int64_t, double, QString, QByteArray> v_;
};
