#include "report/pdf/PdfFontFace.h"

#include "platform/Log.h"

#include <QRawFont>
#include <algorithm>
#include <array>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-subset.h>
#include <hb.h>

namespace {

// Big-endian figures within a table; 0 past its end.
uint32_t FontU16(const QByteArray& t, qsizetype at)
{
    if (at < 0 || at + 2 > t.size())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(t.constData()) + at;
    return uint32_t(p[0]) << 8 | p[1];
}

int FontS16(const QByteArray& t, qsizetype at)
{
    return int16_t(uint16_t(FontU16(t, at)));
}

uint32_t FontU32(const QByteArray& t, qsizetype at)
{
    return FontU16(t, at) << 16 | FontU16(t, at + 2);
}

void FontAppend16(QByteArray& t, uint32_t v)
{
    t.append(char(v >> 8));
    t.append(char(v));
}

void FontAppend32(QByteArray& t, uint32_t v)
{
    FontAppend16(t, v >> 16);
    FontAppend16(t, v & 0xFFFF);
}

uint32_t FontChecksum(const QByteArray& t)
{
    uint32_t sum = 0;
    for (qsizetype at = 0; at < t.size(); at += 4) {
        uint32_t word = 0;
        for (int k = 0; k < 4; ++k)
            word = word << 8 | (at + k < t.size() ? uint8_t(t[at + k]) : 0);
        sum += word;
    }
    return sum;
}

// A font file holding `tables`, in the order of their tags as its directory lists them.
QByteArray FontFile(const std::map<QByteArray, QByteArray>& tables)
{
    const auto count = uint32_t(tables.size());
    uint32_t power = 1;
    uint32_t log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray file;
    FontAppend32(file, 0x00010000);
    FontAppend16(file, count);
    FontAppend16(file, power * 16);
    FontAppend16(file, log);
    FontAppend16(file, count * 16 - power * 16);
    qsizetype offset = 12 + qsizetype(count) * 16;
    for (const auto& [tag, data] : tables) {
        file.append(tag.leftJustified(4, ' ', true));
        FontAppend32(file, FontChecksum(data));
        FontAppend32(file, uint32_t(offset));
        FontAppend32(file, uint32_t(data.size()));
        offset += (data.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, data] : tables) {
        file.append(data);
        while (file.size() % 4)
            file.append('\0');
    }
    return file;
}

hb_tag_t FontTag(const char* tag)
{
    return hb_tag_from_string(tag, -1);
}

// FreeType, as a PDF viewer reads a font program; one library for the faces of one check.
class FontReader {
public:
    FontReader()
    {
        if (FT_Init_FreeType(&library_))
            library_ = nullptr;
    }
    ~FontReader()
    {
        if (library_)
            FT_Done_FreeType(library_);
    }
    FontReader(const FontReader&) = delete;
    FontReader& operator=(const FontReader&) = delete;

    // A font program read; `file` outlives it.
    class Face {
    public:
        Face(FontReader& reader, const QByteArray& file)
        {
            if (!reader.library_ || file.isEmpty()
                || FT_New_Memory_Face(reader.library_, reinterpret_cast<const FT_Byte*>(file.constData()),
                    FT_Long(file.size()), 0, &face_))
                face_ = nullptr;
        }
        ~Face()
        {
            if (face_)
                FT_Done_Face(face_);
        }
        Face(const Face&) = delete;
        Face& operator=(const Face&) = delete;

        bool Loaded() const { return face_ && face_->num_glyphs > 0; }
        long GlyphCount() const { return face_ ? face_->num_glyphs : 0; }
        // `glyph` loads in both and has the same outline, point for point, in font units.
        bool SameOutline(const Face& other, uint32_t glyph) const
        {
            std::vector<long> mine, theirs;
            return Outline(glyph, mine) && other.Outline(glyph, theirs) && mine == theirs;
        }

    private:
        bool Outline(uint32_t glyph, std::vector<long>& out) const
        {
            if (!face_ || FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP))
                return false;
            const FT_GlyphSlot slot = face_->glyph;
            if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
                return false;
            const FT_Outline& o = slot->outline;
            out.push_back(o.n_contours);
            out.push_back(o.n_points);
            for (int c = 0; c < o.n_contours; ++c)
                out.push_back(o.contours[c]);
            for (int p = 0; p < o.n_points; ++p) {
                out.push_back(o.points[p].x);
                out.push_back(o.points[p].y);
                out.push_back(FT_CURVE_TAG(o.tags[p]));
            }
            return true;
        }

