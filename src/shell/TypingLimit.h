#pragma once
// A box's length limit that binds what the collector types, not what the
// program puts in: a stored text longer than the limit is shown whole and
// saved whole, where the box's own limit would cut it on the way in.

#include <QLineEdit>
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

} // namespace shell
