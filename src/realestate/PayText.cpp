/*
 * Turns amounts, dates, bill numbers and names into display text, and reads typed amounts and
 * dates back. The three dollar formats share dollarText and differ only in its two flags. The
 * parsers return nullopt for text they do not recognise, which keeps a typed zero distinct from no
 * amount.
 */
#include "realestate/PayText.h"

#include <QRegularExpression>

namespace re {

static QString grouped(std::int64_t whole)
{
    QString digits = QString::number(whole);
    // Works from the right so that an inserted comma does not shift the places still to come:
    // 1234567 becomes 1234,567 and then 1,234,567. A minus sign would count as a digit, so whole
    // must not be negative.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, ',');
    return digits;
}

static QString dollarText(Money m, bool leadingZero, bool thousands)
{
    const Money r = m.roundedToCents();
    const std::int64_t raw = r.raw() < 0 ? -r.raw() : r.raw();
    // The raw value counts ten-thousandths: 12345600 gives 1234 whole and 5600 / 100 = 56 cents.
    const std::int64_t whole = raw / 10000;
    const int cents = static_cast<int>((raw % 10000) / 100);
    QString wholeText = whole == 0 && !leadingZero ? QString() : thousands ? grouped(whole) : QString::number(whole);
    return QStringLiteral("%1$%2.%3").arg(r.raw() < 0 ? "-" : "", wholeText, QString::number(cents).rightJustified(2, '0'));
}

QString dollarsNoLeadingZero(Money m) { return dollarText(m, false, true); }
QString dollars(Money m) { return dollarText(m, true, true); }
QString dollarsShort(Money m) { return dollarText(m, false, false); }

std::optional<Money> parseTypedAmount(const QString& input)
{
    QString t = input.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QString sign;
    if (t.startsWith('-') || t.startsWith('+')) {
        sign = t.left(1);
        t = t.mid(1).trimmed();
    }
    if (t.startsWith('$'))
        t = t.mid(1).trimmed();
    // The sign may stand before or after the dollar sign, so "-$5" and "$-5" read alike; a second
    // sign stays in the text and fails the pattern.
    if (sign.isEmpty() && (t.startsWith('-') || t.startsWith('+'))) {
        sign = t.left(1);
        t = t.mid(1).trimmed();
    }
    // Commas must part full groups of three: "1,234.5" passes, "12,34" does not. The digits before
    // the point may be absent, as in ".50", so a lone "." needs its own test.
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,3}(,\\d{3})+|\\d*)(\\.\\d*)?$"));
    if (!shape.match(t).hasMatch() || t == QStringLiteral("."))
        return std::nullopt;
    t.remove(',');
    return Money::fromDecimalText(sign + t);
}

std::optional<QDate> parseTypedDate(const QString& input)
{
    const QString t = input.trimmed();
    for (const char* form : {"MM/dd/yyyy", "M/d/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(form));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

QString billNumberText(const QString& typed)
{
    QString t = typed.trimmed();
    bool numeric = false;
    const qlonglong n = t.toLongLong(&numeric);
    // Leading zeros go before padding: "000123" becomes "   123". Text that is no number is padded
    // as typed, and nothing longer than six characters is cut.
    if (numeric && n >= 0)
        t = QString::number(n);
    return t.rightJustified(6, ' ');
}

QString properCase(const QString& text)
{
    QString out = text;
    while (out.endsWith(' '))
        out.chop(1);
    bool start = true;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // Only a space starts a new word, so "TWP/BORO LINE" becomes "Twp/boro Line".
        out[i] = start ? out.at(i).toUpper() : out.at(i).toLower();
        start = out.at(i) == ' ';
    }
    return out;
}

// Cuts or pads to exactly the width: at 5, "ABCDEFG" gives "ABCDE" and "AB" gets three blanks.
QString fixedWidth(const QString& text, int width) { return text.left(width).leftJustified(width, ' '); }

} // namespace re
