// The scanner's keys and the collector's typing sent through a real X server
// (XTEST, as xdotool sends them, as a keyboard does) to the program on the X
// platform under a window manager: scripts/test runs these on Xvfb with
// openbox. The offscreen platform has no server and no window manager, so it
// cannot show a key lost while the keyboard passes between windows.
#include "support/InterruptedWrites.h"
#include "support/UnderX.h"
#include "core/SharedState.h"
#include "refunds/frmRERefund.h"
#include "shell/HandlerWait.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// What became of the box Scan Data raised, watched while it stands: whether
// Scan Data closed under it, a menu opened over it or the window under it
// took the focus, and how it was answered: its button (QMessageBox::Ok), or
// 0 when it was turned away because its keys never reached it, and how long
// it stood. The case sees it only once the box has gone, since the box waits
// inside the case's own wait for xdotool.
class BoxScanDataLeft {
public:
    explicit BoxScanDataLeft(QWidget* under)
    {
        QObject::connect(&m_watch, &QTimer::timeout, [this, under] {
            auto* box = qobject_cast<QMessageBox*>(test::boxInFront());
            if (!box)
                return;
            if (!m_box) {
                m_box = box;
                m_shown.start();
                QObject::connect(box, &QDialog::finished, &m_watch, [this](int r) {
                    result = r;
                    stoodMs = m_shown.elapsed();
                });
            }
            closedUnderIt = closedUnderIt || !test::scanDataShowing();
            menuOverIt = menuOverIt || QApplication::activePopupWidget();
            if (under->isAncestorOf(QApplication::focusWidget()) && focusUnderIt.isEmpty())
                focusUnderIt = test::focusName();
        });
        m_watch.start(5);
    }
    bool closedUnderIt = false;
    bool menuOverIt = false;
    QString focusUnderIt;
    int result = -1;
    qint64 stoodMs = -1;

private:
    QTimer m_watch;
    QElapsedTimer m_shown;
    QPointer<QMessageBox> m_box;
};

class ScanUnderX : public test::UnderX {
protected:
    // A bill of the kind whose receipts `table` holds, numbered after its control number.
    void addBillOf(const char* table, const QString& control)
    {
        if (QLatin1String(table) == QLatin1String("TCReceipt"))
            t.addBill({.control = control, .billNo = control.right(6), .scBillNo = QStringLiteral("2") + control.right(5),
                       .faces = {{"County", Money::dollars(30)}}});
        else
            t.addPCBill({.control = control, .billNo = control.right(6), .scBillNo = QStringLiteral("2") + control.right(5),
                         .faces = {{"CPerCapita", Money::dollars(5)}}});
    }

    // Where the collector works on after a box Scan Data left when it closed
    // under it: the box answered, the keyboard is back in the window under
    // it, and a bill typed into Receive Payment and paid by keys is stored.
    void aPaymentTypedAfterTheBoxIsStored(QWidget* under, const QString& control)
    {
        EXPECT_TRUE(under->isAncestorOf(QApplication::focusWidget())) << "focus " << test::focusName().toStdString();
        addBillOf("TCReceipt", control);
        auto* w = openPayment();
        ASSERT_TRUE(w);
        // Its school bill number, which the bill box looks up.
        xdotool(typed(QStringLiteral("2") + control.right(5), 60));
        ASSERT_TRUE(waitUntil([&] { return w->txtControl->text() == control; })) << w->txtControl->text().toStdString();
        xdotool(typed(test::kPayor));
        finishPaymentByKeys(w);
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control, test::kPayor), 1);
    }

    // The box that stood once Scan Data closed under it took its own keys:
    // no menu opened over it, the window under it took no focus and no
    // window opened, and its key answered it.
    void expectTheBoxTookItsOwnKeys(const BoxScanDataLeft& box, const Seen& seen, const char* text, QWidget* under)
    {
        EXPECT_EQ(seen.boxes.join(u'|').toStdString(), text);
        EXPECT_TRUE(box.closedUnderIt) << "Ctrl+F4 did not close Scan Data under the box";
        EXPECT_FALSE(box.menuOverIt) << "a menu opened over the box";
        EXPECT_EQ(box.focusUnderIt.toStdString(), "") << "the window under the box took the focus";
        EXPECT_EQ(box.result, int(QMessageBox::Ok)) << "the box was not answered by its key";
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        ASSERT_TRUE(waitUntil([] { return !test::inFront(); }, 5000));
        QStringList opened;
        for (const QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            opened << sub->widget()->objectName();
        EXPECT_EQ(opened, QStringList{under->objectName()}) << "a window opened or closed under the box";
    }

    // The keys of a text for xdotool's key command ("*" as "asterisk").
    static QStringList keysOf(const QString& text)
    {
        QStringList words;
        for (QChar c : text)
            words << (c == u'*' ? QStringLiteral("asterisk") : c == u' ' ? QStringLiteral("space") : QString(c));
        return words;
    }
};

using test::kPayor;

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
// finished by keys lands on it. After a click on the menu, Esc closes Scan
// Data and the focus is back where it stood: the digits typed land there.
TEST_F(ScanUnderX, AClickUnderScanDataTakesNothingAndTheScanOpensItsBill)
{
    for (int i = 1; i <= 2; ++i)
        t.addBill({.control = QStringLiteral("0000600%1").arg(i), .billNo = QStringLiteral("   60%1").arg(i),
                   .scBillNo = QStringLiteral("20060%1").arg(i), .faces = {{"County", Money::dollars(30)}}});
    int bill = 0;
    for (const char* under : {"cmdClearScreen", "cmdExit", "menu"}) {
        SCOPED_TRACE(under);
        const QString control = QStringLiteral("0000600%1").arg(++bill);
        auto* w = openPayment();
        ASSERT_TRUE(w);
        const bool menu = QLatin1String(under) == QLatin1String("menu");
        QStringList click;
        if (menu) {
            QMenuBar* bar = main.menuBar();
            click = clickAt(bar->mapToGlobal(bar->actionGeometry(bar->actions().value(0)).center()));
        } else {
            click = clickOn(w->findChild<QPushButton*>(QLatin1String(under)));
        }
        const QStringList after = menu ? keys(QStringLiteral("Escape")) + pause(0.4) + typed(QStringLiteral("99999"))
                                       : scan({QStringLiteral("202024") + control.right(6)});
        const Seen seen = xdotool(keys(QStringLiteral("F12")) + pause(0.6) + click + pause(0.4) + after);
        EXPECT_TRUE(seen.scannerShown);
        EXPECT_FALSE(seen.menuUnderScanData) << "a menu opened under Scan Data";
        EXPECT_EQ(seen.focusUnderScanData, QStringList()) << "took the focus under Scan Data";
        EXPECT_FALSE(scannerShowing());
        ASSERT_TRUE(main.childForm(QStringLiteral("frmREReceivePayment"))) << "the click under Scan Data closed the window";
        if (menu) {
            // Five digits: the sixth would look the bill up.
            EXPECT_EQ(w->txtBillNo->text().trimmed().toStdString(), "99999");
            continue;
        }
        EXPECT_EQ(w->txtControl->text(), control);
        xdotool(typed(kPayor));
        EXPECT_EQ(w->txtPayor->text().toStdString(), kPayor.toStdString());
        finishPaymentByKeys(w);
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control, kPayor), 1);
    }
}

