// A window closed while its own message box waits: a number not on file typed
// at a scanner's pace and the window's exit key (or Ctrl+F4) right behind it,
// sent as the keyboard sends them, reach the window before its box is in
// front. The window goes off the screen at once, its box still takes Enter,
// and the window is destroyed only after the handler that raised the box has
// returned; the program goes on.
#include "app/Windows.h"
#include "core/Clock.h"
#include "core/SharedState.h"
#include "platform/Messages.h"
#include "shell/frmSelectFile.h"
#include "shell/frmTaxCollector.h"
#include "support/Keyboard.h"
#include "support/MenuWindows.h"
#include "support/ReceiptFixture.h"
#include "support/RegisteredWindows.h"
#include "support/TestDatabase.h"

#include "shell/ShellTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ClosedUnderItsBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::addBothKindsWithReceipts(t);
        registerWindows(main);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && !texts.contains(box->text()))
                texts << box->text();
        });
        m_poll.start(5);
    }
    void TearDown() override
    {
        m_poll.stop();
        test::endMenuWindowCase(main);
    }

    // Opens the window from its menu with the keyboard in its box.
    QWidget* openAt(const char* menuItem, const char* formName, const char* boxName, const char* choose)
    {
        return test::openWithFocusIn(main, menuItem, formName, boxName, choose);
    }

    test::TestDatabase t;
    frmTaxCollector main;
    test::Keyboard keys{&main};
    test::WindowManager windowManager{&main};
    QStringList texts;

private:
    QTimer m_poll;
};

} // namespace

TEST_F(ClosedUnderItsBox, AWindowClosedWhileItsMessageWaitsGoesOnlyAfterItsHandlerReturns)
{
    const QString bill = QStringLiteral("999999");
    const QString receipt = QStringLiteral("999999999999");
    const QString billNotOnFile = QStringLiteral("Bill Number Not On File");
    const QString receiptNotOnFile = QStringLiteral("Receipt Number Not On File");
    const QString endOfFile = QStringLiteral("You have reached the beginning of the file");
    struct Case {
        const char* menuItem;
        const char* form;
        const char* box;            // where the number is typed
        QString typed;
        Qt::Key command;            // an Alt+letter pressed after it (0: the number alone raises the box)
        QString message;
        const char* choose = nullptr;   // an option or the first action chosen before typing
    } cases[] = {
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo", bill, Qt::Key(0), billNotOnFile},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "txtBillNo", bill, Qt::Key(0), billNotOnFile},
        {"mnuREPaymentsVoidReceipt", "frmREVoidReceipt", "txtRecnum", receipt, Qt::Key(0), receiptNotOnFile},
        {"mnuPCPaymentsVoidReceipt", "frmPCVoidReceipt", "txtRecnum", receipt, Qt::Key(0), receiptNotOnFile},
        {"mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum", receipt, Qt::Key(0), receiptNotOnFile},
        {"mnuPCPaymentsReprintReceipt", "frmPCReprintReceipt", "txtRecnum", receipt, Qt::Key(0), receiptNotOnFile},
        {"mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", "txtBillNo", bill, Qt::Key(0), billNotOnFile, "cboAction"},
        {"mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill", "txtBillNo", bill, Qt::Key(0), billNotOnFile, "cboAction"},
        {"mnuREPaymentsChangeAddress", "frmREAddressChange", "txtBillNo", bill, Qt::Key(0), billNotOnFile},
        {"mnuPCPaymentsChangeAddress", "frmPCAddressChange", "txtBillNo", bill, Qt::Key(0), billNotOnFile},
        {"mnuLienCertification", "frmRECertification", "txtBillNo", bill, Qt::Key(0), billNotOnFile},
        {"mnuREQueryIndividual", "frmREQueryIndividual", "txtBillNo", bill, Qt::Key_S, endOfFile, "optBill"},
        {"mnuPCQueryIndividual", "frmPCQueryIndividual", "txtBillNo", bill, Qt::Key_S, endOfFile, "optBill"},
        {"mnuREQueryReceipts", "frmREQueryReceipts", "txtDate", bill, Qt::Key_S, QStringLiteral("Invalid Date"), "optDate"},
        {"mnuPCQueryReceipts", "frmPCQueryReceipts", "txtDate", bill, Qt::Key_S, QStringLiteral("Invalid Date"), "optDate"},
    };
    // How one run went: the window closed while its box waited (and was
    // still there, hidden, then), open under its box (the box had the
    // keyboard first and took the key), or closed before any box showed.
    enum class Run { ClosedUnderTheBox, OpenUnderTheBox, ClosedBeforeAnyBox, Failed };
    const auto runOnce = [&](const Case& c, QKeyCombination closing) {
        QPointer<QWidget> form = openAt(c.menuItem, c.form, c.box, c.choose);
        if (!form)
            return Run::Failed;
        texts.clear();
        keys.type(c.typed);
        if (c.command)
            keys.press(c.command, Qt::AltModifier, test::kScannerMs);
        keys.press(closing.key(), closing.keyboardModifiers(), test::kScannerMs);
        // What the last key does (an access key presses its button after the
        // key event) is done a moment after it; then Enter answers the box.
        Run run = Run::ClosedBeforeAnyBox;
        QElapsedTimer sinceLastKey;
        const bool ran = test::Steps()
                             .when("the box, or the window closed",
                                   [&] {
                                       if (!keys.done())
                                           return false;
                                       if (!sinceLastKey.isValid())
                                           sinceLastKey.start();
                                       auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                                       return sinceLastKey.elapsed() > 100 &&
                                              (box ? box->text() == c.message : !main.childForm(QLatin1String(c.form)));
                                   },
                                   [&] {
                                       if (!QApplication::activeModalWidget())
                                           return;
                                       const bool closed = !main.childForm(QLatin1String(c.form));
                                       run = closed && form && !form->isVisible()   ? Run::ClosedUnderTheBox
                                             : !closed && form && form->isVisible() ? Run::OpenUnderTheBox
                                                                                    : Run::Failed;
                                       keys.press(Qt::Key_Return, Qt::NoModifier, test::kPersonMs);
                                   })
                             .when("the box answered", [&] { return keys.done() && !QApplication::activeModalWidget(); })
                             .run(4000);
        QTest::qWait(20);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ran);
        EXPECT_EQ(texts, run == Run::ClosedBeforeAnyBox ? QStringList() : QStringList{c.message});
        // A closed window is destroyed once its handler has returned; an open one stays as it was.
        EXPECT_EQ(bool(form), run == Run::OpenUnderTheBox) << "the window outlived its handler, or went while open";
        return ran ? run : Run::Failed;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.typed.toStdString());
        // The exit key reaches the window before its box has the keyboard in
        // most runs (as at the counter); a run where the box took it first is tried again.
        Run run = Run::Failed;
        for (int tries = 0; tries < 5 && run != Run::ClosedUnderTheBox && !::testing::Test::HasFailure(); ++tries)
            run = runOnce(c, QKeyCombination(Qt::AltModifier, Qt::Key_X));
        EXPECT_EQ(run, Run::ClosedUnderTheBox) << "Alt+X";
        EXPECT_NE(runOnce(c, QKeyCombination(Qt::ControlModifier, Qt::Key_F4)), Run::Failed) << "Ctrl+F4";
    }
}

