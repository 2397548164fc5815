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

// An interim date lies between the first day of last year and the last day of
// next year, the years the interim tax year beside it may name. who: "County"
// or "School".
std::optional<QString> interimDateRefusal(const QDate& interim, const QString& who, const QDate& today);

// A distribution date lies between the body's last distribution date (none:
// no bound below) and today: a later date selects no more receipts, yet
// refuses every later distribution of the body. body: "County", ...
std::optional<QString> distributionDateRefusal(const QDate& date, const QString& body, const QDate& last, const QDate& today);

// A certification date lies between the first day of the year before the tax
// year and today. A tax year that is not a year bounds nothing from below.
std::optional<QString> certificationDateRefusal(const QDate& certified, const QString& taxYear, const QDate& today);

} // namespace taxbill
