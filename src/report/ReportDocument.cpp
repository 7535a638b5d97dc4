/*
 * Turns a report definition and the caller's settings into the input the layout engine works from.
 * Setters store formula values, selections, sort fields, connections and section handlers, and
 * nothing is compiled against the columns until Input or Check runs. Input takes the main rows
 * from data handed in, else from a stream, else from the database, and applies the selection and
 * order to whichever it uses. Each subreport gets a source that queries its rows by link values.
 * ConstantFormula gives formulas their values on all these paths, so it accepts only what can be
 * known before a row is read.
 */
#include "report/ReportDocument.h"

#include "platform/Formats.h"
#include "platform/Paths.h"
#include "report/SelectionFormula.h"

#include <algorithm>

namespace {

// Formula fields that read no row, as selection formulas and formula texts need them.
class FormulaOnlyContext : public EvalContext {
public:
    explicit FormulaOnlyContext(std::function<ReportValue(const QString&)> formula)
        : formula_(std::move(formula))
    {
    }
    ReportValue Field(const ExprNode& n) override
    {
        throw ReportError(QStringLiteral("The field {%1} cannot be read here.").arg(n.Name));
    }
    ReportValue Formula(const ExprNode& n) override
    {
        // An empty function means that no formula may be read at all. ParseFormulaText counts on
        // this error to tell a plain text from a constant expression.
        if (!formula_)
            throw ReportError(QStringLiteral("The formula {@%1} cannot be read here.").arg(n.Name));
        return formula_(n.Name);
    }
    ReportValue Aggregate(const ExprNode& n) override
    {
        throw ReportError(QStringLiteral("%1 cannot be used here.").arg(n.Name));
    }
    ReportValue Special(ExprFunction) override
    {
        throw ReportError(QStringLiteral("Page and record numbers cannot be used here."));
    }

private:
    std::function<ReportValue(const QString&)> formula_;
};

// A formula's value before any row is read: the program's value, the file's text, or a
// computed formula that reads no field.
ReportValue ConstantFormula(
    const ReportDefinition& def, const QHash<QString, ReportValue>& set, const QString& name, int depth = 0)
{
    // Names are compared in lower case because the setters store them that way. A value set by the
    // program wins over the definition's own text or expression.
    const QString key = name.toLower();
    if (set.contains(key))
        return set.value(key);
    for (const auto& [n, text] : def.Formulas)
        if (n.toLower() == key)
            return text;
    for (const auto& [n, expr] : def.Computed)
        if (n.toLower() == key) {
            // The depth limit ends formulas that refer to each other in a circle: each nested call
            // adds one, so the call at depth 33 throws instead of recursing without end.
            if (expr->ReadsFields() || depth > 32)
                throw ReportError(
                    QStringLiteral("The formula {@%1} reads the rows and cannot select them.").arg(name));
            FormulaOnlyContext ctx(
                [&](const QString& other) { return ConstantFormula(def, set, other, depth + 1); });
            return Evaluate(*expr, ctx);
        }
    throw ReportError(QStringLiteral("The report has no formula {@%1}.").arg(name));
}

// The column of each field of a selection formula, by the node's Index: bound once, before any
// row is judged (on whichever thread lays the rows out).
std::vector<int> FieldColumns(const ExprNode& selection, const ReportData& data)
{
    // The vector is indexed by node number, with -1 for nodes that are not fields. If the first
    // node visited has Index 4, the vector grows to five entries, and later nodes with lower
    // numbers fill their places without a resize.
    std::vector<int> columns;
    Expression::Walk(selection, [&](const ExprNode& n) {
        if (columns.size() <= size_t(n.Index))
            columns.resize(size_t(n.Index) + 1, -1);
        if (n.Op == ExprOp::Field)
            columns[size_t(n.Index)] = data.ResolveField(n.Table, n.Name);
    });
    return columns;
}

// Rows handed by a window, filtered by the selection formula in memory.
class RowContext : public EvalContext {
public:
    // Everything is held by reference, so a context must not outlive the row or the column list.
    // The columns must come from FieldColumns for the same expression and the same data, since
    // Field indexes with them unchecked.
    RowContext(const ReportData& data, const std::vector<int>& columns, const ReportRow& row,
        const ReportDefinition& def, const QHash<QString, ReportValue>& set)
        : data_(data)
        , columns_(columns)
        , row_(row)
        , def_(def)
        , set_(set)
    {
    }
    ReportValue Field(const ExprNode& n) override { return row_[size_t(columns_[size_t(n.Index)])]; }
    SqlComparison::Affinity FieldAffinity(const ExprNode& n) override
    {
        return data_.Columns[size_t(columns_[size_t(n.Index)])].ComparedAffinity();
    }
    ReportValue Formula(const ExprNode& n) override { return ConstantFormula(def_, set_, n.Name); }
    ReportValue Aggregate(const ExprNode& n) override
    {
        throw ReportError(QStringLiteral("%1 cannot be used in a selection formula.").arg(n.Name));
    }
    ReportValue Special(ExprFunction) override
    {
        throw ReportError(QStringLiteral("Page and record numbers cannot be used in a selection formula."));
    }

private:
    const ReportData& data_;
    const std::vector<int>& columns_;
    const ReportRow& row_;
    const ReportDefinition& def_;
    const QHash<QString, ReportValue>& set_;
};

std::vector<SelectionFormula::SortKey> SortKeys(
    const ReportDefinition& def, const ReportData& shape, const QStringList& sort)
{
    std::vector<SelectionFormula::SortKey> keys;
    // Records come in the order of their groups first, then of the sort fields.
    for (const GroupDef& g : def.Groups)
        keys.push_back({ shape.ResolveField(QString(), g.Field), g.Descending });
    for (const QString& s : sort) {
        // The caller's sort fields come before the definition's own, so they decide first and the
        // definition's only break ties. A field for which ParseSortField gives a negative column
        // is left out.
        const auto key = SelectionFormula::ParseSortField(s, shape);
        if (key.Column >= 0)
            keys.push_back(key);
    }
    for (const QString& s : def.Sort) {
        const auto key = SelectionFormula::ParseSortField(s, shape);
        if (key.Column >= 0)
            keys.push_back(key);
    }
    return keys;
}

// Data for a report without a source: one row with no values, rather than no rows at all.
ReportData EmptySource()
{
    ReportData d;
    d.Rows.emplace_back();
    return d;
}

// Adds the definition's names for the source to the data, so that fields written with them can be
// resolved. This must run before any selection or sort field is resolved. A field map entry of the
// definition replaces one already there with the same key.
void AddNames(ReportData& data, const ReportDefinition& def)
{
    data.OtherNames << def.OtherNames;
    if (!def.Source.isEmpty() && def.Source.compare(data.Source, Qt::CaseInsensitive) != 0)
        data.OtherNames << def.Source;
    for (auto it = def.FieldMap.begin(); it != def.FieldMap.end(); ++it)
        data.FieldMap.insert(it.key(), it.value());
}

SqlCondition And(const SqlCondition& a, const SqlCondition& b)
{
    // An empty condition means no restriction. The other one is returned as it stands, so no empty
    // pair of parentheses gets into the SQL.
    if (a.Sql.isEmpty())
        return b;
    if (b.Sql.isEmpty())
        return a;
    SqlCondition out;
    // The parentheses keep an OR inside its own side: "a = ?" and "b = ? OR c = ?" give "(a = ?)
    // AND (b = ? OR c = ?)". The parameters are joined in the same order, because each question
    // mark takes its value by position.
    out.Sql = u'(' + a.Sql + QStringLiteral(") AND (") + b.Sql + u')';
    out.Params = a.Params;
    out.Params.insert(out.Params.end(), b.Params.begin(), b.Params.end());
    return out;
}

class DbSubreport : public SubreportSource {
public:
    DbSubreport(const Database& db, const ElementDef& e, ReportData shape, SqlCondition where, QString order)
        : db_(db)
        , element_(e)
        , shape_(std::move(shape))
        , where_(std::move(where))
        , order_(std::move(order))
    {
        // Link columns are resolved once here, so a wrong name shows before any row is fetched.
        // The member shape_ is used because the parameter has already been moved from.
        for (const auto& [column, expr] : e.Links)
            linkColumns_.push_back(shape_.ResolveField(QString(), column));
    }

