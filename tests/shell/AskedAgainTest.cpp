// A question that asks again until its answer is good (the copies box of
// every printed document) ends once its window has closed under one of its
// boxes: each box asked of a closed window answers "closed" at once, so asking
// again would never end. The boxes here hold their window as the program's
// do (ScriptedMessages::holdAskingWindows), and the window is closed while a
// box stands, as Exit or Ctrl+F4 typed under it closes it.
#include "app/Windows.h"
#include "core/Settings.h"
#include "platform/Printers.h"
#include "shell/HandlerWait.h"
#include "shell/frmTaxCollector.h"
#include "support/MenuWindows.h"
#include "support/ScriptedMessages.h"
#include "taxforms/PaymentWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ui::Answer;

const QString kCopies = QStringLiteral("Enter the number of receipts to print:");
const QString kCancel = QStringLiteral("Are you sure you want to cancel the printing of this receipt?");

class AskedAgain : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", m_dir.filePath("pdf"));
        printing::setCupsPrintersForTesting(QStringList{});
        test::addBothKindsWithReceipts(t);
        db::insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
        registerWindows(main);
        main.show();
        boxes.holdAskingWindows();
    }
    void TearDown() override
    {
        test::endMenuWindowCase(main);
        printing::setCupsPrintersForTesting(std::nullopt);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    QStringList printed() const { return QDir(m_dir.filePath("pdf")).entryList({QStringLiteral("*.pdf")}); }
    // Runs a press of the window as its handler, as a key or a click on it does.
    static void press(QWidget* form, const char* button)
    {
        const shell::HandlerOf as(form);
        form->findChild<QPushButton*>(QLatin1String(button))->click();
    }
    // The window closed as Ctrl+F4 (or its Exit) closes it.
    static std::function<void()> closing(QWidget* form)
    {
        return [form = QPointer<QWidget>(form)] { frmTaxCollector::closeChild(form); };
    }
    // What the case leaves once the window's handler has returned.
    void expectGoneWithNothingMore(const QPointer<QWidget>& form, const QStringList& shown)
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(form) << "the window outlived its handler";
        EXPECT_EQ(boxes.texts().join(u'|').toStdString(), shown.join(u'|').toStdString());
        EXPECT_LT(boxes.unshown(), ScriptedMessages::kEndlessAsks);
        EXPECT_TRUE(printed().isEmpty()) << printed().join(u' ').toStdString();
    }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    test::TestDatabase t;
    frmTaxCollector main;
    ScriptedMessages boxes;
};

} // namespace

// Reprint, PRINT, and the window closed under each box the copies question
// raises: the question ends there, nothing more is asked (its answer, even a
// good one, counts as closed) and nothing is printed.
TEST_F(AskedAgain, TheCopiesQuestionEndsOnceItsWindowClosedUnderAnyOfItsBoxes)
{
    struct Case {
        const char* name;
        std::function<void(ScriptedMessages&, const std::function<void()>&)> plan;
        QStringList shown;
    } cases[] = {
        {"the copies box answered 3", [](ScriptedMessages& b, auto close) { b.thenInput("3").meanwhile(close); }, {kCopies}},
        {"the copies box cancelled", [](ScriptedMessages& b, auto close) { b.thenCancelInput().meanwhile(close); }, {kCopies}},
        {"the cancel question answered No",
         [](ScriptedMessages& b, auto close) { b.thenCancelInput().then(Answer::No).meanwhile(close); },
         {kCopies, kCancel}},
        {"the cancel question answered Yes",
         [](ScriptedMessages& b, auto close) { b.thenCancelInput().then(Answer::Yes).meanwhile(close); },
         {kCopies, kCancel}},
        {"the refusal of letters", [](ScriptedMessages& b, auto close) { b.thenInput("x").then(Answer::Ok).meanwhile(close); },
         {kCopies, "Number Of Receipts Must Be Numeric."}},
        {"the refusal of ten", [](ScriptedMessages& b, auto close) { b.thenInput("10").then(Answer::Ok).meanwhile(close); },
         {kCopies, "Invalid Number Of Receipts. Number must be between 0 and 9."}},
    };
    for (const auto& [menuItem, formName, recnum] :
         {std::tuple{"mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "202407150001"},
          std::tuple{"mnuPCPaymentsReprintReceipt", "frmPCReprintReceipt", "202407150002"}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(formName) + ", closed under " + c.name);
            boxes.clear();
            QPointer<QWidget> form = test::openWithFocusIn(main, menuItem, formName, "txtRecnum");
            ASSERT_TRUE(form);
            {
                const shell::HandlerOf as(form);
                form->findChild<QLineEdit*>(QStringLiteral("txtRecnum"))->setText(QLatin1String(recnum));
            }
            ASSERT_TRUE(form->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->isEnabled());
            c.plan(boxes, closing(form));
            press(form, "cmdPrint");
            expectGoneWithNothingMore(form, c.shown);
            EXPECT_EQ(boxes.unshown(), 0);
            EXPECT_TRUE(boxes.planUsed());
        }
    }
}

