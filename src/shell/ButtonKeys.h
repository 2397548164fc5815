#pragma once
// The keys that press, tick and answer, one rule for every window, dialog and
// box of the program (KeyPresses, installed once on the application):
// - Enter (Return or the keypad's) or Space on a focused push button presses
//   it, and Space on a check box or option button ticks it; the button is
//   chosen as the key goes down, so that no press is lost to a focus that
//   moves before the key comes up;
// - Enter in a box presses the window's default button and Esc its cancel
//   button, where the window names them (buttonKeys), or a dialog's own
//   default button; a control that takes Enter or Esc itself (a comment box,
//   a bill box) keeps them;
// - every press by a key, Enter, Space, Esc or the button's letter alike,
//   runs one way (pressByKey): at once, as its key's turn has come in the one
//   order of keys, so the keys typed behind it go to what stands once it
//   has acted (a box it raised, the window it went back to); in a window of
//   its own a moment after its key, since the window system drops the keys
//   that reach it once a box of its own stands over it;
// - a key's repeats never press, tick or answer anything;
// - a window or box that opens while a key is down takes nothing from that
//   key until it is pressed again;
// - in a grid the arrows move the current cell, and Tab and Shift+Tab go on
//   to the window's next and previous control, as from any other control.

#include <QHash>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace shell {

// Names the window's default and cancel buttons (either may be null). A
// window that names no cancel button takes nothing from Esc.
void buttonKeys(QWidget* form, QPushButton* defaultButton, QPushButton* cancelButton);

// The cancel button the window named, or null.
QPushButton* cancelButtonOf(const QWidget* form);

// Presses the button by a key, the one way every key presses: now (in a
// window of its own, a moment later), as a handler of its window. A second
// press of the same button while its handler runs follows it once it has
// returned, never inside it. `takeFocus` moves the focus to the button
// first, as its letter does.
void pressByKey(QAbstractButton* button, bool takeFocus = false);

// A press by a key is still to run.
bool pressesDue();

// Installs the rule at its place among the application's filters
// (AppFilters.h); once is enough, again does no harm.
void installKeyPresses();

// A held key repeats as a release and a press at the same moment. Qt marks
// them as repeats only when it has the press at hand on reading the release,
// which a busy program often has not; the moment they share tells them apart
// from a new keystroke.
class KeyPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool firstDelivery(QObject* watched, QEvent* event);
    bool decide(QObject* watched, QKeyEvent* key);

    // The place (window, child window or box) each key last went down in,
    // and the moment.
    QHash<int, QPointer<QObject>> m_downIn;
    QHash<int, quint64> m_pressedAt;
    // The last release: its key and its moment.
    int m_releasedKey = 0;
    quint64 m_releasedAt = 0;
    // The key event being handed up from the control it was sent to.
    const QEvent* m_event = nullptr;
    int m_eventType = 0;
    QPointer<QObject> m_receiver;
};

} // namespace shell
