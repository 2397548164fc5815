/*
 * Connects the receipt windows to the main menu and supplies the routine that prints a receipt
 * after a payment. Registration stores only factories and a function pointer, so no window is
 * built until one of them is called. Printing joins the stored receipt row with the text the
 * payment window shows at that moment.
 */
#include "realestate/REReceiptWindows.h"

#include "db/Db.h"
#include "realestate/ReceiptPage.h"
#include "realestate/frmREQueryReceipts.h"
#include "realestate/frmREReceivePayment.h"
#include "realestate/frmREReprintReceipt.h"
#include "realestate/frmREVoidReceipt.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/Installation.h"
#include "taxbill/ReceiptPrint.h"

#include <QComboBox>

namespace re {

void registerReceiptWindows()
{
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsVoidReceipt"), QStringLiteral("frmREVoidReceipt"),
                                   [] { return new frmREVoidReceipt; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREPaymentsReprintReceipt"), QStringLiteral("frmREReprintReceipt"),
                                   [] { return new frmREReprintReceipt; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREQueryReceipts"), QStringLiteral("frmREQueryReceipts"),
                                   [] { return new frmREQueryReceipts; });
    // The payment window reaches the print through this static pointer, so registration has to run
    // before a payment can print.
    frmREReceivePayment::s_printReceipt = printPaymentReceipt;
}

void printPaymentReceipt(frmREReceivePayment* w, const QString& recnum)
{
    const std::optional<int> copies = taxbill::askReceiptCopies();
    // No answer, or a number below 1, ends here before anything is read from the database.
    if (!copies || *copies < 1)
        return;
    // The receipt is read back by its number, so the payment must already be stored; if no row has
    // that number, nothing is printed and no message appears.
    const auto receipt = db::selectOne(QStringLiteral("SELECT * FROM TCReceipt WHERE Recnum = ?"), {recnum});
    if (!receipt)
        return;
    const db::Row municipality = taxbill::installationMunicipality();
    REReceiptForm form;
    // Payor, owner, property and assessment texts come from the boxes as they stand, so the window
    // must still show the paid bill when this runs.
    form.payor = w->txtPayor->text();
    form.pAddr1 = w->txtPAddr1->text();
    form.pAddr2 = w->txtPAddr2->text();
    form.pCity = w->txtPCity->text();
    form.pState = w->cboPState->currentText();
    form.pZipCode = w->txtPZipCode->text();
    form.pZipCode2 = w->txtPZipCode2->text();
    form.name = w->txtName->text();
    form.coOwner = w->txtCoOwner->text();
    form.addr1 = w->txtAddr1->text();
    form.addr2 = w->txtAddr2->text();
    form.city = w->txtCity->text();
    form.state = w->cboState->currentText();
    form.zipCode = w->txtZipCode->text();
    form.zipCode2 = w->txtZipCode2->text();
    form.checknum = w->txtChecknum->text();
    // The control number is taken from the window's master row, not from a box.
    form.control = w->masterRow().text("Control");
    form.billNo = w->txtBillNo->text();
    form.map = w->txtMap->text();
    form.desc1 = w->txtDesc1->text();
    form.desc2 = w->txtDesc2->text();
    form.desc3 = w->txtDesc3->text();
    form.assLand = w->txtAssLand->text();
    form.assImpr = w->txtAssImpr->text();
    PrintREReceipt(form, *receipt, municipality);
}

} // namespace re
