#pragma once
// The per capita overpayment refund window, "Apply Per Capita Refunds": the
// refund window of frmRERefund given the per capita kind. Its rows go to
// PCRefund; it is opened modally by the per capita payment window.

#include "refunds/frmRERefund.h"

class frmPCRefund : public frmRERefund {
    Q_OBJECT
public:
    explicit frmPCRefund(const RefundSource& source, QWidget* parent = nullptr) : frmRERefund(TaxKind::PerCapita, source, parent) {}
};
