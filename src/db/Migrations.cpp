#include "db/Migrations.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <initializer_list>
#include <map>

namespace Migrations {
namespace {

using Apply = std::function<void(const Database&)>;

struct Step {
    QString Name;
    Apply Run;
};

// Rebuilds every table that has nullable MONEY columns with those columns NOT NULL DEFAULT 0,
// its rows kept (NULL read as 0) and its indexes made again: an amount is never unknown, so a
// sum of one side can never turn a balance into NULL.
void MoneyNotNull(const Database& db)
{
    struct Table {
        QString Name, Sql;
    };
    std::vector<Table> tables;
    {
        Statement st = db.Query(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
            "AND name NOT LIKE 'tbl\\_Temp%' ESCAPE '\\' AND sql LIKE '%MONEY%' ORDER BY rowid"));
        while (st.Step())
            tables.push_back({ st.GetText(QStringLiteral("name")), st.GetText(QStringLiteral("sql")) });
    }
    for (const Table& t : tables) {
        // One column definition a line in our scripts; rewrite MONEY columns that allow NULL.
        QStringList lines = t.Sql.split(u'\n');
        QStringList moneyColumns;
        for (QString& line : lines) {
            static const QRegularExpression column(QStringLiteral(
                "^(\\s*\"?)([A-Za-z_][A-Za-z0-9_]*)(\"?\\s+MONEY)\\b([^,]*?)(\\s*(,|$|--.*))"));
            const QRegularExpressionMatch m = column.match(line);
            if (!m.hasMatch() || m.captured(4).contains(QStringLiteral("NOT NULL"), Qt::CaseInsensitive))
                continue;
            QString rest = m.captured(4);
            static const QRegularExpression defaultClause(QStringLiteral("\\s*DEFAULT\\s+(\\([^)]*\\)|\\S+)"),
                QRegularExpression::CaseInsensitiveOption);
            rest.remove(defaultClause);
            line = m.captured(1) + m.captured(2) + m.captured(3) + rest
                + QStringLiteral(" NOT NULL DEFAULT 0") + m.captured(5);
            moneyColumns << m.captured(2);
        }
        if (moneyColumns.isEmpty())
            continue;
        QStringList indexes;
        {
            Statement st = db.Query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND "
                                                   "tbl_name = ? AND sql IS NOT NULL"),
                t.Name);
            while (st.Step())
                indexes << st.GetText(QStringLiteral("sql"));
        }
        const QStringList columns = db.TableColumns(t.Name);
        QStringList selected;
        for (const QString& c : columns) {
            const bool isMoney = std::any_of(moneyColumns.begin(), moneyColumns.end(),
                [&](const QString& m) { return m.compare(c, Qt::CaseInsensitive) == 0; });
            selected << (isMoney ? QStringLiteral("coalesce(%1, 0)").arg(QuotedIdentifier(c))
                                 : QuotedIdentifier(c));
        }
        const QString rebuilt = QStringLiteral("tbl_Rebuild_") + t.Name;
        QString create = lines.join(u'\n');
        static const QRegularExpression head(
            QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\"?)[A-Za-z_][A-Za-z0-9_]*\\1"),
            QRegularExpression::CaseInsensitiveOption);
        create.replace(head, QStringLiteral("CREATE TABLE ") + QuotedIdentifier(rebuilt));
        db.ExecScript(create);
        QStringList quotedColumns;
        for (const QString& c : columns)
            quotedColumns << QuotedIdentifier(c);
        db.ExecScript(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                          .arg(QuotedIdentifier(rebuilt), quotedColumns.join(u','), selected.join(u','),
                              QuotedIdentifier(t.Name)));
        db.ExecScript(QStringLiteral("DROP TABLE ") + QuotedIdentifier(t.Name));
        db.ExecScript(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                          .arg(QuotedIdentifier(rebuilt), QuotedIdentifier(t.Name)));
        for (const QString& index : indexes)
            db.ExecScript(index);
    }
}

