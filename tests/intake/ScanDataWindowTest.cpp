// The scanner window in the main window: its layout, the key rule that
// processes a code, the action preselected for the window it was opened
// from, and the hand-over to each real-estate window, whose look-up runs once.
#include "core/Clock.h"
#include "core/SharedState.h"
#include "intake/ScanHandOver.h"
#include "intake/frmScanData.h"
#include "shell/KeyOrder.h"
#include "realestate/frmREAddressChange.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREReceivePayment.h"
#include "realestate/frmREReprintReceipt.h"
#include "realestate/frmREVoidReceipt.h"
#include "shell/FormGeometry.h"
#include "support/Keyboard.h"
#include "shell/ScanOpener.h"
#include "shell/frmTaxCollector.h"
#include "support/ReceiptFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "taxbill/BillLookup.h"
#include "taxforms/ReceiptWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using intake::ScanAction;

namespace {

const char* const kItems[] = {"mnuREPaymentsReceivePayments", "mnuREPaymentsAdjustTaxBill", "mnuREPaymentsChangeAddress",
                              "mnuREPaymentsVoidReceipt",
                              "mnuREPaymentsReprintReceipt", "mnuScanData"};

class ScanDataWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
        resetSharedState();
        shared().gTaxYear = test::kTaxYear;
        t.addInstallation();
        db::insert("tbl_States", {{"State", "PA"}});
        t.addBill({.control = "00123456", .billNo = "    12", .scBillNo = "200012",
                   .faces = {{"County", Money::dollars(100)}, {"Twp", Money::dollars(25)}, {"School", Money::dollars(200)}},
                   .columns = {{"TaxClaimFlag", "Y"}}});
        frmTaxCollector::setMenuWindow("mnuREPaymentsReceivePayments", "frmREReceivePayment",
                                       [] { return frmREReceivePayment::create(); });
        frmTaxCollector::setMenuWindow("mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill",
                                       [] { return frmREAdjustTaxBill::create(); });
        frmTaxCollector::setMenuWindow("mnuREPaymentsChangeAddress", "frmREAddressChange",
                                       [] { return frmREAddressChange::create(); });
        frmTaxCollector::setMenuWindow("mnuREPaymentsVoidReceipt", "frmREVoidReceipt", [] { return new frmREVoidReceipt; });
        frmTaxCollector::setMenuWindow("mnuREPaymentsReprintReceipt", "frmREReprintReceipt",
                                       [] { return new frmREReprintReceipt; });
        frmTaxCollector::setMenuAction("mnuScanData", [] { shell::runScan(intake::runScanner); });
        main.show();
        QApplication::setActiveWindow(&main);
    }
    void TearDown() override
    {
        db::setStatementWatcher(nullptr);
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* item : kItems)
            frmTaxCollector::clearMenuAction(QLatin1String(item));
        resetSharedState();
        Clock::setFixed({});
    }

    // Scans a code the way the collector does: typed into the open window, then Accept.
    std::optional<intake::ScanResult> scan(frmScanData& w, const QString& code, ScanAction action)
    {
        w.show();
        const std::pair<ScanAction, QRadioButton*> options[] = {
            {ScanAction::Payment, w.optPayment}, {ScanAction::Adjust, w.optAdjust}, {ScanAction::Address, w.optAddress},
            {ScanAction::VoidReceipt, w.optVoidReceipt},
            {ScanAction::ReprintReceipt, w.optReprintReceipt}};
        for (const auto& [a, o] : options)
            if (a == action)
                o->setChecked(true);
        w.txtScanData->setText(code);
        w.cmdAccept->click();
        return w.found();
    }
    // Counts the statements that contain a text while the action runs.
    int statementsWhile(const QString& part, const std::function<void()>& action)
    {
        int n = 0;
        db::setStatementWatcher([&](const QString& sql, const db::Params&) { n += sql.contains(part) ? 1 : 0; });
        action();
        db::setStatementWatcher(nullptr);
        return n;
    }

    test::TestDatabase t;
    frmTaxCollector main;
};

} // namespace

