// A "*" typed into a window's empty number box and a scanner's code right
// behind it, sent as the keyboard sends them: each key to whatever has the
// keyboard focus at its moment, through the window, with the program's own
// message boxes. In every window whose box takes "*", the scanner window gets
// every key in order and opens the bill or receipt; the scanner's suffix
// presses nothing there, and the collector's own keys after it all arrive; a
// box the scanner window raises answers its keys as any box does.
#include "app/Windows.h"
#include "core/Clock.h"
#include "core/SharedState.h"
#include "db/Db.h"
#include "intake/frmScanData.h"
#include "shell/frmTaxCollector.h"
#include "support/Keyboard.h"
#include "support/MenuWindows.h"
#include "support/ReceiptFixture.h"
#include "support/RegisteredWindows.h"
#include "support/TestDatabase.h"

#include "shell/ShellTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include "support/ScriptedMessages.h"
#include "taxforms/PaymentWindow.h"
#include <gtest/gtest.h>

#include <utility>

namespace {

using test::focusName;

class ScanAtFullSpeed : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::addBothKindsWithReceipts(t);
        // A bill without a receipt.
        t.addBill({.control = "00001002", .billNo = "   102", .scBillNo = "200102", .faces = {{"County", Money::dollars(50)}}});
        registerWindows(main);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override
    {
        test::endMenuWindowCase(main);
    }

    // Opens the window from its menu with the keyboard in its box.
    QWidget* openAt(const char* menuItem, const char* formName, const char* boxName, const char* choose = nullptr)
    {
        return test::openWithFocusIn(main, menuItem, formName, boxName, choose);
    }

    // What the buttons of the window would do, cut off and counted.
    static void countPresses(QWidget* form, int& presses)
    {
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
            if (qobject_cast<QRadioButton*>(b))
                continue;
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, form, [&presses] { ++presses; });
        }
    }

    static QMessageBox* boxShowing() { return qobject_cast<QMessageBox*>(test::boxInFront()); }
    static frmScanData* scannerShowing() { return qobject_cast<frmScanData*>(test::scanDataShowing()); }
    static std::string focusText() { return focusName().toStdString(); }

    test::TestDatabase t;
    frmTaxCollector main;
    test::Keyboard keys{&main};
    test::WindowManager windowManager{&main};
};

// A box that shows where none should is noted and closed, so that the case
// fails rather than the run.
class UnwantedBoxes {
public:
    UnwantedBoxes()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget* front = test::boxInFront();
            if (QMessageBox* box = qobject_cast<QMessageBox*>(front)) {
                texts << box->text();
                // A question that would only ask again on No (the cancel of
                // a print run) is answered Yes, so the case ends.
                if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                    yes->click();
                else
                    box->reject();
            } else if (auto* input = qobject_cast<QInputDialog*>(front)) {
                texts << input->labelText();
                input->reject();
            }
        });
        m_poll.start(20);
    }
    QStringList texts;

private:
    QTimer m_poll;
};

// How often the scanner window showed, however briefly.
class ScannerShows : public QObject {
public:
    ScannerShows() { qApp->installEventFilter(this); }
    ~ScannerShows() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<frmScanData*>(watched))
            ++count;
        return false;
    }
};

} // namespace

TEST_F(ScanAtFullSpeed, EveryWindowWhoseBoxTakesAStarOpensTheScannedBill)
{
    struct Case {
        const char* menuItem;
        const char* form;
        const char* box;           // where "*" is typed
        const char* code;
        const char* opened;        // the window the scan opens
        const char* shows;         // its box that shows what was found
        const char* expected;
        const char* choose = nullptr;   // an option or the first action chosen before "*"
    } cases[] = {
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo", "202024001001", "frmREReceivePayment", "txtControl", "00001001"},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "txtBillNo", "212024002001", "frmPCReceivePayment", "txtControl", "00002001"},
        {"mnuREPaymentsVoidReceipt", "frmREVoidReceipt", "txtRecnum", "40202407150001", "frmREVoidReceipt", "txtRecnum", "202407150001"},
        {"mnuPCPaymentsVoidReceipt", "frmPCVoidReceipt", "txtRecnum", "41202407150002", "frmPCVoidReceipt", "txtRecnum", "202407150002"},
        {"mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum", "202024001001", "frmREReprintReceipt", "txtRecnum", "202407150001"},
        {"mnuPCPaymentsReprintReceipt", "frmPCReprintReceipt", "txtRecnum", "41202407150002", "frmPCReprintReceipt", "txtRecnum", "202407150002"},
        {"mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", "txtBillNo", "202024001001", "frmREAdjustTaxBill", "txtControl", "00001001", "cboAction"},
        {"mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", "cboAction", "302024001001", "frmREAdjustTaxBill", "txtControl", "00001001"},
        {"mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill", "txtBillNo", "212024002001", "frmPCAdjustTaxBill", "txtControl", "00002001", "cboAction"},
        {"mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill", "cboAction", "312024002001", "frmPCAdjustTaxBill", "txtControl", "00002001"},
        {"mnuREPaymentsChangeAddress", "frmREAddressChange", "txtBillNo", "202024001001", "frmREAddressChange", "txtControl", "00001001"},
        {"mnuREPaymentsChangeAddress", "frmREAddressChange", "txtControl", "202024001001", "frmREAddressChange", "txtBillNo", "200001", "optControl"},
        {"mnuPCPaymentsChangeAddress", "frmPCAddressChange", "txtBillNo", "212024002001", "frmPCAddressChange", "txtControl", "00002001"},
        {"mnuPCPaymentsChangeAddress", "frmPCAddressChange", "txtControl", "212024002001", "frmPCAddressChange", "txtBillNo", "200001", "optControl"},
        {"mnuREReportsPrintTaxBills", "frmREPrintTaxBills", "txtBillNo", "202024001001", "frmREPrintTaxBills", "txtBillNo", "200001"},
        {"mnuPCReportsPrintTaxBills", "frmPCPrintTaxBills", "txtBillNo", "212024002001", "frmPCPrintTaxBills", "txtBillNo", "200001"},
        {"mnuLienCertification", "frmRECertification", "txtBillNo", "202024001001", "frmRECertification", "txtControl", "00001001"},
    };
    UnwantedBoxes boxes;
    for (const Case& c : cases) {
        // The key that ends the code, with a scanner's suffix after it.
        for (const char* ending : {"\r", "*\r", "*\t"}) {
            SCOPED_TRACE(std::string(c.form) + "." + c.box + " *" + c.code + " " + QString::fromLatin1(ending).toHtmlEscaped().toStdString());
            QWidget* form = openAt(c.menuItem, c.form, c.box, c.choose);
            ASSERT_TRUE(form);
            int presses = 0;
            countPresses(form, presses);

            keys.type(QLatin1String("*") + QLatin1String(c.code) + QLatin1String(ending));
            auto opened = [&]() -> QLineEdit* {
                QWidget* w = main.childForm(QLatin1String(c.opened));
                return w ? w->findChild<QLineEdit*>(QLatin1String(c.shows)) : nullptr;
            };
            auto shown = [&] {
                QLineEdit* e = opened();
                return keys.done() && e && e->text() == QLatin1String(c.expected) && !test::inFront();
            };
            EXPECT_TRUE(test::Steps().when("the scanned bill", shown).run(3000))
                << (opened() ? "shows [" + opened()->text().toStdString() + "]" : "no window");
            // Whatever the last keys would still do, they have done.
            QTest::qWait(150);
            EXPECT_TRUE(shown());
            EXPECT_EQ(presses, 0);
            EXPECT_EQ(keys.lost(), 0);
            EXPECT_EQ(boxes.texts, QStringList());
            if (!boxes.texts.isEmpty())
                return;
        }
    }
}

