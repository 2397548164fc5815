#pragma once
// The collector's search over the stored real-estate receipts, live and
// voided (taxforms/ReceiptQueryWindow), from which a receipt goes to the
// real-estate reprint or void window.

#include "taxforms/ReceiptQueryWindow.h"

class frmREQueryReceipts : public taxforms::ReceiptQueryWindow {
    Q_OBJECT
public:
    explicit frmREQueryReceipts(QWidget* parent = nullptr) : ReceiptQueryWindow(TaxKind::RealEstate, parent) {}

protected:
    void handToReprint(const db::Row& receipt) override;
    void handToVoid(const db::Row& receipt) override;
};
