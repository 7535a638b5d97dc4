/*
 * Checks the progress bar's arithmetic on hand-worked figures, then the pixels of a rendered
 * image. A value becomes a whole percentage, the percentage an end position along the control, and
 * the drawing fills up to that position. The drawing test uses the geometry test's 206-pixel
 * width, so a changed bar end can fail both.
 */
#include "common/ucProgressBar.h"

#include "TestFixtures.h"

#include <QPalette>

namespace {

TEST(ucProgressBarTest, ValueIsKeptAsARoundedPercentageCappedAt100)
{
    struct Case {
        int Value, Min, Max, Percentage;
    };
    // Halves round to the even number: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38.
    // An empty range gives 0.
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
    // Starts at 7 because the step from 5 to 6 leaves the minimum stub and is 3 pixels, 12 to 15.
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
    // Each channel moves towards 255 by amount/255 of its distance, fraction dropped: 100 + 155 *
    // 80 / 255 gives 148.
    EXPECT_EQ(ucProgressBar::Lighten(QColor(100, 50, 0), 80), QColor(148, 114, 80));
    EXPECT_EQ(ucProgressBar::Lighten(red, 0), red);
    EXPECT_EQ(ucProgressBar::Lighten(QColor(10, 20, 30), 255), QColor(255, 255, 255));
    EXPECT_EQ(ucProgressBar::Blend(red, Qt::black, 200), QColor(200, 0, 0));
    // The number weights the first colour out of 255: 119 + 136 * 128 / 255 gives 187.
    EXPECT_EQ(ucProgressBar::Blend(QColor(255, 255, 255), QColor(119, 119, 119), 128), QColor(187, 187, 187));
    EXPECT_EQ(ucProgressBar::GradientColour(QColor(255, 150, 150), red, 0, 7), QColor(255, 150, 150));
    // The last of 7 steps stops short of the end colour: 150 less 150 * 6 / 7, cut to 128, leaves
    // 22.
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
    bar.SetColor(QColor(255, 0, 0));
    bar.SetValue(50);
    const QImage image = bar.Render(QSize(206, 30));
    const int mid = 15;
    EXPECT_EQ(image.pixelColor(3, mid), QColor(255, 0, 0));
    // The bar end is exclusive: at 50 per cent it is 105, so 104 is the last filled column.
    EXPECT_EQ(image.pixelColor(104, mid), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(105, mid), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(104, 3), QColor(255, 150, 150)); // light top edge
    EXPECT_EQ(image.pixelColor(104, 26), QColor(255, 128, 128)); // bottom edge running lighter
    EXPECT_EQ(image.pixelColor(0, mid), QColor(104, 104, 104)); // outer border
    EXPECT_NE(image.pixelColor(0, 0), QColor(104, 104, 104)); // shaded corner

    // Vertical: grows from the bottom.
    bar.SetOrientation(1);
    // Value and colour carry over; row 202 is the lowest inside the 3-pixel indent.
    const QImage upright = bar.Render(QSize(30, 206));
    EXPECT_EQ(upright.pixelColor(mid, 202), QColor(255, 0, 0));
    EXPECT_EQ(upright.pixelColor(mid, 20), QColor(255, 255, 255));
}

} // namespace
