#include "shell/frmPrintPreview.h"

#include "core/Twips.h"
#include "platform/Messages.h"
#include "shell/FormFocus.h"
#include "shell/FormGeometry.h"
#include "shell/frmTaxCollector.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kFrameLeft = 240;
constexpr int kFrameTop = 600;
constexpr int kSurfaceInset = 250;
constexpr int kBarThickness = 255;

// Whole numbers of the ranges round halves to the even number.
int whole(double v) { return int(std::nearbyint(v)); }

int px(double twipsValue) { return int(std::lround(twipsValue / twips::kPerPixel)); }

QPointer<frmPrintPreview> g_instance;

// Long enough for a window manager's answer to a maximise to arrive, too
// short for the collector to restore the window again.
constexpr int kRefusalMs = 500;

} // namespace

PreviewPicture::PreviewPicture(printing::PreviewSurface* surface, QWidget* parent)
    : QWidget(parent), m_surface(surface)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_surface->paint(p);
}

frmPrintPreview* frmPrintPreview::instance()
{
    // A window of its own, owned by no other window: the report that opens
    // it may close while the preview stays open.
    if (!g_instance)
        g_instance = new frmPrintPreview(nullptr);
    return g_instance;
}

printing::PreviewSurface& frmPrintPreview::begin(QObject* caller, const QString& callerCaption, const QSizeF& pageTwips)
{
    frmPrintPreview* w = instance();
    if (!w->showInsideMain()) {
        // Maximised every time it opens, also after a window manager restored
        // or minimised it while it was open.
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        w->show();
        // A preview still open from the last run comes to the front with the
        // keyboard; it would otherwise stay behind the window that asked again.
        w->raise();
        w->activateWindow();
    }
    shell::giveFocus(w);
    w->Form_Activate();
    w->repaint();
    w->m_surface->clear(pageTwips);
    w->setCallerCaption(QStringLiteral(" ***  ") + callerCaption + QStringLiteral("  *** "));
    w->setCaller(caller);
    return *w->m_surface;
}

bool frmPrintPreview::showInsideMain()
{
    frmTaxCollector* main = frmTaxCollector::instance();
    if (!main)
        return false;
    // Inside the main window, as every window of the program is, so the
    // keyboard never passes to a window of its own and back. It takes the
    // whole of the main window's work area, where it would have taken the
    // whole screen, and keeps it as the main window changes size.
    QMdiArea* area = main->mdiArea();
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || sub->mdiArea() != area) {
        // A maximised widget would maximise its sub-window, title and all,
        // into the main window's menu bar.
        setWindowState(Qt::WindowNoState);
        sub = main->addChild(this);
        // Closed, it is hidden, as it was as a window of its own: the report
        // that drew on it may still hold its surface.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        area->viewport()->installEventFilter(this);
        sub->installEventFilter(this);
    }
    sub->setGeometry(area->viewport()->rect());
    show();
    sub->show();
    sub->raise();
    area->setActiveSubWindow(sub);
    return true;
}

void frmPrintPreview::activateWindowBehind(QMdiSubWindow* sub)
{
    QMdiArea* area = sub->mdiArea();
    if (area->activeSubWindow() && area->activeSubWindow() != sub)
        return;
    auto* caller = qobject_cast<QWidget*>(m_caller.data());
    QMdiSubWindow* next = caller ? qobject_cast<QMdiSubWindow*>(caller->parentWidget()) : nullptr;
    if (!next || !next->isVisible()) {
        next = nullptr;
        const QList<QMdiSubWindow*> stacked = area->subWindowList(QMdiArea::StackingOrder);
        for (auto it = stacked.crbegin(); !next && it != stacked.crend(); ++it)
            if (*it != sub && (*it)->isVisible())
                next = *it;
    }
    if (next)
        area->setActiveSubWindow(next);
}

bool frmPrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (event->type() == QEvent::Resize && sub && sub->mdiArea() && watched == sub->mdiArea()->viewport())
        sub->setGeometry(static_cast<QWidget*>(watched)->rect());
    // Hidden rather than closed, it hands the keyboard on to no window by
    // itself: the report that drew on it, else the window in front of the
    // rest, is the active window again, as when a window closes.
    else if (event->type() == QEvent::Hide && sub && watched == sub && sub->mdiArea())
        activateWindowBehind(sub);
    return QWidget::eventFilter(watched, event);
}

