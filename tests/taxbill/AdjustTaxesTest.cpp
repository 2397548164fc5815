/*
 * Checks the tax arithmetic behind the adjust screen with figures that can be followed by hand.
 * RecalculateTaxes goes from assessments and millages to face amounts, discounts, penalties,
 * installments and totals, while RecalculateFromFaceAmounts starts from typed faces and leaves the
 * installment amounts alone. Both change the AdjustSheet, which holds display texts, and the
 * AdjustComputed, which holds Money values, in place; a second call therefore starts from what the
 * first one left. Most of these tests begin with a fresh exampleSheet and exampleRates and alter a
 * few fields. The rest cover the reading of texts, the interim checks, the loading of rates and
 * the assessment sums.
 */
#include "taxbill/AdjustTaxes.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace taxbill;

namespace {

// Dereferences the parsed value without a check, so it suits decimal literals and not typed text
// such as "$5".
Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

// The rates of the worked example: county 5.5 mills at 2 and 10 percent,
// municipal 1.375 mills at 2 and 10, school 12.3456 mills at 2 and 5; no
// library, county special, school debt or district special taxes.
AdjustRates exampleRates()
{
    // Fields not set here keep their defaults, which the tests rely on as "no such tax": a special
    // tax without a name and millage gives zero.
    AdjustRates r;
    r.countyMill = 5.5;
    r.countyDiscPct = 2;
    r.countyPenPct = 10;
    r.tmr = 1.375;
    r.td = 2;
    r.tp = 10;
    r.smr = 12.3456;
    r.sd = 2;
    r.sp = 5;
    return r;
}

// The adjust action on a bill of 20000 land and 70000 improvements, five
// months of county/municipal interim, nothing paid, every body ticked.
AdjustSheet exampleSheet()
{
    AdjustSheet s;
    s.assLand = "20000";
    s.assImpr = "70000";
    // Date, months and tax year have to be present together for the county and municipal taxes to
    // be prorated. The school's three fields stay blank, so the school tax is for the full year.
    s.ctIntDate = "08/01/2024";
    s.ctMonths = "5";
    s.ctTaxYear = "2024";
    for (QString& f : s.face)
        f = "$.00";
    for (QString& p : s.payment)
        p = "$.00";
    for (QString& p : s.latePayment)
        p = "$.00";
    s.hsExclusion = s.fsExclusion = s.lateHSExclusion = s.lateFSExclusion = "0";
    return s;
}

// The two helpers mirror the two halves of a result: display texts for the sheet, exact amounts
// for the computed part. Their arguments are the first, second and third installment.
std::array<QString, 3> texts(const char* a, const char* b, const char* c) { return {a, b, c}; }
std::array<Money, 3> amounts(const char* a, const char* b, const char* c) { return {m(a), m(b), m(c)}; }

} // namespace

TEST(RecalculateTaxes, WorkedExampleFigureByFigure)
{
    AdjustSheet s = exampleSheet();
    AdjustComputed c;
    RecalculateTaxes(s, c, exampleRates(), {});

    EXPECT_EQ(s.assTotal, "90000");
    // 90000 at 5.5 mills is 495.00 a year, and five twelfths of that are 206.25. Two percent off
    // gives 202.125, rounded to 202.13; ten percent on gives 226.875, rounded to 226.88.
    EXPECT_EQ(s.face[FCounty], "$206.25");
    EXPECT_EQ(c.disc[FCounty], m("202.13"));
    EXPECT_EQ(c.pen[FCounty], m("226.88"));
    // 90000 at 1.375 mills is 123.75, and five twelfths of that are 51.5625, shown as 51.56.
    EXPECT_EQ(s.face[FTwp], "$51.56");
    EXPECT_EQ(c.disc[FTwp], m("50.53"));
    EXPECT_EQ(c.pen[FTwp], m("56.72"));
    // A third of 51.56 cut to cents is 17.18, or 51.54 for three. The two cents left over go to
    // the first two installments, so the sum is exact.
    EXPECT_EQ(s.payment, texts("$17.19", "$17.19", "$17.18"));
    // The first installment carries no penalty amount, hence 0. The others are the installment
    // plus ten percent: 17.19 gives 18.91 and 17.18 gives 18.90.
    EXPECT_EQ(c.penPayment, amounts("0", "18.91", "18.90"));
    EXPECT_EQ(s.face[FSchool], "$1,111.10");
    EXPECT_EQ(c.disc[FSchool], m("1088.88"));
    EXPECT_EQ(c.pen[FSchool], m("1166.66"));
    EXPECT_EQ(s.latePayment, texts("$370.37", "$370.37", "$370.36"));
    EXPECT_EQ(c.latePenPayment, amounts("0", "388.89", "388.88"));
    for (int f : {FC1Face, FC2Face, FSpec1, FSpec2, FSpec3, FSpec4, FSpec5, FSch1Face}) {
        EXPECT_EQ(s.face[f], "$.00") << faceColumn(f);
        EXPECT_TRUE(c.disc[f].isZero() && c.pen[f].isZero()) << faceColumn(f);
    }
    EXPECT_EQ(s.cTotal, "$206.25");
    EXPECT_EQ(s.tTotal, "$51.56");
    EXPECT_EQ(s.sTotal, "$1,111.10");
    // The sum of the three rounded body totals, 206.25 + 51.56 + 1,111.10, so the total agrees
    // with the figures shown.
    EXPECT_EQ(s.total, "$1,368.91");
    EXPECT_EQ(s.excFace, "0");
    EXPECT_EQ(s.lateExcFace, "0");
}

