#pragma once

#include <QDate>
#include <QDateTime>

// Today's date and the time of day, fixed by tests where they matter.
namespace Clock {

QDate Today();
QDateTime Now();
// A fixed moment for tests; an invalid one returns to the real clock.
void SetFixed(const QDateTime& moment);

} // namespace Clock
