#pragma once
// What the collector may type into a box. A length limit binds what is typed,
// not what the program puts in: a stored text longer than the limit is shown
// whole and saved whole, where the box's own limit would cut it on the way in.

#include "core/Parse.h"

#include <QLineEdit>
#include <QValidator>
#include <QVariant>
#include <algorithm>

namespace shell {

inline void limitTyping(QLineEdit* box, int limit)
{
    box->setProperty("typingLimit", limit);
    box->setMaxLength(limit);
}

// Puts a text into a box whole: a box whose typing is limited takes up to
// its limit or up to this text's length, whichever is more. The box shows the
// text from its first character.
inline void setTextWhole(QLineEdit* box, const QString& text)
{
    const int limit = box->property("typingLimit").toInt();
    if (limit > 0)
        box->setMaxLength(std::max<int>(limit, int(text.size())));
    box->setText(text);
    box->setCursorPosition(0);
}

// Every box the collector types money into takes what ParseAmount reads, or
// the start of such a text ("$", "-", "1,"), with at most two decimals: a key
// that would make it anything else (a letter, a blank, a tenth whole digit, a
// third decimal) changes nothing in the box, so no fraction of a cent is ever
// typed. An assessment takes whole dollars only (the point is refused, and the
// box's own limit and check bound its size); a fee or an amount paid takes no
// sign.
enum class AmountSign { Either, NotNegative };

class AmountTyping : public QValidator {
public:
    AmountTyping(QObject* parent, int places, AmountSign sign) : QValidator(parent), m_places(places), m_sign(sign) {}
    State validate(QString& text, int&) const override
    {
        if (text.contains(u' '))
            return Invalid;
        if (m_sign == AmountSign::NotNegative && text.contains(u'-'))
            return Invalid;
        if (const qsizetype point = text.indexOf(u'.'); point >= 0 && (m_places == 0 || text.size() - point - 1 > m_places))
            return Invalid;
        if (text.isEmpty() || readable(text + u'0'))
            return readable(text) ? Acceptable : Intermediate;
        return readable(text) ? Acceptable : Invalid;
    }

private:
    bool readable(const QString& text) const { return m_places == 0 ? ParseNumericText(text).has_value() : ParseAmount(text).has_value(); }

    int m_places;
    AmountSign m_sign;
};

inline void typeAmountsOnly(QLineEdit* box, AmountSign sign = AmountSign::Either)
{
    box->setValidator(new AmountTyping(box, 2, sign));
}
inline void typeWholeDollarsOnly(QLineEdit* box) { box->setValidator(new AmountTyping(box, 0, AmountSign::Either)); }

// A box for a number of digits (a ZIP code) takes digits only.
class DigitTyping : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override
    {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) ? Acceptable : Invalid;
    }
};

inline void typeDigitsOnly(QLineEdit* box) { box->setValidator(new DigitTyping(box)); }

} // namespace shell
