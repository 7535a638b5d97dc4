#include "common/NumberText.h"

#include "platform/Rounding.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

QString Format(const QString& text, int decimals)
{
    const auto d = Rounding::Decimal::FromText(text);
    return d ? d->ToFixed(decimals, Rounding::Mode::HalfAwayFromZero) : QString();
}

// The number a text starts with; nullopt when it starts with none.
std::optional<Rounding::Decimal> LeadingDecimal(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return std::nullopt;
    return Rounding::Decimal::FromText(text.mid(start, i - start));
}

} // namespace

QString FormatWhole(const QString& text)
{
    return Format(text, 0);
}

QString FormatTwoDecimals(const QString& text)
{
    return Format(text, 2);
}

QString FormatThreeDecimals(const QString& text)
{
    return Format(text, 3);
}

Rounding::Decimal Trimmed(Rounding::Decimal value)
{
    return value.Trimmed();
}

QString FormatAtLeast(const Rounding::Decimal& value, int decimals)
{
    return value.ToAtLeast(decimals);
}

QString FormatUpTo(const Rounding::Decimal& value, int atLeast, int atMost)
{
    return FormatAtLeast(value.RoundedTo(atMost, Rounding::Mode::HalfAwayFromZero), atLeast);
}

QString FormatAtLeast(double value, int decimals)
{
    return FormatAtLeast(Rounding::Decimal::FromDouble(value), decimals);
}

QString FormatAtLeast(const Money& value, int decimals)
{
    return FormatAtLeast(value.ToDecimal(), decimals);
}

QString FigureText(const Value& value, int decimals)
{
    if (value.IsDouble())
        return FormatAtLeast(value.ToDouble(), decimals);
    const auto d = Rounding::Decimal::FromText(value.ToText());
    return d ? FormatAtLeast(*d, decimals) : QString();
}

bool IsNumericText(const QString& text)
{
    return Rounding::Decimal::FromText(text).has_value();
}

bool IsNumericKey(int code)
{
    if (code >= 0 && code <= 26)
        return true;
    return code > 0 && code < 128 && QByteArrayView("0123456789+-.").contains(char(code));
}

bool NumericBoxRefusesKey(const QString& keyText)
{
    if (keyText.isEmpty())
        return false;
    const int code = keyText.at(0).unicode();
    return code != 27 && code != 127 && !IsNumericKey(code);
}

Rounding::Decimal LeadingNumber(const QString& text)
{
    return LeadingDecimal(text).value_or(Rounding::Decimal {});
}

double LeadingReal(const QString& text)
{
    if (!FitsWhole(text))
        throw WholeRangeError();
    return LeadingNumber(text).ToDouble();
}

Money LeadingAmount(const QString& text)
{
    return Money::FromDecimal(LeadingNumber(text));
}

bool FitsAmount(const QString& text)
{
    try {
        LeadingAmount(text);
        return true;
    } catch (const MoneyRangeError&) {
        return false;
    }
}

QString CannotBeNegative(const QString& what)
{
    return what + QStringLiteral(" Cannot Be Negative...");
}

QString NegativeRefusal(const QString& what, const QString& text)
{
    const Rounding::Decimal d = LeadingNumber(text);
    return d.Negative && !d.IsZero() ? CannotBeNegative(what) : QString();
}

SignedFigure::SignedFigure(const QString& text)
{
    const Rounding::Decimal d = LeadingNumber(text);
    negative_ = d.Negative && !d.IsZero();
}

SignedFigure::SignedFigure(Money amount)
    : negative_(amount.IsNegative())
{
}

SignedFigure::SignedFigure(double number)
    : negative_(number < 0)
{
}

QStringList NegativeRefusals(
    std::initializer_list<std::pair<QString, SignedFigure>> figures, const QString& where)
{
    QStringList refused;
    for (const auto& [what, figure] : figures)
        if (figure.Negative())
            refused << CannotBeNegative(what) + where;
    return refused;
}

QString RowNoOf(size_t row)
{
    return QStringLiteral("  Row No. = ") + QString::number(row);
}

WholeRangeError::WholeRangeError()
    : std::overflow_error("whole number out of range")
{
}

QString WholeRangeError::Message() const
{
    return TooManyDigits(QStringLiteral("Number"));
}

int64_t LeadingWhole(const QString& text, Rounding::Mode mode)
{
    if (!FitsWhole(text))
        throw WholeRangeError();
    // 18 nines and a half round to 19 digits: still within int64_t.
    return int64_t(LeadingNumber(text).ScaledTo(0, mode));
}

int64_t CodeNumber(const QString& text)
{
    bool ok = false;
    const qlonglong code = text.trimmed().toLongLong(&ok);
    return ok ? code : 0;
}

bool FitsWhole(const QString& text)
{
    // The digits before the point of the leading number, without its leading zeros.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    while (i < text.size() && text[i] == u'0')
        ++i;
    int digits = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        ++digits;
    return digits <= MaxWholeDigits;
}

QString TooManyDigits(const QString& what)
{
    return what + QStringLiteral(" Cannot Have More Than %1 Digits...").arg(MaxWholeDigits);
}

NumberTextError::NumberTextError(const QString& text)
    : std::invalid_argument("not a number")
    , text_(text.trimmed())
{
}

QString NumberTextError::Message() const
{
    return QStringLiteral("Invalid Number : ") + text_;
}

double StrictReal(const QString& text)
{
    const QString t = text.trimmed();
    // A sign or a point alone is a number being typed, as in an amount box.
    static const QRegularExpression typing(QStringLiteral("^[+-]?\\.?$"));
    if (typing.match(t).hasMatch())
        return 0.0;
    const auto d = Rounding::Decimal::FromText(t);
    if (!d)
        throw NumberTextError(t);
    if (!FitsWhole(t))
        throw WholeRangeError();
    return d->ToDouble();
}

int64_t StrictWhole(const QString& text)
{
    StrictReal(text); // its refusals
    return LeadingWhole(text);
}

QString FigureRefusal(const std::function<void()>& work)
{
    try {
        work();
        return {};
    } catch (const MoneyRangeError& e) {
        return e.Message();
    } catch (const WholeRangeError& e) {
        return e.Message();
    } catch (const NumberTextError& e) {
        return e.Message();
    }
}

QString NumberRefusal(const QString& text)
{
    return FigureRefusal([&] { StrictReal(text); });
}

QString AmountRefusal(const QString& text)
{
    return FigureRefusal([&] { Money::FromTextOrZero(text); });
}

QString PlainNumber(const Rounding::Decimal& number)
{
    QString text = number.ToFixed(std::max(0, -number.Exponent), Rounding::Mode::HalfEven);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}
