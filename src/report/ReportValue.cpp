/*
 * Converts database values into report values, turns them from one kind into another, orders them
 * and prints them by a format text. FromDb chooses the kind held in the variant v_, and the
 * conversions then switch on Type() to read it. CompareValues and ReportFormat::Apply are built on
 * those conversions, so a change to ToMoney or ToDate also changes ordering and printed output.
 * ReportFormat::Parse must run first to give the settings Apply works from. The last dates and
 * formats read are remembered per thread, so that state needs no lock. The ReportMath functions do
 * whole-number arithmetic that ends in a ReportError when the result does not fit.
 */
#include "report/ReportValue.h"

#include "platform/Formats.h"
#include "platform/Rounding.h"
#include "platform/SqlComparison.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

ReportValue::ReportValue(const QDate& v)
{
    // An invalid date is not stored: v_ keeps its default, so a value of kind Date built here
    // holds a real date.
    if (v.isValid())
        v_ = v;
}

// The column's kind decides first and the stored type second: a date column whose content gives no
// valid date falls through to the integer, real and text cases below, so the content is kept
// rather than lost.
ReportValue ReportValue::FromDb(const Value& v, ColumnKind kind)
{
    if (v.IsNull())
        return {};
    switch (kind) {
    case ColumnKind::Money:
        return v.ToMoney();
    case ColumnKind::Date: {
        // A long listing's lines share the text of their date with the lines before it: the
        // date is read from it once. The text is held, so that the same place means the same text.
        thread_local QString lastText;
        thread_local QDate lastDate;
        const QString* text = std::get_if<QString>(&v.Variant());
        if (text && !text->isNull() && text->constData() == lastText.constData()
            && text->size() == lastText.size()) {
            // A text that gave no date is remembered too: its invalid lastDate leads to the same
            // fallback without another parse.
            if (lastDate.isValid())
                return lastDate;
            break;
        }
        const QDate d = v.ToDate();
        // Text and date must change together, since the test above trusts lastDate to belong to
        // lastText. Values that are not texts leave the pair alone.
        if (text) {
            lastText = *text;
            lastDate = d;
        }
        if (d.isValid())
            return d;
        break;
    }
    case ColumnKind::Plain:
        break;
    }
    if (v.IsInt())
        return v.ToInt();
    if (v.IsDouble())
        return v.ToDouble();
    return v.ToText();
}

ReportValue ReportValue::FromDb(Value&& v, ColumnKind kind)
{
    // Only a text in a plain column can be taken out of v as it stands; a money or date column
    // still has to interpret it, which the other overload does.
    if (kind == ColumnKind::Plain && v.IsText())
        return v.TakeText();
    return FromDb(static_cast<const Value&>(v), kind);
}

bool ReportValue::IsNumeric() const
{
    // Bool counts as a number, so CompareValues finds True equal to 1. A text does not, even when
    // it holds digits.
    const Kind k = Type();
    return k == Kind::Int || k == Kind::Double || k == Kind::Money || k == Kind::Bool;
}

bool ReportValue::ToBool() const
{
    switch (Type()) {
    case Kind::Null:
        return false;
    case Kind::Bool:
        return std::get<bool>(v_);
    case Kind::Int:
        return std::get<int64_t>(v_) != 0;
    case Kind::Double:
        return std::get<double>(v_) != 0.0;
    case Kind::Money:
        return !std::get<Money>(v_).IsZero();
    case Kind::Text: {
        const QString t = std::get<QString>(v_).trimmed();
        // After trimming, an empty text, "0" and "false" in any case are false; every other text
        // is true, "0.00" and "no" included.
        return !t.isEmpty() && t.compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0 && t != u'0';
    }
    case Kind::Date:
        return true;
    }
    return false;
}

double ReportValue::ToDouble() const
{
    switch (Type()) {
    case Kind::Bool:
        return std::get<bool>(v_) ? 1.0 : 0.0;
    case Kind::Int:
        return double(std::get<int64_t>(v_));
    case Kind::Double:
        return std::get<double>(v_);
    case Kind::Money:
        return std::get<Money>(v_).ToDouble();
    case Kind::Text:
        return std::get<QString>(v_).trimmed().toDouble();
    default:
        return 0.0;
    }
}

