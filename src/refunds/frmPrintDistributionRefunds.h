#pragma once
// Print Distributed Refunds, for either tax kind (frmREPrintDistributionRefunds,
// frmPCPrintDistributionRefunds): the collector types a refund distribution
// number and the refunds stamped with it print on the letter printer.

#include "refunds/RefundReportWindow.h"

class frmPrintDistributionRefunds : public refunds::RefundReportWindow {
    Q_OBJECT
public:
    explicit frmPrintDistributionRefunds(TaxKind kind, QWidget* parent = nullptr);

    QLineEdit *txtDisbNum, *txtRecnum, *txtRecNumID, *txtControl, *txtMap = nullptr, *txtName;

public slots:
    void cmdPrint_Click();
};
