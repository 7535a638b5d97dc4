/*
 * Turns laid-out pages, measured in millimetres, into painter calls for screen, paper and PDF. The
 * constructor scales the report's fonts to the device once; Paint then walks the bands and items
 * of a page, and each item picks its font from that list by index. An unwrapped line of text goes
 * first to the cached glyph road for fine devices, then to the squeezing road for coarse ones, and
 * falls back to drawText when both decline. The caches live as long as the object, so painting
 * many pages through one object reuses the text already set out. Charts are drawn with the same
 * fonts, on an axis that AxisTicks works out.
 */
#include "report/ReportPagePainter.h"

#include "platform/Rounding.h"
#include "report/FigureGlyphs.h"
#include "report/GlyphRunDevice.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Bars, pie slices and legend squares take their colours from here by the index of their value, so
// the order of the entries ties a slice to its legend line.
const QColor Palette[] = {
    QColor(0x1f, 0x77, 0xb4),
    QColor(0xff, 0x7f, 0x0e),
    QColor(0x2c, 0xa0, 0x2c),
    QColor(0xd6, 0x27, 0x28),
    QColor(0x94, 0x67, 0xbd),
    QColor(0x8c, 0x56, 0x4b),
    QColor(0xe3, 0x77, 0xc2),
    QColor(0x7f, 0x7f, 0x7f),
    QColor(0xbc, 0xbd, 0x22),
    QColor(0x17, 0xbe, 0xcf),
    QColor(0x39, 0x3b, 0x79),
    QColor(0xad, 0x49, 0x4a),
};

// The index wraps round: with twelve colours, value 12 gets the colour of value 0 again.
QColor Colour(size_t i)
{
    return Palette[i % (sizeof(Palette) / sizeof(Palette[0]))];
}

} // namespace

class ReportPagePainter::Impl {
public:
    // The painter must already be active on its device, because the dots to the inch and the kind
    // of device are read here. The cast gives null for a device that is not a GlyphRunDevice, and
    // the glyphs then go through the painter itself.
    Impl(QPainter& p, const ReportPages& pages, double pxPerMm)
        : p_(p)
        , s_(pxPerMm)
        , canvas_(dynamic_cast<GlyphRunDevice*>(p.device()))
    {
        // Qt turns points into pixels by the device's own dots to the inch, so the scale holds
        // only what pxPerMm adds to that. At 96 dots and 96 / 25.4 pixels to the millimetre it is
        // 1; at a zoom of 2 it is 2.
        const int dpi = p.device() ? p.device()->logicalDpiY() : 96;
        // Font sizes are points on paper: scaled to the device and the zoom.
        const double scale = s_ * 25.4 / (dpi > 0 ? dpi : 96);
        // Kept in the order of pages.Fonts, since an item's Font is an index into this list.
        for (const ReportFont& f : pages.Fonts) {
            QFont font(f.Family);
            font.setPointSizeF(f.Size * scale);
            font.setBold(f.Bold);
            font.setItalic(f.Italic);
            font.setUnderline(f.Underline);
            fonts_.push_back(font);
        }
    }

