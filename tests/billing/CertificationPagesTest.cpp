// The lien certification letter on a recording surface: heading, tax table
// and closing block, and the copies of one letter.
#include "billing/BillingFixture.h"
#include "billing/CertificationPages.h"
#include "platform/RecordingSurface.h"
#include "support/ReceiptFixture.h"
#include "support/TextOverlap.h"

#include <gtest/gtest.h>

using namespace billing;
using printing::DrawOp;
using printing::RecordingSurface;

namespace {

// Draws certification letters onto a surface that records each drawing operation, then checks the
// recorded texts, fonts and positions, so that no printer or PDF is involved. The fixture loads
// the installation's setup; a test adds its bills and receipts, looks a bill up, joins it with its
// calendars into a letter and draws one or more copies. Positions are compared in the surface's
// own units, with the page width read from the surface and, where lines are counted, the line
// height taken from a recorded text.
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

class CertificationPages : public ::testing::Test {
protected:
    // The rows must be in place before the setup is loaded. The setup is not refreshed afterwards,
    // so a test that changes Millfile has to load it again.
    void SetUp() override
    {
        test::addHillside(t);
        setup = *CertificationSetup::load();
    }

    // Draws one copy for the bill with that county bill number.
    void draw(RecordingSurface& s, const QString& billNo = test::billNo(1), Money paid = d(25), const QString& checkNo = "1001")
    {
        // Each call replaces the fixture's bill. Add the bill and its receipts before drawing, as
        // the lookup reads them here.
        bill = lookUpCertifiedBill(billNo, false);
        // Company, certification number, fee and date are the same for each letter drawn here;
        // only the bill, the payment and the check number vary. The fee of $1,234.50 is large
        // enough to show the thousands separator.
        const CertificationLetter letter{setup, bill, *certificationCalendars(bill.bill, setup.districtMill), "Abbey's Title", "12",
                                         checkNo, d(1234, 50), paid, QDate(2024, 3, 5)};
        drawCertificationCopies(s, 1, letter);
        s.endDoc();
    }

    test::TestDatabase t;
    CertificationSetup setup;
    CertifiedBill bill;
};

} // namespace

TEST_F(CertificationPages, HeadingNamesTheCollectorTheOwnerAndTheAssessment)
{
    t.addBill({.assLand = 300, .assImpr = 456, .columns = {{"HomesteadValue", 150}, {"SitusDesc1", "12 ELM ST"}}});
    RecordingSurface s;
    draw(s);
    const double W = s.scaleWidth();
    // The height of one text serves as the line height, so that positions can be stated as line
    // numbers whatever the font measures.
    const double line = s.findText("Owner:")->y2 - s.findText("Owner:")->y;

    const DrawOp* title = s.findText("Hillside Township Tax Collector");
    ASSERT_TRUE(title);
    // The middle of the title must meet the middle of the page; the small tolerance allows for
    // rounding when the width is halved.
    EXPECT_NEAR(title->x + (title->x2 - title->x) / 2, W / 2, 0.01);
    EXPECT_TRUE(title->font.bold);
    EXPECT_TRUE(s.findText("Phone: (555) 010-0100"));
    EXPECT_DOUBLE_EQ(s.findText("Owner:")->y, 8 * line);   // line 9 of the page
    EXPECT_EQ(s.findText("TEST OWNER")->x, 2500);
    EXPECT_TRUE(s.findText("14-1-00001001"));
    EXPECT_TRUE(s.findText("12 ELM ST"));
    EXPECT_TRUE(s.findText("1"));        // CT Bill #, trimmed
    EXPECT_TRUE(s.findText("200001"));   // SC Bill #

    // The sums behind the figures: 300 land and 456 improvements make 756, and less the homestead
    // exclusion of 150 that leaves 606. All are right-aligned 1000 units from the page's edge.
    for (const char* f : {"300", "456", "756", "-150", "606"}) {
        const DrawOp* op = s.findText(f);
        ASSERT_TRUE(op) << f;
        EXPECT_NEAR(op->x2, W - 1000, 0.01) << f;
    }
    EXPECT_DOUBLE_EQ(s.findText("Assessed Land:")->y, s.findText("Owner:")->y);
    // The exclusion brings a second sum and with it a second line; a bill without one gets a
    // single line, as the next test shows.
    EXPECT_EQ(s.opsOfKind(DrawOp::Kind::Line).size(), 2u);
    // The table's title always starts on line 16.
    EXPECT_DOUBLE_EQ(s.findText("TAX CERTIFICATION")->y, 15 * line);
}

