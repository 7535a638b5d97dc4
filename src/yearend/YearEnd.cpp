#include "yearend/YearEnd.h"

#include "common/TempTableClaim.h"
#include "db/CompanyFiles.h"
#include "db/CompanyIdentity.h"
#include "db/CompanyListRows.h"
#include "db/CompanyMaintenance.h"
#include "db/DatabaseFaults.h"
#include "db/References.h"
#include "db/WorkFolders.h"
#include "finalaccounts/OutStandingFill.h"
#include "lotregister/LotRegisterFill.h"
#include "payroll/EmployeeUparBalance.h"
#include "platform/DatabaseCopy.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"
#include "yearend/OpeningBillsFromOutstanding.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <sqlite3.h>

namespace YearEnd {

namespace {

StepHook& YearEndHook()
{
    static StepHook hook;
    return hook;
}

void YearEndStep(const QString& name)
{
    if (YearEndHook())
        YearEndHook()(name);
}

void Tell(const Progress& progress, int percent)
{
    if (progress)
        progress(percent);
}

// The year's documents, parents and lines. The ledger and the bill lines keep their placeholder
// rows. Receipt lines, dispatch takas and lot receipt takas go with their parents: serials start
// again at 1, so a new document would otherwise show the old one's lines.
const char* const EmptiedTables[] = { "tbl_AttendanceMan", "tbl_AttendanceTrn", "tbl_EmployeeUparEntry",
    "tbl_ItemDeptWiseOpBalMan", "tbl_ItemDeptWiseOpBalTrn", "tbl_DygIIFmt1LotRegInTrn",
    "tbl_DygIIFmt1LotRegInMan", "tbl_DygIIFmt1InvoiceMan", "tbl_DygIIFmt1InvoiceTrn", "tbl_LotIssueMan",
    "tbl_LotIssueTrn", "tbl_LotReceiveMan", "tbl_LotReceiveTrn", "tbl_OpSalPurBillWisePendingMan",
    "tbl_OpSalPurBillWisePendingTrn", "tbl_OutStandingRecPay", "tbl_PurMan", "tbl_PurTrn", "tbl_SalMan",
    "tbl_SalTrn", "tbl_TrnMan", "tbl_CashBankEntryTrn", "tbl_DygIIFmt1InvoiceTrnTakaDet",
    "tbl_LotReceiveTrnTakaDet" };

bool Emptied(const QString& table)
{
    return std::any_of(std::begin(EmptiedTables), std::end(EmptiedTables),
        [&](const char* t) { return table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; });
}

bool KeepsPlaceholders(const QString& table)
{
    return table == QStringLiteral("tbl_PurTrn") || table == QStringLiteral("tbl_SalTrn")
        || table == QStringLiteral("tbl_TrnMan");
}

// The work folder goes however the run ends, with the copy's connection closed first.
class WorkFolderGuard {
public:
    explicit WorkFolderGuard(QString path)
        : path_(std::move(path))
    {
    }
    ~WorkFolderGuard()
    {
        Copy.Close();
        if (!path_.isEmpty())
            ProtectedFiles::RemoveFolder(path_);
        if (Rows) {
            try {
                Rows->DropClaimedRow(ClaimedName);
            } catch (const DbError&) {
                // The row stays hidden; a later run of the name replaces it once this one has ended.
            }
        }
    }
    WorkFolderGuard(const WorkFolderGuard&) = delete;
    WorkFolderGuard& operator=(const WorkFolderGuard&) = delete;
    void Release() { path_.clear(); }
    Database Copy;
    // The hidden row claimed for the new name, dropped unless the folder has taken the name.
    const CompanyListRows* Rows = nullptr;
    QString ClaimedName;

private:
    QString path_;
};

void ClearFlags(const Database& db)
{
    QStringList flags;
    for (const QString& c : db.TableColumns(QStringLiteral("tbl_TempTablesInUse")))
        flags << u'"' + c + QStringLiteral("\" = 'NO'");
    if (!flags.isEmpty())
        db.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET ") + flags.join(QStringLiteral(", ")));
}

} // namespace

void SetStepHook(StepHook hook)
{
    YearEndHook() = std::move(hook);
}

QDate NextYear(const QDate& date)
{
    return CompanyListRows::NextYear(date);
}

QStringList Validate(const Database& list, const QString& name, const DatabaseFaults::OpenCompany& open)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return { QStringLiteral("Folder Name Not Entered...") };
    if (n.size() > MaxNameLength)
        return { NameTooLong };
    if (!Paths::IsValidFolderName(n))
        return { BadCharacter };
    const CompanyListRows rows(list);
    if (rows.HasShownRow(n) || CompanyListRows::FolderOnDisk(n))
        return { CompanyListRows::FolderTaken };
    try {
        rows.CheckNameFree(n);
    } catch (const DbError& e) {
        return { DatabaseFaults::Told(e, QStringLiteral("The Folder Name Was Not Checked"), {}, open) };
    }
    return {};
}

