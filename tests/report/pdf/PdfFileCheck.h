/*
 * Parses a PDF held in memory and records the first inconsistency found, along with each page's
 * text and glyph positions. Read runs Check, which first turns the cross-reference table into
 * offsets_; Dictionary, Ref and StreamData look objects up through that map, so it has to be
 * filled before they can find anything. Check then scans the references, follows trailer to
 * catalog to page tree, and hands each listed page to ReadPage, which interprets the content
 * stream using the maps built by Unicode and Widths. Damage to the overall structure ends the
 * check at once, while a fault in a single object or page is noted and reading goes on.
 */
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>
#include <array>
#include <map>
#include <optional>
#include <vector>

// A PDF read back independently of the code that wrote it: the cross-reference table checked
// against the objects, every reference checked to exist, and each page's text decoded through
// the fonts its own resources name.
struct CheckedPdf {
    QString Problem; // empty when the file holds together
    std::vector<QString> PageTexts; // in page tree order, as a reader of the file extracts them
    // Each glyph a page shows, where it stands: its text and its origin in points from the page's
    // top left, as the page's content places it (the transforms, the text matrix, the moves and
    // the fonts' widths), in the order drawn; white space left out.
    struct Glyph {
        // May hold several characters, as one glyph can stand for a ligature, or "?" when the
        // font's map has no entry for its code.
        QString Text;
        double X = 0, Y = 0, Size = 0;
    };
    std::vector<std::vector<Glyph>> PageGlyphs;
    int FontPrograms = 0; // fonts embedded
    QByteArray Info; // the document information dictionary
    // Catalogs and PageTrees are only counted, and a second one does not set Problem, so a caller
    // that wants exactly one has to compare the number itself.
    int Catalogs = 0;
    int PageTrees = 0;

    // Always returns an object, even for bytes that are no PDF. After an early failure the page
    // lists are empty and the counts are 0, so look at Problem before trusting them.
    static CheckedPdf Read(const QByteArray& bytes)
    {
        CheckedPdf pdf;
        pdf.bytes_ = bytes;
        pdf.Check();
        return pdf;
    }

private:
    QByteArray bytes_;
    // Object number to the byte where its "N 0 obj" begins, for in-use entries only. Check adds an
    // object after seeing that header at the offset, so a number found here leads to a real object
    // start.
    std::map<int, qsizetype> offsets_;

    static QString Latin(const QByteArray& b) { return QString::fromLatin1(b); }

    // Keeps the first reason and drops later ones, since one fault tends to cause others further
    // on.
    void Fail(const QString& why)
    {
        if (Problem.isEmpty())
            Problem = why;
    }

    // The object's text up to its stream or its end.
    QByteArray Dictionary(int n) const
    {
        // An unknown number yields empty text rather than an error. Lookups can therefore be
        // chained: a missing link gives empty text, then reference 0, then empty text again, until
        // a caller tests the result.
        const auto at = offsets_.find(n);
        if (at == offsets_.end())
            return {};
        // Searching for both words matters because binary data follows "stream", and stopping
        // there keeps it out of the pattern matches. The returned text still begins with the "N 0
        // obj" header, which StreamData relies on when it reads a length kept in an object of its
        // own.
        const qsizetype end = bytes_.indexOf("endobj", at->second);
        const qsizetype stream = bytes_.indexOf("stream", at->second);
        const qsizetype stop = stream >= 0 && stream < end ? stream : end;
        return bytes_.mid(at->second, stop - at->second);
    }