TEST_F(CertificationPages, WithoutHomesteadTheHeadingKeepsItsHeight)
{
    t.addBill({.scBillNo = test::kNoBill, .columns = {{"FarmsteadValue", 70}}});
    RecordingSurface s;
    draw(s);
    const double line = s.findText("Owner:")->y2 - s.findText("Owner:")->y;
    EXPECT_FALSE(s.findText("Homestead Excl:"));
    EXPECT_EQ(s.opsOfKind(DrawOp::Kind::Line).size(), 1u);
    EXPECT_DOUBLE_EQ(s.findText("TAX CERTIFICATION")->y, 15 * line);
    EXPECT_FALSE(s.findText("SC Bill #:"));
}

// The first bill has no special taxes and the second has three, so their tables differ in printed
// lines while the closing block has to stay at one height.
TEST_F(CertificationPages, TheTableShowsWhatWasPaidAndTheFooterStandsWhereItWould)
{
    t.addBill({.control = "1", .billNo = test::billNo(1), .faces = {{"County", d(100)}, {"Twp", d(50)}, {"School", d(300)}},
               .cPayFlag = "D"});
    t.addBill({.control = "2", .billNo = test::billNo(2),
               .faces = {{"County", d(100)}, {"C1Face", d(10)}, {"Twp", d(50)}, {"S1Face", d(5)}, {"School", d(300)},
                         {"Sch1Face", d(20)}}});
    // The receipt records the face of $100.00 and a discount of -$2.00, which together give the
    // $98.00 expected as paid.
    test::addReceipt({.control = "1", .amounts = {{"County", d(100)}, {"DCounty", d(-2)}}, .flags = {{"CPayFlag", "D"}}});
    RecordingSurface one, two;
    draw(one, test::billNo(1));
    draw(two, test::billNo(2));

    const DrawOp* county = one.findText("Discount", 2);   // the first is the column head
    ASSERT_TRUE(county);
    EXPECT_EQ(county->x, 8500);
    // The first $98.00 is the amount due at discount; the second is the amount paid, which ends at
    // the right margin on the same row as its period.
    EXPECT_DOUBLE_EQ(one.findText("$98.00", 2)->x2, one.scaleWidth() - 1000);
    EXPECT_DOUBLE_EQ(one.findText("$98.00", 2)->y, county->y);
    EXPECT_TRUE(one.findText("Unpaid"));            // the school
    EXPECT_TRUE(one.findText("by 4/30/24"));
    EXPECT_TRUE(one.findText("by 8/31/24"));
    EXPECT_FALSE(one.findTextContaining("Fire"));   // at zero: left out
    EXPECT_TRUE(two.findTextContaining("Fire Protection"));
    EXPECT_TRUE(two.findTextContaining("SCH DEBT"));
    // Lines left out come back as blank lines: the closing block does not move.
    EXPECT_DOUBLE_EQ(one.findTextContaining("Requested by:")->y, two.findTextContaining("Requested by:")->y);
}

// Fault: a tax name long enough ran into its first amount ("2024 County Debt
// Service$156.45"). A name is cut to its room; nothing on the letter overlaps.
TEST_F(CertificationPages, NoTextOfTheLetterRunsIntoAnother)
{
    // Gives the school special tax a name too long for its column, leaving the county's row alone.
    // The setup loaded in SetUp still holds the old name, hence the second load.
    db::exec("UPDATE Millfile SET S1TaxName = 'SCHOOL DISTRICT DEBT SERVICE FUND' WHERE District <> '00'");
    setup = *CertificationSetup::load();
    t.addBill({.map = "14-001-001.00-123", .name = "JOHNSON ROBERT & MARGARET ANNE", .assLand = 312500, .assImpr = 687500,
               .faces = {{"County", d(1234, 56)}, {"C1Face", d(100)}, {"C2Face", d(159, 64)}, {"Twp", d(456, 78)}, {"S1Face", d(1000)},
                         {"School", d(3456, 78)}, {"Sch1Face", d(2159, 64)}},
               .cPayFlag = "P",
               .columns = {{"HomesteadValue", 15000}, {"SitusDesc1", "1234 NORTH MOUNTAIN VIEW DRIVE"}, {"CTTaxYear", "2024"},
                           {"SCTaxYear", "2024"}}});
    // The penalty of $123.46 is a tenth of the county's $1,234.56, rounded to the cent.
    test::addReceipt({.amounts = {{"County", d(1234, 56)}, {"PCounty", d(123, 46)}, {"C1Face", d(100)}, {"C2Face", d(159, 64)}},
                      .flags = {{"CPayFlag", "P"}}});
    RecordingSurface s;
    draw(s);
    // Comparing the joined list with an empty text makes a failure print the texts that overlap,
    // not just their number.
    EXPECT_EQ(test::overlappingTexts(s).join("\n").toStdString(), "");
    const DrawOp* label = s.findTextContaining("2024 County Debt");
    // The face of $159.64 less two percent is $156.4472, which rounds to $156.45 and so identifies
    // the row of the county debt tax.
    const DrawOp* discount = s.findText("$156.45");
    ASSERT_TRUE(label && discount) << s.texts().join("|").toStdString();
    EXPECT_EQ(discount->y, label->y);
    // The two must share a row for this comparison of their edges to mean anything, which the line
    // above makes sure of.
    EXPECT_LT(label->x2, discount->x);
    EXPECT_TRUE(s.findTextContaining("2024 SCHOOL D"));   // the school special tax, cut
}

