/*
 * Turns the ticked names of a selection into one condition, as SQL with bound values or as formula
 * text. The From functions cut the list and settle the mode once, at construction; Sql and Formula
 * then read the same names and flag, so both forms built from one object cover the same names.
 */
#include "common/ChosenNames.h"

#include "db/FormParameters.h"
#include "report/ReportExpression.h"

namespace {

const QString SelectedMode = QStringLiteral("Selected");

// A negative count is raised to 0 because mid() would take it as "to the end". With four elements
// and a count of 2, elements 1 and 2 are taken.
QStringList Ticked(const QStringList& items, int count)
{
    // Element 0 is unused; a count beyond the list takes what is there.
    return items.mid(1, std::max(0, count));
}

} // namespace

ChosenNames::ChosenNames(QStringList names, const QString& mode)
    : names_(std::move(names))
    , onlyThese_(mode == SelectedMode)
{
}

ChosenNames ChosenNames::FromSelection(const SelectionResults& s)
{
    return ChosenNames(Ticked(s.SelectedItems, s.SelectedItemCount), s.SelectionMode);
}

ChosenNames ChosenNames::FromSecondSelection(const SelectionResults& s)
{
    return ChosenNames(Ticked(s.SelectedItems2, s.SelectedItemCount2), s.SelectionMode2);
}

ChosenNames ChosenNames::FromSelection(const SelectionResults& s, const QObject* window)
{
    // The null check comes first, otherwise a null window would match a set whose maker is null
    // too.
    return window && s.MadeBy.data() == window ? FromSelection(s) : ChosenNames();
}

ChosenNames ChosenNames::FromSecondSelection(const SelectionResults& s, const QObject* window)
{
    return window && s.MadeBy2.data() == window ? FromSecondSelection(s) : ChosenNames();
}

QString ChosenNames::Sql(const QString& column, std::vector<Value>& params) const
{
    if (names_.isEmpty())
        return {};
    QStringList marks;
    // Values go after those already in `params`, so the condition must stand in the statement
    // where its marks fall in that order.
    for (const QString& name : names_) {
        marks << QStringLiteral("?");
        params.emplace_back(name);
    }
    return column + (onlyThese_ ? QStringLiteral(" IN (") : QStringLiteral(" NOT IN (")) + marks.join(u',')
        + u')';
}

QString ChosenNames::Formula(const QString& field) const
{
    QStringList pieces;
    // Unequal tests need "and": joined by "or", two different names would let every value through.
    const QString compare = onlyThese_ ? QStringLiteral(" = ") : QStringLiteral(" <> ");
    for (const QString& name : names_)
        pieces << field + u' ' + compare + Expression::Quote(name);
    return pieces.join(onlyThese_ ? QStringLiteral(" or ") : QStringLiteral(" and "));
}
