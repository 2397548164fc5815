#include "intake/ScanHandOver.h"

#include "billing/frmPCPrintTaxBills.h"
#include "billing/frmREPrintTaxBills.h"
#include "intake/frmScanData.h"
#include "percapita/frmPCAddressChange.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "percapita/frmPCReceivePayment.h"
#include "percapita/frmPCReprintReceipt.h"
#include "percapita/frmPCVoidReceipt.h"
#include "realestate/frmREAddressChange.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREReceivePayment.h"
#include "realestate/frmREReprintReceipt.h"
#include "realestate/frmREVoidReceipt.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/BillLookup.h"
#include "taxforms/QueryHandOff.h"

#include <QAction>
#include <QRadioButton>
#include <functional>
#include <vector>

namespace intake {

namespace {

struct Target {
    TaxKind kind;
    ScanAction action;
    const char* menuItem;
    const char* form;
    std::function<void(QWidget*, const ScanResult&)> take;
};

// A scanned code names one bill, whichever of its numbers the window's option
// shows: the window is given the number and the option it belongs to, and
// its look-up is narrowed to the scanned bill.
// The option may be a member of the window's base class (the payment windows').
template <class Window, auto SchoolOption = &Window::optSchoolBill>
auto billTaker()
{
    return [](QWidget* w, const ScanResult& r) {
        auto* window = qobject_cast<Window*>(w);
        if (!window)
            return;
        const taxforms::BillChoice choice = taxforms::billNumberRule(r.billNo, r.scBillNo, (window->*SchoolOption)->isChecked());
        const taxbill::ScannedBillMark mark(r.control);
        window->takeScannedBill(choice.schoolBill, choice.billNo);
    };
}

template <class Window>
auto receiptTaker()
{
    return [](QWidget* w, const ScanResult& r) {
        if (auto* window = qobject_cast<Window*>(w))
            window->takeScannedReceipt(r.recnum);
    };
}

const std::vector<Target>& targets()
{
    static const std::vector<Target> list{
        {TaxKind::RealEstate, ScanAction::Payment, "mnuREPaymentsReceivePayments", "frmREReceivePayment",
         billTaker<frmREReceivePayment>()},
        {TaxKind::RealEstate, ScanAction::Adjust, "mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill",
         billTaker<frmREAdjustTaxBill>()},
        {TaxKind::RealEstate, ScanAction::Address, "mnuREPaymentsChangeAddress", "frmREAddressChange",
         billTaker<frmREAddressChange>()},
        {TaxKind::RealEstate, ScanAction::VoidReceipt, "mnuREPaymentsVoidReceipt", "frmREVoidReceipt",
         receiptTaker<frmREVoidReceipt>()},
        {TaxKind::RealEstate, ScanAction::ReprintReceipt, "mnuREPaymentsReprintReceipt", "frmREReprintReceipt",
         receiptTaker<frmREReprintReceipt>()},
        {TaxKind::PerCapita, ScanAction::Payment, "mnuPCPaymentsReceivePayments", "frmPCReceivePayment",
         billTaker<frmPCReceivePayment>()},
        {TaxKind::PerCapita, ScanAction::Adjust, "mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill",
         billTaker<frmPCAdjustTaxBill>()},
        {TaxKind::PerCapita, ScanAction::Address, "mnuPCPaymentsChangeAddress", "frmPCAddressChange",
         billTaker<frmPCAddressChange>()},
        {TaxKind::PerCapita, ScanAction::VoidReceipt, "mnuPCPaymentsVoidReceipt", "frmPCVoidReceipt",
         receiptTaker<frmPCVoidReceipt>()},
        {TaxKind::PerCapita, ScanAction::ReprintReceipt, "mnuPCPaymentsReprintReceipt", "frmPCReprintReceipt",
         receiptTaker<frmPCReprintReceipt>()},
        {TaxKind::RealEstate, ScanAction::TaxBill, "mnuREReportsPrintTaxBills", "frmREPrintTaxBills",
         billTaker<frmREPrintTaxBills, &frmREPrintTaxBills::optBillLate>()},
        {TaxKind::PerCapita, ScanAction::TaxBill, "mnuPCReportsPrintTaxBills", "frmPCPrintTaxBills",
         billTaker<frmPCPrintTaxBills, &frmPCPrintTaxBills::optBillLate>()},
    };
    return list;
}

const Target* targetOf(TaxKind kind, ScanAction action)
{
    for (const Target& t : targets())
        if (t.kind == kind && t.action == action)
            return &t;
    return nullptr;
}

} // namespace

bool canHandOver(TaxKind kind, ScanAction action)
{
    const Target* t = targetOf(kind, action);
    const frmTaxCollector* main = frmTaxCollector::instance();
    if (!t || !main)
        return false;
    const QAction* item = main->menuItem(QLatin1String(t->menuItem));
    return item && item->isEnabled();
}

bool actionAvailable(ScanAction action)
{
    return canHandOver(TaxKind::RealEstate, action) || canHandOver(TaxKind::PerCapita, action);
}

void handOver(const ScanResult& found, ScanAction action)
{
    const Target* t = targetOf(found.kind, action);
    frmTaxCollector* main = frmTaxCollector::instance();
    if (!t || !main)
        return;
    main->chooseMenuItem(QLatin1String(t->menuItem));
    if (QWidget* w = main->childForm(QLatin1String(t->form)))
        t->take(w, found);
}

void runScanner()
{
    std::optional<ScanResult> found;
    ScanAction action = ScanAction::Payment;
    {
        // The scanner window is gone before its target opens, so the target is the active window.
        frmScanData scanner(frmTaxCollector::instance());
        if (scanner.exec() == QDialog::Accepted) {
            found = scanner.found();
            action = scanner.chosenAction();
        }
    }
    if (found)
        handOver(*found, action);
}

} // namespace intake
