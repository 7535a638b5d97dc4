/*
 * Runs one piece of work over the companies that share the open company's year and gathers what
 * happened in each. RunAndShow checks the access right, calls the copy and shows its outcome; the
 * copy calls Run with an Origin, which lists the companies and passes them to the other Run. That
 * one opens each database, runs the step in its own transaction and files the company as changed,
 * passed or failed. One company's failure does not stop the rest, and only failures reach the
 * closing box.
 */
#include "masters/CopyMasterToSameYearCompanies.h"

#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"

namespace CopyMasterToSameYearCompanies {
namespace {

// One company's failure, on its line of the outcome.
QString ReasonOf(const DbError& e, const QString& company, const DatabaseFaults::OpenCompany& open)
{
    return DatabaseFaults::Why(e, QStringLiteral("The Copy Was Not Made"), company, open);
}

} // namespace

Origin OriginOf(const ProgramState& state)
{
    // The values are matched to Origin's members by position, so reordering that struct means
    // changing this line. AskRights is not given and keeps its default, the password box.
    return { state.CompanyConnection, state.Company, state.CompanyListConnection, state.CompanyName };
}

std::vector<Company> SameYearCompanies(const Origin& origin, OpenCompany open)
{
    const Database list = origin.List.IsOpen() ? origin.List : CompanyFiles::OpenCompanyList();
    CompanyListRows::Filter filter { .YearFrom = origin.Company.CompanyFromDate };
    // With OpenCompany::Kept no folder is excluded, so the open company is listed as well.
    if (open != OpenCompany::Kept)
        filter.ExceptFolder = origin.Company.CompanyFolderName;
    std::vector<Company> companies;
    for (const CompanyListRows::Company& c :
        CompanyListRows(list).Shown(filter, CompanyListRows::Order::Added))
        companies.push_back({ c.Folder, c.Name });
    return companies;
}

QString Outcome::Message(const QString& heading) const
{
    // An empty text is how ShowOutcome knows that there is nothing to show.
    if (Failures.empty())
        return {};
    QStringList lines;
    for (const Failure& f : Failures)
        lines << f.Target.CompanyName.trimmed() + QStringLiteral(" (") + f.Target.FolderName.trimmed()
                + QStringLiteral(") : ") + f.Reason;
    return heading + QStringLiteral("\r\n\r\n") + lines.join(QStringLiteral("\r\n"));
}

Outcome Run(const std::vector<Company>& companies, const Step& step, const DatabaseFaults::OpenCompany& open,
    OtherCompanyRights& rights)
{
    Outcome outcome;
    for (const Company& company : companies) {
        try {
            // The connection and the transaction live only for this pass of the loop. When
            // anything below throws, the transaction ends without a commit and the company keeps
            // its old rows.
            Database db = rights.OpenToWrite(company.FolderName);
            // Takes the write lock at the start, so a code the step reads as free cannot be taken
            // by another writer before it is used.
            Transaction tx(db, Transaction::Kind::Immediate);
            const bool changed = step(db);
            // Commits before the company is filed, so one whose commit fails lands among the
            // failures and not under Changed.
            tx.Commit();
            (changed ? outcome.Changed : outcome.Passed).push_back(company);
        } catch (const CompanyRefused& e) {
            // Caught first so that the step's own wording is shown as it is; database errors are
            // put into words by ReasonOf, and other exceptions give their what() text.
            outcome.Failures.push_back({ company, e.Reason() });
        } catch (const DbError& e) {
            outcome.Failures.push_back({ company, ReasonOf(e, company.CompanyName, open) });
        } catch (const std::exception& e) {
            outcome.Failures.push_back({ company, QString::fromStdString(e.what()) });
        }
    }
    return outcome;
}

Outcome Run(const Origin& origin, OpenCompany open, const Step& step)
{
    std::vector<Company> companies;
    // Declared outside the try block because the rights object below still needs the list.
    Database list;
    try {
        list = origin.List.IsOpen() ? origin.List : CompanyFiles::OpenCompanyList();
        companies = SameYearCompanies(origin, open);
    } catch (const DbError& e) {
        Outcome outcome;
        // A list that cannot be read is reported as a single failure line in place of a company,
        // so callers handle it like any other outcome.
        outcome.Failures.push_back({ { QStringLiteral("dlf.Zorb"), QStringLiteral("The company list") },
            ReasonOf(e, {}, origin.Told()) });
        return outcome;
    }
    // One rights object serves the whole run, so a password is asked for at most once per company.
    OtherCompanyRights rights(list, origin.Company.CompanyFolderName, origin.AskRights);
    return Run(companies, step, origin.Told(), rights);
}

void ShowOutcome(const Outcome& outcome, const QString& title, const QString& heading)
{
    const QString text = outcome.Message(heading);
    if (!text.isEmpty())
        MsgBox(text, MsgButtons::Ok, MsgIcon::Information, title);
}

bool MayWrite(const CompanyContext& company, const QString& title)
{
    if (!company.IsReadOnly())
        return true;
    MsgBox(
        QStringLiteral("Not Allowed With Read Only Access..."), MsgButtons::Ok, MsgIcon::Information, title);
    return false;
}

void RunAndShow(
    const Origin& origin, const QString& title, const QString& heading, const std::function<Outcome()>& copy)
{
    if (!MayWrite(origin.Company, title))
        return;
    try {
        // Run turns each company's database errors into outcome lines, so the catch below serves
        // reads a copy makes before calling it, such as the group copy's sequence number.
        ShowOutcome(copy(), title, heading);
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, QStringLiteral("The Copy Was Not Made"), title, {}, origin.Told());
    }
}

} // namespace CopyMasterToSameYearCompanies
