#pragma once
// The real-estate change-of-address report window: the changes of a date
// range, all or only the reportable ones, in control, map, name or bill order,
// printed on the letter printer.

#include "reports/AddressReportWindow.h"

class QRadioButton;

class frmREPrintAddressReport : public reports::AddressReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintAddressReport(QWidget* parent = nullptr);

    QRadioButton *optControl, *optMap, *optName, *optBill;
    QLabel* lblMap;
    QLineEdit* txtMap;

public slots:
    void cmdPrint_Click() override;
};
