#include "platform/FlexGrid.h"

#include "platform/Formats.h"
#include "platform/PagedRows.h"
#include "platform/Recordset.h"
#include "platform/Rounding.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_set>
#include <utility>

namespace {
const QString Empty;

// A bound column's format: 0 text, 1 money "#0.00", 2 short date, FigureKind + n a number with at
// least n places and every further digit it has.
constexpr int FigureKind = 16;

// Rows read a page at a time keep this many rows formatted, besides those written to: the rows
// shown and a walk's last ones, not the whole listing.
constexpr size_t FormattedPagedRowsAtMost = 8192;

// The Wingdings characters the windows draw, by what they show.
QString WingdingsGlyph(const QString& text)
{
    if (text == QStringLiteral("q"))
        return QStringLiteral("\u2610"); // ballot box
    if (text == QStringLiteral("\u00fe"))
        return QStringLiteral("\u2611"); // ballot box with check
    if (text == QStringLiteral("\u00fd"))
        return QStringLiteral("\u2612"); // ballot box with x
    return text;
}
} // namespace

// The rows of a snapshot bound from FirstRow on: formatted into Rows when first read or written,
// so that a long list costs no text for the rows nobody looks at.
struct FlexGridModel::Bound {
    Recordset Records; // record i in row FirstRow + i
    std::shared_ptr<PagedRows> Pages; // in place of Records: rows read a page at a time
    int FirstRow = 0;
    int FirstCol = 0; // record column k in column FirstCol + k
    std::vector<int> Kinds; // per record column: 0 text, 1 money, 2 date, FigureKind + places
    // The fixed columns' texts of the bound rows, row by row; none while all are blank.
    std::vector<QString> FixedTexts;
    std::unordered_map<int, std::vector<QString>> Rows; // rows formatted so far, every column
    // Of paged rows: the rows formatted, the oldest first, so that they may go again; and the
    // rows written to, which stay.
    std::deque<int> Formatted;
    std::unordered_set<int> Written;
    // Of paged rows: texts written to rows whose page is not read yet, put over them once it is.
    std::unordered_map<int, std::vector<std::pair<int, QString>>> Pending;

    int ColumnCount() const { return Pages ? int(Pages->ColumnNames().size()) : Records.ColumnCount(); }
};

FlexGridModel::FlexGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

FlexGridModel::~FlexGridModel() = default;

QString FlexGridModel::FormatValue(const Value& v, int kind) const
{
    if (v.IsNull())
        return {};
    switch (kind) {
    case 1:
        return v.ToMoney().Format(2);
    case 2:
        return Formats::FormatShortDate(v.ToDate());
    default:
        break;
    }
    if (kind >= FigureKind) {
        // The whole figure: a list shows what choosing its row hands on.
        const auto d = v.IsDouble() ? std::optional(Rounding::Decimal::FromDouble(v.ToDouble()))
                                    : Rounding::Decimal::FromText(v.ToText());
        if (d)
            return d->ToAtLeast(kind - FigureKind);
    }
    return v.ToText();
}

Value FlexGridModel::BoundValue(int i, int k) const
{
    const Bound& b = *bound_;
    return b.Pages ? b.Pages->ValueAt(i, k) : b.Records.ValueAt(i, k);
}

RecordCells FlexGridModel::BoundRecord(int r) const
{
    RecordCells cells;
    if (!bound_ || r < bound_->FirstRow || r >= rows_ || !RowThere(r))
        return cells;
    const int i = r - bound_->FirstRow;
    const QStringList& names = bound_->Pages ? bound_->Pages->ColumnNames() : bound_->Records.ColumnNames();
    for (int k = 0; k < bound_->ColumnCount(); ++k)
        cells.emplace_back(names[k], BoundValue(i, k));
    return cells;
}

bool FlexGridModel::RowThere(int r) const
{
    if (!bound_ || !bound_->Pages || r < bound_->FirstRow || bound_->Rows.count(r))
        return true;
    return bound_->Pages->Has(r - bound_->FirstRow);
}

const QString& FlexGridModel::PendingText(int r, int c) const
{
    if (const auto it = bound_->Pending.find(r); it != bound_->Pending.end())
        for (auto w = it->second.rbegin(); w != it->second.rend(); ++w)
            if (w->first == c)
                return w->second;
    return Empty;
}

void FlexGridModel::FormatInto(int r, QString* texts) const
{
    const Bound& b = *bound_;
    const int i = r - b.FirstRow;
    if (!b.FixedTexts.empty())
        for (int c = 0; c < std::min(b.FirstCol, cols_); ++c)
            texts[c] = b.FixedTexts[size_t(i) * size_t(b.FirstCol) + size_t(c)];
    const int cols = std::min(b.ColumnCount(), cols_ - b.FirstCol);
    for (int k = 0; k < cols; ++k)
        texts[b.FirstCol + k] = FormatValue(BoundValue(i, k), b.Kinds[size_t(k)]);
}

namespace {

// The length of a UTF-8 text as a QString holds it: a character each, two beyond the BMP.
qsizetype Utf16Length(std::string_view bytes)
{
    qsizetype n = 0;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        n += (b & 0xC0) != 0x80;
        n += b >= 0xF0;
    }
    return n;
}

qsizetype DigitsLength(int64_t v)
{
    qsizetype n = v < 0 ? 2 : 1;
    for (uint64_t u = v < 0 ? 0 - uint64_t(v) : uint64_t(v); u >= 10; u /= 10)
        ++n;
    return n;
}

} // namespace

