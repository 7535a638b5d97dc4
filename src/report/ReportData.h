#pragma once

#include "platform/Database.h"
#include "platform/SqlComparison.h"
#include "report/ReportValue.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <memory_resource>
#include <vector>

// One record's values, a value per column.
using ReportRow = std::pmr::vector<ReportValue>;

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

// The rows a report or subreport prints, and the names its formulas may use for the columns:
// {Source.Column}, {Column}, {OtherName.Column} for the other tables the source carries, and the
// renamed fields of FieldMap.
class ReportData {
public:
    QString Source; // table, TEMP report table or saved query; "" for a report of formulas only
    QStringList OtherNames;
    QHash<QString, QString> FieldMap; // "tbl_x.col" in lower case -> column name
    std::vector<ReportColumn> Columns;
    // Where fetched rows keep their values: a long listing's in blocks of huge pages, handed back
    // together. Declared before Rows, which it must outlive; rows moved out of a ReportData on
    // their own take their values with them only where they were not fetched.
    std::shared_ptr<std::pmr::memory_resource> RowMemory;
    std::vector<ReportRow> Rows;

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

private:
    QHash<QString, int> index_;
};
