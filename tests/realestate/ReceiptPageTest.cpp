// The printed real-estate receipt: the amount table's lines, the notes, and
// where the blocks stand on a recording surface.
#include "core/SharedState.h"
#include "platform/RecordingSurface.h"
#include "realestate/ReceiptPage.h"
#include "support/ReceiptFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TextOverlap.h"
#include "taxbill/ReceiptPrint.h"
#include "taxbill/TaxColumns.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using printing::DrawOp;
using printing::RecordingSurface;
using taxbill::ReceiptAmountLine;

namespace {

// Each test gets a fresh fixture object and works the same way: store a receipt row with
// test::addReceipt, pass that row with the settings to the receipt code, then check the returned
// lines or the operations a RecordingSurface kept. Because the rows and rates are seeded anew,
// tests can reuse receipt number 202407150001. Inside one test each stored receipt needs its own
// number, since addReceipt reads its row back by Recnum.
class ReceiptPage : public ::testing::Test {
protected:
    // The inserts come before the load because the settings are a snapshot: a rate or special tax
    // stored after SetUp is not in them. The receipts themselves are added later by each test, as
    // they are passed separately as rows.
    void SetUp() override
    {
        // No two seeded rates are equal (5.5, .25, 12, .75, 1.5, .125, 1, .5), so a table line
        // that took the rate of another tax shows a wrong figure instead of passing by chance.
        t.addCountyMillfile({.smr = 5.5, .s1mr = 0.25, .s1TaxName = "LIBRARY"});
        t.addDistrictMillfile({.tmr = 12, .smr = 0.75, .s1mr = 1.5, .s1TaxName = "SCH DEBT",
                               .columns = {{"Line1", "  TESTVILLE TAX COLLECTOR  "}, {"Line2", ""},
                                           {"Line3", "1 MAIN ST, TESTVILLE PA"}}});
        t.addDistrict({.twpboro = "TESTVILLE   ", .btFlag = "B"});
        t.addSpecialTax({.district = "00", .ward = "0", .taxKey = "000001", .shortDesc1 = "COUNTY  DEBT ", .mill = 0.125});
        // Key 000002 goes in ahead of 000001 on purpose. Fire must still come out before Street
        // Light, which holds only if the load orders by tax key and not by insertion.
        t.addSpecialTax({.taxKey = "000002", .shortDesc1 = "STREET LIGHT", .mill = 1});
        t.addSpecialTax({.taxKey = "000001", .shortDesc1 = "FIRE", .mill = 0.5});
        // The result is dereferenced unchecked, so the addDistrict call above has to stay: without
        // a tbl_Twpboro row there is nothing to read and no settings to load.
        municipality = *db::selectOne("SELECT * FROM tbl_Twpboro");
        settings = re::REReceiptSettings::load(municipality);
    }

    // Turns the lines into plain strings so that a whole table compares in one expectation. The
    // figures are trimmed because they can carry padding. The year and description are not, so a
    // stray blank in a description still fails the comparison.
    static std::vector<QStringList> cells(const std::vector<ReceiptAmountLine>& lines)
    {
        std::vector<QStringList> out;
        for (const auto& l : lines)
            out.push_back({l.year, l.description, l.rate.trimmed(), l.face.trimmed(), l.discount.trimmed(),
                           l.penalty.trimmed(), l.total.trimmed()});
        return out;
    }

    // The typed side of a receipt, with neither a duplicate mark nor a co-owner, second address
    // line or payor address. Tests change a copy to add what they need. The owner's ZIP has the
    // extra four digits and the payor's has not, which makes the two city lines different texts
    // that a search can tell apart.
    static re::REReceiptForm form()
    {
        re::REReceiptForm f;
        f.payor = "JANE PAYOR";
        f.pCity = "TESTVILLE";
        f.pState = "PA";
        f.pZipCode = "16999";
        f.name = "TEST OWNER";
        f.addr1 = "1 MAIN ST";
        f.city = "TESTVILLE  ";
        f.state = "PA";
        f.zipCode = "16999";
        f.zipCode2 = "1234";
        f.checknum = "CASH";
        f.control = "00001001";
        f.billNo = "     1";
        f.map = "14-001-001";
        f.desc1 = "LOT 1";
        f.assLand = "1250";
        f.assImpr = "0";
        return f;
    }

