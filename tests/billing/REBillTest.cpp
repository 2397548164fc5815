// The real-estate tax bill as printed: its dates, the bill it finds, and the
// bill section and coupons where they stand on a recording surface.
#include "billing/REBill.h"
#include "billing/REBillPage.h"

#include "PageLookup.h"
#include "support/TestDatabase.h"
#include "support/TextOverlap.h"

#include <cmath>
#include <gtest/gtest.h>

using billing::REBill;
using billing::REBillOutcome;
using printing::DrawOp;
using printing::RecordingSurface;

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }
Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }

class REBillTest : public ::testing::Test, public test::PageLookup {
protected:
    void SetUp() override
    {
        t.addCountyMillfile();
        t.addDistrictMillfile();
        t.addDistrict();
        t.addCounty();
    }

    // The installation as the window reads it, then the bill.
    REBill bill(TimeFrame frame = TimeFrame::Early, const QString& number = test::billNo(1))
    {
        const auto in = billing::REBillInstallation::load();
        EXPECT_TRUE(in.has_value());
        const billing::REBillLookup found = billing::findREBill(*in, frame, number);
        EXPECT_EQ(found.outcome, REBillOutcome::Ready);
        return found.bill;
    }
    // One section drawn at a top offset.
    void section(const REBill& b, double top = 0)
    {
        s.clear();
        billing::drawREBillSection(s, b, top);
    }
    void coupon(const REBill& b, int n, double top = 0)
    {
        s.clear();
        billing::drawInstallmentCoupon(s, b, top, n);
    }

    test::TestDatabase t;
};

} // namespace

// --- dates ------------------------------------------------------------------------------

TEST_F(REBillTest, InterimDatesFollowTheInterimDateAndKeepTheEarlyLastDates)
{
    db::exec("UPDATE Millfile SET LastDate = ?, TaxDate = ? WHERE District = '14'",
             {db::dateParam(d(2020, 12, 31)), db::dateParam(d(2021, 1, 15))});
    const db::Row mill = *db::selectOne("SELECT * FROM Millfile WHERE District = '14'");
    struct Case { QDate interim, discountEnd, faceStart, faceEnd, penaltyStart; };
    int n = 0;
    for (const Case& c : {Case{d(2019, 7, 15), d(2019, 9, 14), d(2019, 9, 15), d(2019, 11, 14), d(2019, 11, 15)},
                          Case{d(2019, 12, 31), d(2020, 2, 28), d(2020, 2, 29), d(2020, 4, 29), d(2020, 4, 30)}}) {
        SCOPED_TRACE(c.interim.toString().toStdString());
        const QString number = test::billNo(++n);
        t.addBill({.control = number, .billNo = number, .ctIntDate = c.interim});
        const db::Row v = *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {number});
        const billing::PrintedDates got = billing::reBillDates(mill, v, false); // a school bill takes them too
        EXPECT_EQ(got.mail, c.interim);
        EXPECT_EQ(got.discountEnd, c.discountEnd);
        EXPECT_EQ(got.faceStart, c.faceStart);
        EXPECT_EQ(got.faceEnd, c.faceEnd);
        EXPECT_EQ(got.penaltyStart, c.penaltyStart);
        EXPECT_EQ(got.lastPay, d(2020, 12, 31));
        EXPECT_EQ(got.taxClaim, d(2021, 1, 15));
    }
}

TEST_F(REBillTest, DatesOfRegularBillsAndOfAnInterimBillBeyondTheLastDay)
{
    db::exec("UPDATE Millfile SET PenDate = ?, LastDate = ?, TaxDate = ? WHERE District = '14'",
             {db::dateParam(d(2019, 7, 1)), db::dateParam(d(2019, 12, 31)), db::dateParam(d(2020, 1, 15))});
    const db::Row mill = *db::selectOne("SELECT * FROM Millfile WHERE District = '14'");
    t.addBill({});
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002", .ctIntDate = d(2019, 10, 15),
               .scIntDate = d(2019, 3, 1)});
    const db::Row regular = *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {test::billNo(1)});
    const db::Row interim = *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {test::billNo(2)});

    // The county billing takes the early calendar; otherwise the late one.
    EXPECT_EQ(billing::reBillDates(mill, regular, true).discountEnd, test::earlyCalendar().disc);
    EXPECT_EQ(billing::reBillDates(mill, regular, true).faceEnd, test::earlyCalendar().face2);
    EXPECT_EQ(billing::reBillDates(mill, regular, false).mail, test::lateCalendar().mail);
    EXPECT_EQ(billing::reBillDates(mill, regular, false).lastPay, test::lateCalendar().last);

    // CTIntDate wins over SCIntDate. Its penalty period begins 02/15/2020,
    // after the last day: the last day and the Tax Claim day move on by the
    // 229 days from 07/01/2019, keeping the penalty period every bill has.
    const billing::PrintedDates late = billing::reBillDates(mill, interim, false);
    EXPECT_EQ(late.mail, d(2019, 10, 15));
    EXPECT_EQ(late.penaltyStart, d(2020, 2, 15));
    EXPECT_EQ(late.lastPay, d(2020, 8, 16));
    EXPECT_EQ(late.taxClaim, d(2020, 8, 31));
}

