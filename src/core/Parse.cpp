/*
 * Turns typed text into numbers, amounts, rates and dates, answering nullopt where the text does
 * not fit the form. ParseNumericText checks the spelling and splits it into sign, whole digits and
 * fraction digits; the amount, rate and number readers build on that split and add their own
 * limits. Dates take a separate path, and no state is kept between calls.
 */
#include "core/Parse.h"

#include "core/Rounding.h"

namespace {

// Only ASCII digits count; QChar::isDigit would also let in the digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

// True for "0.00" and for empty digit strings alike, since ParseNumericText leaves the whole part
// of a zero empty.
bool NumericText::isZero() const
{
    for (QChar c : whole + fraction)
        if (c != u'0')
            return false;
    return true;
}

std::optional<NumericText> ParseNumericText(const QString& input)
{
    const QString text = input.trimmed();
    qsizetype i = 0;
    const qsizetype n = text.size();
    NumericText out;
    bool signSeen = false;
    bool dollarSeen = false;
    // A sign and a dollar sign in either order, each at most once.
    while (i < n) {
        const QChar c = text.at(i);
        if ((c == u'-' || c == u'+') && !signSeen) {
            signSeen = true;
            out.negative = c == u'-';
        } else if (c == u'$' && !dollarSeen) {
            dollarSeen = true;
        } else {
            break;
        }
        ++i;
    }
    bool anyDigit = false;
    // Whole part: digits. A comma parts groups of three: one to three digits
    // before the first, exactly three after each, so "1,5" is no number at
    // all rather than 15.
    QString whole;
    qsizetype group = 0;
    bool grouped = false;
    while (i < n) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            whole += c;
            anyDigit = true;
            ++group;
        } else if (c == u',') {
            if (group == 0 || group > 3 || (grouped && group != 3))
                return std::nullopt;
            grouped = true;
            group = 0;
        } else {
            break;
        }
        ++i;
    }
    // The loop checks a group only when the next comma arrives, so the last one is checked here:
    // "1,23" fails.
    if (grouped && group != 3)
        return std::nullopt;
    if (i < n && text.at(i) == u'.') {
        ++i;
        while (i < n && isDigit(text.at(i))) {
            out.fraction += text.at(i);
            anyDigit = true;
            ++i;
        }
    }
    // Leftover text, such as a second point, an inner blank or a comma after the point, refuses
    // the whole input, as does a lone "$" or ".".
    if (i != n || !anyDigit)
        return std::nullopt;
    // Leading zeros are dropped so that callers can limit the size by counting digits: "00012"
    // counts as two.
    qsizetype lead = 0;
    while (lead < whole.size() && whole.at(lead) == u'0')
        ++lead;
    out.whole = whole.mid(lead);
    return out;
}

std::optional<Money> ParseAmount(const QString& text)
{
    const auto num = ParseNumericText(text);
    if (!num)
        return std::nullopt;
    // More whole digits than the money masks show is too large, whatever follows.
    if (num->whole.size() > 9)
        return std::nullopt;
    const std::int64_t whole = num->whole.isEmpty() ? 0 : num->whole.toLongLong();
    // The digits past the fourth decimal cannot move the cent the third and
    // fourth decide, so they are cut before the amount goes to whole cents.
    const QString frac = num->fraction.leftJustified(4, u'0').left(4);
    const std::int64_t raw = whole * 10000 + frac.toLongLong();
    const Money amount = RoundToCents(Money::fromRaw(num->negative ? -raw : raw));
    // Compared after rounding, because 999999999.999 passes the nine-digit test and rounding to
    // cents then carries it to a tenth digit.
    if (amount > kLargestTypedAmount || amount < -kLargestTypedAmount)
        return std::nullopt;
    return amount;
}

QString AmountTooLargeText()
{
    return QStringLiteral("The amount is too large. An amount cannot be more than $999,999,999.99.");
}

std::optional<QString> AmountEntryRefusal(const QString& text, const QString& notNumber)
{
    if (!ParseNumericText(text))
        return notNumber;
    // The text is known to be a number by now, so a failure here can only mean size.
    if (!ParseAmount(text))
        return AmountTooLargeText();
    return std::nullopt;
}

std::optional<double> ParseRate(const QString& text)
{
    // Signs are looked for in the text itself because the split does not record a plus; "-0" is
    // refused as well. Trailing zeros count toward the decimals.
    const auto num = ParseNumericText(text);
    if (!num || text.contains(u'-') || text.contains(u'+') || num->whole.size() > kRateWholeDigits
        || num->fraction.size() > kRateDecimals)
        return std::nullopt;
    return ParseNumber(text);
}

// A NaN fails both comparisons and so is not held.
bool RateHeld(double rate) { return rate >= 0 && rate <= kLargestRate; }

QString RateOutOfRangeText()
{
    return QStringLiteral("The rate cannot be held. A millage, percentage or ratio is at least 0 and at most 999.999999 "
                          "(three whole digits and six decimals).");
}

std::optional<double> ParseNumber(const QString& text)
{
    const auto num = ParseNumericText(text);
    if (!num)
        return std::nullopt;
    const QString plain = QStringLiteral("%1%2.%3")
                              .arg(num->negative ? "-" : "")
                              .arg(num->whole.isEmpty() ? QStringLiteral("0") : num->whole)
                              .arg(num->fraction.isEmpty() ? QStringLiteral("0") : num->fraction);
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QDate> ParseDate(const QString& input)
{
    const QStringList parts = input.trimmed().split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    const QString& m = parts.at(0);
    const QString& d = parts.at(1);
    const QString& y = parts.at(2);
    auto allDigits = [](const QString& s) {
        for (QChar c : s)
            if (!isDigit(c))
                return false;
        return !s.isEmpty();
    };
    if (!allDigits(m) || !allDigits(d) || !allDigits(y) || m.size() > 2 || d.size() > 2 || (y.size() != 4 && y.size() != 2))
        return std::nullopt;
    int year = y.toInt();
    // Two-digit years fall in 1930 to 2029: 29 gives 2029 and 30 gives 1930.
    if (y.size() == 2)
        year += year < 30 ? 2000 : 1900;
    const QDate date(year, m.toInt(), d.toInt());
    // Refuses days the calendar lacks, such as 2/30, which pass the digit tests.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Pads with zeros, so March 5, 2024 prints as "03/05/2024", a form ParseDate reads back; an
// invalid date gives an empty string.
QString FormatDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}