// A payment with "Print A Receipt" ticked: Accept, Yes, Esc on the copies
// box, and the window closed under the question that follows. The receipt
// was stored before the copies were asked and stays; nothing is printed, no
// further box shows, and the next payment is taken in the window opened again.
TEST_F(AskedAgain, APaymentWhoseWindowClosedUnderTheCopiesQuestionPrintsNothingAndTheNextIsTaken)
{
    for (int i = 1; i <= 2; ++i) {
        t.addBill({.control = QStringLiteral("0000700%1").arg(i), .billNo = QStringLiteral("70000%1").arg(i),
                   .scBillNo = QStringLiteral("20700%1").arg(i), .faces = {{"County", Money::dollars(30)}}});
        t.addPCBill({.control = QStringLiteral("0000800%1").arg(i), .billNo = QStringLiteral("80000%1").arg(i),
                     .scBillNo = QStringLiteral("20800%1").arg(i), .faces = {{"CPerCapita", Money::dollars(5)}}});
    }
    for (const auto& [menuItem, formName, table, series] :
         {std::tuple{"mnuREPaymentsReceivePayments", "frmREReceivePayment", "TCReceipt", "70"},
          std::tuple{"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "PCReceipt", "80"}}) {
        SCOPED_TRACE(formName);
        const auto receipts = [table = QString::fromLatin1(table)] { return db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); };
        const auto pay = [&](int bill, bool closeUnderTheQuestion) -> QPointer<QWidget> {
            QPointer<QWidget> form = test::openWithFocusIn(main, menuItem, formName, "txtBillNo");
            auto* w = qobject_cast<taxforms::paymentui::PaymentWindow*>(form.data());
            if (!w)
                return nullptr;
            boxes.clear();
            {
                const shell::HandlerOf as(w);
                // The window opens on the school bill number.
                w->txtBillNo->setText(QStringLiteral("20") + QLatin1String(series) + QStringLiteral("0") + QString::number(bill));
            }
            EXPECT_TRUE(w->billOnScreen()) << boxes.texts().join(u'|').toStdString();
            boxes.clear();
            w->txtPayor->setText("JANE PAYOR");
            w->txtChecknum->setText("CASH");
            w->chkPrintReceipt->setChecked(true);
            boxes.then(Answer::Yes).thenCancelInput().then(Answer::No);
            if (closeUnderTheQuestion)
                boxes.meanwhile(closing(w));
            else
                boxes.thenInput("0").then(Answer::Ok);
            press(w, "cmdAccept");
            return form;
        };
        const int before = receipts();
        const QPointer<QWidget> closed = pay(1, true);
        expectGoneWithNothingMore(closed, {"Are you sure you want to receive this payment?", kCopies, kCancel});
        EXPECT_EQ(receipts(), before + 1);
        // The program goes on: the window opens again and takes the next payment.
        const QPointer<QWidget> again = pay(2, false);
        ASSERT_TRUE(again);
        EXPECT_EQ(boxes.texts().join(u'|').toStdString(),
                  QStringList({"Are you sure you want to receive this payment?", kCopies, kCancel, kCopies, "Payment Received"})
                      .join(u'|')
                      .toStdString());
        EXPECT_EQ(receipts(), before + 2);
    }
}
