#include "db/DocumentStore.h"

#include "db/References.h"

#include <utility>

namespace {

// "WHERE a = ? AND b = ?" over a table's key columns; names are the program's own, never typed.
QString KeyCondition(const DocumentStamp::Part& part)
{
    QStringList terms;
    for (const QString& column : part.Key)
        terms << column + QStringLiteral(" = ?");
    return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

Statement KeyStatement(const Database& db, const QString& sql, const DocumentStamp::Part& part,
    const std::vector<Value>& key, int after = 0)
{
    Statement st = db.Prepare(sql);
    for (int i = 0; i < int(part.Key.size()); ++i)
        st.Bind(after + i + 1, key.at(size_t(i)));
    return st;
}

bool HasRows(const Database& db, const DocumentStamp::Part& part, const std::vector<Value>& key)
{
    return KeyStatement(db,
        QStringLiteral("SELECT 1 FROM ") + part.Table + KeyCondition(part) + QStringLiteral(" LIMIT 1"), part,
        key)
        .Step();
}

// The header's kept columns as stored (empty when it keeps none or is not there), and their
// writing back over the header as written.
std::vector<Value> KeptValues(
    const Database& db, const DocumentStamp::Part& header, const std::vector<Value>& key)
{
    if (header.Kept.isEmpty())
        return {};
    Statement st = KeyStatement(db,
        QStringLiteral("SELECT ") + header.Kept.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
            + header.Table + KeyCondition(header),
        header, key);
    std::vector<Value> kept;
    if (st.Step())
        for (int i = 0; i < int(header.Kept.size()); ++i)
            kept.push_back(st.Column(i));
    return kept;
}

void WriteKept(const Database& db, const DocumentStamp::Part& header, const std::vector<Value>& key,
    const std::vector<Value>& kept)
{
    if (kept.empty())
        return;
    QStringList sets;
    for (const QString& column : header.Kept)
        sets << column + QStringLiteral(" = ?");
    Statement st = db.Prepare(QStringLiteral("UPDATE ") + header.Table + QStringLiteral(" SET ")
        + sets.join(QStringLiteral(", ")) + KeyCondition(header));
    int i = 0;
    for (const Value& v : kept)
        st.Bind(++i, v);
    for (int k = 0; k < int(header.Key.size()); ++k)
        st.Bind(++i, key.at(size_t(k)));
    st.Exec();
}

// Which text columns of each row of a table's document rows, in the order written, hold NULL.
using NullCells = std::vector<std::vector<bool>>;

NullCells NullTexts(const Database& db, const DocumentStamp::Part& part, const std::vector<Value>& key,
    const QStringList& columns, std::vector<int64_t>* rowIds = nullptr)
{
    QStringList picked { QStringLiteral("rowid") };
    for (const QString& column : columns)
        picked << QStringLiteral("(%1 IS NULL)").arg(QuotedIdentifier(column));
    Statement st = KeyStatement(db,
        QStringLiteral("SELECT ") + picked.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + part.Table
            + KeyCondition(part) + QStringLiteral(" ORDER BY rowid"),
        part, key);
    NullCells rows;
    while (st.Step()) {
        if (rowIds)
            rowIds->push_back(st.Column(0).ToInt());
        std::vector<bool> nulls;
        for (int c = 0; c < int(columns.size()); ++c)
            nulls.push_back(st.Column(c + 1).ToInt() != 0);
        rows.push_back(std::move(nulls));
    }
    return rows;
}

// An update writes every row of the document afresh from what the window shows, where a NULL and
// an empty text both show as nothing: a cell stored NULL and written back empty is NULL again, row
// for row in the order the document writes them, so that an update with nothing typed changes no
// stored value.
class KeptNulls {
public:
    KeptNulls(const Database& db, const DocumentStamp::Parts& parts, const std::vector<Value>& key)
        : db_(db)
        , key_(key)
    {
        for (const DocumentStamp::Part& part : parts) {
            QStringList columns;
            for (const QString& column : db.TableColumns(part.Table))
                if (!part.Kept.contains(column, Qt::CaseInsensitive))
                    columns << column;
            tables_.push_back({ part, columns, NullTexts(db, part, key, columns) });
        }
    }
    void PutBack() const
    {
        for (const Table& t : tables_) {
            std::vector<int64_t> rowIds;
            const NullCells now = NullTexts(db_, t.Part, key_, t.Columns, &rowIds);
            for (size_t r = 0; r < now.size() && r < t.Before.size(); ++r)
                for (int c = 0; c < int(t.Columns.size()); ++c)
                    if (t.Before[r][size_t(c)] && !now[r][size_t(c)])
                        db_.Execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE rowid = ? AND %2 = ''")
                                        .arg(t.Part.Table, QuotedIdentifier(t.Columns[c])),
                            rowIds[r]);
        }
    }

private:
    struct Table {
        DocumentStamp::Part Part;
        QStringList Columns;
        NullCells Before;
    };
    const Database& db_;
    std::vector<Value> key_;
    std::vector<Table> tables_;
};

} // namespace