        FT_Face face_ = nullptr;
    };

private:
    FT_Library library_ = nullptr;
};

} // namespace

// The file it was read from is kept as long as HarfBuzz reads it.
struct PdfFontFace::HarfBuzz {
    QByteArray File;
    hb_face_t* Face = nullptr;
    hb_font_t* Font = nullptr;
    HarfBuzz() = default;
    HarfBuzz(const HarfBuzz&) = delete;
    HarfBuzz& operator=(const HarfBuzz&) = delete;
    ~HarfBuzz()
    {
        hb_font_destroy(Font);
        hb_face_destroy(Face);
    }
};

QByteArray PdfFontFace::KeyOf(const QRawFont& font)
{
    // Told apart by their tables: a font engine of no file (the boxes drawn for glyphs no font
    // has) has neither tables nor a family name to ask.
    const QByteArray head = font.fontTable("head");
    if (head.isEmpty())
        return {};
    return head.left(54) + font.fontTable("name");
}

bool PdfFontFace::Imitates(bool bold, bool italic) const
{
    const uint32_t macStyle = FontU16(tables_.at(QByteArrayLiteral("head")), 44);
    return (bold && !(macStyle & 1)) || (italic && !(macStyle & 2));
}

std::optional<PdfFontFace> PdfFontFace::Of(const QRawFont& font)
{
    PdfFontFace face;
    // The tables a PDF's font program is made of, and those that set text out.
    for (const char* tag : { "head", "hhea", "maxp", "hmtx", "loca", "glyf", "cmap", "OS/2", "post", "name",
             "GSUB", "GPOS", "GDEF", "kern" }) {
        const QByteArray table = font.fontTable(tag);
        if (!table.isEmpty())
            face.tables_[QByteArray(tag)] = table;
    }
    for (const char* tag : { "head", "hhea", "maxp", "hmtx", "loca", "glyf" })
        if (!face.tables_.count(QByteArray(tag)))
            return std::nullopt;
    const QByteArray& head = face.tables_[QByteArrayLiteral("head")];
    if (head.size() < 54)
        return std::nullopt;
    // Fonts that forbid embedding, or allow only their bitmaps, are not carried.
    const auto os2 = face.tables_.find(QByteArrayLiteral("OS/2"));
    if (os2 != face.tables_.end()) {
        const uint32_t fsType = FontU16(os2->second, 8);
        if ((fsType & 0x200) || fsType == 2)
            return std::nullopt;
    }
    face.unitsPerEm_ = std::max<int>(16, int(FontU16(head, 18)));
    face.glyphs_ = int(FontU16(face.tables_[QByteArrayLiteral("maxp")], 4));
    if (face.glyphs_ <= 0)
        return std::nullopt;
    // A face a viewer cannot open even whole (a damaged hhea table the font engine read past)
    // is left to Qt's writer, which makes the tables it embeds.
    if (!Loads(face.Whole()))
        return std::nullopt;
    const QString family = font.familyName();
    const QString style = font.styleName();
    face.key_ = KeyOf(font);
    QByteArray name;
    const QString full = family + u'-' + style;
    for (const QChar c : full)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-')
            name.append(char(c.unicode()));
    face.name_ = name.isEmpty() ? QByteArrayLiteral("Font") : name;
    face.characters_ = face.Characters();
    auto hb = std::make_shared<HarfBuzz>();
    hb->File = FontFile(face.tables_);
    hb_blob_t* blob = hb_blob_create(
        hb->File.constData(), unsigned(hb->File.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb->Face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    hb->Font = hb_font_create(hb->Face);
    hb_font_make_immutable(hb->Font);
    face.hb_ = std::move(hb);
    return face;
}

char32_t PdfFontFace::Character(uint32_t glyph) const
{
    return glyph < characters_.size() ? characters_[glyph] : 0;
}

uint32_t PdfFontFace::Glyph(char32_t c) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(hb_->Font, c, &glyph) ? glyph : 0;
}

std::optional<std::vector<PdfFontFace::Cluster>> PdfFontFace::Clusters(
    const QString& text, const std::vector<uint32_t>& glyphs) const
{
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(
        buffer, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), 0, int(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    std::optional<std::vector<Cluster>> clusters;
    if (hb_buffer_get_direction(buffer) == HB_DIRECTION_LTR) {
        hb_shape(hb_->Font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        bool same = count == glyphs.size();
        for (unsigned i = 0; same && i < count; ++i)
            same = info[i].codepoint == glyphs[i];
        if (same) {
            clusters.emplace();
            for (unsigned i = 0; i < count;) {
                unsigned j = i + 1;
                while (j < count && info[j].cluster == info[i].cluster)
                    ++j;
                const int to = j < count ? int(info[j].cluster) : int(text.size());
                clusters->push_back(Cluster { int(i), int(j), int(info[i].cluster), to });
                i = j;
            }
            // Clusters come in the text's order when it reads left to right; anything else is
            // not this text set out.
            for (const Cluster& c : *clusters)
                if (c.To <= c.From)
                    clusters.reset();
        }
    }
    hb_buffer_destroy(buffer);
    return clusters;
}

QByteArray PdfFontFace::Subset(const std::vector<bool>& used) const
{
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input)
        return {};
    hb_set_t* glyphs = hb_subset_input_glyph_set(input);
    hb_set_add(glyphs, 0);
    for (size_t g = 0; g < used.size() && g < size_t(glyphs_); ++g)
        if (used[g])
            hb_set_add(glyphs, hb_codepoint_t(g));
    // Glyphs keep their numbers, as the pages name them; drawn as their outlines are, as Qt's
    // own writer embeds them, so without hinting; glyph 0 keeps its outline, the box a page
    // draws for a sign the face lacks; and only the tables a PDF reads.
    hb_subset_input_set_flags(
        input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : { "cmap", "name", "post", "GSUB", "GPOS", "GDEF", "kern", "gasp", "DSIG" })
        hb_set_add(drop, FontTag(tag));
    QByteArray program;
    if (hb_face_t* subset = hb_subset_or_fail(hb_->Face, input)) {
        hb_blob_t* blob = hb_face_reference_blob(subset);
        unsigned size = 0;
        const char* data = hb_blob_get_data(blob, &size);
        program = QByteArray(data, qsizetype(size));
        hb_blob_destroy(blob);
        hb_face_destroy(subset);
    }
    hb_subset_input_destroy(input);
    return program;
}

QByteArray PdfFontFace::Whole() const
{
    // What a TrueType font program in a PDF is read for: the glyphs and their widths. The tables
    // a reader does not need stay out, a damaged one (OS/2, name) with them.
    std::map<QByteArray, QByteArray> glyphs;
    for (const char* tag : { "head", "hhea", "maxp", "hmtx", "loca", "glyf" })
        glyphs[QByteArray(tag)] = tables_.at(QByteArray(tag));
    return FontFile(glyphs);
}

bool PdfFontFace::ReadsBack(const QByteArray& program, const std::vector<bool>& used) const
{
    if (program.isEmpty())
        return false;
    // Read as a viewer draws it: FreeType (poppler's, and Qt's own font engine) refuses a font
    // program without a sound hhea table, where HarfBuzz reads outlines without one. Each glyph
    // is held to the outline FreeType draws from the face's own glyph tables.
    const QByteArray whole = Whole();
    FontReader reader;
    FontReader::Face own(reader, whole);
    FontReader::Face read(reader, program);
    if (!own.Loaded() || !read.Loaded())
        return false;
    for (size_t g = 0; g < used.size() && g < size_t(glyphs_); ++g)
        if (used[g] && (g >= size_t(read.GlyphCount()) || !own.SameOutline(read, uint32_t(g))))
            return false;
    return true;
}

bool PdfFontFace::Loads(const QByteArray& program)
{
    FontReader reader;
    return FontReader::Face(reader, program).Loaded();
}

QByteArray PdfFontFace::Program(const std::vector<bool>& used) const
{
    QByteArray subset = Subset(used);
    if (ReadsBack(subset, used))
        return subset;
    QByteArray whole = Whole();
    if (!ReadsBack(whole, used)) {
        Log::Write(QStringLiteral("The font %1 cannot be embedded in a PDF: a viewer could not draw it.")
                       .arg(QString::fromLatin1(name_)));
        return {};
    }
    Log::Write(QStringLiteral("The font %1 could not be cut to the glyphs a PDF uses: it is embedded whole.")
                   .arg(QString::fromLatin1(name_)));
    return whole;
}

std::vector<char32_t> PdfFontFace::Characters() const
{
    std::vector<char32_t> out(size_t(glyphs_), 0);
    const auto found = tables_.find(QByteArrayLiteral("cmap"));
    if (found == tables_.end())
        return out;
    const QByteArray& cmap = found->second;
    auto mark = [&](uint32_t code, uint32_t glyph) {
        if (glyph == 0 || glyph >= out.size() || code == 0 || code == 0xFFFF || code > 0x10FFFF)
            return;
        // The first (smallest) character of a glyph stands for it: a space rather than a
        // no-break space.
        if (!out[glyph] || char32_t(code) < out[glyph])
            out[glyph] = char32_t(code);
    };
    // The Unicode subtable: the full repertoire's (format 12) where there is one.
    qsizetype best = -1;
    int bestRank = 0;
    const uint32_t subtables = FontU16(cmap, 2);
    for (uint32_t i = 0; i < subtables; ++i) {
        const uint32_t platform = FontU16(cmap, 4 + qsizetype(i) * 8);
        const uint32_t encoding = FontU16(cmap, 6 + qsizetype(i) * 8);
        const qsizetype at = qsizetype(FontU32(cmap, 8 + qsizetype(i) * 8));
        const uint32_t format = FontU16(cmap, at);
        int rank = 0;
        if (format == 12 && ((platform == 3 && encoding == 10) || platform == 0))
            rank = 2;
        else if (format == 4 && ((platform == 3 && encoding == 1) || platform == 0))
            rank = 1;
        if (rank > bestRank) {
            bestRank = rank;
            best = at;
        }
    }
    if (best < 0)
        return out;
    if (bestRank == 2) {
        const uint32_t groups = FontU32(cmap, best + 12);
        for (uint32_t k = 0; k < groups; ++k) {
            const qsizetype g = best + 16 + qsizetype(k) * 12;
            const uint32_t first = FontU32(cmap, g);
            const uint32_t last = std::min(FontU32(cmap, g + 4), first + uint32_t(glyphs_));
            const uint32_t glyph = FontU32(cmap, g + 8);
            for (uint32_t c = first; c <= last && c <= 0x10FFFF; ++c)
                mark(c, glyph + (c - first));
        }
        return out;
    }
    const uint32_t segments = FontU16(cmap, best + 6) / 2;
    const qsizetype ends = best + 14;
    const qsizetype starts = ends + qsizetype(segments) * 2 + 2;
    const qsizetype deltas = starts + qsizetype(segments) * 2;
    const qsizetype ranges = deltas + qsizetype(segments) * 2;
    for (uint32_t s = 0; s < segments; ++s) {
        const uint32_t end = FontU16(cmap, ends + qsizetype(s) * 2);
        const uint32_t start = FontU16(cmap, starts + qsizetype(s) * 2);
        const uint32_t delta = FontU16(cmap, deltas + qsizetype(s) * 2);
        const qsizetype rangeAt = ranges + qsizetype(s) * 2;
        const uint32_t range = FontU16(cmap, rangeAt);
        for (uint32_t c = start; c <= end && c < 0xFFFF; ++c) {
            uint32_t glyph = 0;
            if (range == 0) {
                glyph = (c + delta) & 0xFFFF;
            } else {
                glyph = FontU16(cmap, rangeAt + qsizetype(range) + qsizetype(c - start) * 2);
                if (glyph)
                    glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph)
                mark(c, glyph);
        }
    }
    return out;
}

PdfFontFace::Metrics PdfFontFace::Measures() const
{
    const QByteArray& head = tables_.at(QByteArrayLiteral("head"));
    const QByteArray& hhea = tables_.at(QByteArrayLiteral("hhea"));
    const double k = 1000.0 / unitsPerEm_;
    Metrics m;
    m.BoxLeft = FontS16(head, 36) * k;
    m.BoxBottom = FontS16(head, 38) * k;
    m.BoxRight = FontS16(head, 40) * k;
    m.BoxTop = FontS16(head, 42) * k;
    m.Ascent = FontS16(hhea, 4) * k;
    m.Descent = FontS16(hhea, 6) * k;
    m.CapHeight = m.Ascent;
    const auto os2 = tables_.find(QByteArrayLiteral("OS/2"));
    if (os2 != tables_.end() && FontU16(os2->second, 0) >= 2 && os2->second.size() >= 90)
        m.CapHeight = FontS16(os2->second, 88) * k;
    const auto post = tables_.find(QByteArrayLiteral("post"));
    if (post != tables_.end()) {
        m.ItalicAngle = double(int32_t(FontU32(post->second, 4))) / 65536.0;
        m.FixedPitch = FontU32(post->second, 12) != 0;
    }
    m.Italic = (FontU16(head, 44) & 2) != 0;
    return m;
}
