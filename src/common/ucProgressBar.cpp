/*
 * Draws a progress bar in one of several styles, chosen by scrolling_, and keeps the progress as a
 * whole percentage and not as the value it was given. The setters here store their field and ask
 * for a repaint; paintEvent then has Render paint a complete image, with DrawStyle for the bar and
 * DrawText for the caption on top. SetValue and SetValue2 convert with the range as it stands at
 * the call. The styles share the static helpers for lengths and colours, and DrawText must use the
 * same bar length as DrawStyle where the caption changes colour at the bar's end.
 */
#include "common/ucProgressBar.h"

#include <QPainter>
#include <QPalette>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// Pixels left free on each side of the bar's body; the lines of Frame lie within them.
const int Indent = 3;
// The continuous bar's length is cut down to a multiple of this.
const int StepPixels = 2;
// The bar reaches its full length at this percentage, not at 100.
const int FullAtPercent = 98;
// A bar that would end at or before this pixel is drawn to StubEnd instead.
const int StubLimit = 14;
const int StubEnd = 12;
const int EdgeHeight = 7;
const int EdgeLightening = 150;

// A channel outside 0 to 255 would make the QColor invalid.
int Channel(int v)
{
    return std::clamp(v, 0, 255);
}

// Half to even, as the whole-number conversions of the original do.
int RoundHalfEven(double x)
{
    // nearbyint follows the current rounding mode, by default to the nearest even number: 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(x));
}

// The indexes are those of the Windows system colours, matched to the nearest palette role. The
// palette is read at each call; an index not listed gives the window colour.
QColor SystemColour(int index)
{
    const QPalette p;
    switch (index) {
    case 4:
        return p.color(QPalette::Window); // menu
    case 5:
        return p.color(QPalette::Base); // window
    case 7:
        return p.color(QPalette::WindowText); // menu text
    case 8:
        return p.color(QPalette::Text); // window text
    case 12:
        return p.color(QPalette::Dark); // application workspace
    case 13:
        return p.color(QPalette::Highlight);
    case 14:
        return p.color(QPalette::HighlightedText);
    case 15:
        return p.color(QPalette::Button); // button face
    case 16:
        return p.color(QPalette::Mid); // button shadow
    case 17:
        return p.color(QPalette::Disabled, QPalette::Text); // grey text
    case 18:
        return p.color(QPalette::ButtonText);
    case 20:
        return p.color(QPalette::Light); // button highlight
    case 21:
        return p.color(QPalette::Shadow);
    case 22:
        return p.color(QPalette::Midlight);
    case 23:
        return p.color(QPalette::ToolTipText);
    case 24:
        return p.color(QPalette::ToolTipBase);
    default:
        return p.color(QPalette::Window);
    }
}

} // namespace

