/*
 * Exercises how a bill adjustment or an added bill is checked, prepared and written. A test builds
 * an AdjustEntry, often from the stored bill, turns it into AcceptValues with prepareAccept and
 * hands both to recordAdjustment or recordAddition, then reads TCMaster, TCAdjust or TCAdds back.
 * Typed texts sit in the entry's sheet and the discounts and penalties apart from them in its
 * computed part, so a changed face amount needs a recalculation before prepareAccept if the two
 * are to agree. The fixture supplies the database, one bill, the loaded rates and a clock held at
 * one day.
 */
#include "support/InterruptedWrites.h"
#include "support/TestEngine.h"
#include "taxbill/AdjustRecord.h"

#include "core/Clock.h"
#include "db/CurrentValues.h"
#include "support/TestDatabase.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace taxbill;

namespace {

// The result is dereferenced unchecked, so the text has to be a readable decimal such as "562.50".
Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }
// The fixture's clock and the date handed to the record functions both come from this constant,
// which lets a stored AdjDate be compared exactly.
const QDate kToday(2024, 6, 14);

// Queries anew at each call, so a test calls it again after a write to see the changed AdjFlag.
// The bill has to exist, because the result is dereferenced without a check.
db::Row master(const QString& billNo = test::billNo(1))
{
    return *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {billNo});
}

// Takes the master row as its starting point. After a recording the tests pass a freshly read
// master, so the look-up works from the flag as it now stands.
db::Row current(const db::Row& m)
{
    return *db::currentBillVersion(TaxKind::RealEstate, m).row;
}

// The screen as the look-up leaves it for a bill version, with the twins
// worked out as ACCEPT does.
AdjustEntry entryFor(const db::Row& version, const AdjustRates& r)
{
    AdjustEntry e;
    // The bill and control numbers keep their padding, since a short bill number is stored with
    // leading blanks, as in "   123". The descriptive texts below are trimmed.
    e.billNo = version.text("BillNo");
    e.control = version.text("Control");
    e.map = version.text("Map").trimmed();
    e.name = version.text("Name").trimmed();
    e.addr1 = version.text("Addr1").trimmed();
    e.city = version.text("City").trimmed();
    e.state = version.text("State").trimmed();
    e.zipCode = version.text("ZipCode").trimmed();
    e.landUse = version.text("LandUse").trimmed();
    e.acreage = version.text("Acreage").trimmed();
    e.reason = "ASSESSMENT APPEAL";
    AdjustSheet& s = e.sheet;
    s.assLand = QString::number(version.integer("AssLand"));
    s.assImpr = QString::number(version.integer("AssImpr"));
    s.hsExclusion = s.fsExclusion = s.lateHSExclusion = s.lateFSExclusion = "0";
    // Zero, not blank: checkAmounts takes a blank exclusion amount for one that could not be
    // worked out and refuses it.
    s.excFace = s.lateExcFace = "0";
    // Stored amounts go through moneyText, so 1234.5 becomes "$1,234.50". changeFlags has to read
    // that text back as the same amount, or an untouched bill would count as changed.
    for (int f = 0; f < kFaceCount; ++f)
        s.face[f] = moneyText(version.money(faceColumn(f)));
    for (int i = 0; i < 3; ++i) {
        s.payment[i] = moneyText(version.money(QStringLiteral("Payment%1").arg(i + 1)));
        s.latePayment[i] = moneyText(version.money(QStringLiteral("LatePayment%1").arg(i + 1)));
    }
    // Fills e.computed from the face amounts just set. A test that edits a face later and expects
    // matching discounts has to call this again.
    RecalculateFromFaceAmounts(s, e.computed, r);
    return e;
}

class AdjustRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is shared by the whole process, so it is set here for each test and released
        // in TearDown; otherwise the fixed day would leak into tests that run later.
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        t.addInstallation();
        // The second group holds columns that entryFor does not copy. They give the carry-over
        // test values that can reach a new version by way of the earlier row and not through the
        // entry.
        t.addBill({.faces = {{"County", m("100")}, {"Twp", m("25")}, {"School", m("562.50")}},
                   .columns = {{"HomesteadValue", 5000}, {"FarmsteadValue", 700}, {"CGAssLand", 12},
                               {"SitusStreet", "O'HARA"}, {"StreetName", "MAIN"}, {"SCControl", "00001001"},
                               {"Addr3", "PO BOX 7"}, {"LateAssLand", 11000}}});
        // Has to follow addInstallation: load gives an empty result when a rate row is missing,
        // and that result is dereferenced here.
        rates = *AdjustRates::load();
    }
    void TearDown() override { Clock::setFixed({}); }

    test::TestDatabase t;
    AdjustRates rates;
};

} // namespace

