// The per capita receipts-for-deposit report: its run on fixture rows of
// PCReceipt and PCVoidReceipt, its pages on the recording surface, and
// frmPCPrintReceiptReport with its printer answers and a PDF read back.
#include "core/Clock.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/Settings.h"
#include "platform/Printers.h"
#include "platform/RecordingSurface.h"
#include "reports/DepositFixture.h"
#include "reports/DepositPages.h"
#include "reports/DepositWindowFixture.h"
#include "reports/frmPCPrintReceiptReport.h"
#include "shell/ShellState.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports::deposit;
using printing::DrawOp;
using printing::RecordingSurface;
using test::deposit::addReceipt;
using test::deposit::addVoid;
using test::deposit::Receipt;

namespace {

// Checks the per capita deposit report at four stages: the items a run yields, the drawn page, the
// text of the summary table, and the window from its entries to a finished PDF. The run tests
// store receipts and voids, turn Entries into Options through optionsFor, and compare the items
// and totals that runItems returns. The page and table tests build their Items and Totals by hand,
// so their figures need no stored receipts. The window tests click Print with scripted message
// answers, then look at the boxes shown, whether the window survived and which files were written.
const QDate kJan2(2024, 1, 2), kJan5(2024, 1, 5), kJan8(2024, 1, 8);

Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }

class PerCapitaDeposit : public test::deposit::WindowTest {
protected:
    // The base setup comes first because the UPDATE needs a tbl_Twpboro row to change; on an empty
    // table it would do nothing and raise no error. The order and the flag set here match the
    // "Bill Number Order" caption and the Borough titles that the window tests expect.
    void SetUp() override
    {
        WindowTest::SetUp();
        shell::setReportOrder("BILL");
        db::exec("UPDATE tbl_Twpboro SET BTFlag = 'B'");
    }

    static Options byReceiptNumber(const QString& start, const QString& end)
    {
        Entries e;
        e.by = PrintBy::ReceiptNumber;
        e.startRecNum = start;
        e.endRecNum = end;
        return optionsFor(TaxKind::PerCapita, e);
    }
    // A receipt worth 19.90: 5.00 + 10.00 + 5.00 less a school discount of .10. The totals
    // expected in the run and PDF tests derive from this sum, so changing an amount here changes
    // them too.
    static Receipt paid(const QString& recnum, const QString& checknum = "1234")
    {
        return {.recnum = recnum, .amounts = {{"TPerCapita", dollars(5)}, {"TOccupation", dollars(10)}, {"SPerCapita", dollars(5)},
                                              {"DSPerCapita", dollars(0, -10)}},
                .checknum = checknum, .tPayFlag = "F", .sPayFlag = "D"};
    }
    static Heading heading() { return test::deposit::heading(TaxKind::PerCapita, "Borough"); }
};


} // namespace

// The voids listing opens with its heading whenever the range holds voids and
// closes with its totals, all zero when every void was shown under its receipt.
TEST_F(PerCapitaDeposit, RunOpensTheVoidsListingWhenTheRangeHasVoids)
{
    addReceipt(TaxKind::PerCapita, paid("202401050001"));
    addVoid(TaxKind::PerCapita, "202401050001", kJan5, kJan5);
    RunTotals totals;
    std::vector<Item> items = runItems(byReceiptNumber("202401050000", "202401059999"), &totals);
    // Fatal on a wrong size, since the lines below index into the vector.
    ASSERT_EQ(items.size(), 7u);
    // The receipt and its void share one row item, which is why the voids listing further on has
    // nothing left to count.
    EXPECT_EQ(items[1].lines.size(), 2u);
    EXPECT_EQ(items[3].kind, Item::Kind::Heading);
    EXPECT_EQ(items[3].section, u'V');
    EXPECT_EQ(items[4].kind, Item::Kind::SectionTotals);
    EXPECT_EQ(items[4].totals.count, 0);
    // Receipt and void each count as a transaction, while their money cancels: 19.90 - 19.90 = 0.
    EXPECT_EQ(totals.report.count, 2);
    EXPECT_EQ(totals.report.totalReceived(), Money());
}