// The remarks of a journal voucher are kept with its header, so that a loaded voucher shows them
// again. Added only where missing, since SQLite cannot say "if not exists" for a column.
void JournalRemarks(const Database& db)
{
    if (!db.TableColumns(QStringLiteral("tbl_JournalMan"))
             .contains(QStringLiteral("Discr"), Qt::CaseInsensitive))
        db.ExecScript(QStringLiteral("ALTER TABLE tbl_JournalMan ADD COLUMN Discr TEXT COLLATE NOCASE"));
}

// The item ledger report table numbers its rows in the order they are written, so that its
// reports print the rows of one item and day in that order. The company's own table, not the
// connection's TEMP copy of it.
void ItemLedgerRowNumbers(const Database& db)
{
    if (db.Scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('tbl_TempItemLedger', 'main') "
                                 "WHERE name = 'TempTableRowNo'"))
            .ToInt()
        == 0)
        db.ExecScript(
            QStringLiteral("ALTER TABLE main.tbl_TempItemLedger ADD COLUMN TempTableRowNo INTEGER"));
}

// A lot or job-work receipt names the general purchase bill made from it, so that one receipt is
// billed once; older receipts name none. Added only where missing.
void ReceiptBillLink(const Database& db)
{
    for (const QString& table :
        { QStringLiteral("tbl_LotReceiveMan"), QStringLiteral("tbl_FnshFromJobworkMan") })
        if (!db.TableColumns(table).contains(QStringLiteral("BillSrNo"), Qt::CaseInsensitive))
            db.ExecScript(QStringLiteral("ALTER TABLE %1 ADD COLUMN BillSrNo INTEGER").arg(table));
}

// A bill's cleared mark says who set it: "Settlement" when the vouchers' settlements set it and
// it follows them, "Hand" when it was marked by hand; empty for a mark set before, which stands as
// it is (step 18 takes the marks the settlements give for theirs). Added only where missing.
void ClearedMarkBy(const Database& db)
{
    for (const QString& table : { QStringLiteral("tbl_SalMan"), QStringLiteral("tbl_PurMan"),
             QStringLiteral("tbl_OpSalPurBillWisePendingTrn") })
        if (!db.TableColumns(table).contains(QStringLiteral("MarkClearedBy"), Qt::CaseInsensitive))
            db.ExecScript(
                QStringLiteral("ALTER TABLE %1 ADD COLUMN MarkClearedBy TEXT COLLATE NOCASE DEFAULT ''")
                    .arg(table));
}

// Columns of tbl_CompanyTerms added only where missing, since SQLite cannot say "if not exists"
// for a column.
void AddTermsColumns(const Database& db, std::initializer_list<const char*> definitions)
{
    const QStringList columns = db.TableColumns(QStringLiteral("tbl_CompanyTerms"));
    for (const char* column : definitions) {
        const QString definition = QString::fromLatin1(column);
        if (!columns.contains(definition.section(u' ', 0, 0), Qt::CaseInsensitive))
            db.ExecScript(QStringLiteral("ALTER TABLE tbl_CompanyTerms ADD COLUMN ") + definition);
    }
}

// The name and year of the company that owns the database, as the company list gave them when it
// made, changed or opened the company: a folder listed again is named by its own data.
void CompanyIdentityColumns(const Database& db)
{
    AddTermsColumns(db, { "CompanyName TEXT COLLATE NOCASE", "FromDate DATE", "ToDate DATE" });
}

// Beside them the hashes of its three passwords as its row of the list holds them, and whether
// they were written: a folder listed again is protected by its own database, never by a file
// beside it. Hashes are compared by the hashing library, never in SQL: the collation is the
// template's rule for text, nothing more.
void CompanyPasswordColumns(const Database& db)
{
    AddTermsColumns(db,
        { "PasswordRead TEXT COLLATE NOCASE", "PasswordWrite TEXT COLLATE NOCASE",
            "PasswordAdministrator TEXT COLLATE NOCASE", "PasswordsKept TEXT COLLATE NOCASE" });
}

