#include "shell/InsideMain.h"

#include "core/Twips.h"
#include "shell/FormGeometry.h"
#include "shell/frmTaxCollector.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <vector>

namespace shell {

namespace {

constexpr char kDefaultInside[] = "shellDefaultInsideMain";

// The dialogs shown inside the main window, the one in front last: a box
// raised over Scan Data stands inside it too.
QList<QPointer<QDialog>>& shown()
{
    static QList<QPointer<QDialog>> dialogs;
    return dialogs;
}

// The frames standing inside the main window, and the least size the main
// window had before the first of them showed.
QList<QPointer<QWidget>>& frames()
{
    static QList<QPointer<QWidget>> standing;
    standing.removeAll(nullptr);
    return standing;
}
QSize g_mainLeast;

// The main window's least size holds every frame that stands inside it, so
// none is cut by the main window's edges at any size it can take.
void holdFramesWhole(QWidget* main)
{
    QSize least = g_mainLeast;
    for (const QPointer<QWidget>& f : frames())
        least = least.expandedTo(f->size());
    main->setMinimumSize(least);
}

constexpr int kCaptionIndent = 4;

} // namespace

int insideBorderPixels() { return twips::toPixels(kFrameWidthTwips / 2); }
int insideTitlePixels() { return twips::toPixels(kFrameHeightTwips - kFrameWidthTwips); }

QLabel* titleBarInsideMain(QFrame* frame, const QString& title)
{
    frame->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    frame->setAutoFillBackground(true);
    auto* caption = new QLabel(title, frame);
    caption->setObjectName(QStringLiteral("insideMainTitle"));
    QPalette bar = caption->palette();
    bar.setColor(QPalette::Window, frame->palette().color(QPalette::Active, QPalette::Highlight));
    bar.setColor(QPalette::WindowText, frame->palette().color(QPalette::Active, QPalette::HighlightedText));
    caption->setPalette(bar);
    caption->setAutoFillBackground(true);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setIndent(kCaptionIndent);
    return caption;
}

namespace {

// The frame a window of its own would have: a border and a title bar with a
// close box, by which it is moved. As a sub-window it keeps Tab and
// Shift+Tab among its own controls, and its controls' access keys count only
// while it has the focus. It stays whole inside the main window at every
// size the main window takes.
class Frame : public QFrame {
public:
    Frame(QWidget* main, QDialog* dialog, QWidget* focusBefore)
        : QFrame(main, Qt::SubWindow), m_dialog(dialog), m_before(focusBefore)
    {
        setObjectName(QStringLiteral("insideMainFrame"));
        QLabel* caption = titleBarInsideMain(this, dialog->windowTitle());
        caption->installEventFilter(this);
        m_caption = caption;

        auto* closeBox = new QToolButton(this);
        closeBox->setObjectName(QStringLiteral("insideMainClose"));
        closeBox->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        closeBox->setAutoRaise(true);
        closeBox->setFocusPolicy(Qt::NoFocus);
        m_closeBox = closeBox;
        // The close box closes the window as its Exit does.
        connect(closeBox, &QToolButton::clicked, dialog, [d = QPointer<QDialog>(dialog)] {
            if (d)
                d->close();
        });

        dialog->setParent(this, Qt::Widget);
        // Closed under a box of its own, the window leaves the screen at once,
        // as a window of its own would, though its box still stands.
        dialog->installEventFilter(this);
        main->installEventFilter(this);
        if (frames().isEmpty())
            g_mainLeast = main->minimumSize();
        frames().append(this);
        fit();
    }

    ~Frame() override
    {
        frames().removeAll(this);
        if (QWidget* main = parentWidget())
            holdFramesWhole(main);
    }

