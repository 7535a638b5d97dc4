#pragma once

#include "common/NumberText.h"
#include "platform/Money.h"
#include "platform/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

// The columns of a line grid, as FieldBinding is for a window's header fields: each column's
// heading and width, the field of the document's line it holds, the one way its cell text is
// read into that field and how a stored field is shown in the cell. A grid's lines are read and
// shown through its table, never cell by cell by hand.
namespace LineColumns {

// How a cell's text becomes its field: the readers of NumberText.
enum class Reader {
    Text, // as the cell holds it
    Trimmed,
    Whole, // LeadingWhole, half away from zero: codes, row numbers, counts
    WholeToEven, // LeadingWhole, half to even: pieces a whole-number column stores
    Real, // LeadingReal: quantities and rates
    StrictReal, // StrictReal: a number or nothing else
    Amount, // Money::FromTextOrZero: amounts
    LeadingAmount, // LeadingAmount: amounts a window reads as the number a cell starts with
    ShortDate, // a date in the settings' short date form; none when the cell holds no such date
};

// How a stored field is shown in its cell.
enum class Shown {
    Text,
    Plain, // the number as it is, without zeros that add nothing ("40", "12.5")
    Fixed, // Decimals places, and every further digit the field has ("2.50", "2.555")
    Amount, // an amount with Decimals places ("#0.00"), and every further digit it has
    AmountText, // an amount's shortest exact text ("12.5")
    ShortDate, // a date in the settings' short date form; empty for none
};

int64_t ReadWhole(Reader reader, const QString& text);
double ReadReal(Reader reader, const QString& text);
Money ReadAmount(Reader reader, const QString& text);
QDate ReadDate(Reader reader, const QString& text);
// A cell stored as text that holds a date takes a real date in the short date form or nothing:
// "Invalid <name> (<text>)..." for anything else, "" when it takes it.
QString DateTextRefusal(const QString& name, const QString& text);
QString Show(Shown shown, int decimals, const Value& value);

} // namespace LineColumns

template <class Line> struct LineColumn {
    using Field = std::variant<std::monostate, QString Line::*, int64_t Line::*, int Line::*, double Line::*,
        Money Line::*, QDate Line::*>;
    QString Title;
    int WidthTwips = 1000; // 0 hides the column
    bool Numeric = false; // right aligned
    Field Target; // none (monostate): a mark or a cell the line does not hold
    LineColumns::Reader Read = LineColumns::Reader::Text;
    LineColumns::Shown Show = LineColumns::Shown::Text;
    int Decimals = 2;
    // A cell worked out from the whole line (a mark for a flag, a date standing in for a missing
    // one): shown by this rule instead of its field's format.
    std::function<QString(const Line&)> Shows;
};

template <class Line> class LineTable {
public:
    explicit LineTable(std::vector<LineColumn<Line>> columns)
        : columns_(std::move(columns))
    {
    }

    const std::vector<LineColumn<Line>>& Columns() const { return columns_; }

    // The line of one grid row; `cell` gives a column's text. A number a field cannot hold
    // throws, as its reader does (MoneyRangeError, WholeRangeError, NumberTextError).
    Line Read(const std::function<QString(int column)>& cell) const
    {
        Line line;
        for (int c = 0; c < int(columns_.size()); ++c)
            Assign(line, columns_[size_t(c)], cell(c));
        return line;
    }

    // The cells that show a stored line, from column 0; a column without a field is empty.
    QStringList Cells(const Line& line) const
    {
        QStringList cells;
        for (const LineColumn<Line>& c : columns_)
            cells << (c.Shows ? c.Shows(line) : LineColumns::Show(c.Show, c.Decimals, FieldValue(line, c)));
        return cells;
    }

    // What column `column` stores for a cell text (the field's value), or what its reader throws.
    Value ReadCell(int column, const QString& text) const
    {
        Line line;
        const LineColumn<Line>& c = columns_.at(size_t(column));
        Assign(line, c, text);
        return FieldValue(line, c);
    }

private:
    static void Assign(Line& line, const LineColumn<Line>& c, const QString& text)
    {
        using namespace LineColumns;
        std::visit(
            [&](auto field) {
                using F = decltype(field);
                if constexpr (std::is_same_v<F, QString Line::*>)
                    line.*field = c.Read == Reader::Trimmed ? text.trimmed() : text;
                else if constexpr (std::is_same_v<F, int64_t Line::*>)
                    line.*field = ReadWhole(c.Read, text);
                else if constexpr (std::is_same_v<F, int Line::*>) {
                    const int64_t n = ReadWhole(c.Read, text);
                    if (n > INT32_MAX || n < -INT32_MAX)
                        throw WholeRangeError();
                    line.*field = int(n);
                } else if constexpr (std::is_same_v<F, double Line::*>)
                    line.*field = ReadReal(c.Read, text);
                else if constexpr (std::is_same_v<F, Money Line::*>)
                    line.*field = ReadAmount(c.Read, text);
                else if constexpr (std::is_same_v<F, QDate Line::*>)
                    line.*field = ReadDate(c.Read, text);
            },
            c.Target);
    }

    static Value FieldValue(const Line& line, const LineColumn<Line>& c)
    {
        return std::visit(
            [&](auto field) -> Value {
                if constexpr (std::is_same_v<decltype(field), std::monostate>)
                    return Value();
                else
                    return Value(line.*field);
            },
            c.Target);
    }

    std::vector<LineColumn<Line>> columns_;
};
