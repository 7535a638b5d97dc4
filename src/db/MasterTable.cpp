/*
 * Builds and runs the SQL for one master table from its definition, with names placed in the text
 * and values bound. A row from Read later serves as the original for Update and Delete, which put
 * its values in their WHERE clause, so a row changed in between matches nothing and raises
 * RecordChangedError. The definition's filter limits Keys, DrawKey and NameTaken, while Read,
 * Update, Delete and Exists go by the key alone.
 */
#include "db/MasterTable.h"

#include "platform/Recordset.h"

QString MasterTable::Where() const
{
    return def_.Filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + def_.Filter;
}

std::vector<Value> MasterTable::Keys() const
{
    std::vector<Value> keys;
    // OrderBy goes in as written, so it may name several columns; only the default key column is
    // quoted here.
    const QString order = def_.OrderBy.isEmpty() ? QuotedIdentifier(def_.KeyColumn) : def_.OrderBy;
    Statement st = db_.Prepare(QStringLiteral("SELECT ") + QuotedIdentifier(def_.KeyColumn)
        + QStringLiteral(" FROM ") + def_.Table + Where() + QStringLiteral(" ORDER BY ") + order);
    while (st.Step())
        keys.push_back(st.Column(0));
    return keys;
}

std::optional<FieldValues> MasterTable::Read(const Value& key) const
{
    Statement st = db_.Query(QStringLiteral("SELECT * FROM ") + def_.Table + QStringLiteral(" WHERE ")
            + QuotedIdentifier(def_.KeyColumn) + QStringLiteral(" = ?"),
        key);
    if (!st.Step())
        return std::nullopt;
    FieldValues row;
    for (int i = 0; i < st.ColumnCount(); ++i)
        row.insert(st.ColumnName(i), st.Column(i));
    return row;
}

Value MasterTable::DrawKey() const
{
    const Value highest = db_.Scalar(QStringLiteral("SELECT MAX(") + QuotedIdentifier(def_.KeyColumn)
        + QStringLiteral(") FROM ") + def_.Table + Where());
    // With a floor of 100, a highest key of 57 gives 101 and one of 140 gives 141.
    return Value(std::max(highest.ToInt(), def_.KeyFloor) + 1);
}

void MasterTable::Insert(const FieldValues& values) const
{
    QStringList names, marks;
    for (auto it = values.begin(); it != values.end(); ++it) {
        names << QuotedIdentifier(it.key());
        marks << QStringLiteral("?");
    }
    Statement st = db_.Prepare(QStringLiteral("INSERT INTO ") + def_.Table + QStringLiteral(" (")
        + names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')');
    // QMap iterates in key order, so this loop meets the values in the same order as the names
    // above. Bind positions start at 1.
    int i = 0;
    for (const Value& v : values)
        st.Bind(++i, v);
    st.Exec();
}

// Parameters must be gathered in the order their marks appear: new values, key, then originals.
// Writing City and Name with an original that holds only Name gives SET City, Name, WHERE the key
// AND Name IS its old value.
void MasterTable::Update(const Value& key, const FieldValues& original, const FieldValues& values) const
{
    QStringList sets;
    std::vector<Value> params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        sets << QuotedIdentifier(it.key()) + QStringLiteral(" = ?");
        params.push_back(it.value());
    }
    QString where = QStringLiteral(" WHERE ") + QuotedIdentifier(def_.KeyColumn) + QStringLiteral(" = ?");
    params.push_back(key);
    // Only the columns this window writes are compared: a row changed there since it was read is
    // not overwritten.
    for (auto it = values.begin(); it != values.end(); ++it) {
        // A column the caller did not read has no old value to compare, so it is written
        // unchecked.
        if (!original.contains(it.key()))
            continue;
        where += QStringLiteral(" AND ") + QuotedIdentifier(it.key()) + QStringLiteral(" IS ?");
        // The comparison uses IS because = is not true between two NULLs, and a row with an empty
        // column would then never match.
        params.push_back(original.value(it.key()));
    }
    Statement st = db_.Prepare(
        QStringLiteral("UPDATE ") + def_.Table + QStringLiteral(" SET ") + sets.join(u',') + where);
    for (size_t i = 0; i < params.size(); ++i)
        st.Bind(int(i) + 1, params[i]);
    // No row matched: it was either changed or deleted since it was read.
    if (st.Exec() == 0)
        throw RecordChangedError();
}

int MasterTable::Delete(const Value& key, const FieldValues& original) const
{
    QString where = QStringLiteral(" WHERE ") + QuotedIdentifier(def_.KeyColumn) + QStringLiteral(" = ?");
    // Unlike Update, every column of the original is compared, so a change to any of them stops
    // the delete.
    for (auto it = original.begin(); it != original.end(); ++it)
        where += QStringLiteral(" AND ") + QuotedIdentifier(it.key()) + QStringLiteral(" IS ?");
    Statement st = db_.Prepare(QStringLiteral("DELETE FROM ") + def_.Table + where);
    int i = 0;
    st.Bind(++i, key);
    for (const Value& v : original)
        st.Bind(++i, v);
    const int deleted = st.Exec();
    // Exists tells a changed row from one already gone: the first throws, the second just answers
    // 0.
    if (deleted == 0 && !original.isEmpty() && Exists(key))
        throw RecordChangedError();
    return deleted;
}

bool MasterTable::NameTaken(const QString& name, const Value& excludingKey) const
{
    QString sql = QStringLiteral("SELECT count(*) FROM ") + def_.Table + QStringLiteral(" WHERE ")
        + QuotedIdentifier(def_.NameColumn) + QStringLiteral(" = ?");
    // The brackets keep a filter containing OR from escaping the name condition.
    if (!def_.Filter.isEmpty())
        sql += QStringLiteral(" AND (") + def_.Filter + u')';
    // A new entry has no row of its own to leave out. Otherwise the key is excluded below, so
    // saving a record under its present name is not refused.
    if (excludingKey.IsNull() || excludingKey.ToText().isEmpty())
        return db_.Scalar(sql, name.trimmed()).ToInt() > 0;
    sql += QStringLiteral(" AND ") + QuotedIdentifier(def_.KeyColumn) + QStringLiteral(" <> ?");
    return db_.Scalar(sql, name.trimmed(), excludingKey).ToInt() > 0;
}

// Runs every guard without stopping at the first hit, so the user can see all the reasons
// together. A condition such as Type <> 'ZZZ' keeps an account's placeholder row from counting as
// use.
QStringList MasterTable::FailedGuards(const Value& key) const
{
    QStringList failed;
    for (const Guard& g : def_.Guards) {
        QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + g.Table + QStringLiteral(" WHERE ")
            + QuotedIdentifier(g.Column) + QStringLiteral(" = ?");
        if (!g.Condition.isEmpty())
            sql += QStringLiteral(" AND (") + g.Condition + u')';
        sql += u')';
        if (db_.Scalar(sql, key).ToInt())
            failed << g.Message;
    }
    return failed;
}

bool MasterTable::Exists(const Value& key) const
{
    return db_
        .Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + def_.Table + QStringLiteral(" WHERE ")
                + QuotedIdentifier(def_.KeyColumn) + QStringLiteral(" = ?)"),
            key)
        .ToInt();
}
