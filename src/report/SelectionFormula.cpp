/*
 * Turns a parsed selection formula into an SQL condition with bound parameters, and sort fields
 * into the terms of an ORDER BY. The Compiler walks the expression tree from the leaves up; each
 * step gives an Operand that is either a value known now or SQL text with its parameters. Parts
 * that read no row are folded to constants by the report's own evaluator, so only what depends on
 * columns reaches the database. Money in ten-thousandths, dates stored as text and SQL's NULL are
 * handled where operands meet, by the kind each one carries. Compile() makes the final condition
 * from the last Operand.
 */
#include "report/SelectionFormula.h"

namespace SelectionFormula {
namespace {

// What SQL text yields, which decides how it is combined: Money is scaled against plain numbers,
// Date is compared by whole days, and a kind other than Bool needs a test against zero to serve as
// a condition. Unknown covers the columns that are neither money nor date.
enum class SqlKind { Bool, Text, Number, Money, Date, Unknown };

// Either a constant, with its value in Val, or SQL text in Sql. Params holds one value for each ?
// in Sql, in the order of the text, so code that writes Sql twice must also pass Params twice.
struct Operand {
    bool Constant = false;
    ReportValue Val;
    QString Sql;
    std::vector<Value> Params;
    SqlKind Kind = SqlKind::Unknown;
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
    // Other constants stay Unknown here: their type is read from Val when they meet a column.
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
    // Only conditions need this: arithmetic, negation and joined texts bring their own brackets,
    // and a column name or a lone ? needs none.
    if (!o.Constant && o.Kind == SqlKind::Bool)
        o.Sql = u'(' + o.Sql + u')';
    return o;
}

// The order matters: a's parameters must belong to the text that stands first in the SQL.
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
    // Beside money, a number or a text is bound as a count of ten-thousandths: 12.5 goes in as
    // 125000. Values of other types take their usual form below.
    if (asMoney && (v.IsNumeric() || v.IsText()))
        return Sql(QStringLiteral("?"), { Value(int64_t(v.ToMoney().Units())) }, SqlKind::Money);
    switch (v.Type()) {
    case ReportValue::Kind::Text:
        return Sql(QStringLiteral("?"), { v.ToDb() }, SqlKind::Text);
    case ReportValue::Kind::Date:
        return Sql(QStringLiteral("?"), { v.ToDb() }, SqlKind::Date);
    case ReportValue::Kind::Money:
        return Sql(QStringLiteral("?"), { v.ToDb() }, SqlKind::Money);
    // NULL is written into the text itself, so it brings no parameter.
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
    // Stands for Ge: callers pass only the six comparisons.
    default:
        return QStringLiteral(">=");
    }
}

// The operator after its two sides change places, not its negation: 5 < x becomes x > 5. Equal and
// unequal read the same both ways.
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

// Year, month and day at fixed width, so comparing the texts gives the order of the dates.
QString Iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// Dates are stored as ISO text, with or without a time: each test is written so that a time
// of day on the stored value does not change the answer.
Operand DateCompare(ExprOp op, const Operand& a, const QDate& d)
{
    // For 5 May, day is the text of 5 May and next that of 6 May. A value stored as 5 May 14:30
    // sorts after day and before next, so it counts as equal to 5 May.
    const Value day(Iso(d));
    const Value next(Iso(d.addDays(1)));
    const QString x = a.Sql;
    switch (op) {
    case ExprOp::Eq:
        // The column's text stands twice, so its own parameters come twice, each time ahead of the
        // bound they are compared with.
        return Sql(u'(' + x + QStringLiteral(" >= ? AND ") + x + QStringLiteral(" < ?)"),
            Join(Join(a.Params, { day }), Join(a.Params, { next })), SqlKind::Bool);
    case ExprOp::Ne:
        return Sql(u'(' + x + QStringLiteral(" < ? OR ") + x + QStringLiteral(" >= ?)"),
            Join(Join(a.Params, { day }), Join(a.Params, { next })), SqlKind::Bool);
    case ExprOp::Lt:
        return Sql(x + QStringLiteral(" < ?"), Join(a.Params, { day }), SqlKind::Bool);
    // "Up to the day" must take in its afternoon, hence less than the next day; Gt for the same
    // reason starts at the next day.
    case ExprOp::Le:
        return Sql(x + QStringLiteral(" < ?"), Join(a.Params, { next }), SqlKind::Bool);
    case ExprOp::Gt:
        return Sql(x + QStringLiteral(" >= ?"), Join(a.Params, { next }), SqlKind::Bool);
    default:
        return Sql(x + QStringLiteral(" >= ?"), Join(a.Params, { day }), SqlKind::Bool);
    }
}

// Unknown counts as a number because Run() gives that kind to plain number columns.
bool IsNumber(SqlKind k)
{
    return k == SqlKind::Number || k == SqlKind::Unknown;
}

// Two constants are compared at once by the evaluator. A single constant is moved to the right,
// with the operator flipped, so that the cases below need to look for it on one side only.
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
    if (b.Constant) {
        const ReportValue& v = b.Val;
        // A comparison with an empty value is neither true nor false, whatever the operator, so it
        // folds to an empty constant.
        if (v.IsNull())
            return Const({});
        // The column holds ten-thousandths, so the constant must too: a price > 12.5 becomes price
        // > ? with 125000.
        if (a.Kind == SqlKind::Money && (v.IsNumeric() || v.IsText())) {
            const Operand p = Placed(b, true);
            return Sql(a.Sql + u' ' + OpText(op) + u' ' + p.Sql, Join(a.Params, p.Params), SqlKind::Bool);
        }
        // One date side is enough: a text beside a date column is read as a date. When no valid
        // date comes out, the plain comparison below is used.
        if (a.Kind == SqlKind::Date || v.Type() == ReportValue::Kind::Date) {
            const QDate d = v.ToDate();
            if (d.isValid())
                return DateCompare(op, a, d);
        }
        const Operand p = Placed(b, false);
        // Texts compare without regard to case; SQLite's NOCASE does so for the ASCII letters
        // only.
        const QString collate = v.IsText() ? QStringLiteral(" COLLATE NOCASE") : QString();
        return Sql(
            a.Sql + u' ' + OpText(op) + u' ' + p.Sql + collate, Join(a.Params, p.Params), SqlKind::Bool);
    }
    // Two columns: a plain number beside money is scaled to ten-thousandths.
    QString x = a.Sql;
    QString y = b.Sql;
    // A money column holding 120000 (12.00) equals a number column holding 12 only after 12 *
    // 10000. Two money columns share the scale already.
    if (a.Kind == SqlKind::Money && IsNumber(b.Kind))
        y = u'(' + y + QStringLiteral(" * 10000)");
    else if (b.Kind == SqlKind::Money && IsNumber(a.Kind))
        x = u'(' + x + QStringLiteral(" * 10000)");
    return Sql(x + u' ' + OpText(op) + u' ' + y, Join(a.Params, b.Params), SqlKind::Bool);
}

