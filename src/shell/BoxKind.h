#pragma once
// What counts as a box of the program, rather than a window: a message, a
// question, an input box or a box of named buttons. A box takes its own keys
// and is answered; Ctrl+F4 goes to it and closes nothing.

class QWidget;

namespace shell {

bool isMessageBox(const QWidget* w);

} // namespace shell
