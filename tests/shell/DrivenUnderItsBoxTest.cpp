// Code that works on a window from outside it (a report run printing through
// a report window, a scan's or a query's hand-over, Late Billing driving a
// report) raises a box, and the window is closed under that box. No caller
// names the window: one rule keeps every child window until the last box has
// ended, so the code after the box never resumes in a deleted window, the
// box's answer counts as closed, nothing is written, and the window is gone
// once control is back in the event loop. When the box ends the window in
// front has the keyboard and is drawn active.
#include "app/Windows.h"
#include "batch/frmLateBillingRoutines.h"
#include "platform/Messages.h"
#include "platform/Printers.h"
#include "reports/act169/frmAct169Report.h"
#include "shell/HandlerWait.h"
#include "shell/MenuTree.h"
#include "shell/frmTaxCollector.h"
#include "support/EveryWindow.h"
#include "support/InterruptedWrites.h"
#include "support/Keyboard.h"
#include "support/MenuWindows.h"
#include "support/ReceiptFixture.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using ui::Answer;

namespace {

enum class Closing { CtrlF4, ExitKey, Close };

const char* nameOf(Closing c)
{
    switch (c) {
    case Closing::CtrlF4: return "Ctrl+F4";
    case Closing::ExitKey: return "its Exit letter";
    case Closing::Close: break;
    }
    return "its close";
}

QMdiSubWindow* frameOf(const QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

// The letter of the window's Exit (or Cancel, Close) button, pressed with Alt; 0 when it has none.
Qt::Key exitLetter(const QWidget* form)
{
    static const QRegularExpression exits(QStringLiteral("^(exit|cancel|close|done)$"), QRegularExpression::CaseInsensitiveOption);
    for (const QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled())
            continue;
        const QString text = b->text();
        const qsizetype amp = text.indexOf(u'&');
        QString plain = text;
        plain.remove(u'&');
        if (amp >= 0 && amp + 1 < text.size() && exits.match(plain.trimmed()).hasMatch())
            return Qt::Key(text.at(amp + 1).toUpper().unicode());
    }
    return Qt::Key(0);
}

class DrivenUnderItsBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::addBothKindsWithReceipts(t);
        db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
        registerWindows(main);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override { test::endMenuWindowCase(main); }

    // The closing key or close, as a collector's while the box stands; then
    // what it began has run.
    void close(QWidget* form, Closing how)
    {
        switch (how) {
        case Closing::CtrlF4: keys.press(Qt::Key_F4, Qt::ControlModifier, 0); break;
        case Closing::ExitKey: keys.press(exitLetter(form), Qt::AltModifier, 0); break;
        case Closing::Close:
            if (QMdiSubWindow* frame = frameOf(form))
                frame->close();
            break;
        }
        QPointer<QWidget> watched = form;
        (void)QTest::qWaitFor([&] { return keys.done() && !shell::pressesDue() && (!watched || !watched->isVisible()); }, 2000);
        QTest::qWait(20);
    }

    test::TestDatabase t;
    frmTaxCollector main;
    test::Keyboard keys{&main};
};

} // namespace

// Every window the menu opens as a child window, driven from outside: the
// box raised there stands over it, the window is closed under the box, and
// the code that drove it goes on in it once the box is answered.
TEST_F(DrivenUnderItsBox, EveryWindowClosedUnderABoxRaisedFromOutsideGoesOnlyOnceTheBoxHasEnded)
{
    ScriptedMessages boxes;
    boxes.holdAskingWindows();
    boxes.answerUnplannedWithDefault();
    int played = 0;
    for (const shell::MenuItemDef& item : shell::menuTree()) {
        const QLatin1String name(item.name);
        if (!frmTaxCollector::hasMenuAction(name) || name == QLatin1String("mnuHelpTCManual") ||
            name == QLatin1String("mnuUtilitiesVerifyData"))
            continue;
        for (const Closing how : {Closing::CtrlF4, Closing::ExitKey, Closing::Close}) {
            main.closeOtherWindows();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            boxes.clear();
            QPointer<QWidget> form;
            test::visitWhatOpens(main, [&] { main.chooseMenuItem(name); }, [&](QWidget* w) {
                if (!form && frameOf(w) && w->isVisible())
                    form = w;
            });
            if (!form || !form->isVisible() || (how == Closing::ExitKey && !exitLetter(form)))
                continue;
            SCOPED_TRACE(form->objectName().toStdString() + ", closed by " + nameOf(how));
            QWidget* const driven = form;
            const QStringList before = test::databaseContents();
            boxes.clear();
            bool closedUnder = false;
            boxes.then(Answer::Ok).meanwhile([&] {
                close(form, how);
                closedUnder = form && !form->isVisible() && !main.childForm(form->objectName());
            });
            // The driving code: a box raised from outside the window, over it.
            const Answer answer = ui::msg(QStringLiteral("Printing complete."), ui::Buttons::Ok, ui::Icon::None,
                                          QStringLiteral("Driven"));
            EXPECT_TRUE(closedUnder) << "the window did not close, or went, under the box";
            ASSERT_TRUE(form) << "the window was destroyed under the box";
            // The code after the box still works on the window it drove.
            EXPECT_FALSE(driven->isVisible());
            EXPECT_TRUE(shell::closedWhileWaiting(driven));
            EXPECT_EQ(answer, Answer::Closed) << "the box stood over a window that closed";
            formkit::closeForm(driven);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(form) << "the window outlived the box";
            EXPECT_EQ(test::databaseContents().join(u'\n').toStdString(), before.join(u'\n').toStdString());
            ++played;
        }
    }
    EXPECT_GT(played, 60);
}

