/*
 * Computes barcode check digits and Code 128 C texts. Both public paths reduce the text with
 * digitsOf first, and Mod10CheckDigit form 0 passes its digits and check digit on to
 * EncodeCode128C.
 */
#include "core/CheckDigits.h"

namespace {

// Compares with '0' to '9' and not isDigit, so the callers' subtraction of '0' stays within 0 to
// 9.
QString digitsOf(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

// The font's character for a symbol value. The codes are those of the
// Windows-1252 page, which agrees with Unicode from 0xA0 on.
QChar fontChar(int value)
{
    // Value 0 would otherwise fall on the blank; 1 to 94 give 33 to 126, and 95 to 102 give 195 to
    // 202.
    if (value == 0)
        return QChar(194);
    if (value <= 94)
        return QChar(value + 32);
    return QChar(value + 100);
}

// "12345" sums to 15 + 4 + 9 + 2 + 3 = 33, giving 7; no digits give 0.
int mod10(const QString& digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits.at(i).unicode() - u'0') * weight;
        weight = weight == 3 ? 1 : 3;
    }
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

} // namespace

int Mod10Digit(const QString& text)
{
    return mod10(digitsOf(text));
}

QVariant Mod10CheckDigit(const QString& text, int form)
{
    const QString digits = digitsOf(text);
    const int check = mod10(digits);
    switch (form) {
    case 0:
        return EncodeCode128C(digits + QString::number(check), 0);
    case 1:
        return digits.mid(0, 5) + u' ' + digits.mid(5, 5) + u' ' + digits.mid(10, 5) + u' '
            + digits.mid(15, 4) + QString::number(check);
    case 2:
        return check;
    default:
        return {};
    }
}

QString EncodeCode128C(const QString& text, int form)
{
    if (form < 0 || form > 2)
        return {};
    QString digits = digitsOf(text.trimmed());
    if (digits.size() % 2 != 0)
        digits.prepend(u'0');
    QString data;
    // Starts with the start symbol's value, 105: "1234" gives 105 + 12 * 1 + 34 * 2 = 185, and 185
    // % 103 = 82.
    long long sum = 105;
    long long position = 1;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int value = (digits.at(i).unicode() - u'0') * 10 + (digits.at(i + 1).unicode() - u'0');
        data += fontChar(value);
        sum += value * position;
        ++position;
    }
    const int check = static_cast<int>(sum % 103);
    switch (form) {
    case 0:
        return QChar(205) + data + fontChar(check) + QChar(206) + u' ';
    case 1:
        return digits + QString::number(check);
    default:
        return QString::number(check);
    }
}