    // The database is declared first, so it is built before the row and settings and destroyed
    // after them.
    test::TestDatabase t;
    db::Row municipality;
    re::REReceiptSettings settings;
};

// The sign goes with the whole dollars: d(-2) is -$2.00 and d(7, 50) is $7.50. Discounts are
// stored negative, so a total is a plain sum of face, discount and penalty.
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

} // namespace

// Index 0 holds the county's special tax and the municipality's follow from index 1. The count
// covers only the municipal ones, hence 2 while three names are filled. The two time frames
// checked last decide which set of installment flags applies to each body.
TEST_F(ReceiptPage, SettingsHoldTheRatesAndSpecialTaxNamesInTaxKeyOrder)
{
    EXPECT_DOUBLE_EQ(settings.countySMR, 5.5);
    EXPECT_DOUBLE_EQ(settings.countyS1MR, 0.25);
    EXPECT_EQ(settings.specialNames[0], "County  Debt");   // proper case, a double blank kept, trailing blank gone
    EXPECT_DOUBLE_EQ(settings.specialMills[0], 0.125);
    EXPECT_EQ(settings.specialCount, 2);
    EXPECT_EQ(settings.specialNames[1], "Fire");
    EXPECT_EQ(settings.specialNames[2], "Street Light");
    EXPECT_DOUBLE_EQ(settings.specialMills[2], 1);
    EXPECT_EQ(settings.frame(Body::Twp), TimeFrame::Early);
    EXPECT_EQ(settings.frame(Body::School), TimeFrame::Late);
}

TEST_F(ReceiptPage, AmountLinesFollowThePayFlagsRatesAndFaces)
{
    // County at discount: the special lines print on their rates, also with no face.
    db::Row county = test::addReceipt({.recnum = "202407150001",
                                       .amounts = {{"County", d(100)}, {"DCounty", d(-2)}, {"C2Face", d(3)}},
                                       .flags = {{"CPayFlag", "D"}}});
    // The discount flag fills the discount cell on each line, $.00 where nothing was taken, and
    // leaves the penalty cell blank. LIBRARY has a rate but no amount and still gets a line. The
    // grand total is 98 + 3 = 101.
    EXPECT_EQ(cells(re::receiptAmountLines(county, settings)),
              (std::vector<QStringList>{{"2024", "COUNTY", "5.5", "$100.00", "-$2.00", "", "$98.00"},
                                        {"2024", "LIBRARY", ".25", "$.00", "$.00", "", "$.00"},
                                        {"2024", "County  Debt", ".125", "$3.00", "$.00", "", "$3.00"}}));
    EXPECT_EQ(re::receiptGrandTotal(county), d(101));

    // Municipality at face with no Twp amount: only the special tax paid; a
    // whole rate keeps its point.
    db::Row twp = test::addReceipt({.recnum = "202407150002",
                                    .amounts = {{"S2Face", d(7, 50)}, {"DS2Face", d(-1)}},
                                    .flags = {{"TPayFlag", "F"}}});
    // The face flag blanks the discount cell, yet the total still counts the stored discount: 7.50
    // - 1.00 = 6.50. Unlike the county's, a municipal special tax without an amount gets no line,
    // so Fire is missing although it has a rate.
    EXPECT_EQ(cells(re::receiptAmountLines(twp, settings)),
              (std::vector<QStringList>{{"2024", "Street Light", "1.", "$7.50", "", "", "$6.50"}}));
    db::Row borough = test::addReceipt({.recnum = "202407150003", .amounts = {{"Twp", d(50)}, {"PTwp", d(5)}},
                                        .flags = {{"TPayFlag", "P"}}});
    // The description BOROUGH follows from the district's flag "B". At penalty the discount cell
    // is the blank one, and the total is 50 + 5 = 55.
    EXPECT_EQ(cells(re::receiptAmountLines(borough, settings)),
              (std::vector<QStringList>{{"2024", "BOROUGH", "12.", "$50.00", "", "$5.00", "$55.00"}}));

    // Nothing paid: no line, a total of $.00.
    db::Row none = test::addReceipt({.recnum = "202407150004"});
    // The row has no pay flags and no amounts, so even the county specials, which can print on
    // their rate alone, stay out.
    EXPECT_TRUE(re::receiptAmountLines(none, settings).empty());
    EXPECT_EQ(re::receiptGrandTotal(none), Money());
}

