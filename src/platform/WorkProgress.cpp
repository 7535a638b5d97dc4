/*
 * Hands each piece of work to the installed starter, and falls back to a run that never stops it,
 * so callers always get a usable Run.
 */
#include "platform/WorkProgress.h"

namespace WorkProgress {
namespace {

class Unseen : public Run {
public:
    bool Advance(int, int) override { return true; }
};

Starter& Current()
{
    // Built at the first call, so a starter may be set even during static initialization.
    static Starter starter;
    return starter;
}

} // namespace

void SetStarter(Starter starter)
{
    Current() = std::move(starter);
}

std::unique_ptr<Run> Start(const Work& work)
{
    // An empty starter must not be called: std::function would throw.
    if (Current())
        if (std::unique_ptr<Run> run = Current()(work))
            return run;
    return std::make_unique<Unseen>();
}

std::unique_ptr<Run> Start(const QString& what)
{
    Work work;
    work.What = what;
    return Start(work);
}

} // namespace WorkProgress
