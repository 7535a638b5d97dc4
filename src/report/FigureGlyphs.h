#pragma once

#include <QRawFont>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QFont;
class QGlyphRun;
class QPaintDevice;

// Texts of figures (amounts, dates, numbers with their signs and capitals, a balance's "Dr" and
// "Cr") set out from their characters' glyphs, each pair of characters kerned as the font kerns
// it, without laying each text out: with the glyphs and in the places a text layout gives them.
// A long report prints thousands of such texts, each once, and laying a text out costs a hundred
// times more. What a font does with the characters is learnt once in the program's run, from one
// text holding every pair of them; a font that does more with them than kern pairs (a ligature, a
// glyph that changes beside another) sets out nothing here.
class FigureGlyphs {
public:
    FigureGlyphs(const QFont& font, QPaintDevice* device);

    // The glyphs of `text` on one line from its top, its advance and the width its glyphs take
    // (more where the last one reaches past its advance); false for a text of other characters,
    // or with a space at either end.
    bool SetOut(const QString& text, QGlyphRun& run, double& advance, double& width) const;
    // The line's ascent and descent together.
    double Height() const;

    // What a font sets out, in glyph numbers and pixels at one size.
    struct Learnt {
        bool Usable = false;
        double Baseline = 0;
        double Height = 0;
        std::array<int, 128> Index {}; // of each character learnt, -1 for the others
        std::vector<quint32> Glyphs;
        std::vector<double> Advances;
        std::vector<double> Overhangs; // of each character, ending a text
        std::vector<double> Kerning; // of each pair, the first character's index times the count
    };

private:
    std::shared_ptr<const Learnt> learnt_;
    QRawFont raw_; // this thread's: a font serves the thread that made it
};
