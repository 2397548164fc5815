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

// A box for an amount takes what ParseAmount reads, or the start of such a
// text ("$", "-", "1,"); a key that would make it anything else (a letter, a
// blank, a tenth whole digit) changes nothing in the box.
class AmountTyping : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override
    {
        if (text.contains(u' '))
            return Invalid;
        if (text.isEmpty() || ParseAmount(text + u'0'))
            return ParseAmount(text) ? Acceptable : Intermediate;
        return ParseAmount(text) ? Acceptable : Invalid;
    }
};

inline void typeAmountsOnly(QLineEdit* box) { box->setValidator(new AmountTyping(box)); }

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
