#pragma once

#include "db/Migrations.h"

// The structure version of the template company database (PRAGMA user_version).
inline int TemplateSchemaVersion()
{
    return Migrations::LatestVersion(Migrations::Target::Company);
}
// The structure version of the company list (dlf.Zorb).
inline int CompanyListSchemaVersion()
{
    return Migrations::LatestVersion(Migrations::Target::CompanyList);
}