// The formula's wildcards (* and ?) as SQL's, everything else matched literally.
QString LikePattern(const QString& pattern)
{
    // "AB*1?" becomes "AB%1_". A % or _ typed in the formula passes through LikeEscaped, which has
    // to agree with the ESCAPE character that Run() writes after LIKE.
    QString out;
    Expression::ForEachLikePart(pattern, [&](QChar c, bool wild) {
        if (wild)
            out += c == u'*' ? u'%' : u'_';
        else
            out += Database::LikeEscaped(QString(c));
    });
    return out;
}

// A constant without a value, which is not the same as SqlKind::Unknown.
bool Unknown(const Operand& o)
{
    return o.Constant && o.Val.IsNull();
}

// Writes an operand as a condition and appends its parameters to `params`, so calls must follow
// the order of the texts in the SQL. A bare column `qty` becomes (qty <> 0), which is still NULL
// where the column is.
QString Condition(const Operand& o, std::vector<Value>& params)
{
    if (o.Constant)
        return o.Val.IsNull() ? QStringLiteral("NULL")
            : o.Val.ToBool()  ? QStringLiteral("1")
                              : QStringLiteral("0");
    params.insert(params.end(), o.Params.begin(), o.Params.end());
    if (o.Kind == SqlKind::Bool)
        return o.Sql;
    return u'(' + o.Sql + QStringLiteral(" <> 0)");
}