TEST_F(AdjustRecordTest, FirstAdjustmentFlagsTheMasterAndStoresVersionOne)
{
    const db::Row mst = master();
    AdjustEntry e = entryFor(current(mst), rates);
    // Lowers the county face from 100 to 80. The recalculation below then gives 80 less 2 percent,
    // 78.40, and 80 plus 10 percent, 88, which are the DCounty and PCounty values expected further
    // down.
    e.sheet.face[FCounty] = "80";
    e.name = "O'BRIEN";
    RecalculateFromFaceAmounts(e.sheet, e.computed, rates);
    const AcceptValues v = prepareAccept(e, rates);
    // The return value is the number of the version just written; a bill without earlier versions
    // starts at 1.
    EXPECT_EQ(recordAdjustment(mst, current(mst), e, v, kToday), 1);

    const db::Row after = master();
    EXPECT_EQ(after.text("AdjFlag"), "A");
    EXPECT_EQ(after.money("County"), m("100")); // the master keeps the bill as billed
    const db::Row version = current(after);     // the current-values rule now finds the new row
    EXPECT_EQ(version.integer("AdjNo"), 1);
    EXPECT_EQ(version.money("County"), m("80"));
    EXPECT_EQ(version.money("DCounty"), m("78.40"));
    EXPECT_EQ(version.money("PCounty"), m("88"));
    EXPECT_EQ(version.money("School"), m("562.50"));
    EXPECT_EQ(version.text("Name"), "O'BRIEN");
    EXPECT_EQ(version.text("CFlag"), "A");
    // An unchanged body gets one blank, not an empty text. Only the county amount differs here, so
    // the municipal and school flags stay " ".
    EXPECT_EQ(version.text("TFlag"), " ");
    EXPECT_EQ(version.text("SFlag"), " ");
    EXPECT_EQ(version.text("AdjFlag"), "A");
    EXPECT_EQ(version.text("Reason"), "ASSESSMENT APPEAL");
    EXPECT_EQ(version.date("AdjDate"), kToday);
    EXPECT_EQ(version.text("Control"), mst.text("Control"));
    EXPECT_EQ(version.text("SCBillNo"), mst.text("SCBillNo"));
    EXPECT_EQ(version.text("CTTaxYear"), "2024"); // the county row's year under "County Bill #"
    // Fixed-width columns are filled with blanks when there is nothing to store: two for the
    // months, fifty for the land use description. The date has no such filler and is null.
    EXPECT_EQ(version.text("CTMonths"), "  ");
    EXPECT_TRUE(version.isNull("CTIntDate"));
    EXPECT_EQ(version.text("LDesc"), QString(50, ' '));
}