// With pay flag "I" the school's penalty cell depends on the installment flags of the school's own
// time frame, while totals add the stored penalty regardless. The three receipts share the same
// amounts and differ only in flags, so a difference in the cells comes from the flags.
TEST_F(ReceiptPage, ASchoolPaidByInstallmentsShowsThePenaltyOfItsOwnInstallments)
{
    // The school bills late here: its installments are the late ones.
    const std::map<QString, Money> amounts{{"School", d(200)}, {"PSchool", d(10)}, {"Sch1Face", d(20)}, {"PSch1Face", d(1)}};
    db::Row late = test::addReceipt({.recnum = "202407150001", .amounts = amounts,
                                     .flags = {{"SPayFlag", "I"}, {"LatePay2Flag", "P"}}});
    // LatePay2Flag "P" makes the school line show its $10.00 penalty. The special line leaves its
    // penalty cell blank under installments, but its total includes it: 20 + 1 = 21.
    EXPECT_EQ(cells(re::receiptAmountLines(late, settings)),
              (std::vector<QStringList>{{"2024", "SCHOOL", ".75", "$200.00", "", "$10.00", "$210.00"},
                                        {"2024", "SCH DEBT", "1.5", "$20.00", "", "", "$21.00"}}));
    EXPECT_EQ(re::receiptInstallmentLine(late, settings.frame(Body::School)),
              "Installment payments received. (Payment #2 paid at Penalty.)");

    // An early installment flag says nothing about a school that bills late.
    db::Row early = test::addReceipt({.recnum = "202407150002", .amounts = amounts,
                                      .flags = {{"SPayFlag", "I"}, {"Pay2Flag", "P"}}});
    // The penalty vanishes from the cell, not from the money: the grand total remains 200 + 10 +
    // 20 + 1 = 231.
    EXPECT_EQ(re::receiptAmountLines(early, settings)[0].penalty, "");
    EXPECT_EQ(re::receiptGrandTotal(early), d(231));
    // No late flag is set, so the sentence keeps its parentheses with nothing in them. Asking for
    // the early frame on the same row finds Pay2Flag and names payment #2.
    EXPECT_EQ(re::receiptInstallmentLine(early, TimeFrame::Late), "Installment payments received. ()");
    EXPECT_EQ(re::receiptInstallmentLine(early, TimeFrame::Early),
              "Installment payments received. (Payment #2 paid at Penalty.)");

    // At penalty the special line shows its penalty too.
    db::Row penalty = test::addReceipt({.recnum = "202407150003", .amounts = amounts, .flags = {{"SPayFlag", "P"}}});
    EXPECT_EQ(re::receiptAmountLines(penalty, settings)[1].penalty.trimmed(), "$1.00");
}

TEST_F(ReceiptPage, CreditedAndInstallmentLinesNameThePeriodOfEachBody)
{
    // One set of pay flags with the municipality's type letter, and both sentences expected from
    // it. An empty installments text means that no body was paid by installments.
    struct Case {
        std::map<QString, QString> flags;
        QString btFlag;
        QString credited;
        QString installments;
    };
    // The edges are in the later rows. Type "X" is none of B, T or C, so the municipality is
    // dropped although its flag is P. A lower-case "d" matches no period. With no body to name,
    // the credited line still ends in the blank after its full stop.
    const Case cases[] = {
        {{{"CPayFlag", "D"}, {"TPayFlag", "F"}}, "B",
         "Your payment was credited on 07/15/24. (County paid at Discount. Borough paid at Face.)", ""},
        {{{"CPayFlag", "I"}, {"TPayFlag", "I"}, {"SPayFlag", "I"}, {"LatePay1Flag", "F"}, {"LatePay3Flag", "P"}}, "T",
         "Your payment was credited on 07/15/24. ",
         "Installment payments received. (Payment #1 paid at Face. Payment #3 paid at Penalty.)"},
        {{{"CPayFlag", "F"}, {"TPayFlag", "P"}, {"SPayFlag", "P"}}, "X",
         "Your payment was credited on 07/15/24. (County paid at Face. School paid at Penalty.)", ""},
        {{{"TPayFlag", "D"}}, "C", "Your payment was credited on 07/15/24. (City paid at Discount.)", ""},
        {{{"TPayFlag", "P"}}, "T", "Your payment was credited on 07/15/24. (Township paid at Penalty.)", ""},
        {{{"CPayFlag", "d"}}, "T", "Your payment was credited on 07/15/24. ", ""},
    };
    int n = 1;
    for (const Case& c : cases) {
        // The counter is padded to four digits, giving 202407150001, 202407150002 and so on, so
        // each case reads back its own row. The 07/15/24 in the expected texts is the fixture's
        // default receipt date.
        db::Row r = test::addReceipt({.recnum = QString("20240715%1").arg(n++, 4, 10, QChar('0')), .flags = c.flags});
        EXPECT_EQ(taxbill::receiptCreditedLine(r, c.btFlag), c.credited);
        EXPECT_EQ(re::receiptInstallmentLine(r, TimeFrame::Late), c.installments);
    }
}

