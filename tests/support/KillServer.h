#pragma once

#include "Waits.h"

#include <QProcess>
#include <QStringList>

// A test program serving runs killed at a step (KillableProgram::Serve): each run is asked for
// with "GO <step>" and answers lines up to "EXIT".
class KillServer {
public:
    // Starts the program built beside the tests under that name, with its arguments.
    KillServer(const QString& program, const QStringList& arguments);
    bool Started() { return process_.waitForStarted(Wait::Ms(10000)); }
    // One run killed before `step` (0: none): the lines it wrote, "EXIT" last unless it hung.
    QStringList Run(int step);
    // The file steps a whole run's lines report ("STEPS <n>"), 0 unless exactly one says.
    static int Steps(const QStringList& lines);
    QString Errors() { return QString::fromUtf8(process_.readAllStandardError()); }
    // Ends the input and waits for the program to end; true once it has.
    bool Finish();

private:
    QString ReadLine();
    QProcess process_;
};
