#include "books/LedgerBuild.h"

#include "db/CompanyFiles.h"
#include "db/LedgerRows.h"
#include "platform/SqlFunctions.h"

#include <QHash>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

const QString LedgerBuild::Table = QStringLiteral("tbl_TempLedger");
const QString LedgerBuild::InUseColumn = QStringLiteral("TempLedgerInUse");
const QString LedgerBuild::Query = QStringLiteral("qry_FillTblTempLedger");
const QString LedgerBuild::JournalEntry = QStringLiteral("...JOURNAL ENTRY...");
const QString LedgerBuild::NoTransactions = QStringLiteral("...NO TRANSACTIONS...");
const QString LedgerBuild::BroughtForward = QStringLiteral("Balance Brought Forward...      ");

namespace {

// The accounts a build reads, as a condition on a code column and a name column; "" for every
// account. Chosen names are bound in order each time the condition is written.
class AccountCondition {
public:
    explicit AccountCondition(const LedgerBuild::Options& o)
        : o_(o)
    {
    }
    QString On(const QString& code, const QString& name, std::vector<Value>& params) const
    {
        switch (o_.Which) {
        case LedgerBuild::Accounts::All:
            return {};
        case LedgerBuild::Accounts::Chosen:
            return o_.Names.Sql(name, params);
        case LedgerBuild::Accounts::One:
        case LedgerBuild::Accounts::Cash:
            break;
        }
        return code + QStringLiteral(" = :Code");
    }

private:
    const LedgerBuild::Options& o_;
};

QString Where(const QString& condition, const QString& more = {})
{
    if (condition.isEmpty())
        return more.isEmpty() ? QString() : QStringLiteral(" WHERE ") + more;
    return QStringLiteral(" WHERE ") + condition
        + (more.isEmpty() ? QString() : QStringLiteral(" AND ") + more);
}

// The opening balance at :From of every account the condition takes, in one grouped read: the
// account's own opening balance and its ledger rows before the date, placeholder rows aside.
QString OpeningBalances(const AccountCondition& accounts, std::vector<Value>& params)
{
    QString sql
        = QStringLiteral("opening AS MATERIALIZED (SELECT AccCode, sum(Amount) AS OpBal, "
                         ":BroughtForward || FormatMoney(sum(Amount)) AS BalCarry FROM ("
                         "SELECT Code AS AccCode, coalesce(OpBal, 0) AS Amount FROM tbl_AccountMaster");
    sql += Where(accounts.On(QStringLiteral("Code"), QStringLiteral("Name"), params));
    sql += QStringLiteral(
        " UNION ALL SELECT AccCode, coalesce(Damt, 0) - coalesce(Camt, 0) FROM qry_FillTblTempLedger");
    sql += Where(accounts.On(QStringLiteral("AccCode"), QStringLiteral("Name"), params),
        QStringLiteral("Date < :From AND Type <> 'ZZZ'"));
    return sql + QStringLiteral(") GROUP BY AccCode)");
}

// Binds the named values by name and the plain "?" ones in order.
void BindParameters(Statement& st, const QHash<QString, Value>& named, const std::vector<Value>& positional)
{
    size_t next = 0;
    for (int i = 1; i <= st.ParameterCount(); ++i) {
        const QString name = st.ParameterName(i);
        if (name.isEmpty())
            st.Bind(i, positional.at(next++));
        else
            st.Bind(i, named.value(name));
    }
}

// " AND Type IN (?, ...)" with the types added to the bound values; "" for every type.
QString TypeCondition(const QStringList& types, std::vector<Value>& params)
{
    if (types.isEmpty())
        return {};
    for (const QString& t : types)
        params.emplace_back(t);
    return QStringLiteral(" AND Type IN (") + QStringList(types.size(), QStringLiteral("?")).join(u',')
        + u')';
}

// The order of the lines: accounts by name, two of one name by code; within an account by date,
// the larger debit first, then by type and serial, then as written.
const QString AccountKey = QStringLiteral("p.Name, p.AccCode");
const QString LineOrder = QStringLiteral("p.Date, p.Damt DESC, p.Type, p.SrNo, p.TrnRowId");
// The same order read straight from the ledger: that of the index on an account's lines, so that
// the lines come in it without a sort.
const QString LedgerOrder = QStringLiteral(" ORDER BY Date, Damt DESC, Type, SrNo, rowid");

// The columns a part of one account's lines reads from the ledger, its date as given.
QString LedgerColumns(const QString& date)
{
    return QStringLiteral("SELECT SrNo, Type, %1 AS Date, InvoiceNo, AccCode, RefAccCode, Damt, Camt, "
                          "Discr, BVNo, ChqDdNo, rowid AS TrnRowId FROM tbl_TrnMan")
        .arg(date);
}

const QString InsertLines = QStringLiteral(
    "INSERT INTO tbl_TempLedger (Date, Day, MainCode, MainName, RefCode, RefName, Damt, Camt, Balance, DrCr, "
    "OpBal, BalCarry, InvoiceNo, Discr, BVNo, ChqDdNo, Type, SrNo, TempTableRowNo)");

// Where each value of a line comes from, as SQL.
struct LineSources {
    QString Date, Day, Code, Name, RefCode, RefName, Damt, Camt, Balance, Side, InvoiceNo, Discr, BVNo,
        ChqDdNo, Type, SrNo, LineNo, OpBal, BalCarry;
};

// What a variant's lines hold.
struct LineShape {
    bool Editing, DateWise, Days, Details;
};

// A line's values in the order of InsertLines, shaped by the variant so that a line computes
// only what that variant writes.
QString LineValues(const LineSources& s, const LineShape& shape)
{
    const QString null = QStringLiteral("NULL");
    const QString blank = QStringLiteral("''");
    // The editing grid reads its lines in the order written and never reads the counter's code,
    // the opening balance, the brought-forward text or the line number: its lines leave them out.
    auto unlessEditing = [&](const QString& value) { return shape.Editing ? null : value; };
    auto detail = [&](const QString& value) { return shape.Details ? value : blank; };
    // The invoice number: as stored, after its printed lead, or none.
    QString invoiceNo = null;
    if (shape.Editing)
        invoiceNo = s.InvoiceNo;
    else if (!shape.DateWise && shape.Details)
        // Led only when it holds more than blanks; tested without making a trimmed copy.
        invoiceNo
            = QStringLiteral("CASE WHEN %1 GLOB '*[^ ]*' THEN 'Invoice No. : ' || %1 END").arg(s.InvoiceNo);
    return QStringList { s.Date, shape.Days ? s.Day : blank, s.Code, s.Name, unlessEditing(s.RefCode),
        s.RefName, s.Damt, s.Camt, s.Balance, shape.Editing ? s.Side : null, unlessEditing(s.OpBal),
        unlessEditing(s.BalCarry), invoiceNo, detail(s.Discr), detail(s.BVNo), detail(s.ChqDdNo), s.Type,
        s.SrNo, unlessEditing(s.LineNo) }
        .join(QStringLiteral(", "));
}

// A line written row by row: its values bound to numbered parameters.
LineSources RowSources()
{
    return { QStringLiteral("?1"), QStringLiteral("?18"), QStringLiteral("?2"), QStringLiteral("?3"),
        QStringLiteral("?4"), QStringLiteral("?5"), QStringLiteral("?6"), QStringLiteral("?7"),
        QStringLiteral("?8"), QStringLiteral("CASE sign(?8) WHEN 1 THEN 'Dr' WHEN -1 THEN 'Cr' ELSE '' END"),
        QStringLiteral("?9"), QStringLiteral("?10"), QStringLiteral("?11"), QStringLiteral("?12"),
        QStringLiteral("?13"), QStringLiteral("?14"), QStringLiteral("?15"), QStringLiteral("?16"),
        QStringLiteral("?17") };
}

// A line written by a set statement from a ledger row: the row's columns, the account's name,
// and the running figures, names and day from the functions bound to the named calls.
LineSources SetSources()
{
    return { QStringLiteral("Date"), QStringLiteral("BoundCall(:DayCall, Date)"), QStringLiteral("AccCode"),
        QStringLiteral("(SELECT Name FROM tbl_AccountMaster WHERE Code = :Code)"),
        QStringLiteral("RefAccCode"), QStringLiteral("BoundCall(:CounterCall, RefAccCode)"),
        QStringLiteral("Damt"), QStringLiteral("Camt"), QStringLiteral("BoundCall(:BalanceCall, Damt, Camt)"),
        QStringLiteral("BoundCall(:SideCall, Damt, Camt)"), QStringLiteral("InvoiceNo"),
        QStringLiteral("Discr"), QStringLiteral("BVNo"), QStringLiteral("ChqDdNo"), QStringLiteral("Type"),
        QStringLiteral("SrNo"), QStringLiteral("BoundCall(:LineCall)"), QStringLiteral(":OpBal"),
        QStringLiteral(":BalCarry") };
}

// A function's argument as a column of it would read.
Value ValueOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return Value(int64_t(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return Value(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return Value(QString::fromUtf8(p, sqlite3_value_bytes(v)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
        return Value(QByteArray(p, sqlite3_value_bytes(v)));
    }
    default:
        return Value();
    }
}

// An amount as the lines written row by row read it.
int64_t AmountOf(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_INTEGER ? sqlite3_value_int64(v) : ValueOf(v).ToInt();
}

// A text handed to SQLite as a call's result; every text given stays unchanged until the build
// ends.
void ResultText(sqlite3_context* ctx, const QByteArray& text)
{
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_STATIC);
}

// The counter accounts' names, each read once: a busy account's lines name the same few
// counters over and over. A line whose counter is -1 or empty is a journal entry's; one whose
// counter is gone or unnamed names no one.
class CounterNames {
public:
    explicit CounterNames(const Database& db)
        : journalEntry_(LedgerBuild::JournalEntry.toUtf8())
        , name_(db.Prepare(QStringLiteral("SELECT Name FROM tbl_AccountMaster WHERE Code = ?")))
    {
    }

    const QByteArray& Of(int64_t code)
    {
        auto it = names_.find(code);
        if (it == names_.end()) {
            name_.Bind(1, code);
            QByteArray name = name_.Step() ? name_.Column(0).ToText().toUtf8() : QByteArray();
            name_.Reset();
            it = names_.insert(code, name.isEmpty() ? nobody_ : name);
        }
        return *it;
    }
    // The counter of a line read row by row.
    const QByteArray& Of(const Value& code)
    {
        const int64_t* c = std::get_if<int64_t>(&code.Variant());
        if (code.IsNull() || (c && *c == -1))
            return journalEntry_;
        return c ? Of(*c) : nobody_;
    }
    // The same for a line a statement writes or reads: the call that names its counter.
    SqlFunctions::Call Call()
    {
        return [this](sqlite3_context* ctx, int, sqlite3_value** argv) {
            switch (sqlite3_value_type(argv[0])) {
            case SQLITE_NULL:
                ResultText(ctx, journalEntry_);
                return;
            case SQLITE_INTEGER: {
                const int64_t c = sqlite3_value_int64(argv[0]);
                ResultText(ctx, c == -1 ? journalEntry_ : Of(c));
                return;
            }
            default:
                ResultText(ctx, nobody_);
            }
        };
    }

private:
    const QByteArray journalEntry_;
    const QByteArray nobody_ { "" };
    QHash<int64_t, QByteArray> names_;
    Statement name_;
};

// One account's running figures, kept by the calls a statement makes for each of its lines in
// the order they are read.
struct RunningFigures {
    int64_t Balance, Side, LineNo;
    int64_t Debit = 0, Credit = 0;

    // The balance after the line, from its debit and credit.
    SqlFunctions::Call BalanceCall()
    {
        return [this](sqlite3_context* ctx, int, sqlite3_value** argv) {
            const int64_t debit = AmountOf(argv[0]);
            const int64_t credit = AmountOf(argv[1]);
            Debit += debit;
            Credit += credit;
            Balance += debit - credit;
            sqlite3_result_int64(ctx, Balance);
        };
    }
    // The balance's side, from a running balance of its own: the calls of one line may come in
    // any order.
    SqlFunctions::Call SideCall()
    {
        return [this](sqlite3_context* ctx, int, sqlite3_value** argv) {
            Side += AmountOf(argv[0]) - AmountOf(argv[1]);
            sqlite3_result_text(ctx, Side > 0 ? "Dr" : Side < 0 ? "Cr" : "", -1, SQLITE_STATIC);
        };
    }
    SqlFunctions::Call LineCall()
    {
        return [this](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int64(ctx, ++LineNo); };
    }
};

} // namespace

int LedgerBuild::Run(const Database& db, const Options& o, Figures* figures)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_TempLedger"));
    if (o.Which == Accounts::Chosen && o.Names.IsEmpty())
        return 0;