// The receipt is dated July 15 and printed on July 20, so the test can tell which date each block
// uses: the credited sentence takes the receipt's, the identification block the day of printing.
TEST_F(ReceiptPage, ACopyPlacesItsBlocksAndFiguresWhereTheLayoutSays)
{
    db::Row r = test::addReceipt({.amounts = {{"County", d(100)}, {"DCounty", d(-2)}}, .flags = {{"CPayFlag", "D"}}});
    RecordingSurface s;
    re::drawREReceipt(s, r, settings, form(), QDate(2024, 7, 20));

    // Heading: trimmed lines centred on the band, an empty Line2 kept as a line.
    const DrawOp* line1 = s.findText("TESTVILLE TAX COLLECTOR");
    const DrawOp* collector = s.findText("TESTVILLE Tax Collector");
    const DrawOp* line3 = s.findText("1 MAIN ST, TESTVILLE PA");
    ASSERT_TRUE(line1 && collector && line3);
    // 5775 is the middle of the band from 500 to 11050, the same edges the notes box is checked
    // against below. Centring is measured on the trimmed text, since the stored Line1 has blanks
    // at both ends.
    EXPECT_NEAR(line1->x + (line1->x2 - line1->x) / 2, 5775, 1);
    EXPECT_TRUE(collector->font.bold);
    EXPECT_FALSE(line3->font.bold);
    // Two line heights separate the collector line from Line3, one for the collector line itself
    // and one for the empty Line2. Dropping the empty line would halve the distance.
    EXPECT_NEAR(line3->y - collector->y, 2 * (collector->y2 - collector->y), 0.01);

    // Identification: receipt number, the day of printing, the barcode.
    const DrawOp* number = s.findText("Receipt #: 2024-07-15-0001");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->x, 6150);
    EXPECT_TRUE(s.findText("Payment For Tax Year 2024"));
    EXPECT_TRUE(s.findText("07/20/2024"));
    const auto barcodes = s.opsOfKind(DrawOp::Kind::Barcode);
    ASSERT_EQ(barcodes.size(), 1u);
    // The code is the twelve-digit receipt number without dashes, led by "(40" and enclosed in
    // asterisks. The readable number above it splits the same digits as 4-2-2-4.
    EXPECT_EQ(barcodes[0]->text, "*(40202407150001*");
    EXPECT_EQ(barcodes[0]->x, 6150);
    EXPECT_EQ(barcodes[0]->font.size, 14);
    EXPECT_GT(barcodes[0]->y, s.findText("07/20/2024")->y);

    // Owner city line, bill number right-aligned to 10550, figures to 9250.
    EXPECT_TRUE(s.findText("TESTVILLE, PA.  16999-1234"));
    // The bill number keeps its six-character width, so one separating blank and five of padding
    // stand before the 1. Trimming it would change this text.
    const DrawOp* bill = s.findText("Bill #:      1");
    ASSERT_TRUE(bill);
    EXPECT_NEAR(bill->x2, 10550, 0.01);
    EXPECT_EQ(bill->y, s.findTextContaining("Control #: 14-00001001")->y);
    const DrawOp* land = s.findTextContaining("1,250");
    ASSERT_TRUE(land);
    EXPECT_NEAR(land->x2, 9250, 0.01);
    // The figure is padded on the left to 15 characters and its right edge is fixed, which is why
    // the filters below allow leading blanks.
    EXPECT_EQ(land->text.size(), 15);
    const QStringList all = s.texts();
    EXPECT_EQ(all.filter(QRegularExpression("^ +0$")).size(), 1);   // Impr: 0
    // The total is 1250 + 0, so it reads the same as the land value and the text has to occur
    // twice.
    EXPECT_EQ(all.filter(QRegularExpression("^ +1,250$")).size(), 2); // Land and Total

    // Amount table: the cells end 150 inside their columns.
    const DrawOp* total = s.findTextContaining("$98.00");
    ASSERT_TRUE(total);
    // 10900 is the band's right edge, 11050, less the 150 margin.
    EXPECT_NEAR(total->x2, 10900, 0.01);
    EXPECT_NEAR(s.findTextContaining("-$2.00")->x2, 8020, 0.01);
    EXPECT_TRUE(s.findText("REAL ESTATE TAX PAYMENT - TAX YEAR 2024"));

    // Notes, with no duplicate mark and no void stamp.
    EXPECT_TRUE(s.findText("Your payment was credited on 07/15/24. (County paid at Discount.)"));
    EXPECT_FALSE(s.findText("DUPLICATE RECEIPT"));
    EXPECT_FALSE(s.findTextContaining("VOIDED"));
    const DrawOp* thanks = s.findText("Thank you for your payment!");
    ASSERT_TRUE(thanks);
    EXPECT_TRUE(thanks->font.bold && thanks->font.italic && thanks->font.underline);

    // Every box line is 10 dots wide; the last box is the notes box.
    const auto boxes = s.opsOfKind(DrawOp::Kind::Box);
    for (const DrawOp* b : boxes)
        EXPECT_EQ(b->drawWidth, 10);
    // This relies on drawing order: the notes box is drawn last and the total row's box just
    // before it. A box added after either one shifts what back() and size() - 2 refer to, here and
    // in the tests that compare page bottoms.
    const DrawOp* notesBox = boxes.back();
    EXPECT_EQ(notesBox->x, 500);
    EXPECT_EQ(notesBox->x2, 11050);
    EXPECT_EQ(notesBox->y, boxes[boxes.size() - 2]->y2);   // on the total row's bottom edge
    EXPECT_LT(notesBox->y2, s.scaleHeight());               // the page holds it
}

