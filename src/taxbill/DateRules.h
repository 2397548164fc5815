#pragma once
// The ranges a typed date must lie in before anything is worked out or
// stored from it. Each gives the collector's words when the date falls
// outside its range, and nothing when it lies inside.

#include <QDate>
#include <QString>
#include <optional>

namespace taxbill {

// A date credited lies between the first day of the run's tax year and today.
// A tax year that is not a year bounds nothing from below.
std::optional<QString> dateCreditedRefusal(const QDate& credited, const QString& taxYear, const QDate& today);

// A void date lies between the receipt's date credited and today.
std::optional<QString> voidDateRefusal(const QDate& voided, const QDate& credited, const QDate& today);

} // namespace taxbill
