#include "shell/FormGeometry.h"

#include "platform/Messages.h"
#include "shell/frmTaxCollector.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace shell {

QSize mainWindowSizeTwips()
{
    if (const frmTaxCollector* main = frmTaxCollector::instance()) {
        const QRect frame = main->frameGeometry();
        return QSize(twips::fromPixels(frame.width()), twips::fromPixels(frame.height()));
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect r = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    return QSize(twips::fromPixels(r.width()), twips::fromPixels(r.height()));
}

void centreOverMain(QWidget* window, int widthTwips, int heightTwips, int raiseTwips)
{
    if (!window)
        return;
    const QSize main = mainWindowSizeTwips();
    const QPoint offset(std::max(0, twips::toPixels((main.width() - widthTwips) / 2)),
                        std::max(0, twips::toPixels((main.height() - heightTwips) / 2 - raiseTwips)));
    QWidget* target = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        target = sub;
    if (!target->isWindow()) {
        target->move(offset);
        return;
    }
    QPoint origin;
    if (const frmTaxCollector* mainWindow = frmTaxCollector::instance())
        origin = mainWindow->frameGeometry().topLeft();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        origin = screen->geometry().topLeft();
    target->move(origin + offset);
}

int titleWidthPixels(const QString& title)
{
    // Window managers draw the title in a bold face about the size of the
    // desktop's own (larger than the program's screen face), beside the
    // window icon and up to three buttons, laid out even where they do
    // nothing, and some centre it on the whole bar, keeping as much room on
    // the icon's side as the buttons take: about eight lines' width in all.
    int widest = 0, line = 0;
    for (QFont face : {QFontDatabase::systemFont(QFontDatabase::GeneralFont), QGuiApplication::font()}) {
        face.setBold(true);
        const QFontMetrics fm(face);
        widest = std::max(widest, fm.horizontalAdvance(title));
        line = std::max(line, fm.height());
    }
    return widest + 8 * line;
}

void fixBoxSize(QWidget* box)
{
    // The box's layout would set its own limits again on its next pass.
    if (QLayout* layout = box->layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    box->setFixedSize(std::max(box->width(), titleWidthPixels(box->windowTitle())), box->height());
}

QWidget* boxOwner()
{
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow(), ui::dialogParent()}) {
        if (w && w->window()->isVisible() && !w->window()->isMinimized())
            return w->window();
    }
    return nullptr;
}

namespace {

// A window is framed once the window manager has put its frame around it.
bool framed(const QWidget* w) { return w->frameGeometry() != w->geometry(); }

QMargins frameOf(const QWidget* w)
{
    const QRect f = w->frameGeometry(), g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// Keeps the owner a box was first centred on, and checks the box's place once
// the window manager has settled it: the first size and place a window
// manager reports may be those the box was made with, or one of its own.
class BoxPlacer : public QObject {
public:
    static inline const QString kName = QStringLiteral("boxPlacer");

    BoxPlacer(QWidget* box, QWidget* owner) : QObject(box), m_box(box), m_owner(owner)
    {
        setObjectName(kName);
        m_settle.setSingleShot(true);
        m_settle.setInterval(kSettleMs);
        connect(&m_settle, &QTimer::timeout, this, &BoxPlacer::check);
        box->installEventFilter(this);
    }

    void place() { m_box->setGeometry(target()); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (m_settling && (t == QEvent::Show || t == QEvent::Move || t == QEvent::Resize))
            m_settle.start();
        return false;
    }

private:
    // Long enough for a window manager's replies to a new window to arrive,
    // too short for the collector to have moved the box.
    static constexpr int kSettleMs = 80;
    static constexpr int kMostCorrections = 3;

    // The size the box is to have: a box of fixed size may still be reported
    // at the size it was made with.
    QSize intendedSize() const
    {
        return m_box->minimumSize() == m_box->maximumSize() ? m_box->minimumSize() : m_box->size();
    }

    // The box's client rectangle centred over the owner, by the box's own
    // frame once it has one (until then the owner's tells what it will take),
    // kept on the owner's screen.
    QRect target() const
    {
        const QMargins m = framed(m_box) ? frameOf(m_box) : m_owner && framed(m_owner) ? frameOf(m_owner) : QMargins();
        const QScreen* screen = m_owner ? m_owner->screen() : m_box->screen();
        const QRect desk = screen ? screen->availableGeometry() : QRect();
        const QRect over = m_owner ? m_owner->frameGeometry() : desk;
        const QSize size = intendedSize();
        QRect frame(QPoint(), size.grownBy(m));
        frame.moveCenter(over.center());
        if (!desk.isEmpty()) {
            frame.moveLeft(std::max(desk.left(), std::min(frame.left(), desk.right() + 1 - frame.width())));
            frame.moveTop(std::max(desk.top(), std::min(frame.top(), desk.bottom() + 1 - frame.height())));
        }
        return QRect(frame.topLeft() + QPoint(m.left(), m.top()), size);
    }

    void check()
    {
        if (!m_box->isVisible())
            return;
        if (m_box->geometry() == target() || ++m_corrections > kMostCorrections) {
            m_settling = false;   // from here on the box stays where the collector puts it
            return;
        }
        place();
        m_settle.start();
    }

    QWidget* m_box;
    QPointer<QWidget> m_owner;
    QTimer m_settle;
    bool m_settling = true;
    int m_corrections = 0;
};

} // namespace

void centreBox(QWidget* box)
{
    auto* placer = static_cast<BoxPlacer*>(box->findChild<QObject*>(BoxPlacer::kName, Qt::FindDirectChildrenOnly));
    if (!placer) {
        // Sized as showing it would size it, so that it is made at its place.
        if (!box->isVisible() && !box->testAttribute(Qt::WA_Resized))
            box->adjustSize();
        QWidget* owner = boxOwner();
        placer = new BoxPlacer(box, owner != box ? owner : nullptr);
    }
    placer->place();
}

void centreOverMainWhenShown(QWidget* form, int widthTwips, int heightTwips, int raiseTwips)
{
    class Placer : public QObject {
    public:
        Placer(QWidget* form, int w, int h, int raise) : QObject(form), m_w(w), m_h(h), m_raise(raise) { form->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* form = static_cast<QWidget*>(watched);
            if (event->type() == QEvent::Show && qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
                centreOverMain(form, m_w, m_h, m_raise);
                deleteLater();   // once
            }
            return false;
        }

    private:
        int m_w, m_h, m_raise;
    };
    new Placer(form, widthTwips, heightTwips, raiseTwips);
}

} // namespace shell