// Act 169's support documents and Late Billing's driven windows, each closed
// under the box its own print raises ("Printing complete."): the driver stops
// there, the program goes on, and the window is gone once the print is over.
TEST_F(DrivenUnderItsBox, AReportRunStopsWhereTheWindowItDrivesClosedUnderItsBox)
{
    ScriptedMessages boxes;
    boxes.holdAskingWindows();
    boxes.answerUnplannedWithDefault();
    for (const Closing how : {Closing::CtrlF4, Closing::ExitKey, Closing::Close}) {
        SCOPED_TRACE(std::string("Act 169, closed by ") + nameOf(how));
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.clear();
        main.chooseMenuItem(QStringLiteral("mnuAct169Report"));
        auto* act169 = qobject_cast<frmAct169Report*>(main.childForm(QStringLiteral("frmAct169Report")));
        ASSERT_TRUE(act169);
        act169->cboMonth->setCurrentIndex(0);
        act169->cboReportType->setCurrentIndex(0);
        act169->optAll->setChecked(true);
        act169->chkPrintAdjustmentReports->setChecked(true);
        QPointer<QWidget> report;
        bool closedUnder = false;
        boxes.then(Answer::Ok).meanwhile([&] {
            report = main.childForm(QStringLiteral("frmREPrintAdjustmentReport"));
            if (report)
                close(report, how);
            closedUnder = report && !report->isVisible();
        });
        const QStringList before = test::databaseContents();
        QTimer::singleShot(0, act169, [act169] { act169->cmdPrint->click(); });
        QTest::qWait(300);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closedUnder) << boxes.texts().join(u'|').toStdString();
        EXPECT_FALSE(report) << "the report window outlived its print";
        // Only the box the report closed under: no per capita report, no box after it.
        EXPECT_EQ(boxes.texts().join(u'|').toStdString(), "Printing complete.");
        EXPECT_FALSE(main.childForm(QStringLiteral("frmPCPrintAdjustmentReport")));
        EXPECT_EQ(test::databaseContents().join(u'\n').toStdString(), before.join(u'\n').toStdString());
    }
    // Late Billing drives its windows through its own openers.
    const frmLateBillingRoutines::Drivers drive = frmLateBillingRoutines::windowDrivers();
    const std::pair<const char*, std::function<bool()>> driven[] = {
        {"frmREPrintAdjustmentReport", [&] { return drive.reAdjustments(QDate(2024, 1, 1), QDate(2024, 12, 31)); }},
        {"frmPCPrintAdjustmentReport", [&] { return drive.pcAdjustments(QDate(2024, 1, 1), QDate(2024, 12, 31)); }},
        {"frmREPrintTaxBills", [&] { return drive.reTaxBills(); }},
        {"frmPCPrintTaxBills", [&] { return drive.pcTaxBills(); }},
    };
    for (const auto& [formName, run] : driven)
        for (const Closing how : {Closing::CtrlF4, Closing::ExitKey, Closing::Close}) {
            SCOPED_TRACE(std::string("Late Billing's ") + formName + ", closed by " + nameOf(how));
            main.closeOtherWindows();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            boxes.clear();
            QPointer<QWidget> report;
            bool noLetter = false;
            boxes.then(Answer::Ok).meanwhile([&, formName = formName] {
                report = main.childForm(QLatin1String(formName));
                // Print Tax Bills' Exit carries no letter.
                noLetter = report && how == Closing::ExitKey && !exitLetter(report);
                if (report)
                    close(report, noLetter ? Closing::CtrlF4 : how);
            });
            run();
            EXPECT_TRUE(report) << "the window was destroyed under its box, or raised none: " << boxes.texts().join(u'|').toStdString();
            if (noLetter)
                continue;
            EXPECT_TRUE(shell::aClosedWindowUnwinds());
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(report);
            EXPECT_FALSE(shell::aClosedWindowUnwinds());
        }
}

