// A payment taken in the payment window prints its receipt through the
// copies prompt, and voiding that receipt in the void window gives the bill
// back so that it can be paid again.
#include "support/Keyboard.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/Printers.h"
#include "realestate/REReceiptWindows.h"
#include "realestate/frmREReceivePayment.h"
#include "realestate/frmREVoidReceipt.h"
#include "shell/ShellTestSupport.h"
#include "support/PayFixture.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"
#include "taxforms/ReceiptWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using ui::Answer;

class ReceiptPayment : public PayDb {
protected:
    void SetUp() override
    {
        PayDb::SetUp();
        resetSharedState();
        shared().gTaxYear = "2024";
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", m_dir.filePath("pdf"));
        printing::setCupsPrintersForTesting(QStringList{});
        db::insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
        frmREReceivePayment::s_printReceipt = re::printPaymentReceipt;
        bill();
    }
    void TearDown() override
    {
        delete pay.data();
        delete voider.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmREReceivePayment::s_printReceipt = nullptr;
        printing::setCupsPrintersForTesting(std::nullopt);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        resetSharedState();
        PayDb::TearDown();
    }

    QStringList pdfs() const { return QDir(m_dir.filePath("pdf")).entryList({"*.pdf"}); }
    // The whole bill at the amount the window proposes, a receipt asked for.
    void payTheBill(const QString& copies)
    {
        pay->txtBillNo->setText("   101");
        ASSERT_TRUE(pay->billOnScreen());
        pay->txtPayor->setText("JANE PAYOR");
        pay->txtChecknum->setText("1001");
        pay->chkPrintReceipt->setChecked(true);
        boxes.then(Answer::Yes).thenInput(copies).then(Answer::Ok);
        pay->cmdAccept_Click();
        EXPECT_EQ(boxes.last()->text, "Payment Received");
    }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    ScriptedMessages boxes;
    QPointer<frmREReceivePayment> pay;
    QPointer<frmREVoidReceipt> voider;
};

} // namespace

