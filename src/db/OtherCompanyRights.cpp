/*
 * Decides whether one action may read or write a company of the list, and gives out its database
 * only after that. Refusal is the centre: it tests the passwords in the list against the level the
 * work needs, asks through the callback when they do not open it, and keeps the verdict in
 * judged_. OpenToWrite and PathToRead turn a refusal into CompanyRefused and then go through
 * ReadyDatabase, which turns away a newer structure and upgrades an older one. A caller about to
 * hold a transaction runs AskFirst before it, as later calls then find their verdicts already
 * made.
 */
#include "db/OtherCompanyRights.h"

#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/CompanyMaintenance.h"
#include "db/CompanyRights.h"
#include "db/Migrations.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QFileInfo>

#include <utility>

const QString OtherCompanyRights::AskTitle = QStringLiteral("Enter Password");

QString OtherCompanyRights::Prompt(const QString& companyName, Work work)
{
    if (work == Work::Read)
        return QStringLiteral("Password Of %1 :").arg(companyName.trimmed());
    return QStringLiteral("Read/Write Password Of %1 :").arg(companyName.trimmed());
}

// Told both when the user leaves the box and when there is no callback to ask with.
QString OtherCompanyRights::PassedOver(const QString& companyName, Work work)
{
    if (work == Work::Read)
        return QStringLiteral("%1 Is Not Read Without Its Password...").arg(companyName.trimmed());
    return QStringLiteral("%1 Is Not Changed Without Its Read/Write Password...").arg(companyName.trimmed());
}

QString OtherCompanyRights::NotTallied(const QString& companyName, Work work)
{
    if (work == Work::Read)
        return QStringLiteral("Password Does Not Tally...\n%1 is read only with one of its passwords or the "
                              "company list's Administrator password.")
            .arg(companyName.trimmed());
    return QStringLiteral("Password Does Not Tally...\n%1 is changed only with its Read/Write or "
                          "Administrator password.")
        .arg(companyName.trimmed());
}

// The folder is trimmed here because Refusal compares it with a trimmed key. With an empty one no
// company counts as the open one, and each is judged.
OtherCompanyRights::OtherCompanyRights(Database list, QString openFolder, Ask ask, Work work)
    : list_(std::move(list))
    , open_(openFolder.trimmed())
    , ask_(std::move(ask))
    , work_(work)
{
}

OtherCompanyRights::Ask OtherCompanyRights::ByPasswordBox(Work work)
{
    // The work is captured by value, since the callback is called long after this function has
    // returned.
    return [work](const QString& name) { return Dialogs().Password(Prompt(name, work), AskTitle); };
}

void OtherCompanyRights::AskFirst(const QStringList& folders)
{
    for (const QString& folder : folders) {
        // Caught for each folder, so that one failure does not keep the rest from being asked
        // about.
        try {
            Refusal(folder);
        } catch (const DbError&) {
            // Judged again by the fill, which names the company it leaves out.
        }
    }
    // With no callback left, Refusal answers PassedOver for a company that needs a password and
    // has no verdict yet.
    ask_ = {};
}

QString OtherCompanyRights::Refusal(const QString& folder)
{
    // " abc " and "ABC" give the same key, so a folder spelled two ways is asked about once.
    const QString key = folder.trimmed().toUpper();
    if (!open_.isEmpty() && key == open_.toUpper())
        return {};
    // Refusals are kept as well as consents: after a mistyped password the same object does not
    // ask again.
    if (const auto it = judged_.find(key); it != judged_.end())
        return it->second;
    // Read afresh: another workstation may have changed the passwords.
    const CompanyRights::ListPasswords passwords = CompanyRights::ReadListPasswords(list_);
    const auto company = CompanyListRows(list_).ShownCompany(folder);
    QString refusal;
    if (!company) {
        refusal = QStringLiteral("%1 Is Not In The Company List...").arg(folder.trimmed());
    } else if (const CompanyRights::Level level
               = work_ == Work::Read ? CompanyRights::Level::Read : CompanyRights::Level::Write;
               !CompanyRights::HoldsLevel(level, QString(), company->Columns, passwords)) {
        // The box is up while nothing of any company is open.
        const std::optional<QString> typed = ask_ ? ask_(company->Name) : std::nullopt;
        if (!typed)
            refusal = PassedOver(company->Name, work_);
        else if (!CompanyRights::HoldsLevel(level, *typed, company->Columns, passwords))
            refusal = NotTallied(company->Name, work_);
    }
    // Not reached when reading the list throws, so such a company has no verdict and the next call
    // judges it anew.
    judged_.emplace(key, refusal);
    return refusal;
}

Database OtherCompanyRights::OpenToWrite(const QString& folder)
{
    // Asked before anything of the company is touched, its structure update included.
    if (const QString refusal = Refusal(folder); !refusal.isEmpty())
        throw CompanyRefused(refusal);
    return CompanyFiles::OpenCompanyDatabase(ReadyDatabase(folder));
}

namespace {

// The database of a company folder of the program folder, whatever the list holds; throws
// CompanyRefused when there is none.
QString CompanyDatabasePath(const QString& folder)
{
    const QString name = folder.trimmed();
    const QString companyFolder = Paths::CompanyFolder(name);
    if (!Paths::IsValidFolderName(name) || !Paths::IsInside(Paths::ProgramFolder(), companyFolder))
        throw CompanyRefused(QStringLiteral("Its folder name is not valid."));
    const QString path = companyFolder + QStringLiteral("/DATA.Zorb");
    if (!QFileInfo::exists(path))
        throw CompanyRefused(QStringLiteral("Its database cannot be found."));
    return path;
}

} // namespace

QString OtherCompanyRights::PathToRead(const QString& folder)
{
    // Called for its throw alone: a bad folder name or an absent database is refused before the
    // user is asked for a password.
    CompanyDatabasePath(folder);
    // Asked before anything of the company is touched, its structure update included.
    if (const QString refusal = Refusal(folder); !refusal.isEmpty())
        throw CompanyRefused(refusal);
    return ReadyDatabase(folder);
}

QString OtherCompanyRights::ReadyDatabase(const QString& folder)
{
    const QString path = CompanyDatabasePath(folder);
    // The folder is the path without its file name: ".../ABC/DATA.Zorb" gives ".../ABC".
    const QString companyFolder = QFileInfo(path).path();
    bool older = false;
    {
        // The inner block ends this read-only connection before the upgrade below starts on the
        // same file.
        Database db = Database::Open(path, Database::Mode::ReadOnly);
        if (Migrations::IsNewerThanProgram(db, Migrations::Target::Company)) {
            const QString needed = Migrations::MadeByProgram(db);
            throw CompanyRefused(needed.isEmpty()
                    ? QStringLiteral("It was made by a newer version of the program.")
                    : QStringLiteral("It was made by a newer version of the program: it needs TakaBooks %1.")
                          .arg(needed));
        }
        older = CompanyMaintenance::NeedsUpgrade(db);
    }
    if (older) {
        const QString others = CompanyMaintenance::OthersHaveItOpen(companyFolder);
        if (!others.isEmpty())
            throw CompanyRefused(QStringLiteral("It needs the structure update first. ") + others);
        // A failed upgrade comes back as text, and becomes the exception the callers expect.
        const QString error = CompanyMaintenance::UpgradeCompany(companyFolder);
        if (!error.isEmpty())
            throw CompanyRefused(QStringLiteral("Its structure update failed: ") + error);
    }
    return path;
}
