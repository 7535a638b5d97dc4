#include "report/ReportPages.h"

#include "platform/FileFault.h"
#include "platform/Log.h"
#include "platform/ProtectedFiles.h"

#include <QDir>
#include <QHash>
#include <QStringList>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unistd.h>
#include <unordered_map>

// The look items share; named, since the pages' store keeps them.
namespace ReportPagesLook {

// What items placed alike share.
struct PageLook {
    PageItem::Kind Type = PageItem::Kind::Text;
    QRectF Rect; // within its band
    int Font = 0;
    int Align = 0;
    bool Wrap = false;
    uint32_t Border = 0;
    double LineWidth = 0;
    double Inset = 0;
};

// A look's fields byte for byte, so that two looks are one only when every figure is the same.
using PageLookKey = std::array<char, 1 + 4 * sizeof(double) + 3 * sizeof(int) + 1 + 2 * sizeof(double)>;

struct PageLookKeyHash {
    size_t operator()(const PageLookKey& k) const
    {
        return std::hash<std::string_view>()({ k.data(), k.size() });
    }
};

PageLookKey PageLookKeyOf(const PageLook& l)
{
    PageLookKey k {};
    char* p = k.data();
    auto put = [&p](const auto& v) {
        std::memcpy(p, &v, sizeof(v));
        p += sizeof(v);
    };
    *p++ = char(l.Type);
    put(l.Rect.x());
    put(l.Rect.y());
    put(l.Rect.width());
    put(l.Rect.height());
    put(l.Font);
    put(l.Align);
    put(int(l.Border));
    *p++ = char(l.Wrap);
    put(l.LineWidth);
    put(l.Inset);
    return k;
}

} // namespace ReportPagesLook

