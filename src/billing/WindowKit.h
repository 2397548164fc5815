#pragma once
// What the bill and label windows share: their making from the installation
// they read once, their closing and their captioned controls.

#include "db/Db.h"
#include "platform/Messages.h"
#include "shell/FormKit.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

namespace billing {

// Reads what the window needs and makes it; nullptr, the user told, when a
// row is missing.
template <class Window, class Installation>
Window* makeWindow(const QString& title, QWidget* parent)
{
    QString missing;
    std::optional<Installation> in;
    try {
        in = Installation::load(&missing);
    } catch (const db::Error& e) {
        missing = e.message();
    }
    if (!in) {
        ui::error(QStringLiteral("The rates of this installation could not be read (%1).").arg(missing), title);
        return nullptr;
    }
    return new Window(std::move(*in), parent);
}

// Closes the window, and its frame inside the main window.
inline void closeWindow(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

// A button of the window takes the focus, the window coming forward in the
// main window's frame.
inline void focusButton(QWidget* window, QPushButton* button)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    window->activateWindow();
    button->setFocus();
}

// The light cyan of the per capita print windows, behind their labels,
// options and check boxes.
inline void perCapitaColours(QWidget* window)
{
    QPalette p = window->palette();
    p.setColor(QPalette::Window, QColor(192, 255, 255));
    window->setPalette(p);
    window->setAutoFillBackground(true);
}

// A set of options is its own group, whatever other sets the window holds;
// Tab reaches it on its chosen option, and the arrow keys then choose among
// its options, as on the collector's old screens.
inline void optionSet(std::initializer_list<QRadioButton*> options)
{
    formkit::exclusiveGroup((*options.begin())->parentWidget(), options);
}

// A button, option or check box with its caption and tip, placed in twips.
template <class T>
T* captioned(QWidget* parent, const char* name, const QString& caption, int l, int t, int w, int h, const QString& tip = {})
{
    auto* c = formkit::make<T>(parent, QLatin1String(name));
    c->setText(caption);
    c->setToolTip(tip);
    formkit::place(c, l, t, w, h);
    return c;
}

} // namespace billing