frmPrintPreview::frmPrintPreview(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_surface(new printing::PreviewSurface(this))
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(twips::rect(600, 120, 975, 375));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twips::rect(3000, 120, 975, 375));

    lblCallerCaption = new QLabel(this);
    lblCallerCaption->setObjectName(QStringLiteral("lblCallerCaption"));
    lblCallerCaption->setGeometry(twips::rect(1920, 120, 135, 300));
    lblCallerCaption->setFrameShape(QFrame::Box);
    QFont captionFont(printing::mappedFamily(QStringLiteral("MS Sans Serif")));
    captionFont.setPointSizeF(9.75);
    captionFont.setBold(true);
    lblCallerCaption->setFont(captionFont);

    picMain = new QFrame(this);
    picMain->setObjectName(QStringLiteral("picMain"));
    picMain->setGeometry(twips::rect(480, 600, 2055, 1695));
    picMain->setAutoFillBackground(true);
    QPalette pal = picMain->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    picMain->setPalette(pal);

    picPreview = new PreviewPicture(m_surface, picMain);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->setGeometry(twips::rect(120, 120, 855, 615));

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(twips::rect(2760, 600, kBarThickness, 1695));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setGeometry(twips::rect(480, 2520, 2055, kBarThickness));

    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintPreview::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPrintPreview::cmdClose_Click);
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmPrintPreview::VScroll1_Change);
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmPrintPreview::HScroll1_Change);
    connect(m_surface, &printing::PreviewSurface::resized, this, [this] {
        picPreview->resize(px(m_surface->width()), px(m_surface->height()));
        picPreview_Resize();
    });
    connect(m_surface, &printing::PreviewSurface::changed, picPreview, qOverload<>(&QWidget::update));

    updatePrintButton();
    Form_Load();
}

void frmPrintPreview::Form_Load()
{
    picMain->move(twips::toPixels(kFrameLeft), twips::toPixels(kFrameTop));
    // Should a window manager keep it restored after all, it keeps the
    // screen's size, its caption clear of the buttons.
    if (const QScreen* s = screen()) {
        const QRect desk = s->availableGeometry();
        resize(shell::clientSizeForOuter(twips::fromPixels(desk.width()), twips::fromPixels(desk.height())));
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frmPrintPreview::setCaller(QObject* caller)
{
    if (m_caller)
        disconnect(m_caller, nullptr, this, nullptr);
    m_caller = caller;
    m_hadCaller = caller != nullptr;
    if (caller)
        connect(caller, &QObject::destroyed, this, &frmPrintPreview::updatePrintButton, Qt::QueuedConnection);
    updatePrintButton();
}

void frmPrintPreview::setCallerCaption(const QString& text)
{
    if (lblCallerCaption->text() == text)
        return;
    lblCallerCaption->setText(text);
    lblCallerCaption_Change();
}

bool frmPrintPreview::callerAvailable() const
{
    if (!m_caller)
        return false;
    // A report window that has been closed (hidden, not yet deleted) no longer prints.
    if (auto* w = qobject_cast<QWidget*>(m_caller.data()))
        return w->isVisible();
    return true;
}

void frmPrintPreview::updatePrintButton()
{
    // Once a report has drawn here, Print stays available: when that report's
    // window has gone, Print says so instead of greying without a word.
    cmdPrint->setEnabled(callerAvailable() || m_hadCaller);
}

double frmPrintPreview::frameInnerWidth() const { return picMain->contentsRect().width() * double(twips::kPerPixel); }
double frmPrintPreview::frameInnerHeight() const { return picMain->contentsRect().height() * double(twips::kPerPixel); }

void frmPrintPreview::sizeFrame()
{
    const int left = picMain->x();
    const int top = picMain->y();
    const int barH = HScroll1->height();
    const int barW = VScroll1->width();
    picMain->resize(std::max(0, width() - 2 * left - barW), std::max(0, height() - 2 * top - barH));
}

void frmPrintPreview::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmPrintPreview::Form_Resize()
{
    // The bars, the Close button and the report's name follow the frame here
    // as well, so a window resized while it is active keeps them in place.
    placeControls();
    lblCallerCaption_Change();
}

bool frmPrintPreview::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(e);
}

void frmPrintPreview::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !isWindow())
        return;
    // The window has no maximise button, yet some window managers still
    // offer a restore in its title bar: a restored preview goes back to its
    // whole screen. A restore that answers the last maximise at once is a
    // window manager refusing it, and is left alone.
    if (!isVisible() || windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    if (m_lastMaximise.isValid() && m_lastMaximise.elapsed() < kRefusalMs)
        return;
    m_lastMaximise.start();
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
            setWindowState(windowState() | Qt::WindowMaximized);
    });
}