TEST(RecalculateTaxes, HomesteadExclusionLowersTheEarlyTaxableValueOnly)
{
    AdjustSheet s = exampleSheet();
    s.hfFlag = s.exclusionOn = true;
    s.hsExclusion = "10000";
    AdjustComputed c;
    RecalculateTaxes(s, c, exampleRates(), {});

    // The early value drops to 80000: 440.00 a year, and five twelfths of it are 183.33.
    EXPECT_EQ(s.face[FCounty], "$183.33");
    EXPECT_EQ(s.excFace, "5.73");
    // The exclusion is 10000 at 1.375 mills for five months, 5.729, rounded to 5.73. The discount
    // is taken from the rounded amount: 5.73 less 2 percent is 5.62, whereas the unrounded figure
    // would give 5.61.
    EXPECT_EQ(c.dExcFace, m("5.62"));
    EXPECT_EQ(c.pExcFace, m("6.30"));
    EXPECT_EQ(s.face[FSchool], "$1,111.10"); // the late value stays 90000
    EXPECT_EQ(s.hsExclusion, "10000");
    EXPECT_EQ(s.fsExclusion, "0");
}

// An exclusion above the assessment is cut back in the arithmetic, so neither
// the taxable value nor any tax goes below zero; the fields keep what was typed.
TEST(RecalculateTaxes, ExclusionsAboveTheAssessmentAreCappedInTheArithmeticOnly)
{
    AdjustSheet s = exampleSheet();
    // Clearing the interim fields makes this a full-year bill, so the exclusion amounts below are
    // plain millage times value.
    s.ctIntDate = s.ctMonths = s.ctTaxYear = "";
    s.hfFlag = s.exclusionOn = true;
    // Together 100000 early, and 110000 late below, against an assessment of 90000. Each late
    // exclusion would fit by itself, so the cap has to apply to their sum.
    s.hsExclusion = "95000";
    s.fsExclusion = "5000";
    s.lateHFFlag = s.lateExclusionOn = true;
    s.lateHSExclusion = "80000";
    s.lateFSExclusion = "30000";
    AdjustComputed c;
    RecalculateTaxes(s, c, exampleRates(), {});

    EXPECT_EQ(s.hsExclusion, "95000");
    EXPECT_EQ(s.fsExclusion, "5000");
    EXPECT_EQ(s.lateHSExclusion, "80000");
    EXPECT_EQ(s.lateFSExclusion, "30000");
    EXPECT_EQ(s.face[FCounty], "$.00");
    EXPECT_EQ(s.face[FTwp], "$.00");
    EXPECT_EQ(s.face[FSchool], "$.00");
    EXPECT_EQ(s.total, "$.00");
    EXPECT_EQ(c.disc[FCounty], Money{});
    EXPECT_EQ(s.payment, texts("$.00", "$.00", "$.00"));
    // The exclusion amounts are those of the capped exclusions.
    EXPECT_EQ(s.excFace, "123.75");                      // 1.375 mills on 90000
    EXPECT_EQ(s.lateExcFace, "1111.1");                  // 12.3456 mills on 90000
}

TEST(RecalculateTaxes, BlankAssessmentAndExclusionFieldsCountAsZero)
{
    AdjustSheet s = exampleSheet();
    s.assLand = "";
    s.assImpr = "  ";
    // Blank exclusions are rewritten as "0" in the sheet too, so a later reading of the field
    // finds a number.
    s.hsExclusion = "";
    s.lateFSExclusion = "";
    AdjustComputed c;
    RecalculateTaxes(s, c, exampleRates(), {});
    EXPECT_EQ(s.assLand, "0");
    EXPECT_EQ(s.assImpr, "0");
    EXPECT_EQ(s.assTotal, "0");
    EXPECT_EQ(s.hsExclusion, "0");
    EXPECT_EQ(s.lateFSExclusion, "0");
    EXPECT_EQ(s.total, "$.00");
}

