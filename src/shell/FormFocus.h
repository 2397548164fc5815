#pragma once
// Giving a window the focus when it is opened or brought forward.

class QWidget;

namespace shell {

// Puts the focus where work starts in the window: on the control that last
// had it there (or that the window chose while loading), else on the first
// control of its tab order that can take it. That control, never the window
// itself, is left as the window's focus widget, so an activation that the
// window system delivers later gives the focus back to it.
void giveFocus(QWidget* form);

} // namespace shell
