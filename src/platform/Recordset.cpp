/*
 * Holds a query's rows in memory as a snapshot to move in, search and, when opened from a table,
 * write back. Load, or Read for a statement the caller has bound, has Start drop the old rows and
 * ReadRows pack SQLite's values into cells. Cells lie row after row in blocks, placed by Where;
 * texts lie in blocks of their own, named by block number and offset. AddNew, Update and Delete
 * change the database first, then the one row held here. Update and Delete need column 0 to be the
 * rowid, and act only while the stored row still equals the snapshot.
 */
#include "platform/Recordset.h"

#include "platform/LargeBlocks.h"
#include "platform/SqliteValues.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

const QString RecordChangedError::Text
    = QStringLiteral("This Record Has Been Changed By Another User. Please Refresh...");

// Thrown by Update and Delete when there is no current row or the statement did not touch exactly
// one; the code is set here, not taken from SQLite.
RecordChangedError::RecordChangedError()
    : DbError(SQLITE_CONSTRAINT, Text)
{
}

namespace {
const QString RowIdColumn = QStringLiteral("rowid");

// The loose equality of Find: texts match whatever their case, and an integer matches a real of
// the same value (2 and 2.0). HoldsRow uses the strict == instead.
bool SameValue(const Value& a, const Value& b)
{
    if (a.IsText() && b.IsText())
        return a.ToText().compare(b.ToText(), Qt::CaseInsensitive) == 0;
    if ((a.IsInt() || a.IsDouble()) && (b.IsInt() || b.IsDouble()))
        return a.ToDouble() == b.ToDouble();
    return a == b;
}
} // namespace

// Keeps the SQL and its parameters along with the rows, since Requery runs them again. An empty
// `table` makes the rows read-only.
Recordset Recordset::Make(const Database& db, const QString& sql, const QString& table, const Params& params,
    const QMap<QString, Value>& named)
{
    Recordset rs;
    rs.db_ = db;
    rs.sql_ = sql;
    rs.table_ = table;
    rs.params_ = params;
    rs.named_ = named;
    rs.Load();
    return rs;
}

Recordset Recordset::Open(const Database& db, const QString& sql, const Params& params)
{
    return Make(db, sql, {}, params, {});
}

Recordset Recordset::OpenNamed(const Database& db, const QString& sql, const QMap<QString, Value>& named)
{
    return Make(db, sql, {}, {}, named);
}

// The rowid is put first because WhereCurrent and Update take column 0 as the row's key. `table`
// and `tail` go into the SQL as they stand, so values belong in `params`.
Recordset Recordset::OpenTable(
    const Database& db, const QString& table, const QString& tail, const Params& params)
{
    const QString sql = QStringLiteral("SELECT rowid AS rowid, * FROM ") + table
        + (tail.isEmpty() ? QString() : QStringLiteral(" ") + tail);
    return Make(db, sql, table, params, {});
}

namespace {
// Up to this many cells a listing's blocks are small ones from the heap; beyond, large ones.
constexpr size_t CellsPerBlock = 4096;
// With 10 columns a small block holds 4096 / 10 = 409 rows, so the first 32 blocks cover 13088
// rows and row 13088 opens the first large one.
constexpr size_t SmallBlocks = 32;
constexpr size_t LargeBlockBytes = LargeBlocks::Size;
// The same for texts: a few small blocks, then large ones.
constexpr size_t TextBlock = 65536;
constexpr size_t SmallTextBlocks = 8;
} // namespace

// LargeBlocks::Take is not told a size, so a large block must be asked for with LargeBlockBytes,
// as both callers here do.
Recordset::Block::Block(size_t bytes, bool large)
    : size_(bytes)
    , large_(large)
{
    bytes_ = static_cast<char*>(large ? LargeBlocks::Take() : ::operator new(bytes));
}

Recordset::Block::Block(const Block& o)
    : Block(o.size_, o.large_)
{
    std::memcpy(bytes_, o.bytes_, size_);
}

// The copy is made before anything is given up: if memory runs out this block is unchanged, else
// the swap in the move hands the old bytes to the temporary, which frees them.
Recordset::Block& Recordset::Block::operator=(const Block& o)
{
    if (this != &o)
        *this = Block(o);
    return *this;
}

