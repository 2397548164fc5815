#pragma once
// The one way a "*" typed into a work window's empty number box opens the
// scanner window (frmScanData), as Scan > Scan Data (F12) opens it, and not
// while it is already showing.
//
// A keyboard-wedge scanner types the rest of its code right behind the "*",
// faster than a window can open and take the keyboard. So from the "*" on,
// every key is held back, wherever it was sent, and the scanner window opens
// once the keyboard has been quiet a moment; the keys held back are then
// typed into it in their order, and the keys that follow go to it as well.
// Once a code has been handed over, the key that ended it and a scanner's
// suffix keys right after it (a closing "*", Enter, Tab) are swallowed until
// the keyboard is quiet again, so they press nothing in the window the scan
// opened.

namespace shell {

void openScanner();

} // namespace shell
