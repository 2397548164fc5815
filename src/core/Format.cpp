#include "core/Format.h"
#include "core/Parse.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace {

void stripLeadingZeros(QString& digits)
{
    qsizetype k = 0;
    while (k < digits.size() && digits.at(k) == u'0')
        ++k;
    digits.remove(0, k);
}

NumericText fromUnsigned(bool negative, std::uint64_t whole, std::uint64_t frac, int fracDigits)
{
    NumericText n;
    n.negative = negative;
    n.whole = whole == 0 ? QString() : QString::number(whole);
    if (fracDigits > 0)
        n.fraction = QString::number(frac).rightJustified(fracDigits, u'0');
    return n;
}

NumericText fromInt(std::int64_t v)
{
    const std::uint64_t a = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
    return fromUnsigned(v < 0, a, 0, 0);
}

NumericText fromMoney(Money m)
{
    const std::int64_t raw = m.raw();
    const std::uint64_t a = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    return fromUnsigned(raw < 0, a / 10000, a % 10000, 4);
}

// A floating value is read as the decimal number its 15 significant digits
// write, so 1.005 formats as the 1.005 it stands for, not the binary value a
// hair below it.
NumericText fromDouble(double v)
{
    NumericText n;
    if (!std::isfinite(v) || v == 0.0)
        return n;
    n.negative = v < 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    // d.dddddddddddddde[+-]xx
    QString digits;
    digits += QChar::fromLatin1(buf[0]);
    for (int k = 2; k < 16; ++k)
        digits += QChar::fromLatin1(buf[k]);
    const int exponent = std::atoi(buf + 17);
    const int before = exponent + 1; // digits in front of the point
    if (before <= 0) {
        n.fraction = QString(-before, u'0') + digits;
    } else if (before >= digits.size()) {
        n.whole = digits + QString(before - digits.size(), u'0');
    } else {
        n.whole = digits.left(before);
        n.fraction = digits.mid(before);
    }
    stripLeadingZeros(n.whole);
    return n;
}

void timesHundred(NumericText& n)
{
    const QString f = n.fraction.leftJustified(2, u'0');
    n.whole += f.left(2);
    n.fraction = n.fraction.mid(2);
    stripLeadingZeros(n.whole);
}

// Half away from zero: the sign stays aside, so rounding the magnitude up is
// rounding away from zero.
void roundTo(NumericText& n, int places)
{
    if (n.fraction.size() <= places)
        return;
    const bool up = n.fraction.at(places) >= u'5';
    n.fraction.truncate(places);
    if (!up)
        return;
    QString digits = n.whole + n.fraction;
    qsizetype i = digits.size() - 1;
    while (i >= 0 && digits.at(i) == u'9') {
        digits[i] = u'0';
        --i;
    }
    if (i < 0)
        digits.prepend(u'1');
    else
        digits[i] = QChar(digits.at(i).unicode() + 1);
    n.whole = digits.left(digits.size() - places);
    n.fraction = digits.right(places);
    stripLeadingZeros(n.whole);
}

struct MaskItem {
    enum Kind { Whole, Fraction, Point, Literal } kind;
    QChar digit;  // '0' or '#' for digit positions
    QString text; // literal text
};

struct Mask {
    std::vector<MaskItem> items;
    bool grouping = false;
    bool percent = false;
    int wholeCount = 0;
    int minWhole = 0;     // whole digits that always print: from the first `0` on
    int fracCount = 0;
    int lastFracZero = -1; // fraction digits up to here always print
    // Literals, one run of whole places and an optional point with fraction
    // places that all print: every amount column of the reports. Such a mask
    // is written straight from a scaled integer (see formatPlaces).
    bool byPlaces = false;
    QString prefix, suffix;
    bool point = false;
};

