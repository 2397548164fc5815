// The adjustment windows' action list: the arrows move through the closed
// list without choosing, and the entry shown takes effect once, on Enter, on
// Tab or when the opened list closes; a pick from the opened list and a
// choice by the program take effect at once.
#include "percapita/PCFixture.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "support/PayFixture.h"
#include "support/ScriptedMessages.h"
#include "taxforms/AdjustWindowKit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <vector>

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    bool inOpenList = false;   // typed into the opened list
};

// A window around the list whose reaction does what both windows' does:
// the list is done with and the focus goes on to the bill number.
class ActionListHost : public ::testing::Test {
protected:
    // A fresh window, its list focused with nothing chosen.
    void build()
    {
        host = std::make_unique<QWidget>();
        taken.clear();
        before = new QLineEdit(host.get());
        list = taxforms::adjustkit::actionList(host.get(), {"Adjust An Existing Tax Bill", "Add A New Tax Bill To The Duplicate"}, 0, 0,
                                     3000, [this] {
                                         taken.push_back(list->currentIndex());
                                         list->setEnabled(false);
                                         billNo->setFocus();
                                     });
        billNo = new QLineEdit(host.get());
        billNo->move(0, 40);
        after = new QLineEdit(host.get());
        after->move(0, 80);
        host->show();
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        list->setFocus();
    }
    void press(const Key& k)
    {
        QWidget* to = k.inOpenList ? static_cast<QWidget*>(list->view()) : QApplication::focusWidget();
        QTest::keyClick(to, k.key, k.modifiers);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> host;
    QLineEdit *before = nullptr, *billNo = nullptr, *after = nullptr;
    QComboBox* list = nullptr;
    std::vector<int> taken;   // the entry shown each time the reaction ran
};

class REActionList : public PayWindowDb {};
class PCActionList : public PCDb {};

} // namespace

TEST_F(ActionListHost, ArrowsMoveThroughTheListAndTheEntryShownTakesEffectOnce)
{
    const Key down{Qt::Key_Down}, up{Qt::Key_Up}, enter{Qt::Key_Return}, tab{Qt::Key_Tab}, backtab{Qt::Key_Backtab},
        open{Qt::Key_Down, Qt::AltModifier}, listDown{Qt::Key_Down, {}, true}, listUp{Qt::Key_Up, {}, true},
        listEnter{Qt::Key_Return, {}, true}, listEscape{Qt::Key_Escape, {}, true};
    struct Case {
        const char* what;
        std::vector<Key> keys;
        int shown;
        std::vector<int> taken;
    } cases[] = {
        {"Down", {down}, 0, {}},
        {"Down Down reaches the second entry", {down, down}, 1, {}},
        {"Down Down Enter", {down, down, enter}, 1, {1}},
        {"Down Down Up Enter", {down, down, up, enter}, 0, {0}},
        {"Down Tab", {down, tab}, 0, {0}},
        {"Down Down Shift+Tab", {down, down, backtab}, 1, {1}},
        {"Enter with nothing shown", {enter}, -1, {}},
        {"opened, Down Down, Enter", {open, listDown, listDown, listEnter}, 1, {1}},
        {"Down Down, opened, Escape", {down, down, open, listEscape}, 1, {1}},
        {"Down Down, opened, Up, Enter", {down, down, open, listUp, listEnter}, 0, {0}},
    };
    for (const Case& c : cases) {
        build();
        for (const Key& k : c.keys)
            press(k);
        EXPECT_EQ(list->currentIndex(), c.shown) << c.what;
        EXPECT_EQ(taken, c.taken) << c.what;
        // Once it took effect the focus is on the bill number, moved no further by the Tab.
        if (!c.taken.empty())
            EXPECT_EQ(QApplication::focusWidget(), billNo) << c.what;
        else
            EXPECT_TRUE(list->isEnabled()) << c.what;
    }

    // The program's choice takes effect at once.
    build();
    list->setCurrentIndex(0);
    EXPECT_EQ(taken, std::vector<int>{0});
}

// Both windows are built on the list: the add action is reached with the
// arrows and opens the window for a new bill.
template <class Window>
void arrowsReachTheAddAction(Window& w)
{
    ScriptedMessages boxes;
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down}) {
        QTest::keyClick(w.cboAction, k);
        EXPECT_TRUE(w.cboAction->isEnabled());
        EXPECT_FALSE(w.txtControl->isEnabled());
    }
    QTest::keyClick(w.cboAction, Qt::Key_Return);
    EXPECT_EQ(w.cboAction->currentIndex(), 1);
    EXPECT_FALSE(w.cboAction->isEnabled());
    EXPECT_TRUE(w.txtControl->isEnabled());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(REActionList, TheArrowsReachTheAddAction)
{
    std::unique_ptr<frmREAdjustTaxBill> w(frmREAdjustTaxBill::create());
    ASSERT_TRUE(w);
    arrowsReachTheAddAction(*w);
}

TEST_F(PCActionList, TheArrowsReachTheAddAction)
{
    std::unique_ptr<frmPCAdjustTaxBill> w(frmPCAdjustTaxBill::create());
    ASSERT_TRUE(w);
    arrowsReachTheAddAction(*w);
}
