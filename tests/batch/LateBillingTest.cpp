// The routines of the late billing run: the late-billed taxes of added
// bills, the school amounts copied into the versions of adjusted bills, and
// the exonerating versions; each in one transaction, each bill's rows found
// by the bill's own keys.
#include "batch/LateBilling.h"
#include "core/Clock.h"
#include "db/CurrentValues.h"
#include "support/InterruptedWrites.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace batch;

namespace {

// The clock is fixed to this day for each test, so the adjustment dates checked further down as
// "2027-03-15" come from here; changing it means changing those strings too.
const QDate kToday(2027, 3, 15);
Money dollars(int d, int c = 0) { return Money::dollars(d, c); }

// Builds a row in memory from the listed columns alone. A test can therefore leave a column out,
// as the cases without "Exempt" do, or hold it as Null with an empty QVariant.
db::Row row(const db::Fields& fields)
{
    db::Row r;
    for (const auto& [c, v] : fields)
        r.set(c, v);
    return r;
}

// Looks a column up by name and returns the first match. A missing column records a failure before
// the zero amount is returned, so a check that expects zero cannot pass merely because the column
// is absent.
Money amountOf(const LateAmounts& a, const QString& column)
{
    for (const auto& [c, m] : a)
        if (c == column)
            return m;
    ADD_FAILURE() << "no amount for " << column.toStdString();
    return {};
}

// Keeps the order in which the amounts were computed, so comparing the result with a list checks
// the order of the columns as well as their names.
QStringList columnsOf(const LateAmounts& a)
{
    QStringList out;
    for (const auto& [c, m] : a)
        out << c;
    return out;
}

// Fixture shared by the tests below. GoogleTest builds a new fixture object for each test, so the
// test database member is new each time and a test must install its own district and bills.
class LateBilling : public ::testing::Test {
protected:
    void SetUp() override { Clock::setFixed(QDateTime(kToday, QTime(10, 0))); }
    void TearDown() override { Clock::setFixed({}); }
    // Puts the county and district records in place; it has to run before settings(), which loads
    // from them. The two billing codes overwrite whatever the passed millfile holds. In these
    // tests "L" marks the body whose columns the routines write, and "E" the one they leave alone.
    void install(const QString& billTwp, const QString& billSchool, test::DistrictMillfile m = {})
    {
        m.billTwp = billTwp;
        m.billSchool = billSchool;
        t.addCountyMillfile();
        t.addDistrictMillfile(m);
        t.addDistrict();
    }
    // A failed load is reported with the name of what is missing, but the expectation does not
    // stop the test: it goes on with default settings, so later failures in the same test may only
    // follow from this one.
    LateBillingSettings settings()
    {
        QString missing;
        auto s = LateBillingSettings::load(&missing);
        EXPECT_TRUE(s) << missing.toStdString();
        return s.value_or(LateBillingSettings{});
    }
    // The control number must belong to an existing row, because the result is dereferenced
    // without a check. The table name is put into the SQL text since a placeholder can bind values
    // only.
    static db::Row master(const QString& table, const QString& control)
    {
        return *db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE Control = ?").arg(table), {control});
    }
    // Sorted by adjustment number, so index 0 is the oldest version and the last element the
    // newest; the tests that read [1] or [2] depend on this order.
    static std::vector<db::Row> versions(const QString& table, const QString& control)
    {
        return db::select(QStringLiteral("SELECT * FROM %1 WHERE Control = ? ORDER BY AdjNo").arg(table), {control});
    }
    test::TestDatabase t;
};

} // namespace

// ------------------------------------------------------------- added bills