// The voided receipt of a void is found by its receipt number alone: a void
// typed 01/05, made 01/08, of a receipt credited 01/02 nets the receipt.
TEST_F(PerCapitaDeposit, ADateCreditedVoidIsFoundByItsReceiptNumberAlone)
{
    addReceipt(TaxKind::PerCapita, paid("202401020001", "CASH"));
    addVoid(TaxKind::PerCapita, "202401020001", kJan5, kJan8);
    Entries e;
    e.by = PrintBy::DateCredited;
    e.startCredited = e.endCredited = "01/05/2024";
    RunTotals totals;
    const std::vector<Item> items = runItems(optionsFor(TaxKind::PerCapita, e), &totals);
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[1].text, kNoReceipts);
    // With no receipts in range a notice stands in for the receipt rows, and the void row already
    // comes at index 3, where the test above has the voids heading.
    EXPECT_EQ(items[3].lines.at(0).recnum, "202401020001");
    // Only the void falls in the range, so the CASH receipt's 19.90 is taken back from cash and
    // the count is 1.
    EXPECT_EQ(totals.report.cash, dollars(-19, 90));
    EXPECT_EQ(totals.report.count, 1);
}

// Positions are measured from the right edge W and in text lines of height h, so the checks hold
// for whatever scale the surface reports. The numbered findText calls depend on what was drawn
// before them, so the drawing order matters.
TEST_F(PerCapitaDeposit, HeadingLineAndTotalsOnThePage)
{
    RecordingSurface s;
    Pages pages(s, heading());
    // A default Item is already a heading for the receipts section.
    Item first;
    pages.draw(first);
    const double W = s.scaleWidth(), h = test::deposit::lineHeight(s);
    EXPECT_NEAR(s.findText("Page:    1")->x2, W, 0.5);
    EXPECT_NEAR(s.findText("   Bill Number Order")->x2, W, 0.5);
    EXPECT_NE(s.findText("Tax Collector Occupation/Per Capita Receipt Report - County/Borough/School"), nullptr);
    EXPECT_EQ(s.findText("SC Bill #")->x, 1000);
    EXPECT_EQ(s.findText("Control #")->x, 2000);
    EXPECT_NEAR(s.findText("County", 2)->x2, W - 10300, 0.5);
    EXPECT_NEAR(s.findText("Per Capita 2")->x2, W - 7300, 0.5);
    EXPECT_EQ(s.findText("Borough")->font.size, 8);
    EXPECT_NE(s.findText("Name / Rec# / Chk#"), nullptr);
    EXPECT_EQ(s.opsOfKind(DrawOp::Kind::Line).front()->drawWidth, 5);

    // One row: the municipal columns print per capita, occupation, per capita 2.
    Item row;
    row.kind = Item::Kind::Row;
    Line l;
    l.figures = Figures(TaxKind::PerCapita);
    // Three different amounts, so that a swapped column shows. Faces 2, 3 and 4 print in the order
    // 2, 4, 3, giving 1.00, 2.00, 3.00 from left to right.
    l.figures.face[2] = dollars(1);    // TPerCapita
    l.figures.face[3] = dollars(3);    // TPerCapita2
    l.figures.face[4] = dollars(2);    // TOccupation
    l.name = "RESIDENT ONE";
    l.recnum = "202401050001";
    l.checknum = "CASH";
    row.lines = {l};
    const double top = s.currentY();
    pages.draw(row);
    EXPECT_NEAR(s.findText("1.00")->x2, W - 9300, 0.5);
    EXPECT_NEAR(s.findText("2.00")->x2, W - 8300, 0.5);
    EXPECT_NEAR(s.findText("3.00")->x2, W - 7300, 0.5);
    EXPECT_NEAR(s.findText("3.00")->y, top, 0.5);
    // The row prints 1 + 2 + 3 = 6.00 twice, as total due and as total received; the second one
    // ends at the right edge.
    EXPECT_NEAR(s.findText("6.00", 2)->x2, W, 0.5);
    EXPECT_NEAR(s.findText("RESIDENT ONE")->y, top + h, 0.6);
    EXPECT_NEAR(s.findText("202401050001 / CASH")->y, top + 2 * h, 0.6);
    EXPECT_NEAR(s.currentY(), top + 3 * h, 0.6);

    Item block;
    block.kind = Item::Kind::SectionTotals;
    block.totals = Totals(TaxKind::PerCapita);
    block.totals.count = 12345;
    block.totals.cash = dollars(6);
    const double start = s.currentY();
    pages.draw(block);
    // The heading has drawn rules as well, so the last one recorded is the block's own.
    EXPECT_NEAR(s.opsOfKind(DrawOp::Kind::Line).back()->y, start + 2 * h, 0.6);
    const DrawOp* count = s.findText("Number Of Transactions:  12,345");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->x, 500);
    EXPECT_NEAR(count->y, start + 4 * h, 0.6);
    // The third 6.00 on the surface: the row printed two, and this block's faces are all zero, so
    // only its cash adds another.
    const DrawOp* cash = s.findText("6.00", 3);
    EXPECT_NEAR(cash->x2, W - 11300, 0.5);
    EXPECT_NEAR(cash->y, start + 6 * h, 0.6);
    EXPECT_NEAR(s.findText("Checks Received:")->y, start + 7 * h, 0.6);
    EXPECT_NEAR(s.currentY(), start + 8 * h, 0.6);
}

