/*
 * Joins whole PDF files into one by giving their objects new numbers and copying the bytes with
 * only references and the page tree rewritten. Each part is first read through its cross-reference
 * table into object spans and page numbers, which point into the caller's bytes, so those must
 * stay unchanged until the join ends. All new numbers are settled before anything is written,
 * because an object may refer to one that comes later. Writing then records where each object
 * lands, and the new cross-reference table is built from those places.
 */
#include "report/pdf/PdfJoin.h"

#include <QIODevice>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

bool PdfJoinSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// These end a word or name without white space, so "/Kids[4 0 R]" gives the name "/Kids", an
// opening bracket and then three words.
bool PdfJoinDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}'
        || c == '/' || c == '%';
}

// A view into the lexed bytes, copying nothing; Begin and Finish let a caller copy the source text
// around a token unchanged. A name's text includes its slash. Open and Close stand for arrays and
// dictionaries alike, so depth counts both.
struct PdfJoinToken {
    enum class Kind { End, Word, Name, String, Open, Close, Bad };
    Kind Type = Kind::End;
    const char* Begin = nullptr;
    const char* Finish = nullptr;

    std::string_view Text() const { return { Begin, size_t(Finish - Begin) }; }
    bool Is(std::string_view word) const { return Type == Kind::Word && Text() == word; }
    bool IsName(std::string_view name) const { return Type == Kind::Name && Text() == name; }
    // A whole number as object numbers and offsets are written.
    std::optional<long long> Whole() const
    {
        // At most 15 digits, so neither the value nor the sum of two such values can overflow.
        // Leading zeros are accepted, as in "0000000017" for 17; a sign or a decimal point gives
        // nothing.
        if (Type != Kind::Word || Begin == Finish || Finish - Begin > 15)
            return std::nullopt;
        long long v = 0;
        for (const char* p = Begin; p < Finish; ++p) {
            if (*p < '0' || *p > '9')
                return std::nullopt;
            v = v * 10 + (*p - '0');
        }
        return v;
    }
};

// PDF syntax token by token: words (numbers and keywords), names, strings and the brackets of
// arrays and dictionaries; comments and white space are passed over.
class PdfJoinLexer {
public:
    PdfJoinLexer(const char* at, const char* end)
        : at_(at)
        , end_(end)
    {
    }

    PdfJoinToken Next()
    {
        // Loops because a comment may be followed by more white space and further comments.
        for (;;) {
            while (at_ < end_ && PdfJoinSpace(*at_))
                ++at_;
            if (at_ < end_ && *at_ == '%') {
                while (at_ < end_ && *at_ != '\n' && *at_ != '\r')
                    ++at_;
                continue;
            }
            break;
        }
        PdfJoinToken t;
        t.Begin = at_;
        if (at_ >= end_) {
            t.Finish = at_;
            return t;
        }
        const char c = *at_;
        // Tells "<<" and ">>", the dictionary brackets, from the single "<" that starts a
        // hexadecimal string.
        const bool twice = at_ + 1 < end_ && at_[1] == c;
        if (c == '(') {
            // Parentheses may nest within a string: "(a(b)c)" takes the depth through 1, 2, 1 and
            // 0, and ends there. A backslash passes over the next character, so an escaped
            // parenthesis is not counted. A string still open at the end of the range stays Bad.
            int depth = 0;
            t.Type = PdfJoinToken::Kind::Bad;
            while (at_ < end_) {
                const char d = *at_++;
                if (d == '\\')
                    ++at_;
                else if (d == '(')
                    ++depth;
                else if (d == ')' && --depth == 0) {
                    t.Type = PdfJoinToken::Kind::String;
                    break;
                }
            }
        } else if ((c == '<' || c == '>') && twice) {
            at_ += 2;
            t.Type = c == '<' ? PdfJoinToken::Kind::Open : PdfJoinToken::Kind::Close;
        } else if (c == '<') {
            // The string takes its own ">", so in "<41>>>" the remaining two close the dictionary.
            while (at_ < end_ && *at_ != '>')
                ++at_;
            t.Type = at_ < end_ ? PdfJoinToken::Kind::String : PdfJoinToken::Kind::Bad;
            ++at_;
        } else if (c == '[' || c == '{') {
            ++at_;
            t.Type = PdfJoinToken::Kind::Open;
        } else if (c == ']' || c == '}') {
            ++at_;
            t.Type = PdfJoinToken::Kind::Close;
        } else if (c == ')' || c == '>') {
            ++at_;
            t.Type = PdfJoinToken::Kind::Bad;
        } else {
            // The first character is taken unseen, as a name's slash is itself a delimiter and
            // would otherwise stop the loop at once.
            ++at_;
            while (at_ < end_ && !PdfJoinSpace(*at_) && !PdfJoinDelimiter(*at_))
                ++at_;
            t.Type = c == '/' ? PdfJoinToken::Kind::Name : PdfJoinToken::Kind::Word;
        }
        // A backslash as the last byte, or a "<" never closed, has moved the place beyond the end;
        // it is brought back before anyone reads from it.
        at_ = std::min(at_, end_);
        t.Finish = at_;
        return t;
    }