// --- finding the bill -------------------------------------------------------------------

TEST_F(REBillTest, FindsTheBillByTheNumberOfItsFrameWithItsCurrentVersionAndAddress)
{
    t.addBill({.faces = {{"County", dollars(100)}}});
    t.addAdjustment({.faces = {{"County", dollars(80)}}});
    t.addAdjustment({.faces = {{"County", dollars(60)}}});
    t.addAddress({.name = "FIRST NEW"});
    t.addAddress({.name = "SECOND NEW"});
    t.addAddress({.name = "THIRD NEW"});

    const REBill early = bill(TimeFrame::Early);
    EXPECT_EQ(early.version.integer("AdjNo"), 2);
    EXPECT_EQ(early.version.money("County"), dollars(60));
    EXPECT_EQ(early.address.text("Name"), "THIRD NEW");
    EXPECT_TRUE(early.bodies.county && early.bodies.twp && !early.bodies.school);
    EXPECT_EQ(early.billNo(), test::billNo(1));
    EXPECT_EQ(early.countyName, "Test County");

    const REBill late = bill(TimeFrame::Late, "200001");
    EXPECT_TRUE(!late.bodies.county && !late.bodies.twp && late.bodies.school);
    EXPECT_EQ(late.billNo(), "200001");

    const auto in = billing::REBillInstallation::load();
    EXPECT_EQ(billing::findREBill(*in, TimeFrame::Early, "200001").outcome, REBillOutcome::NotFound);
    EXPECT_EQ(billing::findREBill(*in, TimeFrame::Early, "      ").outcome, REBillOutcome::NotFound);
    EXPECT_EQ(billing::findREBill(*in, TimeFrame::Early, "").outcome, REBillOutcome::NotFound);

    db::exec("UPDATE Millfile SET BillSchool = ' ' WHERE District = '14'");
    const auto noSchool = billing::REBillInstallation::load();
    EXPECT_EQ(billing::findREBill(*noSchool, TimeFrame::Late, "200001").outcome, REBillOutcome::NoBodies);
}

TEST_F(REBillTest, AFlagWithoutItsRowsIsAnIntegrityError)
{
    t.addBill({.adjFlag = "A"});
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002", .cAddrFlag = "A"});
    const auto in = billing::REBillInstallation::load();
    const auto adjusted = billing::findREBill(*in, TimeFrame::Early, test::billNo(1));
    EXPECT_EQ(adjusted.outcome, REBillOutcome::Integrity);
    EXPECT_EQ(adjusted.error, db::IntegrityError::IncompleteAdjustment);
    const auto moved = billing::findREBill(*in, TimeFrame::Early, test::billNo(2));
    EXPECT_EQ(moved.outcome, REBillOutcome::Integrity);
    EXPECT_EQ(moved.error, db::IntegrityError::IncompleteAddress);
}

// Two added school bills have no county bill number. With the municipality
// billing late as well, the look-ups key on BillNo: a look-up by that blank
// number alone takes the other bill's last adjustment.
TEST_F(REBillTest, ABillWithoutACountyNumberGetsItsOwnVersionAndAddress)
{
    db::exec("UPDATE Millfile SET BillTwp = 'L' WHERE District = '14'");
    t.addBill({.control = "00001001", .billNo = test::kNoBill, .scBillNo = "A00001", .faces = {{"School", dollars(500)}}});
    t.addBill({.control = "00001002", .billNo = test::kNoBill, .scBillNo = "A00002", .faces = {{"School", dollars(300)}}});
    t.addAdjustment({.scBillNo = "A00001", .faces = {{"School", dollars(450)}}});
    t.addAdjustment({.scBillNo = "A00001", .faces = {{"School", dollars(400)}}});
    t.addAdjustment({.scBillNo = "A00002", .faces = {{"School", dollars(250)}}});
    t.addAddress({.scBillNo = "A00001", .name = "OWNER OF ONE"});
    t.addAddress({.scBillNo = "A00001", .name = "OWNER OF ONE AGAIN"});
    t.addAddress({.scBillNo = "A00002", .name = "OWNER OF TWO"});

    const REBill two = bill(TimeFrame::Late, "A00002");
    EXPECT_EQ(two.version.money("School"), dollars(250));
    EXPECT_EQ(two.address.text("Name"), "OWNER OF TWO");
    section(two);
    EXPECT_TRUE(has("250.00"));
    EXPECT_TRUE(has("OWNER OF TWO"));
    EXPECT_FALSE(has("400.00"));
}