TEST(RecalculateTaxes, InterimMonthsProrateTheirOwnFrameOnly)
{
    struct Case {
        const char* ctDate; const char* ctMonths; const char* ctYear;
        const char* scDate; const char* scMonths; const char* scYear;
        const char* county; const char* school;
    };
    // A case gives the county frame, then the school frame, then the expected county and school
    // faces. An empty expectation means that no amount was worked out, which differs from "$.00".
    const Case cases[] = {
        // Yearly: 5.5 mills on 90000 is 495.00; the school 1111.10.
        {"", "", "", "", "", "", "$495.00", "$1,111.10"},
        {"08/01/2024", "6", "2024", "", "", "", "$247.50", "$1,111.10"},
        {"", "6", "2024", "", "", "", "$495.00", "$1,111.10"},      // no date: yearly
        {"08/01/2024", "6", "", "", "", "", "$495.00", "$1,111.10"}, // no tax year: yearly
        {"08/01/2024", ".5", "2024", "", "", "", "$20.63", "$1,111.10"}, // 495 x .5 / 12 = 20.625
        {"", "", "", "08/01/2024", "6", "2024", "$495.00", "$555.55"},     // 1111.104 / 2 = 555.552
        {"08/01/2024", "12", "2024", "", "", "", "$495.00", "$1,111.10"},
        // Months that are no number of months work nothing out: never 0, negative or beyond a year.
        {"08/01/2024", "1,", "2024", "", "", "", "", ""},
        {"08/01/2024", "-1", "2024", "", "", "", "", ""},
        {"08/01/2024", "0", "2024", "", "", "", "", ""},
        {"08/01/2024", "13", "2024", "", "", "", "", ""},
        {"", "", "", "08/01/2024", "+2", "2024", "", ""},
        // Nor do months the bill cannot keep whole ("4.5" would be kept as "4.").
        {"08/01/2024", "4.5", "2024", "", "", "", "", ""},
        {"", "", "", "08/01/2024", "1.25", "2024", "", ""},
    };
    for (const Case& k : cases) {
        AdjustSheet s = exampleSheet();
        s.ctIntDate = k.ctDate; s.ctMonths = k.ctMonths; s.ctTaxYear = k.ctYear;
        s.scIntDate = k.scDate; s.scMonths = k.scMonths; s.scTaxYear = k.scYear;
        AdjustComputed c;
        RecalculateTaxes(s, c, exampleRates(), {});
        // Both faces are compared in each case, because unreadable months in one frame leave the
        // ticked bodies of the other blank as well: nothing is worked out from half of the input.
        EXPECT_EQ(s.face[FCounty], k.county) << k.ctMonths << "/" << k.scMonths;
        EXPECT_EQ(s.face[FSchool], k.school) << k.ctMonths << "/" << k.scMonths;
    }
}

TEST(RecalculateTaxes, UnreadableMonthsOfAFrameNoTickedBodyUsesStopNothing)
{
    AdjustSheet s = exampleSheet();
    // With the school unticked its frame is not used, so "1," in the school months neither blanks
    // the county amount nor counts as unreadable. The school face typed above keeps its 9.99.
    s.school = false;
    s.face[FSchool] = "$9.99";
    s.scIntDate = "08/01/2024";
    s.scMonths = "1,";
    s.scTaxYear = "2024";
    AdjustComputed c;
    RecalculateTaxes(s, c, exampleRates(), {});
    EXPECT_EQ(s.face[FCounty], "$206.25");
    EXPECT_EQ(s.face[FSchool], "$9.99");
    EXPECT_FALSE(interimMonthsUnreadable(s));
}

