/*
 * Keeps query results in compact memory, orders them without SQLite's sorter and writes them back,
 * by a statement run per row or through a virtual table that SQLite reads from. A cell is a type
 * and 64 bits; for a text or blob these bits are a place in byte blocks, written by Keep and read
 * by BytesAt. Joined rows hold only row numbers of their sources, and reads reach the real cell
 * through Where. Sorting works on byte keys or ranks, which must agree with Compare. A feed
 * travels to FeedFilter as a bound pointer, after which SQLite drives its Next and Take.
 */
#include "platform/StoredRows.h"

#include "platform/LargeBlocks.h"
#include "platform/SqliteValues.h"

#include <QStringList>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <variant>

namespace {

// The message is the connection's latest, so this must run before another call on the connection
// replaces it.
[[noreturn]] void Throw(sqlite3* db, int rc)
{
    throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(db)));
}

// The caller owns the statement and must finalize it. It is prepared straight on the connection's
// handle, and the length given is that of the UTF-8 bytes, not of the QString.
sqlite3_stmt* PrepareRaw(sqlite3* db, const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        Throw(db, rc);
    }
    return stmt;
}

template <typename T> int Order(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

// A whole number against a real, exactly, as SQLite compares them.
int IntAgainstReal(int64_t i, double r)
{
    // Reals outside int64's range are decided first, as casting them would be undefined. 2^63
    // itself is no int64 but -2^63 is, hence >= at the top and < at the bottom.
    if (r < -9.2233720368547758e18)
        return 1;
    if (r >= 9.2233720368547758e18)
        return -1;
    // The cast drops the fraction: 7 against 5.5 is settled here as 7 against 5, while 5 against
    // 5.5 ties and goes on to the last line.
    const auto truncated = int64_t(r);
    if (i != truncated)
        return Order(i, truncated);
    // Here i is the real's whole part. A real with a fraction is below 2^53 in size, so double(i)
    // is exact and only the fraction decides: 5 is below 5.5, and -5 is above -5.5.
    return Order(double(i), r);
}

// Bytes from 0x80 up, the parts of longer UTF-8 characters, pass unchanged.
unsigned char FoldAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Eight bytes with their ASCII capitals made small, as FoldAscii makes each.
uint64_t FoldWord(uint64_t x)
{
    constexpr uint64_t ones = 0x0101010101010101ull, high = ones * 0x80;
    // With the high bits cleared, the sums below stay within their bytes (at most 0x7f + 0x3f =
    // 0xbe), so none carries into its neighbour.
    const uint64_t low = x & ~high;
    const uint64_t fromA = low + ones * (0x80 - 'A'); // high bit set where a byte >= 'A'
    const uint64_t pastZ = low + ones * (0x80 - 'Z' - 1); // high bit set where a byte > 'Z'
    // A capital has fromA's high bit and not pastZ's; 0x80 moved down by two is 0x20, the bit that
    // makes it small. 'A' (0x41) gives 0x80 and 0x66, so it becomes 0x61; '[' (0x5b) gives 0x80 in
    // pastZ and stays. ~x leaves out bytes such as 0xc3, whose low bits alone look like a capital.
    return x | ((fromA & ~pastZ & ~x & high) >> 2);
}

// The feed's rows as an eponymous virtual table: columns c0.. and the hidden feed, which a query
// must give as the feed's pointer.
const char* const FeedModule = "tb_stored_rows_feed";
// The same name must be given when the pointer is bound and when it is taken out, or SQLite
// answers null. SQLite keeps the string's address, so it must be static.
const char* const FeedPointer = "StoredRowsFeed";

// One scan's state. SQLite holds it as its base type, and the module's functions cast it back.
struct FeedCursor : sqlite3_vtab_cursor {
    StoredRowsFeed* Feed = nullptr;
    bool End = true;
    sqlite3_int64 Row = 0;
};

int FeedConnect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** vtab, char**)
{
    std::string schema = "CREATE TABLE x(";
    // Every cell column is declared, however few an insert reads. The hidden feed comes after c0
    // to c63 and so has index MaxColumns, which FeedBestIndex and FeedColumn rely on.
    for (int i = 0; i < StoredRowsFeed::MaxColumns; ++i)
        schema += "c" + std::to_string(i) + ", ";
    schema += "feed HIDDEN)";
    if (const int rc = sqlite3_declare_vtab(db, schema.c_str()); rc != SQLITE_OK)
        return rc;
    *vtab = static_cast<sqlite3_vtab*>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    if (!*vtab)
        return SQLITE_NOMEM;
    // zErrMsg must start null, since FeedAdvance frees whatever it holds before setting it.
    std::memset(*vtab, 0, sizeof(sqlite3_vtab));
    return SQLITE_OK;
}

