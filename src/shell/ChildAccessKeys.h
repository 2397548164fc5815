#pragma once
// An access key that both a menu title and a control of the active child
// window use (Alt+R for "&Real Estate" and "Clea&r Screen") is ambiguous to Qt,
// which then runs neither. Collectors work inside the child window, so there
// the child's control wins, as it did in the old program. Where two controls
// of the window share the letter ("&Print Screen", "&Payment Info"), each
// press moves the focus to the next of them and the letter stays in the window.
//
// The button is pressed as every key presses one (pressByKey), after the
// keystroke, never inside it: a button that shows a message or input box
// runs that box's event loop, and a keystroke still under way would otherwise
// reach whichever box has the focus when the box closes. The rest of the
// keystroke (the letter's press and release, the Alt let go) goes to no box
// at all.
//
// An Alt+letter that nothing takes (no enabled, visible control of the active
// window, no menu title of the main window while one of its child windows is
// active) would be typed into the box that has the focus, as if Alt were not
// held. Such a key is swallowed, in every window and dialog of the program: a
// letter typed with Alt is never text.
//
// A caption takes no focus of its own: a frame's letter moves the focus into
// the frame, a label's to its buddy, before a menu title that shares the
// letter, as a control's does. Where nothing there takes the focus, or a
// button of the window carries the same letter and so takes the key, the
// letter would be underlined for nothing (the "I" of "Payment &Information"
// beside "Payment &Info"). Every window and dialog shows such a caption
// without it, from the moment it is first shown.

#include <QList>
#include <QObject>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace shell {

class ChildAccessKeys : public QObject {
public:
    // activeForm gives the window whose controls take precedence.
    explicit ChildAccessKeys(std::function<QWidget*()> activeForm, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeAccessKey(QObject* watched, QKeyEvent* key);
    bool restOfKeystroke(const QKeyEvent* key);
    static bool strayLetter(QObject* watched, const QKeyEvent* key);
    static void dropUnreachableLetters(QWidget* form);
    // The control sharing the letter that follows the focus in the tab order.
    static QAbstractButton* nextHolder(QWidget* focus, const QList<QAbstractButton*>& holders);

    std::function<QWidget*()> m_activeForm;
    // The keystroke of the last access key taken, and which of its parts are still to come.
    int m_letter = 0;
    bool m_pressDue = false;
    bool m_releaseDue = false;
    bool m_altDue = false;
};

} // namespace shell
