#pragma once
// A box that only shows a value shows it from its first character, as the
// old screens did. Setting a text leaves the cursor after its last character,
// and a box too narrow for the text then shows its end: "K # 4410" for
// "CHECK # 4410". Every window calls this where it makes such a box.

#include <QLineEdit>

namespace shell {

inline void showFromStart(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        // A box that takes typing keeps its cursor where the typing is.
        if (box->isReadOnly() || !box->isEnabled())
            box->setCursorPosition(0);
    });
}

} // namespace shell
