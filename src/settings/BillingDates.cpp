#include "settings/BillingDates.h"

#include "core/Parse.h"

namespace millage {

QString normalDate(const QDate& date) { return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year()); }

std::optional<BillingCalendar> FigureDatesOnMailDate(const QString& mailDate)
{
    const std::optional<QDate> mail = ParseDate(mailDate);
    if (!mail)
        return std::nullopt;
    // QDate::addMonths keeps the day or falls back to the month's last day;
    // the penalty date counts from the first day of face, not from the mail date.
    const QDate face1 = mail->addMonths(2);
    const QDate pen = face1.addMonths(2);
    BillingCalendar c;
    c.mail = normalDate(*mail);
    c.face1 = normalDate(face1);
    c.disc = normalDate(face1.addDays(-1));
    c.pen = normalDate(pen);
    c.face2 = normalDate(pen.addDays(-1));
    c.last = QStringLiteral("12/31/%1").arg(mail->year());
    c.tax = QStringLiteral("1/1/%1").arg(mail->addYears(1).year());
    return c;
}

} // namespace millage
