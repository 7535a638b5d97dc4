#include "jobwork/OutstandingLotsFill.h"

#include "platform/StoredRows.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The tables the lines query joins, in the order read here.
enum Joined { SendHeaders, SendLines, ReceiptHeaders, ReceiptLines, Tables };

// Each table's keys, read ahead of the columns asked for.
const char* const Keys[Tables][4] = { { "SrNo", "JobworkCode" }, { "SrNo", "JobworkLotNo" },
    { "SrNo", "JobworkCode" }, { "SrNo", "JobworkLotNo", "RecdGreyMtrs", "RecdFnshMtrs" } };
const char* const TableNames[Tables]
    = { "tbl_SentToJobworkMan", "tbl_SentToJobworkTrn", "tbl_FnshFromJobworkMan", "tbl_FnshFromJobworkTrn" };

// The query's columns and the table column each is.
struct Source {
    const char* Column;
    Joined From;
    const char* Field;
};
const Source Sources[] = { { "SentSrNo", SendHeaders, "SrNo" }, { "SentChlNo", SendHeaders, "ChallanNo" },
    { "SentEffChlNo", SendHeaders, "EffectiveChallanNo" }, { "SentChlDt", SendHeaders, "ChallanDate" },
    { "JobworkCode", SendHeaders, "JobworkCode" }, { "SentItemCode", SendLines, "ItemCode" },
    { "OurLotNo", SendLines, "OurLotNo" }, { "JobworkLotNo", SendLines, "JobworkLotNo" },
    { "RecdSrNo", ReceiptHeaders, "SrNo" }, { "RecdChlNo", ReceiptHeaders, "ChallanNo" },
    { "RecdEffChlNo", ReceiptHeaders, "EffectiveChallanNo" }, { "RecdInvNo", ReceiptHeaders, "InvoiceNo" },
    { "RecdEffInvNo", ReceiptHeaders, "EffectiveInvoiceNo" }, { "RecdInvDt", ReceiptHeaders, "InvoiceDate" },
    { "RecdBookCode", ReceiptHeaders, "BookCode" }, { "RecdGreyMtrs", ReceiptLines, "RecdGreyMtrs" },
    { "RecdFnshItemCode", ReceiptLines, "FnshItemCode" }, { "RecdFnshMtrs", ReceiptLines, "RecdFnshMtrs" },
    { "RecdLumpDetails", ReceiptLines, "LumpDetails" }, { "RecdRate", ReceiptLines, "Rate" },
    { "RecdItemAmt", ReceiptLines, "ItemAmount" }, { "RecdRmksTrn", ReceiptLines, "Remarks" },
    { "RecdRowNo", ReceiptLines, "RowNo" }, { "RecdRmksMan", ReceiptHeaders, "Remarks" },
    { "RecdTotRecdGreyMtrs", ReceiptHeaders, "TotalRecdGreyMtrs" },
    { "RecdTotRecdFnshMtrs", ReceiptHeaders, "TotalRecdFnshMtrs" },
    { "RecdTotItemAmt", ReceiptHeaders, "TotalItemAmt" },
    { "RecdAddLessNar", ReceiptHeaders, "AddLessNarration" }, { "RecdAddLess", ReceiptHeaders, "AddLess" },
    { "RecdInvAmt", ReceiptHeaders, "InvoiceAmt" }, { "JobTypeCode", SendLines, "JobTypeCode" },
    { "SentTotLotGreyMtrs", SendLines, "Mtrs" } };

int KeyCount(Joined t)
{
    return t == ReceiptLines ? 4 : 2;
}

// Serials by their headers' rows. False for a serial that is not a whole number.
bool RowsBySerial(const StoredRows& headers, std::unordered_map<int64_t, int>& rowOf)
{
    rowOf.reserve(size_t(headers.Size()));
    for (int row = 0; row < headers.Size(); ++row) {
        if (headers.TypeOf(row, 0) != StoredRows::Type::Int)
            return false;
        rowOf.emplace(headers.Int(row, 0), row);
    }
    return true;
}

// The names the rows carry beside the codes of their masters.
struct NameOfCode {
    const char* Name;
    const char* Code;
    const char* Master;
};
const NameOfCode Names[] = { { "JobworkName", "JobworkCode", "tbl_AccountMaster" },
    { "SentItemName", "SentItemCode", "tbl_ItemMaster" },
    { "RecdBookName", "RecdBookCode", "tbl_AccountMaster" },
    { "RecdFnshItemName", "RecdFnshItemCode", "tbl_ItemMaster" },
    { "JobTypeName", "JobTypeCode", "tbl_DygIIFmt1StyleMaster" } };