// A scan into a query window's empty bill, control or receipt number box:
// the "*" opens the scanner window, which takes the whole code and opens the
// scanned bill in Receive Payment; nothing of the code stays in the query
// box (a code pasted there neither), and the query searches for nothing (a
// search "at or after" a text beginning with "*" would show the first
// taxpayer of the file).
TEST_F(ScanAtFullSpeed, AStarInAQueryWindowsNumberBoxOpensTheScannedBill)
{
    // A second per capita bill, so that the first one of the file is another taxpayer.
    t.addPCBill({.control = "00002002", .billNo = "   102", .scBillNo = "200102", .name = "OTHER RESIDENT",
                 .faces = {{"CPerCapita", Money::dollars(5)}}});
    const char* re = "202024001002";
    const char* pc = "212024002002";
    struct Case {
        const char* menuItem;
        const char* form;
        const char* option;   // the search chosen
        const char* box;      // where "*" is typed
        const char* code;
    } cases[] = {
        {"mnuREQueryIndividual", "frmREQueryIndividual", "optBill", "txtBillNo", re},
        {"mnuREQueryIndividual", "frmREQueryIndividual", "optControl", "txtControl", re},
        {"mnuREQueryTC", "frmREQueryTC", "optBill", "txtBillNo", re},
        {"mnuREQueryTC", "frmREQueryTC", "optBill", "txtSCBillNo", re},
        {"mnuREQueryTC", "frmREQueryTC", "optControl", "txtControl", re},
        {"mnuREQueryReceipts", "frmREQueryReceipts", "optBill", "txtBillno", re},
        {"mnuREQueryReceipts", "frmREQueryReceipts", "optBill", "txtSCBillNo", re},
        {"mnuREQueryReceipts", "frmREQueryReceipts", "optControl", "txtControl", re},
        {"mnuREQueryReceipts", "frmREQueryReceipts", "optRecNum", "txtRecNum", re},
        {"mnuPCQueryIndividual", "frmPCQueryIndividual", "optBill", "txtBillNo", pc},
        {"mnuPCQueryIndividual", "frmPCQueryIndividual", "optControl", "txtControl", pc},
        {"mnuPCQueryTC", "frmPCQueryTC", "optBillNo", "txtBillNo", pc},
        {"mnuPCQueryTC", "frmPCQueryTC", "optBillNo", "txtSCBillNo", pc},
        {"mnuPCQueryTC", "frmPCQueryTC", "optControl", "txtControl", pc},
        {"mnuPCQueryReceipts", "frmPCQueryReceipts", "optBill", "txtBillno", pc},
        {"mnuPCQueryReceipts", "frmPCQueryReceipts", "optControl", "txtControl", pc},
        {"mnuPCQueryReceipts", "frmPCQueryReceipts", "optRecNum", "txtRecNum", pc},
    };
    UnwantedBoxes boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.box + " *" + c.code + "*");
        const bool realEstate = QLatin1String(c.code).startsWith(QLatin1String("20"));
        const QString payment = realEstate ? QStringLiteral("frmREReceivePayment") : QStringLiteral("frmPCReceivePayment");
        const QString control = realEstate ? QStringLiteral("00001002") : QStringLiteral("00002002");
        QWidget* query = openAt(c.menuItem, c.form, c.box, c.option);
        ASSERT_TRUE(query);
        ScannerShows shows;
        keys.type(QLatin1String("*") + QLatin1String(c.code) + QLatin1String("*\r"));
        auto paymentControl = [&]() -> QString {
            QWidget* w = main.childForm(payment);
            auto* e = w ? w->findChild<QLineEdit*>(QStringLiteral("txtControl")) : nullptr;
            return e ? e->text() : QString();
        };
        auto shown = [&] { return keys.done() && paymentControl() == control && !test::inFront(); };
        EXPECT_TRUE(test::Steps().when("the scanned bill", shown).run(3000)) << "Receive Payment shows [" << paymentControl().toStdString()
                                                                            << "]";
        // Whatever the last keys would still do, they have done.
        QTest::qWait(150);
        EXPECT_EQ(shows.count, 1);
        EXPECT_EQ(paymentControl(), control);
        ASSERT_TRUE(main.childForm(QLatin1String(c.form)));
        // Nothing of the code in the query's boxes, and no taxpayer shown or listed there.
        for (QLineEdit* e : query->findChildren<QLineEdit*>()) {
            if (e->objectName().startsWith(QLatin1String("txtP")) || e->objectName() == QLatin1String(c.box)) {
                EXPECT_EQ(e->text().trimmed().toStdString(), "") << e->objectName().toStdString();
            }
        }
        if (auto* grid = query->findChild<QAbstractItemView*>(QStringLiteral("dtgMasterList"))) {
            EXPECT_EQ(grid->model()->rowCount(), 0);
        }
        // A code pasted there is no criterion either.
        auto* box = query->findChild<QLineEdit*>(QLatin1String(c.box));
        box->insert(QLatin1String("*") + QLatin1String(c.code).left(5));
        EXPECT_EQ(box->text().trimmed().toStdString(), "");
        EXPECT_EQ(keys.lost(), 0);
        EXPECT_EQ(boxes.texts, QStringList());
        // Each row is judged on its own boxes: the next row goes on.
        boxes.texts.clear();
    }
}

