#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// The program's own progress bar. It keeps the value as a whole percentage and draws it in one
// of ten styles (Scrolling): 0 segmented, 1 continuous (a bar indented 3 pixels, growing in
// 2-pixel steps, full at 98 %, with a short stub even at 0 %, lighter edges and a rounded
// three-dimensional frame), 2 searching, 3 flat, 4 etched, 5 glass, 6 dark, 7 hatch,
// 8 pattern (Image) and 9 metal (with DoubleValOnMetal, Value2 in Color2 below Value). Any
// other style number draws like style 1.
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

    // The second value, drawn only by the metal style with DoubleValOnMetal.
    int Value2() const;
    void SetValue2(int value);
    int Percentage2Shown() const { return percentage2_; }
    QColor Color2() const { return color2_; }
    void SetColor2(const QColor& color);
    // Hatch of the hatch style: 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward
    // diagonal, 4 cross, 5 diagonal cross. Takes effect at the next redraw.
    int BrushStyle() const { return brushStyle_; }
    void SetBrushStyle(int style) { brushStyle_ = style; }
    bool DoubleValOnMetal() const { return doubleValOnMetal_; }
    void SetDoubleValOnMetal(bool on);
    // Pattern of the pattern style; none: the style draws only its sunken edge.
    QImage Image() const { return image_; }
    void SetImage(const QImage& image);

    // Redraws the whole control.
    void DrawProgressBar();
    // The text a style writes into the bar when ShowText is on.
    QString Text() const;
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
    void DrawStyle(QImage& image) const;
    void DrawText(QImage& image) const;
    // Where the bar of the styles that fill p % (or p / 101) of the width ends.
    int FilledEnd(int width, int less, bool by101 = false) const;

    int max_ = 100;
    int min_ = 0;
    int percentage_ = 0;
    QColor color_;
    int scrolling_ = 0;
    int orientation_ = 0;
    bool showText_ = false;
    int percentage2_ = 0;
    QColor color2_;
    int brushStyle_ = 4;
    bool doubleValOnMetal_ = false;
    QImage image_;
};
