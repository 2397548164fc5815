#pragma once
// The window in which the collector reverses a per capita payment: the void
// window both kinds share, with the receipt's amounts a column a body and
// the boxes of the rates the installation levies.

#include "percapita/PCReceiptAmountBoxes.h"
#include "taxforms/VoidReceiptWindow.h"

#include <functional>

class frmPCVoidReceipt : public taxforms::receiptui::VoidReceiptWindow, public pc::PCAmountBoxes {
    Q_OBJECT
public:
    explicit frmPCVoidReceipt(QWidget* parent = nullptr);

    // The per capita receipt query (its button stays disabled until it exists) and its refresh after a void.
    static std::function<void()> s_openQuery;
    static std::function<void()> s_refreshQuery;

protected:
    void buildAmounts(QWidget* frame) override;
    void captionAmounts(const db::Row& municipality) override;
    void showAmounts(const db::Row& receipt) override;
    bool hasQuery() const override { return static_cast<bool>(s_openQuery); }
    void openQuery() override { s_openQuery(); }
    void refreshQuery() override;
};
