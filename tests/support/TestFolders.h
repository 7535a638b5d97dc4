#pragma once

#include <QString>

class Database;
class QProcess;

// Where the tests find their data and helper programs, told at run time so that the same test
// code compiles alike in every checkout (and the compiler cache serves them all).

// The source tree's tests/data folder.
QString TestDataFolder();
// The source tree's root.
QString SourceFolder();
// A helper program built beside the test binaries.
QString TestProgram(const QString& name);
// Runs the rows of a data file (its path under tests/data) into the database.
void LoadData(const Database& db, const QString& file);
// The file steps a finished run of a program that a kill test starts reported ("DONE <steps>");
// 0, with the failure added, when it failed or did not say.
int StepsDone(QProcess& p);
