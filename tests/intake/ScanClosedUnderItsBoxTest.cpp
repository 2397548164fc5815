// A scanned bill's (or receipt's) look-up raises a box in the window the scan
// opened, and that window is closed under the box (Ctrl+F4, Alt+X, its close
// box), then the box is answered. The look-up is the window's code though the
// scan's hand-over runs it, not a handler of that window: the window has to
// stay until the hand-over is over, and the look-up, once its box is
// answered, writes nothing and shows nothing more. The program goes on: the
// next bill scanned is paid. A query's hand-off to another window is held
// the same way.
#include "app/Windows.h"
#include "intake/ScanCodes.h"
#include "intake/ScanHandOver.h"
#include "percapita/PCQueryHandOff.h"
#include "realestate/REQueryHandOff.h"
#include "shell/ButtonKeys.h"
#include "shell/frmTaxCollector.h"
#include "support/InterruptedWrites.h"
#include "support/Keyboard.h"
#include "support/MenuWindows.h"
#include "support/ReceiptFixture.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "taxforms/PaymentWindow.h"
#include "taxforms/ReceiptQueryWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using intake::ScanAction;
using ui::Answer;

namespace {

enum class Closing { CtrlF4, ExitKey, CloseBox };

const char* nameOf(Closing c)
{
    switch (c) {
    case Closing::CtrlF4: return "Ctrl+F4";
    case Closing::ExitKey: return "its Exit's Alt key";
    case Closing::CloseBox: break;
    }
    return "its close box";
}

// One way into a window and the box its look-up raises there.
struct HandOver {
    const char* what;
    const char* form;                  // the window it fills
    std::function<void()> run;         // the hand-over
    QStringList before;                // the boxes answered Ok before it
    QString box;                       // the box the window closes under: its first words (its title where its text is long)
    Answer answer = Answer::Ok;        // its answer, or
    int button = 0;                    // the button of a box of the program's own buttons
    TaxKind next = TaxKind::RealEstate;   // the kind of the payment taken after
    Qt::Key exitLetter = Qt::Key_X;    // Exit's letter, pressed with Alt (none: 0)
};

class ScanClosedUnderItsBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::addBothKindsWithReceipts(t);
        // Of each kind a bill paid in full (4) with its receipt, one adjusted (5) and one with a new address (6).
        t.addBill({.control = "00001004", .billNo = "     4", .scBillNo = "200004", .faces = {{"County", Money::dollars(100)}},
                   .cPayFlag = "F", .tPayFlag = "F", .sPayFlag = "F"});
        t.addPCBill({.control = "00002004", .billNo = "     4", .scBillNo = "200004", .faces = {{"CPerCapita", Money::dollars(5)}},
                     .cPayFlag = "F", .tPayFlag = "F", .sPayFlag = "F"});
        test::addReceipt({.recnum = "202407150004", .control = "00001004", .billNo = "     4", .scBillNo = "200004",
                          .amounts = {{"County", Money::dollars(100)}}, .flags = {{"CPayFlag", "F"}}});
        test::addReceipt({.recnum = "202407150005", .control = "00002004", .billNo = "     4", .scBillNo = "200004",
                          .name = "TEST RESIDENT", .amounts = {{"CPerCapita", Money::dollars(5)}}, .flags = {{"CPayFlag", "F"}}},
                         TaxKind::PerCapita);
        t.addBill({.control = "00001005", .billNo = "     5", .scBillNo = "200005", .faces = {{"County", Money::dollars(100)}}});
        t.addAdjustment({.billNo = "     5", .faces = {{"County", Money::dollars(80)}}});
        t.addPCBill({.control = "00002005", .billNo = "     5", .scBillNo = "200005", .faces = {{"CPerCapita", Money::dollars(5)}}});
        t.addPCAdjustment({.billNo = "     5", .faces = {{"CPerCapita", Money::dollars(3)}}});
        t.addBill({.control = "00001006", .billNo = "     6", .scBillNo = "200006", .faces = {{"County", Money::dollars(100)}}});
        t.addAddress({.billNo = "     6"});
        t.addPCBill({.control = "00002006", .billNo = "     6", .scBillNo = "200006", .faces = {{"CPerCapita", Money::dollars(5)}}});
        t.addPCAddress({.billNo = "     6"});
        // A voided receipt of each kind, and a refund on the fixture's real-estate receipt.
        test::addReceipt({.recnum = "202407150006", .amounts = {{"County", Money::dollars(10)}}, .vDate = QDate(2024, 7, 16)});
        test::addReceipt({.recnum = "202407150007", .control = "00002001", .name = "TEST RESIDENT",
                          .amounts = {{"CPerCapita", Money::dollars(1)}}, .vDate = QDate(2024, 7, 16)},
                         TaxKind::PerCapita);
        for (const auto& [table, recnum] : {std::pair{"TCVoidReceipt", "202407150006"}, std::pair{"PCVoidReceipt", "202407150007"}})
            db::insert(QLatin1String(table), {{"Recnum", QLatin1String(recnum)}, {"VDate", db::dateParam(QDate(2024, 7, 16))}});
        test::addWaitingRefund(TaxKind::RealEstate);
        registerWindows(main);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        boxes.holdAskingWindows();
    }
    void TearDown() override { test::endMenuWindowCase(main); }

    // The code scanned and handed over as Scan Data hands it, with the action chosen there.
    static void scan(const QString& code, ScanAction action)
    {
        const intake::ScanResult found = intake::lookUpScan(code, action);
        ASSERT_EQ(found.outcome, intake::ScanResult::Outcome::HandOver) << code.toStdString();
        intake::handOver(found, action);
    }
    static std::function<void()> scanning(const char* code, ScanAction action)
    {
        return [=] { scan(QLatin1String(code), action); };
    }

    // The closing key or click, sent while the box stands, and the events
    // after it turned as the box's own event loop turns them.
    void close(QWidget* form, Closing how, Qt::Key exitLetter)
    {
        switch (how) {
        case Closing::CtrlF4: keys.press(Qt::Key_F4, Qt::ControlModifier, 0); break;
        case Closing::ExitKey: keys.press(exitLetter, Qt::AltModifier, 0); break;
        case Closing::CloseBox: {
            auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
            ASSERT_TRUE(frame);
            test::clickCloseBox(frame);
            break;
        }
        }
        QPointer<QWidget> watched = form;
        (void)QTest::qWaitFor([&] { return keys.done() && !shell::pressesDue() && (!watched || !watched->isVisible()); }, 2000);
        QTest::qWait(20);
    }

    // The hand-over, its window closed under the box; then the next payment.
    void closeUnderItsBox(const HandOver& h, Closing how)
    {
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.clear();
        const QStringList before = test::databaseContents();
        QPointer<QWidget> form;
        bool openUnderTheBox = false, keptUnderTheBox = false;
        for (int i = 0; i < h.before.size(); ++i)
            boxes.then(Answer::Ok);
        (h.button ? boxes.thenButton(h.button) : boxes.then(h.answer)).meanwhile([&] {
            form = main.childForm(QLatin1String(h.form));
            openUnderTheBox = form && form->isVisible() && named(boxes.boxes().back()).startsWith(h.box);
            if (!form)
                return;
            close(form, how, h.exitLetter);
            // Closed, and still there: its look-up goes on in it once the box is answered.
            keptUnderTheBox = form && !form->isVisible() && !main.childForm(QLatin1String(h.form));
        });
        h.run();
        EXPECT_TRUE(openUnderTheBox) << boxes.texts().join(u'|').toStdString();
        EXPECT_TRUE(keptUnderTheBox) << "the window went while its look-up waited, or did not close";
        QStringList shown;
        for (const ui::Box& b : boxes.boxes())
            shown << named(b);
        ASSERT_EQ(shown.size(), h.before.size() + 1) << shown.join(u'|').toStdString();
        EXPECT_EQ(shown.mid(0, h.before.size()), h.before);
        EXPECT_TRUE(shown.last().startsWith(h.box)) << shown.last().toStdString();
        EXPECT_TRUE(boxes.planUsed());
        EXPECT_LT(boxes.unshown(), ScriptedMessages::kEndlessAsks);
        // Gone once the hand-over is over, having written nothing.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(form) << "the window outlived the hand-over";
        EXPECT_EQ(test::databaseContents().join(u'\n').toStdString(), before.join(u'\n').toStdString());
        payNextBill(h.next);
    }

    void closeUnderEachWay(const HandOver& h)
    {
        for (const Closing how : {Closing::CtrlF4, Closing::ExitKey, Closing::CloseBox}) {
            if (how == Closing::ExitKey && !h.exitLetter)
                continue;
            SCOPED_TRACE(std::string(h.what) + ", closed by " + nameOf(how));
            closeUnderItsBox(h, how);
        }
    }

    // The next bill of the kind scanned into its payment window and paid.
    void payNextBill(TaxKind kind)
    {
        const bool re = kind == TaxKind::RealEstate;
        const QString control = QStringLiteral("0000%1").arg((re ? 3001 : 4001) + m_paid++);
        const QString billNo = control.right(6);
        if (re)
            t.addBill({.control = control, .billNo = billNo, .scBillNo = "2" + billNo.right(5), .faces = {{"County", Money::dollars(30)}}});
        else
            t.addPCBill({.control = control, .billNo = billNo, .scBillNo = "2" + billNo.right(5), .faces = {{"CPerCapita", Money::dollars(5)}}});
        boxes.clear();
        scan(QLatin1String(re ? "20" : "21") + test::kTaxYear + billNo, ScanAction::Payment);
        auto* w = qobject_cast<taxforms::paymentui::PaymentWindow*>(main.childForm(re ? "frmREReceivePayment" : "frmPCReceivePayment"));
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->billOnScreen()) << boxes.texts().join(u'|').toStdString();
        w->chkPrintReceipt->setChecked(false);
        w->txtPayor->setText(QStringLiteral("NEXT PAYOR"));
        w->txtChecknum->setText(QStringLiteral("CASH"));
        boxes.then(Answer::Yes).then(Answer::Ok);
        w->cmdAccept->click();
        EXPECT_EQ(boxes.texts().join(u'|').toStdString(), "Are you sure you want to receive this payment?|Payment Received");
        EXPECT_EQ(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Control = ? AND Payor = ?").arg(re ? "TCReceipt" : "PCReceipt"),
                             {control, QStringLiteral("NEXT PAYOR")})
                      .toInt(),
                  1);
    }

    // A payment history is named by its title, every other box by its words.
    static QString named(const ui::Box& b) { return b.title == QLatin1String("Payment Information") ? b.title : b.text; }

    test::TestDatabase t;
    frmTaxCollector main;
    ScriptedMessages boxes;
    test::Keyboard keys{&main};

