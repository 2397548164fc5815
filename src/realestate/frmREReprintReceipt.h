#pragma once
// The window that finds a stored real-estate receipt by its number, shows it
// with the owner's current address and the property, and prints it again as
// a duplicate: the reprint window both kinds share, with the eleven tax
// columns captioned by the installation's rates and special taxes.

#include "realestate/ReceiptAmountBoxes.h"
#include "realestate/ReceiptPage.h"
#include "taxforms/ReprintReceiptWindow.h"

class frmREReprintReceipt : public taxforms::receiptui::ReprintReceiptWindow, public re::REAmountBoxes {
    Q_OBJECT
public:
    explicit frmREReprintReceipt(QWidget* parent = nullptr);

    QLineEdit *txtDesc1, *txtDesc2, *txtDesc3, *txtAssLand, *txtAssImpr;

    // What the receipt prints of this window: the boxes as they stand, marked as a duplicate.
    re::REReceiptForm receiptForm() const;

protected:
    void buildAddressExtras(QWidget* frame) override;
    void buildAmounts(QWidget* frame) override;
    void captionAmounts() override;
    void captionForReceipt() override;
    QString billNumber(const db::Row& receipt) const override { return re::receiptBillNumber(receipt); }
    void showBill(const db::Row& master) override;
    void showAmounts(const db::Row& receipt) override;
    QLineEdit* totalBox() const override { return txtTotal; }
    taxbill::ReceiptPrintResult printReceipt() const override;
    bool hasQuery() const override { return true; }
    void openQuery() override;

private:
    void captionSpecialTaxes();
    QString m_district, m_ward;
};
