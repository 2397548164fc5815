#pragma once
// The per capita left-for-collection report window: one side ticked (county
// and municipal, or school), an optional interim cut-off per side, Print, in
// the order the menu item set. The same report can be drawn on the preview
// surface; nothing on the window starts that.

#include "reports/CollectionWindow.h"
#include "reports/PCLeftForCollection.h"

class QCheckBox;
class QGroupBox;

class frmPCPrintLeftForCollectionReport : public reports::CollectionWindow {
    Q_OBJECT
public:
    explicit frmPCPrintLeftForCollectionReport(QWidget* parent = nullptr);

    QCheckBox *chkPrintCounty, *chkPrintSchool;
    QLabel* Label1;
    QGroupBox *fraCountyInterim, *fraSchoolInterim;
    QLabel *lblCTIntDate, *lblCTTaxYear, *lblSCIntDate, *lblSCTaxYear;
    QLineEdit *txtCTIntDate, *txtCTTaxYear, *txtSCIntDate, *txtSCTaxYear;

    // The printed run's selection and pages drawn in the preview window, whose
    // Print button prints them through cmdPrint_Click.
    void PreviewPCLeftForCollectionReport();

public slots:
    void cmdPrint_Click() override;

private:
    struct Prepared {
        reports::PCLfcInput input;
        reports::PCLfcSettings settings;
        reports::PCLfcReport report;
    };
    // The checks and the run both ways share: nullopt when the run stopped
    // (and said why); closeAfter tells whether the window is to close.
    std::optional<Prepared> prepare(bool* closeAfter);
};
