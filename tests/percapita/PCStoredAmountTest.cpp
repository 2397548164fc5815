// A flat per capita tax stored by hand beyond what the program holds: every
// window of the program opens on it, and each per capita window, given a
// bill or receipt, does the work that reads the amount: the payment and
// reprint windows refuse in words naming the amount and store or print
// nothing, the others show the bill, the query windows hand what they found
// to the window that works with it, and the program goes on.
#include "app/Windows.h"
#include "core/Clock.h"
#include "shell/frmTaxCollector.h"
#include "support/EveryWindow.h"
#include "support/ReceiptFixture.h"
#include "support/RegisteredWindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace {

class PCStoredAmount : public test::EveryWindowTest {
protected:
    void install() override
    {
        // A day of the county billing: a payment's date the window takes, and
        // the bill found by its county number.
        Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
        t.addInstallation();
        db::exec("UPDATE Millfile SET TPC = 1e23 WHERE District = ?", {test::kDistrict});
        t.addPCBill({.faces = {{"TPerCapita", Money::dollars(10)}}});
        test::addReceipt({.recnum = "202407150002", .control = "00002001", .name = "TEST RESIDENT",
                          .amounts = {{"TPerCapita", Money::dollars(10)}}},
                         TaxKind::PerCapita);
    }
    void TearDown() override
    {
        test::EveryWindowTest::TearDown();
        Clock::setFixed({});
    }
};

int count(const char* sql) { return db::scalar(QLatin1String(sql)).toInt(); }

} // namespace

