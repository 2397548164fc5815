#pragma once
// The per capita adjustment report window: added bills and adjustments of a
// date range in control, name or bill order, printed on the letter printer in
// fixed-pitch lines. The Act 169 report (gBatchPrint) and the late-billing run
// (gLateBillingRun) print it through printAdjustments without the completion
// message; the late-billing run lists only the county-exonerated adjustments.

#include "reports/AddressReportWindow.h"

class QRadioButton;

class frmPCPrintAdjustmentReport : public reports::AddressReportWindow {
    Q_OBJECT
public:
    explicit frmPCPrintAdjustmentReport(QWidget* parent = nullptr);

    QRadioButton *optControl, *optName, *optBill;
    QLabel* lblSCBillNo;
    QLineEdit* txtSCBillNo;

    void printAdjustments(const QDate& start, const QDate& end);
    // A batch's run (late billing, Act 169): true when the report ran through.
    bool printForBatch(const QDate& start, const QDate& end);
    // The same report drawn on the preview window, which stays open with
    // this window; its Print button prints it.
    void PreviewReport();

public slots:
    void cmdPrint_Click() override;

private:
    void showProgress();
    bool m_ranThrough = false;
};