namespace {

void PagePutVarint(std::string& out, uint64_t v)
{
    while (v >= 0x80) {
        out.push_back(char(v | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}

uint64_t PageGetVarint(const char*& p)
{
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<unsigned char>(*p++);
        v |= uint64_t(b & 0x7F) << shift;
        if (b < 0x80)
            return v;
    }
}

void PagePutDouble(std::string& out, double d)
{
    char bytes[sizeof(double)];
    std::memcpy(bytes, &d, sizeof(d));
    out.append(bytes, sizeof(bytes));
}

double PageGetDouble(const char*& p)
{
    double d;
    std::memcpy(&d, p, sizeof(d));
    p += sizeof(d);
    return d;
}

QString ReportPagesDescribe(const PageItem& item)
{
    switch (item.Type) {
    case PageItem::Kind::Text:
        return QString(item.Text).replace(u'\n', QStringLiteral(" / "));
    case PageItem::Kind::Picture:
        return QStringLiteral("[picture ") + (item.Image.isNull() ? QStringLiteral("none") : item.Text)
            + u']';
    case PageItem::Kind::Chart: {
        if (!item.Chart)
            return {};
        const ChartData& c = *item.Chart;
        QStringList parts;
        for (size_t i = 0; i < c.Labels.size(); ++i)
            parts << c.Labels[i] + u' ' + c.ValueTexts[i];
        return QStringLiteral("[%1 chart%2: %3]")
            .arg(c.Kind == ChartKind::Pie ? QStringLiteral("pie") : QStringLiteral("bar"),
                c.Title.isEmpty() ? QString() : QStringLiteral(" \"") + c.Title + u'"',
                parts.join(QStringLiteral(", ")));
    }
    default:
        return {};
    }
}

} // namespace

// Pages past the first few megabytes go to a file of their own and are read back when a page is
// shown, printed or exported: a report of hundreds of thousands of pages keeps only where each
// page lies. The file is made as every file of company data is, and has no name on disk where the
// system allows it; it goes with the pages (the preview's close, a change of company). Copies of
// the pages share it; what is in it never changes.
class ReportPagesSpill {
public:
    // Where the bytes went; -1 when they could not be written (they then stay in memory).
    qint64 Write(const char* bytes, size_t size)
    {
        const std::lock_guard<std::mutex> lock(lock_);
        if (failed_)
            return -1;
        errno = 0;
        if (!file_.isOpen() && !ProtectedFiles::OpenTemporary(file_).Ok()) {
            Fail(errno);
            return -1;
        }
        const qint64 at = size_;
        // Flushed: the pages are read back from the file itself, not through its buffer.
        errno = 0;
        if (!file_.seek(at) || file_.write(bytes, qint64(size)) != qint64(size) || !file_.flush()) {
            Fail(errno);
            return -1;
        }
        size_ += qint64(size);
        return at;
    }

    // Reads the bytes at `at`; "" or why they could not be read, in words. The first failure is
    // logged with the system's own words.
    QString Read(qint64 at, char* into, size_t size)
    {
        int handle = -1;
        {
            const std::lock_guard<std::mutex> lock(lock_);
            if (file_.isOpen())
                handle = file_.handle();
        }
        // Read where they lie, without moving the file's place: writers of several pages read at
        // once.
        size_t done = 0;
        int error = handle < 0 ? EBADF : 0;
        while (done < size && error == 0) {
            const ssize_t n = ::pread(handle, into + done, size - done, off_t(at + qint64(done)));
            if (n > 0)
                done += size_t(n);
            else if (n == 0)
                break;
            else if (errno != EINTR)
                error = errno;
        }
        if (done == size)
            return {};
        const QString why = error != 0
            ? FileFault::Words(error)
            : QStringLiteral("its temporary file is shorter than what was written into it");
        const std::lock_guard<std::mutex> lock(lock_);
        if (!readFailed_) {
            readFailed_ = true;
            Log::Write(QStringLiteral(
                "Report pages could not be read back: %1 (bytes %2 to %3 of the temporary file)")
                           .arg(error != 0 ? qt_error_string(error)
                                           : QStringLiteral("the file ends after %1 of them").arg(done))
                           .arg(at)
                           .arg(at + qint64(size)));
        }
        return why;
    }

    // Reads the whole file back; "" or why it could not be read, as Read() says.
    QString ReadAll()
    {
        std::vector<char> block(size_t(1) << 20);
        const qint64 size = Size();
        for (qint64 at = 0; at < size; at += qint64(block.size())) {
            const QString why = Read(at, block.data(), size_t(std::min(size - at, qint64(block.size()))));
            if (!why.isEmpty())
                return why;
        }
        return {};
    }

    qint64 Size() const
    {
        const std::lock_guard<std::mutex> lock(lock_);
        return size_;
    }

private:
    // `error`: the system's error number the failing call left.
    void Fail(int error)
    {
        // The pages stay in memory instead; a long report still shows, at the memory's cost.
        Log::Write(
            QStringLiteral("Report pages are kept in memory: %1").arg(FileFault::SystemText(file_, error)));
        failed_ = true;
    }

    mutable std::mutex lock_;
    QTemporaryFile file_ { QDir::tempPath() + QStringLiteral("/takabooks-pages-XXXXXX") };
    qint64 size_ = 0;
    bool failed_ = false;
    bool readFailed_ = false;
};

// Pages that could not be read back from the spill file, and why.
struct ReportPagesUnread {
    QString Why;
};

struct ReportPages::Store {
    // Where a part of a page is kept: a run of bytes in one chunk.
    struct Span {
        uint32_t Chunk = 0, Offset = 0, Size = 0;
    };
    struct Compact {
        Span Body, Header, Footer;
        uint32_t BodyBands = 0, HeaderBands = 0, FooterBands = 0;
        double HeaderTop = 0;
    };
    // Every page's bytes in a few large chunks, one after another: no allocation of its own for
    // each page, and nothing copied as a page grows. A chunk no longer written to goes to the
    // spill file once more than KeptChunks are in memory.
    static constexpr size_t ChunkBytes = size_t(256) << 10;
    static constexpr size_t KeptChunks = 8;
    struct Chunk {
        std::vector<char> Bytes; // empty once spilled
        qint64 SpilledAt = -1;
        uint32_t Used = 0;
    };
    std::vector<Chunk> Chunks;
    size_t InMemory = 0; // chunks whose bytes are in memory
    size_t SpillFrom = 0; // the oldest chunk still in memory
    std::shared_ptr<ReportPagesSpill> Spill;
    size_t Used = 0; // of the last chunk
    std::string Scratch; // a band's bytes as they are encoded
    std::vector<ReportPagesLook::PageLook> Looks;
    std::unordered_map<ReportPagesLook::PageLookKey, uint32_t, ReportPagesLook::PageLookKeyHash> LookIndex;
    std::array<std::pair<ReportPagesLook::PageLookKey, uint32_t>, 32> RecentLooks {}; // by place in a band; the look's number + 1, 0 for none
    std::vector<QString> Labels;
    QHash<QString, uint32_t> LabelIndex;
    std::vector<QString> Borders { QString() };
    std::vector<QImage> Images;
    std::vector<std::shared_ptr<const ChartData>> Charts;
    std::vector<Compact> Pages;

    // The span's bytes: in their chunk, or read back into `buffer` from the spill file
    // (ReportPagesUnread when that fails).
    const char* BytesOf(const Span& s, std::string& buffer) const
    {
        if (!s.Size)
            return nullptr;
        const Chunk& c = Chunks[s.Chunk];
        if (!c.Bytes.empty())
            return c.Bytes.data() + s.Offset;
        buffer.resize(s.Size);
        const QString why = Spill->Read(c.SpilledAt + s.Offset, buffer.data(), s.Size);
        if (!why.isEmpty())
            throw ReportPagesUnread { why };
        return buffer.data();
    }

    // Starts a chunk of at least `need` bytes. The chunks before it hold no page still being
    // written, and go to the spill file, oldest first, while too many are in memory.
    void NewChunk(size_t need)
    {
        if (!Chunks.empty())
            Chunks.back().Used = uint32_t(Used);
        while (InMemory >= KeptChunks && SpillFrom < Chunks.size()) {
            Chunk& c = Chunks[SpillFrom];
            if (!Spill)
                Spill = std::make_shared<ReportPagesSpill>();
            const qint64 at = Spill->Write(c.Bytes.data(), c.Used);
            if (at < 0)
                break;
            c.SpilledAt = at;
            std::vector<char>().swap(c.Bytes);
            --InMemory;
            ++SpillFrom;
        }
        Chunk c;
        c.Bytes.resize(std::max(ChunkBytes, need));
        Chunks.push_back(std::move(c));
        ++InMemory;
        Used = 0;
    }

    // Appends the scratch bytes to a span. A page's bands come one after another, so its span is
    // the last one written and grows in place; one that is not is moved to the end first.
    void Append(Span& span)
    {
        const size_t more = Scratch.size();
        if (!more)
            return;
        const bool atEnd = !span.Size || (span.Chunk + 1 == Chunks.size() && span.Offset + span.Size == Used);
        std::string moved; // what the span holds, when it moves
        if (!atEnd) {
            std::string buffer;
            if (const char* bytes = BytesOf(span, buffer))
                moved.assign(bytes, span.Size);
        }
        if (Chunks.empty() || Used + moved.size() + more > Chunks.back().Bytes.size()) {
            // A span at the end of the chunk left moves too: that chunk may go to the spill file.
            if (atEnd && span.Size)
                moved.assign(Chunks.back().Bytes.data() + span.Offset, span.Size);
            NewChunk(moved.size() + more);
        }
        if (!moved.empty() || !span.Size || !atEnd || span.Chunk + 1 != Chunks.size()) {
            std::memcpy(Chunks.back().Bytes.data() + Used, moved.data(), moved.size());
            span.Chunk = uint32_t(Chunks.size() - 1);
            span.Offset = uint32_t(Used);
            span.Size = uint32_t(moved.size());
            Used += moved.size();
        }
        std::memcpy(Chunks.back().Bytes.data() + Used, Scratch.data(), more);
        Used += more;
        span.Size += uint32_t(more);
        Scratch.clear();
    }

    uint32_t LabelOf(const QString& label)
    {
        const auto it = LabelIndex.constFind(label);
        if (it != LabelIndex.constEnd())
            return *it;
        const auto at = uint32_t(Labels.size());
        Labels.push_back(label);
        LabelIndex.insert(label, at);
        return at;
    }

    // `place`: the item's place in its band.
    uint32_t LookOf(const PageItem& item, size_t place)
    {
        ReportPagesLook::PageLook l;
        l.Type = item.Type;
        l.Rect = item.Rect;
        l.Font = item.Font;
        l.Align = item.Align;
        l.Wrap = item.Wrap;
        l.LineWidth = item.LineWidth;
        l.Inset = item.Inset;
        if (!item.Border.isEmpty()) {
            const auto b = std::find(Borders.begin(), Borders.end(), item.Border);
            l.Border = uint32_t(b - Borders.begin());
            if (b == Borders.end())
                Borders.push_back(item.Border);
        }
        const ReportPagesLook::PageLookKey key = ReportPagesLook::PageLookKeyOf(l);
        // Band after band the items stand alike: the look an item had last time is tried first.
        if (place < RecentLooks.size() && RecentLooks[place].second != 0 && RecentLooks[place].first == key)
            return RecentLooks[place].second - 1;
        const auto [it, added] = LookIndex.try_emplace(key, uint32_t(Looks.size()));
        if (added)
            Looks.push_back(l);
        if (place < RecentLooks.size())
            RecentLooks[place] = { key, it->second + 1 };
        return it->second;
    }

    // Label, top, items; each item its look, its text (one byte a character when all are ASCII,
    // else as QString holds it) and the picture or chart it carries.
    void Encode(std::string& out, const PageBand& band)
    {
        PagePutVarint(out, LabelOf(band.Label));
        PagePutDouble(out, band.Top);
        PagePutVarint(out, band.Items.size());
        for (size_t place = 0; place < band.Items.size(); ++place) {
            const PageItem& item = band.Items[place];
            PagePutVarint(out, LookOf(item, place));
            const QString& text = item.Text;
            const qsizetype n = text.size();
            const auto* chars = reinterpret_cast<const char16_t*>(text.constData());
            const bool ascii = std::all_of(chars, chars + n, [](char16_t c) { return c < 0x80; });
            const bool picture = item.Type == PageItem::Kind::Picture && !item.Image.isNull();
            const bool chart = item.Type == PageItem::Kind::Chart && item.Chart;
            PagePutVarint(out, uint64_t(n) << 2 | (ascii ? 0 : 1) | (picture || chart ? 2 : 0));
            if (ascii) {
                const size_t at = out.size();
                out.resize(at + size_t(n));
                std::transform(chars, chars + n, out.begin() + qsizetype(at), [](char16_t c) { return char(c); });
            } else
                out.append(reinterpret_cast<const char*>(chars), size_t(n) * sizeof(char16_t));
            if (picture) {
                PagePutVarint(out, Images.size());
                Images.push_back(item.Image);
            } else if (chart) {
                PagePutVarint(out, Charts.size());
                Charts.push_back(item.Chart);
            }
        }
    }

    void Decode(const Span& in, uint32_t bands, std::vector<PageBand>& out) const
    {
        std::string buffer;
        const char* p = BytesOf(in, buffer);
        if (!p)
            return;
        for (uint32_t b = 0; b < bands; ++b) {
            PageBand band;
            band.Label = Labels[PageGetVarint(p)];
            band.Top = PageGetDouble(p);
            const auto count = size_t(PageGetVarint(p));
            band.Items.resize(count);
            for (PageItem& item : band.Items) {
                const ReportPagesLook::PageLook& l = Looks[PageGetVarint(p)];
                item.Type = l.Type;
                item.Rect = l.Rect.translated(0, band.Top);
                item.Font = l.Font;
                item.Align = l.Align;
                item.Wrap = l.Wrap;
                item.Border = Borders[l.Border];
                item.LineWidth = l.LineWidth;
                item.Inset = l.Inset;
                const uint64_t tag = PageGetVarint(p);
                const auto n = qsizetype(tag >> 2);
                if (tag & 1) {
                    item.Text = QString(n, Qt::Uninitialized);
                    std::memcpy(item.Text.data(), p, size_t(n) * sizeof(char16_t));
                    p += size_t(n) * sizeof(char16_t);
                } else {
                    item.Text = QString::fromLatin1(p, n);
                    p += n;
                }
                if (tag & 2) {
                    const auto at = size_t(PageGetVarint(p));
                    if (item.Type == PageItem::Kind::Picture)
                        item.Image = Images[at];
                    else
                        item.Chart = Charts[at];
                }
            }
            out.push_back(std::move(band));
        }
    }
};

namespace {

// Runs `work` on the pages; pages it cannot read back fail it in words that name the report.
template <typename Work> auto ReadingBack(const QString& title, Work&& work)
{
    try {
        return work();
    } catch (const ReportPagesUnread& e) {
        throw ReportUnreadable(title.isEmpty()
                ? QStringLiteral("The report cannot be read back: %1.").arg(e.Why)
                : QStringLiteral("The report %1 cannot be read back: %2.").arg(title, e.Why));
    }
}

} // namespace

ReportPages::ReportPages()
    : store_(std::make_unique<Store>())
{
}

ReportPages::~ReportPages() = default;

ReportPages::ReportPages(const ReportPages& o)
    : Title(o.Title)
    , Width(o.Width)
    , Height(o.Height)
    , Landscape(o.Landscape)
    , Fonts(o.Fonts)
    , DetailRows(o.DetailRows)
    , store_(std::make_unique<Store>(*o.store_))
{
}

ReportPages& ReportPages::operator=(const ReportPages& o)
{
    if (this != &o)
        *this = ReportPages(o);
    return *this;
}

ReportPages::ReportPages(ReportPages&& o) noexcept
    : Title(std::move(o.Title))
    , Width(o.Width)
    , Height(o.Height)
    , Landscape(o.Landscape)
    , Fonts(std::move(o.Fonts))
    , DetailRows(o.DetailRows)
    , store_(std::exchange(o.store_, std::make_unique<Store>()))
{
}

ReportPages& ReportPages::operator=(ReportPages&& o) noexcept
{
    Title = std::move(o.Title);
    Width = o.Width;
    Height = o.Height;
    Landscape = o.Landscape;
    Fonts = std::move(o.Fonts);
    DetailRows = o.DetailRows;
    std::swap(store_, o.store_);
    return *this;
}

int ReportPages::PageCount() const
{
    return int(store_->Pages.size());
}

ReportPage ReportPages::Page(int index) const
{
    ReportPage page;
    if (index < 0 || index >= PageCount())
        return page;
    const Store::Compact& c = store_->Pages[size_t(index)];
    page.Bands.reserve(c.BodyBands + c.HeaderBands + c.FooterBands);
    ReadingBack(Title, [&] {
        store_->Decode(c.Body, c.BodyBands, page.Bands);
        if (c.HeaderBands) {
            std::vector<PageBand> header;
            store_->Decode(c.Header, c.HeaderBands, header);
            const auto at = std::find_if(page.Bands.begin(), page.Bands.end(),
                [&](const PageBand& b) { return b.Top >= c.HeaderTop; });
            page.Bands.insert(
                at, std::make_move_iterator(header.begin()), std::make_move_iterator(header.end()));
        }
        store_->Decode(c.Footer, c.FooterBands, page.Bands);
    });
    return page;
}

int ReportPages::AddPage()
{
    store_->Pages.emplace_back();
    return PageCount() - 1;
}

void ReportPages::AddBand(int page, const PageBand& band)
{
    Store::Compact& c = store_->Pages.at(size_t(page));
    store_->Encode(store_->Scratch, band);
    ReadingBack(Title, [&] { store_->Append(c.Body); });
    ++c.BodyBands;
}

void ReportPages::AddHeaderBands(int page, double top, const std::vector<PageBand>& bands)
{
    Store::Compact& c = store_->Pages.at(size_t(page));
    c.HeaderTop = top;
    for (const PageBand& b : bands)
        store_->Encode(store_->Scratch, b);
    ReadingBack(Title, [&] { store_->Append(c.Header); });
    c.HeaderBands += uint32_t(bands.size());
}

void ReportPages::AddFooterBands(int page, const std::vector<PageBand>& bands)
{
    Store::Compact& c = store_->Pages.at(size_t(page));
    for (const PageBand& b : bands)
        store_->Encode(store_->Scratch, b);
    ReadingBack(Title, [&] { store_->Append(c.Footer); });
    c.FooterBands += uint32_t(bands.size());
}

size_t ReportPages::CompactBytes() const
{
    size_t bytes = store_->Looks.size() * sizeof(ReportPagesLook::PageLook)
        + store_->Pages.capacity() * sizeof(Store::Compact)
        + store_->Chunks.capacity() * sizeof(Store::Chunk);
    for (const Store::Chunk& chunk : store_->Chunks)
        bytes += chunk.Bytes.size();
    return bytes;
}

bool ReportPages::HoldsPicturesOrCharts() const
{
    return !store_->Images.empty() || !store_->Charts.empty();
}

void ReportPages::CheckReadBack() const
{
    if (!store_->Spill)
        return;
    ReadingBack(Title, [this] {
        const QString why = store_->Spill->ReadAll();
        if (!why.isEmpty())
            throw ReportPagesUnread { why };
    });
}

size_t ReportPages::SpilledBytes() const
{
    return store_->Spill ? size_t(store_->Spill->Size()) : 0;
}

QString ReportPages::ToText() const
{
    QString out;
    const int count = PageCount();
    for (int p = 0; p < count; ++p) {
        out += QStringLiteral("=== Page %1 of %2 ===\n").arg(p + 1).arg(count);
        for (const PageBand& band : Page(p).Bands) {
            std::vector<const PageItem*> items;
            for (const PageItem& item : band.Items)
                if (item.Type != PageItem::Kind::Line && item.Type != PageItem::Kind::Box)
                    items.push_back(&item);
            // Top to bottom (to a tenth of a millimetre), then left to right.
            std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) {
                const long ya = std::lround(a->Rect.top() * 10);
                const long yb = std::lround(b->Rect.top() * 10);
                return ya != yb ? ya < yb : a->Rect.left() < b->Rect.left();
            });
            QStringList texts;
            for (const PageItem* item : items) {
                const QString t = ReportPagesDescribe(*item);
                if (!t.isEmpty())
                    texts << t;
            }
            if (!texts.isEmpty())
                out += band.Label + QStringLiteral(": ") + texts.join(QStringLiteral(" | ")) + u'\n';
        }
    }
    return out;
}
