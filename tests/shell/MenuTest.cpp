// The menu tree: captions, hidden and disabled items, the opener registry,
// report orders, and the shell's own commands.
#include "ShellTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include "support/ScriptedMessages.h"

#include "core/Settings.h"
#include "shell/MenuTree.h"
#include "shell/ShellState.h"
#include "shell/frmAbout.h"
#include "shell/frmTaxCollector.h"
#include "support/Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

using namespace shelltest;

namespace {

// An action added to a menu lists that menu among its associated objects, so the first QMenu found
// there is the list the item sits in. A title that sits only on the menu bar yields null, since
// QMenuBar is not a QMenu.
QMenu* parentMenuOf(QAction* action)
{
    for (QObject* w : action->associatedObjects()) {
        if (auto* m = qobject_cast<QMenu*>(w))
            return m;
    }
    return nullptr;
}

// actions() returns hidden titles as well, and the suffix marks them, so one list comparison
// checks captions, order and visibility together.
QStringList barCaptions(frmTaxCollector& w)
{
    QStringList list;
    for (QAction* a : w.menuBar()->actions())
        list << a->text() + (a->isVisible() ? "" : " (hidden)");
    return list;
}

class MenuTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Openers are registered through static calls and outlive the window of one test, and some
        // of them capture that test's locals by reference. Left in place, they would enable items
        // in the next test and point at dead variables. A test that registers another name must
        // add it here.
        for (const char* item : {"mnuREPaymentsReceivePayments", "mnuREReportsPrintLeftForCollectionReportBill",
                                 "mnuREReportsPrintLeftForCollectionReportName", "mnuREReportsPrintVoidedReceipts",
                                 "mnuUpdateSchool", "mnuPrinters", "mnuScanData", "mnuPCReportsPrintReceiptsDate"})
            frmTaxCollector::clearMenuAction(item);
    }
};

} // namespace

TEST_F(MenuTest, MenuBarCaptionsInOrder)
{
    frmTaxCollector w;
    // The trailing blanks and the ampersands are part of the captions and are compared exactly.
    EXPECT_EQ(barCaptions(w), QStringList({"Update School (hidden)", "&Real Estate     ", "&Per Capita     ",
                                           "Lien Certification", "Act &169 Report", "&Utilities     ", "&Scan     ",
                                           "Prin&ters     ", "&Help"}));
}

TEST_F(MenuTest, EveryItemSitsUnderItsListWithItsCaption)
{
    frmTaxCollector w;
    const auto& tree = shell::menuTree();
    // Holds the latest entry seen at each level, indexed by the level itself, so a tree level must
    // stay below 8.
    std::vector<const shell::MenuItemDef*> parents(8, nullptr);
    for (const auto& def : tree) {
        SCOPED_TRACE(def.name);
        QAction* a = w.menuItem(def.name);
        ASSERT_NE(a, nullptr);
        if (QLatin1String(def.caption) == QLatin1String("-"))
            EXPECT_TRUE(a->isSeparator());
        else
            EXPECT_EQ(a->text(), QString::fromLatin1(def.caption));
        // Level 1 entries are the titles on the bar and have no enclosing QMenu. A deeper item
        // must sit in the list opened by the nearest earlier entry one level up: a level 3 item is
        // checked against parents[2].
        if (def.level > 1) {
            QMenu* list = parentMenuOf(a);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->objectName(), QLatin1String(parents[def.level - 1]->name));
        }
        // Stored after the check, so the entries that follow find this one as their parent. This
        // relies on the tree listing a parent before its children.
        parents[def.level] = &def;
    }
}