    // The object number of an "N G R" reference starting with `first`, the lexer then past it.
    std::optional<long long> Reference(const PdfJoinToken& first, const char** finish = nullptr)
    {
        const std::optional<long long> n = first.Whole();
        if (!n)
            return std::nullopt;
        // Looks ahead on a copy, so that when no reference follows this lexer has not moved. In
        // "[0 0 595 842]" each number is tried in turn and none is swallowed.
        PdfJoinLexer ahead = *this;
        const PdfJoinToken generation = ahead.Next();
        const PdfJoinToken r = ahead.Next();
        if (!generation.Whole() || !r.Is("R"))
            return std::nullopt;
        *this = ahead;
        if (finish)
            *finish = r.Finish;
        return n;
    }

private:
    const char* at_;
    const char* end_;
};

// One file as Qt's writer leaves it: its objects by number and where they stand.
struct PdfJoinPart {
    // Runs from the object's number to the start of the next object in the file, or to the xref
    // table for the last one. An object number not in use keeps a null Body, which is what Has()
    // tests.
    struct Span {
        qsizetype Begin = -1, End = -1;
        const char* Body = nullptr; // just past "N G obj"
    };
    const QByteArray* Bytes = nullptr;
    // The offset of the earliest object; the bytes before it are the file's header.
    qsizetype FirstObject = 0;
    std::vector<Span> Objects;
    std::vector<int> Order; // object numbers in the order they stand in the file
    int Catalog = 0;
    int Info = 0;
    int Tree = 0;
    std::vector<int> Kids;

    const char* Data() const { return Bytes->constData(); }
    const char* EndOf(int n) const { return Data() + Objects[size_t(n)].End; }
    bool Has(long long n) const { return n > 0 && n < qsizetype(Objects.size()) && Objects[size_t(n)].Body; }
};

// The reference a key of a dictionary's first level holds (0 when none).
int PdfJoinKeyReference(PdfJoinLexer lexer, std::string_view key)
{
    // The lexer came by value, so the caller can look up several keys from the same place. A key
    // counts only at depth 1: one within a nested dictionary or array is passed over, and the
    // search ends when the outer dictionary closes.
    int depth = 0;
    for (PdfJoinToken t = lexer.Next(); t.Type != PdfJoinToken::Kind::End; t = lexer.Next()) {
        if (t.Type == PdfJoinToken::Kind::Open)
            ++depth;
        else if (t.Type == PdfJoinToken::Kind::Close && --depth <= 0)
            return 0;
        else if (t.Type == PdfJoinToken::Kind::Bad || t.Is("stream"))
            return 0;
        else if (depth == 1 && t.IsName(key)) {
            const std::optional<long long> r = lexer.Reference(lexer.Next());
            return r && *r < (1LL << 30) ? int(*r) : 0;
        }
    }
    return 0;
}