// A code the scanner window refuses raises a box over it; the scanner's
// suffix after it presses nothing, in the box or the scan field, whether the
// code came right behind the "*" or once the scanner window showed; the
// collector's key answers the box, nothing is typed into the scan field
// meanwhile, and the next scan goes through.
TEST_F(ScanAtFullSpeed, ABoxTheScannerRaisesAnswersTheKeyboard)
{
    struct Case {
        const char* menuItem;
        const char* form;
        const char* box;
        const char* typed;         // after "*", at a scanner's pace
        bool acceptByAltA;         // then Alt+A, as the collector would
        const char* message;
        const char* goodCode;      // a scan the window then takes
        const char* shows;
        const char* expected;
        bool scannerFirst = false; // the code typed once the scanner window shows
    } cases[] = {
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo", "201499999999*\r", false, "Bill Number Not On File",
         "202024001001*\r", "txtControl", "00001001"},
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo", "201499999999*\t", false, "Bill Number Not On File",
         "202024001001*\r", "txtControl", "00001001"},
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo", "201499999999*\r", false, "Bill Number Not On File",
         "202024001001*\r", "txtControl", "00001001", true},
        {"mnuREPaymentsVoidReceipt", "frmREVoidReceipt", "txtRecnum", "202024001002*\r", false,
         "There Are No Receipts For This Bill Number", "40202407150001*\r", "txtRecnum", "202407150001", true},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "txtBillNo", "201499999999*\r", false, "Bill Number Not On File",
         "212024002001*\r", "txtControl", "00002001"},
        {"mnuREPaymentsVoidReceipt", "frmREVoidReceipt", "txtRecnum", "202024001002*\r", false,
         "There Are No Receipts For This Bill Number", "40202407150001*\r", "txtRecnum", "202407150001"},
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo", "20XX", true, "Invalid Scan - Please Retry",
         "202024001001*\r", "txtControl", "00001001"},
    };
    const std::pair<Qt::Key, Qt::KeyboardModifiers> answers[] = {
        {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}};
    for (const Case& c : cases) {
        for (const auto& [answer, modifiers] : answers) {
            SCOPED_TRACE(std::string(c.form) + " " + c.message + " " + QString::fromLatin1(c.typed).toHtmlEscaped().toStdString() +
                         (c.scannerFirst ? " into the scanner window" : "") + " answered by " +
                         QKeySequence(answer | modifiers).toString().toStdString());
            QWidget* form = openAt(c.menuItem, c.form, c.box);
            ASSERT_TRUE(form);
            auto typeCode = [&] {
                const QString typed = QLatin1String(c.typed);
                if (c.scannerFirst) {
                    // The suffix a moment behind, once the box has the keyboard.
                    keys.type(typed.chopped(1));
                    keys.type(typed.right(1), test::kScannerMs, 20);
                } else {
                    keys.type(typed);
                }
                if (c.acceptByAltA)
                    keys.press(Qt::Key_A, Qt::AltModifier, 300);
            };
            keys.type(QStringLiteral("*"));
            test::Steps steps;
            if (c.scannerFirst)
                steps.when("the scanner window", [&] { return keys.done() && scannerShowing(); }, typeCode);
            else
                typeCode();
            auto taken = [&] {
                QWidget* w = main.childForm(QLatin1String(c.form));
                auto* e = w ? w->findChild<QLineEdit*>(QLatin1String(c.shows)) : nullptr;
                return keys.done() && e && e->text() == QLatin1String(c.expected) && !test::inFront();
            };
            steps.when("the box", [&] { return keys.done() && boxShowing(); },
                       [&] {
                           EXPECT_EQ(boxShowing()->text(), QLatin1String(c.message));
                           // The collector reads it first.
                           keys.press(answer, modifiers, 300);
                       })
                .when("the scanner window again, with the keyboard",
                      // Once the box over it has gone, it takes keys again.
                      [&] { return keys.done() && scannerShowing() && scannerShowing()->isEnabled() && QApplication::activeWindow() == &main; },
                      [&] {
                          EXPECT_EQ(scannerShowing()->txtScanData->text(), QString());
                          EXPECT_TRUE(scannerShowing()->txtScanData->hasFocus()) << focusName().toStdString();
                          keys.type(QLatin1String("*") + QLatin1String(c.goodCode), test::kScannerMs, 150);
                      })
                .when("the scanned bill", taken);
            EXPECT_TRUE(steps.run(4000)) << steps.waitingFor() << "; focus " << focusName().toStdString();
        }
    }
}

