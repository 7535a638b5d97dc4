/*
 * Checks a PDF by searching its bytes for the words and patterns expected, without a general
 * parser. Read stores the bytes and runs Check, which first fills the offset map from the
 * cross-reference table; the lookups of dictionaries, streams, fonts and pages all go through that
 * map, so nothing can be resolved before it is filled. A fault in the table or trailer ends the
 * check at once, while a bad reference or page is noted and the check goes on. Objects are
 * expected in generation 0.
 */
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>
#include <map>
#include <vector>

// A PDF read back independently of the code that wrote it: the cross-reference table checked
// against the objects, every reference checked to exist, and each page's text decoded through
// the fonts its own resources name.
struct CheckedPdf {
    QString Problem; // empty when the file holds together
    std::vector<QString> PageTexts; // in page tree order
    QByteArray Info; // the document information dictionary
    // Check counts these two but does not judge them; a test that wants exactly one of each must
    // compare them itself.
    int Catalogs = 0;
    int PageTrees = 0;

    // When the check ends early, PageTexts and Info can be empty, so look at Problem before them.
    static CheckedPdf Read(const QByteArray& bytes)
    {
        CheckedPdf pdf;
        pdf.bytes_ = bytes;
        pdf.Check();
        return pdf;
    }

private:
    QByteArray bytes_;
    // Object number to the offset of its "n 0 obj". Only entries in use get in, and only after the
    // object was found at that place.
    std::map<int, qsizetype> offsets_;

    // Latin-1 gives one character per byte, so binary data passes through without changing length
    // or failing to decode.
    static QString Latin(const QByteArray& b) { return QString::fromLatin1(b); }

    // Keeps the first problem, since later ones may only follow from it. It does not stop the
    // caller, which has to return by itself.
    void Fail(const QString& why)
    {
        if (Problem.isEmpty())
            Problem = why;
    }

    // The object's text up to its stream or its end.
    QByteArray Dictionary(int n) const
    {
        // A number not in the map gives an empty text. Ref gives 0 for a missing key, so chained
        // lookups run out into empty results instead of failing.
        const auto at = offsets_.find(n);
        if (at == offsets_.end())
            return {};
        const qsizetype end = bytes_.indexOf("endobj", at->second);
        const qsizetype stream = bytes_.indexOf("stream", at->second);
        // A "stream" found after "endobj" belongs to a later object. With "endobj" at 180 and the
        // next "stream" at 260, the text stops at 180.
        const qsizetype stop = stream >= 0 && stream < end ? stream : end;
        return bytes_.mid(at->second, stop - at->second);
    }