TEST_F(PCStoredAmount, EveryWindowOpensOnAFlatAmountBeyondTheRange)
{
    frmTaxCollector main;
    registerWindows(main);
    const auto unregister = qScopeGuard([] { test::unregisterWindows(); });
    main.show();
    QTest::qWait(10);
    QStringList opened;
    test::visitEveryWindow(main, t, [&](QWidget* w) { opened << w->objectName(); });
    for (const char* name : {"frmPCReceivePayment", "frmPCReprintReceipt", "frmPCVoidReceipt", "frmPCAdjustTaxBill",
                             "frmPCQueryIndividual", "frmPCAddressChange", "frmPCQueryTC", "frmPCQueryReceipts"})
        EXPECT_TRUE(opened.contains(QLatin1String(name))) << name;

    const QString refusal = QStringLiteral("The Twp/Boro/City Per Capita Rate stored in the tax database (1e+23) is not an amount "
                                           "the program can work with");
    struct Case {
        const char* menuItem;
        const char* form;
        const char* option;   // chosen first, when named
        const char* box;      // what is typed there looks the bill or receipt up
        const char* typed;
        const char* lookUp;   // the slot that looks it up, when typing alone does not
        const char* work;     // the slot of the work done on it, when named
        const char* shows;    // the box that shows what was found
        const char* expected;
        const char* refusedEnd = nullptr;   // the refusal's last words, when the work refuses
    } cases[] = {
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", nullptr, "txtBillNo", "     1", nullptr, "cmdAccept_Click",
         "txtControl", "00002001", "Payment NOT received."},
        {"mnuPCPaymentsReprintReceipt", "frmPCReprintReceipt", nullptr, "txtRecnum", "202407150002", "txtRecnum_LostFocus",
         "cmdPrint_Click", "txtRecnum", "202407150002", "Receipt NOT printed."},
        {"mnuPCPaymentsVoidReceipt", "frmPCVoidReceipt", nullptr, "txtRecnum", "202407150002", "txtRecnum_LostFocus", nullptr,
         "txtControl", "00002001"},
        {"mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill", nullptr, "txtBillNo", "     1", nullptr, nullptr, "txtControl",
         "00002001"},
        {"mnuPCQueryIndividual", "frmPCQueryIndividual", "optBill", "txtBillNo", "     1", nullptr, "cmdSearch_Click", "txtPControl",
         "00002001"},
        {"mnuPCPaymentsChangeAddress", "frmPCAddressChange", nullptr, "txtBillNo", "     1", nullptr, nullptr, "txtControl",
         "00002001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        boxes.clear();
        main.chooseMenuItem(QLatin1String(c.menuItem));
        QWidget* w = main.childForm(QLatin1String(c.form));
        ASSERT_TRUE(w);
        if (auto* action = w->findChild<QComboBox*>(QStringLiteral("cboAction")))
            action->setCurrentIndex(0);
        if (c.option)
            w->findChild<QRadioButton*>(QLatin1String(c.option))->click();
        w->findChild<QLineEdit*>(QLatin1String(c.box))->setText(QLatin1String(c.typed));
        if (c.lookUp)
            QMetaObject::invokeMethod(w, c.lookUp);
        if (auto* payor = w->findChild<QLineEdit*>(QStringLiteral("txtPayor")); payor && payor->isEnabled()) {
            payor->setText(QStringLiteral("PAT PAYOR"));
            w->findChild<QLineEdit*>(QStringLiteral("txtChecknum"))->setText(QStringLiteral("CASH"));
        }
        // The work that refuses has the bill or receipt on the screen.
        if (c.refusedEnd) {
            EXPECT_EQ(w->findChild<QLineEdit*>(QLatin1String(c.shows))->text(), QLatin1String(c.expected))
                << boxes.texts().join(" | ").toStdString();
        }
        if (c.work)
            QMetaObject::invokeMethod(w, c.work);
        QCoreApplication::processEvents();
        if (c.refusedEnd) {
            EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join(" | ").toStdString();
            const QString told = boxes.texts().value(0);
            EXPECT_TRUE(told.startsWith(refusal)) << told.toStdString();
            EXPECT_TRUE(told.endsWith(QLatin1String(c.refusedEnd))) << told.toStdString();
        } else {
            EXPECT_EQ(boxes.texts(), QStringList()) << boxes.texts().join(" | ").toStdString();
        }
        // Nothing stored, and the window goes on with what it showed.
        EXPECT_EQ(count("SELECT count(*) FROM PCReceipt"), 1);
        ASSERT_EQ(main.childForm(QLatin1String(c.form)), w);
        EXPECT_EQ(w->findChild<QLineEdit*>(QLatin1String(c.shows))->text(), QLatin1String(c.expected));
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The query windows find the bill or receipt and hand it to the window
    // that works with its amounts, which shows it and asks nothing.
    struct HandOff {
        const char* menuItem;
        const char* form;
        const char* option;
        const char* box;
        const char* typed;
        const char* handOff;    // the slot that hands the row found on
        const char* handedTo;   // the window it opens
        const char* shows;      // its box that shows the row
        const char* expected;
    } handOffs[] = {
        {"mnuPCQueryTC", "frmPCQueryTC", "optBillNo", "txtBillNo", "1", "cmdPayment_Click", "frmPCReceivePayment", "txtControl",
         "00002001"},
        {"mnuPCQueryReceipts", "frmPCQueryReceipts", "optRecNum", "txtRecNum", "202407150002", "cmdReprintReceipt_Click",
         "frmPCReprintReceipt", "txtRecnum", "202407150002"},
    };
    for (const HandOff& c : handOffs) {
        SCOPED_TRACE(c.form);
        boxes.clear();
        main.chooseMenuItem(QLatin1String(c.menuItem));
        QWidget* w = main.childForm(QLatin1String(c.form));
        ASSERT_TRUE(w);
        w->findChild<QRadioButton*>(QLatin1String(c.option))->click();
        w->findChild<QLineEdit*>(QLatin1String(c.box))->setText(QLatin1String(c.typed));
        QMetaObject::invokeMethod(w, "cmdSearch_Click");
        QCoreApplication::processEvents();
        QMetaObject::invokeMethod(w, c.handOff);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.texts(), QStringList()) << boxes.texts().join(" | ").toStdString();
        QWidget* handedTo = main.childForm(QLatin1String(c.handedTo));
        ASSERT_TRUE(handedTo) << "nothing was found to hand on";
        EXPECT_EQ(handedTo->findChild<QLineEdit*>(QLatin1String(c.shows))->text(), QLatin1String(c.expected));
        EXPECT_EQ(count("SELECT count(*) FROM PCReceipt"), 1);
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(main.isVisible());
}