// The collector's own typing after a scan, however soon it follows the
// scanner's last key, lands whole and in order in the box the scanned window
// puts the keyboard in, and nothing of it is selected by the window's own
// focus moves: after a pause, the next key adds to it.
TEST_F(ScanAtFullSpeed, TheCollectorsTypingAfterAScanArrivesWhole)
{
    // A per capita bill without payments: adjusting it raises no box.
    t.addPCBill({.control = "00002002", .billNo = "     2", .scBillNo = "200002", .faces = {{"CPerCapita", Money::dollars(5)}}});
    struct Window {
        const char* menuItem;
        const char* form;
        const char* box;    // where "*" is typed
        const char* code;
        const char* typedInto;
        const char* choose = nullptr;
    } windows[] = {
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo", "202024001001", "txtPayor"},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "txtBillNo", "212024002001", "txtPayor"},
        {"mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill", "txtBillNo", "212024002002", "txtReason", "cboAction"},
    };
    struct Typing {
        int after;        // ms after the scanner's last key
        int pause = 0;    // ms between "JOHN Q" and " TAXPAYER"
    } typings[] = {{0}, {50}, {100}, {150}, {600}, {50, 600}};
    for (const Window& w : windows) {
        for (const Typing& typing : typings) {
            SCOPED_TRACE(std::string(w.form) + ": typing from " + std::to_string(typing.after) + " ms after the scan" +
                         (typing.pause ? ", a pause of " + std::to_string(typing.pause) + " ms" : std::string()));
            QWidget* form = openAt(w.menuItem, w.form, w.box, w.choose);
            ASSERT_TRUE(form);
            keys.type(QLatin1String("*") + QLatin1String(w.code) + QLatin1String("*\r"));
            if (typing.pause) {
                keys.type(QStringLiteral("JOHN Q"), test::kPersonMs, typing.after);
                keys.type(QStringLiteral(" TAXPAYER"), test::kPersonMs, typing.pause);
            } else {
                keys.type(QStringLiteral("JOHN Q TAXPAYER"), test::kPersonMs, typing.after);
            }
            auto* into = form->findChild<QLineEdit*>(QLatin1String(w.typedInto));
            ASSERT_TRUE(into);
            const QString whole = QStringLiteral("JOHN Q TAXPAYER");
            test::Steps steps;
            steps.when("the typing", [&] { return keys.done(); })
                .when("the text", [&] { return into->text() == whole && !test::inFront(); });
            EXPECT_TRUE(steps.run(4000)) << steps.waitingFor() << "; focus " << focusText();
            // Whatever the window would still do with it, it has done.
            QTest::qWait(150);
            EXPECT_EQ(into->text().toStdString(), whole.toStdString());
            EXPECT_EQ(into->selectedText().toStdString(), "");
            EXPECT_EQ(focusText(), w.typedInto);
            EXPECT_EQ(keys.lost(), 0);
        }
    }
}

// A scan into the scanner window once it shows: the suffix keys come once
// the receipt is on the screen and the focus on PRINT, and press nothing
// there; the collector's Enter after them prints.
// Opens the reprint window and, from a "*" in its receipt box, the scanner
// window; then the code is typed at the pace given.
#define SCAN_INTO_REPRINT(typed, msPerKey)                                                                        \
    QWidget* form = openAt("mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum");                  \
    ASSERT_TRUE(form);                                                                                           \
    int presses = 0;                                                                                             \
    countPresses(form, presses);                                                                                 \
    auto* recnum = form->findChild<QLineEdit*>(QStringLiteral("txtRecnum"));                                     \
    keys.type(QStringLiteral("*"));                                                                              \
    test::Steps steps;                                                                                           \
    steps.when("the scanner window", [&] { return keys.done() && scannerShowing(); },                            \
               [&] { keys.type(typed, msPerKey, 200); })                                                         \
        .when("the receipt", [&] { return keys.done() && recnum->text() == QLatin1String("202407150001") && !scannerShowing(); })

TEST_F(ScanAtFullSpeed, TheSuffixAfterACodePressesNothingInTheWindowItOpens)
{
    for (bool pastTheWindow : {false, true}) {
        keys.setPastTheWindow(pastTheWindow);
        for (const char* suffix : {"*\r", "*\t", "\r"}) {
            SCOPED_TRACE(QString::fromLatin1(suffix).toHtmlEscaped().toStdString() + (pastTheWindow ? " past the window" : ""));
            SCAN_INTO_REPRINT(QStringLiteral("40202407150001") + QLatin1String(suffix), test::kScannerMs);
            ASSERT_TRUE(steps.run(4000)) << steps.waitingFor();
            QTest::qWait(150);
            EXPECT_EQ(presses, 0);
            EXPECT_EQ(focusText(), "cmdPrint");
            // The collector's Enter after it prints.
            keys.press(Qt::Key_Return, Qt::NoModifier, 300);
            ASSERT_TRUE(shelltest::waitFor([&] { return keys.done() && !shell::pressesDue(); }, 3000));
            EXPECT_EQ(presses, 1);
        }
    }
}

// A scan at a person's pace into the reprint window leaves the focus on
// PRINT, whenever the window system gives the main window the keyboard back.
TEST_F(ScanAtFullSpeed, AReceiptScannedByHandIntoReprintLeavesTheFocusOnPrint)
{
    for (int activationMs : {10, 400}) {
        SCOPED_TRACE("the main window active again " + std::to_string(activationMs) + " ms after the scanner window closes");
        windowManager.setDelay(activationMs);
        SCAN_INTO_REPRINT(QStringLiteral("40202407150001\r"), test::kPersonMs)
            .when("the main window active", [&] { return QApplication::activeWindow() == &main; });
        ASSERT_TRUE(steps.run(5000)) << steps.waitingFor();
        QTest::qWait(50);
        EXPECT_EQ(focusText(), "cmdPrint");
        EXPECT_EQ(presses, 0);
    }
}