TEST_F(LateBilling, RealEstateLateTaxesFromTheAssessment)
{
    // The settings are filled by hand and the bill is a plain row, so the calculation is checked
    // without any district or bill records in the database.
    LateBillingSettings s;
    s.twpLate = true;
    // The bill below is assessed at 10,000 + 40,000 = 50,000. At 2.5 mills the tax is 125.00; 2
    // percent discount leaves 122.50, and 10 percent penalty makes 137.50.
    s.rates.tmr = 2.5;
    s.rates.td = 2;
    s.rates.tp = 10;
    // Three parallel lists read by slot number, with index 0 left empty. Slot 1 gives 50,000 x 0.5
    // / 1000 = 25.00. Slots 2 and 3 have a millage as well, so their zero amounts can only come
    // from the "Y" flag and the blank key.
    s.rates.specTaxKey = {"", "000001", "000002", "      ", "", "", ""};
    s.rates.specTaxMill = {0, 0.5, 0.75, 1, 0, 0, 0};
    s.rates.specTaxFlag = {' ', ' ', 'Y', ' ', ' ', ' ', ' '};
    const db::Row bill = row({{"BillNo", "A00001"}, {"AssLand", 10000}, {"AssImpr", 40000}, {"Exempt", " "}});

    LateAmounts a = ComputeRELateTaxes(s, bill);
    // Four taxes, the municipal one and special slots 1 to 3, each with a face, discount and
    // penalty column. Slots that owe nothing still return their columns, with zero amounts.
    EXPECT_EQ(columnsOf(a).size(), 12);
    EXPECT_EQ(amountOf(a, "Twp"), dollars(125));
    EXPECT_EQ(amountOf(a, "DTwp"), dollars(122, 50));
    EXPECT_EQ(amountOf(a, "PTwp"), dollars(137, 50));
    EXPECT_EQ(amountOf(a, "S1Face"), dollars(25));          // slot 1 rated
    EXPECT_EQ(amountOf(a, "DS1Face"), dollars(24, 50));
    EXPECT_EQ(amountOf(a, "S2Face"), Money());               // SpecFlag "Y"
    EXPECT_EQ(amountOf(a, "PS3Face"), Money());              // blank key

    // Each case varies only the municipal millage and the bill; the special tax slots and
    // percentages stay as set above.
    struct Case {
        const char* what;
        double tmr;
        db::Fields bill;
        Money twp, s1;
    };
    // Rounding: 12,345 x 1.25 / 1000 = 15.43125 becomes 15.43, and at 0.5 mills 6.1725 becomes
    // 6.17. Without municipal millage the special tax is still owed, while an exemption clears
    // both. A Null land value counts as 0, leaving 40,000: 100.00 and 20.00.
    const Case cases[] = {
        {"12345 at 1.25 mills", 1.25, {{"AssLand", 12345}, {"AssImpr", 0}}, dollars(15, 43), dollars(6, 17)},
        {"no municipal millage", 0, {{"AssLand", 10000}, {"AssImpr", 40000}}, Money(), dollars(25)},
        {"exempt", 2.5, {{"AssLand", 10000}, {"AssImpr", 40000}, {"Exempt", "E"}}, Money(), Money()},
        {"Null assessment", 2.5, {{"AssLand", QVariant()}, {"AssImpr", 40000}}, dollars(100), dollars(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.rates.tmr = c.tmr;
        a = ComputeRELateTaxes(s, row(c.bill));
        EXPECT_EQ(amountOf(a, "Twp"), c.twp);
        EXPECT_EQ(amountOf(a, "S1Face"), c.s1);
    }

    // The school alone, then both bodies: six columns, then all eighteen.
    s.twpLate = false;
    // With the municipal flag off, the municipal columns are left out of the result altogether and
    // not returned as zeros; otherwise the writing routines would wipe amounts already billed.
    s.schoolLate = true;
    // On the same 50,000, 10 mills give 500.00, less 2 percent 490.00, plus 5 percent 525.00. The
    // second school rate of 1 mill gives 50.00.
    s.rates.smr = 10;
    s.rates.sd = 2;
    s.rates.sp = 5;
    s.rates.s1mr = 1;
    a = ComputeRELateTaxes(s, bill);
    EXPECT_EQ(columnsOf(a), QStringList({"School", "DSchool", "PSchool", "Sch1Face", "DSch1Face", "PSch1Face"}));
    EXPECT_EQ(amountOf(a, "School"), dollars(500));
    EXPECT_EQ(amountOf(a, "DSchool"), dollars(490));
    EXPECT_EQ(amountOf(a, "PSchool"), dollars(525));
    EXPECT_EQ(amountOf(a, "Sch1Face"), dollars(50));
    s.twpLate = true;
    EXPECT_EQ(ComputeRELateTaxes(s, bill).size(), 18u);
}

// Only the late-billed body's columns are written, into the master and every
// version of the added bill; other bills, S4Face and S5Face stay as they were.
TEST_F(LateBilling, AddedRealEstateBillsTakeTheirLateTaxesInEveryVersion)
{
    test::DistrictMillfile m;
    m.tmr = 2.5;
    m.td = 2;
    m.tp = 10;
    install("L", "E", m);
    t.addSpecialTax({.taxKey = "000001", .mill = 0.5});
    // Together with key 000001 this makes seven special taxes. The third, at 1 mill on 50,000,
    // accounts for the 50.00 expected in S3Face; the fourth has a millage too, yet S4Face must
    // keep its 7.00.
    for (int n = 2; n <= 7; ++n)   // the seventh row has no slot
        t.addSpecialTax({.taxKey = QStringLiteral("00000%1").arg(n), .mill = 1});
    // The school amount of 300.00 is set beforehand because the school is not billing late here:
    // it has to come through unchanged in the master and in both versions.
    t.addBill({.control = "00001001", .billNo = "A00001", .scBillNo = test::kNoBill, .assLand = 10000, .assImpr = 40000,
               .faces = {{"School", dollars(300)}, {"S4Face", dollars(7)}}});
    // The two versions get different county amounts, so the check on the second one at the end
    // shows that the tax columns were updated in place and the master was not copied over the
    // version.
    t.addAdjustment({.billNo = "A00001", .faces = {{"County", dollars(1)}}});
    t.addAdjustment({.billNo = "A00001", .faces = {{"County", dollars(2)}}});
    // This bill has an ordinary county number and not an "A" number, so it is no added bill; its
    // 9.00 must survive the run.
    t.addBill({.control = "00001002", .billNo = test::billNo(5), .scBillNo = "200005", .faces = {{"Twp", dollars(9)}}});

    QStringList steps;
    CalculateREAddedBillTaxes(settings(), [&](const QString& step, int count) { steps << QStringLiteral("%1 %2").arg(step).arg(count); });
    // Progress is reported once with 0 before the first bill and again after each one. The
    // ordinary bill is not counted, so the count ends at 1.
    EXPECT_EQ(steps, QStringList({"REAL ESTATE ADDS 0", "REAL ESTATE ADDS 1"}));

    std::vector<db::Row> rows{master("TCMaster", "00001001")};
    for (const db::Row& v : versions("TCAdjust", "00001001"))
        rows.push_back(v);
    ASSERT_EQ(rows.size(), 3u);
    for (const db::Row& r : rows) {
        EXPECT_EQ(r.money("Twp"), dollars(125));
        EXPECT_EQ(r.money("DTwp"), dollars(122, 50));
        EXPECT_EQ(r.money("PTwp"), dollars(137, 50));
        EXPECT_EQ(r.money("S1Face"), dollars(25));
        EXPECT_EQ(r.money("S3Face"), dollars(50));
        EXPECT_EQ(r.money("School"), dollars(300));
        EXPECT_EQ(r.money("S4Face"), dollars(7));
    }
    EXPECT_EQ(versions("TCAdjust", "00001001")[1].money("County"), dollars(2));
    EXPECT_EQ(master("TCMaster", "00001002").money("Twp"), dollars(9));
}

TEST_F(LateBilling, PerCapitaLateTaxesAreTheDistrictsFlatAmounts)
{
    LateBillingSettings s;
    s.twpLate = true;
    s.tpc = dollars(10);
    s.tmo = dollars(5);
    s.pctd = 2;
    s.pctp = 10;
    struct Case {
        const char* code;
        Money t, d, p;
    };
    // A blank code and "TAX", with or without surrounding spaces, are taxed: 10.00, less 2 percent
    // 9.80, plus 10 percent 11.00. Code "01" owes nothing.
    for (const Case& c : {Case{"TAX", dollars(10), dollars(9, 80), dollars(11)}, Case{" TAX ", dollars(10), dollars(9, 80), dollars(11)},
                          Case{"", dollars(10), dollars(9, 80), dollars(11)}, Case{"01", Money(), Money(), Money()}}) {
        SCOPED_TRACE(c.code);
        const LateAmounts a = ComputePCLateTaxes(s, row({{"BillNo", "A00001"}, {"OccuCode", c.code}}));
        // The size is the same for every code, so an untaxed bill gets explicit zeros that replace
        // any earlier amounts instead of having its columns skipped.
        EXPECT_EQ(a.size(), 9u);
        EXPECT_EQ(amountOf(a, "TPerCapita"), c.t);
        EXPECT_EQ(amountOf(a, "DTPerCapita"), c.d);
        EXPECT_EQ(amountOf(a, "PTPerCapita"), c.p);
        EXPECT_EQ(amountOf(a, "TPerCapita2"), Money());   // TPC2 0
        EXPECT_EQ(amountOf(a, "PTPerCapita2"), Money());
    }
}

TEST_F(LateBilling, AddedPerCapitaBillsTakeOnlyTheLateBodysColumns)
{
    // No discount or penalty is set here, so the expected 9.80 and 11.00 rest on the default
    // percentages of the test millfile, 2 and 10.
    test::DistrictMillfile m;
    m.spc = dollars(10);
    m.smo = dollars(2);
    install("E", "L", m);
    // The bill carries an added number for both bodies, but only the school bills late, so its
    // municipal 4.00 has to stay.
    t.addPCBill({.control = "00002001", .billNo = "A00001", .scBillNo = "A00002", .faces = {{"TPerCapita", dollars(4)}},
                 .columns = {{"OccuCode", "TAX"}}});
    // An adjustment made without faces starts out with the bill's own amounts, which is why the
    // versions are also expected to show the municipal 4.00.
    t.addPCAdjustment({.billNo = "A00001"});
    t.addPCAdjustment({.billNo = "A00001"});
    CalculatePCAddedBillTaxes(settings());

    std::vector<db::Row> rows{master("PCMaster", "00002001")};
    for (const db::Row& v : versions("PCAdjust", "00002001"))
        rows.push_back(v);
    ASSERT_EQ(rows.size(), 3u);
    for (const db::Row& r : rows) {
        EXPECT_EQ(r.money("SPerCapita"), dollars(10));
        EXPECT_EQ(r.money("DSPerCapita"), dollars(9, 80));
        EXPECT_EQ(r.money("PSPerCapita"), dollars(11));
        EXPECT_EQ(r.money("SOccupation"), dollars(2));
        EXPECT_EQ(r.money("TPerCapita"), dollars(4));
    }
}

// ---------------------------------------------------- school amounts copied

// Every version takes the master's six school amounts, county and municipal
// amounts unchanged; two school-only bills (blank county numbers) each keep
// their own.
TEST_F(LateBilling, SchoolAmountsGoIntoTheVersionsOfTheirOwnBill)
{
    install("E", "L");
    t.addBill({.control = "00001001", .billNo = test::billNo(1), .scBillNo = "200001",
               .faces = {{"County", dollars(50)}, {"Twp", dollars(20)}, {"School", dollars(300)}, {"Sch1Face", dollars(30)}}});
    // The versions get county amounts of 49, 48 and 47 and a school amount of zero, so they differ
    // from each other and from the master before the copy.
    for (int v = 1; v <= 3; ++v)
        t.addAdjustment({.billNo = test::billNo(1), .faces = {{"County", dollars(50 - v)}, {"School", Money()}}});
    // This bill and the next share the same empty county number. Finding versions by that number
    // would mix 111.00 with 222.00; each bill's school number and control number keep them apart.
    t.addBill({.control = "00001002", .billNo = test::kNoBill, .scBillNo = "A00002", .faces = {{"School", dollars(111)}}});
    t.addAdjustment({.scBillNo = "A00002", .faces = {{"School", Money()}}});
    t.addBill({.control = "00001003", .billNo = test::kNoBill, .scBillNo = "A00003", .faces = {{"School", dollars(222)}}});
    t.addAdjustment({.scBillNo = "A00003", .faces = {{"School", Money()}}});
    // Written straight into the master after the versions exist, so these six amounts can reach
    // the versions only through the routine under test.
    db::exec("UPDATE TCMaster SET School = 300, DSchool = 294, PSchool = 315, Sch1Face = 30, DSch1Face = 29.4, PSch1Face = 31.5 "
             "WHERE Control = '00001001'");

    QStringList steps;
    CopyRESchoolAmountsToAdjustments([&](const QString& step, int count) { steps << QStringLiteral("%1 %2").arg(step).arg(count); });
    // The copy reports progress a single time with count 0, although three bills have versions to
    // update here.
    EXPECT_EQ(steps, QStringList({"REAL ESTATE EXONERATIONS 0"}));

    const auto rows = versions("TCAdjust", "00001001");
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].money("School"), dollars(300));
        EXPECT_EQ(rows[i].money("DSchool"), dollars(294));
        EXPECT_EQ(rows[i].money("PSchool"), dollars(315));
        EXPECT_EQ(rows[i].money("DSch1Face"), dollars(29, 40));
        EXPECT_EQ(rows[i].money("PSch1Face"), dollars(31, 50));
        // County amounts run down from 49 with the version index, so this also shows that the
        // versions kept their order and their own values. The cast keeps the subtraction in signed
        // integers.
        EXPECT_EQ(rows[i].money("County"), dollars(49 - int(i)));
        EXPECT_EQ(rows[i].money("Twp"), dollars(20));
    }
    EXPECT_EQ(versions("TCAdjust", "00001002")[0].money("School"), dollars(111));
    EXPECT_EQ(versions("TCAdjust", "00001003")[0].money("School"), dollars(222));
}