AccountBalances GetAccOpeningBalances(const Database& db)
{
    AccountBalances out;
    Statement st = db.Query(QStringLiteral("SELECT q.\"Account Code\" AS Code, q.\"Cu Balance\" AS Balance "
                                           "FROM qry_TrialBalanceWithGroupAndCategory AS q "
                                           "JOIN tbl_AccountMaster AS a ON a.Code = q.\"Account Code\" "
                                           "JOIN tbl_GroupMaster AS g ON g.Code = a.GrpCode "
                                           "WHERE g.Category = 1003 ORDER BY q.\"Account Code\""));
    while (st.Step())
        out.emplace_back(st.GetInt(QStringLiteral("Code")), st.GetMoney(QStringLiteral("Balance")));
    return out;
}

ItemQuantities GetItemOpeningBalances(const Database& db)
{
    ItemQuantities out;
    Statement st = db.Query(QStringLiteral(
        "SELECT Code, coalesce(OpQuantity, 0) + coalesce(TotPurchaseQty, 0) - coalesce(TotSaleQty, 0) "
        "- coalesce(TotReturnPurchaseQty, 0) + coalesce(TotReturnSaleQty, 0) AS Quantity "
        "FROM qry_CurrentStockFinal ORDER BY Code"));
    while (st.Step()) {
        // At 15 significant digits: sums of quantities such as 0.1 + 0.2 keep no binary tail.
        const double q = QString::number(st.GetDouble(QStringLiteral("Quantity")), 'g', 15).toDouble();
        out.emplace_back(st.GetInt(QStringLiteral("Code")), q);
    }
    return out;
}

AdvanceBalances GetUparOpeningBalances(const Database& db, const QDate& asOn)
{
    AdvanceBalances out;
    using namespace EmployeeUparBalance;
    if (EmployeeUparBalanceAsOn(db, FirstDate, asOn, AsOnDate) != Outcome::Filled)
        return out;
    // Exact: the table's balance is rounded to whole rupees for the reports.
    Statement st = db.Query(QStringLiteral(
        "SELECT Code, coalesce(OpUpar, 0) + coalesce(TotPaidAmt, 0) - coalesce(TotRecdAmt, 0) AS Balance "
        "FROM tbl_TempEmployeeUparBalanceAsOn ORDER BY Code"));
    while (st.Step())
        out.emplace_back(st.GetInt(QStringLiteral("Code")), st.GetMoney(QStringLiteral("Balance")));
    return out;
}

std::vector<PendingLot> GetLotOpeningBalances(const Database& db, const QDate& to)
{
    TempTableClaim claim(db, LotRegisterFill::InUseColumn);
    if (!claim.Claim())
        throw DbError(SQLITE_BUSY, QStringLiteral("Report In Use. Please Retry..."));
    LotRegisterFill::Options o;
    o.State = LotRegisterFill::Rounds::Pending;
    o.From = QDate(1900, 1, 1);
    o.To = to;
    LotRegisterFill::Run(db, o);
    std::vector<PendingLot> lots;
    // The balance stands on a round's first row, with its in line.
    Statement st
        = db.Query(QStringLiteral("SELECT r.InItemCode, r.LotNo, r.BalGreyMtrs, "
                                  "(SELECT t.Width FROM tbl_DygIIFmt1LotRegInTrn AS t WHERE t.SrNo = "
                                  "r.InSrNo AND t.RowNo = r.InRowNo) AS Width, "
                                  "r.LotPaltiNo, r.InRemarks, r.InChallanNo, r.InChallanDate, r.PartyCode "
                                  "FROM tbl_TempDygIIFmt1LotRegister AS r WHERE r.BalGreyMtrs IS NOT NULL "
                                  "ORDER BY r.LotNo, r.LotPaltiNo, r.TempTblRowNo"));
    while (st.Step())
        lots.push_back({ st.Column(0), st.Column(1).ToText(), st.Column(2).ToDouble(), st.Column(3),
            st.Column(4), st.Column(5), st.Column(6).ToText(), st.Column(7), st.Column(8) });
    st = Statement();
    claim.Release();
    return lots;
}

