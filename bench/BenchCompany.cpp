/*
 * Builds the company databases the benchmarks run on and reads the process's peak memory from
 * Linux's /proc. MakeBenchCompany copies the program's template, fills groups, accounts, cash
 * vouchers and journals within one transaction, and then reopens the finished file through
 * CompanyFiles. Its data comes from loop counters and a fixed number sequence, so the same shape
 * on the same template gives the same vouchers. OpenBenchCompanyInProgram comes after that: it
 * takes a company already made and writes it into the shared ProgramState.
 */
#include "BenchCompany.h"

#include "db/CompanyFiles.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "platform/DataSourceRegistry.h"

#include <QDir>
#include <QFile>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <QFileInfo>

#include <sys/resource.h>

bool BenchSmokeRun()
{
    // Only the variable's presence counts, so an empty value or "0" turns smoke runs on as well.
    return qEnvironmentVariableIsSet("TAKABOOKS_BENCH_SMOKE");
}

QString BenchCompanyPath(const QString& folder)
{
    // A variable that is set but empty counts as not set. A file named here is still replaced by
    // the next run, because CopyBenchTemplate removes whatever is at the path first.
    const QString kept = qEnvironmentVariable("TAKABOOKS_BENCH_COMPANY");
    return kept.isEmpty() ? folder + QStringLiteral("/DATA.Zorb") : kept;
}

namespace {
// The program's company template, in the build's bin folder beside the benchmarks' folder (found
// from this program, so that no build path is compiled in).
QString CompanyTemplate()
{
    // The link gives the running program's own path whatever the working directory is: /b/bench/x
    // leads to /b/bin/DATA.Zorb.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QDir::cleanPath(QFileInfo(self).absolutePath() + QStringLiteral("/../bin/DATA.Zorb"));
}
} // namespace

void OpenBenchCompanyInProgram(const QString& path, const Database& db, const QString& programFolder)
{
    QDir().mkpath(programFolder);
    qputenv("TAKABOOKS_HOME", QFile::encodeName(programFolder));
    qputenv("TAKABOOKS_INSTALL", QFile::encodeName(QFileInfo(CompanyTemplate()).absolutePath()));
    ProgramState& s = State();
    s.DatabasePath = path;
    s.CompanyConnection = db;
    s.CompanyDsnName = QStringLiteral("BENCH");
    s.CompanyName = QStringLiteral("BENCH TEXTILES");
    // Built from the DSN name set just above and the password already in the state, so the name
    // has to be assigned first.
    s.ReportConnectString
        = DataSourceRegistry::BuildConnectString(s.CompanyDsnName, path, s.DatabasePassword);
    s.CompanyConnectString = s.ReportConnectString;
    s.Company.CompanyFolderName = QStringLiteral("BENCH");
    // The same year the vouchers of MakeBenchCompany are spread over; moving one without the other
    // puts postings outside the open year.
    s.Company.CompanyFromDate = QDate(2026, 4, 1);
    s.Company.CompanyToDate = QDate(2027, 3, 31);
    s.Company.CurrentCompanyType = QStringLiteral("LOTREGISTER");
    s.Company.AccessRight = CompanyRights::Level::Administrator;
}

