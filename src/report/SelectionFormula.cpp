#include "report/SelectionFormula.h"

namespace SelectionFormula {
namespace {

enum class SqlKind { Bool, Text, Number, Money, Date, Unknown };

struct Operand {
    bool Constant = false;
    ReportValue Val;
    QString Sql;
    std::vector<Value> Params;
    SqlKind Kind = SqlKind::Unknown;
    // A plain field: its name for messages and the affinity SQL compares it with.
    QString Field;
    SqlComparison::Affinity Affinity = SqlComparison::Affinity::None;
};

// Evaluates the parts of a formula that read no row.
class ConstantContext : public EvalContext {
public:
    explicit ConstantContext(const FormulaValue& formulas)
        : formulas_(formulas)
    {
    }
    ReportValue Field(const ExprNode& n) override
    {
        throw ReportError(
            QStringLiteral("The field {%1} cannot be used there in a selection formula.").arg(n.Name));
    }
    ReportValue Formula(const ExprNode& n) override { return formulas_(n.Name); }
    ReportValue Aggregate(const ExprNode& n) override
    {
        throw ReportError(QStringLiteral("%1 cannot be used in a selection formula.").arg(n.Name));
    }
    ReportValue Special(ExprFunction) override
    {
        throw ReportError(QStringLiteral("Page and record numbers cannot be used in a selection formula."));
    }

private:
    const FormulaValue& formulas_;
};

Operand Const(const ReportValue& v)
{
    Operand o;
    o.Constant = true;
    o.Val = v;
    o.Kind = v.Type() == ReportValue::Kind::Bool ? SqlKind::Bool : SqlKind::Unknown;
    return o;
}

Operand Sql(QString sql, std::vector<Value> params, SqlKind kind)
{
    Operand o;
    o.Sql = std::move(sql);
    o.Params = std::move(params);
    o.Kind = kind;
    return o;
}

// A condition used as a value inside a larger expression keeps its own brackets: SQL binds
// "a = b * c" and "a LIKE b ESCAPE c * d" otherwise than the formula means.
Operand SelectionFormulaGrouped(Operand o)
{
    if (!o.Constant && o.Kind == SqlKind::Bool)
        o.Sql = u'(' + o.Sql + u')';
    return o;
}

std::vector<Value> Join(const std::vector<Value>& a, const std::vector<Value>& b)
{
    std::vector<Value> out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// A constant placed into SQL as a parameter.
Operand Placed(const Operand& o, bool asMoney)
{
    if (!o.Constant)
        return o;
    const ReportValue& v = o.Val;
    if (asMoney && (v.IsNumeric() || v.IsText()))
        return Sql(QStringLiteral("?"), { Value(int64_t(v.ToMoney().Units())) }, SqlKind::Money);
    switch (v.Type()) {
    case ReportValue::Kind::Text:
        return Sql(QStringLiteral("?"), { v.ToDb() }, SqlKind::Text);
    case ReportValue::Kind::Date:
        return Sql(QStringLiteral("?"), { v.ToDb() }, SqlKind::Date);
    case ReportValue::Kind::Money:
        return Sql(QStringLiteral("?"), { v.ToDb() }, SqlKind::Money);
    case ReportValue::Kind::Null:
        return Sql(QStringLiteral("NULL"), {}, SqlKind::Unknown);
    default:
        return Sql(QStringLiteral("?"), { v.ToDb() }, SqlKind::Number);
    }
}

QString OpText(ExprOp op)
{
    switch (op) {
    case ExprOp::Eq:
        return QStringLiteral("=");
    case ExprOp::Ne:
        return QStringLiteral("<>");
    case ExprOp::Lt:
        return QStringLiteral("<");
    case ExprOp::Le:
        return QStringLiteral("<=");
    case ExprOp::Gt:
        return QStringLiteral(">");
    default:
        return QStringLiteral(">=");
    }
}

ExprOp Flipped(ExprOp op)
{
    switch (op) {
    case ExprOp::Lt:
        return ExprOp::Gt;
    case ExprOp::Le:
        return ExprOp::Ge;
    case ExprOp::Gt:
        return ExprOp::Lt;
    case ExprOp::Ge:
        return ExprOp::Le;
    default:
        return op;
    }
}

[[noreturn]] void Refuse(const QString& message)
{
    throw ReportError(message);
}

// What a message calls an operand.
QString Named(const Operand& o)
{
    if (!o.Field.isEmpty())
        return QStringLiteral("the field {%1}").arg(o.Field);
    switch (o.Kind) {
    case SqlKind::Money:
        return QStringLiteral("an amount");
    case SqlKind::Date:
        return QStringLiteral("a date field");
    case SqlKind::Text:
        return QStringLiteral("a text");
    case SqlKind::Bool:
        return QStringLiteral("a condition");
    default:
        return QStringLiteral("a number");
    }
}

QString NamedAtStart(const Operand& o)
{
    QString n = Named(o);
    n[0] = n[0].toUpper();
    return n;
}

// A plain field whose column may hold texts: SQL would read one as 0 in a sum.
bool MayHoldTexts(const Operand& o)
{
    return !o.Constant && o.Kind == SqlKind::Unknown && !SqlComparison::IsNumeric(o.Affinity);
}

// Whether an operand that reads rows holds numbers SQL computes with as the evaluator does.
bool HoldsNumbers(const Operand& o)
{
    return o.Kind == SqlKind::Number || o.Kind == SqlKind::Bool
        || (o.Kind == SqlKind::Unknown && SqlComparison::IsNumeric(o.Affinity));
}

// Whether it holds whole numbers only, so that scaling it to ten-thousandths is exact.
bool HoldsWholeNumbers(const Operand& o)
{
    if (o.Constant)
        return o.Val.Type() == ReportValue::Kind::Int || o.Val.Type() == ReportValue::Kind::Bool;
    return o.Kind == SqlKind::Bool
        || (o.Kind == SqlKind::Unknown && o.Affinity == SqlComparison::Affinity::Integer);
}

bool IsMoney(const Operand& o)
{
    return o.Constant ? o.Val.Type() == ReportValue::Kind::Money : o.Kind == SqlKind::Money;
}

// Dates are stored as ISO text, with or without a time: each test is written so that a time
// of day on the stored value does not change the answer.
Operand DateCompare(ExprOp op, const Operand& a, const QDate& d)
{
    const Value day(Expression::IsoBound(d));
    const Value next(Expression::IsoBound(d.addDays(1)));
    const QString x = a.Sql;
    switch (op) {
    case ExprOp::Eq:
        return Sql(u'(' + x + QStringLiteral(" >= ? AND ") + x + QStringLiteral(" < ?)"),
            Join(Join(a.Params, { day }), Join(a.Params, { next })), SqlKind::Bool);
    case ExprOp::Ne:
        return Sql(u'(' + x + QStringLiteral(" < ? OR ") + x + QStringLiteral(" >= ?)"),
            Join(Join(a.Params, { day }), Join(a.Params, { next })), SqlKind::Bool);
    case ExprOp::Lt:
        return Sql(x + QStringLiteral(" < ?"), Join(a.Params, { day }), SqlKind::Bool);
    case ExprOp::Le:
        return Sql(x + QStringLiteral(" < ?"), Join(a.Params, { next }), SqlKind::Bool);
    case ExprOp::Gt:
        return Sql(x + QStringLiteral(" >= ?"), Join(a.Params, { next }), SqlKind::Bool);
    default:
        return Sql(x + QStringLiteral(" >= ?"), Join(a.Params, { day }), SqlKind::Bool);
    }
}

// Two operands that read rows, or one and a constant amount: an amount beside a number scales
// the number to ten-thousandths, dates compare by day, anything else as SQL compares values, texts
// without regard to case.
Operand CompareRows(ExprOp op, const Operand& a, const Operand& b)
{
    QString x = a.Sql;
    QString y = b.Sql;
    QString collate;
    if (IsMoney(a) || IsMoney(b)) {
        const Operand& other = IsMoney(a) ? b : a;
        if (!IsMoney(other)) {
            if (!HoldsNumbers(other))
                Refuse(QStringLiteral("An amount cannot be compared with %1 in a selection formula.")
                           .arg(Named(other)));
            (IsMoney(a) ? y : x) = u'(' + other.Sql + QStringLiteral(" * 10000)");
        }
    } else if (a.Kind == SqlKind::Date || b.Kind == SqlKind::Date) {
        if (a.Kind != b.Kind)
            Refuse(QStringLiteral("A date field cannot be compared with %1 in a selection formula.")
                       .arg(Named(a.Kind == SqlKind::Date ? b : a)));
        x = QStringLiteral("substr(") + x + QStringLiteral(", 1, 10)");
        y = QStringLiteral("substr(") + y + QStringLiteral(", 1, 10)");
    } else
        collate = QStringLiteral(" COLLATE NOCASE");
    return Sql(x + u' ' + OpText(op) + u' ' + y + collate, Join(a.Params, b.Params), SqlKind::Bool);
}

Operand Compare(ExprOp op, Operand a, Operand b)
{
    a = SelectionFormulaGrouped(std::move(a));
    b = SelectionFormulaGrouped(std::move(b));
    if (a.Constant && b.Constant)
        return Const(Expression::Compare(op, a.Val, b.Val));
    if (a.Constant) {
        std::swap(a, b);
        op = Flipped(op);
    }
    if (!b.Constant)
        return CompareRows(op, a, b);
    const ReportValue& v = b.Val;
    if (v.IsNull())
        return Const({});
    if (a.Kind == SqlKind::Money) {
        if (!v.IsNumeric() && !v.IsText())
            Refuse(QStringLiteral("An amount cannot be compared with a date in a selection formula."));
        const Operand p = Placed(b, true);
        return Sql(a.Sql + u' ' + OpText(op) + u' ' + p.Sql, Join(a.Params, p.Params), SqlKind::Bool);
    }
    if (a.Kind == SqlKind::Date || v.Type() == ReportValue::Kind::Date) {
        const QDate d = v.ToDate();
        if (!d.isValid())
            Refuse(QStringLiteral("%1 holds dates: compare it with a date such as Date (2026,04,01).")
                       .arg(NamedAtStart(a)));
        return DateCompare(op, a, d);
    }
    if (v.Type() == ReportValue::Kind::Money)
        return CompareRows(op, a, Placed(b, true));
    const Operand p = Placed(b, false);
    // A number beside a text column is compared as a text, so the text's case may count too.
    const bool texts = v.IsText() || a.Affinity == SqlComparison::Affinity::Text;
    const QString collate = texts ? QStringLiteral(" COLLATE NOCASE") : QString();
    return Sql(a.Sql + u' ' + OpText(op) + u' ' + p.Sql + collate, Join(a.Params, p.Params), SqlKind::Bool);
}

// A value as the evaluator writes it out (ReportValue::ToText), for joining and matching: amounts
// with two decimals, dates in the short date format, reals at 15 significant digits.
Operand TextForm(const Operand& o)
{
    if (o.Constant)
        return Sql(QStringLiteral("?"), { Value(o.Val.ToText()) }, SqlKind::Text);
    switch (o.Kind) {
    case SqlKind::Text:
        return o;
    case SqlKind::Money:
        return Sql(QStringLiteral("FormatMoney(") + o.Sql + u')', o.Params, SqlKind::Text);
    case SqlKind::Date:
        return Sql(QStringLiteral("ShortDate(") + o.Sql + u')', o.Params, SqlKind::Text);
    case SqlKind::Bool:
        Refuse(QStringLiteral("A condition cannot be used as a text in a selection formula."));
    default:
        if (o.Affinity == SqlComparison::Affinity::Text)
            return Sql(o.Sql, o.Params, SqlKind::Text);
        return Sql(QStringLiteral("CASE WHEN typeof(") + o.Sql
                + QStringLiteral(") = 'real' THEN printf('%.15g', ") + o.Sql + QStringLiteral(") ELSE ")
                + o.Sql + QStringLiteral(" END"),
            Join(Join(o.Params, o.Params), o.Params), SqlKind::Text);
    }
}

// The formula's wildcards (* and ?) as SQL's, everything else matched literally.
QString LikePattern(const QString& pattern)
{
    QString out;
    Expression::ForEachLikePart(pattern, [&](QChar c, bool wild) {
        if (wild)
            out += c == u'*' ? u'%' : u'_';
        else
            out += Database::LikeEscaped(QString(c));
    });
    return out;
}

bool Unknown(const Operand& o)
{
    return o.Constant && o.Val.IsNull();
}

QString Condition(const Operand& o, std::vector<Value>& params)
{
    if (o.Constant)
        return o.Val.IsNull() ? QStringLiteral("NULL")
            : o.Val.ToBool()  ? QStringLiteral("1")
                              : QStringLiteral("0");
    // A text is true in the evaluator unless it is empty, "0" or "false"; SQL tests it against 0.
    if (o.Kind == SqlKind::Text || MayHoldTexts(o))
        Refuse(QStringLiteral("%1 is no condition: compare it with a value in a selection formula.")
                   .arg(NamedAtStart(o)));
    params.insert(params.end(), o.Params.begin(), o.Params.end());
    if (o.Kind == SqlKind::Bool)
        return o.Sql;
    return u'(' + o.Sql + QStringLiteral(" <> 0)");
}

class Compiler {
public:
    Compiler(const ReportData& shape, const FormulaValue& formulas)
        : shape_(shape)
        , formulas_(formulas)
    {
    }

    Operand Run(const ExprNode& n)
    {
        switch (n.Op) {
        case ExprOp::Literal:
            return Const(n.Literal);
        case ExprOp::Formula:
            return Const(formulas_(n.Name));
        case ExprOp::Field: {
            const int i = shape_.ResolveField(n.Table, n.Name);
            const ReportColumn& c = shape_.Columns[size_t(i)];
            const SqlKind kind = c.Kind == ColumnKind::Money ? SqlKind::Money
                : c.Kind == ColumnKind::Date                 ? SqlKind::Date
                                                             : SqlKind::Unknown;
            // Without a declared type the column is read without affinity, as the evaluator reads it.
            const bool bare = c.Kind == ColumnKind::Plain && c.Affinity == SqlComparison::Affinity::Blob;
            Operand o = Sql(
                (bare ? QStringLiteral("+") : QString()) + ReportData::QuoteIdentifier(c.Name), {}, kind);
            o.Field = n.Table.isEmpty() ? n.Name : n.Table + u'.' + n.Name;
            if (kind == SqlKind::Unknown)
                o.Affinity = c.ComparedAffinity();
            return o;
        }
        case ExprOp::Call:
            return Folded(n);
        case ExprOp::Neg: {
            const Operand a = SelectionFormulaGrouped(Run(*n.Args[0]));
            if (a.Constant)
                return Folded(n);
            Computable(a);
            return Sql(QStringLiteral("(-") + a.Sql + u')', a.Params,
                a.Kind == SqlKind::Money ? SqlKind::Money : SqlKind::Number);
        }
        case ExprOp::Not: {
            const Operand a = Run(*n.Args[0]);
            if (a.Constant)
                return Const(a.Val.IsNull() ? ReportValue() : ReportValue(!a.Val.ToBool()));
            std::vector<Value> params;
            const QString c = Condition(a, params);
            return Sql(QStringLiteral("NOT (") + c + u')', params, SqlKind::Bool);
        }
        case ExprOp::And:
        case ExprOp::Or:
            return Junction(n.Op == ExprOp::And, Run(*n.Args[0]), Run(*n.Args[1]));
        case ExprOp::Eq:
        case ExprOp::Ne:
        case ExprOp::Lt:
        case ExprOp::Le:
        case ExprOp::Gt:
        case ExprOp::Ge:
            return Compare(n.Op, Run(*n.Args[0]), Run(*n.Args[1]));
        case ExprOp::InRange:
            return Range(n);
        case ExprOp::InList:
            return List(n);
        case ExprOp::Like: {
            const Operand a = SelectionFormulaGrouped(Run(*n.Args[0]));
            const Operand p = Run(*n.Args[1]);
            if (!p.Constant)
                throw ReportError(QStringLiteral("A pattern after \"like\" must be a text."));
            if (a.Constant)
                return Folded(n);
            const Operand t = TextForm(a);
            return Sql(t.Sql + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                Join(t.Params, { Value(LikePattern(p.Val.ToText())) }), SqlKind::Bool);
        }
        case ExprOp::Add:
        case ExprOp::Sub:
        case ExprOp::Mul:
        case ExprOp::Div:
            return Arithmetic(n);
        case ExprOp::Concat: {
            const Operand a = SelectionFormulaGrouped(Run(*n.Args[0]));
            const Operand b = SelectionFormulaGrouped(Run(*n.Args[1]));
            if (a.Constant && b.Constant)
                return Folded(n);
            // An empty value joins as an empty text, as the evaluator (and every printed line) has it.
            auto text = [](const Operand& o) {
                const Operand t = TextForm(o);
                return o.Constant ? t
                                  : Sql(QStringLiteral("coalesce(") + t.Sql + QStringLiteral(", '')"),
                                      t.Params, SqlKind::Text);
            };
            const Operand x = text(a);
            const Operand y = text(b);
            return Sql(u'(' + x.Sql + QStringLiteral(" || ") + y.Sql + u')', Join(x.Params, y.Params),
                SqlKind::Text);
        }
        }
        return Const(false);
    }

private:
    // "and" / "or" in SQL's three values: constants fold where they decide, an unknown one stays
    // NULL in the SQL.
    Operand Junction(bool isAnd, const Operand& a, const Operand& b)
    {
        for (const Operand* o : { &a, &b })
            if (o->Constant && !o->Val.IsNull() && o->Val.ToBool() != isAnd)
                return Const(!isAnd); // false and x, true or x
        const bool neutralA = a.Constant && !Unknown(a);
        const bool neutralB = b.Constant && !Unknown(b);
        if (neutralA)
            return b.Constant ? b : AsBool(b);
        if (neutralB)
            return a.Constant ? a : AsBool(a);
        if (Unknown(a) && Unknown(b))
            return Const({});
        std::vector<Value> params;
        const QString x = Condition(a, params);
        const QString y = Condition(b, params);
        return Sql(u'(' + x + (isAnd ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + y + u')', params,
            SqlKind::Bool);
    }

    Operand AsBool(const Operand& o)
    {
        std::vector<Value> params;
        const QString c = Condition(o, params);
        return Sql(c, params, SqlKind::Bool);
    }

    Operand Folded(const ExprNode& n)
    {
        if (n.ReadsFields())
            throw ReportError(QStringLiteral("%1 cannot be used on fields in a selection formula.")
                                  .arg(n.Name.isEmpty() ? QStringLiteral("This") : n.Name));
        ConstantContext ctx(formulas_);
        return Const(Evaluate(n, ctx));
    }

    Operand Range(const ExprNode& n)
    {
        const Operand x = SelectionFormulaGrouped(Run(*n.Args[0]));
        const Operand lo = Run(*n.Args[1]);
        const Operand hi = Run(*n.Args[2]);
        if (x.Constant && lo.Constant && hi.Constant)
            return Folded(n);
        if (x.Constant && Unknown(x))
            return Const({});
        return Junction(true, Compare(ExprOp::Ge, x, lo), Compare(ExprOp::Le, x, hi));
    }

    Operand List(const ExprNode& n)
    {
        const Operand x = Run(*n.Args[0]);
        if (x.Constant)
            return Folded(n);
        if (n.Args.size() == 1)
            return Const(false);
        // x in [a, b] is x = a or x = b.
        Operand any = Const(false);
        for (size_t i = 1; i < n.Args.size(); ++i)
            any = Junction(false, any, Compare(ExprOp::Eq, x, Run(*n.Args[i])));
        return any;
    }

    // An operand of a sum, product or sign: numbers and amounts only, as the evaluator joins texts
    // with + where SQL adds them as numbers, and moves dates by days where SQL reads their year.
    static void Computable(const Operand& o)
    {
        if (o.Constant) {
            if (o.Val.IsText() || o.Val.Type() == ReportValue::Kind::Date)
                Refuse(QStringLiteral("A text or a date cannot be computed with in a selection formula."));
            return;
        }
        if (o.Kind != SqlKind::Money && !HoldsNumbers(o))
            Refuse(QStringLiteral("%1 cannot be computed with in a selection formula.").arg(NamedAtStart(o)));
    }

    Operand Arithmetic(const ExprNode& n)
    {
        const Operand a = SelectionFormulaGrouped(Run(*n.Args[0]));
        const Operand b = SelectionFormulaGrouped(Run(*n.Args[1]));
        if (a.Constant && b.Constant)
            return Folded(n);
        Computable(a);
        Computable(b);
        const bool additive = n.Op == ExprOp::Add || n.Op == ExprOp::Sub;
        const bool money = IsMoney(a) || IsMoney(b);
        // The evaluator keeps amounts in ten-thousandths, rounding a product or quotient to one;
        // SQL would not round, so an amount is only added to whole numbers and amounts, or
        // multiplied by a whole number.
        if (money) {
            const Operand& other = IsMoney(a) ? b : a;
            const bool whole
                = IsMoney(other) ? additive : HoldsWholeNumbers(other) || (additive && other.Constant);
            if (n.Op == ExprOp::Div || !whole)
                Refuse(QStringLiteral(
                    "An amount can only be added to amounts and whole numbers, or multiplied by a "
                    "whole number, in a selection formula."));
        }
        // Sums with money stay in ten-thousandths.
        const Operand x = Placed(a, additive && money);
        const Operand y = Placed(b, additive && money);
        QString xs = x.Sql;
        QString ys = y.Sql;
        if (additive && money) {
            if (!a.Constant && !IsMoney(a))
                xs = u'(' + xs + QStringLiteral(" * 10000)");
            if (!b.Constant && !IsMoney(b))
                ys = u'(' + ys + QStringLiteral(" * 10000)");
        }
        static const char* ops[] = { " + ", " - ", " * ", " / " };
        const int k = n.Op == ExprOp::Add ? 0 : n.Op == ExprOp::Sub ? 1 : n.Op == ExprOp::Mul ? 2 : 3;
        // A quotient of two whole numbers keeps its fraction, as the formula means it.
        if (n.Op == ExprOp::Div)
            xs = QStringLiteral("CAST(") + xs + QStringLiteral(" AS REAL)");
        return Sql(u'(' + xs + QLatin1String(ops[k]) + ys + u')', Join(x.Params, y.Params),
            money ? SqlKind::Money : SqlKind::Number);
    }

    const ReportData& shape_;
    const FormulaValue& formulas_;
};

} // namespace

SqlCondition Compile(const ExprNode& formula, const ReportData& shape, const FormulaValue& formulas)
{
    Compiler c(shape, formulas);
    const Operand o = ReportMath::Checked([&] { return c.Run(formula); });
    SqlCondition out;
    if (o.Constant) {
        if (!o.Val.ToBool())
            out.Sql = QStringLiteral("0");
        return out;
    }
    out.Sql = Condition(o, out.Params);
    return out;
}

SqlCondition Compile(const QString& formula, const ReportData& shape, const FormulaValue& formulas)
{
    if (formula.trimmed().isEmpty())
        return {};
    return Compile(*Expression::Parse(formula), shape, formulas);
}

SortKey ParseSortField(const QString& text, const ReportData& shape)
{
    QString t = text.trimmed();
    SortKey key;
    if (t.isEmpty())
        return key;
    if (t.startsWith(u'+') || t.startsWith(u'-')) {
        key.Descending = t.startsWith(u'-');
        t = t.mid(1).trimmed();
    }
    const ExprPtr field = Expression::Parse(t);
    if (field->Op != ExprOp::Field)
        throw ReportError(QStringLiteral("A sort field must be a field such as +{Table.Column}: ") + text);
    key.Column = shape.ResolveField(field->Table, field->Name);
    return key;
}

QString OrderBy(const std::vector<SortKey>& keys, const ReportData& shape)
{
    QStringList parts;
    for (const SortKey& k : keys)
        if (k.Column >= 0)
            parts << ReportData::QuoteIdentifier(shape.Columns[size_t(k.Column)].Name)
                    + (k.Descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return parts.join(QStringLiteral(", "));
}

} // namespace SelectionFormula
