#include "platform/Recordset.h"

#include <sqlite3.h>

const QString RecordChangedError::Text
    = QStringLiteral("This Record Has Been Changed By Another User. Please Refresh...");

RecordChangedError::RecordChangedError()
    : DbError(SQLITE_CONSTRAINT, Text)
{
}

namespace {
const QString RowIdColumn = QStringLiteral("rowid");

bool SameValue(const Value& a, const Value& b)
{
    if (a.IsText() && b.IsText())
        return a.ToText().compare(b.ToText(), Qt::CaseInsensitive) == 0;
    if ((a.IsInt() || a.IsDouble()) && (b.IsInt() || b.IsDouble()))
        return a.ToDouble() == b.ToDouble();
    return a == b;
}
} // namespace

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

Recordset Recordset::OpenTable(
    const Database& db, const QString& table, const QString& tail, const Params& params)
{
    const QString sql = QStringLiteral("SELECT rowid AS rowid, * FROM ") + table
        + (tail.isEmpty() ? QString() : QStringLiteral(" ") + tail);
    return Make(db, sql, table, params, {});
}

void Recordset::Load()
{
    Statement st = db_.Prepare(sql_);
    for (size_t i = 0; i < params_.size(); ++i)
        st.Bind(int(i) + 1, params_[i]);
    for (auto it = named_.begin(); it != named_.end(); ++it)
        if (st.ParameterIndex(it.key()))
            st.Bind(it.key(), it.value());
    columns_.clear();
    declTypes_.clear();
    const int n = st.ColumnCount();
    for (int i = 0; i < n; ++i) {
        columns_ << st.ColumnName(i);
        declTypes_ << st.DeclType(i);
    }
    rows_.clear();
    while (st.Step()) {
        Row row;
        row.reserve(size_t(n));
        if (rows_.empty()) {
            for (int i = 0; i < n; ++i)
                row.push_back(st.Column(i));
        } else {
            const Row& above = rows_.back();
            for (int i = 0; i < n; ++i)
                row.push_back(st.Column(i, above[size_t(i)]));
        }
        rows_.push_back(std::move(row));
    }
    opened_ = true;
    pos_ = 0;
}

void Recordset::Requery()
{
    Load();
}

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

const Recordset::Row& Recordset::CurrentRow() const
{
    static const Row empty;
    if (IsBOF() || IsEOF())
        return empty;
    return rows_[size_t(pos_)];
}

Value Recordset::Field(int column) const
{
    const Row& row = CurrentRow();
    return column >= 0 && size_t(column) < row.size() ? row[size_t(column)] : Value();
}

Value Recordset::Field(const QString& column) const
{
    return Field(RequireColumn(column));
}

bool Recordset::Find(const QString& column, const Value& value, bool fromFirst)
{
    const int c = RequireColumn(column);
    return FindIf([&](const Recordset& rs) { return SameValue(rs.Field(c), value); }, fromFirst);
}

bool Recordset::FindIf(const std::function<bool(const Recordset&)>& match, bool fromFirst)
{
    for (pos_ = fromFirst ? 0 : std::max(pos_, 0); pos_ < int(rows_.size()); ++pos_)
        if (match(*this))
            return true;
    return false;
}

QString Recordset::WhereCurrent(Params& params) const
{
    // The key, plus every column as it was read: a row changed elsewhere matches nothing.
    QString where = QStringLiteral(" WHERE rowid = ?");
    const Row& row = CurrentRow();
    params.push_back(row[0]);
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
    rows_.push_back(ReadRow(rowid));
    pos_ = int(rows_.size()) - 1;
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
    const QString where = WhereCurrent(params);
    Statement st
        = db_.Prepare(QStringLiteral("UPDATE ") + table_ + QStringLiteral(" SET ") + sets.join(u',') + where);
    for (size_t i = 0; i < params.size(); ++i)
        st.Bind(int(i) + 1, params[i]);
    if (st.Exec() != 1)
        throw RecordChangedError();
    rows_[size_t(pos_)] = ReadRow(rows_[size_t(pos_)][0].ToInt());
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
    rows_.erase(rows_.begin() + pos_);
}