int FeedDisconnect(sqlite3_vtab* vtab)
{
    sqlite3_free(vtab);
    return SQLITE_OK;
}

int FeedBestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.iColumn == StoredRowsFeed::MaxColumns && c.op == SQLITE_INDEX_CONSTRAINT_EQ && c.usable) {
            // Argument 1 here arrives as argv[0] in FeedFilter. With omit set SQLite need not test
            // the equality again, which FeedColumn could not satisfy: it leaves the hidden column
            // NULL.
            info->aConstraintUsage[i].argvIndex = 1;
            info->aConstraintUsage[i].omit = 1;
            info->estimatedCost = 1;
            return SQLITE_OK;
        }
    }
    return SQLITE_CONSTRAINT; // no rows without the feed
}

// A failed allocation becomes a result code, as an exception must not pass through SQLite. SQLite
// itself sets the cursor's pVtab after this returns, and FeedAdvance reads it.
int FeedOpen(sqlite3_vtab*, sqlite3_vtab_cursor** cursor)
{
    *cursor = new (std::nothrow) FeedCursor();
    return *cursor ? SQLITE_OK : SQLITE_NOMEM;
}

int FeedClose(sqlite3_vtab_cursor* cursor)
{
    delete static_cast<FeedCursor*>(cursor);
    return SQLITE_OK;
}

// No exception crosses SQLite: the feed's failure becomes the statement's error.
int FeedAdvance(FeedCursor* c)
{
    try {
        // A missing feed ends the scan at once instead of failing.
        c->End = !c->Feed || !c->Feed->Next();
        ++c->Row;
        return SQLITE_OK;
    } catch (const std::exception& e) {
        // SQLite frees this message with sqlite3_free, so it must come from sqlite3_mprintf. The
        // "%s" keeps percent signs in the text from being read as formats.
        sqlite3_free(c->pVtab->zErrMsg);
        c->pVtab->zErrMsg = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
}

int FeedFilter(sqlite3_vtab_cursor* cursor, int, const char*, int argc, sqlite3_value** argv)
{
    auto* c = static_cast<FeedCursor*>(cursor);
    // Null unless the value was bound with sqlite3_bind_pointer under this very name; an ordinary
    // SQL value gives an empty scan.
    c->Feed = argc > 0 ? static_cast<StoredRowsFeed*>(sqlite3_value_pointer(argv[0], FeedPointer)) : nullptr;
    c->Row = 0;
    // SQLite expects a filtered cursor to stand on its first row, so the feed's first Next happens
    // here. The feed is not rewound: another filter would go on from where it stands.
    return FeedAdvance(c);
}

int FeedNext(sqlite3_vtab_cursor* cursor)
{
    return FeedAdvance(static_cast<FeedCursor*>(cursor));
}

int FeedEof(sqlite3_vtab_cursor* cursor)
{
    return static_cast<FeedCursor*>(cursor)->End;
}

int FeedColumn(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int column)
{
    auto* c = static_cast<FeedCursor*>(cursor);
    // The hidden feed column; a result left unset is NULL.
    if (column >= StoredRowsFeed::MaxColumns)
        return SQLITE_OK;
    try {
        StoredRowsFeed::Cell cell(context);
        c->Feed->Take(column, cell);
    } catch (const std::exception& e) {
        // The error set on the context fails the statement even though SQLITE_OK is returned;
        // SQLite copies the message, so the exception may go.
        sqlite3_result_error(context, e.what(), -1);
    }
    return SQLITE_OK;
}

// Rows number from 1, as FeedAdvance counts up before the first row is read.
int FeedRowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* rowid)
{
    *rowid = static_cast<FeedCursor*>(cursor)->Row;
    return SQLITE_OK;
}

sqlite3_module MakeFeedModule()
{
    // Methods not set stay null; without xUpdate the table can only be read.
    sqlite3_module m {};
    // No xCreate: the table is there on every connection that knows the module, by its name.
    m.xConnect = FeedConnect;
    m.xBestIndex = FeedBestIndex;
    m.xDisconnect = FeedDisconnect;
    m.xOpen = FeedOpen;
    m.xClose = FeedClose;
    m.xFilter = FeedFilter;
    m.xNext = FeedNext;
    m.xEof = FeedEof;
    m.xColumn = FeedColumn;
    m.xRowid = FeedRowid;
    return m;
}

} // namespace

StoredRows::BlockPtr StoredRows::NewBlock(size_t size)
{
    // Whole blocks come from LargeBlocks without a size being passed, so the two sizes must be the
    // same.
    static_assert(BlockSize == LargeBlocks::Size);
    if (size == BlockSize)
        return BlockPtr(LargeBlocks::Take(), BlockFree { true });
    // The first of few rows, or a text longer than a block (rare): kept apart from the shared
    // blocks.
    void* data = std::malloc(size);
    if (!data)
        throw std::bad_alloc();
    return BlockPtr(data, BlockFree { false });
}

