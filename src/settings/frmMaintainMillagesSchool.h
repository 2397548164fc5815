#pragma once
// The school district's part of the district row of Millfile: its rates,
// ratios and exclusions, its billing time frame with the calendar of that
// frame, and the three installment due dates.

#include "settings/MillageWindow.h"

class QCheckBox;

class frmMaintainMillagesSchool : public millage::MillageWindow {
    Q_OBJECT
public:
    explicit frmMaintainMillagesSchool(QWidget* parent = nullptr);

    QLabel* lblSchoolDist;
    QLineEdit *txtSMR, *txtSD, *txtSP, *txtS1MR, *txtS1TaxName, *txtStebRatio, *txtMarketRatio, *txtSPC, *txtSMO, *txtPCSD, *txtPCSP,
        *txtHSExclusion, *txtFSExclusion;
    QLineEdit *txtMailDate, *txtDiscDate, *txtFaceDate1, *txtFaceDate2, *txtPenDate, *txtLastDate, *txtTaxDate;
    QLineEdit *txtPayment1Date, *txtPayment2Date, *txtPayment3Date;
    QCheckBox *chkFormula, *chkPayment1Penalty;
    QRadioButton *optBillSchoolEarly, *optBillSchoolLate;
    QPushButton* cmdCalcDates;
};
