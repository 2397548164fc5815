// The void, reprint and receipt query windows as they live in the main
// window: closing them takes their frame along, the keyboard stays in the
// query window after a search, and what they show can be read.
#include "core/Clock.h"
#include "core/SharedState.h"
#include "realestate/frmREQueryReceipts.h"
#include "realestate/frmREReprintReceipt.h"
#include "realestate/frmREVoidReceipt.h"
#include "shell/ShowOnlyBox.h"
#include "shell/frmTaxCollector.h"
#include "support/ReceiptFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "taxforms/ReceiptWindows.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using taxforms::receiptui::findWindow;
using taxforms::receiptui::openWindow;

namespace {

// Runs the three receipt windows inside a real frmTaxCollector, so that their MDI frames, keyboard
// focus and access keys behave as they do for the user. Windows are opened by name through
// openWindow with a factory, and the tests then type into their boxes or call their handlers.
// Closing and deleting are partly queued in the event loop, which is why frames() and TearDown
// push the pending events through before anything is counted or reset. The clock and the shared
// state are global, so each test sets them up afresh and puts them back.
class ReceiptWindowsInMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixed(QDateTime(QDate(2024, 7, 22), QTime(10, 0)));
        resetSharedState();
        shared().gTaxYear = test::kTaxYear;
        t.addInstallation();
        t.addBill({});
        main.show();
        QApplication::setActiveWindow(&main);
    }
    void TearDown() override
    {
        // The windows go first, while the shared state and the fixed clock they were opened under
        // still stand.
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetSharedState();
        Clock::setFixed({});
    }

    // The frames the main window holds, once closed windows are gone.
    qsizetype frames()
    {
        // Called outside a running event loop, processEvents leaves DeferredDelete events in the
        // queue, so they are sent by hand afterwards. Without that a closed frame could still be
        // counted.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return main.mdiArea()->subWindowList().size();
    }
    frmREQueryReceipts* openQuery()
    {
        return qobject_cast<frmREQueryReceipts*>(openWindow("frmREQueryReceipts", [] { return new frmREQueryReceipts; }));
    }

    // Declared before main and so destroyed after it: the main window never outlives the database
    // its windows read.
    test::TestDatabase t;
    frmTaxCollector main;
};

} // namespace

TEST_F(ReceiptWindowsInMainWindow, ExitClosesTheWindowWithItsFrame)
{
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"frmREVoidReceipt", [] { return new frmREVoidReceipt; }},
        {"frmREReprintReceipt", [] { return new frmREReprintReceipt; }},
        {"frmREQueryReceipts", [] { return new frmREQueryReceipts; }},
    };
    for (const auto& [name, factory] : windows) {
        // Every window is opened twice, and each count must go from 1 back to 0; a frame left by
        // the first opening would make the second count 2.
        for (int opening = 1; opening <= 2; ++opening) {   // the next opening does not stack over a left frame
            QWidget* w = openWindow(name, factory);
            ASSERT_TRUE(w) << name;
            EXPECT_EQ(frames(), 1) << name << " opening " << opening;
            w->findChild<QPushButton*>("cmdExit")->click();
            EXPECT_EQ(frames(), 0) << name << " opening " << opening;
            EXPECT_FALSE(findWindow(name)) << name;
        }
    }
}

TEST_F(ReceiptWindowsInMainWindow, TheVoidWindowClosedOnAnIntegrityErrorTakesItsFrame)
{
    // The bill is flagged as adjusted but no versions of it are stored, which is what the look-up
    // reports as an integrity error.
    t.addBill({.control = "00001002", .billNo = "     2", .scBillNo = "200002", .adjFlag = "A"});
    test::addReceipt({.control = "00001002", .billNo = "     2", .scBillNo = "200002", .flags = {{"TPayFlag", "F"}}});
    ScriptedMessages boxes;
    auto* w = qobject_cast<frmREVoidReceipt*>(openWindow("frmREVoidReceipt", [] { return new frmREVoidReceipt; }));
    ASSERT_TRUE(w);
    QApplication::processEvents();   // opened, before the collector types
    // The answer is planned before the number is set, because the box comes up inside setText,
    // when the twelfth character starts the look-up.
    boxes.then(ui::Answer::Ok);
    w->txtRecnum->setText("202407150001");
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    EXPECT_EQ(frames(), 0);
}

TEST_F(ReceiptWindowsInMainWindow, AfterASearchTheWindowsAccessKeysReachItsButtons)
{
    test::addReceipt({.recnum = "202407150001"});
    // The second receipt is the one searched for, so a window that merely took the first row would
    // show the wrong number.
    test::addReceipt({.recnum = "202407150002"});
    ScriptedMessages boxes;
    struct Case {
        Qt::Key key;
        const char* opens;
    };
    for (const Case c : {Case{Qt::Key_O, "frmREVoidReceipt"}, Case{Qt::Key_R, "frmREReprintReceipt"}}) {
        frmREQueryReceipts* q = openQuery();
        ASSERT_TRUE(q);
        QApplication::processEvents();
        q->cmdClearScreen_Click();
        QTest::keyClicks(q->txtRecNum, "202407150002");
        QTest::keyClick(q->txtRecNum, Qt::Key_Return);   // Search
        ASSERT_TRUE(test::pressesRun());
        // A search switches its own button off, so this shows that Return really ran it.
        ASSERT_FALSE(q->cmdSearch->isEnabled());
        // The criterion box went with its frame; the grid has the keyboard.
        ASSERT_EQ(QApplication::focusWidget(), q->dtgMasterList);
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);   // V&oid Receipt, &Reprint Receipt
        ASSERT_TRUE(test::pressesRun());   // the access key presses its button a moment after the key event
        auto* opened = findWindow(c.opens);
        ASSERT_TRUE(opened) << c.opens;
        EXPECT_EQ(opened->findChild<QLineEdit*>("txtRecnum")->text(), "202407150002");
    }
}