// The flag set in NewBlock travels with the block, so that memory goes back to the allocator it
// came from.
void StoredRows::BlockFree::operator()(void* block) const
{
    if (Shared)
        LargeBlocks::Give(block);
    else
        std::free(block);
}

// Drops all rows and starts afresh; views that Bytes gave out end here, unless other rows share
// the blocks. With room_ at 0 the next Keep opens a new block.
void StoredRows::Start(int columns)
{
    columns_ = columns;
    rows_ = 0;
    types_.Clear();
    cells_.Clear();
    bytes_.clear();
    used_ = room_ = 0;
    nextRoom_ = FirstRoom;
    joined_.reset();
    picks_.Clear();
}

// The sources must hold cells of their own, not be joined rows themselves, because Where goes down
// one level only.
void StoredRows::Join(std::vector<StoredRows> sources, std::vector<std::pair<int, int>> columns)
{
    auto joined = std::make_unique<Joined>();
    joined->Sources = std::move(sources);
    joined->Columns = std::move(columns);
    Start(int(joined->Columns.size()));
    // Set last, because Start clears joined_.
    joined_ = std::move(joined);
}

int StoredRows::AddJoined(const int* picks)
{
    // Picks lie row after row: with 2 sources, row 3 has its picks at 6 and 7.
    const size_t count = joined_->Sources.size(), at = size_t(rows_) * count;
    picks_.Grow(at + count);
    for (size_t i = 0; i < count; ++i)
        picks_[at + i] = picks[i];
    return rows_++;
}

int StoredRows::AddRow()
{
    const size_t at = size_t(rows_) * size_t(columns_);
    types_.Grow(at + size_t(columns_));
    cells_.Grow(at + size_t(columns_));
    // Grow clears nothing, so each new cell must be written before it can be read.
    for (size_t i = at; i < at + size_t(columns_); ++i) {
        types_[i] = Type::Null;
        cells_[i] = 0;
    }
    return rows_++;
}

void StoredRows::Read(const Database& db, const QString& sql, const std::vector<Value>& values)
{
    sqlite3* h = db.Handle();
    // Finalizes the statement on each way out, including the throws below.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(PrepareRaw(h, sql), sqlite3_finalize);
    sqlite3_stmt* st = stmt.get();
    for (size_t i = 0; i < values.size(); ++i)
        if (const int rc = BindValue(st, int(i) + 1, values[i]); rc != SQLITE_OK)
            Throw(h, rc);
    // The old rows are dropped only now, so a failed prepare or bind leaves them as they were. A
    // failing step, though, leaves the rows read up to then.
    Start(sqlite3_column_count(st));
    // Runs on over all the rows, keeping equal to At(row, c) without a multiplication per cell.
    size_t at = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        types_.Grow(at + size_t(columns_));
        cells_.Grow(at + size_t(columns_));
        for (int c = 0; c < columns_; ++c, ++at) {
            // The cell's value taken once, then read without the per-call checks and locking of
            // the column functions; it lives until the next step, as the rows use it.
            sqlite3_value* v = sqlite3_column_value(st, c);
            uint64_t cell = 0;
            Type type = Type::Null;
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER: {
                type = Type::Int;
                const int64_t i = sqlite3_value_int64(v);
                std::memcpy(&cell, &i, sizeof cell);
                break;
            }
            case SQLITE_FLOAT: {
                type = Type::Real;
                const double d = sqlite3_value_double(v);
                std::memcpy(&cell, &d, sizeof cell);
                break;
            }
            case SQLITE_TEXT: {
                type = Type::Text;
                // The text is asked for before its size: this call may convert the value to UTF-8,
                // and the byte count must be of that form.
                const unsigned char* p = sqlite3_value_text(v);
                cell = Keep(p, uint32_t(sqlite3_value_bytes(v)));
                break;
            }
            case SQLITE_BLOB: {
                type = Type::Blob;
                const void* p = sqlite3_value_blob(v);
                cell = Keep(p, uint32_t(sqlite3_value_bytes(v)));
                break;
            }
            default:
                break;
            }
            types_[at] = type;
            cells_[at] = cell;
        }
        ++rows_;
    }
    // The loop also ends on an error, which must not pass for the end of the rows.
    if (rc != SQLITE_DONE)
        Throw(h, rc);
}

void StoredRows::Set(int row, int column, const StoredRows& from, int fromRow, int fromColumn)
{
    // Both sides are indexed directly, without Where, so neither may be joined rows.
    const size_t to = At(row, column), at = from.At(fromRow, fromColumn);
    const Type type = from.types_[at];
    types_[to] = type;
    // Bytes from other rows are copied, so those rows may go away afterwards. Within the same rows
    // the place alone is copied, and both cells point to the same bytes.
    if ((type == Type::Text || type == Type::Blob) && &from != this) {
        const std::string_view bytes = from.Bytes(fromRow, fromColumn);
        cells_[to] = Keep(bytes.data(), uint32_t(bytes.size()));
    } else {
        cells_[to] = from.cells_[at];
    }
}