    // The frame's size and its title bar's to the dialog's size, which a box
    // may settle only as it shows; never narrower than its whole title.
    void fit()
    {
        const int border = insideBorderPixels();
        const int title = insideTitlePixels();
        const QSize client = m_dialog->size();
        const int titleNeeds = m_caption->fontMetrics().horizontalAdvance(m_caption->text()) + 2 * kCaptionIndent + title;
        const int inner = std::max(client.width(), titleNeeds);
        m_caption->setGeometry(border, border, inner, title);
        m_closeBox->setGeometry(border + inner - title + 2, border + 2, title - 4, title - 4);
        m_dialogPlace = QPoint(border + (inner - client.width()) / 2, border + title);
        m_dialog->move(m_dialogPlace);
        setFixedSize(inner + 2 * border, client.height() + title + 2 * border);
        if (QWidget* main = parentWidget())
            holdFramesWhole(main);
        keepWhole();
    }

    // Centred over the main window, as a window of its own opens.
    void centre()
    {
        centreOverMain(this, twips::fromPixels(width()), twips::fromPixels(height()));
        keepWhole();
    }

    // Gives the focus back to where it was, as the window system does when a
    // window of its own closes: the control left learns that its window
    // lost and regained the focus, not that a field was left.
    void focusBack()
    {
        if (m_before && m_before->isVisible() && m_before->isEnabled())
            m_before->setFocus(Qt::ActiveWindowFocusReason);
        else if (QWidget* main = parentWidget())
            main->setFocus(Qt::ActiveWindowFocusReason);
    }

protected:
    bool focusNextPrevChild(bool next) override
    {
        // The dialog leaving the screen hands its focus on.
        if (!m_dialog || !m_dialog->isVisible()) {
            focusBack();
            return true;
        }
        return QFrame::focusNextPrevChild(next);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_dialog && event->type() == QEvent::Hide && isVisible())
            hide();
        // A box lays itself out anew once shown (a long text wraps): the frame
        // takes its new size, so no button of it is cut.
        else if (watched == m_dialog && event->type() == QEvent::Resize)
            fit();
        // Its place is the frame's: a window that centres itself as it shows
        // would move out of its frame, out of sight.
        else if (watched == m_dialog && event->type() == QEvent::Move && m_dialog->pos() != m_dialogPlace)
            fit();
        else if (watched == parentWidget() && event->type() == QEvent::Resize)
            keepWhole();
        else if (watched == m_caption && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                                          event->type() == QEvent::MouseButtonRelease))
            return dragged(static_cast<QMouseEvent*>(event), event->type());
        return false;
    }

private:
    // Moved by its title bar as a window of its own is, never off the main window.
    bool dragged(const QMouseEvent* mouse, QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
            if (mouse->button() != Qt::LeftButton)
                return false;
            m_grab = mouse->globalPosition().toPoint() - pos();
            m_dragging = true;
            return true;
        case QEvent::MouseMove:
            if (!m_dragging)
                return false;
            move(mouse->globalPosition().toPoint() - m_grab);
            keepWhole();
            return true;
        case QEvent::MouseButtonRelease:
            if (!m_dragging)
                return false;
            m_dragging = false;
            return true;
        default: return false;
        }
    }

    // Inside the main window's edges: moved back in when the main window
    // shrinks or the frame is dragged past them.
    void keepWhole()
    {
        const QWidget* main = parentWidget();
        if (!main)
            return;
        const int x = std::clamp(this->x(), 0, std::max(0, main->width() - width()));
        const int y = std::clamp(this->y(), 0, std::max(0, main->height() - height()));
        if (QPoint(x, y) != pos())
            move(x, y);
    }

    QPointer<QDialog> m_dialog;
    QPointer<QWidget> m_before;
    QLabel* m_caption = nullptr;
    QToolButton* m_closeBox = nullptr;
    QPoint m_grab;
    QPoint m_dialogPlace;
    bool m_dragging = false;
};