// F12 typed right behind a scan, while its bill still loads, and letters
// behind it: Scan Data opens over the bill and takes them, Esc closes it,
// and the payment typed then lands on the scanned bill.
TEST_F(ScanUnderX, F12RightBehindAScanOpensAScanDataThatEscCloses)
{
    for (int i = 1; i <= 3; ++i)
        t.addBill({.control = QStringLiteral("0000610%1").arg(i), .billNo = QStringLiteral("   61%1").arg(i),
                   .scBillNo = QStringLiteral("20061%1").arg(i), .faces = {{"County", Money::dollars(30)}}});
    int bill = 0;
    for (double gap : {0.002, 0.03, 0.05}) {
        SCOPED_TRACE("F12 " + std::to_string(gap) + " s behind");
        const QString control = QStringLiteral("0000610%1").arg(++bill);
        auto* w = openPayment();
        ASSERT_TRUE(w);
        const Seen seen = xdotool(scan({QStringLiteral("202024") + control.right(6)}) + pause(gap) + keys(QStringLiteral("F12")) +
                                  typed(QStringLiteral("ab"), 60) +
                                  pause(0.6) + keys(QStringLiteral("Escape")));
        EXPECT_TRUE(seen.scannerShown);
        EXPECT_EQ(seen.boxes.join(u'|').toStdString(), "");
        EXPECT_FALSE(scannerShowing()) << "Esc left Scan Data standing";
        ASSERT_TRUE(main.childForm(QStringLiteral("frmREReceivePayment")));
        EXPECT_EQ(w->txtControl->text(), control);
        xdotool(typed(kPayor));
        EXPECT_EQ(w->txtPayor->text().toStdString(), kPayor.toStdString());
        const Seen paid = finishPaymentByKeys(w);
        EXPECT_TRUE(paid.boxes.contains(QStringLiteral("Payment Received"))) << paid.boxes.join(u'|').toStdString();
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control, kPayor), 1);
    }
}

// Two codes back to back, as a scanner that misreads first or reads twice
// sends them: each is taken or refused whole, in its order. A misread code's
// refusal is answered with Enter and the good code behind it opens its own
// bill; of two good codes the second's bill stands. Nothing is typed into a
// box; the payment typed and finished by keys lands on the bill scanned
// last, none on the other.
TEST_F(ScanUnderX, TwoCodesBackToBackInThePaymentWindowsAreEachTakenWhole)
{
    struct Case {
        const char* menuItem;
        const char* form;
        const char* table;
        const char* prefix;
        const char* first;   // the control number of the first code, or a misread one
        const char* second;
    } cases[] = {
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "TCReceipt", "202024", "0000700", "00007002"},
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "TCReceipt", "202024", "00007001", "00007003"},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "PCReceipt", "212024", "00008001", "00008002"},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "PCReceipt", "212024", "0000800", "00008003"},
    };
    for (int i = 1; i <= 3; ++i) {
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
        QStringList args = scan({prefix + QLatin1String(c.first).mid(2), prefix + QLatin1String(c.second).mid(2)});
        if (misread)
            args += pause(0.8) + keys(QStringLiteral("Return"));
        const Seen seen = xdotool(args);
        EXPECT_EQ(seen.boxes.join(u'|').toStdString(), misread ? "Invalid Scan - Please Retry" : "");
        ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == QLatin1String(c.second); }, 3000))
            << "control " << w->txtControl->text().toStdString();
        for (QLineEdit* box : {w->txtPayor, w->txtChecknum})
            EXPECT_EQ(box->text().toStdString(), "") << box->objectName().toStdString();
        xdotool(typed(kPayor));
        EXPECT_EQ(w->txtPayor->text().toStdString(), kPayor.toStdString());
        const Seen paid = finishPaymentByKeys(w);
        EXPECT_TRUE(paid.boxes.contains(QStringLiteral("Payment Received"))) << paid.boxes.join(u'|').toStdString();
        EXPECT_EQ(receiptsOn(QLatin1String(c.table), QLatin1String(c.second), kPayor), 1);
        if (!misread) {
            EXPECT_EQ(receiptsOn(QLatin1String(c.table), QLatin1String(c.first)), 0);
        }
    }
}

// The same in the void and reprint windows: two receipt codes back to back
// (or a misread one before a good one) load the second receipt and nothing
// of either is typed into a box; the void typed and finished by keys lands
// on the second receipt with the reason typed, and the reprint's Enter asks
// for its copies in a box that takes the keys.
TEST_F(ScanUnderX, TwoReceiptCodesBackToBackLoadTheSecondReceipt)
{
    test::addReceipt({.recnum = "202407150003", .amounts = {{"County", Money::dollars(10)}}});
    for (const char* codes : {"40202407150001 40202407150003", "402024071500 40202407150003"}) {
        const QStringList scanned = QString::fromLatin1(codes).split(u' ');
        const bool misread = scanned.first().size() != 14;
        SCOPED_TRACE(std::string(codes));
        QStringList args = scan(scanned);
        if (misread)
            args += pause(0.8) + keys(QStringLiteral("Return"));
        {
            QWidget* form = test::openWithFocusIn(main, "mnuREPaymentsVoidReceipt", "frmREVoidReceipt", "txtRecnum");
            ASSERT_TRUE(form);
            auto* recnum = form->findChild<QLineEdit*>(QStringLiteral("txtRecnum"));
            auto* reason = form->findChild<QLineEdit*>(QStringLiteral("txtReason"));
            xdotool(args);
            ASSERT_TRUE(waitUntil([&] { return !test::inFront() && recnum->text() == QLatin1String("202407150003"); }, 3000))
                << "receipt " << recnum->text().toStdString();
            EXPECT_EQ(reason->text().toStdString(), "");
            const Seen voided = xdotool(typed(QStringLiteral("DUPLICATE PAYMENT")) + keys(QStringLiteral("alt+a")) + pause(0.6) +
                                        keys(QStringLiteral("Return")) + pause(0.8) + keys(QStringLiteral("Return")));
            EXPECT_TRUE(voided.boxes.contains(QStringLiteral("Receipt Voided"))) << voided.boxes.join(u'|').toStdString();
            const auto row = db::selectOne(QStringLiteral("SELECT Recnum, Reason FROM TCVoidReceipt"));
            ASSERT_TRUE(row);
            EXPECT_EQ(row->text("Recnum").toStdString(), "202407150003");
            EXPECT_EQ(row->text("Reason").trimmed().toStdString(), "DUPLICATE PAYMENT");
            db::exec(QStringLiteral("DELETE FROM TCVoidReceipt"));
            db::exec(QStringLiteral("UPDATE TCReceipt SET VDate = NULL"));
        }
        {
            QWidget* form = test::openWithFocusIn(main, "mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum");
            ASSERT_TRUE(form);
            auto* recnum = form->findChild<QLineEdit*>(QStringLiteral("txtRecnum"));
            xdotool(args);
            ASSERT_TRUE(waitUntil([&] { return !test::inFront() && recnum->text() == QLatin1String("202407150003"); }, 3000))
                << "receipt " << recnum->text().toStdString();
            EXPECT_EQ(test::focusName().toStdString(), "cmdPrint");
            // Enter prints: the copies box takes "2" typed over its "1", and Esc then cancels.
            QString copies;
            QTimer read;
            QObject::connect(&read, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QInputDialog*>(test::boxInFront()))
                    copies = box->textValue();
            });
            read.start(10);
            xdotool(keys(QStringLiteral("Return")) + pause(0.6) + keys(QStringLiteral("BackSpace 2")) + pause(0.4) +
                    keys(QStringLiteral("Escape")) + pause(0.6) + keys(QStringLiteral("Return")) + pause(0.6) + keys(QStringLiteral("Return")));
            EXPECT_EQ(copies.toStdString(), "2");
        }
    }
}