// --- the section ------------------------------------------------------------------------

TEST_F(REBillTest, SectionTitlesPayeeAndNumbersOfACountyAndMunicipalBill)
{
    db::exec("UPDATE Millfile SET Line1 = 'TESTVILLE TAX COLLECTOR', Line4 = 'TUESDAYS 9-4', TCPhone = ' 555-0100 ', "
             "LateLine1 = 'SCHOOL TAX COLLECTOR' WHERE District = '14'");
    t.addBill({.faces = {{"County", dollars(100)}, {"Twp", dollars(25)}},
               .columns = {{"SCControl", "S0001001"}, {"CoOwner", "  "}, {"WebSite", "www.example"}}});
    const REBill b = bill();
    section(b, 5250);

    EXPECT_EQ(text("TAX NOTICE  2024").y, 5350);
    EXPECT_FALSE(s.findTextContaining("INTERIM"));
    EXPECT_TRUE(has("Township Real Estate"));
    EXPECT_TRUE(has("Test County"));
    EXPECT_TRUE(has("TESTVILLE"));
    EXPECT_TRUE(has("TESTVILLE TAX COLLECTOR"));
    EXPECT_FALSE(has("SCHOOL TAX COLLECTOR"));
    EXPECT_TRUE(has("Temporary Return Service Requested"));
    EXPECT_TRUE(has("TUESDAYS 9-4"));
    const DrawOp& phone = text("555-0100");
    EXPECT_NEAR(phone.x + std::nearbyint(phone.x2 - phone.x), 3450, 0.001);

    // The top row: each value right after its caption's exact width.
    const DrawOp& forCaption = text("FOR ");
    EXPECT_EQ(forCaption.y, 5250 + 175);
    EXPECT_EQ(text("TESTVILLE").x, forCaption.x2);
    EXPECT_EQ(text(test::billNo(1)).x, text("BILL # ").x2);
    EXPECT_EQ(text(test::billNo(1)).font.size, 12);
    EXPECT_EQ(text("03/01/2024").x, text("MAIL DATE ").x2);

    // Headings carry the county's percentages; the owner block closes up.
    EXPECT_TRUE(has("Tax @ 2% Disc."));
    EXPECT_TRUE(has("Tax @ 10% Penalty"));
    EXPECT_EQ(text("Tax @ Face").y, 5250 + 525);
    const DrawOp& name = text("TEST OWNER");
    EXPECT_EQ(name.x, 750);
    EXPECT_EQ(name.y, 5250 + 3150);
    EXPECT_EQ(text("1 MAIN ST").y, name.y2);  // no co-owner line
    EXPECT_TRUE(has("TESTVILLE  PA  16999 "));
    EXPECT_TRUE(has("Control #: 14-00001001"));
    EXPECT_TRUE(has("Map #: 14-001-001"));
    // The online access under the property box, clear of its top edge.
    const DrawOp& web = text("www.example      ");
    EXPECT_EQ(web.x, 4950);
    EXPECT_EQ(web.y, 5250 + 4310);
    EXPECT_EQ(text("Last day to pay local Tax Collector").y, 5250 + 2100);
    EXPECT_TRUE(has("12/31/2024"));
    EXPECT_TRUE(has("01/15/2025"));
}

TEST_F(REBillTest, SectionOfASchoolBillAndOfACombinedBill)
{
    db::exec("UPDATE Millfile SET LateLine1 = 'SCHOOL TAX COLLECTOR', LateTCPhone = '555-0199' WHERE District = '14'");
    t.addBill({.faces = {{"School", dollars(500)}}, .columns = {{"SCControl", "S0001001"}}});
    section(bill(TimeFrame::Late, "200001"));
    EXPECT_TRUE(has("School Real Estate"));
    EXPECT_TRUE(has("TESTVILLE AREA SCHOOL DISTRICT"));   // the FOR text
    EXPECT_TRUE(has("Test County"));
    EXPECT_TRUE(has("SCHOOL TAX COLLECTOR"));
    EXPECT_TRUE(has("555-0199"));
    EXPECT_TRUE(has("Control #: 14-S0001001"));
    EXPECT_TRUE(has("200001"));
    EXPECT_TRUE(has("Tax @ 2% Disc."));     // the district's SD and SP
    EXPECT_TRUE(has("Tax @ 5% Penalty"));

    // The municipality billing late with the school.
    db::exec("UPDATE Millfile SET BillTwp = 'L' WHERE District = '14'");
    db::exec("UPDATE tbl_Twpboro SET Twpboro = 'A', SchoolName = 'B Area School District'");
    const REBill combined = bill(TimeFrame::Late, "200001");
    EXPECT_EQ(billing::forText(combined), "A / B Area SD");
    section(combined);
    EXPECT_TRUE(has("A / B Area SD"));
    EXPECT_TRUE(has("B Area School District"));   // the third title line
    EXPECT_TRUE(has(test::billNo(1)));
    EXPECT_TRUE(has("Control #: 14-S0001001"));
    // A bill without a school control number of its own shows its control number.
    db::exec("UPDATE TCMaster SET SCControl = ' '");
    section(bill(TimeFrame::Late, "200001"));
    EXPECT_TRUE(has("Control #: 14-00001001"));
    coupon(bill(TimeFrame::Late, "200001"), 1);
    EXPECT_TRUE(has("00001001"));
    db::exec("UPDATE tbl_Twpboro SET SchoolName = 'B AREA SCHOOLS'");
    EXPECT_EQ(billing::forText(bill(TimeFrame::Late, "200001")), "A / B AREA SCHOOLS");
}

