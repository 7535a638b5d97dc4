#include "books/LedgerBuild.h"

#include "db/LedgerRows.h"

#include <QHash>

#include <algorithm>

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
    std::vector<Statement> parts;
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
        std::vector<Value> positional;
        const QString types = TypeCondition(o.Types, positional);
        auto columns = [](const QString& date) {
            return QStringLiteral(
                "SELECT SrNo, Type, %1 AS Date, InvoiceNo, AccCode, RefAccCode, Damt, Camt, "
                "Discr, BVNo, ChqDdNo, rowid AS TrnRowId FROM tbl_TrnMan")
                .arg(date);
        };
        const QString first = columns(QStringLiteral(":From"))
            // Unary + keeps the account's index out: the placeholders are found by their type.
            + QStringLiteral(" WHERE +AccCode = :Code AND Type = 'ZZZ'") + types
            + QStringLiteral(" UNION ALL ") + columns(QStringLiteral("Date"))
            + QStringLiteral(" WHERE AccCode = :Code AND (Type = 'ZZZ') IS NOT 1 AND Date >= :From AND "
                             "Date <= :To AND Date <= :From")
            + types;
        const QString later = columns(QStringLiteral("Date"))
            + QStringLiteral(
                " WHERE AccCode = :Code AND (Type = 'ZZZ') IS NOT 1 AND Date > :From AND Date <= :To")
            + types;
        std::vector<Value> twice = positional;
        twice.insert(twice.end(), positional.begin(), positional.end());
        const QString name = QStringLiteral("(SELECT Name FROM tbl_AccountMaster WHERE Code = :Code)");
        parts.push_back(prepare(head.arg(name, first) + LineOrder, twice));
        parts.push_back(prepare(head.arg(name, later) + LineOrder, positional));
    }

    // One statement writes every line, its SQL shaped by the variant so that a line computes only
    // what that variant writes. The running balance is summed here, in the lines' order, rather
    // than by a window over them.
    const QString weekday = QStringLiteral(
        "CASE strftime('%w', ?1) WHEN '0' THEN 'Sunday' WHEN '1' THEN 'Monday' WHEN '2' THEN 'Tuesday' "
        "WHEN '3' THEN 'Wednesday' WHEN '4' THEN 'Thursday' WHEN '5' THEN 'Friday' ELSE 'Saturday' END");
    // The invoice number: as stored, after its printed lead, or none.
    QString invoiceNo = QStringLiteral("NULL");
    if (editing)
        invoiceNo = QStringLiteral("?9");
    else if (!dateWise && details)
        // Led only when it holds more than blanks; tested without making a trimmed copy.
        invoiceNo = QStringLiteral("CASE WHEN ?9 GLOB '*[^ ]*' THEN 'Invoice No. : ' || ?9 END");
    // The editing grid reads its lines in the order written and never reads the counter's code,
    // the opening balance, the brought-forward text or the line number: its lines leave them out.
    auto unlessEditing = [editing](const char* parameter) {
        return editing ? QStringLiteral("NULL") : QString::fromLatin1(parameter);
    };
    Statement insert = db.Prepare(
        QStringLiteral("INSERT INTO tbl_TempLedger (Date, Day, MainCode, MainName, RefCode, RefName, Damt, "
                       "Camt, Balance, DrCr, OpBal, BalCarry, InvoiceNo, Discr, BVNo, ChqDdNo, Type, SrNo, "
                       "TempTableRowNo) VALUES (?1, %1, ?2, ?3, %7, ?5, ?6, ?7, ?8, %2, %8, %9, %3, %4, %5, "
                       "%6, ?13, ?14, %10)")
            .arg(days ? QStringLiteral("?18") : QStringLiteral("''"),
                editing ? QStringLiteral("CASE sign(?8) WHEN 1 THEN 'Dr' WHEN -1 THEN 'Cr' ELSE '' END")
                        : QStringLiteral("NULL"),
                invoiceNo, details ? QStringLiteral("?10") : QStringLiteral("''"),
                details ? QStringLiteral("?11") : QStringLiteral("''"),
                details ? QStringLiteral("?12") : QStringLiteral("''"), unlessEditing("?4"),
                unlessEditing("?16"), unlessEditing("?17"), unlessEditing("?15")));

    // A day's name, worked out once for each date: a day's lines follow one another.
    Statement dayOf
        = db.Prepare(QStringLiteral("SELECT ") + (dateWise ? weekday : QStringLiteral("', ' || ") + weekday));
    Value lastDate;
    QByteArray day;

    // The counter accounts' names, each read once: a busy account's lines name the same few
    // counters over and over. A line whose counter is -1 or empty is a journal entry's; one whose
    // counter is gone or unnamed names no one.
    const QByteArray journalEntry = JournalEntry.toUtf8();
    const QByteArray nobody("");
    QHash<int64_t, QByteArray> counters;
    Statement counterName = db.Prepare(QStringLiteral("SELECT Name FROM tbl_AccountMaster WHERE Code = ?"));
    auto counter = [&](const Value& code) -> const QByteArray& {
        const int64_t* c = std::get_if<int64_t>(&code.Variant());
        if (code.IsNull() || (c && *c == -1))
            return journalEntry;
        if (!c)
            return nobody;
        auto it = counters.find(*c);
        if (it == counters.end()) {
            counterName.Bind(1, *c);
            QByteArray name = counterName.Step() ? counterName.Column(0).ToText().toUtf8() : QByteArray();
            counterName.Reset();
            it = counters.insert(*c, name.isEmpty() ? nobody : name);
        }
        return *it;
    };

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
    for (Statement& rows : parts) {
        // One account's later lines are read without its placeholders.
        const bool mayHoldPlaceholders = !oneAccount || &rows == &parts.front();
        while (rows.Step()) {
            const Value code = rows.Column(1);
            if (seen.empty() || !(seen.back().Code == code)) {
                Account a;
                a.Code = code;
                const auto it = code.IsNull() ? openings.cend() : openings.constFind(code.ToInt());
                const Value opBal = it == openings.cend() || it->OpBal.IsNull() ? Value(0) : it->OpBal;
                a.OpeningZero = opBal.ToInt() == 0;
                balance = opBal.ToInt();
                if (!editing) {
                    insert.Bind(16, opBal);
                    if (dateWise)
                        insert.Bind(17, QString(BroughtForward + Money::FromUnits(opBal.ToInt()).ToText()));
                    else if (it == openings.cend() || it->BalCarry.IsNull())
                        insert.Bind(17, QString(BroughtForward + QStringLiteral("0.00")));
                    else
                        insert.Bind(17, it->BalCarry);
                }
                seen.push_back(std::move(a));
            }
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
                if (date.IsNull() || !(date == lastDate)) {
                    dayOf.BindColumnInPlace(1, rows, 0);
                    day = dayOf.Step() ? dayOf.Column(0).ToText().toUtf8() : QByteArray();
                    dayOf.Reset();
                    lastDate = std::move(date);
                }
                insert.BindTextInPlace(18, day);
            }
            insert.BindTextInPlace(5, counter(counterCode));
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
