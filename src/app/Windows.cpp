/*
 * Ties the main window's menu items to the windows and actions behind them, and the windows to
 * each other. One call of registerWindows stores factories under menu and window names, and fills
 * the static hooks through which one window opens, refreshes or hands a bill to another without
 * knowing its class. The stored lambdas do their work later, when a menu item or a window calls
 * them. Windows are found again by their name string, so a name used in a hook has to match the
 * one registered for the menu. Several lambdas keep a reference to the main window, which must
 * outlive them.
 */
#include "app/Windows.h"

#include "batch/frmLateBillingRoutines.h"
#include "batch/frmUpdateSchool.h"
#include "billing/WindowKit.h"
#include "billing/frmPCPrintTaxBills.h"
#include "billing/frmPrint3UpLabels.h"
#include "billing/frmRECertification.h"
#include "billing/frmREPrintSecondNotices.h"
#include "billing/frmREPrintTaxBills.h"
#include "care/frmBackupData.h"
#include "care/frmEmailDataFile.h"
#include "care/frmRestoreData.h"
#include "distribution/DistributionWindows.h"
#include "files/FileWindows.h"
#include "intake/ScanHandOver.h"
#include "intake/frmMortgageCompanies.h"
#include "percapita/PCQueryHandOff.h"
#include "percapita/frmPCAddressChange.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "percapita/frmPCQueryIndividual.h"
#include "percapita/frmPCQueryReceipts.h"
#include "percapita/frmPCQueryTC.h"
#include "percapita/frmPCReceivePayment.h"
#include "percapita/frmPCReprintReceipt.h"
#include "percapita/frmPCVoidReceipt.h"
#include "realestate/REReceiptWindows.h"
#include "realestate/frmREAddressChange.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREComments.h"
#include "realestate/frmREQueryIndividual.h"
#include "realestate/frmREQueryReceipts.h"
#include "realestate/frmREQueryTC.h"
#include "realestate/frmREReceivePayment.h"
#include "refunds/frmDistributeRefunds.h"
#include "refunds/frmPrintDistributionRefunds.h"
#include "refunds/frmPrintPaidRefunds.h"
#include "refunds/frmRERefund.h"
#include "reports/Act1Windows.h"
#include "reports/DistributionReportWindows.h"
#include "reports/act169/SupportDocuments.h"
#include "reports/act169/frmAct169Report.h"
#include "reports/frmPCPrintAddressReport.h"
#include "reports/frmPCPrintAdjustmentReport.h"
#include "reports/frmPCPrintExonerationReport.h"
#include "reports/frmPCPrintLeftForCollectionReport.h"
#include "reports/frmPCPrintReceiptReport.h"
#include "reports/frmPCPrintSummaryReport.h"
#include "reports/frmREPrintAddressReport.h"
#include "reports/frmREPrintAdjustmentReport.h"
#include "reports/frmREPrintLeftForCollectionReport.h"
#include "reports/frmREPrintReceiptReport.h"
#include "reports/frmREPrintSummaryReport.h"
#include "settings/frmMaintainMillagesCounty.h"
#include "settings/frmMaintainMillagesSchool.h"
#include "settings/frmMaintainMillagesTownship.h"
#include "shell/HandlerWait.h"
#include "shell/frmSelectPrinter.h"
#include "shell/ScanOpener.h"
#include "shell/frmTaxCollector.h"
#include "taxforms/ReceiptWindows.h"

namespace {

// Gives the backup and restore windows their way back to the main window. The hooks hold main by
// reference, so they must not be kept longer than it lives.
care::ShellHooks shellHooks(frmTaxCollector& main)
{
    care::ShellHooks hooks;
    hooks.closeOtherWindows = [&main] { main.closeOtherWindows(); };
    // The tax year handed in is ignored: the main window is asked to refresh the caption by
    // itself.
    hooks.refreshTaxYearCaption = [&main](const care::TaxYearInfo&) { main.refreshTaxYearCaption(); };
    return hooks;
}

// The per capita tax-bill window left on one bill, one mailer, its OK in the focus.
void openPCTaxBill(const QString& billNo, bool early)
{
    // Opened under the name the menu item uses, so both ways lead to the same window name. The
    // cast gives null for a window of another class as well as for none.
    auto* bills = qobject_cast<frmPCPrintTaxBills*>(
        taxforms::receiptui::openWindow(QStringLiteral("frmPCPrintTaxBills"), [] { return frmPCPrintTaxBills::create(); }));
    if (!bills)
        return;
    // Fills in what a user would type for one bill. Nothing is printed here; the print waits for
    // the user to press OK.
    bills->txtBillNo->setText(billNo);
    (early ? bills->optBillEarly : bills->optBillLate)->setChecked(true);
    bills->txtNumberOfMailers->setText(QStringLiteral("1"));
    billing::focusButton(bills, bills->cmdOK);
}

// A report window opened as the menu item opens it, for a report that prints through it.
template <class Window>
Window* openReportWindow(const char* formName)
{
    // The cast turns a window of another class into null, so callers have to test the result.
    // Window needs a constructor without arguments, and formName has to be the name the menu
    // registration uses.
    return qobject_cast<Window*>(taxforms::receiptui::openWindow(QLatin1String(formName), [] { return new Window; }));
}

} // namespace

