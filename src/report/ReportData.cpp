/*
 * Builds the columns and rows a report prints from a table or view, an open statement or a stream.
 * Columns come first, since their kinds decide how each value read is converted: Describe() sets
 * Source and Columns, and Fetch() then relies on both. Rows read in bulk take their memory from
 * one arena, which each row's allocator keeps alive. Field names in formulas are turned into
 * column numbers through an index that SetColumns() builds.
 */
#include "report/ReportData.h"

#include "db/SavedQueries.h"
#include "platform/LargeBlocks.h"

#include <string>

// Columns must be replaced through here, or the index goes stale. Names are filed in lower case
// and a later equal name takes the place of an earlier one: with "Amount" at 0 and "AMOUNT" at 2,
// the lookup gives 2.
void ReportData::SetColumns(std::vector<ReportColumn> columns)
{
    Columns = std::move(columns);
    index_.clear();
    for (int i = 0; i < int(Columns.size()); ++i)
        index_.insert(Columns[size_t(i)].Name.toLower(), i);
}

int ReportData::ColumnIndex(const QString& name) const
{
    return index_.value(name.trimmed().toLower(), -1);
}

int ReportData::ResolveField(const QString& table, const QString& column) const
{
    const QString key = (table.isEmpty() ? column : table + u'.' + column).toLower();
    // FieldMap is asked first, so a renamed field wins over a column of the same name. An entry
    // naming a column the data lacks falls through to the ordinary rule below.
    const auto mapped = FieldMap.constFind(key);
    if (mapped != FieldMap.constEnd()) {
        const int i = ColumnIndex(*mapped);
        if (i >= 0)
            return i;
    }
    // A field without a table is looked up directly; one with a table must name the source or one
    // of its other names, so a column that exists is still refused under a foreign table.
    bool known = table.isEmpty() || table.compare(Source, Qt::CaseInsensitive) == 0;
    for (const QString& other : OtherNames)
        known = known || table.compare(other, Qt::CaseInsensitive) == 0;
    const int i = known ? ColumnIndex(column) : -1;
    if (i < 0)
        throw ReportError(QStringLiteral("The report has no field {%1}.")
                              .arg(table.isEmpty() ? column : table + u'.' + column));
    return i;
}

QString ReportData::QuoteIdentifier(const QString& name)
{
    return QuotedIdentifier(name);
}

namespace {

// The source's name as the database spells it; "" when there is no such table or view.
QString FindSource(const Database& db, const QString& source)
{
    // SQLite looks in temp before main for a name without a schema, which is how the source is
    // read later, so the temp half stands first here too.
    Statement st = db.Query(QStringLiteral("SELECT name FROM temp.sqlite_master WHERE type IN ('table', "
                                           "'view') AND name = ?1 COLLATE NOCASE "
                                           "UNION ALL SELECT name FROM main.sqlite_master WHERE type IN "
                                           "('table', 'view') AND name = ?1 COLLATE NOCASE"),
        source.trimmed());
    return st.Step() ? st.GetText(QStringLiteral("name")) : QString();
}

bool Listed(const QStringList& list, const QString& name)
{
    for (const QString& n : list)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::vector<ReportColumn> ColumnsOf(
    const Statement& st, const QString& source, const QStringList& money, const QStringList& dates)
{
    const QStringList queryMoney = SavedQueries::MoneyColumns(source);
    const QStringList queryDates = SavedQueries::DateColumns(source);
    std::vector<ReportColumn> columns;
    for (int i = 0; i < st.ColumnCount(); ++i) {
        ReportColumn c;
        c.Name = st.ColumnName(i);
        const QString decl = st.DeclType(i).toUpper();
        c.Affinity = SqlComparison::FromDeclType(decl);
        c.DeclType = decl;
        // Money is tested before dates, so a column listed as both is money. "MONEY" may stand
        // anywhere in the declared type, while the date types must match in full.
        if (decl.contains(QStringLiteral("MONEY")) || Listed(money, c.Name) || Listed(queryMoney, c.Name))
            c.Kind = ColumnKind::Money;
        else if (decl == QStringLiteral("DATE") || decl == QStringLiteral("DATETIME")
            || decl == QStringLiteral("TIMESTAMP") || Listed(dates, c.Name) || Listed(queryDates, c.Name))
            c.Kind = ColumnKind::Date;
        columns.push_back(c);
    }
    return columns;
}

} // namespace

ReportData ReportData::Describe(const Database& db, const QString& source, const QStringList& moneyColumns,
    const QStringList& dateColumns)
{
    const QString name = FindSource(db, source);
    if (name.isEmpty())
        throw ReportError(QStringLiteral("The report's data source %1 is not in the database.").arg(source));
    ReportData data;
    data.Source = name;
    // The statement is prepared for its column names and types and is not stepped. A table name
    // cannot be a bound parameter, hence the quoting.
    Statement st
        = db.Prepare(QStringLiteral("SELECT * FROM ") + QuoteIdentifier(name) + QStringLiteral(" LIMIT 0"));
    data.SetColumns(ColumnsOf(st, name, moneyColumns, dateColumns));
    return data;
}

// Rows of a listing, bump-allocated and freed together. Fresh memory costs a fault per page on
// first touch, more than reading a row into it; after the first few hundred kilobytes the rows
// go into blocks of one huge page, which LargeBlocks keeps for the next listing.
class ReportRowArena {
public:
    ReportRowArena() = default;
    // A copy would free the same blocks a second time.
    ReportRowArena(const ReportRowArena&) = delete;
    ReportRowArena& operator=(const ReportRowArena&) = delete;
    ~ReportRowArena()
    {
        for (void* c : small_)
            ::operator delete(c);
        for (void* b : large_)
            LargeBlocks::Give(b);
        for (void* b : outsize_)
            ::operator delete(b);
    }

