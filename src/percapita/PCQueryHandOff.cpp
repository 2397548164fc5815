#include "percapita/PCQueryHandOff.h"

#include "percapita/frmPCAddressChange.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "percapita/frmPCReceivePayment.h"
#include "realestate/ReceiptWindows.h"

namespace pc {

namespace {

template <class Window>
Window* openBillWindow(const char* formName, const std::function<QWidget*()>& create)
{
    return qobject_cast<Window*>(re::receiptui::openWindow(QLatin1String(formName), create));
}

} // namespace

void handToPayment(const re::QueryBill& bill)
{
    re::HandOffMark mark(bill.control, TaxKind::PerCapita);
    re::handBillTo(openBillWindow<frmPCReceivePayment>("frmPCReceivePayment", [] { return frmPCReceivePayment::create(); }), bill);
}

void handToAdjustment(const re::QueryBill& bill)
{
    re::HandOffMark mark(bill.control, TaxKind::PerCapita);
    re::handBillTo(openBillWindow<frmPCAdjustTaxBill>("frmPCAdjustTaxBill", [] { return frmPCAdjustTaxBill::create(); }), bill);
}

void handToAddressChange(const re::QueryBill& bill)
{
    re::HandOffMark mark(bill.control, TaxKind::PerCapita);
    re::handBillTo(openBillWindow<frmPCAddressChange>("frmPCAddressChange", [] { return new frmPCAddressChange; }), bill);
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
