#pragma once

#include "report/pdf/PdfFontFace.h"

#include <deque>
#include <map>
#include <mutex>

class QRawFont;

// The fonts of one PDF document whose pages are written side by side: each face once, and each
// size it is set at a font of its own, whose glyph widths are those the text was set out with.
// Safe to use from several threads.
class PdfFonts {
public:
    // The number of the font for `raw` at its pixel size, asked as `bold` or `italic`; -1 when the
    // document cannot carry it (the face cannot be embedded). Bold or italic asked of a face
    // without it (a Gujarati or Hindi name in a bold caption) is drawn thicker or slanted, as the
    // font engine draws it.
    int Of(const QRawFont& raw, bool bold, bool italic);

    struct Font {
        int Face = 0;
        double PixelSize = 0;
        bool Emboldened = false;
        bool Slanted = false;
    };
    int Count() const;
    Font At(int font) const;
    int FaceCount() const;
    // Faces are never moved or changed once made.
    const PdfFontFace& Face(int face) const;

    // Whether `glyph` of `face`, drawn for `text`, reads as that text in the document: by the face's
    // character map; for a glyph no character maps to (a ligature, a conjunct's form), by the
    // first text it was drawn for. Never glyph 0, which stands for any sign the face lacks.
    bool ReadsAs(int face, uint32_t glyph, const QString& text);
    // The text each of the `used` glyphs of `face` reads as.
    std::map<uint32_t, QString> Unicode(int face, const std::vector<bool>& used) const;

private:
    mutable std::mutex lock_;
    std::deque<PdfFontFace> faces_;
    std::vector<Font> fonts_;
    std::map<std::pair<int, uint32_t>, QString> drawnFor_; // glyphs no character maps to
};