void frmPrintPreview::wheelEvent(QWheelEvent* e)
{
    // A sideways wheel (or tilt) moves across the page, any other down it;
    // the bar takes the turn with its own steps and stops at its ends.
    const QPoint turn = e->angleDelta();
    QScrollBar* bar = std::abs(turn.x()) > std::abs(turn.y()) ? HScroll1 : VScroll1;
    QCoreApplication::sendEvent(bar, e);
}

void frmPrintPreview::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_PageDown && e->modifiers() == Qt::NoModifier)
        VScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd);
    else if (e->key() == Qt::Key_PageUp && e->modifiers() == Qt::NoModifier)
        VScroll1->triggerAction(QAbstractSlider::SliderPageStepSub);
    else
        QWidget::keyPressEvent(e);
}

void frmPrintPreview::placeControls()
{
    sizeFrame();
    VScroll1->setGeometry(picMain->x() + picMain->width(), picMain->y(), VScroll1->width(), picMain->height());
    HScroll1->setGeometry(picMain->x(), picMain->y() + picMain->height(), picMain->width(), HScroll1->height());
    cmdClose->move(width() - cmdClose->width() - twips::toPixels(600), cmdClose->y());
}

void frmPrintPreview::Form_Activate()
{
    placeControls();
    picPreview->move(twips::toPixels(kSurfaceInset), twips::toPixels(kSurfaceInset));
    updatePrintButton();
}

void frmPrintPreview::picPreview_Resize()
{
    const double frameH = frameInnerHeight();
    int vmax = frameH > 0 ? whole(m_surface->height() / frameH * 35.0) : 0;
    if (vmax == 0)
        vmax = 28;
    VScroll1->setRange(0, vmax);
    VScroll1->setSingleStep(std::max(1, whole(vmax / 100.0)));
    VScroll1->setPageStep(std::max(1, whole(vmax / 10.0)));

    const int hmax = whole(m_surface->width() / 125.0);
    HScroll1->setRange(0, hmax);
    HScroll1->setSingleStep(std::max(1, whole(hmax / 100.0)));
    HScroll1->setPageStep(std::max(1, whole(hmax / 10.0)));
}

// The old scrolling counted the bar's value as a percentage of the part of the
// page that does not fit while the bar's maximum was not 100, so a short range
// stopped before the page's far edge came into view. The whole range of the
// bar now maps onto the whole of the part that does not fit.
void frmPrintPreview::VScroll1_Change()
{
    const double excess = std::max(0.0, m_surface->height() - frameInnerHeight());
    const int max = VScroll1->maximum();
    const double top = max > 0 ? -excess * VScroll1->value() / max : 0.0;
    picPreview->move(picPreview->x(), px(top));
}

void frmPrintPreview::HScroll1_Change()
{
    const double excess = std::max(0.0, m_surface->width() - frameInnerWidth());
    const int max = HScroll1->maximum();
    const double left = max > 0 ? -excess * HScroll1->value() / max : 0.0;
    picPreview->move(px(left), picPreview->y());
}

void frmPrintPreview::lblCallerCaption_Change()
{
    lblCallerCaption->adjustSize();
    lblCallerCaption->move(width() / 2 - lblCallerCaption->width() / 2, lblCallerCaption->y());
}

void frmPrintPreview::cmdPrint_Click()
{
    updatePrintButton();
    if (!callerAvailable()) {
        if (m_hadCaller)
            ui::msg(QStringLiteral("The report window has been closed, so nothing was printed. Open the report again to print it."),
                    ui::Buttons::Ok, ui::Icon::Information, windowTitle());
        return;
    }
    QMetaObject::invokeMethod(m_caller.data(), "cmdPrint_Click", Qt::DirectConnection);
    if (isVisible()) {
        if (isWindow())
            activateWindow();
        else if (!showInsideMain())
            return;
        setFocus();
    }
    updatePrintButton();
}

void frmPrintPreview::cmdClose_Click()
{
    m_surface->clear();
    frmTaxCollector::closeChild(this);
}
