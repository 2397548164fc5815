/*
 * Checks how the amounts due on a tax bill are worked out: the period a credited date falls in,
 * what an installation taxes and shows, which installment comes next and what amount is offered
 * for payment. The period and prefill tests run on plain values, while the tests built on PayDb
 * write rows, load an Installation and read the bill back through master(). A change to the tables
 * therefore has to come before the load or read that is meant to see it. Arrays per body run
 * county, municipality, school; arrays per frame run early, late.
 */
#include "support/PayFixture.h"
#include "taxbill/AmountsDue.h"
#include "taxbill/BillLookup.h"
#include "taxbill/TaxColumns.h"

using namespace taxbill;

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

TEST(PeriodTest, BoundariesOfTheCalendar)
{
    // Both dates belong to the period they name: April 30 still earns the discount and July 1
    // already bears the penalty. Face covers the days strictly between them, so the cases sit on
    // each side of both edges.
    const PeriodDates cal{d(2024, 4, 30), d(2024, 7, 1)};
    struct Case { QDate credited; Period expected; };
    for (const Case& c : {Case{d(2024, 4, 29), Period::Discount}, Case{d(2024, 4, 30), Period::Discount},
                          Case{d(2024, 5, 1), Period::Face}, Case{d(2024, 6, 30), Period::Face},
                          Case{d(2024, 7, 1), Period::Penalty}, Case{d(2025, 1, 1), Period::Penalty}})
        EXPECT_EQ(periodFor(c.credited, cal), c.expected) << c.credited.toString().toStdString();
    // Dates out of order: the discount test comes first.
    EXPECT_EQ(periodFor(d(2024, 5, 1), {d(2024, 6, 1), d(2024, 4, 1)}), Period::Discount);
}

TEST(PeriodTest, InterimDatesKeepTheDayOrTakeTheMonthEnd)
{
    // The discount ends two months after the interim date, less one day, and the penalty starts
    // four months after it. January 15 gives March 15 less a day, so March 14, and then May 15.
    // Where the target month is too short its last day is used before the day is taken off:
    // December 31, 2024 gives February 28, then February 27.
    struct Case { QDate interim, lastDiscount, firstPenalty; };
    for (const Case& c : {Case{d(2024, 1, 15), d(2024, 3, 14), d(2024, 5, 15)},
                          Case{d(2023, 12, 31), d(2024, 2, 28), d(2024, 4, 30)},   // leap February: 29th less one day
                          Case{d(2024, 12, 31), d(2025, 2, 27), d(2025, 4, 30)},
                          Case{d(2024, 7, 15), d(2024, 9, 14), d(2024, 11, 15)},
                          Case{d(2024, 1, 31), d(2024, 3, 30), d(2024, 5, 31)}}) {
        const PeriodDates p = interimDates(c.interim);
        EXPECT_EQ(p.lastDiscount, c.lastDiscount) << c.interim.toString().toStdString();
        EXPECT_EQ(p.firstPenalty, c.firstPenalty) << c.interim.toString().toStdString();
    }
}

class InstallationTest : public PayDb {};

TEST_F(InstallationTest, FieldsLabelsAndFramesFollowTheInstallation)
{
    auto in = Installation::load();
    ASSERT_TRUE(in);
    EXPECT_TRUE(in->field(AmountField::County).shown);
    EXPECT_EQ(in->field(AmountField::C1Face).label, "Library:");          // the county row names its own special tax
    EXPECT_EQ(in->field(AmountField::C2Face).label, "County Deb:");       // first ten characters of Desc1
    EXPECT_EQ(in->field(AmountField::Twp).label, "Township:");
    EXPECT_TRUE(in->field(AmountField::Spec1).shown);
    EXPECT_EQ(in->field(AmountField::Spec1).label, "Fire:");
    // A field that is not shown still carries its default label, so a label alone does not tell
    // whether the field is in use.
    EXPECT_FALSE(in->field(AmountField::Spec2).shown);
    EXPECT_EQ(in->field(AmountField::Spec2).label, "Special 2:");
    EXPECT_TRUE(in->field(AmountField::School).shown);
    EXPECT_FALSE(in->field(AmountField::Sch1Face).shown);
    for (Body b : kBodies)
        EXPECT_TRUE(in->taxed(b));
    // The frame decides which set of installments a body follows; here the municipality is early
    // and the school late, which the later panel and prefill cases rely on as well.
    EXPECT_EQ(in->frame(Body::Twp), TimeFrame::Early);
    EXPECT_EQ(in->frame(Body::School), TimeFrame::Late);
    EXPECT_EQ(in->calendar(Body::School).lastDiscount, d(2024, 8, 31));
    EXPECT_EQ(in->states(), QStringList({"PA", "NJ", "OH"}));
    EXPECT_EQ(in->tolerance(), Money::dollars(1));

    // School bills out from their mail date on; 1900-01-01 means never.
    EXPECT_FALSE(in->schoolBillsOut(d(2024, 6, 30)));
    // The mail date itself counts as out, so June 30 and July 1 test the two sides of the edge.
    EXPECT_TRUE(in->schoolBillsOut(d(2024, 7, 1)));
    // With the 1900 date a plain "on or after" comparison would be true for every bill date, so
    // this value needs its own branch. The installation is loaded again to pick up the changed
    // row.
    setMillfile({{"LateMailDate", "1900-01-01"}});
    EXPECT_FALSE(Installation::load()->schoolBillsOut(d(2024, 7, 1)));
}

