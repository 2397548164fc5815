/*
 * Resets process-wide state in one function: first the start-up steps of the main window, then the
 * hook pointers of the windows and of the taxforms and pc namespaces together with the support
 * printers of act169, and last the menu actions that frmTaxCollector holds by name. The menu part
 * clears two written-out lists and then sweeps shell::menuTree() for the names that remain. A new
 * menu item in that tree is therefore covered without a change here, but a new hook needs its own
 * line.
 */
#pragma once
// Undoes registerWindows() for the tests that call it: the menu items it made
// work and the hooks it plugged in, so later tests start without them.

#include "billing/frmRECertification.h"
#include "percapita/PCQueryHandOff.h"
#include "percapita/frmPCAddressChange.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "percapita/frmPCReceivePayment.h"
#include "percapita/frmPCReprintReceipt.h"
#include "percapita/frmPCVoidReceipt.h"
#include "realestate/frmREAddressChange.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREReceivePayment.h"
#include "reports/act169/SupportDocuments.h"
#include "shell/MenuTree.h"
#include "shell/frmTaxCollector.h"
#include "taxforms/QueryHandOff.h"

namespace test {

// Nothing is saved and restored: each hook ends up null whatever it held before, so a hook that a
// test set by itself is lost as well.
inline void unregisterWindows()
{
    frmTaxCollector::clearStartUpSteps();
    frmREReceivePayment::s_openComments = nullptr;
    // A chain assigns from right to left, and each hook takes the value of the one after it, so
    // hooks can share a statement only where their types convert.
    frmREReceivePayment::s_openQuery = frmREAdjustTaxBill::s_openQuery = frmREAddressChange::s_openQuery = nullptr;
    frmRECertification::s_openQuery = nullptr;
    taxforms::openLienCert = nullptr;
    taxforms::openTaxBill = nullptr;
    frmREReceivePayment::s_refreshQuery = frmREAdjustTaxBill::s_refreshQuery = nullptr;
    frmREReceivePayment::s_printReceipt = nullptr;
    frmREAddressChange::s_printNewBill = nullptr;
    frmPCAdjustTaxBill::s_openQuery = frmPCAdjustTaxBill::s_refreshQuery = nullptr;
    frmPCAdjustTaxBill::s_printNewBill = frmPCAddressChange::s_printNewBill = nullptr;
    frmPCAddressChange::s_openQuery = nullptr;
    frmPCReceivePayment::s_openQuery = frmPCReceivePayment::s_refreshQuery = nullptr;
    pc::openTaxBill = nullptr;
    // Assigns one empty value over the whole result instead of naming its parts.
    act169::supportPrinters() = {};
    frmPCReprintReceipt::s_openQuery = frmPCVoidReceipt::s_openQuery = nullptr;
    frmPCVoidReceipt::s_refreshQuery = nullptr;
    // Names that menuTree() also holds are cleared a second time by the sweep below, so
    // clearMenuAction() has to accept a name that is already cleared.
    for (const char* item : {"mnuREPaymentsReceivePayments", "mnuREPaymentsAdjustTaxBill", "mnuREPaymentsChangeAddress",
                             "mnuREPaymentsVoidReceipt", "mnuREPaymentsReprintReceipt", "mnuREQueryReceipts",
                             "mnuREQueryComments", "mnuREQueryTC", "mnuREQueryIndividual", "mnuREReportsPrintAddressChanges",
                             "mnuPCReportsPrintAddressChanges", "mnuPCPaymentsReceivePayments", "mnuPCPaymentsVoidReceipt",
                             "mnuPCPaymentsReprintReceipt", "mnuPCPaymentsAdjustTaxBill", "mnuPCPaymentsChangeAddress", "mnuPCQueryTC", "mnuPCQueryReceipts", "mnuPCQueryIndividual",
                             "mnuREReportsPrintReceiptsRecnum", "mnuREReportsPrintReceiptsBill", "mnuREReportsPrintReceiptsDate",
                             "mnuPCReportsPrintReceiptsRecnum", "mnuPCReportsPrintReceiptsBill", "mnuPCReportsPrintReceiptsDate",
                             "mnuPrinters", "mnuUtilitiesBackup", "mnuUtilitiesRestore",
                             "mnuScanData", "mnuREPaymentsMortgageCompanies", "mnuREReportsPrintSecondNotices",
                             "mnuLienCertification", "mnuUtilitiesZipAndEmail", "mnuUtilitiesZipAndEmailCounty",
                             "mnuUpdateSchool", "mnuREReportsPrintTaxBills", "mnuPCReportsPrintTaxBills",
                             "mnuREReportsPrintMailingLabels", "mnuPCReportsPrintMailingLabels",
                             "mnuPCReportsPrintExonerations", "mnuUtilitiesLateBillingRoutine", "mnuAct169Report"})
        frmTaxCollector::clearMenuAction(QLatin1String(item));
    // Joins each prefix with each ending, 2 x 8 = 16 names: "mnuRE" and "DistributionPrintTwp"
    // give "mnuREDistributionPrintTwp".
    for (const char* kind : {"mnuRE", "mnuPC"})
        for (const char* item : {"DistributionDistributeReceipts", "DistributionReverseDistribution", "DistributionCreateDistributionFile",
                                 "DistributionTransferEmail", "DistributionTransferDesktop",
                                 "DistributionPrintCounty", "DistributionPrintTwp", "DistributionPrintSchool"})
            frmTaxCollector::clearMenuAction(QLatin1String(kind) + QLatin1String(item));
    // And whatever else a later registration made work, so that no test
    // leaves an item working for the next; the main window's own commands
    // are registered by the main window itself.
    for (const shell::MenuItemDef& def : shell::menuTree()) {
        // QLatin1String only points at the characters of def.name and copies nothing.
        const QLatin1String name(def.name);
        // The match is by exact name. A further command that the main window registers for itself
        // must be added to this condition, or it stops working after the first call.
        if (name != QLatin1String("mnuUtilitiesVerifyData") && name != QLatin1String("mnuHelpTCManual") &&
            name != QLatin1String("mnuHelpAbout"))
            frmTaxCollector::clearMenuAction(name);
    }
}

} // namespace test
