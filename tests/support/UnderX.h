#pragma once
// The fixture of the cases that send keys and clicks through a real X server
// (XTEST, as xdotool sends them, as a keyboard and a mouse do) to the program
// on the X platform under a window manager: scripts/test runs them on Xvfb
// with openbox. The offscreen platform has no server and no window manager,
// so it cannot show a key lost while the keyboard passes between windows.
#include "app/Windows.h"
#include "percapita/frmPCReceivePayment.h"
#include "realestate/frmREReceivePayment.h"
#include "shell/frmTaxCollector.h"
#include "support/MenuWindows.h"
#include "support/ReadBackTools.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QInputDialog>
#include "support/ReceiptFixture.h"
#include <QMenuBar>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include "shell/InsideMain.h"
#include "taxforms/PaymentWindow.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <functional>
#include <iostream>

namespace test {

// The keysyms of a code as a scanner types it: "*", the digits, "*", Enter.
inline QStringList scannerKeys(const QString& code)
{
    QStringList keys{QStringLiteral("asterisk")};
    for (QChar c : code)
        keys << QString(c);
    keys << QStringLiteral("asterisk") << QStringLiteral("Return");
    return keys;
}

// A case left hanging (a window waiting in an event loop of its own for
// keys that never come, a wait for a window that never shows) fails the run
// once its time is up, naming itself, rather than holding the run for good:
// a watch on a thread of its own, which no hung event loop holds.
class CaseDeadline {
public:
    explicit CaseDeadline(std::chrono::seconds limit)
        : m_name(std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "." +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()),
          m_watch([this, limit] {
              std::unique_lock lock(m_mutex);
              if (m_ended.wait_for(lock, limit, [this] { return m_done; }))
                  return;
              std::fprintf(stderr, "[  FAILED  ] %s did not end within %lld s\n", m_name.c_str(), static_cast<long long>(limit.count()));
              std::fflush(stderr);
              std::_Exit(1);
          })
    {
    }
    ~CaseDeadline()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_watch.join();
    }
    CaseDeadline(const CaseDeadline&) = delete;
    CaseDeadline& operator=(const CaseDeadline&) = delete;

private:
    std::string m_name;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_watch;   // last, so that it starts once the rest is made
};