TEST_F(InstallationTest, AnUntaxedBodyIsHiddenAndBoroughNamesTheMillageField)
{
    // The county's tax can come from its two rates or from the Spectax rows of district 00, so
    // both sources are emptied before the county is expected to be untaxed.
    setCountyMillfile({{"SMR", 0}, {"S1MR", 0}});
    db::exec("DELETE FROM Spectax WHERE District = '00'");
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'B'");
    // Naming the tax is what brings the Sch1Face field into view; the label is that name with a
    // colon added.
    setMillfile({{"S1TaxName", "Sch Debt"}});
    auto in = Installation::load();
    ASSERT_TRUE(in);
    EXPECT_FALSE(in->taxed(Body::County));
    EXPECT_EQ(in->field(AmountField::Twp).label, "Borough:");
    EXPECT_TRUE(in->field(AmountField::Sch1Face).shown);
    EXPECT_EQ(in->field(AmountField::Sch1Face).label, "Sch Debt:");

    // A flag that matches neither kind of municipality falls back to the neutral label instead of
    // failing the load.
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'Q'");
    EXPECT_EQ(Installation::load()->field(AmountField::Twp).label, "Twp/Boro:");
    db::exec("DELETE FROM tbl_Twpboro");
    // Without its row the load yields an empty result and reports the table's name through the
    // pointer. The pointer is optional, as the other calls leave it out.
    QString missing;
    EXPECT_FALSE(Installation::load(&missing));
    EXPECT_EQ(missing, "tbl_Twpboro");
}

TEST_F(InstallationTest, InterimDatesReplaceTheCalendarOfTheirPart)
{
    auto in = *Installation::load();
    // One interim date serves both county and municipality, so entries 0 and 1 change together
    // while entry 2 stays as it was.
    bill({{"CTIntDate", "2024-01-15"}});
    auto dates = datesInForce(in, master());
    EXPECT_EQ(dates[0].lastDiscount, d(2024, 3, 14));
    EXPECT_EQ(dates[1].firstPenalty, d(2024, 5, 15));
    EXPECT_EQ(dates[2].lastDiscount, d(2024, 8, 31));   // the school keeps its calendar

    // Clearing the date brings the county's calendar back, April 30, and the school now takes its
    // own interim date: July 15 gives September 14 and November 15.
    db::exec("UPDATE TCMaster SET CTIntDate = NULL, SCIntDate = '2024-07-15'");
    dates = datesInForce(in, master());
    EXPECT_EQ(dates[0].lastDiscount, d(2024, 4, 30));
    EXPECT_EQ(dates[2].lastDiscount, d(2024, 9, 14));
    EXPECT_EQ(dates[2].firstPenalty, d(2024, 11, 15));
}

class PanelTest : public PayDb {
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the fixture's own setup has to be called
        // explicitly, and before bill() adds its row.
        PayDb::SetUp();
        bill({{"Payment1", "40"}, {"Payment2", "40"}, {"Payment3", "40.5"},
              {"PenPayment1", "44"}, {"PenPayment2", "44"}, {"PenPayment3", "44.55"}});
    }
    InstallmentPanel panel(const QDate& credited, TimeFrame f = TimeFrame::Early)
    {
        // Installation and bill are read anew on each call, so a test can change the tables
        // between two calls and see the effect. The same master row serves for both row arguments.
        return installmentPanel(*Installation::load(), f, master(), master(), credited);
    }
};