// The focus a window of its own takes as it shows, and how: the control it
// named for its focus (before it showed or as it showed) is told it was
// entered as by Tab, as the toolkit tells it when a dialog of its own shows,
// so a box selects what the window put there and typing replaces it; with
// none named, its default button (a box's), else its first control, takes
// the focus as the window comes to the front, and selects nothing.
void takeTheFocus(QDialog* dialog, QWidget* namedBefore)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* named = nullptr;
    if (focus && dialog->isAncestorOf(focus))
        named = focus;
    else if (QWidget* own = dialog->focusWidget(); own && own != dialog && dialog->isAncestorOf(own))
        named = own;
    else if (namedBefore && dialog->isAncestorOf(namedBefore))
        named = namedBefore;
    if (named && named->isVisibleTo(dialog) && named->isEnabled()) {
        named->setFocus(Qt::ActiveWindowFocusReason);
        QFocusEvent entered(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(named, &entered);
        return;
    }
    QWidget* to = nullptr;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisibleTo(dialog) && b->isEnabled()) {
            to = b;
            break;
        }
    for (QWidget* w = dialog->nextInFocusChain(); !to && w && w != dialog; w = w->nextInFocusChain())
        if (dialog->isAncestorOf(w) && w->isVisibleTo(dialog) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            to = w;
    if (to)
        to->setFocus(Qt::ActiveWindowFocusReason);
}

// A dialog of its own draws its default button as one, and while the focus
// is on another button that presses by default, that one instead; Qt keeps
// that only for a dialog that is a window, so a dialog inside the main
// window is drawn so here as its focus moves.
class DefaultDrawn : public QObject {
public:
    DefaultDrawn(QDialog* dialog, QPushButton* defaultButton) : m_dialog(dialog), m_default(defaultButton)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { draw(now); });
        draw(QApplication::focusWidget());
    }

    void draw(QWidget* focus)
    {
        if (!m_dialog)
            return;
        auto* focused = qobject_cast<QPushButton*>(focus);
        if (focused && !(focused->autoDefault() && m_dialog->isAncestorOf(focused)))
            focused = nullptr;
        QPushButton* drawn = focused ? focused : m_default.data();
        for (QPushButton* b : m_dialog->findChildren<QPushButton*>())
            if (b->isDefault() != (b == drawn))
                b->setDefault(b == drawn);
    }

private:
    QPointer<QDialog> m_dialog;
    QPointer<QPushButton> m_default;
};

// A menu (or a list's drop-down) standing when a box is raised or a hold
// begins closes first: it would keep the keyboard and the mouse over a box
// it does not belong to, with every item held, and no key would reach the box.
void closeMenus()
{
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        popup->close();
    }
}

} // namespace

int execInsideMain(QDialog* dialog)
{
    closeMenus();
    frmTaxCollector* main = frmTaxCollector::instance();
    if (!main || !main->isVisible())
        return dialog->exec();
    QWidget* const parent = dialog->parentWidget();
    const Qt::WindowFlags flags = dialog->windowFlags();

    // Under a scan's hold, the control the collector was in before it.
    QPointer<QWidget> before = QApplication::focusWidget();
    if ((!before || before == main) && HeldProgram::focusBeforeTheHold())
        before = HeldProgram::focusBeforeTheHold();
    // The control the collector was in loses the focus as to a window of its own.
    main->setFocus(Qt::ActiveWindowFocusReason);
    // Its default button, found while it is still a window: the one it
    // names, else, as a dialog of its own takes one as it shows, the first
    // button in its tab order that presses by default.
    QPointer<QPushButton> defaultButton;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == dialog)
            defaultButton = b;
    for (QWidget* w = dialog->nextInFocusChain(); !defaultButton && w && w != dialog; w = w->nextInFocusChain())
        if (auto* b = qobject_cast<QPushButton*>(w); b && dialog->isAncestorOf(b) && b->autoDefault() && b->focusPolicy() != Qt::NoFocus)
            defaultButton = b;
    dialog->setProperty(kDefaultInside, QVariant::fromValue<QObject*>(defaultButton.data()));
    // The control it named for its focus, which it forgets as it leaves its window.
    const QPointer<QWidget> named = dialog->focusWidget();
    auto* frame = new Frame(main, dialog, before);
    frame->centre();
    int result = QDialog::Rejected;
    {
        const HeldProgram held(frame);
        shown().append(dialog);
        dialog->setWindowModality(Qt::NonModal);
        dialog->setResult(0);
        QEventLoop loop;
        QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        frame->show();
        frame->raise();
        const QSize laidOut = dialog->size();
        dialog->show();
        if (dialog->size() != laidOut) {
            frame->fit();
            frame->centre();
        }
        takeTheFocus(dialog, named);
        {
            const DefaultDrawn drawn(dialog, defaultButton);
            if (dialog->isVisible())
                loop.exec(QEventLoop::DialogExec);
        }
        result = dialog->result();
        shown().removeAll(dialog);
    }
    // The dialog hid while the rest of the main window took no focus, so
    // its focus went to the main window itself: it goes back now.
    if (QWidget* focus = QApplication::focusWidget(); !focus || focus == main || frame->isAncestorOf(focus))
        frame->focusBack();
    // The dialog is its caller's: it leaves the frame before the frame goes.
    dialog->hide();
    dialog->setParent(parent, flags);
    dialog->setProperty(kDefaultInside, QVariant());
    if (defaultButton)
        defaultButton->setDefault(true);
    delete frame;
    // The window it stood over may have closed under it.
    main->keyboardToFront();
    return result;
}