// Fills `part` from the file's own tables, working from the end: startxref, xref table, trailer,
// catalog, page tree. False for anything that does not fit, and `part` is then only partly filled.
bool PdfJoinRead(const QByteArray& bytes, PdfJoinPart& part)
{
    part.Bytes = &bytes;
    const char* data = bytes.constData();
    const char* end = data + bytes.size();
    // The last one counts, since the same word may stand earlier in the file's data.
    const qsizetype start = bytes.lastIndexOf("startxref");
    if (start < 0)
        return false;
    PdfJoinLexer tail(data + start + 9, end);
    const std::optional<long long> xrefAt = tail.Next().Whole();
    if (!xrefAt || *xrefAt >= start)
        return false;
    PdfJoinLexer xref(data + *xrefAt, data + start);
    if (!xref.Next().Is("xref"))
        return false;
    std::vector<std::pair<qsizetype, int>> used; // offset, number
    PdfJoinToken t = xref.Next();
    while (!t.Is("trailer")) {
        const std::optional<long long> first = t.Whole();
        const std::optional<long long> count = xref.Next().Whole();
        // Bounds the object numbers, and with them the size of the Objects table, which is indexed
        // by number.
        if (!first || !count || *first + *count > (1LL << 24))
            return false;
        for (long long n = *first; n < *first + *count; ++n) {
            const std::optional<long long> offset = xref.Next().Whole();
            const std::optional<long long> generation = xref.Next().Whole();
            const PdfJoinToken kind = xref.Next();
            if (!offset || !generation)
                return false;
            if (kind.Is("n")) {
                // Only generation 0 is taken, because copied objects and references are written
                // with a 0 there.
                if (*generation != 0 || *offset >= *xrefAt)
                    return false;
                used.emplace_back(qsizetype(*offset), int(n));
            } else if (!kind.Is("f"))
                return false;
        }
        t = xref.Next();
    }
    part.Catalog = PdfJoinKeyReference(xref, "/Root");
    part.Info = PdfJoinKeyReference(xref, "/Info");
    if (used.empty())
        return false;
    // By offset, not number: each object's end is known only from where its neighbour starts. With
    // offsets 15, 90 and 200 the first object spans 15 to 90.
    std::sort(used.begin(), used.end());
    int highest = 0;
    for (const auto& u : used)
        highest = std::max(highest, u.second);
    part.Objects.assign(size_t(highest) + 1, {});
    part.FirstObject = used.front().first;
    for (size_t i = 0; i < used.size(); ++i) {
        const auto [offset, n] = used[i];
        PdfJoinPart::Span& s = part.Objects[size_t(n)];
        // The same number listed twice would leave two spans for one object.
        if (s.Body)
            return false;
        s.Begin = offset;
        s.End = i + 1 < used.size() ? used[i + 1].first : qsizetype(*xrefAt);
        PdfJoinLexer head(data + s.Begin, data + s.End);
        const PdfJoinToken number = head.Next();
        const PdfJoinToken generation = head.Next();
        const PdfJoinToken obj = head.Next();
        // The table's offset must point exactly at "N 0 obj" with the number it is listed under;
        // white space before it fails too.
        if (number.Begin != data + s.Begin || number.Whole() != n || generation.Whole() != 0
            || !obj.Is("obj"))
            return false;
        s.Body = obj.Finish;
        part.Order.push_back(n);
    }
    // The document information may be absent (0), the catalog may not.
    if (!part.Has(part.Catalog) || (part.Info && !part.Has(part.Info)))
        return false;
    part.Tree = PdfJoinKeyReference(
        PdfJoinLexer(part.Objects[size_t(part.Catalog)].Body, part.EndOf(part.Catalog)), "/Pages");
    if (!part.Has(part.Tree) || part.Tree == part.Catalog || part.Tree == part.Info)
        return false;
    // The page tree as Qt writes it: every page a kid of the one root.
    PdfJoinLexer tree(part.Objects[size_t(part.Tree)].Body, part.EndOf(part.Tree));
    int depth = 0;
    for (PdfJoinToken k = tree.Next(); k.Type != PdfJoinToken::Kind::End; k = tree.Next()) {
        if (k.Type == PdfJoinToken::Kind::Open)
            ++depth;
        else if (k.Type == PdfJoinToken::Kind::Close)
            --depth;
        if (depth != 1 || !k.IsName("/Kids"))
            continue;
        if (tree.Next().Type != PdfJoinToken::Kind::Open)
            return false;
        for (PdfJoinToken kid = tree.Next(); kid.Type != PdfJoinToken::Kind::Close; kid = tree.Next()) {
            // A token that is no reference fails here, the end of the object included, so an array
            // never closed cannot keep the loop going.
            const std::optional<long long> r = tree.Reference(kid);
            if (!r || !part.Has(*r))
                return false;
            part.Kids.push_back(int(*r));
        }
        return true;
    }
    return false;
}

