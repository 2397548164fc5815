#pragma once
// The municipality's part of the district row of Millfile: its rates, both
// billing calendars with their bill lines, phone numbers and escrow boxes,
// the county and municipal billing time frames, the payment tolerance and the
// certification fee. The county's and the school's rates are shown beside
// them for reference and are not saved here.

#include "settings/MillageWindow.h"

#include <array>

class QCheckBox;

class frmMaintainMillagesTownship : public millage::MillageWindow {
    Q_OBJECT
public:
    explicit frmMaintainMillagesTownship(QWidget* parent = nullptr);

    QLabel* lblTwpBoro;
    QLineEdit *txtTMR, *txtTD, *txtTP, *txtTPC, *txtTMO, *txtPCTD, *txtPCTP, *txtTolerance, *txtCertFee;
    QRadioButton *optBillTwpEarly, *optBillTwpLate, *optBillCountyEarly, *optBillCountyLate, *optBillSchoolEarly, *optBillSchoolLate;
    // The early billing [0] and the late billing [1].
    struct Billing {
        QGroupBox* frame = nullptr;
        std::array<QLineEdit*, 7> lines{};
        std::array<QLineEdit*, 7> dates{};   // mail, discount, first face, last face, penalty, last day, tax claim
        QLineEdit* phone = nullptr;
        QCheckBox* escrow = nullptr;
        QPushButton* figureDates = nullptr;
    };
    std::array<Billing, 2> billing;
    QPushButton *cmdCalcDatesEarly, *cmdCalcDatesLate;
};
