#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class QRawFont;

// One TrueType face as a PDF embeds it: its tables taken once from the font the text was set
// out in, the part of it that holds the glyphs a document uses, and what each of those glyphs
// stands for. Glyphs keep their numbers, so that a page's text names them as the font does.
class PdfFontFace {
public:
    // The face of `font` (whatever its size); nullopt for a face a PDF cannot carry this way:
    // no TrueType outlines, or embedding not allowed.
    static std::optional<PdfFontFace> Of(const QRawFont& font);
    // Tells two faces apart (the face's own header and names), read without the rest of the
    // face; empty for a font with no tables.
    static QByteArray KeyOf(const QRawFont& font);

    const QByteArray& Key() const { return key_; }
    // Whether asking this face for `bold` or `italic` text has the font engine imitate a style
    // the face does not have.
    bool Imitates(bool bold, bool italic) const;
    int GlyphCount() const { return glyphs_; }
    // The name a PDF gives the face, without spaces ("DejaVuSans-Bold").
    const QByteArray& PostScriptName() const { return name_; }

    // The font program holding `used` (glyph numbers below GlyphCount()), glyph 0 and the glyphs
    // they are built from; the others empty.
    QByteArray Subset(const std::vector<bool>& used) const;
    // The text each used glyph stands for, by the face's own character map (glyphs no
    // character maps to, such as ligatures, are left out).
    std::map<uint32_t, QString> Unicode(const std::vector<bool>& used) const;

    // Metrics in thousandths of the em, as the font descriptor gives them.
    struct Metrics {
        double Ascent = 0, Descent = 0, CapHeight = 0, ItalicAngle = 0;
        double BoxLeft = 0, BoxBottom = 0, BoxRight = 0, BoxTop = 0;
        bool FixedPitch = false, Italic = false;
    };
    Metrics Measures() const;

private:
    QByteArray key_;
    QByteArray name_;
    int glyphs_ = 0;
    int unitsPerEm_ = 1000;
    std::map<QByteArray, QByteArray> tables_; // by tag
};
