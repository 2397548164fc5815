#include "platform/KeyboardFocus.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace platform {

void giveKeyboardNow(QWidget* window)
{
#if QT_CONFIG(xcb)
    // The offscreen platform answers for X11 too, without a connection of its own.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection() || !window ||
        !window->window()->isVisible())
        return;
    const QWindow* handle = window->window()->windowHandle();
    if (!handle)
        return;
    // Set straight on the server: asked of the window manager, the keyboard
    // would go to the modal window still standing over it.
    xcb_connection_t* connection = x11->connection();
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(handle->winId()), XCB_CURRENT_TIME);
    // Answered, the server has sent every key it sent before the change.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
#else
    (void)window;
#endif
}

struct StrayKeys::Filter : QAbstractNativeEventFilter {
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
#if QT_CONFIG(xcb)
        if (type != "xcb_generic_event_t" || QGuiApplication::platformName() != QLatin1String("xcb"))
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & ~0x80;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        // A release has the press's layout.
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        for (const QWindow* w : QGuiApplication::allWindows())
            if (w->handle() && xcb_window_t(w->winId()) == key->event)
                return false;
        // The window that has the keyboard, or, while none has it yet, the
        // program's own main window (shown, standing on no other).
        const QWindow* to = QGuiApplication::focusWindow();
        if (!to)
            for (const QWindow* w : QGuiApplication::topLevelWindows())
                if (w->isVisible() && !w->transientParent() && w->handle())
                    to = w;
        if (!to || !to->handle())
            return false;
        key->event = xcb_window_t(to->winId());
        key->child = XCB_NONE;
#else
        (void)type;
        (void)message;
#endif
        return false;
    }
};

StrayKeys::StrayKeys() : m_filter(new Filter) { qApp->installNativeEventFilter(m_filter); }

StrayKeys::~StrayKeys()
{
    // A catcher may outlive the application object (its owner is destroyed
    // after it); the filter then has nothing to be removed from.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(m_filter);
    delete m_filter;
}

} // namespace platform
