#include "percapita/PCQueryHandOff.h"

#include "percapita/frmPCAddressChange.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "percapita/frmPCReceivePayment.h"

namespace pc {

void handToPayment(const re::QueryBill& bill)
{
    re::handToWindow<frmPCReceivePayment>("frmPCReceivePayment", [] { return frmPCReceivePayment::create(); }, bill, TaxKind::PerCapita);
}

void handToAdjustment(const re::QueryBill& bill)
{
    re::handToWindow<frmPCAdjustTaxBill>("frmPCAdjustTaxBill", [] { return frmPCAdjustTaxBill::create(); }, bill, TaxKind::PerCapita);
}

void handToAddressChange(const re::QueryBill& bill)
{
    re::handToWindow<frmPCAddressChange>("frmPCAddressChange", [] { return new frmPCAddressChange; }, bill, TaxKind::PerCapita);
}

void handToTaxBill(const re::QueryBill& bill)
{
    if (!openTaxBill)
        return;
    re::HandOffMark mark(bill.control, TaxKind::PerCapita);
    // A bill with only a school number prints with the late billing.
    const re::BillChoice choice = re::billNumberRule(bill.billNo, bill.scBillNo, false);
    openTaxBill(choice.billNo, !choice.schoolBill.value_or(false));
}

} // namespace pc
