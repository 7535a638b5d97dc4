#include "app/CompanyOpening.h"

#include "db/CompanyFiles.h"
#include "db/CompanyIdentity.h"
#include "db/CompanyListRows.h"
#include "db/CompanyRights.h"
#include "db/OneRowTables.h"
#include "db/PresenceMarker.h"
#include "db/ProgramState.h"
#include "platform/DataSourceRegistry.h"
#include "platform/FileCheck.h"
#include "platform/Formats.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/WorkProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cerrno>
#include <sqlite3.h>

namespace CompanyOpening {

void FillContext(const FieldValues& shown, const FieldValues& folderRow, CompanyRights::Level access)
{
    CompanyContext& c = State().Company;
    const QString challanSetting = c.ChallanBillNoSame; // read from config.ini, not from the company
    c = CompanyContext {};
    c.ChallanBillNoSame = challanSetting;
    auto text = [](const FieldValues& row, const char* column) {
        return row.value(QString::fromLatin1(column)).ToText();
    };
    auto date = [](const FieldValues& row, const char* column) {
        return row.value(QString::fromLatin1(column)).ToDate();
    };
    c.AccessRight = access;
    c.CurrentCompanyType = text(shown, "CompanyType");
    c.CurrentProfileType = text(shown, "ProfileType");
    c.CompanyFromDate = date(shown, "FromDate");
    c.CompanyToDate = date(shown, "ToDate");
    // Letterhead lines never set print nothing, not their placeholders.
    auto letterhead = [&](const char* column) {
        return CompanyListRows::LetterheadText(QString::fromLatin1(column), text(folderRow, column));
    };
    c.CurrentCompanyAdd1 = letterhead("Add1");
    c.CurrentCompanyAdd2 = letterhead("Add2");
    c.CurrentCompanyCity = letterhead("City");
    c.CurrentCompanyPhone = letterhead("Phone");
    c.CurrentBusinessType = letterhead("BusinessType");
    c.CompanyTerms = letterhead("Terms");
    c.CompanyFolderName = text(folderRow, "FolderName");
    // A number nobody typed ("0") prints no line.
    auto number = [&](const char* column) {
        return CompanyListRows::LetterheadText(QString::fromLatin1(column), text(shown, column));
    };
    c.CompanyGSTNo = number("GSTNo");
    c.CompanyGSTDated = date(shown, "GSTDated");
    c.CompanyCSTNo = number("CSTNo");
    c.CompanyCSTDated = date(shown, "CSTDated");
    c.CompanySaleQtyUnit = text(shown, "SaleQtyUnit");
    c.CompanySaleRateUnit = text(shown, "SaleRateUnit");
    c.CompanySalePiecesUnit = text(shown, "SalePiecesUnit");
    c.CompanyRateFrom = text(shown, "RateFrom");
    c.CompanyItemWiseSaleDiscount = text(shown, "ItemWiseSaleDiscount");
    c.CompanySaleExcSTDisOnPer = text(shown, "SaleExcSTDisOnPer");
    c.CompanyTDSNo = number("TDSNo");
    c.CompanyPANNo = number("PANNo");
    State().CompanyName = text(folderRow, "CompanyName");
}

namespace {

// Waits up to `ms` for the check's end, the window's loop turning meanwhile (it paints, its timers
// run) rather than standing: keys and clicks wait for the window that shows next, as they would
// behind a window that stood. True once the check has ended.
bool EndedWithin(FileCheck& check, int ms)
{
    // 0 shows the progress at once, even over a check already ended.
    if (ms <= 0)
        return false;
    if (check.WaitFor(0))
        return true;
    if (!QCoreApplication::instance())
        return check.WaitFor(ms);
    QEventLoop loop;
    QTimer look;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (check.Ended() || waited.elapsed() >= ms)
            loop.quit();
    });
    look.start(5);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return check.Ended();
}

} // namespace

