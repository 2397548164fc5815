#pragma once
// A modal window shown inside the main window rather than as a window of its
// own. Under X every window of its own takes the keyboard from the server
// and hands it back when it closes, and a key typed while the keyboard is on
// its way between two windows is lost; a window drawn inside the main window
// never moves the keyboard, so every key typed while it opens, works and
// closes reaches the program. It is modal to the program through its own
// event loop: while it stands, nothing else of the main window takes a
// click, a key or a shortcut (but Ctrl+F4, which closes it as the active
// window), and the main window does not close.

class QDialog;

namespace shell {

// Shows the dialog in a frame with its title and a close box, centred over
// the main window, and returns its result once it has closed. The focus it
// took goes back where it was, as it does when a window of its own closes.
// Without a main window, the dialog runs as a window of its own.
int execInsideMain(QDialog* dialog);

// The dialog execInsideMain shows now, or nullptr.
QDialog* dialogInsideMain();

} // namespace shell