TEST_F(ReceiptWindowsInMainWindow, ShowOnlyBoxesShowTheirTextFromItsStart)
{
    test::addReceipt({.checknum = "CHECK # 4410", .cDisbNum = "202401"});
    ScriptedMessages boxes;
    auto* v = qobject_cast<frmREVoidReceipt*>(openWindow("frmREVoidReceipt", [] { return new frmREVoidReceipt; }));
    QApplication::processEvents();
    v->txtRecnum->setText("202407150001");
    ASSERT_EQ(v->txtChecknum->text(), "CHECK # 4410");
    auto* r = qobject_cast<frmREReprintReceipt*>(openWindow("frmREReprintReceipt", [] { return new frmREReprintReceipt; }));
    QApplication::processEvents();
    r->txtRecnum->setText("202407150001");
    // The reprint window looks a receipt up when its number box is left, so the handler is called
    // here; the void window did so at the twelfth character.
    r->txtRecnum_LostFocus();
    ASSERT_EQ(r->txtChecknum->text(), "CHECK # 4410");
    for (QWidget* w : {static_cast<QWidget*>(v), static_cast<QWidget*>(r)}) {
        for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
            // The disabled boxes are the ones that just show data. With the cursor at the end, a
            // text longer than its box would be scrolled and its beginning hidden.
            if (!box->isEnabled()) {
                EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString() << " shows " << box->text().toStdString();
            }
        }
    }

    // A box that takes typing keeps its cursor where the typing is.
    QLineEdit typed;
    shell::showFromStart(&typed);
    QTest::keyClicks(&typed, "CHECK");
    EXPECT_EQ(typed.text(), "CHECK");
    EXPECT_EQ(typed.cursorPosition(), 5);
}

TEST_F(ReceiptWindowsInMainWindow, TheRowNumbersOfAPageFitTheirColumn)
{
    db::Transaction tx;
    for (int n = 1; n <= 30; ++n)
        test::addReceipt({.recnum = QString("20240715%1").arg(n, 4, 10, QChar('0'))});
    tx.commit();
    frmREQueryReceipts* q = openQuery();
    q->cmdSearch_Click();
    // From ten rows on the row numbers have two digits, which is the wider case the column has to
    // hold.
    ASSERT_GE(q->rowCount(), 10);
    QHeaderView* numbers = q->dtgMasterList->verticalHeader();
    EXPECT_GE(numbers->width(), numbers->sizeHint().width());
}

TEST_F(ReceiptWindowsInMainWindow, TheGridsKeysReadOnPastItsPage)
{
    auto receipt = [](int n) { return QString("20240715%1").arg(n, 4, 10, QChar('0')); };
    db::Transaction tx;
    for (int n = 1; n <= 30; ++n)
        test::addReceipt({.recnum = receipt(n)});
    tx.commit();
    frmREQueryReceipts* q = openQuery();
    QApplication::processEvents();
    QTest::keyClick(q->txtRecNum, Qt::Key_Return);
    QTableView* grid = q->dtgMasterList;
    ASSERT_EQ(q->currentRecnum(), receipt(1));

    // Down past the page's last row scrolls it by a row.
    for (int i = 0; i < 25; ++i)
        QTest::keyClick(grid, Qt::Key_Down);
    // The first 21 presses walk down the 22 rows of the page, and the other 4 scroll it, so it now
    // holds receipts 5 to 26 with the last row (index 21) current.
    EXPECT_EQ(q->currentRecnum(), receipt(26));
    EXPECT_EQ(q->rowCount(), 22);
    EXPECT_EQ(q->currentRow(), 21);
    // Page Down and Page Up are Forward and Backward.
    QTest::keyClick(grid, Qt::Key_PageDown);
    // A full page on from 26 would be 48, past the end, so the row stops at the last receipt, 30.
    EXPECT_EQ(q->currentRecnum(), receipt(30));
    QTest::keyClick(grid, Qt::Key_PageUp);
    // 30 - 22 = 8.
    EXPECT_EQ(q->currentRecnum(), receipt(8));
    // Up past the page's first row, and no further than the first receipt.
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(grid, Qt::Key_Up);
    // Seven presses lead from 8 to 1; the remaining two find no earlier receipt and change
    // nothing.
    EXPECT_EQ(q->currentRecnum(), receipt(1));
    EXPECT_EQ(q->currentRow(), 0);
}