// A key handed straight to the focused widget meets the application's filters
// only there, so the scanner's must come before the key rule, also after the
// scanner window has named its buttons (installing the rule again): else the
// suffix presses PRINT, once the main window has the keyboard again.
TEST_F(ScanAtFullSpeed, TheSuffixIsTakenBeforeTheKeyRuleSeesIt)
{
    keys.setPastTheWindow(true);
    windowManager.setDelay(0);
    for (const char* suffix : {"\r", "\t"}) {
        SCOPED_TRACE(QString::fromLatin1(suffix).toHtmlEscaped().toStdString());
        QWidget* form = openAt("mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum");
        ASSERT_TRUE(form);
        int presses = 0;
        countPresses(form, presses);
        keys.type(QStringLiteral("*"));
        test::Steps steps;
        steps.when("the scanner window", [&] { return keys.done() && scannerShowing(); },
                   [&] {
                       keys.type(QStringLiteral("40202407150001*"), test::kScannerMs, 200);
                       // As from a scanner set to pause before its suffix.
                       keys.type(QLatin1String(suffix), test::kScannerMs, 40);
                   })
            .when("the keys", [&] { return keys.done(); });
        ASSERT_TRUE(steps.run(4000)) << steps.waitingFor();
        QTest::qWait(150);
        EXPECT_EQ(presses, 0);
        EXPECT_EQ(focusText(), "cmdPrint");
    }
}

// Every key after the "*" goes to the scanner window in order, a shortcut as
// well: Alt+A presses its Accept (the code typed so far is refused), Alt+X
// and Ctrl+F4 close it; the window under it is left as it was.
TEST_F(ScanAtFullSpeed, AShortcutTypedBehindTheStarActsInTheScannerWindow)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* message; // the box it raises, if any
    } cases[] = {
        {Qt::Key_A, Qt::AltModifier, "Invalid Scan - Please Retry"},
        {Qt::Key_X, Qt::AltModifier, nullptr},
        {Qt::Key_F4, Qt::ControlModifier, nullptr},
    };
    for (int msPerKey : {test::kScannerMs, 40}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString() + " at " + std::to_string(msPerKey) + " ms a key");
            QWidget* form = openAt("mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo");
            ASSERT_TRUE(form);
            int presses = 0;
            countPresses(form, presses);
            auto* billNo = form->findChild<QLineEdit*>(QStringLiteral("txtBillNo"));
            ScannerShows scannerShows;
            keys.type(QStringLiteral("*2014"), msPerKey);
            keys.press(c.key, c.modifiers, msPerKey);
            QString shown;
            test::Steps steps;
            if (c.message)
                steps.when("the box", [&] { return keys.done() && boxShowing(); },
                           [&] {
                               shown = boxShowing()->text();
                               keys.press(Qt::Key_Return, Qt::NoModifier, 300);
                           })
                    .when("the scanner window again, empty",
                          [&] { return keys.done() && scannerShowing() && scannerShowing()->txtScanData->text().isEmpty(); },
                          [&] { keys.press(Qt::Key_X, Qt::AltModifier, 100); })
                    .when("the scanner window closed", [&] { return keys.done() && !test::inFront(); });
            else
                steps.when("the scanner window", [&] { return scannerShows.count > 0; })
                    .when("the scanner window closed", [&] { return keys.done() && !test::inFront(); });
            EXPECT_TRUE(steps.run(4000)) << steps.waitingFor() << "; focus " << focusText();
            QTest::qWait(100);
            EXPECT_EQ(shown.toStdString(), c.message ? c.message : "");
            EXPECT_EQ(main.childForm(QStringLiteral("frmREReceivePayment")), form);
            EXPECT_EQ(billNo->text().toStdString(), "");
            EXPECT_EQ(presses, 0);
        }
    }
}

// A box the scanned window raises as it loads the bill stays until the
// collector answers it, however the scanner ends its code and whether the
// code came right behind the "*" or into the scanner window once it showed;
// the same every time.
// How many line feeds reached a control: a scanner's suffix reaches none.
class LineFeedsDelivered : public QObject {
public:
    LineFeedsDelivered() { qApp->installEventFilter(this); }
    ~LineFeedsDelivered() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() && static_cast<QKeyEvent*>(event)->text() == QLatin1String("\n"))
            ++count;
        return false;
    }
};

TEST_F(ScanAtFullSpeed, ABoxTheScannedWindowRaisesWaitsForTheCollector)
{
    t.addBill({.control = "00001003", .billNo = "   103", .scBillNo = "200103", .faces = {{"County", Money::dollars(70)}}});
    t.addAdjustment({.billNo = "   103", .faces = {{"County", Money::dollars(60)}}});
    for (bool scannerFirst : {false, true}) {
        // A scanner may end its codes with a line feed instead of Enter.
        for (const char* ending : {"*\r", "*\t", "\r", "*\n", "*\r"}) {
            SCOPED_TRACE(QString::fromLatin1(ending).toHtmlEscaped().toStdString() + (scannerFirst ? " into the scanner window" : ""));
            QWidget* form = openAt("mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", "txtBillNo", "cboAction");
            ASSERT_TRUE(form);
            const QString code = QStringLiteral("202024001003") + QLatin1String(ending);
            keys.type(QStringLiteral("*"));
            test::Steps steps;
            if (scannerFirst)
                steps.when("the scanner window", [&] { return keys.done() && scannerShowing(); },
                           [&] { keys.type(code, test::kScannerMs, 100); });
            else
                keys.type(code);
            QPointer<QMessageBox> first;
            QStringList answered;
            LineFeedsDelivered lineFeeds;
            steps.when("the first box", [&] { return keys.done() && boxShowing(); },
                       [&] { first = boxShowing(); })
                .when("a while", [&] { return !first || keys.done(); },
                      [&] { QTimer::singleShot(400, [&] { answered << (first && first == boxShowing() ? first->text() : "gone"); }); })
                .when("the look", [&] { return !answered.isEmpty(); },
                      [&] { keys.press(Qt::Key_Return, Qt::NoModifier, 0); })
                .when("the bill", [&] {
                    if (boxShowing() && keys.done())
                        keys.press(Qt::Key_Return, Qt::NoModifier, 100);
                    auto* control = form->findChild<QLineEdit*>(QStringLiteral("txtControl"));
                    return keys.done() && !test::inFront() && control->text() == QLatin1String("00001003");
                });
            EXPECT_TRUE(steps.run(6000)) << steps.waitingFor() << "; focus " << focusText();
            EXPECT_EQ(answered, QStringList{QStringLiteral("Original Bill Before Adjustment")});
            EXPECT_EQ(lineFeeds.count, 0);
        }
    }
}