// RE Void Receipt: a receipt with refunds scanned and its "There are
// refunds with this receipt. Refunds will be removed." answered, then a
// second one with refunds scanned. Behind each box stands one receipt: its
// number with its own payor and name, or its number alone, never the new
// number beside the receipt before; once answered, the second receipt shows.
TEST_F(ScanUnderX, BehindTheRefundsWordsOfAVoidStandsOneReceipt)
{
    const struct {
        const char* recnum;
        const char* name;
        const char* payor;
    } receipts[] = {{"202407150001", "TEST OWNER", "TEST PAYOR"}, {"202407150003", "SECOND OWNER", "SECOND PAYOR"}};
    test::addReceipt({.recnum = receipts[1].recnum, .name = receipts[1].name, .amounts = {{"County", Money::dollars(10)}},
                      .payor = receipts[1].payor});
    for (const auto& r : receipts)
        test::addWaitingRefund(TaxKind::RealEstate, QLatin1String(r.recnum));
    QWidget* form = test::openWithFocusIn(main, "mnuREPaymentsVoidReceipt", "frmREVoidReceipt", "txtRecnum");
    ASSERT_TRUE(form);
    const auto box = [form](const char* name) { return form->findChild<QLineEdit*>(QLatin1String(name))->text().trimmed(); };
    // What stands behind each box while it stands, and what is not one receipt.
    QStringList behind, mixed;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!qobject_cast<QMessageBox*>(test::boxInFront()))
            return;
        const QString shown = box("txtRecnum") + " / " + box("txtName") + " / " + box("txtPayor");
        if (!behind.contains(shown))
            behind << shown;
        const bool alone = box("txtName").isEmpty() && box("txtPayor").isEmpty() && box("txtControl").isEmpty();
        const bool whole = std::any_of(std::begin(receipts), std::end(receipts), [&](const auto& r) {
            return box("txtRecnum") == QLatin1String(r.recnum) && box("txtName") == QLatin1String(r.name) &&
                   box("txtPayor") == QLatin1String(r.payor);
        });
        if (!alone && !whole && !mixed.contains(shown))
            mixed << shown;
    });
    watch.start(5);
    const Seen seen = xdotool(scan({QStringLiteral("40202407150001")}) + pause(0.8) + keys(QStringLiteral("Return")) + pause(0.8) +
                              scan({QStringLiteral("40202407150003")}) + pause(0.8) + keys(QStringLiteral("Return")) + pause(0.8));
    watch.stop();
    EXPECT_TRUE(seen.boxes.contains(QStringLiteral("There are refunds with this receipt. Refunds will be removed.")))
        << seen.boxes.join(u'|').toStdString();
    EXPECT_EQ(mixed.join(u'|').toStdString(), "") << "behind the boxes: " << behind.join(u'|').toStdString();
    ASSERT_TRUE(waitUntil([] { return !test::inFront(); }));
    EXPECT_EQ(behind.size(), 2) << behind.join(u'|').toStdString();
    EXPECT_EQ(box("txtRecnum").toStdString(), receipts[1].recnum);
    EXPECT_EQ(box("txtName").toStdString(), receipts[1].name);
    EXPECT_EQ(box("txtPayor").toStdString(), receipts[1].payor);
}

// A scan while "Are you sure you want to receive this payment?" stands
// answers nothing: the question stays until the collector answers it, and
// the scanned bill does not open. No, typed then, stores nothing.
TEST_F(ScanUnderX, AScanUnderAQuestionAnswersNothing)
{
    for (const char* control : {"00009001", "00009002"})
        t.addBill({.control = QLatin1String(control), .billNo = QStringLiteral("   90") + QLatin1Char(control[7]),
                   .scBillNo = QStringLiteral("20090") + QLatin1Char(control[7]), .faces = {{"County", Money::dollars(30)}}});
    auto* w = openPayment();
    ASSERT_TRUE(w);
    xdotool(scan({QStringLiteral("202024009001")}));
    ASSERT_EQ(w->txtControl->text().toStdString(), "00009001");
    xdotool(typed(kPayor));
    tabToCheckNumber(w);
    const Seen seen = xdotool(typed(QStringLiteral("CASH")) + keys(QStringLiteral("alt+a")) + pause(0.6) +
                              scan({QStringLiteral("202024009002")}) + pause(0.6) + keys(QStringLiteral("n")) + pause(0.8) +
                              keys(QStringLiteral("Return")));
    EXPECT_EQ(seen.boxes.join(u'|').toStdString(), "Are you sure you want to receive this payment?|Payment NOT received.");
    EXPECT_FALSE(seen.scannerShown);
    EXPECT_EQ(w->txtControl->text().toStdString(), "00009001");
    EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), QStringLiteral("00009001")), 0);
    EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), QStringLiteral("00009002")), 0);
}

// From the "*" that begins a scan, before Scan Data stands, the program takes
// nothing: the window manager's close (Alt+F4) right behind the star is
// refused and asks nothing, and a click on a menu title opens no menu. Esc
// then closes Scan Data, and the bill typed next and the payment finished by
// keys land on that bill. F12 in place of the star holds the same.
TEST_F(ScanUnderX, FromTheKeyThatBeginsAScanTheProgramTakesNoCloseAndNoClick)
{
    struct Case {
        const char* begin;   // "asterisk" or "F12"
        const char* behind;  // "close" or "menu"
    } cases[] = {{"asterisk", "close"}, {"asterisk", "menu"}, {"F12", "close"}, {"F12", "menu"}};
    int bill = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " then " + c.behind);
        ++bill;
        const QString control = QStringLiteral("0000620%1").arg(bill);
        const QString billNo = QStringLiteral("62000%1").arg(bill);
        t.addBill({.control = control, .billNo = billNo, .scBillNo = billNo, .faces = {{"County", Money::dollars(30)}}});
        auto* w = openPayment();
        ASSERT_TRUE(w);
        QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("2"), QLatin1String(c.begin)};
        if (QLatin1String(c.behind) == QLatin1String("close")) {
            args << QStringLiteral("alt+F4");
        } else {
            QMenuBar* bar = main.menuBar();
            args += pause(0.002) + clickAt(bar->mapToGlobal(bar->actionGeometry(bar->actions().value(0)).center()));
        }
        const Seen seen = xdotool(args + pause(0.6) + keys(QStringLiteral("Escape")) + pause(0.4));
        EXPECT_TRUE(seen.scannerShown);
        EXPECT_EQ(seen.boxes.join(u'|').toStdString(), "");
        EXPECT_FALSE(seen.menuUnderScanData) << "a menu opened under Scan Data";
        EXPECT_FALSE(QApplication::activePopupWidget()) << "a menu stands after Scan Data closed";
        EXPECT_FALSE(scannerShowing()) << "Esc left Scan Data standing";
        ASSERT_TRUE(main.isVisible());
        ASSERT_EQ(main.childForm(QStringLiteral("frmREReceivePayment")), w) << "the window closed under the scan";
        EXPECT_EQ(test::focusName().toStdString(), "txtBillNo");
        const Seen typing = xdotool(typed(billNo) + pause(0.4) + typed(kPayor));
        EXPECT_EQ(typing.boxes.join(u'|').toStdString(), "");
        EXPECT_EQ(w->txtControl->text().toStdString(), control.toStdString()) << "bill # " << w->txtBillNo->text().toStdString();
        EXPECT_EQ(w->txtPayor->text().toStdString(), kPayor.toStdString());
        const Seen paid = finishPaymentByKeys(w);
        EXPECT_TRUE(paid.boxes.contains(QStringLiteral("Payment Received"))) << paid.boxes.join(u'|').toStdString();
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control, kPayor), 1);
    }
}

