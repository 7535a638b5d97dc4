#pragma once

#include "report/ReportData.h"
#include "report/ReportExpression.h"

#include <functional>

// One row of a report's data for the evaluator, as rows a window hands in are read: fields from
// the row, formulas from the given values, an aggregate as over the row alone.
class DataRow : public EvalContext {
public:
    DataRow(const ReportData& data, size_t row, std::function<ReportValue(const QString&)> formulas)
        : data_(data)
        , row_(row)
        , formulas_(std::move(formulas))
    {
    }
    ReportValue Field(const ExprNode& n) override
    {
        return data_.Rows[row_][size_t(data_.ResolveField(n.Table, n.Name))];
    }
    SqlComparison::Affinity FieldAffinity(const ExprNode& n) override
    {
        return data_.Columns[size_t(data_.ResolveField(n.Table, n.Name))].ComparedAffinity();
    }
    ReportValue Formula(const ExprNode& n) override { return formulas_(n.Name); }
    ReportValue Aggregate(const ExprNode& n) override
    {
        return n.Args.empty() ? ReportValue(int64_t(data_.Rows.size())) : Evaluate(*n.Args[0], *this);
    }
    ReportValue Special(ExprFunction) override { return int64_t(row_ + 1); }

private:
    const ReportData& data_;
    size_t row_;
    std::function<ReportValue(const QString&)> formulas_;
};
