#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <vector>

class PdfFonts;
class QIODevice;

// A PDF written straight to its file as its pages come, in order: each page's content (drawn by
// a PdfPageCanvas) with the fonts it names, then once every page is there the fonts, each face
// embedded once with the glyphs the whole document used, the page tree and the rest.
class PdfDocument {
public:
    PdfDocument(QIODevice& out, const PdfFonts& fonts, const QString& title, QSizeF points);

    // Each false when the file could not be written.
    bool Begin();
    // A page's content as qCompress gives it, and the fonts it names by their numbers.
    bool AddPage(const QByteArray& compressed, const std::vector<int>& fonts);
    // The glyphs drawn in each font (by font number) and their advance in pixels, negative where
    // a glyph was not drawn: what the fonts embed and the widths they give. FontRefused when a
    // face cannot be embedded so that a viewer draws it (the document is then of no use).
    enum class Finished { Written, NotWritten, FontRefused };
    Finished Finish(const std::vector<std::vector<float>>& advances);

private:
    int NewObject();
    bool Write(const QByteArray& bytes);
    bool StartObject(int number);
    // A stream object of what qCompress gave.
    bool Stream(int number, const QByteArray& dictionary, const QByteArray& compressed);

    QIODevice& out_;
    const PdfFonts& fonts_;
    QString title_;
    QSizeF points_;
    qint64 at_ = 0;
    std::vector<qint64> offsets_; // by object number; 0 for none
    std::vector<int> pages_;
    std::vector<int> fontObjects_; // by font number; 0 until a page names it
    static constexpr int Catalog = 1;
    static constexpr int Tree = 2;
    static constexpr int Info = 3;
    static constexpr int Resources = 4;
};
