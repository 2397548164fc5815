#pragma once
// The one way a "*" typed into a work window's empty number box opens the
// scanner window: as Scan > Scan Data (F12) opens it, once the key that asked
// for it has been handled, and not while it is already showing. The scanner
// hands its bill or receipt to the window of the action chosen in it.

namespace shell {

void openScanner();

} // namespace shell