QPushButton* defaultInsideMain(const QDialog* dialog)
{
    return qobject_cast<QPushButton*>(dialog->property(kDefaultInside).value<QObject*>());
}

bool boxGoesInsideMain()
{
    const frmTaxCollector* main = frmTaxCollector::instance();
    const QWidget* active = QApplication::activeWindow();
    return main && main->isVisible() && !main->isMinimized() && !QApplication::activeModalWidget() &&
           (!active || active == main);
}

int execBox(QDialog* box)
{
    closeMenus();
    if (!boxGoesInsideMain()) {
        centreBox(box);
        return box->exec();
    }
    box->adjustSize();
    fixBoxSize(box);
    return execInsideMain(box);
}

QDialog* dialogInsideMain()
{
    for (qsizetype i = shown().size() - 1; i >= 0; --i)
        if (shown()[i])
            return shown()[i];
    return nullptr;
}

QList<QDialog*> dialogsInsideMain()
{
    QList<QDialog*> dialogs;
    for (const QPointer<QDialog>& d : shown())
        if (d)
            dialogs.append(d);
    return dialogs;
}

namespace {

// A box of its own (a message, a question, an input box, any modal window)
// takes its own input whatever stands, and a menu or tip is no window of ours.
bool takesItsOwnInput(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return w->isModal() || qobject_cast<const QMessageBox*>(w) || qobject_cast<const QInputDialog*>(w) ||
           type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen;
}

// The palette with its disabled colours set, each role, from the group given.
QPalette withDisabledFrom(QPalette p, QPalette::ColorGroup from)
{
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        p.setBrush(QPalette::Disabled, r, p.brush(from, r));
    }
    return p;
}

// The control that had the focus when the outermost hold began, and how
// many holds stand.
QPointer<QWidget>& outermostFocus()
{
    static QPointer<QWidget> focus;
    return focus;
}
int g_holds = 0;

// A part held, with the look it had before the first hold over it, and how
// many holds stand over it: holds nest, yet need not end in the order they
// began (Scan Data closes under a box it raised).
struct PartHeld {
    struct Look {
        QPointer<QWidget> widget;
        QPalette palette;
        bool ownPalette = false;
    };
    Look look;
    // Controls disabled by their window, given their own disabled colours.
    std::vector<Look> kept;
    int holds = 1;
};

std::map<const QWidget*, PartHeld>& partsHeld()
{
    static std::map<const QWidget*, PartHeld> parts;
    return parts;
}

PartHeld* partHeld(const QWidget* w)
{
    const auto it = partsHeld().find(w);
    if (it == partsHeld().end())
        return nullptr;
    // Gone while held: another widget may stand at its address now.
    if (!it->second.look.widget) {
        partsHeld().erase(it);
        return nullptr;
    }
    return &it->second;
}

