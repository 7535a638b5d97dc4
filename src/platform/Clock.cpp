#include "platform/Clock.h"

#include <algorithm>

namespace Clock {
namespace {
QDateTime& Fixed()
{
    static QDateTime fixed;
    return fixed;
}

// Today as last worked out, and the span of the system clock (milliseconds since the epoch) it
// holds for. A report asks for today once a row; working the local date out reads the time
// zone's rules each time.
struct KnownDay {
    qint64 From = 0, Until = 0;
    QDate Date;
};
} // namespace

QDate Today()
{
    if (Fixed().isValid())
        return Fixed().date();
    thread_local KnownDay known;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now >= known.From && now < known.Until)
        return known.Date;
    known.Date = QDateTime::fromMSecsSinceEpoch(now).date();
    known.From = now;
    // Held a second at most, and never past midnight: a change of the clock or of the time zone
    // is seen within a second.
    known.Until = std::min(now + 1000, QDateTime(known.Date.addDays(1), QTime(0, 0)).toMSecsSinceEpoch());
    return known.Date;
}

QDateTime Now()
{
    return Fixed().isValid() ? Fixed() : QDateTime::currentDateTime();
}

void SetFixed(const QDateTime& moment)
{
    Fixed() = moment;
}

} // namespace Clock
