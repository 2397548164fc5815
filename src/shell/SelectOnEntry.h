#pragma once
// A box whose text is selected as the focus comes into it (by Tab or by the
// window's own focus moves, never by a click), so that what is typed replaces
// it. Only what the window put there is selected so, never what the collector
// typed into the box: the window system may hand the window the keyboard
// after keys typed ahead have already reached the box (right after a scan),
// and a window coming back to the front keeps the collector's typing as it is.

class QLineEdit;

namespace shell {

void selectOnEntry(QLineEdit* box);

} // namespace shell
