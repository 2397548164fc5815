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
#include <QInputDialog>
#include "support/ReceiptFixture.h"
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include "shell/InsideMain.h"
#include "taxforms/PaymentWindow.h"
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

    // Runs xdotool with these arguments to its end while the program runs on.
    void xdotool(const QStringList& args)
    {
        QProcess x;
        x.start(QStringLiteral("xdotool"), args);
        ASSERT_TRUE(x.waitForStarted(5000));
        QElapsedTimer waited;
        waited.start();
        while (x.state() != QProcess::NotRunning && waited.elapsed() < 20000)
            QTest::qWait(5);
        ASSERT_EQ(x.exitCode(), 0) << x.readAllStandardError().toStdString();
    }
    void keys(const QString& keys) { xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + keys.split(u' ')); }
    void typeText(const QString& text) { xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text}); }
    // The scanner's keys of each code, back to back at 2 ms a key, then Enter.
    void scan(const QStringList& codes)
    {
        QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("2")};
        for (const QString& code : codes) {
            args << QStringLiteral("asterisk");
            for (QChar c : code)
                args << QString(c);
            args << QStringLiteral("asterisk");
        }
        args << QStringLiteral("Return");
        xdotool(args);
    }
    // A click of the mouse's first button on the middle of the widget, sent
    // through the server as a mouse sends it.
    void clickOn(const QWidget* w)
    {
        const QPoint at = w->mapToGlobal(w->rect().center());
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    static bool waitUntil(const std::function<bool()>& ready, int ms = 3000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!ready() && waited.elapsed() < ms)
            QTest::qWait(10);
        return ready();
    }
    static QMessageBox* boxInFront() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }
    static bool scannerShowing() { return shell::dialogInsideMain() != nullptr; }
    // Answers each box as it comes with Enter, its default button, and
    // returns their texts; ends once no box has come for a while.
    QStringList answerBoxesWithEnter()
    {
        QStringList texts;
        while (waitUntil([] { return boxInFront() != nullptr; }, 1500)) {
            QMessageBox* box = boxInFront();
            texts << box->text();
            QTest::qWait(150);
            keys(QStringLiteral("Return"));
            waitUntil([box] { return boxInFront() != box; });
        }
        return texts;
    }
    // The payment finished by keys: Tab to Check #, "CASH", Alt+A, and Enter
    // for each box that follows (the question's Yes among them).
    QStringList finishPaymentByKeys(taxforms::paymentui::PaymentWindow* w)
    {
        for (int i = 0; i < 12 && QApplication::focusWidget() != w->txtChecknum; ++i)
            keys(QStringLiteral("Tab"));
        EXPECT_EQ(QApplication::focusWidget(), w->txtChecknum);
        typeText(QStringLiteral("CASH"));
        keys(QStringLiteral("alt+a"));
        return answerBoxesWithEnter();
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

    test::TestDatabase t;
    frmTaxCollector main;
};

const QString kPayor = QStringLiteral("JOHN Q TAXPAYER");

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