// An owner, a situs and a requesting company as long as their boxes take
// stay inside the letter's right margin.
TEST_F(CertificationPages, TextsAsLongAsTheirBoxesStayInsideTheMargin)
{
    // M and W are among the widest letters, so fifty of them need far more room than an ordinary
    // name of that length.
    t.addBill({.name = QString(50, u'M'), .columns = {{"SitusDesc1", QString(50, u'W')}}});
    RecordingSurface s;
    bill = lookUpCertifiedBill(test::billNo(1), false);
    // Built here and not through draw(), whose company name is fixed.
    const CertificationLetter letter{setup, bill, *certificationCalendars(bill.bill, setup.districtMill), QString(50, u'W'), "12",
                                     "1001", d(25), d(25), QDate(2024, 3, 5)};
    drawCertificationCopies(s, 1, letter);
    s.endDoc();
    EXPECT_EQ(test::overlappingTexts(s).join("\n").toStdString(), "");
    // Goes through all recorded texts, so a text added to the letter later is held to the same
    // margin.
    for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Text))
        EXPECT_LE(op->x2, s.scaleWidth() - 1000) << op->text.toStdString();
    // Only the beginning is looked for, since the name may be cut to fit.
    EXPECT_TRUE(s.findTextContaining("Requested by: WWWW"));
}

TEST_F(CertificationPages, FooterStatesTheFeeThePaymentAndTheDateOverTheRule)
{
    t.addBill({});
    RecordingSurface s;
    draw(s);
    EXPECT_TRUE(s.findText("Requested by: Abbey's Title"));
    EXPECT_TRUE(s.findText("Certification #: 12"));
    const DrawOp* fee = s.findText("Search Fee:  $1,234.50");
    ASSERT_TRUE(fee);
    EXPECT_TRUE(fee->font.underline);
    const DrawOp* paid = s.findText("Paid - Check #: 1001     Amount: $25.00");
    ASSERT_TRUE(paid);
    // The payment is placed relative to the end of the fee and moves with its width. The underline
    // of the fee must be switched off before it is drawn.
    EXPECT_DOUBLE_EQ(paid->x, fee->x2 + 500);
    EXPECT_FALSE(paid->font.underline);
    EXPECT_EQ(s.findText("THANK YOU!")->font.size, 12);

    // The rule is a text of 73 underscores and not a drawn line, so it is searched for as text and
    // its width depends on the font.
    const DrawOp* rule = s.findText(QString(73, u'_'));
    const DrawOp* date = s.findText("03/05/2024");
    const DrawOp* dateWord = s.findText("DATE");
    ASSERT_TRUE(rule && date && dateWord);
    // The date sits over the right end of the rule, 200 units in from its end and 60 units higher,
    // with the word DATE centered on it.
    EXPECT_DOUBLE_EQ(date->x2, rule->x2 - 200);
    EXPECT_DOUBLE_EQ(date->y, rule->y - 60);
    EXPECT_NEAR((dateWord->x + dateWord->x2) / 2, (date->x + date->x2) / 2, 0.01);
    EXPECT_TRUE(s.findText("Certified by: HILLSIDE TWP TAX COLLECTOR"));
    // THANK YOU! is set in size 12; the surface has to be back at 10 afterwards, or whatever is
    // drawn next would come out too large.
    EXPECT_EQ(s.fontSize(), 10);

    RecordingSurface unpaid;
    // With no payment and no check number the whole payment text is left out; it is not printed
    // with a zero amount.
    draw(unpaid, test::billNo(1), Money(), "");
    EXPECT_FALSE(unpaid.findTextContaining("Paid - Check #"));
}

// Each copy takes a page of its own, and pages are counted from 1.
TEST_F(CertificationPages, CopiesAreIdenticalPages)
{
    t.addBill({.faces = {{"County", d(100)}}});
    bill = lookUpCertifiedBill(test::billNo(1), false);
    const CertificationLetter letter{setup, bill, *certificationCalendars(bill.bill, setup.districtMill), "Abbey's Title", "12",
                                     "", d(25), Money(), QDate(2024, 3, 5)};
    RecordingSurface s;
    drawCertificationCopies(s, 3, letter);
    s.endDoc();
    EXPECT_EQ(s.pageCount(), 3);
    EXPECT_EQ(s.texts(1), s.texts(3));
    // Equal texts alone would not reveal a copy that starts lower because a position was carried
    // over from the page before, so a height near the end of the letter is compared as well.
    EXPECT_EQ(s.findText("Requested by: Abbey's Title", 3)->y, s.findText("Requested by: Abbey's Title", 1)->y);
}
