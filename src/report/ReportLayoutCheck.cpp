/*
 * Finds where a report would print badly: elements past the page edge or over one another, and
 * texts wider than their boxes. Faults() and WidestFaults() work on the definition alone, walking
 * the list Bands() builds and calling themselves again for each subreport, so that nested faults
 * land in the same list under a path of band names. Overflows() works instead on pages already
 * laid out, with the texts they really hold. The three checks take their widths from TextWidth(),
 * which goes through TextMeasure, and compare them in millimetres with the same Slack.
 */
#include "report/ReportLayoutCheck.h"

#include "report/ReportData.h"
#include "report/ReportDefinition.h"
#include "report/ReportPages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace ReportLayoutCheck {
namespace {

// Less than this is not told: positions are written to the half millimetre.
constexpr double Slack = 0.05;

// Points into the definition's own band vectors, so the definition must outlive the list and its
// bands must not be added to or removed meanwhile.
struct NamedBand {
    QString Label;
    const BandDef* Band;
};

// Lists the bands from the top of the print to its end, group footers in reverse so that the
// innermost group closes first. The labels made here start every fault's text, and IsPageBand()
// reads them too.
std::vector<NamedBand> Bands(const ReportDefinition& def)
{
    std::vector<NamedBand> out;
    auto add = [&out](const QString& label, const std::vector<BandDef>& bands) {
        // A letter is added only where a section has several bands: one detail band is "detail",
        // two are "detail a" and "detail b".
        for (size_t i = 0; i < bands.size(); ++i)
            out.push_back({ bands.size() > 1 ? label + u' ' + QChar(u'a' + int(i)) : label, &bands[i] });
    };
    add(QStringLiteral("report header"), def.ReportHeader);
    add(QStringLiteral("page header"), def.PageHeader);
    for (const GroupDef& g : def.Groups)
        add(QStringLiteral("group header ") + g.Name, g.Header);
    add(QStringLiteral("detail"), def.Detail);
    for (auto g = def.Groups.rbegin(); g != def.Groups.rend(); ++g)
        add(QStringLiteral("group footer ") + g->Name, g->Footer);
    add(QStringLiteral("report footer"), def.ReportFooter);
    add(QStringLiteral("page footer"), def.PageFooter);
    return out;
}

QString Describe(const ElementDef& e)
{
    // A text is told by its words, since those are what a reader finds on the paper; the others by
    // name, then by source, and by their kind only when both are empty.
    if (e.Type == ElementType::Text)
        return u'"' + e.Text + u'"';
    if (!e.Name.isEmpty())
        return e.Name;
    if (!e.Source.isEmpty())
        return e.Source;
    switch (e.Type) {
    case ElementType::Line:
        return QStringLiteral("line");
    case ElementType::Box:
        return QStringLiteral("box");
    case ElementType::Picture:
        return QStringLiteral("picture");
    case ElementType::Chart:
        return QStringLiteral("chart");
    case ElementType::Subreport:
        return QStringLiteral("subreport");
    default:
        return QStringLiteral("field");
    }
}

// Texts, fields, pictures and charts take their box; lines, boxes and subreports may cross them.
bool TakesItsBox(const ElementDef& e)
{
    return e.Visible
        && (e.Type == ElementType::Text || e.Type == ElementType::Field || e.Type == ElementType::Picture
            || e.Type == ElementType::Chart);
}

QString Mm(double v)
{
    return QString::number(v, 'f', 1);
}

void CheckBands(const ReportDefinition& def, double pageWidth, const QString& where, QStringList& faults)
{
    for (const NamedBand& nb : Bands(def)) {
        const QString band = where + nb.Label;
        const std::vector<ElementDef>& elements = nb.Band->Elements;
        for (size_t i = 0; i < elements.size(); ++i) {
            const ElementDef& e = elements[i];
            // A width below zero is allowed for: X 50 with W -20 spans 30 to 50.
            const double left = std::min(e.X, e.X + e.W);
            const double right = std::max(e.X, e.X + e.W);
            if (left < -Slack || right > pageWidth + Slack)
                faults << band + QStringLiteral(": ") + Describe(e) + QStringLiteral(" runs past the page (")
                        + Mm(left) + QStringLiteral(" to ") + Mm(right) + QStringLiteral(" of ")
                        + Mm(pageWidth) + QStringLiteral(" mm)");
            // Only a visible text that cannot grow is measured here, as its words are known from
            // the definition; what fields may hold is left to CheckWidest().
            if (e.Type == ElementType::Text && !e.CanGrow && e.Visible) {
                const double need = TextWidth(def.Fonts[size_t(e.Font)], e.Text);
                if (need > e.W + Slack)
                    faults << band + QStringLiteral(": ") + Describe(e) + QStringLiteral(" needs ") + Mm(need)
                            + QStringLiteral(" mm, has ") + Mm(e.W);
            }
            // The page width is passed down unchanged, so a subreport's elements are held to the
            // main report's width and not to page settings of their own.
            if (e.Type == ElementType::Subreport && e.Subreport)
                CheckBands(*e.Subreport, pageWidth, band + QStringLiteral(" > "), faults);
            // Conditional elements are left out only from here on: the page edge and text width
            // checks above still cover them.
            if (!TakesItsBox(e) || e.VisibleIf)
                continue;
            // Two that show in turn (each with its own condition) may share a place.
            for (size_t j = i + 1; j < elements.size(); ++j) {
                const ElementDef& o = elements[j];
                if (!TakesItsBox(o) || o.VisibleIf)
                    continue;
                // The shared stretch on each axis; below zero it is a gap. Boxes at X 10, W 30 and
                // X 35, W 20 give min(40, 55) - max(10, 35) = 5 mm. Both axes must exceed Slack,
                // so boxes that merely touch pass.
                const double across = std::min(e.X + e.W, o.X + o.W) - std::max(e.X, o.X);
                const double down = std::min(e.Y + e.H, o.Y + o.H) - std::max(e.Y, o.Y);
                if (across > Slack && down > Slack)
                    faults << band + QStringLiteral(": ") + Describe(e) + QStringLiteral(" and ")
                            + Describe(o) + QStringLiteral(" overlap by ") + Mm(across)
                            + QStringLiteral(" mm");
            }
        }
    }
}

// The widest values: the largest amount a little under a hundred crore, below zero, and a date
// of the widest month. Names are as long as a master allows: longer than any box.
const Money WidestAmount = Money::FromDouble(-999999999.49);
const QDate WidestDate(2026, 9, 30);
// A company's name as long as one is written in the list: titles show it whole.
const QString WidestCompanyName = QStringLiteral("SHREE MAHALAXMI TEXTILE PROCESSORS AND DYEING MILL");

bool IsPageBand(const QString& label)
{
    // Takes the bare label from Bands(), not the path with its outer bands: a subreport's path
    // begins with the band that holds it.
    return label.startsWith(QStringLiteral("page "));
}

// The column a field element prints, or sums; none for a formula or another expression.
std::optional<QString> FieldOf(const ElementDef& e)
{
    // An "@" after the brace marks a formula and is refused. The second pattern takes the summed
    // field and lets one more field follow it: "Sum({Bill.Amount}, {Bill.Party})" gives
    // "Bill.Amount".
    static const QRegularExpression plain(QStringLiteral("^\\{([^{}@][^{}]*)\\}$"));
    static const QRegularExpression sum(
        QStringLiteral(
            "^(?:Sum|RunningSum|SumDistinct)\\(\\{([^{}@][^{}]*)\\}[^{}]*(?:\\{[^{}]*\\}[^{}]*)?\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString source = e.Source.trimmed();
    for (const QRegularExpression* re : { &plain, &sum })
        if (const auto m = re->match(source); m.hasMatch())
            return m.captured(1);
    return std::nullopt;
}

// The name of the formula a field prints, when the window hands it over (a title, a heading);
// none for a computed formula, the report's own, or another expression.
std::optional<QString> FormulaOf(const ElementDef& e, const ReportDefinition& def)
{
    const QString source = e.Source.trimmed();
    if (!source.startsWith(QStringLiteral("{@")) || !source.endsWith(u'}'))
        return std::nullopt;
    // Drops "{@" in front and "}" behind: "{@Title}" has 8 characters, and 5 taken from position 2
    // are "Title".
    const QString name = source.mid(2, source.size() - 3);
    if (std::none_of(def.Formulas.begin(), def.Formulas.end(),
            [&](const auto& f) { return f.first.compare(name, Qt::CaseInsensitive) == 0; }))
        return std::nullopt;
    return name;
}

// The formulas that windows fill with the company's name.
bool HoldsCompanyName(const QString& formula)
{
    return formula.compare(QStringLiteral("Title"), Qt::CaseInsensitive) == 0
        || formula.compare(QStringLiteral("CompanyName"), Qt::CaseInsensitive) == 0;
}

// What an amount or date field prints at its widest; none for other fields.
std::optional<QString> Widest(const ElementDef& e, DataKind kind)
{
    const ReportFormat& f = e.Format;
    // A date format decides before the column's kind does, so a field whose column is unknown is
    // still measured as a date when it is formatted as one.
    if (f.Type == ReportFormat::Kind::ShortDate || f.Type == ReportFormat::Kind::DatePattern
        || kind == DataKind::Date)
        return f.Apply(ReportValue(WidestDate));
    if (kind == DataKind::Amount)
        return f.Apply(ReportValue(WidestAmount));
    return std::nullopt;
}

// Measures each fixed box against the longest text it is expected to hold. A box that can grow is
// passed over, and so is a field for which no widest text is known.
void CheckWidest(
    const ReportDefinition& def, const ColumnKinds& kinds, const QString& where, QStringList& faults)
{
    for (const NamedBand& nb : Bands(def)) {
        const QString band = where + nb.Label;
        for (const ElementDef& e : nb.Band->Elements) {
            // The subreport's own definition goes down with it, so its fields are looked up in its
            // own source and its fonts in its own list.
            if (e.Type == ElementType::Subreport && e.Subreport)
                CheckWidest(*e.Subreport, kinds, band + QStringLiteral(" > "), faults);
            if (!e.Visible || e.CanGrow || (e.Type != ElementType::Text && e.Type != ElementType::Field))
                continue;
            std::optional<QString> text;
            const std::optional<QString> formula = FormulaOf(e, def);
            if (e.Type == ElementType::Text) {
                text = e.Text;
            } else if (formula) {
                // Other formulas filled by the program have no known longest value, so the text
                // stays empty and they are skipped below.
                if (HoldsCompanyName(*formula))
                    text = WidestCompanyName;
            } else {
                const auto field = FieldOf(e);
                const DataKind kind = field ? kinds(def, *field) : DataKind::Unknown;
                // A name has no widest value to measure, so the fixed box is itself the fault.
                // Widest() then gives nothing for it, and the field is not told twice.
                if (kind == DataKind::Name && e.Format.Type == ReportFormat::Kind::None
                    && !IsPageBand(nb.Label))
                    faults << band + QStringLiteral(": ") + Describe(e)
                            + QStringLiteral(" holds names longer than its box and cannot grow");
                text = Widest(e, kind);
            }
            if (!text)
                continue;
            // Set as small as the report engine sets a text that does not fit, it must print whole.
            const double need = TextWidth(def.Fonts[size_t(e.Font)], *text) * MinTextScale;
            // The inset is taken off on both sides, as Overflows() does with the inset of a
            // laid-out item.
            const double room = e.W - 2 * TextInset(e.W);
            if (need > room + Slack)
                faults << band + QStringLiteral(": ") + Describe(e)
                        + QStringLiteral(" is cut at its widest (\"") + *text + QStringLiteral("\" needs ")
                        + Mm(need) + QStringLiteral(" mm set smaller, has ") + Mm(room) + u')';
        }
    }
}

// Money and date columns are settled by their kind, whatever type they were declared with; the
// rest go by pieces of the declared type, matched in capitals. "VARCHAR(50)" gives Name and
// "DECIMAL(10,2)" gives Number. The order counts: a type holding both INT and CHAR is a Number.
DataKind KindOfColumn(const ReportColumn& c)
{
    switch (c.Kind) {
    case ColumnKind::Money:
        return DataKind::Amount;
    case ColumnKind::Date:
        return DataKind::Date;
    case ColumnKind::Plain:
        break;
    }
    const QString& t = c.DeclType;
    if (t.contains(QStringLiteral("INT")))
        return DataKind::Number;
    if (t.contains(QStringLiteral("CHAR")) || t.contains(QStringLiteral("TEXT"))
        || t.contains(QStringLiteral("CLOB")))
        return DataKind::Name;
    if (t.contains(QStringLiteral("REAL")) || t.contains(QStringLiteral("FLOA"))
        || t.contains(QStringLiteral("DOUB")) || t.contains(QStringLiteral("NUM"))
        || t.contains(QStringLiteral("DEC")))
        return DataKind::Number;
    return DataKind::Unknown;
}

} // namespace

// The function returned keeps a reference to the database, which must outlive it and its copies.
// The copies share one store of described sources, filled as fields are asked for.
ColumnKinds KindsIn(const Database& db)
{
    // Each source read once, with the names the report file gives its columns.
    auto described = std::make_shared<std::map<QString, std::optional<ReportData>>>();
    return [&db, described](const ReportDefinition& report, const QString& field) {
        const QString key = report.Path + u'|' + report.Source;
        auto it = described->find(key);
        if (it == described->end()) {
            std::optional<ReportData> data;
            if (!report.Source.isEmpty()) {
                try {
                    data = ReportData::Describe(db, report.Source, report.Money, report.Dates);
                    data->OtherNames << report.OtherNames << report.Source;
                    for (auto m = report.FieldMap.begin(); m != report.FieldMap.end(); ++m)
                        data->FieldMap.insert(m.key(), m.value());
                } catch (const ReportError&) {
                    // The empty result is stored too, so a source that cannot be described is
                    // tried once and its fields then come back as Unknown.
                    data.reset();
                }
            }
            it = described->emplace(key, std::move(data)).first;
        }
        if (!it->second)
            return DataKind::Unknown;
        // Split at the first dot: "Bill.Amount" is looked up as "Amount" in "Bill", and a field
        // without a dot under an empty table name.
        const qsizetype dot = field.indexOf(u'.');
        try {
            const int i = dot < 0 ? it->second->ResolveField({}, field)
                                  : it->second->ResolveField(field.left(dot), field.mid(dot + 1));
            return KindOfColumn(it->second->Columns[size_t(i)]);
        } catch (const ReportError&) {
            return DataKind::Unknown;
        }
    };
}

QStringList WidestFaults(const ReportDefinition& def, const ColumnKinds& kinds)
{
    QStringList faults;
    CheckWidest(def, kinds, {}, faults);
    return faults;
}

QStringList Faults(const ReportDefinition& def)
{
    QStringList faults;
    // The margins come off, so positions are checked against the printable width, with 0 at the
    // left margin.
    CheckBands(def, def.Page.Width - def.Page.Left - def.Page.Right, {}, faults);
    return faults;
}

QStringList Overflows(const ReportPages& pages)
{
    QStringList out;
    for (int p = 0; p < pages.PageCount(); ++p)
        for (const PageBand& band : pages.Page(p).Bands)
            for (const PageItem& item : band.Items) {
                // Wrapped text runs on to further lines, so its whole width says nothing about
                // fitting.
                if (item.Type != PageItem::Kind::Text || item.Wrap || item.Text.isEmpty())
                    continue;
                const double need = TextWidth(pages.Fonts[size_t(item.Font)], item.Text);
                const double room = item.Rect.width() - 2 * item.Inset;
                // The page number is filled in first and the other four together in one call, so a
                // "%2" inside a printed text is left as it stands.
                if (need > room + Slack)
                    out << QStringLiteral("page %1, %2: \"%3\" needs %4 mm, has %5")
                               .arg(p + 1)
                               .arg(band.Label, item.Text, Mm(need), Mm(room));
            }
    return out;
}

double TextInset(double boxWidth)
{
    // A narrow box gives up a quarter of its width on each side at most, so at least half is left
    // for text: 8 mm keeps 4 mm or more.
    return std::min(TextPad, boxWidth / 4);
}

namespace {
// On paper, and in the preview at its own size, whose screen fonts run a little wider.
constexpr std::array<int, 2> MeasureDpis { 1200, 96 };

// The one-dot image is never drawn on; it only gives the font its resolution. Qt wants dots per
// metre: 96 an inch becomes 3780, 1200 becomes 47244.
QFontMetricsF MetricsAt(const ReportFont& font, int dpi)
{
    QFont f(font.Family);
    f.setPointSizeF(font.Size);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    return QFontMetricsF(f, &device);
}
} // namespace

TextMeasure::TextMeasure(const ReportFont& font)
    : metrics_ { MetricsAt(font, MeasureDpis[0]), MetricsAt(font, MeasureDpis[1]) }
{
    // Figures of one width set side by side and beside signs as zeros do.
    const QString zeros = QStringLiteral("-0,00,000.00/0 (0)");
    // Found by trial: the sample is set with each figure from 1 to 9 in place of 0, and one
    // difference in width at either resolution turns the shortcut off for this font.
    evenFigures_ = true;
    for (char16_t c = u'1'; c <= u'9' && evenFigures_; ++c) {
        QString same = zeros;
        same.replace(u'0', QChar(c));
        for (const QFontMetricsF& m : metrics_)
            evenFigures_ = evenFigures_ && m.horizontalAdvance(same) == m.horizontalAdvance(zeros);
    }
}

// Texts that differ only in their figures come out alike, so one measured width can serve them:
// "1,234.50" and "9,876.10" both give "0,000.00". Where figures differ in width the text comes
// back unchanged.
QString TextMeasure::FiguresAsZero(const QString& text) const
{
    const auto figure = [](QChar c) { return c >= u'1' && c <= u'9'; };
    if (!evenFigures_ || std::none_of(text.begin(), text.end(), figure))
        return text;
    QString out = text;
    std::replace_if(out.begin(), out.end(), figure, QChar(u'0'));
    return out;
}

// Tells whether FiguresAsZero(text) would equal `zeroed`, without building that string. The order
// of arguments matters: `zeroed` must already have been through FiguresAsZero(), so "12.5" matches
// "00.0" but not "12.5" when figures are even.
bool TextMeasure::MeasuresAs(const QString& text, const QString& zeroed) const
{
    if (text.size() != zeroed.size())
        return false;
    if (!evenFigures_)
        return text == zeroed;
    const QChar* a = text.constData();
    const QChar* b = zeroed.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = a[i].unicode();
        if ((c >= u'1' && c <= u'9' ? u'0' : c) != b[i].unicode())
            return false;
    }
    return true;
}

double TextMeasure::Width(const QString& text) const
{
    double widest = 0;
    // Advances are in dots of each resolution, so 96 dots at 96 an inch and 1200 at 1200 both make
    // 25.4 mm. The wider result counts, so a text that fits does so on paper and on screen.
    for (size_t i = 0; i < MeasureDpis.size(); ++i)
        widest = std::max(widest, metrics_[i].horizontalAdvance(text) * 25.4 / MeasureDpis[i]);
    return widest;
}

double TextMeasure::CharWidth(char16_t c) const
{
    // Zero stands for not measured yet. The store is filled even though the method is const, so
    // one object should not be used by two threads at once.
    double& width = charWidths_[c];
    if (width == 0)
        width = Width(QString(QChar(c)));
    return width;
}

// A quick yes that spares measuring the whole text. False means only that it is not certain, and
// the caller has to ask Width().
bool TextMeasure::SurelyFits(const QString& text, double widthMm) const
{
    // Set whole, a text of plain letters and figures takes within a hundredth of its characters'
    // widths added up (a pair kerned apart, a glyph rounded to the screen's dots); figures alone
    // take exactly that. Five parts in a hundred over it leave room to spare.
    double sum = 0;
    bool figures = true;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // Outside plain ASCII, shaping may make a text's width differ from the sum of its
        // characters, so no promise is given.
        if (c < u' ' || c > u'~')
            return false;
        figures = figures && ((c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'/');
        sum += CharWidth(c);
    }
    // Ten figures of 2 mm add up to 20 and need 20.25 mm; ten letters of that width need 21.05 mm.
    // A minus sign is not counted among the figures, so a negative amount gets the wider
    // allowance.
    return sum * (figures ? 1.01 : 1.05) + 0.05 <= widthMm;
}

// Builds a new TextMeasure on each call, with its trial of the figures; for many texts in one
// font, keep a TextMeasure and call its Width().
double TextWidth(const ReportFont& font, const QString& text)
{
    return TextMeasure(font).Width(text);
}

} // namespace ReportLayoutCheck
