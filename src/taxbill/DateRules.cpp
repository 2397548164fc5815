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

} // namespace

std::optional<QString> dateCreditedRefusal(const QDate& credited, const QString& taxYear, const QDate& today)
{
    bool isYear = false;
    const int year = taxYear.trimmed().toInt(&isYear);
    const QDate first = isYear ? QDate(year, 1, 1) : QDate();
    if (credited > today || (first.isValid() && credited < first))
        return between(QStringLiteral("Date Received"), first, today);
    return std::nullopt;
}

std::optional<QString> voidDateRefusal(const QDate& voided, const QDate& credited, const QDate& today)
{
    if (voided > today || (credited.isValid() && voided < credited))
        return between(QStringLiteral("Date Voided"), credited, today);
    return std::nullopt;
}

} // namespace taxbill
