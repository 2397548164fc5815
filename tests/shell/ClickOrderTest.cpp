// Clicks in the one order of keys, handed over as the window system hands
// them: to the main window's window, before the toolkit moves the focus by
// them. With nothing held a click acts at once; behind a key still held (a
// "*" being judged, which may begin a scanner's code) it acts after that key
// has gone where it was typed.
#include "app/Windows.h"
#include "shell/frmTaxCollector.h"
#include "support/Keyboard.h"
#include "support/MenuWindows.h"
#include "support/ReceiptFixture.h"
#include "support/RegisteredWindows.h"
#include "support/TestDatabase.h"
#include "taxforms/PaymentWindow.h"

#include "shell/ShellTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ClickOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::addBothKindsWithReceipts(t);
        t.addBill({.control = "00001002", .billNo = "   102", .scBillNo = "200102", .faces = {{"County", Money::dollars(50)}}});
        registerWindows(main);
        main.resize(1280, 1000);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override { test::endMenuWindowCase(main); }

    // A click on the middle of the widget, through the main window's window.
    void click(const QWidget* w)
    {
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(&main, w->rect().center()));
    }

    // A turn of the wheel (one notch down) over the middle of the widget, as
    // the window system hands it to the main window's window.
    void turnWheel(const QWidget* w)
    {
        const QPointF at = w->mapTo(&main, QPointF(w->rect().center()));
        QWheelEvent turn(at, main.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&turn);
        QApplication::instance()->notify(main.windowHandle(), &turn);
    }

    taxforms::paymentui::PaymentWindow* openBill()
    {
        auto* w = qobject_cast<taxforms::paymentui::PaymentWindow*>(
            test::openWithFocusIn(main, "mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo"));
        if (w)
            w->handOverBill(false, "   102");
        return w;
    }

    test::TestDatabase t;
    frmTaxCollector main;
};

TEST_F(ClickOrder, AStarTypedRightBeforeAClickStaysInTheBoxItWasTypedInto)
{
    auto* w = openBill();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->txtControl->text(), QLatin1String("00001002"));

    // Nothing held: the click moves the focus as it comes.
    click(w->txtPAddr1);
    EXPECT_EQ(QApplication::focusWidget(), w->txtPAddr1) << test::focusName().toStdString();

    // "J*" at 80 ms a key, and Payor clicked right behind the "*", "K" typed then.
    test::Keyboard keys;
    keys.type(QStringLiteral("J*"), 80);
    ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
    click(w->txtPayor);
    keys.type(QStringLiteral("K"), 30);
    ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
    QTest::qWait(300);
    EXPECT_EQ(w->txtPAddr1->text().toStdString(), "J*");
    EXPECT_EQ(w->txtPayor->text().toStdString(), "K");
    EXPECT_EQ(QApplication::focusWidget(), w->txtPayor) << test::focusName().toStdString();
}

// A turn of the wheel over the State combo right behind a "*": the "*" goes
// into the box it was typed into, then the turn gives the combo the focus and
// the next state, as a turn with nothing held does.
TEST_F(ClickOrder, AStarTypedRightBeforeAWheelTurnStaysInTheBoxItWasTypedInto)
{
    auto* w = openBill();
    ASSERT_TRUE(w);
    click(w->txtPAddr1);
    ASSERT_EQ(QApplication::focusWidget(), w->txtPAddr1) << test::focusName().toStdString();
    const int before = w->cboPState->currentIndex();
    test::Keyboard keys;
    keys.type(QStringLiteral("J*"), 80);
    ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
    turnWheel(w->cboPState);
    QTest::qWait(300);
    EXPECT_EQ(w->txtPAddr1->text().toStdString(), "J*");
    EXPECT_EQ(QApplication::focusWidget(), w->cboPState) << test::focusName().toStdString();
    EXPECT_EQ(w->cboPState->currentIndex(), before + 1);
}

// The mouse buttons going down and coming up that reach a control.
class ButtonsSeen : public QObject {
public:
    ButtonsSeen() { qApp->installEventFilter(this); }
    int downs = 0, ups = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->isWidgetType()) {
            downs += event->type() == QEvent::MouseButtonPress;
            ups += event->type() == QEvent::MouseButtonRelease;
        }
        return false;
    }
};

// A click held behind a "*" whose control has gone by its turn (its window
// closed meanwhile, the control hidden, or another control shown over it) is
// dropped, its button coming up with it: nothing that stands there now takes it.
TEST_F(ClickOrder, AHeldClickWhoseControlHasGoneIsDropped)
{
    enum class Gone { Closed, Covered, Hidden };
    for (const Gone gone : {Gone::Closed, Gone::Covered, Gone::Hidden}) {
        SCOPED_TRACE(gone == Gone::Closed ? "its window closed" : gone == Gone::Covered ? "a control over it" : "its frame hidden");
        auto* w = openBill();
        ASSERT_TRUE(w);
        click(w->txtPAddr1);
        test::Keyboard keys;
        keys.type(QStringLiteral("J*"), 80);
        ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
        const ButtonsSeen seen;
        click(w->txtPayor);
        EXPECT_EQ(seen.downs, 0) << "the click waits behind the star";
        std::unique_ptr<QPushButton> cover;
        if (gone == Gone::Closed) {
            frmTaxCollector::closeChild(w);
        } else if (gone == Gone::Hidden) {
            w->fraPaymentInfo->hide();
        } else {
            cover = std::make_unique<QPushButton>(w);
            cover->setGeometry(QRect(w->txtPayor->mapTo(w, QPoint()), w->txtPayor->size()));
            cover->show();
            cover->raise();
        }
        QTest::qWait(300);
        EXPECT_EQ(seen.downs, 0);
        EXPECT_EQ(seen.ups, 0);
    }
}

} // namespace
