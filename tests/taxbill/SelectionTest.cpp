#include "taxbill/PaymentSelection.h"

#include <gtest/gtest.h>

using namespace taxbill;

namespace {

// County and municipality bill early with installments, the school late without.
Selection earlyInstallments()
{
    Selection s;
    s.bodyTaxed = {true, true, true};
    s.bodyTicked = {true, true, true};
    s.frame = {TimeFrame::Early, TimeFrame::Early, TimeFrame::Late};
    s.panel(TimeFrame::Early).hasInstallments = true;
    return s;
}

using Ticks = std::array<bool, 3>;

TEST(SelectionTest, InstallmentRules)
{
    struct Case {
        const char* what;
        Ticks bodies;
        Ticks paid;
        bool pastDate;
        Ticks ticked;      // after the click, before the rules
        Ticks expected;
    };
    const Case cases[] = {
        {"installment 1 with both early bodies", {1, 1, 1}, {0, 0, 0}, false, {1, 0, 0}, {1, 0, 0}},
        {"county unticked blocks the panel", {0, 1, 1}, {0, 0, 0}, false, {1, 0, 0}, {0, 0, 0}},
        {"municipality unticked unticks all", {1, 0, 1}, {0, 0, 0}, false, {1, 1, 1}, {0, 0, 0}},
        {"a late body does not block the early panel", {1, 1, 0}, {0, 0, 0}, false, {1, 0, 0}, {1, 0, 0}},
        {"installment 2 needs 1", {1, 1, 1}, {0, 0, 0}, false, {0, 1, 0}, {0, 0, 0}},
        {"installment 2 alone after 1 was paid", {1, 1, 1}, {1, 0, 0}, false, {0, 1, 0}, {0, 1, 0}},
        {"installment 3 needs 2 ticked or paid", {1, 1, 1}, {1, 0, 0}, false, {0, 0, 1}, {0, 0, 0}},
        {"unticking 1 unticks 2 and 3", {1, 1, 1}, {0, 0, 0}, false, {0, 1, 1}, {0, 0, 0}},
        {"a paid installment is never ticked", {1, 1, 1}, {1, 0, 0}, false, {1, 1, 0}, {0, 1, 0}},
        {"past date: nothing of the panel", {1, 1, 1}, {0, 0, 0}, true, {1, 1, 1}, {0, 0, 0}},
        {"all three in order", {1, 1, 1}, {0, 0, 0}, false, {1, 1, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Selection s = earlyInstallments();
        s.bodyTicked = c.bodies;
        PanelTicks& p = s.panel(TimeFrame::Early);
        p.paid = c.paid;
        p.pastDate = c.pastDate;
        p.ticked = c.ticked;
        applySelectionRules(s);
        EXPECT_EQ(p.ticked, c.expected) << c.what;
    }
}

TEST(SelectionTest, AnUntaxedBodyNeverBlocksItsPanel)
{
    Selection s = earlyInstallments();
    s.bodyTaxed[0] = false;
    s.bodyTicked[0] = false;
    s.panel(TimeFrame::Early).ticked = {true, false, false};
    applySelectionRules(s);
    EXPECT_TRUE(s.panel(TimeFrame::Early).ticked[0]);
}

TEST(SelectionTest, AmountDueByInstallmentsOrByBodies)
{
    Selection s = earlyInstallments();
    AmountDueInputs in;
    in.bodyTotals = {Money::dollars(112, 70), Money::fromRaw(686050), Money::dollars(400)};   // 68.605 shows as 68.61
    in.installmentAmounts[0] = {Money::dollars(40), Money::dollars(44), Money::dollars(40, 50)};

    // Nothing of the panel ticked or paid: the bodies in full, to the cent as shown.
    EXPECT_EQ(amountDue(s, in), Money::dollars(112, 70) + Money::dollars(68, 61) + Money::dollars(400));

    // Installment 1 ticked: the early bodies count through it; the school in full.
    s.panel(TimeFrame::Early).ticked[0] = true;
    EXPECT_EQ(amountDue(s, in), Money::dollars(40) + Money::dollars(400));

    // A panel with a paid installment and none ticked adds nothing for its bodies.
    s.panel(TimeFrame::Early).ticked[0] = false;
    s.panel(TimeFrame::Early).paid[0] = true;
    s.bodyTicked[2] = false;
    EXPECT_EQ(amountDue(s, in), Money());
}

} // namespace
