#pragma once
// A currency amount held as a signed count of ten-thousandths of a dollar,
// the way the tax database's currency columns hold it: sums and comparisons
// are exact, and nothing is lost between the four stored decimals.

#include <QString>
#include <QVariant>
#include <compare>
#include <optional>
#include <cstdint>

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { Money m; m.m_raw = tenThousandths; return m; }
    static constexpr Money fromCents(std::int64_t cents) { return fromRaw(cents * 100); }
    // Whole dollars and cents as written, e.g. Money::dollars(12, 34) is 12.34.
    static constexpr Money dollars(std::int64_t whole, int cents = 0) { return fromRaw(whole * 10000 + (whole < 0 ? -cents : cents) * 100); }
    // Conversion of a floating value to currency rounds half to even at the
    // fourth decimal, as the old currency conversion did.
    static Money fromDouble(double value);
    // Reads "1234.5", "-0.25", "12" exactly; nullopt when the text is not a plain decimal.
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

    constexpr Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Money operator-() const { return fromRaw(-m_raw); }
    Money& operator+=(Money o) { m_raw += o.m_raw; return *this; }
    Money& operator-=(Money o) { m_raw -= o.m_raw; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    std::int64_t m_raw = 0;
};