// Masters' names by their codes, each master read once.
class Masters {
public:
    explicit Masters(const Database& db)
        : db_(db)
    {
    }
    // Writes each row's `name` from its `code` as a LEFT JOIN on the master's code gives it: NULL
    // for a code not in the master; the rows point at the master's names rather than copy them.
    // False (some names unwritten) for a code or master code that is not a whole number, whose
    // matching is left to SQLite.
    bool Name(StoredRows& rows, int code, int name, const char* table)
    {
        auto [found, added] = masters_.try_emplace(table);
        Master& master = found->second;
        if (added) {
            master.Rows.Read(db_, QStringLiteral("SELECT Code, Name FROM %1").arg(QLatin1String(table)));
            for (int row = 0; row < master.Rows.Size() && master.Whole; ++row) {
                if (master.Rows.IsNull(row, 0))
                    continue;
                master.Whole = master.Rows.TypeOf(row, 0) == StoredRows::Type::Int;
                master.RowOf.emplace(master.Rows.Int(row, 0), row);
            }
        }
        if (!master.Whole)
            return false;
        const uint64_t shared = rows.Share(master.Rows);
        for (int row = 0; row < rows.Size(); ++row) {
            if (rows.IsNull(row, code))
                continue;
            if (rows.TypeOf(row, code) != StoredRows::Type::Int)
                return false;
            if (const auto at = master.RowOf.find(rows.Int(row, code)); at != master.RowOf.end())
                rows.SetShared(row, name, master.Rows, at->second, 1, shared);
        }
        return true;
    }

private:
    struct Master {
        StoredRows Rows;
        std::unordered_map<int64_t, int> RowOf;
        bool Whole = true;
    };
    const Database& db_;
    std::unordered_map<std::string, Master> masters_;
};

// A job worker's code (whole or NULL, as IS matches them) and a lot as NOCASE matches it: the key
// of the receipts a send line takes. Empty for a lot that matches nothing; false for a code or lot
// whose matching is left to SQLite (a blob, a text holding a 0 byte, a code not a whole number).
bool MatchKey(const StoredRows& headers, int header, const StoredRows& lines, int line, std::string& key)
{
    key.clear();
    const StoredRows::Type lot = lines.TypeOf(line, 1);
    if (lot == StoredRows::Type::Null)
        return true;
    if (lot != StoredRows::Type::Text)
        return false;
    const std::string_view bytes = lines.Bytes(line, 1);
    if (bytes.empty())
        return true;
    if (std::memchr(bytes.data(), 0, bytes.size()))
        return false;
    const StoredRows::Type code = headers.TypeOf(header, 1);
    if (code != StoredRows::Type::Null && code != StoredRows::Type::Int)
        return false;
    const int64_t value = code == StoredRows::Type::Int ? headers.Int(header, 1) : 0;
    key.push_back(code == StoredRows::Type::Int ? '\1' : '\0');
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
    for (const char c : bytes)
        key.push_back(c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c);
    return true;
}

// A line's header row, found by the line's serial, and its key as MatchKey makes it. Skip for a
// line without a serial or a header; Fail where the matching is left to SQLite.
enum class LineFound { Yes, Skip, Fail };
LineFound HeaderOfLine(const StoredRows& lines, int line, const std::unordered_map<int64_t, int>& headerOf,
    const StoredRows& headers, int& header, std::string& key)
{
    if (lines.IsNull(line, 0))
        return LineFound::Skip;
    if (lines.TypeOf(line, 0) != StoredRows::Type::Int)
        return LineFound::Fail;
    const auto found = headerOf.find(lines.Int(line, 0));
    if (found == headerOf.end())
        return LineFound::Skip;
    header = found->second;
    return MatchKey(headers, header, lines, line, key) ? LineFound::Yes : LineFound::Fail;
}

} // namespace

bool OutstandingLotsFill::IsName(const QString& column)
{
    return std::any_of(std::begin(Names), std::end(Names),
        [&](const NameOfCode& n) { return column == QLatin1String(n.Name); });
}

bool OutstandingLotsFill::TakeNames(const Database& db, StoredRows& rows, const QStringList& columns)
{
    Masters masters(db);
    for (const NameOfCode& n : Names) {
        const int code = int(columns.indexOf(QLatin1String(n.Code)));
        const int name = int(columns.indexOf(QLatin1String(n.Name)));
        if (code >= 0 && name >= 0 && !masters.Name(rows, code, name, n.Master))
            return false;
    }
    return true;
}

