#include "platform/Value.h"

#include <cmath>

namespace {

// A stored real as a whole number: beyond the 64-bit range it stays at the end of the range
// (llround's result there is unspecified), and a NaN is 0.
int64_t WholeOfReal(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= 9223372036854775807.0)
        return INT64_MAX;
    if (d <= -9223372036854775808.0)
        return INT64_MIN;
    return int64_t(std::llround(d));
}

} // namespace

Value::Value(const QDate& d)
{
    if (d.isValid())
        v_ = d.toString(Qt::ISODate);
}

Value::Value(const QDateTime& dt)
{
    if (dt.isValid())
        v_ = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Value::TakeText()
{
    if (auto s = std::get_if<QString>(&v_))
        return std::move(*s);
    return ToText();
}

QString Value::ToText() const
{
    if (auto i = std::get_if<int64_t>(&v_))
        return QString::number(*i);
    if (auto d = std::get_if<double>(&v_))
        return QString::number(*d, 'g', 15);
    if (auto s = std::get_if<QString>(&v_))
        return *s;
    if (auto b = std::get_if<QByteArray>(&v_))
        return QString::fromUtf8(*b);
    return {};
}

int64_t Value::ToInt() const
{
    if (auto i = std::get_if<int64_t>(&v_))
        return *i;
    if (auto d = std::get_if<double>(&v_))
        return WholeOfReal(*d);
    if (auto s = std::get_if<QString>(&v_)) {
        bool ok = false;
        const qlonglong n = s->trimmed().toLongLong(&ok);
        if (ok)
            return n;
        const double d = s->trimmed().toDouble(&ok);
        return ok ? WholeOfReal(d) : 0;
    }
    return 0;
}

double Value::ToDouble() const
{
    if (auto i = std::get_if<int64_t>(&v_))
        return double(*i);
    if (auto d = std::get_if<double>(&v_))
        return *d;
    if (auto s = std::get_if<QString>(&v_))
        return s->trimmed().toDouble();
    return 0.0;
}

Money Value::ToMoney() const
{
    if (auto i = std::get_if<int64_t>(&v_))
        return Money::FromUnits(*i);
    // A real in a money column holds units too; round it to the nearest unit.
    if (auto d = std::get_if<double>(&v_))
        return Money::FromUnits(WholeOfReal(*d));
    // Reading a stored value never fails: a text that is no amount reads as 0.
    if (auto s = std::get_if<QString>(&v_))
        return Money::FromText(*s).value_or(Money());
    return {};
}

QDate Value::ToDate() const
{
    if (auto s = std::get_if<QString>(&v_))
        return QDate::fromString(s->left(10), Qt::ISODate);
    return {};
}

QDateTime Value::ToDateTime() const
{
    if (auto s = std::get_if<QString>(&v_)) {
        if (s->size() <= 10)
            return QDateTime(QDate::fromString(*s, Qt::ISODate), QTime(0, 0));
        return QDateTime::fromString(s->left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return {};
}

QByteArray Value::ToBlob() const
{
    if (auto b = std::get_if<QByteArray>(&v_))
        return *b;
    return ToText().toUtf8();
}
