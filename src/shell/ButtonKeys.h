#pragma once
// The keys of a window with a default and a cancel button: Esc presses the
// cancel button; Enter presses the button that has the focus, and anywhere
// else the default button (when the window has one).

class QPushButton;
class QWidget;

namespace shell {

void buttonKeys(QWidget* form, QPushButton* defaultButton, QPushButton* cancelButton);

} // namespace shell
