#include "report/pdf/PdfFontFace.h"

#include <QRawFont>
#include <algorithm>
#include <array>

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

void FontPut16(QByteArray& t, qsizetype at, uint32_t v)
{
    if (at < 0 || at + 2 > t.size())
        return;
    t[at] = char(v >> 8);
    t[at + 1] = char(v);
}

void FontPut32(QByteArray& t, qsizetype at, uint32_t v)
{
    FontPut16(t, at, v >> 16);
    FontPut16(t, at + 2, v & 0xFFFF);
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

// Where each glyph's outline starts in `glyf`, one more than there are glyphs.
std::vector<uint32_t> FontLocations(const QByteArray& head, const QByteArray& loca, int glyphs)
{
    std::vector<uint32_t> at(size_t(glyphs) + 1, 0);
    const bool longForm = FontS16(head, 50) != 0;
    for (int g = 0; g <= glyphs; ++g)
        at[size_t(g)] = longForm ? FontU32(loca, qsizetype(g) * 4) : FontU16(loca, qsizetype(g) * 2) * 2;
    return at;
}

// A glyph's outline without its hinting instructions: a PDF's glyphs are drawn as their outlines
// are, as Qt's own writer embeds them, and without the font's programs instructions would call
// what is not there.
QByteArray FontOutlineWithoutHints(const QByteArray& glyph)
{
    const int contours = FontS16(glyph, 0);
    if (glyph.size() < 10)
        return glyph;
    if (contours >= 0) {
        const qsizetype lengthAt = 10 + qsizetype(contours) * 2;
        const qsizetype instructions = FontU16(glyph, lengthAt);
        if (lengthAt + 2 + instructions > glyph.size())
            return glyph;
        QByteArray out = glyph.left(lengthAt);
        FontAppend16(out, 0);
        out += glyph.mid(lengthAt + 2 + instructions);
        return out;
    }
    // A composite glyph: the components as they are, the instructions after the last left out.
    qsizetype p = 10;
    for (;;) {
        if (p + 4 > glyph.size())
            return glyph;
        const uint32_t flags = FontU16(glyph, p);
        qsizetype next = p + 4 + ((flags & 0x1) ? 4 : 2);
        if (flags & 0x8)
            next += 2;
        else if (flags & 0x40)
            next += 4;
        else if (flags & 0x80)
            next += 8;
        if (!(flags & 0x20)) {
            QByteArray out = glyph.left(next);
            FontPut16(out, p, flags & ~uint32_t(0x100));
            return out;
        }
        p = next;
    }
}

} // namespace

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
    for (const char* tag : { "head", "hhea", "maxp", "hmtx", "loca", "glyf", "cmap", "OS/2", "post" }) {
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
    const QString family = font.familyName();
    const QString style = font.styleName();
    face.key_ = KeyOf(font);
    QByteArray name;
    const QString full = family + u'-' + style;
    for (const QChar c : full)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-')
            name.append(char(c.unicode()));
    face.name_ = name.isEmpty() ? QByteArrayLiteral("Font") : name;
    return face;
}

