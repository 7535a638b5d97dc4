#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <optional>

// The name, year and password hashes of the company a database belongs to, kept in the database
// itself (beside its folder and terms in tbl_CompanyTerms) each time the company list makes,
// changes or opens the company: a folder listed again is named and protected by its own data,
// not by a file beside it.
struct CompanyIdentity {
    QString Name;
    QDate From;
    QDate To;

    // The hashes as the company's row of the list holds them: "" a level without a password, NULL
    // a level no password of its own opens (closed behind the list's administrator password).
    struct Passwords {
        Value Read;
        Value Write;
        Value Administrator;
    };
    // Nothing when the database does not say (written before it kept them, and not since).
    std::optional<Passwords> Hashes;

    // What the database says; nothing when it says nothing yet (a company made before it kept
    // these, and not opened since).
    static std::optional<CompanyIdentity> Read(const Database& company);
    // Written into the first row of tbl_CompanyTerms (made when missing); the hashes only when
    // given, else they stay as they are, and a NULL given never takes the place of a kept hash. A database of
    // an older structure, without these columns, is left as it is: its next opening after the structure
    // upgrade writes them. True when everything given was written.
    static bool Write(const Database& company, const CompanyIdentity& identity);

    // The same company and year: names without regard to case or surrounding spaces.
    bool Matches(const QString& name, const QDate& from, const QDate& to) const;
};
