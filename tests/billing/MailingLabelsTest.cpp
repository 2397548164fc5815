// The 3-up mailing labels: where each label stands on its sheet, which bills
// get one, what a label says, and the two windows.
#include "billing/MailingLabels.h"
#include "billing/frmPrint3UpLabels.h"

#include "BillWindowFixture.h"
#include "PageLookup.h"
#include "support/TextOverlap.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>

using billing::LabelRunOptions;
using printing::DrawOp;

namespace {

Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }

class MailingLabelsTest : public test::BillWindowFixture, public test::PageLookup {
protected:
    void reBills(int count)
    {
        for (int n = 1; n <= count; ++n)
            t.addBill({.control = QStringLiteral("%1").arg(1000 + n, 8, 10, QChar('0')), .billNo = test::billNo(n),
                       .scBillNo = QString::number(200000 + n), .name = QStringLiteral("OWNER %1").arg(n),
                       .faces = {{"County", dollars(100)}}});
    }
    // The names labelled, in order.
    QStringList run(const billing::LabelPolicy& policy, LabelRunOptions o = {})
    {
        if (o.startBill.isEmpty())
            o.startBill = "     1";
        s.clear();
        result = billing::runLabels(s, policy, o);
        s.endDoc();
        QStringList names;
        for (const QString& text : s.texts())
            if ((text.startsWith("OWNER") || text.startsWith("TEST") || text.startsWith("NEW")) && !text.contains(','))
                names << text;
        return names;
    }
    int labelsOnPage(int page) const
    {
        int n = 0;
        for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Text))
            n += op->page == page && op->text.startsWith("OWNER");
        return n;
    }
    billing::LabelRunResult result;
};

} // namespace

TEST_F(MailingLabelsTest, PositionsRunAcrossAndDownTheSheets)
{
    struct Case { std::int32_t position, sheet; double left, top; };
    for (const Case& c : {Case{0, 0, 100, 600}, Case{4, 0, 4050, 2050}, Case{29, 0, 8000, 13650}, Case{30, 1, 100, 600},
                          Case{65, 2, 8000, 2050}}) {
        const billing::LabelPlace p = billing::labelPlace(c.position);
        EXPECT_EQ(p.sheet, c.sheet) << c.position;
        EXPECT_EQ(p.left, c.left) << c.position;
        EXPECT_EQ(p.top, c.top) << c.position;
    }
}

TEST_F(MailingLabelsTest, StartingLabelAndNumberOfLabelsOverTheSheets)
{
    reBills(30);
    // Starting label 5: row 2, column 2; one blank line above the name.
    run(billing::realEstateLabels(), {.labels = 1, .startLabel = 5});
    const DrawOp& first = text("OWNER 1");
    EXPECT_EQ(first.x, 4050);
    s.setFontName("Arial");
    s.setFontSize(9);
    EXPECT_NEAR(first.y, 2050 + s.textHeight(), 0.001);

    // 25 with 10 labels: six on the first sheet, four on the next.
    run(billing::realEstateLabels(), {.labels = 10, .startLabel = 25});
    EXPECT_EQ(s.pageCount(), 2);
    EXPECT_EQ(labelsOnPage(1), 6);
    EXPECT_EQ(labelsOnPage(2), 4);
    EXPECT_EQ(text("OWNER 7").x, 100);

    // 30 from the first position fill one sheet and feed no blank one.
    run(billing::realEstateLabels(), {.labels = 30});
    EXPECT_EQ(result.printed, 30);
    EXPECT_EQ(s.pageCount(), 1);

    // 31 feeds one blank sheet first.
    run(billing::realEstateLabels(), {.labels = 1, .startLabel = 31});
    EXPECT_EQ(s.pageCount(), 2);
    EXPECT_EQ(text("OWNER 1").page, 2);
    EXPECT_EQ(text("OWNER 1").x, 100);

    // 0 or less skips nothing; a count of 0 still prints the first label.
    run(billing::realEstateLabels(), {.labels = 0, .startLabel = -3});
    EXPECT_EQ(result.printed, 1);
    EXPECT_EQ(text("OWNER 1").x, 100);
}

