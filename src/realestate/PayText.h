#pragma once
// The printed forms of amounts on the payment, refund and history screens.

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Money.h"

#include <QString>

namespace re {

// "$###,###,###.00": no digit before the point under one dollar ($.50, $.00).
inline QString dollarsNoLeadingZero(Money m) { return FormatNumber(m, QString::fromLatin1(mask::RefundDollars)); }
// "$###,###,##0.00": always a digit before the point ($0.50, $0.00).
inline QString dollars(Money m) { return FormatNumber(m, QString::fromLatin1(mask::Dollars)); }
// "$##,###,##0.00": the difference in the tolerance questions.
inline QString dollarsQuestion(Money m) { return FormatNumber(m, QString::fromLatin1(mask::QuestionDollars)); }
// "$##.00": the tolerance in the refusal.
inline QString dollarsShort(Money m) { return FormatNumber(m, QString::fromLatin1(mask::ToleranceDollars)); }

} // namespace re