int64_t ReportValue::ToInt() const
{
    switch (Type()) {
    case Kind::Bool:
        return std::get<bool>(v_) ? 1 : 0;
    case Kind::Int:
        return std::get<int64_t>(v_);
    case Kind::Text: {
        bool ok = false;
        const qlonglong n = std::get<QString>(v_).trimmed().toLongLong(&ok);
        return ok ? n : int64_t(std::llround(ToDouble()));
    }
    default:
        return int64_t(std::llround(ToDouble()));
    }
}

Money ReportValue::ToMoney() const
{
    switch (Type()) {
    case Kind::Bool:
        return Money::Rupees(std::get<bool>(v_) ? 1 : 0);
    case Kind::Int:
        return Money::Rupees(std::get<int64_t>(v_));
    case Kind::Double:
        return Money::FromDouble(std::get<double>(v_));
    case Kind::Money:
        return std::get<Money>(v_);
    case Kind::Text:
        return Money::FromTextOrZero(std::get<QString>(v_));
    default:
        return {};
    }
}

QDate ReportValue::ToDate() const
{
    // Numbers are never taken for dates: kinds other than Date and Text give an invalid date,
    // which callers must test for.
    if (Type() == Kind::Date)
        return std::get<QDate>(v_);
    if (Type() == Kind::Text)
        return Formats::ParseShortDate(std::get<QString>(v_));
    return {};
}

QString ReportValue::ToText() const
{
    switch (Type()) {
    case Kind::Null:
        return {};
    case Kind::Bool:
        return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Int:
        return QString::number(std::get<int64_t>(v_));
    case Kind::Double:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3. From 1e+15 on,
        // the exponent form appears.
        return QString::number(std::get<double>(v_), 'g', 15);
    case Kind::Money:
        return std::get<Money>(v_).Format(2);
    case Kind::Text:
        return std::get<QString>(v_);
    case Kind::Date:
        return Formats::FormatShortDate(std::get<QDate>(v_));
    }
    return {};
}

Value ReportValue::ToDb() const
{
    switch (Type()) {
    case Kind::Null:
        return {};
    case Kind::Bool:
        return Value(std::get<bool>(v_));
    case Kind::Int:
        return Value(std::get<int64_t>(v_));
    case Kind::Double:
        return Value(std::get<double>(v_));
    case Kind::Money:
        return Value(std::get<Money>(v_));
    case Kind::Text:
        return Value(std::get<QString>(v_));
    case Kind::Date:
        return Value(std::get<QDate>(v_));
    }
    return {};
}

