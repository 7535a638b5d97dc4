/*
 * Turns the JSON of a report file into a ReportDefinition, or throws a ReportError that names the
 * place of the first thing wrong. Load() reads the file and Parse() checks the JSON, then a Loader
 * walks it from the report down through groups and bands to elements, using a Reader for each
 * object to check keys and types. Fonts are kept once in a list and referred to by index, with the
 * report's base font at 0. Expressions are parsed on the way and numbered through one running
 * count per definition. A subreport goes through a Loader of its own and becomes a nested
 * definition.
 */
#include "report/ReportDefinition.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Reads one JSON object, refusing keys it does not know so that a misspelt key in a report file
// is told instead of silently ignored.
class Reader {
public:
    // The object is held by value, so a temporary can be handed in. `where` opens each message and
    // grows with the depth, as in "<path> sections detail element 3".
    Reader(const QJsonObject& o, QString where)
        : o_(o)
        , where_(std::move(where))
    {
    }

    // Marked as not returning, so that Expr() may end in its catch without a value to return.
    [[noreturn]] void Fail(const QString& what) const
    {
        throw ReportError(where_ + QStringLiteral(": ") + what);
    }

    // Checks for strangers only: a listed key that is absent raises nothing here, and what a
    // report must have is tested where it is read.
    void Only(std::initializer_list<const char*> keys) const
    {
        QSet<QString> known;
        for (const char* k : keys)
            known.insert(QString::fromLatin1(k));
        for (auto it = o_.begin(); it != o_.end(); ++it)
            if (!known.contains(it.key()))
                Fail(QStringLiteral("unknown key \"%1\"").arg(it.key()));
    }

    // True also for a key whose value is null, which Text(), Number() and Flag() treat as absent.
    // So "font": null is not skipped but refused, as it is no object.
    bool Has(const char* key) const { return o_.contains(QLatin1String(key)); }
    QJsonValue Get(const char* key) const { return o_.value(QLatin1String(key)); }

    // A missing key and a null both give the default; a value of another type is refused rather
    // than converted, so 12 is no text. Number() and Flag() keep the same rule: "12" in quotes is
    // no number, and 1 is no flag.
    QString Text(const char* key, const QString& def = {}) const
    {
        const QJsonValue v = Get(key);
        if (v.isUndefined() || v.isNull())
            return def;
        if (!v.isString())
            Fail(QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
        return v.toString();
    }
    double Number(const char* key, double def = 0) const
    {
        const QJsonValue v = Get(key);
        if (v.isUndefined() || v.isNull())
            return def;
        if (!v.isDouble())
            Fail(QStringLiteral("\"%1\" must be a number").arg(QLatin1String(key)));
        return v.toDouble();
    }
    bool Flag(const char* key, bool def = false) const
    {
        const QJsonValue v = Get(key);
        if (v.isUndefined() || v.isNull())
            return def;
        if (!v.isBool())
            Fail(QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key)));
        return v.toBool();
    }
    // A single text does not pass for a list of one: "money": "Amount" is refused, "money":
    // ["Amount"] is taken.
    QStringList Texts(const char* key) const
    {
        const QJsonValue v = Get(key);
        QStringList out;
        if (v.isUndefined() || v.isNull())
            return out;
        if (!v.isArray())
            Fail(QStringLiteral("\"%1\" must be a list of texts").arg(QLatin1String(key)));
        for (const QJsonValue& e : v.toArray()) {
            if (!e.isString())
                Fail(QStringLiteral("\"%1\" must be a list of texts").arg(QLatin1String(key)));
            out << e.toString();
        }
        return out;
    }
    // The expression, numbered on from `numbered` (the report's count of nodes).
    ExprPtr Expr(const QString& text, int& numbered) const
    {
        // The parser's error knows nothing of the file, so it is thrown again with this object's
        // place in front. `numbered` is passed by reference and moves on with each expression
        // parsed.
        try {
            return Expression::Parse(text, numbered);
        } catch (const ReportError& e) {
            Fail(e.Message());
        }
    }
    const QString& Where() const { return where_; }
    const QJsonObject& Object() const { return o_; }