    const AccountCondition accounts(o);
    const bool editing = o.Kind == Variant::Editing;
    const bool dateWise = o.Kind == Variant::DateWise;
    const bool days = dateWise || (o.PrintDays && !editing);
    const bool details = o.BookDetails || editing || dateWise;
    const QHash<QString, Value> named {
        { QStringLiteral(":From"), o.From },
        { QStringLiteral(":To"), o.To },
        { QStringLiteral(":Code"), o.Which == Accounts::Cash ? CashAccount : o.Code },
        { QStringLiteral(":BroughtForward"), BroughtForward },
        { QStringLiteral(":Placeholder"), LedgerRows::Types::Placeholder },
    };

    // Each account's balance at From, with its brought-forward text.
    struct Opening {
        Value OpBal, BalCarry;
    };
    QHash<int64_t, Opening> openings;
    {
        std::vector<Value> positional;
        Statement st = db.Prepare(QStringLiteral("WITH ") + OpeningBalances(accounts, positional)
            + QStringLiteral(" SELECT AccCode, OpBal, BalCarry FROM opening WHERE AccCode IS NOT NULL"));
        BindParameters(st, named, positional);
        while (st.Step())
            openings.insert(st.Column(0).ToInt(), { st.Column(1), st.Column(2) });
    }

