#pragma once

#include "platform/Database.h"

#include <QMap>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The row was changed or removed by another workstation since this snapshot read it.
class RecordChangedError : public DbError {
public:
    RecordChangedError();
    static const QString Text;
};

// The values of one row as a list read it, each with its column's name: what a list showed of a
// record, to be asked of the record again before anything acts on it.
using RecordCells = std::vector<std::pair<QString, Value>>;
// The value of the cells' column of that name (compared without case); NULL when there is none.
Value CellOf(const RecordCells& cells, const QString& column);

// A snapshot of a query's rows with a cursor, standing where a window keeps client-side rows.
// No statement stays open: the rows are read at Open/Requery, so nothing holds a lock while the
// user types. Writes go by key to one table and check that the row still holds what was read.
class Recordset {
public:
    using Row = std::vector<Value>;
    using Params = std::vector<Value>;

    // One row of the snapshot; each value is made when it is read.
    class RowRef {
    public:
        Value operator[](size_t column) const { return rs_->ValueAt(row_, int(column)); }
        size_t size() const { return row_ < 0 ? 0 : size_t(rs_->ColumnCount()); }

    private:
        friend class Recordset;
        RowRef(const Recordset* rs, int row)
            : rs_(rs)
            , row_(row)
        {
        }
        const Recordset* rs_;
        int row_; // -1: no row
    };

    Recordset() = default;

    // Read-only snapshot of any query.
    static Recordset Open(const Database& db, const QString& sql, const Params& params = {});
    // The same with named parameters; names the query does not use are left out.
    static Recordset OpenNamed(const Database& db, const QString& sql, const QMap<QString, Value>& named);
    // Writable snapshot of one table: "SELECT rowid, * FROM <table> <tail>" with the tail's
    // parameters (tail: "WHERE ... ORDER BY ..."). The table name is the program's own, never typed.
    static Recordset OpenTable(
        const Database& db, const QString& table, const QString& tail = {}, const Params& params = {});

    // Read-only snapshot of a query the caller prepared and bound, functions it calls for each
    // row included, read to its end. Having no SQL of its own to bind again, it cannot be read
    // again (Requery() throws).
    static Recordset Read(const Database& db, Statement& st);

    // Reads the rows again; the cursor goes to the first row (BOF/EOF when there is none).
    void Requery();
    bool IsOpen() const { return db_.IsOpen() && opened_; }

    int RecordCount() const { return rows_; }
    bool IsBOF() const { return pos_ < 0 || rows_ == 0; }
    bool IsEOF() const { return pos_ >= rows_ || rows_ == 0; }
    // 0-based row index, -1 before the first, RecordCount() after the last.
    int Position() const { return pos_; }
    void MoveFirst() { pos_ = 0; }
    void MoveLast() { pos_ = rows_ == 0 ? 0 : rows_ - 1; }
    void MoveNext()
    {
        if (pos_ < rows_)
            ++pos_;
    }
    void MovePrevious()
    {
        if (pos_ >= 0)
            --pos_;
    }
    void MoveTo(int index) { pos_ = std::clamp(index, -1, rows_); }

    // Searches forward from the current row (or from the first) for a row whose column equals
    // the value (texts compared without regard to case). Not found leaves the cursor at EOF.
    bool Find(const QString& column, const Value& value, bool fromFirst = true);
    bool FindIf(const std::function<bool(const Recordset&)>& match, bool fromFirst = true);
    // Some row holds exactly these values (kind and bytes) in its columns of these names, those
    // named in `leftOut` aside (a running balance, which other rows move); a column the snapshot
    // lacks matches no row. The cursor stays where it is.
    bool HoldsRow(const RecordCells& cells, const QStringList& leftOut = {}) const;
    // The values of row `index` (none outside the snapshot).
    RecordCells RowCells(int index) const;

    int ColumnCount() const { return int(columns_.size()); }
    const QStringList& ColumnNames() const { return columns_; }
    QString DeclType(int column) const { return declTypes_.value(column); }
    int ColumnIndex(const QString& name) const;

