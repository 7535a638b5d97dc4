#include "jobwork/JobworkLotTotals.h"

#include "platform/StoredRows.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

QChar FoldAscii(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

unsigned char FoldByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u;
}

// A lot number as its row holds it (its NOCASE column matching without regard to ASCII case) and
// a job worker (IS: NULL matches NULL only).
struct LotKey {
    std::string_view Lot;
    int64_t Jobworker = 0;
    bool NoJobworker = false;
};

struct LotKeyHash {
    size_t operator()(const LotKey& key) const
    {
        uint64_t h = 14695981039346656037ull ^ uint64_t(key.Jobworker) ^ (key.NoJobworker ? 0x9e3779b9u : 0);
        for (const char c : key.Lot)
            h = (h ^ FoldByte(c)) * 1099511628211ull;
        return size_t(h);
    }
};

struct LotKeyEqual {
    bool operator()(const LotKey& a, const LotKey& b) const
    {
        return a.Jobworker == b.Jobworker && a.NoJobworker == b.NoJobworker && a.Lot.size() == b.Lot.size()
            && std::equal(a.Lot.begin(), a.Lot.end(), b.Lot.begin(),
                [](char x, char y) { return FoldByte(x) == FoldByte(y); });
    }
};

// Slot numbers found by their lots' keys in one open table: no allocation per lot.
class SlotTable {
public:
    explicit SlotTable(size_t expected)
    {
        size_t size = 16;
        while (size < expected * 2)
            size *= 2;
        cells_.assign(size, -1);
    }
    // The slot of the key, or `next` when it has none yet (then `added`).
    int FindOrAdd(const LotKey& key, int next, bool& added)
    {
        size_t at = LotKeyHash()(key) & (cells_.size() - 1);
        for (;; at = (at + 1) & (cells_.size() - 1)) {
            if (cells_[at] < 0) {
                cells_[at] = next;
                keys_.push_back(key);
                added = true;
                return next;
            }
            if (LotKeyEqual()(keys_[size_t(cells_[at])], key)) {
                added = false;
                return cells_[at];
            }
        }
    }
    int Find(const LotKey& key) const
    {
        size_t at = LotKeyHash()(key) & (cells_.size() - 1);
        for (;; at = (at + 1) & (cells_.size() - 1)) {
            if (cells_[at] < 0 || LotKeyEqual()(keys_[size_t(cells_[at])], key))
                return cells_[at];
        }
    }

private:
    std::vector<int> cells_;
    std::vector<LotKey> keys_; // of each slot
};

LotKey KeyAt(const StoredRows& rows, int row, int lotColumn, int jobworkerColumn)
{
    const bool none = rows.IsNull(row, jobworkerColumn);
    return { rows.Bytes(row, lotColumn), none ? 0 : rows.Int(row, jobworkerColumn), none };
}

// A sum as SQLite's sum() makes it: whole numbers exactly while no real comes, NULL when every
// value is NULL.
struct Sum {
    int64_t Whole = 0;
    double Real = 0;
    bool Approx = false;
    bool Any = false;

    void Add(const StoredRows& rows, int row, int column)
    {
        switch (rows.TypeOf(row, column)) {
        case StoredRows::Type::Null:
            return;
        case StoredRows::Type::Int: {
            const int64_t v = rows.Int(row, column);
            Real += double(v);
            if (!Approx && __builtin_add_overflow(Whole, v, &Whole))
                Approx = true;
            break;
        }
        default:
            Real += rows.Real(row, column);
            Approx = true;
            break;
        }
        Any = true;
    }
    Value Result() const { return !Any ? Value() : Approx ? Value(Real) : Value(Whole); }
};

// The job worker of a line's challan: none (NULL) or a code; not found for a line whose
// challan is gone, which counts for no job worker.
struct Jobworker {
    bool Found = false;
    bool None = false;
    int64_t Code = 0;
    bool operator==(const Jobworker& o) const { return None == o.None && Code == o.Code; }
};