    // The number in the first "key N 0 R", or 0 when there is none; "/Parent 3 0 R" gives 3.
    // Object 0 heads the free list in a PDF, so 0 can serve as "not found". The white space
    // required after the key keeps "/Length" from matching "/Length1".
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
        // Dictionary stopped right before the word "stream", so its size plus the six letters
        // lands on the line end that follows. That is either CR LF or a single byte, and being one
        // byte off would spoil the compressed data.
        qsizetype start = at->second + dict.size() + 6; // "stream"
        if (bytes_.mid(start, 2) == "\r\n")
            start += 2;
        else
            ++start;
        // The length is either a reference or a plain number. A referenced object reads like "7 0
        // obj 123", so the text after "obj" is the value, 123. The plain form is tried only when
        // no reference matched, as its pattern would otherwise take the object number for the
        // length.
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
            // qUncompress expects a four-byte big-endian size ahead of the zlib data, which a PDF
            // stream does not carry, so an estimate is put there: 200 compressed bytes announce
            // 200 * 50 + 1024 = 11024. Corrupt data comes back empty, which ReadPage reports for a
            // page's content.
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
        // Four hex digits make one UTF-16 unit, so "00660069" becomes "fi" and a character outside
        // the basic plane takes eight digits as a surrogate pair.
        auto text = [](const QString& hex) {
            QString s;
            for (int i = 0; i + 4 <= hex.size(); i += 4)
                s += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
            return s;
        };
        const QRegularExpression range(
            QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[([^\\]]*)\\]|<([0-9A-Fa-f]+)>)"));
        // Joins the bodies of all blocks between the two words, because a map may be split into
        // several. The added line break keeps the last entry of one block apart from the first of
        // the next.
        auto blocks = [&](const QString& begin, const QString& end) {
            QString all;
            for (qsizetype at = cmap.indexOf(begin); at >= 0; at = cmap.indexOf(begin, at + 1)) {
                const qsizetype stop = cmap.indexOf(end, at);
                all += cmap.mid(at + begin.size(), stop < 0 ? -1 : stop - at - begin.size()) + u'\n';
            }
            return all;
        };
        const QString ranges = blocks(QStringLiteral("beginbfrange"), QStringLiteral("endbfrange"));
        for (auto it = range.globalMatch(ranges); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const uint from = m.captured(1).toUInt(nullptr, 16);
            const uint to = m.captured(2).toUInt(nullptr, 16);
            // A bracketed list gives each code its own text: <0001> <0002> [<0041> <00660069>]
            // maps 1 to "A" and 2 to "fi". The size test in the loop leaves codes beyond a short
            // list unmapped.
            if (!m.captured(4).isNull() || m.captured(3).startsWith(u'[')) {
                const QStringList each
                    = m.captured(4).split(QRegularExpression(QStringLiteral("[<>\\s]+")), Qt::SkipEmptyParts);
                for (uint c = from; c <= to && qsizetype(c - from) < each.size(); ++c)
                    map[c] = text(each[qsizetype(c - from)]);
            } else {
                // A single start value counts up in its last UTF-16 unit: <0001> <0003> <0041>
                // maps 1, 2 and 3 to "A", "B" and "C". An empty start maps nothing, which also
                // keeps back() off an empty string.
                const QString first = text(m.captured(5));
                for (uint c = from; c <= to && !first.isEmpty(); ++c)
                    map[c] = first.left(first.size() - 1) + QChar(first.back().unicode() + (c - from));
            }
        }
        // Run over the bfchar blocks alone, since this pattern would take the first two values of
        // a range entry for a code and its text. Coming after the ranges, these entries win where
        // both name a code.
        const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
        const QString chars = blocks(QStringLiteral("beginbfchar"), QStringLiteral("endbfchar"));
        for (auto it = single.globalMatch(chars); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            map[m.captured(1).toUInt(nullptr, 16)] = text(m.captured(2));
        }
        return map;
    }

    // Glyph widths of a font (thousandths of its size), from its descendant's /W array.
    std::map<uint, double> Widths(int font) const
    {
        std::map<uint, double> widths;
        const QByteArray dict = Dictionary(font);
        const QRegularExpressionMatch kid
            = QRegularExpression(QStringLiteral("/DescendantFonts\\s*\\[\\s*(\\d+) 0 R")).match(Latin(dict));
        const QString cid = Latin(Dictionary(kid.hasMatch() ? kid.captured(1).toInt() : 0));
        const qsizetype at = cid.indexOf(QStringLiteral("/W"));
        if (at < 0)
            return widths;
        // "/W [ first [w w ...] first last w ... ]"
        const QString list = cid.mid(at + 2);
        // Splits the array into numbers and brackets, brackets being tokens even when no space
        // surrounds them. Depth returns to 0 at the bracket closing the outer array, so the rest
        // of the dictionary is not read as widths.
        QStringList tokens;
        int depth = 0;
        QString word;
        for (const QChar c : list) {
            if (c == u'[' || c == u']') {
                if (!word.isEmpty())
                    tokens << word;
                word.clear();
                tokens << QString(c);
                depth += c == u'[' ? 1 : -1;
                if (depth == 0)
                    break;
            } else if (c.isSpace()) {
                if (!word.isEmpty())
                    tokens << word;
                word.clear();
            } else {
                word += c;
            }
        }
        // Token 0 is the outer "[", hence the start at 1. "[ 0 [ 600 300 ] 5 7 250 ]" gives code 0
        // the width 600, code 1 the width 300, and codes 5 to 7 the width 250. The bounds tests
        // end the loop at the closing bracket or at an incomplete group.
        for (qsizetype i = 1; i + 1 < tokens.size();) {
            const uint first = tokens[i].toUInt();
            if (tokens[i + 1] == QStringLiteral("[")) {
                uint g = first;
                for (i += 2; i < tokens.size() && tokens[i] != QStringLiteral("]"); ++i)
                    widths[g++] = tokens[i].toDouble();
                ++i;
            } else if (i + 2 < tokens.size()) {
                for (uint g = first; g <= tokens[i + 1].toUInt(); ++g)
                    widths[g] = tokens[i + 2].toDouble();
                i += 3;
            } else {
                break;
            }
        }
        return widths;
    }

    // The page's text and where each glyph stands, read by following its content's operators.
    void ReadPage(int page)
    {
        const QByteArray dict = Dictionary(page);
        const QByteArray resources = Dictionary(Ref(dict, QStringLiteral("/Resources")));
        struct FontUse {
            std::map<uint, QString> Unicode;
            std::map<uint, double> Widths;
        };
        // Filled completely before the content is read, and ReadPage later keeps a pointer to an
        // entry as the current font. The map must outlive that pointer and keep its entries.
        std::map<QString, FontUse> fonts;
        const QString fontList = Latin(resources).section(QStringLiteral("/Font"), 1).section(u'>', 0, 0);
        const QRegularExpression named(QStringLiteral("/(\\w+)\\s+(\\d+) 0 R"));
        for (auto it = named.globalMatch(fontList); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int font = m.captured(2).toInt();
            fonts[m.captured(1)] = FontUse { Unicode(font), Widths(font) };
        }
        const double height
            = QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*\\S+\\s+\\S+\\s+\\S+\\s+(\\S+)"))
                  .match(Latin(dict))
                  .captured(1)
                  .toDouble();
        const QString content = Latin(StreamData(Ref(dict, QStringLiteral("/Contents"))));
        if (content.isEmpty())
            Fail(QStringLiteral("page %1 has no content").arg(page));
        QString text;
        std::vector<Glyph> glyphs;
        // Affine matrices as [a b c d e f]; a point (x, y) goes to (a x + c y + e, b x + d y + f).
        using Matrix = std::array<double, 6>;
        // Applies m first and n second. Order matters: a move by 10 followed by a scale of 2 ends
        // at 20, whereas the scale followed by the move ends at 10.
        const auto times = [](const Matrix& m, const Matrix& n) {
            return Matrix { m[0] * n[0] + m[1] * n[2], m[0] * n[1] + m[1] * n[3], m[2] * n[0] + m[3] * n[2],
                m[2] * n[1] + m[3] * n[3], m[4] * n[0] + m[5] * n[2] + n[4],
                m[4] * n[1] + m[5] * n[3] + n[5] };
        };
        Matrix ctm { 1, 0, 0, 1, 0, 0 };
        std::vector<Matrix> saved;
        // tm advances with each glyph shown, while line stays where the current line began,
        // because Td measures from the line's start and not from the last glyph.
        Matrix tm = ctm;
        Matrix line = ctm;
        const FontUse* font = nullptr;
        double size = 0;
        QStringList operands;
        // Counts back from the operator: number(1) is the operand just before it, number(2) the
        // one before that. A missing or unreadable operand reads as 0.
        auto number = [&](qsizetype back) { return operands.value(operands.size() - back).toDouble(); };
        // Marked content that says what its glyphs stand for (/ActualText): its words take their
        // place in the page's text.
        std::vector<std::optional<QString>> said;
        // Looks through all open sections, not just the innermost, since glyphs nested deeper are
        // still covered by the outer section's words.
        auto saying = [&] {
            for (const std::optional<QString>& s : said)
                if (s)
                    return true;
            return false;
        };
        auto utf16 = [](const QString& hex) {
            QString s;
            for (int i = 0; i + 4 <= hex.size(); i += 4)
                s += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
            // The leading byte order mark is not part of the words: "FEFF0041" gives "A".
            return s.startsWith(QChar(0xFEFF)) ? s.mid(1) : s;
        };
        // Reads two-byte glyph codes, four hex digits each, and moves tm past each glyph. Tj and
        // TJ both come through here, so consecutive calls continue along the same line.
        auto show = [&](const QString& hex) {
            for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
                const uint code = hex.mid(i, 4).toUInt(nullptr, 16);
                QString shown = QStringLiteral("?");
                if (font) {
                    const auto g = font->Unicode.find(code);
                    if (g != font->Unicode.end())
                        shown = g->second;
                }
                // Only the page text gives way to replacement words. The glyph itself is still
                // recorded with its own text and place, so PageTexts and PageGlyphs can differ on
                // such a page.
                if (!saying())
                    text += shown;
                const Matrix at = times(tm, ctm);
                if (!shown.trimmed().isEmpty())
                    glyphs.push_back(Glyph { shown, at[4], height - at[5], size });
                // Widths are thousandths of the font size, so 600 at size 10 moves the pen 6
                // units. The move is multiplied in ahead of tm to happen in text space, and after
                // the glyph is stored, so the stored point is the glyph's origin.
                const double w = font && font->Widths.count(code) ? font->Widths.at(code) : 0;
                tm = times(Matrix { 1, 0, 0, 1, w / 1000 * size, 0 }, tm);
            }
        };
        // The marks "<<" and ">>" match no alternative and drop out, so a property list is
        // flattened into the operands: "/Span << /ActualText <FEFF0041> >> BDC" leaves /Span,
        // /ActualText and <FEFF0041>. That is why the words can be looked for right after their
        // key.
        const QRegularExpression token(
            QStringLiteral("<([0-9A-Fa-f]*)>|\\[|\\]|/[^\\s/\\[\\]<>()]+|[^\\s/\\[\\]<>()]+"));
        bool inArray = false;
        for (auto it = token.globalMatch(content); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString t = m.captured(0);
            if (t == QStringLiteral("[")) {
                inArray = true;
                operands << t;
            } else if (t == QStringLiteral("]")) {
                inArray = false;
                // Operands pile up until a word that is none of these kinds arrives; that word is
                // the operator. Inside an array nothing counts as an operator.
                operands << t;
            } else if (inArray || t.startsWith(u'<') || t.startsWith(u'/') || t.front().isDigit()
                || t.front() == u'-' || t.front() == u'.') {
                operands << t;
            } else {
                if (t == QStringLiteral("BDC") || t == QStringLiteral("BMC")) {
                    const qsizetype key = operands.indexOf(QStringLiteral("/ActualText"));
                    if (key >= 0 && key + 1 < operands.size() && operands[key + 1].startsWith(u'<'))
                        said.push_back(utf16(operands[key + 1].mid(1).chopped(1)));
                    else
                        said.push_back(std::nullopt);
                } else if (t == QStringLiteral("EMC")) {
                    if (said.empty()) {
                        Fail(QStringLiteral("page %1 ends marked content it did not begin").arg(page));
                    } else {
                        // Words are added when their section closes, and only if no section around
                        // it has words too. With nested replacements the outermost one stands for
                        // the whole, and nothing is said twice.
                        const std::optional<QString> words = said.back();
                        said.pop_back();
                        if (words && !saying())
                            text += *words;
                    }
                } else if (t == QStringLiteral("q"))
                    saved.push_back(ctm);
                else if (t == QStringLiteral("Q") && !saved.empty()) {
                    ctm = saved.back();
                    saved.pop_back();
                } else if (t == QStringLiteral("cm"))
                    ctm = times(
                        Matrix { number(6), number(5), number(4), number(3), number(2), number(1) }, ctm);
                else if (t == QStringLiteral("BT"))
                    tm = line = Matrix { 1, 0, 0, 1, 0, 0 };
                else if (t == QStringLiteral("Tf")) {
                    // For "/F1 12 Tf" the name is the second operand from the end, and mid(1)
                    // drops its slash to match the keys of fonts. An unknown name clears the font,
                    // so what follows shows as "?" with no advance instead of borrowing the
                    // previous font's map.
                    const auto f = fonts.find(operands.value(operands.size() - 2).mid(1));
                    if (f == fonts.end())
                        Fail(QStringLiteral("page %1 uses a font its resources do not name").arg(page));
                    font = f == fonts.end() ? nullptr : &f->second;
                    size = number(1);
                } else if (t == QStringLiteral("Tm"))
                    tm = line = Matrix { number(6), number(5), number(4), number(3), number(2), number(1) };
                else if (t == QStringLiteral("Td"))
                    tm = line = times(Matrix { 1, 0, 0, 1, number(2), number(1) }, line);
                else if (t == QStringLiteral("Tj"))
                    show(operands.value(operands.size() - 1).mid(1).chopped(1));
                else if (t == QStringLiteral("TJ")) {
                    // Without an opening bracket lastIndexOf gives -1, i starts at 0, and the i >=
                    // 1 test skips the loop. Numbers between strings are subtracted, in
                    // thousandths of the size: 120 at size 10 pulls the next glyph back by 1.2.
                    const qsizetype open = operands.lastIndexOf(QStringLiteral("["));
                    for (qsizetype i = open + 1; i >= 1 && i < operands.size(); ++i) {
                        const QString& o = operands[i];
                        if (o.startsWith(u'<'))
                            show(o.mid(1).chopped(1));
                        else if (o != QStringLiteral("]"))
                            tm = times(Matrix { 1, 0, 0, 1, -o.toDouble() / 1000 * size, 0 }, tm);
                    }
                }
                // Cleared after unknown operators as well, so their operands cannot leak into the
                // next one.
                operands.clear();
            }
        }
        if (!said.empty())
            Fail(QStringLiteral("page %1 leaves marked content open").arg(page));
        // Added even when the page had a problem, which keeps both lists in step with each other
        // and lets Check compare their length with the tree's count.
        PageTexts.push_back(text);
        PageGlyphs.push_back(glyphs);
    }

    void Check()
    {
        if (!bytes_.startsWith("%PDF-"))
            return Fail(QStringLiteral("no PDF header"));
        // The last "startxref" is the one that counts; the nine characters skipped below are the
        // word itself.
        const qsizetype start = bytes_.lastIndexOf("startxref");
        if (start < 0 || !bytes_.trimmed().endsWith("%%EOF"))
            return Fail(QStringLiteral("no end"));
        const qsizetype xref = Latin(bytes_.mid(start + 9, 24)).trimmed().section(u'\n', 0, 0).toLongLong();
        const QStringList head = Latin(bytes_.mid(xref, 40)).split(u'\n');
        if (head.size() < 2 || head[0].trimmed() != QStringLiteral("xref"))
            return Fail(QStringLiteral("no cross-reference table at %1").arg(xref));
        const int first = head[1].section(u' ', 0, 0).toInt();
        const int count = head[1].section(u' ', 1, 1).toInt();
        // Steps over two line ends, those of "xref" and of the "first count" line, to reach the
        // first entry. Entries have a fixed size of 20 bytes, so the loop can advance without
        // searching.
        qsizetype at = bytes_.indexOf('\n', bytes_.indexOf('\n', xref) + 1) + 1;
        for (int n = first; n < first + count; ++n, at += 20) {
            const QString entry = Latin(bytes_.mid(at, 20));
            if (entry.size() != 20 || !entry.endsWith(u'\n'))
                return Fail(QStringLiteral("entry %1 is not 20 bytes").arg(n));
            // An entry is ten digits of offset, a space, five of generation, a space, then the
            // kind at index 17: "n" for in use. Other entries stay out of offsets_, so a reference
            // to a freed object is later reported as missing.
            if (entry[17] != u'n')
                continue;
            const qsizetype offset = entry.left(10).toLongLong();
            const QByteArray object = QByteArray::number(n) + " 0 obj";
            if (bytes_.mid(offset, object.size()) != object)
                return Fail(QStringLiteral("object %1 is not at %2").arg(n).arg(offset));
            offsets_[n] = offset;
        }
        // After the loop, at stands just past the last entry. Requiring the trailer there means a
        // wrong entry count, or a second section in the table, is refused.
        const QByteArray trailer = bytes_.mid(at, start - at);
        if (!trailer.trimmed().startsWith("trailer"))
            return Fail(QStringLiteral("no trailer after the table"));
        if (QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(Latin(trailer)).captured(1).toInt()
            != first + count)
            return Fail(QStringLiteral("the size is not the table's"));
        const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
        for (const auto& [n, offset] : offsets_) {
            // Scans only the text ahead of any stream, as binary data could contain bytes that
            // look like a reference.
            const QByteArray dict = Dictionary(n);
            for (auto it = ref.globalMatch(Latin(dict)); it.hasNext();) {
                const int to = it.next().captured(1).toInt();
                if (!offsets_.count(to))
                    Fail(QStringLiteral("object %1 refers to %2, which is not there").arg(n).arg(to));
            }
            Catalogs += dict.contains("/Type /Catalog");
            FontPrograms += dict.contains("/FontFile2");
            PageTrees += dict.contains("/Type /Pages");
        }
        // A missing /Root or /Pages needs no test of its own: it becomes 0, then an empty
        // dictionary, and ends as "no page tree".
        const int root = Ref(trailer, QStringLiteral("/Root"));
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
            // The line break after "/Type /Page" tells a page from "/Type /Pages". Together with
            // the parent test this accepts only a flat tree, with the pages directly under the
            // root node.
            if (!dict.contains("/Type /Page\n") || Ref(dict, QStringLiteral("/Parent")) != tree)
                Fail(QStringLiteral("page %1 is not a page of the tree").arg(page));
            ReadPage(page);
        }
        const int pages = QRegularExpression(QStringLiteral("/Count\\s+(\\d+)"))
                              .match(Latin(treeDict))
                              .captured(1)
                              .toInt();
        // Compares the declared count with the entries actually listed in /Kids, each of which
        // made ReadPage add one text.
        if (pages != int(PageTexts.size()))
            Fail(QStringLiteral("the tree counts %1 pages and holds %2").arg(pages).arg(PageTexts.size()));
    }
};