TEST_F(REBillTest, ReturnServiceTextFollowsTheDistrictWardKey)
{
    db::Row mill = *db::selectOne("SELECT * FROM Millfile WHERE District = '14'");
    EXPECT_EQ(billing::returnServiceText(mill), "Temporary Return Service Requested");
    mill.set("District", "38");
    mill.set("Ward", "0");
    EXPECT_EQ(billing::returnServiceText(mill), "Return Service Requested");
}

TEST_F(REBillTest, AnInterimBillShowsItsEffectiveDateMonthsAndReason)
{
    t.addBill({.billNo = "A00001", .faces = {{"County", dollars(40)}}, .ctIntDate = d(2024, 7, 15),
               .columns = {{"CTMonths", "6"}}});
    db::insert("TCAdds", {{"Control", "00001001"}, {"BillNo", "A00001"}, {"SCBillNo", "200001"},
                          {"Reason", "NEW CONSTRUCTION"}});
    const REBill b = bill(TimeFrame::Early, "A00001");
    section(b);
    EXPECT_TRUE(has("INTERIM "));
    EXPECT_EQ(text("TAX NOTICE  2024").x, text("INTERIM ").x2);
    EXPECT_TRUE(has("Effective Date: 07/15/2024     Months: 6"));
    EXPECT_TRUE(has("NEW CONSTRUCTION"));
    EXPECT_TRUE(has("09/14/2024"));   // On Or Before
    EXPECT_TRUE(has("11/15/2024"));   // On Or After
}

// Fault: the school's bill printed the county/municipal frame's months
// beside the school tax ("Months: .5" beside a tax of one month). Each bill
// prints the months its own taxes were billed for, and a bill whose own
// frames bill the whole year prints no months at all.
TEST_F(REBillTest, EachBillPrintsTheInterimMonthsOfItsOwnFrame)
{
    t.addBill({.faces = {{"County", dollars(20)}, {"Twp", dollars(5)}, {"School", dollars(77, 78)}},
               .ctIntDate = d(2024, 7, 15), .scIntDate = d(2024, 8, 1),
               .columns = {{"CTMonths", ".5"}, {"SCMonths", "1."}, {"Desc1", "LOT 7"}}});
    const QString county = QStringLiteral("Effective Date: 07/15/2024     Months: .5");
    const QString school = QStringLiteral("Effective Date: 08/01/2024     Months: 1.");
    const QString description = QStringLiteral("LOT 7");
    struct Case {
        const char* what;
        TimeFrame frame;
        QString number;
        bool municipalityLate;
        QDate ctIntDate, scIntDate;
        QString printed;
    };
    const Case cases[] = {
        {"county bill", TimeFrame::Early, test::billNo(1), false, d(2024, 7, 15), d(2024, 8, 1), county},
        {"school bill", TimeFrame::Late, "200001", false, d(2024, 7, 15), d(2024, 8, 1), school},
        {"school bill, school whole year", TimeFrame::Late, "200001", false, d(2024, 7, 15), {}, description},
        {"county bill, county whole year", TimeFrame::Early, test::billNo(1), false, {}, d(2024, 8, 1), description},
        {"municipality and school", TimeFrame::Late, "200001", true, d(2024, 7, 15), d(2024, 8, 1), county},
        {"municipality whole year, with the school", TimeFrame::Late, "200001", true, {}, d(2024, 8, 1), school},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::exec("UPDATE Millfile SET BillTwp = ? WHERE District = '14'", {QString(c.municipalityLate ? "L" : "E")});
        db::exec("UPDATE TCMaster SET CTIntDate = ?, SCIntDate = ?", {db::dateParam(c.ctIntDate), db::dateParam(c.scIntDate)});
        section(bill(c.frame, c.number));
        EXPECT_TRUE(has(c.printed));
        if (c.printed == description) {
            EXPECT_FALSE(s.findTextContaining("Months:"));
        }
    }
}