private:
    int m_paid = 0;
};

const QString kPaidInFull = QStringLiteral("This Account has already been paid in full. You cannot receive a payment on this account.");

} // namespace

// Every window a scan fills whose look-up can raise a box: Receive Payment,
// Adjust (the paid bill's history and its refund question, the adjusted
// bill's first version), Change Address, and Void (a voided receipt, a
// receipt with refunds, after whose box the receipt is shown).
TEST_F(ScanClosedUnderItsBox, TheWindowStaysUntilTheHandOverIsOverAndItsLookUpWritesNothingMore)
{
    const QString refund = QStringLiteral("This account has already been paid in full. Do you want to continue and create a refund?");
    const auto PC = TaxKind::PerCapita;
    const HandOver cases[] = {
        {"RE Receive Payment, a paid bill", "frmREReceivePayment", scanning("202024001004", ScanAction::Payment), {}, kPaidInFull},
        {"PC Receive Payment, a paid bill", "frmPCReceivePayment", scanning("212024002004", ScanAction::Payment), {}, kPaidInFull,
         Answer::Ok, 0, PC},
        {"RE Adjust, a paid bill", "frmREAdjustTaxBill", scanning("202024001004", ScanAction::Adjust), {}, "Payment Information"},
        {"RE Adjust, a paid bill's refund", "frmREAdjustTaxBill", scanning("202024001004", ScanAction::Adjust), {"Payment Information"},
         refund, Answer::Yes},
        {"RE Adjust, an adjusted bill", "frmREAdjustTaxBill", scanning("202024001005", ScanAction::Adjust), {},
         "Original Bill Before Adjustment"},
        {"PC Adjust, a paid bill", "frmPCAdjustTaxBill", scanning("212024002004", ScanAction::Adjust), {}, "Payment Information",
         Answer::Ok, 0, PC},
        {"PC Adjust, a paid bill's refund", "frmPCAdjustTaxBill", scanning("212024002004", ScanAction::Adjust), {"Payment Information"},
         refund, Answer::Yes, 0, PC},
        {"PC Adjust, an adjusted bill", "frmPCAdjustTaxBill", scanning("212024002005", ScanAction::Adjust), {},
         "Original Bill Before Adjustment", Answer::Ok, 0, PC},
        {"RE Change Address", "frmREAddressChange", scanning("202024001006", ScanAction::Address), {},
         "Original Bill Before Address Change"},
        {"PC Change Address", "frmPCAddressChange", scanning("212024002006", ScanAction::Address), {},
         "Original Bill Before Address Change", Answer::Ok, 0, PC},
        {"RE Void, a voided receipt", "frmREVoidReceipt", scanning("40202407150006", ScanAction::VoidReceipt), {},
         "Receipt Has Already Been Voided on 07/16/2024"},
        {"RE Void, a receipt with refunds", "frmREVoidReceipt", scanning("40202407150001", ScanAction::VoidReceipt), {},
         "There are refunds with this receipt."},
        {"PC Void, a voided receipt", "frmPCVoidReceipt", scanning("41202407150007", ScanAction::VoidReceipt), {},
         "Receipt Has Already Been Voided on 07/16/2024", Answer::Ok, 0, PC},
    };
    for (const HandOver& h : cases)
        closeUnderEachWay(h);
}