// A window closed under a box, by each way a window goes, with one or two
// windows under it: once the box is answered the window in front (the one
// used last) is active, drawn so, has the keyboard, and its Exit takes its key.
TEST_F(DrivenUnderItsBox, WhenABoxEndsTheWindowInFrontHasTheKeyboard)
{
    enum class Goes { CtrlF4, ExitKey, Close, DestroyedUnderTheBox };
    const std::pair<Goes, const char*> ways[] = {{Goes::CtrlF4, "Ctrl+F4"},
                                                 {Goes::ExitKey, "its Exit letter"},
                                                 {Goes::Close, "its close"},
                                                 {Goes::DestroyedUnderTheBox, "destroyed while the box stands"}};
    const std::vector<std::vector<const char*>> unders{{"mnuUtilitiesMillagesSchool"},
                                                       {"mnuUtilitiesMillagesCounty", "mnuUtilitiesMillagesSchool"}};
    for (const std::vector<const char*>& under : unders)
        for (const auto& [how, named] : ways) {
            SCOPED_TRACE(std::string(named) + ", " + std::to_string(under.size()) + " window(s) under it");
            main.closeOtherWindows();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (const char* item : under)
                main.chooseMenuItem(QLatin1String(item));
            QPointer<QWidget> expected = main.activeForm();
            ASSERT_TRUE(expected);
            main.chooseMenuItem(QStringLiteral("mnuREPaymentsReceivePayments"));
            QPointer<QWidget> top = main.childForm(QStringLiteral("frmREReceivePayment"));
            ASSERT_TRUE(top);
            ASSERT_EQ(main.activeForm(), top.data());
            QTimer::singleShot(50, &main, [&, how = how] {
                switch (how) {
                case Goes::CtrlF4: keys.press(Qt::Key_F4, Qt::ControlModifier, 0); break;
                case Goes::ExitKey: keys.press(Qt::Key_X, Qt::AltModifier, 0); break;
                case Goes::Close: frameOf(top)->close(); break;
                case Goes::DestroyedUnderTheBox: delete frameOf(top); break;
                }
                (void)QTest::qWaitFor([&] { return keys.done() && !shell::pressesDue() && (!top || !top->isVisible()); }, 2000);
                keys.press(Qt::Key_Escape, Qt::NoModifier, 0);
            });
            // The box a misread raises over the window.
            ui::msg(QStringLiteral("Invalid Scan - Please Retry"), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Scan Data"));
            QTest::qWait(30);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTest::qWait(30);
            EXPECT_FALSE(top) << "the window under the box did not go";
            QMdiSubWindow* front = main.mdiArea()->activeSubWindow();
            ASSERT_TRUE(front) << "no window is active";
            EXPECT_EQ(front->widget(), expected.data());
            EXPECT_TRUE(front->windowState() & Qt::WindowActive) << "drawn inactive";
            const QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && front->isAncestorOf(focus)) << test::focusName().toStdString();
            // Its own keys reach it: Alt+X closes it.
            keys.press(Qt::Key_X, Qt::AltModifier, test::kPersonMs);
            EXPECT_TRUE(QTest::qWaitFor([&] { return keys.done() && !expected; }, 2000)) << "Alt+X did not reach the window in front";
        }
}

// No click behind a box reaches a window under it, its close box included;
// Ctrl+F4 then closes it under the box.
TEST_F(DrivenUnderItsBox, AClickOnTheCloseBoxOfAWindowUnderABoxDoesNothing)
{
    for (const char* item : {"mnuREPaymentsReceivePayments", "mnuREPaymentsAdjustTaxBill", "mnuREPaymentsChangeAddress",
                             "mnuREPaymentsVoidReceipt"}) {
        SCOPED_TRACE(item);
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.chooseMenuItem(QLatin1String(item));
        QPointer<QWidget> form = main.activeForm();
        ASSERT_TRUE(form);
        bool stoodAfterTheClick = false;
        QTimer::singleShot(50, &main, [&] {
            test::clickCloseBox(frameOf(form));
            QTest::qWait(50);
            stoodAfterTheClick = form && form->isVisible() && test::boxInFront();
            keys.press(Qt::Key_F4, Qt::ControlModifier, 0);
            (void)QTest::qWaitFor([&] { return keys.done() && (!form || !form->isVisible()); }, 2000);
            keys.press(Qt::Key_Return, Qt::NoModifier, 0);
        });
        ui::msg(QStringLiteral("Bill Number Not On File"), ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("Look-up"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(stoodAfterTheClick) << "the close box closed the window under the box";
        EXPECT_FALSE(form) << "Ctrl+F4 did not close it under the box";
    }
}