template <class Consider>
void FlexGridModel::LongestBound(const std::vector<int>& cols, Consider&& consider) const
{
    using Kind = Recordset::CellView::Kind;
    const Bound& b = *bound_;
    // What the walk keeps of each column.
    struct Scan {
        size_t Which = 0; // the column's place in `cols`
        int C = 0, K = 0, Kind = 0;
        // Amounts and whole numbers grow longer with their size: only the largest and the smallest
        // are formatted.
        int64_t High = 0, Low = 0;
        int HighRow = -1, LowRow = -1;
        std::string_view LastDate;
    };
    std::vector<Scan> scans;
    for (size_t w = 0; w < cols.size(); ++w) {
        const int k = cols[w] - b.FirstCol;
        if (k >= 0 && k < b.ColumnCount())
            scans.push_back({ w, cols[w], k, b.Kinds[size_t(k)] });
    }
    if (scans.empty())
        return;
    // Rows formatted already show their own (perhaps changed) texts.
    std::vector<int> formatted;
    formatted.reserve(b.Rows.size());
    for (const auto& [r, row] : b.Rows) {
        formatted.push_back(r);
        for (const Scan& s : scans)
            consider(s.Which, r, row[size_t(s.C)].size());
    }
    std::sort(formatted.begin(), formatted.end());
    // The snapshot, or the pages read so far of rows read a page at a time, each with its first
    // record's number.
    const std::vector<std::pair<int, const Recordset*>> parts = b.Pages
        ? b.Pages->KeptPages()
        : std::vector<std::pair<int, const Recordset*>> { { 0, &b.Records } };
    // A stretch of rows at a time, every column read from it while its rows are in the cache,
    // rather than the whole list walked once a column.
    constexpr int Stretch = 1024;
    std::array<Recordset::CellView, Stretch> stretch;
    for (const auto& [base, records] : parts)
        for (int first = 0; first < records->RecordCount(); first += Stretch) {
            const auto formattedFrom
                = std::lower_bound(formatted.begin(), formatted.end(), b.FirstRow + base + first);
            for (Scan& s : scans) {
                const int n = records->ColumnCells(s.K, first, Stretch, stretch.data());
                auto nextFormatted = formattedFrom;
                for (int j = 0; j < n; ++j) {
                    const int i = first + j;
                    const int r = b.FirstRow + base + i;
                    if (nextFormatted != formatted.end() && *nextFormatted == r) {
                        ++nextFormatted;
                        continue;
                    }
                    const Recordset::CellView& v = stretch[size_t(j)];
                    if (v.Type == Kind::Null)
                        continue;
                    if (v.Type == Kind::Int && s.Kind != 2) {
                        if (s.HighRow < 0 || v.Int > s.High) {
                            s.High = v.Int;
                            s.HighRow = r;
                        }
                        if (s.LowRow < 0 || v.Int < s.Low) {
                            s.Low = v.Int;
                            s.LowRow = r;
                        }
                        continue;
                    }
                    if (v.Type == Kind::Text && s.Kind == 0) {
                        consider(s.Which, r, Utf16Length(v.Bytes));
                        continue;
                    }
                    // A ledger's dates come in runs of the same day.
                    if (v.Type == Kind::Text && s.Kind == 2) {
                        if (v.Bytes != s.LastDate) {
                            s.LastDate = v.Bytes;
                            consider(s.Which, r, FormatValue(records->ValueAt(i, s.K), s.Kind).size());
                        }
                        continue;
                    }
                    consider(s.Which, r, FormatValue(records->ValueAt(i, s.K), s.Kind).size());
                }
            }
        }
    for (const Scan& s : scans)
        for (const int r : { s.HighRow, s.LowRow })
            if (r >= 0) {
                const int64_t v = r == s.HighRow ? s.High : s.Low;
                consider(s.Which, r, s.Kind == 0 ? DigitsLength(v) : FormatValue(Value(v), s.Kind).size());
            }
    // Rows read a page at a time: the widest of the rows not read, as the count found them.
    // (those whose page is not read yet are asked for: WidestRowsThere tells when all are).
    if (b.Pages)
        for (const Scan& s : scans)
            for (const int i : b.Pages->WidestRows(s.K)) {
                const int r = b.FirstRow + i;
                if (r < rows_ && RowThere(r))
                    consider(s.Which, r, BoundRow(r)[size_t(s.C)].size());
            }
}

bool FlexGridModel::WidestRowsThere(const std::vector<int>& cols) const
{
    if (!bound_ || !bound_->Pages)
        return true;
    bool there = true;
    for (const int c : cols) {
        const int k = c - bound_->FirstCol;
        if (k < 0 || k >= bound_->ColumnCount())
            continue;
        for (const int i : bound_->Pages->WidestRows(k))
            if (bound_->FirstRow + i < rows_ && !RowThere(bound_->FirstRow + i))
                there = false; // asked for every one, not only the first
    }
    return there;
}

int FlexGridModel::FormattedRows() const
{
    return bound_ ? int(bound_->Rows.size()) : 0;
}

int FlexGridModel::LongestRow(int c) const
{
    return LongestRows({ c }).front();
}

std::vector<int> FlexGridModel::LongestRows(const std::vector<int>& cols) const
{
    std::vector<int> longest(cols.size(), -1);
    std::vector<qsizetype> length(cols.size(), -1);
    // The first of the longest, as a walk down the rows finds it.
    const auto consider = [&](size_t w, int r, qsizetype n) {
        if (n > length[w] || (n == length[w] && r < longest[w])) {
            length[w] = n;
            longest[w] = r;
        }
    };
    // The bound columns, and the place in `cols` of each.
    std::vector<int> boundCols;
    std::vector<size_t> place;
    const int firstBound = bound_ ? std::min(bound_->FirstRow, rows_) : rows_;
    for (size_t w = 0; w < cols.size(); ++w) {
        const int c = cols[w];
        if (c < 0 || c >= cols_)
            continue;
        for (int r = fixedRows_; r < firstBound; ++r)
            consider(w, r, cells_[size_t(r) * size_t(cols_) + size_t(c)].size());
        if (!bound_)
            continue;
        if (c < bound_->FirstCol) {
            for (int r = std::max(bound_->FirstRow, fixedRows_); r < rows_; ++r)
                consider(w, r, Text(r, c).size());
            continue;
        }
        boundCols.push_back(c);
        place.push_back(w);
    }
    if (!boundCols.empty())
        LongestBound(boundCols, [&](size_t b, int r, qsizetype n) { consider(place[b], r, n); });
    return longest;
}

std::vector<QString>& FlexGridModel::BoundRow(int r) const
{
    Bound& b = *bound_;
    const auto it = b.Rows.find(r);
    if (it != b.Rows.end())
        return it->second;
    std::vector<QString> texts(static_cast<size_t>(cols_));
    FormatInto(r, texts.data());
    if (const auto pending = b.Pending.find(r); pending != b.Pending.end()) {
        for (auto& [c, text] : pending->second)
            if (c < cols_)
                texts[size_t(c)] = std::move(text);
        b.Pending.erase(pending);
        b.Written.insert(r);
    }
    std::vector<QString>& row = b.Rows.emplace(r, std::move(texts)).first->second;
    if (b.Pages) {
        b.Formatted.push_back(r);
        while (b.Formatted.size() > FormattedPagedRowsAtMost) {
            const int old = b.Formatted.front();
            b.Formatted.pop_front();
            if (old != r && !b.Written.count(old))
                b.Rows.erase(old);
        }
    }
    return row;
}