    // The object number a key refers to, or 0 when the key is absent or holds a plain value:
    // "/Length 12 0 R" gives 12, "/Length 345" gives 0.
    static int Ref(const QByteArray& text, const QString& key)
    {
        const QRegularExpressionMatch m
            = QRegularExpression(QRegularExpression::escape(key) + QStringLiteral("\\s+(\\d+) 0 R"))
                  .match(Latin(text));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    QByteArray StreamData(int n) const
    {
        const QByteArray dict = Dictionary(n);
        const auto at = offsets_.find(n);
        if (dict.isEmpty() || at == offsets_.end())
            return {};
        // Dictionary stopped just before the word "stream", so its size leads exactly there and 6
        // more bytes pass the word. The line end after it, CR LF or a single byte, is not part of
        // the data.
        qsizetype start = at->second + dict.size() + 6; // "stream"
        if (bytes_.mid(start, 2) == "\r\n")
            start += 2;
        else
            ++start;
        // The reference has to be tried first: the plain pattern would read "/Length 12 0 R" as a
        // length of 12. A referred length is the number standing after "obj" in its own object.
        int length = Ref(dict, QStringLiteral("/Length"));
        if (length)
            length = Latin(Dictionary(length))
                         .section(QStringLiteral("obj"), 1)
                         .section(QStringLiteral("endobj"), 0, 0)
                         .trimmed()
                         .toInt();
        else
            length = QRegularExpression(QStringLiteral("/Length\\s+(\\d+)"))
                         .match(Latin(dict))
                         .captured(1)
                         .toInt();
        QByteArray data = bytes_.mid(start, length);
        if (dict.contains("/FlateDecode")) {
            // qUncompress expects the unpacked size as four big-endian bytes before the zlib data.
            // A PDF does not store that size, so a generous estimate goes in: 100 packed bytes
            // give 6024.
            QByteArray sized(4, '\0');
            qToBigEndian<quint32>(quint32(length * 50 + 1024), sized.data());
            data = qUncompress(sized + data);
        }
        return data;
    }

    // Glyph code to text, from a font's ToUnicode map.
    std::map<uint, QString> Unicode(int font) const
    {
        std::map<uint, QString> map;
        const QString cmap = Latin(StreamData(Ref(Dictionary(font), QStringLiteral("/ToUnicode"))));
        // Every four hex digits are one UTF-16 unit, so "00520073" reads "Rs" and one glyph may
        // stand for several letters.
        auto text = [](const QString& hex) {
            QString s;
            for (int i = 0; i + 4 <= hex.size(); i += 4)
                s += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
            return s;
        };
        // A range is first code, last code, then either a bracketed list of texts or the text of
        // the first code alone.
        const QRegularExpression range(
            QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[([^\\]]*)\\]|<([0-9A-Fa-f]+)>)"));
        const QString ranges
            = cmap.section(QStringLiteral("beginbfrange"), 1).section(QStringLiteral("endbfrange"), 0, 0);
        for (auto it = range.globalMatch(ranges); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const uint from = m.captured(1).toUInt(nullptr, 16);
            const uint to = m.captured(2).toUInt(nullptr, 16);
            if (!m.captured(4).isNull() || m.captured(3).startsWith(u'[')) {
                const QStringList each
                    = m.captured(4).split(QRegularExpression(QStringLiteral("[<>\\s]+")), Qt::SkipEmptyParts);
                // With a list each code has its own text: <0003> <0005> [<0041> <0042> <0043>]
                // maps 3, 4 and 5 to A, B and C. A list shorter than the range leaves the
                // remaining codes unmapped.
                for (uint c = from; c <= to && qsizetype(c - from) < each.size(); ++c)
                    map[c] = text(each[qsizetype(c - from)]);
            } else {
                const QString first = text(m.captured(5));
                // Without a list the last unit counts up with the code: <0010> <0012> <0041> maps
                // 16, 17 and 18 to A, B and C. The test for an empty text keeps back() from being
                // called on one.
                for (uint c = from; c <= to && !first.isEmpty(); ++c)
                    map[c] = first.left(first.size() - 1) + QChar(first.back().unicode() + (c - from));
            }
        }
        const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
        const QString chars
            = cmap.section(QStringLiteral("beginbfchar"), 1).section(QStringLiteral("endbfchar"), 0, 0);
        for (auto it = single.globalMatch(chars); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            map[m.captured(1).toUInt(nullptr, 16)] = text(m.captured(2));
        }
        return map;
    }

    // Replays the page's font changes and shown glyphs in content order. Nothing is put between
    // shown glyphs, so texts set apart on the page run together here unless a space glyph was
    // shown.
    QString PageText(int page)
    {
        const QByteArray dict = Dictionary(page);
        const QByteArray resources = Dictionary(Ref(dict, QStringLiteral("/Resources")));
        std::map<QString, std::map<uint, QString>> fonts;
        // The font dictionary ends at the first ">", which keeps other resources' references out
        // of the list of fonts.
        const QString fontList = Latin(resources).section(QStringLiteral("/Font"), 1).section(u'>', 0, 0);
        const QRegularExpression named(QStringLiteral("/(\\w+)\\s+(\\d+) 0 R"));
        for (auto it = named.globalMatch(fontList); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            fonts[m.captured(1)] = Unicode(m.captured(2).toInt());
        }
        const QString content = Latin(StreamData(Ref(dict, QStringLiteral("/Contents"))));
        if (content.isEmpty())
            Fail(QStringLiteral("page %1 has no content").arg(page));
        QString text;
        const std::map<uint, QString>* font = nullptr;
        // One pattern finds both operators, so their order is kept: "/F1 9 Tf" chooses a font,
        // "<0024> Tj" shows glyph 36 in it.
        const QRegularExpression op(QStringLiteral("/(\\w+)\\s+[\\d.]+\\s+Tf|<([0-9A-Fa-f]+)>\\s*Tj"));
        for (auto it = op.globalMatch(content); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (!m.captured(1).isNull()) {
                const auto f = fonts.find(m.captured(1));
                if (f == fonts.end())
                    Fail(QStringLiteral("page %1 uses a font its resources do not name").arg(page));
                // After an unknown font the glyphs are passed over until the next Tf, rather than
                // decoded with the font before.
                font = f == fonts.end() ? nullptr : &f->second;
            } else if (font) {
                const auto g = font->find(m.captured(2).toUInt(nullptr, 16));
                // A code missing from the map shows as "?", so the gap is visible to a test
                // comparing the text.
                text += g == font->end() ? QStringLiteral("?") : g->second;
            }
        }
        return text;
    }

