// An access key whose button shows a message or input box: the key is driven
// as the collector types it (Alt held, the letter, Alt let go) through the
// platform's key path and the shortcut map, each box is closed with Enter,
// and what is typed next must land, exactly as typed, in the box that then
// has the focus. The real Qt boxes are shown, since the fault lives in how
// their event loop meets the access key.
#include "support/Keyboard.h"
#include "core/Clock.h"
#include "core/SharedState.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREReceivePayment.h"
#include "realestate/frmREReprintReceipt.h"
#include "realestate/frmREVoidReceipt.h"
#include "shell/ShellTestSupport.h"
#include "shell/frmTaxCollector.h"
#include "support/ReceiptFixture.h"
#include "support/TestDatabase.h"

#include <QPointer>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using shelltest::waitFor;

// Closes every message or input box that opens with the Enter key, and
// keeps what each said.
class EnterCloser {
public:
    EnterCloser()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { closeOpenBox(); });
        m_timer.start();
    }
    QStringList said;

private:
    void closeOpenBox()
    {
        // A box stands in a window of its own, or inside the main window.
        QWidget* box = test::boxInFront();
        QWindow* window = box ? box->window()->windowHandle() : nullptr;
        if (!box || !box->isVisible() || !window || QGuiApplication::focusWindow() != window)
            return;
        // Its Enter is on its way: the press runs a moment after the key.
        if (box == m_answered)
            return;
        m_answered = box;
        if (auto* mb = qobject_cast<QMessageBox*>(box))
            said << mb->text();
        else if (auto* input = qobject_cast<QInputDialog*>(box))
            said << input->labelText();
        else
            said << box->windowTitle();
        QTest::keyClick(window, Qt::Key_Return);
    }
    QTimer m_timer;
    QPointer<QWidget> m_answered;
};

class AccessKeyLeak : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
        resetSharedState();
        shared().gTaxYear = test::kTaxYear;
        t.addInstallation();
        db::insert("tbl_States", {{"State", "PA"}});
        t.addBill({.faces = {{"County", Money::dollars(100)}, {"Twp", Money::dollars(50)}},
                   .columns = {{"Payment1", "16.67"}, {"Payment2", "16.67"}, {"Payment3", "16.66"}}});

        main = std::make_unique<frmTaxCollector>();
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    void TearDown() override
    {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetSharedState();
        Clock::setFixed({});
    }

    template <class W>
    W* openChild(const char* name, std::function<QWidget*()> factory)
    {
        auto* w = qobject_cast<W*>(main->openChild(QLatin1String(name), factory));
        waitFor([] { return false; }, 50);
        return w;
    }

    // A receipt window with the usual receipt's number typed into its receipt box.
    template <class W>
    W* openWithReceipt(const char* name)
    {
        test::addReceipt({.rDate = QDate(2024, 4, 15), .amounts = {{"County", Money::dollars(100)}}, .flags = {{"CPayFlag", "F"}}});
        auto* w = openChild<W>(name, [] { return new W; });
        if (w) {
            w->txtRecnum->setFocus();
            type("202407150001");
        }
        return w;
    }

    // Alt+letter as the keyboard sends it; returns when every box it opened
    // has been closed with Enter.
    void accessKey(Qt::Key letter, int boxes)
    {
        const qsizetype before = closer.said.size();
        QTest::keyClick(main->windowHandle(), letter, Qt::AltModifier);
        EXPECT_TRUE(waitFor([&] { return closer.said.size() >= before + boxes && !test::boxInFront(); }))
            << closer.said.join(" / ").toStdString();
        // The window manager gives the main window back its activation.
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        waitFor([] { return false; }, 50);
    }
    void type(const QString& text)
    {
        for (QChar c : text)
            QTest::keyClick(main->windowHandle(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    static QString focusText()
    {
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return box ? box->text() : QStringLiteral("<no text box has the focus>");
    }

    shelltest::TempSettings settings;
    test::TestDatabase t;
    std::unique_ptr<frmTaxCollector> main;
    EnterCloser closer;
};

} // namespace

TEST_F(AccessKeyLeak, PaymentWindowAcceptKeepsItsLetterOutOfTheCheckNumberAndTheNextBill)
{
    auto* w = openChild<frmREReceivePayment>("frmREReceivePayment", [] { return frmREReceivePayment::create(); });
    ASSERT_TRUE(w);
    w->txtBillNo->setFocus();
    type("     1");
    ASSERT_TRUE(w->billOnScreen());
    w->txtPayor->setText("JOHN SMITH");
    w->txtChecknum->clear();

    accessKey(Qt::Key_A, 1);   // "Check Number/Cash Must Be Specified"
    EXPECT_EQ(closer.said.value(0), "Check Number/Cash Must Be Specified");
    EXPECT_EQ(QApplication::focusWidget(), w->txtChecknum);
    type("1234");
    EXPECT_EQ(w->txtChecknum->text(), "1234");

    accessKey(Qt::Key_A, 2);   // "Are you sure ...?" (Enter is Yes), "Payment Received"
    EXPECT_EQ(closer.said.last(), "Payment Received");
    const auto receipt = db::selectOne("SELECT Payor, Checknum FROM TCReceipt");
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->text("Checknum"), "1234");
    EXPECT_EQ(receipt->text("Payor"), "JOHN SMITH");
    EXPECT_EQ(QApplication::focusWidget(), w->txtBillNo);
    type("20");
    EXPECT_EQ(w->txtBillNo->text(), "20");
}