// A misread code with a good one right behind it, into a Scan Data that F12
// opened: the misread one is refused, and once the refusal is answered the
// good one opens its bill; the payment finished by keys lands on it.
TEST_F(ScanUnderX, AGoodCodeBehindAMisreadOneInAnOpenScanDataOpensItsBill)
{
    for (int i = 1; i <= 2; ++i)
        t.addBill({.control = QStringLiteral("0000630%1").arg(i), .billNo = QStringLiteral("63000%1").arg(i),
                   .scBillNo = QStringLiteral("20063%1").arg(i), .faces = {{"County", Money::dollars(30)}}});
    for (int i = 1; i <= 2; ++i) {
        const QString control = QStringLiteral("0000630%1").arg(i);
        SCOPED_TRACE(control.toStdString());
        auto* w = openPayment();
        ASSERT_TRUE(w);
        const Seen seen = xdotool(keys(QStringLiteral("F12")) + pause(0.6) + scan({QStringLiteral("2020240063"), QStringLiteral("202024") + control.right(6)}) +
                                  pause(0.8) + keys(QStringLiteral("Return")));
        EXPECT_EQ(seen.boxes.join(u'|').toStdString(), "Invalid Scan - Please Retry");
        ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == control; }, 3000))
            << "control " << w->txtControl->text().toStdString() << (scannerShowing() ? ", Scan Data stands" : "");
        xdotool(typed(kPayor));
        EXPECT_EQ(w->txtPayor->text().toStdString(), kPayor.toStdString());
        finishPaymentByKeys(w);
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control, kPayor), 1);
    }
}

// A code that arrives where no bill box waits is known as a scan before any
// box or button takes a key of it. A second bill scanned while the first
// stands with nothing typed opens the second, nothing of the code in any box;
// scanned after the collector began typing the payment, it is refused in
// words and the payment typed stays. The payment finished by keys carries
// the payor typed, never a code.
TEST_F(ScanUnderX, ASecondCodeWhereNoBillBoxWaitsIsTakenAsAScanNeverAsText)
{
    struct Case {
        const char* menuItem;
        const char* form;
        const char* table;
        const char* prefix;
        double gap;
        bool typedFirst;
    } cases[] = {
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "TCReceipt", "202024", 0.3, false},
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "TCReceipt", "202024", 1.0, false},
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "TCReceipt", "202024", 0.3, true},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "PCReceipt", "212024", 0.3, false},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "PCReceipt", "212024", 0.5, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        const QString first = QStringLiteral("000064%1%2").arg(n).arg(1);
        const QString second = QStringLiteral("000064%1%2").arg(n).arg(2);
        for (const QString& control : {first, second})
            addBillOf(c.table, control);
        SCOPED_TRACE(std::string(c.form) + ", " + std::to_string(c.gap) + " s" + (c.typedFirst ? ", payor typed first" : ""));
        auto* w = openPayment(c.menuItem, c.form);
        ASSERT_TRUE(w);
        const QString prefix = QLatin1String(c.prefix);
        xdotool(scan({prefix + first.right(6)}));
        ASSERT_EQ(w->txtControl->text(), first);
        ASSERT_EQ(test::focusName().toStdString(), "txtPayor");
        QStringList args = pause(c.gap);
        if (c.typedFirst)
            args = typed(kPayor) + args;
        const Seen seen = xdotool(args + scan({prefix + second.right(6)}) + pause(0.8) + (c.typedFirst ? keys(QStringLiteral("Return")) : QStringList()));
        const QString stands = c.typedFirst ? first : second;
        EXPECT_EQ(seen.boxes.size(), c.typedFirst ? 1 : 0) << seen.boxes.join(u'|').toStdString();
        ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == stands; }, 3000))
            << "control " << w->txtControl->text().toStdString();
        EXPECT_EQ(w->txtPayor->text().toStdString(), c.typedFirst ? kPayor.toStdString() : "");
        EXPECT_EQ(w->txtChecknum->text().toStdString(), "");
        if (!c.typedFirst)
            xdotool(typed(kPayor));
        EXPECT_EQ(w->txtPayor->text().toStdString(), kPayor.toStdString());
        const Seen paid = finishPaymentByKeys(w);
        EXPECT_TRUE(paid.boxes.contains(QStringLiteral("Payment Received"))) << paid.boxes.join(u'|').toStdString();
        EXPECT_EQ(receiptsOn(QLatin1String(c.table), stands, kPayor), 1);
        EXPECT_EQ(db::selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Payor LIKE '%*%' OR Checknum LIKE '%*%'")
                                    .arg(QLatin1String(c.table)))
                      ->integer("n"),
                  0);
    }
}

// A scan while the focus is on a button presses nothing: in Receive Payment
// the scanned bill opens, and in Scan Data with the focus on Clear the code
// is taken there; either way the payment finished by keys lands on it.
TEST_F(ScanUnderX, AScanOnAFocusedButtonPressesNothing)
{
    for (int i = 1; i <= 2; ++i)
        t.addBill({.control = QStringLiteral("0000650%1").arg(i), .billNo = QStringLiteral("65000%1").arg(i),
                   .scBillNo = QStringLiteral("20065%1").arg(i), .faces = {{"County", Money::dollars(30)}}});
    for (int i = 1; i <= 2; ++i) {
        const bool inScanData = i == 2;
        SCOPED_TRACE(inScanData ? "Clear in Scan Data" : "a button of Receive Payment");
        const QString control = QStringLiteral("0000650%1").arg(i);
        auto* w = openPayment();
        ASSERT_TRUE(w);
        QStringList args;
        if (inScanData) {
            args = keys(QStringLiteral("F12")) + pause(0.6) + keys(QStringLiteral("Tab")) + pause(0.3);
        } else {
            auto* button = w->findChild<QPushButton*>(QStringLiteral("cmdComments"));
            ASSERT_TRUE(button);
            button->setFocus(Qt::TabFocusReason);
        }
        const Seen seen = xdotool(args + scan({QStringLiteral("202024") + control.right(6)}) + pause(0.4));
        EXPECT_EQ(seen.boxes.join(u'|').toStdString(), "");
        ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == control; }, 3000))
            << "control " << w->txtControl->text().toStdString() << (scannerShowing() ? ", Scan Data stands" : "");
        xdotool(typed(kPayor));
        EXPECT_EQ(w->txtPayor->text().toStdString(), kPayor.toStdString());
        finishPaymentByKeys(w);
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control, kPayor), 1);
    }
}

