#pragma once
// What the payment window would hold for a real-estate bill shown on a day:
// every payable body ticked (and, when asked, the first school installment),
// and a cash receipt's header. Shared by the timing programs that take payments.

#include "taxbill/AmountsDue.h"
#include "taxbill/BillLookup.h"
#include "taxbill/PaymentAcceptance.h"

namespace bench {

inline taxbill::PaymentEntry entryFor(const taxbill::Installation& in, const taxbill::FoundBill& bill, const QDate& today, bool installment = false)
{
    taxbill::PaymentEntry e;
    e.master = bill.master;
    e.version = bill.version;
    const auto dates = taxbill::datesInForce(in, bill.version);
    for (Body b : kBodies) {
        const int i = taxbill::bodyIndex(b);
        e.selection.bodyTaxed[i] = in.taxed(b);
        e.selection.bodyTicked[i] = taxbill::bodyPayable(in, bill.master, bill.version, b);
        e.selection.frame[i] = in.frame(b);
        e.periods[i] = taxbill::periodFor(today, dates[i]);
    }
    if (installment) {
        taxbill::PanelTicks& late = e.selection.panel(TimeFrame::Late);
        late.hasInstallments = true;
        late.ticked[0] = true;
        taxbill::applySelectionRules(e.selection);
    }
    return e;
}

inline taxbill::ReceiptHeader headerFor(const taxbill::FoundBill& bill, const QDate& today)
{
    taxbill::ReceiptHeader h;
    h.control = bill.master.text("Control");
    h.map = bill.master.text("Map");
    h.name = bill.address.text("Name");
    h.adjNo = int(bill.version.integer("AdjNo"));
    h.credited = today;
    h.payor = h.name;
    h.checknum = QStringLiteral("CASH");
    return h;
}

} // namespace bench
