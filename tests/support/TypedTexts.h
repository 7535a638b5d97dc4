#pragma once

#include "common/LineColumns.h"
#include "common/NumberText.h"
#include "platform/Money.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

// One table of typed texts and what each way of reading a typed number makes of them: the value
// (as text) or the message that refuses the text. The entry windows' tests run their quantity and
// amount readers over it, each against the meaning its window gives the box or cell, so that a
// reader that guesses (reads "12.5 kg" as 0, 20 digits as another number) shows up.
namespace TypedTexts {

enum class Meaning {
    Leading, // the number the text starts with, as a quantity or rate
    Strict, // a number or nothing else
    Amount, // an amount box: blank 0, other text refused
    LeadingAmount, // an amount as the number the text starts with
    Whole, // a whole number, half away from zero
    WholeToEven, // a whole number, half to even
    NotTyped, // a cell the window writes itself (a row number): not run over the table
};

struct Row {
    QString Text;
    QString Leading, Strict, Amount, LeadingAmount, Whole, WholeToEven;
};

inline const std::vector<Row>& Rows()
{
    static const QString twenty = QStringLiteral("12345678901234567890");
    static const QString digits = QStringLiteral("Number Cannot Have More Than 18 Digits...");
    static const QString range
        = QStringLiteral("The amount is beyond the largest amount the books can hold.");
    static const std::vector<Row> rows = {
        { "12.5 kg", "12.5", "Invalid Number : 12.5 kg", "Invalid Amount : 12.5 kg", "12.5", "13", "12" },
        { "1,000", "1", "Invalid Number : 1,000", "Invalid Amount : 1,000", "1", "1", "1" },
        { " 7 ", "7", "7", "7", "7", "7", "7" },
        { "-3", "-3", "-3", "-3", "-3", "-3", "-3" },
        { "", "0", "0", "0", "0", "0", "0" },
        { "abc", "0", "Invalid Number : abc", "Invalid Amount : abc", "0", "0", "0" },
        { twenty, digits, digits, range, range, digits, digits },
        { "2.5", "2.5", "2.5", "2.5", "2.5", "3", "2" },
        { "92233720368548", "92233720368548", "92233720368548", range, range, "92233720368548",
            "92233720368548" },
    };
    return rows;
}

inline const QString& Expected(Meaning meaning, const Row& row)
{
    switch (meaning) {
    case Meaning::Leading:
        return row.Leading;
    case Meaning::Strict:
        return row.Strict;
    case Meaning::Amount:
        return row.Amount;
    case Meaning::LeadingAmount:
        return row.LeadingAmount;
    case Meaning::Whole:
        return row.Whole;
    case Meaning::WholeToEven:
    case Meaning::NotTyped:
        break;
    }
    return row.WholeToEven;
}

// What a reader makes of a text: the text of what it read, or the message of its refusal.
inline QString Outcome(const std::function<QString()>& read)
{
    try {
        return read();
    } catch (const MoneyRangeError& e) {
        return e.Message();
    } catch (const WholeRangeError& e) {
        return e.Message();
    } catch (const NumberTextError& e) {
        return e.Message();
    }
}

// Number texts as the outcomes hold them.
inline QString Number(double value)
{
    return QString::number(value, 'g', 15);
}

// Runs the table through every column of a line grid that stores a number, each against the
// meaning its window gives it; a number column that `meanings` leaves out fails.
template <class Line>
void CheckColumns(const LineTable<Line>& table, const std::map<int, Meaning>& meanings, const char* grid)
{
    for (int c = 0; c < int(table.Columns().size()); ++c) {
        const auto& target = table.Columns()[size_t(c)].Target;
        if (std::holds_alternative<std::monostate>(target) || std::holds_alternative<QString Line::*>(target)
            || std::holds_alternative<QDate Line::*>(target))
            continue;
        const auto meaning = meanings.find(c);
        if (meaning == meanings.end()) {
            ADD_FAILURE() << grid << ": column " << c << " reads a number no meaning is given for";
            continue;
        }
        if (meaning->second == Meaning::NotTyped)
            continue;
        const bool money = std::holds_alternative<Money Line::*>(target);
        const bool real = std::holds_alternative<double Line::*>(target);
        for (const Row& row : Rows()) {
            const QString read = Outcome([&] {
                const Value v = table.ReadCell(c, row.Text);
                return money ? v.ToMoney().ToText() : real ? Number(v.ToDouble()) : v.ToText();
            });
            EXPECT_EQ(read.toStdString(), Expected(meaning->second, row).toStdString())
                << grid << " column " << c << " (" << qPrintable(table.Columns()[size_t(c)].Title) << "): \""
                << qPrintable(row.Text) << "\"";
        }
    }
}

} // namespace TypedTexts
