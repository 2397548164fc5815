#pragma once
// The one way a "*" typed into a work window's empty number box opens the
// scanner window (frmScanData), as Scan > Scan Data (F12) opens it, and not
// while it is already showing.
//
// A keyboard-wedge scanner types the rest of its code right behind the "*",
// faster than a window can open and take the keyboard. So from the "*" on,
// every key is held back, wherever it was sent, and typed into the scanner
// window in its order once it has the keyboard, shortcuts (Alt+letter,
// Ctrl+F4) included; once a code has been handed over, the keys that follow
// go, in their order, to the window the scan opened once it has the
// keyboard, but for the scanner's own suffix (one Enter or Tab right behind
// the closing "*"), which presses nothing anywhere. ScanOpener.cpp lists the
// phases a key goes through, each with what it does with a key.

namespace shell {

void openScanner();

} // namespace shell
