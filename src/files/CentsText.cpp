#include "files/CentsText.h"

#include <algorithm>
#include <iterator>

namespace files {

namespace {

// Writes the text backwards from end; gives where it begins.
template <typename Char>
Char* putCentsTextBefore(Char* end, Money amount, bool zeroWhole)
{
    const std::int64_t raw = amount.raw();
    const std::uint64_t magnitude = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    const std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    Char* at = end;
    *--at = Char('0' + cents % 10);
    *--at = Char('0' + cents % 100 / 10);
    *--at = Char('.');
    std::uint64_t whole = cents / 100;
    if (zeroWhole || whole > 0) {
        do {
            *--at = Char('0' + whole % 10);
            whole /= 10;
        } while (whole > 0);
    }
    if (raw < 0 && cents != 0)
        *--at = Char('-');
    return at;
}

} // namespace

void appendCentsText(QString& out, Money amount, bool zeroWhole)
{
    // Built in a buffer of its own: a text appended to character by character
    // costs more than the arithmetic.
    char16_t buffer[kCentsTextRoom];
    char16_t* const end = buffer + std::size(buffer);
    const char16_t* at = putCentsTextBefore(end, amount, zeroWhole);
    out.append(QStringView(at, end - at));
}

char* putCentsText(char* p, Money amount, bool zeroWhole)
{
    char buffer[kCentsTextRoom];
    char* const end = buffer + std::size(buffer);
    const char* at = putCentsTextBefore(end, amount, zeroWhole);
    return std::copy(at, const_cast<const char*>(end), p);
}

QString centsText(Money amount, bool zeroWhole)
{
    QString text;
    appendCentsText(text, amount, zeroWhole);
    return text;
}

} // namespace files
