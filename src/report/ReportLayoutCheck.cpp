#include "report/ReportLayoutCheck.h"

#include "report/ReportDefinition.h"
#include "report/ReportPages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>

namespace ReportLayoutCheck {
namespace {

// Less than this is not told: positions are written to the half millimetre.
constexpr double Slack = 0.05;

struct NamedBand {
    QString Label;
    const BandDef* Band;
};

std::vector<NamedBand> Bands(const ReportDefinition& def)
{
    std::vector<NamedBand> out;
    auto add = [&out](const QString& label, const std::vector<BandDef>& bands) {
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
            const double left = std::min(e.X, e.X + e.W);
            const double right = std::max(e.X, e.X + e.W);
            if (left < -Slack || right > pageWidth + Slack)
                faults << band + QStringLiteral(": ") + Describe(e) + QStringLiteral(" runs past the page (")
                        + Mm(left) + QStringLiteral(" to ") + Mm(right) + QStringLiteral(" of ")
                        + Mm(pageWidth) + QStringLiteral(" mm)");
            if (e.Type == ElementType::Text && !e.CanGrow && e.Visible) {
                const double need = TextWidth(def.Fonts[size_t(e.Font)], e.Text);
                if (need > e.W + Slack)
                    faults << band + QStringLiteral(": ") + Describe(e) + QStringLiteral(" needs ") + Mm(need)
                            + QStringLiteral(" mm, has ") + Mm(e.W);
            }
            if (e.Type == ElementType::Subreport && e.Subreport)
                CheckBands(*e.Subreport, pageWidth, band + QStringLiteral(" > "), faults);
            if (!TakesItsBox(e) || e.VisibleIf)
                continue;
            // Two that show in turn (each with its own condition) may share a place.
            for (size_t j = i + 1; j < elements.size(); ++j) {
                const ElementDef& o = elements[j];
                if (!TakesItsBox(o) || o.VisibleIf)
                    continue;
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

} // namespace

QStringList Faults(const ReportDefinition& def)
{
    QStringList faults;
    CheckBands(def, def.Page.Width - def.Page.Left - def.Page.Right, {}, faults);
    return faults;
}

QStringList Overflows(const ReportPages& pages)
{
    QStringList out;
    for (int p = 0; p < pages.PageCount(); ++p)
        for (const PageBand& band : pages.Page(p).Bands)
            for (const PageItem& item : band.Items) {
                if (item.Type != PageItem::Kind::Text || item.Wrap || item.Text.isEmpty())
                    continue;
                const double need = TextWidth(pages.Fonts[size_t(item.Font)], item.Text);
                if (need > item.Rect.width() + Slack)
                    out << QStringLiteral("page %1, %2: \"%3\" needs %4 mm, has %5")
                               .arg(p + 1)
                               .arg(band.Label, item.Text, Mm(need), Mm(item.Rect.width()));
            }
    return out;
}

double TextWidth(const ReportFont& font, const QString& text)
{
    // On paper, and in the preview at its own size, whose screen fonts run a little wider.
    QFont f(font.Family);
    f.setPointSizeF(font.Size);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    double widest = 0;
    for (const int dpi : { 1200, 96 }) {
        QImage device(1, 1, QImage::Format_Mono);
        device.setDotsPerMeterX(qRound(dpi / 0.0254));
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
        widest = std::max(widest, QFontMetricsF(f, &device).horizontalAdvance(text) * 25.4 / dpi);
    }
    return widest;
}

} // namespace ReportLayoutCheck
