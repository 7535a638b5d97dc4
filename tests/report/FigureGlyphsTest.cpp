/*
 * Sets each text out twice on the same font and paint device, once through FigureGlyphs and once
 * through a Qt text layout, and demands the same glyphs, positions, widths and height. Layout
 * turns the Qt side into a LaidOut that serves as the reference. The test drives 308 texts through
 * two resolutions, three families, two weights and three sizes, then checks with the same
 * FigureGlyphs that texts it cannot take are refused.
 */
#include "report/FigureGlyphs.h"

#include <QGlyphRun>
#include <QImage>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <random>

namespace {

// A text as a text layout sets it out on one line: its glyphs, their places and its advance.
struct LaidOut {
    // Glyphs and positions of the first run only, so they stand for the whole text just when Runs
    // is 1.
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
    // Natural answers to the width SetOut gives and Advance to its advance; the two are compared
    // separately.
    double Natural = 0, Advance = 0, Height = 0;
    int Runs = 0;
};

LaidOut Layout(const QString& text, const QFont& font, QPaintDevice* device)
{
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A width far beyond what these texts need keeps them on the one line created; text that
    // wrapped would be missing from the line measured below.
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    LaidOut out;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    out.Runs = int(runs.size());
    // A text without glyphs has no runs, and runs[0] would then be out of range.
    if (!runs.isEmpty()) {
        out.Glyphs = runs[0].glyphIndexes();
        out.Positions = runs[0].positions();
    }
    out.Natural = line.naturalTextWidth();
    out.Advance = line.horizontalAdvance();
    out.Height = line.ascent() + line.descent();
    return out;
}

// Amounts, dates, voucher numbers and balances set out from their figures stand exactly where a
// text layout puts them, glyph for glyph, kerned pairs and all, in every font reports print in,
// on paper and on the screen; a text of other characters, or with a space at either end, is left
// to the layout.
TEST(FigureGlyphs, FigureTextsStandWhereTheLayoutPutsThem)
{
    // The fixed seed makes the same 300 texts on every run, so a failure can be repeated.
    std::mt19937 random(11);
    const QString characters = QStringLiteral("0123456789 .,-+/:()%ABCDEFGHIJKLMNOPQRSTUVWXYZr");
    std::vector<QString> texts { QStringLiteral("1,10,640.64 Dr"), QStringLiteral("-999999999.49"),
        QStringLiteral("01/04/2026"), QStringLiteral("CR 12345"), QStringLiteral("AVATAR LTD. (W.L.L.)"),
        QStringLiteral("Tr.Wr,Pr-Vr:Yr"), QStringLiteral("12.5%"), QStringLiteral("7") };
    for (int i = 0; i < 300; ++i) {
        QString t;
        const int length = 1 + int(random() % 16);
        for (int k = 0; k < length; ++k)
            t += characters[qsizetype(random() % characters.size())];
        // SetOut refuses a space at either end, so the random texts are trimmed; one made of
        // spaces alone becomes "0".
        texts.push_back(t.trimmed().isEmpty() ? QStringLiteral("0") : t.trimmed());
    }
    for (const int dpi : { 300, 96 }) {
        QImage device(8, 8, QImage::Format_RGB32);
        // Nothing is painted on the image; it only carries the resolution. 300 dpi becomes 11811
        // dots per metre and 96 dpi becomes 3780.
        device.setDotsPerMeterX(qRound(dpi / 0.0254));
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
        for (const QString& family : { QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"),
                 QStringLiteral("DejaVu Serif") })
            for (const bool bold : { false, true })
                for (const double size : { 7.0, 9.0, 12.0 }) {
                    QFont font(family);
                    font.setBold(bold);
                    font.setPointSizeF(size);
                    const FigureGlyphs figures(font, &device);
                    for (const QString& text : texts) {
                        SCOPED_TRACE(QStringLiteral("%1 %2%3 at %4 dpi: \"%5\"")
                                         .arg(family)
                                         .arg(size)
                                         .arg(bold ? QStringLiteral(" bold") : QString())
                                         .arg(dpi)
                                         .arg(text)
                                         .toStdString());
                        QGlyphRun run;
                        double advance = 0;
                        double width = 0;
                        ASSERT_TRUE(figures.SetOut(text, run, advance, width));
                        const LaidOut want = Layout(text, font, &device);
                        // A second run would leave glyphs out of the reference, so the comparison
                        // stops here unless there is exactly one.
                        ASSERT_EQ(want.Runs, 1);
                        EXPECT_EQ(run.glyphIndexes(), want.Glyphs);
                        EXPECT_EQ(run.positions(), want.Positions);
                        // Widths and height are compared without tolerance, so both ways must do
                        // the same arithmetic; positions go by QPointF's own equality, which is
                        // fuzzy.
                        EXPECT_EQ(width, want.Natural);
                        EXPECT_EQ(advance, want.Advance);
                        EXPECT_EQ(figures.Height(), want.Height);
                    }
                    QGlyphRun run;
                    double advance = 0;
                    double width = 0;
                    // Refused for lower-case letters other than "r", a space in front, a space
                    // behind, an accented letter, and having no characters at all.
                    for (const char* other :
                        { "01/04/2026, Wednesday", " 12", "12 ", "Balance c/f", "ÉCRU", "" })
                        EXPECT_FALSE(figures.SetOut(QString::fromUtf8(other), run, advance, width)) << other;
                }
    }
}

} // namespace