void FlexGridModel::Reach(int r) const
{
    if (!bound_ || !bound_->Pages || r < rows_)
        return;
    // Rows counted join the grid whoever asks for them; the views are told as for any count.
    const_cast<FlexGridModel*>(this)->TakeCount();
}

void FlexGridModel::TakeCount()
{
    if (!bound_ || !bound_->Pages)
        return;
    const int rows = bound_->FirstRow + bound_->Pages->Count();
    if (rows <= rows_)
        return;
    beginInsertRows({}, std::max(rows_ - fixedRows_, 0), rows - fixedRows_ - 1);
    rows_ = rows;
    endInsertRows();
}

int FlexGridModel::Rows() const
{
    Reach(INT_MAX);
    return rows_;
}

bool FlexGridModel::Counting() const
{
    return bound_ && bound_->Pages && !bound_->Pages->CountEnded();
}

PagedRows* FlexGridModel::Pages() const
{
    return bound_ ? bound_->Pages.get() : nullptr;
}

void FlexGridModel::DropBound()
{
    if (bound_ && bound_->Pages)
        disconnect(bound_->Pages.get(), nullptr, this, nullptr);
    bound_.reset();
}

void FlexGridModel::Unbind(int keep)
{
    if (!bound_)
        return;
    if (keep > rows_)
        Reach(keep == INT_MAX ? INT_MAX : keep - 1);
    keep = std::min(keep, rows_);
    // Rows of pages not read keep only what was written to them.
    std::vector<QString> cells(size_t(std::max(keep, bound_->FirstRow)) * size_t(cols_));
    std::move(cells_.begin(), cells_.end(), cells.begin());
    for (int r = bound_->FirstRow; r < keep; ++r) {
        QString* texts = cells.data() + size_t(r) * size_t(cols_);
        const auto it = bound_->Rows.find(r);
        if (it != bound_->Rows.end())
            std::move(it->second.begin(), it->second.end(), texts);
        else if (RowThere(r))
            FormatInto(r, texts);
        else
            for (int c = 0; c < cols_; ++c)
                texts[c] = PendingText(r, c);
    }
    DropBound();
    cells_ = std::move(cells);
}

void FlexGridModel::Resize(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows == rows_ && cols == cols_)
        return;
    // Rows cut off are not formatted on their way out.
    Unbind(rows);
    std::vector<QString> cells(size_t(rows) * size_t(cols));
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            cells[size_t(r) * size_t(cols) + size_t(c)]
                = std::move(cells_[size_t(r) * size_t(cols_) + size_t(c)]);
    Assign(rows, cols, std::move(cells));
}

void FlexGridModel::Assign(int rows, int cols, std::vector<QString> cells)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    cells.resize(size_t(rows) * size_t(cols));
    beginResetModel();
    DropBound();
    cells_ = std::move(cells);
    rows_ = rows;
    cols_ = cols;
    align_.resize(size_t(cols), Qt::AlignLeft | Qt::AlignVCenter);
    wingdings_.resize(size_t(cols), false);
    endResetModel();
}

void FlexGridModel::TakeBound(std::unique_ptr<Bound> bound, std::vector<QString> titles, int rows, int cols)
{
    titles.resize(size_t(bound->FirstRow) * size_t(cols));
    beginResetModel();
    DropBound();
    bound_ = std::move(bound);
    cells_ = std::move(titles);
    rows_ = rows;
    cols_ = cols;
    align_.resize(size_t(cols), Qt::AlignLeft | Qt::AlignVCenter);
    wingdings_.resize(size_t(cols), false);
    endResetModel();
}

void FlexGridModel::AssignBound(std::vector<QString> titles, Recordset records, int firstRow, int firstCol,
    std::vector<int> kinds, std::vector<QString> fixedTexts)
{
    const int rows = firstRow + records.RecordCount();
    const int cols = firstCol + records.ColumnCount();
    auto bound = std::make_unique<Bound>();
    bound->Records = std::move(records);
    bound->FirstRow = firstRow;
    bound->FirstCol = firstCol;
    bound->Kinds = std::move(kinds);
    bound->Kinds.resize(size_t(cols - firstCol), 0);
    if (std::any_of(fixedTexts.begin(), fixedTexts.end(), [](const QString& t) { return !t.isEmpty(); })) {
        bound->FixedTexts = std::move(fixedTexts);
        bound->FixedTexts.resize(size_t(rows - firstRow) * size_t(firstCol));
    }
    TakeBound(std::move(bound), std::move(titles), rows, cols);
}

void FlexGridModel::AssignPages(std::vector<QString> titles, std::shared_ptr<PagedRows> pages, int firstRow,
    int firstCol, std::vector<int> kinds)
{
    PagedRows* p = pages.get();
    const int rows = firstRow + p->Count();
    const int cols = firstCol + int(p->ColumnNames().size());
    auto bound = std::make_unique<Bound>();
    bound->Pages = std::move(pages);
    bound->FirstRow = firstRow;
    bound->FirstCol = firstCol;
    bound->Kinds = std::move(kinds);
    bound->Kinds.resize(size_t(cols - firstCol), 0);
    TakeBound(std::move(bound), std::move(titles), rows, cols);
    connect(p, &PagedRows::Grown, this, &FlexGridModel::TakeCount);
    connect(p, &PagedRows::PageRead, this, &FlexGridModel::ShowPage);
    // Counted before the connection was made.
    TakeCount();
}

void FlexGridModel::ShowPage(int page)
{
    if (!bound_ || !bound_->Pages)
        return;
    const int rows = bound_->Pages->PageRows();
    const int first = std::max(bound_->FirstRow + page * rows, fixedRows_);
    const int last = std::min(bound_->FirstRow + (page + 1) * rows, rows_) - 1;
    if (last >= first && cols_ > fixedCols_)
        Q_EMIT dataChanged(index(first - fixedRows_, 0), index(last - fixedRows_, cols_ - fixedCols_ - 1));
    Q_EMIT PageShown(page);
}