void SetLotOpeningBalances(const Database& db, const std::vector<PendingLot>& lots)
{
    Statement man = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode, Remarks, TotalTakas, "
        "TotalMtrs, TotalAmt) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"));
    Statement trn = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Takas, Mtrs, Width, Rate, "
        "Amount, "
        "LotPaltiNo, Remarks, MarkDeleteForMonthEnd) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, '')"));
    int64_t i = 0;
    for (const PendingLot& l : lots) {
        ++i;
        trn.BindAll(i, i, l.ItemCode, QStringLiteral("Op") + l.LotNo, l.BalGreyMtrs, l.BalGreyMtrs, l.Width,
            l.LotPaltiNo, l.Remarks);
        trn.Exec();
        trn.Reset();
        man.BindAll(i, QStringLiteral("Op") + l.ChallanNo, l.ChallanDate, l.PartyCode, l.Remarks,
            l.BalGreyMtrs, l.BalGreyMtrs);
        man.Exec();
        man.Reset();
    }
}

void SetAccOpeningBalances(const Database& db, const AccountBalances& balances)
{
    Statement st = db.Prepare(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = ? WHERE Code = ?"));
    for (const auto& [code, balance] : balances) {
        st.BindAll(balance, code);
        st.Exec();
        st.Reset();
    }
    // The profit and loss account takes what balances the openings: its closing and the year's
    // result when it and the revenue accounts opened at 0.
    db.Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = -(SELECT coalesce(sum(OpBal), 0) FROM "
                              "tbl_AccountMaster WHERE Code <> 6) WHERE Code = 6"));
}

void SetItemOpeningBalances(const Database& db, const ItemQuantities& quantities)
{
    Statement st = db.Prepare(QStringLiteral("UPDATE tbl_ItemMaster SET OpQuantity = ? WHERE Code = ?"));
    for (const auto& [code, quantity] : quantities) {
        st.BindAll(quantity, code);
        st.Exec();
        st.Reset();
    }
}

void SetUparOpeningBalances(const Database& db, const AdvanceBalances& balances)
{
    Statement st = db.Prepare(QStringLiteral("UPDATE tbl_LoomsEmployeeMaster SET OpUpar = ? WHERE Code = ?"));
    for (const auto& [code, balance] : balances) {
        st.BindAll(balance, code);
        st.Exec();
        st.Reset();
    }
}

QStringList EmptiedTableNames()
{
    QStringList names;
    for (const char* t : EmptiedTables)
        names << QString::fromLatin1(t);
    return names;
}

void KeepFactsOfEmptiedDocuments(const Database& db)
{
    for (const References::DocumentDef& d : References::Documents()) {
        if (!Emptied(d.Table))
            continue;
        for (const References::SerialColumn& c : d.NamedBy) {
            if (Emptied(c.Table))
                continue;
            for (const QString& type : d.Types) {
                if (c.TypeColumn.isEmpty() && c.Type.compare(type, Qt::CaseInsensitive) != 0)
                    continue;
                // Names are the declaration's. A row naming a document that stands keeps that it
                // did; one naming none names nothing.
                const QString table = QuotedIdentifier(c.Table), column = QuotedIdentifier(c.Name);
                QString sql = QStringLiteral("UPDATE %1 SET %2 = CASE WHEN EXISTS (SELECT 1 FROM %3 AS d "
                                             "WHERE d.SrNo = %1.%2 AND d.Type = ?1) THEN ?2 ELSE NULL END "
                                             "WHERE %2 > 0")
                                  .arg(table, column, QuotedIdentifier(d.Table));
                if (!c.TypeColumn.isEmpty())
                    sql += QStringLiteral(" AND %1 = ?1").arg(QuotedIdentifier(c.TypeColumn));
                YearEndStep(QStringLiteral("keep ") + c.Table);
                db.Execute(sql, type, References::EarlierYear);
            }
        }
    }
}