// Answers -1, 0 or 1 for ordinary values, trying the rules from the most specific pair of kinds to
// the most general; moving one changes how mixed kinds sort.
int CompareValues(const ReportValue& a, const ReportValue& b)
{
    using K = ReportValue::Kind;
    const K ka = a.Type();
    const K kb = b.Type();
    // Null sorts before every other value and equals another null: null beside 5 gives 0 - 1 = -1.
    if (ka == K::Null || kb == K::Null)
        return (ka == K::Null ? 0 : 1) - (kb == K::Null ? 0 : 1);
    // A text beside an amount is read as an amount, as the compiled selection binds it; one
    // that is not a number is refused (MoneyRangeError), never compared as 0 or as a text.
    if ((ka == K::Money && kb == K::Text) || (ka == K::Text && kb == K::Money)) {
        const Money x = a.ToMoney();
        const Money y = b.ToMoney();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.IsNumeric() && b.IsNumeric()) {
        // A number beyond the range of amounts is compared as a real, not turned into money.
        auto fitsMoney = [](const ReportValue& v) {
            constexpr int64_t limit = Money::MaxUnits / Money::Scale;
            if (v.Type() == K::Int)
                return v.ToInt() >= -limit && v.ToInt() <= limit;
            return v.Type() != K::Double || std::fabs(v.ToDouble()) <= double(limit);
        };
        // When one side does not fit, an Int beyond the limit goes on to the whole-number
        // comparison and a Double to the real one.
        if ((ka == K::Money || kb == K::Money) && fitsMoney(a) && fitsMoney(b)) {
            const Money x = a.ToMoney();
            const Money y = b.ToMoney();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        // Whole numbers stay whole here: as doubles, 9007199254740993 and 9007199254740992 would
        // come out equal.
        if (ka != K::Double && kb != K::Double) {
            const int64_t x = a.ToInt();
            const int64_t y = b.ToInt();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        const double x = a.ToDouble();
        const double y = b.ToDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // A date beside a text compares as dates only if the text parses as one; otherwise both sides
    // are compared as texts at the end.
    if (ka == K::Date || kb == K::Date) {
        const QDate x = a.ToDate();
        const QDate y = b.ToDate();
        if (x.isValid() && y.isValid())
            return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (ka == K::Text && kb == K::Text) {
        const QString& x = std::get<QString>(a.Variant());
        const QString& y = std::get<QString>(b.Variant());
        // Rows read together share a repeated text, so group keys mostly meet themselves.
        if (x.constData() == y.constData() && x.size() == y.size())
            return 0;
        return SqlComparison::NoCase(x, y);
    }
    // Remaining mixed pairs meet as printed texts: Int 12 beside Text "12.0" is "12" against
    // "12.0", not two equal numbers.
    return SqlComparison::NoCase(a.ToText(), b.ToText());
}

namespace {
ReportFormat ParseFormatText(const QString& text)
{
    ReportFormat f;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return f;
    if (t.compare(QStringLiteral("shortdate"), Qt::CaseInsensitive) == 0
        || t.compare(QStringLiteral("short date"), Qt::CaseInsensitive) == 0) {
        f.Type = ReportFormat::Kind::ShortDate;
        return f;
    }
    static const QRegularExpression number(QStringLiteral("^[#0,]*(\\.[#0]*)?$"));
    // The pattern also matches a lone "," or ".", so at least one digit place is required.
    if (number.match(t).hasMatch() && (t.contains(u'#') || t.contains(u'0'))) {
        f.Type = ReportFormat::Kind::Number;
        const int dot = int(t.indexOf(u'.'));
        f.Decimals = dot < 0 ? 0 : int(t.size()) - dot - 1;
        f.MinDecimals = f.Decimals;
        if (dot >= 0) {
            const QString places = t.mid(dot + 1);
            // Every place from the first # on is optional. For "#,##0.0#" the dot is at 5 of 8
            // characters, so Decimals is 2; the places are "0#", optional is 2 - 1 = 1 and
            // MinDecimals is 1. Without a # the index is -1 and this count means nothing, hence
            // the test that follows.
            const int optional = int(places.size() - places.indexOf(u'#'));
            if (places.contains(u'#'))
                f.MinDecimals = f.Decimals - optional;
        }
        if (f.Decimals > ReportFormat::MaxDecimals)
            throw ReportError(QStringLiteral("The format \"%1\" has more than %2 decimals.")
                                  .arg(text)
                                  .arg(ReportFormat::MaxDecimals));
        // Only the presence of a comma counts, not its position; Grouped always makes groups of
        // three.
        f.Grouping = t.contains(u',');
        return f;
    }
    static const QRegularExpression date(QStringLiteral("^[dMyhmsAP/\\-., :]+$"));
    // A day, month or year letter is required, so a pure time such as "hh:mm" ends as an unknown
    // format.
    if (date.match(t).hasMatch() && (t.contains(u'd') || t.contains(u'M') || t.contains(u'y'))) {
        f.Type = ReportFormat::Kind::DatePattern;
        f.Pattern = t;
        return f;
    }
    throw ReportError(QStringLiteral("Unknown format \"%1\".").arg(text));
}
} // namespace

ReportFormat ReportFormat::Parse(const QString& text)
{
    // A formula formats every line with one of a few texts: each is read once.
    thread_local QHash<QString, ReportFormat> known;
    if (const auto it = known.constFind(text); it != known.constEnd())
        return *it;
    const ReportFormat f = ParseFormatText(text);
    // Bounds the memory when texts keep varying: the whole table is dropped and refilled as
    // needed. A text that throws never gets here, so it is parsed again each time.
    if (known.size() >= 256)
        known.clear();
    known.insert(text, f);
    return f;
}

namespace {

QString Grouped(const QString& fixed)
{
    const bool negative = fixed.startsWith(u'-');
    const int dot = int(fixed.indexOf(u'.'));
    const int start = negative ? 1 : 0;
    const int end = dot < 0 ? int(fixed.size()) : dot;
    QString out = fixed.left(start);
    for (int i = start; i < end; ++i) {
        out += fixed[i];
        // Digits still to come before the point. In "-1234567.50" it is 6 after the 1 and 3 after
        // the 4, giving "-1,234,567.50"; requiring more than 0 prevents a comma just before the
        // point.
        const int left = end - i - 1;
        if (left > 0 && left % 3 == 0)
            out += u',';
    }
    out += fixed.mid(end);
    return out;
}

} // namespace

QString ReportFormat::Apply(const ReportValue& value) const
{
    using K = ReportValue::Kind;
    if (value.IsNull())
        return {};
    switch (Type) {
    case Kind::None:
        if (BlankZero && value.IsNumeric() && value.ToMoney().IsZero())
            return {};
        return value.ToText();
    case Kind::Number: {
        ReportValue v = value;
        if (v.IsText()) {
            const auto d = Rounding::Decimal::FromText(v.ToText());
            if (!d)
                return v.ToText();
            // From here a numeric text is handled as a Double; one that is not a number has
            // already been printed unchanged.
            v = d->ToDouble();
        }
        QString fixed;
        bool zero = false;
        switch (v.Type()) {
        case K::Money: {
            const Money m = v.ToMoney();
            fixed = m.Format(Decimals);
            // Zero is judged as rounded for display: at two decimals 0.004 counts as zero and
            // BlankZero blanks it, while 0.005 rounds to 0.01 and is shown.
            zero = m.ToDecimal().ScaledTo(std::min(Decimals, 4), Rounding::Mode::HalfAwayFromZero) == 0;
            break;
        }
        case K::Int:
        case K::Bool:
            // Printed from the integer itself, so large numbers keep all their digits; the
            // decimals can only be zeros.
            fixed = QString::number(v.ToInt());
            if (Decimals > 0)
                fixed += u'.' + QString(Decimals, u'0');
            zero = v.ToInt() == 0;
            break;
        case K::Double:
            fixed = Rounding::FormatFixed(v.ToDouble(), Decimals);
            zero = Rounding::RoundHalfAway(v.ToDouble(), Decimals) == 0.0;
            break;
        default:
            return v.ToText();
        }
        if (BlankZero && zero)
            return {};
        // Drops optional zeros only. With "0.0#", 12.50 becomes "12.5" and 12.00 becomes "12.0";
        // with "0.##", 12.00 shrinks to "12." and then loses its point. Without the test for a
        // point, 100 could lose its own zeros.
        if (MinDecimals < Decimals && fixed.contains(u'.')) {
            int drop = 0;
            while (drop < Decimals - MinDecimals && fixed.endsWith(u'0')) {
                fixed.chop(1);
                ++drop;
            }
            if (fixed.endsWith(u'.'))
                fixed.chop(1);
        }
        return Grouping ? Grouped(fixed) : fixed;
    }
    case Kind::ShortDate: {
        const QDate d = value.ToDate();
        return d.isValid() ? Formats::FormatShortDate(d) : value.ToText();
    }
    case Kind::DatePattern: {
        const QDate d = value.ToDate();
        // The C locale keeps day and month names in English whatever the machine's language.
        return d.isValid() ? QLocale::c().toString(d, Pattern) : value.ToText();
    }
    }
    return value.ToText();
}

namespace ReportMath {
namespace {
[[noreturn]] void TooLarge()
{
    throw ReportError(QStringLiteral("A number of the report is beyond the largest number it can hold."));
}
} // namespace

int64_t Add(int64_t a, int64_t b)
{
    int64_t r;
    // The builtin reports overflow instead of running into undefined signed arithmetic, so r is
    // returned only when it is the exact sum. Sub and Mul work alike.
    if (__builtin_add_overflow(a, b, &r))
        TooLarge();
    return r;
}

int64_t Sub(int64_t a, int64_t b)
{
    int64_t r;
    if (__builtin_sub_overflow(a, b, &r))
        TooLarge();
    return r;
}

int64_t Mul(int64_t a, int64_t b)
{
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        TooLarge();
    return r;
}

int64_t Neg(int64_t a)
{
    // Going through Sub catches the one failing input: -9223372036854775808 has no positive
    // counterpart in 64 bits, so it throws.
    return Sub(0, a);
}
} // namespace ReportMath
