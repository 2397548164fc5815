// A "*" typed into a window's empty number box, and a scanner's code right
// behind it as fast as the keys can come (every key queued before the event
// loop turns): in every window whose box takes "*", the scanner window gets
// every key in order and opens the bill or receipt, and the key that ends the
// code, or a closing "*" with the Enter after it, press nothing and bring no
// message in the window the scan opens.
#include "app/Windows.h"
#include "core/Clock.h"
#include "core/SharedState.h"
#include "shell/frmTaxCollector.h"
#include "support/ReceiptFixture.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "shell/ShellTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ScanAtFullSpeed : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixed(QDateTime(QDate(2024, 7, 20), QTime(10, 0)));
        resetSharedState();
        shared().gTaxYear = test::kTaxYear;
        // Both kinds levied: a county per capita tax beside the millages.
        t.addCountyMillfile({.spc = Money::dollars(5)});
        t.addDistrictMillfile();
        t.addDistrict();
        t.addCounty();
        t.addReceiptCounters();
        db::insert("tbl_States", {{"State", "PA"}});
        t.addBill({.faces = {{"County", Money::dollars(100)}}});
        t.addPCBill({.faces = {{"CPerCapita", Money::dollars(5)}}});
        test::addReceipt({.recnum = "202407150001", .amounts = {{"County", Money::dollars(100)}}});
        test::addReceipt({.recnum = "202407150002", .control = "00002001", .name = "TEST RESIDENT",
                          .amounts = {{"CPerCapita", Money::dollars(5)}}},
                         TaxKind::PerCapita);
        registerWindows(main);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override
    {
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::unregisterWindows();
        resetSharedState();
        Clock::setFixed({});
    }

    // Every key of the text, pressed and released a millisecond apart,
    // queued for the box before any of them is handled.
    static void queueKeys(QWidget* box, const QString& typed)
    {
        quint64& now = shelltest::keyClock();
        now += 1000;
        for (QChar c : typed) {
            const bool enter = c == u'\r';
            const int key = enter ? Qt::Key_Return : c == u'*' ? Qt::Key_Asterisk : c.toUpper().unicode();
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                auto* e = new QKeyEvent(type, key, Qt::NoModifier, QString(c));
                e->setTimestamp(++now);
                QCoreApplication::postEvent(box, e);
            }
        }
    }

    test::TestDatabase t;
    ScriptedMessages boxes;   // any message fails the test
    frmTaxCollector main;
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
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo", "20XXXX001001", "frmREReceivePayment", "txtControl", "00001001"},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "txtBillNo", "21XXXX002001", "frmPCReceivePayment", "txtControl", "00002001"},
        {"mnuREPaymentsVoidReceipt", "frmREVoidReceipt", "txtRecnum", "40202407150001", "frmREVoidReceipt", "txtRecnum", "202407150001"},
        {"mnuPCPaymentsVoidReceipt", "frmPCVoidReceipt", "txtRecnum", "41202407150002", "frmPCVoidReceipt", "txtRecnum", "202407150002"},
        {"mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum", "20XXXX001001", "frmREReprintReceipt", "txtRecnum", "202407150001"},
        {"mnuPCPaymentsReprintReceipt", "frmPCReprintReceipt", "txtRecnum", "41202407150002", "frmPCReprintReceipt", "txtRecnum", "202407150002"},
        {"mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", "txtBillNo", "20XXXX001001", "frmREAdjustTaxBill", "txtControl", "00001001", "cboAction"},
        {"mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", "cboAction", "30XXXX001001", "frmREAdjustTaxBill", "txtControl", "00001001"},
        {"mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill", "txtBillNo", "21XXXX002001", "frmPCAdjustTaxBill", "txtControl", "00002001", "cboAction"},
        {"mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill", "cboAction", "31XXXX002001", "frmPCAdjustTaxBill", "txtControl", "00002001"},
        {"mnuREPaymentsChangeAddress", "frmREAddressChange", "txtBillNo", "20XXXX001001", "frmREAddressChange", "txtControl", "00001001"},
        {"mnuREPaymentsChangeAddress", "frmREAddressChange", "txtControl", "20XXXX001001", "frmREAddressChange", "txtBillNo", "200001", "optControl"},
        {"mnuPCPaymentsChangeAddress", "frmPCAddressChange", "txtBillNo", "21XXXX002001", "frmPCAddressChange", "txtControl", "00002001"},
        {"mnuPCPaymentsChangeAddress", "frmPCAddressChange", "txtControl", "21XXXX002001", "frmPCAddressChange", "txtBillNo", "200001", "optControl"},
        {"mnuREReportsPrintTaxBills", "frmREPrintTaxBills", "txtBillNo", "20XXXX001001", "frmREPrintTaxBills", "txtBillNo", "200001"},
        {"mnuPCReportsPrintTaxBills", "frmPCPrintTaxBills", "txtBillNo", "21XXXX002001", "frmPCPrintTaxBills", "txtBillNo", "200001"},
        {"mnuLienCertification", "frmRECertification", "txtBillNo", "20XXXX001001", "frmREReceivePayment", "txtControl", "00001001"},
    };
    for (const Case& c : cases) {
        for (const char* ending : {"\r", "*\r"}) {
            SCOPED_TRACE(std::string(c.form) + "." + c.box + " *" + c.code + (ending[0] == '*' ? " *Enter" : " Enter"));
            main.closeOtherWindows();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            main.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
            main.chooseMenuItem(QLatin1String(c.menuItem));
            QWidget* form = main.childForm(QLatin1String(c.form));
            ASSERT_TRUE(form);
            if (auto* option = c.choose ? form->findChild<QRadioButton*>(QLatin1String(c.choose)) : nullptr)
                option->click();
            else if (auto* action = c.choose ? form->findChild<QComboBox*>(QLatin1String(c.choose)) : nullptr)
                action->setCurrentIndex(0);
            auto* box = form->findChild<QWidget*>(QLatin1String(c.box));
            ASSERT_TRUE(box);
            box->setFocus();
            QApplication::processEvents();
            ASSERT_TRUE(box->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");

            // What the keys press in the window, its own work cut off.
            int presses = 0;
            for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
                if (qobject_cast<QRadioButton*>(b))
                    continue;
                QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
                QObject::connect(b, &QAbstractButton::clicked, form, [&presses] { ++presses; });
            }

            // A scanner window left waiting for keys that never came fails the
            // case rather than the whole run.
            QTimer giveUp;
            giveUp.setSingleShot(true);
            QObject::connect(&giveUp, &QTimer::timeout, [] {
                if (auto* waiting = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    waiting->reject();
            });
            giveUp.start(4000);
            queueKeys(box, QLatin1String("*") + QLatin1String(c.code) + QLatin1String(ending));
            auto shown = [&] {
                QWidget* opened = main.childForm(QLatin1String(c.opened));
                auto* e = opened ? opened->findChild<QLineEdit*>(QLatin1String(c.shows)) : nullptr;
                return e && e->text() == QLatin1String(c.expected) && !QApplication::activeModalWidget();
            };
            EXPECT_TRUE(shelltest::waitFor(shown, 3000)) << [&] {
                QWidget* opened = main.childForm(QLatin1String(c.opened));
                auto* e = opened ? opened->findChild<QLineEdit*>(QLatin1String(c.shows)) : nullptr;
                auto* b = opened ? opened->findChild<QLineEdit*>(QLatin1String(c.box)) : nullptr;
                return std::string(e ? "shows [" + e->text().toStdString() + "]" : "no window") + (b ? " box [" + b->text().toStdString() + "]" : "");
            }();
            // Whatever the last keys would still do, they have done.
            QTest::qWait(300);
            EXPECT_TRUE(shown());
            EXPECT_EQ(presses, 0);
            EXPECT_TRUE(boxes.boxes().empty()) << (boxes.boxes().empty() ? "" : boxes.last()->text.toStdString());
            if (!boxes.boxes().empty())
                return;
        }
    }
}