// The mark and the stamp must use room the layout already has. The same row is drawn with only the
// duplicate setting changed, so text or a box bottom that moves is caused by the mark.
TEST_F(ReceiptPage, ADuplicateIsMarkedAndEverythingElseStaysInPlace)
{
    db::Row live = test::addReceipt({.amounts = {{"School", d(10)}}, .flags = {{"SPayFlag", "F"}}});
    RecordingSurface original, again;
    re::drawREReceipt(original, live, settings, form(), QDate(2024, 7, 20));
    re::REReceiptForm dup = form();
    dup.duplicate = true;
    re::drawREReceipt(again, live, settings, dup, QDate(2024, 7, 20));

    const DrawOp* mark = again.findText("DUPLICATE RECEIPT");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->font.size, 16);
    EXPECT_TRUE(mark->font.bold);
    for (const QString& text : {QString("Thank you for your payment!"), QString("Tax Collector")}) {
        ASSERT_TRUE(original.findText(text) && again.findText(text));
        EXPECT_EQ(original.findText(text)->y, again.findText(text)->y);
    }
    EXPECT_EQ(original.opsOfKind(DrawOp::Kind::Box).back()->y2, again.opsOfKind(DrawOp::Kind::Box).back()->y2);

    // A voided receipt carries the void date in 48-point bold, in the same box.
    db::Row voided = test::addReceipt({.recnum = "202407150002", .amounts = {{"School", d(10)}},
                                       .flags = {{"SPayFlag", "F"}}, .vDate = QDate(2024, 8, 2)});
    RecordingSurface v;
    // The duplicate form is used again, so the void stamp is measured on a copy that carries both
    // marks and compared with one that carries only the duplicate mark.
    re::drawREReceipt(v, voided, settings, dup, QDate(2024, 8, 3));
    const DrawOp* stamp = v.findText("VOIDED 08/02/2024");
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->font.size, 48);
    EXPECT_EQ(v.opsOfKind(DrawOp::Kind::Box).back()->y2, again.opsOfKind(DrawOp::Kind::Box).back()->y2);
}

