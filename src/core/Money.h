#pragma once
// A currency amount held as a signed count of ten-thousandths of a dollar,
// the way the tax database's currency columns hold it: sums and comparisons
// are exact, and nothing is lost between the four stored decimals.

#include <QString>
#include <QVariant>
#include <compare>
#include <optional>
#include <cstdint>
#include <stdexcept>

// An amount that does not fit the currency range (about 922 trillion
// dollars either way): the arithmetic stops rather than wrap into garbage.
class MoneyOverflow : public std::overflow_error {
public:
    MoneyOverflow() : std::overflow_error("amount beyond the currency range") {}
};

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { Money m; m.m_raw = tenThousandths; return m; }
    static constexpr Money fromCents(std::int64_t cents) { return fromRaw(mul(cents, 100)); }
    // Whole dollars and cents as written, e.g. Money::dollars(12, 34) is 12.34.
    static constexpr Money dollars(std::int64_t whole, int cents = 0) { return fromRaw(add(mul(whole, 10000), (whole < 0 ? -cents : cents) * 100)); }
    // Conversion of a floating value to currency rounds half to even at the
    // fourth decimal, as the old currency conversion did. Throws MoneyOverflow
    // beyond the range (and for a value that is not a number).
    static Money fromDouble(double value);
    // Reads "1234.5", "-0.25", "12" exactly; nullopt when the text is not a
    // plain decimal or lies beyond the range.
    static std::optional<Money> fromDecimalText(const QString& text);
    // A database value: Null and empty read as 0 (NullToZero), numbers and
    // numeric text read exactly where they can.
    static Money fromVariant(const QVariant& value);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / 10000.0; }
    // Plain decimal text with four decimals trimmed to at least two ("12.50", "-3.1234"),
    // the form written into SQL parameters.
    QString toDecimalText() const;
    // Bound into a statement as its exact decimal text.
    QVariant toVariant() const { return QVariant(toDecimalText()); }

    // Rounded to cents, half away from zero.
    Money roundedToCents() const;
    bool isZero() const { return m_raw == 0; }

    // Sums and differences are exact; one beyond the range throws MoneyOverflow.
    constexpr Money operator+(Money o) const { return fromRaw(add(m_raw, o.m_raw)); }
    constexpr Money operator-(Money o) const { return fromRaw(sub(m_raw, o.m_raw)); }
    constexpr Money operator-() const { return fromRaw(sub(0, m_raw)); }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    static constexpr std::int64_t add(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r))
            throw MoneyOverflow();
        return r;
    }
    static constexpr std::int64_t sub(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            throw MoneyOverflow();
        return r;
    }
    static constexpr std::int64_t mul(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            throw MoneyOverflow();
        return r;
    }

    std::int64_t m_raw = 0;
};
