#include "core/Windows1252.h"

#include <algorithm>
#include <array>

namespace {

// The characters of bytes 0x80 to 0x9F; 0 where the code page defines none.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

char byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] != 0 && kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray toWindows1252(const QString& text)
{
    // One byte a character: files of a whole duplicate run to tens of megabytes.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* to = out.data();
    const QChar* end = text.constEnd();
    for (const QChar* c = text.constBegin(); c != end; ++c) {
        *to++ = byteOf(c->unicode());
        // The two halves of one character are one "?".
        if (c->isHighSurrogate() && c + 1 != end && (c + 1)->isLowSurrogate())
            ++c;
    }
    out.truncate(to - out.constData());
    return out;
}

QString windows1252Characters(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); }))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate()) {
            out += c;
            continue;
        }
        out += QLatin1Char('?');
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return out;
}

namespace {

// Every control character (tabs and line ends, vertical tab, form feed, the
// C1 next line U+0085 among them) and the Unicode line and paragraph
// separators: each starts a new line or moves the text in some reader, and
// none is a letter the other body's system or the paper could show.
bool breaksLine(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

QString blanksForBreaks(QString text)
{
    for (QChar& c : text)
        if (breaksLine(c))
            c = QLatin1Char(' ');
    return text;
}

} // namespace

QString oneLineText(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return breaksLine(c) || c.isSurrogate(); }))
        return text;
    return blanksForBreaks(windows1252Characters(text));
}

QString withoutLineBreaks(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), breaksLine))
        return text;
    return blanksForBreaks(text);
}

bool isOneLineAscii(QByteArrayView text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || breaksLine(QLatin1Char(c));
    });
}

QString fromWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u < 0xA0)
            out.append(kHigh[u - 0x80] ? QChar(kHigh[u - 0x80]) : QChar(u'?'));
        else
            out.append(QChar(u));
    }
    return out;
}

QString quotedField(const QString& text)
{
    QString field = oneLineText(text);
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}