TEST_F(ScanDataWindow, TheWindowAsDesigned)
{
    frmScanData w(&main);
    EXPECT_EQ(w.windowTitle(), "Scan Data");
    EXPECT_EQ(w.size(), shell::clientSizeForOuter(4800, 6200));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(255, 192, 255));
    EXPECT_EQ(w.fraAction->title(), "Select An Action");
    EXPECT_EQ(w.Label1->text(), "SCAN DATA NOW");
    QStringList captions;
    for (QRadioButton* o : {w.optPayment, w.optAdjust, w.optAddress, w.optVoidReceipt, w.optReprintReceipt, w.optTaxBill})
        captions << o->text();
    EXPECT_EQ(captions, QStringList({"Receive Payment", "Adjust Tax Bill", "Change Address", "Void A Receipt",
                                     "Reprint Receipt", "Print Tax Bill"}));
    EXPECT_TRUE(w.optPayment->isChecked());
    // Actions without their window cannot be chosen.
    EXPECT_FALSE(w.optTaxBill->isEnabled());
    frmTaxCollector::clearMenuAction("mnuREPaymentsChangeAddress");
    frmTaxCollector::clearMenuAction("mnuPCPaymentsChangeAddress");
    EXPECT_FALSE(frmScanData(&main).optAddress->isEnabled());
    EXPECT_TRUE(w.optReprintReceipt->isEnabled());
    for (QPushButton* b : {w.cmdClear, w.cmdAccept, w.cmdExit})
        EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
    // The six actions are one stop, on the chosen one.
    QList<QWidget*> tabs;
    QWidget* x = w.txtScanData;
    do {
        if (x->focusPolicy() & Qt::TabFocus)
            tabs << x;
        x = x->nextInFocusChain();
    } while (x != w.txtScanData);
    EXPECT_EQ(tabs, QList<QWidget*>({w.txtScanData, w.cmdClear, w.cmdAccept, w.cmdExit, w.optPayment}));
}

