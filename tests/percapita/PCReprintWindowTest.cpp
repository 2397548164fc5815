// The per capita reprint window: the receipt with the bill's current address
// under the installation's own municipality, what Print says after each
// outcome, and the duplicate and void marks on the printed copy.
#include "core/Settings.h"
#include "percapita/PCFixture.h"
#include "percapita/frmPCReprintReceipt.h"
#include "platform/Printers.h"
#include "support/ReadBackTools.h"
#include "support/ReceiptFixture.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using ui::Answer;

Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

class PCReprintWindow : public PCDb {
protected:
    void SetUp() override
    {
        PCDb::SetUp();
        addStandardBill();
        test::addReceipt({.recnum = "202404150001", .control = "00002001", .rDate = QDate(2024, 4, 15),
                          .amounts = {{"TPerCapita", d(10)}, {"DTPerCapita", d(0, -20)}, {"SPerCapita", d(5)}},
                          .flags = {{"TPayFlag", "D"}, {"SPayFlag", "F"}}, .payor = "O'NEIL PAT", .vDate = QDate(2024, 4, 20)},
                         TaxKind::PerCapita);
        test::addReceipt({.recnum = "202404150002", .control = "00002001", .rDate = QDate(2024, 4, 15),
                          .amounts = {{"SPerCapita", d(5)}}, .flags = {{"SPayFlag", "F"}}},
                         TaxKind::PerCapita);
    }
    void TearDown() override
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (m_pdf) {
            printing::setCupsPrintersForTesting(std::nullopt);
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
        }
        PCDb::TearDown();
    }
    void open() { w = new frmPCReprintReceipt; }
    void lookUp(const QString& recnum)
    {
        w->txtRecnum->setText(recnum);
        w->txtRecnum_LostFocus();
    }
    // The receipt printer is the built-in PDF printer writing into a folder of the test's own.
    QString pdfPrinter()
    {
        m_pdf = std::make_unique<QTemporaryDir>();
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_pdf->filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", m_pdf->filePath("pdf"));
        printing::setCupsPrintersForTesting(QStringList{});
        db::insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
        return m_pdf->filePath("pdf");
    }

    ScriptedMessages boxes;
    QPointer<frmPCReprintReceipt> w;
    std::unique_ptr<QTemporaryDir> m_pdf;
    QByteArray m_oldConfig;
};

} // namespace

TEST_F(PCReprintWindow, TheReceiptShowsUnderTheInstallationsMunicipalityWithTheCurrentAddress)
{
    // Another municipality's row stands first in the table.
    db::exec("DELETE FROM tbl_Twpboro");
    db::insert("tbl_Twpboro", {{"District", "99"}, {"Ward", "9"}, {"Twpboro", "OTHERBURG"}, {"BTFlag", "B"}});
    t->addDistrict();   // TESTVILLE, a township
    t->addPCAddress({.billNo = "     1", .name = "FIRST MOVE"});
    t->addPCAddress({.billNo = "     1", .name = "SECOND MOVE", .addr1 = "9 ELM ST"});
    open();
    EXPECT_EQ(w->lblTDisbNum->text(), "Township Distribution #:");
    lookUp("202404150001");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(w->lblTwpBoro->text(), "TESTVILLE");
    EXPECT_EQ(w->lblTwp->text(), "Twp:");
    EXPECT_EQ(w->txtName->text(), "SECOND MOVE");
    EXPECT_EQ(w->txtAddr1->text(), "9 ELM ST");
    EXPECT_EQ(w->txtPayor->text(), "O'NEIL PAT");
    EXPECT_EQ(w->txtBillNo->text(), "     1");
    EXPECT_EQ(w->txtTPerCapita->text(), "$9.80");
    EXPECT_EQ(w->txtCPerCapita->text(), "$.00");
    EXPECT_EQ(w->txtTotal->text(), "$14.80");
    EXPECT_EQ(w->txtAmount->text(), "$14.80");
    EXPECT_EQ(w->txtTPayFlag->text(), "D");
    EXPECT_TRUE(w->cmdPrint->isEnabled());

    // A school-only receipt shows the school bill number.
    lookUp("202404150002");
    EXPECT_EQ(w->txtBillNo->text(), "200001");
}

TEST_F(PCReprintWindow, AnAddressFlagWithoutItsRowsOrAMissingBillIsToldSo)
{
    open();
    db::exec("UPDATE PCMaster SET CAddrFlag = 'A'");
    boxes.then(Answer::Ok);
    lookUp("202404150002");
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    EXPECT_TRUE(w->shownRecnum().isEmpty());

    db::exec("DELETE FROM PCMaster");
    boxes.clear();
    boxes.then(Answer::Ok);
    lookUp("202404150002");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.last()->text.startsWith("The bill of this receipt is not on file"));
    EXPECT_EQ(w->shownRecnum(), "202404150002");
    EXPECT_EQ(w->txtName->text(), "");

    boxes.clear();
    boxes.then(Answer::Ok);
    lookUp("202404159999");
    EXPECT_EQ(boxes.texts(), QStringList{"Receipt Number Not On File"});
    EXPECT_EQ(boxes.last()->title, "Void Receipt");
}