bool OutstandingLotsFill::JoinLineCodes(const Database& db, DateBasis basis, const QDate& from,
    const QDate& to, const QStringList& columns, StoredRows& rows)
{
    // Each table read once in a pass over it, the query's date condition on its own table; a
    // field asked for twice read once.
    QStringList fields[Tables];
    for (int t = 0; t < Tables; ++t)
        for (int k = 0; k < KeyCount(Joined(t)); ++k)
            fields[t] << QString::fromLatin1(Keys[t][k]);
    const auto field = [&](Joined t, const QString& name) {
        int at = int(fields[t].indexOf(name));
        if (at < 0) {
            at = int(fields[t].size());
            fields[t] << name;
        }
        return at;
    };
    const auto sourceOf = [](const QString& column) {
        return std::find_if(std::begin(Sources), std::end(Sources),
            [&](const Source& s) { return column == QLatin1String(s.Column); });
    };
    // A name is its master's for its code, written into the code's table before the join.
    struct Naming {
        Joined Table;
        int Code, Name;
        const char* Master;
    };
    std::vector<Naming> namings;
    std::vector<std::pair<int, int>> plan;
    for (const QString& column : columns) {
        if (const auto source = sourceOf(column); source != std::end(Sources)) {
            plan.emplace_back(source->From, field(source->From, QString::fromLatin1(source->Field)));
            continue;
        }
        const auto name = std::find_if(std::begin(Names), std::end(Names),
            [&](const NameOfCode& n) { return column == QLatin1String(n.Name); });
        if (name == std::end(Names)) {
            plan.emplace_back(-1, 0);
            continue;
        }
        const Source& code = *sourceOf(QLatin1String(name->Code));
        const Naming naming { code.From, field(code.From, QString::fromLatin1(code.Field)),
            int(fields[code.From].size()), name->Master };
        fields[code.From] << QStringLiteral("NULL");
        namings.push_back(naming);
        plan.emplace_back(naming.Table, naming.Name);
    }
    std::vector<StoredRows> tables(Tables);
    for (int t = 0; t < Tables; ++t) {
        QString sql
            = QStringLiteral("SELECT %1 FROM %2").arg(fields[t].join(QStringLiteral(", ")), TableNames[t]);
        std::vector<Value> values;
        if ((t == SendHeaders && basis == DateBasis::Sent)
            || (t == ReceiptHeaders && basis == DateBasis::Received)) {
            sql += t == SendHeaders ? QStringLiteral(" WHERE ChallanDate BETWEEN ? AND ?")
                                    : QStringLiteral(" WHERE InvoiceDate BETWEEN ? AND ?");
            values = { Value(from), Value(to) };
        }
        // The lines in the order the query scans them and finds them in their lot index.
        if (t == SendLines || t == ReceiptLines)
            sql += QStringLiteral(" ORDER BY rowid");
        tables[size_t(t)].Read(db, sql, values);
    }
    Masters masters(db);
    for (const Naming& n : namings)
        if (!masters.Name(tables[size_t(n.Table)], n.Code, n.Name, n.Master))
            return false;
    // The rows point at the tables' rows rather than copy their cells.
    rows.Join(std::move(tables), std::move(plan));
    const StoredRows& sendHeaders = rows.Source(SendHeaders);
    const StoredRows& sendLines = rows.Source(SendLines);
    const StoredRows& receiptHeaders = rows.Source(ReceiptHeaders);
    const StoredRows& receiptLines = rows.Source(ReceiptLines);
    std::unordered_map<int64_t, int> sendHeaderOf, receiptHeaderOf;
    if (!RowsBySerial(sendHeaders, sendHeaderOf) || !RowsBySerial(receiptHeaders, receiptHeaderOf))
        return false;

    // The receipt lines a send line takes, by job worker and lot, each with its header's row.
    std::unordered_map<std::string, std::vector<std::pair<int, int>>> receipts;
    std::string key;
    for (int line = 0; line < receiptLines.Size(); ++line) {
        int header = -1;
        const LineFound found
            = HeaderOfLine(receiptLines, line, receiptHeaderOf, receiptHeaders, header, key);
        if (found == LineFound::Fail)
            return false;
        if (found == LineFound::Yes && !key.empty())
            receipts[key].emplace_back(line, header);
    }
    // Within a lot the index orders them by serial and pieces, then as they were written.
    for (auto& [lot, lines] : receipts)
        if (lines.size() > 1)
            std::stable_sort(lines.begin(), lines.end(), [&](const auto& a, const auto& b) {
                for (int column = 0; column < 4; ++column)
                    if (column != 1)
                        if (const int c = receiptLines.Compare(a.first, b.first, column, false); c != 0)
                            return c < 0;
                return false;
            });

    const std::vector<std::pair<int, int>> none;
    for (int line = 0; line < sendLines.Size(); ++line) {
        int header = -1;
        const LineFound lineFound = HeaderOfLine(sendLines, line, sendHeaderOf, sendHeaders, header, key);
        if (lineFound == LineFound::Fail)
            return false;
        if (lineFound == LineFound::Skip)
            continue;
        const auto found = key.empty() ? receipts.end() : receipts.find(key);
        const std::vector<std::pair<int, int>>& taken = found == receipts.end() ? none : found->second;
        // A line nothing came back of stands alone, its receipt columns NULL; the received date
        // leaves it out.
        if (taken.empty() && basis == DateBasis::Received)
            continue;
        int at[Tables] = { header, line, -1, -1 };
        if (taken.empty())
            rows.AddJoined(at);
        for (const auto& [receiptLine, receiptHeader] : taken) {
            at[ReceiptLines] = receiptLine;
            at[ReceiptHeaders] = receiptHeader;
            rows.AddJoined(at);
        }
    }
    return true;
}
