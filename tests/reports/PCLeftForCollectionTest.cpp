// The per capita left-for-collection report: one due test per body (blank pay
// flag, current per capita plus occupation above zero, not exonerated by the
// last adjustment) decides the listing, the bill texts, the lines and sums.
#include "reports/PCLeftForCollection.h"

#include "db/CurrentValues.h"
#include "platform/RecordingSurface.h"
#include "reports/CollectionPages.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace reports;
using printing::RecordingSurface;

namespace {

// The three bodies sum to different amounts, county 15, municipality 14 and school 13, so a column
// counted under the wrong body changes a checked total.
const test::Faces kPC{{"CPerCapita", Money::dollars(10)}, {"COccupation", Money::dollars(5)},
                      {"TPerCapita", Money::dollars(10)}, {"TOccupation", Money::dollars(4)},
                      {"SPerCapita", Money::dollars(10)}, {"SOccupation", Money::dollars(3)}};

// The bill number, school bill number and control number come from separate ranges, so a mix-up
// between them shows in a result. For n = 1 the control is "00002001" and the school number is
// test::billNo(300001).
test::PCBill pcBill(int n, const test::Faces& faces = kPC)
{
    return {.control = QStringLiteral("%1").arg(2000 + n, 8, 10, QLatin1Char('0')), .billNo = test::billNo(n),
            .scBillNo = test::billNo(300000 + n), .name = QStringLiteral("RESIDENT %1").arg(n), .faces = faces};
}

// Tests add bills through t and then call run, which takes the same path as a real request:
// validate the input, read the settings, build the report.
class PCLfcTest : public ::testing::Test {
protected:
    void SetUp() override { t.addInstallation(); }

    // The input is taken by value because validatePCLfc rewrites it: a typed "3/1/2019" becomes
    // "03/01/2019", and the report is then built from that rewritten copy.
    PCLfcReport run(PCLfcInput in)
    {
        EXPECT_FALSE(validatePCLfc(in));
        QString missing;
        const auto settings = readPCLfcSettings(&missing);
        EXPECT_TRUE(settings) << missing.toStdString();
        auto r = pcLeftForCollection(in, *settings);
        // A stop is recorded as a failure and an empty report is returned, because the fatal
        // ASSERT macros cannot be used in a function that returns a value. A test that expects a
        // stop has to call pcLeftForCollection itself.
        if (auto* stop = std::get_if<LfcStop>(&r)) {
            ADD_FAILURE() << stop->text.toStdString();
            return {};
        }
        return std::get<PCLfcReport>(r);
    }
    // The fields are given by position: county side, school side, county interim date and tax
    // year, school interim date and tax year, order. The county side also covers the
    // municipality's taxes.
    static PCLfcInput countySide(const QString& order = "BILL") { return {true, false, {}, {}, {}, {}, order}; }
    static PCLfcInput schoolSide() { return {false, true, {}, {}, {}, {}, "BILL"}; }
    // Names are kept in report order, so comparing the list checks the selection and the sorting
    // together.
    static QStringList names(const PCLfcReport& r)
    {
        QStringList out;
        for (const PCLfcEntry& e : r.entries)
            out << e.name;
        return out;
    }
    static QStringList labels(const PCLfcEntry& e)
    {
        QStringList out;
        for (const LfcLine& l : e.lines)
            out << l.label;
        return out;
    }

    test::TestDatabase t;
};

} // namespace

TEST(PCLfcValidation, SidesAndInterimPairs)
{
    struct Case {
        PCLfcInput in;
        QString text;
    };
    // The defaults leave every interim field empty, so each case spells out only the fields up to
    // the one it is about.
    auto in = [](bool county, bool school, QString ctDate = {}, QString ctYear = {}, QString scDate = {}, QString scYear = {}) {
        return PCLfcInput{county, school, ctDate, ctYear, scDate, scYear, "BILL"};
    };
    // An interim pair is checked even when its side is not ticked: the third case types a county
    // date on a school run, and the last two fill school fields on a county run. A date must also
    // exist in the calendar, which 2/30/2019 does not.
    const Case cases[] = {
        {in(true, true), "Either Print County/Municipal or Print School must be checked"},
        {in(false, false), "Either Print County/Municipal or Print School must be checked"},
        {in(false, true, "3/1/2019"), "County Interim Date and Tax Year must both be specified"},
        {in(true, false, "13/45/2019", "2019"), "Invalid County Interim Date."},
        {in(true, false, {}, {}, {}, "2019"), "School Interim Date and Tax Year must both be specified in order to record an interim tax."},
        {in(true, false, {}, {}, "2/30/2019", "2019"), "Invalid School Interim Date."},
    };
    // Each case is copied because validatePCLfc takes its input as modifiable and the table is
    // const.
    for (Case c : cases) {
        const auto refused = validatePCLfc(c.in);
        ASSERT_TRUE(refused) << c.text.toStdString();
        EXPECT_EQ(refused->text, c.text);
    }
    // Fields holding only a space count as empty, so this school pair is not refused as half
    // filled or invalid.
    PCLfcInput ok = in(true, false, "3/1/2019", "2019", " ", " ");
    EXPECT_FALSE(validatePCLfc(ok));
    EXPECT_EQ(ok.ctIntDate, "03/01/2019");
}