// While Scan Data stands, a click under it (the payment window's Clear
// Screen and Exit, a menu title) takes nothing: no button takes the keyboard,
// no menu opens, and the scan then opens its bill; the payment typed and
// finished by keys lands on it. Esc closes Scan Data and the focus is back
// where it stood.
TEST_F(ScanUnderX, AClickUnderScanDataTakesNothingAndTheScanOpensItsBill)
{
    t.addBill({.control = QStringLiteral("00006001"), .billNo = QStringLiteral("   601"), .scBillNo = QStringLiteral("200601"),
               .faces = {{"County", Money::dollars(30)}}});
    for (const char* under : {"cmdClearScreen", "cmdExit", "menu"}) {
        SCOPED_TRACE(under);
        auto* w = openPayment();
        ASSERT_TRUE(w);
        keys(QStringLiteral("F12"));
        ASSERT_TRUE(waitUntil([] { return scannerShowing(); }));
        QTest::qWait(200);
        QWidget* scanField = shell::dialogInsideMain()->findChild<QWidget*>(QStringLiteral("txtScanData"));
        if (QLatin1String(under) == QLatin1String("menu")) {
            const QRect title = main.menuBar()->actionGeometry(main.menuBar()->actions().value(1));
            const QPoint at = main.menuBar()->mapToGlobal(title.center());
            xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
        } else {
            clickOn(w->findChild<QPushButton*>(QLatin1String(under)));
        }
        QTest::qWait(300);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened under Scan Data";
        EXPECT_EQ(QApplication::focusWidget(), scanField) << test::focusName().toStdString();
        EXPECT_TRUE(main.childForm(QStringLiteral("frmREReceivePayment"))) << "the click under Scan Data closed the window";
        if (QLatin1String(under) == QLatin1String("menu")) {
            // Esc closes Scan Data; the bill number typed then lands in the bill box.
            keys(QStringLiteral("Escape"));
            ASSERT_TRUE(waitUntil([] { return !scannerShowing(); }));
            EXPECT_EQ(QApplication::focusWidget(), w->txtBillNo) << test::focusName().toStdString();
            typeText(QStringLiteral("999999"));
            EXPECT_EQ(w->txtBillNo->text().trimmed().toStdString(), "999999");
            answerBoxesWithEnter();
            continue;
        }
        scan({QStringLiteral("202024006001")});
        ASSERT_TRUE(waitUntil([&] { return !scannerShowing() && w->txtControl->text() == QLatin1String("00006001"); }))
            << w->txtControl->text().toStdString();
        QTest::qWait(200);
        typeText(kPayor);
        EXPECT_EQ(w->txtPayor->text().toStdString(), kPayor.toStdString());
        finishPaymentByKeys(w);
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), QStringLiteral("00006001"), kPayor), 1);
        db::exec(QStringLiteral("DELETE FROM TCReceipt WHERE Control = ?"), {QStringLiteral("00006001")});
    }
}

// F12 typed 30 ms behind a scan, while its bill still loads, and letters
// behind it: Scan Data opens over the bill and takes them, Esc closes it,
// and the payment typed then lands on the scanned bill.
TEST_F(ScanUnderX, F12RightBehindAScanOpensAScanDataThatEscCloses)
{
    t.addBill({.control = QStringLiteral("00006101"), .billNo = QStringLiteral("   611"), .scBillNo = QStringLiteral("200611"),
               .faces = {{"County", Money::dollars(30)}}});
    for (const char* gap : {"0.002", "0.03", "0.05"}) {
        SCOPED_TRACE(std::string("F12 ") + gap + " s behind");
        auto* w = openPayment();
        ASSERT_TRUE(w);
        QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("2"), QStringLiteral("asterisk")};
        for (QChar c : QStringLiteral("202024006101"))
            args << QString(c);
        args << QStringLiteral("asterisk") << QStringLiteral("Return") << QStringLiteral("sleep") << QLatin1String(gap)
             << QStringLiteral("key") << QStringLiteral("F12") << QStringLiteral("type") << QStringLiteral("--delay")
             << QStringLiteral("60") << QStringLiteral("ab");
        xdotool(args);
        ASSERT_TRUE(waitUntil([] { return scannerShowing(); })) << "no Scan Data";
        QTest::qWait(300);
        keys(QStringLiteral("Escape"));
        ASSERT_TRUE(waitUntil([] { return !scannerShowing(); })) << "Esc left Scan Data standing";
        EXPECT_EQ(w->txtControl->text().toStdString(), "00006101");
        EXPECT_TRUE(main.childForm(QStringLiteral("frmREReceivePayment")));
        QTest::qWait(200);
        typeText(kPayor);
        EXPECT_EQ(w->txtPayor->text().toStdString(), kPayor.toStdString());
        finishPaymentByKeys(w);
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), QStringLiteral("00006101"), kPayor), 1);
        db::exec(QStringLiteral("DELETE FROM TCReceipt WHERE Control = ?"), {QStringLiteral("00006101")});
    }
}

