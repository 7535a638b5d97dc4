/*
 * Turns the stored rows of a document into one byte string and later tells a change by building
 * that string again and comparing. Take and Check both go through Encoded, so the two strings
 * differ only where the rows, or the columns read, differ. Check opens no transaction of its own:
 * its answer holds for the write that follows only when the caller already holds the write lock,
 * as DocumentStore does.
 */
#include "db/DocumentStamp.h"

#include "platform/Recordset.h"
#include "platform/StoredRows.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Writes the kind, a four-byte length, then the bytes. The length keeps neighbours apart: the
// texts "ab" and "c" encode differently from "a" and "bc".
void AppendStampBytes(std::string& out, char kind, std::string_view bytes)
{
    const auto size = uint32_t(bytes.size());
    char length[sizeof size];
    std::memcpy(length, &size, sizeof size);
    out.push_back(kind);
    out.append(length, sizeof length);
    out.append(bytes);
}

// A cell as its kind and exact value, read as SQLite keeps it: 1 and 1.0, or "A" and "a", are
// not the same cell.
void AppendStampCell(std::string& out, const StoredRows& rows, int row, int column)
{
    int64_t whole = 0;
    double real = 0;
    std::string_view bytes;
    switch (rows.Get(row, column, whole, real, bytes)) {
    case StoredRows::Type::Int:
        AppendStampBytes(out, 'i', std::string_view(reinterpret_cast<const char*>(&whole), sizeof whole));
        break;
    case StoredRows::Type::Real:
        AppendStampBytes(out, 'r', std::string_view(reinterpret_cast<const char*>(&real), sizeof real));
        break;
    case StoredRows::Type::Text:
        AppendStampBytes(out, 't', bytes);
        break;
    case StoredRows::Type::Blob:
        AppendStampBytes(out, 'b', bytes);
        break;
    case StoredRows::Type::Null:
        // No length follows, so a NULL stays distinct from an empty text, which is 't' with length
        // 0.
        out.push_back('n');
        break;
    }
}

} // namespace

const QString DocumentStamp::SaveFirst = QStringLiteral("Please Save The Changes First...");

DocumentStamp DocumentStamp::Take(const Database& db, Parts parts, std::vector<Value> key)
{
    DocumentStamp s;
    // Must run before the two moves below, which empty parts and key.
    s.rows_ = Encoded(db, parts, key);
    s.parts_ = std::move(parts);
    s.key_ = std::move(key);
    return s;
}

void DocumentStamp::Check(const Database& db, const std::vector<Value>& key) const
{
    if (!IsTaken())
        return;
    // The key is compared first, so a stamp of another document refuses without reading any rows.
    if (key != key_ || Encoded(db, parts_, key_) != rows_)
        throw RecordChangedError();
}

QByteArray DocumentStamp::Encoded(const Database& db, const Parts& parts, const std::vector<Value>& key)
{
    std::string all;
    for (const Part& part : parts) {
        QStringList compared;
        for (const QString& column : db.TableColumns(part.Table))
            if (!part.Kept.contains(column, Qt::CaseInsensitive))
                compared << QuotedIdentifier(column);
        QStringList where;
        for (const QString& column : part.Key)
            where << QuotedIdentifier(column) + QStringLiteral(" = ?");
        StoredRows rows;
        // Only as many key values are bound as the table has key columns: a key of 7 and "Cash" on
        // a table with one key column binds just 7.
        rows.Read(db,
            QStringLiteral("SELECT ") + compared.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                + part.Table + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
            std::vector<Value>(key.begin(), key.begin() + std::min(key.size(), size_t(part.Key.size()))));
        std::vector<std::string> encoded(size_t(rows.Size()));
        for (int r = 0; r < rows.Size(); ++r)
            for (int c = 0; c < rows.Columns(); ++c)
                AppendStampCell(encoded[size_t(r)], rows, r, c);
        // The SELECT has no ORDER BY, so sorting the encoded rows makes the result independent of
        // the order they are read in. Equal rows all stay and count.
        std::sort(encoded.begin(), encoded.end());
        // Name and row count are written even for a table without rows, so a last line deleted
        // elsewhere still changes the stamp.
        AppendStampBytes(all, 'T', part.Table.toStdString());
        AppendStampBytes(all, 'N', std::to_string(encoded.size()));
        for (const std::string& row : encoded)
            AppendStampBytes(all, 'R', row);
    }
    return QByteArray(all.data(), qsizetype(all.size()));
}

Database DocumentStamp::ScratchTables(const Database& company)
{
    const Database scratch = Database::OpenMemory();
    // SQLite's own tables (sqlite_sequence) come with the tables that use them.
    Statement tables = company.Query(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' "
                                                    "AND sql IS NOT NULL AND name NOT LIKE 'sqlite%'"));
    // Only the CREATE TABLE texts are run: no rows are copied, nor separately created indexes and
    // triggers.
    Transaction made(scratch);
    while (tables.Step())
        scratch.ExecScript(tables.Column(0).ToText());
    made.Commit();
    return scratch;
}