// Expected amounts go through the ten-wide mask, so comparing whole lines checks the alignment
// along with the figures. The groups come to 31.00 for the county (10 + 20 + 1 penalty), 18.00 for
// the borough (5 + 10 + 3) and 4.90 for the school (5 - .10), which make the TOTAL of 53.90.
TEST(PerCapitaDepositTexts, SummaryTable)
{
    Totals t(TaxKind::PerCapita);
    t.face = {dollars(10), dollars(20), dollars(5), dollars(3), dollars(10), dollars(5), dollars(0)};
    t.discount[5] = dollars(0, -10);
    t.penalty[0] = dollars(1);
    const QStringList lines = pcSummaryTable(t, "Borough");
    auto f10 = [](Money m) { return FormatRight(m, mask::Amount10); };
    // Must stop the test on failure, because the checks below read up to index 20.
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines[0], "                    Discount       Face    Penalty      Total");
    EXPECT_EQ(lines[2], "       County PC: " + f10(Money()) + " " + f10(dollars(10)) + " " + f10(dollars(1)) + " " + f10(dollars(11)));
    EXPECT_EQ(lines[5], "    County Total: " + f10(Money()) + " " + f10(dollars(30)) + " " + f10(dollars(1)) + " " + f10(dollars(31)));
    EXPECT_EQ(lines[7], "      Borough PC: " + f10(Money()) + " " + f10(dollars(5)) + " " + f10(Money()) + " " + f10(dollars(5)));
    EXPECT_TRUE(lines[8].startsWith("    Borough Occu: " + f10(Money()) + " " + f10(dollars(10))));
    EXPECT_TRUE(lines[9].startsWith("    Borough PC 2: " + f10(Money()) + " " + f10(dollars(3))));
    EXPECT_TRUE(lines[11].startsWith("   Borough Total: "));
    EXPECT_TRUE(lines[11].endsWith(f10(dollars(18))));
    EXPECT_TRUE(lines[16].endsWith(f10(dollars(4, 90))));
    EXPECT_EQ(lines[20], "           TOTAL: " + f10(dollars(0, -10)) + " " + f10(dollars(53)) + " " + f10(dollars(1)) + " " +
                             f10(dollars(53, 90)));
    // The shorter name gets more padding, keeping the label 18 characters wide.
    EXPECT_TRUE(pcSummaryTable(t, "City").at(7).startsWith("         City PC: "));
}

