#pragma once

#include "platform/Database.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_context;

// The rows of a query kept as SQLite gives them: numbers as they are, texts and bytes in one
// buffer, nothing converted. A large fill reads its rows once, orders them itself (SQLite's
// sorter copies every wide row into memory of its own) and writes them through StoredRowsInsert.
class StoredRows {
public:
    enum class Type : uint8_t { Null, Int, Real, Text, Blob };

    // Runs `sql` with `values` bound to parameters 1..n and keeps every row; DbError on failure.
    void Read(const Database& db, const QString& sql, const std::vector<Value>& values = {});

    // Starts rows of `columns` cells that are written here (AddRow, Set) rather than read.
    void Start(int columns);
    // Appends a row of NULLs; answers its number.
    int AddRow();

    int Size() const { return rows_; }
    int Columns() const { return columns_; }

    Type TypeOf(int row, int column) const
    {
        const Place p = Where(row, column);
        return p.Rows ? p.Rows->types_[p.At] : Type::Null;
    }
    bool IsNull(int row, int column) const { return TypeOf(row, column) == Type::Null; }
    int64_t Int(int row, int column) const;
    double Real(int row, int column) const;
    // A text's UTF-8 bytes or a blob's bytes; empty for a number or NULL.
    std::string_view Bytes(int row, int column) const;
    // The cell's kind, its value found once and left in the one of `whole`, `real` or `bytes`
    // (a text's or blob's) the kind uses.
    Type Get(int row, int column, int64_t& whole, double& real, std::string_view& bytes) const;
    // The cell as Statement::Column gives it.
    Value Cell(int row, int column) const;
    // Makes these rows made of rows of `sources`, which they keep: each row picks a row of each
    // source (AddJoined), each column is `columns`' (source, column) of its pick, NULL for a
    // source below 0 or no row picked. Nothing is copied; Set and SetShared are not for them.
    void Join(std::vector<StoredRows> sources, std::vector<std::pair<int, int>> columns);
    // Appends a row of the sources' rows `picks` (one per source, -1 for none); answers its number.
    int AddJoined(const int* picks);
    // The sources joined rows keep.
    const StoredRows& Source(int source) const { return joined_->Sources[size_t(source)]; }
    StoredRows& Source(int source) { return joined_->Sources[size_t(source)]; }

    // Makes a cell hold what a cell of other rows holds (a name taken from a master's rows).
    void Set(int row, int column, const StoredRows& from, int fromRow, int fromColumn);
    // Shares the bytes `from` keeps (they live while either rows do); answers the `shared` that
    // SetShared takes for cells of `from`.
    uint64_t Share(const StoredRows& from);
    // Set for rows whose bytes are shared: their texts are not copied.
    void SetShared(int row, int column, const StoredRows& from, int fromRow, int fromColumn, uint64_t shared)
    {
        const size_t to = At(row, column), at = from.At(fromRow, fromColumn);
        const Type type = from.types_[at];
        types_[to] = type;
        cells_[to] = from.cells_[at] + (type == Type::Text || type == Type::Blob ? shared : 0);
    }

    // Orders two rows by one column as SQLite orders values: NULL first, then numbers by value,
    // texts (ASCII letters folded when noCase, as COLLATE NOCASE does), bytes. <0, 0 or >0.
    int Compare(int a, int b, int column, bool noCase) const;
    // The rows ordered by the columns (each with its noCase) as ORDER BY orders them, rows equal
    // in all of them in the order they were read.
    std::vector<int> Ordered(const std::vector<std::pair<int, bool>>& columns) const;
    // Appends to `key` bytes that order (compared byte for byte, the shorter first) as the row's
    // cells do under Compare, column after column: sorting these keys sorts the rows without
    // reaching into their cells again. False (and `key` unusable) for a whole number too large to
    // compare exactly with reals.
    bool AppendSortKey(int row, const std::vector<std::pair<int, bool>>& columns, std::string& key) const;

private:
    // Memory taken in large blocks that never move (growing one buffer would copy it again and
    // again), the listings' shared huge-page blocks: a fault per small page costs more than the
    // rows' own copying.
    struct BlockFree {
        bool Shared = true;
        void operator()(void* block) const;
    };
    using BlockPtr = std::unique_ptr<void, BlockFree>;
    static BlockPtr NewBlock(size_t size);
    static constexpr size_t BlockSize = size_t(2) << 20;
    // Where a first block and the texts start, in bytes.
    static constexpr size_t FirstRoom = size_t(16) << 10;

