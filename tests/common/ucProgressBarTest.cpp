#include "common/ucProgressBar.h"

#include "TestFixtures.h"

#include <QPalette>

namespace {

TEST(ucProgressBarTest, ValueIsKeptAsARoundedPercentageCappedAt100)
{
    struct Case {
        int Value, Min, Max, Percentage;
    };
    const Case cases[] = {
        { 0, 0, 100, 0 },
        { 50, 0, 100, 50 },
        { 100, 0, 100, 100 },
        { 150, 0, 100, 100 },
        { -5, 0, 100, 0 },
        { 1, 0, 8, 12 },
        { 3, 0, 8, 38 },
        { 1, 0, 3, 33 },
        { 2, 0, 3, 67 },
        { 5, 0, 0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ucProgressBar::Percentage(c.Value, c.Min, c.Max), c.Percentage)
            << c.Value << " of " << c.Min << ".." << c.Max;

    ucProgressBar bar;
    bar.SetValue(150);
    EXPECT_EQ(bar.PercentageShown(), 100);
    EXPECT_EQ(bar.Value(), 100);
    bar.SetMax(200);
    bar.SetValue(50);
    EXPECT_EQ(bar.PercentageShown(), 25);
    EXPECT_EQ(bar.Value(), 50);
}

TEST(ucProgressBarTest, ContinuousBarGrowsInTwoPixelStepsAndIsFullAt98)
{
    // A control 206 pixels wide: 200 inside the 3-pixel indents.
    struct Case {
        int Percentage, End;
    };
    const Case cases[] = {
        { 0, 12 },
        { 5, 12 },
        { 6, 15 },
        { 50, 105 },
        { 51, 107 },
        { 97, 199 },
        { 98, 203 },
        { 99, 203 },
        { 100, 203 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ucProgressBar::BarEnd(c.Percentage, 206), c.End) << c.Percentage << " %";
    for (int p = 7; p <= 100; ++p) {
        const int grown = ucProgressBar::BarEnd(p, 206) - ucProgressBar::BarEnd(p - 1, 206);
        EXPECT_TRUE(grown == 0 || grown == 2 || grown == 4) << p;
    }
    // Too small for a stub: nothing beyond the inner area.
    EXPECT_EQ(ucProgressBar::BarEnd(0, 10), 7);
}

TEST(ucProgressBarTest, ColourArithmetic)
{
    const QColor red(255, 0, 0);
    EXPECT_EQ(ucProgressBar::Lighten(red, 150), QColor(255, 150, 150));
    EXPECT_EQ(ucProgressBar::Lighten(QColor(100, 50, 0), 80), QColor(148, 114, 80));
    EXPECT_EQ(ucProgressBar::Lighten(red, 0), red);
    EXPECT_EQ(ucProgressBar::Lighten(QColor(10, 20, 30), 255), QColor(255, 255, 255));
    EXPECT_EQ(ucProgressBar::Blend(red, Qt::black, 200), QColor(200, 0, 0));
    EXPECT_EQ(ucProgressBar::Blend(QColor(255, 255, 255), QColor(119, 119, 119), 128), QColor(187, 187, 187));
    EXPECT_EQ(ucProgressBar::GradientColour(QColor(255, 150, 150), red, 0, 7), QColor(255, 150, 150));
    EXPECT_EQ(ucProgressBar::GradientColour(QColor(255, 150, 150), red, 6, 7), QColor(255, 22, 22));
    EXPECT_EQ(ucProgressBar::ColourFromCode(0x000000FFu), red);
    EXPECT_EQ(ucProgressBar::ColourFromCode(0x00FF0000u), QColor(0, 0, 255));
    ucProgressBar bar;
    bar.SetColorCode(0x8000000Du); // the system highlight colour, stored as its present value
    EXPECT_EQ(bar.Color(), QPalette().color(QPalette::Highlight));
}

TEST(ucProgressBarTest, DrawsARedBarToItsEndWithinAFrame)
{
    ucProgressBar bar;
    bar.SetScrolling(1); // the continuous style of the splash and the exit backup
    bar.SetColor(QColor(255, 0, 0));
    bar.SetValue(50);
    const QImage image = bar.Render(QSize(206, 30));
    const int mid = 15;
    EXPECT_EQ(image.pixelColor(3, mid), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(104, mid), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(105, mid), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(104, 3), QColor(255, 150, 150)); // light top edge
    EXPECT_EQ(image.pixelColor(104, 26), QColor(255, 128, 128)); // bottom edge running lighter
    EXPECT_EQ(image.pixelColor(0, mid), QColor(104, 104, 104)); // outer border
    EXPECT_NE(image.pixelColor(0, 0), QColor(104, 104, 104)); // shaded corner

    // Vertical: grows from the bottom.
    bar.SetOrientation(1);
    const QImage upright = bar.Render(QSize(30, 206));
    EXPECT_EQ(upright.pixelColor(mid, 202), QColor(255, 0, 0));
    EXPECT_EQ(upright.pixelColor(mid, 20), QColor(255, 255, 255));
}

// Each drawing style rendered at 206 x 30 pixels and half full, in red: colours read at points
// that tell the style apart.
TEST(ucProgressBarTest, EveryStyleDrawsItsBar)
{
    const QColor red(255, 0, 0);
    const QColor white(255, 255, 255);
    struct Probe {
        int X, Y;
        QColor Colour;
    };
    struct Case {
        int Style;
        std::vector<Probe> Probes;
    };
    const std::vector<Case> cases = {
        // Segmented: 6 pixels of bar, 2 white, in whole 8-pixel steps (to 99 here).
        { 0,
            { { 5, 15, red }, { 9, 15, white }, { 10, 15, white }, { 11, 15, red }, { 96, 15, red },
                { 97, 15, white }, { 100, 15, white }, { 0, 15, QColor(104, 104, 104) } } },
        // Searching: three fading blocks about the bar's end (105), no bar.
        { 2,
            { { 83, 3, QColor(255, 220, 220) }, { 95, 3, QColor(255, 180, 180) },
                { 107, 3, QColor(255, 140, 140) }, { 80, 15, white }, { 94, 15, white },
                { 0, 15, QColor(104, 104, 104) } } },
        // Flat: a light border, a lighter bar to half the width.
        { 3,
            { { 0, 15, QColor(255, 100, 100) }, { 50, 15, QColor(255, 180, 180) },
                { 101, 15, QColor(255, 180, 180) }, { 102, 15, white } } },
        // Etched: a groove, a gradient along the bar.
        { 4,
            { { 0, 15, QColor(128, 128, 128) }, { 1, 15, white }, { 2, 15, QColor(255, 140, 140) },
                { 100, 15, QColor(255, 200, 200) }, { 101, 15, white },
                { 204, 15, QColor(128, 128, 128) } } },
        // Glass: the inner area shaded, the bar lighter at the top, a line at its end.
        { 5,
            { { 0, 15, QColor(255, 10, 10) }, { 50, 1, QColor(255, 250, 250) }, { 50, 28, red },
                { 101, 15, QColor(255, 25, 25) }, { 150, 1, red }, { 150, 28, QColor(255, 100, 100) } } },
        // Dark: black, a dark red border, a gradient out of black.
        { 6,
            { { 0, 15, QColor(200, 0, 0) }, { 2, 15, QColor(0, 0, 0) }, { 99, 15, QColor(106, 10, 10) },
                { 150, 15, QColor(0, 0, 0) } } },
        // Pattern without a picture: the sunken edge alone.
        { 8, { { 0, 15, QColor(128, 128, 128) }, { 1, 15, QColor(0, 0, 0) }, { 50, 15, white } } },
        // Metal: white to silver down the top half, silver below; the bar in two gradients.
        { 9,
            { { 150, 7, QColor(224, 224, 224) }, { 150, 20, QColor(192, 192, 192) },
                { 50, 3, QColor(249, 138, 138) }, { 50, 14, QColor(180, 0, 0) },
                { 50, 15, QColor(190, 0, 0) }, { 50, 27, red }, { 0, 15, QColor(104, 104, 104) } } },
    };
    for (const Case& c : cases) {
        ucProgressBar bar;
        bar.SetScrolling(c.Style);
        bar.SetColor(red);
        bar.SetValue(50);
        const QImage image = bar.Render(QSize(206, 30));
        for (const Probe& p : c.Probes)
            EXPECT_EQ(image.pixelColor(p.X, p.Y).name().toStdString(), p.Colour.name().toStdString())
                << "style " << c.Style << " at " << p.X << "," << p.Y;
    }

    // Any other style number draws like the continuous one.
    ucProgressBar one, other;
    one.SetScrolling(1);
    other.SetScrolling(12);
    for (ucProgressBar* b : { &one, &other })
        b->SetValue(40);
    EXPECT_EQ(one.Render(QSize(206, 30)), other.Render(QSize(206, 30)));
}

TEST(ucProgressBarTest, SegmentsGrowFromTheBottomWhenUpright)
{
    ucProgressBar bar;
    bar.SetScrolling(0);
    bar.SetColor(QColor(255, 0, 0));
    bar.SetOrientation(1);
    bar.SetValue(50);
    const QImage image = bar.Render(QSize(30, 206));
    EXPECT_EQ(image.pixelColor(15, 200), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(15, 196), QColor(255, 255, 255)); // a gap
    EXPECT_EQ(image.pixelColor(15, 20), QColor(255, 255, 255));
    // The flat style does not turn.
    bar.SetScrolling(3);
    EXPECT_EQ(bar.Render(QSize(206, 30)).pixelColor(50, 15), QColor(255, 180, 180));
}

// The hatch follows BrushStyle in Color on a lighter ground; the pattern style tiles its picture.
TEST(ucProgressBarTest, HatchAndPatternFillTheBar)
{
    const QColor red(255, 0, 0);
    const QColor ground(255, 140, 140);
    ucProgressBar bar;
    bar.SetScrolling(7);
    bar.SetColor(red);
    bar.SetValue(50);
    EXPECT_EQ(bar.BrushStyle(), 4);
    auto lines = [&](int brush) {
        bar.SetBrushStyle(brush);
        bar.DrawProgressBar();
        const QImage image = bar.Render(QSize(206, 30));
        int redRows = 0, redColumns = 0, other = 0;
        for (int y = 2; y < 28; ++y) {
            bool all = true;
            for (int x = 2; x < 100; ++x) {
                const QColor c = image.pixelColor(x, y);
                all = all && c == red;
                other += c != red && c != ground;
            }
            redRows += all;
        }
        for (int x = 2; x < 100; ++x) {
            bool all = true;
            for (int y = 2; y < 28; ++y)
                all = all && image.pixelColor(x, y) == red;
            redColumns += all;
        }
        EXPECT_EQ(image.pixelColor(150, 15), QColor(255, 255, 255)) << brush;
        EXPECT_EQ(other, 0) << brush;
        return std::pair { redRows, redColumns };
    };
    const auto horizontal = lines(0);
    EXPECT_GT(horizontal.first, 0);
    EXPECT_EQ(horizontal.second, 0);
    const auto vertical = lines(1);
    EXPECT_EQ(vertical.first, 0);
    EXPECT_GT(vertical.second, 0);
    const auto cross = lines(4);
    EXPECT_GT(cross.first, 0);
    EXPECT_GT(cross.second, 0);

    QImage checker(2, 2, QImage::Format_RGB32);
    checker.setPixelColor(0, 0, Qt::green);
    checker.setPixelColor(1, 1, Qt::green);
    checker.setPixelColor(1, 0, Qt::blue);
    checker.setPixelColor(0, 1, Qt::blue);
    bar.SetScrolling(8);
    bar.SetImage(checker);
    const QImage patterned = bar.Render(QSize(206, 30));
    EXPECT_TRUE(patterned.pixelColor(50, 15) == QColor(Qt::green)
        || patterned.pixelColor(50, 15) == QColor(Qt::blue));
    EXPECT_NE(patterned.pixelColor(50, 15), patterned.pixelColor(51, 15));
    EXPECT_EQ(patterned.pixelColor(150, 15), QColor(255, 255, 255));
}

// Metal with two values: Value above in Color, Value2 below in Color2.
TEST(ucProgressBarTest, MetalShowsTwoValues)
{
    ucProgressBar bar;
    bar.SetScrolling(9);
    bar.SetColor(QColor(255, 0, 0));
    bar.SetColor2(QColor(0, 0, 255));
    bar.SetValue(50);
    bar.SetValue2(25);
    EXPECT_EQ(bar.Value2(), 25);
    EXPECT_EQ(bar.Percentage2Shown(), 25);
    bar.SetDoubleValOnMetal(true);
    const QImage image = bar.Render(QSize(206, 30));
    EXPECT_EQ(image.pixelColor(50, 14), QColor(200, 0, 0));
    EXPECT_EQ(image.pixelColor(40, 15), QColor(170, 170, 255));
    EXPECT_EQ(image.pixelColor(40, 27), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(60, 20), QColor(192, 192, 192)); // the second bar ends at 48
    bar.SetValue2(150);
    EXPECT_EQ(bar.Percentage2Shown(), 100);
}

// The text: the percentage, "Searching.." in the searching style; in the dark and metal styles
// one colour over the bar and another beyond it.
TEST(ucProgressBarTest, TextOverAndBeyondTheBar)
{
    auto count = [](const QImage& image, const QColor& colour, int from, int to) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = from; x < to; ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    };
    ucProgressBar bar;
    QFont font = bar.font();
    font.setPixelSize(24);
    bar.setFont(font);
    bar.SetColor(QColor(255, 0, 0));
    bar.SetValue(50);
    bar.SetShowText(true);
    EXPECT_EQ(bar.Text(), QStringLiteral("50 %"));
    bar.SetScrolling(2);
    EXPECT_EQ(bar.Text(), QStringLiteral("Searching.."));
    EXPECT_GT(count(bar.Render(QSize(206, 30)), Qt::black, 3, 203), 0);

    bar.SetScrolling(9); // white over the bar (to 101), black beyond
    QImage metal = bar.Render(QSize(206, 40));
    bar.SetShowText(false);
    const QImage plain = bar.Render(QSize(206, 40));
    EXPECT_GT(count(metal, Qt::white, 2, 101) - count(plain, Qt::white, 2, 101), 0);
    EXPECT_GT(count(metal, Qt::black, 101, 203), 0);
    EXPECT_EQ(count(metal, Qt::black, 2, 101), 0);

    bar.SetShowText(true);
    bar.SetScrolling(6); // silver beyond the bar (to 100), lighten(Color, 80) over it
    const QImage dark = bar.Render(QSize(206, 40));
    EXPECT_GT(count(dark, QColor(192, 192, 192), 100, 203), 0);
    EXPECT_GT(count(dark, QColor(255, 80, 80), 2, 100), 0);
    EXPECT_EQ(count(dark, QColor(192, 192, 192), 2, 100), 0);
}

} // namespace