std::vector<QString> FlexGridModel::LeftTexts(int firstRow, int count, int cols) const
{
    std::vector<QString> texts;
    const auto keep = [&](int r, int c, const QString& text) {
        if (text.isEmpty())
            return;
        if (texts.empty())
            texts.resize(size_t(count) * size_t(cols));
        texts[size_t(r - firstRow) * size_t(cols) + size_t(c)] = text;
    };
    const int last = std::min(firstRow + std::max(count, 0), rows_);
    const int within = std::min(cols, cols_);
    if (bound_ && firstRow >= bound_->FirstRow && within <= bound_->FirstCol) {
        // Bound rows hold a text there only among the kept ones and the rows formatted since.
        if (!bound_->FixedTexts.empty())
            for (int r = firstRow; r < last; ++r)
                for (int c = 0; c < within; ++c)
                    keep(r, c,
                        bound_->FixedTexts[size_t(r - bound_->FirstRow) * size_t(bound_->FirstCol)
                            + size_t(c)]);
        for (const auto& [r, row] : bound_->Rows)
            if (r >= firstRow && r < last)
                for (int c = 0; c < within; ++c)
                    keep(r, c, row[size_t(c)]);
        return texts;
    }
    for (int r = firstRow; r < last; ++r)
        for (int c = 0; c < within; ++c)
            keep(r, c, Text(r, c));
    return texts;
}

void FlexGridModel::SetFixed(int rows, int cols)
{
    beginResetModel();
    fixedRows_ = std::clamp(rows, 0, 1);
    fixedCols_ = std::clamp(cols, 0, 1);
    endResetModel();
}

const QString& FlexGridModel::Text(int r, int c) const
{
    Reach(r);
    if (r < 0 || c < 0 || r >= rows_ || c >= cols_)
        return Empty;
    if (bound_ && r >= bound_->FirstRow) {
        // A fixed column's text is there without formatting the row.
        if (c < bound_->FirstCol && !bound_->Rows.count(r))
            return bound_->FixedTexts.empty()
                ? Empty
                : bound_->FixedTexts[size_t(r - bound_->FirstRow) * size_t(bound_->FirstCol) + size_t(c)];
        // A row whose page is not read yet shows what was written to it until it is.
        if (!RowThere(r))
            return PendingText(r, c);
        return BoundRow(r)[size_t(c)];
    }
    return cells_[size_t(r) * size_t(cols_) + size_t(c)];
}

QString FlexGridModel::PassingText(int r, int c) const
{
    Reach(r);
    if (!bound_ || r < bound_->FirstRow || r >= rows_ || c < bound_->FirstCol || c >= cols_
        || bound_->Rows.count(r) || !RowThere(r))
        return Text(r, c);
    const int k = c - bound_->FirstCol;
    if (k >= bound_->ColumnCount())
        return {};
    return FormatValue(BoundValue(r - bound_->FirstRow, k), bound_->Kinds[size_t(k)]);
}

void FlexGridModel::SetText(int r, int c, const QString& text)
{
    Reach(r);
    if (r < 0 || c < 0 || r >= rows_ || c >= cols_)
        return;
    if (bound_ && r >= bound_->FirstRow) {
        if (!RowThere(r))
            bound_->Pending[r].emplace_back(c, text);
        else {
            BoundRow(r)[size_t(c)] = text; // the row's other cells keep their texts
            if (bound_->Pages)
                bound_->Written.insert(r);
        }
    } else {
        // A cell written with the text it holds changes nothing, and says so to no one.
        QString& cell = cells_[size_t(r) * size_t(cols_) + size_t(c)];
        if (cell == text)
            return;
        cell = text;
    }
    if (r < fixedRows_)
        Q_EMIT headerDataChanged(Qt::Horizontal, c - fixedCols_, c - fixedCols_);
    else if (c < fixedCols_)
        Q_EMIT headerDataChanged(Qt::Vertical, r - fixedRows_, r - fixedRows_);
    else {
        const QModelIndex i = index(r - fixedRows_, c - fixedCols_);
        Q_EMIT dataChanged(i, i);
    }
}

void FlexGridModel::SetBackColor(int r, int c, const QColor& color)
{
    back_[Key(r, c)] = color;
    if (r >= fixedRows_ && c >= fixedCols_) {
        const QModelIndex i = index(r - fixedRows_, c - fixedCols_);
        Q_EMIT dataChanged(i, i);
    }
}

QColor FlexGridModel::BackColor(int r, int c) const
{
    const auto it = back_.find(Key(r, c));
    return it == back_.end() ? QColor() : it->second;
}

void FlexGridModel::SetForeColor(int r, int c, const QColor& color)
{
    fore_[Key(r, c)] = color;
}

void FlexGridModel::SetColAlignment(int c, Qt::Alignment a)
{
    if (c >= 0 && size_t(c) < align_.size())
        align_[size_t(c)] = a;
}

Qt::Alignment FlexGridModel::ColAlignment(int c) const
{
    return c >= 0 && size_t(c) < align_.size() ? align_[size_t(c)] : Qt::AlignLeft | Qt::AlignVCenter;
}

void FlexGridModel::SetBold(int r, int c, bool bold)
{
    bold_[Key(r, c)] = bold;
}

void FlexGridModel::SetColWingdings(int c, bool on)
{
    if (c < 0 || size_t(c) >= wingdings_.size())
        return;
    wingdings_[size_t(c)] = on;
    if (c >= fixedCols_ && rows_ > fixedRows_)
        Q_EMIT dataChanged(index(0, c - fixedCols_), index(rows_ - fixedRows_ - 1, c - fixedCols_));
}

bool FlexGridModel::ColWingdings(int c) const
{
    return c >= 0 && size_t(c) < wingdings_.size() && wingdings_[size_t(c)];
}

QString FlexGridModel::DisplayText(int r, int c) const
{
    return ColWingdings(c) && r >= fixedRows_ ? WingdingsGlyph(Text(r, c)) : Text(r, c);
}

void FlexGridModel::ClearTexts()
{
    beginResetModel();
    DropBound();
    cells_.assign(size_t(rows_) * size_t(cols_), QString());
    pictures_.clear();
    endResetModel();
}