// Being noexcept, it lets a growing vector move its blocks instead of copying them. The bytes keep
// their address, which ReadRows relies on for its pointer to the row above.
Recordset::Block::Block(Block&& o) noexcept
    : bytes_(std::exchange(o.bytes_, nullptr))
    , size_(std::exchange(o.size_, 0))
    , large_(o.large_)
{
}

Recordset::Block& Recordset::Block::operator=(Block&& o) noexcept
{
    std::swap(bytes_, o.bytes_);
    std::swap(size_, o.size_);
    std::swap(large_, o.large_);
    return *this;
}

Recordset::Block::~Block()
{
    if (!bytes_)
        return;
    if (large_)
        LargeBlocks::Give(bytes_);
    else
        ::operator delete(bytes_);
}

// Gives the block of a row and the index of its first cell there. With 10 columns, row 1000 is in
// block 1000 / 409 = 2 at cell 182 * 10 = 1820. The floors of 1 keep the divisions from zero when
// there are no columns or more than a block's worth. NewRow must size its blocks by the same sums.
std::pair<size_t, size_t> Recordset::Where(int row) const
{
    const size_t n = std::max<size_t>(1, size_t(columns_.size()));
    const size_t small = std::max<size_t>(1, CellsPerBlock / n);
    const auto r = size_t(row);
    if (r < small * SmallBlocks)
        return { r / small, r % small * n };
    const size_t large = std::max<size_t>(1, LargeBlockBytes / sizeof(Cell) / n);
    const size_t beyond = r - small * SmallBlocks;
    return { SmallBlocks + beyond / large, beyond % large * n };
}

// Adds a row at the end and answers its cells, not yet set: the caller must fill each one. Without
// columns the row is only counted and the answer is null.
Recordset::Cell* Recordset::NewRow()
{
    const size_t n = size_t(columns_.size());
    if (!n) {
        ++rows_;
        return nullptr;
    }
    const auto [block, at] = Where(rows_);
    // Rows are added one at a time, so the next row's block is either there or exactly one past
    // the last; Delete keeps this true by dropping an emptied block.
    if (block == blocks_.size()) {
        const bool large = block >= SmallBlocks;
        const size_t rows = std::max<size_t>(1, (large ? LargeBlockBytes / sizeof(Cell) : CellsPerBlock) / n);
        blocks_.emplace_back(large ? LargeBlockBytes : rows * n * sizeof(Cell), large);
    }
    ++rows_;
    return reinterpret_cast<Cell*>(blocks_[block].data()) + at;
}

// Does no range check: the row must be one already added.
Recordset::Cell* Recordset::CellsOf(int row)
{
    const auto [block, at] = Where(row);
    return reinterpret_cast<Cell*>(blocks_[block].data()) + at;
}

const Recordset::Cell* Recordset::CellsOf(int row) const
{
    const auto [block, at] = Where(row);
    return reinterpret_cast<const Cell*>(blocks_[block].data()) + at;
}

// Puts a text or blob after the last one stored and points the cell at it. A text never spans two
// blocks: with 65000 of 65536 bytes used, one of 600 starts a new block and the rest stays empty.
// Bytes stored are not changed or reclaimed until Start clears them all, so cells may share them.
void Recordset::StoreBytes(Cell& c, const char* p, uint32_t size)
{
    if (texts_.empty() || texts_.back().Used + size > texts_.back().Bytes.size()) {
        const bool large = texts_.size() >= SmallTextBlocks;
        const size_t room = large ? LargeBlockBytes : TextBlock;
        // A text longer than a block has one of its own size.
        texts_.push_back({ size > room ? Block(size, false) : Block(room, large), 0 });
    }
    Texts& t = texts_.back();
    c.At.Block = uint32_t(texts_.size() - 1);
    c.At.Offset = uint32_t(t.Used);
    c.Size = size;
    // An empty blob can come with a null pointer, which memcpy must not be given.
    if (size) {
        std::memcpy(t.Bytes.data() + t.Used, p, size);
        t.Used += size;
    }
}

