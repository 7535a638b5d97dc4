#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// The program's own progress bar. It keeps the value as a whole percentage and draws the
// continuous style: a bar indented 3 pixels, growing in 2-pixel steps, full at 98 %, with a
// short stub even at 0 %, lighter edges and a rounded three-dimensional frame. The other style
// numbers are kept but drawn like the continuous style.
class ucProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ucProgressBar(QWidget* parent = nullptr);

    int Max() const { return max_; }
    int Min() const { return min_; }
    // Takes effect at the next redraw.
    void SetMax(int max) { max_ = max; }
    void SetMin(int min) { min_ = min; }
    // The value is stored as a percentage of the range, rounded and capped at 100.
    int Value() const;
    void SetValue(int value);
    int PercentageShown() const { return percentage_; }

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    // A colour code as the window definitions store it: the top bit names a system colour
    // (low bits its index), any other value is 0x00BBGGRR.
    void SetColorCode(quint32 code);
    int Scrolling() const { return scrolling_; }
    void SetScrolling(int style);
    // 0 horizontal, any other value vertical (the bar grows from the bottom).
    int Orientation() const { return orientation_; }
    void SetOrientation(int orientation);
    bool ShowText() const { return showText_; }
    void SetShowText(bool show);

    // Redraws the whole control.
    void DrawProgressBar();
    QSize sizeHint() const override { return { 200, 20 }; }
    QSize minimumSizeHint() const override { return { 24, 12 }; }
    // The control's picture at a size, drawn off-screen and copied to the screen in one step.
    QImage Render(const QSize& size) const;

    // The arithmetic behind the drawing.
    // Percentage of the range, rounded half to even, kept within 0 to 100.
    static int Percentage(int value, int min, int max);
    static int ValueFromPercentage(int percentage, int min, int max);
    // Where the continuous bar ends, counted from the control's edge, in a control `extent`
    // pixels long: inner area indented 3 pixels, length p / 98 of it in whole 2-pixel steps, and
    // a bar ending at 14 pixels or less drawn to 12.
    static int BarEnd(int percentage, int extent);
    // Each channel x becomes a + x * (255 - a) / 255 (whole-number division), at most 255.
    static QColor Lighten(const QColor& c, int a);
    // Each channel becomes w * c1 / 255 + (255 - w) * c2 / 255, rounded.
    static QColor Blend(const QColor& c1, const QColor& c2, int w);
    // Line i of `count` lines running from the first colour to the second.
    static QColor GradientColour(const QColor& first, const QColor& second, int i, int count);
    static QColor ColourFromCode(quint32 code);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawHorizontal(QImage& image) const;

    int max_ = 100;
    int min_ = 0;
    int percentage_ = 0;
    QColor color_;
    int scrolling_ = 0;
    int orientation_ = 0;
    bool showText_ = false;
};