uint64_t StoredRows::Share(const StoredRows& from)
{
    // What to add to a place in `from` to find it here. With 3 blocks already held, its block 1
    // becomes block 4: adding 3 << 32 moves the block and leaves the offset. Blocks that `from`
    // opens after this call are not covered, so its texts should be complete first.
    const auto shared = uint64_t(bytes_.size()) << 32;
    bytes_.insert(bytes_.end(), from.bytes_.begin(), from.bytes_.end());
    // The last block now is another's: bytes kept from here on start a block of their own.
    used_ = room_ = 0;
    return shared;
}

uint64_t StoredRows::Keep(const void* data, uint32_t size)
{
    const size_t need = sizeof size + size;
    // What is left of the old block stays unused. A first text of 10 bytes needs 14, opens a block
    // of 16 KB and leaves used_ at 14; the next block opened will have at least 32 KB.
    if (used_ + need > room_) {
        // A long text gets a block of its own size.
        room_ = std::max(need, nextRoom_);
        nextRoom_ = std::min(nextRoom_ * 2, BlockSize);
        BlockPtr block = NewBlock(room_);
        // The deleter must go along into the shared_ptr, as it knows whether the block is a shared
        // one.
        BlockFree free = block.get_deleter();
        bytes_.emplace_back(block.release(), free);
        used_ = 0;
    }
    char* p = static_cast<char*>(bytes_.back().get()) + used_;
    // Lengths fall on any address, since texts are packed without padding; hence memcpy here and
    // in BytesAt.
    std::memcpy(p, &size, sizeof size);
    // An empty value may come with a null pointer, which memcpy must not be given.
    if (size)
        std::memcpy(p + sizeof size, data, size);
    // The third block at offset 14 gives (2 << 32) | 14. Share relies on the block being in the
    // high half.
    const uint64_t where = (uint64_t(bytes_.size() - 1) << 32) | used_;
    used_ += need;
    return where;
}

int64_t StoredRows::IntAt(size_t at) const
{
    // A real loses its fraction toward zero (2.9 gives 2); text, bytes and NULL give 0.
    if (types_[at] == Type::Real)
        return int64_t(RealAt(at));
    if (types_[at] != Type::Int)
        return 0;
    int64_t i = 0;
    std::memcpy(&i, &cells_[at], sizeof i);
    return i;
}

double StoredRows::RealAt(size_t at) const
{
    if (types_[at] == Type::Int)
        return double(IntAt(at));
    if (types_[at] != Type::Real)
        return 0;
    double d = 0;
    std::memcpy(&d, &cells_[at], sizeof d);
    return d;
}

std::string_view StoredRows::BytesAt(size_t at) const
{
    if (types_[at] != Type::Text && types_[at] != Type::Blob)
        return {};
    const uint64_t cell = cells_[at];
    // Undoes Keep's packing. The view points into the block itself and stays good while rows are
    // added, as byte blocks never move.
    const char* p = static_cast<const char*>(bytes_[size_t(cell >> 32)].get()) + (cell & 0xffffffffu);
    uint32_t size = 0;
    std::memcpy(&size, p, sizeof size);
    return { p + sizeof size, size };
}

int64_t StoredRows::Int(int row, int column) const
{
    const Place p = Where(row, column);
    return p.Rows ? p.Rows->IntAt(p.At) : 0;
}

double StoredRows::Real(int row, int column) const
{
    const Place p = Where(row, column);
    return p.Rows ? p.Rows->RealAt(p.At) : 0;
}

std::string_view StoredRows::Bytes(int row, int column) const
{
    const Place p = Where(row, column);
    return p.Rows ? p.Rows->BytesAt(p.At) : std::string_view();
}

// Only the output the kind uses is written; the others keep what the caller had in them. Unlike
// Int and Real, nothing is converted between whole and real.
StoredRows::Type StoredRows::Get(
    int row, int column, int64_t& whole, double& real, std::string_view& bytes) const
{
    const Place p = Where(row, column);
    if (!p.Rows)
        return Type::Null;
    const Type type = p.Rows->types_[p.At];
    switch (type) {
    case Type::Int:
        std::memcpy(&whole, &p.Rows->cells_[p.At], sizeof whole);
        break;
    case Type::Real:
        std::memcpy(&real, &p.Rows->cells_[p.At], sizeof real);
        break;
    case Type::Text:
    case Type::Blob:
        bytes = p.Rows->BytesAt(p.At);
        break;
    case Type::Null:
        break;
    }
    return type;
}

