#pragma once
// The "*" that begins a scanned code in a window's bill, receipt or control
// number box. A keyboard-wedge scanner types "*", the code and "*" into
// whatever box has the focus: typed into an empty number box, the "*" opens
// the scanner window (openScanner), which takes the whole code and opens the
// window of the action chosen there. The star never stays in the box, so no
// look-up or search runs on a text beginning with it.

class QKeyEvent;
class QLineEdit;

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

} // namespace shell