// Writes and counts the bytes written.
class PdfJoinWriter {
public:
    explicit PdfJoinWriter(QIODevice& out)
        : out_(out)
    {
    }
    bool Put(const char* data, qsizetype size)
    {
        if (size <= 0)
            return true;
        // A short write counts as failure and the place does not advance.
        if (out_.write(data, size) != size)
            return false;
        at_ += size;
        return true;
    }
    bool Put(const QByteArray& bytes) { return Put(bytes.constData(), bytes.size()); }
    qint64 At() const { return at_; }

private:
    QIODevice& out_;
    // Counted from the first byte put, not asked of the device, so the xref offsets are right only
    // when the output starts out empty.
    qint64 at_ = 0;
};

// One object with its references renumbered; for the joined page tree, its kids and count are
// those of every part.
bool PdfJoinCopy(const PdfJoinPart& part, int n, const std::vector<int>& numbers, PdfJoinWriter& out,
    const QByteArray* kids, qsizetype count)
{
    // Copies by stretches: `copied` marks the first source byte not yet taken, and each change
    // appends what lies before it, then the new text, and moves the mark past the old text.
    // Everything between changes keeps its original spelling.
    const PdfJoinPart::Span& s = part.Objects[size_t(n)];
    const char* end = part.Data() + s.End;
    QByteArray head = QByteArray::number(numbers[size_t(n)]) + " 0 obj";
    const char* copied = s.Body;
    PdfJoinLexer lexer(s.Body, end);
    int depth = 0;
    for (PdfJoinToken t = lexer.Next(); t.Type != PdfJoinToken::Kind::End; t = lexer.Next()) {
        if (t.Type == PdfJoinToken::Kind::Bad)
            return false;
        // What follows is stream data and the object's end, copied as they are.
        if (t.Is("stream") || t.Is("endobj"))
            break;
        if (t.Type == PdfJoinToken::Kind::Open)
            ++depth;
        else if (t.Type == PdfJoinToken::Kind::Close)
            --depth;
        else if (kids && depth == 1 && t.IsName("/Kids")) {
            if (lexer.Next().Type != PdfJoinToken::Kind::Open)
                return false;
            // The old kids are dropped whole; the new list already carries numbers of the joined
            // file and must not be renumbered again.
            PdfJoinToken close = lexer.Next();
            while (close.Type != PdfJoinToken::Kind::Close && close.Type != PdfJoinToken::Kind::End)
                close = lexer.Next();
            head.append(copied, t.Finish - copied).append(" \n[\n").append(*kids).append(']');
            copied = close.Finish;
        } else if (kids && depth == 1 && t.IsName("/Count")) {
            const PdfJoinToken value = lexer.Next();
            if (!value.Whole())
                return false;
            head.append(copied, value.Begin - copied).append(QByteArray::number(count));
            copied = value.Finish;
        } else if (t.Type == PdfJoinToken::Kind::Word) {
            const char* finish = nullptr;
            const std::optional<long long> r = lexer.Reference(t, &finish);
            // A plain number or keyword stays in the stretch still to be copied.
            if (!r)
                continue;
            // A number of 0 marks an object left out of the joined file. A reference to it, say
            // from a later part's page to its own catalog, fails the join rather than pointing
            // nowhere.
            if (!part.Has(*r) || !numbers[size_t(*r)])
                return false;
            // With object 7 renumbered to 21, "/Parent 7 0 R" becomes "/Parent 21 0 R".
            head.append(copied, t.Begin - copied)
                .append(QByteArray::number(numbers[size_t(*r)]))
                .append(" 0 R");
            copied = finish;
        }
    }
    // The rest goes straight from the part's bytes to the output, so large stream data is not
    // gathered in `head` first.
    return out.Put(head) && out.Put(copied, end - copied);
}

} // namespace

