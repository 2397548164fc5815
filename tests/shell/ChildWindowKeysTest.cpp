// Keys of the child windows that the main window gives them all: Ctrl+F4
// closes the active child window through its close path.
#include "shell/frmTaxCollector.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A child window that, like one with unsaved work, may refuse to close.
class Refusing : public QWidget {
public:
    bool refuse = false;
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++asked;
        if (refuse)
            event->ignore();
        else
            QWidget::closeEvent(event);
    }
};

} // namespace

TEST(ChildWindowKeys, CtrlF4ClosesTheActiveChildWindowThroughItsOwnChecks)
{
    // The frame's menu binds Ctrl+F4 where the platform's close keys hold it
    // (so under the test platform), and only Ctrl+W on X11 desktops.
    for (const bool frameBindsIt : {true, false}) {
        SCOPED_TRACE(frameBindsIt ? "the frame binds Ctrl+F4" : "the frame binds Ctrl+W only");
        frmTaxCollector w;
        w.show();
        auto* form = new Refusing;
        form->setObjectName("frmCreateDistributionFile");   // a window without an Exit button
        auto* box = new QLineEdit(form);
        w.openChild(form->objectName(), [form] { return form; });
        QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_TRUE(frame);
        if (!frameBindsIt) {
            for (QAction* a : frame->systemMenu()->actions()) {
                QList<QKeySequence> keys = a->shortcuts();
                keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4));
                a->setShortcuts(keys);
            }
        }
        QApplication::setActiveWindow(&w);
        box->setFocus();

        form->refuse = true;
        QTest::keyClick(box, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_EQ(form->asked, 1);
        EXPECT_TRUE(frame && frame->isVisible());

        form->refuse = false;
        QTest::keyClick(box, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_EQ(form->asked, 2);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frame);
        EXPECT_TRUE(w.mdiArea()->subWindowList().isEmpty());
        w.close();
    }
}
