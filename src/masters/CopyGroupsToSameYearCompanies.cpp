/*
 * Copies a newly saved group or main group into the other companies of the same year under its
 * typed code. Each copy gives CopyMasterToSameYearCompanies::Run a step that first looks for the
 * name, then for the code, and inserts only when both are free. A name already there returns false
 * and the company is passed over; a code held by another name throws CompanyRefused, which becomes
 * that company's line in the closing box. The last two functions run these copies for the windows
 * through RunAndShow.
 */
#include "masters/CopyGroupsToSameYearCompanies.h"

#include "masters/GroupMaster.h"
#include "masters/MainGroupMaster.h"

namespace {

// Typed codes travel as they are: a code that names another group there cannot be added.
void RefuseTakenCode(const Database& db, const QString& table, const QString& code, const QString& what)
{
    // The table name is joined into the SQL because a table cannot be a bound parameter; it must
    // come from the fixed names in this code, never from typed text.
    Statement st
        = db.Query(QStringLiteral("SELECT Name FROM ") + table + QStringLiteral(" WHERE Code = ?"), code);
    if (st.Step())
        throw CompanyRefused(QStringLiteral("%1 code %2 is already used there by %3.")
                                 .arg(what, code, st.GetText(QStringLiteral("Name"))));
}

// Compares the name exactly as passed in, without trimming it.
bool NameThere(const Database& db, const QString& table, const QString& name)
{
    return db.Query(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE Name = ?"), name)
        .Step();
}

} // namespace

// The sequence is read once, before any company is visited, so every copy gets the same number: a
// highest Sequence of 40 here gives 41 everywhere. A database error in that read is thrown out of
// this function and told by RunAndShow.
CopyMasterToSameYearCompanies::Outcome CopyGroupNameToAllCompany(
    const CopyMasterToSameYearCompanies::Origin& origin, const GroupCopy& group)
{
    // After every group of the open company, which already holds the new one.
    const int64_t sequence
        = origin.Open.Scalar(QStringLiteral("SELECT coalesce(max(Sequence), 0) FROM tbl_GroupMaster")).ToInt()
        + 1;
    const QString table = QStringLiteral("tbl_GroupMaster");
    return CopyMasterToSameYearCompanies::Run(
        origin, CopyMasterToSameYearCompanies::OpenCompany::LeftOut, [&](const Database& db) {
            // Must come before the code test. A company that already has this group under the same
            // code would otherwise be reported as refusing it, instead of being passed over.
            if (NameThere(db, table, group.Name))
                return false;
            const QString code = group.Code.trimmed();
            RefuseTakenCode(db, table, code, QStringLiteral("Group"));
            db.Execute(
                QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) "
                               "VALUES (?, ?, ?, ?, ?)"),
                code, group.Name.trimmed(), group.Category, group.MainGroupCode.trimmed(), sequence);
            return true;
        });
}

// Follows the group copy, with the name tested before the code, but writes only a code and a name,
// so nothing is read from the open company first.
CopyMasterToSameYearCompanies::Outcome CopyMainGroupNameToAllCompany(
    const CopyMasterToSameYearCompanies::Origin& origin, const QString& code, const QString& name)
{
    const QString table = QStringLiteral("tbl_MainGroupMaster");
    return CopyMasterToSameYearCompanies::Run(
        origin, CopyMasterToSameYearCompanies::OpenCompany::LeftOut, [&](const Database& db) {
            if (NameThere(db, table, name))
                return false;
            RefuseTakenCode(db, table, code.trimmed(), QStringLiteral("Main group"));
            db.Execute(QStringLiteral("INSERT INTO tbl_MainGroupMaster (Code, Name) VALUES (?, ?)"),
                code.trimmed(), name.trimmed());
            return true;
        });
}

void CopyGroupToSameYearCompanies(const CopyMasterToSameYearCompanies::Origin& origin, const GroupCopy& group)
{
    CopyMasterToSameYearCompanies::RunAndShow(origin, GroupMaster::Title,
        CopyMasterToSameYearCompanies::NotCopied, [&] { return CopyGroupNameToAllCompany(origin, group); });
}

// Takes its box title from the main group master, so the user sees the copy's messages under the
// window they saved from.
void CopyMainGroupToSameYearCompanies(
    const CopyMasterToSameYearCompanies::Origin& origin, const QString& code, const QString& name)
{
    CopyMasterToSameYearCompanies::RunAndShow(origin, MainGroupMaster::Title,
        CopyMasterToSameYearCompanies::NotCopied,
        [&] { return CopyMainGroupNameToAllCompany(origin, code, name); });
}
