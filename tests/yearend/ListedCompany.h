#pragma once

#include "db/CompanyFiles.h"
#include "db/ProgramState.h"

#include <QDate>
#include <gtest/gtest.h>

// Another company of the program folder, made from the template and shown in the company list
// with a year from `from`.
inline void AddListedCompany(const QString& folder, const QString& name, const QDate& from)
{
    ASSERT_EQ(CompanyFiles::CreateCompanyFolder(folder), QString());
    State().CompanyListConnection.Execute(
        QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, "
                       "FolderExists) VALUES (?, ?, ?, ?, 'YES')"),
        name, folder, from, from.addYears(1).addDays(-1));
}