Mask parseMask(const QString& text)
{
    Mask m;
    bool inFraction = false;
    int firstWholeZero = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            if (i + 1 < text.size())
                m.items.push_back({MaskItem::Literal, {}, QString(text.at(++i))});
        } else if (c == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            m.items.push_back({MaskItem::Literal, {}, text.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'0' || c == u'#') {
            if (inFraction) {
                if (c == u'0')
                    m.lastFracZero = m.fracCount;
                ++m.fracCount;
                m.items.push_back({MaskItem::Fraction, c, {}});
            } else {
                if (c == u'0' && firstWholeZero < 0)
                    firstWholeZero = m.wholeCount;
                ++m.wholeCount;
                m.items.push_back({MaskItem::Whole, c, {}});
            }
        } else if (c == u'.' && !inFraction) {
            inFraction = true;
            m.items.push_back({MaskItem::Point, {}, QStringLiteral(".")});
        } else if (c == u',') {
            if (!inFraction)
                m.grouping = true;
        } else {
            if (c == u'%')
                m.percent = true;
            m.items.push_back({MaskItem::Literal, {}, QString(c)});
        }
    }
    m.minWhole = firstWholeZero < 0 ? 0 : m.wholeCount - firstWholeZero;

    // Literals | whole places | point and fraction places | literals.
    size_t i = 0;
    while (i < m.items.size() && m.items[i].kind == MaskItem::Literal)
        m.prefix += m.items[i++].text;
    const size_t wholeStart = i;
    while (i < m.items.size() && m.items[i].kind == MaskItem::Whole)
        ++i;
    const bool wholeRun = i > wholeStart && i - wholeStart == size_t(m.wholeCount);
    if (i < m.items.size() && m.items[i].kind == MaskItem::Point) {
        m.point = true;
        ++i;
    }
    while (i < m.items.size() && m.items[i].kind == MaskItem::Fraction)
        ++i;
    while (i < m.items.size() && m.items[i].kind == MaskItem::Literal)
        m.suffix += m.items[i++].text;
    m.byPlaces = wholeRun && i == m.items.size() && !m.percent && m.fracCount <= 4 && m.lastFracZero + 1 == m.fracCount
                 && m.minWhole <= 20;
    return m;
}

QString groupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    return out;
}

// A mask without any character: the plain number.
QString generalNumber(const NumericText& n)
{
    QString frac = n.fraction;
    while (frac.endsWith(u'0'))
        frac.chop(1);
    QString out = n.whole.isEmpty() ? QStringLiteral("0") : n.whole;
    if (!frac.isEmpty())
        out += u'.' + frac;
    if (n.negative && !(n.whole.isEmpty() && frac.isEmpty()))
        out.prepend(u'-');
    return out;
}

// Reports and files format the same few masks for every line, mostly one
// mask many times over: the last mask asked for is known by its text's data
// without hashing it again (the copy kept holds that data unchanged).
const Mask& maskOf(const QString& maskText)
{
    thread_local QHash<QString, std::shared_ptr<const Mask>> parsed;
    thread_local QString lastText;
    thread_local std::shared_ptr<const Mask> last;
    if (last && maskText.constData() == lastText.constData() && maskText.size() == lastText.size())
        return *last;
    auto known = parsed.constFind(maskText);
    if (known == parsed.constEnd())
        known = parsed.insert(maskText, std::make_shared<const Mask>(parseMask(maskText)));
    lastText = maskText;
    last = *known;
    return *last;
}

