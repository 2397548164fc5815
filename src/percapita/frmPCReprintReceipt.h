#pragma once
// The window that finds a stored per capita receipt by its number, shows it
// with the bill's current name, address and occupation, and prints it again
// as a duplicate through PrintPCReceipt: the reprint window both kinds
// share, with the amounts a column a body.

#include "percapita/PCReceiptAmountBoxes.h"
#include "taxbill/ReceiptLayout.h"
#include "taxforms/ReprintReceiptWindow.h"

#include <functional>

class frmPCReprintReceipt : public taxforms::receiptui::ReprintReceiptWindow, public pc::PCAmountBoxes {
    Q_OBJECT
public:
    explicit frmPCReprintReceipt(QWidget* parent = nullptr);

    // The per capita receipt query; its button stays disabled until it exists.
    static std::function<void()> s_openQuery;

    QLineEdit *txtOccuCode, *txtOccuDesc, *txtOccuValue;

    // What the receipt prints of this window: the boxes as they stand, marked as a duplicate.
    taxbill::ReceiptForm receiptForm() const;

protected:
    void buildAddressExtras(QWidget* frame) override;
    void buildAmounts(QWidget* frame) override;
    void captionAmounts() override;
    void captionForReceipt() override;
    QString billNumber(const db::Row& receipt) const override;
    void showBill(const db::Row& master) override;
    void showAmounts(const db::Row& receipt) override;
    QLineEdit* totalBox() const override { return txtTotal; }
    taxbill::ReceiptPrintResult printReceipt() const override;
    bool hasQuery() const override { return static_cast<bool>(s_openQuery); }
    void openQuery() override { s_openQuery(); }
};