// Blank fields must not pull up what stands below them. The receipt has no amounts because only
// the name and address blocks matter here. Distances are taken in measured line heights, not fixed
// numbers, so they follow the font.
TEST_F(ReceiptPage, PayorAndOwnerColumnsKeepTheirLineCountWhateverIsBlank)
{
    db::Row r = test::addReceipt({});
    auto yOf = [](const RecordingSurface& s, const QString& text) { return s.findText(text)->y; };

    re::REReceiptForm f = form();
    RecordingSurface a;
    re::drawREReceipt(a, r, settings, f, QDate(2024, 7, 20));
    const double line = a.findText("JANE PAYOR")->y2 - a.findText("JANE PAYOR")->y;
    // No payor address: an empty line, the name, the city line, an empty line.
    EXPECT_NEAR(yOf(a, "JANE PAYOR") - yOf(a, "Payor:"), a.findText("Payor:")->y2 - a.findText("Payor:")->y + line, 0.01);
    EXPECT_NEAR(yOf(a, "TESTVILLE, PA.  16999") - yOf(a, "JANE PAYOR"), line, 0.01);

    // Co-owner and both address lines: name, co-owner, addresses, city, then the check line two lines on.
    f.coOwner = "JOHN OWNER";
    f.addr2 = "APT 2";
    f.payor = "";
    f.pAddr2 = "PO BOX 9";
    RecordingSurface b;
    re::drawREReceipt(b, r, settings, f, QDate(2024, 7, 20));
    EXPECT_NEAR(yOf(b, "JOHN OWNER") - yOf(b, "TEST OWNER"), line, 0.01);
    // Three line steps lead from the owner's city line to the check line, leaving two empty lines
    // between them.
    EXPECT_NEAR(yOf(b, "Check #/Cash: CASH") - yOf(b, "TESTVILLE, PA.  16999-1234"), 3 * line, 0.01);
    // The first drawing fills three owner lines (name, address, city) and the second fills five.
    // Equal positions for the check line show that the block's height does not depend on how many
    // are filled.
    EXPECT_EQ(yOf(b, "Check #/Cash: CASH"), yOf(a, "Check #/Cash: CASH"));
    // A blank payor leaves its line empty: the address comes a line below "Payor:"'s empty line.
    EXPECT_NEAR(yOf(b, "PO BOX 9") - yOf(b, "Payor:"), b.findText("Payor:")->y2 - b.findText("Payor:")->y + 2 * line, 0.01);
    EXPECT_FALSE(b.findText("TEST OWNER", 2));
}

// Page breaks belong between copies, not after each one: a break after the last would give a
// fourth page here. The third page is searched for the receipt number to show that a later copy is
// drawn in full.
TEST_F(ReceiptPage, EachCopyIsAPageOfOneDocumentWithNoBlankPageAfter)
{
    db::Row r = test::addReceipt({.amounts = {{"County", d(1)}}, .flags = {{"CPayFlag", "F"}}});
    RecordingSurface s;
    re::printREReceiptCopies(s, 3, r, settings, form(), QDate(2024, 7, 20));
    EXPECT_EQ(s.pageCount(), 3);
    EXPECT_EQ(s.documentCount(), 1);
    EXPECT_EQ(s.texts(3).count("Receipt #: 2024-07-15-0001"), 1);

    // Zero copies must not leave even an empty page behind.
    RecordingSurface none;
    re::printREReceiptCopies(none, 0, r, settings, form(), QDate(2024, 7, 20));
    EXPECT_EQ(none.pageCount(), 0);
}

// The fixture assigns no receipt printer. Three copies are asked for so that a message given per
// copy would show up as three boxes instead of one.
TEST_F(ReceiptPage, WithoutAReceiptPrinterTheRunSaysSoOnceAndPrintsNothing)
{
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    shared().gCopies = 3;
    const db::Row r = test::addReceipt({});
    const taxbill::ReceiptPrintResult result = re::PrintREReceipt(form(), r, municipality);
    // gCopies is shared by the whole program, so it goes back to 0 before the checks: a failing
    // ASSERT returns from the test at once and would otherwise leave 3 for the next one.
    shared().gCopies = 0;
    EXPECT_EQ(result.outcome, taxbill::ReceiptPrintOutcome::NoPrinter);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->text, "There is currently no receipt printer assigned.");
    EXPECT_EQ(boxes.last()->title, "Printer Error");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
}

