#pragma once
// Printed numbers. One mask language serves every report, receipt, bill and
// file: `0` a digit that always prints, `#` a digit that prints only when
// significant, `.` the decimal point (printed even with no fraction digit after
// it), `,` among the whole digits asks for thousands separators, `%` multiplies
// by 100 and prints a percent sign, and anything else (`$`, `(`, `)`, `-`)
// prints as it stands. A negative number gets its minus sign in front of
// everything. The whole part is never cut, and the fraction is rounded half
// away from zero to the mask's fraction positions.
//
// The masks in use are named in core/Masks.h; a new printed form is a new
// mask there, not a new formatter.

#include "core/Money.h"

#include <QString>
#include <QVariant>
#include <concepts>
#include <cstdint>

// The bare mask formatting, without padding: what a page places by its own
// measured width. "." stays "." here.
QString FormatNumber(double value, const QString& mask);
QString FormatNumber(Money value, const QString& mask);
QString FormatNumber(std::int64_t value, const QString& mask);
template <std::integral T>
QString FormatNumber(T value, const QString& mask) { return FormatNumber(static_cast<std::int64_t>(value), mask); }

// Right-aligned in a field as wide as the mask (counted in mask characters,
// `$ , ( )` included; at most 20 blanks in front). A nonzero value under a
// mask ending ".##" shows two decimals; a formatted text that is a lone "."
// prints as blanks, so a zero under such a mask, or under `#` positions only,
// is blank. A value wider than its mask comes back whole, without blanks.
QString FormatRight(double value, const QString& mask);
QString FormatRight(Money value, const QString& mask);
QString FormatRight(std::int64_t value, const QString& mask);
template <std::integral T>
QString FormatRight(T value, const QString& mask) { return FormatRight(static_cast<std::int64_t>(value), mask); }
// A text that reads as a number is formatted as that number; any other text
// (an added bill number "A12345") is right-aligned unchanged.
QString FormatRight(const QString& value, const QString& mask);
// A database value: numbers, currency text and plain text as above; a Null
// formats as zero.
QString FormatRight(const QVariant& value, const QString& mask);

// A rate: formatted with the mask and a dangling ".%" closed up to "%", so a
// whole percentage has no trailing point ("#0.##%": 0.1 gives "10%").
QString FormatRate(double value, const QString& mask);
QString FormatRate(Money value, const QString& mask);