    // Reads the subreport's rows for one set of link values. The values must come in the order of
    // the element's Links, as each is paired by position with a column in linkColumns_.
    ReportData Fetch(const std::vector<ReportValue>& links) override
    {
        if (element_.Subreport->Source.isEmpty())
            return EmptySource();
        SqlCondition cond;
        QStringList tests;
        // With no links the condition stays empty and And leaves just the subreport's own
        // selection. Values are passed as parameters; only the quoted column name goes into the
        // SQL text.
        for (size_t i = 0; i < links.size() && i < linkColumns_.size(); ++i) {
            tests << ReportData::QuoteIdentifier(shape_.Columns[size_t(linkColumns_[i])].Name)
                    + QStringLiteral(" = ?");
            cond.Params.push_back(links[i].ToDb());
        }
        cond.Sql = tests.join(QStringLiteral(" AND "));
        // Each fetch fills a fresh copy, so shape_ stays as it was for the next set of link
        // values.
        ReportData d = shape_;
        d.Fetch(db_, And(cond, where_), order_);
        return d;
    }

private:
    Database db_;
    // The element belongs to the report definition, which must live as long as this source.
    // LayoutInput carries the definition along with the sources.
    const ElementDef& element_;
    ReportData shape_;
    SqlCondition where_;
    QString order_;
    std::vector<int> linkColumns_;
};

// The order found here gives the subreports the index that the SetSubreport methods take.
// Subreports inside a subreport are not collected.
void CollectSubreports(const ReportDefinition& def, std::vector<const ElementDef*>& out)
{
    for (const BandDef* b : def.AllBands())
        for (const ElementDef& e : b->Elements)
            if (e.Type == ElementType::Subreport)
                out.push_back(&e);
}

// Rows handed in, put in the report's order.
void SortRows(ReportData& data, const std::vector<SelectionFormula::SortKey>& keys)
{
    // The sort is stable, so rows equal in every key keep the order they were handed in, and with
    // no keys nothing moves. The first key that differs decides.
    std::stable_sort(data.Rows.begin(), data.Rows.end(), [&](const auto& a, const auto& b) {
        for (const auto& k : keys) {
            const int c = CompareValues(a[size_t(k.Column)], b[size_t(k.Column)]);
            if (c != 0)
                return k.Descending ? c > 0 : c < 0;
        }
        return false;
    });
}

} // namespace

