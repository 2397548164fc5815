/*
 * Passes a bill picked in a query to the window that acts on it, creating windows through the
 * factory given to handToWindow, except for the tax bill, which goes through a pluggable function.
 */
#include "percapita/PCQueryHandOff.h"

#include "percapita/frmPCAddressChange.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "percapita/frmPCReceivePayment.h"

namespace pc {

void handToPayment(const taxforms::QueryBill& bill)
{
    taxforms::handToWindow<frmPCReceivePayment>("frmPCReceivePayment", [] { return frmPCReceivePayment::create(); }, bill, TaxKind::PerCapita);
}

void handToAdjustment(const taxforms::QueryBill& bill)
{
    taxforms::handToWindow<frmPCAdjustTaxBill>("frmPCAdjustTaxBill", [] { return frmPCAdjustTaxBill::create(); }, bill, TaxKind::PerCapita);
}

void handToAddressChange(const taxforms::QueryBill& bill)
{
    taxforms::handToWindow<frmPCAddressChange>("frmPCAddressChange", [] { return new frmPCAddressChange; }, bill, TaxKind::PerCapita);
}

void handToTaxBill(const taxforms::QueryBill& bill)
{
    // Calling an empty std::function would throw, so without a plugged-in window the request does
    // nothing.
    if (!openTaxBill)
        return;
    // Must stay a named local, so that it lives until openTaxBill returns.
    taxforms::HandOffMark mark(bill.control, TaxKind::PerCapita);
    // A bill with only a school number prints with the late billing.
    const taxforms::BillChoice choice = taxforms::billNumberRule(bill.billNo, bill.scBillNo, false);
    // An undecided school choice counts as county, hence early.
    openTaxBill(choice.billNo, !choice.schoolBill.value_or(false));
}

} // namespace pc