// Columns the window does not show come from the version before, so that a
// later adjustment still has the homestead values and the situs parts.
// The flag and the version are one action: when the version cannot be
// written, the master is not left flagged without it.
TEST_F(AdjustRecordTest, FailedVersionLeavesTheMasterUnflagged)
{
    // The trigger makes the insert into TCAdjust fail, which surfaces as db::Error. The master's
    // flag has to be blank afterwards, whether or not it was set before the failing insert.
    test::createRefusingTrigger("CREATE TRIGGER refuse BEFORE INSERT ON TCAdjust BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const db::Row mst = master();
    AdjustEntry e = entryFor(current(mst), rates);
    EXPECT_THROW(recordAdjustment(mst, current(mst), e, prepareAccept(e, rates), kToday), db::Error);
    EXPECT_EQ(master().text("AdjFlag"), " ");
    // The same question for an addition, which writes a TCMaster row and a TCAdds row. With the
    // second refused, the count of 1 is the fixture's own bill, so the new master row did not stay
    // behind.
    test::createRefusingTrigger("CREATE TRIGGER refuseAdds BEFORE INSERT ON TCAdds BEGIN SELECT RAISE(ABORT, 'refused'); END");
    e.sheet.adding = true;
    // Already padded to six characters, because checkAddition, which does the padding, is not
    // called in this test.
    e.billNo = "   777";
    EXPECT_THROW(recordAddition(e, prepareAccept(e, rates), rates, std::nullopt, kToday), db::Error);
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCMaster").toInt(), 1);
}

TEST_F(AdjustRecordTest, ColumnsNotOnTheScreenAreCarriedOver)
{
    const db::Row mst = master();
    AdjustEntry e = entryFor(current(mst), rates);
    recordAdjustment(mst, current(mst), e, prepareAccept(e, rates), kToday);
    const db::Row version = current(master());
    EXPECT_EQ(version.integer("HomesteadValue"), 5000);
    EXPECT_EQ(version.integer("FarmsteadValue"), 700);
    EXPECT_EQ(version.integer("CGAssLand"), 12);
    EXPECT_EQ(version.integer("LateAssLand"), 11000);
    EXPECT_EQ(version.text("SitusStreet"), "O'HARA");
    EXPECT_EQ(version.text("StreetName"), "MAIN");
    EXPECT_EQ(version.text("Addr3"), "PO BOX 7");
    EXPECT_EQ(version.text("SCControl"), "00001001");
    // Nothing was edited, so the three flags are blank although a version was written: recording
    // alone does not mark a body as changed.
    EXPECT_EQ(version.text("CFlag") + version.text("TFlag") + version.text("SFlag"), "   ");
}

TEST_F(AdjustRecordTest, NextNumberFollowsTheLastVersion)
{
    // Version 2 is stored without a version 1. The next number has to be 3, one above the last;
    // counting the rows and adding one would give 2 and collide.
    t.addAdjustment({.adjNo = 2, .faces = {{"County", m("90")}}});
    const db::Row mst = master();
    AdjustEntry e = entryFor(current(mst), rates);
    // Shows that the entry came from version 2, with 90, and not from the master, which still has
    // 100.
    EXPECT_EQ(e.sheet.face[FCounty], "$90.00");
    EXPECT_EQ(recordAdjustment(mst, current(mst), e, prepareAccept(e, rates), kToday), 3);
    EXPECT_EQ(master().text("AdjFlag"), "A");
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCAdjust").toInt(), 2);
    EXPECT_EQ(current(master()).integer("AdjNo"), 3);
}

TEST_F(AdjustRecordTest, ChangeFlagsComparePerBodyFaceAmountsOnly)
{
    // The amounts that are compared against. FSch1Face is not given, so typing 1 there is a change
    // in the school body.
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002",
               .faces = {{"County", m("1234.5")}, {"C2Face", m("10")}, {"Twp", m("20")}, {"S4Face", m("4")}}});
    const db::Row row = master(test::billNo(2));
    struct Case {
        int face;
        const char* text;
        const char* flags;
    };
    // Each case edits one face. Its three-character result reads county, municipality, school, so
    // " A " means that the municipality alone changed.
    const Case cases[] = {
        {FC2Face, "$12.50", "A  "},
        {FSpec4, "5", " A "},
        {FSch1Face, "1", "  A"},
        {FCounty, "$1,234.50", "   "},  // the money format reads back as the stored amount
    };
    for (const Case& k : cases) {
        AdjustEntry e = entryFor(row, rates);
        e.sheet.face[k.face] = k.text;
        const ChangeFlags f = changeFlags(row, e.sheet);
        EXPECT_EQ(f.c + f.t + f.s, k.flags) << faceColumn(k.face);
    }
    AdjustEntry e = entryFor(row, rates);
    // Installments and the reason differ from the stored bill here, yet no flag may appear, since
    // the flags rest on face amounts.
    e.sheet.payment = {"1", "2", "3"};
    e.reason = "OTHER";
    const ChangeFlags f = changeFlags(row, e.sheet);
    EXPECT_EQ(f.c + f.t + f.s, "   ");
}