    // The period's rows of the accounts read, every placeholder row on the From date: a report
    // reads the placeholders where they would stand instead of moving them in the shared ledger.
    const bool oneAccount = o.Which == Accounts::One || o.Which == Accounts::Cash;
    // The lines of the rows `rows` selects, with the account's name.
    const QString head = QStringLiteral(
        "SELECT p.Date, p.AccCode, %1, p.RefAccCode, p.Damt, p.Camt, p.InvoiceNo, p.Discr, p.BVNo, "
        "p.ChqDdNo, p.Type, p.SrNo, p.Type = :Placeholder FROM (%2) AS p ORDER BY ");
    auto prepare = [&](const QString& sql, const std::vector<Value>& positional) {
        Statement st = db.Prepare(sql);
        BindParameters(st, named, positional);
        return st;
    };
    const QString accountName = QStringLiteral("(SELECT Name FROM tbl_AccountMaster WHERE Code = :Code)");
    std::vector<Statement> parts;
    // One account's lines after the From date: the condition and its bound types.
    QString laterWhere;
    std::vector<Value> laterTypes;
    if (!oneAccount) {
        std::vector<Value> positional;
        const QString chosen = accounts.On(QStringLiteral("AccCode"), QStringLiteral("Name"), positional);
        const QString where = Where(chosen,
            QStringLiteral("(Type = 'ZZZ' OR Date >= :From AND Date <= :To)")
                + TypeCondition(o.Types, positional));
        const QString rows
            = QStringLiteral("SELECT SrNo, Type, CASE WHEN Type = 'ZZZ' THEN :From ELSE Date END "
                             "AS Date, InvoiceNo, AccCode, RefAccCode, Damt, Camt, Discr, BVNo, "
                             "ChqDdNo, Name, TrnRowId FROM qry_FillTblTempLedger")
            + where;
        parts.push_back(
            prepare(head.arg(QStringLiteral("p.Name"), rows) + AccountKey + QStringLiteral(", ") + LineOrder,
                positional));
    } else {
        // One account's lines are ordered by date first: its placeholders and its lines of the
        // From date, then the later lines in the date order of the account's index, so that only
        // one day's lines are sorted whole. Each part reads only its own rows, straight from the
        // ledger, and the account's name once.
        const QString types = TypeCondition(o.Types, laterTypes);
        const QString first = LedgerColumns(QStringLiteral(":From"))
            // Unary + keeps the account's index out: the placeholders are found by their type.
            + QStringLiteral(" WHERE +AccCode = :Code AND Type = 'ZZZ'") + types
            + QStringLiteral(" UNION ALL ")
            + LedgerColumns(QStringLiteral("Date"))
            // One upper bound: given two, SQLite bounds the index's range by :To and walks the
            // account's whole period to find the From date's lines.
            + QStringLiteral(" WHERE AccCode = :Code AND (Type = 'ZZZ') IS NOT 1 AND Date >= :From AND "
                             "Date <= min(:From, :To)")
            + types;
        laterWhere
            = QStringLiteral(
                  " WHERE AccCode = :Code AND (Type = 'ZZZ') IS NOT 1 AND Date > :From AND Date <= :To")
            + types;
        std::vector<Value> twice = laterTypes;
        twice.insert(twice.end(), laterTypes.begin(), laterTypes.end());
        parts.push_back(prepare(head.arg(accountName, first) + LineOrder, twice));
    }

    // One statement writes every line read here, its SQL shaped by the variant. The running
    // balance is summed in the lines' order rather than by a window over them.
    const LineShape shape { editing, dateWise, days, details };
    Statement insert = db.Prepare(
        InsertLines + QStringLiteral(" VALUES (") + LineValues(RowSources(), shape) + QStringLiteral(")"));
    Statement later;
    if (oneAccount)
        later = prepare(InsertLines + QStringLiteral(" SELECT ") + LineValues(SetSources(), shape)
                + QStringLiteral(" FROM tbl_TrnMan") + laterWhere + LedgerOrder,
            laterTypes);

    // A day's name, worked out once for each date: a day's lines follow one another. The names
    // are kept, one of each, so that a line may point at its day's.
    const QString weekday = QStringLiteral(
        "CASE strftime('%w', ?1) WHEN '0' THEN 'Sunday' WHEN '1' THEN 'Monday' WHEN '2' THEN 'Tuesday' "
        "WHEN '3' THEN 'Wednesday' WHEN '4' THEN 'Thursday' WHEN '5' THEN 'Friday' ELSE 'Saturday' END");
    Statement dayOf
        = db.Prepare(QStringLiteral("SELECT ") + (dateWise ? weekday : QStringLiteral("', ' || ") + weekday));
    std::deque<QByteArray> dayNames;
    auto dayName = [&](const Value& date) -> const QByteArray& {
        dayOf.Bind(1, date);
        const QByteArray name = dayOf.Step() ? dayOf.Column(0).ToText().toUtf8() : QByteArray();
        dayOf.Reset();
        const auto it = std::find(dayNames.cbegin(), dayNames.cend(), name);
        return it != dayNames.cend() ? *it : dayNames.emplace_back(name);
    };
    Value lastDate;
    const QByteArray* day = nullptr;

    CounterNames counters(db);

    // What the clean-up of the placeholder lines needs of each account.
    struct Account {
        Value Code;
        bool OpeningZero = true;
        int64_t Debit = 0, Credit = 0;
        std::vector<int64_t> Placeholders; // their rowids
    };
    std::vector<Account> seen;
    int64_t balance = 0;
    int64_t rowNo = 0;
    // Starts the lines of an account: its opening balance and brought-forward text bound to
    // both writing statements.
    auto enter = [&](const Value& code) {
        Account a;
        a.Code = code;
        const auto it = code.IsNull() ? openings.cend() : openings.constFind(code.ToInt());
        const Value opening = it == openings.cend() || it->OpBal.IsNull() ? Value(0) : it->OpBal;
        a.OpeningZero = opening.ToInt() == 0;
        balance = opening.ToInt();
        if (!editing) {
            Value carry = it == openings.cend() || it->BalCarry.IsNull()
                ? Value(QString(BroughtForward + QStringLiteral("0.00")))
                : it->BalCarry;
            if (dateWise)
                carry = QString(BroughtForward + Money::FromUnits(opening.ToInt()).ToText());
            insert.Bind(16, opening).Bind(17, carry);
            if (later.IsValid())
                later.Bind(QStringLiteral(":OpBal"), opening).Bind(QStringLiteral(":BalCarry"), carry);
        }
        seen.push_back(std::move(a));
    };
    // Writes the lines of `rows` one by one.
    auto writeRows = [&](Statement& rows, bool mayHoldPlaceholders) {
        while (rows.Step()) {
            const Value code = rows.Column(1);
            if (seen.empty() || !(seen.back().Code == code))
                enter(code);
            Account& a = seen.back();
            const Value damt = rows.Column(4);
            const Value camt = rows.Column(5);
            a.Debit += damt.ToInt();
            a.Credit += camt.ToInt();
            balance += damt.ToInt() - camt.ToInt();
            // Values read once above are bound from what was read; texts where the row holds them.
            insert.BindColumnInPlace(1, rows, 0);
            insert.Bind(2, code);
            insert.BindColumnInPlace(3, rows, 2);
            const Value counterCode = rows.Column(3);
            if (!editing)
                insert.Bind(4, counterCode);
            if (days) {
                Value date = rows.Column(0);
                if (!day || date.IsNull() || !(date == lastDate)) {
                    day = &dayName(date);
                    lastDate = std::move(date);
                }
                insert.BindTextInPlace(18, *day);
            }
            insert.BindTextInPlace(5, counters.Of(counterCode));
            insert.Bind(6, damt);
            insert.Bind(7, camt);
            insert.Bind(8, balance);
            for (int i = 6; i < 12; ++i)
                insert.BindColumnInPlace(i + 3, rows, i);
            ++rowNo;
            if (!editing)
                insert.Bind(15, rowNo);
            insert.Exec();
            insert.Reset();
            if (mayHoldPlaceholders && rows.Column(12).ToInt() == 1)
                a.Placeholders.push_back(db.LastInsertRowId());
        }
    };
    for (Statement& rows : parts)
        writeRows(rows, true);

