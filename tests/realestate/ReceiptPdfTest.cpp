// A receipt printed through the built-in PDF printer reads back with the
// poppler tools as printed, and its barcode decodes as "40" + the receipt
// number, which is what the scanner types.
#include "core/Clock.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/Printers.h"
#include "realestate/ReceiptPage.h"
#include "support/ReadBackTools.h"
#include "support/ReceiptFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "taxbill/ReceiptPrint.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Prints one stored receipt twice through re::PrintREReceipt, first as a two-copy duplicate and
// then as a single original, and inspects the resulting files with command line tools. The fixture
// keeps settings and output under a temporary directory, gives the printing code an empty CUPS
// printer list and stores a receipt printer row that names the built-in PDF printer. The copy
// count reaches the print through shared().gCopies and not as an argument, so it is set before
// each print and put back to 0 in TearDown.
class ReceiptPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        // Written after XDG_CONFIG_HOME points into m_dir, so the PDF folder setting goes to the
        // temporary configuration and not to that of the user running the test.
        settings::setValue("Folders/PdfFolder", m_dir.filePath("pdf"));
        printing::setCupsPrintersForTesting(QStringList{});
        // Five days after the date in the receipt number, so the print date (07/20/2024) and the
        // credited date (07/15/24) cannot be mistaken for each other below.
        Clock::setFixed(QDateTime(QDate(2024, 7, 20), QTime(9, 0)));
        t.addInstallation();
        db::insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    }
    void TearDown() override
    {
        shared().gCopies = 0;
        Clock::setFixed({});
        printing::setCupsPrintersForTesting(std::nullopt);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    test::TestDatabase t;
};

} // namespace

TEST_F(ReceiptPdf, NumberAmountsNotesDuplicateMarkAndBarcodeReadBack)
{
    const db::Row r = test::addReceipt({.recnum = "202407150007",
                                        .amounts = {{"County", Money::dollars(100)}, {"DCounty", Money::dollars(-2)}},
                                        .flags = {{"CPayFlag", "D"}}});
    const db::Row municipality = *db::selectOne("SELECT * FROM tbl_Twpboro");
    re::REReceiptForm form;
    form.payor = "JANE PAYOR";
    form.name = "TEST OWNER";
    form.checknum = "CASH";
    form.control = "00001001";
    form.billNo = "     1";
    form.assLand = "10000";
    form.assImpr = "40000";

    shared().gCopies = 2;
    form.duplicate = true;
    const taxbill::ReceiptPrintResult reprint = re::PrintREReceipt(form, r, municipality);
    ASSERT_EQ(reprint.outcome, taxbill::ReceiptPrintOutcome::Printed);
    ASSERT_FALSE(reprint.pdfFile.isEmpty());
    EXPECT_TRUE(reprint.pdfFile.endsWith("Receipt 2024-07-15-0007.pdf")) << reprint.pdfFile.toStdString();

    shared().gCopies = 1;
    form.duplicate = false;
    const taxbill::ReceiptPrintResult original = re::PrintREReceipt(form, r, municipality);
    ASSERT_EQ(original.outcome, taxbill::ReceiptPrintOutcome::Printed);

    // Asked for after the checks on outcome and file name, so those run even on a machine without
    // the tools.
    REQUIRE_TOOLS("pdftotext", "pdfinfo");
    const QString text = test::runTool("pdftotext", {"-layout", reprint.pdfFile, "-"});
    EXPECT_TRUE(text.contains("Receipt #: 2024-07-15-0007")) << text.toStdString();
    EXPECT_TRUE(text.contains("DATE: 07/20/2024"));
    // The row nets out as 100.00 face less 2.00 discount, 98.00, and the payment line repeats that
    // net.
    EXPECT_TRUE(text.contains(QRegularExpression("COUNTY +5\\.5 +\\$100\\.00 +-\\$2\\.00 +\\$98\\.00")));
    EXPECT_TRUE(text.contains(QRegularExpression("PAYMENT: +\\$98\\.00")));
    EXPECT_TRUE(text.contains("Your payment was credited on 07/15/24. (County paid at Discount.)"));
    EXPECT_TRUE(text.contains("Check #/Cash: CASH"));
    EXPECT_TRUE(text.contains(QRegularExpression("Total: +50,000")));
    // One mark for each of the two copies, which are the two pages counted next.
    EXPECT_EQ(text.count("DUPLICATE RECEIPT"), 2);
    EXPECT_TRUE(test::runTool("pdfinfo", {reprint.pdfFile}).contains(QRegularExpression("Pages:\\s+2\\n")));

    const QString first = test::runTool("pdftotext", {"-layout", original.pdfFile, "-"});
    EXPECT_TRUE(first.contains("Receipt #: 2024-07-15-0007"));
    EXPECT_FALSE(first.contains("DUPLICATE"));

    REQUIRE_TOOLS("zbarimg", "pdftoppm");
    const QString png = m_dir.filePath("receipt");
    // With -singlefile pdftoppm adds no page number to the name, so the image is exactly
    // receipt.png, the file zbarimg reads.
    test::runTool("pdftoppm", {"-r", "300", "-png", "-singlefile", original.pdfFile, png});
    EXPECT_EQ(test::runTool("zbarimg", {"-q", "--raw", "-Scode39.enable", png + ".png"}).trimmed(), "40202407150007");
}