TEST_F(PanelTest, NextInstallmentDueAtFaceOrWithPenalty)
{
    // Paying on the due date itself is still in time, hence face and green; the next day turns the
    // panel to penalty.
    InstallmentPanel p = panel(d(2024, 4, 30));
    ASSERT_TRUE(p.hasInstallments);
    // The index counts from zero, so 0 is installment 1.
    EXPECT_EQ(p.nextDue, 0);
    EXPECT_EQ(p.caption, "FACE");
    EXPECT_EQ(p.nextColour, PanelColour::Green);
    EXPECT_EQ(p.dueDate, d(2024, 4, 30));
    EXPECT_EQ(p.lines[0].amount, Money::dollars(40));

    // After installment 1's date, with penalty allowed on it.
    p = panel(d(2024, 5, 1));
    EXPECT_EQ(p.caption, "PENALTY");
    EXPECT_EQ(p.nextColour, PanelColour::Yellow);
    EXPECT_EQ(p.lines[0].fp, 'P');
    EXPECT_EQ(p.lines[0].amount, Money::dollars(44));
    EXPECT_EQ(p.lines[1].fp, 'F');   // installment 2 still before its date

    // No penalty on installment 1: past its date, shown at face in red.
    setMillfile({{"Payment1Penalty", "N"}});
    p = panel(d(2024, 5, 1));
    EXPECT_EQ(p.caption, "PAST DATE!");
    EXPECT_TRUE(p.pastDate());
    EXPECT_EQ(p.lines[0].fp, 'F');
    EXPECT_EQ(p.lines[0].amount, Money::dollars(40));
}

TEST_F(PanelTest, PaidInstallmentsShowTheirFlagAndAmount)
{
    // The flag records how the installment was paid: P selects the penalty amount, 44, whatever
    // the credited date says. The next installment due then moves on to index 1.
    db::exec("UPDATE TCMaster SET Pay1Flag = 'P'");
    InstallmentPanel p = panel(d(2024, 6, 1));
    EXPECT_EQ(p.lines[0].amount, Money::dollars(44));
    EXPECT_EQ(p.lines[0].fp, 'P');
    EXPECT_TRUE(p.lines[0].paid());
    EXPECT_EQ(p.nextDue, 1);
    EXPECT_EQ(p.caption, "FACE");
    EXPECT_EQ(p.dueDate, d(2024, 6, 30));

    db::exec("UPDATE TCMaster SET Pay2Flag = 'F', Pay3Flag = 'F'");
    p = panel(d(2024, 12, 1));
    EXPECT_EQ(p.caption, "PAID IN FULL");
    // With nothing left to pay there is no index to give, so -1 stands for none; check it before
    // using it on lines.
    EXPECT_EQ(p.nextDue, -1);
    EXPECT_EQ(p.lines[2].fp, 'F');                 // paid at face stays at face
    EXPECT_EQ(p.lines[2].amount, Money::dollars(40, 50));

    // A panel without installments shows nothing.
    EXPECT_FALSE(panel(d(2024, 6, 1), TimeFrame::Late).hasInstallments);
}

TEST_F(PanelTest, AmountsPerBodyAndPeriod)
{
    const db::Row b = master();
    // The bill's discount is 2 percent and its penalty 10 percent of face: 115 becomes 112.70 or
    // 126.50, and the municipality's 70 becomes 68.60.
    EXPECT_EQ(bodyTotal(b, Body::County, Period::Discount), Money::dollars(112, 70));
    EXPECT_EQ(bodyTotal(b, Body::County, Period::Face), Money::dollars(115));
    EXPECT_EQ(bodyTotal(b, Body::County, Period::Penalty), Money::dollars(126, 50));
    EXPECT_EQ(bodyTotal(b, Body::Twp, Period::Discount), Money::dollars(68, 60));
    EXPECT_EQ(bodyTotal(b, Body::School, Period::Penalty), Money::dollars(440));
    // Street-light parts: Township Only leaves out S3Face, St. Lt. Only the millage and specials 1 and 2.
    db::exec("UPDATE TCMaster SET S3Face = 7, DS3Face = 6.86, PS3Face = 7.70");
    // The row is read again because b was fetched before the update. The municipality's face is
    // now 70 plus 7 for the street light, and the calls below split it into those two parts.
    const db::Row s = master();
    EXPECT_EQ(bodyTotal(s, Body::Twp, Period::Face, streetLightColumns(StreetLight::TwpOnly, " ")), Money::dollars(70));
    EXPECT_EQ(bodyTotal(s, Body::Twp, Period::Face, streetLightColumns(StreetLight::StLtOnly, " ")), Money::dollars(7));
    // The part that remains after the other was paid.
    EXPECT_EQ(bodyTotal(s, Body::Twp, Period::Face, streetLightColumns(StreetLight::All, "T")), Money::dollars(7));
    // The second argument names the part already paid: S takes away the street light and leaves
    // 70, while T above leaves the 7.
    EXPECT_EQ(bodyTotal(s, Body::Twp, Period::Face, streetLightColumns(StreetLight::All, "S")), Money::dollars(70));
}

} // namespace

