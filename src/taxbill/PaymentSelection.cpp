/*
 * Corrects the ticks of each billing time frame, then prices what is left. Both functions treat
 * the two frames independently, and amountDue takes the ticks as given, so applySelectionRules has
 * to run first.
 */
#include "taxbill/PaymentSelection.h"

namespace taxbill {

void applySelectionRules(Selection& s)
{
    for (TimeFrame f : {TimeFrame::Early, TimeFrame::Late}) {
        PanelTicks& p = s.panel(f);
        bool covered = p.hasInstallments;
        for (int b = 0; b < kBodyCount; ++b)
            if (s.frame[b] == f && s.bodyTaxed[b] && !s.bodyTicked[b])
                covered = false;
        for (int i = 0; i < 3; ++i)
            if (!covered || p.pastDate || p.paid[i])
                p.ticked[i] = false;
        // Goes from installment 1 upward so that a lost tick carries on: with 1 cleared and
        // unpaid, 2 and 3 go here; with only 2 cleared, the next test drops 3.
        if (!p.ticked[0] && !p.paid[0])
            p.ticked[1] = p.ticked[2] = false;
        if (!p.ticked[1] && !p.paid[1])
            p.ticked[2] = false;
    }
}

Money amountDue(const Selection& s, const AmountDueInputs& in)
{
    Money due;
    for (TimeFrame f : {TimeFrame::Early, TimeFrame::Late}) {
        const PanelTicks& p = s.panel(f);
        if (p.paysByInstallments()) {
            for (int i = 0; i < 3; ++i)
                if (p.ticked[i])
                    due += in.installmentAmounts[frameIndex(f)][i].roundedToCents();
        } else {
            for (int b = 0; b < kBodyCount; ++b)
                if (s.frame[b] == f && s.bodyTicked[b])
                    due += in.bodyTotals[b].roundedToCents();
        }
    }
    return due;
}

} // namespace taxbill
