#pragma once

class QGlyphRun;
class QPainter;
class QPointF;

// A paint device that takes a line of text as it was set out, glyphs and places, where a painter
// would set the text out again glyph by glyph (a PDF page writes the line as one run).
class GlyphRunDevice {
public:
    virtual ~GlyphRunDevice() = default;
    // Glyphs set out already, drawn at `at` with the painter's transform, clip, pen and font.
    virtual void DrawGlyphRun(const QPainter& painter, const QPointF& at, const QGlyphRun& run) = 0;
};
