/*
 * Checks typed dates against a range and words the refusal when they fall outside it. Each public
 * function only chooses the label and the two limits; outside does the comparing and between
 * builds the text. An invalid first limit means there is no lower bound, and both limits are
 * themselves allowed.
 */
#include "taxbill/DateRules.h"

#include "core/Parse.h"

namespace taxbill {

namespace {

QString between(const QString& what, const QDate& first, const QDate& last)
{
    if (!first.isValid())
        return what + QStringLiteral(" Cannot Be After ") + FormatDate(last);
    if (first == last)
        return what + QStringLiteral(" Must Be ") + FormatDate(last);
    return what + QStringLiteral(" Must Be Between ") + FormatDate(first) + QStringLiteral(" and ") + FormatDate(last);
}

std::optional<QString> outside(const QString& what, const QDate& date, const QDate& first, const QDate& last)
{
    if (date > last || (first.isValid() && date < first))
        return between(what, first, last);
    return std::nullopt;
}

// "2024" with yearsBefore 1 gives 1 January 2023. Text that is not a whole number gives an invalid
// date, which outside takes as no lower bound.
QDate firstDayOfYear(const QString& year, int yearsBefore)
{
    bool isYear = false;
    const int y = year.trimmed().toInt(&isYear);
    return isYear ? QDate(y - yearsBefore, 1, 1) : QDate();
}

} // namespace

std::optional<QString> dateCreditedRefusal(const QDate& credited, const QString& taxYear, const QDate& today)
{
    return outside(QStringLiteral("Date Received"), credited, firstDayOfYear(taxYear, 0), today);
}

std::optional<QString> voidDateRefusal(const QDate& voided, const QDate& credited, const QDate& today)
{
    return outside(QStringLiteral("Date Voided"), voided, credited, today);
}

// Here the upper limit lies beyond today: on any day of 2024 the range runs from 1 January 2023 to
// 31 December 2025.
std::optional<QString> interimDateRefusal(const QDate& interim, const QString& who, const QDate& today)
{
    return outside(who + QStringLiteral(" Interim Date"), interim, QDate(today.year() - 1, 1, 1), QDate(today.year() + 1, 12, 31));
}

std::optional<QString> distributionDateRefusal(const QDate& date, const QString& body, const QDate& last, const QDate& today)
{
    return outside(body + QStringLiteral(" Distribution Date"), date, last, today);
}

std::optional<QString> certificationDateRefusal(const QDate& certified, const QString& taxYear, const QDate& today)
{
    return outside(QStringLiteral("Certification Date"), certified, firstDayOfYear(taxYear, 1), today);
}

} // namespace taxbill