// A scan taken in Lien Certification goes back to it: the bill shows there,
// the focus is where typing its number would have put it, and the
// collector's next keys land there; no other window opens.
TEST_F(ScanAtFullSpeed, AScanTakenInLienCertificationGoesBackToIt)
{
    for (const char* code : {"202024001001*\r", "40202407150001*\r"}) {
        SCOPED_TRACE(QString::fromLatin1(code).toHtmlEscaped().toStdString());
        QWidget* form = openAt("mnuLienCertification", "frmRECertification", "txtBillNo");
        ASSERT_TRUE(form);
        auto* control = form->findChild<QLineEdit*>(QStringLiteral("txtControl"));
        auto* checkNo = form->findChild<QLineEdit*>(QStringLiteral("txtCheckNo"));
        keys.type(QLatin1String("*") + QLatin1String(code));
        keys.type(QStringLiteral("CHK 4471"), test::kPersonMs, 100);
        test::Steps steps;
        steps.when("the typing", [&] { return keys.done(); })
            .when("the bill", [&] { return checkNo->text() == QLatin1String("CHK 4471") && !test::inFront(); });
        EXPECT_TRUE(steps.run(4000)) << steps.waitingFor() << "; focus " << focusText();
        QTest::qWait(100);
        EXPECT_EQ(control->text().toStdString(), "00001001");
        EXPECT_EQ(checkNo->text().toStdString(), "CHK 4471");
        EXPECT_EQ(focusText(), "txtCheckNo");
        EXPECT_EQ(main.childForm(QStringLiteral("frmREReceivePayment")), nullptr);
    }
}

// The closing "*" ends a code whatever its length or characters: a code of
// the wrong length, or holding a letter, is refused whole with nothing of it
// left in Scan Data; the scan after it opens its own bill, and nothing of
// either code is typed into the window's boxes or joins the other.
TEST_F(ScanAtFullSpeed, ACodeOfTheWrongLengthIsRefusedWholeAndTheNextScanTakesItsOwnBill)
{
    struct Case {
        const char* typed;   // after the "*" typed into the empty bill box
        int refusals;
        // The good code came right behind: nothing more is scanned.
        bool goodBehind = false;
    } cases[] = {
        {"2*\r", 1},
        {"202400*\r", 1},
        {"20240000100*\r", 1},     // eleven characters, a misread label
        {"2024000010010*\r", 1},   // thirteen: the twelfth does not end it
        {"202400001001000*\r", 1}, // fifteen
        {"2024A0001001*\r", 1},    // a letter inside
        // Back to back: the first refused, the second taken whole once the
        // refusal is answered; two good ones, the second taken.
        {"20240000100**202400001001*\r", 1, true},
        // Each good code closed by its line feed, a scanner set to end with LF.
        {"202400001002*\n*202400001001*\n", 0, true},
        {"202400001002**202400001001*\r", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromLatin1(c.typed).toHtmlEscaped().toStdString());
        QPointer<QWidget> form = openAt("mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo");
        ASSERT_TRUE(form);
        // Each press is counted and still does its work: the payment is
        // finished through the same buttons.
        int presses = 0;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
            if (!qobject_cast<QRadioButton*>(b))
                QObject::connect(b, &QAbstractButton::clicked, form, [&presses] { ++presses; });
        auto* control = form->findChild<QLineEdit*>(QStringLiteral("txtControl"));
        QStringList refused;
        keys.type(QLatin1String("*") + QLatin1String(c.typed));
        test::Steps steps;
        for (int i = 0; i < c.refusals; ++i)
            steps.when("the refusal", [&] { return boxShowing() != nullptr; },
                       [&] {
                           refused << boxShowing()->text();
                           keys.press(Qt::Key_Return, Qt::NoModifier, 300);
                       });
        // Scan Data waits after a refusal: the good scan goes into it.
        steps.when("the scanner's keys", [&] { return keys.done() && !test::boxInFront(); },
                   [&] {
                       if (!c.goodBehind && scannerShowing())
                           keys.type(QStringLiteral("*202400001001*\r"), test::kScannerMs, 200);
                   })
            .when("the good scan's bill", [&] {
                return keys.done() && !test::inFront() && control->text() == QLatin1String("00001001");
            });
        ASSERT_TRUE(steps.run(6000)) << steps.waitingFor() << "; control " << control->text().toStdString();
        QTest::qWait(150);
        ASSERT_TRUE(form) << "a key of the scan closed the window";
        EXPECT_EQ(refused.join(u'|').toStdString(), QStringList(c.refusals, QStringLiteral("Invalid Scan - Please Retry")).join(u'|').toStdString());
        EXPECT_EQ(control->text().toStdString(), "00001001");
        for (const char* box : {"txtPayor", "txtChecknum", "txtPAddr1"})
            EXPECT_EQ(form->findChild<QLineEdit*>(QLatin1String(box))->text().toStdString(), "") << box;
        EXPECT_EQ(presses, 0);
        EXPECT_EQ(db::selectOne("SELECT COUNT(*) AS n FROM TCReceipt")->integer("n"), 1);   // the fixture's own
        if (&c != &cases[std::size(cases) - 1])
            continue;
        // The payment, made once (it pays the bill) and by keys as the
        // collector makes it: the payor, Tab on to Check #, "CASH", Alt+A,
        // Alt+Y to the question and Enter to what it says. It lands on the
        // bill scanned last, and no receipt carries a scan code.
        auto* w = qobject_cast<taxforms::paymentui::PaymentWindow*>(form.data());
        ASSERT_TRUE(w);
        w->chkPrintReceipt->setChecked(false);
        QStringList answered;
        test::Steps pay;
        pay.when("the bill", [&] { return focusText() == "txtPayor"; },
                 [&] { keys.type(QStringLiteral("JOHN Q TAXPAYER"), test::kPersonMs, 100); });
        for (int i = 0; i < 12; ++i)
            pay.when("Check #", [&] { return keys.done(); },
                     [&] {
                         if (QApplication::focusWidget() != w->txtChecknum)
                             keys.press(Qt::Key_Tab, Qt::NoModifier, test::kPersonMs);
                     });
        pay.when("Check # typed into", [&] { return keys.done() && QApplication::focusWidget() == w->txtChecknum; },
                 [&] {
                     keys.type(QStringLiteral("CASH"), test::kPersonMs);
                     keys.press(Qt::Key_A, Qt::AltModifier, 200);
                 })
            .when("the question", [&] { return keys.done() && boxShowing(); },
                  [&] {
                      answered << boxShowing()->text();
                      keys.press(Qt::Key_Y, Qt::AltModifier, 300);
                  })
            // The question takes a moment to go once its button is pressed.
            .when("what it said", [&] { return keys.done() && boxShowing() && boxShowing()->text() != answered.last(); },
                  [&] {
                      answered << boxShowing()->text();
                      keys.press(Qt::Key_Return, Qt::NoModifier, 300);
                  })
            .when("the payment over", [&] { return keys.done() && !test::inFront(); });
        EXPECT_TRUE(pay.run(8000)) << pay.waitingFor() << "; focus " << focusText() << "; said "
                                   << answered.join(u'|').toStdString();
        EXPECT_EQ(answered.join(u'|').toStdString(), "Are you sure you want to receive this payment?|Payment Received");
        EXPECT_EQ(keys.lost(), 0);
        std::string stored;
        for (const db::Row& r : db::select("SELECT Control, Payor, Checknum FROM TCReceipt WHERE Recnum <> ?", {QStringLiteral("202407150001")}))
            stored += (r.text("Control") + " " + r.text("Payor").trimmed() + " " + r.text("Checknum").trimmed()).toStdString() + ";";
        EXPECT_EQ(stored, "00001001 JOHN Q TAXPAYER CASH;");
    }
}