// ------------------------------------------------------ late exonerations

// The exonerating version copies the whole current version, the late body's
// amounts 0: the school number and interim dates stay, so it is the version
// every window reads; a second run finds nothing more to do.
TEST_F(LateBilling, PerCapitaExonerationCopiesTheCurrentVersion)
{
    install("L", "E");
    const QDate interim(2027, 2, 1);
    // The name holds both a single and a double quote, so a copy that pasted values into SQL text
    // would break or change it.
    t.addPCBill({.control = "00002001", .billNo = test::billNo(1), .scBillNo = "200001", .name = "O'BRIEN \"JR\"",
                 .faces = {{"CPerCapita", dollars(5)}, {"TPerCapita", dollars(5)}, {"SPerCapita", dollars(10)}},
                 .ctIntDate = interim, .scIntDate = interim, .columns = {{"Birthdate", db::dateParam(QDate(1960, 4, 2))}}});
    // This version has the county amount at 0 while the master still shows 5.00. The bill
    // qualifies because the routine judges by the current version. The "E" flag is set to show
    // that the new version does not inherit it.
    t.addPCAdjustment({.billNo = test::billNo(1), .faces = {{"CPerCapita", Money()}}, .adjDate = QDate(2027, 2, 10),
                       .columns = {{"ExonFlag", "E"}, {"Birthdate", db::dateParam(QDate(1960, 4, 2))}}});
    // County 5.00 still owed: no version; zero late amounts: none either.
    t.addPCBill({.control = "00002002", .billNo = test::billNo(2), .scBillNo = "200002", .faces = {{"CPerCapita", dollars(5)}, {"TPerCapita", dollars(5)}}});
    t.addPCAdjustment({.billNo = test::billNo(2), .faces = {{"TPerCapita", dollars(4)}}});
    t.addPCBill({.control = "00002003", .billNo = test::billNo(3), .scBillNo = "200003", .faces = {{"SPerCapita", dollars(10)}}});
    t.addPCAdjustment({.billNo = test::billNo(3), .faces = {{"SPerCapita", dollars(9)}}});
    // Adjusted twice: the new version is number 3 and copies number 2.
    t.addPCBill({.control = "00002004", .billNo = test::billNo(4), .scBillNo = "200004", .faces = {{"TOccupation", dollars(10)}}});
    t.addPCAdjustment({.billNo = test::billNo(4), .faces = {{"TOccupation", dollars(8)}}});
    t.addPCAdjustment({.billNo = test::billNo(4), .faces = {{"TOccupation", dollars(6)}}});

    int last = 0;
    // Two bills qualify, 00002001 and 00002004. The last count passed to the callback has to agree
    // with the returned total.
    EXPECT_EQ(RunPCLateExonerations(settings(), [&](const QString& step, int count) {
                  EXPECT_EQ(step, "PER CAPITA EXONERATIONS");
                  last = count;
              }),
              2);
    EXPECT_EQ(last, 2);

    const auto one = versions("PCAdjust", "00002001");
    ASSERT_EQ(one.size(), 2u);
    const db::Row& added = one[1];
    EXPECT_EQ(added.integer("AdjNo"), 2);
    for (const char* c : {"TPerCapita", "DTPerCapita", "PTPerCapita", "TPerCapita2", "TOccupation", "PTOccupation"})
        EXPECT_EQ(added.money(c), Money()) << c;
    // The school does not bill late in this test, so its amounts must come from the previous
    // version unchanged, while the six municipal columns above are cleared.
    EXPECT_EQ(added.money("SPerCapita"), dollars(10));
    EXPECT_EQ(added.money("DSPerCapita"), one[0].money("DSPerCapita"));
    for (const char* c : {"SCBillNo", "Name", "CTTaxYear", "SCTaxYear", "OccuValue"})
        EXPECT_EQ(added.text(c), one[0].text(c)) << c;
    EXPECT_EQ(added.text("Name"), "O'BRIEN \"JR\"");
    EXPECT_EQ(added.date("CTIntDate"), interim);
    EXPECT_EQ(added.date("SCIntDate"), interim);
    EXPECT_EQ(added.date("Birthdate"), QDate(1960, 4, 2));
    EXPECT_EQ(added.value("AdjDate").toString(), "2027-03-15");
    EXPECT_EQ(added.text("Reason"), "UPDATED FROM LATE BILLING ROUTINE");
    EXPECT_EQ(added.text("AdjFlag"), "A");
    // The copied flags are reset to a single space, including the ExonFlag that the previous
    // version held as "E".
    for (const char* c : {"ExonFlag", "CFlag", "TFlag", "SFlag"})
        EXPECT_EQ(added.text(c), " ") << c;
    // Reads the bill through the general lookup for current versions, which checks that the master
    // and the new row agree and that version 2 is the one found.
    const db::CurrentRow current = db::currentBillVersion(TaxKind::PerCapita, master("PCMaster", "00002001"));
    ASSERT_TRUE(current.ok());
    EXPECT_EQ(current.row->integer("AdjNo"), 2);

    EXPECT_EQ(versions("PCAdjust", "00002002").size(), 1u);
    EXPECT_EQ(versions("PCAdjust", "00002003").size(), 1u);
    const auto four = versions("PCAdjust", "00002004");
    ASSERT_EQ(four.size(), 3u);
    EXPECT_EQ(four[2].integer("AdjNo"), 3);
    EXPECT_EQ(four[2].money("TOccupation"), Money());
    EXPECT_EQ(four[2].text("Name"), four[1].text("Name"));

    // Both bills now have a current version whose late amounts are zero, the same state as bill
    // 00002003, so no further version is added.
    EXPECT_EQ(RunPCLateExonerations(settings()), 0);
}