TEST_F(AccessKeyLeak, VoidWindowStoresTheReasonAsTyped)
{
    auto* w = openWithReceipt<frmREVoidReceipt>("frmREVoidReceipt");
    ASSERT_TRUE(w);
    ASSERT_EQ(QApplication::focusWidget(), w->txtReason);

    accessKey(Qt::Key_A, 1);   // "Reason must be specified"
    EXPECT_EQ(closer.said.value(0), "Reason must be specified");
    type("DUP");
    EXPECT_EQ(w->txtReason->text(), "DUP");

    accessKey(Qt::Key_A, 1);   // "Receipt Voided"
    EXPECT_EQ(closer.said.last(), "Receipt Voided");
    EXPECT_EQ(db::scalar("SELECT Reason FROM TCVoidReceipt").toString(), "DUP");
    type("2024");
    EXPECT_EQ(focusText(), "2024");
}

TEST_F(AccessKeyLeak, ReprintWindowsPrintAsksForCopiesAndLeavesTheReceiptBoxClean)
{
    auto* w = openWithReceipt<frmREReprintReceipt>("frmREReprintReceipt");
    ASSERT_TRUE(w);
    w->txtRecnum_LostFocus();
    ASSERT_TRUE(w->cmdPrint->isEnabled());

    // The number of copies (Enter keeps 1), no receipt printer, not printed.
    accessKey(Qt::Key_P, 3);
    EXPECT_EQ(closer.said, (QStringList{"Enter the number of receipts to print:",
                                        "There is currently no receipt printer assigned.", "Receipt NOT printed."}));
    EXPECT_EQ(QApplication::focusWidget(), w->txtRecnum);
    type("2024");
    EXPECT_EQ(w->txtRecnum->text(), "2024");
}

TEST_F(AccessKeyLeak, AdjustmentWindowKeepsTheReasonAndTheActionListAsTheyWere)
{
    auto* w = openChild<frmREAdjustTaxBill>("frmREAdjustTaxBill", [] { return frmREAdjustTaxBill::create(); });
    ASSERT_TRUE(w);
    w->cboAction->setCurrentIndex(0);
    w->txtBillNo->setText(test::billNo(1));
    ASSERT_TRUE(w->txtReason->isEnabled());

    accessKey(Qt::Key_A, 1);   // "Reason must be specified"
    EXPECT_EQ(closer.said.value(0), "Reason must be specified");
    EXPECT_EQ(QApplication::focusWidget(), w->txtReason);
    type("FIX");
    EXPECT_EQ(w->txtReason->text(), "FIX");

    accessKey(Qt::Key_A, 1);   // "Adjustment Recorded"
    EXPECT_EQ(closer.said.last(), "Adjustment Recorded");
    EXPECT_EQ(db::scalar("SELECT Reason FROM TCAdjust").toString(), "FIX");
    EXPECT_EQ(w->cboAction->currentIndex(), -1);
}