TEST_F(PCReprintWindow, PrintSaysPrintedOnlyWhenACopyReachedThePrinter)
{
    open();
    lookUp("202404150002");
    // No receipt printer: its message, then "Receipt NOT printed.".
    boxes.thenInput("1").then(Answer::Ok).then(Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Enter the number of receipts to print:", "There is currently no receipt printer assigned.",
                                          "Receipt NOT printed."}));
    EXPECT_TRUE(w->shownRecnum().isEmpty());

    // Cancelled: the screen stays.
    lookUp("202404150002");
    boxes.clear();
    boxes.thenInput("").then(Answer::Yes).then(Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts().last(), "Receipt NOT printed.");
    EXPECT_EQ(w->shownRecnum(), "202404150002");

    // No copies.
    boxes.clear();
    boxes.thenInput("0").then(Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Enter the number of receipts to print:", "Receipt NOT printed."}));
}

// A flat amount stored beyond what the program holds: the window opens and
// shows the receipt, Print refuses in words naming that amount and the window
// goes on. A real-estate millage beyond the bound is no rate this receipt
// uses: it prints.
TEST_F(PCReprintWindow, AFlatAmountStoredBeyondTheRangeIsRefusedInWordsAndARealEstateMillageIsNone)
{
    db::exec("UPDATE Millfile SET TPC = 1e23 WHERE District = '14'");
    open();
    lookUp("202404150002");
    EXPECT_EQ(w->shownRecnum(), "202404150002");
    boxes.then(Answer::Ok);
    w->cmdPrint_Click();
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("The Twp/Boro/City Per Capita Rate stored in the tax database (1e+23) is not an amount"))
        << boxes.texts()[0].toStdString();
    EXPECT_TRUE(boxes.texts()[0].endsWith("Receipt NOT printed."));
    EXPECT_EQ(w->shownRecnum(), "202404150002");

    db::exec("UPDATE Millfile SET TPC = 10, TMR = 99999999 WHERE District = '14'");
    boxes.clear();
    boxes.thenInput("1").then(Answer::Ok).then(Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Enter the number of receipts to print:", "There is currently no receipt printer assigned.",
                                          "Receipt NOT printed."}));
}

TEST_F(PCReprintWindow, PrintActsOnTheNumberShownAndMarksADuplicateOfAVoidedReceipt)
{
    const QString folder = pdfPrinter();
    open();
    lookUp("202404150002");
    // Another number typed and not yet looked up: Print looks it up first.
    w->txtRecnum->setText("202404150001");
    boxes.thenInput("1").then(Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Enter the number of receipts to print:", "Receipt Printed"}));
    const QStringList files = QDir(folder).entryList({"*.pdf"});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().endsWith("Receipt 2024-04-15-0001.pdf")) << files.first().toStdString();

    REQUIRE_TOOLS("pdftotext");
    const QString text = test::runTool("pdftotext", {"-layout", QDir(folder).filePath(files.first()), "-"});
    EXPECT_TRUE(text.contains("DUPLICATE RECEIPT")) << text.toStdString();
    EXPECT_TRUE(text.contains("VOIDED 04/20/2024"));
    EXPECT_TRUE(text.contains("Control #: 14-00002001"));
}

TEST_F(PCReprintWindow, APressReleasedOffAButtonLeavesTheLookUpWorking)
{
    open();
    w->show();
    QApplication::setActiveWindow(w);
    leave(w->txtRecnum, Qt::TabFocusReason);
    w->txtRecnum->setText("20240415");
    // Pressed on Clear Screen and released off it: no click, and no look-up on the way out.
    leave(w->cmdClearScreen, Qt::MouseFocusReason);
    EXPECT_TRUE(boxes.boxes().empty());
    // Nothing stays set: leaving the box by the keyboard looks the number up.
    leave(w->txtRecnum, Qt::MouseFocusReason);
    boxes.then(Answer::Ok);
    leave(w->cmdPrintScreen, Qt::TabFocusReason);
    EXPECT_EQ(boxes.texts(), QStringList{"Receipt Number Not On File"});
}

// A control number stored with a line break, longer than its box: the box
// and the printed copy keep its first part whole, never a part of the next.
TEST_F(PCReprintWindow, AControlNumberStoredWithABreakPrintsItsFirstPartWhole)
{
    test::addReceipt({.recnum = "202404150003", .control = "0000\r\n2001", .rDate = QDate(2024, 4, 15),
                      .amounts = {{"SPerCapita", d(5)}}, .flags = {{"SPayFlag", "F"}}},
                     TaxKind::PerCapita);
    const QString folder = pdfPrinter();
    open();
    boxes.then(Answer::Ok);   // its bill is not on file under the broken number
    lookUp("202404150003");
    EXPECT_EQ(w->txtControl->text(), "0000");
    boxes.thenInput("1").then(Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts().last(), "Receipt Printed");
    const QStringList files = QDir(folder).entryList({"*.pdf"});
    ASSERT_EQ(files.size(), 1);

    REQUIRE_TOOLS("pdftotext");
    const QString text = test::runTool("pdftotext", {"-layout", QDir(folder).filePath(files.first()), "-"});
    EXPECT_TRUE(text.contains(QRegularExpression("Control #: 14-0000\\s*\\n"))) << text.toStdString();
}