QByteArray PdfFontFace::Subset(const std::vector<bool>& used) const
{
    const QByteArray& head = tables_.at(QByteArrayLiteral("head"));
    const QByteArray& glyf = tables_.at(QByteArrayLiteral("glyf"));
    const std::vector<uint32_t> at = FontLocations(head, tables_.at(QByteArrayLiteral("loca")), glyphs_);
    auto outline = [&](int g) -> QByteArray {
        const uint32_t from = at[size_t(g)];
        const uint32_t to = at[size_t(g) + 1];
        if (to <= from || qsizetype(to) > glyf.size())
            return {};
        return glyf.mid(qsizetype(from), qsizetype(to - from));
    };
    // The glyphs asked for, glyph 0, and the glyphs a composite glyph is made of.
    std::vector<bool> keep(size_t(glyphs_), false);
    std::vector<int> pending { 0 };
    for (int g = 0; g < glyphs_ && g < int(used.size()); ++g)
        if (used[size_t(g)])
            pending.push_back(g);
    int last = 0;
    while (!pending.empty()) {
        const int g = pending.back();
        pending.pop_back();
        if (g < 0 || g >= glyphs_ || keep[size_t(g)])
            continue;
        keep[size_t(g)] = true;
        last = std::max(last, g);
        const QByteArray data = outline(g);
        if (FontS16(data, 0) >= 0)
            continue;
        qsizetype p = 10;
        for (;;) {
            const uint32_t flags = FontU16(data, p);
            if (p + 4 > data.size())
                break;
            pending.push_back(int(FontU16(data, p + 2)));
            p += 4 + ((flags & 0x1) ? 4 : 2);
            if (flags & 0x8)
                p += 2;
            else if (flags & 0x40)
                p += 4;
            else if (flags & 0x80)
                p += 8;
            if (!(flags & 0x20))
                break;
        }
    }
    // The glyphs up to the last one kept, the others empty; their numbers stay as they were.
    const int count = last + 1;
    QByteArray newGlyf;
    QByteArray newLoca;
    for (int g = 0; g < count; ++g) {
        FontAppend32(newLoca, uint32_t(newGlyf.size()));
        if (keep[size_t(g)]) {
            newGlyf.append(FontOutlineWithoutHints(outline(g)));
            while (newGlyf.size() % 4)
                newGlyf.append('\0');
        }
    }
    FontAppend32(newLoca, uint32_t(newGlyf.size()));
    QByteArray newHead = head;
    FontPut32(newHead, 8, 0);
    FontPut16(newHead, 50, 1);
    QByteArray newHhea = tables_.at(QByteArrayLiteral("hhea"));
    const int metrics = std::max(1, int(FontU16(newHhea, 34)));
    const int kept = std::min(metrics, count);
    FontPut16(newHhea, 34, uint32_t(kept));
    const QByteArray& hmtx = tables_.at(QByteArrayLiteral("hmtx"));
    const QByteArray newHmtx = hmtx.left(qsizetype(kept) * 4 + qsizetype(count - kept) * 2);
    QByteArray newMaxp = tables_.at(QByteArrayLiteral("maxp"));
    FontPut16(newMaxp, 4, uint32_t(count));

    // Tables in the order of their tags, as the directory lists them.
    std::map<QByteArray, QByteArray> out {
        { QByteArrayLiteral("glyf"), newGlyf },
        { QByteArrayLiteral("head"), newHead },
        { QByteArrayLiteral("hhea"), newHhea },
        { QByteArrayLiteral("hmtx"), newHmtx },
        { QByteArrayLiteral("loca"), newLoca },
        { QByteArrayLiteral("maxp"), newMaxp },
    };
    const auto os2 = tables_.find(QByteArrayLiteral("OS/2"));
    if (os2 != tables_.end())
        out[os2->first] = os2->second;
    const auto tables = uint32_t(out.size());
    uint32_t power = 1;
    uint32_t log = 0;
    while (power * 2 <= tables) {
        power *= 2;
        ++log;
    }
    QByteArray file;
    FontAppend32(file, 0x00010000);
    FontAppend16(file, tables);
    FontAppend16(file, power * 16);
    FontAppend16(file, log);
    FontAppend16(file, tables * 16 - power * 16);
    qsizetype offset = 12 + qsizetype(tables) * 16;
    qsizetype headAt = 0;
    for (const auto& [tag, data] : out) {
        file.append(tag.leftJustified(4, ' ', true));
        FontAppend32(file, FontChecksum(data));
        FontAppend32(file, uint32_t(offset));
        FontAppend32(file, uint32_t(data.size()));
        if (tag == "head")
            headAt = offset;
        offset += (data.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, data] : out) {
        file.append(data);
        while (file.size() % 4)
            file.append('\0');
    }
    FontPut32(file, headAt + 8, 0xB1B0AFBAu - FontChecksum(file));
    return file;
}

std::map<uint32_t, QString> PdfFontFace::Unicode(const std::vector<bool>& used) const
{
    std::map<uint32_t, QString> out;
    const auto found = tables_.find(QByteArrayLiteral("cmap"));
    if (found == tables_.end())
        return out;
    const QByteArray& cmap = found->second;
    auto mark = [&](uint32_t code, uint32_t glyph) {
        if (glyph >= used.size() || !used[glyph] || code == 0xFFFF || code > 0x10FFFF)
            return;
        // The first (smallest) character of a glyph stands for it: a space rather than a
        // no-break space.
        if (!out.count(glyph)) {
            const char32_t c = char32_t(code);
            out[glyph] = QString::fromUcs4(&c, 1);
        }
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