void FlexGridModel::InsertRow(int r, const QStringList& texts)
{
    r = std::clamp(r, 0, rows_);
    Unbind();
    beginResetModel();
    std::vector<QString> row(static_cast<size_t>(cols_));
    for (int c = 0; c < std::min(cols_, int(texts.size())); ++c)
        row[size_t(c)] = texts[c];
    cells_.insert(cells_.begin() + qsizetype(r) * cols_, row.begin(), row.end());
    ++rows_;
    // Colours and fonts are keyed by row: the rows below move down one.
    auto shift = [&](auto& map) {
        std::remove_reference_t<decltype(map)> moved;
        for (auto& [k, v] : map) {
            const int kr = int(k / 1000000), kc = int(k % 1000000);
            moved[Key(kr >= r ? kr + 1 : kr, kc)] = v;
        }
        map = std::move(moved);
    };
    shift(back_);
    shift(fore_);
    shift(bold_);
    shift(pictures_);
    endResetModel();
}

void FlexGridModel::RemoveRow(int r)
{
    if (r < 0 || r >= rows_)
        return;
    Unbind();
    beginResetModel();
    cells_.erase(cells_.begin() + qsizetype(r) * cols_, cells_.begin() + qsizetype(r + 1) * cols_);
    --rows_;
    auto shift = [&](auto& map) {
        std::remove_reference_t<decltype(map)> moved;
        for (auto& [k, v] : map) {
            const int kr = int(k / 1000000), kc = int(k % 1000000);
            if (kr != r)
                moved[Key(kr > r ? kr - 1 : kr, kc)] = v;
        }
        map = std::move(moved);
    };
    shift(back_);
    shift(fore_);
    shift(bold_);
    shift(pictures_);
    endResetModel();
}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(rows_ - fixedRows_, 0);
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(cols_ - fixedCols_, 0);
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    const int r = index.row() + fixedRows_, c = index.column() + fixedCols_;
    switch (role) {
    case Qt::DisplayRole:
        // A cell with a picture shows no text.
        if (!pictures_.empty() && pictures_.count(Key(r, c)))
            return {};
        return DisplayText(r, c);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ColAlignment(c));
    case Qt::BackgroundRole: {
        const auto it = back_.find(Key(r, c));
        return it == back_.end() ? QVariant() : QVariant(it->second);
    }
    case Qt::ForegroundRole: {
        const auto it = fore_.find(Key(r, c));
        return it == fore_.end() ? QVariant() : QVariant(it->second);
    }
    case Qt::FontRole: {
        const auto it = bold_.find(Key(r, c));
        const bool bold = it != bold_.end() && it->second;
        if (!bold && !ColWingdings(c))
            return {};
        QFont f;
        f.setBold(bold);
        if (ColWingdings(c))
            f.setPointSize(14);
        return f;
    }
    default:
        return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return fixedRows_ ? QVariant(Text(0, section + fixedCols_)) : QVariant();
    return fixedCols_ ? QVariant(Text(section + fixedRows_, 0)) : QVariant();
}

namespace {

// Cells with a picture: the cell's background, then the picture fitted into it by its longer
// side and centred.
class PictureDelegate : public QStyledItemDelegate {
public:
    PictureDelegate(FlexGridModel* model, QObject* parent)
        : QStyledItemDelegate(parent)
        , model_(model)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QPixmap picture
            = model_->Picture(index.row() + model_->FixedRows(), index.column() + model_->FixedCols());
        if (picture.isNull())
            return;
        const QRect cell = option.rect.adjusted(1, 1, -1, -1);
        QSize fitted = picture.size();
        fitted.scale(cell.size(), Qt::KeepAspectRatio);
        const QRect target(cell.x() + (cell.width() - fitted.width()) / 2,
            cell.y() + (cell.height() - fitted.height()) / 2, fitted.width(), fitted.height());
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(target, picture);
        painter->restore();
    }

private:
    FlexGridModel* model_;
};

} // namespace

void FlexGridModel::SetPicture(int r, int c, const QPixmap& picture)
{
    if (picture.isNull())
        pictures_.erase(Key(r, c));
    else
        pictures_[Key(r, c)] = picture;
    if (r >= fixedRows_ && c >= fixedCols_) {
        const QModelIndex i = index(r - fixedRows_, c - fixedCols_);
        Q_EMIT dataChanged(i, i);
    }
}

QPixmap FlexGridModel::Picture(int r, int c) const
{
    const auto it = pictures_.find(Key(r, c));
    return it == pictures_.end() ? QPixmap() : it->second;
}

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new FlexGridModel(this))
{
    setModel(model_);
    setItemDelegate(new PictureDelegate(model_, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the window's next control, as between the other controls; the
    // arrows walk the cells.
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(Twips(285));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setVisible(false);
    setWordWrap(false);
    connect(model_, &FlexGridModel::PageShown, this, [this] { SearchOn(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        toEnd_ = false;
        placing_.reset();
        typed_.reset();
    });
}

void FlexGrid::SetRows(int rows)
{
    model_->Resize(rows, model_->Cols());
}

void FlexGrid::SetCols(int cols)
{
    model_->Resize(model_->Rows(), cols);
}

void FlexGrid::SetFixedRows(int rows)
{
    model_->SetFixed(rows, model_->FixedCols());
    horizontalHeader()->setVisible(rows > 0);
}

void FlexGrid::SetFixedCols(int cols)
{
    model_->SetFixed(model_->FixedRows(), cols);
    verticalHeader()->setVisible(cols > 0);
}

QString FlexGrid::TextMatrix(int r, int c) const
{
    return model_->Text(r, c);
}

void FlexGrid::SetTextMatrix(int r, int c, const QString& text)
{
    model_->SetText(r, c, text);
}

int FlexGrid::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + FixedRows() : FixedRows();
}

int FlexGrid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + FixedCols() : FixedCols();
}

void FlexGrid::SetCurrentCell(int r, int c)
{
    setCurrentIndex(model_->index(r - FixedRows(), c - FixedCols()));
}

int FlexGrid::TopRow() const
{
    const int model = rowAt(0);
    return (model < 0 ? 0 : model) + FixedRows();
}

void FlexGrid::SetTopRow(int r)
{
    if (model_->rowCount() <= 0)
        return;
    const int model = std::clamp(r - FixedRows(), 0, model_->rowCount() - 1);
    // Rows just added reach the scroll bar's range only when the view next lays them out.
    executeDelayedItemsLayout();
    // A hidden column cannot be scrolled to; any shown one tells the row.
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!isColumnHidden(c)) {
            scrollTo(model_->index(model, c), QAbstractItemView::PositionAtTop);
            return;
        }
}