// The first day of the company's year, as the company's own row says it (step 19), or else as the
// company list of its program folder gives it for the company's folder; invalid when neither says.
QDate FirstDayOfYear(const Database& db)
{
    if (db.TableColumns(QStringLiteral("tbl_CompanyTerms"))
            .contains(QStringLiteral("FromDate"), Qt::CaseInsensitive)) {
        const QDate own
            = db.Scalar(QStringLiteral("SELECT FromDate FROM tbl_CompanyTerms ORDER BY rowid LIMIT 1"))
                  .ToDate();
        if (own.isValid())
            return own;
    }
    // A company made before it kept its year, brought up by its first opening in this version.
    const QFileInfo database(db.Path());
    const QString companyFolder = database.absolutePath();
    if (QFileInfo(QFileInfo(companyFolder).absolutePath()).canonicalFilePath()
        != QFileInfo(Paths::ProgramFolder()).canonicalFilePath())
        return {};
    const QFileInfo list(Paths::CompanyListDatabase());
    if (list.isSymLink() || !list.isFile())
        return {};
    try {
        const Database rows = Database::Open(list.filePath(), Database::Mode::ReadOnly);
        return rows
            .Scalar(QStringLiteral("SELECT FromDate FROM tbl_CompanyMaster WHERE FolderName = ? LIMIT 1"),
                QFileInfo(companyFolder).fileName())
            .ToDate();
    } catch (const DbError&) {
        return {};
    }
}

// A receipt of job work or lots kept into a new year by the year end of an earlier version still
// holds the serial of the general purchase bill that billed it in the year before, which that
// year end did not carry: the new year's bill taking that serial would take over its billed mark,
// and deleting that bill would free it. Marked billed in an earlier year (the value the year end
// now keeps, References::EarlierYear), as the year end now does: a receipt dated before the
// company's first day whose serial names no general purchase bill, or one that is not the bill
// Make Bill wrote of it (the receipt's number, its party). A bill made in this year of last
// year's receipt stays its bill.
void ReceiptsBilledInAnEarlierYear(const Database& db)
{
    constexpr int64_t earlierYear = -1;
    struct Receipts {
        const char* Table;
        const char* Party;
    };
    const Receipts kinds[]
        = { { "tbl_FnshFromJobworkMan", "JobworkCode" }, { "tbl_LotReceiveMan", "PartyCode" } };
    // Names are the program's own.
    const auto billed = [](const Receipts& r) {
        return QStringLiteral("SELECT count(*) FROM %1 WHERE BillSrNo > 0").arg(QLatin1String(r.Table));
    };
    int64_t kept = 0;
    for (const Receipts& r : kinds)
        kept += db.Scalar(billed(r)).ToInt();
    if (kept == 0)
        return;
    const QDate first = FirstDayOfYear(db);
    if (!first.isValid()) {
        Log::Write(
            QStringLiteral("%1: the company does not say the first day of its year; %2 billed receipts "
                           "are left naming their bills.")
                .arg(db.Path())
                .arg(kept));
        return;
    }
    QStringList counts;
    int marked = 0;
    for (const Receipts& r : kinds) {
        const int n = db.Execute(
            QStringLiteral("UPDATE %1 SET BillSrNo = ? WHERE BillSrNo > 0 AND InvoiceDate < ? AND NOT EXISTS "
                           "(SELECT 1 FROM tbl_PurMan AS b WHERE b.SrNo = %1.BillSrNo AND b.Type = 'GPR' "
                           "AND trim(b.BVNo) = trim(%1.InvoiceNo) COLLATE NOCASE AND b.AccCode = %1.%2)")
                .arg(QLatin1String(r.Table), QLatin1String(r.Party)),
            earlierYear, first);
        marked += n;
        counts << QStringLiteral("%1 in %2").arg(n).arg(QLatin1String(r.Table));
    }
    if (marked > 0)
        Log::Write(QStringLiteral("%1: %2 receipts of the year before %3 marked billed in an earlier year "
                                  "(%4).")
                       .arg(db.Path())
                       .arg(marked)
                       .arg(first.toString(Qt::ISODate), counts.join(QStringLiteral(", "))));
}