TEST_F(MailingLabelsTest, ALabelCarriesTheCurrentAddressClosedUp)
{
    t.addBill({.name = "TEST OWNER", .columns = {{"CoOwner", "CO OWNER"}, {"Addr2", "PO BOX 7"}, {"ZipCode2", "1234"}}});
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002", .name = "TEST OTHER"});
    t.addAddress({.billNo = test::billNo(2), .name = "NEW OTHER", .addr1 = "", .addr2 = "9 ELM ST", .city = "ELSEWHERE  "});
    EXPECT_EQ(run(billing::realEstateLabels()), QStringList({"TEST OWNER", "NEW OTHER"}));
    const DrawOp& owner = text("TEST OWNER");
    EXPECT_EQ(text("CO OWNER").y, owner.y2);
    EXPECT_EQ(text("1 MAIN ST").y, text("CO OWNER").y2);
    EXPECT_TRUE(has("TESTVILLE, PA.  16999 1234"));
    const DrawOp& other = text("NEW OTHER");
    EXPECT_EQ(other.x, 4050);
    EXPECT_EQ(text("9 ELM ST").y, other.y2);   // no co-owner, no Addr1: the lines close up
    EXPECT_TRUE(has("ELSEWHERE, PA.  16999 "));

    // Per capita: two blank lines above the name, no co-owner.
    t.addPCBill({.faces = {{"TPerCapita", dollars(5)}}});
    run(billing::perCapitaLabels());
    s.setFontName("Arial");
    s.setFontSize(9);
    EXPECT_NEAR(text("TEST RESIDENT").y, 600 + 2 * s.textHeight(), 0.001);
    EXPECT_EQ(text("1 MAIN ST").y, text("TEST RESIDENT").y2);
}

// Fault: lines as long as Change Address takes ran across the next label.
// Each line is cut to its label; a short one prints whole.
TEST_F(MailingLabelsTest, LinesAsLongAsTheirBoxesStayOnTheirLabel)
{
    const QString w(50, u'W'), m(50, u'M');
    for (int n = 1; n <= 3; ++n)
        t.addBill({.control = QStringLiteral("0000100%1").arg(n), .billNo = test::billNo(n), .scBillNo = QString::number(200000 + n),
                   .name = n == 3 ? QStringLiteral("OWNER 3") : m, .addr1 = w, .city = QString(35, u'W'),
                   .columns = {{"CoOwner", w}, {"Addr2", m}, {"ZipCode2", "1234"}}});
    t.addPCBill({.name = m, .addr2 = w, .city = QString(35, u'M'), .columns = {{"Addr1", w}}});
    for (const billing::LabelPolicy* policy : {&billing::realEstateLabels(), &billing::perCapitaLabels()}) {
        run(*policy);
        EXPECT_EQ(test::overlappingTexts(s).join("\n").toStdString(), "");
        for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Text)) {
            EXPECT_LE(op->x2, op->x + 3500) << op->text.toStdString();   // a 2 5/8 inch label, from where its text starts
            EXPECT_LE(op->x2, s.scaleWidth()) << op->text.toStdString();
        }
    }
    run(billing::realEstateLabels());
    EXPECT_TRUE(has("OWNER 3"));
    EXPECT_TRUE(s.findTextContaining("MMMMMMMMMM"));
}

TEST_F(MailingLabelsTest, SelectionByStartBillAndExemption)
{
    reBills(3);
    t.addBill({.control = "00001009", .billNo = test::kNoBill, .scBillNo = "A00001", .name = "OWNER BLANK"});
    db::exec("UPDATE TCMaster SET Exempt = 'E' WHERE BillNo = ?", {test::billNo(2)});
    EXPECT_EQ(run(billing::realEstateLabels()), QStringList({"OWNER 1", "OWNER 3"}));
    EXPECT_EQ(run(billing::realEstateLabels(), {.exempts = true, .startBill = "     2"}), QStringList({"OWNER 2", "OWNER 3"}));
    EXPECT_EQ(run(billing::realEstateLabels(), {.startBill = "      "}), QStringList({"OWNER BLANK", "OWNER 1", "OWNER 3"}));
    EXPECT_EQ(run(billing::realEstateLabels(), {.startBill = "' OR 1=1 --"}), QStringList());
}