private:
    QJsonObject o_;
    QString where_;
};

// A missing key reads as undefined, which is no object either, so a required object that is absent
// fails here too.
QJsonObject AsObject(const QJsonValue& v, const QString& where)
{
    if (!v.isObject())
        throw ReportError(where + QStringLiteral(": must be an object"));
    return v.toObject();
}

// Fills one definition, which must outlive it, since only a reference is held.
class Loader {
public:
    explicit Loader(ReportDefinition& def)
        : def_(def)
    {
    }

    void Report(const QJsonObject& root, const QString& where)
    {
        Reader r(root, where);
        r.Only({ "format", "title", "page", "font", "data", "formulas", "computed", "groups", "sections" });
        const QString format = r.Text("format");
        // The match is exact and the key is required: without it the text is empty and the file is
        // refused.
        if (format != QStringLiteral("takabooks-report/1"))
            r.Fail(QStringLiteral("\"format\" must be \"takabooks-report/1\""));
        def_.Title = r.Text("title");
        ReportFont base;
        if (r.Has("font"))
            base = Font(AsObject(r.Get("font"), where + QStringLiteral(" font")), base,
                where + QStringLiteral(" font"));
        // The base font must be in the list before groups and sections are read, as elements
        // without a font refer to index 0 and the others start from it.
        def_.Fonts = { base };
        if (r.Has("page"))
            Page(AsObject(r.Get("page"), where + QStringLiteral(" page")), where + QStringLiteral(" page"));
        if (r.Has("data"))
            Data(AsObject(r.Get("data"), where + QStringLiteral(" data")), where + QStringLiteral(" data"));
        // Formulas are kept as text, unlike the computed expressions below, which are parsed at
        // once so that a mistake in one is told on loading.
        if (r.Has("formulas")) {
            const QJsonObject f = AsObject(r.Get("formulas"), where + QStringLiteral(" formulas"));
            for (auto it = f.begin(); it != f.end(); ++it) {
                if (!it.value().isString())
                    r.Fail(QStringLiteral("formula \"%1\" must be a text").arg(it.key()));
                def_.Formulas.emplace_back(it.key(), it.value().toString());
            }
        }
        if (r.Has("computed")) {
            const QJsonObject f = AsObject(r.Get("computed"), where + QStringLiteral(" computed"));
            for (auto it = f.begin(); it != f.end(); ++it) {
                if (!it.value().isString())
                    r.Fail(QStringLiteral("computed \"%1\" must be an expression text").arg(it.key()));
                // Reads from no object: this Reader is there to give an error the name of the
                // computed expression.
                Reader cr(QJsonObject(), where + QStringLiteral(" computed ") + it.key());
                def_.Computed.emplace_back(it.key(), cr.Expr(it.value().toString(), def_.ExprNodes));
            }
        }
        if (r.Has("groups")) {
            const QJsonValue g = r.Get("groups");
            if (!g.isArray())
                r.Fail(QStringLiteral("\"groups\" must be a list"));
            // Counted from 1, for the messages only.
            int i = 0;
            for (const QJsonValue& v : g.toArray()) {
                const QString w = where + QStringLiteral(" group %1").arg(++i);
                Group(AsObject(v, w), w);
            }
        }
        if (r.Has("sections")) {
            const QString w = where + QStringLiteral(" sections");
            Reader s(AsObject(r.Get("sections"), w), w);
            s.Only({ "reportHeader", "pageHeader", "detail", "reportFooter", "pageFooter" });
            // An absent section comes back as an empty list, so none of the five is required.
            def_.ReportHeader = Bands(s.Get("reportHeader"), w + QStringLiteral(" reportHeader"));
            def_.PageHeader = Bands(s.Get("pageHeader"), w + QStringLiteral(" pageHeader"));
            def_.Detail = Bands(s.Get("detail"), w + QStringLiteral(" detail"));
            def_.ReportFooter = Bands(s.Get("reportFooter"), w + QStringLiteral(" reportFooter"));
            def_.PageFooter = Bands(s.Get("pageFooter"), w + QStringLiteral(" pageFooter"));
            // Checked once the bands are loaded, when each element's type and canGrow are known.
            for (const auto& band : def_.PageHeader)
                NoSubreports(band, w + QStringLiteral(" pageHeader"));
            for (const auto& band : def_.PageFooter)
                NoSubreports(band, w + QStringLiteral(" pageFooter"));
        }
    }

private:
    // Both kinds are refused because they can change a band's height while it is printed. Other
    // bands, group headers and footers among them, may hold them.
    void NoSubreports(const BandDef& band, const QString& where)
    {
        for (const ElementDef& e : band.Elements)
            if (e.Type == ElementType::Subreport || e.CanGrow)
                throw ReportError(where
                    + QStringLiteral(
                        ": page headers and footers keep their height (no subreports, no canGrow)"));
    }