// Texts and blobs are copied into the Value, so it may outlive the rows.
Value StoredRows::Cell(int row, int column) const
{
    switch (TypeOf(row, column)) {
    case Type::Int:
        return Value(Int(row, column));
    case Type::Real:
        return Value(Real(row, column));
    case Type::Text: {
        const std::string_view s = Bytes(row, column);
        return Value(QString::fromUtf8(s.data(), qsizetype(s.size())));
    }
    case Type::Blob: {
        const std::string_view s = Bytes(row, column);
        return Value(QByteArray(s.data(), qsizetype(s.size())));
    }
    case Type::Null:
        break;
    }
    return Value();
}

int StoredRows::Compare(int a, int b, int column, bool noCase) const
{
    const Type x = TypeOf(a, column), y = TypeOf(b, column);
    // NULL, then numbers, then texts, then bytes.
    auto rank = [](Type t) {
        // Whole numbers and reals share a rank, so that 2 and 2.0 can compare equal.
        return t == Type::Null ? 0 : t == Type::Int || t == Type::Real ? 1 : t == Type::Text ? 2 : 3;
    };
    if (rank(x) != rank(y))
        return Order(rank(x), rank(y));
    switch (x) {
    case Type::Null:
        return 0;
    case Type::Int:
        return y == Type::Int ? Order(Int(a, column), Int(b, column))
                              : IntAgainstReal(Int(a, column), Real(b, column));
    case Type::Real:
        // The other cell is a whole number here. The helper takes the whole number first, so the
        // sides are swapped and the sign turned back.
        return y == Type::Real ? Order(Real(a, column), Real(b, column))
                               : -IntAgainstReal(Int(b, column), Real(a, column));
    case Type::Text:
    case Type::Blob:
        break;
    }
    const std::string_view s = Bytes(a, column), t = Bytes(b, column);
    const size_t n = std::min(s.size(), t.size());
    if (x == Type::Text && noCase) {
        size_t i = 0;
        // Eight bytes at a time while they agree as they stand.
        for (uint64_t p = 0, q = 0; i + sizeof p <= n; i += sizeof p) {
            std::memcpy(&p, s.data() + i, sizeof p);
            std::memcpy(&q, t.data() + i, sizeof q);
            if (p != q)
                break;
        }
        // Goes on from the first word that differed, or from the last few bytes. A word that
        // differs may differ in case only, so from there each byte is folded and compared.
        for (; i < n; ++i) {
            const unsigned char p = FoldAscii(static_cast<unsigned char>(s[i]));
            const unsigned char q = FoldAscii(static_cast<unsigned char>(t[i]));
            if (p != q)
                return Order(p, q);
        }
    } else if (const int c = n ? std::memcmp(s.data(), t.data(), n) : 0; c != 0) {
        return c;
    }
    // All the shared bytes agree, so the shorter comes first: "ab" before "abc".
    return Order(s.size(), t.size());
}