// Two codes back to back, as a scanner that reads twice or misreads first
// sends them: each is taken or refused whole, in its order. A misread code's
// refusal is answered with Enter and the good code behind it opens its own
// bill; of two good codes the second's bill stands, with nothing typed into a
// box. The payment typed and finished by keys lands on it, none on the other.
TEST_F(ScanUnderX, TwoCodesBackToBackInThePaymentWindowsAreEachTakenWhole)
{
    struct Case {
        const char* menuItem;
        const char* form;
        const char* table;
        const char* prefix;
        const char* first;   // the control number of the first code, or a misread code
        const char* second;
    } cases[] = {
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "TCReceipt", "202024", "0000700", "00007002"},
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "TCReceipt", "202024", "00007001", "00007002"},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "PCReceipt", "212024", "00008001", "00008002"},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "PCReceipt", "212024", "0000800", "00008002"},
    };
    for (int i = 1; i <= 2; ++i) {
        t.addBill({.control = QStringLiteral("0000700%1").arg(i), .billNo = QStringLiteral("   70%1").arg(i),
                   .scBillNo = QStringLiteral("20070%1").arg(i), .faces = {{"County", Money::dollars(30)}}});
        t.addPCBill({.control = QStringLiteral("0000800%1").arg(i), .billNo = QStringLiteral("   80%1").arg(i),
                     .scBillNo = QStringLiteral("20080%1").arg(i), .faces = {{"CPerCapita", Money::dollars(5)}}});
    }
    for (const Case& c : cases) {
        const bool misread = QByteArray(c.first).size() != 8;
        SCOPED_TRACE(std::string(c.form) + (misread ? " misread, then good" : " two good codes"));
        auto* w = openPayment(c.menuItem, c.form);
        ASSERT_TRUE(w);
        const QString prefix = QLatin1String(c.prefix);
        scan({prefix + QLatin1String(c.first).mid(2), prefix + QLatin1String(c.second).mid(2)});
        if (misread) {
            ASSERT_TRUE(waitUntil([] { return boxInFront() != nullptr; })) << "no refusal";
            EXPECT_EQ(boxInFront()->text().toStdString(), "Invalid Scan - Please Retry");
            QTest::qWait(200);
            keys(QStringLiteral("Return"));
        }
        ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == QLatin1String(c.second); }, 5000))
            << "control " << w->txtControl->text().toStdString() << ", in front "
            << (test::inFront() ? test::inFront()->objectName().toStdString() : "nothing");
        QTest::qWait(300);
        for (QLineEdit* box : {w->txtPayor, w->txtChecknum})
            EXPECT_EQ(box->text().toStdString(), "") << box->objectName().toStdString();
        typeText(kPayor);
        EXPECT_EQ(w->txtPayor->text().toStdString(), kPayor.toStdString());
        const QStringList boxes = finishPaymentByKeys(w);
        EXPECT_TRUE(boxes.contains(QStringLiteral("Payment Received"))) << boxes.join(u'|').toStdString();
        EXPECT_EQ(receiptsOn(QLatin1String(c.table), QLatin1String(c.second), kPayor), 1);
        if (!misread)
            EXPECT_EQ(receiptsOn(QLatin1String(c.table), QLatin1String(c.first)), 0);
        db::exec(QStringLiteral("DELETE FROM %1 WHERE Control = ?").arg(QLatin1String(c.table)), {QLatin1String(c.second)});
    }
}

