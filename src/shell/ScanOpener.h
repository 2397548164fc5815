#pragma once
// The one owner of the order of keys (KeyOrder.h has its decisions) and the
// scan it runs: Scan Data (frmScanData), opened by Scan > Scan Data (F12), by
// a "*" typed into a work window's empty number box, or by a code the order
// knows by its shape wherever it arrives.
//
// Every key the window system hands the program passes the owner first. A
// key goes on at once while nothing waits before it; else it waits, in its
// order, and goes to what stands once the keys before it have acted: a press
// has run, the box it raised stands, the window it closed is gone. From the
// key that begins a scan, keys wait until Scan Data stands and go to it; once
// Scan Data has closed on a code and its window has opened, they go to that
// window, however long it takes to have the keyboard. A code is taken as a
// scan where the window in front takes one (setScanWelcome), else refused
// whole in words; its suffix presses nothing anywhere.

#include "shell/KeyOrder.h"

#include <QList>
#include <functional>

class QWidget;

namespace shell {

// A "*" in an empty number box: the scanner window opens once the scanner's
// keys pause, unless it is already showing.
void openScanner();


// The scanner window's menu item: `run` shows the scanner window and hands
// its code over; the keys typed meanwhile go by the order above. Nothing runs
// while the scanner window is already showing.
void runScan(const std::function<void()>& run);

// How the window in front takes a scanner's code that arrives where no bill
// box waits for it (the hand-over knows the windows): as a scan; refused,
// since the collector has begun typing into the bill it shows; or refused,
// since it takes no scans.
enum class ScanWelcome { Takes, Busy, Refuses };
void setScanWelcome(const std::function<ScanWelcome(const QWidget* form)>& welcome);

// The kinds of code the scanner types (KeyOrder.h): Scan Data names them.
void setCodeShapes(const QList<CodeShape>& shapes);

// The one owner of the order of keys, in front of every other rule for keys
// (AppFilters.h); a scanner's code typed while a box stands (a message, a
// question, an input box) is refused whole there: it answers nothing, and
// the box stays until the collector answers it. Installed by each main
// window as it is made, which begins with nothing held.
void installKeyOrder();
// Forgets everything held and stands aside until a main window installs the
// order again, as in a program just started: what one test left (a "*"
// being judged, keys waiting for a window, a scan under way) reaches none
// after it.
void resetKeyOrder();

} // namespace shell