// Runs through lines ordered by lot (column 0), `pieces` columns of pieces from column 2, the
// lines of no job worker left out (`counts`); hands each lot's sums per job worker (`same`): a
// line of the job worker's in the lot and the sums.
template <typename Counts, typename Same, typename Take>
void SumPerLot(const StoredRows& lines, int pieces, Counts counts, Same same, Take take)
{
    struct Group {
        int Row;
        Sum Pieces[2];
    };
    std::vector<Group> groups; // the job workers of the lot in hand, as they came
    for (int row = 0; row < lines.Size(); ++row) {
        if (row > 0 && lines.Compare(row, row - 1, 0, true) != 0) {
            for (const Group& g : groups)
                take(g.Row, g.Pieces);
            groups.clear();
        }
        if (!counts(row))
            continue;
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& o) { return same(row, o.Row); });
        if (g == groups.end())
            g = groups.insert(groups.end(), Group { row, {} });
        for (int i = 0; i < pieces; ++i)
            g->Pieces[i].Add(lines, row, 2 + i);
    }
    for (const Group& g : groups)
        take(g.Row, g.Pieces);
}

// The job worker of each challan by its serial, read once: a line then finds its challan's
// without a search in the table. False when a serial or job worker is not a whole number.
bool ReadJobworkers(const Database& db, const QString& table, std::unordered_map<int64_t, Jobworker>& of)
{
    StoredRows challans;
    challans.Read(db, QStringLiteral("SELECT SrNo, JobworkCode FROM %1").arg(table));
    of.reserve(size_t(challans.Size()));
    for (int row = 0; row < challans.Size(); ++row) {
        const StoredRows::Type code = challans.TypeOf(row, 1);
        if (challans.TypeOf(row, 0) != StoredRows::Type::Int
            || (code != StoredRows::Type::Int && code != StoredRows::Type::Null))
            return false;
        of.emplace(
            challans.Int(row, 0), Jobworker { true, code == StoredRows::Type::Null, challans.Int(row, 1) });
    }
    return true;
}

// The lines of a lot's sums in lot order: lot, challan serial, pieces. Their challans' job
// workers come from `of`; false when a line's serial is neither NULL nor a whole number.
bool ReadLines(const Database& db, const QString& sql, const std::unordered_map<int64_t, Jobworker>& of,
    StoredRows& lines, std::vector<Jobworker>& who)
{
    lines.Read(db, sql);
    who.assign(size_t(lines.Size()), Jobworker {});
    for (int row = 0; row < lines.Size(); ++row) {
        if (lines.IsNull(row, 1))
            continue;
        if (lines.TypeOf(row, 1) != StoredRows::Type::Int)
            return false;
        if (const auto found = of.find(lines.Int(row, 1)); found != of.end())
            who[size_t(row)] = found->second;
    }
    return true;
}

// a - b as SQLite subtracts two numbers (whole numbers exactly unless they overflow), as the real
// round() takes it; none for a NULL or a text.
std::optional<double> Difference(const Value& a, const Value& b)
{
    const auto number = [](const Value& v) { return v.IsInt() || v.IsDouble(); };
    if (!number(a) || !number(b))
        return std::nullopt;
    int64_t whole = 0;
    if (a.IsInt() && b.IsInt() && !__builtin_sub_overflow(a.ToInt(), b.ToInt(), &whole))
        return double(whole);
    return a.ToDouble() - b.ToDouble();
}

} // namespace

JobworkLotTotals::JobworkLotTotals(const Database& db, int oneByOne)
    : db_(db)
    , oneByOne_(oneByOne)
{
}

