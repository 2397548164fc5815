#pragma once
// Form_Activate of a child window: its handler runs when the window first
// becomes the active child window of the main window, and again each time
// the collector comes back to it from another child window. The main window
// losing and regaining the activation (a message box of the window's own,
// the wait box, another program) does not count, so what was typed stays.
// A window that stands alone (no main window) runs its handler when first
// shown.

#include <functional>

class QWidget;

namespace shell {

void onFormActivate(QWidget* form, std::function<void()> handler);

} // namespace shell
