#include "books/EditingLedgerPages.h"

#include "books/LedgerBuild.h"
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

// Texts compared as the index on a NOCASE column orders them: ASCII letters folded.
bool SameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return fold(x) == fold(y);
    });
}

} // namespace

EditingLedgerPages::EditingLedgerPages(
    const QString& databasePath, const LedgerGridAccount& account, int pageRows, int busyMs)
    : PagedRows(pageRows)
    , path_(databasePath)
    , account_(account)
    , busyMs_(busyMs)
{
}

EditingLedgerPages::~EditingLedgerPages()
{
    StopReading();
    stop_ = true;
    if (counting_.joinable())
        counting_.join();
}

std::shared_ptr<EditingLedgerPages> EditingLedgerPages::Open(
    const QString& databasePath, const LedgerGridAccount& account, int pageRows, int busyMs)
{
    std::shared_ptr<EditingLedgerPages> pages(
        new EditingLedgerPages(databasePath, account, pageRows, busyMs));
    EditingLedgerPages& p = *pages;
    // A connection of the pages' own, so that its data version tells any change made by another,
    // this program's included. It reads what it is shown: a few pages cached serve it. Its waits
    // for a lock end at once when the pages go.
    p.db_ = Database::Open(databasePath, Database::Mode::ReadOnly, busyMs, [&p] { return p.Stopping(); });
    // It reads the ledger and the one saved query of the balance brought forward, nothing else.
    SavedQueries::CreateView(p.db_, LedgerBuild::Query);
    p.db_.ExecScript(QStringLiteral("PRAGMA main.cache_size = -8192"));
    LedgerBuild::Figures first;
    std::optional<Recordset> rows;
    {
        // The version, the balance brought forward and the first page in one read.
        Transaction read(p.db_);
        p.version_ = DataVersion(p.db_);
        p.opening_ = LedgerBuild::OpeningBalance(p.db_, account.Code, account.From);
        rows = LedgerBuild::EditingLinesPart(
            p.db_, account.Code, Value(account.From), account.To, 0, p.PageRows(), p.opening_, &first);
        read.Commit();
    }
    if (!rows)
        return nullptr;
    p.marks_.push_back({ Value(account.From), 0, p.opening_.Units() });
    const int lines = rows->RecordCount();
    p.Keep(0, std::move(*rows));
    if (lines < p.PageRows()) {
        // The first page is all of them.
        p.debit_ = first.Debit.Units();
        p.credit_ = first.Credit.Units();
        const Recordset& page = *p.KeptPages().front().second;
        for (int r = 0; r < lines; ++r) {
            auto take = [&](Widest& w, int column) {
                const Value v = page.ValueAt(r, column);
                if (const int64_t* whole = std::get_if<int64_t>(&v.Variant()))
                    w.Take(*whole, r);
            };
            take(p.srNo_, 1);
            take(p.debitWidest_, 5);
            take(p.creditWidest_, 6);
            take(p.balanceWidest_, 7);
            const int64_t type = page.ValueAt(r, 0).ToText().size();
            if (p.type_.HighRow < 0 || type > p.type_.High)
                p.type_ = { r, r, type, type };
            if (p.sideRow_ < 0 && page.ValueAt(r, 7).ToInt() != 0)
                p.sideRow_ = r;
        }
        p.Publish(lines, true);
        p.StartReading();
        return pages;
    }
    p.Publish(lines, false);
    p.StartReading();
    p.counting_ = std::thread([&p] { p.CountLines(); });
    return pages;
}

EditingLedger::Figures EditingLedgerPages::Sums() const
{
    std::lock_guard lock(marksMutex_);
    const Money debit = Money::FromUnits(debit_);
    const Money credit = Money::FromUnits(credit_);
    return { opening_, debit, credit, opening_ + debit - credit };
}

