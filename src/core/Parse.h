#pragma once
// Reading what the collector types: amounts and numbers the way the old
// numeric test let them through, dates as month/day/four-digit year. Every
// window that reads a typed amount or date goes through these, so the rules
// live in one place whatever the machine's locale.

#include "core/Money.h"

#include <QDate>
#include <QString>
#include <optional>

// A number as written: sign, whole digits (no leading zeros) and fraction
// digits, exactly as typed. Kept as text so amounts are read without any
// floating-point step.
struct NumericText {
    bool negative = false;
    QString whole;     // "" for a zero whole part
    QString fraction;  // as typed, trailing zeros included
    bool isZero() const;
};

// Blanks around the text, a leading "+" or "-" (before or after a "$"),
// a leading "$", thousands separators and a decimal point are accepted:
// " $1,234.50", "-5", "$-5", ".5", "12.". A comma only parts the whole digits
// in groups of three ("1,500", "12,345.67"); a text with a comma anywhere
// else ("1,5", "1,50", "1234,567", "1.5,0") is not a number, as is anything
// else, an empty text included.
std::optional<NumericText> ParseNumericText(const QString& text);

// The largest amount, either way, that an amount box holds: what the
// program's money masks ("$###,###,###.00") can show. Every sum the program
// makes of such amounts stays far inside the currency range, so typing can
// never make the arithmetic overflow.
inline constexpr Money kLargestTypedAmount = Money::dollars(999999999, 99);

// A typed currency amount in whole cents: what the program keeps of a typed
// amount is never a fraction of a cent, so decimals past the second round half
// away from zero (1.005 is 1.01, -1.005 is -1.01). nullopt when the text is
// not a number or the amount lies beyond kLargestTypedAmount.
std::optional<Money> ParseAmount(const QString& text);

// The message that refuses a larger amount.
QString AmountTooLargeText();
// Why a typed amount cannot be taken: `notNumber` when the text is not a
// number, AmountTooLargeText() beyond kLargestTypedAmount; nullopt when it can.
std::optional<QString> AmountEntryRefusal(const QString& text, const QString& notNumber);

// A typed number (millages, percentages, counts).
std::optional<double> ParseNumber(const QString& text);

// A rate: a millage (tax per $1,000 of assessment), a percentage or a ratio.
// None is negative and none reaches 1,000 (a millage of 1,000 would tax the
// whole assessment every year); six decimals keep every rate the printed
// pages show. The bound also keeps a tax worked out from a rate within what
// Money holds. nullopt when the text is not a number, has a sign, more than
// three whole digits or more than six decimals.
inline constexpr int kRateWholeDigits = 3;
inline constexpr int kRateDecimals = 6;
inline constexpr double kLargestRate = 999.999999;
std::optional<double> ParseRate(const QString& text);
// A rate read from the database: within 0 to kLargestRate (and a number).
bool RateHeld(double rate);
// The message that refuses a rate beyond the bound.
QString RateOutOfRangeText();

// A typed date: month/day/year, with or without leading zeros ("03/01/2018",
// "3/1/2018"). A two-digit year is read the way the platform's date reading
// did: 00 to 29 as 2000 to 2029, 30 to 99 as 1930 to 1999 ("1/1/27" is
// 01/01/2027). Other year lengths, other separators and impossible days are
// refused.
std::optional<QDate> ParseDate(const QString& text);

// A date as the screens and printouts show it: "MM/dd/yyyy"; "" for no date.
QString FormatDate(const QDate& date);