void FlexGrid::SetRow(int r)
{
    SetCurrentCell(r, Col());
}

void FlexGrid::SetCol(int c)
{
    SetCurrentCell(Row(), c);
}

int FlexGrid::ColWidth(int c) const
{
    if (c < FixedCols())
        return ToTwips(verticalHeader()->maximumWidth());
    return ToTwips(columnWidth(c - FixedCols()));
}

int FlexGrid::ColWidthNeeded(int c) const
{
    if (c < FixedCols())
        return ToTwips(verticalHeader()->sizeHint().width());
    const int section = c - FixedCols();
    return ToTwips(std::max(horizontalHeader()->sectionSizeHint(section), sizeHintForColumn(section)));
}

bool FlexGrid::SetCurrentCellAt(const QPoint& viewportPos)
{
    const QModelIndex at = indexAt(viewportPos);
    if (!at.isValid())
        return false;
    SetCurrentCell(at.row() + FixedRows(), at.column() + FixedCols());
    return true;
}

int FlexGrid::ColWidthForLongest(int c) const
{
    return ColWidthsForLongest({ c }).front();
}

std::vector<int> FlexGrid::ColWidthsForLongest(const std::vector<int>& cols) const
{
    std::vector<int> widths(cols.size(), 0);
    std::vector<int> scrolling; // the columns of the scrolling part, and their places in `cols`
    std::vector<size_t> place;
    for (size_t w = 0; w < cols.size(); ++w) {
        if (cols[w] < FixedCols())
            widths[w] = ColWidthNeeded(cols[w]);
        else {
            scrolling.push_back(cols[w]);
            place.push_back(w);
        }
    }
    const std::vector<int> longest = model_->LongestRows(scrolling);
    for (size_t i = 0; i < scrolling.size(); ++i) {
        const int section = scrolling[i] - FixedCols();
        int px = horizontalHeader()->sectionSizeHint(section);
        if (longest[i] >= FixedRows())
            px = std::max(px,
                sizeHintForIndex(model_->index(longest[i] - FixedRows(), section)).width()
                    + (showGrid() ? 1 : 0));
        widths[place[i]] = ToTwips(px);
    }
    return widths;
}

void FlexGrid::SetColWidth(int c, int twips)
{
    if (c < FixedCols()) {
        verticalHeader()->setFixedWidth(Twips(twips));
        return;
    }
    setColumnWidth(c - FixedCols(), Twips(twips));
    setColumnHidden(c - FixedCols(), twips <= 0);
}

void FlexGrid::Clear()
{
    model_->ClearTexts();
}

void FlexGrid::AddItem(const QStringList& texts, int at)
{
    model_->InsertRow(at < 0 ? Rows() : at, texts);
}

void FlexGrid::RemoveItem(int r)
{
    model_->RemoveRow(r);
}

std::vector<int> FlexGrid::Kinds(const QStringList& names, const QStringList& declTypes,
    const QStringList& moneyColumns, const QStringList& dateColumns, const QMap<QString, int>& figureColumns)
{
    std::vector<int> kind(size_t(names.size()), 0); // 0 text, 1 money, 2 date
    for (int c = 0; c < names.size(); ++c) {
        const QString t = declTypes.value(c).toUpper();
        const bool money
            = t == QStringLiteral("MONEY") || moneyColumns.contains(names[c], Qt::CaseInsensitive);
        const bool date = t == QStringLiteral("DATE") || dateColumns.contains(names[c], Qt::CaseInsensitive);
        kind[size_t(c)] = money ? 1 : (date ? 2 : 0);
        for (auto it = figureColumns.begin(); it != figureColumns.end(); ++it)
            if (it.key().compare(names[c], Qt::CaseInsensitive) == 0)
                kind[size_t(c)] = FigureKind + std::max(0, it.value());
    }
    return kind;
}

std::vector<QString> FlexGrid::BoundTitles(const QStringList& names) const
{
    const int offset = FixedCols();
    const int fixedRows = FixedRows();
    const int allCols = int(names.size()) + offset;
    // The titles now, the records' texts when they are shown. The fixed column keeps its texts,
    // as the titles' corner does.
    std::vector<QString> titles(size_t(fixedRows) * size_t(allCols));
    for (int c = 0; c < offset; ++c)
        for (int r = 0; r < std::min(fixedRows, model_->RowsSoFar()); ++r)
            titles[size_t(r) * size_t(allCols) + size_t(c)] = model_->Text(r, c);
    if (fixedRows)
        for (int c = 0; c < names.size(); ++c)
            titles[size_t(c + offset)] = names[c];
    return titles;
}

void FlexGrid::BindRecordset(Recordset rs, const QStringList& moneyColumns, const QStringList& dateColumns,
    const QMap<QString, int>& figureColumns)
{
    const int offset = FixedCols();
    QStringList declTypes;
    for (int c = 0; c < rs.ColumnCount(); ++c)
        declTypes << rs.DeclType(c);
    const std::vector<int> kind
        = Kinds(rs.ColumnNames(), declTypes, moneyColumns, dateColumns, figureColumns);
    std::vector<QString> titles = BoundTitles(rs.ColumnNames());
    std::vector<QString> fixedTexts = model_->LeftTexts(FixedRows(), rs.RecordCount(), offset);
    model_->AssignBound(std::move(titles), std::move(rs), FixedRows(), offset, kind, std::move(fixedTexts));
    for (size_t c = 0; c < kind.size(); ++c)
        if (kind[c] == 1 || kind[c] >= FigureKind)
            model_->SetColAlignment(int(c) + offset, Qt::AlignRight | Qt::AlignVCenter);
}

void FlexGrid::BindPages(
    std::shared_ptr<PagedRows> pages, const QStringList& moneyColumns, const QStringList& dateColumns)
{
    const int offset = FixedCols();
    QStringList declTypes;
    for (int c = 0; c < pages->ColumnNames().size(); ++c)
        declTypes << pages->DeclType(c);
    const std::vector<int> kind = Kinds(pages->ColumnNames(), declTypes, moneyColumns, dateColumns);
    std::vector<QString> titles = BoundTitles(pages->ColumnNames());
    if (PagedRows* before = model_->Pages())
        disconnect(before, nullptr, this, nullptr);
    PagedRows* p = pages.get();
    model_->AssignPages(std::move(titles), std::move(pages), FixedRows(), offset, kind);
    // After the model has taken the rows counted.
    connect(p, &PagedRows::Grown, this, &FlexGrid::FollowCount);
    for (size_t c = 0; c < kind.size(); ++c)
        if (kind[c] == 1)
            model_->SetColAlignment(int(c) + offset, Qt::AlignRight | Qt::AlignVCenter);
}

