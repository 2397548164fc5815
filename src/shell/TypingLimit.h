#pragma once
// What the collector may type into a box. A length limit binds what is typed,
// not what the program puts in: a stored text longer than the limit is shown
// whole and saved whole, where the box's own limit would cut it on the way in.

#include "core/Format.h"
#include "core/Parse.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>
#include <QVariant>
#include <algorithm>
#include <functional>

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

// A comma out of its place ("1,5" on the way to "1,500", or meant as a
// decimal point) is kept as typed, for the window to refuse in words: a box
// that dropped the comma key, or a key after it, would hold another number
// ("15", or "1,525" for "1,5.25"). Such a text is judged without its commas,
// so every other limit of the box still holds.
inline QValidator::State withCommasOutOfPlace(const QString& text, QValidator::State state,
                                              const std::function<QValidator::State(const QString&)>& rule)
{
    if (state != QValidator::Invalid || !text.contains(u','))
        return state;
    QString bare = text;
    bare.remove(u',');
    return rule(bare) == QValidator::Invalid ? QValidator::Invalid : QValidator::Intermediate;
}

// Every box the collector types money into takes what ParseAmount reads, or
// the start of such a text ("$", "-", "1,"), with at most two decimals: a key
// that would make it anything else (a letter, a blank, a tenth whole digit, a
// third decimal) changes nothing in the box, so no fraction of a cent is ever
// typed. No tax, exclusion, refund, fee, tolerance or amount paid is ever
// negative, so a box takes no sign, neither - nor +, unless it holds a change
// that may go either way (an adjustment of an assessment).
// An assessment is whole dollars, yet its point and cents are let in, so that
// a fraction is never read as more digits of the dollars: the window refuses
// the fraction in words (the box's own limit and check bound its size).
enum class AmountSign { Either, NoSign };
enum class AmountUnit { Cents, WholeDollars };

class AmountTyping : public QValidator {
public:
    AmountTyping(QObject* parent, AmountUnit unit, AmountSign sign) : QValidator(parent), m_unit(unit), m_sign(sign) {}
    State validate(QString& text, int&) const override
    {
        return withCommasOutOfPlace(text, rule(text), [this](const QString& bare) { return rule(bare); });
    }

private:
    State rule(const QString& text) const
    {
        // Only what an amount is written with; the reading below would let a
        // blank of another kind (a tab, a no-break space) in at either end.
        const auto amountCharacter = [this](QChar c) {
            return (c >= u'0' && c <= u'9') || c == u'.' || c == u'$' || c == u','
                || (m_sign == AmountSign::Either && (c == u'-' || c == u'+'));
        };
        if (!std::all_of(text.begin(), text.end(), amountCharacter))
            return Invalid;
        if (const qsizetype point = text.indexOf(u'.'); point >= 0 && text.size() - point - 1 > 2)
            return Invalid;
        if (text.isEmpty() || readable(text + u'0'))
            return readable(text) ? Acceptable : Intermediate;
        return readable(text) ? Acceptable : Invalid;
    }

    bool readable(const QString& text) const
    {
        return m_unit == AmountUnit::WholeDollars ? ParseNumericText(text).has_value() : ParseAmount(text).has_value();
    }

    AmountUnit m_unit;
    AmountSign m_sign;
};

// An amount in whole cents, in the form of the text it was read from: "$"
// and digit grouping where the text had them ("5.0055" is "5.01",
// "$1,234.5678" is "$1,234.57").
inline QString wholeCentsText(const QString& text, Money amount)
{
    QString mask = text.contains(u',') ? QStringLiteral("#,##0.00") : QStringLiteral("0.00");
    if (text.contains(u'$'))
        mask.prepend(u'$');
    return FormatNumber(amount, mask);
}

// A money box keeps its typing rule whatever the program puts into it: the
// box refuses a key only while what it holds is acceptable, so a stored value
// with more than two decimals would leave it open to any key, and it would
// show what is not stored. Such a value is shown in whole cents, as it will
// be stored. A text the rule refuses for anything else (a sign the box takes
// none of) is left as it stands, for the window to refuse in words: in whole
// cents it would read as another amount ("+2" as "2.00").
inline void typeMoney(QLineEdit* box, AmountUnit unit, AmountSign sign)
{
    box->setValidator(new AmountTyping(box, unit, sign));
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        const auto refused = [box](QString t) {
            int pos = 0;
            return box->validator()->validate(t, pos) == QValidator::Invalid;
        };
        if (!refused(text))
            return;
        const qsizetype point = text.indexOf(u'.');
        if (point < 0 || refused(text.left(point + 3)))
            return;
        if (const std::optional<Money> amount = ParseAmount(text); amount && wholeCentsText(text, *amount) != text)
            box->setText(wholeCentsText(text, *amount));
    });
}

inline void typeAmountsOnly(QLineEdit* box) { typeMoney(box, AmountUnit::Cents, AmountSign::NoSign); }
inline void typeWholeDollarsOnly(QLineEdit* box, AmountSign sign = AmountSign::NoSign) { typeMoney(box, AmountUnit::WholeDollars, sign); }

// Every rate box (a millage, a discount or penalty percentage, a ratio) takes
// what a rate can be: digits and one point, at most three whole digits and
// six decimals, no sign (ParseRate). A key that would make it anything else
// changes nothing in the box; a comma stays as typed, as in a money box.
//
// A box refuses an edit only while what it holds passes its rule, so a
// stored rate beyond the bound would leave it open to any key. Such a text is
// shown as stored (it is not this box's to change) and held: from it the box
// takes only edits that remove characters, or one that makes a rate it can
// hold, and Accept refuses what is left in words.
class RateTyping : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override
    {
        const State state = rule(text);
        return state == Invalid && removedFrom(m_held, text) ? Intermediate : state;
    }

    // Follows what the box holds; true when the text was not reached from the
    // held one, so the box has yet to be told it may start from there.
    bool hold(const QString& text)
    {
        const bool reached = rule(text) != Invalid || removedFrom(m_held, text);
        m_held = rule(text) == Invalid ? text : QString();
        return !reached;
    }

private:
    static State rule(const QString& text) { return withCommasOutOfPlace(text, digitsRule(text), digitsRule); }

    static State digitsRule(const QString& text)
    {
        if (text.isEmpty() || text == QStringLiteral("."))
            return Intermediate;
        if (!std::all_of(text.begin(), text.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }))
            return Invalid;
        return ParseRate(text) ? Acceptable : Invalid;
    }

    // True when text is what is left of held with some of its characters taken out.
    static bool removedFrom(const QString& held, const QString& text)
    {
        if (text.size() >= held.size())
            return text == held && !held.isEmpty();
        qsizetype at = 0;
        for (const QChar c : held)
            if (at < text.size() && text[at] == c)
                ++at;
        return at == text.size();
    }

    QString m_held;
};

inline void typeRatesOnly(QLineEdit* box)
{
    auto* typing = new RateTyping(box);
    box->setValidator(typing);
    QObject::connect(box, &QLineEdit::textChanged, box, [box, typing](const QString& text) {
        // The box judged this text before it was held and so stays open to
        // any key; it judges only a changed text, so the text goes out and
        // back in, unseen by whoever follows the box.
        if (typing->hold(text)) {
            const QSignalBlocker quiet(box);
            const int cursor = box->cursorPosition();
            box->setText(QString());
            box->setText(text);
            box->setCursorPosition(cursor);
        }
    });
}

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
