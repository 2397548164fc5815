#pragma once
// The real-estate left-for-collection report window: the taxing body, all,
// regular or interim bills, for the municipality the street-light choice,
// and Print, in the order the menu item set.

#include "reports/CollectionWindow.h"
#include "reports/LeftForCollection.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

class frmREPrintLeftForCollectionReport : public reports::CollectionWindow {
    Q_OBJECT
public:
    explicit frmREPrintLeftForCollectionReport(QWidget* parent = nullptr);

    QLabel* lblReportType;
    QComboBox* cboReportType;
    QGroupBox *fraRegularInterim, *fraTwpStLt;
    QRadioButton *optAll, *optRegular, *optInterim;
    QRadioButton *optAllTwp, *optTwp, *optStLt;

    // The window's choices as the run reads them.
    reports::LfcChoice choice() const;

public slots:
    void cmdPrint_Click() override;
    void cboReportType_Click();
};