    void* Take(size_t bytes, size_t align)
    {
        // Above 32 KB a request gets a block of its own, so the rest of the current block stays in
        // use and whatever goes on below fits a new small chunk.
        if (bytes > SmallChunk / 2) {
            outsize_.push_back(::operator new(bytes));
            return outsize_.back();
        }
        // Rounds up to the alignment, which must be a power of two: with 13 bytes used and an
        // alignment of 8, (13 + 7) & ~7 gives 16.
        size_t at = (used_ + align - 1) & ~(align - 1);
        if (!current_ || at + bytes > size_) {
            // Eight chunks of 64 KB come first, 512 KB in all, so that a short listing never takes
            // a large block.
            if (small_.size() < SmallChunks) {
                small_.push_back(::operator new(SmallChunk));
                current_ = static_cast<char*>(small_.back());
                size_ = SmallChunk;
            } else {
                large_.push_back(LargeBlocks::Take());
                current_ = static_cast<char*>(large_.back());
                size_ = LargeBlocks::Size;
            }
            at = 0;
        }
        used_ = at + bytes;
        return current_ + at;
    }

private:
    static constexpr size_t SmallChunk = size_t(64) << 10;
    static constexpr size_t SmallChunks = 8;

    std::vector<void*> small_, large_, outsize_;
    char* current_ = nullptr;
    size_t size_ = 0, used_ = 0;
};

// A plain function, so that the allocator template in the header can use the arena while the class
// is only declared there.
void* ReportRowArenaTake(ReportRowArena& arena, size_t bytes, size_t align)
{
    return arena.Take(bytes, align);
}

namespace {

// Reads a statement's rows into `data`. A text equal to the one the row before had in its
// column is shared rather than converted again: ledgers repeat their names, dates and sides.
void ReadAllRows(Statement& st, ReportData& data)
{
    const ReportRowAllocator<ReportValue> memory(std::make_shared<ReportRowArena>());
    const int count = int(data.Columns.size());
    struct LastText {
        std::string Bytes;
        ReportValue Value;
        bool Set = false;
    };
    std::vector<LastText> last(static_cast<size_t>(count));
    while (st.Step()) {
        ReportRow row(memory);
        // Reserved in full at once: a row that grew would leave its outgrown buffers in the arena
        // until the whole arena goes.
        row.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            const ColumnKind kind = data.Columns[size_t(i)].Kind;
            const std::optional<std::string_view> text = st.ColumnUtf8(i);
            if (!text) {
                row.push_back(ReportValue::FromDb(st.Column(i), kind));
                continue;
            }
            LastText& l = last[size_t(i)];
            // Set tells a column with no text yet from one whose last text was empty; both have
            // empty Bytes.
            if (!l.Set || l.Bytes != *text) {
                l.Value = ReportValue::FromDb(st.Column(i), kind);
                l.Bytes.assign(*text);
                l.Set = true;
            }
            row.push_back(l.Value);
        }
        data.Rows.push_back(std::move(row));
    }
}

} // namespace

void ReportData::Fetch(const Database& db, const SqlCondition& where, const QString& orderBy)
{
    QString sql = QStringLiteral("SELECT * FROM ") + QuoteIdentifier(Source);
    if (!where.Sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.Sql;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    Statement st = db.Prepare(sql);
    // SQLite counts parameters from 1, so Params[0] is bound to ?1.
    for (size_t i = 0; i < where.Params.size(); ++i)
        st.Bind(int(i) + 1, where.Params[i]);
    // Cleared only after preparing and binding, so an exception from either leaves the earlier
    // rows in place.
    Rows.clear();
    ReadAllRows(st, *this);
}

ReportData ReportData::FromStatement(Statement& st, const QString& source, const QStringList& moneyColumns)
{
    ReportData data;
    data.Source = source;
    data.SetColumns(ColumnsOf(st, source, moneyColumns, {}));
    ReadAllRows(st, data);
    return data;
}

ReportRow ReportData::RowOf(const std::vector<Value>& values) const
{
    ReportRow row;
    row.reserve(Columns.size());
    // Values short of the columns are filled up with empty ones and surplus values are ignored, so
    // a row has one value per column.
    for (size_t i = 0; i < Columns.size(); ++i)
        row.push_back(i < values.size() ? ReportValue::FromDb(values[i], Columns[i].Kind) : ReportValue());
    return row;
}

ReportRow ReportData::RowOf(std::vector<Value>&& values) const
{
    ReportRow row;
    row.reserve(Columns.size());
    for (size_t i = 0; i < Columns.size(); ++i)
        row.push_back(
            i < values.size() ? ReportValue::FromDb(std::move(values[i]), Columns[i].Kind) : ReportValue());
    return row;
}

void ReportData::ReadStream()
{
    if (!Stream)
        return;
    const ReportRowAllocator<ReportValue> memory(std::make_shared<ReportRowArena>());
    const std::unique_ptr<ReportRowCursor> cursor = Stream.Open();
    std::vector<Value> values;
    Rows.clear();
    while (cursor && cursor->Next(values)) {
        ReportRow row(memory);
        row.reserve(Columns.size());
        for (size_t i = 0; i < Columns.size(); ++i)
            row.push_back(
                i < values.size() ? ReportValue::FromDb(values[i], Columns[i].Kind) : ReportValue());
        // Keep judges the finished row. The memory of a row it refuses stays in the arena until
        // the arena is freed.
        if (Stream.Keep && !Stream.Keep(ReportRowView { *this, row }))
            continue;
        Rows.push_back(std::move(row));
    }
    // With the stream gone, the data counts as fetched, and a second call returns at once without
    // touching Rows.
    Stream = {};
}