TEST(InterimMonths, ANumberOfMonthsAbove0AndAtMost12)
{
    // The limit of two characters applies after trimming: " .5" is accepted, "4.5" is not. "1."
    // fits and reads as 1.
    const struct {
        const char* typed;
        std::optional<double> months;
    } cases[] = {{"5", 5}, {"1.", 1}, {"12", 12}, {" 3 ", 3}, {".5", 0.5}, {" .5", 0.5}, {"4.5", {}}, {"1.25", {}},
                 {"0", {}}, {"0.0", {}}, {"-1", {}},
                 {"+2", {}}, {"13", {}}, {"12.01", {}}, {"99", {}}, {"1,", {}}, {"1,5", {}}, {"$5", {}}, {".", {}},
                 {"1.2.3", {}}, {"", {}}, {"  ", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(interimMonths(c.typed), c.months);
        // Blank months give no value but are no error either, since an interim frame may leave
        // them out. A refusal is expected just for text that was typed and cannot be used.
        EXPECT_EQ(interimMonthsRefusal(c.typed, "School").has_value(), !c.months && !QString(c.typed).trimmed().isEmpty());
    }
    EXPECT_EQ(interimMonthsRefusal("1,", "County"),
              "Invalid County Interim Months. Months must be more than 0 and no more than 12.");
    EXPECT_EQ(interimMonthsRefusal("4.5", "School"),
              "Invalid School Interim Months. Months must fit in two characters, such as \"4\" or \".5\".");
    // "12.5" breaks both rules, being above 12 and too long. The range message wins, so the one
    // about two characters appears only for a value within the range.
    EXPECT_EQ(interimMonthsRefusal("12.5", "County"),
              "Invalid County Interim Months. Months must be more than 0 and no more than 12.");
}

TEST(RecalculateTaxes, UntickedBodiesKeepTheirAmountsAndValues)
{
    AdjustSheet s = exampleSheet();
    s.county = false;
    s.face[FCounty] = "123.4";
    AdjustComputed c;
    // A marker value: 2 percent off 123.40 would be 120.93, so finding 1.11 afterwards shows that
    // the discount of an unticked body was not touched.
    c.disc[FCounty] = m("1.11");
    RecalculateTaxes(s, c, exampleRates(), {});
    EXPECT_EQ(s.face[FCounty], "$123.40"); // rewritten in the money format only
    EXPECT_EQ(c.disc[FCounty], m("1.11"));
    EXPECT_EQ(s.cTotal, "$123.40");
    EXPECT_EQ(s.total, "$1,286.06"); // 123.40 + 51.56 + 1111.10
}

TEST(RecalculateTaxes, SpecialTaxesByNameFlagAndAmount)
{
    AdjustRates r = exampleRates();
    r.libraryMill = 0;
    // Slots 1 to 5 of the rates belong to FSpec1 to FSpec5. The four named here separate the
    // cases: a fresh tax, one flagged N, one with a zero amount and one with an amount already on
    // the bill.
    r.specTaxName[1] = "Fire";
    r.specTaxMill[1] = 0.5;
    r.specTaxName[3] = "Light";
    r.specTaxMill[3] = 1;
    r.specTaxFlag[3] = 'N';
    r.specTaxName[4] = "Hydrant";
    r.specTaxMill[4] = 1;
    r.specTaxName[5] = "Sewer";
    r.specTaxMill[5] = 1;
    AdjustSheet s = exampleSheet();
    s.ctIntDate = s.ctMonths = s.ctTaxYear = "";
    s.face[FC1Face] = "$7.00";    // no library millage: kept, counted, no twins
    s.face[FSpec5] = "12.00";     // flag other than N with an amount: recomputed
    AdjustComputed c;
    RecalculateTaxes(s, c, r, {});
    EXPECT_EQ(s.face[FSpec1], "$45.00");
    // Flag N makes the tax apply although its face was zero: 90000 at 1 mill is 90.00.
    EXPECT_EQ(s.face[FSpec3], "$90.00");
    // Same millage, but neither flag N nor an amount on the bill, so the tax stays off and its
    // discount and penalty are zero.
    EXPECT_EQ(s.face[FSpec4], "$.00");
    EXPECT_TRUE(c.disc[FSpec4].isZero() && c.pen[FSpec4].isZero());
    EXPECT_EQ(s.face[FSpec5], "$90.00");
    EXPECT_EQ(c.disc[FSpec5], m("88.20"));
    EXPECT_EQ(s.face[FC1Face], "$7.00");
    EXPECT_TRUE(c.disc[FC1Face].isZero() && c.pen[FC1Face].isZero());
    // 495.00 for the county plus the 7.00 that was kept. Without a library millage the amount
    // cannot be recomputed, yet it still belongs in the total.
    EXPECT_EQ(s.cTotal, "$502.00");
}

TEST(RecalculateTaxes, EarlyBoxWithoutMunicipalMillageGivesNoExclusionAmount)
{
    AdjustRates r = exampleRates();
    r.tmr = 0;
    AdjustSheet s = exampleSheet();
    s.hfFlag = s.exclusionOn = true;
    s.hsExclusion = "10000";
    AdjustComputed c;
    // A leftover from an earlier calculation. It has to be cleared to zero along with the
    // exclusion amount, or an old discount would stay beside an amount of 0.
    c.dExcFace = m("3");
    RecalculateTaxes(s, c, r, {});
    EXPECT_EQ(s.excFace, "0");
    EXPECT_TRUE(c.dExcFace.isZero() && c.pExcFace.isZero());
}

TEST(RecalculateTaxes, PaidInstallmentsAreCarriedOverAndAddingAlwaysSplitsEqually)
{
    struct Case {
        std::array<bool, 3> paid;
        bool adding;
        std::array<QString, 3> expected;
    };
    // The municipal total is 51.56 (the worked example); stored installments 20.00 each.
    const Case cases[] = {
        {{false, false, false}, false, texts("$17.19", "$17.19", "$17.18")},
        {{true, false, false}, false, texts("$20.00", "$15.78", "$15.78")},
        {{true, true, false}, false, texts("$20.00", "$20.00", "$11.56")},
        {{true, true, true}, false, texts("$17.19", "$17.19", "$17.18")},
        {{false, true, false}, false, texts("$17.19", "$17.19", "$17.18")},
        {{true, true, false}, true, texts("$17.19", "$17.19", "$17.18")},
    };
    for (const Case& k : cases) {
        AdjustSheet s = exampleSheet();
        s.adding = k.adding;
        PaidInstallments paid;
        paid.early = k.paid;
        paid.earlyAmount = amounts("20", "20", "20");
        AdjustComputed c;
        RecalculateTaxes(s, c, exampleRates(), paid);
        EXPECT_EQ(s.payment, k.expected) << k.paid[0] << k.paid[1] << k.paid[2] << k.adding;
    }
}

TEST(SplitInstallments, CutToCentsAndToppedUp)
{
    struct Case {
        const char* total;
        std::array<bool, 3> paid;
        std::array<Money, 3> expected;
    };
    // The parts have to add up to the total exactly. 100.01 gives 33.33 three times and two cents
    // over, which go to the first two; -100 comes out as -33.33, -33.33 and -33.34. After a paid
    // 20, 31.57 splits into 15.79 and 15.78.
    const Case cases[] = {
        {"100", {}, amounts("33.34", "33.33", "33.33")},
        {"100.01", {}, amounts("33.34", "33.34", "33.33")},
        {"0.30", {}, amounts("0.10", "0.10", "0.10")},
        {"-100", {}, amounts("-33.33", "-33.33", "-33.34")},
        {"51.57", {true, false, false}, amounts("20", "15.79", "15.78")},
        {"51.57", {true, true, false}, amounts("20", "20", "11.57")},
        {"51.57", {true, true, true}, amounts("17.19", "17.19", "17.19")},
        {"51.57", {false, true, false}, amounts("17.19", "17.19", "17.19")},
    };
    for (const Case& k : cases)
        EXPECT_EQ(splitInstallments(m(k.total), k.paid, amounts("20", "20", "20"), false), k.expected) << k.total;
}

TEST(CalculateInstallments, SplitsTheBodyTotalWithPenaltiesAndKeepsPaidOnes)
{
    AdjustRates r = exampleRates();
    AdjustSheet s = exampleSheet();
    // The totals are set by hand while the faces stay at zero. That works because
    // CalculateInstallments reads the total texts and does not add up the faces, so a caller has
    // to bring the totals up to date first.
    s.tTotal = "$100.00";
    s.sTotal = "$1,000.00";
    AdjustComputed c;
    CalculateInstallments(s, c, r, TimeFrame::Early, {});
    EXPECT_EQ(s.payment, texts("$33.34", "$33.33", "$33.33"));
    // 33.33 plus 10 percent is 36.663, kept as 36.66. The first installment has no penalty amount.
    EXPECT_EQ(c.penPayment, amounts("0", "36.66", "36.66"));

    // An installment already paid keeps its amount; the rest is split.
    PaidInstallments paid;
    paid.late = {true, false, false};
    paid.lateAmount = amounts("400", "0", "0");
    // The late frame splits the school total at the school's penalty: 1,000 less the paid 400
    // leaves 300 twice, and 300 plus 5 percent is 315.
    CalculateInstallments(s, c, r, TimeFrame::Late, paid);
    EXPECT_EQ(s.latePayment, texts("$400.00", "$300.00", "$300.00"));
    EXPECT_EQ(c.latePenPayment, amounts("0", "315", "315"));

    // Not applicable, or the body not ticked: zeros.
    s.noInstallments = true;
    CalculateInstallments(s, c, r, TimeFrame::Early, {});
    EXPECT_EQ(s.payment, texts("$.00", "$.00", "$.00"));
    EXPECT_EQ(c.penPayment, amounts("0", "0", "0"));
    s.noInstallments = false;
    // The paid 400 is passed again but does not survive: an unticked body gives zeros before paid
    // installments count.
    s.school = false;
    CalculateInstallments(s, c, r, TimeFrame::Late, paid);
    EXPECT_EQ(s.latePayment, texts("$.00", "$.00", "$.00"));
}

TEST(RecalculateFromFaceAmounts, TwinsTotalsAndInstallmentPenalties)
{
    AdjustRates r = exampleRates();
    r.specTaxName[4] = "Hydrant";
    r.specTaxMill[4] = 1;
    AdjustSheet s = exampleSheet();
    s.face[FCounty] = "100";
    s.face[FC1Face] = "7";          // no library millage
    s.face[FTwp] = "$1,234.56";
    s.face[FSpec4] = "12.00";       // flag other than N with an amount
    s.face[FSchool] = ".5";
    s.face[FSch1Face] = "-5";
    // These do not add up to the municipal total of 1,246.56, and the call leaves them so: it
    // reformats installments and works out their penalties but does not split anew.
    s.payment = texts("10", "33.33", "0");   // no third installment
    AdjustComputed c;
    RecalculateFromFaceAmounts(s, c, r);

    EXPECT_EQ(c.disc[FCounty], m("98"));
    EXPECT_EQ(c.pen[FCounty], m("110"));
    // Without a millage for the tax, a typed amount still counts in the total but gets no discount
    // or penalty.
    EXPECT_TRUE(c.disc[FC1Face].isZero() && c.pen[FC1Face].isZero());
    EXPECT_EQ(c.disc[FTwp], m("1209.87"));
    EXPECT_EQ(c.pen[FTwp], m("1358.02"));
    EXPECT_EQ(c.disc[FSpec4], m("11.76"));
    EXPECT_EQ(c.pen[FSpec4], m("13.20"));
    EXPECT_TRUE(c.disc[FSch1Face].isZero()); // no school debt millage
    EXPECT_EQ(s.face[FCounty], "$100.00");
    EXPECT_EQ(s.face[FSchool], "$.50");
    EXPECT_EQ(s.face[FSch1Face], "-$5.00");
    EXPECT_EQ(s.cTotal, "$107.00");
    EXPECT_EQ(s.tTotal, "$1,246.56");
    EXPECT_EQ(s.sTotal, "-$4.50");
    // A negative body total lowers the grand total: 107.00 + 1,246.56 - 4.50 is 1,349.06.
    EXPECT_EQ(s.total, "$1,349.06");
    EXPECT_EQ(c.penPayment, amounts("0", "36.66", "0"));
    EXPECT_EQ(s.payment, texts("$10.00", "$33.33", "$.00"));
    // A blank installment could not be worked out: it stays blank, never $.00.
    s.payment[2] = "";
    RecalculateFromFaceAmounts(s, c, r);
    EXPECT_EQ(s.payment, texts("$10.00", "$33.33", ""));
    EXPECT_EQ(c.penPayment, amounts("0", "36.66", "0"));

    // Special 4 back at zero: no twins.
    s.face[FSpec4] = "$.00";
    RecalculateFromFaceAmounts(s, c, r);
    EXPECT_TRUE(c.disc[FSpec4].isZero() && c.pen[FSpec4].isZero());

    // The municipal box unticked: its installment penalties stay as they were.
    s.twp = false;
    // With the box ticked, the second installment of 2 would give a penalty amount of 2.20. The
    // old 36.66 shows that it was not recalculated, although the texts were still put in the money
    // format.
    s.payment = texts("1", "2", "3");
    RecalculateFromFaceAmounts(s, c, r);
    EXPECT_EQ(c.penPayment, amounts("0", "36.66", "0"));
    EXPECT_EQ(s.payment, texts("$1.00", "$2.00", "$3.00"));
}

// A discount or penalty amount is worked out from a face amount or an
// installment the boxes hold, yet may itself lie beyond what a column and
// the pages hold: the procedure stops on it rather than store it.
TEST(RecalculateFromFaceAmounts, ATwinBeyondWhatAColumnHoldsStopsTheProcedure)
{
    struct Case {
        const char* what;
        int face;            // -1: none
        const char* payment2;
    };
    // 999,999,999.00 fits by itself, but 10 percent more is 1,099,999,998.90 and the school's 5
    // percent more is 1,049,999,998.95, both above the 999,999,999.99 checked below.
    const Case cases[] = {
        {"county penalty", FCounty, "0"},
        {"municipal penalty", FTwp, "0"},
        {"school penalty", FSchool, "0"},
        {"installment penalty", -1, "999,999,999.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AdjustSheet s = exampleSheet();
        if (k.face >= 0)
            s.face[k.face] = "999,999,999.00";
        s.payment = texts("0", k.payment2, "0");
        AdjustComputed c;
        // The throw is part of the contract: a caller must be ready for it even when each typed
        // amount was accepted.
        EXPECT_THROW(RecalculateFromFaceAmounts(s, c, exampleRates()), MoneyOverflow);
    }
    // Just within: the largest penalty amount a column holds.
    AdjustSheet s = exampleSheet();
    // With 10 percent this is 999,999,999.988, which rounds to the limit. One cent more on the
    // face would round to 1,000,000,000.00.
    s.face[FTwp] = "909,090,909.08";
    AdjustComputed c;
    RecalculateFromFaceAmounts(s, c, exampleRates());
    EXPECT_EQ(c.pen[FTwp], m("999999999.99"));
}

TEST(AdjustTexts, ReadingAndWriting)
{
    // No zero is written before the decimal point, and a minus sign stands in front of the dollar
    // sign. Expected texts elsewhere in these tests depend on this exact form.
    EXPECT_EQ(moneyText(Money{}), "$.00");
    EXPECT_EQ(moneyText(m("0.5")), "$.50");
    EXPECT_EQ(moneyText(m("-5")), "-$5.00");
    EXPECT_EQ(moneyText(m("1234567.8")), "$1,234,567.80");
    EXPECT_EQ(plainNumber(m("1111.10")), "1111.1");
    EXPECT_EQ(plainNumber(m("0")), "0");
    EXPECT_EQ(plainNumber(m("-0.5")), "-0.5");
    EXPECT_EQ(currencyValue("$1,234.50"), m("1234.5"));
    // Text that is no number reads as zero without any signal, so a caller that has to tell "abc"
    // from 0 must ask isNumeric first.
    EXPECT_EQ(currencyValue("abc"), Money{});
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. A value that is too large
    // stops at 2147483647, the largest 32-bit integer, and does not wrap round.
    EXPECT_EQ(wholeValue("2.5"), 2);
    EXPECT_EQ(wholeValue("3.5"), 4);
    EXPECT_EQ(wholeValue("-"), 0);
    EXPECT_EQ(wholeValue("99999999999"), 2147483647);
    EXPECT_TRUE(isNumeric("$-5"));
    EXPECT_FALSE(isNumeric(""));
    EXPECT_FALSE(isNumeric("-"));
    EXPECT_FALSE(isNumeric("12a"));
}

TEST(CheckInterim, MessagesInOrder)
{
    const QDate today(2024, 6, 15);
    using F = TimeFrame;
    // Unlike checkAmounts, which lets a blank frame pass, this check wants a tax year even when
    // the three fields are blank. With months alone, the incomplete frame is reported first.
    EXPECT_EQ(checkInterim(F::Early, "", "", "", today)->text, "Invalid County Tax Year. Tax Year must be either 2023 and 2025.");
    EXPECT_EQ(checkInterim(F::Early, "", "", "", today)->title, "Calculate Taxes");
    EXPECT_EQ(checkInterim(F::Late, "", "", "", today)->text, "Invalid School Tax Year. Tax Year must be between 2023 and 2025.");
    EXPECT_EQ(checkInterim(F::Early, "", "6", "", today)->text,
              "County Interim Date and Tax Year must all be specified in order to record an interim tax.");
    EXPECT_EQ(checkInterim(F::Early, "", "6", "", today)->title, "Adjust Tax Bill");
    // The year and the form of the date are fine, but February has no 30th day, so the date must
    // be tested as a calendar date.
    EXPECT_EQ(checkInterim(F::Late, "02/30/2024", "", "2024", today)->text, "Invalid School Interim Date.");
    EXPECT_EQ(checkInterim(F::Early, "03/15/2024", "", "2026", today)->title, "Calculate Taxes");
    // Months may be left out when date and tax year are given. Years from 2023 to 2025 pass, as
    // they are measured against the day handed in.
    EXPECT_FALSE(checkInterim(F::Early, "03/15/2024", "", "2024", today));
    EXPECT_FALSE(checkInterim(F::Late, "03/15/2024", "9", "2023", today));
    // Date and tax year are valid here, so the refusal comes from the months.
    EXPECT_EQ(checkInterim(F::Late, "03/15/2024", "-1", "2024", today)->text,
              "Invalid School Interim Months. Months must be more than 0 and no more than 12.");
    EXPECT_EQ(checkInterim(F::Late, "03/15/2024", "-1", "2024", today)->title, "Adjust Tax Bill");
}

TEST(AdjustRates, ReadFromTheInstallationRows)
{
    test::TestDatabase t;
    t.addCountyMillfile({.s1mr = 0.25, .s1TaxName = "LIBRARY  "});
    t.addDistrictMillfile({.columns = {{"LateMailDate", "2024-07-01"}}});
    t.addDistrict({.btFlag = "B"});
    // The entry under district "00" and ward "0" lands in slot 0, apart from the district's own
    // special taxes, which start at slot 1.
    t.addSpecialTax({.district = "00", .ward = "0", .shortDesc1 = "DEBT", .mill = 0.75});
    // Inserted before "FIRE" but with the higher key. The slots below follow the key, not the
    // order of insertion, so this one comes second.
    t.addSpecialTax({.taxKey = "000002", .shortDesc1 = "STREET LIGHT", .mill = 0.2, .specFlag = "N"});
    t.addSpecialTax({.taxKey = "000001", .shortDesc1 = "FIRE", .mill = 0.5, .specFlag = ""});

    QString missing;
    const auto r = AdjustRates::load(&missing);
    ASSERT_TRUE(r) << missing.toStdString();
    EXPECT_EQ(r->district, test::kDistrict);
    EXPECT_EQ(r->countyTaxYear, "2024");
    EXPECT_DOUBLE_EQ(r->countyMill, 5.5);
    EXPECT_DOUBLE_EQ(r->libraryMill, 0.25);
    EXPECT_EQ(r->countyDiscPct, 2);
    EXPECT_EQ(r->countyPenPct, 10);
    EXPECT_EQ(r->specTaxName[0], "DEBT");
    EXPECT_DOUBLE_EQ(r->specTaxMill[0], 0.75);
    // District tax names are turned from capitals into "Fire" and "Street Light", while "DEBT" in
    // slot 0 stays as stored.
    EXPECT_EQ(r->specTaxName[1], "Fire");
    // An empty flag is read as a blank character, so code that compares a flag with N needs no
    // separate case for a missing one.
    EXPECT_EQ(r->specTaxFlag[1], u' ');
    EXPECT_EQ(r->specTaxName[2], "Street Light");
    EXPECT_EQ(r->specTaxFlag[2], u'N');
    EXPECT_TRUE(r->specTaxName[3].isEmpty());
    EXPECT_DOUBLE_EQ(r->tmr, 1.375);
    EXPECT_DOUBLE_EQ(r->sp, 5);
    EXPECT_EQ(r->lateMailDate, QDate(2024, 7, 1));
    EXPECT_EQ(r->btFlag, "B");
}

TEST(AdjustRates, MissingRowIsNamed)
{
    test::TestDatabase t;
    // The district's mill row is left out on purpose. load then returns nothing and names the
    // absent row through its argument.
    t.addCountyMillfile();
    t.addDistrict();
    QString missing;
    EXPECT_FALSE(AdjustRates::load(&missing));
    EXPECT_EQ(missing, "Millfile (district)");
}

TEST(FaceTotals, BodiesOfTheTypedFaceAmounts)
{
    // The texts are matched to faces by position: three for the county, six for the municipality,
    // two for the school. A change in the order of the face constants would move amounts between
    // bodies.
    std::array<QString, kFaceCount> faces{"$1,000.00", "$.50", "", "$200.25", "-$5.00", "abc", "$1.00", "$.00", "$2.00",
                                          "$3,000.00", "$10.01"};
    const BodyTotals t = faceTotals(faces);
    EXPECT_EQ(t.county, m("1000.50"));      // a blank face counts 0
    // 200.25 - 5.00 + 0 + 1.00 + 0 + 2.00, where the first 0 stands for "abc".
    EXPECT_EQ(t.twp, m("198.25"));          // a negative face lowers it; text that is no number counts 0
    EXPECT_EQ(t.school, m("3010.01"));
    EXPECT_EQ(t.grand(), m("4208.76"));
}

TEST(AssessmentArithmetic, AdjustmentAssessedValueAndAdjustedTotal)
{
    // The adjustment is typed minus stored and the assessed value is typed plus stored: 1500
    // against 1200 gives 300 and 2700. A typed -300 gives -1500 and 900.
    const struct {
        const char* typed;
        long long stored;
        const char* adjustment;   // adjustmentOf(typed, stored)
        const char* assessed;     // assessedOf(typed, stored)
    } cases[] = {
        {"1500", 1200, "300", "2700"},
        {"900", 1200, "-300", "2100"},
        {"-300", 1200, "-1500", "900"},
        {"", 1200, "-1200", "1200"},        // a blank box counts 0
        {"-", 1200, "-1200", "1200"},       // so does a lone sign
        {"10.5", 0, "10", "10"},            // whole numbers, halves to even
        {"$1,250", 250, "1000", "1500"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(adjustmentOf(c.typed, c.stored), c.adjustment) << c.typed;
        EXPECT_EQ(assessedOf(c.typed, c.stored), c.assessed) << c.typed;
    }
    // Adds two adjustments, where a blank again counts as 0.
    EXPECT_EQ(adjustedTotal("300", "-500"), "-200");
    EXPECT_EQ(adjustedTotal("", "75"), "75");
}