// A number given as a magnitude in units of 10^-scale, under a mask written
// by places: rounded half away from zero to the mask's fraction places (the
// first dropped digit decides, as roundTo does), then the literals, the whole
// digits zero-filled to the "0" places and grouped, the point and the
// fraction. The same text format() writes, without its digit strings.
// nullopt when the mask is not of that shape or the number would not fit.
std::optional<QString> formatPlaces(bool negative, std::uint64_t magnitude, int scale, const QString& maskText)
{
    if (maskText.isEmpty())
        return std::nullopt;
    const Mask& m = maskOf(maskText);
    if (!m.byPlaces)
        return std::nullopt;
    static constexpr std::uint64_t kTen[] = {1, 10, 100, 1000, 10000, 100000};
    std::uint64_t units = magnitude;   // in 10^-fracCount
    if (scale > m.fracCount) {
        const std::uint64_t step = kTen[scale - m.fracCount];
        units = magnitude / step + (magnitude % step >= step / 2 ? 1 : 0);
    } else if (scale < m.fracCount) {
        const std::uint64_t step = kTen[m.fracCount - scale];
        if (magnitude > std::uint64_t(1) << 48)
            return std::nullopt;
        units = magnitude * step;
    }
    std::uint64_t whole = units / kTen[m.fracCount];
    std::uint64_t fraction = units % kTen[m.fracCount];

    // Written from the right into a buffer: fraction, point, whole digits.
    char16_t buf[96];
    char16_t* const end = buf + std::size(buf);
    char16_t* p = end;
    for (int k = 0; k < m.fracCount; ++k, fraction /= 10)
        *--p = char16_t(u'0' + fraction % 10);
    if (m.point)
        *--p = u'.';
    for (int digit = 0; whole > 0 || digit < m.minWhole; ++digit) {
        if (m.grouping && digit > 0 && digit % 3 == 0)
            *--p = u',';
        *--p = char16_t(u'0' + whole % 10);
        whole /= 10;
    }
    QString out;
    out.reserve(1 + m.prefix.size() + (end - p) + m.suffix.size());
    if (negative && units != 0)
        out += u'-';
    out += m.prefix;
    out.append(reinterpret_cast<const QChar*>(p), end - p);
    out += m.suffix;
    return out;
}

std::uint64_t magnitudeOf(std::int64_t v) { return v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v); }

QString format(NumericText n, const QString& maskText)
{
    if (maskText.isEmpty())
        return generalNumber(n);
    const Mask& m = maskOf(maskText);
    if (m.percent)
        timesHundred(n);
    roundTo(n, m.fracCount);

    QString whole = n.whole;
    if (whole.size() < m.minWhole)
        whole = whole.rightJustified(m.minWhole, u'0');
    if (m.grouping)
        whole = groupThousands(whole);
    const QString frac = n.fraction.leftJustified(m.fracCount, u'0');
    int lastNonZero = -1;
    for (int k = 0; k < frac.size(); ++k)
        if (frac.at(k) != u'0')
            lastNonZero = k;
    const int printedFrac = std::max(m.lastFracZero, lastNonZero) + 1;

    // The whole digits fill the positions from the right; the leftmost
    // position takes whatever is left, so the whole part is never cut.
    std::vector<QString> wholeOut(static_cast<size_t>(m.wholeCount));
    if (m.wholeCount == 1 || (m.wholeCount > 1 && m.grouping)) {
        wholeOut[0] = whole;
    } else if (m.wholeCount > 1) {
        qsizetype j = whole.size();
        for (int k = m.wholeCount - 1; k >= 1 && j > 0; --k, --j)
            wholeOut[static_cast<size_t>(k)] = whole.at(j - 1);
        wholeOut[0] = whole.left(j);
    }

    QString out;
    int wi = 0;
    int fi = 0;
    bool wholePlaced = m.wholeCount > 0;
    for (const MaskItem& item : m.items) {
        switch (item.kind) {
        case MaskItem::Whole:
            out += wholeOut[static_cast<size_t>(wi++)];
            break;
        case MaskItem::Point:
        case MaskItem::Fraction:
            if (!wholePlaced) {
                out += whole;
                wholePlaced = true;
            }
            if (item.kind == MaskItem::Point)
                out += u'.';
            else if (fi < printedFrac)
                out += frac.at(fi);
            if (item.kind == MaskItem::Fraction)
                ++fi;
            break;
        case MaskItem::Literal:
            out += item.text;
            break;
        }
    }
    if (n.negative && !n.isZero())
        out.prepend(u'-');
    return out;
}

