#pragma once

#include <QString>
#include <functional>
#include <memory>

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

// Makes the window for one piece of work, named by `what` ("Export PDF").
using Starter = std::function<std::unique_ptr<Run>(const QString& what)>;
// nullptr: no window.
void SetStarter(Starter starter);
// Shows the window for a piece of work; it closes when the answer is destroyed.
std::unique_ptr<Run> Start(const QString& what);

} // namespace WorkProgress
