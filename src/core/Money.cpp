/*
 * Converts money between its raw count of ten-thousandths and doubles, decimal text and database
 * values, and rounds it to cents. fromVariant picks the conversion by the value's type and tries
 * exact decimal text before falling back to a double. A double beyond the range throws
 * MoneyOverflow, while such text makes fromDecimalText return nullopt.
 */
#include "core/Money.h"

#include <cmath>
#include <optional>

Money Money::fromDouble(double value)
{
    const double rounded = std::nearbyint(value * 10000.0); // FE_TONEAREST: half to even
    // 2^63 is exact as a double; anything from it up (or a NaN) does not convert.
    constexpr double kLimit = 9223372036854775808.0;
    // The test is negated so that a NaN, for which both comparisons are false, throws too; casting
    // it to an integer would be undefined.
    if (!(rounded > -kLimit && rounded < kLimit))
        throw MoneyOverflow();
    return fromRaw(static_cast<std::int64_t>(rounded));
}

std::optional<Money> Money::fromDecimalText(const QString& input)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (text.startsWith('-') || text.startsWith('+')) {
        negative = text.startsWith('-');
        text = text.mid(1);
    }
    const qsizetype dot = text.indexOf('.');
    const QString whole = dot < 0 ? text : text.left(dot);
    QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    if (whole.isEmpty() && frac.isEmpty())
        return std::nullopt;
    for (QChar c : whole + frac)
        if (!c.isDigit())
            return std::nullopt;
    // Beyond four decimals the value is rounded half away from zero.
    bool roundUp = false;
    if (frac.size() > 4) {
        roundUp = frac.at(4) >= '5';
        frac = frac.left(4);
    }
    frac = frac.leftJustified(4, '0');
    bool ok = true;
    const std::int64_t units = whole.isEmpty() ? 0 : whole.toLongLong(&ok);
    std::int64_t raw = 0;
    // The carry is one raw unit, so "0.99995" becomes 9999 + 1 = 10000, a whole dollar.
    if (!ok || __builtin_mul_overflow(units, 10000, &raw) || __builtin_add_overflow(raw, frac.toLongLong() + (roundUp ? 1 : 0), &raw))
        return std::nullopt;
    return fromRaw(negative ? -raw : raw);
}

Money Money::fromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromRaw(mul(value.toLongLong(), 10000));
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        if (auto m = fromDecimalText(value.toString()))
            return *m;
        // Text such as "1e3" is no plain decimal and is read as a double; text that is no number
        // at all gives 0.
        return fromDouble(value.toDouble());
    }
}

QString Money::toDecimalText() const
{
    // Unsigned negation also gives the magnitude of the lowest 64-bit value, which has no signed
    // positive.
    const std::uint64_t a = m_raw < 0 ? std::uint64_t(0) - std::uint64_t(m_raw) : std::uint64_t(m_raw);
    QString frac = QString::number(a % 10000).rightJustified(4, '0');
    while (frac.size() > 2 && frac.endsWith('0'))
        frac.chop(1);
    return QString("%1%2.%3").arg(m_raw < 0 ? "-" : "").arg(a / 10000).arg(frac);
}

Money Money::roundedToCents() const
{
    // Integer division cuts toward zero, so the magnitude is rounded and the sign put back: raw
    // -12350 gives 12400, then -12400.
    const std::int64_t a = m_raw < 0 ? sub(0, m_raw) : m_raw;
    const std::int64_t r = add(a, 50) / 100 * 100;
    return fromRaw(m_raw < 0 ? -r : r);
}
