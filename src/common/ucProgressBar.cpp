#include "common/ucProgressBar.h"

#include <QPainter>
#include <QPalette>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

const int Indent = 3;
const int StepPixels = 2;
const int FullAtPercent = 98;
const int StubLimit = 14;
const int StubEnd = 12;
const int EdgeHeight = 7;
const int EdgeLightening = 150;

int Channel(int v)
{
    return std::clamp(v, 0, 255);
}

// Half to even, as the whole-number conversions of the original do.
int RoundHalfEven(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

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
    setAttribute(Qt::WA_OpaquePaintEvent);
}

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

int ucProgressBar::Value() const
{
    return ValueFromPercentage(percentage_, min_, max_);
}

void ucProgressBar::SetValue(int value)
{
    percentage_ = Percentage(value, min_, max_);
    DrawProgressBar();
}

int ucProgressBar::BarEnd(int percentage, int extent)
{
    const int inner = std::max(0, extent - 2 * Indent);
    const int p = std::clamp(percentage, 0, 100);
    int length = p * inner / FullAtPercent;
    length -= length % StepPixels;
    length = std::min(length, inner);
    int end = Indent + length;
    if (end <= StubLimit)
        end = std::min(StubEnd, Indent + inner);
    return end;
}

QColor ucProgressBar::Lighten(const QColor& c, int a)
{
    a = std::clamp(a, 0, 255);
    auto ch = [a](int x) { return std::min(255, a + x * (255 - a) / 255); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
}

QColor ucProgressBar::Blend(const QColor& c1, const QColor& c2, int w)
{
    auto ch = [w](int x1, int x2) {
        return Channel(static_cast<int>(std::lround(w * x1 / 255.0 + (255 - w) * x2 / 255.0)));
    };
    return QColor(ch(c1.red(), c2.red()), ch(c1.green(), c2.green()), ch(c1.blue(), c2.blue()));
}

QColor ucProgressBar::GradientColour(const QColor& first, const QColor& second, int i, int count)
{
    if (count <= 0)
        return first;
    auto ch = [i, count](int a, int b) { return Channel(a + i * (b - a) / count); };
    return QColor(
        ch(first.red(), second.red()), ch(first.green(), second.green()), ch(first.blue(), second.blue()));
}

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
    update();
}

void ucProgressBar::DrawHorizontal(QImage& image) const
{
    const int w = image.width();
    const int h = image.height();
    QPainter p(&image);
    const int end = BarEnd(percentage_, w);
    const int top = Indent;
    const int bottom = h - Indent; // exclusive
    if (end > Indent && bottom > top) {
        p.fillRect(QRect(Indent, top, end - Indent, bottom - top), color_);
        const int edge = std::min(EdgeHeight, (bottom - top) / 2);
        const QColor light = Lighten(color_, EdgeLightening);
        for (int i = 0; i < edge; ++i) {
            p.setPen(GradientColour(light, color_, i, edge));
            p.drawLine(Indent, top + i, end - 1, top + i);
            p.setPen(GradientColour(color_, light, i, edge));
            p.drawLine(Indent, bottom - edge + i, end - 1, bottom - edge + i);
        }
    }
    // Three-dimensional frame with shaded corners.
    if (w >= 2 && h >= 2) {
        p.setPen(QColor(104, 104, 104));
        p.drawRect(0, 0, w - 1, h - 1);
        p.setPen(QColor(190, 190, 190));
        p.drawLine(1, 1, w - 2, 1);
        p.drawLine(1, 1, 1, h - 2);
        p.setPen(QColor(239, 239, 239));
        p.drawLine(2, 2, w - 3, 2);
        p.drawLine(2, 2, 2, h - 3);
        const QColor corner = Blend(Qt::white, QColor(119, 119, 119), 128);
        p.setPen(corner);
        for (const QPoint& c : { QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1) })
            p.drawPoint(c);
    }
}

QImage ucProgressBar::Render(const QSize& size) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (size.isEmpty())
        return image;
    if (orientation_ == 0) {
        DrawHorizontal(image);
    } else {
        // Drawn lying down, then turned so that the bar grows from the bottom.
        QImage lying(size.height(), size.width(), QImage::Format_RGB32);
        lying.fill(Qt::white);
        DrawHorizontal(lying);
        image = lying.transformed(QTransform().rotate(-90));
    }
    if (showText_) {
        QPainter p(&image);
        p.setFont(font());
        p.setPen(Qt::black);
        p.drawText(image.rect(), Qt::AlignCenter, QString::number(percentage_) + QStringLiteral(" %"));
    }
    return image;
}

void ucProgressBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Render(size()));
}
