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
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <vector>

namespace shell {

namespace {

QPointer<QDialog>& shown()
{
    static QPointer<QDialog> dialog;
    return dialog;
}

// The frame a window of its own would have: a border and a title bar with a
// close box. As a sub-window it keeps Tab and Shift+Tab among its own
// controls, and its controls' access keys count only while it has the focus.
class Frame : public QFrame {
public:
    Frame(QWidget* main, QDialog* dialog, QWidget* focusBefore)
        : QFrame(main, Qt::SubWindow), m_dialog(dialog), m_before(focusBefore)
    {
        setObjectName(QStringLiteral("insideMainFrame"));
        setFrameStyle(QFrame::WinPanel | QFrame::Raised);
        setAutoFillBackground(true);
        const int border = twips::toPixels(kFrameWidthTwips / 2);
        const int title = twips::toPixels(kFrameHeightTwips - kFrameWidthTwips);
        const QSize client = dialog->size();

        auto* caption = new QLabel(dialog->windowTitle(), this);
        caption->setObjectName(QStringLiteral("insideMainTitle"));
        QPalette bar = caption->palette();
        bar.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
        bar.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::HighlightedText));
        caption->setPalette(bar);
        caption->setAutoFillBackground(true);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        caption->setIndent(4);
        caption->setGeometry(border, border, client.width(), title);

        auto* closeBox = new QToolButton(this);
        closeBox->setObjectName(QStringLiteral("insideMainClose"));
        closeBox->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        closeBox->setAutoRaise(true);
        closeBox->setFocusPolicy(Qt::NoFocus);
        closeBox->setGeometry(border + client.width() - title + 2, border + 2, title - 4, title - 4);
        // The close box closes the window as its Exit does.
        connect(closeBox, &QToolButton::clicked, dialog, [d = QPointer<QDialog>(dialog)] {
            if (d)
                d->close();
        });

        dialog->setParent(this, Qt::Widget);
        dialog->move(border, border + title);
        setFixedSize(client.width() + 2 * border, client.height() + title + 2 * border);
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

private:
    QPointer<QDialog> m_dialog;
    QPointer<QWidget> m_before;
};

// While the dialog stands, the rest of the main window takes no input of any
// kind, as the window system keeps a window under a modal one of its own:
// every part of it but the dialog's frame is disabled, and so is every other
// window of the program, so no click, wheel, key, shortcut or menu reaches
// them and none of them can take the focus, by whatever path. They keep
// their look (a window under a modal one is not greyed), and the main
// window does not close. Boxes the dialog raises are new windows and take
// their own input.
class Modality : public QObject {
public:
    Modality(QWidget* main, QWidget* frame) : m_main(main)
    {
        for (QWidget* part : main->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (part != frame && !part->isWindow())
                hold(part);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != main && top->isVisible())
                hold(top);
        main->installEventFilter(this);
    }
    ~Modality() override
    {
        for (auto it = m_held.rbegin(); it != m_held.rend(); ++it) {
            if (!it->widget)
                continue;
            it->widget->setEnabled(true);
            it->widget->setPalette(it->ownPalette ? it->palette : QPalette());
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_main && event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    struct Held {
        QPointer<QWidget> widget;
        QPalette palette;
        bool ownPalette = false;
    };

    void hold(QWidget* w)
    {
        if (!w->isEnabled())
            return;
        m_held.push_back({w, w->palette(), w->testAttribute(Qt::WA_SetPalette)});
        QPalette looks = w->palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            looks.setBrush(QPalette::Disabled, r, looks.brush(QPalette::Active, r));
        }
        w->setPalette(looks);
        w->setEnabled(false);
    }

    QPointer<QWidget> m_main;
    std::vector<Held> m_held;
};

} // namespace

int execInsideMain(QDialog* dialog)
{
    frmTaxCollector* main = frmTaxCollector::instance();
    if (!main || !main->isVisible() || shown())
        return dialog->exec();
    QWidget* const parent = dialog->parentWidget();
    const Qt::WindowFlags flags = dialog->windowFlags();
    const QSize outer(twips::fromPixels(dialog->width()) + kFrameWidthTwips,
                      twips::fromPixels(dialog->height()) + kFrameHeightTwips);

    QPointer<QWidget> before = QApplication::focusWidget();
    // The control the collector was in loses the focus as to a window of its own.
    main->setFocus(Qt::ActiveWindowFocusReason);
    auto* frame = new Frame(main, dialog, before);
    centreOverMain(frame, outer.width(), outer.height());
    int result = QDialog::Rejected;
    {
        Modality modality(main, frame);
        shown() = dialog;
        dialog->setWindowModality(Qt::NonModal);
        dialog->setResult(0);
        QEventLoop loop;
        QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        frame->show();
        frame->raise();
        dialog->show();
        if (dialog->isVisible())
            loop.exec(QEventLoop::DialogExec);
        result = dialog->result();
        shown() = nullptr;
    }
    // The dialog hid while the rest of the main window took no focus, so
    // its focus went to the main window itself: it goes back now.
    if (QWidget* focus = QApplication::focusWidget(); !focus || focus == main || frame->isAncestorOf(focus))
        frame->focusBack();
    // The dialog is its caller's: it leaves the frame before the frame goes.
    dialog->hide();
    dialog->setParent(parent, flags);
    delete frame;
    return result;
}

QDialog* dialogInsideMain() { return shown(); }

} // namespace shell