void FlexGrid::PlaceWhenThere(int r, int c, int top)
{
    toEnd_ = false;
    placing_ = Place { r, c, top };
    FollowCount();
}

FlexGrid::Place FlexGrid::Standing() const
{
    if (placing_)
        return *placing_;
    return { toEnd_ ? LastRow : Row(), Col(), TopRow() };
}

void FlexGrid::FollowCount()
{
    if (placing_) {
        const int shown = viewport()->height() / std::max(verticalHeader()->defaultSectionSize(), 1) + 1;
        const int rows = model_->Rows();
        if (rows > std::max(placing_->Row, placing_->Top + shown) || !model_->Counting()) {
            const Place p = *placing_;
            placing_.reset();
            SetTopRow(p.Top);
            SetCurrentCell(std::clamp(p.Row, FixedRows(), std::max(rows - 1, FixedRows())), p.Col);
        }
    }
    if (toEnd_) {
        model_->Rows();
        const QModelIndex now = currentIndex();
        const QModelIndex last = model_->index(model_->rowCount() - 1, now.isValid() ? now.column() : 0);
        toEnd_ = model_->Counting();
        if (last.isValid()) {
            setCurrentIndex(last);
            scrollTo(last);
        }
    }
    SearchOn();
}

namespace {

// Waits, the event loop turning, for what `answer` says about the rows `model` binds a page at a
// time (nothing yet: nullopt), `goOn` asked a few times a second; the rows gone, bound afresh,
// failed or stale end it.
FlexGrid::Awaited AwaitPages(const FlexGridModel& model, const QPointer<PagedRows>& pages,
    const std::function<std::optional<FlexGrid::Awaited>()>& answer, const std::function<bool()>& goOn)
{
    using Awaited = FlexGrid::Awaited;
    const auto now = [&]() -> std::optional<Awaited> {
        if (!pages || pages != model.Pages() || pages->Failure() || pages->Stale())
            return Awaited::Failed;
        return answer();
    };
    if (const std::optional<Awaited> there = now())
        return *there;
    const int busy = pages->BusyTimes();
    QEventLoop loop;
    std::optional<Awaited> result;
    bool looking = false;
    const auto look = [&] {
        // goOn may turn the event loop itself.
        if (looking || result)
            return;
        looking = true;
        if (!goOn())
            result = Awaited::Stopped;
        else if (pages && pages->BusyTimes() != busy && pages->WaitingForALock() && !pages->WaitOutTheLock())
            result = Awaited::Busy;
        else
            result = now();
        looking = false;
        if (result)
            loop.quit();
    };
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, look);
    for (auto signal : { &PagedRows::Grown, &PagedRows::Changed, &PagedRows::Failed, &PagedRows::Busy })
        QObject::connect(pages.data(), signal, &loop, look);
    QObject::connect(pages.data(), &PagedRows::PageRead, &loop, look);
    QObject::connect(pages.data(), &QObject::destroyed, &loop, look);
    tick.start(40);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result.value_or(Awaited::Failed);
}

} // namespace

FlexGrid::Awaited FlexGrid::AwaitRow(int r, const std::function<bool()>& goOn) const
{
    const QPointer<PagedRows> pages = model_->Pages();
    if (!pages)
        return Awaited::There;
    return AwaitPages(
        *model_, pages,
        [&]() -> std::optional<Awaited> {
            model_->Reach(r);
            const int rows = model_->RowsSoFar();
            if (r >= rows)
                return pages->CountEnded() ? std::optional(Awaited::There) : std::nullopt;
            // A walk goes on down the rows: the next pages are read while this one is used.
            for (int ahead = 1; ahead <= 2; ++ahead)
                if (const int next = r + ahead * pages->PageRows(); next < rows)
                    model_->RowThere(next);
            return model_->RowThere(r) ? std::optional(Awaited::There) : std::nullopt;
        },
        goOn);
}

FlexGrid::Awaited FlexGrid::AwaitStillStands(const std::function<bool()>& goOn) const
{
    const QPointer<PagedRows> pages = model_->Pages();
    if (!pages)
        return Awaited::There;
    const int checks = pages->ChecksDone();
    if (!pages->AskStillStands() && !pages->Stale())
        return Awaited::There;
    return AwaitPages(
        *model_, pages,
        [&]() -> std::optional<Awaited> {
            return pages->ChecksDone() != checks ? std::optional(Awaited::There) : std::nullopt;
        },
        goOn);
}

void FlexGrid::keyboardSearch(const QString& search)
{
    if (!model_->Pages())
        return QTableView::keyboardSearch(search);
    // Keys typed within the keyboard's interval make one text, looked for from where its first
    // key left the grid, and from the row after the current one for a new text. The interval runs
    // between the moments the keys were typed, not handled: on a busy machine the next key waits
    // while a search runs, and is still part of the text.
    const quint64 stamp = std::exchange(keyStamp_, 0);
    const qint64 interval = QApplication::keyboardInputInterval();
    const bool quick = stamp != 0 && typedStamp_ != 0 && stamp >= typedStamp_
        ? stamp - typedStamp_ <= quint64(interval)
        : typedAt_.isValid() && typedAt_.elapsed() <= interval;
    const bool more = typed_ && !search.isEmpty() && quick;
    typedStamp_ = stamp;
    typedAt_.start();
    if (search.isEmpty())
        return;
    const auto searched = qScopeGuard([this] { typedAt_.start(); });
    if (more) {
        typed_->Text += search;
        if (typed_->Done)
            typed_->From = Row();
    } else {
        const int from = currentIndex().isValid() ? Row() + 1 : FixedRows();
        typed_ = Typed { search, Col(), from, from, false, false };
    }
    typed_->At = typed_->From;
    typed_->Wrapped = false;
    typed_->Done = false;
    SearchOn();
}

