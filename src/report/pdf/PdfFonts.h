#pragma once

#include "report/pdf/PdfFontFace.h"

#include <deque>
#include <mutex>

class QRawFont;

// The fonts of one PDF document whose pages are written side by side: each face once, and each
// size it is set at a font of its own, whose glyph widths are those the text was set out with.
// Safe to use from several threads.
class PdfFonts {
public:
    // The number of the font for `raw` at its pixel size, asked as `bold` or `italic`; -1 when the
    // document cannot carry it (the face cannot be embedded, or its style would be imitated).
    int Of(const QRawFont& raw, bool bold, bool italic);

    struct Font {
        int Face = 0;
        double PixelSize = 0;
    };
    int Count() const;
    Font At(int font) const;
    int FaceCount() const;
    // Faces are never moved or changed once made.
    const PdfFontFace& Face(int face) const;

private:
    mutable std::mutex lock_;
    std::deque<PdfFontFace> faces_;
    std::vector<Font> fonts_;
};