    void Check()
    {
        if (!bytes_.startsWith("%PDF-"))
            return Fail(QStringLiteral("no PDF header"));
        // The last "startxref" counts, as an appended update would bring its own.
        const qsizetype start = bytes_.lastIndexOf("startxref");
        if (start < 0 || !bytes_.trimmed().endsWith("%%EOF"))
            return Fail(QStringLiteral("no end"));
        const qsizetype xref = Latin(bytes_.mid(start + 9, 24)).trimmed().section(u'\n', 0, 0).toLongLong();
        const QStringList head = Latin(bytes_.mid(xref, 40)).split(u'\n');
        if (head.size() < 2 || head[0].trimmed() != QStringLiteral("xref"))
            return Fail(QStringLiteral("no cross-reference table at %1").arg(xref));
        // The line "0 12" means objects 0 to 11. One such section is read, and the trailer must
        // follow it directly.
        const int first = head[1].section(u' ', 0, 0).toInt();
        const int count = head[1].section(u' ', 1, 1).toInt();
        qsizetype at = bytes_.indexOf('\n', bytes_.indexOf('\n', xref) + 1) + 1;
        // Entries have a fixed width: ten digits of offset, a space, five of generation, a space,
        // the letter at index 17 and a two-byte line end. Stepping by 20 also leaves `at` at the
        // trailer.
        for (int n = first; n < first + count; ++n, at += 20) {
            const QString entry = Latin(bytes_.mid(at, 20));
            if (entry.size() != 20 || !entry.endsWith(u'\n'))
                return Fail(QStringLiteral("entry %1 is not 20 bytes").arg(n));
            // Free entries stay out of the map, so a reference to one is reported as missing.
            if (entry[17] != u'n')
                continue;
            const qsizetype offset = entry.left(10).toLongLong();
            const QByteArray object = QByteArray::number(n) + " 0 obj";
            // The number is compared too, so an offset one byte late on object 12 finds "2 0 obj"
            // and fails.
            if (bytes_.mid(offset, object.size()) != object)
                return Fail(QStringLiteral("object %1 is not at %2").arg(n).arg(offset));
            offsets_[n] = offset;
        }
        const QByteArray trailer = bytes_.mid(at, start - at);
        if (!trailer.trimmed().startsWith("trailer"))
            return Fail(QStringLiteral("no trailer after the table"));
        // The trailer's size is one more than the highest object number, 12 for objects 0 to 11.
        if (QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(Latin(trailer)).captured(1).toInt()
            != first + count)
            return Fail(QStringLiteral("the size is not the table's"));
        const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
        for (const auto& [n, offset] : offsets_) {
            // Stream data is left out of this text, so chance bytes in it cannot pass for a
            // reference.
            const QByteArray dict = Dictionary(n);
            for (auto it = ref.globalMatch(Latin(dict)); it.hasNext();) {
                const int to = it.next().captured(1).toInt();
                if (!offsets_.count(to))
                    Fail(QStringLiteral("object %1 refers to %2, which is not there").arg(n).arg(to));
            }
            Catalogs += dict.contains("/Type /Catalog");
            PageTrees += dict.contains("/Type /Pages");
        }
        const int root = Ref(trailer, QStringLiteral("/Root"));
        // A missing Info entry leaves this empty and is not a problem by itself; a missing Root
        // ends below as "no page tree".
        Info = Dictionary(Ref(trailer, QStringLiteral("/Info")));
        const int tree = Ref(Dictionary(root), QStringLiteral("/Pages"));
        const QByteArray treeDict = Dictionary(tree);
        if (!treeDict.contains("/Type /Pages"))
            return Fail(QStringLiteral("no page tree"));
        const QString kids
            = Latin(treeDict).section(QStringLiteral("/Kids"), 1).section(u'[', 1).section(u']', 0, 0);
        for (auto it = ref.globalMatch(kids); it.hasNext();) {
            const int page = it.next().captured(1).toInt();
            const QByteArray dict = Dictionary(page);
            // The line end tells "/Type /Page" from "/Type /Pages", so the type must close its
            // line. The kids have to be pages themselves; a nested tree node fails here.
            if (!dict.contains("/Type /Page\n") || Ref(dict, QStringLiteral("/Parent")) != tree)
                Fail(QStringLiteral("page %1 is not a page of the tree").arg(page));
            PageTexts.push_back(PageText(page));
        }
        const int pages = QRegularExpression(QStringLiteral("/Count\\s+(\\d+)"))
                              .match(Latin(treeDict))
                              .captured(1)
                              .toInt();
        // A kid that failed above was still added, so this compares the stated count with the
        // number of kids.
        if (pages != int(PageTexts.size()))
            Fail(QStringLiteral("the tree counts %1 pages and holds %2").arg(pages).arg(PageTexts.size()));
    }
};
