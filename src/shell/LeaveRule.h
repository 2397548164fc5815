#pragma once
// Whether leaving a field runs its leave rule, one rule for every window,
// decided from the focus event alone (its reason and the widget that takes
// the focus), so that no flag can stay set:
// - nothing is checked while the window is busy, when the window itself loses
//   the focus, or when one of its buttons that act on the fields as they stand
//   (pressButtons: Accept checks them again, Clear Screen and Exit drop them)
//   takes the focus with the mouse or by its access key;
// - leaving backwards (Shift+Tab, or a control earlier in the tab order, such
//   as the bodies paid, taken with the mouse) runs the rule, but no box keeps
//   the focus by refusing what it holds: a refusal says nothing and lets the
//   focus go;
// - leaving onward (Tab, toward Accept) runs the rule whole.

#include <QList>

class QFocusEvent;
class QWidget;

namespace shell {

enum class Leaving { Unchecked, Backward, Onward };

// How `field` of `window` is left, from the focus-out event it received.
Leaving leaving(const QWidget* window, const QWidget* field, const QFocusEvent* event, const QList<const QWidget*>& pressButtons,
                bool busy);

// Whether the field's rule runs at all (backwards or onward).
bool leaveRuleRuns(const QWidget* window, const QFocusEvent* event, const QList<const QWidget*>& pressButtons, bool busy);

} // namespace shell