    // `f` comes in as the font to start from, and only the keys given change it: a base of size 10
    // in bold with {"size": 8} becomes size 8, still bold.
    ReportFont Font(const QJsonObject& o, ReportFont f, const QString& where)
    {
        Reader r(o, where);
        r.Only({ "family", "size", "bold", "italic", "underline" });
        const QString family = r.Text("family");
        // Three short names stand for the DejaVu families, in any case of letters. Another name is
        // taken as written, and no name keeps the family of the font started from.
        if (family.compare(QStringLiteral("sans"), Qt::CaseInsensitive) == 0)
            f.Family = QStringLiteral("DejaVu Sans");
        else if (family.compare(QStringLiteral("mono"), Qt::CaseInsensitive) == 0)
            f.Family = QStringLiteral("DejaVu Sans Mono");
        else if (family.compare(QStringLiteral("serif"), Qt::CaseInsensitive) == 0)
            f.Family = QStringLiteral("DejaVu Serif");
        else if (!family.isEmpty())
            f.Family = family;
        f.Size = r.Number("size", f.Size);
        if (f.Size <= 0)
            r.Fail(QStringLiteral("font size must be above 0"));
        f.Bold = r.Flag("bold", f.Bold);
        f.Italic = r.Flag("italic", f.Italic);
        f.Underline = r.Flag("underline", f.Underline);
        return f;
    }

    // Equal fonts share an entry, so fifty fields with the same bold font add one. Fonts are only
    // added at the end, which keeps the indexes already handed out right.
    int FontIndex(const ReportFont& f)
    {
        for (size_t i = 0; i < def_.Fonts.size(); ++i)
            if (def_.Fonts[i] == f)
                return int(i);
        def_.Fonts.push_back(f);
        return int(def_.Fonts.size()) - 1;
    }

