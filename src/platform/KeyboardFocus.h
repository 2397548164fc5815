#pragma once
// The keyboard given to a window at once. When a modal window closes, the X
// server sends keys nowhere from the moment it is gone until the window
// manager has given the keyboard to the window under it; a window that is to
// have the keyboard next is given it first, so no key typed meanwhile is
// lost. Elsewhere (the offscreen platform) this does nothing.

class QWidget;

namespace platform {

void giveKeyboardNow(QWidget* window);

// While one is held, a key the X server addressed to a window of this program
// that is already gone (a window destroyed as it closed, before the server
// had read that the keyboard moved on) goes to the window that has the
// keyboard, instead of being dropped unread.
class StrayKeys {
public:
    StrayKeys();
    ~StrayKeys();
    StrayKeys(const StrayKeys&) = delete;
    StrayKeys& operator=(const StrayKeys&) = delete;

private:
    struct Filter;
    Filter* m_filter;
};

} // namespace platform