void FlexGrid::SearchOn()
{
    if (!typed_ || typed_->Done)
        return;
    Typed& t = *typed_;
    // A long stretch of rows there is looked through a part at a time, the screen painting between.
    for (int looked = 0; looked < 20000; ++looked) {
        model_->Reach(t.At);
        if (t.At >= model_->RowsSoFar()) {
            // Goes on as the count reaches the row.
            if (model_->Counting())
                return;
            if (t.Wrapped || t.From <= FixedRows()) {
                t.Done = true;
                return;
            }
            t.At = FixedRows();
            t.Wrapped = true;
        }
        if (t.Wrapped && t.At >= t.From) {
            t.Done = true;
            return;
        }
        // Goes on once its page is read.
        if (!model_->RowThere(t.At))
            return;
        if (model_->PassingText(t.At, t.Col).startsWith(t.Text, Qt::CaseInsensitive)) {
            t.Done = true;
            SetCurrentCell(t.At, t.Col);
            scrollTo(currentIndex());
            return;
        }
        ++t.At;
    }
    QTimer::singleShot(0, this, [this] { SearchOn(); });
}

bool FlexGrid::RowsChanged() const
{
    const PagedRows* pages = model_->Pages();
    return pages && (pages->Stale() || pages->Failure());
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    // With no current cell (rows bound afresh), the view makes its first cell current through
    // moveCursor: a placement waiting for the count still puts the user back where they stood.
    const QScopedValueRollback<bool> entering(enteringFocus_, true);
    QTableView::focusInEvent(event);
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    // The moment it was typed, for a text typed into a column (keyboardSearch).
    keyStamp_ = event->timestamp();
    QTableView::keyPressEvent(event);
    keyStamp_ = 0;
}

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (enteringFocus_)
        return QTableView::moveCursor(action, modifiers);
    // A key that moves ends what was waiting for rows still to come.
    placing_.reset();
    typed_.reset();
    // Ctrl+End goes to the last row counted, and on to the last as the count reaches it.
    toEnd_ = action == MoveEnd && (modifiers & Qt::ControlModifier) && model_->Counting();
    if (action == MoveEnd && (modifiers & Qt::ControlModifier))
        model_->Rows();
    return QTableView::moveCursor(action, modifiers);
}

QRect FlexGrid::CellRect(int r, int c) const
{
    return visualRect(model_->index(r - FixedRows(), c - FixedCols()));
}

void FlexGrid::SetRowHidden(int r, bool hidden)
{
    if (r < FixedRows())
        return;
    setRowHidden(r - FixedRows(), hidden);
    if (frozen_)
        frozen_->setRowHidden(r - FixedRows(), hidden);
}

bool FlexGrid::RowHidden(int r) const
{
    return r >= FixedRows() && isRowHidden(r - FixedRows());
}

void FlexGrid::SetFrozenCols(int cols)
{
    frozenCols_ = std::max(cols, 0);
    if (frozenCols_ == 0) {
        delete frozen_;
        frozen_ = nullptr;
        return;
    }
    if (!frozen_) {
        // A second view of the same cells and selection laid over the left edge; it scrolls
        // up and down with the grid and never sideways.
        frozen_ = new QTableView(this);
        frozen_->setModel(model_);
        frozen_->setSelectionModel(selectionModel());
        frozen_->setItemDelegate(itemDelegate());
        frozen_->setFocusPolicy(Qt::NoFocus);
        frozen_->setSelectionMode(selectionMode());
        frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        frozen_->verticalHeader()->hide();
        frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        frozen_->horizontalHeader()->setHighlightSections(false);
        frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setVerticalScrollMode(verticalScrollMode());
        frozen_->setWordWrap(false);
        frozen_->setFrameShape(QFrame::NoFrame);
        frozen_->setContextMenuPolicy(Qt::NoContextMenu);
        viewport()->stackUnder(frozen_);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            if (section < frozenCols_) {
                frozen_->setColumnWidth(section, size);
                PlaceFrozen();
            }
        });
        connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { frozen_->setRowHeight(section, size); });
        connect(model_, &QAbstractItemModel::modelReset, this, [this] { PlaceFrozen(); });
        connect(model_, &QAbstractItemModel::columnsInserted, this, [this] { PlaceFrozen(); });
        connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { PlaceFrozen(); });
        // A click in the frozen columns is one in the grid: its current cell and its menu.
        connect(frozen_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now) {
                if (now.isValid() && now.column() < frozenCols_)
                    setFocus(Qt::MouseFocusReason);
            });
    }
    PlaceFrozen();
}

void FlexGrid::PlaceFrozen()
{
    if (!frozen_)
        return;
    const int columns = model_->columnCount();
    int width = 0;
    for (int c = 0; c < columns; ++c) {
        const bool shown = c < frozenCols_ && !isColumnHidden(c);
        frozen_->setColumnHidden(c, !shown);
        if (shown) {
            frozen_->setColumnWidth(c, columnWidth(c));
            width += columnWidth(c);
        }
    }
    for (int r = 0; r < model_->rowCount(); ++r)
        frozen_->setRowHidden(r, isRowHidden(r));
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    frozen_->horizontalHeader()->setVisible(horizontalHeader()->isVisible());
    frozen_->setGeometry(
        verticalHeader()->isVisible() ? verticalHeader()->width() + frameWidth() : frameWidth(), frameWidth(),
        width, viewport()->height() + (horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0));
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    frozen_->setVisible(width > 0);
}

bool FlexGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
        if (!text.isEmpty()) {
            const QRect cell = visualRect(index);
            // The item delegate keeps this margin clear at each side of a cell's text.
            const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
            if (fontMetrics().horizontalAdvance(text) > cell.width() - 2 * margin) {
                QToolTip::showText(help->globalPos(), text, viewport(), cell);
                return true;
            }
        }
    }
    return QTableView::viewportEvent(event);
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    PlaceFrozen();
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!frozen_ || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // A cell of the frozen columns is always in sight: only scroll up or down to it. Another
    // is brought out from under them.
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < frozenCols_) {
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    const int under = frozen_->width() - visualRect(index).left();
    if (under > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - under);
}

void FlexGrid::SetRowHeight(int r, int twips)
{
    if (r < FixedRows()) {
        horizontalHeader()->setFixedHeight(Twips(twips));
        return;
    }
    verticalHeader()->resizeSection(r - FixedRows(), Twips(twips));
}

int FlexGrid::RowHeight(int r) const
{
    if (r < FixedRows())
        return ToTwips(horizontalHeader()->height());
    return ToTwips(verticalHeader()->sectionSize(r - FixedRows()));
}