// Scan > Scan Data (F12) takes a scan as a "*" in the bill box does: the
// focus lands where the "*" would leave it, in every window the scanner hands
// a bill or receipt to.
TEST_F(ScanAtFullSpeed, AScanThroughF12LeavesTheFocusWhereAStarDoes)
{
    struct Window {
        const char* menuItem;
        const char* form;
        const char* box;   // where "*" is typed
        const char* code;
        const char* choose = nullptr;
    } windows[] = {
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo", "202400001001"},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "txtBillNo", "212400002001"},
        {"mnuREPaymentsVoidReceipt", "frmREVoidReceipt", "txtRecnum", "40202407150001"},
        {"mnuPCPaymentsVoidReceipt", "frmPCVoidReceipt", "txtRecnum", "41202407150002"},
        {"mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum", "40202407150001"},
        {"mnuPCPaymentsReprintReceipt", "frmPCReprintReceipt", "txtRecnum", "41202407150002"},
        {"mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", "txtBillNo", "202400001001", "cboAction"},
        {"mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill", "txtBillNo", "212400002001", "cboAction"},
        {"mnuREPaymentsChangeAddress", "frmREAddressChange", "txtBillNo", "202400001001"},
        {"mnuPCPaymentsChangeAddress", "frmPCAddressChange", "txtBillNo", "212400002001"},
        {"mnuLienCertification", "frmRECertification", "txtBillNo", "202400001001"},
    };
    UnwantedBoxes boxes;
    for (const Window& w : windows) {
        SCOPED_TRACE(w.form);
        std::string focusAfter[2];
        for (const bool throughF12 : {false, true}) {
            ASSERT_TRUE(openAt(w.menuItem, w.form, w.box, w.choose));
            const QString scan = QLatin1String("*") + QLatin1String(w.code) + QLatin1String("*\r");
            test::Steps steps;
            if (throughF12) {
                keys.press(Qt::Key_F12, Qt::NoModifier, 0);
                steps.when("the scanner window", [&] { return keys.done() && scannerShowing(); },
                           [&] { keys.type(scan, test::kScannerMs, 100); });
            } else {
                keys.type(scan);
            }
            steps.when("the scanned bill", [&] { return keys.done() && !test::inFront(); });
            EXPECT_TRUE(steps.run(4000)) << steps.waitingFor() << (throughF12 ? " through F12" : " through *");
            QTest::qWait(200);
            focusAfter[throughF12] = focusText();
        }
        EXPECT_EQ(focusAfter[1], focusAfter[0]);
        EXPECT_NE(focusAfter[1], "");
        EXPECT_EQ(boxes.texts, QStringList()) << "the scan's own keys raised a box";
        boxes.texts.clear();
    }
}