    // One account's later lines, most of a busy account's year, are written by one statement
    // straight from the ledger in the order of the account's index: SQLite reads and writes each
    // row without handing its values over one by one. The running figures are kept by the
    // functions it calls for each line, which see the lines in their order only when no sort
    // comes between the read and the write: a statement that sorted is undone, and its lines
    // are written one by one instead.
    if (oneAccount) {
        day = nullptr;
        const bool entered = !seen.empty();
        if (!entered)
            enter(named.value(QStringLiteral(":Code")));
        RunningFigures run { balance, balance, rowNo };
        const SqlFunctions::Call balanceOf = run.BalanceCall();
        const SqlFunctions::Call sideOf = run.SideCall();
        const SqlFunctions::Call lineNo = run.LineCall();
        const SqlFunctions::Call counterNameOf = counters.Call();
        QByteArray lastText;
        const SqlFunctions::Call dayOfDate = [&](sqlite3_context* ctx, int, sqlite3_value** argv) {
            if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
                lastText.clear();
                day = nullptr;
                ResultText(ctx, dayName(ValueOf(argv[0])));
                return;
            }
            const QByteArrayView text(
                reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
            if (!day || text != lastText) {
                lastText = text.toByteArray();
                day = &dayName(ValueOf(argv[0]));
            }
            ResultText(ctx, *day);
        };
        const std::pair<const char*, const SqlFunctions::Call*> calls[]
            = { { ":BalanceCall", &balanceOf }, { ":SideCall", &sideOf }, { ":LineCall", &lineNo },
                  { ":CounterCall", &counterNameOf }, { ":DayCall", &dayOfDate } };
        for (const auto& [name, call] : calls) {
            if (const int i = later.ParameterIndex(QString::fromLatin1(name)))
                later.BindCall(i, *call);
        }
        const int64_t lastLine
            = db.Scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM tbl_TempLedger")).ToInt();
        later.TakeSorts();
        const int written = later.Exec();
        const bool sorted = later.TakeSorts() != 0;
        later.Reset();
        if (!sorted) {
            Account& a = seen.back();
            a.Debit += run.Debit;
            a.Credit += run.Credit;
            balance = run.Balance;
            rowNo += written;
            if (!entered && written == 0)
                seen.pop_back();
        } else {
            db.Execute(QStringLiteral("DELETE FROM tbl_TempLedger WHERE rowid > ?"), lastLine);
            if (!entered)
                seen.pop_back();
            Statement rows = prepare(
                head.arg(accountName, LedgerColumns(QStringLiteral("Date")) + laterWhere) + LineOrder,
                laterTypes);
            day = nullptr;
            writeRows(rows, false);
        }
    }
    if (figures) {
        const auto it = openings.constFind(named.value(QStringLiteral(":Code")).ToInt());
        figures->Opening = Money::FromUnits(it == openings.cend() ? 0 : it->OpBal.ToInt());
        int64_t debit = 0, credit = 0;
        for (const Account& a : seen) {
            debit += a.Debit;
            credit += a.Credit;
        }
        figures->Debit = Money::FromUnits(debit);
        figures->Credit = Money::FromUnits(credit);
        figures->Closing = figures->Opening + figures->Debit - figures->Credit;
    }

    // Only placeholder lines go or change; a voucher line always stays. An account without
    // movements or opening balance disappears, and one with an opening balance but no movements
    // keeps one undated line. An account with movements loses its placeholder line; in the bank
    // book only when they lie on both sides, the line otherwise staying on the From date.
    const bool bank = o.Kind == Variant::Bank;
    const bool anyMoved = std::any_of(
        seen.begin(), seen.end(), [](const Account& a) { return !a.Code.IsNull() && (a.Debit || a.Credit); });
    Statement drop = db.Prepare(QStringLiteral("DELETE FROM tbl_TempLedger WHERE rowid = ?"));
    Statement undate
        = db.Prepare(QStringLiteral("UPDATE tbl_TempLedger SET RefName = ?, Date = NULL WHERE rowid = ?"));
    int dropped = 0;
    for (const Account& a : seen) {
        if (a.Placeholders.empty())
            continue;
        const bool either = a.Debit != 0 || a.Credit != 0;
        const bool both = a.Debit != 0 && a.Credit != 0;
        bool goes, undated;
        if (dateWise) {
            goes = true;
            undated = false;
        } else if (a.Code.IsNull()) {
            // Rows without an account have no opening and are never counted as moved.
            goes = !bank || !anyMoved;
            undated = false;
        } else {
            goes = bank ? (a.OpeningZero && !either) || both : a.OpeningZero || either;
            undated = !goes && !either;
        }
        for (const int64_t rowid : a.Placeholders) {
            if (goes) {
                drop.BindAll(rowid).Exec();
                drop.Reset();
                ++dropped;
            } else if (undated) {
                undate.BindAll(NoTransactions, rowid).Exec();
                undate.Reset();
            }
        }
    }
    return int(rowNo) - dropped;
}