namespace {

// Builds a panel from amounts and paid flags alone; the caption, the dates and nextDue keep their
// defaults.
taxbill::InstallmentPanel panelOf(std::array<Money, 3> amounts, std::array<const char*, 3> paidFlags)
{
    taxbill::InstallmentPanel p;
    // The sum is tested, not the first amount, so a panel of 0, 30 and 33.3349 still has
    // installments. One of the prefill cases depends on that.
    p.hasInstallments = amounts[0] + amounts[1] + amounts[2] > Money();
    for (int i = 0; i < 3; ++i) {
        p.lines[i].amount = amounts[i];
        p.lines[i].paidFlag = QString::fromLatin1(paidFlags[i]);
    }
    return p;
}

} // namespace

TEST(PrefillTest, InstallmentsStillDueOrTheTickedBodiesOfEachFrame)
{
    const Money third = Money::fromRaw(333349);   // 33.3349: each counts to the cent
    const Money i1 = Money::dollars(40), i2 = Money::dollars(30), i3 = third;
    const taxbill::InstallmentPanel none = panelOf({}, {" ", " ", " "});
    // The county and the municipality bill early, the school late.
    const std::array<TimeFrame, 3> frames{TimeFrame::Early, TimeFrame::Early, TimeFrame::Late};
    // The county total carries a fraction of a cent that rounds up: 100.0051 counts as 100.01, so
    // all three bodies make 600.01.
    const std::array<Money, 3> totals{Money::fromRaw(1000051), Money::dollars(200), Money::dollars(300)};   // 100.0051
    const std::array<bool, 3> all{true, true, true};

    const struct {
        const char* what;
        taxbill::InstallmentPanel early, late;
        std::array<bool, 3> ticked;
        Money amount;
        // One index per frame for the installment to tick, with -1 when no single one is chosen.
        // With the first early one paid, the second gives 30, the school's 300 is added, and the
        // result is 330 with {1, -1}.
        std::array<int, 2> tick;
    } cases[] = {
        {"no installments: the ticked bodies", none, none, all, Money::dollars(600, 1), {-1, -1}},
        {"an unticked body is left out", none, none, {true, false, true}, Money::dollars(400, 1), {-1, -1}},
        {"none paid: all three", panelOf({i1, i2, i3}, {" ", " ", " "}), none, all, Money::dollars(403, 33), {-1, -1}},
        {"first paid: the second, ticked", panelOf({i1, i2, i3}, {"F", " ", " "}), none, all, Money::dollars(330), {1, -1}},
        {"two paid: the third, ticked", panelOf({i1, i2, i3}, {"F", "P", " "}), none, all, Money::dollars(333, 33), {2, -1}},
        {"all paid: nothing for the frame", panelOf({i1, i2, i3}, {"F", "F", "F"}), none, all, Money::dollars(300), {-1, -1}},
        {"a first installment of 0 offers the bodies", panelOf({Money(), i2, i3}, {" ", " ", " "}), none, all,
         Money::dollars(600, 1), {-1, -1}},
        {"the late panel on its own", none, panelOf({i1, i2, i3}, {"F", " ", " "}), all, Money::dollars(330, 1), {-1, 1}},
    };
    for (const auto& c : cases) {
        const taxbill::PaymentPrefill p = taxbill::paymentPrefill({c.early, c.late}, totals, c.ticked, frames);
        EXPECT_EQ(p.amount, c.amount) << c.what;
        EXPECT_EQ(p.ticked, c.tick) << c.what;
    }
}

TEST(PrefillTest, ColumnsLeftOutCountZero)
{
    std::array<Money, kTaxColumnCount> amounts{};
    // Distinct values make a column counted under the wrong body change a total. Column 6 holds 7,
    // so the municipality comes to 32 without it instead of 39.
    for (int c = 0; c < kTaxColumnCount; ++c)
        amounts[c] = Money::dollars(c + 1);
    const std::array<Money, kTaxColumnCount> taken =
        taxbill::takenAmounts(amounts, taxbill::streetLightColumns(taxbill::StreetLight::TwpOnly, " "));
    EXPECT_EQ(taken[6], Money());   // the street light
    EXPECT_EQ(taxbill::bodyTotals(taken).twp, Money::dollars(4 + 5 + 6 + 8 + 9));
    EXPECT_EQ(taxbill::bodyTotals(taken).county, Money::dollars(1 + 2 + 3));
    EXPECT_EQ(taxbill::bodyTotals(taken).school, Money::dollars(10 + 11));
    EXPECT_EQ(taxbill::takenAmounts(amounts, taxbill::allColumns()), amounts);
}