void Recordset::Load()
{
    // Prepared as for any reader first: an error in the SQL is reported as there, and the
    // columns and the parameters' names are read from it.
    Statement st = db_.Prepare(sql_);
    std::vector<std::pair<int, Value>> binds;
    for (size_t i = 0; i < params_.size(); ++i)
        binds.emplace_back(int(i) + 1, params_[i]);
    // A named value the SQL does not mention has index 0 and is passed over.
    for (auto it = named_.begin(); it != named_.end(); ++it)
        if (const int index = st.ParameterIndex(it.key()))
            binds.emplace_back(index, it.value());
    Start(st);
    const int n = ColumnCount();

    // A query's rows go from SQLite's row into the cells as they stand. A statement that writes
    // runs through the connection's guard instead.
    const QByteArray utf8 = sql_.toUtf8();
    sqlite3* db = db_.Handle();
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &raw, nullptr);
    db_.AfterStep();
    // Whatever cannot be prepared here, or would write, is left to `st`, whose rows come in
    // through PutRow. Finalizing a null statement does nothing.
    if (prepared != SQLITE_OK || !raw || !sqlite3_stmt_readonly(raw)) {
        sqlite3_finalize(raw);
        for (const auto& [index, value] : binds)
            st.Bind(index, value);
        while (st.Step()) {
            Row row;
            for (int i = 0; i < n; ++i)
                row.push_back(st.Column(i));
            NewRow();
            PutRow(rows_ - 1, row);
        }
        return;
    }
    // Frees the statement on every way out, a failed bind or step included; the error's text is
    // taken before that happens.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalize(raw, &sqlite3_finalize);
    for (const auto& [index, value] : binds)
        if (const int rc = BindValue(raw, index, value); rc != SQLITE_OK)
            throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(db)));
    ReadRows(raw);
}

// The caller binds the statement beforehand. It is reset whether the reading ends or fails, so it
// does not stay open on a row and can be run again.
Recordset Recordset::Read(const Database& db, Statement& st)
{
    if (!st.IsValid() || !sqlite3_stmt_readonly(st.stmt_))
        throw DbError(SQLITE_MISUSE, QStringLiteral("Only a query's rows are read: ") + st.Sql());
    Recordset rs;
    rs.db_ = db;
    rs.sql_ = st.Sql();
    // The bound values are not kept here, so Requery has to refuse these rows.
    rs.once_ = true;
    rs.Start(st);
    try {
        rs.ReadRows(st.stmt_);
    } catch (...) {
        st.Reset();
        throw;
    }
    st.Reset();
    return rs;
}

// Takes the columns from the prepared statement before any row is read, as the number of columns
// decides the layout of the blocks.
void Recordset::Start(const Statement& st)
{
    columns_.clear();
    declTypes_.clear();
    const int n = st.ColumnCount();
    for (int i = 0; i < n; ++i) {
        columns_ << st.ColumnName(i);
        declTypes_ << st.DeclType(i);
    }
    blocks_.clear();
    texts_.clear();
    rows_ = 0;
    opened_ = true;
    pos_ = 0;
}

void Recordset::ReadRows(sqlite3_stmt* raw)
{
    sqlite3* db = sqlite3_db_handle(raw);
    const int n = ColumnCount();
    const Cell* above = nullptr;
    for (bool first = true;; first = false) {
        const int rc = sqlite3_step(raw);
        // The first step takes the lock: a wait for it under the busy box is over.
        if (first)
            db_.AfterStep();
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(db)));
        Cell* row = NewRow();
        for (int i = 0; i < n; ++i) {
            Cell& c = row[i];
            // The column looked up once and its value read from it, instead of a look-up (and
            // the connection's checks) for its type, its bytes and its size each. The value is
            // read at once on this thread, before the next step.
            sqlite3_value* v = sqlite3_column_value(raw, i);
            // The type is read before the value: SQLite may convert a value when asked for it in
            // another form, and its type is then no longer certain.
            c.Type = uint8_t(sqlite3_value_type(v));
            c.Size = 0;
            switch (c.Type) {
            case SQLITE_INTEGER:
                c.Int = sqlite3_value_int64(v);
                break;
            case SQLITE_FLOAT:
                c.Real = sqlite3_value_double(v);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const auto* p = c.Type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                                                      : static_cast<const char*>(sqlite3_value_blob(v));
                // The size is asked after the text, since fetching the text may convert it to
                // UTF-8 and change its length.
                const auto size = uint32_t(sqlite3_value_bytes(v));
                // A value equal to the one above it shares its bytes: 1000 rows in a run with the
                // same 4-byte text store 4 bytes, not 4000. Type and size are compared first,
                // being cheap.
                if (above && above[i].Type == c.Type && above[i].Size == size
                    && std::equal(p, p + size, BytesOf(above[i]))) {
                    c.At = above[i].At;
                    c.Size = size;
                } else {
                    StoreBytes(c, p, size);
                }
                break;
            }
            default:
                c.Type = SQLITE_NULL;
                c.Int = 0;
            }
        }
        above = row;
    }
}

