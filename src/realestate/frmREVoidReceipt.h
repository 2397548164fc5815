#pragma once
// The window in which the collector reverses a real-estate payment: the void
// window both kinds share, with the receipt's eleven tax columns captioned
// by the installation's rates and special taxes.

#include "realestate/VoidReceiptWindow.h"

#include <array>

class frmREVoidReceipt : public re::receiptui::VoidReceiptWindow {
    Q_OBJECT
public:
    explicit frmREVoidReceipt(QWidget* parent = nullptr);

    QLabel *lblCounty, *lblC1Face, *lblC2Face, *lblCTotal, *lblTwp, *lblTTotal, *lblSchool, *lblSch1Face, *lblSTotal, *lblTotal;
    QLineEdit *txtCounty, *txtC1Face, *txtC2Face, *txtCTotal, *txtTwp, *txtTTotal, *txtSchool, *txtSch1Face, *txtSTotal, *txtTotal;
    std::array<QLabel*, 6> lblSpecFace{};      // [1] to [5]
    std::array<QLineEdit*, 6> txtSpecFace{};   // [1] to [5]

protected:
    void buildAmounts(QWidget* frame) override;
    void captionAmounts(const db::Row& municipality) override;
    void showAmounts(const db::Row& receipt) override;
    bool hasQuery() const override { return true; }
    void openQuery() override;
    void refreshQuery() override;
    bool fromQuery() const override;
};