// Registers everything in one pass, and has to run before a menu item or a window's button relies
// on it. No window is made by the registrations themselves: each factory makes one when it is
// called.
void registerWindows(frmTaxCollector& main)
{
    // The pattern of all setMenuWindow calls: the menu item's name, the window's name, and the
    // factory that makes the window. The names are plain strings, so the compiler does not notice
    // a misspelt one.
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsReceivePayments"), QStringLiteral("frmREReceivePayment"),
                                   [] { return frmREReceivePayment::create(); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsAdjustTaxBill"), QStringLiteral("frmREAdjustTaxBill"),
                                   [] { return frmREAdjustTaxBill::create(); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsChangeAddress"), QStringLiteral("frmREAddressChange"),
                                   [] { return frmREAddressChange::create(); });
    // The real-estate receipt windows are registered by their own module; the per capita ones
    // follow below one by one.
    re::registerReceiptWindows();
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCPaymentsReceivePayments"), QStringLiteral("frmPCReceivePayment"),
                                   [] { return frmPCReceivePayment::create(); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCPaymentsAdjustTaxBill"), QStringLiteral("frmPCAdjustTaxBill"),
                                   [] { return frmPCAdjustTaxBill::create(); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCPaymentsChangeAddress"), QStringLiteral("frmPCAddressChange"),
                                   [] { return new frmPCAddressChange; });
    // The assignment runs from right to left, so all three hooks end up with openPCTaxBill. An
    // address change, an adjustment and the per capita query thus reach the tax-bill window the
    // same way.
    frmPCAdjustTaxBill::s_printNewBill = frmPCAddressChange::s_printNewBill = pc::openTaxBill = openPCTaxBill;
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCQueryTC"), QStringLiteral("frmPCQueryTC"), [] { return new frmPCQueryTC; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCQueryIndividual"), QStringLiteral("frmPCQueryIndividual"),
                                   [] { return frmPCQueryIndividual::create(); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCQueryReceipts"), QStringLiteral("frmPCQueryReceipts"),
                                   [] { return new frmPCQueryReceipts; });
    // Reprint and void share one way to the receipt grid. It uses the same window name as the menu
    // item above, which the refresh below searches for.
    frmPCReprintReceipt::s_openQuery = frmPCVoidReceipt::s_openQuery = [] {
        taxforms::receiptui::openWindow(QStringLiteral("frmPCQueryReceipts"), [] { return new frmPCQueryReceipts; });
    };
    // Looks for the grid but does not open it: a void made while no grid is open refreshes
    // nothing. The cast goes to the base class, which is enough to call Query_ReQuery.
    frmPCVoidReceipt::s_refreshQuery = [] {
        if (auto* grid = qobject_cast<taxforms::ReceiptQueryWindow*>(taxforms::receiptui::findWindow(QStringLiteral("frmPCQueryReceipts"))))
            grid->Query_ReQuery();
    };
    // The three per capita windows that work on a bill share one way to the query grid.
    frmPCReceivePayment::s_openQuery = frmPCAdjustTaxBill::s_openQuery = frmPCAddressChange::s_openQuery = [] { frmPCQueryTC::open(); };
    // The function itself is stored, not its result, so it runs each time a window calls the hook.
    frmPCReceivePayment::s_refreshQuery = frmPCAdjustTaxBill::s_refreshQuery = frmPCQueryTC::refreshOpen;
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCPaymentsVoidReceipt"), QStringLiteral("frmPCVoidReceipt"),
                                   [] { return new frmPCVoidReceipt; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCPaymentsReprintReceipt"), QStringLiteral("frmPCReprintReceipt"),
                                   [] { return new frmPCReprintReceipt; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintSecondNotices"), QStringLiteral("frmREPrintSecondNotices"),
                                   [] { return new frmREPrintSecondNotices; });
    // The menu item's name differs from the window's here. The hooks that link this window with
    // the query grid are set further down.
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuLienCertification"), QStringLiteral("frmRECertification"),
                                   [] { return frmRECertification::create(); });
    // Each taxing body has a millage window class of its own, so no argument tells the factories
    // which body is meant.
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuUtilitiesMillagesCounty"), QStringLiteral("frmMaintainMillagesCounty"),
                                   [] { return new frmMaintainMillagesCounty; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuUtilitiesMillagesTwp"), QStringLiteral("frmMaintainMillagesTownship"),
                                   [] { return new frmMaintainMillagesTownship; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuUtilitiesMillagesSchool"), QStringLiteral("frmMaintainMillagesSchool"),
                                   [] { return new frmMaintainMillagesSchool; });
    // A refund a stopped program left short of its payees is finished at the next start.
    frmTaxCollector::setStartUpStep(QStringLiteral("refunds"), [&main] { finishUnfinishedRefunds(&main); });
    // One class serves both taxes here, and TaxKind tells it which. The window names differ from
    // the class name and from each other, so that the real-estate and the per capita window are
    // not taken for one another.
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREDistributionRefunds"), QStringLiteral("frmREDistributeRefunds"),
                                   [] { return frmDistributeRefunds::create(TaxKind::RealEstate); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCDistributionRefunds"), QStringLiteral("frmPCDistributeRefunds"),
                                   [] { return frmDistributeRefunds::create(TaxKind::PerCapita); });
    // Again one class for both taxes: the factory passes the TaxKind and the window name carries
    // RE or PC.
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREDistributionPrintRefunds"), QStringLiteral("frmREPrintDistributionRefunds"),
                                   [] { return new frmPrintDistributionRefunds(TaxKind::RealEstate); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCDistributionPrintRefunds"), QStringLiteral("frmPCPrintDistributionRefunds"),
                                   [] { return new frmPrintDistributionRefunds(TaxKind::PerCapita); });
    // The list of paid refunds stands under the reports in both menus, and follows the same scheme
    // of one class and two names.
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintPaidRefunds"), QStringLiteral("frmREPrintPaidRefunds"),
                                   [] { return new frmPrintPaidRefunds(TaxKind::RealEstate); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintPaidRefunds"), QStringLiteral("frmPCPrintPaidRefunds"),
                                   [] { return new frmPrintPaidRefunds(TaxKind::PerCapita); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintTaxBills"), QStringLiteral("frmREPrintTaxBills"),
                                   [] { return frmREPrintTaxBills::create(); });
    // The name here is also the one openPCTaxBill opens; change both together, or the hooks and
    // the menu no longer mean the same window.
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintTaxBills"), QStringLiteral("frmPCPrintTaxBills"),
                                   [] { return frmPCPrintTaxBills::create(); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintMailingLabels"), QStringLiteral("frmREPrint3UpLabels"),
                                   [] { return new frmREPrint3UpLabels; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintMailingLabels"), QStringLiteral("frmPCPrint3UpLabels"),
                                   [] { return new frmPCPrint3UpLabels; });
    // The real-estate side of opening a tax bill from a query. The window class takes the bill
    // over itself, and askWhich is passed on unchanged.
    taxforms::openTaxBill = [](const taxforms::QueryBill& bill, bool askWhich) { frmREPrintTaxBills::handOverQueryBill(bill, askWhich); };
    // Prints nothing itself: it puts the bill into the tax-bill window. The flag becomes a
    // TimeFrame, so early = false gives Late. When open() yields no window the call ends quietly.
    frmREAddressChange::s_printNewBill = [](const QString& billNo, bool early) {
        if (frmREPrintTaxBills* bills = frmREPrintTaxBills::open())
            bills->setBill(billNo, early ? TimeFrame::Early : TimeFrame::Late);
    };
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREQueryComments"), QStringLiteral("frmREComments"),
                                   [] { return new frmREComments; });
    // The hook passes three strings, which are ignored here: showHandedOver takes no arguments and
    // works from what it has been handed already. The parameters stay because the hook's type asks
    // for them.
    frmREReceivePayment::s_openComments = [](const QString&, const QString&, const QString&) { frmREComments::showHandedOver(); };
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREQueryTC"), QStringLiteral("frmREQueryTC"), [] { return new frmREQueryTC; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREQueryIndividual"), QStringLiteral("frmREQueryIndividual"),
                                   [] { return frmREQueryIndividual::create(); });
    // The windows with a Query button reach the grid one way, and refresh it after they store.
    frmREReceivePayment::s_openQuery = frmREAdjustTaxBill::s_openQuery = frmREAddressChange::s_openQuery = [] { frmREQueryTC::open(); };
    // As on the per capita side, the function is stored and called later.
    frmREReceivePayment::s_refreshQuery = frmREAdjustTaxBill::s_refreshQuery = frmREQueryTC::refreshOpen;
    // The certification window has its own hook to the grid, and the next line goes the other way:
    // a bill from a query is handed to the certification window by its control number and its two
    // bill numbers.
    frmRECertification::s_openQuery = [] { frmREQueryTC::open(); };
    taxforms::openLienCert = [](const taxforms::QueryBill& bill) { frmRECertification::handOverBill(bill.control, bill.billNo, bill.scBillNo); };
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintAddressChanges"), QStringLiteral("frmREPrintAddressReport"),
                                   [] { return new frmREPrintAddressReport; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintAddressChanges"), QStringLiteral("frmPCPrintAddressReport"),
                                   [] { return new frmPCPrintAddressReport; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintAdjustments"), QStringLiteral("frmREPrintAdjustmentReport"),
                                   [] { return new frmREPrintAdjustmentReport; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintAdjustments"), QStringLiteral("frmPCPrintAdjustmentReport"),
                                   [] { return new frmPCPrintAdjustmentReport; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintExonerations"), QStringLiteral("frmPCPrintExonerationReport"),
                                   [] { return new frmPCPrintExonerationReport; });
    // The item itself stays hidden; the run's window works when opened.
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuUtilitiesLateBillingRoutine"), QStringLiteral("frmLateBillingRoutines"),
                                   [] { return frmLateBillingRoutines::create(); });
    // The three orders of the receipts-for-deposit report open one window of each kind.
    for (const char* order : {"Recnum", "Bill", "Date"}) {
        // The order is added to the menu item's name, giving for example
        // mnuREReportsPrintReceiptsRecnum. The window name is the same for all three, and the
        // factory does not receive the order, so it cannot depend on which item was chosen.
        frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintReceipts") + QLatin1String(order),
                                       QStringLiteral("frmREPrintReceiptReport"), [] { return new frmREPrintReceiptReport; });
        // The per capita items are built from the same three endings, so a new order added to the
        // list needs a menu item in both menus.
        frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintReceipts") + QLatin1String(order),
                                       QStringLiteral("frmPCPrintReceiptReport"), [] { return new frmPCPrintReceiptReport; });
    }
    // The two orders of each left-for-collection report open one window of its kind.
    for (const char* order : {"Bill", "Name"}) {
        // Two endings for two taxes make four menu items but just two window names. As with the
        // receipts, the order appears in the item's name and not in the factory.
        frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintLeftForCollectionReport") + QLatin1String(order),
                                       QStringLiteral("frmREPrintLeftForCollectionReport"),
                                       [] { return new frmREPrintLeftForCollectionReport; });
        frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintLeftForCollectionReport") + QLatin1String(order),
                                       QStringLiteral("frmPCPrintLeftForCollectionReport"),
                                       [] { return new frmPCPrintLeftForCollectionReport; });
    }
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintIneligibleAct1"), QStringLiteral("frmREPrintIneligibleAct1"),
                                   [] { return new frmREPrintIneligibleAct1; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintAct1ZeroAmounts"), QStringLiteral("frmREPrintAct1ZeroAmounts"),
                                   [] { return new frmREPrintAct1ZeroAmounts; });
    // These three modules register their own windows, so a menu item of theirs is to be looked for
    // there and not in this list.
    distribution::registerDistributionWindows();
    files::registerFileWindows();
    reports::registerDistributionReportWindows();
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsMortgageCompanies"), QStringLiteral("frmMortgageCompanies"),
                                   [] { return new frmMortgageCompanies; });
    // An action rather than a window: choosing the item runs the function. The shell gets the
    // scanner from here, so the intake code is tied to it in this one place.
    frmTaxCollector::setMenuAction(QStringLiteral("mnuScanData"), [] { shell::runScan(intake::runScanner); });
    shell::setScanWelcome(intake::scanWelcome);
    // Called here and now, unlike the stored functions around it, so the shapes are settled when
    // the windows are registered.
    shell::setCodeShapes(intake::codeShapes());
    // The item itself stays hidden: the window is opened only directly.
    frmTaxCollector::setMenuAction(QStringLiteral("mnuUpdateSchool"), [&main] { frmUpdateSchool::open(&main); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPrinters"), QStringLiteral("frmSelectPrinter"),
                                   [] { return new frmSelectPrinter; });
    // Backup is also what the exit question opens. Either stands inside the
    // main window; without a database file it has said so and shows nothing.
    frmTaxCollector::setMenuAction(QStringLiteral("mnuUtilitiesBackup"), [&main] {
        // The window lives on the stack and is gone when the lambda returns, so runModal has to
        // hold until it is closed. Having main as its parent does no harm: a child destroyed first
        // takes itself off its parent's list.
        frmBackupData w(shellHooks(main), &main);
        // The constructor runs first and the question comes after it, because the window itself
        // finds out whether there is a database file.
        if (w.hasDatabase())
            shell::runModal(&main, w);
    });
    frmTaxCollector::setMenuAction(QStringLiteral("mnuUtilitiesRestore"), [&main] {
        // Works as the backup does, with fresh hooks for each opening and the window destroyed at
        // the end of the lambda.
        frmRestoreData w(shellHooks(main), &main);
        if (w.hasDatabase())
            shell::runModal(&main, w);
    });
    // The county's item is never shown; its window works when opened.
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuUtilitiesZipAndEmail"), QStringLiteral("frmEmailDataFile"),
                                   [] { return frmEmailDataFile::create(care::vornDataFile()); });
    // Both e-mail windows are of one class and differ in the data file they are given, hence the
    // second window name. The file's description is fetched inside the factory, when the window is
    // made, not at registration.
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuUtilitiesZipAndEmailCounty"), QStringLiteral("frmEmailDataFileCounty"),
                                   [] { return frmEmailDataFile::create(care::countyDataFile()); });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintSummaryReport"), QStringLiteral("frmREPrintSummaryReport"),
                                   [] { return new frmREPrintSummaryReport; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintSummaryReport"), QStringLiteral("frmPCPrintSummaryReport"),
                                   [] { return new frmPCPrintSummaryReport; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuAct169Report"), QStringLiteral("frmAct169Report"),
                                   [] { return new frmAct169Report; });
    // The Act 169 report's support documents: each window prints one copy for it.
    act169::SupportPrinters& support = act169::supportPrinters();
    // support is a reference, so the assignments reach the shared printers the report uses; a copy
    // would be lost at the end of this function. The body picks the window: Body::Twp with number
    // 3 opens frmREPrintDistributionTwp and calls printForBatch(3, accounts).
    support.realEstateDistribution = [](Body body, int number, reports::AccountSelection accounts) {
        if (body == Body::County) {
            auto* w = openReportWindow<frmREPrintDistributionCounty>("frmREPrintDistributionCounty");
            // False either when the window could not be had or when its print reports failure; the
            // caller cannot tell the two apart. The county's print takes no accounts, so the
            // selection is dropped here.
            return w && w->printForBatch(number);
        }
        if (body == Body::Twp) {
            auto* w = openReportWindow<frmREPrintDistributionTwp>("frmREPrintDistributionTwp");
            return w && w->printForBatch(number, accounts);
        }
        // Reached for whatever is neither county nor township, so a body added to the enum would
        // print as the school until it gets a branch of its own.
        auto* w = openReportWindow<frmREPrintDistributionSchool>("frmREPrintDistributionSchool");
        return w && w->printForBatch(number, accounts);
    };
    // The same choice for per capita, but without an account selection: none of the three prints
    // takes one.
    support.perCapitaDistribution = [](Body body, int number) {
        if (body == Body::County) {
            auto* w = openReportWindow<frmPCPrintDistributionCounty>("frmPCPrintDistributionCounty");
            return w && w->printForBatch(number);
        }
        if (body == Body::Twp) {
            auto* w = openReportWindow<frmPCPrintDistributionTwp>("frmPCPrintDistributionTwp");
            return w && w->printForBatch(number);
        }
        // Here too the school is what remains after the two tests.
        auto* w = openReportWindow<frmPCPrintDistributionSchool>("frmPCPrintDistributionSchool");
        return w && w->printForBatch(number);
    };
    // Opens the report under the same name as its menu item and passes both dates on unchanged.
    // Here the period takes the place of the number the distributions are printed by.
    support.realEstateAdjustments = [](const QDate& start, const QDate& end) {
        auto* w = openReportWindow<frmREPrintAdjustmentReport>("frmREPrintAdjustmentReport");
        return w && w->printForBatch(start, end);
    };
    // The per capita report follows the same path, and a missing window again counts as a failed
    // print.
    support.perCapitaAdjustments = [](const QDate& start, const QDate& end) {
        auto* w = openReportWindow<frmPCPrintAdjustmentReport>("frmPCPrintAdjustmentReport");
        return w && w->printForBatch(start, end);
    };
}
