#pragma once
// The real-estate adjustment report window: added bills, adjustments and
// exonerations of a date range in control, map, name or bill order, printed
// on the letter printer. The Act 169 report and the late-billing run print it
// through printAdjustments; it always ends with its completion message.

#include "reports/AddressReportWindow.h"

class QRadioButton;

class frmREPrintAdjustmentReport : public reports::AddressReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintAdjustmentReport(QWidget* parent = nullptr);

    QRadioButton *optControl, *optMap, *optName, *optBill;
    QLabel* lblMap;
    QLineEdit* txtMap;

    // A run for two dates, as the Print button makes it with them typed.
    void printAdjustments(const QDate& start, const QDate& end);
    // A batch's run (late billing, Act 169): true when the report ran through.
    bool printForBatch(const QDate& start, const QDate& end);

public slots:
    void cmdPrint_Click() override;

private:
    bool m_ranThrough = false;
};