    // Values of the current row (NULL-like when there is none).
    Value Field(const QString& column) const;
    Value Field(int column) const;
    QString GetText(const QString& c) const { return Field(c).ToText(); }
    int64_t GetInt(const QString& c) const { return Field(c).ToInt(); }
    double GetDouble(const QString& c) const { return Field(c).ToDouble(); }
    Money GetMoney(const QString& c) const { return Field(c).ToMoney(); }
    QDate GetDate(const QString& c) const { return Field(c).ToDate(); }
    bool IsNull(const QString& c) const { return Field(c).IsNull(); }
    RowRef CurrentRow() const;
    RowRef RowAt(int index) const;
    // The value of a row and column (NULL-like outside the snapshot).
    Value ValueAt(int row, int column) const;
    // A cell as it is kept, read without making a value: its kind, a number, or a text's UTF-8
    // bytes (valid while the snapshot is), for a walk over many rows that must not allocate.
    struct CellView {
        enum class Kind : uint8_t { Null, Int, Real, Text, Blob };
        Kind Type = Kind::Null;
        int64_t Int = 0;
        double Real = 0;
        std::string_view Bytes;
    };
    CellView CellAt(int row, int column) const;
    // The cells of a column from row `first` on, up to `count` of them, as CellAt reads them,
    // into `out`; answers how many. A walk down a long column without a look-up for each row.
    int ColumnCells(int column, int first, int count, CellView* out) const;

    // Writes (table snapshots only). Run them inside the caller's Transaction.
    // Inserts a row, adds it to the snapshot and moves onto it; answers its rowid.
    int64_t AddNew(const std::vector<std::pair<QString, Value>>& values);
    // Updates the current row; RecordChangedError when another workstation changed it since.
    void Update(const std::vector<std::pair<QString, Value>>& values);
    // Deletes the current row; RecordChangedError when it is gone or changed. The cursor stays
    // at the same index (the next row, or EOF).
    void Delete();

    const Database& Db() const { return db_; }

private:
    static Recordset Make(const Database& db, const QString& sql, const QString& table, const Params& params,
        const QMap<QString, Value>& named);
    void Load();
    void Start(const Statement& st);
    void ReadRows(sqlite3_stmt* raw);
    QString WhereCurrent(Params& params) const;
    int RequireColumn(const QString& name) const;
    Row ReadRow(int64_t rowid) const;
    void PutRow(int row, const Row& values);

    // Each value as read: numbers in place, texts and bytes as their UTF-8 bytes in blocks of
    // text (a text equal to the one above it shares its bytes). Rows sit in blocks of a fixed
    // number of rows, so that a long listing costs no allocation per row or per text, nothing is
    // moved as it grows, and a text is decoded only when it is read.
    struct Cell {
        union {
            int64_t Int;
            double Real;
            struct {
                uint32_t Block, Offset;
            } At;
        };
        uint32_t Size; // bytes of a text or blob
        uint8_t Type; // SQLite's fundamental type
    };
    // Memory for cells or texts that never moves: a short listing's from the heap, a long
    // listing's further blocks from LargeBlocks, whose memory is not fresh each time a ledger is
    // read again. Copies copy the bytes.
    class Block {
    public:
        Block(size_t bytes, bool large);
        Block(const Block& o);
        Block& operator=(const Block& o);
        Block(Block&& o) noexcept;
        Block& operator=(Block&& o) noexcept;
        ~Block();
        char* data() const { return bytes_; }
        size_t size() const { return size_; }

    private:
        char* bytes_ = nullptr;
        size_t size_ = 0;
        bool large_ = false;
    };
    struct Texts {
        Block Bytes;
        size_t Used = 0;
    };
    // Block and first cell of a row; a block is made when its first row is.
    std::pair<size_t, size_t> Where(int row) const;
    Cell* NewRow();
    Cell* CellsOf(int row);
    const Cell* CellsOf(int row) const;
    void StoreBytes(Cell& c, const char* p, uint32_t size);
    const char* BytesOf(const Cell& c) const { return texts_[c.At.Block].Bytes.data() + c.At.Offset; }
    CellView ViewOf(const Cell& c) const;

    Database db_;
    QString sql_;
    Params params_;
    QMap<QString, Value> named_;
    QString table_;
    bool opened_ = false;
    bool once_ = false; // read from a caller's statement
    QStringList columns_;
    QStringList declTypes_;
    std::vector<Block> blocks_;
    std::vector<Texts> texts_;
    int rows_ = 0;
    int pos_ = 0;
};