// With many lines the layout has to give way somewhere, and the void stamp's font is what shrinks.
// The live and the voided copy must end at the same height, so the stamp's room is the same
// whether or not it is drawn.
TEST_F(ReceiptPage, AFullTableKeepsTheWholeReceiptOnItsPage)
{
    // Every body with every special tax it has: eight lines here.
    const std::map<QString, Money> all{{"County", d(100)}, {"C1Face", d(1)}, {"C2Face", d(2)}, {"Twp", d(50)},
                                       {"S1Face", d(3)},   {"S2Face", d(4)}, {"School", d(300)}, {"Sch1Face", d(5)}};
    db::Row live = test::addReceipt({.recnum = "202407150001", .amounts = all,
                                     .flags = {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}}});
    db::Row voided = test::addReceipt({.recnum = "202407150002", .amounts = all,
                                       .flags = {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}},
                                       .vDate = QDate(2024, 8, 2)});
    // Three county lines (base, Library, County Debt), three municipal (base, Fire, Street Light)
    // and two for the school. The positions below mean something only if the table really is this
    // full, so the test stops here otherwise.
    ASSERT_EQ(re::receiptAmountLines(live, settings).size(), 8u);
    RecordingSurface a, b;
    re::drawREReceipt(a, live, settings, form(), QDate(2024, 8, 3));
    re::drawREReceipt(b, voided, settings, form(), QDate(2024, 8, 3));
    const double bottom = a.opsOfKind(DrawOp::Kind::Box).back()->y2;
    EXPECT_LE(bottom, a.scaleHeight());
    EXPECT_EQ(b.opsOfKind(DrawOp::Kind::Box).back()->y2, bottom);
    const DrawOp* stamp = b.findText("VOIDED 08/02/2024");
    ASSERT_TRUE(stamp);
    // The shrunken stamp has a range and not one exact size: smaller than the full 48 points, but
    // not below 18.
    EXPECT_GE(stamp->font.size, 18);
    EXPECT_LT(stamp->font.size, 48);
    EXPECT_TRUE(b.findText("Thank you for your payment!"));

    // A short table keeps the full layout.
    db::Row shortOne = test::addReceipt({.recnum = "202407150003", .amounts = {{"County", d(1)}}, .flags = {{"CPayFlag", "F"}},
                                         .vDate = QDate(2024, 8, 2)});
    RecordingSurface c;
    re::drawREReceipt(c, shortOne, settings, form(), QDate(2024, 8, 3));
    EXPECT_EQ(c.findText("VOIDED 08/02/2024")->font.size, 48);
}

// No pay flags are set, so these sums depend on the money columns alone, unlike the printed cells.
TEST_F(ReceiptPage, ColumnAmountsBodyTotalsAndTheBillNumberShownOfAReceipt)
{
    // Each column takes its face, discount and penalty parts; the bodies
    // group the columns County..C2Face, Twp..S5Face, School..Sch1Face.
    db::Row r = test::addReceipt({.amounts = {{"County", d(100)}, {"DCounty", d(-2)}, {"C2Face", d(3)},
                                              {"S5Face", d(7, 50)}, {"PS5Face", d(0, 75)},
                                              {"Sch1Face", d(20)}, {"PSch1Face", d(1)}, {"Overage", Money::fromCents(-40)}}});
    const std::array<Money, taxbill::kTaxColumnCount> paid = re::receiptColumnAmounts(r);
    // Eleven entries in column order: three for the county, six for the municipality and two for
    // the school. Index 8 is S5Face at 7.50 + 0.75 = 8.25, and index 10 is Sch1Face at 20 + 1 =
    // 21.
    EXPECT_EQ(paid, (std::array<Money, taxbill::kTaxColumnCount>{d(98), Money(), d(3), Money(), Money(), Money(), Money(),
                                                                 Money(), d(8, 25), Money(), d(21)}));
    const taxbill::BodyTotals totals = taxbill::bodyTotals(paid);
    EXPECT_EQ(totals.county, d(101));
    EXPECT_EQ(totals.twp, d(8, 25));
    EXPECT_EQ(totals.school, d(21));
    EXPECT_EQ(totals.grand(), re::receiptGrandTotal(r));
    // The bodies add up to 101 + 8.25 + 21 = 130.25, and the overage of -0.40 brings that to
    // 129.85.
    EXPECT_EQ(re::receiptAmountWithOverage(r), d(129, 85));   // an underpayment accepted
    EXPECT_EQ(re::receiptBillNumber(r), "     1");

    // Only the school paid: the receipt is shown under the school bill number.
    db::Row school = test::addReceipt({.recnum = "202407150002", .amounts = {{"School", d(200)}, {"DSchool", d(-4)}}});
    EXPECT_EQ(re::receiptBillNumber(school), "200001");
    // A municipal special tax alone counts as a county-bill payment.
    db::Row special = test::addReceipt({.recnum = "202407150003", .amounts = {{"S1Face", d(1)}}});
    EXPECT_EQ(re::receiptBillNumber(special), "     1");
}

