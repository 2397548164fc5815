#pragma once
// The keys of the buttons. In every window and dialog of the program Enter
// (Return or the keypad's) on a focused push button presses it, and Enter or
// Space held down presses it once however long it is held (FocusedButtonKeys,
// installed once on the application). A window with a default and a cancel
// button adds its own: Esc presses the cancel button, and Enter anywhere but
// on a button the default one.

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QPushButton;
class QWidget;

namespace shell {

void buttonKeys(QWidget* form, QPushButton* defaultButton, QPushButton* cancelButton);

// Enter presses the button once the key event is over, as an access key
// presses its button: a button that shows a message box runs the box's event
// loop, and what is left of the keystroke must not reach the box.
//
// A held key repeats as a release and a press at the same moment. Qt marks
// them as repeats only when it has the press at hand on reading the release,
// which a busy program often has not; the moment they share tells them apart
// from a new keystroke. Space presses on its release, so a release of Space
// is held back for a moment, until no press of the same moment has followed.
class FocusedButtonKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool repeats(const QKeyEvent* press) const;
    bool enterKey(QPushButton* button, QKeyEvent* key);
    bool spaceKey(QPushButton* button, const QKeyEvent* key);

    // The last release of Enter or Space: its key and its moment.
    int m_releasedKey = 0;
    quint64 m_releasedAt = 0;
    // A release of Space held back, and the release handed on in its place.
    QPointer<QPushButton> m_spaceUp;
    const QEvent* m_handedOn = nullptr;
};

} // namespace shell