TEST_F(AdjustRecordTest, AdjustmentDateAndInterimValues)
{
    AdjustEntry e = entryFor(current(master()), rates);
    // With the school bill option, a blank county tax year stays four blanks, while a blank school
    // year is filled from the district row, as the checks below show.
    e.countyBill = false;
    e.sheet.ctIntDate = "03/15/2024";
    e.sheet.ctMonths = "9";
    e.sheet.ctTaxYear = "2024";
    e.sheet.scIntDate = "4/1/2024";
    e.sheet.scTaxYear = "2024";
    AcceptValues v = prepareAccept(e, rates);
    // The county interim date comes first, then the school's, then the day passed in. The test
    // clears the dates in that order and sees March 15, April 1 and June 14.
    EXPECT_EQ(adjustmentDate(v, kToday), QDate(2024, 3, 15));
    EXPECT_EQ(v.ctMonths.text(), "9 ");
    EXPECT_EQ(v.scMonths.text(), "  ");
    // Months typed after a blank are kept from their first character.
    e.sheet.scMonths = " .5";
    EXPECT_EQ(prepareAccept(e, rates).scMonths.text(), ".5");
    e.sheet.scMonths = "";
    e.sheet.ctIntDate = e.sheet.ctMonths = e.sheet.ctTaxYear = "";
    // The values are prepared again after each edit, because v holds what was read from the sheet
    // at the previous call.
    v = prepareAccept(e, rates);
    EXPECT_EQ(adjustmentDate(v, kToday), QDate(2024, 4, 1));
    EXPECT_EQ(v.ctTaxYear.text(), "    "); // school bill option, no interim: empty
    e.sheet.scIntDate = e.sheet.scTaxYear = "";
    v = prepareAccept(e, rates);
    EXPECT_EQ(adjustmentDate(v, kToday), kToday);
    EXPECT_EQ(v.scTaxYear.text(), "2024"); // the district row's year

    // Follows the dates into the database: the county interim date is stored both as CTIntDate and
    // as the version's AdjDate, and the cleared school date becomes null.
    const db::Row mst = master();
    e.sheet.ctIntDate = "03/15/2024";
    e.sheet.ctTaxYear = "2024";
    v = prepareAccept(e, rates);
    recordAdjustment(mst, current(mst), e, v, kToday);
    const db::Row version = current(master());
    EXPECT_EQ(version.date("CTIntDate"), QDate(2024, 3, 15));
    EXPECT_EQ(version.date("AdjDate"), QDate(2024, 3, 15));
    EXPECT_TRUE(version.isNull("SCIntDate"));
}

TEST_F(AdjustRecordTest, FlagLettersAndLandUse)
{
    // The apostrophe in the code makes sure that the land use look-up copes with a quote in its
    // key.
    db::insert("tbl_LandUse", {{"LandUse", "R'1"}, {"Desc1", "RESIDENTIAL"}});
    AdjustEntry e = entryFor(current(master()), rates);
    e.landUse = "R'1";
    e.aaFlag = true;
    e.sheet.hfFlag = true;
    e.sheet.fsExclusion = "1500";
    e.sheet.lateHFFlag = false;
    e.sheet.lateHSExclusion = "3000";
    AcceptValues v = prepareAccept(e, rates);
    EXPECT_EQ(v.landUseDesc.text(), QString("RESIDENTIAL").leftJustified(50));
    // The box is ticked, which gives "A"; the homestead exclusion is 0, which gives a blank; the
    // farmstead exclusion of 1500 gives "F".
    EXPECT_EQ(v.hfFlag + v.homesteadFlag + v.farmsteadFlag, "A F");
    // The late homestead exclusion is 3000, but its box is not ticked, so no letter appears: the
    // amount alone is not enough.
    EXPECT_EQ(v.lateHFFlag + v.lateHomesteadFlag + v.lateFarmsteadFlag, "   ");
    EXPECT_EQ(v.aaFlag, "A");
    // A code without a row in tbl_LandUse is no error; the description becomes fifty blanks.
    e.landUse = "NONE";
    EXPECT_EQ(prepareAccept(e, rates).landUseDesc.text(), QString(50, ' '));
}