int LedgerBuild::Filltbl_TempTFormatLedger(const Database& db)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_TempTFormatLedger"));
    // Each side numbered from 1 in ledger order, then set beside the row numbers by position.
    const QStringList columns { QStringLiteral("SrNo"), QStringLiteral("Type"), QStringLiteral("Date"),
        QStringLiteral("Day"), QStringLiteral("MainCode"), QStringLiteral("MainName"),
        QStringLiteral("RefCode"), QStringLiteral("RefName"), QStringLiteral("Amount"),
        QStringLiteral("Balance"), QStringLiteral("DateWiseBalance"), QStringLiteral("OpBal"),
        QStringLiteral("BalCarry"), QStringLiteral("Discr"), QStringLiteral("InvoiceNo"),
        QStringLiteral("BVNo"), QStringLiteral("ChqDdNo") };
    auto list = [&columns](const QString& prefix) {
        QStringList out;
        for (const QString& c : columns)
            out << prefix + c;
        return out.join(QStringLiteral(", "));
    };
    auto side = [](const QString& amount) {
        return QStringLiteral("SELECT row_number() OVER (ORDER BY TempTableRowNo) AS k, %1 AS Amount, * "
                              "FROM tbl_TempLedger WHERE %1 <> 0")
            .arg(amount);
    };
    // Column names compare without case: DamtSrNo is the table's DamtSrno.
    db.Execute(
        QStringLiteral("WITH n AS (SELECT row_number() OVER (ORDER BY TempTableRowNo) AS RowNo "
                       "FROM tbl_TempLedger), d AS (%1), c AS (%2) "
                       "INSERT INTO tbl_TempTFormatLedger (RowNo, %3, %4) SELECT n.RowNo, %5, %6 "
                       "FROM n LEFT JOIN d ON d.k = n.RowNo LEFT JOIN c ON c.k = n.RowNo ORDER BY n.RowNo")
            .arg(side(QStringLiteral("Damt")), side(QStringLiteral("Camt")), list(QStringLiteral("Damt")),
                list(QStringLiteral("Camt")), list(QStringLiteral("d.")), list(QStringLiteral("c."))));
    return int(db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempTFormatLedger")).ToInt());
}

Money LedgerBuild::OpeningBalance(const Database& db, int64_t code, const QDate& date)
{
    Options one;
    one.Which = Accounts::One;
    std::vector<Value> none;
    Statement st = db.Prepare(QStringLiteral("WITH ") + OpeningBalances(AccountCondition(one), none)
        + QStringLiteral(" SELECT OpBal FROM opening"));
    BindParameters(st,
        { { QStringLiteral(":Code"), code }, { QStringLiteral(":From"), date },
            { QStringLiteral(":BroughtForward"), BroughtForward } },
        {});
    return st.Step() ? st.GetMoney(QStringLiteral("OpBal")) : Money();
}

namespace {

// The editing grid's columns, titled as it shows them, from the ledger rows of :Code: the counter's
// name, the running balance and its side from the calls bound to :CounterCall, :BalanceCall and
// :SideCall.
const QString EditingColumns
    = QStringLiteral("SELECT Type, SrNo, Date AS TrnDate, BoundCall(:CounterCall, RefAccCode) AS Name, "
                     "(SELECT Name FROM tbl_AccountMaster WHERE Code = :Code) AS AccountName, Damt AS Debit, "
                     "Camt AS Credit, BoundCall(:BalanceCall, Damt, Camt) AS Balance, "
                     "BoundCall(:SideCall, Damt, Camt) AS DrCr, Discr AS Description, BVNo AS \"Vou No\", "
                     "InvoiceNo AS \"Bill No\", ChqDdNo AS \"Chq DD No\" FROM tbl_TrnMan ");

} // namespace

namespace {

// Reads the editing grid's lines of a statement over EditingColumns, its running balance starting
// at opening; the figures are those of the lines read.
std::optional<Recordset> ReadEditingLines(
    const Database& db, Statement& st, Money opening, LedgerBuild::Figures* figures)
{
    RunningFigures run { opening.Units(), opening.Units(), 0 };
    CounterNames counters(db);
    const SqlFunctions::Call balanceOf = run.BalanceCall();
    const SqlFunctions::Call sideOf = run.SideCall();
    const SqlFunctions::Call counterNameOf = counters.Call();
    st.BindCall(st.ParameterIndex(QStringLiteral(":CounterCall")), counterNameOf);
    st.BindCall(st.ParameterIndex(QStringLiteral(":BalanceCall")), balanceOf);
    st.BindCall(st.ParameterIndex(QStringLiteral(":SideCall")), sideOf);
    // Under a sort the balance calls would run in the order read, not in the order shown.
    st.TakeSorts();
    Recordset lines = Recordset::Read(db, st);
    if (st.TakeSorts() != 0)
        return std::nullopt;
    if (figures) {
        figures->Opening = opening;
        figures->Debit = Money::FromUnits(run.Debit);
        figures->Credit = Money::FromUnits(run.Credit);
        figures->Closing = opening + figures->Debit - figures->Credit;
    }
    return lines;
}

} // namespace

std::optional<Recordset> LedgerBuild::EditingLines(
    const Database& db, int64_t code, const QDate& from, const QDate& to, Figures* figures)
{
    const Money opening = OpeningBalance(db, code, from);
    // The grid's columns, titled as it shows them; the lines in ledger order, which the index
    // on the account, date, debit, type and serial gives as it is read.
    Statement st = db.Prepare(EditingColumns
        + QStringLiteral(
            "WHERE AccCode = :Code AND (Type = 'ZZZ') IS NOT 1 AND Date >= :From AND Date <= :To")
        + LedgerOrder);
    st.Bind(QStringLiteral(":Code"), code)
        .Bind(QStringLiteral(":From"), from)
        .Bind(QStringLiteral(":To"), to);
    return ReadEditingLines(db, st, opening, figures);
}

Recordset LedgerBuild::EditingLinesOf(const Database& db, int64_t code, const QString& type, int64_t srNo)
{
    Statement st = db.Prepare(
        EditingColumns + QStringLiteral("WHERE AccCode = :Code AND Type = :Type AND SrNo = :SrNo"));
    st.Bind(QStringLiteral(":Code"), code)
        .Bind(QStringLiteral(":Type"), type)
        .Bind(QStringLiteral(":SrNo"), srNo);
    // One document's lines are read as stored, with no sort to put the balance out of order.
    return ReadEditingLines(db, st, Money::FromUnits(0), nullptr).value_or(Recordset());
}

std::optional<Recordset> LedgerBuild::EditingLinesPart(const Database& db, int64_t code, const Value& start,
    const QDate& to, int skip, int count, Money before, Figures* figures)
{
    // The lines skipped are stepped over in the index without their columns, so the running
    // figures start at the first line kept.
    Statement st = db.Prepare(EditingColumns
        + QStringLiteral(
            "WHERE AccCode = :Code AND (Type = 'ZZZ') IS NOT 1 AND Date >= :Start AND Date <= :To")
        + LedgerOrder + QStringLiteral(" LIMIT :Count OFFSET :Skip"));
    st.Bind(QStringLiteral(":Code"), code)
        .Bind(QStringLiteral(":Start"), start)
        .Bind(QStringLiteral(":To"), to)
        .Bind(QStringLiteral(":Count"), count)
        .Bind(QStringLiteral(":Skip"), std::max(skip, 0));
    return ReadEditingLines(db, st, before, figures);
}

