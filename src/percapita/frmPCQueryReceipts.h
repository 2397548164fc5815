#pragma once
// The per capita receipt query grid, "Query Per Capita Tax Receipts"
// (taxforms/ReceiptQueryWindow): no map search; a receipt goes to the per
// capita reprint or void window.

#include "taxforms/ReceiptQueryWindow.h"

class frmPCQueryReceipts : public taxforms::ReceiptQueryWindow {
    Q_OBJECT
public:
    explicit frmPCQueryReceipts(QWidget* parent = nullptr) : ReceiptQueryWindow(TaxKind::PerCapita, parent) {}

protected:
    void handToReprint(const db::Row& receipt) override;
    void handToVoid(const db::Row& receipt) override;

private:
    // The mark and the control number for the whole hand-off, the receipt
    // written and looked up once by the target's own hand-over.
    template <class Window>
    void handReceiptTo(const char* formName, const db::Row& receipt);
};
