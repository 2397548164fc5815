#include "core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>

double RoundNumber(double value, int places)
{
    places = std::clamp(places, 0, 9);
    std::int32_t factor = 1;
    for (int k = 0; k < places; ++k)
        factor *= 10;
    double x = value * factor;
    x += value >= 0 ? 0.5 : -0.5;
    // 15 significant digits, no exponent below 10^15; the digits in front of
    // the point are the result.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    if (std::strchr(buf, 'e'))
        return x / factor; // beyond the range the rounding is meant for
    if (char* point = std::strchr(buf, '.'))
        *point = '\0';
    const double whole = std::strtod(buf, nullptr);
    if (whole == 0.0)
        return 0.0; // no negative zero
    return whole / factor;
}

Money RoundToCents(double value)
{
    return Money::fromDouble(RoundNumber(value, 2));
}

Money RoundToCents(Money value)
{
    return value.roundedToCents();
}

std::int64_t ToWholeNumber(double value)
{
    // Out of range the old conversion stopped with an overflow; callers check
    // their ranges, so here it only must not be undefined.
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return INT64_MAX;
    if (value <= -9.2e18)
        return INT64_MIN;
    return static_cast<std::int64_t>(std::nearbyint(value)); // FE_TONEAREST: half to even
}

Money ToCurrency(double value)
{
    return Money::fromDouble(value);
}
