#pragma once
// Undoes registerWindows() for the tests that call it: the menu items it made
// work and the hooks it plugged in, so later tests start without them.

#include "realestate/frmREAddressChange.h"
#include "realestate/frmREReceivePayment.h"
#include "shell/frmTaxCollector.h"

namespace test {

inline void unregisterWindows()
{
    frmREReceivePayment::s_openComments = nullptr;
    frmREReceivePayment::s_printReceipt = nullptr;
    frmREAddressChange::s_printNewBill = nullptr;
    for (const char* item : {"mnuREPaymentsReceivePayments", "mnuREPaymentsAdjustTaxBill", "mnuREPaymentsChangeAddress",
                             "mnuREPaymentsVoidReceipt", "mnuREPaymentsReprintReceipt", "mnuREQueryReceipts",
                             "mnuREQueryComments", "mnuREReportsPrintAddressChanges", "mnuPCReportsPrintAddressChanges",
                             "mnuPrinters", "mnuUtilitiesBackup", "mnuUtilitiesRestore", "mnuREReportsPrintTaxBills",
                             "mnuPCReportsPrintTaxBills", "mnuREReportsPrintMailingLabels", "mnuPCReportsPrintMailingLabels", "mnuScanData",
                             "mnuREPaymentsMortgageCompanies"})
        frmTaxCollector::clearMenuAction(QLatin1String(item));
    for (const char* kind : {"mnuRE", "mnuPC"})
        for (const char* item : {"DistributionDistributeReceipts", "DistributionReverseDistribution", "DistributionCreateDistributionFile",
                                 "DistributionTransferEmail", "DistributionTransferDesktop"})
            frmTaxCollector::clearMenuAction(QLatin1String(kind) + QLatin1String(item));
}

} // namespace test
