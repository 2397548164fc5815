#pragma once
// A modal window shown inside the main window rather than as a window of its
// own. Under X every window of its own takes the keyboard from the server
// and hands it back when it closes, and a key typed while the keyboard is on
// its way between two windows is lost; a window drawn inside the main window
// never moves the keyboard, so every key typed while it opens, works and
// closes reaches the program. It is modal to the program through its own
// event loop and a HeldProgram: while it stands, nothing else of the program
// takes a click, a key or a shortcut (but Ctrl+F4, which closes it as the
// active window), and the main window does not close.

#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <vector>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace shell {

// The border and the title bar a window standing inside the main window
// draws for itself, as the window manager would draw them around a window
// of its own: the frame's border and the title bar in an active window's
// colours, whose place (insideBorderPixels from the frame's edges,
// insideTitlePixels high) its owner sets.
QLabel* titleBarInsideMain(QFrame* frame, const QString& title);
int insideBorderPixels();
int insideTitlePixels();

// Shows the dialog in a frame with its title and a close box, centred over
// the main window, and returns its result once it has closed. The focus it
// took goes back where it was, as it does when a window of its own closes.
// Without a main window, the dialog runs as a window of its own.
int execInsideMain(QDialog* dialog);

// A box of the program (a message, a question, an input box): inside the
// main window whenever the collector works in it, so the keyboard never
// passes between windows while it opens, waits and closes, and no key typed
// meanwhile is lost; a window of its own before the main window shows, or
// over a window of its own (Restore, a refund window, the preview).
int execBox(QDialog* box);
bool boxGoesInsideMain();

// The default button of a dialog standing inside the main window, which
// Enter in one of its boxes presses, or null. Qt keeps a dialog's default
// button only while the dialog is a window, so the one it had as it went
// inside stays its default.
QPushButton* defaultInsideMain(const QDialog* dialog);

// The dialog execInsideMain shows in front now, or nullptr; and all it
// shows, the one in front last (a box over Scan Data stands inside it too).
QDialog* dialogInsideMain();
QList<QDialog*> dialogsInsideMain();

// While it stands, the rest of the program takes no input of any kind, as the
// window system keeps a window under a modal one of its own: every part of
// the main window (but `spare`) and every other window of the program is
// disabled, so no click, wheel, key, shortcut or menu reaches them and none
// of them can take the focus, by whatever path, and the main window does not
// close. Boxes (messages, questions, any modal window), those standing and
// those raised meanwhile, take their own input. The held parts keep their
// look, each control its own (a window under a modal one is not greyed), and
// each goes back to the state it would have had, also when its own code
// enabled or disabled it meanwhile. A scan holds the program from its first
// key until Scan Data closes. Holds nest: a part stays held until every hold
// over it has ended, in whatever order they end (Scan Data closed under a box
// it raised leaves the box holding the program).
class HeldProgram : public QObject {
public:
    explicit HeldProgram(QWidget* spare = nullptr);
    ~HeldProgram() override;
    HeldProgram(const HeldProgram&) = delete;
    HeldProgram& operator=(const HeldProgram&) = delete;
    // The control that had the focus when the outermost hold began, or null.
    static QWidget* focusBeforeTheHold();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hold(QWidget* w);
    void disable(QWidget* w);

    QPointer<QWidget> m_main;
    // The parts this hold holds, each until every hold over it has ended.
    std::vector<QPointer<QWidget>> m_held;
    bool m_disabling = false;
    QPointer<QWidget> m_focusBefore;
    bool m_counted = false;
};

} // namespace shell
