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
    if (faces_[size_t(face)].Imitates(bold, italic))
        return -1;
    for (size_t f = 0; f < fonts_.size(); ++f)
        if (fonts_[f].Face == face && fonts_[f].PixelSize == size)
            return int(f);
    fonts_.push_back(Font { face, size });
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
    return faces_.at(size_t(face));
}
