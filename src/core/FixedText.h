#pragma once
// Texts of a set width: bill numbers, control numbers and the shared
// variables declared with a length. A shorter value is filled with blanks on
// the right, a longer one is cut at the width, and a reader always gets the
// full width, trailing blanks included (a control number of six characters in
// an eight-character variable reads back with two blanks and is matched that
// way).

#include "core/Format.h"
#include "core/Masks.h"

#include <QString>
#include <QStringList>
#include <QVariant>

template <int N>
class FixedText {
    static_assert(N > 0);

public:
    static constexpr int width = N;

    FixedText() : m_text(N, u' ') {}
    FixedText(const QString& value) : m_text(fit(value)) {}
    FixedText& operator=(const QString& value)
    {
        m_text = fit(value);
        return *this;
    }

    // All N characters.
    const QString& text() const { return m_text; }
    operator QString() const { return m_text; }
    QVariant toVariant() const { return QVariant(m_text); }
    QString trimmed() const { return m_text.trimmed(); }
    bool isBlank() const { return m_text.trimmed().isEmpty(); }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.m_text == b.m_text; }
    friend bool operator==(const FixedText& a, const QString& b) { return a.m_text == b; }

private:
    static QString fit(const QString& value)
    {
        return value.size() >= N ? value.left(N) : value.leftJustified(N, u' ');
    }
    QString m_text;
};

// A bill number as stored and looked up: right-aligned in six characters
// ("12" gives "    12"); a number that is not all digits ("A12345") keeps its
// letters and is right-aligned the same way. A longer value is returned whole
// rather than cut, so it can never match another bill.
inline QString BillNumberText(const QString& typed) { return FormatRight(typed, QString::fromLatin1(mask::BillNumber)); }
inline QString BillNumberText(std::int64_t number) { return FormatRight(number, QString::fromLatin1(mask::BillNumber)); }

// The one look-up rule of a typed or scanned control number: the texts to try,
// in turn. Trailing blanks are ignored. A number of up to six characters is
// padded with zeros to six ("123" gives "000123"), other short texts are
// right-aligned in six; a longer entry is tried as typed. An all-digit entry
// shorter than eight is then tried padded with zeros to eight, the width the
// system gives the control numbers it creates.
inline QStringList ControlNumberTexts(const QString& typed)
{
    QString t = typed;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    QStringList texts;
    if (t.trimmed().isEmpty())
        return texts;
    texts << (t.size() <= 6 ? FormatRight(t, QString::fromLatin1(mask::SixDigits)) : t);
    bool digits = true;
    for (QChar c : t)
        digits = digits && c.isDigit();
    if (digits && t.size() < 8) {
        const QString eight = t.rightJustified(8, u'0');
        if (!texts.contains(eight))
            texts << eight;
    }
    return texts;
}