TEST_F(ScanDataWindow, ChoosingAnActionByKeyboardReturnsToTheScanField)
{
    frmScanData w(&main);
    w.show();
    QApplication::setActiveWindow(&w);
    w.optPayment->setFocus();
    QTest::keyClick(w.optPayment, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(w.optAdjust->isChecked());
    EXPECT_EQ(w.focusWidget(), w.txtScanData);
}

TEST_F(ScanDataWindow, TheKeyAfterACompleteCodeProcessesIt)
{
    test::addReceipt({.recnum = "202407150001", .control = "00123456", .billNo = "    12", .scBillNo = "200012"});
    struct Case {
        const char* typed;
        bool closes;
        const char* left;      // the box's text when the window stays
        const char* message;   // the box it raised, if any
    } cases[] = {
        {"202024123456 \r", true, "", nullptr},         // the trailing blank is no part of the code
        {"*40202407150001*", true, "", nullptr},        // both stars lost, the closing one processes
        {"202024123456\b", true, "", nullptr},
        {"20202412345", false, "20202412345", nullptr},  // typed by hand, eleven characters wait for more, or Accept
        // The closing "*" or Enter ends a code whatever its length: taken or
        // refused whole, nothing of it left to join the next scan.
        {"*2*", false, "", "Invalid Scan - Please Retry"},
        {"*202024*", false, "", "Invalid Scan - Please Retry"},
        {"*20202412345*", false, "", "Invalid Scan - Please Retry"},
        {"*2020241234567*", false, "", "Invalid Scan - Please Retry"},   // the twelfth digit does not end it
        {"*202024123456789*", false, "", "Invalid Scan - Please Retry"},
        {"*2020241X3456*", false, "", "Invalid Scan - Please Retry"},
        {"20202412345\r", false, "", "Invalid Scan - Please Retry"},
        {"99XXXX123456\r", false, "", "Invalid Scan - Please Retry"},   // no code of ours
        {"*20202412345**202024123456*", true, "", "Invalid Scan - Please Retry"},   // back to back: the second whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedMessages boxes;
        if (c.message)
            boxes.then(ui::Answer::Ok);
        frmScanData w(&main);
        w.show();
        for (QChar ch : QString::fromLatin1(c.typed)) {
            if (ch == '\r')
                QTest::keyClick(w.txtScanData, Qt::Key_Return);
            else if (ch == '\b')
                QTest::keyClick(w.txtScanData, Qt::Key_Backspace);
            else
                QTest::keyClick(w.txtScanData, ch.toLatin1());
            if (w.result() == QDialog::Accepted)
                break;
        }
        // Keys at a scanner's pace are a code only once it is whole: it goes
        // into the window from the event loop, and a "*" no code followed
        // goes in as typed a moment later.
        if (c.closes)
            (void)QTest::qWaitFor([&] { return w.result() == QDialog::Accepted; }, 1000);
        else
            QTest::qWait(int(shell::kCodeGapMs) + 50);
        EXPECT_EQ(w.result() == QDialog::Accepted, c.closes);
        if (c.closes) {
            ASSERT_TRUE(w.found());
            EXPECT_EQ(w.found()->billNo, "    12");
        } else {
            EXPECT_EQ(w.txtScanData->text(), c.left);
        }
        EXPECT_EQ(boxes.texts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList());
        // The next case is typed after a pause no scanner makes: keys right
        // behind a code's closing "*" would be that scan's own.
        if (c.closes)
            QTest::qWait(int(shell::kCodeGapMs) + 50);
    }
}

TEST_F(ScanDataWindow, AFailedScanEmptiesTheBoxAndKeepsTheAction)
{
    ScriptedMessages boxes;
    frmScanData w(&main);
    w.show();
    w.optVoidReceipt->setChecked(true);
    struct Case {
        const char* code;
        QString message;
    } cases[] = {
        {"2020241234567", "Invalid Scan - Please Retry"},
        {"2", "Invalid Scan - Please Retry"},
        {"202024999999", "Bill Number Not On File"},
        {"202024123456", "There Are No Receipts For This Bill Number"},
        {"40202407159999", "Bill Number Not On File"},
    };
    for (const Case& c : cases) {
        boxes.then(ui::Answer::Ok);
        w.txtScanData->setText(QLatin1String(c.code));
        w.cmdAccept->click();
        ASSERT_EQ(boxes.boxes().size(), std::size_t(&c - cases + 1)) << c.code;
        EXPECT_EQ(boxes.last()->text, c.message) << c.code;
        EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
        EXPECT_EQ(boxes.last()->title, "Scan Data");
        EXPECT_TRUE(w.txtScanData->text().isEmpty()) << c.code;
        EXPECT_TRUE(w.optVoidReceipt->isChecked());
        EXPECT_NE(w.result(), QDialog::Accepted);
    }
    // A key typed after a complete code that fails lands in the emptied box.
    boxes.then(ui::Answer::Ok);
    QTest::keyClicks(w.txtScanData, "2020249999997");
    EXPECT_EQ(w.txtScanData->text(), "7");
    // Nothing happens for a code that is none of ours, also after the codes before it.
    w.txtScanData->setText("99XXXX123456");
    w.cmdAccept->click();
    EXPECT_EQ(w.txtScanData->text(), "99XXXX123456");
    EXPECT_TRUE(boxes.planUsed());
}

TEST_F(ScanDataWindow, TheWindowItIsOpenedFromPreselectsTheAction)
{
    struct Case {
        const char* caller;
        QRadioButton* frmScanData::*option;
    } cases[] = {
        {"frmREReceivePayment", &frmScanData::optPayment},     {"frmPCAdjustTaxBill", &frmScanData::optAdjust},
        {"frmREVoidReceipt", &frmScanData::optVoidReceipt},    {"frmPCReprintReceipt", &frmScanData::optReprintReceipt},
        {"frmRECertification", &frmScanData::optPayment},      {"frmrevoidreceipt", &frmScanData::optPayment},
        {"frmREPrintTaxBills", &frmScanData::optPayment},      // its action is not there yet
    };
    // No window is active: the window recorded at an earlier opening counts.
    for (const Case& c : cases) {
        shared().gScanCallerForm = QLatin1String(c.caller);
        frmScanData w(&main);
        w.show();
        EXPECT_TRUE((w.*c.option)->isChecked()) << c.caller;
        EXPECT_EQ(shared().gScanCallerForm, QLatin1String(c.caller));
        EXPECT_EQ(w.focusWidget(), w.txtScanData) << c.caller;
    }
    // An open work window is the caller, and is kept for the next opening.
    main.chooseMenuItem("mnuREPaymentsReprintReceipt");
    {
        frmScanData w(&main);
        w.show();
        EXPECT_EQ(shared().gScanCallerForm, "frmREReprintReceipt");
        EXPECT_TRUE(w.optReprintReceipt->isChecked());
    }
}

TEST_F(ScanDataWindow, ThePaymentWindowTakesTheBillAndWarnsOnce)
{
    ScriptedMessages boxes;
    frmScanData w(&main);
    const auto found = scan(w, "202024123456", ScanAction::Payment);
    ASSERT_TRUE(found);
    w.close();
    boxes.then(ui::Answer::Ok);   // the tax claim warning, once
    intake::handOver(*found, ScanAction::Payment);
    auto* pay = qobject_cast<frmREReceivePayment*>(main.childForm("frmREReceivePayment"));
    ASSERT_TRUE(pay);
    EXPECT_EQ(main.activeForm(), pay);
    EXPECT_EQ(pay->txtBillNo->text(), "    12");
    EXPECT_TRUE(pay->billOnScreen());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->text, taxbill::kTaxClaimText);

    // A bill left on the screen unpaid gives way to the next one scanned.
    t.addBill({.control = "00123457", .billNo = "    13", .scBillNo = "200013", .name = "NEXT OWNER",
               .faces = {{"County", Money::dollars(50)}}});
    const intake::ScanResult next = intake::lookUpScan("202024123457", ScanAction::Payment);
    ASSERT_EQ(next.outcome, intake::ScanResult::Outcome::HandOver);
    intake::handOver(next, ScanAction::Payment);
    EXPECT_EQ(pay->txtBillNo->text(), "    13");
    EXPECT_EQ(pay->txtName->text(), "NEXT OWNER");
    EXPECT_EQ(pay->masterRow().text("Control"), "00123457");
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(ScanDataWindow, TheAdjustmentWindowTakesTheBillOnItsFirstActionAndLooksItUpOnce)
{
    ScriptedMessages boxes;
    frmScanData w(&main);
    const auto found = scan(w, "202024123456", ScanAction::Adjust);
    ASSERT_TRUE(found);
    w.close();
    const int lookups = statementsWhile("FROM TCMaster WHERE BillNo", [&] { intake::handOver(*found, ScanAction::Adjust); });
    auto* adjust = qobject_cast<frmREAdjustTaxBill*>(main.childForm("frmREAdjustTaxBill"));
    ASSERT_TRUE(adjust);
    EXPECT_EQ(adjust->cboAction->currentIndex(), 0);
    EXPECT_EQ(adjust->txtBillNo->text(), "    12");
    EXPECT_EQ(adjust->txtControl->text(), "00123456");
    EXPECT_EQ(lookups, 1);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ScanDataWindow, TheAddressWindowTakesTheBillByItsNumber)
{
    ScriptedMessages boxes;
    main.chooseMenuItem("mnuREPaymentsChangeAddress");
    auto* address = qobject_cast<frmREAddressChange*>(main.childForm("frmREAddressChange"));
    ASSERT_TRUE(address);
    address->optControl_Click();   // the collector had chosen the control number look-up
    frmScanData w(&main);
    const auto found = scan(w, "302024123456", ScanAction::Address);
    ASSERT_TRUE(found);
    w.close();
    intake::handOver(*found, ScanAction::Address);
    EXPECT_TRUE(address->optBillNo->isChecked());
    EXPECT_EQ(address->txtBillNo->text(), "    12");
    EXPECT_TRUE(address->billOnScreen());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ScanDataWindow, TheVoidWindowTakesTheBillsLastReceiptAndReportsItOnce)
{
    test::addReceipt({.recnum = "202407150001", .control = "00123456", .billNo = "    12", .scBillNo = "200012",
                      .vDate = QDate(2024, 7, 20)});
    db::insert("TCVoidReceipt", {{"Recnum", "202407150001"}, {"Control", "00123456"}, {"BillNo", "    12"},
                                 {"VDate", db::dateParam(QDate(2024, 7, 20))}});
    ScriptedMessages boxes;
    frmScanData w(&main);
    const auto found = scan(w, "202024123456", ScanAction::VoidReceipt);
    ASSERT_TRUE(found);
    w.close();
    boxes.then(ui::Answer::Ok);
    intake::handOver(*found, ScanAction::VoidReceipt);
    ASSERT_TRUE(main.childForm("frmREVoidReceipt"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->text, "Receipt Has Already Been Voided on 07/20/2024");
}

TEST_F(ScanDataWindow, TheReprintWindowTakesAScannedReceiptAsTheActiveWindowAndLooksItUpOnce)
{
    test::addReceipt({.recnum = "202407150001", .control = "00123456", .billNo = "    12", .scBillNo = "200012"});
    ScriptedMessages boxes;
    main.chooseMenuItem("mnuREPaymentsReceivePayments");   // another window was active
    frmScanData w(&main);
    const auto found = scan(w, "40202407150001", ScanAction::ReprintReceipt);
    ASSERT_TRUE(found);
    w.close();
    const int lookups = statementsWhile("FROM TCReceipt WHERE Recnum", [&] { intake::handOver(*found, ScanAction::ReprintReceipt); });
    auto* reprint = qobject_cast<frmREReprintReceipt*>(main.childForm("frmREReprintReceipt"));
    ASSERT_TRUE(reprint);
    EXPECT_EQ(main.activeForm(), reprint);
    EXPECT_EQ(reprint->txtRecnum->text(), "202407150001");
    EXPECT_EQ(reprint->txtControl->text(), "00123456");
    EXPECT_TRUE(reprint->cmdPrint->isEnabled());
    EXPECT_EQ(lookups, 1);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ScanDataWindow, AStarInTheEmptyBillNumberBoxScansAndTheWindowTakesTheBill)
{
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);   // the tax claim warning
    main.chooseMenuItem("mnuREPaymentsReceivePayments");
    auto* pay = qobject_cast<frmREReceivePayment*>(main.childForm("frmREReceivePayment"));
    ASSERT_TRUE(pay);
    bool scanned = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The scanner is showing, modal, with the payment's action preselected.
        auto* scanner = qobject_cast<frmScanData*>(test::inFront());
        if (!scanner || scanned)
            return;
        scanned = true;
        EXPECT_TRUE(scanner->optPayment->isChecked());
        QTest::keyClicks(scanner->txtScanData, "202024123456");
        QTest::keyClick(scanner->txtScanData, Qt::Key_Return);
    });
    poll.start(10);
    QTest::keyClick(pay->txtBillNo, '*');
    EXPECT_TRUE(pay->txtBillNo->text().isEmpty());   // the star never stays
    for (int i = 0; i < 100 && !pay->billOnScreen(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(scanned);
    EXPECT_EQ(pay->txtBillNo->text(), "    12");
    EXPECT_TRUE(pay->billOnScreen());
    EXPECT_EQ(boxes.boxes().size(), 1u);
}
