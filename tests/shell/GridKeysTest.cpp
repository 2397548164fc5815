// Tab and Shift+Tab in a grid go on to the window's next and previous
// control, as everywhere else; the arrows move the current cell within it.
#include "app/Windows.h"
#include "percapita/frmPCQueryTC.h"
#include "realestate/frmREComments.h"
#include "realestate/frmREQueryTC.h"
#include "shell/frmTaxCollector.h"
#include "support/MenuWindows.h"
#include "support/ReceiptFixture.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "taxforms/ReceiptQueryWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The focus chain runs through the whole top-level window, and the form sits inside the main
// window, so widgets outside the form have to be ruled out. The mask accepts Qt::StrongFocus,
// which contains the TabFocus bit, and turns down Qt::ClickFocus.
bool takesTab(const QWidget* w, const QWidget* form)
{
    return form->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(form) && (w->focusPolicy() & Qt::TabFocus);
}

// The control Tab (or Shift+Tab) leads to from `from` in the window's tab order.
QWidget* neighbour(QWidget* from, const QWidget* form, bool next)
{
    // The chain is a ring: the walk ends when it comes round to its start, so a grid that is the
    // form's sole tab stop gives null.
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain())
        if (takesTab(w, form))
            return w;
    return nullptr;
}

QString nameOf(const QWidget* w) { return w ? w->objectName() : QStringLiteral("none"); }

} // namespace

TEST(GridKeys, TabAndShiftTabLeaveEveryGridAndTheArrowsMoveWithinIt)
{
    test::TestDatabase t;
    test::addBothKindsWithReceipts(t);
    // The Map here is the one typed into frmREComments below, which gives its grid a row to show.
    db::insert("TCComments", {{"Map", "14-001-001"}, {"Control", "00001001"}, {"BillNo", test::billNo(1)}, {"SCBillNo", "200001"},
                              {"DateCreated", "2024/01/02 08:00:00"}, {"Name", "A CALLER"}, {"Comments", "asked"}});
    ScriptedMessages boxes;
    boxes.answerUnplannedWithDefault();
    frmTaxCollector main;
    registerWindows(main);
    main.show();
    main.activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so each focus
    // check below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const auto receipts = [](QWidget* w) {
        auto* q = static_cast<taxforms::ReceiptQueryWindow*>(w);
        q->optDate->click();
        q->txtDate->setText("07/15/2024");
        q->cmdSearch_Click();
    };
    // The casts in `fill` are unchecked, so each row's function must fit the class of the form it
    // names.
    struct Case {
        const char* menuItem;
        const char* form;
        const char* grid;
        std::function<void(QWidget*)> fill;
    } cases[] = {
        {"mnuREQueryReceipts", "frmREQueryReceipts", "dtgMasterList", receipts},
        {"mnuPCQueryReceipts", "frmPCQueryReceipts", "dtgMasterList", receipts},
        {"mnuREQueryTC", "frmREQueryTC", "dtgMasterList", [](QWidget* w) { static_cast<frmREQueryTC*>(w)->cmdSearch_Click(); }},
        {"mnuPCQueryTC", "frmPCQueryTC", "dtgMasterList", [](QWidget* w) { static_cast<frmPCQueryTC*>(w)->cmdSearch_Click(); }},
        {"mnuREQueryComments", "frmREComments", "dtgComments",
         [](QWidget* w) {
             auto* c = static_cast<frmREComments*>(w);
             c->txtMap->setText("14-001-001");
             // setText() moves no focus, so the handler for leaving the box is called by hand.
             c->txtMap_LostFocus();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        main.closeOtherWindows();
        // processEvents() does not promise to run deleteLater() deletions, so they are flushed
        // here before the next form is looked up by name.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.chooseMenuItem(QLatin1String(c.menuItem));
        QWidget* form = main.childForm(QLatin1String(c.form));
        ASSERT_TRUE(form);
        c.fill(form);
        QApplication::processEvents();
        auto* grid = form->findChild<QTableView*>(QLatin1String(c.grid));
        // Right has to go from column 0 to column 1, hence a row and at least two columns.
        ASSERT_TRUE(grid && grid->model() && grid->model()->rowCount() > 0 && grid->model()->columnCount() > 1);
        ASSERT_TRUE(grid->isEnabled());
        // Worked out after the fill, since a search may enable or disable controls and so change
        // where Tab leads.
        QWidget* after = neighbour(grid, form, true);
        QWidget* before = neighbour(grid, form, false);
        ASSERT_TRUE(after && before);

        // A failed ASSERT leaves just this lambda; the failure is recorded and the case goes on.
        const auto focusGrid = [&] {
            grid->setFocus(Qt::OtherFocusReason);
            grid->setCurrentIndex(grid->model()->index(0, 0));
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), grid) << test::focusName().toStdString();
        };
        // The arrows move the current cell and keep the focus in the grid.
        focusGrid();
        QTest::keyClick(grid, Qt::Key_Right);
        EXPECT_EQ(grid->currentIndex().column(), 1);
        QTest::keyClick(grid, Qt::Key_Left);
        EXPECT_EQ(grid->currentIndex().column(), 0);
        EXPECT_EQ(QApplication::focusWidget(), grid);

        // The current cell is back in column 0 with a cell to its right, so a grid that used Tab
        // for its own cells would keep the focus and fail here.
        QTest::keyClick(grid, Qt::Key_Tab);
        EXPECT_EQ(nameOf(QApplication::focusWidget()), nameOf(after)) << "Tab";
        focusGrid();
        // Qt reports Shift+Tab as Key_Backtab with Shift held, not as Key_Tab.
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(nameOf(QApplication::focusWidget()), nameOf(before)) << "Shift+Tab";
    }
    test::endMenuWindowCase(main);
}