    void Page(const QJsonObject& o, const QString& where)
    {
        Reader r(o, where);
        r.Only({ "size", "width", "height", "orientation", "margins" });
        PageDef& p = def_.Page;
        // Named sizes are in millimetres, upright; A4 is taken when none is named.
        const QString size = r.Text("size", QStringLiteral("A4")).toUpper();
        if (size == QStringLiteral("A4")) {
            p.Width = 210;
            p.Height = 297;
        } else if (size == QStringLiteral("A5")) {
            p.Width = 148;
            p.Height = 210;
        } else if (size == QStringLiteral("A3")) {
            p.Width = 297;
            p.Height = 420;
        } else if (size == QStringLiteral("LETTER")) {
            p.Width = 215.9;
            p.Height = 279.4;
        } else if (size == QStringLiteral("LEGAL")) {
            p.Width = 215.9;
            p.Height = 355.6;
        } else if (size != QStringLiteral("CUSTOM"))
            r.Fail(QStringLiteral("unknown page size \"%1\"").arg(size));
        // A width or height given replaces that of the named size. "CUSTOM" sets neither, so what
        // is not given keeps the value PageDef starts with.
        p.Width = r.Number("width", p.Width);
        p.Height = r.Number("height", p.Height);
        const QString orientation = r.Text("orientation", QStringLiteral("portrait")).toLower();
        if (orientation == QStringLiteral("landscape")) {
            p.Landscape = true;
            // Swapped after the given measures are in, so these are always those of the upright
            // page: width 100 and height 200 in landscape make a page 200 wide and 100 high.
            std::swap(p.Width, p.Height);
        } else if (orientation != QStringLiteral("portrait"))
            r.Fail(QStringLiteral("orientation must be portrait or landscape"));
        // One number serves all four sides. A list must have exactly four entries, clockwise from
        // the top, so [10, 5, 10, 20] leaves 20 on the left.
        const QJsonValue m = r.Get("margins");
        if (m.isDouble())
            p.Left = p.Top = p.Right = p.Bottom = m.toDouble();
        else if (m.isArray() && m.toArray().size() == 4) {
            const QJsonArray a = m.toArray();
            p.Top = a[0].toDouble();
            p.Right = a[1].toDouble();
            p.Bottom = a[2].toDouble();
            p.Left = a[3].toDouble();
        } else if (!m.isUndefined())
            r.Fail(QStringLiteral("margins must be a number or [top, right, bottom, left]"));
        // Room of exactly nothing is refused as well: A4 upright is 210 wide, and margins of 105
        // on both sides fail.
        if (p.Width <= p.Left + p.Right || p.Height <= p.Top + p.Bottom)
            r.Fail(QStringLiteral("the margins leave no room on the page"));
    }

    void Data(const QJsonObject& o, const QString& where)
    {
        Reader r(o, where);
        r.Only({ "source", "tables", "fields", "money", "dates", "sort" });
        def_.Source = r.Text("source").trimmed();
        def_.OtherNames = r.Texts("tables");
        def_.Money = r.Texts("money");
        def_.Dates = r.Texts("dates");
        def_.Sort = r.Texts("sort");
        if (r.Has("fields")) {
            const QJsonObject f = AsObject(r.Get("fields"), where + QStringLiteral(" fields"));
            for (auto it = f.begin(); it != f.end(); ++it) {
                if (!it.value().isString())
                    r.Fail(QStringLiteral("field \"%1\" must name a column").arg(it.key()));
                // The key may be written with or without braces. "{Tbl_X.Col}" is stored as
                // "tbl_x.col", the lower-case form in which ReportData::ResolveField looks a field
                // up.
                QString key = it.key().trimmed();
                if (key.startsWith(u'{') && key.endsWith(u'}'))
                    key = key.mid(1, key.size() - 2).trimmed();
                def_.FieldMap.insert(key.toLower(), it.value().toString());
            }
        }
    }

    void Group(const QJsonObject& o, const QString& where)
    {
        Reader r(o, where);
        r.Only({ "name", "field", "descending", "newPage", "repeatHeader", "header", "footer" });
        GroupDef g;
        g.Name = r.Text("name");
        g.Field = r.Text("field").trimmed();
        // These two are required; the flags are false when absent, and a group may have no header
        // or footer bands.
        if (g.Name.isEmpty() || g.Field.isEmpty())
            r.Fail(QStringLiteral("a group needs a \"name\" and a \"field\""));
        // Braces are optional here too: "{Table.Column}" and "Table.Column" name the same field.
        if (g.Field.startsWith(u'{') && g.Field.endsWith(u'}'))
            g.Field = g.Field.mid(1, g.Field.size() - 2).trimmed();
        g.Descending = r.Flag("descending");
        g.NewPage = r.Flag("newPage");
        g.RepeatHeader = r.Flag("repeatHeader");
        g.Header = Bands(r.Get("header"), where + QStringLiteral(" header"));
        g.Footer = Bands(r.Get("footer"), where + QStringLiteral(" footer"));
        def_.Groups.push_back(std::move(g));
    }

