#pragma once
// The per capita exoneration report window: the bills exonerated in a range
// of adjustment dates, in control, name or bill order, printed on the letter
// printer with a mark under each body the exoneration concerned. It closes
// itself after a run, printed or empty, and when no letter printer is assigned.

#include "reports/AddressReportWindow.h"

class QRadioButton;

class frmPCPrintExonerationReport : public reports::AddressReportWindow {
    Q_OBJECT
public:
    explicit frmPCPrintExonerationReport(QWidget* parent = nullptr);

    QRadioButton *optControl, *optName, *optBill;

public slots:
    void cmdPrint_Click() override;
};
