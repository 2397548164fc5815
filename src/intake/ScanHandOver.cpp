#include "intake/ScanHandOver.h"

#include "core/SharedState.h"
#include "intake/frmScanData.h"
#include "shell/HandlerWait.h"
#include "shell/InsideMain.h"
#include "shell/ScanOpener.h"
#include "shell/ScanStar.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/BillLookup.h"
#include "taxforms/QueryHandOff.h"
#include "taxforms/ReprintReceiptWindow.h"
#include "taxforms/VoidReceiptWindow.h"

#include <QAction>
#include <QLineEdit>
#include <algorithm>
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
void takeBill(QWidget* w, const ScanResult& r)
{
    auto* window = dynamic_cast<taxforms::ScannedBillTaker*>(w);
    if (!window)
        return;
    // The look-up's boxes are the window's, though the scan's hand-over runs it.
    const shell::WorkOn on(w);
    const taxforms::BillChoice choice = taxforms::billNumberRule(r.billNo, r.scBillNo, window->showsSchoolNumber());
    const taxbill::ScannedBillMark mark(r.control);
    window->takeScannedBill(choice.schoolBill, choice.billNo);
}

// The void and reprint windows of both kinds stand on one base each.
void takeReceipt(QWidget* w, const ScanResult& r)
{
    const shell::WorkOn on(w);
    if (auto* window = qobject_cast<taxforms::receiptui::VoidReceiptWindow*>(w))
        window->takeScannedReceipt(r.recnum);
    else if (auto* reprint = qobject_cast<taxforms::receiptui::ReprintReceiptWindow*>(w))
        reprint->takeScannedReceipt(r.recnum);
}

const std::vector<Target>& targets()
{
    static const std::vector<Target> list{
        {TaxKind::RealEstate, ScanAction::Payment, "mnuREPaymentsReceivePayments", "frmREReceivePayment", takeBill},
        {TaxKind::RealEstate, ScanAction::Adjust, "mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", takeBill},
        {TaxKind::RealEstate, ScanAction::Address, "mnuREPaymentsChangeAddress", "frmREAddressChange", takeBill},
        {TaxKind::RealEstate, ScanAction::VoidReceipt, "mnuREPaymentsVoidReceipt", "frmREVoidReceipt", takeReceipt},
        {TaxKind::RealEstate, ScanAction::ReprintReceipt, "mnuREPaymentsReprintReceipt", "frmREReprintReceipt", takeReceipt},
        {TaxKind::PerCapita, ScanAction::Payment, "mnuPCPaymentsReceivePayments", "frmPCReceivePayment", takeBill},
        {TaxKind::PerCapita, ScanAction::Adjust, "mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill", takeBill},
        {TaxKind::PerCapita, ScanAction::Address, "mnuPCPaymentsChangeAddress", "frmPCAddressChange", takeBill},
        {TaxKind::PerCapita, ScanAction::VoidReceipt, "mnuPCPaymentsVoidReceipt", "frmPCVoidReceipt", takeReceipt},
        {TaxKind::PerCapita, ScanAction::ReprintReceipt, "mnuPCPaymentsReprintReceipt", "frmPCReprintReceipt", takeReceipt},
        {TaxKind::RealEstate, ScanAction::TaxBill, "mnuREReportsPrintTaxBills", "frmREPrintTaxBills", takeBill},
        {TaxKind::PerCapita, ScanAction::TaxBill, "mnuPCReportsPrintTaxBills", "frmPCPrintTaxBills", takeBill},
    };
    return list;
}

// Windows that take a scanned bill themselves though no action of the
// scanner window names them: a scan asked from one of them goes back to it.
struct OwnTaker {
    TaxKind kind;
    const char* form;
};
constexpr OwnTaker kOwnTakers[] = {{TaxKind::RealEstate, "frmRECertification"}};

// The bill goes back to the window the scan was asked from, where that
// window takes it itself; false when it does not.
bool handBack(const ScanResult& found)
{
    frmTaxCollector* main = frmTaxCollector::instance();
    if (!main)
        return false;
    for (const OwnTaker& t : kOwnTakers) {
        if (t.kind != found.kind || shared().gScanCallerForm != QLatin1String(t.form) || !main->childForm(QLatin1String(t.form)))
            continue;
        // Brought forward as its menu item does, then given the bill as the
        // collector would type it.
        if (QWidget* w = main->openChild(QLatin1String(t.form), {}))
            takeBill(w, found);
        return true;
    }
    return false;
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

shell::ScanWelcome scanWelcome(const QWidget* form)
{
    const QString name = form->objectName();
    const bool target = std::any_of(targets().begin(), targets().end(), [&](const Target& t) { return name == QLatin1String(t.form); }) ||
                        std::any_of(std::begin(kOwnTakers), std::end(kOwnTakers), [&](const OwnTaker& t) { return name == QLatin1String(t.form); });
    if (!target) {
        // A window whose box opens the scanner with a star (a query's criteria) takes one too.
        const auto boxes = form->findChildren<QLineEdit*>();
        return std::any_of(boxes.begin(), boxes.end(), [](const QLineEdit* e) { return e->property(shell::kOpensScanner).toBool(); })
                   ? shell::ScanWelcome::Takes
                   : shell::ScanWelcome::Refuses;
    }
    // What the collector has typed into the bill on the screen (its number
    // aside, which a scan replaces) is not thrown away by another bill.
    static const QStringList numberBoxes{QStringLiteral("txtBillNo"), QStringLiteral("txtSCBillNo"), QStringLiteral("txtControl"),
                                         QStringLiteral("txtRecnum")};
    for (const QLineEdit* e : form->findChildren<QLineEdit*>())
        if (e->isModified() && !e->isReadOnly() && e->isEnabled() && e->isVisible() && !e->text().trimmed().isEmpty() &&
            !numberBoxes.contains(e->objectName()))
            return shell::ScanWelcome::Busy;
    return shell::ScanWelcome::Takes;
}

void runScanner()
{
    std::optional<ScanResult> found;
    ScanAction action = ScanAction::Payment;
    bool actionAsOpened = true;
    {
        // The scanner window is gone before its target opens, so the target is the active window.
        frmScanData scanner(frmTaxCollector::instance());
        if (shell::execInsideMain(&scanner) == QDialog::Accepted) {
            found = scanner.found();
            action = scanner.chosenAction();
            actionAsOpened = scanner.actionAsOpened();
        }
    }
    // An action the collector chose in the scanner window opens its own window.
    if (found && !(actionAsOpened && !actsOnReceipt(action) && handBack(*found)))
        handOver(*found, action);
}

} // namespace intake