ReportDocument ReportDocument::Open(const QString& path)
{
    return ReportDocument(ReportDefinition::Load(path));
}

ReportDocument::ReportDocument(std::shared_ptr<ReportDefinition> definition)
    : def_(std::move(definition))
{
    std::vector<const ElementDef*> subs;
    CollectSubreports(*def_, subs);
    // The settings keep plain pointers into the definition. They stay valid because def_ shares
    // ownership of it.
    for (const ElementDef* e : subs) {
        SubSettings s;
        s.Element = e;
        subs_.push_back(s);
    }
}

QStringList ReportDocument::FormulaNames() const
{
    QStringList out;
    for (const auto& [name, text] : def_->Formulas)
        out << name;
    for (const auto& [name, expr] : def_->Computed)
        out << name;
    return out;
}

bool ReportDocument::HasFormula(const QString& name) const
{
    for (const QString& n : FormulaNames())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Splits "name = value" at the first equals sign. The value is taken as quoted text, as a constant
// expression, or else as plain text, tried in that order. Nothing is returned when there is no
// name.
std::optional<std::pair<QString, ReportValue>> ReportDocument::ParseFormulaText(const QString& text)
{
    const qsizetype eq = text.indexOf(u'=');
    // Covers both a missing equals sign (-1) and one in first place (0), which leaves no name.
    if (eq <= 0)
        return std::nullopt;
    QString name = text.left(eq).trimmed();
    // Strips the braces: "{@Title}" has 8 characters, so 5 are taken from position 2, giving
    // "Title".
    if (name.startsWith(QStringLiteral("{@")) && name.endsWith(u'}'))
        name = name.mid(2, name.size() - 3).trimmed();
    if (name.isEmpty())
        return std::nullopt;
    const QString rest = text.mid(eq + 1).trimmed();
    if (rest.size() >= 2 && (rest.front() == u'\'' || rest.front() == u'"') && rest.back() == rest.front()) {
        const QChar q = rest.front();
        QString inner = rest.mid(1, rest.size() - 2);
        // A text written with its quotes doubled is read back; one written unchanged stays as it is.
        const QString doubled = QString(2, q);
        // With single quotes around it, It''s has no quote left once the doubled ones are removed,
        // so it becomes It's. It's written plainly still has one left and is kept unchanged.
        if (inner.contains(q) && QString(inner).remove(doubled).count(q) == 0)
            inner.replace(doubled, QString(q));
        return std::make_pair(name, ReportValue(inner));
    }
    if (rest.isEmpty())
        return std::make_pair(name, ReportValue(QString()));
    try {
        // The context refuses fields, formulas, totals and page numbers, so only an expression
        // made of constants gets a value. Anything else throws and is kept as the text that was
        // written.
        FormulaOnlyContext ctx(nullptr);
        return std::make_pair(name, Evaluate(*Expression::Parse(rest), ctx));
    } catch (const ReportError&) {
        return std::make_pair(name, ReportValue(rest));
    }
}

// A text that cannot be split, or that names a formula the report does not have, is ignored
// without an error.
void ReportDocument::SetFormulaText(const QString& text)
{
    const auto parsed = ParseFormulaText(text);
    if (parsed && HasFormula(parsed->first))
        formulas_.insert(parsed->first.toLower(), parsed->second);
}

// Takes the value as it is, without parsing it. The name may be written with or without {@ }, and
// an unknown one is ignored.
void ReportDocument::SetFormulaValue(const QString& name, const ReportValue& value)
{
    QString n = name.trimmed();
    if (n.startsWith(QStringLiteral("{@")) && n.endsWith(u'}'))
        n = n.mid(2, n.size() - 3).trimmed();
    if (HasFormula(n))
        formulas_.insert(n.toLower(), value);
}

ReportValue ReportDocument::FormulaValue(const QString& name) const
{
    return ConstantFormula(*def_, formulas_, name);
}

// A wrong index throws, while an unknown formula name is ignored. The name is looked up among the
// subreport's own formulas, not the main report's.
void ReportDocument::SetSubreportFormulaText(int index, const QString& text)
{
    if (index < 0 || index >= SubreportCount())
        throw ReportError(QStringLiteral("The report has no subreport %1.").arg(index));
    const auto parsed = ParseFormulaText(text);
    const ReportDefinition& sub = *subs_[size_t(index)].Element->Subreport;
    if (!parsed)
        return;
    for (const auto& [name, t] : sub.Formulas)
        if (name.compare(parsed->first, Qt::CaseInsensitive) == 0)
            subs_[size_t(index)].Formulas.insert(name.toLower(), parsed->second);
    for (const auto& [name, e] : sub.Computed)
        if (name.compare(parsed->first, Qt::CaseInsensitive) == 0)
            subs_[size_t(index)].Formulas.insert(name.toLower(), parsed->second);
}

// Only the text is stored; Input compiles it against the subreport's columns.
void ReportDocument::SetSubreportSelectionFormula(int index, const QString& formula)
{
    if (index < 0 || index >= SubreportCount())
        throw ReportError(QStringLiteral("The report has no subreport %1.").arg(index));
    subs_[size_t(index)].Selection = formula;
}

void ReportDocument::SetSubreportSortFields(int index, const QStringList& fields)
{
    if (index < 0 || index >= SubreportCount())
        throw ReportError(QStringLiteral("The report has no subreport %1.").arg(index));
    subs_[size_t(index)].Sort = fields;
}

// The subreport then uses this connection in Input and Check in place of the one passed to them.
void ReportDocument::SetSubreportConnection(int index, const Database& db)
{
    if (index < 0 || index >= SubreportCount())
        throw ReportError(QStringLiteral("The report has no subreport %1.").arg(index));
    subs_[size_t(index)].Connection = db;
}

// Band names are kept in lower case, and a second handler for the same band replaces the first.
void ReportDocument::OnSectionFormat(const QString& bandName, SectionHandler handler)
{
    sections_.insert(bandName.toLower(), std::move(handler));
}

ReportData ReportDocument::Shape(const Database& db, const ReportDefinition& def) const
{
    if (def.Source.isEmpty()) {
        // The single empty row is dropped, because a shape describes columns and holds no rows.
        ReportData d = EmptySource();
        d.Rows.clear();
        return d;
    }
    ReportData shape = ReportData::Describe(db, def.Source, def.Money, def.Dates);
    AddNames(shape, def);
    return shape;
}

ReportData ReportDocument::ReadRows(const Database& db, const ReportDefinition& def,
    const QHash<QString, ReportValue>& formulas, const QString& selection, const QStringList& sort,
    const SqlCondition& extra) const
{
    if (def.Source.isEmpty())
        return EmptySource();
    ReportData data = Shape(db, def);
    // Formulas in the selection are settled while it is compiled, so one that reads fields is
    // refused here. The result is joined with the extra condition, and the database does the
    // filtering and ordering.
    const SqlCondition where = SelectionFormula::Compile(
        selection, data, [&](const QString& name) { return ConstantFormula(def, formulas, name); });
    data.Fetch(db, And(extra, where), SelectionFormula::OrderBy(SortKeys(def, data, sort), data));
    return data;
}

ReportData ReportDocument::StreamedRows(const Database& db) const
{
    ReportData data = Shape(db, *def_);
    data.Stream = stream_;
    if (!selection_.trimmed().isEmpty()) {
        const ExprPtr expr = Expression::Parse(selection_);
        // Captured by value: the stream's filter runs after this method has returned, and must not
        // see later changes to the document's formulas.
        auto formula = [def = def_, formulas = formulas_](
                           const QString& name) { return ConstantFormula(*def, formulas, name); };
        // Refused here as the compiled selection refuses it when the source is read.
        SelectionFormula::Compile(*expr, data, formula);
        bool readsRows = false;
        Expression::Walk(*expr, [&](const ExprNode& n) { readsRows = readsRows || n.Op == ExprOp::Field; });
        // A selection that reads no field has the same answer for every row, so it is judged once.
        // When false, the stream is dropped and the report gets no rows; when true, no filter is
        // needed.
        if (!readsRows) {
            FormulaOnlyContext ctx(formula);
            if (!Evaluate(*expr, ctx).ToBool())
                data.Stream = {};
        } else
            data.Stream.Keep = [expr, columns = FieldColumns(*expr, data), def = def_, formulas = formulas_](
                                   const ReportRowView& v) {
                RowContext ctx(v.Data, columns, v.Row, *def, formulas);
                return Evaluate(*expr, ctx).ToBool();
            };
    }
    if (!data.Stream)
        return data;
    // The stream comes in the report's order when the report's keys, leaving out those that hold
    // one value throughout, begin with the stream's ascending columns up to its last.
    const auto keys = SortKeys(*def_, data, sort_);
    // Suppose the stream ascends by Day and No, and Year is the same in every row. Keys Year, Day,
    // No, Name are in order: Year is skipped, Day and No match, and the check stops before Name.
    // Keys Day, Name are not, since Name stands where No is expected.
    bool inOrder = true;
    qsizetype next = 0;
    for (const auto& k : keys) {
        // The stream's own columns that hold one value throughout order nothing either.
        while (next < stream_.Ascending.size()
            && stream_.SameInEveryRow.contains(stream_.Ascending[next], Qt::CaseInsensitive))
            ++next;
        if (next == stream_.Ascending.size())
            break;
        const QString& name = data.Columns[size_t(k.Column)].Name;
        if (stream_.SameInEveryRow.contains(name, Qt::CaseInsensitive))
            continue;
        if (k.Descending || name.compare(stream_.Ascending[next], Qt::CaseInsensitive) != 0) {
            inOrder = false;
            break;
        }
        ++next;
    }
    // Sorting needs all rows at once, so the stream is read into memory first. Otherwise it is
    // passed on unread.
    if (!inOrder) {
        data.ReadStream();
        SortRows(data, keys);
    }
    return data;
}

ReportPages ReportDocument::Lay(const Database& db)
{
    return ReportLayout::LayOut(Input(db));
}

// Gathers copies of the settings and leaves the document unchanged, so it can be called again
// after further settings.
LayoutInput ReportDocument::Input(const Database& db) const
{
    LayoutInput in;
    in.Definition = def_;
    in.ShortDate = Formats::ShortDateFormat();
    in.ProgramFolder = Paths::ProgramFolder();
    in.InstallFolder = Paths::InstallFolder();
    in.AmountInWords = AmountInWords();
    in.Formulas = formulas_;
    in.Sections = sections_;
    if (data_) {
        // A copy, because the selection below drops rows and the sort moves them; the rows handed
        // in stay whole for the next call.
        ReportData data = *data_;
        AddNames(data, *def_);
        if (!selection_.trimmed().isEmpty()) {
            const ExprPtr expr = Expression::Parse(selection_);
            // Rows handed in are selected by the same rules as rows read: what the compiled
            // selection refuses is refused here too, not answered otherwise.
            SelectionFormula::Compile(
                *expr, data, [&](const QString& name) { return ConstantFormula(*def_, formulas_, name); });
            std::vector<ReportRow> kept;
            const std::vector<int> columns = FieldColumns(*expr, data);
            for (auto& row : data.Rows) {
                RowContext ctx(data, columns, row, *def_, formulas_);
                // The row is moved only after it has been judged, as the context reads it by
                // reference. The emptied rows left behind are replaced by the kept ones after the
                // loop.
                if (Evaluate(*expr, ctx).ToBool())
                    kept.push_back(std::move(row));
            }
            data.Rows = std::move(kept);
        }
        SortRows(data, SortKeys(*def_, data, sort_));
        in.Data = std::move(data);
    } else if (stream_)
        in.Data = StreamedRows(db);
    else
        in.Data = ReadRows(db, *def_, formulas_, selection_, sort_, {});
    for (const SubSettings& s : subs_) {
        const ReportDefinition& sub = *s.Element->Subreport;
        const Database subDb = s.Connection ? *s.Connection : db;
        ReportData shape = Shape(subDb, sub);
        SqlCondition where;
        QString order;
        // A subreport without a source has no columns to select or sort by; its source then
        // answers each fetch with the single empty row.
        if (!sub.Source.isEmpty()) {
            where = SelectionFormula::Compile(s.Selection, shape,
                [&](const QString& name) { return ConstantFormula(sub, s.Formulas, name); });
            order = SelectionFormula::OrderBy(SortKeys(sub, shape, s.Sort), shape);
        }
        // The shape is moved away here, so the condition and the order must both have been built
        // from it before.
        auto source
            = std::make_shared<DbSubreport>(subDb, *s.Element, std::move(shape), std::move(where), order);
        source->Formulas = s.Formulas;
        // The key is the element's address within the definition, the same one that in.Definition
        // holds.
        in.Subreports[s.Element] = source;
    }
    return in;
}

// Tests the definition and the current settings against the real columns without laying out pages.
// Results of the calls are discarded; they are made for the errors they throw.
void ReportDocument::Check(const Database& db)
{
    ReportData shape = data_ ? *data_ : Shape(db, *def_);
    if (data_)
        AddNames(shape, *def_);
    ReportLayout::Check(*def_, shape);
    // Without a source or rows handed in there are no columns, so the sort fields and the
    // selection are not tested.
    if (!def_->Source.isEmpty() || data_) {
        SortKeys(*def_, shape, sort_);
        if (!selection_.trimmed().isEmpty())
            SelectionFormula::Compile(selection_, shape,
                [&](const QString& name) { return ConstantFormula(*def_, formulas_, name); });
    }
    for (const SubSettings& s : subs_) {
        const ReportDefinition& sub = *s.Element->Subreport;
        const ReportData subShape = Shape(s.Connection ? *s.Connection : db, sub);
        // Resolves the link columns as DbSubreport does when it is built, so a bad link is
        // reported here too.
        for (const auto& [column, expr] : s.Element->Links)
            subShape.ResolveField(QString(), column);
        ReportLayout::Check(sub, subShape);
        if (!sub.Source.isEmpty())
            SortKeys(sub, subShape, s.Sort);
    }
}