double PeakMemoryMb()
{
    // VmHWM follows a reset through clear_refs; ru_maxrss never goes down.
    QFile status(QStringLiteral("/proc/self/status"));
    // A blank line still holds its newline, so an empty read means the end of the file. The value
    // is in kB: "VmHWM: 20480 kB" is cut to 20480 and answers 20.
    if (status.open(QIODevice::ReadOnly))
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void ResetPeakMemory()
{
#if defined(__GLIBC__)
    // Memory the allocator kept from the benchmarks before is not this one's: given back first.
    malloc_trim(0);
#endif
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 sets the kernel's high-water mark back to what the process holds now. If the file
    // cannot be opened the mark stays, and PeakMemoryMb goes on counting from earlier.
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void CopyBenchTemplate(const QString& path)
{
    // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first.
    QFile::remove(path);
    if (!QFile::copy(CompanyTemplate(), path))
        throw DbError(1, QStringLiteral("Cannot copy the company template to ") + path);
    // The copy takes over the template's permissions, which may be read-only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void AddBenchParties(
    const Database& db, const QString& group, const QString& groupName, const QString& name, int count)
{
    db.Execute(QStringLiteral("INSERT OR IGNORE INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode) "
                              "VALUES (?, ?, 1002, '6500')"),
        group, groupName);
    Statement account = db.Prepare(QStringLiteral("INSERT OR IGNORE INTO tbl_AccountMaster (Code, Name, "
                                                  "GrpCode, SalePurchaseTaxCode, QbyPartyCode, OpBal) "
                                                  "VALUES (?, ?, ?, 1, -1, 0)"));
    // A count of 3 makes codes 101 to 103. Unlike addAccount in MakeBenchCompany, this adds no
    // ledger placeholder row.
    for (int i = 0; i < count; ++i) {
        account.BindAll(int64_t(101 + i), name + QString::number(101 + i), group);
        account.Exec();
        account.Reset();
    }
}

void AddBenchGreyItems(const Database& db, int count)
{
    Statement item = db.Prepare(QStringLiteral(
        "INSERT OR IGNORE INTO tbl_ItemMaster (Code, Name, ItemGroupCode, Units, SaleRate, PurchaseRate) "
        "VALUES (?, ?, 1, 'Pics', 0, 0)"));
    for (int i = 1; i <= count; ++i) {
        item.BindAll(int64_t(i), QStringLiteral("GREY QUALITY %1").arg(i));
        item.Exec();
        item.Reset();
    }
}

Database MakeBenchCompany(const QString& path, const BenchCompanyShape& shape)
{
    CopyBenchTemplate(path);
    {
        Database db = Database::Open(path);
        Transaction tx(db, Transaction::Kind::Immediate);
        // Group 7, for example, gets category 1002, main group BM2 and sequence 17.
        for (int g = 0; g < shape.Groups; ++g)
            db.Execute(
                QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) "
                               "VALUES (?, ?, ?, ?, ?)"),
                QStringLiteral("BG%1").arg(g), QStringLiteral("BENCH GROUP %1").arg(g), 1001 + g % 3,
                QStringLiteral("BM%1").arg(g % 5), 10 + g);
        Statement account = db.Prepare(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, SalePurchaseTaxCode, QbyPartyCode, OpBal) "
            "VALUES (?, ?, ?, 1, -1, ?)"));
        // Each account gets its placeholder ledger row right after its master row, so accounts
        // added here should go through this function.
        auto addAccount = [&](int64_t code, const QString& name, const QString& group, Money opBal) {
            account.BindAll(code, name, group, opBal);
            account.Exec();
            account.Reset();
            LedgerRows::AddPlaceholder(db, code);
        };
        Money openings;
        for (int i = 0; i < shape.Accounts; ++i) {
            const int64_t code = 101 + i;
            const QString group
                = shape.Groups > 0 ? QStringLiteral("BG%1").arg(i % shape.Groups) : QStringLiteral("CASH");
            // Openings run from -3000 to 3000 rupees in steps of 1000, so every seven parties
            // cancel out. With 500 parties the last three leave -6000, which the capital account
            // below balances with +6000.
            const Money opBal = Money::Rupees(i % 7 * 1000 - 3000);
            addAccount(code, QStringLiteral("PARTY %1").arg(code), group, opBal);
            openings += opBal;
        }
        if (shape.BalancedOpenings) {
            db.Execute(
                QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) "
                               "VALUES ('BCAP', 'CAPITAL ACCOUNT', 1003, '', 9)"));
            addAccount(
                101 + shape.Accounts, QStringLiteral("CAPITAL ACCOUNT"), QStringLiteral("BCAP"), -openings);
            db.Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = ? WHERE Code = 4"),
                Money::Rupees(2500000));
        }
        // Receipts and payments alternate; amounts vary; a day holds about as many vouchers as
        // the year spreads over 365 days.
        int64_t receipts = 0, payments = 0;
        const QDate start(2026, 4, 1);
        for (int v = 0; v < shape.Vouchers; ++v) {
            const bool receipt = v % 2 == 0;
            // The step 7919 scatters neighbouring vouchers over the parties: with 500 of them,
            // vouchers 0, 1 and 2 go to 101, 520 and 439. The lower bound of 1 prevents a division
            // by zero when there are no parties.
            const int64_t party = 101 + (int64_t(v) * 7919) % std::max(shape.Accounts, 1);
            const Money amount = Money::FromUnits(int64_t(1000 + (v * 37) % 500000) * 100);
            LedgerRows::Row partyRow, bookRow;
            // Receipts and payments are numbered separately, so vouchers 0 and 1 both carry number
            // 1 and differ by type.
            partyRow.SrNo = bookRow.SrNo = receipt ? ++receipts : ++payments;
            partyRow.Type = bookRow.Type
                = receipt ? LedgerRows::Types::CashReceipt : LedgerRows::Types::CashPayment;
            // Of 100,000 vouchers, the first 274 fall on 1 April and the last on day 364, 31
            // March.
            partyRow.Date = bookRow.Date = start.addDays(int64_t(v) * 365 / std::max(shape.Vouchers, 1));
            partyRow.TrnSrno = 1;
            bookRow.TrnSrno = 2;
            // The two rows mirror each other: each names the other's account, and a receipt
            // credits the party and debits the book by one amount, a payment the reverse.
            partyRow.AccCode = bookRow.RefAccCode = party;
            partyRow.RefAccCode = bookRow.AccCode = shape.BookAccount;
            (receipt ? partyRow.Camt : partyRow.Damt) = amount;
            (receipt ? bookRow.Damt : bookRow.Camt) = amount;
            partyRow.Discr = bookRow.Discr = QStringLiteral("Being cash");
            partyRow.BVNo = bookRow.BVNo = QString();
            partyRow.ChqDdNo = bookRow.ChqDdNo = QString();
            LedgerRows::PostDocument(db, { partyRow, bookRow });
        }
        // Journal vouchers: each row's account and side drawn from a fixed sequence, the last row
        // taking the difference; some rows carry no amount.
        const std::vector<int64_t> system { 1, 2, 3, 5 };
        uint64_t draw = 88172645463325252ull;
        // A xorshift generator; its state must never start at zero, or it would stay there. Every
        // call moves the sequence on, so adding, dropping or reordering a draw changes all
        // journals after it. `n` must not be zero.
        auto next = [&draw](uint64_t n) {
            draw ^= draw << 13;
            draw ^= draw >> 7;
            draw ^= draw << 17;
            return draw % n;
        };
        for (int j = 0; j < shape.Journals; ++j) {
            const int count = 2 + int(next(5));
            const QDate date = start.addDays(int64_t(j) * 365 / std::max(shape.Journals, 1));
            std::vector<LedgerRows::Row> rows;
            Money balance;
            for (int r = 0; r < count; ++r) {
                LedgerRows::Row row;
                row.SrNo = j + 1;
                row.Type = LedgerRows::Types::Journal;
                row.TrnSrno = r + 1;
                row.Date = date;
                // About one row in four goes to a system account. Without parties all do, and the
                // draw over zero accounts is never reached.
                row.AccCode = next(4) == 0 || shape.Accounts == 0
                    ? system[next(system.size())]
                    : 101 + int64_t(next(uint64_t(shape.Accounts)));
                row.RefAccCode = 1;
                if (r + 1 < count) {
                    const Money amount
                        = next(10) == 0 ? Money() : Money::FromUnits(int64_t(1 + next(5000000)) * 100);
                    (next(2) == 0 ? row.Damt : row.Camt) = amount;
                } else if (balance > Money()) {
                    // `balance` is debits less credits so far: with 500 debited and 200 credited,
                    // the last row credits 300.
                    row.Camt = balance;
                } else {
                    // A balance of zero also ends here and leaves the last row without an amount.
                    row.Damt = -balance;
                }
                balance += row.Damt - row.Camt;
                row.Discr = QStringLiteral("Being journal");
                rows.push_back(row);
            }
            LedgerRows::PostDocument(db, rows);
        }
        tx.Commit();
    }
    return CompanyFiles::OpenCompanyDatabase(path);
}
