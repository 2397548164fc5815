#pragma once
// What a payment covers: whole bodies, or single installments of a billing
// time frame. The rules keep the ticks consistent after every change:
// - an installment is ticked only while every taxed body of its frame is ticked;
// - a paid installment is never ticked;
// - while installment 1 is past its date (and takes no penalty) no installment
//   of that panel can be ticked;
// - installment 2 needs installment 1 ticked or paid, installment 3 needs 1 and 2.
// A refused tick is taken back silently; ticking never ticks anything else.

#include "core/Bodies.h"
#include "core/Money.h"
#include "taxbill/TaxColumns.h"

#include <array>

namespace taxbill {

struct PanelTicks {
    bool hasInstallments = false;
    bool pastDate = false;
    std::array<bool, 3> paid{};
    std::array<bool, 3> ticked{};
    bool anyTicked() const { return ticked[0] || ticked[1] || ticked[2]; }
    bool anyPaid() const { return paid[0] || paid[1] || paid[2]; }
    // The frame's bodies are then paid only through the ticked installments.
    bool paysByInstallments() const { return anyTicked() || anyPaid(); }
};

struct Selection {
    std::array<bool, kBodyCount> bodyTicked{};
    std::array<bool, kBodyCount> bodyTaxed{};   // its period caption is shown
    std::array<TimeFrame, kBodyCount> frame{TimeFrame::Early, TimeFrame::Early, TimeFrame::Early};
    std::array<PanelTicks, 2> panels;

    PanelTicks& panel(TimeFrame f) { return panels[frameIndex(f)]; }
    const PanelTicks& panel(TimeFrame f) const { return panels[frameIndex(f)]; }
    bool ticked(Body b) const { return bodyTicked[bodyIndex(b)]; }
};

// Settles the ticks after a change by the rules above.
void applySelectionRules(Selection& s);

// The amount due for what is ticked: per frame, the ticked installments'
// amounts when the frame pays by installments, otherwise the totals of the
// ticked bodies of that frame. Amounts count as shown, to the cent.
struct AmountDueInputs {
    std::array<Money, kBodyCount> bodyTotals;               // as shown for each body
    std::array<std::array<Money, 3>, 2> installmentAmounts; // as shown in each panel
};
Money amountDue(const Selection& s, const AmountDueInputs& in);

} // namespace taxbill
