#pragma once
// A payment stores its receipt, with the refund it owes and the bill number
// its refund rows are to carry, before the refund window shares that refund
// among payees; the window then writes each payee's row as it is applied. A
// program stopped while the window was open leaves a receipt whose refund
// rows fall short of its Refund (none at all, or only the first payees).
// Start-up finds such receipts so the collector can finish their refunds,
// keyed as the window would have keyed them.

#include "core/Bodies.h"
#include "core/Money.h"
#include "refunds/RefundSource.h"

#include <vector>

namespace refunds {

// What is left of a refund after its payees' amounts, counted as the refund
// window counts it: from the refund to the cent, rounding to the cent after
// each payee.
Money refundLeft(Money refund, const std::vector<Money>& applied);

struct UnfinishedRefund {
    TaxKind kind = TaxKind::RealEstate;
    QString recnum;
    Money refund;          // the receipt's Refund
    Money left;            // what no refund row pays out yet
    QString billNo, scBillNo;   // the bill's two numbers, as the receipt holds them
    RefundSource source;   // the bill, the payor and the owner, and the rows' last RecNumID
};

// The receipts of a tax kind that were not voided and whose refund rows fall
// short of their refund, in receipt number order. Throws db::Error.
std::vector<UnfinishedRefund> unfinishedRefunds(TaxKind kind);

} // namespace refunds
