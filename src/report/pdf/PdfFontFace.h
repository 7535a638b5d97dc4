#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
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
    // they are built from, each under its own number; the others empty. Empty when it cannot be
    // made.
    QByteArray Subset(const std::vector<bool>& used) const;
    // The whole face as a font program: the tables that hold its glyphs and their widths, every
    // glyph under its own number (what a face the subsetter refuses is embedded as).
    QByteArray Whole() const;
    // What a PDF embeds for `used`: the subset when it is made and reads back with each of those
    // glyphs as the face has it; else, as a face whose tables the subsetter refuses or mends
    // away (a damaged one the font engine reads past), the whole face. Empty when neither reads
    // back: the face cannot be carried.
    QByteArray Program(const std::vector<bool>& used) const;
    // `program`, read back as a viewer reads it (FreeType), gives each of `used` with the outline
    // the face's own glyph tables give it.
    bool ReadsBack(const QByteArray& program, const std::vector<bool>& used) const;
    // `program` opens as a font in a viewer.
    static bool Loads(const QByteArray& program);
    // The character the face's own character map gives `glyph` (the first, a space rather than a
    // no-break space); 0 for a glyph no character maps to (a ligature, a conjunct's form, glyph 0).
    char32_t Character(uint32_t glyph) const;
    // The glyph the face's character map gives `c`; 0 for none.
    uint32_t Glyph(char32_t c) const;

    // One cluster of a line set out: its glyphs [GlyphFrom, GlyphTo) stand for its text's
    // characters [From, To) (UTF-16 places).
    struct Cluster {
        int GlyphFrom = 0, GlyphTo = 0;
        int From = 0, To = 0;
    };
    // `text` set out left to right in this face, as Qt sets it out; its clusters when that gives
    // exactly `glyphs`, else nothing.
    std::optional<std::vector<Cluster>> Clusters(
        const QString& text, const std::vector<uint32_t>& glyphs) const;

    // Metrics in thousandths of the em, as the font descriptor gives them.
    struct Metrics {
        double Ascent = 0, Descent = 0, CapHeight = 0, ItalicAngle = 0;
        double BoxLeft = 0, BoxBottom = 0, BoxRight = 0, BoxTop = 0;
        bool FixedPitch = false, Italic = false;
    };
    Metrics Measures() const;

private:
    std::vector<char32_t> Characters() const;

    QByteArray key_;
    QByteArray name_;
    int glyphs_ = 0;
    int unitsPerEm_ = 1000;
    std::map<QByteArray, QByteArray> tables_; // by tag
    std::vector<char32_t> characters_; // by glyph
    struct HarfBuzz;
    std::shared_ptr<const HarfBuzz> hb_; // the face as HarfBuzz reads it, shared by copies
};