    // Takes three forms: nothing, which gives no bands; one object, which gives a single band; or
    // a list. Only bands of a list are numbered in messages ("detail band 2"), as a lone band
    // needs no number.
    std::vector<BandDef> Bands(const QJsonValue& v, const QString& where)
    {
        std::vector<BandDef> out;
        if (v.isUndefined() || v.isNull())
            return out;
        if (v.isObject()) {
            out.push_back(Band(v.toObject(), where));
            return out;
        }
        if (!v.isArray())
            throw ReportError(where + QStringLiteral(": must be a band or a list of bands"));
        int i = 0;
        for (const QJsonValue& b : v.toArray())
            out.push_back(Band(AsObject(b, where), where + QStringLiteral(" band %1").arg(++i)));
        return out;
    }

    BandDef Band(const QJsonObject& o, const QString& where)
    {
        Reader r(o, where);
        r.Only({ "name", "height", "elements", "visibleIf", "newPageBefore", "newPageAfter" });
        BandDef b;
        b.Name = r.Text("name");
        b.Height = r.Number("height");
        // A height of 0 is allowed.
        if (b.Height < 0)
            r.Fail(QStringLiteral("height must not be negative"));
        if (r.Has("visibleIf"))
            b.VisibleIf = r.Expr(r.Text("visibleIf"), def_.ExprNodes);
        b.NewPageBefore = r.Flag("newPageBefore");
        b.NewPageAfter = r.Flag("newPageAfter");
        const QJsonValue e = r.Get("elements");
        // Only an absent key means no elements; a null is refused as not being a list.
        if (!e.isUndefined()) {
            if (!e.isArray())
                r.Fail(QStringLiteral("\"elements\" must be a list"));
            int i = 0;
            for (const QJsonValue& v : e.toArray()) {
                const QString w = where + QStringLiteral(" element %1").arg(++i);
                b.Elements.push_back(Element(AsObject(v, w), w));
            }
        }
        return b;
    }