bool StoredRows::AppendSortKey(
    int row, const std::vector<std::pair<int, bool>>& columns, std::string& key) const
{
    // Each cell: its kind (NULL, number, text, bytes, in Compare's order), then a number as its
    // real's bits turned to order as unsigned bytes, or a text or bytes with 0 and 1 escaped and
    // a 0 after, so that a shorter text orders first.
    for (const auto& [column, noCase] : columns) {
        const Type type = TypeOf(row, column);
        switch (type) {
        case Type::Null:
            key.push_back('\x01');
            break;
        case Type::Int:
        case Type::Real: {
            double d = Real(row, column);
            if (type == Type::Int) {
                const int64_t i = Int(row, column);
                // Beyond 2^53 different whole numbers can share one double: 2^53 + 1 would get the
                // key of 2^53. The caller must then fall back to Compare.
                if (i > (int64_t(1) << 53) || i < -(int64_t(1) << 53))
                    return false;
            }
            if (d == 0)
                d = 0; // -0 orders with 0
            uint64_t bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            // Positive numbers get the top bit set, which puts them above the negative ones;
            // negative ones have all bits flipped, so that a larger size orders lower. -2, -1 and
            // 1 begin with 0x3fff, 0x400f and 0xbff0.
            bits = (bits >> 63) ? ~bits : bits ^ (uint64_t(1) << 63);
            char buffer[9] = { '\x02' };
            // Highest byte first, so that comparing bytes compares the numbers.
            for (int i = 1; i < 9; ++i)
                buffer[i] = char((bits >> (64 - 8 * i)) & 0xff);
            key.append(buffer, sizeof buffer);
            break;
        }
        case Type::Text:
        case Type::Blob: {
            // Blobs are never folded, as in Compare.
            const bool fold = type == Type::Text && noCase;
            const std::string_view bytes = Bytes(row, column);
            // Copied whole and folded in place eight bytes at a time; bytes 0 and 1, which need
            // escaping, are rare enough to be put right afterwards.
            const size_t at = key.size();
            key.push_back(type == Type::Text ? '\x03' : '\x04');
            key.append(bytes);
            // Taken after the append, which may have moved the buffer.
            char* p = key.data() + at + 1;
            constexpr uint64_t ones = 0x0101010101010101ull;
            bool escape = false;
            size_t i = 0;
            for (uint64_t w = 0; i + sizeof w <= bytes.size(); i += sizeof w) {
                std::memcpy(&w, p + i, sizeof w);
                // A borrow can mark a byte wrongly, but only above one that really is below 2, so
                // the answer for the whole word is right.
                escape |= ((w - ones * 2) & ~w & (ones * 0x80)) != 0; // a byte below 2
                if (fold) {
                    w = FoldWord(w);
                    std::memcpy(p + i, &w, sizeof w);
                }
            }
            for (; i < bytes.size(); ++i) {
                const auto u = static_cast<unsigned char>(p[i]);
                escape |= u <= 1;
                if (fold)
                    p[i] = char(FoldAscii(u));
            }
            if (escape) {
                // Rebuilt from the stored bytes behind the kind byte, as the copy in the key may
                // already be folded.
                key.resize(at + 1);
                for (const char c : bytes) {
                    const auto u
                        = fold ? FoldAscii(static_cast<unsigned char>(c)) : static_cast<unsigned char>(c);
                    if (u <= 1)
                        key.push_back('\x01');
                    // 0 becomes 1 1 and 1 becomes 1 2, which keeps their order and leaves 0 free
                    // as the end mark: the bytes 61 00 62 are written as 61 01 01 62 00.
                    key.push_back(char(u <= 1 ? u + 1 : u));
                }
            }
            // The end mark is below any byte of a text, so "ab" orders before "abc" whatever the
            // next column adds to the key.
            key.push_back('\0');
            break;
        }
        }
    }
    return true;
}

std::vector<int> StoredRows::OrderedJoined(const std::vector<std::pair<int, bool>>& columns) const
{
    // Each column's cells ranked once over its source's rows, far fewer than the rows made of
    // them: NULL 0, then cells equal as Compare finds them sharing a rank. The rows then sort by
    // their columns' ranks, with no key bytes of their own.
    struct Ranked {
        int Source, Field;
        bool NoCase;
        std::vector<uint32_t> Ranks; // by the source's row
    };
    std::vector<Ranked> ranked;
    ranked.reserve(columns.size()); // rankOf points into it
    std::vector<const Ranked*> rankOf; // of each column, none for a column of no source
    for (const auto& [column, noCase] : columns) {
        const auto [source, field] = joined_->Columns[size_t(column)];
        // Such a column is NULL in each row; its ranks stay at the 0 they start with.
        if (source < 0) {
            rankOf.push_back(nullptr);
            continue;
        }
        // Columns showing the same field with the same folding share one ranking, so the source is
        // sorted once for them.
        auto known = std::find_if(ranked.begin(), ranked.end(),
            [&](const Ranked& r) { return r.Source == source && r.Field == field && r.NoCase == noCase; });
        if (known == ranked.end()) {
            const StoredRows& from = joined_->Sources[size_t(source)];
            Ranked r { source, field, noCase, std::vector<uint32_t>(size_t(from.Size())) };
            uint32_t rank = 0;
            int before = -1;
            // Equal cells come one after another in this order, so comparing with the row before
            // is enough: NULL, 5, 5, 7 get ranks 0, 1, 1, 2.
            for (const int row : from.Ordered({ { field, noCase } })) {
                if (!from.IsNull(row, field)) {
                    if (before < 0 || from.IsNull(before, field)
                        || from.Compare(row, before, field, noCase) != 0)
                        ++rank;
                    r.Ranks[size_t(row)] = rank;
                }
                before = row;
            }
            known = ranked.insert(ranked.end(), std::move(r));
        }
        rankOf.push_back(&*known);
    }
    const size_t count = columns.size(), sources = joined_->Sources.size();
    std::vector<uint32_t> ranks(size_t(rows_) * count);
    for (size_t row = 0; row < size_t(rows_); ++row)
        for (size_t k = 0; k < count; ++k)
            if (const Ranked* r = rankOf[k]) {
                // A row that picks nothing from this source reads as NULL and so takes rank 0,
                // like a stored NULL.
                const int pick = picks_[row * sources + size_t(r->Source)];
                ranks[row * count + k] = pick < 0 ? 0 : r->Ranks[size_t(pick)];
            }
    // The first two ranks held beside the row: most rows differ in them.
    struct Entry {
        uint64_t Head;
        int Row;
    };
    std::vector<Entry> entries(static_cast<size_t>(rows_));
    for (size_t row = 0; row < entries.size(); ++row) {
        // The first column's rank takes the high half, so it decides before the second: ranks 3
        // and 7 make 3 << 32 | 7.
        const uint64_t first = count > 0 ? ranks[row * count] : 0,
                       second = count > 1 ? ranks[row * count + 1] : 0;
        entries[row] = { first << 32 | second, int(row) };
    }
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.Head != b.Head)
            return a.Head < b.Head;
        const uint32_t* x = &ranks[size_t(a.Row) * count];
        const uint32_t* y = &ranks[size_t(b.Row) * count];
        // Starts at the third column, as equal heads mean equal first two ranks.
        for (size_t k = 2; k < count; ++k)
            if (x[k] != y[k])
                return x[k] < y[k];
        // std::sort does not keep equal rows in order by itself; the row number does it, here and
        // in Ordered.
        return a.Row < b.Row;
    });
    std::vector<int> order(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        order[i] = entries[i].Row;
    return order;
}