// A dispatch names the sale bill made from it (its serial, and the folder of the company of the
// list it was made in when that is another one), so that deleting the bill takes the dispatch's
// bill details with it. A dispatch billed before in this company is tied to its bill where its
// details say this company's form ("Bill No:" and the challan number with no blank before it) and
// one credit bill of its party carries its challan number. Added only where missing.
void DispatchBillLink(const Database& db)
{
    const QStringList columns = db.TableColumns(QStringLiteral("tbl_DygIIFmt1InvoiceMan"));
    if (!columns.contains(QStringLiteral("BillSrNo"), Qt::CaseInsensitive))
        db.ExecScript(QStringLiteral("ALTER TABLE tbl_DygIIFmt1InvoiceMan ADD COLUMN BillSrNo INTEGER"));
    if (!columns.contains(QStringLiteral("BillFolder"), Qt::CaseInsensitive))
        db.ExecScript(
            QStringLiteral("ALTER TABLE tbl_DygIIFmt1InvoiceMan ADD COLUMN BillFolder TEXT COLLATE NOCASE"));
    db.ExecScript(
        QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceMan AS d SET BillSrNo = ("
                       "  SELECT min(s.SrNo) FROM tbl_SalMan AS s WHERE s.Type = 'SAL' AND trim(s.ChlNo) = "
                       "trim(d.ChallanNo) "
                       "  AND s.AccCode = d.PartyCode) "
                       "WHERE d.BillSrNo IS NULL AND trim(coalesce(d.ChallanNo, '')) <> '' "
                       "AND instr(d.BillDetails, 'Bill No:' || trim(d.ChallanNo) || 'Bill Date:') > 0 "
                       "AND instr(d.BillDetails, ' Bill No:') = 0 "
                       "AND (SELECT count(*) FROM tbl_SalMan AS s WHERE s.Type = 'SAL' AND trim(s.ChlNo) = "
                       "trim(d.ChallanNo) "
                       "  AND s.AccCode = d.PartyCode) = 1"));
}

// Steps written in C++, by version; every other step is a script migrations/<target>/NNN_name.sql.
std::map<int, Step> CodeSteps(Target target)
{
    std::map<int, Step> steps;
    if (target == Target::Company) {
        steps[2] = { QStringLiteral("money_not_null"), MoneyNotNull };
        steps[5] = { QStringLiteral("journal_remarks"), JournalRemarks };
        steps[11] = { QStringLiteral("item_ledger_row_numbers"), ItemLedgerRowNumbers };
        steps[12] = { QStringLiteral("receipt_bill_link"), ReceiptBillLink };
        steps[17] = { QStringLiteral("cleared_mark_by"), ClearedMarkBy };
        steps[19] = { QStringLiteral("company_identity"), CompanyIdentityColumns };
        steps[20] = { QStringLiteral("company_passwords"), CompanyPasswordColumns };
        steps[22] = { QStringLiteral("receipts_billed_in_an_earlier_year"), ReceiptsBilledInAnEarlierYear };
        steps[23] = { QStringLiteral("dispatch_bill_link"), DispatchBillLink };
    }
    return steps;
}

QString Folder(Target target)
{
    return target == Target::Company ? QStringLiteral(":/migrations/company")
                                     : QStringLiteral(":/migrations/companylist");
}

std::map<int, Step> AllSteps(Target target)
{
    std::map<int, Step> steps = CodeSteps(target);
    const QDir dir(Folder(target));
    static const QRegularExpression fileName(QStringLiteral("^(\\d+)_(.+)\\.sql$"));
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = fileName.match(file);
        if (!m.hasMatch())
            throw DbError(1, QStringLiteral("Badly named structure step ") + file);
        const int version = m.captured(1).toInt();
        if (steps.count(version))
            throw DbError(1, QStringLiteral("Two structure steps of version %1").arg(version));
        const QString path = dir.filePath(file);
        steps[version] = { m.captured(2), [path](const Database& db) {
                              QFile f(path);
                              if (!f.open(QIODevice::ReadOnly))
                                  throw DbError(1, QStringLiteral("Missing structure step ") + path);
                              db.ExecScript(QString::fromUtf8(f.readAll()));
                          } };
    }
    int expected = 2;
    for (const auto& [version, step] : steps) {
        if (version != expected)
            throw DbError(1, QStringLiteral("Structure step %1 is missing").arg(expected));
        ++expected;
    }
    return steps;
}

} // namespace

