#pragma once
// Handing a per capita bill from a query window to the window that acts on
// it: payment, adjustment, address change and the tax bill. The steps are
// those of the real-estate hand-offs (taxforms/QueryHandOff): gPCFromQuery
// and gSelectedControl for the whole hand-off, the number the bill-number
// rule gives, looked up once.

#include "taxforms/QueryHandOff.h"

#include <functional>

namespace pc {

void handToPayment(const taxforms::QueryBill& bill);
void handToAdjustment(const taxforms::QueryBill& bill);
void handToAddressChange(const taxforms::QueryBill& bill);
// The tax-bill window plugs in here: the bill number and early (county) or late (school) billing.
inline std::function<void(const QString& billNo, bool early)> openTaxBill;
void handToTaxBill(const taxforms::QueryBill& bill);

} // namespace pc
