#pragma once

#include "masters/CopyMasterToSameYearCompanies.h"

#include <QString>

// A group or main group saved in the open company, copied into every other company of the same
// year that has no group of that name, under the same typed code. Called after the save has
// landed; a company where the code already names another group is left out and named in the
// closing box.

// The group as its window shows it: the name as typed (the name test compares it untrimmed), its
// category and its main group's code.
struct GroupCopy {
    QString Code;
    QString Name;
    int Category = 1001;
    QString MainGroupCode;
};

// The copies themselves, answering what happened in each company.
CopyMasterToSameYearCompanies::Outcome CopyGroupNameToAllCompany(
    const CopyMasterToSameYearCompanies::Origin& origin, const GroupCopy& group);
CopyMasterToSameYearCompanies::Outcome CopyMainGroupNameToAllCompany(
    const CopyMasterToSameYearCompanies::Origin& origin, const QString& code, const QString& name);

// As the windows run them: refused with "Read" access, and the closing box when a company was
// left out.
void CopyGroupToSameYearCompanies(
    const CopyMasterToSameYearCompanies::Origin& origin, const GroupCopy& group);
void CopyMainGroupToSameYearCompanies(
    const CopyMasterToSameYearCompanies::Origin& origin, const QString& code, const QString& name);
