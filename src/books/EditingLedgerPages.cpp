#include "books/EditingLedgerPages.h"

#include "books/LedgerBuild.h"
#include "books/TiedLines.h"
#include "db/SavedQueries.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

namespace {

// Lines the count reads in one go: a few milliseconds of holding the database.
constexpr int PartLines = 16384;

int64_t DataVersion(const Database& db)
{
    return db.Scalar(QStringLiteral("PRAGMA data_version")).ToInt();
}

// How long a thread of the rows waits for a lock before it is told (and the busy box stands over
// the window), the same moment as a step of the window's own.
int ThreadWaitMs(int busyMs)
{
    return std::min(busyMs, Database::BusyBoxAfterMs);
}

} // namespace

EditingLedgerPages::EditingLedgerPages(
    const QString& databasePath, const LedgerGridAccount& account, int busyMs)
    : path_(databasePath)
    , account_(account)
    , busyMs_(busyMs)
{
}

std::shared_ptr<PagedRows> EditingLedgerPages::Open(
    const QString& databasePath, const LedgerGridAccount& account, int pageRows, int busyMs)
{
    std::unique_ptr<EditingLedgerPages> source(new EditingLedgerPages(databasePath, account, busyMs));
    EditingLedgerPages& s = *source;
    auto rows = std::make_shared<PagedRows>(pageRows, std::move(source));
    PagedRows& p = *rows;
    // A connection of the pages' own, so that its data version tells any change made by another,
    // this program's included. It reads what it is shown: a few pages cached serve it. Its first
    // read waits as the window's steps do; on the thread of the reads, its waits for a lock end at
    // once when the rows go.
    s.db_ = Database::Open(databasePath, Database::Mode::ReadOnly, busyMs, {});
    // It reads the ledger and the one saved query of the balance brought forward, nothing else.
    SavedQueries::CreateView(s.db_, LedgerBuild::Query);
    s.db_.ExecScript(QStringLiteral("PRAGMA main.cache_size = -8192"));
    LedgerBuild::Figures first;
    std::optional<Recordset> page;
    {
        // The version, the balance brought forward and the first page in one read.
        Transaction read(s.db_);
        s.version_ = DataVersion(s.db_);
        s.opening_ = LedgerBuild::OpeningBalance(s.db_, account.Code, account.From);
        page = LedgerBuild::EditingLinesPart(
            s.db_, account.Code, Value(account.From), account.To, 0, p.PageRows(), s.opening_, &first);
        read.Commit();
    }
    if (!page)
        return nullptr;
    s.db_.SetBusyWait(ThreadWaitMs(busyMs), [&p] { return p.Stopping(); });
    s.counted_.Marks.push_back({ Value(account.From), 0, s.opening_.Units() });
    const int lines = page->RecordCount();
    p.Keep(0, std::move(*page));
    if (lines < p.PageRows()) {
        // The first page is all of them.
        Counted& c = s.counted_;
        c.DebitSum = first.Debit.Units();
        c.CreditSum = first.Credit.Units();
        const Recordset& kept = *p.KeptPages().front().second;
        for (int r = 0; r < lines; ++r) {
            auto take = [&](Widest& w, int column) {
                const Value v = kept.ValueAt(r, column);
                if (const int64_t* whole = std::get_if<int64_t>(&v.Variant()))
                    w.Take(*whole, r);
            };
            take(c.SrNos, 1);
            take(c.Debits, 5);
            take(c.Credits, 6);
            take(c.Balances, 7);
            const int64_t type = kept.ValueAt(r, 0).ToText().size();
            if (c.Types.HighRow < 0 || type > c.Types.High)
                c.Types = { r, r, type, type };
            if (c.SideRow < 0 && kept.ValueAt(r, 7).ToInt() != 0)
                c.SideRow = r;
        }
        p.Publish(lines, true);
        p.StartReading();
        return rows;
    }
    p.Publish(lines, false);
    p.StartReading();
    p.StartCounting();
    return rows;
}

const EditingLedgerPages& EditingLedgerPages::Of(const PagedRows& rows)
{
    return *rows.SourceAs<EditingLedgerPages>();
}

