// F10 gives the menu bar the keyboard, so the menu stays reachable when the
// active child window's access keys take Alt+R and Alt+P.
#include "ShellTestSupport.h"

#include "shell/frmTaxCollector.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

TEST(MenuBarKeyboard, F10ReachesTheMenuPastAChildWindowsAccessKeys)
{
    frmTaxCollector w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* form = new QWidget;
    auto* box = new QLineEdit(form);
    auto* clear = new QPushButton("Clea&r Screen", form);
    clear->move(0, 40);
    w.openChild("frmChild", [form] { return form; });
    box->setFocus();
    QWindow* keys = w.windowHandle();
    QMenuBar* bar = w.menuBar();
    auto* realEstate = w.findChild<QMenu*>("mnuRealEstate");
    ASSERT_TRUE(realEstate);

    // F10 highlights the first title shown; its letter, typed without Alt, opens that menu.
    const QRect title = bar->actionGeometry(realEstate->menuAction());
    auto marked = [&] { return bar->grab().toImage().pixelColor(title.left() + 2, title.top() + 3) == bar->palette().color(QPalette::Highlight); };
    EXPECT_FALSE(marked());
    QTest::keyClick(keys, Qt::Key_F10);
    EXPECT_TRUE(bar->hasFocus());
    EXPECT_EQ(bar->activeAction(), realEstate->menuAction());
    EXPECT_TRUE(marked());
    QTest::keyClick(keys, Qt::Key_R);
    EXPECT_EQ(QApplication::activePopupWidget(), realEstate);

    // Esc closes the menu, a second Esc hands the keyboard back to the box.
    QTest::keyClick(keys, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(keys, Qt::Key_Escape);
    EXPECT_EQ(w.focusWidget(), box);

    // F10 again while the menu bar has the keyboard gives it back, as it does there.
    QTest::keyClick(keys, Qt::Key_F10);
    EXPECT_TRUE(bar->hasFocus());
    QTest::keyClick(keys, Qt::Key_F10);
    EXPECT_EQ(w.focusWidget(), box);
    EXPECT_EQ(box->text(), "");
}