std::vector<const JobworkLotTotals::Lot*> JobworkLotTotals::ForRows(
    const StoredRows& rows, int lotColumn, int jobworkerColumn)
{
    slots_.clear();
    SlotTable slotOf(size_t(rows.Size()));
    std::vector<int> slotOfRow(static_cast<size_t>(rows.Size()), -1);
    for (int row = 0; row < rows.Size(); ++row) {
        if (rows.IsNull(row, lotColumn))
            continue;
        bool added = false;
        slotOfRow[size_t(row)]
            = slotOf.FindOrAdd(KeyAt(rows, row, lotColumn, jobworkerColumn), int(slots_.size()), added);
        if (added)
            slots_.push_back(Slot { row });
    }

    if (slots_.size() <= size_t(oneByOne_)) {
        // The same sums as qry_JobworkLotTotals, for one lot.
        Statement one = db_.Prepare(QStringLiteral(
            "SELECT s.GreyMtrs, coalesce(r.GreyMtrs, 0), coalesce(r.FnshMtrs, 0), "
            "round(s.GreyMtrs - coalesce(r.GreyMtrs, 0), 4) "
            "FROM (SELECT count(*) AS Lines, sum(x.Mtrs) AS GreyMtrs FROM tbl_SentToJobworkTrn AS x "
            "JOIN tbl_SentToJobworkMan AS xm ON xm.SrNo = x.SrNo "
            "WHERE x.JobworkLotNo = ?1 AND xm.JobworkCode IS ?2) AS s, "
            "(SELECT sum(y.RecdGreyMtrs) AS GreyMtrs, sum(y.RecdFnshMtrs) AS FnshMtrs "
            "FROM tbl_FnshFromJobworkTrn AS y JOIN tbl_FnshFromJobworkMan AS ym ON ym.SrNo = y.SrNo "
            "WHERE y.JobworkLotNo = ?1 AND ym.JobworkCode IS ?2) AS r WHERE s.Lines > 0"));
        for (Slot& slot : slots_) {
            one.Reset();
            one.Bind(1, rows.Cell(slot.Row, lotColumn)).Bind(2, rows.Cell(slot.Row, jobworkerColumn));
            // A lot sent has totals, even when its lines hold no pieces.
            if (!one.Step())
                continue;
            slot.Sent = true;
            slot.Totals = { one.Column(0), one.Column(1), one.Column(2), one.Column(3) };
        }
    } else {
        // Every line read once in lot order from the lot indexes alone, the order one lot's sums
        // take, its challan's job worker found from one read of the challans.
        std::unordered_map<int64_t, Jobworker> sentBy, recdBy;
        StoredRows sent, recd;
        std::vector<Jobworker> sentWho, recdWho;
        const bool read = ReadJobworkers(db_, QStringLiteral("tbl_SentToJobworkMan"), sentBy)
            && ReadJobworkers(db_, QStringLiteral("tbl_FnshFromJobworkMan"), recdBy)
            && ReadLines(db_,
                QStringLiteral("SELECT JobworkLotNo, SrNo, Mtrs FROM tbl_SentToJobworkTrn "
                               "WHERE JobworkLotNo IS NOT NULL ORDER BY JobworkLotNo"),
                sentBy, sent, sentWho)
            && ReadLines(db_,
                QStringLiteral(
                    "SELECT JobworkLotNo, SrNo, RecdGreyMtrs, RecdFnshMtrs FROM tbl_FnshFromJobworkTrn "
                    "WHERE JobworkLotNo IS NOT NULL ORDER BY JobworkLotNo"),
                recdBy, recd, recdWho);
        if (!read) {
            // Serials or codes SQLite matches its own way: the lines joined to their challans.
            sent.Read(db_,
                QStringLiteral("SELECT x.JobworkLotNo, xm.JobworkCode, x.Mtrs FROM tbl_SentToJobworkTrn AS x "
                               "JOIN tbl_SentToJobworkMan AS xm ON xm.SrNo = x.SrNo "
                               "WHERE x.JobworkLotNo IS NOT NULL ORDER BY x.JobworkLotNo"));
            recd.Read(db_,
                QStringLiteral(
                    "SELECT y.JobworkLotNo, ym.JobworkCode, y.RecdGreyMtrs, y.RecdFnshMtrs "
                    "FROM tbl_FnshFromJobworkTrn AS y JOIN tbl_FnshFromJobworkMan AS ym ON ym.SrNo = y.SrNo "
                    "WHERE y.JobworkLotNo IS NOT NULL ORDER BY y.JobworkLotNo"));
        }
        // A line's job worker as read, or as the joined lines hold him.
        const auto counts = [&](const std::vector<Jobworker>& who) {
            return [&who, read](int row) { return !read || who[size_t(row)].Found; };
        };
        const auto same = [&](const StoredRows& lines, const std::vector<Jobworker>& who) {
            return [&lines, &who, read](int a, int b) {
                return read ? who[size_t(a)] == who[size_t(b)] : lines.Compare(a, b, 1, false) == 0;
            };
        };
        const auto keyOf = [&](const StoredRows& lines, const std::vector<Jobworker>& who, int row) {
            if (!read)
                return KeyAt(lines, row, 0, 1);
            const Jobworker& w = who[size_t(row)];
            return LotKey { lines.Bytes(row, 0), w.None ? 0 : w.Code, w.None };
        };
        SumPerLot(sent, 1, counts(sentWho), same(sent, sentWho), [&](int row, const Sum* sums) {
            const int found = slotOf.Find(keyOf(sent, sentWho, row));
            if (found < 0)
                return;
            Slot& slot = slots_[size_t(found)];
            slot.Sent = true;
            slot.Totals = { sums[0].Result(), 0, 0, {} };
        });
        SumPerLot(recd, 2, counts(recdWho), same(recd, recdWho), [&](int row, const Sum* sums) {
            const int found = slotOf.Find(keyOf(recd, recdWho, row));
            if (found < 0)
                return;
            Lot& lot = slots_[size_t(found)].Totals;
            if (const Value grey = sums[0].Result(); !grey.IsNull())
                lot.RecdGrey = grey;
            if (const Value fnsh = sums[1].Result(); !fnsh.IsNull())
                lot.RecdFnsh = fnsh;
        });
        // The balance rounded as the query rounds it. round() sees only the difference as a
        // real, and many lots share theirs (0 for every lot fully back): each is rounded once.
        Statement balance = db_.Prepare(QStringLiteral("SELECT round(?1 - ?2, 4)"));
        std::unordered_map<uint64_t, Value> rounded;
        for (Slot& slot : slots_) {
            if (!slot.Sent)
                continue;
            const std::optional<double> difference = Difference(slot.Totals.Sent, slot.Totals.RecdGrey);
            uint64_t bits = 0;
            if (difference) {
                std::memcpy(&bits, &*difference, sizeof bits);
                if (const auto known = rounded.find(bits); known != rounded.end()) {
                    slot.Totals.Bal = known->second;
                    continue;
                }
            }
            balance.Reset();
            balance.Bind(1, slot.Totals.Sent).Bind(2, slot.Totals.RecdGrey);
            slot.Totals.Bal = balance.Step() ? balance.Column(0) : Value();
            if (difference)
                rounded.emplace(bits, slot.Totals.Bal);
        }
    }

    std::vector<const Lot*> out(static_cast<size_t>(rows.Size()), nullptr);
    for (size_t row = 0; row < out.size(); ++row)
        if (const int slot = slotOfRow[row]; slot >= 0 && slots_[size_t(slot)].Sent)
            out[row] = &slots_[size_t(slot)].Totals;
    return out;
}
bool JobworkLotTotals::Same(const Value& a, const Value& b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && b.IsNull();
    if (a.IsText() && b.IsText()) {
        const QString x = a.ToText(), y = b.ToText();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (FoldAscii(x[i]) != FoldAscii(y[i]))
                return false;
        return true;
    }
    const bool numbers = (a.IsInt() || a.IsDouble()) && (b.IsInt() || b.IsDouble());
    if (numbers && !(a.IsInt() && b.IsInt()))
        return a.ToDouble() == b.ToDouble();
    return a == b;
}