    // The painter's state is saved and put back around the page, so a caller's pen, font and hints
    // survive. Within the page each kind of item leaves the pen black for the next one, as texts
    // do not set it themselves.
    void Paint(const ReportPage& page)
    {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p_.setPen(Qt::black);
        int currentFont = -1;
        for (const PageBand& band : page.Bands)
            for (const PageItem& item : band.Items) {
                const QRectF r(item.Rect.left() * s_, item.Rect.top() * s_, item.Rect.width() * s_,
                    item.Rect.height() * s_);
                switch (item.Type) {
                case PageItem::Kind::Text: {
                    // The font is set only when it changes. Shaped and Narrowed read the painter's
                    // font instead of taking one, so it has to be in place before they are called.
                    if (item.Font != currentFont) {
                        p_.setFont(fonts_[size_t(item.Font)]);
                        currentFont = item.Font;
                    }
                    if (!item.Border.isEmpty())
                        Border(r, item.Border, item.LineWidth);
                    const int flags = item.Align
                        | (item.Wrap ? int(Qt::TextWordWrap | Qt::AlignTop)
                                     : int(Qt::AlignVCenter | Qt::TextSingleLine));
                    // Text keeps clear of both sides, while the border above is drawn on the full
                    // box: a box 40 mm wide with an inset of 1.25 leaves 37.5 mm for the text.
                    const QRectF inner = r.adjusted(item.Inset * s_, 0, -item.Inset * s_, 0);
                    // The order matters only at exactly 300 dots to the inch, where both roads are
                    // open: a line too wide for Shaped can still be squeezed by Narrowed.
                    if (!item.Wrap && Shaped(inner, flags, item.Font, item.Text))
                        break;
                    if (!item.Wrap && Narrowed(inner, flags, item.Text))
                        break;
                    p_.drawText(inner, flags, item.Text);
                    break;
                }
                case PageItem::Kind::Line:
                    // The pen is at least half a device pixel wide, which keeps hairlines visible
                    // at a small zoom: 0.1 mm at 3.78 pixels to the millimetre would be 0.378 and
                    // becomes 0.5.
                    p_.setPen(QPen(Qt::black, std::max(item.LineWidth * s_, 0.5)));
                    p_.drawLine(r.topLeft(), r.bottomRight());
                    p_.setPen(Qt::black);
                    break;
                case PageItem::Kind::Box:
                    p_.setPen(QPen(Qt::black, std::max(item.LineWidth * s_, 0.5)));
                    p_.drawRect(r);
                    p_.setPen(Qt::black);
                    break;
                case PageItem::Kind::Picture:
                    Picture(r, item.Image);
                    break;
                case PageItem::Kind::Chart:
                    if (item.Chart) {
                        // The charts change font, pen and brush. The save undoes that, and
                        // forgetting the current font makes the next text set its own again.
                        p_.save();
                        if (item.Chart->Kind == ChartKind::Pie)
                            Pie(r, *item.Chart, fonts_[size_t(item.Font)]);
                        else
                            Bars(r, *item.Chart, fonts_[size_t(item.Font)]);
                        p_.restore();
                        currentFont = -1;
                    }
                    break;
                }
            }
        p_.restore();
    }

private:
    // Screen fonts come in whole pixels, so a line that fits on paper may take a few pixels more
    // in the preview: there it is drawn that much narrower, whole, never cut at its box's side.
    bool Narrowed(const QRectF& inner, int flags, const QString& text)
    {
        const QPaintDevice* device = p_.device();
        if (!device || device->logicalDpiX() > ScreenDpiAtMost || text.isEmpty() || inner.width() <= 0)
            return false;
        // Measured with the device's metrics, since the same font can have other widths on paper
        // than on this screen.
        const double need = QFontMetricsF(p_.font(), device).horizontalAdvance(text);
        if (need <= inner.width())
            return false;
        // Only the horizontal axis is scaled, about the box's left side. A text needing 105 pixels
        // in a box of 100 gets a factor of about 0.952; drawn in a rectangle 105 wide, it ends
        // exactly at the box's right side with its height unchanged.
        const double k = inner.width() / need;
        p_.save();
        p_.translate(inner.left(), 0);
        p_.scale(k, 1);
        p_.drawText(QRectF(0, inner.top(), need, inner.height()), flags, text);
        p_.restore();
        return true;
    }
    // Paper and PDF are set at far more dots than this; the layout fits their texts already.
    static constexpr int ScreenDpiAtMost = 300;

    // On paper and in a PDF, a line of text set out once in its font and drawn again wherever it
    // comes: a long report repeats its dates, names and captions page after page, and setting out
    // a text costs more than writing it. Placed as drawText places a single line in its box; texts
    // it would treat otherwise (tabs, line breaks, "&", right to left, drawn lines under or
    // through) and texts wider than their box take the road above.
    struct ShapedLine {
        QList<QGlyphRun> Runs;
        double Width = 0; // what the box must hold
        double Advance = 0; // what the alignment moves by
        double Height = 0;
    };

