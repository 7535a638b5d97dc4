#pragma once

#include <QTimer>

// Counts the beats a timer gives on the thread of the windows while the probe lives, a few
// hundredths of a second apart: each beat is an event the thread answered. A window that sat
// waiting on the database there answers none until its wait ends, so what a test asks is an order
// of events, never a time: how many beats the thread answered between two moments (a lock taken
// and let go, a key pressed and the lock let go), read with Beats() at each.
class EventLoopProbe {
public:
    EventLoopProbe()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { ++beats_; });
        timer_.start(10);
    }
    int Beats() const { return beats_; }

private:
    QTimer timer_;
    int beats_ = 0;
};