// A payor, an address or a check number as long as its box allows is cut
// where its half ends: nothing runs into the receipt number, the date, the
// bill's lines or past the band.
TEST_F(ReceiptPage, TextsAsLongAsTheirBoxesStayInTheirHalves)
{
    db::Row r = test::addReceipt({.amounts = {{"County", d(100)}}, .flags = {{"CPayFlag", "F"}}});
    re::REReceiptForm f = form();
    // Some fields are real wording and others a run of W or M, which are wide letters in a
    // proportional font. A limit that only counted characters could pass the first kind and still
    // overflow on the second.
    f.payor = "CORELOGIC TAX SERVICES LLC ATTN: REFUND DEPARTMENT";
    f.pAddr1 = QString(50, u'W');
    f.pAddr2 = "PO BOX 9999999 ATTENTION REFUND PROCESSING UNIT 12";
    f.name = QString(50, u'M');
    f.addr1 = QString(50, u'W');
    f.checknum = QString(80, u'9');
    RecordingSurface s;
    re::drawREReceipt(s, r, settings, f, QDate(2024, 7, 20));
    // The overlaps are joined into one string and compared with an empty one, so a failure prints
    // which texts collide and not just that some do.
    EXPECT_EQ(test::overlappingTexts(s).join("\n").toStdString(), "");
    for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Text)) {
        EXPECT_LE(op->x2, 11050) << op->text.toStdString();
        // Lines of the left half are recognised by their exact start at 1200. Their limit, 5745,
        // is 30 short of the band's middle at 5775, where the right half begins.
        if (op->x == 1200) {   // the payor's, the owner's and the check's lines
            EXPECT_LE(op->x2, 5745) << op->text.toStdString();
        }
    }
    const DrawOp* payor = s.findTextContaining("CORELOGIC TAX SERVICES");
    ASSERT_TRUE(payor);
    // What is drawn must be an unchanged beginning of the payor's name: shortening may only take
    // characters from the end.
    EXPECT_TRUE(QString("CORELOGIC TAX SERVICES LLC ATTN: REFUND DEPARTMENT").startsWith(payor->text));
    // A number too long for the room is left out rather than cut into another.
    EXPECT_TRUE(s.findText("Check #/Cash:"));
}

// Fault: a long check text was cut inside its number ("CERTIFIED CHECK 0001"
// read as check 1). The cut ends before the number; a reprint draws the same
// copy.
TEST_F(ReceiptPage, ACheckTextIsCutBeforeItsNumberNeverInsideIt)
{
    db::Row r = test::addReceipt({.amounts = {{"County", d(100)}}, .flags = {{"CPayFlag", "F"}}});
    re::REReceiptForm f = form();
    // The long number stands in the middle of the text, with words on both sides and a second
    // number at the end. The whole does not fit, so the line falls back to the last words before
    // the first number, and the blank before that number goes too.
    f.checknum = "CERTIFIED CHECK 000123456789 FIRST NATIONAL BANK OF WESTERN PENNSYLVANIA 0001";
    RecordingSurface s;
    re::drawREReceipt(s, r, settings, f, QDate(2024, 7, 20));
    const DrawOp* check = s.findTextContaining("Check #/Cash: ");
    ASSERT_TRUE(check);
    EXPECT_EQ(check->text.toStdString(), "Check #/Cash: CERTIFIED CHECK");
}
