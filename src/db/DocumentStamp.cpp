#include "db/DocumentStamp.h"

#include "platform/Recordset.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstring>

namespace {

void AppendStampBytes(QByteArray& out, char kind, const QByteArray& bytes)
{
    const auto size = uint32_t(bytes.size());
    char length[sizeof size];
    std::memcpy(length, &size, sizeof size);
    out.append(kind).append(length, sizeof length).append(bytes);
}

// A cell as its kind and exact value: 1 and 1.0, or "A" and "a", are not the same cell.
void AppendStampValue(QByteArray& out, const Value& v)
{
    const auto& cell = v.Variant();
    if (const auto* i = std::get_if<int64_t>(&cell)) {
        AppendStampBytes(out, 'i', QByteArray(reinterpret_cast<const char*>(i), sizeof *i));
    } else if (const auto* d = std::get_if<double>(&cell)) {
        AppendStampBytes(out, 'r', QByteArray(reinterpret_cast<const char*>(d), sizeof *d));
    } else if (const auto* t = std::get_if<QString>(&cell)) {
        AppendStampBytes(out, 't', t->toUtf8());
    } else if (const auto* b = std::get_if<QByteArray>(&cell)) {
        AppendStampBytes(out, 'b', *b);
    } else {
        out.append('n');
    }
}

} // namespace

DocumentStamp DocumentStamp::Take(const Database& db, Parts parts, std::vector<Value> key)
{
    DocumentStamp s;
    s.digest_ = Digest(db, parts, key);
    s.parts_ = std::move(parts);
    s.key_ = std::move(key);
    return s;
}

void DocumentStamp::Check(const Database& db, const std::vector<Value>& key) const
{
    if (!IsTaken())
        return;
    if (key != key_ || Digest(db, parts_, key_) != digest_)
        throw RecordChangedError();
}

QByteArray DocumentStamp::Digest(const Database& db, const Parts& parts, const std::vector<Value>& key)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Part& part : parts) {
        QStringList where;
        for (const QString& column : part.Key)
            where << u'"' + column + QStringLiteral("\" = ?");
        Statement st = db.Prepare(QStringLiteral("SELECT * FROM ") + part.Table + QStringLiteral(" WHERE ")
            + where.join(QStringLiteral(" AND ")));
        for (qsizetype i = 0; i < part.Key.size(); ++i)
            st.Bind(int(i) + 1, key.at(size_t(i)));
        // The rows in an order of their own, so that where the table keeps them does not count.
        std::vector<int> compared;
        for (int c = 0; c < st.ColumnCount(); ++c)
            if (!part.Kept.contains(st.ColumnName(c), Qt::CaseInsensitive))
                compared.push_back(c);
        std::vector<QByteArray> rows;
        while (st.Step()) {
            QByteArray row;
            for (const int c : compared)
                AppendStampValue(row, st.Column(c));
            rows.push_back(std::move(row));
        }
        std::sort(rows.begin(), rows.end());
        QByteArray head;
        AppendStampBytes(head, 'T', part.Table.toUtf8());
        AppendStampBytes(head, 'N', QByteArray::number(qulonglong(rows.size())));
        hash.addData(head);
        for (const QByteArray& row : rows) {
            QByteArray framed;
            AppendStampBytes(framed, 'R', row);
            hash.addData(framed);
        }
    }
    return hash.result();
}
