#pragma once

#include "Waits.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// How long the thread of the windows went without answering while the probe lived: a timer's
// beats on it a few hundredths of a second apart, the longest gap between two of them kept (the
// last one to the moment it is asked included). A window that waits on the database there
// shows as a gap as long as the wait.
class EventLoopProbe {
public:
    // The longest the thread of the windows may go without answering, stretched as every wait
    // on the machine's speed is (the sanitizers, a loaded machine), but kept below `waited`: the
    // gap a window would show waiting out the lock the test holds, however slow the machine.
    static qint64 AnswerMs(qint64 waited)
    {
        return std::min<qint64>(Wait::Ms(300), waited);
    }

    EventLoopProbe()
    {
        beat_.start();
        QObject::connect(
            &timer_, &QTimer::timeout, [this] { longest_ = std::max(longest_, beat_.restart()); });
        timer_.start(10);
    }
    qint64 LongestGapMs() const { return std::max(longest_, beat_.elapsed()); }

private:
    QTimer timer_;
    QElapsedTimer beat_;
    qint64 longest_ = 0;
};