QString padRight(QString formatted, const QString& mask)
{
    if (formatted == QLatin1String("."))
        formatted.clear();
    // Never more blanks than the old twenty; a value wider than its mask is
    // returned whole rather than failing.
    const qsizetype blanks = std::min<qsizetype>(20, mask.size() - formatted.size());
    if (blanks > 0)
        formatted.prepend(QString(blanks, u' '));
    return formatted;
}

QString formatRight(const NumericText& n, const QString& mask)
{
    QString effective = mask;
    if (!n.isZero() && effective.endsWith(QLatin1String(".##")))
        effective = effective.chopped(3) + QLatin1String(".00");
    return padRight(format(n, effective), mask);
}

QString formatRate(const NumericText& n, const QString& mask)
{
    QString s = format(n, mask);
    if (s.endsWith(QLatin1String(".%")))
        s = s.chopped(2) + u'%';
    return s;
}

} // namespace

QString FormatNumber(double value, const QString& mask) { return format(fromDouble(value), mask); }
QString FormatNumber(Money value, const QString& mask)
{
    if (auto text = formatPlaces(value.raw() < 0, magnitudeOf(value.raw()), 4, mask))
        return *std::move(text);
    return format(fromMoney(value), mask);
}
QString FormatNumber(std::int64_t value, const QString& mask)
{
    if (auto text = formatPlaces(value < 0, magnitudeOf(value), 0, mask))
        return *std::move(text);
    return format(fromInt(value), mask);
}

QString FormatRight(double value, const QString& mask) { return formatRight(fromDouble(value), mask); }
QString FormatRight(Money value, const QString& mask) { return formatRight(fromMoney(value), mask); }
QString FormatRight(std::int64_t value, const QString& mask) { return formatRight(fromInt(value), mask); }

namespace {

// What formatRight makes of a stored number of plain digits between blanks
// (a bill or control number) under a mask of digit places only: the digits
// without their leading zeros, zero-filled to the mask's "0" places and
// blank-filled to its width. Files of the whole duplicate write two such
// numbers a bill; nullopt for any other text or mask.
std::optional<QString> plainDigitsRight(const QString& value, const QString& maskText)
{
    const Mask& m = maskOf(maskText);
    if (maskText.isEmpty() || m.grouping || m.percent || m.items.size() != size_t(m.wholeCount))
        return std::nullopt;
    qsizetype begin = 0, end = value.size();
    while (begin < end && value.at(begin) == u' ')
        ++begin;
    while (end > begin && value.at(end - 1) == u' ')
        --end;
    if (begin == end)
        return std::nullopt;
    for (qsizetype i = begin; i < end; ++i)
        if (value.at(i) < u'0' || value.at(i) > u'9')
            return std::nullopt;
    while (begin < end && value.at(begin) == u'0')
        ++begin;
    const qsizetype digits = end - begin;
    const qsizetype width = std::max<qsizetype>(digits, m.minWhole);
    const qsizetype blanks = std::clamp<qsizetype>(maskText.size() - width, 0, 20);
    QString out(blanks + width, u'0');
    std::fill_n(out.begin(), blanks, u' ');
    std::copy(value.cbegin() + begin, value.cend() - (value.size() - end), out.end() - digits);
    return out;
}

} // namespace

QString FormatRight(const QString& value, const QString& mask)
{
    if (auto plain = plainDigitsRight(value, mask))
        return *plain;
    if (const auto n = ParseNumericText(value))
        return formatRight(*n, mask);
    return padRight(value, mask);
}

QString FormatRight(const QVariant& value, const QString& mask)
{
    if (value.isNull() || !value.isValid())
        return formatRight(NumericText{}, mask);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FormatRight(value.toLongLong(), mask);
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatRight(value.toDouble(), mask);
    default:
        return FormatRight(value.toString(), mask);
    }
}

QString FormatRate(double value, const QString& mask) { return formatRate(fromDouble(value), mask); }
QString FormatRate(Money value, const QString& mask) { return formatRate(fromMoney(value), mask); }