    template <typename T> class Blocks {
    public:
        static constexpr size_t PerBlock = BlockSize / sizeof(T);
        T& operator[](size_t i) { return Of(i / PerBlock)[i % PerBlock]; }
        const T& operator[](size_t i) const { return Of(i / PerBlock)[i % PerBlock]; }
        void Grow(size_t size)
        {
            // The first block starts small and doubles, copied, up to a whole one: the few rows
            // of a master take no huge page of their own.
            if (size > first_ && first_ < PerBlock) {
                size_t room = std::max(first_ * 2, FirstRoom / sizeof(T));
                while (room < size && room < PerBlock)
                    room *= 2;
                room = std::min(room, PerBlock);
                BlockPtr block = NewBlock(room * sizeof(T));
                if (first_)
                    std::memcpy(block.get(), blocks_[0].get(), first_ * sizeof(T));
                if (blocks_.empty())
                    blocks_.push_back(std::move(block));
                else
                    blocks_[0] = std::move(block);
                first_ = room;
            }
            while (blocks_.size() * PerBlock < size)
                blocks_.push_back(NewBlock(BlockSize));
        }
        void Clear()
        {
            blocks_.clear();
            first_ = 0;
        }

    private:
        T* Of(size_t block) const { return static_cast<T*>(blocks_[block].get()); }
        std::vector<BlockPtr> blocks_;
        size_t first_ = 0; // what the first block holds
    };

    size_t At(int row, int column) const { return size_t(row) * size_t(columns_) + size_t(column); }
    // The rows and index that hold a cell: its own, or a source's for joined rows; no rows for a
    // joined cell of no row.
    struct Place {
        const StoredRows* Rows;
        size_t At;
    };
    Place Where(int row, int column) const
    {
        if (!joined_)
            return { this, At(row, column) };
        const auto [source, field] = joined_->Columns[size_t(column)];
        const int pick = source < 0 ? -1 : picks_[size_t(row) * joined_->Sources.size() + size_t(source)];
        if (pick < 0)
            return { nullptr, 0 };
        const StoredRows& from = joined_->Sources[size_t(source)];
        return { &from, from.At(pick, field) };
    }
    struct Joined {
        std::vector<StoredRows> Sources;
        std::vector<std::pair<int, int>> Columns;
    };
    std::vector<int> OrderedJoined(const std::vector<std::pair<int, bool>>& columns) const;
    int64_t IntAt(size_t at) const;
    double RealAt(size_t at) const;
    std::string_view BytesAt(size_t at) const;
    // Keeps bytes with their length in front; answers where (block, offset).
    uint64_t Keep(const void* data, uint32_t size);

    int columns_ = 0;
    int rows_ = 0;
    Blocks<Type> types_;
    // A number's bits, or where a text or blob is kept (block in the high half, offset in the low).
    Blocks<uint64_t> cells_;
    // Shared with the rows whose cells were set from them (Share).
    std::vector<std::shared_ptr<void>> bytes_;
    size_t used_ = 0, room_ = 0; // of the last bytes block
    size_t nextRoom_ = FirstRoom; // of the next: doubling up to a whole block
    std::unique_ptr<Joined> joined_;
    Blocks<int32_t> picks_; // of joined rows: each row's row of each source
};

// An INSERT (or any statement without rows) run once per row, its parameters bound from stored
// cells without converting them. Meant for TEMP report tables: it is not prepared through
// Database::Prepare, so the connection's write guard does not see it.
class StoredRowsInsert {
public:
    StoredRowsInsert(const Database& db, const QString& sql);
    ~StoredRowsInsert();
    StoredRowsInsert(const StoredRowsInsert&) = delete;
    StoredRowsInsert& operator=(const StoredRowsInsert&) = delete;

    // The cell's text is bound where the rows keep it: they must outlive the next Exec().
    void Bind(int index, const StoredRows& rows, int row, int column);
    void Bind(int index, const Value& value);
    // Runs the statement and makes it ready for the next row's values; bindings stay.
    void Exec();

private:
    void Check(int rc) const;

    Database db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Rows handed to one INSERT ... SELECT a row at a time: SQLite asks for each row and its cells
// in turn, without a statement run and a bind per cell for every row as StoredRowsInsert needs.
class StoredRowsFeed {
public:
    // What a cell of the current row holds; NULL unless set.
    class Cell {
    public:
        // The stored cell, read where the rows keep it: they must outlive the insert.
        void Set(const StoredRows& rows, int row, int column);
        void Set(const Value& value);
        void Set(int64_t value);

        explicit Cell(sqlite3_context* context)
            : context_(context)
        {
        }

    private:
        sqlite3_context* context_;
    };

    // The most cells a row has.
    static constexpr int MaxColumns = 64;

    virtual ~StoredRowsFeed() = default;
    // Moves to the next row (the first on the first call); false after the last.
    virtual bool Next() = 0;
    // Sets cell `column` (0-based) of the current row.
    virtual void Take(int column, Cell& cell) = 0;

    // Runs `insertInto` ("INSERT INTO t (a, b, c)") over the rows, `columns` cells each; DbError
    // on failure, the table as the statement found it.
    void Insert(const Database& db, const QString& insertInto, int columns);
};