// A scan into Apply Refunds, which takes no scans, is refused whole in words:
// nothing of it joins the payee's name, and the refund applied by keys then
// carries the name as it stood.
TEST_F(ScanUnderX, AScanIntoApplyRefundsIsRefusedWholeInWords)
{
    for (int i = 1; i <= 2; ++i)
        t.addBill({.control = QStringLiteral("0000660%1").arg(i), .billNo = QStringLiteral("66000%1").arg(i),
                   .scBillNo = QStringLiteral("20066%1").arg(i), .faces = {{"County", Money::dollars(30)}}});
    auto* w = openPayment();
    ASSERT_TRUE(w);
    xdotool(scan({QStringLiteral("202024006601")}));
    ASSERT_EQ(w->txtControl->text().toStdString(), "00006601");
    xdotool(typed(kPayor));
    tabToCheckNumber(w);
    xdotool(typed(QStringLiteral("CASH")));
    for (int i = 0; i < 12 && QApplication::focusWidget() != w->txtAmount; ++i)
        xdotool(keys(QStringLiteral("Tab")));
    ASSERT_EQ(QApplication::focusWidget(), w->txtAmount) << test::focusName().toStdString();
    // Over the bill: the refund window opens with the focus in its
    // amount; Tab to Name, the scan, Enter for its refusal, then the reason
    // and APPLY REFUND by Tab and Enter, and the boxes that follow. The
    // refund window waits inside the keys' run, so they are one run.
    const Seen seen = xdotool(typed(QStringLiteral("35.00")) + keys(QStringLiteral("alt+a")) + pause(0.6) + keys(QStringLiteral("Return")) +
                              pause(0.6) + keys(QStringLiteral("Return")) + pause(0.8) + keys(QStringLiteral("Tab End")) + pause(0.3) +
                              scan({QStringLiteral("202024006602")}) + pause(0.8) + keys(QStringLiteral("Return")) + pause(0.4) +
                              keys(QStringLiteral("Tab Tab Tab Tab Tab Tab Tab")) + typed(QStringLiteral("OVERPAID")) +
                              keys(QStringLiteral("Tab Tab")) + pause(0.2) + keys(QStringLiteral("Return")) + pause(0.8) +
                              keys(QStringLiteral("Return")) + pause(0.8) + keys(QStringLiteral("Return")));
    EXPECT_TRUE(seen.boxes.contains(QStringLiteral("Scan Not Taken - This Window Does Not Take Scanned Data")))
        << seen.boxes.join(u'|').toStdString();
    EXPECT_TRUE(seen.boxes.contains(QStringLiteral("Payment Received"))) << seen.boxes.join(u'|').toStdString();
    EXPECT_EQ(w->txtControl->text().toStdString(), "");
    const auto row = db::selectOne(QStringLiteral("SELECT Name, Refund FROM TCRefund"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("Name").trimmed().toStdString(), kPayor.toStdString());
    EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), QStringLiteral("00006601"), kPayor), 1);
    EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), QStringLiteral("00006602")), 0);
    EXPECT_GT(row->money("Refund"), Money());
}

// A misread code right behind a good one (the scanner lost digits of the
// second): the good bill opens, the misread is refused whole in words, its
// Enter presses nothing, and nothing of it lands in Payor; the payment then
// finished by keys stores the payor as typed.
TEST_F(ScanUnderX, AMisreadCodeRightBehindAGoodOneIsRefusedWholeNeverTyped)
{
    struct Case {
        const char* menuItem;
        const char* form;
        const char* table;
        const char* prefix;
    } cases[] = {
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "TCReceipt", "202024"},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "PCReceipt", "212024"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString control = QStringLiteral("0000671%1").arg(++n);
        addBillOf(c.table, control);
        SCOPED_TRACE(c.form);
        auto* w = openPayment(c.menuItem, c.form);
        ASSERT_TRUE(w);
        const QString prefix = QLatin1String(c.prefix);
        // "*<good>**<misread>*" and the scanner's Enter, all at 2 ms a key.
        const Seen seen = xdotool(scan({prefix + control.right(6), prefix.left(4) + control.right(4)}) + pause(0.8));
        EXPECT_EQ(seen.boxes.join(u'|').toStdString(), "Invalid Scan - Please Retry");
        ASSERT_TRUE(waitUntil([&] { return w->txtControl->text() == control; })) << w->txtControl->text().toStdString();
        EXPECT_EQ(w->txtPayor->text().toStdString(), "");
        xdotool(keys(QStringLiteral("Return")) + pause(0.3));
        ASSERT_FALSE(test::inFront());
        EXPECT_EQ(test::focusName().toStdString(), "txtPayor");
        xdotool(typed(kPayor));
        const Seen paid = finishPaymentByKeys(w);
        EXPECT_TRUE(paid.boxes.contains(QStringLiteral("Payment Received"))) << paid.boxes.join(u'|').toStdString();
        EXPECT_EQ(receiptsOn(QLatin1String(c.table), control, kPayor), 1);
        EXPECT_EQ(db::selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Payor LIKE '%*%'").arg(QLatin1String(c.table)))->integer("n"), 0);
    }
}

// A run at a scanner's pace from "*" to "*" that is no code (a wrong prefix,
// a letter inside, nothing between the stars), the scanner's Enter behind it,
// where a bill stands open in Receive Payment: refused whole in words. None
// of it reaches Payor, where the keyboard is, and its Enter presses nothing
// (Accept would ask for the check number).
TEST_F(ScanUnderX, ARunBetweenStarsThatIsNoCodeIsRefusedWholeNeverTyped)
{
    const QString control = QStringLiteral("00006901");
    addBillOf("TCReceipt", control);
    auto* w = openPayment();
    ASSERT_TRUE(w);
    xdotool(scan({QStringLiteral("202024") + control.right(6)}));
    ASSERT_EQ(w->txtControl->text(), control);
    ASSERT_EQ(test::focusName().toStdString(), "txtPayor");
    for (const QString& run : {QStringLiteral("501400010000"), QStringLiteral("2014A0000001"), QString()}) {
        SCOPED_TRACE("*" + run.toStdString() + "*");
        // As the scanner types it: 4 ms a key, and its Enter.
        QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("4"), QStringLiteral("asterisk")};
        for (QChar c : run)
            args << QString(c);
        args << QStringLiteral("asterisk") << QStringLiteral("Return");
        const Seen seen = xdotool(args + pause(0.6));
        EXPECT_EQ(seen.boxes.join(u'|').toStdString(), "Invalid Scan - Please Retry");
        EXPECT_EQ(w->txtPayor->text().toStdString(), "");
        EXPECT_EQ(w->txtControl->text(), control);
        xdotool(keys(QStringLiteral("Return")) + pause(0.3));
        EXPECT_FALSE(test::inFront());
        EXPECT_EQ(test::focusName().toStdString(), "txtPayor");
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control), 0);
    }
    // The bill is then paid by keys, with the payor typed.
    xdotool(typed(kPayor));
    finishPaymentByKeys(w);
    EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control, kPayor), 1);
    EXPECT_EQ(db::selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM TCReceipt WHERE Payor LIKE '%*%'"))->integer("n"), 0);
}