std::optional<std::vector<int64_t>> LedgerBuild::NamedAccounts(const Database& db, const Options& o)
{
    switch (o.Which) {
    case Accounts::Cash:
        return std::vector<int64_t> { CashAccount };
    case Accounts::One:
        return std::vector<int64_t> { o.Code };
    case Accounts::All:
        return std::nullopt;
    case Accounts::Chosen:
        break;
    }
    if (o.Names.IsEmpty())
        return std::nullopt;
    // In the order of Run's lines: by name, two of one name by code.
    std::vector<Value> params;
    const QString sql = QStringLiteral("SELECT Code FROM tbl_AccountMaster WHERE ")
        + o.Names.Sql(QStringLiteral("Name"), params)
        + QStringLiteral(" AND Code IS NOT NULL ORDER BY Name, Code");
    Statement st = db.Prepare(sql);
    for (size_t i = 0; i < params.size(); ++i)
        st.Bind(int(i) + 1, params[i]);
    std::vector<int64_t> codes;
    while (st.Step())
        codes.push_back(st.Column(0).ToInt());
    if (codes.empty())
        return std::nullopt;
    return codes;
}

namespace {

// Some accounts' report lines, read from the ledger as the report asks for them, one account
// after another.
class LedgerReportCursor : public ReportRowCursor {
public:
    // `codes`: the accounts in the report's order; none for every account of the ledger, found as
    // the cursor opens. `dateFirst`: an account's undated line comes before its dated ones.
    LedgerReportCursor(const QString& path, const LedgerBuild::Options& o,
        std::optional<std::vector<int64_t>> codes, bool dateFirst)
        : db_(Connection(path))
        , o_(o)
        , dateFirst_(dateFirst)
        , counters_(db_)
    {
        // The lines are read once, in order: a few pages cached serve them as well as many.
        db_.Execute(QStringLiteral("PRAGMA main.cache_size = -8192"));
        // The table's columns in its order, as the report reads them.
        {
            Statement st = db_.Prepare(QStringLiteral("SELECT * FROM tbl_TempLedger LIMIT 0"));
            for (int i = 0; i < st.ColumnCount(); ++i)
                columns_.insert(st.ColumnName(i).toLower(), i);
            width_ = st.ColumnCount();
        }
        for (size_t i = 0; i < LineColumns.size(); ++i)
            at_[i] = columns_.value(QLatin1String(LineColumns[i]), -1);
        types_ = TypeCondition(o.Types, typeValues_);
        if (codes)
            for (const int64_t code : *codes)
                codes_.emplace_back(code);
        else
            codes_ = EveryAccount();
        if (!codes_.empty())
            Enter(codes_.front());
    }

    bool Next(std::vector<Value>& values) override
    {
        while (ready_.empty()) {
            if (!laterEnded_)
                ReadLater();
            else if (++account_ < codes_.size())
                Enter(codes_[account_]);
            else
                return false;
        }
        // The row handed in, when it holds room, serves a later line.
        if (values.capacity() >= size_t(width_) && blank_.size() < BlankRows) {
            values.clear();
            blank_.push_back(std::move(values));
        }
        values = std::move(ready_.front());
        ready_.pop_front();
        return true;
    }

private:
    // A read-only connection of the cursor's own. It is opened without the write guard of the
    // program's connections: the guard reads the program's access right, which a layout thread
    // does not read, and a read-only connection writes nothing anyway.
    static Database Connection(const QString& path)
    {
        Database db = Database::Open(path, Database::Mode::ReadOnly);
        CompanyFiles::PrepareConnection(db);
        return db;
    }

    // Every account the ledger holds lines of, in the order Run writes them: by the account's
    // name, two of one name by code. The lines of no account, then those of codes that no named
    // account of the master bears (by code), have no name and come first. The ledger's codes are
    // found one after another through the index on them, not by reading its every line.
    std::vector<Value> EveryAccount()
    {
        std::vector<Value> accounts;
        if (db_.Scalar(QStringLiteral("SELECT 1 FROM tbl_TrnMan WHERE AccCode IS NULL LIMIT 1")).ToInt() == 1)
            accounts.emplace_back();
        Statement first = db_.Prepare(QStringLiteral("SELECT min(AccCode) FROM tbl_TrnMan"));
        Statement after
            = db_.Prepare(QStringLiteral("SELECT min(AccCode) FROM tbl_TrnMan WHERE AccCode > ?"));
        Statement named = db_.Prepare(
            QStringLiteral("SELECT 1 FROM tbl_AccountMaster WHERE Code = ? AND Name IS NOT NULL"));
        for (Value code = first.Step() ? first.Column(0) : Value(); !code.IsNull();) {
            named.Bind(1, code);
            if (!named.Step())
                accounts.push_back(code);
            named.Reset();
            after.Bind(1, code);
            code = after.Step() ? after.Column(0) : Value();
            after.Reset();
        }
        Statement st = db_.Prepare(
            QStringLiteral("SELECT Code FROM tbl_AccountMaster AS a WHERE Name IS NOT NULL AND "
                           "EXISTS (SELECT 1 FROM tbl_TrnMan WHERE AccCode = a.Code) ORDER BY Name, Code"));
        while (st.Step())
            accounts.push_back(st.Column(0));
        return accounts;
    }

    // Starts an account's lines: its opening balance and brought-forward text, its name, then the
    // lines of its From date. Lines of no account open at nothing.
    void Enter(const Value& code)
    {
        code_ = code;
        start_.clear();
        laterEnded_ = false;
        opBal_ = Value();
        balCarry_ = Value();
        name_ = Value();
        if (!code.IsNull()) {
            LedgerBuild::Options one = o_;
            one.Which = LedgerBuild::Accounts::One;
            std::vector<Value> none;
            Statement opening
                = db_.Prepare(QStringLiteral("WITH ") + OpeningBalances(AccountCondition(one), none)
                    + QStringLiteral(" SELECT OpBal, BalCarry FROM opening"));
            BindParameters(opening,
                { { QStringLiteral(":Code"), code }, { QStringLiteral(":From"), o_.From },
                    { QStringLiteral(":BroughtForward"), LedgerBuild::BroughtForward } },
                {});
            if (opening.Step()) {
                opBal_ = opening.Column(0);
                balCarry_ = opening.Column(1);
            }
            opening.Reset();
            name_ = db_.Scalar(QStringLiteral("SELECT Name FROM tbl_AccountMaster WHERE Code = ?"), code);
        }
        if (opBal_.IsNull())
            opBal_ = Value(0);
        if (balCarry_.IsNull())
            balCarry_ = Value(QString(LedgerBuild::BroughtForward + QStringLiteral("0.00")));
        balance_ = opBal_.ToInt();
        ReadFirstDay();
    }

    // The account's lines: a code's, or those of no account. `indexed` false keeps the account's
    // index out of the condition.
    QString Account(bool indexed = true) const
    {
        const QString column = indexed ? QStringLiteral("AccCode") : QStringLiteral("+AccCode");
        return column + (code_.IsNull() ? QStringLiteral(" IS NULL") : QStringLiteral(" = :Code"));
    }

    // A ledger line as read: the columns every part selects, in this order.
    static QString Columns(const QString& date)
    {
        return QStringLiteral("SELECT %1 AS Date, RefAccCode, Damt, Camt, InvoiceNo, Discr, BVNo, ChqDdNo, "
                              "Type, SrNo, rowid AS TrnRowId FROM tbl_TrnMan")
            .arg(date);
    }