// Compiles one node by compiling its arguments first. The shape and the formula values are held by
// reference and must outlive it.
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
            // A named formula enters as its value, the same for all rows; its own tree is not
            // compiled here.
            return Const(formulas_(n.Name));
        case ExprOp::Field: {
            const int i = shape_.ResolveField(n.Table, n.Name);
            const ReportColumn& c = shape_.Columns[size_t(i)];
            // Columns of other kinds are left Unknown: they compare as they are stored and are
            // scaled like numbers beside money.
            const SqlKind kind = c.Kind == ColumnKind::Money ? SqlKind::Money
                : c.Kind == ColumnKind::Date                 ? SqlKind::Date
                                                             : SqlKind::Unknown;
            return Sql(ReportData::QuoteIdentifier(c.Name), {}, kind);
        }
        case ExprOp::Call:
            return Folded(n);
        case ExprOp::Neg: {
            const Operand a = SelectionFormulaGrouped(Run(*n.Args[0]));
            if (a.Constant)
                return Folded(n);
            // The kind is kept, so negated money is still compared in ten-thousandths. The
            // brackets also keep a double negation apart, as (-(-x)): two minus signs together
            // would begin an SQL comment.
            return Sql(QStringLiteral("(-") + a.Sql + u')', a.Params, a.Kind);
        }
        case ExprOp::Not: {
            const Operand a = Run(*n.Args[0]);
            // "not" of an empty value stays empty, as NOT NULL does in SQL.
            if (a.Constant)
                return Const(a.Val.IsNull() ? ReportValue() : ReportValue(!a.Val.ToBool()));
            std::vector<Value> params;
            const QString c = Condition(a, params);
            return Sql(QStringLiteral("NOT (") + c + u')', params, SqlKind::Bool);
        }
        case ExprOp::And:
        case ExprOp::Or:
            // Both sides are compiled before either can decide, so an error in one is reported
            // even if the other alone settles the answer.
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
            // The wildcards are translated here and not by the database, so the pattern must be
            // known before the query runs.
            if (!p.Constant)
                throw ReportError(QStringLiteral("A pattern after \"like\" must be a text."));
            if (a.Constant)
                return Folded(n);
            return Sql(a.Sql + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                Join(a.Params, { Value(LikePattern(p.Val.ToText())) }), SqlKind::Bool);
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
                // SQL's || gives NULL as soon as one side is NULL, hence the coalesce around
                // columns; a constant is turned into text before it is bound.
                return o.Constant ? Sql(QStringLiteral("?"), { Value(o.Val.ToText()) }, SqlKind::Text)
                                  : Sql(QStringLiteral("coalesce(") + o.Sql + QStringLiteral(", '')"),
                                      o.Params, SqlKind::Text);
            };
            const Operand x = text(a);
            const Operand y = text(b);
            return Sql(u'(' + x.Sql + QStringLiteral(" || ") + y.Sql + u')', Join(x.Params, y.Params),
                SqlKind::Text);
        }
        }
        // An operator without a case above counts as false.
        return Const(false);
    }

