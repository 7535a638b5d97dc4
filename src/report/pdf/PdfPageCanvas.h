#pragma once

#include "report/GlyphRunDevice.h"

#include <QByteArray>
#include <QColor>
#include <QPaintDevice>
#include <QRawFont>
#include <QSizeF>
#include <memory>
#include <vector>

class PdfFontFace;
class PdfFonts;
class QGlyphRun;
class QPainter;

// A page of a PDF painted as any page is painted, turned into the page's content as it is drawn:
// each line of text one run of glyph numbers (its kerning beside them) rather than a command per
// glyph, lines, boxes and shapes as paths, pictures in the content. Text set out by the painter's
// caller is handed over whole (DrawGlyphRuns); text the painter lays out itself is set out again
// here, in the same font and at the same place. Each line's glyphs are mapped back to its text: a
// glyph that stands for its characters reads as them through its font's map (a ligature's glyph
// as its letters); where the glyphs of a cluster do not stand one for one for its characters (a
// conjunct, a sign drawn as the box of a sign the font lacks) the content says what they stand
// for in words of their own (a line read right to left says its text whole). What it cannot write
// (a clip or a transform other than a rectangle's, a font it cannot embed) fails the page, and the
// document is then written another way. One canvas per thread; the fonts are shared.
class PdfPageCanvas : public QPaintDevice, public GlyphRunDevice {
public:
    // A page of `points` (PDF points) drawn at `dpi` dots to the inch.
    PdfPageCanvas(PdfFonts& fonts, QSizeF points, int dpi);
    ~PdfPageCanvas() override;

    QPaintEngine* paintEngine() const override;

    // Starts a page: the content begins anew.
    void BeginPage();
    // The page's content so far, and the fonts it names by their numbers.
    QByteArray TakeContent();
    const std::vector<int>& PageFonts() const;
    bool Failed() const;

    void DrawGlyphRuns(const QPainter& painter, const QPointF& at, const QList<QGlyphRun>& runs,
        const QString& text) override;

    // The glyphs drawn on this canvas so far in each font (by font number) and their advance in
    // pixels (negative where the glyph was not drawn).
    const std::vector<std::vector<float>>& Advances() const;

    // A font's glyph width as the document writes it, in thousandths of its size, from the
    // glyph's advance at `pixelSize`: the same figure on every canvas.
    static double GlyphWidth(double advance, double pixelSize);
    // A number as the content writes it, at most `decimals` after the point.
    static void Number(QByteArray& out, double value, int decimals);
    // A text as a PDF string: UTF-16 with its byte order mark, in hexadecimal.
    static void TextString(QByteArray& out, const QString& text);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    friend class Engine;
    struct Shaped;

    // Glyphs [From, To) of a run and the text they stand for, where it is not theirs alone.
    struct Spoken {
        int From = 0, To = 0;
        QString Text;
    };

    int FontOf(const QRawFont& raw, bool bold, bool italic);
    // A line's runs drawn from `origin`, each glyph moved down by `down`.
    void Line(const QPainter& painter, const QPointF& origin, const QList<QGlyphRun>& runs,
        const QString& text, bool bold, bool italic, double down);
    // The glyphs of `runs` whose own text is not what they stand for in `text`, by run; false
    // when the runs cannot be matched to the text.
    bool Spokens(const QString& text, const std::vector<int>& fonts,
        const std::vector<std::vector<uint32_t>>& glyphs, std::vector<std::vector<Spoken>>& spoken);
    void Glyphs(const QPainter& painter, const QPointF& origin, int font, const QRawFont& raw,
        const QList<quint32>& glyphs, const QList<QPointF>& positions, const std::vector<Spoken>& spoken);
    // Sets the clip to what the painter clips to; false (the page failed) for a clip other
    // than a rectangle.
    bool Clip(const QPainter& painter);
    void EndText();
    void StrokeColour(const QColor& c);
    void FillColour(const QColor& c);
    // The colour operator op (" RG\n" or " rg\n") written where the colour differs from set.
    void Colour(QRgb& set, const QColor& c, const char* op);

    PdfFonts& fonts_;
    QSizeF points_;
    int dpi_;
    std::unique_ptr<Engine> engine_;
    QByteArray content_;
    std::vector<int> pageFonts_;
    std::vector<std::vector<float>> advances_;
    struct KnownFont {
        QRawFont Raw;
        bool Bold = false, Italic = false;
        int Font = -1;
        int Face = -1;
        const PdfFontFace* FaceOf = nullptr;
        bool Emboldened = false, Slanted = false;
    };
    const KnownFont& Known(int font) const;
    std::vector<KnownFont> known_;
    bool failed_ = false;
    // What the content has set, so that it is set again only when it changes; within a clip, what
    // was set before the clip comes back when it ends.
    struct Graphics {
        double LineWidth = 1;
        int Cap = 0, Join = 0;
        QRgb Stroke = 0xff000000, Fill = 0xff000000;
        int Render = 0; // text filled (0), or filled and stroked to draw it thicker (2)
    };
    Graphics graphics_, beforeClip_;
    bool clipped_ = false;
    QRectF clip_;
    bool inText_ = false;
    int textFont_ = -1;
    // Within a text object, the matrix set and where the last text began (in dots).
    bool textPlaced_ = false;
    double textMatrix_[4] = { 1, 0, 0, -1 };
    QPointF textAt_;
};
