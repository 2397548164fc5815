#include "app/Windows.h"

#include "billing/frmPCPrintTaxBills.h"
#include "billing/frmPrint3UpLabels.h"
#include "billing/frmREPrintTaxBills.h"
#include "care/frmBackupData.h"
#include "care/frmRestoreData.h"
#include "distribution/DistributionWindows.h"
#include "intake/ScanHandOver.h"
#include "intake/frmMortgageCompanies.h"
#include "realestate/ReceiptWindows.h"
#include "realestate/frmREAddressChange.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREComments.h"
#include "realestate/frmREReceivePayment.h"
#include "refunds/frmDistributeRefunds.h"
#include "refunds/frmPrintDistributionRefunds.h"
#include "refunds/frmPrintPaidRefunds.h"
#include "reports/frmPCPrintAddressReport.h"
#include "reports/frmREPrintAddressReport.h"
#include "settings/frmMaintainMillagesCounty.h"
#include "settings/frmMaintainMillagesSchool.h"
#include "settings/frmMaintainMillagesTownship.h"
#include "shell/frmSelectPrinter.h"
#include "shell/frmTaxCollector.h"

namespace {

care::ShellHooks shellHooks(frmTaxCollector& main)
{
    care::ShellHooks hooks;
    hooks.closeOtherWindows = [&main] { main.closeOtherWindows(); };
    hooks.refreshTaxYearCaption = [&main](const care::TaxYearInfo&) { main.refreshTaxYearCaption(); };
    return hooks;
}

} // namespace

void registerWindows(frmTaxCollector& main)
{
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsReceivePayments"), QStringLiteral("frmREReceivePayment"),
                                   [] { return frmREReceivePayment::create(); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsAdjustTaxBill"), QStringLiteral("frmREAdjustTaxBill"),
                                   [] { return frmREAdjustTaxBill::create(); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsChangeAddress"), QStringLiteral("frmREAddressChange"),
                                   [] { return frmREAddressChange::create(); });
    re::registerReceiptWindows();
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuUtilitiesMillagesCounty"), QStringLiteral("frmMaintainMillagesCounty"),
                                   [] { return new frmMaintainMillagesCounty; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuUtilitiesMillagesTwp"), QStringLiteral("frmMaintainMillagesTownship"),
                                   [] { return new frmMaintainMillagesTownship; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuUtilitiesMillagesSchool"), QStringLiteral("frmMaintainMillagesSchool"),
                                   [] { return new frmMaintainMillagesSchool; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREDistributionRefunds"), QStringLiteral("frmREDistributeRefunds"),
                                   [] { return frmDistributeRefunds::create(TaxKind::RealEstate); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCDistributionRefunds"), QStringLiteral("frmPCDistributeRefunds"),
                                   [] { return frmDistributeRefunds::create(TaxKind::PerCapita); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREDistributionPrintRefunds"), QStringLiteral("frmREPrintDistributionRefunds"),
                                   [] { return new frmPrintDistributionRefunds(TaxKind::RealEstate); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCDistributionPrintRefunds"), QStringLiteral("frmPCPrintDistributionRefunds"),
                                   [] { return new frmPrintDistributionRefunds(TaxKind::PerCapita); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintPaidRefunds"), QStringLiteral("frmREPrintPaidRefunds"),
                                   [] { return new frmPrintPaidRefunds(TaxKind::RealEstate); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintPaidRefunds"), QStringLiteral("frmPCPrintPaidRefunds"),
                                   [] { return new frmPrintPaidRefunds(TaxKind::PerCapita); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintTaxBills"), QStringLiteral("frmREPrintTaxBills"),
                                   [] { return frmREPrintTaxBills::create(); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintTaxBills"), QStringLiteral("frmPCPrintTaxBills"),
                                   [] { return frmPCPrintTaxBills::create(); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintMailingLabels"), QStringLiteral("frmREPrint3UpLabels"),
                                   [] { return new frmREPrint3UpLabels; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintMailingLabels"), QStringLiteral("frmPCPrint3UpLabels"),
                                   [] { return new frmPCPrint3UpLabels; });
    frmREAddressChange::s_printNewBill = [](const QString& billNo, bool early) {
        if (frmREPrintTaxBills* bills = frmREPrintTaxBills::open())
            bills->setBill(billNo, early ? TimeFrame::Early : TimeFrame::Late);
    };
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREQueryComments"), QStringLiteral("frmREComments"),
                                   [] { return new frmREComments; });
    frmREReceivePayment::s_openComments = [](const QString&, const QString&, const QString&) { frmREComments::showHandedOver(); };
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintAddressChanges"), QStringLiteral("frmREPrintAddressReport"),
                                   [] { return new frmREPrintAddressReport; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintAddressChanges"), QStringLiteral("frmPCPrintAddressReport"),
                                   [] { return new frmPCPrintAddressReport; });
    distribution::registerDistributionWindows();
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsMortgageCompanies"), QStringLiteral("frmMortgageCompanies"),
                                   [] { return new frmMortgageCompanies; });
    frmTaxCollector::setMenuAction(QStringLiteral("mnuScanData"), [] { intake::runScanner(); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPrinters"), QStringLiteral("frmSelectPrinter"),
                                   [] { return new frmSelectPrinter; });
    // Backup is also what the exit question opens.
    frmTaxCollector::setMenuAction(QStringLiteral("mnuUtilitiesBackup"), [&main] {
        frmBackupData w(shellHooks(main), &main);
        w.exec();
    });
    frmTaxCollector::setMenuAction(QStringLiteral("mnuUtilitiesRestore"), [&main] {
        frmRestoreData w(shellHooks(main), &main);
        w.exec();
    });
}