namespace PdfJoin {

bool Join(const std::vector<QByteArray>& parts, QIODevice& out)
{
    if (parts.empty())
        return false;
    // All parts are read before the first write, so a part that cannot be read leaves `out`
    // untouched. A failure later on leaves what was already written there.
    std::vector<PdfJoinPart> read(parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
        if (!PdfJoinRead(parts[i], read[i]))
            return false;
    // New numbers in the order the objects are written; the first part's page tree becomes the
    // one tree (every part's pages name it as their parent), the other parts' catalogs and
    // document information are left out.
    std::vector<std::vector<int>> numbers(read.size());
    int next = 0;
    int tree = 0;
    qsizetype count = 0;
    for (size_t i = 0; i < read.size(); ++i) {
        const PdfJoinPart& part = read[i];
        numbers[i].assign(part.Objects.size(), 0);
        for (int n : part.Order) {
            // The first tree met takes the next number and later ones share it. With five objects
            // in the first part, they get 1 to 5; a second part of five, less its catalog,
            // information and tree, adds only 6 and 7.
            if (n == part.Tree)
                numbers[i][size_t(n)] = tree ? tree : (tree = ++next);
            else if (i == 0 || (n != part.Catalog && n != part.Info))
                numbers[i][size_t(n)] = ++next;
        }
        // Three pages and two give a count of 5 in the joined tree.
        count += qsizetype(part.Kids.size());
    }
    QByteArray kids;
    for (size_t i = 0; i < read.size(); ++i)
        for (int kid : read[i].Kids)
            kids.append(QByteArray::number(numbers[i][size_t(kid)])).append(" 0 R\n");

    PdfJoinWriter writer(out);
    std::vector<qint64> offsets(size_t(next) + 1, 0);
    // The header comes from the first part alone.
    if (!writer.Put(parts[0].constData(), read[0].FirstObject))
        return false;
    for (size_t i = 0; i < read.size(); ++i) {
        const PdfJoinPart& part = read[i];
        for (int n : part.Order) {
            const int number = numbers[i][size_t(n)];
            // Skips objects left out and the later parts' trees, whose number already belongs to
            // the first part's tree.
            if (!number || (n == part.Tree && i > 0))
                continue;
            offsets[size_t(number)] = writer.At();
            if (!PdfJoinCopy(part, n, numbers[i], writer, n == part.Tree ? &kids : nullptr, count))
                return false;
        }
    }
    const qint64 xrefAt = writer.At();
    // Entry 0 is the head of the free list, which the format requires; with it the table holds
    // next + 1 entries.
    QByteArray xref = "xref\n0 " + QByteArray::number(next + 1) + "\n0000000000 65535 f \n";
    xref.reserve(xref.size() + qsizetype(next) * 20 + 128);
    char entry[32];
    for (int n = 1; n <= next; ++n) {
        std::snprintf(entry, sizeof(entry), "%010lld 00000 n \n", static_cast<long long>(offsets[size_t(n)]));
        // The format fixes each entry at 20 bytes, line end included: ten digits, a space, five
        // digits, a space, the letter, a space and a newline.
        xref.append(entry, 20);
    }
    xref += "trailer\n<<\n/Size " + QByteArray::number(next + 1) + '\n';
    // Numbers are looked up in the first part's table, as only its catalog and information were
    // kept.
    if (read[0].Info)
        xref += "/Info " + QByteArray::number(numbers[0][size_t(read[0].Info)]) + " 0 R\n";
    xref += "/Root " + QByteArray::number(numbers[0][size_t(read[0].Catalog)]) + " 0 R\n>>\nstartxref\n"
        + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return writer.Put(xref);
}

} // namespace PdfJoin