EditingLedger::Figures EditingLedgerPages::Sums() const
{
    std::lock_guard lock(countedMutex_);
    const Money debit = Money::FromUnits(counted_.DebitSum);
    const Money credit = Money::FromUnits(counted_.CreditSum);
    return { opening_, debit, credit, opening_ + debit - credit };
}

std::vector<int> EditingLedgerPages::WidestRows(const PagedRows& rows, int column) const
{
    if (!rows.Counted())
        return {};
    std::lock_guard lock(countedMutex_);
    const Counted& c = counted_;
    auto both = [](const Widest& w) {
        std::vector<int> found;
        for (const int r : { w.HighRow, w.LowRow })
            if (r >= 0)
                found.push_back(r);
        return found;
    };
    // The grid's columns: Type, SrNo, TrnDate, Name, AccountName, Debit, Credit, Balance, DrCr.
    switch (column) {
    case 0:
        return c.Types.HighRow >= 0 ? std::vector<int> { c.Types.HighRow } : std::vector<int> {};
    case 1:
        return both(c.SrNos);
    case 2:
        return rows.Count() > 0 ? std::vector<int> { 0 } : std::vector<int> {};
    case 5:
        return both(c.Debits);
    case 6:
        return both(c.Credits);
    case 7:
        return both(c.Balances);
    case 8:
        return c.SideRow >= 0 ? std::vector<int> { c.SideRow } : std::vector<int> {};
    default:
        return {};
    }
}

Recordset EditingLedgerPages::ReadPage(PagedRows& rows, int page)
{
    Mark mark;
    {
        std::lock_guard lock(countedMutex_);
        if (page < 0 || size_t(page) >= counted_.Marks.size())
            return {};
        mark = counted_.Marks[size_t(page)];
    }
    Transaction read(db_);
    if (DataVersion(db_) != version_)
        rows.MarkStale();
    std::optional<Recordset> lines = LedgerBuild::EditingLinesPart(db_, account_.Code, mark.Date, account_.To,
        mark.Skip, rows.PageRows(), Money::FromUnits(mark.Before));
    read.Commit();
    return lines ? std::move(*lines) : Recordset();
}

void EditingLedgerPages::CheckStillStands(PagedRows& rows)
{
    if (DataVersion(db_) != version_)
        rows.MarkStale();
}

