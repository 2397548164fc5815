#pragma once
// "Today" and "now" for the whole program; tests set a fixed moment.
#include <QDateTime>

namespace Clock {
QDate today();
QDateTime now();
// Fixes the clock at a moment (tests); an invalid value returns to the system clock.
void setFixed(const QDateTime& moment);
}
