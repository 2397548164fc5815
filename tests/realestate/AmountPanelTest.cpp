// The amount panel of the taxpayer browser and the amount display window:
// which lines show under which captions, as the two windows' rules say, and
// the totals, which count every line shown or not.
#include "realestate/AmountPanel.h"
#include "support/TestDatabase.h"
#include "taxbill/Installation.h"

#include <gtest/gtest.h>

using re::PanelLine;

namespace {

// Finds a line's setup through lineIndex. The reference returned points into the array passed in,
// so callers keep that array in a named variable; one taken from a temporary array would dangle.
const re::PanelLineSetup& line(const std::array<re::PanelLineSetup, re::kPanelLines>& lines, PanelLine l)
{
    return lines[size_t(re::lineIndex(l))];
}

// County, municipal and school millages are all nonzero and there is no special tax: the fully
// taxed base from which the cases of the totals test take millages away.
re::PanelRates rates()
{
    re::PanelRates r;
    r.countySmr = 5.5;
    r.tmr = 1.375;
    r.smr = 12.5;
    r.btFlag = "T";
    return r;
}

} // namespace

TEST(AmountPanel, LinesAndCaptionsFollowTheRatesByEachWindowsRules)
{
    test::TestDatabase t;
    t.addCountyMillfile({.s1mr = 0.25, .s1TaxName = "LIBRARY TAX"});
    t.addDistrictMillfile({.s1TaxName = "SCHOOL DEBT"});
    // X brings out each window's fallback caption: "Twp/Boro:" in the amount window, "City:" in
    // the browser.
    t.addDistrict({.btFlag = "X"});
    t.addCounty();
    // The row of district 00, ward 0 names the C2Face line and uses up no special line: PARKS, the
    // third row added, still stands at Spec2.
    t.addSpecialTax({.district = "00", .ward = "0", .shortDesc1 = "COUNTY DEBT SERVICE", .mill = 0.3});
    t.addSpecialTax({.taxKey = "000001", .shortDesc1 = "FIRE", .mill = 0.5});
    t.addSpecialTax({.taxKey = "000002", .shortDesc1 = "PARKS", .mill = 0});
    // With FIRE and PARKS this makes seven rows: EXTRA 3 to EXTRA 5 take Spec3 to Spec5, and EXTRA
    // 6 and EXTRA 7 are left over.
    for (int k = 3; k <= 7; ++k)   // rows beyond the fifth have no line
        t.addSpecialTax({.taxKey = QString("00000%1").arg(k), .shortDesc1 = QString("EXTRA %1").arg(k), .mill = 0.1});
    const auto in = taxbill::Installation::load();
    ASSERT_TRUE(in.has_value());
    const re::PanelRates r = re::PanelRates::read(*in);

    const auto shown = re::panelLines(r, re::kAmountWindowPanel);
    EXPECT_EQ(line(shown, PanelLine::C2Face).caption, "County Deb:");   // ten characters, proper-cased
    EXPECT_EQ(line(shown, PanelLine::C1Face).caption, "Library Tax:");
    EXPECT_EQ(line(shown, PanelLine::Sch1Face).caption, "School Debt:");
    EXPECT_EQ(line(shown, PanelLine::Twp).caption, "Twp/Boro:");       // neither T, B nor C
    EXPECT_TRUE(line(shown, PanelLine::Spec2).shown);                   // a row of its own shows it
    EXPECT_EQ(line(shown, PanelLine::Spec2).caption, "Parks:");
    EXPECT_EQ(line(shown, PanelLine::Spec5).caption, "Extra 5:");
    EXPECT_TRUE(line(shown, PanelLine::CTTotal).shown);

    // The same rates under the browser's rules: the long caption stays whole and in capitals, and
    // a special line needs a millage, not merely a row.
    const auto browsed = re::panelLines(r, re::kBrowserPanel);
    EXPECT_EQ(line(browsed, PanelLine::C2Face).caption, "COUNTY DEBT SERVICE:");
    EXPECT_EQ(line(browsed, PanelLine::Twp).caption, "City:");
    EXPECT_TRUE(line(browsed, PanelLine::Spec1).shown);
    EXPECT_FALSE(line(browsed, PanelLine::Spec2).shown);                // its millage is 0
    EXPECT_FALSE(line(browsed, PanelLine::CTTotal).shown);
}

