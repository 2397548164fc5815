#pragma once
// The window in which the collector reverses a real-estate payment: the void
// window both kinds share, with the receipt's eleven tax columns captioned
// by the installation's rates and special taxes.

#include "realestate/ReceiptAmountBoxes.h"
#include "taxforms/VoidReceiptWindow.h"

class frmREVoidReceipt : public taxforms::receiptui::VoidReceiptWindow, public re::REAmountBoxes {
    Q_OBJECT
public:
    explicit frmREVoidReceipt(QWidget* parent = nullptr);

protected:
    void buildAmounts(QWidget* frame) override;
    void captionAmounts(const db::Row& municipality) override;
    void showAmounts(const db::Row& receipt) override;
    bool hasQuery() const override { return true; }
    void openQuery() override;
    void refreshQuery() override;
    bool fromQuery() const override;
};