// Each of the three clicks on Print fails for a different reason, and the window must outlive them
// all with no PDF written.
TEST_F(PerCapitaDeposit, WindowOptionsAndPrinterAnswersKeepItOpen)
{
    auto* w = new frmPCPrintReceiptReport;
    m_window = w;
    EXPECT_EQ(w->windowTitle(), "Print Receipt Report");
    EXPECT_EQ(w->orderCaption(), "   Bill Number Order");
    EXPECT_EQ(w->cmdExit->text(), "E&xit");
    EXPECT_TRUE(w->optDateEntered->isChecked());
    EXPECT_TRUE(w->txtEndDateEntered->isEnabled());
    EXPECT_FALSE(w->txtStartDateCredited->isEnabled());
    w->optRecNum->setChecked(true);
    EXPECT_TRUE(w->txtStartRecNum->isEnabled());
    EXPECT_FALSE(w->txtStartDateEntered->isEnabled());

    w->txtStartRecNum->setText("202401050001");
    // Eleven digits, one short of a receipt number, so the first click stops at the entry check
    // before any printer is looked up.
    w->txtEndRecNum->setText("20240105999");
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok).then(ui::Answer::Ok);
    w->cmdPrint_Click();
    w->txtEndRecNum->setText("202401059999");
    w->cmdPrint_Click();
    // A Letter row whose DeviceName is NULL gives another message than no Letter row at all.
    db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", QVariant(QMetaType(QMetaType::QString))}});
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), (QStringList{"End Receipt Number Must Be A Valid Receipt Number",
                                          "There is currently no LETTER size printer assigned.",
                                          "There is currently no report printer assigned."}));
    EXPECT_EQ(boxes.last()->title, "Printer Error");
    // Deferred deletes wait for an event loop, which the test does not run. Without this call a
    // window that had scheduled its own deletion would still exist, and the next check would pass
    // wrongly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_window.isNull());
    EXPECT_TRUE(QDir(pdfFolder()).entryList(QDir::Files).isEmpty());
}

// A cash payment and a check payment on the PDF printer: the cash receipt's
// total under "Cash Received:", the check's under "Checks Received:".
TEST_F(PerCapitaDeposit, ReportOnThePdfPrinterReadsBack)
{
    db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    addReceipt(TaxKind::PerCapita, paid("202401050001", "CASH"));
    Receipt check = paid("202401050002", "1234");
    check.name = "O'HARA SEAN";
    // Raises the check receipt to 7.00 + 10.00 + 5.00 - .10 = 21.90, so the cash and check totals
    // differ and cannot be mistaken for each other.
    check.amounts["TPerCapita"] = dollars(7);
    addReceipt(TaxKind::PerCapita, check);
    auto* w = new frmPCPrintReceiptReport;
    m_window = w;
    // No option button is set, as the window opens with the date entered range selected. The dates
    // are typed without leading zeros.
    w->txtStartDateEntered->setText("1/5/2024");
    w->txtEndDateEntered->setText("1/5/2024");
    w->chkPrintVoidPage->setChecked(false);
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Printing Complete."});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After a completed print the window closes and deletes itself, unlike after the printer
    // errors above.
    EXPECT_TRUE(m_window.isNull());
    const QStringList files = QDir(pdfFolder()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // Placed after the message, window and file checks, so those run before the external tool is
    // needed.
    REQUIRE_TOOLS("pdftotext");
    const QString text = test::runTool("pdftotext", {"-layout", QDir(pdfFolder()).filePath(files.first()), "-"});
    EXPECT_TRUE(text.contains("Tax Collector Occupation/Per Capita Receipt Report - County/Borough/School")) << text.toStdString();
    EXPECT_TRUE(text.contains("Bill Number Order"));
    EXPECT_TRUE(text.contains("O'HARA SEAN"));
    EXPECT_TRUE(text.contains(QRegularExpression("\\*\\*\\* +NO VOIDED RECEIPTS FOUND +\\*\\*\\*")));
    EXPECT_TRUE(text.contains("Tax Collector Occupation/Per Capita Voided Receipt Report - County/Borough/School"));
    EXPECT_TRUE(text.contains(QRegularExpression("Cash Received: +19\\.90")));
    EXPECT_TRUE(text.contains(QRegularExpression("Checks Received: +21\\.90")));
    // The municipal per capita faces of both receipts, 5.00 + 7.00; their only discount is on the
    // school tax, so this line shows none.
    EXPECT_TRUE(text.contains(QRegularExpression("Borough PC: +\\.00 +12\\.00 +\\.00 +12\\.00")));
}
