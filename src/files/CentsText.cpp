#include "files/CentsText.h"

namespace files {

QString centsText(Money amount, bool zeroWhole)
{
    const std::int64_t raw = amount.raw();
    const std::uint64_t magnitude = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    const std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    QString text;
    if (raw < 0 && cents != 0)
        text += QLatin1Char('-');
    if (zeroWhole || cents >= 100)
        text += QString::number(cents / 100);
    text += QLatin1Char('.');
    text += QLatin1Char(char('0' + cents % 100 / 10));
    text += QLatin1Char(char('0' + cents % 10));
    return text;
}

} // namespace files