// A row or column out of range reads as null, the same as a stored null; RowAt throws instead.
Value Recordset::ValueAt(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= int(columns_.size()))
        return {};
    const Cell& c = CellsOf(row)[column];
    switch (c.Type) {
    case SQLITE_INTEGER:
        return Value(c.Int);
    case SQLITE_FLOAT:
        return Value(c.Real);
    case SQLITE_TEXT:
        return Value(QString::fromUtf8(BytesOf(c), qsizetype(c.Size)));
    case SQLITE_BLOB:
        return Value(c.Size ? QByteArray(BytesOf(c), qsizetype(c.Size)) : QByteArray());
    default:
        return {};
    }
}

// The view of a text or blob points into this recordset's blocks and copies nothing, so it must
// not be used after a Requery or once the recordset is gone.
Recordset::CellView Recordset::CellAt(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= int(columns_.size()))
        return {};
    return ViewOf(CellsOf(row)[column]);
}

// Writes one column's cells for up to `count` rows to `out` and answers how many. With 100 rows,
// first 95 and count 10 give min(10, 5) = 5; taking the minimum first also keeps the sum from
// overflowing.
int Recordset::ColumnCells(int column, int first, int count, CellView* out) const
{
    if (column < 0 || column >= int(columns_.size()) || first < 0 || first >= rows_ || count <= 0)
        return 0;
    const int last = first + std::min(count, rows_ - first);
    const size_t n = size_t(columns_.size());
    int row = first;
    while (row < last) {
        // The rest of the row's block, one look-up for all of them.
        const auto [block, at] = Where(row);
        const Cell* cells = reinterpret_cast<const Cell*>(blocks_[block].data());
        // Only whole rows count: a block of 100 cells with 30 columns ends at 90, and the 10 left
        // over belong to no row.
        const size_t end = blocks_[block].size() / sizeof(Cell) / n * n;
        for (size_t i = at + size_t(column); i < end && row < last; i += n, ++row)
            *out++ = ViewOf(cells[i]);
    }
    return last - first;
}

Recordset::CellView Recordset::ViewOf(const Cell& c) const
{
    CellView v;
    switch (c.Type) {
    case SQLITE_INTEGER:
        v.Type = CellView::Kind::Int;
        v.Int = c.Int;
        break;
    case SQLITE_FLOAT:
        v.Type = CellView::Kind::Real;
        v.Real = c.Real;
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        v.Type = c.Type == SQLITE_TEXT ? CellView::Kind::Text : CellView::Kind::Blob;
        if (c.Size)
            v.Bytes = std::string_view(BytesOf(c), c.Size);
        break;
    default:
        break;
    }
    return v;
}

