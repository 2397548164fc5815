#pragma once
// Windows are designed by their outer size in twips (frame and title bar
// included) and placed relative to the main window. These helpers turn that
// into Qt geometry.

#include "core/Twips.h"

#include <QSize>
#include <QString>
#include <Qt>

class QWidget;

namespace shell {

// What the frame of a free-standing window takes from its outer size: the
// borders on both sides, and the title bar with the borders above and below.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 450;

inline QSize clientSizeForOuter(int widthTwips, int heightTwips)
{
    return QSize(twips::toPixels(widthTwips - kFrameWidthTwips), twips::toPixels(heightTwips - kFrameHeightTwips));
}

// The main window's outer size in twips (the screen's size while there is none).
QSize mainWindowSizeTwips();

// Centres a window of the given outer size over the main window:
// left = (main width - width) / 2, top = (main height - height) / 2 - raise.
// A child window of the main window is placed inside its frame; a free-standing
// window is placed on the screen over it. The position never goes above or left
// of the frame.
void centreOverMain(QWidget* window, int widthTwips, int heightTwips, int raiseTwips = 0);
// The same for a child window, once, when it is first shown in its frame.
void centreOverMainWhenShown(QWidget* form, int widthTwips, int heightTwips, int raiseTwips = 0);

// Message, question and input boxes have a title bar with a close box only.
constexpr Qt::WindowFlags kBoxWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The width, in pixels, a free-standing box needs for its whole title to show
// in the title bar the window manager draws over it.
int titleWidthPixels(const QString& title);

// The window a box belongs to: the modal window the collector is working in
// (a refund window, a box's own question), else the program's active window,
// else the main window; the main window also while no window is active (a
// child window just closed, or the activation still passing between windows).
QWidget* boxOwner();

// Centres a box over the window it belongs to, at the box's size; called
// before the box is first shown and whenever it takes a new size. Placed
// before its window is made, the box opens there whatever a window manager
// does with moves of a window it is still mapping; once the window manager
// has framed it, it is centred once more by its real frame, and is then left
// where the collector may move it. It never opens above or left of the screen.
void centreBox(QWidget* box);

// Fixes a box, once laid out for showing, at its size, widened to the width
// its title needs. A box of fixed size is offered no maximise and gets no
// resize handle from the window manager.
void fixBoxSize(QWidget* box);

} // namespace shell