private:
    // "and" / "or" in SQL's three values: constants fold where they decide, an unknown one stays
    // NULL in the SQL.
    Operand Junction(bool isAnd, const Operand& a, const Operand& b)
    {
        // Only a known value can decide; an empty one cannot, since "NULL and x" is false when x
        // is false and NULL when x is true.
        for (const Operand* o : { &a, &b })
            if (o->Constant && !o->Val.IsNull() && o->Val.ToBool() != isAnd)
                return Const(!isAnd); // false and x, true or x
        // A known constant that got past the loop is true under "and" or false under "or", and
        // changes nothing: the other side is the answer.
        const bool neutralA = a.Constant && !Unknown(a);
        const bool neutralB = b.Constant && !Unknown(b);
        if (neutralA)
            return b.Constant ? b : AsBool(b);
        if (neutralB)
            return a.Constant ? a : AsBool(a);
        if (Unknown(a) && Unknown(b))
            return Const({});
        std::vector<Value> params;
        // x before y: Condition() appends to the same `params`, in the order the two texts appear
        // below.
        const QString x = Condition(a, params);
        const QString y = Condition(b, params);
        return Sql(u'(' + x + (isAnd ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + y + u')', params,
            SqlKind::Bool);
    }

    // Makes a lone side a condition in its own right, as it would be inside a full "and" or "or":
    // a bare column gets its test against zero.
    Operand AsBool(const Operand& o)
    {
        std::vector<Value> params;
        const QString c = Condition(o, params);
        return Sql(c, params, SqlKind::Bool);
    }

    // Evaluates the whole subtree from its nodes, not from operands already compiled, so constants
    // get the evaluator's own rules. Anything that reads a field is refused, as it has no value
    // before the query runs; this is why function calls work on constants only.
    Operand Folded(const ExprNode& n)
    {
        if (n.ReadsFields())
            throw ReportError(QStringLiteral("%1 cannot be used on fields in a selection formula.")
                                  .arg(n.Name.isEmpty() ? QStringLiteral("This") : n.Name));
        ConstantContext ctx(formulas_);
        return Const(Evaluate(n, ctx));
    }

    // Three constants fold, constant dates become a span of whole days, and the rest becomes x >=
    // lo and x <= hi, where Compare() does any scaling and flipping.
    Operand Range(const ExprNode& n)
    {
        const Operand x = SelectionFormulaGrouped(Run(*n.Args[0]));
        const Operand lo = Run(*n.Args[1]);
        const Operand hi = Run(*n.Args[2]);
        if (x.Constant && lo.Constant && hi.Constant)
            return Folded(n);
        if (!x.Constant && lo.Constant && hi.Constant) {
            const ReportValue& a = lo.Val;
            const ReportValue& b = hi.Val;
            const bool dates = x.Kind == SqlKind::Date || a.Type() == ReportValue::Kind::Date
                || b.Type() == ReportValue::Kind::Date;
            // The upper day counts in full: 1 May to 31 May becomes >= 1 May and < 1 June, so 31
            // May 18:00 is in. x stands twice in the text, and so do its parameters.
            if (dates && a.ToDate().isValid() && b.ToDate().isValid())
                return Sql(u'(' + x.Sql + QStringLiteral(" >= ? AND ") + x.Sql + QStringLiteral(" < ?)"),
                    Join(Join(x.Params, { Value(Iso(a.ToDate())) }),
                        Join(x.Params, { Value(Iso(b.ToDate().addDays(1))) })),
                    SqlKind::Bool);
        }
        if (x.Constant && Unknown(x))
            return Const({});
        return Junction(true, Compare(ExprOp::Ge, x, lo), Compare(ExprOp::Le, x, hi));
    }

    Operand List(const ExprNode& n)
    {
        const Operand x = Run(*n.Args[0]);
        if (x.Constant)
            return Folded(n);
        // Nothing is in an empty list; Args[0] is x itself.
        if (n.Args.size() == 1)
            return Const(false);
        // x in [a, b] is x = a or x = b.
        Operand any = Const(false);
        // Starting from false, which "or" drops, {n} in [1, 2] gives first n = ? and then (n = ?
        // OR n = ?) with 1 and 2. Each comparison carries its own copy of x's parameters.
        for (size_t i = 1; i < n.Args.size(); ++i)
            any = Junction(false, any, Compare(ExprOp::Eq, x, Run(*n.Args[i])));
        return any;
    }

    Operand Arithmetic(const ExprNode& n)
    {
        const Operand a = SelectionFormulaGrouped(Run(*n.Args[0]));
        const Operand b = SelectionFormulaGrouped(Run(*n.Args[1]));
        if (a.Constant && b.Constant)
            return Folded(n);
        // A sum needs both sides on one scale, while a factor must stay as it is: price + 5 binds
        // 50000, price * 2 binds 2.
        const bool additive = n.Op == ExprOp::Add || n.Op == ExprOp::Sub;
        const bool money = a.Kind == SqlKind::Money || b.Kind == SqlKind::Money;
        // Sums with money stay in ten-thousandths; products and quotients scale by their factor.
        const Operand x = Placed(a, additive && money);
        const Operand y = Placed(b, additive && money);
        QString xs = x.Sql;
        QString ys = y.Sql;
        // Constant numbers were scaled by Placed() already, so only columns are left: money 25000
        // plus a quantity of 3 is 25000 + 30000 = 55000, which is 5.50.
        if (additive && money && !a.Constant && !b.Constant) {
            if (a.Kind != SqlKind::Money)
                xs = u'(' + xs + QStringLiteral(" * 10000)");
            if (b.Kind != SqlKind::Money)
                ys = u'(' + ys + QStringLiteral(" * 10000)");
        }
        // In the order of the index k below.
        static const char* ops[] = { " + ", " - ", " * ", " / " };
        const int k = n.Op == ExprOp::Add ? 0 : n.Op == ExprOp::Sub ? 1 : n.Op == ExprOp::Mul ? 2 : 3;
        // Money times a number is money still, in ten-thousandths; money divided by money is a
        // plain ratio, the scale cancelling out.
        const SqlKind kind = money && (additive || (a.Kind == SqlKind::Money) != (b.Kind == SqlKind::Money))
            ? SqlKind::Money
            : SqlKind::Number;
        // A quotient of two whole numbers keeps its fraction, as the formula means it.
        if (n.Op == ExprOp::Div)
            xs = QStringLiteral("CAST(") + xs + QStringLiteral(" AS REAL)");
        return Sql(u'(' + xs + QLatin1String(ops[k]) + ys + u')', Join(x.Params, y.Params), kind);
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
    // A formula true for every row leaves Sql empty, meaning no restriction, just as a blank
    // formula does; "0" selects no row.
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
    // The parsed tree lives only until this call ends, which is enough: the result holds text and
    // values, no nodes.
    return Compile(*Expression::Parse(formula), shape, formulas);
}

// Reads one sort field, such as -{Orders.Total} for descending. The key holds the column's index
// in `shape`, so OrderBy() must be given the same columns in the same order.
SortKey ParseSortField(const QString& text, const ReportData& shape)
{
    QString t = text.trimmed();
    SortKey key;
    if (t.isEmpty())
        return key;
    // The sign is taken off before parsing, so that what is parsed is a bare field and passes the
    // test below.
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

// Gives the terms alone, without the words ORDER BY, in the order of the keys: the first sorts
// first. Keys with a negative column are skipped, so the text is empty when none is left.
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
