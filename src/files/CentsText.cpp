#include "files/CentsText.h"

#include <iterator>

namespace files {

void appendCentsText(QString& out, Money amount, bool zeroWhole)
{
    const std::int64_t raw = amount.raw();
    const std::uint64_t magnitude = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    const std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    // Built in a buffer of its own: a text appended to character by character
    // costs more than the arithmetic.
    char16_t buffer[32];
    char16_t* end = buffer + std::size(buffer);
    char16_t* at = end;
    *--at = char16_t(u'0' + cents % 10);
    *--at = char16_t(u'0' + cents % 100 / 10);
    *--at = u'.';
    std::uint64_t whole = cents / 100;
    if (zeroWhole || whole > 0) {
        do {
            *--at = char16_t(u'0' + whole % 10);
            whole /= 10;
        } while (whole > 0);
    }
    if (raw < 0 && cents != 0)
        *--at = u'-';
    out.append(QStringView(at, end - at));
}

QString centsText(Money amount, bool zeroWhole)
{
    QString text;
    appendCentsText(text, amount, zeroWhole);
    return text;
}

} // namespace files
