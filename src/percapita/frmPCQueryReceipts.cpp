/*
 * Hands a receipt from the query grid to the reprint or void window through one shared template,
 * which opens the window and passes it the receipt number.
 */
#include "percapita/frmPCQueryReceipts.h"

#include "percapita/frmPCReprintReceipt.h"
#include "percapita/frmPCVoidReceipt.h"
#include "taxforms/QueryHandOff.h"
#include "taxforms/ReceiptWindows.h"

#include <QApplication>

template <class Window>
void frmPCQueryReceipts::handReceiptTo(const char* formName, const db::Row& receipt)
{
    taxforms::HandOffMark mark(receipt.text("Control"), TaxKind::PerCapita);
    auto* w = qobject_cast<Window*>(taxforms::receiptui::openWindow(QLatin1String(formName), [] { return new Window; }));
    if (!w)
        return;
    w->repaint();
    // Clearing has to come before the hand-over, or it would wipe out the receipt just brought in.
    w->cmdClearScreen_Click();
    w->takeScannedReceipt(receipt.text("RecNum"));
    QApplication::processEvents();
}

void frmPCQueryReceipts::handToReprint(const db::Row& receipt) { handReceiptTo<frmPCReprintReceipt>("frmPCReprintReceipt", receipt); }

void frmPCQueryReceipts::handToVoid(const db::Row& receipt) { handReceiptTo<frmPCVoidReceipt>("frmPCVoidReceipt", receipt); }