TEST(AdjustChecks, AmountsInstallmentsAndInterimInAcceptOrder)
{
    // Builds a sheet whose amounts pass the checks, so that a case fails for the one field it
    // spoils. Filling the faces matters, because a blank face counts as not numeric.
    auto sheet = [] {
        AdjustSheet s;
        for (QString& f : s.face)
            f = "$.00";
        s.payment = s.latePayment = {"$.00", "$.00", "$.00"};
        s.excFace = s.lateExcFace = "0";
        return s;
    };
    AdjustSheet s = sheet();
    s.face[FSpec2] = "";
    auto r = checkAmounts(s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Amounts must be numeric");
    EXPECT_EQ(r->focus, "txtSpecFace2");

    s = sheet();
    // These add up to 1000, so the refusal shows that each installment is looked at, not just
    // their sum.
    s.payment = {"500", "600", "-100"};
    r = checkAmounts(s);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->text.startsWith("Installment Amounts cannot be less than zero."));
    EXPECT_EQ(r->icon, ui::Icon::Warning);
    EXPECT_TRUE(r->focus.isEmpty());

    s = sheet();
    s.latePayment[1] = "abc";
    r = checkAmounts(s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Installment Amounts must be numeric");
    EXPECT_EQ(r->focus, "txtLatePayment2");

    // Interim dates of the year before, this year or the year after today's.
    Clock::setFixed(QDateTime(QDate(2024, 6, 14), QTime(10, 0)));
    // This test has no fixture to reset the clock. The guard does it even when an ASSERT leaves
    // the function early.
    const auto systemClock = qScopeGuard([] { Clock::setFixed({}); });
    s = sheet();
    // Months alone are enough to make the frame an interim one, which then needs its date and tax
    // year. A frame left wholly blank passes.
    s.ctMonths = "6";
    EXPECT_EQ(checkAmounts(s)->text, "County Interim Date and Tax Year must all be specified in order to record an interim tax.");
    s.ctIntDate = "02/30/2024";
    s.ctTaxYear = "2024";
    EXPECT_EQ(checkAmounts(s)->text, "Invalid County Interim Date.");
    s.ctIntDate = "02/28/2024";
    // The county frame is now complete, so the check moves on to the school frame, where a tax
    // year without a date is refused.
    s.scTaxYear = "2024";
    EXPECT_EQ(checkAmounts(s)->text, "School Interim Date and Tax Year must all be specified in order to record an interim tax.");
    s.scIntDate = "03/01/2024";
    EXPECT_FALSE(checkAmounts(s));

    // An exclusion amount blank (it could not be worked out) or without a
    // number is refused after every check above, which keep their words.
    s = sheet();
    s.lateExcFace = "";
    r = checkAmounts(s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, kBlankAmountText);
    EXPECT_EQ(r->focus, "txtLateExcFace");
    // The late exclusion amount is still blank, but the negative installment is reported, which
    // fixes the order of the two checks.
    s.payment[2] = "-1";
    EXPECT_TRUE(checkAmounts(s)->text.startsWith("Installment Amounts cannot be less than zero."));
    s = sheet();
    s.excFace = "1,5";
    r = checkAmounts(s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, kExclusionAmountNotNumericText);
    EXPECT_EQ(r->focus, "txtExcFace");

    s = sheet();
    s.noInstallments = true;
    // One cent is enough: with no installments the payments have to be exactly zero.
    s.payment[0] = "$.01";
    r = checkInstallmentTotals(s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Payment Amounts must be Zero.");
    EXPECT_EQ(r->title, "Enter Amounts");
    EXPECT_EQ(r->focus, "txtTwp");
    s = sheet();
    s.tTotal = "$1,000.00";
    // Three times 333.33 is 999.99, one cent short of 1,000.00. Raising the first to 333.34 closes
    // the gap, and the check goes on to the school total.
    s.payment = {"333.33", "333.33", "333.33"};
    EXPECT_EQ(checkInstallmentTotals(s)->text, "Payment Amounts must equal Total Twp Amount.");
    s.payment[0] = "333.34";
    s.sTotal = "$3.00";
    r = checkInstallmentTotals(s);
    EXPECT_EQ(r->text, "Payment Amounts must equal Total School Amount.");
    EXPECT_EQ(r->focus, "txtSchool");
    s.latePayment = {"1", "1", "1"};
    EXPECT_FALSE(checkInstallmentTotals(s));

    EXPECT_EQ(checkReason("   ")->title, "Enter Reason");
    EXPECT_FALSE(checkReason("X"));
    // A number made of digits is padded with zeros to eight characters; one with a letter in it is
    // returned unchanged.
    EXPECT_EQ(normalisedControl("1234"), "00001234");
    EXPECT_EQ(normalisedControl("12A4"), "12A4");
}

TEST_F(AdjustRecordTest, AddedCountyBillWritesTheMasterAndItsAdditionRow)
{
    AdjustEntry e;
    e.sheet.adding = true;
    e.billNo = "123";
    e.control = "00000123";
    e.name = "NEW PARCEL";
    e.coOwner = "   ";
    e.reason = "NEW HOUSE";
    e.sheet.assLand = "1000";
    e.sheet.assImpr = "9000";
    e.sheet.hsExclusion = e.sheet.fsExclusion = e.sheet.lateHSExclusion = e.sheet.lateFSExclusion = "0";
    e.sheet.excFace = e.sheet.lateExcFace = "0";
    for (QString& f : e.sheet.face)
        f = "$.00";
    e.sheet.payment = e.sheet.latePayment = {"$.00", "$.00", "$.00"};
    e.sheet.face[FC2Face] = "12.50";
    e.sheet.face[FTwp] = "-5";
    e.sheet.face[FSchool] = "100";
    // The late installments add up to the school face of 100, as the accept checks would demand.
    e.sheet.latePayment = {"33.34", "33.33", "33.33"};
    RecalculateFromFaceAmounts(e.sheet, e.computed, rates);

    // checkAddition also changes the entry: it pads the bill number to six characters. It
    // therefore runs before tidyAddition and the recording, which use the padded number.
    ASSERT_FALSE(checkAddition(e));
    EXPECT_EQ(e.billNo, "   123");
    tidyAddition(e);
    // tidyAddition fills fields that are empty, a blank for the address line and "0" for the
    // acreage, but leaves a text of blanks as it is.
    EXPECT_EQ(e.coOwner, "   ");
    EXPECT_EQ(e.addr2, " ");
    EXPECT_EQ(e.acreage, "0");
    const AcceptValues v = prepareAccept(e, rates);
    // No parcel row is passed, so there is nothing to copy the situs from and SitusStreet is
    // stored empty.
    recordAddition(e, v, rates, std::nullopt, kToday);

    const db::Row added = master("   123");
    EXPECT_EQ(added.text("SCBillNo"), "      ");
    EXPECT_EQ(added.text("District"), test::kDistrict);
    EXPECT_EQ(added.text("Control"), "00000123");
    EXPECT_EQ(added.text("CoOwner"), "   ");
    EXPECT_EQ(added.text("SCControl"), "");
    EXPECT_EQ(added.text("AdjFlag"), " ");
    EXPECT_EQ(added.text("CPayFlag"), " ");
    EXPECT_EQ(added.text("SitusStreet"), "");
    EXPECT_EQ(added.integer("AssLand"), 1000);
    EXPECT_EQ(added.money("C2Face"), m("12.50"));
    EXPECT_EQ(added.money("School"), m("100"));
    EXPECT_EQ(added.money("DSchool"), m("98"));
    EXPECT_EQ(added.money("LatePayment1"), m("33.34"));
    EXPECT_EQ(added.money("LatePenPayment2"), m("35")); // 33.33 and 5 percent
    EXPECT_EQ(added.text("CTTaxYear"), "2024");
    EXPECT_TRUE(added.isNull("CTIntDate"));

    const auto adds = db::selectOne("SELECT * FROM TCAdds");
    ASSERT_TRUE(adds);
    EXPECT_EQ(adds->text("BillNo"), "   123");
    EXPECT_EQ(adds->text("SCBillNo"), "      ");
    EXPECT_EQ(adds->text("Control"), "00000123");
    EXPECT_EQ(adds->date("AdjDate"), kToday);
    EXPECT_EQ(adds->text("Reason"), "NEW HOUSE");
    // The county's 12.50 and the school's 100 earn an "A"; the municipality's -5 does not.
    EXPECT_EQ(adds->text("CFlag") + adds->text("TFlag") + adds->text("SFlag"), "A A");
    EXPECT_EQ(adds->text("SCControl"), "");

    // The added bill is its own current version, found by its number.
    const db::CurrentRow cur = db::currentBillVersion(TaxKind::RealEstate, added);
    ASSERT_TRUE(cur.ok());
    EXPECT_EQ(cur.row->money("School"), m("100"));
}

TEST_F(AdjustRecordTest, AddedSchoolBillCopiesTheSitusOfTheParcel)
{
    AdjustEntry e = entryFor(master(), rates);
    e.sheet.adding = true;
    // For a school bill the typed numbers go to SCBillNo and SCControl, and BillNo is left as six
    // blanks.
    e.countyBill = false;
    e.billNo = "300009";
    e.control = "00000099";
    e.sheet.scIntDate = "04/01/2024";
    e.sheet.scTaxYear = "2024";
    ASSERT_FALSE(checkAddition(e));
    tidyAddition(e);
    // The master passed here is the parcel that supplies the situs columns. Its homestead value of
    // 5000 is not taken over; the new bill has 0.
    recordAddition(e, prepareAccept(e, rates), rates, master(), kToday);
    const auto added = db::selectOne("SELECT * FROM TCMaster WHERE SCBillNo = '300009'");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text("BillNo"), "      ");
    EXPECT_EQ(added->text("SCControl"), "00000099");
    EXPECT_EQ(added->text("SitusStreet"), "O'HARA");
    EXPECT_EQ(added->text("StreetName"), "MAIN");
    EXPECT_EQ(added->integer("HomesteadValue"), 0);
    const auto adds = db::selectOne("SELECT * FROM TCAdds");
    EXPECT_EQ(adds->date("AdjDate"), QDate(2024, 4, 1));
    EXPECT_EQ(adds->date("SCIntDate"), QDate(2024, 4, 1));
    EXPECT_EQ(adds->text("SCControl"), "00000099");
}

TEST_F(AdjustRecordTest, AdditionRefusals)
{
    // The entry is mended one field at a time, so each refusal shows the next check in line: bill
    // number, number in use, control number, name.
    AdjustEntry e;
    e.sheet.adding = true;
    e.control = "1";
    e.name = "X";
    e.billNo = "  ";
    EXPECT_EQ(checkAddition(e)->focus, "txtBillNo");
    e.billNo = "1"; // the sample bill's number
    EXPECT_EQ(checkAddition(e)->text, "Bill Number Already Used - Choose another Bill Number");
    e.billNo = "2";
    for (const char* control : {"12A4", ""}) {
        e.control = control;
        auto r = checkAddition(e);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, "Invalid control number");
        EXPECT_EQ(r->title, "Enter Control Number");
        EXPECT_EQ(r->focus, "txtControl");
    }
    e.control = "00000002";
    e.name = "   ";
    EXPECT_EQ(checkAddition(e)->text, "Name must be specified");
    EXPECT_EQ(checkAddition(e)->focus, "txtName");
}

