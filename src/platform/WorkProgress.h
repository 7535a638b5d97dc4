#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

// Long work the user waits for (a long report written to PDF, printed or exported) shows the
// program's progress window, which keeps the screen painting and may stop the work. The program
// installs its window; without one the work runs to its end unseen. Tests install their own.
namespace WorkProgress {

class Run {
public:
    virtual ~Run() = default;
    // `done` of `total` steps are done; false once the user has asked to stop.
    virtual bool Advance(int done, int total) = 0;
};

// One piece of work as its window shows it.
struct Work {
    QString What; // "Export PDF"
    QString Caption; // "Exporting Ledger Reports to PDF"; "" for none
    QString Steps; // what a step is ("pages"): the window shows "12 of 3637 pages"; "" for none
    QWidget* Over = nullptr; // the window it stands over; none: the active window
    // Keys typed ahead of the work's end (Enter for the window to come) stop nothing: only Esc or
    // a click on Cancel does.
    bool StoppedByEscOnly = false;
};

// Makes the window for one piece of work.
using Starter = std::function<std::unique_ptr<Run>(const Work& work)>;
// nullptr: no window.
void SetStarter(Starter starter);
// Shows the window for a piece of work; it closes when the answer is destroyed.
std::unique_ptr<Run> Start(const Work& work);
std::unique_ptr<Run> Start(const QString& what);

} // namespace WorkProgress
