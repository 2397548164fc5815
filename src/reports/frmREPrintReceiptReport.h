#pragma once
// The real-estate receipts-for-deposit window: receipts entered or credited
// on a range of days, or of a range of receipt numbers, optionally of one
// check number and without the mortgage companies' postings, printed for the
// bank deposit on the letter printer.

#include "reports/DepositReportWindow.h"

class frmREPrintReceiptReport : public reports::DepositReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintReceiptReport(QWidget* parent = nullptr);

    QCheckBox* chkMortgageCo;
    QLabel *lblChecknum, *lblMap;
    QLineEdit *txtChecknum, *txtMap;

protected:
    void completeOptions(reports::deposit::Options& options) const override;
    void completeHeading(reports::deposit::Heading& heading, const taxbill::Municipality& municipality) override;
    bool choosePrinter() override;
    void showProgress(const reports::deposit::Item& item) override;
    void applyOption() override;
    void activated() override;
};
