#pragma once
// The seven dates of a billing calendar, figured from its mail date: the
// collector types the day the bills go out and the windows fill the rest,
// which stays on the screen until Accept saves it.

#include <QDate>
#include <QString>
#include <optional>

namespace millage {

// The texts of one calendar in the screen's order, each in the normal form
// month/day/four-digit year without leading zeros ("3/1/2025").
struct BillingCalendar {
    QString mail, disc, face1, face2, pen, last, tax;
};

// The normal form of a figured date.
QString normalDate(const QDate& date);

// From a typed mail date: the first day of face two calendar months after it
// (the end of a shorter month when that day does not exist), the last day of
// discount the day before; the first day of penalty two months after the
// first day of face, the last day of face the day before; the last day to pay
// December 31 and the tax claim date January 1 after the mail date's year.
// nullopt when the text is not a date.
std::optional<BillingCalendar> FigureDatesOnMailDate(const QString& mailDate);

} // namespace millage