// Two added school bills have no county bill number. Walked in bill-number
// order, each label must carry its own bill's address, not the other's.
TEST_F(MailingLabelsTest, ABillWithoutACountyNumberGetsItsOwnAddress)
{
    for (int n : {1, 2})
        t.addBill({.control = QStringLiteral("0000900%1").arg(n), .billNo = test::kNoBill, .scBillNo = QStringLiteral("A0000%1").arg(n),
                   .name = QStringLiteral("OWNER %1").arg(n), .faces = {{"School", dollars(100)}}});
    t.addAddress({.scBillNo = "A00001", .name = "NEW ONE"});
    t.addAddress({.scBillNo = "A00002", .name = "NEW TWO"});
    t.addAddress({.scBillNo = "A00001", .name = "NEW ONE AGAIN"});
    EXPECT_EQ(run(billing::realEstateLabels(), {.startBill = "      "}), QStringList({"NEW ONE AGAIN", "NEW TWO"}));
}

// What a real-estate bill still owes, for the unpaid mode.
TEST_F(MailingLabelsTest, UnpaidModeLabelsTheBillsThatStillOwe)
{
    const auto addBill = [&](int n, const test::Faces& faces, db::Fields flags) {
        t.addBill({.control = QStringLiteral("%1").arg(1000 + n, 8, 10, QChar('0')), .billNo = test::billNo(n),
                   .scBillNo = QString::number(200000 + n), .name = QStringLiteral("OWNER %1").arg(n), .faces = faces,
                   .cPayFlag = "F", .tPayFlag = "F", .sPayFlag = "F", .columns = flags});
    };
    addBill(1, {{"County", dollars(100)}}, {});                                      // all paid
    addBill(2, {{"S4Face", dollars(3)}, {"S5Face", dollars(2)}}, {{"TPayFlag", " "}}); // owes only specials 4 and 5
    // The school bills late and pays by installments; its second late one is open.
    addBill(3, {{"School", dollars(300)}}, {{"SPayFlag", "I"}, {"LatePayment1", "100"}, {"LatePayment2", "100"},
                                            {"LatePayment3", "100"}, {"LatePay1Flag", "F"}, {"Pay1Flag", "F"},
                                            {"Pay2Flag", "F"}, {"Pay3Flag", "F"}});
    // The municipality pays by installments, its third one open.
    addBill(4, {{"Twp", dollars(90)}}, {{"TPayFlag", "I"}, {"Payment1", "30"}, {"Payment2", "30"}, {"Payment3", "30"},
                                        {"Pay1Flag", "F"}, {"Pay2Flag", "F"}});
    // All its school installments paid.
    addBill(5, {{"School", dollars(300)}}, {{"SPayFlag", "I"}, {"LatePayment1", "100"}, {"LatePayment2", "100"},
                                            {"LatePayment3", "100"}, {"LatePay1Flag", "F"}, {"LatePay2Flag", "F"},
                                            {"LatePay3Flag", "P"}});
    EXPECT_EQ(run(billing::realEstateLabels(), {.unpaidOnly = true}), QStringList({"OWNER 2", "OWNER 3", "OWNER 4"}));
    EXPECT_EQ(result.printed, 3);
    EXPECT_EQ(run(billing::realEstateLabels()).size(), 5);

    // Per capita: a blank pay flag over a face sum above 0.
    t.addPCBill({.faces = {{"TPerCapita", dollars(5)}}, .tPayFlag = "F"});
    t.addPCBill({.control = "00002002", .billNo = test::billNo(2), .scBillNo = "200002", .name = "TEST UNPAID",
                 .faces = {{"SPerCapita", dollars(5)}}, .tPayFlag = "F"});
    EXPECT_EQ(run(billing::perCapitaLabels(), {.unpaidOnly = true}), QStringList({"TEST UNPAID"}));
}