    // `where` is a copy because the element's name is added to it, so that a message reads
    // "element 3 (Total)" and the element can be found without counting.
    ElementDef Element(const QJsonObject& o, QString where)
    {
        // The type has to be known before the keys can be checked, since each type allows its own;
        // this first Reader fetches type and name, and the one below reports with the fuller
        // place.
        Reader probe(o, where);
        const QString type = probe.Text("type", QStringLiteral("field")).toLower();
        if (probe.Has("name"))
            where += QStringLiteral(" (") + probe.Text("name") + u')';
        Reader r(o, where);
        ElementDef e;
        e.Name = r.Text("name");
        e.X = r.Number("x");
        e.Y = r.Number("y");
        e.W = r.Number("w");
        e.H = r.Number("h");
        if (r.Has("visibleIf"))
            e.VisibleIf = r.Expr(r.Text("visibleIf"), def_.ExprNodes);
        // The one flag that is true when absent: an element shows unless the file says otherwise.
        e.Visible = r.Flag("visible", true);
        if (type == QStringLiteral("text") || type == QStringLiteral("field")) {
            r.Only({ "type", "name", "x", "y", "w", "h", "visibleIf", "visible", "text", "expr", "field",
                "formula", "format", "blankZero", "align", "canGrow", "font", "border" });
            if (type == QStringLiteral("text")) {
                e.Type = ElementType::Text;
                e.Text = r.Text("text");
            } else {
                e.Type = ElementType::Field;
                // Three ways to write one expression: "field": "Tbl.Amount" becomes {Tbl.Amount},
                // "formula": "Title" becomes {@Title}, and "expr" is taken as it stands. They are
                // counted so that two given together are refused instead of one quietly winning.
                int given = 0;
                if (r.Has("expr")) {
                    e.Source = r.Text("expr");
                    ++given;
                }
                if (r.Has("field")) {
                    e.Source = u'{' + r.Text("field") + u'}';
                    ++given;
                }
                if (r.Has("formula")) {
                    e.Source = QStringLiteral("{@") + r.Text("formula") + u'}';
                    ++given;
                }
                if (given != 1)
                    r.Fail(QStringLiteral("a field needs one of \"expr\", \"field\" or \"formula\""));
                e.Expr = r.Expr(e.Source, def_.ExprNodes);
                // Like the expression parser, the format parser does not know the place, so its
                // error is told again through the Reader.
                try {
                    e.Format = ReportFormat::Parse(r.Text("format"));
                } catch (const ReportError& err) {
                    r.Fail(err.Message());
                }
                // Must follow the parse, which replaces the whole Format and would wipe the flag.
                e.Format.BlankZero = r.Flag("blankZero");
            }
            const QString align = r.Text("align", QStringLiteral("left")).toLower();
            if (align == QStringLiteral("left"))
                e.Align = Qt::AlignLeft;
            else if (align == QStringLiteral("right"))
                e.Align = Qt::AlignRight;
            else if (align == QStringLiteral("center") || align == QStringLiteral("centre"))
                e.Align = Qt::AlignHCenter;
            else
                r.Fail(QStringLiteral("align must be left, right or center"));
            e.CanGrow = r.Flag("canGrow");
            e.Border = r.Text("border").toLower();
            if (!e.Border.isEmpty() && e.Border != QStringLiteral("box") && e.Border != QStringLiteral("top")
                && e.Border != QStringLiteral("bottom") && e.Border != QStringLiteral("topbottom"))
                r.Fail(QStringLiteral("border must be box, top, bottom or topbottom"));
            // An element's own font starts from the base font, not from DejaVu or any neighbour's;
            // without one, the element uses index 0.
            e.Font = r.Has("font") ? FontIndex(
                         Font(AsObject(r.Get("font"), where), def_.Fonts[0], where + QStringLiteral(" font")))
                                   : 0;
            if (e.W <= 0 || e.H <= 0)
                r.Fail(QStringLiteral("a text or field needs w and h above 0"));
        } else if (type == QStringLiteral("line") || type == QStringLiteral("box")) {
            // No check of w and h here, unlike the other drawn types: a level line has an h of 0
            // and an upright one a w of 0.
            r.Only({ "type", "name", "x", "y", "w", "h", "visibleIf", "visible", "width" });
            e.Type = type == QStringLiteral("line") ? ElementType::Line : ElementType::Box;
            e.LineWidth = r.Number("width", e.LineWidth);
        } else if (type == QStringLiteral("picture")) {
            r.Only({ "type", "name", "x", "y", "w", "h", "visibleIf", "visible", "expr", "field", "folder",
                "blank" });
            e.Type = ElementType::Picture;
            // A picture may go without a source, and then no expression is parsed. When both keys
            // are given, "expr" is taken and "field" is not read.
            if (r.Has("expr"))
                e.Source = r.Text("expr");
            else if (r.Has("field"))
                e.Source = u'{' + r.Text("field") + u'}';
            if (!e.Source.isEmpty())
                e.Expr = r.Expr(e.Source, def_.ExprNodes);
            e.Folder = r.Text("folder");
            e.Blank = r.Text("blank", QStringLiteral("Images/Blank.jpg"));
            if (e.W <= 0 || e.H <= 0)
                r.Fail(QStringLiteral("a picture needs w and h above 0"));
        } else if (type == QStringLiteral("chart")) {
            r.Only({ "type", "name", "x", "y", "w", "h", "visibleIf", "visible", "kind", "category", "value",
                "title", "format", "font" });
            e.Type = ElementType::Chart;
            const QString kind = r.Text("kind", QStringLiteral("bar")).toLower();
            if (kind == QStringLiteral("pie"))
                e.Chart = ChartKind::Pie;
            else if (kind != QStringLiteral("bar"))
                r.Fail(QStringLiteral("kind must be bar or pie"));
            // A chart has two expressions: the category gets a member of its own, while the value
            // goes where a field keeps its expression. The title likewise shares Text with text
            // elements.
            e.Category = r.Expr(r.Text("category"), def_.ExprNodes);
            e.Source = r.Text("value");
            e.Expr = r.Expr(e.Source, def_.ExprNodes);
            e.Text = r.Text("title");
            try {
                e.Format = ReportFormat::Parse(r.Text("format", QStringLiteral("#0.00")));
            } catch (const ReportError& err) {
                r.Fail(err.Message());
            }
            e.Font = r.Has("font") ? FontIndex(
                         Font(AsObject(r.Get("font"), where), def_.Fonts[0], where + QStringLiteral(" font")))
                                   : 0;
            if (e.W <= 0 || e.H <= 0)
                r.Fail(QStringLiteral("a chart needs w and h above 0"));
        } else if (type == QStringLiteral("subreport")) {
            r.Only({ "type", "name", "x", "y", "w", "h", "visibleIf", "visible", "report", "links" });
            e.Type = ElementType::Subreport;
            // The nested definition has its own fonts, formulas and count of expression nodes, so
            // its numbers start anew and mean nothing in the outer report. Its elements are read
            // by the same code, so a subreport may hold subreports too.
            e.Subreport = std::make_shared<ReportDefinition>();
            e.Subreport->Path = def_.Path;
            Loader sub(*e.Subreport);
            QJsonObject inner = AsObject(r.Get("report"), where + QStringLiteral(" report"));
            // The file states its format once, at the top, so it is filled in for a subreport that
            // leaves it out; one that is given is still checked. `inner` is a copy, and the outer
            // object stays as it was.
            if (!inner.contains(QStringLiteral("format")))
                inner.insert(QStringLiteral("format"), QStringLiteral("takabooks-report/1"));
            sub.Report(inner, where + QStringLiteral(" report"));
            // Known only after the nested report is loaded.
            if (!e.Subreport->PageHeader.empty() || !e.Subreport->PageFooter.empty())
                r.Fail(QStringLiteral("a subreport has no page header or footer"));
            if (r.Has("links")) {
                const QJsonObject links = AsObject(r.Get("links"), where + QStringLiteral(" links"));
                for (auto it = links.begin(); it != links.end(); ++it) {
                    if (!it.value().isString())
                        r.Fail(QStringLiteral("link \"%1\" must be an expression text").arg(it.key()));
                    // Parsed into the outer report's count, not the subreport's: a link is an
                    // expression of the report around it, filed under the link's key.
                    e.Links.emplace_back(it.key(), r.Expr(it.value().toString(), def_.ExprNodes));
                }
            }
        } else
            r.Fail(QStringLiteral("unknown element type \"%1\"").arg(type));
        return e;
    }