// Two bills without a county number: each gets its version from its own
// current version, under its own control number.
TEST_F(LateBilling, BillsSharingABlankNumberKeepTheirOwnVersions)
{
    install("E", "L");
    // The bills differ in name, school number and amount (10.00 and 20.00), so a version built
    // from the wrong bill would show up in the checks below.
    for (int n : {1, 2}) {
        const QString sc = QStringLiteral("A0000%1").arg(n);
        t.addPCBill({.control = QStringLiteral("0000200%1").arg(n), .billNo = test::kNoBill, .scBillNo = sc,
                     .name = QStringLiteral("RESIDENT %1").arg(n), .faces = {{"SPerCapita", dollars(10 * n)}}});
        t.addPCAdjustment({.scBillNo = sc, .faces = {{"SPerCapita", dollars(10 * n)}}});
    }
    EXPECT_EQ(RunPCLateExonerations(settings()), 2);
    for (int n : {1, 2}) {
        const auto rows = versions("PCAdjust", QStringLiteral("0000200%1").arg(n));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].text("Name"), QStringLiteral("RESIDENT %1").arg(n));
        EXPECT_EQ(rows[1].text("SCBillNo"), QStringLiteral("A0000%1").arg(n));
        EXPECT_EQ(rows[1].money("SPerCapita"), Money());
    }
}

