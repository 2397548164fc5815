#pragma once
// The per capita change-of-address report window: the changes of a date
// range, all or only the reportable ones, in control, name or bill order,
// printed on the letter printer in a fixed-pitch landscape layout.

#include "reports/AddressReportWindow.h"

class QRadioButton;

class frmPCPrintAddressReport : public reports::AddressReportWindow {
    Q_OBJECT
public:
    explicit frmPCPrintAddressReport(QWidget* parent = nullptr);

    QRadioButton *optControl, *optName, *optBill;

public slots:
    void cmdPrint_Click() override;
};