TEST_F(PCLfcTest, InterimCutOff)
{
    // Each bill is named after its case number, so the expected list reads as the cases that pass.
    // An empty date leaves ctIntDate unset.
    auto interim = [&](int n, const QString& date, const QString& year) {
        test::PCBill b = pcBill(n);
        b.name = QStringLiteral("CASE %1").arg(n);
        if (!date.isEmpty())
            b.ctIntDate = QDate::fromString(date, Qt::ISODate);
        b.columns = {{"CTTaxYear", year}};
        t.addPCBill(b);
    };
    interim(1, "2019-03-01", "2018");   // on the typed date: left out
    interim(2, "2019-02-28", "2018");   // listed
    interim(3, "2019-02-28", "2019");   // the typed tax year: left out
    interim(4, "", "    ");             // a regular bill: listed
    // Both conditions must hold for an interim bill: dated before the typed date and of another
    // tax year. Case 1 fails on the date alone, since 2018 differs from 2019, and case 3 on the
    // year alone, since February 28 is before March 1.
    PCLfcInput in = countySide();
    in.ctIntDate = "3/1/2019";
    in.ctTaxYear = "2019";
    EXPECT_EQ(names(run(in)), (QStringList{"CASE 2", "CASE 4"}));
}

// The selection reads the current version: a bill billed at 0 and raised
// later is listed; TPerCapita2 takes no part.
TEST_F(PCLfcTest, SelectionOnTheCurrentVersionWithoutTPerCapita2)
{
    // Bill 1 starts with no faces at all, so only its adjustment can bring it onto the list.
    t.addPCBill(pcBill(1, {}));
    t.addPCAdjustment({.billNo = test::billNo(1), .faces = {{"CPerCapita", Money::dollars(10)}}});
    t.addPCBill(pcBill(2, {{"TPerCapita2", Money::dollars(7)}}));
    auto withSecond = kPC;
    withSecond["TPerCapita2"] = Money::dollars(7);
    t.addPCBill(pcBill(3, withSecond));
    const PCLfcReport r = run(countySide());
    EXPECT_EQ(names(r), (QStringList{"RESIDENT 1", "RESIDENT 3"}));
    // Bill 3 alone gives 10 + 4 = 14; counting its TPerCapita2 would give 21. The county's 25
    // below is 10 from bill 1's adjustment plus 15 from bill 3.
    EXPECT_EQ(r.totals.bodyFace(Body::Twp), Money::dollars(14));
    EXPECT_EQ(r.totals.bodyFace(Body::County), Money::dollars(25));
}

// A county exoneration drops the county, not the bill: its township lines
// are still due. A body the last adjustment exonerated prints and adds nothing.
TEST_F(PCLfcTest, ExoneratedBodiesAreNotDue)
{
    t.addPCBill(pcBill(1));
    // ExonFlag marks the adjustment as an exoneration, and the body flags set to 'A' say which
    // bodies it covers. Bill 1 keeps its municipality due, while bill 2 has nothing left on the
    // county side.
    t.addPCAdjustment({.billNo = test::billNo(1), .columns = {{"ExonFlag", "E"}, {"CFlag", "A"}}});
    t.addPCBill(pcBill(2));
    t.addPCAdjustment({.billNo = test::billNo(2), .columns = {{"ExonFlag", "E"}, {"CFlag", "A"}, {"TFlag", "A"}}});

    const PCLfcReport r = run(countySide());
    // This check is fatal because the lines below index the first entry.
    ASSERT_EQ(names(r), QStringList{"RESIDENT 1"});
    EXPECT_EQ(labels(r.entries[0]), (QStringList{"Twp P/C", "Twp Occ"}));
    EXPECT_EQ(r.entries[0].billText, "CT - 1  ");
    EXPECT_TRUE(r.totals.bodyFace(Body::County).isZero());
    // The 14 is bill 1's 10 + 4; bill 2's equal amounts must not be added.
    EXPECT_EQ(r.totals.bodyFace(Body::Twp), Money::dollars(14));
    // The school was not exonerated: both bills stand on the school run.
    EXPECT_EQ(run(schoolSide()).entries.size(), 2u);
}

