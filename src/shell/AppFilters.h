#pragma once
// The application's event filters stand in one order, whichever of them is
// installed first or installed again: each has its place below, and a filter
// seen earlier can keep an event from those after it.

class QObject;

namespace shell {

enum class AppFilterPlace {
    // While a run goes on, no input at all.
    RunBlocker,
    // From a "*" on, the scanner's keys, and after a code its suffix: seen
    // before the key rule, or an Enter meant for the scanner presses a button.
    ScannerKeys,
    // The keys that press, tick and answer (ButtonKeys.h).
    KeyRule,
    // A child window's access keys before the menu titles.
    ChildAccessKeys,
    // The typing rule of every one-line box.
    OneLineBoxes,
};

// Installs the filter on the application at its place; installing it again
// does no harm. Filters of one place are seen newest first.
void installAppFilter(AppFilterPlace place, QObject* filter);
void removeAppFilter(QObject* filter);

} // namespace shell