// A flag without versions stops the routine with the integrity message and
// keeps nothing of it, the bills done before included.
TEST_F(LateBilling, AFlagWithoutVersionsRollsTheRoutineBack)
{
    install("L", "E");
    t.addPCBill({.control = "00002001", .billNo = test::billNo(1), .scBillNo = "200001", .faces = {{"TPerCapita", dollars(5)}}});
    t.addPCAdjustment({.billNo = test::billNo(1), .faces = {{"TPerCapita", dollars(5)}}});
    // The master is flagged as adjusted but no version is added for it, which is the state the
    // routine must refuse.
    t.addPCBill({.control = "00002002", .billNo = test::billNo(2), .scBillNo = "200002", .adjFlag = "A"});
    try {
        RunPCLateExonerations(settings());
        // Reached only if the routine returns normally; without it a missing exception would not
        // be reported here.
        ADD_FAILURE() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(), db::integrityErrorText(db::IntegrityError::IncompleteAdjustment) +
                                   "\n\nControl #: 00002002   CT Bill #: 2   SC Bill #: 200002");
    }
    // Bill 00002001 qualifies by itself, with no county amount and 5.00 municipal, so a write that
    // had been kept would appear as a second version.
    EXPECT_EQ(versions("PCAdjust", "00002001").size(), 1u);
}