ucProgressBar::ucProgressBar(QWidget* parent)
    : QWidget(parent)
    , color_(QPalette().color(QPalette::Highlight))
{
    // Qt does not erase the background first, so paintEvent has to cover the whole widget, which
    // it does with an image of the widget's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// An empty or reversed range gives 0, which also avoids dividing by zero. In a range of 0 to 200
// the value 45 is 22.5 percent and becomes 22; values outside the range end at 0 or 100.
int ucProgressBar::Percentage(int value, int min, int max)
{
    if (max <= min)
        return 0;
    const double p = static_cast<double>(value - min) * 100.0 / static_cast<double>(max - min);
    return std::clamp(RoundHalfEven(p), 0, 100);
}

int ucProgressBar::ValueFromPercentage(int percentage, int min, int max)
{
    return min + RoundHalfEven(static_cast<double>(percentage) / 100.0 * (max - min));
}

// Worked back from the whole percentage, so it can differ from the value set: in 0 to 200,
// SetValue(45) keeps 22 percent and this returns 44.
int ucProgressBar::Value() const
{
    return ValueFromPercentage(percentage_, min_, max_);
}

void ucProgressBar::SetValue(int value)
{
    percentage_ = Percentage(value, min_, max_);
    DrawProgressBar();
}

// Gives the pixel just after the bar's last one. For an extent of 206 the inside is 200: 50
// percent gives 50 * 200 / 98 = 102 and an end of 105, and 98 percent gives the full 200 and an
// end of 203.
int ucProgressBar::BarEnd(int percentage, int extent)
{
    const int inner = std::max(0, extent - 2 * Indent);
    const int p = std::clamp(percentage, 0, 100);
    int length = p * inner / FullAtPercent;
    length -= length % StepPixels;
    // Above 98 percent the product exceeds the inside width.
    length = std::min(length, inner);
    int end = Indent + length;
    // Even 0 percent shows a short stub: its end of 3 becomes 12, or less where the inside is
    // narrower.
    if (end <= StubLimit)
        end = std::min(StubEnd, Indent + inner);
    return end;
}

// Moves each channel towards white: 0 leaves the colour as it is and 255 gives white. With a = 51,
// a channel of 100 becomes 51 + 100 * 204 / 255 = 131.
QColor ucProgressBar::Lighten(const QColor& c, int a)
{
    a = std::clamp(a, 0, 255);
    auto ch = [a](int x) { return std::min(255, a + x * (255 - a) / 255); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
}

// The weight w belongs to the first colour, out of 255: 255 gives c1 and 0 gives c2.
QColor ucProgressBar::Blend(const QColor& c1, const QColor& c2, int w)
{
    auto ch = [w](int x1, int x2) {
        return Channel(static_cast<int>(std::lround(w * x1 / 255.0 + (255 - w) * x2 / 255.0)));
    };
    return QColor(ch(c1.red(), c2.red()), ch(c1.green(), c2.green()), ch(c1.blue(), c2.blue()));
}

// Step 0 gives the first colour and step `count` the second, in whole-number steps between.
QColor ucProgressBar::GradientColour(const QColor& first, const QColor& second, int i, int count)
{
    if (count <= 0)
        return first;
    auto ch = [i, count](int a, int b) { return Channel(a + i * (b - a) / count); };
    return QColor(
        ch(first.red(), second.red()), ch(first.green(), second.green()), ch(first.blue(), second.blue()));
}

// With the top bit set, the low byte is a system colour index: 0x8000000D is index 13, the
// highlight. Otherwise red is the lowest byte, then green, then blue, so 0x000080FF has red 255,
// green 128 and blue 0.
QColor ucProgressBar::ColourFromCode(quint32 code)
{
    if (code & 0x80000000u)
        return SystemColour(static_cast<int>(code & 0xFFu));
    return QColor(static_cast<int>(code & 0xFF), static_cast<int>((code >> 8) & 0xFF),
        static_cast<int>((code >> 16) & 0xFF));
}

void ucProgressBar::SetColor(const QColor& color)
{
    color_ = color;
    DrawProgressBar();
}

void ucProgressBar::SetColorCode(quint32 code)
{
    SetColor(ColourFromCode(code));
}

void ucProgressBar::SetScrolling(int style)
{
    scrolling_ = style;
    DrawProgressBar();
}

void ucProgressBar::SetOrientation(int orientation)
{
    orientation_ = orientation;
    DrawProgressBar();
}

void ucProgressBar::SetShowText(bool show)
{
    showText_ = show;
    DrawProgressBar();
}

void ucProgressBar::DrawProgressBar()
{
    // Only schedules a paint, so several setters called in a row normally cost one repaint.
    update();
}

namespace {

const QColor Silver(192, 192, 192);
const QColor Shadow(128, 128, 128);

// Lines of one pixel from the first colour to the second: down the rectangle (each line
// across it) or along it (each line up and down).
void VerticalGradient(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom)
{
    for (int i = 0; i < r.height(); ++i) {
        // Dividing by one less than the number of lines gives the last line exactly the bottom
        // colour. A single line takes the top colour, and the lower limit of 1 keeps the divisor
        // above zero.
        p.setPen(ucProgressBar::GradientColour(top, bottom, i, std::max(1, r.height() - 1)));
        p.drawLine(r.left(), r.top() + i, r.right(), r.top() + i);
    }
}

void HorizontalGradient(QPainter& p, const QRect& r, const QColor& left, const QColor& right)
{
    for (int i = 0; i < r.width(); ++i) {
        p.setPen(ucProgressBar::GradientColour(left, right, i, std::max(1, r.width() - 1)));
        p.drawLine(r.left() + i, r.top(), r.left() + i, r.bottom());
    }
}

// A one-pixel box: `topLeft` on the top and left sides, `bottomRight` on the others.
void Shade(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    // Drawn second, so the top right and bottom left corners take this colour.
    p.setPen(bottomRight);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

// The rounded three-dimensional frame of styles 0, 1, 2 and 9.
void Frame(QPainter& p, int w, int h)
{
    if (w < 2 || h < 2)
        return;
    p.setPen(QColor(104, 104, 104));
    // A one-pixel pen makes drawRect cover one pixel more than the size given, hence w - 1 and h -
    // 1.
    p.drawRect(0, 0, w - 1, h - 1);
    p.setPen(QColor(190, 190, 190));
    p.drawLine(1, 1, w - 2, 1);
    p.drawLine(1, 1, 1, h - 2);
    p.setPen(QColor(239, 239, 239));
    p.drawLine(2, 2, w - 3, 2);
    p.drawLine(2, 2, 2, h - 3);
    // The corner pixels are painted last, over the dark outline, in a lighter grey that makes them
    // look rounded: 128 + 127 * 119 / 255 is about 187.
    p.setPen(ucProgressBar::Blend(Qt::white, QColor(119, 119, 119), 128));
    for (const QPoint& c : { QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1) })
        p.drawPoint(c);
}

Qt::BrushStyle Hatch(int style)
{
    switch (style) {
    case 0:
        return Qt::HorPattern;
    case 1:
        return Qt::VerPattern;
    case 2:
        return Qt::FDiagPattern;
    case 3:
        return Qt::BDiagPattern;
    case 4:
        return Qt::CrossPattern;
    case 5:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

// The continuous bar's body from the indent to `end`, with its lighter edges.
void Body(QPainter& p, const QColor& colour, int end, int h)
{
    const int top = Indent;
    const int bottom = h - Indent; // exclusive
    // A widget too small to have an inside gets no body.
    if (end <= Indent || bottom <= top)
        return;
    p.fillRect(QRect(Indent, top, end - Indent, bottom - top), colour);
    // At most half the height, so the two edges do not overlap: a height of 16 leaves 10 inside
    // and edges of 5.
    const int edge = std::min(EdgeHeight, (bottom - top) / 2);
    const QColor light = ucProgressBar::Lighten(colour, EdgeLightening);
    for (int i = 0; i < edge; ++i) {
        // The upper edge fades from light to the bar's colour and the lower one back to light,
        // which gives the bar a darker middle.
        p.setPen(ucProgressBar::GradientColour(light, colour, i, edge));
        p.drawLine(Indent, top + i, end - 1, top + i);
        p.setPen(ucProgressBar::GradientColour(colour, light, i, edge));
        p.drawLine(Indent, bottom - edge + i, end - 1, bottom - edge + i);
    }
}

} // namespace

int ucProgressBar::Value2() const
{
    return ValueFromPercentage(percentage2_, min_, max_);
}

// Shares the range of the first value. DrawStyle shows it only in style 9 with doubleValOnMetal_
// on.
void ucProgressBar::SetValue2(int value)
{
    percentage2_ = Percentage(value, min_, max_);
    DrawProgressBar();
}

void ucProgressBar::SetColor2(const QColor& color)
{
    color2_ = color;
    DrawProgressBar();
}

void ucProgressBar::SetDoubleValOnMetal(bool on)
{
    doubleValOnMetal_ = on;
    DrawProgressBar();
}

void ucProgressBar::SetImage(const QImage& image)
{
    image_ = image;
    DrawProgressBar();
}

QString ucProgressBar::Text() const
{
    return scrolling_ == 2 ? QStringLiteral("Searching..")
                           : QString::number(percentage_) + QStringLiteral(" %");
}

// Length of the bar for the styles without the indent. `less` takes off the borders: at a width of
// 200 and 100 percent, 4 leaves 196. With by101 the full bar stops short of the width, at 100 *
// 200 / 101 = 198.
int ucProgressBar::FilledEnd(int width, int less, bool by101) const
{
    return std::clamp(percentage_ * width / (by101 ? 101 : 100) - less, 0, width);
}

void ucProgressBar::DrawHorizontal(QImage& image) const
{
    QPainter p(&image);
    Body(p, color_, BarEnd(percentage_, image.width()), image.height());
    Frame(p, image.width(), image.height());
}

void ucProgressBar::DrawStyle(QImage& image) const
{
    const int w = image.width();
    const int h = image.height();
    const QColor& c = color_;
    QPainter p(&image);
    switch (scrolling_) {
    case 0: {
        // Segments of 6 pixels with 2-pixel gaps, the length in whole 8-pixel steps.
        const int inner = std::max(0, w - 2 * Indent);
        // At a width of 206 and 50 percent, 102 is cut to 96 and the bar ends at 99.
        int length = std::min(percentage_ * inner / FullAtPercent, inner);
        length -= length % 8;
        int end = Indent + length;
        if (end <= StubLimit)
            end = std::min(StubEnd, Indent + inner);
        Body(p, c, end, h);
        // White strips over the finished body make the gaps: the first covers pixels 9 and 10,
        // leaving a segment from 3 to 8.
        for (int x = Indent + 6; x < end; x += 8)
            p.fillRect(QRect(x, Indent, 2, h - 2 * Indent), Qt::white);
        Frame(p, w, h);
        break;
    }
    case 2: {
        // Three fading blocks about the bar's end.
        const int end = BarEnd(percentage_, w);
        // The blocks trail behind the bar's end at low values and catch up with it at 100 percent.
        // At a width of 206 and 50 percent the end is 105 and the blocks start at 83, 95 and 107.
        const int start = end - (100 - percentage_) * 45 / 100;
        const QRect inner(Indent, Indent, std::max(0, w - 2 * Indent), std::max(0, h - 2 * Indent));
        for (int i = 0; i < 3; ++i) {
            // Cut to the inside, since a block may begin left of the indent or run past the right
            // edge.
            const QRect block = QRect(start + i * 12, Indent, 10, h - 2 * Indent).intersected(inner);
            if (!block.isEmpty())
                VerticalGradient(p, block, Lighten(c, 220 - 40 * i), Lighten(c, 200 - 40 * i));
        }
        Frame(p, w, h);
        break;
    }
    case 3: {
        p.setPen(Lighten(c, 100));
        p.drawRect(0, 0, w - 1, h - 1);
        const int end = FilledEnd(w, 0);
        // The fill starts at 1, so taking off 2 leaves the border free on the right at 100
        // percent; with an end of 2 or less there is no width to fill.
        if (end > 2)
            p.fillRect(QRect(1, 1, end - 2, h - 2), Lighten(c, 180));
        break;
    }
    case 4: {
        // Etched: a groove of a shadow and a light line.
        Shade(p, QRect(0, 0, w, h), Shadow, Qt::white);
        Shade(p, QRect(1, 1, w - 2, h - 2), Qt::white, Shadow);
        // The groove takes two pixels on each side, so a full bar is w - 4 long.
        const int length = FilledEnd(w, 4);
        if (length > 0)
            HorizontalGradient(p, QRect(2, 2, length, h - 4), Lighten(c, 140), Lighten(c, 200));
        break;
    }
    case 5: {
        p.setPen(Lighten(c, 10));
        p.drawRect(0, 0, w - 1, h - 1);
        VerticalGradient(p, QRect(1, 1, w - 2, h - 2), c, Lighten(c, 100));
        // Dividing by 101 leaves room for the closing line drawn at `end`: at a width of 200 it
        // stands at 198, next to the border at 199.
        const int end = FilledEnd(w, 0, true);
        if (end > 1) {
            VerticalGradient(p, QRect(1, 1, end - 1, h - 2), Lighten(c, 250), c);
            p.setPen(Lighten(c, 25));
            p.drawLine(end, 1, end, h - 2);
        }
        break;
    }
    case 6: {
        p.setPen(Blend(c, Qt::black, 200));
        p.drawRect(0, 0, w - 1, h - 1);
        // One pixel more is taken off than in style 4, so a strip of the black ground stays at the
        // right of a full bar.
        const int length = FilledEnd(w, 5);
        if (length > 0)
            HorizontalGradient(
                p, QRect(2, 2, length, h - 4), Qt::black, Lighten(Blend(c, Qt::black, 100), 10));
        break;
    }
    case 7: {
        // Bump: raised outside, sunken inside.
        Shade(p, QRect(0, 0, w, h), Qt::white, Shadow);
        Shade(p, QRect(1, 1, w - 2, h - 2), Shadow, Qt::white);
        // With a width of 200, FilledEnd gives 198 at 100 percent; the limit of w - 4 keeps the
        // bar off the two-pixel edges.
        const int length = std::min(FilledEnd(w, 0, true), w - 4);
        if (length > 0) {
            const QRect bar(2, 2, length, h - 4);
            // A hatch brush paints only its lines, so the light fill beneath shows between them.
            p.fillRect(bar, Lighten(c, 140));
            p.fillRect(bar, QBrush(c, Hatch(brushStyle_)));
        }
        break;
    }
    case 8: {
        // Sunken: shadow outside, darker inside.
        Shade(p, QRect(0, 0, w, h), Shadow, Qt::white);
        Shade(p, QRect(1, 1, w - 2, h - 2), Qt::black, QColor(223, 223, 223));
        const int length = std::min(FilledEnd(w, 0, true), w - 4);
        // Without an image this style shows no bar, only the sunken edges. The image is tiled from
        // the corner of the drawing, so the pattern stays still as the bar grows.
        if (length > 0 && !image_.isNull())
            p.fillRect(QRect(2, 2, length, h - 4), QBrush(image_));
        break;
    }
    case 9: {
        const int half = h / 2;
        VerticalGradient(p, QRect(0, 0, w, half), Qt::white, Silver);
        p.fillRect(QRect(0, half, w, h - half), Silver);
        const int length = FilledEnd(w, 4);
        if (doubleValOnMetal_) {
            // The same reckoning as FilledEnd, for the second percentage. The first value then
            // fills the upper half and the second the lower.
            const int length2 = std::clamp(percentage2_ * w / 100 - 4, 0, w);
            if (length > 0)
                VerticalGradient(p, QRect(2, 2, length, half - 2), Lighten(c, 150), Blend(c, Qt::black, 200));
            if (length2 > 0)
                VerticalGradient(p, QRect(2, half, length2, h - half - 2), Lighten(color2_, 170), color2_);
        } else if (length > 0) {
            VerticalGradient(p, QRect(2, 2, length, half - 2), Lighten(c, 150), Blend(c, Qt::black, 180));
            VerticalGradient(p, QRect(2, half, length, h - half - 2), Blend(c, Qt::black, 190), c);
        }
        Frame(p, w, h);
        break;
    }
    default:
        // DrawHorizontal opens its own painter on the image, and an image takes only one at a
        // time.
        p.end();
        DrawHorizontal(image);
        break;
    }
}

void ucProgressBar::DrawText(QImage& image) const
{
    QPainter p(&image);
    // A painter on an image does not take over the widget's font.
    p.setFont(font());
    const QRect all = image.rect();
    if (scrolling_ != 6 && scrolling_ != 9) {
        p.setPen(Qt::black);
        p.drawText(all, Qt::AlignCenter, Text());
        return;
    }
    // Beyond the bar in the style's colour; over the bar again, clipped to it, in a light one.
    const int end = 2 + FilledEnd(image.width(), scrolling_ == 6 ? 5 : 4);
    p.setClipRect(QRect(end, 0, image.width() - end, image.height()));
    p.setPen(scrolling_ == 6 ? Silver : QColor(Qt::black));
    p.drawText(all, Qt::AlignCenter, Text());
    // Replaces the first clip, so the same caption at the same place is completed by its other
    // part.
    p.setClipRect(QRect(0, 0, end, image.height()));
    p.setPen(scrolling_ == 6 ? Lighten(color_, 80) : QColor(Qt::white));
    p.drawText(all, Qt::AlignCenter, Text());
}

QImage ucProgressBar::Render(const QSize& size) const
{
    QImage image(size, QImage::Format_RGB32);
    // DrawStyle does not fill the ground itself, and style 6 counts on a black one.
    image.fill(scrolling_ == 6 ? Qt::black : Qt::white);
    // An empty size gives a null image, which no painter can draw on.
    if (size.isEmpty())
        return image;
    // Styles 3 to 9 ignore the orientation and are drawn lying down.
    const bool turnable = scrolling_ < 3 || scrolling_ > 9;
    if (orientation_ == 0 || !turnable) {
        DrawStyle(image);
    } else {
        // Drawn lying down, then turned so that the bar grows from the bottom.
        QImage lying(size.height(), size.width(), QImage::Format_RGB32);
        lying.fill(Qt::white);
        DrawStyle(lying);
        image = lying.transformed(QTransform().rotate(-90));
    }
    // Written after the turn, so the caption reads level on an upright bar too.
    if (showText_)
        DrawText(image);
    return image;
}

void ucProgressBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Render(size()));
}