TEST(AmountPanel, TheTotalLinesFollowTheirBodies)
{
    struct Case {
        const char* what;
        re::PanelRates rates;
        bool cTotal, tTotal, sTotal, ctTotal;
    };
    re::PanelRates noCounty = rates();
    noCounty.countySmr = 0;
    // Copied from noCounty, not from rates(), so both millages are 0 here; specialOnly in turn
    // adds its one tax to this.
    re::PanelRates noTwp = noCounty;
    noTwp.tmr = 0;
    re::PanelRates specialOnly = noTwp;
    specialOnly.specials = {{"FIRE", 0.5}};
    re::PanelRates schoolDebtOnly = rates();
    // With the school millage at 0, only the name of the school debt is left to bring up the
    // school total.
    schoolDebtOnly.smr = 0;
    schoolDebtOnly.schoolS1TaxName = "DEBT";
    // The combined total is expected wherever the county or the municipal total is, so one of the
    // two is enough; only the case with neither loses it.
    const Case cases[] = {
        {"all taxed", rates(), true, true, true, true},
        {"no county", noCounty, false, true, true, true},
        {"neither county nor municipality", noTwp, false, false, true, false},
        {"a special tax alone", specialOnly, false, true, true, true},
        {"the school debt alone", schoolDebtOnly, true, true, true, true},
    };
    for (const Case& c : cases) {
        const auto lines = re::panelLines(c.rates, re::kAmountWindowPanel);
        EXPECT_EQ(line(lines, PanelLine::CTotal).shown, c.cTotal) << c.what;
        EXPECT_EQ(line(lines, PanelLine::TTotal).shown, c.tTotal) << c.what;
        EXPECT_EQ(line(lines, PanelLine::STotal).shown, c.sTotal) << c.what;
        EXPECT_EQ(line(lines, PanelLine::CTTotal).shown, c.ctTotal) << c.what;
        EXPECT_TRUE(line(lines, PanelLine::Total).shown) << c.what;
    }
}

TEST(AmountPanel, EveryColumnCountsShownOrNotAndZeroShowsAsCentsAlone)
{
    test::TestDatabase t;
    t.addInstallation();
    // County 100 + 7 = 107 and municipal 20 + 3.50 = 23.50 make 130.50 together; the school's 1000
    // brings the grand total to 1130.50.
    t.addBill({.faces = {{"County", Money::dollars(100)}, {"C1Face", Money::dollars(7)}, {"Twp", Money::dollars(20)},
                         {"S5Face", Money::dollars(3, 50)}, {"School", Money::dollars(1000)}}});
    const db::Row bill = *db::selectOne("SELECT * FROM TCMaster");
    const re::PanelAmounts face = re::panelAmounts(bill, taxbill::Period::Face);
    EXPECT_EQ(face.county, Money::dollars(107));
    EXPECT_EQ(face.twp, Money::dollars(23, 50));   // the fifth special tax counts
    EXPECT_EQ(face.countyTwp, Money::dollars(130, 50));
    EXPECT_EQ(face.grand, Money::dollars(1130, 50));
    EXPECT_EQ(re::panelText(face.of(PanelLine::Spec5)), "$3.50");
    // The bill was given no C2Face amount; it reads as zero, which is written without a digit
    // before the point.
    EXPECT_EQ(re::panelText(face.of(PanelLine::C2Face)), "$.00");
    EXPECT_EQ(re::panelText(Money::dollars(1234, 50)), "$1,234.50");
    EXPECT_EQ(re::panelText(-Money::dollars(12)), "-$12.00");
    const re::PanelAmounts discount = re::panelAmounts(bill, taxbill::Period::Discount);
    // Compared with the face total rather than with a fixed sum, so the test does not depend on
    // the discount rate; the next check ties the grand total to its own three columns.
    EXPECT_LT(discount.grand, face.grand);
    EXPECT_EQ(discount.grand, discount.county + discount.twp + discount.school);
}