DocumentStore::DocumentStore(Kind kind, std::vector<Value> rest)
    : kind_(std::move(kind))
    , rest_(std::move(rest))
{
}

std::vector<Value> DocumentStore::Key(int64_t srNo) const
{
    std::vector<Value> key { Value(srNo) };
    key.insert(key.end(), rest_.begin(), rest_.end());
    return key;
}

QString DocumentStore::Type() const
{
    return rest_.empty() ? QString() : rest_.front().ToText();
}

DocumentStamp::Parts DocumentStore::Parts() const
{
    DocumentStamp::Parts parts = kind_.Tables;
    if (kind_.Posts)
        parts.push_back(LedgerRows::StampPart());
    return parts;
}

DocumentStamp DocumentStore::Stamp(const Database& db, int64_t srNo) const
{
    return DocumentStamp::Take(db, Parts(), Key(srNo));
}

bool DocumentStore::Exists(const Database& db, int64_t srNo) const
{
    const std::vector<Value> key = Key(srNo);
    return HasRows(db, kind_.Tables.front(), key)
        || (kind_.Posts && HasRows(db, LedgerRows::StampPart(), key));
}

void DocumentStore::DeleteRows(const Database& db, int64_t srNo) const
{
    const std::vector<Value> key = Key(srNo);
    for (const DocumentStamp::Part& part : kind_.Tables)
        KeyStatement(db, QStringLiteral("DELETE FROM ") + part.Table + KeyCondition(part), part, key).Exec();
}

int64_t DocumentStore::SaveNew(const Database& db, const std::function<int64_t(const Database&)>& draw,
    const Writes& writes, DocumentStamp& stored) const
{
    Transaction tx(db, Transaction::Kind::Immediate);
    if (writes.Checks)
        writes.Checks(db, 0);
    const int64_t srNo = draw(db);
    writes.Rows(db, srNo);
    if (kind_.Posts)
        LedgerRows::PostDocument(db, writes.Posting(srNo));
    DocumentStamp written = Stamp(db, srNo);
    tx.Commit();
    stored = std::move(written);
    return srNo;
}

void DocumentStore::Rewrite(
    const Database& db, int64_t srNo, const Writes& writes, DocumentStamp& stored) const
{
    Transaction tx(db, Transaction::Kind::Immediate);
    stored.Check(db, Key(srNo));
    // One deleted at another workstation since it was shown is not brought back.
    if (!Exists(db, srNo))
        throw RecordChangedError();
    if (writes.Checks)
        writes.Checks(db, srNo);
    const KeptNulls nulls(db, kind_.Tables, Key(srNo));
    if (writes.Replace) {
        writes.Replace(db, srNo);
    } else {
        const std::vector<Value> key = Key(srNo);
        const std::vector<Value> kept = KeptValues(db, kind_.Tables.front(), key);
        DeleteRows(db, srNo);
        writes.Rows(db, srNo);
        WriteKept(db, kind_.Tables.front(), key, kept);
    }
    nulls.PutBack();
    if (kind_.Posts)
        LedgerRows::RewriteDocument(db, srNo, Type(), writes.Posting(srNo));
    DocumentStamp written = Stamp(db, srNo);
    tx.Commit();
    stored = std::move(written);
}

bool DocumentStore::Delete(
    const Database& db, int64_t srNo, const DocumentStamp& loaded, const std::function<void()>& first) const
{
    Transaction tx(db, Transaction::Kind::Immediate);
    loaded.Check(db, Key(srNo));
    if (!Exists(db, srNo))
        return false;
    if (first)
        first();
    // The rows of other documents naming this one by its serial go, are emptied or refuse the
    // delete, as declared: the serial is drawn again by the next document of its kind.
    References::Release(db, kind_.Tables.front().Table, Type(), srNo);
    if (kind_.Posts)
        References::Release(db, LedgerRows::StampPart().Table, Type(), srNo);
    DeleteRows(db, srNo);
    if (kind_.Posts)
        LedgerRows::DeleteDocument(db, srNo, Type());
    tx.Commit();
    return true;
}