TEST_F(ReceiptPayment, APaymentPrintsItsReceiptAndAVoidLetsTheBillBePaidAgain)
{
    pay = frmREReceivePayment::create();
    ASSERT_TRUE(pay);
    payTheBill("2");
    const db::Row first = row("SELECT * FROM TCReceipt");
    const QString recnum = first.text("Recnum");
    EXPECT_NE(master().text("CPayFlag"), " ");

    ASSERT_EQ(pdfs().size(), 1);
    const QString file = QDir(m_dir.filePath("pdf")).filePath(pdfs().first());
    if (test::haveTools({"pdftotext", "pdfinfo"})) {
        const QString text = test::runTool("pdftotext", {"-layout", file, "-"});
        EXPECT_TRUE(text.contains("Receipt #: " + recnum.left(4) + "-" + recnum.mid(4, 2) + "-" + recnum.mid(6, 2) + "-" +
                                  recnum.mid(8)))
            << text.toStdString();
        EXPECT_TRUE(text.contains("JANE PAYOR"));
        EXPECT_TRUE(text.contains("DOE JOHN"));
        EXPECT_TRUE(text.contains("Check #/Cash: 1001"));
        EXPECT_FALSE(text.contains("DUPLICATE"));
        EXPECT_TRUE(test::runTool("pdfinfo", {file}).contains(QRegularExpression("Pages:\\s+2\\n")));
    }

    // The collector voids it.
    voider = new frmREVoidReceipt;
    voider->show();
    voider->txtRecnum->setText(recnum);
    voider->txtReason->setText("PAID TWICE");
    boxes.then(Answer::Ok);
    voider->cmdAccept->click();
    EXPECT_EQ(boxes.last()->text, "Receipt Voided");
    const db::Row restored = master();
    EXPECT_EQ(restored.text("CPayFlag"), " ");
    EXPECT_EQ(restored.text("TPayFlag"), " ");
    EXPECT_EQ(restored.text("SPayFlag"), " ");

    // The bill is open again: it looks up and takes the payment once more;
    // no copies asked this time, so nothing is printed and nothing more said.
    boxes.clear();
    payTheBill("0");
    EXPECT_EQ(boxes.texts(), (QStringList{"Are you sure you want to receive this payment?",
                                          "Enter the number of receipts to print:", "Payment Received"}));
    EXPECT_EQ(pdfs().size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCReceipt WHERE VDate IS NULL"), 1);
    EXPECT_TRUE(boxes.planUsed());
}

// Fault: the receipt stored the box's cut one-line copy of the bill's
// control number ('0001 000' for "0001" LF "0007"), so it no longer named
// its bill, and printed that copy.
TEST_F(ReceiptPayment, TheReceiptStoresAndPrintsTheControlNumberAsTheBillHoldsIt)
{
    db::exec("UPDATE TCMaster SET Control = ?", {"0001\n0007"});
    pay = frmREReceivePayment::create();
    ASSERT_TRUE(pay);
    payTheBill("1");
    EXPECT_EQ(row("SELECT Control FROM TCReceipt").text("Control").toStdString(), "0001\n0007");
    REQUIRE_TOOLS("pdftotext");
    ASSERT_EQ(pdfs().size(), 1);
    const QString text = test::runTool("pdftotext", {"-layout", QDir(m_dir.filePath("pdf")).filePath(pdfs().first()), "-"});
    EXPECT_TRUE(text.contains("-0001 0007")) << text.toStdString();
}

// Enter held on "Are you sure you want to receive this payment?" answers it
// and nothing more: the copies box that opens while the key is still down
// waits for a key of its own, and no receipt is printed meanwhile.
TEST_F(ReceiptPayment, EnterHeldOnTheQuestionLeavesTheCopiesBoxWaiting)
{
    pay = frmREReceivePayment::create();
    ASSERT_TRUE(pay);
    pay->show();
    pay->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pay));
    pay->txtBillNo->setText("   101");
    ASSERT_TRUE(pay->billOnScreen());
    pay->txtPayor->setText("JANE PAYOR");
    pay->txtChecknum->setText("1001");
    pay->chkPrintReceipt->setChecked(true);
    pay->txtAmount->setFocus();

    // The real boxes: the fault lies in how their event loops meet the key.
    ui::setMessageService(nullptr);
    const auto scripted = qScopeGuard([this] { ui::setMessageService(&boxes); });
    QString question, waiting;
    int tick = -1;
    QTimer keyboard;
    QObject::connect(&keyboard, &QTimer::timeout, [&] {
        QWidget* box = test::inFront();
        if (tick < 0) {
            // Enter goes down once the question has the keyboard.
            auto* mb = qobject_cast<QMessageBox*>(box);
            if (!mb || QGuiApplication::focusWindow() != mb->windowHandle())
                return;
            question = mb->text();
            shelltest::keyClock() += 1000;
            shelltest::sendKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", false, shelltest::keyClock());
            tick = 0;
        } else if (++tick <= 50) {
            // Two and a half seconds of repeats, as the X server sends them.
            shelltest::xRepeat(Qt::Key_Return, Qt::NoModifier, "\r", tick == 1);
        } else if (tick == 51) {
            shelltest::keyClock() += 40;
            shelltest::sendKey(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", false, shelltest::keyClock());
            if (auto* input = qobject_cast<QInputDialog*>(box); input && input->isVisible())
                waiting = input->labelText() + " " + input->textValue();
        } else if (auto* input = qobject_cast<QInputDialog*>(box)) {
            // Then no copies, and the closing message.
            input->setTextValue("0");
            input->accept();
        } else if (auto* mb = qobject_cast<QMessageBox*>(box)) {
            mb->button(QMessageBox::Ok)->click();
        }
    });
    keyboard.start(40);
    pay->cmdAccept_Click();
    keyboard.stop();

    EXPECT_EQ(question, "Are you sure you want to receive this payment?");
    EXPECT_EQ(waiting, "Enter the number of receipts to print: 1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCReceipt"), 1);
    EXPECT_TRUE(pdfs().isEmpty());
}