// The same in the void and reprint windows: two receipt codes back to back
// load the second receipt, nothing of either is typed into the reason, and
// the void typed and finished by keys lands on the second receipt; the
// reprint's Enter asks for its copies, and the box takes the keys.
TEST_F(ScanUnderX, TwoReceiptCodesBackToBackLoadTheSecondReceipt)
{
    test::addReceipt({.recnum = "202407150003", .amounts = {{"County", Money::dollars(10)}}});
    for (const char* codes : {"40202407150001 40202407150003", "402024071500 40202407150003"}) {
        const QStringList scanned = QString::fromLatin1(codes).split(u' ');
        const bool misread = scanned.first().size() != 14;
        SCOPED_TRACE(std::string(codes));
        {
            QWidget* form = test::openWithFocusIn(main, "mnuREPaymentsVoidReceipt", "frmREVoidReceipt", "txtRecnum");
            ASSERT_TRUE(form);
            auto* recnum = form->findChild<QLineEdit*>(QStringLiteral("txtRecnum"));
            auto* reason = form->findChild<QLineEdit*>(QStringLiteral("txtReason"));
            scan(scanned);
            if (misread) {
                ASSERT_TRUE(waitUntil([] { return boxInFront() != nullptr; })) << "no refusal";
                QTest::qWait(200);
                keys(QStringLiteral("Return"));
            }
            ASSERT_TRUE(waitUntil([&] { return !test::inFront() && recnum->text() == QLatin1String("202407150003"); }, 5000))
                << "receipt " << recnum->text().toStdString();
            QTest::qWait(300);
            EXPECT_EQ(reason->text().toStdString(), "");
            typeText(QStringLiteral("DUPLICATE PAYMENT"));
            keys(QStringLiteral("alt+a"));
            answerBoxesWithEnter();
            const auto voided = db::selectOne(QStringLiteral("SELECT Recnum, Reason FROM TCVoidReceipt"));
            ASSERT_TRUE(voided);
            EXPECT_EQ(voided->text("Recnum").toStdString(), "202407150003");
            EXPECT_EQ(voided->text("Reason").trimmed().toStdString(), "DUPLICATE PAYMENT");
            db::exec(QStringLiteral("DELETE FROM TCVoidReceipt"));
            db::exec(QStringLiteral("UPDATE TCReceipt SET VDate = NULL"));
        }
        {
            QWidget* form = test::openWithFocusIn(main, "mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum");
            ASSERT_TRUE(form);
            auto* recnum = form->findChild<QLineEdit*>(QStringLiteral("txtRecnum"));
            scan(scanned);
            if (misread) {
                ASSERT_TRUE(waitUntil([] { return boxInFront() != nullptr; })) << "no refusal";
                QTest::qWait(200);
                keys(QStringLiteral("Return"));
            }
            ASSERT_TRUE(waitUntil([&] { return !test::inFront() && recnum->text() == QLatin1String("202407150003"); }, 5000))
                << "receipt " << recnum->text().toStdString();
            QTest::qWait(300);
            EXPECT_EQ(test::focusName().toStdString(), "cmdPrint");
            keys(QStringLiteral("Return"));
            ASSERT_TRUE(waitUntil([] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()) != nullptr; }))
                << "no copies box";
            auto* copies = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            keys(QStringLiteral("BackSpace 2"));
            EXPECT_EQ(copies->textValue().toStdString(), "2");
            keys(QStringLiteral("Escape"));
            answerBoxesWithEnter();
        }
    }
}

// A scan while "Are you sure you want to receive this payment?" stands
// answers nothing: the question stays until the collector answers it, and
// the scanned bill does not open. No, typed then, stores nothing.
TEST_F(ScanUnderX, AScanUnderAQuestionAnswersNothing)
{
    t.addBill({.control = QStringLiteral("00009001"), .billNo = QStringLiteral("   901"), .scBillNo = QStringLiteral("200901"),
               .faces = {{"County", Money::dollars(30)}}});
    t.addBill({.control = QStringLiteral("00009002"), .billNo = QStringLiteral("   902"), .scBillNo = QStringLiteral("200902"),
               .faces = {{"County", Money::dollars(30)}}});
    auto* w = openPayment();
    ASSERT_TRUE(w);
    scan({QStringLiteral("202024009001")});
    ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == QLatin1String("00009001"); }, 5000));
    QTest::qWait(200);
    typeText(kPayor);
    for (int i = 0; i < 12 && QApplication::focusWidget() != w->txtChecknum; ++i)
        keys(QStringLiteral("Tab"));
    typeText(QStringLiteral("CASH"));
    keys(QStringLiteral("alt+a"));
    ASSERT_TRUE(waitUntil([] { return boxInFront() != nullptr; }));
    QMessageBox* question = boxInFront();
    EXPECT_EQ(question->text().toStdString(), "Are you sure you want to receive this payment?");
    QTest::qWait(200);
    scan({QStringLiteral("202024009002")});
    QTest::qWait(600);
    EXPECT_EQ(boxInFront(), question) << "the scan answered the question";
    EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), QStringLiteral("00009001")), 0);
    EXPECT_FALSE(scannerShowing());
    keys(QStringLiteral("n"));
    const QStringList after = answerBoxesWithEnter();
    EXPECT_EQ(after, QStringList{QStringLiteral("Payment NOT received.")});
    EXPECT_EQ(w->txtControl->text().toStdString(), "00009001");
    EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), QStringLiteral("00009001")), 0);
    EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), QStringLiteral("00009002")), 0);
}
