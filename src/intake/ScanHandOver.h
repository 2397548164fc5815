#pragma once
// Where a scan goes: the window of each action and tax kind, opened as its
// menu item opens it, and the public method by which it takes the bill or
// receipt. An action whose window is not there (its menu item does not work)
// cannot be chosen in the scanner window.

#include "intake/ScanCodes.h"
#include "shell/ScanOpener.h"

namespace intake {

bool canHandOver(TaxKind kind, ScanAction action);
// Some window of either tax kind takes the action.
bool actionAvailable(ScanAction action);

// Opens the target window, gives it the focus and hands it the number (a
// bill's with the option it belongs to, so the scanned bill is found whatever
// option the window showed); its own look-up then runs once and says what it
// finds wrong.
void handOver(const ScanResult& found, ScanAction action);

// How a window takes a code scanned where no bill box waits for it.
shell::ScanWelcome scanWelcome(const QWidget* form);

// Scan > Scan Data (F12): the scanner window shown modally, then the hand-over.
void runScanner();

} // namespace intake
