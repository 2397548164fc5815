#pragma once
// The few number and text forms the payment window, the refund window and the
// payment history use, in one place.

#include "core/Money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace re {

// "$###,###,###.00": no digit before the point under one dollar ($.50, $.00).
QString dollarsNoLeadingZero(Money m);
// "$###,###,##0.00": always a digit before the point ($0.50, $0.00).
QString dollars(Money m);
// "$##,###,##0.00", as the tolerance questions show the difference.
inline QString dollarsQuestion(Money m) { return dollars(m); }
// "$##.00", as the tolerance refusal shows the tolerance.
QString dollarsShort(Money m);

// An amount as typed: "$1,234.50", "1234.5", a leading sign. nullopt when not a number.
std::optional<Money> parseTypedAmount(const QString& text);
// A date as typed or shown: MM/dd/yyyy (single-digit month and day accepted).
std::optional<QDate> parseTypedDate(const QString& text);
QString dateText(const QDate& d);

// A bill number as stored: numbers without leading zeros, everything
// right-aligned in six characters ("12" becomes four blanks and "12").
QString billNumberText(const QString& typed);

// First letter of every blank-separated word upper-cased, the rest lower-cased,
// trailing blanks dropped.
QString properCase(const QString& text);

// Left-aligned, blank-filled and cut to width.
QString fixedWidth(const QString& text, int width);

} // namespace re