// After a scan through F12, from a work window or the main window alone,
// every key the collector types from the moment the bill shows lands in the
// payor box, however soon or late the typing starts.
TEST_F(ScanAtFullSpeed, TheCollectorsTypingAfterAScanThroughF12ArrivesWhole)
{
    const QString whole = QStringLiteral("JOHN Q TAXPAYER");
    for (const bool fromThePaymentWindow : {true, false}) {
        for (const int afterMs : {150, 600, 1200, 2500}) {
            SCOPED_TRACE(std::string(fromThePaymentWindow ? "from Receive Payment" : "from the main window") + ", typing " +
                         std::to_string(afterMs) + " ms after the scan");
            if (fromThePaymentWindow) {
                ASSERT_TRUE(openAt("mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo"));
            } else {
                main.closeOtherWindows();
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            keys.press(Qt::Key_F12, Qt::NoModifier, 0);
            test::Steps steps;
            steps.when("the scanner window", [&] { return keys.done() && scannerShowing(); },
                       [&] {
                           keys.type(QStringLiteral("*202400001001*\r"), test::kScannerMs, 100);
                           keys.type(whole, test::kPersonMs, afterMs);
                       })
                .when("the typing", [&] { return keys.done() && !test::inFront(); });
            EXPECT_TRUE(steps.run(8000)) << steps.waitingFor();
            QTest::qWait(150);
            QWidget* form = main.childForm(QStringLiteral("frmREReceivePayment"));
            ASSERT_TRUE(form);
            EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("txtPayor"))->text().toStdString(), whole.toStdString());
            EXPECT_EQ(focusText(), "txtPayor");
            EXPECT_EQ(keys.lost(), 0);
        }
    }
}

// A "*" typed into Adjust's action list while the bill box is empty begins a
// scan from that key, as one typed into the box does: the program is held at
// once (its menus, and all under Scan Data, take nothing), and Scan Data
// opens, which Esc closes with Adjust still there to work in.
TEST_F(ScanAtFullSpeed, AStarInAdjustsActionListHoldsTheProgramFromThatKey)
{
    for (const auto& [menuItem, form] : {std::pair{"mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill"},
                                         std::pair{"mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill"}}) {
        SCOPED_TRACE(form);
        const QPointer<QWidget> adjust = openAt(menuItem, form, "cboAction");
        ASSERT_TRUE(adjust);
        bool heldAtTheStar = false, scanned = false;
        keys.type(QStringLiteral("*"));
        test::Steps steps;
        steps.when("the star typed", [&] { return keys.done(); },
                   [&] { heldAtTheStar = !main.menuBar()->isEnabled(); })
            .when("Scan Data", [&] { return scannerShowing() != nullptr; },
                  [&] {
                      scanned = true;
                      keys.press(Qt::Key_Escape, Qt::NoModifier, 100);
                  })
            .when("Scan Data closed", [&] { return keys.done() && !scannerShowing() && !test::inFront(); });
        EXPECT_TRUE(steps.run(3000)) << steps.waitingFor();
        EXPECT_TRUE(heldAtTheStar) << "the program took input right behind the star";
        EXPECT_TRUE(scanned);
        EXPECT_TRUE(adjust);
        EXPECT_TRUE(main.menuBar()->isEnabled());
    }
}

// Scan Data closed by Ctrl+F4 under a box it raised: the box still holds the
// rest of the program. A click on the window under it moves nothing there and
// a menu letter opens no menu; Return then answers the box, and nothing of
// the window under it was pressed.
TEST_F(ScanAtFullSpeed, ABoxLeftWhenScanDataClosesUnderItTakesItsOwnKeys)
{
    struct Case {
        const char* menuItem;
        const char* form;
        const char* box;    // where the work starts, and the click lands
        const char* typed;  // into Scan Data, opened by F12
        const char* message;
    } cases[] = {
        {"mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum", "*202024001002*", "There Are No Receipts For This Bill Number"},
        {"mnuREQueryIndividual", "frmREQueryIndividual", "txtName", "t*86", "Invalid Scan - Please Retry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        QWidget* form = openAt(c.menuItem, c.form, c.box);
        ASSERT_TRUE(form);
        auto* box = form->findChild<QWidget*>(QLatin1String(c.box));
        int presses = 0;
        countPresses(form, presses);
        bool menuOpened = false;
        QString shown, focusUnderTheBox;
        bool looked = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (boxShowing() && QApplication::activePopupWidget())
                menuOpened = true;
        });
        watch.start(5);
        keys.press(Qt::Key_F12, Qt::NoModifier, 0);
        test::Steps steps;
        steps.when("Scan Data", [&] { return keys.done() && scannerShowing(); }, [&] { keys.type(QLatin1String(c.typed), test::kScannerMs, 100); })
            .when("the box", [&] { return keys.done() && boxShowing(); },
                  [&] {
                      shown = boxShowing()->text();
                      keys.press(Qt::Key_F4, Qt::ControlModifier, 100);
                  })
            .when("Scan Data closed under the box", [&] { return keys.done() && !scannerShowing(); },
                  [&] {
                      QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, box->mapTo(&main, box->rect().center()));
                      keys.press(Qt::Key_U, Qt::AltModifier, 100);
                  })
            .when("a while", [&] { return keys.done(); },
                  [&] {
                      QTimer::singleShot(250, [&] {
                          if (form->isAncestorOf(QApplication::focusWidget()))
                              focusUnderTheBox = focusName();
                          looked = true;
                          keys.press(Qt::Key_Return, Qt::NoModifier, 0);
                      });
                  })
            .when("the box answered", [&] { return keys.done() && looked && !test::inFront(); });
        EXPECT_TRUE(steps.run(5000)) << steps.waitingFor() << "; focus " << focusText();
        QTest::qWait(100);
        EXPECT_EQ(shown.toStdString(), c.message);
        EXPECT_FALSE(menuOpened) << "a menu opened over the box";
        EXPECT_EQ(focusUnderTheBox.toStdString(), "") << "the window under the box took the focus";
        EXPECT_EQ(presses, 0);
        EXPECT_EQ(main.childForm(QLatin1String(c.form)), form);
        EXPECT_FALSE(main.childForm(QStringLiteral("frmREReceivePayment")));
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
}