std::optional<bool> CheckFile(const QString& path, int shownAfterMs, QString* fault)
{
    FileCheck check(path);
    if (!EndedWithin(check, shownAfterMs)) {
        WorkProgress::Work work;
        work.What = QStringLiteral("Open Company");
        work.Caption = QStringLiteral("Checking The Company Database");
        work.StoppedByEscOnly = true;
        const std::unique_ptr<WorkProgress::Run> progress = WorkProgress::Start(work);
        do {
            // A lock held at another workstation: the busy box stands over the wait, as over every
            // wait for a lock, and goes once it goes; its Cancel stops the check as Esc does.
            const auto goesOn = [&check] { return !check.WaitingForALock(); };
            if (!goesOn() && !Database::WaitUnderTheBusyBox(goesOn, Database::BusyTimeoutMs)) {
                check.Stop();
                return std::nullopt;
            }
            if (!progress->Advance(check.Percent(), 100)) {
                check.Stop();
                return std::nullopt;
            }
        } while (!check.WaitFor(40));
        progress->Advance(100, 100);
    }
    return check.Result(fault);
}

Opened OpenCompany(const QString& folder, int shownAfterMs)
{
    ProgramState& s = State();
    const QString name = folder.trimmed();
    s.DatabasePath = Paths::CompanyDatabase(name);
    s.CompanyDsnName = name;
    s.DatabasePassword = Settings::DatabasePassword();
    s.DsnFolderName = name;
    DataSourceRegistry::CreateOdbcDsn(name);
    s.DsnFolderName.clear();
    s.ReportConnectString = DataSourceRegistry::BuildConnectString(name, s.DatabasePath, s.DatabasePassword);
    s.CompanyConnectString = s.ReportConnectString;
    s.CompanyConnection.Close();
    s.CompanyConnection = CompanyFiles::OpenCompanyDatabase(s.DatabasePath);
    // Without its marker the company could be compacted or updated under this program.
    if (int error = 0; !PresenceMarker::Create(Paths::CompanyFolder(name), &error)) {
        // A link in the way is told where it stands.
        const QString markers = Paths::CompanyFolder(name) + QStringLiteral("/inuse");
        throw DbError(error == ELOOP ? SQLITE_CANTOPEN : SQLITE_READONLY,
            QStringLiteral("The company folder %1 cannot be written.").arg(Paths::CompanyFolder(name)),
            error == ELOOP ? markers : s.DatabasePath, QString(), error);
    }

    const Database& db = s.CompanyConnection;
    // Damaged pages are found now, not by one window after another: the company then opens
    // for reading what still reads, and nothing more is written into it.
    QString fault;
    const std::optional<bool> intact = CheckFile(s.DatabasePath, shownAfterMs, &fault);
    if (!intact) {
        // Left as it was found: no marker, and no connection that could write on closing.
        PresenceMarker::Remove(Paths::CompanyFolder(name));
        s.CompanyConnection.Close();
        s.CompanyConnection = Database();
        return { Integrity::Stopped, QString() };
    }
    if (!*intact) {
        s.Company.AccessRight = CompanyRights::Level::Read;
        return { Integrity::Damaged, fault };
    }

    // Rows every opening sets, whatever the access.
    UnguardedWrites opening(db);
    Transaction tx(db, Transaction::Kind::Immediate);
    // The rows the program rewrites in place, put back where a damaged or hand-mended file lost one.
    OneRowTables::PutBack(db);
    // Every report flag back to "NO": the report tables are private to each connection, so a
    // flag left "YES" by a program that stopped mid-report must not lock the report for good.
    QStringList sets;
    for (const QString& column : db.TableColumns(QStringLiteral("tbl_TempTablesInUse")))
        sets << u'"' + column + QStringLiteral("\" = 'NO'");
    if (!sets.isEmpty())
        db.ExecScript(QStringLiteral("UPDATE tbl_TempTablesInUse SET ") + sets.join(u','));
    db.Execute(QStringLiteral("UPDATE tbl_CompanyTerms SET CompanyFolder = ?, Terms = ? WHERE rowid = "
                              "(SELECT min(rowid) FROM tbl_CompanyTerms)"),
        s.Company.CompanyFolderName, s.Company.CompanyTerms);
    // The company's name, year and passwords, which a folder listed again is named and protected
    // by: from its row of the list, as they stand now.
    std::optional<CompanyListRows::Company> row;
    if (s.CompanyListConnection.IsOpen())
        row = CompanyListRows(s.CompanyListConnection).ShownCompany(name);
    if (row && !row->Name.trimmed().isEmpty() && row->From.isValid() && row->To.isValid())
        CompanyIdentity::Write(db, CompanyListRows::IdentityOf(*row));
    else if (!s.CompanyName.trimmed().isEmpty() && s.Company.CompanyFromDate.isValid()
        && s.Company.CompanyToDate.isValid())
        CompanyIdentity::Write(db, { s.CompanyName, s.Company.CompanyFromDate, s.Company.CompanyToDate, {} });
    tx.Commit();
    return { Integrity::Intact, QString() };
}

