#pragma once
// Handing a real-estate bill from a query window to the window that acts on
// it: payment, adjustment, address change and the caller log, by the steps
// every hand-off takes (taxforms/QueryHandOff).

#include "taxforms/QueryHandOff.h"

namespace re {

void handToPayment(const taxforms::QueryBill& bill);
void handToAdjustment(const taxforms::QueryBill& bill);
void handToAddressChange(const taxforms::QueryBill& bill);

// The caller log on the bill's property (name, control number and map as the
// query window shows them).
void handToComments(const QString& name, const QString& control, const QString& map);

} // namespace re