std::vector<int> StoredRows::Ordered(const std::vector<std::pair<int, bool>>& columns) const
{
    if (joined_)
        return OrderedJoined(columns);
    std::vector<int> order(static_cast<size_t>(rows_));
    std::iota(order.begin(), order.end(), 0);
    // Each row's key in one buffer; the sort compares their first eight bytes held beside the
    // row, then the keys, and reaches into no cell.
    struct Entry {
        uint64_t Head;
        uint32_t At, Size;
        int Row;
    };
    std::vector<Entry> entries(static_cast<size_t>(rows_));
    std::string keys;
    bool exact = true;
    // Stops at the first row without an exact key, as keys are of use only when every row has one.
    for (int row = 0; row < rows_ && exact; ++row) {
        const size_t at = keys.size();
        // Entries hold 32-bit offsets, so keys past that size also lead to sorting with Compare.
        exact = AppendSortKey(row, columns, keys) && keys.size() <= UINT32_MAX;
        // Room for all the keys at once, told by the first: growing copies them again.
        if (row == 0)
            keys.reserve(keys.size() * size_t(rows_) * 5 / 4);
        uint64_t head = 0;
        // The key's first byte goes highest, so comparing heads as numbers compares the bytes.
        // Shorter keys are filled with 0, and a tie is left to the full comparison.
        for (size_t i = 0; i < 8; ++i)
            head = (head << 8) | (at + i < keys.size() ? static_cast<unsigned char>(keys[at + i]) : 0);
        entries[size_t(row)] = { head, uint32_t(at), uint32_t(keys.size() - at), row };
    }
    // Built keys are dropped and all the rows sorted by their cells; the stable sort keeps equal
    // rows in their order.
    if (!exact) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (const auto& [column, noCase] : columns)
                if (const int c = Compare(a, b, column, noCase); c != 0)
                    return c < 0;
            return false;
        });
        return order;
    }
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.Head != b.Head)
            return a.Head < b.Head;
        const int c = std::memcmp(keys.data() + a.At, keys.data() + b.At, std::min(a.Size, b.Size));
        if (c != 0)
            return c < 0;
        return a.Size != b.Size ? a.Size < b.Size : a.Row < b.Row;
    });
    for (size_t i = 0; i < entries.size(); ++i)
        order[i] = entries[i].Row;
    return order;
}

// A failed prepare throws from here; the destructor does not run then, and no statement is left to
// finalize.
StoredRowsInsert::StoredRowsInsert(const Database& db, const QString& sql)
    : db_(db)
    , stmt_(PrepareRaw(db.Handle(), sql))
{
}

StoredRowsInsert::~StoredRowsInsert()
{
    sqlite3_finalize(stmt_);
}

void StoredRowsInsert::Check(int rc) const
{
    if (rc != SQLITE_OK)
        Throw(db_.Handle(), rc);
}

// Texts and blobs are bound with SQLITE_STATIC, so SQLite keeps their address and copies nothing.
// A binding left in place for later runs needs the rows to live on as well.
void StoredRowsInsert::Bind(int index, const StoredRows& rows, int row, int column)
{
    int rc = SQLITE_OK;
    switch (rows.TypeOf(row, column)) {
    case StoredRows::Type::Int:
        rc = sqlite3_bind_int64(stmt_, index, rows.Int(row, column));
        break;
    case StoredRows::Type::Real:
        rc = sqlite3_bind_double(stmt_, index, rows.Real(row, column));
        break;
    case StoredRows::Type::Text: {
        const std::string_view s = rows.Bytes(row, column);
        // A text of no bytes still needs an address, or it would bind as NULL.
        rc = sqlite3_bind_text(stmt_, index, s.empty() ? "" : s.data(), int(s.size()), SQLITE_STATIC);
        break;
    }
    case StoredRows::Type::Blob: {
        const std::string_view s = rows.Bytes(row, column);
        // Binding a null address would give NULL; a zeroblob of length 0 stays an empty blob.
        rc = s.empty() ? sqlite3_bind_zeroblob(stmt_, index, 0)
                       : sqlite3_bind_blob(stmt_, index, s.data(), int(s.size()), SQLITE_STATIC);
        break;
    }
    case StoredRows::Type::Null:
        rc = sqlite3_bind_null(stmt_, index);
        break;
    }
    Check(rc);
}