TEST_F(MenuTest, HiddenStoredDisabledAndShortcutItems)
{
    frmTaxCollector w;
    const QStringList hidden = {"mnuUpdateSchool", "mnuREReportsPrintVoidedReceipts", "mnuPCReportsPrintVoidedReceipts",
                                "mnuUtilitiesZipAndEmailCounty", "mnuUtilitiesDash5", "mnuUtilitiesLateBillingRoutine"};
    for (const auto& def : shell::menuTree()) {
        SCOPED_TRACE(def.name);
        // Compares in both directions: a listed item that shows fails, and so does an unlisted
        // item that is hidden. The window need not be shown, because an action's visibility is its
        // own flag.
        EXPECT_EQ(!w.menuItem(def.name)->isVisible(), hidden.contains(QLatin1String(def.name)));
    }
    EXPECT_EQ(w.menuItem("mnuScanData")->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(w.menuItem("mnuScanData")->text(), "Scan Data");

    // Registering an opener does not bring back what is stored hidden or disabled.
    frmTaxCollector::setMenuAction("mnuREReportsPrintVoidedReceipts", [] {});
    frmTaxCollector::setMenuAction("mnuUpdateSchool", [] {});
    EXPECT_FALSE(w.menuItem("mnuREReportsPrintVoidedReceipts")->isEnabled());
    EXPECT_FALSE(w.menuItem("mnuREReportsPrintVoidedReceipts")->isVisible());
    EXPECT_FALSE(w.menuItem("mnuUpdateSchool")->isVisible());
}

TEST_F(MenuTest, ItemsAreGreyedUntilTheirWindowRegisters)
{
    frmTaxCollector w;
    // Only the shell's own commands work before anything is registered.
    QStringList enabledCommands;
    const auto& tree = shell::menuTree();
    for (size_t i = 0; i < tree.size(); ++i) {
        // An entry heads a list when the next one lies deeper. With levels 1, 2, 2 only the first
        // does; the bounds check makes the last entry of the tree a plain item.
        const bool list = i + 1 < tree.size() && tree[i + 1].level > tree[i].level;
        QAction* a = w.menuItem(tree[i].name);
        // Separators are skipped because an action is enabled by default, which would put them
        // among the commands.
        if (!list && !a->isSeparator() && a->isEnabled())
            enabledCommands << QLatin1String(tree[i].name);
    }
    EXPECT_EQ(enabledCommands, QStringList({"mnuUtilitiesVerifyData", "mnuHelpTCManual", "mnuHelpAbout"}));
    // Lists stay open to browse.
    EXPECT_TRUE(w.menuItem("mnuRealEstate")->isEnabled());
    EXPECT_TRUE(w.menuItem("mnuREPayments")->isEnabled());

    int opened = 0;
    // The window already exists here, so registering and clearing must each update its item at
    // once, not only when a window is built.
    frmTaxCollector::setMenuAction("mnuREPaymentsReceivePayments", [&] { ++opened; });
    EXPECT_TRUE(w.menuItem("mnuREPaymentsReceivePayments")->isEnabled());
    w.menuItem("mnuREPaymentsReceivePayments")->trigger();
    EXPECT_EQ(opened, 1);
    frmTaxCollector::clearMenuAction("mnuREPaymentsReceivePayments");
    EXPECT_FALSE(w.menuItem("mnuREPaymentsReceivePayments")->isEnabled());
}

TEST_F(MenuTest, RegistrationBeforeTheWindowExistsIsKept)
{
    // The opener is held outside any window, and the constructor must pick it up to enable the
    // item.
    frmTaxCollector::setMenuAction("mnuPrinters", [] {});
    frmTaxCollector w;
    EXPECT_TRUE(w.menuItem("mnuPrinters")->isEnabled());
}

TEST_F(MenuTest, ReportOrderItemsSetTheCodeBeforeOpening)
{
    frmTaxCollector w;
    QStringList seen;
    // Reads the order while the opener runs, so the collected list proves that the code was set
    // before the window opened and not after.
    auto opener = [&] { seen << shell::reportOrder(); };
    frmTaxCollector::setMenuAction("mnuREReportsPrintLeftForCollectionReportName", opener);
    frmTaxCollector::setMenuAction("mnuREReportsPrintLeftForCollectionReportBill", opener);
    frmTaxCollector::setMenuAction("mnuPCReportsPrintReceiptsDate", opener);
    w.menuItem("mnuREReportsPrintLeftForCollectionReportName")->trigger();
    w.menuItem("mnuREReportsPrintLeftForCollectionReportBill")->trigger();
    EXPECT_EQ(shell::reportOrder(), "BILL");
    w.menuItem("mnuPCReportsPrintReceiptsDate")->trigger();
    EXPECT_EQ(seen, QStringList({"NAME", "BILL", "DATE"}));

    // An item without its window changes nothing.
    w.chooseMenuItem("mnuREReportsPrintReceiptsRecnum");
    // The order left by the previous item stays, so a choice that opens nothing must not set its
    // own code first.
    EXPECT_EQ(shell::reportOrder(), "DATE");
}

TEST_F(MenuTest, F12RunsTheScanItem)
{
    frmTaxCollector w;
    int scans = 0;
    frmTaxCollector::setMenuAction("mnuScanData", [&] { ++scans; });
    w.show();
    QApplication::setActiveWindow(&w);
    // A window's shortcuts act only while it is active, so the keys must wait for that.
    ASSERT_TRUE(waitFor([&] { return w.isActiveWindow(); }));
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_F12, Qt::NoModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    // Nothing may hold the focus in an empty main window; the keys then go to the window itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &key);
    EXPECT_EQ(scans, 1);
    w.hide();
}

TEST_F(MenuTest, VerifyDataAlwaysAnswersTheSameMessage)
{
    frmTaxCollector w;
    ScriptedMessages msgs;
    msgs.then(ui::Answer::Ok).then(ui::Answer::Ok);
    w.chooseMenuItem("mnuUtilitiesVerifyData");
    w.chooseMenuItem("mnuUtilitiesVerifyData");
    // Stops here on a wrong count, since the loop below would pass without checking anything if no
    // box had appeared.
    ASSERT_EQ(msgs.boxes().size(), 2u);
    for (const auto& box : msgs.boxes()) {
        EXPECT_EQ(box.text, "VERIFY DATA IS UNAVAILABLE AT THIS TIME");
        EXPECT_EQ(box.title, "Verfify Data");
        EXPECT_EQ(box.icon, ui::Icon::Warning);
    }
}

TEST_F(MenuTest, MissingManualIsReported)
{
    TempSettings settingsDir;
    // Points the program folder at the temporary one before the command runs, so the manual is
    // looked for where this test has put none.
    settings::setValue("Folders/ProgramFolder", settingsDir.folder());
    frmTaxCollector w;
    ScriptedMessages msgs;
    msgs.then(ui::Answer::Ok);
    w.chooseMenuItem("mnuHelpTCManual");
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].title, "Tax Collector Manual");
    EXPECT_TRUE(msgs.boxes()[0].text.contains("Quarne Software Manual.pdf"));
    EXPECT_TRUE(msgs.boxes()[0].text.contains("not found"));
}

