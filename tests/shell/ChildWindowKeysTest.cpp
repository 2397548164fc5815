// Keys of the child windows that the main window gives them all: Ctrl+F4
// closes the active child window through its close path; an access key that
// two controls of the window share moves the focus between them; an Alt+letter
// that nothing takes is typed nowhere.
#include "shell/frmTaxCollector.h"
#include "support/Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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

TEST(ChildWindowKeys, ALetterTwoControlsShareMovesTheFocusBetweenThemAndStaysInTheWindow)
{
    frmTaxCollector w;
    w.show();
    auto* form = new QWidget;
    form->setObjectName("frmPCQueryTC");
    auto* box = new QLineEdit(form);
    // As on the per capita grid; "&Real Estate" of the menu bar shares the letter too.
    auto* payment = new QPushButton("&Receive Payment", form);
    auto* exit = new QPushButton("E&xit", form);
    auto* printScreen = new QPushButton("P&rint Screen", form);
    int payments = 0, prints = 0;
    QObject::connect(payment, &QPushButton::clicked, [&] { ++payments; });
    QObject::connect(printScreen, &QPushButton::clicked, [&] { ++prints; });
    QWidget::setTabOrder(box, printScreen);   // the tab order, not the order of making, decides
    QWidget::setTabOrder(printScreen, payment);
    QWidget::setTabOrder(payment, exit);
    w.openChild(form->objectName(), [form] { return form; });
    QApplication::setActiveWindow(&w);
    box->setFocus();

    for (QPushButton* expected : {printScreen, payment, printScreen}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), expected);
        EXPECT_EQ(w.menuBar()->activeAction(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    EXPECT_EQ(payments + prints, 0);
    EXPECT_EQ(box->text(), "");
    QTest::keyClick(printScreen, Qt::Key_Space);
    ASSERT_TRUE(test::pressesRun());
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(payments, 0);
    w.close();
}

TEST(ChildWindowKeys, AnAltLetterNothingTakesTypesNothing)
{
    frmTaxCollector w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* form = new QWidget;
    form->setObjectName("frmPCVoidReceipt");
    auto* reason = new QLineEdit(form);
    reason->setText("DUPLICATE PAYMENT");
    auto* accept = new QPushButton("&Accept", form);
    accept->setEnabled(false);   // a disabled control's letter is nobody's
    auto* name = new QLineEdit(form);
    auto* nameLabel = new QLabel("&Name:", form);
    nameLabel->setBuddy(name);
    w.openChild(form->objectName(), [form] { return form; });
    auto* realEstate = w.findChild<QMenu*>("mnuRealEstate");
    ASSERT_TRUE(realEstate);

    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
        for (const Qt::Key letter : {Qt::Key_K, Qt::Key_J, Qt::Key_Z, Qt::Key_W, Qt::Key_A, Qt::Key_7}) {
            SCOPED_TRACE(QKeySequence(mods | letter).toString().toStdString());
            reason->setFocus();
            QTest::keyClick(reason, letter, mods);
            QApplication::processEvents();
            EXPECT_EQ(reason->text(), "DUPLICATE PAYMENT");
            EXPECT_EQ(QApplication::focusWidget(), reason);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
    }
    // A label takes its letter for the box it names.
    QTest::keyClick(reason, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(reason->text() + name->text(), "DUPLICATE PAYMENT");
    // A menu title's letter no control of the window carries opens that menu.
    QTest::keyClick(name, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), realEstate);
    QTest::keyClick(realEstate, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // A modal dialog reaches no menu bar: the menu's letters are nobody's there.
    QDialog dialog(&w);
    auto* box = new QLineEdit(&dialog);
    bool checked = false;
    QTimer::singleShot(0, [&] {
        box->setFocus();
        for (const Qt::Key letter : {Qt::Key_R, Qt::Key_P, Qt::Key_K}) {
            QTest::keyClick(box, letter, Qt::AltModifier);
            QApplication::processEvents();
        }
        EXPECT_EQ(box->text(), "");
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        checked = true;
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(checked);
    w.close();
}
