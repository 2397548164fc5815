// The real-estate balance summary window: opened from the menu, its refusals
// (no letter printer, a missing row, an adjustment without its bill, the
// printer refusing the document) and a run on the sample database read back
// from the built-in PDF printer.
#include "reports/SummaryWindowFixture.h"
#include "reports/frmREPrintSummaryReport.h"
#include "app/Windows.h"
#include "shell/frmTaxCollector.h"
#include "support/ReadBackTools.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using SummaryWindow = test::summary::WindowTest;
using test::summary::pageTitles;

TEST_F(SummaryWindow, OpensFromTheMenuWithItsButtons)
{
    frmTaxCollector main;
    registerWindows(main);
    main.chooseMenuItem("mnuREReportsPrintSummaryReport");
    // The cast gives null both when no child form has this name and when the form is of another
    // class, so the check below covers both.
    auto* w = qobject_cast<frmREPrintSummaryReport*>(main.childForm("frmREPrintSummaryReport"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Print Tax Summary Report");
    EXPECT_EQ(w->cmdPrint->text(), "&Print");
    EXPECT_EQ(w->cmdExit->text(), "E&xit");
    main.closeOtherWindows();
    test::unregisterWindows();
}

TEST_F(SummaryWindow, WithoutALetterPrinterNothingIsPrintedOrAskedAfterTheLookUp)
{
    auto* w = open<frmREPrintSummaryReport>();
    QStringList statements;
    // Set after the window is open, so the list holds just the statements of the click. The
    // watcher refers to the local list and has to be taken off again before the list goes out of
    // scope.
    db::setStatementWatcher([&](const QString& sql, const db::Params&) { statements << sql; });
    ScriptedMessages boxes;
    // The answer is queued before the click, since the box comes up while cmdPrint_Click() is
    // still running.
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    db::setStatementWatcher({});
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->text, "There is currently no LETTER size printer assigned.");
    EXPECT_EQ(boxes.last()->title, "Printer Error");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    ASSERT_FALSE(statements.isEmpty());
    // The printer look-up being the last statement shows that no bill was read after the refusal.
    EXPECT_TRUE(statements.last().contains("tbl_Printers"));
    // The window closes itself after this refusal, unlike after a document that the printer
    // refuses.
    EXPECT_TRUE(closed());
    EXPECT_TRUE(pdfs().isEmpty());
}

TEST_F(SummaryWindow, MissingRowsAndAdjustmentsWithoutTheirBillPrintNothing)
{
    // With a printer assigned, the run gets past the printer check and reaches the reading that
    // each case breaks.
    assignLetterPrinter();
    // Each case is one statement that spoils the data and the piece of text that the refusal must
    // then contain.
    struct Case {
        const char* name;
        const char* change;
        const char* says;
    } cases[] = {
        {"no municipality", "DELETE FROM tbl_Twpboro", "tbl_Twpboro"},
        {"no county millfile", "DELETE FROM Millfile WHERE District = '00'", "Millfile county row"},
        {"adjustment without its bill", "UPDATE TCAdjust SET BillNo = '  4711'", "bill   4711 has adjustments but no TCMaster row"},
        {"a statement refused", "ALTER TABLE TCVoidDistribution RENAME COLUMN CPayFlag TO OldFlag", ""},
    };
    // All cases share this bill and its adjustment. The third case moves the adjustment to a
    // number that no bill has, which leaves it without a master row.
    t.addBill({.faces = {{"County", Money::dollars(100)}}});
    t.addAdjustment({.faces = {{"County", Money::dollars(90)}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared first in the loop body and so destroyed last, after the window has been deleted
        // and the scripted boxes are gone. Without the rollback, a later case could stop at the
        // damage of an earlier one.
        db::Transaction undone;   // rolled back at the end of the case
        db::exec(c.change);
        auto* w = open<frmREPrintSummaryReport>();
        ScriptedMessages boxes;
        boxes.then(ui::Answer::Ok);
        w->cmdPrint_Click();
        // Exactly one box: the refusal must not be followed by a message of success.
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(boxes.last()->text.contains(c.says)) << boxes.last()->text.toStdString();
        EXPECT_FALSE(boxes.texts().contains("Printing Complete."));
        EXPECT_TRUE(pdfs().isEmpty());
        delete w;
    }

    // Fault: a bill number stored with a line break split the refusal in two.
    db::exec("UPDATE TCAdjust SET BillNo = ?", {"99\n9999"});
    // This change is not rolled back, so it has to stay behind the loop.
    auto* w = open<frmREPrintSummaryReport>();
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    // The whole text is compared. The line break has become a single blank, giving "99 9999",
    // whereas the leading blanks of "  4711" in the case above are kept.
    EXPECT_EQ(boxes.last()->text.toStdString(), "Nothing was printed: bill 99 9999 has adjustments but no TCMaster row.");
    delete w;
}

TEST_F(SummaryWindow, ARefusedDocumentIsNotReportedComplete)
{
    assignLetterPrinter();
    // An ordinary file takes the place of a parent folder, so the PDF folder below it cannot be
    // created and the document cannot be written.
    QFile blocker(m_dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settings::setValue("Folders/PdfFolder", blocker.fileName() + "/pdf");
    auto* w = open<frmREPrintSummaryReport>();
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_FALSE(boxes.texts().contains("Printing Complete."));
    // The window stays open when the document fails.
    EXPECT_FALSE(closed());
}

TEST_F(SummaryWindow, TheSampleDatabasePrintsItsNinePagesToThePdfPrinter)
{
    REQUIRE_TOOLS("pdftotext");
    openSample();
    auto* w = open<frmREPrintSummaryReport>();
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    // The list must match as a whole, so an additional box of any kind fails the test.
    ASSERT_EQ(boxes.texts(), QStringList{"Printing Complete."});
    EXPECT_EQ(boxes.last()->title, "Print Receipt Report");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::None);
    EXPECT_TRUE(closed());
    const QString text = pdfText();
    // The number before each title is the printed page, not the tax column: pages run from 1 to 9
    // without gaps although two of the eleven columns have no page. Titles are cut to ten
    // characters, as in "FIRE PROTE".
    EXPECT_EQ(pageTitles(text), QStringList({"1:COUNTY    ", "2:LIBRARY   ", "3:COUNTY DEB", "4:TOWNSHIP  ", "5:FIRE PROTE",
                                             "6:STREET LIG", "7:PARKS AND ", "8:SCHOOL    ", "9:SCH DEBT  "}))
        << text.toStdString();
    // The label stands once on each page, so nine hits mean that all nine pages were printed down
    // to this line.
    EXPECT_EQ(text.count(QStringLiteral("Receipts Yet To Be Disbursed")), 9);
}