int LatestVersion(Target target)
{
    const auto steps = AllSteps(target);
    return steps.empty() ? 1 : steps.rbegin()->first;
}

std::vector<StepInfo> Steps(Target target)
{
    std::vector<StepInfo> out;
    for (const auto& [version, step] : AllSteps(target))
        out.push_back({ version, step.Name });
    return out;
}

bool IsNewerThanProgram(const Database& db, Target target)
{
    return db.UserVersion() > LatestVersion(target);
}

QString ProgramVersion()
{
    return QStringLiteral(TAKABOOKS_VERSION);
}

QString MadeByProgram(const Database& db)
{
    if (!db.TableExists(QStringLiteral("tbl_ProgramVersion")))
        return {};
    return db
        .Scalar(QStringLiteral("SELECT Program FROM tbl_ProgramVersion ORDER BY Structure DESC, rowid DESC "
                               "LIMIT 1"))
        .ToText()
        .trimmed();
}

QString NewerRefusal(const Database& db, Target target, const QString& companyName)
{
    const QString what = target == Target::CompanyList
        ? QStringLiteral("The Company List")
        : QStringLiteral("The Company %1").arg(companyName.trimmed()).trimmed();
    const QString needed = MadeByProgram(db);
    const QString needs = needed.isEmpty()
        ? QStringLiteral("%1 needs a newer version of TakaBooks than this workstation's TakaBooks %2.")
              .arg(QDir::toNativeSeparators(db.Path()), ProgramVersion())
        : QStringLiteral("%1 needs TakaBooks %2 or later; this workstation has TakaBooks %3.")
              .arg(QDir::toNativeSeparators(db.Path()), needed, ProgramVersion());
    return QStringLiteral("%1 Was Made By A Newer Version Of The Program...\n%2\nInstall %3 on this "
                          "workstation: once a newer version has started on a shared program folder, "
                          "every workstation moves to it.")
        .arg(what, needs,
            needed.isEmpty() ? QStringLiteral("that version") : QStringLiteral("TakaBooks ") + needed);
}

void Run(const Database& db, Target target, int upTo, const std::function<void(int, const QString&)>& step)
{
    const auto steps = AllSteps(target);
    const int latest = steps.empty() ? 1 : steps.rbegin()->first;
    if (upTo <= 0 || upTo > latest)
        upTo = latest;
    if (db.UserVersion() > latest)
        throw DbError(SQLITE_OK, NewerRefusal(db, target), db.Path(), QString());
    for (const auto& [version, s] : steps) {
        if (version > upTo)
            break;
        if (db.UserVersion() >= version)
            continue;
        // Structure is brought up to the program's for every user: no window may run without it.
        UnguardedWrites structure(db);
        Transaction tx(db, Transaction::Kind::Immediate);
        // Another program may have applied it while this one waited for the lock.
        if (db.UserVersion() >= version)
            continue;
        if (step)
            step(version, s.Name);
        s.Run(db);
        // Beside the structure, the program that made it: an older one names the version it needs.
        if (db.TableExists(QStringLiteral("tbl_ProgramVersion"))) {
            db.ExecScript(QStringLiteral("DELETE FROM tbl_ProgramVersion"));
            db.Execute(QStringLiteral("INSERT INTO tbl_ProgramVersion (Structure, Program) VALUES (?, ?)"),
                version, ProgramVersion());
        }
        db.SetUserVersion(version);
        tx.Commit();
    }
}

} // namespace Migrations