// Runs a scanner types that are no code, each at 4 ms a key with the
// scanner's suffix behind it: a run between stars of any length, a run ended
// by a line feed as a keyboard scanner sends it (Ctrl+J, the Linefeed key),
// and two codes that lost the star between them. Wherever the keyboard is
// (an open bill's Payor or its County Payment check box, Adjust Tax Bill's
// Assessed Land, Apply Refunds' Name, an empty bill box) it is refused whole
// in words: nothing of it is typed, ticked or pressed, and nothing is
// stored; the code before a lost star opens its bill as ever.
TEST_F(ScanUnderX, ARunOfAnyLengthALineFeedOrALostStarIsRefusedWholeNeverTyped)
{
    const QString open = QStringLiteral("00006961"), first = QStringLiteral("00006962"), second = QStringLiteral("00006963");
    const QString pcFirst = QStringLiteral("00006964"), pcSecond = QStringLiteral("00006965");
    for (const QString& control : {open, first, second})
        addBillOf("TCReceipt", control);
    for (const QString& control : {pcFirst, pcSecond})
        addBillOf("PCReceipt", control);
    const auto re = [](const QString& control) { return QStringLiteral("202024") + control.right(6); };
    const auto pc = [](const QString& control) { return QStringLiteral("212024") + control.right(6); };
    const QString long36 = u'*' + QString(36, u'Q') + u'*';
    const QString long100 = u'*' + QStringLiteral("SCAN7").repeated(20) + u'*';
    const QString wrong = QStringLiteral("*501400010000*");
    const QString lostStar = u'*' + re(first) + u'*' + re(second) + u'*';
    const QString pcLostStar = u'*' + pc(pcFirst) + u'*' + pc(pcSecond) + u'*';

    enum class Where { Payor, CountyPayment, AssessedLand, BillBox, PCBillBox, AdjustBillBox, ScanData, RefundName };
    struct Row {
        Where where;
        QString run;
        const char* suffix;
        QString box = QStringLiteral("Invalid Scan - Please Retry");
    };
    const Row rows[] = {
        {Where::Payor, long36, "Return"},
        {Where::Payor, long100, "Tab"},
        {Where::Payor, wrong, "ctrl+j"},
        {Where::Payor, wrong, "Linefeed"},
        {Where::CountyPayment, QStringLiteral("* *"), "ctrl+j"},
        {Where::CountyPayment, long36, "Tab"},
        {Where::AssessedLand, long36, "ctrl+j"},
        {Where::AssessedLand, lostStar, "Return"},
        {Where::BillBox, lostStar, "Return"},
        {Where::BillBox, lostStar, "ctrl+j"},
        {Where::PCBillBox, pcLostStar, "Return"},
        {Where::AdjustBillBox, lostStar, "Return"},
        {Where::AdjustBillBox, lostStar, "Tab"},
        // Into a Scan Data that F12 opened, behind a misread: Scan Data
        // refuses the misread, and the keys behind its star answer nothing
        // under that box, never read as a code typed by hand (Esc then
        // closes Scan Data, and no bill has opened).
        {Where::ScanData, QStringLiteral("*2020240069*") + re(second) + u'*', "Return"},
        // Apply Refunds takes no scans: the code before the lost star is
        // refused in those words, and the keys behind it answer nothing.
        {Where::RefundName, long36, "Return"},
        {Where::RefundName, wrong, "ctrl+j"},
        {Where::RefundName, lostStar, "Return", QStringLiteral("Scan Not Taken - This Window Does Not Take Scanned Data")},
    };

    // What the run could have changed, where the keyboard is.
    const auto adjustBox = [](QWidget* adjust, const char* name) { return adjust->findChild<QLineEdit*>(QLatin1String(name))->text(); };
    const auto paymentState = [](taxforms::paymentui::PaymentWindow* w) {
        return QStringLiteral("control %1, payor [%2], county %3, amount %4, focus %5")
            .arg(w->txtControl->text(), w->txtPayor->text(), QLatin1String(w->chkCounty->isChecked() ? "ticked" : "not ticked"),
                 w->txtAmount->text(), test::focusName());
    };
    const auto adjustState = [&](QWidget* adjust) {
        return QStringLiteral("control %1, assessed land [%2], focus %3")
            .arg(adjustBox(adjust, "txtControl"), adjustBox(adjust, "txtAssLand"), test::focusName());
    };
    // The run, the box it raised answered by the collector's Enter, and what
    // stands then. The box waits in the run's keys, so they are one run.
    const auto tryRun = [&](const Row& row, QWidget* under, const std::function<QString()>& state, const QString& expected) {
        const BoxScanDataLeft box(under);
        const bool f12 = row.where == Where::ScanData;
        const QStringList args = (f12 ? keys(QStringLiteral("F12")) + pause(0.6) : QStringList()) +
                                 QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("4")} + keysOf(row.run) +
                                 QStringList{QLatin1String(row.suffix)};
        QStringList answers = pause(1.0) + keys(QStringLiteral("Return"));
        if (f12)
            answers += pause(0.4) + keys(QStringLiteral("Escape"));
        const Seen seen = xdotool(args + answers + pause(0.4));
        EXPECT_EQ(seen.boxes.join(u'|').toStdString(), row.box.toStdString());
        EXPECT_EQ(box.result, int(QMessageBox::Ok)) << "the box was not answered by Enter";
        EXPECT_GE(box.stoodMs, 150) << "the scan's own keys answered its box";
        if (row.run != lostStar && row.run != pcLostStar && row.where != Where::ScanData) {
            EXPECT_FALSE(seen.scannerShown) << "Scan Data opened for no code";
        }
        EXPECT_FALSE(qobject_cast<QMessageBox*>(test::inFront())) << "a box stands";
        EXPECT_EQ(state().toStdString(), expected.toStdString());
    };

    // Adjust Tax Bill as the code before the lost star leaves it.
    QString adjusted;
    {
        QWidget* adjust = test::openWithFocusIn(main, "mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", "cboAction");
        ASSERT_TRUE(adjust);
        xdotool(scan({re(first)}) + pause(0.4));
        adjusted = adjustState(adjust);
        ASSERT_EQ(adjustBox(adjust, "txtControl"), first) << adjusted.toStdString();
    }

    std::vector<const Row*> inRefunds;
    for (const Row& row : rows) {
        if (row.where == Where::RefundName) {
            inRefunds.push_back(&row);
            continue;
        }
        SCOPED_TRACE(row.run.toStdString() + " " + row.suffix);
        if (row.where == Where::AssessedLand || row.where == Where::AdjustBillBox) {
            QWidget* adjust = test::openWithFocusIn(main, "mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", "cboAction");
            ASSERT_TRUE(adjust);
            QString expected = adjusted;
            if (row.where == Where::AssessedLand) {
                xdotool(scan({re(open)}) + pause(0.4));
                ASSERT_EQ(adjustBox(adjust, "txtControl"), open);
                ASSERT_EQ(test::focusName().toStdString(), "txtAssLand");
                if (row.run != lostStar)
                    expected = adjustState(adjust);
            }
            tryRun(row, adjust, [&] { return adjustState(adjust); }, expected);
            continue;
        }
        auto* w = row.where == Where::PCBillBox ? openPayment("mnuPCPaymentsReceivePayments", "frmPCReceivePayment") : openPayment();
        ASSERT_TRUE(w);
        QString expected;
        if (row.where == Where::ScanData) {
            const auto state = [&] {
                return QStringLiteral("Scan Data %1, control [%2]").arg(QLatin1String(scannerShowing() ? "stands" : "closed"), w->txtControl->text());
            };
            tryRun(row, w, state, state());
            continue;
        }
        if (row.where == Where::BillBox || row.where == Where::PCBillBox) {
            // The first code's bill opens, and nothing follows it.
            xdotool(scan({row.where == Where::BillBox ? re(first) : pc(pcFirst)}) + pause(0.4));
            expected = paymentState(w);
            frmTaxCollector::closeChild(w);
            QTest::qWait(100);
            w = row.where == Where::PCBillBox ? openPayment("mnuPCPaymentsReceivePayments", "frmPCReceivePayment") : openPayment();
            ASSERT_TRUE(w);
        } else {
            xdotool(scan({re(open)}));
            ASSERT_EQ(w->txtControl->text(), open);
            if (row.where == Where::CountyPayment) {
                // Back from Payor to the check box by keys, as the collector goes there.
                for (int i = 0; i < 6 && !w->chkCounty->hasFocus(); ++i)
                    xdotool(keys(QStringLiteral("shift+Tab")));
                ASSERT_TRUE(w->chkCounty->hasFocus()) << test::focusName().toStdString();
            }
            expected = paymentState(w);
        }
        tryRun(row, w, [&] { return paymentState(w); }, expected);
    }

    // Apply Refunds, with the focus in Name.
    shared().gRefundAmount = Money::dollars(5);
    RefundSource source;
    source.payor.name = QStringLiteral("WEXLER LORRAINE C");
    frmRERefund refund(source);
    QTimer::singleShot(0, &main, [&] {
        ASSERT_TRUE(waitUntil([&] { return shell::dialogInsideMain() == &refund && refund.isVisible(); }));
        QTest::qWait(200);
        for (const Row* row : inRefunds) {
            SCOPED_TRACE(std::string("Apply Refunds: ") + row->run.toStdString() + " " + row->suffix);
            refund.txtName->setFocus(Qt::TabFocusReason);
            const auto state = [&] { return QStringLiteral("name [%1], focus %2").arg(refund.txtName->text(), test::focusName()); };
            tryRun(*row, &refund, state, state());
            EXPECT_EQ(shell::dialogInsideMain(), &refund);
        }
        refund.done(QDialog::Rejected);
    });
    shell::runModal(nullptr, refund);

    for (const QString& control : {open, first, second})
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control), 0) << control.toStdString();
    for (const QString& control : {pcFirst, pcSecond})
        EXPECT_EQ(receiptsOn(QStringLiteral("PCReceipt"), control), 0) << control.toStdString();
    EXPECT_EQ(db::selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM TCRefund"))->integer("n"), 0);
}

