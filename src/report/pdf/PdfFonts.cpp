/*
 * Keeps one list of faces and one of fonts, where a font is a face at one pixel size with its
 * imitated styles. A request first finds or makes the face by its key, then the font, and hands
 * back list positions that stay valid because nothing is removed. One mutex guards both lists and
 * the texts remembered for glyphs without a character.
 */
#include "report/pdf/PdfFonts.h"

#include <QRawFont>

int PdfFonts::Of(const QRawFont& raw, bool bold, bool italic)
{
    if (!raw.isValid())
        return -1;
    const QByteArray key = PdfFontFace::KeyOf(raw);
    if (key.isEmpty())
        return -1;
    const double size = raw.pixelSize();
    // The lock is held from search to append, so two threads asking for the same new face cannot
    // both add it.
    const std::lock_guard<std::mutex> lock(lock_);
    int face = 0;
    while (face < int(faces_.size()) && faces_[size_t(face)].Key() != key)
        ++face;
    if (face == int(faces_.size())) {
        std::optional<PdfFontFace> made = PdfFontFace::Of(raw);
        if (!made)
            return -1;
        faces_.push_back(std::move(*made));
    }
    // Only a style the face lacks counts: bold asked of a bold face gives the same font as plain.
    const bool embolden = faces_[size_t(face)].Imitates(bold, false);
    const bool slant = faces_[size_t(face)].Imitates(false, italic);
    for (size_t f = 0; f < fonts_.size(); ++f)
        if (fonts_[f].Face == face && fonts_[f].PixelSize == size && fonts_[f].Emboldened == embolden
            && fonts_[f].Slanted == slant)
            return int(f);
    fonts_.push_back(Font { face, size, embolden, slant });
    return int(fonts_.size()) - 1;
}

int PdfFonts::Count() const
{
    const std::lock_guard<std::mutex> lock(lock_);
    return int(fonts_.size());
}

PdfFonts::Font PdfFonts::At(int font) const
{
    const std::lock_guard<std::mutex> lock(lock_);
    return fonts_.at(size_t(font));
}

int PdfFonts::FaceCount() const
{
    const std::lock_guard<std::mutex> lock(lock_);
    return int(faces_.size());
}

const PdfFontFace& PdfFonts::Face(int face) const
{
    const std::lock_guard<std::mutex> lock(lock_);
    // The reference outlives the lock, since appending to a deque leaves its elements in place.
    return faces_.at(size_t(face));
}

bool PdfFonts::ReadsAs(int face, uint32_t glyph, const QString& text)
{
    if (glyph == 0 || text.isEmpty())
        return false;
    const std::lock_guard<std::mutex> lock(lock_);
    const char32_t c = faces_.at(size_t(face)).Character(glyph);
    if (c)
        return text == QString::fromUcs4(&c, 1);
    // The first text stays: a ligature first drawn for "fi" reads true for "fi" again and false
    // for "ffi".
    const auto [at, made] = drawnFor_.try_emplace({ face, glyph }, text);
    return made || at->second == text;
}

std::map<uint32_t, QString> PdfFonts::Unicode(int face, const std::vector<bool>& used) const
{
    const std::lock_guard<std::mutex> lock(lock_);
    std::map<uint32_t, QString> out;
    const PdfFontFace& f = faces_.at(size_t(face));
    for (uint32_t g = 0; g < used.size(); ++g) {
        if (!used[g])
            continue;
        if (const char32_t c = f.Character(g))
            out[g] = QString::fromUcs4(&c, 1);
        else if (const auto drawn = drawnFor_.find({ face, g }); drawn != drawnFor_.end())
            out[g] = drawn->second;
    }
    return out;
}
