/*
 * Picks the name and address that head a print: a firm's row from tbl_FirmMaster when its code is
 * given and found, otherwise the company's own.
 */
#include "bills/Letterhead.h"

Letterhead Letterhead::Company(const CompanyContext& company, const QString& companyName)
{
    return { companyName, company.CurrentCompanyAdd1, company.CurrentCompanyAdd2,
        company.CurrentCompanyCity };
}

Letterhead Letterhead::For(
    const Database& db, int64_t firmCode, const CompanyContext& company, const QString& companyName)
{
    if (firmCode != 0) {
        Statement st = db.Query(
            QStringLiteral("SELECT Name, Add1, Add2, City FROM tbl_FirmMaster WHERE Code = ?"), firmCode);
        // Without a row, control falls through to the same return as code 0.
        if (st.Step())
            return { st.GetText(QStringLiteral("Name")), st.GetText(QStringLiteral("Add1")),
                st.GetText(QStringLiteral("Add2")), st.GetText(QStringLiteral("City")) };
    }
    return Company(company, companyName);
}
