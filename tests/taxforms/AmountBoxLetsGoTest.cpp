// The Amount box of both payment windows, holding an amount it refuses (empty,
// $0.00 as a bill whose bodies are all unticked shows it, a sign, a comma out
// of its place): left backwards,
// for the bodies paid, for Clear Screen or for Exit it says nothing and lets
// the focus go; left onward (Tab) and at Accept it still refuses.
#include "percapita/PCFixture.h"
#include "percapita/frmPCReceivePayment.h"
#include "realestate/PaymentWindowFixture.h"
#include "shell/ChildAccessKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using taxforms::paymentui::PaymentWindow;

// How the collector leaves the Amount box, and where the focus then stands
// (null: the window closed).
struct Move {
    const char* how;
    std::function<void(PaymentWindow*)> act;
    bool refused;
    std::function<QWidget*(PaymentWindow*)> focusAfter;
};

void keyOnAmount(PaymentWindow* w, Qt::Key key, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(w->txtAmount, key, mods);
    // An access key's button is pressed a moment later.
    QTest::qWait(250);
}

const std::vector<Move>& moves()
{
    static const std::vector<Move> all{
        {"Shift+Tab", [](PaymentWindow* w) { keyOnAmount(w, Qt::Key_Backtab, Qt::ShiftModifier); }, false,
         [](PaymentWindow* w) -> QWidget* { return w->txtChecknum; }},
        {"the County Payment box with the mouse", [](PaymentWindow* w) { QTest::mouseClick(w->chkCounty, Qt::LeftButton); }, false,
         [](PaymentWindow* w) -> QWidget* { return w->chkCounty; }},
        {"Alt+R (Clear Screen)", [](PaymentWindow* w) { keyOnAmount(w, Qt::Key_R, Qt::AltModifier); }, false,
         [](PaymentWindow* w) -> QWidget* { return w->txtBillNo; }},
        {"Alt+X (Exit)", [](PaymentWindow* w) { keyOnAmount(w, Qt::Key_X, Qt::AltModifier); }, false,
         [](PaymentWindow*) -> QWidget* { return nullptr; }},
        {"Tab", [](PaymentWindow* w) { keyOnAmount(w, Qt::Key_Tab, Qt::NoModifier); }, true,
         [](PaymentWindow* w) -> QWidget* { return w->txtAmount; }},
        {"Accept with the mouse", [](PaymentWindow* w) { QTest::mouseClick(w->cmdAccept, Qt::LeftButton); }, true,
         [](PaymentWindow* w) -> QWidget* { return w->txtAmount; }},
    };
    return all;
}

struct Held {
    const char* amount;
    const char* refusal;
};
// A sign is no part of an amount paid: "+2" is refused as "-2" is, never taken as $2.00.
const Held kHeld[] = {{"", "Invalid Payment Amount"},
                      {"$0.00", "Payment Amount Must Be Greater Than Zero"},
                      {"+2", "Invalid Payment Amount"},
                      {"$+2.00", "Invalid Payment Amount"},
                      {"-2", "Payment Amount Must Be Greater Than Zero"},
                      {"1,5", "Invalid Payment Amount"}};

// Runs every move from every refused amount on a window opened afresh with a
// bill shown and a payor and check number typed.
void everyMove(ScriptedMessages& boxes, const std::function<PaymentWindow*()>& openWithBill)
{
    for (const Held& held : kHeld) {
        for (const Move& m : moves()) {
            SCOPED_TRACE(std::string(m.how) + " from \"" + held.amount + "\"");
            QPointer<PaymentWindow> w = openWithBill();
            ASSERT_TRUE(w);
            // Access keys as the main window gives them to its child windows.
            qApp->installEventFilter(new shell::ChildAccessKeys([w] { return w.data(); }, w));
            w->show();
            QApplication::setActiveWindow(w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            ASSERT_TRUE(w->txtAmount->isEnabled());
            w->txtPayor->setText("PAYOR");
            w->txtChecknum->setText("100");
            w->txtAmount->setFocus(Qt::TabFocusReason);
            w->txtAmount->setText(QLatin1String(held.amount));
            boxes.clear();
            if (m.refused)
                boxes.then(ui::Answer::Ok);

            m.act(w);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            EXPECT_EQ(boxes.texts(), m.refused ? QStringList{QLatin1String(held.refusal)} : QStringList{});
            QWidget* expected = w ? m.focusAfter(w) : nullptr;
            EXPECT_EQ(w.isNull(), expected == nullptr);
            if (w && expected) {
                EXPECT_EQ(QApplication::focusWidget(), expected)
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            }
            delete w.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

class REAmountBox : public ReceivePaymentWindow {};
class PCAmountBox : public PCDb {
protected:
    ScriptedMessages boxes;
};

} // namespace

TEST_F(REAmountBox, LetsGoBackwardsAndForClearScreenAndExitButRefusesOnward)
{
    bill();
    everyMove(boxes, [this]() -> PaymentWindow* {
        open();
        type("   101");
        return w;
    });
}

TEST_F(PCAmountBox, LetsGoBackwardsAndForClearScreenAndExitButRefusesOnward)
{
    addStandardBill();
    everyMove(boxes, [] () -> PaymentWindow* {
        frmPCReceivePayment* w = frmPCReceivePayment::create();
        w->txtBillNo->setText("     1");
        return w;
    });
}

namespace {

// Keys typed into the Amount box, and texts pasted into it: a key or a text
// that cannot be part of an amount changes nothing, so neither a letter typed
// by a slip nor the payor typed after a refusal ever stands in the box.
void typeIntoAmount(PaymentWindow* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(w->txtAmount->isEnabled());
    struct Typed {
        const char* held;
        const char* keys;
        const char* pasted;
        const char* after;
    };
    const Typed cases[] = {
        {"", "1X2Y", "", "12"},
        {"", "24.90PAYEE", "", "24.90"},
        {"", "$1,234.5", "", "$1,234.5"},
        {"", "-5+", "", "5"},        // an amount paid takes no sign
        {"24.90", "", "PAYEE", "24.90"},
        {"24.", "", "9X", "24."},   // refused whole, never in part
        {"24.", "", "90", "24.90"},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " + " + c.keys + c.pasted);
        w->txtAmount->setFocus(Qt::TabFocusReason);
        w->txtAmount->setText(QLatin1String(c.held));
        w->txtAmount->end(false);
        QTest::keyClicks(w->txtAmount, QLatin1String(c.keys));
        if (*c.pasted)
            w->txtAmount->insert(QLatin1String(c.pasted));
        EXPECT_EQ(w->txtAmount->text(), QLatin1String(c.after));
    }
}

} // namespace

TEST_F(REAmountBox, TakesNoKeyOrPastedTextThatCannotBePartOfAnAmount)
{
    bill();
    open();
    type("   101");
    typeIntoAmount(w);
}

TEST_F(PCAmountBox, TakesNoKeyOrPastedTextThatCannotBePartOfAnAmount)
{
    addStandardBill();
    std::unique_ptr<frmPCReceivePayment> w(frmPCReceivePayment::create());
    w->txtBillNo->setText("     1");
    typeIntoAmount(w.get());
}
