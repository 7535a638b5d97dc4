#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <optional>

// The name and year of the company a database belongs to, kept in the database itself (beside
// its folder and terms in tbl_CompanyTerms) each time the company list makes, changes or opens
// the company: a folder listed again is named by its own data, not by a file beside it.
struct CompanyIdentity {
    QString Name;
    QDate From;
    QDate To;

    // What the database says; nothing when it says nothing yet (a company made before it kept
    // these, and not opened since).
    static std::optional<CompanyIdentity> Read(const Database& company);
    // Written into the first row of tbl_CompanyTerms (made when missing). A database of an older
    // structure, without these columns, is left as it is: its next opening after the structure
    // upgrade writes them.
    static void Write(const Database& company, const CompanyIdentity& identity);

    // The same company and year: names without regard to case or surrounding spaces.
    bool Matches(const QString& name, const QDate& from, const QDate& to) const;
};
