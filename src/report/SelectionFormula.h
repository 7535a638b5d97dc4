#pragma once

#include "report/ReportData.h"
#include "report/ReportExpression.h"

#include <functional>

// Selection formulas and sort fields as windows hand them to a report, compiled against the
// report's data source into a bound SQL condition and an ORDER BY. Values are never put into
// the SQL text: texts, numbers and dates become parameters, LIKE patterns escape % and _, a
// number compared with a money column is scaled to ten-thousandths, and dates compare as dates.
namespace SelectionFormula {

// The value of a formula field ({@Name}) as a constant; throws ReportError when the formula
// cannot be known before the rows are read.
using FormulaValue = std::function<ReportValue(const QString& name)>;

// "" (or a formula that always holds, such as {@Title}={@Title}) selects every row.
SqlCondition Compile(const QString& formula, const ReportData& shape, const FormulaValue& formulas);
SqlCondition Compile(const ExprNode& formula, const ReportData& shape, const FormulaValue& formulas);

struct SortKey {
    int Column = -1;
    bool Descending = false;
};
// "+{qry_X.Date}" ascending, "-{qry_X.Date}" descending, "" skipped.
SortKey ParseSortField(const QString& text, const ReportData& shape);
QString OrderBy(const std::vector<SortKey>& keys, const ReportData& shape);

} // namespace SelectionFormula