    ReportDefinition& def_;
};

// Sections come first and the groups' bands after them, so the order is not that of printing.
// Bands inside subreports are not included; each nested definition gives its own.
void CollectBands(const ReportDefinition& d, std::vector<const BandDef*>& out)
{
    for (const auto* list : { &d.ReportHeader, &d.PageHeader, &d.Detail, &d.ReportFooter, &d.PageFooter })
        for (const BandDef& b : *list)
            out.push_back(&b);
    for (const GroupDef& g : d.Groups) {
        for (const BandDef& b : g.Header)
            out.push_back(&b);
        for (const BandDef& b : g.Footer)
            out.push_back(&b);
    }
}

} // namespace

std::shared_ptr<ReportDefinition> ReportDefinition::Parse(const QByteArray& json, const QString& path)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw ReportError(QStringLiteral("%1: not a report file (%2 at offset %3)")
                              .arg(path, error.errorString())
                              .arg(error.offset));
    // A list is valid JSON as well, but a report must be an object.
    if (!doc.isObject())
        throw ReportError(path + QStringLiteral(": not a report file"));
    auto def = std::make_shared<ReportDefinition>();
    def->Path = path;
    // A throw from the loader frees the half-filled definition, so a caller gets a complete one or
    // none. The path serves as the opening of each message.
    Loader(*def).Report(doc.object(), path);
    return def;
}

std::shared_ptr<ReportDefinition> ReportDefinition::Load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report file %1 cannot be opened.").arg(path));
    return Parse(f.readAll(), path);
}

std::vector<const BandDef*> ReportDefinition::AllBands() const
{
    // The pointers lead into this definition's own lists: they hold while it lives and its bands
    // and groups are neither added to nor removed.
    std::vector<const BandDef*> out;
    CollectBands(*this, out);
    return out;
}
