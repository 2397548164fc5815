// The scanner's keys and the collector's typing sent through a real X server
// (XTEST, as xdotool sends them, as a keyboard does) to the program on the X
// platform under a window manager: scripts/test runs these on Xvfb with
// openbox. The offscreen platform has no server and no window manager, so it
// cannot show a key lost while the keyboard passes between windows.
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
#include <gtest/gtest.h>

namespace {

// The keysyms of a code as a scanner types it: "*", the digits, "*", Enter.
QStringList scannerKeys(const QString& code)
{
    QStringList keys{QStringLiteral("asterisk")};
    for (QChar c : code)
        keys << QString(c);
    keys << QStringLiteral("asterisk") << QStringLiteral("Return");
    return keys;
}

class ScanUnderX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X platform (scripts/test runs it on Xvfb)";
        REQUIRE_TOOLS("xdotool");
        test::addBothKindsWithReceipts(t);
        registerWindows(main);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main, 5000));
    }
    void TearDown() override { test::endMenuWindowCase(main); }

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

    test::TestDatabase t;
    frmTaxCollector main;
};

} // namespace

// Bill after bill scanned into an empty bill box, the payor typed from 90 to
// 110 ms after the scanner's last key: every receipt carries the whole payor.
TEST_F(ScanUnderX, EveryReceiptCarriesThePayorTypedRightAfterTheScan)
{
    const QString payor = QStringLiteral("JOHN Q TAXPAYER");
    struct Kind {
        const char* menuItem;
        const char* form;
        const char* prefix;
        const char* table;
    } kinds[] = {{"mnuREPaymentsReceivePayments", "frmREReceivePayment", "20", "TCReceipt"},
                 {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "21", "PCReceipt"}};
    constexpr int kBills = 12;
    for (int i = 0; i < kBills; ++i) {
        t.addBill({.control = QStringLiteral("0000%1").arg(3001 + i), .billNo = QStringLiteral("%1").arg(301 + i, 6),
                   .scBillNo = QStringLiteral("2003%1").arg(i, 2, 10, QChar(u'0')), .faces = {{"County", Money::dollars(40 + i)}}});
        t.addPCBill({.control = QStringLiteral("0000%1").arg(4001 + i), .billNo = QStringLiteral("%1").arg(401 + i, 6),
                     .scBillNo = QStringLiteral("2004%1").arg(i, 2, 10, QChar(u'0')), .faces = {{"CPerCapita", Money::dollars(5)}}});
    }
    int whole = 0, stored = 0, tried = 0;
    QStringList wrong;
    for (const Kind& k : kinds) {
        for (int i = 0; i < kBills; ++i) {
            const int afterMs = 90 + 10 * (i % 3);
            const QString control = QStringLiteral("0000%1").arg((k.prefix == QLatin1String("20") ? 3001 : 4001) + i);
            SCOPED_TRACE(std::string(k.form) + " control " + control.toStdString() + ", typed from " + std::to_string(afterMs) + " ms");
            auto* w = qobject_cast<taxforms::paymentui::PaymentWindow*>(test::openWithFocusIn(main, k.menuItem, k.form, "txtBillNo"));
            ASSERT_TRUE(w);
            typeThroughTheServer(QLatin1String(k.prefix) + QStringLiteral("2024") + control.right(6), afterMs, 40 + 20 * (i % 3), payor);
            ++tried;
            const QString typed = w->txtPayor->text();
            if (typed == payor)
                ++whole;
            else
                wrong << QStringLiteral("%1 %2: [%3]").arg(QLatin1String(k.form), control, typed);
            // The collector finishes the payment.
            const auto receiptsCarrying = [&] {
                return db::selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Payor = ? AND Control = ?").arg(QLatin1String(k.table)),
                                     {payor, control})
                    ->integer("n");
            };
            ScriptedMessages boxes;
            boxes.answerUnplannedWithDefault();
            w->txtChecknum->setText(QStringLiteral("CASH"));
            w->cmdAccept_Click();
            stored += receiptsCarrying() == 1 ? 1 : 0;
        }
    }
    std::cout << whole << " of " << tried << " payor boxes whole, " << stored << " receipts carry the payor\n";
    EXPECT_EQ(whole, tried) << wrong.join(u'\n').toStdString();
    EXPECT_EQ(stored, tried);
    EXPECT_GE(stored, 20);
}

// Scan > Scan Data (F12), a scan, and the payor typed from 0.15 to 2.5 s
// later: the receipt carries it whole.
TEST_F(ScanUnderX, AScanThroughF12KeepsThePayorTypedAfterIt)
{
    const QString payor = QStringLiteral("JOHN Q TAXPAYER");
    const int afters[] = {150, 600, 1200, 2500};
    for (int i = 0; i < 4; ++i)
        t.addBill({.control = QStringLiteral("0000%1").arg(5001 + i), .billNo = QStringLiteral("%1").arg(501 + i, 6),
                   .scBillNo = QStringLiteral("2005%1").arg(i, 2, 10, QChar(u'0')), .faces = {{"County", Money::dollars(30)}}});
    for (int i = 0; i < 4; ++i) {
        const QString control = QStringLiteral("0000%1").arg(5001 + i);
        SCOPED_TRACE("typed from " + std::to_string(afters[i]) + " ms");
        auto* w = qobject_cast<taxforms::paymentui::PaymentWindow*>(
            test::openWithFocusIn(main, "mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo"));
        ASSERT_TRUE(w);
        typeThroughTheServer(QStringLiteral("202024") + control.right(6), afters[i], 60, payor, true);
        EXPECT_EQ(w->txtPayor->text().toStdString(), payor.toStdString());
        ScriptedMessages boxes;
        boxes.answerUnplannedWithDefault();
        w->txtChecknum->setText(QStringLiteral("CASH"));
        w->cmdAccept_Click();
        EXPECT_EQ(db::selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM TCReceipt WHERE Payor = ? AND Control = ?"), {payor, control})
                      ->integer("n"),
                  1);
    }
}