// It stands inside the main window, as every window does, so the keyboard
// never passes to a window of its own and back; it is not modal.
TEST_F(MenuTest, AboutBoxIsOneWindowInsideTheMainWindow)
{
    frmTaxCollector w;
    w.show();
    w.chooseMenuItem("mnuHelpAbout");
    auto* about = w.findChild<frmAbout*>();
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->isWindow());
    // QMdiArea wraps an added widget in a QMdiSubWindow, which becomes its parent; the title bar
    // flags belong to that wrapper.
    auto* sub = qobject_cast<QMdiSubWindow*>(about->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_EQ(w.mdiArea()->activeSubWindow(), sub);
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_TRUE(about->isVisible());
    // A close box, and no other button in its title bar.
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(sub->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(about->windowTitle(), "About Quarne County Tax Collector Softwa");
    EXPECT_EQ(about->lblTitle->text(), "Quarne County Tax Collector Softwa");
    EXPECT_EQ(about->lblVersion->text(), "Version 18.0.7");
    EXPECT_EQ(about->cmdSysInfo->text(), "&System Info...");
    // isVisibleTo ignores whether the ancestors are shown, so this tests the button's own state:
    // offered only where a system information command was found.
    EXPECT_EQ(about->cmdSysInfo->isVisibleTo(about), !frmAbout::systemInfoCommand().isEmpty());
    EXPECT_TRUE(about->cmdOK->isDefault());

    // Opening it again brings the same window forward.
    w.chooseMenuItem("mnuHelpAbout");
    EXPECT_EQ(w.findChildren<frmAbout*>().size(), 1);

    // Esc closes it.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(about, &esc);
    // Closing may delete the window later from the event loop, hence the wait. An empty search
    // proves it was destroyed and not just hidden, so the about pointer must not be used after
    // this.
    EXPECT_TRUE(waitFor([&] { return w.findChildren<frmAbout*>().isEmpty(); }));
}

TEST_F(MenuTest, SystemInfoWithoutAProgramSaysSo)
{
    // The message appears only where no command is found, so on other machines the test is skipped
    // rather than starting a real program.
    if (!frmAbout::systemInfoCommand().isEmpty())
        GTEST_SKIP() << "this machine has a system-information program";
    frmAbout about;
    ScriptedMessages msgs;
    msgs.then(ui::Answer::Ok);
    about.StartSysInfo();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "System Information Is Unavailable At This Time");
    EXPECT_TRUE(msgs.boxes()[0].title.isEmpty());
    EXPECT_EQ(msgs.boxes()[0].icon, ui::Icon::None);
}

TEST_F(MenuTest, AChildWindowsAccessKeyWinsOverTheMenuBar)
{
    frmTaxCollector w;
    w.show();
    auto* form = new QWidget;
    form->setObjectName("frmChild");
    auto* box = new QLineEdit(form);
    auto* clear = new QPushButton("Clea&r Screen", form);
    clear->move(0, 40);
    int clicks = 0;
    // Like Clear Screen, the button puts the focus back in a box, which must not receive the key.
    QObject::connect(clear, &QPushButton::clicked, [&] { ++clicks; box->setFocus(); });
    // The opener returns the widget built above, so the test keeps its own pointers to the box and
    // the button.
    w.openChild("frmChild", [form] { return form; });
    QApplication::setActiveWindow(&w);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_R, Qt::AltModifier); // "&Real Estate" shares it
    ASSERT_TRUE(test::pressesRun()); // the button is pressed a moment after the keystroke
    EXPECT_EQ(clicks, 1);
    // The click moves the focus back to the box, so an empty text shows that the R was used up by
    // the button and not typed as well.
    EXPECT_EQ(box->text(), "");
    // A key that only the menu bar has is left to the menu bar.
    QTest::keyClick(box, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    QApplication::processEvents();
    w.close();
}