// Each routine rewrites many bills in one transaction: whichever write
// fails, nothing of that routine stays.
TEST_F(LateBilling, EachRoutineInterruptedAtAnyWriteLeavesTheBillsAsTheyWere)
{
    // Both bodies bill late, and the bills below give each of the four routines something to
    // write; a routine without work would have no write that could fail.
    install("L", "L");
    t.addBill({.control = "00001001", .billNo = "A00001", .scBillNo = test::kNoBill, .assLand = 10000, .assImpr = 40000});
    t.addAdjustment({.billNo = "A00001", .faces = {{"County", dollars(1)}}});
    t.addBill({.control = "00001002", .billNo = test::billNo(5), .scBillNo = "200005", .faces = {{"School", dollars(300)}}});
    t.addAdjustment({.billNo = test::billNo(5), .faces = {{"County", dollars(2)}}});
    // Changing the master after its version was made leaves 310 against 300, so the school copy
    // has a real difference to carry over.
    db::exec("UPDATE TCMaster SET School = ? WHERE Control = ?", {310, QStringLiteral("00001002")});   // the late school bill, not yet in the version
    t.addPCBill({.control = "00002001", .billNo = test::billNo(1), .scBillNo = "200001", .faces = {{"TPerCapita", dollars(5)}}});
    t.addPCAdjustment({.billNo = test::billNo(1), .faces = {{"TPerCapita", dollars(4)}}});
    t.addPCBill({.control = "00002002", .billNo = "A00002", .scBillNo = test::kNoBill, .faces = {{"TPerCapita", dollars(5)}}});
    // Loaded once before the loop and captured by reference in the routines, so it must outlive
    // them.
    const LateBillingSettings s = settings();
    const std::pair<const char*, std::function<void()>> routines[] = {
        {"real-estate adds", [&] { CalculateREAddedBillTaxes(s); }},
        {"per capita adds", [&] { CalculatePCAddedBillTaxes(s); }},
        {"school amounts", [] { CopyRESchoolAmountsToAdjustments(); }},
        {"per capita exonerations", [&] { RunPCLateExonerations(s); }},
    };
    for (const auto& [name, run] : routines) {
        SCOPED_TRACE(name);
        test::everyWriteFailing([&] {
            run();
            return QStringList{};
        });
    }
}