// Fault: owner, co-owner and address lines as long as Change Address takes
// ran over the "Property Description" caption, the control number and the
// property's lines, in all three sections. Every text is cut to its room:
// the mailing block ends before the property box, the property's lines
// inside it, the online access before the date marks, the left column
// before the tax table, the FOR text before MAIL DATE and the coupon's
// values before its right half.
TEST_F(REBillTest, TextsAsLongAsTheirBoxesStayInTheirRooms)
{
    const QString w(50, u'W'), m(50, u'M');
    db::exec("UPDATE Millfile SET Line1 = ?, Line2 = ?, Line3 = ?, Line4 = ?, Line5 = ?, Line6 = ?, Line7 = ?, TCPhone = ? "
             "WHERE District = '14'",
             {w, m, w, m, w, m, w, "(555) 010-0100"});
    db::exec("UPDATE tbl_Twpboro SET Twpboro = ?, SchoolName = ?", {QString(30, u'W'), QString(50, u'M')});
    db::exec("UPDATE tbl_County SET County = ?", {QString(32, u'W')});
    const db::Fields longLines{{"CoOwner", w}, {"Addr2", m}, {"ZipCode2", "9999"}, {"SitusDesc1", w}, {"Desc1", m},
                               {"WebSite", "WWW." + QString(40, u'W') + ".EXAMPLE"}, {"WebControl", QString(20, u'W')},
                               {"WebPassword", QString(20, u'M')}, {"CTMonths", "12"}};
    t.addBill({.map = "14-001-001.00-123456", .name = m, .addr1 = w, .city = QString(35, u'W'),
               .faces = {{"County", dollars(1234, 56)}, {"Twp", dollars(456, 78)}, {"School", dollars(3456, 78)}},
               .columns = longLines});
    t.addBill({.control = "00001002", .billNo = "A00001", .scBillNo = "200002", .name = m, .addr1 = w, .city = QString(35, u'W'),
               .faces = {{"County", dollars(40)}}, .ctIntDate = d(2024, 7, 15), .columns = longLines});
    db::insert("TCAdds", {{"Control", "00001002"}, {"BillNo", "A00001"}, {"SCBillNo", "200002"}, {"Reason", w}});

    for (const auto& [number, control] : {std::pair{test::billNo(1), "00001001"}, std::pair{QStringLiteral("A00001"), "00001002"}}) {
        SCOPED_TRACE(number.toStdString());
        s.clear();
        billing::drawREBill(s, bill(TimeFrame::Early, number), true);
        s.endDoc();
        // The face period's rows close up by 10 twips as the bill lays them
        // out, their letters still well apart: they are left out.
        struct Kept : RecordingSurface {
            void keep(const DrawOp& op) { draw(op); }
        } kept;
        for (const DrawOp& op : s.ops())
            if (!(op.page == 1 && op.x >= 9000 && op.x2 <= 10200 && std::fmod(op.y, 5250) > 2050 && std::fmod(op.y, 5250) < 3050))
                kept.keep(op);
        EXPECT_EQ(test::overlappingTexts(kept).join("\n").toStdString(), "");

        // Each text's room, by where its column starts.
        const double couponValues = text(control).x;   // the coupon's CONTROL # value
        const double couponRight = std::round(s.scaleWidth() / 2 + 1000);
        const double forText = text("FOR ").x2;
        int mailing = 0;
        for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Text)) {
            const std::string what = op->text.toStdString();
            EXPECT_LE(op->x2, s.scaleWidth()) << what;
            if (op->page == 1 && (op->x == 0 || op->x == 250)) {
                EXPECT_LE(op->x2, 3450) << what;   // the left column, before the tax table
            }
            if (op->page == 1 && op->x == 750) {
                ++mailing;
                EXPECT_LE(op->x2, 4900) << what;   // the mailing block, before the property box
            }
            if (op->page == 1 && op->x == 5000) {
                EXPECT_LE(op->x2, 9300) << what;   // the property's lines, inside its box
            }
            if (op->page == 1 && op->x == 4950) {
                EXPECT_LE(op->x2, 8050) << what;   // the online access, before the date marks
            }
            if (op->page == 1 && op->x == forText) {
                EXPECT_LE(op->x2, 7400) << what;   // the FOR text, before MAIL DATE
            }
            if (op->page == 2 && op->x == couponValues) {
                EXPECT_LE(op->x2, couponRight - 100) << what;
                if (op->y2 > std::floor(op->y / 5250) * 5250 + 4595) {   // beside the stub, before its first caption
                    EXPECT_LE(op->x2, text("Tax Collector", 4).x - 100) << what;
                }
            }
        }
        EXPECT_EQ(mailing, 3 * 5);   // name, co-owner, two address lines and the city line in each section

        // No rule of the coupons is drawn through a text.
        for (const DrawOp* rule : s.opsOfKind(DrawOp::Kind::Line))
            for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Text))
                if (rule->page == 2 && op->page == 2 && rule->y == rule->y2 && op->y < rule->y && rule->y < op->y2) {
                    EXPECT_TRUE(rule->x2 <= op->x || op->x2 <= rule->x)
                        << op->text.toStdString() << " crossed by the rule at y " << rule->y;
                }
    }
    // The cut lines keep their beginning.
    EXPECT_TRUE(s.findTextContaining("Effective Date: 07/15/2024"));
    EXPECT_TRUE(s.findTextContaining("Control #: 14-00001002"));
    EXPECT_TRUE(s.findTextContaining("Map #: 14-001-001"));
}