// Overwrites a row already added. Columns beyond the end of `values` become null, and a replaced
// text leaves its old bytes behind in the text block.
void Recordset::PutRow(int row, const Row& values)
{
    Cell* cells = CellsOf(row);
    for (size_t i = 0; i < size_t(columns_.size()); ++i) {
        Cell& c = cells[i];
        c.Size = 0;
        c.Int = 0;
        const Value v = i < values.size() ? values[i] : Value();
        if (v.IsInt()) {
            c.Type = SQLITE_INTEGER;
            c.Int = v.ToInt();
        } else if (v.IsDouble()) {
            c.Type = SQLITE_FLOAT;
            c.Real = v.ToDouble();
        } else if (v.IsText() || v.IsBlob()) {
            c.Type = v.IsText() ? SQLITE_TEXT : SQLITE_BLOB;
            const QByteArray b = v.ToBlob();
            StoreBytes(c, b.constData(), uint32_t(b.size()));
        } else {
            c.Type = SQLITE_NULL;
        }
    }
}

// Runs the same SQL with the same values and goes back to the first row.
void Recordset::Requery()
{
    if (once_)
        throw DbError(SQLITE_MISUSE, QStringLiteral("These rows cannot be read again: ") + sql_);
    Load();
}

// Of two columns with the same name, as a join may give, the first is found.
int Recordset::ColumnIndex(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::RequireColumn(const QString& name) const
{
    const int i = ColumnIndex(name);
    if (i < 0)
        throw DbError(SQLITE_RANGE, QStringLiteral("No column named %1 in: %2").arg(name, sql_));
    return i;
}

// Index -1 stands for no current row; ValueAt answers null for it.
Recordset::RowRef Recordset::CurrentRow() const
{
    return RowRef(this, IsBOF() || IsEOF() ? -1 : pos_);
}

Recordset::RowRef Recordset::RowAt(int index) const
{
    if (index < 0 || index >= rows_)
        throw std::out_of_range("Recordset::RowAt");
    return RowRef(this, index);
}

Value Recordset::Field(int column) const
{
    return IsBOF() || IsEOF() ? Value() : ValueAt(pos_, column);
}

Value Recordset::Field(const QString& column) const
{
    return Field(RequireColumn(column));
}

// The column is looked up once, before the search, so an unknown name throws even when there are
// no rows.
bool Recordset::Find(const QString& column, const Value& value, bool fromFirst)
{
    const int c = RequireColumn(column);
    return FindIf([&](const Recordset& rs) { return SameValue(rs.Field(c), value); }, fromFirst);
}

// Moves the position itself, as `match` reads the current row. Without `fromFirst` the current row
// is tried again, so a caller after the next match must step on first. When nothing matches, the
// position is left past the last row.
bool Recordset::FindIf(const std::function<bool(const Recordset&)>& match, bool fromFirst)
{
    for (pos_ = fromFirst ? 0 : std::max(pos_, 0); pos_ < rows_; ++pos_)
        if (match(*this))
            return true;
    return false;
}

Value CellOf(const RecordCells& cells, const QString& column)
{
    for (const auto& [name, value] : cells)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// A name that is no column here answers false at once. If every cell is left out, nothing is
// compared and any row will do.
bool Recordset::HoldsRow(const RecordCells& cells, const QStringList& leftOut) const
{
    std::vector<std::pair<int, const Value*>> compared;
    for (const auto& [name, value] : cells) {
        if (leftOut.contains(name, Qt::CaseInsensitive))
            continue;
        const int column = ColumnIndex(name);
        if (column < 0)
            return false;
        compared.emplace_back(column, &value);
    }
    for (int r = 0; r < rows_; ++r)
        if (std::all_of(compared.begin(), compared.end(),
                [&](const auto& c) { return ValueAt(r, c.first) == *c.second; }))
            return true;
    return false;
}

RecordCells Recordset::RowCells(int index) const
{
    RecordCells cells;
    if (index < 0 || index >= rows_)
        return cells;
    for (int c = 0; c < columns_.size(); ++c)
        cells.emplace_back(columns_[c], ValueAt(index, c));
    return cells;
}

// Adds its values after those already in `params`, in the order of its question marks. There must
// be a current row.
QString Recordset::WhereCurrent(Params& params) const
{
    // The key, plus every column as it was read: a row changed elsewhere matches nothing.
    QString where = QStringLiteral(" WHERE rowid = ?");
    const RowRef row = CurrentRow();
    params.push_back(row[0]);
    // IS is used because = is never true for a null, and a row with an empty column could then
    // never be matched.
    for (int i = 1; i < columns_.size(); ++i) {
        where += QStringLiteral(" AND \"") + columns_[i] + QStringLiteral("\" IS ?");
        params.push_back(row[size_t(i)]);
    }
    return where;
}

int64_t Recordset::AddNew(const std::vector<std::pair<QString, Value>>& values)
{
    if (table_.isEmpty())
        throw DbError(SQLITE_MISUSE, QStringLiteral("Read-only rows: ") + sql_);
    QStringList names, marks;
    for (const auto& [name, value] : values) {
        // The names go into the SQL itself, so only those of columns read here are let through.
        RequireColumn(name);
        names << QStringLiteral("\"") + name + QStringLiteral("\"");
        marks << QStringLiteral("?");
    }
    Statement st = db_.Prepare(QStringLiteral("INSERT INTO ") + table_ + QStringLiteral(" (")
        + names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + QStringLiteral(")"));
    int i = 0;
    for (const auto& [name, value] : values)
        st.Bind(++i, value);
    st.Exec();
    const int64_t rowid = db_.LastInsertRowId();
    // The new row goes to the end, whatever order the query asked for, and becomes the current
    // one.
    NewRow();
    pos_ = rows_ - 1;
    PutRow(pos_, ReadRow(rowid));
    return rowid;
}

void Recordset::Update(const std::vector<std::pair<QString, Value>>& values)
{
    if (table_.isEmpty())
        throw DbError(SQLITE_MISUSE, QStringLiteral("Read-only rows: ") + sql_);
    if (IsBOF() || IsEOF())
        throw RecordChangedError();
    Params params;
    QStringList sets;
    for (const auto& [name, value] : values) {
        RequireColumn(name);
        sets << QStringLiteral("\"") + name + QStringLiteral("\" = ?");
        params.push_back(value);
    }
    // Comes after the SET values are pushed, since SQLite numbers the marks from left to right:
    // new values, then the rowid, then the old values.
    const QString where = WhereCurrent(params);
    Statement st
        = db_.Prepare(QStringLiteral("UPDATE ") + table_ + QStringLiteral(" SET ") + sets.join(u',') + where);
    for (size_t i = 0; i < params.size(); ++i)
        st.Bind(int(i) + 1, params[i]);
    if (st.Exec() != 1)
        throw RecordChangedError();
    // Only this row is read afresh; the others stay as they were when loaded.
    PutRow(pos_, ReadRow(ValueAt(pos_, 0).ToInt()));
}

Recordset::Row Recordset::ReadRow(int64_t rowid) const
{
    // Read back as stored, so the snapshot holds defaults and converted values.
    Statement st = db_.Query(
        QStringLiteral("SELECT rowid AS rowid, * FROM ") + table_ + QStringLiteral(" WHERE rowid = ?"),
        rowid);
    Row row;
    if (st.Step())
        for (int c = 0; c < st.ColumnCount(); ++c)
            row.push_back(st.Column(c));
    return row;
}

// Afterwards the position is on the row that followed, or past the end if the last row went.
void Recordset::Delete()
{
    if (table_.isEmpty())
        throw DbError(SQLITE_MISUSE, QStringLiteral("Read-only rows: ") + sql_);
    if (IsBOF() || IsEOF())
        throw RecordChangedError();
    Params params;
    const QString where = WhereCurrent(params);
    Statement st = db_.Prepare(QStringLiteral("DELETE FROM ") + table_ + where);
    for (size_t i = 0; i < params.size(); ++i)
        st.Bind(int(i) + 1, params[i]);
    if (st.Exec() != 1)
        throw RecordChangedError();
    // The rows below move up one; the last block gives up its last row.
    const size_t n = size_t(columns_.size());
    if (n) {
        for (int r = pos_; r + 1 < rows_; ++r)
            std::copy_n(CellsOf(r + 1), n, CellsOf(r));
    }
    --rows_;
    // Where now gives the place just vacated; cell 0 means its block is empty. With 10 columns,
    // going from 410 rows to 409 gives block 1, cell 0, and block 1 goes. NewRow counts on this.
    if (n && Where(rows_).second == 0)
        blocks_.pop_back();
}
