#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// How long the thread of the windows went without answering while the probe lived: a timer's
// beats on it a few hundredths of a second apart, the longest gap between two of them kept (the
// last one to the moment it is asked included). A window that waits on the database there
// shows as a gap as long as the wait.
class EventLoopProbe {
public:
    // The longest the thread of the windows may go without answering. The sanitizers slow every
    // step of its own work several times over (and their runs share the processors), so there
    // the bound is wider; a window waiting out a held lock still goes far past it.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    static constexpr qint64 AnswerMs = 1200;
#else
    static constexpr qint64 AnswerMs = 300;
#endif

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
