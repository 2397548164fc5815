#pragma once
// The real-estate receipt windows in the menu, and the receipt the payment
// window prints after a payment.

#include <QString>

class frmREReceivePayment;

namespace re {
// Enables the menu items of the receipt windows and plugs the receipt print
// into the payment window.
void registerReceiptWindows();

// After a payment is stored with "Print A Receipt" ticked: asks for the
// number of copies and prints them from the stored receipt and what the
// payment window shows.
void printPaymentReceipt(frmREReceivePayment* window, const QString& recnum);
}
