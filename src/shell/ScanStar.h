#pragma once
// The "*" that begins a scanned code in a window's bill, receipt or control
// number box. A keyboard-wedge scanner types "*", the code and "*" into
// whatever box has the focus: typed into an empty number box, the "*" opens
// the scanner window (openScanner), which takes the whole code and opens the
// window of the action chosen there. The star never stays in the box, so no
// look-up or search runs on a text beginning with it.

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace shell {

// The property a box whose star opens the scanner carries (starOpensScanner).
inline constexpr char kOpensScanner[] = "opensScanner";

// For a window's own key filter: a plain "*" (no Ctrl or Alt) typed while
// `box` holds nothing but blanks empties the box and opens the scanner
// window. True when the key was that star: the filter takes it. `box` is the
// number box, which need not be the widget the key was sent to (an action
// list standing before the box).
bool startsScan(QLineEdit* box, const QKeyEvent* key);

// The same rule as a key filter of the box's own; and a text that comes to
// begin with "*" anyway (pasted, or typed in front of what the box holds)
// empties the box. For boxes that search with what they hold (the query
// windows' criteria).
void starOpensScanner(QLineEdit* box);

// A control other than the box whose key filter calls startsScan for `box`
// (an action list standing before it): the order of keys lets a "*" typed
// there go on at once while the box is empty, so the scan's hold begins at
// that key, as it does from the box itself.
void starInOpensScanner(QWidget* control, QLineEdit* box);
// The box whose empty text a "*" typed into `w` opens the scanner from: `w`
// itself when it is a number box, else the box it was marked for; or null.
QLineEdit* scanBoxOf(QWidget* w);

} // namespace shell
