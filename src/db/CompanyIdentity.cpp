#include "db/CompanyIdentity.h"

namespace {

const QString Table = QStringLiteral("tbl_CompanyTerms");

bool Kept(const Database& company)
{
    const QStringList columns = company.TableColumns(Table);
    return columns.contains(QStringLiteral("CompanyName"), Qt::CaseInsensitive)
        && columns.contains(QStringLiteral("FromDate"), Qt::CaseInsensitive)
        && columns.contains(QStringLiteral("ToDate"), Qt::CaseInsensitive);
}

} // namespace

std::optional<CompanyIdentity> CompanyIdentity::Read(const Database& company)
{
    if (!Kept(company))
        return std::nullopt;
    Statement st = company.Query(
        QStringLiteral("SELECT CompanyName, FromDate, ToDate FROM tbl_CompanyTerms ORDER BY rowid LIMIT 1"));
    if (!st.Step())
        return std::nullopt;
    CompanyIdentity identity { st.GetText(QStringLiteral("CompanyName")).trimmed(),
        st.GetDate(QStringLiteral("FromDate")), st.GetDate(QStringLiteral("ToDate")) };
    if (identity.Name.isEmpty() || !identity.From.isValid() || !identity.To.isValid())
        return std::nullopt;
    return identity;
}

void CompanyIdentity::Write(const Database& company, const CompanyIdentity& identity)
{
    if (!Kept(company))
        return;
    Transaction tx(company, Transaction::Kind::Immediate);
    const int changed = company.Execute(
        QStringLiteral("UPDATE tbl_CompanyTerms SET CompanyName = ?, FromDate = ?, ToDate = ? WHERE rowid = "
                       "(SELECT min(rowid) FROM tbl_CompanyTerms)"),
        identity.Name.trimmed(), identity.From, identity.To);
    if (changed == 0)
        company.Execute(
            QStringLiteral(
                "INSERT INTO tbl_CompanyTerms (CompanyFolder, Terms, CompanyName, FromDate, ToDate) "
                "VALUES ('', '', ?, ?, ?)"),
            identity.Name.trimmed(), identity.From, identity.To);
    tx.Commit();
}

bool CompanyIdentity::Matches(const QString& name, const QDate& from, const QDate& to) const
{
    return Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0 && From == from && To == to;
}
