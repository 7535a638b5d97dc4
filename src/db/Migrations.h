#pragma once

#include "platform/Database.h"

#include <QString>
#include <functional>

// The numbered structure steps of the two kinds of database. A database made by the first
// release is at version 1 (the scripts of schema/); step N brings version N-1 to N in one
// transaction that also sets PRAGMA user_version, so a program stopped half-way leaves a
// database at a whole version. The template is built the same way, so an upgraded company and
// a new one have one structure.
namespace Migrations {

enum class Target { Company, CompanyList };

// The version the program's steps bring a database to.
int LatestVersion(Target target);

// Runs the steps from the database's version up to `upTo` (the latest when 0), each in its own
// BEGIN IMMEDIATE transaction that first checks the version again (two programs starting at once
// apply a step once). `step` is told each step before it runs. Throws DbError; the steps already
// committed stay. A database newer than the program is refused (DbError, in the words of
// NewerRefusal) and left alone. Each step writes this program's version beside the structure.
void Run(const Database& db, Target target, int upTo = 0,
    const std::function<void(int version, const QString& name)>& step = {});

// The database was made by a newer program than this one.
bool IsNewerThanProgram(const Database& db, Target target);
// This program's version, as it writes it beside each structure step it runs.
QString ProgramVersion();
// The version of the program that last brought the database's structure up ("" when it does not
// say: a database of a version before the versions were kept).
QString MadeByProgram(const Database& db);
// What the user is told of a database made by a newer program: what it is, the version it needs
// and this workstation's, and that every workstation of a shared program folder moves to it.
QString NewerRefusal(const Database& db, Target target, const QString& companyName = {});

// Every step's version and name in order (2..latest, one each).
struct StepInfo {
    int Version;
    QString Name;
};
std::vector<StepInfo> Steps(Target target);

} // namespace Migrations