    static bool Plain(const QString& text, const QFont& font)
    {
        if (font.underline() || font.overline() || font.strikeOut() || text.isRightToLeft())
            return false;
        for (const QChar c : text)
            if (c < u' ' || c == u'&' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                return false;
        return true;
    }

    // The painter's font must be the one with index `font`, because the results are filed under
    // that index. The returned reference holds only until the next call, which may overwrite
    // figure_ or rearrange the hash tables.
    const ShapedLine& Shape(int font, const QString& text)
    {
        if (shaped_.size() <= size_t(font))
            shaped_.resize(size_t(font) + 1);
        ShapedTexts& known = shaped_[size_t(font)];
        // Amounts, dates and numbers, most of them met once, are set out from their figures.
        if (!known.Figures)
            known.Figures = std::make_unique<FigureGlyphs>(p_.font(), p_.device());
        QGlyphRun figures;
        double advance = 0;
        double width = 0;
        // Texts set out this way share the single slot figure_ and never enter the tables, so a
        // long report's many different amounts do not push out its names and captions.
        if (known.Figures->SetOut(text, figures, advance, width)) {
            figure_.Runs = { figures };
            figure_.Width = width;
            figure_.Advance = advance;
            figure_.Height = known.Figures->Height();
            return figure_;
        }
        // Other texts are kept as long as they come back (names, captions); the texts of a
        // generation not met in the next are let go.
        const auto found = known.Recent.constFind(text);
        if (found != known.Recent.constEnd())
            return *found;
        // A full table of 1024 texts becomes the older generation and the previous older one is
        // dropped, so a font keeps at most 2048 texts. This happens before the older table is
        // searched: a text found only in the dropped generation is set out afresh.
        if (known.Recent.size() >= ShapedKeptAtMost) {
            known.Older = std::move(known.Recent);
            known.Recent.clear();
        }
        const auto older = known.Older.find(text);
        if (older != known.Older.end()) {
            // Moved out before the erase, which destroys the entry. Back in the recent table, the
            // text outlives the next change of generation.
            ShapedLine kept = std::move(*older);
            known.Older.erase(older);
            return *known.Recent.insert(text, std::move(kept));
        }
        QTextLayout layout(text, p_.font(), p_.device());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Without a bound to its width the line does not wrap, so the one line created holds the
        // whole text.
        line.setLineWidth(LineWidthUnbounded);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        ShapedLine shaped;
        shaped.Runs = layout.glyphRuns();
        shaped.Width = line.naturalTextWidth();
        shaped.Advance = line.horizontalAdvance();
        shaped.Height = line.ascent() + line.descent();
        return *known.Recent.insert(text, std::move(shaped));
    }
    static constexpr qsizetype ShapedKeptAtMost = 1024;
    static constexpr double LineWidthUnbounded = 0x01000000;

    bool Shaped(const QRectF& inner, int flags, int font, const QString& text)
    {
        const QPaintDevice* device = p_.device();
        if (!device || device->logicalDpiX() < ScreenDpiAtMost || text.isEmpty()
            || !(flags & Qt::TextSingleLine) || (flags & Qt::AlignJustify) || !Plain(text, p_.font()))
            return false;
        const ShapedLine& line = Shape(font, text);
        // A text wider than the box is left to the caller's other roads. An advance exactly as
        // wide as the box still counts as fitting.
        if (line.Advance > inner.width())
            return false;
        // Left and top are what remains when no other alignment is set. Bottom is tested before
        // centre because Paint adds the vertical centre flag to every unwrapped text, and an
        // item's own bottom alignment has to win over it.
        double x = 0;
        double y = 0;
        if (flags & Qt::AlignBottom)
            y = inner.height() - line.Height;
        else if (flags & Qt::AlignVCenter)
            y = (inner.height() - line.Height) / 2;
        if (flags & Qt::AlignRight)
            x = inner.width() - line.Width;
        else if (flags & Qt::AlignHCenter)
            x = (inner.width() - line.Width) / 2;
        // Cut at the box only when it does not hold the text, as drawText cuts.
        const bool cut = !inner.contains(QRectF(inner.x() + x, inner.y() + y, line.Width, line.Height));
        // The position is worked out a second time, now from the advance; the first one served
        // only the test for cutting. Right aligned in a box of 100, a line with a width of 98 and
        // an advance of 96 is tested at 2 but drawn at 4.
        if (flags & Qt::AlignRight)
            x = inner.width() - line.Advance;
        else if (flags & Qt::AlignHCenter)
            x = (inner.width() - line.Advance) / 2;
        if (cut) {
            // The clip is set inside a save so that the restore below lifts it again; left in
            // place, it would cut the items that follow.
            p_.save();
            p_.setClipRect(inner, Qt::IntersectClip);
        }
        const QPointF at(inner.x() + x, inner.y() + y);
        // A PDF page takes the glyphs as they were set out, with the text they stand for.
        if (canvas_)
            canvas_->DrawGlyphRuns(p_, at, line.Runs, text);
        else
            for (const QGlyphRun& run : line.Runs)
                p_.drawGlyphRun(at, run);
        if (cut)
            p_.restore();
        return true;
    }

    // Knows "box", "top", "bottom" and "topbottom"; another word draws nothing. The black pen is
    // put back at the end for the text that follows.
    void Border(const QRectF& r, const QString& border, double width)
    {
        p_.setPen(QPen(Qt::black, std::max(width * s_, 0.5)));
        if (border == QStringLiteral("box"))
            p_.drawRect(r);
        if (border == QStringLiteral("top") || border == QStringLiteral("topbottom"))
            p_.drawLine(r.topLeft(), r.topRight());
        if (border == QStringLiteral("bottom") || border == QStringLiteral("topbottom"))
            p_.drawLine(r.bottomLeft(), r.bottomRight());
        p_.setPen(Qt::black);
    }

    void Picture(const QRectF& r, const QImage& image)
    {
        if (image.isNull() || image.width() <= 0 || image.height() <= 0)
            return;
        // The longer side fills the frame; the picture keeps its proportions and is centred.
        const double scale = std::min(r.width() / image.width(), r.height() / image.height());
        // A picture of 400 by 200 in a frame of 100 by 100 gets the scale 0.25, so it is drawn 100
        // by 50 with 25 left free above and below.
        const QSizeF size(image.width() * scale, image.height() * scale);
        const QRectF target(r.left() + (r.width() - size.width()) / 2,
            r.top() + (r.height() - size.height()) / 2, size.width(), size.height());
        p_.drawImage(target, image);
    }

    // Returns what is left of the rectangle below the title, or all of it when there is no title.
    // The painter may be left with the bold font, so the callers set their own font afterwards.
    QRectF Title(QRectF r, const QString& title, const QFont& font)
    {
        if (title.isEmpty())
            return r;
        QFont bold = font;
        bold.setBold(true);
        p_.setFont(bold);
        const double h = QFontMetricsF(bold, p_.device()).height() * 1.6;
        p_.drawText(QRectF(r.left(), r.top(), r.width(), h), Qt::AlignCenter, title);
        r.setTop(r.top() + h);
        return r;
    }

    // Labels and ValueTexts are read by the index of the value, so both must be at least as long
    // as Values.
    void Bars(QRectF r, const ChartData& c, const QFont& font)
    {
        r = Title(r, c.Title, font);
        QFont small = font;
        small.setPointSizeF(font.pointSizeF() * 0.85);
        p_.setFont(small);
        const QFontMetricsF fm(small, p_.device());
        // Both ends start at 0, so the zero line lies on the axis even when the values are all
        // positive or all negative.
        double top = 0, bottom = 0;
        for (double v : c.Values) {
            top = std::max(top, v);
            bottom = std::min(bottom, v);
        }
        // The plot spans the ticks, not the values. There are at least two different ticks, so the
        // division in yOf below never meets a zero range.
        const std::vector<double> ticks = ReportPagePainter::AxisTicks(bottom, top);
        bottom = ticks.front();
        top = ticks.back();
        double labelWidth = 0;
        for (double v : ticks)
            labelWidth = std::max(labelWidth, fm.horizontalAdvance(Rounding::FormatFixed(v, 0)));
        // One text height stays free above the plot for the figures over the bars and two below it
        // for the names. The widest tick label sets the left margin, so the labels are measured
        // first.
        const QRectF plot(r.left() + labelWidth + fm.height() * 0.6, r.top() + fm.height(),
            r.width() - labelWidth - fm.height() * 1.2, r.height() - fm.height() * 3);
        if (plot.width() <= 0 || plot.height() <= 0)
            return;
        // Device y grows downwards, hence the subtraction from the bottom: on an axis from -10 to
        // 30 in a plot 200 high, 0 lies 50 above the plot's bottom.
        auto yOf = [&](double v) { return plot.bottom() - (v - bottom) / (top - bottom) * plot.height(); };
        p_.setPen(QPen(QColor(200, 200, 200), 0));
        for (double v : ticks) {
            const double y = yOf(v);
            p_.setPen(QPen(QColor(210, 210, 210), 0));
            p_.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            p_.setPen(Qt::black);
            p_.drawText(QRectF(r.left(), y - fm.height() / 2, labelWidth, fm.height()),
                Qt::AlignRight | Qt::AlignVCenter, Rounding::FormatFixed(v, 0));
        }
        p_.setPen(QPen(Qt::black, 0));
        p_.drawLine(plot.bottomLeft(), plot.topLeft());
        p_.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));
        const size_t n = c.Values.size();
        // With no values the axis and its ticks are still drawn; leaving here avoids dividing the
        // width by zero.
        if (n == 0)
            return;
        const double slot = plot.width() / double(n);
        for (size_t i = 0; i < n; ++i) {
            const double x = plot.left() + slot * double(i);
            const double y0 = yOf(0);
            const double y1 = yOf(c.Values[i]);
            // The bar takes the middle 60 % of its slot. The smaller y and the absolute difference
            // give a rectangle of positive height for a negative value too, which then hangs below
            // the zero line.
            const QRectF bar(x + slot * 0.2, std::min(y0, y1), slot * 0.6, std::abs(y1 - y0));
            p_.fillRect(bar, Colour(i));
            p_.setPen(Qt::black);
            const QString label = fm.elidedText(c.Labels[i], Qt::ElideRight, slot);
            p_.drawText(
                QRectF(x, plot.bottom() + 2, slot, fm.height()), Qt::AlignHCenter | Qt::AlignTop, label);
            // A name may be shortened, but a figure that does not fit its slot is left out whole.
            // Over a negative bar it stands just above the zero line.
            if (fm.horizontalAdvance(c.ValueTexts[i]) <= slot && !c.ValueTexts[i].isEmpty())
                p_.drawText(QRectF(x, std::min(y0, y1) - fm.height(), slot, fm.height()),
                    Qt::AlignHCenter | Qt::AlignBottom, c.ValueTexts[i]);
        }
    }

    // The circle keeps to the left half and the legend starts at 52 % of the width. The legend
    // runs over Labels, so Values and ValueTexts must be at least as long.
    void Pie(QRectF r, const ChartData& c, const QFont& font)
    {
        r = Title(r, c.Title, font);
        p_.setFont(font);
        const QFontMetricsF fm(font, p_.device());
        double total = 0;
        // Negative values count as nothing, here as well as in the slices and shares, so that the
        // shares add up to the whole.
        for (double v : c.Values)
            total += std::max(v, 0.0);
        const double d = std::min(r.height(), r.width() * 0.5) * 0.95;
        const QRectF circle(r.left() + (r.width() * 0.5 - d) / 2, r.top() + (r.height() - d) / 2, d, d);
        p_.setPen(QPen(Qt::black, 0));
        // With nothing to share out, an empty circle is drawn and the division by the total is
        // avoided.
        if (total <= 0) {
            p_.drawEllipse(circle);
            p_.drawText(circle, Qt::AlignCenter, QStringLiteral("0.00"));
        } else {
            double start = 90.0;
            for (size_t i = 0; i < c.Values.size(); ++i) {
                const double v = std::max(c.Values[i], 0.0);
                // A skipped value still uses up its index, so the later slices keep the colours of
                // their legend lines.
                if (v <= 0)
                    continue;
                const double span = v / total * 360.0;
                p_.setBrush(Colour(i));
                // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock;
                // starting at 90 with negative spans runs clockwise from the top. A quarter of the
                // total is 90 degrees, so a span of -1440. The start is carried on unrounded, so
                // rounding errors do not add up from slice to slice.
                p_.drawPie(circle, int(std::lround(start * 16)), -int(std::lround(span * 16)));
                start -= span;
            }
            p_.setBrush(Qt::NoBrush);
        }
        // The legend: colour, name, figure and share of the whole.
        const double lineH = fm.height() * 1.3;
        const double legendLeft = r.left() + r.width() * 0.52;
        // The legend is centred beside the circle; one taller than the chart starts at the top
        // instead of above it.
        double y = r.top() + std::max(0.0, (r.height() - lineH * double(c.Labels.size())) / 2);
        for (size_t i = 0; i < c.Labels.size(); ++i) {
            const double share = total > 0 ? std::max(c.Values[i], 0.0) / total * 100 : 0;
            p_.fillRect(QRectF(legendLeft, y + lineH * 0.2, fm.height() * 0.8, fm.height() * 0.8), Colour(i));
            p_.drawText(QRectF(legendLeft + fm.height(), y, r.right() - legendLeft - fm.height(), lineH),
                Qt::AlignLeft | Qt::AlignVCenter,
                c.Labels[i] + QStringLiteral("   ") + c.ValueTexts[i] + QStringLiteral("   (")
                    + Rounding::FormatFixed(share, 2) + QStringLiteral(" %)"));
            y += lineH;
        }
    }

    // Held by reference, so the painter must outlive this object.
    QPainter& p_;
    double s_;
    GlyphRunDevice* canvas_;
    std::vector<QFont> fonts_;
    // One set per font, as the same text has other glyphs and widths in another font. Figures is
    // made at the font's first use, from the painter's font at that moment.
    struct ShapedTexts {
        QHash<QString, ShapedLine> Recent, Older;
        std::unique_ptr<FigureGlyphs> Figures;
    };
    std::vector<ShapedTexts> shaped_;
    ShapedLine figure_;
};