// Each bill once, by its own current name, then its control number.
TEST_F(PCLfcTest, NameOrderListsEachBillOnceByItsOwnName)
{
    auto b1 = pcBill(1), b2 = pcBill(2), b3 = pcBill(3);
    // With a shared control number, matching names by control alone could list a bill twice or
    // under the other bill's name.
    b2.control = b1.control;   // two bills of one control number
    b3.name = "MIDDLE";
    for (const auto& b : {b1, b2, b3})
        t.addPCBill(b);
    // The address names replace the billed ones: "RESIDENT 1" sorts as ZED and "RESIDENT 2" as
    // ABLE, which puts bill 3, still under its own name, between them.
    t.addPCAddress({.billNo = test::billNo(1), .addrId = 1, .name = "ZED"});
    t.addPCAddress({.billNo = test::billNo(2), .addrId = 1, .name = "ABLE"});
    const PCLfcReport r = run(countySide("NAME"));
    EXPECT_EQ(names(r), (QStringList{"ABLE", "MIDDLE", "ZED"}));
    EXPECT_EQ(r.totals.bills, 3);
}

TEST_F(PCLfcTest, EntryTextsLinesAndDistrictTotals)
{
    t.addPCBill(pcBill(1));
    const db::Row m = *db::selectOne("SELECT * FROM PCMaster");
    // Ticking both sides is refused by validatePCLfc, so this text with both bill numbers is
    // reached only by calling pcLfcEntry directly. The one master row serves as all three row
    // arguments.
    EXPECT_EQ(pcLfcEntry(true, true, "B", m, m, m).billText, "CT - 1  SC - 300001");
    EXPECT_EQ(labels(pcLfcEntry(true, false, "B", m, m, m)), (QStringList{"County P/C", "County Occ", "Boro P/C", "Boro Occ"}));

    const PCLfcReport r = run(countySide());
    RecordingSurface page;
    page.setFontSize(8);
    PCLfcPages p;
    p.printCounty = true;
    printPCLfcDistrictTotals(page, p, r.totals);
    const QStringList texts = page.texts();
    // A label is followed by its face, add-on and total in drawing order, here 10.00 + 1.00 =
    // 11.00.
    EXPECT_EQ(texts.mid(texts.indexOf("County P/C") + 1, 3), (QStringList{"10.00", "1.00", "11.00"}));
    EXPECT_EQ(texts.indexOf("School P/C"), -1);
    for (const LfcLine& l : r.entries[0].lines)
        EXPECT_EQ(texts.at(texts.indexOf(l.label) + 1), collection::amount(l.face)) << l.label.toStdString();
}

