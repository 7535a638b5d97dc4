#pragma once

#include "platform/Database.h"
#include "platform/SqlComparison.h"
#include "report/ReportValue.h"

#include <QHash>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// Memory that fetched rows share: a long listing's values sit in blocks of huge pages, given
// back together when the last row that holds them is gone.
class ReportRowArena;
void* ReportRowArenaTake(ReportRowArena& arena, size_t bytes, size_t align);

// Gives each row its arena, so that a row stays valid wherever it is moved or kept; a copied row
// takes ordinary memory.
template <typename T> class ReportRowAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    ReportRowAllocator() noexcept = default;
    explicit ReportRowAllocator(std::shared_ptr<ReportRowArena> arena) noexcept
        : arena_(std::move(arena))
    {
    }
    template <typename U>
    ReportRowAllocator(const ReportRowAllocator<U>& other) noexcept
        : arena_(other.Arena())
    {
    }

    T* allocate(size_t n)
    {
        if (!arena_)
            return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(ReportRowArenaTake(*arena_, n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, size_t) noexcept
    {
        // What an arena hands out goes back with the arena.
        if (!arena_)
            ::operator delete(p);
    }
    ReportRowAllocator select_on_container_copy_construction() const { return {}; }
    const std::shared_ptr<ReportRowArena>& Arena() const { return arena_; }

    friend bool operator==(const ReportRowAllocator& a, const ReportRowAllocator& b)
    {
        return a.arena_ == b.arena_;
    }

private:
    std::shared_ptr<ReportRowArena> arena_;
};

// One record's values, a value per column.
using ReportRow = std::vector<ReportValue, ReportRowAllocator<ReportValue>>;

struct ReportColumn {
    QString Name;
    ColumnKind Kind = ColumnKind::Plain;
    // From the declared type. A column declared without one is compared as +"Column", which has
    // no affinity (a view's CAST column has one its declared type does not show).
    SqlComparison::Affinity Affinity = SqlComparison::Affinity::None;
    SqlComparison::Affinity ComparedAffinity() const
    {
        return Affinity == SqlComparison::Affinity::Blob ? SqlComparison::Affinity::None : Affinity;
    }
    QString DeclType; // as the source declares it, upper case; "" for an expression of a query
};

// A WHERE condition with its bound values.
struct SqlCondition {
    QString Sql; // "" when every row is selected
    std::vector<Value> Params;
};

struct ReportRowView;

// Rows handed to a report one at a time, read as the report is laid out rather than all before
// it, so that a long listing never stands whole in memory.
class ReportRowCursor {
public:
    virtual ~ReportRowCursor() = default;
    // The next row's values, one for each column of the data; false after the last.
    virtual bool Next(std::vector<Value>& values) = 0;
};

struct ReportRowStream {
    // A cursor at the first row, opened once for each layout on the thread that lays it out:
    // it reads nothing program-wide and keeps no connection of another thread's.
    std::function<std::unique_ptr<ReportRowCursor>()> Open;
    // The order the rows come in: these columns hold one value in every row, and the rows rise
    // by the columns of Ascending in turn, the last of which holds a value of its own in each.
    QStringList SameInEveryRow;
    QStringList Ascending;
    // Rows a selection formula leaves out are passed over as they come; none leaves out none.
    std::function<bool(const ReportRowView&)> Keep;

    explicit operator bool() const { return bool(Open); }
};

// The rows a report or subreport prints, and the names its formulas may use for the columns:
// {Source.Column}, {Column}, {OtherName.Column} for the other tables the source carries, and the
// renamed fields of FieldMap.
class ReportData {
public:
    QString Source; // table, TEMP report table or saved query; "" for a report of formulas only
    QStringList OtherNames;
    QHash<QString, QString> FieldMap; // "tbl_x.col" in lower case -> column name
    std::vector<ReportColumn> Columns;
    std::vector<ReportRow> Rows;
    // When set, the rows come from it as they are laid out and Rows stays empty.
    ReportRowStream Stream;

    void SetColumns(std::vector<ReportColumn> columns);
    // -1 when absent; without regard to case.
    int ColumnIndex(const QString& name) const;
    // The column a field names; ReportError when the report has no such field.
    int ResolveField(const QString& table, const QString& column) const;

    // Reads the source's columns: money where the declared type is MONEY or the saved query or the
    // report file says so, dates where it is DATE or DATETIME. ReportError when the source is missing.
    static ReportData Describe(const Database& db, const QString& source,
        const QStringList& moneyColumns = {}, const QStringList& dateColumns = {});
    // Reads the rows of the source that meet the condition, in the order given ("" for none).
    void Fetch(const Database& db, const SqlCondition& where, const QString& orderBy);
    // The columns and rows of an open statement (data handed to a report by a window).
    static ReportData FromStatement(
        Statement& st, const QString& source, const QStringList& moneyColumns = {});

    static QString QuoteIdentifier(const QString& name);

    // A row of the stream's values, read as its columns' kinds.
    ReportRow RowOf(const std::vector<Value>& values) const;
    // The same, the texts moved out of the values read (which are left empty): a stream's row,
    // read on one thread and made a report's row on another, shares no text with the reader.
    ReportRow RowOf(std::vector<Value>&& values) const;
    // Reads the whole stream into Rows (for a layout that needs every row at hand).
    void ReadStream();

private:
    QHash<QString, int> index_;
};

// A row being judged by a stream's Keep, with the data it belongs to.
struct ReportRowView {
    const ReportData& Data;
    const ReportRow& Row;
};
