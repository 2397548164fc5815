#pragma once
// The windows a test opened without the main window stand alone: found by
// their form name, and deleted after the test.

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace test {

template <class W>
W* topLevelForm(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return qobject_cast<W*>(w);
    return nullptr;
}

// Deleting one window may take others with it, so each is held weakly.
inline void deleteTopLevelForms()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().startsWith(QLatin1String("frm")))
            windows << w;
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace test
