// A payment taken in the payment window prints its receipt through the
// copies prompt, and voiding that receipt in the void window gives the bill
// back so that it can be paid again.
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/Printers.h"
#include "realestate/REReceiptWindows.h"
#include "realestate/frmREReceivePayment.h"
#include "realestate/frmREVoidReceipt.h"
#include "support/PayFixture.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"
#include "taxforms/ReceiptWindows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>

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
