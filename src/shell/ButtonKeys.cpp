#include "shell/ButtonKeys.h"

#include <QApplication>
#include <QPushButton>
#include <QShortcut>

namespace shell {

void buttonKeys(QWidget* form, QPushButton* defaultButton, QPushButton* cancelButton)
{
    for (QPushButton* b : form->findChildren<QPushButton*>())
        b->setAutoDefault(true);   // Enter presses the button that has the focus
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), form, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, cancelButton, &QPushButton::click);
    if (!defaultButton)
        return;
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* enter = new QShortcut(key, form, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        QObject::connect(enter, &QShortcut::activated, form, [defaultButton, cancelButton] {
            // A focused cancel button keeps its own Enter.
            if (QApplication::focusWidget() == cancelButton)
                cancelButton->click();
            else
                defaultButton->click();
        });
    }
}

} // namespace shell