// A query's bill or receipt handed to another window (and the payment
// window's owner handed to Comments): the box its look-up raises there (or
// the question of which bill to print) holds that window, not the one whose
// button handed it over, and the window stays through the events the
// hand-off lets run after it.
TEST_F(ScanClosedUnderItsBox, AQueryHandOffHoldsTheWindowItFillsTheSameWay)
{
    const auto fromQueryReceipts = [this](const char* menuItem, const char* form, const char* recnum) {
        return [=, this] {
            main.chooseMenuItem(QLatin1String(menuItem));
            auto* query = qobject_cast<taxforms::ReceiptQueryWindow*>(main.childForm(QLatin1String(form)));
            ASSERT_TRUE(query);
            query->txtRecNum->setText(QLatin1String(recnum));
            query->cmdSearch_Click();
            query->cmdVoidReceipt_Click();
        };
    };
    const taxforms::QueryBill rePaid{"00001004", "     4", "200004"}, pcPaid{"00002004", "     4", "200004"};
    const HandOver cases[] = {
        {"RE Receive Payment, a paid bill", "frmREReceivePayment", [&] { re::handToPayment(rePaid); }, {}, kPaidInFull},
        {"PC Receive Payment, a paid bill", "frmPCReceivePayment", [&] { pc::handToPayment(pcPaid); }, {}, kPaidInFull, Answer::Ok, 0,
         TaxKind::PerCapita},
        {"RE Print Tax Bills, which bill", "frmREPrintTaxBills", [&] { taxforms::openTaxBill(rePaid, true); }, {},
         "Do you want to print a MUNICIPAL tax bill or a SCHOOL tax bill?", Answer::Ok, 1, TaxKind::RealEstate, Qt::Key(0)},
        {"RE Comments from Receive Payment, a map not on file", "frmREComments",
         [] { re::handToComments(QStringLiteral("NOBODY"), QStringLiteral("00009999"), QStringLiteral("99-999-999")); }, {},
         "Account Not On File", Answer::Ok, 0, TaxKind::RealEstate, Qt::Key_E},
        {"RE Void, a voided receipt", "frmREVoidReceipt", fromQueryReceipts("mnuREQueryReceipts", "frmREQueryReceipts", "202407150006"),
         {}, "Receipt Has Already Been Voided on 07/16/2024"},
        {"PC Void, a voided receipt", "frmPCVoidReceipt", fromQueryReceipts("mnuPCQueryReceipts", "frmPCQueryReceipts", "202407150007"),
         {}, "Receipt Has Already Been Voided on 07/16/2024", Answer::Ok, 0, TaxKind::PerCapita},
    };
    for (const HandOver& h : cases)
        closeUnderEachWay(h);
}
