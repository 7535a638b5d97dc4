/*
 * Writes a PDF forward through a device without ever seeking back, so objects refer to each other
 * by numbers handed out before the objects themselves are written. NewObject reserves a number,
 * StartObject records the byte offset where that object begins, and Write keeps the running
 * position both depend on. Begin has to come first, then AddPage once per page in reading order,
 * then Finish, which writes the fonts and shared objects the pages already point to and ends with
 * the table of offsets. After a false return or a result other than Written, the output is not a
 * complete PDF.
 */
#include "report/pdf/PdfDocument.h"

#include "report/pdf/PdfFonts.h"
#include "report/pdf/PdfPageCanvas.h"

#include <QDateTime>
#include <QIODevice>
#include <algorithm>
#include <map>

namespace {

QByteArray PdfNumber(double value, int decimals = 3)
{
    QByteArray out;
    PdfPageCanvas::Number(out, value, decimals);
    return out;
}

QByteArray PdfText(const QString& text)
{
    QByteArray out;
    PdfPageCanvas::TextString(out, text);
    return out;
}

// Pads to four digits but does not cut longer values, so callers pass 16-bit values: 0x41 gives
// 0041.
QByteArray PdfHex4(uint32_t v)
{
    return QByteArray::number(v, 16).rightJustified(4, '0').toUpper();
}

} // namespace

// Slot 0 belongs to the cross-reference table's free entry and slots 1 to 4 to the fixed objects
// Catalog to Resources, so the first number NewObject gives is 5.
PdfDocument::PdfDocument(QIODevice& out, const PdfFonts& fonts, const QString& title, QSizeF points)
    : out_(out)
    , fonts_(fonts)
    , title_(title)
    , points_(points)
    , offsets_(size_t(Resources) + 1, 0)
{
}

// The offset stays 0 until StartObject is called with this number. Each number taken must be
// started before Finish writes the table, or its entry would point at the start of the file.
int PdfDocument::NewObject()
{
    offsets_.push_back(0);
    return int(offsets_.size()) - 1;
}

bool PdfDocument::Write(const QByteArray& bytes)
{
    // A short write leaves at_ where it was though some bytes may have gone out, so the offsets no
    // longer match the file and the caller has to give up.
    if (out_.write(bytes) != bytes.size())
        return false;
    at_ += bytes.size();
    return true;
}

bool PdfDocument::StartObject(int number)
{
    offsets_[size_t(number)] = at_;
    return Write(QByteArray::number(number) + " 0 obj\n");
}

// A dictionary that is not empty must end with a newline, since /Filter follows it directly. The
// deflated bytes are a view into compressed, not a copy. /Length counts them alone, without the
// newline before endstream.
bool PdfDocument::Stream(int number, const QByteArray& dictionary, const QByteArray& compressed)
{
    // qCompress puts the length before zlib's stream, which is what FlateDecode reads.
    const QByteArray deflated
        = QByteArray::fromRawData(compressed.constData() + 4, std::max<qsizetype>(0, compressed.size() - 4));
    return StartObject(number)
        && Write("<<\n" + dictionary + "/Filter /FlateDecode\n/Length " + QByteArray::number(deflated.size())
            + "\n>>\nstream\n")
        && Write(deflated) && Write("\nendstream\nendobj\n");
}

