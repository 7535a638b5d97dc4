#include "common/ShowingStored.h"

namespace {
int showingStored = 0;
} // namespace

ShowingStored::ShowingStored()
{
    ++showingStored;
}

ShowingStored::~ShowingStored()
{
    --showingStored;
}

bool ShowingStored::Now()
{
    return showingStored > 0;
}