void EmptyYear(const Database& db)
{
    for (const char* t : EmptiedTables) {
        const QString table = QString::fromLatin1(t);
        YearEndStep(QStringLiteral("delete ") + table);
        // Table names are ours.
        db.Execute(QStringLiteral("DELETE FROM ") + table
            + (KeepsPlaceholders(table) ? QStringLiteral(" WHERE Type IS NOT 'ZZZ'") : QString()));
    }
}

QString OpenElsewhere(const QString& openFolder)
{
    const QString others = CompanyMaintenance::OthersHaveItOpen(Paths::CompanyFolder(openFolder.trimmed()));
    if (others.isEmpty())
        return {};
    return QStringLiteral("The Year End Cannot Run While Another Workstation Has This Company Open...\n%1\n"
                          "Close the company there (Companys > Change Companys, or end the program), then "
                          "run the year end again.")
        .arg(others);
}

void Run(const Database& company, const Database& list, const QString& openFolder, const QString& newName,
    const QDate& companyTo, const Progress& progress)
{
    const QString name = newName.trimmed();
    if (const QString elsewhere = OpenElsewhere(openFolder); !elsewhere.isEmpty())
        throw DbError(SQLITE_OK, elsewhere);
    Tell(progress, 10);
    const CompanyListRows rows(list);
    // Before the long copy: a name taken meanwhile ends the run at once.
    rows.CheckNameFree(name);
    WorkFolders::RemoveLeft();
    // Of the kind the list looks for when it judges whether the maker of a claimed row is at work.
    const QString work = WorkFolders::Own(CompanyListRows::ClaimWorkKind);
    // What a run of this name left goes; a link put in its place goes alone, never what it leads to.
    ProtectedFiles::RemoveFolder(work);
    YearEndStep(QStringLiteral("folder"));
    if (const ProtectedFiles::Result made = ProtectedFiles::MakeFolder(work); !made.Ok())
        // Told as a file of the program folder that could not be made (its cause in words, the
        // company it was for, what to do); the system's reason goes to the log.
        throw DbError(SQLITE_CANTOPEN,
            QStringLiteral("Cannot Create The Folder %1: %2.").arg(work, made.Why()), work, QString(),
            made.Error);
    WorkFolderGuard guard(work);
    // The name is claimed before the long copy, so that a second run of it is told at once.
    YearEndStep(QStringLiteral("list"));
    rows.ClaimNextYearRow(openFolder, name);
    guard.ClaimedName = name;
    guard.Rows = &rows;
    const QString copyPath = QDir(work).filePath(QFileInfo(Paths::CompanyDatabase(openFolder)).fileName());

    // Held for writing from before the copy reads it to the end of the run, through a connection
    // of its own (the copy reads through the company's): a workstation that opened the company
    // since the check above saves nothing the new year would lack. Nothing is written through it.
    YearEndStep(QStringLiteral("hold"));
    const Database holder = Database::Open(company.Path());
    Transaction hold(holder, Transaction::Kind::Immediate);
    if (const QString elsewhere = OpenElsewhere(openFolder); !elsewhere.isEmpty())
        throw DbError(SQLITE_OK, elsewhere);
    Tell(progress, 20);
    YearEndStep(QStringLiteral("copy"));
    // Made with the company files' mode, which its journal takes.
    DatabaseCopy::Copy(company, copyPath);
    YearEndStep(QStringLiteral("upgrade"));
    {
        int code = 0;
        Database probe = Database::Open(copyPath);
        const bool old = CompanyMaintenance::NeedsUpgrade(probe);
        probe.Close();
        if (old) {
            const QString error = CompanyMaintenance::Upgrade(copyPath, {}, &code);
            if (!error.isEmpty())
                throw DbError(code, error);
        }
    }
    guard.Copy = CompanyFiles::OpenCompanyDatabase(copyPath);
    const Database& copy = guard.Copy;

    {
        Transaction tx(copy, Transaction::Kind::Immediate);
        // Nothing else works in the copy: a flag copied "YES" would only keep its own reports out.
        ClearFlags(copy);
        // Every figure is read before the year's documents go.
        YearEndStep(QStringLiteral("read accounts"));
        const AccountBalances accounts = GetAccOpeningBalances(copy);
        YearEndStep(QStringLiteral("read items"));
        const ItemQuantities items = GetItemOpeningBalances(copy);
        YearEndStep(QStringLiteral("read advances"));
        const AdvanceBalances advances = GetUparOpeningBalances(copy, companyTo);
        YearEndStep(QStringLiteral("read bills"));
        std::vector<std::pair<QString, std::vector<OpeningBillsFromOutstanding::Row>>> bills;
        {
            using OutStandingFill::Book;
            TempTableClaim claim(copy, OutStandingFill::InUseColumn);
            if (!claim.Claim())
                throw DbError(SQLITE_BUSY, QStringLiteral("Report In Use. Please Retry..."));
            const OutStandingFill::Limits limits { companyTo, companyTo, companyTo.addDays(8000), Money() };
            // General purchase bills stay behind: calling the openings from last year brings them.
            for (const auto& [book, type] :
                { std::pair { Book::Sales, "OpSales" }, std::pair { Book::Purchase, "OpPurchase" } }) {
                OutStandingFill::Fill(copy, book, limits, QString(), QDate());
                bills.emplace_back(QString::fromLatin1(type), OpeningBillsFromOutstanding::Read(copy));
            }
            claim.Release();
        }
        YearEndStep(QStringLiteral("read lots"));
        const std::vector<PendingLot> lots = GetLotOpeningBalances(copy, companyTo);
        Tell(progress, 30);
        KeepFactsOfEmptiedDocuments(copy);
        EmptyYear(copy);
        Tell(progress, 40);
        YearEndStep(QStringLiteral("write bills"));
        for (const auto& [type, rows] : bills)
            OpeningBillsFromOutstanding::Write(copy, type, rows);
        Tell(progress, 50);
        YearEndStep(QStringLiteral("write accounts"));
        SetAccOpeningBalances(copy, accounts);
        Tell(progress, 55);
        YearEndStep(QStringLiteral("write items"));
        SetItemOpeningBalances(copy, items);
        Tell(progress, 60);
        YearEndStep(QStringLiteral("write advances"));
        SetUparOpeningBalances(copy, advances);
        Tell(progress, 70);
        YearEndStep(QStringLiteral("write lots"));
        SetLotOpeningBalances(copy, lots);
        YearEndStep(QStringLiteral("flags"));
        ClearFlags(copy);
        // The new company's name, year and passwords, as its row of the list gives them.
        if (const auto open = rows.ShownCompany(openFolder)) {
            CompanyIdentity identity = CompanyListRows::IdentityOf(*open);
            identity.From = CompanyListRows::NextYear(open->From);
            identity.To = CompanyListRows::NextYear(open->To);
            CompanyIdentity::Write(copy, identity);
        }
        YearEndStep(QStringLiteral("commit"));
        tx.Commit();
    }
    // The journal a commit keeps between transactions goes with the copy's last connection: the
    // new company starts with none. One that stays is harmless, so the year end goes on.
    try {
        guard.Copy.ExecScript(QStringLiteral("PRAGMA journal_mode=DELETE;"));
    } catch (const DbError& e) {
        Log::Write(QStringLiteral("The year end's copy keeps its journal: ") + e.Message());
    }
    guard.Copy.Close();

    Tell(progress, 90);
    const QString target = Paths::CompanyFolder(name);
    YearEndStep(QStringLiteral("rename"));
    if (CompanyListRows::FolderOnDisk(name) || !QDir().rename(work, target))
        throw DbError(0, CompanyListRows::FolderTaken);
    guard.Rows = nullptr;
    // From here the company is whole: a kill before its row is shown leaves it to the next
    // refresh of the list, which shows a row whose folder is there.
    try {
        YearEndStep(QStringLiteral("show"));
        // Never a company without its row: a row taken away meanwhile takes the folder with it.
        if (rows.ShowClaimedRow(name) != 1)
            throw DbError(0, LostRace);
    } catch (...) {
        // Failed, not killed: the folder goes back to be removed with the work folder.
        if (QDir().rename(target, work))
            rows.DropClaimedRow(name);
        throw;
    }
    guard.Release();
    hold.Commit();
    Tell(progress, 100);
}

} // namespace YearEnd