// The same rule for every wait and every way a child window closes, on a
// window of the test's own whose handler asks, then writes on Yes and says so:
// closed while it waits, the window stays until the handler returns, the
// answer given after counts as closed (nothing is written), and the handler's
// next box never shows.
TEST(ClosedUnderItsWait, WhatAClosedWindowsHandlerWasAnsweredWritesNothingAndItAsksNoMore)
{
    frmTaxCollector main;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const std::pair<const char*, std::function<void(QWidget*)>> closings[] = {
        {"its Exit (closeChild)", [](QWidget* form) { frmTaxCollector::closeChild(form); }},
        {"its frame's close box", [](QWidget* form) { static_cast<QWidget*>(form->parentWidget())->close(); }},
        {"the main window closing the others", [&main](QWidget*) { main.closeOtherWindows(); }},
    };
    for (const bool picker : {false, true}) {
        for (const auto& [how, close] : closings) {
            SCOPED_TRACE(std::string(picker ? "picker, " : "question, ") + how);
            auto* form = new QWidget;
            form->setObjectName("frmWaiting");
            form->setAttribute(Qt::WA_DeleteOnClose);   // as most windows do, to go when standing alone
            auto* file = new QLineEdit(form);
            auto* store = new QPushButton("&Store", form);
            int writes = 0;
            bool returned = false;
            QStringList shown;
            QObject::connect(store, &QPushButton::clicked, form, [&, form, file] {
                if (picker)
                    frmSelectFile::selectInto(file, form);
                const bool yes = picker ? !file->text().isEmpty() : ui::confirm("Store it?");
                if (yes)
                    ++writes;
                ui::inform("Stored.");
                form->setWindowTitle("Stored");   // the handler goes on in its window
                returned = true;
            });
            main.openChild(form->objectName(), [form] { return form; });
            QPointer<QWidget> alive = form;
            QTimer::singleShot(0, store, &QPushButton::click);
            bool heldWhileWaiting = false;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && !shown.contains(box->text()))
                    shown << box->text();
            });
            watch.start(5);
            const auto waiting = [&] {
                QWidget* w = QApplication::activeModalWidget();
                return picker ? qobject_cast<frmSelectFile*>(w) != nullptr : qobject_cast<QMessageBox*>(w) != nullptr;
            };
            const bool ran = test::Steps()
                                 .when("the wait", waiting, [&] { close(form); })
                                 .when("the window closed", [&] { return !main.childForm("frmWaiting"); },
                                       [&] {
                                           heldWhileWaiting = alive && !alive->isVisible();
                                           if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                                               box->button(QMessageBox::Yes)->click();
                                           else if (auto* p = qobject_cast<frmSelectFile*>(QApplication::activeModalWidget()))
                                               p->cmdOK_Click();
                                       })
                                 .when("the handler returned", [&] { return returned; })
                                 .run(4000);
            EXPECT_TRUE(ran);
            EXPECT_TRUE(heldWhileWaiting);
            EXPECT_EQ(writes, 0);
            EXPECT_EQ(shown, picker ? QStringList() : QStringList{"Store it?"});
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(alive);
            EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
        }
    }
    main.close();
}
