/*
 * Keeps a company's name, year and password hashes in the first row, by rowid, of
 * tbl_CompanyTerms. Reading and writing both look at the table's columns first, so a database of
 * an older structure gives nothing or false instead of an SQL error. The hash columns are checked
 * apart from the name and dates, since they can be missing on their own.
 */
#include "db/CompanyIdentity.h"

#include <algorithm>

namespace {

const QString Table = QStringLiteral("tbl_CompanyTerms");

bool HasColumns(const Database& company, std::initializer_list<const char*> names)
{
    const QStringList columns = company.TableColumns(Table);
    return std::all_of(names.begin(), names.end(),
        [&](const char* c) { return columns.contains(QString::fromLatin1(c), Qt::CaseInsensitive); });
}

bool Kept(const Database& company)
{
    return HasColumns(company, { "CompanyName", "FromDate", "ToDate" });
}

bool HashesKept(const Database& company)
{
    return HasColumns(company, { "PasswordRead", "PasswordWrite", "PasswordAdministrator", "PasswordsKept" });
}

} // namespace

std::optional<CompanyIdentity> CompanyIdentity::Read(const Database& company)
{
    if (!Kept(company))
        return std::nullopt;
    // The statement names the hash columns only where they exist; otherwise it could not be
    // prepared.
    const bool hashes = HashesKept(company);
    Statement st = company.Query(hashes
            ? QStringLiteral(
                "SELECT CompanyName, FromDate, ToDate, PasswordRead, PasswordWrite, "
                "PasswordAdministrator, PasswordsKept FROM tbl_CompanyTerms ORDER BY rowid LIMIT 1")
            : QStringLiteral(
                "SELECT CompanyName, FromDate, ToDate FROM tbl_CompanyTerms ORDER BY rowid LIMIT 1"));
    if (!st.Step())
        return std::nullopt;
    CompanyIdentity identity { st.GetText(QStringLiteral("CompanyName")).trimmed(),
        st.GetDate(QStringLiteral("FromDate")), st.GetDate(QStringLiteral("ToDate")), std::nullopt };
    // A row holding only folder and terms, as Write first inserts it, counts as no identity.
    if (identity.Name.isEmpty() || !identity.From.isValid() || !identity.To.isValid())
        return std::nullopt;
    // Without the mark Hashes stays empty, which differs from kept hashes that are NULL.
    if (hashes && st.GetText(QStringLiteral("PasswordsKept")) == QStringLiteral("YES"))
        identity.Hashes = Passwords { st.Column(QStringLiteral("PasswordRead")),
            st.Column(QStringLiteral("PasswordWrite")), st.Column(QStringLiteral("PasswordAdministrator")) };
    return identity;
}

// In the hash update the CASE sees the row's old PasswordsKept: NULL given over a kept 'a' leaves
// 'a', but over an unmarked 'a' stores NULL.
bool CompanyIdentity::Write(const Database& company, const CompanyIdentity& identity)
{
    if (!Kept(company))
        return false;
    const bool hashes = identity.Hashes && HashesKept(company);
    // Immediate takes the write lock before the count, so two programs cannot both find the table
    // empty and insert.
    Transaction tx(company, Transaction::Kind::Immediate);
    if (company.Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyTerms")).ToInt() == 0)
        company.Execute(
            QStringLiteral("INSERT INTO tbl_CompanyTerms (CompanyFolder, Terms) VALUES ('', '')"));
    company.Execute(
        QStringLiteral("UPDATE tbl_CompanyTerms SET CompanyName = ?, FromDate = ?, ToDate = ? WHERE rowid = "
                       "(SELECT min(rowid) FROM tbl_CompanyTerms)"),
        identity.Name.trimmed(), identity.From, identity.To);
    // NULL says only that the list knows no password of that level, never that one was taken away:
    // a hash the database keeps stays.
    if (hashes)
        company.Execute(
            QStringLiteral(
                "UPDATE tbl_CompanyTerms SET PasswordRead = coalesce(?1, CASE WHEN PasswordsKept = "
                "'YES' THEN PasswordRead END), PasswordWrite = coalesce(?2, CASE WHEN "
                "PasswordsKept = 'YES' THEN PasswordWrite END), PasswordAdministrator = "
                "coalesce(?3, CASE WHEN PasswordsKept = 'YES' THEN PasswordAdministrator END), "
                "PasswordsKept = 'YES' WHERE rowid = (SELECT min(rowid) FROM tbl_CompanyTerms)"),
            identity.Hashes->Read, identity.Hashes->Write, identity.Hashes->Administrator);
    tx.Commit();
    // False here means the name and dates were committed but the given hashes had no columns.
    return hashes || !identity.Hashes;
}

bool CompanyIdentity::Matches(const QString& name, const QDate& from, const QDate& to) const
{
    // Only the argument is trimmed, as Read has already trimmed Name.
    return Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0 && From == from && To == to;
}
