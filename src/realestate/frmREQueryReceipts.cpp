/*
 * Carries a receipt chosen in the query to the reprint or void window: it opens that window,
 * clears it and enters the receipt number. shared().gREFromQuery is set for the duration and reset
 * at the end, and a receipt without a number is ignored.
 */
#include "realestate/frmREQueryReceipts.h"

#include "core/SharedState.h"
#include "realestate/frmREReprintReceipt.h"
#include "realestate/frmREVoidReceipt.h"
#include "taxforms/ReceiptWindows.h"

#include <QApplication>
#include <QLineEdit>

void frmREQueryReceipts::handToReprint(const db::Row& receipt)
{
    const QString recnum = receipt.text("RecNum");
    if (recnum.isEmpty())
        return;
    shared().gREFromQuery = true;
    auto* w = qobject_cast<frmREReprintReceipt*>(
        taxforms::receiptui::openWindow(QStringLiteral("frmREReprintReceipt"), [] { return new frmREReprintReceipt; }));
    if (w) {
        w->repaint();
        w->cmdClearScreen_Click();
        w->txtRecnum->setText(recnum);
        // Text set by code causes no loss of focus, so the handler for leaving the box is called
        // directly.
        w->txtRecnum_LostFocus();
        QApplication::processEvents();
    }
    shared().gREFromQuery = false;
}

void frmREQueryReceipts::handToVoid(const db::Row& receipt)
{
    const QString recnum = receipt.text("RecNum");
    if (recnum.isEmpty())
        return;
    shared().gREFromQuery = true;
    auto* w = qobject_cast<frmREVoidReceipt*>(
        taxforms::receiptui::openWindow(QStringLiteral("frmREVoidReceipt"), [] { return new frmREVoidReceipt; }));
    if (w) {
        w->repaint();
        w->cmdClearScreen_Click();
        // Twelve characters start the void window's look-up.
        w->txtRecnum->setText(recnum);
        w->txtReason->setFocus();
        QApplication::processEvents();
    }
    shared().gREFromQuery = false;
}
