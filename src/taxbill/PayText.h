#pragma once
// The printed forms of amounts on the payment, refund and history screens.

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Money.h"

#include <QString>

namespace taxbill {

// "$###,###,###.00": no digit before the point under one dollar ($.50, $.00).
inline QString dollarsNoLeadingZero(Money m) { return FormatNumber(m, QString::fromLatin1(mask::RefundDollars)); }
// "$###,###,##0.00": always a digit before the point ($0.50, $0.00).
inline QString dollars(Money m) { return FormatNumber(m, QString::fromLatin1(mask::Dollars)); }
// "$##,###,##0.00": the difference in the tolerance questions.
inline QString dollarsQuestion(Money m) { return FormatNumber(m, QString::fromLatin1(mask::QuestionDollars)); }
// "$##.00": the tolerance in the refusal.
inline QString dollarsShort(Money m) { return FormatNumber(m, QString::fromLatin1(mask::ToleranceDollars)); }

// The words a check number typed as a short code stands for: "C" is "CASH",
// "CH" is "CHECK # " and "MO" is "MONEY ORDER " (in any case, blanks around
// it ignored); any other text stays as typed.
inline QString checkNumberWords(const QString& typed)
{
    const QString code = typed.trimmed().toUpper();
    if (code == QLatin1String("C"))
        return QStringLiteral("CASH");
    if (code == QLatin1String("CH"))
        return QStringLiteral("CHECK # ");
    if (code == QLatin1String("MO"))
        return QStringLiteral("MONEY ORDER ");
    return typed;
}

} // namespace taxbill