ReportPagePainter::ReportPagePainter(QPainter& painter, const ReportPages& pages, double pxPerMm)
    : impl_(std::make_unique<Impl>(painter, pages, pxPerMm))
{
}

// Defined here, where Impl is complete, because the unique_ptr needs the whole type to delete it.
ReportPagePainter::~ReportPagePainter() = default;

void ReportPagePainter::Paint(const ReportPage& page)
{
    impl_->Paint(page);
}

QPageSize ReportPagePainter::PageSize(const ReportPages& pages)
{
    // A QPageSize is given upright and the orientation is set apart from it, as
    // ReportOutput::Print does, so landscape sides are swapped back: pages 297 wide and 210 high
    // give paper of 210 by 297. The exact match keeps Qt from taking a standard size that is
    // merely close.
    const QSizeF portrait
        = pages.Landscape ? QSizeF(pages.Height, pages.Width) : QSizeF(pages.Width, pages.Height);
    return QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// Aims at about five steps and rounds the step up to an even one. From 0 to 120 the raw step is
// 24, which becomes 25 and gives 0 to 125 in six ticks; from 0 to 130 it is 26, which becomes 50
// and gives 0, 50, 100 and 150.
std::vector<double> ReportPagePainter::AxisTicks(double low, double high)
{
    const double top = std::max(high, 0.0);
    const double bottom = std::min(low, 0.0);
    // Steps of 1, 2, 5 (and 2.5 from 25 on) times a power of ten, never below 1: the labels are
    // whole numbers, so a smaller step would print one number twice.
    const double raw = std::max((top - bottom) / 5, 1.0);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double step = mag * 10;
    for (double m : { 1.0, 2.0, 2.5, 5.0, 10.0 }) {
        // Below a magnitude of 10 this factor would give a step of 2.5, which labels without
        // decimals cannot show.
        if (m == 2.5 && mag < 10)
            continue;
        if (mag * m >= raw) {
            step = mag * m;
            break;
        }
    }
    const long long first = std::llround(std::floor(bottom / step));
    long long last = std::llround(std::ceil(top / step));
    // First and last meet only when both ends are 0; the extra step gives the axis a height.
    if (last == first)
        last = first + 1;
    std::vector<double> ticks;
    for (long long i = first; i <= last; ++i)
        ticks.push_back(double(i) * step);
    return ticks;
}