void EditingLedgerPages::CountRows(PagedRows& rows)
{
    // Phase 1: a read-only connection of the count's own, waited for while another holds the
    // database. Phase 2: the ledger's index read a part at a time, each part in one read that
    // checks the database has not changed since the part before; the lines go through TiedLines
    // into the ledger's order. Phase 3: each line counted in that order (a mark at each page's
    // first line, the sums, the running balance, the widest values), what is counted handed to
    // the pages after every part and whole at the end.
    try {
        // Phase 1.
        std::optional<Database> opened;
        while (!opened) {
            try {
                opened = Database::Open(path_, Database::Mode::ReadOnly, ThreadWaitMs(busyMs_),
                    [&rows] { return rows.Stopping(); });
            } catch (const DbError& e) {
                if (!e.IsBusy() || rows.Stopping())
                    throw;
                if (!rows.PauseAfterBusy())
                    return rows.EndCount();
            }
        }
        const Database& db = *opened;
        db.ExecScript(QStringLiteral("PRAGMA main.cache_size = -8192"));
        // The lines' order keys and amounts, straight from the index that holds the credit too.
        Statement part = db.Prepare(QStringLiteral(
            "SELECT Date, Damt, Type, SrNo, Camt, rowid FROM tbl_TrnMan WHERE AccCode = :Code AND "
            "(Type = 'ZZZ') IS NOT 1 AND Date >= :Start AND Date <= :To "
            "ORDER BY Date, Damt DESC, Type, SrNo, Camt LIMIT :Count OFFSET :Skip"));
        part.Bind(QStringLiteral(":Code"), account_.Code)
            .Bind(QStringLiteral(":To"), account_.To)
            .Bind(QStringLiteral(":Count"), PartLines);
        sqlite3_stmt* raw = part.Handle();
        // A whole number as the ledger's amounts and serials hold them; another kind as it reads.
        auto whole = [&](int column, int kind) -> int64_t {
            if (kind == SQLITE_INTEGER)
                return sqlite3_column_int64(raw, column);
            return kind == SQLITE_NULL ? 0 : part.Column(column).ToInt();
        };
        auto text = [&](int column) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(raw, column));
            return std::string_view(p ? p : "", size_t(sqlite3_column_bytes(raw, column)));
        };

        // Phase 3's counting of each line in the ledger's order.
        TiedLines tied;
        const int pageRows = rows.PageRows();
        int counted = 0;
        int64_t balance = opening_.Units();
        Counted c;
        auto count = [&](const TiedLines::Line& l, int ofDate) {
            if (counted % pageRows == 0)
                c.Marks.push_back({ tied.Date(), ofDate, balance });
            balance += l.Damt - l.Camt;
            c.DebitSum += l.Damt;
            c.CreditSum += l.Camt;
            if (tied.DamtKind() != SQLITE_NULL)
                c.Debits.Take(l.Damt, counted);
            c.Credits.Take(l.Camt, counted);
            c.Balances.Take(balance, counted);
            if (c.SideRow < 0 && balance != 0)
                c.SideRow = counted;
            if (tied.SrNoKind() == SQLITE_INTEGER)
                c.SrNos.Take(tied.SrNo(), counted);
            if (c.Types.HighRow < 0 || tied.TypeLength() > c.Types.High) {
                c.Types.High = tied.TypeLength();
                c.Types.HighRow = counted;
            }
            ++counted;
        };
        // Hands what was counted to the pages: the marks as they come, the rest at the end.
        auto publish = [&](bool all) {
            {
                std::lock_guard lock(countedMutex_);
                // The first page's mark was there before the count began.
                std::vector<Mark>& marks = counted_.Marks;
                marks.insert(marks.end(), c.Marks.begin() + qsizetype(marks.size()), c.Marks.end());
                if (all) {
                    c.Marks = std::move(marks);
                    counted_ = std::move(c);
                }
            }
            rows.Publish(counted, all);
        };

        // Phase 2.
        Value start(account_.From);
        std::optional<int64_t> version;
        for (;;) {
            if (rows.Stopping())
                return rows.EndCount();
            int read = 0;
            try {
                Transaction hold(db);
                const int64_t now = DataVersion(db);
                if (version && *version != now)
                    return rows.MarkStale();
                version = now;
                part.Bind(QStringLiteral(":Start"), start).Bind(QStringLiteral(":Skip"), tied.ReadOfDate());
                while (part.Step()) {
                    ++read;
                    TiedLines::Read line;
                    line.DateKind = sqlite3_column_type(raw, 0);
                    if (line.DateKind == SQLITE_TEXT)
                        line.DateText = text(0);
                    else
                        line.OtherDate = part.Column(0);
                    line.DamtKind = sqlite3_column_type(raw, 1);
                    line.TypeKind = sqlite3_column_type(raw, 2);
                    if (line.TypeKind != SQLITE_NULL)
                        line.Type = text(2);
                    line.SrNoKind = sqlite3_column_type(raw, 3);
                    if (line.SrNoKind == SQLITE_INTEGER)
                        line.SrNo = sqlite3_column_int64(raw, 3);
                    else if (line.SrNoKind != SQLITE_NULL)
                        line.OtherSrNo = part.Column(3);
                    line.Amounts = { sqlite3_column_int64(raw, 5), whole(1, line.DamtKind),
                        whole(4, sqlite3_column_type(raw, 4)) };
                    tied.Take(line, count);
                }
                part.Reset();
                hold.Commit();
                rows.ReadWentThrough();
            } catch (const DbError& e) {
                // A lock held elsewhere is met before the part's first line: the part is read
                // again once it goes.
                part.Reset();
                if (!e.IsBusy() || read > 0 || rows.Stopping())
                    throw;
                if (!rows.PauseAfterBusy())
                    return rows.EndCount();
                continue;
            }
            if (read < PartLines)
                break;
            start = tied.Date();
            publish(false);
        }
        tied.Flush(count);
        publish(true);
    } catch (const DbError& e) {
        if (rows.Stopping())
            return rows.EndCount();
        rows.Fail(e);
    }
}