// A code scanned while a menu of the main window is open: the menu closes
// before the refusal stands, Enter answers it, and the keys then reach the
// program again (a menu opens by its letter, a payment is taken by keys).
TEST_F(ScanUnderX, ACodeScannedWhileAMenuIsOpenIsRefusedAndNoKeyIsLostAfter)
{
    t.addBill({.control = QStringLiteral("00006801"), .billNo = QStringLiteral("680001"), .scBillNo = QStringLiteral("206801"),
               .faces = {{"County", Money::dollars(30)}}});
    for (const char* menu : {"alt+p", "alt+r"}) {
        SCOPED_TRACE(menu);
        bool popupOverTheBox = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (test::inFront() && QApplication::activePopupWidget())
                popupOverTheBox = true;
        });
        watch.start(5);
        const Seen seen = xdotool(keys(QLatin1String(menu)) + pause(0.03) + scan({QStringLiteral("211400500107")}) + pause(0.6));
        EXPECT_EQ(seen.boxes.join(u'|').toStdString(), "Scan Not Taken - This Window Does Not Take Scanned Data");
        EXPECT_FALSE(popupOverTheBox) << "the menu stood over the refusal";
        xdotool(keys(QStringLiteral("Return")) + pause(0.3));
        watch.stop();
        EXPECT_FALSE(test::inFront());
        EXPECT_FALSE(QApplication::activePopupWidget());
        // The menu's letter opens it again.
        bool reopened = false;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QApplication::activePopupWidget())
                reopened = true;
        });
        watch.start(5);
        xdotool(keys(QLatin1String(menu)) + pause(0.3) + keys(QStringLiteral("Escape Escape")) + pause(0.2));
        watch.stop();
        EXPECT_TRUE(reopened) << "the menu's letter did nothing after the refusal";
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    auto* w = openPayment();
    ASSERT_TRUE(w);
    xdotool(typed(QStringLiteral("206801"), 60));
    ASSERT_TRUE(waitUntil([&] { return w->txtControl->text() == QLatin1String("00006801"); })) << w->txtControl->text().toStdString();
    xdotool(typed(kPayor));
    finishPaymentByKeys(w);
    EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), QStringLiteral("00006801"), kPayor), 1);
}

// A "*" in Adjust Tax Bill's action list opens Scan Data, and the hold
// begins at that key, as from a bill box: the window manager's close (Alt+F4)
// typed 2 or 30 ms behind it closes neither Adjust nor the program.
TEST_F(ScanUnderX, AStarInAdjustsActionListHoldsTheProgramFromThatKey)
{
    for (const char* gap : {"0.002", "0.03"}) {
        SCOPED_TRACE(gap);
        QPointer<QWidget> adjust = test::openWithFocusIn(main, "mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", "cboAction");
        ASSERT_TRUE(adjust);
        const Seen seen = xdotool(keys(QStringLiteral("asterisk")) + QStringList{QStringLiteral("sleep"), QLatin1String(gap)} +
                                  keys(QStringLiteral("alt+F4")) + pause(0.6));
        EXPECT_TRUE(seen.scannerShown) << "no Scan Data opened";
        EXPECT_TRUE(seen.boxes.isEmpty()) << seen.boxes.join(u'|').toStdString();
        EXPECT_TRUE(adjust) << "Adjust Tax Bill closed under the scan";
        EXPECT_TRUE(main.isVisible());
        // Esc closes Scan Data, and Adjust is there to work in.
        xdotool(keys(QStringLiteral("Escape")) + pause(0.4));
        EXPECT_FALSE(scannerShowing());
        EXPECT_TRUE(adjust);
    }
}