// --- the amounts table ------------------------------------------------------------------

TEST_F(REBillTest, TaxLinesRatesAmountsAndTotals)
{
    db::exec("UPDATE Millfile SET TMR = 0 WHERE District = '14'");
    t.addBill({.faces = {{"County", dollars(0, 50)}, {"Twp", dollars(10)}, {"School", dollars(0)}},
               .columns = {{"DCounty", "0.49"}, {"PCounty", "0.55"}}});
    section(bill());
    // County line at the first slot, 5.5 mills as its rate.
    const DrawOp& county = text("County R/E");
    EXPECT_EQ(county.y, 725);
    EXPECT_EQ(county.x, 5050);
    EXPECT_TRUE(has(".0055"));
    const DrawOp& half = text(".50");
    EXPECT_NEAR(half.x + std::nearbyint(half.x2 - half.x), 10175, 0.001);
    EXPECT_EQ(half.y, 725);
    // A municipal millage of 0 prints a lone point.
    EXPECT_TRUE(has("Township R/E"));
    EXPECT_TRUE(has("."));
    // Totals of the county and the municipality.
    EXPECT_TRUE(has("$10.29"));
    EXPECT_TRUE(has("$10.50"));
    EXPECT_TRUE(has("$11.55"));
    EXPECT_EQ(text("$10.50").y, 2050);

    // A school bill whose school amount is 0: its line prints, the total is $.00.
    section(bill(TimeFrame::Late, "200001"));
    EXPECT_TRUE(has("School R/E"));
    EXPECT_TRUE(has(".0125"));   // 12.5 mills
    EXPECT_EQ(s.texts().count("$.00"), 3);
}

// Where the first tax line stands depends on the municipality's special
// taxes: 695 with five names, 705 with four, 715 with three, 725 with the
// municipality not billing.
TEST_F(REBillTest, FirstTaxLineMovesUpForTheMunicipalSpecialTaxes)
{
    t.addBill({.faces = {{"County", dollars(100)}, {"School", dollars(100)}}});
    struct Case { int names; TimeFrame frame; double y; double size; };
    for (const Case& c : {Case{5, TimeFrame::Early, 695, 7}, Case{4, TimeFrame::Early, 705, 7},
                          Case{3, TimeFrame::Early, 715, 8}, Case{5, TimeFrame::Late, 725, 8}}) {
        SCOPED_TRACE(c.names);
        db::exec("DELETE FROM Spectax");
        for (int k = 1; k <= c.names; ++k)
            t.addSpecialTax({.taxKey = QStringLiteral("00000%1").arg(k), .desc1 = QStringLiteral("TAX %1").arg(k)});
        section(bill(c.frame, c.frame == TimeFrame::Early ? test::billNo(1) : QStringLiteral("200001")), 5250);
        const DrawOp& first = text(c.frame == TimeFrame::Early ? "County R/E" : "School R/E");
        EXPECT_EQ(first.y, 5250 + c.y);
        EXPECT_EQ(first.font.size, c.size);
    }
}

TEST_F(REBillTest, SpecialTaxLinesPrintOnTheirPenaltyAmountWithNotesWhereTheyDiffer)
{
    t.addSpecialTax({.taxKey = "000001", .desc1 = "FIRE PROTECTION", .mill = 0.5, .discount = 2, .penalty = 10});
    t.addSpecialTax({.taxKey = "000002", .desc1 = "STREET LIGHTS", .mill = 0, .discount = 1.5, .penalty = 10});
    t.addSpecialTax({.taxKey = "000003", .desc1 = "PARKS", .mill = 0.2});
    t.addBill({.faces = {{"County", dollars(100)}, {"S1Face", dollars(5)}, {"S2Face", dollars(3)}},
               .columns = {{"S3Face", "4.00"}, {"DS3Face", "3.92"}, {"PS3Face", "0"}}});
    section(bill());
    EXPECT_TRUE(has("Fire Protection"));
    EXPECT_TRUE(has(".0005"));
    const DrawOp& lights = text("Street Lights");
    EXPECT_FALSE(has(".0015"));
    const DrawOp& note = text("@ 1.5%");
    EXPECT_EQ(note.x, 7850);
    EXPECT_EQ(note.y, lights.y + 10);
    EXPECT_EQ(note.font.size, 7);
    EXPECT_FALSE(has("Parks"));          // no penalty amount: no line,
    EXPECT_TRUE(has("$109.76"));         // but in the totals: 98 + 4.90 + 2.94 + 3.92
    EXPECT_TRUE(has("$112.00"));
}