    Statement Prepare(const QString& sql, int typeCopies)
    {
        Statement st = db_.Prepare(sql);
        std::vector<Value> positional;
        for (int i = 0; i < typeCopies; ++i)
            positional.insert(positional.end(), typeValues_.begin(), typeValues_.end());
        BindParameters(st,
            { { QStringLiteral(":Code"), code_ }, { QStringLiteral(":From"), o_.From },
                { QStringLiteral(":To"), o_.To } },
            positional);
        return st;
    }

    // The From date's lines and the placeholders, which stand on it, in the report's order; a
    // placeholder line goes or stays undated as Run's clean-up leaves it.
    void ReadFirstDay()
    {
        const QString first = Columns(QStringLiteral(":From")) + QStringLiteral(" WHERE ") + Account(false)
            + QStringLiteral(" AND Type = 'ZZZ'") + types_ + QStringLiteral(" UNION ALL ")
            + Columns(QStringLiteral("Date")) + QStringLiteral(" WHERE ") + Account()
            + QStringLiteral(" AND (Type = 'ZZZ') IS NOT 1 AND Date >= :From AND Date <= min(:From, :To)")
            + types_;
        Statement st = Prepare(QStringLiteral("SELECT * FROM (") + first
                + QStringLiteral(") AS p ORDER BY p.Date, p.Damt DESC, p.Type, p.SrNo, p.TrnRowId"),
            2);
        struct Line {
            std::vector<Value> Values;
            bool Placeholder;
        };
        std::vector<Line> lines;
        int64_t debit = 0, credit = 0;
        bool anyPlaceholder = false;
        while (st.Step()) {
            const bool placeholder
                = st.Column(8).ToText().compare(LedgerRows::Types::Placeholder, Qt::CaseInsensitive) == 0;
            anyPlaceholder = anyPlaceholder || placeholder;
            debit += st.Column(2).ToInt();
            credit += st.Column(3).ToInt();
            lines.push_back({ LineOf(st), placeholder });
        }
        st.Reset();
        // Run's clean-up: a placeholder goes when the account opens at nothing or moves in the
        // period; otherwise it stays, undated, telling that there were no transactions. Lines of
        // no account keep none.
        bool goes = code_.IsNull() || opBal_.ToInt() == 0;
        if (anyPlaceholder && !goes) {
            bool moved = debit != 0 || credit != 0;
            if (!moved) {
                Statement any = Prepare(QStringLiteral("SELECT 1 FROM tbl_TrnMan WHERE ") + Account()
                        + QStringLiteral(" AND (Type = 'ZZZ') IS NOT 1 AND Date > :From AND Date <= :To")
                        + types_
                        + QStringLiteral(" AND (coalesce(Damt, 0) <> 0 OR coalesce(Camt, 0) <> 0) LIMIT 1"),
                    1);
                moved = any.Step();
                any.Reset();
            }
            goes = moved;
        }
        // An undated line, when the order puts the date first, leads its account's lines.
        const auto front = std::ptrdiff_t(ready_.size());
        std::ptrdiff_t undated = 0;
        for (Line& l : lines) {
            if (!l.Placeholder)
                ready_.push_back(std::move(l.Values));
            else if (!goes) {
                Set(l.Values, QStringLiteral("date"), Value());
                Set(l.Values, QStringLiteral("refname"), Value(LedgerBuild::NoTransactions));
                if (dateFirst_)
                    ready_.insert(ready_.begin() + front + undated++, std::move(l.Values));
                else
                    ready_.push_back(std::move(l.Values));
            }
        }
    }