// Per body: the district face is what was billed (current versions) less what
// live receipts collected less what was exonerated.
TEST_F(PCLfcTest, DistrictTotalsReconcilePerBody)
{
    // Bill 1 stays unpaid, 2 is paid, 3 exonerated, 4 adjusted, 5 paid to the municipality only,
    // and 6 carries no amounts.
    for (int n = 1; n <= 6; ++n)
        t.addPCBill(pcBill(n, n == 6 ? test::Faces{} : kPC));
    // The pay flags and the receipt have to go together: the flags take the bill off the report,
    // and the receipt takes the same amounts off the expected figure. Setting just one would break
    // the reconciliation.
    db::exec("UPDATE PCMaster SET CPayFlag = 'F', TPayFlag = 'F', SPayFlag = 'F' WHERE BillNo = ?", {test::billNo(2)});
    db::Fields paid{{"Control", pcBill(2).control}, {"BillNo", test::billNo(2)}, {"Recnum", "P2"}, {"RDate", QDate(2024, 5, 1)}};
    // Faces are looked up with at(), which throws for a column that kPC lacks, so kPC must hold
    // every column of kPCLfcColumns.
    for (const char* col : kPCLfcColumns)
        paid.push_back({col, kPC.at(col).toDouble()});
    db::insert("PCReceipt", paid);
    db::exec("UPDATE PCMaster SET CPayFlag = 'X', TPayFlag = 'X', SPayFlag = 'X' WHERE BillNo = ?", {test::billNo(3)});
    // One amount goes down (10 to 3) and one goes up (3 to 9), so using the originally billed
    // figures would miss in both directions.
    t.addPCAdjustment({.billNo = test::billNo(4), .faces = {{"TPerCapita", Money::dollars(3)}, {"SOccupation", Money::dollars(9)}}});
    db::exec("UPDATE PCMaster SET TPayFlag = 'F' WHERE BillNo = ?", {test::billNo(5)});
    db::Fields twp{{"Control", pcBill(5).control}, {"BillNo", test::billNo(5)}, {"Recnum", "P5"}, {"RDate", QDate(2024, 5, 1)},
                   {"TPerCapita", 10.0}, {"TOccupation", 4.0}};
    db::insert("PCReceipt", twp);

    for (Body body : kBodies) {
        SCOPED_TRACE(int(body));
        // The two sides cannot be run together, so the school gets its own run while county and
        // municipality share the county side.
        const PCLfcReport r = run(body == Body::School ? schoolSide() : countySide());
        Money expected;
        // kPCLfcColumns holds two columns per body: 0 and 1 county, 2 and 3 municipality, 4 and 5
        // school.
        const int first = body == Body::County ? 0 : body == Body::Twp ? 2 : 4;
        for (int c = first; c < first + 2; ++c) {
            const QString col = kPCLfcColumns[c];
            // The adjusted amount is taken where there is one, otherwise the billed one. For the
            // municipality, the receipts of bills 2 and 5 and the exonerated bill 3 each take 14
            // off, leaving bill 1's 14 and bill 4's current amounts.
            expected += db::selectOne("SELECT sum(coalesce(a." + col + ", m." + col + ")) AS s FROM PCMaster m " +
                                      db::currentVersionJoin(TaxKind::PerCapita, "m", "a"))->money("s");
            expected -= db::selectOne("SELECT sum(" + col + ") AS s FROM PCReceipt WHERE VDate IS NULL")->money("s");
            expected -= db::selectOne("SELECT sum(" + col + ") AS s FROM PCMaster WHERE " + payFlagColumn(body) + " = 'X'")->money("s");
        }
        EXPECT_EQ(r.totals.bodyFace(body), expected);
        // The printed lines are added up separately, picked by the start of their label, so a
        // correct total cannot hide a wrong entry.
        Money entries;
        for (const PCLfcEntry& e : r.entries)
            for (const LfcLine& l : e.lines)
                if (l.label.startsWith(body == Body::County ? "County" : body == Body::Twp ? "Twp" : "School"))
                    entries += l.face;
        EXPECT_EQ(entries, expected);
    }
}

// The page totals, which the printed run never prints: one line per body of the ticked side.
TEST(PCLfcPages, PageTotalsFollowTheTickedSide)
{
    PCLfcTotals t;
    t.bills = 2;
    // Faces and add-ons follow the same order of two columns per body, so the county line should
    // show 10 + 5 = 15.00 and 1.00 + 0.50 = 1.50, together 16.50.
    t.face = {Money::dollars(10), Money::dollars(5), Money::dollars(8), Money(), Money::dollars(7), Money()};
    t.addOn = {Money::dollars(1), Money::fromCents(50), Money(), Money(), Money(), Money()};
    PCLfcPages p;
    p.printCounty = true;
    p.btFlag = "C";
    RecordingSurface s;
    s.setFontSize(8);
    printPCLfcPageTotals(s, p, t);
    const QStringList texts = s.texts();
    EXPECT_EQ(texts.mid(texts.indexOf("Page Totals: 2"), 5), (QStringList{"Page Totals: 2", "County P/C", "15.00", "1.50", "16.50"}));
    EXPECT_NE(s.findText("City P/C"), nullptr);
    // The school has a face of 7 here, so its line is missing because its side is not ticked, not
    // because nothing is due.
    EXPECT_EQ(s.findText("School P/C"), nullptr);
    EXPECT_GE(s.findText("Page Totals: 2")->y, 14000);
}