// The county's discount is 2.5 percent: the headings say so, and the
// municipality's 2 percent differs from it, so its line carries a note.
TEST_F(REBillTest, TheCountyPercentagesAreKeptAsStored)
{
    db::exec("UPDATE Millfile SET SD = 2.5 WHERE District = '00'");
    t.addBill({.faces = {{"County", dollars(100)}, {"Twp", dollars(25)}}});
    section(bill());
    EXPECT_TRUE(has("Tax @ 2.5% Disc."));
    EXPECT_FALSE(has("Tax @ 2% Disc."));
    const DrawOp& note = text("@ 2%");
    EXPECT_EQ(note.y, text("Township R/E").y + 10);
    EXPECT_FALSE(has("@ 10%"));
}

TEST_F(REBillTest, TheReductionBlockOfTheChosenFrame)
{
    t.addBill({.assLand = 10000, .assImpr = 40000, .faces = {{"County", dollars(100)}},
               .columns = {{"HFFlag", "A"}, {"HomesteadValue", 8000}, {"ExcFace", "-44.00"},
                           {"LateHFFlag", " "}, {"LateHomesteadValue", 60000}}});
    section(bill());
    EXPECT_TRUE(has("Reduction"));
    EXPECT_TRUE(has("8000"));
    EXPECT_TRUE(has("42000"));
    EXPECT_TRUE(has("-$44.00"));
    section(bill(TimeFrame::Late, "200001"));
    EXPECT_FALSE(has("Reduction"));
}

// --- coupons ----------------------------------------------------------------------------

// An adjusted bill's coupons ask for the installments of its current
// version, the ones payment entry charges, not those it was billed with.
TEST_F(REBillTest, CouponsAskForTheInstallmentsOfTheCurrentVersion)
{
    t.addBill({.faces = {{"County", dollars(300)}},
               .columns = {{"Payment1", "100.00"}, {"Payment2", "100.00"}, {"Payment3", "100.00"},
                           {"PenPayment2", "110.00"}, {"PenPayment3", "110.00"}}});
    t.addAdjustment({.faces = {{"County", dollars(150)}},
                     .columns = {{"Payment1", "50.00"}, {"Payment2", "50.00"}, {"Payment3", "50.00"},
                                 {"PenPayment2", "55.00"}, {"PenPayment3", "55.00"}}});
    const REBill b = bill();
    coupon(b, 1);
    EXPECT_TRUE(has("PAY $50.00"));
    EXPECT_FALSE(has("PAY $100.00"));
    EXPECT_TRUE(has("INSTALLMENTS CANNOT START"));
    EXPECT_TRUE(has("AFTER JUNE 30, 2024"));
    coupon(b, 2, 5250);
    EXPECT_TRUE(has("PAY $55.00"));
    EXPECT_TRUE(has("ON OR BEFORE AUGUST 31, 2024"));
    EXPECT_TRUE(has("2nd"));
    coupon(b, 3, 10500);
    EXPECT_TRUE(has("AFTER October 31, 2024"));   // the third keeps the mask's capitals
    EXPECT_TRUE(has("Please return coupon with 3rd payment."));
}

// The county bills at 10 percent penalty, the school at 5: a county and
// municipal bill's coupons say 10 as its headings do; a school bill's 5.
TEST_F(REBillTest, CouponsPrintThePenaltyPercentageOfTheHeadings)
{
    t.addBill({.faces = {{"County", dollars(300)}, {"School", dollars(300)}}});
    coupon(bill(), 2);
    EXPECT_TRUE(has("AT 10% PENALTY"));
    EXPECT_FALSE(has("AT 5% PENALTY"));
    coupon(bill(TimeFrame::Late, "200001"), 2);
    EXPECT_TRUE(has("AT 5% PENALTY"));
}

