#pragma once
// A box that only shows a value shows it from its first character, as the
// old screens did. Setting a text leaves the cursor after its last character,
// and a box too narrow for the text then shows its end: "K # 4410" for
// "CHECK # 4410". Every window calls this where it makes such a box.

#include <QColor>
#include <QLineEdit>
#include <QPalette>

namespace shell {

inline void showFromStart(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        // A box that takes typing keeps its cursor where the typing is.
        if (box->isReadOnly() || !box->isEnabled())
            box->setCursorPosition(0);
    });
}

// Boxes that only show values: disabled, so they take neither input nor the
// focus, but written dark enough to read.
inline void showOnly(QLineEdit* box)
{
    box->setEnabled(false);
    QPalette p = box->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(64, 64, 64));
    box->setPalette(p);
    showFromStart(box);
}

} // namespace shell