QString DamagedText(const QString& fault)
{
    const ProgramState& s = State();
    const bool logged = Log::Write(
        QStringLiteral("The company %1 (%2) is damaged: %3").arg(s.CompanyName, s.DatabasePath, fault));
    return QStringLiteral(
               "The Company Database Is Damaged...\nCompany: %1\nIts check found pages that cannot "
               "be read. The company is open for reading only: reports, lists and exports that "
               "do not reach the damaged pages still work; nothing can be saved in it.\nA backup "
               "restores it: unzip the company's last backup into %2 as DATA.Zorb (\"Restoring a "
               "company\" in the README).")
               .arg(s.CompanyName, Paths::CompanyFolder(s.Company.CompanyFolderName))
        + (logged ? QStringLiteral("\nThe details are written in %1.").arg(Log::FilePath()) : QString());
}

QString DamagedNotUpdatedText(const QString& companyName, const QString& folder, const QString& fault)
{
    const QString path = Paths::CompanyDatabase(folder.trimmed());
    const bool logged = Log::Write(QStringLiteral("The company %1 (%2) is damaged and was not updated: %3")
                                       .arg(companyName.trimmed(), path, fault));
    return QStringLiteral(
               "The Company Database Is Damaged...\nCompany: %1\nIts check found pages that cannot be "
               "read. It needs the structure update before it opens, and nothing is written into a "
               "damaged company: it was neither updated nor opened, and stays as it was.\nA backup "
               "restores it: unzip the company's last backup into %2 as DATA.Zorb (\"Restoring a "
               "company\" in the README), then open it again.")
               .arg(companyName.trimmed(), Paths::CompanyFolder(folder.trimmed()))
        + (logged ? QStringLiteral("\nThe details are written in %1.").arg(Log::FilePath()) : QString());
}

void CloseCompany()
{
    ProgramState& s = State();
    if (s.CompanyConnection.IsOpen()) {
        // The planner's statistics of the tables this session used, brought up to date on a
        // sample; a company busy at another workstation or not writable is left as it is.
        try {
            s.CompanyConnection.SetBusyTimeout(0);
            s.CompanyConnection.ExecScript(QStringLiteral("PRAGMA analysis_limit=1000; PRAGMA optimize;"));
        } catch (const DbError&) {
        }
    }
    if (!s.Company.CompanyFolderName.isEmpty())
        PresenceMarker::Remove(Paths::CompanyFolder(s.Company.CompanyFolderName));
    s.CompanyConnection.Close();
    s.CompanyConnection = Database();
}

QString LevelText(const QString& typed, std::optional<CompanyRights::Level> access)
{
    if (!typed.isEmpty() || !access || *access == CompanyRights::Level::Administrator)
        return {};
    return CompanyRights::Caption(*access);
}

QString OpenedReadOnlyText()
{
    return QStringLiteral("No Password Entered: The Company Is Opened With Read Only Access...");
}

QString YearText()
{
    const CompanyContext& c = State().Company;
    return QStringLiteral("From  ") + Formats::FormatShortDate(c.CompanyFromDate) + QStringLiteral(" To ")
        + Formats::FormatShortDate(c.CompanyToDate);
}

} // namespace CompanyOpening
