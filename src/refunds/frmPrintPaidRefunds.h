#pragma once
// Print Refunds Of Paid Bills, for either tax kind (frmREPrintPaidRefunds,
// frmPCPrintPaidRefunds): the refunds of paid bills recorded in a range of
// dates print on the letter printer; per capita chooses also between all
// refunds, those without and those with credit disallowed.

#include "refunds/RefundReportWindow.h"

class QRadioButton;

class frmPrintPaidRefunds : public refunds::RefundReportWindow {
    Q_OBJECT
public:
    explicit frmPrintPaidRefunds(TaxKind kind, QWidget* parent = nullptr);

    QLineEdit *txtStartDate, *txtEndDate, *txtControl, *txtMap = nullptr, *txtName;
    QRadioButton *optPrintAll = nullptr, *optRefunds = nullptr, *OptCDAs = nullptr;

public slots:
    void cmdPrint_Click();

private:
    bool checkDate(QLineEdit* box, const QString& text, const QString& title);
};