bool PdfDocument::Begin()
{
    // Offsets count from the device's position at this moment.
    at_ = out_.pos();
    // The second line is a PDF comment of bytes above 127, the customary sign to transfer tools
    // that the file is binary.
    return Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

bool PdfDocument::AddPage(const QByteArray& compressed, const std::vector<int>& fonts)
{
    for (const int f : fonts) {
        if (int(fontObjects_.size()) <= f)
            fontObjects_.resize(size_t(f) + 1, 0);
        // The number is reserved at the font's first use and shared by later pages; the object
        // itself waits for Finish, when its glyphs are known. If the first page names one font,
        // that font gets 5, the content 6 and the page 7; a second page with the same font takes 8
        // and 9.
        if (!fontObjects_[size_t(f)])
            fontObjects_[size_t(f)] = NewObject();
    }
    const int content = NewObject();
    const int page = NewObject();
    pages_.push_back(page);
    return Stream(content, {}, compressed) && StartObject(page)
        && Write("<<\n/Type /Page\n/Parent " + QByteArray::number(Tree) + " 0 R\n/MediaBox [0 0 "
            + PdfNumber(points_.width()) + ' ' + PdfNumber(points_.height()) + "]\n/Resources "
            + QByteArray::number(Resources) + " 0 R\n/Contents " + QByteArray::number(content)
            + " 0 R\n>>\nendobj\n");
}

PdfDocument::Finished PdfDocument::Finish(const std::vector<std::vector<float>>& advances)
{
    // The glyphs each face has to carry: those drawn in any of its sizes.
    std::map<int, std::vector<bool>> used;
    for (size_t f = 0; f < fontObjects_.size(); ++f) {
        if (!fontObjects_[f])
            continue;
        const int face = fonts_.At(int(f)).Face;
        // Fonts that differ only in size share this entry, so their marks add up; the resize below
        // changes nothing the second time.
        std::vector<bool>& glyphs = used[face];
        glyphs.resize(size_t(fonts_.Face(face).GlyphCount()), false);
        if (f < advances.size())
            for (size_t g = 0; g < advances[f].size() && g < glyphs.size(); ++g)
                if (advances[f][g] >= 0)
                    glyphs[g] = true;
    }
    struct Embedded {
        QByteArray Name; // with the subset's tag
        int Descriptor = 0;
        int Unicode = 0;
    };
    // Filled once per face, so that all sizes of it share one program, descriptor and Unicode map.
    std::map<int, Embedded> faces;
    for (const auto& [face, glyphs] : used) {
        const PdfFontFace& font = fonts_.Face(face);
        Embedded e;
        // Six capitals telling this subset from another of the face.
        size_t hash = qHash(font.Key());
        for (size_t g = 0; g < glyphs.size(); ++g)
            if (glyphs[g])
                hash = hash * 31 + g;
        QByteArray tag;
        // Base 26 digits, lowest first: a hash of 27 gives BBAAAA. The same face with the same
        // glyphs gives the same hash within a run.
        for (int k = 0; k < 6; ++k, hash /= 26)
            tag += char('A' + hash % 26);
        e.Name = tag + '+' + font.PostScriptName();
        const QByteArray program = font.Program(glyphs);
        if (program.isEmpty())
            return Finished::FontRefused;
        const int file = NewObject();
        // /Length1 is the size of the font program before compression, while Stream adds the
        // compressed length.
        if (!Stream(file, "/Length1 " + QByteArray::number(program.size()) + '\n', qCompress(program)))
            return Finished::NotWritten;
        const PdfFontFace::Metrics m = font.Measures();
        e.Descriptor = NewObject();
        // Bits of the PDF descriptor flags: 1 fixed pitch, 32 nonsymbolic, 64 italic. A
        // proportional italic face gives 96.
        const int flags = (m.FixedPitch ? 1 : 0) | 32 | (m.Italic ? 64 : 0);
        if (!StartObject(e.Descriptor)
            || !Write("<<\n/Type /FontDescriptor\n/FontName /" + e.Name + "\n/Flags "
                + QByteArray::number(flags) + "\n/FontBBox [" + PdfNumber(m.BoxLeft, 0) + ' '
                + PdfNumber(m.BoxBottom, 0) + ' ' + PdfNumber(m.BoxRight, 0) + ' ' + PdfNumber(m.BoxTop, 0)
                + "]\n/ItalicAngle " + PdfNumber(m.ItalicAngle) + "\n/Ascent " + PdfNumber(m.Ascent, 0)
                + "\n/Descent " + PdfNumber(m.Descent, 0) + "\n/CapHeight " + PdfNumber(m.CapHeight, 0)
                + "\n/StemV 80\n/FontFile2 " + QByteArray::number(file) + " 0 R\n>>\nendobj\n"))
            return Finished::NotWritten;
        // What each glyph stands for, so that the text can be found and copied.
        const std::map<uint32_t, QString> unicode = fonts_.Unicode(face, glyphs);
        QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                          "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        for (auto it = unicode.begin(); it != unicode.end();) {
            QByteArray block;
            int count = 0;
            // A bfchar block may hold at most 100 entries, so 250 glyphs become blocks of 100, 100
            // and 50. The count precedes the entries, which is why each block is gathered first.
            for (; it != unicode.end() && count < 100; ++it, ++count) {
                block += '<' + PdfHex4(it->first) + "> <";
                // UTF-16 units, so a character outside the basic plane is written as a surrogate
                // pair of eight digits, and a ligature as several characters.
                for (const QChar c : it->second)
                    block += PdfHex4(c.unicode());
                block += ">\n";
            }
            cmap += QByteArray::number(count) + " beginbfchar\n" + block + "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMapName get exch defineresource pop\nend\nend\n";
        e.Unicode = NewObject();
        if (!Stream(e.Unicode, {}, qCompress(cmap)))
            return Finished::NotWritten;
        faces[face] = e;
    }
    // A font for each size a face is set at, with the glyph widths the text was set out with.
    QByteArray fontList;
    for (size_t f = 0; f < fontObjects_.size(); ++f) {
        if (!fontObjects_[f])
            continue;
        const PdfFonts::Font font = fonts_.At(int(f));
        const Embedded& e = faces[font.Face];
        QByteArray widths;
        const std::vector<float> none;
        const std::vector<float>& advance = f < advances.size() ? advances[f] : none;
        // Each run of drawn glyphs becomes its first glyph number and a bracketed list of widths.
        // Advances of -1, 8, 9, -1, 7 give one run starting at 1 with two widths and one starting
        // at 4 with a single width.
        for (size_t g = 0; g < advance.size();) {
            if (advance[g] < 0) {
                ++g;
                continue;
            }
            widths += QByteArray::number(qulonglong(g)) + " [";
            for (; g < advance.size() && advance[g] >= 0; ++g)
                widths += PdfNumber(PdfPageCanvas::GlyphWidth(advance[g], font.PixelSize)) + ' ';
            widths += "]\n";
        }
        // The inner font carries the widths; the Type0 font around it takes the number reserved in
        // AddPage. With Identity-H and an identity glyph map, the codes in the page text are glyph
        // numbers, so the embedded program must keep the face's own numbering.
        const int cid = NewObject();
        if (!StartObject(cid)
            || !Write("<<\n/Type /Font\n/Subtype /CIDFontType2\n/BaseFont /" + e.Name
                + "\n/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 "
                  ">>\n/FontDescriptor "
                + QByteArray::number(e.Descriptor) + " 0 R\n/CIDToGIDMap /Identity\n/W [\n" + widths
                + "]\n>>\nendobj\n")
            || !StartObject(fontObjects_[f])
            || !Write("<<\n/Type /Font\n/Subtype /Type0\n/BaseFont /" + e.Name
                + "\n/Encoding /Identity-H\n/DescendantFonts [" + QByteArray::number(cid)
                + " 0 R]\n/ToUnicode " + QByteArray::number(e.Unicode) + " 0 R\n>>\nendobj\n"))
            return Finished::NotWritten;
        fontList += "/F" + QByteArray::number(qulonglong(f)) + ' ' + QByteArray::number(fontObjects_[f])
            + " 0 R\n";
    }
    QByteArray kids;
    for (const int page : pages_)
        kids += QByteArray::number(page) + " 0 R\n";
    const QString now = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    if (!StartObject(Resources) || !Write("<<\n/Font <<\n" + fontList + ">>\n>>\nendobj\n")
        || !StartObject(Tree)
        || !Write("<<\n/Type /Pages\n/Kids [\n" + kids + "]\n/Count "
            + QByteArray::number(qulonglong(pages_.size())) + "\n>>\nendobj\n")
        || !StartObject(Catalog)
        || !Write("<<\n/Type /Catalog\n/Pages " + QByteArray::number(Tree) + " 0 R\n>>\nendobj\n")
        || !StartObject(Info)
        || !Write("<<\n/Title " + PdfText(title_) + "\n/Creator " + PdfText(QStringLiteral("TakaBooks"))
            + "\n/Producer " + PdfText(QStringLiteral("TakaBooks")) + "\n/CreationDate (D:" + now.toLatin1()
            + "Z)\n>>\nendobj\n"))
        return Finished::NotWritten;
    // Taken before the table is written, because startxref must give the table's first byte.
    const qint64 xref = at_;
    QByteArray table
        = "xref\n0 " + QByteArray::number(qulonglong(offsets_.size())) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, as readers find entries by multiplication: ten digits,
    // a space, five digits, a space, n, a space and the newline. Offset 1234 becomes 0000001234.
    for (size_t n = 1; n < offsets_.size(); ++n)
        table += QByteArray::number(offsets_[n]).rightJustified(10, '0') + " 00000 n \n";
    // /Size is the highest object number plus one, which offsets_.size() already is because of
    // slot 0.
    table += "trailer\n<<\n/Size " + QByteArray::number(qulonglong(offsets_.size())) + "\n/Info "
        + QByteArray::number(Info) + " 0 R\n/Root " + QByteArray::number(Catalog) + " 0 R\n>>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return Write(table) ? Finished::Written : Finished::NotWritten;
}
