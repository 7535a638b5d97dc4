#pragma once

#include <QString>

// A group or main group saved in the open company, copied into every other company of the same
// year that has no group of that name. Called after the save has landed.
// Not written yet: the companies of the same year receive nothing so far.

// The group as its window shows it: the name as typed (the name test compares it untrimmed), its
// category and its main group's code.
struct GroupCopy {
    QString Code;
    QString Name;
    int Category = 1001;
    QString MainGroupCode;
};

void CopyGroupToSameYearCompanies(const GroupCopy& group);
void CopyMainGroupToSameYearCompanies(const QString& code, const QString& name);