    // The later lines, in the order of the account's index, a few thousand at a time: a part
    // ends where a new date begins, and the next starts at that date.
    void ReadLater()
    {
        const QString where = QStringLiteral(" WHERE ") + Account()
            + QStringLiteral(" AND (Type = 'ZZZ') IS NOT 1 AND ")
            + (start_.isEmpty() ? QStringLiteral("Date > :From") : QStringLiteral("Date >= :Start"))
            + QStringLiteral(" AND Date <= :To") + types_
            + QStringLiteral(" ORDER BY Date, Damt DESC, Type, SrNo, rowid");
        Statement st = Prepare(Columns(QStringLiteral("Date")) + where, 1);
        if (!start_.isEmpty())
            st.Bind(QStringLiteral(":Start"), start_);
        int read = 0;
        QByteArray lastDate;
        while (st.Step()) {
            // The date as stored, compared without a text made of it for each line.
            QByteArray other;
            QByteArrayView date;
            if (sqlite3_column_type(st.Handle(), 0) == SQLITE_TEXT)
                date = QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st.Handle(), 0)),
                    sqlite3_column_bytes(st.Handle(), 0));
            else
                date = other = st.Column(0).ToText().toUtf8();
            if (read >= PartLines && date != lastDate) {
                start_ = st.Column(0).ToText();
                st.Reset();
                return;
            }
            ready_.push_back(LineOf(st));
            if (date != lastDate)
                lastDate = date.toByteArray();
            ++read;
        }
        st.Reset();
        laterEnded_ = true;
    }

    void Set(std::vector<Value>& row, const QString& column, Value v) const
    {
        const auto it = columns_.constFind(column);
        if (it != columns_.constEnd())
            row[size_t(*it)] = std::move(v);
    }
    // The same by the column's place in LineColumns, found once.
    void Set(std::vector<Value>& row, size_t column, Value v) const
    {
        if (at_[column] >= 0)
            row[size_t(at_[column])] = std::move(v);
    }

    // A text column's value, the one of the line before when its text is the same: a ledger's
    // dates, types and details repeat line after line, and a text shared is not made again.
    struct LastText {
        std::string Bytes;
        Value Text;
        bool Set = false;
    };
    Value Repeated(Statement& st, int column)
    {
        const std::optional<std::string_view> text = st.ColumnUtf8(column);
        if (!text)
            return st.Column(column);
        LastText& last = last_[size_t(column)];
        if (!last.Set || last.Bytes != *text) {
            last.Text = st.Column(column);
            last.Bytes.assign(*text);
            last.Set = true;
        }
        return last.Text;
    }

    // The line Run writes for a ledger row, its running figures carried on. Into a row given
    // back by the one who took an earlier line, when there is one: no memory is taken for it.
    std::vector<Value> LineOf(Statement& st)
    {
        std::vector<Value> row;
        if (!blank_.empty()) {
            row = std::move(blank_.back());
            blank_.pop_back();
        }
        row.assign(static_cast<size_t>(width_), Value());
        if (lineNo_ % ShareLines == 0)
            Unshare();
        Value date = Repeated(st, 0);
        Value damt = st.Column(2);
        Value camt = st.Column(3);
        balance_ += damt.ToInt() - camt.ToInt();
        ++lineNo_;
        Value counter = st.Column(1);
        Set(row, LineDay, o_.PrintDays ? Value(DayOf(date)) : Value(QString()));
        Set(row, LineDate, std::move(date));
        Set(row, LineMainCode, code_);
        Set(row, LineMainName, name_);
        Set(row, LineRefName, Value(CounterName(counter)));
        Set(row, LineRefCode, std::move(counter));
        Set(row, LineDamt, std::move(damt));
        Set(row, LineCamt, std::move(camt));
        Set(row, LineBalance, Value(balance_));
        Set(row, LineOpBal, opBal_);
        Set(row, LineBalCarry, balCarry_);
        const bool details = o_.BookDetails;
        if (details) {
            // Led only when it holds more than blanks.
            const Value invoice = st.Column(4);
            const QString text = invoice.ToText();
            if (!invoice.IsNull()
                && std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c != u' '; }))
                Set(row, LineInvoiceNo, Value(QStringLiteral("Invoice No. : ") + text));
        }
        const QString blank;
        Set(row, LineDiscr, details ? Repeated(st, 5) : Value(blank));
        Set(row, LineBVNo, details ? Repeated(st, 6) : Value(blank));
        Set(row, LineChqDdNo, details ? Repeated(st, 7) : Value(blank));
        Set(row, LineType, Repeated(st, 8));
        Set(row, LineSrNo, st.Column(9));
        Set(row, LineRowNo, Value(lineNo_));
        return row;
    }

    // The texts every line carries (the account's name, its brought-forward text, the date,
    // type and day of a run of lines) are shared by a few hundred lines at most, then made
    // afresh: the threads that take the lines a few hundred at a time would otherwise all count
    // references on one text, and wait on each other for it.
    static Value Unshared(const Value& v)
    {
        if (const QString* text = std::get_if<QString>(&v.Variant()))
            return Value(QString(text->constData(), text->size()));
        return v;
    }
    void Unshare()
    {
        name_ = Unshared(name_);
        balCarry_ = Unshared(balCarry_);
        for (LastText& last : last_)
            last.Set = false;
        day_.clear();
    }

    // ", Thursday", worked out once for each date: a day's lines follow one another.
    const QString& DayOf(const Value& date)
    {
        const QString text = date.ToText();
        if (dayFor_ != text || day_.isEmpty()) {
            static const char* const names[]
                = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };
            const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
            // A date SQLite cannot read names Saturday, as the table's fill does.
            day_ = QStringLiteral(", ") + QLatin1String(d.isValid() ? names[d.dayOfWeek() - 1] : "Saturday");
            dayFor_ = text;
        }
        return day_;
    }

    QString CounterName(const Value& code)
    {
        // The same few counters come line after line: their texts are kept by code.
        if (const int64_t* c = std::get_if<int64_t>(&code.Variant()); c && *c != -1) {
            if (const auto known = counterOfCode_.find(*c); known != counterOfCode_.end())
                return known->second;
            return counterOfCode_.emplace(*c, QString::fromUtf8(counters_.Of(code))).first->second;
        }
        const QByteArray& name = counters_.Of(code);
        auto it = counterTexts_.constFind(&name);
        if (it == counterTexts_.constEnd())
            it = counterTexts_.insert(&name, QString::fromUtf8(name));
        return *it;
    }

    static constexpr int PartLines = 4096;
    static constexpr size_t BlankRows = PartLines;
    static constexpr int64_t ShareLines = 256;

    // The table's columns a line sets, in lower case; their places in it are found once.
    static constexpr std::array<const char*, 18> LineColumns { "date", "day", "maincode", "mainname",
        "refcode", "refname", "damt", "camt", "balance", "opbal", "balcarry", "invoiceno", "discr", "bvno",
        "chqddno", "type", "srno", "temptablerowno" };
    enum : size_t {
        LineDate,
        LineDay,
        LineMainCode,
        LineMainName,
        LineRefCode,
        LineRefName,
        LineDamt,
        LineCamt,
        LineBalance,
        LineOpBal,
        LineBalCarry,
        LineInvoiceNo,
        LineDiscr,
        LineBVNo,
        LineChqDdNo,
        LineType,
        LineSrNo,
        LineRowNo
    };
    std::array<int, LineColumns.size()> at_ {};

    Database db_;
    LedgerBuild::Options o_;
    bool dateFirst_;
    std::vector<Value> codes_;
    size_t account_ = 0;
    Value code_;
    CounterNames counters_;
    QHash<const QByteArray*, QString> counterTexts_;
    std::unordered_map<int64_t, QString> counterOfCode_;
    QHash<QString, int> columns_;
    int width_ = 0;
    Value opBal_, balCarry_, name_;
    QString types_;
    std::vector<Value> typeValues_;
    int64_t balance_ = 0;
    int64_t lineNo_ = 0;
    QString dayFor_, day_;
    std::deque<std::vector<Value>> ready_;
    std::vector<std::vector<Value>> blank_; // rows handed back, to be filled again
    std::array<LastText, 10> last_ {}; // by column of Columns()
    QString start_;
    bool laterEnded_ = false;
};

} // namespace

ReportRowStream LedgerBuild::ReportLines(
    const QString& databasePath, const Options& options, std::vector<int64_t> codes, ReportOrder order)
{
    const bool one = codes.size() == 1;
    return LinesStream(databasePath, options, std::move(codes), order, one);
}

ReportRowStream LedgerBuild::EveryAccountsReportLines(
    const QString& databasePath, const Options& options, ReportOrder order)
{
    return LinesStream(databasePath, options, std::nullopt, order, false);
}

std::optional<ReportRowStream> LedgerBuild::ReportStream(
    const Database& db, const QString& databasePath, const Options& options, ReportOrder order)
{
    if (options.Which == Accounts::All)
        return EveryAccountsReportLines(databasePath, options, order);
    std::optional<std::vector<int64_t>> codes = NamedAccounts(db, options);
    if (!codes)
        return std::nullopt;
    return ReportLines(databasePath, options, std::move(*codes), order);
}

ReportRowStream LedgerBuild::LinesStream(const QString& databasePath, const Options& options,
    std::optional<std::vector<int64_t>> codes, ReportOrder order, bool oneAccount)
{
    ReportRowStream stream;
    // The lines come by account name, then code, each account's numbered in order; by date
    // within an account first where the order asks, its undated line leading.
    const bool dateFirst = order == ReportOrder::DateFirst;
    stream.Ascending = QStringList { QStringLiteral("MainName"), QStringLiteral("MainCode") };
    if (dateFirst)
        stream.Ascending << QStringLiteral("Date");
    stream.Ascending << QStringLiteral("TempTableRowNo");
    // One account's code, name, opening and brought-forward text are the same on every line.
    if (oneAccount)
        stream.SameInEveryRow = QStringList { QStringLiteral("MainCode"), QStringLiteral("MainName"),
            QStringLiteral("OpBal"), QStringLiteral("BalCarry") };
    stream.Open
        = [databasePath, options, codes = std::move(codes), dateFirst]() -> std::unique_ptr<ReportRowCursor> {
        return std::make_unique<LedgerReportCursor>(databasePath, options, codes, dateFirst);
    };
    return stream;
}
