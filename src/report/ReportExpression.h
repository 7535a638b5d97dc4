#pragma once

#include "platform/SqlComparison.h"
#include "report/ReportValue.h"

#include <functional>
#include <memory>
#include <vector>

// The small expression language of report files and of the selection formulas that windows
// hand to reports: fields {Table.Column} or {Column}, formula fields {@Name}, literals ('text',
// "text", 12, 12.5, true, false), operators (+ - * / & = <> < <= > >= and or not), ranges
// (x in Date (2026,04,01) to Date (2027,03,31), x in [a, b]), patterns (x like 'A*') and the
// functions listed in ExprFunction.
enum class ExprOp {
    Literal,
    Field,
    Formula,
    Call,
    Neg,
    Not,
    Add,
    Sub,
    Mul,
    Div,
    Concat,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    And,
    Or,
    InRange,
    InList,
    Like,
};

enum class ExprFunction {
    None,
    IIf,
    IsNull,
    ToText,
    ToNumber,
    Trim,
    Upper,
    Lower,
    Left,
    Right,
    Mid,
    Len,
    Abs,
    Round,
    Date,
    Day,
    Month,
    Year,
    MonthName,
    Today,
    InWords,
    PageNumber,
    TotalPages,
    RecordNumber,
    // Aggregates: over the records of a group, the page or the report.
    Sum,
    Count,
    Min,
    Max,
    Avg,
    RunningSum,
    SumDistinct,
};

struct ExprNode {
    ExprOp Op = ExprOp::Literal;
    ReportValue Literal;
    QString Table; // field qualifier, "" when none
    QString Name; // field column, formula name or function name as written
    ExprFunction Function = ExprFunction::None;
    std::vector<std::unique_ptr<ExprNode>> Args;
    int Position = 0; // offset in the text, for messages
    int Height = 1; // levels down to the deepest leaf (the parser refuses very deep formulas)

    // The node's number among the nodes of its report (or of its formula parsed alone). A layout
    // keeps what it binds the node to (a field's column, a formula's slot, an aggregate's scope)
    // under this number, so that two layouts of one parsed report never write into it.
    int Index = 0;

    bool IsAggregate() const;
    // True when the node reads no field (directly; formulas are the caller's business).
    bool ReadsFields() const;
};

using ExprPtr = std::shared_ptr<const ExprNode>;

namespace Expression {
// Parses an expression; ReportError names the position of the fault. Its nodes are numbered
// (ExprNode::Index) from 0, or from `numbered` on, which is moved past them: the expressions of
// one report share one numbering.
ExprPtr Parse(const QString& text);
ExprPtr Parse(const QString& text, int& numbered);
// Calls `visit` for the node and every node below it.
void Walk(const ExprNode& node, const std::function<void(const ExprNode&)>& visit);
// A text as a formula literal: 'O''Brien'.
QString Quote(const QString& text);
// A selection of a date field over a period: "{field} in Date (yyyy,MM,dd) to Date (yyyy,MM,dd)".
QString DateRange(const QString& field, const QDate& from, const QDate& to);
// A formula as a window hands it to a report: Name='value', the value quoted ('D''SOUZA').
QString FormulaText(const QString& name, const QString& value);
// A wildcard pattern ("A*", "?B*") as a regular expression matched whole, without regard to case.
QString LikeToRegex(const QString& pattern);
// Walks a wildcard pattern: `part` gets each character and whether it is a wildcard (* or ?); a
// character in brackets ("[*]") is taken as itself.
void ForEachLikePart(const QString& pattern, const std::function<void(QChar c, bool wild)>& part);
// A text that a wildcard pattern matches as it stands: * ? and [ in brackets.
QString LikeLiteral(const QString& text);
// Whether a text matches a wildcard pattern as SQL's LIKE matches it: case folded in ASCII only.
bool Like(const QString& text, const QString& pattern);
// A day as a bound of ISO dates stored as text: a day before year 1 or after 9999, which ISO
// text cannot write, becomes a text below or above every stored date.
QString IsoBound(const QDate& day);
// Two values compared by op (Eq .. Ge): empty when either is empty, unknown as in SQL.
ReportValue Compare(ExprOp op, const ReportValue& a, const ReportValue& b);
} // namespace Expression

// What an expression reads while it is evaluated.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual ReportValue Field(const ExprNode& field) = 0;
    // The affinity with which the compiled SQL compares the field (ReportColumn::ComparedAffinity);
    // None where the context does not know the field's column.
    virtual SqlComparison::Affinity FieldAffinity(const ExprNode&) { return SqlComparison::Affinity::None; }
    virtual ReportValue Formula(const ExprNode& formula) = 0;
    // Sum, Count, Min, Max, Avg and RunningSum.
    virtual ReportValue Aggregate(const ExprNode& call) = 0;
    // PageNumber, TotalPages, RecordNumber.
    virtual ReportValue Special(ExprFunction function) = 0;
    // A literal's value: the node's own, or a copy of it the context holds (a layout on several
    // threads gives each its own copy of the report's texts, which it counts references on
    // alone).
    virtual ReportValue Literal(const ExprNode& literal) { return literal.Literal; }
};

ReportValue Evaluate(const ExprNode& node, EvalContext& context);

// Hook for amounts in words (InWords): the program installs its own wording.
void SetAmountInWords(std::function<QString(Money)> words);
// The wording installed, to hand to a layout on a thread of its own.
std::function<QString(Money)> AmountInWords();
// While it lives, InWords on this thread words amounts with `words`, not the hook.
class AmountInWordsOfThread {
public:
    explicit AmountInWordsOfThread(std::function<QString(Money)> words);
    ~AmountInWordsOfThread();
    AmountInWordsOfThread(const AmountInWordsOfThread&) = delete;
    AmountInWordsOfThread& operator=(const AmountInWordsOfThread&) = delete;

private:
    std::function<QString(Money)> words_;
    const std::function<QString(Money)>* before_;
};