// --- the windows -------------------------------------------------------------------------

TEST_F(MailingLabelsTest, TheWindowsChecksPrintsAndCounts)
{
    reBills(25);
    frmREPrint3UpLabels w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Print 3 Up Labels");
    EXPECT_TRUE(w.optPrintAll->isChecked());
    EXPECT_EQ(w.txtNumberOfLabels->text(), "99999");

    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok).then(ui::Answer::Ok);
    w.txtNumberOfLabels->setText("");
    w.cmdPrint_Click();
    EXPECT_EQ(boxes.last()->text, "Number Of Bills Must Be Specified");
    EXPECT_EQ(boxes.last()->title, "Select Number Of Labels");
    w.txtNumberOfLabels->setText(" ");
    w.cmdPrint_Click();
    EXPECT_EQ(boxes.last()->text, "Number Of Bills Must Be Numeric");
    w.txtNumberOfLabels->setText("99999");
    w.txtStartLabelNumber->setText("x");
    w.cmdPrint_Click();
    EXPECT_EQ(boxes.last()->title, "Select Starting Label Number");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
    w.txtStartLabelNumber->setText("1");

    boxes.then(ui::Answer::Ok);
    w.cmdPrint_Click();
    EXPECT_EQ(boxes.last()->text, "25 Labels Printed.");
    EXPECT_EQ(boxes.last()->title, "Print Labels");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::None);
    EXPECT_EQ(w.txtRecords->text(), "25");
    EXPECT_EQ(w.txtBillNo->text(), "     1");
    const QStringList printed = newPdfs();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(pageCount(printed[0]), 1);

    db::exec("DELETE FROM tbl_Printers WHERE PrinterType = 'Letter'");
    boxes.then(ui::Answer::Ok);
    w.cmdPrint_Click();
    EXPECT_EQ(boxes.last()->text, "There is currently no letter printer assigned.");
    EXPECT_EQ(boxes.last()->title, "Printer Error");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(boxes.planUsed());
}

TEST_F(MailingLabelsTest, AnInterruptedAddressChangeStopsTheRunAfterTheLabelsBeforeIt)
{
    t.addPCBill({.faces = {{"TPerCapita", dollars(5)}}});
    t.addPCBill({.control = "00002002", .billNo = test::billNo(2), .scBillNo = "200002", .cAddrFlag = "A"});
    frmPCPrint3UpLabels w;
    w.show();
    boxes.then(ui::Answer::Ok);
    w.cmdPrint_Click();
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    EXPECT_TRUE(boxes.last()->text.startsWith("The system has detected an incomplete address change transaction."));
    EXPECT_TRUE(boxes.last()->text.endsWith("\n\nControl #: 00002002   CT Bill #: 2   SC Bill #: 200002"));   // the bill it stopped at
    EXPECT_FALSE(w.isVisible());
    const QStringList printed = newPdfs();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(pageCount(printed[0]), 1);
}

// The print pads the empty Starting Bill # to six blanks; a number typed
// after a click into the box is where the next run starts.
TEST_F(MailingLabelsTest, ANumberClickedIntoThePaddedStartBillIsWhereTheLabelsStart)
{
    reBills(25);
    frmREPrint3UpLabels w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtBillNo->clear();
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    w.cmdPrint_Click();
    ASSERT_EQ(w.txtBillNo->text(), "      ");
    QTest::mouseClick(w.txtBillNo, Qt::LeftButton, {}, QPoint(w.txtBillNo->width() - 4, w.txtBillNo->height() / 2));
    QTest::keyClick(w.txtBillNo, Qt::Key_9);
    EXPECT_EQ(w.txtBillNo->text(), "9");
    w.cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), (QStringList{"25 Labels Printed.", "17 Labels Printed."}));
    EXPECT_EQ(w.txtBillNo->text(), "     9");
}