std::vector<int> EditingLedgerPages::WidestRows(int column) const
{
    if (!Counted())
        return {};
    std::lock_guard lock(marksMutex_);
    auto both = [](const Widest& w) {
        std::vector<int> rows;
        for (const int r : { w.HighRow, w.LowRow })
            if (r >= 0)
                rows.push_back(r);
        return rows;
    };
    // The grid's columns: Type, SrNo, TrnDate, Name, AccountName, Debit, Credit, Balance, DrCr.
    switch (column) {
    case 0:
        return type_.HighRow >= 0 ? std::vector<int> { type_.HighRow } : std::vector<int> {};
    case 1:
        return both(srNo_);
    case 2:
        return Count() > 0 ? std::vector<int> { 0 } : std::vector<int> {};
    case 5:
        return both(debitWidest_);
    case 6:
        return both(creditWidest_);
    case 7:
        return both(balanceWidest_);
    case 8:
        return sideRow_ >= 0 ? std::vector<int> { sideRow_ } : std::vector<int> {};
    default:
        return {};
    }
}

Recordset EditingLedgerPages::ReadPage(int page)
{
    Mark mark;
    {
        std::lock_guard lock(marksMutex_);
        if (page < 0 || size_t(page) >= marks_.size())
            return {};
        mark = marks_[size_t(page)];
    }
    Transaction read(db_);
    if (DataVersion(db_) != version_)
        MarkStale();
    std::optional<Recordset> rows = LedgerBuild::EditingLinesPart(
        db_, account_.Code, mark.Date, account_.To, mark.Skip, PageRows(), Money::FromUnits(mark.Before));
    read.Commit();
    return rows ? std::move(*rows) : Recordset();
}

void EditingLedgerPages::CheckStillStands()
{
    if (DataVersion(db_) != version_)
        MarkStale();
}