// The last hold over the part has ended: it goes back to the state it would
// have had, as its own code left it meanwhile, and to its own look.
void letGo(QWidget* w)
{
    PartHeld* held = partHeld(w);
    if (!held || --held->holds > 0)
        return;
    // Disabled meanwhile by its own code, it stays so.
    if (!w->testAttribute(Qt::WA_ForceDisabled))
        w->setEnabled(true);
    w->setPalette(held->look.ownPalette ? held->look.palette : QPalette());
    for (auto it = held->kept.rbegin(); it != held->kept.rend(); ++it)
        if (it->widget)
            it->widget->setPalette(it->ownPalette ? it->palette : QPalette());
    partsHeld().erase(w);
}

} // namespace

HeldProgram::HeldProgram(QWidget* spare)
{
    m_main = frmTaxCollector::instance();
    if (!m_main)
        return;
    closeMenus();
    // The control the collector was in loses the focus as to a window of its
    // own, before a disabled part would pass it on to a control of its own.
    m_focusBefore = QApplication::focusWidget();
    m_counted = true;
    if (g_holds++ == 0)
        outermostFocus() = m_focusBefore;
    if (m_focusBefore && m_focusBefore != m_main && !(spare && spare->isAncestorOf(m_focusBefore)))
        m_main->setFocus(Qt::ActiveWindowFocusReason);
    for (QWidget* part : m_main->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (part != spare && !part->isWindow())
            hold(part);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != m_main && top->isVisible() && !takesItsOwnInput(top))
            hold(top);
    m_main->installEventFilter(this);
}

HeldProgram::~HeldProgram()
{
    for (auto it = m_held.rbegin(); it != m_held.rend(); ++it) {
        QWidget* w = *it;
        if (!w)
            continue;
        w->removeEventFilter(this);
        letGo(w);
    }
    if (m_counted && --g_holds == 0)
        outermostFocus() = nullptr;
    // Ended with nothing of its own taking the focus (Scan Data gives it back
    // itself): it goes back where it stood.
    if (QWidget* focus = QApplication::focusWidget(); (!focus || focus == m_main) && m_focusBefore &&
                                                      m_focusBefore != m_main && m_focusBefore->isVisible() &&
                                                      m_focusBefore->isEnabled())
        m_focusBefore->setFocus(Qt::ActiveWindowFocusReason);
}

QWidget* HeldProgram::focusBeforeTheHold() { return outermostFocus(); }

bool HeldProgram::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_main && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    // Enabled by its own code while held: held again, and enabled when the hold ends.
    if (event->type() == QEvent::EnabledChange && !m_disabling)
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != m_main && w->isEnabled())
            disable(w);
    return false;
}

void HeldProgram::hold(QWidget* w)
{
    // Held already by a hold that stands (a box raised under a scan's hold):
    // it stays held until this hold has ended too, whichever ends first.
    if (PartHeld* held = partHeld(w)) {
        ++held->holds;
        m_held.push_back(w);
        w->installEventFilter(this);
        return;
    }
    if (!w->isEnabled())
        return;
    PartHeld& held = partsHeld()[w];
    // A control its window disabled keeps its own look: its disabled colours
    // are made its own before the part's become the active ones.
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->testAttribute(Qt::WA_ForceDisabled) && !c->isWindow()) {
            held.kept.push_back({c, c->palette(), c->testAttribute(Qt::WA_SetPalette)});
            c->setPalette(withDisabledFrom(c->palette(), QPalette::Disabled));
        }
    held.look = {w, w->palette(), w->testAttribute(Qt::WA_SetPalette)};
    m_held.push_back(w);
    w->setPalette(withDisabledFrom(w->palette(), QPalette::Active));
    disable(w);
    w->installEventFilter(this);
}

// Disabled without the mark of a disabling asked for, so that the widget's
// own code asking for it meanwhile is seen when the hold ends.
void HeldProgram::disable(QWidget* w)
{
    m_disabling = true;
    w->setEnabled(false);
    w->setAttribute(Qt::WA_ForceDisabled, false);
    m_disabling = false;
}

} // namespace shell
