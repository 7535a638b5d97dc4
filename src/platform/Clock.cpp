#include "platform/Clock.h"

namespace Clock {
namespace {
QDateTime& Fixed()
{
    static QDateTime fixed;
    return fixed;
}
} // namespace

QDate Today()
{
    return Now().date();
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
