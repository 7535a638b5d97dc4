#include "app/CompanyOpening.h"

#include "db/CompanyFiles.h"
#include "db/CompanyIdentity.h"
#include "db/CompanyListRows.h"
#include "db/PresenceMarker.h"
#include "db/ProgramState.h"
#include "platform/DataSourceRegistry.h"
#include "platform/Formats.h"
#include "platform/Log.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <cerrno>
#include <sqlite3.h>

#include <array>

namespace CompanyOpening {

namespace {

const char* const LevelColumns[] = { "PasswordRead", "PasswordWrite", "PasswordAdministrator" };
const char* const LevelNames[] = { "Read", "Write", "Administrator" };
const char* const LevelCaptions[] = { "Read Only", "Read/Write", "Administrator" };

// Which levels keep a password: an empty text is open, a NULL column counts as kept (it matches
// nothing).
std::array<bool, 3> Protected(const FieldValues& row)
{
    std::array<bool, 3> kept {};
    for (size_t i = 0; i < 3; ++i) {
        const Value stored = row.value(QString::fromLatin1(LevelColumns[i]));
        kept[i] = stored.IsNull() || !stored.ToText().isEmpty();
    }
    return kept;
}

// The levels below the first kept one are open to anyone; -1 when Read keeps a password.
int HighestOpen(const std::array<bool, 3>& kept)
{
    int open = -1;
    while (open < 2 && !kept[size_t(open + 1)])
        ++open;
    return open;
}

int HighestKept(const std::array<bool, 3>& kept)
{
    for (int i = 2; i >= 0; --i)
        if (kept[size_t(i)])
            return i;
    return -1;
}

QString Caption(int level)
{
    return QString::fromLatin1(LevelCaptions[level]);
}

} // namespace

QString AccessRightFor(const QString& typed, const FieldValues& row)
{
    const std::array<bool, 3> kept = Protected(row);
    if (typed.trimmed().isEmpty()) {
        // An empty entry never opens a level above one that keeps a password.
        const int open = HighestOpen(kept);
        return open < 0 ? QString() : QString::fromLatin1(LevelNames[open]);
    }
    int matched = -1;
    for (int i = 0; i < 3; ++i) {
        const Value stored = row.value(QString::fromLatin1(LevelColumns[i]));
        if (kept[size_t(i)] && !stored.IsNull() && PasswordHash::Verify(typed, stored.ToText()))
            matched = i;
    }
    return matched < 0 ? QString() : QString::fromLatin1(LevelNames[matched]);
}

int AccessRank(const QString& accessRight)
{
    for (int i = 0; i < 3; ++i)
        if (accessRight == QString::fromLatin1(LevelNames[i]))
            return i;
    return -1;
}

QStringList UnopenedLevels(const FieldValues& row)
{
    // The levels below the first that keeps a password are open to anyone; those between kept
    // ones are given by the higher password.
    const int highest = HighestKept(Protected(row));
    QStringList shut;
    for (int i = highest + 1; highest >= 0 && i < 3; ++i)
        shut << Caption(i);
    return shut;
}

QString OpenLevelsText(const FieldValues& row)
{
    const std::array<bool, 3> kept = Protected(row);
    const int open = HighestOpen(kept);
    const int highest = HighestKept(kept);
    QStringList lines;
    if (highest < 0)
        return QStringLiteral("No level has a password: anyone opens the company as Administrator.");
    if (open < 0)
        lines << QStringLiteral("The company does not open without a password.");
    else
        lines << QStringLiteral("Without a password the company opens at %1.").arg(Caption(open));
    // A level above the first password that has none of its own: a higher level's password
    // covers it, or nothing opens it until its own is set.
    QStringList covered;
    for (int i = open + 1; i < highest; ++i)
        if (!kept[size_t(i)])
            covered << Caption(i);
    const QStringList shut = UnopenedLevels(row);
    if (!covered.isEmpty())
        lines << QStringLiteral("%1 has no password of its own: the %2 password gives it.")
                     .arg(covered.join(QStringLiteral(" and ")), Caption(highest));
    if (shut.size() == 1)
        lines
            << QStringLiteral("%1 has no password: no password opens it until its own is set.").arg(shut[0]);
    else if (shut.size() > 1)
        lines << QStringLiteral("%1 have no password: no password opens them until theirs are set.")
                     .arg(shut.join(QStringLiteral(" and ")));
    return lines.join(u'\n');
}

void FillContext(const FieldValues& shown, const FieldValues& folderRow, const QString& accessRight)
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
    c.AccessRight = accessRight;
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
    c.CurrentCompanyPhone = text(folderRow, "Phone");
    c.CurrentBusinessType = letterhead("BusinessType");
    c.CompanyTerms = letterhead("Terms");
    c.CompanyFolderName = text(folderRow, "FolderName");
    c.CompanyGSTNo = text(shown, "GSTNo");
    c.CompanyGSTDated = date(shown, "GSTDated");
    c.CompanyCSTNo = text(shown, "CSTNo");
    c.CompanyCSTDated = date(shown, "CSTDated");
    c.CompanySaleQtyUnit = text(shown, "SaleQtyUnit");
    c.CompanySaleRateUnit = text(shown, "SaleRateUnit");
    c.CompanySalePiecesUnit = text(shown, "SalePiecesUnit");
    c.CompanyRateFrom = text(shown, "RateFrom");
    c.CompanyItemWiseSaleDiscount = text(shown, "ItemWiseSaleDiscount");
    c.CompanySaleExcSTDisOnPer = text(shown, "SaleExcSTDisOnPer");
    c.CompanyTDSNo = text(shown, "TDSNo");
    c.CompanyPANNo = text(shown, "PANNo");
    State().CompanyName = text(folderRow, "CompanyName");
}

Opened OpenCompany(const QString& folder, int checkMs)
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
    const std::optional<bool> intact = db.QuickCheck(checkMs, &fault);
    if (intact == false) {
        s.Company.AccessRight = QStringLiteral("Read");
        return { Integrity::Damaged, fault };
    }

    // Rows every opening sets, whatever the access.
    UnguardedWrites opening(db);
    Transaction tx(db, Transaction::Kind::Immediate);
    // Every report flag back to "NO": the report tables are private to each connection, so a
    // flag left "YES" by a program that stopped mid-report must not lock the report for good.
    QStringList sets;
    for (const QString& column : db.TableColumns(QStringLiteral("tbl_TempTablesInUse")))
        sets << u'"' + column + QStringLiteral("\" = 'NO'");
    if (!sets.isEmpty())
        db.ExecScript(QStringLiteral("UPDATE tbl_TempTablesInUse SET ") + sets.join(u','));
    if (db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyTerms")).ToInt() == 0)
        db.Execute(QStringLiteral("INSERT INTO tbl_CompanyTerms (CompanyFolder, Terms) VALUES (?, ?)"),
            s.Company.CompanyFolderName, s.Company.CompanyTerms);
    else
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
    if (db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_InvoiceTaxInformationMaster")).ToInt() == 0)
        db.Execute(
            QStringLiteral("INSERT INTO tbl_InvoiceTaxInformationMaster (SubCompanyName) VALUES ('')"));
    tx.Commit();
    return { intact ? Integrity::Intact : Integrity::Unchecked, QString() };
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

QString YearText()
{
    const CompanyContext& c = State().Company;
    return QStringLiteral("From  ") + Formats::FormatShortDate(c.CompanyFromDate) + QStringLiteral(" To ")
        + Formats::FormatShortDate(c.CompanyToDate);
}

} // namespace CompanyOpening