// The held real-estate twin: the same copy, the municipal amounts 0.
TEST_F(LateBilling, RealEstateExonerationIsTheSameRoutine)
{
    install("L", "E");
    // As in the per capita test, the master keeps its county 50.00 and only the version below
    // brings it to 0; that version makes the bill qualify.
    t.addBill({.control = "00001001", .billNo = test::billNo(1), .scBillNo = "200001",
               .faces = {{"County", dollars(50)}, {"Twp", dollars(20)}, {"S1Face", dollars(5)}, {"School", dollars(300)}}});
    t.addAdjustment({.billNo = test::billNo(1), .faces = {{"County", Money()}}});
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002",
               .faces = {{"County", dollars(5)}, {"Twp", dollars(20)}}});
    // The county 5.00 is still owed in this version, so the bill gets no exonerating version and
    // the total returned is 1.
    t.addAdjustment({.billNo = test::billNo(2), .faces = {{"Twp", dollars(19)}}});
    EXPECT_EQ(AddRELateExonerationAdjustments(settings()), 1);
    const auto rows = versions("TCAdjust", "00001001");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].integer("AdjNo"), 2);
    EXPECT_EQ(rows[1].money("Twp"), Money());
    EXPECT_EQ(rows[1].money("PS1Face"), Money());
    EXPECT_EQ(rows[1].money("School"), dollars(300));
    EXPECT_EQ(rows[1].text("SCBillNo"), "200001");
    EXPECT_EQ(rows[1].value("AdjDate").toString(), "2027-03-15");
    EXPECT_EQ(versions("TCAdjust", "00001002").size(), 1u);
}
