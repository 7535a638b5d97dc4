/*
 * Holds rows of one table in memory, every column as read, so that they can be inserted again
 * after the stored ones are deleted. The constructor reads them, At looks into them and WriteBack
 * inserts one, with chosen columns replaced.
 */
#include "db/KeptRows.h"

KeptRows::KeptRows(const Database& db, const QString& table, const QString& where,
    const std::vector<Value>& keys, const QString& order)
    : table_(table)
{
    // The table name is one of the program's own, never typed.
    Statement st
        = db.Prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(table, where, order));
    // Keys fill the question marks of `where` in order; parameters count from 1.
    for (size_t i = 0; i < keys.size(); ++i)
        st.Bind(int(i) + 1, keys[i]);
    for (int c = 0; c < st.ColumnCount(); ++c)
        columns_ << st.ColumnName(c);
    while (st.Step()) {
        std::vector<Value> row;
        for (int c = 0; c < st.ColumnCount(); ++c)
            row.push_back(st.Column(c));
        rows_.push_back(std::move(row));
    }
}

namespace {

int IndexOf(const QStringList& columns, const QString& column)
{
    for (int c = 0; c < int(columns.size()); ++c)
        if (columns[c].compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace

// A row out of range or an unknown column gives a default Value instead of failing.
Value KeptRows::At(size_t row, const QString& column) const
{
    const int c = IndexOf(columns_, column);
    return row < rows_.size() && c >= 0 ? rows_[row][size_t(c)] : Value();
}

void KeptRows::WriteBack(
    const Database& db, size_t row, const std::vector<std::pair<QString, Value>>& replaced) const
{
    QStringList quoted, marks;
    for (const QString& c : columns_) {
        quoted << u'"' + c + u'"';
        marks << QStringLiteral("?");
    }
    Statement st = db.Prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, quoted.join(u','), marks.join(u',')));
    // A copy, so the kept row stays as read; a row out of range throws here, before anything is
    // inserted.
    std::vector<Value> values = rows_.at(row);
    for (const auto& [column, value] : replaced) {
        const int c = IndexOf(columns_, column);
        // Names the table lacks are passed over.
        if (c >= 0)
            values[size_t(c)] = value;
    }
    for (size_t c = 0; c < values.size(); ++c)
        st.Bind(int(c) + 1, values[c]);
    st.Exec();
}