void StoredRowsInsert::Bind(int index, const Value& value)
{
    Check(BindValue(stmt_, index, value));
}

void StoredRowsInsert::Exec()
{
    const int rc = sqlite3_step(stmt_);
    // A statement that answers a row is accepted too; the row is ignored and the reset ends the
    // run.
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        sqlite3_reset(stmt_);
        return;
    }
    // Copied before the reset, as later calls on the connection may replace it. The reset still
    // follows, so the statement can be run again after a failure.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_.Handle()));
    sqlite3_reset(stmt_);
    throw DbError(rc, message);
}

void StoredRowsFeed::Cell::Set(const StoredRows& rows, int row, int column)
{
    int64_t whole = 0;
    double real = 0;
    std::string_view s;
    switch (rows.Get(row, column, whole, real, s)) {
    case StoredRows::Type::Int:
        sqlite3_result_int64(context_, whole);
        break;
    case StoredRows::Type::Real:
        sqlite3_result_double(context_, real);
        break;
    case StoredRows::Type::Text:
        // As when binding, an empty text needs an address to stay a text. SQLite is given the
        // stored bytes in place, with no copy.
        sqlite3_result_text(context_, s.empty() ? "" : s.data(), int(s.size()), SQLITE_STATIC);
        break;
    case StoredRows::Type::Blob: {
        if (s.empty())
            sqlite3_result_zeroblob(context_, 0);
        else
            sqlite3_result_blob(context_, s.data(), int(s.size()), SQLITE_STATIC);
        break;
    }
    case StoredRows::Type::Null:
        break;
    }
}

void StoredRowsFeed::Cell::Set(const Value& value)
{
    const auto& v = value.Variant();
    if (auto i = std::get_if<int64_t>(&v)) {
        sqlite3_result_int64(context_, *i);
    } else if (auto d = std::get_if<double>(&v)) {
        sqlite3_result_double(context_, *d);
    } else if (auto t = std::get_if<QString>(&v)) {
        const QByteArray utf8 = t->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, as this buffer ends with the
        // block; a blob's Value may likewise be gone after Take.
        sqlite3_result_text(context_, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else if (auto b = std::get_if<QByteArray>(&v)) {
        sqlite3_result_blob(context_, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    }
}

void StoredRowsFeed::Cell::Set(int64_t value)
{
    sqlite3_result_int64(context_, value);
}

void StoredRowsFeed::Insert(const Database& db, const QString& insertInto, int columns)
{
    sqlite3* h = db.Handle();
    QStringList cells;
    // `columns` may be at most MaxColumns, since the table declares no cells beyond that.
    for (int i = 0; i < columns; ++i)
        cells << QStringLiteral("c%1").arg(i);
    // For two columns this gives "INSERT INTO t (a, b) SELECT c0, c1 FROM tb_stored_rows_feed
    // WHERE feed = ?".
    const QByteArray sql = (insertInto + QStringLiteral(" SELECT ") + cells.join(QStringLiteral(", "))
        + QStringLiteral(" FROM ") + QLatin1String(FeedModule) + QStringLiteral(" WHERE feed = ?"))
                               .toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // The connection learns the table on its first feed.
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        // Any failure to prepare comes this way, not just the unknown table. A mistake in
        // `insertInto` therefore shows as the error of the second attempt.
        sqlite3_finalize(stmt);
        stmt = nullptr;
        // SQLite keeps the address of the module, not a copy, so it must outlive the connections;
        // one serves them all.
        static const sqlite3_module module = MakeFeedModule();
        if (const int rc = sqlite3_create_module_v2(h, FeedModule, &module, nullptr, nullptr);
            rc != SQLITE_OK)
            Throw(h, rc);
        if (const int rc = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &stmt, nullptr);
            rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            Throw(h, rc);
        }
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(stmt, sqlite3_finalize);
    // Bound as a StoredRowsFeed pointer, the type FeedFilter casts back to. No destructor is
    // given, so the feed stays the caller's.
    if (const int rc = sqlite3_bind_pointer(stmt, 1, this, FeedPointer, nullptr); rc != SQLITE_OK)
        Throw(h, rc);
    // One step runs the whole insert: Next and Take are called from within it, and an exception
    // they throw comes back as this result code.
    if (const int rc = sqlite3_step(stmt); rc != SQLITE_DONE)
        Throw(h, rc);
}
