#pragma once
// The two roundings of the system, each in one place.
//
// Half away from zero: RoundNumber, for computed tax amounts and their
// discount and penalty versions.
// Half to even: the conversions of a floating value to a whole number (a
// copies count of 2.5 gives 2) and to currency.

#include "core/Money.h"

#include <cstdint>

// Rounds to 0..9 decimal places, halves away from zero. The scaled value is
// read at 15 significant digits before its fraction is cut, so a value held a
// hair below a half in binary rounds as the decimal it stands for:
// RoundNumber(1.005, 2) is 1.01. Places outside 0..9 are brought into range.
// The scaled value must stay below 10^15 in magnitude, as every amount does.
double RoundNumber(double value, int places);

// A computed amount rounded to cents, half away from zero, as currency.
Money RoundToCents(double value);
Money RoundToCents(Money value);

// Half to even to a whole number: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
std::int64_t ToWholeNumber(double value);

// Half to even at the fourth decimal, the currency conversion.
Money ToCurrency(double value);