TEST_F(AdjustRecordTest, AdjustmentOrAdditionInterruptedAtAnyWriteLeavesNothing)
{
    AdjustEntry e = entryFor(current(master()), rates);
    // A refund of the paid bill goes in with the adjustment, or neither does.
    taxbill::RefundPaidRow refund;
    refund.control = master().text("Control");
    refund.billNo = master().text("BillNo");
    refund.scBillNo = "      ";
    refund.recnum = "000000000042";
    refund.disbNum = "202400";
    refund.rdate = kToday;
    refund.dfp = "D";
    refund.reason = "BILL LOWERED";
    refund.refund = Money::dollars(19, 60);
    // The rows are read inside the lambda, so each run starts from the database as it is then and
    // not from rows fetched before an earlier attempt.
    test::everyWriteFailing([&] {
        recordAdjustment(master(), current(master()), e, prepareAccept(e, rates), kToday, &refund);
        return QStringList{};
    });
    // One refund row after the whole series: the interrupted attempts left none behind, and the
    // complete one wrote a single row.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCRefundPaid").toInt(), 1);
    e.sheet.adding = true;
    e.billNo = "   777";
    test::everyWriteFailing([&] {
        recordAddition(e, prepareAccept(e, rates), rates, std::nullopt, kToday);
        return QStringList{};
    });
}

// An added bill's control number is taken when a bill holds it as stored or
// in the other length a short number is looked up in, since the look-up would
// then find that bill first; another number is free.
TEST(NewControlNumber, IsTakenAsStoredOrInTheOtherLengthOfItsNumber)
{
    test::TestDatabase t;
    t.addBill({.control = "001234"});
    t.addBill({.control = "00005678", .billNo = "   102", .scBillNo = "200102"});
    // One stored number has six digits and the other eight, so both directions are covered:
    // "00001234" meets "001234", and "005678" meets "00005678". "A0001234" is not a number and has
    // no other length.
    struct Case {
        const char* control;
        bool taken;
    } cases[] = {{"001234", true}, {"00001234", true}, {"005678", true}, {"00005678", true},
                 {"00001235", false}, {"A0001234", false}};
    for (const Case& c : cases)
        EXPECT_EQ(checkNewControlNumber(QString::fromLatin1(c.control), TaxKind::RealEstate).has_value(), c.taken) << c.control;
}
