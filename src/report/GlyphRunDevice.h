#pragma once

#include <QList>

class QGlyphRun;
class QPainter;
class QPointF;
class QString;

// A paint device that takes a line of text as it was set out, glyphs and places, where a painter
// would set the text out again glyph by glyph (a PDF page writes the line as one run, and tells
// which text its glyphs stand for).
class GlyphRunDevice {
public:
    virtual ~GlyphRunDevice() = default;
    // `text` set out already as `runs` (left to right, in order), drawn at `at` with the painter's
    // transform, clip, pen and font.
    virtual void DrawGlyphRuns(
        const QPainter& painter, const QPointF& at, const QList<QGlyphRun>& runs, const QString& text)
        = 0;
};
