/*
 * Passes a bill, or the property it belongs to, from a query window to the window that works on
 * it. Payment, adjustment and address change share one template call and differ in the window
 * type, its name and its factory. The caller log gets its property through the shared state
 * instead.
 */
#include "realestate/REQueryHandOff.h"

#include "core/SharedState.h"
#include "realestate/frmREAddressChange.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREComments.h"
#include "realestate/frmREReceivePayment.h"

namespace re {

void handToPayment(const taxforms::QueryBill& bill)
{
    taxforms::handToWindow<frmREReceivePayment>("frmREReceivePayment", [] { return frmREReceivePayment::create(nullptr); }, bill,
                                      TaxKind::RealEstate);
}

void handToAdjustment(const taxforms::QueryBill& bill)
{
    taxforms::handToWindow<frmREAdjustTaxBill>("frmREAdjustTaxBill", [] { return frmREAdjustTaxBill::create(nullptr); }, bill,
                                     TaxKind::RealEstate);
}

void handToAddressChange(const taxforms::QueryBill& bill)
{
    taxforms::handToWindow<frmREAddressChange>("frmREAddressChange", [] { return frmREAddressChange::create(nullptr); }, bill,
                                     TaxKind::RealEstate);
}

void handToComments(const QString& name, const QString& control, const QString& map)
{
    // showHandedOver takes no arguments, so all three values must be stored before the call; a
    // value left out would still be that of an earlier hand-off.
    SharedState& s = shared();
    s.gCommentName = name;
    s.gCommentControl = control;
    s.gCommentMap = map;
    frmREComments::showHandedOver();
}

} // namespace re