class UnderX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X platform (scripts/test runs it on Xvfb)";
        // The longest case takes well under a minute; beside a loaded machine, a few.
        m_deadline = std::make_unique<CaseDeadline>(std::chrono::seconds(qEnvironmentVariableIntValue("TAX_XTEST_CASE_SECONDS") > 0
                                                                            ? qEnvironmentVariableIntValue("TAX_XTEST_CASE_SECONDS")
                                                                            : 300));
        REQUIRE_TOOLS("xdotool");
        test::addBothKindsWithReceipts(t);
        registerWindows(main);
        // The whole of a work window on the screen, so a click aimed at one
        // of its buttons lands there.
        main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(0, 30, 0, 0));
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main, 5000));
    }
    void TearDown() override
    {
        test::endMenuWindowCase(main);
        m_deadline.reset();
    }

    // Sends the keys through the X server while the program runs on: the
    // scanner's code at 2 ms a key, then, `afterMs` after its last key, the
    // payor at `personMs` a key.
    void typeThroughTheServer(const QString& code, int afterMs, int personMs, const QString& payor, bool throughF12 = false)
    {
        QStringList args;
        // Scan > Scan Data, and the collector's moment before the scan.
        if (throughF12)
            args << QStringLiteral("key") << QStringLiteral("F12") << QStringLiteral("sleep") << QStringLiteral("0.3");
        args << QStringLiteral("key") << QStringLiteral("--delay") << QStringLiteral("2");
        args << scannerKeys(code) << QStringLiteral("sleep") << QString::number(afterMs / 1000.0, 'f', 3)
             << QStringLiteral("type") << QStringLiteral("--delay") << QString::number(personMs) << payor;
        // A window left waiting for keys that never came (they were lost) is
        // turned away, so that the case fails rather than the run.
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(test::inFront()))
                d->reject();
        });
        watchdog.start(8000);
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), args);
        ASSERT_TRUE(xdotool.waitForStarted(5000));
        QElapsedTimer waited;
        waited.start();
        while (xdotool.state() != QProcess::NotRunning && waited.elapsed() < 15000)
            QTest::qWait(5);
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
        // What the last keys still do, they have done.
        QTest::qWait(300);
    }

    // What the program showed while the keys of one xdotool run went
    // through the server: each box's text, and whether anything under Scan
    // Data took a menu or the focus while it stood. A box or Scan Data may
    // wait in an event loop of its own, so it is watched from a timer.
    struct Seen {
        QStringList boxes;
        bool menuUnderScanData = false;
        QStringList focusUnderScanData;
        bool scannerShown = false;
    };

    // Runs xdotool with these arguments to its end while the program runs
    // on. What a failed case leaves waiting (a box, Scan Data) is turned
    // away once the keys are long done, so the case fails rather than hangs.
    Seen xdotool(const QStringList& args)
    {
        Seen seen;
        QPointer<QWidget> lastBox;
        QTimer watch;
        QElapsedTimer since;
        since.start();
        bool done = false;
        qint64 doneAt = 0;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(test::inFront()); box && box != lastBox) {
                lastBox = box;
                seen.boxes << box->text();
            }
            if (scannerShowing()) {
                seen.scannerShown = true;
                if (QApplication::activePopupWidget())
                    seen.menuUnderScanData = true;
                QWidget* focus = QApplication::focusWidget();
                const auto inside = shell::dialogsInsideMain();
                const bool insideOne = std::any_of(inside.begin(), inside.end(), [&](const QDialog* d) {
                    return focus && (focus == d || d->isAncestorOf(focus));
                });
                if (focus && !insideOne && !QApplication::activeModalWidget() && !seen.focusUnderScanData.contains(focus->objectName()))
                    seen.focusUnderScanData << focus->objectName();
            }
            if (done && since.elapsed() - doneAt > 4000) {
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                if (auto* d = qobject_cast<QDialog*>(test::inFront()))
                    d->reject();
            }
        });
        watch.start(10);
        QProcess x;
        QObject::connect(&x, &QProcess::finished, [&] {
            done = true;
            doneAt = since.elapsed();
        });
        x.start(QStringLiteral("xdotool"), args);
        EXPECT_TRUE(x.waitForStarted(5000));
        while (x.state() != QProcess::NotRunning && since.elapsed() < 30000)
            QTest::qWait(5);
        EXPECT_EQ(x.exitCode(), 0) << x.readAllStandardError().toStdString();
        // What the last keys still do, they have done.
        QTest::qWait(400);
        return seen;
    }
    // xdotool's words for keys at 40 ms a key (a person), for a text typed,
    // a pause, a click on a widget's middle (as a mouse sends it), and a
    // scanner's codes back to back at 2 ms a key, with its Enter.
    static QStringList keys(const QString& keys)
    {
        return QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + keys.split(u' ');
    }
    // As keys, so that more words can follow it (xdotool's type takes every
    // word after it as text).
    static QStringList typed(const QString& text, int msPerKey = 40)
    {
        QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(msPerKey)};
        for (QChar c : text)
            args << (c == u' ' ? QStringLiteral("space") : c == u'.' ? QStringLiteral("period") : QString(c));
        return args;
    }
    static QStringList pause(double seconds) { return {QStringLiteral("sleep"), QString::number(seconds, 'f', 3)}; }
    static QStringList clickAt(QPoint at)
    {
        return {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")};
    }
    static QStringList clickOn(const QWidget* w) { return clickAt(w->mapToGlobal(w->rect().center())); }
    static QStringList scan(const QStringList& codes)
    {
        QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("2")};
        for (const QString& code : codes) {
            args << QStringLiteral("asterisk");
            for (QChar c : code)
                args << QString(c);
            args << QStringLiteral("asterisk");
        }
        return args << QStringLiteral("Return");
    }
    static bool waitUntil(const std::function<bool()>& ready, int ms = 3000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!ready() && waited.elapsed() < ms)
            QTest::qWait(10);
        return ready();
    }
    static bool scannerShowing() { return test::scanDataShowing() != nullptr; }
    // Tab to the payment window's Check # by keys.
    void tabToCheckNumber(taxforms::paymentui::PaymentWindow* w)
    {
        for (int i = 0; i < 12 && QApplication::focusWidget() != w->txtChecknum; ++i)
            xdotool(keys(QStringLiteral("Tab")));
        EXPECT_EQ(QApplication::focusWidget(), w->txtChecknum) << test::focusName().toStdString();
    }
    // The payment finished by keys: Check # "CASH", Alt+A, Enter for Yes to
    // the question and Enter for "Payment Received".
    Seen finishPaymentByKeys(taxforms::paymentui::PaymentWindow* w)
    {
        tabToCheckNumber(w);
        return xdotool(typed(QStringLiteral("CASH")) + keys(QStringLiteral("alt+a")) + pause(0.6) + keys(QStringLiteral("Return")) +
                       pause(0.8) + keys(QStringLiteral("Return")));
    }
    taxforms::paymentui::PaymentWindow* openPayment(const char* menuItem = "mnuREPaymentsReceivePayments",
                                                   const char* form = "frmREReceivePayment")
    {
        auto* w = qobject_cast<taxforms::paymentui::PaymentWindow*>(test::openWithFocusIn(main, menuItem, form, "txtBillNo"));
        if (w)
            w->chkPrintReceipt->setChecked(false);
        return w;
    }
    static int receiptsOn(const QString& table, const QString& control, const QString& payor)
    {
        return db::selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Control = ? AND Payor = ?").arg(table), {control, payor})
            ->integer("n");
    }
    static int receiptsOn(const QString& table, const QString& control)
    {
        return db::selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Control = ?").arg(table), {control})->integer("n");
    }

    std::unique_ptr<CaseDeadline> m_deadline;
    test::TestDatabase t;
    frmTaxCollector main;
};

inline const QString kPayor = QStringLiteral("JOHN Q TAXPAYER");
} // namespace test
