/*
 * Recovers the company list when its file is missing or damaged, and lists company folders again
 * that the list no longer knows. OfferLastGoodCopy works on the list's files and takes no
 * connection, while the other two functions need an open list. Both of those read a folder into a
 * FolderCompany, show the user what Doubts and HowToSetTheAdministratorPassword say about it, and
 * write it with ListAgain only after a yes. The administrator password is read once per offer and
 * passed to the advice and to the writing alike, so the user is told what will really be listed.
 */
#include "app/CompanyListRecovery.h"

#include "app/CompanyList.h"
#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/CompanyRights.h"
#include "db/DatabaseFaults.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Formats.h"
#include "platform/Paths.h"

#include <QFileInfo>

namespace CompanyListRecovery {
namespace {

const QString NotListed = QStringLiteral("The Company Was Not Listed");

QString SavedOn(const QDateTime& when)
{
    return Formats::FormatShortDate(when.date()) + u' ' + when.time().toString(QStringLiteral("HH:mm"));
}

// Describes the row that would be listed. What a disbelieved file claims is held apart in RowName,
// RowFrom and RowTo, and is quoted only by Doubts.
QString Describe(const CompanyListRows::FolderCompany& c)
{
    return QStringLiteral("%1 (%2 to %3)")
        .arg(c.Row.value(QStringLiteral("CompanyName")).ToText(),
            Formats::FormatShortDate(c.Row.value(QStringLiteral("FromDate")).ToDate()),
            Formats::FormatShortDate(c.Row.value(QStringLiteral("ToDate")).ToDate()));
}

// What the user is told of a folder before it is listed again: what its kept row says that its
// database does not bear out, and what opens the company once it is listed.
QString Doubts(
    const CompanyListRows& rows, const CompanyListRows::FolderCompany& c, const QString& listAdministrator)
{
    // Holds at most two lines: one about the kept file, one about passwords. When neither applies
    // the answer is "", which the callers test before adding a line break.
    QStringList lines;
    if (c.RowNotBelieved)
        lines << QStringLiteral("Its file %1 says %2 (%3 to %4), which its database does not bear out: the "
                                "file is not believed, and the company is listed as its database says.")
                     .arg(QFileInfo(CompanyListRows::FolderRowPath(c.Folder)).fileName(), c.RowName,
                         Formats::FormatShortDate(c.RowFrom), Formats::FormatShortDate(c.RowTo));
    // Asks for the passwords exactly as ListAgain's caller will have them listed. A null value
    // means a password that is not known, so that level is closed; it does not mean a level that
    // is free to enter.
    const CompanyIdentity::Passwords listed = rows.PasswordsToList(c, listAdministrator);
    // One unknown password of the company's own is enough. With Read known but Write and
    // Administrator null, the second message below applies, because the last branch is reached
    // only when both own passwords are known.
    const bool ownUnknown = listed.Read.IsNull() || listed.Write.IsNull();
    if (ownUnknown && !listed.Administrator.IsNull())
        lines << QStringLiteral("Only the company list's Administrator password opens it until its own "
                                "passwords are set in Company Setting.");
    else if (ownUnknown)
        lines << QStringLiteral("Its database does not say which passwords open it: no password opens it "
                                "until the company list has an Administrator password.");
    else if (listed.Administrator.IsNull())
        lines << QStringLiteral(
            "Its own passwords open it as before; its Administrator level has no password "
            "until one is set in Company Setting with the highest password it keeps.");
    return lines.join(u'\n');
}

// How the user gives the list its first administrator password, told when a company listed again
// has a level that no password opens until one is set.
QString HowToSetTheAdministratorPassword(const CompanyListRows& rows,
    const std::vector<CompanyListRows::FolderCompany>& companies, const QString& listAdministrator)
{
    // A list that already has an administrator password needs no advice on setting the first one.
    if (!listAdministrator.isEmpty())
        return {};
    for (const auto& c : companies) {
        const CompanyIdentity::Passwords listed = rows.PasswordsToList(c, listAdministrator);
        // Builds the password columns as the listed row would have them, so that CompanyRights can
        // judge a company that is not in the list yet.
        FieldValues row;
        row.insert(CompanyRights::Column(CompanyRights::Level::Read), listed.Read);
        row.insert(CompanyRights::Column(CompanyRights::Level::Write), listed.Write);
        row.insert(CompanyRights::Column(CompanyRights::Level::Administrator), listed.Administrator);
        // A null password settles the matter by itself; UnopenedLevels is asked only when all
        // three are known.
        const bool closed = listed.Read.IsNull() || listed.Write.IsNull() || listed.Administrator.IsNull();
        // The first company with such a level ends the search, since the advice is the same for
        // all and is to appear once.
        if (closed || !CompanyRights::UnopenedLevels(row).isEmpty())
            return QStringLiteral(
                "The company list has no Administrator password yet. To set it, open a company with the "
                "highest password it keeps (one that keeps none opens without a password, or make a new "
                "one with New), and set the Administrator password in Company Setting on the Analysis "
                "menu. It is set for that company, for every company that password opens at its highest "
                "level, and for every company that keeps none of its own, such as those listed here "
                "closed; the passwords of any other company stay its own.");
    }
    return {};
}

// Both callers first make sure that nothing stands at the list's path, either because the file is
// missing or because it was set aside. A failure is told here and not passed on.
void PutBack()
{
    const QString error = CompanyFiles::PutBackLastGoodList();
    if (!error.isEmpty())
        MsgBox(error, MsgButtons::Ok, MsgIcon::Critical, Title);
}

} // namespace

void OfferLastGoodCopy()
{
    QString reason;
    const CompanyFiles::ListState state = CompanyFiles::CheckCompanyList(&reason);
    if (state == CompanyFiles::ListState::Sound)
        return;
    // An invalid time means that no good copy was kept. It decides below between putting a copy
    // back, starting empty and staying silent.
    const QDateTime saved = CompanyFiles::LastGoodListCopyTime();
    const QString list = Paths::CompanyListDatabase();
    if (state == CompanyFiles::ListState::Missing) {
        if (!saved.isValid())
            return; // a first start
        if (!Confirm(
                QStringLiteral("The company list %1 is missing or empty.\nPut back its last good copy, saved "
                               "on %2?")
                    .arg(list, SavedOn(saved)),
                Title))
            return;
        // An empty file in its place goes aside; nothing is lost.
        if (QFileInfo::exists(list) && CompanyFiles::SetAsideCompanyList(Clock::Now()).isEmpty()) {
            // An empty answer from setting aside means the file is still there, so the copy is not
            // put back over it.
            MsgBox(QStringLiteral("The file %1 cannot be moved aside.").arg(list), MsgButtons::Ok,
                MsgIcon::Critical, Title);
            return;
        }
        PutBack();
        return;
    }
    // The question depends on whether there is a copy to put back, but a yes leads to the same
    // first step: the damaged file is moved aside.
    const QString question = saved.isValid()
        ? QStringLiteral(
            "The company list %1 is damaged (%2).\nPut back its last good copy, saved on %3? The "
            "damaged list is kept beside it.")
              .arg(list, reason, SavedOn(saved))
        : QStringLiteral(
            "The company list %1 is damaged (%2), and no good copy of it was kept.\nStart with an "
            "empty company list? The damaged list is kept beside it, and the company folders can "
            "be listed again.")
              .arg(list, reason);
    if (!Confirm(question, Title))
        return;
    // Must come before PutBack. If the move fails, the damaged list stays where it is and the
    // user's only trace of it is not replaced.
    if (CompanyFiles::SetAsideCompanyList(Clock::Now()).isEmpty()) {
        MsgBox(QStringLiteral("The damaged company list %1 cannot be moved aside.").arg(list), MsgButtons::Ok,
            MsgIcon::Critical, Title);
        return;
    }
    // Without a copy nothing is put in place, and the list's path stays vacant for an empty list.
    if (saved.isValid())
        PutBack();
}

void OfferUnlistedFolders(const Database& list)
{
    // Counts hidden rows too, so a list holding only companies whose folders are missing is not
    // empty and brings no offer.
    if (list.Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster")).ToInt() > 0)
        return;
    const CompanyListRows rows(list);
    const QStringList folders = rows.UnlistedFolders();
    if (folders.isEmpty())
        return;
    // The year handed to ReadFolder along with each folder. In February of year Y it runs from 1
    // April of Y-1 to 31 March of Y.
    const QDate from = CompanyList::ProposedFromDate(Clock::Today());
    // Read once: a company listed a moment ago never hands its own password to the next.
    const QString administrator = rows.AdministratorToList();
    std::vector<CompanyListRows::FolderCompany> companies;
    QStringList lines, failed;
    for (const QString& folder : folders) {
        // Each folder is read in its own try, so one that holds no readable company does not keep
        // the others from being offered.
        try {
            companies.push_back(CompanyListRows::ReadFolder(folder, from, CompanyList::ToDateFor(from)));
            const QString doubts = Doubts(rows, companies.back(), administrator);
            lines << folder + QStringLiteral(": ") + Describe(companies.back())
                    + (doubts.isEmpty() ? QString() : u'\n' + doubts);
        } catch (const DbError& e) {
            failed << folder + QStringLiteral(": ") + DatabaseFaults::Why(e, NotListed, folder);
        }
    }
    if (companies.empty())
        return;
    const QString how = HowToSetTheAdministratorPassword(rows, companies, administrator);
    // Both texts go in through a single arg call, so a company name that happens to contain "%2"
    // is shown as it is and not replaced.
    if (!Confirm(
            QStringLiteral("The program folder holds companies that are not in the company list:\n\n%1\n\n"
                           "%2List them again?")
                .arg(lines.join(u'\n'), how.isEmpty() ? QString() : how + QStringLiteral("\n\n")),
            Title))
        return;
    // From here it collects only companies the user agreed to list; folders that could not be read
    // were never part of the question.
    failed.clear();
    for (const auto& c : companies) {
        // Each company is written on its own, so those already listed stay listed when a later one
        // fails.
        try {
            rows.ListAgain(c, administrator);
        } catch (const DbError& e) {
            failed << c.Folder + QStringLiteral(": ") + DatabaseFaults::Why(e, NotListed, c.Folder);
        }
    }
    if (!failed.isEmpty())
        MsgBox(QStringLiteral("These companies were not listed:\n\n") + failed.join(QStringLiteral("\n\n")),
            MsgButtons::Ok, MsgIcon::Warning, Title);
}

// Answers true only when the company was written to the list. A folder that is not unlisted, one
// without a company's database, a no from the user and a failed write all give false, and only the
// failed write is told here.
bool OfferToListAgain(const Database& list, const QString& folder, const QDate& from, const QDate& to)
{
    const CompanyListRows rows(list);
    // The folder's name as it stands on the disk.
    QString found;
    // Typing "acme" finds the folder "Acme". The name from the disk is used from here on, so the
    // row matches the real folder.
    for (const QString& f : rows.UnlistedFolders())
        if (f.compare(folder.trimmed(), Qt::CaseInsensitive) == 0)
            found = f;
    if (found.isEmpty())
        return false;
    CompanyListRows::FolderCompany company;
    try {
        // The dates come from the caller here, where OfferUnlistedFolders works out the current
        // year itself.
        company = CompanyListRows::ReadFolder(found, from, to);
    } catch (const DbError&) {
        return false; // no company's database: refused as any folder that is there
    }
    const QString administrator = rows.AdministratorToList();
    const QString doubts = Doubts(rows, company, administrator);
    const QString how = HowToSetTheAdministratorPassword(rows, { company }, administrator);
    // The doubts and the advice each bring their own line break, so an absent one leaves no blank
    // line in the question.
    if (!Confirm(
            QStringLiteral("The folder %1 holds the company %2, which is not in the company list.\n%3%4List "
                           "it again?")
                .arg(found, Describe(company), doubts.isEmpty() ? QString() : doubts + u'\n',
                    how.isEmpty() ? QString() : how + u'\n'),
            QStringLiteral("Company Master")))
        return false;
    try {
        rows.ListAgain(company, administrator);
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, NotListed, QStringLiteral("Company Master"), found);
        return false;
    }
    return true;
}

} // namespace CompanyListRecovery
