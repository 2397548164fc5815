// The per capita balance summary window: its refusal without a letter
// printer, a run on the sample database read back from the PDF printer (the
// first page at the top as page 1), and the preview run drawing the same pages.
#include "app/Windows.h"
#include "reports/SummaryWindowFixture.h"
#include "reports/frmPCPrintSummaryReport.h"
#include "shell/frmPrintPreview.h"
#include "shell/frmTaxCollector.h"
#include "support/ReadBackTools.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using PCSummaryWindow = test::summary::WindowTest;
using test::summary::pageTitles;

// Goes through the real menu path: the window classes are registered first, the menu item is
// chosen by name, and the child form is then looked up by its class name. The cast plus the null
// check proves the menu opened this window and not another.
TEST_F(PCSummaryWindow, OpensFromThePerCapitaMenu)
{
    frmTaxCollector main;
    registerWindows(main);
    main.chooseMenuItem("mnuPCReportsPrintSummaryReport");
    auto* w = qobject_cast<frmPCPrintSummaryReport*>(main.childForm("frmPCPrintSummaryReport"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Print Tax Summary Report");
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(192, 255, 255));
    main.closeOtherWindows();
    test::unregisterWindows();
}

// No sample and no letter printer are set up here, so the print run ends in its critical message.
// The window still closes itself and leaves no PDF behind.
TEST_F(PCSummaryWindow, WithoutALetterPrinterNothingIsPrinted)
{
    auto* w = open<frmPCPrintSummaryReport>();
    ScriptedMessages boxes;
    // The answer is queued before the click because the message comes up inside cmdPrint_Click.
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    ASSERT_EQ(boxes.texts(), QStringList{"There is currently no LETTER size printer assigned."});
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(pdfs().isEmpty());
}

TEST_F(PCSummaryWindow, TheSamplePrintsThreePagesTheFirstAtTheTopAsPageOne)
{
    REQUIRE_TOOLS("pdftotext", "pdfinfo");
    openSample();
    auto* w = open<frmPCPrintSummaryReport>();
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    ASSERT_EQ(boxes.texts(), QStringList{"Printing Complete."});
    EXPECT_TRUE(closed());
    const QString text = pdfText();
    // Each entry is the page number, a colon and the title padded to ten characters, so the
    // trailing spaces are part of the comparison.
    EXPECT_EQ(pageTitles(text), QStringList({"1:TOWNSHIP  ", "2:TOWNSHIP  ", "3:SCHOOL    "})) << text.toStdString();
    // As many sheets as pages: no empty sheet before the first.
    const QString info = test::runTool("pdfinfo", {QDir(pdfFolder()).filePath(pdfs().first())});
    // The newline after the 3 keeps a count such as 30 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    // pdftotext ends each page with a form feed, so the first piece is the text of sheet one.
    EXPECT_TRUE(text.split('\f').first().trimmed().startsWith(db::kSampleDistrict));
}

TEST_F(PCSummaryWindow, ThePreviewDrawsThePrintedPagesOneBelowTheOther)
{
    openSample();
    auto* w = open<frmPCPrintSummaryReport>();
    w->show();
    // Unlike printing, previewing leaves the summary window open; the preview keeps it as its
    // caller and needs it for the Print step below.
    w->PreviewSummaryReport();
    frmPrintPreview* preview = frmPrintPreview::instance();
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->lblCallerCaption->text(), " ***  Print Tax Summary Report  *** ");
    EXPECT_EQ(preview->caller(), w);
    EXPECT_FALSE(closed());

    QStringList drawn;
    const auto& ops = preview->surface().ops();
    ASSERT_FALSE(ops.empty());
    const double pageHeight = printing::paperTwips(printing::PaperSize::Letter, printing::Orientation::Landscape).height();
    int titles = 0;
    for (const printing::DrawOp& op : ops) {
        drawn << op.text;
        // Only heading lines end in a page number. Page n must start n - 1 page heights down the
        // surface, so page 3 starts at twice the height.
        const auto m = QRegularExpression("Page: (\\d+)$").match(op.text);
        if (m.hasMatch()) {
            ++titles;
            EXPECT_EQ(op.y, (m.captured(1).toInt() - 1) * pageHeight) << op.text.toStdString();
        }
    }
    // Without this count the position check in the loop would pass even if no heading matched.
    EXPECT_EQ(titles, 3);
    EXPECT_TRUE(drawn.first().endsWith("Page: 1"));
    EXPECT_EQ(ops.front().y, 0);
    EXPECT_EQ(preview->surface().height(), 3 * pageHeight);

    // The preview's Print prints the same document through the summary window.
    REQUIRE_TOOLS("pdftotext");
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    preview->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Printing Complete."});
    const QString text = pdfText();
    QStringList pdfLines;
    for (const QString& l : text.split('\n'))
        if (!l.trimmed().isEmpty())
            pdfLines << l.simplified();
    // Blank lines are dropped and runs of spaces collapsed on both sides, so the comparison covers
    // wording and line order but not the spacing of the extracted text.
    QStringList previewLines;
    for (const QString& l : drawn)
        if (!l.trimmed().isEmpty())
            previewLines << l.simplified();
    EXPECT_EQ(pdfLines, previewLines);
    preview->cmdClose_Click();
}

TEST_F(PCSummaryWindow, MissingRowsAndAdjustmentsWithoutTheirBillPrintAndDrawNothing)
{
    // With a printer assigned, the print run gets past the printer refusal and reaches the missing
    // rows.
    assignLetterPrinter();
    t.addPCBill({.faces = {{"TPerCapita", Money::dollars(10)}}});
    t.addPCAdjustment({.faces = {{"TPerCapita", Money::dollars(8)}}});
    struct Case {
        const char* name;
        // The third case changes only the school number of the adjustment. Bills are matched by
        // both numbers, so the pair no longer finds its master row although BillNo still agrees.
        const char* change;
        const char* says;
    } cases[] = {
        {"no district", "DELETE FROM tbl_District", "tbl_District"},
        {"no municipality", "DELETE FROM tbl_Twpboro", "tbl_Twpboro"},
        {"adjustment without its bill", "UPDATE PCAdjust SET SCBillNo = '200999'", "bill      1 has adjustments but no PCMaster row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so each case starts from complete rows, while its print and
        // preview runs both see the same change.
        db::Transaction undone;   // rolled back at the end of the case
        db::exec(c.change);
        for (const bool preview : {false, true}) {
            auto* w = open<frmPCPrintSummaryReport>();
            w->show();
            ScriptedMessages boxes;
            boxes.then(ui::Answer::Ok);
            // The preview is a shared instance; closing it first means the visibility check below
            // reflects this run alone.
            frmPrintPreview::instance()->cmdClose_Click();
            if (preview)
                w->PreviewSummaryReport();
            else
                w->cmdPrint_Click();
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_TRUE(boxes.last()->text.contains(c.says)) << boxes.last()->text.toStdString();
            EXPECT_TRUE(pdfs().isEmpty());
            EXPECT_FALSE(frmPrintPreview::instance()->isVisible());
            delete w;
        }
    }
}