TEST_F(REBillTest, CouponIdentificationBlockAndStub)
{
    t.addBill({.columns = {{"CoOwner", "CO OWNER"}, {"Addr2", "PO BOX 7"}, {"ZipCode2", "1234"}}});
    coupon(bill(), 1, 5250);
    const DrawOp& year = text("TAX YEAR: ");
    EXPECT_EQ(year.x, 500);
    EXPECT_EQ(year.y, 5250 + 750);
    EXPECT_EQ(text("2024").y, 5250 + 775);
    EXPECT_EQ(text("2024").x, year.x2);
    EXPECT_TRUE(has(test::billNo(1)));
    // The values stand in one column after the captions.
    const double valueX = text("00001001").x;
    EXPECT_EQ(text("14-001-001").x, valueX);
    EXPECT_EQ(text("TESTVILLE").x, valueX);   // the municipality under SCHOOL:
    for (const char* line : {"TEST OWNER", "CO OWNER", "1 MAIN ST", "PO BOX 7", "TESTVILLE  PA  16999 1234"})
        EXPECT_EQ(text(line).x, valueX) << line;
    EXPECT_EQ(text("CO OWNER").y, text("TEST OWNER").y2);
    // The stub's captions sit under their lines.
    EXPECT_EQ(text("Tax Collector").y, 5250 + 4601);
    const DrawOp& dollarSign = text("$");
    EXPECT_EQ(dollarSign.x, 7500);
    EXPECT_NEAR(dollarSign.y2, 5250 + 4585, 0.001);
}

// Fault: with all five taxpayer lines the city line stood beside the stub's
// "Tax Collector" and was cut to a few letters ("LOWER SOUTHA  PA  19006
// 1234") against its rule, where four lines printed it whole. The city line
// has the room the other lines have, above the stub.
TEST_F(REBillTest, AFiveLineTaxpayerBlockPrintsItsCityLineAsFourLinesDo)
{
    const QString city = "LOWER SOUTHAMPTON TOWNSHIP";
    t.addBill({.city = city, .columns = {{"CoOwner", "CO OWNER"}, {"Addr2", "PO BOX 7"}, {"ZipCode2", "1234"}}});
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002", .city = city,
               .columns = {{"CoOwner", "CO OWNER"}, {"ZipCode2", "1234"}}});
    const QString whole = city + "  PA  16999 1234";
    for (const int number : {1, 2}) {
        SCOPED_TRACE(number);
        for (const double top : {0.0, 5250.0, 10500.0}) {
            coupon(bill(TimeFrame::Early, test::billNo(number)), 1, top);
            const DrawOp& line = text(whole);
            EXPECT_EQ(line.x, text("TEST OWNER").x);
            const double stubRule = top + 4595;
            EXPECT_LE(line.y2, stubRule);   // above the stub's rules and captions
            EXPECT_EQ(test::overlappingTexts(s).join("\n").toStdString(), "");
            for (const DrawOp* rule : s.opsOfKind(DrawOp::Kind::Line))
                if (rule->y == rule->y2 && line.y < rule->y && rule->y < line.y2) {
                    EXPECT_TRUE(rule->x2 <= line.x || line.x2 <= rule->x) << "crossed by the rule at y " << rule->y;
                }
        }
    }
}

TEST_F(REBillTest, ThePagesOfABill)
{
    t.addBill({.faces = {{"County", dollars(100)}}});
    const REBill b = bill();
    billing::drawREBill(s, b, false);
    s.endDoc();
    EXPECT_EQ(s.pageCount(), 1);
    EXPECT_EQ(s.texts().count("MAKE CHECKS PAYABLE TO:"), 3);
    EXPECT_EQ(text("MAKE CHECKS PAYABLE TO:", 3).y - text("MAKE CHECKS PAYABLE TO:", 2).y, 5250);
    s.clear();
    billing::drawREBill(s, b, true);
    s.endDoc();
    EXPECT_EQ(s.pageCount(), 2);
    EXPECT_EQ(text("1st").page, 2);
    EXPECT_EQ(text("3rd").y, 10500 + 750);
}

// The bill has room for six district special taxes; a seventh is not read.
TEST_F(REBillTest, SixDistrictSpecialTaxesCountAndCountyOneComesFirst)
{
    t.addSpecialTax({.district = "00", .ward = "0", .taxKey = "000001", .desc1 = "COUNTY DEBT"});
    for (int k = 1; k <= 7; ++k)
        t.addSpecialTax({.taxKey = QStringLiteral("00000%1").arg(k), .desc1 = QStringLiteral("TAX %1").arg(k), .mill = double(k)});
    t.addSpecialTax({.taxYear = "2023", .taxKey = "000000", .desc1 = "LAST YEAR"});
    const auto in = billing::REBillInstallation::load();
    ASSERT_TRUE(in);
    EXPECT_EQ(in->specials[0].name, "County Debt");
    EXPECT_EQ(in->specials[1].name, "Tax 1");
    EXPECT_EQ(in->specials[6].name, "Tax 6");
    EXPECT_EQ(in->specials[6].mill, 6);
}
