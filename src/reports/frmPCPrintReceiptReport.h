#pragma once
// The per capita receipts-for-deposit window: receipts entered or credited
// on a range of days, or of a range of receipt numbers, printed for the bank
// deposit on the letter printer.

#include "reports/DepositReportWindow.h"

class frmPCPrintReceiptReport : public reports::DepositReportWindow {
    Q_OBJECT
public:
    explicit frmPCPrintReceiptReport(QWidget* parent = nullptr);

protected:
    bool choosePrinter() override;
    void activated() override;
};