void EditingLedgerPages::CountLines()
{
    try {
        const auto going = [this] { return stop_.load() || Stopping(); };
        std::optional<Database> opened;
        while (!opened) {
            try {
                opened = Database::Open(path_, Database::Mode::ReadOnly, busyMs_, going);
            } catch (const DbError& e) {
                if (!e.IsBusy() || going())
                    throw;
                if (!PauseAfterBusy())
                    return EndCount();
            }
        }
        const Database& db = *opened;
        db.ExecScript(QStringLiteral("PRAGMA main.cache_size = -8192"));
        // The lines' order keys and amounts, straight from the index that holds the credit too:
        // lines alike in date, debit, type and serial come there by credit, and are put back in
        // the order they were posted (their rowid) before they are counted.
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

        // The order key of the lines read last; the lines alike in it wait in `group`.
        struct Line {
            int64_t RowId, Damt, Camt;
        };
        std::vector<Line> group;
        std::string date; // as text, or
        Value otherDate; // a date that is not a text
        int damtKind = 0, typeKind = 0, srNoKind = 0;
        int64_t damt = 0, srNo = 0;
        std::string type;
        int typeLength = 0;
        Value otherSrNo; // a serial that is neither a whole number nor empty
        int readOfDate = 0; // lines of the last date read so far, where the next part starts

        // What is counted: lines, marks, sums, the widest values and the lines of the date.
        const int pageRows = PageRows();
        int counted = 0;
        int64_t balance = opening_.Units();
        int64_t debit = 0, credit = 0;
        std::vector<Mark> marks;
        Widest srNos, debits, credits, balances, types;
        int sideRow = -1;
        int countedOfDate = 0;
        auto dateValue = [&] {
            return otherDate.IsNull() ? Value(QString::fromUtf8(date.data(), qsizetype(date.size())))
                                      : otherDate;
        };
        auto countGroup = [&] {
            if (group.size() > 1)
                std::sort(group.begin(), group.end(),
                    [](const Line& a, const Line& b) { return a.RowId < b.RowId; });
            for (const Line& l : group) {
                if (counted % pageRows == 0)
                    marks.push_back({ dateValue(), countedOfDate, balance });
                balance += l.Damt - l.Camt;
                debit += l.Damt;
                credit += l.Camt;
                if (damtKind != SQLITE_NULL)
                    debits.Take(l.Damt, counted);
                credits.Take(l.Camt, counted);
                balances.Take(balance, counted);
                if (sideRow < 0 && balance != 0)
                    sideRow = counted;
                if (srNoKind == SQLITE_INTEGER)
                    srNos.Take(srNo, counted);
                if (types.HighRow < 0 || typeLength > types.High) {
                    types.High = typeLength;
                    types.HighRow = counted;
                }
                ++countedOfDate;
                ++counted;
            }
            group.clear();
        };
        // Hands what was counted to the pages.
        auto publish = [&](bool all) {
            {
                std::lock_guard lock(marksMutex_);
                // The first page's mark was there before the count began.
                marks_.insert(marks_.end(), marks.begin() + qsizetype(marks_.size()), marks.end());
                if (all) {
                    debit_ = debit;
                    credit_ = credit;
                    srNo_ = srNos;
                    debitWidest_ = debits;
                    creditWidest_ = credits;
                    balanceWidest_ = balances;
                    type_ = types;
                    sideRow_ = sideRow;
                }
            }
            Publish(counted, all);
        };

        Value start(account_.From);
        std::optional<int64_t> version;
        for (;;) {
            if (going())
                return EndCount();
            int read = 0;
            try {
                Transaction hold(db);
                const int64_t now = DataVersion(db);
                if (version && *version != now)
                    return MarkStale();
                version = now;
                part.Bind(QStringLiteral(":Start"), start).Bind(QStringLiteral(":Skip"), readOfDate);
                while (part.Step()) {
                    ++read;
                    const int dateKind = sqlite3_column_type(raw, 0);
                    const bool sameDate = read + counted > 1 || !group.empty()
                        ? (dateKind == SQLITE_TEXT ? otherDate.IsNull() && text(0) == date
                                                   : !otherDate.IsNull() && part.Column(0) == otherDate)
                        : false;
                    const int aKind = sqlite3_column_type(raw, 1);
                    const int64_t a = whole(1, aKind);
                    const int tKind = sqlite3_column_type(raw, 2);
                    const std::string_view t = tKind == SQLITE_NULL ? std::string_view() : text(2);
                    const int sKind = sqlite3_column_type(raw, 3);
                    const bool sameSrNo = sKind == srNoKind
                        && (sKind == SQLITE_INTEGER ? sqlite3_column_int64(raw, 3) == srNo
                                                    : sKind == SQLITE_NULL || part.Column(3) == otherSrNo);
                    const bool same = !group.empty() && sameDate && aKind == damtKind && a == damt
                        && tKind == typeKind && SameNoCase(t, type) && sameSrNo;
                    if (!same) {
                        if (!group.empty()) {
                            const bool dateGoes = !sameDate;
                            countGroup();
                            if (dateGoes)
                                countedOfDate = 0;
                        }
                        if (!sameDate) {
                            if (dateKind == SQLITE_TEXT) {
                                date.assign(text(0));
                                otherDate = Value();
                            } else {
                                otherDate = part.Column(0);
                            }
                            readOfDate = 0;
                        }
                        damtKind = aKind;
                        damt = a;
                        typeKind = tKind;
                        if (t != type) {
                            type.assign(t);
                            // Its length as shown: a character for each lead byte.
                            typeLength = int(std::count_if(type.begin(), type.end(),
                                [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
                        }
                        srNoKind = sKind;
                        srNo = sKind == SQLITE_INTEGER ? sqlite3_column_int64(raw, 3) : 0;
                        otherSrNo
                            = sKind == SQLITE_INTEGER || sKind == SQLITE_NULL ? Value() : part.Column(3);
                    }
                    group.push_back(
                        { sqlite3_column_int64(raw, 5), a, whole(4, sqlite3_column_type(raw, 4)) });
                    ++readOfDate;
                }
                part.Reset();
                hold.Commit();
                ReadWentThrough();
            } catch (const DbError& e) {
                // A lock held elsewhere is met before the part's first line: the part is read
                // again once it goes.
                part.Reset();
                if (!e.IsBusy() || read > 0 || going())
                    throw;
                if (!PauseAfterBusy())
                    return EndCount();
                continue;
            }
            if (read < PartLines)
                break;
            start = dateValue();
            publish(false);
        }
        if (!group.empty())
            countGroup();
        publish(true);
    } catch (const DbError& e) {
        if (stop_ || Stopping())
            return EndCount();
        Fail(e);
    }
}
