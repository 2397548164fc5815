#pragma once
// The scanner window (frmScanData), opened by Scan > Scan Data (F12) or by a
// "*" typed into a work window's empty number box, and the one rule for the
// keys typed while a scan is taken.
//
// A keyboard-wedge scanner types the rest of its code right behind the "*",
// faster than a window can open. So from the "*" on, every key is held back
// and typed into the scanner window in its order once it shows, shortcuts
// (Alt+letter, Ctrl+F4) included. Once a code has been handed over, the keys
// that follow go, in their order, to the window the scan opened, but for the
// scanner's own suffix (one Enter, Tab or line feed right behind the closing
// "*"), which presses nothing anywhere, and a "*" right behind the code at
// the scanner's pace, which begins the next scan. ScanOpener.cpp lists the
// phases a key goes through, each with what it does with a key.

#include <functional>

class QWidget;

namespace shell {

// A "*" in an empty number box: the scanner window opens once the scanner's
// keys pause, unless it is already showing.
void openScanner();

// From the key that begins a scan until the keys behind it are typed: a box
// raised meanwhile stands inside the main window.
bool scanUnderWay();

// The scanner window's menu item: `run` shows the scanner window and hands
// its code over; the keys typed meanwhile go by the rule above. Nothing runs
// while the scanner window is already showing.
void runScan(const std::function<void()>& run);

// How the window in front takes a scanner's code that arrives where no bill
// box waits for it (the hand-over knows the windows): as a scan; refused,
// since the collector has begun typing into the bill it shows; or refused,
// since it takes no scans.
enum class ScanWelcome { Takes, Busy, Refuses };
void setScanWelcome(const std::function<ScanWelcome(const QWidget* form)>& welcome);

// A scanner's code typed while a box of its own stands (a message, a
// question, an input box) is refused whole: it answers nothing, and the box
// stays until the collector answers it. Installed once for the program.
void refuseScansAtBoxes();

} // namespace shell
