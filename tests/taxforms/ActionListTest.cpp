// The adjustment windows' action list: the arrows move through the closed
// list without choosing, and the entry shown takes effect once, on Enter, on
// Tab or when the opened list closes; a pick from the opened list and a
// choice by the program take effect at once. A digit typed while an entry is
// shown gives it its effect and goes on to the bill number the entry focuses.
#include "app/Windows.h"
#include "percapita/PCFixture.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "shell/ShellTestSupport.h"
#include "shell/frmTaxCollector.h"
#include "support/Keyboard.h"
#include "support/MenuWindows.h"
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
        const char* billNo = "";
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
        // A digit is no key of the list: the entry shown takes effect, and the
        // digit is the first of the bill number.
        {"Down 2", {down, {Qt::Key_2}}, 0, {0}, "2"},
        {"Down Down 7", {down, down, {Qt::Key_7}}, 1, {1}, "7"},
        {"Down, 2 on the keypad", {down, {Qt::Key_2, Qt::KeypadModifier}}, 0, {0}, "2"},
        {"2 with nothing shown", {{Qt::Key_2}}, -1, {}},
        // A letter still looks for an entry by its first letter.
        {"Down A", {down, {Qt::Key_A}}, 1, {}},
    };
    for (const Case& c : cases) {
        build();
        for (const Key& k : c.keys)
            press(k);
        EXPECT_EQ(list->currentIndex(), c.shown) << c.what;
        EXPECT_EQ(taken, c.taken) << c.what;
        EXPECT_EQ(billNo->text(), QLatin1String(c.billNo)) << c.what;
        EXPECT_EQ(before->text() + after->text(), "") << c.what;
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

namespace {

// Both windows opened from the main window's menu with the keys typed
// behind the menu's, as a collector types ahead of the window: each key goes
// through the program's one order of keys.
class ActionListTyping : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::addBothKindsWithReceipts(t);
        registerWindows(main);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override { test::endMenuWindowCase(main); }

    test::TestDatabase t;
    frmTaxCollector main;
};

struct Kind {
    const char* what;
    Qt::Key menu;   // Alt+R Real Estate, Alt+P Per Capita; then Payments, Adjust Tax Bill
    const char* form;
    const char* control;   // of the fixture's bill, school bill number 200001
    const char* workFrom;  // where the bill looked up puts the focus
};
const Kind kKinds[] = {{"Real Estate", Qt::Key_R, "frmREAdjustTaxBill", "00001001", "txtAssLand"},
                       {"Per Capita", Qt::Key_P, "frmPCAdjustTaxBill", "00002001", "txtReason"}};

} // namespace

// Down shows "Adjust An Existing Tax Bill", Down Down the add action; the
// digits typed behind it, fast or at a person's pace, all go to Bill #, in
// order, and a whole number is looked up as typing it there looks it up.
// An arrow alone still only shows the entry.
TEST_F(ActionListTyping, DigitsTypedBehindAnArrowGoToTheBillNumberTheEntryFocuses)
{
    ScriptedMessages boxes;
    struct Case {
        const char* what;
        int downs;
        const char* typed;
        int shown;
        bool taken;
        const char* control;   // nullptr: the kind's bill
    } cases[] = {
        {"Down, the bill's number", 1, "200001", 0, true, nullptr},
        {"Down Down, a new bill's number begun", 2, "30000", 1, true, ""},
        {"Down alone", 1, "", 0, false, ""},
    };
    for (const Kind& kind : kKinds) {
        for (const Case& c : cases) {
            for (int msPerKey : {4, 140}) {
                if (!*c.typed && msPerKey != 140)
                    continue;
                SCOPED_TRACE(std::string(kind.what) + ", " + c.what + ", " + std::to_string(msPerKey) + " ms a key");
                main.closeOtherWindows();
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                boxes.clear();
                test::Keyboard keys(&main);
                keys.press(kind.menu, Qt::AltModifier);
                keys.type("pa", test::kPersonMs);
                for (int i = 0; i < c.downs; ++i)
                    keys.press(Qt::Key_Down, Qt::NoModifier, msPerKey);
                keys.type(QLatin1String(c.typed), msPerKey);
                ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
                ASSERT_TRUE(test::pressesRun());
                QWidget* form = main.childForm(QLatin1String(kind.form));
                ASSERT_TRUE(form);
                auto* action = form->findChild<QComboBox*>("cboAction");
                auto* billNo = form->findChild<QLineEdit*>("txtBillNo");
                auto* control = form->findChild<QLineEdit*>("txtControl");
                const QString expected = QLatin1String(c.control ? c.control : kind.control);
                shelltest::waitFor([&] { return control->text() == expected; }, 1000);

                EXPECT_EQ(billNo->text().toStdString(), c.typed);
                EXPECT_EQ(control->text(), expected);
                EXPECT_EQ(action->currentIndex(), c.shown);
                EXPECT_EQ(action->isEnabled(), !c.taken);
                if (c.shown == 1) {
                    EXPECT_TRUE(control->isEnabled());
                }
                const QWidget* focus = !c.taken ? action : c.control ? billNo : form->findChild<QWidget*>(kind.workFrom);
                EXPECT_EQ(QApplication::focusWidget(), focus) << test::focusName().toStdString();
                EXPECT_EQ(boxes.texts().join(u'|').toStdString(), "");
                EXPECT_EQ(keys.lost(), 0);
            }
        }
    }
}
