/*
 * Keeps at most one wait box at a time, held in g_wait. showWait creates it or reuses the open
 * one, setWaitText changes its label, and closeWait closes it, after which it deletes itself.
 * Calls are not counted, so the first closeWait closes the box however many showWait calls came
 * before.
 */
#include "shell/frmMessage.h"

#include "core/Twips.h"
#include "shell/FormGeometry.h"
#include "shell/InsideMain.h"
#include "shell/frmTaxCollector.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>

const QString frmMessage::kDesignText = QStringLiteral("      ***  Searching  ***      ***  Please Wait  ***");
const QString frmMessage::kSavingData = QStringLiteral("   ***  Saving Data  ***   ***  Please Wait  ***");
const QString frmMessage::kZippingFile = QStringLiteral(" ***  Zipping  File  *** ***  Please Wait  ***");
const QString frmMessage::kEmailingFile = QStringLiteral(" ***  Emailing File  *** ***  Please Wait  ***");

namespace {
QPointer<frmMessage> g_wait;
// The window the collector was working in when the wait box came up: it gets
// the keyboard back when the box goes, or the next keys would go nowhere.
QPointer<QWidget> g_workingWindow;
constexpr int kWidth = 4740;
constexpr int kHeight = 2475;
} // namespace

frmMessage::frmMessage(QWidget* parent, bool insideMain)
    : QFrame(parent, insideMain ? Qt::Widget
                                : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmMessage"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Showing the box as a window of its own leaves the active window as it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Searching"));

    lblMessage = new QLabel(kDesignText, this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(twips::rect(240, 480, 4095, 975));
    lblMessage->setFrameShape(QFrame::Box);
    // The text is shown as written, even if it looks like markup.
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(15);
    f.setBold(true);
    lblMessage->setFont(f);
    Form_Load(insideMain);
}

void frmMessage::Form_Load(bool insideMain)
{
    if (insideMain) {
        // Its own border and title bar, where the window manager would draw them.
        const int border = shell::insideBorderPixels();
        const int title = shell::insideTitlePixels();
        // Inside the main window no frame is added from outside, so the widget itself takes the
        // full outer size; the other branch asks for the client size instead.
        setFixedSize(twips::toPixels(kWidth), twips::toPixels(kHeight));
        shell::titleBarInsideMain(this, windowTitle())->setGeometry(border, border, width() - 2 * border, title);
        // The label was placed for a client area without a frame, so it moves past the drawn one:
        // with a border of 4 and a title of 20 it goes 4 right and 24 down.
        lblMessage->move(lblMessage->pos() + QPoint(border, border + title));
    } else {
        setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    }
    shell::centreOverMain(this, kWidth, kHeight);
}

frmMessage* frmMessage::current() { return g_wait.data(); }

frmMessage* frmMessage::showWait(const QString& text)
{
    if (!g_wait) {
        frmTaxCollector* main = frmTaxCollector::instance();
        // With no main window, or a hidden one, the box becomes a top-level window, since a child
        // of a hidden parent would not appear.
        g_wait = new frmMessage(main, main && main->isVisible());
        // Noted before the box is shown and only when it is created, so a second showWait does not
        // replace the window to return to.
        g_workingWindow = QApplication::activeWindow();
    }
    g_wait->lblMessage->setText(text.isEmpty() ? kDesignText : text);
    g_wait->show();
    g_wait->raise();
    g_wait->repaint();
    // Let the window reach the screen before the work blocks the event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return g_wait.data();
}

// Never opens a box. Unlike in showWait, an empty text is taken as it is and leaves the label
// blank.
void frmMessage::setWaitText(const QString& text)
{
    if (!g_wait)
        return;
    g_wait->lblMessage->setText(text);
    g_wait->repaint();
}

void frmMessage::closeWait()
{
    if (!g_wait)
        return;
    frmMessage* w = g_wait.data();
    // Forgotten before closing, so current() gives nullptr from here on; w stays usable below
    // because deletion on close is deferred to the event loop.
    g_wait.clear();
    // Without this closeEvent would refuse the close and the box would stay.
    w->m_closing = true;
    w->close();
    QWidget* active = QApplication::activeWindow();
    // Activates the earlier window only if it still exists and no other window has become active
    // meanwhile.
    if (g_workingWindow && (!active || active == w))
        g_workingWindow->activateWindow();
    g_workingWindow.clear();
}

void frmMessage::closeEvent(QCloseEvent* event)
{
    // Only its user closes it, not the user at the keyboard.
    if (m_closing)
        event->accept();
    else
        event->ignore();
}

// An ignored key goes on to the parent widget when the box stands inside the main window.
void frmMessage::keyPressEvent(QKeyEvent* event) { event->ignore(); }