// A paid bill scanned into its window, and that window closed by Ctrl+F4
// right behind the scanner's Enter, under the box its look-up raises; Enter
// then answers the box. The program goes on, nothing is written, and the
// next payment is taken by keys. Receive Payment of both kinds takes the
// scan where its bill box waits, Change Address as the window in front, and
// Adjust Tax Bill through F12 from the main window alone, the action chosen
// in Scan Data by keys.
TEST_F(ScanUnderX, AWindowClosedUnderItsScannedBillsBoxLeavesTheProgramGoingOn)
{
    t.addBill({.control = "00001004", .billNo = "     4", .scBillNo = "200004", .faces = {{"County", Money::dollars(100)}},
               .cPayFlag = "F", .tPayFlag = "F", .sPayFlag = "F"});
    test::addReceipt({.recnum = "202407150004", .control = "00001004", .billNo = "     4", .scBillNo = "200004",
                      .amounts = {{"County", Money::dollars(100)}}, .flags = {{"CPayFlag", "F"}}});
    t.addPCBill({.control = "00002004", .billNo = "     4", .scBillNo = "200004", .faces = {{"CPerCapita", Money::dollars(5)}},
                 .cPayFlag = "F", .tPayFlag = "F", .sPayFlag = "F"});
    t.addBill({.control = "00001006", .billNo = "     6", .scBillNo = "200006", .faces = {{"County", Money::dollars(100)}}});
    t.addAddress({.billNo = "     6"});
    const QString paidInFull = QStringLiteral("This Account has already been paid in full. You cannot receive a payment on this account.");
    struct Case {
        const char* what;
        const char* open;       // the window open before the scan (none: the main window alone, F12 and Adjust chosen)
        const char* form;       // the window the scan fills
        const char* code;
        QString box;            // the box's first words
        bool realEstate;        // the kind of the next payment
    } cases[] = {
        {"PC Receive Payments", "mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "212024002004", paidInFull, false},
        {"RE Receive Payment", "mnuREPaymentsReceivePayments", "frmREReceivePayment", "202024001004", paidInFull, true},
        {"RE Adjust through F12", nullptr, "frmREAdjustTaxBill", "202024001004",
         QStringLiteral("The COUNTY portion of this bill has been paid in full"), true},
        {"RE Change Address", "mnuREPaymentsChangeAddress", "frmREAddressChange", "202024001006",
         QStringLiteral("Original Bill Before Address Change"), true},
    };
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList args;
        if (c.open) {
            ASSERT_TRUE(test::openWithFocusIn(main, c.open, c.form, "txtBillNo"));
        } else {
            main.closeOtherWindows();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Scan Data lists Payment first; Shift+Tab reaches the actions, Down chooses Adjust Tax Bill.
            args = keys(QStringLiteral("F12")) + pause(0.6) + keys(QStringLiteral("shift+Tab Down")) + pause(0.3);
        }
        const QStringList before = test::databaseContents();
        args << QStringLiteral("key") << QStringLiteral("--delay") << QStringLiteral("4") << QStringLiteral("asterisk");
        for (QChar digit : QLatin1String(c.code))
            args << QString(digit);
        args << QStringLiteral("asterisk") << QStringLiteral("Return") << QStringLiteral("ctrl+F4");
        const Seen seen = xdotool(args + pause(0.8) + keys(QStringLiteral("Return")) + pause(0.4));
        ASSERT_TRUE(main.isVisible());
        EXPECT_EQ(seen.boxes.size(), 1) << seen.boxes.join(u'|').toStdString();
        EXPECT_TRUE(seen.boxes.value(0).startsWith(c.box)) << seen.boxes.join(u'|').toStdString();
        EXPECT_FALSE(test::inFront()) << "the box still stands";
        EXPECT_FALSE(main.childForm(QLatin1String(c.form))) << "Ctrl+F4 did not close the window under its box";
        EXPECT_EQ(test::databaseContents().join(u'\n').toStdString(), before.join(u'\n').toStdString());

        // The next payment, by keys.
        const QString control = QStringLiteral("0000710%1").arg(++next);
        const QString billNo = QStringLiteral("71000%1").arg(next);
        if (c.realEstate)
            t.addBill({.control = control, .billNo = billNo, .scBillNo = billNo, .faces = {{"County", Money::dollars(30)}}});
        else
            t.addPCBill({.control = control, .billNo = billNo, .scBillNo = billNo, .faces = {{"CPerCapita", Money::dollars(5)}}});
        auto* w = c.realEstate ? openPayment() : openPayment("mnuPCPaymentsReceivePayments", "frmPCReceivePayment");
        ASSERT_TRUE(w);
        xdotool(typed(billNo) + pause(0.4) + typed(kPayor));
        EXPECT_EQ(w->txtControl->text().toStdString(), control.toStdString());
        EXPECT_EQ(w->txtPayor->text().toStdString(), kPayor.toStdString());
        const Seen paid = finishPaymentByKeys(w);
        EXPECT_TRUE(paid.boxes.contains(QStringLiteral("Payment Received"))) << paid.boxes.join(u'|').toStdString();
        EXPECT_EQ(receiptsOn(QLatin1String(c.realEstate ? "TCReceipt" : "PCReceipt"), control, kPayor), 1);
    }
}

// RE Reprint Receipt, F12, the code of a bill without receipts and its Enter
// with Ctrl+F4 right behind it: Scan Data closes under its "There Are No
// Receipts For This Bill Number". A menu letter typed then opens no menu, and
// the box is answered by its key; the window under it is as it was, and the
// next payment is taken by keys.
TEST_F(ScanUnderX, AMenuLetterUnderTheBoxScanDataLeftOpensNoMenu)
{
    t.addBill({.control = QStringLiteral("00006901"), .billNo = QStringLiteral("690001"), .scBillNo = QStringLiteral("269001"),
               .faces = {{"County", Money::dollars(30)}}});
    const struct {
        const char* letter;
        const char* answer;
        const char* nextBill;
    } cases[] = {{"alt+u", "Return", "00006911"}, {"alt+h", "space", "00006912"}, {"alt+u", "Escape", "00006913"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + ", then " + c.answer);
        QWidget* form = test::openWithFocusIn(main, "mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum");
        ASSERT_TRUE(form);
        const BoxScanDataLeft box(form);
        // The scanner's code at 4 ms a key, and its Enter and Ctrl+F4 10 ms behind it at xdotool's own pace.
        const QStringList code = QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("4")} + keysOf(QStringLiteral("*201400006901*"));
        const Seen seen = xdotool(keys(QStringLiteral("F12")) + pause(0.6) + code + pause(0.01) +
                                  QStringList{QStringLiteral("key"), QStringLiteral("Return"), QStringLiteral("ctrl+F4")} + pause(0.6) +
                                  keys(QLatin1String(c.letter)) + pause(0.6) + keys(QLatin1String(c.answer)) + pause(0.6));
        expectTheBoxTookItsOwnKeys(box, seen, "There Are No Receipts For This Bill Number", form);
        EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("txtRecnum"))->text().toStdString(), "");
        aPaymentTypedAfterTheBoxIsStored(form, QLatin1String(c.nextBill));
    }
}

// RE Query Individual, then at a scanner's pace F12, "t*86", Ctrl+F4 and a
// click on the query window: Scan Data's "Invalid Scan - Please Retry" stands
// after Scan Data has closed, and the click reaches nothing under it. Its key
// answers it: no Search runs, no Receive Payment opens, and the next payment
// is taken by keys.
TEST_F(ScanUnderX, AClickUnderTheBoxScanDataLeftMovesNothingUnderIt)
{
    for (const auto& [answer, nextBill] : {std::pair{"Return", "00006921"}, std::pair{"Escape", "00006922"}}) {
        SCOPED_TRACE(answer);
        QWidget* form = test::openWithFocusIn(main, "mnuREQueryIndividual", "frmREQueryIndividual", "txtName");
        ASSERT_TRUE(form);
        auto* name = form->findChild<QLineEdit*>(QStringLiteral("txtName"));
        auto* found = form->findChild<QLineEdit*>(QStringLiteral("txtPControl"));
        ASSERT_TRUE(name && found);
        const BoxScanDataLeft box(form);
        const QStringList scannerPace = QString::fromLatin1("key --delay 0 F12 sleep 0.013 key --delay 0 t sleep 0.024 key --delay 0 "
                                                            "asterisk sleep 0.009 key --delay 0 8 sleep 0.006 key --delay 0 6 sleep 0.1 "
                                                            "key --delay 0 ctrl+F4 sleep 0.027")
                                            .split(u' ');
        const Seen seen = xdotool(scannerPace + clickOn(name) + pause(0.6) + keys(QLatin1String(answer)) + pause(0.6));
        expectTheBoxTookItsOwnKeys(box, seen, "Invalid Scan - Please Retry", form);
        EXPECT_EQ(found->text().toStdString(), "") << "Search ran under the box";
        aPaymentTypedAfterTheBoxIsStored(form, QLatin1String(nextBill));
    }
}
